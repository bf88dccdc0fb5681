/*
 * Renders one HTML input or text area inside a div, reads the posted value back and sends later
 * changes to the browser as script. The edit owns its options, and these own one type object whose
 * class follows the edit type; switching the type replaces that object. A value typed in the
 * browser is copied by script into a hidden input, whose posted text passes through SetValueByName
 * and SetValue into SetText. Numbers live in the type object and other text in the edit itself, so
 * GetText and SetText first ask for the type. Markup and script use a decimal point, while Text
 * uses the format captured at load.
 */
#include "mobile/inputs/IWZQJQMEdit.h"

#include <cmath>

#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/inputs/IWZQJQMInputSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {

// Must stay above gEditUnit: globals of one source file are initialized in the order of their
// definition, and the unit's constructor fills this one. Every edit of the process shares it.
rtl::TFormatSettings gEditFormat;

// The number format is the process's as it stood when the library was
// loaded: a program that changes its settings later does not change how its
// inputs read numbers.
struct TEditUnit {
  TEditUnit() { gEditFormat = rtl::FormatSettings; }
} gEditUnit;

// Markup and script always take numbers with a point.
std::string PointNumber(double AValue) { return rtl::FloatToStr(AValue, rtl::TFormatSettings::Invariant()); }

// The table is indexed by the enum value, so its order must be that of TIWZQJQMEditType: jqmetText
// is 0, jqmetNumber 2, jqmetTextArea 13, jqmetSearch 14. The index is not checked. GetHtmlTag
// casts the type object statically on the strength of this match, so a swapped row would make it
// read an object of the wrong class.
const rtl::TClassInfo* TypeOptionsClass(TIWZQJQMEditType AType) {
  static const rtl::TClassInfo* const kClasses[] = {
      TIWZQJQMEditTypeTextOptions::StaticClass(),   TIWZQJQMEditTypePasswordOptions::StaticClass(),
      TIWZQJQMEditTypeNumberOptions::StaticClass(), TIWZQJQMEditTypeEMailOptions::StaticClass(),
      TIWZQJQMEditTypeUrlOptions::StaticClass(),    TIWZQJQMEditTypeTelOptions::StaticClass(),
      TIWZQJQMEditTypeTimeOptions::StaticClass(),   TIWZQJQMEditTypeDateOptions::StaticClass(),
      TIWZQJQMEditTypeMonthOptions::StaticClass(),  TIWZQJQMEditTypeWeekOptions::StaticClass(),
      TIWZQJQMEditTypeDateTimeOptions::StaticClass(), TIWZQJQMEditTypeDateTimeLocalOptions::StaticClass(),
      TIWZQJQMEditTypeColorOptions::StaticClass(),  TIWZQJQMEditTypeTextAreaOptions::StaticClass(),
      TIWZQJQMEditTypeSearchOptions::StaticClass()};
  return kClasses[AType];
}

// The dynamic cast turns a view that does not fit the current type into an exception, where a
// static one would hand out a wrongly typed pointer. A null argument raises as well.
template <class T>
T* TypeView(TIWZQJQMEditTypeBaseOptions* AOptions) {
  auto* view = dynamic_cast<T*>(AOptions);
  if (!view) throw rtl::EInvalidCast("Invalid class typecast");
  return view;
}


}  // namespace

// Indexed by TIWZQJQMEditType like the class table, so a new type needs its text at the same
// position here. The texts serve both as the option's names and as the type attribute in
// GetHtmlTag.
TZQStringArray ZQJQMEditTypeArray() {
  return {"text", "password", "number", "email", "url", "tel", "time", "date", "month", "week", "datetime",
          "datetime-local", "color", "textarea", "search"};
}

// Hands out the shared object itself: a caller that writes to it changes how GetText and SetText
// treat numbers in every edit.
rtl::TFormatSettings& ZQJQMEditFormatSettings() { return gEditFormat; }

// ===========================================================================
// Events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMEditEvents, "IWZQJQMEdit") {}

// The hook hangs on the focus row of the event table, so the inherited members have to be added
// before it.
void TIWZQJQMEditEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  ZQBindRowHook(this, jqmeFocus, &TIWZQJQMEditEvents::FocusFixedScript);
}

// Gives the focus event a line that blurs the input at once, but only when PreventKeyboard is on.
// An event object outside any edit options yields no script. ABefore is set ahead of the early
// return, so the caller finds it assigned on both paths.
std::string TIWZQJQMEditEvents::FocusFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = AOptions->OwnerOf<TIWZQJQMEditOptions>();
  if (!o || !o->GetPreventKeyboard()) return {};
  return TZQScriptWriter(ZQJQuery).Code("(this).blur();").Take();
}

// ===========================================================================
// Type options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMEditTypeBaseOptions, "IWZQJQMEdit") {
  using T = TIWZQJQMEditTypeBaseOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_EDIT_TYPE_OPTIONS);
  // Not stored, because the value belongs to the edit options, which publish a Disabled of their
  // own; this property only passes through to it.
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false).Stored(false).Attribute(zqpaServerOnly);
}

void TIWZQJQMEditTypeBaseOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_EDIT_TYPE_OPTIONS);
}

TIWZQJQMCustomEdit* TIWZQJQMEditTypeBaseOptions::Edit() const { return OwnerOf<TIWZQJQMCustomEdit>(); }

// Asks the owning edit options first; the type object's own flag counts only while it has no such
// owner.
bool TIWZQJQMEditTypeBaseOptions::GetDisabled() {
  auto* o = OwnerOf<TIWZQJQMEditOptions>();
  return o ? o->GetDisabled() : GetOwnDisabled();
}

void TIWZQJQMEditTypeBaseOptions::SetDisabled(bool AValue) {
  if (auto* o = OwnerOf<TIWZQJQMEditOptions>()) o->SetDisabled(AValue);
}

// The type object writes nothing itself. The edit's WriteWidgetScript recognizes these changes
// because the setter's object is the edit's current type object, and passes them to
// WriteTypeChanges.
void TIWZQJQMEditTypeBaseOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQMCustomEdit>(this, AMembers, AScript);
}

RTL_DEFINE_CLASS(TIWZQJQMEditTypeTextOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypePasswordOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeEMailOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeUrlOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeTelOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeTimeOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeDateOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeMonthOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeWeekOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeDateTimeOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeDateTimeLocalOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeColorOptions, "IWZQJQMEdit") {}
RTL_DEFINE_CLASS(TIWZQJQMEditTypeSearchOptions, "IWZQJQMEdit") {}

RTL_DEFINE_CLASS(TIWZQJQMEditTypeNumberOptions, "IWZQJQMEdit") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_EDIT_NUMBER_OPTIONS); }

// The four base members come first because the number enum starts at 4: Max is 4, Min 5, Step 6,
// Value 7 and ZeroAsEmpty 8. A fifth base member would shift the positions, and the start value in
// the header would have to follow.
void TIWZQJQMEditTypeNumberOptions::AddMembers() {
  TIWZQJQMEditTypeBaseOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_EDIT_NUMBER_OPTIONS);
}

RTL_DEFINE_CLASS(TZQTextAreaLines, "IWZQJQMEdit") {}

// A list without an owner, or whose options hang under no edit, changes silently, and so does one
// changed outside a callback.
void TZQTextAreaLines::Changed() {
  TZQStringList::Changed();
  TIWZQJQMCustomEdit* edit = FOwner ? FOwner->Edit() : nullptr;
  if (!edit || !edit->GetGenerateAjaxResponse(nullptr)) return;
  // Keyed: a list changed line by line is sent once, as it ends up.
  edit->AddJavaScriptToAjaxResponse("Lines", TIWZQAjaxReponseScriptEvent(this, &TZQTextAreaLines::ValueScript), false,
                                    true);
}

// Reads the text when it is called, not when the list changed, which is what lets one keyed entry
// stand for many changes. Without an edit there is no element to address, so the script is empty.
std::string TZQTextAreaLines::ValueScript(rtl::TObject* /*ASender*/, const std::string& /*AKey*/) {
  TIWZQJQMCustomEdit* edit = FOwner ? FOwner->Edit() : nullptr;
  if (!edit) return {};
  return TZQScriptWriter(edit->GetIDJQuery()).Code(".val(").Code(ZQJsEscape(GetText())).Code(");").Take();
}

RTL_DEFINE_CLASS(TIWZQJQMEditTypeTextAreaOptions, "IWZQJQMEdit") {
  using T = TIWZQJQMEditTypeTextAreaOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_EDIT_TEXTAREA_OPTIONS);
  c.Prop("Lines", &T::GetLines, &T::SetLines).Attribute(zqpaServerOnly);
  c.Prop("MaxHeight", &T::GetMaxHeight, &T::SetMaxHeight).Default(0).Attribute(zqpaServerOnly);
  c.Prop("ScrollBar", &T::GetScrollBar, &T::SetScrollBar).Default(jqmettasbNone).Attribute(zqpaServerOnly);
}

TIWZQJQMEditTypeTextAreaOptions::~TIWZQJQMEditTypeTextAreaOptions() = default;

// Rows and Wrap take positions 4 and 5, the same numbers the number options use for Max and Min. A
// position therefore means something only together with the class of the type object.
void TIWZQJQMEditTypeTextAreaOptions::AddMembers() {
  TIWZQJQMEditTypeBaseOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_EDIT_TEXTAREA_OPTIONS);
}

// The list is made on first use and belongs to this object. HasLines tells whether it exists
// without creating it.
TZQTextAreaLines* TIWZQJQMEditTypeTextAreaOptions::GetLines() {
  if (!FLines) FLines = std::make_unique<TZQTextAreaLines>(this);
  return FLines.get();
}

// Copies the lines into the list held here; null leaves them as they are.
void TIWZQJQMEditTypeTextAreaOptions::SetLines(TZQTextAreaLines* AValue) {
  if (AValue) GetLines()->Assign(AValue);
}

// An unchanged value sends nothing. During a callback a value of 200 goes out as
// .css("max-height",200), and jQuery takes the bare number as pixels. Outside a callback only the
// field changes, and GetHtmlTag writes it into the markup.
void TIWZQJQMEditTypeTextAreaOptions::SetMaxHeight(int AValue) {
  if (AValue == FMaxHeight) return;
  FMaxHeight = AValue;
  TIWZQJQMCustomEdit* edit = Edit();
  if (!edit || !edit->GetGenerateAjaxResponse(nullptr)) return;
  edit->AddJavaScriptToAjaxResponse(
      TZQScriptWriter(edit->GetIDJQuery()).Code(".css(").Str("max-height").Code(",").Int(AValue).Code(");").Take(),
      false, true);
}

void TIWZQJQMEditTypeTextAreaOptions::Assign(rtl::TPersistent* Source) {
  TIWZQJQMEditTypeBaseOptions::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQMEditTypeTextAreaOptions*>(Source)) {
    // The source's field is tested instead of calling its GetLines, which would create an empty
    // list in the source. The height and scroll bar below are copied as fields, so no script is
    // sent for them.
    if (src->FLines) GetLines()->Assign(src->FLines.get());
    FMaxHeight = src->FMaxHeight;
    FScrollBar = src->FScrollBar;
  }
}

// ===========================================================================
// Edit options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMEditOptions, "IWZQJQMEdit") {
  using T = TIWZQJQMEditOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_JQM_EDIT_OPTIONS);
  c.Prop("FieldContainer", &T::GetFieldContainer, &T::SetFieldContainer).Default(false).Attribute(zqpaServerOnly);
  c.Prop("EditTypeOptions", &T::GetEditTypeOptions, &T::SetEditTypeOptions).Attribute(zqpaServerOnly);
}

TIWZQJQMEditOptions::~TIWZQJQMEditOptions() = default;

void TIWZQJQMEditOptions::AddMembers() {
  TIWZQJQWidgetOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_EDIT_OPTIONS);
}

// The class is looked up from the edit type at each call, but it matters only when the slot has to
// build the object. That is why SetEditType empties the slot.
TIWZQJQMEditTypeBaseOptions* TIWZQJQMEditOptions::GetEditTypeOptions() {
  return FTypeOptions.Get(this, "EditTypeOptions", TypeOptionsClass(GetEditType()));
}

// The order matters: the old object is freed, then the type is stored, then the getter builds an
// object of the new class. Building before the type is stored would give the old class again.
// Setting the same type keeps the object and its settings.
void TIWZQJQMEditOptions::SetEditType(TIWZQJQMEditType AValue) {
  if (AValue == GetEditType()) return;
  FTypeOptions.Free();
  SetEnumerValue(jqmeoEditType, static_cast<rtl::Byte>(AValue));
  GetEditTypeOptions();
}

// Like the other views below, this points into the object held by the slot. A pointer kept by a
// caller is dangling once SetEditType has switched to another type.
TIWZQJQMEditTypeTextOptions* TIWZQJQMEditOptions::GetTextOptions() {
  return TypeView<TIWZQJQMEditTypeTextOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypePasswordOptions* TIWZQJQMEditOptions::GetPasswordOptions() {
  return TypeView<TIWZQJQMEditTypePasswordOptions>(GetEditTypeOptions());
}
// Raises for any type but jqmetNumber, which is why GetText and SetText check the type before
// calling it.
TIWZQJQMEditTypeNumberOptions* TIWZQJQMEditOptions::GetNumberOptions() {
  return TypeView<TIWZQJQMEditTypeNumberOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeEMailOptions* TIWZQJQMEditOptions::GetEMailOptions() {
  return TypeView<TIWZQJQMEditTypeEMailOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeUrlOptions* TIWZQJQMEditOptions::GetUrlOptions() {
  return TypeView<TIWZQJQMEditTypeUrlOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeTelOptions* TIWZQJQMEditOptions::GetTelOptions() {
  return TypeView<TIWZQJQMEditTypeTelOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeTimeOptions* TIWZQJQMEditOptions::GetTimeOptions() {
  return TypeView<TIWZQJQMEditTypeTimeOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeDateOptions* TIWZQJQMEditOptions::GetDateOptions() {
  return TypeView<TIWZQJQMEditTypeDateOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeMonthOptions* TIWZQJQMEditOptions::GetMonthOptions() {
  return TypeView<TIWZQJQMEditTypeMonthOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeWeekOptions* TIWZQJQMEditOptions::GetWeekOptions() {
  return TypeView<TIWZQJQMEditTypeWeekOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeDateTimeOptions* TIWZQJQMEditOptions::GetDateTimeOptions() {
  return TypeView<TIWZQJQMEditTypeDateTimeOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeDateTimeLocalOptions* TIWZQJQMEditOptions::GetDateTimeLocalOptions() {
  return TypeView<TIWZQJQMEditTypeDateTimeLocalOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeColorOptions* TIWZQJQMEditOptions::GetColorOptions() {
  return TypeView<TIWZQJQMEditTypeColorOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeTextAreaOptions* TIWZQJQMEditOptions::GetTextAreaOptions() {
  return TypeView<TIWZQJQMEditTypeTextAreaOptions>(GetEditTypeOptions());
}
TIWZQJQMEditTypeSearchOptions* TIWZQJQMEditOptions::GetSearchOptions() {
  return TypeView<TIWZQJQMEditTypeSearchOptions>(GetEditTypeOptions());
}

// The type is switched first, so that a type object of the source's class is in place when its
// settings are copied at the end. A source of another class goes to the inherited Assign alone.
void TIWZQJQMEditOptions::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMEditOptions*>(Source);
  if (src) SetEditType(src->GetEditType());
  TIWZQJQWidgetOptions::Assign(Source);
  if (src) {
    FFieldContainer = src->FFieldContainer;
    GetEditTypeOptions()->Assign(src->GetEditTypeOptions());
  }
}

// ===========================================================================
// TIWZQJQMCustomEdit
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomEdit, "IWZQJQMEdit") {
  using T = TIWZQJQMCustomEdit;
  c.Prop("JQMEditOptions", &T::GetJQMEditOptions, &T::SetJQMEditOptions);
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("InputStyle", &T::GetInputStyle, &T::SetInputStyle);
}

RTL_DEFINE_CLASS(TIWZQJQMEdit, "IWZQJQMEdit") {}

TIWZQJQMCustomEdit::TIWZQJQMCustomEdit(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  ZQJQMInputBox(this, 51);
}

TIWZQJQMCustomEdit::~TIWZQJQMCustomEdit() = default;

// Created on first use. GetHtmlTag looks at the field directly, so an edit whose style was never
// touched gets no style object from rendering.
TIWZQStyle* TIWZQJQMCustomEdit::GetInputStyle() {
  if (!FInputStyle) FInputStyle = std::make_unique<TIWZQStyle>();
  return FInputStyle.get();
}

void TIWZQJQMCustomEdit::SetInputStyle(TIWZQStyle* AValue) {
  if (AValue) GetInputStyle()->Assign(AValue);
}

// Overrides any requested height except for text areas and while the control is loading. An edit
// with alNone or alCustom becomes 35 high and an aligned one 51, so asking for 80 has no effect on
// a plain input.
void TIWZQJQMCustomEdit::BeforeSetBounds(int& /*ALeft*/, int& /*ATop*/, int& /*AWidth*/, int& AHeight) {
  if (IsLoading() || GetJQMEditOptions()->GetEditType() == jqmetTextArea) return;
  const vcl::TAlign align = GetAlign();
  AHeight = align == vcl::alNone || align == vcl::alCustom ? 35 : 51;
}

std::string TIWZQJQMCustomEdit::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQMContainer::RenderStyle(AContext);
  // Only an unaligned control gets a fixed height. The semicolon helper is needed because the
  // inherited style text may not end in one, and the two declarations would then run together.
  if (GetSavedAlign() == vcl::alNone)
    style = ZQInsertSemiColon(rtl::Trim(style)) + "height:" + std::to_string(GetHeight()) + "px;";
  return style;
}

// Builds div, optional field container, optional label and then the input. The id carries the
// "_JQM" name, because the label's "for" and the scripts of WriteWidgetScript address the input by
// it.
iw::TIWHTMLTagPtr TIWZQJQMCustomEdit::GetHtmlTag(iw::TIWCompContext& /*AContext*/) {
  TIWZQJQMEditOptions* o = GetJQMEditOptions();
  TIWZQJQMEditTypeBaseOptions* t = o->GetEditTypeOptions();
  const bool design = IsDesigning();
  const TIWZQJQMEditType type = o->GetEditType();
  // A form of its own would sit inside the page's submit form: parsers drop
  // the inner start tag and its end tag closes the page's form early.
  auto form = iw::TIWHTMLTag::CreateTag("div");
  form->AddStringParam("class", "zq-jqm-form");
  if (!o->GetAjaxSubmit()) form->AddStringParam("data-ajax", "false");
  // Label and input are added to the holder, which is the outer div itself unless a field
  // container is asked for.
  iw::TIWHTMLTag* holder = form.get();
  if (o->GetFieldContainer()) {
    holder = form->AddTag("div");
    holder->AddStringParam("data-role", "fieldcontain");
  }
  if (!design && !FCaption.empty()) {
    iw::TIWHTMLTag* label = holder->AddTag("label");
    label->AddStringParam("for", GetJQHTMLName());
    label->AddText(FCaption);
  }
  iw::TCssDeclarationList style;
  if (FInputStyle && FInputStyle->GetCount() > 0) style.Merge(FInputStyle->GetRawStyle());
  iw::TIWHTMLTag* input;
  // The static casts here and in the number branch rely on the type object having the class that
  // TypeOptionsClass assigns to this type.
  if (type == jqmetTextArea) {
    auto* area = static_cast<TIWZQJQMEditTypeTextAreaOptions*>(t);
    input = holder->AddTag("textarea");
    // The scroll bar setting counts only with a MaxHeight of at least 1. With 200 and
    // jqmettasbVertical the style gets overflow-x hidden, overflow-y auto and max-height 200px.
    // With 0 no overflow is written and the control's height is the limit, 120px for a control 120
    // high.
    if (area->GetMaxHeight() >= 1) {
      switch (area->GetScrollBar()) {
        case jqmettasbNone: style.Set("overflow", "hidden"); break;
        case jqmettasbAuto:
        case jqmettasbBoth: style.Set("overflow", "auto"); break;
        case jqmettasbVertical:
          style.Set("overflow-x", "hidden");
          style.Set("overflow-y", "auto");
          break;
        case jqmettasbHorizontal:
          style.Set("overflow-x", "auto");
          style.Set("overflow-y", "hidden");
          break;
      }
      style.Set("max-height", std::to_string(area->GetMaxHeight()) + "px");
    } else {
      style.Set("max-height", std::to_string(GetHeight()) + "px");
    }
    style.Set("height", std::to_string(design ? GetHeight() - 25 : GetHeight()) + "px");
    // Non-empty Lines win over Text. HasLines is asked first so that rendering does not create an
    // empty list.
    input->AddText(area->HasLines() && !area->GetLines()->GetText().empty() ? area->GetLines()->GetText() : FText);
  } else {
    input = holder->AddTag("input");
  }
  vcl::TAlign align = GetSavedAlign();
  // At design time the control's present alignment and width are used; a rendered page goes by the
  // saved alignment.
  if (design) {
    align = GetAlign();
    style.Set("width", std::to_string(GetWidth() - 2) + "px");
    style.Set("padding-left", "0");
    style.Set("padding-right", "0");
  }
  if (align == vcl::alNone || align == vcl::alCustom) style.Set("margin", "0");
  input->AddStringParam("style", style.Text());
  input->AddStringParam("id", GetJQHTMLName());
  input->AddStringParam("type", ZQJQMEditTypeArray()[type]);
  if (!o->GetEditPattern().empty()) input->AddStringParam("pattern", o->GetEditPattern());
  if (!o->GetPlaceHolder().empty()) input->AddStringParam("placeholder", o->GetPlaceHolder());
  if (o->GetDisabled()) input->AddStringParam("disabled", "disabled");
  // A length of 0 or less writes no attribute, leaving the input without a limit.
  if (t->GetMaxLength() > 0) input->AddIntegerParam("maxlength", t->GetMaxLength());
  if (t->GetReadOnly()) input->AddStringParam("readonly", "readonly");
  // The attribute sits on the input: the holder is no form.
  if (!t->GetAutocomplete()) input->AddStringParam("autocomplete", "off");
  if (type == jqmetNumber) {
    auto* n = static_cast<TIWZQJQMEditTypeNumberOptions*>(t);
    if (n->GetMax() > 0) input->AddStringParam("max", PointNumber(n->GetMax()));
    if (n->GetMin() != 0) input->AddStringParam("min", PointNumber(n->GetMin()));
    // Without a step attribute browsers assume 1 and reject fractions such as 2.5, so a step of 0
    // is written as "any".
    input->AddStringParam("step", n->GetStep() != 0 ? PointNumber(n->GetStep()) : std::string("any"));
    // The number comes from the type object and is written with a point, since HTML accepts no
    // other decimal sign in this attribute. With ZeroAsEmpty a 0 becomes an empty value, which
    // lets the placeholder show.
    input->AddStringParam("value",
                          n->GetZeroAsEmpty() && n->GetValue() == 0 ? std::string() : PointNumber(n->GetValue()));
  } else if (type != jqmetTextArea && !FText.empty()) {
    input->AddStringParam("value", FText);
  }
  o->AddHTML5(input);
  return form;
}

// A null AChanged means the first render; otherwise the list holds the members changed in a
// callback. That branch returns early, so the handlers below are not bound a second time.
void TIWZQJQMCustomEdit::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQMEditOptions* o = GetJQMEditOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart self = TZQPart::Element(this);
  if (AChanged) {
    TIWZQJQMEditTypeBaseOptions* t = o->GetEditTypeOptions();
    ZQJQMSettersOnUi(AScript, self, [&](TZQWidgetOps& w, const TZQPart& ui) {
      if (AChanged->GetSetter() && AChanged->GetSetter()->GetJSonObj() == t)
        WriteTypeChanges(w, ui, t, AChanged);
      else
        WriteOptionChanges(w, ui, o, AChanged);
    });
    // The value follows the option setters and is written once with the text of this moment,
    // however often SetText ran during the callback.
    if (!FChanges.Take().empty()) ops.At(self).Method("val", {TZQValue::Str(GetText())});
    return;
  }
  // The page shows the value as it is now.
  FChanges.Clear();
  o->GetEvents()->WriteBindings(ops, self, GetJQHTMLName());
  // The handler fills the input of this name on each change or input event. GetInputControlNames
  // announces the same name and SetValueByName waits for it, so all three must keep using
  // DataInputName.
  const std::string data = DataInputName();
  const std::string update = ZQLinesText(TZQBreaks::Between, [&](TZQWidgetOps& w) {
    w.StoreInput(TZQPart::Select("input[name='" + data + "']"), data, TZQValue::Code(self.Code() + ".val()"));
  });
  ops.At(self).On("change input", TZQScriptWriter(" function(){").Break().Code(update).Break().Code("}").Take());
  // The clear button's tooltip would cover the input on touch devices.
  ops.At(ZQJQMBelow(GetHTMLName(), ".ui-input-clear")).Method("removeAttr", {TZQValue::Str("title")});
  // The first value reaches the hidden input from the browser.
  if (!GetGenerateAjaxResponse(nullptr)) ops.At(self).Method("trigger", {TZQValue::Str("input")});
}

void TIWZQJQMCustomEdit::WriteOptionChanges(TZQWidgetOps& AOps, const TZQPart& AUi, TIWZQJQMEditOptions* AOptions,
                                            TIWZQResponseMemberList* AChanged) {
  static constexpr const char* kDisabledClasses = "ui-disabled mobile-textinput-disabled ui-state-disabled";
  // Removing the member from the list does two jobs: it tells whether Disabled changed, and it
  // keeps ZQOptionSetters below from writing it again as a widget option. What is left in the list
  // goes out as textinput options.
  if (AChanged->Remove(AOptions->GetClassData()->GetMember(jqmeoDisabled))) {
    if (AOptions->GetDisabled())
      AOps.At(AUi).AddClass(kDisabledClasses).Method(
          "attr", {TZQValue::Code(R"({"data-disabled": true, "disabled": "disabled","aria-disabled":true})")});
    else
      AOps.At(AUi).RemoveClass(kDisabledClasses).Method("removeAttr", {TZQValue::Str("data-disabled disabled aria-disabled")});
  }
  ZQOptionSetters(AOps, AUi, AOptions->GetWidgetName(), AOptions, AChanged);
}

void TIWZQJQMCustomEdit::WriteTypeChanges(TZQWidgetOps& AOps, const TZQPart& AUi, TIWZQJQMEditTypeBaseOptions* AType,
                                          TIWZQResponseMemberList* AChanged) {
  // Takes a member out of the list and tells whether it was there, so the closing
  // ZQOptionObjectArgs sees only members not yet written. The positions used here are base
  // members, valid for every type object.
  auto take = [&](int APosition) { return AChanged->Remove(AType->GetClassData()->GetMember(APosition)); };
  if (take(jqmetoMaxLength)) AOps.At(AUi).Attr("maxlength", TZQValue::Int(AType->GetMaxLength()));
  if (take(jqmetoReadOnly)) {
    // For a boolean HTML attribute its presence counts, not its value, so switching it off means
    // removing it.
    if (AType->GetReadOnly())
      AOps.At(AUi).Attr("readonly", TZQValue::Bool(true));
    else
      AOps.At(AUi).Method("removeAttr", {TZQValue::Str("readonly")});
  }
  // The input carries the attribute: the holder is no form of its own.
  if (take(jqmetoAutocomplete)) AOps.At(AUi).Attr("autocomplete", TZQValue::Str(AType->GetAutocomplete() ? "on" : "off"));
  // The other members are attributes too, passed as one object each.
  ZQOptionObjectArgs(AOps, AUi, "attr", {}, AType, AChanged);
}

// Adds the hidden input to the names the control answers to, since the browser's value arrives
// under that name.
void TIWZQJQMCustomEdit::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetInputControlNames(AList);
  AList->Add(DataInputName());
}

void TIWZQJQMCustomEdit::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQMContainer::SetValueByName(AName, AValue);
  // The comparison ignores case. Values posted under other names are left to the inherited method.
  if (rtl::SameText(AName, DataInputName())) SetValue(AValue);
}

// Texts are stored as posted. A number has its first comma turned into a point and is parsed
// independently of locale: "2,5" becomes "2.5" and then 2.5. Unreadable, infinite or NaN input
// counts as 0.
void TIWZQJQMCustomEdit::SetValue(const std::string& AValue) {
  ApplyPostedValue([&] {
    if (GetJQMEditOptions()->GetEditType() != jqmetNumber) {
      SetText(AValue);
      return;
    }
    // One replacement only: "1,000,5" stays unreadable and counts as 0.
    std::string text = AValue;
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    double value = 0;
    if (!rtl::TryStrToFloat(text, value, rtl::TFormatSettings::Invariant()) || !std::isfinite(value)) value = 0;
    // SetText parses with gEditFormat, so the number is written in that format first. If its
    // decimal sign is a comma, 2.5 passes as "2,5".
    SetText(rtl::FloatToStr(value, gEditFormat));
  });
}

// For a number the type object's value is the source, so a value set directly on the number
// options shows up here too; FText is not consulted.
std::string TIWZQJQMCustomEdit::GetText() {
  TIWZQJQMEditOptions* o = GetJQMEditOptions();
  if (o->GetEditType() != jqmetNumber) return FText;
  TIWZQJQMEditTypeNumberOptions* n = o->GetNumberOptions();
  if (n->GetZeroAsEmpty() && n->GetValue() == 0) return {};
  return rtl::FloatToStr(n->GetValue(), gEditFormat);
}

void TIWZQJQMCustomEdit::SetText(const std::string& AValue) {
  // Compares with GetText and not with FText, because for numbers the current text is derived from
  // the stored value.
  if (AValue != GetText()) {
    TIWZQJQMEditOptions* o = GetJQMEditOptions();
    if (o->GetEditType() == jqmetNumber) {
      TIWZQJQMEditTypeNumberOptions* n = o->GetNumberOptions();
      double value = 0;
      // With ZeroAsEmpty an empty text is a valid 0 and is not parsed. Any other text that is
      // unreadable or not finite is stored as 0.
      if (!(n->GetZeroAsEmpty() && AValue.empty()) &&
          (!rtl::TryStrToFloat(AValue, value, gEditFormat) || !std::isfinite(value)))
        value = 0;
      n->SetValue(value);
    }
    FText = AValue;
    DesignTimeRefresh();
  }
  // Stands outside the comparison on purpose of the rule that the browser's value follows even an
  // unchanged text: the browser may show something else than the server holds. The fixed key 0
  // keeps repeated calls to a single pending entry.
  ZQMarkChange(this, this, FChanges, 0);
}

}  // namespace zq
