// The Message dialog page: each button shows a message dialog made by one
// call during a callback, and a label shows what came back.
// "Information": a message with OK and no handler (one request closes it).
// "Delete order": Yes/No/Cancel about an order of the sample database with a
// result handler and the order's number and company as data. "Confirm at
// 100,100": a confirmation placed at 100, 100 with a closure. "Notify": an
// OK-only message with a handler. "Long text": the extended message that
// sizes itself. "Custom": a message without a picture, titled with the
// application's title. "Failing handler": a handler that raises.
// Below, an extended dialog with maximize and minimize buttons in its title
// bar, and buttons in its pane that make the server maximize and restore it.
#include <string>

#include "components/containers/IWZQJQDialogEx.h"
#include "components/containers/IWZQJQMsgDialog.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "demo/DemoButton.h"
#include "demo/DemoPages.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"

namespace zq::demo {
namespace {

/// The first order of the sample database: its number and its customer.
struct TOrder {
  int Id = 0;
  std::string Company;
};

TOrder FirstOrder() {
  auto db = db::TSQLiteConnection::Open(SampleDatabasePath(), true);
  db::TSQLiteStatement select(
      db, "SELECT o.id, c.company FROM orders o JOIN customers c ON c.id = o.customer_id ORDER BY o.id LIMIT 1");
  TOrder order;
  if (select.Step()) {
    order.Id = static_cast<int>(select.Column(0).Int);
    order.Company = select.Column(1).Bytes;
  }
  return order;
}

/// The name of a modal result.
std::string ResultName(vcl::TModalResult AResult) {
  switch (AResult) {
    case vcl::mrOk: return "OK";
    case vcl::mrCancel: return "Cancel";
    case vcl::mrYes: return "Yes";
    case vcl::mrNo: return "No";
    default: return "?";
  }
}

class TMessageDialogPage : public iw::TIWAppForm {
 public:
  explicit TMessageDialogPage(iw::TIWApplication& s) : TIWAppForm(s) {
    SetTitle("Message dialog");
    ProcessContentFile(DemoThemeSheet());
    Order = FirstOrder();

    AddDemoButton(this, "BtnInfo", 20, 20, 150, "Information", TIWZQEvent(this, &TMessageDialogPage::Info));
    AddDemoButton(this, "BtnDelete", 180, 20, 150, "Delete order", TIWZQEvent(this, &TMessageDialogPage::Delete));
    AddDemoButton(this, "BtnConfirm", 340, 20, 150, "Confirm at 100,100",
                  TIWZQEvent(this, &TMessageDialogPage::ConfirmAt));
    AddDemoButton(this, "BtnNotify", 500, 20, 150, "Notify", TIWZQEvent(this, &TMessageDialogPage::Notify));
    AddDemoButton(this, "BtnLong", 20, 60, 150, "Long text", TIWZQEvent(this, &TMessageDialogPage::LongText));
    AddDemoButton(this, "BtnCustom", 180, 60, 150, "Custom", TIWZQEvent(this, &TMessageDialogPage::Custom));
    AddDemoButton(this, "BtnFailing", 340, 60, 150, "Failing handler",
                  TIWZQEvent(this, &TMessageDialogPage::Failing));
    AddDemoLabel(this, this, "LblResultText", 20, 105, 80, "Result:");
    Result = AddDemoLabel(this, this, "LblResult", 100, 105, 700, "(none yet)");

    // The extended dialog, open from the start below the buttons.
    Ex = rtl::Create<TIWZQJQDialogEx>(this);
    Ex->SetName("DlgEx");
    Ex->SetParent(this);
    // Wide and high enough for its line of text under the title bar and over the button pane: its content never
    // scrolls.
    Ex->SetBounds(40, 300, 520, 220);
    TIWZQJQDialogOptions* o = Ex->GetJQDialogOptions();
    o->SetTitle("Extended");
    o->SetPosition(jqdopCustom);
    TIWZQJQCustomDialogExOptions* x = Ex->GetJQDialogExOptions();
    x->SetMaximize(true);
    x->SetMinimize(true);
    x->SetDblClick(jqdedcMaximize);
    x->GetEvents()->GetOnMaximize()->SetOnEvent(TIWZQEvent(this, &TMessageDialogPage::Maximized));
    x->GetEvents()->GetOnRestore()->SetOnEvent(TIWZQEvent(this, &TMessageDialogPage::Restored));
    AddDemoLabel(this, Ex, "LblEx", 10, 10, 480, "Maximize, minimize and restore me from the title bar.");
    // The server's buttons live in the dialog's own button pane: they stay in
    // reach while it fills the window.
    TIWZQJQCustomDialogButton* max = o->GetButtons()->Add();
    max->SetText("Maximize");
    max->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TMessageDialogPage::Maximize));
    TIWZQJQCustomDialogButton* restore = o->GetButtons()->Add();
    restore->SetText("Restore");
    restore->GetOnClick()->SetOnEvent(TIWZQEvent(this, &TMessageDialogPage::Restore));
  }

 private:
  void Tell(const std::string& AText) { Result->SetCaption(AText); }

  void Info(rtl::TObject*, rtl::TStrings*) {
    IWZQMessageDlg("The order list was saved.", vcl::mtInformation, {vcl::mbOK});
    Tell("Information shown");
  }
  void Delete(rtl::TObject*, rtl::TStrings*) {
    // The message is markup: the company from the database goes in escaped.
    IWZQMessageDlg("Delete order " + std::to_string(Order.Id) + " of <b>" + rtl::HTMLEscapeText(Order.Company) +
                       "</b>?",
                   vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo, vcl::mbCancel}, vcl::mbNo,
                   TIWZQMsgDialogEvent(this, &TMessageDialogPage::Deleted),
                   {rtl::Variant(Order.Id), rtl::Variant(Order.Company)});
    Tell("Asked about order " + std::to_string(Order.Id));
  }
  void Deleted(rtl::TObject*, vcl::TModalResult AResult, const TZQVarArray& AData) {
    Tell("Result " + std::to_string(AResult) + " (" + ResultName(AResult) + ") for order " +
         AData.at(0).AsString() + " of " + AData.at(1).AsString());
  }
  void ConfirmAt(rtl::TObject*, rtl::TStrings*) {
    IWZQMessageDlgPos("Go on?", vcl::mtConfirmation, {vcl::mbOK, vcl::mbCancel}, 100, 100,
                      [this](TIWZQJQMsgDialog* ADlg, vcl::TModalResult AResult) {
                        Tell("Closure: " + ResultName(AResult) + " from " + ADlg->GetName());
                      });
    Tell("Confirmation shown");
  }
  void Notify(rtl::TObject*, rtl::TStrings*) {
    IWZQMessageDlg("Your order was shipped.", vcl::mtInformation, {vcl::mbOK},
                   TIWZQMsgDialogEvent(this, &TMessageDialogPage::Notified));
    Tell("Notification shown");
  }
  void Notified(rtl::TObject*, vcl::TModalResult AResult, const TZQVarArray&) {
    Tell("Notified: " + std::to_string(AResult));
  }
  void LongText(rtl::TObject*, rtl::TStrings*) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
      text += "Line " + std::to_string(i) + " of a long message that wraps inside the dialog and makes it grow. ";
    IWZQMessageDlgEx(text, vcl::mtWarning, {vcl::mbOK});
    Tell("Long text shown");
  }
  void Custom(rtl::TObject*, rtl::TStrings*) {
    IWZQMessageDlg("A message of the application's own.", vcl::mtCustom, {vcl::mbClose});
    Tell("Custom message shown");
  }
  void Failing(rtl::TObject*, rtl::TStrings*) {
    IWZQMessageDlg("This handler fails.", vcl::mtError, {vcl::mbOK},
                   TIWZQMsgDialogEvent(this, &TMessageDialogPage::Fails));
    Tell("Failing handler armed");
  }
  void Fails(rtl::TObject*, vcl::TModalResult, const TZQVarArray&) {
    Tell("Handler ran and failed");
    throw EIWZQJQuery("The handler failed on purpose");
  }
  void Maximize(rtl::TObject*, rtl::TStrings*) {
    Ex->GetJQDialogExOptions()->MaximizeDlgEx();
    Tell("Maximize sent");
  }
  void Restore(rtl::TObject*, rtl::TStrings*) {
    Ex->GetJQDialogExOptions()->Restore();
    Tell("Restore sent");
  }
  void Maximized(rtl::TObject*, rtl::TStrings*) { Tell("Extended dialog maximized"); }
  void Restored(rtl::TObject*, rtl::TStrings*) { Tell("Extended dialog restored"); }

  TOrder Order;
  TIWZQJQDialogEx* Ex = nullptr;
  iw::TIWLabel* Result = nullptr;
};

const bool registered = RegisterDemoPage({
    .Group = DemoGroup::DialogsAndMenus,
    .Path = "/messagedialog",
    .Title = "Message dialog",
    .Component = "TIWZQJQMsgDialog",
    .Unit = "IWZQJQMsgDialog",
    .Description = "Message dialogs made by one call whose pressed button comes back to a handler in a later "
                   "request, and an extended dialog maximized and restored from its title bar or the server",
    .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TMessageDialogPage>(s); },
});

}  // namespace
}  // namespace zq::demo
