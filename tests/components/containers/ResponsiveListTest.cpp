// The responsive list and its items: the start-up call with its literal and
// the view input, the view's setter during a callback (and nothing for the
// other options), the posted view, the items' markup, the designer's layout
// of both views, the files and the resize hook, and the items' life:
// joining, moving, leaving, streaming in insertion order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/containers/IWZQJQResponsiveList.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "tests/components/containers/RegionTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_responsive_list {

using namespace zq;

// Builds on the region fixture for its Element, Answer and Callback helpers, so every form here
// also holds the region Rgn1 beside the list. The list's HTML name is RL1, and its width of 500 is
// the one the layout numbers start from.
class ResponsiveListFixture : public zqtest_region::RegionFixture {
 protected:
  void SetUp() override {
    RegionFixture::SetUp();
    List = iwtest::AddControl<TIWZQJQResponsiveList>(Form, Form, "Rl1", 0, 0, 500, 400);
  }
  void TearDown() override {
    // The debug switch is global and would outlast the test that turns it on, so it is put back
    // after every test.
    ZQForceJavascriptDebug(false);
    RegionFixture::TearDown();
  }
  // The form owns the item, while SetList makes it a child of the list. This split lets a test
  // move an item between lists, or take it out of one, without losing it. Without a second
  // argument the item joins the fixture's list.
  TIWZQJQResponsiveListItem* Item(const std::string& AName, TIWZQJQCustomResponsiveList* AList = nullptr) {
    auto* item = rtl::Create<TIWZQJQResponsiveListItem>(Form);
    item->SetName(AName);
    item->SetList(AList ? AList : List);
    return item;
  }
  // Names count from 1 and positions from 0, so items[0] is Item1.
  std::vector<TIWZQJQResponsiveListItem*> Items(int ACount) {
    std::vector<TIWZQJQResponsiveListItem*> result;
    for (int i = 0; i < ACount; ++i) result.push_back(Item("Item" + std::to_string(i + 1)));
    return result;
  }
  TIWZQJQResponsiveListOptions* Opts() { return List->GetJQResponsiveListOptions(); }

  TIWZQJQResponsiveList* List = nullptr;
};

// ---------------------------------------------------------------------------
// The start-up call and the files
// ---------------------------------------------------------------------------

TEST_F(ResponsiveListFixture, ANewListWritesOnlyItsViewInput) {
  // Options at their defaults are left out of the literal. The name of the hidden input is written
  // even so, since the plugin needs it to report the view back.
  EXPECT_EQ(List->GetRenderScript(), R"($(function(){$("#RL1").zqResponsiveList({"hiddenInput":"RL1_VIEW"});});)");
}

TEST_F(ResponsiveListFixture, ChangedOptionsAndAHandlerAreWrittenWithQuotedNames) {
  Opts()->SetItemWidth(200);
  Opts()->SetView(rlvList);
  Opts()->SetPadding(4);
  // The handler does nothing on the server. Assigning it is enough to make the list write a client
  // function that calls back through executeAjaxEvent.
  Opts()->GetOnSetView()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = List->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"("itemWidth":200)")) << script;
  EXPECT_THAT(script, HasSubstr(R"("view":"list")")) << script;
  EXPECT_THAT(script, HasSubstr(R"("padding":4)")) << script;
  EXPECT_THAT(script, HasSubstr(R"("onSetView":function (view){)")) << script;
  EXPECT_THAT(script, HasSubstr("executeAjaxEvent(")) << script;
  // The comma at the end of the expected text shows that the input's name is not the last entry
  // once other options are written.
  EXPECT_THAT(script, HasSubstr(R"("hiddenInput":"RL1_VIEW",)")) << script;
  EXPECT_THAT(script, Not(HasSubstr("itemHeight"))) << script;
}

TEST_F(ResponsiveListFixture, TheSetViewHandlerRunsOnTheServer) {
  int calls = 0;
  Opts()->GetOnSetView()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { ++calls; }));
  rtl::TStringList params;
  // The event is addressed by its path through the published properties: the options object, then
  // the event's name in it.
  List->CallEvent("JQResponsiveListOptions.OnSetView", &params, true);
  EXPECT_EQ(calls, 1);
}

TEST_F(ResponsiveListFixture, TheListLinksItsPluginAndStyleSheetByTheirPlainNames) {
  Item("Item1");
  Element(List);
  EXPECT_THAT(Scripts, HasSubstr("jq/jquery_ui/plugins/jquery.responsive-list.min.js")) << Scripts;
  EXPECT_THAT(Links, HasSubstr("css/jquery.responsive-list.css")) << Links;
  // Debug mode swaps the script for its readable form, without \".min\", and leaves the name of
  // the style sheet as it is. The check is strict, as \"list.js\" does not occur in
  // \"list.min.js\".
  ZQForceJavascriptDebug(true);
  Element(List);
  EXPECT_THAT(Scripts, HasSubstr("jq/jquery_ui/plugins/jquery.responsive-list.js")) << Scripts;
  EXPECT_THAT(Links, HasSubstr("css/jquery.responsive-list.css")) << Links;
}

TEST_F(ResponsiveListFixture, AnItemIsAPanelPlacedRelativeToTheFlow) {
  TIWZQJQResponsiveListItem* item = Item("Item1");
  item->SetCss("tile");
  const std::string html = Element(List);
  const std::size_t at = html.find("id=\"ITEM1\"");
  ASSERT_NE(at, std::string::npos) << html;
  // Cuts out the item's opening tag, from the last \"<\" before the id up to the next \">\".
  // Checked against the whole markup, the two negative tests below could fail on the style of
  // another element.
  const std::string tag = html.substr(html.rfind('<', at), html.find('>', at) - html.rfind('<', at));
  EXPECT_THAT(tag, HasSubstr(R"(class="tile ui-corner-all zqrl-panel")")) << tag;
  EXPECT_THAT(tag, HasSubstr(R"(;position:relative;")")) << tag;
  EXPECT_THAT(tag, Not(HasSubstr("left:"))) << tag;
  EXPECT_THAT(tag, Not(HasSubstr("position:absolute"))) << tag;
}

TEST_F(ResponsiveListFixture, TheAfterResizeHookHandsTheClientObjectToThePlugin) {
  // The script looks the plugin up first and does nothing if the element has no plugin data yet,
  // so a resize before the start-up call raises no script error.
  EXPECT_EQ(List->GetAfterResizeScript(),
            R"(var rl_data = $("#RL1").data("zqResponsiveList"); if (typeof(rl_data) != "undefined"){   )"
            R"(rl_data.iwresize(RL1IWCL); } )");
}

// ---------------------------------------------------------------------------
// The view: set by the server, posted by the browser
// ---------------------------------------------------------------------------

TEST_F(ResponsiveListFixture, AViewSetInACallbackQueuesExactlyTheTwoSetterLines) {
  Item("Item1");
  Page();
  Callback(true);
  // Changing the view while a callback is processed queues script for the answer. The expected
  // block holds the lookup and the setView call and nothing else.
  Opts()->SetView(rlvList);
  EXPECT_THAT(Answer(),
              HasSubstr(R"(<execute><![CDATA[var ui=$("#RL1").data("zqResponsiveList"); ui.setView("list");]]></execute>)"));
  // The other options have no such setter in the browser's page, so changing them queues nothing
  // for this list. As Answer() clears the response each time, the earlier setView call cannot hide
  // or cause a result here.
  Opts()->SetItemWidth(220);
  Opts()->SetItemHeight(90);
  Opts()->SetPadding(3);
  EXPECT_THAT(Answer(), Not(HasSubstr("RL1")));
  Opts()->SetView(rlvGrid);
  EXPECT_THAT(Answer(), HasSubstr(R"(ui.setView("grid");)"));
}

TEST_F(ResponsiveListFixture, OnlyExactlyGridPostedIsTheGridAndThePostedViewIsNotSentBack) {
  rtl::TStringList names;
  List->GetInputControlNames(&names);
  // The list must name the view input among its own; this is how the posted value finds its way to
  // it.
  EXPECT_GE(names.IndexOf("RL1_VIEW"), 0);
  const std::pair<const char*, TIWZQJQResponsiveListView> cases[] = {
      {"grid", rlvGrid}, {"list", rlvList}, {"Grid", rlvList}, {"x", rlvList}, {"", rlvList}, {" grid", rlvList}};
  Page();
  Callback(true);
  for (const auto& [posted, expected] : cases) {
    // Starts from the view opposite to the one expected, so that the posted value has to change
    // something in every case.
    Opts()->SetView(expected == rlvGrid ? rlvList : rlvGrid);
    // The line before queued a setView call of its own. It is drained here, or the check below
    // would find it and take it for an echo of the posted view.
    Answer();
    List->SetValueByName("RL1_VIEW", posted);
    EXPECT_EQ(Opts()->GetView(), expected) << posted;
    EXPECT_THAT(Answer(), Not(HasSubstr("setView"))) << posted;
  }
}

TEST_F(ResponsiveListFixture, TheListViewRendersTheItemsAbsolutelyAndTheGridViewNot) {
  std::vector<TIWZQJQResponsiveListItem*> items = Items(2);
  EXPECT_FALSE(items[0]->GetStyleRenderOptions()->GetRenderAbsolute());
  Opts()->SetView(rlvList);
  // Changing the view reaches the items already in the list and switches how they are rendered, in
  // both directions.
  for (auto* item : items) EXPECT_TRUE(item->GetStyleRenderOptions()->GetRenderAbsolute());
  Opts()->SetView(rlvGrid);
  for (auto* item : items) EXPECT_FALSE(item->GetStyleRenderOptions()->GetRenderAbsolute());
}

// ---------------------------------------------------------------------------
// The layout of the items
// ---------------------------------------------------------------------------

TEST_F(ResponsiveListFixture, TheGridPlacesAsManyCellsInARowAsFitAndTheListOneRowPerItem) {
  std::vector<TIWZQJQResponsiveListItem*> items = Items(4);
  // Three cells fit into 500 (3 x 152 = 456), so the third starts at 2 x 152 + 1 = 305 and the
  // fourth wraps to left 1, top 152 + 1 = 153. A width of 100 is less than one cell and still gets
  // one a row. In the list view the tops are the index times 152 plus 2, which gives 154 and 458,
  // and the width is 500 - 2 = 498.
  struct TCase {
    const char* Name;
    int Width;
    TIWZQJQResponsiveListView View;
    int Item, Left, Top, ItemWidth;
  };
  // Cells of 152 x 152 (150 and a padding of 1 on each side); the control sits inside its margins.
  const TCase cases[] = {
      {"500 wide grid, first", 500, rlvGrid, 0, 1, 1, 150},
      {"500 wide grid, third", 500, rlvGrid, 2, 305, 1, 150},
      {"500 wide grid, fourth starts the second row", 500, rlvGrid, 3, 1, 153, 150},
      {"narrow grid: one a row", 100, rlvGrid, 1, 1, 153, 150},
      {"list, second row", 500, rlvList, 1, 1, 154, 498},
      {"list, fourth row", 500, rlvList, 3, 1, 458, 498},
  };
  for (const TCase& c : cases) {
    List->SetWidth(c.Width);
    Opts()->SetView(c.View);
    // Asks for the layout outright, so the numbers do not depend on whether the two setters above
    // have already caused one.
    List->Realign();
    TIWZQJQResponsiveListItem* item = items[c.Item];
    EXPECT_EQ(item->GetLeft(), c.Left) << c.Name;
    EXPECT_EQ(item->GetTop(), c.Top) << c.Name;
    EXPECT_EQ(item->GetWidth(), c.ItemWidth) << c.Name;
    EXPECT_EQ(item->GetHeight(), 150) << c.Name;
    // A row of the list view is anchored to the right edge and so follows the list's width. A grid
    // cell keeps its own width and must lose that anchor when the view goes back.
    EXPECT_EQ(item->GetAnchors().Contains(vcl::akRight), c.View == rlvList) << c.Name;
  }
}

TEST_F(ResponsiveListFixture, TheDesignerLaysTheItemsOutAgainWhenTheirSizeChanges) {
  std::vector<TIWZQJQResponsiveListItem*> items = Items(2);
  List->SetDesigning(true);
  // No Realign is called here: in design mode the setter itself has to lay out the items. A cell
  // is now 100 + 2 = 102 wide, so the second item starts at 102 + 1 = 103.
  Opts()->SetItemWidth(100);
  EXPECT_EQ(items[1]->GetLeft(), 103);
  Opts()->SetItemHeight(60);
  EXPECT_EQ(items[1]->GetHeight(), 60);
  List->SetDesigning(false);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

TEST_F(ResponsiveListFixture, NewItemsGetTheFirstFreeNameAndJoinTheList) {
  // A component of another class takes the first candidate name. The search for a free name must
  // look at everything the form owns, not just at the list's items, and so arrives at 2.
  auto* taken = rtl::Create<TIWZQJQRegion>(Form);
  taken->SetName("TIWZQJQResponsiveListItem1");
  TIWZQJQResponsiveListItem* item = List->AddNewPanel();
  EXPECT_EQ(item->GetName(), "TIWZQJQResponsiveListItem2");
  EXPECT_EQ(item->GetParent(), List);
  EXPECT_EQ(item->GetList(), List);
  EXPECT_EQ(item->GetItemIndex(), 0);
  EXPECT_EQ(List->GetListCount(), 1);
  EXPECT_EQ(List->GetListItem(0), static_cast<IIWZQJQResponsiveListItemDesign*>(item));
  EXPECT_EQ(item->GetItemListIntf(), static_cast<IIWZQJQResponsiveListContainerDesign*>(List));
  // The panel from above now holds 2, so the next free name ends in 3. AddNew hands the item back
  // through the design interface and AddNewPanel as the class itself.
  IIWZQJQResponsiveListItemDesign* added = List->AddNew();
  EXPECT_EQ(added->GetItemName(), "TIWZQJQResponsiveListItem3");
  // Without an owner there is no set of names to be unique in, and the answer is an empty name.
  // Nothing owns this list, so the test frees it by hand.
  auto* ownerless = rtl::Create<TIWZQJQResponsiveList>(static_cast<rtl::TComponent*>(nullptr));
  EXPECT_EQ(ownerless->GetItemUniqueName(), "");
  ownerless->Free();
}

TEST_F(ResponsiveListFixture, InTheDesignerOnlyItemsMayBeInsertedAndCount) {
  Item("Item1");
  std::string message;
  // Starts as true, so that the false expected below must have been written by the call.
  bool ask = true;
  auto* stray = rtl::Create<TIWZQJQRegion>(Form);
  stray->SetName("Stray");
  EXPECT_FALSE(List->AcceptDesignTimeControlWithin(stray, message, ask));
  EXPECT_EQ(message, "Only Responsive Items are accepted inside Responsive List!");
  EXPECT_FALSE(ask);
  // At run time every child counts (a stray one fails where an item is needed).
  stray->SetParent(List);
  EXPECT_EQ(List->GetListCount(), 2);
  EXPECT_THROW(List->GetItem(1), rtl::EInvalidCast);
  // Takes the stray region out again, so that setting its parent in design mode below is a real
  // change and meets the check.
  stray->SetParent(nullptr);
  List->SetDesigning(true);
  // Caught by hand because the text of the message matters as well as the type of the exception.
  try {
    stray->SetParent(List);
    FAIL() << "no exception";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Only Responsive Items are accepted inside Responsive List!");
  }
  EXPECT_EQ(List->GetListCount(), 1);
  // In design mode an index beyond the items answers null, while at run time the same call raised
  // a cast error on the stray child.
  EXPECT_EQ(List->GetItem(1), nullptr);
  List->SetDesigning(false);
}

TEST_F(ResponsiveListFixture, AnItemMovedToAnotherListStaysAliveAndAFreedOneLeavesTheList) {
  auto* other = iwtest::AddControl<TIWZQJQResponsiveList>(Form, Form, "Rl2", 0, 400, 300, 300);
  TIWZQJQResponsiveListItem* a = Item("A");
  TIWZQJQResponsiveListItem* b = Item("B");
  // Setting another list moves the item in one step: it leaves the first list, gets the new
  // parent, and the form still owns it.
  a->SetList(other);
  EXPECT_EQ(Form->FindComponent("A"), a);
  EXPECT_EQ(a->GetParent(), other);
  EXPECT_EQ(List->GetControlList(), (std::vector<vcl::TControl*>{b}));
  EXPECT_EQ(other->GetItemIndex(a), 0);
  // Without a list the item has no parent and the index -1, but it lives on in the form and joins
  // the first list again at the end of the test.
  a->SetList(nullptr);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(a->GetItemIndex(), -1);
  b->Free();
  EXPECT_TRUE(List->GetControlList().empty());
  Item("C", other);
  // Freeing a list frees the items still in it, even though the form owns them: C can no longer be
  // found. Item a survives because it was taken out before.
  other->Free();
  EXPECT_EQ(Form->FindComponent("C"), nullptr);
  a->SetList(List);
  EXPECT_EQ(List->GetListCount(), 1);
}

TEST_F(ResponsiveListFixture, AFormFileKeepsTheItemsInInsertionOrder) {
  Item("Item1");
  // Sending the item to the back changes the stacking order of the children. The control list must
  // still name Item1 first, so it cannot simply follow that order.
  Item("Item2")->SendToBack();
  Opts()->SetView(rlvList);
  Opts()->SetItemHeight(80);
  // The reader creates components by class name, which needs the class registered. It is removed
  // again right after the copy, so later tests find the registry as it was.
  rtl::RegisterClass(TIWZQJQResponsiveList::StaticClass());
  auto* copy = dynamic_cast<TIWZQJQResponsiveList*>(rtl::CloneComponent(List, Form, "Copy"));
  rtl::UnRegisterClass(TIWZQJQResponsiveList::StaticClass());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetControlList().size(), 2u);
  // The suffix given for the copy is added to the names of the children too, which keeps them
  // apart from the originals in the same form.
  EXPECT_EQ(copy->GetControlList()[0]->GetName(), "Item1Copy");
  EXPECT_EQ(copy->GetControlList()[1]->GetName(), "Item2Copy");
  // The copied item must belong to the copied list; a link back to the original would mix the two
  // lists.
  EXPECT_EQ(dynamic_cast<TIWZQJQResponsiveListItem*>(copy->GetControlList()[0])->GetList(), copy);
  EXPECT_EQ(copy->GetJQResponsiveListOptions()->GetView(), rlvList);
  EXPECT_EQ(copy->GetJQResponsiveListOptions()->GetItemHeight(), 80);
  EXPECT_EQ(copy->GetZQScrollStyle(), zqsbsVerticalAuto);
}

}  // namespace zqtest_responsive_list
