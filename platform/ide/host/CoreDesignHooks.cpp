#include "platform/ide/host/CoreDesignHooks.h"

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "platform/vcl/Forms.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"

namespace ide {

TCoreDesignHooks::TCoreDesignHooks(TDesignHost& AHost, std::vector<std::string> AOpenCommand)
    : FHost(AHost), FPreviousOpenCommand(zq::GetZQDesignOpenCommand()) {
  // The question goes to the host's message box, which takes a scripted
  // answer or ends with No.
  zq::ZQSetDesignConfirmDialog([](const std::string& AText, vcl::TMsgDlgType AType, vcl::TMsgDlgButtons AButtons) {
    return vcl::MessageDlg(AText, AType, AButtons);
  });
  // A web form lives in a session: each designed one gets a session of its
  // own, which nothing serves, kept until the form closes.
  AHost.SetRootFactory([](const rtl::TClassInfo* AClass, std::shared_ptr<void>& AKeepAlive) -> rtl::TComponent* {
    if (!AClass->InheritsFrom(iw::TIWForm::StaticClass()) || !AClass->CanConstruct<iw::TIWForm, iw::TIWApplication&>())
      return nullptr;
    auto session = std::make_shared<iw::TIWApplication>(std::string(32, '0'), "design", "", "");
    iw::TIWForm* form = AClass->Construct<iw::TIWForm, iw::TIWApplication&>(*session);
    AKeepAlive = std::move(session);
    return form;
  });
  AHost.Services().SetOpenCommand(AOpenCommand);
  // The live views' pages are written into the design folder.
  AHost.SetDesignFolderSource([] { return zq::IWZQDesignFolder(); });
  zq::SetZQDesignOpenCommand(std::move(AOpenCommand));
}

TCoreDesignHooks::~TCoreDesignHooks() {
  // Forms made by the factory keep their sessions; new ones are no longer made.
  FHost.SetRootFactory(nullptr);
  zq::ZQSetDesignConfirmDialog(nullptr);
  zq::SetZQDesignOpenCommand(std::move(FPreviousOpenCommand));
}

}  // namespace ide
