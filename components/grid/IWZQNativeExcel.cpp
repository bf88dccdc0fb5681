/*
 * Builds a one-sheet Excel workbook in memory as a run of BIFF records, each a type word, a length
 * word and that many bytes of data. NewFile starts the stream with the opening and dimension
 * records, the cell and settings methods append to it, and CloseFile corrects the dimensions and
 * adds the end record. Cell writers go through WriteCellHeader, which takes the address from the
 * cursor FRow and FCol, widens the used range and moves the cursor on. The attribute properties
 * hold for the cells written after they are set. Call CloseFile before saving, as the save methods
 * copy the stream as it stands.
 */
#include "components/grid/IWZQNativeExcel.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Variants.h"
#include "platform/vcl/Graphics.h"

namespace zq {

using rtl::Byte;
using rtl::Word;

// Version is left out of streaming because GetVersion derives its text from FVersion.
RTL_DEFINE_CLASS(TmxNativeExcel, "IWZQNativeExcel") {
  c.Prop("ActiveFont", &TmxNativeExcel::GetActiveFont, &TmxNativeExcel::SetActiveFont).Default(0);
  c.Prop("Alignment", &TmxNativeExcel::GetAlignment, &TmxNativeExcel::SetAlignment).Default(eaGeneral);
  c.Prop("BIFF", &TmxNativeExcel::GetBIFF, &TmxNativeExcel::SetBIFF).Default(bvBIFF5);
  c.Prop("Borders", &TmxNativeExcel::GetBorders, &TmxNativeExcel::SetBorders).Default(TmxExcelBorderSet{});
  c.Prop("FileName", &TmxNativeExcel::GetFileName, &TmxNativeExcel::SetFileName);
  c.Prop("Row", &TmxNativeExcel::GetRow, &TmxNativeExcel::SetRow).Default(1);
  c.Prop("Column", &TmxNativeExcel::GetColumn, &TmxNativeExcel::SetColumn).Default(1);
  c.Prop("MoveAfterEnter", &TmxNativeExcel::GetMoveAfterEnter, &TmxNativeExcel::SetMoveAfterEnter).Default(maRight);
  c.Prop("Shading", &TmxNativeExcel::GetShading, &TmxNativeExcel::SetShading).Default(false);
  c.Prop("Hidden", &TmxNativeExcel::GetHidden, &TmxNativeExcel::SetHidden).Default(false);
  c.Prop("Locked", &TmxNativeExcel::GetLocked, &TmxNativeExcel::SetLocked).Default(true);
  c.Prop("Version", &TmxNativeExcel::GetVersion, &TmxNativeExcel::SetVersion).Stored(false);
}

namespace {

// Record types.
constexpr Word kDimensionsBIFF2 = 0x0000;
constexpr Word kDimensions = 0x0200;
constexpr Word kBlank = 0x0001;
constexpr Word kInteger = 0x0002;
constexpr Word kNumber = 0x0003;
constexpr Word kLabel = 0x0004;
constexpr Word kBoolErr = 0x0005;
constexpr Word kString = 0x0007;
constexpr Word kEof = 0x000A;
constexpr Word kProtect = 0x0012;
constexpr Word kHeader = 0x0014;
constexpr Word kFooter = 0x0015;
constexpr Word kColumnDefault = 0x0020;
constexpr Word kColWidth = 0x0024;
constexpr Word kLeftMargin = 0x0026;  // right, top and bottom follow
constexpr Word kFont = 0x0031;

// Indexed by FBIFF in NewFile, so the order has to follow TmxBIFFVersion.
constexpr Word kBofTypes[] = {0x0009, 0x0209, 0x0409, 0x0809};
constexpr Word kDocumentTypeWorksheet = 0x0010;

// The cell address and the three attribute bytes.
constexpr Word kCellHeaderLength = 7;

// The largest integer a double holds exactly (2^53); every integer up to it
// has its own double.
constexpr rtl::UInt64 kExactInDouble = rtl::UInt64{1} << 53;

// Variant type codes the run-time library has no constant of.
constexpr rtl::TVarType kVarStrArg = 0x0048;
constexpr rtl::TVarType kVarAny = 0x0101;

// Kind tells a reader how to take Value: 0 means a boolean, 1 an error code.
struct TBoolErrBytes {
  Byte Value;
  Byte Kind;
};
// Indexed by TmxBoolErr in WriteBoolErr, so the entries have to keep the order of that
// enumeration.
constexpr TBoolErrBytes kBoolErrBytes[] = {
    {1, 0}, {0, 0}, {0x00, 1}, {0x07, 1}, {0x0F, 1}, {0x17, 1}, {0x1D, 1}, {0x24, 1}, {0x2A, 1},
};

// eaGeneral, eaLeft, eaRight, eaCenter, eaFill, eaMultiPlan
constexpr Byte kAlignmentBits[] = {0, 1, 3, 2, 4, 7};

/// Windows-1252 text of at most 255 bytes.
std::string EightBitText(std::string_view utf8) {
  // Converting before cutting makes the limit count single-byte characters, so the cut cannot
  // split one. The length then fits the one-byte count that label and font records carry.
  std::string s = rtl::Utf8ToWin1252(utf8);
  if (s.size() > 255) s.resize(255);
  return s;
}

// A null pointer gives an empty string, so a null label still writes a cell and moves the cursor.
std::string WideToUtf8(const char16_t* value) {
  return value ? rtl::Utf16ToUtf8(std::u16string_view(value)) : std::string();
}

}  // namespace

TmxNativeExcel::TmxNativeExcel(rtl::TComponent* AOwner)
    : rtl::TComponent(AOwner), FStream(std::make_unique<rtl::TMemoryStream>()) {
  // The stream must exist by now, since NewFile clears it and writes the first records into it.
  NewFile();
}

TmxNativeExcel::~TmxNativeExcel() = default;

// ---------------------------------------------------------------------------
// Bytes and records
// ---------------------------------------------------------------------------

void TmxNativeExcel::WriteByte(Byte Value) { FStream->WriteBuffer(&Value, 1); }

// The bytes are split by hand so that the low one comes first on any host: 0x0809 goes out as 09
// 08.
void TmxNativeExcel::WriteWord(Word Value) {
  const Byte b[2] = {static_cast<Byte>(Value & 0xFF), static_cast<Byte>(Value >> 8)};
  FStream->WriteBuffer(b, 2);
}

// Low word first, so together with WriteWord all four bytes run from lowest to highest: 0x00010002
// becomes 02 00 01 00.
void TmxNativeExcel::WriteLong(rtl::Cardinal Value) {
  WriteWord(static_cast<Word>(Value & 0xFFFF));
  WriteWord(static_cast<Word>(Value >> 16));
}

void TmxNativeExcel::WriteDouble(double Value) {
  rtl::UInt64 bits = 0;
  static_assert(sizeof(bits) == sizeof(Value));
  // Copying the bits into an integer lets the shifts below pick the bytes by value, lowest first,
  // whatever the byte order of the host.
  std::memcpy(&bits, &Value, sizeof(bits));
  Byte b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<Byte>(bits >> (8 * i));
  FStream->WriteBuffer(b, 8);
}

void TmxNativeExcel::WriteBytes(const std::string& Value) {
  if (!Value.empty()) FStream->WriteBuffer(Value.data(), static_cast<rtl::Int64>(Value.size()));
}

void TmxNativeExcel::WriteRecordHeader(Word RecordType, Word DataLength) {
  // Writing to a closed file starts a new one and drops the finished contents. This does not
  // recurse endlessly, because NewFile sets esOpened before it writes its own records.
  if (FStatus == esClosed) NewFile();
  FRecordType = RecordType;
  // DataLength has to equal the bytes the caller writes next; a reader uses it to find the
  // following record, so a wrong value garbles everything after it.
  FDataLength = DataLength;
  WriteWord(FRecordType);
  WriteWord(FDataLength);
}

void TmxNativeExcel::WriteCellHeader(Word RecordType, Word DataLength) {
  WriteRecordHeader(RecordType, DataLength);
  // Counting comes after WriteRecordHeader, which may call NewFile and zero the count. The first
  // cell sets all four bounds, so NewFile need not reset them.
  if (FCellCount++ == 0) {
    FUsedFirstRow = FUsedLastRow = FRow;
    FUsedFirstCol = FUsedLastCol = FCol;
  } else {
    FUsedFirstRow = std::min(FUsedFirstRow, FRow);
    FUsedLastRow = std::max(FUsedLastRow, FRow);
    FUsedFirstCol = std::min(FUsedFirstCol, FCol);
    FUsedLastCol = std::max(FUsedLastCol, FCol);
  }
  // The cursor is 1-based and the file 0-based, so row 1, column 1 is stored as 0, 0.
  WriteWord(static_cast<Word>(FRow - 1));
  WriteWord(static_cast<Word>(FCol - 1));
  // MoveCursor writes no bytes, so it can run in the middle of the record; the address has to be
  // written before it.
  MoveCursor();
  WriteAttributes();
}

// Packs the current cell settings into three bytes. A locked, visible cell in font 2, aligned
// right with only a left border and no shading, gives 0x40, 0x80 and 0x03 | 0x08 = 0x0B.
void TmxNativeExcel::WriteAttributes() {
  Byte first = 0;
  if (FHidden) first |= 0x80;
  if (FLocked) first |= 0x40;
  Byte second = 0;
  // The font number sits in the top two bits, so 1, 2 and 3 become 0x40, 0x80 and 0xC0; a 4 would
  // be shifted out of the byte.
  if (FActiveFont >= 1 && FActiveFont <= 3) second = static_cast<Byte>(FActiveFont << 6);
  Byte third = kAlignmentBits[FAlignment];
  if (FShading) third |= 0x80;
  if (FBorders.Contains(ebLeft)) third |= 0x08;
  if (FBorders.Contains(ebRight)) third |= 0x10;
  if (FBorders.Contains(ebTop)) third |= 0x20;
  if (FBorders.Contains(ebBottom)) third |= 0x40;
  WriteByte(first);
  WriteByte(second);
  WriteByte(third);
}

// Steps one cell in the chosen direction and wraps at the edge of the sheet. With maRight and
// FLastCol at 256, row 1, column 256 is followed by row 2, column 1. In the final corner the
// cursor stays put, so the next cell gets the same address.
void TmxNativeExcel::MoveCursor() {
  switch (FMoveAfterEnter) {
    case maNone:
      break;
    case maUp:
      if (FRow > 1) {
        --FRow;
      } else if (FCol > 1) {
        --FCol;
        FRow = FLastRow;
      }
      break;
    case maDown:
      if (FRow < FLastRow) {
        ++FRow;
      } else if (FCol < FLastCol) {
        ++FCol;
        FRow = 1;
      }
      break;
    case maLeft:
      if (FCol > 1) {
        --FCol;
      } else if (FRow > 1) {
        --FRow;
        FCol = FLastCol;
      }
      break;
    case maRight:
      if (FCol < FLastCol) {
        ++FCol;
      } else if (FRow < FLastRow) {
        ++FRow;
        FCol = 1;
      }
      break;
  }
}

// Each setter ignores a value it does not accept, so that coordinate keeps its old value while the
// other one still changes.
void TmxNativeExcel::MoveTo(Word ARow, Word ACol) {
  SetRow(ARow);
  SetColumn(ACol);
}

// ---------------------------------------------------------------------------
// File control
// ---------------------------------------------------------------------------

void TmxNativeExcel::NewFile() {
  // Must come before the first WriteRecordHeader, which calls NewFile again while the status is
  // esClosed.
  FStatus = esOpened;
  FFontNumber = 0;
  FCellCount = 0;
  FStream->Clear();
  const bool biff2 = FBIFF == bvBIFF2;
  // From BIFF3 on the opening record has one more word, hence 6 bytes instead of 4 and the extra
  // zero below.
  WriteRecordHeader(kBofTypes[FBIFF], biff2 ? 4 : 6);
  WriteWord(EXCEL_INDIVIDUAL_VERSION);
  WriteWord(kDocumentTypeWorksheet);
  if (!biff2) WriteWord(0);
  // This record has to stay directly after the opening one, because WriteUsedDimensions finds it
  // by a fixed offset. Until then it holds the limits of the whole sheet.
  WriteRecordHeader(biff2 ? kDimensionsBIFF2 : kDimensions, biff2 ? 8 : 10);
  WriteWord(FFirstRow);
  WriteWord(FLastRow);
  WriteWord(FFirstCol);
  WriteWord(FLastCol);
  if (!biff2) WriteWord(0);
}

void TmxNativeExcel::CloseFile() {
  // Closing a closed file first starts a new one, so a second call leaves an empty sheet in the
  // stream. Call it once per sheet.
  if (FStatus == esClosed) NewFile();
  WriteUsedDimensions();
  WriteRecordHeader(kEof, 0);
  // Set last: with esClosed already in place, writing the end record would start a new file.
  FStatus = esClosed;
}

void TmxNativeExcel::WriteUsedDimensions() {
  // The record written by NewFile names the whole sheet, and a reader walks
  // every row and column it names: the finished file names the cells it holds
  // (first row and column 0-based, the last ones one past the end, all 0 for
  // an empty sheet).
  const bool biff2 = FBIFF == bvBIFF2;
  const rtl::Int64 end = FStream->GetPosition();
  // Skips the opening record (4 header bytes plus 4 or 6 of data) and the header of the dimension
  // record, which gives offset 12 for BIFF2 and 14 otherwise.
  FStream->SetPosition((biff2 ? 4 + 4 : 4 + 6) + 4);
  const bool any = FCellCount > 0;
  // Cells in rows 2 to 5 and columns 1 to 3 give 1, 5, 0, 3. The last values need no change, since
  // a 1-based last index equals the 0-based one past the end.
  WriteWord(any ? static_cast<Word>(FUsedFirstRow - 1) : 0);
  WriteWord(any ? FUsedLastRow : 0);
  WriteWord(any ? static_cast<Word>(FUsedFirstCol - 1) : 0);
  WriteWord(any ? FUsedLastCol : 0);
  // Back to the end, or the end record would overwrite the cells.
  FStream->SetPosition(end);
}

void TmxNativeExcel::SaveToFile() { FStream->SaveToFile(FFileName); }

void TmxNativeExcel::SaveToStream(rtl::TStream& AStream) { FStream->SaveToStream(AStream); }

// ---------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------

void TmxNativeExcel::WriteBlank() { WriteCellHeader(kBlank, kCellHeaderLength); }
// The unnamed int is ignored, here and in the other overloads that take one.
void TmxNativeExcel::WriteBlank(int) { WriteBlank(); }
void TmxNativeExcel::WriteBlank(Word ARow, Word ACol) {
  MoveTo(ARow, ACol);
  WriteBlank();
}
void TmxNativeExcel::WriteBlank(Word ARow, Word ACol, int) { WriteBlank(ARow, ACol); }

void TmxNativeExcel::WriteInteger(int Value) {
  // An integer cell holds an unsigned 16-bit value: 65535 still fits, while 65536 and -1 become
  // number cells.
  if (Value < 0 || Value > 0xFFFF) {
    WriteNumber(static_cast<double>(Value));
    return;
  }
  WriteCellHeader(kInteger, kCellHeaderLength + 2);
  WriteWord(static_cast<Word>(Value));
}
void TmxNativeExcel::WriteInteger(int Value, int) { WriteInteger(Value); }
void TmxNativeExcel::WriteInteger(Word ARow, Word ACol, Word Value) {
  MoveTo(ARow, ACol);
  WriteInteger(static_cast<int>(Value));
}
void TmxNativeExcel::WriteInteger(Word ARow, Word ACol, Word Value, int) { WriteInteger(ARow, ACol, Value); }

// AboveInt64 means that Value carries the bits of an unsigned number above 2^53, which is written
// as text even if it would fit a signed one.
void TmxNativeExcel::WriteWideInteger(rtl::Int64 Value, bool AboveInt64) {
  // A number cell is a double: beyond 2^53 it would round the value, so the
  // exact digits go into a text cell instead.
  if (AboveInt64) {
    // The cast brings the unsigned value back: the largest UInt64 arrives as -1 and is written as
    // 18446744073709551615.
    WriteLabelBytes(std::to_string(static_cast<rtl::UInt64>(Value)));
  } else if (Value >= 0 && Value <= 0xFFFF) {
    WriteInteger(static_cast<int>(Value));
  } else if (Value >= -static_cast<rtl::Int64>(kExactInDouble) && Value <= static_cast<rtl::Int64>(kExactInDouble)) {
    WriteNumber(static_cast<double>(Value));
  } else {
    WriteLabelBytes(std::to_string(Value));
  }
}

void TmxNativeExcel::WriteNumber(double Value) {
  WriteCellHeader(kNumber, kCellHeaderLength + 8);
  WriteDouble(Value);
}
void TmxNativeExcel::WriteNumber(double Value, int) { WriteNumber(Value); }
void TmxNativeExcel::WriteNumber(Word ARow, Word ACol, double Value) {
  MoveTo(ARow, ACol);
  WriteNumber(Value);
}
void TmxNativeExcel::WriteNumber(Word ARow, Word ACol, double Value, int) { WriteNumber(ARow, ACol, Value); }

void TmxNativeExcel::WriteLabelBytes(const std::string& Value) {
  // The lengths below must come from the converted text. "Café" takes 5 bytes in UTF-8 but 4 in
  // Windows-1252, so the record length is 7 + 1 + 4 = 12.
  const std::string text = EightBitText(Value);
  WriteCellHeader(kLabel, static_cast<Word>(kCellHeaderLength + 1 + text.size()));
  WriteByte(static_cast<Byte>(text.size()));
  WriteBytes(text);
}
void TmxNativeExcel::WriteLabel(const std::string& Value) { WriteLabelBytes(Value); }
void TmxNativeExcel::WriteLabel(const std::string& Value, int) { WriteLabelBytes(Value); }
void TmxNativeExcel::WriteLabel(Word ARow, Word ACol, const std::string& Value) {
  MoveTo(ARow, ACol);
  WriteLabelBytes(Value);
}
void TmxNativeExcel::WriteLabel(Word ARow, Word ACol, const std::string& Value, int) { WriteLabel(ARow, ACol, Value); }
void TmxNativeExcel::WriteLabel(const char16_t* Value) { WriteLabelBytes(WideToUtf8(Value)); }
void TmxNativeExcel::WriteLabel(const char16_t* Value, int) { WriteLabel(Value); }
void TmxNativeExcel::WriteLabel(Word ARow, Word ACol, const char16_t* Value) {
  WriteLabel(ARow, ACol, WideToUtf8(Value));
}
void TmxNativeExcel::WriteLabel(Word ARow, Word ACol, const char16_t* Value, int) { WriteLabel(ARow, ACol, Value); }

void TmxNativeExcel::WriteBoolErr(TmxBoolErr Value) {
  WriteCellHeader(kBoolErr, kCellHeaderLength + 2);
  const TBoolErrBytes& b = kBoolErrBytes[Value];
  WriteByte(b.Value);
  WriteByte(b.Kind);
}
void TmxNativeExcel::WriteBoolErr(TmxBoolErr Value, int) { WriteBoolErr(Value); }
void TmxNativeExcel::WriteBoolErr(Word ARow, Word ACol, TmxBoolErr Value) {
  MoveTo(ARow, ACol);
  WriteBoolErr(Value);
}
void TmxNativeExcel::WriteBoolErr(Word ARow, Word ACol, TmxBoolErr Value, int) { WriteBoolErr(ARow, ACol, Value); }

void TmxNativeExcel::WriteBoolean(bool Value) { WriteBoolErr(Value ? beTRUE : beFALSE); }
void TmxNativeExcel::WriteBoolean(bool Value, int) { WriteBoolean(Value); }
void TmxNativeExcel::WriteBoolean(Word ARow, Word ACol, bool Value) {
  WriteBoolErr(ARow, ACol, Value ? beTRUE : beFALSE);
}
void TmxNativeExcel::WriteBoolean(Word ARow, Word ACol, bool Value, int) { WriteBoolean(ARow, ACol, Value); }

// Picks the cell type from the variant's type code. Each handled type writes one cell and moves
// the cursor; the default branch writes nothing and leaves the cursor where it is.
void TmxNativeExcel::WriteData(const rtl::Variant& Value) {
  switch (Value.VarType()) {
    case rtl::varEmpty:
      WriteBlank();
      break;
    case rtl::varNull:
      WriteBoolErr(beNULL);
      break;
    case rtl::varSmallint:
    case rtl::varByte:
    case rtl::varInteger:
      // The values of these three types fit an int, so the cast loses nothing.
      WriteInteger(static_cast<int>(Value.RawInt()));
      break;
    case rtl::varShortInt:
    case rtl::varWord:
    case rtl::varLongWord:
    case rtl::varInt64:
      // An unsigned 32-bit value can exceed an int, so it takes the 64-bit path: 4294967295
      // becomes a number cell.
      WriteWideInteger(Value.RawInt(), false);
      break;
    case rtl::varUInt64:
      WriteWideInteger(static_cast<rtl::Int64>(Value.RawUInt()), Value.RawUInt() > kExactInDouble);
      break;
    case rtl::varSingle:
    case rtl::varDouble:
    case rtl::varCurrency:
      WriteNumber(Value.AsDouble());
      break;
    case rtl::varDate:
      // Dates are stored as formatted text, not as a number with a date format.
      WriteLabelBytes(rtl::DateTimeToStr(Value.AsDateTime()));
      break;
    case rtl::varOleStr:
    case rtl::varString:
    case rtl::varUString:
    case kVarStrArg:
      WriteLabelBytes(Value.RawStr());
      break;
    case rtl::varBoolean:
      WriteBoolean(Value.RawBool());
      break;
    case rtl::varDispatch:
    case rtl::varError:
    case rtl::varUnknown:
    case kVarAny:
      WriteBoolErr(beNA);
      break;
    case rtl::varVariant:
      WriteBoolErr(beVALUE);
      break;
    default:
      // Arrays, records and the reflection values: nothing is written.
      break;
  }
}
void TmxNativeExcel::WriteData(const rtl::Variant& Value, int) { WriteData(Value); }
void TmxNativeExcel::WriteData(Word ARow, Word ACol, const rtl::Variant& Value) {
  // The cursor moves here even when the variant's type then writes no cell.
  MoveTo(ARow, ACol);
  WriteData(Value);
}
void TmxNativeExcel::WriteData(Word ARow, Word ACol, const rtl::Variant& Value, int) { WriteData(ARow, ACol, Value); }

// ---------------------------------------------------------------------------
// Sheet settings
// ---------------------------------------------------------------------------

void TmxNativeExcel::SetColumnWidth(Word Column, Byte AWidth) { SetColumnWidth(Column, Column, AWidth); }

// Columns are 1-based here and stored 0-based in one byte each. The width counts 1/256 of a
// character, so 10 is written as 2560, and the largest width, 255, still fits the word.
void TmxNativeExcel::SetColumnWidth(Word FirstCol, Word LastCol, Byte AWidth) {
  WriteRecordHeader(kColWidth, 4);
  WriteByte(static_cast<Byte>(FirstCol - 1));
  WriteByte(static_cast<Byte>(LastCol - 1));
  WriteWord(static_cast<Word>(AWidth * 256));
}

void TmxNativeExcel::SetColumnDefault(Word FirstCol, Word LastCol) {
  // Discards all that was written so far, added fonts included, so call this before adding fonts
  // or cells.
  NewFile();
  const Word first = std::max<Word>(FirstCol, 1);
  Word last = std::min<Word>(LastCol, FLastCol);
  // An empty or reversed range becomes a count of zero: 5 to 3 gives last = 4 and columns = 0, a
  // record without attributes.
  if (last < first) last = static_cast<Word>(first - 1);
  const Word columns = static_cast<Word>(last - first + 1);
  WriteRecordHeader(kColumnDefault, static_cast<Word>(4 + 3 * columns));
  WriteWord(static_cast<Word>(first - 1));
  // The end is stored as one past the last column, 0-based, which equals the 1-based last: columns
  // 2 to 4 are written as 1 and 4, with a record length of 4 + 3 * 3 = 13.
  WriteWord(last);
  // Every column in the range gets the attributes that are set at the time of the call.
  for (Word i = 0; i < columns; ++i) WriteAttributes();
}

void TmxNativeExcel::AddFont(vcl::TFont* Value) {
  // A null font or a fifth one is ignored. The count restarts with each NewFile, so fonts have to
  // be added again for a new sheet.
  if (!Value || FFontNumber >= 4) return;
  ++FFontNumber;
  const std::string name = EightBitText(Value->GetName());
  Word options = 0;
  const vcl::TFontStyles style = Value->GetStyle();
  if (style.Contains(vcl::fsBold)) options |= 0x01;
  if (style.Contains(vcl::fsItalic)) options |= 0x02;
  if (style.Contains(vcl::fsUnderline)) options |= 0x04;
  if (style.Contains(vcl::fsStrikeOut)) options |= 0x08;
  WriteRecordHeader(kFont, static_cast<Word>(5 + name.size()));
  // The height is stored in twentieths of a point: size 10 becomes 200.
  WriteWord(static_cast<Word>(Value->GetSize() * 20));
  WriteWord(options);
  WriteByte(static_cast<Byte>(name.size()));
  WriteBytes(name);
}

void TmxNativeExcel::ProtectSheet(bool Value) {
  WriteRecordHeader(kProtect, 2);
  WriteWord(Value ? 1 : 0);
}

void TmxNativeExcel::SetMargin(TmxExcelMargin Margin, double AWidth) {
  // The four margin records have consecutive types, so the order of TmxExcelMargin selects the
  // record.
  WriteRecordHeader(static_cast<Word>(kLeftMargin + Margin), 8);
  WriteDouble(AWidth);
}

// Shared by the header, footer and string records, which differ only in their type. Longer text is
// cut to 255 bytes, as in a label.
void TmxNativeExcel::ExcelWriteStringZQ(const std::string& Value, Word RecordType) {
  const std::string text = EightBitText(Value);
  WriteRecordHeader(RecordType, static_cast<Word>(4 + text.size()));
  WriteLong(static_cast<rtl::Cardinal>(text.size()));
  WriteBytes(text);
}

void TmxNativeExcel::SetHeader(const std::string& Value) { ExcelWriteStringZQ(Value, kHeader); }
void TmxNativeExcel::SetHeader(const char16_t* Value) { SetHeader(WideToUtf8(Value)); }
void TmxNativeExcel::SetFooter(const std::string& Value) { ExcelWriteStringZQ(Value, kFooter); }
void TmxNativeExcel::SetFooter(const char16_t* Value) { SetFooter(WideToUtf8(Value)); }
void TmxNativeExcel::_WriteString(const std::string& Value) { ExcelWriteStringZQ(Value, kString); }
void TmxNativeExcel::_WriteString(const char16_t* Value) { _WriteString(WideToUtf8(Value)); }

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void TmxNativeExcel::SetActiveFont(Byte Value) {
  // Only fonts already added can be chosen, and 0 is accepted at any time; a higher number leaves
  // the active font as it was.
  if (Value <= FFontNumber) FActiveFont = Value;
}

void TmxNativeExcel::SetBIFF(TmxBIFFVersion Value) {
  // Setting the same version again must not reach NewFile, which would clear the sheet. A real
  // change does clear it, because the opening records depend on the version, so choose the version
  // before writing.
  if (Value == FBIFF) return;
  FBIFF = Value;
  NewFile();
}

void TmxNativeExcel::SetFileName(const std::string& Value) {
  if (Value == FFileName) return;
  FFileName = Value;
  // Other extensions are replaced, so "report.txt" becomes "report.XLS"; "report.xls" stays as it
  // is, because the comparison ignores case. An empty name stays empty.
  if (!FFileName.empty() && !rtl::SameText(rtl::ExtractFileExt(FFileName), ".XLS"))
    FFileName = rtl::ChangeFileExt(FFileName, ".XLS");
}

void TmxNativeExcel::SetRow(Word Value) {
  // Rows start at 1, and 0 would wrap to 65535 when WriteCellHeader subtracts 1.
  if (Value != 0) FRow = Value;
}

void TmxNativeExcel::SetColumn(Word Value) {
  // Zero and columns past FLastCol are ignored and the cursor keeps its column.
  if (Value != 0 && Value <= FLastCol) FCol = Value;
}

std::string TmxNativeExcel::GetVersion() const {
  // The high byte is the major number and the low byte the minor one, without padding: 0x010A
  // gives "1.10".
  return std::to_string((FVersion >> 8) & 0xFF) + "." + std::to_string(FVersion & 0xFF);
}

}  // namespace zq
