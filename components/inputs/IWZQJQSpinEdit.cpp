/*
 * Puts number handling and spinner buttons on top of an ordinary edit. The inner edit's text is
 * the stored value: GetValue strips prefix and suffix and parses the rest with the spinner's
 * separators, and SetValue_ checks the bounds and writes the text back with the configured point.
 * The options object supplies bounds, separators and the read-only state to both directions as
 * well as to the page script. A full render goes through GetRenderScript, while options changed in
 * a callback arrive from GetMemberSetterScriptParts in WriteWidgetScript, which treats a changed
 * pair of bounds apart from other options. The js methods return a plugin call as text, and their
 * counterparts queue that text as a statement.
 */
#include "components/inputs/IWZQJQSpinEdit.h"

#include <algorithm>
#include <cctype>

#include "components/inputs/IWZQJQInputSupport.h"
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

// Both variant states without a value count as no bound; a bound of 0 is a real one.
bool IsNoBound(const rtl::Variant& AValue) { return rtl::VarIsNull(AValue) || rtl::VarIsEmpty(AValue); }

/// A bound as script: its text as it stands, "null" for none.
std::string BoundScript(const rtl::Variant& AValue) {
  // The text becomes an argument of a plugin call, where an empty string would leave a hole;
  // "null" takes a bound away in the browser. PutBound, used for the options object, leaves the
  // member out instead.
  return IsNoBound(AValue) ? std::string("null") : TIWZQJQSpinOptions::BoundText(AValue);
}

bool AllDigits(std::string_view AText) {
  // True for an empty text, so a caller that needs at least one digit has to check for that
  // itself. The cast is needed because isdigit is undefined for negative char values.
  return std::all_of(AText.begin(), AText.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

/// Digits in threes between `AGroup`s, one to three before the first: "1.234.567".
bool Grouped(std::string_view AWhole, std::string_view AGroup) {
  if (AGroup.empty()) return false;
  std::size_t at = AWhole.find(AGroup);
  if (at == std::string_view::npos || at < 1 || at > 3 || !AllDigits(AWhole.substr(0, at))) return false;
  // Trace of "1.234.567" with ".": the first separator is at 1, so the loop goes on with
  // "234.567", accepts "234", then finds no separator behind "567" and returns true. "1.23" fails
  // because its last piece has two digits.
  for (;;) {
    AWhole.remove_prefix(at + AGroup.size());
    at = AWhole.find(AGroup);
    // After the last separator `at` is npos and substr yields the whole rest, so the final group
    // has to pass the same length check before the loop may end.
    const std::string_view three = AWhole.substr(0, at);
    if (three.size() != 3 || !AllDigits(three)) return false;
    if (at == std::string_view::npos) return true;
  }
}

/// An unsigned number with the decimal point `APoint`, its whole part plain
/// digits or digits in threes between `AGroup`s, as "<digits>.<digits>" in
/// `ANumber`; false for any other text.
bool ReadUnsigned(std::string_view AText, std::string_view APoint, std::string_view AGroup, std::string& ANumber) {
  // Splits at the first point. Without one, substr with npos makes the whole text the whole part;
  // a second point stays in the fraction and fails the digit check there.
  const std::size_t at = AText.find(APoint);
  std::string_view whole = AText.substr(0, at);
  const std::string_view frac = at == std::string_view::npos ? std::string_view() : AText.substr(at + APoint.size());
  // One side may be missing but not both: "5." and ".5" are numbers, "." and the empty text are
  // not.
  if (!AllDigits(frac) || (whole.empty() && frac.empty())) return false;
  std::string digits(whole);
  if (!AllDigits(whole)) {
    // The separators are checked for their places before they are removed. With point "," and
    // group "." the text "1.234,50" has the whole part "1.234", which becomes "1234" and gives
    // "1234.50"; "12.34,50" is refused rather than read as 1234.5.
    if (!Grouped(whole, AGroup)) return false;
    digits = rtl::StringReplace(digits, std::string(AGroup), "", {rtl::rfReplaceAll});
  }
  // Fills the missing side with "0", so that ".5" becomes "0.5" and "5" becomes "5.0".
  ANumber = (digits.empty() ? "0" : digits) + "." + (frac.empty() ? "0" : std::string(frac));
  return true;
}

/// The number a text without its prefix and suffix stands for, read as the
/// spinner reads it: `APoint`, and `AGroup` between the digits in threes;
/// "." also stands for another decimal point where it cannot be a group.
bool ReadSpinNumber(std::string_view AText, const std::string& APoint, const std::string& AGroup, double& AValue) {
  // One sign is taken off and put back before the conversion, since ReadUnsigned knows digits and
  // separators alone. A second sign stays in the text and makes it fail.
  const bool minus = !AText.empty() && AText.front() == '-';
  if (!AText.empty() && (AText.front() == '-' || AText.front() == '+')) AText.remove_prefix(1);
  // An exponent, as SetValue_ writes a number from 1E15 and below 1E-4.
  std::string_view exponent;
  if (const std::size_t e = AText.find_first_of("eE"); e != std::string_view::npos) {
    // Cut off before point and groups are looked for, and appended again at the end: "1.5E+20" is
    // read as "1.5" and "E+20". An "e" without digits behind it, as in "5e", is no number.
    exponent = AText.substr(e);
    AText = AText.substr(0, e);
    std::string_view digits = exponent.substr(1);
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() || !AllDigits(digits)) return false;
  }
  std::string number;
  // The configured separators have the first say. With point "," and group "." the text "1.234" is
  // a group and gives 1234, while "7.25" fails here, because "25" is no group of three, and is
  // read as 7.25 by the second attempt.
  bool read = ReadUnsigned(AText, APoint, AGroup, number);
  // The keypad's decimal key types "." whatever the field's point.
  if (!read && APoint != "." && AText.find(APoint) == std::string_view::npos)
    read = ReadUnsigned(AText, ".", AGroup == "." ? std::string() : AGroup, number);
  // ReadUnsigned has already turned the number into the form with ".", which is why the invariant
  // settings fit whatever the field's own point is.
  return read && rtl::TryStrToFloat((minus ? "-" : "") + number + std::string(exponent), AValue,
                                    rtl::TFormatSettings::Invariant());
}

}  // namespace

// ===========================================================================
// TIWZQJQSpinOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSpinOptions, "IWZQJQSpinEdit") {
  using T = TIWZQJQSpinOptions;
  c.Prop("PluginVersion", [](T*) { return T::PluginVersion(); }).Attribute(zqpaServerOnly);
  // The same macro list makes the member enum, the accessors, the published properties and the
  // registered members, so an option is added or removed in that one place.
  ZQ_OPTION_PUBLISH_IN(c, T, ZQ_SPIN_OPTIONS);
}

void TIWZQJQSpinOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SPIN_OPTIONS);
}

std::string TIWZQJQSpinOptions::BoundText(const rtl::Variant& AValue) {
  if (IsNoBound(AValue)) return {};
  // Script needs "." whatever decimal separator the process uses: 0.5 written as "0,5" would be
  // two expressions. Other kinds of value, a text bound among them, go through VarToStr below.
  if (AValue.IsFloat()) return rtl::FloatToStr(AValue.AsDouble(), rtl::TFormatSettings::Invariant());
  return rtl::VarToStr(AValue);
}

namespace {
/// Writes a bound as the script its text is (nothing for none).
bool PutBound(const rtl::Variant& ABound, const char* AName, const ISuperObject& AJson) {
  // Without an object the writer only counts what would be written.
  if (!IsNoBound(ABound) && AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO(AName, ISuperObject(new TSuperObject(TIWZQJQSpinOptions::BoundText(ABound), true)));
  // Also true when there is no bound, although no member is put then.
  return true;
}
}  // namespace

bool TIWZQJQSpinOptions::MinValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // Named as the value writer of Min in this class's own member list, hence the cast down without
  // a check.
  return PutBound(static_cast<TIWZQJQSpinOptions*>(AOptions)->GetMin(), "min", AJson);
}

bool TIWZQJQSpinOptions::MaxValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return PutBound(static_cast<TIWZQJQSpinOptions*>(AOptions)->GetMax(), "max", AJson);
}

void TIWZQJQSpinOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  // The options don't know the page element, so the owning spin edit writes the script; options
  // without such an owner write nothing.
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
  // Value has no field behind it: reading parses the inner edit's text, and writing replaces that
  // text.
  c.Prop("Value", &T::GetValue, &T::SetValue_).Stored(true);
}

TIWZQJQCustomSpinEdit::TIWZQJQCustomSpinEdit(rtl::TComponent* AOwner) : TIWZQJQCustomEdit(AOwner) {
  TIWInnerEdit* inner = GetInnerEdit();
  if (IsDesigning()) {
    inner->SetAlign(vcl::alClient);
  } else {
    // At run time the inner edit must not follow the control's full width, because RenderHTML
    // makes it narrower to leave room for the buttons.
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
  // The spinner's own separators, whatever the process settings say.
  const std::string point = o->GetPoint().empty() ? std::string(".") : o->GetPoint();
  // The default changes with the point so that the two differ: with "," for both, "1,234" could be
  // a group or a fraction.
  const std::string group = !o->GetGroup().empty() ? o->GetGroup() : point == "," ? "." : ",";
  bool empty = false;
  auto read = [&](bool ABare, double& AValue) {
    // Starts from the shown text again, so the second pass doesn't work on what the first one left
    // over.
    std::string text = shown;
    for (const std::string& part : {o->GetPrefix(), o->GetSuffix()})
      if (!part.empty()) text = rtl::StringReplace(text, part, "", {rtl::rfReplaceAll});
    // A prefix or suffix whose blanks the user deleted (the spinner takes
    // "€7,25" for "€ 7,25" as well) goes too.
    if (ABare)
      for (const std::string& part : {o->GetPrefix(), o->GetSuffix()}) {
        const std::string bare = rtl::Trim(part);
        if (!bare.empty()) text = rtl::StringReplace(text, bare, "", {rtl::rfReplaceAll});
      }
    // Trimmed after the removal, because taking out the prefix "€" from "€ 7" leaves a blank in
    // front of the digit.
    text = rtl::Trim(text);
    empty = text.empty();
    return ReadSpinNumber(text, point, group, AValue);
  };
  double value = 0;
  if (read(false, value) || read(true, value)) return value;
  // `empty` comes from the last pass that ran. With the prefix "€ " and the text "€", the first
  // pass finds no number, the second removes the bare sign and leaves nothing, and the result is
  // 0. Any text left over that can't be read is refused.
  if (!empty) ZQRefusePostedText(shown, "number");
  return 0;
}

void TIWZQJQCustomSpinEdit::SetValue_(double AValue) {
  TIWZQJQSpinOptions* o = GetJQSpinOptions();
  const rtl::Variant min = o->GetMin(), max = o->GetMax(), value(AValue);
  // The bounds themselves are allowed: with a Max of 10 the value 10 goes through and 10.5 raises.
  // A side without a bound is not compared, and the message shows it as an empty text.
  if ((!IsNoBound(max) && value > max) || (!IsNoBound(min) && value < min))
    throw EIWZQJQuery(rtl::Format("The value must be between \"%s\" and \"%s\"",
                                  {TIWZQJQSpinOptions::BoundText(min), TIWZQJQSpinOptions::BoundText(max)}));
  // Written without prefix, suffix or group separators, which GetValue doesn't require. With Point
  // "," the number 7.25 becomes "7.25" here and "7,25" below.
  std::string text = rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant());
  if (!o->GetPoint().empty() && o->GetPoint() != ".")
    text = rtl::StringReplace(text, ".", o->GetPoint(), {rtl::rfReplaceAll});
  GetInnerEdit()->SetText(text);
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomSpinEdit::SpinnerCall() { return TZQPart::Id(GetJQHTMLName()).Code() + ".spinner"; }

// The call comes back without a closing semicolon, so it can be part of a larger expression; the
// queueing methods add it.
std::string TIWZQJQCustomSpinEdit::jsIncrement() { return SpinnerMethod("increment"); }
std::string TIWZQJQCustomSpinEdit::jsDecrement() { return SpinnerMethod("decrement"); }
std::string TIWZQJQCustomSpinEdit::jsSetSpinValue(int AValue) { return SpinnerMethod("value", {TZQValue::Int(AValue)}); }
std::string TIWZQJQCustomSpinEdit::jsSetEnable(bool AEnable) { return SpinnerMethod(AEnable ? "enable" : "disable"); }
std::string TIWZQJQCustomSpinEdit::jsShowButtons(bool AShow, bool AAnimation) {
  return SpinnerMethod(AShow ? "showButtons" : "hideButtons", {TZQValue::Bool(AAnimation)});
}
// Carries its own semicolon, unlike its neighbours, as GetAfterResizeScript returns it unchanged.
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

// Looks at the options without asking for them to be made; while there are none the answer is
// false, which is also the option's default.
bool TIWZQJQCustomSpinEdit::GetReadOnly() const { return FSpinOptions.Has() && FSpinOptions.Peek()->GetReadOnly(); }

void TIWZQJQCustomSpinEdit::SetReadOnly(bool AValue) {
  // The spinner's option sets the INPUT's read-only state with its buttons.
  ZQInnerChangeSentByHost(GetInnerEdit(), GetGenerateAjaxResponse(nullptr),
                          [&] { TIWZQJQCustomEdit::SetReadOnly(AValue); });
  // This is the value GetReadOnly reads back. It is set outside the wrapped call above, so the
  // option's own change still reaches the browser.
  GetJQSpinOptions()->SetReadOnly(AValue);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomSpinEdit::RenderHTML(iw::TIWCompContext& AContext) {
  TIWInnerEdit* inner = GetInnerEdit();
  // Computed anew at each render, so it follows a changed size: a control 121 wide gets an INPUT
  // of 103.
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
    // Opens the ready function that the Raw line closes. The widget's lines have to be written
    // between the two, and the block ends the writer before the text is taken from `js`.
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
  // Without a change set this is a full render, and a setter for another object belongs to the
  // edit; both go to the inherited method. What follows handles changes of this edit's own spinner
  // options.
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
    // Taken out of the change set so that Options doesn't write them a second time. A single
    // changed bound stays in and is written like the other options.
    AChanged->Remove(min);
    AChanged->Remove(max);
  }
  const TZQPart element = TZQPart::Id(GetJQHTMLName());
  const TZQPart ui = TZQPart::Expr("ui");
  TZQWidgetOps ops(AScript);
  // Remembers where the new lines begin, because the bounds are inserted there after Options has
  // written the rest.
  const int first = AScript->GetCount();
  const bool options = ops.Options(element, ui, "spinner", o, AChanged);
  if (range) {
    TIWZQJScript bounds;
    {
      TZQWidgetOps b(&bounds);
      // When the range is the whole change, Options has written nothing: `ui` must then be
      // declared here, and _procOptions called here to apply the bounds.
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
