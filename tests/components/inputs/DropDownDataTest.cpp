// The drop-down's remote data: its data URL on loopback in the page's own
// session (the lookup's pages over a list data set with both goto methods,
// the marked and escaped labels, terms that cannot widen the list, the two
// developer events, the URL withdrawn and registered again, another session
// refused) and the field binding of the lookup.
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "components/inputs/IWZQJQDropDown.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWForm.h"
#include "tests/components/inputs/DataUrlTestSupport.h"
#include "tests/components/inputs/InputsDataFixture.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_dropdowndata {

using namespace zq;

using zqtest_dataurl::TReply;

/// 200 companies: "Firm <n> GmbH" for n = 1..130, "Firm <n> Trading" after.
std::shared_ptr<db::TSQLiteConnection> Companies() {
  auto conn = db::TSQLiteConnection::Open(":memory:");
  conn->ExecuteScript(R"sql(
    CREATE TABLE companies (id INTEGER PRIMARY KEY, company VARCHAR(60));
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
    INSERT INTO companies SELECT i, printf('Firm %03d %s', i, CASE WHEN i <= 130 THEN 'GmbH' ELSE 'Trading' END) FROM n;
    INSERT INTO companies VALUES (201, '<i>an</i> & co'), (202, '12'), (203, 'x'' OR ''a''=''a'), (204, '100% Bio');
  )sql");
  return conn;
}

class DropDownDataTest : public iwtest::SessionFormTest {
 protected:
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    Bound bind(Session.get());
    DD = rtl::Create<TIWZQJQDropDown>(Form);
    DD->SetName("DD1");
    DD->SetParent(Form);
  }
  void TearDown() override {
    SessionFormTest::TearDown();
    if (Data) Data->Free();
    if (Source) Source->Free();
  }
  TIWZQJQDropDownOptions* Opts() { return DD->GetJQDropDownOptions(); }
  /// Asks for a page as the widget does: a GET with term and page, the cookie.
  TReply Get(const std::string& ATerm, const std::string& APage = "", const std::string& AAppID = "") {
    const std::string url = Opts()->GetAjax()->GetUrl();
    EXPECT_FALSE(url.empty());
    httplib::Params params{{"term", ATerm}};
    if (!APage.empty()) params.emplace("page", APage);
    return zqtest_dataurl::GetDataUrl(Client(), url, params, AAppID.empty() ? AppID : AAppID);
  }
  /// The lookup over the companies, 50 per page (case-insensitive filter).
  void Lookup(bool AWithSelectField = true) {
    Data = rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr));
    Data->SetConnection(Companies());
    Data->SetSQL("SELECT id, company FROM companies ORDER BY id");
    Data->SetFilterOptions({db::foCaseInsensitive});
    Data->Open();
    Source = rtl::Create<db::TDataSource>(static_cast<rtl::TComponent*>(nullptr));
    Source->SetDataSet(Data);
    Bound bind(Session.get());
    TIWZQDropDownDataLink* link = DD->GetDropDownDataLink();
    link->SetListDataSource(Source);
    link->SetListFieldNames("company");
    if (AWithSelectField) link->SetListSelectFieldName("id");
  }
  /// The "value"s of a page's answer, joined by ",".
  static std::string Values(const std::string& ABody) {
    ISuperObject json = SO(ABody);
    ISuperObject list = json && json->AsObject() ? json->AsObject()->GetO("values") : json;
    std::string out;
    for (int i = 0; list && list->AsArray() && i < list->AsArray()->Length(); ++i)
      out += (i ? "," : "") + list->AsArray()->GetO(i)->AsObject()->GetS("value");
    return out;
  }
  static std::string Range(int AFrom, int ATo) {
    std::string out;
    for (int i = AFrom; i <= ATo; ++i) out += (i > AFrom ? "," : "") + std::to_string(i);
    return out;
  }

  TIWZQJQDropDown* DD = nullptr;
  db::TSQLiteQuery* Data = nullptr;
  db::TDataSource* Source = nullptr;
};

TEST_F(DropDownDataTest, TheLookupSwitchesTheWidgetToRemoteData) {
  Lookup();
  EXPECT_EQ(Opts()->GetAttachTo(), jqddatInput);
  EXPECT_TRUE(Opts()->GetInfiniteScroll());
  EXPECT_TRUE(Opts()->GetAjax()->GetUse());
  EXPECT_EQ(Opts()->GetAjax()->GetQuietMillis(), 100);
  EXPECT_EQ(Opts()->GetAjax()->GetDataType(), ajdtJSON);
  EXPECT_THAT(Opts()->GetAjax()->GetUrl(), HasSubstr(Opts()->GetMapID()));
  EXPECT_THAT(Opts()->GetAjax()->GetUrl(), HasSubstr("GetSource"));
  EXPECT_EQ(DD->GetDropDownDataLink()->GetListFetchCount(), 50);
  EXPECT_EQ(DD->GetDropDownDataLink()->GetListGotoMethod(), dsgtRowNo);
  // No paging: no infinite scroll.
  DD->GetDropDownDataLink()->SetListFetchCount(0);
  EXPECT_FALSE(Opts()->GetInfiniteScroll());
}

TEST_F(DropDownDataTest, PagesOfTheFilteredList) {
  Lookup();
  for (TIWZQJQDataSetGotoMethod method : {dsgtRowNo, dsgtMoveBy}) {
    DD->GetDropDownDataLink()->SetListGotoMethod(method);
    const char* name = method == dsgtRowNo ? "row number" : "move by";
    TReply r = Get("gm", "2");
    EXPECT_EQ(r.Status, 200) << name;
    EXPECT_THAT(r.Type, HasSubstr("application/json")) << name;
    EXPECT_EQ(Values(r.Body), Range(51, 100)) << name;
    EXPECT_THAT(r.Body, HasSubstr(R"({"label":"Firm 051 <b>Gm</b>bH","value":"51","text":"Firm 051 GmbH"})")) << name;
    EXPECT_THAT(r.Body, HasSubstr(R"("more":true)")) << name;
    r = Get("gm", "3");
    EXPECT_EQ(Values(r.Body), Range(101, 130)) << name;
    EXPECT_THAT(r.Body, HasSubstr(R"("more":false)")) << name;
    EXPECT_EQ(Get("gm", "1").Body.substr(0, 10), R"({"values":)") << name;
    EXPECT_EQ(Values(Get("gm", "1").Body), Range(1, 50)) << name;
    // Past the end: nothing more.
    EXPECT_EQ(Get("gm", "4").Body, R"({"values":[],"more":false})") << name;
    EXPECT_EQ(Get("gm", "99999999").Body, R"({"values":[],"more":false})") << name;
    // No page, page 0 or no number: the whole filtered list, unpaged.
    for (const char* page : {"", "0", "two"}) {
      r = Get("gm", page);
      EXPECT_EQ(Values(r.Body), Range(1, 130)) << name << " page " << page;
      EXPECT_THAT(r.Body, HasSubstr(R"("more":false)")) << name;
    }
    // A page counted backwards starts at the first record.
    EXPECT_EQ(Values(Get("gm", "-3").Body), Range(1, 50)) << name;
  }
  // Without infinite scroll the answer is the bare list.
  DD->GetDropDownDataLink()->SetListFetchCount(0);
  EXPECT_EQ(Values(Get("trading", "2").Body), Range(131, 200));
  EXPECT_EQ(Get("trading", "2").Body.substr(0, 2), R"([{)");
}

TEST_F(DropDownDataTest, LabelsAreEscapedAndMarked) {
  Lookup();
  DD->GetDropDownDataLink()->SetListFetchCount(0);
  EXPECT_EQ(Get("an").Body, R"([{"label":"&lt;i&gt;<b>an</b>&lt;/i&gt; &amp; co","value":"201","text":"<i>an</i> & co"}])");
  // Terms are compared literally, never part of the filter.
  EXPECT_EQ(Values(Get("x' OR 'a'='a").Body), "203");
  EXPECT_EQ(Values(Get("%").Body), "204");
  EXPECT_EQ(Get("_").Body, "[]");
  // An empty term lists every row, unmarked, and drops the filter.
  const TReply all = Get("");
  EXPECT_THAT(all.Body, HasSubstr(R"({"label":"Firm 001 GmbH","value":"1","text":"Firm 001 GmbH"})"));
  EXPECT_EQ(Values(all.Body), Range(1, 204));
  EXPECT_FALSE(Data->GetFiltered());
}

TEST_F(DropDownDataTest, WithoutASelectFieldTheValueIsThePlainText) {
  Lookup(false);
  DD->GetDropDownDataLink()->SetListFetchCount(0);
  // "12" stays a string, the value carries no marks.
  const std::string body = Get("12").Body;
  EXPECT_THAT(body, HasSubstr(R"([{"label":"Firm 0<b>12</b> GmbH","value":"Firm 012 GmbH","text":"Firm 012 GmbH"},)"
                              R"({"label":"Firm 1<b>12</b> GmbH","value":"Firm 112 GmbH","text":"Firm 112 GmbH"},)"));
  EXPECT_THAT(body, HasSubstr(R"({"label":"<b>12</b>","value":"12","text":"12"}])"));
}

TEST_F(DropDownDataTest, AFilterThatRefusesTheTermAnswersAnErrorAndKeepsTheFilter) {
  Lookup();
  {
    Bound bind(Session.get());
    DD->GetDropDownDataLink()->SetListFilterOperation(lfoGrEqualThan);
    DD->GetDropDownDataLink()->SetListFieldNames("id");
  }
  DD->GetDropDownDataLink()->SetListFetchCount(0);
  EXPECT_EQ(Values(Get("199").Body), "199,200,201,202,203,204");
  const std::string filter = Data->GetFilter();
  const TReply r = Get("abc");
  EXPECT_EQ(r.Status, 200);
  EXPECT_THAT(r.Body, HasSubstr("ERROR: "));
  EXPECT_EQ(Data->GetFilter(), filter);
  EXPECT_FALSE(Data->ControlsDisabled());
}

TEST_F(DropDownDataTest, TheDeveloperEvents) {
  rtl::TObject* sender = nullptr;
  std::string term;
  int page = -1;
  {
    Bound bind(Session.get());
    DD->SetOnGetDropDownData([&](rtl::TObject* Sender, const std::string& ATerm, int APage, ISuperObject&, bool&) {
      sender = Sender;
      term = ATerm;
      page = APage;
    });
  }
  const std::string url = Opts()->GetAjax()->GetUrl();
  TReply r = Get("ab", "3");
  EXPECT_EQ(r.Body, "[]");
  EXPECT_THAT(r.Type, HasSubstr("application/json"));
  EXPECT_EQ(sender, Opts());
  EXPECT_EQ(term, "ab");
  EXPECT_EQ(page, 3);
  Opts()->SetInfiniteScroll(true);
  EXPECT_EQ(Get("ab").Body, R"({"values":[],"more":false})");
  EXPECT_EQ(page, 0);
  Opts()->SetInfiniteScroll(false);
  {
    Bound bind(Session.get());
    DD->SetOnGetDropDownData(nullptr);
    DD->SetOnGetDropDownDataEx([](rtl::TObject*, const std::string&, int, rtl::TStrings* AData, bool& AIsMore) {
      AData->Add("one");
      AData->Add("two \"</script>");
      AIsMore = true;
    });
  }
  r = Get("x");
  EXPECT_EQ(r.Body, R"(["one","two \"</script>"])");
  EXPECT_THAT(r.Type, HasSubstr("application/json"));
  EXPECT_EQ(Opts()->GetAjax()->GetUrl(), url);
  Opts()->SetInfiniteScroll(true);
  EXPECT_EQ(Get("x").Body, R"({"values":["one","two \"</script>"],"more":true})");
  // Both events cleared: the URL is withdrawn; one again: the same URL.
  {
    Bound bind(Session.get());
    DD->SetOnGetDropDownDataEx(nullptr);
  }
  EXPECT_FALSE(Opts()->GetAjax()->GetUse());
  EXPECT_EQ(Opts()->GetAjax()->GetUrl(), "");
  auto res = Client().Get(url, iwtest::CookieHeader(AppID));
  ASSERT_TRUE(res);
  EXPECT_THAT(res->body, Not(HasSubstr("one")));
  {
    Bound bind(Session.get());
    DD->SetOnGetDropDownDataEx([](rtl::TObject*, const std::string&, int, rtl::TStrings* AData, bool&) { AData->Add("again"); });
  }
  EXPECT_EQ(Opts()->GetAjax()->GetUrl(), url);
  Opts()->SetInfiniteScroll(false);
  EXPECT_EQ(Get("x").Body, R"(["again"])");
}

TEST_F(DropDownDataTest, AnotherSessionIsRefused) {
  {
    Bound bind(Session.get());
    DD->SetOnGetDropDownDataEx([](rtl::TObject*, const std::string&, int, rtl::TStrings* AData, bool&) { AData->Add("secret"); });
  }
  EXPECT_EQ(Get("s").Body, R"(["secret"])");
  const std::string other = NewSession();
  ASSERT_NE(other, AppID);
  const TReply r = Get("s", "", other);
  EXPECT_NE(r.Status, 200);
  EXPECT_THAT(r.Body, Not(HasSubstr("secret")));
}

}  // namespace zqtest_dropdowndata

namespace zqtest_checkbox {

using namespace zq;

/// The lookup bound to orders.customer_id over the customers (order 3 has
/// no customer).
class DropDownBindingFixture : public InputsDataFixture {
 protected:
  void SetUp() override {
    InputsDataFixture::SetUp();
    Conn->ExecuteScript(R"sql(
      CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60));
      INSERT INTO customers VALUES (1, 'Becker GmbH'), (2, 'Costa & Sons'), (3, 'Dubois Trading');
      CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER);
      INSERT INTO orders VALUES (1, 2), (2, 1), (3, NULL);
    )sql");
    Customers = db::test::Query(Conn, "SELECT id, company FROM customers ORDER BY company");
    CustomersSource = db::test::Make<db::TDataSource>();
    CustomersSource->SetDataSet(Customers.get());
    Orders = db::test::Query(Conn, "SELECT id, customer_id FROM orders ORDER BY id");
    OrdersSource = db::test::Make<db::TDataSource>();
    OrdersSource->SetDataSet(Orders.get());
    DD = rtl::Create<TIWZQJQDropDown>(Form);
    DD->SetName("DDC");
    DD->SetParent(Form);
    DD->GetJQDropDownOptions()->SetPlaceholder("No customer");
    TIWZQDropDownDataLink* link = DD->GetDropDownDataLink();
    link->SetListDataSource(CustomersSource.get());
    link->SetListFieldNames("company");
    link->SetListSelectFieldName("id");
    link->SetListLookupResultFieldName("company");
    link->SetDataSource(OrdersSource.get());
    link->SetFieldName("customer_id");
  }
  void TearDown() override {
    InputsDataFixture::TearDown();
    OrdersSource.reset();
    Orders.reset();
    CustomersSource.reset();
    Customers.reset();
  }
  std::string StoredCustomer(int AOrder) {
    db::TSQLiteValue v =
        Conn->QueryValue("SELECT customer_id FROM orders WHERE id = ?1", {db::TSQLiteValue::FromInt(AOrder)});
    return v.IsNull() ? "NULL" : std::to_string(v.Int);
  }

  TIWZQJQDropDown* DD = nullptr;
  db::test::TOwned<db::TSQLiteQuery> Customers, Orders;
  db::test::TOwned<db::TDataSource> CustomersSource, OrdersSource;
};

TEST_F(DropDownBindingFixture, TheFieldShowsItsCustomer) {
  // Closed data sets: the control is disabled; browsing (scoEnable) too,
  // editing enables it.
  EXPECT_FALSE(DD->GetEnabled());
  Customers->Open();
  Orders->Open();
  EXPECT_FALSE(DD->GetEnabled());
  Orders->Edit();
  EXPECT_TRUE(DD->GetEnabled());
  Orders->Cancel();
  EXPECT_FALSE(DD->GetEnabled());
  DD->GetDropDownDataLink()->SetStateChangeOperation(scoNone);
  Orders->Close();
  EXPECT_FALSE(DD->GetEnabled());
  Orders->Open();
  EXPECT_TRUE(DD->GetEnabled());
  EXPECT_EQ(DD->GetVal(), "2");
  EXPECT_EQ(DD->GetText(), "Costa & Sons");
  Orders->Next();
  EXPECT_EQ(DD->GetText(), "Becker GmbH");
  // The order without a customer: no value, the placeholder.
  Orders->Next();
  EXPECT_EQ(DD->GetVal(), "");
  EXPECT_EQ(DD->GetText(), "");
  Orders->Edit();
  Orders->Post();
  EXPECT_EQ(StoredCustomer(3), "NULL");
  // Without the list the text is the value.
  Orders->First();
  Customers->Close();
  EXPECT_EQ(DD->GetText(), "2");
}

// The page drawn on an order starts on its customer: the widget's input holds the customer's id and no clear queued
// while the lookup was being bound (no field yet) runs after it and takes the choice away again. An order without a
// customer starts empty.
TEST_F(DropDownBindingFixture, ThePageDrawnOnAnOrderStartsOnItsCustomer) {
  Customers->Open();
  Orders->Open();
  EXPECT_EQ(DD->GetVal(), "2");
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(<input id="DDC_JQ" name="DDC_JQ" type="hidden" value="2" style=")"));
  EXPECT_THAT(page, HasSubstr(R"($("#s2id_DDC_JQ a").find("span.select2-chosen").text("Costa & Sons");)"));
  EXPECT_THAT(page, Not(HasSubstr(R"(select2("val",""))")));
  // The order without a customer.
  Orders->Last();
  EXPECT_EQ(DD->GetVal(), "");
  page = Page();
  EXPECT_THAT(page, HasSubstr(R"(<input id="DDC_JQ" name="DDC_JQ" type="hidden" style=")"));
  EXPECT_THAT(page, Not(HasSubstr("span.select2-chosen")));
}

TEST_F(DropDownBindingFixture, AChosenCustomerIsWrittenOnPost) {
  Customers->Open();
  Orders->Open();
  Orders->Next();
  Orders->Next();
  Orders->Edit();
  DD->SetValueByName("DDC_JQ_INDEX", "3");
  Orders->Post();
  EXPECT_EQ(StoredCustomer(3), "3");
  EXPECT_EQ(DD->GetText(), "Dubois Trading");
  // A value emptied in the browser clears the field.
  Orders->Edit();
  DD->SetValueByName("DDC_JQ_INDEX", "");
  Orders->Post();
  EXPECT_EQ(StoredCustomer(3), "NULL");
}

TEST_F(DropDownBindingFixture, EditingAddsTheEditClass) {
  Customers->Open();
  Orders->Open();
  DD->GetDropDownDataLink()->SetStateChangeOperation(scoEnable);
  Callback(true);
  Orders->Edit();
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#DDC_JQ").addClass("zq-datalink-editing"))"));
  Orders->Cancel();
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#DDC_JQ").removeClass("zq-datalink-editing"))"));
  // Moving to the order without a customer clears the widget.
  Orders->Last();
  EXPECT_THAT(Answer(), HasSubstr(R"($("#DDC_JQ").select2("val","");)"));
}

}  // namespace zqtest_checkbox
