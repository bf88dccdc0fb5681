// The AJAX page frame: made in a callback on the running form, its page is
// in the answer before the page change to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMAjaxPage.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

/// A page the way the page wizard lays it out: the page region holding a
/// content region.
class TTestAjaxPage : public TIWZQJQMAjaxPageFrame {
 public:
  TTestAjaxPage(rtl::TComponent* AOwner, iw::TIWAppForm* AParent) : TIWZQJQMAjaxPageFrame(AOwner, AParent) {
    SetName("AjaxPage1");
    Page = rtl::Create<TIWZQJQMRegion>(this);
    Page->SetName("IWFrameRegion");
    Page->SetParent(this);
    Page->SetRegionType(jqmrtPage);
    Content = rtl::Create<TIWZQJQMRegion>(this);
    Content->SetName("IWZQJQMContent");
    Content->SetParent(Page);
    Content->SetRegionType(jqmrtContent);
  }
  TIWZQJQMRegion* Page;
  TIWZQJQMRegion* Content;
};

class MAjaxPageTest : public MobileFixture {};

TEST_F(MAjaxPageTest, PageRendersBeforeTheChangeToIt) {
  ZQInstallAsyncRender();
  Page();
  Callback(true);
  auto* frame = rtl::Create<TTestAjaxPage>(Form, Form);
  EXPECT_EQ(frame->GetParent(), Form);
  ChangePageTo(frame, ISuperObject());
  const std::string answer = Answer();
  const std::string name = frame->Page->GetJQHTMLName();
  const auto markup = answer.find("data-role=\\\"page\\\"");
  const auto append = answer.find(R"($("#SubmitForm"))");
  const auto change = answer.find("$.mobile.changePage($(\"#" + name + "\"),null);");
  ASSERT_NE(markup, std::string::npos) << answer;
  ASSERT_NE(append, std::string::npos) << answer;
  ASSERT_NE(change, std::string::npos) << answer;
  EXPECT_LT(markup, change);
  EXPECT_LT(append, change);
  EXPECT_THAT(answer, HasSubstr("data-role=\\\"content\\\""));
}

TEST_F(MAjaxPageTest, WithoutAFormTheFrameStaysUnparented) {
  auto* frame = rtl::Create<TTestAjaxPage>(Form, nullptr);
  EXPECT_EQ(frame->GetParent(), nullptr);
  EXPECT_EQ(frame->GetWidth(), 260);
  EXPECT_EQ(frame->GetHeight(), 233);
}

}  // namespace zqtest_mobile
