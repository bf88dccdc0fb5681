/*
 * Controls webcam.js from the server and takes in the pictures the browser posts back. A snap
 * shows the picture in an image control and posts it as a data URL for that control; a save
 * uploads it to be written to a file. Building the script prepares the server side: jsSnap records
 * the target image and jsSave arms the save, and without that the later post has no effect. Both
 * posts arrive in ActionSaveHandler, which tells them apart by action name. Rendering the control
 * empties the list of saved files and disarms saves, except one armed during the same request.
 */
#include "components/rich/IWZQJQWebCam.h"

#include <algorithm>
#include <string_view>

#include "components/rich/IWZQJQImage.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQOptionCalls.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQPictureCheck.h"
#include "core/widgets/IWZQJQFileUpload.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"

namespace zq {

namespace {

/// The browser object of webcam.js.
constexpr const char* kWebcam = "Webcam";
// Compared from the first character and case sensitive. What follows it is the boundary, which
// SavePosted quotes in its error message.
constexpr std::string_view kMultipartPrefix = "multipart/form-data; boundary=";

/// Whether `AValue` is a picture the "Snap" post may put into an image: a
/// JPEG or PNG data URL of Base64 text, nothing that could carry markup or
/// script.
bool IsSnapshotDataUrl(const std::string& AValue) {
  // Stays empty if neither prefix matches or if nothing follows the prefix, so
  // "data:image/png;base64," alone is refused, while the same text with "iVBO" appended leaves
  // "iVBO" to be checked.
  std::string_view rest;
  for (std::string_view prefix : {std::string_view("data:image/jpeg;base64,"), std::string_view("data:image/png;base64,")})
    if (AValue.size() > prefix.size() && std::string_view(AValue).substr(0, prefix.size()) == prefix)
      rest = std::string_view(AValue).substr(prefix.size());
  if (rest.empty()) return false;
  // Tests only that each character belongs to the Base64 alphabet or is "="; nothing is decoded
  // here.
  return std::all_of(rest.begin(), rest.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '+' ||
           ch == '/' || ch == '=';
  });
}

}  // namespace

// Any format other than PNG gets the JPEG extension.
std::string ZQWebCamFileExt(TIWZQJQWebCamImageFormat AFormat) { return AFormat == jqwcifPNG ? ".png" : ".jpeg"; }

// ===========================================================================
// TIWZQJQWebCamOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQWebCamOptions, "IWZQJQWebCam") { ZQ_OPTION_PUBLISH(c, ZQ_WEBCAM_OPTIONS); }

void TIWZQJQWebCamOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_WEBCAM_OPTIONS);
}

TIWZQJQCustomWebCam* TIWZQJQWebCamOptions::GetWebCam() const { return OwnerOf<TIWZQJQCustomWebCam>(); }

void TIWZQJQWebCamOptions::SetJPEGQuality(std::int32_t AValue) {
  // 0 and 100 are both accepted. The exception comes before the assignment, so a refused value
  // leaves the old one in place.
  if (AValue < 0 || AValue > 100) throw rtl::Exception("The quality value should be between 0 and 100!");
  SetIntegerValue(wcoJPEGQuality, AValue);
}

ISuperObject TIWZQJQWebCamOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The base class may return null when it has nothing to write. An empty object takes its place,
  // so that the size can be added and WriteWidgetScript can use the result without a null test.
  if (!json) json = SO("{}");
  // webcam.js sizes its video by these: always the control's own size.
  if (TIWZQJQCustomWebCam* cam = GetWebCam()) {
    // With the constructor's bounds this writes a width of 320 and a height of 240. Options
    // without an owning control skip both.
    json->AsObject()->PutI("width", cam->GetWidth());
    json->AsObject()->PutI("height", cam->GetHeight());
  }
  return json;
}

bool TIWZQJQWebCamOptions::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return true; }

void TIWZQJQWebCamOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomWebCam>(this, AMembers, AScript);
}

// ===========================================================================
// TIWZQJQCustomWebCam
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomWebCam, "IWZQJQWebCam") {}

RTL_DEFINE_CLASS(TIWZQJQWebCam, "IWZQJQWebCam") {
  using T = TIWZQJQCustomWebCam;
  c.Prop("JQWebCamOptions", &T::GetJQWebCamOptions, &T::SetJQWebCamOptions);
  c.Prop("OnFileSaved", &T::GetOnFileSaved, &T::SetOnFileSaved);
}

TIWZQJQCustomWebCam::TIWZQJQCustomWebCam(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 320, 240);
  SetClip(false);
}

TIWZQJQCustomWebCam::~TIWZQJQCustomWebCam() {
  // The registered handlers point at this object, so they must go before it does. An empty FMapID
  // means that no URL was ever registered.
  if (!IsDesigning() && !FMapID.empty()) {
    DelZQJQMapEvent(FMapID, "Save");
    DelZQJQMapEvent(FMapID, "Snap");
  }
  // Also withdraws the free notification, so the image no longer refers to this control.
  SetSnapTarget(nullptr);
  FOptions.Free();
}

// Created on first use and owned by the control; callers must not free it.
rtl::TStrings* TIWZQJQCustomWebCam::GetFileStorage() {
  if (!FFileStorage) FFileStorage = std::make_unique<rtl::TStringList>();
  return FFileStorage.get();
}

void TIWZQJQCustomWebCam::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // Clears the pointer when the target image is destroyed before its post arrives; otherwise
  // SnapPosted would write to a freed object.
  if (AOperation == rtl::opRemove && AComponent == FSnapTarget) FSnapTarget = nullptr;
}

void TIWZQJQCustomWebCam::SetSnapTarget(TIWZQJQCustomImage* AImage) {
  // Returning early for the same image avoids a second registration. For a different one, the old
  // image must be released before the pointer is overwritten.
  if (AImage == FSnapTarget) return;
  if (FSnapTarget) FSnapTarget->RemoveFreeNotification(this);
  FSnapTarget = AImage;
  if (FSnapTarget) FSnapTarget->FreeNotification(this);
}

namespace {
std::chrono::steady_clock::time_point SessionAccess() {
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Without a session the result is the default time point, so two such calls compare equal.
  return session ? session->GetLastAccess() : std::chrono::steady_clock::time_point();
}
}  // namespace

// Remembers which request armed the save, so that RenderHTML can tell a save asked for during this
// very render from an older one.
void TIWZQJQCustomWebCam::ArmSave() {
  FSaveArmed = true;
  FArmedBy = CurrentHTTPRequestInfo();
  FArmedAt = SessionAccess();
}

bool TIWZQJQCustomWebCam::ArmedByThisRequest() const {
  // The request pointer is only compared, never dereferenced. A later request object could have
  // the same address, so the session's access time must match as well. A null FArmedBy gives
  // false.
  return FArmedBy && FArmedBy == CurrentHTTPRequestInfo() && FArmedAt == SessionAccess();
}

std::string TIWZQJQCustomWebCam::RegisterUrl(const std::string& AAction, std::string& AUrl) {
  // The URL is registered once and then kept in AUrl, which is the caller's own field.
  if (!AUrl.empty()) return AUrl;
  // The actions belong to the page's session: without one there is no URL.
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Nothing is cached here, so a later call within a session can still register.
  if (!session) return {};
  // Both actions share one map id, which the destructor needs to remove them.
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  AUrl = AddZQJQMapEvent(FMapID, AAction, session->GetAppID(),
                         TIWZQJQMapEvent(this, &TIWZQJQCustomWebCam::ActionSaveHandler), mrtJSon, this,
                         maChangesState);
  return AUrl;
}

std::string TIWZQJQCustomWebCam::GetSnapUrl() { return RegisterUrl("Snap", FSnapUrl); }
std::string TIWZQJQCustomWebCam::GetSaveUrl() { return RegisterUrl("Save", FSaveUrl); }

// ---------------------------------------------------------------------------
// Scripts
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomWebCam::jsAttach() {
  return TZQScriptWriter(kWebcam).Code(".attach(").Str(GetJQHTMLName()).Code(");").Take();
}
void TIWZQJQCustomWebCam::Attach() { AddJavaScriptToResponse(jsAttach(), true, true); }

std::string TIWZQJQCustomWebCam::jsDetach() { return TZQScriptWriter(kWebcam).Code(".reset();").Take(); }
void TIWZQJQCustomWebCam::Detach() {
  // Forgets only the paths; the files already written stay on disk.
  GetFileStorage()->Clear();
  AddJavaScriptToResponse(jsDetach(), true, true);
}

std::string TIWZQJQCustomWebCam::jsFreeze() { return TZQScriptWriter(kWebcam).Code(".freeze();").Take(); }
void TIWZQJQCustomWebCam::Freeze() { AddJavaScriptToResponse(jsFreeze(), true, true); }

std::string TIWZQJQCustomWebCam::jsUnfreeze() { return TZQScriptWriter(kWebcam).Code(".unfreeze();").Take(); }
void TIWZQJQCustomWebCam::Unfreeze() { AddJavaScriptToResponse(jsUnfreeze(), true, true); }

// AInner runs in the browser once the picture is taken. The parameter name data_uri is a contract
// with jsSnap and jsSave, whose inner scripts refer to it.
std::string TIWZQJQCustomWebCam::SnapWrapper(const std::string& AInner) {
  return TZQScriptWriter(kWebcam)
      .Code(".snap(function(data_uri){")
      .Break()
      .Code("  ")
      .Code(AInner)
      .Break()
      .Code("  });")
      .Break()
      .Take();
}

std::string TIWZQJQCustomWebCam::jsSnap(vcl::TControl* AImage) {
  auto* image = dynamic_cast<TIWZQJQCustomImage*>(AImage);
  // The control must be of the image class and also offer the interface. A null AImage fails the
  // first cast and therefore throws too.
  if (!image || !dynamic_cast<IIWZQJQCustomImageInterface*>(AImage))
    throw EIWZQJQuery("The image does not support IIWZQJQCustomImageInterface interface!");
  // Merely asking for the script makes this image the target. A second call with another image
  // replaces the first, and the next accepted post goes to the newer one.
  SetSnapTarget(image);
  // The browser shows the picture at once and then posts it. The field name "imageData" must match
  // the one SnapPosted reads.
  return SnapWrapper(TZQScriptWriter(image->jsAjaxSetImageSource("data_uri", true))
                         .Break()
                         .Code("ZQSendLargeDataToUrl([{\"name\":\"imageData\",\"value\":data_uri}],")
                         .Str(GetSnapUrl())
                         .Code(");")
                         .Take());
}
void TIWZQJQCustomWebCam::Snap(vcl::TControl* AImage) { AddJavaScriptToResponse(jsSnap(AImage), true, true); }

std::string TIWZQJQCustomWebCam::jsSave() {
  // Arming is a side effect of building the text, so code that places the script itself need not
  // call Save.
  ArmSave();
  return SnapWrapper(
      TZQScriptWriter(kWebcam).Code(".upload(data_uri, ").Str(GetSaveUrl()).Code(", function(){});").Take());
}
void TIWZQJQCustomWebCam::Save() {
  // A name only ever comes with its own Save.
  FSaveFileName.clear();
  AddJavaScriptToResponse(jsSave(), true, true);
}
void TIWZQJQCustomWebCam::Save(const std::string& AFileName) {
  // Only folder and base name count in the end, since SaveTargetPath sets the extension from the
  // image format.
  FSaveFileName = AFileName;
  AddJavaScriptToResponse(jsSave(), true, true);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomWebCam::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  // The list covers the files saved since the last render.
  GetFileStorage()->Clear();
  // A new page takes saves again only when the server asks for them; a save
  // asked for while this very page is written stays armed.
  if (!ArmedByThisRequest()) {
    FSaveArmed = false;
    // FArmedAt can keep its old value, because ArmedByThisRequest tests FArmedBy first.
    FArmedBy = nullptr;
  }
  return result;
}

void TIWZQJQCustomWebCam::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "webcam/webcam.js" : "webcam/webcam.min.js");
}

std::string TIWZQJQCustomWebCam::GetRenderScript() {
  TIWZQJScript lines;
  // The null change list asks for the full start rather than single settings.
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyBlockScript(JQueryReady(false), "function (){", lines);
}

void TIWZQJQCustomWebCam::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQWebCamOptions* o = GetJQWebCamOptions();
  TZQWidgetOps ops(AScript);
  const TZQPart webcam = TZQPart::Expr(kWebcam);
  if (AChanged) {
    // Each changed option becomes a call of Webcam.set with its name and value; handlers and
    // attachment are not written again.
    ZQOptionNameValueCalls(ops, webcam, "set", o, AChanged);
    return;
  }
  // The JSON is passed as code, so the browser gets an object literal and not a quoted string.
  ops.At(webcam).Method("set", {TZQValue::Code(o->GetJSon()->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))});
  struct TBinding {
    const char* Prop;
    const char* Event;
    TIWZQJSonFunc* Func;
  };
  // Each row pairs the published property, used for the stored test, with the event name of
  // webcam.js.
  const TBinding bindings[] = {{"OnLoad", "load", o->GetOnLoad()},
                               {"OnLive", "live", o->GetOnLive()},
                               {"OnError", "error", o->GetOnError()},
                               {"OnUploadProgress", "uploadProgress", o->GetOnUploadProgress()},
                               {"OnUploadComplete", "uploadComplete", o->GetOnUploadComplete()}};
  for (const TBinding& b : bindings) {
    if (!PropIsStored(o, b.Prop)) continue;
    const std::string script = b.Func->GetScriptToExecute();
    // Without this test an empty handler would write .on("load", ); which is a syntax error that
    // stops the whole script block.
    if (script.empty()) continue;
    AScript->Add(TZQScriptWriter(kWebcam).Code(".on(").Str(b.Event).Code(", ").Code(script).Code(");").Take());
  }
  ops.Raw("");
  // Attaching comes last because webcam.js expects its settings before it starts the camera, and
  // the handlers should be there for its first events.
  ops.Splice(jsAttach());
}

// ---------------------------------------------------------------------------
// The data URLs
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomWebCam::SaveTargetPath() {
  // Builds the full path for a save and creates its folder. With PNG chosen, "shots/a.bmp" gives
  // the folder "shots/" and the file "a.png". A name ending in the separator, such as "shots/",
  // keeps the folder and gets a generated file name.
  const std::string ext = ZQWebCamFileExt(GetJQWebCamOptions()->GetImageFormat());
  std::string folder;
  std::string file;
  if (!FSaveFileName.empty()) {
    folder = rtl::ExtractFilePath(FSaveFileName);
    file = rtl::ExtractFileName(FSaveFileName);
    // An empty name must stay empty: with the extension added it would be ".png" and would no
    // longer get a generated name.
    if (!file.empty()) file = rtl::ChangeFileExt(file, ext);
  }
  if (file.empty()) file = ZQNewGUIDHTMLMapID() + ext;
  // The folder by the upload's rules: absolute as it is, relative below the
  // content path, none the session's own cache folder.
  folder = ZQUploadFolder(folder.empty() ? rtl::Trim(GetJQWebCamOptions()->GetUploadPath()) : folder);
  // The folder has to exist before SavePosted writes into it.
  rtl::ForceDirectories(folder);
  std::string path;
  if (!rtl::TryJoinPathInside(folder, file, path))
    throw EIWZQJQuery(rtl::Format("File name \"%s\" is not allowed!", {file}));
  return path;
}

void TIWZQJQCustomWebCam::SnapPosted(rtl::TStrings* AParams) {
  // Null parameters are treated like a missing field, and both end as an empty string.
  const std::string data = AParams ? AParams->GetValues("imageData") : std::string();
  // Only the image the server chose, only a picture: anything else changes
  // nothing (and is still answered as the page expects).
  if (!FSnapTarget || data.empty()) return;
  // Four Base64 characters carry three bytes, so 4000 characters count as 3000. The prefix is
  // counted too, which makes this an estimate. The cheap size test comes before the scan of every
  // character.
  if (static_cast<std::int64_t>(data.size()) / 4 * 3 > FMaxSaveSize || !IsSnapshotDataUrl(data)) return;
  TIWZQJQCustomImage* target = FSnapTarget;
  // Each jsSnap call covers one accepted picture: clearing the target first means that a repeated
  // post changes nothing. The local copy keeps the image reachable for the assignment.
  SetSnapTarget(nullptr);
  target->GetPicture()->SetUrl(data);
}

void TIWZQJQCustomWebCam::SavePosted(iw::THttpRequest& ARequest) {
  // The flag is set by jsSave; a post without it is refused before the request body is looked at.
  if (!FSaveArmed) throw EIWZQJQuery("No snapshot save is pending");
  const std::string& contentType = ARequest.GetContentType();
  std::uint64_t size = 0;
  const iw::THttpFile* file = nullptr;
  if (contentType == "application/octet-stream") {
    // A raw upload has no parts, so the whole body is the picture.
    size = ARequest.GetBodySize();
  } else if (contentType.size() >= kMultipartPrefix.size() &&
             std::string_view(contentType).substr(0, kMultipartPrefix.size()) == kMultipartPrefix) {
    // The web layer parsed the parts: the picture is the first file part.
    const std::vector<iw::THttpFile>& files = ARequest.GetFiles();
    // Neither files nor fields means that no part was found at all, which is reported as a missing
    // boundary. Fields without a file get the other message.
    if (files.empty() && ARequest.GetContentFields().Count() == 0)
      throw EIWZQJQuery(rtl::Format("Boundary \"%s\" not found in multipart/form-data content!",
                                    {contentType.substr(kMultipartPrefix.size())}));
    if (files.empty()) throw EIWZQJQuery("Invalid multipart/form-data content!");
    file = &files.front();
    size = file->GetSize();
  } else {
    throw EIWZQJQuery(rtl::Format("Invalid ContentType: \"%s\"!", {contentType}));
  }
  // Tested before the data is copied into a string. A picture of exactly FMaxSaveSize bytes is
  // accepted.
  if (static_cast<std::int64_t>(size) > FMaxSaveSize) throw EIWZQJQuery("The picture is larger than the allowed size");
  const std::string data = file ? file->ReadAll() : ARequest.GetRawBody();
  const TIWZQJQWebCamImageFormat format = GetJQWebCamOptions()->GetImageFormat();
  // The bytes are checked against the format set in the options, not against anything the browser
  // states. This comes before SaveTargetPath, which already creates folders.
  ZQCheckPostedPicture(rtl::TBytes(data.begin(), data.end()),
                       format == jqwcifPNG ? vcl::TImageFormat::Png : vcl::TImageFormat::Jpeg);

  const std::string path = SaveTargetPath();
  // Counted for the visitor: the bytes and a new file.
  iw::TIWDiskQuota::WriteCountedFile(nullptr, path, data);
  // A name given to Save serves one file. If another post follows while the save is still armed,
  // it gets a generated name.
  FSaveFileName.clear();
  // Added only after the write, so a failed one leaves no entry, and before the event, so its
  // handler already finds the path in the list.
  GetFileStorage()->Add(path);
  if (FOnFileSaved) FOnFileSaved(this, path);
}

void TIWZQJQCustomWebCam::ActionSaveHandler(const std::string& AAction, rtl::TStrings* AParams,
                                            iw::THttpRequest* ARequest, iw::THttpReply* AReply) {
  // The request of this server's own worker thread.
  iw::THttpRequest* request = ARequest ? ARequest : CurrentHTTPRequestInfo();
  // A control the user cannot reach takes nothing, whatever the browser sends.
  if (!GetVisible() || !GetEnabled())
    throw EIWZQJQuery(rtl::Format("Webcam refused: \"%s\" is not visible or not enabled!", {GetName()}));
  // The null test also covers the dereference of the request below.
  if (!request || request->GetMethod() != "POST") throw EIWZQJQuery("Snapshots are accepted as POST requests only!");
  // Only "Snap" and "Save" are registered, so the other branch stands for "Save".
  if (AAction == "Snap")
    SnapPosted(AParams);
  else
    SavePosted(*request);
  // Without a reply object the post has still been processed in full; only the answer is left out.
  if (!AReply) return;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  // Internet Explorer is answered as text/html; without a session the answer is JSON.
  AReply->SetContentType(session && BrowserIsIE(&session->GetBrowser()) ? "text/html" : "application/json");
  // A snap that SnapPosted ignored gets this answer too, while a refused save has already thrown
  // and never reaches it.
  AReply->WriteString("{success:true}");
}

// ===========================================================================
// TIWZQWebCamParser
// ===========================================================================

bool TIWZQWebCamParser::CanParse(const iw::THttpRequest& ARequest) {
  // Claims a request only if method, content type and path all match. Raw octet-stream uploads are
  // therefore not claimed here, although SavePosted accepts them.
  const std::string& type = ARequest.GetContentType();
  const std::string& path = ARequest.GetPathInfo();
  return ARequest.GetMethod() == "POST" && type.size() >= kMultipartPrefix.size() &&
         std::string_view(type).substr(0, kMultipartPrefix.size()) == kMultipartPrefix &&
         std::string_view(path).ends_with("ActionSave");
}

rtl::TStrings* TIWZQWebCamParser::GetContentFields() {
  // Made on first call, empty, and owned by the parser; later calls return the same list.
  if (!FContentFields) FContentFields = std::make_unique<rtl::TStringList>();
  return FContentFields.get();
}

TEmptyRequestFiles* TIWZQWebCamParser::GetFiles() {
  // Follows the same pattern as GetContentFields, so callers get a valid object and never null.
  if (!FFiles) FFiles = std::make_unique<TEmptyRequestFiles>();
  return FFiles.get();
}

}  // namespace zq
