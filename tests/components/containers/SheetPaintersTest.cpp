// The tab-like containers' live painters as the design packages register
// them: classes made by the designer with the control and its canvas, each
// taking only its own kind of control.
#include <gtest/gtest.h>

#include <memory>

#include "components/containers/IWZQJQAccordion.h"
#include "components/containers/IWZQJQAccordionDsn.h"
#include "components/containers/IWZQJQTabs.h"
#include "components/containers/IWZQJQTabsDsn.h"
#include "components/containers/IWZQJQWizard.h"
#include "components/containers/IWZQJQWizardDsn.h"
#include "platform/ide/DesignEditors.h"
#include "tests/core/framework/FormFixture.h"

namespace {

using namespace zq;

class SheetPaintersFixture : public zqtest::TFormFixture<iw::TIWAppForm> {};

TEST_F(SheetPaintersFixture, TheDesignerMakesEachPainterForItsOwnKindOfControl) {
  auto* tabs = rtl::Create<TIWZQJQTabs>(Form);
  auto* accordion = rtl::Create<TIWZQJQAccordion>(Form);
  auto* wizard = rtl::Create<TIWZQJQWizard>(Form);
  struct Case {
    const rtl::TClassInfo* Painter;
    vcl::TControl* Own;
  };
  // Pairs each painter's class with a control it must accept. The classes are used as values
  // because the designer, too, makes painters without knowing their type.
  const Case cases[] = {{TIWZQJQTabsPaintHandlerDsn::StaticClass(), tabs},
                        {TIWZQJQAccordionPaintHandlerDsn::StaticClass(), accordion},
                        {TIWZQJQWizardPaintHandlerDsn::StaticClass(), wizard}};
  // Never looked at; it only supplies a real canvas to hand over.
  vcl::TBitmap canvas(10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Painter->Name);
    EXPECT_TRUE(c.Painter->InheritsFrom(TIWZQJQPaintHandlerDsn::StaticClass()));
    // The constructed painter belongs to the caller, hence the smart pointer.
    std::unique_ptr<ide::TIWPaintHandler> painter(
        c.Painter->Construct<ide::TIWPaintHandler, vcl::TControl*, vcl::TCanvas*>(c.Own, &canvas.GetCanvas()));
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->GetControl(), c.Own);
    EXPECT_EQ(painter->GetCanvas(), &canvas.GetCanvas());
    // Any of the other kinds will do: the tabs painter gets the wizard, the other two get the
    // tabs.
    vcl::TControl* other = c.Own == tabs ? static_cast<vcl::TControl*>(wizard) : tabs;
    // Kept in a lambda because the commas between the template arguments would split the macro's
    // arguments. The `delete` only matters if a painter is made after all.
    auto makeForOther = [&] {
      delete c.Painter->Construct<ide::TIWPaintHandler, vcl::TControl*, vcl::TCanvas*>(other, &canvas.GetCanvas());
    };
    // The refusal has to come from the construction itself, so no painter ever exists for a
    // foreign control.
    EXPECT_THROW(makeForOther(), rtl::EInvalidCast);
  }
}

}  // namespace
