// The diagram's option objects and events as they are written into its
// script: the typed holders (anchors, endpoint looks, connectors, overlays)
// and their computed members, the pairs, the instance's and an endpoint's
// options, the typed accessors' refusals, and the binding lines of the
// instance, a connection and an endpoint with the callbacks they go through.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/containers/IWZQJsPlumb.h"
#include "tests/components/containers/RegionTestSupport.h"

namespace zqtest_jsplumb_options {

using namespace zq;

// Gives each test a diagram D and one panel PANEL1 attached to it. The expected scripts are built
// on these two names, as in D_inst, D_conn_data and PANEL1_0_inst.
class JsPlumbOptionsFixture : public zqtest_region::RegionFixture {
 protected:
  void SetUp() override {
    RegionFixture::SetUp();
    Diagram = iwtest::AddControl<TIWZQJsPlumb>(Form, Form, "D", 0, 0, 500, 500);
    Panel1 = rtl::Create<TIWZQJsPlumbPanelItem>(Form);
    Panel1->SetName("PANEL1");
    Panel1->SetJsPlumb(Diagram);
  }
  // One options object serves a whole test, so the table tests must reset what a case has changed
  // before the next one runs.
  TIWZQJsPlumbGlobalOptions* Global() { return Diagram->GetJsPlumbGlobalOptions(); }
  /// A value as the diagram's literals write it (bare member names); "-" for none.
  static std::string Lit(const ISuperObject& AValue) { return AValue ? AValue->AsJSon(false, true, false) : "-"; }
  // An object that has nothing to write returns no value from GetJSon, which shows up as "-".
  static std::string Lit(TIWZQJSon* AObj) { return Lit(AObj->GetJSon()); }
  // Each script line ends in a line break, so an empty script gives an empty string and a line too
  // many or too few changes the result.
  static std::string Lines(const TIWZQJScript& AScript) {
    std::string s;
    for (int i = 0; i < AScript.GetCount(); ++i) s += AScript.Get(i) + "\n";
    return s;
  }

  TIWZQJsPlumb* Diagram = nullptr;
  TIWZQJsPlumbPanelItem* Panel1 = nullptr;
};

// ---------------------------------------------------------------------------
// Holders and pairs: one table of literals
// ---------------------------------------------------------------------------

TEST_F(JsPlumbOptionsFixture, HoldersAndPairsWriteTheLibrarysLiterals) {
  // Make sets up the reset options and returns the part whose literal is compared. Three forms
  // recur: "-" when nothing is written, a bare quoted name when the options are at their defaults,
  // and an array of name and options otherwise.
  struct TCase {
    const char* Name;
    std::function<TIWZQJSon*(TIWZQJsPlumbGlobalOptions*)> Make;
    const char* Expected;
  };
  const TCase cases[] = {
      {"a dot at its defaults is its name",
       [](auto* g) {
         g->GetEndpoint()->SetEndpointType(jspetDot);
         return g->GetEndpoint();
       },
       R"("Dot")"},
      {"a dot with a radius",
       [](auto* g) {
         g->GetEndpoint()->SetEndpointType(jspetDot);
         // One option away from its default turns the bare name into the array form.
         g->GetEndpoint()->EndpointDotOptions()->SetRadius(5);
         return g->GetEndpoint();
       },
       R"(["Dot",{radius:5}])"},
      {"the default endpoint look gives nothing", [](auto* g) { return g->GetEndpoint(); }, "-"},
      {"a perimeter at its defaults is left out",
       [](auto* g) {
         // Unlike the dot, which still writes its name at its defaults, a perimeter without
         // options writes nothing.
         g->GetAnchor()->SetAnchorType(jspatPerimeter);
         return g->GetAnchor();
       },
       "-"},
      {"a perimeter with a shape",
       [](auto* g) {
         g->GetAnchor()->SetAnchorType(jspatPerimeter);
         g->GetAnchor()->AnchorPerimeterOptions()->SetShape(jspaptCircle);
         return g->GetAnchor();
       },
       R"(["Perimeter",{shape:"Circle"}])"},
      {"a static anchor is written at its default", [](auto* g) { return g->GetAnchor(); }, R"("BottomCenter")"},
      {"a static anchor elsewhere",
       [](auto* g) {
         g->GetAnchor()->AnchorStaticOptions()->SetStaticAnchor(jspaseTopLeft);
         return g->GetAnchor();
       },
       R"("TopLeft")"},
      {"a continuous anchor",
       [](auto* g) {
         g->GetAnchor()->SetAnchorType(jspatContinuous);
         return g->GetAnchor();
       },
       R"("Continuous")"},
      {"a dynamic anchor with two lines (each an integer)",
       [](auto* g) {
         g->GetAnchor()->SetAnchorType(jspatDynamic);
         // Each line is turned into an integer: "1" gives 1, and "TopLeft" is no integer and gives
         // 0, hence [1,0]. The name of an anchor position is not looked up here.
         g->GetAnchor()->AnchorDynamicOptions()->GetDynamicAnchor()->Add("1");
         g->GetAnchor()->AnchorDynamicOptions()->GetDynamicAnchor()->Add("TopLeft");
         return g->GetAnchor();
       },
       R"(["Dynamic",{anchor:[1,0]}])"},
      {"a flowchart stub of one line",
       [](auto* g) {
         g->GetConnector()->SetConnectorType(jspctFlowchart);
         // A single line is written as a plain number and not as an array of one.
         g->GetConnector()->ConnectorFlowchartOptions()->GetStub()->Add("30");
         return g->GetConnector();
       },
       R"(["Flowchart",{stub:30}])"},
      {"a flowchart stub of one line that is no integer is left out",
       [](auto* g) {
         g->GetConnector()->SetConnectorType(jspctFlowchart);
         // With a single line that is no integer the whole stub member goes, and with no other
         // option set only the connector's name remains.
         g->GetConnector()->ConnectorFlowchartOptions()->GetStub()->Add("x");
         return g->GetConnector();
       },
       R"("Flowchart")"},
      {"a flowchart stub of two lines",
       [](auto* g) {
         g->GetConnector()->SetConnectorType(jspctFlowchart);
         g->GetConnector()->ConnectorFlowchartOptions()->GetStub()->Add("30");
         // With two lines the result is an array and both places are kept, so "x" becomes 0 here
         // instead of being dropped.
         g->GetConnector()->ConnectorFlowchartOptions()->GetStub()->Add("x");
         return g->GetConnector();
       },
       R"(["Flowchart",{stub:[30,0]}])"},
      {"a new connector type starts from its own defaults",
       [](auto* g) {
         TIWZQJsPlumbConnector* c = g->GetConnector();
         c->SetConnectorType(jspctBezier);
         // This value must not survive the change of type: after going to straight and back, the
         // Bezier options are at their defaults again and only the name is written.
         c->ConnectorBezierOptions()->SetCurviness(40);
         c->SetConnectorType(jspctStraight);
         c->SetConnectorType(jspctBezier);
         return c;
       },
       R"("Bezier")"},
      {"a pair with only its source side",
       [](auto* g) {
         // The target side is never touched, yet it is written as null, because the position in
         // the array tells the two sides apart.
         g->GetAnchors()->GetSource()->SetAnchorType(jspatContinuous);
         return g->GetAnchors();
       },
       R"(["Continuous",null])"},
      {"a paint style pair's empty side is null",
       [](auto* g) {
         g->GetEndpointStyles()->GetTarget()->SetFillStyle("red");
         // Reading the source side must not make it count as set, so it still comes out as null in
         // the first place.
         g->GetEndpointStyles()->GetSource();
         return g->GetEndpointStyles();
       },
       R"([null,{fillStyle:"red"}])"},
  };
  for (const TCase& c : cases) {
    // All cases work on the same options object. Without the reset the connector type or an anchor
    // of one case would still be set in the next.
    Global()->ResetProps();
    EXPECT_EQ(Lit(c.Make(Global())), c.Expected) << c.Name;
  }
}

// Besides the location, the table covers when an overlay is left out of the list, the default
// foldback of each type and the escaping of a label's text.
TEST_F(JsPlumbOptionsFixture, OverlaysWriteTheirLocationOnlyAsANumber) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJsPlumbOverlays*)> Fill;
    const char* Expected;
  };
  const TCase cases[] = {
      {"an arrow at its defaults is left out of its list", [](auto* l) { l->Add(); }, "-"},
      {"a comma location and backwards",
       [](auto* l) {
         TIWZQJsPlumbOverlayArrow* a = l->Add()->OverlayArrowOptions();
         // A decimal comma is accepted and written as a point, so "0,5" becomes 0.5. The direction
         // backwards is written as -1.
         a->GetLocation()->Add("0,5");
         a->SetDirection(jspoadBackwards);
       },
       R"([["Arrow",{direction:-1,location:0.5}]])"},
      {"a location that is no number is left out",
       [](auto* l) {
         l->Add()->OverlayArrowOptions()->GetLocation()->Add("x");
         // Text that only begins like a number is refused as a whole, so nothing after the digits
         // can get into the script. Both arrows are then at their defaults, and the list gives
         // nothing.
         l->Add()->OverlayArrowOptions()->GetLocation()->Add("0.5);alert(1)//");
       },
       "-"},
      {"forwards is the library's default",
       [](auto* l) { l->Add()->OverlayArrowOptions()->SetDirection(jspoadForwards); }, "-"},
      {"a plain arrow and a diamond at their own foldback defaults",
       [](auto* l) {
         TIWZQJsPlumbOverlay* plain = l->Add();
         plain->SetOverlayType(jspotPlainArrow);
         // The default depends on the overlay's type: 1 for a plain arrow and 2 for a diamond are
         // not written.
         plain->OverlayPlainArrowOptions()->SetFoldBack(1);
         TIWZQJsPlumbOverlay* diamond = l->Add();
         diamond->SetOverlayType(jspotDiamond);
         diamond->OverlayDiamondOptions()->SetFoldBack(2);
       },
       "-"},
      {"the arrow's foldback default written for a plain arrow",
       [](auto* l) {
         TIWZQJsPlumbOverlay* plain = l->Add();
         plain->SetOverlayType(jspotPlainArrow);
         // 0.623 is the default of the ordinary arrow only. For a plain arrow it differs from 1
         // and therefore has to be written.
         plain->OverlayPlainArrowOptions()->SetFoldBack(0.623);
       },
       R"([["PlainArrow",{foldback:0.623}]])"},
      {"a label with its style, its text escaped",
       [](auto* l) {
         TIWZQJsPlumbOverlay* o = l->Add();
         o->SetOverlayType(jspotLabel);
         // The quote gets a backslash and the slash of the closing tag is escaped, so the text can
         // end neither the string literal nor the script element around it.
         o->OverlayLabelOptions()->SetLabelText("a\"</script>");
         o->OverlayLabelOptions()->GetLabelStyle()->SetColor("red");
         o->OverlayLabelOptions()->GetLabelStyle()->SetPadding(2);
       },
       R"([["Label",{label:"a\"<\/script>",labelStyle:{padding:2,color:"red"}}]])"},
  };
  for (const TCase& c : cases) {
    // Only the overlay list is changed by these cases, so clearing it is enough to start afresh.
    Global()->GetOverlays()->Clear();
    c.Fill(Global()->GetOverlays());
    EXPECT_EQ(Lit(Global()->GetOverlays()->GetJSon()), c.Expected) << c.Name;
  }
}

TEST_F(JsPlumbOptionsFixture, TheInstanceDefaultsAlwaysNameTheirContainerAndScope) {
  // The container is written as a jQuery call and not as a quoted string, and both names are taken
  // from the diagram's name.
  EXPECT_EQ(Lit(Global()), R"({Container:$("#D"),Scope:"jsPlumb_D_DefaultScope"})");
  Global()->SetMaxConnections(3);
  // False is written out here, while the untouched option was absent from the first literal. The
  // two added members land on either side of the container and scope.
  Global()->SetConnectionsDetachable(false);
  EXPECT_EQ(Lit(Global()),
            R"({maxConnections:3,Container:$("#D"),Scope:"jsPlumb_D_DefaultScope",ConnectionsDetachable:false})");
}

TEST_F(JsPlumbOptionsFixture, EndpointOptionsAlwaysCarryTheUuidAndBothRoles) {
  Panel1->GetEndPoints()->Add();
  // The second endpoint stands at index 1, so without an id of its own it is called PANEL1_1. Both
  // roles are written even though they are false.
  TIWZQJsPlumbEndPoint* second = Panel1->GetEndPoints()->Add();
  EXPECT_EQ(Lit(second->GetEndPointOptions()), R"({isTarget:false,isSource:false,uuid:"PANEL1_1"})");
  second->SetIsSource(true);
  // An id set by hand replaces the one made from the panel's name and the index.
  second->SetUniqueID("out");
  // A negative limit is written as it is.
  second->GetEndPointOptions()->SetMaxConnections(-1);
  second->GetEndPointOptions()->GetAnchor()->SetAnchorType(jspatContinuous);
  EXPECT_EQ(Lit(second->GetEndPointOptions()),
            R"({isTarget:false,maxConnections:-1,anchor:"Continuous",isSource:true,uuid:"out"})");
}

// An accessor for the options of one type raises an exception while another type is selected, and
// must not switch the type on the way.
TEST_F(JsPlumbOptionsFixture, ATypedAccessorOfAnotherTypeRefusesAndLeavesTheHolder) {
  struct TCase {
    std::function<void(TIWZQJsPlumbGlobalOptions*)> Read;
    const char* Message;
  };
  const TCase cases[] = {
      {[](auto* g) { g->GetAnchor()->AnchorPerimeterOptions(); },
       "Error: You can't use the options with selected AnchorType!"},
      {[](auto* g) { g->GetEndpoint()->EndpointDotOptions(); },
       "Error: You can't use the options with selected EndpointType!"},
      {[](auto* g) { g->GetConnector()->ConnectorFlowchartOptions(); },
       "Error: You can't use the options with selected ConnectorType!"},
      {[](auto* g) { g->GetOverlays()->Add()->OverlayLabelOptions(); },
       "Error: You can't use the options with selected OverlayType!"},
  };
  for (const TCase& c : cases) {
    Global()->ResetProps();
    // A position other than the default BottomCenter makes it visible if a refused call has reset
    // the anchor.
    Global()->GetAnchor()->AnchorStaticOptions()->SetStaticAnchor(jspaseCenter);
    try {
      c.Read(Global());
      // This records the failure without leaving the loop, so the remaining accessors are still
      // tried.
      ADD_FAILURE() << "no refusal for " << c.Message;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    // The first case asks this very anchor for perimeter options. It must still be static and at
    // Center afterwards.
    EXPECT_EQ(Global()->GetAnchor()->GetAnchorType(), jspatStatic);
    EXPECT_EQ(Lit(Global()->GetAnchor()), R"("Center")");
  }
}

// ---------------------------------------------------------------------------
// Bindings
// ---------------------------------------------------------------------------

namespace {
// The call that passes both arguments of the event on to the instance, together with the name of
// the input the list is posted in. Both connection list events contain it.
constexpr const char* kUpdate = R"(D_inst.updateConnectionsArr("D_conn_data", arguments[0], arguments[1]);)";
}  // namespace

// The diagram needs these two bindings to keep its posted list up to date, so they do not depend
// on a handler or a script being set.
TEST_F(JsPlumbOptionsFixture, TheInstanceBindsBothConnectionListEventsEvenWithNothingSet) {
  TIWZQJScript s;
  Diagram->GetJSPlumbEvents()->EventAttachmentScript(&s);
  EXPECT_EQ(Lines(s), std::string("D_inst.bind(\"connection\",function (info, originalEvent){") + kUpdate + "});\n" +
                          "D_inst.bind(\"connectionDetached\",function (info, originalEvent){" + kUpdate + "});\n");
}

TEST_F(JsPlumbOptionsFixture, AServerHandlerOnConnectionSendsTheConnectionsPlaceInThePostedList) {
  // The handler does nothing; that one is assigned is enough to add the request to the binding.
  Diagram->GetJSPlumbEvents()->GetOnConnection()->SetOnEvent([](rtl::TObject*, rtl::TStrings*) {});
  TIWZQJScript s;
  Diagram->GetJSPlumbEvents()->EventAttachmentScript(&s);
  // The list is updated before the request is started. The request names the event by its property
  // path and adds the connection's id, encoded for use in a URL.
  EXPECT_EQ(s.Get(0), std::string("D_inst.bind(\"connection\",function (info, originalEvent){") + kUpdate +
                          "   var url = \"&ajaxevent=JSPlumbEvents.OnConnection\"; url = url + "
                          "\"&connUniqueId=\"+encodeURIComponent(ZQJsPlumbConnUniqueId(info.connection));   "
                          "executeAjaxEvent(url,DIWCL,\"D.DoAjaxRequest\",true,null,true); });");
}

TEST_F(JsPlumbOptionsFixture, EachInstanceEventIsBoundByItsOwnProperty) {
  struct TCase {
    TIWZQJsPlumbEventsMember Set;
    const char* Line;
  };
  const TCase cases[] = {
      {jspevOnBeforeDrop, "D_inst.bind(\"beforeDrop\",function(info){return true;});"},
      {jspevOnContextmenu, "D_inst.bind(\"contextmenu\",function(info){return true;});"},
  };
  for (const TCase& c : cases) {
    // Takes away the script of the previous case, which would otherwise add a further line and
    // spoil the count.
    Diagram->GetJSPlumbEvents()->ResetProps();
    Diagram->GetJSPlumbEvents()->GetFuncValue(c.Set)->SetScript("function(info){return true;}");
    TIWZQJScript s;
    Diagram->GetJSPlumbEvents()->EventAttachmentScript(&s);
    // The two connection list bindings come first, so the event under test is the third line, at
    // index 2. The count is asserted first because that index is read next.
    ASSERT_EQ(s.GetCount(), 3);
    EXPECT_EQ(s.Get(2), c.Line);
  }
}

TEST_F(JsPlumbOptionsFixture, AConnectionBindsOnlyTheEventsItHas) {
  TIWZQJsPlumbEndPoint* a = Panel1->GetEndPoints()->Add();
  TIWZQJsPlumbEndPoint* b = Panel1->GetEndPoints()->Add();
  TIWZQJsPlumbConnection* c = a->ConnectTo(b);
  TIWZQJScript s;
  // Unlike the instance, a connection writes nothing when none of its events is set. The script is
  // still empty afterwards and can be used again below.
  c->GetEvents()->JSAttachEvents(&s);
  EXPECT_EQ(Lines(s), "");
  c->GetEvents()->GetOnMouseEnter()->SetScript("function(c,e){c.setHover(true);}");
  c->GetEvents()->JSAttachEvents(&s);
  EXPECT_EQ(Lines(s), "conn_0_inst.bind(\"mouseenter\",function(c,e){c.setHover(true);});\n");
}

TEST_F(JsPlumbOptionsFixture, AnEndpointBindsItsSevenElementEventsAndMaxConnections) {
  TIWZQJsPlumbEndPoint* ep = Panel1->GetEndPoints()->Add();
  TIWZQJsPlumbEndPointEvent* ev = ep->GetEvents();
  // The order must follow the index that GetFuncValue takes. Each script contains its own index,
  // so two events in the wrong order would show in the text.
  const char* const names[] = {"click",     "dblclick",  "contextmenu", "mouseenter",
                               "mouseleave", "mousedown", "mouseup",     "maxConnections"};
  std::string expected;
  // The bound covers the seven element events and maxConnections, which is the number of names
  // above; a new name needs a higher bound.
  for (int i = 0; i < 8; ++i) {
    ev->GetFuncValue(i)->SetScript("function(){f(" + std::to_string(i) + ");}");
    expected += std::string("PANEL1_0_inst.bind(\"") + names[i] + "\",function(){f(" + std::to_string(i) + ");});\n";
  }
  TIWZQJScript s;
  ev->JSAttachEvents(&s);
  EXPECT_EQ(Lines(s), expected);
}

TEST_F(JsPlumbOptionsFixture, AnEndpointsServerEventGoesThroughItsPanelsCallback) {
  // This endpoint only moves the next one to index 1, so that the index in the path is seen to be
  // the real one and not always 0.
  Panel1->GetEndPoints()->Add();
  TIWZQJsPlumbEndPoint* ep = Panel1->GetEndPoints()->Add();
  TIWZQJSonFunc* f = ep->GetEvents()->GetOnMouseUp();
  f->SetOnEvent([](rtl::TObject*, rtl::TStrings*) {});
  TIWZQJScript s;
  ep->GetEvents()->JSAttachEvents(&s);
  // The path starts at the panel, not at the diagram, and so the callback and the request variable
  // are also named after PANEL1.
  EXPECT_EQ(Lines(s),
            "PANEL1_1_inst.bind(\"mouseup\",function (endpoint, originalEvent){   "
            "var url = \"&ajaxevent=EndPoints.Items[1].Events.OnMouseUp\";   "
            "executeAjaxEvent(url,PANEL1IWCL,\"PANEL1.DoAjaxRequest\",true,null,true); } );\n");
  // The path leads back to the event from the panel.
  EXPECT_EQ(ZQGetFuncByPath(Panel1, "EndPoints.Items[1].Events.OnMouseUp"), f);
}

}  // namespace zqtest_jsplumb_options
