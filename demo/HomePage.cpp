/*
 * Builds the showcase's home page as one HTML string. RenderHomePage first sorts the given pages
 * into groups, then writes the links to the groups, the sections with their pages and, last, the
 * filter script. The script works on the ids, data attributes and dt/dd pairs written here, so
 * markup and script have to change together.
 */
#include "demo/HomePage.h"

#include <algorithm>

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
    "#zq-filter-line{margin:0 0 10px}#zq-filter{margin-left:8px;width:22em;font-size:14px;padding:3px 6px}"
    "#zq-filter-none{color:#555;font-style:italic}"
    "dl.zq-pages{margin:4px 0}dl.zq-pages dt{margin-top:6px}dl.zq-pages dd{margin:0 0 0 1.5em;color:#333}";

/// The home page's filter: the pages whose title, component, folder (as the
/// group's line shows it) or description hold every typed word stay listed, a
/// group with none of them goes. The filter is kept with the page's entry in
/// the browser's history, so that a reload or the way Back shows the list as
/// it was left; a value the browser itself puts back into the box is applied
/// as well: the list always agrees with the box.
constexpr const char* kFilterScript = R"(
(function () {
  var box = document.getElementById("zq-filter");
  function apply() {
    var words = box.value.toLowerCase().split(/\s+/).filter(function (w) { return w !== ""; });
    var any = false;
    document.querySelectorAll("#zq-pages section").forEach(function (section) {
      var shown = 0;
      section.querySelectorAll("dt").forEach(function (dt) {
        var a = dt.querySelector("a"), dd = dt.nextElementSibling;
        var text = (a.textContent + " " + a.getAttribute("data-component") + " " + a.getAttribute("data-folder") +
          " " + dd.textContent).toLowerCase();
        var match = words.every(function (w) { return text.indexOf(w) >= 0; });
        dt.hidden = dd.hidden = !match;
        if (match) shown++;
      });
      section.hidden = shown === 0;
      var link = document.querySelector('#zq-groups a[href="#' + section.id + '"]');
      if (link) link.parentNode.hidden = shown === 0;
      if (shown) any = true;
    });
    document.getElementById("zq-filter-none").hidden = any;
  }
  box.addEventListener("input", function () {
    history.replaceState(Object.assign({}, history.state, { zqFilter: box.value }), "");
    apply();
  });
  var kept = history.state && history.state.zqFilter;
  if (!box.value && typeof kept === "string") box.value = kept;
  window.addEventListener("pageshow", apply);
  apply();
})();
)";

}  // namespace

// Works byte by byte; UTF-8 text passes unchanged, because the bytes of its multi-byte characters
// lie above 0x7F and match no case. Escape a text once: a second pass would escape the ampersands
// of the first.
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

// Works in two passes, because the links at the top need to know which groups have pages before
// the first section is written. An empty page list still gives a complete document, with no groups
// in it.
std::string RenderHomePage(const std::vector<DemoPage>& pages) {
  // Only the groups that have pages, each with the folders its components come from.
  struct Shown {
    // Points into the list from DemoGroups(), which therefore must outlive the writing below; the
    // page pointers likewise rely on the caller's vector.
    const DemoGroupInfo* Group;
    std::vector<const DemoPage*> Pages;
    std::vector<std::string> Folders;
  };
  std::vector<Shown> groups;
  for (const DemoGroupInfo& g : DemoGroups()) {
    Shown shown{&g, {}, {}};
    for (const DemoPage& p : pages) {
      // Pages keep the order of the given vector within their group; a page whose group is not in
      // DemoGroups() is not listed.
      if (p.Group != g.Group) continue;
      shown.Pages.push_back(&p);
      std::string folder = FolderOf(p);
      // Adds a folder once however many of the group's pages share it; the sort after the loop
      // makes the list independent of the page order.
      if (std::find(shown.Folders.begin(), shown.Folders.end(), folder) == shown.Folders.end())
        shown.Folders.push_back(std::move(folder));
    }
    std::sort(shown.Folders.begin(), shown.Folders.end());
    if (!shown.Pages.empty()) groups.push_back(std::move(shown));
  }

  std::string html;
  // An estimate that spares reallocations: 100 pages reserve 8192 + 32000 = 40192 bytes. Longer
  // output still grows the string.
  html.reserve(8192 + pages.size() * 320);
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
      "suite's subsystems. Each page names its component, the unit and folder it lives in, and shows its own "
      "source file from <code>demo/pages/</code>.</p>\n</header>\n<main>\n"
      "<p id=\"zq-filter-line\"><label for=\"zq-filter\">Filter the components</label> "
      "<input type=\"search\" id=\"zq-filter\" placeholder=\"name or description\" autocomplete=\"off\"></p>\n"
      "<p id=\"zq-filter-none\" hidden>No component matches the filter.</p>\n<ul id=\"zq-groups\">\n";
  // The script finds a group's link by its href, "#" followed by the section's id, and hides the
  // list item around it, so both places must use the same Id.
  for (const Shown& s : groups)
    html += std::string("<li><a href=\"#") + s.Group->Id + "\">" + HtmlEscape(s.Group->Heading) + "</a></li>\n";
  html += "</ul>\n<div id=\"zq-pages\">\n";
  for (const Shown& s : groups) {
    const DemoGroupInfo& g = *s.Group;
    html += std::string("<section id=\"") + g.Id + "\">\n<h2>" + HtmlEscape(g.Heading) + "</h2>\n";
    html += "<p class=\"zq-summary\">" + HtmlEscape(g.Summary) + " &middot; components in ";
    for (std::size_t i = 0; i < s.Folders.size(); ++i)
      html += (i ? ", <code>" : "<code>") + HtmlEscape(s.Folders[i]) + "/</code>";
    html += "</p>\n<dl class=\"zq-pages\">\n";
    for (const DemoPage* p : s.Pages) {
      // The dd must directly follow its dt, since the script takes it as nextElementSibling. The
      // folder ends in a slash here as in the summary line, so typing the slash matches too.
      html += "<dt><a href=\"" + HtmlEscape(DemoUrl(p->Path)) + "\" data-source=\"" + HtmlEscape(p->Source) +
              "\" data-component=\"" + HtmlEscape(p->Component) + "\" data-folder=\"" + HtmlEscape(FolderOf(*p)) +
              "/\">" + HtmlEscape(p->Title) + "</a></dt>\n<dd>" + HtmlEscape(p->Description) + "</dd>\n";
    }
    html += "</dl>\n</section>\n";
  }
  html += "</div>\n</main>\n<script>\n";
  // Runs as soon as the parser reaches it, so it has to stand after the filter box and the list it
  // looks up.
  html += kFilterScript;
  html += "</script>\n</body>\n</html>\n";
  return html;
}

}  // namespace zq::demo
