/*
 * Renders a mobile button as a link or an input and turns later option changes into jQuery
 * statements. The label, the disabled state and the look live in the options object, and the
 * control's caption and enabled state go through it. A first render produces markup and event
 * bindings; a callback instead hands a change list to WriteWidgetScript, and ZQJQMButtonSetters
 * takes out the members it writes itself before the generic option writers get the rest.
 * RenderHTML records the placement that RenderStyle reads, so it has to run first.
 */
#include "mobile/pages/IWZQJQMButton.h"

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// Indexed directly by the button type's ordinal, so the order must match the enum; jqmbtReset, for
// example, is 1 and gives "reset".
const std::array<const char*, 5> IWZQJQMCustomButtonTypeStr = {"submit", "reset", "image", "button", ""};

RTL_DEFINE_CLASS(TIWZQJQMButtonEvents, "IWZQJQMButton") {}

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMButtonOptions, "IWZQJQMButton") {
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_BUTTON_OPTIONS);
  // ButtonType is kept outside the option member list: its setter only stores a field and records
  // no change for a callback to send.
  c.Prop("ButtonType", &TIWZQJQMButtonOptions::GetButtonType, &TIWZQJQMButtonOptions::SetButtonType)
      .Default(jqmbtButtonLink)
      .Attribute(zqpaServerOnly);
}

void TIWZQJQMButtonOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_BUTTON_OPTIONS);
}

// HasJQMLinkingOptions is asked first because GetJQMLinkingOptions would create the object just to
// find an empty href. Without an owning button the answer is false.
bool TIWZQJQMButtonOptions::GetIsBtnLink() {
  auto* button = OwnerOf<TIWZQJQMCustomButton>();
  return button && button->HasJQMLinkingOptions() && !button->GetJQMLinkingOptions()->GetHRef().empty();
}

std::string TIWZQJQMButtonOptions::GetJQMButtonID() {
  IIWZQJSContainer* c = GetZQJSContainer();
  return c ? c->GetIDJQuery() : std::string();
}

// A link is styled by classes (jQuery Mobile keeps no widget on it); an
// input has the button widget.
std::string TIWZQJQMButtonOptions::jsEnable() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteEnabled(ops, true); });
}

std::string TIWZQJQMButtonOptions::jsDisable() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteEnabled(ops, false); });
}

std::string TIWZQJQMButtonOptions::jsRefresh() {
  if (GetIsBtnLink()) return {};
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Expr(GetJQMButtonID())).Call("button", "refresh"); });
}

void TIWZQJQMButtonOptions::Enable() { ZQSendStatements(this, jsEnable()); }
void TIWZQJQMButtonOptions::Disable() { ZQSendStatements(this, jsDisable()); }
void TIWZQJQMButtonOptions::Refresh() { ZQSendStatements(this, jsRefresh()); }

// Hands the changes to the owner's widget writer, so the options need not know which kind of
// control they serve.
void TIWZQJQMButtonOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<IIWZQWidgetWriter>(this, AMembers, AScript);
}

void TIWZQJQMButtonOptions::WriteEnabled(TZQWidgetOps& AOps, bool AEnabled) {
  auto s = AOps.At(TZQPart::Expr(GetJQMButtonID()));
  if (IsLink())
    AEnabled ? s.RemoveClass("ui-disabled") : s.AddClass("ui-disabled");
  else
    s.Call("button", AEnabled ? "enable" : "disable");
}

// ===========================================================================
// Button
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomButton, "IWZQJQMButton") {}

RTL_DEFINE_CLASS(TIWZQJQMButton, "IWZQJQMButton") {
  using T = TIWZQJQMButton;
  c.Prop("Enabled", [](T* b) { return b->GetEnabled(); }, [](T* b, bool v) { b->SetEnabled(v); }).Default(true);
  // Caption is not stored because it is the options' label, which is already published through
  // JQMButtonOptions.
  c.Prop("Caption", [](T* b) { return b->GetCaption(); }, [](T* b, const std::string& v) { b->SetCaption(v); })
      .Stored(false);
  c.Prop("JQMButtonOptions", &T::GetJQMButtonOptions, &T::SetJQMButtonOptions);
  c.Prop("JQMLinkingOptions", &T::GetJQMLinkingOptions, &T::SetJQMLinkingOptions);
}

namespace {

bool Placed(vcl::TAlign AAlign) { return AAlign == vcl::alNone || AAlign == vcl::alCustom; }

}  // namespace

TIWZQJQMCustomButton::TIWZQJQMCustomButton(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetClip(false);
  SetAlign(vcl::alTop);
  SetBounds(GetLeft(), GetTop(), GetWidth(), 58);
}

TIWZQJQMCustomButton::~TIWZQJQMCustomButton() {
  // The control owns the linking options, which exist only once GetJQMLinkingOptions has been
  // called.
  if (FLinkingOptions) FLinkingOptions->Free();
}

TIWZQJQMLinkingOptions* TIWZQJQMCustomButton::GetJQMLinkingOptions() {
  if (!FLinkingOptions) FLinkingOptions = rtl::Create<TIWZQJQMLinkingOptions>(static_cast<rtl::TPersistent*>(this));
  return FLinkingOptions;
}

void TIWZQJQMCustomButton::SetJQMLinkingOptions(TIWZQJQMLinkingOptions* AValue) {
  TIWZQJQMLinkingOptions* o = GetJQMLinkingOptions();
  if (!AValue || AValue == o) return;
  // Copied member by member through the setters. The linked control is taken over as a reference,
  // which Notification later reports to the options when that control goes.
  o->SetRelType(AValue->GetRelType());
  o->SetDirection(AValue->GetDirection());
  o->SetTarget(AValue->GetTarget());
  o->SetHRef(AValue->GetHRef());
  o->SetLinkToControl(AValue->GetLinkToControl());
  o->SetTransition(AValue->GetTransition());
}

std::string TIWZQJQMCustomButton::GetJQHTMLElement() {
  return TZQScriptWriter("(").Str("#" + GetJQHTMLName()).Code(")").Take();
}

bool TIWZQJQMCustomButton::GetEnabled() const {
  // Peek may give null when no options have been made yet; the button then counts as enabled.
  TIWZQJQMButtonOptions* o = FOptions.Peek();
  return !(o && o->GetDisabled());
}

void TIWZQJQMCustomButton::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  // Both states are set together: the base control's own and the options' Disabled, from which
  // GetEnabled and the browser script take theirs.
  TIWZQJQMContainer::SetEnabled(AValue);
  GetJQMButtonOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQMCustomButton::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQMContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQMCustomButton::BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) {
  TIWZQJQMContainer::BeforeSetBounds(ALeft, ATop, AWidth, AHeight);
  // The requested height is overridden: asking for 100 gives 58 on a top-aligned button and 42 on
  // one with alNone or alCustom. While loading, the given height is left as it is.
  if (!IsLoading()) AHeight = Placed(GetAlign()) ? 42 : 58;
}

void TIWZQJQMCustomButton::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQMContainer::Notification(AComponent, AOperation);
  // No type test: a control that goes is told of while its destructor runs.
  if (AOperation == rtl::opRemove && !IsDestroying() && FLinkingOptions) FLinkingOptions->ControlDestroyed(AComponent);
}

iw::TIWHTMLTagPtr TIWZQJQMCustomButton::RenderHTML(iw::TIWCompContext& AContext) {
  // Set before the base pass, so that a RenderStyle call made during or after it sees this
  // render's placement.
  FPlaced = Placed(GetAlign());
  // The container's pass links the files and writes the start-up script;
  // its element is not the button's.
  iw::TIWHTMLTagPtr base = TIWZQJQMContainer::RenderHTML(AContext);
  if (!base) return base;
  TIWZQJQMButtonOptions* o = GetJQMButtonOptions();
  const bool link = o->GetButtonType() == jqmbtButtonLink;
  iw::TIWHTMLTagPtr el = iw::TIWHTMLTag::CreateTag(link ? "a" : "input");
  if (link) {
    el->AddStringParam("data-role", "button");
    GetJQMLinkingOptions()->RenderLinkingOptions(el.get());
    el->AddText(o->GetLabel_());
  } else {
    el->AddStringParam("value", o->GetLabel_());
  }
  if (const std::string type = IWZQJQMCustomButtonTypeStr[o->GetButtonType()]; !type.empty())
    el->AddStringParam("type", type);
  el->AddStringParam("id", GetJQHTMLName());
  if (o->GetDisabled()) el->AddStringParam("class", "ui-disabled");
  o->AddHTML5(el.get());
  return el;
}

std::string TIWZQJQMCustomButton::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQMContainer::RenderStyle(AContext);
  if (!FPlaced) return style;
  // A positioned button keeps its place and width; jQuery Mobile gives it
  // its height.
  RemoveIWCssAttr(style, "height");
  return ZQInsertSemiColon(rtl::Trim(style)) + "margin:0;padding:0;";
}

void ZQJQMButtonSetters(TZQWidgetOps& AOps, TIWZQJQMButtonOptions* AOptions, TIWZQResponseMemberList* AChanged) {
  TZQJSonClassData* data = AOptions->GetClassData();
  TIWZQJScript* script = AOps.Script();
  // Remembers where this button's statements begin, because the script may already hold lines from
  // elsewhere.
  const int first = script->GetCount();
  // Remove both tests for the member and takes it out, so the generic writers at the end cannot
  // write it a second time.
  if (AChanged->Remove(data->GetMember(jqmboDisabled))) AOptions->WriteEnabled(AOps, !AOptions->GetDisabled());
  const TZQPart ui = TZQPart::Expr("ui");
  const bool link = AOptions->GetButtonType() == jqmbtButtonLink;
  if (AChanged->Remove(data->GetMember(jqmboLabel))) {
    // A string literal: a quote, a backslash or "</script>" stays text.
    const TZQValue label = TZQValue::Str(AOptions->GetLabel_(), '\'');
    if (link) {
      AOps.At(ui.Find(".ui-btn-text")).Method("text", {label});
    } else {
      // jQuery Mobile wraps an input in a styled element that shows the caption, so the visible
      // text is found through the parent and the input's own value is updated separately.
      AOps.At(ui.Parent().Find(".ui-btn-text")).Method("text", {label});
      AOps.At(ui).Method("val", {label});
    }
  }
  // Taken out with nothing written: handlers are bound only by the first render, in
  // WriteWidgetScript.
  AChanged->Remove(data->GetMember(jqmboEvents));
  if (link)
    ZQOptionObjectArgs(AOps, ui, "buttonMarkup", {}, AOptions, AChanged);
  else
    ZQOptionSetters(AOps, ui, "button", AOptions, AChanged);
  // The declaration is inserted only if something was added, and ahead of it. With 3 lines present
  // and 2 added, "var ui=" lands at index 3 and the script ends with 6 lines.
  if (script->GetCount() > first)
    script->Insert(first, TZQScriptWriter("var ui=").Code(AOptions->GetJQMButtonID()).Code(";").Take());
}

void TIWZQJQMCustomButton::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMButtonOptions* o = GetJQMButtonOptions();
  TZQWidgetOps ops(AScript);
  // A null change list means the first render, where the look is already in the markup and only
  // stored events need script.
  if (AChanged)
    ZQJQMButtonSetters(ops, o, AChanged);
  else if (o->IsObjStored(jqmboEvents))
    o->GetEvents()->WriteBindings(ops, TZQPart::Id(GetJQHTMLName()), GetJQHTMLName());
}

iw::TIWHTMLTagPtr TIWZQJQMCustomButton::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  TIWZQJQMButtonOptions* o = GetJQMButtonOptions();
  // An input is drawn whatever the button type, and the state is shown by the "disabled" attribute
  // instead of the class that RenderHTML uses.
  iw::TIWHTMLTag* input = tag->AddTag("input");
  input->AddStringParam("type", "button");
  input->AddStringParam("id", GetJQHTMLName());
  if (o->GetDisabled()) input->AddStringParam("disabled", "disabled");
  input->AddStringParam("value", o->GetLabel_());
  o->AddHTML5(input);
  return tag;
}

std::string TIWZQJQMCustomButton::AfterAjaxReRenderJS() {
  // Re-rendered markup is plain HTML again, so the button plugin has to be called on the new
  // element to give it the mobile look.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetJQHTMLName())).Method("button"); });
}

}  // namespace zq
