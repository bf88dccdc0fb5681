/*
 * Checks the text the showcase produces (escaped strings, home page, framed, phone and not-found
 * pages, icon, map tiles) and the registry that its pages enter. Page() builds a descriptor that
 * registration accepts; the rendering tests pass such descriptors straight to the render
 * functions, while the registry tests send them through RegisterDemoPage and read them back with
 * Registered(). The registry is shared by the tests of one process, so each registry test uses a
 * path prefix of its own. Some tests also read files below ZQ_SOURCE_ROOT_DIR and need the source
 * tree when they run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "demo/DemoPages.h"
#include "demo/DemoSources.h"
#include "demo/DemoTiles.h"
#include "demo/HomePage.h"
#include "demo/PageFrame.h"
#include "platform/web/IWServerControllerBase.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zq::demo {
namespace {

// A descriptor with the required fields filled, so that a test changes only what it is about.
// Source and Folder stay unset: the folder then comes from the group, and registration records the
// source.
DemoPage Page(std::string path, std::string title, DemoGroup group = DemoGroup::Basic) {
  return {.Group = group,
          .Path = std::move(path),
          .Title = std::move(title),
          .Component = "TIWZQJQThing",
          .Unit = "IWZQJQThing",
          .Description = "What the page shows",
          .Render = [] { return std::string("<p>page</p>"); }};
}

/// The pages this test registered (their paths start with the prefix), in registry order.
std::vector<DemoPage> Registered(std::string_view prefix) {
  // The prefix also catches near variants: "/reject-test" finds "/reject-test-x" and
  // "/reject-test?x" too, so a count of one shows that those were not kept.
  std::vector<DemoPage> out;
  for (DemoPage& p : DemoPages())
    if (p.Path.starts_with(prefix)) out.push_back(std::move(p));
  return out;
}

// Input is taken as plain text, even if it looks escaped already: "&amp;" becomes "&amp;amp;". The
// ampersands that the escaping itself writes must not be escaped again, or "<" would end as
// "&amp;lt;".
TEST(HtmlEscape, EscapesMarkupAndQuotes) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a & b \"c\"", "a &amp; b &quot;c&quot;"},
      {"&amp;", "&amp;amp;"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 passes unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscape(c.in), c.out) << c.in;
}

TEST(HomePage, ShowsOnlyTheGroupsThatHavePages) {
  std::string html = RenderHomePage({});
  // rfind with position 0 can match only at the very start, so this is a "starts with" check that
  // doesn't search the whole page.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_THAT(html, HasSubstr("<link rel=\"icon\" href=\"/favicon.ico\""));
  EXPECT_THAT(html, HasSubstr("<ul id=\"zq-groups\">\n</ul>\n<div id=\"zq-pages\">\n</div>"));
  EXPECT_THAT(html, Not(HasSubstr("<section")));
  // A new group needs this number changed along with the group list.
  EXPECT_EQ(DemoGroups().size(), 12u);

  html = RenderHomePage({Page("/x", "X", DemoGroup::Grid)});
  EXPECT_THAT(html, HasSubstr("<ul id=\"zq-groups\">\n<li><a href=\"#grid\">Grid</a></li>\n</ul>"));
  // The two sides are compared as booleans: a section has to be there for Grid and has to be
  // missing for the other groups.
  for (const DemoGroupInfo& g : DemoGroups())
    EXPECT_EQ(html.find(std::string("<section id=\"") + g.Id + "\">") != std::string::npos,
              g.Group == DemoGroup::Grid) << g.Id;
}

// Containers, DialogsAndMenus and MapsAndServices are filled and the groups between them are not.
// The expected text is one unbroken piece that runs into the opening tag of the maps section, so a
// stray section or a changed order breaks the match.
TEST(HomePage, ListsPagesUnderTheirGroupsWithEscapedTextAndTheFoldersOfTheirComponents) {
  DemoPage a = Page("/a", "Accordion", DemoGroup::Containers);
  DemoPage b = Page("/b", "Box <b>", DemoGroup::Containers);
  b.Description = "Shows \"boxes\" & more";
  b.Source = "demo/pages/BoxPage.cpp";
  b.Component = "TIWZQ<Box>";
  DemoPage m = Page("/m", "Menu", DemoGroup::DialogsAndMenus);
  // A page's own folder wins over that of its group: Menu gets "components/basic/" while Dialog
  // keeps "components/containers/". The section's summary then has to name both folders, and the
  // slash at the end is added by the rendering.
  m.Folder = "components/basic";
  DemoPage d = Page("/d", "Dialog", DemoGroup::DialogsAndMenus);
  DemoPage q = Page("/q?x=1&y=2", "Query", DemoGroup::MapsAndServices);
  std::string html = RenderHomePage({a, b, d, m, q});
  const char* expected = R"(<section id="containers">
<h2>Containers</h2>
<p class="zq-summary">Regions, tabs, accordions, layouts, wizards, group boxes and carousels &middot; components in <code>components/containers/</code></p>
<dl class="zq-pages">
<dt><a href="/a" data-source="" data-component="TIWZQJQThing" data-folder="components/containers/">Accordion</a></dt>
<dd>What the page shows</dd>
<dt><a href="/b" data-source="demo/pages/BoxPage.cpp" data-component="TIWZQ&lt;Box&gt;" data-folder="components/containers/">Box &lt;b&gt;</a></dt>
<dd>Shows &quot;boxes&quot; &amp; more</dd>
</dl>
</section>
<section id="dialogs">
<h2>Dialogs and menus</h2>
<p class="zq-summary">Dialogs, messages, notifications, tooltips, menus and toolbars &middot; components in <code>components/basic/</code>, <code>components/containers/</code></p>
<dl class="zq-pages">
<dt><a href="/d" data-source="" data-component="TIWZQJQThing" data-folder="components/containers/">Dialog</a></dt>
<dd>What the page shows</dd>
<dt><a href="/m" data-source="" data-component="TIWZQJQThing" data-folder="components/basic/">Menu</a></dt>
<dd>What the page shows</dd>
</dl>
</section>
<section id="maps">
)";
  EXPECT_THAT(html, HasSubstr(expected)) << html;
  // The ampersand of a query string has to be escaped inside the attribute as well: "x=1&y=2" is
  // written as "x=1&amp;y=2", which a browser reads back as the original address.
  EXPECT_THAT(html, HasSubstr("<dt><a href=\"/q?x=1&amp;y=2\" data-source=\"\" data-component=\"TIWZQJQThing\" data-folder=\"components/services/\">Query</a></dt>"));
  EXPECT_THAT(html, HasSubstr("<input type=\"search\" id=\"zq-filter\""));
}

TEST(PageFrame, NamesSuiteTitleGroupComponentUnitSourceAndDescription) {
  DemoPage p = Page("/frame-x", "Thing <1>", DemoGroup::DialogsAndMenus);
  p.Source = "demo/pages/ThingPage.cpp";
  // The header path is put together from folder, unit and ".h". With no folder set on the page it
  // is the group's, giving "components/containers/IWZQJQThing.h".
  const char* expected = R"(<header id="zq-frame">
<p class="zq-crumbs"><a id="zq-home" href="/">IWZQJQ showcase</a> &rsaquo; <a class="zq-group" href="/#dialogs">Dialogs and menus</a></p>
<h1 id="zq-page-title">Thing &lt;1&gt;</h1>
<p><code id="zq-component">TIWZQJQThing</code> in unit <code id="zq-unit">IWZQJQThing</code> (<code id="zq-header">components/containers/IWZQJQThing.h</code>); this page: <code id="zq-source">demo/pages/ThingPage.cpp</code></p>
<p id="zq-description">What the page shows</p>
</header>
)";
  // Compared whole and not as a part: this source has no compiled-in copy, so the header must name
  // the file but carry no source panel.
  EXPECT_EQ(FrameHeader(p), expected);
  std::string html = RenderFramedPage(p);
  EXPECT_THAT(html, HasSubstr("<title>Thing &lt;1&gt;</title>"));
  EXPECT_THAT(html, HasSubstr(expected));
  EXPECT_THAT(html, HasSubstr("<div id=\"zq-content\">\n<p>page</p>\n</div>")) << html;
  EXPECT_THAT(html, HasSubstr("<link rel=\"icon\" href=\"/favicon.ico\""));
}

// The page's own file, from the copy compiled in, escaped, in a folded panel;
// the unit's header in the folder the page names.
// A page the showcase does not have: a page of its own that says so, with the
// path asked for (escaped) and the way home.
TEST(PageFrame, NotFoundPageNamesTheEscapedPathAndLeadsHome) {
  struct Case { const char* path; const char* shown; };
  const Case cases[] = {
      {"/no-such-page", "/no-such-page"},
      {"/grid/<script>alert('x')</script>\"", "/grid/&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot;"},
  };
  for (const Case& c : cases) {
    const std::string html = RenderNotFoundPage(c.path);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    EXPECT_THAT(html, HasSubstr("<title>Page not found</title>\n<link rel=\"icon\" href=\"/favicon.ico\""));
    // The expected text runs from the body tag to the closing html tag with the escaped path in
    // the middle, so the raw path can't turn up anywhere else in the body.
    EXPECT_THAT(html, HasSubstr(std::string(R"(<body style="margin:0">
<header id="zq-frame">
<p class="zq-crumbs"><a id="zq-home" href="/">IWZQJQ showcase</a></p>
<h1 id="zq-page-title">Page not found</h1>
</header>
<main style="margin:0 20px">
<p id="zq-not-found">The page <code>)") + c.shown + R"(</code> does not exist in the showcase.</p>
<p><a href="/">Go to the showcase's home page</a></p>
</main>
</body>
</html>
)")) << html;
  }
}

TEST(PageFrame, ShowsThePagesOwnSourceFromTheBuiltInCopy) {
  DemoPage p = Page("/frame-src", "Chart", DemoGroup::SharedWidgets);
  p.Source = "demo/pages/ChartPage.cpp";
  p.Folder = "components/containers";
  p.Unit = "IWZQJQPlot";
  std::ifstream in(ZQ_SOURCE_ROOT_DIR "/demo/pages/ChartPage.cpp", std::ios::binary);
  ASSERT_TRUE(in);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. The stream is binary so that line endings aren't translated before the
  // comparison.
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string header = FrameHeader(p);
  EXPECT_THAT(header, HasSubstr("(<code id=\"zq-header\">components/containers/IWZQJQPlot.h</code>)"));
  EXPECT_THAT(header, HasSubstr("<details id=\"zq-source-panel\"><summary>Source of this page</summary>\n"
                                "<pre id=\"zq-source-text\">" + HtmlEscape(file) + "</pre></details>\n</header>\n"));
  // The escaped quotes show that this match comes from the source text in the panel, as the header
  // line above it prints the path without an include.
  EXPECT_THAT(header, HasSubstr("#include &quot;components/containers/IWZQJQPlot.h&quot;"));
  // A file that is not a page file of the showcase has no copy and no panel.
  for (const char* source : {"demo/pages/NoSuchPage.cpp", "demo/DemoServer.cpp", "../demo/pages/ChartPage.cpp", ""}) {
    // Copies are looked up by their exact name. "../demo/pages/ChartPage.cpp" has none, although
    // "demo/pages/ChartPage.cpp" does.
    p.Source = source;
    EXPECT_THAT(FrameHeader(p), Not(HasSubstr("zq-source-panel"))) << source;
    EXPECT_FALSE(DemoSourceText(source).has_value()) << source;
  }
}

// Every page file has its copy, byte for byte as the build read it.
TEST(DemoSources, HoldEveryPageFileAsItIs) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZQ_SOURCE_ROOT_DIR "/demo/pages")) {
    if (entry.path().extension() != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key is joined with forward slashes by hand, so it doesn't depend on the separator of the
    // platform. Only files directly in the folder are visited, not those in subfolders.
    const std::string name = "demo/pages/" + entry.path().filename().string();
    const auto text = DemoSourceText(name);
    // Has to stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(text.has_value()) << name;
    EXPECT_EQ(*text, file) << name;
  }
  // Without this an empty folder would pass, as the loop would have compared nothing.
  EXPECT_GT(files, 0);
}

TEST(PageFrame, ShowsAMobilePageInAPhoneSizedFrame) {
  DemoPage p = Page("/m-list", "List view", DemoGroup::Mobile);
  std::string html = RenderFramedPage(p);
  EXPECT_THAT(html, HasSubstr("<header id=\"zq-frame\">"));
  EXPECT_THAT(html, HasSubstr("<iframe id=\"zq-phone\" title=\"List view on a phone\" width=\"375\" height=\"667\" "
                      "src=\"/phone/m-list\"></iframe>"))
      << html;
  // The framed page only points to the content through the iframe. What Render returns appears in
  // the bare page that the iframe loads.
  EXPECT_THAT(html, Not(HasSubstr("<p>page</p>")));
  // The bare page has the content and no frame.
  std::string bare = RenderPhonePage(p);
  EXPECT_THAT(bare, HasSubstr("<p>page</p>"));
  EXPECT_THAT(bare, Not(HasSubstr("zq-frame\">")));
  // The phone address is "/phone" followed by the page's path. Registration refuses paths below
  // "/phone/", which keeps these addresses free.
  EXPECT_EQ(PhonePath(p), "/phone/m-list");
}

// Below a URL base (a proxy's sub-path) every link the showcase writes
// itself carries the base: home, group, page, icon and phone frame.
TEST(PageFrame, EveryOwnLinkCarriesTheUrlBase) {
  // Constructing the controller makes it the global one, and the links pick up their base from
  // there. It has to exist before the first DemoUrl call below.
  iw::TIWServerControllerBase controller;
  ASSERT_EQ(iw::GServerController, &controller);
  controller.SetURLBase("/zq/");
  // The base ends with a slash and the path begins with one, but the result has just one between
  // them: "/zq/" and "/samples/a.html" give "/zq/samples/a.html".
  EXPECT_EQ(DemoUrl("/"), "/zq/");
  EXPECT_EQ(DemoUrl("/samples/a.html"), "/zq/samples/a.html");

  DemoPage p = Page("/base-x", "Thing", DemoGroup::DialogsAndMenus);
  EXPECT_THAT(FrameHeader(p), HasSubstr("<p class=\"zq-crumbs\"><a id=\"zq-home\" href=\"/zq/\">IWZQJQ showcase</a> "
                                        "&rsaquo; <a class=\"zq-group\" href=\"/zq/#dialogs\">Dialogs and menus</a></p>"));
  EXPECT_THAT(RenderFramedPage(p), HasSubstr("<link rel=\"icon\" href=\"/zq/favicon.ico\""));
  EXPECT_THAT(RenderFramedPage(Page("/base-m", "List", DemoGroup::Mobile)), HasSubstr("src=\"/zq/phone/base-m\"></iframe>"));
  const std::string home = RenderHomePage({p});
  EXPECT_THAT(home, HasSubstr("<dt><a href=\"/zq/base-x\" data-source=\"\""));
  EXPECT_THAT(home, HasSubstr("<link rel=\"icon\" href=\"/zq/favicon.ico\""));
  // Root-relative links of the showcase's own are all below the base.
  EXPECT_THAT(RenderNotFoundPage("/zq/nothing"), HasSubstr("<code>/zq/nothing</code>"));
  // Looks at each href that starts with a slash and compares ten characters, the length of
  // href="/zq/. Searching on from at + 1 finds the next link and ends the loop at npos.
  for (const std::string& html : {home, RenderFramedPage(p), RenderNotFoundPage("/zq/nothing")})
    for (std::size_t at = html.find("href=\"/"); at != std::string::npos; at = html.find("href=\"/", at + 1))
      EXPECT_EQ(html.compare(at, 10, "href=\"/zq/"), 0) << html.substr(at, 40);
}

TEST(PageFrame, IconIsAnIcoFileHoldingOnePng) {
  const std::string& ico = IconBytes();
  // 22 bytes are the 6-byte icon header plus one 16-byte directory entry, and 8 are the PNG
  // signature. The fixed offsets read below rely on this length, so the test stops if it isn't
  // met.
  ASSERT_GT(ico.size(), 22u + 8u);
  // The length is given because the text holds zero bytes; without it the string would end at the
  // first one and be empty.
  EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
  EXPECT_EQ(static_cast<unsigned char>(ico[6]), 32);  // width
  EXPECT_EQ(static_cast<unsigned char>(ico[7]), 32);  // height
  // The image size is stored with its lowest byte first. Going through unsigned char stops bytes
  // from 0x80 up from being sign-extended, and the top byte is widened before the shift so that it
  // can't run into the sign bit of an int.
  const std::uint32_t size = static_cast<unsigned char>(ico[14]) | static_cast<unsigned char>(ico[15]) << 8 |
                             static_cast<unsigned char>(ico[16]) << 16 |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(ico[17])) << 24;
  EXPECT_EQ(size, ico.size() - 22);
  EXPECT_EQ(ico.substr(22, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// At zoom z, column and row run from 0 to 2^z - 1: zoom 3 allows 0 to 7, so "3/7/7.png" is a tile
// and "3/8/0.png" and "3/0/8.png" are not. Zoom 23 is refused even for column and row 0, and the
// whole path must match, so a suffix such as ".png.x" fails.
TEST(DemoTiles, OnlyTheTilesAMapCanAskForArePictures) {
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  struct TCase {
    const char* Path;
    bool Tile;
  };
  const TCase cases[] = {
      {"0/0/0.png", true},    {"3/7/7.png", true},      {"wms", true},          {"3/8/0.png", false},
      {"3/0/8.png", false},   {"23/0/0.png", false},    {"-1/0/0.png", false},  {"3/1/1.png.x", false},
      {"3/1/1.jpg", false},   {"../x/1/1.png", false},  {"", false},            {"wms/x", false},
  };
  for (const TCase& c : cases) {
    const std::string tile = DemoTileFor(c.Path);
    EXPECT_EQ(!tile.empty() && tile.substr(0, 8) == png, c.Tile) << c.Path;
  }
  EXPECT_NE(DemoTileFor("2/1/1.png"), DemoTileFor("2/1/2.png")) << "each tile shows its own numbers";
}

TEST(DemoPages, AreSortedByGroupThenTitleAndRecordTheirSource) {
  RegisterDemoPage(Page("/sort-test-z", "Zeta", DemoGroup::Mobile));
  RegisterDemoPage(Page("/sort-test-b", "Beta", DemoGroup::Mobile));
  RegisterDemoPage(Page("/sort-test-a", "Alpha", DemoGroup::Inputs));
  std::vector<std::string> order;
  for (const DemoPage& p : Registered("/sort-test-")) {
    order.push_back(p.Path);
    // Page() left the source empty, so this value was filled in by the registration: the bare name
    // of the file that made the call.
    EXPECT_EQ(p.Source, "DemoSiteTest.cpp");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"/sort-test-a", "/sort-test-b", "/sort-test-z"}));
}

// One valid page goes in first, so that the "Twice" entry fails as a duplicate path. The other
// entries each break a single rule on an otherwise valid page.
TEST(DemoPages, RejectBadRegistrations) {
  RegisterDemoPage(Page("/reject-test", "Once"));
  // Starts from a valid page and applies one change, so a rejection can be put down to that field
  // alone.
  auto with = [](auto change) {
    DemoPage p = Page("/reject-test-x", "Bad");
    change(p);
    return p;
  };
  const DemoPage bad[] = {
      Page("/reject-test", "Twice"),
      Page("", "Empty"),
      Page("/", "Home"),
      Page("relative", "Relative"),
      Page("/phone/reject-test", "Reserved"),
      Page("/favicon.ico", "Icon"),
      Page("/reject test", "Blank"),
      Page("/reject-test?x", "Query"),
      with([](DemoPage& p) { p.Title.clear(); }),
      with([](DemoPage& p) { p.Component.clear(); }),
      with([](DemoPage& p) { p.Unit.clear(); }),
      with([](DemoPage& p) { p.Description.clear(); }),
      with([](DemoPage& p) { p.Description = "two\nlines"; }),
      with([](DemoPage& p) { p.Render = nullptr; }),
      with([](DemoPage& p) { p.Group = static_cast<DemoGroup>(99); }),
  };
  for (const DemoPage& p : bad) EXPECT_THROW(RegisterDemoPage(p), std::invalid_argument) << p.Path << " " << p.Title;
  EXPECT_EQ(Registered("/reject-test").size(), 1u);
}

// A page needs either Render or Form: with Render empty and no Form it is refused in the test
// above, with a Form it is accepted. The form function returns null because nothing here calls it.
TEST(DemoPages, AcceptFormPagesWithoutHtml) {
  DemoPage page = Page("/form-test", "Form");
  page.Render = nullptr;
  page.Form = [](iw::TIWApplication&) -> iw::TIWAppForm* { return nullptr; };
  EXPECT_TRUE(RegisterDemoPage(page));
  auto pages = Registered("/form-test");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].Form != nullptr);
}

// README's folder table says where each group's components live, as the home page does.
TEST(DemoGroups, AgreeWithTheReadmesFolderTable) {
  std::ifstream in(ZQ_SOURCE_ROOT_DIR "/README.md");
  ASSERT_TRUE(in) << "README.md not found under " ZQ_SOURCE_ROOT_DIR;
  std::string line;
  std::map<std::string, std::string> rows;  // folder -> the row's text
  while (std::getline(in, line)) {
    if (!line.starts_with("| `")) continue;
    // The row starts with a bar, a blank and a backtick, so the folder name begins at index 3. For
    // "| `demo` |" the closing backtick is at 7 and substr(3, 4) gives "demo".
    const auto end = line.find('`', 3);
    rows[line.substr(3, end - 3)] = line;
  }
  std::set<std::string> ids;
  for (const DemoGroupInfo& g : DemoGroups()) {
    // The ids become section ids and link targets on the home page, so two groups with the same id
    // would share one anchor.
    EXPECT_TRUE(ids.insert(g.Id).second) << g.Id;
    auto row = rows.find(g.Folder);
    // Stops before row->second is read, which would be invalid for a folder without a row. The
    // folder must be spelled in the README exactly as in the group.
    ASSERT_NE(row, rows.end()) << "README.md has no row for " << g.Folder;
    EXPECT_THAT(row->second, HasSubstr(std::string("showcase: ") )) << row->second;
    EXPECT_THAT(row->second, HasSubstr(g.Heading)) << g.Heading << " not in: " << row->second;
  }
  // Checked first because rows["demo"] would insert an empty row if there were none.
  ASSERT_TRUE(rows.count("demo"));
  EXPECT_THAT(rows["demo"], HasSubstr("demo/pages/")) << rows["demo"];
}

}  // namespace
}  // namespace zq::demo
