// Extension: a mask and a watermark on a plain framework edit, the empty
// function of a list whose entries write nothing, `Enable` (not `Active`)
// deciding, a freed control clearing its entry, the plugin files only with
// entries, and the mask's handler reached by its entry's path.
#include <gmock/gmock.h>

#include <string>

#include "components/basic/IWZQJQExtension.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWControls.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Checks how an extension component adds an input mask and a watermark to an edit that has neither
// itself. Its control list pairs a control with two option sets, and each enabled set adds one
// plugin call to a shared ready function. PhoneEntry builds the usual entry, which most tests then
// alter before reading GetRenderScript, the page or a callback answer. The entry only refers to
// the edit, which belongs to the form and may be freed first.
class ExtensionTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Ext = rtl::Create<TIWZQJQExtension>(Form);
    Ext->SetName("Extension1");
    Edit = rtl::Create<iw::TIWEdit>(Form);
    Edit->SetName("Phone");
    Edit->SetParent(Form);
  }
  /// An entry for the edit with an enabled mask and watermark.
  TIWZQJQExtensionControl* PhoneEntry() {
    TIWZQJQExtensionControl* e = Ext->GetControlList()->Add();
    e->SetControl(Edit);
    e->GetJQMaskOptions()->SetEnable(true);
    e->GetJQMaskOptions()->SetMask("(999) 999-9999");
    e->GetJQWatermarkOptions()->SetEnable(true);
    e->GetJQWatermarkOptions()->SetText("Phone number");
    return e;
  }
  TIWZQJQExtension* Ext = nullptr;
  iw::TIWEdit* Edit = nullptr;
};

// The expected script for an unchanged PhoneEntry: the mask first, then the watermark, both on the
// upper-case id made from the name "Phone". The empty {} shows that no further option differs from
// its default.
constexpr const char* PhoneScript =
    R"($(function($){$("#PHONE").mask("(999) 999-9999",{});$("#PHONE").watermark("Phone number",{});});)";

TEST_F(ExtensionTest, AnEmptyListWritesNothingAndLinksNoPlugin) {
  EXPECT_EQ(Ext->GetRenderScript(), "");
  const std::string page = Page();
  EXPECT_THAT(page, Not(HasSubstr("maskedinput")));
  EXPECT_THAT(page, Not(HasSubstr("watermarkinput")));
}

TEST_F(ExtensionTest, MaskAndWatermarkOnAPlainEdit) {
  PhoneEntry();
  EXPECT_EQ(Ext->GetRenderScript(), PhoneScript);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(PhoneScript));
  EXPECT_THAT(page, HasSubstr("/jq/jquery_ui/plugins/jquery.maskedinput-1.3.1.min.js"));
  EXPECT_THAT(page, HasSubstr("/jq/jquery_ui/plugins/jquery.watermarkinput.min.js"));
}

TEST_F(ExtensionTest, EntriesThatWriteNothingLeaveAnEmptyFunction) {
  // Enabled but without a control, so there is no element to call the plugin on.
  Ext->GetControlList()->Add()->GetJQMaskOptions()->SetEnable(true);
  TIWZQJQExtensionControl* off = Ext->GetControlList()->Add();
  off->SetControl(Edit);
  // The opposite case: a control and a mask text, but Enable was not set. The list still has
  // entries, so the ready function is written with an empty body.
  off->GetJQMaskOptions()->SetMask("999");
  EXPECT_EQ(Ext->GetRenderScript(), "$(function($){});");
  ZQForceJavascriptDebug(true);
  const std::string debug = Ext->GetRenderScript();
  ZQForceJavascriptDebug(false);
  EXPECT_EQ(debug, "$(function($){\r\n});");
}

TEST_F(ExtensionTest, EnableDecidesNotActive) {
  TIWZQJQExtensionControl* e = PhoneEntry();
  // Active is switched off outside a callback here, and the rendered script stays the same.
  e->GetJQMaskOptions()->SetActive(false);
  e->GetJQWatermarkOptions()->SetActive(false);
  EXPECT_EQ(Ext->GetRenderScript(), PhoneScript);
  e->GetJQMaskOptions()->SetActive(true);
  // With Active on and Enable off the mask call goes, while the watermark, still enabled, stays.
  e->GetJQMaskOptions()->SetEnable(false);
  EXPECT_EQ(Ext->GetRenderScript(), R"($(function($){$("#PHONE").watermark("Phone number",{});});)");
}

TEST_F(ExtensionTest, AFreedControlClearsItsEntry) {
  TIWZQJQExtensionControl* e = PhoneEntry();
  EXPECT_EQ(e->GetDisplayName(), "Phone");
  // Unlike an event binder's element, the entry survives its control: the reference becomes null,
  // the options are kept, and the entry writes nothing until it gets a control again.
  Edit->Free();
  Edit = nullptr;
  ASSERT_EQ(Ext->GetControlList()->GetCount(), 1);
  EXPECT_EQ(e->GetControl(), nullptr);
  EXPECT_TRUE(e->GetJQMaskOptions()->GetEnable());
  EXPECT_EQ(Ext->GetRenderScript(), "$(function($){});");
}

TEST_F(ExtensionTest, TextsStayLiterals) {
  TIWZQJQExtensionControl* e = PhoneEntry();
  // The quote must be escaped so the text stays inside the string literal. Each slash is escaped
  // too, so // becomes \/\/.
  e->GetJQMaskOptions()->SetMask("9\");alert(1);//");
  // Written as <\/script>, the text cannot end the page's script block, and JavaScript still reads
  // it as </script>.
  e->GetJQWatermarkOptions()->SetText("</script><b>");
  const std::string script = Ext->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"($("#PHONE").mask("9\");alert(1);\/\/",{});)"));
  EXPECT_THAT(script, HasSubstr(R"($("#PHONE").watermark("<\/script><b>",{});)"));
}

TEST_F(ExtensionTest, TheMaskHandlerIsReachedByItsEntrysPath) {
  // An empty entry takes index 0, so the handler's path has to carry index 1.
  Ext->GetControlList()->Add();
  TIWZQJSonFunc* f = PhoneEntry()->GetJQMaskOptions()->GetOnCompleted();
  int calls = 0;
  f->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { ++calls; }));
  EXPECT_EQ(f->GetEventID(), "ControlList.Items[1].JQMaskOptions.OnCompleted");
  EXPECT_THAT(Ext->GetRenderScript(), HasSubstr(R"("EXTENSION1.DoAjaxRequest")"));
  TZQParamList params;
  params.Add("ajaxevent=ControlList.Items[1].JQMaskOptions.OnCompleted");
  // The extension receives the request and finds the handler by walking the path; the counter
  // shows that it ran exactly once.
  Ext->DoAjaxRequest(&params);
  EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionTest, AnActiveSwitchInACallbackActsOnTheListedControl) {
  TIWZQJQExtensionControl* e = PhoneEntry();
  // Enable decides what the page script holds, but switching Active off during a callback sends
  // the plugin's removal call for the listed control. Mask and watermark use different call names.
  EXPECT_THAT(During([&] { e->GetJQMaskOptions()->SetActive(false); }), HasSubstr(R"($("#PHONE").unmask();)"));
  EXPECT_THAT(During([&] { e->GetJQWatermarkOptions()->SetActive(false); }),
              HasSubstr(R"($("#PHONE").WatermarkUnactivate();)"));
}

}  // namespace
