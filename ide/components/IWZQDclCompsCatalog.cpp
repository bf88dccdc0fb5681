/*
 * Joins the group lists into one table on first use and answers name lookups by scanning it from
 * the front. MissingDesktopClasses puts each name through the same lookup, so a class left out of
 * its group's list counts as absent even when its header is in the build.
 */
#include "ide/components/IWZQDclCompsCatalog.h"

#include <algorithm>

namespace zqdcl {

const std::vector<TZQClassEntry>& AllDesktopClasses() {
  // A function-local static: the eight parts are read once, on the first call, and later callers
  // share the same vector.
  static const std::vector<TZQClassEntry> all = [] {
    std::vector<TZQClassEntry> v;
    for (auto part : {&DesktopClassesBasic, &DesktopClassesContainers, &DesktopClassesGrid, &DesktopClassesInputs,
                      &DesktopClassesRich, &DesktopClassesServices, &DesktopClassesGoogleMaps3, &DesktopClassesCore}) {
      std::vector<TZQClassEntry> p = part();
      v.insert(v.end(), p.begin(), p.end());
    }
    return v;
  }();
  return all;
}

const rtl::TClassInfo* DesktopClass(std::string_view AName) {
  const std::vector<TZQClassEntry>& all = AllDesktopClasses();
  // Names match exactly, case included; were two entries to share a name, the one from the earlier
  // part would win.
  auto it = std::find_if(all.begin(), all.end(), [&](const TZQClassEntry& e) { return e.Name == AName; });
  return it == all.end() ? nullptr : it->Class;
}

std::vector<std::string> MissingDesktopClasses(const std::vector<std::string_view>& ANames) {
  std::vector<std::string> missing;
  for (std::string_view n : ANames)
    if (!DesktopClass(n)) missing.emplace_back(n);
  return missing;
}

}  // namespace zqdcl
