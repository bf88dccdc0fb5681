#include "demo/HomePage.h"

namespace zq::demo {

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RenderHomePage(const std::vector<DemoPage>& pages) {
  std::string html;
  html.reserve(2048 + pages.size() * 96);
  html +=
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<link rel=\"icon\" href=\"data:,\">\n"
      "<title>IWZQJQ showcase</title>\n"
      "<style>body{font-family:sans-serif;margin:2em;max-width:60em}"
      "h2{margin-top:1.5em;border-bottom:1px solid #ccc}ul{columns:3}</style>\n"
      "</head>\n<body>\n"
      "<h1 id=\"zq-title\">IWZQJQ showcase</h1>\n"
      "<p>Server-side web UI components in C++: every component on a page of its own.</p>\n";
  if (pages.empty()) {
    html += "<p id=\"zq-no-pages\">No component pages yet.</p>\n";
  } else {
    html += "<div id=\"zq-pages\">\n";
    const std::string* group = nullptr;
    for (const DemoPage& p : pages) {
      if (!group || *group != p.Group) {
        if (group) html += "</ul>\n";
        html += "<h2>" + HtmlEscape(p.Group) + "</h2>\n<ul>\n";
        group = &p.Group;
      }
      html += "<li><a href=\"" + HtmlEscape(p.Path) + "\">" + HtmlEscape(p.Title) + "</a></li>\n";
    }
    html += "</ul>\n</div>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace zq::demo
