// The data access unit: data sets, their fields and field definitions, data
// sources and data links. A data set holds its rows in memory once open; the
// concrete data sets (SQLiteDataSet.h) fill it and write changes back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"
#include "platform/db/DBErrors.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FilterExpression.h"
#include "platform/rtl/System.h"
#include "platform/rtl/Variants.h"

namespace db {

class TDataSet;
class TDataSource;
class TDataLink;
class TField;
class TFields;
class TFieldDefs;

/// States of a data set, in the platform's order.
enum TDataSetState {
  dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue, dsOldValue, dsCurValue,
  dsBlockRead, dsInternalCalc, dsOpening
};

/// Notifications a data set sends through its data sources to the links.
enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange, deUpdateRecord, deUpdateState,
  deCheckBrowseMode, dePropertyChange, deFieldListChange, deFocusControl, deParentScroll, deConnectChange,
  deReconcileError, deDisabledStateChange
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = rtl::TSet<TLocateOption>;

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = rtl::TSet<TFilterOption>;

/// A value bound to the ":Name" operands of a filter (Name without the colon,
/// matched in any case). The filter compares the value as its own type: an
/// integer as a number, a date as a date, text as text.
struct TFilterParam {
  std::string Name;
  rtl::Variant Value;
};
using TFilterParams = std::vector<TFilterParam>;

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

/// A position in a data set: opaque bytes, valid until the row is deleted or
/// the data set closes.
using TBookmark = rtl::TBytes;

/// How `RecordCount` answers: the real count, "unknown" (−1, as a data set
/// that cannot count answers), or an error. Lets callers test their paging.
enum TRecordCountMode { rcmExact, rcmUnknown, rcmRaise };

using TDataSetNotifyEvent = rtl::TDelegate<void(TDataSet*)>;
using TFilterRecordEvent = rtl::TDelegate<void(TDataSet*, bool& accept)>;
using TFieldNotifyEvent = rtl::TDelegate<void(TField*)>;
using TFieldGetTextEvent = rtl::TDelegate<void(TField* sender, std::string& text, bool displayText)>;
using TFieldSetTextEvent = rtl::TDelegate<void(TField* sender, const std::string& text)>;
using TDataChangeEvent = rtl::TDelegate<void(rtl::TObject* sender, TField* field)>;

/// Which data sets may be changed through which fields.
inline bool IsEditMode(TDataSetState s) { return s == dsEdit || s == dsInsert || s == dsSetKey; }

// ---------------------------------------------------------------------------
// Field definitions.
// ---------------------------------------------------------------------------

/// The description of one column of a data set, as the data set found it.
class TFieldDef {
 public:
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  int Precision = 0;
  bool Required = false;
  bool ReadOnly = false;    // an expression or a column of another table
  bool AutoInc = false;
  int FieldNo = 0;          // one-based column number
  std::string DeclaredType; // as the database declared it
  std::string Origin;       // "table.column", empty for an expression
};

/// The column descriptions of a data set. `Update` reads them without
/// opening the data set.
class TFieldDefs {
 public:
  explicit TFieldDefs(TDataSet* dataSet) : FDataSet(dataSet) {}

  int GetCount() const { return static_cast<int>(FItems.size()); }
  const TFieldDef& operator[](int i) const;
  TFieldDef& operator[](int i);
  /// Index by name (case-insensitive); −1 when absent.
  int IndexOf(std::string_view name) const;
  /// Definition by name; raises EDatabaseError "Field '%s' not found".
  const TFieldDef& Find(std::string_view name) const;
  bool GetUpdated() const { return FUpdated; }
  void SetUpdated(bool v) { FUpdated = v; }
  /// Reads the definitions from the data set's source.
  void Update();
  void Clear();
  TFieldDef& Add(TFieldDef def);
  TDataSet* GetDataSet() const { return FDataSet; }

 private:
  TDataSet* FDataSet;
  std::vector<TFieldDef> FItems;
  bool FUpdated = false;
};

// ---------------------------------------------------------------------------
// Fields.
// ---------------------------------------------------------------------------

/// A column of the current record. Reading goes to the data set's active
/// record; writing needs the data set in edit or insert state.
class TField : public rtl::TComponent {
  RTL_DECLARE_CLASS(TField, rtl::TComponent)

 public:
  explicit TField(rtl::TComponent* owner);
  ~TField() override;

  // Identity and presentation.
  TDataSet* GetDataSet() const { return FDataSet; }
  /// Attaches the field to a data set (a persistent field); the data set
  /// must be closed.
  void SetDataSet(TDataSet* dataSet);
  const std::string& GetFieldName() const { return FFieldName; }
  void SetFieldName(const std::string& name);
  /// DisplayLabel when set, otherwise FieldName.
  std::string GetDisplayName() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  std::string GetDisplayLabel() const { return GetDisplayName(); }
  void SetDisplayLabel(const std::string& v);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool GetRequired() const { return FRequired; }
  void SetRequired(bool v) { FRequired = v; }
  int GetSize() const { return FSize; }
  void SetSize(int v) { FSize = v; }
  TFieldType GetDataType() const { return FDataType; }
  TFieldKind GetFieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind k) { FFieldKind = k; }
  /// One-based column of the record; 0 while unbound.
  int GetFieldNo() const { return FFieldNo; }
  /// Position in the data set's field list.
  int GetIndex() const;
  const std::string& GetEditMask() const { return FEditMask; }
  void SetEditMask(const std::string& v) { FEditMask = v; }
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  int GetDisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(); }
  void SetDisplayWidth(int w) { FDisplayWidth = w; }
  /// "table.column" the value comes from; empty for an expression.
  const std::string& GetOrigin() const { return FOrigin; }
  void SetOrigin(const std::string& v) { FOrigin = v; }
  bool GetAutoGenerateValue() const { return FAutoGenerate; }
  void SetAutoGenerateValue(bool v) { FAutoGenerate = v; }
  virtual bool IsBlob() const { return false; }
  /// True when the value can be changed now: not read-only, the data set
  /// can be modified, and the field is a data field.
  bool GetCanModify() const;

  // Value.
  bool IsNull() const;
  void Clear() { SetValue(rtl::Variant::Null()); }
  /// The value as the field stores it (Null for a null value).
  rtl::Variant GetValue() const { return GetAsVariant(); }
  void SetValue(const rtl::Variant& v) { SetAsVariant(v); }
  virtual rtl::Variant GetAsVariant() const;
  virtual void SetAsVariant(const rtl::Variant& v);
  virtual std::string GetAsString() const;
  virtual void SetAsString(const std::string& v);
  std::string GetAsWideString() const { return GetAsString(); }
  void SetAsWideString(const std::string& v) { SetAsString(v); }
  virtual int GetAsInteger() const;
  virtual void SetAsInteger(int v);
  virtual rtl::Int64 GetAsLargeInt() const;
  virtual void SetAsLargeInt(rtl::Int64 v);
  virtual double GetAsFloat() const;
  virtual void SetAsFloat(double v);
  double GetAsExtended() const { return GetAsFloat(); }
  void SetAsExtended(double v) { SetAsFloat(v); }
  float GetAsSingle() const { return static_cast<float>(GetAsFloat()); }
  void SetAsSingle(float v) { SetAsFloat(v); }
  virtual rtl::Currency GetAsCurrency() const;
  virtual void SetAsCurrency(rtl::Currency v);
  virtual TBcd GetAsBCD() const;
  virtual void SetAsBCD(const TBcd& v);
  virtual bool GetAsBoolean() const;
  virtual void SetAsBoolean(bool v);
  virtual rtl::TDateTime GetAsDateTime() const;
  virtual void SetAsDateTime(rtl::TDateTime v);
  virtual rtl::TBytes GetAsBytes() const;
  virtual void SetAsBytes(const rtl::TBytes& v);

  /// Edit text (what an editor shows); OnGetText may replace it.
  std::string GetText() const { return CallGetText(false); }
  void SetText(const std::string& v);
  std::string GetEditText() const { return GetText(); }
  void SetEditText(const std::string& v) { SetText(v); }
  /// Display text (what a grid shows); OnGetText may replace it.
  std::string GetDisplayText() const { return CallGetText(true); }

  /// Asks the controls linked to this field to take the focus.
  void FocusControl();

  // Events.
  TFieldGetTextEvent GetOnGetText() const { return FOnGetText; }
  void SetOnGetText(const TFieldGetTextEvent& e) { FOnGetText = e; }
  TFieldSetTextEvent GetOnSetText() const { return FOnSetText; }
  void SetOnSetText(const TFieldSetTextEvent& e) { FOnSetText = e; }
  TFieldNotifyEvent GetOnChange() const { return FOnChange; }
  void SetOnChange(const TFieldNotifyEvent& e) { FOnChange = e; }
  TFieldNotifyEvent GetOnValidate() const { return FOnValidate; }
  void SetOnValidate(const TFieldNotifyEvent& e) { FOnValidate = e; }

  /// Binds the field to a column (used by the data set while opening).
  void Bind(int fieldNo, TFieldType dataType);

 protected:
  friend class TDataSet;
  /// The text of the value; the base writes the value's own text.
  virtual void GetTextImpl(std::string& text, bool displayText) const;
  /// Parses `text` into the value; the base stores it as a string.
  virtual void SetTextImpl(const std::string& text);
  /// The stored value converted to this field's canonical variant type;
  /// raises EConvertError or EDatabaseError when it does not convert.
  virtual rtl::Variant Canonical(const rtl::Variant& v) const;
  virtual int DefaultDisplayWidth() const { return FSize > 0 ? FSize : 10; }
  /// True for fields whose stored value is text by nature; any other field
  /// holding text holds a value the database could not convert, which its
  /// texts then show unchanged.
  virtual bool StoresText() const { return false; }
  [[noreturn]] void AccessError(const char* typeName) const;
  /// The raw stored value of the active record.
  const rtl::Variant& Raw() const;
  /// Validates and stores a canonical value, then notifies.
  void Store(const rtl::Variant& canonical);

  TFieldType FDataType = ftUnknown;
  int FSize = 0;
  TAlignment FAlignment = taLeftJustify;

 private:
  std::string CallGetText(bool displayText) const;

  TDataSet* FDataSet = nullptr;
  std::string FFieldName;
  std::string FDisplayLabel;
  std::string FEditMask;
  std::string FOrigin;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FRequired = false;
  bool FAutoGenerate = false;
  int FDisplayWidth = 0;
  int FFieldNo = 0;
  TFieldKind FFieldKind = fkData;
  TFieldGetTextEvent FOnGetText;
  TFieldSetTextEvent FOnSetText;
  TFieldNotifyEvent FOnChange;
  TFieldNotifyEvent FOnValidate;
};

/// Text of a fixed or variable width (ftString, ftFixedChar, ftGuid).
class TStringField : public TField {
  RTL_DECLARE_CLASS(TStringField, TField)
 public:
  explicit TStringField(rtl::TComponent* owner);
  bool GetFixedChar() const { return FDataType == ftFixedChar || FDataType == ftFixedWideChar; }
  bool StoresText() const override { return true; }
  int GetAsInteger() const override;
  rtl::Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override;
  bool GetAsBoolean() const override;

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
};

/// Text of UTF-16 columns on the platform; the same UTF-8 text here.
class TWideStringField : public TStringField {
  RTL_DECLARE_CLASS(TWideStringField, TStringField)
 public:
  explicit TWideStringField(rtl::TComponent* owner);
};

/// A GUID in its braced text form.
class TGuidField : public TStringField {
  RTL_DECLARE_CLASS(TGuidField, TStringField)
 public:
  explicit TGuidField(rtl::TComponent* owner);
};

/// Base of the number fields: right-aligned, with display and edit formats.
class TNumericField : public TField {
  RTL_DECLARE_CLASS(TNumericField, TField)
 public:
  explicit TNumericField(rtl::TComponent* owner);
  const std::string& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& v) { FDisplayFormat = v; }
  const std::string& GetEditFormat() const { return FEditFormat; }
  void SetEditFormat(const std::string& v) { FEditFormat = v; }

 protected:
  std::string FDisplayFormat;
  std::string FEditFormat;
};

/// 32-bit integers (ftInteger) and the base of the smaller integer kinds.
class TIntegerField : public TNumericField {
  RTL_DECLARE_CLASS(TIntegerField, TNumericField)
 public:
  explicit TIntegerField(rtl::TComponent* owner);
  rtl::Int64 GetMinValue() const { return FMinValue; }
  rtl::Int64 GetMaxValue() const { return FMaxValue; }

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
  void GetTextImpl(std::string& text, bool displayText) const override;
  void SetTextImpl(const std::string& text) override;
  rtl::Int64 FMinValue;
  rtl::Int64 FMaxValue;
};

class TSmallintField : public TIntegerField {
  RTL_DECLARE_CLASS(TSmallintField, TIntegerField)
 public:
  explicit TSmallintField(rtl::TComponent* owner);
};

class TShortintField : public TIntegerField {
  RTL_DECLARE_CLASS(TShortintField, TIntegerField)
 public:
  explicit TShortintField(rtl::TComponent* owner);
};

class TByteField : public TIntegerField {
  RTL_DECLARE_CLASS(TByteField, TIntegerField)
 public:
  explicit TByteField(rtl::TComponent* owner);
};

class TWordField : public TIntegerField {
  RTL_DECLARE_CLASS(TWordField, TIntegerField)
 public:
  explicit TWordField(rtl::TComponent* owner);
};

/// A value the database assigns on insert; read back after Post.
class TAutoIncField : public TIntegerField {
  RTL_DECLARE_CLASS(TAutoIncField, TIntegerField)
 public:
  explicit TAutoIncField(rtl::TComponent* owner);
};

/// 64-bit integers (ftLargeint) and unsigned 32-bit ones (ftLongWord).
class TLargeintField : public TIntegerField {
  RTL_DECLARE_CLASS(TLargeintField, TIntegerField)
 public:
  explicit TLargeintField(rtl::TComponent* owner);
};

class TLongWordField : public TLargeintField {
  RTL_DECLARE_CLASS(TLongWordField, TLargeintField)
 public:
  explicit TLongWordField(rtl::TComponent* owner);
};

/// Floating-point numbers (ftFloat, ftSingle, ftExtended).
class TFloatField : public TNumericField {
  RTL_DECLARE_CLASS(TFloatField, TNumericField)
 public:
  explicit TFloatField(rtl::TComponent* owner);
  /// Shown as a currency amount.
  bool GetCurrency() const { return FCurrency; }
  void SetCurrency(bool v) { FCurrency = v; }
  int GetPrecision() const { return FPrecision; }
  void SetPrecision(int v) { FPrecision = v; }

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
  void GetTextImpl(std::string& text, bool displayText) const override;
  void SetTextImpl(const std::string& text) override;
  bool FCurrency = false;
  int FPrecision = 15;
};

class TSingleField : public TFloatField {
  RTL_DECLARE_CLASS(TSingleField, TFloatField)
 public:
  explicit TSingleField(rtl::TComponent* owner);
};

class TExtendedField : public TFloatField {
  RTL_DECLARE_CLASS(TExtendedField, TFloatField)
 public:
  explicit TExtendedField(rtl::TComponent* owner);
};

/// Amounts: a float field shown as currency.
class TCurrencyField : public TFloatField {
  RTL_DECLARE_CLASS(TCurrencyField, TFloatField)
 public:
  explicit TCurrencyField(rtl::TComponent* owner);
};

/// Exact decimals of up to 18 digits and 4 decimals, held as a currency
/// value (ftBCD).
class TBCDField : public TNumericField {
  RTL_DECLARE_CLASS(TBCDField, TNumericField)
 public:
  explicit TBCDField(rtl::TComponent* owner);
  int GetPrecision() const { return FPrecision; }
  void SetPrecision(int v) { FPrecision = v; }
  bool GetCurrency() const { return FCurrency; }
  void SetCurrency(bool v) { FCurrency = v; }
  TBcd GetAsBCD() const override;

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
  void GetTextImpl(std::string& text, bool displayText) const override;
  void SetTextImpl(const std::string& text) override;
  int FPrecision = 0;
  bool FCurrency = false;
};

/// Wide exact decimals (ftFMTBcd), held as their decimal text so that no
/// digit is lost.
class TFMTBCDField : public TNumericField {
  RTL_DECLARE_CLASS(TFMTBCDField, TNumericField)
 public:
  explicit TFMTBCDField(rtl::TComponent* owner);
  bool StoresText() const override { return true; }
  int GetPrecision() const { return FPrecision; }
  void SetPrecision(int v) { FPrecision = v; }
  TBcd GetAsBCD() const override;
  void SetAsBCD(const TBcd& v) override;
  double GetAsFloat() const override;
  rtl::Currency GetAsCurrency() const override;

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
  void GetTextImpl(std::string& text, bool displayText) const override;
  void SetTextImpl(const std::string& text) override;
  int FPrecision = 0;
};

/// True/False; text is "True"/"False" unless DisplayValues says otherwise.
class TBooleanField : public TField {
  RTL_DECLARE_CLASS(TBooleanField, TField)
 public:
  explicit TBooleanField(rtl::TComponent* owner);
  /// "Yes;No": the texts for True and False.
  const std::string& GetDisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const std::string& v);

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
  void GetTextImpl(std::string& text, bool displayText) const override;
  void SetTextImpl(const std::string& text) override;
  std::string FDisplayValues;
  std::string FTrueText = "True";
  std::string FFalseText = "False";
};

/// Date and time (ftDateTime, ftTimeStamp); the base of date and time fields.
class TDateTimeField : public TField {
  RTL_DECLARE_CLASS(TDateTimeField, TField)
 public:
  explicit TDateTimeField(rtl::TComponent* owner);
  const std::string& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& v) { FDisplayFormat = v; }

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
  void GetTextImpl(std::string& text, bool displayText) const override;
  void SetTextImpl(const std::string& text) override;
  std::string FDisplayFormat;
};

class TDateField : public TDateTimeField {
  RTL_DECLARE_CLASS(TDateField, TDateTimeField)
 public:
  explicit TDateField(rtl::TComponent* owner);
};

class TTimeField : public TDateTimeField {
  RTL_DECLARE_CLASS(TTimeField, TDateTimeField)
 public:
  explicit TTimeField(rtl::TComponent* owner);
};

/// Binary data (ftBlob); the base of memos and graphics.
class TBlobField : public TField {
  RTL_DECLARE_CLASS(TBlobField, TField)
 public:
  explicit TBlobField(rtl::TComponent* owner);
  bool IsBlob() const override { return true; }
  bool StoresText() const override { return true; }
  /// The bytes as a string (binary-safe).
  std::string GetAsString() const override;
  void SetAsString(const std::string& v) override;
  rtl::TBytes GetAsBytes() const override;
  void SetAsBytes(const rtl::TBytes& v) override;
  /// Size of the value in bytes.
  int GetBlobSize() const;
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

 protected:
  rtl::Variant Canonical(const rtl::Variant& v) const override;
  void GetTextImpl(std::string& text, bool displayText) const override;
};

/// Long text (ftMemo, ftFmtMemo); its text is the content itself.
class TMemoField : public TBlobField {
  RTL_DECLARE_CLASS(TMemoField, TBlobField)
 public:
  explicit TMemoField(rtl::TComponent* owner);

 protected:
  void GetTextImpl(std::string& text, bool displayText) const override;
};

class TWideMemoField : public TMemoField {
  RTL_DECLARE_CLASS(TWideMemoField, TMemoField)
 public:
  explicit TWideMemoField(rtl::TComponent* owner);
};

/// A picture (ftGraphic). With `GraphicHeader` the stored bytes start with
/// the platform's 8-byte picture header, which `GetPictureBytes` skips.
class TGraphicField : public TBlobField {
  RTL_DECLARE_CLASS(TGraphicField, TBlobField)
 public:
  explicit TGraphicField(rtl::TComponent* owner);
  bool GetGraphicHeader() const { return FGraphicHeader; }
  void SetGraphicHeader(bool v) { FGraphicHeader = v; }
  /// The picture's own bytes: the value, less the 8-byte header when
  /// `GraphicHeader` is set and the value carries one.
  std::string GetPictureBytes() const;

 protected:
  bool FGraphicHeader = false;
};

/// Any value (ftVariant): what the column holds, as it holds it.
class TVariantField : public TField {
  RTL_DECLARE_CLASS(TVariantField, TField)
 public:
  explicit TVariantField(rtl::TComponent* owner);
  bool StoresText() const override { return true; }
};

/// The class a data set creates for a column of type `t`.
const rtl::TClassInfo* DefaultFieldClass(TFieldType t);

/// An in-memory stream over a blob field's value. Written bytes reach the
/// field when the stream is destroyed (or `Flush`ed).
class TBlobStream {
 public:
  TBlobStream(TBlobField* field, TBlobStreamMode mode);
  ~TBlobStream();
  TBlobStream(const TBlobStream&) = delete;
  TBlobStream& operator=(const TBlobStream&) = delete;

  /// Reads up to `count` bytes; gives the number read.
  std::size_t Read(void* buffer, std::size_t count);
  std::size_t Write(const void* buffer, std::size_t count);
  std::size_t GetSize() const { return FData.size(); }
  std::size_t GetPosition() const { return FPos; }
  void SetPosition(std::size_t p) { FPos = std::min(p, FData.size()); }
  const std::string& Bytes() const { return FData; }
  /// Copies the written bytes to the field.
  void Flush();
  void SaveToFile(const std::string& path) const;

 private:
  TBlobField* FField;
  TBlobStreamMode FMode;
  std::string FData;
  std::size_t FPos = 0;
  bool FDirty = false;
};

/// The fields of a data set, in column order.
class TFields {
 public:
  explicit TFields(TDataSet* dataSet) : FDataSet(dataSet) {}
  int GetCount() const { return static_cast<int>(FList.size()); }
  TField* operator[](int i) const;
  TField* GetField(int i) const { return (*this)[i]; }
  int IndexOf(const TField* f) const;
  /// By name, case-insensitive; null when absent.
  TField* FindField(std::string_view name) const;
  /// Raises EDatabaseError "Field '%s' not found".
  TField* FieldByName(std::string_view name) const;
  TDataSet* GetDataSet() const { return FDataSet; }
  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }

 private:
  friend class TDataSet;
  friend class TField;
  TDataSet* FDataSet;
  std::vector<TField*> FList;
};

// ---------------------------------------------------------------------------
// The data set.
// ---------------------------------------------------------------------------

/// One record as the data set holds it.
struct TRecordData {
  std::vector<rtl::Variant> Values;  // by FieldNo − 1
  std::int64_t Serial = 0;           // stable identity for bookmarks
  std::int64_t RowId = 0;            // database row id when the source has one
  bool HasRowId = false;
};

/// Rows, a cursor over the rows the filter lets through, the record-editing
/// state machine and the notifications of data sources and links. The
/// descendant supplies the rows (`InternalOpen`) and writes changes back
/// (`InternalPost`, `InternalDelete`).
class TDataSet : public rtl::TComponent {
  RTL_DECLARE_CLASS(TDataSet, rtl::TComponent)

 public:
  explicit TDataSet(rtl::TComponent* owner);
  ~TDataSet() override;

  // Opening and state.
  bool GetActive() const { return FState != dsInactive; }
  void SetActive(bool v);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState GetState() const { return FState; }
  bool GetModified() const { return FModified; }
  /// Re-reads the rows, keeping the current record when it still exists.
  void Refresh();

  // Cursor.
  void First();
  void Last();
  void Next();
  void Prior();
  /// Moves by `distance` records; gives the number actually moved (negative
  /// backwards). Running into an end sets Eof or Bof.
  int MoveBy(int distance);
  bool GetEof() const { return FEof; }
  bool GetBof() const { return FBof; }
  bool IsEmpty() const;
  /// One-based number of the current record; 0 when empty, −1 for a record
  /// being inserted or a closed data set.
  int GetRecNo() const;
  /// Goes to record `n` (one-based): below 1 goes to the first record with
  /// Bof, past the end to the last record with Eof.
  void SetRecNo(int n);
  /// Number of records the filter lets through; see `SetRecordCountMode`.
  int GetRecordCount() const;
  TRecordCountMode GetRecordCountMode() const { return FRecordCountMode; }
  void SetRecordCountMode(TRecordCountMode m) { FRecordCountMode = m; }

  // Bookmarks.
  TBookmark GetBookmark() const;
  void SetBookmark(const TBookmark& b) { GotoBookmark(b); }
  /// Raises EDatabaseError "Record not found" when the bookmark is invalid.
  void GotoBookmark(const TBookmark& b);
  bool BookmarkValid(const TBookmark& b) const;
  void FreeBookmark(TBookmark& b) const { b.clear(); }
  bool GetBookmarkAvailable() const;
  /// −1, 0 or 1 by position; an empty bookmark sorts first.
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

  // Controls.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // Searching.
  /// Moves to the first record whose fields (names joined by ";") equal the
  /// values (one value, or a variant array of one per field), each compared
  /// after conversion to the field's type. Gives false and stays put when
  /// no record matches.
  bool Locate(std::string_view keyFields, const rtl::Variant& keyValues, TLocateOptions options = {});
  /// The value of `resultFields` (a variant array for several) of the first
  /// match, without moving; Null when nothing matches.
  rtl::Variant Lookup(std::string_view keyFields, const rtl::Variant& keyValues, std::string_view resultFields);

  // Fields.
  TFields* GetFields() { return &FFields; }
  const TFields* GetFields() const { return &FFields; }
  int GetFieldCount() const { return FFields.GetCount(); }
  TFieldDefs* GetFieldDefs() { return &FFieldDefs; }
  TField* FindField(std::string_view name) const { return FFields.FindField(name); }
  TField* FieldByName(std::string_view name) const { return FFields.FieldByName(name); }
  /// Field names in order.
  std::vector<std::string> GetFieldNames() const;
  /// Fills `list` with the field names (the definitions' names while closed).
  void GetFieldNames(rtl::TStrings* list) const;
  /// A stream over a blob field's value; writing needs edit or insert state
  /// and reaches the field when the stream is destroyed.
  std::unique_ptr<TBlobStream> CreateBlobStream(TField* field, TBlobStreamMode mode);
  rtl::Variant GetFieldValue(std::string_view name) const;
  void SetFieldValue(std::string_view name, const rtl::Variant& v);

  // Filter.
  const std::string& GetFilter() const { return FFilterText; }
  /// Raises EDatabaseError for a text that does not parse while the data set
  /// is open and filtered; the old filter then stays. Clears the parameters.
  void SetFilter(const std::string& text);
  /// A filter whose ":name" operands read the values of `params`; a value is
  /// never read as filter text. A marker without a value raises as a text
  /// that does not parse.
  void SetFilter(const std::string& text, TFilterParams params);
  const TFilterParams& GetFilterParams() const { return FFilterParams; }
  bool GetFiltered() const { return FFiltered; }
  void SetFiltered(bool v);
  TFilterOptions GetFilterOptions() const { return FFilterOptions; }
  void SetFilterOptions(TFilterOptions o);

  // Editing.
  void Edit();
  void Insert();
  void Append();
  void Post();
  /// The first data field that must have a value and holds none (not one the
  /// database generates), or null: what Post refuses a record for.
  TField* FindMissingRequiredField() const;
  void Cancel();
  void Delete();
  /// Posts or cancels a pending edit (posts when a field changed).
  void CheckBrowseMode();
  /// Asks the links to write their pending control values to the fields.
  void UpdateRecord();
  void ClearFields();
  bool GetCanModify() const;
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }

  // Events.
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
      AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll,
      AfterScroll, BeforeRefresh, AfterRefresh, OnNewRecord;
  TFilterRecordEvent GetOnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(const TFilterRecordEvent& e);

  /// Sends `event` to every data source (and so to every link). While
  /// controls are disabled only the disabled-state change goes out.
  void DataEvent(TDataEvent event, std::intptr_t info);

  // Data-source bookkeeping (TDataSource calls these).
  void AddDataSource(TDataSource* ds);
  void RemoveDataSource(TDataSource* ds);
  const std::vector<TDataSource*>& DataSources() const { return FDataSources; }
  /// Records the linked controls hold: the largest BufferCount of the links of
  /// every data source on this data set (0 when nothing is linked).
  int GetBufferCount() const;

  // Field bookkeeping and the record buffer (TField calls these).
  void AddField(TField* f);
  void RemoveField(TField* f);
  /// The record the fields read: the edit buffer while editing, else the
  /// current record; null when there is none.
  const TRecordData* ActiveRecord() const;
  /// Stores a canonical value in the edit buffer.
  void SetFieldData(TField* f, const rtl::Variant& v);
  /// Raises EDatabaseError "Cannot perform this operation on a closed dataset".
  void CheckActive() const;
  void CheckInactive() const;

 protected:
  /// Reads the column definitions into FieldDefs without reading rows.
  virtual void InternalInitFieldDefs() = 0;
  /// Reads every row; field definitions are current.
  virtual void InternalOpen(std::vector<std::unique_ptr<TRecordData>>& rows) = 0;
  virtual void InternalClose() {}
  /// Writes a new (`inserting`) or changed record; `old` is the record as
  /// read (null when inserting). May update `rec` (generated values).
  virtual void InternalPost(TRecordData& rec, const TRecordData* old, bool inserting) = 0;
  virtual void InternalDelete(const TRecordData& rec) = 0;
  /// Whether the source allows writing at all.
  virtual bool InternalCanModify() const { return true; }
  /// Fills a new record's defaults (before OnNewRecord).
  virtual void InternalInitRecord(TRecordData& rec);
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;
  /// Opens a data set that a form file left active, once everything is read.
  void Loaded() override;

  /// Creates the fields from FieldDefs unless persistent fields exist.
  void CreateFields();
  void SetState(TDataSetState s);

 private:
  friend class TFieldDefs;
  friend class TField;

  void DoOpen();
  void DoClose();
  void Call(const TDataSetNotifyEvent& e) { if (e) e(this); }
  void ApplyFilter();
  bool PassesFilter(const TRecordData& r) const;
  std::unique_ptr<TFilterExpression> ParseFilter(const std::string& text, const TFilterParams& params) const;
  void ScrollTo(int index, bool bof, bool eof);
  int IndexOfSerial(std::int64_t serial) const;
  std::vector<TField*> ResolveFields(std::string_view names) const;
  bool MatchRecord(const TRecordData& r, const std::vector<TField*>& fields, const std::vector<rtl::Variant>& values,
                   TLocateOptions options) const;
  int FindRecord(std::string_view keyFields, const rtl::Variant& keyValues, TLocateOptions options) const;
  void BeginInsertAppend(bool append);

  TDataSetState FState = dsInactive;
  TFields FFields;
  TFieldDefs FFieldDefs;
  bool FDefaultFields = false;
  std::vector<TDataSource*> FDataSources;

  std::vector<std::unique_ptr<TRecordData>> FRecords;  // every row, in order
  std::vector<TRecordData*> FView;                     // the rows the filter lets through
  int FCurrent = -1;                                   // index into FView
  bool FBof = true;
  bool FEof = true;
  std::int64_t FNextSerial = 1;

  std::unique_ptr<TRecordData> FEditBuffer;  // while editing or inserting
  int FInsertIndex = -1;                     // where an inserted record goes
  bool FModified = false;
  bool FReadOnly = false;

  std::string FFilterText;
  TFilterParams FFilterParams;
  bool FFiltered = false;
  TFilterOptions FFilterOptions;
  std::unique_ptr<TFilterExpression> FFilterExpr;
  TFilterRecordEvent FOnFilterRecord;
  const TRecordData* FFilterRecord = nullptr;  // the candidate OnFilterRecord reads

  int FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;
  TRecordCountMode FRecordCountMode = rcmExact;
  bool FStreamedActive = false;
};

// ---------------------------------------------------------------------------
// Data sources and links.
// ---------------------------------------------------------------------------

/// Connects data-aware controls (through their links) to a data set.
class TDataSource : public rtl::TComponent {
  RTL_DECLARE_CLASS(TDataSource, rtl::TComponent)

 public:
  explicit TDataSource(rtl::TComponent* owner);
  ~TDataSource() override;

  TDataSet* GetDataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* ds);
  /// Links start an edit on a change when AutoEdit is on (the default).
  bool GetAutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool v) { FAutoEdit = v; }
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  TDataSetState GetState() const { return FState; }
  /// Puts the data set into edit state when AutoEdit allows it.
  void Edit();
  bool IsLinkedTo(const TDataSet* ds) const;

  rtl::TNotifyEvent OnStateChange;
  TDataChangeEvent OnDataChange;
  rtl::TNotifyEvent OnUpdateData;

  /// Receives the data set's notifications and passes them to the links.
  void DataEvent(TDataEvent event, std::intptr_t info);
  void AddDataLink(TDataLink* link);
  void RemoveDataLink(TDataLink* link);
  const std::vector<TDataLink*>& DataLinks() const { return FDataLinks; }

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;

 private:
  void UpdateState();
  void SetState(TDataSetState s);
  void NotifyDataLinks(TDataEvent event, std::intptr_t info);

  TDataSet* FDataSet = nullptr;
  bool FAutoEdit = true;
  bool FEnabled = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FDataLinks;
};

/// A control's connection to a data source. Descendants override the
/// notification methods; the defaults pass scrolls and layout changes on as
/// `DataSetChanged`, and `DataSetChanged` on as `RecordChanged(nullptr)`.
class TDataLink : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TDataLink, rtl::TPersistent)

 public:
  TDataLink();
  ~TDataLink() override;

  TDataSource* GetDataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* ds);
  TDataSet* GetDataSet() const;
  bool GetActive() const { return FActive; }
  bool GetEditing() const { return FEditing; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  int GetBufferCount() const { return FBufferCount; }
  void SetBufferCount(int v) { FBufferCount = v < 1 ? 1 : v; }
  /// Index of the current record within the link's buffer window.
  int GetActiveRecord() const { return 0; }
  /// Records the window holds (at most BufferCount).
  int GetRecordCount() const;
  /// Starts an edit through the data source (AutoEdit); gives Editing.
  bool Edit();
  /// Writes the control's pending value (`UpdateData`) without re-entering
  /// `RecordChanged`.
  void UpdateRecord();

  /// Receives the data source's notifications.
  virtual void DataEvent(TDataEvent event, std::intptr_t info);

 protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int distance) { (void)distance; DataSetChanged(); }
  virtual void EditingChanged() {}
  /// `field` may be cleared by the override to stop the search.
  virtual void FocusControl(TField*& field) { (void)field; }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* field) { (void)field; }
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  void UpdateState();
  void SetActive(bool v);
  void SetEditing(bool v);

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  int FBufferCount = 1;
};

/// The link of a control that shows one field.
class TFieldDataLink : public TDataLink {
  RTL_DECLARE_CLASS(TFieldDataLink, TDataLink)

 public:
  TFieldDataLink();

  TField* GetField() const { return FField; }
  const std::string& GetFieldName() const { return FFieldName; }
  void SetFieldName(const std::string& name);
  rtl::TComponent* GetControl() const { return FControl; }
  void SetControl(rtl::TComponent* c) { FControl = c; }
  /// Editing and the field can be modified.
  bool GetEditing() const { return FFieldEditing; }
  bool GetCanModify() const;
  /// False while the data set's controls are disabled.
  bool GetControlsEnabled() const;
  bool Edit();
  /// Marks the control's value as changed (written on UpdateRecord).
  void Modified() { FModified = true; }
  bool GetModified() const { return FModified; }
  /// Drops the control's change and shows the field again.
  void Reset();

  rtl::TNotifyEvent OnDataChange;
  rtl::TNotifyEvent OnEditingChange;
  rtl::TNotifyEvent OnUpdateData;
  rtl::TNotifyEvent OnActiveChange;
  /// Called by the control after it has shown the field's value.
  rtl::TNotifyEvent OnUpdateControl;

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void FocusControl(TField*& field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void UpdateData() override;

 private:
  void UpdateField();
  void SetField(TField* f);
  void UpdateRightToLeft() {}

  TField* FField = nullptr;
  std::string FFieldName;
  rtl::TComponent* FControl = nullptr;
  bool FFieldEditing = false;
  bool FModified = false;
};

/// Raises EDatabaseError with the data set's name in front when it has one.
[[noreturn]] void DatabaseError(const std::string& message, const rtl::TComponent* component = nullptr);
/// Raises EDatabaseValueError, the component's name in front as DatabaseError does.
[[noreturn]] void DatabaseValueError(const std::string& message, const rtl::TComponent* component = nullptr);

}  // namespace db
