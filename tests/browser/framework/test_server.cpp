// The control framework's browser test server: one form with a test control
// built on the jQuery UI container (one option object with a title and an
// OnClick event), a second one that the first one's handler frees, and a
// draggable container whose dropped position the handler reports.
//
//   zq_framework_test_server <port> <content folder>
#include <fstream>
#include <sstream>
#include <string>

#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

// Option object of the test widget. The members added in AddMembers are addressed by index
// everywhere else, and the same members serve two paths: the whole object is written as JSON into
// the start-up script of TTestControl, and later changes go out one by one as setter calls.
class TTestOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TTestOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  // The order of the Add calls after the base's fixes the indexes: "title" is 0 and "click" is 1.
  // SetTitle, OnClick and the two published properties below rely on these numbers, so a new
  // member belongs at the end, or all of them must change together.
  void AddMembers() override {
    TIWZQJSon::AddMembers();
    AddStringMember("title", "");
    AddFuncMember("click", "event", "", false, nullptr);
  }
  // Accepts each member without looking at it, so a change of either one may be sent as a setter
  // script.
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  // Writes one option call per member in AMembers, with the member's JSON name and value. A new
  // title "clicked 1", for example, becomes .zqtest("option","title","clicked 1") on the
  // container's jQuery object, so the live widget is updated instead of being created again.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override {
    for (const auto& r : GetMembersJSon(AMembers))
      AScript->AddF("%s.zqtest(\"option\",\"%s\",%s)",
                    {GetZQJSContainer()->GetIDJQuery(), r.Name, r.JSon->AsJSon(false, true, false)});
  }
  void SetTitle(const std::string& v) { SetStringValue(0, v); }
  TIWZQJSonFunc* OnClick() { return GetFuncValue(1); }
};
RTL_DEFINE_CLASS(TTestOptions, "FrameworkTestServer") {
  PublishString(c, "Title", 0);
  PublishFunc<TIWZQJSonFunc>(c, "OnClick", 1);
}

class TTestControl : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TTestControl, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  // The control owns its option object, which GetOpts created with this control as its container,
  // so it is freed here, before the base class is torn down.
  ~TTestControl() override { rtl::FreeAndNil(FOpts); }
  TTestOptions* GetOpts() {
    // Created on first use, so the form's constructor, the published property and the render
    // script all share one object, whichever asks first.
    if (!FOpts) FOpts = static_cast<TTestOptions*>(TIWZQJSon::CreateSingle(TTestOptions::StaticClass(), this, "JQTestOptions"));
    return FOpts;
  }
  // The closing "});" ends both the function and the ready call that JQueryReady opens, so the two
  // halves must be changed together.
  std::string GetRenderScript() override {
    // Like every widget's start-up script: run once the page is ready.
    return JQueryReady(false) + "function(){" + GetIDJQuery() + ".zqtest(" +
           GetOpts()->GetJSon()->AsJSon(false, true, false) + ");});";
  }
  void GetScriptLinks(rtl::TStrings* AList) override {
    TIWZQJQContainer::GetScriptLinks(AList);
    // The name must match the one main registers under "/jq/", or the page lacks the zqtest
    // plug-in that the render script calls.
    AList->Add("zqtest.widget.js");
  }

 private:
  TTestOptions* FOpts = nullptr;
};
RTL_DEFINE_CLASS(TTestControl, "FrameworkTestServer") {
  c.Prop("JQTestOptions", &TTestControl::GetOpts);
  c.Prop("JQDragOptions", &TTestControl::GetJQDragOptions, &TTestControl::SetJQDragOptions);
}

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Framework test");
    Test1 = Add<TTestControl>(this, "Test1", 10, 10, 200, 30);
    Test1->SetLoadHidden(true);
    Test1->GetOpts()->SetTitle("initial");
    Test1->GetOpts()->OnClick()->SetOnEvent(TIWZQEvent(this, &TTestForm::Clicked));
    Victim = Add<TTestControl>(this, "Victim", 10, 60, 200, 30);
    Victim->GetOpts()->SetTitle("victim");
    Drag1 = Add<TTestControl>(this, "Drag1", 300, 100, 120, 60);
    Drag1->GetOpts()->SetTitle("drag me");
    Drag1->GetJQDragOptions()->SetDisabled(false);
    Label1 = Add<iw::TIWLabel>(this, "Label1", 10, 200, 400, 17);
    LabelPos = Add<iw::TIWLabel>(this, "LabelPos", 10, 230, 400, 17);
    Label1->SetCaption("none");
  }

  // Runs for clicks on Test1 only. The page chooses the extra work through the "action" parameter;
  // the first click gives a caption starting "clicked:1:" and the title "clicked 1".
  void Clicked(rtl::TObject*, rtl::TStrings* AParams) {
    ++FClicks;
    if (AParams->GetValues("action") == "free" && Victim) {
      Victim->Free();
      // Cleared so that a second "free" click fails the test above and does not free the control
      // twice.
      Victim = nullptr;
    }
    Label1->SetCaption("clicked:" + std::to_string(FClicks) + ":" + AParams->GetValues("ComponentName"));
    // Reads "pos:300,100" as long as Drag1 is where the constructor put it.
    LabelPos->SetCaption("pos:" + std::to_string(Drag1->GetLeft()) + "," + std::to_string(Drag1->GetTop()));
    Test1->GetOpts()->SetTitle("clicked " + std::to_string(FClicks));
  }

  TTestControl *Test1, *Victim, *Drag1;
  iw::TIWLabel *Label1, *LabelPos;

 private:
  int FClicks = 0;
};

/// Serves the test widget's script at "/jq/zqtest.widget.js".
class TWidgetFile : public iw::TContentBase {
 public:
  TWidgetFile() { SetFileMustExist(false); }
  bool Execute(iw::THttpRequest&, iw::THttpReply& reply, const std::string&, iw::TIWApplication*,
               iw::THttpFields&) override {
    // The path is a compile-time macro and the file is read anew for each request, so an edited
    // widget script is served without restarting the server.
    std::ifstream in(ZQ_TEST_WIDGET_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    reply.SetContentType("text/javascript; charset=utf-8");
    reply.WriteString(text.str());
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>, {.BeforeRun = [] {
    // Registered in BeforeRun so that the handler is in place before the first page asks for the
    // script.
    iw::THandlers::Add("/jq/", "zqtest.widget.js", std::make_unique<TWidgetFile>());
  }});
}
