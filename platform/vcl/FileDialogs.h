// The file-open dialog. There is no screen: whoever hosts the process
// answers it (sets the file name and says OK); unanswered it is cancelled.
#pragma once

#include <functional>
#include <string>

#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"

namespace vcl {

RTL_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
         ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
         ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
         ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden)
using TOpenOptions = rtl::TSet<TOpenOption>;

class TOpenDialog : public rtl::TComponent {
  RTL_DECLARE_CLASS(TOpenDialog, rtl::TComponent)

 public:
  using rtl::TComponent::TComponent;
  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& v) { FFileName = v; }
  /// "Description|*.ext|..." pairs.
  const std::string& GetFilter() const { return FFilter; }
  void SetFilter(const std::string& v) { FFilter = v; }
  /// From 1.
  int GetFilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int v) { FFilterIndex = v; }
  const std::string& GetInitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& v) { FInitialDir = v; }
  const std::string& GetDefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& v) { FDefaultExt = v; }
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& v) { FTitle = v; }
  TOpenOptions GetOptions() const { return FOptions; }
  void SetOptions(TOpenOptions v) { FOptions = v; }
  /// The chosen files (several with ofAllowMultiSelect); the first is FileName.
  rtl::TStrings* GetFiles() { return &FFiles; }
  /// Asks the host; true when a file was chosen.
  virtual bool Execute();

 private:
  std::string FFileName, FFilter, FInitialDir, FDefaultExt, FTitle;
  int FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  rtl::TStringList FFiles;
};

/// Answers an open dialog: fills its file name (and files) and says whether
/// one was chosen.
using TOpenDialogHandler = std::function<bool(TOpenDialog*)>;
/// Installs the answering party (empty: none) and answers the previous one.
TOpenDialogHandler SetOpenDialogHandler(TOpenDialogHandler AHandler);

}  // namespace vcl
