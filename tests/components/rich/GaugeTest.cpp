// The two dial gauges: the start-up script with the option literal (id,
// value, level colours, member order, fractional limits), the refresh a value
// set during a callback sends, the script files and the form file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQGauge.h"
#include "components/rich/IWZQJQGaugeEx.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_gauge {

using namespace zq;

/// A form with a gauge "G1" and an extended gauge "GX".
class GaugeFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // Both gauges get their names before their parent, and the names reach the scripts: G1 becomes
  // the id and the variable G1Obj, GX becomes GXObj.
  void SetUp() override {
    TFormFixture::SetUp();
    Gauge = rtl::Create<TIWZQJQGauge>(Form);
    Gauge->SetName("G1");
    Gauge->SetParent(Form);
    Ex = rtl::Create<TIWZQJQGaugeEx>(Form);
    Ex->SetName("GX");
    Ex->SetParent(Form);
  }
  void TearDown() override {
    // Undoes the debug mode some tests switch on, which would change the script texts and file
    // names others expect.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  // Joins the file names into one text, one per line, so a test can check with a single substring
  // that two files follow each other directly.
  static std::string Links(TIWZQJSContainer* AControl) {
    rtl::TStringList list;
    AControl->GetScriptLinks(&list);
    return list.GetText();
  }

  TIWZQJQGauge* Gauge = nullptr;
  TIWZQJQGaugeEx* Ex = nullptr;
};

TEST_F(GaugeFixture, TheStartUpScriptCreatesTheGaugeWithItsIdAndAnyValueButZero) {
  struct TCase {
    int Min, Value;
    const char* Script;
  };
  // A value of 0 is left out, as is a minimum of 0, so the first case has only the id. The third
  // shows that negative numbers are written and that the minimum comes before the value.
  const TCase cases[] = {
      {0, 0, R"(var G1Obj = null;$(function(){G1Obj = new JustGage({id:"G1"});});)"},
      {0, 5, R"(var G1Obj = null;$(function(){G1Obj = new JustGage({value:5,id:"G1"});});)"},
      {-50, -10, R"(var G1Obj = null;$(function(){G1Obj = new JustGage({min:-50,value:-10,id:"G1"});});)"},
  };
  for (const TCase& c : cases) {
    Gauge->GetJQGaugeOptions()->SetMin(c.Min);
    Gauge->SetValue(c.Value);
    EXPECT_EQ(Gauge->GetRenderScript(), c.Script) << c.Value;
  }
  EXPECT_EQ(Gauge->GetWidth(), 150);
  EXPECT_EQ(Gauge->GetHeight(), 100);
}

TEST_F(GaugeFixture, InDebugModeTheStartUpScriptBreaksItsLines) {
  ZQForceJavascriptDebug(true);
  Gauge->SetValue(7);
  // Besides the line breaks, debug mode puts a blank before each member and after each colon; the
  // members and their order stay the same.
  EXPECT_EQ(Gauge->GetRenderScript(),
            "var G1Obj = null;\r\n$(function(){\r\nG1Obj = new JustGage({\r\n value: 7,\r\n id: \"G1\"\r\n});});\r\n");
}

TEST_F(GaugeFixture, DefaultLevelColoursAreNeitherWrittenNorStoredAndTwoAreAnArrayOfTwo) {
  TIWZQJQGaugeOptions* o = Gauge->GetJQGaugeOptions();
  EXPECT_FALSE(o->IsLevelColorsStored());
  // The last argument being false gives member names without quotes, as in a JavaScript literal.
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, false), R"({id:"G1"})");
  EXPECT_THAT(rtl::ComponentToString(Gauge), Not(HasSubstr("LevelColors")));
  EXPECT_EQ(o->GetDefaultLevelColors()->AsJSon(), R"(["#a9d70b","#f9c802","#ff0000"])");

  // The three default colours are real items of the list, so they have to be removed first;
  // otherwise the two new ones would be added behind them.
  o->GetLevelColors()->Clear();
  o->GetLevelColors()->Add()->SetColor("#00ff00");
  o->GetLevelColors()->Add()->SetColor("#0000ff");
  EXPECT_TRUE(o->IsLevelColorsStored());
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, false), R"({levelColors:["#00ff00","#0000ff"],id:"G1"})");

  // The two colours come back from the form file, not the three defaults.
  const std::string text = rtl::ComponentToString(Gauge);
  EXPECT_THAT(text, HasSubstr("LevelColors")) << text;
  // Frees the name G1, which the text carries, before a second gauge on the same form is loaded
  // from it.
  Gauge->SetName("GWritten");
  auto* loaded = rtl::Create<TIWZQJQGauge>(Form);
  rtl::ReadComponentFromString(text, loaded);
  TIWZQJQGaugeLevelColors* colours = loaded->GetJQGaugeOptions()->GetLevelColors();
  // Loading has to replace the three defaults a new gauge starts with; appending to them would
  // give five. The check stops the test here because the next lines index into the list.
  ASSERT_EQ(colours->GetCount(), 2);
  EXPECT_EQ(colours->Items(0)->GetColor(), "#00ff00");
  EXPECT_EQ(colours->Items(1)->GetColor(), "#0000ff");
}

TEST_F(GaugeFixture, TheGaugeWritesItsMembersInItsOwnOrderAndTheOldSwitchNames) {
  TIWZQJQGaugeOptions* o = Gauge->GetJQGaugeOptions();
  o->SetLabelFontColor("#123456");
  o->SetLevelColorsGradient(false);
  o->SetShowMinMax(false);
  o->SetShowInnerShadow(false);
  o->SetRefreshAnimationType(gatBounce);
  o->SetStartAnimationType(gatLeftRight);
  // The title needs two escapes: the quote, which would end the string, and the slash of
  // "</script>", which would end the script element.
  o->SetTitle("Stock \"</script>");
  o->SetGaugeWidthScale(0.5);
  // The members do not follow the order of the setters above. The enumeration values become the
  // library's own texts: gatBounce is written as "bounce" and gatLeftRight as "<>".
  EXPECT_EQ(o->GetJSon()->AsJSon(false, true, false),
            R"({gaugeWidthScale:0.5,refreshAnimationType:"bounce",showMinMax:false,labelFontColor:"#123456",)"
            R"(showInnerShadow:false,startAnimationType:"<>",levelColorsGradient:false,id:"G1",)"
            R"(title:"Stock \"<\/script>"})");
  // The literal's order is the JSON object's own; the declaration order is
  // that of the published properties (and of the form file).
  struct TCase {
    TIWZQJSon* Options;
    int Index;
    const char* Name;
  };
  const TCase cases[] = {
      {o, jqgoLevelColorsGradient, "LevelColorsGradient"}, {o, jqgoLabelFontColor, "LabelFontColor"},
      {o, jqgoShowInnerShadow, "ShowInnerShadow"},           {o, jqgoLabel, "Label_"},
      {Ex->GetJQGaugeExOptions(), jqgxLabelFontColor, "LabelFontColor"},
      {Ex->GetJQGaugeExOptions(), jqgxFormatNumber, "FormatNumber"},
  };
  // These numbers pin the declaration order. Inserting a property before one of them shifts its
  // index and fails here, even if the literal stays the same.
  EXPECT_EQ(jqgoLabelFontColor, 15);
  EXPECT_EQ(jqgxLabelFontColor, 8);
  EXPECT_EQ(jqgxFormatNumber, 34);
  for (const TCase& c : cases) EXPECT_EQ(c.Options->GetPropNameByIndex(c.Index), c.Name) << c.Index;
}

TEST_F(GaugeFixture, TheExtendedGaugeWritesFractionalLimitsAndValuesAsNumbers) {
  TIWZQJQGaugeExOptions* o = Ex->GetJQGaugeExOptions();
  // The extended gauge takes fractions for limits and value and writes them as plain numbers with
  // a point, without quotes.
  o->SetMin(-0.5);
  o->SetMax(99.75);
  o->SetSymbol("%");
  o->SetDonut(true);
  o->SetLabelFontColor("#123456");
  Ex->SetValue(-0.25);
  EXPECT_EQ(Ex->GetRenderScript(),
            R"(var GXObj = null;$(function(){GXObj = new JustGage({min:-0.5,max:99.75,labelFontColor:"#123456",)"
            R"(value:-0.25,id:"GX",donut:true,symbol:"%"});});)");
  EXPECT_FALSE(o->IsLevelColorsStored());
  // Inserting in front of the three defaults gives a list of four, and because it differs from the
  // default it is now written.
  o->GetLevelColors()->Insert(0)->SetColor("#000000");
  EXPECT_THAT(Ex->GetRenderScript(), HasSubstr(R"(levelColors:["#000000","#a9d70b","#f9c802","#ff0000"])"));
}

TEST_F(GaugeFixture, AValueQueuesARefreshOnlyDuringACallback) {
  // Set outside a callback, the values belong to the start-up script, so the answer contains no
  // script to execute.
  Gauge->SetValue(40);
  Ex->SetValue(12.5);
  EXPECT_THAT(Answer(), Not(HasSubstr("<execute>")));
  // The refresh alone: the gauge's element has nothing to update.
  EXPECT_EQ(During([&] { Gauge->SetValue(55); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[G1Obj.refresh(55);]]></execute>"
            "</response>");
  // Set twice in a callback: one refresh, to the last value.
  EXPECT_EQ(During([&] {
              // The first value never reaches the browser; the single refresh carries -5.
              Gauge->SetValue(60);
              Gauge->SetValue(-5);
            }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[G1Obj.refresh(-5);]]></execute>"
            "</response>");
  // The gauge already holds 12.5 from the start of the test, and the refresh is sent all the same:
  // an equal value is not filtered out.
  EXPECT_EQ(During([&] { Ex->SetValue(12.5); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[GXObj.refresh(12.5);]]></execute>"
            "</response>");
}

TEST_F(GaugeFixture, TheRefreshTexts) {
  EXPECT_EQ(Gauge->jsRefreshValue(-3), "G1Obj.refresh(-3);");
  struct TCase {
    double Value, Max;
    const char* Script;
  };
  // A negative maximum stands for none and is left out, whether -1 or -1.5, while 0 is a real
  // maximum and is written. The value itself may be negative.
  const TCase cases[] = {
      {12.5, -1, "GXObj.refresh(12.5);"},
      {12.5, 200, "GXObj.refresh(12.5,200);"},
      {1234567.125, -1, "GXObj.refresh(1234567.125);"},
      {0.1, 0, "GXObj.refresh(0.1,0);"},
      {-7, -1.5, "GXObj.refresh(-7);"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Ex->jsRefreshValue(c.Value, c.Max), c.Script) << c.Value << " " << c.Max;
  // Only the creation is returned, without the variable's declaration or the ready wrapper that
  // the start-up script puts around it.
  EXPECT_EQ(Gauge->jsInitPlugin(), R"(G1Obj = new JustGage({id:"G1"});)");
}

TEST_F(GaugeFixture, TheScriptFilesOfEitherGaugeInBothModes) {
  EXPECT_THAT(Links(Gauge), HasSubstr("justgage/raphael.2.1.0.min.js\r\njustgage/justgage.1.0.1.min.js\r\n"));
  EXPECT_THAT(Links(Ex), HasSubstr("justgage/raphael-2.1.4.min.js\r\njustgage/justgage.min.js\r\n"));
  // Only the justgage file changes to its readable form in debug mode; the raphael file stays
  // minified for both gauges.
  ZQForceJavascriptDebug(true);
  EXPECT_THAT(Links(Gauge), HasSubstr("justgage/raphael.2.1.0.min.js\r\njustgage/justgage.1.0.1.js\r\n"));
  EXPECT_THAT(Links(Ex), HasSubstr("justgage/raphael-2.1.4.min.js\r\njustgage/justgage.js\r\n"));
}

TEST_F(GaugeFixture, AFormFileKeepsTheValuesAndOptions) {
  Gauge->SetValue(-10);
  Gauge->GetJQGaugeOptions()->SetMin(-50);
  Ex->SetValue(42.5);
  Ex->GetJQGaugeExOptions()->SetMax(200);
  const std::string g = rtl::ComponentToString(Gauge), x = rtl::ComponentToString(Ex);
  // The texts carry the names G1 and GX, so the originals give them up before the copies are read.
  Gauge->SetName("GOld");
  Ex->SetName("XOld");
  auto* g2 = rtl::Create<TIWZQJQGauge>(Form);
  rtl::ReadComponentFromString(g, g2);
  auto* x2 = rtl::Create<TIWZQJQGaugeEx>(Form);
  rtl::ReadComponentFromString(x, x2);
  EXPECT_EQ(g2->GetValue(), -10);
  EXPECT_EQ(g2->GetJQGaugeOptions()->GetMin(), -50);
  // Three and not six: the default colours are not in the text, and the copy keeps just those it
  // was created with.
  EXPECT_EQ(g2->GetJQGaugeOptions()->GetLevelColors()->GetCount(), 3);
  EXPECT_EQ(x2->GetValue(), 42.5);
  EXPECT_EQ(x2->GetJQGaugeExOptions()->GetMax(), 200);
}

}  // namespace zqtest_gauge
