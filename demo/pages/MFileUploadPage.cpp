// The mobile widgets page: the shared widgets on two jQuery Mobile pages. An
// upload that may open the camera stores into the session's own folder and
// lists the stored names; a signature pad saved as PNG on the server and
// shown below it; a product sheet written from the sample database and
// downloaded; a slow button under the page lock; two buttons that set the
// hash, the hash changes (also Back and Forward) said on the server; a
// reCAPTCHA (keys from ZQ_DEMO_RECAPTCHA_SITEKEY and ZQ_DEMO_RECAPTCHA_SECRET,
// else a line saying it is not configured); and on the second page a chart
// of the orders per month, drawn when that page is shown. The texts, buttons
// and the picture are small flow controls of this page on the mobile
// container base.
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/ZQSessionFiles.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/services/IWZQJQLockIndicatorItems.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMAjaxBrowserHistory.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMFileDownload.h"
#include "mobile/pages/IWZQJQMFileUpload.h"
#include "mobile/pages/IWZQJQMGoogleReCaptcha.h"
#include "mobile/pages/IWZQJQMLockIndicator.h"
#include "mobile/pages/IWZQJQMPlot.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "mobile/pages/IWZQJQMSignature.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq::demo {
namespace {

/// A picture in the flow (none until it has one).
class TDemoMWidgetImage : public TIWZQJQMContainer {
 public:
  using TIWZQJQMContainer::TIWZQJQMContainer;
  std::string Src;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext&) override {
    if (Src.empty()) return nullptr;
    auto img = iw::TIWHTMLTag::CreateTag("img");
    img->AddStringParam("src", Src);
    img->AddStringParam("alt", "The saved signature");
    img->AddStringParam("style", "max-width:100%;border:1px solid #ccc;");
    return img;
  }
};

/// Orders of each month of the sample's last year: [[[month, count], ...]].
std::string OrdersPerMonth() {
  std::string data = "[[";
  int i = 0;
  for (TDemoQuery q = DemoQuery(nullptr,
                                "SELECT CAST(substr(order_date, 6, 2) AS INTEGER), count(*) FROM orders "
                                "WHERE substr(order_date, 1, 4) = (SELECT max(substr(order_date, 1, 4)) FROM orders) "
                                "GROUP BY 1 ORDER BY 1");
       !q->GetEof(); q->Next(), ++i)
    data += (i ? ",[" : "[") + std::to_string(q->GetFields()->GetField(0)->GetAsInteger()) + "," +
            std::to_string(q->GetFields()->GetField(1)->GetAsInteger()) + "]";
  return data + "]]";
}

std::string CsvField(const std::string& AText) {
  std::string out = "\"";
  for (char c : AText) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

class TMFileUploadPage : public iw::TIWAppForm {
 public:
  explicit TMFileUploadPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Mobile widgets");
    Page1 = AddRegion("Page1", jqmrtPage, this);
    Page1->GetRegionOptionsPage()->SetTitle("Mobile widgets");
    auto* content1 = AddRegion("Content1", jqmrtContent, Page1);

    // The upload: the camera first, into the session's own folder.
    AddText("UploadTitle", content1, "A photo or a file (.png, .jpg, .txt, at most 2 MB):");
    Upload = rtl::Create<TIWZQJQMFileUpload>(this);
    Upload->SetName("Upload");
    Upload->SetParent(content1);
    TIWZQJQMFileUploadOptions* uo = Upload->GetJQMFileUploadOptions();
    uo->SetUploadButtonText("Take a photo or choose a file");
    uo->SetCapture(jqmfumcCamera);
    for (const char* ext : {"png", "jpg", "jpeg", "txt"}) uo->GetAllowedExtensions()->Add(ext);
    uo->SetSizeLimit(2 * 1024 * 1024);
    uo->GetOnComplete()->SetOnEvent(TIWZQEvent(this, &TMFileUploadPage::Uploaded));
    Stored = AddText("UploadStored", content1, "Stored: (none yet)");

    // The signature pad, saved as PNG and shown.
    AddText("SignTitle", content1, "Sign here:");
    Pad = rtl::Create<TIWZQJQMSignature>(this);
    Pad->SetName("Signature");
    Pad->SetParent(content1);
    Pad->SetHeight(150);
    Pad->GetOnSaveSuccess()->SetOnEvent(TIWZQEvent(this, &TMFileUploadPage::Saved));
    Pad->GetOnSaveError()->SetOnEvent(TIWZQEvent(this, &TMFileUploadPage::SaveFailed));
    AddButton("BtnSave", "Save", content1, &TMFileUploadPage::Save);
    SignInfo = AddText("SignInfo", content1, "Nothing saved yet.");
    Picture = rtl::Create<TDemoMWidgetImage>(this);
    Picture->SetName("SignPicture");
    Picture->SetParent(content1);

    // The product sheet.
    Download = rtl::Create<TIWZQJQMFileDownload>(this);
    Download->SetName("Download");
    Download->GetJQMFileDownloadOptions()->GetOnSuccess()->SetOnEvent(
        TIWZQEvent([this](rtl::TObject*, rtl::TStrings*) { DownloadInfo->Show("Download complete."); }));
    AddButton("BtnSheet", "Product sheet", content1, &TMFileUploadPage::Sheet);
    DownloadInfo = AddText("DownloadInfo", content1, "No sheet sent yet.");

    // The page lock during a slow request.
    auto* lock = rtl::Create<TIWZQJQMLockIndicator>(this);
    lock->SetName("Lock");
    lock->GetIndicators()->Add()->GetMessageSettings()->SetMessage("Working...");
    lock->SetAsyncIndicatorIndex(0);
    // The page's buttons call the server on a tap.
    lock->GetAjaxEventsZQRegEx()->Add(".OnTap$");
    AddButton("BtnSlow", "Slow request", content1, &TMFileUploadPage::Slow);
    SlowInfo = AddText("SlowInfo", content1, "Not asked yet.");

    // The hash history.
    History = rtl::Create<TIWZQJQMAjaxBrowserHistory>(this);
    History->SetName("History");
    History->GetOnHashChange()->SetOnEvent(TIWZQEvent(this, &TMFileUploadPage::HashChanged));
    AddButton("BtnSection1", "Section 1", content1, &TMFileUploadPage::Section);
    AddButton("BtnSection2", "Section 2", content1, &TMFileUploadPage::Section);
    HashInfo = AddText("HashInfo", content1, "Hash: (none yet)");

    // The reCAPTCHA, or why there is none.
    const std::string siteKey = DemoSetting("ZQ_DEMO_RECAPTCHA_SITEKEY");
    if (siteKey.empty()) {
      AddText("CaptchaNotConfigured", content1,
              "reCAPTCHA is not configured: start the showcase with ZQ_DEMO_RECAPTCHA_SITEKEY and "
              "ZQ_DEMO_RECAPTCHA_SECRET set to the keys of your site to see the widget.");
    } else {
      Captcha = rtl::Create<TIWZQJQMGoogleReCaptcha>(this);
      Captcha->SetName("ReCaptcha");
      Captcha->SetParent(content1);
      Captcha->GetJQGoogleReCaptchaOptions()->SetSiteKey(siteKey);
      Captcha->GetJQGoogleReCaptchaOptions()->SetSecretKey(DemoSetting("ZQ_DEMO_RECAPTCHA_SECRET"));
      Captcha->SetOnSuccess(rtl::TNotifyEvent([this](rtl::TObject*) { CaptchaInfo->Show("verified"); }));
      Captcha->SetOnFailure(TIWZQJQGoogleReCaptchaFailureEvent([this](rtl::TObject*, const std::string& AMsg) {
        CaptchaInfo->Show(AMsg.empty() ? "not verified" : AMsg);
      }));
      CaptchaInfo = AddText("CaptchaInfo", content1, "not solved yet");
    }

    // The chart, on its own page.
    Page2 = AddRegion("Page2", jqmrtPage, this);
    Page2->GetRegionOptionsPage()->SetTitle("Orders per month");
    AddLink("BtnChart", "Orders chart", content1, Page2);
    auto* content2 = AddRegion("Content2", jqmrtContent, Page2);
    AddText("ChartTitle", content2, "Orders per month of the last year:");
    Chart = rtl::Create<TIWZQJQMPlot>(this);
    Chart->SetName("Chart");
    Chart->SetParent(content2);
    Chart->SetHeight(260);
    Chart->SetJQPlotData(OrdersPerMonth());
    AddLink("BtnBack", "Back to the widgets", content2, Page1);
  }

 private:
  TIWZQJQMRegion* AddRegion(const char* AName, TIWZQJQMRegionType AType, vcl::TWinControl* AParent) {
    auto* r = rtl::Create<TIWZQJQMRegion>(this);
    r->SetName(AName);
    r->SetParent(AParent);
    r->SetRegionType(AType);
    return r;
  }
  TDemoMobileLine* AddText(const char* AName, vcl::TWinControl* AParent, const std::string& AText) {
    auto* t = rtl::Create<TDemoMobileLine>(this);
    t->SetName(AName);
    t->SetParent(AParent);
    t->Text = AText;
    return t;
  }
  TDemoMButton* AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                                void (TMFileUploadPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    auto* b = rtl::Create<TDemoMButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->Caption = ACaption;
    b->GetJQMEvents()->GetOnTap()->SetOnEvent(TIWZQEvent(this, AHandler));
    return b;
  }
  void AddLink(const char* AName, const char* ACaption, vcl::TWinControl* AParent, TIWZQJQMRegion* APage) {
    auto* b = rtl::Create<TDemoMButton>(this);
    b->SetName(AName);
    b->SetParent(AParent);
    b->Caption = ACaption;
    b->HRef = "#" + APage->GetJQHTMLName();
  }

  /// The names and sizes of what the upload stored (never the server's folders).
  void Uploaded(rtl::TObject*, rtl::TStrings*) {
    std::string text;
    rtl::TStrings* names = Upload->GetFileNames();
    for (int i = 0; i < names->GetCount(); ++i) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(names->GetValueFromIndex(i), ec);
      text += (i ? ", " : "") + ZQFileUploadNameOfList(names->GetNames(i)) + " (" +
              (ec ? std::string("?") : std::to_string(size)) + " bytes)";
    }
    Stored->Show("Stored: " + (text.empty() ? std::string("(none yet)") : text));
  }

  void Save(rtl::TObject*, rtl::TStrings*) {
    // One file of the session's cache folder, saved over by every save and
    // counted against the session's disk quota.
    try {
      if (SavedFile.empty()) SavedFile = ZQNewCacheFile(".png", "signature");
    } catch (const iw::EIWDiskQuota& e) {
      SignInfo->Show(e.what());
      return;
    }
    Pad->SaveAsImage(SavedFile);
    SignInfo->Show("Saving...");
  }
  void Saved(rtl::TObject*, rtl::TStrings*) {
    rtl::TBytes png;
    try {
      png = rtl::ReadAllBytes(SavedFile);
    } catch (const std::exception&) {
      SaveFailed(nullptr, nullptr);
      return;
    }
    SignInfo->Show("Saved (" + std::to_string(png.size()) + " bytes).");
    // The server's own picture, as a data URL: no file of the server is named.
    Picture->Src = "data:image/png;base64," + rtl::Base64Encode(png);
    Picture->AjaxReRender();
  }
  void SaveFailed(rtl::TObject*, rtl::TStrings*) { SignInfo->Show("The signature was not saved."); }

  void Sheet(rtl::TObject*, rtl::TStrings*) {
    std::ostringstream out;
    out << "id,name,category,unit_price,in_stock\r\n";
    int rows = 0;
    for (TDemoQuery q = DemoQuery(nullptr, "SELECT id, name, category, unit_price, in_stock FROM products ORDER BY id");
         !q->GetEof(); q->Next(), ++rows)
      out << q->FieldByName("id")->GetAsInteger() << ',' << CsvField(q->FieldByName("name")->GetAsString()) << ','
          << CsvField(q->FieldByName("category")->GetAsString()) << ','
          << q->FieldByName("unit_price")->GetAsString() << ',' << q->FieldByName("in_stock")->GetAsInteger()
          << "\r\n";
    try {
      Download->DownloadFileName(ZQWriteCacheFile(".csv", "products", out.str()), "Products.csv", true);
    } catch (const iw::EIWDiskQuota& e) {
      DownloadInfo->Show(e.what());
      return;
    }
    DownloadInfo->Show("Sending Products.csv (" + std::to_string(rows) + " products)...");
  }

  void Slow(rtl::TObject*, rtl::TStrings*) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ++Slows;
    SlowInfo->Show("Slow request done " + std::to_string(Slows) + " times.");
  }

  void Section(rtl::TObject* Sender, rtl::TStrings*) {
    auto* events = dynamic_cast<TIWZQJSon*>(Sender);
    auto* button = events ? dynamic_cast<TDemoMButton*>(events->GetOwnerObj()) : nullptr;
    if (button) History->AddHash(button->GetName() == "BtnSection1" ? "section1" : "section2");
  }
  void HashChanged(rtl::TObject*, rtl::TStrings* AParams) {
    const std::string hash = AParams->GetValues("Hash");
    HashInfo->Show("Hash: " + (hash.empty() ? std::string("(none)") : hash));
  }

  TIWZQJQMRegion *Page1 = nullptr, *Page2 = nullptr;
  TIWZQJQMFileUpload* Upload = nullptr;
  TIWZQJQMSignature* Pad = nullptr;
  TIWZQJQMFileDownload* Download = nullptr;
  TIWZQJQMAjaxBrowserHistory* History = nullptr;
  TIWZQJQMGoogleReCaptcha* Captcha = nullptr;
  TIWZQJQMPlot* Chart = nullptr;
  TDemoMWidgetImage* Picture = nullptr;
  TDemoMobileLine *Stored = nullptr, *SignInfo = nullptr, *DownloadInfo = nullptr, *SlowInfo = nullptr,
                   *HashInfo = nullptr, *CaptchaInfo = nullptr;
  std::string SavedFile;
  int Slows = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-widgets",
    .Title = "Mobile widgets",
    .Component = "TIWZQJQMFileUpload",
    .Unit = "IWZQJQMFileUpload",
    .Description = "An upload from the camera, a signature saved and shown, a product sheet downloaded, the page lock, "
                   "hash history, a reCAPTCHA and a chart drawn when its page is shown.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMFileUploadPage>(s); },
});

}  // namespace
}  // namespace zq::demo
