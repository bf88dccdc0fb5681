// The desktop chart: its published properties in order with their defaults,
// and a chart with axes, series and themes through the form file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "components/containers/IWZQJQPlot.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/TypInfo.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Adds nothing to the form fixture. Both tests create their charts with its Form as owner, which
// is why no chart is freed in a test body.
class PlotTest : public zqtest::TFormFixture<iw::TIWAppForm> {};

TEST_F(PlotTest, TheChartPropertiesArePublishedInTheirOrder) {
  std::vector<std::string> names;
  for (const rtl::TPropInfo* p : rtl::GetPropList(TIWZQJQPlot::StaticClass())) names.push_back(p->Name);
  const std::vector<std::string> chart = {"JQPlotOptions", "JQPlotData",         "JQPlotConfig",
                                          "JQPlotEvents",  "JQResizeOptions",    "JQThemeEngine",
                                          "OnGetJQPlotData", "OnGetJQPlotDataEx", "JQReDrawAfterResize"};
  // The search finds where the chart's own block starts, so published properties listed before it
  // do not matter. From there the nine names must follow one another without a gap, and a property
  // inserted between two of them fails the comparison.
  auto first = std::find(names.begin(), names.end(), chart.front());
  ASSERT_NE(first, names.end());
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(chart.size())), chart);
  auto* plot = rtl::Create<TIWZQJQPlot>(Form);
  plot->SetName("Chart1");
  EXPECT_FALSE(plot->GetJQReDrawAfterResize());
  // A property still at its default is left out of the text. The four names looked up below must
  // therefore be absent from a chart that has been given nothing but a name.
  const std::string text = rtl::ComponentToString(plot);
  for (const char* p : {"JQPlotData", "JQReDrawAfterResize", "JQThemeEngine.ActiveThemeIndex", "SeriesColors"})
    EXPECT_THAT(text, Not(HasSubstr(p))) << text;
}

TEST_F(PlotTest, AChartWithAxesSeriesAndThemesSurvivesTheFormFile) {
  rtl::RegisterClass(TIWZQJQPlot::StaticClass());
  auto* plot = rtl::Create<TIWZQJQPlot>(Form);
  plot->SetName("Chart1");
  plot->SetJQPlotData(R"([[["2026-01-01",3],["2026-02-01",5]]])");
  plot->SetJQReDrawAfterResize(true);
  TIWZQJQPlotOptions* o = plot->GetJQPlotOptions();
  TIWZQJQPlotOptionsAxesItem* x = o->GetAxes()->Add();
  x->SetAxisType(jqpoxyXAxis);
  x->GetOptions()->SetAxesRender(jqparDateAxisRenderer);
  x->GetOptions()->SetTickRenderer(jqptrCanvasAxisTickRenderer);
  x->GetOptions()->GetTickCanvasAxisOptions()->SetAngle(-30);
  TIWZQJQPlotOptionsSeriesDefaults* s = o->GetSeries()->Add();
  s->SetRenderer(jqprPieRenderer);
  s->GetPieRendererOptions()->SetShowDataLabels(true);
  s->GetPointLabels()->SetShow(true);
  o->GetLegend()->SetShow(true);
  o->GetLegend()->SetLegendRenderer(jqplrEnhancedLegendRenderer);
  o->GetCursor()->SetShow(true);
  // Swapping two entries makes the colour list differ from its default. An unchanged list is not
  // written, as the first test shows, and would prove nothing about reading it back.
  o->GetSeriesColors()->Exchange(0, 2);
  plot->GetJQPlotConfig()->SetDashLength(5);
  TIWZQJQPlotOptionsTheme* theme = plot->GetJQThemeEngine()->GetThemes()->Add();
  theme->SetName("Ocean");
  theme->SetSerie(jqpotsBar);
  theme->GetBarSeriesStyles()->SetBarWidth(20);
  plot->GetJQThemeEngine()->SetActiveThemeIndex(0);
  const std::string text = rtl::ComponentToString(plot);
  // The literal is taken from the original options, to be compared with the one the loaded chart
  // builds. Equal form text alone would not show that both charts send the same options to the
  // browser.
  const std::string literal = o->GetJSon()->AsJSon(false, true, false);
  // Has to come after the text is taken, which must still say Chart1. It frees that name in the
  // form, so the loaded chart can take it from the text without clashing with the first one.
  plot->SetName("Written");
  auto* loaded = rtl::Create<TIWZQJQPlot>(Form);
  rtl::ReadComponentFromString(text, loaded);
  EXPECT_EQ(rtl::ComponentToString(loaded), text);
  EXPECT_EQ(loaded->GetJQPlotOptions()->GetJSon()->AsJSon(false, true, false), literal);
  EXPECT_EQ(loaded->GetJQThemeEngine()->GetThemes()->GetItem(0)->GetBarSeriesStyles()->GetBarWidth(), 20);
  EXPECT_EQ(loaded->GetJQThemeEngine()->GetActiveThemeIndex(), 0);
  EXPECT_EQ(loaded->GetJQPlotData(), plot->GetJQPlotData());
  EXPECT_TRUE(loaded->GetJQReDrawAfterResize());
}

}  // namespace
