// The wheel picker page: a date picker on the shipping date of an order (a
// session copy of a few orders) with "Save" writing it back, a 24-hour time
// picker with leading zeros, a date-time picker shown inline, and "Today"
// setting the first picker's value in a callback. Each "Set" (and each turn
// of the inline wheels) posts the picker's text; a line shows what the server
// holds. The texts are small flow controls of this page on the mobile
// container base.
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMMobiScroll.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {
namespace {


class TMMobiScrollPage : public iw::TIWAppForm {
 public:
  explicit TMMobiScrollPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Wheel picker");
    Data = DemoShippedOrdersCopy();
    OrderId = Data->QueryValue("SELECT min(id) FROM orders", {}).Int;

    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Wheel picker");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);

    Shipped = Picker("MsShipped", content, "Order " + std::to_string(OrderId) + " shipped on", jqmspDate);
    auto* date = Shipped->GetJQMMobiScrollOptionsDate();
    date->SetDateFormat("yyyy-MM-dd");
    date->SetDateOrder("yymmdd");
    date->SetValue(StoredDate());
    DemoMobileInlineButton(this, "BtnSave", "Save", content, TIWZQEvent(this, &TMMobiScrollPage::Save));
    DemoMobileInlineButton(this, "BtnToday", "Today", content, TIWZQEvent(this, &TMMobiScrollPage::Today));
    Stored = DemoMobileText(this, "Stored", content, "Stored: " + StoredDate());

    Time = Picker("MsTime", content, "Time (24 hours)", jqmspTime);
    auto* time = Time->GetJQMMobiScrollOptionsTime();
    time->SetFormat24H(true);
    time->SetLeadingZero(true);
    time->SetValue("08:05");

    Inline = Picker("MsInline", content, "Date and time", jqmspDateTime);
    auto* dt = Inline->GetJQMMobiScrollOptionsDateTime();
    dt->SetDisplay(jqmsdInline);
    // Six wheels side by side on a phone: narrow enough that the last one (AM/PM) shows beside the others.
    dt->SetWidth(48);
    dt->SetStartYear("2010");
    dt->SetValue("12/24/2014 06:30 PM");
    // The inline wheels have no "Set": each turn posts the text.
    dt->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMMobiScrollPage::Posted));

    Posts = DemoMobileText(this, "Posted", content, "");
    ShowPosted();
  }

 private:
  TIWZQJQMMobiScroll* Picker(const char* AName, vcl::TWinControl* AParent, const std::string& ACaption,
                             TIWZQJQMMobiScrollPreset APreset) {
    auto* m = DemoMobilePlace<TIWZQJQMMobiScroll>(this, AName, AParent);
    m->SetPresetType(APreset);
    m->GetJQMMobiScrollOptions()->SetCaption(ACaption);
    m->GetJQMMobiScrollOptions()->SetTheme(jqmstJQM);
    m->GetJQMMobiScrollOptions()->GetOnSelect()->SetOnEvent(TIWZQEvent(this, &TMMobiScrollPage::Posted));
    return m;
  }

  std::string StoredDate() {
    const db::TSQLiteValue v =
        Data->QueryValue("SELECT substr(shipped, 1, 10) FROM orders WHERE id = ?1", {db::TSQLiteValue::FromInt(OrderId)});
    return v.IsNull() ? std::string() : v.Bytes;
  }

  void ShowPosted() {
    Posts->Text = "Server holds: date " + Shipped->GetJQMMobiScrollOptions()->GetValue() + ", time " +
                  Time->GetJQMMobiScrollOptions()->GetValue() + ", date and time " +
                  Inline->GetJQMMobiScrollOptions()->GetValue();
  }
  void Posted(rtl::TObject*, rtl::TStrings*) {
    ShowPosted();
    Posts->AjaxReRender();
  }

  // Only a text the picker reads as a date is stored; the time of day stays.
  void Save(rtl::TObject*, rtl::TStrings*) {
    const std::string value = Shipped->GetJQMMobiScrollOptions()->GetValue();
    ISuperObject wheels;
    if (!Shipped->GetJQMMobiScrollOptions()->WheelValues(value, wheels)) {
      Stored->Show("Not saved: \"" + value + "\" is not a date");
      return;
    }
    rtl::TDateTime d = 0;
    auto* date = Shipped->GetJQMMobiScrollOptionsDate();
    rtl::TryStrToDate(value, d, ZQWheelValueSettings(date->GetDateFormat(), date->GetDateSep()));
    Data->Execute("UPDATE orders SET shipped = ?1 || substr(shipped, 11) WHERE id = ?2",
                  {db::TSQLiteValue::FromText(rtl::FormatDateTime("yyyy-mm-dd", d)), db::TSQLiteValue::FromInt(OrderId)});
    Stored->Show("Stored: " + StoredDate());
  }
  void Today(rtl::TObject*, rtl::TStrings*) {
    Shipped->GetJQMMobiScrollOptions()->SetValue(rtl::FormatDateTime("yyyy-mm-dd", rtl::Date()));
    Posted(nullptr, nullptr);
  }

  std::shared_ptr<db::TSQLiteConnection> Data;
  std::int64_t OrderId = 0;
  TIWZQJQMMobiScroll *Shipped = nullptr, *Time = nullptr, *Inline = nullptr;
  TDemoMobileLine *Stored = nullptr, *Posts = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-wheels",
    .Title = "Wheel picker",
    .Component = "TIWZQJQMMobiScroll",
    .Unit = "IWZQJQMMobiScroll",
    .Description = "Date, time and date-time picked on wheels: an order's shipping date saved to the database, a "
                   "24-hour time, inline wheels and a value set from the server.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMMobiScrollPage>(s); },
});

}  // namespace
}  // namespace zq::demo
