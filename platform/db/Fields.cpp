// TField and its typed descendants, the field list, field definitions and
// blob streams.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/classes/CaseFold.h"
#include "platform/db/DB.h"
#include "platform/db/DBValues.h"
#include "platform/rtl/SysUtils.h"

namespace db {

using rtl::Currency;
using rtl::Int64;
using rtl::TDateTime;
using rtl::Variant;

// ---------------------------------------------------------------------------
// Class registrations (published properties a designer or option writer walks).
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TField, "DB") {
  // Each property is registered as a name with its getter and setter, so a change made through a
  // property runs the same checks and layout notices as a call from code.
  c.Prop("FieldName", &TField::GetFieldName, &TField::SetFieldName);
  c.Prop("DisplayLabel", &TField::GetDisplayLabel, &TField::SetDisplayLabel);
  c.Prop("DisplayWidth", &TField::GetDisplayWidth, &TField::SetDisplayWidth);
  c.Prop("EditMask", &TField::GetEditMask, &TField::SetEditMask);
  c.Prop("ReadOnly", &TField::GetReadOnly, &TField::SetReadOnly).Default(false);
  c.Prop("Required", &TField::GetRequired, &TField::SetRequired).Default(false);
  c.Prop("Visible", &TField::GetVisible, &TField::SetVisible).Default(true);
  c.Prop("OnChange", &TField::GetOnChange, &TField::SetOnChange);
  c.Prop("OnGetText", &TField::GetOnGetText, &TField::SetOnGetText);
  c.Prop("OnSetText", &TField::GetOnSetText, &TField::SetOnSetText);
  c.Prop("OnValidate", &TField::GetOnValidate, &TField::SetOnValidate);
}
RTL_DEFINE_CLASS(TStringField, "DB") { c.Prop("Size", &TStringField::GetSize, &TStringField::SetSize); }
RTL_DEFINE_CLASS(TWideStringField, "DB") {}
RTL_DEFINE_CLASS(TGuidField, "DB") {}
RTL_DEFINE_CLASS(TNumericField, "DB") {
  c.Prop("DisplayFormat", &TNumericField::GetDisplayFormat, &TNumericField::SetDisplayFormat);
  c.Prop("EditFormat", &TNumericField::GetEditFormat, &TNumericField::SetEditFormat);
}
RTL_DEFINE_CLASS(TIntegerField, "DB") {}
RTL_DEFINE_CLASS(TSmallintField, "DB") {}
RTL_DEFINE_CLASS(TShortintField, "DB") {}
RTL_DEFINE_CLASS(TByteField, "DB") {}
RTL_DEFINE_CLASS(TWordField, "DB") {}
RTL_DEFINE_CLASS(TAutoIncField, "DB") {}
RTL_DEFINE_CLASS(TLargeintField, "DB") {}
RTL_DEFINE_CLASS(TLongWordField, "DB") {}
RTL_DEFINE_CLASS(TFloatField, "DB") {
  // A declared default describes a freshly constructed object, so it has to move together with the
  // constructor. TCurrencyField shows the pairing: its constructor sets FCurrency to true, and its
  // registration redeclares the default as true.
  c.Prop("Currency", &TFloatField::GetCurrency, &TFloatField::SetCurrency).Default(false);
  c.Prop("Precision", &TFloatField::GetPrecision, &TFloatField::SetPrecision).Default(15);
}
RTL_DEFINE_CLASS(TSingleField, "DB") {}
RTL_DEFINE_CLASS(TExtendedField, "DB") {}
RTL_DEFINE_CLASS(TCurrencyField, "DB") { c.Redeclare("Currency").Default(true); }
RTL_DEFINE_CLASS(TBCDField, "DB") {
  c.Prop("Currency", &TBCDField::GetCurrency, &TBCDField::SetCurrency).Default(false);
  c.Prop("Precision", &TBCDField::GetPrecision, &TBCDField::SetPrecision).Default(0);
  // The default of 4 equals the FSize that the TBCDField constructor sets. Change both together.
  c.Prop("Size", &TBCDField::GetSize, &TBCDField::SetSize).Default(4);
}
RTL_DEFINE_CLASS(TFMTBCDField, "DB") {
  c.Prop("Precision", &TFMTBCDField::GetPrecision, &TFMTBCDField::SetPrecision).Default(0);
  // The default of 8 equals the FSize that the TFMTBCDField constructor sets. Change both
  // together.
  c.Prop("Size", &TFMTBCDField::GetSize, &TFMTBCDField::SetSize).Default(8);
}
RTL_DEFINE_CLASS(TBooleanField, "DB") {
  c.Prop("DisplayValues", &TBooleanField::GetDisplayValues, &TBooleanField::SetDisplayValues);
}
RTL_DEFINE_CLASS(TDateTimeField, "DB") {
  c.Prop("DisplayFormat", &TDateTimeField::GetDisplayFormat, &TDateTimeField::SetDisplayFormat);
}
RTL_DEFINE_CLASS(TDateField, "DB") {}
RTL_DEFINE_CLASS(TTimeField, "DB") {}
RTL_DEFINE_CLASS(TBlobField, "DB") {}
RTL_DEFINE_CLASS(TMemoField, "DB") {}
RTL_DEFINE_CLASS(TWideMemoField, "DB") {}
RTL_DEFINE_CLASS(TGraphicField, "DB") {
  c.Prop("GraphicHeader", &TGraphicField::GetGraphicHeader, &TGraphicField::SetGraphicHeader).Default(false);
}
RTL_DEFINE_CLASS(TVariantField, "DB") {}

namespace {

// TField::Raw returns a reference, so it needs a null value that outlives the call. The static
// local is built once and shared by the fields that have no value to point at.
const Variant& NullVariant() {
  static const Variant v = Variant::Null();
  return v;
}

// Null and empty variants both count as "no value" throughout the field classes, so code here
// tests with this instead of IsNull alone.
bool IsNullish(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

// Strips blanks and tabs from both ends, but not line breaks, and returns a copy so the result
// does not depend on the caller's buffer.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

// Puts the component's name before the message when it has one, so a component named Orders gives
// "Orders: ...". A null component or an empty name leaves the message as it is.
[[noreturn]] void DatabaseError(const std::string& message, const rtl::TComponent* component) {
  if (component && !component->GetName().empty()) throw EDatabaseError(component->GetName() + ": " + message);
  throw EDatabaseError(message);
}

// Builds the message as DatabaseError does but throws EDatabaseValueError, so a handler can tell a
// rejected value from other database errors. TIntegerField::Canonical raises it for numbers out of
// range.
[[noreturn]] void DatabaseValueError(const std::string& message, const rtl::TComponent* component) {
  if (component && !component->GetName().empty()) throw EDatabaseValueError(component->GetName() + ": " + message);
  throw EDatabaseValueError(message);
}

// ---------------------------------------------------------------------------
// TField
// ---------------------------------------------------------------------------

TField::TField(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// The data set refers to its fields by plain pointer, so a field that goes away first has to take
// itself off the list.
TField::~TField() {
  if (FDataSet) FDataSet->RemoveField(this);
}

// Both data sets are checked before anything moves, so a refusal by either leaves the field where
// it was. FDataSet is not assigned here; the move is done wholly through RemoveField and AddField,
// in that order.
void TField::SetDataSet(TDataSet* dataSet) {
  if (dataSet == FDataSet) return;
  if (FDataSet) FDataSet->CheckInactive();
  if (dataSet) dataSet->CheckInactive();
  if (FDataSet) FDataSet->RemoveField(this);
  if (dataSet) dataSet->AddField(this);
}

void TField::SetFieldName(const std::string& name) {
  // The name is guarded only while the data set is active. A field with no data set, or with a
  // closed one, can be renamed freely.
  if (FDataSet && FDataSet->GetActive()) FDataSet->CheckInactive();
  FFieldName = name;
}

void TField::SetDisplayLabel(const std::string& v) {
  // A label equal to the field name is stored as empty, so no separate label is kept that would go
  // stale when the field is renamed later.
  FDisplayLabel = v == FFieldName ? std::string() : v;
  if (FDataSet) FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetVisible(bool v) {
  // Returning early on an unchanged value spares the data set a layout event that would announce
  // nothing.
  if (FVisible == v) return;
  FVisible = v;
  if (FDataSet) FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetAlignment(TAlignment a) {
  if (FAlignment == a) return;
  FAlignment = a;
  if (FDataSet) FDataSet->DataEvent(deLayoutChange, 0);
}

// Gives the position in the data set's field list, or -1 for a field without a data set. This is a
// zero-based place in the list, unlike FFieldNo, which counts from 1 and selects the value in a
// record.
int TField::GetIndex() const { return FDataSet ? FDataSet->GetFields()->IndexOf(this) : -1; }

// Ties the field to a column of the record. The type given here replaces the one set by the
// constructor, which matters where one class serves several types: DefaultFieldClass picks
// TStringField for ftFixedChar, but its constructor sets ftString. Passing ftUnknown keeps the
// current type.
void TField::Bind(int fieldNo, TFieldType dataType) {
  FFieldNo = fieldNo;
  if (dataType != ftUnknown) FDataType = dataType;
}

// The field's own conditions come first; a field that passes them is still subject to the data
// set's answer. Store repeats the field's checks itself and also demands an edit state, so a true
// result here does not mean a write will go through now.
bool TField::GetCanModify() const {
  if (FReadOnly || FFieldKind != fkData || !FDataSet) return false;
  return FDataSet->GetCanModify();
}

// Finds the field's value in the active record without copying it. FFieldNo counts from 1, so
// field number 3 reads Values[2]. A field without a data set, an unbound field, a missing record
// and a record with too few values all read as null instead of failing. The reference points into
// the record, so don't hold it across changes to that record.
const Variant& TField::Raw() const {
  if (!FDataSet || FFieldNo <= 0) return NullVariant();
  const TRecordData* r = FDataSet->ActiveRecord();
  if (!r || static_cast<size_t>(FFieldNo) > r->Values.size()) return NullVariant();
  return r->Values[static_cast<size_t>(FFieldNo) - 1];
}

bool TField::IsNull() const { return IsNullish(Raw()); }

void TField::AccessError(const char* typeName) const {
  DatabaseError("Cannot access field '" + FFieldName + "' as type " + typeName);
}

// Turns an incoming value into the form the record stores. The base version only folds an empty
// variant into Null; typed descendants convert and check as well, and throw before Store is
// reached if the value does not fit.
Variant TField::Canonical(const Variant& v) const { return IsNullish(v) ? Variant::Null() : v; }

// The single path by which SetAsVariant reaches the record; the value must already be canonical.
// The state and the field are checked first. FOnValidate then runs before the write, so an
// exception from it leaves the record as it was, while FOnChange runs after the write and sees the
// new value.
void TField::Store(const Variant& canonical) {
  if (!FDataSet) DatabaseError("Field '" + GetDisplayName() + "' has no dataset");
  if (!IsEditMode(FDataSet->GetState())) DatabaseError("Dataset not in edit or insert mode", FDataSet);
  if (FReadOnly || FFieldKind != fkData)
    DatabaseError("Field '" + GetDisplayName() + "' cannot be modified");
  if (FOnValidate) FOnValidate(this);
  FDataSet->SetFieldData(this, canonical);
  if (FOnChange) FOnChange(this);
}

Variant TField::GetAsVariant() const { return Raw(); }

// Conversion comes first, so a value of the wrong type is reported even when the data set is not
// in an edit state.
void TField::SetAsVariant(const Variant& v) { Store(Canonical(v)); }

// Gives the value's text without calling the FOnGetText handler, unlike CallGetText. The false
// passed to GetTextImpl asks for the edit form rather than the display form.
std::string TField::GetAsString() const {
  if (IsNull()) return "";
  // A field whose type is not text may still hold a string variant. It is returned as it stands,
  // because GetTextImpl would try to convert it to the field's type first.
  if (!StoresText() && Raw().IsStr()) return Raw().RawStr();
  std::string text;
  GetTextImpl(text, false);
  return text;
}

void TField::SetAsString(const std::string& v) { SetTextImpl(v); }

// Reads through GetAsLargeInt and checks the range before narrowing, so a value such as 3000000000
// raises ERangeError instead of wrapping round to a negative number.
int TField::GetAsInteger() const {
  Int64 v = GetAsLargeInt();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw rtl::ERangeError("Value of field '" + FFieldName + "' is out of the Integer range");
  return static_cast<int>(v);
}
void TField::SetAsInteger(int v) { SetAsVariant(Variant(v)); }
Int64 TField::GetAsLargeInt() const { return IsNull() ? 0 : Raw().AsInt64(); }
void TField::SetAsLargeInt(Int64 v) { SetAsVariant(Variant(static_cast<long long>(v))); }
double TField::GetAsFloat() const { return IsNull() ? 0.0 : Raw().AsDouble(); }
void TField::SetAsFloat(double v) { SetAsVariant(Variant(v)); }
Currency TField::GetAsCurrency() const { return IsNull() ? Currency() : Raw().AsCurrency(); }
void TField::SetAsCurrency(Currency v) { SetAsVariant(Variant(v)); }
// The general route to BCD passes through a double and keeps only a double's precision. TBCDField
// and TFMTBCDField have their own versions that start from the stored value.
TBcd TField::GetAsBCD() const { return IsNull() ? TBcd() : DoubleToBcd(GetAsFloat()); }
void TField::SetAsBCD(const TBcd& v) { SetAsVariant(Variant(BcdToDouble(v))); }
bool TField::GetAsBoolean() const { return IsNull() ? false : Raw().AsBoolean(); }
void TField::SetAsBoolean(bool v) { SetAsVariant(Variant(v)); }
TDateTime TField::GetAsDateTime() const { return IsNull() ? 0.0 : Raw().AsDateTime(); }
void TField::SetAsDateTime(TDateTime v) { SetAsVariant(Variant::FromDate(v)); }
// Bytes travel as the characters of a string, one byte each, and SetAsBytes does the reverse.
// Embedded zero bytes survive because lengths come from the containers, not from a terminator.
rtl::TBytes TField::GetAsBytes() const {
  std::string s = GetAsString();
  return rtl::TBytes(s.begin(), s.end());
}
void TField::SetAsBytes(const rtl::TBytes& v) { SetAsString(std::string(v.begin(), v.end())); }

void TField::GetTextImpl(std::string& text, bool) const { text = IsNull() ? std::string() : Raw().AsString(); }

void TField::SetTextImpl(const std::string& text) {
  // For most types empty text means "no value" and clears the field. In string, wide string and
  // variant fields an empty string is a value in its own right, so it is stored.
  if (text.empty() && FDataType != ftString && FDataType != ftWideString && FDataType != ftVariant) {
    Clear();
    return;
  }
  SetAsVariant(Variant(text));
}

// Gives the text for a control, for display or for editing according to displayText. A handler in
// FOnGetText replaces the built-in formatting completely; it starts with an empty text, and what
// it leaves there is the result.
std::string TField::CallGetText(bool displayText) const {
  std::string text;
  if (FOnGetText) {
    // The handler takes a non-const field while this method is const, hence the cast.
    FOnGetText(const_cast<TField*>(this), text, displayText);
    return text;
  }
  if (!StoresText() && Raw().IsStr()) return Raw().RawStr();
  GetTextImpl(text, displayText);
  return text;
}

// The counterpart of CallGetText for typed input: a handler in FOnSetText takes over entirely, so
// nothing is stored unless the handler stores it.
void TField::SetText(const std::string& v) {
  if (FOnSetText) FOnSetText(this, v);
  else SetTextImpl(v);
}

void TField::FocusControl() {
  if (!FDataSet) return;
  TField* f = this;
  // The event carries the address of the local pointer, not the field itself. That address is good
  // only until DataEvent returns, so a receiver must not keep it.
  FDataSet->DataEvent(deFocusControl, reinterpret_cast<std::intptr_t>(&f));
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

TStringField::TStringField(rtl::TComponent* owner) : TField(owner) {
  FDataType = ftString;
  FSize = 20;
}

// Any value is taken as its text. For a fixed-width column "AB   " is stored as "AB", and a value
// made up of blanks becomes an empty string, not Null.
Variant TStringField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  std::string s = v.AsString();
  // A fixed-width column keeps no trailing blanks in its value.
  if (GetFixedChar())
    while (!s.empty() && s.back() == ' ') s.pop_back();
  return Variant(std::move(s));
}

// The text is parsed on every read, after blanks and tabs around it are dropped. Null gives 0,
// while text that is no number is left to the conversion routine to reject. This read does not
// pass through the range check in TField::GetAsInteger.
int TStringField::GetAsInteger() const { return IsNull() ? 0 : rtl::StrToInt(Trimmed(Raw().AsString())); }
Int64 TStringField::GetAsLargeInt() const { return IsNull() ? 0 : rtl::StrToInt64(Trimmed(Raw().AsString())); }
double TStringField::GetAsFloat() const { return IsNull() ? 0.0 : rtl::StrToFloat(Trimmed(Raw().AsString())); }
bool TStringField::GetAsBoolean() const { return IsNull() ? false : rtl::StrToBool(Trimmed(Raw().AsString())); }

TWideStringField::TWideStringField(rtl::TComponent* owner) : TStringField(owner) { FDataType = ftWideString; }

TGuidField::TGuidField(rtl::TComponent* owner) : TStringField(owner) {
  FDataType = ftGuid;
  FSize = 38;
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

TNumericField::TNumericField(rtl::TComponent* owner) : TField(owner) { FAlignment = taRightJustify; }

// The bounds set here and in the descendants are what Canonical checks. FMaxValue also decides
// whether values are stored as 32-bit or 64-bit integers.
TIntegerField::TIntegerField(rtl::TComponent* owner)
    : TNumericField(owner), FMinValue(std::numeric_limits<std::int32_t>::min()),
      FMaxValue(std::numeric_limits<std::int32_t>::max()) {
  FDataType = ftInteger;
}

// Accepts whole numbers in any form and refuses to round: "42", 42 and 42.0 are all stored as 42,
// while 42.5 and "42.5" raise EConvertError. A number that converts but lies outside the field's
// bounds raises EDatabaseValueError.
Variant TIntegerField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  Int64 i = 0;
  if (v.IsStr()) {
    if (!rtl::TryStrToInt64(Trimmed(v.RawStr()), i))
      throw rtl::EConvertError("'" + v.RawStr() + "' is not a valid integer value");
  } else if (v.VarType() == rtl::varDouble || v.VarType() == rtl::varSingle || v.VarType() == rtl::varCurrency) {
    double d = v.AsDouble();
    // The floor test rejects fractions and also NaN, which is unequal to itself. The size limit
    // lies just below the largest 64-bit integer and stops infinities and huge values, for which
    // the cast that follows would be undefined.
    if (d != std::floor(d) || std::fabs(d) > 9.2e18)
      throw rtl::EConvertError("'" + v.AsString() + "' is not a valid integer value");
    i = static_cast<Int64>(d);
  } else {
    i = v.AsInt64();
  }
  // The bounds belong to the field's class: 300 is accepted by a TWordField, but a TByteField
  // rejects it and names the range 0 to 255 in the message.
  if (i < FMinValue || i > FMaxValue)
    DatabaseValueError(std::to_string(i) + " is not a valid value for field '" + GetDisplayName() +
                       "'. The allowed range is " + std::to_string(FMinValue) + " to " + std::to_string(FMaxValue));
  // The width follows the field's upper bound, not the value at hand, so one field stores one
  // variant type. A TLongWordField keeps even the value 5 as a 64-bit integer.
  if (FMaxValue > std::numeric_limits<std::int32_t>::max()) return Variant(static_cast<long long>(i));
  return Variant(static_cast<int>(i));
}

void TIntegerField::GetTextImpl(std::string& text, bool displayText) const {
  if (IsNull()) {
    text.clear();
    return;
  }
  // The edit format applies only to edit text, and only when it is set; otherwise both uses share
  // the display format. The other numeric fields choose in the same way.
  const std::string& fmt = displayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
  Int64 v = Raw().AsInt64();
  text = fmt.empty() ? rtl::IntToStr(v) : rtl::FormatFloat(fmt, static_cast<double>(v));
}

// Text made up of blanks clears the field. Without this test it would reach Canonical and be
// rejected as an invalid integer.
void TIntegerField::SetTextImpl(const std::string& text) {
  if (Trimmed(text).empty()) Clear();
  else SetAsVariant(Variant(text));
}

TSmallintField::TSmallintField(rtl::TComponent* owner) : TIntegerField(owner) {
  FDataType = ftSmallint;
  FMinValue = -32768;
  FMaxValue = 32767;
}

TShortintField::TShortintField(rtl::TComponent* owner) : TIntegerField(owner) {
  FDataType = ftShortint;
  FMinValue = -128;
  FMaxValue = 127;
}

TByteField::TByteField(rtl::TComponent* owner) : TIntegerField(owner) {
  FDataType = ftByte;
  FMinValue = 0;
  FMaxValue = 255;
}

TWordField::TWordField(rtl::TComponent* owner) : TIntegerField(owner) {
  FDataType = ftWord;
  FMinValue = 0;
  FMaxValue = 65535;
}

TAutoIncField::TAutoIncField(rtl::TComponent* owner) : TIntegerField(owner) {
  FDataType = ftAutoInc;
  // Marks the field as one whose value is generated, on top of the plain integer behaviour it
  // inherits.
  SetAutoGenerateValue(true);
}

TLargeintField::TLargeintField(rtl::TComponent* owner) : TIntegerField(owner) {
  FDataType = ftLargeint;
  FMinValue = std::numeric_limits<Int64>::min();
  FMaxValue = std::numeric_limits<Int64>::max();
}

TLongWordField::TLongWordField(rtl::TComponent* owner) : TLargeintField(owner) {
  FDataType = ftLongWord;
  // The upper bound does not fit a signed 32-bit integer, so this class builds on TLargeintField,
  // and Canonical stores its values as 64-bit integers.
  FMinValue = 0;
  FMaxValue = 4294967295LL;
}

TFloatField::TFloatField(rtl::TComponent* owner) : TNumericField(owner) { FDataType = ftFloat; }

// Stores a double whatever the source. Text goes through rtl::StrToFloat after trimming, while
// other variants convert themselves.
Variant TFloatField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  if (v.IsStr()) return Variant(rtl::StrToFloat(Trimmed(v.RawStr())));
  return Variant(v.AsDouble());
}

void TFloatField::GetTextImpl(std::string& text, bool displayText) const {
  if (IsNull()) {
    text.clear();
    return;
  }
  double v = Raw().AsDouble();
  const std::string& fmt = displayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
  // An explicit format wins over the currency flag. Without one, FCurrency affects display text
  // only, so a user editing the value gets a plain number without currency decoration.
  if (!fmt.empty()) text = rtl::FormatFloat(fmt, v);
  else if (displayText && FCurrency)
    text = rtl::FloatToStrF(v, rtl::ffCurrency, FPrecision, rtl::FormatSettings.CurrencyDecimals);
  else text = rtl::FloatToStrF(v, rtl::ffGeneral, FPrecision, 0);
}

void TFloatField::SetTextImpl(const std::string& text) {
  if (Trimmed(text).empty()) Clear();
  else SetAsVariant(Variant(text));
}

TSingleField::TSingleField(rtl::TComponent* owner) : TFloatField(owner) {
  FDataType = ftSingle;
  // Fewer digits than the base class shows, as a single holds only about seven significant ones;
  // more would bring out rounding noise.
  FPrecision = 7;
}

TExtendedField::TExtendedField(rtl::TComponent* owner) : TFloatField(owner) { FDataType = ftExtended; }

TCurrencyField::TCurrencyField(rtl::TComponent* owner) : TFloatField(owner) {
  FDataType = ftCurrency;
  FCurrency = true;
}

TBCDField::TBCDField(rtl::TComponent* owner) : TNumericField(owner) {
  FDataType = ftBCD;
  FSize = 4;
}

// Values are held as Currency, a fixed-point type, so decimal fractions are not passed through a
// double on their way from text to the record.
Variant TBCDField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  if (v.IsStr()) return Variant(rtl::StrToCurr(Trimmed(v.RawStr())));
  return Variant(v.AsCurrency());
}

TBcd TBCDField::GetAsBCD() const { return IsNull() ? TBcd() : CurrToBCD(Raw().AsCurrency()); }

void TBCDField::GetTextImpl(std::string& text, bool displayText) const {
  if (IsNull()) {
    text.clear();
    return;
  }
  // The value stays a Currency for as long as possible. It becomes a double only for FormatFloat,
  // that is, when a format string is set.
  Currency v = Raw().AsCurrency();
  const std::string& fmt = displayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
  if (!fmt.empty()) text = rtl::FormatFloat(fmt, v.ToDouble());
  else if (displayText && FCurrency) text = rtl::CurrToStrF(v, rtl::ffCurrency, rtl::FormatSettings.CurrencyDecimals);
  else text = rtl::CurrToStr(v);
}

void TBCDField::SetTextImpl(const std::string& text) {
  if (Trimmed(text).empty()) Clear();
  else SetAsVariant(Variant(text));
}

TFMTBCDField::TFMTBCDField(rtl::TComponent* owner) : TNumericField(owner) {
  FDataType = ftFMTBcd;
  FSize = 8;
}

// Each source takes the route that loses least, and the result is stored as decimal text, which
// can carry more digits than a double. Readers such as GetAsBCD and GetTextImpl parse that text
// again.
Variant TFMTBCDField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  TBcd b;
  if (v.IsStr()) {
    // The user's decimal separator is tried first, then the point. With a comma as the separator,
    // "1,5" passes the first attempt and "1.5" the second.
    if (!TryStrToBcd(Trimmed(v.RawStr()), b, rtl::FormatSettings.DecimalSeparator) &&
        !TryStrToBcd(Trimmed(v.RawStr()), b, '.'))
      throw rtl::EConvertError("'" + v.RawStr() + "' is not a valid BCD value");
  } else if (v.VarType() == rtl::varCurrency) {
    b = CurrToBCD(v.AsCurrency());
  } else if (v.IsOrdinal()) {
    // Integers go through their decimal text, because a 64-bit integer above 2^53 may not survive
    // a trip through a double.
    b = StrToBcd(std::to_string(v.AsInt64()));
  } else {
    b = DoubleToBcd(v.AsDouble());
  }
  return Variant(BcdToStr(b));
}

TBcd TFMTBCDField::GetAsBCD() const { return IsNull() ? TBcd() : StrToBcd(Raw().AsString()); }
void TFMTBCDField::SetAsBCD(const TBcd& v) { SetAsVariant(Variant(BcdToStr(v))); }
// The stored value is text, so numeric reads go by way of GetAsBCD instead of asking the variant
// to convert itself.
double TFMTBCDField::GetAsFloat() const { return IsNull() ? 0.0 : BcdToDouble(GetAsBCD()); }
Currency TFMTBCDField::GetAsCurrency() const { return IsNull() ? Currency() : BCDToCurr(GetAsBCD()); }

void TFMTBCDField::GetTextImpl(std::string& text, bool displayText) const {
  if (IsNull()) {
    text.clear();
    return;
  }
  const std::string& fmt = displayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
  TBcd b;
  if (!TryStrToBcd(Raw().AsString(), b)) text = Raw().AsString();  // stored text that is no number
  else if (!fmt.empty()) text = rtl::FormatFloat(fmt, BcdToDouble(b));
  else text = BcdToStr(b, rtl::FormatSettings.DecimalSeparator);
}

void TFMTBCDField::SetTextImpl(const std::string& text) {
  if (Trimmed(text).empty()) Clear();
  else SetAsVariant(Variant(text));
}

// ---------------------------------------------------------------------------
// Booleans, dates
// ---------------------------------------------------------------------------

TBooleanField::TBooleanField(rtl::TComponent* owner) : TField(owner) { FDataType = ftBoolean; }

// Splits "true;false" at the first semicolon. "Yes;No" gives Yes and No, "X" alone gives X and an
// empty false text, and an empty setting brings back True and False. The original string is kept
// as the property's value.
void TBooleanField::SetDisplayValues(const std::string& v) {
  FDisplayValues = v;
  auto semi = v.find(';');
  FTrueText = v.empty() ? "True" : v.substr(0, semi);
  FFalseText = v.empty() ? "False" : semi == std::string::npos ? std::string() : v.substr(semi + 1);
}

// Text is matched against the field's own display texts before the general words, so these win in
// a conflict: with display values "0;1" the text "0" means true. Matching ignores case. An empty
// display text is skipped, so blank input cannot match it.
Variant TBooleanField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  if (v.IsStr()) {
    std::string s = Trimmed(v.RawStr());
    if (!FTrueText.empty() && rtl::SameFolded(s, FTrueText)) return Variant(true);
    if (!FFalseText.empty() && rtl::SameFolded(s, FFalseText)) return Variant(false);
    bool b = false;
    if (rtl::TryStrToBool(s, b)) return Variant(b);
    if (rtl::SameFolded(s, "yes") || rtl::SameFolded(s, "on") || rtl::SameFolded(s, "t") || rtl::SameFolded(s, "y"))
      return Variant(true);
    if (rtl::SameFolded(s, "no") || rtl::SameFolded(s, "off") || rtl::SameFolded(s, "f") || rtl::SameFolded(s, "n"))
      return Variant(false);
    throw rtl::EConvertError("'" + s + "' is not a valid boolean value for field '" + GetDisplayName() + "'");
  }
  return Variant(v.AsBoolean());
}

void TBooleanField::GetTextImpl(std::string& text, bool) const {
  if (IsNull()) text.clear();
  else text = Raw().AsBoolean() ? FTrueText : FFalseText;
}

void TBooleanField::SetTextImpl(const std::string& text) {
  if (Trimmed(text).empty()) Clear();
  else SetAsVariant(Variant(text));
}

TDateTimeField::TDateTimeField(rtl::TComponent* owner) : TField(owner) { FDataType = ftDateTime; }

// Text is tried as an ISO date first, whatever the locale, then as a plain date or time if that is
// the field's type, and last as a date with time.
Variant TDateTimeField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  TDateTime d = 0;
  if (v.IsStr()) {
    std::string s = Trimmed(v.RawStr());
    bool ok = ParseIsoDateTime(s, d);
    if (!ok) {
      if (FDataType == ftDate) ok = rtl::TryStrToDate(s, d);
      else if (FDataType == ftTime) ok = rtl::TryStrToTime(s, d);
      if (!ok) ok = rtl::TryStrToDateTime(s, d);
    }
    if (!ok) throw rtl::EConvertError("'" + s + "' is not a valid date and time");
  } else {
    d = v.AsDateTime();
  }
  // The whole part of a TDateTime counts days and the fraction is the time of day. A date field
  // stores 45000.75 as 45000. A time field keeps the fraction without its sign, so -1.25 becomes
  // 0.25, which is 06:00.
  if (FDataType == ftDate) d = std::trunc(d);
  else if (FDataType == ftTime) d = std::fabs(d - std::trunc(d));
  return Variant::FromDate(d);
}

void TDateTimeField::GetTextImpl(std::string& text, bool displayText) const {
  if (IsNull()) {
    text.clear();
    return;
  }
  TDateTime d = Raw().AsDateTime();
  // The display format is used for display text only. Edit text keeps the standard form for the
  // field's type, which Canonical can read back.
  if (displayText && !FDisplayFormat.empty()) text = rtl::FormatDateTime(FDisplayFormat, d);
  else if (FDataType == ftDate) text = rtl::DateToStr(d);
  else if (FDataType == ftTime) text = rtl::TimeToStr(d);
  else text = rtl::DateTimeToStr(d);
}

void TDateTimeField::SetTextImpl(const std::string& text) {
  if (Trimmed(text).empty()) Clear();
  else SetAsVariant(Variant(text));
}

TDateField::TDateField(rtl::TComponent* owner) : TDateTimeField(owner) { FDataType = ftDate; }
TTimeField::TTimeField(rtl::TComponent* owner) : TDateTimeField(owner) { FDataType = ftTime; }

// ---------------------------------------------------------------------------
// Blobs, memos, graphics, variants
// ---------------------------------------------------------------------------

TBlobField::TBlobField(rtl::TComponent* owner) : TField(owner) { FDataType = ftBlob; }

// Blob content is held as a string of bytes. Memo types tag a string as Unicode text and other
// blobs tag it as raw bytes; the characters are the same. A byte array is copied element by
// element from its low to its high bound, so arrays that do not start at 0 work too.
Variant TBlobField::Canonical(const Variant& v) const {
  if (IsNullish(v)) return Variant::Null();
  if (v.IsStr()) return Variant::FromString(IsMemoType(FDataType) ? rtl::varUString : rtl::varString, v.RawStr());
  if (v.IsArray()) {
    std::string bytes;
    for (int i = v.ArrayLowBound(); i <= v.ArrayHighBound(); ++i) bytes.push_back(static_cast<char>(v[i].AsInteger()));
    return Variant::FromString(rtl::varString, std::move(bytes));
  }
  return Variant::FromString(rtl::varString, v.AsString());
}

// Returns the content itself. The base version would go through GetTextImpl, which for a blob
// gives only a description such as "(BLOB)".
std::string TBlobField::GetAsString() const { return IsNull() ? std::string() : Raw().RawStr(); }
void TBlobField::SetAsString(const std::string& v) { SetAsVariant(Variant(v)); }
rtl::TBytes TBlobField::GetAsBytes() const {
  const std::string& s = IsNull() ? std::string() : Raw().RawStr();
  return rtl::TBytes(s.begin(), s.end());
}
void TBlobField::SetAsBytes(const rtl::TBytes& v) { SetAsVariant(Variant(std::string(v.begin(), v.end()))); }
int TBlobField::GetBlobSize() const { return IsNull() ? 0 : static_cast<int>(Raw().RawStr().size()); }

void TBlobField::GetTextImpl(std::string& text, bool) const {
  // The class description the platform shows for binary values; upper case
  // when there is data.
  std::string desc = FieldTypeName(FDataType) + 2;  // "Blob", "Graphic"
  for (auto& c : desc) c = static_cast<char>(IsNull() ? std::tolower(static_cast<unsigned char>(c))
                                                       : std::toupper(static_cast<unsigned char>(c)));
  text = "(" + desc + ")";
}

// The whole file is read into memory before the field is touched, so a file that cannot be opened
// leaves the value alone. The assignment follows the normal store path, so the data set must be in
// an edit state.
void TBlobField::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw rtl::EFOpenError("Cannot open file \"" + path + "\"");
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SetAsString(data);
}

void TBlobField::SaveToFile(const std::string& path) const {
  // Binary mode keeps the bytes from being translated, and an existing file is emptied on opening.
  // A null field produces an empty file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw rtl::EFCreateError("Cannot create file \"" + path + "\"");
  std::string data = GetAsString();
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

TMemoField::TMemoField(rtl::TComponent* owner) : TBlobField(owner) { FDataType = ftMemo; }

// A memo shows its real text, where its base class shows only a description.
void TMemoField::GetTextImpl(std::string& text, bool) const { text = GetAsString(); }

TWideMemoField::TWideMemoField(rtl::TComponent* owner) : TMemoField(owner) { FDataType = ftWideMemo; }

TGraphicField::TGraphicField(rtl::TComponent* owner) : TBlobField(owner) { FDataType = ftGraphic; }

std::string TGraphicField::GetPictureBytes() const {
  std::string data = GetAsString();
  // Drops the first 8 bytes when the field is set to expect a header. Data shorter than that is
  // returned whole.
  if (FGraphicHeader && data.size() >= 8) data.erase(0, 8);
  return data;
}

TVariantField::TVariantField(rtl::TComponent* owner) : TField(owner) {
  FDataType = ftVariant;
  FSize = 0;
}

// Chooses the class used for a column of a given type. Related types share one class, so the exact
// type has to be passed on through TField::Bind. Types not listed fall back to TVariantField,
// which takes values without converting them.
const rtl::TClassInfo* DefaultFieldClass(TFieldType t) {
  switch (t) {
    case ftString:
    case ftFixedChar: return TStringField::StaticClass();
    case ftWideString:
    case ftFixedWideChar: return TWideStringField::StaticClass();
    case ftGuid: return TGuidField::StaticClass();
    case ftSmallint: return TSmallintField::StaticClass();
    case ftShortint: return TShortintField::StaticClass();
    case ftByte: return TByteField::StaticClass();
    case ftInteger: return TIntegerField::StaticClass();
    case ftWord: return TWordField::StaticClass();
    case ftAutoInc: return TAutoIncField::StaticClass();
    case ftLargeint: return TLargeintField::StaticClass();
    case ftLongWord: return TLongWordField::StaticClass();
    case ftFloat: return TFloatField::StaticClass();
    case ftSingle: return TSingleField::StaticClass();
    case ftExtended: return TExtendedField::StaticClass();
    case ftCurrency: return TCurrencyField::StaticClass();
    case ftBCD: return TBCDField::StaticClass();
    case ftFMTBcd: return TFMTBCDField::StaticClass();
    case ftBoolean: return TBooleanField::StaticClass();
    case ftDate: return TDateField::StaticClass();
    case ftTime: return TTimeField::StaticClass();
    case ftDateTime:
    case ftTimeStamp: return TDateTimeField::StaticClass();
    case ftMemo:
    case ftFmtMemo: return TMemoField::StaticClass();
    case ftWideMemo: return TWideMemoField::StaticClass();
    case ftGraphic: return TGraphicField::StaticClass();
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftTypedBinary: return TBlobField::StaticClass();
    default: return TVariantField::StaticClass();
  }
}

// ---------------------------------------------------------------------------
// Blob streams
// ---------------------------------------------------------------------------

TBlobStream::TBlobStream(TBlobField* field, TBlobStreamMode mode) : FField(field), FMode(mode) {
  if (!field) throw EDatabaseError("No blob field given");
  // The stream works on its own copy of the value. Modes other than bmWrite start with the field's
  // content; bmWrite starts empty.
  if (mode != bmWrite) FData = field->GetAsString();
  else FDirty = true;  // a write stream replaces the value, even with nothing
}

// Unsaved data is written on destruction, so the field and its data set must still exist at that
// point and the data set must still be in an edit state.
TBlobStream::~TBlobStream() {
  try {
    Flush();
  } catch (...) {
    // A destructor must not throw; callers who need the error call Flush.
  }
}

// Reads at most what is left: with 10 bytes and the position at 8, asking for 5 copies 2 and
// returns 2, and at the end the result is 0. The subtraction is unsigned, so it relies on FPos not
// lying beyond the end of FData.
std::size_t TBlobStream::Read(void* buffer, std::size_t count) {
  std::size_t n = std::min(count, FData.size() - FPos);
  std::memcpy(buffer, FData.data() + FPos, n);
  FPos += n;
  return n;
}

// Overwrites from the current position and grows the buffer when needed: writing 5 bytes at
// position 8 of 10 gives 13. The field does not change until Flush.
std::size_t TBlobStream::Write(const void* buffer, std::size_t count) {
  if (FMode == bmRead) throw EDatabaseError("Cannot write to a blob stream opened for reading");
  if (FPos + count > FData.size()) FData.resize(FPos + count);
  std::memcpy(FData.data() + FPos, buffer, count);
  FPos += count;
  FDirty = true;
  return count;
}

// Hands the buffer to the field in one piece. An empty buffer clears the field instead of storing
// an empty string. FDirty is reset before the store, so if the store throws, the destructor does
// not try the same write again.
void TBlobStream::Flush() {
  if (!FDirty || FMode == bmRead) return;
  FDirty = false;
  if (FData.empty()) FField->Clear();
  else FField->SetAsString(FData);
}

void TBlobStream::SaveToFile(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw rtl::EFCreateError("Cannot create file \"" + path + "\"");
  out.write(FData.data(), static_cast<std::streamsize>(FData.size()));
}

// ---------------------------------------------------------------------------
// TFields, TFieldDefs
// ---------------------------------------------------------------------------

TField* TFields::operator[](int i) const {
  if (i < 0 || i >= GetCount()) throw rtl::EListError("List index out of bounds (" + std::to_string(i) + ")");
  return FList[static_cast<size_t>(i)];
}

int TFields::IndexOf(const TField* f) const {
  for (size_t i = 0; i < FList.size(); ++i)
    if (FList[i] == f) return static_cast<int>(i);
  return -1;
}

// Searches in list order without regard to case, so the first of two matching names wins. It
// returns null when there is no match, while FieldByName raises an error that names the data set.
TField* TFields::FindField(std::string_view name) const {
  for (TField* f : FList)
    if (rtl::SameFolded(f->GetFieldName(), name)) return f;
  return nullptr;
}

TField* TFields::FieldByName(std::string_view name) const {
  TField* f = FindField(name);
  if (!f) DatabaseError("Field '" + std::string(name) + "' not found", FDataSet);
  return f;
}

const TFieldDef& TFieldDefs::operator[](int i) const {
  if (i < 0 || i >= GetCount()) throw rtl::EListError("List index out of bounds (" + std::to_string(i) + ")");
  return FItems[static_cast<size_t>(i)];
}

TFieldDef& TFieldDefs::operator[](int i) {
  if (i < 0 || i >= GetCount()) throw rtl::EListError("List index out of bounds (" + std::to_string(i) + ")");
  return FItems[static_cast<size_t>(i)];
}

int TFieldDefs::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (rtl::SameFolded(FItems[i].Name, name)) return static_cast<int>(i);
  return -1;
}

// Unlike IndexOf, which reports a missing name as -1, this raises a database error, so the
// returned reference needs no check.
const TFieldDef& TFieldDefs::Find(std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) DatabaseError("Field '" + std::string(name) + "' not found", FDataSet);
  return FItems[static_cast<size_t>(i)];
}

void TFieldDefs::Update() {
  if (FDataSet->GetActive()) return;  // an open data set's definitions are current
  FDataSet->InternalInitFieldDefs();
  // Set after the data set has filled the list, so an exception on the way leaves the definitions
  // marked as not updated.
  FUpdated = true;
}

void TFieldDefs::Clear() {
  FItems.clear();
  FUpdated = false;
}

TFieldDef& TFieldDefs::Add(TFieldDef def) {
  // A definition without a number gets the next position, counted from 1 to agree with
  // TField::Raw: the first one added becomes field 1. A number set by the caller is kept and is
  // not checked for duplicates.
  if (def.FieldNo == 0) def.FieldNo = GetCount() + 1;
  FItems.push_back(std::move(def));
  return FItems.back();
}

}  // namespace db
