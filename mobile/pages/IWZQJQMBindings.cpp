/*
 * Builds start-up script text for the mobile containers: a rebinding of one event, and a control's
 * first-render statements wrapped for page creation.
 */
#include "mobile/pages/IWZQJQMBindings.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

void ZQJQMBindOffOn(TZQWidgetOps& AOps, const TZQPart& APart, const std::string& AEvent,
                    const std::string& ANamespace, const std::string& AHandler) {
  // Without a namespace the bare event name is used, so Off drops the element's other handlers of
  // that event too.
  const std::string name = ANamespace.empty() ? AEvent : AEvent + "." + ANamespace;
  AOps.At(APart).Off(name).On(name, AHandler);
}

std::string ZQJQMPageCreateWidgetRenderScript(TIWZQJQMContainer* AControl, IIWZQWidgetWriter* AWriter) {
  TIWZQJScript lines;
  AWriter->WriteWidgetScript(&lines, nullptr);
  return ZQJQMPageCreateBindings(AControl, ZQLinesText(TZQBreaks::AfterEach, lines));
}

}  // namespace zq
