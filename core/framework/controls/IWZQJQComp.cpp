/*
 * Runs a non-visual web component through its whole life: it joins its owner's container, renders
 * its scripts and tag, receives browser callbacks and removes its browser side when destroyed. A
 * full render registers DoAjaxRequest as the callback and remembers session and name, which
 * destruction later uses to detach it. Browser events reach CallEvent either from a form submit or
 * from that callback. Queued scripts leave with the page markup or with an asynchronous refresh,
 * depending on the render path. To render again during a callback, the component is lent to a
 * temporary region and then returned to its container.
 */
#include "core/framework/controls/IWZQJQComp.h"

#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/controls/IWZQJQControlDispatcher.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/common/IWZQScriptFileList.h"
#include "platform/vcl/ActnList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWSessionPages.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQComponent, "IWZQJQComp") {
  c.Prop("Version", &TIWZQJQComponent::GetVersion, &TIWZQJQComponent::SetVersion);
}

// ---------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------

TIWZQJQComponent::TIWZQJQComponent(rtl::TComponent* AOwner)
    : iw::TIWBaseHTML40Component(AOwner), TIWZQControlQueues(this) {
  // No setter scripts while any subclass constructor runs.
  ++FDisableAjaxResponseCount;
  // Kept apart from GetOwner so that OwnerContainer works from the owner given at construction,
  // both when joining the container and when leaving it.
  FAuxOwner = AOwner;
}

TIWZQJQComponent::~TIWZQJQComponent() = default;

void TIWZQJQComponent::AfterConstruction() {
  inherited::AfterConstruction();
  // Balances the increment in the constructor. Until the count is back at 0,
  // GetGenerateAjaxResponse answers false, so property setters called by constructors queue
  // nothing.
  --FDisableAjaxResponseCount;
}

void TIWZQJQComponent::BeforeDestruction() {
  try {
    DoAjaxBrowserDestroy();
  } catch (...) {
    // A teardown script that cannot be sent must not stop the destruction.
  }
  inherited::BeforeDestruction();
  // Clears the handler through the remembered session, so it does not depend on a session being
  // bound to the destroying thread.
  UnregisterOwnCallback();
}

iw::IIWBaseContainer* TIWZQJQComponent::OwnerContainer() const {
  rtl::TComponent* owner = FAuxOwner;
  // A component owned by a frame belongs to the frame's region, found by its name. Without such a
  // region the frame itself is tried, and an owner that is no container gives null.
  if (auto* frame = dynamic_cast<iw::TIWFrame*>(owner)) {
    if (rtl::TComponent* region = frame->FindComponent("IWFrameRegion")) owner = region;
  }
  return dynamic_cast<iw::IIWBaseContainer*>(owner);
}

void TIWZQJQComponent::InitControl() {
  inherited::InitControl();
  if (iw::IIWBaseContainer* c = OwnerContainer()) c->IWAddComponent(this);
}

void TIWZQJQComponent::Dispose() {
  inherited::Dispose();
  if (!IsDesigning()) {
    if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar())
      ZQUnregisterCallBack(session, GetAjaxRequestRegisterCallbackName());
  }
  // An error while leaving the container is dropped so that disposal still completes.
  try {
    if (iw::IIWBaseContainer* c = OwnerContainer()) c->IWRemoveComponent(this);
  } catch (...) {
  }
}

void TIWZQJQComponent::UnregisterOwnCallback() {
  if (!FCallbackSession) return;
  iw::TIWApplication* session = FCallbackSession;
  // Cleared before anything else, so a second call returns at once.
  FCallbackSession = nullptr;
  if (session->GetTerminated()) return;
  // The name may since have been registered for another object, for example a newer component with
  // the same name. Comparing the handler's object with this one leaves such a registration alone;
  // only a handler that would call into this component is set to null.
  if (iw::TIWCallback* cb = session->GetCallBacks().Find(FCallbackName);
      cb && cb->GetHandler().Data() == static_cast<const void*>(this))
    cb->SetHandler(nullptr);
}

void TIWZQJQComponent::SetVersion(const std::string& AValue) {
  if (IsDesigning()) return;
  FVersion = AValue;
}

void TIWZQJQComponent::SetFlag(int ABit, bool AValue) {
  // The flags share one byte, so ABit must be from 0 to 7; a higher bit would be lost in the cast.
  FFlags = static_cast<rtl::Byte>(BitSet(FFlags, static_cast<std::uint8_t>(ABit), AValue));
}

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

std::string TIWZQJQComponent::GetHTMLName() {
  if (IsDesigning()) return iw::IWUpperName(GetName());
  return get_HTMLName();
}

rtl::TObject* TIWZQJQComponent::GetIWApplication() { return iw::gGetWebApplicationThreadVar(); }

// ---------------------------------------------------------------------------
// Queues and dispatch
// ---------------------------------------------------------------------------

bool TIWZQJQComponent::GetGenerateAjaxResponse(TZQJSonMember* AMember) {
  // A null AMember stands for a change not tied to a member and skips only the member's own test.
  // The other conditions still apply: with the disable count at 1, for instance, the answer is
  // false even inside a callback.
  return !IsDestroying() && FDisableAjaxResponseCount == 0 && (!AMember || AMember->GetGenerateJSon()) &&
         !IsLoading() && !IsDesigning() && ZQIsCallBackProcessing();
}

// ---------------------------------------------------------------------------
// Teardown scripts
// ---------------------------------------------------------------------------

std::string TIWZQJQComponent::GetHtmlRemoveJs() { return ZQHtmlRemoveJs(GetHTMLName()); }
std::string TIWZQJQComponent::GetReleaseIWCLJs() { return ZQReleaseIWCLJs(GetIWCLName()); }
std::string TIWZQJQComponent::GetHtmlReplaceWithTempIDJS() { return ZQHtmlReplaceWithTempIDJS(GetHTMLName()); }

void TIWZQJQComponent::DoAjaxBrowserDestroy() {
  if (!ZQIsCallBackProcessing()) return;
  // The element goes last, after the scripts that take down the hidden inputs, the client object
  // and the plugin.
  ZQAddJavaScriptToAjaxResponse(
      GetHiddenInputsRemoveJs() + GetReleaseIWCLJs() + GetPluginDestroyJs() + GetHtmlRemoveJs(), false, true);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQComponent::GetScriptLinks(rtl::TStrings* AList) {
  // The mobile list replaces the desktop list entirely, hence the early return.
  if (GetMobile()) {
    SetZQIsMobile(true);
    AList->Add(JQNewFileName());
    AList->Add(JQBrowserJS());
    if (IsDesigning()) AList->Add(JQMobileJSFile());
    return;
  }
  // The core library is listed here only for design pages; at run time this list starts with the
  // UI file.
  if (IsDesigning()) AList->Add(JqFileName());
  AList->Add(JqUIFileName());
  AList->Add(IWZQJQTouchSupport());
  AList->Add(IWZQJQLazyLoaderHelper());
  AList->Add(IWZQJQLazyLoader());
  if (!IsDesigning()) {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    if (session && BrowserIsLTEIE8(&session->GetBrowser())) AList->Add(IE8CanvasJS());
  }
}

void TIWZQJQComponent::RenderScriptLinks(iw::TIWCompContext& AContext) {
  ZQRenderListedScriptLinks(AContext, IsDesigning(), [this](rtl::TStrings* AList) { GetScriptLinks(AList); });
}

iw::TIWHTMLTagPtr TIWZQJQComponent::RenderHTML(iw::TIWCompContext& AContext) {
  SetFlag(0, false);
  SetFlag(1, false);
  // Script files come from each component (one may need a file by its own
  // settings); the style files every component of a class adds alike come
  // from the first one of the page.
  RenderScriptLinks(AContext);
  if (!GetMobile() && ZQFirstOfClassOnPage(AContext, *this, false, IsDesigning())) {
    ZQAddLinkFile(AContext, ZQCssUrlBase, JQZQCssFile(), IsDesigning());
    if (ZQJSErrorHandler) ZQAddLinkFile(AContext, ZQCssUrlBase, JQZQDebugConsoleCssFile(), IsDesigning());
  }
  ZQAddRenderScriptAndLibs(AContext, GetRenderScript() + GetRenderExtraScript(), *this, IsDesigning());
  iw::TIWHTMLTagPtr tag = inherited::RenderHTML(AContext);
  // The component's own tag becomes a child of the inherited tag, or the result itself when there
  // is no inherited tag. If both are missing, the result stays null.
  if (iw::TIWHTMLTagPtr own = GetHtmlTag(&AContext)) {
    if (tag)
      tag->AddTag(std::move(own));
    else
      tag = std::move(own);
  }
  if (!IsDesigning()) {
    iw::TIWApplication* session = AContext.GetWebApplication();
    std::string name = GetAjaxRequestRegisterCallbackName();
    ZQRegisterCallBack(session, name, TIWZQCallBackHandler(this, &TIWZQJQComponent::DoAjaxRequest));
    FCallbackSession = session;
    // The name is qualified with the form active now. Another form may be active at destruction,
    // so the finished name is stored instead of being built again.
    FCallbackName = iw::TIWCallBacks::QualifiedName(name, session->GetActiveForm());
  }
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQComponent::RenderMarkupLanguageTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = inherited::RenderMarkupLanguageTag(AContext);
  // A full page render delivers the submit queue, while RenderAsyncComponent delivers the Ajax
  // queue.
  DeliverSubmit(AContext);
  return tag;
}

void TIWZQJQComponent::RenderScripts(iw::TIWCompContext& AContext) {
  inherited::RenderScripts(AContext);
  if (!GetGenerateIWCLScript()) return;
  iw::TIWPageContext40* page = AContext.GetPageContext();
  if (!page) return;
  std::string name = GetHTMLName();
  // The variable is declared as null first and filled in the page's init procedure, where the
  // client object is created.
  page->AddVarDeclaration("var " + name + "IWCL = null;");
  // The form's client object is the parent unless the owner is a frame placed on a region. For a
  // region with the HTML name REGION1 the parent becomes REGION1IWCL.
  std::string parent = "IWCLForm";
  if (!dynamic_cast<iw::TIWForm*>(GetOwner())) {
    if (auto* frame = dynamic_cast<iw::TIWFrame*>(GetOwner())) {
      if (auto* region = dynamic_cast<iw::TIWCustomRegion*>(frame->GetParent()))
        parent = region->get_HTMLName() + "IWCL";
    }
  }
  page->AddToIWCLInitProc(name + "IWCL = NewIWCL(" + parent + "," + ZQJsEscape(name) + ",false);");
}

void TIWZQJQComponent::RenderAsyncComponent(iw::TIWCompContext& AContext) {
  inherited::RenderAsyncComponent(AContext);
  DeliverAjax(AContext);
}

// Undelivered scripts count as a need to refresh, so the component is rendered asynchronously even
// if no property asked for it.
bool TIWZQJQComponent::get_DoRefreshControl() { return inherited::get_DoRefreshControl() || HasUndeliveredAjax(); }

void TIWZQJQComponent::set_DoRefreshControl(bool AValue) {
  inherited::set_DoRefreshControl(AValue);
  // Without this, scripts left in the queue would keep the getter answering true after the flag
  // was reset.
  if (!AValue) ClearAjax();
}

// ---------------------------------------------------------------------------
// Design page
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQComponent::RenderDesignHTML(iw::TIWHTMLTag* /*AStyleSheets*/) {
  auto div = iw::TIWHTMLTag::CreateTag("div");
  div->AddStringParam("ID", GetHTMLName());
  if (iw::TIWHTMLTagPtr inner = GetDesignTag()) div->AddTag(std::move(inner));
  return div;
}

void TIWZQJQComponent::RenderDesignScriptLinks(iw::TIWHTMLTag* AHead) {
  rtl::TStringList links;
  GetScriptLinks(&links);
  ZQRenderDesignScriptLinks(AHead, &links);
}

iw::TIWHTMLTagPtr TIWZQJQComponent::RenderDesignHTMLPageTag(const std::string& AThemeName) {
  rtl::TStringList links;
  GetScriptLinks(&links);
  TIWZQDesignPageParts parts;
  // The parts hold a pointer to the local list and a function bound to this object, so both must
  // stay alive until the page has been built.
  parts.ScriptLinks = &links;
  parts.RenderScript = GetRenderScript();
  parts.Mobile = GetMobile();
  parts.RenderBody = [this](iw::TIWHTMLTag* AStyleSheets) { return RenderDesignHTML(AStyleSheets); };
  return ZQBuildDesignHTMLPage(parts, AThemeName);
}

std::string TIWZQJQComponent::RenderDesignHTMLPage(const std::string& AThemeName) {
  return RenderDesignHTMLPageTag(AThemeName)->Render();
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

std::function<void(const std::string&)> TIWZQJQComponent::getSubmitProc() {
  // The returned function holds a plain pointer to this component and must not be called after its
  // destruction.
  return [this](const std::string& AParam) { Submit(AParam); };
}

void TIWZQJQComponent::Submit(const std::string& AParam) {
  // Stored before the event runs, so a handler can already read the parameter of the current
  // submit.
  FSubmitParam = AParam;
  ZQRunSubmitEvent(AParam, [this](const std::string& AEvent, rtl::TStringList* AParams) {
    CallEvent(AEvent, AParams, false);
  });
}

void TIWZQJQComponent::DoAjaxRequest(rtl::TStringList* AParams) {
  CallEvent(ZQAjaxEventPath(AParams), AParams, true);
}

namespace {
/// Whether a published Boolean property of that name holds false.
bool PublishedFalse(rtl::TObject* AObj, const char* AName) {
  const rtl::TPropInfo* p = AObj->ClassType()->FindProp(AName);
  // A property that is not published, or has no getter, does not count as false. A component
  // without Visible or Enabled is therefore treated as visible and enabled.
  if (!p || !p->Getter) return false;
  rtl::Variant v = p->Getter(AObj, p->Index);
  return v.IsOrdinal() && v.AsInt64() == 0;
}
}  // namespace

void TIWZQJQComponent::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  ZQCallComponentEvent(this, !PublishedFalse(this, "Visible") && !PublishedFalse(this, "Enabled"), AEventPath, AParams, AIsAjax);
}

iw::IIWBaseContainer* TIWZQJQComponent::GetContainer() {
  rtl::TComponent* owner = GetOwner();
  // Unlike OwnerContainer, this starts from the current owner and takes a frame's first control,
  // whatever its name.
  if (auto* c = dynamic_cast<iw::IIWBaseContainer*>(owner)) return c;
  if (auto* frame = dynamic_cast<iw::TIWFrame*>(owner)) {
    if (frame->GetControlCount() > 0)
      if (auto* c = dynamic_cast<iw::IIWBaseContainer*>(frame->GetControls(0))) return c;
  }
  return nullptr;
}

void TIWZQJQComponent::AjaxReRender(bool ABrowserResize, bool AKeepPosition) {
  AjaxReRender(ABrowserResize, AKeepPosition, "", rramDefaultMethod);
}

void TIWZQJQComponent::AjaxReRender(const std::string& AAfterLazyLoadJS) {
  // Names the lazy method explicitly, so the global default does not apply to a call that brings a
  // script to run after loading.
  AjaxReRender(true, false, AAfterLazyLoadJS, rramLazyLoadMethod);
}

void TIWZQJQComponent::AjaxReRender(bool /*ABrowserResize*/, bool /*AKeepPosition*/,
                                    const std::string& AAfterLazyLoadJS,
                                    TRenderRegionAsyncMethod AZQRenderAsyncMethod) {
  iw::IIWBaseContainer* container = GetContainer();
  if (!container) return;
  rtl::TComponent* owner = GetOwner();
  // Rendering raises an exception for a region without a container parent, so the temporary region
  // is placed on the owner whenever that is a windowed control.
  auto* parent = dynamic_cast<vcl::TWinControl*>(owner);
  // The component leaves its container first, so that it is not listed there and in the temporary
  // region at the same time.
  container->IWRemoveComponent(this);
  // Declared outside the try block so the handler can free it; it is still null there if creation
  // itself failed.
  TIWZQCompRegion* region = nullptr;
  try {
    region = rtl::Create<TIWZQCompRegion>(owner);
    region->SetName(ZQFindUniqueComponentName(owner, "TempRegion"));
    region->SetComponent(this);
    if (parent) region->SetParent(parent);
    region->GetBorderOptions()->SetStyle(iw::cbsNone);
    region->GetBorderOptions()->SetNumericWidth(0);
    region->SetBounds(region->GetLeft(), region->GetTop(), 0, 0);
    region->IWAddComponent(this);
    // The destructor runs at the end of the try block, on success and on failure alike. The
    // component has thus left the region before either Free call below.
    struct TTakeBack {
      TIWZQCompRegion* R;
      rtl::TComponent* C;
      ~TTakeBack() { R->IWRemoveComponent(C); }
    } takeBack{region, this};
    RenderRegionAsync(region, AZQRenderAsyncMethod, true, AAfterLazyLoadJS, "");
  } catch (...) {
    // Rendering raises outside a callback, among other cases. The region is freed and the
    // component put back before the exception goes on, so a failed render leaves it registered as
    // before.
    if (region) region->Free();
    container->IWAddComponent(this);
    throw;
  }
  region->Free();
  container->IWAddComponent(this);
}

void TIWZQJQComponent::ResetJSonProps() {
  for (const rtl::TPropInfo* p : ClassType()->Props) {
    // Only object properties can hold JSON options. A null object or one without the JSON
    // interface fails the cast below and is skipped.
    if (p->Kind != rtl::tkClass || !p->Getter) continue;
    rtl::Variant v = p->Getter(this, p->Index);
    if (auto* json = dynamic_cast<IIWZQJSon*>(v.RawObject())) json->ResetProps();
  }
}

}  // namespace zq
