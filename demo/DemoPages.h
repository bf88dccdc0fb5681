// The showcase's page registry: THE place where a component page declares its
// group (the subsystem it belongs to), path, title, component, unit and
// one-line description. Every page registers itself from its own source file
// in demo/pages/, named after the component:
//
//   const bool registered = zq::demo::RegisterDemoPage({
//       .Group = zq::demo::DemoGroup::Basic,
//       .Path = "/button",
//       .Title = "Button",
//       .Component = "TIWZQJQButton",
//       .Unit = "IWZQJQButton",
//       .Description = "Plain, icon and picture buttons ...",
//       .Form = [](iw::TIWApplication& s) -> iw::TIWAppForm* { return rtl::Create<TButtonPage>(s); },
//   });
//
// The home page lists the pages by group; every page is shown in the
// showcase's frame (see PageFrame.h). A page is either static HTML (Render:
// the content below the frame) or a form of the web framework (Form: made once
// per session, on the first visit of its path; it answers the page's
// callbacks from then on). Mobile pages are shown in a phone-sized frame; the
// bare page is served at "/phone" + Path for a phone to open.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iw {
class TIWApplication;
class TIWAppForm;
class TIWLabel;
}  // namespace iw
namespace vcl {
class TWinControl;
}  // namespace vcl

namespace zq::demo {

/// The showcase's groups (the suite's subsystems), in the home page's order.
enum class DemoGroup {
  Basic,
  Inputs,
  ChoiceAndLists,
  Containers,
  DialogsAndMenus,
  Grid,
  DataTools,
  TreesAndPlanning,
  MediaAndEditors,
  MapsAndServices,
  SharedWidgets,
  Mobile,
};

/// How the home page shows a group, and where its components live.
struct DemoGroupInfo {
  DemoGroup Group;
  const char* Id;       ///< the home page's anchor ("basic")
  const char* Heading;  ///< the home page's heading ("Basic")
  const char* Folder;   ///< the source folder of its components ("components/basic")
  const char* Summary;  ///< what the group holds, one line
};

/// Every group, in the home page's order.
std::span<const DemoGroupInfo> DemoGroups();
/// The description of one group.
const DemoGroupInfo& DemoGroupOf(DemoGroup group);

/// One showcase page: where it is served, how the home page and the frame
/// name it, and how its content is made.
struct DemoPage {
  DemoGroup Group = DemoGroup::Basic;  ///< the home page's section
  std::string Path = {};               ///< absolute URL path, e.g. "/button"
  std::string Title = {};              ///< link text on the home page and the frame's title
  std::string Component = {};          ///< the component's class, e.g. "TIWZQJQButton"
  std::string Unit = {};               ///< its unit, e.g. "IWZQJQButton"
  std::string Description = {};        ///< what the page shows, one line
  /// The folder of the component's unit when it is not its group's own
  /// ("components/basic" for a menu shown with the dialogs and menus).
  std::string Folder = {};
  std::function<std::string()> Render = {}; ///< the content below the frame (static pages)
  /// Makes the page's form for a session (form pages; forms are named after the path).
  std::function<iw::TIWAppForm*(iw::TIWApplication&)> Form = {};
  /// The source file that registered the page ("demo/pages/ButtonPage.cpp"); set by RegisterDemoPage.
  std::string Source = {};
};

/// Adds a page to the showcase; returns true so that a static initialiser can
/// call it. Records the calling source file. Throws std::invalid_argument for
/// a path that is not "/name..." (or is taken, or reserved: "/phone/...",
/// "/favicon.ico"), an empty title, component, unit or description, a
/// description of more than one line, or a page without Render and Form.
/// The caller's file comes from __builtin_FILE(): clang 14 (the fuzz
/// configuration) finds no std::source_location in this standard library.
bool RegisterDemoPage(DemoPage page, const char* callerFile = __builtin_FILE());

/// The folder of a page's component: its own, else its group's.
std::string FolderOf(const DemoPage& page);

/// Every registered page, in the order of groups, then titles.
std::vector<DemoPage> DemoPages();

/// The sample database pages show data from: $ZQ_SAMPLE_DB, else the one the
/// build wrote (demo/sample.sqlite in the build tree).
std::string SampleDatabasePath();

/// The showcase setting `AName` (an environment variable, e.g. an outside
/// service's address or key), "" when it is not set.
std::string DemoSetting(const char* AName);

/// Where the bare page of a mobile page is served ("/phone" + path).
std::string PhonePath(const DemoPage& page);

/// The component name of a page's form, made of its path ("/button" ->
/// "DemoButton"). A page whose constructor already makes pictures (an image
/// list's icon, a picture set in code) takes it first thing: a cached
/// picture's file name carries its owners' names, and a form without one gives
/// every session a file of its own in the shared picture cache.
std::string DemoFormName(std::string_view APath);

/// The address of one of the showcase's own paths ("/button", "/samples/x")
/// as a browser asks for it: below the server's URL base when it has one
/// (`zq_demo --url-base /zq`: "/zq/button"), else the path itself.
std::string DemoUrl(std::string_view path);

/// The style sheet of the jQuery UI theme the showcase's pages use ("start"),
/// for a page form's ProcessContentFile.
std::string DemoThemeSheet();

/// A label of a showcase page: owned by the page's form `AForm`, placed in
/// `AParent` (the form or a container of it), 20 pixels high.
iw::TIWLabel* AddDemoLabel(iw::TIWAppForm* AForm, vcl::TWinControl* AParent, const char* AName, int ALeft, int ATop,
                           int AWidth, const std::string& ACaption);

/// A label's caption as the name of the field it stands beside, less a
/// closing ":".
std::string DemoFieldName(const iw::TIWLabel* ALabel);

/// Names the field `AField` after the label placed beside it: its hint (the
/// text that names the field's element) becomes the label's caption, less a
/// closing ":". Answers the field.
template <class T>
T* NamedBy(T* AField, const iw::TIWLabel* ALabel) {
  AField->SetHint(DemoFieldName(ALabel));
  return AField;
}

}  // namespace zq::demo
