/*
 * Locates the design folder and works from it: the settings live in its config.ini, the
 * design-time server controller uses it as web root, and generated pages are written into it. A
 * page is made by installing the controller, rendering the container with the theme from the
 * settings and saving the result under a new name; opening a file is a separate step that runs a
 * configurable command. The settings and the controller are created on demand and owned here, so
 * pointers to them end with IWZQDsnUtilsFinalize.
 */
#include "core/design/IWZQDsnUtils.h"

#include <dlfcn.h>

#include <fstream>
#include <mutex>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/vcl/IniFiles.h"
#include "platform/vcl/Registry.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

namespace {

constexpr const char* kSection = "IWZQJQComps";
constexpr const char* kRegistryKey = "SOFTWARE\\Tarvolen\\Delphi\\IWZQComps";

// Design-time code runs on the IDE's main thread; the lock only keeps a
// stray second thread from creating a second settings object.
std::mutex gLock;
std::unique_ptr<TIWZQDesign> gDesign;
std::unique_ptr<iw::TIWServerControllerBase> gController;
// The program and its leading arguments; OpenFileAs adds the file name as the last one.
std::vector<std::string> gOpenCommand{"xdg-open"};

// An empty result means "try the next place". Any other result ends with the path delimiter, so
// callers append file names directly.
std::string ExistingFolder(const std::string& dir) {
  if (dir.empty() || !rtl::DirectoryExists(dir)) return {};
  return rtl::IncludeTrailingPathDelimiter(dir);
}

// A missing key and a value that names no existing folder both give an empty result.
std::string RegistryFolder(vcl::HKEY root) {
  vcl::TRegistry reg;
  reg.SetRootKey(root);
  if (!reg.OpenKeyReadOnly(kRegistryKey)) return {};
  return ExistingFolder(reg.ReadString("files"));
}

// The file of the module this code was linked into (the core library, or
// the program when it is linked in statically).
std::string CoreModuleFileName() {
  Dl_info info{};
  // The address of a function in this module leads dladdr to the module's file. The name can be
  // relative, depending on how the module was loaded, hence the expansion.
  if (dladdr(reinterpret_cast<void*>(&IWZQDesignFolder), &info) && info.dli_fname)
    return rtl::ExpandFileName(info.dli_fname);
  return {};
}

// The new GUID keeps pages from overwriting one another; the extension is passed with its dot.
std::string NewDesignFileName(const std::string& ext) { return IWZQDesignFolder() + ZQNewGUIDString() + ext; }

}  // namespace

// ---------------------------------------------------------------------------
// Design folder
// ---------------------------------------------------------------------------

std::string IWZQDesignFolder() {
  // The first existing folder wins: the environment variable, then "IWZQJQComps" beside the
  // executable, then beside this module, then the user's and last the machine's registry key. For
  // a program "/opt/app/tool" the second place is "/opt/app/IWZQJQComps/". Nothing is cached, so
  // each call searches again.
  if (std::string d = ExistingFolder(rtl::GetEnvironmentVariable("IWZQJQCompsFiles")); !d.empty()) return d;
  if (std::string d = ExistingFolder(rtl::ExtractFilePath(rtl::ExecutablePath()) + "IWZQJQComps"); !d.empty())
    return d;
  if (std::string module = CoreModuleFileName(); !module.empty())
    if (std::string d = ExistingFolder(rtl::ExtractFilePath(module) + "IWZQJQComps"); !d.empty()) return d;
  if (std::string d = RegistryFolder(vcl::HKEY_CURRENT_USER); !d.empty()) return d;
  if (std::string d = RegistryFolder(vcl::HKEY_LOCAL_MACHINE); !d.empty()) return d;
  // Throwing instead of returning an empty text lets callers build paths without a check.
  throw EIWZQJQuery(
      "Design Folder not defined. Add Delphi Environment Variable IWZQJQCompsFiles, or Registry key "
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarvolen\\Delphi\\IWZQComps");
}

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQDesign, "IWZQDsnUtils") {}

TIWZQDesign::TIWZQDesign() {
  // Outside the try on purpose of order: without a design folder the constructor throws, gDesign
  // stays null and the next IWZQDesign call tries again.
  const std::string file = IWZQDesignFolder() + "config.ini";
  try {
    vcl::TMemIniFile ini(file);
    // The field's current value is the default, so a missing key leaves the initial setting. Any
    // number other than 0 counts as true, which matches the 1 and 0 that Save writes.
    FActive = ini.ReadInteger(kSection, "Active", FActive) != 0;
    FRefreshOnLoad = ini.ReadInteger(kSection, "RefreshOnLoad", FRefreshOnLoad) != 0;
    FTheme = ini.ReadString(kSection, "Theme", FTheme);
    FLoadGlobalFiles = ini.ReadInteger(kSection, "RenderGlobalsContentFiles", FLoadGlobalFiles) != 0;
    FLoadIWFormFiles = ini.ReadInteger(kSection, "RenderIWFormContentFiles", FLoadIWFormFiles) != 0;
    GetGlobalContentFiles()->SetDelimitedText(ini.ReadString(kSection, "GlobalContentFiles", ""));
    FBrowser = StrToBrowser(ini.ReadString(kSection, "Browser", "dbChromium"));
  } catch (const std::exception&) {
    // A damaged file leaves the values read so far.
  }
}

TIWZQDesign::~TIWZQDesign() = default;

// Created at first use, so the result is never null; the object keeps ownership.
rtl::TStringList* TIWZQDesign::GetGlobalContentFiles() {
  if (!FGlobalContentFiles) FGlobalContentFiles = std::make_unique<rtl::TStringList>();
  return FGlobalContentFiles.get();
}

// Copies the entries; the caller keeps its own list.
void TIWZQDesign::SetGlobalContentFiles(rtl::TStrings* AValue) { GetGlobalContentFiles()->Assign(AValue); }

// Case does not matter, and any unknown text falls back: "DBIE" gives dbIE, "other" gives
// dbChromium.
TIWZQDesignBrowser TIWZQDesign::StrToBrowser(const std::string& AText) {
  if (rtl::SameText(AText, "dbIE")) return dbIE;
  return dbChromium;
}

void TIWZQDesign::Save() {
  // The existing file is loaded first, so sections and keys not written below survive. Nothing
  // reaches the disk before UpdateFile.
  vcl::TMemIniFile ini(IWZQDesignFolder() + "config.ini");
  ini.WriteBool(kSection, "Active", FActive);
  ini.WriteBool(kSection, "RefreshOnLoad", FRefreshOnLoad);
  ini.WriteString(kSection, "Theme", FTheme);
  ini.WriteBool(kSection, "RenderGlobalsContentFiles", FLoadGlobalFiles);
  ini.WriteBool(kSection, "RenderIWFormContentFiles", FLoadIWFormFiles);
  ini.WriteString(kSection, "GlobalContentFiles", GetGlobalContentFiles()->GetDelimitedText());
  ini.WriteString(kSection, "Browser", FBrowser == dbIE ? "dbIE" : "dbChromium");
  ini.UpdateFile();
}

// The lock is held while the constructor runs and is not recursive, so TIWZQDesign's constructor
// must not call this function.
TIWZQDesign* IWZQDesign() {
  std::lock_guard guard(gLock);
  if (!gDesign) gDesign = std::make_unique<TIWZQDesign>();
  return gDesign.get();
}

// ---------------------------------------------------------------------------
// Design controller
// ---------------------------------------------------------------------------

void CreateDesignController() {
  // Looked up before anything is created, so a missing folder throws with the controller and the
  // global unchanged.
  const std::string folder = IWZQDesignFolder();
  std::lock_guard guard(gLock);
  const bool existed = gController != nullptr;
  if (!existed) gController = std::make_unique<iw::TIWServerControllerBase>();
  // Nothing to do when ours is already the global controller. When another one has taken its
  // place, ours is reused and installed again.
  if (existed && iw::GServerController == gController.get()) return;
  iw::GServerController = gController.get();
  // The design folder is the web root; cached pictures go below it, so that
  // a design page opened from the folder finds them by relative links.
  gController->SetContentPath(folder);
  gController->SetCacheDir(folder);
  gController->SetIsDesign(true);
}

// Creates nothing: null until CreateDesignController has run, and again after
// IWZQDsnUtilsFinalize.
iw::TIWServerControllerBase* GetDesignController() { return gController.get(); }

// ---------------------------------------------------------------------------
// Design pages and "open with"
// ---------------------------------------------------------------------------

std::string GetDesignTempHTMLString(rtl::TComponent* AComponent) {
  // A null component, or one that is not such a container, gives an empty text.
  auto* container = dynamic_cast<IIWZQJSContainer*>(AComponent);
  if (!container) return {};
  return container->RenderDesignHTMLPage(IWZQDesign()->GetTheme());
}

std::string GetDesignTempHTMLFileName(rtl::TComponent* AComponent) {
  auto* container = dynamic_cast<IIWZQJSContainer*>(AComponent);
  if (!container) return {};
  // Comes before rendering, so that the page is built with the design controller as the global
  // one.
  CreateDesignController();
  const std::string page = container->RenderDesignHTMLPage(IWZQDesign()->GetTheme());
  std::string text;
  // An empty page gets no doctype; its file is still created, with no content.
  if (!page.empty()) text = "<!DOCTYPE HTML>" + page;
  const std::string fileName = NewDesignFileName(".htm");
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw rtl::EInOutError("Cannot create file \"" + fileName + "\"");
  out << text;
  // Flushing here brings out write errors, such as a full disk, that the stream's destructor would
  // swallow.
  if (!out.flush()) throw rtl::EInOutError("Cannot write file \"" + fileName + "\"");
  return fileName;
}

std::string OpenDesignTempString(const std::string& AText, const std::string& AFileExt) {
  const std::string fileName = NewDesignFileName(AFileExt);
  if (!AText.empty()) {
    const std::u16string units = rtl::Utf8ToUtf16(AText);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    // Writes UTF-16 with the low byte first and no byte order mark: "A" (U+0041) becomes 41 00,
    // the euro sign (U+20AC) becomes AC 20. A character beyond U+FFFF has two units and so takes
    // four bytes.
    for (char16_t u : units) {
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
    // The stream is local to this block, so the file is closed before OpenFileAs hands it to
    // another program.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw rtl::EInOutError("Cannot create file \"" + fileName + "\"");
    out << bytes;
    if (!out.flush()) throw rtl::EInOutError("Cannot write file \"" + fileName + "\"");
  }
  OpenFileAs(fileName);
  return fileName;
}

const std::vector<std::string>& GetZQDesignOpenCommand() { return gOpenCommand; }
void SetZQDesignOpenCommand(std::vector<std::string> ACommand) { gOpenCommand = std::move(ACommand); }

void OpenFileAs(const std::string& AFileName) {
  // An empty command turns opening off; the file itself stays written.
  if (gOpenCommand.empty()) return;
  std::vector<std::string> argv = gOpenCommand;
  // The name is an argument of its own, so blanks in the path need no quoting.
  argv.push_back(AFileName);
  rtl::TProcessOptions options;
  options.TimeoutMs = 60000;
  rtl::ExecuteProcess(argv, options);
}

// A later IWZQDesign call would build the settings anew from config.ini, so changes not saved
// before this point are lost.
void IWZQDsnUtilsFinalize() {
  std::lock_guard guard(gLock);
  // Destroying the controller ends its sessions and clears the framework's
  // global when it was the design controller.
  gController.reset();
  gDesign.reset();
}

}  // namespace zq
