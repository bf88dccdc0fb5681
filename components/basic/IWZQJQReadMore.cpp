/*
 * Publishes the options of the text expander plugin from one member table and picks its script
 * file; the Enable switch is kept beside the table, on the server.
 */
#include "components/basic/IWZQJQReadMore.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQFunc.h"

namespace zq {

std::string IWZQJSReadMore() {
  return ZQJavascriptDebug() ? "jgReadmore/jquery.expander.js" : "jgReadmore/jquery.expander.min.js";
}

RTL_DEFINE_CLASS(TIWZQJQReadMoreOptions, "IWZQJQReadMore") {
  ZQ_OPTION_PUBLISH(c, ZQ_READMORE_OPTIONS);
  c.Prop("Enable", &TIWZQJQReadMoreOptions::GetEnable, &TIWZQJQReadMoreOptions::SetEnable)
      .Default(false)
      .Attribute(zqpaServerOnly);
}

void TIWZQJQReadMoreOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_READMORE_OPTIONS);
}

void TIWZQJQReadMoreOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  // Enable is not a row of the table, so it is put back by hand.
  FEnable = false;
}

}  // namespace zq
