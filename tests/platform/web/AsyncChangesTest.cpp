// Which common properties a control records as changed for its next
// callback update.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/web/PageTestFixture.h"

using namespace iw;
using iwtest::AddControl;
using iwtest::PageFixture;

class AsyncChangesTest : public PageFixture {};

TEST_F(AsyncChangesTest, NamedSettersRecordTheirPropertyAndOthersRecordAll) {
  struct TCase {
    const char* Name;
    std::function<void(TIWEdit&)> Change;
    TIWAsyncCommonProperties Changed;
  };
  const TCase cases[] = {
      {"enabled", [](TIWEdit& e) { e.SetEnabled(false); }, {acpEnabled}},
      {"visible", [](TIWEdit& e) { e.SetVisible(false); }, {acpVisible}},
      {"bounds", [](TIWEdit& e) { e.SetBounds(1, 2, 3, 4); }, {acpLeft, acpTop, acpWidth, acpHeight}},
      {"css", [](TIWEdit& e) { e.SetCss("x"); }, {acpCss}},
      {"z-index", [](TIWEdit& e) { e.SetZIndex(3); }, {acpZIndex}},
      {"cursor", [](TIWEdit& e) { e.SetCursor(c_Pointer); }, {acpCursor}},
      {"text (unnamed)", [](TIWEdit& e) { e.SetText("t"); }, AllAsyncCommonProperties()},
      {"two named", [](TIWEdit& e) { e.SetEnabled(false); e.SetCss("y"); }, {acpEnabled, acpCss}},
      {"same value", [](TIWEdit& e) { e.SetCss(""); }, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* edit = AddControl<TIWEdit>(Form, Form, "Edit1");
    Page();  // the browser has the page: nothing is pending
    EXPECT_TRUE(edit->GetChangedAsyncCommonProperties().Empty());
    c.Change(*edit);
    EXPECT_TRUE(edit->GetChangedAsyncCommonProperties() == c.Changed);
    EXPECT_EQ(edit->get_DoRefreshControl(), !c.Changed.Empty());
    // The answer takes the changes.
    edit->set_DoRefreshControl(false);
    EXPECT_TRUE(edit->GetChangedAsyncCommonProperties().Empty());
    edit->Free();
  }
}
