// The showcase's home page: what the system is, and its pages by group, each
// as a link with a line of what it shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/DemoPages.h"

namespace zq::demo {

/// Escapes text for HTML element content and quoted attribute values.
std::string HtmlEscape(std::string_view text);

/// The home page's complete HTML for the given pages (in DemoPages() order):
/// every group of DemoGroups() with its folder and its pages, or a note that
/// it has none yet.
std::string RenderHomePage(const std::vector<DemoPage>& pages);

}  // namespace zq::demo
