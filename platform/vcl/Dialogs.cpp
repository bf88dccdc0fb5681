/*
 * Maps message dialog kinds and buttons to their captions and modal results through stateless
 * lookups.
 */
#include "platform/vcl/Dialogs.h"

namespace vcl {

std::string MsgDlgCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return SMsgDlgWarning;
    case mtError: return SMsgDlgError;
    case mtInformation: return SMsgDlgInformation;
    case mtConfirmation: return SMsgDlgConfirm;
    case mtCustom: break;
  }
  return {};
}

std::string MsgDlgButtonCaption(TMsgDlgBtn button) {
  // Indexed by the button's value, so the entries must keep the order of TMsgDlgBtn; the range
  // check below turns other values into an empty caption.
  static const char* const captions[] = {SMsgDlgYes,   SMsgDlgNo,     SMsgDlgOK,      SMsgDlgCancel,
                                         SMsgDlgAbort, SMsgDlgRetry,  SMsgDlgIgnore,  SMsgDlgAll,
                                         SMsgDlgNoToAll, SMsgDlgYesToAll, SMsgDlgHelp, SMsgDlgClose};
  return button >= mbYes && button <= mbClose ? captions[button] : "";
}

TModalResult MsgDlgButtonResult(TMsgDlgBtn button) {
  // Same order as TMsgDlgBtn, not that of the result numbers: mbYes comes first yet gives mrYes,
  // 6.
  static const TModalResult results[] = {mrYes,   mrNo,    mrOk,       mrCancel,   mrAbort, mrRetry,
                                         mrIgnore, mrAll,  mrNoToAll, mrYesToAll, mrHelp,  mrClose};
  return button >= mbYes && button <= mbClose ? results[button] : mrNone;
}

}  // namespace vcl
