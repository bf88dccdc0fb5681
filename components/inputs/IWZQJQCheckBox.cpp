/*
 * Holds the checkbox inputs and the helpers they work with: scripts that keep a hidden input in
 * step with the widget, a reader for the posted state, and a data link that maps a checked state
 * to a field and back. In the widget-based control, the change script copies the browser's state
 * into the hidden input. SetValue parses a posted text, sets the checked state and updates the
 * link, and DataLinkUpdateData writes the state to the field. The other way, the ZQLinkedInput
 * steps react to data set events and act on a control only through the callbacks of a
 * TZQLinkedInput. Caption and value changes are queued in FChanges until WriteWidgetScript sends
 * them.
 */
#include "components/inputs/IWZQJQCheckBox.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// The path is that of the checkbox plugin, whatever the function's name suggests; the debug switch
// picks the readable or the minified script.
std::string IWZQJQUIComboBoxJSFile() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.ui.checkbox.js" : "jquery_ui/plugins/jquery.ui.checkbox.min.js";
}

std::string IWZQJQUIComboBoxCSSFile() {
  return ZQJavascriptDebug() ? "jquery.ui.checkbox.css" : "jquery.ui.checkbox.min.css";
}

void ZQAddCheckRadioSheetLink(iw::TIWHTMLTag* ATag, bool ADesigning) {
  ZQAddStyleSheetLink(ATag, ZQGetLink(ZQCssUrlBase, IWZQJQUIComboBoxCSSFile(), ADesigning, true, true, true));
}

// AValue goes into the script as an expression, not as a string literal, so callers must pass
// browser code that yields the value. The input is found by its name attribute, not by an id:
// AInput "CHK1_JQ_DATA" selects input[name="CHK1_JQ_DATA"].
std::string ZQHiddenInputStoreScript(const std::string& AInput, const std::string& AValue) {
  // The input's element stands on a line of its own in debug mode: the
  // script has three lines, each ended with the debug line break.
  const TZQPart input =
      TZQPart::Expr(TZQScriptWriter(TZQPart::Select("input[name=\"" + AInput + "\"]", '\'').Code()).Break().Take());
  return ZQLinesText(TZQBreaks::AfterEach,
                     [&](TZQWidgetOps& ops) { ops.StoreInput(input, AInput, TZQValue::Code(AValue)); });
}

// The stored value is a call that reads the widget's "checked" option when the script runs. The
// script text therefore does not depend on the state the server holds while building it.
std::string ZQCheckStateInputScript(const std::string& AElement, const std::string& AInput) {
  return ZQHiddenInputStoreScript(AInput, AElement + ".checkbox(\"option\",\"checked\")");
}

// AValue is "on:off", split at the first colon: "Y:N" returns "Y" for a checked box and "N" for an
// unchecked one. Without a colon the whole text is the checked value and the other one is empty;
// in "a:b:c" the second text is "b:c". The script is a bare body that expects the variables
// "operation" and "value" in the scope it is placed in.
std::string ZQCheckGridValueScript(const std::string& AElement, const std::string& AValue) {
  const std::size_t colon = AValue.find(':');
  const std::string on = colon == std::string::npos ? AValue : AValue.substr(0, colon);
  const std::string off = colon == std::string::npos ? std::string() : AValue.substr(colon + 1);
  // The two texts go in as string literals: a text never becomes code.
  TIWZQJScript js;
  js.Add("if (operation==\"get\") {");
  js.Add("  var b = " + AElement + ".checkbox(\"option\",\"checked\");");
  js.Add(TZQScriptWriter("  if (b) return ").Str(on).Code("; else return ").Str(off).Code(";").Take());
  js.Add("}");
  js.Add("else {");
  // Only the checked text is compared. With "Y:N" the value "Y" checks the box, and "N" or another
  // text unchecks it.
  js.Add(TZQScriptWriter("  " + AElement + ".checkbox(\"option\",\"checked\",value == ").Str(on).Code(");").Take());
  js.Add("}");
  return js.GetText();
}

// Numbers are tried first, in the invariant format, so the result does not depend on the server's
// regional settings: "0" is unchecked, "1" and "-1" are checked. Then "true" and "false" are
// accepted in either case. For other text, such as "on", the result is false and AChecked keeps
// what the caller put in it.
bool ZQTryPostedCheckState(const std::string& AText, bool& AChecked) {
  double number = 0;
  if (rtl::TryStrToFloat(AText, number, rtl::TFormatSettings::Invariant())) {
    AChecked = number != 0;
    return true;
  }
  if (rtl::SameText(AText, "True") || rtl::SameText(AText, "False")) {
    AChecked = rtl::SameText(AText, "True");
    return true;
  }
  return false;
}

// ===========================================================================
// TIWZQCheckDataLink
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQCheckDataLink, "IWZQJQCheckBox") {
  c.Constructor<rtl::TObject, rtl::TPersistent*>();
  c.Prop("FalseValue", &TIWZQCheckDataLink::GetFalseValue, &TIWZQCheckDataLink::SetFalseValue).Default(std::string());
  c.Prop("TrueValue", &TIWZQCheckDataLink::GetTrueValue, &TIWZQCheckDataLink::SetTrueValue).Default(std::string());
}

TIWZQCheckDataLink::TIWZQCheckDataLink(rtl::TPersistent* AOwner) : TIWZQFieldDataLink(AOwner) {}

// A missing or null field reads as unchecked. FalseValue plays no part here: with TrueValue "Y"
// the field text "y" is checked, and a different text is unchecked.
bool TIWZQCheckDataLink::ReadChecked() const {
  db::TField* field = GetField();
  if (!field || field->IsNull()) return false;
  // A TrueValue that is empty or only spaces counts as not set, and the field is then read as a
  // boolean.
  if (rtl::Trim(FTrueValue).empty()) return field->GetAsBoolean();
  // A field the link may not modify shows what a grid would show.
  return rtl::SameText(GetCanModify() ? field->GetEditText() : field->GetDisplayText(), FTrueValue);
}

// Each state looks at its own text only. With TrueValue "Y" and an empty FalseValue, checking
// writes the text "Y" while unchecking sets the field to boolean false. Without a field nothing is
// written and no event runs.
void TIWZQCheckDataLink::WriteChecked(bool AChecked, rtl::TObject* AControl) {
  db::TField* field = GetField();
  if (!field) return;
  const std::string& text = AChecked ? FTrueValue : FFalseValue;
  if (!rtl::Trim(text).empty())
    SetFieldText(text);
  else
    field->SetAsBoolean(AChecked);
  // Raised after the write, so the handler finds the new value already in the field.
  if (GetOnUpdateField().Assigned()) GetOnUpdateField()(AControl);
}

// ===========================================================================
// The data-link steps of the inputs
// ===========================================================================

namespace {

// A null field is handed on as a null pointer, so a control's ShowField has a single "no value"
// case to handle. The OnUpdateControl handler runs last, also without a field, and can thus
// replace what was just shown.
void ShowLinkedField(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink) {
  db::TField* field = ALink->GetField();
  AInput.ShowField(field && !field->IsNull() ? field : nullptr);
  if (ALink->GetOnUpdateControl().Assigned()) ALink->GetOnUpdateControl()(AInput.Control);
}

void FollowEditCss(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink) {
  if (!AInput.Control->IsDesigning() && !ALink->GetStateEditCss().empty())
    CheckDataLinkStateEditCss(AInput.Element, AInput.GetEnabled(), ALink->GetStateEditCss());
}

}  // namespace

// Without a data set the control is left as it is. Otherwise the order matters: a later step may
// overrule or read what an earlier one set.
void ZQLinkedInputActiveChange(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink) {
  db::TDataSource* source = ALink ? ALink->GetDataSource() : nullptr;
  db::TDataSet* data = source ? source->GetDataSet() : nullptr;
  if (!data) return;
  // This comes before the editing step, which has the last word. With scoEnable and a data set
  // that is open but not being edited, the input is enabled here and disabled again by
  // ApplyEditing.
  if (AInput.EnableByActive && !AInput.Control->IsDesigning()) AInput.SetEnabled(data->GetActive());
  // A closed data set counts as not editing, whatever the link reports.
  if (const auto op = ALink->GetStateChangeOperation(); op != scoNone)
    AInput.ApplyEditing(op, data->GetActive() && ALink->GetEditing());
  // Must follow the two steps above, because it reads the enabled state they leave behind.
  FollowEditCss(AInput, ALink);
  ShowLinkedField(AInput, ALink);
}

// Nothing is shown while the link reports its controls as disabled.
void ZQLinkedInputDataChange(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink) {
  if (!ALink || !ALink->GetControlsEnabled()) return;
  ShowLinkedField(AInput, ALink);
}

// With scoNone the edit css is left alone too; it is followed here only when the editing state
// changes the control.
void ZQLinkedInputEditingChange(const TZQLinkedInput& AInput, TIWZQFieldDataLink* ALink) {
  if (!ALink) return;
  const auto op = ALink->GetStateChangeOperation();
  if (op == scoNone) return;
  AInput.ApplyEditing(op, ALink->GetEditing());
  FollowEditCss(AInput, ALink);
}

// ===========================================================================
// TIWZQJQCheckExOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCheckExOptions, "IWZQJQCheckBox") { ZQ_OPTION_PUBLISH(c, ZQ_CHECK_EX_OPTIONS); }

void TIWZQJQCheckExOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CHECK_EX_OPTIONS);
}

TIWZQJQCustomCheckBoxEx* TIWZQJQCheckExOptions::CheckButton() const {
  return RequireOwner<TIWZQJQCustomCheckBoxEx>();
}

// Written with or without a user handler, unlike the click script, so a change reaches the hidden
// input in both cases. Placing it before the handler lets a callback made there post the new
// state.
std::string TIWZQJQCheckExOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  return static_cast<TIWZQJQCheckExOptions*>(AOptions)->CheckButton()->HiddenInputScript();
}

std::string TIWZQJQCheckExOptions::ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQCheckExOptions*>(AOptions);
  // A click with a handler refreshes the input before its callback, so that
  // the handler sees the new state; a bare click is not written at all.
  return o->GetOnClick()->GetHasUserScript() ? o->CheckButton()->HiddenInputScript() : std::string();
}

// ===========================================================================
// TIWZQJQCustomCheckBoxEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomCheckBoxEx, "IWZQJQCheckBox") {}

RTL_DEFINE_CLASS(TIWZQJQCheckBoxEx, "IWZQJQCheckBox") {
  c.Prop("DataLink", &TIWZQJQCheckBoxEx::GetCheckDataLink, &TIWZQJQCheckBoxEx::SetCheckDataLink)
      .Stored(&TIWZQJQCheckBoxEx::GetHasDataLink);
  c.Prop("Enabled", [](TIWZQJQCheckBoxEx* b) { return b->GetEnabled(); },
         [](TIWZQJQCheckBoxEx* b, bool v) { b->SetEnabled(v); })
      .Default(true);
  // Must name the same css as the constructor, as must the LoadHidden default below: both describe
  // the state of a fresh control. Change them together.
  c.Redeclare("Css").Stored([](TIWZQJQCheckBoxEx* b) { return b->GetCss() != IWZQJQNoBorderCss; });
  c.Prop("Caption", &TIWZQJQCheckBoxEx::GetCaption, &TIWZQJQCheckBoxEx::SetCaption).Default(std::string());
  c.Prop("Value", &TIWZQJQCheckBoxEx::GetValue, &TIWZQJQCheckBoxEx::SetValue_).Default(std::string());
  c.Prop("CaptionPosition", &TIWZQJQCheckBoxEx::GetCaptionPosition, &TIWZQJQCheckBoxEx::SetCaptionPosition)
      .Default(jqcpRight);
  c.Prop("JQCheckExOptions", &TIWZQJQCheckBoxEx::GetJQCheckExOptions, &TIWZQJQCheckBoxEx::SetJQCheckExOptions)
      .Stored(&TIWZQJQCheckBoxEx::HasJQCheckExOptions);
  c.Prop("JQEvents", &TIWZQJQCheckBoxEx::GetJQEvents, &TIWZQJQCheckBoxEx::SetJQEvents);
  c.Redeclare("LoadHidden").Default(true);
}

TIWZQJQCustomCheckBoxEx::TIWZQJQCustomCheckBoxEx(rtl::TComponent* AOwner) : TZQLinkedJQInput(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 21);
  SetCss(IWZQJQNoBorderCss);
  SetLoadHidden(true);
}

TIWZQJQCustomCheckBoxEx::~TIWZQJQCustomCheckBoxEx() { FJQCheckExOptions.Free(); }

TIWZQJQCheckExOptionsClass TIWZQJQCustomCheckBoxEx::GetOptionsClass() { return TIWZQJQCheckExOptions::StaticClass(); }

// Throws instead of returning null, so callers use the result without a check. Code that may run
// without a link asks GetHasDataLink first, as SetValue does.
TIWZQCheckDataLink* TIWZQJQCustomCheckBoxEx::GetCheckDataLink() {
  auto* link = dynamic_cast<TIWZQCheckDataLink*>(GetDataLink());
  if (!link) throw rtl::EInvalidCast("Invalid class typecast");
  return link;
}

// A descendant that overrides this must still give a TIWZQCheckDataLink or a class derived from
// it, because GetCheckDataLink casts to that type.
const rtl::TClassInfo* TIWZQJQCustomCheckBoxEx::GetDataLinkClass() { return TIWZQCheckDataLink::StaticClass(); }

std::string TIWZQJQCustomCheckBoxEx::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomCheckBoxEx::GetDocumentationLink() { return {}; }

// The enabled state is the reverse of the options' Disabled. Peek reads the options without asking
// for them to be made; a control that has none counts as enabled.
bool TIWZQJQCustomCheckBoxEx::GetEnabled() const {
  return !HasJQCheckExOptions() || !FJQCheckExOptions.Peek()->GetDisabled();
}

// Comparing first means that enabling an untouched control returns before GetJQCheckExOptions is
// called.
void TIWZQJQCustomCheckBoxEx::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  GetJQCheckExOptions()->SetDisabled(!AValue);
}

// Adds Enabled to the properties the base already takes out, since this control carries that state
// in the widget's disabled option.
iw::TIWAsyncCommonProperties TIWZQJQCustomCheckBoxEx::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

void TIWZQJQCustomCheckBoxEx::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  FCaption = AValue;
  ChangeInBrowser(bcCaption);
  DesignTimeRefresh();
}

// Sets the value attribute of the checkbox. The checked state is a different thing: SetValue,
// without the underscore, takes that from the posted text.
void TIWZQJQCustomCheckBoxEx::SetValue_(const std::string& AValue) {
  if (AValue == FValue) return;
  FValue = AValue;
  ChangeInBrowser(bcValue);
}

void TIWZQJQCustomCheckBoxEx::ChangeInBrowser(TBrowserChange AChange) {
  ZQMarkChange(this, this, FChanges, AChange);
}

// No browser change is queued here; the position takes effect when GetHtmlTag next builds the
// markup.
void TIWZQJQCustomCheckBoxEx::SetCaptionPosition(TIWZQJQCheckBoxExCaptionPos AValue) {
  if (AValue == FCaptionPosition) return;
  FCaptionPosition = AValue;
  DesignTimeRefresh();
}

// ---------------------------------------------------------------------------
// Browser-side actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomCheckBoxEx::jsSetCheckValue(const std::string& AValue) {
  return TZQScriptWriter(GetIDJQuery()).Code(".checkbox(\"setValue\",").Str(AValue).Code(");").Take();
}

// Only sends the script and leaves FValue as it is; SetValue_ is the call that also stores the
// text. SetCheckCaption and SetCaption differ in the same way.
void TIWZQJQCustomCheckBoxEx::SetCheckValue(const std::string& AValue) {
  AddJavaScriptToResponse(jsSetCheckValue(AValue), true, true);
}

std::string TIWZQJQCustomCheckBoxEx::jsSetCheckCaption(const std::string& ACaption) {
  return TZQScriptWriter(GetIDJQuery()).Code(".checkbox(\"setCaption\",").Str(ACaption).Code(");").Take();
}

void TIWZQJQCustomCheckBoxEx::SetCheckCaption(const std::string& ACaption) {
  AddJavaScriptToResponse(jsSetCheckCaption(ACaption), true, true);
}

std::string TIWZQJQCustomCheckBoxEx::jsSetVisibility() {
  // The base script comes first, then the ".ui-checkbox" element inside the control gets its own
  // display: "inline-block" when visible, "none" when hidden.
  return TIWZQJQContainer::jsSetVisibility() + TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
           ops.At(TZQPart::Within(GetHTMLName(), ".ui-checkbox"))
               .Css("display", TZQValue::Str(GetVisible() ? "inline-block" : "none"));
         });
}

// For the HTML name "CHK1" this gives "CHK1_JQ_DATA". HiddenInputScript stores under this name, so
// both must stay in step.
std::string TIWZQJQCustomCheckBoxEx::HiddenInputName() { return GetJQHTMLName() + "_DATA"; }

std::string TIWZQJQCustomCheckBoxEx::HiddenInputScript() {
  return ZQCheckStateInputScript(GetIDJQuery(), HiddenInputName());
}

// ---------------------------------------------------------------------------
// Grid cell editor
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomCheckBoxEx::GetCustomValueScript(const std::string& AValue) {
  return ZQCheckGridValueScript(GetIDJQuery(), AValue);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

void TIWZQJQCustomCheckBoxEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(IWZQJQUIComboBoxJSFile());
}

iw::TIWHTMLTagPtr TIWZQJQCustomCheckBoxEx::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, IWZQJQUIComboBoxCSSFile(), IsDesigning());
  return result;
}

// Here the style sheet link is put on the tag itself, while RenderHTML hands it to the render
// context. A null tag from the base is passed on unchanged.
iw::TIWHTMLTagPtr TIWZQJQCustomCheckBoxEx::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (tag) ZQAddCheckRadioSheetLink(tag.get(), IsDesigning());
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomCheckBoxEx::GetHtmlTag(iw::TIWCompContext&) {
  TIWZQJQCheckExOptions* o = GetJQCheckExOptions();
  const std::string id = GetJQHTMLName();
  // A holder without a tag name of its own, so that the label and the input can stand side by
  // side.
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  // Called at one of two places below, so the caption position is simply the order of the
  // elements. The "for" attribute carries the input's id, which lets a click on the caption toggle
  // the box.
  auto caption = [&] {
    iw::TIWHTMLTag* label = result->AddTag("label");
    label->AddStringParam("for", id);
    label->AddStringParam("class", "ui-checkbox-caption");
    label->AddText(FCaption);
  };
  if (FCaptionPosition == jqcpLeft) caption();
  iw::TIWHTMLTag* input = result->AddTag("input");
  input->AddStringParam("id", id);
  input->AddStringParam("type", "checkbox");
  if (!FValue.empty()) input->AddStringParam("value", FValue);
  if (o->GetChecked()) input->AddStringParam("checked", "checked");
  if (o->GetDisabled()) input->AddStringParam("disabled", "disabled");
  if (const std::string tabIndex = ZQTabIndexAttr(this); !tabIndex.empty()) input->AddStringParam("tabindex", tabIndex);
  if (FCaptionPosition == jqcpRight) caption();
  return result;
}

// AChanged selects one of three jobs: null creates the whole widget, an empty list sends only the
// queued caption and value changes, and a filled list writes setters for the changed options.
void TIWZQJQCustomCheckBoxEx::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQCheckExOptions* o = GetJQCheckExOptions();
  if (AChanged && AChanged->GetCount() == 0) {
    // The change set alone: one text, each change's statement after the
    // other with its last value.
    std::string text;
    // Whatever is not bcCaption is sent as a value, so a further kind of TBrowserChange would need
    // a branch of its own here.
    for (const TZQChangeSet::TMark& m : FChanges.Take())
      text += m.Row == bcCaption ? jsSetCheckCaption(FCaption) : jsSetCheckValue(FValue);
    if (!text.empty()) TZQWidgetOps(AScript).Splice(std::move(text));
    return;
  }
  if (AChanged) {
    ZQJQWidgetOptionSetters(AScript, GetIDJQueryElem(), GetIDJQuery(), o->GetWidgetName(), o, AChanged);
    return;
  }
  // The markup built by GetHtmlTag already holds the current caption and value, so changes still
  // queued would only repeat them.
  FChanges.Clear();
  AScript->Add(ZQJQWidgetCreate(GetIDJQuery(), o->GetWidgetName(), o) + ";");
  // Has to follow the creation: the script addresses a ".ui-checkbox" element, which GetHtmlTag
  // does not write.
  if (!GetVisible()) AScript->Add(jsSetVisibility());
}

// ---------------------------------------------------------------------------
// Posted state
// ---------------------------------------------------------------------------

void TIWZQJQCustomCheckBoxEx::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  bool checked = false;
  // A text that is neither a number nor true or false leaves both the checked state and the field
  // alone.
  if (!ZQTryPostedCheckState(AValue, checked)) return;
  SetChecked(checked);
  // Comes after SetChecked because DataLinkUpdateData writes the state that GetChecked returns.
  if (GetHasDataLink()) GetCheckDataLink()->Update();
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

TZQLinkedInput TIWZQJQCustomCheckBoxEx::LinkedInput() {
  // The callbacks capture this control by pointer, so the result must not outlive it.
  TZQLinkedInput in;
  in.Control = this;
  in.Element = TZQPart::Id(GetHTMLName()).Code();
  in.GetEnabled = [this] { return GetEnabled(); };
  in.SetEnabled = [this](bool AValue) { SetEnabled(AValue); };
  // Editing true enables the box under scoEnable, or clears read-only under scoReadOnly. Other
  // operations do nothing.
  in.ApplyEditing = [this](TIWZQFieldDataLinkStateChangeOperation AOperation, bool AEditing) {
    if (AOperation == scoEnable) SetEnabled(AEditing);
    if (AOperation == scoReadOnly) GetJQCheckExOptions()->SetReadOnly(!AEditing);
  };
  // The field only tells whether there is a value; the state itself is read through the link so
  // that TrueValue applies. Without a field the link is not asked and the box is unchecked.
  in.ShowField = [this](db::TField* AField) { SetChecked(AField && GetCheckDataLink()->ReadChecked()); };
  return in;
}

void TIWZQJQCustomCheckBoxEx::DataLinkUpdateData() {
  TIWZQJQContainer::DataLinkUpdateData();
  GetCheckDataLink()->WriteChecked(GetChecked(), this);
}

// ===========================================================================
// Framework-based inputs
// ===========================================================================

void ZQInitFrameworkInput(iw::TIWBaseControl* AControl) {
  // Gives the framework-based inputs the same starting size and css as the TIWZQJQCustomCheckBoxEx
  // constructor, and keeps the position they have.
  AControl->SetBounds(AControl->GetLeft(), AControl->GetTop(), 100, 21);
  AControl->SetCss(IWZQJQNoBorderCss);
  AControl->GetStyleRenderOptions()->SetRenderFont(false);
}

// Compares with the css set by ZQInitFrameworkInput; the two must name the same constant.
bool ZQFrameworkInputCssStored(const iw::TIWBaseControl* AControl) { return AControl->GetCss() != IWZQJQNoBorderCss; }

RTL_DEFINE_CLASS(TIWCheckBoxStyleRenderOptions, "IWZQJQCheckBox") { ZQRedeclareFontlessSwitches(c); }

// ===========================================================================
// TIWZQJQCustomCheckBox
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomCheckBox, "IWZQJQCheckBox") {}

RTL_DEFINE_CLASS(TIWZQJQCheckBox, "IWZQJQCheckBox") {
  c.Prop("DataLink", &TIWZQJQCheckBox::GetDataLink, &TIWZQJQCheckBox::SetDataLink).Stored(&TIWZQJQCheckBox::HasDataLink);
  c.Redeclare("Enabled").Default(true);
  c.Redeclare("Css").Stored([](TIWZQJQCheckBox* b) { return ZQFrameworkInputCssStored(b); });
}

// The added class is made from the control's own name, "CHK1CSS" for "CHK1", so a style rule can
// address this one control.
std::string TIWZQJQCustomCheckBox::RenderCSSClass(iw::TIWCompContext& AContext) {
  return iw::TIWCheckBox::RenderCSSClass(AContext) + " " + get_HTMLName() + "CSS ";
}

void TIWZQJQCustomCheckBox::ShowField(db::TField* AField) { SetChecked(AField && Link()->ReadChecked()); }

// A missing link is simply skipped here, whereas GetCheckDataLink in the widget-based control
// throws.
void TIWZQJQCustomCheckBox::DataLinkUpdateData() {
  if (Link()) Link()->WriteChecked(GetChecked(), this);
}

// ===========================================================================
// TZQChoiceItem
// ===========================================================================

RTL_DEFINE_CLASS(TZQChoiceItem, "IWZQJQCheckBox") {}

TZQChoiceItem::TZQChoiceItem(rtl::TCollection* ACollection) : TZQIndexedCollectionItem(ACollection) {
  // An automatic value is not a key: only values given to the item are.
  FValue = ZQGenAutoID() + "-" + std::to_string(GetIndex());
}

// Published properties are copied only between items of exactly the same class. A
// TZQGroupedChoiceItem assigned to a plain TZQChoiceItem goes to the base method instead.
void TZQChoiceItem::Assign(rtl::TPersistent* Source) {
  if (Source && Source->ClassType() == ClassType()) {
    ZQCopyPublishedProps(Source, this, {}, true);
    return;
  }
  TZQIndexedCollectionItem::Assign(Source);
}

std::string TZQChoiceItem::GetDisplayName() const {
  return FCaption.empty() ? TZQIndexedCollectionItem::GetDisplayName() : FCaption;
}

// Stores the value and also records it as key 0 of the item. An item outside a collection gets
// only the value.
void TZQChoiceItem::KeyValue(const std::string& AValue) {
  FValue = AValue;
  if (GetCollection()) SetKey(0, rtl::Variant(AValue));
}

RTL_DEFINE_CLASS(TZQGroupedChoiceItem, "IWZQJQCheckBox") {}

}  // namespace zq
