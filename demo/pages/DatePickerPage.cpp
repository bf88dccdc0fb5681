// The Date picker page: a default picker with a caption (British English
// locale, US date format) and a button that renames its caption; a German
// picker in dd.mm.yyyy; an always-visible calendar; a picker whose
// calendar refuses weekends, two holidays and the days before today; a
// Persian picker showing solar dates, with a button that puts the day first;
// a picker on customers.since that is read-only until a digit is typed into
// it, with Previous, Next and Post; and a required picker. "Show dates"
// prints what the server holds. Each visitor edits a copy of the customers
// in a database of their own session.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

std::string DayText(rtl::TDateTime ADate) { return ADate == 0 ? std::string("none") : rtl::FormatDateTime("yyyy-mm-dd", ADate); }

class TDatePickerPage : public iw::TIWAppForm {
 public:
  explicit TDatePickerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Date picker");
    ProcessContentFile(DemoThemeSheet());
    Data = DemoCustomersCopy({"id INTEGER PRIMARY KEY", "company VARCHAR(60) NOT NULL", "since DATE"});
    Customers = DemoQuery(Data, "SELECT id, company, since FROM customers ORDER BY id");
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetAutoEdit(true);
    source->SetDataSet(Customers.get());
    Word year = 0, month = 0, day = 0;
    rtl::DecodeDate(rtl::Date(), year, month, day);
    const std::string nextYear = std::to_string(year + 1);

    // Its caption stands above its field: the box is as high as both.
    Default = AddPicker("DpDefault", 20, "Default (mm/dd/yyyy):", kCaptionHeight);
    Default->SetCaption("Day:");
    Default->SetDate(rtl::EncodeDate(2020, 12, 1));
    AddButton("BtnCaption", 480, 20 + kCaptionHeight, 130, "Rename caption");

    German = AddPicker("DpGerman", 80, "German (dd.mm.yyyy):");
    German->GetJQDatePickerOptions()->SetRegional(dporGerman);
    German->GetJQDatePickerOptions()->SetDateFormat("dd.mm.yyyy");
    German->SetDate(rtl::EncodeDate(2020, 3, 15));

    Days = AddPicker("DpDays", 120, "No weekends, holidays, past:");
    TIWZQJQDatePickerOptions* d = Days->GetJQDatePickerOptions();
    d->SetDateFormat("dd/mm/yyyy");
    d->SetShowOn(dposBoth);
    d->SetButtonCss("zq-demo-trigger");
    // Its button stays beside the field rather than under it, over the next row, and the field leaves it room
    // in the box.
    Days->GetStyle()->SetIWStyle("white-space:nowrap");
    Days->GetInputStyle()->SetIWStyle("width:170px");
    TIWZQJQDatePickerDisabledDays* off = d->GetDisabledDays();
    off->SetNoWeekend(true);
    off->SetDisableUntilCurrentDate(true);
    off->GetDays()->Add("24/12/" + nextYear);
    off->GetDays()->Add("31/12/" + nextYear);
    Days->SetDate(rtl::EncodeDate(static_cast<Word>(year + 1), 12, 1));

    Persian = AddPicker("DpPersian", 160, "Persian (solar):");
    Persian->GetJQDatePickerOptions()->SetRegional(dporFarsiPersian);
    Persian->GetJQDatePickerOptions()->SetDateFormat("yyyy/mm/dd");
    Persian->SetDate(rtl::EncodeDate(2020, 3, 20));
    AddButton("BtnDayFirst", 480, 160, 130, "Day first");

    Since = AddPicker("DpSince", 200, "customers.since (type a digit):");
    Since->GetJQDatePickerOptions()->SetDateFormat("yyyy-mm-dd");
    Since->GetFieldDataLink()->SetStateChangeOperation(scoReadOnly);
    Since->GetFieldDataLink()->SetDataSource(source);
    Since->GetFieldDataLink()->SetFieldName("since");
    AddButton("BtnPrev", 480, 200, 90, "Previous");
    AddButton("BtnNext", 580, 200, 90, "Next");
    AddButton("BtnPost", 680, 200, 90, "Post");
    Stored = AddDemoLabel(this, this, "LblStored", 480, 236, 500, "");

    Required = AddPicker("DpRequired", 270, "Required:");
    TIWZQJQValidateOptions* v = Required->GetJQValidateOptions();
    v->SetEnable(true);
    v->GetRules()->Add()->SetRule(jqvorvRequired);

    AddDemoLabel(this, this, "LblInline", 20, 312, 220, "Always visible:");
    Inline = rtl::Create<TIWZQJQDatePicker>(this);
    Inline->SetName("DpInline");
    Inline->SetParent(this);
    Inline->SetBounds(250, 310, 228, 200);
    Inline->GetJQDatePickerOptions()->SetDisplayInline(true);
    Inline->GetJQDatePickerOptions()->SetDateFormat("yyyy-mm-dd");
    Inline->SetDate(rtl::EncodeDate(2021, 6, 1));

    AddButton("BtnShow", 480, 310, 130, "Show dates");
    Shown = AddDemoLabel(this, this, "LblShown", 480, 350, 600, "");
    ShowRow();
  }

 private:
  /// The height of a picker's own caption above its field.
  static constexpr int kCaptionHeight = 16;

  /// A picker with its field 24 px high, below a caption of its own (`ACaptionHeight`) when it has one, and the
  /// page's label beside the field.
  TIWZQJQDatePicker* AddPicker(const char* AName, int ATop, const char* ALabel, int ACaptionHeight = 0) {
    iw::TIWLabel* label =
        AddDemoLabel(this, this, (std::string("Lbl") + AName).c_str(), 20, ATop + ACaptionHeight + 2, 220, ALabel);
    auto* p = NamedBy(rtl::Create<TIWZQJQDatePicker>(this), label);
    p->SetName(AName);
    p->SetParent(this);
    p->SetBounds(250, ATop, 200, 24 + ACaptionHeight);
    // The field takes the box's height: with a caption it keeps its own.
    if (ACaptionHeight > 0) p->GetInputStyle()->SetIWStyle("height:24px");
    return p;
  }

  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TDatePickerPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnCaption") {
      Default->SetCaption("Say \"when\" </script><b>");
    } else if (name == "BtnDayFirst") {
      Persian->GetJQDatePickerOptions()->SetDateFormat("dd/mm/yyyy");
    } else if (name == "BtnPrev" || name == "BtnNext") {
      if (Customers->GetState() == db::dsEdit) Customers->Cancel();
      if (name == "BtnPrev") Customers->Prior();
      else Customers->Next();
    } else if (name == "BtnPost") {
      if (Customers->GetState() == db::dsEdit) Customers->Post();
    } else if (name == "BtnShow") {
      Shown->SetCaption("Default " + DayText(Default->GetDate()) + ", German " + DayText(German->GetDate()) +
                        ", Days " + DayText(Days->GetDate()) + ", Persian " + DayText(Persian->GetDate()) +
                        ", Inline " + DayText(Inline->GetDate()) + ", Required " + DayText(Required->GetDate()) +
                        (Required->GetJQValidateOptions()->GetIsValid() ? " (valid)" : " (invalid)"));
    }
    ShowRow();
  }

  void ShowRow() {
    const std::string id = Customers->FieldByName("id")->GetAsString();
    const db::TSQLiteValue v =
        Data->QueryValue("SELECT since FROM customers WHERE id = ?1",
                         {db::TSQLiteValue::FromInt(Customers->FieldByName("id")->GetAsInteger())});
    Stored->SetCaption("customer " + id + " (" + Customers->FieldByName("company")->GetAsString() +
                       "): stored since=" + (v.IsNull() ? std::string("null") : v.Bytes));
  }

  using Word = rtl::Word;
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Customers;
  TIWZQJQDatePicker *Default = nullptr, *German = nullptr, *Days = nullptr, *Persian = nullptr, *Since = nullptr,
                    *Required = nullptr, *Inline = nullptr;
  iw::TIWLabel *Stored = nullptr, *Shown = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/datepicker",
    .Title = "Date picker",
    .Component = "TIWZQJQDatePicker",
    .Unit = "IWZQJQDatePicker",
    .Description = "Popup and always-visible date pickers in several locales (German, the Persian solar calendar), "
                   "disabled days, a required date and a picker on customers.since that starts editing on a digit",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDatePickerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
