/*
 * Gives a non-visual component its place in the owner's container, its page output, two script
 * queues and a browser callback. RenderMarkupLanguageTag has the dispatcher process the submit
 * queue, RenderAsyncComponent the AJAX queue. RenderHTML registers a callback bound to this
 * instance; the browser's request comes back through DoAjaxRequest into CallEvent, as a submit
 * does through Submit. Generated setter scripts are held off by a counter that is raised in the
 * constructor and lowered in AfterConstruction. Before destruction the teardown scripts are sent,
 * and then the callback is unbound.
 */
#include "core/framework/IWZQJQCompBase.h"

#include "core/framework/IWZQClasses.h"
#include "core/framework/IWZQJQCommonProps.h"
#include "core/framework/IWZQJQControlDispatcher.h"
#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQResponse.h"
#include "platform/vcl/ActnList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWSessionPages.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQCompBase, "IWZQJQCompBase") {
  c.Prop("Version", &TIWZQJQCompBase::GetVersion, &TIWZQJQCompBase::SetVersion);
}

// ---------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------

TIWZQJQCompBase::TIWZQJQCompBase(rtl::TComponent* AOwner) : iw::TIWBaseHTML40Component(AOwner) {
  // No setter scripts while any subclass constructor runs.
  ++FDisableAjaxResponseCount;
  FDispatcher = new TIWZQDispatcher(this);
  // InitControl and Dispose both find the container from this pointer, so joining and leaving
  // start from the same owner.
  FAuxOwner = AOwner;
}

TIWZQJQCompBase::~TIWZQJQCompBase() {
  rtl::TObject* d = FDispatcher ? FDispatcher->GetInstance() : nullptr;
  // The field is cleared before the delete, so code running during it finds no half-destroyed
  // dispatcher here.
  FDispatcher = nullptr;
  delete d;
  FSubmitResponseScriptList.reset();
  FAjaxResponseScriptList.reset();
}

void TIWZQJQCompBase::AfterConstruction() {
  inherited::AfterConstruction();
  // Lowered after the inherited call, so setters run from there are still silent.
  --FDisableAjaxResponseCount;
}

void TIWZQJQCompBase::BeforeDestruction() {
  try {
    // This must happen here and not in the destructor, where the virtual script getters would no
    // longer reach a subclass's override.
    DoAjaxBrowserDestroy();
  } catch (...) {
    // A teardown script that cannot be sent must not stop the destruction.
  }
  inherited::BeforeDestruction();
  UnregisterOwnCallback();
}

iw::IIWBaseContainer* TIWZQJQCompBase::OwnerContainer() const {
  rtl::TComponent* owner = FAuxOwner;
  if (auto* frame = dynamic_cast<iw::TIWFrame*>(owner)) {
    // A frame is replaced by its inner region when it has one; otherwise the frame itself is
    // tried, and the answer is null if it is no container.
    if (rtl::TComponent* region = frame->FindComponent("IWFrameRegion")) owner = region;
  }
  return dynamic_cast<iw::IIWBaseContainer*>(owner);
}

void TIWZQJQCompBase::InitControl() {
  inherited::InitControl();
  if (iw::IIWBaseContainer* c = OwnerContainer()) c->IWAddComponent(this);
}

void TIWZQJQCompBase::Dispose() {
  inherited::Dispose();
  // RenderHTML registers no callback in the designer, so there is none to remove.
  if (!IsDesigning()) {
    if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar())
      ZQUnregisterCallBack(session, GetAjaxRequestRegisterCallbackName());
  }
  try {
    if (iw::IIWBaseContainer* c = OwnerContainer()) c->IWRemoveComponent(this);
  } catch (...) {
  }
}

// Works from the session and name stored at render time, so it depends neither on the current
// thread's session nor on the component's present name. Does nothing when the component was never
// rendered live.
void TIWZQJQCompBase::UnregisterOwnCallback() {
  if (!FCallbackSession) return;
  iw::TIWApplication* session = FCallbackSession;
  // Cleared first, so a second call returns at once.
  FCallbackSession = nullptr;
  if (session->GetTerminated()) return;
  // Another component may since have registered under the same name. The handler is cleared only
  // when it is still bound to this instance.
  if (iw::TIWCallback* cb = session->GetCallBacks().Find(FCallbackName);
      cb && cb->GetHandler().Data() == static_cast<const void*>(this))
    cb->SetHandler(nullptr);
}

void TIWZQJQCompBase::SetVersion(const std::string& AValue) {
  if (IsDesigning()) return;
  FVersion = AValue;
}

// ABit is a bit number, not a mask: with FFlags at 1, SetFlag(1, true) gives 1 | 2 = 3, and
// SetFlag(0, false) then gives 3 & ~1 = 2.
void TIWZQJQCompBase::SetFlag(int ABit, bool AValue) {
  if (AValue)
    FFlags = static_cast<rtl::Byte>(FFlags | (1u << ABit));
  else
    FFlags = static_cast<rtl::Byte>(FFlags & ~(1u << ABit));
}

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

std::string TIWZQJQCompBase::GetHTMLName() {
  if (IsDesigning()) return iw::IWUpperName(GetName());
  return get_HTMLName();
}

rtl::TObject* TIWZQJQCompBase::GetIWApplication() { return iw::gGetWebApplicationThreadVar(); }

// ---------------------------------------------------------------------------
// Queues and dispatch
// ---------------------------------------------------------------------------

TIWZQResponseList* TIWZQJQCompBase::GetAjaxResponseScriptList() {
  if (!FAjaxResponseScriptList) FAjaxResponseScriptList = std::make_unique<TIWZQResponseList>();
  return FAjaxResponseScriptList.get();
}

TIWZQResponseList* TIWZQJQCompBase::GetSubmitResponseScriptList() {
  if (!FSubmitResponseScriptList) FSubmitResponseScriptList = std::make_unique<TIWZQResponseList>();
  return FSubmitResponseScriptList.get();
}

// Without ACreate the answer is null until something has created the list, so a caller can look
// without allocating one.
IIWZQDispatchList* TIWZQJQCompBase::GetAjaxResponseScriptListIntf(bool ACreate) {
  return ACreate ? GetAjaxResponseScriptList() : FAjaxResponseScriptList.get();
}

IIWZQDispatchList* TIWZQJQCompBase::GetSubmitResponseScriptListIntf(bool ACreate) {
  return ACreate ? GetSubmitResponseScriptList() : FSubmitResponseScriptList.get();
}

// Writes into the callback response itself, past the queue that AddJavaScriptToAjaxResponse fills.
void TIWZQJQCompBase::DispatchAjaxJavaScript(const std::string& AScript) {
  ZQAddJavaScriptToAjaxResponse(AScript, false, true);
}

void TIWZQJQCompBase::DispatchSubmitJavaScript(rtl::TObject* AContext, const std::string& AScript) {
  // The context must be the wrapper that RenderMarkupLanguageTag builds; null or any other object
  // raises.
  auto* ref = dynamic_cast<TIWZQRenderContextRef*>(AContext);
  if (!ref) throw rtl::EInvalidCast("Invalid class typecast");
  ZQAddJavaScriptToSubmit(ref->GetContext(), AScript, false);
}

// Decides whether a changed property may produce a setter script. A null AMember skips the
// member's own switch. The counter nests: after two DisableAjaxResponse calls, two
// EnableAjaxResponse calls are needed. Destruction is tested first, so AMember is not touched
// while the component goes away.
bool TIWZQJQCompBase::GetGenerateAjaxResponse(TZQJSonMember* AMember) {
  return !IsDestroying() && FDisableAjaxResponseCount == 0 && (!AMember || AMember->GetGenerateJSon()) &&
         !IsLoading() && !IsDesigning() && ZQIsCallBackProcessing();
}

void TIWZQJQCompBase::AddJavaScriptToAjaxResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  // A blank script is dropped before the check, so it cannot raise outside a callback.
  if (rtl::Trim(AScript).empty()) return;
  ZQCheckAjaxResponse(ACheck, ARaise);
  FDispatcher->AddAjaxResponseScript(AScript);
}

void TIWZQJQCompBase::AddJavaScriptToAjaxResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                                  bool ACheck, bool ARaise) {
  ZQCheckAjaxResponse(ACheck, ARaise);
  FDispatcher->AddAjaxResponseEvent(AKey, AEvent);
}

void TIWZQJQCompBase::AddMemberToAjaxResponse(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) {
  FDispatcher->AddAjaxResponseMember(reinterpret_cast<rtl::TObject*>(AJSonObj),
                                     reinterpret_cast<rtl::TObject*>(AMember));
}

void TIWZQJQCompBase::AddJavaScriptToSubmitResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  ZQCheckSubmitResponse(ACheck, ARaise);
  FDispatcher->AddSubmitResponseScript(AScript);
}

void TIWZQJQCompBase::AddJavaScriptToSubmitResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                                    bool ACheck, bool ARaise) {
  ZQCheckSubmitResponse(ACheck, ARaise);
  FDispatcher->AddSubmitResponseEvent(AKey, AEvent);
}

void TIWZQJQCompBase::AddJavaScriptToResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  if (rtl::Trim(AScript).empty()) return;
  // Inside a callback the AJAX check would have nothing left to find, so the script is queued
  // directly; ACheck and ARaise matter for the submit path alone.
  if (ZQIsCallBackProcessing())
    FDispatcher->AddAjaxResponseScript(AScript);
  else
    AddJavaScriptToSubmitResponse(AScript, ACheck, ARaise);
}

void TIWZQJQCompBase::AddJavaScriptEventToResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                                   bool ACheck, bool ARaise) {
  if (ZQIsCallBackProcessing())
    FDispatcher->AddAjaxResponseEvent(AKey, AEvent);
  else
    AddJavaScriptToSubmitResponse(AKey, AEvent, ACheck, ARaise);
}

// ---------------------------------------------------------------------------
// Teardown scripts
// ---------------------------------------------------------------------------

std::string TIWZQJQCompBase::GetHtmlRemoveJs() {
  return rtl::Format("%s(\"#%s\").remove();", {ZQJQuery, GetHTMLName()});
}

std::string TIWZQJQCompBase::GetReleaseIWCLJs() {
  return rtl::Format("ZQRelease_IWCL(\"%s\");", {GetIWCLName()}) + ZQIfDebug("\r\n");
}

std::string TIWZQJQCompBase::GetHtmlReplaceWithTempIDJS() {
  TIWZQJScript s;
  s.AddF("var htmlElem = %s(\"#%s\");", {ZQJQuery, GetHTMLName()});
  // The placeholder keeps the element's position in the page: GRID1 is replaced by a div with the
  // id GRID1_temp_id. QuotedStr puts the id in single quotes, which do not end the surrounding
  // double-quoted script string. When the page has no such element, nothing happens.
  s.AddF("if (htmlElem.length > 0) { htmlElem.replaceWith($(\"<div id=%s></div>\")); }",
         {rtl::QuotedStr(GetHTMLName() + "_temp_id")});
  return s.GetText();
}

void TIWZQJQCompBase::DoAjaxBrowserDestroy() {
  if (!ZQIsCallBackProcessing()) return;
  // Sent directly, since the queue waits for a later render and is destroyed with the component.
  // The element is removed last, so the plugin's destroy script can still find it.
  ZQAddJavaScriptToAjaxResponse(
      GetHiddenInputsRemoveJs() + GetReleaseIWCLJs() + GetPluginDestroyJs() + GetHtmlRemoveJs(), false, true);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCompBase::GetScriptLinks(rtl::TStrings* AList) {
  // A live page does not get the jQuery file from here; the designer's page has to be given it.
  if (IsDesigning()) AList->Add(JqFileName());
  AList->Add(JqUIFileName());
}

void TIWZQJQCompBase::RenderScriptLinks(iw::TIWCompContext& AContext) {
  rtl::TStringList links;
  GetScriptLinks(&links);
  ZQRenderScriptLinks(AContext, &links, IsDesigning());
}

iw::TIWHTMLTagPtr TIWZQJQCompBase::RenderHTML(iw::TIWCompContext& AContext) {
  // Both needs are cleared before the scripts are built and read after them. A need set while
  // building a script therefore counts in this render, and one left from an earlier render does
  // not.
  SetFlag(0, false);
  SetFlag(1, false);
  RenderScriptLinks(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, JQZQCssFile(), IsDesigning());
  if (ZQJSErrorHandler) ZQAddLinkFile(AContext, ZQCssUrlBase, JQZQDebugConsoleCssFile(), IsDesigning());
  std::string script = GetRenderScript() + GetRenderExtraScript();
  if (!script.empty()) ZQAddJS(AContext, script);
  if (GetNeedsJSONJs()) ZQAddJSLink(AContext, ZQJsUrlBase, JSonFileName(), IsDesigning());
  if (GetNeedsCookieJs()) ZQAddJSLink(AContext, ZQJsUrlBase, JqCookiesFileName(), IsDesigning());
  iw::TIWHTMLTagPtr tag = inherited::RenderHTML(AContext);
  // The component's own tag goes inside the inherited one, or takes its place when there is none.
  if (iw::TIWHTMLTagPtr own = GetHtmlTag(&AContext)) {
    if (tag)
      tag->AddTag(std::move(own));
    else
      tag = std::move(own);
  }
  if (!IsDesigning()) {
    iw::TIWApplication* session = AContext.GetWebApplication();
    std::string name = GetAjaxRequestRegisterCallbackName();
    ZQRegisterCallBack(session, name, TIWZQCallBackHandler(this, &TIWZQJQCompBase::DoAjaxRequest));
    // Kept for UnregisterOwnCallback, with the name qualified by the active form because the
    // lookup there goes by the qualified name.
    FCallbackSession = session;
    FCallbackName = iw::TIWCallBacks::QualifiedName(name, session->GetActiveForm());
  }
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCompBase::RenderMarkupLanguageTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = inherited::RenderMarkupLanguageTag(AContext);
  // Wraps the context as an object, so the dispatcher can hand it on to DispatchSubmitJavaScript.
  // It lives on the stack and must not be kept after ProcessSubmit returns.
  TIWZQRenderContextRef ref(AContext);
  FDispatcher->ProcessSubmit(&ref);
  return tag;
}

void TIWZQJQCompBase::RenderScripts(iw::TIWCompContext& AContext) {
  inherited::RenderScripts(AContext);
  if (!GetGenerateIWCLScript()) return;
  iw::TIWPageContext40* page = AContext.GetPageContext();
  if (!page) return;
  std::string name = GetHTMLName();
  // Declares the client object and creates it in the page's init procedure. On a form, MENU1 gives
  // "var MENU1IWCL = null;" and later MENU1IWCL = NewIWCL(IWCLForm,"MENU1",false).
  page->AddVarDeclaration("var " + name + "IWCL = null;");
  std::string parent = "IWCLForm";
  if (!dynamic_cast<iw::TIWForm*>(GetOwner())) {
    if (auto* frame = dynamic_cast<iw::TIWFrame*>(GetOwner())) {
      // In a frame placed on a region, the region's client object becomes the parent; with any
      // other parent it stays IWCLForm.
      if (auto* region = dynamic_cast<iw::TIWCustomRegion*>(frame->GetParent()))
        parent = region->get_HTMLName() + "IWCL";
    }
  }
  page->AddToIWCLInitProc(name + "IWCL = NewIWCL(" + parent + ",\"" + name + "\",false);");
}

void TIWZQJQCompBase::RenderAsyncComponent(iw::TIWCompContext& AContext) {
  inherited::RenderAsyncComponent(AContext);
  FDispatcher->ProcessAjax();
}

bool TIWZQJQCompBase::get_DoRefreshControl() {
  return inherited::get_DoRefreshControl() || FDispatcher->GetAjaxProcessed();
}

void TIWZQJQCompBase::set_DoRefreshControl(bool AValue) {
  inherited::set_DoRefreshControl(AValue);
  // The getter also asks the dispatcher, so lowering the flag has to clear the dispatcher's AJAX
  // state as well.
  if (!AValue) FDispatcher->ClearAjax();
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

std::function<void(const std::string&)> TIWZQJQCompBase::getSubmitProc() {
  // The function holds a bare pointer to the component and must not be called after the component
  // is gone.
  return [this](const std::string& AParam) { Submit(AParam); };
}

void TIWZQJQCompBase::Submit(const std::string& AParam) {
  // Stored before the empty test, so GetSubmitParam reports the latest submit even when it carried
  // nothing.
  FSubmitParam = AParam;
  if (AParam.empty()) return;
  TZQParamList params;
  params.SetParamStr(AParam);
  std::string event = ZQSubmitEventPath(&params);
  // A submit that names no event runs no handler and raises nothing here.
  if (!event.empty()) CallEvent(event, &params, false);
}

void TIWZQJQCompBase::DoAjaxRequest(rtl::TStringList* AParams) {
  CallEvent(ZQAjaxEventPath(AParams), AParams, true);
}

// TIWZQJQComponent overrides this with the same steps plus its refusal and does not call this
// version, so a change to the shared steps belongs in both.
void TIWZQJQCompBase::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  const char* kind = AIsAjax ? "Ajax" : "Submit";
  // The sender travels as text and as the entry's object, for example "ComponentName=Menu1" with
  // this component. It is added before the monitor runs, so the monitor and the event object both
  // see it; the caller's list is changed.
  AParams->AddObject("ComponentName=" + GetName(), this);
  if (TIWZQEventMonitorEvent monitor = GetZQEventMonitor(); monitor.Assigned())
    monitor(this, AEventPath, AParams, AIsAjax);
  ZQCallEventByPath(this, AEventPath, AParams, kind);
}

}  // namespace zq
