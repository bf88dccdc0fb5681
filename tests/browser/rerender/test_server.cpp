// The re-render browser test server: a region holding a child control that
// brings a hidden input (a value with quotes), an init script and, once
// asked, an extra script file and style sheet; a non-visual component whose
// event re-renders the region by the old or the lazy method; a frame with
// create and destroy events on the form; two script containers that are
// re-rendered keeping their position, one among the form's controls and one
// inside a framework region between two labels.
//
//   zq_rerender_test_server <port> <content folder>
#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/controls/IWZQFrame.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;

// The text mixes double quotes, single quotes, an ampersand and a closing script tag, the
// characters that break an HTML attribute or an inline script when they are not escaped. The
// backslashes belong to the C++ literal only.
std::string gValue = "say \"hi\" & 'bye' </script>";

/// The child: a hidden input, an init script that counts, the page helpers.
class TChild : public iw::TIWCustomControl {
  RTL_DECLARE_CLASS(TChild, iw::TIWCustomControl)
 public:
  using iw::TIWCustomControl::TIWCustomControl;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override {
    iw::TIWPageContext40* page = AContext.GetPageContext();
    page->AddScriptFile("/jq/zq.jquery.helper.js");
    page->AddScriptFile("/jq/lazyload.js");
    // Extra is false until Hit sets it, so the first page does not name these files and a later
    // re-render is the first to ask for them. The paths must match the names SetUp registers under
    // "/rr/".
    if (Extra) {
      page->AddScriptFile("/rr/" + ExtraName + ".js");
      page->AddLinkFile("/rr/" + ExtraName + ".css");
    }
    // The field name starts with the control's own HTML name, so the two children post separate
    // fields although both carry gValue.
    page->AddHiddenField(get_HTMLName() + "_VAL", gValue);
    // Both children raise the same counter on window, so it does not tell which of them was
    // initialised.
    page->AddToInitProc("window.rrChildInits = (window.rrChildInits || 0) + 1;\r\n");
    auto tag = iw::TIWHTMLTag::CreateTag("div");
    tag->AddRawText(iw::HTMLEncode(Text));
    return tag;
  }
  std::string Text = "first";
  bool Extra = false;
  // Child2 gets "extra2" instead, so each child brings its own script and style sheet and their
  // loads can be told apart.
  std::string ExtraName = "extra";
};
RTL_DEFINE_CLASS(TChild, "RerenderTestServer") {}

/// The non-visual component: one event, a start-up script.
class TComp : public TIWZQJQComponent, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TComp, TIWZQJQComponent)
 public:
  explicit TComp(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {
    FOnHit = rtl::Create<TIWZQFunc>(this, std::string("OnHit"));
  }
  // Frees the event object while the component is still whole, before the base destructor runs.
  ~TComp() override { rtl::FreeAndNil(FOnHit); }
  TIWZQFunc* GetOnHit() const { return FOnHit; }
  std::string GetRenderScript() override { return "window.rrCompInits = (window.rrCompInits || 0) + 1;"; }
  IIWZQJSContainer* GetZQJSContainer() override { return this; }
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string GetPropName() override { return {}; }
  // The qualified call is needed: a plain GetHTMLName() here would call this override again
  // without end. GetIWCLName below follows the same rule.
  std::string GetHTMLName() override { return TIWZQJQComponent::GetHTMLName(); }
  std::string GetIWCLName() override { return TIWZQJQComponent::GetIWCLName(); }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 private:
  TIWZQFunc* FOnHit;
};
RTL_DEFINE_CLASS(TComp, "RerenderTestServer") { c.Prop("OnHit", &TComp::GetOnHit); }

// Adds no behaviour to its base; it gives the form a concrete, registered region class.
class TTestRegion : public TIWZQCustomRegion {
  RTL_DECLARE_CLASS(TTestRegion, TIWZQCustomRegion)
 public:
  using TIWZQCustomRegion::TIWZQCustomRegion;
};
RTL_DEFINE_CLASS(TTestRegion, "RerenderTestServer") {}

/// A script container whose re-render leaves a placeholder at its place;
/// its content counts the re-renders.
class TKeptRegion : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TKeptRegion, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override {
    iw::TIWHTMLTagPtr tag = TIWZQJQContainer::DoRenderHTML(AContext);
    // The number is taken before it is raised, so the first render shows "kept 0" and the next
    // "kept 1". The count lives in the control, so Kept and KeptIn count separately.
    tag->AddTag("span")->AddText("kept " + std::to_string(Renders++));
    return tag;
  }
  int Renders = 0;
};
RTL_DEFINE_CLASS(TKeptRegion, "RerenderTestServer") {}

using zqtest::Add;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Rerender test");
    Region1 = Add<TTestRegion>(this, "Region1", 10, 10, 300, 60);
    Child = Add<TChild>(this, Region1, "Child1", 5, 5, 200, 20);
    Region2 = Add<TTestRegion>(this, "Region2", 350, 10, 300, 60);
    Child2 = Add<TChild>(this, Region2, "Child2", 5, 5, 200, 20);
    Child2->ExtraName = "extra2";
    Comp = rtl::Create<TComp>(this);
    Comp->SetName("Comp1");
    Comp->InitControl();
    Comp->GetOnHit()->SetOnEvent(TIWZQEvent(this, &TTestForm::Hit));
    Label1 = Add<iw::TIWLabel>(this, "Label1", 10, 100, 400, 20);
    Frame = rtl::Create<TIWZQJQFrame>(this);
    Frame->SetName("Frame1");
    Frame->SetOnCreate(rtl::TNotifyEvent(this, &TTestForm::FrameCreated));
    Frame->SetOnDestroy(rtl::TNotifyEvent(this, &TTestForm::FrameDestroyed));
    Frame->DoCreate();  // the handlers were set after construction
    Frame->SetParent(this);
    Frame->SetBounds(10, 140, 200, 40);
    // The region and its label belong to the frame rather than to the form, unlike the other
    // controls here.
    auto* fr = Add<TTestRegion>(Frame, Frame, "IWFrameRegion", 0, 0, 200, 40);
    FrameLabel = Add<iw::TIWLabel>(Frame, fr, "FrameLabel", 0, 0, 200, 20);
    FrameLabel->SetCaption("in frame");
    Kept = Add<TKeptRegion>(this, "Kept1", 10, 200, 200, 30);
    Add<iw::TIWLabel>(this, "After1", 10, 240, 200, 20)->SetCaption("after");
    Holder = Add<TTestRegion>(this, "Holder", 10, 270, 300, 120);
    Add<iw::TIWLabel>(this, Holder, "Before2", 0, 0, 200, 20)->SetCaption("before");
    KeptIn = Add<TKeptRegion>(this, Holder, "Kept2", 0, 30, 200, 30);
    Add<iw::TIWLabel>(this, Holder, "After2", 0, 70, 200, 20)->SetCaption("after");
  }

  void FrameCreated(rtl::TObject*) { FrameLog += "create;"; }
  void FrameDestroyed(rtl::TObject*) { FrameLog += "destroy;"; }

  // Handles each hit by the posted "mode". The modes "keep", "keepin" and "frame" return early and
  // leave the children untouched; any other value, a missing one included, updates Child and then
  // picks a way to re-render.
  void Hit(rtl::TObject*, rtl::TStrings* AParams) {
    std::string mode = AParams->GetValues("mode");
    // Counts hits of every mode, so a "keep" followed by a plain hit gives the child the text "hit
    // 2".
    ++FHits;
    if (mode == "keep" || mode == "keepin") {
      (mode == "keep" ? Kept : KeptIn)->AjaxReRender(false, true);
      return;
    }
    if (mode == "frame") {
      // Frame is cleared after the first free, so a second "frame" hit skips this block and shows
      // the same log again.
      if (Frame) {
        Frame->Free();
        Frame = nullptr;
      }
      // Read after the free, so the log already holds what FrameDestroyed added:
      // "frame:create;destroy;".
      Label1->SetCaption("frame:" + FrameLog);
      return;
    }
    // The child's state must change before the re-render calls below, since RenderHTML reads Text
    // and Extra.
    Child->Text = "hit " + std::to_string(FHits);
    Child->Extra = true;
    Label1->SetCaption("hits:" + std::to_string(FHits) + ":" + FrameLog);
    if (mode == "lazy2") {
      Child2->Text = "lazy " + std::to_string(FHits);
      Child2->Extra = true;
      // Both regions are rendered in one callback, and only the second call passes a script, so
      // rrAfter is meant to rise by one per "lazy2" hit, not by two.
      RenderRegionAsync(Region1, rramLazyLoadMethod, false, "", "");
      RenderRegionAsync(Region2, rramLazyLoadMethod, false, "window.rrAfter = (window.rrAfter || 0) + 1;", "");
    } else if (mode == "comp") {
      // Only the component is asked to re-render here, although Child already has its new text and
      // Extra set.
      Comp->AjaxReRender(false, false);
    } else {
      Region1->AjaxReRender(false, false);
    }
  }

  TTestRegion *Region1, *Region2;
  TChild *Child, *Child2;
  TComp* Comp;
  iw::TIWLabel* Label1;
  TIWZQJQFrame* Frame;
  iw::TIWLabel* FrameLabel;
  TKeptRegion *Kept, *KeptIn;
  TTestRegion* Holder;
  std::string FrameLog;

 private:
  int FHits = 0;
};

/// "/rr/extra.js" and "/rr/extra.css": files the page lacks at first.
class TExtraFile : public iw::TContentBase {
 public:
  TExtraFile(std::string AType, std::string AText) : FType(std::move(AType)), FText(std::move(AText)) {
    // The reply comes from FText in memory, so no file on disk has to back the path.
    SetFileMustExist(false);
  }
  bool Execute(iw::THttpRequest&, iw::THttpReply& reply, const std::string&, iw::TIWApplication*,
               iw::THttpFields&) override {
    reply.SetContentType(FType);
    reply.WriteString(FText);
    return true;
  }

 private:
  std::string FType, FText;
};

/// Installs the re-render and the "/rr/" files, before the server starts.
void SetUp() {
  ZQInstallAsyncRender();
  auto serve = [](const char* AFile, const char* AType, const char* AText) {
    // Each call registers its own handler object and hands over its ownership.
    iw::THandlers::Add("/rr/", AFile, std::make_unique<TExtraFile>(AType, AText));
  };
  const char* const js = "text/javascript; charset=utf-8";
  const char* const css = "text/css; charset=utf-8";
  // The counter rises each time the script runs, so a value of 2 means the file was executed
  // twice.
  serve("extra.js", js, "window.rrExtraLoads = (window.rrExtraLoads || 0) + 1;");
  // The selector uses the upper-case form of the name "Child1". Each sheet has its own colour, so
  // the computed style shows which one was applied.
  serve("extra.css", css, "#CHILD1 { color: rgb(1, 2, 3); }");
  serve("extra2.js", js, "window.rrExtra2Loads = (window.rrExtra2Loads || 0) + 1;");
  serve("extra2.css", css, "#CHILD2 { color: rgb(4, 5, 6); }");
}

}  // namespace

int main(int argc, char** argv) {
  return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>, {.BeforeRun = SetUp});
}
