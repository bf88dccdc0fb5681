// The Diagram page: three draggable panels named after the showcase
// database's tables with their row counts, each with an endpoint to drag a
// connection from (right) and one to drop it on (left), and a fourth panel
// whose state-machine endpoint is dragged from the small box in its corner.
// The server connects customers to orders at the start; the user draws
// connections from a blue endpoint to an orange one and removes one by
// dragging its end off the orange endpoint onto empty ground (the page's
// sheet lays endpoints above the lines, which would otherwise cover the
// middle of the endpoint they end on), and the label lists the connections
// the server holds after every callback; another names the last new connection by its id and
// shows the connection the server finds by that id. "Connect orders → products" adds one on the server
// and draws the diagram again.
#include <string>

#include "components/containers/IWZQJsPlumb.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TJsPlumbPage : public iw::TIWAppForm {
 public:
  explicit TJsPlumbPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Diagram");
    ProcessContentFile(DemoThemeSheet());
    // Endpoints above the lines that end on them: the user takes hold of a line's end on its endpoint.
    ProcessContentFile(DemoUrl("/samples/diagram.css"));

    Diagram = rtl::Create<TIWZQJsPlumb>(this);
    Diagram->SetName("Diagram");
    Diagram->SetParent(this);
    Diagram->SetBounds(20, 20, 660, 330);
    TIWZQJsPlumbGlobalOptions* g = Diagram->GetJsPlumbGlobalOptions();
    g->GetPaintStyle()->SetStrokeStyle("#2e6e9e");
    g->GetPaintStyle()->SetLineWidth(3);
    g->GetConnector()->SetConnectorType(jspctBezier);
    g->SetMaxConnections(-1);
    g->GetOverlays()->Add()->OverlayArrowOptions()->GetLocation()->Add("1");

    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    auto count = [&](const char* ATable) {
      db::TSQLiteStatement select(db, std::string("SELECT COUNT(*) FROM ") + ATable);
      return select.Step() ? select.Column(0).Int : 0;
    };
    Customers = AddTablePanel("PnlCustomers", "customers", count("customers"), 10, 30);
    Orders = AddTablePanel("PnlOrders", "orders", count("orders"), 230, 150);
    Products = AddTablePanel("PnlProducts", "products", count("products"), 450, 30);

    // The state machine: a connection dragged from the orange box loops back to a panel.
    auto* state = AddPanel("PnlState", 230, 10, "Review \"draft\" </script>");
    TIWZQJsPlumbEndPoint* sm = state->GetEndPoints()->Add();
    sm->SetUniqueID("StateLoop");
    sm->SetIsSource(true);
    sm->SetIsTarget(true);
    sm->GetEndPointOptions()->GetConnector()->SetConnectorType(jspctStateMachine);

    Customers->GetEndPoints()->GetItem(0)->ConnectTo(Orders->GetEndPoints()->GetItem(1));

    Diagram->GetJSPlumbEvents()->GetOnConnection()->SetOnEvent(TIWZQEvent(this, &TJsPlumbPage::Connected));
    AddDemoButton(this, "BtnShow", 20, 365, 160, "Show connections", TIWZQEvent(this, &TJsPlumbPage::ShowConnections));
    AddDemoButton(this, "BtnConnect", 190, 365, 220, "Connect orders → products",
                  TIWZQEvent(this, &TJsPlumbPage::ConnectOrdersProducts));
    List = AddDemoLabel(this, this, "LblConnections", 20, 405, 660, "");
    Last = AddDemoLabel(this, this, "LblLastEvent", 20, 430, 660, "Last connection event: none");
    Report();
  }

 private:
  TIWZQJsPlumbPanelItem* AddPanel(const char* AName, int ALeft, int ATop, const std::string& ACaption) {
    auto* panel = rtl::Create<TIWZQJsPlumbPanelItem>(this);
    panel->SetName(AName);
    panel->SetJsPlumb(Diagram);
    panel->SetBounds(ALeft, ATop, 200, 70);
    panel->SetDraggable(true);
    AddDemoLabel(this, panel, (std::string(AName) + "Caption").c_str(), 10, 25, 180, ACaption);
    return panel;
  }

  /// A table's panel: a source endpoint on its right, a target on its left.
  TIWZQJsPlumbPanelItem* AddTablePanel(const char* AName, const char* ATable, long long ARows, int ALeft, int ATop) {
    auto* panel = AddPanel(AName, ALeft, ATop, std::string(ATable) + " (" + std::to_string(ARows) + " rows)");
    TIWZQJsPlumbEndPoint* out = panel->GetEndPoints()->Add();
    out->SetIsSource(true);
    out->GetEndPointOptions()->GetAnchor()->AnchorStaticOptions()->SetStaticAnchor(jspaseRightMiddle);
    TIWZQJsPlumbEndPoint* in = panel->GetEndPoints()->Add();
    in->SetIsTarget(true);
    in->GetEndPointOptions()->GetAnchor()->AnchorStaticOptions()->SetStaticAnchor(jspaseLeftMiddle);
    for (TIWZQJsPlumbEndPoint* ep : {out, in}) {
      ep->GetEndPointOptions()->GetEndpoint()->SetEndpointType(jspetDot);
      ep->GetEndPointOptions()->GetEndpointStyle()->SetFillStyle(ep == out ? "#2e6e9e" : "#e17009");
      ep->GetEndPointOptions()->SetMaxConnections(-1);
    }
    return panel;
  }

  /// The connections the server holds, one "source → target" each.
  void Report() {
    std::string text;
    TIWZQJsPlumbConnections* list = Diagram->GetJsPlumbConnections();
    for (int i = 0; i < list->GetCount(); ++i) {
      TIWZQJsPlumbConnection* c = list->GetItem(i);
      if (!c->GetIsValid()) continue;
      text += (text.empty() ? "" : "; ") + c->GetSourceId() + " → " + c->GetTargetId();
    }
    List->SetCaption("Connections on the server: " + (text.empty() ? std::string("none") : text));
  }

  void ShowConnections(rtl::TObject*, rtl::TStrings*) { Report(); }

  /// The new connection's id and the connection the server finds by it.
  void Connected(rtl::TObject*, rtl::TStrings* AParams) {
    const std::string id = AParams ? AParams->GetValues("connUniqueId") : std::string();
    TIWZQJsPlumbConnection* c = id.empty() ? nullptr : Diagram->GetJsPlumbConnections()->GetItemByUniqueId(id);
    Last->SetCaption("Last connection event: " + id +
                     (c ? " (" + c->GetSourceId() + " → " + c->GetTargetId() + ")" : std::string()));
    Report();
  }

  void ConnectOrdersProducts(rtl::TObject*, rtl::TStrings*) {
    TIWZQJsPlumbEndPoint* from = Orders->GetEndPoints()->GetItem(0);
    TIWZQJsPlumbEndPoint* to = Products->GetEndPoints()->GetItem(1);
    if (!Diagram->GetJsPlumbConnections()->GetConnection(from, to)) from->ConnectTo(to);
    Report();
    // Drawn again in its own place on the page, below the showcase's header.
    Diagram->AjaxReRender(false, true);
  }

  TIWZQJsPlumb* Diagram = nullptr;
  TIWZQJsPlumbPanelItem* Customers = nullptr;
  TIWZQJsPlumbPanelItem* Orders = nullptr;
  TIWZQJsPlumbPanelItem* Products = nullptr;
  iw::TIWLabel* List = nullptr;
  iw::TIWLabel* Last = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::TreesAndPlanning,
    .Path = "/diagram",
    .Title = "Diagram",
    .Component = "TIWZQJsPlumb",
    .Unit = "IWZQJsPlumb",
    .Description = "Panels named after the sample database's tables that the user connects by dragging between "
                   "their endpoints and disconnects by dragging a line's end off its endpoint; the server keeps "
                   "the connection list in step and draws its own connections",
    .Folder = "components/containers",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TJsPlumbPage>(s); },
});

}  // namespace
}  // namespace zq::demo
