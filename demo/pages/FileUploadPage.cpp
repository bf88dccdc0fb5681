// The File upload page: an upload of several files (.txt, .png, .pdf, at most
// 2 MB each) that drives a progress bar and stores into the session's own
// folder, with a label that lists the files stored after each completed
// upload, and a refused file's reason, the widget's or the server's, in the
// page's message line (no browser alert); a second upload that keeps the chosen
// files until "Upload stored files" sends them, lists them in its own label once
// stored and says its refusals in a message line of its own; and a button that
// disables and enables the first.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQProgressBar.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/widgets/IWZQJQFileUpload.h"
#include "demo/DemoPages.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TFileUploadPage : public iw::TIWAppForm {
 public:
  explicit TFileUploadPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("File upload");
    ProcessContentFile(DemoThemeSheet());

    Caption(20, "Several files (.txt, .png, .pdf, at most 2 MB each), sent at once:");
    Files = rtl::Create<TIWZQJQFileUpload>(this);
    Files->SetName("Files");
    Files->SetParent(this);
    Files->SetBounds(20, 45, 180, 30);
    TIWZQJQFileUploadOptions* o = Files->GetJQFileUploadOptions();
    o->SetUploadButtonText("Choose files");
    for (const char* ext : {"txt", "png", "pdf"}) o->GetAllowedExtensions()->Add(ext);
    o->SetSizeLimit(2 * 1024 * 1024);
    o->GetOnComplete()->SetOnEvent(TIWZQEvent(this, &TFileUploadPage::Completed));
    Bar = rtl::Create<TIWZQJQProgressBar>(this);
    Bar->SetName("Progress");
    Bar->SetParent(this);
    Bar->SetBounds(220, 50, 240, 20);
    Bar->SetHint("Upload progress");
    Bar->GetJQProgressBarOptions()->SetCaptionType(pbctPercentage);
    Files->SetZQProgressBar(Bar);
    // The labels stand right of the upload: its list of files grows downwards under it.
    Message = AddDemoLabel(this, this, "UploadMessage", 220, 85, 500, "");
    SayOnPage(Files, Message);
    Toggle = AddButton("BtnToggle", 480, 45, "Disable upload");
    Stored = rtl::Create<iw::TIWLabel>(this);
    Stored->SetName("StoredFiles");
    Stored->SetParent(this);
    Stored->SetBounds(220, 110, 500, 40);
    Stored->SetCaption("Stored: (none yet)");

    Caption(260, "Files kept in the browser until they are sent:");
    Later = rtl::Create<TIWZQJQFileUpload>(this);
    Later->SetName("Later");
    Later->SetParent(this);
    Later->SetBounds(20, 285, 180, 30);
    Later->GetJQFileUploadOptions()->SetUploadButtonText("Choose files");
    Later->GetJQFileUploadOptions()->SetAutoUpload(false);
    Later->GetJQFileUploadOptions()->SetSizeLimit(2 * 1024 * 1024);
    Send = AddButton("BtnSend", 220, 285, "Upload stored files");
    Later->GetJQFileUploadOptions()->GetOnComplete()->SetOnEvent(TIWZQEvent(this, &TFileUploadPage::LaterCompleted));
    Sent = rtl::Create<iw::TIWLabel>(this);
    Sent->SetName("SentFiles");
    Sent->SetParent(this);
    Sent->SetBounds(220, 325, 500, 40);
    Sent->SetCaption("Sent: (none yet)");
    LaterMessage = AddDemoLabel(this, this, "LaterMessage", 220, 370, 500, "");
    SayOnPage(Later, LaterMessage);
  }

 private:
  void Caption(int ATop, const std::string& AText) {
    auto* l = rtl::Create<iw::TIWLabel>(this);
    l->SetName("Caption" + std::to_string(ATop));
    l->SetParent(this);
    l->SetBounds(20, ATop, 700, 20);
    l->SetCaption(AText);
  }

  /// What the widget refuses (a type, a size, nothing to send) and what the
  /// server refuses (a name already stored) is said in the label, not in an alert.
  static void SayOnPage(TIWZQJQFileUpload* AUpload, iw::TIWLabel* ALabel) {
    const std::string label = "#" + ALabel->get_HTMLName();
    TIWZQJQFileUploadOptions* o = AUpload->GetJQFileUploadOptions();
    o->GetOnShowMessage()->SetScript(
        TZQScriptWriter("function(message) { jQuery(").Str(label).Code(").text(message); }").Take());
    o->GetOnError()->SetScript(TZQScriptWriter("function(id, fileName, errorReason) { jQuery(")
                                   .Str(label)
                                   .Code(").text(errorReason); }")
                                   .Take());
  }

  TIWZQJQButton* AddButton(const char* AName, int ALeft, int ATop, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, ATop, 170, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TFileUploadPage::Clicked));
    return b;
  }

  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    if (button == Toggle) {
      Files->SetEnabled(!Files->GetEnabled());
      Toggle->SetCaption(Files->GetEnabled() ? "Disable upload" : "Enable upload");
    }
    if (button == Send) Later->GetJQFileUploadOptions()->UploadStoredFiles();
  }

  void Completed(rtl::TObject*, rtl::TStrings*) { Stored->SetCaption("Stored: " + Listed(Files)); }
  void LaterCompleted(rtl::TObject*, rtl::TStrings*) { Sent->SetCaption("Sent: " + Listed(Later)); }

  /// The names and sizes of what an upload stored (never the server's folders),
  /// by name: files sent side by side arrive in any order.
  static std::string Listed(TIWZQJQFileUpload* AUpload) {
    std::vector<std::string> items;
    rtl::TStrings* names = AUpload->GetFileNames();
    for (int i = 0; i < names->GetCount(); ++i) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(names->GetValueFromIndex(i), ec);
      items.push_back(ZQFileUploadNameOfList(names->GetNames(i)) + " (" + (ec ? std::string("?") : std::to_string(size)) + " bytes)");
    }
    std::sort(items.begin(), items.end());
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? std::string("(none yet)") : text;
  }

  TIWZQJQFileUpload *Files = nullptr, *Later = nullptr;
  TIWZQJQProgressBar* Bar = nullptr;
  TIWZQJQButton *Toggle = nullptr, *Send = nullptr;
  iw::TIWLabel *Stored = nullptr, *Sent = nullptr, *Message = nullptr, *LaterMessage = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::SharedWidgets,
    .Path = "/fileupload",
    .Title = "File upload",
    .Component = "TIWZQJQFileUpload",
    .Unit = "IWZQJQFileUpload",
    .Description = "Several .txt, .png or .pdf files sent at once with a progress bar and listed when stored "
                   "(a refused file said on the page), "
                   "files kept until a button sends them, and an upload disabled and enabled from the server.",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TFileUploadPage>(s); },
});

}  // namespace
}  // namespace zq::demo
