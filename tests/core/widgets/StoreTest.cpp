// Client storage: the scripts that store, remove, clear and ask for a value
// (names and values as string literals), the callback registered at render,
// and the value read back as the events deliver it: JSON objects with their
// escapes intact, plain text as a JSON string, a missing key as null.
#include <gmock/gmock.h>

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/widgets/IWZQJQStore.h"
#include "platform/rtl/SysUtils.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_store {

using namespace zq;

/// A session with a form and a store "Store1" (STORE1).
class StoreFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Store = rtl::Create<TIWZQJQStore>(Form);
    Store->SetName("Store1");
    Store->SetOnGetPropValue(TIWZQJQStoreOnGetPropValue([this](rtl::TObject*, const std::string& v) { Text = v; }));
    Store->SetOnGetPropValueEx(TIWZQJQStoreOnGetPropValueEx([this](rtl::TObject*, ISuperObject v) { Value = v; }));
  }
  /// The callback as the browser calls it.
  void ReadBack(const std::string& AIsObj, const std::string& APropVal) {
    rtl::TStringList params;
    params.Add("isobj=" + AIsObj);
    params.Add("propval=" + APropVal);
    Store->DoGetPropValue(&params);
  }

  TIWZQJQStore* Store = nullptr;
  std::string Text;
  ISuperObject Value;
};

TEST_F(StoreFixture, Scripts) {
  EXPECT_EQ(TIWZQJQStore::GetPluginVersion(), "v1.3.14");
  EXPECT_EQ(Store->GetStoreCallbackName(), "STORE1.");
  for (const char* name : {"OnGetPropValue", "OnGetPropValueEx"})
    EXPECT_NE(rtl::GetPropInfo(TIWZQJQStore::StaticClass(), name), nullptr) << name;
  struct TCase {
    std::string Name, Value, Script;
  } cases[] = {
      {"theme", "blue", R"(store.set("theme",'blue');)"},
      {"k", "it's", R"(store.set("k",'it\'s');)"},
      {"a\"b\\c", "x\\\"y", R"(store.set("a\"b\\c",'x\\\"y');)"},
      {"</script>", "</script><b>", R"(store.set("<\/script>",'\u003C/script\u003E\u003Cb\u003E');)"},
      {"\");alert(1);//", "');alert(1);//", R"(store.set("\");alert(1);\/\/",'\');alert(1);//');)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Store->jsStore(c.Name, c.Value, true), c.Script) << c.Name;
  EXPECT_EQ(Store->jsStore("n", "{a:1}", false), R"(store.set("n",{a:1});)");
  EXPECT_EQ(Store->jsRemoveProp("theme"), R"(store.remove("theme");)");
  EXPECT_EQ(Store->jsRemoveProp("x\");y(\""), R"(store.remove("x\");y(\"");)");
  EXPECT_EQ(Store->jsClear(), "store.clear();");
}

TEST_F(StoreFixture, ActionsGoIntoTheCallbackAnswer) {
  const std::string answer = During([&] {
    Store->Store("theme", "blue");
    Store->RemoveProp("old");
    Store->Clear();
    Store->Store("row", SO(R"({"id":7,"name":"Ann \"A\""})"));
    Store->Store("none", SO("{}"));
    Store->Store("nil", ISuperObject());
    Store->SendPropValue("theme");
  });
  EXPECT_THAT(answer, HasSubstr(R"(store.set("theme",'blue');)"));
  EXPECT_THAT(answer, HasSubstr(R"(store.remove("old");)"));
  EXPECT_THAT(answer, HasSubstr("store.clear();"));
  EXPECT_THAT(answer, HasSubstr(R"(store.set("row",'{\"id\":7,\"name\":\"Ann \\\"A\\\"\"}');)"));
  EXPECT_THAT(answer, Not(HasSubstr(R"("none")")));
  EXPECT_THAT(answer, Not(HasSubstr(R"("nil")")));
  EXPECT_THAT(answer, HasSubstr(
      R"(var d = store.get("theme");var isobj = true; try { var json = JSON.parse(d) }catch(err){ isobj = false;})"
      R"(executeAjaxEvent("&isobj="+isobj+"&propval="+encodeURIComponent(JSON.stringify(d)),STORE1IWCL,"STORE1.",true,null,true);)"));
}

TEST_F(StoreFixture, OutsideACallbackTheScriptsStartWithTheNextPage) {
  Store->Store("theme", "blue");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(store.set("theme",'blue');)"));
  EXPECT_THAT(page, HasSubstr("/jq/jquery_ui/plugins/store.min.js"));
  EXPECT_THAT(page, HasSubstr("STORE1IWCL = NewIWCL("));
  ZQForceJavascriptDebug(true);
  const std::string debugPage = Page();
  ZQForceJavascriptDebug(false);
  EXPECT_THAT(debugPage, HasSubstr("/jq/jquery_ui/plugins/store.js"));
  EXPECT_THAT(debugPage, Not(HasSubstr("store.min.js")));
}

TEST_F(StoreFixture, TheReadBackCallbackIsRegisteredAtRender) {
  Page();
  iw::TIWCallback* cb = Session.GetCallBacks().Find(iw::TIWCallBacks::QualifiedName("STORE1.", Form));
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->GetHandler().Data(), static_cast<const void*>(Store));
  // Freed: the callback no longer reaches it.
  Store->Free();
  Store = nullptr;
  EXPECT_EQ(cb->GetHandler().Data(), nullptr);
}

TEST_F(StoreFixture, ValuesReadBack) {
  struct TCase {
    const char* What;
    std::string IsObj, PropVal, Text;
  } cases[] = {
      {"an object stored as a script value", "false", R"({"a":1})", R"({"a":1})"},
      {"plain text", "false", R"("it's")", R"("it's")"},
      {"text holding a quote and a backslash", "false", R"("a\"b\\c")", R"("a\"b\\c")"},
      {"missing key", "false", "undefined", "null"},
      {"a number stored as text", "true", R"("42")", "42"},
      {"isobj in capitals", "TRUE", R"("[1,2]")", "[1,2]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Text.clear();
    Value = ISuperObject();
    ReadBack(c.IsObj, c.PropVal);
    ASSERT_TRUE(Value);
    EXPECT_EQ(Text, c.Text);
  }
  // JSON.stringify of the stored text {"a":"x\"y","b":"l\nb","c":"\\","d":"é"}: the
  // text event gets it written without escaping (the library's member order).
  ReadBack("true", R"("{\"a\":\"x\\\"y\",\"b\":\"l\\nb\",\"c\":\"\\\\\",\"d\":\"é\"}")");
  ASSERT_TRUE(Value && Value->IsType(stObject));
  EXPECT_EQ(Text, Value->AsJSon(false, false, true));
  for (const char* member : {R"("a":"x\"y")", "\"b\":\"l\nb\"", R"("c":"\\")", "\"d\":\"\xc3\xa9\""})
    EXPECT_THAT(Text, HasSubstr(member));
  EXPECT_EQ(Value->GetS("a"), "x\"y");
  EXPECT_EQ(Value->GetS("b"), "l\nb");
  EXPECT_EQ(Value->GetS("c"), "\\");
  EXPECT_EQ(Value->GetS("d"), "\xc3\xa9");
  ReadBack("false", "undefined");
  EXPECT_TRUE(Value->IsType(stNull));
  ReadBack("false", R"("it's")");
  EXPECT_TRUE(Value->IsType(stString));
  EXPECT_EQ(Value->AsString(), "it's");
}

TEST_F(StoreFixture, ReadBackFailuresAndNoHandlers) {
  EXPECT_THROW(ReadBack("maybe", R"("x")"), rtl::EConvertError);
  // Text that is no JSON at all reaches the events as the parser reads it, never as script.
  for (const char* crafted : {"{bad", "</script><b>", ""}) {
    Value = ISuperObject();
    EXPECT_NO_THROW(ReadBack("true", crafted)) << crafted;
    EXPECT_TRUE(Value) << crafted;
  }
  // Without handlers nothing is read, not even a bad flag.
  Store->SetOnGetPropValue({});
  Store->SetOnGetPropValueEx({});
  EXPECT_NO_THROW(ReadBack("maybe", R"("x")"));
}

}  // namespace zqtest_store
