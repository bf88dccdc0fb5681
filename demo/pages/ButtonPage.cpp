// The Button page: a plain button, an icon button, a picture button, a
// button with a confirmation and a default button; each click reaches its
// server handler, which writes into the result label. "Disable" switches
// another button off and on during a callback. The picture-save row saves a
// button's picture to a file the server chooses.
#include <filesystem>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoPages.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// A 16 x 16 PNG drawn at run time: a blue square with a white diagonal.
std::unique_ptr<vcl::TPngImage> DrawIcon() {
  vcl::TBitmap bmp(16, 16);
  for (int y = 0; y < 16; ++y) {
    vcl::TRGBQuad* row = bmp.ScanLine(y);
    for (int x = 0; x < 16; ++x) {
      const bool line = x == y || x == 15 - y;
      row[x].rgbBlue = line ? 255 : 200;
      row[x].rgbGreen = line ? 255 : 90;
      row[x].rgbRed = line ? 255 : 30;
    }
  }
  auto png = std::make_unique<vcl::TPngImage>();
  png->AssignGraphic(bmp);
  return png;
}

std::string IconDataUrl() {
  static const std::string url = "data:image/png;base64," + rtl::Base64Encode(DrawIcon()->SaveToBytes());
  return url;
}

class TButtonPage : public iw::TIWAppForm {
 public:
  explicit TButtonPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Button");
    // The page's jQuery UI theme ("start", the designer's default).
    ProcessContentFile(DemoThemeSheet());
    Result = AddLabel("LblResult", 20, 20, "Nothing clicked yet");

    // A button with an icon centres its caption over the whole button and
    // keeps the icon at its edge: those buttons are wide enough for both.
    Plain = AddButton("BtnPlain", 20, 60, 140, "Plain button");
    IconBtn = AddButton("BtnIcon", 180, 60, 180, "Icon button");
    IconBtn->GetJQButtonOptions()->GetIcons()->SetPrimary("ui-icon-gear");
    PictureBtn = AddButton("BtnPicture", 380, 60, 200, "Picture button");
    TIWZQPictureEx* pic = PictureBtn->GetJQButtonOptions()->GetIcons()->GetPrimaryPicture();
    // A run-time graphic goes to this session's cache.
    pic->SetUserCache(true);
    std::unique_ptr<vcl::TPngImage> icon = DrawIcon();
    pic->SetGraphic(icon.get());
    Confirm = AddButton("BtnConfirm", 600, 60, 140, "Confirm");
    Confirm->SetConfirmationMsg("Don't do it");

    Name = rtl::Create<iw::TIWEdit>(this);
    Name->SetName("EdtName");
    Name->SetParent(this);
    Name->SetBounds(20, 110, 200, 24);
    Name->SetHint("Your name (Enter presses the default button)");
    DefaultBtn = AddButton("BtnDefault", 240, 110, 140, "Default button");
    DefaultBtn->GetDefault()->SetOrder(1);
    DefaultBtn->GetDefault()->SetEnabled(true);

    Toggle = AddButton("BtnDisable", 20, 160, 140, "Disable");
    Target = AddButton("BtnTarget", 180, 160, 140, "Target");

    SaveSource = AddButton("BtnSaveSource", 20, 220, 180, "Save source");
    SaveSource->GetJQButtonOptions()->GetIcons()->GetSecondaryPicture()->SetUrl(IconDataUrl());
    SaveBtn = AddButton("BtnSavePicture", 220, 220, 140, "Save picture");
    ArmBtn = AddButton("BtnArmSave", 380, 220, 140, "Arm save");
    CheckBtn = AddButton("BtnCheckSave", 540, 220, 140, "Check save");
    FreeBtn = AddButton("BtnFreeSource", 700, 220, 140, "Free source");
    SaveInfo = AddLabel("LblSave", 20, 260, "");
  }

 private:
  iw::TIWLabel* AddLabel(const char* name, int left, int top, const std::string& caption) {
    return AddDemoLabel(this, this, name, left, top, 600, caption);
  }

  TIWZQJQButton* AddButton(const char* name, int left, int top, int width, const std::string& caption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(name);
    b->SetParent(this);
    b->SetBounds(left, top, width, 30);
    b->SetCaption(caption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TButtonPage::Clicked));
    return b;
  }

  /// Every button's click: the result label names the button; some buttons
  /// do more.
  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    if (!button) return;
    std::string text = "Clicked: " + button->GetCaption();
    if (button == DefaultBtn) text += " (" + Name->GetText() + ")";
    if (button == Toggle) {
      const bool enable = !Target->GetEnabled();
      Target->SetEnabled(enable);
      Toggle->SetCaption(enable ? "Disable" : "Enable");
      text += enable ? " - target enabled" : " - target disabled";
    }
    if (button == SaveBtn || button == ArmBtn) PrepareSave(button == SaveBtn);
    if (button == CheckBtn) ReportSave();
    if (button == FreeBtn && SaveSource) {
      SaveSource->Free();
      SaveSource = nullptr;
    }
    Result->SetCaption(text);
  }

  /// The file a save writes: chosen here, in this session's cache folder.
  std::string SaveTarget() const { return ZQGetUserCacheDir() + "saved-picture.png"; }

  /// Asks the browser for the picture the source shows. "Arm" gives the
  /// browser an image that never loads, so that nothing is posted and the
  /// save stays pending.
  void PrepareSave(bool ARealImage) {
    if (!SaveSource) return;
    const std::string src = ARealImage ? IconDataUrl() : std::string("data:image/png;base64,AAAA");
    SaveSource->AddJavaScriptToAjaxResponse(
        SaveSource->GetIDJQuery() + ".attr(\"src\"," + ZQJsEscape(src) + ");", false, true);
    TIWZQPicture* picture = SaveSource->GetJQButtonOptions()->GetIcons()->GetSecondaryPicture();
    std::filesystem::remove(SaveTarget());
    picture->SaveImage(SaveTarget());
    SaveInfo->SetCaption("url=" + picture->GetSaveImageUrl());
  }

  void ReportSave() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(SaveTarget(), ec);
    SaveInfo->SetCaption("saved=" + (ec ? std::string("none") : std::to_string(size)));
  }

  iw::TIWLabel *Result = nullptr, *SaveInfo = nullptr;
  iw::TIWEdit* Name = nullptr;
  TIWZQJQButton *Plain = nullptr, *IconBtn = nullptr, *PictureBtn = nullptr, *Confirm = nullptr,
                *DefaultBtn = nullptr, *Toggle = nullptr, *Target = nullptr, *SaveSource = nullptr,
                *SaveBtn = nullptr, *ArmBtn = nullptr, *CheckBtn = nullptr, *FreeBtn = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Basic,
    .Path = "/button",
    .Title = "Button",
    .Component = "TIWZQJQButton",
    .Unit = "IWZQJQButton",
    .Description = "Plain, icon and picture buttons, a confirmation, a default button for Enter, a button "
                   "switched off during a callback, and a picture saved to a file the server chooses.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TButtonPage>(s); },
});

}  // namespace
}  // namespace zq::demo
