// The sortable list: its ordered list with the render-time indexes, the
// style block with the default declarations, the start-up script (none for a
// disabled list), the setters during a callback (enabling a list rendered
// disabled makes it sortable), and the drag reaching OnStop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQSortableList.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/components/inputs/ListTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_sortable {

using namespace zq;

// Tag() renders the list and fills Styles along the way, so a test must call it before looking at
// the style block. During() runs a change as a callback and returns the script sent for it.
class SortableFixture : public zqtest_lists::ListFixture<TIWZQJQSortableList> {
 protected:
  SortableFixture() : ListFixture("So1") {}
  TIWZQJQSortableListOptions* Opts() { return List->GetJQSortableOptions(); }
};

// The four default declarations of an item in their stored order. Rendering appends the item
// height after them.
constexpr const char* kDefaultLi = "margin:0 3px 3px 3px;padding:0.4em;padding-left:1.5em;font-size:1.1em;";

TEST_F(SortableFixture, TwoItemsCarryTheirIndexesUnderTheDefaultRules) {
  EXPECT_EQ(List->GetWidth(), 100);
  EXPECT_EQ(List->GetHeight(), 100);
  EXPECT_FALSE(List->GetClip());
  AddItem("First");
  AddItem("<Second & last>");
  // Indexes count from 0 in list order, and the caption is escaped, so its markup characters
  // appear as text.
  EXPECT_EQ(Tag(), R"(<ol id="SO1_JQ"><li class="ui-state-default" data-original-index="0">First</li>)"
                   R"(<li class="ui-state-default" data-original-index="1">&lt;Second &amp; last&gt;</li></ol>)");
  EXPECT_EQ(Styles, std::string("#SO1_JQ { list-style-type: none; margin: 0; padding: 0;}\r\n"
                                "#SO1_JQ .ui-selecting { }\r\n"
                                "#SO1_JQ .ui-selected {  }\r\n"
                                "#SO1_JQ li { ") +
                        kDefaultLi + "height:15px; }\r\n");
  // With no option changed, the widget is still started, with an empty option object.
  EXPECT_EQ(List->GetRenderScript(), R"($(function(){$("#SO1_JQ").sortable({}).disableSelection();});)");
}

TEST_F(SortableFixture, AnImageAddsTheSpanRuleAndRoomBeforeTheCaption) {
  AddItem("Plain");
  AddItem("Pictured")->SetImageCss("ui-icon ui-icon-arrowthick-2-n-s");
  const std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr(R"(<li class="ui-state-default" data-original-index="1"><span class="ui-icon ui-icon-arrowthick-2-n-s"></span>Pictured</li>)")) << tag;
  EXPECT_THAT(Styles, HasSubstr("#SO1_JQ li span { position:absolute;margin-left:-1.3em; }\r\n")) << Styles;
  // The wider padding comes after the default padding-left:1.5em, and in CSS the later declaration
  // wins. The rule covers every item, so "Plain" gets the same room as the item with the picture.
  EXPECT_THAT(Styles, HasSubstr(std::string("#SO1_JQ li { ") + kDefaultLi + "height:15px;padding-left:1.9em; }")) << Styles;
  // Rendering again gives the same block: the additions never reach TagLi.
  const std::string first = Styles;
  Tag();
  EXPECT_EQ(Styles, first);
  // Only the four defaults are stored; the height and the extra padding exist in the rendered text
  // alone.
  EXPECT_EQ(List->GetListStyle()->GetTagLi()->GetCount(), 4);
  List->SetAutoItemHeight(true);
  Tag();
  // Automatic height drops the declaration altogether, so the word may not occur anywhere in the
  // block.
  EXPECT_THAT(Styles, Not(HasSubstr("height"))) << Styles;
}

TEST_F(SortableFixture, StyleListsCopyAndFindByExactName) {
  TIWZQJQSortableList* other = rtl::Create<TIWZQJQSortableList>(Form);
  other->GetListStyle()->GetTagLi()->Clear();
  // The value is cut at the semicolon: "red;x" comes out as "red", so a value cannot bring in a
  // second declaration.
  other->GetListStyle()->GetTagLi()->AddStyle("color", "red;x");
  List->SetListStyle(other->GetListStyle());
  EXPECT_EQ(List->GetListStyle()->GetTagLi()->GetCssStyle(), "color:red;");
  // The other list kept its default span rule, so the copy still holds it. Names are matched with
  // their case, and an unknown name gives null.
  EXPECT_EQ(List->GetListStyle()->GetTagSpan()->GetItemByName("position")->GetValue(), "absolute");
  EXPECT_EQ(List->GetListStyle()->GetTagSpan()->GetItemByName("Position"), nullptr);
  // Copying takes over the declarations only: the links upwards must still lead to this list, not
  // to the one copied from.
  EXPECT_EQ(List->GetListStyle()->GetTagSpan()->SortableListStyle(), List->GetListStyle());
  EXPECT_EQ(List->GetListStyle()->SortableList(), List);
}

TEST_F(SortableFixture, ADisabledListRendersNoScript) {
  AddItem("a");
  EXPECT_FALSE(Opts()->GetDisabled());
  Opts()->SetDisabled(true);
  // A disabled list never becomes a widget in the browser, which is why the callback scripts below
  // have to test for one.
  EXPECT_EQ(List->GetRenderScript(), "");
  Opts()->SetDisabled(false);
  Opts()->SetAxis("y");
  EXPECT_EQ(List->GetRenderScript(), R"($(function(){$("#SO1_JQ").sortable({axis:"y"}).disableSelection();});)");
}

TEST_F(SortableFixture, SettersDuringACallbackReachOnlyASortableList) {
  AddItem("a");
  const std::string off = During([&] { Opts()->SetDisabled(true); });
  // The guard is needed because jQuery UI raises an error when a method is called on an element
  // that was never made sortable.
  EXPECT_THAT(off, HasSubstr(R"(var ui=$("#SO1_JQ"); if(ui.data("ui-sortable")){ ui.sortable("option","disabled",true); })"))
      << off;
  const std::string axis = During([&] { Opts()->SetAxis("x"); });
  EXPECT_THAT(axis, HasSubstr(R"(if(ui.data("ui-sortable")){ ui.sortable("option","axis","x"); })")) << axis;
}

TEST_F(SortableFixture, EnablingDuringACallbackMakesARenderedDisabledListSortable) {
  AddItem("a");
  Opts()->SetDisabled(true);
  // Makes sure of the starting point: without a start-up script the browser has no widget, so
  // enabling has to take the else branch there.
  ASSERT_EQ(List->GetRenderScript(), "");
  const std::string on = During([&] { Opts()->SetDisabled(false); });
  EXPECT_THAT(on, HasSubstr(R"(var ui=$("#SO1_JQ"); if(ui.data("ui-sortable")){ ui.sortable("enable"); }else{ ui.sortable({}).disableSelection(); })"))
      << on;
  // Other changes of the same callback go in both roads.
  Opts()->SetDisabled(true);
  const std::string both = During([&] {
    Opts()->SetDisabled(false);
    Opts()->SetAxis("y");
  });
  // Enabling comes last for an existing widget, although it was set before the axis. A new widget
  // gets the axis among its starting options and needs no enable call.
  EXPECT_THAT(both, HasSubstr(R"(if(ui.data("ui-sortable")){ ui.sortable("option","axis","y"); ui.sortable("enable"); }else{ ui.sortable({axis:"y"}).disableSelection(); })"))
      << both;
}

TEST_F(SortableFixture, StartAndStopSendTheIndexesBeforeTheDevelopersOwn) {
  // Empty handlers are enough: it is their presence that puts the events into the script.
  Opts()->GetOnStop()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  Opts()->GetOnStart()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = List->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(&ajaxevent=JQSortableOptions.OnStop";)")) << script;
  // The original index is the data-original-index written at render time, while the new one is the
  // item's present place among its siblings. The server learns the move from this pair.
  EXPECT_THAT(script, HasSubstr(R"(url = url + "&originalIndex="+encodeURIComponent(ui.item.data("originalIndex")); url = url + "&newIndex="+encodeURIComponent(ui.item.index());)")) << script;
  EXPECT_THAT(script, HasSubstr(R"(&ajaxevent=JQSortableOptions.OnStart";)")) << script;
}

TEST_F(SortableFixture, ActionsCallTheWidgetOnTheList) {
  // The actions return the call as text, without a closing semicolon.
  EXPECT_EQ(Opts()->jsEnable(), R"($("#SO1_JQ").sortable("enable"))");
  EXPECT_EQ(Opts()->jsDisable(), R"($("#SO1_JQ").sortable("disable"))");
  EXPECT_EQ(Opts()->JsRefresh(), R"($("#SO1_JQ").sortable("refresh"))");
  EXPECT_EQ(Opts()->JsRefreshPositions(), R"($("#SO1_JQ").sortable("refreshPositions"))");
  EXPECT_EQ(Opts()->JsCancel_(), R"($("#SO1_JQ").sortable("cancel"))");
}

TEST_F(SortableFixture, ItemsCopyTheirPublishedProperties) {
  TIWZQJQSortableItem* a = AddItem("A");
  a->SetImageCss("pic");
  TIWZQJQSortableItem* b = AddItem("");
  // An item without a caption shows its class name instead; once the caption is copied, that is
  // shown.
  EXPECT_EQ(b->GetDisplayName(), "TIWZQJQSortableItem");
  b->Assign(a);
  EXPECT_EQ(b->GetCaption(), "A");
  EXPECT_EQ(b->GetImageCss(), "pic");
  EXPECT_EQ(b->GetDisplayName(), "A");
  EXPECT_EQ(b->List()->SortableList(), List);
}

}  // namespace zqtest_sortable
