/*
 * Builds the page's analytics JavaScript as a list of lines. One function supplies the lines that
 * load ga.js; the other puts the queue, the account and the page view in front of them, so these
 * commands are queued before ga.js is requested.
 */
#include "components/services/IWZQJQAnalyticsLoader.h"

#include "core/framework/options/IWZQJQResponse.h"

namespace zq {

std::vector<std::string> ZQAnalyticsScriptLines() {
  return {
      "(function() {",
      "var ga = document.createElement(\"script\");",
      "ga.type = \"text/javascript\";",
      "ga.async = true;",
      "ga.src = (\"https:\" == document.location.protocol ? \"https://ssl\" : \"http://www\") + "
      "\".google-analytics.com/ga.js\";",
      "var s = document.getElementsByTagName(\"script\")[0];",
      "s.parentNode.insertBefore(ga, s);",
      "})();",
  };
}

std::vector<std::string> ZQAnalyticsLoaderLines(const std::string& AAccount) {
  std::vector<std::string> lines = {
      ZQAnalyticsQueueLine,
      TZQScriptWriter("_gaq.push([\"_setAccount\", ").Str(AAccount).Code("]);").Take(),
      "_gaq.push([\"_trackPageview\"]);",
  };
  std::vector<std::string> script = ZQAnalyticsScriptLines();
  // Copied before pop_back destroys it. The eight script lines become seven, and with the three
  // queue lines the loader has ten.
  const std::string last = script.back();
  script.pop_back();
  script.back() += " " + last;
  lines.insert(lines.end(), script.begin(), script.end());
  return lines;
}

}  // namespace zq
