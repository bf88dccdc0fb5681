#include "platform/web/IWForm.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWSessionPages.h"

namespace iw {

RTL_DEFINE_CLASS(TIWForm, "IWForm") {
  c.Prop("Title", &TIWForm::GetTitle, &TIWForm::SetTitle);
}
RTL_DEFINE_CLASS(TIWAppForm, "IWAppForm") {}
RTL_DEFINE_CLASS(TIWFrame, "IWFrame") {}

// ---------------------------------------------------------------------------
// TIWForm
// ---------------------------------------------------------------------------

TIWForm::TIWForm(TIWApplication& session) : TIWContainer(nullptr), FSession(session) {
  SetBounds(0, 0, 800, 600);
  FSession.GetPages().AddForm(this);
}

TIWForm::~TIWForm() {
  Destroying();
  FSession.GetPages().RemoveForm(this);
  // The controls go first, while the form (their owner and parent) is whole.
  DestroyComponents();
}

std::string TIWForm::get_HTMLName() {
  std::string name = IWUpperName(GetName());
  if (!name.empty()) return name;
  std::string cls = ClassName();
  if (!cls.empty() && cls[0] == 'T') cls.erase(0, 1);
  return IWUpperName(cls);
}

std::string TIWForm::ContainerPrefix() { return get_HTMLName(); }

void TIWForm::Show() { FSession.GetPages().SetActiveForm(this); }

void TIWForm::Hide() {
  TIWSessionPages& pages = FSession.GetPages();
  if (pages.GetActiveForm() == this) pages.SetActiveForm(pages.PreviousForm(this));
}

void TIWForm::Release() {
  Hide();
  FSession.GetPages().ReleaseForm(this);
}

void TIWForm::DoRender() {
  if (FOnRender) FOnRender(this);
}

TIWPageContext40& TIWForm::InitPageContext() {
  FPageContext = std::make_unique<TIWPageContext40>(&FSession);
  return *FPageContext;
}

TIWLayoutMgr* TIWForm::GetPageLayoutMgr() {
  if (GetLayoutMgr()) return GetLayoutMgr();
  if (!FDefaultLayout) {
    FDefaultLayout = NewLayoutMgrForm(this);
    FreeNotification(FDefaultLayout);
  }
  return FDefaultLayout;
}

void TIWForm::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != rtl::opRemove) return;
  if (component == FDefaultLayout) FDefaultLayout = nullptr;
  if (component == FActiveControl) FActiveControl = nullptr;
  auto drop = [component](std::vector<TIWBaseControl*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [component](TIWBaseControl* c) { return c == component; }),
               list.end());
  };
  drop(FTabOrderList);
  drop(FRealTabOrders);
}

void TIWForm::FillRealTabOrders() {
  FRealTabOrders.clear();
  for (TIWBaseControl* c : FTabOrderList)
    if (c->get_HasTabOrder()) FRealTabOrders.push_back(c);
}

void TIWForm::ProcessContentFile(const std::string& url) {
  if (std::find(FContentFiles.begin(), FContentFiles.end(), url) == FContentFiles.end())
    FContentFiles.push_back(url);
  if (!FPageContext) return;
  std::string lower = rtl::LowerCase(url);
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".css") == 0) FPageContext->AddLinkFile(url);
  else FPageContext->AddScriptFile(url);
}

void TIWForm::SetFormAction(const std::string& action) { FSession.SetFormAction(action); }

void TIWForm::DoPostRenderProcessing(TIWHTMLTag* tag, TIWCompContext& context, rtl::TComponent* child) {
  inherited::DoPostRenderProcessing(tag, context, child);
  // Content-file components bring their files and ready script to the page.
  if (auto* cf = dynamic_cast<IIWContentFiles*>(child); cf && cf->HasContent()) {
    for (const auto& f : cf->GetContentFiles()) ProcessContentFile(f);
    if (TIWPageContext40* page = context.GetPageContext()) page->AddToOnReady(cf->GetOnReadyScript());
  }
}

void TIWForm::RenderPage(TIWRenderStream& stream) {
  stream.Buffer().reserve(stream.Size() + 16384);
  DoRender();
  FillRealTabOrders();
  TIWPageContext40& page = InitPageContext();
  page.SetTitle(FTitle);
  for (const auto& f : FContentFiles) ProcessContentFile(f);
  InitContainerContext(&FSession);
  TIWContainerContext& cc = *GetContainerContext();
  TIWLayoutMgr* layout = GetPageLayoutMgr();
  cc.SetLayoutMgr(layout);
  RenderComponents(cc, &page);
  if (!FPendingInit.empty()) {
    page.AddToInitProc(FPendingInit);
    FPendingInit.clear();
  }
  auto& messages = FSession.GetPages().PendingMessages();
  for (const auto& m : messages) page.AddToInitProcDoLastCode(m);
  messages.clear();
  if (FActiveControl && FActiveControl->GetVisible())
    page.SetFocusCode("SetFocusOnElement($(" + JSStringLiteral("#" + FActiveControl->get_HTMLName()) + "));");
  layout->SetContainer(this);
  try {
    layout->ProcessControls(cc, page);
    layout->RenderPage(stream, *this, page);
  } catch (...) {
    layout->SetContainer(nullptr);
    ClearRealTabOrders();
    throw;
  }
  layout->SetContainer(nullptr);
  ClearRealTabOrders();
}

// ---------------------------------------------------------------------------
// TIWFrame
// ---------------------------------------------------------------------------

TIWFrame::TIWFrame(rtl::TComponent* owner) : vcl::TWinControl(owner) {}

std::string TIWFrame::ContainerPrefix() const {
  std::string prefix = IWUpperName(GetName());
  for (rtl::TComponent* o = GetOwner(); o; o = o->GetOwner()) {
    if (auto* outer = dynamic_cast<TIWFrame*>(o)) return outer->ContainerPrefix() + "_" + prefix;
    if (dynamic_cast<TIWForm*>(o)) break;
  }
  return prefix;
}

TIWCustomRegion* TIWFrame::GetFrameRegion() const {
  if (GetControlCount() == 0) return nullptr;
  return dynamic_cast<TIWCustomRegion*>(GetControls(0));
}

}  // namespace iw
