// The barcode: the plugin call of the start-up script (data literal, type
// name, settings), the data object each symbology gets and its typed
// accessors, the bar height that follows the control's height, the canvas
// element, the links, and clearing and redrawing during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQBarCode.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_barcode {

using namespace zq;

// The opening of a callback answer, left without its end tag so that a test can append either
// queued script or a bare closing tag, which stands for an answer that carries nothing.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>";

/// A form with a barcode "BC1" 65 pixels high.
class BarCodeFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The height of 65 matters to the script tests: 15 pixels go to the text line, which leaves bars
  // of 50, and at 50 the settings literal stays empty. With another height here barHeight would
  // appear in the expected scripts.
  void SetUp() override {
    TFormFixture::SetUp();
    BC = rtl::Create<TIWZQJQBarCode>(Form);
    BC->SetName("BC1");
    BC->SetParent(Form);
    BC->SetBounds(10, 10, 200, 65);
  }
  // The debug switch is a free function tied to no form or session, so a test that turns it on
  // would otherwise change the script layout seen by the tests after it.
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQBarCodeOptions* O() { return BC->GetJQBarCodeOptions(); }

  TIWZQJQBarCode* BC = nullptr;
};

TEST_F(BarCodeFixture, AnEAN13OfTwelveDigitsWritesOnlyItsCodeTypeAndNoSettings) {
  BC->SetBarcodeType(jqbcEAN13);
  BC->DataEAN13()->SetCode("590123412345");
  EXPECT_EQ(O()->GetBarHeight(), 50);
  // The twelve digits go out as they were set; no thirteenth check digit is added on the server
  // side.
  EXPECT_EQ(BC->GetRenderScript(),
            R"($(document).ready(function(){$("#BC1").barcode({code:"590123412345"},'ean13',{});});)");
  // The switch is read at render time, so the same control can be rendered again. Only line breaks
  // and spacing differ; the call and its arguments stay the same.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(BC->GetRenderScript(),
            "$(document).ready(function(){\r\n$(\"#BC1\").barcode({\r\n code: \"590123412345\"\r\n},'ean13',{});"
            "\r\n});");
}

TEST_F(BarCodeFixture, WithoutASymbologyNothingIsDrawn) {
  EXPECT_EQ(BC->GetBarcodeType(), jqbcNone);
  EXPECT_EQ(BC->GetData(), nullptr);
  EXPECT_EQ(BC->GetRenderScript(), "");
  // Reload has the same rule as the start-up script: with no type it gives an empty text, not a
  // call with empty arguments.
  EXPECT_EQ(BC->jsReload(), "");
  // Assigning data while there is no data object does nothing.
  TIWZQJQBarCodeTypeDataEAN13 other(nullptr, "Data");
  // The source object has no owner and lives on the stack. It gets a code so that the assignment
  // really has something to copy.
  other.SetCode("1");
  BC->SetData(&other);
  EXPECT_EQ(BC->GetData(), nullptr);
}

// The same control walks through the whole table, so each step also proves that the data object of
// the previous symbology was replaced.
TEST_F(BarCodeFixture, EachSymbologyHasItsTypeNameAndDataClass) {
  struct TCase {
    TIWZQJQBarCodeType Type;
    const char* Name;
    const rtl::TClassInfo* Class;
  };
  const TCase cases[] = {
      {jqbcCodabar, "codabar", TIWZQJQBarCodeTypeDataCodeCodaBar::StaticClass()},
      {jqbcCode11, "code11", TIWZQJQBarCodeTypeDataCode11::StaticClass()},
      {jqbcCode39, "code39", TIWZQJQBarCodeTypeDataCode39::StaticClass()},
      {jqbcCode93, "code93", TIWZQJQBarCodeTypeDataCode93::StaticClass()},
      {jqbcCode128, "code128", TIWZQJQBarCodeTypeDataCode128::StaticClass()},
      {jqbcEAN8, "ean8", TIWZQJQBarCodeTypeDataEAN8::StaticClass()},
      {jqbcEAN13, "ean13", TIWZQJQBarCodeTypeDataEAN13::StaticClass()},
      {jqbcSTD25, "std25", TIWZQJQBarCodeTypeDataSTD25::StaticClass()},
      {jqbcINT25, "int25", TIWZQJQBarCodeTypeDataINT25::StaticClass()},
      {jqbcMSI, "msi", TIWZQJQBarCodeTypeDataMSI::StaticClass()},
      {jqbcDatamatrix, "datamatrix", TIWZQJQBarCodeTypeDataDatamatrix::StaticClass()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    BC->SetBarcodeType(c.Type);
    ASSERT_NE(BC->GetData(), nullptr);
    // Class identity is compared, so a common base class or a sibling with the same members would
    // not pass.
    EXPECT_EQ(BC->GetData()->ClassType(), c.Class);
    // A code that was never set is left out of the data literal, hence the bare braces before the
    // type name.
    EXPECT_EQ(BC->GetRenderScript(),
              std::string(R"($(document).ready(function(){$("#BC1").barcode({},')") + c.Name + "',{});});");
  }
}

TEST_F(BarCodeFixture, ANewSymbologyStartsWithEmptyData) {
  BC->SetBarcodeType(jqbcEAN8);
  BC->DataEAN8()->SetCode("1234567");
  BC->SetBarcodeType(jqbcEAN8);  // the same type keeps its data
  EXPECT_EQ(BC->DataEAN8()->GetCode(), "1234567");
  // A real change of type brings a new data object, and the code typed for the old symbology is
  // not carried over, even between two of the EAN family.
  BC->SetBarcodeType(jqbcEAN13);
  EXPECT_EQ(BC->DataEAN13()->GetCode(), "");
  EXPECT_EQ(BC->GetData()->ClassType(), TIWZQJQBarCodeTypeDataEAN13::StaticClass());
}

// A typed accessor checks the current type before it hands anything out. It neither converts the
// data nor switches the type, so callers must set the type first.
TEST_F(BarCodeFixture, ATypedAccessorOfAnotherSymbologyRaisesAndChangesNothing) {
  BC->SetBarcodeType(jqbcCode128);
  BC->DataCode128()->SetCode("A-1");
  try {
    BC->DataEAN13();
    FAIL() << "no exception";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Can not access to this property!\r\nPlease, check the \"Type\" property.");
  }
  EXPECT_THROW(BC->DataDataMatrix(), EIWZQJQuery);
  EXPECT_EQ(BC->GetBarcodeType(), jqbcCode128);
  EXPECT_EQ(BC->DataCode128()->GetCode(), "A-1");
}

TEST_F(BarCodeFixture, CheckCharactersAndShapeAreWrittenOnlyAwayFromTheirDefaults) {
  BC->SetBarcodeType(jqbcSTD25);
  BC->DataSTD25()->SetCode("1234");
  EXPECT_THAT(BC->GetRenderScript(), HasSubstr(R"(.barcode({code:"1234"},'std25',{});)"));
  // True is the default for this symbology, so only false is written. Setting true again removes
  // the member and does not write crc:true.
  BC->DataSTD25()->SetCRC(false);
  EXPECT_THAT(BC->GetRenderScript(), HasSubstr(R"(.barcode({crc:false,code:"1234"},'std25',{});)"));
  BC->DataSTD25()->SetCRC(true);
  EXPECT_THAT(BC->GetRenderScript(), HasSubstr(R"(.barcode({code:"1234"},'std25',{});)"));

  BC->SetBarcodeType(jqbcMSI);
  BC->DataMSI()->SetCode("1234");
  EXPECT_THAT(BC->GetRenderScript(), HasSubstr(R"(.barcode({code:"1234"},'msi',{});)"));
  // Here the check setting is JSON text and not a flag. It is parsed and written back as a nested
  // object with unquoted names, and its members come out in another order than they were given:
  // crc2 before crc1.
  BC->DataMSI()->SetCRC(R"({"crc1":"mod10","crc2":"mod11"})");
  EXPECT_THAT(BC->GetRenderScript(),
              HasSubstr(R"(.barcode({crc:{crc2:"mod11",crc1:"mod10"},code:"1234"},'msi',{});)"));

  BC->SetBarcodeType(jqbcDatamatrix);
  // The shape alone is enough to fill the literal; the unset code still stays out.
  BC->DataDataMatrix()->SetRect(true);
  EXPECT_THAT(BC->GetRenderScript(), HasSubstr(R"(.barcode({rect:true},'datamatrix',{});)"));
}

TEST_F(BarCodeFixture, SettingsAndTextStayInTheirLiterals) {
  BC->SetBarcodeType(jqbcCode128);
  // The slash of the closing tag must be escaped, or the browser would end the script element in
  // the middle of the string. The apostrophe needs no escape because the literal uses double
  // quotes.
  BC->DataCode128()->SetCode("it's \"a\" </script>");
  O()->SetBarWidth(2);
  O()->SetShowHRI(false);
  O()->SetColor("#102030");
  O()->SetOutput(jqbcoSVG);
  EXPECT_EQ(BC->GetRenderScript(),
            R"($(document).ready(function(){$("#BC1").barcode({code:"it's \"a\" <\/script>"},'code128',)"
            R"({output:"svg",showHRI:false,barWidth:2,color:"#102030"});});)");
}

TEST_F(BarCodeFixture, ACode128HoldsLatin1TextAndRefusesWhatLiesBeyond) {
  BC->SetBarcodeType(jqbcCode128);
  // The last letter is U+00FF, the highest Latin-1 character, so this text tests the upper edge of
  // the accepted range. It is also the value that must survive the refusals below.
  BC->DataCode128()->SetCode("Grüße, 10 × ÿ");
  struct TCase {
    std::string Text;
    std::string Message;
  };
  // The euro sign is U+20AC and the first letter of the second text U+0141, both above U+00FF. The
  // third text is cut into two literals because a b directly after \xFC would be read as another
  // hex digit.
  const TCase cases[] = {
      {"5 €", "Code 128 holds Latin-1 text only: \"5 €\" has a character beyond it!"},
      {"Łódź", "Code 128 holds Latin-1 text only: \"Łódź\" has a character beyond it!"},
      {"a\xFC" "b", "Code 128 holds Latin-1 text only: \"a\xFC" "b\" has a character beyond it!"},  // not UTF-8
  };
  for (const TCase& c : cases) {
    try {
      BC->DataCode128()->SetCode(c.Text);
      // This records a failure without leaving the test, so the remaining texts are still tried.
      ADD_FAILURE() << c.Text;
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(e.what(), c.Message);
    }
    // The text is checked before it is stored, so a refused one leaves the old code in place.
    EXPECT_EQ(BC->DataCode128()->GetCode(), "Grüße, 10 × ÿ");
  }
  // Other symbologies leave their finer rules to the plugin.
  BC->SetBarcodeType(jqbcDatamatrix);
  BC->DataDataMatrix()->SetCode("5 €");
  EXPECT_EQ(BC->DataDataMatrix()->GetCode(), "5 €");
}

TEST_F(BarCodeFixture, TheBarsTakeTheHeightLessTheTextLine) {
  BC->SetBarcodeType(jqbcEAN13);
  // 80 less 15 for the text line gives 65. Resizing after the type was set is enough; the new
  // height is no longer 50 and so has to be written.
  BC->SetBounds(10, 10, 200, 80);
  EXPECT_EQ(O()->GetBarHeight(), 65);
  EXPECT_THAT(BC->GetRenderScript(), HasSubstr("'ean13',{barHeight:65});"));
}

TEST_F(BarCodeFixture, CanvasOutputRendersACanvasElement) {
  BC->SetBarcodeType(jqbcEAN13);
  // Both renders share this style and id, so the tag name is the one thing that may differ between
  // them.
  const std::string box = R"(style="position:absolute;left:10px;top:10px;width:200px;height:65px;)"
                          R"(overflow:visible;border-style:none;" id="BC1">)";
  EXPECT_THAT(Page(), HasSubstr("<div " + box + "</div>"));
  O()->SetOutput(jqbcoCanvas);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("<canvas " + box + "</canvas>"));
  EXPECT_THAT(page, Not(HasSubstr("<div " + box)));
}

TEST_F(BarCodeFixture, TheScriptFileInBothModes) {
  for (bool debug : {false, true}) {
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    BC->GetScriptLinks(&links);
    // Guards the index below, which would be -1 for an empty list. The plugin's own file is
    // expected last, after whatever the base classes add.
    ASSERT_GT(links.GetCount(), 0);
    EXPECT_EQ(links.GetStrings(links.GetCount() - 1),
              debug ? "BarCode/jquery-barcode.js" : "BarCode/jquery-barcode.min.js");
  }
}

TEST_F(BarCodeFixture, ClearAndReloadQueueTheirLinesInACallbackAndRaiseOutsideOne) {
  BC->SetBarcodeType(jqbcEAN13);
  BC->DataEAN13()->SetCode("590123412345");
  Page();
  EXPECT_EQ(BC->jsClear(), R"($("#BC1").empty();)");
  // The first empty() comes from Clear and the second from Reload, which empties the element
  // itself before it draws. The drawing call carries the code set between the two.
  EXPECT_EQ(During([&] {
              BC->Clear();
              BC->DataEAN13()->SetCode("400638133393");
              BC->Reload();
            }),
            kHead + R"(<execute><![CDATA[$("#BC1").empty();$("#BC1").empty();)"
                    R"($("#BC1").barcode({code:"400638133393"},'ean13',{});]]></execute></response>)");
  // A data change alone reaches the browser only through Reload.
  EXPECT_EQ(During([&] { BC->DataEAN13()->SetCode("1"); }), kHead + "</response>");
  // A callback request whose processing is over is neither: the queue raises.
  Session.SetIsCallBack(true);
  // Both calls raise here instead of losing their script silently.
  EXPECT_THROW(BC->Clear(), EIWZQJQuery);
  EXPECT_THROW(BC->Reload(), EIWZQJQuery);
}

TEST_F(BarCodeFixture, AFormFileSetsTheTypeBeforeItFillsTheData) {
  BC->SetBarcodeType(jqbcINT25);
  BC->DataINT25()->SetCode("1234567");
  BC->DataINT25()->SetCRC(false);
  O()->SetOutput(jqbcoBMP);
  const std::string text = rtl::ComponentToString(BC);
  // The streamed text holds the name BC1 and both controls belong to the same form, so the
  // original has to give up that name before the copy reads it.
  BC->SetName("BCOld");
  auto* copy = rtl::Create<TIWZQJQBarCode>(Form);
  rtl::ReadComponentFromString(text, copy);
  EXPECT_EQ(copy->GetBarcodeType(), jqbcINT25);
  // The accessor would raise if the type had not been read, and the code would be lost if the type
  // came after the data, since a new type starts with an empty object.
  EXPECT_EQ(copy->DataINT25()->GetCode(), "1234567");
  EXPECT_FALSE(copy->DataINT25()->GetCRC());
  EXPECT_EQ(copy->GetJQBarCodeOptions()->GetOutput(), jqbcoBMP);
}

}  // namespace zqtest_barcode
