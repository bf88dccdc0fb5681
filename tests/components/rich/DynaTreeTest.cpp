// The Dynatree tree: the node markup and its data text (read by the browser
// layer, never run), the start-up script and its literal, the selection's
// fixed script and the posted keys, the command scripts and their callback
// answers, the skin switch, the links, and the node collection (unique
// names, lookup, deep copy).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/rich/IWZQJQDynaTree.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/ClickAnswerFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_dynatree {

using namespace zq;

// Renders one tree named T on a form that also holds the button Go, and compares markup, scripts
// and callback answers as exact text. Static nodes are read through Markup and HiddenInputs, which
// render outside a full page. Tests of callback answers call Page first and then change the tree
// inside Click, whose result is the answer the browser would get. Opts reaches the plugin's
// options.
class DynaTreeFixture : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Tree = Add<TIWZQJQDynaTree>("T");
  }
  void TearDown() override {
    // The debug switch is not part of the tree, so it would outlive the test. The script links
    // test ends with it on, and a failed assertion can leave a test early.
    ZQForceJavascriptDebug(false);
    ClickAnswerFixture::TearDown();
  }
  /// The tree's own markup (what goes inside its element).
  std::string Markup() {
    // The tag is asked for directly, without rendering the form. A tree that gives no tag yields
    // an empty text, which the test of root nodes from the server relies on.
    iw::TIWPageContext40 page(&Form->GetSession());
    iw::TIWCompContext ctx(Tree, nullptr, &page);
    iw::TIWHTMLTagPtr tag = Tree->GetHtmlTag(ctx);
    return tag ? tag->Render() : std::string();
  }
  /// The page's hidden inputs once the form has rendered the tree.
  std::string HiddenInputs() {
    // Each call renders into a new page context, so inputs from an earlier call cannot pile up in
    // the result.
    iw::TIWPageContext40 page(&Form->GetSession());
    iw::TIWContainerContext cc(Form, &Form->GetSession());
    Form->RenderChild(Tree, cc, &page);
    return page.GetHiddenInputsTag().Render();
  }
  TIWZQJQDynaTreeOptions* Opts() { return Tree->GetJQDynaTreeOptions(); }
  TIWZQJQDynaTree* Tree = nullptr;
};

// --- the nodes' markup -------------------------------------------------------------------

struct TDataCase {
  const char* Name;
  // Runs on a node just added to an emptied collection, so Data is the complete text expected and
  // not a part of it.
  std::function<void(TIWZQJQDynaTreeNode*)> Setup;
  const char* Data;
};

TEST_F(DynaTreeFixture, DataTextOfANode) {
  const TDataCase cases[] = {
      {"nothing set", [](TIWZQJQDynaTreeNode*) {}, ""},
      {"every flag and text",
       [](TIWZQJQDynaTreeNode* n) {
         n->SetIsFolder(true);
         n->SetIsLazy(true);
         // Quotes and slashes are escaped here for the script text only. The ampersand in the link
         // stays plain, because HTML escaping comes later, when the text is put into the data
         // attribute.
         n->SetToolTip("it's \"new\"");
         n->SetHRef("/p?a=1&b=2");
         n->SetAddClass("hot");
         n->SetNoLink(true);
         n->SetActivate(true);
         n->SetFocus(true);
         n->SetExpand(true);
         n->SetSelect(true);
         n->SetHideCheckbox(true);
         n->SetUnselectable(true);
       },
       R"(isFolder:true,isLazy:true,tooltip:"it's \"new\"",href:"\/p?a=1&b=2",addClass:"hot",noLink:true,)"
       R"(activate:true,focus:true,expand:true,select:true,hideCheckbox:true,unselectable:true)"},
      {"noLink does not hide the icon", [](TIWZQJQDynaTreeNode* n) { n->SetNoLink(true); }, "noLink:true"},
      {"no icon", [](TIWZQJQDynaTreeNode* n) { n->SetNoIcon(true); }, "icon:false"},
      {"no icon wins over a picture",
       [](TIWZQJQDynaTreeNode* n) {
         // The picture is set before the flag, and still only icon:false is written: the two share
         // one member, and the flag decides it.
         n->GetIcon()->SetUrl("https://example.com/leaf.png");
         n->SetNoIcon(true);
       },
       "icon:false"},
      {"an icon URL", [](TIWZQJQDynaTreeNode* n) { n->GetIcon()->SetUrl("https://example.com/leaf.png"); },
       R"(icon:"https:\/\/example.com\/leaf.png")"},
      {"an empty icon object says nothing", [](TIWZQJQDynaTreeNode* n) { n->GetIcon(); }, ""},
      {"custom attributes: keys are strings too",
       [](TIWZQJQDynaTreeNode* n) {
         TIWZQJQDynaTreeNodeCustomAttr* a = n->GetCustomAttr()->Add();
         a->SetKey("a b");
         a->SetValue("v");
         a = n->GetCustomAttr()->Add();
         // Written bare, this key would end its member at the colon and start another after the
         // comma. As a quoted string it stays one name.
         a->SetKey("x':alert(1),y");
         a->SetValue("</script>'+alert(1)+'");
       },
       R"("a b":"v","x':alert(1),y":"<\/script>'+alert(1)+'")"},
  };
  for (const TDataCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Tree->GetNodes()->Clear();
    TIWZQJQDynaTreeNode* node = Tree->GetNodes()->Add();
    c.Setup(node);
    EXPECT_EQ(node->DataAttr(), c.Data);
  }
}

TEST_F(DynaTreeFixture, NestedListsWithTitlesAsText) {
  TIWZQJQDynaTreeNode* fruit = Tree->GetNodes()->Add();
  fruit->SetTitle("Fruit <b>&</b>");
  fruit->SetIsFolder(true);
  // This text is escaped twice. Each quote first becomes \" in the data text, and that quote then
  // becomes &quot; in the attribute, which gives the \&quot; seen below.
  fruit->SetToolTip("say \"hi\"");
  // The ids follow the positions: the second root node is T_1, and the first child of T_0 is
  // T_0_0.
  fruit->GetChildren()->Add()->SetTitle("Apple");
  Tree->GetNodes()->Add()->SetTitle("</script><script>alert(1)</script>");
  EXPECT_EQ(Markup(),
            "<ul><li id=\"T_0\" data=\"isFolder:true,tooltip:&quot;say \\&quot;hi\\&quot;&quot;\">"
            "Fruit &lt;b&gt;&amp;&lt;/b&gt;<ul><li id=\"T_0_0\">Apple</li></ul></li>"
            "<li id=\"T_1\">&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;</li></ul>");
}

// The page shown afresh starts from the keys the server holds: their nodes
// selected and the keys input holding them, so that the next change of the
// selection posts all of it. With "persist" the cookies decide instead.
TEST_F(DynaTreeFixture, HeldKeysStartSelectedAndFillTheKeysInput) {
  TIWZQJQDynaTreeNode* fruit = Tree->GetNodes()->Add();
  fruit->SetTitle("Fruit");
  fruit->SetIsFolder(true);
  fruit->GetChildren()->Add()->SetTitle("Apple");
  // Apple is the one node selected by the developer's flag. The cases compare it with nodes
  // selected because the server holds their keys.
  fruit->GetChildren()->GetItem(0)->SetSelect(true);
  fruit->GetChildren()->Add()->SetTitle("Pear");
  TIWZQJQDynaTreeNode* kale = Tree->GetNodes()->Add();
  kale->SetTitle("Kale");
  kale->SetExpand(true);
  const std::string flagsOnly = R"(<ul><li id="T_0" data="isFolder:true">Fruit<ul>)"
                                R"(<li id="T_0_0" data="select:true">Apple</li><li id="T_0_1">Pear</li></ul></li>)"
                                R"(<li id="T_1" data="expand:true">Kale</li></ul>)";
  struct TCase {
    const char* Name;
    bool Persist;
    // Set through SetValueByName, so it takes the same way in as a posted value.
    const char* Held;  // as the browser posts it
    std::string Markup;
    const char* Input;
  };
  // The keys gone and <b> belong to no node: they select nothing, yet stay in the hidden input,
  // HTML-escaped, so a held key is not lost for lack of a node. T_0_0 is both flagged and held and
  // must get a single select:true.
  const TCase cases[] = {
      {"nothing held: the developer's flags", false, "", flagsOnly,
       R"(<input type="hidden" name="T_SELNODES" id="T_SELNODES" value="">)"},
      {"held keys, one of no node and one with markup", false, "T_0_1,T_1,gone,<b>",
       R"(<ul><li id="T_0" data="isFolder:true">Fruit<ul>)"
       R"(<li id="T_0_0" data="select:true">Apple</li><li id="T_0_1" data="select:true">Pear</li></ul></li>)"
       R"(<li id="T_1" data="expand:true,select:true">Kale</li></ul>)",
       R"(<input type="hidden" name="T_SELNODES" id="T_SELNODES" value="T_0_1,T_1,gone,&lt;b&gt;">)"},
      {"a flagged node held too is written once", false, "T_0_0", flagsOnly,
       R"(<input type="hidden" name="T_SELNODES" id="T_SELNODES" value="T_0_0">)"},
      {"persist: the cookies decide", true, "T_0_1,T_1", flagsOnly,
       R"(<input type="hidden" name="T_SELNODES" id="T_SELNODES" value="">)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Opts()->SetPersist(c.Persist);
    // All cases share one tree. Held keys must therefore be replaced each time and must not change
    // the nodes' own flags: after T_0_1 and T_1 were held, the next case expects the markup of the
    // flags alone again.
    Tree->SetValueByName("T_SELNODES", c.Held);
    EXPECT_EQ(Markup(), c.Markup);
    // In the persist case two keys are posted, and still the input is empty.
    EXPECT_EQ(HiddenInputs(), std::string(R"(<div id="IW_HIDDEN_INPUTS">)") + c.Input + "</div>");
  }
}

TEST_F(DynaTreeFixture, RootNodesFromTheServerRenderNoList) {
  Tree->GetNodes()->Add()->SetTitle("static");
  // The handler does nothing; that one is assigned is enough to drop the list. The static node
  // stays in the collection and shows again once the handler is taken off.
  Tree->SetOnGetRootNodes(TIWZQJQDynaTreeGetNodesEvent([](rtl::TObject*, ISuperObject&) {}));
  EXPECT_TRUE(Tree->GetLazyRootLoading());
  EXPECT_EQ(Markup(), "");
  Tree->SetOnGetRootNodes({});
  EXPECT_FALSE(Tree->GetLazyRootLoading());
  EXPECT_THAT(Markup(), HasSubstr("<ul>"));
}

TEST_F(DynaTreeFixture, DesignMarkupStartsWithTheSkinsSheet) {
  Tree->GetNodes()->Add()->SetTitle("a");
  Tree->SetDesigning(true);
  const std::string markup = Markup();
  // The search is limited to position 0, so the link has to be the very first text, ahead of the
  // list it styles.
  EXPECT_EQ(markup.rfind("<link rel=\"stylesheet\" type=\"text/css\" media=\"screen\" href=\"", 0), 0u) << markup;
  EXPECT_THAT(markup, HasSubstr("css/dynatree/default/ui.dynatree.css"));
  EXPECT_THAT(markup, HasSubstr("<ul><li id=\"T_0\">a</li></ul>"));
}

// --- the start-up script ----------------------------------------------------------------------

/// The onSelect handler every tree carries, with the fixed script.
const std::string kOnSelect =
    R"(onSelect:function (flag, dtnode){var selnodes = $("#T").dynatree("getTree").getSelectedNodes();)"
    R"(var selarr = [];$.each(selnodes,function(i,n){  selarr.push(n.data.key);});)"
    R"(ZQSetHiddenInputVal("T_SELNODES",selarr);})";

TEST_F(DynaTreeFixture, StartUpScriptOfANewTree) {
  // The writer's object keeps its own member order.
  const std::string literal =
      R"({debugLevel:0,idPrefix:"dynatree-T-id-",)" + kOnSelect + R"(,cookieId:"dynatree-T"})";
  EXPECT_EQ(Tree->GetRenderScript(), "$(function(){$(\"#T\").dynatree(" + literal + ");});");
  // With manual initialization the start-up script is empty, but InitJS still returns the plugin
  // call, without the ready wrapper, so that another component can start the tree at its own
  // moment.
  Tree->SetManualInitialization(true);
  EXPECT_EQ(Tree->GetRenderScript(), "");
  EXPECT_EQ(Tree->InitJS(), "$(\"#T\").dynatree(" + literal + ");");
}

struct TLiteralCase {
  const char* Name;
  std::function<void(TIWZQJQDynaTreeOptions*)> Setup;
  // This and Absent are looked for in the whole start-up script, not compared with a complete
  // literal.
  const char* Member;  // expected in the literal ("" for none)
  const char* Absent;  // not expected in it
};

// The debug level shows how defaults work. A new tree holds quiet, which differs from the member's
// default, so 0 is written; set to normal it equals that default and disappears. An enumeration
// has to appear as a bare number, hence the checks that no quote follows the colon.
TEST_F(DynaTreeFixture, EnumerationsAreThePluginsNumbers) {
  const TLiteralCase cases[] = {
      {"select mode multi-hier", [](TIWZQJQDynaTreeOptions* o) { o->SetSelectMode(jqdtsmMultiHier); }, "selectMode:3",
       "selectMode:\""},
      {"select mode single", [](TIWZQJQDynaTreeOptions* o) { o->SetSelectMode(jqdtsmSingle); }, "selectMode:1",
       "selectMode:\""},
      {"select mode default", [](TIWZQJQDynaTreeOptions* o) { o->SetSelectMode(jqdtsmMulti); }, "", "selectMode"},
      {"click folder mode", [](TIWZQJQDynaTreeOptions* o) { o->SetClickFolderMode(jqdtcfmActivate); },
       "clickFolderMode:1", "clickFolderMode:\""},
      {"click folder mode default", [](TIWZQJQDynaTreeOptions*) {}, "", "clickFolderMode"},
      {"debug level", [](TIWZQJQDynaTreeOptions* o) { o->SetDebugLevel(jqdtdlDebug); }, "debugLevel:2",
       "debugLevel:\""},
      {"debug level back at the member default", [](TIWZQJQDynaTreeOptions* o) { o->SetDebugLevel(jqdtdlNormal); },
       "", "debugLevel"},
      {"checkbox and minExpandLevel",
       [](TIWZQJQDynaTreeOptions* o) {
         // Only the absence of checkbox:false is checked for this option; the number expected
         // belongs to the option set next.
         o->SetCheckbox(true);
         o->SetMinExpandLevel(2);
       },
       "minExpandLevel:2", "checkbox:false"},
  };
  for (const TLiteralCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Builds a new form and tree for each case, since options set by one would show in the script
    // of the next. Opts has to be called after this, because SetUp replaces Tree.
    TearDown();
    SetUp();
    c.Setup(Opts());
    const std::string script = Tree->GetRenderScript();
    // Cases that expect a member to be left out have an empty text here and rely on Absent alone.
    if (*c.Member) {
      EXPECT_THAT(script, HasSubstr(c.Member));
    }
    EXPECT_THAT(script, Not(HasSubstr(c.Absent)));
  }
}

TEST_F(DynaTreeFixture, SelectionFixedScriptWritesTheKeysOfAllSelectedNodes) {
  // Starts false, so the check below proves that the call sets it.
  bool before = false;
  EXPECT_EQ(TIWZQJQDynaTreeOptions::SelectFixed(Opts(), before),
            R"(var selnodes = $("#T").dynatree("getTree").getSelectedNodes();var selarr = [];)"
            R"($.each(selnodes,function(i,n){  selarr.push(n.data.key);});ZQSetHiddenInputVal("T_SELNODES",selarr);)");
  EXPECT_TRUE(before);  // the keys are in place before the server's call posts them
}

TEST_F(DynaTreeFixture, ADisabledTreeStartsDisabled) {
  Tree->SetEnabled(false);
  // The disable command comes after the plugin call and inside the same ready wrapper, because the
  // widget takes commands only once it has been created.
  EXPECT_THAT(Tree->GetRenderScript(), HasSubstr(R"(});$("#T").dynatree("disable");});)"));
}

TEST_F(DynaTreeFixture, OptionsOfAnotherOwnerAreRefused) {
  auto* region = Add<TIWZQJQDynaTree>("Other");
  TIWZQJQDynaTreeOptions* mine = region->GetJQDynaTreeOptions();
  EXPECT_EQ(mine->GetDynaTree(), region);
  // These options are created with the button as owner. GetDynaTree looks for its tree through the
  // owner and throws on one of another class instead of returning null.
  auto* stray = static_cast<TIWZQJQDynaTreeOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQDynaTreeOptions::StaticClass(), Clicked, "Stray"));
  EXPECT_THROW(stray->GetDynaTree(), rtl::EInvalidCast);
  stray->Free();
}

// --- links -------------------------------------------------------------------------------

TEST_F(DynaTreeFixture, ScriptLinksPlainUnderDebugElseMinified) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    Tree->GetScriptLinks(&links);
    // Stops the test when there are too few links, since the two indexes below are counted from
    // the end and would turn negative.
    ASSERT_GE(links.GetCount(), 2);
    const std::string ext = debug ? ".js" : ".min.js";
    EXPECT_EQ(links.GetStrings(links.GetCount() - 2), "dynatree/jquery.dynatree" + ext);
    // The extension comes last, directly after the plugin, so the plugin is loaded before the
    // script that extends it.
    EXPECT_EQ(links.GetStrings(links.GetCount() - 1), "dynatree/jquery.dynatree.extend" + ext);
  }
}

TEST_F(DynaTreeFixture, TheSkinsSheetIsLinkedOncePerPage) {
  // A second tree with the same skin: each needs the sheet, and the page must still link it once.
  Add<TIWZQJQDynaTree>("T2");
  const std::string page = Page();
  const std::string sheet = "css/dynatree/default/ui.dynatree.css";
  const std::size_t first = page.find(sheet);
  ASSERT_NE(first, std::string::npos);
  // The search goes on one character after the first hit, so npos means there is no second link.
  EXPECT_EQ(page.find(sheet, first + 1), std::string::npos);
  EXPECT_THAT(page, HasSubstr("dynatree/jquery.dynatree.min.js"));
}

// --- the posted keys -------------------------------------------------------------------

TEST_F(DynaTreeFixture, PostedSelectionSplitsAtCommasOnly) {
  rtl::TStringList names;
  Tree->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("T_SELNODES"), 0);
  // Spaces belong to the key and are not trimmed: the third case keeps the space before x. An
  // empty value gives no keys at all, not one empty key.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"a,b", {"a", "b"}},
      {"a b", {"a b"}},
      {"T_0_1,T 2, x", {"T_0_1", "T 2", " x"}},
      {"", {}},
  };
  for (const auto& [posted, keys] : cases) {
    SCOPED_TRACE(posted);
    // A key left from before, which the posted value must replace; were the keys appended, each
    // case would have stale in front.
    Tree->GetSelectedNodes()->Add("stale");
    Tree->SetValueByName("T_SELNODES", posted);
    std::vector<std::string> got;
    for (int i = 0; i < Tree->GetSelectedNodes()->GetCount(); ++i) got.push_back(Tree->GetSelectedNodes()->GetStrings(i));
    EXPECT_EQ(got, keys);
  }
}

// --- commands -----------------------------------------------------------------------------

struct TCommandCase {
  const char* Name;
  std::function<std::string(TIWZQJQDynaTree*)> Js;
  // Run inside a callback; the answer has to carry the same script that Js returns.
  std::function<void(TIWZQJQDynaTree*)> Queue;  // null: a script-only builder
  std::string Script;
};

// The apostrophe in the key needs no escape, because the scripts put keys in double quotes.
const std::string kByKey = R"(var node = $("#T").dynatree("getTree").getNodeByKey("k'1");)";
// Most node commands fall back to this lookup when their key is empty.
const std::string kActive = R"(var node = $("#T").dynatree("getActiveNode");)";
const std::string kTree = R"(var tree = $("#T").dynatree("getTree");)";

TEST_F(DynaTreeFixture, CommandScriptsAndTheirAnswers) {
  // Renders the page first, so that the commands below are answered to a page that already has the
  // tree.
  Page();
  using T = TIWZQJQDynaTree;
  // With an empty key most node commands act on the active node, while focus looks the empty key
  // up. For a key path each flag adds one branch to the callback: the first expands a node when
  // its status is loaded, the second activates it when the status is ok. With both flags off the
  // callback is there but empty.
  const TCommandCase cases[] = {
      {"activate", [](T* t) { return t->jsActivateNode("k'1"); }, [](T* t) { t->ActivateNode("k'1"); },
       kByKey + "if (node) { node.activate(); }"},
      {"activate silently", [](T* t) { return t->jsActivateSilentlyNode("k'1"); },
       [](T* t) { t->ActivateSilentlyNode("k'1"); }, kByKey + "if (node) { node.activateSilently(); }"},
      {"deactivate the active node", [](T* t) { return t->jsDeactivateNode(""); },
       [](T* t) { t->DeactivateNode(""); }, kActive + "if (node) { node.deactivate(); }"},
      {"expand by key", [](T* t) { return t->jsExpandNode(false, "k'1"); }, [](T* t) { t->ExpandNode(false, "k'1"); },
       kByKey + "if (node) { node.expand(false); }"},
      {"expand the active node", [](T* t) { return t->jsExpandNode(true, ""); }, [](T* t) { t->ExpandNode(true, ""); },
       kActive + "if (node) { node.expand(true); }"},
      {"focus looks the empty key up", [](T* t) { return t->jsFocusNode(""); }, [](T* t) { t->FocusNode(""); },
       R"(var node = $("#T").dynatree("getTree").getNodeByKey("");if (node) { node.focus(); })"},
      {"reload children", [](T* t) { return t->jsReloadChildrenNode("k'1"); },
       [](T* t) { t->ReloadChildrenNode("k'1"); }, kByKey + "if (node) { node.reloadChildren(); }"},
      {"reset lazy", [](T* t) { return t->jsResetLazyNode(""); }, [](T* t) { t->ResetLazyNode(""); },
       kActive + "if (node) { node.resetLazy(); }"},
      {"select", [](T* t) { return t->jsSelectNode("k'1", true); }, [](T* t) { t->SelectNode("k'1", true); },
       kByKey + "if (node) { node.select(true); }"},
      {"toggle expand", [](T* t) { return t->jsToggleExpandNode("k'1"); }, [](T* t) { t->ToggleExpandNode("k'1"); },
       kByKey + "if (node) { node.toggleExpand(); }"},
      {"toggle select", [](T* t) { return t->jsToggleSelectNode(""); }, [](T* t) { t->ToggleSelectNode(""); },
       kActive + "if (node) { node.toggleSelect(); }"},
      {"expand all", [](T* t) { return t->jsExpandAll(); }, [](T* t) { t->ExpandAll(); },
       R"(var node = $("#T").dynatree("getRoot");if (node) { node.visit(function(node){ node.expand(true); } )})"},
      {"collapse all", [](T* t) { return t->jsCollapseAll(); }, [](T* t) { t->CollapseAll(); },
       R"(var node = $("#T").dynatree("getRoot");if (node) { node.visit(function(node){ node.expand(false); }) })"},
      {"redraw", [](T* t) { return t->jsRedraw(); }, [](T* t) { t->Redraw(); }, kTree + "if (tree) { tree.redraw(); }"},
      {"clear cookies", [](T* t) { return t->jsClearCookies(); }, [](T* t) { t->ClearCookies(); },
       R"(var dtree = $("#T").dynatree("getTree");if (dtree) { dtree.clearCookies(); })"},
      {"key path without flags: an empty callback", [](T* t) { return t->jsLoadKeyPath("/a/b", false, false); },
       [](T* t) { t->LoadKeyPath("/a/b", false, false); },
       kTree + R"(if (tree) { tree.loadKeyPath("\/a\/b",function(node, status){}); })"},
      {"key path with both flags", [](T* t) { return t->jsLoadKeyPath("/a/\"b", true, true); },
       [](T* t) { t->LoadKeyPath("/a/\"b", true, true); },
       kTree + R"(if (tree) { tree.loadKeyPath("\/a\/\"b",function(node, status){if(status == "loaded") )"
               R"({ node.expand(); }else if(status == "ok") { node.activate(); }}); })"},
      {"serialize", [](T* t) { return t->jsSerializeArray(true); }, nullptr,
       kTree + "if (tree) { tree.serializeArray(true); }"},
      {"to dict", [](T* t) { return t->jsToDict(false); }, nullptr, kTree + "if (tree) { tree.toDict(false); }"},
  };
  for (const TCommandCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Js(Tree), c.Script);
    // The two scripts that return data have no queued form, so only their text is checked.
    if (c.Queue) {
      // The queue ends each script as a statement.
      EXPECT_EQ(Click([&] { c.Queue(Tree); }), Executes(c.Script + ";"));
    }
  }
}

TEST_F(DynaTreeFixture, NodeCommandsNameTheirNode) {
  TIWZQJQDynaTreeNode* node = Tree->GetNodes()->Add();
  EXPECT_EQ(node->jsNodeCommand(dtnExpand, "true"), R"($("#T").dynatree("getTree").getNodeByKey("T_0").expand(true))");
  // This command takes no argument, so the one given is dropped; for expand above it is written
  // between the brackets.
  EXPECT_EQ(node->jsNodeCommand(dtnGetLevel, "ignored"),
            R"($("#T").dynatree("getTree").getNodeByKey("T_0").getLevel())");
  // The script is built from the node's name at the time of the call, so the new name is used at
  // once, with its quote escaped.
  node->SetUniqueName("a\"b");
  EXPECT_EQ(node->jsNodeCommand(dtnSelect, "false"),
            R"($("#T").dynatree("getTree").getNodeByKey("a\"b").select(false))");
  Page();
  EXPECT_EQ(Click([&] { node->ExecNodeCommand(dtnToggleSelect); }),
            Executes(R"($("#T").dynatree("getTree").getNodeByKey("a\"b").toggleSelect();)"));
}

TEST_F(DynaTreeFixture, CallbackChangesOfOptionsSkinAndEnabled) {
  Page();
  // A plain option changed in a callback goes out as the plugin's option call, with the number
  // unquoted.
  EXPECT_EQ(Click([&] { Opts()->SetMinExpandLevel(2); }),
            Executes(R"(var ui=$("#T"); ui.dynatree("option","minExpandLevel",2);)"));
  // The old skin's sheet is unloaded before the new one is loaded. The class zqloading stays on
  // the element in between and is removed in the load callback.
  EXPECT_EQ(Click([&] { Tree->SetSkin("vista"); }),
            Executes(R"($("#T").addClass("zqloading");ZQUnloadFile("\/css\/dynatree\/default\/ui.dynatree.css");)"
                     R"(ZQLoadFile("\/css\/dynatree\/vista\/ui.dynatree.css",function(){ )"
                     R"($("#T").removeClass("zqloading"); });)"));
  EXPECT_EQ(Click([&] { Tree->SetSkin("vista"); }), Nothing());
  // The plugin's switch alone: the region sends no update of its own.
  EXPECT_EQ(Click([&] { Tree->SetEnabled(false); }), Executes(R"($("#T").dynatree("disable");)"));
  EXPECT_EQ(Click([&] { Tree->SetEnabled(false); }), Nothing());
  EXPECT_EQ(Click([&] { Tree->SetEnabled(true); }), Executes(R"($("#T").dynatree("enable");)"));
  // Changed twice in a callback: the last skin and state, once each, in the
  // order of their first change; a skin set back changes nothing.
  EXPECT_EQ(Click([&] {
              Tree->SetEnabled(false);
              // The browser shows vista when this callback starts, so vista is the sheet to unload
              // and lion the one to load; default is passed through and never sent. The disable
              // command comes first because the enabled state changed first, even though its last
              // change comes after the skin's.
              Tree->SetSkin("default");
              Tree->SetSkin("lion");
              Tree->SetEnabled(true);
              Tree->SetEnabled(false);
            }),
            Executes(R"($("#T").dynatree("disable"); $("#T").addClass("zqloading");)"
                     R"(ZQUnloadFile("\/css\/dynatree\/vista\/ui.dynatree.css");)"
                     R"(ZQLoadFile("\/css\/dynatree\/lion\/ui.dynatree.css",function(){ )"
                     R"($("#T").removeClass("zqloading"); });)"));
  EXPECT_EQ(Click([&] {
              // The browser already shows lion. The comparison is with the skin at the start of
              // the callback, so going to vista and back sends nothing.
              Tree->SetSkin("vista");
              Tree->SetSkin("lion");
            }),
            Nothing());
}

// --- the node collection ---------------------------------------------------------------------

TEST_F(DynaTreeFixture, UniqueNamesAreFixedAtCreationAndLookedUpDepthFirst) {
  // The mixed-case name shows that node names start with the component's name in capitals; the
  // tree T could not show that.
  auto* tree = Add<TIWZQJQDynaTree>("Tree1");
  TIWZQJQDynaTreeNodes* nodes = tree->GetNodes();
  TIWZQJQDynaTreeNode* first = nodes->Add();
  nodes->Add();
  // The position among the siblings is appended, and a child starts from its parent's name: the
  // third child of TREE1_0 is TREE1_0_2.
  EXPECT_EQ(first->GetUniqueName(), "TREE1_0");
  TIWZQJQDynaTreeNodes* kids = first->GetChildren();
  kids->Add();
  kids->Add();
  TIWZQJQDynaTreeNode* third = kids->Add();
  EXPECT_EQ(third->GetUniqueName(), "TREE1_0_2");
  // A name stays when the node moves.
  kids->GetItem(0)->Free();
  EXPECT_EQ(third->GetUniqueName(), "TREE1_0_2");
  // Asked on the root collection, the lookup also finds a node one level down; a name that no node
  // has gives null.
  EXPECT_EQ(nodes->GetItemByUniqueName("TREE1_0_2"), third);
  EXPECT_EQ(nodes->GetItemByUniqueName("TREE1_1"), nodes->GetItem(1));
  EXPECT_EQ(nodes->GetItemByUniqueName("TREE1_9"), nullptr);
  third->SetUniqueName("leaf");
  EXPECT_EQ(nodes->GetItemByUniqueName("leaf"), third);
  // Renaming leaves no trace of the old name in the lookup.
  EXPECT_EQ(nodes->GetItemByUniqueName("TREE1_0_2"), nullptr);
  EXPECT_EQ(third->GetDynaTree(), tree);
  // Without a title the display name is the one from the base class, called here by its qualified
  // name for comparison.
  EXPECT_EQ(third->GetDisplayName(), third->TZQIndexedCollectionItem::GetDisplayName());
  third->SetTitle("Leaf");
  EXPECT_EQ(third->GetDisplayName(), "Leaf");
}

TEST_F(DynaTreeFixture, AssignCopiesNodesInDepth) {
  TIWZQJQDynaTreeNode* src = Tree->GetNodes()->Add();
  src->SetTitle("Root");
  src->SetExpand(true);
  src->GetIcon()->SetUrl("https://example.com/r.png");
  TIWZQJQDynaTreeNodeCustomAttr* a = src->GetCustomAttr()->Add();
  a->SetKey("k");
  a->SetValue("v");
  src->GetChildren()->Add()->SetTitle("Child");
  auto* copy = Add<TIWZQJQDynaTree>("Copy");
  // Copies the nodes into the collection of the other tree, which keeps its own node objects.
  copy->SetNodes(Tree->GetNodes());
  ASSERT_EQ(copy->GetNodes()->GetCount(), 1);
  TIWZQJQDynaTreeNode* dst = copy->GetNodes()->GetItem(0);
  EXPECT_NE(dst, src);
  // One comparison covers the expand flag, the icon and the custom attribute, since all of them
  // are written into the data text.
  EXPECT_EQ(dst->DataAttr(), src->DataAttr());
  // The name is copied with the node and not made again from the tree called Copy, so keys of the
  // source also find the nodes of the copy, at both levels.
  EXPECT_EQ(dst->GetUniqueName(), "T_0");
  EXPECT_EQ(copy->GetNodes()->GetItemByUniqueName("T_0"), dst);
  ASSERT_TRUE(dst->HasChildren());
  EXPECT_EQ(dst->GetChildren()->GetItem(0)->GetTitle(), "Child");
  EXPECT_EQ(copy->GetNodes()->GetItemByUniqueName("T_0_0"), dst->GetChildren()->GetItem(0));
  // Deep: the source's parts are not shared.
  src->GetChildren()->GetItem(0)->SetTitle("Changed");
  // Changed after the copy was made: a part shared by both trees would show the new value in the
  // copy.
  src->GetCustomAttr()->GetItem(0)->SetValue("w");
  EXPECT_EQ(dst->GetChildren()->GetItem(0)->GetTitle(), "Child");
  EXPECT_EQ(dst->GetCustomAttr()->GetItem(0)->GetValue(), "v");
}

TEST_F(DynaTreeFixture, ResetPutsTheTreeBack) {
  // Nodes, an option, the skin and handlers for both levels are moved off their initial state
  // first, so that each check after the reset has something to undo.
  Tree->GetNodes()->Add();
  Opts()->SetCheckbox(true);
  Tree->SetSkin("vista");
  Tree->SetOnGetChildrenNodesEx(
      TIWZQJQDynaTreeGetChildrenNodesExEvent([](rtl::TObject*, const ISuperObject&, rtl::TStrings*) {}));
  Tree->SetOnGetRootNodes(TIWZQJQDynaTreeGetNodesEvent([](rtl::TObject*, ISuperObject&) {}));
  Tree->ResetJSonProps();
  EXPECT_EQ(Tree->GetNodes()->GetCount(), 0);
  EXPECT_FALSE(Opts()->GetCheckbox());
  // The reset goes back to the quiet level a new tree starts with, not to normal, the value at
  // which the literal leaves the member out.
  EXPECT_EQ(Opts()->GetDebugLevel(), jqdtdlQuiet);
  EXPECT_EQ(Tree->GetSkin(), "default");
  EXPECT_FALSE(Tree->GetLazyRootLoading());
  EXPECT_FALSE(Tree->GetLazyChildrenLoading());
  EXPECT_FALSE(Tree->GetOnGetRootNodes().Assigned());
}

}  // namespace zqtest_dynatree
