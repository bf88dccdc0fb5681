// The query builder's browser test server: the SQL builder "SQLBuilder" over
// a small model (customers, products, orders; one caption holding `"`, `'`
// and "</script>") written into "querybuilder-test/" of the content folder at
// start, its panels in the regions "RgnEntities", "RgnColumns", "RgnQuery"
// and the SQL in "RgnSql", and the buttons Build, Save (the view's own, as
// "TempQuery"), Load, Clear, "Add column company" and "Hide header". Its
// service is a fake on loopback that knows no model until it is put and
// answers a SELECT of the query's columns on two lines with a "<" in it.
// The program's query folder is a folder of its own in the temporary folder.
// The callback "ZQREPORT.DoAjaxRequest" shows in the label "Report" whether
// the saved query is in the session's folder and neither in the program's
// query folder nor under the content folder, and how many models the fake
// was given and how many queries it built;
// the view's error handler writes into the label "Errors".
//
//   zq_querybuilder_test_server <port> <content folder>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQRegion.h"
#include "components/grid/IWZQJQSQLBuilder.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServer.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestServerSupport.h"
#include "tests/platform/net/fixture/NetTestFixture.h"

namespace {

using namespace zq;
using zqtest::Add;

const char* const kModelJson = R"({"entities":[
 {"id":"customers","caption":"Customers","attributes":[
  {"id":"customers.company","caption":"Company","type":"string"},
  {"id":"customers.city","caption":"City","type":"string"},
  {"id":"customers.note","caption":"Say \"hi\" it's </script><b>bold</b>","type":"string"}]},
 {"id":"products","caption":"Products","attributes":[
  {"id":"products.name","caption":"Name","type":"string"}]},
 {"id":"orders","caption":"Orders","attributes":[
  {"id":"orders.quantity","caption":"Quantity","type":"number"}]}],
 "operators":[{"id":"Equal","caption":"equals","paramCount":1},{"id":"Contains","caption":"contains","paramCount":1}]})";
const char* const kModelXml = "<DataModel Name=\"model\"><Entity Id=\"customers\"/></DataModel>";

/// The query-building service, faked.
struct TFakeService {
  nettest::TLoopbackServer Server;
  std::mutex Lock;
  bool Known = false;
  int Puts = 0, Builds = 0;

  void Start() {
    Server.Server().Get(R"(/api/v1/DataModels/(.*))", [this](const httplib::Request&, httplib::Response& r) {
      std::lock_guard<std::mutex> guard(Lock);
      r.status = Known ? 200 : 404;
      r.set_content("{}", "application/json");
    });
    Server.Server().Put("/api/v1/DataModels/Add/", [this](const httplib::Request&, httplib::Response& r) {
      std::lock_guard<std::mutex> guard(Lock);
      Known = true;
      ++Puts;
      r.set_content("{}", "application/json");
    });
    Server.Server().Post("/api/v1/SqlQueryBuilder", [this](const httplib::Request& rq, httplib::Response& r) {
      std::lock_guard<std::mutex> guard(Lock);
      ++Builds;
      ISuperObject body = SO(rq.body);
      std::string cols, where;
      if (ISuperObject c = body ? body->GetO("query.columns") : ISuperObject(); c && c->AsArray())
        for (int i = 0; i < c->AsArray()->Length(); ++i)
          cols += (i ? ", " : "") + c->AsArray()->GetO(i)->GetS("attrId");
      if (ISuperObject c = body ? body->GetO("query.conditions") : ISuperObject(); c && c->AsArray())
        for (int i = 0; i < c->AsArray()->Length(); ++i)
          where += (i ? " AND " : "") + c->AsArray()->GetO(i)->GetS("attrId") + " = '" +
                   c->AsArray()->GetO(i)->GetS("value") + "'";
      ISuperObject reply(new TSuperObject(stObject));
      reply->AsObject()->PutS("sql", "SELECT " + cols + "\r\nFROM customers WHERE id < 100" +
                                          (where.empty() ? "" : " AND " + where));
      r.set_content(reply->AsJSon(false, true, true), "application/json");
    });
    Server.Start();
  }
};

std::unique_ptr<TFakeService> gService;
std::string gContent, gQueries;

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Query builder test");
    SetBounds(0, 0, 900, 700);
    Builder = rtl::Create<TIWZQJQSQLBuilder>(this);
    Builder->SetName("SQLBuilder");
    Builder->GetSQLBuilderDataModel()->SetJSONFileName("querybuilder-test/model.json");
    Builder->GetSQLBuilderDataModel()->SetXMLFileName("querybuilder-test/model.xml");
    TIWZQJQSQLQueryBuilderService* service = Builder->GetSQLQueryBuilderService();
    service->SetServiceHost(gService->Server.Url("/"));
    service->SetAPIKey("test-key");
    service->SetUseService(true);
    TIWZQJQSQLBuilderViewOptions* view = Builder->GetSQLBuilderOptions()->GetView();
    view->SetRebuildQueryOnChange(false);
    view->SetTempQueryFilePath("TempQuery");
    view->GetOnError()->SetScript(
        "function (statusCode, errorMessage, operation){$(\"#ERRORS\").text(operation+\" \"+statusCode+\" \"+errorMessage);}");
    view->SetEntitiesPanelCtrl(Add<TIWZQJQRegion>(this, "RgnEntities", 10, 10, 280, 380));
    view->SetColumnsPanelCtrl(Add<TIWZQJQRegion>(this, "RgnColumns", 300, 10, 560, 180));
    view->SetQueryPanelCtrl(Add<TIWZQJQRegion>(this, "RgnQuery", 300, 200, 560, 190));
    view->SetSqlPanelCtrl(Add<TIWZQJQRegion>(this, "RgnSql", 10, 400, 850, 60));
    Builder->GetSQLBuilderOptions()->GetClient()->GetEntitiesPanel()->SetClickableAttributes(1);

    Button("BtnBuild", 10, "Build", [this] { Builder->BuildQuery(); });
    view->SetSaveTempQueryButtonCtrl(Button("BtnSave", 110, "Save", nullptr));
    Button("BtnLoad", 210, "Load", [this] { Builder->LoadQuery("TempQuery"); });
    Button("BtnClear", 310, "Clear", [this] { Builder->ClearQuery(); });
    Button("BtnAddCompany", 410, "Add column company", [this] {
      Builder->GetSQLBuilderOptions()->GetClient()->GetColumnsPanel()->AddNewColumn({"\"customers.company\""}, 0);
    });
    Button("BtnHideHeader", 610, "Hide header", [this] {
      Builder->GetSQLBuilderOptions()->GetClient()->GetColumnsPanel()->SetShowHeader(false);
    });
    Errors = Add<iw::TIWLabel>(this, "Errors", 10, 520, 850, 20);
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 10, 550, 850, 20);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
  }

 private:
  TIWZQJQButton* Button(const char* AName, int ALeft, const char* ACaption, std::function<void()> AOnClick) {
    auto* b = Add<TIWZQJQButton>(this, AName, ALeft, 475, 190, 30);
    b->SetCaption(ACaption);
    if (AOnClick)
      b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(
          TIWZQEvent([run = std::move(AOnClick)](rtl::TObject*, rtl::TStrings*) { run(); }));
    return b;
  }

  void DoReport(rtl::TStringList*) {
    namespace fs = std::filesystem;
    std::lock_guard<std::mutex> guard(gService->Lock);
    Report->SetCaption(std::string("queryfile=") +
                       (fs::exists(fs::path(ZQGetUserCacheDir()) / "queries" / "TempQuery.json") ? "yes" : "no") +
                       "|shared=" + (fs::exists(fs::path(gQueries) / "TempQuery.json") ? "yes" : "no") +
                       "|webfile=" + (fs::exists(fs::path(gContent) / "TempQuery.json") ? "yes" : "no") +
                       "|escaped=" + (fs::exists(fs::path(gQueries).parent_path() / "x.json") ? "yes" : "no") +
                       "|puts=" + std::to_string(gService->Puts) + "|builds=" + std::to_string(gService->Builds));
  }

  TIWZQJQSQLBuilder* Builder;
  iw::TIWLabel* Errors;
  zqtest::TCallbackLabel* Report;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <port> <content folder>\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  gContent = argv[2];
  const fs::path models = fs::path(gContent) / "querybuilder-test";
  fs::create_directories(models);
  std::ofstream(models / "model.json") << kModelJson;
  std::ofstream(models / "model.xml") << kModelXml;
  std::string folder = (fs::temp_directory_path() / "zq-queries-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return 1;
  gQueries = folder + "/queries";
  gService = std::make_unique<TFakeService>();
  gService->Start();
  {
    iw::TIWServerControllerBase controller;
    controller.SetContentPath(gContent);
    controller.SetPort(std::atoi(argv[1]));
    controller.SetQueryFolder(gQueries);
    controller.SetMainFormFactory(zqtest::NewForm<TTestForm>);
    iw::TIWServer server(controller);
    server.Run();
  }
  gService.reset();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::remove_all(models, ec);
  return 0;
}
