// The MapQuery widgets: each kind's start-up line inside its map's init, the
// options of each kind, the links, the element's tag and style, and the
// binding between a widget and its map (order, a second assignment, a wrong
// control, either of the two freed).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/services/IWZQJQMapQueryWidgets.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/classes/StringList.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/services/MapQueryFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_mapquerywidgets {

using namespace zq;

// Tests widgets bound to a map by looking at the map's script, because the map and not the widget
// writes the start-up line. A test creates a widget with its kind, sets its options, binds it with
// SetMap and then reads the lines out of the map's init function. Links, tag and style are read
// from the widget itself. The order matters: the kind decides which options object exists, so it
// has to be set before any typed option getter is used.
class MapQueryWidgetsFixture : public zqtest::MapQueryFormFixture {
 public:
  // Leaves the widget unbound; the caller decides when SetMap runs. The bounds give the 150px
  // width and 120px height that the style test looks for.
  TIWZQJQMapQueryWidgets* AddWidget(const std::string& AName, TIWZQJQMqWidgets AKind) {
    auto* w = rtl::Create<TIWZQJQMapQueryWidgets>(Form);
    w->SetName(AName);
    w->SetParent(Form);
    w->SetBounds(10, 20, 150, 120);
    w->SetWidget(AKind);
    return w;
  }
  /// The widgets' lines of the map's init function: what stands between the
  /// map's last statement and the function's end.
  std::string InitWidgets() {
    // The markers enclose just the widget lines as long as the map has no layers and no centre,
    // because those would be written in the same place. The space after the last widget line stays
    // in the result. If the first marker is missing, the second search starts at npos and also
    // finds nothing, and the text returned then fails the comparison in a readable way.
    const std::string script = Map->GetRenderScript();
    const std::string from = "MAP_OLMAP = MAP_MQOBJ.olMap; ";
    const std::size_t at = script.find(from);
    const std::size_t end = script.find("} $(function(){", at);
    if (at == std::string::npos || end == std::string::npos) return "<no init function>";
    return script.substr(at + from.size(), end - at - from.size());
  }
  // Collects the container's links and the widget's full list separately, then keeps what lies
  // beyond the container's count. This relies on the inherited links coming first in the full
  // list.
  static std::vector<std::string> Links(TIWZQJQMapQueryWidgets* AWidget) {
    rtl::TStringList base, all;
    AWidget->TIWZQJQContainer::GetScriptLinks(&base);
    AWidget->GetScriptLinks(&all);
    std::vector<std::string> own;
    for (int i = base.GetCount(); i < all.GetCount(); ++i) own.push_back(all.Get(i));
    return own;
  }
  std::string Tag(TIWZQJQMapQueryWidgets* AWidget) {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(AWidget, nullptr, &page);
    iw::TIWHTMLTagPtr t = AWidget->RenderHTML(ctx);
    // No tag gives an empty string instead of a null access.
    return t ? t->Render() : std::string();
  }
  std::string Style(TIWZQJQMapQueryWidgets* AWidget) {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(AWidget, nullptr, &page);
    return AWidget->RenderStyle(ctx);
  }
};

TEST_F(MapQueryWidgetsFixture, EachKindStartsInsideItsMapsInitWithItsOptions) {
  struct TCase {
    TIWZQJQMqWidgets Kind;
    std::function<void(TIWZQJQMapQueryWidgets*)> Set;
    std::string Line;
  };
  // A kind with nothing changed writes its map and no other option. Quotes and "</" inside a title
  // are escaped, while the contents function is written as code without quotes. Auto height is set
  // in the second case but does not appear in its line: it acts on the element's style and is not
  // passed to the plugin.
  const std::vector<TCase> cases = {
      {mqwFeatureInfo, [](TIWZQJQMapQueryWidgets*) {},
       R"($("#W").mqFeatureInfo({map:"#MAP"}); )"},
      {mqwFeatureInfo,
       [](TIWZQJQMapQueryWidgets* w) {
         w->WidgetOptionsFeatureInfo()->SetTitle("Place \"</script>");
         w->WidgetOptionsFeatureInfo()->GetOnContents()->SetScript("function (feature){return feature.data.name;}");
         w->WidgetOptionsFeatureInfo()->SetAutoHeight(false);
       },
       R"($("#W").mqFeatureInfo({map:"#MAP",contents:function (feature){return feature.data.name;},)"
       R"(title:"Place \"<\/script>"}); )"},
      {mqwLayerControl, [](TIWZQJQMapQueryWidgets*) {}, R"($("#W").mqLayerControl({map:"#MAP"}); )"},
      {mqwLayerManager, [](TIWZQJQMapQueryWidgets* w) { w->WidgetOptionsLayerManager()->SetTitle("Layers"); },
       R"($("#W").mqLayerManager({map:"#MAP",title:"Layers"}); )"},
      {mqwMousePosition,
       [](TIWZQJQMapQueryWidgets* w) {
         w->WidgetOptionsMousePosition()->SetPrecision(4);
         w->WidgetOptionsMousePosition()->SetX("lon");
         // Set after x but written before it: the order in the line comes from the options class.
         w->WidgetOptionsMousePosition()->SetY("lat");
       },
       R"($("#W").mqMousePosition({map:"#MAP",precision:4,y:"lat",x:"lon"}); )"},
      {mqwOverviewMap,
       [](TIWZQJQMapQueryWidgets* w) {
         TIWZQJQMapQuerymqOverviewMap* o = w->WidgetOptionsOverviewMap();
         o->SetTitle("Overview");
         // The list is not empty to begin with; it holds "right" and "bottom". Without Clear the
         // new values would be added to those two.
         o->GetPosition()->Clear();
         o->GetPosition()->Add("left");
         o->GetPosition()->Add("top");
         o->SetWidth(120);
         o->SetHeight(90);
       },
       R"($("#W").mqOverviewMap({map:"#MAP",position:["left","top"],width:120,height:90,title:"Overview"}); )"},
      {mqwPopup,
       [](TIWZQJQMapQueryWidgets* w) {
         w->WidgetOptionsPopup()->SetPadding(4);
         w->WidgetOptionsPopup()->SetTitle("Place");
       },
       R"($("#W").mqPopup({map:"#MAP",padding:4,title:"Place"}); )"},
      {mqwZoomButtons, [](TIWZQJQMapQueryWidgets* w) { w->WidgetOptionsZoomButtons()->SetHome(true); },
       R"($("#W").mqZoomButtons({map:"#MAP",home:true}); )"},
      {mqwZoomSlider, [](TIWZQJQMapQueryWidgets*) {}, R"($("#W").mqZoomSlider({map:"#MAP"}); )"},
  };
  for (const TCase& c : cases) {
    TIWZQJQMapQueryWidgets* w = AddWidget("W", c.Kind);
    c.Set(w);
    // Bound after the options were set, which works because the line is put together when the map
    // renders.
    w->SetMap(Map);
    EXPECT_EQ(InitWidgets(), c.Line) << static_cast<int>(c.Kind);
    // Called for another map, the same line names that map.
    const std::string other = rtl::StringReplace(c.Line, "\"#MAP\"", "\"#OTHER\"", {rtl::rfReplaceAll});
    // The widget returns its line without a trailing space. The map adds the space when it joins
    // the lines, so it is added here before comparing.
    EXPECT_EQ(w->GetWidgetRenderScript("OTHER") + " ", other)
        << static_cast<int>(c.Kind);
    // The next case uses the name "W" again and expects a single line, so this widget has to be
    // gone from both the form and the map.
    w->Free();
  }
}

TEST_F(MapQueryWidgetsFixture, TheOneMethodWritesTheStartTheMapPlacesAndACallbackSendsNoOption) {
  TIWZQJQMapQueryWidgets* w = AddWidget("POP", mqwPopup);
  // Returns the script as separate entries, so the test sees that a start is exactly one entry and
  // that an unbound widget writes none, not even an empty one.
  auto firstRender = [&] {
    TIWZQJScript lines;
    w->WriteWidgetScript(&lines, nullptr);
    std::vector<std::string> entries;
    for (int i = 0; i < lines.GetCount(); ++i) entries.push_back(lines.Get(i));
    return entries;
  };
  EXPECT_EQ(firstRender(), std::vector<std::string>{}) << "no map, no start";
  w->SetMap(Map);
  EXPECT_EQ(InitWidgets(), R"($("#POP").mqPopup({map:"#MAP"}); )");
  EXPECT_EQ(firstRender(), std::vector<std::string>{R"($("#POP").mqPopup({map:"#MAP"});)"});
  EXPECT_EQ(w->GetRenderScript(), "") << "the map starts the widget, the widget has no start-up script of its own";
  // The plugins read their options when they start: a change in a callback
  // answers nothing and shows at the next render.
  During([] {});
  // Compared with an idle callback, so the test proves that the option changes added nothing to
  // the answer without fixing what an idle answer contains.
  EXPECT_EQ(During([&] {
              w->WidgetOptionsPopup()->SetTitle("New \"title\"");
              w->WidgetOptionsPopup()->SetPadding(4);
            }),
            During([] {}));
  EXPECT_EQ(InitWidgets(), R"($("#POP").mqPopup({map:"#MAP",padding:4,title:"New \"title\""}); )");
}

TEST_F(MapQueryWidgetsFixture, AnOverviewMapAtItsDefaultsAndTheDebugLayout) {
  TIWZQJQMapQueryWidgets* w = AddWidget("OV", mqwOverviewMap);
  w->SetMap(Map);
  // The position is written even at its default, unlike the width, height and title, which stay
  // out of the line until they are changed.
  EXPECT_EQ(InitWidgets(), R"($("#OV").mqOverviewMap({map:"#MAP",position:["right","bottom"]}); )");
  // The published string is not where the map's id comes from.
  w->GetWidgetOptions()->SetMap("#elsewhere");
  EXPECT_EQ(w->GetWidgetRenderScript("MAP"), R"($("#OV").mqOverviewMap({map:"#MAP",position:["right","bottom"]});)");
  ZQForceJavascriptDebug(true);
  // The debug layout puts each option on a line of its own, indented by one space per level, and
  // keeps the position's two values together on one line. The statement ends with a line break and
  // the indent for whatever follows.
  EXPECT_EQ(w->GetWidgetRenderScript("MAP"),
            "$(\"#OV\").mqOverviewMap({\r\n map: \"#MAP\",\r\n position: [\r\n  \"right\",\"bottom\"]\r\n});\r\n" +
                JQIdent(1));
}

TEST_F(MapQueryWidgetsFixture, TheElementHasNoStyleAttributeAndAutoHeightDropsTheHeight) {
  TIWZQJQMapQueryWidgets* w = AddWidget("W", mqwZoomButtons);
  EXPECT_THAT(Tag(w), Not(HasSubstr("style=")));
  // The height comes from the bounds, since this kind takes its size as set; it serves as the
  // comparison for the auto height kinds below.
  EXPECT_THAT(Style(w), HasSubstr("height:120px;"));
  struct TCase {
    TIWZQJQMqWidgets Kind;
    bool AutoHeight;
    bool HasHeight;
  };
  // Each kind is tried with auto height on and then off. The second row of a kind sets the same
  // kind again, which keeps the options object, so the same object is switched from true to false.
  for (const TCase& c : {TCase{mqwFeatureInfo, true, false}, TCase{mqwFeatureInfo, false, true},
                         TCase{mqwPopup, true, false}, TCase{mqwPopup, false, true}}) {
    w->SetWidget(c.Kind);
    if (c.Kind == mqwPopup)
      w->WidgetOptionsPopup()->SetAutoHeight(c.AutoHeight);
    else
      w->WidgetOptionsFeatureInfo()->SetAutoHeight(c.AutoHeight);
    const std::string style = Style(w);
    // Any property name ending in "height:" would count as a match, so a style without the height
    // must not contain one of those either.
    EXPECT_EQ(style.find("height:") != std::string::npos, c.HasHeight) << style;
    EXPECT_THAT(style, HasSubstr("width:150px;"));
  }
}

TEST_F(MapQueryWidgetsFixture, TheLinksOfEachKind) {
  TIWZQJQMapQueryWidgets* w = AddWidget("W", mqwNone);
  const std::string tmpl = "MapjQuery/jquery.tmpl.js";
  // The template script is linked even when no kind is chosen, and it comes before the plugins.
  // The popup kind links popup.js before mqPopup.js, and the layer manager adds the legend script
  // after its own.
  const std::vector<std::pair<TIWZQJQMqWidgets, std::vector<std::string>>> cases = {
      {mqwNone, {tmpl}},
      {mqwFeatureInfo, {tmpl, "MapjQuery/jquery.mapquery.mqFeatureInfo.js"}},
      {mqwLayerControl, {tmpl, "MapjQuery/jquery.mapquery.mqLayerControl.js"}},
      {mqwLayerManager, {tmpl, "MapjQuery/jquery.mapquery.mqLayerManager.js", "MapjQuery/jquery.mapquery.legend.js"}},
      {mqwMousePosition, {tmpl, "MapjQuery/jquery.mapquery.mqMousePosition.js"}},
      {mqwOverviewMap, {tmpl, "MapjQuery/jquery.mapquery.mqOverviewMap.js"}},
      {mqwPopup, {tmpl, "MapjQuery/jquery.mapquery.popup.js", "MapjQuery/jquery.mapquery.mqPopup.js"}},
      {mqwZoomButtons, {tmpl, "MapjQuery/jquery.mapquery.mqZoomButtons.js"}},
      {mqwZoomSlider, {tmpl, "MapjQuery/jquery.mapquery.mqZoomSlider.js"}},
  };
  for (const auto& [kind, links] : cases) {
    w->SetWidget(kind);
    EXPECT_EQ(Links(w), links) << static_cast<int>(kind);
  }
  // Without a map or without a kind: the element and the links, no script.
  EXPECT_EQ(w->GetWidgetRenderScript("MAP"), "");
  w->SetWidget(mqwNone);
  w->SetMap(Map);
  EXPECT_EQ(w->GetWidgetOptions(), nullptr);
  EXPECT_EQ(w->GetWidgetRenderScript("MAP"), "");
  EXPECT_EQ(InitWidgets(), "");
  EXPECT_EQ(w->GetRenderScript(), w->TIWZQJQContainer::GetRenderScript());
}

TEST_F(MapQueryWidgetsFixture, ChangingTheKindReplacesTheOptions) {
  TIWZQJQMapQueryWidgets* w = AddWidget("W", mqwPopup);
  w->WidgetOptionsPopup()->SetTitle("Mine");
  w->WidgetOptionsPopup()->SetPadding(3);
  w->SetWidget(mqwPopup);
  EXPECT_EQ(w->WidgetOptionsPopup()->GetTitle(), "Mine") << "the same kind keeps its options";
  w->SetWidget(mqwZoomButtons);
  EXPECT_EQ(w->GetWidgetOptions()->ClassType(), TIWZQJQMapQuerymqZoomButtons::StaticClass());
  EXPECT_THROW(w->WidgetOptionsPopup(), rtl::EInvalidCast);
  w->SetWidget(mqwPopup);
  // Going to another kind and back builds a new options object, so the title is the default again
  // and the padding returns from 3 to 10.
  EXPECT_EQ(w->WidgetOptionsPopup()->GetTitle(), "Feature popup") << "the popup settings are gone";
  EXPECT_EQ(w->WidgetOptionsPopup()->GetPadding(), 10);
  // Reset: no kind, no options.
  w->ResetJSonProps();
  EXPECT_EQ(w->GetWidget(), mqwNone);
  EXPECT_EQ(w->GetWidgetOptions(), nullptr);
}

TEST_F(MapQueryWidgetsFixture, BindingOrderASecondAssignmentAndAWrongControl) {
  TIWZQJQMapQueryWidgets* zoom = AddWidget("ZOOM", mqwZoomButtons);
  TIWZQJQMapQueryWidgets* mouse = AddWidget("MOUSE", mqwMousePosition);
  // The widget created second is bound first. The lines expected below follow the order of
  // binding, not the order of creation.
  mouse->SetMap(Map);
  zoom->SetMap(Map);
  // Binding to the same map again must neither add a second entry nor move the widget, so the
  // count stays at 2.
  zoom->SetMap(Map);
  EXPECT_EQ(Map->GetMapQueryWidgets().size(), 2u);
  EXPECT_EQ(InitWidgets(),
            R"($("#MOUSE").mqMousePosition({map:"#MAP"}); $("#ZOOM").mqZoomButtons({map:"#MAP"}); )");

  auto* button = rtl::Create<TIWZQJQButton>(Form);
  button->SetName("BTN");
  button->SetParent(Form);
  try {
    zoom->SetMap(button);
    // Reached when no exception came. ADD_FAILURE records the failure without throwing, so the
    // check on the previous map below still runs.
    ADD_FAILURE() << "a button was taken as a map";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "You can assign to TIWZQJQMapQuery only!");
  }
  EXPECT_EQ(zoom->GetMap(), Map) << "the previous map stays";

  // Another map takes the widget from the first.
  auto* other = rtl::Create<TIWZQJQMapQuery>(Form);
  other->SetName("MAP2");
  other->SetParent(Form);
  // Binding to a new map has to remove the widget from the old one, or both maps would start the
  // same element.
  mouse->SetMap(other);
  EXPECT_EQ(InitWidgets(), R"($("#ZOOM").mqZoomButtons({map:"#MAP"}); )");
  EXPECT_THAT(other->GetRenderScript(), HasSubstr(R"($("#MOUSE").mqMousePosition({map:"#MAP2"}); })"));
  // A widget that goes leaves its map; nil unbinds.
  zoom->Free();
  EXPECT_EQ(InitWidgets(), "");
  mouse->SetMap(nullptr);
  EXPECT_TRUE(other->GetMapQueryWidgets().empty());
}

TEST_F(MapQueryWidgetsFixture, AMapFreedInACallbackLeavesTheWidgetWithoutScript) {
  TIWZQJQMapQueryWidgets* w = AddWidget("ZOOM", mqwZoomButtons);
  w->SetMap(Map);
  EXPECT_THAT(Page(), HasSubstr(R"($("#ZOOM").mqZoomButtons({map:"#MAP"});)"));
  During([&] {
    // The map is freed while the widget still refers to it, so the widget has to drop its
    // reference at that moment.
    Map->Free();
    // The fixture's pointer is cleared as well, because it would otherwise point to a freed
    // object.
    Map = nullptr;
  });
  EXPECT_EQ(w->GetMap(), nullptr);
  EXPECT_EQ(w->GetWidgetRenderScript("MAP"), "");
  const std::string page = Page();
  // The element and its plugin link do not depend on the map and stay on the page; just the
  // start-up call is gone.
  EXPECT_THAT(page, HasSubstr("id=\"ZOOM\""));
  EXPECT_THAT(page, Not(HasSubstr("mqZoomButtons(")));
  EXPECT_THAT(page, HasSubstr("jquery.mapquery.mqZoomButtons.js"));
}

}  // namespace zqtest_mapquerywidgets
