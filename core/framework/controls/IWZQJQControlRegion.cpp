/*
 * Gives the visual controls their common base: rendering, the routing of browser events to server
 * handlers, and the links to a context menu and a guided tour. A full render registers the
 * control's callback with the session and notes the frame style it sent; a callback update then
 * leaves an unchanged frame out and delivers the AJAX queue. Events arrive through Submit or
 * DoAjaxRequest and meet in CallEvent. The registered handler points at the region, so both
 * Dispose and BeforeDestruction release it. Settings few controls use live in FRare, which is made
 * on the first write that needs it.
 */
#include "core/framework/controls/IWZQJQControlRegion.h"

#include <atomic>
#include <functional>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQFont, "IWZQJQControl") {
  c.Redeclare("Enabled").Default(false);
  c.Redeclare("Color").Default(vcl::clNone);
  c.Redeclare("Size").Default(10);
}

// Keep these values equal to the defaults registered above, so that a new font is also one that
// counts as untouched.
TIWZQFont::TIWZQFont() {
  SetEnabled(false);
  SetColor(vcl::clNone);
  SetSize(10);
}

RTL_DEFINE_CLASS(TIWZQCustomRegion, "IWZQJQControl") {
  c.Redeclare("RenderInvisibleControls").Default(false);
  c.Prop("LoadHidden", &TIWZQCustomRegion::GetLoadHidden, &TIWZQCustomRegion::SetLoadHidden).Default(false);
  c.Prop("Version", &TIWZQCustomRegion::GetVersion, &TIWZQCustomRegion::SetVersion);
  // The getter answers an empty event and the setter ignores its value, so there is nothing to
  // store.
  c.Prop("_Events_", &TIWZQCustomRegion::GetEvents_, &TIWZQCustomRegion::SetEvents_).Stored(false);
  c.Prop("ContextMenu", &TIWZQCustomRegion::GetContextMenu, &TIWZQCustomRegion::SetContextMenu);
  c.Prop("Intro", &TIWZQCustomRegion::GetIntro, &TIWZQCustomRegion::SetIntro);
}
RTL_DEFINE_CLASS(TIWZQCompRegion, "IWZQJQControl") {}

namespace {
// Shared by the whole process; being atomic, it can be installed on one thread and read on another
// without a lock.
std::atomic<TZQAjaxReRenderProc> gReRender{nullptr};

/// The fingerprint a region keeps of the frame style it sent (never 0, which
/// stands for "not known").
std::uint32_t FrameFingerprint(const std::string& AStyle) {
  // Folds the upper half of the hash into the lower one, so both count in the 32 bits kept. A hash
  // of 0x0000000100000001 folds to 0 and is answered as 1, because 0 is reserved.
  const std::size_t h = std::hash<std::string>{}(AStyle);
  const auto f = static_cast<std::uint32_t>(h ^ (h >> 32));
  return f ? f : 1;
}
}  // namespace

void SetZQAjaxReRenderProc(TZQAjaxReRenderProc AProc) { gReRender.store(AProc); }
TZQAjaxReRenderProc GetZQAjaxReRenderProc() { return gReRender.load(); }

// ---------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------

TIWZQCustomRegion::TIWZQCustomRegion(rtl::TComponent* AOwner)
    : iw::TIWCustomRegion(AOwner), TIWZQControlQueues(this) {
  SetRenderInvisibleControls(false);
}

TIWZQCustomRegion::~TIWZQCustomRegion() = default;

// Covers a region that is destroyed without Dispose. After a Dispose the session pointer is
// already null and the call does nothing.
void TIWZQCustomRegion::BeforeDestruction() {
  UnregisterOwnCallback();
  inherited::BeforeDestruction();
}

std::unique_ptr<vcl::TFont> TIWZQCustomRegion::CreateFont() { return std::make_unique<TIWZQFont>(); }

void TIWZQCustomRegion::UnregisterOwnCallback() {
  if (!FCallbackSession) return;
  iw::TIWApplication* session = FCallbackSession;
  // Cleared before anything else, so a second call returns at the top.
  FCallbackSession = nullptr;
  // The kept entry is only touched while its session lives; for a terminated one the pointer is
  // not followed.
  if (session->GetTerminated()) return;
  // The session's entries stay where they are while it lives.
  iw::TIWCallback* cb = FCallback;
  FCallback = nullptr;
  // The entry may have been registered again for another object under the same name, so the
  // handler is cleared only while it is still bound to this region.
  if (cb && cb->GetHandler().Data() == static_cast<const void*>(this)) cb->SetHandler(nullptr);
}

void TIWZQCustomRegion::Dispose() {
  if (!Designing()) {
    // Removes the entry by name from the session of the current thread. The call after it works on
    // the remembered session instead, and so also covers a thread without a session or a name that
    // has changed since the render.
    if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar())
      ZQUnregisterCallBack(session, GetAjaxRequestRegisterCallbackName());
  }
  UnregisterOwnCallback();
  inherited::Dispose();
}

void TIWZQCustomRegion::Loaded() {
  inherited::Loaded();
  // SetIntro adds no step while the form is loading, so it is made up for here, unless the tour
  // already has one for this control.
  if (IIWZQRegionIntro* intro = IntroIntf(); intro && !intro->ExistsByControl(this))
    intro->AddControl(this, ZQDefaultIntroText, 0);
}

void TIWZQCustomRegion::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  inherited::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove) return;
  // Without FRare no menu or tour was ever attached, so there is nothing to compare. The pointers
  // are only forgotten here: the component is going away and is not asked to remove the control.
  if (!FRare || !AComponent) return;
  if (AComponent == FRare->ContextMenu)
    SetInternalContextMenu(nullptr);
  else if (AComponent == FRare->Intro)
    FRare->Intro = nullptr;
}

// For writing only: it creates the settings on demand. Readers test FRare and answer a default, so
// that reading costs an idle control no memory.
TIWZQCustomRegion::TRareSettings& TIWZQCustomRegion::Rare() {
  if (!FRare) FRare = std::make_unique<TRareSettings>();
  return *FRare;
}

const std::string& TIWZQCustomRegion::GetVersion() const {
  // One shared default, taken from the struct's own initialiser, lets the reference stay valid for
  // controls without settings of their own.
  static const std::string version = TRareSettings().Version;
  return FRare ? FRare->Version : version;
}

void TIWZQCustomRegion::SetVersion(const std::string& AValue) {
  // Writing "1.0" to an untouched control changes nothing and so does not create the settings;
  // once they exist, each value is stored.
  if (Designing() || (!FRare && AValue == GetVersion())) return;
  Rare().Version = AValue;
}

// ABit is a position from 0 to 7, as the flags share one byte. With flags 101 in binary, clearing
// bit 0 leaves 100 and setting bit 1 gives 111.
void TIWZQCustomRegion::SetFlag(int ABit, bool AValue) {
  if (AValue)
    FFlags = static_cast<rtl::Byte>(FFlags | (1u << ABit));
  else
    FFlags = static_cast<rtl::Byte>(FFlags & ~(1u << ABit));
}

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

std::string TIWZQCustomRegion::get_HTMLName() {
  std::string name = inherited::get_HTMLName();
  // Remembered only while there is a parent, so a name made without one never replaces the last
  // good name.
  if (!Designing() && GetParent() && name != FHTMLName) FHTMLName = name;
  return name;
}

std::string TIWZQCustomRegion::GetHTMLName() {
  if (Designing()) return iw::IWUpperName(GetName());
  // A control with a parent gets a fresh name, which also renews the remembered one. Without a
  // parent the remembered name answers, and a fresh one is made only if none was ever kept.
  if (GetParent() || FHTMLName.empty()) return get_HTMLName();
  return FHTMLName;
}

std::string TIWZQCustomRegion::GetRegisterCallbackName(const std::string& AMethodName) {
  // Prefers the remembered name, so that a control that has left its parent still finds the entry
  // it registered: "REGION1" gives "REGION1.DoAjaxRequest" both times.
  return (FHTMLName.empty() ? GetHTMLName() : FHTMLName) + "." + AMethodName;
}

// ---------------------------------------------------------------------------
// Submit and events
// ---------------------------------------------------------------------------

std::function<void(const std::string&)> TIWZQCustomRegion::getSubmitProc() {
  // The function holds a bare pointer to the region and must not be called after the region is
  // gone.
  return [this](const std::string& AParam) { Submit(AParam); };
}

void TIWZQCustomRegion::Submit(const std::string& AParam) {
  // An empty parameter creates no settings but must overwrite an earlier one: after Submit("a"),
  // Submit("") has to leave GetSubmitParam empty. It is stored before the event runs, so the
  // handler can read it.
  if (FRare || !AParam.empty()) Rare().SubmitParam = AParam;
  ZQRunSubmitEvent(AParam, [this](const std::string& AEvent, rtl::TStringList* AParams) {
    CallEvent(AEvent, AParams, false);
  });
}

void TIWZQCustomRegion::DoAjaxRequest(rtl::TStringList* AParams) {
  CallEvent(ZQAjaxEventPath(AParams), AParams, true);
}

void TIWZQCustomRegion::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  // Judged by what the user saw: a control the request's own posted values
  // hid (a dialog closing) still gets the event that came with them.
  ZQCallComponentEvent(this, GetVisibleBeforePostedInputs() && GetEnabled(), AEventPath, AParams, AIsAjax);
}

// ---------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQCustomRegion::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = inherited::RenderHTML(AContext);
  if (Designing()) return tag;
  // The page now being made carries the whole frame, so this is the state later updates compare
  // with. Without borders it is 0, which no fingerprint equals, so the first update that includes
  // them sends them.
  FSentFrame = RenderAsyncBorders() ? FrameFingerprint(AsyncFrameStyle()) : 0;
  iw::TIWApplication* session = AContext.GetWebApplication();
  if (!session) throw EIWZQJQuery("Session not assigned for AddJavaScriptToExecute!");
  // The entry the registration answers is the one kept: no second search of
  // the session's callbacks by a name made again.
  FCallback = session->GetCallBacks().Register(session, GetAjaxRequestRegisterCallbackName(), session->GetActiveForm(),
                                               TIWZQCallBackHandler(this, &TIWZQCustomRegion::DoAjaxRequest));
  FCallbackSession = session;
  // Takes off the class that RenderCSSClass put on to hide the element. Both tests of visible and
  // LoadHidden must stay the same, or the element would remain hidden after loading.
  if (tag && GetVisible() && GetLoadHidden())
    ZQAddJavaScriptToSubmit(AContext, ZQGetJQuery(GetHTMLName()) + rtl::Format(".removeClass(\"%s\");", {"zqloading"}),
                            true);
  return tag;
}

iw::TIWHTMLTagPtr TIWZQCustomRegion::RenderMarkupLanguageTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = inherited::RenderMarkupLanguageTag(AContext);
  // Delivered after the inherited rendering, so that submit scripts queued while it ran go into
  // the same page.
  DeliverSubmit(AContext);
  return tag;
}

std::string TIWZQCustomRegion::RenderCSSClass(iw::TIWCompContext& AContext) {
  if (ZQIsCallBack()) return {};
  std::string result;
  if (!GetCss().empty())
    result = iw::TIWBaseControl::RenderCSSClass(AContext);
  else if (GetClip())
    result = " IWCLIPCONTROL";
  // The inherited class or the clip class comes first: a clipped region with LoadHidden gives "
  // IWCLIPCONTROL zqloading", one with neither CSS nor clipping gives just "zqloading".
  if (GetVisible() && GetLoadHidden()) result += result.empty() ? "zqloading" : " zqloading";
  return result;
}

iw::TIWAsyncCommonProperties TIWZQCustomRegion::GetAsyncCommonPropertiesToRemove() {
  return iw::TIWAsyncCommonProperties{iw::acpLeft, iw::acpTop, iw::acpWidth, iw::acpHeight, iw::acpZIndex};
}

// Formed by subtraction, so a derived control changes what is sent by overriding only the list of
// removed properties.
iw::TIWAsyncCommonProperties TIWZQCustomRegion::GetAsyncCommonProperties() {
  return iw::AllAsyncCommonProperties() - GetAsyncCommonPropertiesToRemove();
}

iw::TIWHTMLTagPtr TIWZQCustomRegion::RenderAsync(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWHTMLTag::CreateTag("control");
  tag->AddStringParam("id", GetHTMLName());
  tag->AddStringParam("type", "IWREGION");
  if (RenderAsyncBorders()) {
    // The frame goes again only when it changed since the browser got it.
    const std::string style = AsyncFrameStyle();
    const std::uint32_t sent = FrameFingerprint(style);
    // With 0 remembered the style is always sent; an equal style in the next update gives the same
    // fingerprint and is left out.
    if (sent != FSentFrame) iw::AddAsyncStyles(*tag, style);
    FSentFrame = sent;
  }
  RenderAsyncCommonProperties(AContext, *tag, AsyncCommonPropertiesDue());
  // Width and height are removed from the common properties, so they are sent here instead, as
  // pixels: a height of 120 becomes "120px".
  if (RenderAsyncSizeDue()) {
    iw::AddAsyncStyle(*tag, "height", std::to_string(GetHTMLHeight()) + "px");
    iw::AddAsyncStyle(*tag, "width", std::to_string(GetHTMLWidth()) + "px");
  }
  return tag;
}

// Used by the full render and the callback update alike, which is what makes their fingerprints
// comparable. The border options are prepared with the current colour before the style is read,
// and the scroll bar hook comes last, so that what it changes counts in the comparison too.
std::string TIWZQCustomRegion::AsyncFrameStyle() {
  GetBorderOptions()->PrepareForRender(GetColor(), false, false);
  std::string style = GetBorderOptions()->FrameStyle();
  RenderAsyncZQScrollbars(style);
  return style;
}

void TIWZQCustomRegion::RenderAsyncComponent(iw::TIWCompContext& AContext) {
  inherited::RenderAsyncComponent(AContext);
  // Comes after the inherited update, so that scripts queued while that runs are delivered in the
  // same answer.
  DeliverAjax(AContext);
}

// Waiting scripts count as a reason to refresh, even when no property of the control has changed.
bool TIWZQCustomRegion::get_DoRefreshControl() { return inherited::get_DoRefreshControl() || HasUndeliveredAjax(); }

void TIWZQCustomRegion::set_DoRefreshControl(bool AValue) {
  inherited::set_DoRefreshControl(AValue);
  // Emptying the queue belongs to the reset, as waiting scripts would keep get_DoRefreshControl
  // true. Setting false therefore also discards scripts that were not delivered.
  if (!AValue) ClearAjax();
}

void TIWZQCustomRegion::IWRemoveComponent(rtl::TComponent* AComponent) {
  inherited::IWRemoveComponent(AComponent);
  // Only a control that is itself an HTML container is taken out of the tab orders; for other
  // components the inherited removal is all that happens.
  if (!dynamic_cast<iw::IIWHTML40Container*>(AComponent)) return;
  auto* control = dynamic_cast<iw::TIWBaseControl*>(AComponent);
  if (!control) return;
  auto drop = [control](std::vector<iw::TIWBaseControl*>& list) {
    // Removes each occurrence and keeps the order of the rest: A, B, A without A leaves B.
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
  };
  if (iw::TIWFrame* frame = OwnerFrame()) drop(frame->GetTabOrderList());
  if (iw::TIWForm* form = OwnerForm()) drop(form->GetTabOrderList());
}

// ---------------------------------------------------------------------------
// Re-render, context menu, guided tour
// ---------------------------------------------------------------------------

namespace {
TZQAjaxReRenderProc ReRenderProc() {
  // Read once into a local, so that the pointer tested is also the pointer called, even if another
  // thread installs a different one meanwhile.
  TZQAjaxReRenderProc proc = GetZQAjaxReRenderProc();
  if (!proc) throw EIWZQJQuery("The asynchronous re-render is not available!");
  return proc;
}
}  // namespace

void TIWZQCustomRegion::AjaxReRender(bool ABrowserResize, bool AKeepPosition) {
  // A mobile region gets the old method here; the other overload takes the method from its caller
  // and never keeps the position.
  ReRenderProc()(this, ABrowserResize, AKeepPosition, GetMobile() ? rramOldMethod : rramDefaultMethod, "", "");
}

void TIWZQCustomRegion::AjaxReRender(bool ABrowserResize, TRenderRegionAsyncMethod AMethod,
                                     const std::string& AAfterLazyLoadJS, const std::string& AAppendToHTMLID) {
  ReRenderProc()(this, ABrowserResize, false, AMethod, AAfterLazyLoadJS, AAppendToHTMLID);
}

IIWZQRegionContextMenu* TIWZQCustomRegion::ContextMenuIntf() const {
  return dynamic_cast<IIWZQRegionContextMenu*>(GetContextMenu());
}

IIWZQRegionIntro* TIWZQCustomRegion::IntroIntf() const { return dynamic_cast<IIWZQRegionIntro*>(GetIntro()); }

void TIWZQCustomRegion::SetContextMenu(rtl::TComponent* AValue) {
  // Checked before anything is detached, so a wrong component leaves the present menu in place.
  if (AValue && !dynamic_cast<IIWZQRegionContextMenu*>(AValue))
    throw EIWZQJQuery(rtl::Format("\"%s\" is not a context menu!", {AValue->GetName()}));
  // The old menu is released in full before the new one is stored, since ContextMenuIntf reads the
  // stored pointer. Passing null stops after the release.
  if (IIWZQRegionContextMenu* old = ContextMenuIntf()) {
    old->RemoveSelectorControl(this);
    GetContextMenu()->RemoveFreeNotification(this);
  }
  SetInternalContextMenu(AValue);
  if (AValue) {
    // Asks the menu to report its own destruction, upon which Notification clears the pointer.
    AValue->FreeNotification(this);
    dynamic_cast<IIWZQRegionContextMenu*>(AValue)->AddSelectorControl(this, false);
  }
}

void TIWZQCustomRegion::SetIntro(rtl::TComponent* AValue) {
  if (AValue && !dynamic_cast<IIWZQRegionIntro*>(AValue))
    throw EIWZQJQuery(rtl::Format("\"%s\" is not a guided tour!", {AValue->GetName()}));
  bool loading = IsLoading();
  if (IIWZQRegionIntro* old = IntroIntf()) {
    // While the form loads, steps are neither removed nor added; Loaded adds the missing one once
    // all properties are in.
    if (!loading) old->RemoveControl(this);
    GetIntro()->RemoveFreeNotification(this);
  }
  // Clearing a tour on a control that has no settings creates none. The value must be stored
  // before AddControl below, which reaches the tour through IntroIntf.
  if (AValue || FRare) Rare().Intro = AValue;
  if (AValue) {
    AValue->FreeNotification(this);
    if (!loading) IntroIntf()->AddControl(this, ZQDefaultIntroText, 0);
  }
}

void TIWZQCustomRegion::ShowContextMenu(int X, int Y) {
  // Without an attached menu the pointer is null and the call does nothing; the same holds for the
  // two methods below.
  if (IIWZQRegionContextMenu* m = ContextMenuIntf()) m->ShowContextMenu(this, X, Y);
}

void TIWZQCustomRegion::ShowContextMenuOnCenter(int ALeftAdjust, int ATopAdjust) {
  if (IIWZQRegionContextMenu* m = ContextMenuIntf()) m->ShowContextMenuOnCenter(this, ALeftAdjust, ATopAdjust);
}

void TIWZQCustomRegion::HideContextMenu() {
  if (IIWZQRegionContextMenu* m = ContextMenuIntf()) m->HideContextMenu();
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

iw::TIWAppForm* TIWZQCustomRegion::GetRootForm() {
  for (vcl::TControl* c = this; c; c = c->GetParent())
    if (auto* f = dynamic_cast<iw::TIWAppForm*>(c)) return f;
  // Reached when no parent up the chain is an application form, as for a control that has no
  // parent, so callers must expect null.
  return nullptr;
}

void TIWZQCustomRegion::AddLinkFile(iw::TIWCompContext& AContext, const std::string& AUrlBase,
                                    const std::string& AFileName) {
  ZQAddLinkFile(AContext, AUrlBase, AFileName, Designing());
}

}  // namespace zq
