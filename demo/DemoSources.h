// The showcase's own sources, as it was built: each page shows the file that
// made it (demo/pages/<X>Page.cpp) from this copy, compiled into the program
// (demo/EmbedSources.cmake), never from a file named by a request.
#pragma once

#include <optional>
#include <string_view>

namespace zq::demo {

/// The text of a page file by its path ("demo/pages/ButtonPage.cpp"), or
/// nothing for a file that is not one of the showcase's page files.
std::optional<std::string_view> DemoSourceText(std::string_view path);

}  // namespace zq::demo
