// Fields: the class and type each declared column type gets, the value
// conversions, texts, blobs and pictures, and the per-column type override.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/rtl/SysUtils.h"
#include "tests/platform/db/DbFixture.h"

namespace db {
namespace {

using rtl::Currency;
using rtl::Variant;

// GoogleTest builds a new fixture for each test, so edits posted by one test are not seen by the
// next. Q is declared after Conn and is therefore destroyed first, while the connection still
// exists.
class FieldsTest : public ::testing::Test {
 protected:
  std::shared_ptr<TSQLiteConnection> Conn = TSQLiteConnection::Open(":memory:");
  test::TOwned<TSQLiteQuery> Q;

  void SetUp() override {
    // The first row fills all columns and the second gives nothing but the key, which leaves the
    // rest null. Inserting NULL into the key makes SQLite assign 1 and then 2. The last column has
    // no declared type at all, which is the case of the empty string in the type map.
    Conn->ExecuteScript(R"sql(
      CREATE TABLE kinds (
        k INTEGER PRIMARY KEY AUTOINCREMENT,
        s VARCHAR(10), fc CHAR(4), ws NVARCHAR(8), memo MEMO, wmemo NTEXT, g GUID,
        si SMALLINT, i INTEGER, w WORD, ti TINYINT, b BYTE, li BIGINT, lw LONGWORD,
        f REAL, sg SINGLE, ex EXTENDED, cur CURRENCY, bcd NUMERIC(10,2), fmt DECIMAL(30,10),
        flag BOOLEAN, d DATE, t TIME, dt DATETIME, ts TIMESTAMP,
        bl BLOB, pic GRAPHIC, v VARIANT, anything);
      INSERT INTO kinds VALUES (NULL,
        'text', 'ab  ', 'wide', 'long text', 'wide memo', '{00000000-0000-0000-0000-000000000001}',
        -5, 70000, 65535, -100, 200, 9000000000, 4000000000,
        2.5, 0.25, 1e100, 12.3456, 99.95, '12345.6789012345',
        1, '2024-02-29', '13:45:30', '2024-02-29 13:45:30.250', '2000-01-01 00:00:00',
        x'00ff10', x'0102030405060708ffd8', 42, 'free');
      INSERT INTO kinds (k) VALUES (NULL);
    )sql");
    // The order is fixed so that the filled row comes first and Next() reaches the null one. Tests
    // open the query themselves, because overrides and persistent fields have to be set up before
    // that.
    Q = test::Query(Conn, "SELECT * FROM kinds ORDER BY k");
  }
  TField* F(const char* name) { return Q->FieldByName(name); }
};

// Size means the declared length for text columns and the number of decimals for the two BCD
// columns, so DECIMAL(30,10) reports 10. The key is declared INTEGER like column i, but as an
// AUTOINCREMENT key it gets ftAutoInc instead of ftInteger.
TEST_F(FieldsTest, EachDeclaredTypeGetsItsFieldClass) {
  Q->Open();
  struct {
    const char* Column;
    TFieldType Type;
    const char* Class;
    int Size;
  } cases[] = {
      {"k", ftAutoInc, "TAutoIncField", 0},         {"s", ftString, "TStringField", 10},
      {"fc", ftFixedChar, "TStringField", 4},       {"ws", ftWideString, "TWideStringField", 8},
      {"memo", ftMemo, "TMemoField", 0},            {"wmemo", ftWideMemo, "TWideMemoField", 0},
      {"g", ftGuid, "TGuidField", 38},              {"si", ftSmallint, "TSmallintField", 0},
      {"i", ftInteger, "TIntegerField", 0},         {"w", ftWord, "TWordField", 0},
      {"ti", ftShortint, "TShortintField", 0},      {"b", ftByte, "TByteField", 0},
      {"li", ftLargeint, "TLargeintField", 0},      {"lw", ftLongWord, "TLongWordField", 0},
      {"f", ftFloat, "TFloatField", 0},             {"sg", ftSingle, "TSingleField", 0},
      {"ex", ftExtended, "TExtendedField", 0},      {"cur", ftCurrency, "TCurrencyField", 0},
      {"bcd", ftBCD, "TBCDField", 2},               {"fmt", ftFMTBcd, "TFMTBCDField", 10},
      {"flag", ftBoolean, "TBooleanField", 0},      {"d", ftDate, "TDateField", 0},
      {"t", ftTime, "TTimeField", 0},               {"dt", ftDateTime, "TDateTimeField", 0},
      {"ts", ftTimeStamp, "TDateTimeField", 0},     {"bl", ftBlob, "TBlobField", 0},
      {"pic", ftGraphic, "TGraphicField", 0},       {"v", ftVariant, "TVariantField", 0},
      {"anything", ftVariant, "TVariantField", 0},
  };
  // The count must match before the loop, otherwise a column added to the table without a row in
  // this list would go unchecked.
  ASSERT_EQ(Q->GetFieldCount(), static_cast<int>(std::size(cases)));
  for (const auto& c : cases) {
    TField* f = F(c.Column);
    EXPECT_EQ(f->GetDataType(), c.Type) << c.Column << " is " << FieldTypeName(f->GetDataType());
    EXPECT_EQ(f->ClassName(), c.Class) << c.Column;
    EXPECT_EQ(f->GetSize(), c.Size) << c.Column;
    EXPECT_FALSE(f->IsNull()) << c.Column;
  }
  EXPECT_EQ(static_cast<TBCDField*>(F("bcd"))->GetPrecision(), 10);
  Q->Next();
  // On the second row the key is skipped because SQLite has filled it in; the other columns were
  // left out of the INSERT and must be null whatever their field class.
  for (TField* f : *Q->GetFields())
    if (f->GetFieldName() != "k") {
      EXPECT_TRUE(f->IsNull()) << f->GetFieldName();
    }
}

TEST_F(FieldsTest, ValuesAndConversions) {
  Q->Open();
  EXPECT_EQ(F("s")->GetAsString(), "text");
  EXPECT_EQ(F("fc")->GetAsString(), "ab");  // fixed width, blanks dropped
  EXPECT_EQ(F("memo")->GetAsString(), "long text");
  EXPECT_EQ(F("memo")->GetDisplayText(), "long text");
  EXPECT_EQ(F("wmemo")->GetAsWideString(), "wide memo");
  EXPECT_EQ(F("si")->GetAsInteger(), -5);
  EXPECT_EQ(F("i")->GetAsInteger(), 70000);
  EXPECT_EQ(F("i")->GetAsString(), "70000");
  EXPECT_EQ(F("li")->GetAsLargeInt(), 9000000000LL);
  // 9000000000 is above 2147483647, the largest 32-bit signed value. The narrowing read throws
  // instead of returning a truncated number.
  EXPECT_THROW(F("li")->GetAsInteger(), rtl::ERangeError);
  // 4000000000 fits an unsigned 32-bit value but not a signed one, so it is read through the
  // 64-bit accessor.
  EXPECT_EQ(F("lw")->GetAsLargeInt(), 4000000000LL);
  EXPECT_EQ(F("f")->GetAsFloat(), 2.5);
  EXPECT_EQ(F("f")->GetAsString(), "2.5");
  EXPECT_FLOAT_EQ(F("sg")->GetAsSingle(), 0.25f);
  EXPECT_EQ(F("ex")->GetAsExtended(), 1e100);
  // FromScaled counts ten-thousandths: 12.3456 is 123456 and 99.95 is 999500.
  EXPECT_EQ(F("cur")->GetAsCurrency(), Currency::FromScaled(123456));
  EXPECT_EQ(F("bcd")->GetAsCurrency(), Currency::FromScaled(999500));
  EXPECT_EQ(BcdToStr(F("bcd")->GetAsBCD()), "99.95");
  EXPECT_EQ(F("bcd")->GetAsString(), "99.95");
  // NUMERIC affinity makes SQLite store this quoted literal as a floating-point number. Its 15
  // significant digits are within what a double carries, so the text comes back unchanged.
  EXPECT_EQ(BcdToStr(F("fmt")->GetAsBCD()), "12345.6789012345");
  EXPECT_EQ(F("fmt")->GetAsString(), "12345.6789012345");
  EXPECT_TRUE(F("flag")->GetAsBoolean());
  EXPECT_EQ(F("flag")->GetAsString(), "True");
  EXPECT_EQ(F("d")->GetAsDateTime(), rtl::EncodeDate(2024, 2, 29));
  // The tolerance is in days: 1e-9 of a day is about 0.09 milliseconds, fine enough to notice if
  // the 250 milliseconds in the next check were lost.
  EXPECT_NEAR(F("t")->GetAsDateTime(), rtl::EncodeTime(13, 45, 30, 0), 1e-9);
  EXPECT_NEAR(F("dt")->GetAsDateTime(), rtl::EncodeDate(2024, 2, 29) + rtl::EncodeTime(13, 45, 30, 250), 1e-9);
  // The length is given explicitly because the data starts with a zero byte; built from the bare
  // literal, the expected string would be empty.
  EXPECT_EQ(F("bl")->GetAsString(), std::string("\0\xff\x10", 3));
  EXPECT_EQ(static_cast<TBlobField*>(F("bl"))->GetBlobSize(), 3);
  // Capital letters mark a blob that holds data. The null row further down shows the same word in
  // small letters.
  EXPECT_EQ(F("bl")->GetDisplayText(), "(BLOB)");
  EXPECT_EQ(F("v")->GetValue().AsInteger(), 42);
  EXPECT_EQ(F("anything")->GetAsString(), "free");
  EXPECT_EQ(F("k")->GetAlignment(), taRightJustify);
  EXPECT_EQ(F("s")->GetAlignment(), taLeftJustify);
  // On the null row the typed getters fall back to zero, empty text or false, so they cannot tell
  // null from a real zero. GetValue() and IsNull() can.
  Q->Next();
  EXPECT_EQ(F("i")->GetAsInteger(), 0);
  EXPECT_EQ(F("s")->GetAsString(), "");
  EXPECT_FALSE(F("flag")->GetAsBoolean());
  EXPECT_TRUE(F("d")->GetValue().IsNull());
  EXPECT_EQ(F("bl")->GetDisplayText(), "(blob)");
}

// Setters change the row being edited, and a rejected value throws at once, before Post(). Text
// that does not parse raises EConvertError, while a number outside the range of the field raises
// EDatabaseError.
TEST_F(FieldsTest, WritingConvertsAndChecks) {
  Q->Open();
  Q->Edit();
  // Surrounding blanks are accepted, and the field then holds an integer, not the text it was
  // given.
  F("i")->SetAsString(" 123 ");
  EXPECT_EQ(F("i")->GetValue().VarType(), rtl::varInteger);
  EXPECT_THROW(F("i")->SetAsString("12x"), rtl::EConvertError);
  EXPECT_THROW(F("si")->SetAsInteger(40000), EDatabaseError);  // out of range
  // A byte field takes no negative number, just as 40000 is above the 32767 limit of a smallint.
  EXPECT_THROW(F("b")->SetAsInteger(-1), EDatabaseError);
  // Empty text clears a numeric field to null; it is neither zero nor a conversion error.
  F("f")->SetText("");
  EXPECT_TRUE(F("f")->IsNull());
  F("flag")->SetAsString("False");
  EXPECT_FALSE(F("flag")->GetAsBoolean());
  EXPECT_THROW(F("flag")->SetAsString("perhaps"), rtl::EConvertError);
  F("d")->SetAsDateTime(rtl::EncodeDate(2020, 1, 2) + 0.75);  // a date field drops the time
  EXPECT_EQ(F("d")->GetAsDateTime(), rtl::EncodeDate(2020, 1, 2));
  F("fmt")->SetAsString("-0.000000001");
  F("bcd")->SetAsFloat(1.005);
  F("cur")->SetAsCurrency(Currency::FromScaled(10001));
  F("s")->SetAsString("it's");
  F("bl")->SetAsBytes({1, 2, 3});
  F("v")->SetValue(Variant("now text"));
  Q->Post();
  // Reads the stored value straight through the connection, so the checks below see what Post()
  // wrote and not what the fields still hold in memory.
  auto row = [&](const char* col) { return Conn->QueryValue(std::string("SELECT ") + col + " FROM kinds WHERE k = 1"); };
  EXPECT_EQ(row("i").Int, 123);
  EXPECT_TRUE(row("f").IsNull());
  EXPECT_EQ(row("flag").Int, 0);
  // The date goes to the database as year-first text without a time part, the same form the INSERT
  // used.
  EXPECT_EQ(row("d").Bytes, "2020-01-02");
  EXPECT_EQ(row("fmt").Float, -1e-9);  // SQLite's numeric affinity stores a number
  EXPECT_EQ(row("cur").Float, 1.0001);
  EXPECT_EQ(row("s").Bytes, "it's");
  // The storage class matters as well as the bytes: the same three bytes bound as text would be a
  // different value to SQLite.
  EXPECT_EQ(row("bl").Type, TSQLiteType::Blob);
  EXPECT_EQ(row("bl").Bytes, std::string("\1\2\3", 3));
  EXPECT_EQ(row("v").Bytes, "now text");
  EXPECT_EQ(row("dt").Bytes, "2024-02-29 13:45:30.250");  // untouched
}

TEST_F(FieldsTest, TextsAndHandlers) {
  Q->Open();
  auto* b = static_cast<TBooleanField*>(F("flag"));
  // The text for true comes first, before the semicolon.
  b->SetDisplayValues("Yes;No");
  EXPECT_EQ(b->GetDisplayText(), "Yes");
  auto* f = static_cast<TFloatField*>(F("f"));
  // The display format also serves the edit text until an edit format is set. That is why both
  // give "2.50" here, and "0.0##" then shortens the edit text to "2.5".
  f->SetDisplayFormat("0.00");
  EXPECT_EQ(f->GetDisplayText(), "2.50");
  EXPECT_EQ(f->GetEditText(), "2.50");
  f->SetEditFormat("0.0##");
  EXPECT_EQ(f->GetEditText(), "2.5");
  auto* d = static_cast<TDateTimeField*>(F("dt"));
  // Minutes are written nn, since mm already stands for the month.
  d->SetDisplayFormat("yyyy-mm-dd hh:nn");
  EXPECT_EQ(d->GetDisplayText(), "2024-02-29 13:45");
  // The flag tells the two callers apart: GetDisplayText() passes true and GetText() false.
  // Calling GetAsString() inside the handler is fine because it returns the raw value without
  // coming back here.
  F("s")->SetOnGetText([](TField* sender, std::string& text, bool display) {
    text = (display ? "[" : "<") + sender->GetAsString() + (display ? "]" : ">");
  });
  EXPECT_EQ(F("s")->GetDisplayText(), "[text]");
  EXPECT_EQ(F("s")->GetText(), "<text>");
  std::string seen;
  // The handler takes over the storing: SetText() hands it the text and the field gets what the
  // handler assigns, here "hi!". It must use SetAsString(), not SetText(), which would call it
  // again. It holds a reference to seen, so it must not fire after this test ends.
  F("s")->SetOnSetText([&](TField* sender, const std::string& text) {
    seen = text;
    sender->SetAsString(text + "!");
  });
  Q->Edit();
  F("s")->SetText("hi");
  EXPECT_EQ(seen, "hi");
  EXPECT_EQ(F("s")->GetAsString(), "hi!");
  Q->Cancel();
  F("s")->SetDisplayLabel("Short text");
  EXPECT_EQ(F("s")->GetDisplayName(), "Short text");
  // Without a label the display name falls back to the field name.
  EXPECT_EQ(F("i")->GetDisplayName(), "i");
  F("i")->SetVisible(false);
  EXPECT_FALSE(F("i")->GetVisible());
}

TEST_F(FieldsTest, GraphicHeaderAndBlobStreams) {
  Q->Open();
  auto* pic = static_cast<TGraphicField*>(F("pic"));
  EXPECT_EQ(pic->GetPictureBytes().size(), 10u);
  // The stored value is eight bytes, 01 to 08, followed by ff d8. With the header switched on, the
  // eight bytes are skipped and two remain of the ten.
  pic->SetGraphicHeader(true);
  EXPECT_EQ(pic->GetPictureBytes(), std::string("\xff\xd8", 2));
  {
    // The stream ignores the header setting: its fourth byte is 04 and its size is still 10, so it
    // delivers the raw column value. A stream opened for reading refuses writes.
    auto s = Q->CreateBlobStream(pic, bmRead);
    char buf[4];
    EXPECT_EQ(s->Read(buf, 4), 4u);
    EXPECT_EQ(buf[3], 4);
    EXPECT_EQ(s->GetSize(), 10u);
    EXPECT_THROW(s->Write("x", 1), EDatabaseError);
  }
  EXPECT_THROW(Q->CreateBlobStream(pic, bmWrite), EDatabaseError);  // not editing
  EXPECT_THROW(Q->CreateBlobStream(F("s"), bmRead), EDatabaseError);
  Q->Edit();
  {
    // The stream lives in its own block so that it is closed before Post(). Its three bytes
    // replace the whole old value, not just the start of it.
    auto s = Q->CreateBlobStream(pic, bmWrite);
    s->Write("PNG", 3);
  }
  Q->Post();
  EXPECT_EQ(Conn->QueryValue("SELECT pic FROM kinds WHERE k = 1").Bytes, "PNG");
  // The process id keeps test processes running at the same time from using the same file.
  auto path = (std::filesystem::temp_directory_path() / ("zqdb-pic-" + std::to_string(::getpid()))).string();
  pic->SaveToFile(path);
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  Q->Edit();
  // Loading needs edit mode like other writes. Cancel() afterwards drops the loaded bytes, so this
  // part never reaches the table.
  static_cast<TBlobField*>(F("bl"))->LoadFromFile(path);
  EXPECT_EQ(F("bl")->GetAsString(), "PNG");
  Q->Cancel();
  std::filesystem::remove(path);
}

TEST_F(FieldsTest, PerColumnOverride) {
  Q->SetFieldTypeOverride("anything", ftDate);
  Q->SetFieldTypeOverride("v", ftSmallint);
  Q->SetFieldTypeOverride("s", ftWideMemo);
  // The numbers are size and then precision: 10 decimals out of 30 digits.
  Q->SetFieldTypeOverride("ws", ftFMTBcd, 10, 30);  // a text column keeps every digit
  Q->Open();
  EXPECT_EQ(F("anything")->GetDataType(), ftDate);
  EXPECT_EQ(F("anything")->GetAsString(), "free");  // text that is no date stays readable
  EXPECT_EQ(F("v")->ClassName(), "TSmallintField");
  EXPECT_EQ(F("v")->GetAsInteger(), 42);
  EXPECT_EQ(F("s")->ClassName(), "TWideMemoField");
  EXPECT_EQ(F("ws")->GetAsString(), "wide");  // not a number: shown as stored
  Q->Edit();
  // The value has 20 digits before the point and 10 after it. A double keeps about 16 of these, so
  // the test fails if the value passes through floating point on the way in or out. The NVARCHAR
  // column has text affinity, so SQLite does not turn it into a number either.
  F("ws")->SetAsString("12345678901234567890.0123456789");
  Q->Post();
  EXPECT_EQ(Conn->QueryValue("SELECT ws FROM kinds WHERE k = 1").Bytes, "12345678901234567890.0123456789");
  EXPECT_EQ(BcdToStr(F("ws")->GetAsBCD()), "12345678901234567890.0123456789");
  Q->Close();
  // Clearing is done while the query is closed, and the next Open() builds the field from the
  // declared type again.
  Q->ClearFieldTypeOverrides();
  Q->Open();
  EXPECT_EQ(F("anything")->GetDataType(), ftVariant);
}

TEST_F(FieldsTest, PersistentFieldsBindByName) {
  // The component owns the fields created with it, so they are freed together when it is reset.
  auto owner = test::Make<rtl::TComponent>();
  auto* name = rtl::Create<TStringField>(owner.get());
  name->SetFieldName("s");
  name->SetDataSet(Q.get());
  auto* num = rtl::Create<TIntegerField>(owner.get());
  num->SetFieldName("i");
  num->SetDataSet(Q.get());
  Q->Open();
  // With persistent fields present, Open() creates no others: two fields exist although the query
  // returns 29 columns.
  EXPECT_EQ(Q->GetFieldCount(), 2);
  EXPECT_EQ(name->GetAsString(), "text");
  EXPECT_EQ(num->GetAsInteger(), 70000);
  EXPECT_THROW(num->SetDataSet(nullptr), EDatabaseError);  // not while open
  Q->Close();
  EXPECT_EQ(Q->GetFieldCount(), 2);  // persistent fields stay
  // A persistent field whose name matches no column makes Open() fail instead of staying unbound.
  auto* missing = rtl::Create<TIntegerField>(owner.get());
  missing->SetFieldName("nope");
  missing->SetDataSet(Q.get());
  EXPECT_THROW(Q->Open(), EDatabaseError);
  // The pointers name, num and missing are dead from here on. With no persistent field left, the
  // next Open() goes back to creating one field per column.
  owner.reset();  // freeing the fields takes them out of the data set
  EXPECT_EQ(Q->GetFieldCount(), 0);
  Q->Open();
  EXPECT_EQ(Q->GetFieldCount(), 29);
}

TEST_F(FieldsTest, PublishedProperties) {
  Q->Open();
  TField* f = F("s");
  rtl::SetPropValue(f, "DisplayLabel", Variant("Label"));
  EXPECT_EQ(f->GetDisplayLabel(), "Label");
  EXPECT_EQ(rtl::GetPropValue(f, "ReadOnly").AsBoolean(), false);
  // Active is read by name from the query itself and reflects that it is open.
  EXPECT_EQ(rtl::GetPropValue(Q.get(), "Active").AsBoolean(), true);
}

TEST(Bcd, TextAndArithmetic) {
  // A null Out marks text that must be rejected, such as an exponent or a second point. Accepted
  // text is normalised: "007.50" becomes "7.5" and "-0.00" loses its sign.
  struct {
    const char* In;
    const char* Out;
  } cases[] = {{"0", "0"}, {"-0.00", "0"}, {"007.50", "7.5"}, {"-12.3400", "-12.34"}, {".5", "0.5"}, {"1e3", nullptr},
               {"", nullptr}, {"1.2.3", nullptr}, {"12345678901234567890.0123456789", "12345678901234567890.0123456789"}};
  for (const auto& c : cases) {
    TBcd b;
    bool ok = TryStrToBcd(c.In, b);
    EXPECT_EQ(ok, c.Out != nullptr) << c.In;
    if (ok) {
      EXPECT_EQ(BcdToStr(b), c.Out) << c.In;
    }
  }
  EXPECT_EQ(BcdToStr(StrToBcd("1,5", ','), ','), "1,5");
  // Currency keeps four decimals. 1.00005 is 10000.5 units and goes down to the even 10000, while
  // 1.00015 is 10001.5 units and goes up to 10002.
  EXPECT_EQ(BCDToCurr(StrToBcd("1.00005")), Currency::FromScaled(10000));  // half to even
  EXPECT_EQ(BCDToCurr(StrToBcd("1.00015")), Currency::FromScaled(10002));
  EXPECT_EQ(BCDToCurr(StrToBcd("-2.5")), Currency::FromScaled(-25000));
  EXPECT_EQ(BcdToStr(CurrToBCD(Currency::FromScaled(-5))), "-0.0005");
  // 1e20 does not fit a 64-bit integer, so the conversion cannot go through one.
  EXPECT_EQ(BcdToStr(DoubleToBcd(1e20)), "100000000000000000000");
  EXPECT_EQ(BcdToStr(DoubleToBcd(1.25e-7)), "0.000000125");
  // The leading digits alone mislead: 5 is greater than 1, yet 0.05 is less than 0.12. The digits
  // must be lined up at the decimal point, and the order turns round for negative numbers.
  EXPECT_LT(BcdCompare(StrToBcd("0.05"), StrToBcd("0.12")), 0);
  EXPECT_GT(BcdCompare(StrToBcd("-0.05"), StrToBcd("-0.12")), 0);
  EXPECT_EQ(BcdCompare(StrToBcd("1.50"), StrToBcd("1.5")), 0);
  EXPECT_THROW(StrToBcd("x"), rtl::EConvertError);
}

}  // namespace
}  // namespace db
