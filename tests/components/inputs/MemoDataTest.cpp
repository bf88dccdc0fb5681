// The data-aware memos on a MEMO column: a null field shows empty, scoReadOnly
// keeps the memo read-only outside editing, a key starts editing the memo Ex's
// record, and the posted text (in the memo Ex's letter case) reaches the row.
//
//   id  notes
//   1   'First line' CR LF 'second'
//   2   NULL
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/inputs/IWZQJQMemo.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"
#include "tests/platform/db/DbFixture.h"

using ::testing::HasSubstr;

namespace zqtest_memo_data {

using namespace zq;

// Binds the plain memo and the memo Ex to a text column that may be null and follows a value both
// ways. SetUp makes a fresh in-memory table, a query left closed and both memos; a test then binds
// one of them, opens the query and moves it between browsing and editing, which decides whether
// the memo can be written. After Post the row is read straight from the database, past the data
// set.
class MemoDataFixture : public zqtest_checkbox::CheckBoxFixture {
 protected:
  void SetUp() override {
    CheckBoxFixture::SetUp();
    Conn = db::TSQLiteConnection::Open(":memory:");
    Conn->ExecuteScript(R"sql(
      CREATE TABLE customers (id INTEGER PRIMARY KEY, notes MEMO);
      INSERT INTO customers VALUES (1, 'First line' || char(13, 10) || 'second'), (2, NULL);
    )sql");
    Data = db::test::Query(Conn, "SELECT id, notes FROM customers ORDER BY id");
    Source = db::test::Make<db::TDataSource>();
    Source->SetDataSet(Data.get());
    Plain = rtl::Create<TIWZQJQMemo>(Form);
    Plain->SetName("PLAIN");
    Plain->SetParent(Form);
    Ex = rtl::Create<TIWZQJQMemoEx>(Form);
    Ex->SetName("MEMOEX");
    Ex->SetParent(Form);
  }
  // The memos go with the base fixture while Source still exists, as their links point at it;
  // Source in turn goes before Data.
  void TearDown() override {
    CheckBoxFixture::TearDown();
    Source.reset();
    Data.reset();
  }
  void Bind(TIWZQFieldDataLink* ALink) {
    ALink->SetStateChangeOperation(scoReadOnly);
    ALink->SetDataSource(Source.get());
    ALink->SetFieldName("notes");
  }
  std::string Stored(int AId) {
    db::TSQLiteValue v = Conn->QueryValue("SELECT notes FROM customers WHERE id = ?1", {db::TSQLiteValue::FromInt(AId)});
    return v.IsNull() ? "NULL" : v.Bytes;
  }

  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::test::TOwned<db::TSQLiteQuery> Data;
  db::test::TOwned<db::TDataSource> Source;
  TIWZQJQMemo* Plain = nullptr;
  TIWZQJQMemoEx* Ex = nullptr;
};

TEST_F(MemoDataFixture, PlainMemoShowsTheFieldAndIsReadOnlyOutsideEditing) {
  Bind(Plain->GetDataLink());
  Data->Open();
  ASSERT_EQ(Data->FieldByName("notes")->GetDataType(), db::ftMemo);
  EXPECT_EQ(Plain->GetText(), "First line\r\nsecond");
  EXPECT_FALSE(Plain->GetEditable());
  EXPECT_TRUE(Plain->GetEnabled());
  Data->Next();
  EXPECT_EQ(Plain->GetText(), "");
  const std::string html = Element(Plain);
  EXPECT_THAT(html, HasSubstr("readonly")) << html;
  EXPECT_THAT(html, HasSubstr("></textarea>")) << html;
  // Editing makes it writable; the posted text goes into the record.
  Data->Edit();
  EXPECT_TRUE(Plain->GetEditable());
  // Markup, quotes and a line break in a posted text are stored as they are.
  Plain->SetValue("a </textarea> \"q\"\r\nb");
  Data->Post();
  EXPECT_EQ(Stored(2), "a </textarea> \"q\"\r\nb");
  EXPECT_FALSE(Plain->GetEditable());
  // An emptied text clears the field.
  Data->Edit();
  Plain->SetValue("");
  Data->Post();
  EXPECT_EQ(Stored(2), "NULL");
}

TEST_F(MemoDataFixture, PlainMemoWithScoEnableFollowsEditing) {
  // No operation is set here, so the link's default, scoEnable, applies and editing switches
  // Enabled.
  Plain->GetDataLink()->SetDataSource(Source.get());
  Plain->GetDataLink()->SetFieldName("notes");
  Data->Open();
  EXPECT_FALSE(Plain->GetEnabled());
  Data->Edit();
  EXPECT_TRUE(Plain->GetEnabled());
  Data->Cancel();
  EXPECT_FALSE(Plain->GetEnabled());
}

TEST_F(MemoDataFixture, MemoExStartsEditingOnAKeyAndWritesInItsCase) {
  Bind(Ex->GetFieldDataLink());
  Ex->SetCharCase(zqccUpperCase);
  Data->Open();
  // Only the shown text is upper case; the row keeps "First line" until a Post.
  EXPECT_EQ(Ex->GetText(), "FIRST LINE\r\nSECOND");
  EXPECT_TRUE(Ex->GetReadOnly());
  ASSERT_TRUE(Ex->StartEditingCondition());
  // Rendering registers a further callback while the start condition holds, hence the count taken
  // before it.
  const int before = Session->GetCallBacks().Count();
  Element(Ex);
  EXPECT_GT(Session->GetCallBacks().Count(), before);
  EXPECT_THAT(Ex->GetRenderScript(), HasSubstr("supertextarea"));
  Ex->DoStartEditing();
  EXPECT_EQ(Data->GetState(), db::dsEdit);
  EXPECT_FALSE(Ex->GetReadOnly());
  // The text is posted to the inner memo and reaches the row in the outer one's letter case:
  // "typed" is stored as "TYPED".
  Ex->GetInnerMemo()->SetValue("typed\r\nagain");
  Data->Post();
  EXPECT_EQ(Stored(1), "TYPED\r\nAGAIN");
  EXPECT_TRUE(Ex->GetReadOnly());
  // A null field shows empty.
  Data->Next();
  EXPECT_EQ(Ex->GetText(), "");
}

TEST_F(MemoDataFixture, StartEditingNeedsItsCondition) {
  struct TCase {
    const char* Name;
    TIWZQFieldDataLinkStateChangeOperation Op;
    bool AutoEdit, Enabled, Visible;
  };
  // Each row breaks one condition and keeps the others; AutoEdit on, scoReadOnly, enabled and
  // visible together would start editing.
  const TCase cases[] = {
      {"AutoEdit off", scoReadOnly, false, true, true},
      {"scoEnable", scoEnable, true, true, true},
      {"disabled", scoReadOnly, true, false, true},
      {"hidden", scoReadOnly, true, true, false},
  };
  for (const TCase& c : cases) {
    Bind(Ex->GetFieldDataLink());
    // Bind has just set scoReadOnly, so the case's own operation has to come after it.
    Ex->GetFieldDataLink()->SetStateChangeOperation(c.Op);
    Source->SetAutoEdit(c.AutoEdit);
    Data->Open();
    Ex->SetEnabled(c.Enabled);
    Ex->SetVisible(c.Visible);
    Ex->DoStartEditing();
    EXPECT_NE(Data->GetState(), db::dsEdit) << c.Name;
    // Closing here lets the next round bind and open afresh.
    Data->Close();
    Ex->SetVisible(true);
  }
}

}  // namespace zqtest_memo_data
