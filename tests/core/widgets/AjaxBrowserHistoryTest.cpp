// Browser history: the script that sets the fragment (with or without its
// "#", as a string literal), the hashchange binding that sends the fragment
// to the server, none without a handler, the plugin's file, and the fragment
// set before a full render.
#include <gmock/gmock.h>

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/widgets/IWZQJQAjaxBrowserHistoryBase.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_history {

using namespace zq;

/// A session with a form and a history "History1" (HISTORY1).
class HistoryFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base SetUp comes first because the history is created on its Form.
  void SetUp() override {
    TFormFixture::SetUp();
    History = rtl::Create<TIWZQJQCustomAjaxBrowserHistory>(Form);
    History->SetName("History1");
  }
  TIWZQJQCustomAjaxBrowserHistory* History = nullptr;
};

// Builds the expected script from a literal that is already quoted. Browsers fire hashchange only
// when the fragment really changes, so the else branch triggers the event by hand; without it,
// setting the current fragment again would not run the handlers.
std::string SetHash(const std::string& ALiteral) {
  return "if (window.location.hash != " + ALiteral + ") {window.location.hash = " + ALiteral +
         ";} else {$(window).trigger(\"hashchange\");}";
}

TEST_F(HistoryFixture, AddHash) {
  struct TCase {
    std::string Hash, Literal;
  } cases[] = {
      {"page2", R"("#page2")"},
      {"#page2", R"("#page2")"},
      {"", R"("")"},
      {"a\"b\\c</script>", R"("#a\"b\\c<\/script>")"},
      {"\");alert(1);//", R"("#\");alert(1);\/\/")"},
  };
  // A "#" is put in front unless the text has one or is empty. Quotes, backslashes and the slash
  // of a closing tag are escaped, so the fragment cannot end the string literal or the script
  // element around it.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Hash);
    EXPECT_THAT(During([&] { History->AddHash(c.Hash); }), HasSubstr(SetHash(c.Literal)));
  }
  // Deleting gives the same script as adding an empty fragment.
  EXPECT_THAT(During([&] { History->DeleteHash(); }), HasSubstr(SetHash(R"("")")));
}

// The plugin's file is on the page even when there is no handler to bind.
TEST_F(HistoryFixture, NoBindingWithoutAHandler) {
  EXPECT_EQ(History->GetRenderScript(), "");
  EXPECT_THAT(Page(), HasSubstr("/jq/bbq/jquery.ba-hashchange.min.js"));
  EXPECT_THAT(Page(), Not(HasSubstr("hashchange\",function")));
}

TEST_F(HistoryFixture, TheBindingSendsTheFragment) {
  TIWZQFunc* f = History->GetOnHashChange();
  EXPECT_TRUE(f->GetAjax());
  f->SetScript("show(hash)");
  // With a client script and no server event, the binding holds just the script, which can use the
  // local variable hash.
  EXPECT_EQ(History->GetRenderScript(),
            "$(function(){"
            R"(   $(window).bind("hashchange",function() {)"
            "     var hash = location.hash;"
            R"(     AddChangedControl("HISTORY1");)"
            "     show(hash);"
            "   });"
            " }); ");
  f->SetScript("");
  // An empty handler is enough: its presence adds the request, which carries the fragment
  // URL-encoded as Hash.
  f->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = History->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"(var url = "&ajaxevent=OnHashChange";)"));
  EXPECT_THAT(script, HasSubstr(R"(url = url + "&Hash="+encodeURIComponent(hash);)"));
  EXPECT_THAT(script, HasSubstr(R"(executeAjaxEvent(url,HISTORY1IWCL,"HISTORY1.DoAjaxRequest",true,null,true);)"));
}

TEST_F(HistoryFixture, DebugModeWritesLinesAndThePlainFiles) {
  History->GetOnHashChange()->SetScript("show(hash)");
  // The debug switch is global, so script and page are captured while it is on and it is turned
  // off again before the checks, keeping it from leaking into other tests.
  ZQForceJavascriptDebug(true);
  const std::string script = History->GetRenderScript();
  const std::string page = Page();
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(script,
            "$(function(){\r\n"
            "  $(window).bind(\"hashchange\",function() {\r\n"
            "    var hash = location.hash;\r\n"
            "    AddChangedControl(\"HISTORY1\");\r\n"
            "    show(hash);\r\n"
            "  });\r\n"
            "});\r\n");
  // Debug mode is off again here, so the name is the minified one, while the page captured earlier
  // names the plain file.
  EXPECT_EQ(JQHashChangeJS(), "bbq/jquery.ba-hashchange.min.js");
  EXPECT_THAT(page, HasSubstr("/jq/bbq/jquery.ba-hashchange.js"));
  EXPECT_THAT(page, Not(HasSubstr("ba-hashchange.min.js")));
}

TEST_F(HistoryFixture, AHashSetBeforeAFullRenderIsNavigatedTo) {
  History->SetHash("orders");
  EXPECT_THAT(Page(), HasSubstr(SetHash(R"("#orders")")));
  // An empty fragment writes nothing on a full render, whereas AddHash with an empty text still
  // writes its script.
  History->SetHash("");
  EXPECT_THAT(Page(), Not(HasSubstr("window.location.hash")));
}

}  // namespace zqtest_history
