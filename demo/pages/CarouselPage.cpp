// The Carousel page: eight panels, each a product of the sample database
// (its picture and name), slide as an Owl Carousel with its own arrows and
// page dots. "Previous", "Next", "Go to 1", "Play" and "Stop" move the
// carousel from the server during a callback. A move is the browser's: the
// server learns the new item when the browser reports the move (its
// OnAfterMove), and the label then shows the item the server knows as
// current; "Play" and "Stop" show it too.
#include <string>

#include "components/containers/IWZQJQCarousel.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TCarouselPage : public iw::TIWAppForm {
 public:
  explicit TCarouselPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Carousel");
    ProcessContentFile(DemoThemeSheet());

    Car = rtl::Create<TIWZQJQCarousel>(this);
    Car->SetName("CarProducts");
    Car->SetParent(this);
    // The panels take the box's height less the dots' and the arrows' (65 px): 135 px for a picture and its name.
    Car->SetBounds(20, 20, 620, 200);
    // The carousel follows the window's width: the plugin shows more items on a wider one.
    Car->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
    TIWZQJQCarouselOptions* o = Car->GetJQCarouselOptions();
    o->SetNavigation(true);
    o->SetRewindNav(true);
    // Every move, the server's, the autoplay's or the visitor's own, is reported with its new item.
    o->GetOnAfterMove()->SetOnEvent(TIWZQEvent(this, &TCarouselPage::Moved));
    AddProducts();

    int left = 20;
    auto button = [&](const char* AName, int AWidth, const char* ACaption, void (TCarouselPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
      AddDemoButton(this, AName, left, 225, AWidth, ACaption, TIWZQEvent(this, AHandler));
      left += AWidth + 10;
    };
    button("BtnPrevious", 100, "Previous", &TCarouselPage::Previous);
    button("BtnNext", 100, "Next", &TCarouselPage::Next);
    button("BtnFirst", 100, "Go to 1", &TCarouselPage::First);
    button("BtnPlay", 100, "Play", &TCarouselPage::Play);
    button("BtnStop", 100, "Stop", &TCarouselPage::Stop);
    Current = AddDemoLabel(this, this, "LblCurrent", 20, 270, 620, "Current item on the server: 0");
  }

 private:
  /// A panel per product: its picture above its name.
  void AddProducts() {
    auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
    db::TSQLiteStatement select(db, "SELECT name, picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 8");
    for (int i = 1; select.Step(); ++i) {
      const std::string n = std::to_string(i);
      auto* panel = rtl::Create<TIWZQJQCarouselPanel>(this);
      panel->SetName("PnlProduct" + n);
      panel->SetCarousel(Car);
      auto* picture = rtl::Create<TIWZQJQImage>(this);
      picture->SetName("ImgProduct" + n);
      picture->SetParent(panel);
      picture->SetBounds(10, 10, 120, 96);
      picture->SetProportional(true);
      picture->SetCenter(true);
      picture->GetPicture()->SetUrl("data:image/png;base64," + rtl::Base64Encode(select.Column(1).Bytes));
      picture->SetHint(select.Column(0).Bytes);
      AddDemoLabel(this, panel, ("LblProduct" + n).c_str(), 10, 110, 130, select.Column(0).Bytes);
    }
  }

  void Report() { Current->SetCaption("Current item on the server: " + std::to_string(Car->GetCurrentPanelIndex())); }

  void Moved(rtl::TObject*, rtl::TStrings*) { Report(); }

  // Only a script for the browser: the item before the move is no news, the
  // new one comes with the browser's report (Moved).
  void Previous(rtl::TObject*, rtl::TStrings*) { Car->Previous(); }
  void Next(rtl::TObject*, rtl::TStrings*) { Car->Next(); }
  void First(rtl::TObject*, rtl::TStrings*) { Car->GoToPanel(0); }
  void Play(rtl::TObject*, rtl::TStrings*) {
    Report();
    Car->Play(3000);
  }
  void Stop(rtl::TObject*, rtl::TStrings*) {
    Report();
    Car->Stop();
  }

  TIWZQJQCarousel* Car = nullptr;
  iw::TIWLabel* Current = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Containers,
    .Path = "/carousel",
    .Title = "Carousel",
    .Component = "TIWZQJQCarousel",
    .Unit = "IWZQJQCarousel",
    .Description = "Eight product panels from the sample database slide as a carousel that the server moves, "
                   "plays and stops, and whose current item the browser reports after every move",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TCarouselPage>(s); },
});

}  // namespace
}  // namespace zq::demo
