#include "platform/ide/host/CoreDesignHooks.h"

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/vcl/Forms.h"

namespace ide {

TCoreDesignHooks::TCoreDesignHooks(TDesignHost& AHost, std::vector<std::string> AOpenCommand)
    : FPreviousOpenCommand(zq::GetZQDesignOpenCommand()) {
  // The question goes to the host's message box, which takes a scripted
  // answer or ends with No.
  zq::ZQSetDesignConfirmDialog([](const std::string& AText, vcl::TMsgDlgType AType, vcl::TMsgDlgButtons AButtons) {
    return vcl::MessageDlg(AText, AType, AButtons);
  });
  AHost.Services().SetOpenCommand(AOpenCommand);
  // The live views' pages are written into the design folder.
  AHost.SetDesignFolderSource([] { return zq::IWZQDesignFolder(); });
  zq::SetZQDesignOpenCommand(std::move(AOpenCommand));
}

TCoreDesignHooks::~TCoreDesignHooks() {
  zq::ZQSetDesignConfirmDialog(nullptr);
  zq::SetZQDesignOpenCommand(std::move(FPreviousOpenCommand));
}

}  // namespace ide
