// The navbar: its markup by item state, its layout, the vclick every item
// gets, the posted active index (a crafted one changes nothing), the item
// setters in a callback and the link to a removed page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMNavbar.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// Builds navbars with or without a page around them, a difference that decides how their scripts
// are wrapped. A navbar named "Nav" has the id NAV, its items are NAV_0, NAV_1 and so on, and the
// posted field is NAV_ACTIVEINDEX.
class MNavbarTest : public MobileFixture {
 protected:
  // Without a parent the navbar sits directly on the form. Items are given the texts "Item 0",
  // "Item 1" and so on, which the expected markup relies on.
  TIWZQJQMNavbar* Add(const char* AName, vcl::TWinControl* AParent = nullptr, int AItems = 0) {
    auto* n = rtl::Create<TIWZQJQMNavbar>(Form);
    n->SetName(AName);
    n->SetParent(AParent ? AParent : Form);
    for (int i = 0; i < AItems; ++i) n->GetItems()->Add()->SetText("Item " + std::to_string(i));
    return n;
  }
  TTestPage* NewPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page1");
    page->SetParent(Form);
    return page;
  }
};

// Builds the script expected for one item. The handler is removed before it is added, under an
// event name that carries the item id, so running the script twice does not post twice. The
// handler copies the index attribute of the tapped item into the hidden field and marks that field
// as changed.
std::string VClick(const std::string& AItem, const std::string& ABody = "") {
  return R"($("#)" + AItem + R"(").off("vclick.)" + AItem + R"(").on("vclick.)" + AItem + R"(",function (event, ui){)" +
         ABody + R"($("input[name=NAV_ACTIVEINDEX]").val($(event.currentTarget).attr("zqjqm-itemindex"));)"
         R"(AddChangedControl("NAV_ACTIVEINDEX");});)";
}

TEST_F(MNavbarTest, NewNavbar) {
  auto* n = Add("Nav");
  EXPECT_EQ(n->GetHeight(), 65);
  EXPECT_EQ(n->GetAlign(), vcl::alTop);
  EXPECT_EQ(n->GetIconPos(), jqmipTop);
  EXPECT_TRUE(n->GetFullWidth());
  EXPECT_EQ(n->GetActiveIndex(), -1);
  EXPECT_TRUE(n->GetMobile());
  EXPECT_FALSE(n->GetHTML5());
  rtl::TStringList names;
  n->GetInputControlNames(&names);
  // Just the last name is checked, so names registered before it do not matter to this test.
  EXPECT_EQ(names.Get(names.GetCount() - 1), "NAV_ACTIVEINDEX");
}

TEST_F(MNavbarTest, NoItemsEmptyListNoScript) {
  auto* n = Add("Nav", NewPage());
  EXPECT_EQ(Element(n), R"(<div data-role="navbar" id="NAV"><ul></ul></div>)");
  EXPECT_EQ(n->GetRenderScript(), "");
}

TEST_F(MNavbarTest, ItemMarkupByState) {
  auto* n = Add("Nav", NewPage(), 4);
  auto* items = n->GetItems();
  // Item 0 combines three states to fix the order of the classes: the active class, then the
  // item's own class, then ui-disabled.
  items->GetItem(0)->SetClass_("wide");
  items->GetItem(0)->SetActive(true);
  items->GetItem(0)->SetDisabled(true);
  items->GetItem(1)->SetDisabled(true);
  items->GetItem(2)->SetIcon(jqmisGear);
  items->GetItem(2)->SetTheme("b");
  items->GetItem(3)->GetJQMLinkingOptions()->SetHRef("#menu");
  items->GetItem(3)->GetJQMLinkingOptions()->SetTransition(jqmtSlide);
  // The text is encoded in the markup, so these tags show up as characters and not as an italic x.
  items->GetItem(3)->SetText("<i>x</i>");
  EXPECT_EQ(Element(n),
            R"(<div data-role="navbar" id="NAV"><ul>)"
            R"(<li><a id="NAV_0" name="NAV_0" zqjqm-itemindex="0" class="ui-btn-active wide ui-disabled" disabled="disabled">Item 0</a></li>)"
            R"(<li><a id="NAV_1" name="NAV_1" zqjqm-itemindex="1" class="ui-disabled" disabled="disabled">Item 1</a></li>)"
            R"(<li><a id="NAV_2" name="NAV_2" zqjqm-itemindex="2" data-icon="gear" data-theme="b">Item 2</a></li>)"
            R"(<li><a id="NAV_3" name="NAV_3" zqjqm-itemindex="3" href="#menu" data-transition="slide">&lt;i&gt;x&lt;/i&gt;</a></li>)"
            R"(</ul></div>)");
  // Active with an empty class: the blank of the active class stays.
  items->GetItem(0)->SetClass_("");
  items->GetItem(0)->SetDisabled(false);
  EXPECT_THAT(Element(n), ::testing::HasSubstr(R"(zqjqm-itemindex="0" class="ui-btn-active ">)"));
}

TEST_F(MNavbarTest, LayoutByWidthAndIcons) {
  auto* n = Add("Nav", nullptr, 1);
  n->SetFullWidth(false);
  n->SetAlign(vcl::alNone);
  n->SetBounds(1, 2, 300, 70);
  n->SetIconPos(jqmipNoText);
  // The height stays, the width goes.
  EXPECT_THAT(Element(n), ::testing::StartsWith(
                              R"(<div style="position:absolute;left:1px;top:2px;height:70px;border-style:none;" data-role="navbar" data-iconpos="notext" id="NAV">)"));
  // With the icons beside the text the width of 300 is written again, so dropping it belongs to
  // the icon position and not to the layout as a whole.
  n->SetIconPos(jqmipLeft);
  EXPECT_THAT(Element(n), ::testing::StartsWith(
                              R"(<div style="position:absolute;left:1px;top:2px;width:300px;height:70px;border-style:none;" data-role="navbar" data-iconpos="left" id="NAV">)"));
  // Full width: no style, and the align is none from then on.
  auto* full = Add("Full");
  EXPECT_THAT(Element(full), ::testing::StartsWith(R"(<div data-role="navbar" id="FULL">)"));
  // Rendering has a side effect here: a new navbar starts with alTop, and producing its full-width
  // markup changes the property itself.
  EXPECT_EQ(full->GetAlign(), vcl::alNone);
}

TEST_F(MNavbarTest, DesignViewKeepsTheHeightAndIconPlace) {
  auto* n = Add("Nav", nullptr, 2);
  n->SetBounds(0, 0, 300, 70);
  n->GetItems()->GetItem(1)->SetActive(true);
  n->GetItems()->GetItem(1)->SetIcon(jqmisGear);
  iw::TIWHTMLTag sheets("head");
  // The design view writes the height of 70 although the bar is full width, where the run-time
  // markup carries no style. The width of 300 is left out in both design cases.
  EXPECT_EQ(n->RenderDesignHTML(&sheets)->Render(),
            R"(<div ID="NAV" style="height:70px;" data-role="navbar"><ul>)"
            R"(<li><a id="NAV_0" name="NAV_0" zqjqm-itemindex="0">Item 0</a></li>)"
            R"(<li><a id="NAV_1" name="NAV_1" zqjqm-itemindex="1" class="ui-btn-active " data-icon="gear">Item 1</a></li>)"
            R"(</ul></div>)");
  // Icons beside the text, not full width: still the control's own height, no position.
  n->SetFullWidth(false);
  n->SetIconPos(jqmipLeft);
  n->SetHeight(50);
  n->GetItems()->Clear();
  EXPECT_EQ(n->RenderDesignHTML(&sheets)->Render(),
            R"(<div ID="NAV" style="height:50px;" data-role="navbar" data-iconpos="left"><ul></ul></div>)");
}

TEST_F(MNavbarTest, DisablingAnItemRefreshesTheDesignView) {
  auto* n = Add("Nav", nullptr, 2);
  n->SetDesigning(true, false);
  zqtest::TPaintHandlerDouble handler;
  ZQInitPaintHandler(n, &handler);
  // Drops whatever the set-up may have recorded, so the count below covers the two SetDisabled
  // calls alone.
  handler.Delays.clear();
  n->GetItems()->GetItem(1)->SetDisabled(true);
  // Repeats the same value on purpose: an unchanged state must not ask for another refresh.
  n->GetItems()->GetItem(1)->SetDisabled(true);
  EXPECT_EQ(handler.Delays, std::vector<int>{500}) << "once, for the one change";
  // The handler is a local of this test while the navbar belongs to the form, so it has to be
  // detached before the test returns or the navbar would keep a dangling pointer.
  ZQInitPaintHandler(n, nullptr);
  n->SetDesigning(false, false);
}

TEST_F(MNavbarTest, EveryItemPostsItsIndexOnVClick) {
  auto* n = Add("Nav", NewPage(), 2);
  n->GetItems()->GetItem(1)->GetEvents()->GetOnVClick()->SetScript("function(event, ui){go();}");
  // Item 0 has no script of its own and still gets the default handler. For item 1 the generated
  // code goes to the front of the user's function: first the test for a disabled item, then the
  // storing of the index, then go().
  EXPECT_EQ(n->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)" + VClick("NAV_0") +
                R"($("#NAV_1").off("vclick.NAV_1").on("vclick.NAV_1",function(event, ui){)"
                R"(if ($(this).hasClass("ui-disabled")) return false;)"
                R"($("input[name=NAV_ACTIVEINDEX]").val($(event.currentTarget).attr("zqjqm-itemindex"));)"
                R"(AddChangedControl("NAV_ACTIVEINDEX");go();});});)");
}

TEST_F(MNavbarTest, OutsideAPageOnlyAfterADirectReRender) {
  auto* n = Add("Nav", nullptr, 1);
  EXPECT_EQ(n->GetRenderScript(), "");
  ZQInstallAsyncRender();
  Page();
  Callback(true);
  n->AjaxReRender();
  EXPECT_THAT(Answer(), ::testing::HasSubstr(R"($("#NAV").navbar();)"));
  EXPECT_EQ(n->AfterAjaxReRenderJS(), R"($("#NAV").navbar();)");
  // The same call returned an empty string at the start of the test. After the re-render the
  // script is wrapped in a ready function, since there is no enclosing page whose pageinit could
  // run it.
  EXPECT_EQ(n->GetRenderScript(), "$(function(){ " + VClick("NAV_0") + " });");
}

TEST_F(MNavbarTest, PostedIndex) {
  // With three items the accepted range is 0 to 2, so "3" is the first index past the end. Text
  // that is empty, not a number or out of range leaves the old index, while the leading blank in "
  // 0" is tolerated.
  struct TCase {
    const char* Posted;
    int Active;
  } cases[] = {{"2", 2}, {"", 1}, {"x", 1}, {"99", 1}, {"-5", 1}, {"3", 1}, {" 0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Posted);
    auto* n = Add("Nav", nullptr, 3);
    // Starting from item 1 makes a refused value visible: the index must stay 1 and not fall to 0
    // or -1.
    n->GetItems()->GetItem(1)->SetActive(true);
    n->SetValueByName("NAV_ACTIVEINDEX", c.Posted);
    EXPECT_EQ(n->GetActiveIndex(), c.Active);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(n->GetItems()->GetItem(i)->GetActive(), i == c.Active);
    // Frees the navbar in each round so that the next one can use the name "Nav" on the same form.
    n->Free();
  }
}

TEST_F(MNavbarTest, ActiveIndexRules) {
  auto* n = Add("Nav", nullptr, 3);
  n->SetActiveIndex(2);
  EXPECT_EQ(n->GetActiveIndex(), 2);
  n->SetActiveIndex(3);
  n->SetActiveIndex(-7);
  // Both 3 and -7 are ignored and leave the index at 2. Of the negative values tried here, -1
  // alone is accepted, and it clears the selection.
  EXPECT_EQ(n->GetActiveIndex(), 2);
  n->SetActiveIndex(-1);
  EXPECT_EQ(n->GetActiveIndex(), -1);
  // One item active at a time.
  n->GetItems()->GetItem(0)->SetActive(true);
  n->GetItems()->GetItem(1)->SetActive(true);
  EXPECT_EQ(n->GetActiveIndex(), 1);
  EXPECT_FALSE(n->GetItems()->GetItem(0)->GetActive());
}

TEST_F(MNavbarTest, ItemChangesInACallback) {
  auto* n = Add("Nav", nullptr, 3);
  auto* item = n->GetItems()->GetItem(1);
  // Disabling also takes the active class away, but enabling does not put it back, so the two
  // scripts are not exact opposites.
  EXPECT_EQ(item->jsDisable(true),
            R"($("#NAV_1").attr("disabled","disabled").addClass("ui-disabled").removeClass("ui-btn-active");)");
  EXPECT_EQ(item->jsDisable(false), R"($("#NAV_1").removeAttr("disabled").removeClass("ui-disabled");)");
  Page();
  Callback(true);
  // A label is text, also when it looks like markup or ends the script.
  item->SetText("<i>new</i>\"</script>");
  EXPECT_EQ(Answer(), Executes(R"($(".ui-btn-text", $("#NAV_1")).text("<i>new<\/i>\"<\/script>");)"));
  // Sets the text it already has. The next answer contains the disable script alone, which shows
  // that an unchanged text sends nothing.
  item->SetText("<i>new</i>\"</script>");
  item->SetDisabled(true);
  EXPECT_EQ(Answer(), Executes(R"($("#NAV_1").attr("disabled","disabled").addClass("ui-disabled").removeClass("ui-btn-active");)"));
}

TEST_F(MNavbarTest, RemovedPageClearsTheLink) {
  auto* n = Add("Nav", nullptr, 2);
  auto* region = rtl::Create<TIWZQJQMRegion>(Form);
  region->SetName("Target");
  region->SetParent(Form);
  n->GetItems()->GetItem(0)->GetJQMLinkingOptions()->SetLinkToControl(region);
  n->GetItems()->GetItem(1)->GetJQMLinkingOptions()->SetHRef("#other");
  // Freeing the region must reset the link in the item that pointed to it, otherwise the item
  // would hold a dangling pointer. The item with a plain address is left as it was.
  region->Free();
  EXPECT_EQ(n->GetItems()->GetItem(0)->GetJQMLinkingOptions()->GetLinkToControl(), nullptr);
  EXPECT_EQ(n->GetItems()->GetItem(1)->GetJQMLinkingOptions()->GetHRef(), "#other");
}

}  // namespace zqtest_mobile
