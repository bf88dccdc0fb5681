// The Progress bar page: a bar with the animated stripe and a percentage
// caption. "+10" adds to the value, "Set 50" sets the value 50, "Max 200"
// switches the maximum between 100 and 200, "Caption" cycles through
// percentage, value and none, "Colour" switches the caption's colour, and
// "Upload done" drives the bar to 100 the way the file upload does, through
// the bar's progress interface.
#include <algorithm>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQProgressBar.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TProgressBarPage : public iw::TIWAppForm {
 public:
  explicit TProgressBarPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Progress bar");
    ProcessContentFile(DemoThemeSheet());
    Bar = rtl::Create<TIWZQJQProgressBar>(this);
    Bar->SetName("PBar");
    Bar->SetParent(this);
    Bar->SetBounds(20, 20, 400, 24);
    Bar->SetHint("Progress of the task");
    TIWZQJQProgressBarOptions* o = Bar->GetJQProgressBarOptions();
    o->GetAnimation()->SetEnable(true);
    o->SetCaptionType(pbctPercentage);
    o->SetValue(30);

    Plus = AddButton("BtnPlus", 20, "+10");
    Fifty = AddButton("BtnFifty", 120, "Set 50");
    Max = AddButton("BtnMax", 220, "Max 200");
    Kind = AddButton("BtnKind", 320, "Caption");
    Colour = AddButton("BtnColour", 420, "Colour");
    Upload = AddButton("BtnUpload", 520, "Upload done");
    State = rtl::Create<iw::TIWLabel>(this);
    State->SetName("LblState");
    State->SetParent(this);
    State->SetBounds(20, 110, 600, 20);
    ShowState();
  }

 private:
  TIWZQJQButton* AddButton(const char* AName, int ALeft, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, 60, 96, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TProgressBarPage::Clicked));
    return b;
  }

  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    TIWZQJQProgressBarOptions* o = Bar->GetJQProgressBarOptions();
    if (button == Plus) o->SetValue(std::min(o->GetValue() + 10, o->GetMax()));
    if (button == Fifty) o->SetValue(50);
    if (button == Max) {
      o->SetMax(o->GetMax() == 200 ? 100 : 200);
      // A smaller maximum takes a larger value down to it, as "+10" stops at it.
      if (o->GetValue() > o->GetMax()) o->SetValue(o->GetMax());
    }
    if (button == Kind) {
      static const TIWZQJQProgressBarCaptionType next[] = {pbctPercentage, pbctValue, pbctNone};
      o->SetCaptionType(next[static_cast<int>(o->GetCaptionType())]);
    }
    if (button == Colour) o->SetCaptionColor(o->GetCaptionColor() == "#b00000" ? "#000000" : "#b00000");
    if (button == Upload) {
      // What the file upload does when its files are sent: through the
      // progress interface, with a value its own script wrote.
      IIWZQJQProgressBar* progress = Bar;
      progress->SetMaxValue(100);
      Bar->AddJavaScriptToAjaxResponse(progress->jsSetValueJS("100"), false, true);
      // The upload is over: the server holds the value the bar shows.
      o->SetValue(100);
    }
    ShowState();
  }

  void ShowState() {
    TIWZQJQProgressBarOptions* o = Bar->GetJQProgressBarOptions();
    Max->SetCaption(o->GetMax() == 200 ? "Max 100" : "Max 200");
    static const char* const kinds[] = {"none", "percentage", "value"};
    State->SetCaption("value=" + std::to_string(o->GetValue()) + " max=" + std::to_string(o->GetMax()) +
                      " caption=" + kinds[static_cast<int>(o->GetCaptionType())]);
  }

  TIWZQJQProgressBar* Bar = nullptr;
  TIWZQJQButton *Plus = nullptr, *Fifty = nullptr, *Max = nullptr, *Kind = nullptr, *Colour = nullptr,
                *Upload = nullptr;
  iw::TIWLabel* State = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/progressbar",
    .Title = "Progress bar",
    .Component = "TIWZQJQProgressBar",
    .Unit = "IWZQJQProgressBar",
    .Description = "A bar with the animated stripe and a percentage caption that follows the server: add, set, "
                   "change the maximum, the caption kind and colour, and drive it as the file upload does.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TProgressBarPage>(s); },
});

}  // namespace
}  // namespace zq::demo
