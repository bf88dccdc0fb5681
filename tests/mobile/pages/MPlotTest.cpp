// The mobile chart: drawn at the showing of its page (jqPlot cannot
// measure a hidden page), at once after a re-render of its own, and not at
// all outside a page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMPlot.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// The tests ask the chart for its render script under two conditions: where it sits, and whether
// it was itself re-rendered in a callback. On a page the draw call waits for the page's event;
// elsewhere the script stays empty until AjaxReRender sets the flag read by GetDirectAjaxReRender.
// ZQInstallAsyncRender, Page and Callback(true) come before that call.
class MPlotTest : public MobileFixture {
 protected:
  TIWZQJQMPlot* Add(const char* AName, vcl::TWinControl* AParent) {
    auto* p = rtl::Create<TIWZQJQMPlot>(Form);
    p->SetName(AName);
    p->SetParent(AParent);
    // One series with two points, (1,2) and (2,5). The text turns up unchanged as the value of
    // CHART_DATA in the script.
    p->SetJQPlotData("[[[1,2],[2,5]]]");
    return p;
  }
  TTestPage* NewPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page2");
    page->SetParent(Form);
    return page;
  }
};

// The opening part that both expected scripts share. Its variable names are built from the HTML
// name, so it fits only a chart added as Chart.
const char* const kVars =
    R"(var CHART_DATA = [[[1,2],[2,5]]];var CHARTJQObj = null;)"
    R"($.jqplot.config.srcLocation = "jqPlot\/";$.jqplot.config.pluginLocation = "jqPlot\/plugins\/";)";

TEST_F(MPlotTest, DrawnAtTheShowingOfItsPage) {
  auto* c = Add("Chart", NewPage());
  EXPECT_EQ(c->GetRenderScript(), std::string(kVars) +
                                      R"($(function(){ $(document).on("pageshow","#PAGE2", function(event) {)"
                                      R"(CHARTJQObj = $.jqplot("CHART",CHART_DATA,{});}); });)");
  // In the flow the chart needs its height.
  EXPECT_EQ(Element(c), R"(<div style="height:200px;border-style:none;" dir="ltr" id="CHART"></div>)");
  // The alignment was never set, so alTop is the chart's own default.
  EXPECT_EQ(c->GetAlign(), vcl::alTop);
}

TEST_F(MPlotTest, OutsideAPageOnlyAfterItsOwnReRender) {
  auto* c = Add("Chart", Form);
  // Without a page there is no pageshow to wait for, so even the variables are left out, not just
  // the draw call.
  EXPECT_EQ(c->GetRenderScript(), "");
  EXPECT_FALSE(c->GetDirectAjaxReRender());
  ZQInstallAsyncRender();
  Page();
  Callback(true);
  c->AjaxReRender();
  EXPECT_TRUE(c->GetDirectAjaxReRender());
  EXPECT_EQ(c->GetRenderScript(),
            std::string(kVars) +
                R"($(function(){ CHARTJQObj = $.jqplot("CHART",CHART_DATA,)"
                R"({seriesDefaults:{rendererOptions:{},trendline:{show:true,markerRenderer:{show:false}}}}); });)");
}

// AjaxReRender has two overloads, and both must set the mark. The first is tried on a page and the
// second directly on the form, so the mark does not depend on the parent.
TEST_F(MPlotTest, EveryReRenderMarksTheChart) {
  ZQInstallAsyncRender();
  Page();
  Callback(true);
  auto* a = Add("A", NewPage());
  a->AjaxReRender(false, false);
  EXPECT_TRUE(a->GetDirectAjaxReRender());
  auto* b = Add("B", Form);
  b->AjaxReRender(false, rramDefaultMethod, "", "");
  EXPECT_TRUE(b->GetDirectAjaxReRender());
}

}  // namespace zqtest_mobile
