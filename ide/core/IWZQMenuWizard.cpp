/*
 * Two static tables describe a menu that is built when the wizard is constructed and taken out
 * again when it is destroyed. Each row's method pointer is bound to the wizard as the click
 * handler. Opening the menu first works out the current project and stores a copy; the sub-menu's
 * actions rely on that copy and do nothing when it is empty.
 */
#include "ide/core/IWZQMenuWizard.h"

#include "core/design/IWZQDsnUtils.h"
#include "ide/core/IWZQCompEditor.h"
#include "ide/core/IWZQOptionsForm.h"
#include "ide/core/IWZQWebFilesSync.h"
#include "platform/rtl/SysUtils.h"

namespace zqdcl {

// Row 2 has no action because it is the parent of the SelProjMenuItems rows. CreateMenuItems finds
// it by position, so a row inserted above it means changing that index too.
const std::array<TIWZQJQMenuItemInfo, 8> MenuItems = {{
    {"O&ptions...", 5, &TZQMenuWizard::OpenVornikOptions},
    {"-", -1, nullptr},
    {"&Selected Project ...", 3, nullptr},
    {"-", -1, nullptr},
    {"&Vornik - Home Page", 1, &TZQMenuWizard::OpenVornikHomePage},
    {"Vornik - Support &Forum", 6, &TZQMenuWizard::OpenVornikSupportForum},
    {"Online Documentation", 7, &TZQMenuWizard::OpenVornikOnlineDoc},
    {"-", -1, nullptr},
}};

const std::array<TIWZQJQMenuItemInfo, 2> SelProjMenuItems = {{
    {"&Open Explorer ...", 4, &TZQMenuWizard::OpenExplorer},
    {"Synchronize \"&wwwroot\" folder", 0, &TZQMenuWizard::SynchronizeWWWRoot},
}};

void ZQMenuImage(int AIndex, vcl::TBitmap& ABitmap) {
  // Small flat glyphs: a coloured plate per entry, a lighter bar across it
  // for the pages of the web site; the fuchsia corners fall away.
  static const vcl::TRGBQuad plates[8] = {
      {40, 140, 40, 255},  {200, 110, 30, 255}, {128, 128, 128, 255}, {60, 160, 220, 255},
      {30, 180, 230, 255}, {90, 90, 90, 255},   {40, 60, 200, 255},   {150, 60, 150, 255},
  };
  vcl::TBitmap& bmp = ABitmap;
  bmp.SetPixelFormat(vcl::pf24bit);
  bmp.SetSize(16, 16);
  const vcl::TRGBQuad fuchsia{255, 0, 255, 255};
  // The index wraps at eight: 9 takes the plate of 1.
  const vcl::TRGBQuad plate = plates[static_cast<std::size_t>(AIndex) % 8];
  for (int y = 0; y < 16; ++y) {
    vcl::TRGBQuad* row = bmp.ScanLine(y);
    for (int x = 0; x < 16; ++x) {
      // The plate covers pixels 2 to 13 both ways, 12 by 12, less its four corner pixels.
      const bool inside = x >= 2 && x <= 13 && y >= 2 && y <= 13 && !((x == 2 || x == 13) && (y == 2 || y == 13));
      vcl::TRGBQuad px = inside ? plate : fuchsia;
      // The bar is 8 by 4 pixels, x 4 to 11 and y 6 to 9, and is drawn whatever the index.
      if (inside && y >= 6 && y <= 9 && x >= 4 && x <= 11) px = {240, 240, 240, 255};
      row[x] = px;
    }
  }
  bmp.SetTransparentColor(vcl::clFuchsia);
}

const ide::TIDEProject* ZQCurrentProject(const std::vector<TZQModuleRef>& AModules) {
  const ide::TIDEProject* found = nullptr;
  bool several = false;
  for (const TZQModuleRef& m : AModules) {
    // A group decides at once, even when it has no active project and the answer is null. The loop
    // therefore goes on after a second project, as a group may still follow.
    if (m.IsGroup) return m.Project;
    if (!m.Project) continue;
    if (found) several = true;
    else found = m.Project;
  }
  return several ? nullptr : found;
}

TZQMenuWizard::TZQMenuWizard() { CreateMenuItems(); }

TZQMenuWizard::~TZQMenuWizard() {
  // The services that got the menu are the ones to take it back; a host
  // gone before the wizard took the menu with it.
  if (FIWZQJQMenu && FServices && ide::IDEServices() == FServices) FServices->MainMenu().RemoveItem(FIWZQJQMenu);
}

void TZQMenuWizard::CreateMenuItems() {
  FServices = ide::IDEServices();
  if (!FServices) return;
  ide::TIDEMenuItem& mainMenu = FServices->MainMenu();
  // Inserting at count - 1 pushes the last item back: with nine items the new one gets index 8 and
  // the old last one 9.
  FIWZQJQMenu = mainMenu.InsertItem(mainMenu.GetCount() - 1, "Vornik", rtl::TNotifyEvent(this, &TZQMenuWizard::OnMenuPopup));
  auto add = [this](ide::TIDEMenuItem* AParent, const TIWZQJQMenuItemInfo& ARow) {
    rtl::TNotifyEvent click;
    if (ARow.Action) click = rtl::TNotifyEvent(this, ARow.Action);
    ide::TIDEMenuItem* item = AParent->InsertItem(AParent->GetCount(), ARow.Caption, click);
    if (ARow.Image >= 0) {
      vcl::TBitmap bitmap;
      ZQMenuImage(ARow.Image, bitmap);
      // The mask colour must be the one ZQMenuImage fills the background with, or the corners
      // would show.
      item->ImageIndex = FServices->AddMasked(bitmap, vcl::clFuchsia);
    }
    return item;
  };
  for (std::size_t i = 0; i < MenuItems.size(); ++i) {
    ide::TIDEMenuItem* item = add(FIWZQJQMenu, MenuItems[i]);
    item->Tag = static_cast<int>(i);
    if (i == 2)
      for (const auto& row : SelProjMenuItems) add(item, row);
  }
}

void TZQMenuWizard::OnMenuPopup(rtl::TObject*) {
  // Cleared first, so that a project found at an earlier opening cannot survive when no services
  // or no single project are found.
  FCurrentProject.reset();
  auto* services = ide::IDEServices();
  if (!services) return;
  // The host holds one project group at most: it is the first module.
  std::vector<TZQModuleRef> modules;
  if (services->HasProjectGroup()) modules.push_back({true, services->ActiveProject()});
  for (const ide::TIDEProject& p : services->Projects()) modules.push_back({false, &p});
  // Kept by value, since the pointer leads into the host's data and the click comes later.
  if (const ide::TIDEProject* p = ZQCurrentProject(modules)) FCurrentProject = *p;
}

void TZQMenuWizard::OpenVornikOptions(rtl::TObject*) {
  auto* form = rtl::Create<TVornikOptionsForm>(nullptr);
  vcl::TModalResult result = vcl::mrCancel;
  // The form has no owner, so it must be freed here on both paths, including when ShowModal
  // throws.
  try {
    result = form->ShowModal();
  } catch (...) {
    form->Free();
    throw;
  }
  form->Free();
  // The form has already saved the settings inside ShowModal; what remains after OK is to redraw
  // the views.
  if (result != vcl::mrOk) return;
  auto* services = ide::IDEServices();
  if (ide::IDesigner* designer = services ? services->GetCurrentDesigner() : nullptr)
    if (rtl::TComponent* root = designer->GetRoot()) RefreshAllDesignViews(root, 100);
}

void TZQMenuWizard::OpenVornikHomePage(rtl::TObject*) { zq::OpenFileAs(ZQMakerSite); }

void TZQMenuWizard::OpenVornikSupportForum(rtl::TObject*) { zq::OpenFileAs(std::string(ZQMakerSite) + "/zqforum"); }

void TZQMenuWizard::OpenVornikOnlineDoc(rtl::TObject*) {
  zq::OpenFileAs(std::string(ZQMakerSite) + "/docs/_html/index.htm");
}

void TZQMenuWizard::OpenExplorer(rtl::TObject*) {
  // The file name is cut off and the folder opened: C:\Work\Site.dproj gives C:\Work\.
  if (FCurrentProject) zq::OpenFileAs(rtl::ExtractFilePath(FCurrentProject->FileName));
}

void TZQMenuWizard::SynchronizeWWWRoot(rtl::TObject*) {
  if (FCurrentProject) CheckWWWFiles(*FCurrentProject);
}

}  // namespace zqdcl
