// The QR code: a square control whose width is the code's size, the option
// literal ("mode" always as its number, the picture modes' hidden img and
// its raw element expression), the ignored Width and Height, the links, the
// redraw during a callback and how much text a code can carry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQQRCode.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/classes/Streaming.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_qrcode {

using namespace zq;

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";

/// A form with a QR code "QR1".
class QRCodeFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // Unlike a fixture that renders at once, this one leaves the page unrendered; a test that drives
  // a callback has to call Page first.
  void SetUp() override {
    TFormFixture::SetUp();
    QR = rtl::Create<TIWZQJQQRCode>(Form);
    QR->SetName("QR1");
    QR->SetParent(Form);
  }
  void TearDown() override {
    // The switch outlives the fixture, so it is reset for the tests that expect the compact
    // script.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQQRCodeOptions* O() { return QR->GetJQQRCodeOptions(); }

  TIWZQJQQRCode* QR = nullptr;
};

// The width wins over the height: bounds of 150 by 90 give a control of 150 by 150 and a code size
// of 150. The script must show the same number, as the browser draws the code from it. Debug mode
// also spreads the option literal over several lines.
TEST_F(QRCodeFixture, TheControlIsSquareAndItsWidthIsTheSize) {
  EXPECT_EQ(QR->GetWidth(), 100);
  EXPECT_EQ(QR->GetHeight(), 100);
  EXPECT_EQ(O()->GetSize(), 100);
  QR->SetBounds(10, 20, 150, 90);
  EXPECT_EQ(QR->GetWidth(), 150);
  EXPECT_EQ(QR->GetHeight(), 150);
  EXPECT_EQ(O()->GetSize(), 150);
  EXPECT_EQ(QR->GetRenderScript(), R"($(document).ready(function(){$("#QR1").qrcode({size:150,mode:0});});)");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(QR->GetRenderScript(),
            "$(document).ready(function(){\r\n$(\"#QR1\").qrcode({\r\n size: 150,\r\n mode: 0\r\n});\r\n});");
}

// The mode is a number even for its default 0. Modes 3 and 4 also name the image, and the [0]
// takes the plain DOM element out of the jQuery object, so the member must be written as code and
// not as a quoted string.
TEST_F(QRCodeFixture, TheModeIsWrittenAsItsNumberAndOnlyThePictureModesHaveAnImage) {
  struct TCase {
    TIWZQJQQRCodeMode Mode;
    const char* Literal;
  };
  const TCase cases[] = {
      {jqqrcmNormal, "{size:100,mode:0}"},
      {jqqrcmLabelStrip, "{size:100,mode:1}"},
      {jqqrcmLabelBox, "{size:100,mode:2}"},
      {jqqrcmImageStrip, R"({image:$("#QR1_IMG")[0],size:100,mode:3})"},
      {jqqrcmImageBox, R"({image:$("#QR1_IMG")[0],size:100,mode:4})"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Literal);
    O()->SetMode(c.Mode);
    EXPECT_EQ(QR->GetRenderScript(),
              std::string(R"($(document).ready(function(){$("#QR1").qrcode()") + c.Literal + ");});");
  }
}

TEST_F(QRCodeFixture, TheBoxOfAPictureModeHoldsTheHiddenImgWithTheServedBlankPicture) {
  // The closing tag directly after the id proves that the box is empty while the mode shows no
  // picture.
  const std::string element = R"(id="QR1"></div>)";
  EXPECT_THAT(Page(), HasSubstr(element));
  O()->SetMode(jqqrcmImageBox);
  // Checked before the render: no image has been asked for yet, and the box must still get an img,
  // because the script looks up QR1_IMG in any picture mode.
  EXPECT_FALSE(O()->HasImage());
  EXPECT_THAT(Page(), HasSubstr(R"(id="QR1"><img src="/css/blank.gif" id="QR1_IMG" style="display:none;"></div>)"));
  // An image whose picture is empty shows the blank one too.
  O()->GetImage();
  // The result is dropped because the call matters only for its effect: from here on the options
  // have an image object, though without a picture.
  EXPECT_THAT(Page(), HasSubstr(R"(id="QR1"><img src="/css/blank.gif" id="QR1_IMG" style="display:none;"></div>)"));
  O()->GetImage()->SetUrl("/files/logo.png");
  EXPECT_THAT(Page(), HasSubstr(R"(<img src="/files/logo.png" id="QR1_IMG" style="display:none;">)"));
  // Both names must equal the id in the markup, or the script's lookup would find no element.
  EXPECT_EQ(O()->GetImage()->GetRenderName(), "QR1_IMG");
  EXPECT_EQ(O()->GetImageID(), "QR1_IMG");
  // The picture is the server's own: it is never a member of the literal.
  EXPECT_THAT(QR->GetRenderScript(), Not(HasSubstr("logo")));
}

// The size has one source, the control's width. The setters of the options are accepted without
// effect: the getters stay 0, the code stays at 100 and the form text does not take up the 300.
TEST_F(QRCodeFixture, WidthAndHeightOfTheOptionsChangeNothing) {
  O()->SetWidth(300);
  O()->SetHeight(40);
  EXPECT_EQ(O()->GetWidth(), 0);
  EXPECT_EQ(O()->GetHeight(), 0);
  EXPECT_EQ(QR->GetWidth(), 100);
  EXPECT_EQ(QR->GetRenderScript(), R"($(document).ready(function(){$("#QR1").qrcode({size:100,mode:0});});)");
  EXPECT_THAT(rtl::ComponentToString(QR), Not(HasSubstr("Width = 300")));
}

// A quote is escaped so that it can't end the literal, and "</" becomes "<\/" so that the HTML
// parser does not see the end of the script block. The apostrophe and the ampersand need no change
// inside double quotes.
TEST_F(QRCodeFixture, TextsAndSettingsStayInTheirLiteral) {
  O()->SetText(R"(Say "hi" </script> it's)");
  O()->SetLabelText("<b>&</b>");
  O()->SetEcLevel(jqqrclHigh);
  O()->SetRender(jqqrcDiv);
  O()->SetRadius(0.25);
  EXPECT_EQ(QR->GetRenderScript(),
            R"($(document).ready(function(){$("#QR1").qrcode({label:"<b>&<\/b>",render:"div",ecLevel:"H",radius:0.25,)"
            R"(text:"Say \"hi\" <\/script> it's",size:100,mode:0});});)");
}

// The library's file must come last in the list, after the scripts it depends on; debug mode picks
// the unminified one.
TEST_F(QRCodeFixture, TheScriptFileInBothModes) {
  for (bool debug : {false, true}) {
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    QR->GetScriptLinks(&links);
    ASSERT_GT(links.GetCount(), 0);
    EXPECT_EQ(links.GetStrings(links.GetCount() - 1), debug ? "qrcode/jquery.qrcode.js" : "qrcode/jquery.qrcode.min.js");
  }
}

TEST(QRCodeTextCapacity, IsTheBytesTheLargestVersionOfTheRangeCarriesAtItsLevel) {
  struct TCase {
    TIWZQJQQRCodeECLevel Level;
    int MinVersion;
    int MaxVersion;
    int Capacity;
  };
  const TCase cases[] = {
      {jqqrclLow, 1, 40, 2953},     {jqqrclMedium, 1, 40, 2331}, {jqqrclQuartile, 1, 40, 1663},
      {jqqrclHigh, 1, 40, 1273},    {jqqrclLow, 1, 1, 17},       {jqqrclHigh, 1, 1, 7},
      {jqqrclLow, 1, 9, 230},       {jqqrclLow, 1, 10, 271},     {jqqrclQuartile, 3, 26, 751},
      {jqqrclMedium, 1, 0, 2331},   {jqqrclLow, 0, 40, 2953},    {jqqrclLow, -5, 2, 32},
      {jqqrclHigh, 1, 99, 1273},    {jqqrclLow, 5, 3, 0},        {jqqrclLow, 41, 40, 0},
      {jqqrclLow, 1, -1, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ZQQRCodeTextCapacity(c.Level, c.MinVersion, c.MaxVersion), c.Capacity)
        << c.Level << " " << c.MinVersion << ".." << c.MaxVersion;
}

// The limit counts UTF-8 bytes, not characters. At the high level 1271 letters and a two-byte one
// make exactly 1273 and fit, while 1272 letters and the same one make 1274 and do not.
TEST_F(QRCodeFixture, TheTextFitsUpToTheCapacityOfItsLevelCountedInBytes) {
  EXPECT_EQ(O()->GetTextCapacity(), 2953);
  O()->SetEcLevel(jqqrclHigh);
  EXPECT_EQ(O()->GetTextCapacity(), 1273);
  struct TCase {
    std::string Text;
    bool Fits;
  };
  const TCase cases[] = {
      {std::string(1273, 'x'), true},
      {std::string(1274, 'x'), false},
      {std::string(1272, 'x') + "\xC3\xA9", false},  // "é" takes two bytes
      {std::string(1271, 'x') + "\xC3\xA9", true},
      {"", true},
  };
  for (const TCase& c : cases) {
    O()->SetText(c.Text);
    // Prints the length on failure, since the texts themselves run to more than a thousand
    // characters.
    EXPECT_EQ(O()->TextFits(), c.Fits) << c.Text.size();
  }
  // Narrowing the range takes effect at once: version 2 at the high level carries 14 bytes.
  O()->SetMaxVersion(2);
  EXPECT_EQ(O()->GetTextCapacity(), 14);
}

TEST_F(QRCodeFixture, ReloadQueuesEmptyThenDrawInACallbackAndRaisesOutsideOne) {
  // The page has to be rendered once before changes can go out in a callback answer.
  Page();
  // The box is emptied before the drawing so that the new code replaces the old one. The second
  // statement carries the complete options, with size and mode beside the changed text.
  EXPECT_EQ(During([&] {
              O()->SetText("new text");
              QR->Reload();
            }),
            kHead + R"(<execute><![CDATA[$("#QR1").empty();$("#QR1").qrcode({text:"new text",size:100,mode:0});)"
                    R"(]]></execute></response>)");
  // A change alone reaches the browser only through Reload.
  EXPECT_EQ(During([&] { O()->SetText("other"); }), kHead + "</response>");
  Session.SetIsCallBack(true);
  EXPECT_THROW(QR->Reload(), EIWZQJQuery);
}

}  // namespace zqtest_qrcode
