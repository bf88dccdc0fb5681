#include "mobile/pages/IWZQJQMFileDownload.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMFileDownloadOptions, "IWZQJQMFileDownload") {}

RTL_DEFINE_CLASS(TIWZQJQMCustomFileDownload, "IWZQJQMFileDownload") {}

RTL_DEFINE_CLASS(TIWZQJQMFileDownload, "IWZQJQMFileDownload") {
  using T = TIWZQJQMFileDownload;
  c.Prop("JQMFileDownloadOptions", &T::GetJQMFileDownloadOptions, &T::SetJQMFileDownloadOptions)
      .Stored(&T::HasJQDownloadOptions);
  // The same object under the core's name, which its browser callbacks use
  // to find their events; stored once, under the mobile name.
  c.Prop("JQFileDownloadOptions", &T::GetJQMFileDownloadOptions, &T::SetJQMFileDownloadOptions).Stored(false);
  c.Prop("OnGetContentType", &T::GetOnGetContentType, &T::SetOnGetContentType);
  c.Prop("PluginVersion", &T::GetPluginVersion).Stored(false);
}

}  // namespace zq
