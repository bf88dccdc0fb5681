// The webcam's scripts: the start-up script with its literal and event
// bindings, the server actions, the snapshot into an image and the upload,
// the quality's range, and what a detach or a full render forgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/rich/IWZQJQImage.h"
#include "components/rich/IWZQJQWebCam.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRequestContext.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;

namespace zqtest_webcam {

using namespace zq;

// Puts a webcam and an image on one form, because a snapshot needs an image to go into. The
// control names show up in the expected scripts: "Cam1" is attached as "CAM1", and "Shot" is
// addressed as "#SHOT_IMG".
class WebCamFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  void SetUp() override {
    TFormFixture::SetUp();
    Cam = rtl::Create<TIWZQJQWebCam>(Form);
    Cam->SetName("Cam1");
    Cam->SetParent(Form);
    Img = rtl::Create<TIWZQJQImage>(Form);
    Img->SetName("Shot");
    Img->SetParent(Form);
  }
  void TearDown() override {
    // The debug switch is a global function, not a setting of the webcam, so a test that turned it
    // on would change the script text the next test compares. GoogleTest runs TearDown after a
    // failed assertion too.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  /// The script between the base script and the end: what the webcam adds.
  std::string OwnScript() {
    const std::string all = Cam->GetRenderScript();
    const std::size_t at = all.find("$(function (){");
    // Without the marker the whole script is returned, so a failing comparison prints what was
    // rendered, where substr(npos) would throw.
    return at == std::string::npos ? all : all.substr(at);
  }

  // The fixture does not delete these itself. A test that frees one sets the pointer back to null.
  TIWZQJQWebCam* Cam = nullptr;
  TIWZQJQImage* Img = nullptr;
};

TEST_F(WebCamFixture, ScriptFileAndDefaults) {
  rtl::TStringList links;
  Cam->GetScriptLinks(&links);
  // IndexOf gives -1 for a missing entry, so zero or more means the file is linked.
  EXPECT_GE(links.IndexOf("webcam/webcam.min.js"), 0);
  ZQForceJavascriptDebug(true);
  // A new list, so that the entries of the first call cannot be mistaken for those of debug mode.
  rtl::TStringList debugLinks;
  Cam->GetScriptLinks(&debugLinks);
  EXPECT_GE(debugLinks.IndexOf("webcam/webcam.js"), 0);
  TIWZQJQWebCamOptions* o = Cam->GetJQWebCamOptions();
  EXPECT_EQ(o->GetJPEGQuality(), 90);
  EXPECT_EQ(o->GetImageFormat(), jqwcifJPEG);
  EXPECT_EQ(o->GetWebCam(), Cam);
  EXPECT_EQ(ZQWebCamFileExt(jqwcifJPEG), ".jpeg");
  EXPECT_EQ(ZQWebCamFileExt(jqwcifPNG), ".png");
}

TEST_F(WebCamFixture, ABareLiteralHoldsTheControlsSize) {
  Cam->SetBounds(10, 10, 400, 300);
  // The last two bounds, 400 and 300, become width and height. Settings left at their defaults,
  // such as the quality of 90, are not written.
  EXPECT_EQ(OwnScript(), R"($(function (){Webcam.set({width:400,height:300});Webcam.attach("CAM1");});)");
}

TEST_F(WebCamFixture, EventsAreBoundInTheirOrderAndNeverWrittenIntoTheLiteral) {
  TIWZQJQWebCamOptions* o = Cam->GetJQWebCamOptions();
  // The capture size is separate from the control's size: 640 by 480 is written as dest_width and
  // dest_height, while width and height stay at the control's 320 by 240.
  o->SetCaptureWidth(640);
  o->SetCaptureHeight(480);
  o->SetImageFormat(jqwcifPNG);
  o->SetUploadPath("/srv/pictures");  // the server's own
  // Set in the reverse order: the bindings still follow load, live, error,
  // uploadProgress, uploadComplete.
  o->GetOnUploadComplete()->SetScript("function (code, text){done(code);}");
  // Only events with a script get a Webcam.on line. Live and uploadProgress are left unset here,
  // so load is followed directly by error, and error by uploadComplete.
  o->GetOnError()->SetScript("function (err){show(err.message);}");
  o->GetOnLoad()->SetScript("function (){loaded();}");
  EXPECT_EQ(OwnScript(),
            R"($(function (){Webcam.set({dest_height:480,image_format:"png",width:320,dest_width:640,height:240});)"
            R"(Webcam.on("load", function (){loaded();});)"
            R"(Webcam.on("error", function (err){show(err.message);});)"
            R"(Webcam.on("uploadComplete", function (code, text){done(code);});)"
            R"(Webcam.attach("CAM1");});)");
}

TEST_F(WebCamFixture, DebugModeBreaksTheStartUpScriptIntoLines) {
  ZQForceJavascriptDebug(true);
  Cam->GetJQWebCamOptions()->GetOnLive()->SetScript("function (){live();}");
  const std::string script = OwnScript();
  EXPECT_THAT(script, HasSubstr("$(function (){\r\nWebcam.set("));
  // The blank line before the attach is expected: the binding ends with its own line break and a
  // second one closes the block of bindings.
  EXPECT_THAT(script, HasSubstr(");\r\nWebcam.on(\"live\", function (){live();});\r\n\r\nWebcam.attach(\"CAM1\");\r\n});\r\n"));
}

TEST_F(WebCamFixture, JPEGQualityTakesZeroToHundred) {
  struct TCase {
    int Value;
    bool Taken;
  };
  // Both ends of the range belong to it: 0 and 100 are taken, while their outer neighbours -1 and
  // 101 raise.
  const TCase cases[] = {{0, true}, {100, true}, {55, true}, {101, false}, {-1, false}};
  TIWZQJQWebCamOptions* o = Cam->GetJQWebCamOptions();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    // 42 is none of the tried values, so afterwards it is clear whether the setter stored the new
    // value or kept the old one.
    o->SetJPEGQuality(42);
    if (c.Taken) {
      o->SetJPEGQuality(c.Value);
      EXPECT_EQ(o->GetJPEGQuality(), c.Value);
      continue;
    }
    try {
      o->SetJPEGQuality(c.Value);
      // Reached only when the setter did not raise, so a silently accepted value fails the test.
      ADD_FAILURE() << "taken";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), "The quality value should be between 0 and 100!");
    }
    // The refused value must not be stored before the exception leaves the setter: for 101 the
    // quality still reads 42.
    EXPECT_EQ(o->GetJPEGQuality(), 42);
  }
}

TEST_F(WebCamFixture, SnapPutsTheSnapshotIntoTheImageAndPostsIt) {
  const std::string snap = Cam->jsSnap(Img);
  // The URL is taken from the webcam, as its text is not known beforehand, and quoted with
  // JSStringLiteral to match the script.
  const std::string url = Cam->GetSnapUrl();
  ASSERT_FALSE(url.empty());
  EXPECT_EQ(snap, R"(Webcam.snap(function(data_uri){  var $el = $("#SHOT_IMG");$el.attr("src",data_uri);)"
                  R"(ZQSendLargeDataToUrl([{"name":"imageData","value":data_uri}],)" +
                      rtl::JSStringLiteral(url) + ");  });");
  // Writing the script also records the image as the snapshot's target; no separate call sets it.
  EXPECT_EQ(Cam->GetSnapTarget(), Img);
  ZQForceJavascriptDebug(true);
  // The same statements with line breaks. The URL read before is expected again, so a second
  // jsSnap for the same image must not produce a new one.
  EXPECT_EQ(Cam->jsSnap(Img), "Webcam.snap(function(data_uri){\r\n  var $el = $(\"#SHOT_IMG\");\r\n\r\n"
                              "$el.attr(\"src\",data_uri);\r\nZQSendLargeDataToUrl([{\"name\":\"imageData\","
                              "\"value\":data_uri}]," +
                                  rtl::JSStringLiteral(url) + ");\r\n  });\r\n");
}

TEST_F(WebCamFixture, SnapIntoSomethingElseThanAnImageRaises) {
  auto* label = rtl::Create<iw::TIWLabel>(Form);
  label->SetName("Lbl");
  label->SetParent(Form);
  // A valid snapshot first, so that there is a target the two refused calls below could wrongly
  // overwrite.
  Cam->jsSnap(Img);
  // The label is a control without the image interface, and null is no control at all; both raise
  // the same message. The casts give the list one element type.
  for (vcl::TControl* target : {static_cast<vcl::TControl*>(label), static_cast<vcl::TControl*>(nullptr)}) {
    try {
      Cam->jsSnap(target);
      ADD_FAILURE() << "taken";
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(e.Message(), "The image does not support IIWZQJQCustomImageInterface interface!");
    }
  }
  EXPECT_EQ(Cam->GetSnapTarget(), Img);  // the last image stays the target
  // A freed image is no target any more.
  Img->Free();
  // The pointer would dangle from here on, and the fixture still holds it until the test ends.
  Img = nullptr;
  EXPECT_EQ(Cam->GetSnapTarget(), nullptr);
}

TEST_F(WebCamFixture, SaveUploadsTheSnapshotAndArmsTheSaveUrl) {
  // Asking for the save script is enough to arm the save: the flag is false before jsSave and true
  // after it, with no request in between.
  EXPECT_FALSE(Cam->GetSaveArmed());
  const std::string save = Cam->jsSave();
  EXPECT_EQ(save, R"(Webcam.snap(function(data_uri){  Webcam.upload(data_uri, )" +
                      rtl::JSStringLiteral(Cam->GetSaveUrl()) + R"(, function(){});  });)");
  EXPECT_TRUE(Cam->GetSaveArmed());
  // The two posts go to different addresses, so one URL cannot stand in for the other.
  EXPECT_NE(Cam->GetSaveUrl(), Cam->GetSnapUrl());
}

TEST_F(WebCamFixture, ServerActionsInACallback) {
  // Read before the actions run, and expected unchanged in the script that Save writes in its
  // later callback.
  const std::string url = Cam->GetSaveUrl();
  struct TCase {
    const char* Name;
    std::function<void()> Action;
    std::string Script;
  };
  const TCase cases[] = {
      {"Attach", [&] { Cam->Attach(); }, R"(Webcam.attach("CAM1");)"},
      {"Detach", [&] { Cam->Detach(); }, "Webcam.reset();"},
      {"Freeze", [&] { Cam->Freeze(); }, "Webcam.freeze();"},
      {"Unfreeze", [&] { Cam->Unfreeze(); }, "Webcam.unfreeze();"},
      {"Save", [&] { Cam->Save(); },
       "Webcam.snap(function(data_uri){  Webcam.upload(data_uri, " + rtl::JSStringLiteral(url) +
           ", function(){});  });"},
  };
  // This callback's reply is dropped. The comparisons below cover the whole response, so anything
  // still waiting to be sent would make the first case fail.
  During([] {});  // the controls' first state
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Comparing the full XML shows that an action sends its one script and nothing else.
    EXPECT_EQ(During(c.Action), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA[" +
                                    c.Script + "]]></execute></response>");
  }
}

TEST_F(WebCamFixture, ASettingChangedInACallbackIsSetInTheBrowser) {
  During([] {});  // the controls' first state
  // Two changed options give two Webcam.set calls in a single execute block, separated by a space.
  // The upload path changes as well but must leave no trace in the response.
  EXPECT_EQ(During([&] {
              Cam->GetJQWebCamOptions()->SetImageFormat(jqwcifPNG);
              Cam->GetJQWebCamOptions()->SetJPEGQuality(75);
              Cam->GetJQWebCamOptions()->SetUploadPath("/srv/other");  // the server's own
            }),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA["
            R"(Webcam.set("image_format","png"); Webcam.set("jpeg_quality",75);)"
            "]]></execute></response>");
}

TEST_F(WebCamFixture, DetachAndAFullRenderForgetTheSavedFilesAndTheArmedSave) {
  Cam->GetFileStorage()->Add("/tmp/a.jpeg");
  During([&] { Cam->Detach(); });
  EXPECT_EQ(Cam->GetFileStorage()->GetCount(), 0);
  // The list was just emptied by the detach, so a new entry is needed to show that the full render
  // empties it too.
  Cam->GetFileStorage()->Add("/tmp/b.jpeg");
  During([&] { Cam->Save("/tmp/b.jpeg"); });
  EXPECT_TRUE(Cam->GetSaveArmed());
  // Page renders the whole form. Finding the attach call proves the webcam was written again,
  // which is what the two checks below depend on.
  EXPECT_THAT(Page(), HasSubstr(R"(Webcam.attach("CAM1");)"));
  EXPECT_EQ(Cam->GetFileStorage()->GetCount(), 0);
  EXPECT_FALSE(Cam->GetSaveArmed());
}

TEST_F(WebCamFixture, ASaveWrittenWhileThePageIsWrittenStaysArmed) {
  // Two separate requests share one session; the test turns on which of them the save was armed
  // in.
  iw::THttpRequest first, second;
  iw::THttpReply reply;
  {
    iw::TIWRequestScope scope(&first, &reply);
    iw::gSetWebApplicationThreadVar(&Session);
    // Arms the save during the first request. The full render in that same request must leave it
    // armed, or the script already written would post to a save that is no longer expected.
    Cam->jsSave();  // the script of a control written before the webcam
    Page();
    EXPECT_TRUE(Cam->GetSaveArmed());
  }
  iw::TIWRequestScope scope(&second, &reply);
  // The session is set again under the second request's scope. Its full render finds a save armed
  // by an earlier request and disarms it.
  iw::gSetWebApplicationThreadVar(&Session);
  Page();
  EXPECT_FALSE(Cam->GetSaveArmed());
}

TEST_F(WebCamFixture, TheParserClaimsMultipartSavePostsOnly) {
  struct TCase {
    const char* Method;
    const char* Type;
    const char* Path;
    bool Claimed;
  };
  // The first row is claimed and each other row differs from it in one point: the method, the
  // space after the semicolon, the content type or the end of the path. The third row shows that
  // the content type is matched with that space.
  const TCase cases[] = {
      {"POST", "multipart/form-data; boundary=xx", "/IWZQJQ/ID0123ActionSave", true},
      {"GET", "multipart/form-data; boundary=xx", "/IWZQJQ/ID0123ActionSave", false},
      {"POST", "multipart/form-data;boundary=xx", "/IWZQJQ/ID0123ActionSave", false},
      {"POST", "application/octet-stream", "/IWZQJQ/ID0123ActionSave", false},
      {"POST", "multipart/form-data; boundary=xx", "/IWZQJQ/ID0123ActionSnap", false},
  };
  for (const TCase& c : cases) {
    iw::THttpRequest r;
    r.SetMethod(c.Method);
    r.AddHeader("Content-Type", c.Type);
    r.SetTarget(c.Path);
    EXPECT_EQ(TIWZQWebCamParser::CanParse(r), c.Claimed) << c.Method << " " << c.Type << " " << c.Path;
  }
  TIWZQWebCamParser parser;
  // A new parser already has both lists, and they are empty, so they can be read before anything
  // is parsed.
  EXPECT_EQ(parser.GetContentFields()->GetCount(), 0);
  EXPECT_EQ(parser.GetFiles()->GetCount(), 0);
}

}  // namespace zqtest_webcam
