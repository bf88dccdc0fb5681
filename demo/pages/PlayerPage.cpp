// The Player page: a video player on a short WebM clip with the server's
// "Play" and "Pause" and the three skins, an audio player on a tone, and a
// label that lists the media events the server has heard of (play, pause,
// ended of either player).
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQPlayer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Lays out two media players, a row of buttons and a status label in the constructor, then works
// by server events. A button click comes to one shared handler, which tells the buttons apart by
// component name and acts on the video player alone. Media events of both players run through
// small lambdas into one method, which appends to a bounded text and rewrites the label from it.
// The label is created last, so these handlers count on a finished constructor.
class TPlayerPage : public iw::TIWAppForm {
 public:
  explicit TPlayerPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Player");
    ProcessContentFile(DemoThemeSheet());
    Video = AddPlayer("Video", jqptVideo, "samples/media/clip.webm", 20, 20, 480, 270);
    int left = 20;
    // The captions also decide the component names, so a changed caption needs the same change in
    // ButtonClicked. The step of 125 leaves a gap of 10 between buttons 115 wide: they start at
    // 20, 145, 270, 395 and 520.
    for (const char* caption : {"Play", "Pause", "Default skin", "Ted skin", "WMP skin"}) {
      AddButton(caption, left, 310);
      left += 125;
    }
    Audio = AddPlayer("Audio", jqptAudio, "samples/media/tone.wav", 20, 360, 400, 30);
    Events = AddDemoLabel(this, this, "LblEvents", 20, 410, 640, "Media events: none yet");
  }

 private:
  TIWZQJQPlayer* AddPlayer(const char* AName, TIWZQJQPlayerType AType, const char* ASrc, int ALeft, int ATop,
                           int AWidth, int AHeight) {
    auto* p = rtl::Create<TIWZQJQPlayer>(this);
    p->SetName(AName);
    p->SetParent(this);
    p->SetBounds(ALeft, ATop, AWidth, AHeight);
    p->SetJQPlayerType(AType);
    p->SetPreLoad(jqpplAuto);
    p->GetJQPlayerMediaSources()->Add()->SetSrc(ASrc);
    TIWZQJQPlayerOptions* o = p->GetJQPlayerOptions();
    // The size goes into the pair of options that belongs to the player type, besides the bounds
    // set above.
    if (AType == jqptVideo) {
      o->SetVideoWidth(AWidth);
      o->SetVideoHeight(AHeight);
    } else {
      o->SetAudioWidth(AWidth);
      o->SetAudioHeight(AHeight);
    }
    TIWZQJQPlayerEvents* e = o->GetEvents();
    // Each lambda keeps its own player pointer, so both players can share Heard and still be told
    // apart.
    e->GetOnPlay()->SetOnEvent(TIWZQEvent([this, p](rtl::TObject*, rtl::TStrings*) { Heard(p, "play"); }));
    e->GetOnPause()->SetOnEvent(TIWZQEvent([this, p](rtl::TObject*, rtl::TStrings*) { Heard(p, "pause"); }));
    e->GetOnEnded()->SetOnEvent(TIWZQEvent([this, p](rtl::TObject*, rtl::TStrings*) { Heard(p, "ended"); }));
    return p;
  }

  void AddButton(const std::string& ACaption, int ALeft, int ATop) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    // The name is "Btn" and the caption without its blanks: "Default skin" becomes
    // "BtnDefaultskin", the exact spelling that ButtonClicked compares with.
    std::string name = "Btn";
    for (char ch : ACaption)
      if (ch != ' ') name += ch;
    b->SetName(name);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, 115, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TPlayerPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    // The event's sender is the options object, not the button, so the button is reached through
    // its owner. Another kind of owner gives null, then an empty name that matches no branch.
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnPlay") Video->Play();
    if (name == "BtnPause") Video->Pause();
    if (name == "BtnDefaultskin") Video->SetJQPlayerSkin(jqppsDefault);
    if (name == "BtnTedskin") Video->SetJQPlayerSkin(jqppsTed);
    if (name == "BtnWMPskin") Video->SetJQPlayerSkin(jqppsWMP);
  }

  // Which player and which event come from the handler, never from the request.
  void Heard(TIWZQJQPlayer* APlayer, const char* AEvent) {
    const std::string what = APlayer->GetName() + " " + AEvent;
    FHeard = FHeard.empty() ? what : FHeard + ", " + what;
    // The latest few, most recent last.
    while (FHeard.size() > 90) {
      const std::size_t comma = FHeard.find(", ");
      // Drops the oldest entry with its separator, or the whole text if no separator is left, so
      // each pass shortens it and the loop ends. Eight times "Video play" make 94 characters; one
      // pass removes 12 and leaves 82.
      FHeard.erase(0, comma == std::string::npos ? FHeard.size() : comma + 2);
    }
    Events->SetCaption("Media events: " + FHeard);
  }

  TIWZQJQPlayer* Video = nullptr;
  TIWZQJQPlayer* Audio = nullptr;
  iw::TIWLabel* Events = nullptr;
  // The joined entries without the label's prefix, kept between callbacks and cut to at most 90
  // characters.
  std::string FHeard;
};

// The initializer makes the call during static initialization; a form is created only when the
// Form function is called.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/player",
    .Title = "Player",
    .Component = "TIWZQJQPlayer",
    .Unit = "IWZQJQPlayer",
    .Description = "A video player on a short clip, played, paused and reskinned (ted, wmp) by the server, an "
                   "audio player on a tone, and the media events the server hears listed in a label.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TPlayerPage>(s); },
});

}  // namespace
}  // namespace zq::demo
