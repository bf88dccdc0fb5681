// The drag-the-icon captcha page: the user drags the named icon into the
// circle; "Check" shows in a callback whether the dropped icon was the one
// the server asked for, and a new challenge follows. A weak check by nature
// (the page is told which icon is wanted): it stops blind form posts only,
// and the page says so.
#include <string>

#include "components/services/IWZQJQFancyCaptcha.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TFancyCaptchaPage : public iw::TIWAppForm {
 public:
  explicit TFancyCaptchaPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Drag captcha");
    ProcessContentFile(DemoThemeSheet());
    AddDemoLabel(this, this, "LblHow", 20, 20, 760,
                 "Drag the named icon into the circle, then Check: the server compares it with the icon it asked for.");
    AddDemoLabel(this, this, "LblTries", 20, 250, 760,
                 "Each answer spends its challenge, right or wrong, and one captcha draws ten at most.");
    AddDemoLabel(this, this, "LblWeak", 20, 280, 760,
                 "This is not protection against bots: the page is told which icon is wanted.");
    AddDemoLabel(this, this, "LblBlind", 20, 300, 760,
                 "A script written for this page passes; the captcha stops blind form posts only.");
    Captcha = rtl::Create<TIWZQJQFancyCaptcha>(this);
    Captcha->SetName("Captcha");
    Captcha->SetParent(this);
    Captcha->SetBounds(20, 50, 420, 120);
    Result = AddDemoLabel(this, this, "LblResult", 20, 220, 760, "not checked yet");
    int left = 20;
    AddDemoButton(this, this, "BtnCheck", left, 180, 100, "Check",
                  [this] { Result->SetCaption(Captcha->GetValidated() ? "validated" : "not validated"); });
  }

 private:
  TIWZQJQFancyCaptcha* Captcha = nullptr;
  iw::TIWLabel* Result = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MapsAndServices,
    .Path = "/fancycaptcha",
    .Title = "Drag captcha",
    .Component = "TIWZQJQFancyCaptcha",
    .Unit = "IWZQJQFancyCaptcha",
    .Description = "Drag the named icon into the circle; the server draws the wanted icon and checks the "
                   "dropped one in a callback. Not protection against bots: the page is told the answer.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TFancyCaptchaPage>(s); },
});

}  // namespace
}  // namespace zq::demo
