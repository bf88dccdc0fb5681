// The tree view: the items' markup and names, the option literal with its
// plugin list, the render and destroy scripts with the events' fixed
// scripts, the links and look, the core commands, the posted selection and
// checks, node types from pictures, the reset, the item click reaching the
// server, and text that must stay inside its literal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/rich/IWZQJQTreeView.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/components/basic/ActionTestSupport.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_treeview {

using namespace zq;

/// A session with a form and one tree "T" (HTML name T).
class TreeFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  // The base SetUp runs first because the tree is created with Form as its owner and its parent.
  // The name T matters as much as the tree does: the item ids (T_0), the posted input names
  // (T_CHKDATA) and the selector $("#T") in the expected texts below are all built from it.
  void SetUp() override {
    TFormFixture::SetUp();
    Tree = rtl::Create<TIWZQJQTreeView>(Form);
    Tree->SetName("T");
    Tree->SetParent(Form);
  }
  // The debug switch is set through a free function and not on the fixture's objects, so it is put
  // back here. Being in TearDown, this also covers a test that stops early at a failed ASSERT;
  // otherwise later tests would get the debug scripts and file names.
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQTreeViewOptions* Opts() { return Tree->GetJQTreeViewOptions(); }
  TIWZQJQTreeViewCore* Core() { return Opts()->GetCore(); }
  /// The markup of the items.
  std::string Tag() {
    // Each call renders against a page context of its own, so a test can change the tree and ask
    // again without the earlier rendering showing through. A tree that yields no tag gives an
    // empty string.
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Tree, nullptr, &page);
    iw::TIWHTMLTagPtr t = Tree->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  std::string CssClass() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Tree, nullptr, &page);
    return Tree->RenderCSSClass(ctx);
  }
  std::string Style() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Tree, nullptr, &page);
    return Tree->RenderStyle(ctx);
  }
  /// The option literal as the page gets it (release form).
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, false); }
  // Without a parent the item goes to the root level, otherwise to the end of the parent's sub
  // items. The order of the Add calls therefore fixes the position numbers in the ids the tests
  // expect.
  TIWZQJQTreeViewItem* Add(const std::string& ACaption, TIWZQJQTreeViewItem* AParent = nullptr) {
    TIWZQJQTreeViewItem* item = AParent ? AParent->GetSubItems()->Add() : Tree->GetTreeNodes()->Add();
    item->SetCaption(ACaption);
    return item;
  }
  /// Root items a (children a1, a2) and b.
  void TwoRoots() {
    TIWZQJQTreeViewItem* a = Add("a");
    Add("a1", a);
    Add("a2", a);
    Add("b");
  }
  TIWZQJQTreeViewItem* Root(int i) { return Tree->GetTreeNodes()->GetItem(i); }
  /// The page's hidden inputs once the form has rendered the tree.
  std::string HiddenInputs() {
    // The context handed to RenderChild has to be the one read afterwards, since rendering the
    // child is what puts its inputs there.
    iw::TIWPageContext40 page(&Session);
    iw::TIWContainerContext cc(Form, &Session);
    Form->RenderChild(Tree, cc, &page);
    return page.GetHiddenInputsTag().Render();
  }

  // A plain pointer to the tree made in SetUp with Form as owner; the fixture itself never frees
  // it.
  TIWZQJQTreeView* Tree = nullptr;
  // Receives the server side events. Tests read its Clicks count and its LastSender to see
  // whether, and for whom, a handler ran.
  zqtest::THandlerLog H;
};

// ---------------------------------------------------------------------------
// Markup and names
// ---------------------------------------------------------------------------

TEST_F(TreeFixture, ItemsAsNestedListsGolden) {
  // An id is the tree's name followed by the item's index on each level: a2 is the second child of
  // the first root, hence T_0_1. With no node type set, rel is that id plus _REL. The sub list
  // sits inside its parent's li, after the link.
  TwoRoots();
  EXPECT_EQ(Tag(),
            R"(<ul>)"
            R"x(<li id="T_0" rel="T_0_REL"><a href="javascript:void(0)" uniquename="T_0">a</a>)x"
            R"x(<ul><li id="T_0_0" rel="T_0_0_REL"><a href="javascript:void(0)" uniquename="T_0_0">a1</a></li>)x"
            R"x(<li id="T_0_1" rel="T_0_1_REL"><a href="javascript:void(0)" uniquename="T_0_1">a2</a></li></ul></li>)x"
            R"x(<li id="T_1" rel="T_1_REL"><a href="javascript:void(0)" uniquename="T_1">b</a></li>)x"
            R"(</ul>)");
}

TEST_F(TreeFixture, ClickHandlerUserAttributesAndTextStayMarkup) {
  // The caption is given as markup to show that it comes out as text: the angle brackets must
  // arrive as entities, or the caption would add elements of its own to the page.
  TIWZQJQTreeViewItem* a = Add("<b>a</b>");
  a->SetNodeRel("folder");
  a->GetOnClick()->SetScript("go();");
  TZQUserAttribute* first = a->GetUserAttributes()->Add();
  first->SetAttribute("data-x");
  // The value starts with a quote and a closing bracket, which unescaped would end the attribute
  // and the tag after the 1. It is expected as 1&quot;&gt;&lt;script&gt;.
  first->SetValue("1\"><script>");
  // An attribute with a value but no name has nothing to be written under. It is dropped whole,
  // and the named ones before and after it still come out in their order.
  TZQUserAttribute* unnamed = a->GetUserAttributes()->Add();
  unnamed->SetValue("lost");
  TZQUserAttribute* second = a->GetUserAttributes()->Add();
  second->SetAttribute("title");
  second->SetValue("t");
  // An OnClick object without script or handler writes no attribute.
  Add("b")->GetOnClick();
  const std::string tag = Tag();
  // Only the start of the onclick attribute is fixed here, and the script's own text is looked for
  // separately, so the test does not depend on what the control puts around go();.
  EXPECT_THAT(tag, HasSubstr(R"x(<li id="T_0" rel="folder"><a href="javascript:void(0)" uniquename="T_0" onclick=")x"));
  EXPECT_THAT(tag, HasSubstr(R"(go();)"));
  EXPECT_THAT(tag, HasSubstr(R"(data-x="1&quot;&gt;&lt;script&gt;" title="t">&lt;b&gt;a&lt;/b&gt;</a></li>)"));
  EXPECT_THAT(tag, Not(HasSubstr("lost")));
  EXPECT_THAT(tag, HasSubstr(R"x(<li id="T_1" rel="T_1_REL"><a href="javascript:void(0)" uniquename="T_1">b</a></li>)x"));
}

TEST_F(TreeFixture, UniqueNamesFollowPositions) {
  TwoRoots();
  // Both pointers are taken before anything moves, so the checks below follow the same items to
  // their new positions. They show that a name is worked out from the present position and is not
  // kept from when the item was added.
  TIWZQJQTreeViewItem* a2 = Root(0)->GetSubItems()->GetItem(1);
  TIWZQJQTreeViewItem* b = Root(1);
  // Removing a1 moves a2 from index 1 to 0 below the first root, so its name goes from T_0_1 to
  // T_0_0, and the default rel follows it.
  Root(0)->GetSubItems()->Delete(0);
  EXPECT_EQ(a2->GetUniqueName(), "T_0_0");
  EXPECT_EQ(a2->GetNodeRel(), "T_0_0_REL");
  // Moving b to the front pushes a to index 1. That renames a's children as well, although they
  // did not move within their own list: a2 becomes T_1_0.
  b->SetIndex(0);
  EXPECT_EQ(b->GetUniqueName(), "T_0");
  EXPECT_EQ(a2->GetUniqueName(), "T_1_0");
}

TEST_F(TreeFixture, ItemByNameIsDepthFirstAndCaseSensitive) {
  TwoRoots();
  TIWZQJQTreeViewItems* nodes = Tree->GetTreeNodes();
  struct TCase {
    const char* Name;
    const char* Caption;  // "" for none
  };
  // T_0_1 is found from the root list, so the search goes down into sub items. The same name with
  // a small t finds nothing, and neither does T_2, which is one past the last root, nor the empty
  // name.
  const TCase cases[] = {{"T_0_1", "a2"}, {"t_0_1", ""}, {"T_1", "b"}, {"T_0", "a"}, {"T_2", ""}, {"", ""}};
  for (const TCase& c : cases) {
    TIWZQJQTreeViewItem* found = nodes->ItemByName(c.Name);
    EXPECT_EQ(found ? found->GetCaption() : std::string(), c.Caption) << c.Name;
  }
}

TEST_F(TreeFixture, ReservedAttributeNamesAreRefused) {
  // A permitted name is set first, so that after each refusal the test can tell an untouched
  // attribute from one that was emptied or overwritten.
  TZQUserAttribute* attr = Add("a")->GetUserAttributes()->Add();
  attr->SetAttribute("data-kept");
  // The reserved names are refused in whatever case they are written; href appears in two
  // spellings to show it. These are the attributes the link writes itself, so a user attribute of
  // the same name would appear twice in the tag.
  for (const char* name : {"HREF", "href", "UniqueName", "onClick"}) {
    // The exception is caught by hand because its text is checked too: the message must repeat the
    // name exactly as the caller spelled it, not in a normalised case.
    try {
      attr->SetAttribute(name);
      ADD_FAILURE() << name << " was taken";
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(std::string(e.what()), std::string("You can not use reserved word: \"") + name + "\"");
    }
    EXPECT_EQ(attr->GetAttribute(), "data-kept");
  }
}

// ---------------------------------------------------------------------------
// Literal and scripts
// ---------------------------------------------------------------------------

TEST_F(TreeFixture, EmptyTreeHasNoListAndNoPluginsMember) {
  // Without items there is no tag at all, rather than an empty ul. The plugin text is empty too,
  // and then the literal leaves the plugins member out instead of writing an empty list; the
  // script still starts jstree, with {}.
  EXPECT_EQ(Tag(), "");
  EXPECT_EQ(Literal(), "{}");
  EXPECT_EQ(Opts()->GetPlugins(), "");
  EXPECT_EQ(Tree->GetRenderScript(), R"($(function(){ $("#T").jstree( {} ); }); )");
}

TEST_F(TreeFixture, RenderScriptSixLinesReleaseAndDebug) {
  TwoRoots();
  // Asking for these two plugins is enough to list them; no SetPluginActive is needed. The other
  // plugins used in these tests, such as ui and checkbox, are listed only once they are activated.
  Opts()->GetHTMLPlugin();
  Opts()->GetThemesPlugin();
  EXPECT_EQ(Opts()->GetPlugins(), R"(["html_data","themes"])");
  EXPECT_EQ(Tree->GetRenderScript(),
            R"($(function(){ $("#T").jstree( {themes:{themefolder:"\/css\/tree-themes\/"},plugins:["html_data","themes"]} ); }); )");
  // In debug form the script is spread over lines ended by CR and LF, and the literal is written
  // in its own debug layout. The expected text takes that literal from AsJSon with the first
  // argument true, so only the lines around it are fixed here.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Tree->GetRenderScript(),
            "$(function(){\r\n$(\"#T\").jstree(\r\n" +
                Opts()->GetJSon()->AsJSon(true, true, false) + "\r\n);\r\n});\r\n");
}

TEST_F(TreeFixture, OptionObjectsAtTheirDefaultsWriteNothing) {
  // Made, each class's member table is checked against its properties.
  Opts()->GetCore()->GetStrings();
  // These getters are called for what they create. Of the plugins touched here only html_data
  // lists itself when asked for, which is why it is the single member of the literal below.
  Opts()->GetHTMLPlugin()->GetAjax();
  Opts()->GetUIPlugin()->GetInitiallySelect();
  Opts()->GetCheckBoxPlugin()->GetRealCheckBoxesNames();
  Opts()->GetTypesPlugin()->GetOptions()->GetIcon();
  Opts()->GetJQTreeViewZQThemeSettings();
  Tree->GetJQEvents()->GetOnClick();
  EXPECT_EQ(Literal(), R"({plugins:["html_data"]})");
  TIWZQJQTreeViewCore* core = Core();
  core->GetStrings()->SetNewNode("Neu");
  core->GetInitiallyOpen()->Add("3");
  // An entry that is not a number becomes 0 and is not skipped, so the entries 3 and x give [3,0].
  core->GetInitiallyOpen()->Add("x");
  // Zero is a real setting here, not an absent one. The default is 500, as the reset test shows,
  // so 0 differs from it and has to be written.
  core->SetAnimation(0);
  // The members do not follow the order of the calls above: strings was changed first but comes
  // after initially_open.
  EXPECT_EQ(Literal(), R"({core:{initially_open:[3,0],strings:{new_node:"Neu"},animation:0},plugins:["html_data"]})");
}

TEST_F(TreeFixture, PluginListFollowsActivationAndIsWrittenOnce) {
  Opts()->GetThemesPlugin();
  Opts()->GetUIPlugin()->SetPluginActive(true);
  Opts()->GetHTMLPlugin();
  // Activating a plugin that is already active must not list it a second time, nor move it behind
  // html_data.
  Opts()->GetUIPlugin()->SetPluginActive(true);
  EXPECT_EQ(Opts()->GetPlugins(), R"(["themes","ui","html_data"])");
  // Switching off takes out just this name; the two others keep their order.
  Opts()->GetUIPlugin()->SetPluginActive(false);
  EXPECT_EQ(Opts()->GetPlugins(), R"(["themes","html_data"])");
  // An active plugin at its defaults is only named; its flag is never written.
  Opts()->GetCheckBoxPlugin()->SetPluginActive(true);
  EXPECT_THAT(Literal(), HasSubstr(R"(plugins:["themes","html_data","checkbox"])"));
  EXPECT_THAT(Literal(), Not(HasSubstr("checkbox:")));
  EXPECT_THAT(Literal(), Not(HasSubstr("pluginactive")));
  // One property away from its default is what brings in the plugin's own member; until then the
  // name in the plugin list is all there is.
  Opts()->GetCheckBoxPlugin()->SetTwoState(true);
  EXPECT_THAT(Literal(), HasSubstr("checkbox:{two_state:true}"));
}

TEST_F(TreeFixture, DestroyScriptUnbindsTheBoundEvents) {
  // The script asks for jstree's instance id first, so it does nothing on an element where no tree
  // was started. With no events bound, destroy is the only step inside the condition.
  EXPECT_EQ(Tree->GetPluginDestroyJs(),
            R"(if (typeof ($("#T").data("jstree_instance_id")) != "undefined") {;$("#T").jstree("destroy");})");
  Tree->GetJQEvents()->GetOnDblClick()->SetScript("function (e){alert(1);}");
  // The ui plugin binds select_node for the tree's own use even when the developer has no OnSelect
  // code, so the destroy script must unbind it too. The off calls do not follow the order of
  // setting: dblclick was set first here and comes second.
  Opts()->GetUIPlugin()->SetPluginActive(true);
  EXPECT_EQ(Tree->GetPluginDestroyJs(),
            R"(if (typeof ($("#T").data("jstree_instance_id")) != "undefined") {;$("#T").jstree("destroy");)"
            R"($("#T").off("select_node.jstree");$("#T").off("dblclick.jstree");})");
}

TEST_F(TreeFixture, SelectionFixedScriptComesBeforeTheDevelopersCode) {
  Opts()->GetUIPlugin()->SetPluginActive(true);
  // This is the code the tree adds by itself: it copies the selected node's uniquename into the
  // hidden input T_SELNODE and reports that input as changed, so that the server gets the
  // selection. The uniquename is the same text as the item's id, for example T_0_1.
  const std::string fixed =
      R"(var $input = $("input[name='T_SELNODE']"), )"
      R"(     inputval = $(data.args[0]).attr("uniquename"); )"
      R"($input.val(inputval); )"
      R"(AddChangedControl("T_SELNODE"); )";
  // No script of the developer's: the handler still stores the selection.
  EXPECT_EQ(Tree->GetRenderScript(),
            R"($(function(){ $("#T").jstree( {plugins:["ui"]} ); )"
            R"($("#T").on("select_node.jstree", function (event, data){)" + fixed + R"(}); }); )");
  // Only the body of the developer's function is taken, and it is placed after the fixed code
  // within one handler. A return in the developer's code therefore cannot keep the selection from
  // being stored.
  Tree->GetJQEvents()->GetOnSelect()->SetScript("function (event, data){mine();}");
  EXPECT_THAT(Tree->GetRenderScript(), HasSubstr(fixed + "mine();"));
  // Without the plugin there is nothing to store and no handler to bind.
  Opts()->GetUIPlugin()->SetPluginActive(false);
  Tree->GetJQEvents()->GetOnSelect()->SetScript("");
  EXPECT_THAT(Tree->GetRenderScript(), Not(HasSubstr("select_node")));
}

TEST_F(TreeFixture, LoadedFixedScriptBindsTheCheckStore) {
  Opts()->GetCheckBoxPlugin()->SetPluginActive(true);
  // Here the developer's body comes first and the fixed code after it, the reverse of the
  // selection handler. The fixed part binds change_state inside loaded, and each change writes the
  // full set of checked ids anew, with a comma after every one, as in T_0,T_1_0,. The posted
  // checks are read in that same form.
  Tree->GetJQEvents()->GetOnLoaded()->SetScript("function (e,obj){mine();}");
  EXPECT_THAT(Tree->GetRenderScript(),
              HasSubstr(R"($("#T").on("loaded.jstree", function (e,obj){mine();)"
                        R"(  $(this).bind("change_state.jstree",function(e,obj){ )"
                        R"(    var $this = $(this), )"
                        R"(        $chkList = $this.jstree("get_checked",null,true), )"
                        R"(        $input = $("input[name='T_CHKDATA']"), )"
                        R"(        inputval = ""; )"
                        R"(    $.each($chkList,function(idx,item){ )"
                        R"(      inputval += item.id + ","; )"
                        R"(    }); )"
                        R"(    $input.val(inputval); )"
                        R"(    AddChangedControl("T_CHKDATA"); )"
                        R"(  }); }); )"));
}

// ---------------------------------------------------------------------------
// Links and look
// ---------------------------------------------------------------------------

TEST_F(TreeFixture, ScriptLinksByDebugSwitch) {
  for (bool debug : {false, true}) {
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    Tree->GetScriptLinks(&links);
    // The three indexes below count back from the end, so a shorter list has to stop the test
    // here.
    ASSERT_GE(links.GetCount(), 3);
    // The tree's own files are expected last, in this order. What comes before them is not fixed,
    // so links added ahead of them do not disturb the test.
    const int n = links.GetCount();
    EXPECT_EQ(links.Get(n - 3), debug ? "TreeView/jquery.jstree.js" : "TreeView/jquery.jstree.min.js");
    EXPECT_EQ(links.Get(n - 2),
              debug ? "jquery_ui/plugins/jquery.hotkeys.js" : "jquery_ui/plugins/jquery.hotkeys.min.js");
    EXPECT_EQ(links.Get(n - 1), JqCookiesFileName());
  }
}

TEST_F(TreeFixture, ThemeSettingsClassAndStyle) {
  struct TCase {
    bool Enable, UseFont;
    vcl::TColor Color;
    bool AutoWidth;
    bool Widget;
    const char* StyleHas;     // "" for nothing to find
    const char* StyleHasNot;  // "" for nothing to miss
  };
  // The class ui-widget needs both Enable and UseFont: row three has Enable alone and must not get
  // it. The background needs Enable and a colour other than clNone, so red is written as #ff0000
  // in row three but not in row four, where the settings are off. Width is independent of both and
  // appears only when AutoWidth is off.
  const TCase cases[] = {
      {false, true, vcl::clNone, true, false, "", "width:"},
      {true, true, vcl::clNone, true, true, "", "background-color"},
      {true, false, vcl::RGB(255, 0, 0), true, false, "background-color:#ff0000;", ""},
      {false, true, vcl::RGB(255, 0, 0), false, false, "width:150px", "background-color"},
      {true, true, vcl::RGB(0, 0, 255), false, true, "background-color:#0000ff;", ""},
  };
  // The rows share one tree, so every row sets all four values; a value left out would be carried
  // over from the row before.
  for (const TCase& c : cases) {
    TIWZQJQTreeViewZQThemeSettings* s = Opts()->GetJQTreeViewZQThemeSettings();
    s->SetEnable(c.Enable);
    s->SetUseUIThemeFont(c.UseFont);
    s->SetTreeBgColor(c.Color);
    Opts()->SetAutoWidth(c.AutoWidth);
    const std::string cls = CssClass();
    EXPECT_EQ(cls.find("ui-widget") != std::string::npos, c.Widget) << cls;
    iw::TIWHTMLTag sheets("");
    // The design view is rendered by a separate method, so the class rule is checked on both ways
    // out. A missing tag stops the test before it is used.
    iw::TIWHTMLTagPtr design = Tree->RenderDesignHTML(&sheets);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->GetParam("class") == "ui-widget", c.Widget);
    const std::string style = Style();
    // The empty text must be skipped, not searched for: every string contains it, so the second
    // check would fail on every row that uses it.
    if (*c.StyleHas) {
      EXPECT_THAT(style, HasSubstr(c.StyleHas));
    }
    if (*c.StyleHasNot) {
      EXPECT_THAT(style, Not(HasSubstr(c.StyleHasNot)));
    }
  }
  // The settings are the server's: never part of the literal.
  EXPECT_THAT(Literal(), Not(HasSubstr("autowidth")));
  EXPECT_THAT(Literal(), Not(HasSubstr("enable")));
}

// ---------------------------------------------------------------------------
// Core commands
// ---------------------------------------------------------------------------

TEST_F(TreeFixture, CoreCommandsGolden) {
  TwoRoots();
  TIWZQJQTreeViewCore* core = Core();
  // Passed to jsCreateNode as the new node's data. It must come out as a plain object at the end
  // of the call, while an empty ISuperObject leaves that argument out altogether.
  ISuperObject data = SO(R"({"data":"New","attr":{"rel":"file"}})");
  struct TCase {
    std::string Script, Expected;
  };
  // The numbers are root indexes, written as the item's id: 0 gives T_0. An index with no root
  // item, such as 7 in jsGetText, gives -1. In the expand and collapse rows a true second argument
  // goes with the open_all and close_all forms. A move position is quoted when it is a word and
  // bare when it is a number, so last becomes 'last' and 2 stays 2; jsCreateNode instead writes
  // its position as given, quotes included.
  const TCase cases[] = {
      {core->jsExpandNode(0, false, true), R"($("#T").jstree("open_node",T_0,false,true);)"},
      {core->jsExpandNode(5, true, false), R"($("#T").jstree("open_all",-1,false);)"},
      {core->jsCollapseNode(1, false, false), R"($("#T").jstree("close_node",T_1,false);)"},
      {core->jsCollapseNode(-1, true, true), R"($("#T").jstree("close_all",-1,true);)"},
      {core->jsRefresh(0), R"($("#T").jstree("refresh",T_0))"},
      {core->jsLock(), R"($("#T").jstree("lock");)"},
      {core->jsUnlock(), R"($("#T").jstree("unlock");)"},
      {core->jsMove(0, 1, "last", false, false), R"($("#T").jstree("move_node",T_0,T_1,'last',false,false,false);)"},
      {core->jsMove(1, 0, "2", true, true), R"($("#T").jstree("move_node",T_1,T_0,2,true,false,true);)"},
      {core->jsMove(0, 1, "it's", false, false),
       R"($("#T").jstree("move_node",T_0,T_1,'it\'s',false,false,false);)"},
      {core->jsCreateNode(0, "\"last\"", ISuperObject()), R"($("#T").jstree("create_node",T_0,"last");)"},
      {core->jsCreateNode(-1, "0", data),
       R"($("#T").jstree("create_node",-1,0,{"data":"New","attr":{"rel":"file"}});)"},
      {core->jsRename(1, "B"), R"($("#T").jstree("rename_node",T_1,"B");)"},
      {core->jsDelete(0), R"($("#T").jstree("delete_node",T_0);)"},
      {core->jsGetText(7), R"($("#T").jstree("get_text",-1);)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script, c.Expected);
}

TEST_F(TreeFixture, TextStaysOneLiteral) {
  TwoRoots();
  // The text holds both kinds of quote, a backslash, a closing script tag and a comment start:
  // each could end the literal, the script element or the line if written as it stands.
  const std::string hostile = "a\"b'c\\</script><script>alert(1)//";
  // Inside double quotes the double quote, the backslash and the slash are escaped and the single
  // quote stays. Writing <\/script> matters because an HTML parser would otherwise end the script
  // element there, whatever the JavaScript quoting says.
  EXPECT_EQ(Core()->jsRename(0, hostile),
            R"($("#T").jstree("rename_node",T_0,"a\"b'c\\<\/script><script>alert(1)\/\/");)");
  EXPECT_EQ(Core()->jsMove(0, 1, hostile, false, false),
            R"($("#T").jstree("move_node",T_0,T_1,'a\"b\'c\\\u003C/script\u003E\u003Cscript\u003Ealert(1)//',false,false,false);)");
}

TEST_F(TreeFixture, CommandsQueueInACallbackAndRaiseOutsideARequest) {
  TwoRoots();
  // A callback whose processing is over takes no script.
  Session.SetIsCallBack(true);
  try {
    Core()->ExpandAllNodes();
    ADD_FAILURE() << "queued after the callback";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "The IW Session is not processing submit!");
  }
  EXPECT_THROW(Core()->Rename(0, "x"), EIWZQJQuery);
  // The flag is cleared again so that the calls below start from a plain session.
  Session.SetIsCallBack(false);
  // Inside a request the same calls do not raise. Both scripts are expected in the one answer, so
  // the second command does not replace the first.
  const std::string answer = During([&] {
    Core()->ExpandAllNodes();
    Core()->Rename(1, "New name");
  });
  EXPECT_THAT(answer, HasSubstr(R"($("#T").jstree("open_all",-1,false);)"));
  EXPECT_THAT(answer, HasSubstr(R"($("#T").jstree("rename_node",T_1,"New name");)"));
}

// ---------------------------------------------------------------------------
// Posted state
// ---------------------------------------------------------------------------

TEST_F(TreeFixture, PostedChecks) {
  TwoRoots();
  TIWZQJQTreeViewCheckBoxPlugin* checks = Opts()->GetCheckBoxPlugin();
  struct TCase {
    bool Active;
    const char* Name;
    const char* Posted;
    const char* After;  // CommaText of CheckedItems
  };
  // The rows build on one another. The comma at the end of the posted text adds no empty entry,
  // and the input's name is matched without regard to case. A post replaces the list: after
  // T_0,T_0_1 the second row leaves only T_1, and an empty post clears it. In the last row the
  // plugin is inactive, so T_0 is not taken.
  const TCase cases[] = {
      {true, "T_CHKDATA", "T_0,T_0_1,", "T_0,T_0_1"},
      {true, "t_chkdata", "T_1,", "T_1"},
      {true, "T_CHKDATA", "", ""},
      {false, "T_CHKDATA", "T_0,", ""},
  };
  for (const TCase& c : cases) {
    checks->SetPluginActive(c.Active);
    Tree->SetValueByName(c.Name, c.Posted);
    EXPECT_EQ(checks->GetCheckedItems()->GetDelimitedText(), c.After) << c.Posted;
  }
  // The last row left the checkbox plugin inactive, so its input must not be among the names yet.
  rtl::TStringList names;
  Tree->GetInputControlNames(&names);
  EXPECT_EQ(names.IndexOf("T_CHKDATA"), -1);
  checks->SetPluginActive(true);
  Opts()->GetUIPlugin()->SetPluginActive(true);
  Tree->GetInputControlNames(&names);
  const int chk = names.IndexOf("T_CHKDATA");
  EXPECT_GE(chk, 0);
  // The checks input is named directly before the selection input.
  EXPECT_EQ(names.IndexOf("T_SELNODE"), chk + 1);
}

// The page shown afresh starts from the checks the server holds: their items
// carry the checkbox plugin's mark and the checks input holds their ids as
// the browser writes them, so that the next check posts every check. Where
// checks are the selection and the cookies plugin keeps it, the cookie decides.
TEST_F(TreeFixture, HeldChecksStartCheckedAndFillTheChecksInput) {
  TwoRoots();
  const std::string unmarked = R"(<ul>)"
      R"x(<li id="T_0" rel="T_0_REL"><a href="javascript:void(0)" uniquename="T_0">a</a>)x"
      R"x(<ul><li id="T_0_0" rel="T_0_0_REL"><a href="javascript:void(0)" uniquename="T_0_0">a1</a></li>)x"
      R"x(<li id="T_0_1" rel="T_0_1_REL"><a href="javascript:void(0)" uniquename="T_0_1">a2</a></li></ul></li>)x"
      R"x(<li id="T_1" rel="T_1_REL"><a href="javascript:void(0)" uniquename="T_1">b</a></li>)x"
      R"(</ul>)";
  // Differs from the unmarked text only in the class on T_0_1 and T_1. The parent T_0 gets no mark
  // although one of its children is checked, since only the ids in the held list are marked.
  const std::string marked = R"(<ul>)"
      R"x(<li id="T_0" rel="T_0_REL"><a href="javascript:void(0)" uniquename="T_0">a</a>)x"
      R"x(<ul><li id="T_0_0" rel="T_0_0_REL"><a href="javascript:void(0)" uniquename="T_0_0">a1</a></li>)x"
      R"x(<li id="T_0_1" rel="T_0_1_REL" class="jstree-checked"><a href="javascript:void(0)" uniquename="T_0_1">a2</a></li></ul></li>)x"
      R"x(<li id="T_1" rel="T_1_REL" class="jstree-checked"><a href="javascript:void(0)" uniquename="T_1">b</a></li>)x"
      R"(</ul>)";
  const std::string empty = R"(<input type="hidden" name="T_CHKDATA" id="T_CHKDATA" value="">)";
  struct TCase {
    const char* Name;
    bool Checks, Cookies, OverrideUi;
    const char* Held;  // as the browser posts it
    // A reference to one of the two strings above, which therefore have to outlive the table.
    const std::string& Markup;
    std::string Inputs;
  };
  // An id that belongs to no item, like gone, marks nothing but stays in the input's value.
  // Cookies alone do not hold the server's checks back; only together with OverrideUi do both the
  // marks and the input's value stay empty. Without the checkbox plugin the input itself is
  // missing, not just empty.
  const TCase cases[] = {
      {"nothing held", true, false, false, "", unmarked, empty},
      {"held ids, one of no item", true, false, false, "T_0_1,T_1,gone,", marked,
       R"(<input type="hidden" name="T_CHKDATA" id="T_CHKDATA" value="T_0_1,T_1,gone,">)"},
      {"cookies keep the selection, not the checks", true, true, false, "T_0_1,T_1,", marked,
       R"(<input type="hidden" name="T_CHKDATA" id="T_CHKDATA" value="T_0_1,T_1,">)"},
      {"checks are the selection the cookies keep", true, true, true, "T_0_1,T_1,", unmarked, empty},
      {"no checkbox plugin", false, false, false, "", unmarked, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIWZQJQTreeViewCheckBoxPlugin* checks = Opts()->GetCheckBoxPlugin();
    // A post is ignored while the plugin is inactive, so it is switched on to load the held list
    // and only then set to the state of the row. The tree is shared by the rows, and the post also
    // replaces what the row before left.
    checks->SetPluginActive(true);
    Tree->SetValueByName("T_CHKDATA", c.Held);
    checks->SetPluginActive(c.Checks);
    checks->SetOverrideUi(c.OverrideUi);
    Opts()->GetCookiesPlugin()->SetPluginActive(c.Cookies);
    EXPECT_EQ(Tag(), c.Markup);
    EXPECT_EQ(HiddenInputs(), R"(<div id="IW_HIDDEN_INPUTS">)" + c.Inputs + "</div>");
  }
}

TEST_F(TreeFixture, PostedChecksBeyondTheBoundKeepTheList) {
  TwoRoots();
  TIWZQJQTreeViewCheckBoxPlugin* checks = Opts()->GetCheckBoxPlugin();
  checks->SetPluginActive(true);
  // Gives the list a known content, so that a refused post can be told from one that emptied or
  // partly filled it.
  Tree->SetValueByName("T_CHKDATA", "T_0,");
  // The first controller made is the server's.
  std::unique_ptr<iw::TIWServerControllerBase> own;
  // A controller is made only when there is none yet, and then lives until the end of this test.
  // An existing one is used as it is and is not owned here.
  if (!iw::GServerController) own = std::make_unique<iw::TIWServerControllerBase>();
  iw::TIWServerControllerBase* controller = iw::GServerController;
  ASSERT_NE(controller, nullptr);
  const int old = controller->GetMaxPostedListItems();
  controller->SetMaxPostedListItems(2);
  // Three ids against a bound of two must raise. The check does not end the test when it fails, so
  // the old bound on the next line is put back in either case.
  EXPECT_THROW(Tree->SetValueByName("T_CHKDATA", "T_0,T_1,T_0_0,"), EIWZQJQuery);
  controller->SetMaxPostedListItems(old);
  EXPECT_EQ(checks->GetCheckedItems()->GetDelimitedText(), "T_0");
}

TEST_F(TreeFixture, PostedSelection) {
  TwoRoots();
  TIWZQJQTreeViewUIPlugin* ui = Opts()->GetUIPlugin();
  struct TCase {
    bool Active;
    const char* Posted;
    const char* Selected;  // caption, "" for none
  };
  // Again the order counts. The third row keeps a2 from the second, because an inactive plugin
  // takes no post. T_9 names no item and clears the selection, so the fifth row selects b once
  // more; otherwise the last row could not show that an empty post clears it too.
  const TCase cases[] = {
      {true, "T_1", "b"},
      {true, "T_0_1", "a2"},
      {false, "T_0", "a2"},  // inactive: kept
      {true, "T_9", ""},
      {true, "T_1", "b"},
      {true, "", ""},
  };
  for (const TCase& c : cases) {
    ui->SetPluginActive(c.Active);
    Tree->SetValueByName("T_SELNODE", c.Posted);
    EXPECT_EQ(ui->GetSelectedNode() ? ui->GetSelectedNode()->GetCaption() : std::string(), c.Selected) << c.Posted;
  }
}

TEST_F(TreeFixture, DeletingTheSelectedItemOrItsParentClearsTheSelection) {
  TwoRoots();
  TIWZQJQTreeViewUIPlugin* ui = Opts()->GetUIPlugin();
  ui->SetPluginActive(true);
  Tree->SetValueByName("T_SELNODE", "T_0_1");
  // Freeing b, which is not selected, must leave the selection alone. It also shifts no index on
  // the way to a2.
  Root(1)->Free();  // another item
  ASSERT_NE(ui->GetSelectedNode(), nullptr);
  // The selected a2 goes together with its parent and is never deleted by name. The plugin has to
  // notice this as well, or GetSelectedNode would return a pointer to a freed item.
  Tree->GetTreeNodes()->Delete(0);  // the parent
  EXPECT_EQ(ui->GetSelectedNode(), nullptr);
  // The tree is empty by now, so the new item is the first root and answers to T_0.
  Add("c");
  Tree->SetValueByName("T_SELNODE", "T_0");
  ASSERT_NE(ui->GetSelectedNode(), nullptr);
  Tree->GetTreeNodes()->Clear();
  EXPECT_EQ(ui->GetSelectedNode(), nullptr);
}

// ---------------------------------------------------------------------------
// Pictures as node types, reset, clicks, image list
// ---------------------------------------------------------------------------

TEST_F(TreeFixture, PicturesBecomeNodeTypesTheLaterPictureWinning) {
  TIWZQJQTreeViewItem* a = Add("a");
  TIWZQJQTreeViewItem* a1 = Add("a1", a);
  TIWZQJQTreeViewItem* b = Add("b");
  Add("c");  // no picture: no type
  // Two items share the type folder with different pictures. a1 comes after its parent a in tree
  // order, so its picture is the one the type ends up with.
  a->SetNodeRel("folder");
  a1->SetNodeRel("folder");
  b->SetNodeRel("file");
  a->GetPicture()->SetUrl("/img/closed.png");
  a1->GetPicture()->SetUrl("/img/open.png");
  b->GetPicture()->SetUrl("/img/file.png");
  // Called for its effect, not its text: rendering collects the pictures into node types and
  // activates the types plugin, which this test never does itself.
  Tree->GetRenderScript();
  TIWZQJQTreeViewTypesPlugin* types = Opts()->GetTypesPlugin();
  EXPECT_TRUE(types->GetPluginActive());
  auto* list = static_cast<TIWZQJQTreeViewTypesList*>(types->GetTypes());
  // Three pictures on two node types make two entries. The item without a picture adds none, and
  // the count must hold before the entries are looked up.
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItemByNodeRel("folder")->GetIcon()->GetImage(), "/img/open.png");
  EXPECT_EQ(list->GetItemByNodeRel("file")->GetIcon()->GetImage(), "/img/file.png");
  EXPECT_THAT(Literal(),
              HasSubstr(R"(types:{types:{folder:{icon:{image:"\/img\/open.png"}},file:{icon:{image:"\/img\/file.png"}}}})"));
  // A second render finds the types it made.
  Tree->GetRenderScript();
  EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(TreeFixture, TypesLiteral) {
  TIWZQJQTreeViewTypesPlugin* types = Opts()->GetTypesPlugin();
  // Active with everything at its default, the plugin is named in the list but writes no member of
  // its own.
  types->SetPluginActive(true);
  EXPECT_THAT(Literal(), Not(HasSubstr("types:{")));
  // General settings with no type: they are the whole member.
  types->GetOptions()->SetMaxDepth(3);
  EXPECT_THAT(Literal(), HasSubstr("types:{max_depth:3}"));
  auto* list = static_cast<TIWZQJQTreeViewTypesList*>(types->GetTypes());
  TIWZQJQTreeViewTypesItem* folder = list->Add();
  folder->SetNodeRel("folder");
  folder->SetMaxChildren(2);
  // A type with a name and nothing else is still written, as an empty object, unlike the nameless
  // one below, whose max_children of 9 has no key to go under.
  list->Add()->SetNodeRel("file");
  list->Add()->SetMaxChildren(9);  // no node type: adds nothing
  EXPECT_THAT(Literal(), HasSubstr("types:{max_depth:3,types:{folder:{max_children:2},file:{}}}"));
}

TEST_F(TreeFixture, ResetJSonPropsLeavesHtmlDataAndThemes) {
  Opts()->GetUIPlugin()->SetPluginActive(true);
  Opts()->GetCheckBoxPlugin()->SetPluginActive(true);
  // The folder and the animation are moved off their defaults so that the reset has something to
  // undo in plugin options and in core options alike.
  Opts()->GetThemesPlugin()->SetThemesFolder("mine/");
  Opts()->GetCore()->SetAnimation(0);
  Tree->ResetJSonProps();
  // The reset does not lead to an empty list: html_data and themes are back in this order, which
  // is also the starting point the side effect test relies on.
  EXPECT_EQ(Opts()->GetPlugins(), R"(["html_data","themes"])");
  EXPECT_EQ(Opts()->GetThemesPlugin()->GetThemesFolder(), "css/tree-themes/");
  EXPECT_EQ(Opts()->GetCore()->GetAnimation(), 500);
  EXPECT_FALSE(Opts()->GetUIPlugin()->GetPluginActive());
}

TEST_F(TreeFixture, ItemClickReachesItsHandlerThroughTheOwnerChain) {
  TwoRoots();
  TIWZQJQTreeViewItem* a2 = Root(0)->GetSubItems()->GetItem(1);
  a2->GetOnClick()->SetOnEvent(TIWZQEvent(&H, &zqtest::THandlerLog::Click));
  a2->GetOnClick()->SetAjax(true);
  // The event id is the path of properties from the tree to the event, with the same positions as
  // in the item's id: T_0_1 is Items[0], then SubItems.Items[1]. As positions change, so does the
  // id.
  EXPECT_EQ(a2->GetOnClick()->GetEventID(), "TreeNodes.Items[0].SubItems.Items[1].OnClick");
  // The markup has to send exactly the id the server can resolve, so the link's script is checked
  // against the same path that is posted below.
  EXPECT_THAT(Tag(), HasSubstr("ajaxevent=TreeNodes.Items[0].SubItems.Items[1].OnClick"));
  rtl::TStringList params;
  params.Add("ajaxevent=TreeNodes.Items[0].SubItems.Items[1].OnClick");
  Callback(true);
  Tree->DoAjaxRequest(&params);
  Callback(false);
  EXPECT_EQ(H.Clicks, 1);
  // The sender is the item that was clicked and not the tree that received the request.
  EXPECT_EQ(H.LastSender, a2);
  rtl::TStringList bad;
  // The path names a tenth root where only two exist. The request must raise instead of reaching
  // some other item, and the click count stays at 1.
  bad.Add("ajaxevent=TreeNodes.Items[9].OnClick");
  Callback(true);
  EXPECT_ANY_THROW(Tree->DoAjaxRequest(&bad));
  Callback(false);
  EXPECT_EQ(H.Clicks, 1);
}

TEST_F(TreeFixture, BrowserEventReachesTheServerHandler) {
  // A server handler alone, with no script, is enough to have the browser event bound. Its id
  // starts at JQEvents because the event belongs to the tree and not to an item.
  Tree->GetJQEvents()->GetOnHoverNode()->SetOnEvent(TIWZQEvent(&H, &zqtest::THandlerLog::Click));
  EXPECT_THAT(Tree->GetRenderScript(), HasSubstr(R"($("#T").on("hover_node.jstree", function (e,data){)"));
  rtl::TStringList params;
  params.Add("ajaxevent=JQEvents.OnHoverNode");
  Callback(true);
  Tree->DoAjaxRequest(&params);
  Callback(false);
  EXPECT_EQ(H.Clicks, 1);
}

TEST_F(TreeFixture, FreeingTheImageListDetachesItFromEveryPicture) {
  vcl::TImageList* images = rtl::Create<vcl::TImageList>(Form);
  TIWZQJQTreeViewItem* a = Add("a");
  TIWZQJQTreeViewItem* a1 = Add("a1", a);
  // The picture of a is asked for before the list is set, that of a1 only afterwards, so both
  // orders are covered.
  a->GetPicture();
  Tree->SetImages(images);
  EXPECT_EQ(a->GetPicture()->GetImages(), images);
  EXPECT_EQ(a1->GetPicture()->GetImages(), images);
  // A picture made later takes the list too.
  EXPECT_EQ(Add("b")->GetPicture()->GetImages(), images);
  // The list is freed while the tree and its pictures still refer to it. Every one of them has to
  // drop its pointer; one that kept it would reach into freed memory at its next use.
  images->Free();
  EXPECT_EQ(Tree->GetImages(), nullptr);
  EXPECT_EQ(a->GetPicture()->GetImages(), nullptr);
  EXPECT_EQ(a1->GetPicture()->GetImages(), nullptr);
}

}  // namespace zqtest_treeview

namespace zqtest_treeview {

// ---------------------------------------------------------------------------
// The other plugins
// ---------------------------------------------------------------------------

TEST_F(TreeFixture, PluginListSideEffects) {
  struct TCase {
    const char* Label;
    std::function<void(TIWZQJQTreeViewOptions*)> Change;
    const char* Plugins;
  };
  // Some plugins bring in the names they need and leave them behind: switching contextmenu off
  // removes only its own name, while ui and crrm stay. The themeroller takes themes out, and
  // switching it off does not bring themes back. Hotkeys adds what is missing, crrm before ui;
  // where ui is listed already only crrm is added.
  const TCase cases[] = {
      {"context menu", [](TIWZQJQTreeViewOptions* o) { o->GetContextMenuPlugin()->SetPluginActive(true); },
       R"(["html_data","themes","ui","crrm","contextmenu"])"},
      {"context menu off again",
       [](TIWZQJQTreeViewOptions* o) {
         o->GetContextMenuPlugin()->SetPluginActive(true);
         o->GetContextMenuPlugin()->SetPluginActive(false);
       },
       R"(["html_data","themes","ui","crrm"])"},
      {"themeroller", [](TIWZQJQTreeViewOptions* o) { o->GetThemerollerPlugin()->SetPluginActive(true); },
       R"(["html_data","themeroller"])"},
      {"themeroller off again",
       [](TIWZQJQTreeViewOptions* o) {
         o->GetThemerollerPlugin()->SetPluginActive(true);
         o->GetThemerollerPlugin()->SetPluginActive(false);
       },
       R"(["html_data"])"},
      {"hot keys with ui listed",
       [](TIWZQJQTreeViewOptions* o) {
         o->GetUIPlugin()->SetPluginActive(true);
         o->GetHotKeyPlugin()->SetPluginActive(true);
       },
       R"(["html_data","themes","ui","crrm","hotkeys"])"},
      {"hot keys off again",
       [](TIWZQJQTreeViewOptions* o) {
         o->GetHotKeyPlugin()->SetPluginActive(true);
         o->GetHotKeyPlugin()->SetPluginActive(false);
       },
       R"(["html_data","themes","crrm","ui"])"},
  };
  for (const TCase& c : cases) {
    // Each row needs the same starting list, since the changes of the row before would otherwise
    // still be in it. The ASSERT stops the test if the reset ever leaves something else.
    Tree->ResetJSonProps();
    ASSERT_EQ(Opts()->GetPlugins(), R"(["html_data","themes"])") << c.Label;
    c.Change(Opts());
    EXPECT_EQ(Opts()->GetPlugins(), c.Plugins) << c.Label;
  }
  // The flags of the plugins whose names were added stay as they were.
  EXPECT_FALSE(Opts()->GetCRRMPlugin()->GetPluginActive());
}

TEST_F(TreeFixture, PluginLiterals) {
  struct TCase {
    const char* Label;
    std::function<void(TIWZQJQTreeViewOptions*)> Change;
    const char* Has;
    const char* HasNot;
  };
  // Options and activation are independent: dnd with a changed modifier writes its member without
  // being active, and dnd that is active at its defaults is only named. Activating the move part
  // of crrm does not list crrm, so no plugins member may appear there. The languages are one array
  // inside another, and an active plugin without languages writes the outer one empty.
  const TCase cases[] = {
      {"ui at defaults", [](TIWZQJQTreeViewOptions* o) { o->GetUIPlugin()->SetPluginActive(true); },
       R"(plugins:["ui"])", "ui:"},
      {"languages",
       [](TIWZQJQTreeViewOptions* o) {
         o->GetLanguagesPlugin()->SetPluginActive(true);
         o->GetLanguagesPlugin()->GetLanguages()->Add("en");
         o->GetLanguagesPlugin()->GetLanguages()->Add("de");
       },
       R"(languages:[["en","de"]])", ""},
      {"no languages", [](TIWZQJQTreeViewOptions* o) { o->GetLanguagesPlugin()->SetPluginActive(true); },
       "languages:[]", "languages:[["},
      {"crrm move",
       [](TIWZQJQTreeViewOptions* o) {
         TIWZQJQTreeViewCRRMPluginMove* move = o->GetCRRMPlugin()->GetMove();
         move->SetDefaultPosition(jqtvmpFirst);
         move->GetCheckMove()->SetScript("function (obj){return true;}");
         move->SetPluginActive(true);
       },
       R"(crrm:{move:{default_position:"first",check_move:function (obj){return true;}}})", "plugins"},
      {"dnd at defaults", [](TIWZQJQTreeViewOptions* o) { o->GetDNDPlugin()->SetPluginActive(true); },
       R"(plugins:["dnd"])", "dnd:"},
      {"dnd changed", [](TIWZQJQTreeViewOptions* o) { o->GetDNDPlugin()->SetCopyModifier(jqtvkAlt); },
       R"(dnd:{copy_modifier:"alt"})", ""},
      {"search at defaults", [](TIWZQJQTreeViewOptions* o) { o->GetSearchPlugin(); }, "{}", ""},
      {"search changed", [](TIWZQJQTreeViewOptions* o) { o->GetSearchPlugin()->SetShowOnlyMatches(true); },
       "search:{show_only_matches:true}", ""},
      {"xsl", [](TIWZQJQTreeViewOptions* o) { o->GetXMLPlugin()->SetXsl(jqtvxslNest); }, R"(xml_data:{xsl:"nest"})",
       ""},
      {"cookies", [](TIWZQJQTreeViewOptions* o) { o->GetCookiesPlugin()->GetCookieOptions()->SetPath("/app"); },
       R"(cookies:{cookie_options:{path:"\/app"}})", ""},
      {"themeroller", [](TIWZQJQTreeViewOptions* o) { o->GetThemerollerPlugin()->SetItem_leaf("ui-icon-note"); },
       R"(themeroller:{item_leaf:"ui-icon-note"})", ""},
  };
  int n = 0;
  for (const TCase& c : cases) {
    // A tree of its own: no plugin object made yet.
    auto* tree = rtl::Create<TIWZQJQTreeView>(Form);
    tree->SetName("L" + std::to_string(n++));
    tree->SetParent(Form);
    c.Change(tree->GetJQTreeViewOptions());
    const std::string literal = tree->GetJQTreeViewOptions()->GetJSon()->AsJSon(false, true, false);
    EXPECT_THAT(literal, HasSubstr(c.Has)) << c.Label;
    if (*c.HasNot) {
      EXPECT_THAT(literal, Not(HasSubstr(c.HasNot))) << c.Label;
    }
    EXPECT_THAT(literal, Not(HasSubstr("pluginactive"))) << c.Label;
  }
}

TEST_F(TreeFixture, PluginCommandsGolden) {
  TwoRoots();
  TIWZQJQTreeViewOptions* o = Opts();
  // Used to show that the item form of jsSetCheckBoxState leads to the same id as the text form
  // does.
  TIWZQJQTreeViewItem* a1 = Root(0)->GetSubItems()->GetItem(0);
  struct TCase {
    std::string Script, Expected;
  };
  // Node arguments and callbacks are written as given, without quotes, so the caller passes
  // JavaScript; the search text, the type and the theme name are quoted by the method. The
  // checkbox commands look their item up first: T_0_0 becomes $("#T_0_0"), while an unknown id or
  // a null item gives an empty script. The theme folder gets a leading slash when it has none, so
  // css/t/ and /css/t/ come out alike.
  const TCase cases[] = {
      {o->GetHTMLPlugin()->jsLoadNodeHtml("-1", "ok", "fail"), R"($("#T").jstree("load_node_html",-1,ok,fail))"},
      {o->GetJSONPlugin()->jsLoadNodeJson("T_0", "function(){}", "null"),
       R"($("#T").jstree("load_node_json",T_0,function(){},null))"},
      {o->GetXMLPlugin()->jsLoadNodeXML("T_1", "a", "b"), R"($("#T").jstree("load_node_xml",T_1,a,b))"},
      {o->GetUIPlugin()->jsSaveSelected(), R"($("#T").jstree("save_selected"))"},
      {o->GetUIPlugin()->jsReselect(), R"($("#T").jstree("reselect"))"},
      {o->GetUIPlugin()->jsRefresh("T_0"), R"($("#T").jstree("refresh",T_0))"},
      {o->GetUIPlugin()->jsHoverNode("T_0"), R"($("#T").jstree("hover_node",T_0))"},
      {o->GetUIPlugin()->jsDehoverNode(), R"($("#T").jstree("dehover_node"))"},
      {o->GetUIPlugin()->jsSelectNode("T_1", true), R"($("#T").jstree("select_node",T_1,true))"},
      {o->GetUIPlugin()->jsDeselectNode("T_1"), R"($("#T").jstree("deselect_node",T_1))"},
      {o->GetUIPlugin()->jsDeselectAll("T_0"), R"($("#T").jstree("deselect_all"))"},
      {o->GetUIPlugin()->jsGetSelected(), R"($("#T").jstree("get_selected"))"},
      {o->GetCRRMPlugin()->jsCreateNode("T_0", "\"last\"", "", "null", true),
       R"($("#T").jstree("create",T_0,"last",'',null,true))"},
      {o->GetCRRMPlugin()->jsCreateNode("-1", "0", "{data:\"x\"}", "cb", false),
       R"($("#T").jstree("create",-1,0,{data:"x"},cb,false))"},
      {o->GetCRRMPlugin()->jsRemoveNode("T_0"), R"($("#T").jstree("remove",T_0))"},
      {o->GetCRRMPlugin()->jsRenameNode("T_0"), R"($("#T").jstree("rename",T_0))"},
      {o->GetCRRMPlugin()->jsCuteNode("T_0"), R"($("#T").jstree("cut",T_0))"},
      {o->GetCRRMPlugin()->jsCopyNode("T_0"), R"($("#T").jstree("copy",T_0))"},
      {o->GetCRRMPlugin()->jsPasteNode("T_1"), R"($("#T").jstree("paste",T_1))"},
      {o->GetHotKeyPlugin()->jsEnable(), R"($("#T").jstree("enable_hotkeys");)"},
      {o->GetHotKeyPlugin()->jsDisable(), R"($("#T").jstree("disable_hotkeys");)"},
      {o->GetSortPlugin()->jsSort("T_0"), R"($("#T").jstree("sort",T_0))"},
      {o->GetCheckBoxPlugin()->jsCheckAll(), R"($("#T").jstree("check_all"))"},
      {o->GetCheckBoxPlugin()->jsUncheckAll(), R"($("#T").jstree("uncheck_all"))"},
      {o->GetCheckBoxPlugin()->jsShowCheckboxes(true), R"($("#T").jstree("show_checkboxes"))"},
      {o->GetCheckBoxPlugin()->jsShowCheckboxes(false), R"($("#T").jstree("hide_checkboxes"))"},
      {o->GetCheckBoxPlugin()->jsSetCheckBoxState("T_0_0", true), R"($("#T").jstree('check_node',$("#T_0_0"));)"},
      {o->GetCheckBoxPlugin()->jsSetCheckBoxState(a1, false), R"($("#T").jstree('uncheck_node',$("#T_0_0"));)"},
      {o->GetCheckBoxPlugin()->jsSetCheckBoxState("T_7", true), ""},
      {o->GetCheckBoxPlugin()->jsSetCheckBoxState(nullptr, true), ""},
      {o->GetSearchPlugin()->jsDoSearch("app"), R"($("#T").jstree("search","app"))"},
      {o->GetSearchPlugin()->jsClearSearch(), R"($("#T").jstree("clear_search"))"},
      {o->GetContextMenuPlugin()->jsShowContextMenu("T_1", 10, -2),
       R"($("#T").jstree("show_contextmenu",T_1,10,-2))"},
      {o->GetTypesPlugin()->jsSetType("folder", "T_1"), R"($("#T").jstree("set_type","folder",T_1))"},
      {o->GetThemesPlugin()->jsShowDots(true), R"($("#T").jstree("show_dots");)"},
      {o->GetThemesPlugin()->jsShowDots(false), R"($("#T").jstree("hide_dots");)"},
      {o->GetThemesPlugin()->jsShowIcons(true), R"($("#T").jstree("show_icons");)"},
      {o->GetThemesPlugin()->jsShowIcons(false), R"($("#T").jstree("hide_icons");)"},
      {o->GetThemesPlugin()->jsSetTheme("apple", "", "css/t/"), R"($("#T").jstree("set_theme","apple",'','/css/t/');)"},
      {o->GetThemesPlugin()->jsSetTheme("classic", "/t.css", "/css/t/"),
       R"($("#T").jstree("set_theme","classic",'/t.css','/css/t/');)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script, c.Expected);
}

TEST_F(TreeFixture, PluginCommandTextsStayOneLiteral) {
  const std::string hostile = "a\"b'c\\</script>";
  TIWZQJQTreeViewOptions* o = Opts();
  EXPECT_EQ(o->GetSearchPlugin()->jsDoSearch(hostile), R"($("#T").jstree("search","a\"b'c\\<\/script>"))");
  EXPECT_EQ(o->GetTypesPlugin()->jsSetType(hostile, "T_0"), R"($("#T").jstree("set_type","a\"b'c\\<\/script>",T_0))");
  // One call uses both kinds of quoting: the theme's name goes into a double quoted literal, the
  // style sheet and the folder into single quoted ones. The folder is given its leading slash here
  // too.
  EXPECT_EQ(o->GetThemesPlugin()->jsSetTheme(hostile, hostile, hostile),
            R"($("#T").jstree("set_theme","a\"b'c\\<\/script>",'a\"b\'c\\\u003C/script\u003E','/a\"b\'c\\\u003C/script\u003E');)");
}

TEST_F(TreeFixture, ThemesSettersInACallback) {
  TIWZQJQTreeViewThemesPlugin* themes = Opts()->GetThemesPlugin();
  Tree->GetTreeNodes();
  // The value is kept but there is no answer to put a script in. The empty request that follows
  // shows that nothing was saved up for later either.
  themes->SetDots(false);  // outside a callback: nothing queued
  EXPECT_THAT(During([] {}), Not(HasSubstr("jstree")));
  EXPECT_THAT(During([&] { themes->SetDots(true); }),
              HasSubstr(R"(var ui=$("#T"); ui.jstree("show_dots");)"));
  EXPECT_THAT(During([&] { themes->SetDots(false); }),
              HasSubstr(R"(var ui=$("#T"); ui.jstree("hide_dots");)"));
  // The two setters give one script with a single var ui. The theme is set before the icons are
  // hidden although the calls came the other way round, so the whole answer is compared to fix
  // that order.
  const std::string both = During([&] {
    themes->SetIcons(false);
    themes->SetTheme("apple");
  });
  EXPECT_EQ(both,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            R"(<response><execute><![CDATA[var ui=$("#T"); $("#T").jstree("set_theme","apple",'','/css/tree-themes/'); )"
            R"(ui.jstree("hide_icons");]]></execute></response>)");
  // Not every setter reaches the browser: neither the style sheet's address on its own nor a drag
  // and drop option produces a command in the answer.
  EXPECT_THAT(During([&] { themes->SetUrl("/x.css"); }), Not(HasSubstr("jstree")));
  EXPECT_THAT(During([&] { Opts()->GetDNDPlugin()->SetCheckTimeout(1); }), Not(HasSubstr("jstree")));
}

TEST_F(TreeFixture, PluginCommandsQueueInACallbackAndRaiseOutside) {
  TwoRoots();
  Session.SetIsCallBack(true);  // a callback whose processing is over
  EXPECT_THROW(Opts()->GetSearchPlugin()->DoSearch("x"), EIWZQJQuery);
  Session.SetIsCallBack(false);
  const std::string answer = During([&] {
    Opts()->GetSearchPlugin()->DoSearch("app");
    // The script for an unknown item is empty, and the command then queues nothing and does not
    // raise, so the commands around it still go out.
    Opts()->GetCheckBoxPlugin()->SetCheckBoxState("T_9", true);  // no such item: nothing
    Opts()->GetCheckBoxPlugin()->SetCheckBoxState("T_1", true);
  });
  EXPECT_THAT(answer, HasSubstr(R"($("#T").jstree("search","app"))"));
  EXPECT_THAT(answer, HasSubstr(R"($("#T").jstree('check_node',$("#T_1"));)"));
  EXPECT_THAT(answer, Not(HasSubstr("T_9")));
}

TEST_F(TreeFixture, CheckAllHoldsEveryIdAtOnceAndUncheckAllNone) {
  TwoRoots();
  TIWZQJQTreeViewCheckBoxPlugin* checks = Opts()->GetCheckBoxPlugin();
  // One id is held beforehand to show that CheckAll replaces the list. If it only added, T_1 would
  // come first or appear twice.
  checks->GetCheckedItems()->Add("T_1");
  // Reads the live list at each call, entry by entry, so that the order and any duplicate show in
  // the comparison.
  auto ids = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < checks->GetCheckedItems()->GetCount(); ++i) out.push_back(checks->GetCheckedItems()->Get(i));
    return out;
  };
  // Every node in tree order, each before its children: what the browser posts once all are checked.
  EXPECT_THAT(During([&] { checks->CheckAll(); }), HasSubstr(R"($("#T").jstree("check_all"))"));
  EXPECT_EQ(ids(), (std::vector<std::string>{"T_0", "T_0_0", "T_0_1", "T_1"}));
  // The server's list is empty as soon as the call returns, without waiting for the browser to
  // post its new state.
  EXPECT_THAT(During([&] { checks->UncheckAll(); }), HasSubstr(R"($("#T").jstree("uncheck_all"))"));
  EXPECT_EQ(ids(), std::vector<std::string>{});
}

}  // namespace zqtest_treeview

namespace zqtest_treeview {

TEST_F(TreeFixture, PageCarriesTheMarkupTheFilesAndTheInputsOfTheActivePlugins) {
  TwoRoots();
  // Activated before the page is made, because the inputs are written only for active plugins. No
  // checks are held, so the item markup below carries no checked class.
  Opts()->GetUIPlugin()->SetPluginActive(true);
  Opts()->GetCheckBoxPlugin()->SetPluginActive(true);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"x(<li id="T_0_1" rel="T_0_1_REL"><a href="javascript:void(0)" uniquename="T_0_1">a2</a></li>)x"));
  // The debug switch is off by default in these tests, hence the minified file.
  EXPECT_THAT(page, HasSubstr("TreeView/jquery.jstree.min.js"));
  EXPECT_THAT(page, HasSubstr(R"(name="T_SELNODE")"));
  EXPECT_THAT(page, HasSubstr(R"(name="T_CHKDATA")"));
  EXPECT_THAT(page, HasSubstr(R"($("#T").jstree()"));
}

}  // namespace zqtest_treeview
