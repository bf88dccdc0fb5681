/*
 * Builds the text of a ready call with TZQScriptWriter: both functions wrap the given lines in an
 * anonymous function, one indenting after each line and answering even without lines, the other
 * returning an empty text then.
 */
#include "components/rich/IWZQJQRichScripts.h"

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

std::string ZQIndentedReadyScript(const std::string& AReady, const TIWZQJScript& ALines) {
  TZQScriptWriter w(AReady);
  w.Code("function(){").Break();
  for (int i = 0; i < ALines.GetCount(); ++i) w.Code(ALines.Get(i)).Break().Code(JQIdent(1));
  return w.Code("});").Break().Take();
}

std::string ZQReadyFunctionScript(const std::string& AReady, const TIWZQJScript& ALines) {
  if (ALines.GetCount() == 0) return {};
  return TZQScriptWriter(AReady)
      .Code("function(){")
      .Break()
      .Code(ZQLinesText(TZQBreaks::AfterEach, ALines))
      .Code("});")
      .Take();
}

}  // namespace zq
