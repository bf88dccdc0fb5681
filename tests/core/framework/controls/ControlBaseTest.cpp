// The control framework's base classes: the response dispatcher, the region
// base (event routing, names, CSS class, callback update), the script
// container (setter gating, teardown scripts, render pipeline) and the
// jQuery UI container (interaction blocks, posted position and size).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlDispatcher.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqctl {

using namespace zq;

// ---------------------------------------------------------------------------
// Fixture classes
// ---------------------------------------------------------------------------

/// One option object with a title and a click handler.
class TCtlOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TCtlOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // The order of these calls fixes the member numbers: title is 0 and click is 1. The accessors
  // below and the published properties use the bare numbers, so a member added in between means
  // changing them all.
  void AddMembers() override {
    TIWZQJSon::AddMembers();
    AddStringMember("title", "");
    AddFuncMember("click", "event", "", false, nullptr);
  }
  // Says yes for each member, so a title changed during a callback can go out as an option call on
  // the live widget.
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  // Writes one widget call for each member handed in. A title set to new "one" on the control
  // TEST1 becomes $("#TEST1").zqtest("option","title","new \"one\""), where AsJson does the
  // quoting.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override {
    TIWZQMemberResponseTab tab = GetMembersJSon(AMembers);
    for (const auto& r : tab)
      AScript->AddF("%s.zqtest(\"option\",\"%s\",%s)", {GetZQJSContainer()->GetIDJQuery(), r.Name,
                                                        r.JSon->AsJSon(false, true, false)});
  }
  std::string GetTitle() { return GetStringValue(0); }
  void SetTitle(const std::string& v) { SetStringValue(0, v); }
  TIWZQJSonFunc* OnClick() { return GetFuncValue(1); }
};

// Event paths are made of these published names, not of the script names: the handler is reached
// as OnClick although the member is called click. The numbers must match the order in AddMembers.
RTL_DEFINE_CLASS(TCtlOptions, "ControlBaseTest") {
  PublishString(c, "Title", 0);
  PublishFunc<TIWZQJSonFunc>(c, "OnClick", 1);
}

/// The test control: one option object, drag and effects published.
class TCtl : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TCtl, TIWZQJQContainer)
 public:
  explicit TCtl(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
    // Set while constructing: must never produce a setter.
    GetOpts()->SetTitle("initial");
  }
  ~TCtl() override { rtl::FreeAndNil(FOpts); }
  // Creates the object on first use, which is already the constructor's SetTitle. The name passed
  // here is the same as the published property, and the first part of the event paths in the
  // tests.
  TCtlOptions* GetOpts() {
    if (!FOpts) FOpts = static_cast<TCtlOptions*>(TIWZQJSon::CreateSingle(TCtlOptions::StaticClass(), this, "JQTestOptions"));
    return FOpts;
  }
  std::string GetRenderScript() override {
    // The need for the cookie file is announced only while the start-up script is being built, so
    // the page must still be able to take in a script link at that point.
    if (NeedCookie) SetNeedsCookieJs(true);
    return GetIDJQuery() + ".zqtest(" + GetOpts()->GetJSon()->AsJSon(false, true, false) + ");";
  }
  // The inherited files go in first, so that the library files stand ahead of the widget that uses
  // them. ExtraFile lets two controls of the same class ask for different files.
  void GetScriptLinks(rtl::TStrings* AList) override {
    TIWZQJQContainer::GetScriptLinks(AList);
    AList->Add("zqtest.widget.js");
    if (!ExtraFile.empty()) AList->Add(ExtraFile);
  }
  // These names decide which posted fields IsForThisControl claims and which hidden inputs the
  // removal script names.
  void GetInputControlNames(rtl::TStrings* AList) override {
    TIWZQJQContainer::GetInputControlNames(AList);
    for (const auto& n : ExtraInputs) AList->Add(n);
  }
  // Chooses between the desktop and the mobile set of script files that the base class lists.
  bool GetMobile() override { return Mobile; }
  bool NeedCookie = false;
  bool Mobile = false;
  /// A script file this control needs by its own settings.
  std::string ExtraFile;
  std::vector<std::string> ExtraInputs;

 private:
  // GetOpts tests this pointer and is called from the constructor body, so it has to be null
  // before that body runs.
  TCtlOptions* FOpts = nullptr;
};

// JQTestOptions is published with a getter only, the other two with a setter as well. Publishing
// is what lets a path such as JQTestOptions.OnClick be resolved by name.
RTL_DEFINE_CLASS(TCtl, "ControlBaseTest") {
  c.Prop("JQTestOptions", &TCtl::GetOpts);
  c.Prop("JQDragOptions", &TCtl::GetJQDragOptions, &TCtl::SetJQDragOptions);
  c.Prop("JQEffects", &TCtl::GetJQEffects, &TCtl::SetJQEffects);
}

/// The start of every callback answer, and an answer with nothing in it.
const std::string kAnswerHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";
// Has to stay below kAnswerHead, because it is built from it and objects at namespace scope are
// initialised in the order of their definitions.
const std::string kEmptyAnswer = kAnswerHead + "</response>";

/// A session with a form, bound to the test's thread.
class ControlFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  // The base fixture has to run first, since it supplies Form. The name Test1 gives the HTML name
  // TEST1 used in the expected scripts, and the bounds are the starting point for the tests that
  // move or resize the control.
  void SetUp() override {
    TFormFixture::SetUp();
    Ctl = rtl::Create<TCtl>(Form);
    Ctl->SetName("Test1");
    Ctl->SetParent(Form);
    Ctl->SetBounds(10, 20, 100, 50);
  }

  TCtl* Ctl = nullptr;
};

// ---------------------------------------------------------------------------
// Dispatcher
// ---------------------------------------------------------------------------

/// An owner that records what the dispatcher delivers.
class TDispatchOwner : public rtl::TComponent, public IIWZQDispatchComponent {
 public:
  // It has no owner of its own and lives on the test's stack. The tests declare it before the
  // dispatcher, so the dispatcher is destroyed first and its owner pointer stays valid.
  TDispatchOwner() : rtl::TComponent(nullptr) {}
  bool GetMobile() override { return false; }
  // Makes the queue only when ACreate is true and otherwise returns what is there, possibly null.
  // That lets a test see whether the dispatcher created a queue or merely looked for one.
  IIWZQDispatchList* GetAjaxResponseScriptListIntf(bool ACreate) override {
    if (ACreate && !Ajax) Ajax = std::make_unique<TIWZQResponseList>();
    return Ajax.get();
  }
  IIWZQDispatchList* GetSubmitResponseScriptListIntf(bool ACreate) override {
    if (ACreate && !Submit) Submit = std::make_unique<TIWZQResponseList>();
    return Submit.get();
  }
  // One entry is stored for each delivery, not for each script, so the size of the vector counts
  // the deliveries.
  void DispatchAjaxJavaScript(const std::string& s) override { AjaxOut.push_back(s); }
  void DispatchSubmitJavaScript(rtl::TObject*, const std::string& s) override { SubmitOut.push_back(s); }
  std::unique_ptr<TIWZQResponseList> Ajax, Submit;
  std::vector<std::string> AjaxOut, SubmitOut;
};

// Asking, processing and clearing must all cope with a null queue. Both pointers staying null
// shows that none of these calls asked the owner to create one.
TEST(Dispatcher, NothingQueuedDoesNothingAndCreatesNoQueue) {
  TDispatchOwner owner;
  TIWZQDispatcher d(&owner);
  EXPECT_FALSE(d.GetAjaxProcessed());
  EXPECT_FALSE(d.GetSubmitProcessed());
  d.ProcessAjax();
  d.ClearAjax();
  d.ProcessSubmit(nullptr);
  EXPECT_EQ(owner.Ajax, nullptr);
  EXPECT_EQ(owner.Submit, nullptr);
  EXPECT_TRUE(owner.AjaxOut.empty());
  EXPECT_EQ(d.GetOwner(), &owner);
  EXPECT_EQ(d.GetInstance(), &d);
}

TEST(Dispatcher, AjaxIsDeliveredOncePerCallbackAndClearedForTheNext) {
  TDispatchOwner owner;
  TIWZQDispatcher d(&owner);
  d.AddAjaxResponseScript("a()");
  d.AddAjaxResponseScript("b()");
  // The answer is true while something waits for delivery, so it turns false once ProcessAjax has
  // done its work.
  EXPECT_TRUE(d.GetAjaxProcessed());
  d.ProcessAjax();
  // The second call in the same callback finds the queue already delivered and sends nothing, so
  // the browser does not run a() and b() twice.
  d.ProcessAjax();
  ASSERT_EQ(owner.AjaxOut.size(), 1u);
  EXPECT_EQ(owner.AjaxOut[0], "a();b();");
  EXPECT_FALSE(d.GetAjaxProcessed());
  // Added after delivery: stays until ClearAjax, not delivered.
  d.AddAjaxResponseScript("late()");
  d.ProcessAjax();
  EXPECT_EQ(owner.AjaxOut.size(), 1u);
  d.ClearAjax();
  // The queue object itself survives and is only emptied. Its delivered mark goes too, which is
  // why next() counts as waiting again.
  EXPECT_EQ(owner.Ajax->GetItemCount(), 0);
  EXPECT_FALSE(d.GetAjaxProcessed());
  d.AddAjaxResponseScript("next()");
  EXPECT_TRUE(d.GetAjaxProcessed());
}

// The event is run but returns an empty string. Nothing is sent to the owner, yet the queue counts
// as handled, so the event is not waiting any more.
TEST(Dispatcher, EmptyScriptMarksTheQueueDelivered) {
  TDispatchOwner owner;
  TIWZQDispatcher d(&owner);
  d.AddAjaxResponseEvent("x", TIWZQAjaxReponseScriptEvent([](rtl::TObject*, const std::string&) { return std::string(); }));
  d.ProcessAjax();
  EXPECT_TRUE(owner.AjaxOut.empty());
  EXPECT_FALSE(d.GetAjaxProcessed());
}

// The exception leaves ProcessAjax before the queue is marked or emptied, so the entry is still
// there and still counts as waiting.
TEST(Dispatcher, FailingEventKeepsTheQueueAndItsFlag) {
  TDispatchOwner owner;
  TIWZQDispatcher d(&owner);
  d.AddAjaxResponseEvent("x", TIWZQAjaxReponseScriptEvent([](rtl::TObject*, const std::string&) -> std::string {
                            throw EIWZQJQuery("boom");
                          }));
  EXPECT_THROW(d.ProcessAjax(), EIWZQJQuery);
  EXPECT_TRUE(d.GetAjaxProcessed());
  EXPECT_EQ(owner.Ajax->GetItemCount(), 1);
}

TEST(Dispatcher, SubmitQueueIsEmptiedByEveryFullRender) {
  TDispatchOwner owner;
  TIWZQDispatcher d(&owner);
  // A script of blanks is accepted into the queue and counts as waiting. It produces no output
  // when processed, but it is removed like any other entry.
  d.AddSubmitResponseScript("  ");
  EXPECT_TRUE(d.GetSubmitProcessed());
  d.ProcessSubmit(nullptr);
  EXPECT_TRUE(owner.SubmitOut.empty());
  EXPECT_EQ(owner.Submit->GetItemCount(), 0);
  d.AddSubmitResponseScript("init()");
  d.ProcessSubmit(nullptr);
  // Unlike the callback queue, which keeps its entries until ClearAjax, this one is emptied by
  // ProcessSubmit itself. The second run therefore finds nothing and the output stays at one
  // entry.
  d.ProcessSubmit(nullptr);
  ASSERT_EQ(owner.SubmitOut.size(), 1u);
  EXPECT_EQ(owner.SubmitOut[0], "init();");
}

// A plain component does not implement IIWZQDispatchComponent, so there would be nowhere to keep
// the queues; the constructor refuses it at once.
TEST(Dispatcher, OwnerMustOfferItsQueues) {
  rtl::TComponent plain(nullptr);
  EXPECT_THROW(TIWZQDispatcher d(&plain), EIWZQJQuery);
}

// ---------------------------------------------------------------------------
// Region: event routing
// ---------------------------------------------------------------------------

struct THandlerLog {
  int Calls = 0;
  rtl::TObject* Sender = nullptr;
  std::string LastLine;
  void OnClick(rtl::TObject* ASender, rtl::TStrings* AParams) {
    ++Calls;
    Sender = ASender;
    // Reads the last line because that is where the control's name is appended. The list must not
    // be empty here, as the index would then be -1.
    LastLine = AParams->GetStrings(AParams->GetCount() - 1);
  }
};

TEST_F(ControlFixture, AjaxEventReachesTheHandlerWithTheComponentName) {
  THandlerLog log;
  Ctl->GetOpts()->OnClick()->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnClick));
  rtl::TStringList params;
  // The path is followed through the published properties: JQTestOptions gives the option object,
  // and OnClick gives its function member, whose event is then run.
  params.Add("ajaxevent=JQTestOptions.OnClick");
  params.Add("x=1");
  Callback(true);
  Ctl->DoAjaxRequest(&params);
  EXPECT_EQ(log.Calls, 1);
  EXPECT_EQ(log.Sender, Ctl->GetOpts());
  EXPECT_EQ(log.LastLine, "ComponentName=Test1");
  // The sender is the option object, so the appended line also carries the control as its object.
  // A handler can get from there to the control.
  EXPECT_EQ(params.GetObjects(params.GetCount() - 1), Ctl);
}

TEST_F(ControlFixture, MissingOrBlankAjaxEventIsRefused) {
  rtl::TStringList none;
  none.Add("x=1");
  // The inner block checks the message and throws again, so that the outer macro can still check
  // the type of the exception.
  EXPECT_THROW(
      {
        try {
          Ctl->DoAjaxRequest(&none);
        } catch (const EIWZQJQuery& e) {
          EXPECT_STREQ(e.what(), "Ajax event not present in URL!");
          throw;
        }
      },
      EIWZQJQuery);
  rtl::TStringList blank;
  // A value made of blanks counts as not given, but the message differs from the one for a
  // parameter that is absent altogether.
  blank.Add("ajaxevent=   ");
  try {
    Ctl->DoAjaxRequest(&blank);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Ajax event not specified in URL!");
  }
}

TEST_F(ControlFixture, CraftedPathsRunNoHandler) {
  THandlerLog log;
  Ctl->GetOpts()->OnClick()->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnClick));
  struct TCase {
    const char* Path;
    const char* Message;  // "" = any error
  };
  // Each path goes wrong at a different point: an unknown name, a property that is no object, a
  // string inside an object, an object that is no event, an index out of range, and a step beyond
  // the event. Css and JQTestOptions.Title do exist but get the same "not found" text as an
  // unknown name, with the full path in it.
  const TCase cases[] = {
      {"Nothing", "Ajax event \"Nothing\" not found!"},
      {"Css", "Ajax event \"Css\" not found!"},
      {"JQTestOptions.Title", "Ajax event \"JQTestOptions.Title\" not found!"},
      {"JQTestOptions", ""},  // an object, but not an event object
      {"Items[99]", ""},
      {"JQTestOptions.OnClick.Foo", ""},
      {"JQDragOptions.Items[99].OnClick", ""},
  };
  for (const TCase& c : cases) {
    rtl::TStringList params;
    try {
      Ctl->CallEvent(c.Path, &params, true);
      // This failure does not end the test, so the remaining paths are still tried and reported.
      ADD_FAILURE() << c.Path << " was accepted";
    } catch (const std::exception& e) {
      if (*c.Message) {
        EXPECT_STREQ(e.what(), c.Message) << c.Path;
      }
    }
  }
  // Checked apart from the exceptions, since a handler could have run before the error was raised.
  EXPECT_EQ(log.Calls, 0);
}

TEST_F(ControlFixture, HiddenOrDisabledControlRefusesEventsButLoadHiddenDoesNot) {
  THandlerLog log;
  Ctl->GetOpts()->OnClick()->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnClick));
  rtl::TStringList params;
  Ctl->SetVisible(false);
  EXPECT_THROW(Ctl->CallEvent("JQTestOptions.OnClick", &params, true), EIWZQJQuery);
  Ctl->SetVisible(true);
  Ctl->SetEnabled(false);
  EXPECT_THROW(Ctl->CallEvent("JQTestOptions.OnClick", &params, false), EIWZQJQuery);
  EXPECT_EQ(log.Calls, 0);
  Ctl->SetEnabled(true);
  // LoadHidden only hides the element until its start-up script has run. The control is still
  // visible and enabled on the server, so its events are accepted.
  Ctl->SetLoadHidden(true);
  Ctl->CallEvent("JQTestOptions.OnClick", &params, true);
  EXPECT_EQ(log.Calls, 1);
}

struct TSimpleLog {
  TIWZQFunc* Func = nullptr;
  rtl::TStrings* Seen = nullptr;
  void Run(rtl::TObject*) {
    // Keeps what the handler sees and then fails, so the test can check that the parameters are
    // reset on the error path too.
    Seen = Func->GetParams();
    throw EIWZQJQuery("handler failed");
  }
};

// A simple event has no parameter argument, so its handler reads the list through GetParams during
// the call. The list belongs to the caller; were the pointer kept after the failure, it would
// outlive the local list it points to.
TEST_F(ControlFixture, SimpleEventSeesTheParametersWhichAreResetAfterAFailure) {
  TSimpleLog log;
  log.Func = Ctl->GetOpts()->OnClick();
  log.Func->SetOnSimpleEvent(rtl::TNotifyEvent(&log, &TSimpleLog::Run));
  rtl::TStringList params;
  EXPECT_THROW(Ctl->CallEvent("JQTestOptions.OnClick", &params, true), EIWZQJQuery);
  EXPECT_EQ(log.Seen, &params);
  EXPECT_EQ(log.Func->GetParams(), nullptr);
}

TEST_F(ControlFixture, SubmitRunsTheNamedEventAndIgnoresABlankOne) {
  THandlerLog log;
  Ctl->GetOpts()->OnClick()->SetOnEvent(TIWZQEvent(&log, &THandlerLog::OnClick));
  // The value decodes to a single blank. Submit passes over it silently, whereas DoAjaxRequest
  // raises an error for a blank event name.
  Ctl->Submit("submitevent=%20");
  EXPECT_EQ(log.Calls, 0);
  Ctl->Submit("a=%C3%84&submitevent=JQTestOptions.OnClick");
  EXPECT_EQ(log.Calls, 1);
  // The stored parameter string is the text as it was posted, with %C3%84 still encoded.
  EXPECT_EQ(Ctl->GetSubmitParam(), "a=%C3%84&submitevent=JQTestOptions.OnClick");
  // A name that is given but leads to no event is an error here too; only a blank one is ignored.
  EXPECT_THROW(Ctl->Submit("submitevent=Css"), EIWZQJQuery);
}

// ---------------------------------------------------------------------------
// Region: names, class, callback registration, asynchronous update
// ---------------------------------------------------------------------------

TEST_F(ControlFixture, HtmlNameSurvivesLosingTheParent) {
  EXPECT_EQ(Ctl->GetHTMLName(), "TEST1");
  Ctl->SetParent(nullptr);
  // With no parent the rename does not reach the HTML name. The callback name is built from that
  // name, so it stays the same as well.
  Ctl->SetName("Renamed");
  EXPECT_EQ(Ctl->GetHTMLName(), "TEST1");
  EXPECT_EQ(Ctl->GetAjaxRequestRegisterCallbackName(), "TEST1.DoAjaxRequest");
}

TEST_F(ControlFixture, DesignerNamesAndVersion) {
  Ctl->SetVersion("2.0");
  EXPECT_EQ(Ctl->GetVersion(), "2.0");
  // In the designer the HTML name follows a rename, while a new version value is ignored: 3.0 is
  // set but 2.0 remains.
  Ctl->SetDesigning(true);
  Ctl->SetName("Other1");
  EXPECT_EQ(Ctl->GetHTMLName(), "OTHER1");
  Ctl->SetVersion("3.0");
  EXPECT_EQ(Ctl->GetVersion(), "2.0");
}

TEST_F(ControlFixture, RenderRegistersOneCallbackAndHidesUntilStarted) {
  Ctl->SetLoadHidden(true);
  std::string page = Page();
  // Only the second rendering is counted. The numbers below thus also show that a repeated
  // rendering does not add a second class, link or start-up script.
  page = Page();
  EXPECT_NE(Session.GetCallBacks().Find("MAINFORM.TEST1.DoAjaxRequest"), nullptr);
  EXPECT_EQ(Count(page, "zqloading"), 2) << page;  // class + removal
  EXPECT_THAT(page, HasSubstr("$(\"#TEST1\").removeClass(\"zqloading\");"));
  // The control's own file and its start-up script, each once.
  EXPECT_EQ(Count(page, "zqtest.widget.js"), 1);
  EXPECT_EQ(Count(page, ".zqtest({title:\"initial\"})"), 1) << page;
}

TEST_F(ControlFixture, InvisibleLoadHiddenControlGetsNoLoadingClass) {
  Ctl->SetLoadHidden(true);
  // Without this the control would not be rendered while invisible, and there would be no class to
  // ask about.
  Ctl->SetVisible(false);
  Ctl->SetRenderInvisibleControls(true);
  iw::TIWCompContext ctx(Ctl, nullptr, nullptr);
  EXPECT_EQ(Ctl->RenderCSSClass(ctx), "");
  Ctl->SetVisible(true);
  Ctl->SetCss("a b");
  // The loading class is put behind the control's own classes, separated by a blank.
  EXPECT_EQ(Ctl->RenderCSSClass(ctx), "a b zqloading");
  // During a callback neither the own classes nor the loading class are given here, because a
  // changed class travels as an attr script instead.
  Callback(true);
  EXPECT_EQ(Ctl->RenderCSSClass(ctx), "");
}

TEST_F(ControlFixture, FreedControlLeavesNoHandlerBehind) {
  Page();
  iw::TIWCallback* cb = Session.GetCallBacks().Find("MAINFORM.TEST1.DoAjaxRequest");
  ASSERT_NE(cb, nullptr);
  EXPECT_TRUE(cb->GetHandler().Assigned());
  // The entry stays in the session's list after the control is gone. Its handler has to be
  // cleared, or a late request from the browser would call into a freed object.
  Ctl->Free();
  EXPECT_FALSE(cb->GetHandler().Assigned());
}

TEST_F(ControlFixture, CallbackUpdateLeavesOutThePosition) {
  Page();  // the browser has the page
  Callback(true);
  Ctl->SetCss("x");
  // The class goes by the container's script; nothing moved, so no update.
  EXPECT_EQ(Answer(), kAnswerHead + R"(<execute><![CDATA[$("#TEST1").attr("class","x");]]></execute></response>)");
  // Moved and widened: the size goes (RenderAsyncSize), the position never.
  Ctl->SetBounds(15, 20, 120, 50);
  // Left went from 10 to 15 and width from 100 to 120. The unchanged height of 50 is sent along
  // with the width, while the left value does not appear at all.
  EXPECT_EQ(Answer(), kAnswerHead + R"(<control id="TEST1" type="IWREGION">)"
                                    R"(<style name="height" value="50px"/><style name="width" value="120px"/>)"
                                    R"(</control></response>)");
}

// ---------------------------------------------------------------------------
// Script container
// ---------------------------------------------------------------------------

TEST_F(ControlFixture, ConstructorValuesProduceNoSetterAndLaterOnesDo) {
  Page();
  Callback(true);
  // The constructor sets a title while a callback is running, which is just the moment when a
  // setter could be queued by mistake.
  auto* other = rtl::Create<TCtl>(Form);
  other->SetName("Other");
  other->SetParent(Form);
  EXPECT_FALSE(other->GetDispatcher()->GetAjaxProcessed());
  // New in the page, the control goes whole: no option setter.
  EXPECT_EQ(Answer(), kAnswerHead + R"(<control id="OTHER" type="IWREGION"><style name="border-style" value="none"/>)"
                                    R"(<visibility><![CDATA[visible]]></visibility><prop name="disabled" value="false"/>)"
                                    R"(<attr name="title" remove="1"/><style name="height" value="0px"/>)"
                                    R"(<style name="width" value="0px"/></control></response>)");
  Ctl->GetOpts()->SetTitle("new \"one\"");
  EXPECT_EQ(Answer(), kAnswerHead + R"(<execute><![CDATA[$("#TEST1").zqtest("option","title","new \"one\"");]]>)"
                                    R"(</execute></response>)");
  // Delivered once: the next callback answers nothing for the control.
  EXPECT_EQ(Answer(), kEmptyAnswer);
}

TEST_F(ControlFixture, CssSetterWritesOneClassLiteralWithTheLastValue) {
  Page();
  Callback(true);
  Ctl->SetCss("first");
  // The value contains quotes and a closing bracket, which would end the attr call early if they
  // were written without escaping. The earlier value "first" does not reach the answer.
  Ctl->SetCss("b\"); alert(1); (\"");
  // One class literal, the last value's, its text kept inside the string.
  EXPECT_EQ(Answer(), kAnswerHead + R"(<execute><![CDATA[$("#TEST1").attr("class","b\"); alert(1); (\"");]]>)"
                                    R"(</execute></response>)");
}

TEST_F(ControlFixture, VisibilityScriptOnlyForARealChange) {
  Page();
  Callback(true);
  // The control is already visible, so assigning the same value must not put anything into the
  // queue.
  Ctl->SetVisible(true);
  EXPECT_FALSE(Ctl->GetDispatcher()->GetAjaxProcessed());
  Ctl->SetVisible(false);
  EXPECT_EQ(Answer(), kAnswerHead + R"(<execute><![CDATA[$("#TEST1").css("visibility","hidden");]]></execute></response>)");
}

TEST_F(ControlFixture, ResponseOutsideACallbackGoesToTheNextPage) {
  // A script of blanks is dropped before any queue is made, so the getter still returns null.
  Ctl->AddJavaScriptToResponse("   ", true, true);
  EXPECT_EQ(Ctl->GetSubmitResponseScriptListIntf(false), nullptr);
  // Outside a callback there is no answer to put the script in, so it waits in the submit queue.
  // The next page takes it out, and the page after that is without it.
  Ctl->AddJavaScriptToResponse("startUp();", true, true);
  EXPECT_THAT(Page(), HasSubstr("startUp();"));
  EXPECT_THAT(Page(), Not(HasSubstr("startUp();")));
  // The direct call does not fall back to the page queue; outside a callback it raises an error.
  EXPECT_THROW(Ctl->AddJavaScriptToAjaxResponse("x();", true, true), EIWZQJQuery);
}

TEST_F(ControlFixture, HiddenInputRemovalScript) {
  EXPECT_EQ(Ctl->GetHiddenInputsRemoveJs(), "");  // never asked
  Ctl->ExtraInputs = {"TEST1_A"};
  // Called for its side effect: it makes the control gather its input names. Until that has
  // happened, the removal script is empty. The name x itself matches nothing.
  Ctl->IsForThisControl("x");
  EXPECT_EQ(Ctl->GetHiddenInputsRemoveJs(), R"($(getSubmitForm()).find("input[name='TEST1_A']").remove();)");
  auto* two = rtl::Create<TCtl>(Form);
  two->SetName("Two");
  two->SetParent(Form);
  two->ExtraInputs = {"TWO_B", "TWO_A"};
  // Posted names are compared without regard to case, so two_a finds TWO_A.
  EXPECT_TRUE(two->IsForThisControl("two_a"));
  // With one name the form is looked up in place; with several it is kept in the variable frm. The
  // names come out sorted, TWO_A before TWO_B, although they were added the other way round.
  EXPECT_EQ(two->GetHiddenInputsRemoveJs(),
            R"(var frm = $(getSubmitForm());frm.find("input[name='TWO_A']").remove();)"
            R"(frm.find("input[name='TWO_B']").remove();)");
}

TEST_F(ControlFixture, TeardownScriptsAndTheDestroyScriptSentOnce) {
  EXPECT_EQ(Ctl->GetHtmlRemoveJs(), R"($("#TEST1").remove();)");
  EXPECT_EQ(Ctl->GetReleaseIWCLJs(), R"(ZQRelease_IWCL("TEST1IWCL");)");
  EXPECT_EQ(Ctl->GetHtmlReplaceWithTempIDJS(),
            R"(var htmlElem = $("#TEST1"); if (htmlElem.length > 0) { htmlElem.replaceWith($("<div id='TEST1_temp_id'></div>")); } )");
  Callback(true);
  // Must come before Free, because the scripts are built from the control's name. They have to
  // remain queued after the control is gone, and freeing it must not add them a second time. The
  // release call goes ahead of the removal of the element.
  Ctl->DoAjaxBrowserDestroy();
  Ctl->Free();
  Ctl = nullptr;
  EXPECT_EQ(Answer(), kAnswerHead + R"(<execute><![CDATA[ZQRelease_IWCL("TEST1IWCL");$("#TEST1").remove();]]>)"
                                    R"(</execute></response>)");
}

TEST_F(ControlFixture, CookieLibraryAskedForByTheStartUpScriptIsLinked) {
  Ctl->NeedCookie = true;
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr(JqCookiesFileName()));
  EXPECT_THAT(page, HasSubstr("jquery_ui/plugins/jquery.zqresizefix.js"));
}

TEST_F(ControlFixture, ShowAndHideScript) {
  // A null object is written as {}, and the quoted key in {"effect":"fade"} comes out as a bare
  // name.
  EXPECT_EQ(Ctl->jsShowAndHide(500, ISuperObject(), SO("{\"effect\":\"fade\"}")),
            R"(ZQShowAndHide("#TEST1",500,{},{effect:"fade"}))");
}

// ---------------------------------------------------------------------------
// jQuery UI container
// ---------------------------------------------------------------------------

TEST_F(ControlFixture, UntouchedContainerRendersNoInteractionAndPostsNothing) {
  EXPECT_EQ(Ctl->GetRenderExtraScript(), "");
  // The position field is claimed only when dragging is switched on; a control that was never
  // touched must leave a posted TEST1_POS alone.
  EXPECT_FALSE(Ctl->IsForThisControl("TEST1_POS"));
}

TEST_F(ControlFixture, DraggedPositionIsPostedBack) {
  // Clearing Disabled is what turns dragging on: it brings both the draggable script and the
  // hidden position field.
  Ctl->GetJQDragOptions()->SetDisabled(false);
  EXPECT_TRUE(Ctl->IsForThisControl("TEST1_POS"));
  EXPECT_THAT(Ctl->GetRenderExtraScript(), HasSubstr("$(\"#TEST1\").draggable("));
  struct TCase {
    const char* Value;
    int Left, Top;
  };
  // The cases build on each other, since they share one control. From 12,34 the single number 56
  // changes nothing; x,78 keeps the left 12 and takes the top 78; 90, 91 is read despite the
  // blank; and 1,2,3 has too many parts and leaves 90,91 standing.
  const TCase cases[] = {{"12,34", 12, 34}, {"56", 12, 34}, {"x,78", 12, 78}, {"90, 91", 90, 91}, {"1,2,3", 90, 91}};
  for (const TCase& c : cases) {
    Ctl->SetValueByName("test1_pos", c.Value);
    EXPECT_EQ(Ctl->GetLeft(), c.Left) << c.Value;
    EXPECT_EQ(Ctl->GetTop(), c.Top) << c.Value;
  }
}

TEST_F(ControlFixture, EffectAndPositionBlocks) {
  Ctl->GetJQEffects()->SetEnable(true);
  EXPECT_EQ(Ctl->GetRenderExtraScript(), "");  // jqeNone
  Ctl->GetJQEffects()->SetEffect(jqeBounce);
  std::string s = Ctl->GetRenderExtraScript();
  EXPECT_THAT(s, HasSubstr("$(\"#TEST1\").effect('bounce',"));
  // Switched off first, so that the empty string expected next is about the position options
  // alone.
  Ctl->GetJQEffects()->SetEnable(false);
  // Asking for the options creates them, but they give no script until they are enabled.
  Ctl->GetJQPositionOptions();
  EXPECT_EQ(Ctl->GetRenderExtraScript(), "");
  Ctl->GetJQPositionOptions()->SetEnable(true);
  EXPECT_THAT(Ctl->GetRenderExtraScript(), HasSubstr(".position("));
}

TEST_F(ControlFixture, ResetGivesFreshOptionObjects) {
  Ctl->GetJQDragOptions()->SetDisabled(false);
  Ctl->GetOpts()->SetTitle("changed");
  Ctl->ResetJSonProps();
  // The title is the default from AddMembers and not "initial", because the control's constructor
  // does not run again.
  EXPECT_EQ(Ctl->GetOpts()->GetTitle(), "");
  EXPECT_NE(Ctl->GetJQDragOptions()->GetDisabled(), false);
}

TEST_F(ControlFixture, EveryControlOfAClassBringsItsOwnScriptFilesAndTheClassItsStyleOnce) {
  // The second control of the class needs a file the first one does not.
  auto* second = rtl::Create<TCtl>(Form);
  second->SetName("Test2");
  second->SetParent(Form);
  second->ExtraFile = "jquery_ui/plugins/zqtest.extra.js";
  // The files are gathered from every control and not once per class, with duplicates dropped:
  // both controls list zqtest.widget.js, but the page links it once.
  const std::string page = Page();
  EXPECT_EQ(Count(page, "zqtest.extra.js"), 1);
  EXPECT_EQ(Count(page, "zqtest.widget.js"), 1);
  EXPECT_EQ(Count(page, JQZQCssFile()), 1);
  // Rendered again, the page has them all again.
  const std::string again = Page();
  EXPECT_EQ(Count(again, "zqtest.extra.js"), 1);
  EXPECT_EQ(Count(again, JQZQCssFile()), 1);
}

TEST_F(ControlFixture, ScriptFilesOfDesktopAndMobileControls) {
  rtl::TStringList desktop;
  Ctl->GetScriptLinks(&desktop);
  // The widget scripts build on jQuery UI, so its file has to be the first in the list.
  EXPECT_EQ(desktop.GetStrings(0), JqUIFileName());
  EXPECT_GE(desktop.IndexOf(IWZQJQHelper()), 0);
  Ctl->Mobile = true;
  rtl::TStringList mobile;
  Ctl->GetScriptLinks(&mobile);
  // Five files come from the base classes and the sixth is the control's own zqtest.widget.js;
  // ExtraFile is empty here.
  ASSERT_EQ(mobile.GetCount(), 6);
  EXPECT_EQ(mobile.GetStrings(0), JQNewFileName());
  EXPECT_EQ(mobile.GetStrings(2), IWZQJQMobileHelperJS());
  EXPECT_EQ(mobile.GetStrings(4), JQAjaxFormJS());
}

}  // namespace zqctl
