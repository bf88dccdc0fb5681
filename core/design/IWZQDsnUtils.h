// What the design view and the design-time packages need of the core: the
// design folder (web files and temporary design pages), the design settings
// kept in its "config.ini", a server controller for design time, the
// writing of a control's design page and the "open with" of a file through
// the design host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"

namespace iw {
class TIWServerControllerBase;
}

namespace zq {

/// The embedded browser of the design view.
RTL_ENUM(TIWZQDesignBrowser, dbChromium, dbIE)

/// The design settings, read from the design folder's "config.ini" section
/// [IWZQJQComps] when created and written back by `Save`.
class TIWZQDesign : public rtl::TObject {
  RTL_DECLARE_CLASS(TIWZQDesign, rtl::TObject)

 public:
  /// Reads the settings; raises EIWZQJQuery when there is no design folder.
  /// A "config.ini" that cannot be read leaves the values read until then.
  TIWZQDesign();
  ~TIWZQDesign() override;

  /// Writes all seven keys to the design folder's "config.ini".
  void Save();
  /// The browser named by the text (any case); dbChromium for unknown text.
  static TIWZQDesignBrowser StrToBrowser(const std::string& AText);

  bool GetActive() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  bool GetRefreshOnLoad() const { return FRefreshOnLoad; }
  void SetRefreshOnLoad(bool AValue) { FRefreshOnLoad = AValue; }
  const std::string& GetTheme() const { return FTheme; }
  void SetTheme(const std::string& AValue) { FTheme = AValue; }
  bool GetLoadGlobalFiles() const { return FLoadGlobalFiles; }
  void SetLoadGlobalFiles(bool AValue) { FLoadGlobalFiles = AValue; }
  bool GetLoadIWFormFiles() const { return FLoadIWFormFiles; }
  void SetLoadIWFormFiles(bool AValue) { FLoadIWFormFiles = AValue; }
  /// Created on first read.
  rtl::TStringList* GetGlobalContentFiles();
  /// Copies the list.
  void SetGlobalContentFiles(rtl::TStrings* AValue);
  TIWZQDesignBrowser GetBrowser() const { return FBrowser; }
  void SetBrowser(TIWZQDesignBrowser AValue) { FBrowser = AValue; }

 private:
  bool FActive = true;
  bool FRefreshOnLoad = true;
  std::string FTheme = "start";
  bool FLoadGlobalFiles = false;
  bool FLoadIWFormFiles = false;
  std::unique_ptr<rtl::TStringList> FGlobalContentFiles;
  TIWZQDesignBrowser FBrowser = dbIE;
};

/// The design folder, with a trailing "/": the first existing folder of the
/// environment variable "IWZQJQCompsFiles", the program's folder +
/// "IWZQJQComps", the core library's folder + "IWZQJQComps", and the registry
/// value "files" of "SOFTWARE\Tarvolen\Delphi\IWZQComps" for the current
/// user, then for the machine. Raises EIWZQJQuery when none exists.
std::string IWZQDesignFolder();
/// The settings, created on first call.
TIWZQDesign* IWZQDesign();
/// Makes a design-time server controller the framework's controller, with
/// the design folder as its web root.
void CreateDesignController();
/// The design-time server controller, or null before CreateDesignController.
iw::TIWServerControllerBase* GetDesignController();

/// Writes the component's design page ("<!DOCTYPE HTML>" and the page) to a
/// new file "{GUID}.htm" in the design folder and answers its full name; ""
/// for a component that is not a control of the system. A control that
/// gives no page gets an empty file.
std::string GetDesignTempHTMLFileName(rtl::TComponent* AComponent);
/// The component's design page (no doctype); "" when it gives none.
std::string GetDesignTempHTMLString(rtl::TComponent* AComponent);
/// Writes the text (UTF-16 code units, no byte order mark) to a new file
/// "{GUID}" + `AFileExt` in the design folder (nothing for empty text) and
/// offers the file to "open with". Answers the file name.
std::string OpenDesignTempString(const std::string& AText, const std::string& AFileExt);
/// Runs the design host's "open with" command with the file name as its last
/// argument (never through a shell).
void OpenFileAs(const std::string& AFileName);
/// The design host's "open with" command: the program and its fixed
/// arguments ("xdg-open" by default).
const std::vector<std::string>& GetZQDesignOpenCommand();
void SetZQDesignOpenCommand(std::vector<std::string> ACommand);

/// Frees the design controller (first) and the settings; the framework's
/// controller global is cleared when it was the design controller.
void IWZQDsnUtilsFinalize();

}  // namespace zq
