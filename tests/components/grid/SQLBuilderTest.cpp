// The SQL builder: the client and view literals, the page script, the
// server-driven scripts and the panels' setters in a callback answer; the
// "EasyQuery" data URL on loopback in the page's own session (every action,
// saved queries in the session's own folder and within its quotas, the
// program's queries read from the query folder, names that leave their
// folder refused); and
// the query-building service client against a loopback fake service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "components/containers/IWZQJQRegion.h"
#include "components/grid/IWZQJQSQLBuilder.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/db/DB.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/net/IdException.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/platform/net/fixture/NetTestFixture.h"
#include "tests/platform/web/WebTestServer.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_sqlbuilder {

using namespace zq;

/// A URL as the JSON writer writes it ("/" as "\/").
std::string Escaped(const std::string& AUrl) { return rtl::StringReplace(AUrl, "/", "\\/", {rtl::rfReplaceAll}); }

// --- literals and scripts ----------------------------------------------------------------

class SQLBuilderScriptsTest : public zqtest::ClickAnswerFixture {
 protected:
  // Debug mode is switched off here because it changes both the script file names and the line
  // breaks, and the tests below compare whole scripts in their compact form. The two model files
  // are only named: this class writes neither of them, as its tests check the names that reach the
  // page and not the files' content.
  void SetUp() override {
    IWZQJQMappingInitialize();
    ClickAnswerFixture::SetUp();
    ZQForceJavascriptDebug(false);
    B = rtl::Create<TIWZQJQSQLBuilder>(Form);
    B->SetName("SQB");
    B->GetSQLBuilderDataModel()->SetJSONFileName("models/shop.json");
    B->GetSQLBuilderDataModel()->SetXMLFileName("models/shop.xml");
  }
  // Both shortcuts go through B, so they can be used only once SetUp has created the builder.
  TIWZQJQSQLBuilderViewOptions* View() { return B->GetSQLBuilderOptions()->GetView(); }
  TIWZQJQSQLBuilderClientOptions* Client() { return B->GetSQLBuilderOptions()->GetClient(); }
  // Created with Form as its owner, so no test frees it.
  TIWZQJQSQLBuilder* B = nullptr;
};

// Covers the two ways a panel gets its id, a control's name ("COLS") or plain id text ("qp",
// "ents"), and shows that the ids appear twice: at the top level and gathered again under
// entitiesPanel. Five actions point at the builder's own URL with an ActionName; the sixth,
// buildQueryUrl, gives way to the custom address.
TEST_F(SQLBuilderScriptsTest, ClientLiteralNamesTheModelThePanelsAndTheSixActions) {
  auto* cols = Add<TIWZQJQRegion>("COLS");
  View()->SetColumnsPanelCtrl(cols);
  View()->SetQueryPanelId("qp");
  View()->SetEntitiesPanelId("ents");
  Client()->GetCustomActionsUrl()->SetBuildQueryUrl("/mine/build");
  Client()->GetColumnsPanel()->SetShowHeader(false);
  // The URL is read before the literal is built, and the literal must carry the same one. The
  // writer escapes slashes, so the expected text needs the escaped form.
  const std::string url = Escaped(B->GetServerUrl());
  // rfind with position 0 can match only at the start of the text, so this is a prefix test: what
  // follows "ID" may differ from run to run.
  EXPECT_EQ(url.rfind("\\/IWZQJQ\\/ID", 0), 0u) << url;
  // Member order is the JSON object's own (free for the widget).
  const std::string expected =
      "EQ.client.init({executeQueryUrl:\"" + url + "?ActionName=ExecuteQuery\","
      "entitiesPanel:{entitiesPanelId:\"ents\",queryPanelId:\"qp\",columnsPanelId:\"COLS\"},"
      "listRequestUrl:\"" + url + "?ActionName=ListRequest\","
      "saveQueryUrl:\"" + url + "?ActionName=SaveQuery\","
      "loadQueryUrl:\"" + url + "?ActionName=LoadQuery\","
      "columnsPanel:{showHeader:false},modelName:\"\\/models\\/shop.json\",entitiesPanelId:\"ents\",queryPanelId:\"qp\","
      "loadModelUrl:\"" + url + "?ActionName=LoadModel\","
      "columnsPanelId:\"COLS\",buildQueryUrl:\"\\/mine\\/build\"});";
  // The whole text is compared, so a change in the JSON object's member order fails here although
  // the widget would not mind. The model name also gains a leading slash: "models/shop.json"
  // becomes "/models/shop.json" before escaping.
  EXPECT_EQ(Client()->jsInit(Client()->GetClientLiteral()), expected);
  // The URL is made once.
  EXPECT_EQ(Escaped(B->GetServerUrl()), url);
}

// The view's literal holds just the options set on it. The quote inside the SQL panel's id checks
// that ids are escaped as JSON strings, while the error handler must come out as bare JavaScript,
// since a quoted function would reach the widget as text.
TEST_F(SQLBuilderScriptsTest, ViewLiteralTakesARegionsNameOrTheIdText) {
  auto* result = Add<TIWZQJQRegion>("RESULT");
  View()->SetResultPanelCtrl(result);
  View()->SetSqlPanelId("sql\"panel");
  View()->SetRebuildQueryOnChange(false);
  View()->SetEntitiesPanelId("ents");  // the client's, never the view's
  View()->GetOnError()->SetScript("function (statusCode, errorMessage, operation){alert(errorMessage);}");
  EXPECT_EQ(View()->jsInit(View()->GetJSon()),
            "EQ.view.init({sqlPanelId:\"sql\\\"panel\",resultPanelId:\"RESULT\",rebuildQueryOnChange:false,"
            "errorHandler:function (statusCode, errorMessage, operation){alert(errorMessage);}});");
  // Only the id text: the id text.
  View()->SetResultPanelCtrl(nullptr);
  // With the control reference cleared, the id text takes over in the JSON as well as in the
  // jQuery selector.
  View()->SetResultPanelId("res");
  EXPECT_THAT(View()->GetJSon()->AsJSon(false, true, true), HasSubstr(R"("resultPanelId":"res")"));
  // The selector adds the "#" itself, so the id text is given without it.
  EXPECT_EQ(View()->GetResultPanelJQSel(), "$(\"#res\")");
}

// The init function is the same in both cases and only its start differs. With the default loader
// address the function is handed to google.load as callback, so it runs after the chart package
// has arrived; with an empty address it runs as soon as the page is ready. The view literal is
// "{}" because the columns panel's id belongs to the client's options.
TEST_F(SQLBuilderScriptsTest, PageScriptWaitsForTheLoaderOrStartsAtOnce) {
  View()->SetColumnsPanelId("cols");
  const std::string url = Escaped(B->GetServerUrl());
  const std::string init =
      "function initsqlbuilder(){"
      "EQ.client.init({executeQueryUrl:\"" + url + "?ActionName=ExecuteQuery\",entitiesPanel:{columnsPanelId:\"cols\"},"
      "listRequestUrl:\"" + url + "?ActionName=ListRequest\",saveQueryUrl:\"" + url + "?ActionName=SaveQuery\","
      "loadQueryUrl:\"" + url + "?ActionName=LoadQuery\",modelName:\"\\/models\\/shop.json\","
      "loadModelUrl:\"" + url + "?ActionName=LoadModel\",columnsPanelId:\"cols\","
      "buildQueryUrl:\"" + url + "?ActionName=BuildQuery\"});"
      "EQ.view.init({});}";
  EXPECT_EQ(B->GetRenderScript(),
            init + "$(function(){$.getScript(\"https:\\/\\/www.google.com\\/jsapi\",function(){"
                   "  google.load(\"visualization\", \"1.0\", {packages:[\"corechart\"], \"callback\" : "
                   "initsqlbuilder});});});");
  // An empty address removes the loader call altogether, which lets the tests further down compare
  // shorter scripts.
  View()->SetGoogleJsAPI("");
  EXPECT_EQ(B->GetRenderScript(), init + "$(function(){initsqlbuilder();});");
  // No JSON model: the page cannot be rendered.
  B->GetSQLBuilderDataModel()->SetJSONFileName("");
  // FAIL() leaves the test by returning and does not throw, so the catch below sees just the
  // builder's own exception.
  try {
    B->GetRenderScript();
    FAIL() << "rendered without a model";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "The JSON of DataModel is not specified!");
  }
}

// Debug mode has two effects, checked one after the other: the full script files replace the
// ".min" ones, and the start code is written with a CRLF after each of its parts.
TEST_F(SQLBuilderScriptsTest, ScriptFilesAndTheDebugLineBreaks) {
  rtl::TStringList links;
  B->GetScriptLinks(&links);
  // IndexOf gives -1 for a text that is not in the list, so 0 or more means the link is there, at
  // whatever position.
  EXPECT_GE(links.IndexOf("easyquery/eq.all.min.js"), 0);
  EXPECT_GE(links.IndexOf("easyquery/eq.view.min.js"), 0);
  // The switch is process-wide and not a property of the builder, hence the reset on the test's
  // last line. The checks in between are EXPECTs, which carry on after a failure, so the reset is
  // still reached.
  ZQForceJavascriptDebug(true);
  rtl::TStringList debug;
  B->GetScriptLinks(&debug);
  EXPECT_GE(debug.IndexOf("easyquery/eq.all.js"), 0);
  View()->SetGoogleJsAPI("");
  EXPECT_THAT(B->GetRenderScript(), HasSubstr("}\r\n$(function(){\r\ninitsqlbuilder();\r\n});\r\n"));
  ZQForceJavascriptDebug(false);
}

// Goes through a full page instead of the builder's own lists, to show that the links and the init
// function really end up in the rendered HTML. The doubled backslash in the style sheet names is
// C++ escaping for a single one in the page.
TEST_F(SQLBuilderScriptsTest, ThePageLinksTheWidgetsAndTheirStyleSheets) {
  View()->SetGoogleJsAPI("");
  const std::string page = Page();
  for (const char* link : {"/jq/easyquery/eq.all.min.js", "/jq/easyquery/eq.view.min.js",
                           "/css/easyquery\\easyquery.css", "/css/easyquery\\eqview.css"})
    EXPECT_THAT(page, HasSubstr(link));
  EXPECT_THAT(page, HasSubstr("function initsqlbuilder(){"));
}

// GetServerUrl has a side effect: it registers an event for the URL. The counter shows that
// nothing is registered while the thread has no current session, and that exactly one event is
// added once there is one.
TEST_F(SQLBuilderScriptsTest, WithoutASessionNoUrlIsRegistered) {
  const int before = ZQJQMapEventCount();
  // This clears the session for the current thread, so it has to be put back before anything else
  // in the test needs it.
  iw::gSetWebApplicationThreadVar(nullptr);
  EXPECT_EQ(B->GetServerUrl(), "");
  EXPECT_EQ(ZQJQMapEventCount(), before);
  iw::gSetWebApplicationThreadVar(Session.get());
  // The empty answer from before is not kept: the next call with a session makes a real URL.
  EXPECT_NE(B->GetServerUrl(), "");
  EXPECT_EQ(ZQJQMapEventCount(), before + 1);
}

// The number of values decides the shape. One pair is written as "value" with the text alone, so
// its key "a" is dropped; with a second pair the member becomes "values" and each text is listed
// under its key.
TEST_F(SQLBuilderScriptsTest, DefaultEditorWritesOneValueAsTextAndSeveralAsValues) {
  TIWZQJQSQLBuilderOperator* op = B->GetSQLBuilderOptions()->GetSourceOptions()->GetOperators()->Add();
  op->SetName("Equal");
  op->SetCaption("is equal to");
  op->SetParamCount(1);
  TIWZQJQSQLBuilderDefaultEditor* ed = op->GetDefaultEditor();
  ed->SetType_(sqlodetCUSTOMLIST);
  ed->GetValue()->AddPair("a", "Berlin");
  EXPECT_EQ(op->GetJSon()->AsJSon(false, true, true),
            R"({"paramCount":1,"defaultEditor":{"value":{"text":"Berlin"},"type":"CUSTOMLIST"},)"
            R"("id":"Equal","caption":"is equal to"})");
  // Adding a pair to the same editor is enough to change the shape, so the JSON is worked out anew
  // on each call and not stored from the one above.
  ed->GetValue()->AddPair("b", "Paris");
  EXPECT_EQ(ed->GetJSon()->AsJSon(false, true, true),
            R"({"values":{"b":"Paris","a":"Berlin"},"type":"CUSTOMLIST"})");
  // Nothing of the operators reaches the page.
  View()->SetGoogleJsAPI("");
  EXPECT_THAT(B->GetRenderScript(), Not(HasSubstr("Equal")));
}

// Checks the script texts alone; nothing is queued or sent. The panel methods return a bare call
// without a semicolon, while those of the builder itself return a finished statement.
TEST_F(SQLBuilderScriptsTest, ServerScriptsOfThePanelsAndTheComponent) {
  View()->SetColumnsPanelId("cols");
  View()->SetQueryPanelId("qp");
  View()->SetEntitiesPanelId("ents");
  TIWZQJQSQLBuilderClientColumnsPanel* cols = Client()->GetColumnsPanel();
  TIWZQJQSQLBuilderClientQueryPanel* query = Client()->GetQueryPanel();
  struct TCase {
    const char* Name;
    // The scripts are computed while the table is being filled, so the panel ids above must be set
    // before it.
    std::string Script, Expected;
  } cases[] = {
      {"one id", cols->jsAddNewColumn({"\"customers.company\""}, 0),
       R"($("#cols").ColumnsPanel("addNewColumn","customers.company",0))"},
      {"two ids", cols->jsAddNewColumn({"\"customers.company\"", "\"customers.city\""}, 2),
       R"($("#cols").ColumnsPanel("addNewColumn",["customers.company","customers.city"],2))"},
      {"set query", cols->jsSetQuery(R"({"columns":[]})"), R"($("#cols").ColumnsPanel("setQuery",{"columns":[]}))"},
      {"clear columns", cols->jsClearColumns(true), R"($("#cols").ColumnsPanel("clearColumns",true))"},
      {"add column", cols->jsAddColumn(R"({"id":"c1"})", 3), R"($("#cols").ColumnsPanel("addColumn",{"id":"c1"}))"},
      {"remove column", cols->jsRemoveColumn(R"({"id":"c1"})"), R"($("#cols").ColumnsPanel("removeColumn",{"id":"c1"}))"},
      {"remove by id", cols->jsRemoveColumnByAttrId("customers.city"),
       R"($("#cols").ColumnsPanel("removeColumnByAttrId",'customers.city'))"},
      {"remove by quoted id", cols->jsRemoveColumnByAttrId("it's"),
       R"($("#cols").ColumnsPanel("removeColumnByAttrId",'it\'s'))"},
      {"refresh entities", Client()->GetEntitiesPanel()->jsRefresh(), R"($("#ents").EntitiesPanel("refresh"))"},
      {"clear conditions", query->jsClearConditions(), R"($("#qp").QueryPanel("clearConditions"))"},
      {"edit value", query->jsEditConditionValue(), R"($("#qp").QueryPanel("editConditionValue"))"},
      {"condition", query->jsAddNewCondition("customers.city", "Equal"),
       R"($("#qp").QueryPanel("addNewCondition",'customers.city','Equal'))"},
      {"condition of odd ids", query->jsAddNewCondition("it's", "a</script>"),
       R"($("#qp").QueryPanel("addNewCondition",'it\'s','a\u003C/script\u003E'))"},
      {"load model", B->jsLoadModel("shop"), R"(EQ.view.loadModel({"modelName":"shop"});)"},
      {"load query", B->jsLoadQuery("TempQuery"), R"(EQ.view.loadQuery({"queryName":"TempQuery"});)"},
      {"clear query", B->jsClearQuery(), "EQ.client.clearQuery();"},
      {"save query", B->jsSaveQuery(R"({"a":"<\/b>"})", "Q1"),
       R"(EQ.client.saveQuery({"queryName":"Q1","query":"{\"a\":\"<\\\/b>\"}"});)"},
      {"build", B->jsBuildQuery(), "EQ.view.buildQuery();"},
      {"build and execute", B->jsBuildAndExecute(), "EQ.view.buildAndExecute();"},
  };
  for (const TCase& c : cases) {
    // Adds the case's name to a failure message, as the failing line is the same for each row.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Script, c.Expected);
  }
}

// The argument is checked before anything is queued: each call raises its own message, and the
// callback answer stays as empty as that of a click that does nothing.
TEST_F(SQLBuilderScriptsTest, EmptyArgumentsRaiseAndQueueNothing) {
  AddClickedButton();
  Page();
  struct TCase {
    const char* Name;
    // Stored as functions so that each call runs inside the click and not while the table is
    // built.
    std::function<void()> Call;
    const char* Message;
  } cases[] = {
      {"model", [&] { B->LoadModel(""); }, "Invalid model name!"},
      {"query file", [&] { B->LoadQuery(""); }, "Invalid file name!"},
      {"empty query", [&] { B->SaveQuery("", "Q"); }, "Invalid query!"},
      {"query name", [&] { B->SaveQuery("{}", ""); }, "Invalid file name!"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string message;
    // The exception is caught within the handler, so the click ends normally. The answer then
    // shows what was queued and not how an error is reported.
    const std::string answer = Click([&] {
      try {
        c.Call();
      } catch (const rtl::Exception& e) {
        message = e.what();
      }
    });
    EXPECT_EQ(message, c.Message);
    EXPECT_EQ(answer, Nothing());
  }
}

// Once the page has been rendered, a changed option has to reach the living widget through its
// "option" method. The page is therefore rendered first and the options are changed inside clicks.
TEST_F(SQLBuilderScriptsTest, APanelOptionChangedInACallbackIsSetInTheBrowser) {
  auto* cols = Add<TIWZQJQRegion>("COLS");
  View()->SetColumnsPanelCtrl(cols);
  View()->SetQueryPanelId("qp");
  AddClickedButton();
  Page();
  EXPECT_EQ(Click([&] { Client()->GetColumnsPanel()->SetShowHeader(false); }),
            Executes(R"(var inst=$("#COLS");inst.ColumnsPanel("option","showHeader",false);)"));
  // The quotes in the format check that string values are escaped for the script.
  EXPECT_EQ(Click([&] { Client()->GetQueryPanel()->SetDateFormatDisplay("d \"MM\""); }),
            Executes(R"(var inst=$("#qp");inst.QueryPanel("option","dateFormatDisplay","d \"MM\"");)"));
  // Set after the page was rendered, yet the next script uses it: the selector is made when the
  // change is sent.
  View()->SetEntitiesPanelId("ents");
  // A nested option goes out as an object under its parent's name, and holds just the member that
  // was changed.
  EXPECT_EQ(Click([&] { Client()->GetEntitiesPanel()->GetShowAttributes()->SetUsedInSorting(true); }),
            Executes(R"(var inst=$("#ents");inst.EntitiesPanel("option","showAttributes",{"usedInSorting":true});)"));
  // The client's own members have no setter.
  EXPECT_EQ(Click([&] { Client()->SetDefaultQueryName("Other.json"); }), Nothing());
  // A queued action goes out as it is.
  EXPECT_EQ(Click([&] { B->BuildQuery(); }), Executes("EQ.view.buildQuery();"));
}

// The view refers to controls it does not own. Freeing one must clear that reference, or the next
// literal would read a destroyed object, and must leave the reference to the other control alone.
// With no id text set either, the HTML name falls back to empty.
TEST_F(SQLBuilderScriptsTest, RemovingAReferencedControlClearsItsReference) {
  auto* sql = Add<TIWZQJQRegion>("SQLP");
  auto* result = Add<TIWZQJQRegion>("RES");
  View()->SetSqlPanelCtrl(sql);
  View()->SetResultPanelCtrl(result);
  sql->Free();
  EXPECT_EQ(View()->GetSqlPanelCtrl(), nullptr);
  EXPECT_EQ(View()->GetResultPanelCtrl(), result);
  EXPECT_EQ(View()->GetSqlPanelHTMLName(), "");
}

// There are two ownership cases. Setting a data set makes the builder create a data source of its
// own, which goes when the data set goes. A data source handed in belongs to its creator, here the
// form, so the builder merely drops its pointer when that one is freed.
TEST_F(SQLBuilderScriptsTest, TheOperatorsDataSourceFollowsItsDataSetAndGoesWithIt) {
  TIWZQJQSQLBuilderDSOptions* ds = B->GetSQLBuilderOptions()->GetSourceOptions();
  auto* data = rtl::Create<db::TSQLiteDataSet>(Form);
  // No data source has been given, so this call has to make one; the owner check below shows that
  // it belongs to the builder.
  ds->SetDataSet(data);
  ASSERT_NE(ds->GetDataSource(), nullptr);
  EXPECT_EQ(ds->GetDataSource()->GetOwner(), B);
  EXPECT_EQ(ds->GetDataSet(), data);
  data->Free();
  EXPECT_EQ(ds->GetDataSource(), nullptr);
  EXPECT_EQ(ds->GetDataSet(), nullptr);
  // A data source of the form's: kept, and forgotten when it goes.
  auto* source = rtl::Create<db::TDataSource>(Form);
  ds->SetDataSource(source);
  EXPECT_EQ(ds->GetDataSource(), source);
  source->Free();
  EXPECT_EQ(ds->GetDataSource(), nullptr);
}

// The service's settings can be tested without a builder or a session. The three addresses are
// made from the host, so setting the host is enough to move them together.
TEST(SQLBuilderServiceSettings, AddressesAndDefaults) {
  TIWZQJQSQLQueryBuilderService s(nullptr);
  EXPECT_EQ(s.GetServiceHost(), "");
  EXPECT_EQ(s.GetConnectTimeout(), 30000);
  EXPECT_EQ(s.GetReadTimeout(), 10000);
  EXPECT_FALSE(s.GetUseService());
  s.SetServiceHost("http://127.0.0.1:81");
  EXPECT_EQ(s.GetBuildSQLQueryUrl(), "http://127.0.0.1:81/api/v1/SqlQueryBuilder");
  EXPECT_EQ(s.GetDataModelsGETUrl(), "http://127.0.0.1:81/api/v1/DataModels/");
  EXPECT_EQ(s.GetDataModelsADDUrl(), "http://127.0.0.1:81/api/v1/DataModels/Add/");
  s.SetAPIKey("k");
  s.SetUseService(true);
  s.SetReadTimeout(5);
  // ResetProps is a partial reset: the host is emptied and the read timeout goes from 5 back to
  // 10000, but the API key and the on/off switch keep their values.
  s.ResetProps();
  EXPECT_EQ(s.GetServiceHost(), "");
  EXPECT_EQ(s.GetReadTimeout(), 10000);
  EXPECT_EQ(s.GetAPIKey(), "k");
  EXPECT_TRUE(s.GetUseService());
}

// --- the data URL on loopback ----------------------------------------------------------------

/// One request the fake service received.
struct TServiceCall {
  // Filled by position in TFakeService's recorder, so the order of these members must match the
  // order of the values there. Key holds the "SQB-Key" header and Agent the "User-Agent" header.
  std::string Method, Path, ContentType, Accept, Key, Agent, Body;
};

/// The query-building service, faked on loopback: it knows no model until
/// one is put (or answers `ModelStatus` to the model check), and builds
/// a SELECT of the query's columns over two lines.
class TFakeService {
 public:
  // Set by the test and changed by nothing else: a put model leaves it at 404, so a test that
  // wants the model to be known sets 200 itself. The mutex does not cover it, so change it only
  // while no request is under way.
  int ModelStatus = 404;
  // The routes are registered first and the server is started last, so no request can arrive
  // before its handler exists.
  TFakeService() {
    // Each handler calls this first, so a request is recorded whatever the answer will be. The
    // lock is needed because requests are handled apart from the test's own thread, which reads
    // the same list through Take.
    auto record = [this](const httplib::Request& rq) {
      std::lock_guard l(M);
      Calls.push_back({rq.method, rq.path, rq.get_header_value("Content-Type"), rq.get_header_value("Accept"),
                       rq.get_header_value("SQB-Key"), rq.get_header_value("User-Agent"), rq.body});
    };
    // The pattern accepts any model name; the test reads the requested one from the recorded path.
    Server.Server().Get(R"(/api/v1/DataModels/(.*))", [this, record](const httplib::Request& rq, httplib::Response& r) {
      record(rq);
      r.status = ModelStatus;
      r.set_content("{}", "application/json");
    });
    Server.Server().Put("/api/v1/DataModels/Add/", [record](const httplib::Request& rq, httplib::Response& r) {
      record(rq);
      r.set_content("{}", "application/json");
    });
    Server.Server().Post("/api/v1/SqlQueryBuilder", [record](const httplib::Request& rq, httplib::Response& r) {
      record(rq);
      // A body that is not JSON, or has no columns array, gives an empty column list and not a
      // failure. Columns are joined with ", ", so ["a","b"] gives "SELECT a, b".
      ISuperObject q = SO(rq.body);
      std::string cols;
      if (ISuperObject c = q ? q->GetO("query.columns") : ISuperObject(); c && c->AsArray())
        for (int i = 0; i < c->AsArray()->Length(); ++i) cols += (i ? ", " : "") + c->AsArray()->GetS(i);
      ISuperObject reply(new TSuperObject(stObject));
      // The CRLF and the "<" are there on purpose: they let a test see how the builder treats line
      // breaks and HTML characters in the returned SQL.
      reply->AsObject()->PutS("sql", "SELECT " + cols + "\r\nFROM customers WHERE id < 10");
      r.set_content(reply->AsJSon(false, true, true), "application/json");
    });
    Server.Start();
  }
  std::string Host() const { return Server.Url("/"); }
  // Hands over the recorded calls and empties the list under the same lock, so each Take returns
  // just the requests since the one before.
  std::vector<TServiceCall> Take() {
    std::lock_guard l(M);
    return std::exchange(Calls, {});
  }

 private:
  nettest::TLoopbackServer Server;
  std::mutex M;
  std::vector<TServiceCall> Calls;
};

class SQLBuilderDataTest : public iwtest::SessionFormTest {
 protected:
  // The base SetUp comes before the files and the builder, which need its folders, session and
  // form. Bound makes the session current for this thread, without which GetServerUrl would return
  // an empty text; the URL is kept so that the tests can post without binding again.
  void SetUp() override {
    IWZQJQMappingInitialize();
    SessionFormTest::SetUp();
    WriteFile("models/shop.json", "{\"entities\":[{\"id\":\"customers\"}]}");
    WriteFile("models/shop.xml", "<DataModel><Entity id=\"customers\"/></DataModel>");
    // This file exists, so when a test asks for it and is refused, the reason is its name and not
    // its absence.
    WriteFile("secret.txt", "secret");
    Bound bind(Session.get());
    B = rtl::Create<TIWZQJQSQLBuilder>(Form);
    B->SetName("SQB");
    B->GetSQLBuilderDataModel()->SetJSONFileName("models/shop.json");
    B->GetSQLBuilderDataModel()->SetXMLFileName("models/shop.xml");
    Url = B->GetServerUrl();
  }
  struct TReply {
    // Stays 0 when no HTTP answer came at all, so a failed connection shows up as a wrong status.
    int Status = 0;
    std::string Body, Type;
  };
  /// A post as the widgets send it: the action in the URL, the parameters
  /// in the body, the session's cookie and request token.
  TReply Call(const std::string& AAction, const httplib::Params& AFields, bool AToken = true) {
    return CallOf(AppID, *Session, Url, AAction, AFields, AToken);
  }
  // The common path of both Call overloads. Session id, session and URL are passed separately so
  // that a test can post as another visitor; without AToken the header is left out and the cookie
  // alone is sent.
  TReply CallOf(const std::string& AAppID, iw::TIWApplication& ASession, const std::string& AUrl,
                const std::string& AAction, const httplib::Params& AFields, bool AToken = true) {
    httplib::Headers headers = iwtest::CookieHeader(AAppID);
    if (AToken) headers.insert({"X-IW-Token", ASession.GetRequestToken()});
    // The action travels in the query string, while httplib sends the fields as a URL-encoded form
    // body.
    auto res = Client().Post(AUrl + "?ActionName=" + AAction, headers, AFields);
    TReply r;
    // The result is empty when the request itself failed and must not be dereferenced then.
    if (!res) return r;
    r.Status = res->status;
    r.Body = res->body;
    r.Type = res->get_header_value("Content-Type");
    return r;
  }
  /// Another visitor: a session of its own with a page holding a builder.
  struct TVisitor {
    // Session is still read after the session has been removed from the list, in the quota test
    // below, so the visitor holds its own pointer to it.
    std::string AppID, Url;
    iw::TIWApplicationPtr Session;
  };
  // On a failed lookup the visitor comes back without a session, so callers assert on Session
  // before using it. The builder has the same name as the fixture's, so it cannot be the name that
  // keeps the two visitors' queries apart.
  TVisitor NewVisitor() {
    TVisitor v;
    v.AppID = NewSession();
    v.Session = iw::GSessions().LookUp(v.AppID);
    EXPECT_TRUE(v.Session);
    if (!v.Session) return v;
    Bound bind(v.Session.get());
    auto* form = rtl::Create<iw::TIWAppForm>(*v.Session);
    form->SetName("MainForm");
    auto* b = rtl::Create<TIWZQJQSQLBuilder>(form);
    b->SetName("SQB");
    v.Url = b->GetServerUrl();
    return v;
  }
  TReply Call(TVisitor& AVisitor, const std::string& AAction, const httplib::Params& AFields) {
    return CallOf(AVisitor.AppID, *AVisitor.Session, AVisitor.Url, AAction, AFields);
  }
  /// The program's queries.
  std::filesystem::path QueryFolder() const { return Root / "queries"; }
  /// The queries a session saved.
  std::filesystem::path SessionQueries(const iw::TIWApplication& ASession) const {
    // The folder carries the session's ID, which is what separates the saved queries of two
    // visitors.
    return Root / "cache" / "userimgcache" / ASession.GetID() / "queries";
  }
  TIWZQJQSQLQueryBuilderService* Service() { return B->GetSQLQueryBuilderService(); }

  TIWZQJQSQLBuilder* B = nullptr;
  std::string Url;
};

// Each row is answered with status 200, even those whose body reports an error. The lower-case
// rows show that action names ignore case, and "models/shop" that a model name without extension
// gets ".json". With the model type "db" the answer is null and the path is not even checked.
TEST_F(SQLBuilderDataTest, EveryActionAnswersItsJson) {
  // Opening the stream creates an empty file, and the temporary closes it at the end of the
  // statement.
  std::ofstream(Root / "www" / "models" / "empty.json").flush();
  struct TCase {
    const char* Name;
    std::string Action;
    httplib::Params Fields;
    std::string Body;
  } cases[] = {
      {"model", "LoadModel", {{"modelName", "/models/shop.json"}}, R"({"entities":[{"id":"customers"}]})"},
      {"model without extension", "loadmodel", {{"modelName", "models/shop"}, {"modelType", "FILE"}},
       R"({"entities":[{"id":"customers"}]})"},
      {"model of a database: no file read", "LoadModel", {{"modelName", "../../etc/passwd"}, {"modelType", "db"}},
       "null"},
      {"empty model file", "LoadModel", {{"modelName", "models/empty.json"}}, "null"},
      {"build without the service", "buildquery", {{"queryJson", R"({"columns":[]})"}},
       R"({"error":"No statement received"})"},
      {"execute without the service", "ExecuteQuery", {{"queryJson", "{}"}},
       R"({"error":"No statement received","resultSet":{}})"},
      {"unknown action", "DropTables", {}, R"({"error": "Invalid EasyQuery Action Name!"})"},
      {"no action", "", {}, R"({"error": "Invalid EasyQuery Action Name!"})"},
      {"list request", "ListRequest", {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TReply r = Call(c.Action, c.Fields);
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, c.Body);
    // ListRequest answers with an empty body, so no content type is expected of it.
    if (!c.Body.empty()) {
      EXPECT_EQ(r.Type, "application/json");
    }
  }
}

// A load looks in the session's own folder first and in the program's folder second; a save writes
// to the session's folder alone. The test walks through these in order: own query, program's
// query, then an own query that hides the program's.
TEST_F(SQLBuilderDataTest, ASavedQueryLoadsBackFromTheSessionsFolderElseTheProgramsQueryFolder) {
  const std::string query = R"({"columns":["customers.company"],"conditions":[{"attr":"customers.city","value":"Berlin"}]})";
  TReply r = Call("SaveQuery", {{"queryName", "TempQuery"}, {"queryJson", query}});
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"({"result":"OK"})");
  // The name was given without an extension, so the save added ".json". The load below gives the
  // full file name and finds the same file.
  EXPECT_TRUE(std::filesystem::is_regular_file(SessionQueries(*Session) / "TempQuery.json"));
  EXPECT_FALSE(std::filesystem::exists(QueryFolder()));
  EXPECT_FALSE(std::filesystem::exists(Root / "www" / "TempQuery.json"));
  r = Call("LoadQuery", {{"queryName", "TempQuery.json"}});
  EXPECT_EQ(r.Status, 200);
  // The members come back in another order than they were sent: the text is parsed and written
  // anew, not echoed.
  EXPECT_EQ(r.Body, R"({"conditions":[{"value":"Berlin","attr":"customers.city"}],"columns":["customers.company"]})");
  // A name the session never saved: the program's query of that name; an
  // empty query file answers null.
  std::filesystem::create_directories(QueryFolder());
  std::ofstream(QueryFolder() / "Empty.json").flush();
  std::ofstream(QueryFolder() / "Shared.json") << "{\"columns\":[\"customers.id\"]}";
  EXPECT_EQ(Call("LoadQuery", {{"queryName", "Empty"}}).Body, "null");
  EXPECT_EQ(Call("LoadQuery", {{"queryName", "Shared"}}).Body, R"({"columns":["customers.id"]})");
  // A save of that name is the session's own and leaves the program's as it was.
  EXPECT_EQ(Call("SaveQuery", {{"queryName", "Shared"}, {"queryJson", "{}"}}).Status, 200);
  // The same name gave the program's columns a moment ago; now the session's own "{}" comes first.
  EXPECT_EQ(Call("LoadQuery", {{"queryName", "Shared"}}).Body, "{}");
  EXPECT_EQ(rtl::ReadAllText((QueryFolder() / "Shared.json").string()), "{\"columns\":[\"customers.id\"]}");
  // The writes count against the session's disk and file quotas.
  EXPECT_GT(iw::TIWDiskQuota::SessionUsed(*Session), 0);
  // The two files are TempQuery and Shared as saved by the session. The program's files and the
  // loads do not count.
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*Session), 2);
}

// Both visitors use the same query name, so a shared folder would show at once: the second would
// load the first one's columns, or overwrite them with its own save.
TEST_F(SQLBuilderDataTest, OneVisitorsSavedQueryIsNotAnothersToLoad) {
  TVisitor other = NewVisitor();
  ASSERT_TRUE(other.Session);
  EXPECT_EQ(Call("SaveQuery", {{"queryName", "TempQuery"}, {"queryJson", R"({"columns":["a.secret"]})"}}).Status, 200);
  TReply r = Call(other, "LoadQuery", {{"queryName", "TempQuery"}});
  // With no query of its own and none in the program's folder, the second visitor gets the same
  // answer as for a name that was never used.
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "File not found: \"TempQuery\"!");
  // Each loads its own.
  EXPECT_EQ(Call(other, "SaveQuery", {{"queryName", "TempQuery"}, {"queryJson", R"({"columns":["b.mine"]})"}}).Status,
            200);
  EXPECT_EQ(Call(other, "LoadQuery", {{"queryName", "TempQuery"}}).Body, R"({"columns":["b.mine"]})");
  EXPECT_EQ(Call("LoadQuery", {{"queryName", "TempQuery"}}).Body, R"({"columns":["a.secret"]})");
  iw::GSessions().Remove(other.Session);
}

TEST_F(SQLBuilderDataTest, ASessionsQueriesGoWithItAndItsQuotaIsGivenBack) {
  // Taken before the visitor exists, so the comparison after its removal covers all it has
  // written.
  const std::int64_t totalBefore = iw::TIWDiskQuota::TotalUsed();
  TVisitor v = NewVisitor();
  ASSERT_TRUE(v.Session);
  for (const char* name : {"Q1", "Q2", "Q3"})
    EXPECT_EQ(Call(v, "SaveQuery", {{"queryName", name}, {"queryJson", R"({"columns":["customers.id"]})"}}).Status,
              200);
  // Worked out while the session is still there, since the path needs its ID.
  const std::filesystem::path saved = SessionQueries(*v.Session);
  EXPECT_TRUE(std::filesystem::is_regular_file(saved / "Q3.json"));
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*v.Session), 3);
  EXPECT_GT(iw::TIWDiskQuota::TotalUsed(), totalBefore);
  iw::GSessions().Remove(v.Session);
  // The parent is the session's whole folder, so the check covers more than the queries inside it.
  EXPECT_FALSE(std::filesystem::exists(saved.parent_path()));
  EXPECT_EQ(iw::TIWDiskQuota::TotalUsed(), totalBefore);
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*v.Session), 0);
}

// The quota counts files and not saves. With a limit of 2, Q1 and Q2 fill it and Q3 is refused
// before its file appears, but saving Q2 again is accepted, because the count stays at 2.
TEST_F(SQLBuilderDataTest, TheSessionsFileQuotaRefusesTheQueryPastItAndKeepsReplacingOnes) {
  Controller->SetSessionFileQuota(2);
  for (const char* name : {"Q1", "Q2"})
    EXPECT_EQ(Call("SaveQuery", {{"queryName", name}, {"queryJson", "{}"}}).Status, 200);
  TReply r = Call("SaveQuery", {{"queryName", "Q3"}, {"queryJson", "{}"}});
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "The session's quota of 2 files is used up: nothing was written");
  EXPECT_FALSE(std::filesystem::exists(SessionQueries(*Session) / "Q3.json"));
  // Saving again under a name it has replaces that file.
  EXPECT_EQ(Call("SaveQuery", {{"queryName", "Q2"}, {"queryJson", R"({"a":1})"}}).Status, 200);
  // Shows that the new content really replaced the old "{}" and was not just accepted.
  EXPECT_EQ(Call("LoadQuery", {{"queryName", "Q2"}}).Body, R"({"a":1})");
  EXPECT_EQ(iw::TIWDiskQuota::SessionFiles(*Session), 2);
}

// Query names must be plain names, with ".json" as the one extension seen to be accepted. The rows
// try a parent folder, an absolute path, a subfolder, another extension, a Windows separator and a
// double extension, of which the last part counts. Loading must refuse the same names as saving.
TEST_F(SQLBuilderDataTest, NamesThatLeaveTheirFolderAreRefusedAndNothingIsWritten) {
  const std::string outside = (Root / "x").string();
  for (const std::string& name : {std::string("../x"), outside, std::string("a/b"), std::string("x.js"),
                                 std::string("..\\x"), std::string("x.json.js")}) {
    SCOPED_TRACE(name);
    TReply r = Call("SaveQuery", {{"queryName", name}, {"queryJson", "{\"a\":1}"}});
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Body, "Invalid query name!");
    r = Call("LoadQuery", {{"queryName", name}});
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Body, "Invalid query name!");
  }
  // Refusal has to come before any folder is made, so even the folder must not exist. The two
  // checks below look where "../x" and the absolute path would have led, with and without the
  // added extension.
  EXPECT_FALSE(std::filesystem::exists(QueryFolder()));
  EXPECT_FALSE(std::filesystem::exists(Root / "x"));
  EXPECT_FALSE(std::filesystem::exists(Root / "x.json"));
  // Model files: inside the web files folder, JSON or XML only.
  for (const std::string& name : {std::string("../cache/x.json"), std::string("/../x.json"), std::string("secret.txt")}) {
    SCOPED_TRACE(name);
    const TReply r = Call("LoadModel", {{"modelName", name}});
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Body, "Invalid model name!");
  }
  // A well-formed name of a file that does not exist gets a different message from a refused one,
  // and the message shows the name after ".json" was added.
  TReply missing = Call("LoadModel", {{"modelName", "models/none"}});
  EXPECT_EQ(missing.Status, 500);
  EXPECT_EQ(missing.Body, "File not found: \"models/none.json\"!");
  // A leading "/" names the web files folder's root, as the model's link does.
  missing = Call("LoadModel", {{"modelName", (Root / "www" / "models" / "shop.json").string()}});
  EXPECT_EQ(missing.Status, 500);
  // The absolute path of a real model file is looked up below the web files folder, where no such
  // path exists. It is therefore not found, although the file itself is there.
  EXPECT_THAT(missing.Body, HasSubstr("File not found"));
}

// An exception in an action becomes status 500 with the bare message as body, not the JSON error
// object that a build without the service answers with status 200. The message for a query that
// was not found quotes the name as sent, without ".json".
TEST_F(SQLBuilderDataTest, AFailingActionAnswersTheErrorFormAlone) {
  struct TCase {
    const char* Name;
    std::string Action;
    httplib::Params Fields;
    const char* Body;
  } cases[] = {
      {"no model name", "LoadModel", {}, "Invalid model name!"},
      {"no query name", "LoadQuery", {}, "Invalid query name!"},
      {"no query", "BuildQuery", {}, "The query is empty!"},
      {"no saved name", "SaveQuery", {{"queryJson", "{}"}}, "Invalid query name!"},
      {"no saved query", "LoadQuery", {{"queryName", "Never"}}, "File not found: \"Never\"!"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TReply r = Call(c.Action, c.Fields);
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Body, c.Body);
  }
}

TEST_F(SQLBuilderDataTest, SavingNeedsThePagesTokenAndASizeWithinTheCap) {
  TReply r = Call("SaveQuery", {{"queryName", "Q"}, {"queryJson", "{}"}}, false);
  // The request is refused for its missing token, so the 403 differs from the 500 of a failing
  // action.
  EXPECT_EQ(r.Status, 403);
  {
    // The block ends the binding before the next request is posted.
    Bound bind(Session.get());
    B->SetMaxQuerySize(64);
  }
  // The query is 108 characters long: 6 before the x's, 100 of them and 2 after, which is well
  // over the cap of 64.
  r = Call("SaveQuery", {{"queryName", "Q"}, {"queryJson", "{\"a\":\"" + std::string(100, 'x') + "\"}"}});
  EXPECT_EQ(r.Status, 500);
  EXPECT_EQ(r.Body, "The query is too large to be saved!");
  EXPECT_FALSE(std::filesystem::exists(QueryFolder() / "Q.json"));
}

// Follows one build through the service: ask whether the model is known, put it when the answer is
// 404, then post the query. The second half repeats this with a known model, where the put falls
// away.
TEST_F(SQLBuilderDataTest, BuildShowsTheServicesSqlAsTextWithItsLineBreaks) {
  TFakeService fake;
  {
    Bound bind(Session.get());
    Service()->SetUseService(true);
    Service()->SetServiceHost(fake.Host());
    Service()->SetAPIKey("key-1");
  }
  TReply r = Call("BuildQuery", {{"queryJson", R"({"columns":["customers.company"]})"}});
  EXPECT_EQ(r.Status, 200);
  // The SQL comes back twice. In "statement", meant for display, the CRLF becomes a </br> tag and
  // "<" becomes &lt;. In "raw_sql" the CRLF becomes one space and the "<" stays. The backslash
  // before the slash is the JSON writer's.
  EXPECT_EQ(r.Body, R"({"statement":"SELECT customers.company<\/br>FROM customers WHERE id &lt; 10",)"
                    R"("raw_sql":"SELECT customers.company FROM customers WHERE id < 10"})");
  const std::vector<TServiceCall> calls = fake.Take();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Method, "GET");
  // The model is known to the service by its bare file name: "models/shop.json" is asked for as
  // "shop", and the post below uses the same name.
  EXPECT_EQ(calls[0].Path, "/api/v1/DataModels/shop");
  EXPECT_EQ(calls[0].ContentType, "application/json");
  EXPECT_EQ(calls[1].Method, "PUT");
  EXPECT_EQ(calls[1].Path, "/api/v1/DataModels/Add/");
  EXPECT_EQ(calls[1].ContentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(calls[1].Accept, "application/json");
  // The body is the XML model, not the JSON one, and ends with a CRLF that the text written in
  // SetUp does not have.
  EXPECT_EQ(calls[1].Body, "<DataModel><Entity id=\"customers\"/></DataModel>\r\n");
  EXPECT_EQ(calls[2].Method, "POST");
  EXPECT_EQ(calls[2].Path, "/api/v1/SqlQueryBuilder");
  EXPECT_EQ(calls[2].ContentType, "application/json");
  // The page's query is not sent alone but placed under "query", next to the model's name.
  EXPECT_EQ(calls[2].Body, R"({"modelName":"shop","query":{"columns":["customers.company"]}})");
  for (const TServiceCall& c : calls) {
    EXPECT_EQ(c.Key, "key-1");
    EXPECT_EQ(c.Agent, "Vornik 2.8.0.181: IWZQJQSQLBuilder component");
  }
  // Execute: the same and an empty result set; a known model is not put again.
  fake.ModelStatus = 200;
  // Text outside ASCII and a "/" come back as they are (the answer's JSON escapes them once).
  r = Call("ExecuteQuery", {{"queryJson", R"({"columns":["Z\u00fcrich/a"]})"}});
  EXPECT_EQ(r.Body, R"({"statement":"SELECT Z\u00fcrich\/a<\/br>FROM customers WHERE id &lt; 10",)"
                    R"("raw_sql":"SELECT Z\u00fcrich\/a FROM customers WHERE id < 10","resultSet":{}})");
  const std::vector<TServiceCall> again = fake.Take();
  // The list was emptied by the Take above, so these two are the execute request's own: the check
  // and the post, with no put between them.
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].Method, "GET");
  EXPECT_EQ(again[1].Method, "POST");
}

// A 404 means that the model has to be put; a 500 says nothing about the model, so the build stops
// there and the HTTP error reaches the caller. BuildSQLQuery is called directly here to see the
// exception itself, which the data URL would turn into an answer.
TEST_F(SQLBuilderDataTest, AFailingModelCheckPutsNothingAndBuildsNothing) {
  TFakeService fake;
  fake.ModelStatus = 500;
  // Stays bound to the end of the test, as the builder is used on this thread and not through a
  // request.
  Bound bind(Session.get());
  Service()->SetUseService(true);
  Service()->SetServiceHost(fake.Host());
  try {
    B->BuildSQLQuery("{}");
    FAIL() << "built after a failing model check";
  } catch (const net::EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.GetErrorCode(), 500);
  }
  const std::vector<TServiceCall> calls = fake.Take();
  // The single GET shows that neither the put nor the post followed the failed check.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Method, "GET");
}

// A server that accepts the request but stays silent must not hold up the caller for longer than
// the read timeout, lowered here from its default of 10000 to 200 to keep the test short.
TEST_F(SQLBuilderDataTest, AServiceThatNeverAnswersFailsWithinTheReadTimeout) {
  nettest::TRawServer silent(nettest::TRawServer::TMode::Silent);
  Bound bind(Session.get());
  Service()->SetUseService(true);
  Service()->SetServiceHost(silent.Url("http"));
  Service()->SetReadTimeout(200);
  EXPECT_THROW(B->BuildSQLQuery("{}"), net::EIdReadTimeout);
  // Without a host no request is made at all.
  Service()->SetServiceHost("");
  // The message names the models address because the model check is the first step of a build, so
  // an empty host is noticed there.
  try {
    B->BuildSQLQuery("{}");
    FAIL() << "built without a host";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid DataModels service url!");
  }
}

}  // namespace zqtest_sqlbuilder
