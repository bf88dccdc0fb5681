// The start-up script forms several components share around the lines of
// their one method: a ready function in the layouts their pages have always
// had (ZQWidgetRenderScript is the plain one).
#pragma once

#include <string>
#include <string_view>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

/// `AReady` (the ready call) with "function(){", the debug line break, each
/// of `ALines` followed by the debug line break and one level of indent,
/// then "});" and the debug line break (outside debug mode the lines run on
/// with nothing between them).
inline std::string ZQIndentedReadyScript(const std::string& AReady, const TIWZQJScript& ALines) {
  TZQScriptWriter w(AReady);
  w.Code("function(){").Break();
  for (int i = 0; i < ALines.GetCount(); ++i) w.Code(ALines.Get(i)).Break().Code(JQIdent(1));
  return w.Code("});").Break().Take();
}

/// `AReady` (the ready call) with "function(){", the debug line break, each
/// of `ALines` followed by the debug line break, then "});" with no break
/// after it; "" without lines.
inline std::string ZQReadyFunctionScript(const std::string& AReady, const TIWZQJScript& ALines) {
  if (ALines.GetCount() == 0) return {};
  return TZQScriptWriter(AReady)
      .Code("function(){")
      .Break()
      .Code(ZQLinesText(TZQBreaks::AfterEach, ALines))
      .Code("});")
      .Take();
}

/// `AReady` (the ready call) with `AFunction` (the function's opening, as
/// the unit's pages have always spelled it), the debug line break, each of
/// `ALines` followed by the debug line break, then "});" and the debug line
/// break; the ready function is written even without lines.
inline std::string ZQReadyBlockScript(const std::string& AReady, std::string_view AFunction, const TIWZQJScript& ALines) {
  return TZQScriptWriter(AReady)
      .Code(AFunction)
      .Break()
      .Code(ZQLinesText(TZQBreaks::AfterEach, ALines))
      .Code("});")
      .Break()
      .Take();
}

/// The first render of `AWriter` as one line in the ready shorthand: its
/// statements joined with nothing between them (ZQWidgetRenderScript ends
/// each with the debug line break).
inline std::string ZQOneLineWidgetRenderScript(IIWZQWidgetWriter* AWriter) {
  TIWZQJScript lines;
  AWriter->WriteWidgetScript(&lines, nullptr);
  return ZQReadyScript(ZQLinesText(TZQBreaks::None, lines));
}

}  // namespace zq
