// The showcase's home page: what the system is, and one link per component page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/DemoPages.h"

namespace zq::demo {

/// Escapes text for HTML element content and quoted attribute values.
std::string HtmlEscape(std::string_view text);

/// The home page's complete HTML for the given pages (grouped as listed).
std::string RenderHomePage(const std::vector<DemoPage>& pages);

}  // namespace zq::demo
