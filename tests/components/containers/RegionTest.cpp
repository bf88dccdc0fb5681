// The region: its element (class, tab index, splitter grip and hidden input,
// borders, corners), the gradient per browser, the posted splitter value,
// the class kept empty through a form file, the picture changed during a
// callback and the callback update.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "tests/components/containers/RegionTestSupport.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_region {
using namespace zq;

namespace {
// Each agent string leads the gradient code to one spelling: -moz-, -ms-, the filter of Internet
// Explorer 9, or -webkit-, which Safari and Chrome share. The last agent is none of these browsers
// and gets no gradient at all.
constexpr const char* kFirefox = "Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0";
constexpr const char* kIE10 = "Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.1; Trident/6.0)";
constexpr const char* kIE9 = "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)";
constexpr const char* kSafari =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15";
constexpr const char* kChrome = "Mozilla/5.0 Chrome/120.0";
constexpr const char* kOther = "curl/8.0";

/// A session of that browser with a form holding one region "Rgn1".
struct TBrowserPage {
  explicit TBrowserPage(const char* AUserAgent)
      : Session("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", AUserAgent, "127.0.0.1") {
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
    Region = iwtest::AddControl<TIWZQJQRegion>(Form, Form, "Rgn1", 0, 0, 100, 100);
  }
  // The body of the destructor runs before the members are destroyed, so the form and the region
  // it owns go while their session still exists.
  ~TBrowserPage() { Form->Free(); }
  iw::TIWApplication Session;
  iw::TIWAppForm* Form;
  TIWZQJQRegion* Region;
};
}  // namespace

// ---------------------------------------------------------------------------
// The element
// ---------------------------------------------------------------------------

constexpr const char* kBox = R"h(<div style="position:absolute;left:0px;top:0px;width:100px;height:100px;border-style:none;")h";

// One row of the element table. Setup changes a new region, Html is the complete element and is
// compared exactly, and HiddenInputs is what the page's wrapper for hidden inputs must contain. An
// empty HiddenInputs also means that no splitter script is expected.
struct TElementCase {
  const char* Name;
  std::function<void(TIWZQJQRegion*)> Setup;
  std::string Html;
  const char* HiddenInputs;
};

TEST_F(RegionFixture, ElementTable) {
  const std::string box = kBox;
  const std::string cls = R"h( class="ui-widget ui-widget-content ui-corner-all")h";
  // The quotes around the side appear as &#39; because the handler text is written into an
  // attribute and escaped there. The 11000 is the z-index of a grip whose region has no children
  // above that value.
  const std::string topGrip =
      R"h(<div id="RGN1_grip" onmousedown="return GripMouseDown(event,&#39;bottom&#39;)" )h"
      R"h(style="z-index:11000;bottom:0px; WIDTH: 100%; height:0px;border-top: 3px groove; border-bottom: 3px groove;  )h"
      R"h(POSITION: absolute; overflow: hidden;cursor: n-resize;"></div>)h";
  const TElementCase cases[] = {
      {"a new region", [](TIWZQJQRegion*) {}, box + cls + R"h( id="RGN1"></div>)h", ""},
      {"no tab stop", [](TIWZQJQRegion* r) { r->SetTabStop(false); },
       box + cls + R"h( tabindex="-1" id="RGN1"></div>)h", ""},
      {"with a tab index: its order plus one", [](TIWZQJQRegion* r) { r->SetTabIndex(true); },
       box + cls + R"h( tabindex="1" id="RGN1"></div>)h", ""},
      {"splitter on a client-aligned region: nothing",
       [](TIWZQJQRegion* r) {
         // A client-aligned region fills the form, here 800 x 600, and has no free edge to drag.
         // The splitter setting then yields neither a grip nor an input, though the property stays
         // on.
         r->SetSplitter(true);
         r->SetAlign(vcl::alClient);
       },
       R"h(<div style="position:absolute;left:0px;top:0px;width:800px;height:600px;border-style:none;")h" + cls +
           R"h( id="RGN1"></div>)h",
       ""},
      {"splitter on a region without alignment: nothing", [](TIWZQJQRegion* r) { r->SetSplitter(true); },
       box + cls + R"h( id="RGN1"></div>)h", ""},
      {"splitter on a top region: the grip, the page's input",
       [](TIWZQJQRegion* r) {
         // The width of 100 asked for is overruled by the top alignment, which keeps the region as
         // wide as the form, 800. The height of 120 is kept, and it returns as the second number
         // of the hidden value \"0,120\", after the top.
         r->SetSplitter(true);
         r->SetAlign(vcl::alTop);
         r->SetBounds(0, 0, 100, 120);
       },
       R"h(<div style="position:absolute;left:0px;top:0px;width:800px;height:120px;border-style:none;")h" + cls +
           R"h( id="RGN1">)h" + topGrip + "</div>",
       R"h(<input type="hidden" name="RGN1_data" id="RGN1_data" value="0,120">)h"},
      {"border visibility without left: the border is 0px, no framework border style",
       [](TIWZQJQRegion* r) {
         // Left is the one side missing from the set, so it is the one written with 0px. The
         // border-style part disappears as well, because hiding a side switches the framework's
         // own borders off; ConstructorDefaults checks that switch.
         r->GetZQAppearanceSettings()->SetBorderVisibilty({jqasbTop, jqasbRight, jqasbBottom});
       },
       R"h(<div style="position:absolute;left:0px;top:0px;width:100px;height:100px;border-left:0px;")h" + cls +
           R"h( id="RGN1"></div>)h",
       ""},
      {"framework borders off", [](TIWZQJQRegion* r) { r->SetZQRenderIWBorders(false); },
       R"h(<div style="position:absolute;left:0px;top:0px;width:100px;height:100px;")h" + cls + R"h( id="RGN1"></div>)h",
       ""},
      {"a class with the corner class already", [](TIWZQJQRegion* r) { r->SetCss("ui-corner-all mine"); },
       box + R"h( class="ui-corner-all mine" id="RGN1"></div>)h", ""},
      {"no corners", [](TIWZQJQRegion* r) { r->GetZQAppearanceSettings()->SetCorners(false); },
       box + R"h( class="ui-widget ui-widget-content" id="RGN1"></div>)h", ""},
      {"an empty class gets the corner class alone", [](TIWZQJQRegion* r) { r->SetCss(""); },
       box + R"h( class="ui-corner-all" id="RGN1"></div>)h", ""},
  };
  for (const TElementCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The old region goes first, since two components of one form cannot share the name Rgn1. Rgn
    // must then point at the new region, as Element() renders Rgn when it is given no control.
    Rgn->Free();
    Rgn = iwtest::AddControl<TIWZQJQRegion>(Form, Form, "Rgn1", 0, 0, 100, 100);
    c.Setup(Rgn);
    EXPECT_EQ(Element(), c.Html);
    // Element() fills Hidden and Scripts as it renders, so these two checks are valid only after
    // the call in the line before and speak about that same rendering.
    EXPECT_EQ(Hidden, std::string(R"h(<div id="IW_HIDDEN_INPUTS">)h") + c.HiddenInputs + "</div>");
    EXPECT_THAT(Scripts, testsupport::HasSubstrIf(*c.HiddenInputs != 0, "IWSplitter.js"));
  }
}

// One aligned edge. Value is the hidden input's text: top and height for top and bottom, left and
// width for left and right. Side is the word handed to GripMouseDown and names the side opposite
// the alignment, where the grip sits. StyleAfterZIndex is filled for top and bottom; the loop
// builds the style of the other two.
struct TGripCase {
  vcl::TAlign Align;
  int Left, Top, Width, Height;
  const char* Value;
  const char* Side;
  const char* StyleAfterZIndex;
};

TEST_F(RegionFixture, GripOfEachEdge) {
  // The tail shared by the left and right grips. It ends with a second z-index, and as the later
  // declaration in one style attribute wins in CSS, these grips stand at 10000 and not at the
  // 11000 written first.
  const char* side = "border-top: none; border-bottom: none;border-left: 3px groove; border-right: 3px groove; "
                     "POSITION: absolute; overflow: hidden; cursor: w-resize;z-index:10000;";
  const TGripCase cases[] = {
      {vcl::alTop, 0, 0, 800, 120, "0,120", "bottom",
       ";bottom:0px; WIDTH: 100%; height:0px;border-top: 3px groove; border-bottom: 3px groove;  POSITION: "
       "absolute; overflow: hidden;cursor: n-resize;"},
      {vcl::alBottom, 0, 480, 800, 120, "480,120", "top",
       ";top:0px; WIDTH: 100%; height:0px;border-top: 3px outset; border-bottom: 3px outset;  POSITION: absolute; "
       "overflow: hidden;cursor: n-resize;"},
      {vcl::alLeft, 0, 0, 150, 600, "0,150", "right", ""},
      {vcl::alRight, 500, 0, 200, 600, "600,200", "left", ""},  // the alignment keeps it at the right edge
  };
  // The four cases run on one region, which is realigned and not rebuilt, so a setting left over
  // from the edge before would show up here. For the right edge the left of 500 asked for becomes
  // 800 - 200 = 600, hence \"600,200\".
  for (const TGripCase& c : cases) {
    SCOPED_TRACE(c.Side);
    Rgn->SetSplitter(true);
    Rgn->SetAlign(c.Align);
    Rgn->SetBounds(c.Left, c.Top, c.Width, c.Height);
    const std::string html = Element();
    std::string style = std::string("z-index:11000") + c.StyleAfterZIndex;
    // A left region has its grip at right:0px and a right region at left:0px. Both are 100% high
    // and 0px wide, so the visible bar comes from the two 3px borders in the shared tail.
    if (c.Align == vcl::alLeft) style += ";right:0px; top: 0px; height: 100%; width:0px;" + std::string(side);
    if (c.Align == vcl::alRight) style += ";left:0px; top:0px; height: 100%; width:0px;" + std::string(side);
    EXPECT_THAT(html, HasSubstr(std::string("<div id=\"RGN1_grip\" onmousedown=\"return GripMouseDown(event,&#39;") +
                                c.Side + "&#39;)\" style=\"" + style + "\"></div></div>"));
    EXPECT_THAT(Hidden, HasSubstr(std::string("name=\"RGN1_data\" id=\"RGN1_data\" value=\"") + c.Value + "\""));
    EXPECT_THAT(html, Not(HasSubstr("<form"))) << "controls sit inside the page's submit form";
    EXPECT_THAT(html, Not(HasSubstr("<input")));
  }
}

TEST_F(RegionFixture, TheGripStaysAboveTheChildrenAndIsThickerForInternetExplorer) {
  Rgn->SetSplitter(true);
  Rgn->SetAlign(vcl::alTop);
  auto* low = iwtest::AddControl<iw::TIWLabel>(Form, Rgn, "Low", 0, 0, 50, 20);
  // A child exactly at 11000 does not raise the grip, whose z-index has 11000 as its lower limit.
  low->SetZIndex(11000);
  EXPECT_THAT(Element(), HasSubstr("style=\"z-index:11000;bottom:0px;")) << "at 11000 or below: 11000";
  auto* high = iwtest::AddControl<iw::TIWLabel>(Form, Rgn, "High", 0, 30, 50, 20);
  // A child above the limit lifts the grip to one more than the child's z-index: 20000 gives
  // 20001. Without that the child would cover the grip and take its mouse clicks.
  high->SetZIndex(20000);
  EXPECT_THAT(Element(), HasSubstr("style=\"z-index:20001;bottom:0px; WIDTH: 100%; height:0px;"));

  // The user agent decides the thickness: this page expects height:6px where the fixture's browser
  // gets 0px. Element() takes the form from the region's parent, so this region is rendered in its
  // own session.
  TBrowserPage ie(kIE9);
  ie.Region->SetSplitter(true);
  ie.Region->SetAlign(vcl::alTop);
  EXPECT_THAT(Element(ie.Region), HasSubstr("bottom:0px; WIDTH: 100%; height:6px;border-top: 3px groove;"));
  // The second page brought its own session, so the fixture's session is made the thread's current
  // one again before the fixture is taken down.
  iw::gSetWebApplicationThreadVar(Session.get());
}

// The page: the region's input among the submit form's fields, the region's
// markup free of forms and inputs; without an edge no input name.
TEST_F(RegionFixture, ThePageHoldsTheSplitterInputAndOnlyForAnEdge) {
  Rgn->SetSplitter(true);
  Rgn->SetAlign(vcl::alTop);
  Rgn->SetBounds(0, 0, 800, 120);
  std::string page = Page();
  const std::size_t input = page.find(R"h(<input type="hidden" name="RGN1_data" id="RGN1_data" value="0,120">)h");
  ASSERT_NE(input, std::string::npos);
  // The order matters for posting: the input follows the region's markup but still stands before
  // the closing form tag, so the browser sends it with the other fields.
  EXPECT_LT(page.find("id=\"RGN1_grip\""), input);
  EXPECT_LT(input, page.find("</form>"));
  // The name is matched without regard to case, so a posted name need not be spelled as the page
  // wrote it.
  EXPECT_TRUE(Rgn->IsForThisControl("rgn1_DATA"));
  // With the edge gone the region must drop both ends of the exchange: the page no longer holds
  // the input, and the region no longer claims a posted value of that name.
  Rgn->SetAlign(vcl::alClient);
  page = Page();
  EXPECT_THAT(page, Not(HasSubstr("RGN1_data")));
  EXPECT_THAT(page, Not(HasSubstr("RGN1_grip")));
  EXPECT_FALSE(Rgn->IsForThisControl("RGN1_data"));
}

// ---------------------------------------------------------------------------
// Gradient
// ---------------------------------------------------------------------------

TEST_F(RegionFixture, GradientPerBrowser) {
  // One browser and direction with the exact style expected. An orientation names the side the
  // gradient runs to, while the prefixed CSS functions name the side it starts from. So gotoRight
  // becomes \"left\" and gotoTop becomes \"bottom\". The filter for Internet Explorer 9 takes a
  // type instead: 1 for gotoRight and 0 for gotoTop.
  struct TCase {
    const char* Agent;
    TIWZQGradientOrientation Orientation;
    const char* Style;
  };
  const TCase cases[] = {
      {kFirefox, gotoRight, "background:-moz-linear-gradient(left,#4080c0,#ffe080)"},
      {kFirefox, gotoBottom, "background:-moz-linear-gradient(top,#4080c0,#ffe080)"},
      {kFirefox, gotoTop, "background:-moz-linear-gradient(bottom,#4080c0,#ffe080)"},
      {kFirefox, gotoLeft, "background:-moz-linear-gradient(right,#4080c0,#ffe080)"},
      {kIE10, gotoRight, "background:-ms-linear-gradient(left,#4080c0,#ffe080)"},
      {kIE9, gotoRight,
       "filter:progid:DXImageTransform.Microsoft.gradient(GradientType=1,startColorstr='#4080c0', "
       "endColorstr='#ffe080')"},
      {kIE9, gotoTop,
       "filter:progid:DXImageTransform.Microsoft.gradient(GradientType=0,startColorstr='#4080c0', "
       "endColorstr='#ffe080')"},
      {kChrome, gotoRight, "background:-webkit-linear-gradient(left,#4080c0,#ffe080)"},
      {kSafari, gotoRight, "background:-webkit-linear-gradient(left,#4080c0,#ffe080)"},
      {kOther, gotoRight, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Agent);
    // This session exists to carry the user agent. It is passed to GetStyleAttr, and no form or
    // region takes part.
    iw::TIWApplication app("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", c.Agent,
                           "127.0.0.1");
    TIWZQLinearGradient g;
    g.SetEnabled(true);
    g.SetOrientation(c.Orientation);
    // Colours are stored with blue in the high byte and red in the low one, so the hex pairs come
    // out reversed: 0x00C08040 is written as #4080c0, and 0x0080E0FF below as #ffe080.
    g.SetStartColor(0x00C08040);
    g.SetEndColor(0x0080E0FF);
    EXPECT_EQ(g.GetStyleAttr(&app), c.Style);
  }
}

TEST_F(RegionFixture, TheGradientClosesTheStyleAndGivesWayToAPicture) {
  // Before is the style already on the tag, and an empty one means the tag has no style attribute.
  // After is the style expected, where no value means that the attribute must not have been
  // created, which differs from an empty one.
  struct TCase {
    const char* Agent;
    const char* Before;
    std::optional<std::string> After;
  };
  // A style that lacks its closing semicolon gets one, so that the gradient can follow as a
  // declaration of its own. This happens even where the browser has no gradient: \"color:red\"
  // becomes \"color:red;\". A semicolon already there is not doubled.
  const TCase cases[] = {
      {kFirefox, "", "background:-moz-linear-gradient(left,#4080c0,#ffe080);"},
      {kFirefox, "color:red", "color:red;background:-moz-linear-gradient(left,#4080c0,#ffe080);"},
      {kOther, "", std::nullopt},
      {kOther, "color:red", "color:red;"},
      {kOther, "color:red;", "color:red;"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Agent) + " / " + c.Before);
    TBrowserPage p(c.Agent);
    TIWZQLinearGradient* g = p.Region->GetLinearGradient();
    g->SetEnabled(true);
    g->SetOrientation(gotoRight);
    g->SetStartColor(0x00C08040);
    g->SetEndColor(0x0080E0FF);
    iw::TIWHTMLTag tag("div");
    // The parameter is added only for a non-empty Before. Adding an empty one would create the
    // attribute and spoil the case that expects none.
    if (*c.Before) tag.AddStringParam("style", c.Before);
    p.Region->SetCss("");
    p.Region->AddHTMLStyle(&tag);
    EXPECT_EQ(tag.HasParam("style") ? std::optional<std::string>(tag.GetParam("style")) : std::nullopt, c.After);
  }
  // The pages of the loop have been destroyed, each with its own session, so the fixture's session
  // is made current again before more is built.
  iw::gSetWebApplicationThreadVar(Session.get());

  TBrowserPage firefox(kFirefox);
  // Both colours are left unset, which is why the expected gradient has nothing between its
  // commas. The point here is its place, after the frame's style and at the end of the attribute.
  firefox.Region->GetLinearGradient()->SetEnabled(true);
  firefox.Region->GetLinearGradient()->SetOrientation(gotoRight);
  EXPECT_THAT(Element(firefox.Region), HasSubstr("border-style:none;background:-moz-linear-gradient(left,,);\""));
  firefox.Region->GetBackground();  // a region that ever had its picture read renders no gradient
  EXPECT_THAT(Element(firefox.Region), Not(HasSubstr("gradient")));
  iw::gSetWebApplicationThreadVar(Session.get());
}

// ---------------------------------------------------------------------------
// The posted splitter value
// ---------------------------------------------------------------------------

/// A region that notes each change of its bounds asked of it.
class TLoggedRegion : public TIWZQJQRegion {
 public:
  using TIWZQJQRegion::TIWZQJQRegion;
  // Compares the request with the present bounds before passing it on, so a side that stays the
  // same leaves no entry. The entry is written before the base class acts. When the form's
  // alignment answers by calling this method again, its changes therefore follow the request that
  // caused them.
  void SetBounds(int l, int t, int w, int h) override {
    if (Logging) {
      if (l != GetLeft()) Log.push_back("left=" + std::to_string(l));
      if (t != GetTop()) Log.push_back("top=" + std::to_string(t));
      if (w != GetWidth()) Log.push_back("width=" + std::to_string(w));
      if (h != GetHeight()) Log.push_back("height=" + std::to_string(h));
    }
    TIWZQJQRegion::SetBounds(l, t, w, h);
  }
  // Off while the test creates and aligns the region, so that the log holds nothing but what the
  // posted value sets in motion.
  bool Logging = false;
  std::vector<std::string> Log;
};

// One posted value for a region of the given alignment. In the rows that raise, Asked is empty and
// Splits is 0: both numbers must convert before a bound is touched or the event runs.
struct TSplitCase {
  const char* Name;
  vcl::TAlign Align;
  bool Splitter;
  const char* Value;
  std::vector<std::string> Asked;  // the changes of bounds asked (the alignment's among them), in order
  std::vector<int> Bounds;         // left, top, width, height after the form's alignment
  int Splits;
  bool Raises;
};

// On a form of 800 x 600; the region starts 120 high (top, bottom) or 200
// wide (left, right).
TEST_F(RegionFixture, SetValueTable) {
  // Bottom with \"300,220\": the height of 220 comes first and the alignment moves the top to 600
  // - 220 = 380; the region then asks for top 300 and is put back to 380. Right with \"450,250\":
  // the left comes first and is put back to 800 - 200 = 600; the width of 250 then moves it to
  // 550. So the size lasts, while the posted position gives way to the alignment.
  const TSplitCase cases[] = {
      {"top: the height", vcl::alTop, true, "0,200", {"height=200"}, {0, 0, 800, 200}, 1, false},
      {"bottom: the height, then the top", vcl::alBottom, true, "300,220",
       {"height=220", "top=380", "top=300", "top=380"},
       {0, 380, 800, 220}, 1, false},
      {"left: the width", vcl::alLeft, true, "0,90", {"width=90"}, {0, 0, 90, 600}, 1, false},
      {"right: the left, then the width", vcl::alRight, true, "450,250",
       {"left=450", "left=600", "width=250", "left=550"},
       {550, 0, 250, 600}, 1, false},
      {"empty: ignored", vcl::alTop, true, "", {}, {0, 0, 800, 120}, 0, false},
      {"no splitter: ignored", vcl::alTop, false, "0,200", {}, {0, 0, 800, 120}, 0, false},
      {"client-aligned: ignored", vcl::alClient, true, "0,200", {}, {0, 0, 800, 600}, 0, false},
      {"not a number", vcl::alTop, true, "abc", {}, {0, 0, 800, 120}, 0, true},
      {"second part not a number", vcl::alTop, true, "1,x", {}, {0, 0, 800, 120}, 0, true},
      {"no comma: the second part is empty", vcl::alTop, true, "5", {}, {0, 0, 800, 120}, 0, true},
  };
  for (const TSplitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Rgn->Free();
    // 200 x 120 gives the starting size for every row: the alignment stretches one of the two
    // sides and leaves the other, such as the height of 120 for a top region.
    auto* r = iwtest::AddControl<TLoggedRegion>(Form, Form, "Rgn1", 0, 0, 200, 120);
    Rgn = r;
    // Alignment and splitter are set before logging starts, because aligning moves the bounds too
    // and would put entries in front of the expected ones.
    r->SetAlign(c.Align);
    r->SetSplitter(c.Splitter);
    int splits = 0;
    // The handler counts its calls and checks that the sender is the region itself. In the rows
    // that succeed the count must be 1, although up to four changes of bounds are logged.
    r->SetOnSplit(rtl::TNotifyEvent([&](rtl::TObject* s) {
      ++splits;
      EXPECT_EQ(s, r);
    }));
    r->Logging = true;
    // The posted name differs in case from RGN1_data and must still be accepted. A value such as
    // \"5\" has no comma, so its second part is empty, and an empty text does not convert to a
    // number.
    if (c.Raises)
      EXPECT_THROW(r->SetValueByName("rgn1_DATA", c.Value), rtl::EConvertError);
    else
      r->SetValueByName("rgn1_DATA", c.Value);
    r->Logging = false;
    // The region's own requests, each followed by what the form's alignment made of it.
    EXPECT_EQ(r->Log, c.Asked);
    EXPECT_EQ((std::vector<int>{r->GetLeft(), r->GetTop(), r->GetWidth(), r->GetHeight()}), c.Bounds);
    EXPECT_EQ(splits, c.Splits);
  }
}

// A splitter value the region refuses keeps the request's other values: the
// edit gets its text, the user gets the conversion error, OnSplit never runs.
TEST_F(RegionFixture, ARefusedSplitterValueKeepsTheOtherPostedValues) {
  Rgn->SetSplitter(true);
  Rgn->SetAlign(vcl::alTop);
  Rgn->SetBounds(0, 0, 800, 120);
  auto* edit = iwtest::AddControl<iw::TIWEdit>(Form, Form, "Edit1", 0, 200, 100, 20);
  int splits = 0;
  Rgn->SetOnSplit(rtl::TNotifyEvent([&](rtl::TObject*) { ++splits; }));
  Page();
  // IW_Changed names the splitter's field before the edit's, so the edit is listed behind the
  // value that fails. In \"1,x\" the first number is valid and the second is not, which also shows
  // that half a value is not applied.
  auto rq = Post({{"callback", "RGN1.DoAjaxRequest"},
                  {"RGN1_data", "1,x"},
                  {"EDIT1", "kept"},
                  {"IW_Changed", "RGN1_data,EDIT1"}});
  // The conversion error does not leave Dispatch as an exception. It comes back inside the answer,
  // where the page can show it to the user.
  const std::string answer = Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(edit->GetText(), "kept");
  EXPECT_EQ(Rgn->GetHeight(), 120);
  EXPECT_EQ(splits, 0);
  EXPECT_THAT(answer, HasSubstr("<error><![CDATA['x' is not a valid integer value]]></error>"));

  // A valid value afterwards shows that the refusal left the region usable: the height goes from
  // 120 to 200 and the event runs once, for this request alone.
  auto ok = Post({{"callback", "RGN1.DoAjaxRequest"}, {"RGN1_data", "0,200"}, {"IW_Changed", "RGN1_data"}});
  Dispatch(*ok, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(Rgn->GetHeight(), 200);
  EXPECT_EQ(splits, 1);
}

// ---------------------------------------------------------------------------
// Css through a form file, the border options, the picture, the update
// ---------------------------------------------------------------------------

TEST_F(RegionFixture, AnEmptiedClassStaysEmptyThroughAFormFile) {
  EXPECT_THAT(rtl::ComponentToString(Rgn), Not(HasSubstr("Css"))) << "the default class is not written";
  Rgn->SetCss("");
  const std::string text = rtl::ComponentToString(Rgn);
  // A class equal to the default is left out of the file, so an emptied one needs a value of its
  // own there. The \"@\" stands for it, and without it the region would come back with the default
  // class.
  EXPECT_THAT(text, HasSubstr("Css = '@'"));
  EXPECT_EQ(Rgn->GetCss(), "") << "outside writing the class reads empty";
  auto* again = iwtest::AddControl<TIWZQJQRegion>(Form, Form, "Rgn2", 0, 0, 100, 100);
  // The second region starts with the default class, so the empty class found after reading can
  // have come only from the \"@\" in the text.
  EXPECT_EQ(again->GetCss(), "ui-widget ui-widget-content");
  rtl::ReadComponentFromString(text, again);
  EXPECT_EQ(again->GetCss(), "");
  again->SetCss("@");
  EXPECT_EQ(again->GetCss(), "@") << "outside reading \"@\" is a class like any other";
}

TEST_F(RegionFixture, ConstructorDefaults) {
  EXPECT_EQ(Rgn->GetBorderOptions()->ClassType(), TIWZQRegionBorderOptions::StaticClass());
  EXPECT_EQ(Rgn->GetBorderOptions()->GetStyle(), iw::cbsNone);
  EXPECT_EQ(Rgn->GetBorderOptions()->GetNumericWidth(), 0);
  EXPECT_EQ(Rgn->GetBorderOptions()->GetBorderWidth(), 3);
  // A region straight from its constructor. Its 100 x 100 is its own default, whereas the fixture
  // passed that size to Rgn explicitly.
  auto* fresh = rtl::Create<TIWZQJQRegion>(Form);
  EXPECT_EQ(fresh->GetWidth(), 100);
  EXPECT_EQ(fresh->GetHeight(), 100);
  EXPECT_FALSE(fresh->GetSplitter());
  EXPECT_TRUE(fresh->GetZQRenderAsyncSize());
  EXPECT_TRUE(fresh->GetZQRenderIWBorders());
  EXPECT_FALSE(fresh->GetClip());
  EXPECT_EQ(fresh->GetCss(), "ui-widget ui-widget-content");
  // Has to be asked before the appearance settings are first fetched below, as the test expects a
  // new region to have none of these three parts yet.
  EXPECT_FALSE(fresh->HasBackground() || fresh->HasLinearGradient() || fresh->HasZQAppearanceSettings());
  // Naming the top alone hides the other three sides. The region answers by switching
  // ZQRenderIWBorders off by itself, without a call to its setter here.
  fresh->GetZQAppearanceSettings()->SetBorderVisibilty({jqasbTop});
  EXPECT_FALSE(fresh->GetZQRenderIWBorders()) << "a hidden border stops the framework's borders";
  EXPECT_TRUE(fresh->GetFlag(2));
}

TEST_F(RegionFixture, APictureChangedDuringACallbackGoesInAsACssStringInAScriptString) {
  Page();
  Callback(true);
  // The address is quoted twice. For the CSS string its double quote becomes \\\". For the script
  // string around it, that backslash and that quote each get a backslash again, which gives
  // \\\\\\\", and every slash is written as \\/. The apostrophe, the space and the parentheses
  // stay as they are.
  Rgn->GetBackground()->SetUrl("/a b/it's (1)\").png");
  EXPECT_THAT(Answer(), HasSubstr(R"h(<execute><![CDATA[$("#RGN1").css("background","url(\"\/a b\/it's (1)\\\").png\")");]]></execute>)h"));
}

TEST_F(RegionFixture, TheCallbackUpdateFollowsTheBorderAndSizeSettings) {
  Page();
  Callback(true);
  // Only the width changes, from 100 to 150, so the update has a size to send while the frame is
  // the one the browser already has.
  Rgn->SetBounds(0, 0, 150, 100);
  std::string update = Answer();
  // The frame the browser has goes no more; a changed frame goes with the update.
  EXPECT_THAT(update, Not(HasSubstr("border-style")));
  EXPECT_THAT(update, HasSubstr(R"h(<style name="width" value="150px"/>)h"));
  Rgn->GetBorderOptions()->SetStyle(iw::cbsSolid);
  Rgn->GetBorderOptions()->SetNumericWidth(2);
  // The new width of 155 comes with a changed border style and border width, and all of them are
  // expected to travel in one update.
  Rgn->SetBounds(0, 0, 155, 100);
  update = Answer();
  EXPECT_THAT(update, HasSubstr(R"h(<style name="border-style" value="solid"/><style name="border-width" value="2px"/>)h"));
  Rgn->GetBorderOptions()->SetStyle(iw::cbsNone);
  Rgn->GetZQAppearanceSettings()->SetBorderVisibilty({jqasbTop, jqasbBottom});
  // With the size excluded from updates, the change to 160 must not be sent. The last check looks
  // for the bare word \"width\", so it also rules out a border-width. The border style is missing
  // because the hidden sides have switched the framework's borders off.
  Rgn->SetZQRenderAsyncSize(false);
  Rgn->SetBounds(0, 0, 160, 100);
  update = Answer();
  EXPECT_THAT(update, Not(HasSubstr("border-style")));
  EXPECT_THAT(update, Not(HasSubstr("width")));
}

}  // namespace zqtest_region
