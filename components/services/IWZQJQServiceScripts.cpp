/*
 * Collects the writer's first-render lines by passing no change list, then joins them unbroken.
 */
#include "components/services/IWZQJQServiceScripts.h"

namespace zq {

std::string ZQOneLineWidgetRenderScript(IIWZQWidgetWriter* AWriter) {
  TIWZQJScript lines;
  AWriter->WriteWidgetScript(&lines, nullptr);
  return ZQReadyScript(ZQLinesText(TZQBreaks::None, lines));
}

}  // namespace zq
