// Clicks into the form designer's live view of the step wizard: a step's
// title shows that step, the previous and next buttons move one step, and
// the wizard never takes a click from the page. Every case runs on fake
// pages of both kinds of browser host (the step titles and buttons are the
// browser plugin's markup).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQWizard.h"
#include "components/containers/IWZQJQWizardDsn.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/web/IWControls.h"
#include "tests/components/containers/DesignClickSupport.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_wizarddsn {

using namespace zq;
using namespace zqtest;

/// A form in the designer with the wizard "W1" (HTML name W1) holding the
/// steps Step0 to Step4.
class WizardDesignClickFixture : public TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Wiz = rtl::Create<TIWZQJQWizard>(Form);
    Wiz->SetName("W1");
    Wiz->SetParent(Form);
    for (int i = 0; i < 5; ++i) {
      auto* s = rtl::Create<TIWZQJQWizardStep>(Form);
      s->SetName("Step" + std::to_string(i));
      s->SetWizard(Wiz);
    }
    Form->SetDesigning(true);
  }
  void TearDown() override {
    if (Form) Form->SetDesigning(false);
    TFormFixture::TearDown();
  }

  TIWZQJQWizard* Wiz = nullptr;
};

TEST_F(WizardDesignClickFixture, TitlesAndButtonsSwitchStepsAndTheClickStaysThePages) {
  // The plugin's markup: the step titles in one list, the buttons in
  // another, both below the wizard's element.
  const TClickPath titles{{"DIV", "W1"}, {"DIV"}, {"UL"}};
  const TClickPath& buttons = titles;
  // Every click answers False: the page's own buttons keep working.
  const std::vector<TClickCase> cases{
      {"a step title: the step's refresh, then the painter's", 2,
       Under(titles, {{"LI"}, {"A", "W1-t-3", "#W1-h-3"}}), false, 3, {0, 0}},
      {"the number inside a step title", 2, Under(titles, {{"LI"}, {"A", "W1-t-3"}, {"SPAN"}}), false, 3, {0, 0}},
      {"lower-case tag names", 2, Under(titles, {{"li"}, {"a", "W1-t-0"}, {"span"}}), false, 0, {0, 0}},
      {"the active step's title: only the painter refreshes", 2, Under(titles, {{"LI"}, {"A", "W1-t-2"}}), false, 2,
       {0}},
      {"next: the wizard refreshes itself", 2, Under(buttons, {{"LI"}, {"A", "", "#next"}}), false, 3, {0}},
      {"previous", 2, Under(buttons, {{"LI"}, {"A", "", "#previous"}}), false, 1, {0}},
      {"next on the last step", 4, Under(buttons, {{"LI"}, {"A", "", "#next"}}), false, 4, {}},
      {"previous on the first step", 0, Under(buttons, {{"LI"}, {"A", "", "#previous"}}), false, 0, {}},
      {"finish", 2, Under(buttons, {{"LI"}, {"A", "", "#finish"}}), false, 2, {}},
      {"a target in another case", 2, Under(buttons, {{"LI"}, {"A", "", "#Next"}}), false, 2, {}},
      {"a title id without a number goes by the target", 2, Under(titles, {{"LI"}, {"A", "W1-t-x", "#next"}}), false,
       3, {0}},
      {"a title anchor outside a list item goes by the target", 2, Under(titles, {{"DIV"}, {"A", "W1-t-3"}}), false,
       2, {}},
      {"another wizard's title", 2, Under(titles, {{"LI"}, {"A", "W2-t-3"}}), false, 2, {}},
      {"an anchor without a parent", 2, {{"A", "W1-t-3", "#next"}}, false, 2, {}},
      {"a span inside the next button", 2, Under(buttons, {{"LI"}, {"A", "", "#next"}, {"SPAN"}}), false, 2, {}},
      {"a span inside a list item", 2, Under(titles, {{"LI", "W1-t-3"}, {"SPAN"}}), false, 2, {}},
      {"the list item of a title", 2, Under(titles, {{"LI", "W1-t-3"}}), false, 2, {}},
  };
  RunClickTable<TIWZQJQWizardPaintHandlerDsn>(
      Wiz, cases, [&](int i) { Wiz->SetActiveStepIndex(i); }, [&] { return Wiz->GetActiveStepIndex(); });
  Wiz->SetActiveStepIndex(2);
  ExpectUnreadableNodesIgnored<TIWZQJQWizardPaintHandlerDsn>(Wiz, Under(titles, {{"LI"}, {"A", "W1-t-3"}}),
                                                             [&] { return Wiz->GetActiveStepIndex(); });
}

TEST_F(WizardDesignClickFixture, ThePainterTakesWizardsOnly) {
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  EXPECT_THROW(TIWZQJQWizardPaintHandlerDsn{label}, rtl::EInvalidCast);
  EXPECT_EQ(ZQGetPaintHandlerDsn(Wiz), nullptr);
}

}  // namespace zqtest_wizarddsn
