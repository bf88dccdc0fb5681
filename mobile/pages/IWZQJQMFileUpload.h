// The mobile file upload: the core upload (its "Upload" action, names,
// folders, sizes and quotas unchanged) inside a jQuery Mobile button. The
// uploader lives on an inner element (the HTML name + "_JQ"), the outer one
// carries the button's look; the browser's file chooser may go straight to
// the camera, the microphone or the camcorder.
#pragma once

#include <string>

#include "core/widgets/IWZQJQFileUpload.h"
#include "mobile/pages/IWZQJQMFlow.h"

namespace zq {

RTL_ENUM(TIWZQJQMFileUploadMobileCapture, jqmfumcDefault, jqmfumcCamera, jqmfumcMicrophone, jqmfumcCamcorder)

/// The capture names in ordinal order ("" for the default).
TZQStringArray ZQJQMFileUploadCaptureArray();
/// The style block every page with a mobile upload carries once: the
/// uploader's own button stays see-through inside the jQuery Mobile button.
inline constexpr const char* ZQJQMUploadButtonStyle =
    ".qq-jqm-upload-btn{ background: none repeat scroll 0 0 transparent !important;outline:none !important; }";

/// The members the mobile upload adds to the uploader's options.
#define ZQ_JQM_FILE_UPLOAD_OPTIONS(X)                                                          \
  X(jqmfuoTheme, Theme, String, Auto, "theme", ZQDef("c"))                                     \
  X(jqmfuoCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                             \
  X(jqmfuoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                \
  X(jqmfuoCapture, Capture, Enum(TIWZQJQMFileUploadMobileCapture), Setter, "mobileCapture",   \
    ZQDef(jqmfumcDefault).Names(ZQJQMFileUploadCaptureArray()))
ZQ_OPTION_ENUM_FROM(TIWZQJQMFileUploadOptionsMember, fuoShowUploadedFileList + 1, ZQ_JQM_FILE_UPLOAD_OPTIONS)

/// The uploader's options with the button's look and the capture source.
class TIWZQJQMFileUploadOptions : public TIWZQJQFileUploadOptions {
  RTL_DECLARE_CLASS(TIWZQJQMFileUploadOptions, TIWZQJQFileUploadOptions)

 public:
  using TIWZQJQFileUploadOptions::TIWZQJQFileUploadOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_FILE_UPLOAD_OPTIONS)
  /// Stores the source; a new source other than the default adds its media
  /// pattern ("image/*", "audio/*", "video/*") to "acceptFiles" once.
  /// Nothing is ever taken off that list.
  void SetCapture(TIWZQJQMFileUploadMobileCapture AValue);
  /// The hook of "template": the button markup of the mobile upload.
  static bool MobileTemplateValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

/// The mobile upload's behaviour; TIWZQJQMFileUpload publishes it.
class TIWZQJQMCustomFileUpload : public TIWZQJQMFlow<TIWZQJQCustomFileUpload> {
  RTL_DECLARE_CLASS(TIWZQJQMCustomFileUpload, TIWZQJQMFlow<TIWZQJQCustomFileUpload>)

 public:
  /// 58 pixels high; the uploader's button class "qq-jqm-upload-btn"; no
  /// list of the uploaded files.
  explicit TIWZQJQMCustomFileUpload(rtl::TComponent* AOwner);

  const rtl::TClassInfo* GetOptionsClass() override { return TIWZQJQMFileUploadOptions::StaticClass(); }
  /// The option object, as the mobile class.
  TIWZQJQMFileUploadOptions* GetJQMFileUploadOptions() {
    return rtl::As<TIWZQJQMFileUploadOptions>(GetJQFileUploadOptions());
  }
  void SetJQMFileUploadOptions(TIWZQJQMFileUploadOptions* AValue) { GetJQFileUploadOptions()->Assign(AValue); }

  /// The inner element the uploader is created on: the HTML name + "_JQ".
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }

  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
};

/// The published mobile upload.
class TIWZQJQMFileUpload : public TIWZQJQMCustomFileUpload {
  RTL_DECLARE_CLASS(TIWZQJQMFileUpload, TIWZQJQMCustomFileUpload)

 public:
  using TIWZQJQMCustomFileUpload::TIWZQJQMCustomFileUpload;
};

}  // namespace zq
