// Clicks into the form designer's live view of the collapsible set: a click
// on a block header, or anything inside it, opens that block; every other
// click changes nothing. Every case runs on fake pages of both kinds of
// browser host; one also clicks into the set's real design page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "ide/mobile/IWZQJQMAccordionDsn.h"
#include "mobile/inputs/IWZQJQMLabel.h"
#include "mobile/pages/IWZQJQMAccordion.h"
#include "tests/components/containers/DesignClickSupport.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_mobileaccordiondsn {

using namespace zq;
using namespace zqtest;

/// A form in the designer with the collapsible set "Acc1" (jQuery name
/// ACC1) holding three blocks.
class MobileAccordionClickFixture : public TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Acc = rtl::Create<TIWZQJQMAccordion>(Form);
    Acc->SetName("Acc1");
    Acc->SetParent(Form);
    for (int i = 0; i < 3; ++i) Blocks.push_back(Acc->AddNewTab());
    Form->SetDesigning(true);
  }
  void TearDown() override {
    if (Form) Form->SetDesigning(false);
    TFormFixture::TearDown();
  }

  TIWZQJQMAccordion* Acc = nullptr;
  std::vector<TIWZQJQMAccordionTab*> Blocks;
};

TEST_F(MobileAccordionClickFixture, AClickInOrOnABlockHeaderOpensThatBlock) {
  ASSERT_EQ(Acc->GetJQHTMLName(), "ACC1");
  const TClickPath top{{"DIV", "ACC1"}, {"DIV"}};
  // Opening a block refreshes the view at once through the set (for the
  // changed block and for the index), then the painter's own refresh
  // follows.
  const std::vector<TClickCase> cases{
      {"inside the third header", 0, Under(top, {{"H3", "ACC1-2"}, {"A"}, {"SPAN"}}), true, 2, {0, 0, 0}},
      {"the header itself, lower-case tag", 0, Under(top, {{"h3", "ACC1-1"}}), true, 1, {0, 0, 0}},
      {"a number past the last block clears the open block", 1, Under(top, {{"H3", "ACC1-7"}}), true, -1, {0, 0, 0}},
      {"a rest of letters", 1, Under(top, {{"H3", "ACC1-x"}, {"A"}}), false, 1, {}},
      {"the prefix alone", 1, Under(top, {{"H3", "ACC1-"}}), false, 1, {}},
      {"another name", 1, Under(top, {{"H3", "ACC2-2"}}), false, 1, {}},
      {"the name in other case", 1, Under(top, {{"H3", "acc1-2"}}), false, 1, {}},
      {"inside a block's content", 1, Under(top, {{"DIV", "ACC1-2"}, {"P"}}), false, 1, {}},
  };
  RunClickTable<TIWZQJQMAccordionPaintHandlerDsn>(
      Acc, cases, [&](int i) { Acc->SetActiveTabIndex(i); }, [&] { return Acc->GetActiveTabIndex(); });
}

TEST_F(MobileAccordionClickFixture, NodesOfNeitherHostAnswerFalse) {
  Acc->SetActiveTabIndex(1);
  TRecordedPainter<TIWZQJQMAccordionPaintHandlerDsn> painter(Acc);
  TFakePage page(THostKind::IE);
  EXPECT_FALSE(painter.HitDesignClick(nullptr));
  EXPECT_FALSE(painter.HitDesignClick(page.Foreign()));
  EXPECT_EQ(Acc->GetActiveTabIndex(), 1);
  EXPECT_TRUE(painter.Delays.empty());
}

TEST_F(MobileAccordionClickFixture, TheTextOfAHeaderInTheRealDesignPageOpensItsBlock) {
  iw::TIWHTMLTagPtr design = ZQRenderDesignHTMLPage(Acc, "base");
  ASSERT_TRUE(design);
  TRecordedPainter<TIWZQJQMAccordionPaintHandlerDsn> painter(Acc);
  TFakePage page(THostKind::Chromium);
  page.AddTree(*design);
  ide::IDesignHostNode* header = page.ById("ACC1-2");
  ASSERT_NE(header, nullptr);
  ide::IDesignHostNode* text = page.Child(header, "");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(painter.HitDesignClick(text));
  EXPECT_EQ(Acc->GetActiveTab(), Blocks[2]);
}

TEST_F(MobileAccordionClickFixture, ThePainterTakesCollapsibleSetsOnly) {
  auto* label = rtl::Create<TIWZQJQMLabel>(Form);
  EXPECT_THROW(TIWZQJQMAccordionPaintHandlerDsn{label}, rtl::EInvalidCast);
}

}  // namespace zqtest_mobileaccordiondsn
