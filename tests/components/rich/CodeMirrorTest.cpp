// The code editor: its start-up script (the text copied into the hidden
// input on every change, the key bindings as one object), the mode scripts
// and MIME types, the client-aligned style, the setters of a callback, the
// posted text kept without a setValue back, and texts that must stay inside
// their literals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJSCodeMirror.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_codemirror {

using namespace zq;

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";
const std::string kChange = R"("onChange":function (cm,obj){ZQSetHiddenInputVal("CM1_DATA",cm.getValue());})";

/// A session with a form and one code editor "CM1".
class CodeMirrorFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    C = rtl::Create<TIWZQJSCodeMirror>(Form);
    C->SetName("CM1");
    C->SetParent(Form);
    Page();  // the first render: callbacks send changes from here on
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJSCodeMirrorConfig* O() { return C->GetJSCodeMirrorConfig(); }
  /// The start-up script for a literal (without braces).
  static std::string Script(const std::string& ALiteral) {
    return R"($(function(){var cm = CodeMirror($("#CM1")[0],{)" + ALiteral + "});});";
  }
  /// The last script links: the library, the mode's script if any, the hints.
  std::vector<std::string> Links() {
    rtl::TStringList links;
    C->GetScriptLinks(&links);
    std::vector<std::string> result;
    for (int i = 0; i < links.GetCount(); ++i)
      if (links.GetStrings(i).rfind("CodeMirror/", 0) == 0) result.push_back(links.GetStrings(i));
    return result;
  }
  TIWZQJSCodeMirror* C = nullptr;
};

TEST_F(CodeMirrorFixture, NewEditor) {
  EXPECT_FALSE(C->GetClip());
  EXPECT_EQ(C->GetPluginVersion(), "2.22");
  EXPECT_EQ(O()->GetJsPrefix(), ".children[0].CodeMirror");
  // No mode: no mode script and no "mode"; the render names no textarea of
  // CodeMirror's.
  EXPECT_EQ(C->GetRenderScript(), Script(kChange));
  EXPECT_EQ(Links(), (std::vector<std::string>{"CodeMirror/codemirror.min.js", "CodeMirror/util/simple-hint.js"}));
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(C->GetRenderScript(),
            "$(function(){\r\nvar cm = CodeMirror($(\"#CM1\")[0],{\r\n \"onChange\": function (cm,obj){"
            "ZQSetHiddenInputVal(\"CM1_DATA\",cm.getValue());}\r\n});\r\n  });\r\n");
  EXPECT_EQ(Links(), (std::vector<std::string>{"CodeMirror/codemirror.js", "CodeMirror/util/simple-hint.js"}));
}

TEST_F(CodeMirrorFixture, ModesWriteTheirScriptAndMimeType) {
  // The MIME types as the escaping literal writes them.
  const struct {
    TIWZQJSCodeMirrorMode Mode;
    const char* Script;
    const char* Mime;
  } cases[] = {
      {cmcC, "clike.js", R"(text\/x-csrc)"},
      {cmsCss, "css.js", R"(text\/css)"},
      {cmcHtmEmbedded, "htmlembedded.js", R"(application\/x-ejs)"},
      {cmcHtmlMixed, "htmlmixed.js", R"(text\/html)"},
      {cmsJavaScript, "javascript.js", R"(text\/javascript)"},
      {cmcMySQL, "mysql.js", R"(text\/x-mysql)"},
      {cmcPascal, "pascal.js", R"(text\/x-pascal)"},
      {cmcPerl, "perl.js", R"(text\/x-perl)"},
      {cmcPhp, "php.js", R"(application\/x-httpd-php)"},
      {cmcPLSQL, "plsql.js", R"(text\/x-plsql)"},
      {cmcPython, "python.js", R"(text\/x-python)"},
      {cmcRuby, "ruby.js", R"(text\/x-ruby)"},
      {cmcXml, "xml.js", R"(application\/xml)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    O()->SetMode(c.Mode);
    EXPECT_EQ(C->GetRenderScript(), Script(kChange + R"(,"mode":")" + c.Mime + "\""));
    EXPECT_EQ(Links(), (std::vector<std::string>{"CodeMirror/codemirror.min.js",
                                                 std::string("CodeMirror/mode/") + c.Script,
                                                 "CodeMirror/util/simple-hint.js"}));
  }
}

TEST_F(CodeMirrorFixture, TextAndKeyBindings) {
  C->SetText("a \"q\" </script> </textarea>\nb");
  auto* key = O()->GetExtraKeys()->Add();
  EXPECT_EQ(key->GetKeys(), "Ctrl-@");
  key->GetFunc()->SetScript("function(cm){ cm.replaceSelection(\"@\"); }");
  auto* save = O()->GetExtraKeys()->Add();
  save->SetKeys("Ctrl-S");
  save->GetFunc()->SetScript("function(cm){ save(cm); }");
  O()->GetOnChange()->SetScript("function(cm,obj){ changed(); }");
  O()->SetLineNumbers(true);
  EXPECT_EQ(C->GetRenderScript(),
            Script(R"("extraKeys":{"Ctrl-S":function(cm){ save(cm); },"Ctrl-@":function(cm){ cm.replaceSelection("@"); }},)"
                   R"("lineNumbers":true,"onChange":function(cm,obj){ZQSetHiddenInputVal("CM1_DATA",cm.getValue()); changed(); },)"
                   R"("value":"a \"q\" <\/script> <\/textarea>\nb")"));
}

TEST_F(CodeMirrorFixture, ClientAlignedFillsItsParent) {
  C->SetAlign(vcl::alClient);
  const std::string page = Page();
  EXPECT_THAT(page, ::testing::HasSubstr("width:100%;height:100%;"));
  EXPECT_THAT(page, ::testing::HasSubstr("top:0px;"));
  EXPECT_THAT(page, ::testing::HasSubstr("left:0px;"));
  EXPECT_EQ(C->GetAlign(), vcl::alClient);
  EXPECT_FALSE(C->RenderAsyncSize());
  C->SetAlign(vcl::alNone);
  EXPECT_TRUE(C->RenderAsyncSize());
  EXPECT_THAT(Page(), ::testing::Not(::testing::HasSubstr("100%")));
}

TEST_F(CodeMirrorFixture, SettersOfACallback) {
  EXPECT_EQ(During([&] {
              C->SetText("select * from \"t\"</script>");
              O()->SetLineNumbers(true);
            }),
            kHead + R"(<execute><![CDATA[var ui=$("#CM1")[0]; ui.children[0].CodeMirror.setValue("select * from \"t\"<\/script>"); )"
                    R"(ui.children[0].CodeMirror.setOption("lineNumbers",true);]]></execute></response>)");
  EXPECT_EQ(During([&] { O()->SetMode(cmcPhp); }),
            kHead + R"(<execute><![CDATA[var ui=$("#CM1")[0]; )"
                    R"(ZQLoadFile("\/jq\/CodeMirror\/mode\/php.js?v=2.8.0.181",function(){$("#CM1")[0].children[0].CodeMirror.)"
                    R"(setOption("mode","application\/x-httpd-php");});]]></execute></response>)");
  // No mode: nothing to load.
  EXPECT_EQ(During([&] { O()->SetMode(cmcNone); }),
            kHead + R"(<execute><![CDATA[var ui=$("#CM1")[0]; ui.children[0].CodeMirror.setOption("mode","");]]></execute></response>)");
}

// The element's own update goes out only for a common property it sends: a
// setting alone is one script item, a new size the element's update beside it.
TEST_F(CodeMirrorFixture, TheElementIsUpdatedOnlyForItsSize) {
  EXPECT_EQ(During([&] { O()->SetReadOnly(true); }),
            kHead + R"(<execute><![CDATA[var ui=$("#CM1")[0]; ui.children[0].CodeMirror.setOption("readOnly",true);]]></execute></response>)");
  EXPECT_EQ(During([&] { C->SetWidth(320); }),
            kHead + R"(<control id="CM1" type="IWREGION">)"
                    R"(<style name="height" value="0px"/><style name="width" value="320px"/></control></response>)");
}

TEST_F(CodeMirrorFixture, PostedTextIsKeptWithoutASetterBack) {
  rtl::TStringList names;
  C->GetInputControlNames(&names);
  EXPECT_EQ(names.GetStrings(names.GetCount() - 1), "CM1_DATA");
  EXPECT_EQ(During([&] { C->SetValueByName("CM1_DATA", "typed\r\n'text' </script>"); }), kHead + "</response>");
  EXPECT_EQ(C->GetText(), "typed\r\n'text' </script>");
  // A full post keeps it too; the posted value is all that counts.
  C->SetValue("ignored");
  EXPECT_EQ(C->GetText(), "typed\r\n'text' </script>");
}

}  // namespace zqtest_codemirror
