// The menu: its markup (bar, vertical bar, context menu, submenu blocks),
// the start-up script, the item rules (separator, title, unique names), the
// import of a VCL main menu, actions, run-time changes during a callback,
// the click reaching the server and the teardown of what it refers to.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "components/basic/IWZQJQMenu.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/basic/ActionTestSupport.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_menu {

using namespace zq;

using THandlers = zqtest::THandlerLog;

// Drives the menu on a test form and checks its markup, its start-up script, the scripts it queues
// during a callback and the references it holds to other components. SetUp makes an empty menu
// named Menu1, from which the MENU1 ids in the expected texts come; Add and TwoRoots fill it and
// Tag renders it anew at each call. Run-time changes are made inside During or between
// Callback(true) and Callback(false), because outside a callback they queue nothing. H logs the
// handler calls, which the event tests compare after a simulated request.
class MenuFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Menu = rtl::Create<TIWZQJQMenu>(Form);
    Menu->SetName("Menu1");
    Menu->SetParent(Form);
  }
  /// The content tag the menu renders.
  std::string Tag() {
    // A new page context for each call keeps one render from seeing what an earlier one
    // registered. A null tag is returned as the empty string.
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Menu, nullptr, &page);
    iw::TIWHTMLTagPtr t = Menu->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  // Appends to the bar without a parent, otherwise to the parent's sub-items. The position becomes
  // part of the id, so the order of the calls matters: the first root is MENU1_0 and its second
  // child MENU1_0_1.
  TIWZQJQMenuItem* Add(const std::string& ACaption, TIWZQJQMenuItem* AParent = nullptr) {
    TIWZQJQMenuItem* item = AParent ? AParent->GetSubItems()->Add() : Menu->GetMenuItems()->Add();
    item->SetCaption(ACaption);
    return item;
  }
  /// Two roots, the first with two children.
  void TwoRoots() {
    TIWZQJQMenuItem* file = Add("File");
    Add("New", file);
    Add("Open", file);
    Add("Help");
  }

  // Created with Form as its owner and freed with it, so the fixture needs no TearDown of its own.
  TIWZQJQMenu* Menu = nullptr;
  // Events are bound to the address of this log. As a member it still exists while TearDown runs,
  // which a local of the test body would not.
  THandlers H;
};

// The golden markup starts with this link. The version in its query is written out again in the
// theme links further down, so they have to change together.
static const std::string kLink =
    R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/menu_default.css?v=2.8.0.181">)";
// The picture of a root without one of its own. The %s is a plain marker that BlankImg replaces,
// not a printf format.
static const std::string kBlankImg = R"(<img id="%s" src="/css/blank.gif" style="vertical-align: middle; padding-right: 5px;" alt="">)";

std::string BlankImg(const std::string& AId) { return rtl::StringReplace(kBlankImg, "%s", AId, rtl::rfReplaceAll); }

// ---------------------------------------------------------------------------
// Markup
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, EmptyMenuHasNoMarkupButItsScript) {
  // Without items not even the style sheet link is rendered, yet the script still addresses
  // MENU1_JQ.
  EXPECT_EQ(Tag(), "");
  // Slashes in script strings come out as \/, so that a text holding a closing script tag cannot
  // end the script block early.
  EXPECT_EQ(Menu->GetRenderScript(),
            R"($(function(){$("#MENU1_JQ").buildMenu({blankIcon:"css\/blank.gif",iconPath:"\/"});});)");
}

TEST_F(MenuFixture, TwoRootsGolden) {
  TwoRoots();
  // File has children, so its cell names their block, MENU1_0; Help is a leaf and gets "empty".
  // The metadata inside the class attribute repeats that name, its quotes written as &#39; because
  // the attribute is escaped. The blocks of sub-items follow the bar in a div of their own.
  EXPECT_EQ(Tag(),
            kLink +
                R"(<div id="MENU1_JQ"><table cellspacing="0" cellpadding="0" border="0" width="100%" class="rootVoices mbmenu-root-table ui-widget ui-corner-top ui-corner-bottom ui-state-default">)"
                R"(<tr style="height:25px">)"
                R"(<td id="MENU1_0_ROOT" menu="MENU1_0" class="rootVoice mbmenu-corner ui-corner-top{menu:&#39;MENU1_0&#39;}">)" +
                BlankImg("MENU1_0_IMG") +
                R"(File</td>)"
                R"(<td id="MENU1_1_ROOT" menu="empty" class="rootVoice mbmenu-corner ui-corner-top{menu:&#39;empty&#39;}">)" +
                BlankImg("MENU1_1_IMG") +
                R"(Help</td>)"
                R"(<td style="width:100%"></td></tr></table></div>)"
                R"(<div><div id="MENU1_0" class="mbmenu"><a id="MENU1_0_0_A" class="">New</a><a id="MENU1_0_1_A" class="">Open</a></div></div>)");
}

TEST_F(MenuFixture, EventPathsOfRootAndSubItem) {
  TwoRoots();
  TIWZQJQMenuItem* file = Menu->GetMenuItems()->GetItem(0);
  // The event ID is the property path from the menu to the event, with the item's index at each
  // level. A request sends the same text back as ajaxevent, so the two sides must agree on it.
  EXPECT_EQ(file->GetOnClick()->GetEventID(), "MenuItems.Items[0].OnClick");
  EXPECT_EQ(file->GetSubItems()->GetItem(1)->GetOnClick()->GetEventID(),
            "MenuItems.Items[0].SubItems.Items[1].OnClick");
  // A third level adds one more SubItems.Items step to the path and one more index to the name:
  // positions 0, 1 and 0 give MENU1_0_1_0.
  TIWZQJQMenuItem* deep = Add("Deep", file->GetSubItems()->GetItem(1));
  EXPECT_EQ(deep->GetUniqueName(), "MENU1_0_1_0");
  EXPECT_EQ(deep->GetOnClick()->GetEventID(), "MenuItems.Items[0].SubItems.Items[1].SubItems.Items[0].OnClick");
  EXPECT_EQ(Menu->GetJQMenuOptions()->GetOnContextualMenu()->GetEventID(), "JQMenuOptions.OnContextualMenu");
}

TEST_F(MenuFixture, DisabledLeafRoot) {
  // The state goes out twice, as the isdisable attribute and as disabled:true in the metadata,
  // where it comes before the menu name.
  Add("Off")->SetDisabled(true);
  EXPECT_THAT(Tag(),
              HasSubstr(R"(<td id="MENU1_0_ROOT" menu="empty" isdisable="true" class="rootVoice mbmenu-corner ui-corner-top{disabled:true,menu:&#39;empty&#39;}">)"));
}

// One combination of corner and theme with the fragments it must produce. Table and Cell are the
// class attributes of the bar and of a leaf root; ThemeLink is the second style sheet link, empty
// without a theme.
struct TTableCase {
  const char* Name;
  bool RoundCorner;
  const char* Theme;
  const char* Table;
  const char* Cell;
  const char* ThemeLink;
};

TEST_F(MenuFixture, TableClassesByRoundCornerAndTheme) {
  // A theme drops all the ui- classes. Round corners add mbmenu-root-table and mbmenu-corner, and
  // without a theme also ui-widget and the two corner classes of the table. The cell of a square
  // bar without a theme still keeps ui-corner-top.
  const TTableCase cases[] = {
      {"round, no theme", true, "",
       R"(class="rootVoices mbmenu-root-table ui-widget ui-corner-top ui-corner-bottom ui-state-default")",
       R"(class="rootVoice mbmenu-corner ui-corner-top{menu:&#39;empty&#39;}")", ""},
      {"square, no theme", false, "", R"(class="rootVoices ui-state-default")",
       R"(class="rootVoice ui-corner-top{menu:&#39;empty&#39;}")", ""},
      {"round, theme", true, "blue.css", R"(class="rootVoices mbmenu-root-table")",
       R"(class="rootVoice mbmenu-corner{menu:&#39;empty&#39;}")",
       R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/mbmenu/blue.css?v=2.8.0.181">)"},
      {"square, theme", false, "blue.css", R"(class="rootVoices")", R"(class="rootVoice{menu:&#39;empty&#39;}")",
       R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/mbmenu/blue.css?v=2.8.0.181">)"},
  };
  // One item is needed, since an empty menu renders nothing to compare.
  Add("Only");
  for (const TTableCase& c : cases) {
    Menu->SetRoundCorner(c.RoundCorner);
    Menu->GetJQMenuOptions()->SetTheme(c.Theme);
    const std::string tag = Tag();
    EXPECT_THAT(tag, HasSubstr(std::string("width=\"100%\" ") + c.Table + ">")) << c.Name;
    EXPECT_THAT(tag, HasSubstr(c.Cell)) << c.Name;
    // Searching backwards from position 0 can match at the start only, so this is a "starts with"
    // test. It fixes the order default sheet, theme sheet, bar; among rules of equal weight the
    // later sheet wins, which lets a theme override the default.
    EXPECT_EQ(tag.rfind(kLink + c.ThemeLink + "<div id=\"MENU1_JQ\">", 0), 0u) << c.Name << "\n" << tag;
  }
}

TEST_F(MenuFixture, OnlyAShippedThemeIsTakenAndEachNameIsShipped) {
  Add("Only");
  TIWZQJQMenuOptions* o = Menu->GetJQMenuOptions();
  // A valid theme is set first, so that the loop can tell a refused name that leaves the theme
  // alone from one that clears it.
  o->SetTheme("black.css");
  // A name the suite does not ship (a typo, a path, script) is refused by
  // name, the theme in use stays and the page links what exists.
  for (const char* bad : {"green.css", "../../zqcss.css", "blue", "x\"><script>"}) {
    // A try block rather than EXPECT_THROW, because the message is compared as well: it has to
    // repeat the refused name and list the ones that can be used.
    try {
      o->SetTheme(bad);
      ADD_FAILURE() << bad << " was taken";
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Menu theme \"") + bad + "\" is not shipped; use one of: black.css, blue.css (or none)");
    }
    EXPECT_EQ(o->GetTheme(), "black.css");
  }
  EXPECT_THAT(Tag(), HasSubstr(R"(href="/css/mbmenu/black.css?v=2.8.0.181">)"));
  // The empty name is accepted and means no theme, so the second link disappears.
  o->SetTheme("");
  EXPECT_THAT(Tag(), Not(HasSubstr("mbmenu/")));
  // Ties the list of accepted names to the files on disk: a name added to ThemeNames without its
  // style sheet fails here. ZQ_MENU_THEME_DIR has to be defined when the test is compiled.
  for (const std::string& name : TIWZQJQMenuOptions::ThemeNames())
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(ZQ_MENU_THEME_DIR) / name)) << name;
}

TEST_F(MenuFixture, VerticalBarGolden) {
  Menu->SetMenuOrientation(jqmoVertical);
  Menu->SetMenuItemHeight(30);
  // Three items give a first, a middle and a last row, which differ in their corners and borders;
  // each also carries one trait of its own.
  Add("A")->SetHint("first");
  Add("B")->SetTextAlign(mitaRight);
  Add("C")->SetVisible(false);
  // Each root is a table row here, and the id sits on the row instead of the cell. The first row
  // has the top corners, the last the bottom ones, and rows after the first drop their top border
  // so that two borders do not meet. The hidden item is rendered too, with the class that hides
  // it, so a later script has an element to show.
  EXPECT_EQ(Tag(),
            kLink +
                R"(<div id="MENU1_JQ"><table cellspacing="0" cellpadding="0" border="0" width="100%" class="rootVoices vertical ui-widget">)"
                R"(<tr style="height:30px" id="MENU1_0_ROOT"><td style="padding-top:4px;padding-bottom:4px;" menu="empty" title="first" class="rootVoice ui-state-default ui-corner-top {menu:&#39;empty&#39;}">)" +
                BlankImg("MENU1_0_IMG") + R"(A</td></tr>)" +
                R"(<tr style="height:30px" id="MENU1_1_ROOT"><td style="padding-top:4px;padding-bottom:4px;text-align: right;border-top: 0px;" menu="empty" class="rootVoice ui-state-default {menu:&#39;empty&#39;}">)" +
                BlankImg("MENU1_1_IMG") + R"(B</td></tr>)" +
                R"(<tr style="height:30px" id="MENU1_2_ROOT" class="mbmenu-invisible"><td style="padding-top:4px;padding-bottom:4px;border-top: 0px;" menu="empty" class="rootVoice ui-state-default ui-corner-bottom {menu:&#39;empty&#39;}">)" +
                BlankImg("MENU1_2_IMG") + R"(C</td></tr>)" + R"(</table></div><div></div>)");
}

TEST_F(MenuFixture, DeeperBlockComesBeforeItsParentsBlock) {
  TIWZQJQMenuItem* file = Add("File");
  TIWZQJQMenuItem* recent = Add("Recent", file);
  Add("a.txt", recent);
  Add("Quit", file);
  const std::string tag = Tag();
  // Recent is item 0 of File, so its own block is MENU1_0_0 and its anchor in File's block refers
  // to that id. The blocks are not nested in each other: both lie in the outer div, the inner one
  // first.
  EXPECT_THAT(tag, HasSubstr(R"(<div><div id="MENU1_0_0" class="mbmenu"><a id="MENU1_0_0_0_A" class="">a.txt</a></div>)"
                             R"(<div id="MENU1_0" class="mbmenu"><a id="MENU1_0_0_A" menu="MENU1_0_0" class="{menu:&#39;MENU1_0_0&#39;}">Recent</a>)"
                             R"(<a id="MENU1_0_1_A" class="">Quit</a></div></div>)"));
}

TEST_F(MenuFixture, ContextMenuGolden) {
  Menu->SetMenuType(jqmtContextual);
  TIWZQJQMenuItem* file = Add("File");
  Add("New", file);
  TIWZQJQMenuItem* site = Add("Site");
  site->GetURL()->SetUrl("http://example.com/");
  site->GetURL()->SetOpenInBlankPage(true);
  site->SetHint("Our site");
  // A root with children names its block in cMenu, while a leaf has the empty metadata {}. Its URL
  // goes out as plain href and target attributes, unlike a root of the bar, which gets an onclick
  // script.
  EXPECT_EQ(Tag(), kLink +
                       R"(<div class="ui-widget"><a style="padding: 0px 4px;" cMenu="MENU1_0" class="{cMenu:&#39;MENU1_0&#39;}">File</a>)"
                       R"(<a style="padding: 0px 4px;" class="{}" title="Our site" href="http://example.com/" target="_blank">Site</a></div>)"
                       R"(<div><div id="MENU1_0" class="mbmenu"><a id="MENU1_0_0_A" class="">New</a></div></div>)");
  // The script is bound to the document, as the markup of a context menu has no element with the
  // id MENU1_JQ.
  EXPECT_EQ(Menu->GetRenderScript(),
            R"($(function(){$(document).buildContextualMenu({blankIcon:"css\/blank.gif",iconPath:"\/"});});)");
}

TEST_F(MenuFixture, VerticalContextMenuKeepsItsHeight) {
  Menu->SetMenuType(jqmtContextual);
  Menu->SetMenuOrientation(jqmoVertical);
  Add("A");
  Add("B");
  // Each anchor becomes a block of its own, followed by a line break. The heights 25 and 20 match
  // the defaults of the menu's height and item height checked in ScriptLinksAndConstruction.
  EXPECT_THAT(Tag(), HasSubstr(R"(<div class="ui-widget" style="height:25px;"><a style="display: block; height: 20px;" class="{}">A</a><br>)"
                               R"(<a style="display: block; height: 20px;" class="{}">B</a><br></div>)"));
}

// An item's own alignment, the menu's, and the style the two must give.
struct TAlignCase {
  TIWZQJQMenuItemTextAlign Item;
  TIWZQJQMenuTextAlign Menu;
  const char* Style;
};

TEST_F(MenuFixture, TextAlignStyles) {
  // An item's own alignment wins and an inherited one takes the menu's. Left is written out when
  // the item asks for it, since it has to override a menu set to the right, but left inherited
  // from the menu gives no style at all.
  const TAlignCase cases[] = {
      {mitaInherited, mtaLeft, ""},
      {mitaInherited, mtaCenter, "text-align: center;"},
      {mitaInherited, mtaRight, "text-align: right;"},
      {mitaLeft, mtaRight, "text-align: left;"},
      {mitaCenter, mtaLeft, "text-align: center;"},
      {mitaRight, mtaCenter, "text-align: right;"},
  };
  // Root and sub-item get the same alignment in each case because they write it differently: the
  // root's cell in a style attribute, the sub-item's anchor in tdstyle.
  TIWZQJQMenuItem* root = Add("Root");
  TIWZQJQMenuItem* sub = Add("Sub", root);
  for (const TAlignCase& c : cases) {
    Menu->GetJQMenuOptions()->SetTextAlign(c.Menu);
    root->SetTextAlign(c.Item);
    sub->SetTextAlign(c.Item);
    EXPECT_EQ(sub->GetTextAlignStyle(), c.Style);
    const std::string tag = Tag();
    // True unless the expected style is the empty string; then neither form may appear anywhere in
    // the markup.
    if (*c.Style) {
      EXPECT_THAT(tag, HasSubstr(std::string(" style=\"") + c.Style + "\"><img"));
      EXPECT_THAT(tag, HasSubstr(std::string(" tdstyle=\"") + c.Style + "\">Sub</a>"));
    } else {
      EXPECT_THAT(tag, Not(HasSubstr("text-align")));
      EXPECT_THAT(tag, Not(HasSubstr("tdstyle")));
    }
  }
}

TEST_F(MenuFixture, PicturesInCellsAndMetadata) {
  TIWZQJQMenuItem* file = Add("File");
  file->GetPicture()->SetUrl("/img/file.png");
  TIWZQJQMenuItem* save = Add("Save", file);
  save->GetPicture()->SetUrl("/img/save.png");
  save->SetDisabled(true);
  const std::string tag = Tag();
  // A root shows its picture as an image element of its own.
  EXPECT_THAT(tag, HasSubstr(R"(<img id="MENU1_0_IMG" src="/img/file.png" style="vertical-align: middle; padding-right: 5px;" alt="">File</td>)"));
  // A sub-item has its picture in the metadata instead. The leading slash is left off there,
  // /img/save.png becoming img/save.png, as iconPath in the start-up script is already "/".
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_0_A" disabled="true" class="{img:&#39;img/save.png&#39;,disabled:true}">Save</a>)"));
  // Without pictures: no image and no "img" metadata.
  Menu->GetJQMenuOptions()->SetHasImages(false);
  const std::string plain = Tag();
  EXPECT_THAT(plain, Not(HasSubstr("<img")));
  // Just the img part goes. The item is still disabled, so the metadata braces stay.
  EXPECT_THAT(plain, HasSubstr(R"(class="{disabled:true}">Save</a>)"));
}

TEST_F(MenuFixture, SubmenuAnchorAttributesInOrder) {
  TIWZQJQMenuItem* file = Add("File");
  // Each child has a trait of its own, and the ids follow the order of adding, from MENU1_0_0_A
  // for the separator to MENU1_0_4_A for the scripted item.
  Add("", file)->SetSeparator(true);
  Add("Group", file)->SetItemAsTitle(true);
  TIWZQJQMenuItem* link = Add("Docs", file);
  link->GetURL()->SetUrl("/docs.html");
  link->GetURL()->SetOpenInBlankPage(true);
  link->SetHint("Read");
  TIWZQJQMenuItem* hidden = Add("Hidden", file);
  hidden->SetVisible(false);
  TIWZQJQMenuItem* scripted = Add("Run", file);
  scripted->GetOnClick()->SetScript("alert(1);");
  const std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_0_A" rel="separator" class=""></a>)"));
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_1_A" rel="title" class="">Group</a>)"));
  // A sub-item's URL becomes plain link attributes. None of these anchors has metadata, so their
  // class stays empty.
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_2_A" href="/docs.html" target="_blank" title="Read" class="">Docs</a>)"));
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_3_A" isInvisible="true" class="">Hidden</a>)"));
  // The click script of a sub-item goes into the action attribute, not into onclick.
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_4_A" action="alert(1);" class="">Run</a>)"));
}

TEST_F(MenuFixture, SeparatorWinsOverTitleAndRegion) {
  iw::TIWRegion* region = rtl::Create<iw::TIWRegion>(Form);
  TIWZQJQMenuItem* file = Add("File");
  TIWZQJQMenuItem* item = Add("Inside", file);
  // The order counts: the separator comes last and ends the title set before it. Neither the
  // region's content nor the caption may then appear in the anchor.
  item->SetRegion(region);
  item->SetItemAsTitle(true);
  item->SetSeparator(true);
  EXPECT_THAT(Tag(), HasSubstr(R"(<a id="MENU1_0_0_A" rel="separator" class=""></a>)"));
}

TEST_F(MenuFixture, RegionItemRendersTheRegionsContent) {
  iw::TIWRegion* region = rtl::Create<iw::TIWRegion>(Form);
  region->SetName("Rgn");
  iw::TIWLabel* label = rtl::Create<iw::TIWLabel>(Form);
  label->SetName("InRegion");
  label->SetCaption("Inside the menu");
  // The parent, not the owner, decides what belongs to the region's content; label and region are
  // both owned by the form.
  label->SetParent(region);
  TIWZQJQMenuItem* file = Add("File");
  Add("Box", file)->SetRegion(region);
  const std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_0_A" rel="text" class="">)"));
  EXPECT_THAT(tag, HasSubstr("Inside the menu"));
  // The region replaces the caption. The angle brackets limit the search to "Box" as the text of
  // an element.
  EXPECT_THAT(tag, Not(HasSubstr(">Box<")));
}

// ---------------------------------------------------------------------------
// Click scripts: text stays text
// ---------------------------------------------------------------------------

struct TClickCase {
  const char* Url;
  bool Blank;
  // The attribute as it stands in the markup, so the script's own quotes appear as &#39;.
  const char* Onclick;
};

TEST_F(MenuFixture, RootClickScriptsQuoteTheUrl) {
  const TClickCase cases[] = {
      {"/page.html", false, R"(onclick="window.location.href = &#39;/page.html&#39;;")"},
      {"/page.html", true, R"(onclick="window.open(&#39;/page.html&#39;,&#39;_blank&#39;);")"},
      {"/it's<b>", false, R"(onclick="window.location.href = &#39;/it\&#39;s\u003Cb\u003E&#39;;")"},
      {"/a\\b", true, R"(onclick="window.open(&#39;/a\\b&#39;,&#39;_blank&#39;);")"},
  };
  TIWZQJQMenuItem* item = Add("Go");
  for (const TClickCase& c : cases) {
    item->GetURL()->SetUrl(c.Url);
    item->GetURL()->SetOpenInBlankPage(c.Blank);
    EXPECT_THAT(Tag(), HasSubstr(c.Onclick)) << c.Url;
  }
  // A handler wins over the URL.
  item->GetOnClick()->SetOnEvent(TIWZQEvent(&H, &THandlers::Click));
  item->GetOnClick()->SetAjax(true);
  const std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr("executeAjaxEvent("));
  EXPECT_THAT(tag, HasSubstr("ajaxevent=MenuItems.Items[0].OnClick"));
  // The item still has the URL and the blank page setting of the last case, so the absence of
  // window.open shows that the handler won.
  EXPECT_THAT(tag, Not(HasSubstr("window.open")));
}

TEST_F(MenuFixture, TextIsEscapedInMarkupAndMetadata) {
  TIWZQJQMenuItem* file = Add("<b>x</b>");
  file->SetHint("\"quoted\"");
  TIWZQJQMenuItem* pic = Add("Pic", file);
  pic->GetPicture()->SetUrl("/img/a'b.png");
  const std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr("&lt;b&gt;x&lt;/b&gt;</td>"));
  EXPECT_THAT(tag, HasSubstr(R"(title="&quot;quoted&quot;")"));
  // Metadata is quoted as script first and escaped as an attribute second: a'b turns into a\'b and
  // then into a\&#39;b. In the opposite order the browser would decode the entity to a bare quote
  // that ends the string early.
  EXPECT_THAT(tag, HasSubstr(R"(class="{img:&#39;img/a\&#39;b.png&#39;}">Pic</a>)"));
}

TEST_F(MenuFixture, OptionLiteral) {
  TIWZQJQMenuOptions* o = Menu->GetJQMenuOptions();
  o->SetIconPath("icons/");
  o->SetMenuWidth(180);
  o->SetOpenOnClick(false);
  o->SetHorizStretchMenuItems(true);
  o->SetTextAlign(mtaCenter);
  o->SetShadowColor("x\"y");
  o->SetTheme("blue.css");
  // Compared with the script of an untouched menu, the width, openOnClick, the shadow color and
  // the theme are added, the quote in the color escaped. The text alignment is not among them,
  // because it goes into the markup as a style.
  EXPECT_EQ(Menu->GetRenderScript(),
            R"($(function(){$("#MENU1_JQ").buildMenu({menuWidth:180,openOnClick:false,shadowColor:"x\"y",blankIcon:"css\/blank.gif",theme:"blue.css",iconPath:"\/"});});)");
}

TEST_F(MenuFixture, ScriptLinksAndConstruction) {
  rtl::TStringList links;
  Menu->GetScriptLinks(&links);
  const std::string text = links.GetText();
  // The order is part of the check: mbMenu uses the hoverIntent and metadata plugins, so both have
  // to be loaded before it.
  EXPECT_THAT(text, HasSubstr("MbMenu/jquery.hoverIntent.js\r\nMbMenu/jquery.metadata.js\r\nMbMenu/mbMenu.min.js\r\n"));
  // Defaults that other tests in this file lean on, such as the 25px row of TwoRootsGolden.
  // Changing one means going through the golden texts too.
  EXPECT_EQ(Menu->GetWidth(), 300);
  EXPECT_EQ(Menu->GetHeight(), 25);
  EXPECT_EQ(Menu->GetMenuItemHeight(), 20);
  EXPECT_TRUE(Menu->GetRoundCorner());
  EXPECT_EQ(Menu->GetJQHTMLName(), "MENU1_JQ");
  EXPECT_EQ(Menu->GetPluginVersion(), "2.8.5rc5");
}

// ---------------------------------------------------------------------------
// Item rules
// ---------------------------------------------------------------------------

struct TFlagCase {
  const char* Name;
  // A plain function pointer is enough, since the lambdas in the table capture nothing and so
  // convert to it.
  void (*Set)(TIWZQJQMenuItem*);
  // The caption expected afterwards; the item starts out with "Caption".
  const char* Caption;
  bool Separator, Title;
};

TEST_F(MenuFixture, SeparatorAndTitleClearTheUrl) {
  const TFlagCase cases[] = {
      {"separator", [](TIWZQJQMenuItem* i) { i->SetSeparator(true); }, "", true, false},
      {"title", [](TIWZQJQMenuItem* i) { i->SetItemAsTitle(true); }, "Caption", false, true},
      {"title ends a separator",
       [](TIWZQJQMenuItem* i) {
         // Becoming a separator empties the caption, so it is set again before the item is turned
         // into a title.
         i->SetSeparator(true);
         i->SetCaption("Caption");
         i->SetItemAsTitle(true);
       },
       "Caption", false, true},
      {"separator ends a title",
       [](TIWZQJQMenuItem* i) {
         i->SetItemAsTitle(true);
         i->SetSeparator(true);
       },
       "", true, false},
      {"false keeps everything", [](TIWZQJQMenuItem* i) { i->SetSeparator(false); }, "Caption", false, false},
  };
  for (const TFlagCase& c : cases) {
    // A new item for each case, so that no flag or cleared URL carries over from the one before.
    TIWZQJQMenuItem* item = Add("Caption");
    item->GetURL()->SetUrl("/x");
    item->GetURL()->SetOpenInBlankPage(true);
    c.Set(item);
    EXPECT_EQ(item->GetCaption(), c.Caption) << c.Name;
    EXPECT_EQ(item->GetSeparator(), c.Separator) << c.Name;
    EXPECT_EQ(item->GetItemAsTitle(), c.Title) << c.Name;
    // Either flag drops the URL together with its blank page setting. Setting a flag to false, as
    // in the last case, must leave both alone.
    const bool cleared = c.Separator || c.Title;
    EXPECT_EQ(item->GetURL()->GetUrl(), cleared ? "" : "/x") << c.Name;
    EXPECT_EQ(item->GetURL()->GetOpenInBlankPage(), !cleared) << c.Name;
  }
}

TEST_F(MenuFixture, ItemTests) {
  TwoRoots();
  // File is the first of two roots and Open the second of two children, so between them they
  // answer both ways for first, last and root.
  TIWZQJQMenuItem* file = Menu->GetMenuItems()->GetItem(0);
  TIWZQJQMenuItem* open = file->GetSubItems()->GetItem(1);
  EXPECT_TRUE(file->GetHasChildren());
  EXPECT_TRUE(file->GetIsRoot());
  EXPECT_TRUE(file->GetIsFirst());
  EXPECT_FALSE(file->GetIsLast());
  EXPECT_FALSE(open->GetIsRoot());
  EXPECT_TRUE(open->GetIsLast());
  EXPECT_EQ(open->GetUniqueName(), "MENU1_0_1");
  EXPECT_EQ(open->GetDisplayName(), "Open");
  // The name is built on the item's unique name, so pictures of different items do not share one.
  EXPECT_EQ(open->GetPicture()->GetRenderName(), "MenuImageMENU1_0_1");
  EXPECT_EQ(open->GetMenu(), Menu);
}

TEST_F(MenuFixture, FindByMenuItemNameTwoLevelsDown) {
  TIWZQJQMenuItem* a = Add("A");
  TIWZQJQMenuItem* b = Add("B", a);
  TIWZQJQMenuItem* c = Add("C", b);
  c->SetMenuItemName("target");
  TIWZQJQMenuItem* later = Add("Later");
  // The same name is given twice on purpose. The search goes through all levels below A before it
  // moves on to the next root, so it has to return C and not this item.
  later->SetMenuItemName("target");
  TIWZQJQMenuItems* root = Menu->GetMenuItems();
  EXPECT_EQ(root->FindByMenuItemName("target"), c);
  // Names are compared with their case, so "Target" finds nothing and the result is null.
  EXPECT_EQ(root->FindByMenuItemName("Target"), nullptr);
  // The second argument is the collection to start from. C lies one level below it, under B, so
  // this search goes down the levels too.
  EXPECT_EQ(root->FindByMenuItemName("target", a->GetSubItems()), c);
  EXPECT_EQ(root->FindByMenuItemName("nothing"), nullptr);
}

TEST_F(MenuFixture, OutsideAMenuTheLookupsRaise) {
  // A collection without an owner has no menu to lead to. GetMenu answers with null there, while
  // RequireMenu raises, so code that cannot go on without a menu stops at the lookup.
  TIWZQJQMenuItems loose(nullptr, "MenuItems");
  TIWZQJQMenuItem* item = loose.Add();
  EXPECT_EQ(item->GetMenu(), nullptr);
  EXPECT_THROW(item->RequireMenu(), rtl::EInvalidCast);
  TIWZQJQMenuOptions* options = rtl::Create<TIWZQJQMenuOptions>(static_cast<rtl::TPersistent*>(nullptr),
                                                                std::string("JQMenuOptions"));
  EXPECT_THROW(options->Menu(), rtl::EInvalidCast);
  // Nothing owns these options, so the test has to free them itself.
  options->Free();
}

// ---------------------------------------------------------------------------
// Import from a VCL main menu
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, ImportsAMainMenuAtEveryRender) {
  zqtest::TTestAction test;
  test.Create(Form, rtl::TNotifyEvent(&H, &THandlers::Execute));
  vcl::TMainMenu* main = rtl::Create<vcl::TMainMenu>(Form);
  // Builds a main menu item as a form would. The import copies the component name to the item's
  // MenuItemName, by which the items are found again below.
  auto add = [&](vcl::TMenuItem* parent, const std::string& name, const std::string& caption) {
    vcl::TMenuItem* m = rtl::Create<vcl::TMenuItem>(Form);
    m->SetName(name);
    m->SetCaption(caption);
    parent->Add(m);
    return m;
  };
  vcl::TMenuItem* file = add(main->GetItems(), "mFile", "File");
  vcl::TMenuItem* open = add(file, "mOpen", "Open");
  open->SetOnClick(rtl::TNotifyEvent(&H, &THandlers::Simple));
  open->SetHint("Opens");
  open->SetImageIndex(3);
  open->SetTag(7);
  // A caption of "-" is the VCL's way to write a separator line. The import must turn it into the
  // separator flag and an empty caption.
  add(file, "mLine", "-");
  vcl::TMenuItem* hidden = add(file, "mHidden", "Hidden");
  hidden->SetVisible(false);
  hidden->SetEnabled(false);
  // The caption is left empty because the linked action supplies "Save".
  add(file, "mSave", "")->SetAction(test.Action);
  // An item of the menu's own, which the import has to replace and not keep next to the imported
  // ones.
  Add("Stale");

  Menu->SetMainMenu(main);
  // The render runs the import, so the items are read after it.
  const std::string tag = Tag();
  TIWZQJQMenuItems* items = Menu->GetMenuItems();
  // ASSERT and not EXPECT, as the lines below dereference the items; going on with fewer would
  // crash the test instead of failing it.
  ASSERT_EQ(items->GetCount(), 1);
  TIWZQJQMenuItem* jfile = items->GetItem(0);
  ASSERT_EQ(jfile->GetSubItems()->GetCount(), 4);
  TIWZQJQMenuItem* jopen = items->FindByMenuItemName("mOpen");
  ASSERT_NE(jopen, nullptr);
  EXPECT_EQ(jopen->GetCaption(), "Open");
  EXPECT_EQ(jopen->GetHint(), "Opens");
  EXPECT_EQ(jopen->GetPicture()->GetImageIndex(), 3);
  EXPECT_EQ(jopen->GetTag(), 7);
  EXPECT_TRUE(jopen->GetOnClick()->GetOnSimpleEvent().Assigned());
  TIWZQJQMenuItem* line = items->FindByMenuItemName("mLine");
  EXPECT_TRUE(line->GetSeparator());
  EXPECT_EQ(line->GetCaption(), "");
  TIWZQJQMenuItem* jhidden = items->FindByMenuItemName("mHidden");
  EXPECT_FALSE(jhidden->GetVisible());
  EXPECT_TRUE(jhidden->GetDisabled());
  TIWZQJQMenuItem* jsave = items->FindByMenuItemName("mSave");
  EXPECT_EQ(jsave->GetAction(), test.Action);
  EXPECT_EQ(jsave->GetCaption(), "Save");
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_1_A" rel="separator" class=""></a>)"));
  EXPECT_THAT(tag, HasSubstr(R"(<a id="MENU1_0_2_A" disabled="true" isInvisible="true" class="{disabled:true}">Hidden</a>)"));
  EXPECT_THAT(tag, Not(HasSubstr("Stale")));
  // The next render imports again, without doubles.
  Tag();
  // Reads the item from the collection again rather than through jfile, since the second import
  // may have replaced it.
  EXPECT_EQ(Menu->GetMenuItems()->GetItem(0)->GetSubItems()->GetCount(), 4);
  // The menu took the main menu's image list.
  vcl::TImageList* images = rtl::Create<vcl::TImageList>(Form);
  main->SetImages(images);
  // The list was given to the main menu after the two were linked, so the link is dropped and set
  // again for the menu to take it.
  Menu->SetMainMenu(nullptr);
  Menu->SetMainMenu(main);
  EXPECT_EQ(Menu->GetImages(), images);
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

class MenuActionFixture : public zqtest::TWithTestAction<MenuFixture, THandlers> {};

TEST_F(MenuActionFixture, LinkingTakesTheActionsValues) {
  TIWZQJQMenuItem* item = Add("");
  item->SetAction(Action);
  EXPECT_EQ(item->GetCaption(), "Save");
  EXPECT_EQ(item->GetHint(), "Saves");
  EXPECT_EQ(item->GetPicture()->GetImageIndex(), 2);
  // The menu had no image list of its own, so linking the first action brings the action's list
  // along. Without it the image index would have nothing to refer to.
  EXPECT_EQ(Menu->GetImages(), Images);
  // The handler is to see the action as its sender and not the menu item, as in a VCL menu.
  EXPECT_EQ(item->GetOnClick()->GetSimpleEventSender(), Action);
  EXPECT_TRUE(item->GetOnClick()->GetHasScript());
}

TEST_F(MenuActionFixture, ActionChangeWithAndWithoutCheckDefaults) {
  // The item is not linked: only ActionChange moves values.
  TIWZQJQMenuItem* item = Add("Mine");
  item->SetHint("My hint");
  item->GetPicture()->SetImageIndex(5);
  // Gives the action a state that differs from the item's, so that the check on GetDisabled
  // further down can tell whether it was taken.
  Action->SetEnabled(false);
  item->ActionChange(Action, true);  // only where the item keeps its default
  EXPECT_EQ(item->GetCaption(), "Mine");
  EXPECT_EQ(item->GetHint(), "My hint");
  EXPECT_EQ(item->GetPicture()->GetImageIndex(), 5);
  EXPECT_EQ(Menu->GetImages(), Images);  // the picture is empty and the menu had no list
  // The enabled state is taken with defaults checked only by a disabled item.
  EXPECT_FALSE(item->GetDisabled());
  item->SetDisabled(true);
  Action->SetEnabled(true);
  item->ActionChange(Action, true);
  EXPECT_FALSE(item->GetDisabled());
  // Visibility likewise: a hidden item takes the action's.
  item->SetVisible(false);
  item->ActionChange(Action, true);
  EXPECT_TRUE(item->GetVisible());
  // A handler of its own stays with defaults checked (the first call took
  // the action's, the item having none).
  EXPECT_EQ(item->GetOnClick()->GetSimpleEventSender(), Action);
  // Undoes what the first call took and gives the item a handler of its own, so that the next call
  // has something to keep.
  item->GetOnClick()->SetSimpleEventSender(nullptr);
  item->GetOnClick()->SetOnSimpleEvent(rtl::TNotifyEvent(&H, &THandlers::Simple));
  item->ActionChange(Action, true);
  // A sender that is still null shows that the action's handler was not taken a second time.
  EXPECT_EQ(item->GetOnClick()->GetSimpleEventSender(), nullptr);

  Action->SetEnabled(false);
  // With false the item's own values no longer count: caption, hint, image and handler are
  // replaced, and the item becomes disabled because the action is.
  item->ActionChange(Action, false);  // everything
  EXPECT_EQ(item->GetCaption(), "Save");
  EXPECT_EQ(item->GetHint(), "Saves");
  EXPECT_TRUE(item->GetDisabled());
  EXPECT_EQ(item->GetPicture()->GetImageIndex(), 2);
  EXPECT_EQ(item->GetOnClick()->GetSimpleEventSender(), Action);
  // A plain object is no action.
  item->SetCaption("Kept");
  rtl::TObject other;
  // A sender of another class is ignored without an exception.
  item->ActionChange(&other, false);
  EXPECT_EQ(item->GetCaption(), "Kept");
}

TEST_F(MenuActionFixture, ActionClickReachesTheServerWithTheActionAsSender) {
  TIWZQJQMenuItem* file = Add("File");
  TIWZQJQMenuItem* item = Add("", file);
  item->SetAction(Action);
  rtl::TStringList params;
  // The path leads through File, at index 0, to its first sub-item, the way the page's script
  // would name the event.
  params.Add("ajaxevent=MenuItems.Items[0].SubItems.Items[0].OnClick");
  Callback(true);
  Menu->DoAjaxRequest(&params);
  Callback(false);
  EXPECT_EQ(H.Executes, 1);
  // The sender is the action here, whereas an item with its own handler passes itself, as
  // ClickReachesTheItemsHandlerWithTheItemAsSender checks.
  EXPECT_EQ(H.LastSender, Action);
}

TEST_F(MenuActionFixture, ActionChangesReachTheItem) {
  TIWZQJQMenuItem* item = Add("");
  item->SetAction(Action);
  // The link stays live: a change made to the action after linking moves on to the item by itself.
  Action->SetCaption("Store");
  EXPECT_EQ(item->GetCaption(), "Store");
  // Visibility of the action stays with the action (the item reports visible).
  Action->SetVisible(false);
  EXPECT_TRUE(item->GetVisible());
}

TEST_F(MenuActionFixture, FreeingTheActionOrTheImageListClearsTheReferences) {
  TIWZQJQMenuItem* file = Add("File");
  TIWZQJQMenuItem* item = Add("", file);
  item->SetAction(Action);
  // Confirms that linking brought the list along; if it had not, the null check after freeing the
  // list would prove nothing.
  ASSERT_EQ(Menu->GetImages(), Images);
  Action->Free();
  // The pointer belongs to the fixture, so it is cleared to keep later code from using the freed
  // action. The same goes for Images below.
  Action = nullptr;
  EXPECT_EQ(item->GetAction(), nullptr);
  Images->Free();
  Images = nullptr;
  EXPECT_EQ(Menu->GetImages(), nullptr);
  EXPECT_EQ(item->GetPicture()->GetImages(), nullptr);
  // Rendering once more shows that the menu still works with both gone.
  EXPECT_THAT(Tag(), HasSubstr("MENU1_0_0_A"));
}

// ---------------------------------------------------------------------------
// Teardown
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, FreeingARegionOrTheMainMenuClearsTheReferences) {
  iw::TIWRegion* region = rtl::Create<iw::TIWRegion>(Form);
  TIWZQJQMenuItem* file = Add("File");
  TIWZQJQMenuItem* a = Add("A", file);
  TIWZQJQMenuItem* b = Add("B", file);
  a->SetRegion(region);
  // Two items share one region, so clearing the references must go through all items and not stop
  // at the first match.
  b->SetRegion(region);
  vcl::TMainMenu* main = rtl::Create<vcl::TMainMenu>(Form);
  Menu->SetMainMenu(main);
  region->Free();
  EXPECT_EQ(a->GetRegion(), nullptr);
  EXPECT_EQ(b->GetRegion(), nullptr);
  main->Free();
  EXPECT_EQ(Menu->GetMainMenu(), nullptr);
  // Without its region the item is an ordinary one again and shows its caption. The main menu is
  // gone before this render, so no import touches the items added by hand.
  EXPECT_THAT(Tag(), HasSubstr(R"(<a id="MENU1_0_0_A" class="">A</a>)"));
}

TEST_F(MenuFixture, FormTeardownWithReferencesCreatedAfterTheMenu) {
  // Freed in reverse order of creation: these go before the menu, while the
  // form marks everything as going.
  iw::TIWRegion* region = rtl::Create<iw::TIWRegion>(Form);
  zqtest::TTestAction test;
  test.Create(Form, rtl::TNotifyEvent(&H, &THandlers::Execute));
  vcl::TMainMenu* main = rtl::Create<vcl::TMainMenu>(Form);
  TIWZQJQMenuItem* file = Add("File");
  Add("R", file)->SetRegion(region);
  Add("", file)->SetAction(test.Action);
  Menu->SetImages(test.Images);
  Menu->SetMainMenu(main);
  Form->Free();
  // The form has been freed here, so the fixture's pointer is cleared to keep TearDown from
  // reaching it a second time.
  Form = nullptr;
  SUCCEED();  // the sanitizer checks the teardown
}

TEST_F(MenuFixture, FormTeardownWithReferencesCreatedBeforeTheMenu) {
  // Drops the menu made in SetUp so that a new one can be created after the region and the action.
  // Being freed in reverse order, the menu then goes first, while what it refers to still exists.
  Menu->Free();
  iw::TIWRegion* region = rtl::Create<iw::TIWRegion>(Form);
  zqtest::TTestAction test;
  test.Create(Form, rtl::TNotifyEvent(&H, &THandlers::Execute));
  Menu = rtl::Create<TIWZQJQMenu>(Form);
  Menu->SetName("Menu1");
  TIWZQJQMenuItem* file = Add("File");
  Add("R", file)->SetRegion(region);
  Add("", file)->SetAction(test.Action);
  Form->Free();
  Form = nullptr;
  SUCCEED();
}

// ---------------------------------------------------------------------------
// Run-time changes
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, VisibleOutsideACallbackOrUnchangedQueuesNothing) {
  TwoRoots();
  TIWZQJQMenuItem* file = Menu->GetMenuItems()->GetItem(0);
  // Outside a callback the change is kept in the item alone; the next full render shows it.
  file->SetVisible(false);
  EXPECT_FALSE(file->GetVisible());
  file->SetVisible(true);
  Callback(true);
  // Inside a callback, but the item is already visible, so there is nothing to tell the browser.
  file->SetVisible(true);
  EXPECT_THAT(Answer(), Not(HasSubstr("mbmenu-invisible")));
  Callback(false);
  // The start-up script must not hold anything left over from the changes above either.
  EXPECT_THAT(Menu->GetRenderScript(), Not(HasSubstr("mbmenu-invisible")));
}

TEST_F(MenuFixture, VisibleDuringACallback) {
  TwoRoots();
  TIWZQJQMenuItem* file = Menu->GetMenuItems()->GetItem(0);
  TIWZQJQMenuItem* open = file->GetSubItems()->GetItem(1);
  std::string answer = During([&] { file->SetVisible(false); });
  EXPECT_THAT(answer, HasSubstr(R"($("#MENU1_0_ROOT").addClass("mbmenu-invisible");)"));
  answer = During([&] { open->SetVisible(false); });
  // A sub-item takes two statements where a root takes one. Its anchor gets the isInvisible
  // attribute that a render of a hidden item would give it, and the element with the id without _A
  // gets the class.
  EXPECT_THAT(answer, HasSubstr(R"($("#MENU1_0_1").addClass("mbmenu-invisible");$("#MENU1_0_1_A").attr("isInvisible","true");)"));
  answer = During([&] { open->SetVisible(true); });
  EXPECT_THAT(answer, HasSubstr(R"($("#MENU1_0_1").removeClass("mbmenu-invisible");$("#MENU1_0_1_A").removeAttr("isInvisible");)"));
}

TEST_F(MenuFixture, PictureChangeDuringACallback) {
  TwoRoots();
  TIWZQJQMenuItem* file = Menu->GetMenuItems()->GetItem(0);
  TIWZQJQMenuItem* open = file->GetSubItems()->GetItem(1);
  // Makes both pictures before the callback starts, so that what follows is a change to a picture
  // that already exists.
  file->GetPicture();
  open->GetPicture();
  std::string answer = During([&] { file->GetPicture()->SetUrl("/img/f.png"); });
  EXPECT_THAT(answer, HasSubstr(R"($("#MENU1_0_IMG").attr("src","\/img\/f.png");)"));
  answer = During([&] { file->GetPicture()->SetUrl(""); });
  // An empty URL falls back to the blank image, which keeps the cell's image element in use.
  EXPECT_THAT(answer, HasSubstr(R"($("#MENU1_0_IMG").attr("src","\/css\/blank.gif");)"));
  answer = During([&] { open->GetPicture()->SetUrl("/img/o'p.png"); });
  // Two layers of quoting: the metadata string turns o'p into o\'p, and the script string around
  // it doubles the backslash to o\\'p. The slash is escaped by the outer layer.
  EXPECT_THAT(answer, HasSubstr(R"($("#MENU1_0_1_A").attr("class","{img:'img\/o\\'p.png'}");)"));
}

TEST_F(MenuFixture, PictureChangeScriptRequiresACallback) {
  Add("File")->GetPicture();
  TIWZQJQMenuItem* item = Menu->GetMenuItems()->GetItem(0);
  // The right sender but no callback: there is no answer the script could go into, so the call
  // raises.
  EXPECT_THROW(item->AjaxPictureChanged(item->GetPicture()), EIWZQJQuery);
  // A sender that is not the item's picture is turned down with false, even outside a callback, so
  // the sender is looked at before the callback is required.
  EXPECT_FALSE(item->AjaxPictureChanged(Menu));
}

TEST_F(MenuFixture, OptionChangesDuringACallbackQueueNothing) {
  Add("File");
  // The width belongs to the start-up script, which the page has already run, so a change now is
  // kept for the next render.
  std::string answer = During([&] { Menu->GetJQMenuOptions()->SetMenuWidth(100); });
  EXPECT_THAT(answer, Not(HasSubstr("menuWidth")));
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

TEST_F(MenuFixture, ClickReachesTheItemsHandlerWithTheItemAsSender) {
  TwoRoots();
  TIWZQJQMenuItem* open = Menu->GetMenuItems()->GetItem(0)->GetSubItems()->GetItem(1);
  open->GetOnClick()->SetOnEvent(TIWZQEvent(&H, &THandlers::Click));
  open->GetOnClick()->SetAjax(true);
  // Just the start of the script is compared. The ampersand and the quotes appear as entities
  // because the script sits in an attribute.
  EXPECT_THAT(Tag(), HasSubstr(R"(<a id="MENU1_0_1_A" action="{   var url = &#39;&amp;ajaxevent=MenuItems.Items[0].SubItems.Items[1].OnClick&#39;;)"));
  rtl::TStringList params;
  params.Add("ajaxevent=MenuItems.Items[0].SubItems.Items[1].OnClick");
  Callback(true);
  Menu->DoAjaxRequest(&params);
  Callback(false);
  EXPECT_EQ(H.Clicks, 1);
  EXPECT_EQ(H.LastSender, open);
  rtl::TStringList bad;
  // There is no root at index 7. Such a path must raise and not be ignored or reach another item;
  // the count of clicks below stays at 1.
  bad.Add("ajaxevent=MenuItems.Items[7].OnClick");
  Callback(true);
  EXPECT_ANY_THROW(Menu->DoAjaxRequest(&bad));
  Callback(false);
  EXPECT_EQ(H.Clicks, 1);
}

}  // namespace zqtest_menu

namespace zqtest_menu {

TEST_F(MenuFixture, ImageListReachesEveryItemPicture) {
  vcl::TImageList* images = rtl::Create<vcl::TImageList>(Form);
  // Of the three levels, save alone is given a picture before the list arrives.
  TIWZQJQMenuItem* file = Add("File");
  TIWZQJQMenuItem* save = Add("Save", file);
  TIWZQJQMenuItem* deep = Add("Deep", save);
  save->GetPicture()->SetImageIndex(0);
  // Pictures not made yet are made on the way.
  Menu->SetImages(images);
  EXPECT_EQ(save->GetPicture()->GetImages(), images);
  // Asks through PictureIfAny because GetPicture would make the picture itself and so hide that
  // SetImages had not.
  EXPECT_NE(deep->PictureIfAny(), nullptr);
  EXPECT_EQ(deep->GetPicture()->GetImages(), images);
  // An item added after the list was set has to find it as well.
  EXPECT_EQ(Add("Later", file)->GetPicture()->GetImages(), images);
  // Removing the list must reach the same pictures, or they would go on pointing at it.
  Menu->SetImages(nullptr);
  EXPECT_EQ(save->GetPicture()->GetImages(), nullptr);
  EXPECT_EQ(file->GetPicture()->GetImages(), nullptr);
}

}  // namespace zqtest_menu
