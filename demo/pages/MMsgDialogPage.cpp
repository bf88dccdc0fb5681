// The mobile message dialog page: "Delete order?" asks Yes or No about the
// first order of the visitor's own copy of the shipped orders, the order's
// number as the handler's data; Yes really deletes it. "Information" is an
// OK-only message without a handler. "Yes, no or cancel" answers to a
// closure. "Odd title" is an OK-only question whose title holds quotes and
// "</script>" (shown as text), its handler counting its calls. Closing a
// dialog by its header's close button answers Cancel. The status line shows
// what came back.
#include <memory>
#include <string>

#include "core/framework/common/IWZQMsgButtons.h"
#include "demo/DemoData.h"
#include "demo/DemoMobile.h"
#include "demo/DemoPages.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMMessageDlg.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "mobile/pages/IWZQJQMRegion.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

class TMMsgDialogPage : public iw::TIWAppForm {
 public:
  explicit TMMsgDialogPage(iw::TIWApplication& s) : TIWAppForm(s), Orders(DemoShippedOrdersCopy()) {
    SetTitle("Mobile message dialog");
    auto* page = DemoMobileRegion(this, "Page1", jqmrtPage, this);
    page->GetRegionOptionsPage()->SetTitle("Mobile message dialog");
    auto* header = rtl::Create<TIWZQJQMPageHeader>(this);
    header->SetName("Hdr1");
    header->SetParent(page);
    header->GetJQMPageHeaderOptions()->SetCaption("Mobile message dialog");
    auto* content = DemoMobileRegion(this, "Content1", jqmrtContent, page);
    content->SetTabOrder(2);
    Status = rtl::Create<TDemoMobileLine>(this);
    Status->SetName("Status");
    Status->SetParent(content);
    Status->Text = std::to_string(Count()) + " orders";
    AddButton("BtnDelete", "Delete order?", content, &TMMsgDialogPage::AskDelete);
    AddButton("BtnInfo", "Information", content, &TMMsgDialogPage::Inform);
    AddButton("BtnChoice", "Yes, no or cancel", content, &TMMsgDialogPage::AskChoice);
    AddButton("BtnOdd", "Odd title", content, &TMMsgDialogPage::AskOdd);
  }

 private:
  void AddButton(const char* AName, const char* ACaption, vcl::TWinControl* AParent,
                 void (TMMsgDialogPage::*AHandler)(rtl::TObject*, rtl::TStrings*)) {
    DemoMobileButton(this, AName, ACaption, AParent, TIWZQEvent(this, AHandler));
  }
  std::int64_t Count() { return Orders->QueryValue("SELECT COUNT(*) FROM orders").Int; }
  static std::string Name(vcl::TModalResult AResult) {
    for (int i = 0; i < static_cast<int>(IWZQMsgButtonCaptions.size()); ++i)
      if (ZQMsgButtonResult(static_cast<vcl::TMsgDlgBtn>(i)) == AResult) return IWZQMsgButtonCaptions[i];
    return std::to_string(AResult);
  }

  void AskDelete(rtl::TObject*, rtl::TStrings*) {
    const db::TSQLiteValue first = Orders->QueryValue("SELECT id FROM orders ORDER BY id LIMIT 1");
    if (first.IsNull()) {
      Status->Show("No order left");
      return;
    }
    // The message is markup the page writes: a number only.
    ZQMMessageDlg("Delete order?", "<p>Delete order <b>" + std::to_string(first.Int) + "</b>?</p>",
                  {vcl::mbYes, vcl::mbNo}, TIWZQMsgDialogEvent(this, &TMMsgDialogPage::Deleted),
                  {rtl::Variant(static_cast<int>(first.Int))});
  }
  void Deleted(rtl::TObject*, vcl::TModalResult AResult, const TZQVarArray& AData) {
    const int id = AData.empty() ? 0 : AData[0].AsInteger();
    if (AResult == vcl::mrYes) Orders->Execute("DELETE FROM orders WHERE id = ?1", {db::TSQLiteValue::FromInt(id)});
    Status->Show(Name(AResult) + ": order " + std::to_string(id) + (AResult == vcl::mrYes ? " deleted" : " kept") +
                 ", " + std::to_string(Count()) + " orders");
  }
  void Inform(rtl::TObject*, rtl::TStrings*) {
    ZQMMessageDlg("Information", "<p>These orders are your own copy.</p>", {vcl::mbOK}, TIWZQMsgDialogEvent());
  }
  void AskChoice(rtl::TObject*, rtl::TStrings*) {
    ZQMMessageDlg("Choose", "<p>Yes, no or cancel?</p>", {vcl::mbYes, vcl::mbNo, vcl::mbCancel},
                  [this](TIWZQJQMMsgDialog*, vcl::TModalResult AResult) { Status->Show("Closure: " + Name(AResult)); });
  }
  void AskOdd(rtl::TObject*, rtl::TStrings*) {
    ZQMMessageDlg("Say \"hi\" </script>", "<p>An odd title.</p>", {vcl::mbOK},
                  TIWZQMsgDialogEvent(this, &TMMsgDialogPage::OddAnswered));
  }
  void OddAnswered(rtl::TObject*, vcl::TModalResult AResult, const TZQVarArray&) {
    Status->Show("Odd: " + Name(AResult) + " (" + std::to_string(++OddCalls) + " calls)");
  }

  std::shared_ptr<db::TSQLiteConnection> Orders;
  TDemoMobileLine* Status = nullptr;
  int OddCalls = 0;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::Mobile,
    .Path = "/m-msgdialog",
    .Title = "Mobile message dialog",
    .Component = "TIWZQJQMMsgDialog",
    .Unit = "IWZQJQMMessageDlg",
    .Description = "Questions from server handlers as dialog pages, the answer delivered to a handler or a closure.",
    .Folder = "mobile/pages",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMMsgDialogPage>(s); },
});

}  // namespace
}  // namespace zq::demo
