// The mobile label: its element by type (label, tel/sms/mailto links, map
// links with every value encoded, link buttons and their caption), the flow
// layout, the event bindings (the button's merged over the label's), the
// text set during a callback as text and the link dropped with its control.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/inputs/IWZQJQMLabel.h"
#include "mobile/pages/IWZQJQMPopup.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Fixture for the label: a test builds a label named LBL through Add, sets its properties and
// compares the rendered markup or script with an exact string, so attribute order and blanks
// count. Element returns the label inside its holder div with the id LBL, and Inner cuts that
// holder away to leave the element with the id LBL_JQM. For callback answers, Page runs first,
// Callback(true) switches the mode, and Answer hands back what was queued since the previous
// Answer.
class MLabelTest : public MobileFixture {
 protected:
  // The name is fixed because the expected ids come from it: LBL for the holder, LBL_JQM for the
  // element. A test that needs several labels in a row frees one before adding the next.
  TIWZQJQMLabel* Add(const char* AText = "Hello") {
    auto* l = rtl::Create<TIWZQJQMLabel>(Form);
    l->SetName("LBL");
    l->SetParent(Form);
    l->SetText(AText);
    return l;
  }
  TTestPage* AddPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page");
    page->SetParent(Form);
    return page;
  }
  /// The label's own element (inside the framework's holder).
  std::string Inner(TIWZQJQMLabel* l) {
    const std::string html = Element(l);
    // Skips past the first '>', the end of the holder's opening tag; the return then stops before
    // the last closing div, so just the element between them is left. This relies on no attribute
    // value of the holder containing a '>'.
    const auto from = html.find('>') + 1;
    return html.substr(from, html.rfind("</div>") - from);
  }
};

TEST_F(MLabelTest, ElementCases) {
  struct TCase {
    const char* Name;
    void (*Arrange)(TIWZQJQMLabel*);
    std::string Expected;
  } cases[] = {
      {"plain text, as text", [](TIWZQJQMLabel* l) { l->SetText("Smith & Sons <b>"); },
       R"(<label ID="LBL_JQM">Smith &amp; Sons &lt;b&gt;</label>)"},
      {"style and class", [](TIWZQJQMLabel* l) {
         l->SetAdditionStyle("color:red;");
         l->SetCss("big");
       },
       R"(<label ID="LBL_JQM" style="color:red;" class="big">Hello</label>)"},
      {"phone", [](TIWZQJQMLabel* l) {
         l->GetLabelOptions()->SetLabelType(jqmlPhoneNumber);
         l->GetLabelOptions()->SetValue("+49 30 1234");
       },
       R"(<a href="tel:+49 30 1234" ID="LBL_JQM">Hello</a>)"},
      {"SMS takes the map options' target", [](TIWZQJQMLabel* l) {
         l->GetLabelOptions()->SetLabelType(jqmlSMS);
         l->GetLabelOptions()->SetValue("0123 45");
         l->GetLabelOptions()->GetGoogleMapOptions()->SetTarget(gmotBlank);
       },
       R"(<a href="sms:0123 45" target="_blank" ID="LBL_JQM">Hello</a>)"},
      {"mail", [](TIWZQJQMLabel* l) {
         l->GetLabelOptions()->SetLabelType(jqmlEMail);
         l->GetLabelOptions()->SetValue("a@example.com");
       },
       R"(<a href="mailto:a@example.com" ID="LBL_JQM">Hello</a>)"},
      {"a link", [](TIWZQJQMLabel* l) { l->SetLink("/next?a=1&b=2"); },
       R"(<a href="/next?a=1&amp;b=2" ID="LBL_JQM">Hello</a>)"},
      {"applied with no link: an empty href", [](TIWZQJQMLabel* l) { l->GetLabelAsButtonOptions()->SetApply(true); },
       R"(<a href="" ID="LBL_JQM" data-role="button">Hello</a>)"},
      {"a caption wraps caption and element", [](TIWZQJQMLabel* l) {
         l->GetLabelAsButtonOptions()->SetCaption("Call <us>");
         l->SetLink("#x");
       },
       R"(<label id="LBL_JQM_CAPTION" for="LBL_JQM">Call &lt;us&gt;<a href="#x" ID="LBL_JQM">Hello</a></label>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* l = Add();
    c.Arrange(l);
    EXPECT_EQ(Inner(l), c.Expected);
    // Gives up the name LBL, so the next case starts with a new label at its default settings.
    l->Free();
  }
}

TEST_F(MLabelTest, MapLinks) {
  struct TCase {
    const char* Name;
    void (*Arrange)(TIWZQJQMLabelGoogleMapOptions*);
    const char* Expected;
  } cases[] = {
      {"no location, no coordinates", [](TIWZQJQMLabelGoogleMapOptions*) {}, "https://map.test/m?q=0,+0&z=1&t=m"},
      {"coordinates with commas and a note",
       [](TIWZQJQMLabelGoogleMapOptions* m) {
         m->SetLatitude(" 52,52 ");
         // Blanks around a coordinate are trimmed and a decimal comma becomes a point: " 52,52 "
         // ends up as 52.52. A comma left in the number would run into the one that separates the
         // two coordinates.
         m->SetLongitude("13,40");
         m->SetPointMsg("Our shop");
         m->SetMapType(jqmlgmHybrid);
         m->SetZoomLevel(12);
       },
       "https://map.test/m?q=52.52,+13.40+(Our+shop)&z=12&t=h"},
      {"a location with & and #: encoded, blanks still +",
       [](TIWZQJQMLabelGoogleMapOptions* m) { m->SetLocation(" Rue A & B #2 "); },
       "https://map.test/m?q=Rue+A+%26+B+%232&z=1&t=m"},
      {"parameters: z replaced in its place, the others kept and encoded",
       [](TIWZQJQMLabelGoogleMapOptions* m) {
         TIWZQJQMLabelGoogleMapParamItem* p = m->GetParameters()->Add();
         p->SetName("hl");
         p->SetValue(" de ");
         p = m->GetParameters()->Add();
         // The parameter named z keeps its place in the query but takes the zoom level, so its own
         // value 4 gives way to 9. q and t, which no parameter names, follow after the parameters.
         p->SetName("z");
         p->SetValue("4");
         p = m->GetParameters()->Add();
         p->SetName("x");
         p->SetValue("a=b&c");
         m->SetZoomLevel(9);
         m->SetLocation("Berlin");
       },
       "https://map.test/m?hl=de&z=9&x=a%3Db%26c&q=Berlin&t=m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* l = Add();
    TIWZQJQMLabelGoogleMapOptions* m = l->GetLabelOptions()->GetGoogleMapOptions();
    m->SetTemplate("https://map.test/m");
    c.Arrange(m);
    EXPECT_EQ(m->GetGoogleMapLink(), c.Expected);
    l->Free();
  }
  // The element of a map label, and the template's defaults.
  auto* l = Add("Map");
  l->GetLabelOptions()->SetLabelType(jqmlGoogleMap);
  TIWZQJQMLabelGoogleMapOptions* m = l->GetLabelOptions()->GetGoogleMapOptions();
  m->SetLocation("Paris");
  m->SetTarget(gmotTop);
  // The finished link is escaped once more for the attribute, so an ampersand of the link stands
  // as an entity in the href.
  EXPECT_EQ(Inner(l), R"(<a href="https://maps.google.com/maps?q=Paris&amp;z=1&amp;t=m" target="_top" ID="LBL_JQM">Map</a>)");
  // A template with placeholders in braces does not come back from the getter, which returns the
  // default template instead.
  m->SetTemplate("https://maps.google.com/maps?q={query}+{PointMsg}&z={zoom}&t={maptype}&ll={lat},{lon}");
  EXPECT_EQ(m->GetTemplate(), ZQJQMDefaultMapTemplate);
}

TEST_F(MLabelTest, FlowAndPlacedLayout) {
  auto* l = Add();
  EXPECT_EQ(Element(l).substr(0, Element(l).find('>') + 1), R"(<div style="border-style:none;" id="LBL">)");
  EXPECT_EQ(l->GetAlign(), vcl::alTop);
  l->SetAlign(vcl::alCustom);
  // These bounds are set while the align is alCustom and leave the holder's style untouched: no
  // left or top appears until alNone makes 5 and 6 count.
  l->SetBounds(5, 6, 70, 20);
  EXPECT_EQ(Element(l).substr(0, Element(l).find('>') + 1), R"(<div style="border-style:none;" id="LBL">)");
  EXPECT_EQ(l->GetAlign(), vcl::alCustom);
  l->SetAlign(vcl::alNone);
  // A placed label grows with its text: no size in its style.
  EXPECT_THAT(Element(l), HasSubstr(R"(style="position:absolute;left:5px;top:6px;)"));
  EXPECT_THAT(Element(l), testing::Not(HasSubstr("height:20px")));
  l->SetAutoHeight(false);
  EXPECT_THAT(Element(l), HasSubstr("height:20px"));
}

TEST_F(MLabelTest, EventsAndTheButtonsMergedOverThem) {
  auto* l = Add();
  EXPECT_EQ(l->GetRenderScript(), "");
  l->GetEvents()->GetOnSwipe()->SetScript("function(event, ui){mine();}");
  // Swipe was set before tap, yet the script binds tap first: the order is the control's, not that
  // of the assignments.
  l->GetEvents()->GetOnTap()->SetScript("function(event, ui){mine();}");
  TIWZQJQMAsButtonOptions* b = l->GetLabelAsButtonOptions();
  b->GetEvents()->GetOnTap()->SetScript("function(event, ui){button();}");
  // Not applied: the label's own handlers.
  EXPECT_EQ(l->GetRenderScript(),
            R"($(function(){ $("#LBL_JQM").off("tap.LBL_JQM").on("tap.LBL_JQM",function(event, ui){)"
            R"(if ($(this).hasClass("ui-disabled")) return false;mine();});)"
            R"($("#LBL_JQM").off("swipe.LBL_JQM").on("swipe.LBL_JQM",function(event, ui){mine();}); });)");
  // Merging works event by event: the button has a tap handler, which replaces the label's, while
  // swipe, which the button leaves empty, keeps the label's. The ui-disabled check stands in front
  // of whichever tap handler wins. Unbinding tap.LBL_JQM before binding it keeps a repeated run
  // from stacking handlers.
  b->SetApply(true);
  EXPECT_EQ(l->GetRenderScript(),
            R"($(function(){ $("#LBL_JQM").off("tap.LBL_JQM").on("tap.LBL_JQM",function(event, ui){)"
            R"(if ($(this).hasClass("ui-disabled")) return false;button();});)"
            R"($("#LBL_JQM").off("swipe.LBL_JQM").on("swipe.LBL_JQM",function(event, ui){mine();}); });)");
}

TEST_F(MLabelTest, TextInACallbackIsSentAsTextEvenUnchanged) {
  auto* l = Add("Same");
  l->SetParent(AddPage());
  Page();
  Callback(true);
  // An equal text still queues a statement; during a callback the old text does not suppress it.
  l->SetText("Same");
  EXPECT_EQ(Answer(), Executes(R"($("#LBL_JQM").text("Same");)"));
  // jQuery's text() inserts plain text, so & and < are not turned into entities as they are in the
  // page markup. The literal itself needs its double quotes escaped, and the slash of the closing
  // script tag too, since that tag would end a surrounding script block.
  l->SetText(R"(Smith & Sons <b> it's "x" </script>)");
  EXPECT_EQ(Answer(), Executes(R"($("#LBL_JQM").text("Smith & Sons <b> it's \"x\" <\/script>");)"));
  // Set twice in one callback: one statement with the last text.
  l->SetText("first");
  l->SetText("last");
  EXPECT_EQ(Answer(), Executes(R"($("#LBL_JQM").text("last");)"));
}

TEST_F(MLabelTest, LinkToAPopupAndItsRemoval) {
  auto* page = AddPage();
  auto* l = Add("Details");
  l->SetParent(page);
  auto* popup = rtl::Create<TIWZQJQMPopup>(Form);
  popup->SetName("Pop");
  popup->SetParent(page);
  TIWZQJQMAsButtonOptions* b = l->GetLabelAsButtonOptions();
  b->SetApply(true);
  b->GetJQMLinkingOptions()->SetLinkToControl(popup);
  // With the button applied, the label's link comes from the button's linking options, the same
  // object and not a copy.
  EXPECT_EQ(l->GetControlJQMLinkingOptions(), b->GetJQMLinkingOptions());
  EXPECT_EQ(l->GetElementID(), "LBL_JQM");
  EXPECT_EQ(Inner(l), R"(<a href="#)" + popup->GetJQHTMLName() + R"(" data-rel="popup" ID="LBL_JQM" data-role="button">Details</a>)");
  // The popup goes first while the label still links to it. The options must drop their pointer
  // then, or the next rendering would read a destroyed control for its href.
  popup->Free();
  EXPECT_EQ(b->GetJQMLinkingOptions()->GetLinkToControl(), nullptr);
}

}  // namespace zqtest_mobile
