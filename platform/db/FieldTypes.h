// Field data types and the map from SQLite's declared column types to them.
#pragma once

#include <string>
#include <string_view>

namespace db {

/// Field data types, in the platform's order (ordinals are kept).
enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate, ftTime,
  ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle,
  ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet,
  ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar,
  ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, ftConnection, ftParams,
  ftStream, ftTimeStampOffset, ftObject, ftSingle
};

/// The type name as the platform spells it ("ftString").
const char* FieldTypeName(TFieldType t);

/// Kinds the code branches on.
bool IsStringType(TFieldType t);   // string, fixed char, wide string, fixed wide char, GUID
bool IsMemoType(TFieldType t);     // memo, formatted memo, wide memo
bool IsIntegerType(TFieldType t);  // every integer kind, auto-inc included
bool IsFloatType(TFieldType t);    // float, single, extended, currency, BCD, FMTBcd
bool IsDateTimeType(TFieldType t); // date, time, date-time, time stamp
bool IsBlobType(TFieldType t);     // blobs, graphics and memos

/// A column's type as the data set will create its field.
struct TFieldTypeInfo {
  TFieldType DataType = ftUnknown;
  int Size = 0;       // characters for strings, scale for BCD
  int Precision = 0;  // digits for BCD
  friend bool operator==(const TFieldTypeInfo&, const TFieldTypeInfo&) = default;
};

/// Maps an SQLite declared column type ("VARCHAR(30)", "NUMERIC(10,2)",
/// "BOOLEAN") to a field type. Names are matched case-insensitively by
/// their first word and arguments; unknown names fall back to SQLite's
/// affinity rules (INT → integer, CHAR/CLOB/TEXT → string, BLOB → blob,
/// REAL/FLOA/DOUB → float); no declared type at all gives ftVariant.
TFieldTypeInfo FieldTypeFromDeclaredType(std::string_view declaredType);

}  // namespace db
