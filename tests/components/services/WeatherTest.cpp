// The weather widget: the start-up script with the literal, its fixed
// scripts by error display, a place computed in the browser, the setters of a
// callback, the reload, the links and the design view, the size it keeps,
// what the form file stores, and the web-font types registered at start-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/services/IWZQJQWeather.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWMimeTypes.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_weather {

using namespace zq;

// Every test starts with one widget named W, made with the form and parented to it. The name is
// part of the expected texts: scripts address the widget as "#W" and callback responses as id="W".
class WeatherFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    W = rtl::Create<TIWZQJQWeather>(Form);
    W->SetName("W");
    W->SetParent(Form);
  }
  void TearDown() override {
    // The debug flag belongs to the process, not to the widget. A test that ended early with the
    // flag on would otherwise pass line breaks and the full plugin file name on to the tests after
    // it.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQSimpleWeatherOptions* O() { return W->JQSimpleWeatherOptions(); }
  // Gives the links as one text with a line break after each entry, so that comparing it checks
  // their order as well as their presence.
  std::string Links() {
    rtl::TStringList list;
    W->GetScriptLinks(&list);
    return list.GetText();
  }
  TIWZQJQWeather* W = nullptr;
};

// A function of fixed script only is declared "function (" by the writer; "/" is written "\/" in a string literal.
constexpr const char* kSuccess = "success:function ($el, weather){ZQSWDefaultTemplate($el, this, weather);}";
// The message line is shared by two expectations: it is the whole error function of an untouched
// widget, and with jqswedText it follows the developer's own script.
constexpr const char* kRedLine =
    R"($("<div \/>").css({"padding": "5px", "color": "red"}).text(message.message).appendTo($el);)";

TEST_F(WeatherFixture, TheStartUpScriptRunsThePluginWithItsLiteral) {
  O()->SetLocation("Berlin");
  // The qualified call skips the widget's override and gives the container's part only, so the
  // comparison below shows exactly what the widget adds after it.
  const std::string base = W->TIWZQJQContainer::GetRenderScript();
  // Besides the location that was set, the literal carries the success and error functions though
  // no script was given for them. Of the two closing braces, the first ends the error function and
  // the second the literal.
  const std::string literal = std::string("{") + kSuccess + ",location:\"Berlin\",error:function ($el, message){" +
                              kRedLine + "}}";
  EXPECT_EQ(W->GetRenderScript(), base + "$(function(){$(\"#W\").simpleWeather(" + W->JSonLiteral(O()->GetJSon()) + ");});");
  EXPECT_EQ(W->JSonLiteral(O()->GetJSon()), literal);
  ZQForceJavascriptDebug(true);
  EXPECT_THAT(W->GetRenderScript(), HasSubstr("$(function(){\r\n$(\"#W\").simpleWeather("));
  // Cutting at the first "simpleWeather/" leaves out the links before the plugin, while the exact
  // comparison up to the end proves that none follow. The helper comes ahead of the plugin.
  // Without a match, find gives npos and substr throws, which also fails the test.
  EXPECT_EQ(Links().substr(Links().find("simpleWeather/")),
            "simpleWeather/jquery.simpleWeather.helper.js\r\nsimpleWeather/jquery.simpleWeather.js\r\n");
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(Links().substr(Links().find("simpleWeather/")),
            "simpleWeather/jquery.simpleWeather.helper.js\r\nsimpleWeather/jquery.simpleWeather.min.js\r\n");
}

// The display's line goes inside the developer's function, before its closing brace: "{mine();}"
// becomes "{mine();alert(message.message);}" with jqswedAlert and stays as it is with
// jqswedCustom.
TEST_F(WeatherFixture, TheErrorScriptFollowsTheDevelopersByErrorDisplay) {
  O()->GetOnError()->SetScript("function($el, message){mine();}");
  const struct {
    TIWZQJQSimpleWeatherErrorDisplay Display;
    std::string Error;
  } cases[] = {
      {jqswedCustom, "error:function($el, message){mine();}"},
      {jqswedText, std::string("error:function($el, message){mine();") + kRedLine + "}"},
      {jqswedAlert, "error:function($el, message){mine();alert(message.message);}"},
  };
  for (const auto& c : cases) {
    O()->SetErrorDisplay(c.Display);
    const std::string literal = W->JSonLiteral(O()->GetJSon());
    EXPECT_THAT(literal, HasSubstr(c.Error)) << c.Display;
    EXPECT_THAT(literal, HasSubstr(kSuccess));
    // The first letter is left out so that both "errorDisplay" and "ErrorDisplay" would be found.
    // The display only steers how the error function is written and must not reach the plugin as
    // an option.
    EXPECT_THAT(literal, Not(HasSubstr("rrorDisplay")));
  }
}

// With both a fixed place and a function set, only the function is written, under the same member
// name "location". The fixed text must be gone, not merely come second.
TEST_F(WeatherFixture, APlaceFunctionIsThePlace) {
  O()->SetLocation("Berlin");
  O()->GetLocationFn()->SetScript("function(){return $('#CITY').val();}");
  const std::string literal = W->JSonLiteral(O()->GetJSon());
  EXPECT_THAT(literal, HasSubstr("location:function(){return $('#CITY').val();}"));
  EXPECT_THAT(literal, Not(HasSubstr("Berlin")));
}

TEST_F(WeatherFixture, ACallbackRunsThePluginAgainWithTheChangedMembersOnly) {
  // The whole response is compared, so a second call or an extra member would show. The literal
  // holds location alone, without the success and error functions of the start-up script, and its
  // member names are quoted here.
  EXPECT_EQ(During([&] { O()->SetLocation("Berlin"); }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><control id=\"W\" type=\"IWREGION\">"
            "<style name=\"border-style\" value=\"double\"/><style name=\"border-width\" value=\"1px\"/><visibility><![CDATA[visible]]></visibility>"
            "<prop name=\"disabled\" value=\"false\"/><attr name=\"title\" remove=\"1\"/>"
            "<style name=\"height\" value=\"200px\"/><style name=\"width\" value=\"200px\"/></control>"
            "<execute><![CDATA[var ui=$(\"#W\"); ui.simpleWeather({\"location\":\"Berlin\"});]]></execute></response>");
  // Partial matches leave the order of the two members open. The unit is sent as the letter "c",
  // and the function stands without quotes, since in quotes the browser would take it for plain
  // text.
  const std::string both = During([&] {
    O()->SetTempUnit(jqwduCelsius);
    O()->GetLocationFn()->SetScript("function(){return 'Oslo';}");
  });
  EXPECT_THAT(both, HasSubstr("var ui=$(\"#W\"); ui.simpleWeather({"));
  EXPECT_THAT(both, HasSubstr("\"unit\":\"c\""));
  EXPECT_THAT(both, HasSubstr("\"location\":function(){return 'Oslo';}"));
  // The jsDo form only returns the script text; the Do form below puts the same text into the
  // callback's response.
  EXPECT_EQ(O()->jsDoGetWeatherInfo(), R"($("#W").data("plugin_simpleWeather").getWeather();)");
  EXPECT_THAT(During([&] { O()->DoGetWeatherInfo(); }), HasSubstr(R"($("#W").data("plugin_simpleWeather").getWeather();)"));
}

TEST_F(WeatherFixture, SizeCssAndWhatTheFormFileKeeps) {
  // The width of 150 is raised to 200, while the height of 300 is kept.
  W->SetBounds(10, 10, 150, 300);
  EXPECT_EQ(W->GetWidth(), 200);
  EXPECT_EQ(W->GetHeight(), 300);
  EXPECT_EQ(W->GetCss(), "ui-widget ui-widget-content ui-corner-all jquery-sw-container");
  std::string text = rtl::ComponentToString(W);
  // Nothing but the size has changed so far, so the week days, the class text and the border
  // options must be left out of the form text. Each appears only once it differs from its default,
  // as the next steps show for the first two.
  EXPECT_THAT(text, Not(HasSubstr("WeekDays")));
  EXPECT_THAT(text, Not(HasSubstr("Css")));
  EXPECT_THAT(text, Not(HasSubstr("BorderOptions.")));
  O()->GetStrings()->GetWeekDays()->Put(1, "Montag");
  text = rtl::ComponentToString(W);
  EXPECT_THAT(text, HasSubstr("WeekDays"));
  EXPECT_THAT(text, HasSubstr("Montag"));
  W->SetCss("my-weather");
  EXPECT_THAT(rtl::ComponentToString(W), HasSubstr("my-weather"));
}

TEST_F(WeatherFixture, TheStyleSheetIsLinkedOnThePageAndInTheDesignView) {
  EXPECT_THAT(Page(), HasSubstr("simpleWeather/jquery.simpleWeather.css"));
  W->SetDesigning(true);
  // The expected link tag stops at the opening quote of href and the path is checked by its end,
  // so the test does not depend on the URL base between them.
  const std::string design = W->RenderDesignHTML(nullptr)->Render();
  EXPECT_THAT(design, HasSubstr(R"(<link rel="stylesheet" type="text/css" media="screen" href=")"));
  EXPECT_THAT(design, HasSubstr("simpleWeather/jquery.simpleWeather.css"));
}

// No fixture is used, so no form or widget exists: the types must be there from start-up alone.
// The lookup takes the extension with its dot.
TEST(WeatherUnit, TheWebFontTypesAreRegisteredAtStartUp) {
  const std::pair<const char*, const char*> types[] = {
      {".svg", "image/svg+xml"},
      {".eot", "application/vnd.ms-fontobject"},
      {".otf", "application/octet-stream"},
      {".ttf", "application/octet-stream"},
      {".woff", "application/x-font-woff"},
  };
  for (const auto& [ext, type] : types) EXPECT_EQ(iw::TIWMimeTypes::GetAsString(ext), type) << ext;
}

}  // namespace zqtest_weather
