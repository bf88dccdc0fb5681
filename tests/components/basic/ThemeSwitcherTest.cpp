// The theme switcher: its option literal (the built-in list filtered by the
// two sets, small images, a developer's list, the computed paths), the
// theme links of a full render, the onSelect fixed script, the start-up
// script, the browser-side actions, and the posted theme taken only when
// the switcher offers it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/basic/IWZQJQThemeSwitcher.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_themeswitcher {

using namespace zq;

// Checks a theme switcher through the text it produces: option literal, start-up script, style
// sheet links and callback answer. Each test gets a fresh switcher named Ts1, changes options or
// posts a value, and compares strings; generated code writes that name in upper case, as in TS1
// and TS1_THEME. A posted theme passes through SetValueByName into the LoadTheme option, and the
// next Element call then links that theme's sheet. The expected theme list is rebuilt here by
// BuiltIn, so a change to the built-in themes must be repeated in its table.
class ThemeSwitcherFixture : public zqtest_checkbox::CheckBoxFixture {
 protected:
  // The base set-up runs first because Form, the switcher's parent, comes from it.
  void SetUp() override {
    CheckBoxFixture::SetUp();
    Ts = rtl::Create<TIWZQJQThemeSwitcher>(Form);
    Ts->SetName("Ts1");
    Ts->SetParent(Form);
  }
  TIWZQJQThemeSwitcherOptions* Opts() { return Ts->GetJQThemeSwitcherOptions(); }
  // Built anew from the current options on each call, so a test can change an option and simply
  // ask again.
  std::string Literal() { return Ts->JSonLiteral(Opts()->GetJSon()); }
  /// The built-in list as the literal writes it, with icons of `ASize`.
  static std::string BuiltIn(const std::string& ASize, bool AWithVader = true) {
    // Columns are title, name and the middle part of the icon's file name. The icon part cannot be
    // derived from the name: redmond uses windoze and vader uses black_matte. Row order matters,
    // since the result is compared as one string.
    const char* rows[][3] = {
        {"Black Tie", "black-tie", "black_tie"}, {"Blitzer", "blitzer", "blitzer"},
        {"Cupertino", "cupertino", "cupertino"}, {"Dark Hive", "dark-hive", "dark_hive"},
        {"Dot Luv", "dot-luv", "dot_luv"}, {"Eggplant", "eggplant", "eggplant"},
        {"Excite Bike", "excite-bike", "excite_bike"}, {"Flick", "flick", "flick"},
        {"Hot Sneaks", "hot-sneaks", "hot_sneaks"}, {"Humanity", "humanity", "humanity"},
        {"Le Frog", "le-frog", "le_frog"}, {"Mint Choc", "mint-choc", "mint_choco"},
        {"Overcast", "overcast", "overcast"}, {"Pepper Grinder", "pepper-grinder", "pepper_grinder"},
        {"Redmond", "redmond", "windoze"}, {"Smoothness", "smoothness", "smoothness"},
        {"South Street", "south-street", "south_street"}, {"Start", "start", "start_menu"},
        {"Sunny", "sunny", "sunny"}, {"Swanky Purse", "swanky-purse", "swanky_purse"},
        {"Trontastic", "trontastic", "trontastic"}, {"UI Darkness", "ui-darkness", "ui_dark"},
        {"UI Lightness", "ui-lightness", "ui_light"}, {"Vader", "vader", "black_matte"},
        {"jFace", "jface", "jface"}, {"jFlick", "jflick", "jflick"}, {"jMango", "jmango", "jmango"},
        {"jMetro", "jmetro", "jmetro"}, {"jWin8", "jwin8", "jwin8"}, {"Bootstrap", "bootstrap", "bootstrap"},
        {"Absolution", "absolution", "absolution"}, {"Aristo", "aristo", "aristo"}, {"Delta", "delta", "delta"},
        {"Selene", "selene", "selene"},
    };
    std::string list;
    for (const auto& r : rows) {
      // The std::string makes this a comparison of text; two plain char pointers would be compared
      // by address.
      if (!AWithVader && std::string(r[1]) == "vader") continue;
      // The comma depends on the list being empty, not on a row index, so a skipped row leaves no
      // stray separator. With size 90 the first entry is {title:"Black
      // Tie",name:"black-tie",icon:"theme_90_black_tie.png"}.
      list += std::string(list.empty() ? "" : ",") + "{title:\"" + r[0] + "\",name:\"" + r[1] + "\",icon:\"theme_" +
              ASize + "_" + r[2] + ".png\"}";
    }
    return "[" + list + "]";
  }

  TIWZQJQThemeSwitcher* Ts = nullptr;
};

TEST_F(ThemeSwitcherFixture, ANewSwitchersLiteral) {
  // The control's size comes back in the literal below as width:120 and buttonHeight:21, so a new
  // default size has to be changed in both places.
  EXPECT_EQ(Ts->GetWidth(), 120);
  EXPECT_EQ(Ts->GetHeight(), 21);
  EXPECT_EQ(Ts->GetPreload(), lspLoadTheme);
  EXPECT_EQ(Ts->GetPluginVersion(), "13092012");
  // The members come in the JSON object's own order.
  EXPECT_EQ(Literal(),
            R"({forceloadtheme:false,imgpath:"\/jq\/jquery_ui\/theme.switcher.images\/",loadTheme:"start",width:120,)"
            R"(onSelect:function (data){if (data) {  $('input[name=\"TS1_THEME\"]').val(data.name);  AddChangedControl("TS1_THEME"); } },)"
            "themes:" + BuiltIn("90") + R"(,buttonHeight:21,themepath:"\/ui-themes\/"})");
}

TEST_F(ThemeSwitcherFixture, SmallImagesSetsAndADevelopersListShapeTheThemes) {
  Opts()->SetSmallImages(true);
  // Small images change the icon size inside each entry from 90 to 30, besides adding the
  // smallimages member.
  EXPECT_THAT(Literal(), HasSubstr("themes:" + BuiltIn("30") + ",")) << Literal();
  EXPECT_THAT(Literal(), HasSubstr("smallimages:true"));
  Opts()->SetSmallImages(false);
  Opts()->SetDefaultThemes(ZQAllDefaultThemes().Exclude(jqdtVader));
  EXPECT_THAT(Literal(), HasSubstr("themes:" + BuiltIn("90", false) + ",")) << Literal();
  // The built-in list draws on two sets, so both must be emptied. No themes at all is still
  // written, as an empty array.
  Opts()->SetDefaultThemes({});
  Opts()->SetDefaultThemesEx({});
  EXPECT_THAT(Literal(), HasSubstr("themes:[],"));
  // The developer's list replaces the built-in one, sets or not.
  Opts()->SetDefaultThemes(ZQAllDefaultThemes());
  // Add returns the item already in the collection, so the setters that follow fill it in place.
  TIWZQJQThemeSwitcherOptionsTheme* mine = Opts()->GetThemes()->Add();
  mine->SetTitle("Mine \"</script>");
  mine->SetName("mine");
  mine->SetUrl("/css/mine.css");
  // The members keep an order of their own: url comes first although it was set last. The quote
  // becomes \" and the closing tag <\/script>, which keeps the title inside its string and the
  // script element open.
  EXPECT_THAT(Literal(), HasSubstr(R"(themes:[{url:"\/css\/mine.css",title:"Mine \"<\/script>",name:"mine"}],)"))
      << Literal();
  // The first built-in set was filled again above, so this shows that the developer's list wins
  // and is not merged.
  EXPECT_THAT(Literal(), Not(HasSubstr("black-tie")));
  // None of the server's settings is an option of the plugin.
  EXPECT_THAT(Literal(), Not(HasSubstr("DefaultThemes")));
  EXPECT_THAT(Literal(), Not(HasSubstr("jQueryUiVersion")));
}

TEST_F(ThemeSwitcherFixture, OwnPathsAndForcedLoadingAreWrittenAsGiven) {
  Opts()->SetImgPath("/my/icons/");
  Opts()->SetThemesPath("/my/themes/");
  Opts()->SetLoadThemeType(tsltForceLoadTheme);
  const std::string literal = Literal();
  EXPECT_THAT(literal, HasSubstr(R"(imgPath:"\/my\/icons\/")")) << literal;
  EXPECT_THAT(literal, HasSubstr(R"(themepath:"\/my\/themes\/")")) << literal;
  EXPECT_THAT(literal, HasSubstr("forceloadtheme:true")) << literal;
  // The match is case-sensitive: a path of one's own is written as imgPath, while the computed
  // default uses imgpath. Only one of them may appear.
  EXPECT_THAT(literal, Not(HasSubstr("imgpath"))) << literal;
  // A reset empties the theme folder again: the link of the theme base is written.
  Ts->ResetJSonProps();
  // The option itself stays empty after the reset; the default folder is worked out when the
  // literal is written.
  EXPECT_EQ(Opts()->GetThemesPath(), "");
  EXPECT_THAT(Literal(), HasSubstr(R"(themepath:"\/ui-themes\/")"));
}

TEST_F(ThemeSwitcherFixture, TheVersionOfJQueryUIIsNeitherChangedNorStored) {
  // The setter leaves the value alone, so the getter still reports 1.8.23.
  Opts()->SetjQueryUiVersion("9.9");
  EXPECT_EQ(Opts()->GetjQueryUiVersion(), "1.8.23");
  const rtl::TPropInfo* prop = rtl::GetPropInfo(Opts(), "jQueryUiVersion");
  // Stops the test here when the property is not found, before the pointer is passed on.
  ASSERT_NE(prop, nullptr);
  EXPECT_FALSE(Opts()->StoreProperty(prop));
}

TEST_F(ThemeSwitcherFixture, APreloadedThemeSheetByPreload) {
  struct TCase {
    TIWZQJQThemeSwitcherPreload Preload;
    bool Debug;
    const char* Theme;
  };
  const TCase cases[] = {
      {lspLoadTheme, false, "/ui-themes/start/jquery-ui.css?v=2.8.0.181\n"},
      {lspEmptyTheme, false, "/ui-themes/jquery-ui-no-theme.min.css?v=2.8.0.181\n"},
      {lspEmptyTheme, true, "/ui-themes/jquery-ui-no-theme.css?v=2.8.0.181\n"},
      {lspNone, false, ""},
  };
  for (const TCase& c : cases) {
    // The debug switch is global, so each row sets it and the loop is followed by a reset. It
    // decides between the plain and the .min sheet of the empty theme.
    ZQForceJavascriptDebug(c.Debug);
    Ts->SetPreload(c.Preload);
    Element(Ts);
    EXPECT_THAT(Links, HasSubstr("/css/jquery.ui.themeswitcher.css?v=2.8.0.181\n")) << Links;
    // Anchoring at the end also catches surplus links: for lspNone the expected theme is empty, so
    // the switcher's own sheet must come last.
    EXPECT_TRUE(Links.ends_with("/css/jquery.ui.themeswitcher.css?v=2.8.0.181\n" + std::string(c.Theme))) << Links;
  }
  ZQForceJavascriptDebug(false);
  Ts->SetPreload(lspLoadTheme);
  // A posted theme replaces start as the theme to load, which the next render shows in its link.
  Ts->SetValueByName("TS1_THEME", "le-frog");
  Element(Ts);
  EXPECT_THAT(Links, HasSubstr("/ui-themes/le-frog/jquery-ui.css?v=2.8.0.181\n"));
}

TEST_F(ThemeSwitcherFixture, AThemeIsTakenFromTheBrowserOnlyWhenTheSwitcherOffersIt) {
  struct TCase {
    const char* Posted;
    const char* LoadTheme;
  };
  // Theme names must match exactly: Le-Frog is refused although le-frog is offered. Refused values
  // leave the theme as it was.
  const TCase builtIn[] = {
      {"le-frog", "le-frog"}, {"selene", "selene"}, {"", "start"},          {"../../x", "start"},
      {"start/../x", "start"}, {"<script>", "start"}, {"Le-Frog", "start"}, {"no-such-theme", "start"},
      {"vader", "start"},  // left out of the set below
  };
  Opts()->SetDefaultThemes(ZQAllDefaultThemes().Exclude(jqdtVader));
  for (const TCase& c : builtIn) {
    // Set back for each row, because a refused post changes nothing: without this, le-frog from
    // the first row would still be there when the empty value is tried.
    Opts()->SetLoadTheme("start");
    Ts->SetValueByName("TS1_THEME", c.Posted);
    EXPECT_EQ(Opts()->GetLoadTheme(), c.LoadTheme) << c.Posted;
  }
  // With a list of its own, only its names (and the additional ones).
  Opts()->GetThemes()->Add()->SetName("mine");
  Opts()->GetAdditionalThemes()->Add()->SetName("extra_1");
  Opts()->GetThemes()->Add()->SetName("bad/name");
  // Being listed is not enough: bad/name is in the developer's list and is still refused. The name
  // le-frog fails because that list replaces the built-in themes.
  const TCase own[] = {{"mine", "mine"}, {"extra_1", "extra_1"}, {"le-frog", "start"}, {"bad/name", "start"}};
  for (const TCase& c : own) {
    Opts()->SetLoadTheme("start");
    // The lower-case input name is accepted too, unlike a theme name in another case.
    Ts->SetValueByName("ts1_theme", c.Posted);
    EXPECT_EQ(Opts()->GetLoadTheme(), c.LoadTheme) << c.Posted;
  }
  rtl::TStringList names;
  Ts->GetInputControlNames(&names);
  // IndexOf gives -1 for a missing name, and 0 is a valid position.
  EXPECT_GE(names.IndexOf("TS1_THEME"), 0);
}

TEST_F(ThemeSwitcherFixture, TheStartUpScriptAndTheScriptFiles) {
  const std::string literal = Literal();
  EXPECT_EQ(Ts->GetRenderScript(), R"($(function(){$("#TS1").themeswitcher()" + literal + ");});");
  rtl::TStringList files;
  Ts->GetScriptLinks(&files);
  const std::string text = files.GetText();
  // The line breaks in the expected text pin the order: preloadjs, then the switcher, then the
  // cookie plugin.
  EXPECT_THAT(text, HasSubstr("jquery_ui/preloadjs-0.6.0.min.js\r\njquery_ui/jquery.ui.themeswitcher.min.js\r\njquery.cookie.min.js"))
      << text;
  Opts()->SetBuildOnOpen(false);
  ZQForceJavascriptDebug(true);
  // Emptied so that the preloadjs entry of the first call cannot fail the next check.
  files.Clear();
  Ts->GetScriptLinks(&files);
  EXPECT_THAT(files.GetText(), Not(HasSubstr("preloadjs")));
  EXPECT_THAT(files.GetText(), HasSubstr("jquery_ui/jquery.ui.themeswitcher.js\r\njquery.cookie.js"));
  // The fixed lines of onSelect break with the debug switch.
  EXPECT_THAT(Ts->GetRenderScript(),
              HasSubstr("onSelect: function (data){if (data) {\r\n $('input[name=\\\"TS1_THEME\\\"]').val(data.name);\r\n "
                        "AddChangedControl(\"TS1_THEME\");\r\n}\r\n"))
      << Ts->GetRenderScript();
}

TEST_F(ThemeSwitcherFixture, TheControlsSizeIsTheButtonsAndTheDesignerWidensTheLink) {
  Ts->SetBounds(0, 0, 200, 30);
  EXPECT_THAT(Literal(), HasSubstr("width:200,"));
  EXPECT_THAT(Literal(), HasSubstr("buttonHeight:30,"));
  Ts->SetDesigning(true);
  // In the designer the link is made 13 narrower than the control: 200 gives 187.
  EXPECT_THAT(Ts->GetRenderScript(), HasSubstr(R"();$(".jquery-ui-switcher-link").width(187);});)"));
  Ts->SetDesigning(false);
}

TEST_F(ThemeSwitcherFixture, TheBrowserSideActions) {
  EXPECT_EQ(Ts->jsSetTheme("le-frog"), R"($("#TS1").data("plugin_themeswitcher").setTheme('le-frog');)");
  EXPECT_EQ(Ts->jsSetTheme("it's</script>"), R"($("#TS1").data("plugin_themeswitcher").setTheme('it\'s\u003C/script\u003E');)");
  EXPECT_EQ(Ts->jsGetTheme(), R"($("#TS1").data("plugin_themeswitcher").getTheme();)");
  Page();
  Callback(true);
  // The two overloads take members of different sets and send the theme's name. The second call
  // does not replace the first: both statements are expected in the answer.
  Ts->SetTheme(jqdtUIDarkness);
  Ts->SetThemeEx(jqdtxAristo);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(setTheme('ui-darkness');)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"(setTheme('aristo');)")) << answer;
  // Only the browser's answer changes the theme the server links.
  EXPECT_EQ(Opts()->GetLoadTheme(), "start");
}

}  // namespace zqtest_themeswitcher
