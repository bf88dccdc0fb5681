// The picture and the snapshot service driven by a click's handler: the
// whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/rich/IWZQJQFancyBox.h"
#include "components/rich/IWZQJQHTML2Canvas.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/options/IWZQPicture.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

// Runs changes inside the click handler of one button and compares the whole answer, so a
// statement too many fails a test as surely as a missing one. The element ids in the expected
// scripts are the component names in capitals.
class RichCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("Go", "Go");
    Img = rtl::Create<TIWZQJQImage>(Form);
    Img->SetName("Img1");
    Img->SetParent(Form);
    Snap = rtl::Create<TIWZQJQHTML2Canvas>(Form);
    Snap->SetName("Snap1");
    Box = rtl::Create<TIWZQJQFancyBox>(Form);
    Box->SetName("Box1");
    // The order of the list matters, as the lightbox addresses its controls by their place counted
    // from 0: the image is 0 and the button is 1.
    Box->GetControlList()->Add()->SetControl(Img);
    Box->GetControlList()->Add()->SetControl(Clicked);
    Page();  // the browser has the page: nothing is pending
  }

 public:
  // The members are public because the table of the last test holds lambdas that reach them
  // through a reference to this class. C++ does not let a derived test class touch protected
  // members that way.
  TIWZQJQImage* Img = nullptr;
  TIWZQJQHTML2Canvas* Snap = nullptr;
  TIWZQJQFancyBox* Box = nullptr;
};

// The canvas is ready only when the library calls back, so the image's source is set inside that
// function and the whole is queued as one statement. The picture goes to the inner img, IMG1_IMG.
TEST_F(RichCallbackAnswer, ASnapshotIntoAPictureIsOneStatement) {
  EXPECT_EQ(Click([&] { Snap->HTML2Canvas(Clicked, Img); }),
            Executes(R"(html2canvas($("#GO_JQ"), {onrendered:function (canvas){var dataUrl = )"
                     R"(canvas.toDataURL("image/png");$("#IMG1_IMG").attr("src",dataUrl);}});)"));
  // This method returns its statement as text for the caller to use; it is aimed at the same inner
  // img.
  EXPECT_EQ(Img->jsResizeProportional(), R"($("#IMG1_IMG").resizeProportional();)");
}

// Show(1) opens the second control by its own id, while in a group the link is found by the
// group's name and its place. Show(2) is past the end of a list of two and must send nothing. The
// cases share one lightbox, so the group setting stays on for the last one.
TEST_F(RichCallbackAnswer, TheLightboxOpensOneElementAndClosesInOrder) {
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  // The group's script contains a parenthesis followed by a quote, which would end a plain raw
  // string early; hence the js delimiter there.
  const TCase cases[] = {
      {"the second control's link opened, then closed",
       [&] {
         Box->GetJQFancyBoxOptions()->Show(1);
         Box->GetJQFancyBoxOptions()->Close();
       },
       Executes(R"(var $el = $("#BOX1_CTRL_1");$el.children().trigger("mouseenter");$el.trigger("click");)"
                R"($.fancybox.close();)")},
      {"in a group: the group's link at that place, then the next one",
       [&] {
         Box->SetIsGroup(true);
         Box->GetJQFancyBoxOptions()->Show(0);
         Box->GetJQFancyBoxOptions()->Next();
       },
       Executes(R"js(var $el = $("a[rel='BOX1_FancyBoxGroup']:eq(0)");$el.children().trigger("mouseenter");)js"
                R"js($el.trigger("click");$.fancybox.next();)js")},
      {"beyond the list: nothing", [&] { Box->GetJQFancyBoxOptions()->Show(2); },
       std::string(zqtest::kAnswerHead) + "<response></response>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Click(c.Change), c.Answer);
  }
}

}  // namespace

namespace {

// Setting the title twice sends one statement with the last text. When the picture is fitted, the
// fitting statement has to come before the new source is set, so that it is already waiting when
// the picture loads.
TEST_F(RichCallbackAnswer, ThePictureAndTheTitleOfTheImageGoOutOnceEach) {
  struct TCase {
    const char* Name;
    std::function<void(RichCallbackAnswer&)> Change;
    std::string Answer;
  };
  const TCase cases[] = {
      {"the title set twice: its last text, a literal",
       [](RichCallbackAnswer& f) {
         f.Img->SetTitle("first");
         f.Img->SetTitle("Tom's \"big\" </script>");
       },
       Executes(R"($("#IMG1_IMG").attr("title","Tom's \"big\" <\/script>");)")},
      {"a new picture, then the title: in that order",
       [](RichCallbackAnswer& f) {
         f.Img->GetPicture()->SetUrl("/a \"b\".png");
         f.Img->SetTitle("T");
       },
       Executes(R"(var $el = $("#IMG1_IMG");$el.attr("src","\/a \"b\".png");$("#IMG1_IMG").attr("title","T");)")},
      {"fitted: the new picture is fitted on load",
       [](RichCallbackAnswer& f) {
         f.Img->SetProportional(true);
         f.Img->GetPicture()->SetUrl("/c.png");
       },
       Executes(R"(var $el = $("#IMG1_IMG");$el.resizeProportional({"resizeOnLoad":true,"$container":$("#IMG1")});)"
                R"($el.attr("src","\/c.png");)")},
  };
  ExpectAnswers(*this, cases);
}

}  // namespace
