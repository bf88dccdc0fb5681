// The IDE's "Vornik" menu: the live view's options, the maker's web pages,
// the current project's folder and the copy of the web files into its
// "wwwroot".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ide/DesignIntf.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/vcl/Graphics.h"

namespace zqdcl {

/// The maker's web site; the menu's pages are paths below it.
inline constexpr const char* ZQMakerSite = "https://www.vornik.example";

class TZQMenuWizard;
using TZQMenuAction = void (TZQMenuWizard::*)(rtl::TObject* Sender);

/// One row of the menu: "-" makes a separator; an image of -1 is none.
struct TIWZQJQMenuItemInfo {
  const char* Caption;
  int Image;
  TZQMenuAction Action;
};

extern const std::array<TIWZQJQMenuItemInfo, 8> MenuItems;
extern const std::array<TIWZQJQMenuItemInfo, 2> SelProjMenuItems;

/// The menu's eight images (16 x 16, fuchsia transparent; index 2 unused).
void ZQMenuImage(int AIndex, vcl::TBitmap& ABitmap);

/// A module of the IDE as the current-project rule sees it: a project group
/// (with its active project) or a project.
struct TZQModuleRef {
  bool IsGroup = false;
  const ide::TIDEProject* Project = nullptr;
};
/// The first project group's active project; without a group the only
/// project; null for none or several.
const ide::TIDEProject* ZQCurrentProject(const std::vector<TZQModuleRef>& AModules);

/// Builds the "Vornik" menu before the main menu's last item and removes it
/// again when it ends.
class TZQMenuWizard : public ide::IOTAWizard {
 public:
  TZQMenuWizard();
  ~TZQMenuWizard() override;
  TZQMenuWizard(const TZQMenuWizard&) = delete;
  TZQMenuWizard& operator=(const TZQMenuWizard&) = delete;

  std::string GetIDString() override { return "{EBCB11A2-939C-465A-9BFE-876546DF6C30}"; }
  std::string GetName() override { return "VornikMenuWizard"; }
  void Execute() override {}

  /// Finds the project the sub-menu acts on (each click on "Vornik").
  void OnMenuPopup(rtl::TObject* Sender);
  /// The options dialog; OK refreshes the current form's live views.
  void OpenVornikOptions(rtl::TObject* Sender);
  void OpenVornikHomePage(rtl::TObject* Sender);
  void OpenVornikSupportForum(rtl::TObject* Sender);
  void OpenVornikOnlineDoc(rtl::TObject* Sender);
  /// The current project's folder; nothing without one.
  void OpenExplorer(rtl::TObject* Sender);
  /// The web files into the current project's "wwwroot"; nothing without one.
  void SynchronizeWWWRoot(rtl::TObject* Sender);

  ide::TIDEMenuItem* Menu() const { return FIWZQJQMenu; }
  const std::optional<ide::TIDEProject>& CurrentProject() const { return FCurrentProject; }

 private:
  void CreateMenuItems();
  ide::TIDEServices* FServices = nullptr;
  ide::TIDEMenuItem* FIWZQJQMenu = nullptr;
  std::optional<ide::TIDEProject> FCurrentProject;
};

}  // namespace zqdcl
