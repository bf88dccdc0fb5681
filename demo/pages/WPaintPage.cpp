// The WPaint page: a canvas with the whole menu to draw on, and the server's
// own calls: "Clear" empties it, "Line width 8" and "Rectangles" change its
// settings, "Export" copies the drawing into the image beside it.
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQImage.h"
#include "components/rich/IWZQJQWPaint.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

// Builds the canvas, the image that receives its drawing and a row of four buttons. The buttons
// share one handler, which tells them apart by component names made from their captions, so
// caption, name and handler branch have to change together.
class TWPaintPage : public iw::TIWAppForm {
 public:
  explicit TWPaintPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("WPaint");
    ProcessContentFile(DemoThemeSheet());
    Paint = rtl::Create<TIWZQJQWPaint>(this);
    Paint->SetName("Paint");
    Paint->SetParent(this);
    Paint->SetLeft(20);
    Paint->SetTop(20);
    Exported = rtl::Create<TIWZQJQImage>(this);
    Exported->SetName("ImgExport");
    Exported->SetParent(this);
    Exported->SetBounds(440, 20, 200, 150);
    Exported->SetTitle("The exported drawing");
    int left = 20;
    // With a step of 120 and a width of 110, the buttons start at 20, 140, 260 and 380, each 10
    // pixels from the next.
    for (const char* caption : {"Clear", "Line width 8", "Rectangles", "Export"}) {
      AddButton(caption, left, 340);
      left += 120;
    }
  }

 private:
  // Forms the component name by dropping the spaces and keeping the case: "Line width 8" becomes
  // "BtnLinewidth8", with a small w, exactly as ButtonClicked compares it.
  void AddButton(const std::string& ACaption, int ALeft, int ATop) {
    std::string name = "Btn";
    for (char ch : ACaption)
      if (ch != ' ') name += ch;
    AddDemoButton(this, name.c_str(), ALeft, ATop, 110, ACaption, TIWZQEvent(this, &TWPaintPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    // The sender is cast unchecked to the event's options object, whose owner is the button. An
    // owner of another type gives null, hence an empty name that matches no branch.
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    if (name == "BtnClear") Paint->Clear();
    if (name == "BtnLinewidth8") Paint->GetJQWPaintOptions()->SetLineWidth(8);
    if (name == "BtnRectangles") Paint->GetJQWPaintOptions()->SetMode(jqwpomRectangle);
    if (name == "BtnExport") Paint->ExportToImage(Exported);
  }

  TIWZQJQWPaint* Paint = nullptr;
  TIWZQJQImage* Exported = nullptr;
};

// Initializing this constant makes the registration call during static initialization; the form
// itself is created only when the Form lambda is called.
const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/wpaint",
    .Title = "WPaint",
    .Component = "TIWZQJQWPaint",
    .Unit = "IWZQJQWPaint",
    .Description = "A canvas to draw on with the whole menu, cleared, set to a line width of 8 or to rectangles "
                   "by the server, and the drawing exported into an image.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TWPaintPage>(s); },
});

}  // namespace
}  // namespace zq::demo
