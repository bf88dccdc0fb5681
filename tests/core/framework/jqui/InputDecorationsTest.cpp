// Input decorations: watermark, mask, format and clear button. Their texts
// reach the page as string literals; switching them during a callback sends
// the matching plug-in call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/core/framework/ControlOptionsSupport.h"


using namespace zqtest;

namespace {

/// A callback answer with nothing in it.
const std::string kEmptyAnswer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>";

/// The watermark of the input E1.
class TTestWatermark : public TIWZQJQWatermarkOptions {
  RTL_DECLARE_CLASS(TTestWatermark, TIWZQJQWatermarkOptions)
 public:
  using TIWZQJQWatermarkOptions::TIWZQJQWatermarkOptions;
  // Supplies the element name directly, so that the watermark can be tested without a control
  // behind it.
  std::string GetTargetHTMLName() override { return "E1"; }
};
RTL_DEFINE_CLASS(TTestWatermark, "InputDecorationsTest") {}

TEST(WatermarkTest, DefaultsGiveTheTextAndAnEmptyObject) {
  TTestWatermark w(nullptr);
  w.SetText("Name");
  // Without an argument the script addresses the target element; an argument replaces the selector
  // as it stands, as "$(this)" does below.
  EXPECT_EQ(w.GetScript(), R"($("#E1").watermark("Name",{});)");
  EXPECT_EQ(w.GetScript("$(this)"), R"($(this).watermark("Name",{});)");
}

// The text is the call's first argument and is written even when empty. The object after it holds
// only the settings that differ from their defaults.
TEST(WatermarkTest, OnlyChangedSettingsAreWritten) {
  TTestWatermark w(nullptr);
  w.SetColor("#aaa");
  w.SetClassName("wm");
  EXPECT_EQ(w.GetScript(), R"($("#E1").watermark("",{"className":"wm"});)");
  w.SetClassName("watermark");
  w.SetUseNative(false);
  w.SetHideBeforeUnload(false);
  w.SetColor("red");
  // The class name is back at its default: left out.
  EXPECT_EQ(w.GetScript(), R"($("#E1").watermark("",{"hideBeforeUnload":false,"useNative":false,"color":"red"});)");
}

// Quotes and backslashes are escaped, and "</" becomes "<\/" so that the text cannot end the
// page's script element. The single quote stays as it is, since the literal is enclosed in double
// quotes.
TEST(WatermarkTest, TextIsAStringLiteral) {
  TTestWatermark w(nullptr);
  w.SetText("a\"b\\c</script>'d");
  EXPECT_EQ(w.GetScript(), R"($("#E1").watermark("a\"b\\c<\/script>'d",{});)");
}

TEST(WatermarkTest, StoredTestsAndAssign) {
  TTestWatermark a(nullptr), b(nullptr);
  EXPECT_FALSE(rtl::IsStoredProp(&a, rtl::FindPropInfo(&a, "Color")));
  EXPECT_FALSE(rtl::IsStoredProp(&a, rtl::FindPropInfo(&a, "ClassName")));
  // Unlike the colour and the class name, the text is stored even while it is empty.
  EXPECT_TRUE(rtl::IsStoredProp(&a, rtl::FindPropInfo(&a, "Text")));
  a.SetColor("#000");
  a.SetText("T");
  a.SetEnable(true);
  a.SetUseNative(false);
  EXPECT_TRUE(rtl::IsStoredProp(&a, rtl::FindPropInfo(&a, "Color")));
  b.Assign(&a);
  EXPECT_EQ(b.GetColor(), "#000");
  EXPECT_EQ(b.GetText(), "T");
  EXPECT_TRUE(b.GetEnable());
  EXPECT_FALSE(b.GetUseNative());
  // A source of an unrelated class is refused with an exception instead of being ignored.
  rtl::TStringList other;
  EXPECT_THROW(b.Assign(&other), rtl::EConvertError);
}

TEST(WatermarkTest, TheSwitchGoesIntoTheOwningControlsQueueInCallOrder) {
  auto* ctrl = rtl::Create<TPlainTestControl>(nullptr);
  TTestWatermark w(ctrl);
  {
    // False stands for a request that is no callback: the switch takes its value but queues
    // nothing.
    TSessionScope s(false);
    w.SetActive(false);
    EXPECT_EQ(ctrl->AjaxList.GetCount(), 0);
  }
  TSessionScope s(true);
  // The value is already false from the block above, yet the call is queued again. The setter
  // sends on each assignment during a callback, not only on a change.
  w.SetActive(false);
  w.SetActive(true);
  w.AjaxHideAll();
  w.AjaxShowAll();
  // The first two calls address this input; the hide and show calls go to the plug-in itself and
  // name no element.
  EXPECT_EQ(ctrl->AjaxList.GetScript(), R"($("#E1").WatermarkUnactivate();$("#E1").WatermarkActivate();)"
                                        R"($.watermark.HideAll();$.watermark.ShowAll();)");
  // Nothing went around the control's queue.
  EXPECT_EQ(s.AjaxText(), kEmptyAnswer);
  ctrl->Free();
}

TEST(WatermarkTest, WithoutAControlTheSwitchAnswersDirectly) {
  TTestWatermark w(nullptr);
  {
    TSessionScope s(false);
    w.SetActive(false);
    EXPECT_FALSE(w.GetActive());
    EXPECT_EQ(s.AjaxText(), kEmptyAnswer);
    // Outside a callback there is nowhere to send the call. SetActive() still has a value to keep
    // and stays quiet, but this method would have no effect at all, so it raises an exception.
    EXPECT_THROW(w.AjaxHideAll(), EIWZQJQuery);
  }
  TSessionScope s(true);
  w.SetActive(false);
  w.SetActive(true);
  w.AjaxHideAll();
  // Without a control's queue to collect them, the calls become separate execute elements of the
  // answer, in call order.
  EXPECT_EQ(s.AjaxText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>"
                          R"(<execute><![CDATA[$("#E1").WatermarkUnactivate();]]></execute>)"
                          R"(<execute><![CDATA[$("#E1").WatermarkActivate();]]></execute>)"
                          R"(<execute><![CDATA[$.watermark.HideAll();]]></execute></response>)");
  // The js method only returns the text and sends nothing.
  EXPECT_EQ(w.jsShowAll(), "$.watermark.ShowAll();");
}

struct MaskTest : ::testing::Test {
  TInputTestControl* Ctrl = rtl::Create<TInputTestControl>(nullptr);
  // Initialised after Ctrl because it takes Ctrl as its owner; fields are initialised in the order
  // of their declaration.
  TIWZQJQMaskOptions* Mask =
      static_cast<TIWZQJQMaskOptions*>(TIWZQJSon::CreateSingle(TIWZQJQMaskOptions::StaticClass(), Ctrl, "JQMaskOptions"));
  ~MaskTest() override {
    // The options go before the control that owns them, the reverse of the order of creation.
    Mask->Free();
    Ctrl->Free();
  }
};

TEST_F(MaskTest, DefinitionsThenTheCall) {
  Mask->SetMask("99/99");
  // The characters are wrapped in brackets to form a character class: "+-" becomes "[+-]". The
  // pair with an empty value in the next line is left out of the script.
  Mask->GetDefinitions()->AddPair("~", rtl::Variant("+-"));
  Mask->GetDefinitions()->AddPair("x", rtl::Variant(""));
  EXPECT_TRUE(Mask->GetActive());
  // "\/" is the string-literal escaper's form of "/": the same text in the browser.
  EXPECT_EQ(Mask->GetScript(), R"($.mask.definitions["~"]="[+-]";$("#E1").mask("99\/99",{});)");
  optsupport::SetJavascriptDebug(true);
  std::string debug = Mask->GetScript();
  // Switched back as soon as the text has been read, because the setting lives outside the objects
  // of this test and would change the scripts of later ones.
  optsupport::SetJavascriptDebug(false);
  EXPECT_EQ(debug, "$.mask.definitions[\"~\"]=\"[+-]\";\r\n$(\"#E1\").mask(\"99\\/99\",{});");
}

TEST_F(MaskTest, LiteralHoldsOnlyPlaceholderAndCompleted) {
  Mask->SetEnable(true);
  // Neither Enable, Active nor the mask itself belongs in the object: the first two only steer the
  // page, and the mask is the call's first argument.
  Mask->SetActive(false);
  Mask->SetMask("9");
  EXPECT_EQ(Mask->GetJSon()->AsJSon(false, true, true), "{}");
  Mask->SetPlaceHolder(" ");
  Mask->GetOnCompleted()->SetScript("function (){ done(); }");
  EXPECT_EQ(Mask->GetScript(), R"($("#E1").mask("9",{completed:function (){ done(); },placeholder:" "});)");
}

TEST_F(MaskTest, MaskTextAndDefinitionsAreStringLiterals) {
  Mask->SetMask("9\"'\\</script>");
  // The name and the value of a definition are both escaped. The value a"] is wrapped in brackets
  // first and its quote is then escaped, giving [a\"]] inside the literal.
  Mask->GetDefinitions()->AddPair("\"", rtl::Variant("a\"]"));
  EXPECT_EQ(Mask->GetScript(),
            R"($.mask.definitions["\""]="[a\"]]";$("#E1").mask("9\"'\\<\/script>",{});)");
}

TEST_F(MaskTest, ActiveAppliesOrRemovesTheMaskThroughTheControlsQueueDuringACallback) {
  Mask->SetMask("99");
  {
    TSessionScope s(false);
    Mask->SetActive(false);
    EXPECT_EQ(Ctrl->AjaxList.GetCount(), 0);
  }
  TSessionScope s(true);
  Mask->SetActive(false);
  // Switching on sends the full mask script again, since the unmask call before it has removed the
  // mask from the input.
  Mask->SetActive(true);
  EXPECT_EQ(Ctrl->AjaxList.GetScript(), R"($("#E1").unmask();$("#E1").mask("99",{});)");
  EXPECT_EQ(s.AjaxText(), kEmptyAnswer);
}

// A new mask is already active, as GetActive() shows above. Reaching that state during creation
// must not send a call, or each object created in a callback would add one.
TEST_F(MaskTest, CreatedDuringACallbackQueuesNothing) {
  TSessionScope s(true);
  auto* m = TIWZQJSon::CreateSingle(TIWZQJQMaskOptions::StaticClass(), Ctrl, "Other");
  EXPECT_EQ(Ctrl->AjaxList.GetCount(), 0);
  EXPECT_EQ(s.AjaxText(), kEmptyAnswer);
  m->Free();
}

TEST(FormatOptionsTest, TypeNamesAndEnableNeverWritten) {
  auto* ctrl = rtl::Create<TInputTestControl>(nullptr);
  auto* f = static_cast<TIWZQJQFormatOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQFormatOptions::StaticClass(), ctrl, "JQFormatOptions"));
  f->SetEnable(true);
  EXPECT_EQ(f->GetJSon()->AsJSon(false, true, true), "{}");
  struct Case {
    TIWZQJQFormatType type;
    const char* json;
  } cases[] = {{ftString, R"({"type":"alphabet"})"},
               {ftPhoneNumber, R"({"type":"phone-number"})"},
               {ftEmail, R"({"type":"email"})"},
               {ftDecimal, "{}"}};
  for (const auto& c : cases) {
    f->SetType_(c.type);
    EXPECT_EQ(f->GetJSon()->AsJSon(false, true, true), c.json);
  }
  f->SetPrecision(2);
  f->SetDecimal(",");
  f->SetAllowNegative(false);
  f->SetAutoFix(true);
  // The keys appear in the literal's own order, not in the order of the setters: "autofix" is set
  // last and written first.
  EXPECT_EQ(f->GetJSon()->AsJSon(false, true, true),
            R"({"autofix":true,"precision":2,"decimal":",","allow_negative":false})");
  f->Free();
  ctrl->Free();
}

struct ClearButtonTest : ::testing::Test {
  TInputTestControl* Ctrl = rtl::Create<TInputTestControl>(nullptr);
  // Takes Ctrl as its owner and therefore has to be declared after it.
  TIWZQJQClearButtonOptions* Btn = static_cast<TIWZQJQClearButtonOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQClearButtonOptions::StaticClass(), Ctrl, "JQClearButtonOptions"));
  ~ClearButtonTest() override {
    Btn->Free();
    Ctrl->Free();
  }
};

// The marking is a fixed script of the clear handler, so "onClear" is written even when nobody set
// a handler. A user's script is merged in behind it.
TEST_F(ClearButtonTest, ClearingAlwaysMarksTheInputChanged) {
  EXPECT_EQ(Btn->GetScript(), R"($("#E1").inputClearBtn({onClear:function (input){AddChangedControl("E1");}});)");
  Btn->GetOnClear()->SetScript("function (input){ cleared(); }");
  // Showing the button is not a setting of the object: it leaves no trace in the literal below.
  Btn->SetShowButton(true);
  Btn->SetUIIcon("ui-icon-close");
  EXPECT_EQ(Btn->GetJSon()->AsJSon(false, true, true),
            R"({"uiicon":"ui-icon-close","onClear":function (input){AddChangedControl("E1"); cleared(); }})");
  EXPECT_FALSE(Btn->HasPicture());
  // A server handler of the clearing reads the emptied input: it is marked
  // before the call posts the marked inputs.
  Btn->GetOnClear()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_EQ(Btn->GetOnClear()->GetScriptToExecute(),
            R"(function (input){AddChangedControl("E1"); cleared();   var url = "&ajaxevent=JQClearButtonOptions.OnClear";   )"
            R"(executeAjaxEvent(url,E1IWCL,"E1.DoAjaxRequest",true,null,true); })");
}

TEST_F(ClearButtonTest, ButtonMethods) {
  // The script calls the plug-in only if the element exists and carries the plug-in's
  // "inputMethods" data, so it does nothing on a page where the button was not set up.
  EXPECT_EQ(Btn->jsShowClearButton(true),
            R"(var $el = $("#E1");if (($el.length) && ($el.data("inputMethods"))) { $el.data("inputMethods").showbutton(true); })");
  optsupport::SetJavascriptDebug(true);
  std::string hide = Btn->jsHideButton();
  optsupport::SetJavascriptDebug(false);
  EXPECT_EQ(hide,
            "var $el = $(\"#E1\");\r\nif (($el.length) && ($el.data(\"inputMethods\"))) { "
            "$el.data(\"inputMethods\").hidebutton(); }");
  EXPECT_EQ(Btn->jsAdjustPosition(),
            R"(var $el = $("#E1");if (($el.length) && ($el.data("inputMethods"))) { $el.data("inputMethods").adjustPosition(); })");
  // The sending methods pass on exactly the text that the js methods return; the test control
  // records it in Sent.
  Btn->ShowClearButton(false);
  Btn->HideButton();
  // Stops on a wrong count, because the two lines after it read the entries by index.
  ASSERT_EQ(Ctrl->Sent.size(), 2u);
  EXPECT_EQ(Ctrl->Sent[0], Btn->jsShowClearButton(false));
  EXPECT_EQ(Ctrl->Sent[1], Btn->jsHideButton());
  EXPECT_EQ(TIWZQJQClearButtonOptions::GetJSFile(), "jquery_ui/plugins/jquery.input.clearbutton.min.js");
}

TEST_F(ClearButtonTest, PictureIsCopiedIntoTheOwnedOneAndGivesTheIconUrl) {
  TIWZQPicture* own = Btn->GetPicture();
  EXPECT_EQ(own->GetRenderName(), "E1_ClearBtn");
  TIWZQPicture other(nullptr, "X");
  other.SetUrl("https://example.org/x.png");
  // Copies the content into the picture that the options already own. Keeping the pointer instead
  // would leave it dangling, as the other picture is a local variable of this test.
  Btn->SetPicture(&other);
  EXPECT_EQ(Btn->GetPicture(), own);
  EXPECT_EQ(own->GetUrl(), "https://example.org/x.png");
  EXPECT_EQ(Btn->GetJSon()->AsObject()->GetS("iconurl"), own->GetSrc());
  // Rules out that the icon address matched only because both texts were empty.
  EXPECT_FALSE(own->GetSrc().empty());
}

}  // namespace
