/*
 * Keeps the showcase's pages and the fixed table of their groups, and derives names and addresses
 * from them. RegisterDemoPage validates a page and stores it in one shared, locked registry;
 * DemoPages() hands out a sorted copy, so a caller sees only what was registered before its call.
 * Folders fall back from the page to its group. The remaining helpers read settings from the
 * environment, prefix paths with the server's URL base and make labels for page forms.
 */
#include "demo/DemoPages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq::demo {
namespace {

// The folders are those of README.md's folder table (a test holds them together).
constexpr DemoGroupInfo kGroups[] = {
    {DemoGroup::Basic, "basic", "Basic", "components/basic", "Buttons, labels and page utilities"},
    {DemoGroup::Inputs, "inputs", "Inputs", "components/inputs", "Text, number and date inputs"},
    {DemoGroup::ChoiceAndLists, "choice", "Choice and lists", "components/inputs",
     "Combo boxes, check boxes, radio groups, selectable and sortable lists, sliders, colour pickers, ratings"},
    {DemoGroup::Containers, "containers", "Containers", "components/containers",
     "Regions, tabs, accordions, layouts, wizards, group boxes and carousels"},
    {DemoGroup::DialogsAndMenus, "dialogs", "Dialogs and menus", "components/containers",
     "Dialogs, messages, notifications, tooltips, menus and toolbars"},
    {DemoGroup::Grid, "grid", "Grid", "components/grid", "The data grid, its data providers and its spreadsheet export"},
    {DemoGroup::DataTools, "datatools", "Data tools", "components/grid",
     "Record navigator, pivot table, query builder and spreadsheet"},
    {DemoGroup::TreesAndPlanning, "trees", "Trees and planning", "components/rich",
     "Tree views, calendar scheduler, Gantt editor and diagrams"},
    {DemoGroup::MediaAndEditors, "media", "Media and editors", "components/rich",
     "HTML, markup and code editors, media, imaging, gauges, barcodes and QR codes"},
    {DemoGroup::MapsAndServices, "maps", "Maps and services", "components/services",
     "Maps, web-service widgets, carts and captchas"},
    {DemoGroup::SharedWidgets, "widgets", "Shared widgets", "core/widgets",
     "The file upload and download, the chart and the other widgets the components share"},
    {DemoGroup::Mobile, "mobile", "Mobile", "mobile",
     "jQuery Mobile pages, containers, inputs, lists and pickers, each in a phone-sized frame"},
};

// A function-local registry: pages register from static initialisers of other
// translation units, whose order is unspecified.
struct Registry {
  // Guards Pages; registering and copying both take it.
  std::mutex Lock;
  std::vector<DemoPage> Pages;
};

// The language constructs the static once, on the first call, even when several threads arrive
// together.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

/// "demo/pages/ButtonPage.cpp" from whatever form of the path the compiler saw.
std::string SourceName(std::string_view file) {
  // The last occurrence counts, so "/work/demo/pages/ButtonPage.cpp" gives
  // "demo/pages/ButtonPage.cpp" wherever the tree lies.
  constexpr std::string_view pages = "demo/pages/";
  if (auto at = file.rfind(pages); at != std::string_view::npos) return std::string(file.substr(at));
  // Outside that folder only the bare file name is kept, with either kind of slash as separator; a
  // name without one stays whole.
  if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(file);
}

// The message quotes page.Path, so a page must be checked before it is moved from.
void Check(bool ok, const DemoPage& page, const char* what) {
  if (!ok) throw std::invalid_argument("demo page \"" + page.Path + "\": " + what);
}

}  // namespace

std::span<const DemoGroupInfo> DemoGroups() { return kGroups; }

// The reference points into the constant table and stays valid for the whole run. A value without
// a row there throws.
const DemoGroupInfo& DemoGroupOf(DemoGroup group) {
  for (const DemoGroupInfo& g : kGroups)
    if (g.Group == group) return g;
  throw std::invalid_argument("unknown demo group");
}

bool RegisterDemoPage(DemoPage page, const char* callerFile) {
  // The size test comes first, so front() is not called on an empty path; it also refuses "/",
  // which is the home page.
  Check(page.Path.size() > 1 && page.Path.front() == '/', page, "the path must start with \"/\" and name a page");
  // PhonePath puts mobile pages below "/phone/", so a page there could collide with one.
  // "/phonebook" is still allowed.
  Check(!page.Path.starts_with("/phone/") && page.Path != "/phone" && page.Path != "/favicon.ico", page,
        "the path is reserved");
  Check(page.Path.find_first_of(" \t\r\n?#") == std::string::npos, page, "the path has a blank, \"?\" or \"#\"");
  Check(!page.Title.empty() && !page.Component.empty() && !page.Unit.empty() && !page.Description.empty(), page,
        "title, component, unit and description are required");
  Check(page.Description.find_first_of("\r\n") == std::string::npos, page, "the description is one line");
  Check(page.Render || page.Form, page, "the page has no renderer");
  // Called only for its exception when the group is unknown; the result is not needed.
  DemoGroupOf(page.Group);
  page.Source = SourceName(callerFile);
  Registry& r = TheRegistry();
  std::lock_guard lock(r.Lock);
  // The search and the insertion share one lock, so two threads cannot both find the same path
  // free. If the check throws, the guard releases the lock.
  for (const DemoPage& p : r.Pages) Check(p.Path != page.Path, page, "registered twice");
  r.Pages.push_back(std::move(page));
  // Failure is reported by exception only, and one that leaves a static initialiser ends the
  // program at startup.
  return true;
}

std::vector<DemoPage> DemoPages() {
  Registry& r = TheRegistry();
  std::vector<DemoPage> pages;
  {
    // The lock covers only the copy; sorting works on the private vector.
    std::lock_guard lock(r.Lock);
    pages = r.Pages;
  }
  // Groups compare by their order in the enum, titles byte by byte, so "Zoom" comes before "area".
  // Equal titles keep their order of registration.
  std::stable_sort(pages.begin(), pages.end(), [](const DemoPage& a, const DemoPage& b) {
    return a.Group != b.Group ? a.Group < b.Group : a.Title < b.Title;
  });
  return pages;
}

std::string PhonePath(const DemoPage& page) { return "/phone" + page.Path; }

std::string DemoFormName(std::string_view APath) {
  std::string name = "Demo";
  // Set at the start and after every dropped character, so the next letter begins a new word:
  // "/date-picker" becomes "DemoDatePicker". A digit also clears it: "/3d-view" becomes
  // "Demo3dView".
  bool upper = true;
  for (char c : APath) {
    // The cast matters: passing a negative char to isalnum or toupper is undefined.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

std::string DemoUrl(std::string_view path) {
  // Before a controller exists the base is empty and the path comes back unchanged. No slash is
  // inserted, so the path must bring its own.
  std::string url = iw::GServerController ? iw::GServerController->GetURLBase() : std::string();
  url += path;
  return url;
}

std::string DemoThemeSheet() { return DemoUrl("/" + ZQThemeUrlBase + "start/jquery-ui.css"); }

std::string FolderOf(const DemoPage& page) { return page.Folder.empty() ? DemoGroupOf(page.Group).Folder : page.Folder; }

#ifndef ZQ_DEMO_SAMPLE_DB
#define ZQ_DEMO_SAMPLE_DB ""
#endif

std::string DemoSetting(const char* AName) {
  const char* value = std::getenv(AName);
  // getenv answers null for an unset variable, and a std::string must not be built from null.
  // Unset and set-but-empty therefore look the same to callers.
  return value ? value : "";
}

std::string SampleDatabasePath() {
  // The environment wins over the path fixed at build time, and is read again on each call.
  if (std::string path = DemoSetting("ZQ_SAMPLE_DB"); !path.empty()) return path;
  return ZQ_DEMO_SAMPLE_DB;
}

iw::TIWLabel* AddDemoLabel(iw::TIWAppForm* AForm, vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop,
                           int AWidth, const std::string& ACaption) {
  auto* l = rtl::Create<iw::TIWLabel>(AForm);
  l->SetName(AName);
  l->SetParent(AParent);
  l->SetBounds(ALeft, ATop, AWidth, 20);
  l->SetCaption(ACaption);
  return l;
}

// Strips every closing colon and blank, not just one: "Name : " gives "Name", while the inner
// colon of "From 10:30:" stays. A caption made only of these gives "".
std::string DemoFieldName(const iw::TIWLabel* ALabel) {
  std::string name = ALabel->GetCaption();
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name;
}

}  // namespace zq::demo
