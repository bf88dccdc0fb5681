// The Dynatree tree's server data: the root request in the literal, the lazy
// read's fixed script, the drag-and-drop scripts, the export script, and the
// two node URLs on loopback in the page's own session (a JSON value, the Ex
// lines, a failing handler's one string, the node data that reaches the
// handler, another session refused).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQDynaTree.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/components/inputs/DataUrlTestSupport.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_dynatreedata {

using namespace zq;
using zqtest_dataurl::TReply;

/// A URL as the literal and the scripts write it.
std::string Escaped(const std::string& AUrl) { return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll}); }

// Puts one tree named T on the click fixture's form. The tests read the scripts the tree writes as
// text, or post a callback to it. The node URLs are only compared here; the second fixture below
// fetches them over HTTP.
class DynaTreeScriptsTest : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    // Both fixtures call this ahead of the base SetUp, so the mapping is initialized before the
    // form and the tree exist and before a node URL is asked for.
    IWZQJQMappingInitialize();
    ClickAnswerFixture::SetUp();
    Tree = Add<TIWZQJQDynaTree>("T");
  }
  TIWZQJQDynaTreeOptions* Opts() { return Tree->GetJQDynaTreeOptions(); }
  TIWZQJQDynaTree* Tree = nullptr;
};

TEST_F(DynaTreeScriptsTest, RootLevelFromTheServerAsksItsOwnUrlUnlessTheDeveloperSetOne) {
  // Checked before a handler is set, to show that the member comes from the handler and is not
  // part of every literal.
  EXPECT_THAT(Tree->GetRenderScript(), Not(HasSubstr("initAjax")));
  Tree->SetOnGetRootNodesEx(TIWZQJQDynaTreeGetNodesExEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string url = Tree->GetUrlLoadRootNodes();
  // A search backwards from position 0 can match only at 0, so this tests that the URL starts with
  // the text; a match further on gives npos.
  EXPECT_EQ(url.rfind("/IWZQJQ/ID", 0), 0u) << url;
  EXPECT_THAT(url, HasSubstr("ActionGetNodes"));
  // The literal writes each slash as \/, so the URL has to be escaped the same way before it is
  // looked for.
  EXPECT_THAT(Tree->GetRenderScript(), HasSubstr("initAjax:{url:\"" + Escaped(url) + "\"}"));
  // The two URLs are the tree's for its life, under two ids.
  EXPECT_EQ(Tree->GetUrlLoadRootNodes(), url);
  EXPECT_NE(Tree->GetRootNodesMapID(), Tree->GetChildrenNodesMapID());
  EXPECT_NE(Tree->GetUrlLoadChildrenNodes(), url);
  // The root handler is still assigned here. The developer's URL takes the place of the tree's
  // own, which must vanish from the script and not just come second.
  Opts()->GetInitAjax()->SetUrl("/mine?a=1");
  const std::string script = Tree->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(initAjax:{url:"\/mine?a=1"})"));
  EXPECT_THAT(script, Not(HasSubstr(Escaped(url))));
}

TEST_F(DynaTreeScriptsTest, LazyReadAsksTheChildrenUrlOnlyWithAChildrenEvent) {
  // Starts as the opposite of the expected value, so the check after the call passes only if the
  // call writes the argument.
  bool before = true;
  EXPECT_EQ(TIWZQJQDynaTreeOptions::LazyReadFixed(Opts(), before), "");
  EXPECT_FALSE(before);
  EXPECT_THAT(Tree->GetRenderScript(), Not(HasSubstr("appendAjax")));
  Tree->SetOnGetChildrenNodes(
      TIWZQJQDynaTreeGetChildrenNodesEvent([](rtl::TObject*, const ISuperObject&, ISuperObject&) {}));
  // jQuery's extend adds nodeLevel to dtnode.data itself and returns that object, so the level
  // travels with the node's key and title. The whole object is posted as one JSON text named
  // nodeData, the same parameter the Children helper below sends.
  const std::string lines = "var nodedata = $.extend(dtnode.data,{ nodeLevel: dtnode.getLevel() });"
                            "dtnode.appendAjax({  url: \"" + Escaped(Tree->GetUrlLoadChildrenNodes()) +
                            "\",  data: {nodeData: JSON.stringify(nodedata)}});";
  EXPECT_EQ(TIWZQJQDynaTreeOptions::LazyReadFixed(Opts(), before), lines);
  EXPECT_THAT(Tree->GetRenderScript(), HasSubstr("onLazyRead:function (dtnode){" + lines + "}"));
  // An empty event takes the handler off. The fixed script is worked out from the handler at each
  // call, so it is empty again at once.
  Tree->SetOnGetChildrenNodes({});
  EXPECT_EQ(TIWZQJQDynaTreeOptions::LazyReadFixed(Opts(), before), "");
}

TEST_F(DynaTreeScriptsTest, DragAndDropScriptsFollowTheSwitchAndThePlaces) {
  TIWZQJQDynaTreeOptionsDnD* dnd = Opts()->GetDnD();
  bool before = true;
  // A new tree has drag and drop switched off, and all three fixed scripts are empty until
  // SetEnable below.
  EXPECT_EQ(TIWZQJQDynaTreeOptionsDnD::DragStartFixed(dnd, before), "");
  EXPECT_EQ(TIWZQJQDynaTreeOptionsDnD::DragEnterFixed(dnd, before), "");
  EXPECT_EQ(TIWZQJQDynaTreeOptionsDnD::DropFixed(dnd, before), "");
  dnd->SetEnable(true);
  EXPECT_EQ(TIWZQJQDynaTreeOptionsDnD::DragStartFixed(dnd, before), "return true;");
  EXPECT_EQ(TIWZQJQDynaTreeOptionsDnD::DropFixed(dnd, before), "sourceNode.move(targetNode, hitMode);");
  EXPECT_FALSE(before);
  // The array follows a fixed order of before, over, after, whatever order the set is written in:
  // the last case lists after, inside, before and still gets before first. Inside is the plugin's
  // "over", and an empty set refuses the drop with false, not with an empty array.
  const std::pair<TIWZQJQDynaTreeDnDAllowDropSet, const char*> cases[] = {
      {{jqdtadBefore, jqdtadAfter}, R"(return ["before","after"])"},
      {{}, "return false"},
      {{jqdtadInside}, R"(return ["over"])"},
      {{jqdtadAfter, jqdtadInside, jqdtadBefore}, R"(return ["before","over","after"])"},
  };
  for (const auto& [places, script] : cases) {
    dnd->SetAllowDrop(places);
    EXPECT_EQ(TIWZQJQDynaTreeOptionsDnD::DragEnterFixed(dnd, before), script);
  }
  // The loop ends with all three places allowed; the literal checked below expects only before and
  // after.
  dnd->SetAllowDrop({jqdtadBefore, jqdtadAfter});
  // The switch and the places are the server's: never in the literal.
  const std::string script = Tree->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("onDragStart:function (sourceNode){return true;}"));
  EXPECT_THAT(script, HasSubstr(R"(onDragEnter:function (targetNode, sourceNode, ui, draggable){return ["before","after"]})"));
  EXPECT_THAT(script, Not(HasSubstr("enable:")));
  EXPECT_THAT(script, Not(HasSubstr("AllowDrop")));
}

TEST_F(DynaTreeScriptsTest, ExportSendsTheTreeToItsCallback) {
  EXPECT_EQ(Tree->GetExportRegisterCallbackName(), "T.DoExport");
  // The JSON is URI-encoded so that an ampersand or an equals sign in a title cannot split the
  // treedata parameter.
  EXPECT_EQ(Tree->jsExport(),
            R"(var tree = $("#T").dynatree("getTree");var tvdata = tree.toDict(false);)"
            R"(executeAjaxEvent("&treedata="+encodeURIComponent(JSON.stringify(tvdata)),TIWCL,"T.DoExport",true,null,true);)");
  std::string got = "none";
  Tree->SetOnTreeExport(TIWZQJQDynaTreeExportEvent([&](rtl::TObject*, const std::string& AData) { got = AData; }));
  Page();  // registers the callback
  auto rq = Post({{"callback", "T.DoExport"}, {"treedata", R"([{"key":"a","title":"<b>"}])"}});
  Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(got, R"([{"key":"a","title":"<b>"}])");
  // Without a handler the export is taken and nothing happens.
  Tree->SetOnTreeExport({});
  rq = Post({{"callback", "T.DoExport"}, {"treedata", "[]"}});
  EXPECT_NO_THROW(Dispatch(*rq, iw::TIWRequestKind::rkCallback));
}

// --- the node URLs on loopback -------------------------------------------------------------

class DynaTreeDataTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    // Calls on the tree are made while a Bound on the session is in scope. The helpers and the
    // tests close that block before the HTTP request goes out.
    Bound bind(Session.get());
    Tree = rtl::Create<TIWZQJQDynaTree>(Form);
    Tree->SetName("T");
    Tree->SetParent(Form);
  }
  // An empty id means the fixture's own session; the last test passes another one to ask for the
  // same URL from elsewhere.
  TReply Root(const std::string& AAppID = "") {
    std::string url;
    {
      Bound bind(Session.get());
      url = Tree->GetUrlLoadRootNodes();
    }
    return zqtest_dataurl::GetDataUrl(Client(), url, {}, AAppID.empty() ? AppID : AAppID);
  }
  TReply Children(const std::string& ANodeData) {
    std::string url;
    {
      Bound bind(Session.get());
      url = Tree->GetUrlLoadChildrenNodes();
    }
    return zqtest_dataurl::GetDataUrl(Client(), url, {{"nodeData", ANodeData}}, AppID);
  }
  TIWZQJQDynaTree* Tree = nullptr;
};

TEST_F(DynaTreeDataTest, RootNodesAsAJsonValueOrAsLines) {
  rtl::TObject* sender = nullptr;
  {
    Bound bind(Session.get());
    // The handler leaves the JSON value untouched, and the reply is then an empty array, still
    // sent as JSON. It runs during Root(), so the sender can be checked only afterwards.
    Tree->SetOnGetRootNodes(TIWZQJQDynaTreeGetNodesEvent([&](rtl::TObject* Sender, ISuperObject&) { sender = Sender; }));
  }
  TReply r = Root();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "[]");
  EXPECT_THAT(r.Type, HasSubstr("application/json"));
  EXPECT_EQ(sender, Tree);
  {
    Bound bind(Session.get());
    // The JSON handler is taken off first, so that the second reply can come from the lines alone.
    Tree->SetOnGetRootNodes({});
    Tree->SetOnGetRootNodesEx(TIWZQJQDynaTreeGetNodesExEvent([](rtl::TObject*, rtl::TStrings* AData) {
      AData->Add("a");
      AData->Add("b");
    }));
  }
  r = Root();
  EXPECT_EQ(r.Body, R"(["a","b"])");
  EXPECT_THAT(r.Type, Not(HasSubstr("application/json")));
}

TEST_F(DynaTreeDataTest, TheNodeDataReachesTheChildrenHandler) {
  std::string key, title;
  int level = -1;
  bool nil = false;
  {
    Bound bind(Session.get());
    Tree->SetOnGetChildrenNodes(TIWZQJQDynaTreeGetChildrenNodesEvent(
        [&](rtl::TObject*, const ISuperObject& ANode, ISuperObject& AJson) {
          nil = !ANode;
          if (ANode) {
            key = ANode->GetS("key");
            title = ANode->GetS("title");
            level = static_cast<int>(ANode->GetI("nodeLevel"));
          }
          AJson = SO(R"([{"title":"child","key":"c"}])");
        }));
  }
  TReply r = Children(R"({"key":"k 1","title":"A \"b\"","isLazy":true,"nodeLevel":2})");
  EXPECT_EQ(r.Status, 200);
  // The members come back with key before title although the handler wrote title first, so the
  // expected text cannot be copied from the handler.
  EXPECT_EQ(r.Body, R"([{"key":"c","title":"child"}])");
  EXPECT_EQ(key, "k 1");
  EXPECT_EQ(title, "A \"b\"");
  EXPECT_EQ(level, 2);
  // Node data that is no JSON object reaches the handler as none.
  for (const char* text : {"not json at all {", "[1,2]", "\"text\""}) {
    SCOPED_TRACE(text);
    // Reset for each text; otherwise the true left by one round would let the next pass without
    // its handler having run.
    nil = false;
    r = Children(text);
    EXPECT_EQ(r.Status, 200);
    EXPECT_TRUE(nil);
  }
}

// Nodes read on demand start selected where the server holds their key, at
// any depth of the reply, as the static ones do; with "persist" the cookies
// decide, and the lines of the Ex handlers are the developer's own text.
TEST_F(DynaTreeDataTest, NodesOfTheServersRepliesStartSelectedWhereTheServerHoldsTheirKey) {
  // Four kinds of node: a key that is not held, a held key with select already false, a held key
  // one level down, and a numeric key.
  const char* nodes = R"([{"key":"a","title":"A"},{"key":"b","select":false,"children":[{"key":"c"},{"key":1}]}])";
  {
    Bound bind(Session.get());
    // Split at the commas, this makes the server hold b, c and the text 1.
    Tree->SetValueByName("T_SELNODES", "b,c,1");
    Tree->SetOnGetRootNodes(TIWZQJQDynaTreeGetNodesEvent([&](rtl::TObject*, ISuperObject& AJson) { AJson = SO(nodes); }));
    Tree->SetOnGetChildrenNodes(TIWZQJQDynaTreeGetChildrenNodesEvent(
        [&](rtl::TObject*, const ISuperObject&, ISuperObject& AJson) { AJson = SO(R"({"key":"c"})"); }));
  }
  // The select:false of b is turned to true and c gains the member. The node with the number 1
  // stays as it was although the text 1 is held, so only string keys match.
  EXPECT_EQ(Root().Body,
            R"([{"key":"a","title":"A"},{"key":"b","select":true,"children":[{"key":"c","select":true},{"key":1}]}])");
  // The children handler answers with a single object instead of an array, and that object is
  // marked as well.
  EXPECT_EQ(Children("{}").Body, R"({"key":"c","select":true})");
  {
    Bound bind(Session.get());
    Tree->GetJQDynaTreeOptions()->SetPersist(true);
  }
  // The held keys are unchanged, yet the reply goes out as the handler wrote it, with the
  // select:false of b kept.
  EXPECT_EQ(Root().Body, R"([{"key":"a","title":"A"},{"key":"b","select":false,"children":[{"key":"c"},{"key":1}]}])");
  {
    Bound bind(Session.get());
    Tree->GetJQDynaTreeOptions()->SetPersist(false);
    Tree->SetOnGetRootNodes({});
    Tree->SetOnGetRootNodesEx(TIWZQJQDynaTreeGetNodesExEvent([](rtl::TObject*, rtl::TStrings* AData) {
      AData->Add(R"({"key":"c"})");
    }));
  }
  // The line looks like a node with the held key c, but it is sent as a string with its quotes
  // escaped and no select added.
  EXPECT_EQ(Root().Body, R"(["{\"key\":\"c\"}"])");
}

TEST_F(DynaTreeDataTest, AFailingChildrenHandlerAnswersOneParseableString) {
  {
    Bound bind(Session.get());
    Tree->SetOnGetChildrenNodes(TIWZQJQDynaTreeGetChildrenNodesEvent(
        [](rtl::TObject*, const ISuperObject&, ISuperObject&) { throw EIWZQJQuery("no \"rows\" </script> here"); }));
  }
  const TReply r = Children("{}");
  EXPECT_EQ(r.Status, 200);
  // The exception becomes a normal reply with status 200. Its quotes are escaped for JSON, but the
  // slash of the closing tag stays plain, unlike in the scripts.
  EXPECT_EQ(r.Body, R"(["ERROR: no \"rows\" </script> here"])");
  ISuperObject parsed = SO(r.Body);
  ASSERT_TRUE(parsed && parsed->AsArray());
  EXPECT_EQ(parsed->AsArray()->GetS(0), "ERROR: no \"rows\" </script> here");
}

TEST_F(DynaTreeDataTest, AnotherSessionIsRefused) {
  {
    Bound bind(Session.get());
    Tree->SetOnGetRootNodesEx(TIWZQJQDynaTreeGetNodesExEvent([](rtl::TObject*, rtl::TStrings* AData) { AData->Add("secret"); }));
  }
  // The owner's request has to succeed first; otherwise the refusal below could pass merely
  // because the URL did not work.
  EXPECT_EQ(Root().Body, R"(["secret"])");
  const std::string other = NewSession();
  ASSERT_NE(other, AppID);
  const TReply r = Root(other);
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, Not(HasSubstr("secret")));
}

}  // namespace zqtest_dynatreedata
