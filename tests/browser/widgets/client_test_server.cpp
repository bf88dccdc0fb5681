// The browser-state widgets' test server: the signature pad "Sig1" with the
// small image "Img1" it copies its drawing into, and the callbacks
// "ZQACT.DoAjaxRequest" (do=save: SaveAsImage of "sig.png" in a temporary
// folder of this server; do=export: ExportToImage into Img1; do=clear,
// do=disable, do=enable; do=setdata with "data") and
// "ZQREPORT.DoAjaxRequest", which shows in the label "Report" the files of
// the temporary folder and of the folder above it that the page may have
// tried to reach, the size and the number of dark pixels of sig.png read back
// with the platform's PNG reader, the pad's save URL and how often
// OnFileSaved ran. The store "Store1" (do=store with "name" and "value",
// do=storeobj with "name" and "json", do=read with "name") shows what it
// read back in the labels "Got" ("n|" and the text OnGetPropValue got, n
// counting the calls) and "GotEx" (OnGetPropValueEx, written with full
// escaping); the history "History1"
// (Hash "start" before the page's first render; do=hash with "hash") counts
// the OnHashChange calls and shows the last Hash in "HashGot" ("n:hash").
//
//   zq_client_test_server <port> <content folder>
#include <filesystem>
#include <string>

#include "components/basic/IWZQJQAjaxBrowserHistory.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/json/IWZQJSSuperObject.h"
#include "core/widgets/IWZQJQSignature.h"
#include "core/widgets/IWZQJQStore.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;
namespace fs = std::filesystem;

/// A small image control: an img element "<name>_IMG" in its region.
class TTestImage : public TIWZQJQContainer, public IIWZQJQCustomImageInterface {
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  std::string GetJQHTMLName() override { return GetHTMLName() + "_IMG"; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    iw::TIWHTMLTagPtr img = iw::TIWHTMLTag::CreateTag("img");
    img->AddStringParam("id", GetJQHTMLName());
    img->AddStringParam("alt", "copy");
    return img;
  }
};

/// The names of the files in a folder, comma-separated ("" for none).
std::string Files(const fs::path& AFolder) {
  std::string out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(AFolder, ec))
    if (e.is_regular_file()) out += (out.empty() ? "" : ",") + e.path().filename().string();
  return out;
}

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Client state test");
    SetBounds(0, 0, 800, 700);
    Folder = fs::temp_directory_path() / ("zqclient-" + ZQNewGUIDHTMLMapID()) / "saves";
    fs::create_directories(Folder);
    Sig = Add<TIWZQJQSignature>(this, "Sig1", 20, 20, 300, 120);
    Sig->SetOnFileSaved(TIWZQJQFileSaved([this](rtl::TObject*, const std::string& AFile) {
      ++SavedCount;
      Saved->SetCaption("saved=" + fs::path(AFile).filename().string() + ":" + std::to_string(SavedCount));
    }));
    Sig->GetOnSaveSuccess()->SetScript("function(data){ window.__sigSaved = (window.__sigSaved || 0) + 1; }");
    Sig->GetOnSaveError()->SetScript("function(xhr){ window.__sigFailed = (window.__sigFailed || 0) + 1; }");
    Img = Add<TTestImage>(this, "Img1", 340, 20, 300, 120);
    Saved = Add<iw::TIWLabel>(this, "Saved", 20, 160, 700, 20);
    Saved->SetCaption("saved=(none)");
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 190, 760, 60);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
    Act = Add<zqtest::TCallbackLabel>(this, "Act", 20, 260, 100, 20);
    Act->CallbackName = "ZQACT.DoAjaxRequest";
    Act->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoAct);
    Store = rtl::Create<TIWZQJQStore>(this);
    Store->SetName("Store1");
    Store->SetOnGetPropValue(TIWZQJQStoreOnGetPropValue([this](rtl::TObject*, const std::string& AValue) {
      Got->SetCaption(std::to_string(++GotCount) + "|" + AValue);
    }));
    Store->SetOnGetPropValueEx(TIWZQJQStoreOnGetPropValueEx([this](rtl::TObject*, ISuperObject AValue) {
      GotEx->SetCaption(AValue->AsJSon(false, true, true));
    }));
    Got = Add<iw::TIWLabel>(this, "Got", 20, 290, 700, 20);
    GotEx = Add<iw::TIWLabel>(this, "GotEx", 20, 320, 700, 20);
    History = rtl::Create<TIWZQJQAjaxBrowserHistory>(this);
    History->SetName("History1");
    History->SetHash("start");
    History->GetOnHashChange()->SetOnEvent(TIWZQEvent([this](rtl::TObject*, rtl::TStrings* AParams) {
      HashGot->SetCaption(std::to_string(++HashCount) + ":" + AParams->GetValues("Hash"));
    }));
    HashGot = Add<iw::TIWLabel>(this, "HashGot", 20, 350, 700, 20);
    HashGot->SetCaption("0:");
  }
  ~TTestForm() override {
    std::error_code ec;
    fs::remove_all(Folder.parent_path(), ec);
  }

  void DoReport(rtl::TStringList*) {
    std::string png = "(none)";
    int dark = 0;
    const fs::path file = Folder / "sig.png";
    if (fs::exists(file)) {
      vcl::TPngImage image;
      image.LoadFromFile(file.string());
      png = std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
      for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
          const vcl::TColor c = image.GetPixel(x, y);
          if (image.GetAlpha(x, y) > 128 && vcl::GetRValue(c) + vcl::GetGValue(c) + vcl::GetBValue(c) < 200) ++dark;
        }
    }
    Report->SetCaption("files=" + Files(Folder) + "|above=" + Files(Folder.parent_path()) + "|png=" + png +
                       "|dark=" + std::to_string(dark) + "|url=" + Sig->GetPostFormUrl() +
                       "|saved=" + std::to_string(SavedCount) + "|pending=" + std::to_string(Sig->GetPendingSaves().size()));
  }

  void DoAct(rtl::TStringList* AParams) {
    const std::string what = AParams->GetValues("do");
    TIWZQJQSignatureOptions* o = Sig->GetJQSignatureOptions();
    if (what == "save") Sig->SaveAsImage((Folder / "sig.png").string());
    if (what == "export") o->ExportToImage(Img);
    if (what == "clear") o->Clear();
    if (what == "disable") o->SetEnable(false);
    if (what == "enable") o->SetEnable(true);
    if (what == "setdata") o->SetData(AParams->GetValues("data"));
    if (what == "store") Store->Store(AParams->GetValues("name"), AParams->GetValues("value"));
    if (what == "storeobj") Store->Store(AParams->GetValues("name"), SO(AParams->GetValues("json")));
    if (what == "read") Store->SendPropValue(AParams->GetValues("name"));
    if (what == "hash") History->AddHash(AParams->GetValues("hash"));
  }

  fs::path Folder;
  int SavedCount = 0;
  TIWZQJQSignature* Sig;
  TTestImage* Img;
  iw::TIWLabel* Saved;
  zqtest::TCallbackLabel *Report, *Act;
  TIWZQJQStore* Store;
  iw::TIWLabel *Got, *GotEx, *HashGot;
  TIWZQJQAjaxBrowserHistory* History;
  int HashCount = 0, GotCount = 0;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
