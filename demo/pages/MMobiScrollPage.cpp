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

/// A line of text in the flow.
class TWheelText : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Text;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto p = iw::TIWHTMLTag::CreateTag("p");
    p->AddStringParam("id", GetHTMLName() + "_TEXT");
    p->AddText(Text);
    return p;
  }
  void Show(const std::string& AText) {
    Text = AText;
    AjaxReRender();
  }
};

class TMMobiScrollPage : public iw::TIWAppForm {
 public:
  explicit TMMobiScrollPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Wheel picker");
    Data = DemoShippedOrdersCopy();
    OrderId = Data->QueryValue("SELECT min(id) FROM orders", {}).Int;

    auto* page = Region("Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Wheel picker");
    auto* content = Region("Content1", jqmrtContent, page);

    Shipped = Picker("MsShipped", content, "Order " + std::to_string(OrderId) + " shipped on", jqmspDate);
    auto* date = Shipped->GetJQMMobiScrollOptionsDate();
    date->SetDateFormat("yyyy-MM-dd");
    date->SetDateOrder("yymmdd");
    date->SetValue(StoredDate());
    Button("BtnSave", "Save", content, &TMMobiScrollPage::Save);
    Button("BtnToday", "Today", content, &TMMobiScrollPage::Today);
    Stored = Text("Stored", content, "Stored: " + StoredDate());

    Time = Picker("MsTime", content, "Time (24 hours)", jqmspTime);
    auto* time = Time->GetJQMMobiScrollOptionsTime();
    time->SetFormat24H(true);
    time->SetLeadingZero(true);
    time->SetValue("08:05");

    Inline = Picker("MsInline", content, "Date and time", jqmspDateTime);
    auto* dt = Inline->GetJQMMobiScrollOptionsDateTime();
    dt->SetDisplay(jqmsdInline);
    dt->SetStartYear("2010");
    dt->SetValue("12/24/2014 06:30 PM");
    // The inline wheels have no "Set": each turn posts the text.
    dt->GetOnChange()->SetOnEvent(TIWZQEvent(this, &TMMobiScrollPage::Posted));

    Posts = Text("Posted", content, "");
    ShowPosted();
  }

 private:
  TIWZQJQMRegion* Region(const char* AName, TIWZQJQMRegionType AType, vcl::TWinControl* AParent) {
    auto* r = rtl::Create<TIWZQJQMRegion>(this);
    r->SetName(AName);
    r->SetParent(AParent);
    r->SetRegionType(AType);
    return r;
  }
  TIWZQJQMMobiScroll* Picker(const char* AName, vcl::TWinControl* AParent, const std::string& ACaption,
                             TIWZQJQMMobiScrollPreset APreset) {
    auto* m = rtl::Create<TIWZQJQMMobiScroll>(this);
    m->SetName(AName);
    m->SetParent(AParent);
    m->SetPresetType(APreset);
    m->GetJQMMobiScrollOptions()->SetCaption(ACaption);
    m->GetJQMMobiScrollOptions()->SetTheme(jqmstJQM);
    m->GetJQMMobiScrollOptions()->GetOnSelect()->SetOnEvent(TIWZQEvent(this, &TMMobiScrollPage::Posted));
    return m;
  }
  void Button(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
              void (TMMobiScrollPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    auto* b = rtl::Create<TIWZQJQMButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->SetCaption(ACaption);
    b->GetJQMButtonOptions()->SetInline_(true);
    b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(this, AHandler));
  }
  TWheelText* Text(const char* AName, vcl::TWinControl* AParent, const std::string& AText) {
    auto* t = rtl::Create<TWheelText>(this);
    t->SetName(AName);
    t->SetParent(AParent);
    t->Text = AText;
    return t;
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
    rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
    fs.ShortDateFormat = "yyyy-MM-dd";
    fs.DateSeparator = '-';
    rtl::TryStrToDate(value, d, fs);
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
  TWheelText *Stored = nullptr, *Posts = nullptr;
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
