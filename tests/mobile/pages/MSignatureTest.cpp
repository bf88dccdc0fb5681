// The mobile signature pad: its body classes and margin, and its start at
// every showing of its page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/pages/IWZQJQMSignature.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// Builds signature pads on the fixture's form and compares their options, rendered element and
// start script with exact text. Add hands each test a pad owned by Form and parented to Form, or
// to the container passed in. The parent decides which page event starts the pad, so the script
// test uses one pad of each kind. The name given to Add comes back in upper case as the element's
// id and in the script's selector.
class MSignatureTest : public MobileFixture {
 protected:
  TIWZQJQMSignature* Add(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* s = rtl::Create<TIWZQJQMSignature>(Form);
    s->SetName(AName);
    s->SetParent(AParent ? AParent : Form);
    return s;
  }
};

TEST_F(MSignatureTest, OptionsAreTheMobileClassWithThePadsHeight) {
  auto* s = Add("Pad");
  EXPECT_EQ(s->GetCss(), "");
  EXPECT_EQ(s->GetAlign(), vcl::alTop);
  TIWZQJQMSignatureOptions* o = s->GetJQMSignatureOptions();
  // Both getters must hand out one object, so that an option set through the mobile property is
  // the one the shared code reads.
  EXPECT_EQ(static_cast<TIWZQJQSignatureOptions*>(o), s->GetJQSignatureOptions());
  EXPECT_EQ(o->GetHeight(), 100);
  // The options take their height from the control: 100 by default, 140 after this call.
  s->SetHeight(140);
  EXPECT_EQ(o->GetHeight(), 140);
  EXPECT_EQ(o->GetTheme(), "c");
  EXPECT_TRUE(o->GetCorners());
  EXPECT_TRUE(o->GetShadow());
}

TEST_F(MSignatureTest, BodyClassesAndMargin) {
  // The height the flow needs and the core's border stay beside the margin.
  const std::string flowStyle = "height:100px;border-style:double;border-width:1px;margin: 0.5em 0;";
  // A theme adds a class ending in its letter, and an empty one leaves plain ui-body. Shadow shows
  // twice, as a data attribute and as a class, while Corners shows as a class alone.
  struct TCase {
    const char* Name;
    const char* Theme;
    bool Shadow, Corners;
    std::string Expected;
  } cases[] = {
      {"defaults", "c", true, true,
       R"(<div style=")" + flowStyle +
           R"(" data-shadow="true" class="ui-body ui-body-c ui-shadow ui-btn-corner-all" id="PAD"></div>)"},
      {"no theme, flat, square", "", false, false,
       R"(<div style=")" + flowStyle + R"(" class="ui-body" id="PAD"></div>)"},
      {"theme e, square", "e", true, false,
       R"(<div style=")" + flowStyle + R"(" data-shadow="true" class="ui-body ui-body-e ui-shadow" id="PAD"></div>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* s = Add("Pad");
    s->GetJQMSignatureOptions()->SetTheme(c.Theme);
    s->GetJQMSignatureOptions()->SetShadow(c.Shadow);
    s->GetJQMSignatureOptions()->SetCorners(c.Corners);
    EXPECT_EQ(Element(s), c.Expected);
    // The name Pad is used again in the next round and after the loop, and components of one owner
    // may not share a name.
    s->Free();
  }
  // Placed, the pad keeps the core's position.
  auto* s = Add("Pad");
  // Without alignment the style gains position, left, top and width from SetBounds; in the flow it
  // held the height alone.
  s->SetAlign(vcl::alNone);
  s->SetBounds(5, 6, 300, 100);
  EXPECT_EQ(Element(s), R"(<div style="position:absolute;left:5px;top:6px;width:300px;height:100px;)"
                        R"(border-style:double;border-width:1px;margin: 0.5em 0;" data-shadow="true" )"
                        R"(class="ui-body ui-body-c ui-shadow ui-btn-corner-all" id="PAD"></div>)");
  EXPECT_EQ(s->GetAlign(), vcl::alNone);
}

TEST_F(MSignatureTest, StartedAtEveryShowingOfItsPage) {
  auto* page = rtl::Create<TTestPage>(Form);
  page->SetName("Page1");
  page->SetParent(Form);
  auto* inPage = Add("Pad", page);
  EXPECT_EQ(inPage->GetRenderScript(),
            R"($(document).delegate("#PAGE1", "pageshow", function(event) {)"
            R"($("#PAD").jSignature({"width":"100%","height":100});});)");
  // Outside a page: every showing of any page of the document.
  auto* outside = Add("Loose");
  // Debug mode writes the same call with line breaks and indented options. The switch is not part
  // of the pad, so it is turned back below.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(outside->GetRenderScript(),
            "$(document).delegate(\"pageshow\", function(event) {\r\n"
            "$(\"#LOOSE\").jSignature({\r\n \"width\": \"100%\",\r\n \"height\": 100\r\n});});\r\n");
  ZQForceJavascriptDebug(false);
}

}  // namespace zqtest_mobile
