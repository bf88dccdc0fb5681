// The start-up script form several service components share.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// The writer's first-render lines run on in one line inside
/// "$(function(){...});" ("" when it writes none): the start of a plugin
/// whose one call stands alone in its ready function.
std::string ZQOneLineWidgetRenderScript(IIWZQWidgetWriter* AWriter);

}  // namespace zq
