// The desktop classes the plug-in registers, found by name. The run-time
// headers cannot all be read in one unit (their option tables share member
// names), so each group of them fills its own part of the catalog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Classes.h"

namespace zqdcl {

struct TZQClassEntry {
  std::string_view Name;
  const rtl::TClassInfo* Class;
};

/// A catalog entry of the suite's class `C`.
#define ZQ_DCL_CLASS(C) ::zqdcl::TZQClassEntry{#C, ::zq::C::StaticClass()}

std::vector<TZQClassEntry> DesktopClassesBasic();
std::vector<TZQClassEntry> DesktopClassesContainers();
std::vector<TZQClassEntry> DesktopClassesGrid();
std::vector<TZQClassEntry> DesktopClassesInputs();
std::vector<TZQClassEntry> DesktopClassesRich();
std::vector<TZQClassEntry> DesktopClassesServices();
std::vector<TZQClassEntry> DesktopClassesGoogleMaps3();
std::vector<TZQClassEntry> DesktopClassesCore();

/// Every class of the catalog.
const std::vector<TZQClassEntry>& AllDesktopClasses();
/// A desktop class of this build by name; null when it is not there.
const rtl::TClassInfo* DesktopClass(std::string_view AName);
/// Of the names given, those with no class in this build, in order.
std::vector<std::string> MissingDesktopClasses(const std::vector<std::string_view>& ANames);

}  // namespace zqdcl
