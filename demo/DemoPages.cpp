#include "demo/DemoPages.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace zq::demo {
namespace {

// A function-local registry: pages register from static initialisers of other
// translation units, whose order is unspecified.
struct Registry {
  std::mutex Lock;
  std::vector<DemoPage> Pages;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool RegisterDemoPage(DemoPage page) {
  if (page.Path.empty() || page.Path.front() != '/' || page.Path == "/")
    throw std::invalid_argument("demo page path must start with \"/\" and name a page: \"" + page.Path + "\"");
  if (!page.Render && !page.Form) throw std::invalid_argument("demo page \"" + page.Path + "\" has no renderer");
  Registry& r = TheRegistry();
  std::lock_guard lock(r.Lock);
  for (const DemoPage& p : r.Pages)
    if (p.Path == page.Path) throw std::invalid_argument("demo page \"" + page.Path + "\" registered twice");
  r.Pages.push_back(std::move(page));
  return true;
}

std::vector<DemoPage> DemoPages() {
  Registry& r = TheRegistry();
  std::vector<DemoPage> pages;
  {
    std::lock_guard lock(r.Lock);
    pages = r.Pages;
  }
  std::stable_sort(pages.begin(), pages.end(), [](const DemoPage& a, const DemoPage& b) {
    return a.Group != b.Group ? a.Group < b.Group : a.Title < b.Title;
  });
  return pages;
}

}  // namespace zq::demo
