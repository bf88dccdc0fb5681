/*
 * Implements a wizard container on top of the jQuery Steps plugin. The server keeps an ordered
 * list of steps and one active step, and renders its steps as heading and body pairs for the
 * plugin. The browser numbers visible steps, the list counts hidden ones too, so positions are
 * translated between the two. The browser keeps its position in a hidden input, which comes back
 * through SetValue or Submit and moves the active step. A step joins or leaves through its own
 * SetWizard, which calls the wizard's AddStep and DelStep. Changes to a step's enabled state are
 * collected and written as script in a later response.
 */
#include "components/containers/IWZQJQWizard.h"

#include "components/containers/IWZQJQSheetSupport.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Lists.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// A file below a script or style folder, or its ".min" twin outside
/// JavaScript debug.
std::string DebugOrMin(const std::string& AFile) {
  if (ZQJavascriptDebug()) return AFile;
  // The last dot counts, so "wizard/jquery.steps.css" becomes "wizard/jquery.steps.min.css". The
  // name must have an extension: without a dot the second substr would throw.
  const std::size_t dot = AFile.rfind('.');
  return AFile.substr(0, dot) + ".min" + AFile.substr(dot);
}

/// A container's style: without clipping its height is its client height
/// (set once, not written twice).
std::string ZQStyleWithClientHeight(const std::string& AStyle, bool AClip, int AClientHeight) {
  // A clipping container keeps the style it was given; the height is put in for the other case
  // alone.
  if (AClip) return AStyle;
  iw::TCssDeclarationList list(AStyle);
  list.Set("height", std::to_string(AClientHeight) + "px");
  return list.Text();
}

/// The plugin knows no disabled steps: the body of one carries this class,
/// and the guard below keeps the wizard off it.
constexpr const char* kDisabledStepCss = "zq-step-disabled";

/// The guard's event, in a namespace of its own so that binding it again
/// replaces it.
constexpr const char* kGuardEvent = "beforeStepChanging.zqDisabledSteps";

/// A function of the wizard `w` and a position `i`: the browser's move to
/// that step, as a click on its header does, and, as the plugin's own
/// buttons do, also to a step not reached yet (whose header stays disabled
/// when the move is refused).
constexpr const char* kShowStep =
    "function(w,i){var s=w.data(\"state\"),li=w.children(\".steps\").find(\"li\").eq(i),a=li.children(\"a\"),"
    "was=li.hasClass(\"disabled\");if(!s||!a.length||li.hasClass(\"current\"))return;li.removeClass(\"disabled\");"
    "s.zqPaging=true;try{a.click();}finally{s.zqPaging=false;}if(was&&s.currentIndex!==i)li.addClass(\"disabled\");}";

/// The guard's handler, bound after the plugin's own: a move onto a
/// disabled step is refused (unless a handler before it refused already).
/// A move by the buttons, the keys or the server's next and previous (the
/// plugin's paging) goes on to the next enabled step that way, once the
/// refused move has ended; a click on a disabled step's header only stays.
/// The mark of the refused move on the current header goes again.
std::string DisabledStepsGuard() {
  // Take five steps, 2 and 3 disabled, and the next button pressed on step 1: "to" is 2, the loop
  // carries i on to 4, the move to 2 is refused, and the timeout then shows step 4. Were 4
  // disabled as well, i would reach 5, where off() answers false; the range test then drops the
  // second move and the wizard stays on 1. The timeout is needed because the plugin is still
  // inside the refused move when the handler runs.
  return TZQScriptWriter()
      .Code("function(e,from,to){var w=$(this),b=w.children(\".content\").children(\".body\"),"
            "off=function(i){return i>=0&&i<b.length&&b.eq(i).hasClass(")
      .Str(kDisabledStepCss)
      .Code(");};if(e.result===false||!off(to))return;var s=w.data(\"state\"),i=to;"
            "if(s&&s.zqPaging)while(off(i))i+=to>from?1:-1;"
            "setTimeout(function(){w.children(\".steps\").find(\"li\").eq(from).removeClass(\"error\");"
            "if(i!==to&&i>=0&&i<b.length)(")
      .Code(kShowStep)
      .Code(")(w,i);},0);return false;}")
      .Take();
}

/// The browser-visible rows of a step: its disabled mark on its body (the
/// parent of its region, the plugin's step body).
enum TStepRow { srEnabled };

// The body "div" is rendered without an id of its own, so it is reached through the region inside
// it.
TZQPart StepBody(TIWZQJQWizardStep* AStep) { return TZQPart::Id(AStep->GetHTMLName()).Parent(); }

// WriteDisabledSteps picks a row by its TStepRow value, so a new entry has to stand at the place
// of its enumerator. The value is inverted: a disabled step yields true and so gets the class.
const TZQRow<TIWZQJQWizardStep>* StepRows() {
  static const TZQRow<TIWZQJQWizardStep> rows[] = {
      {"Enabled", TZQChannel::Class, kDisabledStepCss, &StepBody,
       [](TIWZQJQWizardStep* s) { return TZQValue::Bool(!s->GetEnabled()); }},
  };
  return rows;
}

}  // namespace

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWizardLabels, "IWZQJQWizard") { ZQ_OPTION_PUBLISH(c, ZQ_WIZARD_LABELS); }

// The inherited members come first, then those of the macro list that also publishes the
// properties. One list drives both, so a label added there reaches the two together.
void TIWZQJQWizardLabels::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_WIZARD_LABELS);
}

RTL_DEFINE_CLASS(TIWZQJQWizardOptions, "IWZQJQWizard") { ZQ_OPTION_PUBLISH(c, ZQ_WIZARD_OPTIONS); }

TIWZQJQWizardOptions::TIWZQJQWizardOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  // Both step changes tell their server handlers the way the user goes.
  const char* const dir = "(newIndex > currentIndex) ? \"next\" : \"prev\"";
  // The text is script, worked out in the browser when the event fires: going from 1 to 2 sends
  // "next", going from 2 to 1 sends "prev".
  GetOnStepChanging()->GetInternalBrowserParams()->AddParam("dir", dir);
  GetOnBeforeStepChanging()->GetInternalBrowserParams()->AddParam("dir", dir);
}

void TIWZQJQWizardOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_WIZARD_OPTIONS);
}

TIWZQJQCustomWizard* TIWZQJQWizardOptions::GetWizard() const { return OwnerOf<TIWZQJQCustomWizard>(); }

// Supplies the statement that copies the browser's currentIndex into the hidden position input;
// its value is what ApplyPostedPosition later reads. AOptions must be a TIWZQJQWizardOptions, as
// the cast is unchecked. Options without a wizard give an empty script, with ABefore set all the
// same.
std::string TIWZQJQWizardOptions::StepChangedFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomWizard* wizard = static_cast<TIWZQJQWizardOptions*>(AOptions)->GetWizard();
  if (!wizard) return {};
  return TZQScriptWriter().Break().Code(wizard->StoreCurrStepScript("currentIndex")).Break().Take();
}

// ===========================================================================
// Border options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWizardBorderOptions, "IWZQJQWizard") {
  c.Redeclare("BorderWidth").Default(3);
  c.Redeclare("NumericWidth").Default(0);
  c.Redeclare("Style").Default(iw::cbsNone);
}

TIWZQJQWizardBorderOptions::TIWZQJQWizardBorderOptions() = default;

RTL_DEFINE_CLASS(TIWZQJQWizardStepContainerBorderOptions, "IWZQJQWizard") {
  c.Redeclare("BorderWidth").Default(3);
  c.Redeclare("NumericWidth").Default(1);
  c.Redeclare("Style").Default(static_cast<iw::TIWContainerBorderStyle>(4));
}

// The two values repeat the defaults redeclared above for NumericWidth and Style. Change them
// together, or a fresh object no longer matches its published defaults.
TIWZQJQWizardStepContainerBorderOptions::TIWZQJQWizardStepContainerBorderOptions() {
  SetNumericWidth(1);
  SetStyle(static_cast<iw::TIWContainerBorderStyle>(4));
}

bool TIWZQJQWizardStepContainerBorderOptions::IsStored() const {
  return GetBorderWidth() != 3 || GetColor() != vcl::clNone || GetNumericWidth() != 0 || GetStyle() != iw::cbsNone;
}

// ===========================================================================
// TIWZQJQWizardStepIcon
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWizardStepIcon, "IWZQJQWizard") {}

TIWZQJQWizardStepIcon::TIWZQJQWizardStepIcon(TIWZQJQWizardStep* AStep) : TZQSheetIcon(AStep), FStep(AStep) {}

// A step that belongs to no wizard gives its icon no holder, so callers have to expect null.
IIWZQJSContainer* TIWZQJQWizardStepIcon::GetHolder() const { return FStep ? FStep->GetJQWizard() : nullptr; }

std::string TIWZQJQWizardStepIcon::GetHeaderID() const { return FStep ? FStep->GetTagAID() : std::string(); }

// The name is built from the step's own, which keeps the pictures of different steps apart. An
// icon without a step answers "_STEP_ICON".
std::string TIWZQJQWizardStepIcon::GetPictureRenderName() const {
  return (FStep ? FStep->GetStepHTMLName() : std::string("_STEP")) + "_ICON";
}

// ===========================================================================
// TIWZQJQWizardStep
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWizardStep, "IWZQJQWizard") {
  using T = TIWZQJQWizardStep;
  c.Prop("Enabled", [](T* s) { return s->GetEnabled(); }, [](T* s, bool v) { s->SetEnabled(v); }).Default(true);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption);
  c.Prop("Color", [](T* s) { return s->GetColor(); }, [](T* s, iw::TIWColor v) { s->SetColor(v); })
      .Default(vcl::clNone);
  c.Prop("ClipRegion", [](T* s) { return s->GetClip(); }, [](T* s, bool v) { s->SetClip(v); }).Default(true);
  c.Prop("StepIndex", &T::GetStepIndex, &T::SetStepIndex);
  // Read-only, because the value follows from the step's place and from the visibility of the
  // steps around it.
  c.Prop("VisibleStepIndex", &T::GetVisibleStepIndex);
  c.Prop("ImageIndex", &T::GetImageIndex, &T::SetImageIndex).Default(-1);
  c.Prop("BorderOptions", [](T* s) { return s->GetBorderOptions(); },
         [](T* s, iw::TIWContainerBorderOptions* v) { s->SetBorderOptions(v); })
      .Stored(&T::IsBorderOptionsStored);
  c.Prop("AjaxLoad", &T::GetAjaxLoad, &T::SetAjaxLoad).Default(false);
  c.Prop("Url", &T::GetUrl, &T::SetUrl).Default("");
  c.Prop("ZIndex", [](T* s) { return s->GetZIndex(); }, [](T* s, int v) { s->SetZIndex(v); }).Default(0);
  c.Prop("Wizard", &T::GetJQWizard, &T::SetWizard);
  // The stored test asks whether an icon exists, since the getter would make one on demand.
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Stored(&T::HasIcon);
  c.Prop("LoadUrl", &T::GetLoadUrl, &T::SetLoadUrl).Default("");
  c.Prop("Css", [](T* s) { return s->GetCss(); }, [](T* s, const std::string& v) { s->SetCss(v); })
      .Stored(&T::IsCssStored);
}

TIWZQJQWizardStep::TIWZQJQWizardStep(rtl::TComponent* AOwner) : TIWZQCustomRegion(AOwner) {
  // While the base constructor runs, a virtual call cannot reach this class's CreateBorderOptions,
  // so the border options are made again here with the step's own kind.
  RenewBorderOptions();
  SetClip(true);
  SetParentShowHint(true);
  iw::TIWStyleRenderOptions* o = GetStyleRenderOptions();
  // With these switched off the framework leaves size, font and position out of the region's tag.
  // RenderHTML writes the step's width and height itself, and the plugin decides which body shows.
  o->SetRenderSize(false);
  o->SetRenderFont(false);
  o->SetRenderZIndex(false);
  o->SetRenderVisibility(false);
  o->SetRenderStatus(false);
  o->SetRenderAbsolute(false);
  SetZIndex(0);
  SetCss(ZQWizardStepDefaultCss);
}

TIWZQJQWizardStep::~TIWZQJQWizardStep() = default;

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQWizardStep::CreateBorderOptions() {
  return std::make_unique<TIWZQJQWizardStepContainerBorderOptions>();
}

bool TIWZQJQWizardStep::IsBorderOptionsStored() {
  auto* b = dynamic_cast<TIWZQJQWizardStepContainerBorderOptions*>(GetBorderOptions());
  return b && b->IsStored();
}

void TIWZQJQWizardStep::BeforeDestruction() {
  // The registered event points to this step's UrlHandler. It has to go before the step does, or a
  // late request would call into a destroyed object.
  if (GetAjaxLoad() && !IsDesigning() && !FMapID.empty()) DelZQJQMapEvent(FMapID, "GetStep");
  // The local pointer is needed because SetWizard(nullptr) clears FWizard, and the designer view
  // is refreshed after that. A wizard that is itself being destroyed gets no refresh.
  if (TIWZQJQCustomWizard* wizard = FWizard) {
    SetWizard(nullptr);
    if (wizard->IsDesigning() && !wizard->IsDestroying()) wizard->UpdateWebBrowser(0);
  }
  TIWZQCustomRegion::BeforeDestruction();
}

IIWZQJQWizardDesign* TIWZQJQWizardStep::GetWizard() { return FWizard; }

// --- properties ---------------------------------------------------------------------

std::string TIWZQJQWizardStep::GetCaption() const {
  // The placeholder exists in the designer alone and counts from one: index 0 shows as "Step 1".
  // At run time an empty caption stays empty.
  if (FCaption.empty() && IsDesigning()) return "Step " + std::to_string(GetStepIndex() + 1);
  return FCaption;
}

void TIWZQJQWizardStep::SetCaption(const std::string& AValue) {
  // The comparison uses the shown caption, not the field. Typing the placeholder "Step 2" back in
  // the designer therefore leaves FCaption empty, and the text keeps following the step's
  // position.
  if (AValue == GetCaption()) return;
  FCaption = AValue;
  if (FWizard) FWizard->DesignTimeRefresh();
}

void TIWZQJQWizardStep::SetName(const std::string& AValue) {
  // The old name is read before the inherited setter replaces it. A caption that is empty or equal
  // to the old name follows the renaming; a caption such as "Your address" on a step named "Step1"
  // stays.
  const std::string old = GetName();
  TIWZQCustomRegion::SetName(AValue);
  if (FCaption.empty() || FCaption == old) FCaption = GetName();
}

// Moves the step from one wizard to another. The old wizard lets go first, while it is still known
// here, and may choose another active step; then the new one takes the step into its list.
void TIWZQJQWizardStep::SetWizard(TIWZQJQCustomWizard* AValue) {
  if (AValue == FWizard) return;
  if (FWizard) {
    FWizard->DelStep(this);
    FWizard->RemoveFreeNotification(this);
  }
  FWizard = AValue;
  // While the step is loading, the pointer is merely kept. Loaded clears it and calls this method
  // again, and the joining happens then.
  if (!AValue || IsLoading()) return;
  AValue->FreeNotification(this);
  AValue->AddStep(this);
  // AddStep has just inactivated the step. If the wizard already names it as the active one, for
  // instance from its form file, it has to be laid out again.
  if (AValue->GetJQActiveStep() == this) Activate();
  if (GetComponentState().Contains(rtl::csDesignInstance)) AValue->Loaded();
  if (!IsDesigning()) AlignWithWizard();
}

// Answers -1 without a wizard, and also while the wizard is known but has not yet taken the step
// into its list.
int TIWZQJQWizardStep::GetStepIndex() const { return FWizard ? FWizard->GetStepIndex(this) : -1; }

void TIWZQJQWizardStep::SetStepIndex(int AValue) {
  if (IsLoading()) {
    // The wizard's list may still be incomplete at this point, so the position is noted and
    // applied in Loaded, by the step or by the wizard, whichever finishes last.
    FLoadingStepIndex = AValue;
    return;
  }
  if (FWizard && AValue != GetStepIndex()) FWizard->SetStepIndex(this, AValue);
}

int TIWZQJQWizardStep::GetVisibleStepIndex() const { return FWizard ? FWizard->GetVisibleStepIndex(this) : -1; }

// Reading the index makes no icon: a step without one answers -1.
int TIWZQJQWizardStep::GetImageIndex() const { return FIcon ? FIcon->GetImageIndex() : -1; }

void TIWZQJQWizardStep::SetImageIndex(int AValue) {
  // A negative index needs no icon made for it.
  if (AValue >= 0 || FIcon) GetIcon()->SetImageIndex(AValue);
}

// FFlag packs two switches into one byte: bit 1 holds AjaxLoad, bit 0 tells whether the content
// has been sent. With both on, the value is 3.
void TIWZQJQWizardStep::SetAjaxLoad(bool AValue) { FFlag = static_cast<rtl::Byte>(BitSet(FFlag, 1, AValue)); }

void TIWZQJQWizardStep::SetContentLoaded(bool AValue) { FFlag = static_cast<rtl::Byte>(BitSet(FFlag, 0, AValue)); }

void TIWZQJQWizardStep::SetUrl(const std::string& AValue) {
  rtl::TComponent* owner = GetOwner();
  // In the designer the value is dropped, because there is no request to complete a relative
  // address from.
  if ((owner && owner->IsDesigning()) || IsDesigning()) return;
  // An empty value or a full web address is kept as given; what remains is relative to the
  // application.
  if (AValue.empty() || ZQIsHttpLink(AValue)) {
    FUrl = AValue;
    return;
  }
  iw::THttpRequest* request = CurrentHTTPRequestInfo();
  if (!request)
    if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar()) request = session->GetRequest();
  std::string base = ZQGetRequestFullUrl(request, "");
  // A missing closing slash is added before the path is joined on. An empty base stays empty, so
  // the result is then the path alone.
  if (!base.empty() && base.back() != '/') base += '/';
  FUrl = base + ZQRemoveSlash(AValue);
}

void TIWZQJQWizardStep::SetLoadUrl(const std::string& AValue) {
  if (AValue == FLoadUrl) return;
  FLoadUrl = AValue;
  // A load address replaces an earlier Url. Clearing the load address does not bring the old Url
  // back.
  if (!AValue.empty()) FUrl.clear();
}

TIWZQJQWizardStepIcon* TIWZQJQWizardStep::GetIcon() {
  // Made at first use and owned by the step. Code that merely wants to know about an icon asks
  // HasIcon or PeekIcon first, so that looking does not create one.
  if (!FIcon) FIcon = std::make_unique<TIWZQJQWizardStepIcon>(this);
  return FIcon.get();
}

void TIWZQJQWizardStep::SetIcon(TIWZQJQWizardStepIcon* AValue) { GetIcon()->Assign(AValue); }

void TIWZQJQWizardStep::SetEnabled(bool AValue) {
  const bool was = GetEnabled();
  TIWZQCustomRegion::SetEnabled(AValue);
  // Nothing is recorded for an unchanged value, in the designer or while loading. The check for
  // the active step that is left out during loading is made up for in Loaded.
  if (was == AValue || !FWizard || IsDesigning() || IsLoading()) return;
  if (!AValue) CheckActiveStepIndex();
  // The mark names the step and the row, not the value. The state is read when the script is
  // written, so a step disabled and enabled again within one callback is written as enabled.
  FWizard->StepChanged(this, srEnabled);
}

void TIWZQJQWizardStep::SetVisible(bool AValue) {
  // Stops a nested call that comes back here from the inherited setter. The flag is reset by a
  // destructor, so an exception cannot leave the step locked against later changes.
  if (FInternalVisible) return;
  FInternalVisible = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FInternalVisible};
  // Read before the setter changes it, since the check below concerns just the turn from shown to
  // hidden.
  const bool was = GetVisible();
  TIWZQCustomRegion::SetVisible(AValue);
  // During a callback the browser still shows the step: the server keeps it
  // active until the next full render.
  if (was && !AValue && FWizard && !IsDesigning() && !IsLoading() && !FWizard->GetGenerateAjaxResponse(nullptr))
    CheckActiveStepIndex();
}

// --- operations -----------------------------------------------------------------------

void TIWZQJQWizardStep::Show() {
  if (FWizard) FWizard->SetActiveStep(this);
}

// A step loaded by ajax answers the address of its own handler, any other step its Url. The
// handler is registered on the first call and its address kept, so later renders reuse it. FMapID
// is kept as well, because BeforeDestruction needs it to take the event out again.
std::string TIWZQJQWizardStep::GetStepUrl() {
  if (!GetAjaxLoad()) return FUrl;
  if (IsDesigning()) return {};
  if (FServerUrl.empty()) {
    if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    FServerUrl = AddZQJQMapEvent(FMapID, "GetStep", session ? session->GetAppID() : std::string(),
                                 TIWZQJQMapEvent(this, &TIWZQJQWizardStep::UrlHandler), mrtError, this);
  }
  return FServerUrl;
}

void TIWZQJQWizardStep::UrlHandler(const std::string& /*AAction*/, rtl::TStrings* /*AParams*/,
                                   iw::THttpRequest* /*ARequest*/, iw::THttpReply* AReply) {
  // With this flag RenderHTML returns the bare region. The browser already has the heading and the
  // body from the page, and a second pair inside the body would be wrong.
  FRenderAjax = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FRenderAjax};
  const std::string html = GetRenderRegionAsyncHTML(this, nullptr, false, false, rramOldMethod, "", "");
  AReply->WriteString(html);
  AReply->SetContentType("text/html; charset=utf-8");
  // Noted after the reply is filled. The next RenderComponents of the wizard sets it back, because
  // a new page starts with the content not yet fetched.
  SetContentLoaded(true);
}

void TIWZQJQWizardStep::CheckActiveStepIndex() {
  // A step that is not the active one has no place to hand on, so hiding or disabling it leaves
  // the wizard where it is.
  if (!FWizard || FWizard->GetJQActiveStep() != this) return;
  FWizard->SetActiveStep(FWizard->Numbering().Successor(this));
}

void TIWZQJQWizardStep::AlignWithWizard() {
  if (!FWizard) return;
  // The anchors are off while the bounds are set and come back afterwards, so that the edges are
  // tied to the new place and not to the old one.
  SetAnchors({});
  const int clientWidth = FWizard->GetClientWidth();
  const int clientHeight = FWizard->GetClientHeight();
  if (FWizard->GetHideStepHeaders()) {
    SetBounds(0, GetTop(), clientWidth, clientHeight);
  } else {
    // With a client height of 300, a top offset of 50 and a bottom offset of 40, the step starts
    // at 50 and is 300 - 50 - 40 = 210 high. Without the button row the 40 is not taken off, which
    // gives 250. With hidden headers the branch above uses the whole client area.
    int height = clientHeight - FWizard->GetContentOffsetTop();
    if (FWizard->GetJQWizardOptions()->GetEnablePagination()) height -= FWizard->GetContentOffsetBottom();
    SetBounds(0, FWizard->GetContentOffsetTop(), clientWidth, height);
  }
  SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
}

void TIWZQJQWizardStep::Activate() {
  // At run time the plugin shows the step, and its bounds come from AlignWithWizard, so just the
  // margins are switched off.
  if (!IsDesigning() || !FWizard) {
    SetAlignWithMargins(false);
    return;
  }
  vcl::TMargins* m = GetMargins();
  m->SetLeft(2);
  // In the designer the step fills the wizard and the margins keep the headers and buttons free. A
  // bottom offset of 40 gives a margin of 42 with pagination and 2 without; the top takes its
  // offset as it is, or 2 when the headers are hidden.
  m->SetTop(FWizard->GetHideStepHeaders() ? 2 : FWizard->GetContentOffsetTop());
  m->SetRight(2);
  m->SetBottom(FWizard->GetJQWizardOptions()->GetEnablePagination() ? FWizard->GetContentOffsetBottom() + 2 : 2);
  SetAlignWithMargins(true);
  SetAlign(vcl::alClient);
  Repaint();
}

void TIWZQJQWizardStep::Inactivate() {
  if (IsDestroying()) return;
  SetAlignWithMargins(false);
  if (!IsDesigning()) return;
  // In the designer an inactive step is shrunk to nothing, which leaves its Visible property
  // untouched. The alignment goes first, as alClient would otherwise stretch the step again.
  SetAlign(vcl::alNone);
  SetWidth(0);
  SetHeight(0);
  Repaint();
}

void TIWZQJQWizardStep::Loaded() {
  TIWZQCustomRegion::Loaded();
  if (TIWZQJQCustomWizard* wizard = FWizard) {
    // SetWizard returns at once when the pointer does not change. Clearing it first makes the call
    // below join the wizard in earnest.
    FWizard = nullptr;
    SetWizard(wizard);
    // A step loaded after its wizard takes the place its form file gave it.
    if (FLoadingStepIndex >= 0 && !wizard->IsLoading()) wizard->SetStepIndex(this, FLoadingStepIndex);
  }
  // SetEnabled and SetVisible skip this check while loading, so a step loaded as disabled or
  // hidden gives up the active place here.
  if (!IsDesigning() && (!GetEnabled() || !GetVisible())) CheckActiveStepIndex();
}

void TIWZQJQWizardStep::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQCustomRegion::Notification(AComponent, AOperation);
  // The wizard is being removed, so the pointer is just forgotten; calling DelStep on it would
  // reach into an object on its way out.
  if (AOperation == rtl::opRemove && AComponent && AComponent == static_cast<rtl::TComponent*>(FWizard))
    FWizard = nullptr;
}

// --- render ---------------------------------------------------------------------------

bool TIWZQJQWizardStep::HiddenBodyUnderFormLayout(iw::TIWCompContext& AContext) {
  // Three cases count as not hidden: a step without a wizard, a step whose content is sent alone
  // by UrlHandler, and the active step, whose body the browser shows.
  if (!FWizard || FRenderAjax || FWizard->GetJQActiveStep() == this) return false;
  iw::TIWContainerContext* cc = AContext.GetContainerContext();
  iw::TIWLayoutMgr* layout = cc ? cc->GetLayoutMgr() : nullptr;
  // No layout manager: the container lays out as a form.
  return !layout || layout->Is<iw::TIWLayoutMgrForm>();
}

void TIWZQJQWizardStep::RenderScripts(iw::TIWCompContext& AContext) {
  // The counterpart of the statement in RenderHTML that hides the same body. It applies to visible
  // steps.
  if (HiddenBodyUnderFormLayout(AContext) && GetVisible())
    if (iw::TIWPageContext40* page = AContext.GetPageContext())
      page->AddToInitProc(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
        ops.At(TZQPart::Id(GetHTMLName()).Parent()).Css("display", TZQValue::Str("block"));
      }));
  TIWZQCustomRegion::RenderScripts(AContext);
}

void TIWZQJQWizardStep::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                         iw::TIWPageContext40* APageContext) {
  TIWZQCustomRegion::RenderComponents(AContainerContext, APageContext);
}

std::string TIWZQJQWizardStep::RenderStyle(iw::TIWCompContext& AContext) {
  return ZQStyleWithClientHeight(TIWZQCustomRegion::RenderStyle(AContext), GetClip(), GetClientHeight());
}

iw::TIWHTMLTagPtr TIWZQJQWizardStep::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr region = TIWZQCustomRegion::RenderHTML(AContext);
  if (!region) return region;
  // True when the heading and body are rendered for the plugin, false for the region alone, as
  // UrlHandler sends it.
  const bool pair = FWizard && !FRenderAjax;
  // Inside the pair the framework writes nothing on the region's tag: the
  // step gives it its name, class and whole style itself.
  iw::TCssDeclarationList style(pair ? RenderStyle(AContext) : std::string());
  style.Merge(region->GetParam("style"));
  // Height and width are set after the merge, so the step's present size wins over sizes that came
  // in with either style.
  style.Set("height", std::to_string(GetHeight()) + "px");
  style.Set("width", std::to_string(GetWidth()) + "px");
  if (style.IndexOf("background-color") >= 0) style.Set("background-attachment", "fixed");
  region->AddStringParam("style", style.Text());
  if (!pair) return region;

  const std::string name = GetHTMLName();
  region->AddStringParam("name", name);
  region->AddStringParam("id", name);
  region->AddStringParam("class", GetCss());
  if (HiddenBodyUnderFormLayout(AContext))
    if (iw::TIWPageContext40* page = AContext.GetPageContext())
      page->AddToInitProc(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
        ops.At(TZQPart::Id(name).Parent()).Css("display", TZQValue::Str("none"));
      }));

  // The nameless tag merely groups. The plugin takes the "h1" as the step's title and the "div"
  // next to it as its content, so the two have to be siblings.
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  result->AddTag("h1")->AddText(GetCaption());
  iw::TIWHTMLTag* body = result->AddTag("div");
  // An address turns the body into one that the plugin fills itself when the step is shown.
  // Without an address the two attributes are left out and the content comes with the page.
  const std::string url = GetStepUrl();
  if (!url.empty()) {
    body->AddStringParam("data-url", url);
    body->AddStringParam("data-mode", "async");
  }
  // Ownership of the region passes to the body here, so its parameters have to be set before this
  // point.
  body->AddTag(std::move(region));
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQWizardStep::GetDesignTag() {
  if (!FWizard) return nullptr;
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  iw::TIWHTMLTag* h1 = result->AddTag("h1");
  // The number is the place in the full list, hidden steps included, so the third step's heading
  // ends in "-2" whatever is visible.
  h1->AddStringParam("id", FWizard->GetJQHTMLName() + "-" + std::to_string(GetStepIndex()));
  h1->AddText(GetCaption());
  iw::TIWHTMLTag* div = result->AddTag("div");
  // In the designer the body is an empty block of the step's height. It carries the step's own
  // name as its id, which at run time sits on the region inside the body.
  div->AddStringParam("id", GetHTMLName());
  div->AddStringParam("style", rtl::Format("height:%dpx", {GetHeight()}));
  return result;
}

// ===========================================================================
// TIWZQJQCustomWizard
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomWizard, "IWZQJQWizard") {}

RTL_DEFINE_CLASS(TIWZQJQWizard, "IWZQJQWizard") {
  using T = TIWZQJQWizard;
  c.Prop("Enabled", [](T* w) { return w->GetEnabled(); }, [](T* w, bool v) { w->SetEnabled(v); }).Default(true);
  // Not stored, since ActiveStep below holds the same fact as a reference, which does not depend
  // on the order in which steps are loaded.
  c.Prop("ActiveStepIndex", [](T* w) { return w->GetActiveStepIndex(); },
         [](T* w, int v) { w->SetActiveStepIndex(v); })
      .Stored(false);
  c.Prop("ActiveStep", &T::GetJQActiveStep, &T::SetActiveStep);
  c.Prop("RenderInvisibleControls", [](T* w) { return w->GetRenderInvisibleControls(); },
         [](T* w, bool v) { w->SetRenderInvisibleControls(v); })
      .Default(false);
  c.Prop("JQWizardOptions", &T::GetJQWizardOptions, &T::SetJQWizardOptions).Stored(&T::HasJQWizardOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("ZQRenderIWBorders", &T::GetZQRenderIWBorders, &T::SetZQRenderIWBorders).Default(true);
  c.Prop("HideStepHeaders", &T::GetHideStepHeaders, &T::SetHideStepHeaders).Default(false);
  c.Prop("TabsTop", &T::GetTabsTop, &T::SetTabsTop).Default(true);
  c.Prop("JQueryUIThemeroller", &T::GetJQueryUIThemeroller, &T::SetJQueryUIThemeroller).Default(true);
}

TIWZQJQCustomWizard::TIWZQJQCustomWizard(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetClip(false);
  RenewBorderOptions();
  SetRenderInvisibleControls(false);
  SetTabStop(true);
  if (IsDesigning()) SetBounds(GetLeft(), GetTop(), 300, 300);
}

TIWZQJQCustomWizard::~TIWZQJQCustomWizard() { FJQWizardOptions.Free(); }

void TIWZQJQCustomWizard::BeforeDestruction() {
  // The steps outlive their wizard (their owner is the form): they let go.
  for (TIWZQJQWizardStep* step : std::vector<TIWZQJQWizardStep*>(FStepList)) {
    // The pointer is cleared directly. SetWizard would go through DelStep, which edits the list
    // and picks a new active step for a wizard that is going away.
    step->FWizard = nullptr;
    RemoveFreeNotification(step);
  }
  FStepList.clear();
  FActiveStep = nullptr;
  FChanges.Clear();
  TIWZQJQContainer::BeforeDestruction();
}

std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomWizard::CreateBorderOptions() {
  return std::make_unique<TIWZQJQWizardBorderOptions>();
}

// --- steps ---------------------------------------------------------------------------

TIWZQJQWizardStep* TIWZQJQCustomWizard::GetStep(int AIndex) const {
  // An index outside 0 to count - 1 raises an error, unlike SetActiveStepIndex, which takes such
  // an index to mean no step.
  if (AIndex < 0 || AIndex >= static_cast<int>(FStepList.size())) rtl::RaiseListIndexError(AIndex);
  return FStepList[static_cast<std::size_t>(AIndex)];
}

// The place among all steps, hidden ones included; null or a step of another wizard gives -1.
int TIWZQJQCustomWizard::GetStepIndex(const TIWZQJQWizardStep* AStep) const {
  if (!AStep) return -1;
  auto it = std::find(FStepList.begin(), FStepList.end(), AStep);
  return it == FStepList.end() ? -1 : static_cast<int>(it - FStepList.begin());
}

// Built from the list on each call, so nothing has to be kept up to date when a step is hidden or
// moved. With steps A, B and C and B hidden, C has index 2 but visible index 1.
TZQSheetNumbering<TIWZQJQWizardStep> TIWZQJQCustomWizard::Numbering() const {
  return TZQSheetNumbering<TIWZQJQWizardStep>(FStepList);
}

TIWZQJQWizardStep* TIWZQJQCustomWizard::GetVisibleStep(int AIndex) const { return Numbering().VisibleSheet(AIndex); }

int TIWZQJQCustomWizard::GetVisibleStepCount() const { return Numbering().VisibleCount(); }

int TIWZQJQCustomWizard::GetVisibleStepIndex(const TIWZQJQWizardStep* AStep) const {
  return Numbering().VisibleIndexOf(AStep);
}

void TIWZQJQCustomWizard::SetStepIndex(TIWZQJQWizardStep* AStep, int AIndex) {
  if (!AStep || AIndex < 0 || AIndex >= GetStepCount()) return;
  const int current = GetStepIndex(AStep);
  if (current == AIndex) return;
  if (current >= 0) FStepList.erase(FStepList.begin() + current);
  // The step is taken out first, so AIndex is its final place. Moving A to 2 in A, B, C, D leaves
  // B, C, D, and inserting at 2 gives B, C, A, D.
  FStepList.insert(FStepList.begin() + std::min<int>(AIndex, GetStepCount()), AStep);
  DesignTimeRefresh();
}

void TIWZQJQCustomWizard::SetActiveStepIndex(int AIndex) {
  SetActiveStep(AIndex >= 0 && AIndex < GetStepCount() ? FStepList[static_cast<std::size_t>(AIndex)] : nullptr);
}

void TIWZQJQCustomWizard::SetActiveVisibleStepIndex(int AIndex) { SetActiveStep(GetVisibleStep(AIndex)); }

// At run time this changes the pointer and sends no script. The browser learns of it from the
// start position of the next full render, or from ShowStepScript where ApplyPostedPosition sends
// it. Null is allowed and leaves the wizard without an active step.
void TIWZQJQCustomWizard::SetActiveStep(TIWZQJQWizardStep* AValue) {
  if (AValue == FActiveStep) return;
  // In the designer the old step fills the wizard, so the steps are shrunk before the new one is
  // stretched.
  if (IsDesigning())
    for (TIWZQJQWizardStep* step : FStepList) step->Inactivate();
  FActiveStep = AValue;
  if (IsDesigning() && !IsLoading() && AValue) {
    AValue->Activate();
    UpdateWebBrowser(0);
  }
}

std::string TIWZQJQCustomWizard::GetTabUniqueName() { return ZQUniqueComponentName(GetOwner(), "IWZQWizardStep"); }

const rtl::TClassInfo* TIWZQJQCustomWizard::GetStepClass() { return TIWZQJQWizardStep::StaticClass(); }

TIWZQJQWizardStep* TIWZQJQCustomWizard::AddNewStep() {
  auto* step = static_cast<TIWZQJQWizardStep*>(GetStepClass()->CreateComponent(GetOwner()));
  // Named before it is attached: SetName also fills the empty caption, so the step already has its
  // text when it joins.
  step->SetName(GetTabUniqueName());
  step->SetWizard(this);
  SetActiveStep(step);
  return step;
}

void TIWZQJQCustomWizard::AddStep(TIWZQJQWizardStep* AStep) {
  if (!AStep) return;
  // A step already in the list is not added twice. It comes in inactive; SetWizard or
  // SetActiveStep lays it out afterwards if it is the active one.
  if (GetStepIndex(AStep) < 0) FStepList.push_back(AStep);
  AStep->SetParent(this);
  AStep->Inactivate();
}

void TIWZQJQCustomWizard::DelStep(TIWZQJQWizardStep* AStep) {
  const int index = GetStepIndex(AStep);
  if (index < 0) return;
  // The step before the active one takes over: removing the active step at 2 activates the one at
  // 1, and removing the first leaves none. A wizard being destroyed picks no other step, so the
  // next line clears the pointer instead.
  if (!IsDestroying() && AStep == FActiveStep)
    SetActiveStep(index > 0 ? FStepList[static_cast<std::size_t>(index - 1)] : nullptr);
  if (AStep == FActiveStep) FActiveStep = nullptr;
  FStepList.erase(FStepList.begin() + index);
  // A mark holds the bare address of the step. Left behind, it would make the next response write
  // a step that may be gone by then.
  FChanges.Forget(AStep);
  AStep->Inactivate();
}

void TIWZQJQCustomWizard::StepChanged(TIWZQJQWizardStep* AStep, int ARow) {
  ZQMarkChange(this, this, FChanges, ARow, AStep);
}

// Says whether the browser can stand on the step: it must be enabled and have a place among the
// visible ones. Null is not reachable.
bool TIWZQJQCustomWizard::IsReachable(const TIWZQJQWizardStep* AStep) const {
  return AStep && AStep->GetEnabled() && GetVisibleStepIndex(AStep) >= 0;
}

void TIWZQJQCustomWizard::DeleteStep(TIWZQJQWizardStep* AStep) {
  // Freeing is enough: the step's BeforeDestruction leaves the wizard through SetWizard, and
  // DelStep takes it out of the list.
  if (AStep) AStep->Free();
}

void TIWZQJQCustomWizard::UpdateWebBrowser(int ADelayMs) { ZQUpdateWebBrowser(this, ADelayMs); }

// --- properties -------------------------------------------------------------------------

void TIWZQJQCustomWizard::SetHideStepHeaders(bool AValue) {
  if (AValue == FHideStepHeaders) return;
  FHideStepHeaders = AValue;
  if (IsDesigning()) {
    if (IsLoading()) return;
    if (FActiveStep) FActiveStep->Activate();
    UpdateWebBrowser(0);
  } else {
    // The content offset comes or goes with the headers, so the steps need new bounds.
    for (TIWZQJQWizardStep* step : FStepList) step->AlignWithWizard();
  }
}

void TIWZQJQCustomWizard::SetContentOffsetTop(int AValue) {
  FContentOffsetTop = AValue;
  // This moves the margins in the designer. At run time Activate sets no bounds, and the new
  // offset takes effect when the steps are next aligned, at the latest in RenderComponents.
  if (FActiveStep) FActiveStep->Activate();
}

void TIWZQJQCustomWizard::SetContentOffsetBottom(int AValue) {
  FContentOffsetBottom = AValue;
  if (FActiveStep) FActiveStep->Activate();
}

void TIWZQJQCustomWizard::SetEnabled(bool AValue) { TIWZQJQContainer::SetEnabled(AValue); }

// --- actions -----------------------------------------------------------------------------

std::string TIWZQJQCustomWizard::StepsCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  return ZQWidgetCallText(GetIDJQuery(), "steps", AMethod, AArgs) + ";";
}

std::string TIWZQJQCustomWizard::jsNext() { return StepsCall("next"); }
std::string TIWZQJQCustomWizard::jsPrevious() { return StepsCall("previous"); }
std::string TIWZQJQCustomWizard::jsFinish() { return StepsCall("finish"); }
// The index is the plugin's, so it counts visible steps. This changes the browser alone; Remove
// keeps the server's list in step with it.
std::string TIWZQJQCustomWizard::jsRemove(int AIndex) { return StepsCall("remove", {TZQValue::Int(AIndex)}); }

bool TIWZQJQCustomWizard::Remove(int AIndex) {
  TIWZQJQWizardStep* step = GetVisibleStep(AIndex);
  // The plugin does not remove its current step: neither does the server.
  if (!step || step == FActiveStep) return false;
  // Taken before the list changes, to be compared afterwards. With the active step at visible
  // place 2, removing place 0 moves it to 1, so the script below stores 1. Removing place 3 leaves
  // it at 2 and needs no script.
  const int current = GetActiveVisibleStepIndex();
  AddJavaScriptToResponse(jsRemove(AIndex), true, true);
  // The step leaves the list as it leaves the browser, so that both number
  // the steps alike. It stays the wizard's child: hidden, it renders nothing.
  step->SetVisible(false);
  step->SetWizard(nullptr);
  // The plugin moves its current step down a place without a step change:
  // the input that reports it follows.
  if (const int moved = GetActiveVisibleStepIndex(); moved != current && moved >= 0)
    AddJavaScriptToResponse(StoreCurrStepScript(std::to_string(moved)), true, true);
  return true;
}

// AValue goes in as code, not as a quoted string: "currentIndex" is worked out in the browser,
// while "1" is simply the number.
std::string TIWZQJQCustomWizard::StoreCurrStepScript(const std::string& AValue) {
  return TZQScriptWriter("ZQSetHiddenInputVal(").Str(CurrStepInputName()).Code(",").Code(AValue).Code(");").Take();
}

// Wraps the shared function in parentheses and calls it on the spot with the wizard's element and
// the position. The position counts visible steps, as the headers in the browser do.
std::string TIWZQJQCustomWizard::ShowStepScript(int AVisibleIndex) {
  return TZQScriptWriter("(")
      .Code(kShowStep)
      .Code(")(")
      .Code(GetIDJQuery())
      .Code(",")
      .Int(AVisibleIndex)
      .Code(");")
      .Take();
}

// --- posted state ----------------------------------------------------------------------------

void TIWZQJQCustomWizard::SetValue(const std::string& AValue) {
  // SetValue and Submit are the two ways in which the browser's position arrives. Both let the
  // base class work first and then end in ApplyPostedPosition.
  TIWZQJQContainer::SetValue(AValue);
  ApplyPostedPosition(AValue);
}

void TIWZQJQCustomWizard::Submit(const std::string& AParam) {
  TIWZQJQContainer::Submit(AParam);
  ApplyPostedPosition(AParam);
}

void TIWZQJQCustomWizard::ApplyPostedPosition(const std::string& AValue) {
  const std::optional<int> position = ZQPostedSheetIndex(AValue);
  // A value that holds no position leaves the active step as it was.
  if (!position) return;
  TIWZQJQWizardStep* step = GetVisibleStep(*position);
  if (!step || step->GetEnabled()) {
    // The browser shows this step already.
    ApplyPostedValue([&] { SetActiveStep(step); });
    return;
  }
  // The browser keeps off a disabled step once it knows of it: the post was
  // sent before, or is forged. The server stays on its step when that one
  // can be shown, else takes the one that follows the posted step, and the
  // browser goes there.
  if (!IsReachable(FActiveStep)) SetActiveStep(Numbering().Successor(step));
  const int shown = GetActiveVisibleStepIndex();
  // A full page needs no script, because GetOptionsJSon gives the plugin its start position.
  if (shown >= 0 && GetGenerateAjaxResponse(nullptr))
    AddJavaScriptToAjaxResponse(ShowStepScript(shown), false, false);
}

// --- render -------------------------------------------------------------------------------------

void TIWZQJQCustomWizard::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                           iw::TIWPageContext40* APageContext) {
  if (!IsDesigning()) {
    if (vcl::TWinControl* parent = GetParent()) {
      const vcl::TAlign align = GetAlign();
      // An aligned wizard takes its size from the parent: width for top and bottom, height for
      // left and right, both for client. This comes before the steps are aligned, since their
      // bounds are worked out from it.
      if (align == vcl::alTop || align == vcl::alBottom || align == vcl::alClient) SetWidth(parent->GetClientWidth());
      if (align == vcl::alLeft || align == vcl::alRight || align == vcl::alClient)
        SetHeight(parent->GetClientHeight());
    }
    for (TIWZQJQWizardStep* step : FStepList) step->AlignWithWizard();
  }
  // A copy, so that each step keeps its place next to its saved visibility even if FStepList
  // changes during the render.
  const std::vector<TIWZQJQWizardStep*> steps(FStepList);
  std::vector<bool> visible;
  visible.reserve(steps.size());
  for (TIWZQJQWizardStep* step : steps) visible.push_back(step->GetVisible());
  // The render shows hidden steps only when one is the active step (and
  // brings its content with the page); the visibility setters do not run.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    TIWZQJQWizardStep* step = steps[i];
    const bool show = visible[i] || (step == FActiveStep && !step->GetAjaxLoad());
    step->TIWZQCustomRegion::SetVisible(show);
    // The page about to be written holds empty bodies for these steps, so their content counts as
    // not sent.
    if (step->GetAjaxLoad()) step->SetContentLoaded(false);
  }
  // A destructor does the restoring so that it also happens when the render throws. It holds
  // references, so both vectors have to be declared before it.
  struct TRestore {
    const std::vector<TIWZQJQWizardStep*>& Steps;
    const std::vector<bool>& Visible;
    ~TRestore() {
      for (std::size_t i = 0; i < Steps.size(); ++i) Steps[i]->SetVisible(Visible[i]);
    }
  } restore{steps, visible};
  TIWZQJQContainer::RenderComponents(AContainerContext, APageContext);
}

iw::TIWHTMLTagPtr TIWZQJQCustomWizard::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  for (const std::string& sheet : StyleSheets()) ZQAddLinkFile(AContext, ZQCssUrlBase, sheet, IsDesigning());
  return result;
}

std::vector<std::string> TIWZQJQCustomWizard::StyleSheets() const {
  // The core sheet comes first, then the look chosen by FJQueryUIThemeroller. The same switch
  // picks the script in GetScriptLinks, so the two have to change together.
  return {DebugOrMin("wizard/jquery.steps.core.css"),
          DebugOrMin(FJQueryUIThemeroller ? "wizard/jquery.steps.ui.css" : "wizard/jquery.steps.css")};
}

std::string TIWZQJQCustomWizard::RenderStyle(iw::TIWCompContext& AContext) {
  return ZQStyleWithClientHeight(TIWZQJQContainer::RenderStyle(AContext), GetClip(), GetClientHeight());
}

void TIWZQJQCustomWizard::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(DebugOrMin(FJQueryUIThemeroller ? "wizard/jquery.ui.steps.js" : "wizard/jquery.steps.js"));
}

ISuperObject TIWZQJQCustomWizard::GetOptionsJSon() {
  ISuperObject json = GetJQWizardOptions()->GetJSon();
  const int start = GetActiveVisibleStepIndex();
  // Zero is the plugin's own default, and -1 means that no visible step is active, so neither is
  // written.
  if (json && start > 0) json->PutI("startIndex", start);
  return json;
}

std::string TIWZQJQCustomWizard::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

// Without AChanged this writes the full creation script; with it, just the marks collected since
// the last response. Both ways end in WriteDisabledSteps with the steps they found.
void TIWZQJQCustomWizard::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  std::vector<TIWZQJQWizardStep*> marked;
  if (AChanged) {
    // The options wait for the next render; the steps' rows go now.
    for (const TZQChangeSet::TMark& m : FChanges.Take())
      marked.push_back(static_cast<TIWZQJQWizardStep*>(const_cast<void*>(m.Item)));
  } else {
    // The creation script carries the present state of the steps, so older marks would merely
    // repeat it.
    FChanges.Clear();
    ISuperObject json = GetOptionsJSon();
    ops.At(TZQPart::Element(this)).Create("steps", json ? json : SO("{}"));
    // The headers exist only now: the icons go into their holders.
    for (TIWZQJQWizardStep* step : FStepList)
      if (step->GetVisible() && step->HasIcon() && step->GetIcon()->GetHasIcon())
        ops.Splice(step->GetIcon()->RefreshSpanElementJS());
    for (TIWZQJQWizardStep* step : FStepList)
      if (step->GetVisible() && !step->GetEnabled()) marked.push_back(step);
  }
  WriteDisabledSteps(ops, marked);
}

void TIWZQJQCustomWizard::WriteDisabledSteps(TZQWidgetOps& AOps, const std::vector<TIWZQJQWizardStep*>& ASteps) {
  if (ASteps.empty()) return;
  // The steps' statements run on in one line.
  AOps.Splice(TZQWidgetOps::Text([&](TZQWidgetOps& line) {
    bool disabled = false;
    for (TIWZQJQWizardStep* step : ASteps) {
      ZQWriteSwitchRow(line, StepRows()[srEnabled], step);
      // The guard is bound when at least one step of this batch is disabled. It reads the class at
      // the time of a move, so steps enabled later need no unbinding: losing the class is enough.
      disabled = disabled || !step->GetEnabled();
    }
    // Bound after the plugin's handlers, so that it sees their answer.
    if (disabled) line.At(TZQPart::Element(this)).Off(kGuardEvent).On(kGuardEvent, DisabledStepsGuard());
  }));
}

void TIWZQJQCustomWizard::AjaxPictureChanged(rtl::TObject* ASender) {
  TIWZQJQContainer::AjaxPictureChanged(ASender);
  for (TIWZQJQWizardStep* step : FStepList)
    if (TIWZQJQWizardStepIcon* icon = step->PeekIcon(); icon && icon->GetHasIcon()) icon->AjaxPictureChanged(ASender);
}

bool TIWZQJQCustomWizard::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) {
  // No question is put to the user: a step is accepted, and everything else, null included, is
  // refused with the message.
  AAsk = false;
  if (AControl && AControl->Is<TIWZQJQWizardStep>()) return true;
  AMessage = "Only Steps are accepted inside Wizard!";
  return false;
}

iw::TIWHTMLTagPtr TIWZQJQCustomWizard::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr result = IIWZQJSContainerDsn::RenderDesignHTML(AStyleSheets);
  if (!result) return result;
  for (const std::string& sheet : StyleSheets()) ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, sheet, true));
  // Hidden steps get their design markup too, which keeps the heading ids in line with
  // GetStepIndex.
  for (TIWZQJQWizardStep* step : FStepList)
    if (iw::TIWHTMLTagPtr tag = step->GetDesignTag()) result->AddTag(std::move(tag));
  return result;
}

void TIWZQJQCustomWizard::Loaded() {
  TIWZQJQContainer::Loaded();
  // By ascending position, so that every step ends where its form file put
  // it whatever order the steps were attached in.
  std::vector<TIWZQJQWizardStep*> steps;
  for (TIWZQJQWizardStep* step : FStepList)
    if (step->FLoadingStepIndex >= 0) steps.push_back(step);
  std::stable_sort(steps.begin(), steps.end(),
                   [](auto* a, auto* b) { return a->FLoadingStepIndex < b->FLoadingStepIndex; });
  // Say the steps were attached as C, A, B with positions 2, 0 and 1. A goes to 0, giving A, C, B;
  // B goes to 1, giving A, B, C; C is already at 2. Lower places are settled first, so a later
  // move does not disturb them.
  for (TIWZQJQWizardStep* step : steps) SetStepIndex(step, step->FLoadingStepIndex);
  if (FActiveStep) FActiveStep->Activate();
}

// ===========================================================================
// Unit registration
// ===========================================================================

namespace {
std::atomic<int> gWizardUnitCount{0};
}  // namespace

void IWZQJQWizardInitialize() {
  // The count before the increment is tested, so the first call registers the class and further
  // calls merely count.
  if (gWizardUnitCount++ == 0) rtl::RegisterClass(TIWZQJQWizardStep::StaticClass());
}

void IWZQJQWizardFinalize() {
  // The count after the decrement is tested, so the class is unregistered by the call that matches
  // the first one. Each call has to pair with an earlier initialize.
  if (--gWizardUnitCount == 0) rtl::UnRegisterClass(TIWZQJQWizardStep::StaticClass());
}

namespace {
// The static object registers the step class when the program starts and takes it out at the end,
// so form files can create steps by class name without a call from outside.
struct TWizardUnit {
  TWizardUnit() { IWZQJQWizardInitialize(); }
  ~TWizardUnit() { IWZQJQWizardFinalize(); }
} gWizardUnit;
}  // namespace

}  // namespace zq
