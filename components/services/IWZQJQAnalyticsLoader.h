// The classic asynchronous analytics loader: the "_gaq" command queue and the
// lines that load ga.js behind it. The share buttons and the analytics
// tracker join these lines each their own way; the lines exist once, here.
#pragma once

#include <string>
#include <vector>

namespace zq {

/// The command queue's declaration, the first line of every loader.
inline constexpr const char* ZQAnalyticsQueueLine = "var _gaq = _gaq || [];";

/// The lines that load ga.js (by the page's protocol) and put its script tag
/// before the page's first: "(function() {" ... "s.parentNode.insertBefore(ga, s);", "})();".
std::vector<std::string> ZQAnalyticsScriptLines();

/// The whole loader for one account (the account a string literal), as the
/// share buttons write it: the queue with the account and its page view, then
/// the script lines, the last two joined in one.
std::vector<std::string> ZQAnalyticsLoaderLines(const std::string& AAccount);

}  // namespace zq
