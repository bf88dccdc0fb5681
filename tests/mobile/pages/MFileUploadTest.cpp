// The mobile upload: the uploader's template, the jQuery Mobile button
// around the inner element the uploader lives on, the page's style block,
// the capture source and the design view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/options/IWZQJQJSonList.h"
#include "mobile/pages/IWZQJQMFileUpload.h"
#include "platform/web/IWRenderContext.h"
#include "tests/mobile/pages/MobileTestSupport.h"

namespace zqtest_mobile {
using namespace zq;

// Exercises the mobile upload from its defaults to its design view. Add places an upload on the
// form, and the tests change its options and then compare the rendered element or the JSON
// settings that the uploader script receives. RenderOnOnePage puts several controls through one
// page context, which the style test needs because styles are collected per page. The element has
// two parts: an opening tag that depends on the look, and the fixed Inner text around the div the
// uploader lives on.
class MFileUploadTest : public MobileFixture {
 protected:
  TIWZQJQMFileUpload* Add(const char* AName) {
    auto* u = rtl::Create<TIWZQJQMFileUpload>(Form);
    u->SetName(AName);
    u->SetParent(Form);
    return u;
  }
  /// The controls' elements as one page renders them; the page's style
  /// block goes to `Styles`.
  std::string RenderOnOnePage(std::initializer_list<iw::TIWBaseControl*> AControls) {
    // One page context serves the whole loop; with a context for each control, a style block
    // written twice on a page would go unnoticed.
    iw::TIWPageContext40 page(&Form->GetSession());
    iw::TIWContainerContext cc(Form, &Form->GetSession());
    std::string html;
    for (iw::TIWBaseControl* c : AControls) {
      iw::TIWCompContext* ctx = Form->RenderChild(c, cc, &page);
      // A control that gives no context or no tag adds nothing to the text instead of ending the
      // run.
      html += ctx && ctx->GetMLTag() ? ctx->GetMLTag()->Render() : std::string();
    }
    // The page context ends with this function, so the styles are copied into the fixture for the
    // test to read afterwards.
    Styles = page.GetStyles();
    return html;
  }
  std::string Styles;
  // Closes the outer div that it does not open, so it has to follow an expected opening tag. The
  // ids are fixed, so it fits only an upload named Up.
  const std::string Inner = R"(<span class="ui-btn-inner ui-btn-corner-all" style="padding:0;">)"
                            R"(<span class="ui-btn-text"><div id="UP_JQ" name="UP_JQ"></div></span></span></div>)";
};

TEST_F(MFileUploadTest, NewUploadIsAFlowingButtonWithoutFileList) {
  auto* u = Add("Up");
  EXPECT_EQ(u->GetAlign(), vcl::alTop);
  EXPECT_EQ(u->GetHeight(), 58);
  EXPECT_TRUE(u->GetMobile());
  EXPECT_TRUE(u->GetHTML5());
  EXPECT_FALSE(u->RenderAsyncSize());
  EXPECT_EQ(u->GetJQHTMLName(), "UP_JQ");
  TIWZQJQMFileUploadOptions* o = u->GetJQMFileUploadOptions();
  // The core's option object is the mobile class.
  EXPECT_EQ(static_cast<TIWZQJQFileUploadOptions*>(o), u->GetJQFileUploadOptions());
  EXPECT_EQ(o->GetClasses()->GetButton(), "qq-jqm-upload-btn");
  EXPECT_FALSE(o->GetShowUploadedFileList());
  EXPECT_EQ(o->GetTheme(), "c");
  EXPECT_TRUE(o->GetCorners());
  EXPECT_TRUE(o->GetShadow());
  EXPECT_EQ(o->GetCapture(), jqmfumcDefault);
}

TEST_F(MFileUploadTest, TemplateIsTheButtonMarkup) {
  auto* u = Add("Up");
  EXPECT_EQ(u->GetJQFileUploadOptions()->GetJSon()->AsObject()->GetS("template"),
            "<div class=\"qq-uploader\"><div class=\"qq-upload-drop-area\"><span>{dragText}</span></div>"
            "<div class=\"qq-jqm-upload-btn\" style=\"padding: 0.6em 20px;\">"
            "<span style=\"padding: 0 1em; vertical-align: middle;\">{uploadButtonText}</span></div>"
            "<ul class=\"zq-qq-upload-list\"style=\"display:none\"></ul></div>");
  // A class name is text in an attribute: it cannot end it.
  u->GetJQFileUploadOptions()->GetClasses()->SetDrop("a\" onmouseover=\"x()");
  EXPECT_THAT(u->GetJQFileUploadOptions()->GetJSon()->AsObject()->GetS("template"),
              ::testing::StartsWith("<div class=\"qq-uploader\"><div class=\"a&quot; onmouseover=&quot;x()\">"));
  // A template of the developer's is written as it stands.
  u->GetJQFileUploadOptions()->SetTemplate("<div>mine</div>");
  EXPECT_EQ(u->GetJQFileUploadOptions()->GetJSon()->AsObject()->GetS("template"), "<div>mine</div>");
}

TEST_F(MFileUploadTest, ElementByLook) {
  // Shadow and corners each control a class and a data attribute. Switched off, the class goes but
  // the attribute stays with the value false; an empty theme drops both its class and its
  // attribute.
  struct TCase {
    const char* Name;
    bool Shadow, Corners;
    const char* Theme;
    std::string Open;
  } cases[] = {
      {"defaults", true, true, "c",
       R"(<div id="UP" name="UP" class="ui-btn ui-shadow ui-btn-corner-all ui-btn-up-c" data-shadow="true" data-corners="true" data-theme="c">)"},
      {"flat square b", false, false, "b",
       R"(<div id="UP" name="UP" class="ui-btn ui-btn-up-b" data-shadow="false" data-corners="false" data-theme="b">)"},
      {"no theme", true, false, "",
       R"(<div id="UP" name="UP" class="ui-btn ui-shadow" data-shadow="true" data-corners="false">)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* u = Add("Up");
    TIWZQJQMFileUploadOptions* o = u->GetJQMFileUploadOptions();
    o->SetShadow(c.Shadow);
    o->SetCorners(c.Corners);
    o->SetTheme(c.Theme);
    EXPECT_EQ(Element(u), c.Open + Inner);
    // The element carries no position although the upload is aligned to the top, and rendering
    // must leave that alignment as it found it.
    EXPECT_EQ(u->GetAlign(), vcl::alTop);
    u->Free();
  }
}

TEST_F(MFileUploadTest, PlacedUploadKeepsItsPosition) {
  auto* u = Add("Up");
  // The alignment goes first: while it is alTop, the parent decides the left edge and the width,
  // and the bounds set next would not hold.
  u->SetAlign(vcl::alNone);
  u->SetBounds(10, 20, 120, 58);
  EXPECT_EQ(Element(u), R"(<div id="UP" name="UP" class="ui-btn ui-shadow ui-btn-corner-all ui-btn-up-c" )"
                        R"(data-shadow="true" data-corners="true" data-theme="c" )"
                        R"(style="position:absolute;left:10px;top:20px;width:120px;height:58px;">)" +
                            Inner);
  EXPECT_EQ(u->GetAlign(), vcl::alNone);
}

TEST_F(MFileUploadTest, StyleBlockOncePerPage) {
  auto* a = Add("A");
  auto* b = Add("B");
  RenderOnOnePage({a, b});
  // Comparing the complete style text is what proves the single copy: a second block from B would
  // make it longer.
  EXPECT_EQ(Styles, std::string(".qq-jqm-upload-btn{ background: none repeat scroll 0 0 transparent !important;"
                                "outline:none !important; }\r\n"));
}

TEST_F(MFileUploadTest, CaptureAddsItsMediaPatternOnce) {
  auto* u = Add("Up");
  TIWZQJQMFileUploadOptions* o = u->GetJQMFileUploadOptions();
  // An entry of the developer's own comes first, to show that capture patterns are appended and do
  // not replace the list.
  o->GetAcceptFiles()->Add("application/pdf");
  // Reads the settings anew on each call, so every check sees the list as the latest SetCapture
  // left it. The slashes come out escaped in this JSON text.
  auto accept = [&] { return o->GetJSon()->AsObject()->GetO("acceptFiles")->AsJSon(false, true, false); };
  o->SetCapture(jqmfumcCamera);
  o->SetCapture(jqmfumcCamera);
  EXPECT_EQ(accept(), R"(["application\/pdf","image\/*"])");
  EXPECT_EQ(o->GetJSon()->AsObject()->GetS("mobileCapture"), "camera");
  // Back to the default: the source is not written, the pattern stays.
  o->SetCapture(jqmfumcDefault);
  EXPECT_EQ(accept(), R"(["application\/pdf","image\/*"])");
  // A null object means that the key is absent, not that it holds an empty value.
  EXPECT_EQ(o->GetJSon()->AsObject()->GetO("mobileCapture"), nullptr);
  // Another source adds its own; choosing the camera again adds nothing.
  o->SetCapture(jqmfumcCamcorder);
  o->SetCapture(jqmfumcMicrophone);
  o->SetCapture(jqmfumcCamera);
  // The patterns stand in the order in which their sources were first chosen: image, video, audio.
  // Going back to the camera after two other sources finds the image pattern already there, so the
  // check covers the whole list and not just the latest entry.
  EXPECT_EQ(accept(), R"(["application\/pdf","image\/*","video\/*","audio\/*"])");
}

TEST_F(MFileUploadTest, DesignViewIsTheButtonInAPlainBlock) {
  auto* u = Add("Up");
  u->SetAlign(vcl::alNone);
  u->SetBounds(0, 0, 120, 58);
  u->SetDesigning(true);
  // The design view shows a plain input button in place of the uploader's markup; the upload's
  // size goes on that button, not on the block around it.
  iw::TIWHTMLTagPtr tag = u->RenderDesignHTML(nullptr);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->GetTagName(), "div");
  ASSERT_EQ(tag->ContentCount(), 1);
  EXPECT_EQ(tag->Render(), R"(<div id="UP">)"
                          R"(<input type="button" id="UP_JQ_DesignBtn" value="Upload a file" style="width:120px;height:58px;" data-theme="c"></div>)");
  u->GetJQMFileUploadOptions()->SetTheme("");
  EXPECT_THAT(u->RenderDesignHTML(nullptr)->Render(),
              ::testing::EndsWith(R"( style="width:120px;height:58px;"></div>)"));
  u->GetJQFileUploadOptions()->SetTemplate("<div>mine</div>");
  EXPECT_EQ(u->RenderDesignHTML(nullptr)->ContentCount(), 0);
}

}  // namespace zqtest_mobile
