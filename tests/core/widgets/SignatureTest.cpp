// The signature pad: its literal and start-up script, the browser actions,
// the drawing shown in an image, the save script, and the save handler,
// which writes only the file a SaveAsImage call waits for, from a whole PNG
// in canonical Base64, and reports a save only when one happened.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/widgets/IWZQJQSignature.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWHTTPReply.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_signature {

using namespace zq;
namespace fs = std::filesystem;

/// A small image control: an img element "<name>_IMG".
class TTestImage : public TIWZQJQContainer, public IIWZQJQCustomImageInterface {
  // Deriving from IIWZQJQCustomImageInterface is what lets the pad accept this control as a
  // picture target. Box has no such interface, so the failure tests use it to provoke the refusal.
  RTL_DECLARE_CLASS(TTestImage, TIWZQJQContainer)

 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  // The result becomes the selector in the generated scripts: the control named Img1 has the HTML
  // name IMG1, so scripts address "#IMG1_IMG".
  std::string GetJQHTMLName() override { return GetHTMLName() + "_IMG"; }
};
RTL_DEFINE_CLASS(TTestImage, "SignatureTest") {}

/// A session with a form, a pad "Sig1" (SIG1), a test image "Img1" and a
/// plain container "Box".
class SignatureFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base SetUp runs first because the controls below need Form as their owner and parent. The
  // folder name carries a fresh map id, so runs that share the temporary directory do not meet in
  // one folder.
  void SetUp() override {
    TFormFixture::SetUp();
    Root = fs::temp_directory_path() / ("zqsig-" + ZQNewGUIDHTMLMapID());
    fs::create_directories(Root);
    Pad = rtl::Create<TIWZQJQSignature>(Form);
    Pad->SetName("Sig1");
    Pad->SetParent(Form);
    Img = rtl::Create<TTestImage>(Form);
    Img->SetName("Img1");
    Img->SetParent(Form);
    Box = rtl::Create<TIWZQJQContainer>(Form);
    Box->SetName("Box");
    Box->SetParent(Form);
  }
  // The error_code overload of remove_all reports trouble through ec instead of throwing, so a
  // folder that cannot be deleted does not fail a test that has already passed.
  void TearDown() override {
    TFormFixture::TearDown();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  TIWZQJQSignatureOptions* Opts() { return Pad->GetJQSignatureOptions(); }
  // The string keeps the member order of the value model and is compared exactly, so a changed
  // order breaks the expectations even when the values are the same.
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, true); }
  std::string Path(const std::string& AName) { return (Root / AName).string(); }
  /// The text with the pad's map id as "<ID>".
  std::string NoId(std::string AText) {
    // The map id must not be empty: find would then match at position 0 for ever. The search
    // restarts from the beginning after each replacement and ends because "<ID>" does not itself
    // contain the id.
    const std::string& id = Pad->GetMapID();
    for (std::size_t at = AText.find(id); at != std::string::npos; at = AText.find(id)) AText.replace(at, id.size(), "<ID>");
    return AText;
  }
  // Gives the bare Base64 of a complete PNG of w by h pixels, without a "data:" or type prefix;
  // callers add the prefix they want to test. The string_view is built with an explicit size
  // because the picture contains zero bytes.
  static std::string PngBase64(int w, int h) {
    vcl::TPngImage png;
    vcl::TBitmap b(w, h, vcl::pf24bit);
    png.Assign(&b);
    rtl::TBytesStream s;
    png.SaveToStream(s);
    return rtl::Base64Encode(std::string_view(reinterpret_cast<const char*>(s.Bytes().data()), s.GetSize()));
  }
  /// What the pad's form posts.
  void Post(const std::string& ASignData, const std::string& AFileName = "sig.png") {
    // Calls DoSaveImage directly instead of going through PostFormDataHandler, so an EIWZQJQuery
    // raised by a refused post reaches the test's EXPECT_THROW.
    rtl::TStringList params;
    params.Add("signdata=" + ASignData);
    params.Add("filename=" + AFileName);
    Pad->DoSaveImage(&params);
  }
  /// Queues a save of `AName` in the temporary folder during a callback.
  std::string Save(const std::string& AName) {
    // SaveAsImage raises outside a callback, hence the switch around it. If it raises here, the
    // closing Callback(false) is skipped, so this helper is for names that are accepted;
    // SaveAsImageRefusals has its own lambda that resets the state on both paths.
    Callback(true);
    Pad->SaveAsImage(Path(AName));
    std::string answer = Answer();
    Callback(false);
    return answer;
  }
  static std::string Read(const std::string& APath) {
    // Binary mode matters because the PNG signature contains CR and LF, which text mode may
    // translate on Windows. A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(APath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path Root;
  TIWZQJQSignature* Pad = nullptr;
  TTestImage* Img = nullptr;
  TIWZQJQContainer* Box = nullptr;
};

// ---------------------------------------------------------------------------
// Literal and start-up script
// ---------------------------------------------------------------------------

TEST_F(SignatureFixture, NewPad) {
  EXPECT_EQ(Pad->GetWidth(), 300);
  EXPECT_EQ(Pad->GetHeight(), 100);
  EXPECT_EQ(Pad->GetCss(), IWZQJQControlCss);
  EXPECT_FALSE(Pad->GetClip());
  EXPECT_EQ(Pad->GetBorderOptions()->GetNumericWidth(), 1);
  EXPECT_EQ(Pad->GetBorderOptions()->GetStyle(), iw::cbsDouble);
  // The initial Css counts as the default and is not stored with the form; once another value is
  // assigned, the property is stored.
  EXPECT_FALSE(rtl::IsStoredProp(Pad, *rtl::GetPropInfo(Pad, "Css")));
  Pad->SetCss("mine");
  EXPECT_TRUE(rtl::IsStoredProp(Pad, *rtl::GetPropInfo(Pad, "Css")));
  // The options start with the pad's own height, which is where the 100 in the literals below
  // comes from.
  EXPECT_EQ(Opts()->GetHeight(), 100);
  EXPECT_EQ(Opts()->GetSizeRatio(), 4);
  EXPECT_EQ(Opts()->GetMinFatFingerCompensation(), -10);
  EXPECT_EQ(std::string(IWZQJQSignatureDataTypeStr[jqsdfImageSVG_XML_Base64]), "image/svg+xml;base64");
}

TEST_F(SignatureFixture, LiteralHoldsTheHeightAndAWidthOfAHundredPercent) {
  EXPECT_EQ(Literal(), R"({"width":"100%","height":100})");
  // Width ignores what is assigned; the height follows the control.
  rtl::SetPropValue(Opts(), "Width", rtl::Variant(250));
  // Both routes are tried, the published property and the plain setter, since either could let a
  // number through. GetWidth stays 0 and the literal still says "100%".
  Opts()->SetWidth(250);
  // Of the new bounds only the height reaches the options: 150 appears in the literal, the width
  // of 400 does not.
  Pad->SetBounds(0, 0, 400, 150);
  EXPECT_EQ(Opts()->GetWidth(), 0);
  EXPECT_EQ(Literal(), R"({"width":"100%","height":150})");
}

TEST_F(SignatureFixture, LiteralCases) {
  struct TCase {
    const char* What;
    std::function<void(SignatureFixture&)> Change;
    std::string Literal;
  } cases[] = {
      {"native undo button", [](auto& f) { f.Opts()->SetUseNativeUndoButton(true); },
       R"({"useNativeUndoButton":true,"width":"100%","height":100,"UndoButton":true})"},
      {"undo control", [](auto& f) { f.Opts()->SetUndoControl(f.Box); },
       R"({"width":"100%","height":100,"UndoButton":function() { return $("#BOX");}})"},
      {"native wins over the control",
       [](auto& f) {
         // The control is set before the flag, and the result still has a single UndoButton member
         // with the value true, not the function that returns the control.
         f.Opts()->SetUndoControl(f.Box);
         f.Opts()->SetUseNativeUndoButton(true);
       },
       R"({"useNativeUndoButton":true,"width":"100%","height":100,"UndoButton":true})"},
      {"colours under names that are no identifiers",
       [](auto& f) {
         // Both names contain a hyphen, so they are valid JavaScript keys only when quoted.
         f.Opts()->SetBackgroundColor("#102030");
         f.Opts()->SetDecorColor("#a0a0a0");
       },
       R"({"decor-color":"#a0a0a0","width":"100%","height":100,"background-color":"#102030"})"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share one options object. Properties, undo control and height are put back before
    // each change, so a case does not inherit what the previous one set.
    Opts()->ResetProps();
    Opts()->SetUndoControl(nullptr);
    Opts()->SetHeight(100);
    c.Change(*this);
    EXPECT_EQ(Literal(), c.Literal);
  }
}

TEST_F(SignatureFixture, UndoControlIsForgottenWhenFreed) {
  Opts()->SetUndoControl(Box);
  // Freeing the control must clear the reference held by the options; otherwise the next literal
  // would be built from a dead object. The fixture's own pointer is cleared too, as it dangles
  // from here on.
  Box->Free();
  Box = nullptr;
  EXPECT_EQ(Opts()->GetUndoControl(), nullptr);
  EXPECT_EQ(Literal(), R"({"width":"100%","height":100})");
}

TEST_F(SignatureFixture, StartUpScriptAndFiles) {
  EXPECT_EQ(Pad->GetRenderScript(), R"($(function(){$("#SIG1").jSignature({"width":"100%","height":100});});)");
  const std::string page = Page();
  // Only the presence of each file in the page is checked, not the order in which they are
  // included.
  for (const char* file : {"jSignature/jSignature.min.js", "jSignature/jSignature.UndoButton.js",
                           "jSignature/jSignature.CompressorSVG.js", "jSignature/jSignature.CompressorBase30.js",
                           "jquery.form.min.js"})
    EXPECT_THAT(page, HasSubstr(std::string("/jq/") + file)) << file;
}

// ---------------------------------------------------------------------------
// Browser actions
// ---------------------------------------------------------------------------

TEST_F(SignatureFixture, Actions) {
  EXPECT_EQ(Opts()->jsClear(), R"($("#SIG1").jSignature("reset");)");
  EXPECT_EQ(Opts()->jsSetEnable(true), R"($("#SIG1").jSignature("enable");)");
  EXPECT_EQ(Opts()->jsSetEnable(false), R"($("#SIG1").jSignature("disable");)");
  // The second argument decides the ending: false leaves out the semicolon so the call can be used
  // as an expression inside other script, true gives a complete statement. The default type sends
  // no format argument at all.
  EXPECT_EQ(Opts()->jsGetData(jqsdfDefault, false), R"($("#SIG1").jSignature("getData"))");
  EXPECT_EQ(Opts()->jsGetData(jqsdfImage, true), R"($("#SIG1").jSignature("getData","image");)");
  EXPECT_EQ(Opts()->jsGetData(jqsdfImageSVG_XML, false), R"($("#SIG1").jSignature("getData","image\/svg+xml"))");
  struct TCase {
    std::string Data, Script;
  } cases[] = {
      {"image/png;base64,xyz", R"($("#SIG1").jSignature("setData","data:image\/png;base64,xyz");)"},
      {"data:image/png;base64,xyz", R"($("#SIG1").jSignature("setData","data:image\/png;base64,xyz");)"},
      {"  data:image/png;base64,xyz \r\n", R"($("#SIG1").jSignature("setData","data:image\/png;base64,xyz");)"},
      // Text stays inside its literal.
      {"it's \"q\" \\ </script> \");alert(1);//",
       R"($("#SIG1").jSignature("setData","data:it's \"q\" \\ <\/script> \");alert(1);\/\/");)"},
  };
  // The script holds one normalised form: surrounding white space is trimmed and "data:" is put in
  // front unless already there. Quotes and backslashes are escaped, and "/" becomes "\/" so that a
  // "</script>" in the data cannot end the page's script element.
  for (const TCase& c : cases) EXPECT_EQ(Opts()->jsSetData(c.Data), c.Script) << c.Data;
}

TEST_F(SignatureFixture, ActionsGoIntoTheCallbackAnswer) {
  Callback(true);
  // Clear, SetEnable and SetData return no text to the caller here; during a callback their
  // scripts travel to the browser in the answer.
  Opts()->Clear();
  Opts()->SetEnable(false);
  Opts()->SetData("image/png;base64,xyz");
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#SIG1").jSignature("reset");)"));
  EXPECT_THAT(answer, HasSubstr(R"($("#SIG1").jSignature("disable");)"));
  EXPECT_THAT(answer, HasSubstr(R"(jSignature("setData","data:image\/png;base64,xyz"))"));
}

TEST_F(SignatureFixture, DataToImageByType) {
  struct TCase {
    TIWZQJQSignatureDataType Type;
    std::string Data, Script;
  } cases[] = {
      {jqsdfImage, "image/png;base64,iVBO",
       R"(var imageRealSource = "data:image\/png;base64,iVBO";$("#IMG1_IMG").attr("src",imageRealSource);)"},
      {jqsdfSVG, "image/svg+xml , <svg a='1'>it's</svg>",
       R"(var imageRealSource = "data:image\/svg+xml;base64,"+ btoa("<svg a='1'>it's<\/svg>");)"
       R"($("#IMG1_IMG").attr("src",imageRealSource);)"},
      {jqsdfImageSVG_XML, "image/svg+xml,<svg/>",
       R"(var imageRealSource = "data:image\/svg+xml;base64,"+ btoa("<svg\/>");$("#IMG1_IMG").attr("src",imageRealSource);)"},
      {jqsdfSVG_Base64, "image/svg+xml;base64,PHN2Zz4=",
       R"(var imageRealSource = "data:image\/svg+xml;base64,PHN2Zz4=";$("#IMG1_IMG").attr("src",imageRealSource);)"},
      {jqsdfImageSVG_XML_Base64, "image/svg+xml;base64 , \");alert(1);//",
       R"(var imageRealSource = "data:image\/svg+xml;base64,\");alert(1);\/\/";$("#IMG1_IMG").attr("src",imageRealSource);)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(IWZQJQSignatureDataTypeStr[c.Type]);
    // The data is split at the comma and blanks around it are dropped. Plain SVG text is encoded
    // in the browser with btoa, while payloads that are already Base64 are joined to the prefix
    // directly: "image/svg+xml,<svg/>" gives btoa("<svg\/>"), "image/svg+xml;base64,PHN2Zz4="
    // keeps its payload as it is.
    Opts()->DataToImage(c.Data, c.Type, Img);
    EXPECT_THAT(Page(), HasSubstr(c.Script));
  }
}

TEST_F(SignatureFixture, DataToImageAndExportToImageFailures) {
  // Catches EIWZQJQuery only, so an exception of another class escapes and fails the test. The
  // final text makes a call that raises nothing show up as a mismatch.
  auto message = [](const std::function<void()>& AAction) {
    try {
      AAction();
    } catch (const EIWZQJQuery& e) {
      return std::string(e.Message());
    }
    return std::string("(nothing raised)");
  };
  const std::string noImage = "The image does not support IIWZQJQCustomImageInterface interface!";
  EXPECT_EQ(message([&] { Opts()->DataToImage("", jqsdfImage, Img); }), "No data specified.");
  EXPECT_EQ(message([&] { Opts()->DataToImage("x,y", jqsdfImage, Box); }), noImage);
  // Native, base30 and default data are not pictures an img element can show. The data "x,y" is
  // not empty and Img has the interface, so the type is the only reason left for refusal.
  EXPECT_EQ(message([&] { Opts()->DataToImage("x,y", jqsdfNative, Img); }), "Invalid Data image type \"native\".");
  EXPECT_EQ(message([&] { Opts()->DataToImage("x,y", jqsdfBase30, Img); }), "Invalid Data image type \"base30\".");
  EXPECT_EQ(message([&] { Opts()->DataToImage("x,y", jqsdfDefault, Img); }), "Invalid Data image type \"\".");
  EXPECT_EQ(message([&] { Opts()->ExportToImage(nullptr); }), "You have that specify the image!");
  EXPECT_EQ(message([&] { Opts()->ExportToImage(Box); }), noImage);
  // The checks come before any output: none of the refused calls has left a script in the page.
  EXPECT_THAT(Page(), Not(HasSubstr("imageRealSource")));
}

TEST_F(SignatureFixture, ExportToImage) {
  Callback(true);
  // The drawing exists only in the browser, so the script fetches it there and sets the image
  // source itself, with no trip to the server. The variable takes the pad's HTML name as prefix.
  Opts()->ExportToImage(Img);
  EXPECT_THAT(Answer(), HasSubstr(R"(var SIG1_DATA = $("#SIG1").jSignature("getData","image"); )"
                                  R"($("#IMG1_IMG").attr("src","data:"+ SIG1_DATA);)"));
}

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

TEST_F(SignatureFixture, SaveEventsAreWholeFunctions) {
  // With neither script nor server handler the result is an empty function with the expected
  // parameters, so the save script can always name a callback.
  EXPECT_EQ(Pad->GetOnSaveSuccess()->GetScriptToExecute(), "function(data,textStatus,jqXHR){}");
  EXPECT_TRUE(Pad->GetOnSaveSuccess()->GetAjax());
  Pad->GetOnSaveSuccess()->SetScript("function(){ done(); }");
  EXPECT_EQ(Pad->GetOnSaveSuccess()->GetScriptToExecute(), "function(){ done(); }");
  Pad->GetOnSaveError()->SetScript("function(x){ oops(x);");
  // A script that starts as a function but lacks its closing brace gets one appended. The complete
  // function above and the plain statement below are passed on unchanged.
  EXPECT_EQ(Pad->GetOnSaveError()->GetScriptToExecute(), "function(x){ oops(x);}");
  Pad->GetOnSaveError()->SetScript("alert(1)");
  EXPECT_EQ(Pad->GetOnSaveError()->GetScriptToExecute(), "alert(1)");
  // A server handler: the call reaches the pad's own event path.
  Pad->GetOnSaveSuccess()->SetScript("");
  Pad->GetOnSaveSuccess()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = Pad->GetOnSaveSuccess()->GetScriptToExecute();
  EXPECT_THAT(script, ::testing::StartsWith("function(data,textStatus,jqXHR){"));
  EXPECT_THAT(script, HasSubstr(R"("&ajaxevent=OnSaveSuccess")"));
  EXPECT_THAT(script, HasSubstr(R"("SIG1.DoAjaxRequest")"));
  EXPECT_THAT(script, ::testing::EndsWith("}"));
}

TEST_F(SignatureFixture, SaveAsImageScript) {
  const std::string answer = NoId(Save("sig.png"));
  EXPECT_THAT(answer, HasSubstr(
      R"(var lsigndata = $("#SIG1").jSignature("getData","image"); )"
      R"(var newForm = $("<form>",{"action":"\/IWZQJQ\/ID<ID>ActionPostFormData","method":"post"}); )"
      R"(newForm.append($("<input>",{"value":lsigndata,"type":"hidden","name":"signdata"})); )"
      R"(newForm.append($("<input>",{"value":"sig.png","type":"hidden","name":"filename"})); )"
      R"(newForm.ajaxForm({"success":function(data,textStatus,jqXHR){},"error":function(jqXHR,textStatus,errorThrown){}}); )"
      R"(newForm.submit();)"));
  // The page never learns the server's folder.
  EXPECT_THAT(answer, Not(HasSubstr(Root.string())));
  // The full path stays on the server in the pending list, while the script carries just
  // "sig.png". The later post is matched with this entry.
  ASSERT_EQ(Pad->GetPendingSaves().size(), 1u);
  EXPECT_EQ(Pad->GetPendingSaves().front(), Path("sig.png"));
}

TEST_F(SignatureFixture, SaveAsImageRefusals) {
  auto message = [&](const std::string& AName, bool ACallback) {
    Callback(ACallback);
    try {
      Pad->SaveAsImage(AName);
    } catch (const rtl::Exception& e) {
      // The callback state is reset on the raising path as well, so that one refused name does not
      // change the conditions for the next call.
      Callback(false);
      return std::string(e.Message());
    }
    Callback(false);
    return std::string("(nothing raised)");
  };
  EXPECT_EQ(message("", true), "The file name can't be empty!");
  EXPECT_EQ(message(Path("sig.jpg"), true), "Image format is not allowed!\r\nAllowed format: PNG");
  EXPECT_EQ(message(Path("sig"), true), "Image format is not allowed!\r\nAllowed format: PNG");
  EXPECT_EQ(message(Path("sig.png"), false), "The IW Session is not processing ajax!");
  // A refused call must queue nothing, or a later post could write a file that was never accepted.
  EXPECT_TRUE(Pad->GetPendingSaves().empty());
  // The extension check ignores case.
  EXPECT_EQ(message(Path("SIG.PNG"), true), "(nothing raised)");
  EXPECT_EQ(Pad->GetPendingSaves().size(), 1u);
}

TEST_F(SignatureFixture, APostWritesTheWaitingFileOnly) {
  std::vector<std::string> saved;
  Pad->SetOnFileSaved(TIWZQJQFileSaved([&](rtl::TObject*, const std::string& AFile) { saved.push_back(AFile); }));
  // SetUp creates only Root, so the folders sub and dir have to be made by the save itself.
  Save("sub/dir/sig.png");
  const std::string png = PngBase64(30, 10);
  // The posted name is the page's: whatever it names, the waiting file is written.
  Post("image/png;base64," + png, "../../evil.png");
  EXPECT_FALSE(fs::exists(Root / ".." / ".." / "evil.png"));
  EXPECT_FALSE(fs::exists(Root / "evil.png"));
  const std::string written = Read(Path("sub/dir/sig.png"));
  // Comparing the Base64 of the file with the posted text shows that the bytes were written
  // unchanged, and keeps a failure message readable.
  EXPECT_EQ(rtl::Base64Encode(written), png);
  EXPECT_EQ(saved, std::vector<std::string>{Path("sub/dir/sig.png")});
  // Written once: a second post finds no save waiting.
  EXPECT_THROW(Post("image/png;base64," + png), EIWZQJQuery);
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(SignatureFixture, RefusedPostsSaveNothing) {
  int saved = 0;
  Pad->SetOnFileSaved(TIWZQJQFileSaved([&](rtl::TObject*, const std::string&) { ++saved; }));
  const std::string png = PngBase64(8, 8);
  EXPECT_THROW(Post("image/png;base64," + png), EIWZQJQuery) << "no save waiting";
  Save("sig.png");
  Pad->SetMaxSaveSize(16);
  // Each case is meant to fail for one reason. The GIF is valid Base64, so its content is what is
  // refused. The short PNG is cut at size / 8 * 4 characters, a multiple of four near the middle:
  // 100 would give 48. It therefore still decodes, and the refusal comes from the incomplete
  // picture.
  struct TCase {
    const char* What;
    std::string Data, Name;
  } cases[] = {
      {"no data", "", "sig.png"},
      {"no name", "image/png;base64," + png, ""},
      {"data decoding to nothing", "image/png;base64,", "sig.png"},
      {"not Base64", "image/png;base64,****", "sig.png"},
      {"Base64 with blanks", "image/png;base64,  " + png, "sig.png"},
      {"another picture type", "image/gif;base64," + rtl::Base64Encode(std::string("GIF89a....")), "sig.png"},
      {"a PNG cut short", "image/png;base64," + png.substr(0, png.size() / 8 * 4), "sig.png"},
      {"larger than allowed", "image/png;base64," + png, "sig.png"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The limit is 16 MiB except in the size case, so that size does not hide the reason under
    // test. With 16 bytes even the smallest PNG is too large, as its signature and header chunk
    // alone take 33.
    if (std::string(c.What) != "larger than allowed") Pad->SetMaxSaveSize(16 * 1024 * 1024);
    else Pad->SetMaxSaveSize(16);
    EXPECT_THROW(Post(c.Data, c.Name), EIWZQJQuery);
    EXPECT_FALSE(fs::exists(Path("sig.png")));
    // A refused post leaves the waiting save in place, which is why the valid post at the end of
    // this test can still succeed.
    EXPECT_EQ(Pad->GetPendingSaves().size(), 1u);
  }
  EXPECT_EQ(saved, 0);
  // A pad the user cannot reach takes nothing.
  Pad->SetMaxSaveSize(16 * 1024 * 1024);
  // The limit was raised again just before, as the last case left it at 16 bytes; the two refusals
  // here thus depend on the enabled and visible states alone.
  Pad->SetEnabled(false);
  EXPECT_THROW(Post("image/png;base64," + png), EIWZQJQuery);
  Pad->SetEnabled(true);
  Pad->SetVisible(false);
  EXPECT_THROW(Post("image/png;base64," + png), EIWZQJQuery);
  Pad->SetVisible(true);
  EXPECT_FALSE(fs::exists(Path("sig.png")));
  // Data without a comma is decoded whole.
  Post(png);
  EXPECT_EQ(rtl::Base64Encode(Read(Path("sig.png"))), png);
  EXPECT_EQ(saved, 1);
}

TEST_F(SignatureFixture, SaveToStreamTakesThePictureInsteadOfTheFile) {
  std::string name, bytes;
  Pad->SetOnSaveToStream(TIWZQJQSaveToStream([&](rtl::TObject*, const std::string& AFile, rtl::TStream* AStream) {
    name = AFile;
    // The buffer is sized from the current position to the end, so the comparison below also fails
    // if the stream is handed over already partly read.
    bytes.resize(static_cast<std::size_t>(AStream->GetSize() - AStream->GetPosition()));
    AStream->ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  }));
  std::string saved;
  Pad->SetOnFileSaved(TIWZQJQFileSaved([&](rtl::TObject*, const std::string& AFile) { saved = AFile; }));
  Save("sig.png");
  const std::string png = PngBase64(5, 5);
  Post("image/png;base64," + png);
  EXPECT_EQ(name, Path("sig.png"));
  EXPECT_EQ(rtl::Base64Encode(bytes), png);
  // The saved event still fires with the waiting path, although the stream handler took the
  // picture and no file was created.
  EXPECT_EQ(saved, Path("sig.png"));
  EXPECT_FALSE(fs::exists(Path("sig.png")));
}

TEST_F(SignatureFixture, HandlerAnswersSuccess) {
  Save("sig.png");
  rtl::TStringList params;
  params.Add("signdata=image/png;base64," + PngBase64(4, 4));
  params.Add("filename=sig.png");
  iw::THttpReply reply;
  // This goes through the entry point for posted forms, which adds the JSON reply to the work done
  // by DoSaveImage.
  Pad->PostFormDataHandler("PostFormData", &params, nullptr, &reply);
  EXPECT_EQ(reply.GetText(), R"({"success":true})");
  EXPECT_EQ(reply.GetContentType(), "application/json; charset=utf-8");
  EXPECT_TRUE(fs::exists(Path("sig.png")));
}

TEST(Base64Strict, OnlyCanonicalText) {
  struct TCase {
    std::string Text;
    bool Ok;
    std::string Bytes;
  } cases[] = {
      {"", true, ""},          {"TWFu", true, "Man"},     {"TWE=", true, "Ma"},   {"TQ==", true, "M"},
      {"TQ", false, ""},       {"TW Fu", false, ""},      {"TWFu\r\n", false, ""}, {"T===", false, ""},
      {"TQ==TWFu", false, ""}, {"TR==", false, "(bits left over)"}, {"TWF=", false, ""}, {"TW-u", false, ""},
  };
  // Canonical means one text per byte sequence. "TQ==" is 010011 010000: eight bits make "M" and
  // the four left over are zero. "TR==" ends in 010001, leaving 0001, so it is refused though its
  // first eight bits are the same. "TWF=" likewise leaves 01, and "-" belongs to the URL alphabet,
  // not this one.
  for (const TCase& c : cases) {
    rtl::TBytes out;
    EXPECT_EQ(rtl::TryBase64DecodeStrict(c.Text, out), c.Ok) << c.Text;
    // Bytes is compared only for accepted texts; in a refused row it serves as a note. After a
    // refusal the output must be empty, so no partly decoded bytes reach the caller.
    if (c.Ok) EXPECT_EQ(std::string(out.begin(), out.end()), c.Bytes) << c.Text;
    else EXPECT_TRUE(out.empty()) << c.Text;
  }
}

}  // namespace zqtest_signature
