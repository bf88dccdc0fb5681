// The diagram: its start-up script (the instance, the draggable panels, the
// bindings, the endpoints and the connections), the endpoint and connection
// lines, the markup of its panels and its style block, the posted connection
// list, the panels' names and life, and the refusals of the connecting
// operations and of the designer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "components/containers/IWZQJsPlumb.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/containers/RegionTestSupport.h"

namespace zqtest_jsplumb {

using namespace zq;

namespace {
/// The two connection-list bindings every diagram "D" writes.
const std::string kBindings =
    "D_inst.bind(\"connection\",function (info, originalEvent){D_inst.updateConnectionsArr(\"D_conn_data\", "
    "arguments[0], arguments[1]);}); D_inst.bind(\"connectionDetached\",function (info, originalEvent){"
    "D_inst.updateConnectionsArr(\"D_conn_data\", arguments[0], arguments[1]);}); ";
// The beginning of the start-up script for a diagram at its defaults. It leaves the ready function
// open, so an expected script has to end with its closing brackets.
const std::string kInstance =
    "var D_inst; $(function(){ D_inst = jsPlumb.getInstance({Container:$(\"#D\"),Scope:\"jsPlumb_D_DefaultScope\"}); ";
}  // namespace

// Starts with a diagram D that has no panels; tests add those they need through Panel(), so that
// the expected ids follow from the names given there.
class JsPlumbFixture : public zqtest_region::RegionFixture {
 protected:
  void SetUp() override {
    RegionFixture::SetUp();
    Diagram = iwtest::AddControl<TIWZQJsPlumb>(Form, Form, "D", 0, 0, 500, 500);
  }
  // The form owns the new panel, and joining the diagram is a separate step. The name is set
  // before that step, and ids such as P1_0 are made from it.
  TIWZQJsPlumbPanelItem* Panel(const char* AName) {
    auto* p = rtl::Create<TIWZQJsPlumbPanelItem>(Form);
    p->SetName(AName);
    p->SetJsPlumb(Diagram);
    return p;
  }
  TIWZQJsPlumbConnections* Connections() { return Diagram->GetJsPlumbConnections(); }
  /// Panel P1 with endpoint a; panel P2 with endpoint b and a state-machine
  /// endpoint (an end by element id).
  std::tuple<TIWZQJsPlumbEndPoint*, TIWZQJsPlumbEndPoint*, TIWZQJsPlumbEndPoint*> ThreeEndPoints() {
    // The endpoints get the ids P1_0, P2_0 and P2_1 from their panel and their place in it.
    TIWZQJsPlumbEndPoint* a = Panel("P1")->GetEndPoints()->Add();
    TIWZQJsPlumbPanelItem* p2 = Panel("P2");
    TIWZQJsPlumbEndPoint* b = p2->GetEndPoints()->Add();
    TIWZQJsPlumbEndPoint* loop = p2->GetEndPoints()->Add();
    // This connector type is what makes a connection name the end by the panel's element, P2,
    // instead of by the endpoint's own id.
    loop->GetEndPointOptions()->GetConnector()->SetConnectorType(jspctStateMachine);
    return {a, b, loop};
  }
  /// The connections as "source → target" ids.
  std::string List() {
    std::string s;
    // Walks the list in order, so the result also shows a wrong sequence. An empty list gives an
    // empty string.
    for (int i = 0; i < Connections()->GetCount(); ++i)
      s += (s.empty() ? "" : "; ") + Connections()->GetItem(i)->GetSourceId() + " → " +
           Connections()->GetItem(i)->GetTargetId();
    return s;
  }
  // Returns the message of the exception the call raises, or "none" if it goes through. Other
  // exception types are not caught and fail the test.
  template <class F>
  static std::string Refusal(F&& ACall) {
    try {
      ACall();
    } catch (const rtl::Exception& e) {
      return e.what();
    }
    return "none";
  }

  TIWZQJsPlumb* Diagram = nullptr;
};

// ---------------------------------------------------------------------------
// The start-up script
// ---------------------------------------------------------------------------

TEST_F(JsPlumbFixture, ADiagramWithoutPanelsMakesItsInstanceAndBindsTheConnectionListEvents) {
  // The suspended block is written even with no panels, because the two list bindings stand inside
  // it.
  EXPECT_EQ(Diagram->GetRenderScript(), kInstance + "D_inst.doWhileSuspended(function() { " + kBindings + "}); }); ");
}

TEST_F(JsPlumbFixture, PanelsEndpointsAndConnectionsFollowInTheirOrder) {
  TIWZQJsPlumbPanelItem* p1 = Panel("P1");
  TIWZQJsPlumbPanelItem* p2 = Panel("P2");
  p1->SetDraggable(true);
  p2->SetDraggable(true);
  TIWZQJsPlumbEndPoint* out = p1->GetEndPoints()->Add();
  out->SetIsSource(true);
  TIWZQJsPlumbEndPoint* in = p2->GetEndPoints()->Add();
  in->SetIsTarget(true);
  // The last argument carries the instance's anchor and endpoint look only for an endpoint that
  // uses the global settings. Here it becomes null, while the first endpoint keeps its object.
  in->SetUseGlobalSettings(false);
  out->ConnectTo(in);
  // Dragging is set up before drawing is suspended. Inside the block the bindings come first, then
  // the endpoints, then the connections, which name their ends by uuid and so need the endpoints
  // to exist already.
  EXPECT_EQ(Diagram->GetRenderScript(),
            kInstance + "D_inst.draggable( $(\".D_draggable\") ); D_inst.doWhileSuspended(function() { " + kBindings +
                "var P1_0_inst = D_inst.addEndpoint(\"P1\",{filter:\"#P1_0_sm_ep\",isTarget:false,isSource:true,"
                "uuid:\"P1_0\"},{anchor:\"BottomCenter\",endpoint:null}); "
                "var P2_0_inst = D_inst.addEndpoint(\"P2\",{filter:\"#P2_0_sm_ep\",isTarget:true,isSource:false,"
                "uuid:\"P2_0\"},null); "
                "var conn_0_inst = D_inst.connect({\"parameters\":{\"rendered\":true},\"uuids\":[\"P1_0\",\"P2_0\"],"
                "\"scope\":\"conn_0\"}); }); }); ");
}

TEST_F(JsPlumbFixture, AnEndpointWithoutIdIsNamedAfterItsPanelAndPlace) {
  TIWZQJsPlumbPanelItem* p = Panel("PANEL1");
  // Only the first endpoint gets an id. The second still counts its place from the start of the
  // collection, so it is PANEL1_1 and not PANEL1_0.
  p->GetEndPoints()->Add()->SetUniqueID("first");
  TIWZQJsPlumbEndPoint* second = p->GetEndPoints()->Add();
  EXPECT_EQ(second->GetUniqueID(), "PANEL1_1");
  // The empty object passed as the settings comes out as null in the last argument.
  EXPECT_EQ(Diagram->jsAddEndpoint(p, second, ISuperObject()),
            "var PANEL1_1_inst = D_inst.addEndpoint(\"PANEL1\",{filter:\"#PANEL1_1_sm_ep\",isTarget:false,"
            "isSource:false,uuid:\"PANEL1_1\"},null); ");
  // Without a panel there is no element to attach to, so the result is an empty string and not an
  // exception.
  EXPECT_EQ(Diagram->jsAddEndpoint(nullptr, second, ISuperObject()), "");
}

TEST_F(JsPlumbFixture, AnEndpointOnAControlIsMadeSourceThenTargetOfItsPanel) {
  TIWZQJsPlumbPanelItem* p = Panel("P1");
  auto* handle = iwtest::AddControl<iw::TIWLabel>(Form, p, "Grip", 0, 0, 10, 10);
  TIWZQJsPlumbEndPoint* ep = p->GetEndPoints()->Add();
  // With a control assigned, the script makes the panel itself a source or target and uses the
  // control's element as the filter, instead of adding an endpoint of its own.
  ep->SetControl(handle);
  ep->SetIsSource(true);
  ep->SetIsTarget(true);
  ep->GetEvents()->GetOnClick()->SetScript("function(e){e.setVisible(false);}");
  // Source comes before target. Both results go into the same variable, and the event binding
  // follows once, after the second call.
  EXPECT_EQ(Diagram->jsAddEndpoint(p, ep, ISuperObject()),
            "var P1_0_inst = D_inst.makeSource(\"P1\",{filter:\"#GRIP\",isTarget:true,uuid:\"P1_0\"},null); "
            "var P1_0_inst = D_inst.makeTarget(\"P1\",{filter:\"#GRIP\",uuid:\"P1_0\"},null); "
            "P1_0_inst.bind(\"click\",function(e){e.setVisible(false);}); ");
}

TEST_F(JsPlumbFixture, AStateMachinePanelDrawsTheHandleItsEndpointIsDraggedFrom) {
  TIWZQJsPlumbPanelItem* p = Panel("P1");
  p->SetDraggable(true);
  // The handle is drawn 1000 above its panel, so a level of 5 gives the 1005 expected below.
  p->SetZIndex(5);
  TIWZQJsPlumbEndPoint* ep = p->GetEndPoints()->Add();
  ep->SetUniqueID("Loop");
  ep->SetIsSource(true);
  ep->GetEndPointOptions()->GetConnector()->SetConnectorType(jspctStateMachine);
  // The filter is a class selector here. It has to match the class of the box that the panel's own
  // markup draws, which is checked next.
  EXPECT_EQ(Diagram->jsAddEndpoint(p, ep, ISuperObject()),
            "var Loop_inst = D_inst.makeSource(\"P1\",{filter:\".Loop_sm_ep\",isTarget:false,"
            "connector:\"StateMachine\",uuid:\"Loop\"},null); ");
  const std::string html = Element(p);
  // The class D_draggable is what the start-up script selects by when it makes panels movable, so
  // the markup and the script must agree on it.
  EXPECT_NE(html.find("class=\"ui-widget ui-widget-content ui-corner-all D_draggable\""), std::string::npos) << html;
  EXPECT_NE(html.find("<div class=\"Loop_sm_ep\" style=\"position: absolute; right: 5px; width: 16px; height: 16px; "
                      "background-color: orange; cursor: pointer; top: 5px; z-index: 1005\"></div>"),
            std::string::npos)
      << html;
  // A handle control of its own: no box.
  auto* grip = iwtest::AddControl<iw::TIWLabel>(Form, p, "Grip", 0, 0, 10, 10);
  // With a control named as the handle, the panel must no longer draw the orange box.
  ep->GetEndPointOptions()->GetConnector()->ConnectorStateMachineOptions()->SetEndPointControl(grip);
  EXPECT_EQ(Element(p).find("Loop_sm_ep"), std::string::npos);
}

TEST_F(JsPlumbFixture, ConnectionsNameUuidsOrTheExternalEndsElementAndMergeTheInstancesOverlays) {
  auto [a, b, loop] = ThreeEndPoints();
  // An overlay of the whole instance, which both connections below must show in their own scripts.
  Diagram->GetJsPlumbGlobalOptions()->GetOverlays()->Add()->OverlayArrowOptions()->SetWidth(8);
  TIWZQJsPlumbConnection* plain = a->ConnectTo(b);
  TIWZQJsPlumbOverlay* own = plain->GetOverlays()->Add();
  // The connection's own arrow is merged with the instance's arrow into one entry: length 9 from
  // here and width 8 from there. The label has no counterpart and stays an entry of its own.
  own->OverlayArrowOptions()->SetLength(9);
  TIWZQJsPlumbOverlay* label = plain->GetOverlays()->Add();
  label->SetOverlayType(jspotLabel);
  // The slash must come out escaped, or the text would close the script element around it.
  label->OverlayLabelOptions()->SetLabelText("</script>");
  TIWZQJsPlumbConnection* external = a->ConnectTo(loop);
  external->SetUniqueID("ToLoop");
  // Both ends are ordinary endpoints, so they are given as a pair of uuids. The name conn_0 comes
  // from the connection's place in the list.
  EXPECT_EQ(Diagram->jsConnect(plain),
            "var conn_0_inst = D_inst.connect({\"parameters\":{\"rendered\":true},\"overlays\":[[\"Arrow\","
            "{\"length\":9,\"width\":8}],[\"Label\",{\"label\":\"<\\/script>\"}]],\"uuids\":[\"P1_0\",\"P2_0\"],"
            "\"scope\":\"conn_0\"}); ");
  // The target has a state machine connector, so source and target are written separately: P1_0 by
  // id and P2 by element. An id set by hand replaces conn_1 in both the variable and the scope.
  EXPECT_EQ(Diagram->jsConnect(external),
            "var ToLoop_inst = D_inst.connect({\"parameters\":{\"rendered\":true},\"target\":\"P2\",\"overlays\":"
            "[[\"Arrow\",{\"width\":8}]],\"source\":\"P1_0\",\"scope\":\"ToLoop\"}); ");
}

// A form file names a connection's ends by their ids: the diagram reads back
// with the same connections, their ends the read panels' endpoints.
TEST_F(JsPlumbFixture, AFormFileKeepsTheConnectionsBetweenEndpoints) {
  auto [a, b, loop] = ThreeEndPoints();
  TIWZQJsPlumbConnection* plain = a->ConnectTo(b);
  TIWZQJsPlumbConnection* external = a->ConnectTo(loop);
  external->SetUniqueID("ToLoop");
  // Taken before the form is written out, to be compared with the scripts of the connections read
  // back.
  const std::string scripts = Diagram->jsConnect(plain) + Diagram->jsConnect(external);
  // The reader creates the components from the class names in the text, so the classes must be
  // registered before it runs.
  rtl::RegisterClasses({iw::TIWAppForm::StaticClass(), TIWZQJQRegion::StaticClass(), TIWZQJsPlumb::StaticClass(),
                        TIWZQJsPlumbPanelItem::StaticClass()});
  const std::string text = rtl::ComponentToString(Form);

  // A second form gives the components that are read an owner of their own, where the names D, P1
  // and P2 are still free.
  auto* copy = rtl::Create<iw::TIWAppForm>(*Session);
  rtl::ReadComponentFromString(text, copy);
  auto* diagram = dynamic_cast<TIWZQJsPlumb*>(copy->FindComponent("D"));
  auto* readP1 = dynamic_cast<TIWZQJsPlumbPanelItem*>(copy->FindComponent("P1"));
  auto* readP2 = dynamic_cast<TIWZQJsPlumbPanelItem*>(copy->FindComponent("P2"));
  ASSERT_NE(diagram, nullptr);
  ASSERT_NE(readP2, nullptr);
  TIWZQJsPlumbConnections* read = diagram->GetJsPlumbConnections();
  ASSERT_EQ(read->GetCount(), 2);
  // Equal scripts show that ids, scopes and the two ways of naming an end came through, the state
  // machine connector included.
  EXPECT_EQ(diagram->jsConnect(read->GetItem(0)) + diagram->jsConnect(read->GetItem(1)), scripts);
  // Comparing pointers proves more than equal ids: the ends must be the endpoints of the panels
  // just read.
  EXPECT_EQ(read->GetItem(0)->GetSource(), readP1->GetEndPoints()->GetItem(0));
  EXPECT_EQ(read->GetItem(0)->GetTarget(), readP2->GetEndPoints()->GetItem(0));
  EXPECT_EQ(read->GetItem(1)->GetTarget(), readP2->GetEndPoints()->GetItem(1));
  // Writing the copy out again must give the same text, so nothing was lost or added on the way.
  EXPECT_EQ(rtl::ComponentToString(copy), text);
}

TEST_F(JsPlumbFixture, ThePageGetsTheStyleBlockAboveTheDiagramsLevelAndTheLibraryFiles) {
  Diagram->SetZIndex(7);
  iw::TIWPageContext40 page(&Form->GetSession());
  iw::TIWContainerContext cc(Form, &Form->GetSession());
  Form->RenderChild(Diagram, cc, &page);
  // The level is the diagram's own plus 1000, so 7 gives 1007.
  EXPECT_NE(page.GetStyles().find("._jsPlumb_endpoint, ._jsPlumb_connector, ._jsPlumb_overlay { z-index: 1007;}"),
            std::string::npos)
      << page.GetStyles();
  rtl::TStringList links;
  Diagram->GetScriptLinks(&links);
  ASSERT_GE(links.GetCount(), 2);
  // Only the last two links are compared, so others may stand before them. The extension must
  // follow the library.
  EXPECT_EQ(links.Get(links.GetCount() - 2), "jsplumb/jquery.jsPlumb.min.js");
  EXPECT_EQ(links.Get(links.GetCount() - 1), "jsplumb/jquery.jsplumb.extend.js");
}

// ---------------------------------------------------------------------------
// The posted connection list
// ---------------------------------------------------------------------------

TEST_F(JsPlumbFixture, ThePostedListReplacesTheServersOnlyWhenItIsAnArray) {
  TIWZQJsPlumbPanelItem* p1 = Panel("P1");
  TIWZQJsPlumbPanelItem* p2 = Panel("P2");
  p1->GetEndPoints()->Add();
  p2->GetEndPoints()->Add();
  rtl::TStringList names;
  Diagram->GetInputControlNames(&names);
  // The list is posted under this name, the same one that the bindings pass to
  // updateConnectionsArr.
  EXPECT_EQ(names.Get(names.GetCount() - 1), "D_conn_data");
  // One posted connection from P1_0 to P2_0, the reverse of the connection the server holds before
  // each case.
  const std::string one = R"({"source":{"panelItem":"P1","endpointUuid":"P1_0"},"target":{"panelItem":"P2","endpointUuid":"P2_0"}})";
  struct TCase {
    const char* Name;
    std::string Posted;
    const char* Expected;
  };
  const TCase cases[] = {
      {"a list of one", "[" + one + "]", "P1_0 → P2_0"},
      {"an empty list empties it", "[]", ""},
      {"an unknown uuid is dropped, the others stay",
       "[" + one + R"(,{"source":{"panelItem":"P1","endpointUuid":"P1_9"},"target":{"panelItem":"P2","endpointUuid":"P2_0"}}])",
       "P1_0 → P2_0"},
      {"an element without a source is dropped",
       "[" + std::string(R"({"target":{"panelItem":"P2","endpointUuid":"P2_0"}},)") + one + "]", "P1_0 → P2_0"},
      {"an unknown panel is dropped", R"([{"source":{"panelItem":"PX","endpointUuid":"P1_0"},"target":{"panelItem":"P2","endpointUuid":"P2_0"}}])", ""},
      {"nothing posted keeps the list", "", "P2_0 → P1_0"},
      {"text that is no JSON keeps the list", "x", "P2_0 → P1_0"},
      {"an object keeps the list", "{}", "P2_0 → P1_0"},
  };
  for (const TCase& c : cases) {
    // Every case starts from the single connection P2_0 to P1_0. As it runs the other way, a list
    // that was kept cannot be taken for one that was replaced.
    Connections()->Clear();
    p2->GetEndPoints()->GetItem(0)->ConnectTo(p1->GetEndPoints()->GetItem(0));
    Diagram->SetValueByName("D_conn_data", c.Posted);
    EXPECT_EQ(List(), c.Expected) << c.Name;
  }
  // Another input's name is not the list's.
  Connections()->Clear();
  // The array is a valid one, so the list would gain a connection if the name were compared
  // without regard to case.
  Diagram->SetValueByName("D_CONN_DATA", "[" + one + "]");
  EXPECT_EQ(List(), "");
}

// ---------------------------------------------------------------------------
// Panels, ids and refusals
// ---------------------------------------------------------------------------

TEST_F(JsPlumbFixture, NewPanelsTakeTheFirstNameTheOwnerDoesNotHold) {
  // A panel takes the first name and a label the second. The search must therefore skip any
  // component of the owner and not just panels, and arrive at DItem3.
  Panel("DItem1");
  iwtest::AddControl<iw::TIWLabel>(Form, Form, "DItem2", 0, 0, 10, 10);
  EXPECT_EQ(Diagram->GetPanelUniqueName(), "DItem3");
  TIWZQJsPlumbPanelItem* p = Diagram->AddNewPanel();
  EXPECT_EQ(p->GetName(), "DItem3");
  EXPECT_EQ(p->GetJsPlumb(), Diagram);
  // The label is no panel, so the count is two and the new panel has index 1.
  EXPECT_EQ(Diagram->GetPanelCount(), 2);
  EXPECT_EQ(Diagram->GetPanelIndex(p), 1);
  // The name to look up must be given in upper case; the panel's name as written finds nothing.
  EXPECT_EQ(Diagram->GetPanelByName("DITEM3"), p);
  EXPECT_EQ(Diagram->GetPanelByName("DItem3"), nullptr);
}

TEST_F(JsPlumbFixture, APanelMovedToAnotherDiagramLeavesTheFirstAndLives) {
  auto* other = iwtest::AddControl<TIWZQJsPlumb>(Form, Form, "E", 0, 0, 100, 100);
  TIWZQJsPlumbPanelItem* p = Panel("P1");
  // Setting another diagram is the whole move: the panel leaves the first one's list, joins the
  // second's and gets it as its parent.
  p->SetJsPlumb(other);
  EXPECT_EQ(Diagram->GetPanelCount(), 0);
  EXPECT_EQ(other->GetPanelCount(), 1);
  EXPECT_EQ(p->GetParent(), other);
  // Null takes the panel out of its diagram without destroying it, so it can still be asked for
  // its index, which is then -1.
  p->SetJsPlumb(nullptr);
  EXPECT_EQ(other->GetPanelCount(), 0);
  EXPECT_EQ(p->GetPanelIndex(), -1);
}

TEST_F(JsPlumbFixture, AResetBringsTheInstanceDefaultsBack) {
  TIWZQJsPlumbGlobalOptions* g = Diagram->GetJsPlumbGlobalOptions();
  g->GetOverlays()->Add();
  g->GetAnchor()->SetAnchorType(jspatPerimeter);
  g->GetConnector()->SetConnectorType(jspctFlowchart);
  // The options object itself survives the reset, so g stays usable while its overlays, anchor and
  // connector go back to their defaults.
  Diagram->ResetJSonProps();
  EXPECT_EQ(g->GetOverlays()->GetCount(), 0);
  EXPECT_EQ(g->GetAnchor()->GetAnchorType(), jspatStatic);
  EXPECT_EQ(g->GetConnector()->GetConnectorType(), jspctDefault);
}

TEST_F(JsPlumbFixture, APanelThatGoesTakesTheConnectionsToItsEndpointsWithIt) {
  TIWZQJsPlumbPanelItem* p1 = Panel("P1");
  TIWZQJsPlumbPanelItem* p2 = Panel("P2");
  TIWZQJsPlumbPanelItem* p3 = Panel("P3");
  TIWZQJsPlumbEndPoint* a = p1->GetEndPoints()->Add();
  TIWZQJsPlumbEndPoint* b = p2->GetEndPoints()->Add();
  TIWZQJsPlumbEndPoint* loop = p2->GetEndPoints()->Add();
  loop->GetEndPointOptions()->GetConnector()->SetConnectorType(jspctStateMachine);
  TIWZQJsPlumbEndPoint* c = p3->GetEndPoints()->Add();
  a->ConnectTo(b);
  a->ConnectTo(loop);  // named by the panel's element id
  a->ConnectTo(c);
  b->ConnectTo(c);
  // The second entry ends in P2 and not P2_1, because that end is known by its element id.
  // Removing a panel must therefore match both kinds of id.
  EXPECT_EQ(List(), "P1_0 → P2_0; P1_0 → P2; P1_0 → P3_0; P2_0 → P3_0");
  // Three of the four connections touch this panel: two end at it, one by uuid and one by element
  // id, and one starts from it. Only the one from P1 to P3 may remain.
  p2->Free();
  EXPECT_EQ(List(), "P1_0 → P3_0");
  EXPECT_EQ(Connections()->GetItem(0)->GetSource(), a);
  // The script must not mention the panel at all, since a call naming an element that is gone
  // would have nothing to act on.
  EXPECT_EQ(Diagram->GetRenderScript().find("P2"), std::string::npos);
}

TEST_F(JsPlumbFixture, ClearingAnEndpointsEndsKeepsItsConnectionsUnlessAskedToRemoveThem) {
  TIWZQJsPlumbPanelItem* p = Panel("P1");
  TIWZQJsPlumbEndPoint* a = p->GetEndPoints()->Add();
  TIWZQJsPlumbEndPoint* b = p->GetEndPoints()->Add();
  TIWZQJsPlumbEndPoint* c = p->GetEndPoints()->Add();
  a->ConnectTo(b);
  b->ConnectTo(c);
  // With false, only the pointers to this endpoint are cleared, the target of the first connection
  // and the source of the second. Both connections stay in the list.
  Connections()->ClearConnectionsByEndPoint(b, false);
  // The ids stay: both are still valid and drawn.
  EXPECT_EQ(List(), "P1_0 → P1_1; P1_1 → P1_2");
  EXPECT_EQ(Connections()->GetItem(0)->GetTarget(), nullptr);
  EXPECT_EQ(Connections()->GetItem(1)->GetSource(), nullptr);
  EXPECT_NE(Diagram->jsConnect(Connections()->GetItem(0)), "");
  // The search works by ids, so it still finds the connection although its target pointer is null
  // by now.
  EXPECT_EQ(Connections()->GetConnection(a, b), Connections()->GetItem(0));
  EXPECT_EQ(Connections()->GetItemByUniqueId("conn_1"), Connections()->GetItem(1));
  // With true, the connection is removed. It is still recognised as the one ending at P1_2, even
  // though its source pointer was cleared before.
  Connections()->ClearConnectionsByEndPoint(c, true);
  EXPECT_EQ(List(), "P1_0 → P1_1");
}

TEST_F(JsPlumbFixture, ConnectingOperationsRefuseMissingEnds) {
  TIWZQJsPlumbPanelItem* p = Panel("P1");
  TIWZQJsPlumbEndPoint* a = p->GetEndPoints()->Add();
  // A connection without ends. It stays in the list but is not valid, and it is the one entry
  // counted after the refusals.
  TIWZQJsPlumbConnection* c = Connections()->Add();
  // Shared by several cases and without a panel at first, which the third case relies on.
  TIWZQJsPlumbConnectionItem item(c);
  struct TCase {
    std::function<void()> Call;
    const char* Message;
  };
  const TCase cases[] = {
      {[&] { a->ConnectTo(nullptr); }, "You can not connect to non-assigned endpoint!"},
      {[&] { c->ConnectEndPoints(a, nullptr); }, "One or both endpoints are unassigned!"},
      {[&] { item.SetEndPointIndex(1); }, "The PanelItem property is not assigned!"},
      {[&] {
         item.SetPanelItem(p);
         item.SetEndPointIndex(2);
       },
       "The index exceeds EndPoints's count!"},
      {[&] { a->SetUniqueID("x;alert(1)//"); }, "\"x;alert(1)//\" is no valid UniqueID: letters, digits and \"_\" only!"},
  };
  // The order of the cases matters: the index is tried without a panel before the next case
  // assigns one to the same item.
  for (const TCase& k : cases) EXPECT_EQ(Refusal(k.Call), k.Message);
  // A refused call must leave nothing half done: no second connection was added, and the endpoint
  // keeps the id made from its place.
  EXPECT_EQ(Connections()->GetCount(), 1);
  EXPECT_FALSE(c->GetIsValid());
  EXPECT_EQ(a->GetUniqueID(), "P1_0");
  // The panel has one endpoint. An index equal to the count is accepted and gives no endpoint,
  // whereas 2 was refused above and 0 gives the endpoint itself.
  item.SetEndPointIndex(1);
  EXPECT_EQ(item.GetEndPoint(), nullptr);
  item.SetEndPointIndex(0);
  EXPECT_EQ(item.GetEndPoint(), a);
}

TEST_F(JsPlumbFixture, OnlyPanelsAreAcceptedInside) {
  auto* label = iwtest::AddControl<iw::TIWLabel>(Form, Form, "L", 0, 0, 10, 10);
  std::string message;
  // Starts as true so that the refusal can be seen to change it to false.
  bool ask = true;
  EXPECT_FALSE(Diagram->AcceptDesignTimeControlWithin(label, message, ask));
  EXPECT_EQ(message, "Only JsPlumb panels are accepted inside JsPlumb!");
  EXPECT_FALSE(ask);
  EXPECT_TRUE(Diagram->AcceptDesignTimeControlWithin(Panel("P1"), message, ask));
}

TEST_F(JsPlumbFixture, AResetClearsConnectionsEndpointsAndDragging) {
  TIWZQJsPlumbPanelItem* p = Panel("P1");
  p->SetDraggable(true);
  TIWZQJsPlumbEndPoint* a = p->GetEndPoints()->Add();
  // Both ends lie on the same panel, so the reset has a connection and two endpoints to clear.
  a->ConnectTo(p->GetEndPoints()->Add());
  Diagram->GetJsPlumbGlobalOptions()->SetMaxConnections(4);
  Diagram->ResetJSonProps();
  EXPECT_EQ(Connections()->GetCount(), 0);
  EXPECT_EQ(p->GetEndPoints()->GetCount(), 0);
  EXPECT_FALSE(p->GetDraggable());
  // The script equals that of a diagram without panels: no draggable line is left, and the limit
  // of 4 connections is gone from the instance's defaults.
  EXPECT_EQ(Diagram->GetRenderScript(), kInstance + "D_inst.doWhileSuspended(function() { " + kBindings + "}); }); ");
}

}  // namespace zqtest_jsplumb
