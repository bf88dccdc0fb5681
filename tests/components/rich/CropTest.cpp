// The crop: its option literal (the selection left out while empty, the
// sizes while 0), the calls on Jcrop's API object and their queued forms,
// the posted coordinates, the fixed script that stores them and fits the
// preview, the start-up script, the links, the preview control's life and
// a picture swapped during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/rich/IWZQJQCrop.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWControls.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_crop {

using namespace zq;

/// The handler Jcrop calls on a selection and on each change, without a
/// preview: the coordinates into the hidden input, which is marked changed.
const std::string kStore =
    R"(function (coords){ var inp=$('input[name=\"CROP1_COORDS\"]');  inp.val(JSON.stringify(coords,null));  )"
    R"(AddChangedControl("CROP1_COORDS"); })";

/// A session with a form and one crop "Crop1" (HTML name CROP1), 320 x 240.
class CropFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Crop = rtl::Create<TIWZQJQCrop>(Form);
    Crop->SetName("Crop1");
    Crop->SetParent(Form);
    // The size is part of the expected preview script, where 320 and 240 scale the enlarged
    // picture.
    Crop->SetBounds(0, 0, 320, 240);
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQCropOptions* O() { return Crop->GetJQCropOptions(); }
  // The options may give no JSON object at all; that case reads as an empty literal so that the
  // tests can compare plain text.
  std::string Literal() {
    ISuperObject json = O()->GetJSon();
    return json ? json->AsJSon(false, true, false) : std::string("{}");
  }
  TIWZQJQCropRect* Sel() { return O()->GetSelection(); }
  // The order is left, top, right, bottom: two corners, not a corner and a size.
  std::string SelText() {
    return std::to_string(Sel()->GetLeft()) + "," + std::to_string(Sel()->GetTop()) + "," +
           std::to_string(Sel()->GetRight()) + "," + std::to_string(Sel()->GetBottom());
  }
  // Images sit at top 300, below the crop that ends at 240. Their width and height become the
  // numerators of the preview's scale factors.
  TIWZQJQImage* AddImage(const char* AName, int AWidth, int AHeight) {
    auto* img = rtl::Create<TIWZQJQImage>(Form);
    img->SetName(AName);
    img->SetParent(Form);
    img->SetBounds(0, 300, AWidth, AHeight);
    return img;
  }
  TIWZQJQCrop* Crop = nullptr;
};

// The plugin is attached to the inner picture element, not to the control's own element, so its id
// has the _IMG suffix. The aspect ratio of 1 is written although nobody set it, in the form "1."
// with no digits after the point.
TEST_F(CropFixture, NewCropStartUpScript) {
  EXPECT_EQ(Crop->GetJQHTMLName(), "CROP1_IMG");
  EXPECT_DOUBLE_EQ(O()->GetAspectRatio(), 1);
  EXPECT_TRUE(Sel()->IsEmpty());
  EXPECT_EQ(Crop->GetRenderScript(), R"($(document).ready(function(){$("#CROP1_IMG").Jcrop({onChange:)" + kStore +
                                         R"(,aspectRatio:1.,onSelect:)" + kStore + "});});");
  // Debug mode adds line breaks and spacing inside the handler as well, so the whole text is
  // spelled out here instead of using the shared constant.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Crop->GetRenderScript(),
            "$(document).ready(function(){\r\n"
            "$(\"#CROP1_IMG\").Jcrop({\r\n"
            " onChange: function (coords){ var inp=$('input[name=\\\"CROP1_COORDS\\\"]');\r\n"
            " inp.val(JSON.stringify(coords,null));\r\n"
            " AddChangedControl(\"CROP1_COORDS\");\r\n"
            "},\r\n"
            " aspectRatio: 1.,\r\n"
            " onSelect: function (coords){ var inp=$('input[name=\\\"CROP1_COORDS\\\"]');\r\n"
            " inp.val(JSON.stringify(coords,null));\r\n"
            " AddChangedControl(\"CROP1_COORDS\");\r\n"
            "}\r\n"
            "});\r\n"
            "  });\r\n");
}

TEST_F(CropFixture, SelectionAndSizesInTheLiteral) {
  O()->SetSelect(10, 20, 110, 220);
  EXPECT_EQ(SelText(), "10,20,110,220");
  EXPECT_THAT(Literal(), HasSubstr(",setSelect:[10,20,110,220]}"));
  // A size is written once one of its values is set; the zero corner stays.
  O()->GetTrueSize()->SetWidth(640);
  O()->GetTrueSize()->SetHeight(480);
  // With only the height set the width still goes out as 0, because the plugin takes the pair as
  // one array.
  O()->GetMaxSize()->SetHeight(200);
  O()->SetBoxWidth(300);
  O()->SetBgColor("white");
  // Zero is a real opacity and must be written; it does not mean unset as it does for the sizes.
  O()->SetBgOpacity(0);
  const std::string literal = Literal();
  for (const char* part : {"maxSize:[0,200]", "trueSize:[640,480]", "boxWidth:300", "bgColor:\"white\"",
                           "bgOpacity:0", "setSelect:[10,20,110,220]"})
    EXPECT_THAT(literal, HasSubstr(part)) << literal;
  // Both values of this size are still 0, so the whole member is left out.
  EXPECT_THAT(literal, Not(HasSubstr("minSize"))) << literal;
  // Outside a callback this call does not raise; it empties the stored selection, and the next
  // literal has no setSelect.
  O()->ReleaseSel();
  EXPECT_TRUE(Sel()->IsEmpty());
  EXPECT_THAT(Literal(), Not(HasSubstr("setSelect")));
  Sel()->SetRight(5);  // one corner away from 0 is a selection
  EXPECT_THAT(Literal(), HasSubstr("setSelect:[0,0,5,0]"));
}

TEST_F(CropFixture, ApiCalls) {
  // The rectangle stands apart from the options and is only read by the calls below, so the test
  // frees it itself at the end.
  auto* rect = rtl::Create<TIWZQJQCropRect>(static_cast<rtl::TPersistent*>(Form), std::string("R"));
  rect->SetRect(1, 2, 3, 4);
  const std::string api = R"($("#CROP1_IMG").data("Jcrop"))";
  struct TCase {
    std::string Script, Expected;
  };
  // The calls run from top to bottom while the table is built. jsSetSelect comes last because it
  // also stores its rectangle as the selection, which is checked after the loop. The texts have no
  // closing semicolon; the queued forms add it.
  const TCase cases[] = {
      {O()->jsAnimateTo(5, 6, 7, 8), api + ".animateTo( [5,6,7,8])"},
      {O()->jsAnimateTo(rect), api + ".animateTo( [1,2,3,4])"},
      {O()->jsTellSelect(), api + ".tellSelect()"},
      {O()->jsTellScaled(), api + ".tellScaled()"},
      {O()->jsDisable(), api + ".disable()"},
      {O()->jsEnable(), api + ".enable()"},
      {O()->jsDestroy(), api + ".destroy()"},
      {O()->jsSetSelect(rect), api + ".setSelect( [1,2,3,4])"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script, c.Expected);
  // Setting a selection keeps it for the next render; animating does not.
  EXPECT_EQ(SelText(), "1,2,3,4");
  // Like jsSetSelect, this has an effect on the server too: asking for the text already empties
  // the stored selection.
  EXPECT_EQ(O()->jsReleaseSel(), api + ".release()");
  EXPECT_TRUE(Sel()->IsEmpty());
  rect->Free();
}

TEST_F(CropFixture, QueuedCallsInTheCallbackAnswer) {
  Answer();  // the page's first look at the control
  const std::string answer = During([&] {
    // In a callback the setter queues a call on the living Jcrop object, so the plugin does not
    // have to be built again.
    O()->SetSelect(10, 20, 110, 220);
    O()->AnimateTo(1, 2, 3, 4);
    O()->Disable();
    O()->Enable();
    O()->ReleaseSel();
  });
  // Each call is a statement of its own: the answer runs them as one text.
  EXPECT_EQ(answer,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA["
            R"($("#CROP1_IMG").data("Jcrop").setSelect( [10,20,110,220]);)"
            R"($("#CROP1_IMG").data("Jcrop").animateTo( [1,2,3,4]);)"
            R"($("#CROP1_IMG").data("Jcrop").disable();)"
            R"($("#CROP1_IMG").data("Jcrop").enable();)"
            R"($("#CROP1_IMG").data("Jcrop").release();)"
            "]]></execute></response>");
  // The server ends with the state of the last call, so a later render does not bring back the
  // released selection.
  EXPECT_TRUE(Sel()->IsEmpty());
}

TEST_F(CropFixture, PostedCoordinates) {
  rtl::TStringList names;
  Crop->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("CROP1_COORDS"), 0);
  struct TCase {
    const char* Posted;
    const char* Selection;  // after a start at 1,2,3,4
  };
  // Fractions are rounded with halves away from zero: -2.5 gives -3 and 60.5 gives 61. A missing
  // coordinate counts as 0, and w and h are ignored. A wrong type or a number too large for an
  // integer refuses the whole post: with x 5 and y true, x stays 1 as well.
  const TCase cases[] = {
      {R"({"x":5,"y":6,"x2":50,"y2":60,"w":45,"h":54})", "5,6,50,60"},
      {R"({"x":5.4,"y":6.6,"x2":50,"y2":60})", "5,7,50,60"},  // a scaled box posts fractions
      {R"({"x":-2.5,"y":0.49,"x2":1e2,"y2":60.5})", "-3,0,100,61"},
      {R"({"x":5})", "5,0,0,0"},
      {R"({})", "0,0,0,0"},
      // Nothing changes for anything else.
      {"", "1,2,3,4"},
      {"[1,2]", "1,2,3,4"},
      {R"({"x":"a"})", "1,2,3,4"},
      {R"({"x":5,"y":true})", "1,2,3,4"},
      {R"({"x":5,"y":null})", "1,2,3,4"},
      {R"({"x":5,"y":[1]})", "1,2,3,4"},
      {R"({"x":1e300})", "1,2,3,4"},
      {R"({"x":9999999999})", "1,2,3,4"},
      {"x", "1,2,3,4"},
      {R"({"x":5} trailing)", "1,2,3,4"},
      {"7", "1,2,3,4"},
  };
  for (const TCase& c : cases) {
    // Each case starts from the same selection, so a refused post shows as 1,2,3,4 and not as the
    // result of the case before.
    Sel()->SetRect(1, 2, 3, 4);
    Crop->SetValueByName("crop1_coords", c.Posted);  // names compare case-insensitively
    EXPECT_EQ(SelText(), c.Selection) << c.Posted;
  }
  Sel()->SetRect(1, 2, 3, 4);
  // The text is valid, but the name belongs to no input of this control, so it must not reach the
  // selection.
  Crop->SetValueByName("CROP1_OTHER", R"({"x":5})");
  EXPECT_EQ(SelText(), "1,2,3,4");
}

// The handler enlarges the picture so that the selected part fills the preview. For a selection 50
// by 60 at x 5, rx is 100 / 50 = 2 and ry is 75 / 60 = 1.25: the picture becomes 640 by 300 pixels
// and moves 10 to the left. The test on w and h avoids a division by zero for an empty selection.
TEST_F(CropFixture, PreviewFitsItsPicture) {
  TIWZQJQImage* preview = AddImage("Prev", 100, 75);
  Crop->SetPreviewImage(preview);
  // For this image class the script must address the inner picture element, so the id has the same
  // suffix as the crop's own.
  EXPECT_EQ(Crop->GetPreviewImageID(), "PREV_IMG");
  const std::string handler =
      R"(function (coords){ var inp=$('input[name=\"CROP1_COORDS\"]');  inp.val(JSON.stringify(coords,null));  )"
      R"(AddChangedControl("CROP1_COORDS");  if (coords.w && coords.h) {   var rx = 100 / coords.w;   )"
      R"(var ry = 75 / coords.h;   $("#PREV_IMG").removeAttr("width").removeAttr("height").css({    )"
      R"(width: Math.round(rx * 320) + "px",    height: Math.round(ry * 240) + "px",    )"
      R"(marginLeft: "-" + Math.round(rx * coords.x) + "px",    marginTop: "-" + Math.round(ry * coords.y) + "px"   )"
      R"(});  } })";
  // The sizes of crop and preview are written into the script as numbers, and both events get the
  // same handler.
  EXPECT_EQ(Literal(), "{onChange:" + handler + ",aspectRatio:1.,onSelect:" + handler + "}");
  // Another HTML control previews under its HTML name.
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  label->SetName("Lbl");
  label->SetParent(Form);
  Crop->SetPreviewImage(label);
  EXPECT_EQ(Crop->GetPreviewImageID(), "LBL");
  EXPECT_THAT(Literal(), HasSubstr(R"($("#LBL").removeAttr("width"))"));
}

TEST_F(CropFixture, PreviewControlLife) {
  TIWZQJQImage* preview = AddImage("Prev", 100, 75);
  Crop->SetPreviewImage(preview);
  // A control without a page element is refused and changes nothing.
  auto* plain = rtl::Create<vcl::TControl>(Form);
  plain->SetName("Plain");
  try {
    Crop->SetPreviewImage(plain);
    FAIL() << "accepted";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Control \"Plain\" is not a valid IWControl!");
  }
  // The new control is checked before the old one is let go, so a refusal keeps the preview that
  // was set.
  EXPECT_EQ(Crop->GetPreviewImage(), preview);
  // Freeing the preview clears the crop's reference to it. Without that, the next literal would
  // read the name and size of a freed control; instead the handler falls back to the plain storing
  // form.
  preview->Free();
  EXPECT_EQ(Crop->GetPreviewImage(), nullptr);
  EXPECT_EQ(Crop->GetPreviewImageID(), "");
  EXPECT_EQ(Literal(), "{onChange:" + kStore + ",aspectRatio:1.,onSelect:" + kStore + "}");
  // A crop freed before its preview leaves the preview nothing to call back.
  TIWZQJQImage* second = AddImage("Second", 10, 10);
  Crop->SetPreviewImage(second);
  Crop->Free();
  // The fixture's pointer is cleared because the object is gone; the next test gets a new crop
  // from SetUp.
  Crop = nullptr;
  // This is the step under test: it must not notify the crop that was freed above.
  second->Free();
  plain->Free();
}

TEST_F(CropFixture, BgOpacityRange) {
  // Both ends of the range are accepted. The order matters, since 0.25 comes last and is the value
  // the refused ones must leave unchanged.
  for (double ok : {0.0, 1.0, 0.25}) {
    O()->SetBgOpacity(ok);
    EXPECT_DOUBLE_EQ(O()->GetBgOpacity(), ok);
  }
  for (double bad : {-0.1, 1.1}) {
    try {
      O()->SetBgOpacity(bad);
      FAIL() << bad << " accepted";
    } catch (const EIWZQJQuery& e) {
      EXPECT_STREQ(e.what(), "BgOpacity accepted values are [0..1]");
    }
    EXPECT_DOUBLE_EQ(O()->GetBgOpacity(), 0.25);
  }
}

TEST_F(CropFixture, LinksInBothModes) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList links;
    Crop->GetScriptLinks(&links);
    const int n = links.GetCount();
    // The two indexes below count from the end, so the list needs at least two entries. The colour
    // script follows the plugin and has the same name in both modes.
    ASSERT_GE(n, 2);
    EXPECT_EQ(links.GetStrings(n - 2), debug ? "jqcrop/jquery.Jcrop.js" : "jqcrop/jquery.Jcrop.min.js");
    EXPECT_EQ(links.GetStrings(n - 1), "jqcrop/jquery.color.js");
    const std::string page = Page();
    EXPECT_THAT(page, HasSubstr(debug ? "css/jqcrop/jquery.Jcrop.css" : "css/jqcrop/jquery.Jcrop.min.css"));
    // The hidden input is rendered empty; the browser's handler fills it once there is a
    // selection.
    EXPECT_THAT(page, HasSubstr(R"(<input type="hidden" name="CROP1_COORDS" id="CROP1_COORDS" value="">)"));
  }
}

TEST_F(CropFixture, PictureSwappedInACallbackRebuildsJcrop) {
  Crop->GetPicture()->SetUrl("/a.png");
  O()->SetSelect(1, 2, 3, 4);
  // The page has to know the first picture before the callback, so that the new address counts as
  // a change.
  Answer();
  // The order in the answer matters: the old Jcrop object is destroyed while it is still attached,
  // then the address changes, then the plugin starts again on the new picture. The rebuilt literal
  // carries setSelect from the server's options, so the selection survives the swap.
  const std::string answer = During([&] { Crop->GetPicture()->SetUrl("/b.png"); });
  EXPECT_EQ(answer, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA["
                    R"($("#CROP1_IMG").data("Jcrop").destroy();)"
                    R"(var $el = $("#CROP1_IMG");$el.attr("src","\/b.png");)"
                    R"($("#CROP1_IMG").Jcrop({onChange:)" +
                        kStore + ",aspectRatio:1.,onSelect:" + kStore +
                        ",setSelect:[1,2,3,4]});]]></execute></response>");
  EXPECT_EQ(Crop->GetPluginDestroyJs(), R"($("#CROP1_IMG").data("Jcrop").destroy();)");
}

}  // namespace zqtest_crop
