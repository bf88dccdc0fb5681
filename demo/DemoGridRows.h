// Rows replies of the showcase's grids that read their rows in their own
// code: jqGrid's JSON rows document ({"page","total","records","rows":[{"id",
// "cell":[...]}]}) from a statement whose first column is the row id.
#pragma once

#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWHTTPReply.h"

namespace zq::demo {

/// The page a grid asks for, out of `ARecords` records of `ARows` a page:
/// a page beyond the last one is the last one (page 1 when there is none).
struct TDemoGridPage {
  int Page = 1;
  int Total = 0;
  int Offset = 0;
};

inline TDemoGridPage DemoGridPage(int ARecords, int ARows, int APage) {
  TDemoGridPage p;
  // 64-bit: the page size is the visitor's, and records + size - 1 must not overflow.
  const long long rows = ARows > 0 ? ARows : 10;
  p.Total = static_cast<int>((static_cast<long long>(ARecords) + rows - 1) / rows);
  p.Page = APage < 1 ? 1 : (p.Total > 0 && APage > p.Total ? p.Total : APage);
  p.Offset = static_cast<int>((p.Page - 1) * rows);
  return p;
}

/// The rows of `AQuery` (every column a cell, the first also the row id) as
/// jqGrid's JSON rows document of the page `APage`.
inline std::string DemoJsonRows(const TDemoGridPage& APage, int ARecords, db::TSQLiteStatement& AQuery) {
  ISuperObject result = SO("{}");
  result->PutI("page", APage.Page);
  result->PutI("total", APage.Total);
  result->PutI("records", ARecords);
  ISuperObject list(new TSuperObject(stArray));
  while (AQuery.Step()) {
    ISuperObject row = SO("{}");
    row->PutS("id", AQuery.ColumnText(0));
    ISuperObject cells(new TSuperObject(stArray));
    for (int c = 0; c < AQuery.ColumnCount(); ++c)
      cells->AsArray()->Add(ISuperObject(new TSuperObject(AQuery.ColumnText(c))));
    row->PutO("cell", cells);
    list->AsArray()->Add(row);
  }
  result->PutO("rows", list);
  return result->AsJSon(false, true, true);
}

/// Writes the rows of `AQuery` (see DemoJsonRows) as the reply.
inline void DemoWriteJsonRows(iw::THttpReply* AReply, const TDemoGridPage& APage, int ARecords,
                              db::TSQLiteStatement& AQuery) {
  AReply->SetContentType("application/json; charset=utf-8");
  AReply->WriteString(DemoJsonRows(APage, ARecords, AQuery));
}

}  // namespace zq::demo
