/*
 * Answers modal forms and message boxes through two process-wide handlers, with fixed results when
 * none is installed. ShowModal and MessageDlg look their handler up at each call, so a swapped
 * handler counts from the next call on.
 */
#include "platform/vcl/Forms.h"

namespace vcl {

RTL_DEFINE_CLASS(TForm, "Forms") {}

namespace {
TShowModalHandler& ModalHandler() {
  static TShowModalHandler h;
  return h;
}
TMessageDlgHandler& MessageHandler() {
  static TMessageDlgHandler h;
  return h;
}
}  // namespace

TModalResult TForm::ShowModal() {
  // Clears the answer of an earlier showing before the handler can read it.
  FModalResult = mrNone;
  TModalResult r = ModalHandler() ? ModalHandler()(this) : mrCancel;
  // A handler that returns mrNone counts as cancelling. Its return value also overrides any
  // ModalResult it set on the form.
  if (r == mrNone) r = mrCancel;
  FModalResult = r;
  return r;
}

void TForm::GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) { GetOwnedChildren(*this, proc, root); }

TShowModalHandler SetShowModalHandler(TShowModalHandler AHandler) {
  std::swap(ModalHandler(), AHandler);
  return AHandler;
}

TMessageDlgHandler SetMessageDlgHandler(TMessageDlgHandler AHandler) {
  std::swap(MessageHandler(), AHandler);
  return AHandler;
}

TModalResult UnansweredResult(TMsgDlgButtons AButtons) {
  if (AButtons.Contains(mbCancel)) return mrCancel;
  if (AButtons.Contains(mbNo)) return mrNo;
  return mrCancel;
}

TModalResult MessageDlg(const std::string& AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons, int) {
  if (!MessageHandler()) return UnansweredResult(AButtons);
  return MessageHandler()(AMsg, AType, AButtons);
}

}  // namespace vcl
