// Editing through a data set: Edit, Insert, Append, Post, Cancel and Delete
// reach the database; generated values are read back; errors leave the
// record being edited intact; two sessions can write one database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <filesystem>
#include <thread>

#include "tests/platform/db/DbFixture.h"

using ::testing::HasSubstr;

namespace db {
namespace {

using rtl::Variant;
using test::Query;

// Edits go through the query, and the outcome is checked on both sides: in the data set's fields
// and by reading the database directly.
class EditingTest : public ::testing::Test {
 protected:
  std::shared_ptr<TSQLiteConnection> Conn = test::SampleDb();
  test::TOwned<TSQLiteQuery> Q = Query(Conn, "SELECT * FROM customers ORDER BY id");
  void SetUp() override { Q->Open(); }

  // Reads one value from the database, past the data set's buffer, so it shows what was really
  // written.
  std::string DbText(const std::string& sql, std::vector<TSQLiteValue> params = {}) {
    auto v = Conn->QueryValue(sql, params);
    // Null becomes "<null>" and integers are turned into text; other types give their bytes.
    // Floating-point results are compared through Float in the tests instead.
    return v.IsNull() ? "<null>" : v.Type == TSQLiteType::Integer ? std::to_string(v.Int) : v.Bytes;
  }
};

TEST_F(EditingTest, EditPostWritesThrough) {
  Q->SetRecNo(2);
  Q->Edit();
  EXPECT_EQ(Q->GetState(), dsEdit);
  Q->FieldByName("city")->SetAsString("Puebla");
  Q->FieldByName("balance")->SetAsFloat(12.34);
  Q->FieldByName("since")->SetAsString("2024-02-29");
  EXPECT_TRUE(Q->GetModified());
  Q->Post();
  EXPECT_EQ(Q->GetState(), dsBrowse);
  // Posting keeps the cursor on the edited record.
  EXPECT_EQ(Q->GetRecNo(), 2);
  EXPECT_EQ(DbText("SELECT city FROM customers WHERE id = 2"), "Puebla");
  EXPECT_EQ(DbText("SELECT since FROM customers WHERE id = 2"), "2024-02-29");
  EXPECT_EQ(Conn->QueryValue("SELECT balance FROM customers WHERE id = 2").Float, 12.34);
  // Unchanged columns are not written: another session's change to them stays.
  Conn->Execute("UPDATE customers SET note = 'theirs' WHERE id = 2");
  Q->Edit();
  Q->FieldByName("city")->SetAsString("Oaxaca");
  Q->Post();
  // Post writes the changed city and leaves the note alone. Writing back the whole record would
  // have replaced "theirs" with the null this data set had read.
  EXPECT_EQ(DbText("SELECT note FROM customers WHERE id = 2"), "theirs");
  // A reopened data set sees the change.
  auto again = Query(Conn, "SELECT city FROM customers WHERE id = 2");
  again->Open();
  EXPECT_EQ(again->FieldByName("city")->GetAsString(), "Oaxaca");
}

// The old value has to return in the field, and the database must not have seen the new one.
TEST_F(EditingTest, CancelDropsTheChanges) {
  Q->Edit();
  Q->FieldByName("name")->SetAsString("Changed");
  Q->Cancel();
  EXPECT_EQ(Q->GetState(), dsBrowse);
  EXPECT_EQ(Q->FieldByName("name")->GetAsString(), "Alfred Futterkiste");
  EXPECT_EQ(DbText("SELECT name FROM customers WHERE id = 1"), "Alfred Futterkiste");
}

TEST_F(EditingTest, InsertReadsBackAutoIncAndDefaults) {
  Q->SetRecNo(3);
  Q->Insert();
  EXPECT_EQ(Q->GetState(), dsInsert);
  // A record that is not posted yet has no number.
  EXPECT_EQ(Q->GetRecNo(), -1);
  EXPECT_TRUE(Q->FieldByName("id")->IsNull());
  Q->FieldByName("name")->SetAsString("Cactus Comidas");
  Q->FieldByName("city")->SetAsString("Buenos Aires");
  Q->Post();
  EXPECT_EQ(Q->GetFieldNames().size(), 8u);
  // The database chooses the key during Post, and it is then read back into the record: 11, after
  // the ten sample rows.
  EXPECT_EQ(Q->FieldByName("id")->GetAsInteger(), 11);
  EXPECT_EQ(Q->FieldByName("id")->GetDataType(), ftAutoInc);
  EXPECT_TRUE(Q->FieldByName("active")->GetAsBoolean());  // the column default, read back
  EXPECT_EQ(Q->FieldByName("balance")->GetAsCurrency(), rtl::Currency::FromInt(0));
  EXPECT_EQ(Q->GetRecNo(), 3);  // inserted before the record it was at
  EXPECT_EQ(Q->GetRecordCount(), 11);
  EXPECT_EQ(DbText("SELECT name FROM customers WHERE id = 11"), "Cactus Comidas");
  // Customer 3 follows directly. The new row keeps the place where it was inserted, although its
  // id 11 would sort last if the query ran again.
  Q->Next();
  EXPECT_EQ(Q->FieldByName("id")->GetAsInteger(), 3);
}

TEST_F(EditingTest, AppendGoesToTheEnd) {
  Q->Append();
  Q->FieldByName("name")->SetAsString("Zed");
  Q->Post();
  EXPECT_EQ(Q->GetRecNo(), 11);
  // There is nothing after record 11, so Next reaches Eof and the new record stays current.
  Q->Next();
  EXPECT_TRUE(Q->GetEof());
  EXPECT_EQ(Q->FieldByName("name")->GetAsString(), "Zed");
}

TEST_F(EditingTest, EditOnAnEmptyDataSetAppends) {
  auto e = Query(Conn, "SELECT * FROM customers WHERE id < 0");
  e->Open();
  // With no record to edit, Edit starts a new one instead of raising, so callers must expect
  // dsInsert here.
  e->Edit();
  EXPECT_EQ(e->GetState(), dsInsert);
  e->Cancel();
  EXPECT_TRUE(e->IsEmpty());
}

TEST_F(EditingTest, DeleteRemovesTheRow) {
  Q->SetRecNo(10);
  Q->Delete();
  EXPECT_EQ(Q->GetRecordCount(), 9);
  // After the last record is deleted the cursor falls back to the new last one. Deleting in the
  // middle, as below, moves it to the record that followed.
  EXPECT_EQ(Q->GetRecNo(), 9);
  EXPECT_EQ(DbText("SELECT count(*) FROM customers WHERE id = 10"), "0");
  Q->SetRecNo(5);
  Q->Delete();
  EXPECT_EQ(Q->FieldByName("id")->GetAsInteger(), 6);
  // A customer with orders is kept by the foreign key; the record stays.
  ASSERT_TRUE(Q->Locate("id", Variant(1)));
  // Orders 10 and 11 refer to customer 1, so the database refuses. The row must not vanish from
  // the data set either: the count stays at 8, ten less the two deleted above.
  EXPECT_THROW(Q->Delete(), EDatabaseError);
  EXPECT_EQ(Q->FieldByName("id")->GetAsInteger(), 1);
  EXPECT_EQ(Q->GetRecordCount(), 8);
  EXPECT_EQ(DbText("SELECT count(*) FROM customers"), "8");
}

TEST_F(EditingTest, NavigationPostsAPendingChange) {
  Q->Edit();
  Q->FieldByName("city")->SetAsString("Hamburg");
  // Moving away posts the changed record first, without a call to Post.
  Q->Next();
  EXPECT_EQ(Q->GetState(), dsBrowse);
  EXPECT_EQ(DbText("SELECT city FROM customers WHERE id = 1"), "Hamburg");
  // An unchanged edit is cancelled, not written.
  Q->Edit();
  Q->Next();
  EXPECT_EQ(Q->GetState(), dsBrowse);
}

TEST_F(EditingTest, FailedPostKeepsTheRecordInEdit) {
  Q->Insert();
  Q->FieldByName("city")->SetAsString("Nowhere");
  EXPECT_THROW(Q->Post(), EDatabaseError);  // name is required
  // The failed Post leaves the state and the typed values alone, so the user can fill in the name
  // and try again, or cancel.
  EXPECT_EQ(Q->GetState(), dsInsert);
  EXPECT_EQ(Q->FieldByName("city")->GetAsString(), "Nowhere");
  Q->Cancel();
  EXPECT_EQ(Q->GetRecordCount(), 10);
  // A constraint of the database: the error carries SQLite's text.
  auto o = Query(Conn, "SELECT * FROM orders");
  o->Open();
  o->Edit();
  // No customer has this number. The field accepts it as a valid integer, and the refusal comes
  // from the database during Post.
  o->FieldByName("customer_id")->SetAsInteger(999);
  try {
    o->Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("FOREIGN KEY"));
  }
  EXPECT_EQ(o->GetState(), dsEdit);
  o->Cancel();
  EXPECT_EQ(o->FieldByName("customer_id")->GetAsInteger(), 1);
}

// What the data set refuses of a value the user gave is a message for that
// user (a web page shows it as it is); what the database refuses is not.
TEST_F(EditingTest, RefusedValuesAreMessagesForTheUserAndTheDatabasesErrorsAreNot) {
  auto o = Query(Conn, "SELECT * FROM orders");
  o->SetName("QryOrders");
  o->Open();
  struct TCase {
    const char* Name;
    // Runs the steps that should raise. They may fail at the assignment or at Post.
    std::function<void()> Fail;
    std::string Message;
    // Whether the error is expected to carry the marker for messages that may be shown to a
    // visitor.
    bool ForTheUser;
  };
  const TCase cases[] = {
      {"a required field left empty", [&] { o->Insert(); o->Post(); },
       "QryOrders: Field 'customer_id' must have a value", true},
      {"an integer out of its field's range",
       [&] { o->Edit(); o->FieldByName("customer_id")->SetAsString("2147483648"); },
       "2147483648 is not a valid value for field 'customer_id'. The allowed range is -2147483648 to 2147483647",
       true},
      {"a constraint of the database", [&] { o->Edit(); o->FieldByName("customer_id")->SetAsInteger(999); o->Post(); },
       "", false},
  };
  // The cases share one data set and run in order, so each has to leave it in browse state for the
  // next.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      // The range case fails at the assignment, before any Post: 2147483648 is one more than a
      // 32-bit integer holds.
      c.Fail();
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
      // An empty expected message means the wording is not checked, as it comes from the database.
      if (!c.Message.empty()) {
        EXPECT_EQ(e.Message(), c.Message);
      }
      // The cast is how to tell the two kinds apart. The class name is the same for both, as the
      // next check shows.
      EXPECT_EQ(dynamic_cast<const rtl::IVisitorMessage*>(&e) != nullptr, c.ForTheUser);
      EXPECT_STREQ(e.ClassName(), "EDatabaseError");
    }
    // All three cases end with the record still being edited or inserted, and Cancel then restores
    // it.
    EXPECT_TRUE(IsEditMode(o->GetState()));
    o->Cancel();
  }
  EXPECT_EQ(o->FieldByName("customer_id")->GetAsInteger(), 1);
}

TEST_F(EditingTest, WritingOutsideEditStateOrToReadOnlyFieldsFails) {
  // The data set is open but in browse state, so the assignment raises instead of starting an
  // edit.
  EXPECT_THROW(Q->FieldByName("name")->SetAsString("x"), EDatabaseError);
  auto calc = Query(Conn, "SELECT id, name, balance * 2 AS doubled FROM customers");
  calc->Open();
  EXPECT_TRUE(calc->GetCanModify());
  // One computed column makes just that field read-only. The name beside it can still be edited
  // and posted.
  EXPECT_FALSE(calc->FieldByName("doubled")->GetCanModify());
  calc->Edit();
  EXPECT_THROW(calc->FieldByName("doubled")->SetAsFloat(1), EDatabaseError);
  calc->FieldByName("name")->SetAsString("Via a query");
  calc->Post();
  EXPECT_EQ(DbText("SELECT name FROM customers WHERE id = 1"), "Via a query");
}

// Writing needs one table and a way to find the row again. A query without that opens and reads
// normally, but refuses to edit or insert.
TEST_F(EditingTest, WhatCannotBeWrittenIsReadOnly) {
  const char* readOnly[] = {
      "SELECT c.name, o.amount FROM customers c JOIN orders o ON o.customer_id = c.id",  // two tables
      "SELECT name, city FROM customers",                                                  // no key column
      "SELECT count(*) AS n FROM customers",                                               // no table
  };
  for (const char* sql : readOnly) {
    auto q = Query(Conn, sql);
    q->Open();
    EXPECT_FALSE(q->GetCanModify()) << sql;
    EXPECT_THROW(q->Edit(), EDatabaseError) << sql;
    EXPECT_THROW(q->Insert(), EDatabaseError) << sql;
  }
  auto ro = Query(Conn, "SELECT * FROM customers");
  // Here the caller forbids writing, though the query itself could be written.
  ro->SetReadOnly(true);
  ro->Open();
  EXPECT_THROW(ro->Delete(), EDatabaseError);
  EXPECT_EQ(DbText("SELECT count(*) FROM customers"), "10");
}

// The notes table declares no primary key, so rows are told apart by SQLite's hidden rowid.
TEST_F(EditingTest, TableWithoutKeyWritesByRowId) {
  auto t = test::Make<TSQLiteTable>();
  t->SetConnection(Conn);
  t->SetTableName("notes");
  t->Open();
  t->SetRecNo(2);
  t->Edit();
  t->FieldByName("tag")->SetAsString("z");
  t->Post();
  // The tags were x, y, x. Only the second may change, although two rows share the tag "x".
  EXPECT_EQ(DbText("SELECT group_concat(tag, '') FROM (SELECT tag FROM notes ORDER BY rowid)"), "xzx");
  t->Append();
  t->FieldByName("body")->SetAsString("d");
  t->Post();
  t->First();
  t->Delete();
  // Bodies a, b, c gain a "d" at the end and lose the "a".
  EXPECT_EQ(DbText("SELECT group_concat(body, '') FROM (SELECT body FROM notes ORDER BY rowid)"), "bcd");
}

TEST_F(EditingTest, CompositeKeyWithoutRowId) {
  // This table has no rowid, so both key columns are needed: "a" alone would fit two rows and "eu"
  // two others.
  Conn->ExecuteScript(
      "CREATE TABLE prices (sku TEXT, region TEXT, price CURRENCY, PRIMARY KEY (sku, region)) WITHOUT ROWID;"
      "INSERT INTO prices VALUES ('a', 'eu', 1.5), ('a', 'us', 2), ('b', 'eu', 3)");
  auto p = Query(Conn, "SELECT * FROM prices ORDER BY sku, region");
  p->Open();
  ASSERT_TRUE(p->Locate("sku;region", rtl::VarArrayOf({Variant("a"), Variant("us")})));
  p->Edit();
  p->FieldByName("price")->SetAsCurrency(rtl::Currency::FromDouble(2.25));
  p->Post();
  EXPECT_EQ(Conn->QueryValue("SELECT price FROM prices WHERE sku = 'a' AND region = 'us'").Float, 2.25);
  p->Append();
  p->FieldByName("sku")->SetAsString("c");
  p->FieldByName("region")->SetAsString("eu");
  p->Post();
  // The cursor is still on the row just posted, so this deletes it by its new key. Three rows plus
  // one less one gives the 3 below.
  p->Delete();
  EXPECT_EQ(DbText("SELECT count(*) FROM prices"), "3");
}

TEST_F(EditingTest, OnNewRecordAndEvents) {
  std::vector<std::string> log;
  // Makes a handler that logs its own label. The log is captured by reference, so it has to
  // outlive the calls.
  auto note = [&log](const char* what) { return TDataSetNotifyEvent([&log, what](TDataSet*) { log.push_back(what); }); };
  Q->BeforeInsert = note("BeforeInsert");
  Q->AfterInsert = note("AfterInsert");
  Q->BeforePost = note("BeforePost");
  Q->AfterPost = note("AfterPost");
  Q->BeforeScroll = note("BeforeScroll");
  Q->AfterScroll = note("AfterScroll");
  Q->OnNewRecord = [&log](TDataSet* ds) {
    log.push_back("OnNewRecord");
    ds->FieldByName("name")->SetAsString("Default name");
    ds->FieldByName("country")->SetAsString("IT");
  };
  Q->Append();
  // Defaults filled in by OnNewRecord do not count as a change by the user.
  EXPECT_FALSE(Q->GetModified());
  Q->FieldByName("city")->SetAsString("Roma");
  Q->Post();
  // The defaults are set after BeforeInsert and BeforeScroll but before AfterInsert, so
  // AfterInsert handlers already find them in the record.
  EXPECT_EQ(log, (std::vector<std::string>{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                           "BeforePost", "AfterPost"}));
  // The defaults are written to the database together with the typed city.
  EXPECT_EQ(DbText("SELECT name || '/' || country FROM customers WHERE city = 'Roma'"), "Default name/IT");
}

TEST_F(EditingTest, RefreshSeesOtherSessionsAndKeepsThePlace) {
  Q->SetRecNo(4);
  Conn->Execute("UPDATE customers SET city = 'Leeds' WHERE id = 4");
  Conn->Execute("DELETE FROM customers WHERE id = 2");
  Q->Refresh();
  EXPECT_EQ(Q->GetRecordCount(), 9);
  // With customer 2 gone, customer 4 is the third row. The place is kept by row and not by number,
  // which would have given customer 5.
  EXPECT_EQ(Q->FieldByName("id")->GetAsInteger(), 4);
  EXPECT_EQ(Q->FieldByName("city")->GetAsString(), "Leeds");
}

TEST_F(EditingTest, ARowDeletedElsewhereReportsTheConflict) {
  Q->SetRecNo(3);
  Conn->Execute("DELETE FROM customers WHERE id = 3");
  // Edit does not notice that the row is gone. The conflict shows when Post finds nothing to
  // update.
  Q->Edit();
  Q->FieldByName("city")->SetAsString("Gone");
  try {
    Q->Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Record not found or changed by another user");
  }
  // The failed Post left the record in edit, so the test ends the edit itself.
  Q->Cancel();
}

TEST(EditingSessions, TwoSessionsEditOneDatabase) {
  // The process id in the name keeps test runs at the same time from sharing a directory.
  auto dir = std::filesystem::temp_directory_path() / ("zqdb-sessions-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "shared.db").string();
  {
    auto setup = TSQLiteConnection::Open(path);
    setup->ExecuteScript("CREATE TABLE counters (id INTEGER PRIMARY KEY, owner TEXT, n INTEGER)");
    // Even numbers go to "a" and odd ones to "b", 20 rows for each session. The sessions thus
    // compete for the database but not for the same rows.
    for (int i = 0; i < 40; ++i)
      setup->Execute("INSERT INTO counters (owner, n) VALUES (?1, 0)", {TSQLiteValue::FromText(i % 2 ? "b" : "a")});
  }
  // Both threads count here, so it has to be atomic.
  std::atomic<int> failures{0};
  auto session = [&](const char* owner) {
    // An exception that left a thread's function would end the whole program, so it is caught and
    // counted as a failure.
    try {
      auto q = test::Make<TSQLiteQuery>();
      q->SetDatabaseName(path);  // a connection of its own, as a second session has
      q->SetSQL("SELECT * FROM counters WHERE owner = :o");
      q->SetParam("o", Variant(owner));
      q->Open();
      // Five rounds over 20 rows in two sessions make 200 single steps, and a lost update would
      // show as a smaller sum.
      for (int round = 0; round < 5; ++round) {
        for (q->First(); !q->GetEof(); q->Next()) {
          q->Edit();
          q->FieldByName("n")->SetAsInteger(q->FieldByName("n")->GetAsInteger() + 1);
          q->Post();
        }
      }
      q->Append();
      q->FieldByName("owner")->SetAsString(owner);
      // The value 100 sets the appended rows apart, since the counted ones only reach 5. The sum
      // below leaves them out with n < 100.
      q->FieldByName("n")->SetAsInteger(100);
      q->Post();
      // The generated key must be read back even while the other session is inserting.
      if (q->FieldByName("id")->IsNull()) ++failures;
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      ++failures;
    }
  };
  std::thread a(session, "a"), b(session, "b");
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  {
    auto check = TSQLiteConnection::Open(path);
    EXPECT_EQ(check->QueryValue("SELECT sum(n) FROM counters WHERE n < 100").Int, 200);
    // The 40 rows from the start plus one appended by each session.
    EXPECT_EQ(check->QueryValue("SELECT count(*) FROM counters").Int, 42);
  }
  // The connections are closed by now: the sessions ended with their threads and the checking one
  // with its block.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace db
