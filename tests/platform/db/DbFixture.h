// A small database for the data set tests: ten customers, a few orders, and a
// table with one column of every declared type the type map knows.
#pragma once

#include <memory>
#include <string>

#include "platform/db/SQLiteDataSet.h"

namespace db::test {

// Builds a new in-memory database on each call. SQLite keeps such a database private to its
// connection and drops it when that closes, so tests may change rows freely without disturbing one
// another.
inline std::shared_ptr<TSQLiteConnection> SampleDb() {
  auto c = TSQLiteConnection::Open(":memory:");
  // The tests count on these exact rows. Ids follow the insertion order from 1 to 10, customers 1
  // and 4 have orders, and the nulls, accented letters and doubled quotes serve particular cases,
  // so add rows with care.
  c->ExecuteScript(R"sql(
    CREATE TABLE customers (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      name VARCHAR(40) NOT NULL,
      city VARCHAR(30),
      country CHAR(2),
      balance NUMERIC(10,2) DEFAULT 0,
      active BOOLEAN DEFAULT 1,
      since DATE,
      note MEMO);
    INSERT INTO customers (name, city, country, balance, active, since, note) VALUES
      ('Alfred Futterkiste', 'Berlin',   'DE', 120.50, 1, '2019-03-01', 'first'),
      ('Ana Trujillo',       'México',   'MX',   0,    0, '2020-07-15', NULL),
      ('Antonio Moreno',     'México',   'MX',  33.10, 1, '2018-01-31', NULL),
      ('Around the Horn',    'London',   'GB', 999.99, 1, '2021-11-11', 'O''Neil wrote'),
      ('Berglunds snabbköp', 'Luleå',    'SE',  15,    1, NULL,         NULL),
      ('Blauer See',         'Mannheim', 'DE',   7.25, 0, '2017-05-05', NULL),
      ('Blondel père',       'Strasbourg','FR', 250,   1, '2022-02-02', NULL),
      ('Bólido Comidas',     'Madrid',   'ES',  42,    1, '2016-06-16', NULL),
      ('Bon app''',          'Marseille','FR', 100,    0, '2023-09-09', NULL),
      ('Bottom-Dollar',      'London',   'GB',  NULL,  1, '2015-12-24', NULL);
    CREATE TABLE orders (
      order_no INTEGER PRIMARY KEY,
      customer_id INTEGER NOT NULL REFERENCES customers(id),
      ordered DATETIME,
      amount CURRENCY);
    INSERT INTO orders VALUES (10, 1, '2024-01-02 10:30:00', 12.5), (11, 1, '2024-01-03 08:00:00', 7),
                              (12, 4, '2024-02-01 17:45:00', 100);
    CREATE TABLE notes (body TEXT, tag VARCHAR(10));
    INSERT INTO notes VALUES ('a', 'x'), ('b', 'y'), ('c', 'x');
  )sql");
  return c;
}

/// Creates a data set owned by nothing; the caller frees it (unique_ptr with Free).
struct TFreeDeleter {
  // Objects are released through Free rather than delete.
  void operator()(rtl::TObject* o) const { if (o) o->Free(); }
};
// Calling reset() on it frees the object early, which some tests use to see what happens when a
// component goes away.
template <class T>
using TOwned = std::unique_ptr<T, TFreeDeleter>;

template <class T>
TOwned<T> Make(rtl::TComponent* owner = nullptr) {
  return TOwned<T>(rtl::Create<T>(owner));
}

// Returns the query closed, so the caller can still set parameters, a name or read-only before
// Open. The connection is shared, and several queries may work on one database.
inline TOwned<TSQLiteQuery> Query(std::shared_ptr<TSQLiteConnection> conn, const std::string& sql) {
  auto q = Make<TSQLiteQuery>();
  q->SetConnection(std::move(conn));
  q->SetSQL(sql);
  return q;
}

}  // namespace db::test
