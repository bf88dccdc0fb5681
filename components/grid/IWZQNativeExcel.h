// The spreadsheet writer of the grid exports: a legacy spreadsheet file (a
// raw BIFF worksheet stream, extension ".xls") built cell by cell in memory
// and saved to a file or a stream.
//
// The file is a plain sequence of records, each a 16-bit record type, a
// 16-bit data length and that many data bytes, all numbers little-endian and
// doubles IEEE 754. It starts with a beginning-of-file record chosen by
// `BIFF` and the dimensions record, holds the BIFF2-style cell and sheet
// records in the order of the calls, and ends with the end-of-file record
// that `CloseFile` writes. There is no compound-document container around
// it; LibreOffice Calc and SheetJS read all four `BIFF` settings.
//
// Text (labels, font names, header, footer and string records) is written in
// Windows-1252, the one 8-bit code page the format is read with here: a
// character outside it becomes "?", so non-Latin text is lost by this format.
// The file carries no code page record; readers that need one (xlrd) are told
// "cp1252". A label, a font name and a header, footer or string text is cut
// at 255 bytes after the conversion.
//
// The file starts anew, dropping everything written before, on `NewFile`, on
// a change of `BIFF`, on `SetColumnDefault`, and on any record written after
// `CloseFile`. A developer who wants column defaults therefore sets them
// first, before any other record.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/Component.h"
#include "platform/classes/TypInfo.h"

namespace rtl {
class TMemoryStream;  // platform/rtl/Streams.h
class TStream;
}  // namespace rtl
namespace vcl {
class TFont;
}

namespace zq {

/// Which beginning-of-file record is written.
RTL_ENUM(TmxBIFFVersion, bvBIFF2, bvBIFF3, bvBIFF4, bvBIFF5)
/// The state of the file being built.
RTL_ENUM(TmxExcelStatus, esInvalid, esOpened, esClosed)
/// Where the cell cursor goes after a cell is written.
RTL_ENUM(TmxMoveAfterEnter, maNone, maUp, maDown, maLeft, maRight)
/// Boolean and error cell values.
RTL_ENUM(TmxBoolErr, beTRUE, beFALSE, beNULL, beDIV0, beVALUE, beREF, beNAME, beNUM, beNA)
/// The borders of a cell.
RTL_ENUM(TmxExcelBorders, ebTop, ebBottom, ebLeft, ebRight)
using TmxExcelBorderSet = rtl::TSet<TmxExcelBorders>;
/// The horizontal alignment of a cell.
RTL_ENUM(TmxExcelAlignment, eaGeneral, eaLeft, eaRight, eaCenter, eaFill, eaMultiPlan)
/// The page margins.
RTL_ENUM(TmxExcelMargin, emLeft, emRight, emTop, emBottom)

/// The version word of every beginning-of-file record.
inline constexpr rtl::Word EXCEL_INDIVIDUAL_VERSION = 0x0500;

/// The spreadsheet writer. Rows and columns count from 1; the sheet has
/// rows 1 to 65535 and columns 1 to 256. Every cell writer comes in four
/// forms: at the cursor, at the cursor with a format index, at a position and
/// at a position with a format index (the format index is accepted and not
/// used). A position outside the sheet leaves the cursor where it was, and the
/// cell is written there. After each cell the cursor moves by
/// `MoveAfterEnter`. The writer raises nothing of its own; the stream and the
/// file system raise the library's stream errors.
class TmxNativeExcel : public rtl::TComponent {
  RTL_DECLARE_CLASS(TmxNativeExcel, rtl::TComponent)

 public:
  /// Sets the defaults and starts a file.
  explicit TmxNativeExcel(rtl::TComponent* AOwner);
  ~TmxNativeExcel() override;

  // --- file control -------------------------------------------------------
  /// Empties the stream and writes the beginning-of-file and dimensions
  /// records; the fonts added so far are forgotten.
  void NewFile();
  /// Sets the dimensions record to the range of the cells written since the
  /// file was started (all 0 when there is none) and writes the end-of-file
  /// record.
  void CloseFile();
  bool IsFileOpened() const { return FStatus == esOpened; }
  /// Writes the whole file to `FileName` (close the file first). A file that
  /// cannot be created raises `rtl::EFCreateError`; the content stays.
  void SaveToFile();
  /// Copies the whole file into `AStream` at its position.
  void SaveToStream(rtl::TStream& AStream);

  // --- cells --------------------------------------------------------------
  void WriteBlank();
  void WriteBlank(int FormatIndex);
  void WriteBlank(rtl::Word ARow, rtl::Word ACol);
  void WriteBlank(rtl::Word ARow, rtl::Word ACol, int FormatIndex);

  /// An integer cell holds 0 to 65535; another value at the cursor is
  /// written as a number cell, so that it is not cut.
  void WriteInteger(int Value);
  void WriteInteger(int Value, int FormatIndex);
  void WriteInteger(rtl::Word ARow, rtl::Word ACol, rtl::Word Value);
  void WriteInteger(rtl::Word ARow, rtl::Word ACol, rtl::Word Value, int FormatIndex);

  void WriteNumber(double Value);
  void WriteNumber(double Value, int FormatIndex);
  void WriteNumber(rtl::Word ARow, rtl::Word ACol, double Value);
  void WriteNumber(rtl::Word ARow, rtl::Word ACol, double Value, int FormatIndex);

  /// A text cell; UTF-8 text, or UTF-16 through the wide-character forms
  /// (a null pointer is the empty text).
  void WriteLabel(const std::string& Value);
  void WriteLabel(const std::string& Value, int FormatIndex);
  void WriteLabel(rtl::Word ARow, rtl::Word ACol, const std::string& Value);
  void WriteLabel(rtl::Word ARow, rtl::Word ACol, const std::string& Value, int FormatIndex);
  void WriteLabel(const char16_t* Value);
  void WriteLabel(const char16_t* Value, int FormatIndex);
  void WriteLabel(rtl::Word ARow, rtl::Word ACol, const char16_t* Value);
  void WriteLabel(rtl::Word ARow, rtl::Word ACol, const char16_t* Value, int FormatIndex);
  // A literal is text, not a Boolean or a wide-character pointer.
  void WriteLabel(const char* Value) { WriteLabel(std::string(Value ? Value : "")); }
  void WriteLabel(rtl::Word ARow, rtl::Word ACol, const char* Value) {
    WriteLabel(ARow, ACol, std::string(Value ? Value : ""));
  }

  void WriteBoolErr(TmxBoolErr Value);
  void WriteBoolErr(TmxBoolErr Value, int FormatIndex);
  void WriteBoolErr(rtl::Word ARow, rtl::Word ACol, TmxBoolErr Value);
  void WriteBoolErr(rtl::Word ARow, rtl::Word ACol, TmxBoolErr Value, int FormatIndex);

  void WriteBoolean(bool Value);
  void WriteBoolean(bool Value, int FormatIndex);
  void WriteBoolean(rtl::Word ARow, rtl::Word ACol, bool Value);
  void WriteBoolean(rtl::Word ARow, rtl::Word ACol, bool Value, int FormatIndex);

  /// Chooses the cell by the value's exact variant type: Empty a blank;
  /// Null the error #NULL!; small integer, byte and integer an integer cell
  /// (0 to 65535) or a number cell; single, double and currency a number;
  /// a date its text in the default date and time format; text a label;
  /// Boolean a Boolean; dispatch, error, interface and any the error #N/A;
  /// variant the error #VALUE!. Short integer, word, long word and the 64-bit
  /// integers as the integers above while the value is within +-2^53 (exact
  /// in a double), and as a label of their decimal digits beyond, so that no
  /// digit is lost. Arrays and every other type write nothing and leave the
  /// cursor.
  void WriteData(const rtl::Variant& Value);
  void WriteData(const rtl::Variant& Value, int FormatIndex);
  void WriteData(rtl::Word ARow, rtl::Word ACol, const rtl::Variant& Value);
  void WriteData(rtl::Word ARow, rtl::Word ACol, const rtl::Variant& Value, int FormatIndex);

  // --- sheet settings -----------------------------------------------------
  /// The width of a column (or a range of columns, 1 to 256) in characters.
  void SetColumnWidth(rtl::Word Column, rtl::Byte AWidth);
  void SetColumnWidth(rtl::Word FirstCol, rtl::Word LastCol, rtl::Byte AWidth);
  /// Starts the file anew, then writes the current cell attributes as the
  /// default of the columns FirstCol to LastCol (a FirstCol of 0 counts as 1,
  /// LastCol is limited to 256; LastCol below FirstCol gives an empty range).
  /// The record holds the first column (0-based), the column after the last
  /// (0-based) and one attribute triple per column of the range.
  void SetColumnDefault(rtl::Word FirstCol, rtl::Word LastCol);
  /// A font that cells select with `ActiveFont` 1 to 3: its height, bold,
  /// italic, underline and strike-out, and its name. At most four fonts per
  /// file; a fifth and a null font are ignored.
  void AddFont(vcl::TFont* Value);
  void ProtectSheet(bool Value);
  /// A page margin in inches.
  void SetMargin(TmxExcelMargin Margin, double AWidth);
  void SetLeftMargin(double AWidth) { SetMargin(emLeft, AWidth); }
  void SetRightMargin(double AWidth) { SetMargin(emRight, AWidth); }
  void SetTopMargin(double AWidth) { SetMargin(emTop, AWidth); }
  void SetBottomMargin(double AWidth) { SetMargin(emBottom, AWidth); }
  /// The page header and footer, and a string record. Each record holds the
  /// text's byte count as 32 bits and then the text in 8-bit characters.
  void SetHeader(const std::string& Value);
  void SetHeader(const char16_t* Value);
  void SetFooter(const std::string& Value);
  void SetFooter(const char16_t* Value);
  void _WriteString(const std::string& Value);
  void _WriteString(const char16_t* Value);

  // --- published properties -----------------------------------------------
  rtl::Byte GetActiveFont() const { return FActiveFont; }
  /// Accepted only when not above the number of fonts added to this file.
  void SetActiveFont(rtl::Byte Value);
  TmxExcelAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TmxExcelAlignment Value) { FAlignment = Value; }
  TmxBIFFVersion GetBIFF() const { return FBIFF; }
  /// A change starts the file anew.
  void SetBIFF(TmxBIFFVersion Value);
  TmxExcelBorderSet GetBorders() const { return FBorders; }
  void SetBorders(TmxExcelBorderSet Value) { FBorders = Value; }
  const std::string& GetFileName() const { return FFileName; }
  /// Stores the name with the extension ".XLS" unless it already ends in
  /// ".xls" (any case); an empty name stays empty.
  void SetFileName(const std::string& Value);
  rtl::Word GetRow() const { return FRow; }
  /// 0 is ignored.
  void SetRow(rtl::Word Value);
  rtl::Word GetColumn() const { return FCol; }
  /// 0 and values above 256 are ignored.
  void SetColumn(rtl::Word Value);
  TmxMoveAfterEnter GetMoveAfterEnter() const { return FMoveAfterEnter; }
  void SetMoveAfterEnter(TmxMoveAfterEnter Value) { FMoveAfterEnter = Value; }
  bool GetShading() const { return FShading; }
  void SetShading(bool Value) { FShading = Value; }
  bool GetHidden() const { return FHidden; }
  void SetHidden(bool Value) { FHidden = Value; }
  bool GetLocked() const { return FLocked; }
  void SetLocked(bool Value) { FLocked = Value; }
  /// "1.25".
  std::string GetVersion() const;
  /// Ignored.
  void SetVersion(const std::string&) {}

 protected:
  /// The one writer of the header, footer and string records.
  void ExcelWriteStringZQ(const std::string& Value, rtl::Word RecordType);

 private:
  void WriteByte(rtl::Byte Value);
  void WriteWord(rtl::Word Value);
  void WriteLong(rtl::Cardinal Value);
  void WriteDouble(double Value);
  void WriteBytes(const std::string& Value);
  /// The record header; a closed file is started anew first.
  void WriteRecordHeader(rtl::Word RecordType, rtl::Word DataLength);
  /// The record header, the cell address and attributes; moves the cursor.
  void WriteCellHeader(rtl::Word RecordType, rtl::Word DataLength);
  void WriteAttributes();
  void MoveCursor();
  /// Sets `Row` and `Column` through their setters.
  void MoveTo(rtl::Word ARow, rtl::Word ACol);
  void WriteLabelBytes(const std::string& Value);
  /// An integer of any width by WriteData's rule; AboveInt64 marks an
  /// unsigned value that does not fit the signed one.
  void WriteWideInteger(rtl::Int64 Value, bool AboveInt64);
  /// Overwrites the dimensions record with the range of the cells written.
  void WriteUsedDimensions();

  std::unique_ptr<rtl::TMemoryStream> FStream;
  TmxBIFFVersion FBIFF = bvBIFF5;
  TmxExcelStatus FStatus = esInvalid;
  rtl::Word FFirstRow = 0;
  rtl::Word FLastRow = 65535;
  rtl::Word FFirstCol = 0;
  rtl::Word FLastCol = 256;
  rtl::Word FRecordType = 0;
  rtl::Word FDataLength = 0;
  std::string FFileName;
  rtl::Word FRow = 1;
  rtl::Word FCol = 1;
  rtl::Byte FFontNumber = 0;
  rtl::Byte FActiveFont = 0;
  TmxMoveAfterEnter FMoveAfterEnter = maRight;
  bool FShading = false;
  bool FHidden = false;
  bool FLocked = true;
  TmxExcelBorderSet FBorders;
  TmxExcelAlignment FAlignment = eaGeneral;
  int FVersion = 281;
  // The range of the cells written since the file was started (1-based).
  rtl::Int64 FCellCount = 0;
  rtl::Word FUsedFirstRow = 0;
  rtl::Word FUsedLastRow = 0;
  rtl::Word FUsedFirstCol = 0;
  rtl::Word FUsedLastCol = 0;
};

}  // namespace zq
