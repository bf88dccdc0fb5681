// The context menu component: its start-up script, the selector
// bookkeeping (controls, free selectors, grids), the scripts that open,
// centre, hide and rebuild it, and what it drops when things are freed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/vcl/ImgList.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/ContextMenuTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqcm {

// Each test gets a new menu on the session's form, with no items and no selectors, so a test adds
// just what it needs. Scripts made outside a callback are read with Submitted, and those made
// after Callback(true) with Queued.
class MenuFixture : public SessionFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because Form is the owner handed to the menu.
    SessionFixture::SetUp();
    Menu = rtl::Create<TIWZQJQContextMenu>(Form);
    // The scripts use this name in upper case: MENU1 is the popup's class, MENU1_0 the first
    // item's key and MENU1_OPTS the options variable.
    Menu->SetName("Menu1");
  }
  TIWZQJQContextMenuOptions* Opts() { return Menu->GetJQContextMenuOptions(); }
  // Returns the new item so that a test can go on to its icon or callback. An item's key comes
  // from its position, so the first one added is MENU1_0.
  TIWZQJQContextMenuItem* AddItem(const std::string& ACaption) {
    TIWZQJQContextMenuItem* item = Opts()->GetItems()->Add();
    item->SetCaption(ACaption);
    return item;
  }
  TIWZQJQContextMenu* Menu = nullptr;
};

// ---------------------------------------------------------------------------
// Start-up script
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, StartUpDestroysThenRegistersTheMenuOnTheRegion) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  AddItem("Cut");
  Opts()->GetSelectorList()->Add(region, false);
  // The whole text is compared because the order matters: the destroy call for #REGION1 comes
  // before the registration on the same selector. With no handler set, the callback function does
  // nothing but mark the menu as changed.
  EXPECT_EQ(Menu->GetRenderScript(),
            R"($(function(){if ($.contextMenu) { $.contextMenu("destroy","#REGION1"); }$.contextMenu()"
            R"({callback:function (key, opt){AddChangedControl("MENU1");},items:{"MENU1_0":{"disabled":false,)"
            R"("name":"Cut"}},selector:"#REGION1",className:"MENU1"});)"
            R"($(".MENU1.context-menu-list").addClass("ui-widget");});)");
}

TEST_F(MenuFixture, ClassNameReplacesTheHtmlNameInEveryPopupLookup) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  // The icon script addresses the item by position within the popup, hence the 0 for the first
  // item.
  AddItem("Cut")->GetCustomIcon()->SetUIIcon("ui-icon-scissors");
  Opts()->GetSelectorList()->Add(region, false);
  Opts()->SetClassName_("myMenu");
  std::string script = Menu->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(className:"myMenu")"));
  EXPECT_THAT(script, HasSubstr(R"($(".myMenu.context-menu-list").addClass("ui-widget");)"));
  EXPECT_THAT(script, HasSubstr(R"(ZQAddCMCustomIcon("myMenu.context-menu-list",0,"ui-icon-scissors");)"));
  // MENU1 itself may still occur, in the item key MENU1_0 and in the callback. Only its use as the
  // popup's class must be gone, so the check includes the class that follows it.
  EXPECT_THAT(script, Not(HasSubstr("MENU1.context")));
  Menu->ShowContextMenuOnCenter("#x");
  EXPECT_THAT(Submitted(Menu), HasSubstr(R"($cmpopup = $(".myMenu.context-menu-list");)"));
}

TEST_F(MenuFixture, BuildOnDemandKeepsTheOptionsInAPageVariable) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  AddItem("Cut");
  Opts()->GetSelectorList()->Add(region, false);
  // The options now live in MENU1_OPTS, and the registration keeps just the selector, the class
  // name and a build function that returns the variable each time the menu opens.
  Opts()->SetBuildOnDemand(true);
  EXPECT_EQ(
      Menu->GetRenderScript(),
      R"(var MENU1_OPTS = {};$(function(){if ($.contextMenu) { $.contextMenu("destroy","#REGION1"); })"
      R"(MENU1_OPTS = {callback:function (key, opt){AddChangedControl("MENU1");},)"
      R"(items:{"MENU1_0":{"disabled":false,"name":"Cut"}}};)"
      R"($.contextMenu({selector:"#REGION1",className:"MENU1",build:function($trigger, e) {  return MENU1_OPTS;}});)"
      R"($(".MENU1.context-menu-list").addClass("ui-widget");});)");
  // Since build reads the variable on opening, a rebuild only assigns it again. It sends neither a
  // destroy call nor a new registration.
  Menu->RebuildContextMenu();
  EXPECT_EQ(Submitted(Menu), R"(MENU1_OPTS = {callback:function (key, opt){AddChangedControl("MENU1");},)"
                             R"(items:{"MENU1_0":{"disabled":false,"name":"Cut"}}};)");
}

TEST_F(MenuFixture, MenuWithoutItemsOrSelectorsIsNotRegistered) {
  // Without items there is nothing to register, so only the line that styles the popup remains.
  EXPECT_EQ(Menu->GetRenderScript(), R"($(function(){$(".MENU1.context-menu-list").addClass("ui-widget");});)");
  // An item alone isn't enough. The selector list is still empty, so the script stays the same as
  // before.
  AddItem("Cut");
  EXPECT_EQ(Menu->GetRenderScript(), R"($(function(){$(".MENU1.context-menu-list").addClass("ui-widget");});)");
}

TEST_F(MenuFixture, DebugSwitchLogsWarningsAndBreaksLines) {
  // The controller is never passed to the menu. It only has to exist while the scripts are made,
  // so it is a local that lasts to the end of the test.
  iw::TIWServerControllerBase controller;
  controller.SetJavaScriptDebug(true);
  // The missing items are reported while the menu has neither items nor selectors. The selector
  // warning is checked once items exist.
  EXPECT_THAT(Menu->GetRenderScript(), HasSubstr(ZQLogMessage("The ContextMenu doesn't have items!", zqlmtWarning)));
  AddItem("Cut");
  AddItem("Copy");
  std::string script = Menu->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(ZQLogMessage("The ContextMenu doesn't have selectors!", zqlmtWarning)));
  // The searched text is five characters long, so a last match at size minus 5 means that the
  // script ends with it.
  EXPECT_EQ(script.rfind("});\r\n"), script.size() - 5);
  EXPECT_EQ(Opts()->GetItems()->GetJson()->RawString(),
            "{\r\n\"MENU1_0\":{\"disabled\":false,\"name\":\"Cut\"}\r\n,\r\n"
            "\"MENU1_1\":{\"disabled\":false,\"name\":\"Copy\"}\r\n}");
  rtl::TStringList links;
  Menu->GetScriptLinks(&links);
  // IndexOf gives -1 for a missing entry. In debug mode the plain plugin file is linked, while a
  // page rendered without the switch links the .min.js one.
  EXPECT_NE(links.IndexOf("contextMenu/jquery.contextMenu.js"), -1);
}

// Pins the exact line breaks of a debug start-up with build on demand. The options variable is
// declared empty at page level and filled inside the ready function, before the registration whose
// build function returns it.
TEST_F(MenuFixture, DebugStartUpKeepsEachPartOnItsLines) {
  iw::TIWServerControllerBase controller;
  controller.SetJavaScriptDebug(true);
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  AddItem("Cut")->GetCustomIcon()->SetUIIcon("ui-icon-scissors");
  Opts()->GetSelectorList()->Add(region, false);
  Opts()->SetBuildOnDemand(true);
  // The destroy script runs on into the next part; the registration's line
  // break is followed by one indent.
  EXPECT_EQ(Menu->GetRenderScript(),
            "var MENU1_OPTS = {};\r\n$(function(){\r\n"
            "if ($.contextMenu) { $.contextMenu(\"destroy\",\"#REGION1\"); }MENU1_OPTS = \r\n"
            "{\r\n callback: function (key, opt){AddChangedControl(\"MENU1\");},\r\n items: {\r\n"
            "\"MENU1_0\":{\"disabled\":false,\"name\":\"Cut\"}\r\n}\r\n};\r\n"
            "$.contextMenu(\r\n{\r\n selector: \"#REGION1\",\r\n className: \"MENU1\",\r\n"
            " build: function($trigger, e) {\r\n  return MENU1_OPTS;\r\n}\r\n\r\n});\r\n"
            "  $(\".MENU1.context-menu-list\").addClass(\"ui-widget\");\r\n"
            "ZQAddCMCustomIcon(\"MENU1.context-menu-list\",0,\"ui-icon-scissors\");\r\n});\r\n");
}

TEST_F(MenuFixture, OptionsLiteralWritesOnlyChangedMembersAndTheCallbackMarksTheMenu) {
  Opts()->SetTrigger(jqcmtLeft);
  // Integer value 0 of the animation is written as its duration member, so this gives
  // animation:{duration:100}.
  Opts()->GetAnimation()->SetIntegerValue(0, 100);
  Opts()->SetBuildOnDemand(true);
  // The call that marks the menu is inserted straight after the opening brace of this function, so
  // it runs before go(key), whatever the rest of the body does.
  Opts()->GetOnCallback()->SetScript("function(key, opt){ go(key); }");
  std::string json = Opts()->GetJSon()->AsJSon(false, true, false);
  EXPECT_THAT(json, HasSubstr(R"(trigger:"left")"));
  EXPECT_THAT(json, HasSubstr("animation:{duration:100}"));
  EXPECT_THAT(json, HasSubstr(R"(callback:function(key, opt){AddChangedControl("MENU1"); go(key); })"));
  // BuildOnDemand steers how the script is written and is no plugin option, so it must not reach
  // the literal even though it was changed. The delay is left out because nobody changed it.
  EXPECT_THAT(json, Not(HasSubstr("BuildOnDemand")));
  EXPECT_THAT(json, Not(HasSubstr("delay")));
}

TEST_F(MenuFixture, EverySelectorIsAStringLiteral) {
  AddItem("Cut");
  // AddSelector takes the text as it is, with no # in front. The text holds a double quote, which
  // would end a string literal, and a closing script tag, which would end the page's script block.
  Opts()->GetSelectorStringList()->AddSelector(R"(div[title='a"b'] </script>)");
  std::string script = Menu->GetRenderScript();
  EXPECT_THAT(script, Not(HasSubstr("</script>")));
  // Inside the literal the quote becomes \" and the slash of the tag becomes \/, which JavaScript
  // reads back as the same characters.
  EXPECT_THAT(script, HasSubstr(R"($.contextMenu("destroy","div[title='a\"b'] <\/script>");)"));
  Menu->ShowContextMenu(R"(#a"b)", 1, 2);
  Menu->HideContextMenu(R"(#a"b)");
  EXPECT_EQ(Submitted(Menu), R"($("#a\"b").contextMenu({"y":2,"x":1});$("#a\"b").contextMenu("hide");)");
}

// ---------------------------------------------------------------------------
// Show, centre, hide, rebuild
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, ShowAtAPointQueuesOneCallWithQuotedCoordinates) {
  Callback(true);
  Menu->ShowContextMenu("#grid1", 10, 20);
  EXPECT_EQ(Queued(Menu), R"($("#grid1").contextMenu({"y":20,"x":10});)");
}

TEST_F(MenuFixture, CentredShowEndsTheCoordinateLinesWithTheAdjustments) {
  // An adjustment is simply added, so a negative one comes out as "+ -5". For an element at left
  // 100 that is 200 wide and a popup 80 wide, x is 100 + 100 - 40 - 5 = 155.
  Menu->ShowContextMenuOnCenter("#grid1", -5, 3);
  EXPECT_EQ(Submitted(Menu),
            R"(var $el = $("#grid1"),   $cmpopup = $(".MENU1.context-menu-list"); if (($cmpopup) && ($el)) { )"
            R"(  var offset = $el.offset(),     json = {};   json["x"] = offset.left + ($el.outerWidth() / 2) - )"
            R"(($cmpopup.outerWidth() / 2) + -5;   json["y"] = offset.top + ($el.outerHeight() / 2) - )"
            R"(($cmpopup.outerHeight()/ 2) + 3;   $el.contextMenu(json); };)");
}

TEST_F(MenuFixture, EmptySelectorsAndNullControlsQueueNothing) {
  Menu->HideContextMenu(std::string());
  Menu->ShowContextMenu(std::string(), 1, 1);
  Menu->ShowContextMenuOnCenter(std::string());
  // The cast picks the control overload, as a bare nullptr could also convert to a string
  // argument.
  Menu->ShowContextMenu(static_cast<rtl::TComponent*>(nullptr), 1, 1);
  Menu->ShowContextMenuOnCenter(static_cast<rtl::TComponent*>(nullptr));
  Menu->HideContextMenu(static_cast<rtl::TComponent*>(nullptr));
  // A null list shows that none of the six calls got as far as making a script list.
  EXPECT_EQ(Menu->GetSubmitResponseScriptListIntf(false), nullptr);
}

TEST_F(MenuFixture, ControlFormsUseTheControlsId) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  Callback(true);
  // The control overload turns the region into "#REGION1", its HTML name with a # in front, and
  // then writes the same script as the string form.
  Menu->ShowContextMenu(region, 3, 4);
  Menu->HideContextMenu(region);
  EXPECT_EQ(Queued(Menu), R"($("#REGION1").contextMenu({"y":4,"x":3});$("#REGION1").contextMenu("hide");)");
}

TEST_F(MenuFixture, CheckedScriptsRaiseWhenTheSessionCannotTakeThem) {
  Session.SetIsCallBack(true);  // a callback that is not being processed
  // The call raises instead of dropping the script, so the caller learns that the browser won't
  // get it.
  EXPECT_THROW(Menu->ShowContextMenu("#x", 1, 1), EIWZQJQuery);
}

// ---------------------------------------------------------------------------
// Selector bookkeeping
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, SelectorTextJoinsFreeSelectorsGridsAndControls) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  auto* grid = AddRegion<TGridDouble>("Grid1");
  TZQSelectorStringList* free = Opts()->GetSelectorStringList();
  // Add is for an HTML id and puts # in front, while AddSelector keeps its text unchanged.
  free->Add("LIST1");
  free->AddSelector(".x li");
  Opts()->GetSelectorList()->Add(region, true);  // disabled entries still bind
  Menu->AddInternalControl(grid);
  // The grid is asked for its row selector during rendering, so the selector text is read after a
  // render.
  Menu->GetRenderScript();
  // The order is fixed by kind and not by the time of adding: free selectors first, then grids,
  // then controls.
  EXPECT_EQ(Opts()->GetSelectors(), "#LIST1,.x li,#GRID1 .ui-jqgrid-bdiv tr:not(.jqgfirstrow),#REGION1");
  // Remove needs the stored text, including the # that Add put in front.
  free->Remove("#LIST1");
  EXPECT_EQ(free->GetCount(), 1);
}

TEST_F(MenuFixture, SelectorAddPrefixesWhateverTheCallerAndCopiesKeepTheEntries) {
  TZQSelectorStringList* free = Opts()->GetSelectorStringList();
  // Calling through the base class must reach the same Add, otherwise the entry would be stored as
  // LIST1 without its #.
  static_cast<rtl::TStrings*>(free)->Add("LIST1");  // through the base class too
  free->Add(std::string("LIST2"));
  free->AddSelector(".x li");
  TZQSelectorStringList copy;
  copy.Assign(free);
  // Assign must copy entries as they stand. Adding them one by one through Add would turn #LIST1
  // into ##LIST1. The quotes round .x li come from the comma text, because that entry contains a
  // space.
  EXPECT_EQ(copy.GetCommaText(), "#LIST1,#LIST2,\".x li\"");
  copy.Add("LIST3");
  Opts()->SetSelectorStringList(&copy);  // the setter assigns
  EXPECT_EQ(free->GetCommaText(), "#LIST1,#LIST2,\".x li\",#LIST3");
}

TEST_F(MenuFixture, GridSelectorsAppearOnceHoweverOftenTheMenuRenders) {
  auto* grid = AddRegion<TGridDouble>("Grid1");
  grid->Headers = true;
  AddItem("Cut");
  Menu->AddInternalControl(grid);
  // The second call is ignored, since the list of internal controls holds a grid once.
  Menu->AddInternalControl(grid);
  EXPECT_EQ(Menu->GetInternalControls().size(), 1u);
  Menu->GetRenderScript();
  std::string script = Menu->GetRenderScript();
  EXPECT_EQ(grid->Asked, 2);
  // Two is one for the destroy call and one for the registration. Four would mean that the first
  // render's grid selector was still in the list at the second.
  EXPECT_EQ(Count(script, "#GRID1 .ui-jqgrid-bdiv tr:not(.jqgfirstrow)"), 2) << script;  // destroy + register
  // What the grid supplies must not stay among the caller's own free selectors, or it would pile
  // up with each render.
  EXPECT_EQ(Opts()->GetSelectorStringList()->GetCount(), 0);
}

TEST_F(MenuFixture, GridMovesBetweenMenusAndAFreedGridDropsOut) {
  auto* other = rtl::Create<TIWZQJQContextMenu>(Form);
  other->SetName("Menu2");
  auto* grid = AddRegion<TGridDouble>("Grid1");
  grid->SetContextMenu(Menu);
  EXPECT_EQ(Menu->GetInternalControls().size(), 1u);
  // Choosing another menu has to take the grid out of the first one too, otherwise both would bind
  // to its rows.
  grid->SetContextMenu(other);
  EXPECT_TRUE(Menu->GetInternalControls().empty());
  EXPECT_EQ(other->GetInternalControls().size(), 1u);
  grid->Free();
  EXPECT_TRUE(other->GetInternalControls().empty());
  other->GetRenderScript();  // must not touch the freed grid
}

TEST_F(MenuFixture, RegionContextMenuPropertyAddsAndRemovesTheRegion) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  region->SetContextMenu(Menu);
  ASSERT_EQ(Opts()->GetSelectorList()->GetCount(), 1);
  EXPECT_EQ(Opts()->GetSelectorList()->GetItem(0)->GetControl(), region);
  EXPECT_EQ(Opts()->GetSelectorList()->GetItem(0)->GetDisplayName(), "REGION1");
  region->SetContextMenu(nullptr);
  EXPECT_EQ(Opts()->GetSelectorList()->GetCount(), 0);
  // The region is added again so that freeing it has an entry to remove.
  region->SetContextMenu(Menu);
  region->Free();
  EXPECT_EQ(Opts()->GetSelectorList()->GetCount(), 0);
}

TEST_F(MenuFixture, AFreedControlLeavesNoEntryEvenWhenAddedTwice) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  Opts()->GetSelectorList()->Add(region, false);
  // The same control may be entered twice, so freeing it must clear both entries. Stopping after
  // the first match would leave a pointer to a freed control.
  Opts()->GetSelectorList()->Add(region, false);
  region->Free();
  EXPECT_EQ(Opts()->GetSelectorList()->GetCount(), 0);
  EXPECT_EQ(Opts()->GetSelectors(), "");
}

TEST_F(MenuFixture, AddingANullControlIsRefused) {
  // A try block is used because the message is checked as well as the exception class. FAIL
  // reports the case where nothing is thrown.
  try {
    Opts()->GetSelectorList()->Add(nullptr, false);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Control is not assigned!");
  }
}

TEST_F(MenuFixture, DisablingASelectorSwitchesTheMenuOnlyDuringACallback) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  TIWZQJQContextMenuSelector* entry = Opts()->GetSelectorList()->Add(region, true);
  // Adding an already disabled entry outside a callback sends nothing to the browser.
  EXPECT_EQ(Menu->GetSubmitResponseScriptListIntf(false), nullptr);
  EXPECT_EQ(Opts()->GetSelectors(), "#REGION1");
  Callback(true);
  // The flag is inverted on its way out: disabled false becomes contextMenu(true), and disabled
  // true becomes contextMenu(false).
  entry->SetContextMenuDisabled(false);
  entry->SetContextMenuDisabled(true);
  EXPECT_EQ(Queued(Menu), R"($("#REGION1").contextMenu(true);$("#REGION1").contextMenu(false);)");
}

TEST_F(MenuFixture, FreeingTheImageListLeavesNoImageList) {
  auto* images = rtl::Create<vcl::TImageList>(Form);
  TIWZQJQContextMenuItem* item = AddItem("Cut");
  // The picture exists before the menu has an image list, so SetImages must reach pictures made
  // earlier.
  item->GetCustomIcon()->GetPicture()->SetImageIndex(0);
  Menu->SetImages(images);
  EXPECT_EQ(item->GetCustomIcon()->GetPicture()->GetImages(), images);
  images->Free();
  EXPECT_EQ(Menu->GetImages(), nullptr);
  // The picture holds its own pointer to the list, so clearing only the menu's would leave this
  // one pointing at a freed object.
  EXPECT_EQ(item->GetCustomIcon()->GetPicture()->GetImages(), nullptr);
}

// ---------------------------------------------------------------------------
// Page render and events
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, PageLinksThePluginAndRegistersTheCallback) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  region->SetContextMenu(Menu);
  AddItem("Cut");
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("contextMenu/jquery.contextMenu.min.js"));
  EXPECT_THAT(page, HasSubstr("contextMenu/vorn.contextMenu.utilities.js"));
  EXPECT_THAT(page, HasSubstr("contextMenu/vorn.jquery.contextMenu.js"));
  EXPECT_THAT(page, HasSubstr("contextMenu/jquery.contextMenu.css"));
  EXPECT_THAT(page, HasSubstr(R"(MENU1IWCL = NewIWCL(IWCLForm,"MENU1",false);)"));
  // The registration must be written once for the whole page, even though the region and the menu
  // are both rendered.
  EXPECT_EQ(Count(page, R"($.contextMenu({)"), 1);
  // The callback is registered under the form's name, the menu's HTML name and the method, joined
  // by dots.
  EXPECT_NE(Session.GetCallBacks().Find("MAINFORM.MENU1.DoAjaxRequest"), nullptr);
}

TEST_F(MenuFixture, ItemClickReachesItsOwnHandler) {
  THandlerLog first, second;
  AddItem("One")->GetOnCallback()->SetOnEvent(TIWZQEvent(&first, &THandlerLog::OnEvent));
  TIWZQJQContextMenuItem* item = AddItem("Two");
  item->GetOnCallback()->SetOnEvent(TIWZQEvent(&second, &THandlerLog::OnEvent));
  // The event id is the path from the component down to the function, with a zero-based index, so
  // the second item is Items[1].
  EXPECT_EQ(item->GetOnCallback()->GetEventID(), "JQContextMenuOptions.Items.Items[1].OnCallback");
  rtl::TStringList params;
  params.Add("ajaxevent=JQContextMenuOptions.Items.Items[1].OnCallback");
  Callback(true);
  Menu->DoAjaxRequest(&params);
  EXPECT_EQ(first.Calls, 0);
  EXPECT_EQ(second.Calls, 1);
  EXPECT_EQ(second.Sender, item);
  // The component name is appended as the last parameter, spelled as it was set and not in upper
  // case.
  EXPECT_EQ(second.Params.back(), "ComponentName=Menu1");
}

TEST_F(MenuFixture, PathsThatNameNoEventAreRefused) {
  THandlerLog log;
  AddItem("One")->GetOnCallback()->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnEvent));
  // A null Message means that only the exception is required and its text is left open.
  struct TCase {
    const char* Path;
    const char* Message;
  };
  // Four ways to miss: a property that is no event, a name that doesn't exist, an item without its
  // OnCallback, and index 5 in a list of one. The errors may differ in class, so the catch takes
  // their common base.
  for (const TCase& c :
       {TCase{"JQContextMenuOptions.Items.Items[0].Caption",
              "Ajax event \"JQContextMenuOptions.Items.Items[0].Caption\" not found!"},
        TCase{"JQContextMenuOptions.Nothing", "Ajax event \"JQContextMenuOptions.Nothing\" not found!"},
        TCase{"JQContextMenuOptions.Items.Items[0]", "Invalid class typecast"},
        TCase{"JQContextMenuOptions.Items.Items[5].OnCallback", nullptr}}) {
    rtl::TStringList params;
    params.Add(std::string("ajaxevent=") + c.Path);
    try {
      Menu->DoAjaxRequest(&params);
      ADD_FAILURE() << c.Path;
    } catch (const rtl::Exception& e) {
      if (c.Message) {
        EXPECT_STREQ(e.what(), c.Message) << c.Path;
      }
    }
  }
  EXPECT_EQ(log.Calls, 0);
}

TEST_F(MenuFixture, FreedDuringACallbackTheMenuTearsItsBrowserSideDown) {
  auto* region = AddRegion<TIWZQCustomRegion>("Region1");
  Opts()->GetSelectorList()->Add(region, false);
  // The callback has to be running before the menu is freed, since the teardown script travels in
  // that callback's answer.
  Callback(true);
  Menu->Free();
  Menu = nullptr;
  std::string answer = Session.GetCallBackResponse().Render();
  EXPECT_THAT(answer,
              HasSubstr(R"(ZQRelease_IWCL("MENU1IWCL");if ($.contextMenu) { $.contextMenu("destroy","#REGION1"); })"));
}

}  // namespace zqcm
