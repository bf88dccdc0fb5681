/*
 * Turns the column type text of an SQLite declaration into a field type with size and precision,
 * and answers which family a field type belongs to. A declaration is first split into an
 * upper-case name and its numeric arguments. The name is then tried as a decimal type, as a whole
 * name in a table, and last by the fragments it contains. Text that matches nothing, or has no
 * name, becomes ftVariant, so the mapping does not fail on odd input.
 */
#include "platform/db/FieldTypes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace db {

namespace {

// Indexed by the ordinal of TFieldType, so the entries must stay in the order of the enum; a type
// inserted in one place only would shift the names after it.
constexpr const char* kTypeNames[] = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat", "ftCurrency", "ftBCD",
    "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
    "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
    "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar", "ftWideMemo",
    "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftConnection",
    "ftParams", "ftStream", "ftTimeStampOffset", "ftObject", "ftSingle"};

std::string Upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

/// Splits "NATIONAL VARCHAR ( 30 )" into the words before the parenthesis
/// ("NATIONAL VARCHAR") and the numeric arguments.
void SplitDeclared(std::string_view decl, std::string& name, std::vector<int>& args) {
  auto open = decl.find('(');
  std::string head = Upper(decl.substr(0, open));
  // Collapse runs of blanks so that "DOUBLE   PRECISION" matches.
  std::string collapsed;
  // A blank is only remembered here and written before the next word, which drops leading and
  // trailing blanks: "VARCHAR (30)" yields VARCHAR.
  bool blank = false;
  for (char c : head) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = !collapsed.empty();
    } else {
      if (blank) collapsed.push_back(' ');
      blank = false;
      collapsed.push_back(c);
    }
  }
  name = collapsed;
  // Without a parenthesis args stays empty, and the caller reads missing arguments as 0.
  if (open == std::string_view::npos) return;
  auto close = decl.find(')', open);
  // A missing closing parenthesis is tolerated by taking the rest of the text. Anything after the
  // closing one is ignored, so "INTEGER(4) UNSIGNED" is looked up as INTEGER.
  std::string_view inner = decl.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
  size_t i = 0;
  // The comparison includes the end position so that an empty list or a trailing comma still
  // yields an argument, with the value 0.
  while (i <= inner.size()) {
    size_t comma = inner.find(',', i);
    std::string_view part = inner.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
    int v = 0;
    auto res = std::from_chars(part.data(), part.data() + part.size(), v);
    // An argument that is no number, such as MAX, or one too large for int counts as 0 but keeps
    // its place, so the scale stays the second argument. Text after leading digits is ignored: "30
    // CHAR" gives 30.
    args.push_back(res.ec == std::errc() ? v : 0);
    if (comma == std::string_view::npos) break;
    i = comma + 1;
  }
}

// One row of the table below. The name must be in upper case with single blanks, the form
// SplitDeclared produces, or it can never match.
struct TNamedType {
  const char* Name;
  TFieldType Type;
};

// Whole type names; the first match wins.
constexpr TNamedType kNamed[] = {
    {"BOOLEAN", ftBoolean}, {"BOOL", ftBoolean}, {"BIT", ftBoolean}, {"LOGICAL", ftBoolean},
    {"DATE", ftDate}, {"TIME", ftTime}, {"DATETIME", ftDateTime}, {"TIMESTAMP", ftTimeStamp},
    {"SMALLDATETIME", ftDateTime},
    {"TINYINT", ftShortint}, {"INT1", ftShortint}, {"SHORTINT", ftShortint},
    {"BYTE", ftByte}, {"UINT8", ftByte}, {"UNSIGNED TINYINT", ftByte},
    {"SMALLINT", ftSmallint}, {"INT2", ftSmallint},
    {"WORD", ftWord}, {"UINT16", ftWord}, {"UNSIGNED SMALLINT", ftWord},
    {"INTEGER", ftInteger}, {"INT", ftInteger}, {"INT4", ftInteger}, {"MEDIUMINT", ftInteger},
    {"LONGWORD", ftLongWord}, {"UINT32", ftLongWord}, {"UNSIGNED INT", ftLongWord}, {"UNSIGNED INTEGER", ftLongWord},
    {"BIGINT", ftLargeint}, {"INT8", ftLargeint}, {"INT64", ftLargeint}, {"LARGEINT", ftLargeint},
    {"UNSIGNED BIG INT", ftLargeint},
    {"AUTOINC", ftAutoInc}, {"AUTOINCREMENT", ftAutoInc}, {"COUNTER", ftAutoInc}, {"SERIAL", ftAutoInc},
    {"REAL", ftFloat}, {"FLOAT", ftFloat}, {"DOUBLE", ftFloat}, {"DOUBLE PRECISION", ftFloat},
    {"SINGLE", ftSingle}, {"EXTENDED", ftExtended},
    {"CURRENCY", ftCurrency}, {"MONEY", ftCurrency}, {"SMALLMONEY", ftCurrency},
    {"CHAR", ftFixedChar}, {"CHARACTER", ftFixedChar},
    {"NCHAR", ftFixedWideChar}, {"NATIVE CHARACTER", ftFixedWideChar}, {"NATIONAL CHARACTER", ftFixedWideChar},
    {"VARCHAR", ftString}, {"VARYING CHARACTER", ftString}, {"CHARACTER VARYING", ftString}, {"STRING", ftString},
    {"NVARCHAR", ftWideString}, {"NATIONAL VARCHAR", ftWideString}, {"NATIONAL VARYING CHARACTER", ftWideString},
    {"VARCHAR2", ftString}, {"NVARCHAR2", ftWideString}, {"WIDESTRING", ftWideString}, {"TEXT", ftWideString},
    {"MEMO", ftMemo}, {"CLOB", ftMemo}, {"LONGTEXT", ftMemo}, {"MEDIUMTEXT", ftMemo},
    {"FMTMEMO", ftFmtMemo}, {"NTEXT", ftWideMemo}, {"NCLOB", ftWideMemo}, {"WIDEMEMO", ftWideMemo},
    {"GUID", ftGuid}, {"UUID", ftGuid}, {"UNIQUEIDENTIFIER", ftGuid},
    {"BLOB", ftBlob}, {"BINARY", ftBlob}, {"VARBINARY", ftBlob}, {"BYTEA", ftBlob}, {"LONGBLOB", ftBlob},
    {"GRAPHIC", ftGraphic}, {"IMAGE", ftGraphic}, {"PICTURE", ftGraphic},
    {"VARIANT", ftVariant},
};

}  // namespace

// A value outside the table, such as a bad cast, gets the name of ftUnknown instead of reading
// past the end.
const char* FieldTypeName(TFieldType t) {
  auto i = static_cast<size_t>(t);
  return i < std::size(kTypeNames) ? kTypeNames[i] : "ftUnknown";
}

// A GUID counts as a string here, which is why FieldTypeFromDeclaredType has to single it out when
// it sets sizes.
bool IsStringType(TFieldType t) {
  return t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar || t == ftGuid;
}
bool IsMemoType(TFieldType t) { return t == ftMemo || t == ftFmtMemo || t == ftWideMemo; }
bool IsIntegerType(TFieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint ||
         t == ftLongWord || t == ftShortint || t == ftByte;
}
// The exact decimals ftBCD and ftFMTBcd are included, so a true result does not mean binary
// floating point.
bool IsFloatType(TFieldType t) {
  return t == ftFloat || t == ftSingle || t == ftExtended || t == ftCurrency || t == ftBCD || t == ftFMTBcd;
}
bool IsDateTimeType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
// Memo types answer true here as well as in IsMemoType, so code that treats memos differently from
// other blobs has to test for memos first.
bool IsBlobType(TFieldType t) {
  return t == ftBlob || t == ftGraphic || t == ftTypedBinary || IsMemoType(t) || t == ftOraBlob || t == ftOraClob;
}

TFieldTypeInfo FieldTypeFromDeclaredType(std::string_view declaredType) {
  std::string name;
  std::vector<int> args;
  SplitDeclared(declaredType, name, args);
  if (name.empty()) return {ftVariant, 0, 0};
  int a0 = args.size() > 0 ? args[0] : 0;
  int a1 = args.size() > 1 ? args[1] : 0;

  // Decimal types: a precision up to 18 with up to 4 decimals fits the
  // fixed BCD field; anything wider, or no precision at all, is FMTBcd.
  if (name == "NUMERIC" || name == "DECIMAL" || name == "NUMBER" || name == "DEC") {
    // The scale goes into Size and the digit count into Precision: NUMERIC(10,2) gives ftBCD with
    // size 2 and precision 10. NUMERIC(20,2) is too wide and NUMERIC(10,6) has too many decimals,
    // so both become ftFMTBcd.
    if (a0 > 0 && a0 <= 18 && a1 <= 4) return {ftBCD, a1, a0};
    return {ftFMTBcd, a1, a0};
  }
  for (const auto& n : kNamed) {
    if (name == n.Name) {
      TFieldTypeInfo r{n.Type, 0, 0};
      // The declared length is kept for strings only; for an integer type such as INT(11) the
      // argument is dropped. A VARCHAR without a length keeps size 0.
      if (IsStringType(n.Type) && n.Type != ftGuid) r.Size = a0;
      if (n.Type == ftGuid) r.Size = 38;
      // A fixed-width type without a length, or with length 0, holds one character: CHAR becomes
      // size 1.
      if ((n.Type == ftFixedChar || n.Type == ftFixedWideChar) && r.Size == 0) r.Size = 1;
      return r;
    }
  }
  // SQLite's affinity rules, in SQLite's order.
  if (name.find("INT") != std::string::npos) return {ftLargeint, 0, 0};
  if (name.find("CHAR") != std::string::npos || name.find("CLOB") != std::string::npos ||
      name.find("TEXT") != std::string::npos)
    return {ftWideString, a0, 0};
  if (name.find("BLOB") != std::string::npos) return {ftBlob, 0, 0};
  if (name.find("REAL") != std::string::npos || name.find("FLOA") != std::string::npos ||
      name.find("DOUB") != std::string::npos)
    return {ftFloat, 0, 0};
  return {ftVariant, 0, 0};
}

}  // namespace db
