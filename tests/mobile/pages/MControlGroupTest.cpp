// The control group: its settings as data attributes and its creation
// handler bound when its page is created (outside a page only after a
// re-render of its own).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMControlGroup.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// Checks the control group's markup and the script that binds its creation handler. Add puts a
// group on the form or on a given parent, and NewPage supplies a page whose creation event the
// binding can wait for. The tests set the group's options and then read either its element or its
// render script. The expected ids are the component names in upper case, so Group is looked for as
// GROUP.
class MControlGroupTest : public MobileFixture {
 protected:
  // The form is the owner in either case; only the parent decides whether the group sits in a
  // page, and the script depends on that.
  TIWZQJQMControlGroup* Add(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* g = rtl::Create<TIWZQJQMControlGroup>(Form);
    g->SetName(AName);
    g->SetParent(AParent ? AParent : Form);
    return g;
  }
  TTestPage* NewPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page1");
    page->SetParent(Form);
    return page;
  }
};

TEST_F(MControlGroupTest, DefaultsGiveOnlyTheRole) {
  auto* g = Add("Group", NewPage());
  EXPECT_TRUE(g->GetMobile());
  EXPECT_TRUE(g->GetHTML5());
  EXPECT_EQ(Element(g), R"(<div style="border-style:none;" data-role="controlgroup" id="GROUP"></div>)");
  // Being inside a page is not enough to give a script: with no handler set there is nothing to
  // bind.
  EXPECT_EQ(g->GetRenderScript(), "");
}

TEST_F(MControlGroupTest, EachSettingAsADataAttribute) {
  struct TCase {
    const char* Name;
    std::function<void(TIWZQJQMControlGroupOptions*)> Set;
    const char* Attribute;
  } cases[] = {
      {"square", [](auto* o) { o->SetCorners(false); }, R"(data-corners="false")"},
      {"hidden ones too", [](auto* o) { o->SetExcludeInvisible(false); }, R"(data-exclude-invisible="false")"},
      {"mini", [](auto* o) { o->SetMini(true); }, R"(data-mini="true")"},
      {"shadow", [](auto* o) { o->SetShadow(true); }, R"(data-shadow="true")"},
      {"horizontal", [](auto* o) { o->SetType_(jqmcgtHorizontal); }, R"(data-type="horizontal")"},
      {"vertical", [](auto* o) { o->SetType_(jqmcgtVertical); }, nullptr},
      // The creation handler is bound by script, never an attribute.
      {"handler", [](auto* o) { o->GetOnCreate()->SetScript("function(event, ui){made();}"); }, nullptr},
  };
  // Each row starts from a new group, so one setting at a time differs from the defaults. A null
  // Attribute means the markup must equal the default markup.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* g = Add("Group");
    c.Set(g->GetJQMControlGroupOptions());
    // The separating blank belongs to the attribute, so a row without one expects no double blank
    // before the id.
    const std::string attr = c.Attribute ? std::string(" ") + c.Attribute : std::string();
    EXPECT_EQ(Element(g), R"(<div style="border-style:none;" data-role="controlgroup")" + attr + R"( id="GROUP"></div>)");
    g->Free();
  }
}

TEST_F(MControlGroupTest, CreationBoundWhenItsPageIsCreated) {
  auto* g = Add("Group", NewPage());
  // The .GROUP suffix in the script is a jQuery event namespace: off removes this group's earlier
  // handler before on adds it, so running the script again leaves one binding.
  g->GetJQMControlGroupOptions()->GetOnCreate()->SetScript("function(event, ui){made();}");
  EXPECT_EQ(g->GetRenderScript(),
            R"($(document).on("pagebeforecreate","#PAGE1", function(event) {)"
            R"($("#GROUP").off("controlgroupcreate.GROUP").on("controlgroupcreate.GROUP",function(event, ui){made();});});)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(g->GetRenderScript(),
            "$(document).on(\"pagebeforecreate\",\"#PAGE1\", function(event) {\r\n"
            "$(\"#GROUP\").off(\"controlgroupcreate.GROUP\").on(\"controlgroupcreate.GROUP\",function(event, ui){made();});\r\n"
            "\r\n});\r\n");
  // The switch belongs to no object, so it would outlast this test and put line breaks into the
  // compact scripts that other tests expect.
  ZQForceJavascriptDebug(false);
}

TEST_F(MControlGroupTest, OutsideAPageOnlyAfterItsOwnReRender) {
  auto* g = Add("Group");
  g->GetJQMControlGroupOptions()->GetOnCreate()->SetScript("function(event, ui){made();}");
  EXPECT_EQ(g->GetRenderScript(), "");
  ZQInstallAsyncRender();
  Page();
  Callback(true);
  // From here the script is no longer empty. The binding is the same as inside a page, but it runs
  // in jQuery's ready function because there is no page event to wait for.
  g->AjaxReRender();
  EXPECT_EQ(g->GetRenderScript(),
            R"($(function(){$("#GROUP").off("controlgroupcreate.GROUP").on("controlgroupcreate.GROUP",function(event, ui){made();});});)");
}

}  // namespace zqtest_mobile
