// The Memo page: a plain memo on customers.notes (read-only outside editing)
// with Previous and Next; a memo Ex that grows with its text, counts the
// characters left of 200, shows a placeholder and resizes vertically, with a
// "Read only" switch, a button that fills it with a sample and one that shows
// the text the server received (line breaks as \r and \n); a memo Ex with a
// required rule whose validity the server reports; and a data-aware memo Ex
// on customers.notes that starts editing when a key is typed into it, with
// Post. Each visitor edits a copy of the rows in a database of their own
// session.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQMemo.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// A text with its line breaks written as \r and \n.
std::string Visible(const std::string& AText) {
  std::string out;
  for (char ch : AText) out += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
  return out;
}

class TMemoPage : public iw::TIWAppForm {
 public:
  explicit TMemoPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Memo");
    ProcessContentFile(DemoThemeSheet());
    Data = DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company VARCHAR(60) NOT NULL", "notes MEMO"});
    Customers = DemoQuery(Data, "SELECT id, company, notes FROM customers ORDER BY id");
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetAutoEdit(true);
    source->SetDataSet(Customers.get());

    const iw::TIWLabel* lblPlain = AddDemoLabel(this, this, "LblPlain", 20, 22, 220, "customers.notes (plain memo):");
    Plain = NamedBy(rtl::Create<TIWZQJQMemo>(this), lblPlain);
    Plain->SetName("MemoPlain");
    Plain->SetParent(this);
    Plain->SetBounds(250, 20, 300, 60);
    Plain->GetDataLink()->SetStateChangeOperation(scoReadOnly);
    Plain->GetDataLink()->SetDataSource(source);
    Plain->GetDataLink()->SetFieldName("notes");
    AddButton("BtnPrev", 570, 20, 90, "Previous");
    AddButton("BtnNext", 670, 20, 90, "Next");
    Row = AddDemoLabel(this, this, "LblRow", 570, 58, 400, "");

    const iw::TIWLabel* lblNotes = AddDemoLabel(this, this, "LblNotes", 20, 112, 228, "Memo Ex (grows, 200 characters):");
    Notes = NamedBy(rtl::Create<TIWZQJQMemoEx>(this), lblNotes);
    Notes->SetName("MemoNotes");
    Notes->SetParent(this);
    Notes->SetBounds(250, 110, 300, 60);
    Notes->SetResizeDirection(jqrdVertical);
    TIWZQJQMemoExOptions* o = Notes->GetJQMemoExOptions();
    o->SetMaxLength(200);
    o->GetDisplayRemaining()->SetUse(true);
    o->GetDisplayRemaining()->SetText("characters left");
    o->GetPlaceHolder()->SetUse(true);
    o->GetPlaceHolder()->SetText("Write a note ...");
    o->SetMaxHeight(220);
    AddButton("BtnReadOnly", 570, 110, 110, "Read only");
    AddButton("BtnSample", 690, 110, 110, "Fill sample");
    AddButton("BtnShow", 810, 110, 110, "Show text");
    Echo = AddDemoLabel(this, this, "LblEcho", 570, 148, 500, "Nothing received yet");

    const iw::TIWLabel* lblRequired = AddDemoLabel(this, this, "LblRequired", 20, 352, 220, "Memo Ex with a required rule:");
    Required = NamedBy(rtl::Create<TIWZQJQMemoEx>(this), lblRequired);
    Required->SetName("MemoRequired");
    Required->SetParent(this);
    Required->SetBounds(250, 350, 300, 50);
    TIWZQJQValidateOptions* v = Required->GetJQValidateOptions();
    v->SetEnable(true);
    v->GetRules()->Add()->SetRule(jqvorvRequired);
    AddButton("BtnCheck", 570, 350, 110, "Check");
    Validity = AddDemoLabel(this, this, "LblValid", 690, 356, 300, "");

    const iw::TIWLabel* lblData = AddDemoLabel(this, this, "LblData", 20, 432, 220, "customers.notes (type to edit):");
    Linked = NamedBy(rtl::Create<TIWZQJQMemoEx>(this), lblData);
    Linked->SetName("MemoData");
    Linked->SetParent(this);
    Linked->SetBounds(250, 430, 300, 60);
    Linked->GetFieldDataLink()->SetStateChangeOperation(scoReadOnly);
    Linked->GetFieldDataLink()->SetDataSource(source);
    Linked->GetFieldDataLink()->SetFieldName("notes");
    AddButton("BtnPost", 570, 430, 90, "Post");
    Stored = AddDemoLabel(this, this, "LblStored", 570, 468, 500, "");
    ShowRow();
  }

 private:
  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, AWidth, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TMemoPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnPrev" || name == "BtnNext") {
      if (Customers->GetState() == db::dsEdit) Customers->Cancel();
      if (name == "BtnPrev") Customers->Prior();
      else Customers->Next();
    } else if (name == "BtnPost") {
      if (Customers->GetState() == db::dsEdit) Customers->Post();
    } else if (name == "BtnReadOnly") {
      // Every change starts from a writable memo and then takes the new
      // state: the answer carries one script, with the final value.
      const bool lock = !Notes->GetReadOnly();
      Notes->SetReadOnly(false);
      Notes->SetReadOnly(lock);
      button->SetCaption(lock ? "Writable" : "Read only");
    } else if (name == "BtnSample") {
      Notes->SetText("Dear customer,\r\nyour order \"A-17\" </textarea> ships today.\r\nLine 3\r\nLine 4\r\nLine 5\r\nLine 6");
    } else if (name == "BtnShow") {
      Echo->SetCaption("Text: " + Visible(Notes->GetText()));
    } else if (name == "BtnCheck") {
      Validity->SetCaption(std::string("Valid: ") + (Required->GetJQValidateOptions()->GetIsValid() ? "yes" : "no") +
                           ", text: " + Visible(Required->GetText()));
    }
    ShowRow();
  }

  void ShowRow() {
    const std::string id = Customers->FieldByName("id")->GetAsString();
    Row->SetCaption("customer " + id + ": " + Customers->FieldByName("company")->GetAsString());
    const db::TSQLiteValue v =
        Data->QueryValue("SELECT notes FROM customers WHERE id = ?1",
                         {db::TSQLiteValue::FromInt(Customers->FieldByName("id")->GetAsInteger())});
    Stored->SetCaption("customer " + id + ": stored notes=" + (v.IsNull() ? std::string("null") : Visible(v.Bytes)));
  }

  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Customers;
  TIWZQJQMemo* Plain = nullptr;
  TIWZQJQMemoEx *Notes = nullptr, *Required = nullptr, *Linked = nullptr;
  iw::TIWLabel *Row = nullptr, *Echo = nullptr, *Validity = nullptr, *Stored = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/memo",
    .Title = "Memo",
    .Component = "TIWZQJQMemoEx",
    .Unit = "IWZQJQMemo",
    .Description = "A plain memo on a field, a memo Ex that grows with its text, counts what is left and shows a "
                   "placeholder, a required memo and a data-aware memo Ex that starts editing on a key",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMemoPage>(s); },
});

}  // namespace
}  // namespace zq::demo
