#include "components/containers/IWZQJQDialog.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQCustomDialogButton, "IWZQJQDialog") {}

RTL_DEFINE_CLASS(TIWZQJQDialogButtons, "IWZQJQDialog") {}

TIWZQJQDialogButtons::TIWZQJQDialogButtons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQCustomDialogButton::StaticClass()) {}

RTL_DEFINE_CLASS(TIWZQJQDialogTitleIcon, "IWZQJQDialog") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_TITLE_ICON); }

void TIWZQJQDialogTitleIcon::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_TITLE_ICON);
}

RTL_DEFINE_CLASS(TIWZQJQDialogOptions, "IWZQJQDialog") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_OPTIONS); }

void TIWZQJQDialogOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_OPTIONS);
}

}  // namespace zq
