// Writes the spreadsheet files that the readers' check opens with
// LibreOffice, SheetJS and xlrd:
//
//   excel_reader_samples <folder>
//
// biff2.xls .. biff5.xls: the same sheet with each BIFF setting (a caption
// row, then a number, an integer, a label with Latin-1 letters, a Boolean, a
// blank and a date, and a column width); records.xls: a column default, two
// fonts, four margins, protection, header, footer and string records around
// a few cells; wide.xls: 64-bit integers, exact numbers up to 2^53 and text
// beyond.
#include <cstdio>
#include <exception>
#include <string>

#include "components/grid/IWZQNativeExcel.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "tests/components/grid/NativeExcelTestSupport.h"

namespace {

using namespace zq;
using zqtest_native_excel::TWriter;

void WriteSheet(const std::string& folder, const char* name, TmxBIFFVersion biff) {
  TWriter w;
  w->SetBIFF(biff);
  w->SetColumnWidth(3, 20);
  for (const char* caption : {"Number", "Integer", "Label", "Boolean", "Blank", "Date"}) w->WriteLabel(caption);
  w->SetRow(2);
  w->SetColumn(1);
  w->WriteNumber(1234.5);
  w->WriteInteger(42);
  w->WriteLabel("M\u00FCller & S\u00F6hne");
  w->WriteBoolean(true);
  w->WriteBlank();
  w->WriteData(rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 30, 0, 0)));
  w->CloseFile();
  w->SetFileName(folder + "/" + name);
  w->SaveToFile();
}

void WriteRecords(const std::string& folder) {
  TWriter w;
  w->SetColumnDefault(1, 4);
  vcl::TFont arial, courier;
  arial.SetName("Arial");
  arial.SetSize(10);
  courier.SetName("Courier New");
  courier.SetSize(12);
  courier.SetStyle({vcl::fsBold, vcl::fsItalic});
  w->AddFont(&arial);
  w->AddFont(&courier);
  w->SetLeftMargin(0.5);
  w->SetRightMargin(0.5);
  w->SetTopMargin(0.75);
  w->SetBottomMargin(0.75);
  w->ProtectSheet(true);
  w->SetHeader("Report");
  w->SetFooter(u"Page");
  w->SetActiveFont(2);
  w->WriteLabel(1, 1, "Bold");
  w->SetActiveFont(1);
  w->WriteNumber(2.5);
  w->_WriteString("text");
  w->CloseFile();
  w->SetFileName(folder + "/records.xls");
  w->SaveToFile();
}

void WriteWide(const std::string& folder) {
  TWriter w;
  for (const char* caption : {"Id", "Above 32 bits", "2^53", "Beyond 2^53", "Least"}) w->WriteLabel(caption);
  w->SetRow(2);
  w->SetColumn(1);
  for (long long v : {7LL, 4006381333001LL, 9007199254740992LL, 9007199254740993LL, -9223372036854775807LL - 1})
    w->WriteData(rtl::Variant(v));
  w->CloseFile();
  w->SetFileName(folder + "/wide.xls");
  w->SaveToFile();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: excel_reader_samples <folder>\n");
    return 2;
  }
  try {
    const std::string folder = argv[1];
    WriteSheet(folder, "biff2.xls", bvBIFF2);
    WriteSheet(folder, "biff3.xls", bvBIFF3);
    WriteSheet(folder, "biff4.xls", bvBIFF4);
    WriteSheet(folder, "biff5.xls", bvBIFF5);
    WriteRecords(folder);
    WriteWide(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "excel_reader_samples: %s\n", e.what());
    return 1;
  }
  return 0;
}
