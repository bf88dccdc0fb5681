// The Signature pad page: a signature pad that is cleared,
// disabled and enabled, and saved as a PNG file into the session's cache
// folder (the saved file's size shows in a label once the browser reports
// the save). The page writes the file itself when the picture arrives, so a
// save whose picture never comes leaves no file behind.
#include <cstddef>
#include <filesystem>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/ZQSessionFiles.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/widgets/IWZQJQSignature.h"
#include "demo/DemoPages.h"
#include "platform/rtl/Streams.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TSignaturePage : public iw::TIWAppForm {
 public:
  explicit TSignaturePage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Signature pad");
    ProcessContentFile(DemoThemeSheet());

    // Signature.
    TIWZQJQRegion* sign = AddPanel("RgnSignature", 20, 20, 380, 300);
    AddDemoLabel(this, sign, "LblSignTitle", 10, 10, 360, "Sign here:");
    Pad = rtl::Create<TIWZQJQSignature>(this);
    Pad->SetName("Signature1");
    Pad->SetParent(sign);
    Pad->SetBounds(10, 40, 360, 140);
    Pad->GetOnSaveSuccess()->SetOnEvent(TIWZQEvent(this, &TSignaturePage::Saved));
    Pad->GetOnSaveError()->SetOnEvent(TIWZQEvent(this, &TSignaturePage::SaveFailed));
    Pad->SetOnSaveToStream(TIWZQJQSaveToStream(this, &TSignaturePage::WriteSignature));
    AddButton(sign, "BtnSignClear", 10, 195, 110, "Clear");
    Toggle = AddButton(sign, "BtnSignToggle", 130, 195, 110, "Disable");
    AddButton(sign, "BtnSignSave", 250, 195, 120, "Save as PNG");
    SignInfo = AddDemoLabel(this, sign, "LblSignInfo", 10, 240, 360, "Nothing saved yet.");
  }

 private:
  TIWZQJQRegion* AddPanel(const char* AName, int ALeft, int ATop, int AWidth, int AHeight) {
    auto* region = rtl::Create<TIWZQJQRegion>(this);
    region->SetName(AName);
    region->SetParent(this);
    region->SetBounds(ALeft, ATop, AWidth, AHeight);
    return region;
  }

  TIWZQJQButton* AddButton(vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop, int AWidth,
                           const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->SetBounds(ALeft, ATop, AWidth, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TSignaturePage::Clicked));
    return b;
  }

  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    TIWZQJQSignatureOptions* o = Pad->GetJQSignatureOptions();
    if (name == "BtnSignClear") {
      o->Clear();
    } else if (name == "BtnSignToggle") {
      PadEnabled = !PadEnabled;
      o->SetEnable(PadEnabled);
      Toggle->SetCaption(PadEnabled ? "Disable" : "Enable");
    } else if (name == "BtnSignSave") {
      // The file is made when the first picture arrives (WriteSignature);
      // until then the page is told a name of the file to come.
      SaveError.clear();
      Pad->SaveAsImage(SavedFile.empty() ? std::string("signature.png") : SavedFile);
      SignInfo->SetCaption("Saving...");
    }
  }

  /// One file of the session's cache folder, made with the first picture,
  /// saved over by every later one and removed with the session; its bytes
  /// and the file itself count against the session's disk quota.
  void WriteSignature(rtl::TObject*, const std::string&, rtl::TStream* AStream) {
    std::string png(static_cast<std::size_t>(AStream->GetSize()), '\0');
    AStream->ReadBuffer(png.data(), AStream->GetSize());
    try {
      if (SavedFile.empty())
        SavedFile = ZQWriteCacheFile(".png", "signature", png);
      else
        iw::TIWDiskQuota::WriteFile(nullptr, SavedFile, png);
    } catch (const iw::EIWDiskQuota& e) {
      SaveError = e.what();
      throw;
    }
  }

  void Saved(rtl::TObject*, rtl::TStrings*) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(SavedFile, ec);
    SignInfo->SetCaption(ec ? std::string("The signature was not saved.")
                            : "Saved " + std::filesystem::path(SavedFile).filename().string() + " (" +
                                  std::to_string(size) + " bytes).");
  }
  void SaveFailed(rtl::TObject*, rtl::TStrings*) {
    SignInfo->SetCaption(SaveError.empty() ? std::string("The signature was not saved.")
                                           : "The signature was not saved: " + SaveError);
  }

  TIWZQJQSignature* Pad = nullptr;
  TIWZQJQButton* Toggle = nullptr;
  iw::TIWLabel* SignInfo = nullptr;
  bool PadEnabled = true;
  std::string SavedFile;
  std::string SaveError;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::SharedWidgets,
    .Path = "/signature",
    .Title = "Signature pad",
    .Component = "TIWZQJQSignature",
    .Unit = "IWZQJQSignature",
    .Description = "A signature pad that is cleared, disabled and saved as a PNG file of the session.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TSignaturePage>(s); },
});

}  // namespace
}  // namespace zq::demo
