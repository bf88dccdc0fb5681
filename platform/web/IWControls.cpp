/*
 * Turns the state of the basic form controls into HTML for a full page and into smaller updates
 * for a callback. RenderHTML builds the whole element, while RenderAsync takes the inherited tag
 * and adds to it or sets a second one beside it. Label captions, combo options and radio group
 * buttons each come from one helper that both paths use, which keeps page and update alike. For
 * check, radio and list controls the browser's value arrives through SetValue, which writes the
 * field directly, whereas the setters call Invalidate when the value really changes.
 */
#include "platform/web/IWControls.h"

#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTTPRequest.h"

namespace iw {

RTL_DEFINE_CLASS(TIWInputBase, "IWEdit") {}
RTL_DEFINE_CLASS(TIWEdit, "IWEdit") {
  c.Prop("MaxLength", &TIWEdit::GetMaxLength, &TIWEdit::SetMaxLength).Default(0);
  c.Prop("ReadOnly", &TIWEdit::GetReadOnly, &TIWEdit::SetReadOnly).Default(false);
  c.Prop("PasswordPrompt", &TIWEdit::GetPasswordPrompt, &TIWEdit::SetPasswordPrompt).Default(false);
  c.Prop("Required", &TIWEdit::GetRequired, &TIWEdit::SetRequired).Default(false);
  c.Prop("Text", &TIWEdit::GetText, &TIWEdit::SetText);
}
RTL_DEFINE_CLASS(TIWMemo, "IWMemo") {}
RTL_DEFINE_CLASS(TIWCustomLabel, "IWLabel") {
  c.Prop("Caption", &TIWCustomLabel::GetCaption, &TIWCustomLabel::SetCaption);
  c.Prop("RawText", &TIWCustomLabel::GetRawText, &TIWCustomLabel::SetRawText).Default(false);
}
RTL_DEFINE_CLASS(TIWLabel, "IWLabel") {}
// An index of -1 stands for no chosen item, the value SetItemIndex also falls back to.
RTL_DEFINE_CLASS(TIWComboBox, "IWComboBox") {
  c.Prop("ItemIndex", &TIWComboBox::GetItemIndex, &TIWComboBox::SetItemIndex).Default(-1);
}
RTL_DEFINE_CLASS(TIWCheckBox, "IWCheckBox") {
  c.Prop("Checked", &TIWCheckBox::GetChecked, &TIWCheckBox::SetChecked).Default(false);
}
RTL_DEFINE_CLASS(TIWRadioButton, "IWRadioButton") {
  using T = TIWRadioButton;
  c.Prop("Checked", &T::GetChecked, &T::SetChecked).Default(false);
  IW_EDIT_ASYNC_EVENTS(IW_PUBLISH_ASYNC_EVENT)
}
RTL_DEFINE_CLASS(TIWRadioGroup, "IWRadioGroup") {
  using T = TIWRadioGroup;
  c.Prop("ItemIndex", &T::GetItemIndex, &T::SetItemIndex).Default(-1);
  IW_EDIT_ASYNC_EVENTS(IW_PUBLISH_ASYNC_EVENT)
}
RTL_DEFINE_CLASS(TIWImage, "IWImage") {}
RTL_DEFINE_CLASS(TIWLink, "IWLink") {}
RTL_DEFINE_CLASS(TIWButton, "IWButton") {}

namespace {

// Some callers pass finished HTML, such as the options of a combo box. It goes in through AddText,
// not AddRawText, so it stays the text of one child.
TIWHTMLTag* AddChild(TIWHTMLTag& xml, const char* name, std::string_view text) {
  TIWHTMLTag* t = xml.AddTag(name);
  t->AddText(text);
  return t;
}

void AddProp(TIWHTMLTag& xml, std::string_view name, std::string_view value) {
  TIWHTMLTag* p = xml.AddTag("prop");
  p->AddStringParam("name", name);
  p->AddStringParam("value", value);
}

// Left covers taLeftJustify and whatever other value arrives, so the result is never null.
const char* AlignCSS(TAlignment a) {
  switch (a) {
    case vcl::taRightJustify: return "right";
    case vcl::taCenter: return "center";
    default: return "left";
  }
}

/// A second "control" element for an inner element, beside the outer one.
TIWHTMLTagPtr WithInner(TIWHTMLTagPtr outer, TIWHTMLTagPtr inner) {
  // The empty name makes a bare holder in which the two tags stand side by side, neither inside
  // the other.
  auto both = TIWHTMLTag::CreateTag("");
  both->AddTag(std::move(outer));
  both->AddTag(std::move(inner));
  return both;
}

/// The span a check box or radio button renders: its input (with a value
/// only when one is given) and the label that names it.
TIWHTMLTagPtr CheckInputSpan(const char* type, const std::string& name, const std::string& id,
                             std::string_view value, bool checked, bool disabled, const std::string& caption) {
  // The label's "for" has to repeat the input's id, not its name, or a click on the caption would
  // not reach the input. Radio buttons of one group share a name, so a name could not tell them
  // apart.
  auto span = TIWHTMLTag::CreateTag("span");
  TIWHTMLTag* input = span->AddTag("input");
  input->AddStringParam("type", type);
  input->AddStringParam("name", name);
  input->AddStringParam("id", id);
  // Without a value attribute a browser submits "on" for a ticked box, which TIWCheckBox::SetValue
  // accepts. Radio buttons pass their own HTML name here.
  if (!value.empty()) input->AddStringParam("value", value);
  input->AddBoolParam("checked", checked);
  input->AddBoolParam("disabled", disabled);
  TIWHTMLTag* label = span->AddTag("label");
  label->AddStringParam("for", id);
  label->AddText(caption);
  return span;
}

TIWHTMLTagPtr ControlTag(const std::string& id, const std::string& type) {
  auto t = TIWHTMLTag::CreateTag("control");
  t->AddStringParam("id", id);
  t->AddStringParam("type", type);
  return t;
}

/// The asynchronous update of a check box's or radio button's input: its
/// "checked" and "disabled" states beside the outer control (the outer
/// element is no input, its own "disabled" does not reach the input).
TIWHTMLTagPtr WithCheckedInner(TIWHTMLTagPtr outer, const std::string& id, const std::string& type, bool checked,
                               bool disabled) {
  // The id must equal the one CheckInputSpan wrote into the page, because the update names its
  // target by it.
  auto inner = ControlTag(id, type);
  AddProp(*inner, "checked", checked ? "true" : "false");
  AddProp(*inner, "disabled", disabled ? "true" : "false");
  return WithInner(std::move(outer), std::move(inner));
}

}  // namespace

// ---------------------------------------------------------------------------
// TIWInputBase
// ---------------------------------------------------------------------------

TIWInputBase::TIWInputBase(rtl::TComponent* owner) : TIWCustomControl(owner) { SetTabStop(true); }

// Setting the same value again returns early, so Invalidate runs on a real change only.
void TIWInputBase::set_Editable(bool value) {
  if (value == FEditable) return;
  FEditable = value;
  Invalidate();
}

// IsForThisControl compares with InputName too, so the name announced here and the name accepted
// there agree. A null list is ignored.
void TIWInputBase::GetInputControlNames(rtl::TStrings* names) {
  if (names) names->Add(InputName());
}

// With border-box the width and height of the inherited style include padding and border; without
// it the frame a browser draws around an input would make it larger than its bounds.
std::string TIWInputBase::RenderStyle(TIWCompContext& context) {
  return inherited::RenderStyle(context) + "box-sizing:border-box;";
}

bool TIWInputBase::IsForThisControl(const std::string& name) { return rtl::SameText(name, InputName()); }

// ---------------------------------------------------------------------------
// TIWEdit
// ---------------------------------------------------------------------------

TIWEdit::TIWEdit(rtl::TComponent* owner) : TIWInputBase(owner) { SetBounds(0, 0, 121, 21); }

TIWHTMLTagPtr TIWEdit::RenderHTML(TIWCompContext&) {
  std::string name = get_HTMLName();
  if (RendersAsLabel()) {
    auto span = TIWHTMLTag::CreateTag("span");
    span->AddText(GetText());
    return span;
  }
  auto tag = TIWHTMLTag::CreateTag("input");
  tag->AddStringParam("type", FPasswordPrompt ? "password" : "text");
  tag->AddStringParam("name", name);
  tag->AddStringParam("id", name);
  // A password's text is never written into the page.
  tag->AddStringParam("value", FPasswordPrompt ? std::string() : GetText());
  // A length of 0, the published default, means no limit and writes no attribute; a maxlength of 0
  // would let the user type nothing.
  if (FMaxLength > 0) tag->AddIntegerParam("maxlength", FMaxLength);
  // Either cause is enough. Unlike a disabled field, a read-only one can still take the focus and
  // is still submitted with the form.
  tag->AddBoolParam("readonly", FReadOnly || !get_Editable());
  tag->AddBoolParam("disabled", !GetEnabled());
  if (!FAutocomplete) tag->AddStringParam("autocomplete", "off");
  if (FRequired) tag->AddStringParam("data-iw-required", "1");
  std::string style = std::string("text-align:") + AlignCSS(FAlignment) + ";";
  std::string bg = IWColorToRGBString(FBGColor);
  if (!bg.empty()) style += "background-color:" + bg + ";";
  tag->AddStringParam("style", style);
  std::string focus = IWColorToRGBString(FFocusColor);
  if (!focus.empty()) {
    // The focus colour is set inline and replaced on blur. Where bg is empty, the blur handler
    // assigns an empty string, which drops the inline colour and lets the style sheet apply again.
    tag->AddStringParam("onfocus", "this.style.backgroundColor=" + JSStringLiteral(focus) + ";");
    tag->AddStringParam("onblur", "this.style.backgroundColor=" + JSStringLiteral(bg) + ";");
  }
  // Returning false after the submit keeps the browser from handling Enter itself, which could
  // post the form as well; other keys return true and type as usual.
  if (GetOnSubmit()) {
    tag->AddStringParam("onkeypress", "if (IWIsEnterKey(event)) { SubmitClickConfirm(" + JSStringLiteral(name) +
                                          ",\"\"," + (FDoSubmitValidation ? "true" : "false") +
                                          ",\"\"); return false; } return true;");
  }
  return tag;
}

TIWHTMLTagPtr TIWEdit::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  // With a password prompt no value child is added; the update then carries the read-only state
  // but not the text.
  if (!FPasswordPrompt) AddChild(*tag, "value", GetText());
  AddProp(*tag, "readOnly", FReadOnly || !get_Editable() ? "true" : "false");
  return tag;
}

// ---------------------------------------------------------------------------
// TIWMemo
// ---------------------------------------------------------------------------

TIWMemo::TIWMemo(rtl::TComponent* owner) : TIWInputBase(owner) { SetBounds(0, 0, 185, 89); }

// The list is refilled from the text on each call, so edits made to it do not reach the memo and
// are lost at the next call unless they are handed back through SetLines.
rtl::TStringList* TIWMemo::GetLines() {
  FLines.SetText(GetText());
  return &FLines;
}

// Lines are joined with CR LF and no break at the end: "a" and "b" give "a\r\nb". A null list
// fails the loop condition at once and leaves an empty text. The text is complete before SetText
// runs, so the list from GetLines may be passed in.
void TIWMemo::SetLines(rtl::TStrings* lines) {
  std::string text;
  for (int i = 0; lines && i < lines->GetCount(); ++i) {
    if (i) text += "\r\n";
    text += lines->Get(i);
  }
  SetText(text);
}

TIWHTMLTagPtr TIWMemo::RenderHTML(TIWCompContext&) {
  std::string name = get_HTMLName();
  // A textarea needs its end tag even when empty: without it the browser would take the markup
  // that follows as its text.
  auto tag = TIWHTMLTag::CreateTag("textarea", TIWClosingTag::ctdForce);
  tag->AddStringParam("name", name);
  tag->AddStringParam("id", name);
  tag->AddBoolParam("readonly", FReadOnly || !get_Editable());
  tag->AddBoolParam("disabled", !GetEnabled());
  std::string style = "resize:none;";
  style += FVertScrollBar ? "overflow-y:auto;" : "overflow-y:hidden;";
  // With a horizontal bar, white-space:pre stops the wrapping that would otherwise leave little to
  // scroll sideways.
  style += FHorizScrollBar ? "overflow-x:auto;white-space:pre;" : "overflow-x:hidden;";
  tag->AddStringParam("style", style);
  // A textarea drops one line break right after its start tag: keep a
  // leading one by writing an extra one.
  const std::string& text = GetText();
  // The text "\nabc" is written as "\n\nabc"; the browser drops the first break and keeps the
  // second.
  if (!text.empty() && (text[0] == '\n' || text[0] == '\r')) tag->AddRawText("\n");
  tag->AddText(text);
  return tag;
}

TIWHTMLTagPtr TIWMemo::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  AddChild(*tag, "value", GetText());
  AddProp(*tag, "readOnly", FReadOnly || !get_Editable() ? "true" : "false");
  return tag;
}

// ---------------------------------------------------------------------------
// TIWCustomLabel
// ---------------------------------------------------------------------------

TIWCustomLabel::TIWCustomLabel(rtl::TComponent* owner) : TIWCustomControl(owner) { SetBounds(0, 0, 65, 17); }

// With RawText the caption goes out as markup exactly as set, so whoever sets it must encode any
// user input it contains. Otherwise it is encoded here, and callers must not encode it again.
std::string TIWCustomLabel::CaptionHTML() const { return FRawText ? GetCaption() : HTMLEncodeLines(GetCaption()); }

TIWHTMLTagPtr TIWCustomLabel::RenderHTML(TIWCompContext&) {
  auto tag = TIWHTMLTag::CreateTag("span");
  tag->AddRawText(CaptionHTML());
  return tag;
}

std::string TIWCustomLabel::RenderStyle(TIWCompContext& context) {
  std::string s = inherited::RenderStyle(context);
  // A fixed width and height from the inherited style would defeat automatic sizing, so both are
  // removed and the text decides the size; nowrap then keeps the browser from breaking it at
  // spaces.
  if (FAutoSizeText) {
    TCssDeclarationList styles(s);
    styles.Remove("width");
    styles.Remove("height");
    s = styles.Text();
    s += "white-space:nowrap;";
  }
  if (FAlignment != vcl::taLeftJustify) s += std::string("text-align:") + AlignCSS(FAlignment) + ";";
  return s;
}

TIWHTMLTagPtr TIWCustomLabel::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  AddChild(*tag, "innerHTML", CaptionHTML());
  return tag;
}

// ---------------------------------------------------------------------------
// TIWComboBox
// ---------------------------------------------------------------------------

TIWComboBox::TIWComboBox(rtl::TComponent* owner) : TIWInputBase(owner) { SetBounds(0, 0, 121, 21); }

// With values, "Red=1" shows "Red" and a line without "=" shows whole. "=1" has an empty name but
// does hold "=", so its caption stays empty instead of becoming "=1".
std::string TIWComboBox::ItemCaption(int index) const {
  if (!FItemsHaveValues) return FItems.Get(index);
  std::string n = FItems.GetNames(index);
  return n.empty() && FItems.Get(index).find('=') == std::string::npos ? FItems.Get(index) : n;
}

// Without values the index itself is submitted, so the third item sends "2". With values "Red=1"
// sends "1" and a bare "Red" sends "Red". SetValue has to read back this same form.
std::string TIWComboBox::ItemValue(int index) const {
  if (!FItemsHaveValues) return std::to_string(index);
  return FItems.Get(index).find('=') == std::string::npos ? FItems.Get(index) : FItems.GetValueFromIndex(index);
}

// An index outside the list becomes -1 before the comparison, so 5 on a list of three clears the
// choice. Fill the items first: on an empty list every index ends as -1.
void TIWComboBox::SetItemIndex(int v) {
  if (v < -1 || v >= FItems.GetCount()) v = -1;
  if (v == FItemIndex) return;
  FItemIndex = v;
  Invalidate();
}

std::string TIWComboBox::OptionsHTML() const {
  TIWHTMLTag all("");
  // With nothing selected, a browser would show the first option of a one-line select as if it
  // were picked. A blank option with the value -1 is put on top and selected instead; it is left
  // out once an item is chosen.
  if (FItemIndex < 0) {
    TIWHTMLTag* o = all.AddTag("option");
    o->AddStringParam("value", "-1");
    o->AddBoolParam("selected", true);
    o->AddText("");
  }
  for (int i = 0; i < FItems.GetCount(); ++i) {
    TIWHTMLTag* o = all.AddTag("option");
    o->AddStringParam("value", ItemValue(i));
    o->AddBoolParam("selected", i == FItemIndex);
    o->AddText(ItemCaption(i));
  }
  return all.Render();
}

TIWHTMLTagPtr TIWComboBox::RenderHTML(TIWCompContext&) {
  std::string name = get_HTMLName();
  auto tag = TIWHTMLTag::CreateTag("select");
  tag->AddStringParam("name", name);
  tag->AddStringParam("id", name);
  tag->AddIntegerParam("size", 1);
  // HTML has no read-only state for a select, so a combo box that is not editable is shown as
  // disabled, unlike edits and memos.
  tag->AddBoolParam("disabled", !GetEnabled() || !get_Editable());
  tag->AddRawText(OptionsHTML());
  return tag;
}

TIWHTMLTagPtr TIWComboBox::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  AddChild(*tag, "innerHTML", OptionsHTML());
  // The value refers to one of the options just sent; -1 belongs to the blank one.
  AddChild(*tag, "value", FItemIndex < 0 ? std::string("-1") : ItemValue(FItemIndex));
  return tag;
}

// With values the first match wins: for "A=1" and "B=1" the value "1" picks A. Without them the
// text is read as an index, where a non-number gives -1 and "7" on a list of three is caught by
// the range check.
void TIWComboBox::SetValue(const std::string& value) {
  int index = -1;
  if (FItemsHaveValues) {
    for (int i = 0; i < FItems.GetCount() && index < 0; ++i)
      if (ItemValue(i) == value) index = i;
  } else {
    index = rtl::StrToIntDef(value, -1);
  }
  if (index < -1 || index >= FItems.GetCount()) index = -1;
  FItemIndex = index;  // from the browser: nothing to send back
}

// ---------------------------------------------------------------------------
// TIWCheckBox
// ---------------------------------------------------------------------------

TIWCheckBox::TIWCheckBox(rtl::TComponent* owner) : TIWInputBase(owner) { SetBounds(0, 0, 121, 21); }

void TIWCheckBox::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  Invalidate();
}

// Other text, an empty string included, unticks the box. Going through SetChecked would call
// Invalidate for a state that came from the browser.
void TIWCheckBox::SetValue(const std::string& value) {
  FChecked = rtl::SameText(value, "on") || rtl::SameText(value, "true") || value == "1";
}

TIWHTMLTagPtr TIWCheckBox::RenderHTML(TIWCompContext&) {
  std::string name = get_HTMLName();
  // RenderAsync builds the same "_CHECKBOX" id, so the two have to change together.
  return CheckInputSpan("checkbox", name, name + "_CHECKBOX", {}, FChecked, !GetEnabled() || !get_Editable(),
                        GetCaption());
}

TIWHTMLTagPtr TIWCheckBox::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr outer = inherited::RenderAsync(context);
  return WithCheckedInner(std::move(outer), get_HTMLName() + "_CHECKBOX", "IWCHECKBOXINPUT", FChecked,
                          !GetEnabled() || !get_Editable());
}

// ---------------------------------------------------------------------------
// TIWRadioButton
// ---------------------------------------------------------------------------

TIWRadioButton::TIWRadioButton(rtl::TComponent* owner) : TIWInputBase(owner) { SetBounds(0, 0, 121, 21); }

// Buttons of the same group share one input name, which makes the browser treat them as
// alternatives. Without a group the button stands alone under its own name.
std::string TIWRadioButton::InputName() { return FGroup.empty() ? get_HTMLName() : IWUpperName(FGroup); }

void TIWRadioButton::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  Invalidate();
}

// The browser submits the value of the picked button, which RenderHTML sets to that button's HTML
// name. With R1 and R2 in one group, "R2" checks R2, and the same text given to R1 unchecks it.
void TIWRadioButton::SetValue(const std::string& value) { FChecked = rtl::SameText(value, get_HTMLName()); }

TIWHTMLTagPtr TIWRadioButton::RenderHTML(TIWCompContext&) {
  std::string name = get_HTMLName();
  return CheckInputSpan("radio", InputName(), name + "_INPUT", name, FChecked, !GetEnabled() || !get_Editable(),
                        GetCaption());
}

TIWHTMLTagPtr TIWRadioButton::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr outer = inherited::RenderAsync(context);
  return WithCheckedInner(std::move(outer), get_HTMLName() + "_INPUT", "IWRADIOINPUT", FChecked,
                          !GetEnabled() || !get_Editable());
}

// ---------------------------------------------------------------------------
// TIWRadioGroup
// ---------------------------------------------------------------------------

TIWRadioGroup::TIWRadioGroup(rtl::TComponent* owner) : TIWInputBase(owner) { SetBounds(0, 0, 121, 81); }

// The range check uses the current items, so they must be filled before an index is set.
void TIWRadioGroup::SetItemIndex(int v) {
  if (v < -1 || v >= FItems.GetCount()) v = -1;
  if (v == FItemIndex) return;
  FItemIndex = v;
  Invalidate();
}

// Text that is no number and numbers outside the list both end as -1: with three items "2" picks
// the last and "3" picks none.
void TIWRadioGroup::SetValue(const std::string& value) {
  int index = rtl::StrToIntDef(value, -1);
  FItemIndex = index >= 0 && index < FItems.GetCount() ? index : -1;
}

std::string TIWRadioGroup::ButtonsHTML() {
  std::string name = get_HTMLName();
  TIWHTMLTag all("");
  for (int i = 0; i < FItems.GetCount(); ++i) {
    TIWHTMLTag* input = all.AddTag("input");
    // For a group named G the ids run G_INPUT_0, G_INPUT_1 and so on, which ties each label to its
    // own button. The name is shared, so the browser allows one choice, and the value is the index
    // that SetValue parses.
    std::string id = name + "_INPUT_" + std::to_string(i);
    input->AddStringParam("type", "radio");
    input->AddStringParam("name", name);
    input->AddStringParam("id", id);
    input->AddStringParam("value", std::to_string(i));
    input->AddBoolParam("checked", i == FItemIndex);
    input->AddBoolParam("disabled", !GetEnabled() || !get_Editable());
    TIWHTMLTag* label = all.AddTag("label");
    label->AddStringParam("for", id);
    label->AddText(FItems.Get(i));
    if (FLayout == glVertical) all.AddTag("br");
  }
  return all.Render();
}

TIWHTMLTagPtr TIWRadioGroup::RenderHTML(TIWCompContext&) {
  auto tag = TIWHTMLTag::CreateTag("div");
  tag->AddRawText(ButtonsHTML());
  return tag;
}

// The buttons are sent anew as a whole, which carries their checked and disabled states along with
// the captions, so no separate inner control is added.
TIWHTMLTagPtr TIWRadioGroup::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  AddChild(*tag, "innerHTML", ButtonsHTML());
  return tag;
}

// ---------------------------------------------------------------------------
// TIWImage, TIWLink, TIWButton
// ---------------------------------------------------------------------------

TIWImage::TIWImage(rtl::TComponent* owner) : TIWCustomControl(owner) { SetBounds(0, 0, 89, 89); }

TIWHTMLTagPtr TIWImage::RenderHTML(TIWCompContext&) {
  auto tag = TIWHTMLTag::CreateTag("img");
  tag->AddStringParam("src", FImageURL);
  tag->AddStringParam("alt", FAltText);
  return tag;
}

TIWHTMLTagPtr TIWImage::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  TIWHTMLTag* a = tag->AddTag("attr");
  a->AddStringParam("name", "src");
  a->AddStringParam("value", FImageURL);
  return tag;
}

TIWLink::TIWLink(rtl::TComponent* owner) : TIWCustomControl(owner) { SetBounds(0, 0, 65, 17); }

TIWHTMLTagPtr TIWLink::RenderHTML(TIWCompContext&) {
  auto tag = TIWHTMLTag::CreateTag("a");
  // With a URL the browser follows the link itself, and no onclick is written even if a handler is
  // set.
  if (!FURL.empty()) {
    tag->AddStringParam("href", FURL);
  } else {
    // Following "#" would scroll the page to its top; the "return false" at the end of the onclick
    // script prevents that.
    tag->AddStringParam("href", "#");
    if (GetOnClick() || GetOnSubmit())
      tag->AddStringParam("onclick", "SubmitClickConfirm(" + JSStringLiteral(get_HTMLName()) + ",\"\"," +
                                         (FDoSubmitValidation ? "true" : "false") + ",\"\"); return false;");
  }
  tag->AddText(GetCaption());
  return tag;
}

TIWHTMLTagPtr TIWLink::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  // The caption is encoded first because this child is meant as inner markup: a caption "a<b" must
  // arrive as "a&lt;b" to be shown as typed.
  AddChild(*tag, "innerHTML", HTMLEncode(GetCaption()));
  return tag;
}

// Submit ends in Click, so a link with just an OnClick handler still needs the submit script;
// RenderHTML therefore writes it when either handler is set.
void TIWLink::Submit(const std::string& param) {
  inherited::Submit(param);
  Click();
}

TIWButton::TIWButton(rtl::TComponent* owner) : TIWCustomControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

TIWHTMLTagPtr TIWButton::RenderHTML(TIWCompContext&) {
  std::string name = get_HTMLName();
  auto tag = TIWHTMLTag::CreateTag("input");
  tag->AddStringParam("type", "button");
  tag->AddStringParam("name", name);
  tag->AddStringParam("id", name);
  tag->AddStringParam("value", GetCaption());
  tag->AddBoolParam("disabled", !GetEnabled());
  // FConfirmation is passed as the last argument, where links and edits pass an empty string.
  // Without either handler the button has no script and a press sends nothing.
  if (GetOnClick() || GetOnSubmit())
    tag->AddStringParam("onclick", "SubmitClickConfirm(" + JSStringLiteral(name) + ",\"\"," +
                                       (FDoSubmitValidation ? "true" : "false") + "," +
                                       JSStringLiteral(FConfirmation) + "); return false;");
  return tag;
}

TIWHTMLTagPtr TIWButton::RenderAsync(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderAsync(context);
  // The button is an input element, so its caption is its value and not inner markup.
  AddChild(*tag, "value", GetCaption());
  return tag;
}

// As with links, the inherited Submit runs before Click.
void TIWButton::Submit(const std::string& param) {
  inherited::Submit(param);
  Click();
}

}  // namespace iw
