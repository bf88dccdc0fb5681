// Callbacks and posts through the page dispatcher: posted inputs applied
// only when marked changed and before the handler, the routing of inputs,
// the handler's parameter list, the order of the asynchronous updates,
// error and reload answers, Submit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/DBErrors.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWRequestToken.h"
#include "platform/web/IWUserMessage.h"
#include "tests/platform/web/PageTestFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace iw;
using iwtest::AddControl;
using iwtest::PageFixture;

namespace {

/// An input control with two inputs ("<NAME>_A", "<NAME>_B").
class TMultiInput : public iwtest::TStubInputControl, public IIWMultiInputControl {
 public:
  using iwtest::TStubInputControl::TStubInputControl;
  void SetValue(const std::string& v) override { Log.push_back("SetValue:" + v); }
  // "bad" is refused as a number parser refuses it.
  void SetValueByName(const std::string& n, const std::string& v) override {
    if (v == "bad") throw rtl::EConvertError("'bad' is not a valid integer value");
    Log.push_back(n + "=" + v);
  }
  void GetInputControlNames(rtl::TStrings* names) override {
    names->Add(get_HTMLName() + "_A");
    names->Add(get_HTMLName() + "_B");
  }
  bool IsForThisControl(const std::string& name) override {
    return rtl::SameText(name, get_HTMLName() + "_A") || rtl::SameText(name, get_HTMLName() + "_B");
  }
  std::vector<std::string> Log;
};

/// Records the framework's calls around the asynchronous update.
class TSpy : public TIWCustomControl {
 public:
  using TIWCustomControl::TIWCustomControl;
  bool get_DoRefreshControl() override {
    Log->push_back(GetName() + ".get");
    return Refresh;
  }
  void RenderAsyncComponent(TIWCompContext& ctx) override {
    Log->push_back(GetName() + ".render");
    if (Fail) throw std::runtime_error("render failed");
    TIWCustomControl::RenderAsyncComponent(ctx);
  }
  void set_DoRefreshControl(bool v) override {
    Log->push_back(GetName() + ".set:" + (v ? "1" : "0"));
    Refresh = v;
  }
  bool Refresh = false;
  bool Fail = false;
  std::vector<std::string>* Log = nullptr;
};

}  // namespace

class CallbackTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Edit1 = AddControl<TIWEdit>(Form, Form, "Edit1");
    Edit2 = AddControl<TIWEdit>(Form, Form, "Edit2");
    Label = AddControl<TIWLabel>(Form, Form, "Label1");
    Edit2->SetText("server");
    Session->RegisterCallBack("EDIT1.DoAjaxRequest", TIWCallbackProc([this](rtl::TStringList* p) {
                                Seen = Edit1->GetText() + "|" + Edit2->GetText();
                                for (int i = 0; i < p->GetCount(); ++i) Params.push_back(p->Get(i));
                                Label->SetCaption("done");
                              }));
    Page();  // the browser has the page: nothing is pending
  }
  TIWEdit *Edit1 = nullptr, *Edit2 = nullptr;
  TIWLabel* Label = nullptr;
  std::string Seen;
  std::vector<std::string> Params;
};

TEST_F(CallbackTest, ChangedInputsAreAppliedBeforeTheHandlerAndOnlyThose) {
  auto rq = Post({{"callback", "EDIT1.DoAjaxRequest"},
                  {"EDIT1", "typed"},
                  {"EDIT2", "not marked"},
                  {"IW_Changed", "EDIT1"}});
  std::string xml = Dispatch(*rq, TIWRequestKind::rkCallback);
  EXPECT_EQ(Seen, "typed|server");
  // Only the label's caption changed on the server side: one update with
  // the caption alone, nothing echoed.
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><control id=\"LABEL1\" type=\"IWLABEL\">"
            "<innerHTML><![CDATA[done]]></innerHTML></control></response>");
  EXPECT_FALSE(Label->get_DoRefreshControl());
}

TEST_F(CallbackTest, TheParameterListIsBuiltItemByItem) {
  auto rq = Post({{"callback", "EDIT1.DoAjaxRequest"}, {"ajaxevent", "a=b=c\r\nsecond line"}, {"x", ""}});
  rq->GetQueryFields().Add("q", "1");
  Dispatch(*rq, TIWRequestKind::rkCallback);
  ASSERT_EQ(Params.size(), 4u);
  EXPECT_EQ(Params[0], "q=1");
  EXPECT_EQ(Params[2], "ajaxevent=a=b=c\r\nsecond line");
  rtl::TStringList list;
  for (const auto& p : Params) list.Add(p);
  EXPECT_EQ(list.GetValues("ajaxevent"), "a=b=c\r\nsecond line");  // split at the first "=" only
  EXPECT_EQ(list.IndexOfName("x"), 3);
}

TEST_F(CallbackTest, UnknownCallbackAndFailingHandlerGiveErrorAnswersAndTheSessionGoesOn) {
  auto unknown = Post({{"callback", "NOPE.DoAjaxRequest"}});
  std::string xml = Dispatch(*unknown, TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200);
  EXPECT_THAT(xml, HasSubstr("<error><![CDATA[Callback \"NOPE.DoAjaxRequest\" is not registered]]></error>"));
  Session->RegisterCallBack("BOOM.DoAjaxRequest", TIWCallbackProc([this](rtl::TStringList*) {
                              Label->SetCaption("half done");
                              throw EIWUserMessage("it <failed>");
                            }));
  auto boom = Post({{"callback", "BOOM.DoAjaxRequest"}});
  xml = Dispatch(*boom, TIWRequestKind::rkCallback);
  EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><error><![CDATA[it <failed>]]></error></response>");
  auto ok = Post({{"callback", "EDIT1.DoAjaxRequest"}});
  xml = Dispatch(*ok, TIWRequestKind::rkCallback);
  EXPECT_THAT(xml, HasSubstr("<innerHTML><![CDATA[done]]></innerHTML>"));
}

TEST_F(CallbackTest, ACallbackOfAnExpiredSessionAsksThePageToReload) {
  auto rq = Post({{"callback", "EDIT1.DoAjaxRequest"}});
  EXPECT_EQ(Dispatch(*rq, TIWRequestKind::rkCallback, /*newSession=*/true),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><reload/></response>");
  EXPECT_EQ(Seen, "");
}

TEST_F(CallbackTest, CallbacksAreQualifiedByTheActiveForm) {
  EXPECT_NE(Session->GetCallBacks().Find("MAINFORM.EDIT1.DoAjaxRequest"), nullptr);
  auto* other = rtl::Create<TIWAppForm>(*Session);
  other->SetName("Other");
  other->Show();
  auto rq = Post({{"callback", "EDIT1.DoAjaxRequest"}});
  EXPECT_THAT(Dispatch(*rq, TIWRequestKind::rkCallback), HasSubstr("<error>"));
  EXPECT_EQ(Seen, "");
  other->Hide();
  EXPECT_EQ(Session->GetActiveForm(), Form);
}

TEST_F(PageFixture, MultiInputControlsGetEachFieldByNameOthersTheValue) {
  auto* multi = AddControl<TMultiInput>(Form, Form, "M1");
  auto* edit = AddControl<TIWEdit>(Form, Form, "E1");
  auto rq = Post({{"M1_A", "1"}, {"M1_B", "2=3"}, {"E1", "x"}, {"IW_Changed", "m1_a,M1_B,E1"}});
  EXPECT_EQ(ApplyPostedInputs(*Form, *rq), 3);
  EXPECT_EQ(multi->Log, (std::vector<std::string>{"M1_A=1", "M1_B=2=3"}));
  EXPECT_EQ(edit->GetText(), "x");
}

/// An input whose posted "<name>_SHOWN" sets its visibility (as a dialog's
/// close posts its new state).
class TShownInput : public TMultiInput {
 public:
  using TMultiInput::TMultiInput;
  void SetValueByName(const std::string& n, const std::string& v) override {
    TMultiInput::SetValueByName(n, v);
    SetVisible(v == "true");
  }
};

// An event is judged by what the user saw when sending it: the visibility
// before the request's posted values were applied, the first change counting.
// Outside the delivery, changes are the current visibility only.
TEST_F(PageFixture, VisibilityBeforePostedInputsIsKeptForTheRequest) {
  auto* hidden = AddControl<TShownInput>(Form, Form, "H1");
  auto* shown = AddControl<TShownInput>(Form, Form, "S1");
  auto* untouched = AddControl<TShownInput>(Form, Form, "U1");
  shown->SetVisible(false);
  THttpReply reply;
  auto rq = Post({{"H1_A", "false"}, {"H1_B", "true"}, {"S1_A", "true"}, {"IW_Changed", "H1_A,H1_B,S1_A"}});
  TIWRequestScope scope(rq.get(), &reply);
  EXPECT_EQ(ApplyPostedInputs(*Form, *rq), 3);
  EXPECT_TRUE(hidden->GetVisible());  // false, then true again
  EXPECT_TRUE(hidden->GetVisibleBeforePostedInputs());
  hidden->SetVisible(false);  // a handler's change is not the user's view
  EXPECT_TRUE(hidden->GetVisibleBeforePostedInputs());
  EXPECT_TRUE(shown->GetVisible());
  EXPECT_FALSE(shown->GetVisibleBeforePostedInputs());
  untouched->SetVisible(false);
  EXPECT_FALSE(untouched->GetVisibleBeforePostedInputs());
  hidden->Free();
  EXPECT_EQ(CurrentRequestContext().VisibleBeforePostedInputs.count(hidden), 0u);
}

/// A multi input that counts the questions whether a name is its own.
class TCountingInput : public TMultiInput {
 public:
  using TMultiInput::TMultiInput;
  bool IsForThisControl(const std::string& name) override {
    ++Asked;
    return TMultiInput::IsForThisControl(name);
  }
  int Asked = 0;
};

// Posted values are looked up by the names they carry: on the form, through
// a frame's name into the frame; the other controls are not asked.
TEST_F(PageFixture, PostedValuesReachTheControlsTheirNamesName) {
  auto* multi = AddControl<TCountingInput>(Form, Form, "M1");
  auto* bystander = AddControl<TCountingInput>(Form, Form, "M2");
  auto* edit = AddControl<TIWEdit>(Form, Form, "E1");
  auto* frame = rtl::Create<TIWFrame>(Form);
  frame->SetName("Frame1");
  frame->SetParent(Form);
  auto* region = rtl::Create<TIWRegion>(frame);
  region->SetName("IWFrameRegion");
  region->SetParent(frame);
  auto* editInFrame = rtl::Create<TIWEdit>(frame);
  editInFrame->SetName("E1");
  editInFrame->SetParent(region);
  auto* multiInFrame = rtl::Create<TCountingInput>(frame);
  multiInFrame->SetName("M1");
  multiInFrame->SetParent(region);
  auto rq = Post({{"M1_A", "1"},
                  {"E1", "on the form"},
                  {"FRAME1_E1", "in the frame"},
                  {"frame1_m1_b", "2"},
                  {"M2_A", "not marked changed"},
                  {"IW_Changed", "M1_A,E1,FRAME1_E1,FRAME1_M1_B"}});
  EXPECT_EQ(ApplyPostedInputs(*Form, *rq), 4);
  EXPECT_EQ(multi->Log, (std::vector<std::string>{"M1_A=1"}));
  EXPECT_EQ(edit->GetText(), "on the form");
  EXPECT_EQ(editInFrame->GetText(), "in the frame");
  EXPECT_EQ(multiInFrame->Log, (std::vector<std::string>{"frame1_m1_b=2"}));
  EXPECT_TRUE(bystander->Log.empty());
  EXPECT_EQ(bystander->Asked, 0);
}

// Names no control takes are passed over, whatever they look like.
TEST_F(PageFixture, UnknownPostedNamesAreIgnored) {
  auto* multi = AddControl<TCountingInput>(Form, Form, "M1");
  auto* edit = AddControl<TIWEdit>(Form, Form, "E1");
  auto rq = Post({{"NOPE", "x"},
                  {"M1_C", "x"},
                  {"E1_X", "x"},
                  {"_", "x"},
                  {"E1__", "x"},
                  {"FRAME9_E1", "x"},
                  {"MAINFORM", "x"},
                  {"M1_A", "taken"},
                  {"IW_Changed", "NOPE,M1_C,E1_X,_,E1__,FRAME9_E1,MAINFORM,M1_A, ,,"}});
  EXPECT_EQ(ApplyPostedInputs(*Form, *rq), 1);
  EXPECT_EQ(multi->Log, (std::vector<std::string>{"M1_A=taken"}));
  EXPECT_EQ(edit->GetText(), "");
}

// A radio button posts under its group's name, shared by the group's other
// buttons (one of which may carry the group's name itself): every button of
// the group gets the value.
TEST_F(PageFixture, EveryRadioButtonOfAGroupGetsTheGroupsValue) {
  struct TCase {
    const char* FirstName;
    const char* Group;
  };
  for (const TCase& c : {TCase{"R1", "Colour"}, TCase{"Colour", "Colour"}}) {
    SCOPED_TRACE(c.FirstName);
    auto* r1 = AddControl<TIWRadioButton>(Form, Form, c.FirstName);
    auto* r2 = AddControl<TIWRadioButton>(Form, Form, "R2");
    r1->SetGroup(c.Group);
    r2->SetGroup(c.Group);
    r1->SetChecked(true);
    auto rq = Post({{"COLOUR", "R2"}, {"IW_Changed", "Colour"}});
    EXPECT_EQ(ApplyPostedInputs(*Form, *rq), 2);
    EXPECT_FALSE(r1->GetChecked());
    EXPECT_TRUE(r2->GetChecked());
    r1->Free();
    r2->Free();
  }
}

// A value its control refuses keeps none of the request's other values from
// their controls, whatever their order; the failure still reaches the user
// (the callback's error answer, the message of the next page) and the
// callback's handler does not run on a half-applied state.
TEST_F(CallbackTest, ARefusedValueLeavesTheOtherPostedValuesApplied) {
  auto* multi = AddControl<TMultiInput>(Form, Form, "M1");
  struct TCase {
    TIWRequestKind Kind;
    const char* Marker;
  };
  for (const TCase& c : {TCase{TIWRequestKind::rkCallback, "<error><![CDATA['bad' is not a valid integer value]]>"},
                         TCase{TIWRequestKind::rkSubmit, "alert(\"'bad' is not a valid integer value\");"}}) {
    multi->Log.clear();
    Edit1->SetText("");
    Seen.clear();
    auto rq = Post({{"callback", "EDIT1.DoAjaxRequest"},
                    {"M1_A", "bad"},
                    {"EDIT1", "kept"},
                    {"M1_B", "2"},
                    {"IW_Changed", "M1_A,EDIT1,M1_B"}});
    std::string answer = Dispatch(*rq, c.Kind);
    EXPECT_EQ(Edit1->GetText(), "kept");
    EXPECT_EQ(multi->Log, (std::vector<std::string>{"M1_B=2"}));
    EXPECT_THAT(answer, HasSubstr(c.Marker));
    EXPECT_EQ(Seen, "");
  }
}

TEST_F(PageFixture, AsyncUpdatesAskRenderAndResetInThatOrder) {
  std::vector<std::string> log;
  auto* a = AddControl<TSpy>(Form, Form, "A");
  auto* b = AddControl<TSpy>(Form, Form, "B");
  a->Log = b->Log = &log;
  a->Refresh = true;
  RenderAsyncUpdates(*Form);
  EXPECT_EQ(log, (std::vector<std::string>{"A.get", "A.render", "A.set:0", "B.get"}));
  EXPECT_EQ(Session->GetCallBackResponse().Count(), 1);
  Session->GetCallBackResponse().Clear();
}

// The answer asks only the controls marked since the last one: a control
// whose update falls due without Invalidate or set_DoRefreshControl(true)
// marks itself.
TEST_F(PageFixture, AsyncUpdatesAskOnlyTheMarkedControls) {
  std::vector<std::string> log;
  auto* a = AddControl<TSpy>(Form, Form, "A");
  auto* b = AddControl<TSpy>(Form, Form, "B");
  a->Log = b->Log = &log;
  RenderAsyncUpdates(*Form);  // construction marked both
  EXPECT_EQ(log, (std::vector<std::string>{"A.get", "B.get"}));
  log.clear();
  b->Refresh = true;  // due, but unmarked: not asked
  RenderAsyncUpdates(*Form);
  EXPECT_EQ(log, (std::vector<std::string>{}));
  b->MarkForAsyncAnswer();
  RenderAsyncUpdates(*Form);
  EXPECT_EQ(log, (std::vector<std::string>{"B.get", "B.render", "B.set:0"}));
  log.clear();
  // Asking every control finds what nobody marked.
  a->Refresh = true;
  RenderAsyncUpdates(*Form, TIWAsyncWalk::Every);
  EXPECT_EQ(log, (std::vector<std::string>{"A.get", "A.render", "A.set:0", "B.get"}));
  Session->GetCallBackResponse().Clear();
}

// A control whose update fails stays marked: the next answer tries again.
TEST_F(PageFixture, AControlWhoseUpdateFailsIsAskedAgainNextTime) {
  std::vector<std::string> log;
  auto* a = AddControl<TSpy>(Form, Form, "A");
  auto* region = AddControl<TIWRegion>(Form, Form, "R");
  auto* b = AddControl<TSpy>(Form, region, "B");
  a->Log = b->Log = &log;
  RenderAsyncUpdates(*Form);
  log.clear();
  b->Fail = true;
  b->Refresh = true;
  b->MarkForAsyncAnswer();
  EXPECT_THROW(RenderAsyncUpdates(*Form), std::runtime_error);
  b->Fail = false;
  RenderAsyncUpdates(*Form);
  EXPECT_EQ(log, (std::vector<std::string>{"B.get", "B.render", "B.get", "B.render", "B.set:0"}));
  Session->GetCallBackResponse().Clear();
}

TEST_F(PageFixture, AFullPostAppliesInputsThenReachesSubmitThenRendersThePage) {
  auto* edit = AddControl<TIWEdit>(Form, Form, "E1");
  auto* button = AddControl<TIWButton>(Form, Form, "B1");
  std::string seen, param;
  button->SetOnClick(rtl::TNotifyEvent([&](rtl::TObject*) {
    seen = edit->GetText();
    param = button->GetSubmitParam();
  }));
  auto rq = Post({{"E1", "posted"}, {"IW_Changed", "E1"}, {"IW_Action", "B1"},
                  {"IW_ActionParam", "submitevent=OnX&a=1"}});
  std::string page = Dispatch(*rq, TIWRequestKind::rkSubmit);
  EXPECT_EQ(seen, "posted");
  EXPECT_EQ(param, "submitevent=OnX&a=1");
  EXPECT_THAT(page, HasSubstr("value=\"posted\""));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
}

TEST_F(PageFixture, AFailingSubmitShowsItsMessageOnTheNextPage) {
  auto* button = AddControl<TIWButton>(Form, Form, "B1");
  button->SetOnClick(rtl::TNotifyEvent([](rtl::TObject*) { throw EIWUserMessage("no \"way\""); }));
  auto rq = Post({{"IW_Action", "B1"}});
  std::string page = Dispatch(*rq, TIWRequestKind::rkSubmit);
  EXPECT_EQ(LastCode, 200);
  EXPECT_THAT(page, HasSubstr("alert(\"no \\\"way\\\"\");"));
}

TEST_F(PageFixture, AsyncEventsRegisterTheirCallbackAndWriteTheirAttribute) {
  auto* edit = AddControl<TIWEdit>(Form, Form, "E1");
  std::string got;
  edit->SetOnAsyncChange(TIWAsyncEvent([&](rtl::TObject*, rtl::TStringList*) { got = edit->GetText(); }));
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("onchange=\"AddChangedControl(&quot;E1&quot;);executeAjaxEvent(&quot;&quot;,null,"
                      "&quot;E1.DoOnAsyncChange&quot;,true,null,true);\""));
  Page();  // a second render re-binds the same entry
  auto rq = Post({{"callback", "E1.DoOnAsyncChange"}, {"E1", "v"}, {"IW_Changed", "E1"}});
  Dispatch(*rq, TIWRequestKind::rkCallback);
  EXPECT_EQ(got, "v");
}

TEST_F(CallbackTest, OnlyAPostWithThePagesTokenFromThePagesOriginRunsACallbackOrASubmit) {
  auto* button = AddControl<TIWButton>(Form, Form, "B1");
  int clicks = 0;
  button->SetOnClick(rtl::TNotifyEvent([&](rtl::TObject*) { ++clicks; }));
  const std::string token = Session->GetRequestToken();
  ASSERT_EQ(token.size(), 32u);
  EXPECT_NE(token, Session->GetID());
  EXPECT_NE(token, Session->GetAppID());
  struct Case {
    const char* what;
    std::string method;
    std::vector<std::pair<std::string, std::string>> query, headers;
    std::string bodyToken;
    int code;  // 200: it runs
  } cases[] = {
      {"the page's post", "POST", {}, {{"Origin", "http://127.0.0.1:8888"}}, token, 200},
      {"no Origin (older browsers)", "POST", {}, {}, token, 200},
      {"a navigation", "GET", {{"IW_Token", token}}, {}, "", 405},
      {"no token", "POST", {}, {}, "", 403},
      {"a wrong token", "POST", {}, {}, std::string(32, '0'), 403},
      {"the AppID as token", "POST", {}, {}, Session->GetAppID(), 403},
      {"the token in the query only", "POST", {{"IW_Token", token}}, {}, "", 403},
      {"the token as header only", "POST", {}, {{"X-IW-Token", token}}, "", 403},
      {"another origin", "POST", {}, {{"Origin", "http://127.0.0.1:9999"}}, token, 403},
      {"an opaque origin", "POST", {}, {{"Origin", "null"}}, token, 403},
  };
  for (const TIWRequestKind kind : {TIWRequestKind::rkCallback, TIWRequestKind::rkSubmit}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (kind == TIWRequestKind::rkCallback ? " (callback)" : " (submit)"));
      std::vector<std::pair<std::string, std::string>> fields{{"EDIT1", "typed"}, {"IW_Changed", "EDIT1"}};
      if (kind == TIWRequestKind::rkCallback) fields.emplace_back("callback", "EDIT1.DoAjaxRequest");
      else fields.emplace_back("IW_Action", "B1");
      if (!c.bodyToken.empty()) fields.emplace_back("IW_Token", c.bodyToken);
      auto rq = Post(fields, false);
      rq->SetMethod(c.method);
      rq->AddHeader("Host", "127.0.0.1:8888");
      for (const auto& [n, v] : c.headers) rq->AddHeader(n, v);
      for (const auto& [n, v] : c.query) rq->GetQueryFields().Add(n, v);
      Seen.clear();
      Edit1->SetText("");
      const int clicksBefore = clicks;
      std::string body = Dispatch(*rq, kind);
      EXPECT_EQ(LastCode, c.code);
      const bool ran = kind == TIWRequestKind::rkCallback ? !Seen.empty() : clicks > clicksBefore;
      EXPECT_EQ(ran, c.code == 200);
      if (c.code != 200) {
        EXPECT_EQ(Edit1->GetText(), "") << "no posted input may be applied";
        if (kind == TIWRequestKind::rkCallback) {
          EXPECT_EQ(body.find("<response><error><![CDATA["), 40u) << body;
        }
      }
    }
  }
  // A request that started a new session runs nothing anyway: the callback
  // gets the reload answer, whatever token it carries.
  auto stale = Post({{"callback", "EDIT1.DoAjaxRequest"}}, false);
  EXPECT_THAT(Dispatch(*stale, TIWRequestKind::rkCallback, true), HasSubstr("<reload/>"));
}

TEST_F(PageFixture, ThePageHoldsItsSessionsTokenInTheSubmitForm) {
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("name=\"IW_Token\" id=\"IW_Token\" value=\"" + Session->GetRequestToken() + "\""));
  EXPECT_THAT(page, Not(HasSubstr(Session->GetAppID()))) << "the page never shows the session's credential";
}

TEST(RequestTokenTest, TheHelperWritesTheTokenIntoUrlsAndForms) {
  TIWApplication session("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "", "");
  const std::string t = session.GetRequestToken();
  const std::pair<std::string, std::string> urls[] = {
      {"/IWZQJQ/IDxActionGet", "/IWZQJQ/IDxActionGet?IW_Token=" + t},
      {"/f?a=1", "/f?a=1&IW_Token=" + t},
      {"/f?", "/f?IW_Token=" + t},
      {"/f?a=1#top", "/f?a=1&IW_Token=" + t + "#top"},
  };
  for (const auto& [in, out] : urls) EXPECT_EQ(TIWRequestToken::AddToURL(in, &session), out);
  EXPECT_EQ(TIWRequestToken::HiddenInput(&session), "<input type=\"hidden\" name=\"IW_Token\" value=\"" + t + "\">");
  EXPECT_EQ(TIWRequestToken::Token(nullptr), "");  // no session on this thread
  TIWApplication other("0123456789abcdef0123456789abcdee", "fedcba9876543210fedcba9876543211", "", "");
  EXPECT_NE(other.GetRequestToken(), t);
}

// A handler that fails on a query must not show the browser the query, the
// database's message or a file path: the callback's error answer and the
// post's alert carry a generic text, the log the detail. A message written
// for the user (EIWUserMessage, a value its control or its data refuses) still
// goes out.
TEST_F(CallbackTest, AFailingHandlerShowsTheBrowserAGenericTextAndLogsTheDetail) {
  auto sqlFailure = [] {
    // The database's message names the statement.
    db::TSQLiteStatement query(db::TSQLiteConnection::Open(":memory:"),
                               "SELECT card_number FROM customers WHERE password_hash = 'x'");
  };
  auto* button = AddControl<TIWButton>(Form, Form, "B1");
  std::function<void()> fail;
  Session->RegisterCallBack("FAIL.DoAjaxRequest", TIWCallbackProc([&](rtl::TStringList*) { fail(); }));
  button->SetOnClick(rtl::TNotifyEvent([&](rtl::TObject*) { fail(); }));
  struct TCase {
    const char* Name;
    std::function<void()> Raise;
    std::string Shown;   // what the browser gets
    std::string Logged;  // part of the log line ("" = nothing logged)
  };
  const std::string generic = IW_GENERIC_ERROR_TEXT;
  const std::vector<TCase> cases = {
      {"SQLite", sqlFailure, generic, "ESQLiteError: no such table: customers (SELECT card_number"},
      {"path", [] { throw rtl::EFOpenError("Cannot open file \"/srv/app/secret.ini\""); }, generic,
       "EFOpenError: Cannot open file \"/srv/app/secret.ini\""},
      {"library", [] { throw std::out_of_range("vector::_M_range_check"); }, generic,
       "std::out_of_range: vector::_M_range_check"},
      {"for the user", [] { throw EIWUserMessage("The order is closed"); }, "The order is closed", ""},
      {"refused value", [] { throw rtl::EConvertError("'x' is not a valid integer value"); },
       "'x' is not a valid integer value", ""},
      {"value the data refuses", [] { throw db::EDatabaseValueError("Field 'company' must have a value"); },
       "Field 'company' must have a value", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fail = c.Raise;
    ::testing::internal::CaptureStderr();
    std::string xml = Dispatch(*Post({{"callback", "FAIL.DoAjaxRequest"}}), TIWRequestKind::rkCallback);
    std::string page = Dispatch(*Post({{"IW_Action", "B1"}}), TIWRequestKind::rkSubmit);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><error><![CDATA[" + c.Shown +
                       "]]></error></response>");
    EXPECT_THAT(page, HasSubstr("alert(" + JSStringLiteral(c.Shown) + ");"));
    for (const char* secret : {"card_number", "customers", "/srv/app", "SQLite", "_M_range_check"}) {
      EXPECT_THAT(xml, Not(HasSubstr(secret)));
      EXPECT_THAT(page, Not(HasSubstr(secret)));
    }
    if (c.Logged.empty()) {
      EXPECT_EQ(log, "");
    } else {
      EXPECT_THAT(log, HasSubstr("iw: callback \"FAIL.DoAjaxRequest\": " + std::string(c.Logged)));
      EXPECT_THAT(log, HasSubstr("iw: post: "));
    }
  }
}
