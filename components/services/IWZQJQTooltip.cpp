/*
 * Turns a tooltip's options and its list of targets into jQuery calls that create, show, hide,
 * change and remove bubbles. At the first render WriteWidgetScript settles the content, builds the
 * options literal and writes one CreateBubblePopup call for each target that has a text. Later
 * operations start at a target, take its control's HTML name and go to the options object, where
 * one function builds the call as text and its partner sends it. The tooltip's own children can be
 * rendered into a bubble only while RenderHTML runs, because the render context is kept no longer
 * than that.
 */
#include "components/services/IWZQJQTooltip.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQTooltipOptions, "IWZQJQTooltip") { ZQ_OPTION_PUBLISH(c, ZQ_TOOLTIP_OPTIONS); }

// The option table's default for ThemePath is a relative folder. Emptying it here is what makes
// ThemePathValue act, since that hook handles only an empty path.
TIWZQJQTooltipOptions::TIWZQJQTooltipOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  // A new object writes the theme folder the server serves.
  SetThemePath("");
}

void TIWZQJQTooltipOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_TOOLTIP_OPTIONS);
}

TIWZQJQCustomTooltip* TIWZQJQTooltipOptions::GetTooltip() const { return RequireOwner<TIWZQJQCustomTooltip>(); }

bool TIWZQJQTooltipOptions::ThemePathValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQTooltipOptions*>(AOptions);
  // A path set by the user is not touched: false reports that the hook has written nothing.
  if (!o->GetThemePath().empty()) return false;
  // The owner may be something other than a tooltip, or missing. The link is then built as for run
  // time, where GetTooltip would raise an exception instead.
  TIWZQJQCustomTooltip* tooltip = o->OwnerOf<TIWZQJQCustomTooltip>();
  const bool design = tooltip && tooltip->IsDesigning();
  AJson->AsObject()->PutS("themePath", ZQGetLink(ZQCssUrlBase, "jquerybubblepopup-theme/", design, false, true, true));
  return true;
}

std::string TIWZQJQTooltipOptions::OptionsArgument(TIWZQJQTooltipOptions* AOptions) {
  // Null means this object's own options, so the create calls can be made without building a
  // second options object.
  ISuperObject json = (AOptions ? AOptions : this)->GetJSon();
  return json ? TZQScriptWriter().Json(json, TZQJsonDialect::Setter).Take() : std::string();
}

namespace {
/// A method of the plugin on the elements a selector finds, as an expression
/// (the selector a string literal); nothing for no selector.
std::string BubbleCall(const std::string& ASelector, std::string_view AMethod,
                       std::initializer_list<TZQValue> AArgs = {}) {
  // An empty selector gives an empty text here, and so in each function below that builds its call
  // through this helper.
  return ASelector.empty() ? std::string() : ZQMethodCallText(TZQPart::Select(ASelector), AMethod, AArgs);
}
}  // namespace

std::string TIWZQJQTooltipOptions::jsCreateBubblePopupBySelector(const std::string& ASelector,
                                                                TIWZQJQTooltipOptions* AOptions) {
  return BubbleCall(ASelector, "CreateBubblePopup", {TZQValue::Code(OptionsArgument(AOptions))});
}

std::string TIWZQJQTooltipOptions::jsCreateBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions) {
  // The id is tested before the "#" is added: "#" alone is not empty and would pass the check in
  // BubbleCall. The other functions that prefix an id do the same. "BTN1" becomes "#BTN1".
  return AID.empty() ? std::string() : jsCreateBubblePopupBySelector("#" + AID, AOptions);
}

void TIWZQJQTooltipOptions::CreateBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions) {
  ZQSendStatements(this, jsCreateBubblePopupByID(AID, AOptions));
}

std::string TIWZQJQTooltipOptions::jsShowBubblePopupBySelector(const std::string& ASelector,
                                                              TIWZQJQTooltipOptions* AOptions) {
  // Unlike the create call, null does not fall back to this object's options: the method is then
  // called without an argument.
  if (!AOptions) return BubbleCall(ASelector, "ShowBubblePopup");
  return BubbleCall(ASelector, "ShowBubblePopup", {TZQValue::Code(OptionsArgument(AOptions))});
}

std::string TIWZQJQTooltipOptions::jqShowBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions) {
  return AID.empty() ? std::string() : jsShowBubblePopupBySelector("#" + AID, AOptions);
}

void TIWZQJQTooltipOptions::ShowBubblePopupByID(const std::string& AID, TIWZQJQTooltipOptions* AOptions) {
  ZQSendStatements(this, jqShowBubblePopupByID(AID, AOptions));
}

std::string TIWZQJQTooltipOptions::jsDestroyBubblePopupByID(const std::string& AID) {
  if (AID.empty()) return {};
  // TZQPart::Id takes the bare id, so no "#" is added here.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(AID)).Method("RemoveBubblePopup"); });
}

void TIWZQJQTooltipOptions::DestroyBubblePopupByID(const std::string& AID) {
  ZQSendStatements(this, jsDestroyBubblePopupByID(AID));
}

std::string TIWZQJQTooltipOptions::jsShowAllBubblePopupsBySelector(const std::string& ASelector) {
  return BubbleCall(ASelector, "ShowAllBubblePopups");
}

std::string TIWZQJQTooltipOptions::jsShowAllBubblePopupsById(const std::string& AID) {
  return AID.empty() ? std::string() : jsShowAllBubblePopupsBySelector("#" + AID);
}

void TIWZQJQTooltipOptions::ShowAllBubblePopupsById(const std::string& AID) {
  ZQSendStatements(this, jsShowAllBubblePopupsById(AID));
}

std::string TIWZQJQTooltipOptions::jsHideBubblePopupBySelector(const std::string& ASelector) {
  return BubbleCall(ASelector, "HideBubblePopup");
}

std::string TIWZQJQTooltipOptions::jsHideBubblePopupByID(const std::string& AID) {
  return AID.empty() ? std::string() : jsHideBubblePopupBySelector("#" + AID);
}

void TIWZQJQTooltipOptions::HideBubblePopupByID(const std::string& AID) {
  ZQSendStatements(this, jsHideBubblePopupByID(AID));
}

std::string TIWZQJQTooltipOptions::jsSetBubblePopupOptions(const std::string& ASelector, const ISuperObject& AValue) {
  // A null value is sent as the script word null, so the call still has its argument. The JSON
  // goes in as code, not as a quoted string.
  const std::string value = AValue ? AValue->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : std::string("null");
  return BubbleCall(ASelector, "SetBubblePopupOptions", {TZQValue::Code(value)});
}

// Takes a full selector, as SetBubblePopupInnerHtml does: to reach an element by id the caller
// supplies the "#".
void TIWZQJQTooltipOptions::SetBubblePopupOptions(const std::string& ASelector, const ISuperObject& AValue) {
  ZQSendStatements(this, jsSetBubblePopupOptions(ASelector, AValue));
}

std::string TIWZQJQTooltipOptions::jsSetBubblePopupInnerHtml(const std::string& ASelector, const std::string& AHTML,
                                                            bool ASave) {
  return BubbleCall(ASelector, "SetBubblePopupInnerHtml", {TZQValue::Str(AHTML), TZQValue::Bool(ASave)});
}

void TIWZQJQTooltipOptions::SetBubblePopupInnerHtml(const std::string& ASelector, const std::string& AHTML, bool ASave) {
  ZQSendStatements(this, jsSetBubblePopupInnerHtml(ASelector, AHTML, ASave));
}

// ---------------------------------------------------------------------------
// Targets
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQTooltipControl, "IWZQJQTooltip") {
  using T = TIWZQJQTooltipControl;
  c.Prop("Control", &T::GetControl, &T::SetControl);
  c.Prop("Selectors", &T::GetSelectors, &T::SetSelectors).Default(std::string());
}

TIWZQJQTooltipControl::TIWZQJQTooltipControl(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

TIWZQJQTooltipControl::~TIWZQJQTooltipControl() { FControl.Set(nullptr); }

// Null for a target that is not in a TIWZQJQTooltipControls list. The static cast holds because
// that list's GetOwner returns the tooltip it was built with.
TIWZQJQCustomTooltip* TIWZQJQTooltipControl::GetTooltip() const {
  auto* list = dynamic_cast<TIWZQJQTooltipControls*>(GetCollection());
  return list ? static_cast<TIWZQJQCustomTooltip*>(list->GetOwner()) : nullptr;
}

// At most one of Control and Selectors is set. Each setter clears the other only for a non-empty
// value, so copying or loading both properties works in either order: Control = null followed by
// Selectors = ".x" keeps ".x", and so does the reverse.
void TIWZQJQTooltipControl::SetControl(rtl::TComponent* AValue) {
  FControl.Set(AValue);
  if (AValue) FSelectors.clear();
}

void TIWZQJQTooltipControl::SetSelectors(const std::string& AValue) {
  FSelectors = AValue;
  if (!AValue.empty()) FControl.Set(nullptr);
}

// WriteWidgetScript passes this text to TZQPart::Id, whichever of the two it came from. When a
// control is freed its reference clears itself, and since SetControl had emptied Selectors the
// text becomes empty and the target is skipped.
std::string TIWZQJQTooltipControl::GetTargetText() const {
  if (rtl::TComponent* c = GetControl()) return ZQGetCtrlHTMLName(c);
  return FSelectors;
}

void TIWZQJQTooltipControl::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQTooltipControl*>(Source)) {
    // Copies through the published properties, and so through the setters above. Assigning a
    // target to itself changes nothing.
    if (src != this) ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

namespace {
// The target's control's HTML name, or nothing for a target without a control.
template <class F>
void WithControlID(const TIWZQJQTooltipControl& ATarget, F AAction) {
  // The four operations below do nothing for a target that has only Selectors or that belongs to
  // no tooltip.
  rtl::TComponent* c = ATarget.GetControl();
  TIWZQJQCustomTooltip* tooltip = ATarget.GetTooltip();
  if (c && tooltip) AAction(tooltip->GetJQTooltipOptions(), ZQGetCtrlHTMLName(c));
}
}  // namespace

void TIWZQJQTooltipControl::ShowBubblePopup() {
  // Null options send the show call without an argument.
  WithControlID(*this, [](TIWZQJQTooltipOptions* o, const std::string& id) { o->ShowBubblePopupByID(id, nullptr); });
}
void TIWZQJQTooltipControl::HideBubblePopup() {
  WithControlID(*this, [](TIWZQJQTooltipOptions* o, const std::string& id) { o->HideBubblePopupByID(id); });
}
void TIWZQJQTooltipControl::ShowAllBublePopups() {
  WithControlID(*this, [](TIWZQJQTooltipOptions* o, const std::string& id) { o->ShowAllBubblePopupsById(id); });
}
void TIWZQJQTooltipControl::DestroyBubblePopup() {
  WithControlID(*this, [](TIWZQJQTooltipOptions* o, const std::string& id) { o->DestroyBubblePopupByID(id); });
}

RTL_DEFINE_CLASS(TIWZQJQTooltipControls, "IWZQJQTooltip") {}

// FOwner is a plain pointer, not an owning one: the tooltip owns this list and releases it in its
// destructor.
TIWZQJQTooltipControls::TIWZQJQTooltipControls(TIWZQJQCustomTooltip* AOwner)
    : TZQCollection(TIWZQJQTooltipControl::StaticClass()), FOwner(AOwner) {}

rtl::TPersistent* TIWZQJQTooltipControls::GetOwner() const { return FOwner; }

void TIWZQJQTooltipControls::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  // At cnDeleting the item is still whole, so its control's name can still be read for the remove
  // call. Nothing is sent while the tooltip is being designed, loaded or destroyed.
  if (Action == rtl::cnDeleting && FOwner && !FOwner->IsDesigning() && !FOwner->IsDestroying() &&
      !FOwner->IsLoading())
    static_cast<TIWZQJQTooltipControl*>(Item)->DestroyBubblePopup();
  TZQCollection::Notify(Item, Action);
}

// ---------------------------------------------------------------------------
// The tooltip
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQCustomTooltip, "IWZQJQTooltip") {}

// Width and height also set the size of the element that RenderChildrenHTML puts into a bubble.
TIWZQJQCustomTooltip::TIWZQJQCustomTooltip(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetWidth(150);
  SetHeight(21);
  SetClip(false);
}

TIWZQJQCustomTooltip::~TIWZQJQCustomTooltip() {
  // The targets reach the options through the tooltip, so they are released before the options.
  FControls.reset();
  FOptions.Free();
}

// The list is created on first use; FControls may be null until then, so other code should come
// through here.
TIWZQJQTooltipControls* TIWZQJQCustomTooltip::GetJQTooltipControls() {
  if (!FControls) FControls = std::make_unique<TIWZQJQTooltipControls>(this);
  return FControls.get();
}

void TIWZQJQCustomTooltip::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // The script and the style sheet added in RenderHTML follow the same debug switch, so both are
  // full or both are minified.
  const std::string f = ZQJavascriptDebug() ? "jqBubblePopup/jquery.bubble.popup.v3.0.js"
                                            : "jqBubblePopup/jquery.bubble.popup.v3.0.min.js";
  if (AList->IndexOf(f) < 0) AList->Add(f);
}

iw::TIWHTMLTagPtr TIWZQJQCustomTooltip::RenderHTML(iw::TIWCompContext& AContext) {
  // The context belongs to the caller and is valid only during this call. The guard below clears
  // the pointer on each way out, an exception included, and RenderChildrenHTML returns nothing
  // once it is null.
  FRenderContext = &AContext;
  struct TForget {
    iw::TIWCompContext*& Context;
    ~TForget() { Context = nullptr; }
  } forget{FRenderContext};
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  AddLinkFile(AContext, ZQCssUrlBase,
              ZQJavascriptDebug() ? "jquery.bubble.popup.v3.0.css" : "jquery.bubble.popup.v3.0.min.css");
  return tag;
}

void TIWZQJQCustomTooltip::RenderComponents(iw::TIWContainerContext& AContainerContext,
                                            iw::TIWPageContext40* APageContext) {
  // Outside RenderChildrenHTML the request is ignored; otherwise the children would also appear in
  // place on the page.
  if (FRenderingChildren) TIWZQJQContainer::RenderComponents(AContainerContext, APageContext);
}

std::string TIWZQJQCustomTooltip::RenderChildrenHTML() {
  if (!FRenderContext) return {};
  // RenderHTML must not be called here: its guard would clear FRenderContext, which is still
  // needed below.
  iw::TIWHTMLTagPtr tag = OriginalRenderHTML(*FRenderContext);
  if (!tag) return {};
  // Adds to the style already there. At the constructor's size the added part is
  // "width:150px;height:21px;position:relative;". The relative position makes this element the
  // origin for children that are placed absolutely.
  tag->AddStringParam("style", tag->GetParam("style") + "width:" + std::to_string(GetWidth()) + "px;height:" +
                                   std::to_string(GetHeight()) + "px;position:relative;");
  // Must run before GetContainerContext, whose result is dereferenced at once.
  InitContainerContext(FRenderContext->GetWebApplication());
  iw::TIWContainerContext& cc = *GetContainerContext();
  // Opens RenderComponents for the call below; TDone closes it again even when a child's rendering
  // throws.
  FRenderingChildren = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FRenderingChildren};
  RenderComponents(cc, FRenderContext->GetPageContext());
  // Layout comes after rendering, as it places what RenderComponents has put into the container
  // context.
  LayoutChildren(*tag, cc, FRenderContext->GetPageContext());
  return tag->Render();
}

std::string TIWZQJQCustomTooltip::GetRenderScript() {
  // The document's ready function: each target's line ends with the debug
  // line break and the indent of the function's end.
  TIWZQJScript lines;
  // A null member list stands for the first render; with a list WriteWidgetScript returns at once.
  WriteWidgetScript(&lines, nullptr);
  return ZQIndentedReadyScript(JQueryReady(true), lines);
}

void TIWZQJQCustomTooltip::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  // A borrowed pointer: it stays on the component's own options or moves to the copy held by
  // "content", which therefore has to live to the end of the method.
  TIWZQJQTooltipOptions* inUse = GetJQTooltipOptions();
  // The render-time copies carry the component's own property name, so that
  // their events reach the handlers of JQTooltipOptions.
  std::unique_ptr<TIWZQJQTooltipOptions> content;
  // The children are the last choice, used only with no InnerHtml and no automatic hint. Their
  // markup goes into a copy: stored in the component's options it would count as InnerHtml at the
  // next full render, and the children would not be rendered again.
  if (inUse->GetInnerHtml().empty() && !FAutoHint) {
    const std::string html = RenderChildrenHTML();
    content = std::make_unique<TIWZQJQTooltipOptions>(this, "JQTooltipOptions");
    // Assign comes before SetInnerHtml, since it would overwrite the markup with the empty
    // original.
    content->Assign(inUse);
    content->SetInnerHtml(html);
    inUse = content.get();
  }
  // Built after the content is settled. Without an event handler this one literal serves all
  // targets.
  ISuperObject literal = inUse->GetJSon();
  std::unique_ptr<TIWZQJQTooltipOptions> perTarget;
  if (FOnGetTooltipOptions.Assigned())
    perTarget = std::make_unique<TIWZQJQTooltipOptions>(this, "JQTooltipOptions");
  TZQWidgetOps ops(AScript);
  TIWZQJQTooltipControls* targets = GetJQTooltipControls();
  for (int i = 0; i < targets->GetCount(); ++i) {
    TIWZQJQTooltipControl* target = targets->GetItem(i);
    if (perTarget) {
      // The one object is reused, so it is refilled for each target; otherwise the handler's
      // changes for one target would carry over to the next.
      perTarget->Assign(inUse);
      FOnGetTooltipOptions(this, target, perTarget.get());
      literal = perTarget->GetJSon();
    } else if (FAutoHint) {
      // Each target overwrites innerHtml in the shared literal, so one without a control gets an
      // empty text and not the hint of the target before it. With OnGetTooltipOptions assigned
      // this branch is not reached, and the handler decides the content.
      auto* control = dynamic_cast<vcl::TControl*>(target->GetControl());
      literal->AsObject()->PutS("innerHtml", control ? control->GetHint() : std::string());
    }
    // Read after the event, so a Control or Selectors changed by the handler still counts. The
    // handler therefore also runs for targets that are then skipped for an empty text.
    const std::string text = target->GetTargetText();
    if (text.empty()) continue;
    // The target's text (a control's name or the selectors given, after the
    // "#") stays a literal.
    ops.At(TZQPart::Id(text)).Method("CreateBubblePopup", {TZQValue::Code(JSonLiteral(literal))});
  }
}

void TIWZQJQCustomTooltip::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  // Emptied after the base reset, as in the constructor, so that ThemePathValue goes on writing
  // the served folder. FAutoHint is not in the option table and is reset by hand.
  GetJQTooltipOptions()->SetThemePath("");
  FAutoHint = false;
}

RTL_DEFINE_CLASS(TIWZQJQTooltip, "IWZQJQTooltip") {
  using T = TIWZQJQTooltip;
  c.Prop("JQTooltipOptions", &T::GetJQTooltipOptions, &T::SetJQTooltipOptions);
  c.Prop("JQTooltipControls", &T::GetJQTooltipControls, &T::SetJQTooltipControls);
  // The default must stay equal to FAutoHint's initial value and to the value ResetJSonProps sets.
  c.Prop("JQTooltipAutoHint", &T::GetJQTooltipAutoHint, &T::SetJQTooltipAutoHint).Default(false);
  c.Prop("OnGetTooltipOptions", &T::GetOnGetTooltipOptions, &T::SetOnGetTooltipOptions);
  c.Prop("PluginVersion", &T::GetPluginVersion);
}

}  // namespace zq
