// The Edit page: a plain edit whose changes reach the server (the label
// echoes the text it received), a phone mask, a watermark, a decimal format,
// an e-mail edit with completion and the e-mail rule, a currency edit with the
// first customer's credit limit, a clear button, upper case (with buttons
// that restyle it, disable it with its label, set the plain edit's text and
// read what the server holds), and a
// data-aware edit on customers.company that starts editing when a key is
// typed into it (read-only until then), with Post and Next buttons. Each
// visitor edits a copy of the rows in a database of their own session.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The session's own copy of a few customers of the sample database.
std::shared_ptr<db::TSQLiteConnection> CopyOfCustomers() {
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript(R"sql(
    CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60) NOT NULL, credit_limit NUMERIC(10,2));
  )sql");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(sample, "SELECT id, company, credit_limit FROM customers ORDER BY id LIMIT 12");
  while (select.Step())
    copy->Execute("INSERT INTO customers VALUES (?1, ?2, ?3)", {select.Column(0), select.Column(1), select.Column(2)});
  return copy;
}

class TEditPage : public iw::TIWAppForm {
 public:
  explicit TEditPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Edit");
    ProcessContentFile(DemoThemeSheet());
    Data = CopyOfCustomers();
    Customers = DemoQuery(Data, "SELECT id, company, credit_limit FROM customers ORDER BY id");

    int top = 20;
    // A row without a caption gets its label from the caller.
    auto row = [&](const char* AName, const std::string& ACaption) {
      auto* e = rtl::Create<TIWZQJQEdit>(this);
      if (!ACaption.empty())
        NamedBy(e, AddDemoLabel(this, this, (std::string("Lbl") + AName).c_str(), 20, top + 2, 228, ACaption));
      e->SetName(AName);
      e->SetParent(this);
      e->SetBounds(250, top, 260, 24);
      top += 36;
      return e;
    };
    Plain = row("EdPlain", "Plain (the server echoes it):");
    Plain->GetInnerEdit()->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TEditPage::PlainChanged));
    Echo = AddDemoLabel(this, this, "LblEcho", 530, 22, 400, "Nothing received yet");

    TIWZQJQEdit* phone = row("EdPhone", "Phone mask:");
    phone->GetMaskOptions()->SetEnable(true);
    phone->GetMaskOptions()->SetMask("(999) 999-9999");

    TIWZQJQEdit* mark = row("EdWatermark", "Watermark:");
    mark->GetWatermarkOptions()->SetEnable(true);
    mark->GetWatermarkOptions()->SetText("Your name");

    TIWZQJQEdit* dec = row("EdDecimal", "Decimal format:");
    dec->GetFormatOptions()->SetEnable(true);
    dec->GetFormatOptions()->SetPrecision(2);

    Mail = row("EdMail", "E-mail with completion:");
    Mail->GetEMailAutoCompleteOptions()->SetEnable(true);
    Mail->GetEMailAutoCompleteOptions()->SetEnableValidateRule(true);

    Credit = row("EdCredit", "Credit limit (currency):");
    Credit->GetCurrencyOptions()->SetEnable(true);
    Credit->SetText(Customers->FieldByName("credit_limit")->GetAsString());
    Credit->GetInnerEdit()->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TEditPage::CreditChanged));
    CreditEcho = AddDemoLabel(this, this, "LblCredit", 530, top - 34, 400, "");

    Clear = row("EdClear", "Clear button:");
    Clear->GetClearButton()->SetShowButton(true);
    Clear->SetText("Clear me");

    // The caption is a LABEL of the INPUT: it is greyed with the edit.
    Upper = row("EdUpper", "");
    Upper->SetCharCase(zqccUpperCase);
    iw::TIWLabel* caption = AddDemoLabel(this, this, "LblUpperFor", 20, top - 34, 220,
                                         "<label for=\"EDUPPERINNER\">Upper case:</label>");
    caption->SetRawText(true);
    AddButton("BtnRestyle", 530, top - 36, 110, "Restyle");
    AddButton("BtnToggle", 650, top - 36, 110, "Disable");
    AddButton("BtnSetText", 770, top - 36, 110, "Set text");
    AddButton("BtnRead", 890, top - 36, 110, "Read");
    Read = AddDemoLabel(this, this, "LblRead", 530, top - 8, 600, "");
    top += 16;

    Company = row("EdCompany", "customers.company (type to edit):");
    Company->GetFieldDataLink()->SetStateChangeOperation(scoReadOnly);
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetAutoEdit(true);
    source->SetDataSet(Customers.get());
    Company->GetFieldDataLink()->SetDataSource(source);
    Company->GetFieldDataLink()->SetFieldName("company");
    Stored = AddDemoLabel(this, this, "LblStored", 530, top - 34, 400, "");
    AddButton("BtnPost", 250, top, 90, "Post");
    AddButton("BtnNext", 350, top, 90, "Next");
    ShowRow();
  }

 private:
  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TEditPage::ButtonClicked));
  }

  void PlainChanged(rtl::TObject* Sender, rtl::TStringList*) {
    auto* inner = dynamic_cast<TIWInnerEdit*>(Sender);
    if (inner && inner->OwnerEdit()) Echo->SetCaption("Received: " + inner->OwnerEdit()->GetText());
  }

  void CreditChanged(rtl::TObject*, rtl::TStringList*) { CreditEcho->SetCaption("Text: " + Credit->GetText()); }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnRestyle") {
      // Two changes in one answer: the browser gets the last one only.
      Upper->SetCss("ui-widget ui-widget-content ui-corner-all");
      Upper->SetCss("ui-widget ui-widget-content ui-corner-all ui-state-highlight");
    }
    if (name == "BtnToggle") {
      Upper->SetEnabled(!Upper->GetEnabled());
      button->SetCaption(Upper->GetEnabled() ? "Disable" : "Enable");
    }
    if (name == "BtnSetText") Plain->SetText("Set by \"the server\" </script>\r\nin one line");
    if (name == "BtnRead") {
      Read->SetCaption("clear=" + Clear->GetText() + " | mail valid=" +
                       (Mail->GetJQValidateOptions()->GetIsValid() ? "true" : "false") + " | customers " +
                       (Customers->GetState() == db::dsEdit ? "editing" : "browsing"));
    }
    if (name == "BtnPost" && Customers->GetState() == db::dsEdit) Customers->Post();
    if (name == "BtnNext") {
      if (Customers->GetState() == db::dsEdit) Customers->Cancel();
      Customers->Next();
    }
    ShowRow();
  }

  void ShowRow() {
    const db::TSQLiteValue v = Data->QueryValue("SELECT company FROM customers WHERE id = ?1",
                                                {db::TSQLiteValue::FromInt(Customers->FieldByName("id")->GetAsInteger())});
    Stored->SetCaption("customer " + Customers->FieldByName("id")->GetAsString() + ": stored company=" +
                       (v.IsNull() ? std::string("null") : v.Bytes));
  }

  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Customers;
  TIWZQJQEdit *Plain = nullptr, *Mail = nullptr, *Credit = nullptr, *Clear = nullptr, *Upper = nullptr,
              *Company = nullptr;
  iw::TIWLabel *Echo = nullptr, *CreditEcho = nullptr, *Stored = nullptr, *Read = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/edit",
    .Title = "Edit",
    .Component = "TIWZQJQEdit",
    .Unit = "IWZQJQEdit",
    .Description = "Edits with a mask, a watermark, a format, e-mail completion and rule, a currency, a clear button, "
                   "upper case and a data-aware edit that starts editing on a key",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TEditPage>(s); },
});

}  // namespace
}  // namespace zq::demo
