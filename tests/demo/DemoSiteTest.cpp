#include <gtest/gtest.h>

#include <stdexcept>

#include "demo/DemoPages.h"
#include "demo/HomePage.h"

namespace zq::demo {
namespace {

DemoPage Page(std::string path, std::string title, std::string group) {
  return {std::move(path), std::move(title), std::move(group), [] { return std::string("<p>page</p>"); }, {}};
}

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

TEST(HomePage, SaysSoWhenThereIsNoPage) {
  std::string html = RenderHomePage({});
  EXPECT_NE(html.find("<p id=\"zq-no-pages\">No component pages yet.</p>"), std::string::npos);
  EXPECT_EQ(html.find("<ul>"), std::string::npos);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
}

TEST(HomePage, ListsPagesUnderTheirGroupsWithEscapedText) {
  std::string html = RenderHomePage({Page("/a", "Accordion", "Containers"), Page("/b", "Button <b>", "Containers"),
                                     Page("/q?x=1&y=2", "Query", "Rich")});
  const char* expected =
      "<div id=\"zq-pages\">\n"
      "<h2>Containers</h2>\n<ul>\n"
      "<li><a href=\"/a\">Accordion</a></li>\n"
      "<li><a href=\"/b\">Button &lt;b&gt;</a></li>\n"
      "</ul>\n"
      "<h2>Rich</h2>\n<ul>\n"
      "<li><a href=\"/q?x=1&amp;y=2\">Query</a></li>\n"
      "</ul>\n</div>\n";
  EXPECT_NE(html.find(expected), std::string::npos) << html;
  EXPECT_EQ(html.find("zq-no-pages"), std::string::npos);
}

TEST(DemoPages, AreSortedByGroupThenTitle) {
  RegisterDemoPage(Page("/sort-test-z", "Zeta", "SortTest B"));
  RegisterDemoPage(Page("/sort-test-b", "Beta", "SortTest A"));
  RegisterDemoPage(Page("/sort-test-a", "Alpha", "SortTest B"));
  std::vector<std::string> order;
  for (const DemoPage& p : DemoPages())
    if (p.Path.starts_with("/sort-test-")) order.push_back(p.Path);
  EXPECT_EQ(order, (std::vector<std::string>{"/sort-test-b", "/sort-test-a", "/sort-test-z"}));
}

TEST(DemoPages, RejectsBadRegistrations) {
  RegisterDemoPage(Page("/reject-test", "Once", "RejectTest"));
  EXPECT_THROW(RegisterDemoPage(Page("/reject-test", "Twice", "RejectTest")), std::invalid_argument);
  EXPECT_THROW(RegisterDemoPage(Page("", "Empty", "RejectTest")), std::invalid_argument);
  EXPECT_THROW(RegisterDemoPage(Page("/", "Home", "RejectTest")), std::invalid_argument);
  EXPECT_THROW(RegisterDemoPage(Page("relative", "Relative", "RejectTest")), std::invalid_argument);
  EXPECT_THROW(RegisterDemoPage({"/no-render", "No renderer", "RejectTest", nullptr, {}}), std::invalid_argument);
  int count = 0;
  for (const DemoPage& p : DemoPages())
    if (p.Group == "RejectTest") ++count;
  EXPECT_EQ(count, 1);
}

TEST(DemoPages, AcceptFormPagesWithoutHtml) {
  DemoPage page{"/form-test", "Form", "FormTest", nullptr, [](iw::TIWApplication&) -> iw::TIWAppForm* { return nullptr; }};
  EXPECT_TRUE(RegisterDemoPage(page));
  int count = 0;
  for (const DemoPage& p : DemoPages())
    if (p.Group == "FormTest") {
      ++count;
      EXPECT_TRUE(p.Form != nullptr);
    }
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zq::demo
