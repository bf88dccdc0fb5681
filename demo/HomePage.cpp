#include "demo/HomePage.h"

#include "demo/PageFrame.h"

namespace zq::demo {

namespace {

constexpr const char* kHomeCss =
    "body{font-family:sans-serif}"
    "main{margin:0 20px 32px;max-width:64em}"
    "#zq-groups{margin:0 0 8px;padding:0;list-style:none}"
    "#zq-groups li{display:inline-block;margin:0 12px 4px 0}"
    "section h2{margin:24px 0 2px;border-bottom:1px solid #ccc}"
    ".zq-summary{margin:2px 0 6px;color:#555}"
    ".zq-none{color:#888;font-style:italic}"
    "dl.zq-pages{margin:4px 0}dl.zq-pages dt{margin-top:6px}dl.zq-pages dd{margin:0 0 0 1.5em;color:#333}";

}  // namespace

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
  html.reserve(6144 + pages.size() * 256);
  html +=
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>";
  html += kSuiteName;
  html += "</title>\n";
  html += FrameHeadLines();
  html += "<style>";
  html += kHomeCss;
  html += "</style>\n</head>\n<body>\n<header id=\"zq-frame\">\n<h1 id=\"zq-title\">";
  html += kSuiteName;
  html +=
      "</h1>\n<p>Server-side web UI components in C++: every component on a page of its own, grouped as the "
      "suite's subsystems. Each page names its component, the unit and folder it lives in, and its own source "
      "file under <code>demo/pages/</code>.</p>\n</header>\n<main>\n<ul id=\"zq-groups\">\n";
  for (const DemoGroupInfo& g : DemoGroups())
    html += std::string("<li><a href=\"#") + g.Id + "\">" + HtmlEscape(g.Heading) + "</a></li>\n";
  html += "</ul>\n<div id=\"zq-pages\">\n";
  for (const DemoGroupInfo& g : DemoGroups()) {
    html += std::string("<section id=\"") + g.Id + "\">\n<h2>" + HtmlEscape(g.Heading) + "</h2>\n";
    html += "<p class=\"zq-summary\">" + HtmlEscape(g.Summary) + " &middot; components in <code>" +
            HtmlEscape(g.Folder) + "/</code></p>\n";
    bool any = false;
    for (const DemoPage& p : pages) {
      if (p.Group != g.Group) continue;
      if (!any) html += "<dl class=\"zq-pages\">\n";
      any = true;
      html += "<dt><a href=\"" + HtmlEscape(p.Path) + "\" data-source=\"" + HtmlEscape(p.Source) + "\">" +
              HtmlEscape(p.Title) + "</a></dt>\n<dd>" + HtmlEscape(p.Description) + "</dd>\n";
    }
    html += any ? "</dl>\n" : "<p class=\"zq-none\">No pages yet.</p>\n";
    html += "</section>\n";
  }
  html += "</div>\n</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace zq::demo
