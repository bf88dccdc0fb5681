#include "components/rich/IWZQJQRichScripts.h"

#include "core/framework/common/IWZQJQCommonSettings.h"

namespace zq {

std::string ZQIndentedReadyScript(const std::string& AReady, const TIWZQJScript& ALines) {
  TZQScriptWriter w(AReady);
  w.Code("function(){").Break();
  for (int i = 0; i < ALines.GetCount(); ++i) w.Code(ALines.Get(i)).Break().Code(JQIdent(1));
  return w.Code("});").Break().Take();
}

}  // namespace zq
