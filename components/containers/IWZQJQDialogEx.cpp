#include "components/containers/IWZQJQDialogEx.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"

namespace zq {

// ===========================================================================
// Icons and events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogExOptionsIcons, "IWZQJQDialogEx") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_EX_ICONS); }

void TIWZQJQCustomDialogExOptionsIcons::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_EX_ICONS);
}

RTL_DEFINE_CLASS(TIWZQJQCustomDialogExOptionsEvents, "IWZQJQDialogEx") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_EX_EVENTS); }

void TIWZQJQCustomDialogExOptionsEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_EX_EVENTS);
}

std::string TIWZQJQCustomDialogExOptionsEvents::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = false;
  auto* func = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  if (!func) return {};
  // The page's controls follow the dialog's new size.
  const std::string member = func->GetMemberName();
  return member == "maximize" || member == "restore" ? ZQJQuery + "(window).resize();" : std::string();
}

// ===========================================================================
// TIWZQJQCustomDialogExOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogExOptions, "IWZQJQDialogEx") { ZQ_OPTION_PUBLISH(c, ZQ_DIALOG_EX_OPTIONS); }

void TIWZQJQCustomDialogExOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  GetEvents();
}

void TIWZQJQCustomDialogExOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DIALOG_EX_OPTIONS);
}

bool TIWZQJQCustomDialogExOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (APropName == "DblClick" && GetDblClick() == jqdedcDefault) {
    AJson->PutB("dblclick", false);
    return true;
  }
  if (APropName == "TitleBar" && GetTitleBar() == jqdetbDefault) {
    AJson->PutB("titlebar", false);
    return true;
  }
  return TIWZQJSon::GetCustomJq(APropName, AJson);
}

std::string TIWZQJQCustomDialogExOptions::jsCall(const char* AMethod) {
  IIWZQJSContainer* c = GetZQJSContainer();
  return (c ? c->GetIDJQuery() : std::string()) + GetJsPrefix() + "(\"" + AMethod + "\")";
}

void TIWZQJQCustomDialogExOptions::Queue(const std::string& AScript) {
  if (IIWZQJSContainer* c = GetZQJSContainer()) c->AddJavaScriptToResponse(AScript + ";", true, true);
}

// ===========================================================================
// TIWZQJQCustomDialogEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomDialogEx, "IWZQJQDialogEx") {}

TIWZQJQCustomDialogEx::~TIWZQJQCustomDialogEx() { FExOptions.Free(); }

void TIWZQJQCustomDialogEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQCustomDialog::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.dialogextend.js"
                                 : "jquery_ui/plugins/jquery.dialogextend.min.js");
}

std::string TIWZQJQCustomDialogEx::GetRenderScript() {
  const std::string n = ZQIfDebug("\r\n");
  return TIWZQJQCustomDialog::GetRenderScript() + JQueryReady(false) + "function(){" + n + ZQJQuery + "(\"#" +
         GetJQHTMLName() + "\").dialogExtend(" + JSonLiteral(GetJQDialogExOptions()->GetJSon()) + ");" + n +
         ZQIfDebug("  ") + "});" + n;
}

RTL_DEFINE_CLASS(TIWZQJQDialogEx, "IWZQJQDialogEx") {
  using T = TIWZQJQDialogEx;
  ZQPublishDialog(c);
  c.Prop("HorzScrollBar", &T::GetHorzScrollBar, &T::SetHorzScrollBar);
  c.Prop("VertScrollBar", &T::GetVertScrollBar, &T::SetVertScrollBar);
  c.Prop("JQDialogExOptions", &T::GetJQDialogExOptions, &T::SetJQDialogExOptions).Stored(&T::HasJQDialogExOptions);
}

}  // namespace zq
