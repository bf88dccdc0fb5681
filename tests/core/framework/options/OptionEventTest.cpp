// Event functions, property paths and browser parameters.
#include <gtest/gtest.h>

#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "tests/core/framework/OptionTestSupport.h"

using namespace zqtest;
using rtl::Variant;

namespace {

// Checks three things on a test control: the script text an event option writes, the naming and
// indexing of its browser parameters, and the dotted paths that reach options from the control. A
// test usually sets a handler or script on OnClick, then compares the text of GetScript or the
// object a path leads to. Handler does nothing because its presence alone turns on the server
// call. The control has no owner, so the destructor frees it; Opts comes from the control and is
// not freed separately. Ctrl is declared before Opts because Opts is initialised from it.
struct OptionEventTest : ::testing::Test {
  TTestControl* Ctrl = rtl::Create<TTestControl>(nullptr);
  TTestOptions* Opts = Ctrl->GetOpts();
  TIWZQEvent Handler{[](rtl::TObject*, rtl::TStrings*) {}};
  ~OptionEventTest() override { Ctrl->Free(); }
};

// True asks for a complete function with the argument list, false for the bare block. The event ID
// in the url is the path from the control, here Opts.OnClick.
TEST_F(OptionEventTest, HandlerCallsExecuteAjaxEventWithThePath) {
  TIWZQJSonFunc* f = Opts->OnClick();
  f->SetOnEvent(Handler);
  EXPECT_EQ(f->GetEventID(), "Opts.OnClick");
  EXPECT_EQ(f->GetScript(true),
            R"(function (event, ui){   var url = "&ajaxevent=Opts.OnClick";   executeAjaxEvent(url,BTN1IWCL,"BTN1.DoAjaxRequest",true,null,true); } )");
  // With ajax off the call becomes a submit: the url key changes from ajaxevent to submitevent,
  // and the queued setting leaves no trace in the text.
  f->SetAjaxQueued(true);
  f->SetAjax(false);
  EXPECT_EQ(f->GetScript(false),
            R"({   var url = "&submitevent=Opts.OnClick";   SubmitClickConfirm("BTN1",url,true,""); } )");
}

// No wrapper is added even though true is passed; the text is just trimmed at both ends.
TEST_F(OptionEventTest, WithoutServerHandlerTheScriptIsWrittenAsItIs) {
  Opts->OnClick()->SetScript("  alert(1)  ");
  EXPECT_EQ(Opts->OnClick()->GetScript(true), "alert(1)");
}

// A script without a body of its own still reaches the server.
TEST_F(OptionEventTest, ScriptWithoutClosingBraceStillCallsTheServer) {
  TIWZQJSonFunc* f = Opts->OnClick();
  // The text has neither a function header nor a final semicolon. Both are supplied, so alert(1)
  // becomes a statement of its own ahead of the server call.
  f->SetScript("alert(1)");
  f->SetOnEvent(Handler);
  EXPECT_EQ(f->GetScript(true),
            R"(function (event, ui){ alert(1);   var url = "&ajaxevent=Opts.OnClick";   executeAjaxEvent(url,BTN1IWCL,"BTN1.DoAjaxRequest",true,null,true); } )");
}

TEST_F(OptionEventTest, ServerCallGoesBeforeTheClosingLine) {
  TIWZQJSonFunc* f = Opts->OnClick();
  // The last line holds just the closing brace, so the call has to land after foo() and before
  // that line break. The condition comes between them as an early return, which means foo() runs
  // even when ok() is false.
  f->SetScript("function (e){\r\n  foo();\r\n}");
  f->SetOnEvent(Handler);
  f->SetCondition("ok()");
  EXPECT_EQ(f->GetScript(true),
            "function (e){\r\n  foo(); if (!(ok())) return true;   var url = \"&ajaxevent=Opts.OnClick\";   "
            "executeAjaxEvent(url,BTN1IWCL,\"BTN1.DoAjaxRequest\",true,null,true); \r\n}");
}

TEST_F(OptionEventTest, BrowserParametersAndArguments) {
  TIWZQJSonFunc* f = Opts->OnClick();
  f->SetOnEvent(Handler);
  f->SetSendAllArguments(true);
  // The third argument asks for JSON.stringify around the value. The line break inside the
  // expression becomes one blank, giving ui.item .id, since a raw break would split the generated
  // line.
  f->GetBrowserParams()->AddParam("ui", "ui.item\r\n.id", true);
  // Internal parameters are written first, then the function's arguments, then the developer's
  // own. The argument ui shares its name with a parameter and is sent once, with the parameter's
  // expression.
  f->GetInternalBrowserParams()->AddParam("pos", "1");
  // The switch is a global one, so it is put back straight after the script is built and before
  // any expectation. It is what lays the script out over several lines.
  optsupport::SetJavascriptDebug(true);
  std::string s = f->GetScript(false);
  optsupport::SetJavascriptDebug(false);
  EXPECT_EQ(s,
            "{\r\n  var url = \"&ajaxevent=Opts.OnClick\";\r\n"
            "url = url + \"&pos=\"+encodeURIComponent(1);\r\n"
            "url = url + \"&event=\"+encodeURIComponent(event);\r\n"
            "url = url + \"&ui=\"+encodeURIComponent(JSON.stringify(ui.item .id));\r\n"
            "  executeAjaxEvent(url,BTN1IWCL,\"BTN1.DoAjaxRequest\",true,null,true);\r\n}\r\n");
  // Building the script also touches the control: with a stringified value in it, NeedsJSON ends
  // up set.
  EXPECT_TRUE(Ctrl->NeedsJSON);
}

TEST_F(OptionEventTest, BrowserParamNames) {
  TIWZQBrowserParams* ps = Opts->OnClick()->GetBrowserParams();
  // The default name is a fixed prefix plus a number that follows the position, starting at 0.
  EXPECT_EQ(ps->Add()->GetServerName(), "ServerName0");
  EXPECT_EQ(ps->Add()->GetServerName(), "ServerName1");
  EXPECT_THROW(ps->GetItem(0)->SetServerName(" "), EIWZQJQuery);
  EXPECT_THROW(ps->GetItem(0)->SetServerName("a=b"), EIWZQJQuery);
  // Uniqueness ignores case, so this collides with the default name of item 1. The list's own
  // exception comes through here, not the EIWZQJQuery of the two text checks above.
  EXPECT_THROW(ps->GetItem(0)->SetServerName("servername1"), rtl::EStringListError);
  EXPECT_EQ(ps->GetItemByName("SERVERNAME0"), ps->GetItem(0));
}

TEST_F(OptionEventTest, BrowserParamNameRules) {
  TIWZQJSonFunc* f = Opts->OnClick();
  TIWZQBrowserParams* ps = f->GetBrowserParams();
  EXPECT_EQ(ps->GetOwner(), f);
  EXPECT_EQ(ps->GetPropName(), "BrowserParams");
  TIWZQBrowserParam* first = ps->AddParam("row", "ui.item");
  TIWZQBrowserParam* second = ps->AddParam("col", "ui.col");
  // Refused names leave the parameter, the index and the count as they were.
  struct {
    const char* Name;
    const char* Message;  // null: refused by the unique index
  } refused[] = {
      {"", "ServerName cannot be empty!"},
      {" \t ", "ServerName cannot be empty!"},
      {"a=b", "ServerName cannot have the symbol \"=\"!"},
      {"=", "ServerName cannot have the symbol \"=\"!"},
      {"COL", nullptr},
      {"Col", nullptr},
  };
  // The parameter is called row and its neighbour col throughout. After a refusal the old name
  // must still be in the index, so a rename may not drop the old key before the new one is
  // accepted.
  for (const auto& c : refused) {
    if (c.Message) {
      try {
        first->SetServerName(c.Name);
        // Reached when no exception came; it records the failure and lets the remaining cases run.
        ADD_FAILURE() << c.Name;
      } catch (const EIWZQJQuery& e) {
        EXPECT_STREQ(e.what(), c.Message) << c.Name;
      }
    } else {
      EXPECT_THROW(first->SetServerName(c.Name), rtl::EStringListError) << c.Name;
    }
    EXPECT_EQ(first->GetServerName(), "row") << c.Name;
    EXPECT_EQ(ps->GetItemByName("ROW"), first) << c.Name;
    EXPECT_EQ(ps->GetItemByName("col"), second) << c.Name;
    EXPECT_EQ(ps->GetCount(), 2) << c.Name;
    EXPECT_EQ(ps->GetIndexList(TIWZQBrowserParams::NameIndex)->GetCount(), 2) << c.Name;
  }
  // A refused add must not leave a nameless or half-made parameter behind, hence the count check
  // that follows.
  EXPECT_THROW(ps->AddParam("ROW", "x"), rtl::EStringListError);
  EXPECT_EQ(ps->GetCount(), 2);

  // A rename re-keys: the old name is free, the new one found in any case.
  first->SetServerName("Line");
  EXPECT_EQ(ps->GetItemByName("row"), nullptr);
  EXPECT_EQ(ps->GetItemByName("LINE"), first);
  // The name given up by the rename can be taken at once by another parameter.
  TIWZQBrowserParam* again = ps->AddParam("row", "y");
  EXPECT_EQ(ps->GetItemByName("Row"), again);
  // Its own name in another case, or with blanks kept as typed.
  first->SetServerName("LINE");
  EXPECT_EQ(first->GetServerName(), "LINE");
  EXPECT_EQ(ps->GetItemByName("line"), first);
  // Blanks belong to the key: " LINE " finds the parameter afterwards and "line" no longer does.
  // Trimming is applied just to decide whether a name is empty.
  first->SetServerName(" line ");
  EXPECT_EQ(first->GetServerName(), " line ");
  EXPECT_EQ(ps->GetItemByName(" LINE "), first);
  EXPECT_EQ(ps->GetItemByName("line"), nullptr);

  // A parameter that goes frees its name; a copied collection is indexed.
  second->Free();
  EXPECT_EQ(ps->GetItemByName("col"), nullptr);
  EXPECT_EQ(ps->AddParam("col", "z")->GetServerName(), "col");
  // The target belongs to a different object, a list item. The copy should hold three parameters:
  // the renamed first one, the second "row" and the new "col".
  TIWZQFunc* g = static_cast<TTestItem*>(Opts->List()->Add())->GetFuncValue(2);
  g->SetBrowserParams(ps);
  TIWZQBrowserParams* copy = g->GetBrowserParams();
  ASSERT_EQ(copy->GetCount(), 3);
  for (const char* name : {" line ", "row", "col"}) {
    ASSERT_NE(copy->GetItemByName(name), nullptr) << name;
    EXPECT_EQ(copy->GetItemByName(name)->GetBrowserScript(), ps->GetItemByName(name)->GetBrowserScript()) << name;
  }
  // The copy refuses a duplicate by its own index: item 0 is " line " and "row" is already taken
  // there.
  EXPECT_THROW(copy->GetItem(0)->SetServerName("ROW"), rtl::EStringListError);
  EXPECT_EQ(copy->GetIndexList(TIWZQBrowserParams::NameIndex)->GetCount(), 3);
}

TEST_F(OptionEventTest, DesignModeWritesNoHandler) {
  Opts->OnClick()->SetOnEvent(Handler);
  // The handler stays assigned; the design state alone empties the text.
  Ctrl->SetDesigning(true);
  EXPECT_EQ(Opts->OnClick()->GetScript(true), "");
  Ctrl->SetDesigning(false);
}

TEST_F(OptionEventTest, OwnerMustBeAnAdapter) {
  try {
    rtl::Create<TIWZQFunc>(nullptr, "X");
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "TIWZQFunc owner doesn''t interface IIWZQFuncAdapter!");
  }
  // A func that does have a proper owner can still refuse a call: this one takes no script to
  // execute.
  EXPECT_THROW(Opts->OnClick()->SetScriptToExecute("x"), EIWZQJQuery);
}

TEST_F(OptionEventTest, ItemEventPathGoesThroughTheList) {
  // A first item is added so that the one under test sits at position 1; an index stuck at 0 would
  // show up in the path.
  Opts->List()->Add();
  auto* item = static_cast<TTestItem*>(Opts->List()->Add());
  TIWZQJSonFunc* f = item->GetFuncValue(2);
  EXPECT_EQ(f->GetEventID(), "Opts.List.Items[1].OnClick");
  EXPECT_EQ(f->GetPropPath(), "Opts.List.Items[1].OnClick.OnEvent");
  // The round trip: the event ID written into the script leads back from the control to the same
  // object, which is how an incoming event can find its function.
  EXPECT_EQ(ZQGetFuncByPath(Ctrl, "Opts.List.Items[1].OnClick"), f);
}

TEST_F(OptionEventTest, PathErrors) {
  Opts->List()->Add();
  // Nested exists but is not a function, so the path resolves and the cast fails. The two lines
  // below fail earlier, at the index: with one item, 0 is the sole valid position.
  EXPECT_THROW(ZQGetFuncByPath(Ctrl, "Opts.Nested"), rtl::EInvalidCast);
  EXPECT_THROW(ZQGetFuncByPath(Ctrl, "Opts.List.Items[99].OnClick"), rtl::EListError);
  EXPECT_THROW(ZQGetFuncByPath(Ctrl, "Opts.List.Items[-1].OnClick"), rtl::EListError);
  try {
    ZQGetObjPropsValue(Ctrl, "Opts.Nested.Items[0]", false);
    FAIL();
  } catch (const rtl::EPropertyError& e) {
    EXPECT_STREQ(e.what(), "The class \"TTestNested\" its not a TCollection");
  }
  // Writing reports the same mistake as reading does, but in other words, so both texts are pinned
  // down.
  try {
    ZQSetObjPropsValue(Ctrl, "Opts.Nested.Items[0].Name", Variant("x"), false, false);
    FAIL();
  } catch (const rtl::EPropertyError& e) {
    EXPECT_STREQ(e.what(), "Class \"TTestNested\" is not TCollection");
  }
  try {
    // Width holds a plain number, so the path cannot go on behind it; the message names the part
    // that could not be followed.
    ZQGetObjPropsValue(Ctrl, "Opts.Width.More", true);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Invalid expression: \"More\"!");
  }
}

TEST_F(OptionEventTest, PathReadsAndWritesValues) {
  // The last argument decides what an object at the end of the path means: with false it is
  // returned as a reference, with true it raises. A name that does not exist gives null.
  Variant obj = ZQGetObjPropsValue(Ctrl, "Opts.OnClick", false);
  EXPECT_EQ(obj.VarType(), rtl::varObject);
  EXPECT_EQ(obj.RawObject(), Opts->OnClick());
  EXPECT_THROW(ZQGetObjPropsValue(Ctrl, "Opts.OnClick", true), EIWZQJQuery);
  EXPECT_TRUE(ZQGetObjPropsValue(Ctrl, "Opts.NoSuchProp", true).IsNull());
  EXPECT_EQ(ZQGetObjPropsValue(Ctrl, "Opts.Position", true).AsString(), "tpCenter");
  // Values are converted to the property's type on the way in: the text Yes arrives as true.
  ZQSetObjPropsValue(Ctrl, "Opts.Disabled", Variant("Yes"), false, false);
  EXPECT_TRUE(Opts->GetBooleanValue(toDisabled));
  // Blanks around the names in a path are ignored. With the last argument true the call returns
  // the value held before, here the default 300.
  Variant old = ZQSetObjPropsValue(Ctrl, " Opts . Width ", Variant(10), false, true);
  EXPECT_EQ(old.AsInteger(), 300);
  EXPECT_EQ(Opts->GetIntegerValue(toWidth), 10);
  // A number never becomes an object reference.
  EXPECT_THROW(ZQSetObjPropsValue(Ctrl, "Opts.Nested", Variant(12345), false, false), rtl::EPropertyError);
}

TEST_F(OptionEventTest, ChangingAHandlerDuringACallbackResendsTheOption) {
  // The function object is fetched before the callback starts, so the one queued entry can be put
  // down to SetScript.
  Opts->OnClick();
  Ctrl->InCallback = true;
  Opts->OnClick()->SetScript("a()");
  EXPECT_EQ(Ctrl->AjaxList.GetCount(), 1);
}

TEST_F(OptionEventTest, CopyPublishedPropsHonoursExcludeAndEvents) {
  TIWZQJSon* other = TIWZQJSon::CreateSingle(TTestItem::StaticClass(), nullptr, "I");
  TIWZQJSon* src = TIWZQJSon::CreateSingle(TTestItem::StaticClass(), nullptr, "J");
  src->SetStringValue(0, "n");
  src->SetIntegerValue(1, 7);
  // The excluded name matches whatever its case: Width stays at its default 0 although the source
  // has 7, while the name is copied. Both objects have no owner and are freed below.
  ZQCopyPublishedProps(src, other, {"WIDTH"}, false);
  EXPECT_EQ(other->GetStringValue(0), "n");
  EXPECT_EQ(other->GetIntegerValue(1), 0);
  other->Free();
  src->Free();
}

TEST(OptionPropWalk, ForEachAndFirstThat) {
  int calls = 0;
  // The comma expression counts the visit first and then gives the callback's answer. A null
  // object is accepted and means zero visits.
  EXPECT_EQ(ForEachProp(nullptr, [&](rtl::TObject*, const rtl::TPropInfo*, void*) { return ++calls, false; }, nullptr), 0);
  EXPECT_EQ(calls, 0);
  TIWZQJSon* o = TIWZQJSon::CreateSingle(TTestNested::StaticClass(), nullptr, "N");
  // The result is the number of properties visited, and an answer of true does not stop the walk.
  // FirstThatProp, in contrast, uses the answer to decide whether a property was found.
  EXPECT_EQ(ForEachProp(o, [&](rtl::TObject*, const rtl::TPropInfo*, void*) { return ++calls, true; }, nullptr), 3);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(FirstThatProp(o, [](rtl::TObject*, const rtl::TPropInfo*, void*) { return false; }, nullptr));
  EXPECT_TRUE(FirstThatProp(o, [](rtl::TObject*, const rtl::TPropInfo* p, void*) { return p->Name == "IconPos"; }, nullptr));
  o->Free();
}

}  // namespace
