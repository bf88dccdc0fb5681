/*
 * Implements two multi-line text inputs on the server: a plain memo derived straight from the
 * framework's TIWMemo, and a memo Ex, a region that hosts an inner TEXTAREA control and runs the
 * supertextarea plugin on it. The memo Ex keeps its text, enabled and editable state in the inner
 * control; its setters write there and mark a row of a change table. WriteWidgetScript then writes
 * either the whole start-up script for a render, which makes pending marks needless, or only the
 * marked rows for a callback's answer. For data-aware use both memos describe themselves as a
 * TZQLinkedInput, made anew for each link notification, and hand it to shared steps. Posted text
 * is stored first and then updates the link, while DataLinkUpdateData writes the memo's text into
 * the field.
 */
#include "components/inputs/IWZQJQMemo.h"

#include <vector>

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/db/DB.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// CSS values of the "resize" property, indexed by the direction's ordinal; the order here must
// stay that of the enum.
const char* const IWZQJQResizeDirection[4] = {"none", "both", "vertical", "horizontal"};

namespace {

/// The literal of an option object: escaped, indented and with quoted names
/// as asked.
std::string Literal(TIWZQJSon* AOptions, bool AQuoteNames, bool AIndent) {
  // Null options and a null JSON object both give "{}", so the script that takes the literal still
  // gets a valid argument.
  ISuperObject json = AOptions ? AOptions->GetJSon() : ISuperObject();
  return json ? json->AsJSon(AIndent, true, AQuoteNames) : std::string("{}");
}

/// A Boolean option that a new object holds switched off, set without a
/// setter for the browser.
void StartSwitchedOff(TIWZQJSon* AOptions, int AMember) {
  // The response is off only around this one write, so the starting value is not sent as a change.
  // The two calls must stay paired, or later changes of the container would go unsent. Options
  // without a container just take the value.
  IIWZQJSContainer* c = AOptions->GetZQJSContainer();
  if (c) c->DisableAjaxResponse();
  AOptions->SetBooleanValue(AMember, false);
  if (c) c->EnableAjaxResponse();
}

// --- the memo Ex's rows ------------------------------------------------------

TZQPart MemoArea(TIWZQJQCustomMemoEx* AMemo) { return TZQPart::Id(AMemo->GetJQHTMLName()); }
TZQPart MemoLabels(TIWZQJQCustomMemoEx* AMemo) { return ZQLabelFor(AMemo->GetJQHTMLName()); }
// Three rows share this getter, so the class on the area, the class on its labels and the
// "disabled" attribute always come from the same state.
TZQValue MemoDisabled(TIWZQJQCustomMemoEx* AMemo) { return TZQValue::Bool(!AMemo->GetEnabled()); }

/// What the memo Ex shows of its TEXTAREA: its class, its read-only
/// attribute, its resize direction, its disabled state (its class and its
/// own switch) and the class of its labels, its text (the plugin measures a
/// new text again).
enum TMemoRow { mrCss, mrReadOnly, mrResizeDirection, mrDisabled, mrDisabledLabels, mrText, mrAreaDisabled };
// WriteWidgetScript indexes this table with a mark's row, so its order must be that of TMemoRow,
// and a new row needs its place in both. Each row reads its value from the memo when it is
// written. SetEnabled(false), for instance, marks rows 3, 4 and 6: the class on the area, the
// class on its labels and the "disabled" attribute.
const TZQRow<TIWZQJQCustomMemoEx> kMemoRows[] = {
    {"Css", TZQChannel::Attr, "class", &MemoArea,
     [](TIWZQJQCustomMemoEx* m) { return TZQValue::Str(m->GetMemoCss()); }},
    {"ReadOnly", TZQChannel::Attr, "readonly", &MemoArea,
     [](TIWZQJQCustomMemoEx* m) { return TZQValue::Bool(m->GetReadOnly()); }},
    {"ResizeDirection", TZQChannel::Css, "resize", &MemoArea,
     [](TIWZQJQCustomMemoEx* m) { return TZQValue::Str(IWZQJQResizeDirection[m->GetResizeDirection()]); }},
    {"Enabled", TZQChannel::Class, "ui-state-disabled", &MemoArea, &MemoDisabled},
    {"Enabled", TZQChannel::Class, "ui-state-disabled", &MemoLabels, &MemoDisabled},
    {"Text", TZQChannel::Method, "val", &MemoArea, [](TIWZQJQCustomMemoEx* m) { return TZQValue::Str(m->GetText()); }},
    {"Enabled", TZQChannel::Attr, "disabled", &MemoArea, &MemoDisabled, "false"},
};

}  // namespace

// Chooses the text by whether it may be written back: a link that cannot modify shows the display
// text, a modifiable one shows the whole content of a memo field or the edit text of another type.
// The field must not be null; both callers test it and show an empty text instead.
std::string ZQMemoFieldText(TIWZQFieldDataLink* ALink, db::TField* AField) {
  if (!ALink->GetCanModify()) return AField->GetDisplayText();
  const db::TFieldType type = AField->GetDataType();
  if (type == db::ftMemo) return AField->GetAsString();
  if (type == db::ftWideMemo) return AField->GetAsWideString();
  return AField->GetEditText();
}

// ===========================================================================
// TIWZQJQCustomMemo
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMemo, "IWZQJQMemo") {}

RTL_DEFINE_CLASS(TIWZQJQMemo, "IWZQJQMemo") {
  using T = TIWZQJQMemo;
  c.Prop("Css", [](T* m) { return m->GetCss(); }, [](T* m, std::string v) { m->SetCss(v); });
  // The class compared here must be the one the constructor sets. A form saved without Css gets
  // the constructor's class back, so a difference between the two would change the look on
  // loading.
  c.Redeclare("Css").Stored([](T* m) { return m->GetCss() != IWZQJQControlCss; });
  c.Prop("DataLink", &T::GetDataLink, &T::SetDataLink).Stored(&T::HasDataLink);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
  c.Prop("Text", [](T* m) { return m->GetText(); }, [](T* m, std::string v) { m->SetText(v); });
}

// The font is not rendered inline, which leaves it to the CSS class.
TIWZQJQCustomMemo::TIWZQJQCustomMemo(rtl::TComponent* AOwner) : iw::TIWMemo(AOwner) {
  SetBounds(GetLeft(), GetTop(), 185, 90);
  SetCss(IWZQJQControlCss);
  GetStyleRenderOptions()->SetRenderFont(false);
}

TIWZQJQCustomMemo::~TIWZQJQCustomMemo() {
  // Emptied first: the link's last notifications find no link.
  FDataLink.reset();
}

// The link is made on first use, so even reading the property creates one. Code that must not
// create one tests FDataLink itself, as the handlers below do.
TIWZQFieldDataLink* TIWZQJQCustomMemo::GetDataLink() {
  if (!FDataLink) FDataLink = std::make_unique<TIWZQFieldDataLink>(this);
  return FDataLink.get();
}

iw::TIWHTMLTagPtr TIWZQJQCustomMemo::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWMemo::RenderHTML(AContext);
  if (tag && FHotKey != 0) tag->AddStringParam("accesskey", std::string(1, FHotKey));
  return tag;
}

// The base class stores the posted text first, so that the link's update finds the new text and
// not the previous one. A memo without a link stays without one.
void TIWZQJQCustomMemo::SetValue(const std::string& AValue) {
  iw::TIWMemo::SetValue(AValue);
  if (FDataLink) FDataLink->Update();
}

void TIWZQJQCustomMemo::TextChanged() {
  iw::TIWMemo::TextChanged();
  if (ChangeTracking() && ZQIsCallBackProcessing() && !GetEnabled()) SetEnabled(false);
}

void TIWZQJQCustomMemo::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  iw::TIWMemo::Notification(AComponent, AOperation);
  if (AOperation == rtl::opRemove && FDataLink) FDataLink->CheckRemove(AComponent);
}

void TIWZQJQCustomMemo::SetFocus() {
  if (iw::TIWForm* form = OwnerForm()) form->SetActiveControl(this);
}

namespace {
// Describes the plain memo to the shared data-link steps. The functions capture the bare pointer,
// so the result must not outlive the memo. The memo counts as enabled only when it is editable
// too, yet SetEnabled writes Enabled alone.
TZQLinkedInput MemoLinkedInput(TIWZQJQCustomMemo* AMemo) {
  TZQLinkedInput in;
  in.Control = AMemo;
  in.Element = TZQPart::Id(AMemo->get_HTMLName()).Code();
  in.GetEnabled = [AMemo] { return AMemo->GetEnabled() && AMemo->GetEditable(); };
  in.SetEnabled = [AMemo](bool AValue) { AMemo->SetEnabled(AValue); };
  in.ApplyEditing = [AMemo](TIWZQFieldDataLinkStateChangeOperation AOperation, bool AEditing) {
    if (AOperation == scoEnable) AMemo->SetEnabled(AEditing);
    // Editable is the opposite of read-only, so the editing state goes in unchanged here, where
    // the memo Ex's version has to negate it.
    if (AOperation == scoReadOnly) AMemo->SetEditable(AEditing);
  };
  // A null field empties the memo, so no text of an earlier record stays on show.
  in.ShowField = [AMemo](db::TField* AField) {
    AMemo->SetText(AField ? ZQMemoFieldText(AMemo->GetDataLink(), AField) : std::string());
  };
  return in;
}
}  // namespace

void TIWZQJQCustomMemo::DataLinkActiveChange() {
  if (FDataLink) ZQLinkedInputActiveChange(MemoLinkedInput(this), FDataLink.get());
}

void TIWZQJQCustomMemo::DataLinkEditingChange() {
  if (FDataLink) ZQLinkedInputEditingChange(MemoLinkedInput(this), FDataLink.get());
}

void TIWZQJQCustomMemo::DataLinkDataChange() {
  if (FDataLink) ZQLinkedInputDataChange(MemoLinkedInput(this), FDataLink.get());
}

void TIWZQJQCustomMemo::DataLinkUpdateData() {
  if (FDataLink) ZQWriteLinkedText(FDataLink.get(), GetText(), this);
}

// ===========================================================================
// Option classes of the memo Ex
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMemoExOptionsTabr, "IWZQJQMemo") { ZQ_OPTION_PUBLISH_IN(c, TIWZQJQMemoExOptionsTabr, ZQ_MEMOEX_TABR); }

// The same macro list declares the members here and publishes them in the class definition above,
// so an option is added in that list and both places follow.
void TIWZQJQMemoExOptionsTabr::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MEMOEX_TABR);
}

void TIWZQJQMemoExOptionsTabr::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  StartSwitchedOff(this, mtUse);
}

RTL_DEFINE_CLASS(TIWZQJQMemoExOptionsDsrm, "IWZQJQMemo") {
  using T = TIWZQJQMemoExOptionsDsrm;
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_MEMOEX_DSRM);
  c.Redeclare("Use").Stored(true);
  c.Prop("RemoveOnClick", &T::GetRemoveOnClick, &T::SetRemoveOnClick).Index(T::mdRemoveOnClick).Default(false);
}

void TIWZQJQMemoExOptionsDsrm::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MEMOEX_DSRM);
}

void TIWZQJQMemoExOptionsDsrm::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  StartSwitchedOff(this, mdUse);
}

ISuperObject TIWZQJQMemoExOptionsDsrm::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                 bool AOnlyCount) {
  // The base class's result can be null or something other than an object; then it is returned as
  // it is. Otherwise a switched-off Use is written out as false whatever the arguments asked for,
  // so a literal cut down to some members holds it too.
  ISuperObject json = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // The plugin shows the count unless it is told not to.
  if (json && json->AsObject() && !GetUse()) json->AsObject()->PutB("use", false);
  return json;
}

RTL_DEFINE_CLASS(TIWZQJQMemoExOptionsDstg, "IWZQJQMemo") { ZQ_OPTION_PUBLISH_IN(c, TIWZQJQMemoExOptionsDstg, ZQ_MEMOEX_DSTG); }

void TIWZQJQMemoExOptionsDstg::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MEMOEX_DSTG);
}

RTL_DEFINE_CLASS(TIWZQJQMemoExOptionsPlch, "IWZQJQMemo") { ZQ_OPTION_PUBLISH_IN(c, TIWZQJQMemoExOptionsPlch, ZQ_MEMOEX_PLCH); }

void TIWZQJQMemoExOptionsPlch::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MEMOEX_PLCH);
}

RTL_DEFINE_CLASS(TIWZQJQMemoExOptions, "IWZQJQMemo") {
  using T = TIWZQJQMemoExOptions;
  c.Prop("PluginVersion", &T::GetPluginVersion).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_MEMOEX_OPTIONS);
}

void TIWZQJQMemoExOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MEMOEX_OPTIONS);
}

// The getters are called for their side effect and their results dropped: they bring the two
// sub-objects into being, and each of these switches its own Use off in its AfterConstruction.
void TIWZQJQMemoExOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // Both start switched off, which the literal always says.
  GetTabReplacement();
  GetDisplayRemaining();
}

TIWZQJQCustomMemoEx* TIWZQJQMemoExOptions::GetMemoEx() const { return OwnerOf<TIWZQJQCustomMemoEx>(); }

ISuperObject TIWZQJQMemoExOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  TIWZQJQCustomMemoEx* memo = GetMemoEx();
  if (!memo || !json || !json->AsObject()) return json;
  const TIWZQJQResizeDirection dir = memo->GetResizeDirection();
  // When the visitor may resize in both directions, nothing is derived from the control's size and
  // the literal goes out as the options hold it.
  if (dir == jqrdBoth) return json;
  if (GetMaxWidth() == -1 && dir != jqrdHorizontal) json->AsObject()->PutI("maxWidth", memo->GetWidth());
  if (GetMaxHeight() == -1 && dir != jqrdVertical) json->AsObject()->PutI("minHeight", memo->GetHeight());
  return json;
}

// Puts the memo's font into the "css" option. False means that nothing was written: there is no
// memo, its font is disabled, or fonts are not rendered. AOptions must really be a
// TIWZQJQMemoExOptions, as the cast does not check it.
bool TIWZQJQMemoExOptions::CssValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQMemoExOptions*>(AOptions);
  TIWZQJQCustomMemoEx* memo = o->GetMemoEx();
  if (!memo || !memo->GetIWFont()->GetEnabled() || !memo->GetStyleRenderOptions()->GetRenderFont()) return false;
  // The options' own css text is read as JSON and the font merged into it. A text that gives no
  // object is replaced by an empty one, so the font still gets through.
  ISuperObject css = SO(o->GetCss());
  if (!css || !css->AsObject()) css = SO("{}");
  css->Merge(ZQFontToSO(memo->GetIWFont()));
  AJson->AsObject()->PutO("css", css);
  return true;
}

// Hands the changed options to the memo, whose WriteWidgetScript recognises them by their setter's
// object and restarts the plugin. Options without a memo write nothing.
void TIWZQJQMemoExOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (IIWZQWidgetWriter* memo = GetMemoEx()) memo->WriteWidgetScript(AScript, AMembers);
}

// Starts the plugin on the TEXTAREA again with the complete literal, names quoted and not
// indented. WriteWidgetScript uses it after a change of the options and also behind a new text.
std::string TIWZQJQMemoExOptions::jsUpdate() {
  TIWZQJQCustomMemoEx* memo = GetMemoEx();
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(memo ? memo->GetJQHTMLName() : std::string()))
        .Method("supertextarea", {TZQValue::Code(Literal(this, true, false))});
  });
}

void TIWZQJQMemoExOptions::Update() {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(jsUpdate(), false, true);
}

// ===========================================================================
// TIWInnerMemo
// ===========================================================================

RTL_DEFINE_CLASS(TIWInnerMemo, "IWZQJQMemo") {}

// The region around it carries size, position, visibility and z-index, so the inner control
// renders none of them inline; RenderHTML makes it fill the region instead. With the label form
// switched off, a memo that is not editable stays a TEXTAREA, the element that the plugin and the
// change rows address.
TIWInnerMemo::TIWInnerMemo(rtl::TComponent* AOwner) : iw::TIWMemo(AOwner) {
  SetNonEditableAsLabel(false);
  iw::TIWStyleRenderOptions* o = GetStyleRenderOptions();
  o->SetRenderSize(false);
  o->SetRenderPosition(false);
  o->SetRenderFont(false);
  o->SetRenderZIndex(false);
  o->SetRenderVisibility(false);
  o->SetRenderAbsolute(false);
  o->SetRenderPadding(false);
  o->SetRenderBorder(false);
  GetIWFont()->SetEnabled(false);
  SetCss(IWZQJQControlCss);
}

// Null when the owner is not a memo Ex, so each caller here tests the result and falls back to the
// inner memo's own state or does nothing.
TIWZQJQCustomMemoEx* TIWInnerMemo::OwnerMemo() const { return dynamic_cast<TIWZQJQCustomMemoEx*>(GetOwner()); }

void TIWInnerMemo::SetBGColor(iw::TIWColor AValue) {
  FBGColor = AValue;
  Invalidate();
  if (TIWZQJQCustomMemoEx* memo = OwnerMemo()) memo->DesignTimeRefresh();
}

// Both the page render and the async update take the class from here, so an update does not lose a
// class that the page had. The host's GetEnabled forwards to this memo, so the two branches of the
// test differ only in whether there is a host.
std::string TIWInnerMemo::TextAreaClassList() {
  std::string list = GetCss();
  ZQAddCssClass("vornik-textarea", list, true);
  TIWZQJQCustomMemoEx* memo = OwnerMemo();
  if (memo ? !memo->GetEnabled() : !GetEnabled()) ZQAddCssClass("ui-state-disabled", list);
  return list;
}

iw::TIWHTMLTagPtr TIWInnerMemo::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWMemo::RenderHTML(AContext);
  if (!tag) return tag;
  // The memo Ex's own "resize" comes from RenderStyle, in front.
  iw::TCssDeclarationList style(tag->GetParam("style"));
  style.Remove("resize");
  // These declarations go last because in one style attribute the later one wins: the TEXTAREA
  // fills its region even if the style before it names another size or padding.
  tag->AddStringParam("style", style.Text() + "width:100%;height:100%;padding:0;");
  if (FRequired) tag->AddStringParam("data-iw-required", "1");
  if (TIWZQJQCustomMemoEx* memo = OwnerMemo()) {
    // The TEXTAREA takes the focus, not the region, so the host's tab settings are written here. A
    // tabindex of -1 takes it out of the tab order but leaves it reachable by a click or by
    // script. When ZQTabIndexAttr gives an empty text, no attribute is written and the browser's
    // order applies.
    if (!memo->GetTabStop()) {
      tag->AddStringParam("tabindex", "-1");
    } else if (const std::string tabIndex = ZQTabIndexAttr(memo); !tabIndex.empty()) {
      tag->AddStringParam("tabindex", tabIndex);
    }
    if (memo->GetHotKey() != 0) tag->AddStringParam("accesskey", std::string(1, memo->GetHotKey()));
  }
  return tag;
}

std::string TIWInnerMemo::RenderCSSClass(iw::TIWCompContext&) { return TextAreaClassList(); }

std::string TIWInnerMemo::RenderStyle(iw::TIWCompContext& AContext) {
  iw::TCssDeclarationList list(iw::TIWMemo::RenderStyle(AContext));
  // The shorthand "background" replaces "background-color", which is removed so that the two
  // cannot compete. clNone leaves the framework's style as it was.
  if (FBGColor != vcl::clNone) {
    list.Remove("background-color");
    list.Set("background", iw::IWColorToRGBString(FBGColor));
  }
  TIWZQJQCustomMemoEx* memo = OwnerMemo();
  if (!memo) return list.Text();
  list.Set("resize", IWZQJQResizeDirection[memo->GetResizeDirection()]);
  if (memo->GetCharCase() == zqccLowerCase) list.Set("text-transform", "lowercase");
  if (memo->GetCharCase() == zqccUpperCase) list.Set("text-transform", "uppercase");
  // The TEXTAREA lies one level above its region: a host with z-index 5 gives 6 here. At 0 or
  // below none is written.
  if (memo->GetZIndex() > 0) list.Set("z-index", std::to_string(memo->GetZIndex() + 1));
  // HasMemoStyle is asked first because GetMemoStyle would create a style object just for this
  // render. The raw text goes behind the computed declarations and is closed with a semicolon
  // before all of them are parsed as one list.
  std::string extra = memo->HasMemoStyle() ? memo->GetMemoStyle()->GetRawStyle() : std::string();
  if (!extra.empty() && extra.back() != ';') extra += ';';
  return iw::TCssDeclarationList(list.Text() + extra).Text();
}

iw::TIWHTMLTagPtr TIWInnerMemo::RenderAsync(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWMemo::RenderAsync(AContext);
  if (!tag) return tag;
  ZQSetAsyncCss(*tag, TextAreaClassList());
  return tag;
}

// A value posted for the TEXTAREA arrives here and not at the host. It is stored before the host's
// link is updated, so the link finds the new text.
void TIWInnerMemo::SetValue(const std::string& AValue) {
  iw::TIWMemo::SetValue(AValue);
  TIWZQJQCustomMemoEx* memo = OwnerMemo();
  if (memo && memo->GetHasDataLink()) memo->GetFieldDataLink()->Update();
}

// Passes a change on to the host only while changes are tracked. The host then decides whether to
// mark its text row or to redraw the design view.
void TIWInnerMemo::TextChanged() {
  iw::TIWMemo::TextChanged();
  if (!ChangeTracking()) return;
  if (TIWZQJQCustomMemoEx* memo = OwnerMemo()) memo->InnerTextChanged();
}

// ===========================================================================
// TIWZQJQCustomMemoEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMemoEx, "IWZQJQMemo") {}

RTL_DEFINE_CLASS(TIWZQJQMemoEx, "IWZQJQMemo") {
  using T = TIWZQJQMemoEx;
  c.Prop("Css", [](T* m) { return m->GetMemoCss(); }, [](T* m, std::string v) { m->SetCss(v); });
  c.Redeclare("Css").Stored([](T* m) { return m->GetMemoCss() != IWZQJQControlCss; });
  c.Prop("DataLink", &T::GetFieldDataLink, [](T* m, TIWZQFieldDataLink* v) { m->GetFieldDataLink()->Assign(v); })
      .Stored(&T::GetHasDataLink);
  c.Prop("JQMemoExOptions", &T::GetJQMemoExOptions, &T::SetJQMemoExOptions);
  c.Prop("Lines", &T::GetLines, &T::SetLines);
  c.Prop("BGColor", &T::GetBGColor, &T::SetBGColor).Default(vcl::clNone);
  c.Prop("Enabled", [](T* m) { return m->GetEnabled(); }, [](T* m, bool v) { m->SetEnabled(v); }).Default(true);
  // Reads and writes the inner memo's state directly. ReadOnly is the same state reversed, but its
  // setter also marks the host's "readonly" row.
  c.Prop("Editable", [](T* m) { return m->GetInnerMemo()->GetEditable(); },
         [](T* m, bool v) { m->GetInnerMemo()->SetEditable(v); })
      .Default(true);
  c.Prop("HorizScrollBar", [](T* m) { return m->GetInnerMemo()->GetHorizScrollBar(); },
         [](T* m, bool v) {
           m->GetInnerMemo()->SetHorizScrollBar(v);
           m->DesignTimeRefresh();
         })
      .Default(false);
  c.Prop("VertScrollBar", [](T* m) { return m->GetInnerMemo()->GetVertScrollBar(); },
         [](T* m, bool v) {
           m->GetInnerMemo()->SetVertScrollBar(v);
           m->DesignTimeRefresh();
         })
      .Default(true);
  c.Prop("Required", [](T* m) { return m->GetInnerMemo()->GetRequired(); },
         [](T* m, bool v) { m->GetInnerMemo()->SetRequired(v); })
      .Default(false);
  c.Prop("SubmitOnAsyncEvent", [](T* m) { return m->GetInnerMemo()->GetSubmitOnAsyncEvent(); },
         [](T* m, bool v) { m->GetInnerMemo()->SetSubmitOnAsyncEvent(v); })
      .Default(true);
  IW_ASYNC_EVENTS(IW_PUBLISH_ASYNC_EVENT)
  c.Prop("ResizeDirection", &T::GetResizeDirection, &T::SetResizeDirection).Default(jqrdNone);
  c.Prop("ZIndex", [](T* m) { return m->GetZIndex(); }, [](T* m, int v) { m->SetZIndex(v); }).Default(0);
  c.Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("JQValidateOptions", &T::GetJQValidateOptions, &T::SetJQValidateOptions);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
  c.Prop("MemoStyle", &T::GetMemoStyle, &T::SetMemoStyle);
  c.Prop("CharCase", &T::GetCharCase, &T::SetCharCase).Default(zqccNormal);
  c.Prop("Text", [](T* m) { return m->GetText(); }, [](T* m, std::string v) { m->SetText(v); });
}

// The inner memo is both owned and parented by the region; the ownership is what OwnerMemo relies
// on to find its host. It is not aligned to the region yet, which happens in Loaded.
TIWZQJQCustomMemoEx::TIWZQJQCustomMemoEx(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  FInnerMemo = rtl::Create<TIWInnerMemo>(this);
  FInnerMemo->SetParent(this);
  SetClip(false);
  SetBounds(GetLeft(), GetTop(), 185, 90);
  FInnerMemo->SetHorizScrollBar(false);
  FInnerMemo->SetVertScrollBar(true);
}

TIWZQJQCustomMemoEx::~TIWZQJQCustomMemoEx() {
  FMemoExOptions.Free();
  FValidateOptions.Free();
  FMemoStyle.reset();
}

TIWZQJQValidateOptions* TIWZQJQCustomMemoEx::GetJQValidateOptions() { return FValidateOptions.Get(this, "JQValidateOptions"); }
void TIWZQJQCustomMemoEx::SetJQValidateOptions(TIWZQJQValidateOptions* AValue) { GetJQValidateOptions()->Assign(AValue); }
// Asks without creating the options. A true answer also means that Peek returns an object, which
// the callers that pass it on rely on.
bool TIWZQJQCustomMemoEx::ValidateEnabled() const { return FValidateOptions.Has() && FValidateOptions.Peek()->GetEnable(); }

TIWZQStyle* TIWZQJQCustomMemoEx::GetMemoStyle() {
  if (!FMemoStyle) FMemoStyle = std::make_unique<TIWZQStyle>();
  return FMemoStyle.get();
}
void TIWZQJQCustomMemoEx::SetMemoStyle(TIWZQStyle* AValue) { GetMemoStyle()->Assign(AValue); }

// ---------------------------------------------------------------------------
// Names and size
// ---------------------------------------------------------------------------

void TIWZQJQCustomMemoEx::SetInnerMemoName() { ZQNameInnerInput(FInnerMemo, GetName()); }

// The text is taken before the base class renames the control and put back afterwards, so a rename
// cannot change it. While the form loads, the inner name is left to Loaded.
void TIWZQJQCustomMemoEx::SetName(const std::string& AValue) {
  const std::string text = FInnerMemo->GetText();
  TIWZQJQContainer::SetName(AValue);
  FInnerMemo->SetText(text);
  if (!IsLoading()) SetInnerMemoName();
}

// From here on the inner memo is aligned to the region, and SetBounds keeps it at the region's
// size. The inner name is set now because SetName skipped it during loading.
void TIWZQJQCustomMemoEx::Loaded() {
  TIWZQJQContainer::Loaded();
  FInnerMemo->SetAlign(vcl::alClient);
  SetInnerMemoName();
}

void TIWZQJQCustomMemoEx::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The inner memo follows only once it is aligned: a resize to 300 by 120 then gives it the
  // bounds 0, 0, 300, 120. Before that it keeps its own.
  if (FInnerMemo && FInnerMemo->GetAlign() == vcl::alClient) FInnerMemo->SetBounds(0, 0, AWidth, AHeight);
}

// The plugin, the change rows and the posted validity all work on the TEXTAREA, so this answers
// the inner memo's name. The region itself is reached through GetHTMLName, as in
// GetAfterResizeScript.
std::string TIWZQJQCustomMemoEx::GetJQHTMLName() { return FInnerMemo->get_HTMLName(); }

std::string TIWZQJQCustomMemoEx::GetDocumentationLink() { return "https://github.com/jquery-validation/jquery-validation"; }

void TIWZQJQCustomMemoEx::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // While the memo itself is going down, its options are left alone. In all other cases a removed
  // error container is dropped from them, so that no pointer to a destroyed control remains.
  if (AOperation != rtl::opRemove || IsDestroying()) return;
  if (FValidateOptions.Has() && FValidateOptions.Peek()->GetErrorContainerControl() == AComponent)
    FValidateOptions.Peek()->SetErrorContainerControl(nullptr);
}

// The registered callback captures this memo, so it has to go before the memo does. The flag
// records that RenderHTML registered one, and clearing it makes a second call do nothing here.
void TIWZQJQCustomMemoEx::Dispose() {
  if (FStartEditingRegistered) ZQUnregisterStartEditing(this);
  FStartEditingRegistered = false;
  TIWZQJQContainer::Dispose();
}

// ---------------------------------------------------------------------------
// Text and the properties of the TEXTAREA
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomMemoEx::CheckCharCase(const std::string& AText) const { return ZQCharCaseText(FCharCase, AText); }

// During a callback the inner memo's own update is held back, because the host sends the text: the
// inner TextChanged calls InnerTextChanged, which marks mrText, and that row writes "val". Without
// this the text would go out twice.
void TIWZQJQCustomMemoEx::SetText(const std::string& AValue) {
  ZQInnerChangeSentByHost(FInnerMemo, GetGenerateAjaxResponse(nullptr), [&] { FInnerMemo->SetText(AValue); });
}

void TIWZQJQCustomMemoEx::SetLines(rtl::TStrings* AValue) {
  ZQInnerChangeSentByHost(FInnerMemo, GetGenerateAjaxResponse(nullptr), [&] { FInnerMemo->SetLines(AValue); });
  DesignTimeRefresh();
}

void TIWZQJQCustomMemoEx::InnerTextChanged() {
  // The memo is already disabled here and is set so again on purpose: SetEnabled marks its rows
  // even for an unchanged value, so the disabled state goes out together with the new text.
  if (ZQIsCallBackProcessing() && !GetEnabled()) SetEnabled(false);
  // A change that can be sent becomes a row. Outside a callback the design view is redrawn
  // instead, and a callback whose response is switched off does neither.
  if (GetGenerateAjaxResponse(nullptr))
    RowChanged(mrText);
  else if (!ZQIsCallBackProcessing())
    DesignTimeRefresh();
}

// Does not convert the text already held. The case is shown through "text-transform" in the inner
// memo's style, and the text is converted on its way from and to the field.
void TIWZQJQCustomMemoEx::SetCharCase(TIWZQCharCase AValue) {
  FCharCase = AValue;
  DesignTimeRefresh();
}

bool TIWZQJQCustomMemoEx::GetEnabled() const { return FInnerMemo ? FInnerMemo->GetEnabled() : true; }

// The inner memo changes first, as the three rows read GetEnabled when they are written. There is
// no early return for an equal value; InnerTextChanged depends on that.
void TIWZQJQCustomMemoEx::SetEnabled(bool AValue) {
  ZQInnerChangeSentByHost(FInnerMemo, GetGenerateAjaxResponse(nullptr), [&] { FInnerMemo->SetEnabled(AValue); });
  RowChanged(mrDisabled);
  RowChanged(mrDisabledLabels);
  RowChanged(mrAreaDisabled);
}

// Changes only the look in the browser, by the disabled class on the element and its label.
// Enabled keeps its value, and without a response to write to nothing happens.
void TIWZQJQCustomMemoEx::SetEnableMemo(bool AValue) {
  if (GetGenerateAjaxResponse(nullptr)) AddJavaScriptToAjaxResponse(jsSetEnableMemo(AValue), false, true);
}

std::string TIWZQJQCustomMemoEx::jsSetEnableMemo(bool AValue) { return ZQDisabledClassScript(this, AValue); }

// The state is kept as the inner memo's Editable, so ReadOnly true is stored as Editable false.
void TIWZQJQCustomMemoEx::SetReadOnly(bool AValue) {
  ZQInnerChangeSentByHost(FInnerMemo, GetGenerateAjaxResponse(nullptr), [&] { FInnerMemo->SetEditable(!AValue); });
  RowChanged(mrReadOnly);
}

void TIWZQJQCustomMemoEx::SetResizeDirection(TIWZQJQResizeDirection AValue) {
  if (AValue == FResizeDirection) return;
  FResizeDirection = AValue;
  RowChanged(mrResizeDirection);
  DesignTimeRefresh();
}

void TIWZQJQCustomMemoEx::SetCss(const std::string& AValue) {
  if (!FInnerMemo) return;
  FInnerMemo->SetCss(AValue);
  RowChanged(mrCss);
}

// A mark names a row only; the value is read when the script is written. Text set to "a" and then
// to "b" in one callback therefore reaches the page as "b".
void TIWZQJQCustomMemoEx::RowChanged(int ARow) {
  ZQMarkChange(this, this, FChanges, ARow);
}

// The text is emptied before the update call, so the plugin measures the empty TEXTAREA.
void TIWZQJQCustomMemoEx::ClearLines() {
  FInnerMemo->SetText("");
  UpdateMemoEx();
}

void TIWZQJQCustomMemoEx::UpdateMemoEx() { AddJavaScriptToResponse(jsUpdateMemoEx(), false, true); }

// Gives a call of the form $("#name").data("supertextarea").update(). The plugin's object is found
// under its data key, so the plugin must have been started on the TEXTAREA before this script
// runs.
std::string TIWZQJQCustomMemoEx::jsUpdateMemoEx() {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Id(GetJQHTMLName())).Method("data", {TZQValue::Str("supertextarea")}).Method("update");
  });
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomMemoEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.supertextarea.js"
                                 : "jquery_ui/plugins/jquery.supertextarea.min.js");
  if (ValidateEnabled()) TIWZQJQValidateOptions::AddValidateJSFiles(AList);
}

bool TIWZQJQCustomMemoEx::StartEditingCondition() { return ZQStartsEditingOnKey(this); }

std::string TIWZQJQCustomMemoEx::GetStartEditingRegisterCallbackName() { return ZQStartEditingCallbackName(this); }

void TIWZQJQCustomMemoEx::DoStartEditing() { ZQStartEditing(this, GetEnabled()); }

iw::TIWHTMLTagPtr TIWZQJQCustomMemoEx::RenderHTML(iw::TIWCompContext& AContext) {
  // The inner memo was created with its font switched off, so the host's choice is copied to it
  // before the region is rendered.
  FInnerMemo->GetStyleRenderOptions()->SetRenderFont(GetStyleRenderOptions()->GetRenderFont());
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  if (result) {
    // The region drops its inline border, leaving the TEXTAREA's border as the visible frame.
    iw::TCssDeclarationList style(result->GetParam("style"));
    style.Remove("border-style");
    style.Remove("border-width");
    result->AddStringParam("style", style.Text());
  }
  // The callback is registered only when typing a key may start editing. The flag is what makes
  // Dispose take it away again.
  if (StartEditingCondition()) {
    ZQRegisterStartEditing(this, [this] { DoStartEditing(); });
    FStartEditingRegistered = true;
  }
  return result;
}

bool TIWZQJQCustomMemoEx::AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string&, bool&) {
  // The designer may place nothing but the memo's own TEXTAREA in the region. The null test keeps
  // a missing control from matching a missing inner memo.
  return AControl != nullptr && AControl == FInnerMemo;
}

iw::TIWHTMLTagPtr TIWZQJQCustomMemoEx::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWStyleRenderOptions* inner = FInnerMemo->GetStyleRenderOptions();
  inner->SetRenderSize(GetStyleRenderOptions()->GetRenderSize());
  inner->SetRenderFont(GetStyleRenderOptions()->GetRenderFont());
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  // Leaves room for a one-pixel border on each side: the default 185 by 90 gives 183 by 88, and
  // design browser type 1 gets 181 by 85.
  int width = GetWidth() - 2, height = GetHeight() - 2;
  // The older design browser draws the border inside the box.
  if (IIWZQJQWebBrowser* browser = ZQGetWebBrowser(this); browser && browser->GetDesignBrowserType() == 1) {
    width -= 2;
    height -= 3;
  }
  std::string style = rtl::Format("padding:0;width:%dpx; height:%dpx;", {width, height});
  if (GetBGColor() != vcl::clNone) style += "background:" + iw::IWColorToRGBString(GetBGColor()) + ";";
  // The closing tag is forced because an HTML textarea left open takes the markup after it as its
  // text, which would happen with an empty memo.
  iw::TIWHTMLTag* area = tag->AddTag("textarea", iw::TIWClosingTag::ctdForce);
  area->AddStringParam("class", FInnerMemo->GetCss());
  area->AddStringParam("style", style);
  area->AddText(FInnerMemo->GetText());
  return tag;
}

// Takes only the first text of the script, which relies on the start-up path of WriteWidgetScript
// adding exactly one. It goes behind the container's own script.
std::string TIWZQJQCustomMemoEx::GetRenderScript() {
  TIWZQJScript startUp;
  WriteWidgetScript(&startUp, nullptr);
  return TIWZQJQContainer::GetRenderScript() + startUp.Get(0);
}

// Works in two modes. A null AChanged asks for the complete start-up script of a render; a list
// asks for what changed in a callback, either the plugin's options or the memo's marked rows.
void TIWZQJQCustomMemoEx::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) {
    TIWZQJQMemoExOptions* o = FMemoExOptions.Peek();
    // The setter's object tells whether the change came from the options. If so, the list is
    // emptied so that no ordinary setter writes the same members again, and the marked rows stay
    // in FChanges for a later call.
    if (o && AChanged->GetSetter() && AChanged->GetSetter()->GetJSonObj() == o) {
      // The plugin takes its options at its start only: it starts again with all of them.
      while (AChanged->GetCount() > 0) AChanged->Delete(0);
      AScript->Add(o->jsUpdate());
      return;
    }
    // Take also empties the set, so each mark is written once and a further call in the same
    // answer adds nothing.
    const std::vector<TZQChangeSet::TMark> marks = FChanges.Take();
    if (marks.empty()) return;
    // One text, its statements one after the other as they have always gone out.
    AScript->Add(ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
      for (const TZQChangeSet::TMark& m : marks) {
        ZQWriteSwitchRow(ops, kMemoRows[m.Row], this);
        // The restart must stand behind the "val" statement of this row, or the plugin would still
        // measure the old text.
        if (m.Row == mrText) ops.Splice(GetJQMemoExOptions()->jsUpdate());
      }
    }));
    return;
  }
  // The page shows every row as it is now; the start-up script is one text.
  FChanges.Clear();
  const TZQPart memo = TZQPart::Id(GetJQHTMLName());
  // The size class is put on the parent first, while the TEXTAREA still stands where the server
  // rendered it; only then does the plugin start.
  std::string js = TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(memo).Method("parent").AddClass(IWZQJQElementSizeFixFormCss);
    ops.At(memo).Method("supertextarea",
                        {TZQValue::Code(Literal(GetJQMemoExOptions(), JSonNameQuote(), JSonIdent()))});
  });
  // In debug mode the states start a line of their own, indented.
  js += TZQScriptWriter().Break().Code(ZQIfDebug("  ")).Take();
  // Only these two states need start-up lines. The disabled class of the TEXTAREA is already in
  // its rendered class list, but the labels lie outside this control's markup.
  js += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    if (GetReadOnly()) ops.At(memo).Attr("readonly", TZQValue::Str("true"));
    if (!GetEnabled()) ops.At(ZQLabelFor(GetJQHTMLName())).AddClass("ui-state-disabled");
  });
  // The validation starts behind the plugin, inside the same ready script.
  if (ValidateEnabled()) {
    TIWZQJScript lines;
    ZQAddValidateScript(lines, FValidateOptions.Peek(), GetIDJQuery(), JSonIdent());
    js += ZQLinesText(TZQBreaks::AfterEach, lines);
  }
  AScript->Add(ZQReadyScript(js));
}

std::string TIWZQJQCustomMemoEx::GetAfterResizeScript() {
  // The plug-in's holder follows the container's new size, in the directions
  // the memo is not resized by hand and has no maximum.
  TIWZQJQMemoExOptions* o = GetJQMemoExOptions();
  TZQScriptWriter js(TIWZQJQContainer::GetAfterResizeScript());
  js.Code("var $container = ").Code(TZQPart::Id(GetHTMLName()).Code()).Code(",").Break();
  js.Code("  $elem = ").Code(GetIDJQuery()).Code(";").Break().Break();
  js.Code("  plgObj = $elem.data(\"supertextarea\");").Break();
  // The test in the script lets a resize that comes before the plugin has started pass without
  // effect.
  js.Code("if (plgObj) {").Break();
  if (o->GetMaxWidth() == -1 && FResizeDirection != jqrdHorizontal)
    js.Code("  plgObj.setOption(\"minWidth\",$container.width());").Break();
  if (o->GetMaxHeight() == -1 && FResizeDirection != jqrdVertical)
    js.Code("  plgObj.setOption(\"minHeight\",$container.height());").Break();
  js.Break().Code("  plgObj.updateHolderSize();").Break().Code("}");
  return js.Take();
}

// ---------------------------------------------------------------------------
// Posted values
// ---------------------------------------------------------------------------

void TIWZQJQCustomMemoEx::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  // The name must be built exactly as ZQTakePostedValidity expects it, from the TEXTAREA's name.
  // SetValueByName uses the same name and the same condition, so a validity is read only where it
  // was announced here.
  if (ValidateEnabled()) AList->Add(GetJQHTMLName() + "_ISVALID");
}

void TIWZQJQCustomMemoEx::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  if (GetHasDataLink()) GetFieldDataLink()->Update();
}

void TIWZQJQCustomMemoEx::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  if (ValidateEnabled()) ZQTakePostedValidity(FValidateOptions.Peek(), GetJQHTMLName(), AName, AValue);
}

// The base class's reset comes first, as it would otherwise undo the two lines that follow. They
// bring back the switched-off state in which both sub-objects are created.
void TIWZQJQCustomMemoEx::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQMemoExOptions* o = GetJQMemoExOptions();
  o->GetDisplayRemaining()->SetUse(false);
  o->GetTabReplacement()->SetUse(false);
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

const rtl::TClassInfo* TIWZQJQCustomMemoEx::GetDataLinkClass() { return TIWZQFieldDataLink::StaticClass(); }

TIWZQFieldDataLink* TIWZQJQCustomMemoEx::GetFieldDataLink() { return ZQFieldDataLinkOf(this); }

namespace {
TZQLinkedInput MemoExLinkedInput(TIWZQJQCustomMemoEx* AMemo) {
  // A field's text is brought into the memo's letter case before it is shown, and a null field
  // shows an empty text. Read-only and enabled handling come from the shared template.
  return ZQReadOnlyLinkedInput(AMemo, [AMemo](db::TField* AField) {
    AMemo->SetText(AField ? AMemo->CheckCharCase(ZQMemoFieldText(AMemo->GetFieldDataLink(), AField)) : std::string());
  });
}
}  // namespace

void TIWZQJQCustomMemoEx::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  ZQLinkedInputActiveChange(MemoExLinkedInput(this), GetFieldDataLink());
}

void TIWZQJQCustomMemoEx::DataLinkEditingChange() {
  TIWZQJQContainer::DataLinkEditingChange();
  ZQLinkedInputEditingChange(MemoExLinkedInput(this), GetFieldDataLink());
}

void TIWZQJQCustomMemoEx::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  ZQLinkedInputDataChange(MemoExLinkedInput(this), GetFieldDataLink());
}

void TIWZQJQCustomMemoEx::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  // The case is applied again on the way to the field, because "text-transform" changes only what
  // the browser shows: with upper case, a typed "abc" looks like "ABC" but is posted as "abc".
  ZQWriteLinkedText(GetFieldDataLink(), CheckCharCase(GetText()), this);
}

}  // namespace zq
