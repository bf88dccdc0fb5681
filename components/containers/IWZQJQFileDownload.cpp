/*
 * Adds the options of the messages' dialog to those of the core download and publishes the desktop
 * component.
 */
#include "components/containers/IWZQJQFileDownload.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQFileDownloadDialogOptions, "IWZQJQFileDownload") {}

RTL_DEFINE_CLASS(TIWZQJQFileDownloadOptions, "IWZQJQFileDownload") {
  ZQ_OPTION_PUBLISH(c, ZQ_FILE_DOWNLOAD_OPTIONS);
}

void TIWZQJQFileDownloadOptions::AddMembers() {
  // The inherited members have to come first: the enum of the added ones starts at
  // ZQDownloadOptionsCount, so their positions follow the base's.
  TIWZQJQDownloadOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_FILE_DOWNLOAD_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQCustomFileDownload, "IWZQJQFileDownload") {}

RTL_DEFINE_CLASS(TIWZQJQFileDownload, "IWZQJQFileDownload") {
  // The typed getter returns the base's own option object, which is why the base's
  // HasJQDownloadOptions decides whether it is stored.
  c.Prop("JQFileDownloadOptions", &TIWZQJQFileDownload::GetJQFileDownloadOptions,
         &TIWZQJQFileDownload::SetJQFileDownloadOptions)
      .Stored(&TIWZQJQFileDownload::HasJQDownloadOptions);
  c.Prop("OnGetContentType", &TIWZQJQFileDownload::GetOnGetContentType, &TIWZQJQFileDownload::SetOnGetContentType);
  c.Prop("PluginVersion", &TIWZQJQFileDownload::GetPluginVersion).Stored(false);
}

}  // namespace zq
