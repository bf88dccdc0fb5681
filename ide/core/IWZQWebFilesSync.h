// The copy of the suite's web files (scripts, style sheets, themes) from the
// design folder into a "wwwroot" folder beside a project's output, and the
// rules that find that output folder from the project's options.
#pragma once

#include <functional>
#include <string>

#include "platform/ide/ToolsAPI.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace zqdcl {

/// The prefix of every tool message of the synchronisation.
inline constexpr const char* ZQToolMessagePrefix = "IWZQJQ";
/// The registry key whose value "files" names the design folder.
inline constexpr const char* ZQFilesRegistryKey = "SOFTWARE\\Tarvolen\\Delphi\\IWZQComps";

/// What one synchronisation copies from where to where.
struct TCopyRec {
  rtl::TObject* Sender = nullptr;  // the progress form while copying
  std::string SourceFolder;        // the design folder
  std::string TargetFolder;        // the output folder, then its "wwwroot/"
};
using TExecuteEvent = std::function<void(rtl::TObject* Sender, TCopyRec& CopyRec)>;

/// The window shown while the files are copied; nobody can close it.
class TIWZQJQIDEProgressBar : public vcl::TForm {
  RTL_DECLARE_CLASS(TIWZQJQIDEProgressBar, vcl::TForm)
 public:
  explicit TIWZQJQIDEProgressBar(rtl::TComponent* AOwner);
  /// Runs OnExecute with the form and its copy record; answers mrOk.
  vcl::TModalResult ShowModal() override;
  /// The label shows the file-name part of the text.
  void ShowProgress(const std::string& AInfo);
  /// Refuses every close request.
  bool FormCloseQuery() const { return false; }

  TCopyRec& CopyRec() { return FCopyRec; }
  void SetCopyRec(const TCopyRec& AValue) { FCopyRec = AValue; }
  void SetOnExecute(TExecuteEvent AValue) { FOnExecute = std::move(AValue); }

  vcl::TLabel* lblInfo = nullptr;
  vcl::TProgressBar* pbar = nullptr;

 private:
  rtl::TDateTime FStartedTime = 0;
  TCopyRec FCopyRec;
  TExecuteEvent FOnExecute;
};

/// The process environment as name=value lines, then the values of the
/// current user's "<base key>\Environment Variables" (replacing the same
/// names).
void ReadEnvVariables(rtl::TStrings* AStrings);
/// The project's output folder ("/"-ended or not, as the options give it):
/// "OutputDir", else "FinalOutputDir" ("false" counts as none in a C++
/// project), "$(Name)" replaced ignoring case from `AVariables` plus Config
/// and Platform, "//" collapsed; a relative or empty one is put below the
/// project's folder (a leading "./" dropped). One character stays as it is.
std::string GetOutputDirectory(const ide::TIDEProject& AProject, const rtl::TStrings& AVariables);
/// The same with ReadEnvVariables.
std::string GetOutputDirectory(const ide::TIDEProject& AProject);

/// Copies the design folder's sub-folders (all but "imgcache" and
/// "userimgcache" at the top; top-level files stay behind) to
/// "<target>/wwwroot/": a file is copied when missing or when its time
/// stamp differs, and keeps the source's time stamp. Nothing is written
/// through a link: a target that is one or lies below one is refused with a
/// tool message, as is every failed copy. Links in the source are skipped.
void CopyFiles(rtl::TObject* Sender, TCopyRec& CopyRec);
/// Asks before creating a missing "wwwroot", then copies under a progress
/// form.
void DoCopyFiles(TCopyRec& CopyRec, const std::string& AProjectName);
/// The whole synchronisation for a project: messages to the "Build" group,
/// the design folder (or the folder of a "wwwfiles.txt" the developer picks,
/// then kept in the registry) copied below the project's output folder.
void CheckWWWFiles(const ide::TIDEProject& AProject);

}  // namespace zqdcl
