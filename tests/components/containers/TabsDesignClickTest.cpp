// Clicks into the form designer's live view of the tabs: a click on a tab's
// header shows that tab, every other click changes nothing. Every case runs
// on fake pages of both kinds of browser host; one also clicks into the
// tabs' real design page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQTabs.h"
#include "components/containers/IWZQJQTabsDsn.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/web/IWControls.h"
#include "tests/components/containers/DesignClickSupport.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;

namespace zqtest_tabsdsn {

using namespace zq;
using namespace zqtest;

/// A form in the designer with the tabs "Tabs1" (HTML name TABS1) holding
/// the sheets TabA, TabB and TabC.
class TabsDesignClickFixture : public TFormFixture<iw::TIWAppForm> {
 public:
  // The sheets get the numbers 0, 1 and 2 in the order of their creation. Designer mode is
  // switched on last, when the tabs are complete.
  void SetUp() override {
    TFormFixture::SetUp();
    Tabs = rtl::Create<TIWZQJQTabs>(Form);
    Tabs->SetName("Tabs1");
    Tabs->SetParent(Form);
    Tabs->SetBounds(10, 10, 400, 300);
    for (const char* name : {"TabA", "TabB", "TabC"}) {
      auto* t = rtl::Create<TIWZQJQTab>(Form);
      t->SetName(name);
      t->SetTabs(Tabs);
    }
    Form->SetDesigning(true);
  }
  void TearDown() override {
    // Designer mode is taken back before the base fixture clears up; the check covers a form that
    // is already gone.
    if (Form) Form->SetDesigning(false);
    TFormFixture::TearDown();
  }

  TIWZQJQTabs* Tabs = nullptr;
};

TEST_F(TabsDesignClickFixture, AClickIntoATabHeaderShowsThatTab) {
  // The path every header click starts with: the tabs' own element, then the list of the tab bar.
  const TClickPath bar{{"DIV", "TABS1"}, {"UL"}};
  // A row holds the tab active at the start, the nodes down to the clicked one, the expected
  // answer, the tab active afterwards and the refresh delays. A hit needs an anchor directly under
  // a list item whose id is TABS1- and a whole number, so TABS1-2 shows tab 2. Tag names match in
  // either case, the id only exactly.
  const std::vector<TClickCase> cases{
      {"the anchor of tab 2: the tabs refresh, then the painter", 0,
       Under(bar, {{"LI", "TABS1-2"}, {"A", "", "#TABC"}}), true, 2, {0, 0}},
      {"lower-case tag names", 0, Under(bar, {{"li", "TABS1-1"}, {"a"}}), true, 1, {0, 0}},
      {"mixed-case tag names", 2, Under(bar, {{"Li", "TABS1-1"}, {"A"}}), true, 1, {0, 0}},
      {"the active tab's header: only the painter refreshes", 0, Under(bar, {{"LI", "TABS1-0"}, {"A"}}), true, 0,
       {0}},
      {"the list item itself", 0, Under(bar, {{"LI", "TABS1-2"}}), false, 0, {}},
      {"an anchor under a DIV", 0, Under(bar, {{"DIV", "TABS1-2"}, {"A"}}), false, 0, {}},
      {"a rest that is no number", 0, Under(bar, {{"LI", "TABS1-x"}, {"A"}}), false, 0, {}},
      {"a number followed by text", 0, Under(bar, {{"LI", "TABS1-2x"}, {"A"}}), false, 0, {}},
      {"no number at all", 0, Under(bar, {{"LI", "TABS1-"}, {"A"}}), false, 0, {}},
      {"another control's prefix", 0, Under(bar, {{"LI", "ACC1-2"}, {"A"}}), false, 0, {}},
      {"a longer name with the same start", 0, Under(bar, {{"LI", "TABS12-2"}, {"A"}}), false, 0, {}},
      {"an id in another case", 0, Under(bar, {{"LI", "tabs1-2"}, {"A"}}), false, 0, {}},
      {"a span inside the anchor", 0, Under(bar, {{"LI", "TABS1-2"}, {"A"}, {"SPAN"}}), false, 0, {}},
      {"an anchor at the top of the page", 0, {{"A"}}, false, 0, {}},
  };
  // The first function sets a row's starting tab, the second reads the tab that is active after
  // the click.
  RunClickTable<TIWZQJQTabsPaintHandlerDsn>(
      Tabs, cases, [&](int i) { Tabs->SetActiveTabIndex(i); }, [&] { return Tabs->GetActiveTabIndex(); });
  // This path would hit tab 1 if its nodes could be read, so a changed index would show that an
  // unreadable node was acted on.
  ExpectUnreadableNodesIgnored<TIWZQJQTabsPaintHandlerDsn>(Tabs, Under(bar, {{"LI", "TABS1-1"}, {"A"}}),
                                                           [&] { return Tabs->GetActiveTabIndex(); });
}

TEST_F(TabsDesignClickFixture, TheRealDesignPageCarriesTheHeaderIds) {
  // The ids come from the markup the tabs really render, so a change to how list items are named
  // fails here, while the hand-written paths above would go on passing.
  iw::TIWHTMLTagPtr design = ZQRenderDesignHTMLPage(Tabs, "base");
  ASSERT_TRUE(design);
  EXPECT_THAT(design->Render(), HasSubstr(R"(<ul><li id="TABS1-0"><a id=")"));
  for (THostKind host : kDesignHosts) {
    SCOPED_TRACE(HostKindName(host));
    // Back to the first tab for each host, otherwise the second host would find TabB active
    // already and prove nothing.
    Tabs->SetActiveTabIndex(0);
    TRecordedPainter<TIWZQJQTabsPaintHandlerDsn> painter(Tabs);
    TFakePage page(host);
    page.AddTree(*design);
    ide::IDesignHostNode* anchor = page.Child(page.ById("TABS1-1"), "a");
    ASSERT_NE(anchor, nullptr);
    // The number in the id counts from zero: TABS1-1 is the second sheet, TabB.
    EXPECT_TRUE(painter.HitDesignClick(anchor));
    EXPECT_EQ(Tabs->GetActiveTab()->GetName(), "TabB");
  }
}

TEST_F(TabsDesignClickFixture, ThePainterTakesTabsOnly) {
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  // The accordion is another sheet container, and is refused just like the plain label.
  auto* acc = rtl::Create<TIWZQJQAccordion>(Form);
  EXPECT_THROW(TIWZQJQTabsPaintHandlerDsn{label}, rtl::EInvalidCast);
  EXPECT_THROW(TIWZQJQTabsPaintHandlerDsn{acc}, rtl::EInvalidCast);
  // A constructor that throws leaves no object behind, so a registration made before the throw
  // would point at dead memory.
  EXPECT_EQ(ZQGetPaintHandlerDsn(acc), nullptr) << "a refused painter is nobody's paint handler";
}

TEST_F(TabsDesignClickFixture, APainterOutlivingItsTabsAnswersFalse) {
  TRecordedPainter<TIWZQJQTabsPaintHandlerDsn> painter(Tabs);
  EXPECT_EQ(ZQGetPaintHandlerDsn(Tabs), &painter);
  // The tabs go first while the painter lives on; its control pointer has to become null.
  Tabs->Free();
  EXPECT_EQ(painter.GetControl(), nullptr);
  TFakePage page(THostKind::Chromium);
  // The path is that of a valid header, so the false answer comes from the missing control alone.
  EXPECT_FALSE(painter.HitDesignClick(page.Chain({{"LI", "TABS1-1"}, {"A"}})));
}

}  // namespace zqtest_tabsdsn
