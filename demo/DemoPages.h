// The showcase's page registry: every component contributes one page, which
// the home page lists. A page registers itself from its own source file:
//
//   static const bool registered = zq::demo::RegisterDemoPage(
//       {"/button", "Button", "Basic", nullptr, [](iw::TIWApplication& s) { return rtl::Create<TButtonPage>(s); }});
//
// A page is either static HTML (Render) or a form of the web framework (Form):
// the form is made once per session, on the first visit of its path, and
// answers the page's callbacks from then on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace iw {
class TIWApplication;
class TIWAppForm;
}  // namespace iw

namespace zq::demo {

/// One showcase page: where it is served, how the home page names it, and how
/// its HTML is made.
struct DemoPage {
  std::string Path;                    ///< absolute URL path, e.g. "/button"
  std::string Title;                   ///< link text on the home page
  std::string Group;                   ///< heading it is listed under
  std::function<std::string()> Render; ///< the page's complete HTML (static pages)
  /// Makes the page's form for a session (form pages; its name must be unique among the pages).
  std::function<iw::TIWAppForm*(iw::TIWApplication&)> Form;
};

/// Adds a page to the showcase; returns true so that a static initialiser can
/// call it. Paths must be unique and start with "/"; a page has Render or Form.
bool RegisterDemoPage(DemoPage page);

/// Every registered page, in the order of groups, then titles.
std::vector<DemoPage> DemoPages();

}  // namespace zq::demo
