/*
 * Builds the jQuery UI slider's markup, style and scripts, and takes its posted value back into
 * the server-side options. On the way out, the slider's options supply the "change" script that
 * fills the hidden input and the "slide" script that updates the output control, whose text comes
 * from the template expression. On the way back, SetValueByName recognises the hidden input's name
 * and passes the text to SetValue, which parses it into Value or Values. The output options point
 * back to the slider options, because choosing a framework combo box also rewrites Range and Max
 * there.
 */
#include "components/inputs/IWZQJQSlider.h"

#include <string_view>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWControls.h"

namespace zq {

namespace {

// SetOutputControl makes the same type test: the control whose selectedIndex is scripted here must
// be the one that had Max fitted to its entries there.
bool IsComboBox(vcl::TControl* AControl) { return dynamic_cast<iw::TIWComboBox*>(AControl) != nullptr; }

/// A placeholder's script: the widget's value for the ones the slider
/// knows, else the placeholder as it stands.
std::string PlaceholderScript(const std::string& APlaceholder, bool AWithValues) {
  if (AWithValues) {
    if (APlaceholder == "{values[0]}") return "ui.values[0]";
    if (APlaceholder == "{values[1]}") return "ui.values[1]";
  } else if (APlaceholder == "{value}") {
    return "ui.value";
  }
  return APlaceholder;
}

}  // namespace

std::string ZQSliderFormatExpression(const std::string& ATemplate, bool AWithValues) {
  // The template's pieces: literal, placeholder, literal, ..., literal (a
  // placeholder runs from a "{" to the next "}").
  std::vector<std::string_view> literals;
  std::vector<std::string> placeholders;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = ATemplate.find('{', pos);
    const std::size_t close = open == std::string::npos ? std::string::npos : ATemplate.find('}', open);
    // A "{" without a later "}" starts no placeholder: "a{b" stays one literal, 'a{b'.
    if (close == std::string::npos) {
      literals.emplace_back(ATemplate.data() + pos, ATemplate.size() - pos);
      break;
    }
    literals.emplace_back(ATemplate.data() + pos, open - pos);
    placeholders.push_back(PlaceholderScript(ATemplate.substr(open, close + 1 - open), AWithValues));
    pos = close + 1;
  }
  auto literal = [](std::string& out, std::string_view text) { rtl::AppendJSStringLiteral(out, text, '\''); };
  std::string out;
  const std::size_t n = placeholders.size();
  if (n == 0) {
    literal(out, literals[0]);
    return out;
  }
  // Every character outside the placeholders stays inside a literal; a
  // placeholder that opens the text has no literal before it, else one that
  // closes the text none after it.
  const bool opens = literals.front().empty();
  // A lone placeholder keeps its empty closing literal, so "{value}" gives ui.value+'' and the
  // result is a string, not a number. With two, "{values[0]} - {values[1]}" both opens and closes,
  // giving ui.values[0]+' - '+ui.values[1].
  const bool closes = literals.back().empty() && !(n == 1 && opens);
  if (!opens) {
    literal(out, literals.front());
    out += "+";
  }
  for (std::size_t i = 0; i < n; ++i) {
    out += placeholders[i];
    if (i + 1 == n && closes) break;
    out += "+";
    // Written even when empty: "{values[0]}{values[1]}" becomes ui.values[0]+''+ui.values[1],
    // which joins the two numbers as text where a bare "+" would add them.
    literal(out, literals[i + 1]);
    if (i + 1 < n) out += "+";
  }
  return out;
}

// ===========================================================================
// TIWZQJQCustomSliderOutputOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSliderOutputOptions, "IWZQJQSlider") {
  using T = TIWZQJQCustomSliderOutputOptions;
  c.Prop("OutputControl", &T::GetOutputControl, &T::SetOutputControl);
  // The same default stands in the field's initialiser, in ResetProps and in OutputScript's
  // fallback for an empty template; change them together.
  c.Prop("FormatValue", &T::GetFormatValue, &T::SetFormatValue).Default("{value}");
}

TIWZQJQCustomSliderOutputOptions::TIWZQJQCustomSliderOutputOptions(TIWZQJQSliderOptions* AOptions)
    : FOptions(AOptions) {}

rtl::TPersistent* TIWZQJQCustomSliderOutputOptions::GetOwner() const { return FOptions; }

void TIWZQJQCustomSliderOutputOptions::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQCustomSliderOutputOptions*>(Source)) {
    // Goes through the setter, so copying a combo box output also sets Range and Max on the
    // options that own this object.
    SetOutputControl(src->GetOutputControl());
    FFormatValue = src->FFormatValue;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// The reference holds a component, so the cast gives null for one that is not a control as well as
// for an empty reference.
vcl::TControl* TIWZQJQCustomSliderOutputOptions::GetOutputControl() const {
  return dynamic_cast<vcl::TControl*>(FOutputControl.Get());
}

void TIWZQJQCustomSliderOutputOptions::SetOutputControl(vcl::TControl* AValue) {
  FOutputControl.Set(AValue);
  // Entries are numbered from 0, so a combo box with 5 of them gives Max 4. The count is read
  // once, at assignment. Null or another kind of control leaves Range and Max as they were.
  if (auto* combo = dynamic_cast<iw::TIWComboBox*>(AValue); combo && FOptions) {
    // The handle's top position is the last entry.
    FOptions->SetRange(rtl::Variant("min"));
    FOptions->SetMax(combo->GetItems()->GetCount() - 1);
  }
}

// Clears the reference directly; a Range and Max set earlier for a combo box are not restored
// here.
void TIWZQJQCustomSliderOutputOptions::ResetProps() {
  FOutputControl.Set(nullptr);
  FFormatValue = "{value}";
}

void TIWZQJQCustomSliderOutputOptions::RemoveControl(rtl::TComponent* AComponent) {
  if (AComponent && FOutputControl.Get() == AComponent) FOutputControl.Set(nullptr);
}

// ===========================================================================
// TIWZQJQSliderOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSliderOptions, "IWZQJQSlider") {
  using T = TIWZQJQSliderOptions;
  // The same table feeds AddMembers and the accessors, so an option added to it reaches all of
  // these together.
  ZQ_OPTION_PUBLISH(c, ZQ_SLIDER_OPTIONS);
  // The output control is the server's: the slide handler copies into it.
  c.Prop("OutputOptions", &T::GetOutputOptions, &T::SetOutputOptions).Attribute(zqpaServerOnly);
  // The table marks this option Custom; its property is published by hand here and its setter is
  // written out in the class.
  c.Prop("UseUIHeight", [](T* o) { return o->GetUseUIHeight(); }, [](T* o, bool v) { o->SetUseUIHeight(v); })
      .Index(soUseUIHeight)
      .Default(true);
}

// The output options only store the pointer during construction and first call through it in
// SetOutputControl.
TIWZQJQSliderOptions::TIWZQJQSliderOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQWidgetOptions(AOwner, APropName), FOutputOptions(this) {}

TIWZQJQSliderOptions::~TIWZQJQSliderOptions() = default;

void TIWZQJQSliderOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SLIDER_OPTIONS);
}

TIWZQJQCustomSlider* TIWZQJQSliderOptions::Slider() const {
  return RequireOwner<TIWZQJQCustomSlider>();
}

void TIWZQJQSliderOptions::ResetProps() {
  TIWZQJQWidgetOptions::ResetProps();
  FOutputOptions.ResetProps();
}

// The output options come last: if the source writes to a combo box, the Range and Max derived
// from its entries replace the ones just copied.
void TIWZQJQSliderOptions::Assign(rtl::TPersistent* Source) {
  TIWZQJQWidgetOptions::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQSliderOptions*>(Source)) FOutputOptions.Assign(src->GetOutputOptions());
}

// Range can hold a Boolean or a word. "min" does not parse as a Boolean, so it counts as a
// single-handle range.
bool TIWZQJQSliderOptions::IsTwoHandleRange() {
  bool two = false;
  return rtl::TryStrToBool(rtl::VarToStr(GetRange()), two) && two;
}

std::string TIWZQJQSliderOptions::OutputScript() {
  vcl::TControl* output = FOutputOptions.GetOutputControl();
  if (!output) return {};
  std::string format = FOutputOptions.GetFormatValue();
  if (format.empty()) format = "{value}";
  const bool combo = IsComboBox(output);
  // A combo box ignores the template, because its selectedIndex needs the bare number. The plain
  // "{value}" also skips the expression builder and passes the number itself.
  const std::string value =
      format == "{value}" || combo ? std::string("ui.value")
                                   : ZQSliderFormatExpression(format, GetValues()->GetCount() > 0);
  TZQScriptWriter w(TZQPart::Id(ZQGetCtrlHTMLName(output)).Code());
  // A label takes the text as HTML, so markup in the template is rendered. The [0] in the combo
  // box branch reaches the DOM element, since selectedIndex is a property of that and not of the
  // jQuery object.
  if (dynamic_cast<iw::TIWCustomLabel*>(output))
    w.Code(".html(" + value + ");");
  else if (combo)
    w.Code("[0].selectedIndex = " + value + ";");
  else
    w.Code(".val(" + value + ");");
  return w.Take();
}

// ABefore puts this ahead of the developer's "change" script, which can therefore already read the
// new value from the hidden input. The cast is unchecked: AOptions must be slider options.
std::string TIWZQJQSliderOptions::ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQSliderOptions*>(AOptions);
  ABefore = true;
  return TZQScriptWriter(o->IsTwoHandleRange() ? "var v = ui.values;" : "var v = ui.value;")
      .Break()
      .Code("ZQSetHiddenInputVal(")
      .Str(o->Slider()->HiddenInputName())
      .Code(", v);")
      .Take();
}

std::string TIWZQJQSliderOptions::SlideFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  return static_cast<TIWZQJQSliderOptions*>(AOptions)->OutputScript();
}

// True means there is nothing to write: no control to update and no user script. Either one alone
// keeps the handler.
bool TIWZQJQSliderOptions::SlideValue(TIWZQJSon* AOptions, const ISuperObject&) {
  auto* o = static_cast<TIWZQJQSliderOptions*>(AOptions);
  return !o->FOutputOptions.GetOutputControl() && !o->GetOnSlide()->GetHasUserScript();
}

// ===========================================================================
// TIWZQJQCustomSlider
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSlider, "IWZQJQSlider") {}

RTL_DEFINE_CLASS(TIWZQJQSlider, "IWZQJQSlider") {
  using T = TIWZQJQSlider;
  c.Prop("Enabled", [](T* s) { return s->GetEnabled(); }, [](T* s, bool v) { s->SetEnabled(v); }).Default(true);
  // Streamed only once the options exist, so an untouched slider stores none.
  c.Prop("JQSliderOptions", &T::GetJQSliderOptions, &T::SetJQSliderOptions).Stored(&T::HasJQSliderOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
}

TIWZQJQCustomSlider::TIWZQJQCustomSlider(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 150, 20);
  SetClip(false);
  // The slider writes its own width and height.
  GetStyleRenderOptions()->SetRenderSize(false);
}

TIWZQJQCustomSlider::~TIWZQJQCustomSlider() = default;

// A slider without options counts as enabled, which matches the default of Disabled, and asking
// does not need the options to exist.
bool TIWZQJQCustomSlider::GetEnabled() const {
  return !HasJQSliderOptions() || !FJQSliderOptions.Peek()->GetDisabled();
}

void TIWZQJQCustomSlider::SetEnabled(bool AValue) {
  // Enabling a fresh slider stops here and leaves its options untouched.
  if (AValue == GetEnabled()) return;
  GetJQSliderOptions()->SetDisabled(!AValue);
}

iw::TIWAsyncCommonProperties TIWZQJQCustomSlider::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

// The name listed here, the one ChangeFixedScript writes to and the one SetValueByName compares
// must stay the same, or the posted value is not picked up.
void TIWZQJQCustomSlider::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQContainer::GetInputControlNames(AList);
  AList->Add(HiddenInputName());
}

void TIWZQJQCustomSlider::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQContainer::SetValueByName(AName, AValue);
  // The widget raises "change" again for a setter, and "change" posts.
  if (rtl::SameText(AName, HiddenInputName())) ApplyPostedValue([&] { SetValue(AValue); });
}

void TIWZQJQCustomSlider::SetValue(const std::string& AValue) {
  TIWZQJQContainer::SetValue(AValue);
  TIWZQJQSliderOptions* o = GetJQSliderOptions();
  int value = 0;
  if (rtl::TryStrToInt(AValue, value)) {
    o->SetValue(value);
    return;
  }
  // Two whole numbers or nothing: the values are written into the page as
  // numbers, so nothing else may reach them.
  const std::size_t comma = AValue.find(',');
  if (comma == std::string::npos) return;
  const std::size_t next = AValue.find(',', comma + 1);
  int first = 0, second = 0;
  if (!rtl::TryStrToInt(AValue.substr(0, comma), first) ||
      !rtl::TryStrToInt(AValue.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1),
                        second))
    return;
  TIWZQJSonSimpleArray* values = o->GetValues();
  values->BeginUpdate();
  values->Clear();
  values->Add(std::to_string(first));
  values->Add(std::to_string(second));
  values->EndUpdate();
}

std::string TIWZQJQCustomSlider::GetCustomValueScript(const std::string&) {
  // The first fragment reads the widget's current value and the second sets it from a script
  // variable named value; the cell value passed in is not used.
  return GetValueAccessorScript(".slider(\"option\",\"value\")", ".slider(\"option\",\"value\",value);");
}

iw::TIWHTMLTagPtr TIWZQJQCustomSlider::DoRenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::DoRenderHTML(AContext);
  if (!tag) return tag;
  // The style has to be on the tag before it is read back below, where the border declarations are
  // taken out.
  RenderStyleToTag(tag.get());
  iw::TCssDeclarationList style(tag->GetParam("style"));
  style.Remove("border-style");
  style.Remove("border-width");
  tag->AddStringParam("style", style.Text());
  // The handles the widget makes have no text: the slider reads as a group named by the developer's hint, whose
  // handles the page names after it (the roles patch of the jQuery UI build).
  if (!GetHint().empty()) {
    tag->AddStringParam("role", "group");
    tag->AddStringParam("aria-label", GetHint());
  }
  return tag;
}

std::string TIWZQJQCustomSlider::RenderStyle(iw::TIWCompContext& AContext) {
  // The semicolon keeps the container's last declaration from running into the width. A slider 150
  // wide adds "width:150px;".
  std::string style = ZQInsertSemiColon(TIWZQJQContainer::RenderStyle(AContext));
  style += "width:" + std::to_string(GetWidth()) + "px;";
  if (!GetJQSliderOptions()->GetUseUIHeight()) style += "height:" + std::to_string(GetHeight()) + "px;";
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQCustomSlider::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  RenderStyleToTag(tag.get());
  std::string style;
  // The design view replaces the style just rendered with a slightly smaller box: 150 by 20
  // becomes 130 wide and, without UseUIHeight, 15 high. The 8 pixel left margin leaves 12 free on
  // the right.
  if (!GetJQSliderOptions()->GetUseUIHeight()) style = "height:" + std::to_string(GetHeight() - 5) + "px;";
  style += "margin-left:8px; margin-top: 3px; width:" + std::to_string(GetWidth() - 20) + "px;";
  tag->AddStringParam("style", style);
  return tag;
}

void TIWZQJQCustomSlider::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  WriteOptionsOrCreate(ops, TZQPart::Element(this), GetJQSliderOptions(), AChanged);
}

std::string TIWZQJQCustomSlider::GetDocumentationLink() { return "http://api.jqueryui.com/slider/"; }

std::string TIWZQJQCustomSlider::GetPluginDestroyJs() {
  // The container's own clean-up script runs first, then the widget's "destroy" call.
  return TIWZQJQContainer::GetPluginDestroyJs() + ZQJQWidgetCall(GetIDJQuery(), "slider", "destroy") + ";";
}

void TIWZQJQCustomSlider::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQSliderOptions* o = GetJQSliderOptions();
  o->GetOutputOptions()->ResetProps();
  o->SetOrientation(jqsooHorizontal);
}

}  // namespace zq
