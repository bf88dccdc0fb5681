// The desktop file download: the download of the core package with the
// dialog its "preparing" and failure messages show in. The dialog is modal
// unless its options say otherwise.
#pragma once

#include <string>

#include "components/containers/IWZQJQDialog.h"
#include "core/widgets/IWZQJQDownload.h"

namespace zq {

/// The options of the messages' dialog: the dialog's members, modal by
/// default. Nothing is written while every member keeps its default.
class TIWZQJQFileDownloadDialogOptions : public TIWZQJQDialogOptions {
  RTL_DECLARE_CLASS(TIWZQJQFileDownloadDialogOptions, TIWZQJQDialogOptions)

 public:
  using TIWZQJQDialogOptions::TIWZQJQDialogOptions;

 protected:
  bool DefaultModalValue() override { return true; }
};

/// The members the desktop download adds to the plugin's options.
#define ZQ_FILE_DOWNLOAD_OPTIONS(X) \
  X(fdoDialogOptions, DialogOptions, Obj(TIWZQJQFileDownloadDialogOptions), Auto, "dialogOptions", ZQDef())
ZQ_OPTION_ENUM_FROM(TIWZQJQFileDownloadOptionsMember, ZQDownloadOptionsCount, ZQ_FILE_DOWNLOAD_OPTIONS)

/// The plugin's options with the messages' dialog.
class TIWZQJQFileDownloadOptions : public TIWZQJQDownloadOptions {
  RTL_DECLARE_CLASS(TIWZQJQFileDownloadOptions, TIWZQJQDownloadOptions)

 public:
  using TIWZQJQDownloadOptions::TIWZQJQDownloadOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FILE_DOWNLOAD_OPTIONS)
};

/// The desktop download's behaviour.
class TIWZQJQCustomFileDownload : public TIWZQJQCustomDownload {
  RTL_DECLARE_CLASS(TIWZQJQCustomFileDownload, TIWZQJQCustomDownload)

 public:
  using TIWZQJQCustomDownload::TIWZQJQCustomDownload;
  const rtl::TClassInfo* GetOptionsClass() override { return TIWZQJQFileDownloadOptions::StaticClass(); }
  /// The option object, typed.
  TIWZQJQFileDownloadOptions* GetJQFileDownloadOptions() {
    return rtl::As<TIWZQJQFileDownloadOptions>(GetJQDownloadOptions());
  }
  /// Copies the given options.
  void SetJQFileDownloadOptions(TIWZQJQFileDownloadOptions* AValue) { GetJQDownloadOptions()->Assign(AValue); }
};

/// The published desktop download.
class TIWZQJQFileDownload : public TIWZQJQCustomFileDownload {
  RTL_DECLARE_CLASS(TIWZQJQFileDownload, TIWZQJQCustomFileDownload)

 public:
  using TIWZQJQCustomFileDownload::TIWZQJQCustomFileDownload;
};

}  // namespace zq
