// A small SQLite table for the data-aware inputs and a page fixture around it:
//
//   id  code  active  status     level
//   1   'Y'   1       'paid'     2
//   2   'N'   0       'new'      0
//   3   'y'   1       'shipped'  NULL
//   4   NULL  NULL    'bogus'    9
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/components/inputs/CheckBoxTestSupport.h"
#include "tests/platform/db/DbFixture.h"

namespace zqtest_checkbox {

class InputsDataFixture : public CheckBoxFixture {
 protected:
  void SetUp() override {
    CheckBoxFixture::SetUp();
    Conn = db::TSQLiteConnection::Open(":memory:");
    Conn->ExecuteScript(R"sql(
      CREATE TABLE flags (id INTEGER PRIMARY KEY, code VARCHAR(5), active BOOLEAN, status VARCHAR(12), level INTEGER);
      INSERT INTO flags VALUES (1, 'Y', 1, 'paid', 2), (2, 'N', 0, 'new', 0), (3, 'y', 1, 'shipped', NULL),
                               (4, NULL, NULL, 'bogus', 9);
    )sql");
    Data = db::test::Query(Conn, "SELECT id, code, active, status, level FROM flags ORDER BY id");
    Source = db::test::Make<db::TDataSource>();
    Source->SetDataSet(Data.get());
  }
  void TearDown() override {
    // The session and its controls go first: their links leave the source
    // before it goes.
    CheckBoxFixture::TearDown();
    Source.reset();
    Data.reset();
  }
  /// Binds a link to a field of the table.
  void Bind(zq::TIWZQFieldDataLink* ALink, const char* AField) {
    ALink->SetDataSource(Source.get());
    ALink->SetFieldName(AField);
  }
  /// A column of a row as the database holds it now ("NULL" for null).
  std::string Stored(const char* AColumn, int AId) {
    db::TSQLiteValue v = Conn->QueryValue(std::string("SELECT ") + AColumn + " FROM flags WHERE id = ?1",
                                          {db::TSQLiteValue::FromInt(AId)});
    if (v.IsNull()) return "NULL";
    return v.Type == db::TSQLiteType::Integer ? std::to_string(v.Int) : v.Bytes;
  }
  /// Moves to the row with `AId`.
  void Row(int AId) {
    Data->First();
    while (!Data->GetEof() && Data->FieldByName("id")->GetAsInteger() != AId) Data->Next();
  }

  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::test::TOwned<db::TSQLiteQuery> Data;
  db::test::TOwned<db::TDataSource> Source;
};

}  // namespace zqtest_checkbox
