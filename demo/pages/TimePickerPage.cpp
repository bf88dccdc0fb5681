// The Time picker page: a 24-hour picker, a 12-hour one with the period, an
// always-visible grid, one limited to 08:00-18:00 in steps of 15 minutes, a
// German and a Hungarian one, and one on orders.shipped of a session copy of
// a few orders (read-only until a digit is typed into it) with Post, and a
// date-time picker beside them. A time typed into the office-hours picker
// outside its limits is refused with a message, as a text that is no time is,
// and the next answer shows the time kept in its place.
// "Read" shows the values the server holds; the label under the order shows
// what the database holds.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQDateTimePicker.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "components/inputs/IWZQJQTimePicker.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWUserMessage.h"

namespace zq::demo {
namespace {

rtl::TDateTime At(int AHour, int AMinute) {
  return rtl::EncodeTime(static_cast<rtl::Word>(AHour), static_cast<rtl::Word>(AMinute), 0, 0);
}

/// The office-hours picker: its grid offers only the hours between its limits,
/// and a time typed outside them is refused before anything changes (the time
/// kept, and sent again to take the refused text's place), as the picker
/// refuses a text that is no time.
class TOfficeHoursPicker : public TIWZQJQTimePicker {
 public:
  using TIWZQJQTimePicker::TIWZQJQTimePicker;

  void SetValueByName(const std::string& AName, const std::string& AValue) override {
    TIWZQJQTimePickerOptions* o = GetJQTimePickerOptions();
    rtl::TDateTime time = 0;
    if (rtl::SameText(AName, GetJQHTMLName()) && o->TryReadTime(AValue, time)) {
      const int minutes = Minutes(time);
      const int from = o->GetMinTime()->GetHour() * 60 + o->GetMinTime()->GetMinute();
      const int to = o->GetMaxTime()->GetHour() * 60 + o->GetMaxTime()->GetMinute();
      if (minutes < from || minutes > to) {
        SetTime(GetTime());
        throw iw::EIWUserMessage("'" + AValue + "' is outside office hours (" + Clock(from) + " to " + Clock(to) + ")");
      }
    }
    TIWZQJQTimePicker::SetValueByName(AName, AValue);
  }

 private:
  static int Minutes(rtl::TDateTime ATime) {
    rtl::Word h = 0, m = 0, s = 0, ms = 0;
    rtl::DecodeTime(ATime, h, m, s, ms);
    return h * 60 + m;
  }
  static std::string Clock(int AMinutes) {
    return rtl::FormatDateTime("hh:nn", rtl::EncodeTime(static_cast<rtl::Word>(AMinutes / 60),
                                                        static_cast<rtl::Word>(AMinutes % 60), 0, 0));
  }
};

class TTimePickerPage : public iw::TIWAppForm {
 public:
  explicit TTimePickerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Time picker");
    ProcessContentFile(DemoThemeSheet());
    Data = DemoShippedOrdersCopy();
    Orders = DemoQuery(Data, "SELECT id, shipped FROM orders ORDER BY id");

    Day = Picker("TpDay", "24-hour clock:", 20, 20, At(14, 30));
    Period = Picker("TpPeriod", "12-hour clock:", 20, 60, At(9, 45));
    Period->GetJQTimePickerOptions()->SetShowPeriod(true);
    Period->SetTime(At(21, 45));
    Office = Picker<TOfficeHoursPicker>("TpOffice", "Office hours, every 15 minutes:", 20, 100, At(8, 0));
    TIWZQJQTimePickerOptions* office = Office->GetJQTimePickerOptions();
    office->GetMinTime()->SetHour(8);
    office->GetMinTime()->SetMinute(0);
    office->GetMaxTime()->SetHour(18);
    office->GetMaxTime()->SetMinute(0);
    office->GetHours()->SetStarts(8);
    office->GetHours()->SetEnds(18);
    office->GetMinutes()->SetInterval(15);
    office->GetMinutes()->SetEnds(45);
    German = Picker("TpGerman", "German:", 20, 140, At(7, 15));
    German->GetJQTimePickerOptions()->SetRegional(TIWZQJQTimePickerOptionsRegional::dporGerman);
    Hungarian = Picker("TpHungarian", "Hungarian:", 20, 180, At(16, 0));
    Hungarian->GetJQTimePickerOptions()->SetRegional(TIWZQJQTimePickerOptionsRegional::tporHungarian);

    const iw::TIWLabel* lblInline = AddDemoLabel(this, this, "LblInline", 520, 20, 200, "Always visible:");
    Inline = NamedBy(rtl::Create<TIWZQJQTimePicker>(this), lblInline);
    Inline->SetName("TpInline");
    Inline->SetParent(this);
    Inline->SetBounds(520, 44, 345, 200);
    Inline->GetJQTimePickerOptions()->SetDisplayInline(true);
    Inline->SetTime(At(12, 0));

    AddButton("BtnRead", 20, 230, 110, "Read");
    Shown = AddDemoLabel(this, this, "LblValue", 20, 270, 860, "");

    Shipped = Picker("TpShipped", "orders.shipped (type a digit to edit):", 20, 320, 0);
    auto* source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    source->SetAutoEdit(true);
    source->SetDataSet(Orders.get());
    TIWZQFieldDataLink* link = ZQFieldDataLinkOf(Shipped);
    link->SetStateChangeOperation(scoReadOnly);
    link->SetDataSource(source);
    link->SetFieldName("shipped");
    AddButton("BtnPost", 20, 360, 90, "Post");
    Stored = AddDemoLabel(this, this, "LblStored", 20, 400, 700, "");

    // The date-time picker's add-on beside the time picker on one page.
    const iw::TIWLabel* lblTpDateTime = AddDemoLabel(this, this, "LblTpDateTime", 20, 442, 250, "Date and time (add-on):");
    DateTime = NamedBy(rtl::Create<TIWZQJQDateTimePicker>(this), lblTpDateTime);
    DateTime->SetName("TpDateTime");
    DateTime->SetParent(this);
    DateTime->SetBounds(280, 440, 170, 24);
    DateTime->SetDateTime(rtl::EncodeDate(2020, 12, 1) + At(8, 0));
    ShowRow();
  }

 private:
  template <class TPicker = TIWZQJQTimePicker>
  TIWZQJQTimePicker* Picker(const char* AName, const std::string& ACaption, int ALeft, int ATop,
                            rtl::TDateTime ATime) {
    const iw::TIWLabel* label = AddDemoLabel(this, this, (std::string("Lbl") + AName).c_str(), ALeft, ATop + 2, 250, ACaption);
    auto* p = NamedBy(rtl::Create<TPicker>(this), label);
    p->SetName(AName);
    p->SetParent(this);
    p->SetBounds(ALeft + 260, ATop, 110, 24);
    p->SetTime(ATime);
    return p;
  }

  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TTimePickerPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnRead") ShowValues();
    if (name == "BtnPost" && Orders->GetState() == db::dsEdit) Orders->Post();
    ShowRow();
  }

  static std::string Text(TIWZQJQTimePicker* APicker) {
    return rtl::FormatDateTime("hh:nn", rtl::TimeOf(APicker->GetTime()));
  }

  void ShowValues() {
    Shown->SetCaption("24h=" + Text(Day) + " 12h=" + Text(Period) + " office=" + Text(Office) +
                      " german=" + Text(German) + " datetime=" +
                      rtl::FormatDateTime("yyyy-mm-dd hh:nn", DateTime->GetDateTime()) + " inline=" + Text(Inline));
  }

  void ShowRow() {
    const db::TSQLiteValue v = Data->QueryValue("SELECT shipped FROM orders WHERE id = ?1",
                                                {db::TSQLiteValue::FromInt(Orders->FieldByName("id")->GetAsInteger())});
    Stored->SetCaption("order " + Orders->FieldByName("id")->GetAsString() + ": stored shipped=" +
                       (v.IsNull() ? std::string("null") : v.Bytes) + " (" +
                       (Orders->GetState() == db::dsEdit ? "editing" : "browsing") + ")");
  }

  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Orders;
  TIWZQJQTimePicker *Day = nullptr, *Period = nullptr, *Office = nullptr, *German = nullptr, *Hungarian = nullptr,
                    *Inline = nullptr, *Shipped = nullptr;
  TIWZQJQDateTimePicker* DateTime = nullptr;
  iw::TIWLabel *Shown = nullptr, *Stored = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/timepicker",
    .Title = "Time picker",
    .Component = "TIWZQJQTimePicker",
    .Unit = "IWZQJQTimePicker",
    .Description = "A time of day from a popup grid or an always-visible one: 24 and 12 hours, limits with "
                   "15-minute steps, German and Hungarian texts and a data-aware picker on orders.shipped",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TTimePickerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
