#include "components/inputs/IWZQJQSpinEdit.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQPartWriter.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"

namespace zq {

namespace {

const char* const kSpinEditCss = "ui-widget ui-widget-content ui-corner-left";
/// The room of the up and down buttons at the right of the INPUT.
constexpr int kButtonsWidth = 18;

bool IsNoBound(const rtl::Variant& AValue) { return rtl::VarIsNull(AValue) || rtl::VarIsEmpty(AValue); }

/// A bound as script: its text as it stands, "null" for none.
std::string BoundScript(const rtl::Variant& AValue) {
  return IsNoBound(AValue) ? std::string("null") : TIWZQJQSpinOptions::BoundText(AValue);
}

}  // namespace

// ===========================================================================
// TIWZQJQSpinOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSpinOptions, "IWZQJQSpinEdit") {
  using T = TIWZQJQSpinOptions;
  c.Prop("PluginVersion", [](T*) { return T::PluginVersion(); }).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_SPIN_OPTIONS);
}

void TIWZQJQSpinOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SPIN_OPTIONS);
}

std::string TIWZQJQSpinOptions::BoundText(const rtl::Variant& AValue) {
  if (IsNoBound(AValue)) return {};
  if (AValue.IsFloat()) return rtl::FloatToStr(AValue.AsDouble(), rtl::TFormatSettings::Invariant());
  return rtl::VarToStr(AValue);
}

namespace {
/// Writes a bound as the script its text is (nothing for none).
bool PutBound(const rtl::Variant& ABound, const char* AName, const ISuperObject& AJson) {
  // Without an object the writer only counts what would be written.
  if (!IsNoBound(ABound) && AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO(AName, ISuperObject(new TSuperObject(TIWZQJQSpinOptions::BoundText(ABound), true)));
  return true;
}
}  // namespace

bool TIWZQJQSpinOptions::MinValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutBound(static_cast<TIWZQJQSpinOptions*>(AOptions)->GetMin(), "min", AJson);
}

bool TIWZQJQSpinOptions::MaxValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutBound(static_cast<TIWZQJQSpinOptions*>(AOptions)->GetMax(), "max", AJson);
}

void TIWZQJQSpinOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  if (IIWZQWidgetWriter* spin = OwnerOf<TIWZQJQCustomSpinEdit>()) spin->WriteWidgetScript(AScript, AMembers);
}

// ===========================================================================
// TIWZQJQCustomSpinEdit
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSpinEdit, "IWZQJQSpinEdit") {}

RTL_DEFINE_CLASS(TIWZQJQSpinEdit, "IWZQJQSpinEdit") {
  using T = TIWZQJQSpinEdit;
  ZQPublishEditProperties(c, kSpinEditCss);
  c.Prop("JQSpinOptions", &T::GetJQSpinOptions, &T::SetJQSpinOptions);
  c.Prop("Value", &T::GetValue, &T::SetValue_).Stored(true);
}

TIWZQJQCustomSpinEdit::TIWZQJQCustomSpinEdit(rtl::TComponent* AOwner) : TIWZQJQCustomEdit(AOwner) {
  TIWInnerEdit* inner = GetInnerEdit();
  if (IsDesigning()) {
    inner->SetAlign(vcl::alClient);
  } else {
    inner->SetAlign(vcl::alNone);
    inner->SetBounds(0, 0, inner->GetWidth(), inner->GetHeight());
  }
  inner->SetAlignment(vcl::taRightJustify);
  SetCss(kSpinEditCss);
}

TIWZQJQCustomSpinEdit::~TIWZQJQCustomSpinEdit() { FSpinOptions.Free(); }

// ---------------------------------------------------------------------------
// Value
// ---------------------------------------------------------------------------

double TIWZQJQCustomSpinEdit::GetValue() {
  TIWZQJQSpinOptions* o = GetJQSpinOptions();
  const std::string shown = GetInnerEdit()->GetText();
  // The spinner's own decimal point, whatever the process settings say.
  const std::string point = o->GetPoint().empty() ? std::string(".") : o->GetPoint();
  auto read = [&](bool ABare, double& AValue) {
    std::string text = shown;
    for (const std::string& part : {o->GetPrefix(), o->GetSuffix(), o->GetGroup()})
      if (!part.empty()) text = rtl::StringReplace(text, part, "", {rtl::rfReplaceAll});
    // A prefix or suffix whose blanks the user deleted (the spinner takes
    // "€7,25" for "€ 7,25" as well) goes too.
    if (ABare)
      for (const std::string& part : {o->GetPrefix(), o->GetSuffix()}) {
        const std::string bare = rtl::Trim(part);
        if (!bare.empty()) text = rtl::StringReplace(text, bare, "", {rtl::rfReplaceAll});
      }
    if (point != ".") text = rtl::StringReplace(text, point, ".", {rtl::rfReplaceAll});
    return rtl::TryStrToFloat(rtl::Trim(text), AValue, rtl::TFormatSettings::Invariant());
  };
  double value = 0;
  if (read(false, value) || read(true, value)) return value;
  return 0;
}

void TIWZQJQCustomSpinEdit::SetValue_(double AValue) {
  TIWZQJQSpinOptions* o = GetJQSpinOptions();
  const rtl::Variant min = o->GetMin(), max = o->GetMax(), value(AValue);
  if ((!IsNoBound(max) && value > max) || (!IsNoBound(min) && value < min))
    throw EIWZQJQuery(rtl::Format("The value must be between \"%s\" and \"%s\"",
                                  {TIWZQJQSpinOptions::BoundText(min), TIWZQJQSpinOptions::BoundText(max)}));
  std::string text = rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant());
  if (!o->GetPoint().empty() && o->GetPoint() != ".")
    text = rtl::StringReplace(text, ".", o->GetPoint(), {rtl::rfReplaceAll});
  GetInnerEdit()->SetText(text);
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomSpinEdit::SpinnerCall() { return TZQPart::Id(GetJQHTMLName()).Code() + ".spinner"; }

std::string TIWZQJQCustomSpinEdit::jsIncrement() { return SpinnerMethod("increment"); }
std::string TIWZQJQCustomSpinEdit::jsDecrement() { return SpinnerMethod("decrement"); }
std::string TIWZQJQCustomSpinEdit::jsSetSpinValue(int AValue) { return SpinnerMethod("value", {TZQValue::Int(AValue)}); }
std::string TIWZQJQCustomSpinEdit::jsSetEnable(bool AEnable) { return SpinnerMethod(AEnable ? "enable" : "disable"); }
std::string TIWZQJQCustomSpinEdit::jsShowButtons(bool AShow, bool AAnimation) {
  return SpinnerMethod(AShow ? "showButtons" : "hideButtons", {TZQValue::Bool(AAnimation)});
}
std::string TIWZQJQCustomSpinEdit::jsUpdateSize() { return SpinnerMethod("updateSize") + ";"; }

std::string TIWZQJQCustomSpinEdit::SpinnerMethod(std::string_view AMethod, std::initializer_list<TZQValue> AArgs) {
  return ZQWidgetCallText(TZQPart::Id(GetJQHTMLName()).Code(), "spinner", AMethod, AArgs);
}

// Queued as statements: two actions in one answer stay two statements.
void TIWZQJQCustomSpinEdit::Increment() { AddJavaScriptToResponse(jsIncrement() + ";", false, true); }
void TIWZQJQCustomSpinEdit::Decrement() { AddJavaScriptToResponse(jsDecrement() + ";", false, true); }
void TIWZQJQCustomSpinEdit::SetSpinValue(int AValue) { AddJavaScriptToResponse(jsSetSpinValue(AValue) + ";", false, true); }
void TIWZQJQCustomSpinEdit::SetEnable(bool AEnable) { AddJavaScriptToResponse(jsSetEnable(AEnable) + ";", false, true); }
void TIWZQJQCustomSpinEdit::ShowButtons(bool AShow, bool AAnimation) {
  AddJavaScriptToResponse(jsShowButtons(AShow, AAnimation) + ";", false, true);
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void TIWZQJQCustomSpinEdit::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  TIWZQJQCustomEdit::SetEnabled(AValue);
}

void TIWZQJQCustomSpinEdit::WriteInputSwitch(TZQWidgetOps& AOps) {
  AOps.At(TZQPart::Id(GetJQHTMLName())).Method("spinner", {TZQValue::Str(GetEnabled() ? "enable" : "disable")});
}

bool TIWZQJQCustomSpinEdit::GetReadOnly() const { return FSpinOptions.Has() && FSpinOptions.Peek()->GetReadOnly(); }

void TIWZQJQCustomSpinEdit::SetReadOnly(bool AValue) {
  // The spinner's option sets the INPUT's read-only state with its buttons.
  ZQInnerChangeSentByHost(GetInnerEdit(), GetGenerateAjaxResponse(nullptr),
                          [&] { TIWZQJQCustomEdit::SetReadOnly(AValue); });
  GetJQSpinOptions()->SetReadOnly(AValue);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomSpinEdit::RenderHTML(iw::TIWCompContext& AContext) {
  TIWInnerEdit* inner = GetInnerEdit();
  inner->SetBounds(inner->GetLeft(), inner->GetTop(), GetWidth() - kButtonsWidth, GetHeight());
  iw::TIWHTMLTagPtr result = TIWZQJQCustomEdit::RenderHTML(AContext);
  if (result) result->AddStringParam("class", "ui-spinner-container");
  return result;
}

std::string TIWZQJQCustomSpinEdit::SpinnerPluginFile() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.ui.spinner.js" : "jquery_ui/plugins/jquery.ui.spinner.min.js";
}

void TIWZQJQCustomSpinEdit::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomEdit::GetScriptLinks(AList);
  AList->Add(SpinnerPluginFile());
}

void TIWZQJQCustomSpinEdit::WriteSpinner(TZQWidgetOps& AOps) {
  const TZQPart input = TZQPart::Element(this);
  if (!IsDesigning()) AOps.At(input).Method("css", {TZQValue::Json(SO("{\"border-width\":\"1px\"}"))});
  AOps.At(input).Create("spinner", GetJQSpinOptions()->GetJSon());
}

std::string TIWZQJQCustomSpinEdit::GetRenderScript() {
  // The spinner's ready function comes after the edit's, its lines as the
  // script list writes them (a blank after each outside debug mode).
  TIWZQJScript js;
  {
    TZQWidgetOps ops(&js);
    ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function(){").Take());
    TZQPartWriter([this](TZQWidgetOps& spinner) { WriteSpinner(spinner); }).WriteWidgetScript(&js, nullptr);
    ops.Raw("});");
  }
  std::string script = TIWZQJQCustomEdit::GetRenderScript() + js.GetText();
  if (GetEnabled()) return script;
  TIWZQJScript disable;
  disable.Add(jsSetEnable(false) + ";");
  disable.Add(ZQIfDebug("\t"));
  return script + ZQLinesText(TZQBreaks::Between, disable);
}

void TIWZQJQCustomSpinEdit::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQSpinOptions* o = FSpinOptions.Peek();
  if (!AChanged || !o || !AChanged->GetSetter() || AChanged->GetSetter()->GetJSonObj() != o) {
    TIWZQJQCustomEdit::WriteWidgetScript(AScript, AChanged);
    return;
  }
  TZQJSonMember* min = o->GetClassData()->GetMember(TIWZQJQSpinOptions::jqspMin);
  TZQJSonMember* max = o->GetClassData()->GetMember(TIWZQJQSpinOptions::jqspMax);
  // A new range goes in bound by bound, unchecked, and is applied once both
  // are there: the old value or the old other bound never refuses it.
  const bool range = AChanged->GetItemByMember(min) && AChanged->GetItemByMember(max);
  if (range) {
    AChanged->Remove(min);
    AChanged->Remove(max);
  }
  const TZQPart element = TZQPart::Id(GetJQHTMLName());
  const TZQPart ui = TZQPart::Expr("ui");
  TZQWidgetOps ops(AScript);
  const int first = AScript->GetCount();
  const bool options = ops.Options(element, ui, "spinner", o, AChanged);
  if (range) {
    TIWZQJScript bounds;
    {
      TZQWidgetOps b(&bounds);
      if (!options) b.Splice(TZQScriptWriter("var ui=").Code(element.Code()).Code(";").Take());
      b.At(ui).Call("spinner", "specialSetOption", {TZQValue::Str("max"), TZQValue::Code(BoundScript(o->GetMax()))});
      b.At(ui).Call("spinner", "specialSetOption", {TZQValue::Str("min"), TZQValue::Code(BoundScript(o->GetMin()))});
      if (!options) b.At(ui).Method("data", {TZQValue::Str("spinner")}).Method("_procOptions");
    }
    // The bounds go first, right after "var ui=".
    const int at = options ? first + 1 : first;
    for (int i = 0; i < bounds.GetCount(); ++i) AScript->Insert(at + i, bounds.Get(i));
  }
}

std::string TIWZQJQCustomSpinEdit::GetDocumentationLink() { return "https://github.com/btburnett3/jquery.ui.spinner"; }

std::string TIWZQJQCustomSpinEdit::GetAfterResizeScript() { return jsUpdateSize(); }

}  // namespace zq
