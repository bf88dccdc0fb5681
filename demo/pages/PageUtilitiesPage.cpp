// The Page utilities page: an HTML snippet with its own style sheet and
// script (listed by two snippets, linked once) and a ready script that names
// a button by "<#BTN1#>"; printing a region through the print bridge and the
// whole page with the plain plugin; a scroll-bar style list applied in a
// callback; an event binder with a click on a jQuery selector and a
// double-click on a region, both echoed by the server, and a button that
// frees the binder; an extension giving a plain framework edit a phone mask
// and a watermark; and "Go to section 2", which sets the page's fragment and
// is answered by the browser history's event.
#include <memory>
#include <string>

#include "components/basic/IWZQJQAjaxBrowserHistory.h"
#include "components/basic/IWZQJQBrowserScrollBars.h"
#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQEventBinder.h"
#include "components/basic/IWZQJQExtension.h"
#include "components/basic/IWZQJQHTMLSnippet.h"
#include "components/basic/IWZQJQPrint.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// A few product names of the sample database, for the region to print.
std::string ProductLines() {
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  std::unique_ptr<db::TSQLiteQuery, void (*)(db::TSQLiteQuery*)> q(
      rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr)), [](db::TSQLiteQuery* p) { p->Free(); });
  q->SetConnection(sample);
  q->SetSQL("SELECT name FROM products ORDER BY id LIMIT 3");
  std::string lines;
  for (q->Open(); !q->GetEof(); q->Next()) lines += (lines.empty() ? "" : ", ") + q->FieldByName("name")->GetAsString();
  return lines;
}

class TPageUtilitiesPage : public iw::TIWAppForm {
 public:
  explicit TPageUtilitiesPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Page utilities");
    ProcessContentFile(DemoThemeSheet());
    Echo = AddDemoLabel(this, this, "LblEcho", 20, 20, 760, "Nothing yet");

    // The snippet and the button its ready script names.
    auto* btn = AddButton("BTN1", 20, 50, 160, "Snippet button");
    btn->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TPageUtilitiesPage::SnippetButton));
    Snippet = AddSnippet("Snippet1", 200, 45, 560);
    Snippet->GetHTMLCode()->SetText(
        "<div class=\"zq-snippet-note\">Markup of the snippet: <b id=\"zqSnippetState\">waiting</b><br>\n"
        "<span class=\"zq-binder-target\">Click me (bound by a selector)</span></div>");
    Snippet->GetJSFileList()->Add("samples/snippet-note.js");
    Snippet->GetJSOnDocReady()->SetText(
        "zqSnippetNoteReady(\"ready\");\n$(<#BTN1#>).attr(\"data-snippet\", \"ready\");");
    // A second snippet lists the same sheet: the page links it once.
    AddSnippet("Snippet2", 200, 115, 560)->GetHTMLCode()->Add("<div class=\"zq-snippet-note\">A second snippet</div>");

    // Printing.
    PrintRegion = rtl::Create<TIWZQJQRegion>(this);
    PrintRegion->SetName("RgnPrint");
    PrintRegion->SetParent(this);
    PrintRegion->SetBounds(20, 190, 480, 60);
    AddDemoLabel(this, PrintRegion, "LblPrintText", 10, 10, 460, "Products: " + ProductLines());
    Bridge = rtl::Create<TIWZQJQPrint>(this);
    Bridge->SetName("PrintBridge");
    Plain = rtl::Create<TIWZQJQPrint>(this);
    Plain->SetName("PrintPlain");
    Plain->GetJQPrintOptions()->SetUseHTML2Canvas(false);
    AddButton("BtnPrintRegion", 520, 190, 150, "Print region")
        ->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TPageUtilitiesPage::PrintRegionClick));
    AddButton("BtnPrintPage", 690, 190, 150, "Print page")
        ->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TPageUtilitiesPage::PrintPageClick));

    // Scroll-bar styles.
    ScrollBars = rtl::Create<TIWZQJQBrowserScrollBars>(this);
    ScrollBars->SetName("ScrollBars1");
    ScrollBars->SetScrollBarsStyle(jqbsbsStyle2);
    Styles = rtl::Create<iw::TIWComboBox>(this);
    Styles->SetName("CmbScrollStyle");
    Styles->SetParent(this);
    Styles->SetBounds(20, 270, 200, 24);
    Styles->SetHint("Scroll-bar style");
    Styles->GetItems()->Add("Default");
    for (int i = 1; i <= 16; ++i) Styles->GetItems()->Add("Style " + std::to_string(i));
    Styles->SetItemIndex(2);
    Styles->SetOnAsyncChange(iw::TIWAsyncEvent(this, &TPageUtilitiesPage::StyleChanged));
    AddDemoLabel(this, this, "LblScrollStyle", 240, 272, 300, "Scroll-bar style of the page");

    // The event binder: a click on the snippet's selector, a double-click on a region.
    BindRegion = rtl::Create<TIWZQJQRegion>(this);
    BindRegion->SetName("RgnBind");
    BindRegion->SetParent(this);
    BindRegion->SetBounds(20, 310, 360, 40);
    AddDemoLabel(this, BindRegion, "LblBindText", 10, 10, 340, "Double-click this region");
    Binder = rtl::Create<TIWZQJQEventBinder>(this);
    Binder->SetName("Binder1");
    Binder->GetElementList()->Add(ZQJQuery + "(\".zq-binder-target\")")->GetEvents()->GetOnClick()->SetOnEvent(
        TIWZQEvent(this, &TPageUtilitiesPage::Bound));
    Binder->GetElementList()->Add(BindRegion)->GetEvents()->GetOnDblClick()->SetOnEvent(
        TIWZQEvent(this, &TPageUtilitiesPage::Bound));
    AddButton("BtnFreeBinder", 400, 315, 150, "Free the binder")
        ->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TPageUtilitiesPage::FreeBinder));

    // The extension on a plain framework edit.
    Phone = rtl::Create<iw::TIWEdit>(this);
    Phone->SetName("EdtPhone");
    Phone->SetParent(this);
    Phone->SetBounds(20, 370, 200, 24);
    auto* ext = rtl::Create<TIWZQJQExtension>(this);
    ext->SetName("Extension1");
    TIWZQJQExtensionControl* entry = ext->GetControlList()->Add();
    entry->SetControl(Phone);
    entry->GetJQMaskOptions()->SetEnable(true);
    entry->GetJQMaskOptions()->SetMask("(999) 999-9999");
    entry->GetJQWatermarkOptions()->SetEnable(true);
    entry->GetJQWatermarkOptions()->SetText("Phone number");
    AddDemoLabel(this, this, "LblPhone", 240, 372, 400, "A plain edit with a phone mask and a watermark");

    // The browser history.
    History = rtl::Create<TIWZQJQAjaxBrowserHistory>(this);
    History->SetName("History1");
    History->GetOnHashChange()->SetOnEvent(TIWZQEvent(this, &TPageUtilitiesPage::HashChanged));
    AddButton("BtnSection2", 20, 415, 160, "Go to section 2")
        ->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TPageUtilitiesPage::GoToSection2));
  }

 private:
  TIWZQJQButton* AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, AWidth, 30);
    b->SetCaption(ACaption);
    return b;
  }
  TIWZQHTMLSnippet* AddSnippet(const char* AName, int ALeft, int ATop, int AWidth) {
    auto* s = rtl::Create<TIWZQHTMLSnippet>(this);
    s->SetName(AName);
    s->SetParent(this);
    s->SetBounds(ALeft, ATop, AWidth, 66);
    s->GetCSSFileList()->Add("samples/snippet-note.css");
    return s;
  }

  void SnippetButton(rtl::TObject*, rtl::TStrings*) { Echo->SetCaption("Snippet button clicked"); }
  void PrintRegionClick(rtl::TObject*, rtl::TStrings*) {
    Bridge->Print(PrintRegion);
    Echo->SetCaption("Printing the region");
  }
  void PrintPageClick(rtl::TObject*, rtl::TStrings*) {
    Plain->Print("body");
    Echo->SetCaption("Printing the page");
  }
  void StyleChanged(rtl::TObject*, rtl::TStringList*) {
    const int index = Styles->GetItemIndex();
    if (index < jqbsbsDefault || index > jqbsbsStyle16) return;
    ScrollBars->SetScrollBarsStyle(static_cast<TIWZQJQBrowserScrollBarStyle>(index));
    Echo->SetCaption("Scroll bars: " + Styles->ItemCaption(index));
  }
  void Bound(rtl::TObject*, rtl::TStrings* AParams) { Echo->SetCaption("Bound event: " + AParams->GetValues("ajaxevent")); }
  void FreeBinder(rtl::TObject*, rtl::TStrings*) {
    if (!Binder) return;
    Binder->Free();
    Binder = nullptr;
    Echo->SetCaption("Binder freed");
  }
  void GoToSection2(rtl::TObject*, rtl::TStrings*) { History->AddHash("section2"); }
  void HashChanged(rtl::TObject*, rtl::TStrings* AParams) {
    const std::string hash = AParams->GetValues("Hash");
    Echo->SetCaption("Hash: " + (hash.empty() ? std::string("(none)") : hash));
  }

  iw::TIWLabel* Echo = nullptr;
  TIWZQHTMLSnippet* Snippet = nullptr;
  TIWZQJQRegion* PrintRegion = nullptr;
  TIWZQJQPrint* Bridge = nullptr;
  TIWZQJQPrint* Plain = nullptr;
  TIWZQJQBrowserScrollBars* ScrollBars = nullptr;
  iw::TIWComboBox* Styles = nullptr;
  TIWZQJQRegion* BindRegion = nullptr;
  TIWZQJQEventBinder* Binder = nullptr;
  iw::TIWEdit* Phone = nullptr;
  TIWZQJQAjaxBrowserHistory* History = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/pageutils",
    .Title = "Page utilities",
    .Component = "TIWZQHTMLSnippet",
    .Unit = "IWZQJQHTMLSnippet",
    .Description = "An HTML snippet with its files and ready script, printing (TIWZQJQPrint), scroll-bar styles "
                   "(TIWZQJQBrowserScrollBars), an event binder (TIWZQJQEventBinder), a mask and watermark on a plain "
                   "edit (TIWZQJQExtension), and the page's fragment answered by the history.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPageUtilitiesPage>(s); },
});

}  // namespace
}  // namespace zq::demo
