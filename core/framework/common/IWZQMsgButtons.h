// The standard buttons of the message dialogs (the desktop one and the
// mobile one): the caption each shows, the modal result it reports, and the
// result handler the dialogs take with the caller's data.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/rtl/System.h"
#include "platform/rtl/Variants.h"
#include "platform/vcl/Dialogs.h"

namespace zq {

/// Values a caller hands to the result handler.
using TZQVarArray = std::vector<rtl::Variant>;
/// Result handler: (the message dialog, the modal result, the caller's data).
using TIWZQMsgDialogEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, vcl::TModalResult AResult, const TZQVarArray& AData)>;

/// The button captions by TMsgDlgBtn (no access-key marks). An application
/// may replace them (translations) before it creates dialogs.
extern std::array<std::string, 12> IWZQMsgButtonCaptions;

/// The modal result a button reports (mbHelp: none, 0).
vcl::TModalResult ZQMsgButtonResult(vcl::TMsgDlgBtn AButton);

}  // namespace zq
