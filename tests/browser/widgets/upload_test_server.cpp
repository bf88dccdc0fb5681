// The file upload's browser test server: "Upload1" (files of at most 1 kB,
// driving the small progress bar "Bar", its complete event handled on the
// server), "Upload2" (AutoUpload off: files are kept until the callback
// "ZQACT.DoAjaxRequest" with do=upload-stored sends them), and the callbacks
// "ZQACT.DoAjaxRequest" (do=upload-stored, cancel-first, disable, enable)
// and "ZQREPORT.DoAjaxRequest", which shows in the label "Report" the files
// each upload stored (name, size, the bytes in hex), the files Upload2's
// widget still holds as the browser last posted them, the bar's maximum
// and whether Upload1 is enabled. The label "Complete" names the file of the
// last complete event that reached the server.
//
//   zq_upload_test_server <port> <content folder>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/widgets/IWZQJQFileUpload.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "tests/browser/TestCallbackLabel.h"
#include "tests/browser/TestServerSupport.h"

namespace {

using namespace zq;
using zqtest::Add;

/// A small progress bar: the value the upload's scripts set goes into its
/// text and its "data-value" attribute.
class TTestBar : public TIWZQJQContainer, public IIWZQJQProgressBar {
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  std::string jsSetValueJS(const std::string& AValue) override {
    return GetIDJQuery() + ".attr(\"data-value\", " + AValue + ").text(" + AValue + ");";
  }
  void SetMaxValue(int AValue) override { Max = AValue; }
  int Max = 0;
};

std::string Hex(const std::string& ABytes) {
  std::string out;
  char two[3];
  for (unsigned char c : ABytes) {
    std::snprintf(two, sizeof two, "%02x", c);
    out += two;
  }
  return out;
}

std::string Stored(TIWZQJQCustomFileUpload* AUpload) {
  std::string out;
  rtl::TStrings* names = AUpload->GetFileNames();
  for (int i = 0; i < names->GetCount(); ++i) {
    std::ifstream in(names->GetValueFromIndex(i), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    out += (i ? "," : "") + ZQFileUploadNameOfList(names->GetNames(i)) + ":" + std::to_string(s.str().size()) + ":" + Hex(s.str());
  }
  return out.empty() ? "(none)" : out;
}

class TTestForm : public iw::TIWAppForm {
 public:
  explicit TTestForm(iw::TIWApplication& s) : TIWAppForm(s) {
    SetName("MainForm");
    SetTitle("Upload test");
    SetBounds(0, 0, 800, 600);
    ProcessContentFile("/" + ZQThemeUrlBase + "start/jquery-ui.css");
    Bar = Add<TTestBar>(this, "Bar", 20, 20, 100, 20);
    Upload1 = Add<TIWZQJQFileUpload>(this, "Upload1", 20, 60, 160, 30);
    TIWZQJQFileUploadOptions* o = Upload1->GetJQFileUploadOptions();
    o->SetSizeLimit(1024);
    o->GetOnShowMessage()->SetScript("function (message){(window.__messages = window.__messages || []).push(message);}");
    o->GetOnError()->SetScript(
        "function (id,fileName,errorReason){(window.__errors = window.__errors || []).push(errorReason);}");
    o->GetOnComplete()->SetOnEvent(TIWZQEvent(this, &TTestForm::Completed));
    o->GetOnComplete()->GetBrowserParams()->AddParam("file", "fileName");
    Upload1->SetZQProgressBar(Bar);
    Upload2 = Add<TIWZQJQFileUpload>(this, "Upload2", 300, 60, 160, 30);
    Upload2->GetJQFileUploadOptions()->SetAutoUpload(false);
    Upload2->GetJQFileUploadOptions()->GetOnShowMessage()->SetScript(
        "function (message){(window.__messages = window.__messages || []).push(message);}");
    Complete = Add<iw::TIWLabel>(this, "Complete", 20, 300, 700, 20);
    Complete->SetCaption("complete=(none)");
    Report = Add<zqtest::TCallbackLabel>(this, "Report", 20, 330, 760, 120);
    Report->CallbackName = "ZQREPORT.DoAjaxRequest";
    Report->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoReport);
    Act = Add<zqtest::TCallbackLabel>(this, "Act", 20, 460, 100, 20);
    Act->CallbackName = "ZQACT.DoAjaxRequest";
    Act->OnCall = TIWZQCallBackHandler(this, &TTestForm::DoAct);
  }

  void Completed(rtl::TObject*, rtl::TStrings* AParams) { Complete->SetCaption("complete=" + AParams->GetValues("file")); }

  void DoReport(rtl::TStringList*) {
    std::string held;
    TIWZQJQUploadingFileList* list = Upload2->GetUploadingFileList();
    for (int i = 0; i < list->GetCount(); ++i)
      held += (i ? "," : "") + std::to_string(list->GetItem(i)->GetFileId()) + ":" + list->GetItem(i)->GetFileName();
    Report->SetCaption("one=" + Stored(Upload1) + "|two=" + Stored(Upload2) + "|held=" + (held.empty() ? "(none)" : held) +
                       "|max=" + std::to_string(Bar->Max) + "|enabled=" + (Upload1->GetEnabled() ? "yes" : "no"));
  }

  void DoAct(rtl::TStringList* AParams) {
    const std::string what = AParams->GetValues("do");
    if (what == "upload-stored") Upload2->GetJQFileUploadOptions()->UploadStoredFiles();
    if (what == "cancel-first" && Upload2->GetUploadingFileList()->GetCount() > 0)
      Upload2->GetUploadingFileList()->GetItem(0)->Cancel();
    if (what == "disable") Upload1->SetEnabled(false);
    if (what == "enable") Upload1->SetEnabled(true);
  }

  TTestBar* Bar;
  TIWZQJQFileUpload *Upload1, *Upload2;
  iw::TIWLabel* Complete;
  zqtest::TCallbackLabel *Report, *Act;
};

}  // namespace

int main(int argc, char** argv) { return zqtest::RunTestServer(argc, argv, zqtest::NewForm<TTestForm>); }
