// Cookie attributes and the cookie plug-in calls: names and values are
// JavaScript string literals, attributes follow only when not all default.
// Attribute objects list their names in the JSON value model's order, and
// the writer escapes "/" as "\/" (the same text to the browser).
#include <gtest/gtest.h>

#include <string>

#include "core/framework/jqui/IWZQJQControlCookie.h"
#include "tests/core/framework/OptionTestSupport.h"

namespace {

using namespace zq;

// Gives each test a fresh cookie object with no owner, which the fixture frees itself.
struct CookieTest : ::testing::Test {
  TIWZQJQAjaxCookie* Cookie = rtl::Create<TIWZQJQAjaxCookie>(static_cast<rtl::TPersistent*>(nullptr), std::string());
  ~CookieTest() override { Cookie->Free(); }
};

// With all attributes at their defaults the calls carry no options argument at all, not even an
// empty object.
TEST_F(CookieTest, CreateReadAndRemoveWithoutAttributes) {
  EXPECT_EQ(Cookie->JsCreateCookie("theme", "dark", false), R"($.cookie("theme","dark"))");
  EXPECT_EQ(Cookie->JsReadCookie("theme"), R"($.cookie("theme"))");
  EXPECT_EQ(Cookie->JsRemoveCookie("theme"), R"($.removeCookie("theme"))");
}

// The expiry of 7 alone is enough to add the object; once more attributes are set, they all go
// into that same object.
TEST_F(CookieTest, AttributesFollowAsOneObject) {
  Cookie->SetExpires(7);
  EXPECT_EQ(Cookie->JsCreateCookie("theme", "dark", false), R"($.cookie("theme","dark",{"expires":7}))");
  Cookie->SetPath("/app");
  Cookie->SetDomain("example.org");
  Cookie->SetSecure(true);
  Cookie->SetRaw(true);
  // Removal passes the attributes on because a browser tells cookies apart by domain and path as
  // well as name; without them a cookie set for /app would not be found.
  EXPECT_EQ(Cookie->JsRemoveCookie("theme"),
            R"($.removeCookie("theme",{"raw":true,"secure":true,"domain":"example.org","expires":7,"path":"\/app"}))");
  // A read never passes the attributes: the plug-in would write them as the
  // cookie's value.
  EXPECT_EQ(Cookie->JsReadCookie("theme"), R"($.cookie("theme"))");
}

// When JsValue is false the value is quoted and escaped; when true it is inserted untouched, so
// the caller must supply a valid expression. The name is quoted and escaped either way.
TEST_F(CookieTest, TextIsAStringLiteralAndAnExpressionIsTakenAsItIs) {
  struct TCase {
    const char* Name;
    const char* Value;
    bool JsValue;
    const char* Expected;
  };
  // The third case keeps a value from ending the surrounding script element early, since
  // <\/script> is the same text to JavaScript but no closing tag to the HTML parser. The last
  // shows a caller passing a finished literal, which must not be quoted twice.
  const TCase cases[] = {
      {"q", R"(say "hi")", false, R"($.cookie("q","say \"hi\""))"},
      {"q", "a\\b\r\nc", false, R"($.cookie("q","a\\b\r\nc"))"},
      {"q", "</script>", false, R"($.cookie("q","<\/script>"))"},
      {R"(n"); alert(1); (")", "v", false, R"($.cookie("n\"); alert(1); (\"","v"))"},
      {"q", R"($("#E1").val())", true, R"($.cookie("q",$("#E1").val()))"},
      {"q", "\"ready\"", true, R"($.cookie("q","ready"))"},
  };
  // Most cases share the name q, so the value is printed to tell which one failed.
  for (const TCase& c : cases) EXPECT_EQ(Cookie->JsCreateCookie(c.Name, c.Value, c.JsValue), c.Expected) << c.Value;
}

// Each extended call overwrites the object's attributes with its arguments, then builds the script
// from them. Empty and false ones are left out, so only expires and path appear here.
TEST_F(CookieTest, ExtendedCallsStoreTheirAttributes) {
  EXPECT_EQ(Cookie->JsCreateCookieEx("a", "1", false, 3, "/", "", false, false),
            R"($.cookie("a","1",{"expires":3,"path":"\/"}))");
  EXPECT_EQ(Cookie->GetExpires(), 3);
  // Reading and removing reset the expiry: it belongs to creating.
  EXPECT_EQ(Cookie->JsReadCookieEx("a", "/", "", false, true), R"($.cookie("a"))");
  EXPECT_EQ(Cookie->GetExpires(), 0);
  // The read call stored raw as true even though its script shows no attributes.
  EXPECT_TRUE(Cookie->GetRaw());
  EXPECT_EQ(Cookie->JsRemoveCookieEx("a", "", "", false, false), R"($.removeCookie("a"))");
  // The path "/" left by the read call is replaced by the empty one given to the removal, which is
  // why that script has no options object.
  EXPECT_EQ(Cookie->GetPath(), "");
}

// These need no cookie object from the caller. An expiry of 0 counts as not set and is left out,
// and the read ignores the secure flag it is given.
TEST(CookieClassFunctions, UseATemporaryObject) {
  EXPECT_EQ(TIWZQJQAjaxCookie::JsAddCookie("n", "v", false, 0, "/", "", false, false), R"($.cookie("n","v",{"path":"\/"}))");
  EXPECT_EQ(TIWZQJQAjaxCookie::JsGetCookie("n", "", "", true, false), R"($.cookie("n"))");
  EXPECT_EQ(TIWZQJQAjaxCookie::JsDeleteCookie("n", "/", "", false, false), R"($.removeCookie("n",{"path":"\/"}))");
}

TEST(CookieOptions, MembersAndLiteral) {
  auto* ctl = rtl::Create<zqtest::TTestControl>(nullptr);
  auto* opts = static_cast<TIWZQJQCookieOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQCookieOptions::StaticClass(), ctl, "CookieOptions"));
  std::string props;
  // The _Events_ entry is skipped because only the cookie attributes are of interest. Each name is
  // followed by a space, hence the one at the end of the expected text.
  for (const rtl::TPropInfo* p : opts->GetPropList())
    if (p->Name != "_Events_") props += p->Name + " ";
  EXPECT_EQ(props, "Expires Path Domain Secure Raw ");
  EXPECT_EQ(opts->GetJSon()->AsJSon(false, true, true), "{}");
  opts->SetExpires(30);
  opts->SetSecure(true);
  // The written order, secure before expires, differs from the order of the properties checked
  // above.
  EXPECT_EQ(opts->GetJSon()->AsJSon(false, true, true), R"({"secure":true,"expires":30})");
  opts->Free();
  ctl->Free();
}

// Inserting at 0 moves the first cookie to index 1. The list hands back the same objects it
// returned from Add and Insert, already typed, so their cookie functions can be called without a
// cast.
TEST(CookieList, HoldsTypedCookies) {
  auto* ctl = rtl::Create<zqtest::TTestControl>(nullptr);
  auto* list = rtl::Create<TIWZQJQAjaxCookieList>(static_cast<rtl::TPersistent*>(ctl), std::string("Cookies"));
  TIWZQJQAjaxCookie* a = list->Add();
  a->SetPath("/");
  TIWZQJQAjaxCookie* b = list->Insert(0);
  b->SetExpires(2);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItem(0), b);
  EXPECT_EQ(list->GetItem(1), a);
  EXPECT_EQ(list->GetItem(1)->JsRemoveCookie("x"), R"($.removeCookie("x",{"path":"\/"}))");
  // Only the list is freed, not a and b, and it goes before the control it was created for.
  list->Free();
  ctl->Free();
}

}  // namespace
