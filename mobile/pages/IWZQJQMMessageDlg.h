// The mobile message dialog: a server event handler asks the user a question
// in one call. A dialog page is made on the active form with the title, the
// message and one mobile button per requested standard button, and shown in
// the same callback; the pressed button (or a dismissal: Cancel) reaches the
// result handler in a second callback of the dialog's own.
//
// The result delivered is the one the server kept at the press: the "res"
// the browser sends back is not trusted; a press while a result is pending
// runs no handler, and nothing runs after the delivery. While the result is
// pending the buttons are disabled (the framework refuses their events).
// The dialog goes at the "pagehide" of its close, after that event has
// returned; its callback is unbound and its element leaves the page.
//
// The message is markup (`ContextHTML`): a caller that puts a visitor's text
// into it escapes it first (HTMLEscape). The title and captions are text.
#pragma once

#include <functional>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQFreeAfterEvent.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQMsgButtons.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMDialog.h"

namespace zq {

class TIWZQJQMMsgDialog;

/// Result closure: (the message dialog, the modal result).
using TIWZQMMsgDialogResultProc = std::function<void(TIWZQJQMMsgDialog*, vcl::TModalResult)>;

/// One shown button.
class TIWZQJQMMsgDialogBtn : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMMsgDialogBtn, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  ~TIWZQJQMMsgDialogBtn() override;
  /// Made on first use, owned by the message dialog, freed with the item.
  TIWZQJQMButton* GetBtn();
  void SetBtn(TIWZQJQMButton* AValue);

 private:
  TIWZQJQMButton* FBtn = nullptr;
};

/// The shown buttons, in the order of the standard buttons.
class TIWZQJQMMsgDialogBtnList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQMMsgDialogBtnList, TZQCollection)

 public:
  explicit TIWZQJQMMsgDialogBtnList(TIWZQJQMMsgDialog* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQMMsgDialogBtn* Add() { return static_cast<TIWZQJQMMsgDialogBtn*>(TZQCollection::Add()); }
  TIWZQJQMMsgDialogBtn* GetItems(int AIndex) const { return Items<TIWZQJQMMsgDialogBtn>(AIndex); }
  TIWZQJQMMsgDialog* GetDialog() const { return FDialog; }

 private:
  TIWZQJQMMsgDialog* FDialog;
};

/// The message dialog page.
class TIWZQJQMMsgDialog : public TIWZQJQMDialog {
  RTL_DECLARE_CLASS(TIWZQJQMMsgDialog, TIWZQJQMDialog)

 public:
  /// An OK button; the dialog's close ("pagehide") reaches the server.
  explicit TIWZQJQMMsgDialog(rtl::TComponent* AOwner);
  ~TIWZQJQMMsgDialog() override;

  const vcl::TMsgDlgButtons& GetButtons() const { return FButtons; }
  /// A new set rebuilds the buttons (outside design mode).
  void SetButtons(const vcl::TMsgDlgButtons& AValue);
  TIWZQJQMMsgDialogBtnList* GetButtonsList();
  const TIWZQMsgDialogEvent& GetOnResult() const { return FOnResult; }
  void SetOnResult(const TIWZQMsgDialogEvent& AValue) { FOnResult = AValue; }
  const TIWZQMsgDialogEvent& GetOnExecuting() const { return FOnExecuting; }
  void SetOnExecuting(const TIWZQMsgDialogEvent& AValue) { FOnExecuting = AValue; }
  const TIWZQMMsgDialogResultProc& GetResultProc() const { return FResultProc; }
  void SetResultProc(const TIWZQMMsgDialogResultProc& AValue) { FResultProc = AValue; }
  const TIWZQMMsgDialogResultProc& GetExecutingProc() const { return FExecutingProc; }
  void SetExecutingProc(const TIWZQMMsgDialogResultProc& AValue) { FExecutingProc = AValue; }
  const TZQVarArray& GetData() const { return FData; }
  void SetData(const TZQVarArray& AValue) { FData = AValue; }

  // --- the answer protocol -----------------------------------------------------------
  /// The server event of every button: orders the button's result.
  void ClickEvent(rtl::TObject* Sender, rtl::TStrings* AParams);
  /// With a result handler: keeps the result, disables the buttons, runs
  /// the executing handler and queues the call of the second callback;
  /// without one: closes. Nothing once a result was ordered.
  void RequestStep(vcl::TModalResult AResult);
  /// The second callback: delivers the kept result once (the posted "res"
  /// is ignored) and closes. A handler that raises leaves the dialog open
  /// with its buttons enabled again: the user can still close it.
  void DoDialogProcess(rtl::TStringList* AParams);
  /// The "pagehide" of the dialog: closed before any press it orders
  /// mrCancel; after the delivery (or a press without handler) the dialog goes.
  void DialogClose(rtl::TObject* Sender, rtl::TStrings* AParams);
  bool GetResultPending() const { return FState == TState::Pending; }
  /// The HTML name + ".DoDialogProcess".
  std::string GetDialogProcessName();
  /// Runs the event, then frees the dialog when the event settled it.
  void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) override;

 protected:
  void BeforeDestruction() override;

 private:
  enum class TState { Open, Pending, Delivered };
  void CreateButtons();
  void EnableButtons(bool AValue);
  void Finish();

  vcl::TMsgDlgButtons FButtons{vcl::mbOK};
  std::unique_ptr<TIWZQJQMMsgDialogBtnList> FButtonsList;
  TIWZQMsgDialogEvent FOnResult;
  TIWZQMsgDialogEvent FOnExecuting;
  TIWZQMMsgDialogResultProc FResultProc;
  TIWZQMMsgDialogResultProc FExecutingProc;
  TZQVarArray FData;
  TState FState = TState::Open;
  vcl::TModalResult FPendingResult = vcl::mrNone;
  TZQFreeAfterEvent FFreeAfterEvent;
  bool FHidden = false;  // closed in the browser ("pagehide")
  TZQOwnCallBack FProcessCallback;
};

/// Asks the user: a message dialog on the session's active form ("IWZQMsgDialog",
/// "IWZQMsgDialog1", ...), shown at once during a callback (outside one it
/// comes, unshown, with the next page). Raises EIWZQJQuery "There is no
/// available session!" or "There is no Active Form!"; a failure while the
/// dialog is set up frees it and passes on.
TIWZQJQMMsgDialog* ZQMMessageDlg(const std::string& ATitle, const std::string& AMessage,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult,
                                 const TZQVarArray& AData = {});
TIWZQJQMMsgDialog* ZQMMessageDlg(const std::string& ATitle, const std::string& AMessage,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMMsgDialogResultProc& AResultProc);

}  // namespace zq
