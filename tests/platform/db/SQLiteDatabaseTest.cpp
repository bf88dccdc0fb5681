// The SQLite connection: bound values, column origins, transactions, and
// several threads and connections on one database.
#include "platform/db/SQLiteDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

using ::testing::HasSubstr;

namespace db {
namespace {

// Each call opens a private in-memory database, so no test sees another's rows. The ids come out
// as 1 and 2, and the row counts in the tests below start from these two rows.
std::shared_ptr<TSQLiteConnection> MemoryDb() {
  auto c = TSQLiteConnection::Open(":memory:");
  c->ExecuteScript(
      "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(20) NOT NULL, price NUMERIC(10,2), pic BLOB);"
      "INSERT INTO t (name, price) VALUES ('a', 1.5), ('b', 2);");
  return c;
}

TEST(SQLiteConnection, BoundValuesAreNeverSql) {
  auto c = MemoryDb();
  // Pasted into the statement, this would close the literal and drop the table. Bound, it is
  // stored as it stands, and the count becomes 2 + 1 = 3.
  const std::string hostile = "x'); DROP TABLE t; --";
  c->Execute("INSERT INTO t (name) VALUES (?1)", {TSQLiteValue::FromText(hostile)});
  EXPECT_EQ(c->QueryValue("SELECT count(*) FROM t").Int, 3);
  EXPECT_EQ(c->QueryValue("SELECT name FROM t WHERE id = ?1", {TSQLiteValue::FromInt(c->LastInsertRowId())}).Bytes,
            hostile);
}

TEST(SQLiteConnection, ValuesRoundTripWithTheirStorageClass) {
  auto c = MemoryDb();
  // The length is given because the first byte is NUL; built from the bare literal, the string
  // would be empty.
  std::string blob("\0\1\2\xff", 4);
  auto st = c->Prepare("SELECT ?1, ?2, ?3, ?4, ?5");
  // Parameters count from 1 and columns from 0, so parameter 1 comes back as column 0. The value
  // needs more than 32 bits, so a narrowing on the way would show.
  st->BindInt64(1, 1LL << 40);
  st->BindDouble(2, 0.25);
  st->BindText(3, "Grüße");
  st->BindBlob(4, blob);
  st->BindNull(5);
  ASSERT_TRUE(st->Step());
  EXPECT_EQ(st->Column(0).Type, TSQLiteType::Integer);
  EXPECT_EQ(st->Column(0).Int, 1LL << 40);
  // 0.25 has an exact binary form, so a plain equality holds.
  EXPECT_EQ(st->Column(1).Float, 0.25);
  EXPECT_EQ(st->Column(2).Bytes, "Grüße");
  EXPECT_EQ(st->Column(3).Type, TSQLiteType::Blob);
  EXPECT_EQ(st->Column(3).Bytes, blob);
  EXPECT_TRUE(st->Column(4).IsNull());
  // The step stopped on a row, which leaves the statement running until it is reset.
  st->Reset();
}

TEST(SQLiteConnection, NamedParameters) {
  auto c = MemoryDb();
  // SQLite numbers named parameters in the order they first appear, whatever their prefix: :id is
  // 1 and @name is 2.
  auto st = c->Prepare("SELECT name FROM t WHERE id = :id OR name = @name");
  EXPECT_EQ(st->ParamCount(), 2);
  EXPECT_EQ(st->ParamIndex("id"), 1);
  EXPECT_EQ(st->ParamIndex(":id"), 1);
  EXPECT_EQ(st->ParamIndex("name"), 2);
  // 0 can stand for an unknown name because real parameters start at 1.
  EXPECT_EQ(st->ParamIndex("nope"), 0);
  EXPECT_EQ(st->ParamName(2), "@name");
}

// SQLite's own LIKE folds A to Z only; the folded one every letter the text comparisons fold, with its ESCAPE,
// NULL and blob rules kept (a blob is matched as its text).
TEST(SQLiteConnection, TheFoldedLikeIgnoresTheCaseOfEveryLetter) {
  auto c = TSQLiteConnection::Open(":memory:");
  c->ExecuteScript("CREATE TABLE city (name TEXT); INSERT INTO city VALUES ('Zürich'), ('Łódź'), ('100% Oslo'), (NULL);");
  struct TCase {
    const char* Where;
    std::vector<TSQLiteValue> Params;
    std::int64_t Plain;
    std::int64_t Folded;
  };
  // Plain and Folded are the rows expected before and after the switch. 'ZÜR%' fails plainly
  // because Ü and ü differ outside A to Z. '100!%%' means a literal "100%" and then anything,
  // which fits '100% Oslo'; '1!%%' wants "1%" at the start and fits nothing. A NULL pattern gives
  // NULL, which counts no row.
  const std::vector<TCase> cases = {
      {"name LIKE ?1", {TSQLiteValue::FromText("ZÜR%")}, 0, 1},
      {"name LIKE ?1", {TSQLiteValue::FromText("zür%")}, 1, 1},
      {"name LIKE ?1", {TSQLiteValue::FromText("%ŁÓDŹ")}, 0, 1},
      {"name LIKE ?1 ESCAPE '!'", {TSQLiteValue::FromText("100!%%")}, 1, 1},
      {"name LIKE ?1 ESCAPE '!'", {TSQLiteValue::FromText("1!%%")}, 0, 0},
      {"name LIKE ?1", {TSQLiteValue::Null()}, 0, 0},
      {"CAST(name AS BLOB) LIKE ?1", {TSQLiteValue::FromText("%ZÜR%")}, 0, 1},
  };
  // The plain pass must come first: the switch changes the whole connection and is not undone
  // here.
  for (bool folded : {false, true}) {
    if (folded) c->UseFoldedLike();
    for (const TCase& k : cases)
      EXPECT_EQ(c->QueryValue(std::string("SELECT count(*) FROM city WHERE ") + k.Where, k.Params).Int,
                folded ? k.Folded : k.Plain)
          << k.Where << (folded ? " folded" : " plain");
  }
  // The folded LIKE is in place by now, so this checks its own refusal of a two-character escape.
  EXPECT_THAT([&] { c->QueryValue("SELECT 'a' LIKE 'a' ESCAPE 'ab'"); },
              ::testing::ThrowsMessage<std::exception>(HasSubstr("ESCAPE expression must be a single character")));
}

TEST(SQLiteConnection, ColumnOriginsAndKeys) {
  auto c = MemoryDb();
  // One column of each kind: a plain one, one under an alias, and an expression. The alias changes
  // only the column's name, not its origin; the expression has no origin table.
  auto st = c->Prepare("SELECT id, name AS n, price * 2 AS p2 FROM t");
  ASSERT_EQ(st->ColumnCount(), 3);
  auto id = st->ColumnOrigin(0);
  EXPECT_EQ(id.Table, "t");
  EXPECT_TRUE(id.PrimaryKey);
  EXPECT_TRUE(id.AutoIncrement);
  EXPECT_EQ(id.DeclaredType, "INTEGER");
  auto n = st->ColumnOrigin(1);
  EXPECT_EQ(st->ColumnName(1), "n");
  EXPECT_EQ(n.Column, "name");
  EXPECT_TRUE(n.NotNull);
  EXPECT_EQ(n.DeclaredType, "VARCHAR(20)");
  EXPECT_TRUE(st->ColumnOrigin(2).Table.empty());
  EXPECT_EQ(c->PrimaryKey("t"), std::vector<std::string>{"id"});
  EXPECT_TRUE(c->HasRowId("t"));
  // The key lists b before a, against the column order, so the result below must follow the key.
  c->ExecuteScript("CREATE TABLE k (a TEXT, b TEXT, v INT, PRIMARY KEY (b, a)) WITHOUT ROWID");
  EXPECT_FALSE(c->HasRowId("k"));
  EXPECT_EQ(c->PrimaryKey("k"), (std::vector<std::string>{"b", "a"}));
}

TEST(SQLiteConnection, ErrorsCarrySQLiteText) {
  auto c = MemoryDb();
  try {
    c->Execute("INSERT INTO t (name) VALUES (NULL)");
    FAIL();
  } catch (const ESQLiteError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("NOT NULL"));
  }
  EXPECT_THROW(c->Prepare("SELEC 1"), ESQLiteError);
  // One statement per Prepare: text after the first is refused rather than dropped.
  EXPECT_THROW(c->Prepare("SELECT 1; SELECT 2"), ESQLiteError);
}

TEST(SQLiteConnection, TransactionsRollBack) {
  auto c = MemoryDb();
  c->StartTransaction();
  c->Execute("DELETE FROM t");
  c->Rollback();
  EXPECT_EQ(c->QueryValue("SELECT count(*) FROM t").Int, 2);
  c->StartTransaction();
  // Starts nest. The inner Commit leaves the transaction open and the outer one ends it, so each
  // start needs its own Commit.
  c->StartTransaction();
  c->Execute("DELETE FROM t WHERE id = 1");
  c->Commit();
  EXPECT_TRUE(c->InTransaction());
  c->Commit();
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(c->QueryValue("SELECT count(*) FROM t").Int, 1);
}

TEST(SQLiteConnection, OneConnectionSharedByThreads) {
  auto c = MemoryDb();
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 4; ++t) {
    // t is copied because the loop goes on changing it while the thread runs; the rest is shared
    // by reference.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        try {
          // Held over all three calls. The last row id belongs to the connection, so another
          // thread's insert in between would make the query read that thread's row.
          auto g = c->Guard();
          c->Execute("INSERT INTO t (name) VALUES (?1)", {TSQLiteValue::FromText("n" + std::to_string(t))});
          auto id = c->LastInsertRowId();
          if (c->QueryValue("SELECT name FROM t WHERE id = ?1", {TSQLiteValue::FromInt(id)}).Bytes !=
              "n" + std::to_string(t))
            ++failures;
        } catch (...) {
          // An exception leaving a thread's function would end the whole process, so it is counted
          // instead.
          ++failures;
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  // The 2 first rows and 4 threads times 50 inserts.
  EXPECT_EQ(c->QueryValue("SELECT count(*) FROM t").Int, 202);
}

TEST(SQLiteConnection, TwoConnectionsWriteOneFileWithoutBusyErrors) {
  // A real file, since two connections to ":memory:" would not share a database. The process id
  // keeps parallel runs apart.
  auto dir = std::filesystem::temp_directory_path() / ("zqdb-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = (dir / "two.db").string();
  {
    // The inner block closes all three connections before the folder is removed.
    auto setup = TSQLiteConnection::Open(path);
    setup->ExecuteScript("CREATE TABLE c (id INTEGER PRIMARY KEY, n INTEGER)");
    auto a = TSQLiteConnection::Open(path);
    auto b = TSQLiteConnection::Open(path);
    std::atomic<int> failures{0};
    // Each thread gets a connection of its own, so the two writers meet at the file's lock and not
    // at a shared guard.
    auto work = [&](std::shared_ptr<TSQLiteConnection> conn) {
      for (int i = 0; i < 40; ++i) {
        try {
          conn->StartTransaction();
          conn->Execute("INSERT INTO c (n) VALUES (?1)", {TSQLiteValue::FromInt(i)});
          conn->Commit();
        } catch (...) {
          conn->Rollback();
          ++failures;
        }
      }
    };
    std::thread t1(work, a), t2(work, b);
    t1.join();
    t2.join();
    EXPECT_EQ(failures.load(), 0);
    // 2 writers times 40 rows, read through the third connection, which sees only what was
    // committed.
    EXPECT_EQ(setup->QueryValue("SELECT count(*) FROM c").Int, 80);
  }
  std::filesystem::remove_all(dir);
}

TEST(SQLiteConnection, QuoteIdentifier) {
  EXPECT_EQ(QuoteIdentifier("a"), "\"a\"");
  // A quote inside the name is doubled, so it can't end the identifier early.
  EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

}  // namespace
}  // namespace db
