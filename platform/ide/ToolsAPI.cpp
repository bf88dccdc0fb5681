/*
 * Keeps in memory what design-time code adds to the IDE: menu items, messages, projects, modules,
 * gallery categories and plug-in entries. Most calls only append to or search a list;
 * LoadProjectGroup reads a file, CreateModule writes two, and ShellOpen starts a program.
 * CreateModule needs an active project, so a project group must be loaded first. Design-time code
 * reaches the installed object through IDEServices.
 */
#include "platform/ide/ToolsAPI.h"

#include <algorithm>

#include "platform/classes/Component.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/IniFiles.h"

namespace ide {

namespace {

// Not owned: whoever installs the services keeps them alive, and their destructor clears this
// pointer.
TIDEServices* gServices = nullptr;

constexpr const char* DefaultPersonality = "Delphi.Personality";

// A name a creator insists on becomes a file name in the project folder:
// only a plain identifier may, never a path.
void CheckModuleName(const std::string& AName, const char* AWhat) {
  if (AName.find('/') != std::string::npos || AName.find('\\') != std::string::npos ||
      AName.find("..") != std::string::npos || !rtl::IsValidIdent(AName))
    throw EIDEServiceError(std::string("Invalid ") + AWhat + " name \"" + AName + "\"");
}

}  // namespace

IMenuItem* TIDEMenuItem::AddItem(const std::string& ACaption, bool AChecked, bool AEnabled,
                                 rtl::TNotifyEvent AOnClick) {
  FItems.push_back(std::make_unique<TIDEMenuItem>(ACaption, AChecked, AEnabled, std::move(AOnClick)));
  // The parent owns the item. Its address stays the same as the list grows, because the vector
  // holds pointers and not the items themselves.
  return FItems.back().get();
}

TIDEMenuItem* TIDEMenuItem::InsertItem(int AIndex, const std::string& ACaption, rtl::TNotifyEvent AOnClick) {
  // An index out of range is moved to the nearest end: with three items, -1 inserts at 0 and 9
  // appends at 3.
  auto at = static_cast<std::size_t>(std::clamp(AIndex, 0, GetCount()));
  auto it = FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at),
                          std::make_unique<TIDEMenuItem>(ACaption, false, true, std::move(AOnClick)));
  return it->get();
}

bool TIDEMenuItem::RemoveItem(IMenuItem* AItem) {
  auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& i) { return i.get() == AItem; });
  if (it == FItems.end()) return false;
  // Erasing destroys the item and its sub-items, so pointers to them end here. Only direct
  // children are searched.
  FItems.erase(it);
  return true;
}

// Names match without regard to case and the first match wins. An option stored with an empty
// value looks the same as a missing one.
std::string TIDEProject::Option(const std::string& AName) const {
  for (const auto& [name, value] : Options)
    if (rtl::SameText(name, AName)) return value;
  return {};
}

TIDEServices::TIDEServices() : FImages(std::make_unique<vcl::TImageList>(nullptr)), FGroups{"Build"} {}

TIDEServices::~TIDEServices() {
  // Services installed since by another host stay in place.
  if (gServices == this) gServices = nullptr;
}

int TIDEServices::AddMasked(const vcl::TBitmap& ABitmap, vcl::TColor AMaskColor) {
  return FImages->AddMasked(ABitmap, AMaskColor);
}

std::string TIDEServices::AddMessageGroup(const std::string& AName) {
  // Group names are compared exactly, so "build" would be a second group beside "Build".
  if (std::find(FGroups.begin(), FGroups.end(), AName) == FGroups.end()) FGroups.push_back(AName);
  return AName;
}

void TIDEServices::AddToolMessage(const std::string& AFileName, const std::string& AText, const std::string& APrefix,
                                  const std::string& AGroup) {
  if (std::find(FGroups.begin(), FGroups.end(), AGroup) == FGroups.end())
    throw EIDEServiceError("No message group " + AGroup);
  FMessages.push_back({AGroup, AFileName, AText, APrefix});
}

void TIDEServices::ClearMessages(const std::string& AGroup) {
  // The group itself stays and can take new messages.
  std::erase_if(FMessages, [&](const TToolMessage& m) { return m.Group == AGroup; });
}

void TIDEServices::LoadProjectGroup(const std::string& AFileName) {
  if (!rtl::FileExists(AFileName)) throw EIDEServiceError("Project group " + AFileName + " not found");
  vcl::TMemIniFile ini(AFileName);
  std::string folder = rtl::ExtractFilePath(rtl::ExpandFileName(AFileName));
  // Projects are gathered here and replace the members only at the end, so an error halfway leaves
  // the earlier group whole.
  std::vector<TIDEProject> projects;
  std::size_t active = 0;
  std::string activeName = ini.ReadString("ProjectGroup", "Active", "");
  for (const std::string& section : ini.SectionNames()) {
    if (rtl::SameText(section, "ProjectGroup")) continue;
    TIDEProject p;
    for (const std::string& name : ini.SectionKeys(section)) {
      std::string value = ini.ReadString(section, name, "");
      if (rtl::SameText(name, "FileName"))
        p.FileName = value.empty() || value[0] == '/' ? value : folder + value;
      else if (rtl::SameText(name, "Personality"))
        p.Personality = value;
      else if (rtl::SameText(name, "Configuration"))
        p.Configuration = value;
      else if (rtl::SameText(name, "Platform"))
        p.Platform = value;
      else
        p.Options.emplace_back(name, value);
    }
    if (p.FileName.empty()) throw EIDEServiceError("Project " + section + " has no FileName");
    if (p.Personality.empty()) p.Personality = DefaultPersonality;
    // The size before the push is the index this project is about to get. With no match `active`
    // stays 0, the first project.
    if (rtl::SameText(section, activeName)) active = projects.size();
    projects.push_back(std::move(p));
  }
  FGroupFile = AFileName;
  FProjects = std::move(projects);
  FActive = active;
}

const TIDEProject* TIDEServices::ActiveProject() const {
  // The bounds check also covers a group file without projects, where FActive is 0 and the list is
  // empty. The pointer is good until the next group is loaded.
  return FActive < FProjects.size() ? &FProjects[FActive] : nullptr;
}

TCreatedModule TIDEServices::CreateModule(IOTAModuleCreator& ACreator) {
  const TIDEProject* project = ActiveProject();
  if (!project) throw EIDEServiceError("No project is open");
  std::string folder = rtl::ExtractFileDir(project->FileName);
  TCreatedModule m;
  m.AncestorIdent = ACreator.GetAncestorName();
  CheckModuleName(m.AncestorIdent, "ancestor");
  std::string unitName = ACreator.GetImplFileName(), formName = ACreator.GetFormName();
  if (!unitName.empty()) {
    // The extension goes first because the dot would fail the identifier check: "Main.pas" is
    // checked as "Main".
    unitName = rtl::ChangeFileExt(unitName, "");
    CheckModuleName(unitName, "unit");
  }
  if (!formName.empty()) CheckModuleName(formName, "form");
  // A name is taken when a module created earlier uses either identifier, or when either file is
  // already on disk.
  auto taken = [&](const std::string& AUnit, const std::string& AForm) {
    for (const auto& c : FModules)
      if (rtl::SameText(c.FormIdent, AForm) || rtl::SameText(c.ModuleIdent, AUnit)) return true;
    return rtl::FileExists(rtl::JoinPathInside(folder, AUnit + ".pas")) ||
           rtl::FileExists(rtl::JoinPathInside(folder, AUnit + ".dfm"));
  };
  // One number serves both names. With ancestor "Form" and Unit1.pas on disk, Unit1 and Form1 are
  // passed over together and the module becomes Unit2 with Form2.
  for (int n = 1;; ++n) {
    m.ModuleIdent = unitName.empty() ? "Unit" + std::to_string(n) : unitName;
    m.FormIdent = formName.empty() ? m.AncestorIdent + std::to_string(n) : formName;
    if (!taken(m.ModuleIdent, m.FormIdent)) break;
    if (!unitName.empty() && !formName.empty()) throw EIDEServiceError("Module " + m.ModuleIdent + " exists");
  }
  m.UnitFile = rtl::JoinPathInside(folder, m.ModuleIdent + ".pas");
  m.FormFile = rtl::JoinPathInside(folder, m.ModuleIdent + ".dfm");
  // Both texts are made before either file is written, so a creator that raises here leaves
  // nothing on disk.
  std::string formText = ACreator.NewFormFile(m.FormIdent, m.AncestorIdent);
  std::string unitText = ACreator.NewImplSource(m.ModuleIdent, m.FormIdent, m.AncestorIdent);
  rtl::WriteAllText(m.UnitFile, unitText);
  rtl::WriteAllText(m.FormFile, formText);
  // The module is recorded before the handler runs, so the handler finds it in CreatedModules; the
  // creator hears of the form only after the handler returns.
  FModules.push_back(m);
  if (FOnOpenModule) FOnOpenModule(m);
  ACreator.FormCreated();
  return m;
}

const TGalleryCategory* TIDEServices::FindCategory(const std::string& AIDString) const {
  for (const auto& c : FCategories)
    if (c.IDString == AIDString) return &c;
  return nullptr;
}

const TGalleryCategory* TIDEServices::AddCategory(const std::string& AIDString, const std::string& ADisplayName,
                                                  int AIcon) {
  // A known identifier keeps its first display name and icon; the new ones are ignored.
  if (const TGalleryCategory* c = FindCategory(AIDString)) return c;
  FCategories.push_back({AIDString, ADisplayName, AIcon});
  return &FCategories.back();
}

void TIDEServices::AddSplashBitmap(const std::string& ACaption, const void* ABitmap) {
  // Only the bitmap's pointer is stored, not its contents.
  FSplash.push_back({ACaption, {}, ABitmap});
}

int TIDEServices::AddPluginInfo(const std::string& ATitle, const std::string& ADescription, const void* ABitmap) {
  FAbout.emplace_back(FNextAbout, TPluginEntry{ATitle, ADescription, ABitmap});
  // Numbers are not reused: after adding 1 and 2 and removing 1, the next entry gets 3.
  return FNextAbout++;
}

bool TIDEServices::RemovePluginInfo(int AIndex) {
  return std::erase_if(FAbout, [&](const auto& e) { return e.first == AIndex; }) > 0;
}

std::vector<std::pair<int, TPluginEntry>> TIDEServices::AboutEntries() const { return FAbout; }

void TIDEServices::ShellOpen(const std::string& AFileName) {
  // Recorded before the command is looked at, so the file is listed even when nothing is started.
  FOpened.push_back(AFileName);
  if (FOpenCommand.empty()) return;
  // Works on a copy, so the file name does not stay in the configured command.
  std::vector<std::string> argv = FOpenCommand;
  argv.push_back(AFileName);
  rtl::TProcessOptions options;
  options.TimeoutMs = 60000;
  rtl::ExecuteProcess(argv, options);
}

TIDEServices* IDEServices() { return gServices; }

// Ownership does not pass in either direction. The answer lets a caller put the previous services
// back later.
TIDEServices* SetIDEServices(TIDEServices* AServices) {
  TIDEServices* previous = gServices;
  gServices = AServices;
  return previous;
}

}  // namespace ide
