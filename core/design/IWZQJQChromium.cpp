/*
 * Shows a painter's design page in a Chromium page and lets the design surface see it through a
 * small view object. A painter calls Enable to attach the view, then loads a text or file, and the
 * page is made on the first load. The end of a load comes back through DocumentComplete, which
 * shows the view and then tells the painter. Clicks go the other way, from the surface through the
 * view to the page and on to the painter. The painter must be set first, since the control is
 * reached only through it.
 */
#include "core/design/IWZQJQChromium.h"

#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/ide/ChromiumEngine.h"
#include "platform/ide/DesignSurface.h"
#include "platform/vcl/Controls.h"

namespace zq {

/// What the design surface sees of the host: the page's picture, and clicks
/// that go to the page and then to the painter.
class TIWZQJQChromium::TView : public ide::IDesignView {
 public:
  explicit TView(TIWZQJQChromium& AHost) : FHost(AHost) {}
  std::unique_ptr<vcl::TBitmap> TakePicture(int AWidth, int AHeight) override {
    ide::TChromiumPage* page = FHost.FPage.get();
    return page ? page->TakePicture(AWidth, AHeight) : nullptr;
  }
  void Click(int AX, int AY) override { FHost.PageClicked(AX, AY); }

 private:
  TIWZQJQChromium& FHost;
};

TIWZQJQChromium::TIWZQJQChromium(rtl::TComponent* AOwner) : rtl::TComponent(AOwner), FView(std::make_unique<TView>(*this)) {}

// The surface was given a bare pointer to FView, so the view is detached while it still exists.
// Left to member destruction, FPage would outlive FView.
TIWZQJQChromium::~TIWZQJQChromium() {
  Disable();
  FPage.reset();
}

void TIWZQJQChromium::SetPaintHandlerDsn(IIWZQJQPaintHandlerDsn* AHandler) {
  if (!AHandler) Disable();
  FPaintHandlerDsn = AHandler;
}

vcl::TControl* TIWZQJQChromium::GetControl() { return FPaintHandlerDsn ? FPaintHandlerDsn->GetControl() : nullptr; }

// Each side is at least 1, so a client area of 0 by 30 gives a page of 1 by 30.
ide::TChromiumPage* TIWZQJQChromium::Page() {
  if (FPage) return FPage.get();
  ide::TChromiumEngine* engine = ide::DesignEngine();
  vcl::TControl* control = GetControl();
  if (!engine || !control) return nullptr;
  FPage = engine->NewPage(std::max(control->GetClientWidth(), 1), std::max(control->GetClientHeight(), 1));
  FPage->SetOnLoadEnd([this] { DocumentComplete(); });
  return FPage.get();
}

void TIWZQJQChromium::Enable() {
  vcl::TControl* control = GetControl();
  ide::TDesignSurface* surface = ide::DesignSurface();
  // An attached view is left as it is, so a painter may call this before each load.
  if (FAttachedTo || !control || !surface) return;
  surface->AttachView(control, FView.get());
  FAttachedTo = control;
}

void TIWZQJQChromium::Disable() {
  if (!FAttachedTo) return;
  if (ide::TDesignSurface* surface = ide::DesignSurface()) surface->DetachView(FAttachedTo);
  FAttachedTo = nullptr;
  FShown = false;
}

void TIWZQJQChromium::LoadBrowserFromString(const std::string& AHTML) {
  if (ide::TChromiumPage* page = Page()) page->LoadText(AHTML);
}

void TIWZQJQChromium::NavigateStart(const std::string& AURL) {
  ide::TChromiumPage* page = Page();
  if (!page) return;
  // The page may date from an earlier size of the control. An empty client area is passed over and
  // the page keeps its last size.
  if (vcl::TControl* control = GetControl())
    if (control->GetClientWidth() > 0 && control->GetClientHeight() > 0 &&
        (control->GetClientWidth() != page->Width() || control->GetClientHeight() != page->Height()))
      page->Resize(control->GetClientWidth(), control->GetClientHeight());
  if (page->Loading()) page->StopLoad();
  page->LoadFile(AURL);
}

std::unique_ptr<vcl::TBitmap> TIWZQJQChromium::GetBitmap(void*, int, int, int, int) {
  if (!FPage) return nullptr;
  return FPage->TakePicture(FPage->Width(), FPage->Height());
}

void TIWZQJQChromium::ExecuteJavaScriptProc(const std::string& AScript) {
  if (FPage) FPage->Execute(AScript);
}

// The caller's script answers by setting `ret.value`, which a second call then reads: "ret.value =
// 6 * 7;" gives "42".
std::string TIWZQJQChromium::ExecuteJavaScriptFunc(const std::string& AScript) {
  if (!FPage) return {};
  // The id is a constant of ours and the alias a setting of the program:
  // only the caller's own script is run as it stands.
  TIWZQJScript script;
  script.Add(std::string("var ret = document.getElementById(\"") + kZQReturnInputId + "\");");
  script.Add("if (!ret) {");
  script.Add("  " + ZQJQuery + "(\"<input>\").attr({type:\"hidden\",id:\"" + kZQReturnInputId + "\",name:\"" +
             kZQReturnInputId + "\"}).appendTo(\"body\");");
  script.Add(std::string("  ret = document.getElementById(\"") + kZQReturnInputId + "\");");
  script.Add("}");
  // A script that assigns nothing answers "", not the answer before.
  script.Add("ret.value = \"\";");
  script.Add(AScript);
  try {
    FPage->Execute(script.GetText());
    return FPage->Evaluate(std::string("(function(){var e = document.getElementById(\"") + kZQReturnInputId +
                           "\"); return e ? e.value : \"\";})()");
  } catch (const std::exception&) {
    return {};
  }
}

int TIWZQJQChromium::GetDesignBrowserType() { return dbChromium; }

void* TIWZQJQChromium::GetBrowserHandle() { return FPage.get(); }

void TIWZQJQChromium::DocumentComplete() {
  if (FAttachedTo) {
    if (ide::TDesignSurface* surface = ide::DesignSurface()) surface->ShowView(FAttachedTo);
    FShown = true;
  }
  // BrowserLoaded also deletes the page files that this load replaced, then raises the event
  // itself; another kind of handler has only its event raised.
  if (auto* painter = dynamic_cast<TIWZQJQPaintHandlerDsn*>(FPaintHandlerDsn))
    painter->BrowserLoaded(this);
  else if (FPaintHandlerDsn && FPaintHandlerDsn->GetOnBrowserUpdated())
    FPaintHandlerDsn->GetOnBrowserUpdated()(this);
}

void TIWZQJQChromium::PageClicked(int AX, int AY) {
  if (!FPage) return;
  // The page sees the whole click first (its own widgets react), then the
  // painter learns which element was clicked.
  FPage->Click(AX, AY);
  if (!FPaintHandlerDsn) return;
  IIWZQJQPaintHandlerDsn* painter = FPaintHandlerDsn;
  FPage->NodeAt(AX, AY, [painter](ide::ICefDomNode* ANode) { painter->HitDesignClick(ANode); });
}

void IWZQJQChromiumRegister() {
  ZQSetDesignBrowserFactory([](TIWZQDesignBrowser) -> IIWZQJQWebBrowser* {
    if (!ide::DesignEngine()) return nullptr;
    // The host has no owner component, so the painter that asked for it has to free it.
    return new TIWZQJQChromium(nullptr);
  });
}

RTL_DEFINE_CLASS(TIWZQJQChromium, "IWZQJQChromium") {}

}  // namespace zq
