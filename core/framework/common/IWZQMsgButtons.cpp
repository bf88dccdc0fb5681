/*
 * Holds the replaceable button captions and maps each dialog button to its modal result.
 */
#include "core/framework/common/IWZQMsgButtons.h"

namespace zq {

std::array<std::string, 12> IWZQMsgButtonCaptions = {
    "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "No to All", "Yes to All", "Help", "Close"};

vcl::TModalResult ZQMsgButtonResult(vcl::TMsgDlgBtn AButton) {
  switch (AButton) {
    case vcl::mbYes: return vcl::mrYes;
    case vcl::mbNo: return vcl::mrNo;
    case vcl::mbOK: return vcl::mrOk;
    case vcl::mbCancel: return vcl::mrCancel;
    case vcl::mbAbort: return vcl::mrAbort;
    case vcl::mbRetry: return vcl::mrRetry;
    case vcl::mbIgnore: return vcl::mrIgnore;
    case vcl::mbAll: return vcl::mrAll;
    case vcl::mbNoToAll: return vcl::mrNoToAll;
    case vcl::mbYesToAll: return vcl::mrYesToAll;
    case vcl::mbHelp: return vcl::mrNone;
    case vcl::mbClose: return vcl::mrClose;
  }
  // The switch has no default, so a value outside the listed buttons ends here and reports mrNone,
  // the same as mbHelp.
  return vcl::mrNone;
}

}  // namespace zq
