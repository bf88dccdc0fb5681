// Queries of the showcase's pages: a page keeps the queries it binds its
// controls to and frees them with itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"

namespace zq::demo {

/// Frees a component that has no owner.
struct TFreeObject {
  void operator()(rtl::TObject* AObject) const {
    if (AObject) AObject->Free();
  }
};

/// A query a page owns.
using TDemoQuery = std::unique_ptr<db::TSQLiteQuery, TFreeObject>;

/// A query on `ASql` over `AConnection` (the sample database, read only, when
/// null), opened unless `AOpen` is false.
inline TDemoQuery DemoQuery(std::shared_ptr<db::TSQLiteConnection> AConnection, const std::string& ASql,
                            bool AOpen = true) {
  TDemoQuery q(rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr)));
  q->SetConnection(AConnection ? std::move(AConnection) : db::TSQLiteConnection::Open(SampleDatabasePath(), true));
  q->SetSQL(ASql);
  if (AOpen) q->Open();
  return q;
}

/// A session's own copy of the first `ACount` customers of the sample
/// database in a database in memory: the table "customers" with the columns
/// `AColumns` ("id INTEGER PRIMARY KEY, notes MEMO"), their values copied by
/// name.
inline std::shared_ptr<db::TSQLiteConnection> DemoCustomersCopy(const std::vector<std::string>& AColumns,
                                                                int ACount = 12) {
  std::string declared, names, params;
  for (std::size_t i = 0; i < AColumns.size(); ++i) {
    const std::string& c = AColumns[i];
    declared += (i ? ", " : "") + c;
    names += (i ? ", " : "") + c.substr(0, c.find(' '));
    params += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript("CREATE TABLE customers (" + declared + ");");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(sample, "SELECT " + names + " FROM customers ORDER BY id LIMIT " +
                                         std::to_string(ACount));
  while (select.Step()) {
    std::vector<db::TSQLiteValue> values;
    for (std::size_t i = 0; i < AColumns.size(); ++i) values.push_back(select.Column(static_cast<int>(i)));
    copy->Execute("INSERT INTO customers VALUES (" + params + ")", values);
  }
  return copy;
}

/// A session's own copy of the first 10 shipped orders of the sample
/// database in a database in memory: the table "orders" (id, shipped).
inline std::shared_ptr<db::TSQLiteConnection> DemoShippedOrdersCopy() {
  auto copy = db::TSQLiteConnection::Open(":memory:");
  copy->ExecuteScript("CREATE TABLE orders (id INTEGER PRIMARY KEY, shipped DATETIME);");
  auto sample = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(sample, "SELECT id, shipped FROM orders WHERE shipped IS NOT NULL ORDER BY id LIMIT 10");
  while (select.Step()) copy->Execute("INSERT INTO orders VALUES (?1, ?2)", {select.Column(0), select.Column(1)});
  return copy;
}

}  // namespace zq::demo
