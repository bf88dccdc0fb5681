// The showcase's home page: what the system is, and its pages by group, each
// as a link with a line of what it shows, with a filter box over them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/DemoPages.h"

namespace zq::demo {

/// Escapes text for HTML element content and quoted attribute values.
std::string HtmlEscape(std::string_view text);

/// The home page's complete HTML for the given pages (in DemoPages() order):
/// a filter box over the pages' names, components, folders and descriptions
/// (kept across a reload and the way Back), and every group of
/// DemoGroups() that has pages, with the folders of its components and its
/// pages (a group with no page yet is left out).
std::string RenderHomePage(const std::vector<DemoPage>& pages);

}  // namespace zq::demo
