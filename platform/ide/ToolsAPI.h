// The IDE's services as the design host offers them to design-time code:
// the main menu and its image list, tool messages by group, the project group
// and its projects, module creation, the object repository's gallery, the
// splash screen and about box, the base registry key and the shell's "open".
//
// They are thin: each records what design-time code asked for, so that the
// host can print it and tests can look. `IDEServices()` is null while no
// host runs, as `BorlandIDEServices` is outside the IDE.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ide/DesignIntf.h"
#include "platform/vcl/ImgList.h"

namespace ide {

/// A menu item the host builds (context menus, the main menu); it owns its
/// sub-items.
class TIDEMenuItem : public IMenuItem {
 public:
  TIDEMenuItem(std::string ACaption, bool AChecked, bool AEnabled, rtl::TNotifyEvent AOnClick)
      : FCaption(std::move(ACaption)), FChecked(AChecked), FEnabled(AEnabled), FOnClick(std::move(AOnClick)) {}
  std::string GetCaption() const override { return FCaption; }
  IMenuItem* AddItem(const std::string& ACaption, bool AChecked, bool AEnabled, rtl::TNotifyEvent AOnClick) override;
  int GetCount() const override { return static_cast<int>(FItems.size()); }
  IMenuItem* GetItem(int AIndex) override { return FItems.at(static_cast<std::size_t>(AIndex)).get(); }
  bool GetChecked() const override { return FChecked; }
  bool GetEnabled() const override { return FEnabled; }
  void Click() override {
    if (FOnClick) FOnClick(nullptr);
  }
  /// Takes a sub-item (and its own) out; false when it is none of this one's.
  bool RemoveItem(IMenuItem* AItem);
  /// The image list index shown with the item (-1: none).
  int ImageIndex = -1;

 private:
  std::string FCaption;
  bool FChecked;
  bool FEnabled;
  rtl::TNotifyEvent FOnClick;
  std::vector<std::unique_ptr<TIDEMenuItem>> FItems;
};

/// A tool message as the message view lists it.
struct TToolMessage {
  std::string Group;
  std::string FileName;
  std::string Text;
  std::string Prefix;
};

/// A project of the project group, as its file gives it.
struct TIDEProject {
  std::string FileName;     // the project file, absolute
  std::string Personality;  // "Delphi.Personality" when the file names none
  std::string Configuration;
  std::string Platform;
  std::vector<std::pair<std::string, std::string>> Options;  // the other values, in file order
  /// The value of an option ("" when it has none).
  std::string Option(const std::string& AName) const;
};

/// What a wizard hands the module services: the host chooses the unit and
/// form identifiers and asks for the texts.
class IOTAModuleCreator {
 public:
  virtual ~IOTAModuleCreator() = default;
  /// "Form" for a form or frame.
  virtual std::string GetCreatorType() = 0;
  /// The ancestor's identifier without its leading "T" ("IWZQJQFrame").
  virtual std::string GetAncestorName() = 0;
  /// A unit file name the creator insists on ("": the host picks one).
  virtual std::string GetImplFileName() { return {}; }
  /// A form name the creator insists on ("": the host picks one).
  virtual std::string GetFormName() { return {}; }
  virtual std::string NewFormFile(const std::string& AFormIdent, const std::string& AAncestorIdent) = 0;
  virtual std::string NewImplSource(const std::string& AModuleIdent, const std::string& AFormIdent,
                                    const std::string& AAncestorIdent) = 0;
  virtual void FormCreated() {}
};

/// A module the host created: its files and identifiers.
struct TCreatedModule {
  std::string UnitFile;
  std::string FormFile;
  std::string ModuleIdent;
  std::string FormIdent;
  std::string AncestorIdent;
};

/// A gallery category of the object repository.
struct TGalleryCategory {
  std::string IDString;
  std::string DisplayName;
  int Icon = 0;
};

/// A wizard of the object repository (File, New, Other): the repository
/// lists it in its gallery category, asked for when the repository is shown.
class IOTARepositoryWizard {
 public:
  virtual ~IOTARepositoryWizard() = default;
  virtual std::string GetAuthor() = 0;
  virtual std::string GetComment() = 0;
  virtual std::string GetPage() = 0;
  /// The category the item stands in; may add it to the gallery.
  virtual const TGalleryCategory* GetGalleryCategory() = 0;
  virtual std::string GetPersonality() = 0;
  virtual std::string GetDesigner() = 0;
  /// The item's icon; null: the repository's default one.
  virtual const vcl::TIcon* GetGlyph() = 0;
};

/// A splash-screen or about-box entry.
struct TPluginEntry {
  std::string Title;
  std::string Description;
  const void* Bitmap = nullptr;
};

/// Raised by a service refusing a request (the message says why).
RTL_DECLARE_EXCEPTION(EIDEServiceError, rtl::Exception);

class TIDEServices {
 public:
  TIDEServices();
  ~TIDEServices();
  TIDEServices(const TIDEServices&) = delete;
  TIDEServices& operator=(const TIDEServices&) = delete;

  // --- main menu and images ---------------------------------------------
  /// The main menu's bar: its items are the top-level menus.
  TIDEMenuItem& MainMenu() { return FMainMenu; }
  /// The IDE's image list (16 x 16).
  vcl::TCustomImageList& ImageList() { return *FImages; }
  /// Adds a bitmap, `AMaskColor` transparent; answers its index.
  int AddMasked(const vcl::TBitmap& ABitmap, vcl::TColor AMaskColor);

  // --- messages ------------------------------------------------------------
  /// Answers the group's name, adding the group when new ("Build" exists).
  std::string AddMessageGroup(const std::string& AName);
  std::vector<std::string> MessageGroups() const { return FGroups; }
  /// Adds a tool message to a group (that must exist).
  void AddToolMessage(const std::string& AFileName, const std::string& AText, const std::string& APrefix,
                      const std::string& AGroup);
  void ClearMessages(const std::string& AGroup);
  const std::vector<TToolMessage>& ToolMessages() const { return FMessages; }

  // --- projects ------------------------------------------------------------
  /// Reads a project group file (an ini file: a section per project with
  /// FileName, Personality, Configuration, Platform and options; the
  /// "ProjectGroup" section's Active names the active one, else the first).
  /// Raises EIDEServiceError for a missing file or a project without
  /// FileName; the group read before stays then.
  void LoadProjectGroup(const std::string& AFileName);
  bool HasProjectGroup() const { return !FGroupFile.empty(); }
  const std::vector<TIDEProject>& Projects() const { return FProjects; }
  /// The active project; null without a group.
  const TIDEProject* ActiveProject() const;

  // --- modules ---------------------------------------------------------------
  /// Creates a unit and its form in the active project's folder and opens
  /// the form. The host picks "Unit<n>" and "<ancestor><n>" (the first n
  /// whose files are free); names a creator insists on must be identifiers
  /// (no "/" nor ".."). Raises EIDEServiceError without an active project
  /// or for such a name.
  TCreatedModule CreateModule(IOTAModuleCreator& ACreator);
  const std::vector<TCreatedModule>& CreatedModules() const { return FModules; }
  /// Runs when a created module's form is to be opened.
  void SetOnOpenModule(std::function<void(const TCreatedModule&)> AHandler) { FOnOpenModule = std::move(AHandler); }

  // --- gallery ---------------------------------------------------------------
  /// The category of that identifier, null when there is none.
  const TGalleryCategory* FindCategory(const std::string& AIDString) const;
  /// Adds a category (the existing one when the identifier is known).
  const TGalleryCategory* AddCategory(const std::string& AIDString, const std::string& ADisplayName, int AIcon = 0);
  const std::vector<TGalleryCategory>& Categories() const { return FCategories; }

  // --- splash screen and about box -----------------------------------------
  void AddSplashBitmap(const std::string& ACaption, const void* ABitmap);
  const std::vector<TPluginEntry>& SplashEntries() const { return FSplash; }
  /// Adds an about-box entry; answers its index, counted from 1.
  int AddPluginInfo(const std::string& ATitle, const std::string& ADescription, const void* ABitmap);
  /// Removes the entry of that index; false for an index that has none.
  bool RemovePluginInfo(int AIndex);
  /// The about box's entries by index (removed ones are gone).
  std::vector<std::pair<int, TPluginEntry>> AboutEntries() const;

  // --- environment -----------------------------------------------------------
  std::string GetBaseRegistryKey() const { return FBaseRegistryKey; }
  void SetBaseRegistryKey(std::string AKey) { FBaseRegistryKey = std::move(AKey); }
  /// The shell's "open": the command (program and fixed arguments; the
  /// design settings' one) with the file name as last argument, never
  /// through a shell. An empty command opens nothing.
  void ShellOpen(const std::string& AFileName);
  const std::vector<std::string>& GetOpenCommand() const { return FOpenCommand; }
  void SetOpenCommand(std::vector<std::string> ACommand) { FOpenCommand = std::move(ACommand); }
  /// The files handed to ShellOpen, in order.
  const std::vector<std::string>& OpenedFiles() const { return FOpened; }

 private:
  TIDEMenuItem FMainMenu{"", false, true, nullptr};
  std::unique_ptr<vcl::TCustomImageList> FImages;
  std::vector<std::string> FGroups;
  std::vector<TToolMessage> FMessages;
  std::string FGroupFile;
  std::vector<TIDEProject> FProjects;
  std::size_t FActive = 0;
  std::vector<TCreatedModule> FModules;
  std::function<void(const TCreatedModule&)> FOnOpenModule;
  std::vector<TGalleryCategory> FCategories;
  std::vector<TPluginEntry> FSplash;
  std::vector<std::pair<int, TPluginEntry>> FAbout;
  int FNextAbout = 1;
  std::string FBaseRegistryKey = "Software\\Embarcadero\\BDS\\23.0";
  std::vector<std::string> FOpenCommand{"xdg-open"};
  std::vector<std::string> FOpened;
};

/// The running host's services; null while no host runs.
TIDEServices* IDEServices();
/// Installs the services (null withdraws them); answers the previous ones.
TIDEServices* SetIDEServices(TIDEServices* AServices);

}  // namespace ide
