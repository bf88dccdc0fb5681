/*
 * Builds the JavaScript and HTML attributes by which server-side controls drive jQuery Mobile.
 * Event options are rendered to JSON and turned into off-then-on bindings, while linking options
 * hold an href and keep a linked popup or dialog informed of changes. A container saves its
 * alignment in RenderHTML and puts it back in RenderStyle, so the two belong to one render. Its
 * start-up lines wait for an event of the enclosing page until AjaxReRender marks the control,
 * after which they use the ready shorthand. The free routines queue page changes into the callback
 * answer or return script text for other controls to use.
 */
#include "mobile/pages/IWZQJQMCommon.h"

#include "mobile/pages/IWZQJQMBindings.h"

#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// ===========================================================================
// Events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJSonClickFunc, "IWZQJQMCommon") {
  using T = TIWZQJSonClickFunc;
  c.Prop("RemoveMobileDelay", &T::GetRemoveMobileDelay, &T::SetRemoveMobileDelay).Default(false);
}

RTL_DEFINE_CLASS(TIWZQJQMEvents, "IWZQJQMCommon") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_EVENTS); }

// The enum, the accessors, the published properties and these members all expand from the one
// ZQ_JQM_EVENTS table, so an event added there reaches them together. The base members are added
// first.
void TIWZQJQMEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_EVENTS);
}

namespace {

// A tap or virtual click on a disabled jQuery Mobile element does nothing.
std::string DisabledGuard(TIWZQJSonFunc* AFunc, bool& ABefore) {
  // Set on both paths, even when no text is returned. The guard has to run ahead of the user's
  // code, since its "return false" is what keeps that code from running.
  ABefore = true;
  // An event without a user script has nothing to guard, so it gets no text.
  if (!AFunc || !AFunc->GetHasUserScript()) return {};
  return TZQScriptWriter("if (").Code(ZQJQuery).Code("(this).hasClass(").Str("ui-disabled").Code(")) return false;").Take();
}

}  // namespace

// The cast is unchecked: this may be registered only for members of TIWZQJQMEvents, as the
// ZQ_JQM_EVENTS table does for OnTap.
std::string TIWZQJQMEvents::TapFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  return DisabledGuard(static_cast<TIWZQJQMEvents*>(AOptions)->GetOnTap(), ABefore);
}

std::string TIWZQJQMEvents::VClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  return DisabledGuard(static_cast<TIWZQJQMEvents*>(AOptions)->GetOnVClick(), ABefore);
}

bool TIWZQJQMEvents::WriteBindings(TZQWidgetOps& AOps, const TZQPart& APart, const std::string& AElementID) {
  // The handlers as the option writer makes them (declaration and fixed
  // script included); an event without one is not in the literal.
  const ISuperObject json = GetJSon();
  if (!json || json->GetDataType() != stObject) return false;
  bool runOn = false;  // the last statement is the helper's binding: the next one joins its line
  // Walks the enum in table order and relies on jqmeTap being the first entry and jqmeFocus the
  // last. An event placed after jqmeFocus in the table would not be bound until this bound is
  // moved.
  for (int i = jqmeTap; i <= jqmeFocus; ++i) {
    TIWZQJSonFunc* f = GetFuncValue(i);
    const ISuperObject h = json->AsObject()->GetO(f->GetMemberName());
    if (!h || h->GetDataType() != stFunction) continue;
    const std::string handler = h->AsString();
    // The index the next statement will get, taken before anything is written so that the new line
    // can be found again for joining.
    const int at = AOps.Script()->GetCount();
    // In the event table only OnVClick is of this class; for the other events the cast gives null
    // and the plain binding is used.
    auto* click = dynamic_cast<TIWZQJSonClickFunc*>(f);
    if (click && click->GetRemoveMobileDelay()) {
      // The helper script names the event to bind for the element.
      const TZQValue name = TZQValue::Code("evtName");
      AOps.At(TZQPart::Expr(TZQScriptWriter("var evtName = checkClickEvent(").Str(AElementID).Code("); ").Take() +
                            APart.Code()))
          .Method("off", {name})
          .Method("on", {name, TZQValue::Code(handler)});
    } else {
      ZQJQMBindOffOn(AOps, APart, f->GetMemberName(), AElementID, handler);
    }
    if (runOn) {
      TIWZQJScript* s = AOps.Script();
      s->ConcatLine(s->Get(at), at - 1);
      s->Delete(at);
    }
    // Events skipped by the continue above leave this untouched, so it describes the last
    // statement written, not the last event looked at.
    runOn = click && click->GetRemoveMobileDelay();
  }
  return runOn;
}

std::string TIWZQJQMEvents::GetRenderEventScript(const std::string& ASelectorFormat, const std::string& AElementID) {
  std::string selector = ASelectorFormat;
  // Only the first "%s" is replaced: "#%s" with the id BTN1 gives "#BTN1". A format without the
  // mark is used unchanged.
  if (const auto at = selector.find("%s"); at != std::string::npos) selector.replace(at, 2, AElementID);
  TIWZQJScript lines;
  TZQWidgetOps ops(&lines);
  const bool runOn = WriteBindings(ops, TZQPart::Select(selector), AElementID);
  // No line break follows the helper's binding.
  return ZQLinesText(runOn ? TZQBreaks::Between : TZQBreaks::AfterEach, lines);
}

RTL_DEFINE_CLASS(TIWZQJQMChangePageOptions, "IWZQJQMCommon") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_CHANGE_PAGE_OPTIONS); }

void TIWZQJQMChangePageOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_CHANGE_PAGE_OPTIONS);
}

// ===========================================================================
// Linking options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMLinkingOptions, "IWZQJQMCommon") {
  using T = TIWZQJQMLinkingOptions;
  // The defaults here and the field initialisers in the class state the same values; change them
  // together.
  c.Prop("RelType", &T::GetRelType, &T::SetRelType).Default(jqmrtNone);
  c.Prop("Transition", &T::GetTransition, &T::SetTransition).Default(jqmtDefault);
  c.Prop("Direction", &T::GetDirection, &T::SetDirection).Default(false);
  c.Prop("LinkToControl", &T::GetLinkToControl, &T::SetLinkToControl);
  c.Prop("HRef", &T::GetHRef, &T::SetHRef).Default(std::string());
  c.Prop("Target", &T::GetTarget, &T::SetTarget).Default(std::string());
}

TIWZQJQContainer* TIWZQJQMLinkingOptions::GetZQJQContainer() const {
  // Starts at the direct owner, which need not be a control itself. Ends with null when no owner
  // up the chain is a container, so callers must test the result.
  for (rtl::TPersistent* o = FOwner; o; o = o->GetOwner())
    if (auto* c = dynamic_cast<TIWZQJQContainer*>(o)) return c;
  return nullptr;
}

IIWJQMLinkInterface* TIWZQJQMLinkingOptions::LinkTarget() const {
  // A linked control need not implement the interface. The result is then null, and only the href
  // follows the link.
  return FLinkToControl ? dynamic_cast<IIWJQMLinkInterface*>(FLinkToControl) : nullptr;
}

void TIWZQJQMLinkingOptions::Synchronise() {
  // Needs a linked control; both callers test for one. The field is written directly because
  // SetHRef would clear FLinkToControl. A control whose JQ name is POPUP1 gives "#POPUP1".
  FHRef = "#" + FLinkToControl->GetJQHTMLName();
  if (IIWJQMLinkInterface* target = LinkTarget()) target->SetCallerCtrlOptions(this);
}

void TIWZQJQMLinkingOptions::SetTransition(TIWZQJQMTransition AValue) {
  if (AValue == FTransition) return;
  // Stored before the target is told, so a target that reads the transition back sees the new
  // value, and one that sets the same value again stops at the test above.
  FTransition = AValue;
  if (IIWJQMLinkInterface* target = LinkTarget()) target->SetCalledCtrlOptions(this);
}

TIWZQJQContainer* TIWZQJQMLinkingOptions::GetLinkToControl() {
  // Reading has an effect: the href is built again from the control's present name, so a rename
  // after linking is picked up here.
  if (FLinkToControl) Synchronise();
  return FLinkToControl;
}

void TIWZQJQMLinkingOptions::SetLinkToControl(TIWZQJQContainer* AValue) {
  if (AValue == FLinkToControl) return;
  FLinkToControl = AValue;
  if (!FLinkToControl) return;
  // The owner hears of the linked control's removal (ControlDestroyed),
  // also while the form goes.
  if (TIWZQJQContainer* owner = GetZQJQContainer()) FLinkToControl->FreeNotification(owner);
  Synchronise();
}

void TIWZQJQMLinkingOptions::SetHRef(const std::string& AValue) {
  // The text Synchronise stored counts as unchanged. With a link to POPUP1, setting "#POPUP1"
  // keeps the link, while "#OTHER" replaces the href and drops it.
  if (AValue == FHRef) return;
  FHRef = AValue;
  FLinkToControl = nullptr;
}

void TIWZQJQMLinkingOptions::ControlDestroyed(rtl::TComponent* AControl) {
  // Compares addresses only and calls nothing on the control, which may already be going. Clearing
  // the pointer keeps Synchronise and LinkTarget from using it afterwards.
  if (AControl && AControl == FLinkToControl) FLinkToControl = nullptr;
}

void TIWZQJQMLinkingOptions::RenderLinkingOptions(iw::TIWHTMLTag* ATag) {
  if (!ATag) return;
  // The href goes out as last stored; it is brought up to date when the link is set or read, not
  // here.
  if (!FHRef.empty()) ATag->AddStringParam("href", FHRef);
  // An external link uses the plain "rel" attribute, and only there is the target written. The
  // other relations go into "data-rel" by indexing a name table with the enum value, so table and
  // enum must keep the same order.
  if (FRelType == jqmrtExternal) {
    ATag->AddStringParam("rel", "external");
    if (!FTarget.empty()) ATag->AddStringParam("target", FTarget);
  } else if (FRelType != jqmrtNone) {
    ATag->AddStringParam("data-rel", IWZQJQMLinkingOptionsRelTypeStr[FRelType]);
  }
  if (FTransition != jqmtDefault) ATag->AddStringParam("data-transition", IWZQJQMTransitionStr[FTransition]);
  if (FDirection) ATag->AddStringParam("data-direction", "reverse");
}

// ===========================================================================
// TIWZQJQMContainer
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMContainer, "IWZQJQMCommon") {
  using T = TIWZQJQMContainer;
  c.Prop("Display", &T::GetDisplay, &T::SetDisplay).Default(true);
}

TIWZQJQMContainer::TIWZQJQMContainer(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) { SetAlign(vcl::alTop); }

bool ZQJQMFlowAlign(vcl::TAlign AAlign) {
  return AAlign == vcl::alTop || AAlign == vcl::alBottom || AAlign == vcl::alLeft || AAlign == vcl::alRight ||
         AAlign == vcl::alClient;
}

namespace {

void AppendStyle(std::string& AStyle, const std::string& AText) {
  AStyle = ZQInsertSemiColon(rtl::Trim(AStyle)) + AText;
}

}  // namespace

iw::TIWHTMLTagPtr TIWZQJQMContainer::RenderHTML(iw::TIWCompContext& AContext) {
  // Saved before the align is neutralised, because RenderStyle decides by the saved value and
  // restores it. Between the two steps GetAlign answers alNone for a flow-aligned control; code
  // that needs the real one uses GetSavedAlign.
  FSavedAlign = GetAlign();
  // The framework's layout must not place a control the document flow places.
  if (ZQJQMFlowAlign(FSavedAlign)) SetAlign(vcl::alNone);
  iw::TIWHTMLTagPtr result = inherited::RenderHTML(AContext);
  // Without a tag no style is asked for: the align comes back here.
  if (!result) SetAlign(FSavedAlign);
  return result;
}

std::string TIWZQJQMContainer::RenderStyle(iw::TIWCompContext& AContext) {
  // The opposite case to ZQJQMFlowAlign: only these two aligns take the inherited style with its
  // position. A flow-aligned control starts from an empty style.
  const bool placed = FSavedAlign == vcl::alNone || FSavedAlign == vcl::alCustom;
  std::string style = placed ? inherited::RenderStyle(AContext) : std::string();
  // The script container adds the raw style itself when the widget lives on
  // an inner element.
  const bool rawDone = placed && GetJQHTMLName() != GetHTMLName();
  // A flow-aligned control skipped the inherited style, so its raw style is always added here. A
  // placed one gets it here only when the widget sits on the outer element, which avoids writing
  // it twice.
  if (IsStyleStored() && GetStyle()->GetCount() > 0 && !rawDone) AppendStyle(style, GetStyle()->GetRawStyle());
  // Appended last, since a later declaration in the same style attribute overrides an earlier
  // "display" from the raw style.
  if (!FDisplay) AppendStyle(style, "display:none;");
  // Restored only now, after the inherited call has worked with the neutral align.
  SetAlign(FSavedAlign);
  return style;
}

// Names the outer element, which can differ from the widget's own (GetJQHTMLName), so that hiding
// takes the whole control away.
std::string TIWZQJQMContainer::jsDisplaySelector() { return TZQPart::Id(GetHTMLName()).Code(); }

std::string TIWZQJQMContainer::jsSetDisplay() { return ZQJQMDisplayScript(jsDisplaySelector(), FDisplay); }

std::string ZQJQMDisplayScript(const std::string& ASelector, bool ADisplay) {
  TZQScriptWriter w("var $el = ");
  w.Code(ASelector).Code(";");
  // Hiding keeps the current display value in the element's data and showing reads it back:
  // "inline-block" is stored, then restored. An element first rendered hidden has nothing stored
  // and is shown as "block". One hidden twice has "none" stored, which is also turned into
  // "block", as it would otherwise stay invisible.
  if (ADisplay)
    w.Code("var oldDispCss = $el.data(\"olddisplaycss\") || \"block\";")
        .Code("if (oldDispCss == \"none\") { oldDispCss = \"block\"; }")
        .Code("$el.css(\"display\",oldDispCss);");
  else
    w.Code("var oldDispCss = $el.css(\"display\") || \"block\";")
        .Code("$el.data(\"olddisplaycss\",oldDispCss);")
        .Code("$el.css(\"display\",\"none\");");
  return w.Take();
}

std::string TIWZQJQMContainer::AfterAjaxReRenderJS() { return ZQJQMTriggerCreateJS(GetHTMLName()); }

void TIWZQJQMContainer::AjaxReRender(bool ABrowserResize, bool AKeepPosition) {
  // Set before the re-render, because the scripts made during it ask for this flag. The page has
  // been initialised by then, so lines deferred to its events would wait for something that does
  // not come again.
  FDirectAjaxReRender = true;
  TIWZQCustomRegion::AjaxReRender(ABrowserResize, AKeepPosition);
  // The enhancement is queued after the region's own re-render, as it works on the markup that
  // puts in the page.
  if (GetGenerateAjaxResponse(nullptr)) AddJavaScriptToAjaxResponse(AfterAjaxReRenderJS(), false, true);
}

void TIWZQJQMContainer::SetDisplay(bool AValue) {
  if (AValue == FDisplay) return;
  FDisplay = AValue;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Outside a callback only the field changes, and the next RenderStyle writes the hidden state.
  if (!session || !session->GetCallBackProcessing()) return;
  // The script is queued directly only when AnswerInChangeSet does not take it, so it is not sent
  // twice.
  if (!AnswerInChangeSet("Display", [this] { return jsSetDisplay(); }))
    AddJavaScriptToAjaxResponse(jsSetDisplay(), false, true);
}

std::string TIWZQJQMContainer::MobileRenderScript(const std::string& ALines, const std::string& AEvent) {
  if (IsDesigning()) return {};
  if (FDirectAjaxReRender) return ZQJQMReadyScript(ALines);
  // A handler delegated from the document is bound at once, before the
  // ready handler in which jQuery Mobile builds the first page: in the ready
  // shorthand it would miss that page's events.
  return JSOnPageEvent(this, ALines, AEvent);
}

std::string TIWZQJQMContainer::WidgetRenderScript(IIWZQWidgetWriter* AWriter, const std::string& AEvent) {
  TIWZQJScript lines;
  AWriter->WriteWidgetScript(&lines, nullptr);
  return MobileRenderScript(ZQLinesText(TZQBreaks::AfterEach, lines), AEvent);
}

std::string ZQJQMWidgetReadyScript(IIWZQWidgetWriter* AWriter) {
  TIWZQJScript lines;
  AWriter->WriteWidgetScript(&lines, nullptr);
  return ZQJQMReadyScript(ZQLinesText(TZQBreaks::AfterEach, lines));
}

// ===========================================================================
// Routines
// ===========================================================================

void ChangePageToSelector(const std::string& ASelector, ISuperObject AOptions) {
  // Has to come first: the options are dereferenced in the statement below.
  CheckNilSO(AOptions);
  ZQAddJavaScriptToAjaxResponse(TZQScriptWriter(ZQJQuery)
                                    .Code(".mobile.changePage(")
                                    .Code(ASelector)
                                    .Code(",")
                                    .Code(AOptions->AsJSon(false, true, false))
                                    .Code(");")
                                    .Take(),
                                false, true);
}

void ChangePageTo(const std::string& AUrl, ISuperObject AOptions) {
  // A string literal: the text reaches jQuery Mobile as it stands.
  ChangePageToSelector(TZQScriptWriter().Str(AUrl, '\'').Take(), std::move(AOptions));
}

void ChangePageTo(iw::TIWFrame* AFrame, ISuperObject AOptions) {
  if (!AFrame) return;
  vcl::TControl* first = AFrame->GetControlCount() > 0 ? AFrame->GetControls(0) : nullptr;
  // An empty frame leaves first null and the cast then gives null too, so the test below throws
  // before the name is read.
  auto* page = dynamic_cast<IIWZQJSContainer*>(first);
  if (!page || first->GetName() != "IWFrameRegion") throw rtl::Exception("Invalid frame!");
  ChangePageToSelector(TZQPart::Element(page).Code(), std::move(AOptions));
}

void ChangePageTo(iw::TIWFrame* AFrame, TIWZQJQMChangePageOptions* AOptions) {
  // Tested ahead of the frame: missing options throw even when there is no frame, whereas a
  // missing frame alone is silently ignored.
  if (!AOptions) throw rtl::Exception("Change page options required!");
  ChangePageTo(AFrame, AOptions->GetJSon());
}

void SilentScroll(int AY) {
  ZQAddJavaScriptToAjaxResponse(
      TZQScriptWriter(ZQJQuery).Code(".mobile.silentScroll(").Int(AY).Code(");").Take(), false, true);
}

std::string ToHTMLText(const std::string& AText, bool ANoLineBreaks) {
  // Line breaks are replaced before escaping; afterwards they would be escape sequences and no
  // longer be found.
  return ZQJsEscape(ANoLineBreaks ? ZQJsNoLineBreaks(AText) : AText);
}

std::string JQMobilBindEvent(const std::string& ASelector, const std::string& AEvent, const std::string& AHandler,
                             const std::string& ANamespace) {
  // With an empty namespace the off part names the bare event, and jQuery then removes all
  // handlers of that event from the element, not only an earlier one from here.
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ZQJQMBindOffOn(ops, TZQPart::Select(ASelector), AEvent, ANamespace, AHandler); });
}

namespace {

void AppendAssignments(TZQScriptWriter& AOut, const ISuperObject& AObject, const std::string& APrefix) {
  for (const auto& entry : *AObject->AsObject()) {
    const ISuperObject& v = entry.Ptr;
    // A null pointer is treated like a JSON null, so the member is still assigned.
    const TSuperType kind = v ? v->GetDataType() : stNull;
    if (kind == stObject) {
      // The nested object's own name is dropped. With the prefix "o.", {a:1, b:{c:true}} gives
      // "o.a = 1;" and "o.c = true;". Equal names at different depths therefore assign the same
      // target, and the later one wins.
      AppendAssignments(AOut, v, APrefix);
      continue;
    }
    AOut.Code(APrefix).Code(entry.Name).Code(" = ");
    switch (kind) {
      case stNull: AOut.Code("null"); break;
      case stBoolean: AOut.Bool(v->AsBoolean()); break;
      case stInt: AOut.Int(v->AsInteger()); break;
      // A string is a literal: its text cannot end the statement.
      case stString: AOut.Str(v->AsString()); break;
      case stFunction:
      // Functions are written as code, unquoted, unlike the strings above.
      case stMethod: AOut.Code(v->AsString()); break;
      default: AOut.Code(v->AsJSon(false, true, false)); break;
    }
    AOut.Code(";").Break();
  }
}

}  // namespace

std::string ISuperObjectToStr(const ISuperObject& AObject, const std::string& APrefix) {
  if (!AObject || AObject->GetDataType() != stObject || AObject->AsObject()->count() == 0) return {};
  TZQScriptWriter out;
  AppendAssignments(out, AObject, APrefix);
  return out.Take();
}

TIWZQJQContainer* GetJQMPageRegion(vcl::TWinControl* AControl) {
  for (vcl::TWinControl* c = AControl; c; c = c->GetParent()) {
    // Implementing the interface is not enough: a control that answers false to IsJQMPage is
    // passed over and the search goes on with its parent.
    auto* page = dynamic_cast<IIWZQJQMPage*>(c);
    if (page && page->IsJQMPage()) return dynamic_cast<TIWZQJQContainer*>(c);
  }
  return nullptr;
}

namespace {

// "<head>" + the script as a handler body + "});", each part on its own line
// in debug mode.
std::string HandlerBlock(TZQScriptWriter AHead, const std::string& AScript) {
  // The closing text ends both a function body and the call around it, so AHead must stop just
  // after the opening brace of a function passed as last argument.
  return AHead.Break().Code(AScript).Break().Code("});").Break().Take();
}

}  // namespace

std::string JSOnPageEvent(vcl::TWinControl* AControl, const std::string& AScript, const std::string& AEvent) {
  TIWZQJQContainer* page = GetJQMPageRegion(AControl);
  if (!page || AScript.empty()) return {};
  // Delegated from the document, so the page element need not exist yet. For the page PAGE1 and
  // "pageinit" the handler is bound on "pageinit" with the selector "#PAGE1".
  return HandlerBlock(std::move(TZQScriptWriter(ZQJQuery)
                                    .Code("(document).on(")
                                    .Str(AEvent)
                                    .Code(",")
                                    .Str("#" + page->GetJQHTMLName())
                                    .Code(", function(event) {")),
                      AScript);
}

std::string JSOnMobileInit(const std::string& AScript) {
  // jQuery Mobile fires "mobileinit" while it loads, so this script must run after jQuery but
  // before jQuery Mobile.
  return HandlerBlock(std::move(TZQScriptWriter(ZQJQuery).Code("(document).bind(").Str("mobileinit").Code(", function(){")),
                      AScript);
}

std::string ZQJQMTriggerCreateJS(const std::string& AHTMLName) {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(AHTMLName)).Method("trigger", {TZQValue::Str("create")}); });
}

void ZQJQMDeclareUi(TZQWidgetOps& AOps, const TZQPart& APart) { AOps.At(TZQPart::Expr("var ui=" + APart.Code())); }

std::string ZQJQMReadyScript(const std::string& ALines) {
  // Lines of nothing but blanks count as none, which avoids an empty ready handler.
  if (rtl::Trim(ALines).empty()) return {};
  return TZQScriptWriter(ZQJQuery).Code("(function(){ ").Code(ALines).Code(" });").Break().Take();
}

bool InAjaxReRender() {
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  return session && session->GetCallBackProcessing() && !session->GetIsCallBack();
}

std::string ZQJQMPageCreateBindings(TIWZQJQMContainer* AControl, std::string ALines) {
  // Deferred to the page, the handler is delegated at once: jQuery Mobile
  // creates the first page in its own ready handler, before a later one
  // would bind.
  if (!AControl->GetDirectAjaxReRender()) return JSOnPageEvent(AControl, ALines, "pagebeforecreate");
  if (ALines.empty()) return {};
  return TZQScriptWriter(ZQJQuery).Code("(function(){").Break().Code(ALines).Break().Code("});").Break().Take();
}

}  // namespace zq
