// The webcam: a region that shows the live camera picture through webcam.js
// (the browser object "Webcam") and takes snapshots on the server's command:
// into an image, in the browser at once and on the server through the
// "Snap" data URL, or uploaded as a JPEG or PNG picture that the server
// keeps ("Save"), lists in FileStorage and reports with OnFileSaved.
//
// Safety of the two data URLs (ActionSaveHandler):
// - both run only for a POST of the page that carries the page's request
//   token, in the page's own session (the data-URL service), and only while
//   the webcam is visible and enabled;
// - "Snap" sets the picture only of the image the last jsSnap chose, and
//   only to a "data:image/jpeg;base64," or "data:image/png;base64," value of
//   Base64 text within MaxSaveSize; anything else changes nothing;
// - "Save" takes a post only while a Save or jsSave of the server armed it
//   (until the next full render), within MaxSaveSize, and only when the
//   bytes decode in full as a picture of the chosen ImageFormat; the file's
//   folder and name come from the server alone (Save's name, else a new
//   GUID, with the format's extension), the write counts against the
//   session's disk quotas and is atomic: a refused post writes nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/widgets/IWZQJQSignature.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomImage;
class TIWZQJQCustomWebCam;

/// The format of a snapshot.
RTL_ENUM(TIWZQJQWebCamImageFormat, jqwcifJPEG, jqwcifPNG)

/// The members of TIWZQJQWebCamOptions. The five events are bound by the
/// component's start-up script, never written into the literal; UploadPath
/// stays on the server.
#define ZQ_WEBCAM_OPTIONS(X)                                                                                 \
  X(wcoCaptureWidth, CaptureWidth, Integer, Auto, "dest_width", ZQDef(0))                                     \
  X(wcoCaptureHeight, CaptureHeight, Integer, Auto, "dest_height", ZQDef(0))                                  \
  X(wcoCropWidth, CropWidth, Integer, Auto, "crop_width", ZQDef(0))                                           \
  X(wcoCropHeight, CropHeight, Integer, Auto, "crop_height", ZQDef(0))                                        \
  X(wcoImageFormat, ImageFormat, Enum(TIWZQJQWebCamImageFormat), Auto, "image_format",                        \
    ZQDef(jqwcifJPEG).Names({"jpeg", "png"}))                                                                 \
  X(wcoJPEGQuality, JPEGQuality, Integer, Setter, "jpeg_quality", ZQDef(90))                                  \
  X(wcoForceAdobeFlash, ForceAdobeFlash, Boolean, Auto, "force_flash", ZQDef(false))                          \
  X(wcoLoad, OnLoad, Func(TIWZQJSonFunc), Auto, "load", ZQDef().Args("").Owner())                             \
  X(wcoLive, OnLive, Func(TIWZQJSonFunc), Auto, "live", ZQDef().Args("").Owner())                             \
  X(wcoError, OnError, Func(TIWZQJSonFunc), Auto, "error", ZQDef().Args("err").Owner())                       \
  X(wcoUploadProgress, OnUploadProgress, Func(TIWZQJSonFunc), Auto, "uploadProgress",                         \
    ZQDef().Args("progess").Owner())                                                                          \
  X(wcoUploadComplete, OnUploadComplete, Func(TIWZQJSonFunc), Auto, "uploadComplete",                         \
    ZQDef().Args("code, text").Owner())                                                                       \
  X(wcoUploadPath, UploadPath, String, Auto, "uploadPath", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQWebCamOptionsMember, ZQ_WEBCAM_OPTIONS)

/// The literal of webcam.js's set call: the members, then the control's
/// "width" and "height".
class TIWZQJQWebCamOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQWebCamOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ISuperObject GetJSon() override;
  /// A change during a callback becomes webcam.js's `Webcam.set("<name>",<value>)`.
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  ZQ_OPTION_ACCESSORS(ZQ_WEBCAM_OPTIONS)
  /// Raises "The quality value should be between 0 and 100!" outside 0..100.
  void SetJPEGQuality(std::int32_t AValue);
  /// The owning webcam (null when owned by something else).
  TIWZQJQCustomWebCam* GetWebCam() const;
};

/// ".jpeg" or ".png".
std::string ZQWebCamFileExt(TIWZQJQWebCamImageFormat AFormat);

/// The webcam's behaviour; TIWZQJQWebCam publishes it.
class TIWZQJQCustomWebCam : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomWebCam, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomWebCam(rtl::TComponent* AOwner);
  ~TIWZQJQCustomWebCam() override;

  TIWZQJQWebCamOptions* GetJQWebCamOptions() { return FOptions.Get(this, "JQWebCamOptions"); }
  void SetJQWebCamOptions(TIWZQJQWebCamOptions* AValue) { GetJQWebCamOptions()->Assign(AValue); }
  /// The full paths of the pictures saved since the last full render.
  rtl::TStrings* GetFileStorage();
  void SetFileStorage(rtl::TStrings* AValue) { GetFileStorage()->Assign(AValue); }
  const TIWZQJQFileSaved& GetOnFileSaved() const { return FOnFileSaved; }
  void SetOnFileSaved(const TIWZQJQFileSaved& AValue) { FOnFileSaved = AValue; }
  /// The largest picture a post may carry, in bytes (default 16 MiB, the
  /// picture save's); larger posts are refused and write nothing.
  std::int64_t GetMaxSaveSize() const { return FMaxSaveSize; }
  void SetMaxSaveSize(std::int64_t AValue) { FMaxSaveSize = AValue; }

  // --- server actions: js<Action> answers the script, <Action> queues it ---------
  std::string jsAttach();
  void Attach();
  /// Also empties FileStorage.
  std::string jsDetach();
  void Detach();
  std::string jsFreeze();
  void Freeze();
  std::string jsUnfreeze();
  void Unfreeze();
  /// The snapshot into `AImage`, which must be an image control (else
  /// EIWZQJQuery); the image becomes the one the "Snap" post may set.
  std::string jsSnap(vcl::TControl* AImage);
  void Snap(vcl::TControl* AImage);
  /// The upload of a snapshot; arms the "Save" URL.
  std::string jsSave();
  void Save();
  /// Save into `AFileName` (its extension becomes the format's).
  void Save(const std::string& AFileName);

  /// The URLs of the two actions, registered on first use for the session
  /// of the thread ("" without one).
  std::string GetSnapUrl();
  std::string GetSaveUrl();
  /// The image a "Snap" post may set (null for none).
  TIWZQJQCustomImage* GetSnapTarget() const { return FSnapTarget; }
  /// Whether a "Save" post is taken now.
  bool GetSaveArmed() const { return FSaveArmed; }
  /// The file a "Save" post writes to now (the rules at the top).
  std::string SaveTargetPath();

  /// The handler of both data URLs.
  void ActionSaveHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                         iw::THttpReply* AReply);

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in the webcam's ready function ("function (){").
  std::string GetRenderScript() override;
  /// The settings, the stored event bindings, a blank line and the attach
  /// call; in a callback the changed settings as `Webcam.set("<name>",<value>)`.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://github.com/jhuckaby/webcamjs"; }

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  /// "Webcam.snap(function(data_uri){ <AInner> });"
  std::string SnapWrapper(const std::string& AInner);
  std::string RegisterUrl(const std::string& AAction, std::string& AUrl);
  void SetSnapTarget(TIWZQJQCustomImage* AImage);
  void ArmSave();
  /// Whether the thread serves the request that armed the save.
  bool ArmedByThisRequest() const;
  void SnapPosted(rtl::TStrings* AParams);
  void SavePosted(iw::THttpRequest& ARequest);

  TZQOptionSlot<TIWZQJQWebCamOptions> FOptions;
  std::unique_ptr<rtl::TStringList> FFileStorage;
  TIWZQJQFileSaved FOnFileSaved;
  std::string FMapID;
  std::string FSnapUrl;
  std::string FSaveUrl;
  std::string FSaveFileName;
  TIWZQJQCustomImage* FSnapTarget = nullptr;
  bool FSaveArmed = false;
  // The request that armed the save (and its session's access time, as the
  // address of a request object is used again): a render of that same
  // request keeps it.
  const void* FArmedBy = nullptr;
  std::chrono::steady_clock::time_point FArmedAt;
  std::int64_t FMaxSaveSize = 16 * 1024 * 1024;
};

/// The published webcam.
class TIWZQJQWebCam : public TIWZQJQCustomWebCam {
  RTL_DECLARE_CLASS(TIWZQJQWebCam, TIWZQJQCustomWebCam)

 public:
  using TIWZQJQCustomWebCam::TIWZQJQCustomWebCam;
};

/// The file list of a request the parser claims: none.
class TEmptyRequestFiles {
 public:
  int GetCount() const { return 0; }
};

/// Recognises a save post of library hosting, whose body the handler reads
/// itself (the web broker's content parser there; this suite hosts
/// stand-alone only, where the web layer parses every request, so it is never
/// registered): a POST of a content type that starts with
/// "multipart/form-data; boundary=" to a path ending in "ActionSave". A
/// request it claims has no content fields and no files.
class TIWZQWebCamParser {
 public:
  static bool CanParse(const iw::THttpRequest& ARequest);
  /// Empty, made on first request.
  rtl::TStrings* GetContentFields();
  /// Empty, made on first request.
  TEmptyRequestFiles* GetFiles();

 private:
  std::unique_ptr<rtl::TStringList> FContentFields;
  std::unique_ptr<TEmptyRequestFiles> FFiles;
};

}  // namespace zq
