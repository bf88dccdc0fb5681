// The mobile text input page: a customer of the session's own copy of the
// sample database in six inputs (text with a clear button, email, phone,
// number, date, a text area with a scroll bar) and a flip switch "Active"
// whose change the server writes into a line. "Save" writes the row back
// and shows what was stored, "Lock" disables the company in the callback,
// "Pick 5" sets the number and the notes in the callback. The buttons and lines are the
// showcase's small flow controls (demo/DemoMobile.h).
#include <memory>
#include <string>

#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMEdit.h"
#include "mobile/inputs/IWZQJQMFlipSwitch.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {
namespace {

// Loads one customer row into mobile inputs and writes it back on request. The constructor
// prepares the table, reads the row, fills the inputs and keeps the connection and the row's id,
// which Save needs later. Save takes the values held by the controls, updates the row by that id
// and reads it again for the status line. ColumnText turns a database value into display text by
// its storage type, both when the inputs are filled and when the stored row is shown. The other
// handlers change or report control state without touching the database.
std::string ColumnText(const db::TSQLiteValue& AValue) {
  switch (AValue.Type) {
    case db::TSQLiteType::Integer: return std::to_string(AValue.Int);
    // Invariant settings keep the decimal separator a point in any locale, so 2500.5 becomes
    // "2500.5".
    case db::TSQLiteType::Float: return rtl::FloatToStr(AValue.Float, rtl::TFormatSettings::Invariant());
    // NULL becomes empty text, so an input filled from it starts out blank.
    case db::TSQLiteType::Null: return {};
    default: return AValue.Bytes;
  }
}

class TMEditPage : public iw::TIWAppForm {
 public:
  explicit TMEditPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile text input");
    Db = DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company VARCHAR(60)", "email VARCHAR(80)", "since DATE",
                            "credit_limit NUMERIC(10,2)", "active BOOLEAN", "notes MEMO"},
                           1);
    // The column list above has no phone, so it is added here, before Save can name it in its
    // UPDATE. In the existing row it is NULL, which is why the SELECT below leaves it out and the
    // input starts with just its placeholder.
    Db->ExecuteScript("ALTER TABLE customers ADD COLUMN phone VARCHAR(30);");
    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Mobile text input");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);

    // Columns are read by position below: 0 is id, 3 since, 4 credit_limit, 5 active, 6 notes.
    // Reordering this list means changing those numbers.
    db::TSQLiteStatement row(Db, "SELECT id, company, email, since, credit_limit, active, notes FROM customers");
    row.Step();
    Id = row.Column(0).Int;
    Company = AddEdit("EdCompany", "Company", jqmetText, content);
    Company->GetJQMEditOptions()->SetClearBtn(true);
    Company->SetText(ColumnText(row.Column(1)));
    Email = AddEdit("EdEmail", "Email", jqmetEmail, content);
    Email->SetText(ColumnText(row.Column(2)));
    Phone = AddEdit("EdPhone", "Phone", jqmetTel, content);
    Phone->GetJQMEditOptions()->SetPlaceHolder("+1 555 0100");
    Limit = AddEdit("EdLimit", "Credit limit", jqmetNumber, content);
    Limit->GetJQMEditOptions()->GetNumberOptions()->SetStep(0);
    // A NUMERIC column in SQLite stores whole amounts as integers and others as floats, so 2500
    // arrives in Int and 2500.5 in Float; both cases are needed. NULL is shown as 0, and a later
    // Save then writes 0 in its place.
    Limit->GetJQMEditOptions()->GetNumberOptions()->SetValue(row.Column(4).Type == db::TSQLiteType::Null
                                                                 ? 0
                                                                 : (row.Column(4).Type == db::TSQLiteType::Integer
                                                                        ? static_cast<double>(row.Column(4).Int)
                                                                        : row.Column(4).Float));
    Since = AddEdit("EdSince", "Customer since", jqmetDate, content);
    // A date input takes only the form YYYY-MM-DD, so a time part is cut off: "2021-03-04
    // 00:00:00" becomes "2021-03-04". An empty text stays empty, since substr from position 0 is
    // valid on it.
    Since->SetText(ColumnText(row.Column(3)).substr(0, 10));
    Notes = AddEdit("EdNotes", "Notes", jqmetTextArea, content);
    Notes->SetHeight(100);
    Notes->GetJQMEditOptions()->GetTextAreaOptions()->SetMaxHeight(100);
    Notes->GetJQMEditOptions()->GetTextAreaOptions()->SetScrollBar(jqmettasbVertical);
    Notes->SetText(ColumnText(row.Column(6)));

    Active = rtl::Create<TIWZQJQMFlipSwitch>(this);
    Active->SetName("FlipActive");
    Active->SetParent(content);
    auto* fo = Active->GetJQMFlipSwitchOptions();
    fo->SetCaption("Active");
    fo->GetOption1()->SetValue("no");
    fo->GetOption1()->SetText("No");
    fo->GetOption2()->SetValue("yes");
    fo->GetOption2()->SetText("Yes");
    // The switch gets its stored position before the change handler is attached, because
    // ActiveChanged writes to ActiveLine, which is still null until the next statement.
    fo->SetSelectedOption(row.Column(5).Int ? jqmfsOption2 : jqmfsOption1);
    fo->GetEvents()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMEditPage::ActiveChanged));
    ActiveLine = DemoMLine(this, "ActiveLine", ActiveText(), content);

    DemoMButton(this, "BtnSave", "Save", content, TIWZQEvent(this, &TMEditPage::Save));
    DemoMButton(this, "BtnLock", "Lock", content, TIWZQEvent(this, &TMEditPage::Lock));
    DemoMButton(this, "BtnPick", "Pick 5", content, TIWZQEvent(this, &TMEditPage::Pick));
    Status = DemoMLine(this, "Status", "Not saved yet", content);
  }

 private:
  // Sets up what the six inputs have in common. The caller adds the text and the options that
  // belong to one type, such as the number or text area options.
  TIWZQJQMEdit* AddEdit(const char* AName, const char* ACaption, TIWZQJQMEditType AType, vcl::TWinControl* AParent) {
    auto* e = rtl::Create<TIWZQJQMEdit>(this);
    e->SetName(AName);
    e->SetParent(AParent);
    e->SetCaption(ACaption);
    e->GetJQMEditOptions()->SetEditType(AType);
    return e;
  }
  // Reads the switch itself, so the first text of the line and each later update are worded alike.
  // The switch must exist before this is called.
  std::string ActiveText() {
    return Active->GetJQMFlipSwitchOptions()->GetSelectedOption() == jqmfsOption2 ? "Active: yes" : "Active: no";
  }
  void ActiveChanged(rtl::TObject*, rtl::TStrings*) { ActiveLine->Show(ActiveText()); }
  // The values are bound by position, ?1 to ?8 in the order of the list, so the SQL and the list
  // must change together. Binding also lets quotes in a company name or in the notes pass as plain
  // data.
  void Save(rtl::TObject*, rtl::TStrings*) {
    const double limit = Limit->GetJQMEditOptions()->GetNumberOptions()->GetValue();
    const bool active = Active->GetJQMFlipSwitchOptions()->GetSelectedOption() == jqmfsOption2;
    Db->Execute("UPDATE customers SET company = ?1, email = ?2, phone = ?3, credit_limit = ?4, since = ?5, "
                "notes = ?6, active = ?7 WHERE id = ?8",
                {db::TSQLiteValue::FromText(Company->GetText()), db::TSQLiteValue::FromText(Email->GetText()),
                 db::TSQLiteValue::FromText(Phone->GetText()), db::TSQLiteValue::FromFloat(limit),
                 db::TSQLiteValue::FromText(Since->GetText()), db::TSQLiteValue::FromText(Notes->GetText()),
                 db::TSQLiteValue::FromInt(active ? 1 : 0), db::TSQLiteValue::FromInt(Id)});
    // The status line is built from the stored row, not from the inputs, so it shows what SQLite
    // made of the values: a limit bound as 5.0 is kept in the NUMERIC column as the integer 5 and
    // reads "credit limit 5".
    db::TSQLiteStatement back(Db, "SELECT company, phone, credit_limit, notes FROM customers WHERE id = ?1");
    back.Bind(1, db::TSQLiteValue::FromInt(Id));
    back.Step();
    Status->Show("Saved: " + ColumnText(back.Column(0)) + " | phone " + ColumnText(back.Column(1)) +
                 " | credit limit " + ColumnText(back.Column(2)) + " | notes " + ColumnText(back.Column(3)));
  }
  // Only the input is disabled; Save still writes the company text the control holds.
  void Lock(rtl::TObject*, rtl::TStrings*) { Company->GetJQMEditOptions()->SetDisabled(true); }
  void Pick(rtl::TObject*, rtl::TStrings*) {
    Limit->SetText("5");
    // This is plain text, not markup: the closing script tag, the italic tags and the quotes
    // belong to the value and are to appear as typed.
    Notes->SetText("Picked 5 </script> <i>\"x\"</i>");
  }

  // Held for the life of the form, because Save runs in later requests, long after the constructor
  // has returned.
  std::shared_ptr<db::TSQLiteConnection> Db;
  std::int64_t Id = 0;
  // The inputs are created with the form as owner, so these pointers are for access only and are
  // not deleted here.
  TIWZQJQMEdit* Company = nullptr;
  TIWZQJQMEdit* Email = nullptr;
  TIWZQJQMEdit* Phone = nullptr;
  TIWZQJQMEdit* Limit = nullptr;
  TIWZQJQMEdit* Since = nullptr;
  TIWZQJQMEdit* Notes = nullptr;
  TIWZQJQMFlipSwitch* Active = nullptr;
  TDemoMobileLine* ActiveLine = nullptr;
  TDemoMobileLine* Status = nullptr;
};

// Static initialisation adds the page to the showcase. Each call of the factory builds a form with
// its own Db and Id.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-edit",
    .Title = "Mobile text input",
    .Component = "TIWZQJQMEdit",
    .Unit = "IWZQJQMEdit",
    .Description = "A customer in mobile inputs of six types and a flip switch, saved back, locked and set from the server.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMEditPage>(s); },
});

}  // namespace
}  // namespace zq::demo
