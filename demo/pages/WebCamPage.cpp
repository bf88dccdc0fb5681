// The webcam page: the live camera with the server's calls: "Attach" and
// "Detach" start and stop it, "Freeze" and "Unfreeze" hold and free the
// picture, "Snap" puts a snapshot into the image beside it, "Save JPEG" and
// "Save PNG" keep one in the session's cache folder. "Refresh" shows what
// the server holds: the picture it was sent for the image and the saved
// files (decoded by the server, with their size). Without a camera the
// webcam's message shows in a label.
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/rich/IWZQJQImage.h"
#include "components/rich/IWZQJQWebCam.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TWebCamPage : public iw::TIWAppForm {
 public:
  explicit TWebCamPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("WebCam");
    ProcessContentFile(DemoThemeSheet());
    Cam = rtl::Create<TIWZQJQWebCam>(this);
    Cam->SetName("Cam");
    Cam->SetParent(this);
    Cam->SetBounds(20, 20, 320, 240);
    Cam->SetOnFileSaved(TIWZQJQFileSaved(this, &TWebCamPage::FileSaved));
    Shot = rtl::Create<TIWZQJQImage>(this);
    Shot->SetName("ImgSnap");
    Shot->SetParent(this);
    Shot->SetBounds(360, 20, 320, 240);
    Shot->SetTitle("The last snapshot");
    int left = 20;
    for (const char* caption :
         {"Attach", "Detach", "Freeze", "Unfreeze", "Snap", "Save JPEG", "Save PNG", "Refresh"}) {
      AddButton(caption, left, 280);
      left += 95;
    }
    Message = AddDemoLabel(this, this, "LblMessage", 20, 320, 760, "");
    Picture = AddDemoLabel(this, this, "LblPicture", 20, 350, 760, "Server picture: none");
    Files = AddDemoLabel(this, this, "LblFiles", 20, 380, 760, "Saved: none");
    // webcam.js's message (no camera, no permission) into the label, as text.
    Cam->GetJQWebCamOptions()->GetOnError()->SetScript(
        "function (err){" + ZQGetJQuery(Message->get_HTMLName()) +
        ".text(\"Webcam: \" + ((err && err.message) || String(err)));}");
    Cam->GetJQWebCamOptions()->GetOnLive()->SetScript(
        "function (){" + ZQGetJQuery(Message->get_HTMLName()) + ".text(\"Webcam: live\");}");
  }

 private:
  void AddButton(const std::string& ACaption, int ALeft, int ATop) {
    std::string name = "Btn";
    for (char ch : ACaption)
      if (ch != ' ') name += ch;
    AddDemoButton(this, name.c_str(), ALeft, ATop, 90, ACaption, TIWZQEvent(this, &TWebCamPage::ButtonClicked));
  }

  void ButtonClicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    TIWZQJQWebCamOptions* o = Cam->GetJQWebCamOptions();
    if (name == "BtnAttach") Cam->Attach();
    // The message follows the camera: the browser says "live" once the camera runs again after Attach.
    if (name == "BtnDetach") {
      Cam->Detach();
      Message->SetCaption("Webcam: stopped");
    }
    if (name == "BtnFreeze") {
      Cam->Freeze();
      Message->SetCaption("Webcam: frozen");
    }
    if (name == "BtnUnfreeze") {
      Cam->Unfreeze();
      Message->SetCaption("Webcam: live");
    }
    if (name == "BtnSnap") Cam->Snap(Shot);
    if (name == "BtnSaveJPEG" || name == "BtnSavePNG") {
      o->SetImageFormat(name == "BtnSavePNG" ? jqwcifPNG : jqwcifJPEG);
      Cam->Save();
    }
    ShowServerState();
  }

  void FileSaved(rtl::TObject*, const std::string&) { ++Saved; }

  /// What the server holds: the image's picture (its length and SHA-256,
  /// which the page can compare with what it shows) and the saved files.
  void ShowServerState() {
    const std::string& url = Shot->GetPicture()->GetUrl();
    Picture->SetCaption(url.empty() ? std::string("Server picture: none")
                                    : "Server picture: " + std::to_string(url.size()) + " characters, SHA-256 " +
                                          ZQSha256Hex(url.data(), url.size()));
    rtl::TStrings* storage = Cam->GetFileStorage();
    std::string text = "Saved (" + std::to_string(Saved) + " reported):";
    if (storage->GetCount() == 0) text += " none";
    for (int i = 0; i < storage->GetCount(); ++i) text += " " + Describe(storage->Get(i));
    Files->SetCaption(text);
  }

  /// A saved file as the server reads it back: its type and size.
  static std::string Describe(const std::string& APath) {
    const std::string ext = rtl::ExtractFileExt(APath);
    std::string kind = ext == ".png" ? "PNG" : "JPEG";
    try {
      const vcl::TRaster r = vcl::DecodeImage(rtl::ReadAllBytes(APath));
      return "[" + kind + " " + std::to_string(r.Width) + "x" + std::to_string(r.Height) + "]";
    } catch (const std::exception&) {
      return "[" + kind + " unreadable]";
    }
  }

  TIWZQJQWebCam* Cam = nullptr;
  TIWZQJQImage* Shot = nullptr;
  iw::TIWLabel *Message = nullptr, *Picture = nullptr, *Files = nullptr;
  int Saved = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::MediaAndEditors,
    .Path = "/webcam",
    .Title = "WebCam",
    .Component = "TIWZQJQWebCam",
    .Unit = "IWZQJQWebCam",
    .Description = "The live camera attached and detached, frozen and unfrozen by the server, a snapshot put into "
                   "an image, and snapshots saved as JPEG or PNG pictures on the server, listed with the size the "
                   "server reads.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TWebCamPage>(s); },
});

}  // namespace
}  // namespace zq::demo
