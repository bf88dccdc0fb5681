// Desktop controls in the design host's live view (headless Chromium), with
// the core and desktop plug-ins loaded: a property set in the inspector
// reloads the view once, and a click on a tab header of a three-tab control
// makes that tab active in the control and on its last page. Every browser
// goes with its host.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "components/containers/IWZQJQTabs.h"
#include "core/design/IWZQJQChromium.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "ide/core/IWZQCompEditor.h"
#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignEditors.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/design/LiveDesignSupport.h"

namespace zqtest_livecontrols {

using namespace zq;

class LiveControlsChromium : public ::testing::Test {
 protected:
  std::optional<testsupport::TLiveDesignHost> Live;
  ide::TDesignHost* Host = nullptr;

  void SetUp() override {
    Live.emplace("zqlivecontrols-");
    Host = Live->Host.get();
    Run("load " ZQ_DCL_CORE_PATH " dclcore\n"
        "load " ZQ_DCL_COMPS_PATH " dclcomps\n"
        "form TIWZQJQFrame TIWFrame1 IWFrame1\n"
        "set Width 400\n"
        "set Height 300\n");
  }
  void TearDown() override { Live.reset(); }
  std::string Run(const std::string& AScript) { return Live->Run(AScript); }
  /// The verb `ACaption` of the selection, as a host line.
  std::string Verb(const std::string& ACaption) {
    std::vector<rtl::TPersistent*> sel = Host->Designer()->GetSelections();
    EXPECT_EQ(sel.size(), 1u);
    auto editor = ide::GetComponentEditor(dynamic_cast<rtl::TComponent*>(sel.at(0)), Host->Designer());
    for (int i = 0; i < editor->GetVerbCount(); ++i)
      if (editor->GetVerb(i) == ACaption) return "verb " + std::to_string(i) + "\n";
    ADD_FAILURE() << "no verb " << ACaption;
    return "";
  }
  vcl::TControl* Control(const std::string& AName) {
    return dynamic_cast<vcl::TControl*>(Host->Designer()->GetComponent(AName));
  }
  TIWZQJQPaintHandlerDsn* Painter(vcl::TControl* AControl) {
    return dynamic_cast<TIWZQJQPaintHandlerDsn*>(Host->Surface().PainterOf(AControl));
  }
  void ShowLivePages() { Live->ShowLivePages(); }
  /// Counts the loads of `AControl`'s view, keeping the handler the view had.
  void CountLoads(vcl::TControl* AControl, int& ALoads) {
    TIWZQJQPaintHandlerDsn* painter = Painter(AControl);
    ASSERT_NE(painter, nullptr);
    rtl::TNotifyEvent before = painter->GetOnBrowserUpdated();
    painter->SetOnBrowserUpdated(rtl::TNotifyEvent([&ALoads, before](rtl::TObject* ASender) {
      ++ALoads;
      if (before) before(ASender);
    }));
  }
  /// The design pages in the design folder.
  int DesignPages() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Live->Folder.Design)) n += e.path().extension() == ".htm";
    return n;
  }
  ide::TChromiumPage* Page(vcl::TControl* AControl) {
    IIWZQJQWebBrowser* browser = Painter(AControl)->GetWebBrowser();
    return browser ? static_cast<ide::TChromiumPage*>(browser->GetBrowserHandle()) : nullptr;
  }
};

TEST_F(LiveControlsChromium, ACaptionSetInTheInspectorReloadsTheButtonsViewOnce) {
  Run("drop TIWZQJQButton Button1\n"
      "set Width 150\n"
      "set Height 40\n");
  vcl::TControl* button = Control("Button1");
  ShowLivePages();
  // The control answers the live view's query with the painter's host.
  auto* design = dynamic_cast<IIWZQJQCompDesign*>(button);
  ASSERT_NE(design, nullptr);
  ASSERT_NE(design->GetWebBrowser(), nullptr);
  EXPECT_EQ(design->GetWebBrowser(), Painter(button)->GetWebBrowser());
  int loads = 0;
  CountLoads(button, loads);
  Run("select Button1\nset Caption Sent\n");
  ASSERT_TRUE(Host->Loop().Settle(20000));
  EXPECT_EQ(loads, 1);
  ide::TChromiumPage* page = Page(button);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Evaluate("document.getElementById(\"BUTTON1_JQ\").value"), "Sent");
}

TEST_F(LiveControlsChromium, TheSecondTabHeaderClickedInTheDesignerBecomesTheActiveTab) {
  Run("drop TIWZQJQTabs Tabs1\n"
      "set Left 10\n"
      "set Top 10\n"
      "set Width 300\n"
      "set Height 200\n");
  for (int i = 0; i < 3; ++i) {
    Run("select Tabs1\n");
    Run(Verb("&Add Tab"));
  }
  auto* tabs = dynamic_cast<TIWZQJQTabs*>(Control("Tabs1"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetTabCount(), 3);
  Run("select Tabs1\n");
  tabs->SetActiveTabIndex(0);
  ShowLivePages();
  ide::TChromiumPage* page = Page(tabs);
  ASSERT_NE(page, nullptr);
  // The headers are there once the page's scripts have run, which a busy
  // machine may finish after the load has settled.
  const std::string headers = "String(document.querySelectorAll(\".ui-tabs-nav li\").length)";
  for (int i = 0; i < 100 && page->Evaluate(headers) != "3"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Host->Loop().Settle(1000);
  }
  ASSERT_EQ(page->Evaluate(headers), "3");
  // The middle of the second header, in the control's own coordinates.
  const std::string at = page->Evaluate(
      "(function(){var r = document.querySelectorAll(\".ui-tabs-nav li\")[1].getBoundingClientRect();"
      " return Math.round(r.left + r.width / 2) + ' ' + Math.round(r.top + r.height / 2);})()");
  std::istringstream xy(at);
  int x = -1, y = -1;
  xy >> x >> y;
  ASSERT_GE(y, 0) << at;
  int loads = 0;
  CountLoads(tabs, loads);
  EXPECT_EQ(DesignPages(), 1);
  EXPECT_EQ(Run("click " + std::to_string(10 + x) + " " + std::to_string(10 + y) + "\n"), "clicked Tabs1\n");
  EXPECT_EQ(tabs->GetActiveTabIndex(), 1);
  // Two pages written at once: the tab's own refresh and the painter's.
  EXPECT_EQ(DesignPages(), 3);
  ASSERT_TRUE(Host->Loop().Settle(20000));
  EXPECT_GE(loads, 1);
  EXPECT_EQ(DesignPages(), 1) << "the pages before went once the last had loaded";
  page = Page(tabs);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Evaluate("$(\"#TABS1\").tabs(\"option\", \"active\")"), "1");
}

}  // namespace zqtest_livecontrols
