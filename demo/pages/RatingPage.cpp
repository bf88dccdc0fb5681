// The Star rating page: five stars with half stars and a cancel picture
// whose hints go into a label; every click reaches the server, whose label
// shows the score it now holds; a switch that makes the rating read-only
// (and grey) and editable again; a button that sets the score in a
// callback; a button that reads the score the server holds.
#include <charconv>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQRating.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

std::string ScoreCaption(double AScore) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, AScore);
  return "Score on the server: " + (ec == std::errc() ? std::string(buf, end) : std::string("?"));
}

class TRatingPage : public iw::TIWAppForm {
 public:
  explicit TRatingPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Star rating");
    ProcessContentFile(DemoThemeSheet());

    AddDemoLabel(this, this, "LblIntro", 20, 20, 700, "Rate it (half stars; the picture on the left cancels):");
    Stars = rtl::Create<TIWZQJQRating>(this);
    Stars->SetName("RtStars");
    Stars->SetParent(this);
    Stars->SetBounds(20, 50, 160, 24);
    TIWZQJQRatingOptions* o = Stars->GetJQRatingOptions();
    o->SetHalf(true);
    o->SetCancel(true);
    o->SetScore(3);
    o->SetTargetKeep(true);
    Hint = AddDemoLabel(this, this, "LblHint", 200, 52, 200, "");
    o->SetTarget(Hint);
    o->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TRatingPage::Clicked));
    Score = AddDemoLabel(this, this, "LblScore", 20, 90, 500, ScoreCaption(3));

    AddButton("BtnReadOnly", 20, 130, 160, "Make read-only");
    AddButton("BtnSetTwo", 190, 130, 160, "Set score 2");
    AddButton("BtnRead", 360, 130, 160, "Read score");
  }

 private:
  void AddButton(const char* AName, int ALeft, int ATop, int AWidth, const std::string& ACaption) {
    AddDemoButton(this, AName, ALeft, ATop, AWidth, ACaption, TIWZQEvent(this, &TRatingPage::ButtonClicked));
  }

  void Clicked(rtl::TObject*, rtl::TStrings*) { Score->SetCaption(ScoreCaption(Stars->GetJQRatingOptions()->GetScore())); }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnReadOnly") {
      Stars->SetEnabled(!Stars->GetEnabled());
      button->SetCaption(Stars->GetEnabled() ? "Make read-only" : "Make editable");
    } else if (name == "BtnSetTwo") {
      Stars->GetJQRatingOptions()->SetScore(2);
    }
    Score->SetCaption(ScoreCaption(Stars->GetJQRatingOptions()->GetScore()));
  }

  TIWZQJQRating* Stars = nullptr;
  iw::TIWLabel *Hint = nullptr, *Score = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::ChoiceAndLists,
    .Path = "/rating",
    .Title = "Star rating",
    .Component = "TIWZQJQRating",
    .Unit = "IWZQJQRating",
    .Description = "Five stars with half stars and cancel, hints shown in a label, the score reaching the server "
                   "on every click, a read-only switch and a score set in a callback",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TRatingPage>(s); },
});

}  // namespace
}  // namespace zq::demo
