// Clicks into the form designer's live view of the accordion: a click on a
// pane's header opens that pane, every other click changes nothing. Every
// case runs on fake pages of both kinds of browser host; one also clicks
// into the accordion's real design page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQAccordionDsn.h"
#include "components/containers/IWZQJQTabs.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "tests/components/containers/DesignClickSupport.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;

namespace zqtest_accordiondsn {

using namespace zq;
using namespace zqtest;

/// A form in the designer with the accordion "Acc1" (HTML name ACC1)
/// holding the panes PaneA, PaneB and PaneC; PaneA sits at position 1, so
/// that a header names its pane by the pane's TabIndex.
class AccordionDesignClickFixture : public TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Acc = rtl::Create<TIWZQJQAccordion>(Form);
    Acc->SetName("Acc1");
    Acc->SetParent(Form);
    for (const char* name : {"PaneA", "PaneB", "PaneC"}) {
      auto* t = rtl::Create<TIWZQJQAccordionTab>(Form);
      t->SetName(name);
      t->SetAccordion(Acc);
      Panes.push_back(t);
    }
    Panes[0]->SetTabIndex(1);
    Form->SetDesigning(true);
  }
  void TearDown() override {
    if (Form) Form->SetDesigning(false);
    TFormFixture::TearDown();
  }

  TIWZQJQAccordion* Acc = nullptr;
  std::vector<TIWZQJQAccordionTab*> Panes;
};

TEST_F(AccordionDesignClickFixture, AClickIntoAPaneHeaderOpensThatPane) {
  ASSERT_EQ(Acc->GetTab(1), Panes[0]);
  const TClickPath top{{"DIV", "ACC1"}, {"DIV"}};
  // Opening a pane refreshes the view at once and again for the accordion's
  // changed option; the painter's own refresh comes last.
  const std::vector<TClickCase> cases{
      {"the anchor in the header of position 1", 0,
       Under(top, {{"H3", "ACC1-1"}, {"A", "", "javascript:void(0)"}}), true, 1, {0, 500, 0}},
      {"lower-case tag names", 0, Under(top, {{"h3", "ACC1-2"}, {"a"}}), true, 2, {0, 500, 0}},
      {"the open pane's header: only the painter refreshes", 0, Under(top, {{"H3", "ACC1-0"}, {"A"}}), true, 0,
       {0}},
      {"a rest that is no number", 2, Under(top, {{"H3", "ACC1-x"}, {"A"}}), false, 2, {}},
      {"the header itself", 0, Under(top, {{"H3", "ACC1-1"}}), false, 0, {}},
      {"an anchor under a list item", 0, Under(top, {{"LI", "ACC1-1"}, {"A"}}), false, 0, {}},
      {"the tabs' prefix", 0, Under(top, {{"H3", "TABS1-1"}, {"A"}}), false, 0, {}},
  };
  RunClickTable<TIWZQJQAccordionPaintHandlerDsn>(
      Acc, cases, [&](int i) { Acc->SetActiveTabIndex(i); }, [&] { return Acc->GetActiveTabIndex(); });
  ExpectUnreadableNodesIgnored<TIWZQJQAccordionPaintHandlerDsn>(Acc, Under(top, {{"H3", "ACC1-1"}, {"A"}}),
                                                                [&] { return Acc->GetActiveTabIndex(); });
}

TEST_F(AccordionDesignClickFixture, TheRealDesignPageCarriesTheHeaderIds) {
  iw::TIWHTMLTagPtr design = ZQRenderDesignHTMLPage(Acc, "base");
  ASSERT_TRUE(design);
  EXPECT_THAT(design->Render(), HasSubstr(R"h(<h3 id="ACC1-1"><a href="javascript:void(0)">PaneA</a></h3>)h"));
  for (THostKind host : kDesignHosts) {
    SCOPED_TRACE(HostKindName(host));
    Acc->SetActiveTab(Panes[1]);
    TRecordedPainter<TIWZQJQAccordionPaintHandlerDsn> painter(Acc);
    TFakePage page(host);
    page.AddTree(*design);
    ide::IDesignHostNode* anchor = page.Child(page.ById("ACC1-1"), "a");
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(painter.HitDesignClick(anchor));
    EXPECT_EQ(Acc->GetActiveTab(), Panes[0]) << "the pane whose caption the header shows";
  }
}

TEST_F(AccordionDesignClickFixture, ThePainterTakesAccordionsOnly) {
  auto* tabs = rtl::Create<TIWZQJQTabs>(Form);
  EXPECT_THROW(TIWZQJQAccordionPaintHandlerDsn{tabs}, rtl::EInvalidCast);
  EXPECT_EQ(ZQGetPaintHandlerDsn(tabs), nullptr);
}

}  // namespace zqtest_accordiondsn
