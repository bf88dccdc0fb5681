// The scroll view and global settings page: a page whose content scrolls
// inside the window with iscrollview, sixty customers of the sample database
// a row each; pulling it down asks the server for the next ten, which it adds
// and then refreshes the scroller. "Top", "Row 40" and "Stop" drive the
// scroller from the server. The form's global settings make slide the page
// transition and "Working" the loader's text, which "Show loader" and "Hide
// loader" show and hide from the server.
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMGlobalConfig.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {
namespace {

/// One customer: a row of the scrolled list.
class TDemoCustomerRow : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Line;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    auto row = iw::TIWHTMLTag::CreateTag("div");
    row->AddStringParam("class", "customer-row");
    row->AddText(Line);
    return row;
  }
};

class TMGlobalConfigPage : public iw::TIWAppForm {
 public:
  explicit TMGlobalConfigPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Scroll views and global settings");
    Config = rtl::Create<TIWZQJQGlobalConfig>(this);
    Config->SetName("Config");
    Config->GetGlobalConfigOptions()->SetDefaultPageTransition(jqmtSlide);
    Config->GetGlobalConfigLoadingOptions()->SetText("Working");
    Config->GetGlobalConfigLoadingOptions()->SetTextVisible(true);

    auto* page = AddRegion("Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Scroll views");
    auto* tools = AddRegion("Tools", jqmrtRegion, page);
    tools->SetAlign(vcl::alTop);
    tools->GetRegionOptionsRegion()->SetRenderHeight(false);
    AddButton("BtnTop", "Top", tools, &TMGlobalConfigPage::Top);
    AddButton("BtnRow40", "Row 40", tools, &TMGlobalConfigPage::ToRow40);
    AddButton("BtnStop", "Stop", tools, &TMGlobalConfigPage::Stop);
    AddButton("BtnShowLoader", "Show loader", tools, &TMGlobalConfigPage::ShowLoader);
    AddButton("BtnHideLoader", "Hide loader", tools, &TMGlobalConfigPage::HideLoader);

    Content = AddRegion("List", jqmrtContent, page);
    Scroller = Content->GetRegionOptionsContent()->GetIScrollViewOptions();
    Scroller->SetEnable(true);
    Scroller->SetUsePull(true);
    Scroller->GetEvents()->GetOnPullDown()->SetOnEvent(TIWZQEvent(this, &TMGlobalConfigPage::PulledDown));
    // The rows sit in a block of their own: the server renders it again
    // with new rows inside the scroller the widget built around it.
    Rows = AddRegion("Rows", jqmrtRegion, Content);
    Rows->SetAlign(vcl::alTop);
    Rows->GetRegionOptionsRegion()->SetRenderHeight(false);
    AddRows(60);
  }

 private:
  TIWZQJQMRegion* AddRegion(const char* AName, TIWZQJQMRegionType AType, vcl::TWinControl* AParent) {
    return DemoMobileRegion(this, AName, AType, AParent);
  }
  void AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                 void (TMGlobalConfigPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    auto* b = rtl::Create<TIWZQJQMButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->SetCaption(ACaption);
    b->GetJQMButtonOptions()->SetInline_(true);
    b->GetJQMButtonOptions()->SetMiniSize(true);
    b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(this, AHandler));
  }
  /// The next customers of the sample database, a row each.
  void AddRows(int ACount) {
    auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement next(sample, "SELECT company, city FROM customers ORDER BY id LIMIT ? OFFSET ?");
    next.BindInt64(1, ACount);
    next.BindInt64(2, RowCount);
    while (next.Step()) {
      auto* row = rtl::Create<TDemoCustomerRow>(this);
      row->SetName("Row" + std::to_string(++RowCount));
      row->SetParent(Rows);
      row->Line = std::to_string(RowCount) + ". " + next.ColumnText(0) + ", " + next.ColumnText(1);
    }
  }
  void PulledDown(rtl::TObject*, rtl::TStrings*) {
    AddRows(10);
    Rows->AjaxReRender();
    Scroller->Refresh();
  }
  void Top(rtl::TObject*, rtl::TStrings*) { Scroller->ScrollTo(0, 0, 300, false); }
  void ToRow40(rtl::TObject*, rtl::TStrings*) {
    if (auto* row = dynamic_cast<TDemoCustomerRow*>(FindComponent("Row40"))) Scroller->ScrollToElement(row->GetHTMLName(), 300);
  }
  void Stop(rtl::TObject*, rtl::TStrings*) { Scroller->Stop(); }
  void ShowLoader(rtl::TObject*, rtl::TStrings*) { Config->GetGlobalConfigLoadingOptions()->ShowLoading(); }
  void HideLoader(rtl::TObject*, rtl::TStrings*) { Config->GetGlobalConfigLoadingOptions()->CloseLoading(); }

  TIWZQJQGlobalConfig* Config = nullptr;
  TIWZQJQMRegion* Content = nullptr;
  TIWZQJQMRegion* Rows = nullptr;
  TIWZQJQMIScrollViewOptions* Scroller = nullptr;
  int RowCount = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-scroll",
    .Title = "Scroll views and global settings",
    .Component = "TIWZQJQGlobalConfig",
    .Unit = "IWZQJQMGlobalConfig",
    .Description = "A content region scrolled by iscrollview with pull-down to load more rows from the server, "
                   "server scroll actions, and the global jQuery Mobile settings with the loader.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMGlobalConfigPage>(s); },
});

}  // namespace
}  // namespace zq::demo
