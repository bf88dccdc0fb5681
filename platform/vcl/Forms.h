// Forms and message boxes. There is no screen: whoever hosts the process (the
// design host) answers modal forms and message boxes; with nobody answering,
// a form ends with mrCancel and a message box with Cancel or No at once, so
// that nothing ever waits for a user who is not there.
#pragma once

#include <functional>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"

namespace vcl {

/// A top-level window; shown modally it answers a modal result.
class TForm : public TWinControl {
  RTL_DECLARE_CLASS(TForm, TWinControl)
 public:
  using TWinControl::TWinControl;

  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }
  /// Shows the form until it is answered; the answer is also the form's
  /// ModalResult.
  virtual TModalResult ShowModal();
  /// A form writes the components it owns.
  void GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) override;

 private:
  TModalResult FModalResult = mrNone;
};

/// Answers a modal form (sets what it wants on the form first).
using TShowModalHandler = std::function<TModalResult(TForm*)>;
/// Answers a message box.
using TMessageDlgHandler = std::function<TModalResult(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons)>;
/// Installs the answering party (an empty handler removes it) and answers the
/// previous one.
TShowModalHandler SetShowModalHandler(TShowModalHandler AHandler);
TMessageDlgHandler SetMessageDlgHandler(TMessageDlgHandler AHandler);

/// A message box with the given buttons; the pressed button's result.
TModalResult MessageDlg(const std::string& AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons, int AHelpCtx = 0);
/// The result of a message box nobody answers: Cancel when offered, else No,
/// else mrCancel.
TModalResult UnansweredResult(TMsgDlgButtons AButtons);

}  // namespace vcl
