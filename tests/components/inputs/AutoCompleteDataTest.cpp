// The autocomplete's data URL on loopback, in the page's own session: the
// term reaching the server list with the options as Sender, the lines of
// the Ex event, a failing handler's one-string answer, the lookup link's
// marked and escaped labels from SQLite, terms that cannot widen the list,
// and another session refused.
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "components/inputs/IWZQJQAutoComplete.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "tests/components/inputs/DataUrlTestSupport.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_autocompletedata {

using namespace zq;

using zqtest_dataurl::TReply;

class AutoCompleteDataTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    Ac = rtl::Create<TIWZQJQAutoComplete>(Form);
    Ac->SetName("AC1");
    Ac->SetParent(Form);
  }
  void TearDown() override {
    SessionFormTest::TearDown();
    if (Data) Data->Free();
    if (Source) Source->Free();
  }
  /// Asks for the list as the widget does: a GET with the term, the cookie.
  TReply Get(const std::string& ATerm, const std::string& AAppID = "") {
    const std::string url = Ac->GetJQAutoCompleteOptions()->GetUrl();
    EXPECT_FALSE(url.empty());
    return zqtest_dataurl::GetDataUrl(Client(), url, {{"term", ATerm}}, AAppID.empty() ? AppID : AAppID);
  }
  /// A lookup on a table of names (case-insensitive filter).
  void Lookup() {
    auto conn = db::TSQLiteConnection::Open(":memory:");
    conn->ExecuteScript(R"sql(
      CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(40));
      INSERT INTO people VALUES (1, 'Ann'), (2, 'Joanna'), (3, 'Bob'), (4, 'Banana'),
                                (5, '<img src=x onerror=alert(1)>');
    )sql");
    Data = rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr));
    Data->SetConnection(conn);
    Data->SetSQL("SELECT id, name FROM people ORDER BY id");
    Data->SetFilterOptions({db::foCaseInsensitive});
    Data->Open();
    Source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(nullptr));
    Source->SetDataSet(Data);
    Bound bind(Session.get());
    TIWZQAutoCompleteDataLink* link = Ac->GetAutoCompleteDataLink();
    link->SetListDataSource(Source);
    link->SetListFieldNames("name");
    link->SetListSelectFieldName("id");
  }

  TIWZQJQAutoComplete* Ac = nullptr;
  db::TSQLiteQuery* Data = nullptr;
  db::TDataSource* Source = nullptr;
};

TEST_F(AutoCompleteDataTest, TheTermReachesTheServerList) {
  rtl::TObject* sender = nullptr;
  std::string term;
  {
    Bound bind(Session.get());
    Ac->SetOnGetAutoCompleteData([&](rtl::TObject* Sender, const std::string& ATerm, ISuperObject& AJSon) {
      sender = Sender;
      term = ATerm;
      AJSon = SO(R"([{"label":"<i>Abba</i>","value":"1"}])");
    });
  }
  const TReply r = Get("ab");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(term, "ab");
  EXPECT_EQ(sender, Ac->GetJQAutoCompleteOptions());
  // The developer's own labels stay as given.
  EXPECT_EQ(r.Body, R"([{"label":"<i>Abba</i>","value":"1"}])");
  EXPECT_THAT(r.Type, HasSubstr("application/json"));
}

TEST_F(AutoCompleteDataTest, TheExEventAnswersItsLines) {
  {
    Bound bind(Session.get());
    Ac->SetOnGetAutoCompleteDataEx([](rtl::TObject*, const std::string& ATerm, rtl::TStrings* AData) {
      AData->Add("one " + ATerm);
      AData->Add("two");
    });
  }
  const TReply r = Get("x\"y");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"(["one x\"y","two"])");
  EXPECT_THAT(r.Type, Not(HasSubstr("application/json")));
}

TEST_F(AutoCompleteDataTest, AFailingHandlerAnswersOneErrorString) {
  {
    Bound bind(Session.get());
    Ac->SetOnGetAutoCompleteData([](rtl::TObject*, const std::string&, ISuperObject&) { throw EIWZQJQuery("bad"); });
  }
  const TReply r = Get("a");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"(["ERROR: bad"])");
}

TEST_F(AutoCompleteDataTest, TheLookupMarksEscapedLabels) {
  Lookup();
  TReply r = Get("an");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"([{"label":"<b>An</b>n","value":"1"},{"label":"Jo<b>an</b>na","value":"2"},)"
                    R"({"label":"B<b>an</b><b>an</b>a","value":"4"}])");
  r = Get("onerror");
  EXPECT_EQ(r.Body, R"([{"label":"&lt;img src=x <b>onerror</b>=alert(1)&gt;","value":"5"}])");
  // Terms are compared, never part of the filter.
  for (const char* term : {"x' OR 'a'='a", "%", "_", "' or 1=1 --"}) EXPECT_EQ(Get(term).Body, "[]") << term;
  // Case-sensitive filtering marks exact matches only.
  Data->SetFilterOptions({});
  EXPECT_EQ(Get("an").Body, R"([{"label":"Jo<b>an</b>na","value":"2"},{"label":"B<b>an</b><b>an</b>a","value":"4"}])");
  // An empty term lists every row, unmarked.
  r = Get("");
  EXPECT_THAT(r.Body, HasSubstr(R"({"label":"Ann","value":"1"},{"label":"Joanna","value":"2"},{"label":"Bob","value":"3"})"));
  EXPECT_FALSE(Data->GetFiltered());
}

TEST_F(AutoCompleteDataTest, AnotherSessionIsRefused) {
  {
    Bound bind(Session.get());
    Ac->SetOnGetAutoCompleteDataEx([](rtl::TObject*, const std::string&, rtl::TStrings* AData) { AData->Add("secret"); });
  }
  EXPECT_EQ(Get("s").Body, R"(["secret"])");
  const std::string other = NewSession();
  ASSERT_NE(other, AppID);
  const TReply r = Get("s", other);
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, Not(HasSubstr("secret")));
}

}  // namespace zqtest_autocompletedata
