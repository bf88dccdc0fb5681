// The vertical menu: its markup, start-up script, the entries' ids and the
// server's lookup of a clicked entry, the scripts of the browser actions and
// of changes during a callback, the pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/basic/IWZQJQVertMenu.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/Graphics.h"
#include "platform/web/IWRenderContext.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_vertmenu {

using namespace zq;

// Checks a vertical menu by comparing its HTML, its start-up script and its callback statements
// with literal text. The fixture puts one empty menu, VMenu1, on the form; tests build the tree
// with Add, then read the result through Tag, the render script, or the inherited During and Page.
// An entry's id is built from its index on each level, and the server uses the same id to find the
// entry again after a click. The tests therefore cover both directions, including after entries
// have been moved or deleted.
class VertMenuFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  // The base comes first because the menu is created with the inherited Form. The name set here
  // gives every id in the tests its VMENU1 prefix.
  void SetUp() override {
    TFormFixture::SetUp();
    Menu = rtl::Create<TIWZQJQVertMenu>(Form);
    Menu->SetName("VMenu1");
    Menu->SetParent(Form);
  }
  TIWZQJQVertMenuOptions* Opts() { return Menu->GetJQVertMenuOptions(); }
  // Without a list the entry goes to the top level; with another entry's sub-items it becomes a
  // child there. Entries are appended, so the order of the calls fixes their ids.
  TIWZQJQVertMenuItem* Add(const std::string& ACaption, TIWZQJQVertMenuItems* AList = nullptr) {
    TIWZQJQVertMenuItem* item = (AList ? AList : Menu->GetItems())->Add();
    item->SetCaption(ACaption);
    return item;
  }
  // A new context for each call lets a test render again after a change. A menu that gives no tag
  // yields an empty string.
  std::string Tag() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Menu, nullptr, &page);
    iw::TIWHTMLTagPtr t = Menu->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }

  TIWZQJQVertMenu* Menu = nullptr;
};

/// Records the server handler's parameters.
class THandlers : public rtl::TObject {
 public:
  void Click(rtl::TObject*, rtl::TStrings* AParams) {
    ++Clicks;
    // Keeps the id the request carried, so that a test can pass it to the lookup just as a real
    // handler would.
    ItemId = AParams->GetValues("itemId");
  }
  int Clicks = 0;
  std::string ItemId;
};

// ---------------------------------------------------------------------------
// Markup and start-up script
// ---------------------------------------------------------------------------

TEST_F(VertMenuFixture, EmptyMenuRendersTheWrapperAndStillStartsThePlugin) {
  // An empty menu gives no markup, yet its script still starts the plugin, with an empty literal
  // because no option differs from its default.
  EXPECT_EQ(Tag(), "");
  EXPECT_EQ(Menu->GetRenderScript(), R"~($(function(){$("#VMENU1_UL").navgoco({});});)~");
  EXPECT_EQ(Menu->GetWidth(), 100);
  EXPECT_EQ(Menu->GetHeight(), 200);
  // The plugin works on the list, so the id used in selectors ends in _UL.
  EXPECT_EQ(Menu->GetJQHTMLName(), "VMENU1_UL");
}

TEST_F(VertMenuFixture, EmptyMenuAtDesignTimeLinksItsSheet) {
  Menu->SetDesigning(true);
  // At design time an empty menu gives a link to its style sheet and still no list.
  EXPECT_THAT(Tag(), HasSubstr(R"~(<link rel="stylesheet" type="text/css" media="screen" href=")~"));
  EXPECT_THAT(Tag(), HasSubstr("vertmenu/jquery.navgoco.themeroller.css"));
  EXPECT_THAT(Tag(), Not(HasSubstr("<ul")));
  Menu->SetDesigning(false);
}

TEST_F(VertMenuFixture, NestedEntriesRenderAsListsWithIdsFromTheirPositions) {
  TIWZQJQVertMenuItem* home = Add("Home");
  home->GetPicture()->SetIcon("ui-icon-home");
  home->SetCss("first");
  TIWZQJQVertMenuItem* reports = Add("Reports");
  Add("Sales <b>", reports->GetSubItems());
  // A disabled and hidden entry is still rendered, with its children. Its list item has to exist
  // for a later callback to show or enable it.
  reports->SetDisabled(true);
  reports->SetVisible(false);
  Opts()->SetItemHeight(24);
  // The list measures 190 by 90, which is the default height of 200 and width of 100 less 10 each.
  // Sales is the first child of the second entry, hence VMENU1_1_0. Only Home has an image, so
  // only its title gets the 3px padding, and the item height of 24 appears on each anchor.
  EXPECT_EQ(Tag(),
            R"~(<ul class="jqvertmenu" id="VMENU1_UL" style="height:190px;width:90px;overflow:auto;">)~"
            R"~(<li class="first"><a href="javascript:void(0)" id="VMENU1_0" style="height:24px;line-height:24px;">)~"
            R"~(<div id="VMENU1_0_iC" class="navgoco-itemContent" style="position:relative; display: list-item;">)~"
            R"~(<span ID="VMENU1_0_IMG" style="display:inline-block;vertical-align:middle;margin-top:-4px;" class=" ui-icon ui-icon-home"></span>)~"
            R"~(<span id="VMENU1_0_TITLE" style="padding-left: 3px;">Home</span></div></a></li>)~"
            R"~(<li style="display:none" class="ui-state-disabled"><a href="javascript:void(0)" id="VMENU1_1" style="height:24px;line-height:24px;">)~"
            R"~(<div id="VMENU1_1_iC" class="navgoco-itemContent" style="position:relative; display: list-item;">)~"
            R"~(<span id="VMENU1_1_TITLE">Reports</span></div></a>)~"
            R"~(<ul><li><a href="javascript:void(0)" id="VMENU1_1_0" style="height:24px;line-height:24px;">)~"
            R"~(<div id="VMENU1_1_0_iC" class="navgoco-itemContent" style="position:relative; display: list-item;">)~"
            R"~(<span id="VMENU1_1_0_TITLE">Sales &lt;b&gt;</span></div></a></li></ul></li></ul>)~");
}

TEST_F(VertMenuFixture, AutoHeightLeavesTheSizeToThePageAndCssJoinsTheRootClass) {
  Add("Home");
  Menu->SetCss("side");
  EXPECT_THAT(Tag(), HasSubstr(R"~(<ul class="jqvertmenu side" id="VMENU1_UL" style="height:190px;width:90px;overflow:auto;">)~"));
  // With automatic height the whole style attribute goes, the width included, while the extra
  // class stays.
  Opts()->SetAutoHeight(true);
  EXPECT_THAT(Tag(), HasSubstr(R"~(<ul class="jqvertmenu side" id="VMENU1_UL"><li>)~"));
  EXPECT_THAT(Opts()->GetJSon()->AsJSon(false, true, false), HasSubstr("autoHeight:true"));
}

TEST_F(VertMenuFixture, OptionLiteralWritesOnlyChangedMembersWithNestedObjects) {
  Opts()->SetAccordion(true);
  // False is the changed value here, so it has to be written; leaving out false values would lose
  // it.
  Opts()->SetSave(false);
  Opts()->GetCookie()->SetName("menu");
  Opts()->GetSlide()->SetDuration(200);
  Opts()->SetItemHeight(30);  // the markup's, never the plugin's
  Opts()->SetVisitedCss("seen");
  // Members come out in an order of their own and not in the order of the calls. The cookie and
  // slide objects hold only the one member that was set in each.
  EXPECT_EQ(Opts()->GetJSon()->AsJSon(false, true, false),
            R"~({visitedCss:"seen",cookie:{name:"menu"},slide:{duration:200},save:false,accordion:true})~");
}

TEST_F(VertMenuFixture, PictureByUrlWinsOverTheIconAndIsMeasuredByTheBrowser) {
  TIWZQJQVertMenuItem* item = Add("Logo");
  // The icon is set as well, so that the markup below can show it being ignored: the span's class
  // is just "pic".
  item->GetPicture()->SetIcon("ui-icon-home");
  item->GetPicture()->SetPictureCss("pic");
  item->GetPicture()->GetPicture()->SetUrl("https://example.test/a'b\").png");
  // No width or height is written, since the server cannot know the size of a picture given by
  // address.
  EXPECT_THAT(Tag(), HasSubstr(R"~(<span ID="VMENU1_0_IMG" style="display:inline-block;vertical-align:middle;)~"
                               R"~(background-image:url(&quot;https://example.test/a&#39;b\&quot;).png&quot;);" class="pic"></span>)~"));
  const std::string script = Menu->GetRenderScript();
  // Exactly one measuring call is expected for the one picture. It carries the ids of the content,
  // the image and the title, so the browser can insert the image and set the title's padding of 3.
  EXPECT_EQ(Count(script, "ZQInsertImageByUrl("), 1) << script;
  EXPECT_THAT(script, HasSubstr(R"~(ZQInsertImageByUrl({"$parent":"#VMENU1_0_iC","imageUrl":"https:\/\/example.test\/a'b\").png",)~"
                                R"~("imageTagId":"VMENU1_0_IMG","imageTagClass":"pic","$captionSpan":"#VMENU1_0_TITLE",)~"
                                R"~("captionStyle":{"padding-left":3}});});)~"));
}

TEST_F(VertMenuFixture, PictureWithAGraphicHasItsSizeAndNoBrowserMeasure) {
  TIWZQJQVertMenuItem* item = Add("Logo");
  vcl::TBitmap bmp(24, 12, vcl::pf24bit);
  item->GetPicture()->GetPicture()->SetGraphic(&bmp);
  int w = 0, h = 0;
  // Starts as true so that the false checked below must come from the call. The graphic's own 24
  // by 12 is used, and no measuring script is needed.
  bool unknown = true;
  item->GetPictureSize(w, h, unknown);
  EXPECT_FALSE(unknown);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 12);
  EXPECT_THAT(Menu->GetRenderScript(), Not(HasSubstr("ZQInsertImageByUrl")));
}

TEST_F(VertMenuFixture, AnIconOnlyEntryIsSixteenSquareAndAnEmptyPictureAsksTheBrowserNothing) {
  TIWZQJQVertMenuItem* item = Add("Home");
  item->GetPicture()->SetIcon("ui-icon-home");
  // Reading the property is enough to create the picture object, so its mere existence must not
  // count as a picture. The entry keeps the icon's 16 by 16 and no measuring call is written.
  item->GetPicture()->GetPicture();  // made, but empty
  int w = 0, h = 0;
  bool unknown = true;
  item->GetPictureSize(w, h, unknown);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  EXPECT_FALSE(unknown);
  EXPECT_THAT(Menu->GetRenderScript(), Not(HasSubstr("ZQInsertImageByUrl")));
  EXPECT_FALSE(Add("Plain")->GetHasImage());
}

TEST_F(VertMenuFixture, ThemerollerChoosesTheSheetAndRestoresTheOpenClass) {
  EXPECT_EQ(Menu->GetVertMenuCss(), "vertmenu/jquery.navgoco.themeroller.css");
  Opts()->SetUIThemeroller(false);
  EXPECT_EQ(Menu->GetVertMenuCss(), "vertmenu/jquery.navgoco.css");
  // Emptied while the option is off, the class stays empty; switching the option on then fills in
  // ui-state-active.
  Opts()->SetOpenClass("");
  EXPECT_EQ(Opts()->GetOpenClass(), "");
  Opts()->SetUIThemeroller(true);
  EXPECT_EQ(Opts()->GetOpenClass(), "ui-state-active");
  // A class of one's own is not overwritten. The option is already on, so setting it again must
  // leave "mine" alone.
  Opts()->SetOpenClass("mine");
  Opts()->SetUIThemeroller(true);
  EXPECT_EQ(Opts()->GetOpenClass(), "mine");
}

TEST_F(VertMenuFixture, PageLinksTheScriptTheSheetAndTheCookiePlugin) {
  Add("Home");
  const std::string page = Page();
  // Only the ends of the paths are matched, so the test does not depend on the folder they are
  // served from.
  EXPECT_THAT(page, HasSubstr("vertmenu/jquery.navgoco.min.js"));
  EXPECT_THAT(page, HasSubstr("vertmenu/jquery.navgoco.themeroller.css"));
  EXPECT_THAT(page, HasSubstr("jquery.cookie"));
}

// ---------------------------------------------------------------------------
// Finding entries again
// ---------------------------------------------------------------------------

TEST_F(VertMenuFixture, UniqueNamesFindEntriesOnEveryLevel) {
  TIWZQJQVertMenuItem* a = Add("A");
  TIWZQJQVertMenuItem* b = Add("B");
  TIWZQJQVertMenuItem* b0 = Add("B0", b->GetSubItems());
  TIWZQJQVertMenuItem* b1 = Add("B1", b->GetSubItems());
  // A third level, so the lookup has to walk more than one step: index 1, then 1, then 0 gives
  // VMENU1_1_1_0.
  TIWZQJQVertMenuItem* b10 = Add("B10", b1->GetSubItems());
  TIWZQJQVertMenuItems* items = Menu->GetItems();
  // Letter case does not matter, as "vmenu1_1_1" finds b1. An index beyond the list, a negative
  // one, trailing text after the number, a missing prefix and an empty name each give null. The
  // name arrives in a request, so the lookup has to reject text that the menu would not have
  // written.
  struct Case {
    const char* Name;
    TIWZQJQVertMenuItem* Found;
  } cases[] = {{"VMENU1_0", a},        {"VMENU1_1", b},   {"VMENU1_1_0", b0}, {"vmenu1_1_1", b1},
               {"VMENU1_1_1_0", b10},  {"VMENU1_2", nullptr}, {"", nullptr},  {"VMENU1_1_9", nullptr},
               {"VMENU1_-1", nullptr}, {"VMENU1_0'; alert(1)", nullptr}, {"1_0", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(items->GetByUniqueName(c.Name), c.Found) << c.Name;
  EXPECT_EQ(b10->GetUniqueName(), "VMENU1_1_1_0");
  // The content, title and image ids are the entry's id with a suffix, and the callback scripts
  // address these parts by them.
  EXPECT_EQ(b10->GetContentID(), "VMENU1_1_1_0_iC");
  EXPECT_EQ(b10->GetTitleID(), "VMENU1_1_1_0_TITLE");
  EXPECT_EQ(b10->GetPictureID(), "VMENU1_1_1_0_IMG");
}

TEST_F(VertMenuFixture, AfterAnInsertOrADeleteEveryIdFindsItsOwnEntry) {
  TIWZQJQVertMenuItem* first = Add("First");
  TIWZQJQVertMenuItem* second = Add("Second");
  TIWZQJQVertMenuItem* child = Add("Child", second->GetSubItems());
  // An id names a position and not an entry. Inserting at 0 moves First to 1 and Second to 2, and
  // Child follows its parent to VMENU1_2_0.
  TIWZQJQVertMenuItem* top = Menu->GetItems()->Insert(0);
  top->SetCaption("Top");
  TIWZQJQVertMenuItems* items = Menu->GetItems();
  EXPECT_EQ(items->GetByUniqueName("VMENU1_0"), top);
  EXPECT_EQ(items->GetByUniqueName("VMENU1_1"), first);
  EXPECT_EQ(items->GetByUniqueName("VMENU1_2"), second);
  EXPECT_EQ(items->GetByUniqueName("VMENU1_2_0"), child);
  // First now stands at 1 and has no children, so the id that used to be Child's finds nothing.
  EXPECT_EQ(items->GetByUniqueName("VMENU1_1_0"), nullptr);
  // Freeing the entry also takes it out of the list, and the ids of those after it move back by
  // one.
  top->Free();
  EXPECT_EQ(items->GetByUniqueName("VMENU1_0"), first);
  EXPECT_EQ(items->GetByUniqueName("VMENU1_1_0"), child);
  EXPECT_EQ(items->GetByUniqueName("VMENU1_2"), nullptr);
  // Moving Second to the front takes its child along: VMENU1_1_0 becomes VMENU1_0_0, and First
  // goes to 1.
  second->SetIndex(0);
  EXPECT_EQ(items->GetByUniqueName("VMENU1_0_0"), child);
  EXPECT_EQ(items->GetByUniqueName("VMENU1_1"), first);
}

TEST_F(VertMenuFixture, ServerHandlerReceivesTheClickedAnchorsId) {
  TIWZQJQVertMenuItem* a = Add("A");
  Add("A0", a->GetSubItems());
  THandlers h;
  // The handler belongs to the menu's options and serves all entries, so the request has to say
  // which one was clicked.
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent(&h, &THandlers::Click));
  const std::string script = Menu->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"~(onClickBefore:function (e, submenu){)~")) << script;
  EXPECT_THAT(script, HasSubstr(R"~(url = url + "&itemId="+encodeURIComponent($(this).attr("id"));)~")) << script;
  rtl::TStringList params;
  params.Add("ajaxevent=JQVertMenuOptions.OnClick");
  // Plays the browser's part: the id is the one the anchor of A0 has, the first child of the first
  // entry.
  params.Add("itemId=VMENU1_0_0");
  Menu->DoAjaxRequest(&params);
  EXPECT_EQ(h.Clicks, 1);
  EXPECT_EQ(h.ItemId, "VMENU1_0_0");
  // Completes the round trip from the id in the request back to the entry.
  EXPECT_EQ(Menu->GetItems()->GetByUniqueName(h.ItemId)->GetCaption(), "A0");
}

TEST_F(VertMenuFixture, NoServerHandlerNoCall) {
  Add("A");
  // Without a server handler a click must not cost a request.
  EXPECT_THAT(Menu->GetRenderScript(), Not(HasSubstr("executeAjaxEvent")));
}

// ---------------------------------------------------------------------------
// Browser actions and changes during a callback
// ---------------------------------------------------------------------------

TEST_F(VertMenuFixture, ActionScripts) {
  TIWZQJQVertMenuItem* a = Add("A");
  TIWZQJQVertMenuItem* a0 = Add("A0", a->GetSubItems());
  EXPECT_EQ(Menu->jsExpandAll(), R"~($("#VMENU1_UL").navgoco("toggle",true);)~");
  EXPECT_EQ(Menu->jsCollapseAll(), R"~($("#VMENU1_UL").navgoco("toggle",false);)~");
  // The plugin addresses a submenu by the index it stores on the list after the anchor. An entry
  // without a submenu has no such list, so the index is undefined and the check skips the call.
  EXPECT_EQ(a->jsExpand(), R"~(var idx = $("#VMENU1_0").next("ul").data("index");)~"
                           R"~(if (typeof idx != "undefined") { $("#VMENU1_UL").navgoco("toggle",true,idx); })~");
  EXPECT_EQ(a->jsCollapse(), R"~(var idx = $("#VMENU1_0").next("ul").data("index");)~"
                             R"~(if (typeof idx != "undefined") { $("#VMENU1_UL").navgoco("toggle",false,idx); })~");
  EXPECT_EQ(a0->jsTriggerClickEvent(), R"~($("#VMENU1_0_0").trigger("click");)~");
  EXPECT_THAT(a0->jsSelect(), HasSubstr(R"~(var $el = $("#VMENU1_0_0");)~"));
  // Selecting works from the inside out: it finds the list that holds the entry, opens it by its
  // index and then triggers the select event on the anchor.
  EXPECT_THAT(a0->jsSelect(), HasSubstr(R"~(  var idx = $el.closest("ul").data("index");)~"));
  EXPECT_THAT(a0->jsSelect(), HasSubstr(R"~(    $("#VMENU1_UL").navgoco("toggle",true,idx);)~"));
  EXPECT_THAT(a0->jsSelect(), HasSubstr(R"~(  $el.trigger("internalSelect");)~"));
}

TEST_F(VertMenuFixture, ActionsGoToTheCallbackAnswerOrTheNextRender) {
  TIWZQJQVertMenuItem* a = Add("A");
  Add("A0", a->GetSubItems());
  // Three actions in one callback must all arrive, on the menu, on an entry and on a child. The
  // call after it is made outside a callback and appears in the next page instead.
  const std::string answer = During([&] {
    Menu->ExpandAll();
    a->Collapse();
    a->GetSubItems()->GetItem(0)->Select();
  });
  EXPECT_THAT(answer, HasSubstr(R"~($("#VMENU1_UL").navgoco("toggle",true);)~")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"~($("#VMENU1_UL").navgoco("toggle",false,idx);)~")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"~($el.trigger("internalSelect");)~")) << answer;
  Menu->CollapseAll();
  EXPECT_THAT(Page(), HasSubstr(R"~($("#VMENU1_UL").navgoco("toggle",false);)~"));
}

TEST_F(VertMenuFixture, DisabledScripts) {
  TIWZQJQVertMenuItem* a = Add("A");
  a->SetCss("first");
  // Set so that the script below has a visited class to remove when the entry is disabled.
  Opts()->SetVisitedCss("seen");
  EXPECT_THAT(During([&] { a->SetDisabled(true); }),
              HasSubstr(R"~(<![CDATA[var $anchor = $("#VMENU1_0");$anchor.parent().addClass("ui-state-disabled");)~"
                        R"~($anchor.removeClass("seen");]]>)~"));
  // The callback also changed the stored state, so a later render agrees with what the browser
  // shows, and the entry's own class is kept.
  EXPECT_THAT(Tag(), HasSubstr(R"~(<li class="first ui-state-disabled">)~"));
  // Enabling removes only the disabled class; the visited class is not put back.
  EXPECT_THAT(During([&] { a->SetDisabled(false); }),
              HasSubstr(R"~(<![CDATA[var $anchor = $("#VMENU1_0");$anchor.parent().removeClass("ui-state-disabled");]]>)~"));
  // The value is the same as before, so nothing is sent.
  EXPECT_THAT(During([&] { a->SetDisabled(false); }), Not(HasSubstr("$anchor")));
}

TEST_F(VertMenuFixture, CaptionGoesInAsTextAndTheSameCaptionQueuesNothing) {
  TIWZQJQVertMenuItem* a = Add("A");
  const std::string answer = During([&] { a->SetCaption("<b>New</b>\"</script>"); });
  // The caption is set with text(), so its tags show as characters and do not become markup. The
  // backslash in "<\/script>" keeps the text from closing a script element.
  EXPECT_THAT(answer, HasSubstr(R"~($("#VMENU1_0_TITLE").text("<b>New<\/b>\"<\/script>");)~"))
      << answer;
  EXPECT_THAT(During([&] { a->SetCaption("<b>New</b>\"</script>"); }), Not(HasSubstr("VMENU1_0_TITLE")));
  // Outside a callback the next render shows it.
  a->SetCaption("Plain");
  EXPECT_THAT(Tag(), HasSubstr(">Plain</span>"));
}

TEST_F(VertMenuFixture, VisibleShowsAndHidesTheEntrysListItem) {
  TIWZQJQVertMenuItem* a = Add("A");
  // Hidden before the callback, so that showing it is a real change. The scripts act on the
  // anchor's parent because the list item has no id of its own.
  a->SetVisible(false);
  EXPECT_THAT(Tag(), HasSubstr(R"~(<li style="display:none">)~"));
  EXPECT_THAT(During([&] { a->SetVisible(true); }), HasSubstr(R"~($("#VMENU1_0").parent().show();)~"));
  EXPECT_THAT(During([&] { a->SetVisible(false); }), HasSubstr(R"~($("#VMENU1_0").parent().hide();)~"));
}

TEST_F(VertMenuFixture, IconChangeRedrawsTheImageSpanAndRemovingItTakesTheSpanAway) {
  TIWZQJQVertMenuItem* a = Add("A");
  const std::string answer = During([&] { a->GetPicture()->SetIcon("ui-icon-star"); });
  // An earlier image span is removed before the new one goes in, so repeated changes do not pile
  // up images. The length check covers an entry that had none, as here.
  EXPECT_THAT(answer, HasSubstr(R"~(var $imgspan = $("#VMENU1_0_IMG");if ($imgspan.length > 0) {  $imgspan.remove();};)~"))
      << answer;
  EXPECT_THAT(answer, HasSubstr(R"~($imgspan = $("<span ID=\"VMENU1_0_IMG\" style=\"display:inline-block;)~"
                                R"~(vertical-align:middle;margin-top:-4px;\" class=\" ui-icon ui-icon-star\"><\/span>");)~"))
      << answer;
  // The image goes in front of the title, which gets 3px of padding. Removing the icon takes the
  // span away and sets the padding back to 0.
  EXPECT_THAT(answer, HasSubstr(R"~($("#VMENU1_0_iC").prepend($imgspan);$("#VMENU1_0_TITLE").css("padding-left","3px");)~"));
  const std::string removed = During([&] { a->GetPicture()->SetIcon(""); });
  EXPECT_THAT(removed, HasSubstr(R"~($("#VMENU1_0_IMG").remove();$("#VMENU1_0_TITLE").css("padding-left","0");)~")) << removed;
}

TEST_F(VertMenuFixture, PictureChangeDuringACallbackRedrawsOnlyItsOwnEntry) {
  TIWZQJQVertMenuItem* a = Add("A");
  TIWZQJQVertMenuItem* b = Add("B");
  TIWZQJQVertMenuItem* b0 = Add("B0", b->GetSubItems());
  // Set outside the callback, so a redraw of the first entry in the answer would be a mistake; the
  // count of one below rules it out.
  a->GetPicture()->SetIcon("ui-icon-home");
  const std::string answer = During([&] { b0->GetPicture()->GetPicture()->SetUrl("img/new.png"); });
  EXPECT_EQ(Count(answer, "var $imgspan"), 1) << answer;
  EXPECT_THAT(answer, HasSubstr(R"~(var $imgspan = $("#VMENU1_1_0_IMG");)~")) << answer;
  // The span is sent as HTML inside a script string, so both rules apply: &quot; for the attribute
  // and \/ for the string. The relative address has gained its leading slash.
  EXPECT_THAT(answer, HasSubstr(R"~(background-image:url(&quot;\/img\/new.png&quot;);)~")) << answer;
}

TEST_F(VertMenuFixture, OptionChangesDuringACallbackQueueNothing) {
  Add("A");
  // Options reach the plugin through the literal in the start-up script, so changing them during a
  // callback sends no statement.
  const std::string answer = During([&] {
    Opts()->SetAccordion(true);
    Opts()->SetOpenClass("x");
  });
  EXPECT_THAT(answer, Not(HasSubstr("accordion"))) << answer;
}

TEST_F(VertMenuFixture, PictureOptionsAndItemsCopyEveryPublishedProperty) {
  TIWZQJQVertMenuItem* a = Add("A");
  a->SetCss("c");
  a->SetTag(7);
  a->SetDisabled(true);
  a->GetPicture()->SetIcon("ui-icon-home");
  a->GetPicture()->SetPictureCss("p");
  Add("A0", a->GetSubItems());
  TIWZQJQVertMenuItem* b = Add("B");
  // Copies the sub-items too. B gets a child of its own, found under VMENU1_1_0, the path of its
  // new parent.
  b->Assign(a);
  EXPECT_EQ(b->GetCaption(), "A");
  EXPECT_EQ(b->GetCss(), "c");
  EXPECT_EQ(b->GetTag(), 7);
  EXPECT_TRUE(b->GetDisabled());
  EXPECT_EQ(b->GetPicture()->GetIcon(), "ui-icon-home");
  EXPECT_EQ(b->GetPicture()->GetPictureCss(), "p");
  // Stops the test here if no child was copied, since the lines after it read item 0.
  ASSERT_EQ(b->GetSubItems()->GetCount(), 1);
  EXPECT_EQ(b->GetSubItems()->GetItem(0)->GetCaption(), "A0");
  EXPECT_EQ(Menu->GetItems()->GetByUniqueName("VMENU1_1_0"), b->GetSubItems()->GetItem(0));
  EXPECT_EQ(b->GetDisplayName(), "A");
}

TEST_F(VertMenuFixture, PictureOptionsOutsideAnEntryRaiseInvalidCast) {
  // With no owner there is no entry behind the picture options, so asking for it raises instead of
  // returning null.
  TIWZQJQVertMenuItemPictureOptions loose(nullptr);
  EXPECT_THROW(loose.Item(), rtl::EInvalidCast);
}

}  // namespace zqtest_vertmenu
