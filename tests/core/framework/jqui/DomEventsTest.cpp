// The DOM events of a control: ".on(" bindings and ".off(" unbindings, the
// key code sent with key events and the content-change notice before a key
// handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "tests/core/framework/DragDropTestSupport.h"

namespace zqdd {
namespace {

using DomEventsTest = DDFixture;

// Does nothing when called. Assigning it is what counts: an event with a server handler renders a
// call to the server even when it has no browser script.
TIWZQEvent NoOp() { return TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}); }

// Names and order are pinned together because other code finds an event by its place in the list:
// the key code test below compares list positions with jqevKeyDown, jqevKeyPress and jqevKeyUp. An
// event put in the middle would shift those that follow it.
TEST_F(DomEventsTest, ThirteenEventsInTheirOrder) {
  TIWZQJQEvents* ev = Ctl->GetEvents();
  std::vector<std::string> members, props;
  for (int i = 0; i < ev->GetMemberList()->GetCount(); ++i) {
    auto* m = rtl::As<TZQJSonFuncMember>(ev->GetMemberList()->GetItem(i));
    members.push_back(m->GetName());
    EXPECT_EQ(m->Args, "e");
    EXPECT_TRUE(m->GetHasFixedScript());
    EXPECT_TRUE(m->GetGenerateJSon());
  }
  // "_Events_" can turn up among the published properties but has no counterpart in the member
  // list, so it is left out before the two orders are compared.
  for (const rtl::TPropInfo* p : ev->GetPropList())
    if (p->Name != "_Events_") props.push_back(p->Name);
  EXPECT_EQ(members, (std::vector<std::string>{"click", "dblclick", "mouseout", "mouseover", "mouseup", "mousewheel",
                                               "keydown", "keypress", "keyup", "change", "select", "blur", "focus"}));
  EXPECT_EQ(props, (std::vector<std::string>{"OnClick", "OnDblClick", "OnMouseOut", "OnMouseOver", "OnMouseUp",
                                             "OnMouseWheel", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnChange",
                                             "OnSelect", "OnBlur", "OnFocus"}));
}

TEST_F(DomEventsTest, OnlyTheKeyEventsSendTheKeyCode) {
  TIWZQJQEvents* ev = Ctl->GetEvents();
  for (int i = 0; i < ev->GetMemberList()->GetCount(); ++i) {
    // GetFuncValue(i) and the member list share one index, so the constants in the next line can
    // be used for either.
    TIWZQBrowserParams* ps = ev->GetFuncValue(i)->GetInternalBrowserParams();
    bool key = i == jqevKeyDown || i == jqevKeyPress || i == jqevKeyUp;
    SCOPED_TRACE(ev->GetMemberList()->GetItem(i)->GetName());
    // Stops the test on a wrong count, so that GetItem(0) below is not reached on an empty list.
    ASSERT_EQ(ps->GetCount(), key ? 1 : 0);
    if (key) {
      EXPECT_EQ(ps->GetItem(0)->GetServerName(), "key");
      EXPECT_EQ(ps->GetItem(0)->GetBrowserScript(), "(e.keyCode || e.which)");
      EXPECT_FALSE(ps->GetItem(0)->GetSendJSon());
    }
  }
}

// The target already has its own key parameter before the copy. Assign must leave it with one, not
// add the source's as a second, or the key would be sent twice.
TEST_F(DomEventsTest, CopyingKeepsOneKeyParameter) {
  auto* other = rtl::Create<TDDCtl>(Form);
  other->SetName("Other");
  Ctl->GetEvents()->GetOnKeyUp()->SetScript("function (e){ u(); }");
  other->GetEvents()->Assign(Ctl->GetEvents());
  EXPECT_EQ(other->GetEvents()->GetOnKeyUp()->GetScript(), "function (e){ u(); }");
  EXPECT_EQ(other->GetEvents()->GetOnKeyUp()->GetInternalBrowserParams()->GetCount(), 1);
  // The binding names the target's own element: the control "Other" appears as "#OTHER", not as
  // the source's "#TEST1".
  EXPECT_EQ(other->GetEvents()->GetRenderJavascript(true),
            R"($("#OTHER").on("keyup",function (e){OnControlContentChange(e); u(); }); )");
}

TEST_F(DomEventsTest, NoHandlerNoScript) {
  EXPECT_EQ(Ctl->GetEvents()->GetRenderJavascript(true), "");
  EXPECT_EQ(Ctl->GetEvents()->GetRenderJavascript(false), "");
}

// With a server handler but no browser script, the function body is just the call. The event
// travels as "JQEvents.OnClick", the name of the options object and that of the property joined by
// a dot.
TEST_F(DomEventsTest, ServerClickIsBoundWithACallToTheServer) {
  Ctl->GetEvents()->GetOnClick()->SetOnEvent(NoOp());
  EXPECT_EQ(Ctl->GetEvents()->GetRenderJavascript(true),
            R"($("#TEST1").on("click",function (e){   var url = "&ajaxevent=JQEvents.OnClick";   )"
            R"(executeAjaxEvent(url,TEST1IWCL,"TEST1.DoAjaxRequest",true,null,true); } ); )");
  // The argument picks the direction: true gives the binding, false the matching unbinding.
  EXPECT_EQ(Ctl->GetEvents()->GetRenderJavascript(false), R"($("#TEST1").off("click"); )");
}

TEST_F(DomEventsTest, KeyHandlerFirstReportsTheContentChangeAndSendsTheKey) {
  TIWZQJSonFunc* up = Ctl->GetEvents()->GetOnKeyUp();
  up->SetScript("function (e){ check(e); }");
  EXPECT_EQ(up->GetScriptToExecute(), "function (e){OnControlContentChange(e); check(e); }");
  // The server handler joins the script instead of replacing it. The order is notice, user script,
  // then server call, and the key is appended to the url before executeAjaxEvent uses it.
  up->SetOnEvent(NoOp());
  EXPECT_EQ(up->GetScriptToExecute(),
            R"(function (e){OnControlContentChange(e); check(e);   var url = "&ajaxevent=JQEvents.OnKeyUp"; )"
            R"(url = url + "&key="+encodeURIComponent((e.keyCode || e.which));   )"
            R"(executeAjaxEvent(url,TEST1IWCL,"TEST1.DoAjaxRequest",true,null,true); })");
}

// The notice gets line breaks around it and each binding ends with one. The blur handler shows
// that an event without the notice gets no extra break inside its function.
TEST_F(DomEventsTest, DebugModePutsTheNoticeOnALineOfItsOwn) {
  optsupport::SetJavascriptDebug(true);
  TIWZQJQEvents* ev = Ctl->GetEvents();
  ev->GetOnKeyDown()->SetScript("function (e){ k(); }");
  ev->GetOnBlur()->SetScript("function (e){ b(); }");
  EXPECT_EQ(ev->GetRenderJavascript(true),
            "$(\"#TEST1\").on(\"keydown\",function (e){\r\nOnControlContentChange(e);\r\n k(); });\r\n"
            "$(\"#TEST1\").on(\"blur\",function (e){ b(); });\r\n");
}

// The key events carry a notice of their own, but that alone must not count as a handler: keydown
// and keypress stay unbound here.
TEST_F(DomEventsTest, OnlyTheKeyEventsWithAHandlerAreBound) {
  TIWZQJQEvents* ev = Ctl->GetEvents();
  ev->GetOnKeyUp()->SetScript("function (e){ u(); }");
  EXPECT_EQ(ev->GetRenderJavascript(true),
            R"($("#TEST1").on("keyup",function (e){OnControlContentChange(e); u(); }); )");
  EXPECT_EQ(ev->GetRenderJavascript(false), R"($("#TEST1").off("keyup"); )");
}

TEST_F(DomEventsTest, OtherEventsGetNoNotice) {
  TIWZQJQEvents* ev = Ctl->GetEvents();
  for (TIWZQJSonFunc* f : {ev->GetOnClick(), ev->GetOnChange(), ev->GetOnFocus()}) {
    f->SetScript("function (e){ go(); }");
    EXPECT_EQ(f->GetScriptToExecute(), "function (e){ go(); }") << f->GetPropName();
  }
}

TEST_F(DomEventsTest, UnbindingListsExactlyTheBoundEvents) {
  TIWZQJQEvents* ev = Ctl->GetEvents();
  // Two events get a browser script and two a server handler, since either one is enough to have
  // an event bound.
  ev->GetOnDblClick()->SetScript("function (e){ a(); }");
  ev->GetOnMouseWheel()->SetOnEvent(NoOp());
  ev->GetOnKeyPress()->SetScript("function (e){ c(); }");
  ev->GetOnFocus()->SetOnEvent(NoOp());
  auto events = [](const std::string& AScript, const std::string& AMethod) {
    std::vector<std::string> names;
    // Takes the text between the method's opening quote and the next quote. In
    // $("#TEST1").on("click" the method is found at 11, the name starts at 11 + 5 = 16, and the
    // quote at 21 gives five characters, "click".
    for (std::size_t p = AScript.find(AMethod); p != std::string::npos; p = AScript.find(AMethod, p + 1)) {
      std::size_t b = p + AMethod.size();
      names.push_back(AScript.substr(b, AScript.find('"', b) - b));
    }
    return names;
  };
  // Both follow the order in which the literal lists its names.
  std::vector<std::string> bound = events(ev->GetRenderJavascript(true), ".on(\"");
  // Compared before sorting, so that the order of the two scripts must agree as well as their
  // names. Sorting afterwards frees the last check from that order.
  EXPECT_EQ(events(ev->GetRenderJavascript(false), ".off(\""), bound);
  std::sort(bound.begin(), bound.end());
  EXPECT_EQ(bound, (std::vector<std::string>{"dblclick", "focus", "keypress", "mousewheel"}));
}

TEST_F(DomEventsTest, AKeyEventReachesTheServerWithTheKeyCode) {
  std::string key;
  int calls = 0;
  Ctl->GetEvents()->GetOnKeyUp()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings* AParams) {
    ++calls;
    key = AParams->GetValues("key");
  }));
  // Stands in for the posted parameters. The name "key" is the server name that the key events
  // give their browser parameter.
  rtl::TStringList params;
  params.Add("key=13");
  Ctl->CallEvent("JQEvents.OnKeyUp", &params, true);
  // Counting the calls also catches a handler that runs twice, which the key value alone would not
  // show.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(key, "13");
}

TEST_F(DomEventsTest, AnEventsSubclassCanBindAnotherElement) {
  class TInner : public TIWZQJQEvents {
   public:
    using TIWZQJQEvents::TIWZQJQEvents;
    // Only the selector is replaced; the choice of events and the function text still come from
    // the base class.
    std::string GetJQElementID() override { return "$(\"#TEST1_INPUT\")"; }
  };
  // Created beside the control's own events object and not handed over to it, so the test frees it
  // itself.
  auto* ev = rtl::Create<TInner>(static_cast<rtl::TPersistent*>(Ctl), std::string("JQEvents"));
  ev->GetOnChange()->SetScript("function (e){ c(); }");
  EXPECT_EQ(ev->GetRenderJavascript(true), R"($("#TEST1_INPUT").on("change",function (e){ c(); }); )");
  ev->Free();
}

}  // namespace
}  // namespace zqdd
