// The chart control: its element and style sheet, the script files its
// options need, the creation script in its order, the data text kept inside
// the script, the chart actions guarded, the after-resize hook, drawing into
// an image and the reset.
#include <algorithm>

#include "core/framework/options/IWZQJQResponse.h"
#include "core/widgets/IWZQJQPlotThemes.h"
#include "platform/web/IWForm.h"
#include "tests/core/widgets/PlotTestSupport.h"

namespace zqtest_plot {

/// An image control as far as the chart needs one.
class TTestImage : public TIWZQJSContainer, public IIWZQJQCustomImageInterface {
  RTL_DECLARE_CLASS(TTestImage, TIWZQJSContainer)

 public:
  using TIWZQJSContainer::TIWZQJSContainer;
};
RTL_DEFINE_CLASS(TTestImage, "PlotControlTest") {}

// Plot, Form, Session and helpers such as Page, Callback and Answer come from TPlotFixture. The
// script texts expected below contain the element name IWCHART1, so they depend on the name the
// chart has in that fixture.
class PlotControlTest : public TPlotFixture {
 protected:
  TIWZQJQPlotOptions* Options() { return Plot->GetJQPlotOptions(); }
  // Keeps the links that begin with "jqPlot/" (rfind with position 0 is a prefix test) in the
  // order the chart gave them. The tests rely on that order when they look at the front and back
  // of the result.
  std::vector<std::string> Links() {
    rtl::TStringList list;
    Plot->GetScriptLinks(&list);
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
      if (list.Get(i).rfind("jqPlot/", 0) == 0) out.push_back(list.Get(i));
    return out;
  }
  // Builds the guard expected around a chart action. The typeof test has to come first, because
  // comparing an undeclared variable with null would throw in the browser; the null test covers
  // the time between the declaration and the creation of the chart. ACall goes in as it is and no
  // semicolon is added, so a call that is written without one must be passed without one.
  static std::string Guard(const std::string& ACall) {
    return R"(if ((typeof(IWCHART1JQObj) != "undefined") && (IWCHART1JQObj != null)) {)" + ACall + "}";
  }
};

TEST_F(PlotControlTest, ANewChartIsTwoHundredSquareAndWritesNoScript) {
  EXPECT_EQ(Plot->GetWidth(), 200);
  EXPECT_EQ(Plot->GetHeight(), 200);
  EXPECT_EQ(Plot->GetJQPlotData(), "[]");
  // An empty text is read back as "[]", the same as on a new chart, so both count as having no
  // data.
  Plot->SetJQPlotData("");
  EXPECT_EQ(Plot->GetJQPlotData(), "[]");
  // Without data there is no creation script, yet the page still has the element and its style
  // sheet.
  EXPECT_EQ(Plot->GetRenderScript(), "");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(dir="ltr")"));
  EXPECT_THAT(page, HasSubstr("jqPlot/jquery.jqplot.min.css"));
  EXPECT_THAT(page, Not(HasSubstr("IWCHART1JQObj =")));
}

TEST_F(PlotControlTest, TheCreationScriptInItsOrder) {
  ZQForceJavascriptDebug(false);
  Plot->SetJQPlotData("[[1,2],[2,4]]");
  Plot->GetJQPlotEvents()->GetOnBeforeInit()->SetScript("window.before = 1;");
  Plot->GetJQPlotEvents()->GetOnDataClick()->SetScript("function(ev, seriesIndex, pointIndex, data){c();}");
  // Has to differ from the default of 4, which the reset test shows, to be told apart from an
  // untouched setting.
  Plot->GetJQPlotConfig()->SetDashLength(5);
  Options()->GetTitle()->SetText("Orders");
  TIWZQJQPlotThemeEngine* themes = Plot->GetJQThemeEngine();
  themes->GetThemes()->Add()->SetName("Ocean");
  // The index points into the theme list, so the theme is added first; 0 is "Ocean", and -1 stands
  // for no active theme.
  themes->SetActiveThemeIndex(0);
  const std::string script = Plot->GetRenderScript();
  // The order matters to the browser. The data and the null chart variable are declared outside
  // the ready function, and the config is set before $.jqplot reads it. Inside the ready function
  // the chart is created first, then events are bound, and themes come last because they are
  // called on the chart object. The first part is taken from the event itself, so this comparison
  // alone would not notice if that part were empty.
  const std::string expected =
      Plot->GetJQPlotEvents()->GetOnBeforeInit()->GetScriptToExecute() +
      "var IWCHART1_DATA = [[1,2],[2,4]];var IWCHART1JQObj = null;"
      R"($.jqplot.config.dashLength = 5.;$.jqplot.config.srcLocation = "jqPlot\/";)"
      R"($.jqplot.config.pluginLocation = "jqPlot\/plugins\/";)"
      "$(function(){"
      R"(IWCHART1JQObj = $.jqplot("IWCHART1",IWCHART1_DATA,{title:{text:"Orders"}});)"
      R"($("#IWCHART1").bind("jqplotDataClick",function(ev, seriesIndex, pointIndex, data){c();});)" +
      Guard(R"(IWCHART1JQObj.themeEngine.newTheme({_name:"Ocean",seriesStyles:{}});)") +
      Guard(R"(IWCHART1JQObj.activateTheme("Ocean");)") + "});";
  EXPECT_EQ(script, expected);
  // Closes the gap left by the comparison above: the text given to OnBeforeInit must really be in
  // the script.
  EXPECT_THAT(script, HasSubstr("window.before = 1;"));
}

TEST_F(PlotControlTest, ADataEventGivesAnEmptyDataVariableAndTheDataFunction) {
  ZQForceJavascriptDebug(false);
  Plot->SetJQPlotData("[[1,2]]");
  // The handler does nothing; having one assigned is enough to change the script. The data text
  // set before is then not written: the variable is "[]" and the options get a dataRenderer
  // function instead.
  Plot->SetOnGetJQPlotData([](rtl::TObject*, ISuperObject&) {});
  const std::string script = Plot->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("var IWCHART1_DATA = [];"));
  EXPECT_THAT(script, HasSubstr("{dataRenderer:function(plot, options) {"));
  EXPECT_THAT(script, HasSubstr("ActionGetData"));
}

// An HTML parser ends a script element at "</script" even within a JavaScript string, so the slash
// is escaped; in a string "<\/" still means "</". The rows also show two ways of writing: "[[ 1 ,
// 2 ]]" comes out compact as "[[1,2]]", while the text with new Date keeps its spaces and has only
// the slash escaped. A plain variable name passes unchanged.
TEST_F(PlotControlTest, TheDataTextStaysInsideTheScript) {
  ZQForceJavascriptDebug(false);
  struct TCase {
    const char* Data;
    const char* Written;
  } cases[] = {
      {R"([["a</script><script>alert(1)</script>",1]])", R"([["a<\/script><script>alert(1)<\/script>",1]])"},
      {R"([[ 1 , 2 ]])", "[[1,2]]"},
      {"[[new Date(2026,0,1), 3]] // </script>", "[[new Date(2026,0,1), 3]] // <\\/script>"},
      {"myData", "myData"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Data);
    Plot->SetJQPlotData(c.Data);
    EXPECT_EQ(Plot->GetDataScript(), c.Written);
    EXPECT_THAT(Plot->GetRenderScript(), HasSubstr(std::string("var IWCHART1_DATA = ") + c.Written + ";"));
  }
}

TEST_F(PlotControlTest, ThePluginsTheOptionsNeedAreLinkedOnce) {
  ZQForceJavascriptDebug(true);
  TIWZQJQPlotOptions* o = Options();
  // The bar renderer is set here for the defaults and again for the one series, which gives the
  // two equal entries at the start of the expected list.
  o->GetSeriesDefaults()->SetRenderer(jqprBarRenderer);
  // A false Show does not keep the trendline file out: it is still in the expected list.
  o->GetSeriesDefaults()->GetTrendline()->SetShow(false);
  TIWZQJQPlotOptionsSeriesDefaults* s = o->GetSeries()->Add();
  s->SetRenderer(jqprBarRenderer);
  s->GetPointLabels()->SetShow(true);
  // Both canvas axis renderers need the canvas text renderer, so each brings its own entry for it,
  // placed before its own file.
  o->GetAxesDefaults()->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  o->GetAxesDefaults()->SetLabelRenderer(jqplrCanvasAxisLabelRenderer);
  TIWZQJQPlotOptionsAxesItem* x = o->GetAxes()->Add();
  x->GetOptions()->SetAxesRender(jqparDateAxisRenderer);
  o->GetLegend()->SetShow(true);
  o->GetLegend()->SetLegendRenderer(jqplrEnhancedLegendRenderer);
  o->GetCursor()->SetShow(true);
  o->GetDragable()->SetEnable(true);
  o->GetHighLighter()->SetShow(true);
  o->GetCanvasOverlay()->SetShow(true);
  TIWZQPluginsFilesToLoad list;
  Plot->GetJSFilesToLoad(&list);
  const std::string p = "jqPlot/plugins/";
  std::vector<std::string> files;
  for (int i = 0; i < list.GetCount(); ++i) files.push_back(list.Get(i));
  // Compares order and duplicates as well as names. The order does not follow the setters above:
  // the point labels were set after the trendline but are listed before it.
  EXPECT_EQ(files, (std::vector<std::string>{
                       p + "jqplot.barRenderer.js", p + "jqplot.barRenderer.js", p + "jqplot.pointLabels.js",
                       p + "jqplot.trendline.js", p + "jqplot.canvasTextRenderer.js",
                       p + "jqplot.canvasAxisTickRenderer.js", p + "jqplot.canvasTextRenderer.js",
                       p + "jqplot.canvasAxisLabelRenderer.js", p + "jqplot.dateAxisRenderer.js",
                       p + "jqplot.enhancedLegendRenderer.js", p + "jqplot.cursor.js", p + "jqplot.dragable.js",
                       p + "jqplot.highlighter.js", p + "jqplot.canvasOverlay.js"}));
  // A null list must be accepted; there is no result to check, only that the call returns.
  Plot->GetJSFilesToLoad(nullptr);
  list.RemoveRenderFile(jqptrCanvasAxisTickRenderer);
  EXPECT_EQ(list.IndexOf(p + "jqplot.canvasAxisTickRenderer.js"), -1);
  // The label renderer still needs the text renderer, so one entry must remain. The result would
  // be -1 if both were gone.
  EXPECT_EQ(list.IndexOf(p + "jqplot.canvasTextRenderer.js"), 4) << "the first of the two is removed";
  // Set after the list above was filled, so the parser file is missing there and shows up only in
  // the links fetched next.
  o->SetDataRendererType(jqpdrtJSON);
  std::vector<std::string> links = Links();
  // The library comes before its plugins, since they extend the $.jqplot object it creates.
  EXPECT_EQ(links.front(), "jqPlot/jquery.jqplot.js");
  EXPECT_EQ(links.back(), p + "jqplot.ciParser.js");
  // The page links each file once.
  Plot->SetJQPlotData("[[1]]");
  const std::string page = Page();
  // The file list held this name twice, so the duplicates are dropped on the way to the page.
  EXPECT_EQ(Count(page, "jqplot.barRenderer.js"), 1);
  EXPECT_EQ(Count(page, "jqplot.canvasTextRenderer.js"), 1);
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(Links().front(), "jqPlot/jquery.jqplot.min.js");
}

// Internet Explorer has a canvas of its own from version 9, so the rows for 7 and 8 get the
// emulation and the row for 9 does not.
TEST_F(PlotControlTest, TheCanvasEmulationGoesToOldInternetExplorerAlone) {
  ZQForceJavascriptDebug(true);
  struct TCase {
    const char* Agent;
    bool Emulated;
  } cases[] = {
      {"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; Trident/4.0)", true},
      {"Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)", true},
      {"Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)", false},
      {"Mozilla/5.0 Chrome/120.0", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Agent);
    iw::TIWApplication session("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", c.Agent,
                               "127.0.0.1");
    iw::gSetWebApplicationThreadVar(&session);
    const std::vector<std::string> links = Links();
    // The fixture's session is put back before any check. The local session ends with this pass of
    // the loop, and a failing ASSERT leaves the test at once; either would leave the thread
    // variable pointing at a dead object.
    iw::gSetWebApplicationThreadVar(&Session);
    ASSERT_FALSE(links.empty());
    if (c.Emulated) {
      EXPECT_EQ(links[0], "jqPlot/excanvas.js");
      EXPECT_EQ(links[1], "jqPlot/jquery.jqplot.js") << "the emulation comes before the library";
    } else {
      EXPECT_EQ(links[0], "jqPlot/jquery.jqplot.js");
      // Searches the whole list, so the emulation may not turn up further back either.
      EXPECT_EQ(std::count(links.begin(), links.end(), "jqPlot/excanvas.js"), 0);
    }
  }
}

TEST_F(PlotControlTest, ChartActionsAreGuarded) {
  ZQForceJavascriptDebug(false);
  ISuperObject options = SO("{axes:{xaxis:{min:1}}}");
  ISuperObject data = SO("[[1,2]]");
  // The js methods return the script text, so the rows can be filled by calling them directly. A
  // null object is written as "null". The first argument of jsInit goes in as raw script and needs
  // its own quotes. In jsReInitialize the data is the last argument of $.extend, so it wins over a
  // data entry in the options.
  struct TCase {
    std::string Script, Call;
  } cases[] = {
      {Plot->jsDestroyJQPlot(), "IWCHART1JQObj.destroy();"},
      {Plot->jsDrawJQPlot(), "IWCHART1JQObj.draw();"},
      {Plot->jsDrawSeries(nullptr, 2), "IWCHART1JQObj.drawSeries(null,2);"},
      {Plot->jsInit("'IWCHART1'", data, options), "IWCHART1JQObj.init('IWCHART1',[[1,2]],{axes:{xaxis:{min:1}}});"},
      {Plot->jsMoveSeriesToBack(1), "IWCHART1JQObj.moveSeriesToBack(1);"},
      {Plot->jsMoveSeriesToFront(0), "IWCHART1JQObj.moveSeriesToFront(0);"},
      {Plot->jsQuickInit(), "IWCHART1JQObj.quickInit();"},
      {Plot->jsRedraw(true), "IWCHART1JQObj.redraw(true);"},
      {Plot->jsReInitialize(data, options), "IWCHART1JQObj.replot($.extend({},{axes:{xaxis:{min:1}}},{data:[[1,2]]}));"},
      {Plot->jsReplot(nullptr), "IWCHART1JQObj.replot(null);"},
      {Plot->jsResetAxesScalenit(false, options), "IWCHART1JQObj.resetAxesScale(false,{axes:{xaxis:{min:1}}});"},
      {Plot->jsRestoreOriginalSeriesOrder(), "IWCHART1JQObj.restoreOriginalSeriesOrder()"},
      {Plot->jsRestorePreviousSeriesOrder(), "IWCHART1JQObj.restorePreviousSeriesOrder()"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script, Guard(c.Call));
  // The page is rendered first and the callback started after it, so that the scripts of the two
  // actions end up in the answer.
  Page();
  Callback(true);
  Plot->Redraw(true);
  Plot->MoveSeriesToFront(1);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(Guard("IWCHART1JQObj.redraw(true);")));
  EXPECT_THAT(answer, HasSubstr(Guard("IWCHART1JQObj.moveSeriesToFront(1);")));
}

TEST_F(PlotControlTest, TheAfterResizeHook) {
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(Plot->GetAfterResizeScript(), "");
  Plot->SetJQReDrawAfterResize(true);
  EXPECT_EQ(Plot->GetAfterResizeScript(), Guard("IWCHART1JQObj.replot({resetAxes:true});"));
  // With bars the stored barWidth of each series is cleared before the replot, so that the width
  // is worked out anew for the new size.
  Options()->GetSeriesDefaults()->SetRenderer(jqprBarRenderer);
  EXPECT_EQ(Plot->GetAfterResizeScript(),
            Guard("$.each(IWCHART1JQObj.series,function(index,series){series.barWidth = undefined;});"
                  "IWCHART1JQObj.replot({resetAxes:true});"));
  // No data was set in this test, so the hook is written even when no chart is created; its guard
  // then skips the call.
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("IWCHART1IWCL.OnZQAfterResize = function() {"));
}

TEST_F(PlotControlTest, ChartToImage) {
  ZQForceJavascriptDebug(false);
  auto* image = rtl::Create<TTestImage>(Form);
  image->SetName("IMG1");
  // The script draws the chart into a temporary image element, copies its src to the target and
  // removes it. Nothing is copied if the target is not on the page.
  EXPECT_EQ(Plot->jsChartToImage(image),
            R"(var jqplotImg = $("#IWCHART1").jqplotToImageElem(); var $img = $("#IMG1"); if ($img.length > 0) {)"
            R"(  $img[0].src = jqplotImg.src;  $(jqplotImg).remove(); } )");
  // Has the same base class as TTestImage but lacks the image interface, and for that it is
  // refused.
  auto* region = rtl::Create<TIWZQJSContainer>(Form);
  region->SetName("R1");
  try {
    Plot->jsChartToImage(nullptr);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Image cannot be nil.");
  }
  try {
    Plot->ChartToImage(region);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Invalid component type.");
  }
}

// Each part is first moved away from its default, so that a part the reset forgets would show up
// below.
TEST_F(PlotControlTest, TheResetGoesBackToANewChart) {
  Plot->SetJQPlotData("[[1]]");
  Options()->GetSeries()->Add();
  Options()->GetCursor()->SetShow(true);
  Options()->SetOnGetJQPlotData([](rtl::TObject*, ISuperObject&) {});
  Plot->GetJQPlotConfig()->SetDashLength(5);
  Plot->GetJQPlotEvents()->GetOnDataClick()->SetScript("function(){}");
  Plot->GetJQThemeEngine()->GetThemes()->Add()->SetName("Ocean");
  Plot->GetJQThemeEngine()->SetActiveThemeIndex(0);
  Plot->ResetJSonProps();
  EXPECT_EQ(Plot->GetJQPlotData(), "[]");
  EXPECT_EQ(Options()->GetSeries()->GetCount(), 0);
  EXPECT_FALSE(Options()->GetCursor()->GetShow());
  EXPECT_FALSE(Options()->GetRemote());
  EXPECT_EQ(Plot->GetJQPlotConfig()->GetDashLength(), 4);
  EXPECT_EQ(Plot->GetJQPlotEvents()->GetRenderEventScript(), "");
  EXPECT_EQ(Plot->GetJQThemeEngine()->GetThemes()->GetCount(), 0);
  EXPECT_EQ(Plot->GetJQThemeEngine()->GetActiveThemeIndex(), -1);
  // The data is back to "[]", so there is again no creation script, as on a new chart.
  EXPECT_EQ(Plot->GetRenderScript(), "");
}

}  // namespace zqtest_plot
