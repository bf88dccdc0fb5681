// The places of controls in their form's tab-order list and real tab-order
// list, read after each change of the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/web/PageTestFixture.h"

namespace iwtest {
namespace {

TEST_F(PageFixture, TabOrderPlacesReadRightAsTheListsChange) {
  std::vector<iw::TIWEdit*> edits;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) edits.push_back(AddControl<iw::TIWEdit>(Form, Form, name));
  // Each control's place against a search of the list, asked in an order
  // other than the list's.
  auto check = [&](const char* step) {
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
      iw::TIWEdit* e = *it;
      auto at = [&](const std::vector<iw::TIWBaseControl*>& list) {
        auto found = std::find(list.begin(), list.end(), e);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
      };
      EXPECT_EQ(e->getTabOrder(), at(Form->GetTabOrderList())) << step << " " << e->GetName();
      EXPECT_EQ(e->GetRealTabOrder(), at(Form->GetRealTabOrders())) << step << " " << e->GetName();
    }
  };
  check("placed");
  Form->FillRealTabOrders();
  check("filled");
  edits[4]->setTabOrder(0);
  edits[1]->SetTabStop(false);
  Form->FillRealTabOrders();
  check("moved");
  edits[2]->Free();
  edits.erase(edits.begin() + 2);
  check("freed");
  edits[0]->SetParent(nullptr);
  Form->FillRealTabOrders();
  check("taken off");
}

// A control is listed once however it reaches its parents: moved between a
// region and the form, or given its place before a parent.
TEST_F(PageFixture, TabOrderListHoldsEachControlOnceAcrossMoves) {
  auto* region = AddControl<iw::TIWRegion>(Form, Form, "R");
  auto* moved = AddControl<iw::TIWEdit>(Form, Form, "A");
  AddControl<iw::TIWEdit>(Form, region, "B");
  moved->SetParent(region);
  moved->SetParent(Form);
  auto* early = rtl::Create<iw::TIWEdit>(Form);
  early->SetName("C");
  early->setTabOrder(0);
  early->SetParent(Form);
  const auto& list = Form->GetTabOrderList();
  std::vector<std::string> names;
  for (iw::TIWBaseControl* c : list) names.push_back(c->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"C", "R", "A", "B"}));
}

}  // namespace
}  // namespace iwtest
