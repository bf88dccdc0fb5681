// The collapsible set's live view in the design host's headless Chromium,
// with the core and mobile plug-ins loaded: a click on the text of a block
// header opens that block and reloads the view; a click into a block's
// content changes nothing. Through the designer, a click on any header
// reaches the live page (the closed blocks lie behind it) and one on the open
// block's content selects that block. Every browser goes with its host.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "core/design/IWZQDsnUtils.h"
#include "core/design/IWZQJQChromium.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "mobile/pages/IWZQJQMAccordion.h"
#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignHost.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Registry.h"
#include "tests/core/design/LiveDesignSupport.h"
#include "tests/platform/rtl/TestSupport.h"

namespace zqtest_mobileaccordionchromium {

using namespace zq;
namespace fs = std::filesystem;

class MobileAccordionChromium : public ::testing::Test {
 protected:
  std::optional<testsupport::TLiveDesignHost> Live;
  ide::TDesignHost* Host = nullptr;

  void SetUp() override {
    Live.emplace("zqmaccchromium-");
    Host = Live->Host.get();
    Run("load " ZQ_DCL_CORE_PATH " dclcore\n"
        "load " ZQ_DCL_MOBILE_PATH " dclmobile\n");
    Run("form TIWZQJQMAjaxPageFrame TIWZQJQMAjaxPageFrame1 IWZQJQMAjaxPageFrame1\n"
        "set Width 320\n"
        "set Height 400\n"
        "drop TIWZQJQMAccordion IWZQJQMAccordion1\n"
        "set Width 300\n"
        "set Height 300\n"
        "verb 6\n"
        "select IWZQJQMAccordion1\n"
        "verb 6\n"
        "select IWZQJQMAccordion1\n"
        "verb 6\n");
    Set = dynamic_cast<TIWZQJQMAccordion*>(Host->Designer()->GetComponent("IWZQJQMAccordion1"));
    ASSERT_NE(Set, nullptr);
    ASSERT_EQ(Set->GetTabCount(), 3);
  }
  void TearDown() override { Live.reset(); }
  std::string Run(const std::string& AScript) { return Live->Run(AScript); }
  IIWZQJQWebBrowser* Browser() {
    auto* painter = dynamic_cast<TIWZQJQPaintHandlerDsn*>(Host->Surface().PainterOf(Set));
    return painter ? painter->GetWebBrowser() : nullptr;
  }
  void ShowLivePage() { Live->ShowLivePages(); }
  ide::TChromiumPage* Page() {
    IIWZQJQWebBrowser* browser = Browser();
    return browser ? static_cast<ide::TChromiumPage*>(browser->GetBrowserHandle()) : nullptr;
  }
  /// The centre of what the script's node (an element or a text) takes in
  /// the live page, in the form's coordinates.
  vcl::TPoint CentreOf(const std::string& ANode) {
    const std::string at =
        Page()->Evaluate("(function(){var n = " + ANode +
                         "; var r = document.createRange(); r.selectNodeContents(n);"
                         " var b = n.nodeType == 1 ? n.getBoundingClientRect() : r.getBoundingClientRect();"
                         " return Math.round(b.left + b.width / 2) + ' ' + Math.round(b.top + b.height / 2);})()");
    std::istringstream xy(at);
    int x = -1, y = -1;
    xy >> x >> y;
    EXPECT_GE(y, 0) << at;
    const vcl::TRect bounds = Set->GetBoundsRect();
    return {bounds.Left + x, bounds.Top + y};
  }
  /// The text node of block `AIndex`'s caption inside its header.
  std::string HeaderText(int AIndex) {
    const std::string header = rtl::AnsiQuotedStr(Set->GetJQHTMLName() + "-" + std::to_string(AIndex), '"');
    const std::string caption = rtl::AnsiQuotedStr(Set->GetTab(AIndex)->GetCaption(), '"');
    return "(function(){var w = document.createTreeWalker(document.getElementById(" + header +
           "), NodeFilter.SHOW_TEXT); for (var t = w.nextNode(); t; t = w.nextNode()) if (t.nodeValue.trim() == " +
           caption + ") return t; return null;})()";
  }
  /// A designer click at a point of the form: the name of the selected control.
  std::string Click(vcl::TPoint AAt) {
    return Run("click " + std::to_string(AAt.X) + " " + std::to_string(AAt.Y) + "\n");
  }
  TIWZQJQMAccordionTab* OpenBlock() { return static_cast<const TIWZQJQMCustomAccordion*>(Set)->GetActiveTab(); }
  /// The open block's control, in the form's coordinates.
  vcl::TRect OpenBlockBounds() {
    const vcl::TRect set = Set->GetBoundsRect();
    const vcl::TRect block = OpenBlock()->GetBoundsRect();
    return vcl::Bounds(set.Left + block.Left, set.Top + block.Top, block.Width(), block.Height());
  }
  TIWZQJQMAccordion* Set = nullptr;
};

TEST_F(MobileAccordionChromium, TheTextOfTheThirdHeaderOpensTheThirdBlockAContentClickChangesNothing) {
  Set->SetActiveTabIndex(0);
  ShowLivePage();
  ASSERT_NE(Browser(), nullptr);
  auto* painter = dynamic_cast<TIWZQJQPaintHandlerDsn*>(Host->Surface().PainterOf(Set));
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(painter->ClassName(), "TIWZQJQMAccordionPaintHandlerDsn");
  const std::string header = rtl::AnsiQuotedStr(Set->GetJQHTMLName() + "-2", '"');
  // The page's own text node inside the third header, as a click on the
  // header's text gives it.
  const std::string text = "(function(){var h = document.getElementById(" + header +
                           "); return document.createTreeWalker(h, NodeFilter.SHOW_TEXT).nextNode();})()";
  auto* page = static_cast<ide::TChromiumPage*>(Browser()->GetBrowserHandle());
  ASSERT_NE(page, nullptr);
  int loads = 0;
  painter->SetOnBrowserUpdated(rtl::TNotifyEvent([&](rtl::TObject*) { ++loads; }));
  bool answer = false;
  ASSERT_TRUE(page->EvaluateNode(text, [&](ide::ICefDomNode* ANode) {
    EXPECT_TRUE(ANode->IsText());
    answer = painter->HitDesignClick(ANode);
  }));
  EXPECT_TRUE(answer);
  EXPECT_EQ(Set->GetActiveTabIndex(), 2);
  ASSERT_TRUE(Host->Loop().Settle(20000));
  EXPECT_GE(loads, 1) << "the view reloaded";

  // Inside the open block's content, outside every header.
  page = static_cast<ide::TChromiumPage*>(Browser()->GetBrowserHandle());
  const std::string content = "document.getElementById(" +
                              rtl::AnsiQuotedStr(Set->GetTab(2)->GetHTMLName(), '"') + ")";
  answer = true;
  ASSERT_TRUE(page->EvaluateNode(content, [&](ide::ICefDomNode* ANode) { answer = painter->HitDesignClick(ANode); }));
  EXPECT_FALSE(answer);
  EXPECT_EQ(Set->GetActiveTabIndex(), 2);

  // A real click through the designer on the first header, which no block
  // control covers: the host hands the page's element to the painter.
  const vcl::TPoint at =
      CentreOf("document.getElementById(" + rtl::AnsiQuotedStr(Set->GetJQHTMLName() + "-0", '"') + ")");
  const vcl::TRect bounds = Set->GetBoundsRect();
  ASSERT_LT(at.Y, Set->GetTab(0)->GetBoundsRect().Top + bounds.Top) << "above the first block's control";
  EXPECT_EQ(Click(at), "clicked IWZQJQMAccordion1\n");
  EXPECT_EQ(Set->GetActiveTabIndex(), 0);
}

TEST_F(MobileAccordionChromium, ADesignerClickOnAHeadersTextOpensItsBlockAtOnceOneOnTheOpenContentSelectsTheBlock) {
  Set->SetActiveTabIndex(0);
  ShowLivePage();
  auto* painter = dynamic_cast<TIWZQJQPaintHandlerDsn*>(Host->Surface().PainterOf(Set));
  ASSERT_NE(painter, nullptr);
  int loads = 0;
  painter->SetOnBrowserUpdated(rtl::TNotifyEvent([&](rtl::TObject*) { ++loads; }));
  // From block 0 open: the third header, then the first, then the second.
  for (int index : {2, 0, 1}) {
    SCOPED_TRACE("header " + std::to_string(index));
    ASSERT_NE(Page(), nullptr);
    const vcl::TPoint at = CentreOf(HeaderText(index));
    const vcl::TRect open = OpenBlockBounds();
    ASSERT_FALSE(open.Contains(at)) << "the header lies outside the open block's control";
    bool underClosedBlock = false;
    for (int i = 0; i < Set->GetTabCount(); ++i) {
      const vcl::TRect b = Set->GetTab(i)->GetBoundsRect();
      underClosedBlock = underClosedBlock || (Set->GetTab(i) != OpenBlock() &&
                                              b.Contains({at.X - Set->GetLeft(), at.Y - Set->GetTop()}));
    }
    const int loadsBefore = loads;
    EXPECT_EQ(Click(at), "clicked IWZQJQMAccordion1\n");
    EXPECT_EQ(Set->GetActiveTabIndex(), index);
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->Loading()) << "the view reloads at once";
    ASSERT_TRUE(Host->Loop().Settle(20000));
    EXPECT_GT(loads, loadsBefore);
    if (index == 2) {
      EXPECT_TRUE(underClosedBlock) << "a closed block's control lies there, behind the page";
    }
  }

  // Inside the open block's content: the designer selects the block; the
  // page gets nothing and the block stays open.
  const vcl::TPoint content = CentreOf("document.getElementById(" +
                                       rtl::AnsiQuotedStr(Set->GetTab(1)->GetHTMLName(), '"') + ")");
  ASSERT_TRUE(OpenBlockBounds().Contains(content));
  const int loadsBefore = loads;
  EXPECT_EQ(Click(content), "clicked " + Set->GetTab(1)->GetName() + "\n");
  EXPECT_EQ(Set->GetActiveTabIndex(), 1);
  EXPECT_FALSE(Page()->Loading());
  ASSERT_TRUE(Host->Loop().Settle(20000));
  EXPECT_EQ(loads, loadsBefore);
}

}  // namespace zqtest_mobileaccordionchromium
