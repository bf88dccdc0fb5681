// The Query builder page: the entities, columns and query panels of the SQL
// builder over a model of the showcase's database (customers, products,
// orders), the SQL place, and buttons of the page: Build, Save (as
// "TempQuery", kept in the server's query folder), Load, Clear, "Add column
// company" (a column added from the server) and "Hide header" (a panel
// option changed in a callback). Building the SQL needs the outside
// query-building service: the page names it with ZQ_DEMO_SQB_HOST (and
// ZQ_DEMO_SQB_KEY for its key); without it the page says so and everything
// else works.
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "components/grid/IWZQJQSQLBuilder.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TSQLBuilderPage : public iw::TIWAppForm {
 public:
  explicit TSQLBuilderPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Query builder");
    ProcessContentFile(DemoThemeSheet());
    const std::string host = DemoSetting("ZQ_DEMO_SQB_HOST");
    AddDemoLabel(this, this, "LblIntro", 20, 10, 760,
                 host.empty() ? "Build needs a query service (set ZQ_DEMO_SQB_HOST); the rest works without it."
                              : "Pick columns and conditions; Build asks the query-building service for the SQL.");

    Builder = rtl::Create<TIWZQJQSQLBuilder>(this);
    Builder->SetName("SQLBuilder");
    Builder->GetSQLBuilderDataModel()->SetJSONFileName("samples/querybuilder/shop.json");
    Builder->GetSQLBuilderDataModel()->SetXMLFileName("samples/querybuilder/shop.xml");
    TIWZQJQSQLQueryBuilderService* service = Builder->GetSQLQueryBuilderService();
    service->SetServiceHost(host);
    if (std::string key = DemoSetting("ZQ_DEMO_SQB_KEY"); !key.empty()) service->SetAPIKey(key);
    service->SetUseService(!host.empty());

    TIWZQJQSQLBuilderViewOptions* view = Builder->GetSQLBuilderOptions()->GetView();
    // The panels need no chart library: no outside loader.
    view->SetGoogleJsAPI("");
    view->SetRebuildQueryOnChange(false);
    view->SetTempQueryFilePath("TempQuery");
    view->SetEntitiesPanelCtrl(AddRegion("RgnEntities", 20, 40, 250, 420));
    view->SetColumnsPanelCtrl(AddRegion("RgnColumns", 290, 40, 490, 190));
    view->SetQueryPanelCtrl(AddRegion("RgnQuery", 290, 240, 490, 220));
    AddDemoLabel(this, this, "LblSql", 20, 470, 760, "SQL:");
    view->SetSqlPanelCtrl(AddRegion("RgnSql", 20, 492, 760, 60));
    TIWZQJQSQLBuilderClientEntitiesPanel* entities = Builder->GetSQLBuilderOptions()->GetClient()->GetEntitiesPanel();
    entities->SetClickableAttributes(1);

    int left = 20;
    AddDemoButton(this, this, "BtnBuild", left, 566, 90, "Build", [this] { Builder->BuildQuery(); });
    // Save is the view's own button: the widgets post the query they hold.
    TIWZQJQButton* save = AddDemoButton(this, this, "BtnSave", left, 566, 90, "Save", [] {});
    view->SetSaveTempQueryButtonCtrl(save);
    AddDemoButton(this, this, "BtnLoad", left, 566, 90, "Load", [this] { Builder->LoadQuery("TempQuery"); });
    AddDemoButton(this, this, "BtnClear", left, 566, 90, "Clear", [this] { Builder->ClearQuery(); });
    AddDemoButton(this, this, "BtnAddCompany", left, 566, 180, "Add column company", [this] {
      Builder->GetSQLBuilderOptions()->GetClient()->GetColumnsPanel()->AddNewColumn({"\"customers.company\""}, 0);
    });
    AddDemoButton(this, this, "BtnHideHeader", left, 566, 120, "Hide header", [this] {
      Builder->GetSQLBuilderOptions()->GetClient()->GetColumnsPanel()->SetShowHeader(false);
    });
  }

 private:
  TIWZQJQRegion* AddRegion(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* r = rtl::Create<TIWZQJQRegion>(this);
    r->SetName(AName);
    r->SetParent(this);
    r->SetBounds(ALeft, ATop, AWidth, AHeight);
    return r;
  }

  TIWZQJQSQLBuilder* Builder = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DataTools,
    .Path = "/querybuilder",
    .Title = "Query builder",
    .Component = "TIWZQJQSQLBuilder",
    .Unit = "IWZQJQSQLBuilder",
    .Description = "Entities, columns and query panels over the shop's data model: columns and conditions "
                   "picked by the user, saved and loaded; the SQL built by an outside service when one is named",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSQLBuilderPage>(s); },
});

}  // namespace
}  // namespace zq::demo
