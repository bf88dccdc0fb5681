// The drop-down tree: its inner tree (made, owned and named with it), the
// plugin's literal (the inner tree's element, the disabled state, the
// animation texts), the start-up script that starts the inner tree first,
// the chosen node's fixed script and posted value, the open, close and
// setter scripts and their callback answers, the links and the design view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQDropDownTree.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/ClickAnswerFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_dropdowntree {

using namespace zq;

class DropDownTreeFixture : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    DD = Add<TIWZQJQDropDownTree>("DD");
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    ClickAnswerFixture::TearDown();
  }
  TIWZQJQDropDownTreeOptions* Opts() { return DD->GetJQDropDownTreeOptions(); }
  /// The plugin's literal as the start-up script writes it.
  std::string Literal() {
    const std::string script = DD->GetRenderScript();
    const std::string head = "$(\"#DD\").dddynaTree(";
    const std::size_t at = script.find(head);
    EXPECT_NE(at, std::string::npos) << script;
    // The plugin call is the script's last statement before the ready wrapper's end.
    const std::size_t end = script.size() - std::string(");});").size();
    return script.substr(at + head.size(), end - at - head.size());
  }
  static constexpr const char* kInit =
      R"($("#DD_TREE").dynatree({debugLevel:0,idPrefix:"dynatree-DD_TREE-id-",onSelect:function (flag, dtnode){)"
      R"(var selnodes = $("#DD_TREE").dynatree("getTree").getSelectedNodes();var selarr = [];)"
      R"($.each(selnodes,function(i,n){  selarr.push(n.data.key);});ZQSetHiddenInputVal("DD_TREE_SELNODES",selarr);},)"
      R"(cookieId:"dynatree-DD_TREE"});)";
  static constexpr const char* kSetValue =
      R"(onSetValue:function (oldData, newData){ZQSetHiddenInputVal("DD_NODEKEY", JSON.stringify(newData));})";
  TIWZQJQDropDownTree* DD = nullptr;
};

TEST_F(DropDownTreeFixture, TheInnerTreeIsOwnedStartedByTheDropDownAndNamedWithIt) {
  TIWZQJQDynaTree* tree = DD->GetDynaTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetOwner(), DD);
  EXPECT_EQ(tree->GetParent(), DD);
  EXPECT_TRUE(tree->GetManualInitialization());
  EXPECT_EQ(tree->GetWidth(), 1);
  EXPECT_EQ(tree->GetHeight(), 1);
  EXPECT_EQ(DD->GetHeight(), 21);
  // Made in code: named as soon as the drop-down is, and again when it is renamed.
  EXPECT_EQ(tree->GetName(), "DD_tree");
  DD->SetName("Other");
  EXPECT_EQ(tree->GetName(), "Other_tree");
  DD->SetName("DD");
  // The forwarded properties are the tree's.
  DD->SetSkin("vista");
  EXPECT_EQ(tree->GetSkin(), "vista");
  DD->GetNodes()->Add()->SetTitle("A");
  EXPECT_EQ(tree->GetNodes()->GetCount(), 1);
  DD->SetOnGetRootNodes(TIWZQJQDynaTreeGetNodesEvent([](rtl::TObject*, ISuperObject&) {}));
  EXPECT_TRUE(tree->GetLazyRootLoading());
  std::string message;
  bool ask = true;
  EXPECT_TRUE(DD->AcceptDesignTimeControlWithin(tree, message, ask));
  EXPECT_FALSE(DD->AcceptDesignTimeControlWithin(Clicked, message, ask));
  EXPECT_FALSE(ask);
  EXPECT_FALSE(DD->RenderAsyncSize());
  EXPECT_FALSE(DD->RenderAsyncBorders());
}

TEST_F(DropDownTreeFixture, StartUpScriptStartsTheInnerTreeFirst) {
  const std::string call = std::string(R"($("#DD").dddynaTree({)") + kSetValue + R"(,dynatree:$("#DD_TREE")});)";
  EXPECT_EQ(DD->GetRenderScript(), std::string("$(function(){") + kInit + call + "});");
  // Debug: the line break after each part, the plugin call and the end indented.
  ZQForceJavascriptDebug(true);
  const std::string script = DD->GetRenderScript();
  EXPECT_EQ(script.rfind("$(function(){\r\n$(\"#DD_TREE\").dynatree({\r\n", 0), 0u) << script;
  EXPECT_THAT(script, HasSubstr("});\r\n  $(\"#DD\").dddynaTree({\r\n onSetValue: function (oldData, newData){"
                                "ZQSetHiddenInputVal(\"DD_NODEKEY\", JSON.stringify(newData));},\r\n dynatree: "
                                "$(\"#DD_TREE\")\r\n});\r\n  });\r\n"));
  EXPECT_EQ(script.size() - script.rfind("});\r\n  });\r\n"), std::string("});\r\n  });\r\n").size());
  // In the designer the tree is not started.
  ZQForceJavascriptDebug(false);
  DD->SetDesigning(true);
  EXPECT_THAT(DD->GetRenderScript(), Not(HasSubstr("dynatree({")));
  EXPECT_THAT(DD->GetRenderScript(), HasSubstr("$(function(){$(\"#DD\").dddynaTree({"));
  DD->SetDesigning(false);
}

TEST_F(DropDownTreeFixture, LiteralNamesTheTreeAndTheDisabledStateOnlyWhenDisabled) {
  EXPECT_EQ(Literal(), std::string("{") + kSetValue + R"(,dynatree:$("#DD_TREE")})");
  DD->SetEnabled(false);
  EXPECT_EQ(Literal(), std::string("{") + kSetValue + R"(,dynatree:$("#DD_TREE"),disabled:true})");
  DD->SetEnabled(true);
  // The animations' defaults are the plugin's own texts, written once changed.
  EXPECT_EQ(Opts()->GetOpenAnimation(), "{ effect: \"slide\", direction: \"up\", duration: 100  }");
  EXPECT_EQ(Opts()->GetCloseAnimation(), "{ effect: \"slide\", direction: \"down\", duration: 100 }");
  EXPECT_THAT(Literal(), Not(HasSubstr("Animation")));
  Opts()->SetCloseAnimation("{ effect: \"fade\", duration: 50 }");
  Opts()->SetPlaceholder("Pick \"one\" </script>");
  Opts()->GetSearchOptions()->SetSearchBy(jqddtsbNodeKey);
  Opts()->SetCloseOn(jqddtcoDblClick);
  const std::string literal = Literal();
  EXPECT_THAT(literal, HasSubstr(R"(closeAnimation:{effect:"fade",duration:50})"));
  EXPECT_THAT(literal, HasSubstr(R"(placeholder:"Pick \"one\" <\/script>")"));
  EXPECT_THAT(literal, HasSubstr(R"(searchOptions:{searchBy:"key"})"));
  EXPECT_THAT(literal, HasSubstr(R"(closeOn:"dblclick")"));
}

TEST_F(DropDownTreeFixture, ChosenNodeIsStoredBeforeTheDevelopersCodeAndTheServersCall) {
  bool before = false;
  EXPECT_EQ(TIWZQJQDropDownTreeOptions::SetValueFixed(Opts(), before),
            R"(ZQSetHiddenInputVal("DD_NODEKEY", JSON.stringify(newData));)");
  EXPECT_TRUE(before);
  // A server handler of the choice reads the key just chosen: the call
  // posts the input after it is written.
  Opts()->GetOnSetValue()->SetScript("function(oldData, newData){ mine(newData); }");
  Opts()->GetOnSetValue()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_EQ(Opts()->GetOnSetValue()->GetScript(true),
            R"(function(oldData, newData){ZQSetHiddenInputVal("DD_NODEKEY", JSON.stringify(newData)); mine(newData);   )"
            R"(var url = "&ajaxevent=JQDropDownTreeOptions.OnSetValue";   )"
            R"(executeAjaxEvent(url,DDIWCL,"DD.DoAjaxRequest",true,null,true); })");
}

TEST_F(DropDownTreeFixture, ActionScripts) {
  Page();
  EXPECT_EQ(DD->jsOpen(), R"($("#DD").data("plugin_dddynaTree").open();)");
  EXPECT_EQ(DD->jsClose(), R"($("#DD").data("plugin_dddynaTree").close();)");
  EXPECT_EQ(DD->jsSetNodeKey("a\"b</script>"), R"($("#DD").data("plugin_dddynaTree").setValue("a\"b<\/script>");)");
  EXPECT_EQ(Click([&] {
              DD->Open();
              DD->Close();
            }),
            Executes(R"($("#DD").data("plugin_dddynaTree").open();$("#DD").data("plugin_dddynaTree").close();)"));
}

TEST_F(DropDownTreeFixture, DestroyTakesThePopupOut) {
  const std::string script = DD->GetPluginDestroyJs();
  const std::string tail = R"(var dd = $("#DD").data("plugin_dddynaTree");if (dd) { dd.destroy(); })";
  ASSERT_GE(script.size(), tail.size());
  EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
}

TEST_F(DropDownTreeFixture, SettersInACallback) {
  Page();
  EXPECT_EQ(Click([&] {
              DD->SetEnabled(false);
              DD->SetReadOnly(true);
              DD->SetSelNodeKey("k \"1\"</script>");
            }),
            zqtest::kAnswerHead + "<response><execute><![CDATA["
                R"($("#DD").data("plugin_dddynaTree").setDisabled(true);)"
                R"($("#DD").data("plugin_dddynaTree").setReadOnly(true);)"
                R"($("#DD").data("plugin_dddynaTree").setValue("k \"1\"<\/script>");)"
                "]]></execute></response>");
  // Values set again change nothing and queue nothing.
  EXPECT_EQ(Click([&] {
              DD->SetEnabled(false);
              DD->SetReadOnly(true);
              DD->SetSelNodeKey("k \"1\"</script>");
            }),
            Nothing());
  EXPECT_EQ(Click([&] { DD->SetEnabled(true); }),
            zqtest::kAnswerHead + "<response><execute><![CDATA["
                R"($("#DD").data("plugin_dddynaTree").setDisabled(false);)"
                "]]></execute></response>");
}

// The enabled and read-only states go out in the drop-down's one answer item,
// each once with its last value, in the order they first changed.
TEST_F(DropDownTreeFixture, EachStateGoesOnceWithItsLastValue) {
  Page();
  EXPECT_EQ(Click([&] {
              DD->SetReadOnly(true);
              DD->SetEnabled(false);
              DD->SetReadOnly(false);
            }),
            Executes(R"($("#DD").data("plugin_dddynaTree").setReadOnly(false);)"
                     R"($("#DD").data("plugin_dddynaTree").setDisabled(true);)"));
  EXPECT_EQ(Click([&] {
              DD->SetEnabled(true);
              DD->SetEnabled(false);
            }),
            Executes(R"($("#DD").data("plugin_dddynaTree").setDisabled(true);)"));
  // Changed outside a callback, the states are the next page's: nothing is sent.
  DD->SetEnabled(true);
  DD->SetReadOnly(true);
  Page();
  EXPECT_EQ(Click([] {}), Nothing());
}

TEST_F(DropDownTreeFixture, ReadOnlyAndKeySetBeforeTheFirstRenderEndTheStartUpScript) {
  DD->SetReadOnly(true);
  DD->SetSelNodeKey("p\"5");
  const std::string script = DD->GetRenderScript();
  const std::string tail = R"($("#DD").data("plugin_dddynaTree").setReadOnly(true);)"
                           R"($("#DD").data("plugin_dddynaTree").setValue("p\"5");});)";
  ASSERT_GE(script.size(), tail.size());
  EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
}

TEST_F(DropDownTreeFixture, PostedNodeTable) {
  rtl::TStringList names;
  DD->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("DD_NODEKEY"), 0);
  struct TCase {
    const char* Value;
    const char* Key;
    const char* Title;
  };
  const TCase cases[] = {
      {R"({"key":"a","title":"A"})", "a", "A"},
      {R"({"key":"b"})", "b", ""},
      {"x", "b", ""},
      {"[1]", "b", ""},
      {"", "b", ""},
      {R"({"key":"c","title":"<b>\"C\"</b>","isFolder":false})", "c", "<b>\"C\"</b>"},
      {R"({"key":7,"title":{"a":1}})", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    DD->SetValueByName("dd_nodekey", c.Value);
    EXPECT_EQ(DD->GetSelNodeKey(), c.Key);
    EXPECT_EQ(DD->GetSelNodeTitle(), c.Title);
  }
}

TEST_F(DropDownTreeFixture, AKeyTheServerChangesInACallbackGoesBack) {
  Page();
  // The posted key is taken, then the server picks another: that one goes back.
  auto rq = Post({{"callback", "Go.DoAjaxRequest"},
                  {"ajaxevent", "JQButtonOptions.OnClick"},
                  {"DD_NODEKEY", R"({"key":"a","title":"A"})"},
                  {"IW_Changed", "DD_NODEKEY"}});
  std::string seen;
  Handler = [&] {
    seen = DD->GetSelNodeKey() + "/" + DD->GetSelNodeTitle();
    DD->SetSelNodeKey("b");
  };
  EXPECT_EQ(Dispatch(*rq, iw::TIWRequestKind::rkCallback),
            Executes(R"($("#DD").data("plugin_dddynaTree").setValue("a");$("#DD").data("plugin_dddynaTree").setValue("b");)"));
  EXPECT_EQ(seen, "a/A");
}

// The key the server sets brings the title of its node among the server's
// nodes, at any depth; a key it holds no node of (one loaded on demand, say)
// has no title, never the title of the node chosen before.
TEST_F(DropDownTreeFixture, AKeyTheServerSetsBringsItsNodesTitle) {
  TIWZQJQDynaTreeNode* p5 = DD->GetNodes()->Add();
  p5->SetTitle("Spicy Apples 5");
  p5->SetUniqueName("p5");
  TIWZQJQDynaTreeNode* folder = DD->GetNodes()->Add();
  folder->SetTitle("Odd texts");
  folder->SetIsFolder(true);
  folder->SetUniqueName("odd");
  TIWZQJQDynaTreeNode* leaf = folder->GetChildren()->Add();
  leaf->SetTitle("Say \"hi\" <b>bold</b> & it's");
  leaf->SetUniqueName("odd \"key\"");
  TIWZQJQDynaTreeNode* plain = DD->GetNodes()->Add();
  plain->SetTitle("Plain");
  const std::string plainKey = plain->GetUniqueName();
  // The browser's choice first: its key and title.
  DD->SetValueByName("DD_NODEKEY", R"({"key":"odd \"key\"","title":"Say \"hi\" <b>bold</b> & it's"})");
  struct TCase {
    std::string Key;
    const char* Title;
  };
  const TCase cases[] = {
      {"p5", "Spicy Apples 5"},
      {"odd \"key\"", "Say \"hi\" <b>bold</b> & it's"},
      {"odd", "Odd texts"},
      {plainKey, "Plain"},
      {"c42", ""},
      {"P5", ""},
      {"p5", "Spicy Apples 5"},
      {"", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    DD->SetSelNodeKey(c.Key);
    EXPECT_EQ(DD->GetSelNodeKey() + "|" + DD->GetSelNodeTitle(), c.Key + "|" + c.Title);
  }
  // A posted node still brings the browser's title, also for a key the server holds.
  DD->SetValueByName("DD_NODEKEY", R"({"key":"p5","title":"Renamed in the browser"})");
  EXPECT_EQ(DD->GetSelNodeKey() + "|" + DD->GetSelNodeTitle(), "p5|Renamed in the browser");
}

// In a callback: the browser's node is posted, the server picks product 5;
// its handler reads that node's title at once, and the key goes back.
TEST_F(DropDownTreeFixture, TheTitleOfTheServersKeyIsKnownInTheSameCallback) {
  TIWZQJQDynaTreeNode* p5 = DD->GetNodes()->Add();
  p5->SetTitle("Spicy Apples 5");
  p5->SetUniqueName("p5");
  Page();
  auto rq = Post({{"callback", "Go.DoAjaxRequest"},
                  {"ajaxevent", "JQButtonOptions.OnClick"},
                  {"DD_NODEKEY", R"({"key":"odd","title":"Alpine Mustard 82"})"},
                  {"IW_Changed", "DD_NODEKEY"}});
  std::string seen;
  Handler = [&] {
    DD->SetSelNodeKey("p5");
    seen = DD->GetSelNodeKey() + "/" + DD->GetSelNodeTitle();
  };
  EXPECT_EQ(Dispatch(*rq, iw::TIWRequestKind::rkCallback),
            Executes(R"($("#DD").data("plugin_dddynaTree").setValue("odd");)"
                     R"($("#DD").data("plugin_dddynaTree").setValue("p5");)"));
  EXPECT_EQ(seen, "p5/Spicy Apples 5");
}

TEST_F(DropDownTreeFixture, LinksAndDesignView) {
  rtl::TStringList links;
  DD->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "dddynaTree/jquery.dddynaTree.min.js");
  ZQForceJavascriptDebug(true);
  links.Clear();
  DD->GetScriptLinks(&links);
  EXPECT_EQ(links.Get(links.GetCount() - 1), "dddynaTree/jquery.dddynaTree.js");
  ZQForceJavascriptDebug(false);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("css/dddynaTree/jquery.dddynatree.css"));
  EXPECT_THAT(page, HasSubstr("jq/dynatree/jquery.dynatree.min.js"));
  EXPECT_THAT(page, HasSubstr("id=\"DD_TREE\""));
  DD->SetBounds(0, 0, 200, 21);
  DD->SetDesigning(true);
  const std::string view = DD->RenderDesignHTML(nullptr)->Render();
  EXPECT_THAT(view, HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href=")"));
  EXPECT_THAT(view, HasSubstr(R"(css/dddynaTree/jquery.dddynatree.css)"));
  EXPECT_THAT(view, HasSubstr(R"(style="padding: 0; margin:0; width:200px; height: 21px;")"));
  DD->SetDesigning(false);
}

}  // namespace zqtest_dropdowntree
