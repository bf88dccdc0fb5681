// The map from SQLite declared types to field types.
#include "platform/db/FieldTypes.h"

#include <gtest/gtest.h>

namespace db {
namespace {

// Expected values read as type, size, precision. For NUMERIC and DECIMAL the size holds the
// decimals and the precision the total digits, so NUMERIC(10,2) becomes {ftBCD, 2, 10}.
// DECIMAL(18,4) still maps to ftBCD, while 20 digits or 6 decimals move the column to ftFMTBcd, as
// does NUMERIC without numbers. Letter case and blanks around the length make no difference, and
// CHAR without a length counts as one character.
TEST(FieldTypeMap, DeclaredTypes) {
  struct {
    const char* Declared;
    TFieldTypeInfo Expected;
  } cases[] = {
      {"", {ftVariant, 0, 0}},
      {"VARCHAR(30)", {ftString, 30, 0}},
      {"varchar ( 12 )", {ftString, 12, 0}},
      {"NVARCHAR(40)", {ftWideString, 40, 0}},
      {"TEXT", {ftWideString, 0, 0}},
      {"CHAR(3)", {ftFixedChar, 3, 0}},
      {"CHAR", {ftFixedChar, 1, 0}},
      {"NCHAR(2)", {ftFixedWideChar, 2, 0}},
      {"MEMO", {ftMemo, 0, 0}},
      {"CLOB", {ftMemo, 0, 0}},
      {"FMTMEMO", {ftFmtMemo, 0, 0}},
      {"NTEXT", {ftWideMemo, 0, 0}},
      {"GUID", {ftGuid, 38, 0}},
      {"TINYINT", {ftShortint, 0, 0}},
      {"BYTE", {ftByte, 0, 0}},
      {"SMALLINT", {ftSmallint, 0, 0}},
      {"WORD", {ftWord, 0, 0}},
      {"INTEGER", {ftInteger, 0, 0}},
      {"INT", {ftInteger, 0, 0}},
      {"LONGWORD", {ftLongWord, 0, 0}},
      {"BIGINT", {ftLargeint, 0, 0}},
      {"AUTOINC", {ftAutoInc, 0, 0}},
      {"BOOLEAN", {ftBoolean, 0, 0}},
      {"bool", {ftBoolean, 0, 0}},
      {"REAL", {ftFloat, 0, 0}},
      {"DOUBLE PRECISION", {ftFloat, 0, 0}},
      {"SINGLE", {ftSingle, 0, 0}},
      {"EXTENDED", {ftExtended, 0, 0}},
      {"CURRENCY", {ftCurrency, 0, 0}},
      {"MONEY", {ftCurrency, 0, 0}},
      {"NUMERIC(10,2)", {ftBCD, 2, 10}},
      {"DECIMAL(18,4)", {ftBCD, 4, 18}},
      {"DECIMAL(20,2)", {ftFMTBcd, 2, 20}},
      {"NUMERIC(10,6)", {ftFMTBcd, 6, 10}},
      {"NUMERIC", {ftFMTBcd, 0, 0}},
      {"DATE", {ftDate, 0, 0}},
      {"TIME", {ftTime, 0, 0}},
      {"DATETIME", {ftDateTime, 0, 0}},
      {"TIMESTAMP", {ftTimeStamp, 0, 0}},
      {"BLOB", {ftBlob, 0, 0}},
      {"GRAPHIC", {ftGraphic, 0, 0}},
      {"IMAGE", {ftGraphic, 0, 0}},
      {"VARIANT", {ftVariant, 0, 0}},
      // SQLite's affinity rules for names of other databases.
      {"UNSIGNED BIGINTEGER", {ftLargeint, 0, 0}},
      {"VARYING TEXT(9)", {ftWideString, 9, 0}},
      {"LONG BLOB", {ftBlob, 0, 0}},
      {"FLOATING", {ftFloat, 0, 0}},
      {"WHATEVER", {ftVariant, 0, 0}},
  };
  // A failed row does not end the loop, so one run lists all wrong mappings. The declared text is
  // part of the message because the reported source line is the same for each row.
  for (const auto& c : cases) {
    auto got = FieldTypeFromDeclaredType(c.Declared);
    EXPECT_EQ(got, c.Expected) << c.Declared << " -> " << FieldTypeName(got.DataType) << " " << got.Size << " "
                               << got.Precision;
  }
}

TEST(FieldTypeMap, NamesAndKinds) {
  EXPECT_STREQ(FieldTypeName(ftFMTBcd), "ftFMTBcd");
  EXPECT_STREQ(FieldTypeName(ftSingle), "ftSingle");
  // The numeric values are pinned too, so renumbering the enumeration fails here even when all the
  // names still compile.
  EXPECT_EQ(static_cast<int>(ftWideString), 24);
  EXPECT_EQ(static_cast<int>(ftSingle), 51);
  EXPECT_TRUE(IsIntegerType(ftAutoInc));
  EXPECT_TRUE(IsMemoType(ftWideMemo));
  EXPECT_TRUE(IsBlobType(ftGraphic));
  // A memo holds text but is not classed as a string type, so code that branches on IsStringType
  // must handle memos separately.
  EXPECT_FALSE(IsStringType(ftMemo));
  EXPECT_TRUE(IsFloatType(ftFMTBcd));
  EXPECT_TRUE(IsDateTimeType(ftTimeStamp));
}

}  // namespace
}  // namespace db
