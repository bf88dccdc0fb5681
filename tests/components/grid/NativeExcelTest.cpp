// The spreadsheet writer: its exact bytes (beginning of file, dimensions,
// every cell and sheet record), the cell attributes, the cursor, the variant
// rules of WriteData, the file name, and saving.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/grid/IWZQNativeExcel.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "tests/components/grid/NativeExcelTestSupport.h"

namespace zqtest_native_excel {

using namespace zq;
using rtl::Variant;
using rtl::Word;

/// Upper-case hex bytes separated by single spaces ("09 08 06 00").
std::string Hex(std::string_view bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned: a plain char may be negative from 80 up, and the shifted value
  // would then index before the digits. For example DC gives digits[13] and digits[12].
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

/// Joins hex fragments with single spaces, skipping empty ones.
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

/// `count` copies of a hex fragment.
std::string Repeat(const std::string& hex, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out = Join({out, hex});
  return out;
}

std::string FileHex(TmxNativeExcel* w) {
  rtl::TMemoryStream s;
  w->SaveToStream(s);
  return Hex(s.DataString());
}

const std::string kBof5 = "09 08 06 00 00 05 10 00 00 00";
// Such a record starts with a word that names it and a word with the length of the rest, low byte
// first, so 0A 00 means ten bytes. The range here runs over rows 0 to FFFF and columns 0 to 0100:
// a file that is still open names the whole sheet, and CloseFile puts the real range in.
const std::string kDim5 = "00 02 0A 00 00 00 FF FF 00 00 00 01 00 00";
// Must stand below the two constants it joins, since objects of one source file are set up in the
// order they appear.
const std::string kHead5 = Join({kBof5, kDim5});
// The end record has a length of zero. CloseFile writes it, so the tail of a file that is still
// open does not contain it.
const std::string kEof = "0A 00 00 00";

/// The file after the BIFF5 beginning-of-file and dimensions records (the
/// dimensions' range is checked on its own, in DimensionsNameTheCellsWritten).
std::string Tail(TmxNativeExcel* w) {
  const std::string all = FileHex(w);
  const std::string dimHead = Join({kBof5, "00 02 0A 00"});
  // rfind with position 0 tests the prefix and searches no further. The range after the dimensions
  // header may differ from kDim5 and is not compared; the size check makes sure that its bytes are
  // there.
  if (all.rfind(dimHead, 0) != 0 || all.size() < kHead5.size()) {
    ADD_FAILURE() << "file does not start with the BIFF5 records: " << all;
    return all;
  }
  // With no record after the head the text ends right there, and substr one place beyond the end
  // would throw. Otherwise the extra 1 skips the separating space.
  return all.size() == kHead5.size() ? std::string() : all.substr(kHead5.size() + 1);
}

/// A font of the given name, size and styles.
struct TTestFont {
  // The font is local to the test or its lambda and is often gone before the file is read, so the
  // writer must take what it needs during AddFont.
  vcl::TFont Font;
  TTestFont(const std::string& name, int size, vcl::TFontStyles style = {}) {
    Font.SetName(name);
    Font.SetSize(size);
    Font.SetStyle(style);
  }
};

// ---------------------------------------------------------------------------
// Beginning of file and dimensions
// ---------------------------------------------------------------------------

TEST(NativeExcel, FreshWriterClosedIsBeginningDimensionsAndEnd) {
  TWriter w;
  EXPECT_TRUE(w->IsFileOpened());
  w->CloseFile();
  EXPECT_FALSE(w->IsFileOpened());
  EXPECT_EQ(FileHex(w.W), "09 08 06 00 00 05 10 00 00 00 00 02 0A 00 00 00 00 00 00 00 00 00 00 00 0A 00 00 00");
}

// A reader walks every row and column the dimensions record names: the closed
// file names the cells written (first row, last row + 1, first column, last
// column + 1, 0-based), not the whole sheet.
TEST(NativeExcel, DimensionsNameTheCellsWritten) {
  struct TCase {
    const char* Name;
    TmxBIFFVersion Biff;
    std::function<void(TmxNativeExcel*)> Act;
    std::string Dimensions;  // the four words after the record header
  };
  const TCase cases[] = {
      {"an empty sheet", bvBIFF5, [](TmxNativeExcel*) {}, "00 00 00 00 00 00 00 00"},
      {"one cell in A1", bvBIFF5, [](TmxNativeExcel* w) { w->WriteBlank(); }, "00 00 01 00 00 00 01 00"},
      {"a caption row and two records of three columns", bvBIFF5,
       [](TmxNativeExcel* w) {
         for (Word r = 1; r <= 3; ++r)
           for (Word c = 1; c <= 3; ++c) w->WriteNumber(r, c, r * 10 + c);
       },
       "00 00 03 00 00 00 03 00"},
      {"cells away from A1, written out of order", bvBIFF5,
       [](TmxNativeExcel* w) {
         // The extremes count, not the order: rows 4 to 300 give 3 and 300, which is 012C and so
         // 2C 01, and columns 2 to 256 give 1 and 256, written 01 00 and 00 01.
         w->WriteLabel(300, 7, "far");
         w->WriteBlank(4, 2);
         w->WriteBoolean(12, 256, true);
       },
       "03 00 2C 01 01 00 00 01"},
      {"the cells of BIFF2", bvBIFF2, [](TmxNativeExcel* w) { w->WriteData(2, 3, Variant(1)); },
       "01 00 02 00 02 00 03 00"},
      {"cells before NewFile are forgotten", bvBIFF5,
       [](TmxNativeExcel* w) {
         // NewFile must reset the range along with the records. Had row 9 stayed in it, the second
         // word would be 09 00 instead of 01 00.
         w->WriteBlank(9, 9);
         w->NewFile();
         w->WriteBlank(1, 2);
       },
       "00 00 01 00 01 00 02 00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWriter w;
    // The version is set before the cells are written because a change of version drops what the
    // file holds.
    w->SetBIFF(c.Biff);
    c.Act(w.W);
    w->CloseFile();
    const std::string all = FileHex(w.W);
    // BIFF2 has a shorter beginning of file and a dimensions record of 8 bytes, just the four
    // words. BIFF5 writes 10 bytes, with one more word after them, so the comparison below stops
    // after the four words.
    const std::string head = c.Biff == bvBIFF2 ? "09 00 04 00 00 05 10 00 00 00 08 00" : Join({kBof5, "00 02 0A 00"});
    ASSERT_EQ(all.rfind(head, 0), 0u) << all;
    EXPECT_EQ(all.substr(head.size() + 1, c.Dimensions.size()), c.Dimensions);
    EXPECT_EQ(all.substr(all.size() - kEof.size()), kEof);
  }
  // A second CloseFile starts an empty file, and names no cell.
  TWriter w;
  w->WriteBlank(5, 5);
  w->CloseFile();
  w->CloseFile();
  EXPECT_EQ(FileHex(w.W), Join({kBof5, "00 02 0A 00 00 00 00 00 00 00 00 00 00 00", kEof}));
}

TEST(NativeExcel, BeginningOfFileAndDimensionsPerBIFFSetting) {
  struct TCase {
    TmxBIFFVersion Biff;
    const char* Head;
  };
  // These files are still open, so the range is the whole sheet and no end record follows. The
  // second byte differs from version to version: 00, 02, 04 and 08.
  const TCase cases[] = {
      {bvBIFF2, "09 00 04 00 00 05 10 00 00 00 08 00 00 00 FF FF 00 00 00 01"},
      {bvBIFF3, "09 02 06 00 00 05 10 00 00 00 00 02 0A 00 00 00 FF FF 00 00 00 01 00 00"},
      {bvBIFF4, "09 04 06 00 00 05 10 00 00 00 00 02 0A 00 00 00 FF FF 00 00 00 01 00 00"},
      {bvBIFF5, "09 08 06 00 00 05 10 00 00 00 00 02 0A 00 00 00 FF FF 00 00 00 01 00 00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Biff);
    TWriter w;
    w->SetBIFF(c.Biff == bvBIFF2 ? bvBIFF3 : bvBIFF2);  // so that the case is a change
    w->WriteBlank();
    w->SetBIFF(c.Biff);  // a change drops the blank
    EXPECT_EQ(FileHex(w.W), c.Head);
    EXPECT_TRUE(w->IsFileOpened());
  }
}

TEST(NativeExcel, SettingTheSameBIFFKeepsTheFile) {
  TWriter w;
  w->WriteBlank();
  w->SetBIFF(bvBIFF5);
  // A blank is the bare cell record. Its length of 7 covers the row and the column as words
  // counted from 0 and three attribute bytes, where 40 stands for the locked default. Other cell
  // records put their value after these seven bytes.
  EXPECT_EQ(Tail(w.W), "01 00 07 00 00 00 00 00 40 00 00");
  // Through the published property too.
  rtl::SetPropValue(w.W, "BIFF", Variant("bvBIFF2"));
  EXPECT_EQ(FileHex(w.W), "09 00 04 00 00 05 10 00 00 00 08 00 00 00 FF FF 00 00 00 01");
}

// ---------------------------------------------------------------------------
// Edge cases, cells and records
// ---------------------------------------------------------------------------

struct TRecordCase {
  const char* Name;
  std::function<void(TmxNativeExcel*)> Act;
  std::string Tail;  // the file after the BIFF5 head
  // Counted from 1, whereas the records count from 0: a blank at row 1, column 1 is stored with
  // zeros and leaves the cursor at row 1, column 2.
  Word Row, Col;     // the cursor afterwards
};

void RunRecordCases(const std::vector<TRecordCase>& cases) {
  for (const TRecordCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWriter w;
    c.Act(w.W);
    EXPECT_EQ(Tail(w.W), c.Tail);
    EXPECT_EQ(w->GetRow(), c.Row);
    EXPECT_EQ(w->GetColumn(), c.Col);
  }
}

// The length 0107 is 263: seven bytes of address and attributes, one byte for the character count
// FF, and 255 characters. The count has a single byte, so a longer label could not be described.
const std::string kLabel255 = Join({"04 00 07 01 00 00 00 00 40 00 00 FF", Repeat("78", 255)});

TEST(NativeExcel, EdgeCaseTable) {
  // An integer record holds an unsigned word, so 0 to 65535 goes out as record 02 and a value
  // outside that range as record 03 with an eight-byte double. For example 70000 is the double
  // 40F1170000000000, written low byte first.
  RunRecordCases({
      {"WriteData 70000 is a number", [](TmxNativeExcel* w) { w->WriteData(Variant(70000)); },
       "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 17 F1 40", 1, 2},
      {"WriteData -1 is a number", [](TmxNativeExcel* w) { w->WriteData(Variant(-1)); },
       "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 F0 BF", 1, 2},
      {"WriteData 65535 is an integer", [](TmxNativeExcel* w) { w->WriteData(Variant(65535)); },
       "02 00 09 00 00 00 00 00 40 00 00 FF FF", 1, 2},
      {"WriteData of a small 64-bit integer is an integer", [](TmxNativeExcel* w) { w->WriteData(Variant(5LL)); },
       "02 00 09 00 00 00 00 00 40 00 00 05 00", 1, 2},
      {"maRight at column 256 goes to column 1 of the next row",
       [](TmxNativeExcel* w) {
         // Column 256 is the last one and is stored as FF. The step to the right then wraps to row
         // 2, column 1.
         w->SetColumn(256);
         w->WriteBlank();
       },
       "01 00 07 00 00 00 FF 00 40 00 00", 2, 1},
      {"a label of 300 characters is cut to 255", [](TmxNativeExcel* w) { w->WriteLabel(std::string(300, 'x')); },
       kLabel255, 1, 2},
      {"a label of 300 non-Latin characters is 255 question marks",
       [](TmxNativeExcel* w) {
         std::string s;
         // Two bytes per character make 600 bytes. The cut counts characters and not source bytes,
         // so 255 question marks (3F) remain, where cutting the source at 255 bytes would leave
         // about half as many.
         for (int i = 0; i < 300; ++i) s += "\xD0\x96";  // U+0416
         w->WriteLabel(s);
       },
       Join({"04 00 07 01 00 00 00 00 40 00 00 FF", Repeat("3F", 255)}), 1, 2},
      {"a blank after CloseFile starts the file anew",
       [](TmxNativeExcel* w) {
         // The label is gone from the new file, but the cursor is not reset: the label left it at
         // column 2, so the blank lands there, stored as 01, and the cursor ends at column 3.
         w->WriteLabel("a");
         w->CloseFile();
         w->WriteBlank();
       },
       "01 00 07 00 00 00 01 00 40 00 00", 1, 3},
      {"a second CloseFile gives an empty file", [](TmxNativeExcel* w) {
         w->WriteBlank();
         w->CloseFile();
         w->CloseFile();
       },
       kEof, 1, 2},
      {"ActiveFont 2 is ignored with one font",
       [](TmxNativeExcel* w) {
         // The font record gives the size in twentieths of a point, 8 * 20 = 160 or A0, and the
         // name after its length 06. No second font exists, so the blank's second attribute byte
         // stays 00.
         TTestFont f("Tahoma", 8);
         w->AddFont(&f.Font);
         w->SetActiveFont(2);
         w->WriteBlank();
       },
       "31 00 0B 00 A0 00 00 00 06 54 61 68 6F 6D 61 01 00 07 00 00 00 00 00 40 00 00", 1, 2},
      {"a position outside the sheet writes at the cursor",
       [](TmxNativeExcel* w) {
         // Neither row 0 nor column 257 is on the sheet, so the cursor stays at row 3, column 4
         // and the cell is stored as 02 and 03.
         w->SetRow(3);
         w->SetColumn(4);
         w->WriteBlank(0, 257);
       },
       "01 00 07 00 02 00 03 00 40 00 00", 3, 5},
      {"a position overload moves the cursor first",
       [](TmxNativeExcel* w) { w->WriteNumber(10, 256, 0.5, 7); },
       "03 00 0F 00 09 00 FF 00 40 00 00 00 00 00 00 00 00 E0 3F", 11, 1},
      {"WriteInteger at the cursor beyond a word is a number", [](TmxNativeExcel* w) { w->WriteInteger(70000); },
       "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 17 F1 40", 1, 2},
      {"WriteInteger at a position", [](TmxNativeExcel* w) { w->WriteInteger(2, 3, Word(513)); },
       "02 00 09 00 01 00 02 00 40 00 00 01 02", 2, 4},
      {"WriteBoolean True and False",
       [](TmxNativeExcel* w) {
         w->WriteBoolean(true);
         w->WriteBoolean(1, 5, false, 0);
       },
       "05 00 09 00 00 00 00 00 40 00 00 01 00 05 00 09 00 00 00 04 00 40 00 00 00 00", 1, 6},
      {"a wide-character label in Windows-1252", [](TmxNativeExcel* w) { w->WriteLabel(u"Gr\u00FC\u00DFe"); },
       "04 00 0D 00 00 00 00 00 40 00 00 05 47 72 FC DF 65", 1, 2},
      {"a null wide-character label is empty", [](TmxNativeExcel* w) { w->WriteLabel(2, 2, static_cast<const char16_t*>(nullptr)); },
       "04 00 08 00 01 00 01 00 40 00 00 00", 2, 3},
  });
}

TEST(NativeExcel, SheetRecordTable) {
  // Sheet records are not cells, so the cursor stays at 1/1 unless a case also writes a cell. A
  // width goes out times 256: 20 becomes 1400, written 00 14. A column default brings its range
  // into the sheet: 0 to 300 is stored as 0 and 0100 with 256 attribute triples, while 5 to 2
  // becomes 4 and 4 with no triple at all.
  RunRecordCases({
      {"column width", [](TmxNativeExcel* w) { w->SetColumnWidth(2, 20); }, "24 00 04 00 01 01 00 14", 1, 1},
      {"column width of a range", [](TmxNativeExcel* w) { w->SetColumnWidth(1, 3, 10); }, "24 00 04 00 00 02 00 0A",
       1, 1},
      {"protection on and off",
       [](TmxNativeExcel* w) {
         w->ProtectSheet(true);
         w->ProtectSheet(false);
       },
       "12 00 02 00 01 00 12 00 02 00 00 00", 1, 1},
      {"the four margins",
       [](TmxNativeExcel* w) {
         w->SetLeftMargin(0.5);
         w->SetRightMargin(0.75);
         w->SetTopMargin(1.0);
         w->SetMargin(emBottom, 1.5);
       },
       "26 00 08 00 00 00 00 00 00 00 E0 3F 27 00 08 00 00 00 00 00 00 00 E8 3F "
       "28 00 08 00 00 00 00 00 00 00 F0 3F 29 00 08 00 00 00 00 00 00 00 F8 3F",
       1, 1},
      {"header, footer and string records",
       [](TmxNativeExcel* w) {
         // A word with the character count and two zero bytes precede the text, so "Page" takes 4
         // + 4 = 8 bytes. An empty text still writes its record, with a length of 4.
         w->SetHeader("Page");
         w->SetFooter(u"\u00DC");
         w->_WriteString("");
       },
       "14 00 08 00 04 00 00 00 50 61 67 65 15 00 05 00 01 00 00 00 DC 07 00 04 00 00 00 00 00", 1, 1},
      {"a header of 300 characters is cut to 255", [](TmxNativeExcel* w) { w->SetHeader(std::string(300, 'h')); },
       Join({"14 00 03 01 FF 00 00 00", Repeat("68", 255)}), 1, 1},
      {"a font with every style",
       [](TmxNativeExcel* w) {
         TTestFont f("Arial", 12, {vcl::fsBold, vcl::fsItalic, vcl::fsUnderline, vcl::fsStrikeOut});
         w->AddFont(&f.Font);
       },
       "31 00 0A 00 F0 00 0F 00 05 41 72 69 61 6C", 1, 1},
      {"a null font is ignored", [](TmxNativeExcel* w) { w->AddFont(nullptr); }, "", 1, 1},
      {"a fifth font is ignored",
       [](TmxNativeExcel* w) {
         TTestFont f("A", 10);
         for (int i = 0; i < 5; ++i) w->AddFont(&f.Font);
       },
       Repeat("31 00 06 00 C8 00 00 00 01 41", 4), 1, 1},
      {"NewFile forgets the fonts",
       [](TmxNativeExcel* w) {
         TTestFont f("A", 10);
         // The four places for fonts are filled first: if NewFile kept the count, the next AddFont
         // would be ignored and the tail would be empty.
         for (int i = 0; i < 4; ++i) w->AddFont(&f.Font);
         w->NewFile();
         w->AddFont(&f.Font);
       },
       "31 00 06 00 C8 00 00 00 01 41", 1, 1},
      {"fonts, then the column default: only the column default stays",
       [](TmxNativeExcel* w) {
         TTestFont f("Arial", 10);
         w->AddFont(&f.Font);
         w->WriteBlank();
         // A column default drops the records written before it, here the font and the blank, so
         // it has to come before whatever should stay in the file. The cursor is not reset and
         // keeps the column the blank moved it to.
         w->SetColumnDefault(1, 3);
       },
       "20 00 0D 00 00 00 03 00 40 00 00 40 00 00 40 00 00", 1, 2},
      {"column default of the whole row of columns", [](TmxNativeExcel* w) { w->SetColumnDefault(0, 300); },
       Join({"20 00 04 03 00 00 00 01", Repeat("40 00 00", 256)}), 1, 1},
      {"column default of an empty range", [](TmxNativeExcel* w) { w->SetColumnDefault(5, 2); },
       "20 00 04 00 04 00 04 00", 1, 1},
      {"column default with the current attributes",
       [](TmxNativeExcel* w) {
         // Hidden adds 80 to the locked 40, which gives C0, and shading sets 80 in the third byte.
         // The column default takes the settings in force at the call.
         w->SetHidden(true);
         w->SetShading(true);
         w->SetColumnDefault(2, 2);
       },
       "20 00 07 00 01 00 02 00 C0 00 80", 1, 1},
  });
}

// ---------------------------------------------------------------------------
// WriteData by variant type
// ---------------------------------------------------------------------------

/// A counted interface for the interface variant.
class TCounted : public rtl::IRefCounted {};

TEST(NativeExcel, WriteDataByVariantType) {
  const double date = rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 30, 0, 0);
  const std::string dateText = rtl::DateTimeToStr(date);
  // The expected record relies on this text: 19 characters are the count 13, and 8 + 19 = 27 is
  // the length 1B. Other date settings stop the test here instead of failing in the table.
  ASSERT_EQ(dateText, "03/15/2024 10:30:00");
  const rtl::TRef<rtl::IRefCounted> counted(new TCounted);
  rtl::TObject object;
  struct TCase {
    const char* Name;
    Variant Value;
    std::string Tail;  // "" when nothing is written and the cursor stays
  };
  // Among the integer types the value picks the record, not the type: byte 200 and word 1 are
  // integers, small integer -5 is a number. A date goes out as text. Strings become one byte per
  // character, so the u with umlaut is FC and the Greek omega, which has no such byte, is 3F. The
  // currency scaled to 22500 is 2.25.
  const TCase cases[] = {
      {"empty", Variant(), "01 00 07 00 00 00 00 00 40 00 00"},
      {"null", Variant::Null(), "05 00 09 00 00 00 00 00 40 00 00 00 01"},
      {"interface", Variant(counted), "05 00 09 00 00 00 00 00 40 00 00 2A 01"},
      {"Boolean true", Variant(true), "05 00 09 00 00 00 00 00 40 00 00 01 00"},
      {"Boolean false", Variant(false), "05 00 09 00 00 00 00 00 40 00 00 00 00"},
      {"small integer below 0", Variant::OfType(rtl::varSmallint, -5),
       "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 14 C0"},
      {"byte", Variant::OfType(rtl::varByte, 200), "02 00 09 00 00 00 00 00 40 00 00 C8 00"},
      {"integer 0", Variant(0), "02 00 09 00 00 00 00 00 40 00 00 00 00"},
      {"single", Variant(1.5f), "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 F8 3F"},
      {"double", Variant(12.5), "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 29 40"},
      {"currency", Variant(rtl::Currency::FromScaled(22500)),
       "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 02 40"},
      {"date", Variant::FromDate(date),
       Join({"04 00 1B 00 00 00 00 00 40 00 00 13", Hex(dateText)})},
      {"Unicode string", Variant("M\u00FCller & S\u00F6hne"),
       "04 00 16 00 00 00 00 00 40 00 00 0E 4D FC 6C 6C 65 72 20 26 20 53 F6 68 6E 65"},
      {"OLE string", Variant::FromString(rtl::varOleStr, "\xCE\xA9x"), "04 00 0A 00 00 00 00 00 40 00 00 02 3F 78"},
      {"string", Variant::FromString(rtl::varString, "ab"), "04 00 0A 00 00 00 00 00 40 00 00 02 61 62"},
      {"short integer below 0", Variant::OfType(rtl::varShortInt, -5),
       "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 14 C0"},
      {"word", Variant::OfType(rtl::varWord, 1), "02 00 09 00 00 00 00 00 40 00 00 01 00"},
      {"long word above a word", Variant(70000u), "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 17 F1 40"},
      {"64-bit integer", Variant(1LL), "02 00 09 00 00 00 00 00 40 00 00 01 00"},
      {"unsigned 64-bit integer", Variant(1ULL), "02 00 09 00 00 00 00 00 40 00 00 01 00"},
      {"array", Variant::ArrayOf({Variant(1), Variant(2)}), ""},
      {"object", Variant(&object), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWriter w;
    w->WriteData(c.Value);
    EXPECT_EQ(Tail(w.W), c.Tail);
    // An array or an object writes no record, and then the cursor must not move either.
    EXPECT_EQ(w->GetColumn(), c.Tail.empty() ? 1 : 2);
  }
}

// A 64-bit integer is a number while a double holds it exactly (up to 2^53
// either way), and its decimal digits as text beyond, so no digit is lost.
TEST(NativeExcel, WideIntegersAreNumbersWhileExactAndTextBeyond) {
  const auto label = [](const std::string& text) {
    // The length is the text plus 8 bytes for address, attributes and character count. One byte is
    // enough for it here, since the longest text has 20 characters: 28 or 1C.
    return Join({"04 00", Hex(std::string(1, static_cast<char>(8 + text.size()))), "00 00 00 00 00 40 00 00",
                 Hex(std::string(1, static_cast<char>(text.size()))), Hex(text)});
  };
  struct TCase {
    const char* Name;
    Variant Value;
    std::string Tail;
  };
  // 2^53 + 1 is the first whole number a double cannot hold, and it would be rounded to 2^53
  // without notice. The least 64-bit integer has no positive counterpart in 64 bits, so a limit
  // test that first drops the sign would overflow on it.
  const TCase cases[] = {
      {"2^32, above 32 bits", Variant(4294967296LL), "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 F0 41"},
      {"2^53", Variant(9007199254740992LL), "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 40 43"},
      {"-2^53", Variant(-9007199254740992LL), "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 40 C3"},
      {"2^53 + 1", Variant(9007199254740993LL), label("9007199254740993")},
      {"-2^53 - 1", Variant(-9007199254740993LL), label("-9007199254740993")},
      {"the least 64-bit integer", Variant(static_cast<long long>(INT64_MIN)), label("-9223372036854775808")},
      {"unsigned 2^53", Variant(9007199254740992ULL), "03 00 0F 00 00 00 00 00 40 00 00 00 00 00 00 00 00 40 43"},
      {"unsigned above the signed range", Variant(18446744073709551615ULL), label("18446744073709551615")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWriter w;
    w->WriteData(c.Value);
    EXPECT_EQ(Tail(w.W), c.Tail);
    EXPECT_EQ(w->GetColumn(), 2);
  }
}

TEST(NativeExcel, WriteDataAtAPosition) {
  TWriter w;
  w->WriteData(4, 2, Variant(7), 0);
  w->WriteData(4, 9, Variant::ArrayOf({Variant(1)}));  // nothing written, but the cursor moved there first
  EXPECT_EQ(Tail(w.W), "02 00 09 00 03 00 01 00 40 00 00 07 00");
  EXPECT_EQ(w->GetRow(), 4);
  EXPECT_EQ(w->GetColumn(), 9);
}

// ---------------------------------------------------------------------------
// Attributes and the cursor
// ---------------------------------------------------------------------------

TEST(NativeExcel, AttributeBytes) {
  struct TCase {
    const char* Name;
    std::function<void(TmxNativeExcel*)> Set;
    const char* Bytes;
  };
  const auto font = [](int n) {
    return [n](TmxNativeExcel* w) {
      TTestFont f("A", 10);
      // Four fonts go in first, because choosing a font that has not been added is ignored.
      // SetActiveFont therefore has to follow the loop.
      for (int i = 0; i < 4; ++i) w->AddFont(&f.Font);
      w->SetActiveFont(static_cast<rtl::Byte>(n));
    };
  };
  const auto align = [](TmxExcelAlignment a) { return [a](TmxNativeExcel* w) { w->SetAlignment(a); }; };
  const auto border = [](TmxExcelBorders b) { return [b](TmxNativeExcel* w) { w->SetBorders({b}); }; };
  // The first byte has 40 for locked and 80 for hidden. The second is the font number times 40, so
  // font 4 would need a ninth bit and leaves 00. The third has the alignment in its low three
  // bits, the borders in 08, 10, 20 and 40, and shading in 80.
  const TCase cases[] = {
      {"defaults: locked", [](TmxNativeExcel*) {}, "40 00 00"},
      {"hidden", [](TmxNativeExcel* w) { w->SetHidden(true); }, "C0 00 00"},
      {"not locked", [](TmxNativeExcel* w) { w->SetLocked(false); }, "00 00 00"},
      {"font 1", font(1), "40 40 00"},
      {"font 2", font(2), "40 80 00"},
      {"font 3", font(3), "40 C0 00"},
      {"font 4 has no bits", font(4), "40 00 00"},
      {"shading", [](TmxNativeExcel* w) { w->SetShading(true); }, "40 00 80"},
      {"general", align(eaGeneral), "40 00 00"},
      {"left", align(eaLeft), "40 00 01"},
      {"center", align(eaCenter), "40 00 02"},
      {"right", align(eaRight), "40 00 03"},
      {"fill", align(eaFill), "40 00 04"},
      {"multiplan", align(eaMultiPlan), "40 00 07"},
      {"left border", border(ebLeft), "40 00 08"},
      {"right border", border(ebRight), "40 00 10"},
      {"top border", border(ebTop), "40 00 20"},
      {"bottom border", border(ebBottom), "40 00 40"},
      {"everything",
       [](TmxNativeExcel* w) {
         // Hidden and locked give 80 + 40 = C0, and font 3 gives 3 * 40 = C0. In the third byte
         // shading 80, the four borders 78 and centered 02 add up to FA.
         TTestFont f("A", 10);
         for (int i = 0; i < 3; ++i) w->AddFont(&f.Font);
         w->SetActiveFont(3);
         w->SetHidden(true);
         w->SetShading(true);
         w->SetAlignment(eaCenter);
         w->SetBorders({ebLeft, ebRight, ebTop, ebBottom});
       },
       "C0 C0 FA"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWriter w;
    c.Set(w.W);
    w->NewFile();  // drop the fonts' records; the settings stay
    w->WriteBlank();
    EXPECT_EQ(Tail(w.W), Join({"01 00 07 00 00 00 00 00", c.Bytes}));
  }
}

TEST(NativeExcel, CursorMovesAtTheSheetEdges) {
  struct TCase {
    TmxMoveAfterEnter Move;
    Word Row, Col, NewRow, NewCol;
  };
  // A move past an edge goes on in the neighbouring column or row: up from 1/5 leads to 65535/4,
  // down from 65535/5 to 1/6, left from 5/1 to 4/256 and right from 5/256 to 6/1. At the first
  // cell, up and left stay put, and at the last cell, down and right do, as no neighbour is left
  // to go to.
  const TCase cases[] = {
      {maNone, 5, 5, 5, 5},           {maNone, 65535, 256, 65535, 256},
      {maUp, 5, 5, 4, 5},             {maUp, 1, 5, 65535, 4},
      {maUp, 1, 1, 1, 1},             {maDown, 5, 5, 6, 5},
      {maDown, 65535, 5, 1, 6},       {maDown, 65535, 256, 65535, 256},
      {maLeft, 5, 5, 5, 4},           {maLeft, 5, 1, 4, 256},
      {maLeft, 1, 1, 1, 1},           {maRight, 5, 5, 5, 6},
      {maRight, 5, 256, 6, 1},        {maRight, 65535, 256, 65535, 256},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Move << " from " << c.Row << "/" << c.Col);
    TWriter w;
    w->SetMoveAfterEnter(c.Move);
    w->WriteBlank(c.Row, c.Col);
    EXPECT_EQ(w->GetRow(), c.NewRow);
    EXPECT_EQ(w->GetColumn(), c.NewCol);
    // The cell is written where the cursor was.
    const Word r = c.Row - 1, col = c.Col - 1;
    const char addr[] = {static_cast<char>(r & 0xFF), static_cast<char>(r >> 8), static_cast<char>(col & 0xFF),
                         static_cast<char>(col >> 8)};
    // The length is passed explicitly because the address may contain zero bytes, which would end
    // a C string early.
    EXPECT_EQ(Tail(w.W), Join({"01 00 07 00", Hex(std::string_view(addr, 4)), "40 00 00"}));
  }
}

TEST(NativeExcel, CursorSettersIgnoreValuesOutsideTheSheet) {
  TWriter w;
  w->SetRow(0);
  w->SetColumn(0);
  EXPECT_EQ(w->GetRow(), 1);
  EXPECT_EQ(w->GetColumn(), 1);
  w->SetColumn(257);
  EXPECT_EQ(w->GetColumn(), 1);
  w->SetColumn(256);
  w->SetRow(65535);
  EXPECT_EQ(w->GetColumn(), 256);
  EXPECT_EQ(w->GetRow(), 65535);
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

TEST(NativeExcel, FileNameTakesTheSpreadsheetExtension) {
  // Just the extension of the last path part is looked at: the dot in the folder v1.2 does not
  // count, so report gets .XLS added. An extension that already reads xls in any mix of cases is
  // kept as it was typed, and another one is replaced.
  const std::pair<const char*, const char*> cases[] = {
      {"a.txt", "a.XLS"},
      {"a.xls", "a.xls"},
      {"a.XlS", "a.XlS"},
      {"report", "report.XLS"},
      {"/tmp/v1.2/report.csv", "/tmp/v1.2/report.XLS"},
      {"/tmp/v1.2/report", "/tmp/v1.2/report.XLS"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    TWriter w;
    w->SetFileName(in);
    EXPECT_EQ(w->GetFileName(), out);
  }
  TWriter w;
  w->SetFileName("a.txt");
  w->SetFileName("");
  EXPECT_EQ(w->GetFileName(), "");
}

TEST(NativeExcel, PublishedPropertiesAndVersion) {
  TWriter w;
  EXPECT_EQ(w->GetVersion(), "1.25");
  // The version can be written, by the setter and through the property, without an error and
  // without effect: reading it still gives 1.25.
  w->SetVersion("2.0");
  rtl::SetPropValue(w.W, "Version", Variant("3.1"));
  EXPECT_EQ(rtl::GetPropValue(w.W, "Version").AsString(), "1.25");
  EXPECT_EQ(rtl::GetPropValue(w.W, "BIFF").AsString(), "bvBIFF5");
  EXPECT_EQ(rtl::GetPropValue(w.W, "MoveAfterEnter").AsString(), "maRight");
  EXPECT_EQ(rtl::GetPropValue(w.W, "Alignment").AsString(), "eaGeneral");
  EXPECT_EQ(rtl::GetPropValue(w.W, "Row").AsInteger(), 1);
  EXPECT_EQ(rtl::GetPropValue(w.W, "Column").AsInteger(), 1);
  EXPECT_EQ(rtl::GetPropValue(w.W, "ActiveFont").AsInteger(), 0);
  EXPECT_TRUE(rtl::GetPropValue(w.W, "Locked").AsBoolean());
  EXPECT_FALSE(rtl::GetPropValue(w.W, "Hidden").AsBoolean());
  EXPECT_FALSE(rtl::GetPropValue(w.W, "Shading").AsBoolean());
  EXPECT_EQ(rtl::GetPropValue(w.W, "Borders").AsString(), "[]");
  // A set is passed as bracketed text, and the order of its names does not matter. Property writes
  // go through the setters, so column 300 is dropped and the file name gets its extension as in a
  // direct call.
  rtl::SetPropValue(w.W, "Borders", Variant("[ebTop,ebLeft]"));
  rtl::SetPropValue(w.W, "Column", Variant(300));  // ignored by the setter
  rtl::SetPropValue(w.W, "FileName", Variant("out.csv"));
  EXPECT_TRUE(w->GetBorders().Contains(ebTop));
  EXPECT_TRUE(w->GetBorders().Contains(ebLeft));
  EXPECT_EQ(w->GetColumn(), 1);
  EXPECT_EQ(w->GetFileName(), "out.XLS");
  EXPECT_EQ(w->UnitName(), "IWZQNativeExcel");
}

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

/// A fresh folder under the temporary folder, removed at the end.
struct TTempDir {
  std::filesystem::path Path;
  TTempDir() {
    Path = std::filesystem::temp_directory_path() /
           ("zq_native_excel_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(Path);
  }
  ~TTempDir() {
    // The form with an error code does not throw. A folder that cannot be removed is left behind,
    // whereas an exception leaving the destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
};

TEST(NativeExcel, SaveToFileWritesTheWholeFile) {
  TTempDir dir;
  TWriter w;
  w->WriteLabel("x");
  w->CloseFile();
  w->SetFileName((dir.Path / "out.txt").string());
  w->SaveToFile();
  EXPECT_FALSE(w->IsFileOpened());  // saving keeps the status
  rtl::TMemoryStream saved;
  saved.LoadFromFile((dir.Path / "out.XLS").string());
  EXPECT_EQ(Hex(saved.DataString()), FileHex(w.W));
}

TEST(NativeExcel, SaveToFileIntoAMissingFolderRaisesAndKeepsTheStream) {
  TTempDir dir;
  TWriter w;
  w->WriteNumber(1.0);
  w->CloseFile();
  // The bytes are taken before the save that fails, to show that the exception costs no data and
  // the caller can save again under another name. The save does not create the missing folder
  // either.
  const std::string before = FileHex(w.W);
  w->SetFileName((dir.Path / "missing" / "out.xls").string());
  EXPECT_THROW(w->SaveToFile(), rtl::EFCreateError);
  EXPECT_EQ(FileHex(w.W), before);
  EXPECT_FALSE(std::filesystem::exists(dir.Path / "missing"));
}

TEST(NativeExcel, SaveToStreamAppendsAtTheTargetsPosition) {
  TWriter w;
  w->CloseFile();
  rtl::TStringStream target("AB");
  // Puts the position behind AB: the save begins wherever the target stands, so from the start it
  // would write over the two letters.
  target.Seek(0, rtl::soEnd);
  w->SaveToStream(target);
  // The second save must write the whole file again, which would fail if saving went on from where
  // the first one stopped reading the writer's own stream.
  w->SaveToStream(target);
  const std::string file = FileHex(w.W);
  EXPECT_EQ(Hex(target.DataString()), Join({"41 42", file, file}));
}

}  // namespace zqtest_native_excel
