/*
 * Brings a project's "wwwroot" output folder up to date with the design folder, copying only files
 * whose modification times differ. CheckWWWFiles finds both folders, and DoCopyFiles completes the
 * paths, asks before a new folder is made and hands the copy record to a progress form. The form's
 * ShowModal runs CopyFiles, which walks the source tree and calls CopyEntry for each entry found.
 * Problems with a single entry are reported as tool messages and do not raise.
 */
#include "ide/core/IWZQWebFilesSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQClasses.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Registry.h"

extern char** environ;

namespace zqdcl {

RTL_DEFINE_CLASS(TIWZQJQIDEProgressBar, "IWZQWebFilesSync") {}

namespace {

constexpr const char* WWWRoot = "wwwroot";

// Without IDE services the message is dropped, so the copy code can call this in any setting.
void ToolMessage(const std::string& AFileName, const std::string& AText) {
  if (auto* services = ide::IDEServices())
    services->AddToolMessage(AFileName, AText, ZQToolMessagePrefix, services->AddMessageGroup("Build"));
}

// Uses lstat to look at the link itself and not at its destination. A path that does not exist is
// not a link, so targets still to be created pass.
bool IsLink(const std::string& APath) {
  struct stat st {};
  return lstat(APath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

/// The first link among the target's path from `ARoot` (the "wwwroot"
/// folder itself) down to `ATarget`, "" when none: writing there would land
/// outside the folder the copy owns.
std::string LinkOnTheWay(const std::string& ARoot, const std::string& ATarget) {
  // The trailing slash has to go, because lstat on a path ending in a slash follows the link and
  // would miss a linked root.
  std::string root = rtl::ExcludeTrailingPathDelimiter(ARoot);
  if (IsLink(root)) return root;
  std::string path = root;
  // The target is expected to start with the root. For root "/out/wwwroot" and target
  // "/out/wwwroot/js/a.js" the rest is "/js/a.js", and the loop tests "/out/wwwroot/js" and then
  // the full file path.
  std::string rest = ATarget.substr(std::min(ATarget.size(), root.size()));
  std::size_t pos = 0;
  while (pos < rest.size()) {
    std::size_t next = rest.find('/', pos + 1);
    if (next == std::string::npos) next = rest.size();
    path += rest.substr(pos, next - pos);
    if (path.size() > root.size() && IsLink(path)) return path;
    pos = next;
  }
  return {};
}

/// Copies the file's bytes and its modification time; never follows a link
/// at either end. "" on success, else the reason.
std::string CopyKeepingTime(const std::string& ASource, const std::string& ATarget) {
  int in = open(ASource.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return std::strerror(errno);
  struct stat st {};
  // Checks the opened descriptor rather than the path, so the test applies to the very file that
  // is read. The same record supplies the times set at the end.
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return "not a regular file";
  }
  // An existing target is emptied and rewritten in place; the mode applies only when the file is
  // created.
  int out = open(ATarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    std::string reason = std::strerror(errno);
    close(in);
    return reason;
  }
  std::string reason;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // A write may take only part of the data. If 40000 of 65536 bytes are accepted, the next round
    // starts at offset 40000 with 25536 left.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        reason = std::strerror(errno);
        break;
      }
      done += w;
    }
    // The break after a failed write leaves only the inner loop, so the outer one has to be ended
    // here.
    if (!reason.empty()) break;
  }
  // The source's times are set only after a complete copy. A partial target keeps the time of its
  // own writing, so TimeDiffers normally picks it up again on the next run.
  if (reason.empty()) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (futimens(out, times) != 0) reason = std::strerror(errno);
  }
  // Closing can still report a write error. An earlier reason is kept, as it is the first cause.
  if (close(out) != 0 && reason.empty()) reason = std::strerror(errno);
  close(in);
  return reason;
}

/// Whether the two files' modification times differ (a missing target
/// differs from everything).
bool TimeDiffers(const std::string& ASource, const std::string& ATarget) {
  // Any difference counts, not just a newer source, so an older source file also replaces the
  // target. A source that cannot be read counts as different too, which lets the copy attempt
  // report the reason.
  struct stat s {}, t {};
  if (lstat(ATarget.c_str(), &t) != 0) return true;
  if (stat(ASource.c_str(), &s) != 0) return true;
  return s.st_mtim.tv_sec != t.st_mtim.tv_sec || s.st_mtim.tv_nsec != t.st_mtim.tv_nsec;
}

// Called for each entry of the folder walk, with Data pointing to the TCopyRec. Returning false
// declines an entry; a failed file copy still returns true after its message.
bool CopyEntry(const std::string& SubPath, const rtl::TSearchRec& Entry, void* Data) {
  auto& rec = *static_cast<TCopyRec*>(Data);
  // The two cache names are skipped only at the top level; deeper entries with these names are
  // treated like others.
  if (SubPath.empty() && (rtl::SameText(Entry.Name, "imgcache") || rtl::SameText(Entry.Name, "userimgcache")))
    return false;
  // A link in the design folder is neither entered nor copied: it may lead
  // to files that were never meant to be served.
  if ((Entry.Attr & rtl::faSymLink) != 0) return false;
  const bool isDir = (Entry.Attr & rtl::faDirectory) != 0;
  // Files lying directly in the design folder are not copied; only folders and their contents are.
  if (!isDir && SubPath.empty()) return true;
  std::string folder = SubPath.empty() ? rec.TargetFolder : rtl::IncludeTrailingPathDelimiter(rec.TargetFolder + SubPath);
  std::string target = folder + Entry.Name;
  // Must come before any folder is created or file opened, since O_NOFOLLOW in CopyKeepingTime
  // guards only the last name of the path and not the folders above it.
  if (std::string link = LinkOnTheWay(rec.TargetFolder, target); !link.empty()) {
    ToolMessage(target, "refused: the path leads through the link \"" + link + "\"");
    return false;
  }
  if (isDir) {
    if (rtl::DirectoryExists(target)) return true;
    if (!rtl::ForceDirectories(target)) {
      ToolMessage(target, "folder not created");
      return false;
    }
    return true;
  }
  std::string source = rtl::IncludeTrailingPathDelimiter(rec.SourceFolder + SubPath) + Entry.Name;
  if (!TimeDiffers(source, target)) return true;
  if (auto* bar = dynamic_cast<TIWZQJQIDEProgressBar*>(rec.Sender)) bar->ShowProgress(target);
  if (std::string reason = CopyKeepingTime(source, target); !reason.empty())
    ToolMessage(target, "not copied: " + reason);
  return true;
}

}  // namespace

TIWZQJQIDEProgressBar::TIWZQJQIDEProgressBar(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetCaption("Synchronizing \"wwwroot\" folder");
  SetBounds(0, 0, 446, 56);
  lblInfo = rtl::Create<vcl::TLabel>(this);
  lblInfo->SetName("lblInfo");
  lblInfo->SetParent(this);
  lblInfo->SetBounds(8, 8, 430, 13);
  pbar = rtl::Create<vcl::TProgressBar>(this);
  pbar->SetName("pbar");
  pbar->SetParent(this);
  pbar->SetBounds(8, 27, 430, 17);
  pbar->SetStyle(vcl::pbstMarquee);
  pbar->SetMarqueeInterval(0);
}

// Runs the callback directly and returns when the work is done, without waiting for the user. The
// callback and the copy record must be set before this call.
vcl::TModalResult TIWZQJQIDEProgressBar::ShowModal() {
  FStartedTime = rtl::Now();
  if (FOnExecute) FOnExecute(this, FCopyRec);
  SetModalResult(vcl::mrOk);
  return vcl::mrOk;
}

void TIWZQJQIDEProgressBar::ShowProgress(const std::string& AInfo) {
  lblInfo->SetCaption(rtl::ExtractFileName(AInfo));
  // The host has no message queue to drain between files; the once-a-second
  // clock is kept so that one can be served here.
  if (rtl::MilliSecondsBetween(rtl::Now(), FStartedTime) >= 1000) FStartedTime = rtl::Now();
}

// Later sources win: the process environment is loaded first, then the user's IDE variables from
// the registry replace entries of the same name.
void ReadEnvVariables(rtl::TStrings* AStrings) {
  AStrings->Clear();
  for (char** entry = environ; entry && *entry; ++entry) AStrings->Add(*entry);
  auto* services = ide::IDEServices();
  if (!services) return;
  vcl::TRegistry reg;
  reg.SetRootKey(vcl::HKEY_CURRENT_USER);
  std::string key = services->GetBaseRegistryKey() + "\\Environment Variables";
  if (!reg.OpenKeyReadOnly(key)) return;
  for (const std::string& name : reg.ValueNames())
    if (!name.empty()) AStrings->SetValues(name, reg.ReadString(name));
}

std::string GetOutputDirectory(const ide::TIDEProject& AProject, const rtl::TStrings& AVariables) {
  const bool cpp = AProject.Personality == "CPlusPlusBuilder.Personality";
  auto option = [&](const char* name) {
    std::string value = AProject.Option(name);
    // In C++ projects the option value "false" is treated as not set, so the fallback to
    // FinalOutputDir can take effect.
    return cpp && value == "false" ? std::string() : value;
  };
  std::string out = option("OutputDir");
  if (out.empty()) out = option("FinalOutputDir");
  out = rtl::Trim(out);
  // Works on a copy, so adding Config and Platform leaves the caller's list unchanged.
  rtl::TStringList vars;
  vars.Assign(const_cast<rtl::TStrings*>(&AVariables));
  if (!AProject.Configuration.empty() || !AProject.Platform.empty()) {
    vars.SetValues("Config", AProject.Configuration);
    vars.SetValues("Platform", AProject.Platform);
  }
  // Replaces the macros in list order and without regard to case; names not in the list stay in
  // the text. With Platform "Linux64" and Config "Debug", "./$(Platform)/$(Config)" becomes
  // "./Linux64/Debug", and for a project in "/work/app/" the result is "/work/app/Linux64/Debug".
  for (int i = 0; i < vars.GetCount(); ++i)
    out = rtl::StringReplace(out, "$(" + vars.GetNames(i) + ")", vars.GetValueFromIndex(i),
                             rtl::rfReplaceAll | rtl::rfIgnoreCase);
  while (out.find("//") != std::string::npos) out = rtl::StringReplace(out, "//", "/", rtl::rfReplaceAll);
  const bool relative = out.size() >= 2 && out[0] != '/';
  // An empty setting ends up as the project's own folder.
  if (relative || out.empty()) {
    if (out.rfind("./", 0) == 0) out.erase(0, 2);
    out = rtl::ExtractFilePath(AProject.FileName) + out;
  }
  return out;
}

std::string GetOutputDirectory(const ide::TIDEProject& AProject) {
  rtl::TStringList vars;
  ReadEnvVariables(&vars);
  return GetOutputDirectory(AProject, vars);
}

void CopyFiles(rtl::TObject* Sender, TCopyRec& CopyRec) {
  CopyRec.Sender = Sender;
  zq::ZQBrowseFolder(CopyRec.SourceFolder, "*.*", rtl::faAnyFile, true, &CopyEntry, &CopyRec);
}

void DoCopyFiles(TCopyRec& CopyRec, const std::string& AProjectName) {
  CopyRec.SourceFolder = rtl::IncludeTrailingPathDelimiter(CopyRec.SourceFolder);
  // Turns "/out" into "/out/wwwroot/". CopyEntry appends names straight to this path, so the
  // closing slash is required.
  CopyRec.TargetFolder = rtl::IncludeTrailingPathDelimiter(CopyRec.TargetFolder) + WWWRoot + "/";
  if (!rtl::DirectoryExists(CopyRec.TargetFolder) &&
      vcl::MessageDlg("Do you want to create and synchronize \"wwwroot\" folder in \"" + AProjectName + "\" output?",
                      vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
    return;
  std::unique_ptr<TIWZQJQIDEProgressBar, void (*)(TIWZQJQIDEProgressBar*)> bar(
      rtl::Create<TIWZQJQIDEProgressBar>(nullptr), [](TIWZQJQIDEProgressBar* f) { f->Free(); });
  bar->SetCopyRec(CopyRec);
  bar->SetOnExecute(&CopyFiles);
  bar->ShowModal();
}

void CheckWWWFiles(const ide::TIDEProject& AProject) {
  ToolMessage("", "Checking wwwroot...");
  TCopyRec rec;
  rec.TargetFolder = GetOutputDirectory(AProject);
  try {
    rec.SourceFolder = zq::IWZQDesignFolder();
  } catch (const rtl::Exception&) {
    std::unique_ptr<vcl::TOpenDialog, void (*)(vcl::TOpenDialog*)> dialog(
        rtl::Create<vcl::TOpenDialog>(nullptr), [](vcl::TOpenDialog* d) { d->Free(); });
    dialog->SetTitle("Vornik files location");
    dialog->SetFilter("wwwfiles.txt");
    dialog->SetDefaultExt("*.txt");
    if (!dialog->Execute()) {
      ToolMessage("", "Canceled");
      return;
    }
    // Only the folder of the chosen file is used. It is stored in the registry only if it exists.
    rec.SourceFolder = rtl::ExtractFilePath(dialog->GetFileName());
    if (rtl::DirectoryExists(rec.SourceFolder)) {
      vcl::TRegistry reg;
      reg.SetRootKey(vcl::HKEY_CURRENT_USER);
      if (reg.OpenKey(ZQFilesRegistryKey, true)) reg.WriteString("files", rec.SourceFolder);
    }
  }
  if (!rtl::DirectoryExists(rec.SourceFolder)) {
    ToolMessage(rec.SourceFolder, "not found canceled");
    return;
  }
  ToolMessage("", "copy \"" + rec.SourceFolder + "\" to \"" + rec.TargetFolder + "\"");
  DoCopyFiles(rec, rtl::ExtractFileName(AProject.FileName));
}

}  // namespace zqdcl
