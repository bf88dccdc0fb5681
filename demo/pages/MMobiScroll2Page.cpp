// The 2.5 wheel picker page: a German date-time picker in the jqm theme on
// the shipping time of an order (a session copy of a few orders) with the
// Christmas days that cannot be chosen and a last date, "Save" writing it
// back; a time picker shown as a bubble; a date picker shown inline; "Now"
// setting the first picker's value in a callback. Each "Set" (and each turn
// of the inline wheels) posts the picker's value; a line shows what the
// server holds.
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/inputs/IWZQJQMMobiScroll.h"
#include "mobile/inputs/IWZQJQMMobiScroll2.h"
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


/// The order's shipping time as the picker writes it ("2024-05-03 14:20").
constexpr const char* kShippedFormat = "yyyy-mm-dd";

class TMMobiScroll2Page : public iw::TIWAppForm {
 public:
  explicit TMMobiScroll2Page(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Wheel picker 2.5");
    Data = DemoShippedOrdersCopy();
    OrderId = Data->QueryValue("SELECT min(id) FROM orders", {}).Int;

    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Wheel picker 2.5");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);

    Shipped = Picker("Ms2Shipped", content, "Auftrag " + std::to_string(OrderId) + " versandt am", jqms2pDateTime);
    Shipped->GetJQMCoreOptions()->SetLang(jqmmslDE);
    Shipped->GetJQMCoreOptions()->SetTheme(jqms2tJQM);
    // Five wheels in the dialog of a phone: narrow enough that none is cut at its sides.
    Shipped->GetJQMCoreOptions()->SetWidth(40);
    auto* dt = Shipped->GetPresetDateTimeOptions();
    dt->SetDateFormat(kShippedFormat);
    dt->SetDateOrder("ddMMyy");
    dt->SetTimeFormat("HH:ii");
    dt->SetTimeWheels("HHii");
    dt->SetShowNow(true);
    const std::string stored = StoredShipped();
    rtl::Word year = 0, m = 0, d = 0;
    rtl::DecodeDate(rtl::Date(), year, m, d);
    // Christmas cannot be chosen, from the orders' years on; nothing after the next year.
    for (rtl::Word y = 2020; y <= year + 1; ++y)
      for (rtl::Word day : {24, 25, 26}) dt->GetInvalidDays()->Add(rtl::EncodeDate(y, 12, day));
    dt->SetMaxDate(std::to_string(year + 1) + "-12-31T23:59:00");
    Shipped->GetJQMCoreOptions()->SetValue(stored);
    DemoMobileInlineButton(this, "BtnSave", "Save", content, TIWZQEvent(this, &TMMobiScroll2Page::Save));
    DemoMobileInlineButton(this, "BtnNow", "Now", content, TIWZQEvent(this, &TMMobiScroll2Page::Now));
    Stored = DemoMobileText(this, "Stored", content, "Stored: " + stored);

    Bubble = Picker("Ms2Bubble", content, "Time (bubble)", jqms2pTime);
    Bubble->GetJQMCoreOptions()->SetDisplay(jqms2dBubble);
    Bubble->GetPresetTimeOptions()->SetTimeFormat("HH:ii");
    Bubble->GetPresetTimeOptions()->SetTimeWheels("HHii");
    Bubble->GetJQMCoreOptions()->SetValue("09:30");

    Inline = Picker("Ms2Inline", content, "Date (inline)", jqms2pDate);
    Inline->GetJQMCoreOptions()->SetDisplay(jqms2dInline);
    Inline->GetPresetDateOptions()->SetStartYear(2010);
    Inline->GetJQMCoreOptions()->SetValue("07/04/2014");
    // The inline wheels have no "Set": each turn posts the value.
    Inline->GetJQMCoreOptions()->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMMobiScroll2Page::Posted));

    Posts = DemoMobileText(this, "Posted", content, "");
    ShowPosted();
  }

 private:
  TIWZQJQMMobiScroll2* Picker(const char* AName, vcl::TWinControl* AParent, const std::string& ACaption,
                              TIWZQJQMMobiScroll2Preset APreset) {
    auto* m = DemoMobilePlace<TIWZQJQMMobiScroll2>(this, AName, AParent);
    m->SetPreset(APreset);
    m->GetJQMCoreOptions()->SetCaption(ACaption);
    m->GetJQMCoreOptions()->GetOnSelect()->SetOnEvent(TIWZQEvent(this, &TMMobiScroll2Page::Posted));
    return m;
  }

  std::string StoredShipped() {
    const db::TSQLiteValue v = Data->QueryValue("SELECT substr(shipped, 1, 16) FROM orders WHERE id = ?1",
                                                {db::TSQLiteValue::FromInt(OrderId)});
    return v.IsNull() ? std::string() : v.Bytes;
  }

  void ShowPosted() {
    Posts->Text = "Server holds: shipped " + Shipped->GetJQMCoreOptions()->GetValue() + ", time " +
                  Bubble->GetJQMCoreOptions()->GetValue() + ", date " + Inline->GetJQMCoreOptions()->GetValue();
  }
  void Posted(rtl::TObject*, rtl::TStrings*) {
    ShowPosted();
    Posts->AjaxReRender();
  }

  // Only a value the picker reads as a date and time is stored.
  void Save(rtl::TObject*, rtl::TStrings*) {
    const std::string value = Shipped->GetJQMCoreOptions()->GetValue();
    if (!Shipped->GetValueJSon(value)) {
      Stored->Show("Not saved: \"" + value + "\" is not a date and time");
      return;
    }
    rtl::TDateTime at = 0;
    auto* dt = Shipped->GetPresetDateTimeOptions();
    rtl::TryStrToDateTime(value, at, ZQWheelValueSettings(dt->GetDateFormat(), dt->GetDateSep()));
    Data->Execute("UPDATE orders SET shipped = ?1 WHERE id = ?2",
                  {db::TSQLiteValue::FromText(rtl::FormatDateTime("yyyy-mm-dd hh:nn:00", at)),
                   db::TSQLiteValue::FromInt(OrderId)});
    Stored->Show("Stored: " + StoredShipped());
  }
  void Now(rtl::TObject*, rtl::TStrings*) {
    Shipped->GetJQMCoreOptions()->SetValue(rtl::FormatDateTime("yyyy-mm-dd hh:nn", rtl::Now()));
    Posted(nullptr, nullptr);
  }

  std::shared_ptr<db::TSQLiteConnection> Data;
  std::int64_t OrderId = 0;
  TIWZQJQMMobiScroll2 *Shipped = nullptr, *Bubble = nullptr, *Inline = nullptr;
  TDemoMobileLine *Stored = nullptr, *Posts = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-wheels25",
    .Title = "Wheel picker 2.5",
    .Component = "TIWZQJQMMobiScroll2",
    .Unit = "IWZQJQMMobiScroll2",
    .Description = "Themed wheels in German with days that cannot be chosen, a bubble and inline wheels, and a value "
                   "set from the server.",
    .Folder = "mobile/inputs",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMMobiScroll2Page>(s); },
});

}  // namespace
}  // namespace zq::demo
