// The File download page: the sample database's customers written into a
// CSV file of the session's cache folder (counted against its disk quota,
// removed once downloaded) and downloaded, a product's picture
// sent under a browser name with an umlaut and an ampersand, a static file
// of the site fetched by its URL, and a file that is missing; the preparing
// message shows in the modal dialog, a failure in the failure message, and
// the server hears of every completed or failed download.
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQFileDownload.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/ZQSessionFiles.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoData.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContent.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"

namespace zq::demo {
namespace {

/// One CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& AText) {
  if (AText.find_first_of(",\"\r\n") == std::string::npos) return AText;
  std::string out = "\"";
  for (char c : AText) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

/// The cookie the downloads of the site's price list watch for.
constexpr const char* kSiteFileCookie = "zqSiteFile";
/// The site's price list, as the page downloads it by its URL.
constexpr const char* kPriceListFolder = "/samples/";
constexpr const char* kPriceListFile = "price-list.csv";

/// Serves the site's price list as a download that tells the page it has
/// arrived: the download plugin learns of a completed file only from its
/// cookie, which a plain static file never sets.
class TPriceListHandler : public iw::TContentBase {
 public:
  bool Execute(iw::THttpRequest& request, iw::THttpReply& reply, const std::string& pathName, iw::TIWApplication*,
               iw::THttpFields&) override {
    if (request.GetMethod() != "GET" && request.GetMethod() != "HEAD") return false;
    reply.SendFile(pathName, true, "text/csv; charset=utf-8", kPriceListFile);
    ZQSetCookieValue(kSiteFileCookie, "true", &reply, rtl::Now() + 1, "/");
    return true;
  }
};

class TFileDownloadPage : public iw::TIWAppForm {
 public:
  explicit TFileDownloadPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("File download");
    ProcessContentFile(DemoThemeSheet());

    Download = rtl::Create<TIWZQJQFileDownload>(this);
    Download->SetName("FileDownload1");
    TIWZQJQFileDownloadOptions* o = Download->GetJQFileDownloadOptions();
    o->SetPreparingMessageHtml("Preparing your file, please wait...");
    o->SetFailMessageHtml("The file could not be downloaded.");
    o->GetDialogOptions()->SetTitle("Download");
    TIWZQJSonFunc* success = o->GetOnSuccess();
    success->SetAjax(true);
    success->SetOnEvent(TIWZQEvent(this, &TFileDownloadPage::Downloaded));
    TIWZQJSonFunc* fail = o->GetOnFail();
    fail->SetAjax(true);
    fail->SetOnEvent(TIWZQEvent(this, &TFileDownloadPage::Failed));

    // The file of the site sets a completion cookie of its own, so that
    // its downloads never take the server files' one.
    static std::once_flag served;
    std::call_once(served, [] {
      iw::THandlers::Add(kPriceListFolder, kPriceListFile, std::make_unique<TPriceListHandler>());
    });
    UrlDownload = rtl::Create<TIWZQJQFileDownload>(this);
    UrlDownload->SetName("UrlDownload1");
    TIWZQJQFileDownloadOptions* u = UrlDownload->GetJQFileDownloadOptions();
    u->SetCookieName(kSiteFileCookie);
    u->SetFailMessageHtml("The file could not be downloaded.");
    u->GetDialogOptions()->SetTitle("Download");
    u->GetOnSuccess()->SetAjax(true);
    u->GetOnSuccess()->SetOnEvent(TIWZQEvent(this, &TFileDownloadPage::Downloaded));
    u->GetOnFail()->SetAjax(true);
    u->GetOnFail()->SetOnEvent(TIWZQEvent(this, &TFileDownloadPage::Failed));

    AddButton("BtnCustomers", 20, "Customers (CSV)");
    AddButton("BtnPicture", 190, "Product picture");
    AddButton("BtnUrl", 360, "Download URL");
    AddButton("BtnMissing", 530, "Missing file");
    Status = rtl::Create<iw::TIWLabel>(this);
    Status->SetName("LblStatus");
    Status->SetParent(this);
    Status->SetBounds(20, 70, 700, 20);
    Status->SetCaption("No download yet.");
  }

 private:
  void AddButton(const char* AName, int ALeft, const std::string& ACaption) {
    auto* b = rtl::Create<TIWZQJQButton>(this);
    b->SetName(AName);
    b->SetParent(this);
    b->SetBounds(ALeft, 20, 160, 30);
    b->SetCaption(ACaption);
    b->GetJQButtonOptions()->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TFileDownloadPage::Clicked));
  }

  void Clicked(rtl::TObject* Sender, rtl::TStrings*) {
    auto* button = dynamic_cast<TIWZQJQCustomButton*>(static_cast<TIWZQJSon*>(Sender)->GetOwnerObj());
    const std::string name = button ? button->GetName() : std::string();
    // The files are the session's, written through its disk quota and
    // removed once downloaded; a full quota is said on the page.
    try {
      if (name == "BtnCustomers") {
        std::ostringstream out;
        out << "id,company,contact,city,country\r\n";
        int rows = 0;
        for (TDemoQuery q = DemoQuery(nullptr, "SELECT id, company, contact, city, country FROM customers ORDER BY id");
             !q->GetEof(); q->Next(), ++rows)
          out << q->FieldByName("id")->GetAsInteger() << ',' << CsvField(q->FieldByName("company")->GetAsString())
              << ',' << CsvField(q->FieldByName("contact")->GetAsString()) << ','
              << CsvField(q->FieldByName("city")->GetAsString()) << ','
              << CsvField(q->FieldByName("country")->GetAsString()) << "\r\n";
        Download->DownloadFileName(ZQWriteCacheFile(".csv", "customers", out.str()), "Customers.csv", true);
        Status->SetCaption("Sending Customers.csv (" + std::to_string(rows) + " customers)...");
        return;
      }
      if (name == "BtnPicture") {
        TDemoQuery q = DemoQuery(nullptr, "SELECT name, picture FROM products WHERE picture IS NOT NULL ORDER BY id LIMIT 1");
        const std::string bytes = q->FieldByName("picture")->GetAsString();
        Download->DownloadFileName(ZQWriteCacheFile(".png", "product", bytes), "\xc3\x84pfel & Birnen.png", true);
        Status->SetCaption("Sending the picture of " + q->FieldByName("name")->GetAsString() + " (" +
                           std::to_string(bytes.size()) + " bytes)...");
        return;
      }
    } catch (const iw::EIWDiskQuota& e) {
      Status->SetCaption(e.what());
      return;
    }
    if (name == "BtnUrl") {
      UrlDownload->DownloadUrl(DemoUrl(kPriceListFolder) + kPriceListFile + "?season=spring'26");
      Status->SetCaption("Fetching the price list...");
    } else if (name == "BtnMissing") {
      Download->DownloadFileName(ZQGetUserCacheDir(false) + "no-such-report.pdf", "Report.pdf");
      Status->SetCaption("Asking for a file that is not there...");
    }
  }

  void Downloaded(rtl::TObject*, rtl::TStrings*) { Status->SetCaption("Download complete."); }
  void Failed(rtl::TObject*, rtl::TStrings*) { Status->SetCaption("The download failed."); }

  TIWZQJQFileDownload *Download = nullptr, *UrlDownload = nullptr;
  iw::TIWLabel* Status = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::SharedWidgets,
    .Path = "/filedownload",
    .Title = "File download",
    .Component = "TIWZQJQFileDownload",
    .Unit = "IWZQJQFileDownload",
    .Description = "Customers written to a CSV file and downloaded, a product picture under the name "
                   "\xc3\x84pfel & Birnen.png, a file of the site by its URL and a missing file, with the preparing "
                   "message in a modal dialog and the failure message.",
    .Folder = "components/containers",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TFileDownloadPage>(s); },
});

}  // namespace
}  // namespace zq::demo
