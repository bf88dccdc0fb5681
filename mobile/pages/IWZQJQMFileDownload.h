// The mobile file download: the core download (its session-bound data URL
// and what it may send unchanged) on jQuery Mobile pages.
#pragma once

#include "core/widgets/IWZQJQDownload.h"

namespace zq {

/// The download's options as the mobile download names them (nothing added).
class TIWZQJQMFileDownloadOptions : public TIWZQJQDownloadOptions {
  RTL_DECLARE_CLASS(TIWZQJQMFileDownloadOptions, TIWZQJQDownloadOptions)

 public:
  using TIWZQJQDownloadOptions::TIWZQJQDownloadOptions;
};

/// The mobile download's behaviour; TIWZQJQMFileDownload publishes it.
class TIWZQJQMCustomFileDownload : public TIWZQJQCustomDownload {
  RTL_DECLARE_CLASS(TIWZQJQMCustomFileDownload, TIWZQJQCustomDownload)

 public:
  using TIWZQJQCustomDownload::TIWZQJQCustomDownload;
  bool GetMobile() override { return true; }
  bool GetHTML5() override { return true; }
  const rtl::TClassInfo* GetOptionsClass() override { return TIWZQJQMFileDownloadOptions::StaticClass(); }
  /// The option object, as the mobile class.
  TIWZQJQMFileDownloadOptions* GetJQMFileDownloadOptions() {
    return rtl::As<TIWZQJQMFileDownloadOptions>(GetJQDownloadOptions());
  }
  /// Copies into the option object.
  void SetJQMFileDownloadOptions(TIWZQJQMFileDownloadOptions* AValue) { GetJQDownloadOptions()->Assign(AValue); }
};

/// The published mobile download.
class TIWZQJQMFileDownload : public TIWZQJQMCustomFileDownload {
  RTL_DECLARE_CLASS(TIWZQJQMFileDownload, TIWZQJQMCustomFileDownload)

 public:
  using TIWZQJQMCustomFileDownload::TIWZQJQMCustomFileDownload;
};

}  // namespace zq
