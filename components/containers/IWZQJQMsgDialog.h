// The message dialog: a modal dialog made at run time, usually inside an
// event handler, that shows a message with the icon of its kind and a row of
// standard buttons, and reports the pressed button as a modal result to a
// handler (a method with the caller's data, or a closure).
//
// A web request cannot wait for the user, so the answer comes in later
// requests: the press is an event of the button through the dialog's own
// callback; with a result handler the server keeps the result, disables the
// buttons, blocks the browser's close and answers with a call of the
// dialog's second callback ("<name>.DoDialogProcess"), in which the handler
// runs. The result delivered is always the one the server kept at the press:
// the "res" the browser sends back is not trusted, a press while a result is
// pending and any call after the delivery run no handler.
//
// The dialog goes when it is done: at the end of the request that delivered
// its result (or, without a result handler, of the request of the press),
// after the event has returned; its teardown removes the box, the element and
// its hidden inputs from the page and its callbacks are unbound. A close by
// the title bar's icon or the Escape key before any press reports mrCancel
// the same way.
//
// `Message` is HTML (the label shows it as markup): a caller that puts a
// visitor's text into a message escapes it first (rtl::HTMLEscapeText).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/containers/IWZQJQDialog.h"
#include "core/framework/common/IWZQFreeAfterEvent.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQMsgButtons.h"
#include "platform/rtl/Variants.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"

namespace zq {

class TIWZQJQImage;
class TIWZQJQLabel;
class TIWZQJQMsgDialog;

/// Result closure: (the message dialog, the modal result).
using TIWZQMsgDialogResultProc = std::function<void(TIWZQJQMsgDialog*, vcl::TModalResult)>;

/// The dialog titles by TMsgDlgType (the entry of mtCustom is not used: that
/// title is the server controller's `Title`). Replaceable like the captions.
extern std::array<std::string, 5> IWZQMsgDlgTitles;

/// The message dialog.
class TIWZQJQMsgDialog : public TIWZQJQDialog {
  RTL_DECLARE_CLASS(TIWZQJQMsgDialog, TIWZQJQDialog)

 public:
  /// An information message with an OK button (title, picture, label and
  /// button are made at once, outside design mode).
  explicit TIWZQJQMsgDialog(rtl::TComponent* AOwner);
  ~TIWZQJQMsgDialog() override;
  void AfterConstruction() override;

  vcl::TMsgDlgType GetDlgType() const { return FDlgType; }
  void SetDlgType(vcl::TMsgDlgType AValue);
  const std::string& GetMessage() const { return FMessage; }
  void SetMessage(const std::string& AValue);
  const vcl::TMsgDlgButtons& GetButtons() const { return FButtons; }
  void SetButtons(const vcl::TMsgDlgButtons& AValue);
  vcl::TMsgDlgBtn GetDefaultButton() const { return FDefaultButton; }
  void SetDefaultButton(vcl::TMsgDlgBtn AValue);
  const TIWZQMsgDialogEvent& GetOnResult() const { return FOnResult; }
  void SetOnResult(const TIWZQMsgDialogEvent& AValue) { FOnResult = AValue; }
  const TIWZQMsgDialogEvent& GetOnExecuting() const { return FOnExecuting; }
  void SetOnExecuting(const TIWZQMsgDialogEvent& AValue) { FOnExecuting = AValue; }
  const TIWZQMsgDialogResultProc& GetResultProc() const { return FResultProc; }
  void SetResultProc(const TIWZQMsgDialogResultProc& AValue) { FResultProc = AValue; }
  const TIWZQMsgDialogResultProc& GetExecutingProc() const { return FExecutingProc; }
  void SetExecutingProc(const TIWZQMsgDialogResultProc& AValue) { FExecutingProc = AValue; }
  const TZQVarArray& GetData() const { return FData; }
  void SetData(const TZQVarArray& AValue) { FData = AValue; }
  /// The picture of the kind (null for mtCustom).
  TIWZQJQImage* GetImage() const { return FImage; }
  /// The label showing `Message`.
  TIWZQJQLabel* GetLabel_() const { return FLabel; }

  /// Renames the picture and the label after the dialog.
  void SetName(const std::string& AValue) override;

  /// The modal result of a button (mbHelp: none, 0).
  static vcl::TModalResult BtnToRes(vcl::TMsgDlgBtn AButton);
  /// A new icon of the kind (null for mtCustom).
  std::unique_ptr<vcl::TIcon> CreateIcon();

  // --- the answer protocol -----------------------------------------------------------
  /// The server event of every button: orders the button's result.
  void ClickEvent(rtl::TObject* Sender, rtl::TStrings* AParams);
  /// With a result handler: keeps the result, disables the buttons, blocks
  /// closing and queues the call of the second callback; without one: the
  /// dialog closes and goes at the end of the request. Nothing while a result
  /// waits for its delivery; after a failed delivery a press closes the
  /// dialog (the result is never delivered twice).
  void OrderRequest(vcl::TModalResult AResult);
  /// The second callback: delivers the kept result once (the posted "res"
  /// is ignored); the dialog goes at the end of the request. A handler that
  /// raises leaves the dialog open and usable again (its buttons, the Escape
  /// key and closing as they were before the press), its error shown in the
  /// browser as a failed callback's.
  void DoDialogProcess(rtl::TStringList* AParams);
  /// Calls the result handler; when it raises, closing is allowed again
  /// before the exception passes on.
  void CallResult(vcl::TModalResult AResult);
  /// The server event of the browser's close: closed before any press it
  /// orders mrCancel, afterwards the dialog goes.
  void DialogClose(rtl::TObject* Sender, rtl::TStrings* AParams);
  /// Whether a result waits for its delivery.
  bool GetResultPending() const { return FState == TState::Pending; }
  /// The name of the second callback: the HTML name + ".DoDialogProcess".
  std::string GetDialogProcessName();

  /// Runs the event, then frees the dialog when the event settled it.
  void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) override;

 protected:
  void BeforeDestruction() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  /// Failed: the result handler raised; the dialog waits for the user to close it.
  enum class TState { Open, Pending, Delivered, Failed };
  void SetTitle();
  void CreateImage();
  void CreateMessage();
  void CreateButtons();
  void SetDefButton();
  void SetNames();
  /// The browser may close the dialog (beforeClose answers `AValue`).
  void AllowClose(bool AValue);
  /// Frees the dialog now, or at the end of the running event.
  void Finish();
  /// While a result is delivered: the buttons disabled, Escape off, closing
  /// blocked (what they were is kept); Unlock sets them back.
  void Lock();
  void Unlock();

  vcl::TMsgDlgType FDlgType = vcl::mtInformation;
  std::string FMessage;
  vcl::TMsgDlgButtons FButtons{vcl::mbOK};
  vcl::TMsgDlgBtn FDefaultButton = vcl::mbOK;
  TIWZQMsgDialogEvent FOnResult;
  TIWZQMsgDialogEvent FOnExecuting;
  TIWZQMsgDialogResultProc FResultProc;
  TIWZQMsgDialogResultProc FExecutingProc;
  TZQVarArray FData;
  TIWZQJQImage* FImage = nullptr;
  TIWZQJQLabel* FLabel = nullptr;
  TState FState = TState::Open;
  vcl::TModalResult FPendingResult = vcl::mrNone;
  bool FCloseOnEscapeBeforeLock = true;
  std::vector<bool> FDisabledBeforeLock;
  TZQFreeAfterEvent FFreeAfterEvent;
  TZQOwnCallBack FProcessCallback;
};

// ---------------------------------------------------------------------------
// Creators. Each makes a message dialog on the session's active form (named
// "IWZQMsgDialog", "IWZQMsgDialog1", ...), modal, centred or at X, Y; the
// IWZQMessageDlg* functions also render it into the page during a callback
// (outside one it comes with the next full render). Raise EIWZQJQuery "There
// is no available session!" or "There is no Active Form!"; a failure while
// the dialog is set up frees it again.
// ---------------------------------------------------------------------------

TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult,
                                          const TZQVarArray& AData = {});
TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                          const TIWZQMsgDialogEvent& AOnResult, const TZQVarArray& AData = {});
TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons,
                                          const TIWZQMsgDialogResultProc& AResultProc);
TIWZQJQMsgDialog* IWZQCreateMessageDialog(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                          const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                          const TIWZQMsgDialogResultProc& AResultProc);

TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult = nullptr,
                                 const TZQVarArray& AData = {});
TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                 const TIWZQMsgDialogEvent& AOnResult, const TZQVarArray& AData = {});
TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogResultProc& AResultProc);
TIWZQJQMsgDialog* IWZQMessageDlg(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                 const vcl::TMsgDlgButtons& AButtons, vcl::TMsgDlgBtn ADefaultButton,
                                 const TIWZQMsgDialogResultProc& AResultProc);

TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y,
                                    const TIWZQMsgDialogEvent& AOnResult = nullptr, const TZQVarArray& AData = {});
TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y, vcl::TMsgDlgBtn ADefaultButton,
                                    const TIWZQMsgDialogEvent& AOnResult, const TZQVarArray& AData = {});
TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y,
                                    const TIWZQMsgDialogResultProc& AResultProc);
TIWZQJQMsgDialog* IWZQMessageDlgPos(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                    const vcl::TMsgDlgButtons& AButtons, int X, int Y, vcl::TMsgDlgBtn ADefaultButton,
                                    const TIWZQMsgDialogResultProc& AResultProc);

/// The label sizes itself and the dialog's height is "auto" (long texts).
TIWZQJQMsgDialog* IWZQMessageDlgEx(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                   const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogEvent& AOnResult = nullptr,
                                   const TZQVarArray& AData = {});
TIWZQJQMsgDialog* IWZQMessageDlgEx(const std::string& AMessage, vcl::TMsgDlgType ADlgType,
                                   const vcl::TMsgDlgButtons& AButtons, const TIWZQMsgDialogResultProc& AResultProc,
                                   const TZQVarArray& AData = {});

}  // namespace zq
