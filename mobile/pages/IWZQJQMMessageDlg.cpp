/*
 * Shows a message dialog as a jQuery Mobile page and delivers one result to the caller.
 * ShowMsgDialog builds the dialog on the active form and, in a callback, sends its page. A press
 * or a close leads to RequestStep, which, when a result handler is set, moves the state from Open
 * to Pending, runs the executing handler and has the browser call back; DoDialogProcess then
 * delivers the kept result in that second request. FState decides what each step may do, and
 * FHidden records that the page is already closed.
 */
#include "mobile/pages/IWZQJQMMessageDlg.h"

#include "core/framework/options/IWZQAjaxEventCall.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace zq {

// ===========================================================================
// Buttons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMMsgDialogBtn, "IWZQJQMMessageDlg") {
  c.Prop("Btn", &TIWZQJQMMsgDialogBtn::GetBtn, &TIWZQJQMMsgDialogBtn::SetBtn);
}

// The button is also a component owned by the dialog, so the item has to go while the button still
// lives; BeforeDestruction clears the list early for that.
TIWZQJQMMsgDialogBtn::~TIWZQJQMMsgDialogBtn() {
  if (FBtn) FBtn->Free();
}

// Made on first use with the dialog as owner, which ClickEvent later compares to accept a press.
// An item outside a list gets a button without an owner.
TIWZQJQMButton* TIWZQJQMMsgDialogBtn::GetBtn() {
  if (!FBtn) {
    auto* list = static_cast<TIWZQJQMMsgDialogBtnList*>(GetCollection());
    FBtn = rtl::Create<TIWZQJQMButton>(list ? static_cast<rtl::TComponent*>(list->GetDialog()) : nullptr);
  }
  return FBtn;
}

void TIWZQJQMMsgDialogBtn::SetBtn(TIWZQJQMButton* AValue) {
  TIWZQJQMButton* b = GetBtn();
  // The item keeps its own button and takes over caption, tag and options, so the caller's pointer
  // is not stored; null or the item's own button changes nothing.
  if (!AValue || AValue == b) return;
  b->SetCaption(AValue->GetCaption());
  b->SetTag(AValue->GetTag());
  b->SetJQMButtonOptions(AValue->GetJQMButtonOptions());
}

RTL_DEFINE_CLASS(TIWZQJQMMsgDialogBtnList, "IWZQJQMMessageDlg") {}

TIWZQJQMMsgDialogBtnList::TIWZQJQMMsgDialogBtnList(TIWZQJQMMsgDialog* AOwner)
    : TZQCollection(TIWZQJQMMsgDialogBtn::StaticClass()), FDialog(AOwner) {}

rtl::TPersistent* TIWZQJQMMsgDialogBtnList::GetOwner() const { return FDialog; }

// ===========================================================================
// Dialog
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMMsgDialog, "IWZQJQMMessageDlg") {
  using T = TIWZQJQMMsgDialog;
  c.Prop("Buttons", &T::GetButtons, &T::SetButtons);
}

TIWZQJQMMsgDialog::TIWZQJQMMsgDialog(rtl::TComponent* AOwner) : TIWZQJQMDialog(AOwner) {
  // SetButtons ignores a set equal to the present one, so the buttons of the initial set have to
  // be made here.
  if (!IsDesigning()) CreateButtons();
  GetJQMDialogOptions()->GetOnClose()->SetOnEvent(TIWZQEvent(this, &TIWZQJQMMsgDialog::DialogClose));
}

TIWZQJQMMsgDialog::~TIWZQJQMMsgDialog() = default;

void TIWZQJQMMsgDialog::BeforeDestruction() {
  // The session may hold a handler that points to this object, so the registration is given back
  // before anything is torn down.
  FProcessCallback.Release(this);
  // The buttons go before the dialog's own teardown.
  if (FButtonsList) FButtonsList->Clear();
  TIWZQJQMDialog::BeforeDestruction();
}

TIWZQJQMMsgDialogBtnList* TIWZQJQMMsgDialog::GetButtonsList() {
  if (!FButtonsList) FButtonsList = std::make_unique<TIWZQJQMMsgDialogBtnList>(this);
  return FButtonsList.get();
}

void TIWZQJQMMsgDialog::SetButtons(const vcl::TMsgDlgButtons& AValue) {
  if (AValue == FButtons) return;
  FButtons = AValue;
  if (!IsDesigning()) CreateButtons();
}

void TIWZQJQMMsgDialog::CreateButtons() {
  TIWZQJQMMsgDialogBtnList* list = GetButtonsList();
  list->Clear();
  // The index serves as both the button's enum value and the place of its caption, so the two
  // orders must agree. Buttons are made in enum order, however the set was filled.
  for (int i = 0; i < static_cast<int>(IWZQMsgButtonCaptions.size()); ++i) {
    const auto btn = static_cast<vcl::TMsgDlgBtn>(i);
    if (!FButtons.Contains(btn)) continue;
    TIWZQJQMButton* b = list->Add()->GetBtn();
    // A new button is rendered whole: no setter of its own goes out.
    b->DisableAjaxResponse();
    b->SetCaption(IWZQMsgButtonCaptions[i]);
    b->EnableAjaxResponse();
    // The tag carries the modal result that ClickEvent reads back on a press.
    b->SetTag(ZQMsgButtonResult(btn));
    b->GetJQMButtonOptions()->GetEvents()->GetOnVClick()->SetOnEvent(TIWZQEvent(this, &TIWZQJQMMsgDialog::ClickEvent));
  }
}

void TIWZQJQMMsgDialog::EnableButtons(bool AValue) {
  TIWZQJQMMsgDialogBtnList* list = GetButtonsList();
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJQMButton* b = list->GetItems(i)->GetBtn();
    // The dialog's own answer carries the switch, ahead of what it queues
    // next (the buttons' answers would follow it).
    b->DisableAjaxResponse();
    b->SetEnabled(AValue);
    b->EnableAjaxResponse();
    TIWZQJQMButtonOptions* o = b->GetJQMButtonOptions();
    AddJavaScriptToResponse(AValue ? o->jsEnable() : o->jsDisable(), true, true);
  }
}

// Both the registration and the browser's call use this name, so the HTML name must not change
// between the two.
std::string TIWZQJQMMsgDialog::GetDialogProcessName() { return GetHTMLName() + ".DoDialogProcess"; }

void TIWZQJQMMsgDialog::ClickEvent(rtl::TObject* Sender, rtl::TStrings*) {
  // The handler's sender is the button's events object.
  auto* options = dynamic_cast<TIWZQJSon*>(Sender);
  TIWZQJQMCustomButton* button = options ? options->OwnerOf<TIWZQJQMCustomButton>() : nullptr;
  if (button && button->GetOwner() == this) RequestStep(static_cast<vcl::TModalResult>(button->GetTag()));
}

void TIWZQJQMMsgDialog::RequestStep(vcl::TModalResult AResult) {
  // One result per dialog: what the browser sends after it is ordered
  // changes nothing.
  if (FState != TState::Open) return;
  // With nobody to tell, the second request is skipped and the executing handlers are not run
  // either.
  if (!FResultProc && !FOnResult.Assigned()) {
    FState = TState::Delivered;
    GetJQMDialogOptions()->Close();
    return;
  }
  // Set before the handlers run, so a further request made from inside one ends at the check
  // above.
  FState = TState::Pending;
  FPendingResult = AResult;
  EnableButtons(false);
  if (FExecutingProc)
    FExecutingProc(this, AResult);
  else if (FOnExecuting.Assigned())
    FOnExecuting(this, AResult, FData);
  if (iw::TIWApplication* session = iw::gGetWebApplicationThreadVar())
    FProcessCallback.Register(session, GetDialogProcessName(),
                              TIWZQCallBackHandler(this, &TIWZQJQMMsgDialog::DoDialogProcess));
  AddJavaScriptToAjaxResponse(
      ZQAjaxEventCall("&res=" + std::to_string(AResult), GetIWCLName(), GetDialogProcessName()), true, true);
}

void TIWZQJQMMsgDialog::DoDialogProcess(rtl::TStringList*) {
  // The kept result, delivered once; the posted "res" is not trusted.
  if (FState != TState::Pending) return;
  // Changed before the handler is called, so a repeated callback cannot deliver the result twice,
  // even when the handler raises.
  FState = TState::Delivered;
  // A handler that raises leaves the dialog open; its header close button
  // still closes it, and then it goes.
  if (FResultProc)
    FResultProc(this, FPendingResult);
  else if (FOnResult.Assigned())
    FOnResult(this, FPendingResult, FData);
  // Dismissed already: no close follows, the dialog goes now, as the last act.
  if (FHidden)
    Finish();
  else
    GetJQMDialogOptions()->Close();
}

// If the user closes an open dialog that has a result handler, Cancel becomes the pending result;
// DoDialogProcess delivers it, sees FHidden set and finishes instead of closing again.
void TIWZQJQMMsgDialog::DialogClose(rtl::TObject*, rtl::TStrings*) {
  // Closed before any press: Cancel. While a result waits for its delivery
  // the close changes nothing.
  FHidden = true;
  switch (FState) {
    case TState::Open: RequestStep(vcl::mrCancel); break;
    case TState::Pending: break;
    case TState::Delivered: Finish(); break;
  }
}

// Reached from code that runs inside this object's own events, so the end is handed to
// FFreeAfterEvent, through which CallEvent runs too.
void TIWZQJQMMsgDialog::Finish() { FFreeAfterEvent.Finish(this); }

void TIWZQJQMMsgDialog::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  FFreeAfterEvent.Run(this, [&] { TIWZQJQMDialog::CallEvent(AEventPath, AParams, AIsAjax); });
}

// ===========================================================================
// Creators
// ===========================================================================

namespace {

TIWZQJQMMsgDialog* ShowMsgDialog(const std::string& ATitle, const std::string& AMessage,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult,
                                 const TZQVarArray& AData, const TIWZQMMsgDialogResultProc& AResultProc) {
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  if (!session) throw EIWZQJQuery("There is no available session!");
  auto* form = dynamic_cast<iw::TIWForm*>(session->GetActiveForm());
  if (!form) throw EIWZQJQuery("There is no Active Form!");
  auto* dlg = rtl::Create<TIWZQJQMMsgDialog>(form);
  try {
    // Keeps the setters below from answering one by one for a page still being built. The guard
    // switches answers on again when the block is left, also on an exception, and so before the
    // catch block frees the dialog.
    dlg->DisableAjaxResponse();
    struct TEnable {
      TIWZQJQMMsgDialog* D;
      ~TEnable() { D->EnableAjaxResponse(); }
    } enable{dlg};
    dlg->SetName(ZQFindUniqueComponentName(form, "IWZQMsgDialog"));
    dlg->SetParent(form);
    TIWZQJQMDialogOptions* o = dlg->GetJQMDialogOptions();
    o->GetContentOptions()->GetContextHTML()->SetText(AMessage);
    o->GetHeaderOptions()->SetCaption(ATitle);
    o->SetCloseBtn(jqmcbpRight);
    // Rebuilds the button list, so it has to come before the loop that names and parents the
    // buttons.
    dlg->SetButtons(AButtons);
    dlg->SetOnResult(AOnResult);
    dlg->SetData(AData);
    dlg->SetResultProc(AResultProc);
    TIWZQJQMMsgDialogBtnList* list = dlg->GetButtonsList();
    for (int i = 0; i < list->GetCount(); ++i) {
      TIWZQJQMButton* b = list->GetItems(i)->GetBtn();
      b->SetName(ZQFindUniqueComponentName(dlg, "JQMDlgMsgButton" + std::to_string(i)));
      b->SetParent(dlg);
    }
    if (ZQIsCallBack()) {
      // The new page joins the submit form, where jQuery Mobile finds pages,
      // straight into the answer, ahead of the change to it.
      ZQAddJavaScriptToAjaxResponse(
          GetRenderRegionAsyncToHTMLName(dlg, false, "", false, false, rramOldMethod, "", "SubmitForm"), false, true);
      ISuperObject options(new TSuperObject(stObject));
      options->AsObject()->PutB("reverse", true);
      ChangePageToSelector(dlg->GetIDJQuery(), options);
    }
  } catch (...) {
    dlg->Free();
    throw;
  }
  return dlg;
}

}  // namespace

TIWZQJQMMsgDialog* ZQMMessageDlg(const std::string& ATitle, const std::string& AMessage,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult,
                                 const TZQVarArray& AData) {
  return ShowMsgDialog(ATitle, AMessage, AButtons, AOnResult, AData, nullptr);
}

// Passes no event and no data: the procedure gets the dialog and the result alone.
TIWZQJQMMsgDialog* ZQMMessageDlg(const std::string& ATitle, const std::string& AMessage,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMMsgDialogResultProc& AResultProc) {
  return ShowMsgDialog(ATitle, AMessage, AButtons, nullptr, {}, AResultProc);
}

}  // namespace zq
