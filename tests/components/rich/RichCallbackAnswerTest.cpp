// The picture and the snapshot service driven by a click's handler: the
// whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/rich/IWZQJQHTML2Canvas.h"
#include "components/rich/IWZQJQImage.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;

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
    Page();  // the browser has the page: nothing is pending
  }

 public:
  TIWZQJQImage* Img = nullptr;
  TIWZQJQHTML2Canvas* Snap = nullptr;
};

TEST_F(RichCallbackAnswer, ASnapshotIntoAPictureIsOneStatement) {
  EXPECT_EQ(Click([&] { Snap->HTML2Canvas(Clicked, Img); }),
            Executes(R"(html2canvas($("#GO_JQ"), {onrendered:function (canvas){var dataUrl = )"
                     R"(canvas.toDataURL("image/png");$("#IMG1_IMG").attr("src",dataUrl);}});)"));
  EXPECT_EQ(Img->jsResizeProportional(), R"($("#IMG1_IMG").resizeProportional();)");
}

}  // namespace
