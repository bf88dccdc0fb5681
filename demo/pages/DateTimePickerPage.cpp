// The Date-time picker page: a default picker (sliders), a German one with
// both language files and a button that sets its value on the server, a
// time-only picker, one with plus and minus buttons beside its sliders, a
// Persian one showing the solar date of Nowruz from a table of holidays
// ("Edit Nowruz" opens the row), and one on orders.shipped of a session copy
// of a few orders (read-only until a digit is typed into it) with Previous,
// Next and Post. "Read" shows the values the server holds; the labels under
// the buttons show what the database holds.
#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQDateTimePicker.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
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

// Builds six date-time pickers: four hold values of their own, and two are linked to records of a
// database that the page holds through one connection. Small helpers turn calendar numbers into
// date-time values and those into text for the labels. Each button goes through ButtonClicked,
// which acts on the component name and then calls ShowRows, so the lower label always follows the
// last action. A date entered in a linked picker stays in the edited record until Post writes it,
// and moving to another order drops it.
rtl::TDateTime At(int AYear, int AMonth, int ADay, int AHour, int AMinute) {
  // A date-time counts days, with the time as the fraction, so the two parts are simply added:
  // 08:00 adds 8/24, about 0.333, to the day number. The casts do not check anything, so the
  // arguments must be non-negative and fit a Word.
  return rtl::EncodeDate(static_cast<rtl::Word>(AYear), static_cast<rtl::Word>(AMonth), static_cast<rtl::Word>(ADay)) +
         rtl::EncodeTime(static_cast<rtl::Word>(AHour), static_cast<rtl::Word>(AMinute), 0, 0);
}

// Zero stands for an empty picker and is shown as "none". In the format "nn" means minutes,
// because "mm" is taken by the month.
std::string Text(TIWZQJQDateTimePicker* APicker) {
  const rtl::TDateTime v = APicker->GetDateTime();
  return v == 0 ? std::string("none") : rtl::FormatDateTime("yyyy-mm-dd hh:nn", v);
}

// The constructor does its work in a fixed order: database, queries, pickers with their links,
// then the labels that ShowRows fills.
class TDateTimePickerPage : public iw::TIWAppForm {
 public:
  explicit TDateTimePickerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Date-time picker");
    ProcessContentFile(DemoThemeSheet());
    Data = DemoShippedOrdersCopy();
    // The table must exist before the query on it is read. The id 1 is fixed here because ShowRows
    // looks this row up by that number.
    Data->ExecuteScript(
        "CREATE TABLE holidays (id INTEGER PRIMARY KEY, name VARCHAR(30), at DATETIME);"
        "INSERT INTO holidays VALUES (1, 'Nowruz', '2020-03-20 10:30:00');");
    Orders = DemoQuery(Data, "SELECT id, shipped FROM orders ORDER BY id");
    Holidays = DemoQuery(Data, "SELECT id, name, at FROM holidays ORDER BY id");

    Default = Picker("DtpDefault", "Date and time:", 20, At(2020, 12, 1, 8, 0));
    // Created empty; the value follows once the locale and the date format are set.
    German = Picker("DtpGerman", "German:", 60, 0);
    German->GetJQDatePickerOptions()->SetRegional(dporGerman);
    German->GetJQDatePickerOptions()->SetDateFormat("dd.mm.yyyy");
    German->SetDateTime(At(2021, 3, 15, 14, 45));
    AddButton("BtnGermanSet", 460, 60, 150, "Set on the server");
    TimeOnly = Picker("DtpTime", "Time only:", 100, 0);
    // The value still carries a date, 2021-01-01, beside the 09:15 that the picker edits, and Text
    // prints both parts.
    TimeOnly->SetOnlyTimePicker(true);
    TimeOnly->SetDateTime(At(2021, 1, 1, 9, 15));
    Slider = Picker("DtpSlider", "With slider buttons:", 140, At(2021, 6, 1, 12, 0));
    Slider->GetJQTimePickerOptions()->SetAddSliderAccess(true);
    // By default the slider buttons appear on touch devices only; turning that off shows them to
    // mouse users too.
    Slider->GetJQTimePickerOptions()->GetSliderAccessArgs()->SetTouchOnly(false);
    // Minutes move in fives, so from 12:00 the next stop is 12:05.
    Slider->GetJQTimePickerOptions()->SetStepMinute(5);

    Persian = Picker("DtpPersian", "Persian, holidays.at (solar):", 180, 0);
    Persian->GetJQDatePickerOptions()->SetRegional(dporFarsiPersian);
    Persian->GetJQDatePickerOptions()->SetDateFormat("yyyy/mm/dd");
    auto* holidays = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    holidays->SetDataSet(Holidays.get());
    // The stored 2020-03-20 is the first day of the solar year 1399, so this picker shows
    // 1399/01/01 for it.
    ZQFieldDataLinkOf(Persian)->SetDataSource(holidays);
    ZQFieldDataLinkOf(Persian)->SetFieldName("at");
    AddButton("BtnEditNowruz", 460, 180, 150, "Edit Nowruz");

    Shipped = Picker("DtpShipped", "orders.shipped (type a digit to edit):", 220, 0);
    auto* orders = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(this));
    // Lets the link open the record for editing by itself. Together with the read-only setting
    // below, this is what makes a typed digit start the edit.
    orders->SetAutoEdit(true);
    orders->SetDataSet(Orders.get());
    TIWZQFieldDataLink* link = ZQFieldDataLinkOf(Shipped);
    link->SetStateChangeOperation(scoReadOnly);
    link->SetDataSource(orders);
    link->SetFieldName("shipped");
    AddButton("BtnPrev", 460, 220, 90, "Previous");
    AddButton("BtnNext", 560, 220, 90, "Next");
    AddButton("BtnPost", 660, 220, 90, "Post");

    AddButton("BtnRead", 20, 270, 110, "Read");
    Shown = AddDemoLabel(this, this, "LblValue", 20, 310, 900, "");
    Stored = AddDemoLabel(this, this, "LblStored", 20, 340, 900, "");
    // Has to come last: it reads both queries and writes to the Stored label.
    ShowRows();
  }

 private:
  // Makes a picker with its label to the left, 2 px lower to line up with the text. Pass 0 as the
  // value for one that starts empty or is filled by its data link.
  TIWZQJQDateTimePicker* Picker(const char* AName, const std::string& ACaption, int ATop, rtl::TDateTime AValue) {
    const iw::TIWLabel* label = AddDemoLabel(this, this, (std::string("Lbl") + AName).c_str(), 20, ATop + 2, 240, ACaption);
    auto* p = NamedBy(rtl::Create<TIWZQJQDateTimePicker>(this), label);
    p->SetName(AName);
    p->SetParent(this);
    p->SetBounds(270, ATop, 170, 24);
    p->SetDateTime(AValue);
    return p;
  }

  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TDateTimePickerPage::ButtonClicked));
  }

  // The sender is the options object of the button, so the button is reached through its owner. An
  // unknown sender gives an empty name: no action runs, but the rows are shown again.
  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    // Day 2 and month 1 differ, as do hour 3 and minute 4, so a swapped pair would show at once.
    if (name == "BtnGermanSet") German->SetDateTime(At(2022, 1, 2, 3, 4));
    // A record already being edited is left as it is, so a second click does not start over.
    if (name == "BtnEditNowruz" && Holidays->GetState() != db::dsEdit) Holidays->Edit();
    if (name == "BtnPrev" || name == "BtnNext") {
      // Cancelling before the move throws away an unposted date, so that Post stays the only way
      // to store one.
      if (Orders->GetState() == db::dsEdit) Orders->Cancel();
      if (name == "BtnPrev")
        Orders->Prior();
      else
        Orders->Next();
    }
    if (name == "BtnPost") {
      // One button serves both tables. Each is posted only while it is being edited, as a data set
      // that is just browsing has nothing to post.
      if (Orders->GetState() == db::dsEdit) Orders->Post();
      if (Holidays->GetState() == db::dsEdit) Holidays->Post();
    }
    // Prints what the pickers hold on the server, including dates not posted yet; compare it with
    // the stored values below.
    if (name == "BtnRead")
      Shown->SetCaption("default=" + Text(Default) + " german=" + Text(German) + " time=" + Text(TimeOnly) +
                        " slider=" + Text(Slider) + " persian=" + Text(Persian) + " shipped=" + Text(Shipped));
    ShowRows();
  }

  // Asks the database directly with the id bound as ?1, not the data set, so an edit in progress
  // does not show here. A NULL column becomes the word "null".
  std::string StoredValue(const char* ASql, int AId) {
    const db::TSQLiteValue v = Data->QueryValue(ASql, {db::TSQLiteValue::FromInt(AId)});
    return v.IsNull() ? std::string("null") : v.Bytes;
  }

  // Before any edit the second half reads "Nowruz: stored at=2020-03-20 10:30:00 (browsing)". The
  // order half follows the cursor of Orders, so call this after each move, edit or post.
  void ShowRows() {
    Stored->SetCaption(
        "order " + Orders->FieldByName("id")->GetAsString() + ": stored shipped=" +
        StoredValue("SELECT shipped FROM orders WHERE id = ?1", Orders->FieldByName("id")->GetAsInteger()) + " (" +
        (Orders->GetState() == db::dsEdit ? "editing" : "browsing") +
        "); Nowruz: stored at=" + StoredValue("SELECT at FROM holidays WHERE id = ?1", 1) + " (" +
        (Holidays->GetState() == db::dsEdit ? "editing" : "browsing") + ")");
  }

  // Declared before the queries because members are destroyed in reverse order: the connection
  // outlives the queries that use it.
  std::shared_ptr<db::TSQLiteConnection> Data;
  TDemoQuery Orders, Holidays;
  // Owned by the page, which was passed to their creation; the pointers are only for access.
  TIWZQJQDateTimePicker *Default = nullptr, *German = nullptr, *TimeOnly = nullptr, *Slider = nullptr,
                        *Persian = nullptr, *Shipped = nullptr;
  iw::TIWLabel *Shown = nullptr, *Stored = nullptr;
};

// Registers the page during static initialisation. Each call of the lambda creates a page that
// fetches its own connection and queries in its constructor.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Inputs,
    .Path = "/datetimepicker",
    .Title = "Date-time picker",
    .Component = "TIWZQJQDateTimePicker",
    .Unit = "IWZQJQDateTimePicker",
    .Description = "A date with a time of day, or a time alone: sliders or slider buttons, German texts, the "
                   "Persian solar calendar on a table of holidays and a data-aware picker on orders.shipped",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TDateTimePickerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
