// The small pie chart: the square size, the markup and start-up script of
// each chart type, the update a value set during a callback sends, the
// change of chart type and the typed accessors, and text that must stay
// inside its literal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "components/rich/IWZQJQSimplePieChart.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWRenderContext.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_simplepiechart {

using namespace zq;

/// A form with a chart "PC" of 120 x 120.
class SimplePieChartFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Chart = rtl::Create<TIWZQJQSimplePieChart>(Form);
    Chart->SetName("PC");
    Chart->SetParent(Form);
    // The height of 80 is asked for on purpose: the chart makes itself square by its width, which
    // gives the 120 x 120 the tests count on.
    Chart->SetBounds(0, 0, 120, 80);
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  /// The chart's element as the form renders it; the page's style-sheet
  /// links go to `Links`.
  std::string Element() {
    // Renders just the chart, through its form and on a new page context, so the links collected
    // belong to this one rendering.
    iw::TIWPageContext40 page(&Session);
    iw::TIWContainerContext cc(Form, &Session);
    iw::TIWCompContext* ctx = Form->RenderChild(Chart, cc, &page);
    // Links is emptied first because a test may render several times.
    Links.clear();
    for (int i = 0; i < page.GetLinkFiles()->GetCount(); ++i) Links += page.GetLinkFiles()->Get(i) + "\n";
    // An empty string stands for a chart that gave no context or no markup, so a comparison fails
    // instead of a null pointer being used.
    return ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
  }
  std::string ScriptLinks() {
    rtl::TStringList list;
    Chart->GetScriptLinks(&list);
    return list.GetText();
  }

  TIWZQJQSimplePieChart* Chart = nullptr;
  std::string Links;
};

TEST_F(SimplePieChartFixture, TheChartStaysSquareAndCirclesTakeHalfAsRadius) {
  EXPECT_EQ(Chart->GetWidth(), 120);
  EXPECT_EQ(Chart->GetHeight(), 120);
  // The options made for the new type take their radius from the present size: 120 / 2 = 60.
  Chart->SetChartType(spctCircles);
  EXPECT_EQ(Chart->CirclesChartOptions()->GetRadius(), 60);
  // Width wins over height again: 75 x 300 becomes 75 x 75.
  Chart->SetBounds(0, 0, 75, 300);
  EXPECT_EQ(Chart->GetHeight(), 75);
  // Half of 75 is 37.5: the nearest integer, a half to the even one.
  EXPECT_EQ(Chart->CirclesChartOptions()->GetRadius(), 38);
}

TEST_F(SimplePieChartFixture, APieShowsTheNearestIntegerAndItsUpdateTheValueText) {
  Chart->SetValue(42.5);
  const std::string element = Element();
  // The markup shows 42 for 42.5 both in data-percent and in the label, since a half goes to the
  // even neighbour.
  EXPECT_THAT(element, HasSubstr(R"(<div id="PC_JQ" data-percent="42" class="easyPieChart" style="line-height: 120px;">)"
                                 R"(<span class="piechart-label">42%</span></div>)"))
      << element;
  EXPECT_THAT(Links, HasSubstr("simplePieChart/pieChart/jquery.easypiechart.css"));
  EXPECT_EQ(Chart->GetRenderScript(), R"($(function(){$("#PC_JQ").easyPieChart({size:120});});)");
  EXPECT_THAT(ScriptLinks(), HasSubstr("simplePieChart/pieChart/jquery.easypiechart.min.js"));
  // Back to 0 outside a callback, so that setting 42.5 again is a real change; an equal value
  // would send nothing.
  Chart->SetValue(0);
  // The update has two parts: the plugin gets the integer 42, while the label gets the full value,
  // "42.5%". The label thus gains its decimal with the first update.
  EXPECT_EQ(During([&] { Chart->SetValue(42.5); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA["
            R"($("#PC_JQ").data("easyPieChart").update(42);$("#PC_JQ").find(".piechart-label").text("42.5%");)"
            "]]></execute></response>");
  // The same value again sends nothing.
  EXPECT_THAT(During([&] { Chart->SetValue(42.5); }), Not(HasSubstr("<execute>")));
}

TEST_F(SimplePieChartFixture, RoundingIsToTheNearestWithHalvesToEven) {
  struct TCase {
    double Value;
    const char* Update;
  };
  // The cases tell this rounding from the usual one: 41.5 goes up to 42 and 42.5 down to 42, while
  // 42.51 is past the half and gives 43. -0.5 must come out as "0", without a minus sign.
  const TCase cases[] = {{41.5, "update(42)"}, {42.5, "update(42)"}, {42.51, "update(43)"}, {-0.5, "update(0)"}};
  for (const TCase& c : cases)
    EXPECT_THAT(Chart->PieChartOptions()->jsUpdateValue(c.Value), HasSubstr(c.Update)) << c.Value;
}

TEST_F(SimplePieChartFixture, PieOptionsGoIntoTheLiteralAndServerTextsStayOut) {
  TIWZQJQPieChartOptions* o = Chart->PieChartOptions();
  o->SetBarColor("#336699");
  o->SetLineCap(pclpSquare);
  o->SetLineWidth(8);
  // The animation is given as the text of an object. Its spaces are gone in the script,
  // "duration:300", so it goes in as an object and not as a quoted string.
  o->SetAnimate("{ duration: 300, enabled: false }");
  o->SetText("done");
  o->SetTextPrefix("~");
  // An empty suffix removes the default "%": the label reads "~done", where the text "done"
  // replaces the value.
  o->SetTextSuffix("");
  const std::string script = Chart->GetRenderScript();
  for (const char* part : {R"(barColor:"#336699")", R"(lineCap:"square")", "lineWidth:8", "size:120", "duration:300"})
    EXPECT_THAT(script, HasSubstr(part)) << script;
  // Text, prefix and suffix are worked into the label by the server, and the plugin's literal must
  // not carry them.
  for (const char* part : {"done", "textPrefix", "textSuffix"}) EXPECT_THAT(script, Not(HasSubstr(part))) << script;
  EXPECT_THAT(Element(), HasSubstr(R"(<span class="piechart-label">~done</span>)"));
}

TEST_F(SimplePieChartFixture, LabelTextStaysInsideItsLiteralAndTheMarkupEscapesIt) {
  TIWZQJQPieChartOptions* o = Chart->PieChartOptions();
  // One prefix, two escapes. In the script the quote becomes \" and each slash \/, so the string
  // can't end early. In the markup the quote and angle brackets become entities. The chart's value
  // was never set, hence "0%" in the element.
  o->SetTextPrefix("\"); alert(1); //</script>");
  EXPECT_EQ(o->jsSetText("5"),
            R"($("#PC_JQ").find(".piechart-label").text("\"); alert(1); \/\/<\/script>5%");)");
  EXPECT_THAT(Element(), HasSubstr(R"(<span class="piechart-label">&quot;); alert(1); //&lt;/script&gt;0%</span>)"));
}

TEST_F(SimplePieChartFixture, CirclifulIsWrittenAsDataAttributesAndDrawnAgainForANewValue) {
  // This type takes its options from the element's data attributes, which is why its start-up
  // script is a bare circliful() call.
  Chart->SetChartType(spctCircliful);
  TIWZQJQCirclifulChartOptions* o = Chart->CirclifulChartOptions();
  Chart->SetValue(30);
  std::string element = Element();
  EXPECT_THAT(element, HasSubstr(R"(data-text="30%")")) << element;
  EXPECT_THAT(element, HasSubstr(R"(data-percent="30")")) << element;
  EXPECT_THAT(element, HasSubstr(R"(data-dimension="120")")) << element;
  // Options left at their defaults write no attribute, so the plugin uses its own values for them.
  for (const char* absent : {"data-border", "data-fontsize", "data-type", "data-is-half", "data-iconsize"})
    EXPECT_THAT(element, Not(HasSubstr(absent))) << element;
  EXPECT_THAT(Links, HasSubstr("simplePieChart/circliful/jquery.circliful.css"));
  EXPECT_EQ(Chart->GetRenderScript(), R"($(function(){$("#PC_JQ").circliful();});)");
  EXPECT_THAT(ScriptLinks(), HasSubstr("simplePieChart/circliful/jquery.circliful.min.js"));

  o->SetFontSize(20);
  // 0 means no icon size: the attribute must stay away, whereas the font size of 20 is written
  // with its unit as "20px".
  o->SetIconSize(0);
  o->SetIsHalf(true);
  o->SetBorder(jqccbInline);
  // The literal is split before the "e" because a hex escape takes as many hex digits as follow;
  // "\x9Fe" would be read as one number. The expected text below is split for the same reason.
  o->SetText("<b>\"x\"</b> & Gr\xC3\xBC\xC3\x9F" "e");
  element = Element();
  for (const char* part : {R"(data-fontsize="20px")", R"(data-type="half")", R"(data-border="inline")",
                           "data-text=\"&lt;b&gt;&quot;x&quot;&lt;/b&gt; &amp; Gr\xC3\xBC\xC3\x9F" "e\""})
    EXPECT_THAT(element, HasSubstr(part)) << element;
  EXPECT_THAT(element, Not(HasSubstr("data-iconsize"))) << element;
  // The plugin has no update: a new value in a callback draws the chart again, with the value and its look.
  ZQInstallAsyncRender();
  const std::string answer = During([&] { Chart->SetValue(31); });
  // (the element travels inside a script string: its quotes are escaped)
  // It takes the place of the old one: a placeholder stands in for it until the new markup replaces it.
  for (const char* part : {R"(if (htmlElem.length > 0) { htmlElem.replaceWith($("<div id='PC_temp_id'></div>")); })",
                           R"(if (tempHtmlElem.length > 0) { tempHtmlElem.replaceWith(htm);)",
                           R"(data-percent=\"31\")", R"(data-type=\"half\")", R"($(\"#PC_JQ\").circliful();)"})
    EXPECT_THAT(answer, HasSubstr(part)) << answer;
  // The same value again sends nothing.
  EXPECT_THAT(During([&] { Chart->SetValue(31); }), Not(HasSubstr("<execute>")));
}

TEST_F(SimplePieChartFixture, CirclesDeclareTheirObjectAndFollowTheValue) {
  Chart->SetChartType(spctCircles);
  Chart->SetValue(42.5);
  TIWZQJQCirclesChartOptions* o = Chart->CirclesChartOptions();
  // The prefix is written into a function in the script, so its quote and its "</script>" must
  // both be escaped there.
  o->SetValuePrefix("\"</script>");
  // PC_JQObj is declared outside the ready function so that later update scripts can reach the
  // object made inside it. The start-up keeps the full 42.5, while jsUpdateValue rounds to 42.
  EXPECT_EQ(Chart->GetRenderScript(),
            R"(var PC_JQObj;$(function(){PC_JQObj = Circles.create({value:42.5,id:"PC_JQ",radius:60,)"
            R"(text:function(v){return "\"<\/script>"+v+"%";}});});)");
  EXPECT_THAT(Element(), HasSubstr(R"(<div id="PC_JQ"></div>)"));
  EXPECT_THAT(ScriptLinks(), HasSubstr("simplePieChart/circles/circles.min.js"));
  EXPECT_EQ(o->jsUpdateValue(42.5), "PC_JQObj.update(42);");
  // The two default colours count as not stored until the list differs from them.
  EXPECT_FALSE(o->IsColorsStored());
  EXPECT_EQ(o->DefaultColors()->AsJSon(), R"(["#D3B6C6","#4B253A"])");
  // Add extends the defaults instead of replacing them, so the literal then holds three colours.
  o->GetColors()->Add()->SetColor("#000000");
  EXPECT_TRUE(o->IsColorsStored());
  EXPECT_THAT(Chart->GetRenderScript(), HasSubstr(R"(colors:["#D3B6C6","#4B253A","#000000"])"));
}

TEST_F(SimplePieChartFixture, ASwitchOfTypeDropsTheOldSettingsAndTheWrongAccessorRaises) {
  Chart->PieChartOptions()->SetBarColor("#000000");
  Chart->SetChartType(spctCircles);
  EXPECT_THROW(Chart->PieChartOptions(), ESimplePieChartTypeCast);
  EXPECT_THROW(Chart->CirclifulChartOptions(), ESimplePieChartTypeCast);
  // The two checks above prove that an exception of this type is raised; this block adds its text.
  // Alone it would also pass if nothing were thrown.
  try {
    Chart->PieChartOptions();
  } catch (const ESimplePieChartTypeCast& e) {
    EXPECT_STREQ(e.what(), "Invalid ChartType!");
  }
  Chart->SetChartType(spctPieChart);
  // Returning to the pie brings new options with the default colour; the "#000000" set before the
  // first switch is gone. The options are fetched again after a switch and not kept from before.
  EXPECT_EQ(Chart->PieChartOptions()->GetBarColor(), "#ef1e25");
  EXPECT_EQ(Chart->GetChartOptionsClass(), TIWZQJQPieChartOptions::StaticClass());
}

TEST_F(SimplePieChartFixture, TheDesignViewFillsTheDivAndLinksTheSheetOfItsType) {
  Chart->SetDesigning(true);
  Chart->SetValue(42.5);
  std::string design = Chart->RenderDesignHTML(nullptr)->Render();
  EXPECT_THAT(design, HasSubstr(R"(<div id="PC_JQ" data-percent="42" class="easyPieChart" style="line-height: 120px;">)"
                                R"(<span class="piechart-label">42%</span></div>)"))
      << design;
  EXPECT_THAT(design, HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" )"
                                R"(href="css/simplePieChart/pieChart/jquery.easypiechart.css)"))
      << design;
  // A font in use is the label's look in the design view; the page itself leaves it to the sheet.
  Chart->GetIWFont()->SetEnabled(true);
  Chart->GetIWFont()->SetName("Times New Roman");
  Chart->GetIWFont()->SetColor(vcl::clGreen);
  design = Chart->RenderDesignHTML(nullptr)->Render();
  EXPECT_THAT(design, HasSubstr(R"(<div id="PC_JQ" data-percent="42" class="easyPieChart" style="line-height: 120px;)"
                                R"(font-family:Times New Roman;font-size:10pt;font-weight:normal;font-style:normal;)"
                                R"(color:#008000;">)"))
      << design;
  // Outside design mode the style ends after the line height, although the font is still enabled.
  Chart->SetDesigning(false);
  EXPECT_THAT(Element(), HasSubstr(R"(class="easyPieChart" style="line-height: 120px;">)"));
  Chart->SetDesigning(true);
  Chart->SetChartType(spctCircles);
  design = Chart->RenderDesignHTML(nullptr)->Render();
  EXPECT_THAT(design, HasSubstr(R"(<div id="PC_JQ"></div>)")) << design;
  // The circles type has no style sheet, so the link of the pie must be gone after the switch.
  EXPECT_THAT(design, Not(HasSubstr("<link"))) << design;
}

TEST_F(SimplePieChartFixture, AFormFileKeepsTheTypeItsOptionsAndTheValue) {
  Chart->SetChartType(spctCircles);
  Chart->CirclesChartOptions()->SetDuration(900);
  Chart->CirclesChartOptions()->GetColors()->Add()->SetColor("#123456");
  Chart->SetValue(12.25);
  const std::string text = rtl::ComponentToString(Chart);
  // The text names its component "PC", and the loaded chart takes that name on the same form, so
  // the written chart has to give it up first.
  Chart->SetName("PCOld");
  auto* loaded = rtl::Create<TIWZQJQSimplePieChart>(Form);
  rtl::ReadComponentFromString(text, loaded);
  EXPECT_EQ(loaded->GetChartType(), spctCircles);
  EXPECT_EQ(loaded->GetValue(), 12.25);
  EXPECT_EQ(loaded->CirclesChartOptions()->GetDuration(), 900);
  // Nobody set the radius: the loaded size of 120 must lead to 60 again.
  EXPECT_EQ(loaded->CirclesChartOptions()->GetRadius(), 60);
  // Two defaults and the added colour. Reading must not append the stored list to the defaults,
  // which would make five. The ASSERT protects the access to index 2.
  ASSERT_EQ(loaded->CirclesChartOptions()->GetColors()->GetCount(), 3);
  EXPECT_EQ(loaded->CirclesChartOptions()->GetColors()->Items(2)->GetColor(), "#123456");
}

}  // namespace zqtest_simplepiechart
