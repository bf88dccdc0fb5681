// The file upload: a region that shows the uploader widget of the system's
// script "jquery_ui/plugins/fileuploader.js" (the browser object
// qq.FileUploader: a button, a drop area and the list of files with their
// progress) and stores the files the browser posts to the component's own
// data URL (action "Upload") in a folder the server chose.
//
// Safety of the "Upload" handler (ActionUploadHandler):
// - it runs only for a POST of the page that carries the page's request
//   token, inside the page's own session, with the session locked before the
//   component is looked up (the data-URL service, IWZQJQMapping.h), and only
//   while the upload is visible and enabled (as events);
// - every file name, also one OnGetFileName gives, is reduced to its base
//   name (after the last "/", "\" or ":"); an empty name, ".", "..", and
//   names with control characters are refused; the file is joined onto the
//   folder with rtl::TryJoinPathInside, so that nothing is written outside
//   it (no "..", no absolute part, no link leading out);
// - without CanOverrideFile the file is created exclusively (of two racing
//   uploads of one name only one wins); with it the new content replaces the
//   old one whole (written beside it, renamed into place);
// - AllowedExtensions, SizeLimit and MinSizeLimit are checked by the server
//   too (the widget's checks are only the browser's); the body is bounded by
//   the server's MaxBodySize (413 beyond it), the bytes and the number of
//   files a session may leave by the controller's SessionDiskQuota and
//   SessionFileQuota (IWDiskQuota.h);
// - failures of the file system answer "Could not store the file." (the
//   detail goes to the server log).
//
// The folder: an UploadPath starting with "/" is used as it is; any other
// (one leading "\" dropped, "\" read as "/") lies below the server's content
// path, the folder the server publishes as static files; without an
// UploadPath the files go into the session's own cache folder, which is not
// published. A folder below the content path serves every uploaded file as
// it is, from the site's own origin: AllowedExtensions is how a developer
// keeps active content (.html, .svg, .js ...) out of such a folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomFileUpload;

/// The markup of a list item that the uploader shows for a file.
inline constexpr const char* ZQFileUploadDefaultFileTemplate =
    "<li><span class='qq-progress-bar'></span><span class='qq-upload-spinner'></span>"
    "<span class='qq-upload-finished'></span><span class='qq-upload-file'></span>"
    "<span class='qq-upload-size'></span><a class='qq-upload-cancel' href='javascript:void(0)'>{cancelButtonText}</a>"
    "<span class='qq-upload-failed-text'>{failUploadtext}</span></li>";

/// The members of TIWZQJQFileUploadOptionsMessages: the texts the widget
/// shows (and the server answers) for a refused file.
#define ZQ_FILE_UPLOAD_MESSAGES(X)                                                                              \
  X(fumTypeError, TypeError, String, Auto, "typeError",                                                          \
    ZQDef("{file} has an invalid extension. Only {extensions} {isAre} allowed."))                                 \
  X(fumSizeError, SizeError, String, Auto, "sizeError", ZQDef("{file} is too large, maximum file size is {sizeLimit}.")) \
  X(fumMinSizeError, MinSizeError, String, Auto, "minSizeError",                                                \
    ZQDef("{file} is too small, minimum file size is {minSizeLimit}."))                                          \
  X(fumEmptyError, EmptyError, String, Auto, "emptyError", ZQDef("{file} is empty, please select files again without it.")) \
  X(fumOnLeave, OnLeave, String, Auto, "onLeave",                                                                \
    ZQDef("The files are being uploaded, if you leave now the upload will be cancelled."))                       \
  X(fumNoFilesError, NoFilesError, String, Auto, "noFilesError", ZQDef("No files to upload."))
ZQ_OPTION_ENUM(TIWZQJQFileUploadOptionsMessagesMember, ZQ_FILE_UPLOAD_MESSAGES)

/// The uploader's messages (member "messages").
class TIWZQJQFileUploadOptionsMessages : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFileUploadOptionsMessages, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_FILE_UPLOAD_MESSAGES)
};

/// The members of TIWZQJQFileUploadOptionsClasses: CSS classes of the
/// uploader's parts.
#define ZQ_FILE_UPLOAD_CLASSES(X)                                                                      \
  X(fucButton, Button, String, Auto, "button", ZQDef("qq-upload-button"))                               \
  X(fucDrop, Drop, String, Auto, "drop", ZQDef("qq-upload-drop-area"))                                  \
  X(fucDropActive, DropActive, String, Auto, "dropActive", ZQDef("qq-upload-drop-area-active"))         \
  X(fucList, List, String, Auto, "list", ZQDef("qq-upload-list"))                                       \
  X(fucFile, File_, String, Auto, "file", ZQDef("qq-upload-file"))                                      \
  X(fucSpinner, Spinner, String, Auto, "spinner", ZQDef("qq-upload-spinner"))                           \
  X(fucSize, Size, String, Auto, "size", ZQDef("qq-upload-size"))                                       \
  X(fucCancel, Cancel, String, Auto, "cancel", ZQDef("qq-upload-cancel"))                               \
  X(fucSuccess, Success, String, Auto, "success", ZQDef("qq-upload-success"))                           \
  X(fucFail, Fail, String, Auto, "fail", ZQDef("qq-upload-fail"))                                       \
  X(fucDropDisabled, DropDisabled, String, Auto, "dropDisabled", ZQDef("qq-upload-drop-area-disabled")) \
  X(fucProgressBar, ProgressBar, String, Auto, "progressBar", ZQDef("qq-progress-bar"))                 \
  X(fucFinished, Finished, String, Auto, "finished", ZQDef("qq-upload-finished"))                       \
  X(fucSuccessIcon, SuccessIcon, JSon, Auto, "successIcon", ZQDef("null"))                              \
  X(fucFailIcon, FailIcon, JSon, Auto, "failIcon", ZQDef("null"))
ZQ_OPTION_ENUM(TIWZQJQFileUploadOptionsClassesMember, ZQ_FILE_UPLOAD_CLASSES)

/// The CSS classes of the uploader's parts (member "classes"). A new object
/// holds the jQuery UI classes for the button, the list, success and
/// failure, which are therefore always written and always stored.
class TIWZQJQFileUploadOptionsClasses : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFileUploadOptionsClasses, TIWZQJSon)

 public:
  TIWZQJQFileUploadOptionsClasses(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// Back to the defaults and the four values a new object holds.
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_FILE_UPLOAD_CLASSES)

 private:
  void StoreStartValues();
};

/// The members of TIWZQJQFileUploadOptions. UploadPath, CanOverrideFile and
/// ShowUploadedFileList are the server's (never written); hoverClass and
/// focusClass keep their defaults whatever is assigned.
#define ZQ_FILE_UPLOAD_OPTIONS(X)                                                                                \
  X(fuoDebug, Debug, Boolean, Auto, "debug", ZQDef(false))                                                        \
  X(fuoAction, Action, String, Auto, "action",                                                                    \
    ZQDef("/server/upload").Value(&TIWZQJQFileUploadOptions::ActionValue))                                        \
  X(fuoParams, Params, DynObjList, Auto, "params", ZQDef())                                                       \
  X(fuoButton, Button, String, Auto, "button", ZQDef("").Value(&TIWZQJQFileUploadOptions::ButtonValue))          \
  X(fuoMultiple, Multiple, Boolean, Auto, "multiple", ZQDef(true))                                                \
  X(fuoMaxConnections, MaxConnections, Integer, Auto, "maxConnections", ZQDef(3))                                 \
  X(fuoAllowedExtensions, AllowedExtensions, SimpleArray, Auto, "allowedExtensions", ZQDef().Quoted())            \
  X(fuoSizeLimit, SizeLimit, Integer, Auto, "sizeLimit", ZQDef(0))                                                \
  X(fuoMinSizeLimit, MinSizeLimit, Integer, Auto, "minSizeLimit", ZQDef(0))                                       \
  X(fuoSubmit, OnSubmit, Func(TIWZQJSonFunc), Auto, "onSubmit", ZQDef().Args("id, fileName"))                     \
  X(fuoProgress, OnProgress, Func(TIWZQJSonFunc), Auto, "onProgress",                                             \
    ZQDef().Args("id, fileName, loaded, total").FixedScript(&TIWZQJQFileUploadOptions::ProgressFixed))            \
  X(fuoComplete, OnComplete, Func(TIWZQJSonFunc), Auto, "onComplete",                                             \
    ZQDef().Args("id, fileName, responseJSON").FixedScript(&TIWZQJQFileUploadOptions::CompleteFixed))             \
  X(fuoCancel, OnCancel, Func(TIWZQJSonFunc), Auto, "onCancel",                                                   \
    ZQDef().Args("id, fileName").FixedScript(&TIWZQJQFileUploadOptions::CancelFixed))                             \
  X(fuoMessages, Messages, Obj(TIWZQJQFileUploadOptionsMessages), Auto, "messages", ZQDef())                      \
  X(fuoShowMessage, OnShowMessage, Func(TIWZQJSonFunc), Auto, "showMessage", ZQDef().Args("message"))             \
  X(fuoElement, Element, String, Auto, "element", ZQDef("").Value(&TIWZQJQFileUploadOptions::ElementValue))      \
  X(fuoUploadPath, UploadPath, String, Auto, "uploadpath", ZQDef("").Unchangeable().ServerOnly())                 \
  X(fuoListElement, OnListElement, Func(TIWZQJSonFunc), Auto, "listElement", ZQDef().Args(""))                    \
  X(fuoTemplate, Template, String, Auto, "template", ZQDef("").Value(&TIWZQJQFileUploadOptions::TemplateValue))  \
  X(fuoFileTemplate, FileTemplate, String, Auto, "fileTemplate",                                                  \
    ZQDef(ZQFileUploadDefaultFileTemplate).Value(&TIWZQJQFileUploadOptions::FileTemplateValue))                   \
  X(fuoClasses, Classes, Obj(TIWZQJQFileUploadOptionsClasses), Auto, "classes", ZQDef())                          \
  X(fuoAcceptFiles, AcceptFiles, SimpleArray, Auto, "acceptFiles", ZQDef().Quoted())                              \
  X(fuoUpload, OnUpload, Func(TIWZQJSonFunc), Auto, "onUpload",                                                   \
    ZQDef().Args("id, fileName, xhr").FixedScript(&TIWZQJQFileUploadOptions::UploadFixed))                        \
  X(fuoInputName, InputName, String, Auto, "inputName", ZQDef("qqfile"))                                          \
  X(fuoExtraDropzones, OnExtraDropzones, Func(TIWZQJSonFunc), Auto, "extraDropzones", ZQDef().Args(""))           \
  X(fuoName, Name, String, Auto, "name", ZQDef("file"))                                                           \
  X(fuoHoverClass, HoverClass, String, Custom, "hoverClass", ZQDef("qq-upload-button-hover"))                     \
  X(fuoFocusClass, FocusClass, String, Custom, "focusClass", ZQDef("qq-upload-button-focus"))                     \
  X(fuoDragText, DragText, String, Auto, "dragText", ZQDef("Drop files here to upload"))                          \
  X(fuoCancelButtonText, CancelButtonText, String, Auto, "cancelButtonText", ZQDef("Cancel"))                     \
  X(fuoFailUploadText, FailUploadText, String, Auto, "failUploadText", ZQDef("Failed"))                           \
  X(fuoCanOverrideFile, CanOverrideFile, Boolean, Auto, "CanOverrideFile", ZQDef(false).ServerOnly())             \
  X(fuoCustomHeaders, CustomHeaders, JSon, Auto, "customHeaders", ZQDef("null"))                                  \
  X(fuoDisableCancelForFormUploads, DisableCancelForFormUploads, Boolean, Auto, "disableCancelForFormUploads",    \
    ZQDef(false))                                                                                                 \
  X(fuoAutoUpload, AutoUpload, Boolean, Auto, "autoUpload", ZQDef(true))                                          \
  X(fuoError, OnError, Func(TIWZQJSonFunc), Auto, "onError", ZQDef().Args("id,fileName,errorReason"))             \
  X(fuoUploadButtonText, UploadButtonText, String, Auto, "uploadButtonText", ZQDef("Upload a file"))              \
  X(fuoMultipleFileDropNotAllowedMessage, MultipleFileDropNotAllowedMessage, String, Auto,                        \
    "multipleFileDropNotAllowedMessage", ZQDef("You may only drop one file"))                                     \
  X(fuoShowUploadedFileList, ShowUploadedFileList, Boolean, Auto, "showUploadedFileList", ZQDef(true).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQFileUploadOptionsMember, ZQ_FILE_UPLOAD_OPTIONS)

/// The options of the uploader, with its server actions. A new object holds
/// an empty action (the literal gets the component's own data URL) and an
/// empty file template (the literal gets one built from the classes).
class TIWZQJQFileUploadOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQFileUploadOptions, TIWZQJSon)

 public:
  TIWZQJQFileUploadOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// The hooks of onUpload, onProgress, onComplete and onCancel: the
  /// progress bar's script in front (when the upload has a bar).
  static std::string UploadFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ProgressFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CompleteFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CancelFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The members, then "iwHiddenInputName".
  ISuperObject GetJSon() override;
  /// The hooks of the computed members: an empty action is the component's
  /// data URL, an empty template and file template are built from the
  /// classes and the size, an empty element is the component's own; a button
  /// names its element by a selector.
  static bool ActionValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool TemplateValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FileTemplateValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool ElementValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool ButtonValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Back to the defaults and the empty action and file template.
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_FILE_UPLOAD_OPTIONS)

  /// Ignores the value: hoverClass and focusClass keep their defaults.
  void SetReadOnlyValue(int, const std::string&) {}
  /// The owning upload (null when owned by something else).
  TIWZQJQCustomFileUpload* FileUpload() const;

  // --- server actions: js<Action> answers the script, <Action> queues it ------
  /// "V.setParams(<AParams>);" in the guard; AParams is a script expression
  /// the developer wrote, inserted unchanged.
  std::string jsSetParams(const std::string& AParams);
  void SetParams(const std::string& AParams);
  std::string jsUploadStoredFiles();
  void UploadStoredFiles();
  std::string jsClearStoredFiles();
  void ClearStoredFiles();
  std::string jsGetInProgress();
  /// Raises "The upload is not found for File ID: %d" for an id that the
  /// uploading-file list does not hold.
  std::string jsCancelFileUpload(int AFileID);
  void CancelFileUpload(int AFileID);
  /// The button's class and its input's disabled attribute (not guarded).
  std::string jsSetEnabled(bool AEnabled);
  void SetEnabled(bool AEnabled);

 private:
  void StoreStartValues();
  /// Format("if ((%s) && (typeof %s != \"undefined\")) {", V, V) + script + "}".
  std::string SafeExecJavascript(const std::string& AScript);
  void Queue(const std::string& AScript);
};

/// One file the browser's uploader holds, as it last reported it.
class TIWZQJQUploadingFileItem : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQUploadingFileItem, rtl::TCollectionItem)

 public:
  using rtl::TCollectionItem::TCollectionItem;
  std::int32_t GetFileId() const { return FFileId; }
  void SetFileId(std::int32_t AValue) { FFileId = AValue; }
  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& AValue) { FFileName = AValue; }
  void Assign(rtl::TPersistent* Source) override;
  /// Cancels the file's upload in the browser (ids of 0 or more).
  void Cancel();

 private:
  std::int32_t FFileId = 0;
  std::string FFileName;
};

/// The uploader's files as the browser last reported them in the hidden
/// input Name + "_StoredFiles".
class TIWZQJQUploadingFileList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQUploadingFileList, TZQCollection)

 public:
  explicit TIWZQJQUploadingFileList(TIWZQJQCustomFileUpload* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomFileUpload* GetFileUpload() const { return FOwner; }
  TIWZQJQUploadingFileItem* Add() { return static_cast<TIWZQJQUploadingFileItem*>(TZQCollection::Add()); }
  TIWZQJQUploadingFileItem* Insert(int AIndex) {
    return static_cast<TIWZQJQUploadingFileItem*>(TZQCollection::Insert(AIndex));
  }
  TIWZQJQUploadingFileItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQUploadingFileItem*>(TZQCollection::GetItem(AIndex));
  }
  /// The first item of that id, or null.
  TIWZQJQUploadingFileItem* GetItemByFileId(int AFileId) const;
  /// The first item of that name (case-sensitive), or null.
  TIWZQJQUploadingFileItem* GetItemByFileName(const std::string& AFileName) const;

 private:
  TIWZQJQCustomFileUpload* FOwner;
};

/// Called just before a file is created: may change the folder and the name
/// (the name is reduced to its base name afterwards all the same).
using TIWZQJQFileUploadGetFileNameEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, std::string& APath, std::string& AFileName)>;

/// "2.0kB", "1.5MB": the sizes the messages name, as the widget writes them.
std::string ZQFileUploadFormatSize(std::int64_t ABytes);
/// The name after the last "/", "\" or ":".
std::string ZQFileUploadBaseName(const std::string& AName);
/// Whether a base name may name a file: not empty, ".", "..", and without
/// control characters.
bool ZQFileUploadNameAllowed(const std::string& AName);
/// A file name as the stored-files list (name=value lines) holds it: "%",
/// "=" and control characters as "%XX", so that the name stays one name.
std::string ZQFileUploadListName(const std::string& AName);
/// The file name of a stored-files list entry's name (ZQFileUploadListName
/// undone).
std::string ZQFileUploadNameOfList(const std::string& AListName);

/// The folder (with a trailing "/") an upload path names: one starting with
/// "/" as it is; any other (one leading "\" dropped, "\" read as "/") below
/// the server's content path, never outside it (EIWZQJQuery); an empty one is
/// the session's own cache folder, which is not published.
std::string ZQUploadFolder(std::string AUploadPath);

/// The style sheet of the uploader ("fileuploader.min.css"; the plain one
/// while JavaScript debugging is on).
std::string IWZQJQFileUploadCSS();

/// The file upload's behaviour; TIWZQJQFileUpload publishes it.
class TIWZQJQCustomFileUpload : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomFileUpload, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomFileUpload(rtl::TComponent* AOwner);
  ~TIWZQJQCustomFileUpload() override;

  /// The class of the option object (a subclass may name its own).
  virtual const rtl::TClassInfo* GetOptionsClass();
  TIWZQJQFileUploadOptions* GetJQFileUploadOptions() {
    return FJQFileUploadOptions.Get(this, "JQFileUploadOptions", GetOptionsClass());
  }
  void SetJQFileUploadOptions(TIWZQJQFileUploadOptions* AValue) { GetJQFileUploadOptions()->Assign(AValue); }

  /// file name = full path of every file stored since the last full render;
  /// the name is written by ZQFileUploadListName (read it back with
  /// ZQFileUploadNameOfList), so that any name round-trips.
  rtl::TStrings* GetFileNames() const { return FFileNames.get(); }
  /// The id of the component's data URL (made on first need).
  const std::string& GetMapID();
  /// The URL of the "Upload" action, registered on first call for the
  /// session of the thread ("" and nothing registered without a session).
  std::string GetServerActionUrl();
  /// The uploader variable: the jQuery HTML name + "_JQObj".
  std::string GetFileUploadJQObj() { return GetJQHTMLName() + "_JQObj"; }
  TIWZQJQUploadingFileList* GetUploadingFileList();
  bool HasUploadingFileList() const { return FUploadingFileList != nullptr; }

  const TIWZQJQFileUploadGetFileNameEvent& GetOnGetFileName() const { return FOnGetFileName; }
  void SetOnGetFileName(const TIWZQJQFileUploadGetFileNameEvent& AValue) { FOnGetFileName = AValue; }
  /// A control implementing IIWZQJQProgressBar (or null) that the upload drives.
  vcl::TControl* GetZQProgressBar() const { return FZQProgressBar; }
  /// Raises "Should be TIWZQJQProgressBar component only!" for another control.
  void SetZQProgressBar(vcl::TControl* AValue);
  bool GetCanOverrideFile() { return GetJQFileUploadOptions()->GetCanOverrideFile(); }
  void SetCanOverrideFile(bool AValue) { GetJQFileUploadOptions()->SetCanOverrideFile(AValue); }
  static std::string GetPluginVersion() { return "2.0"; }

  /// Unchanged: nothing; else the state and, during a callback, the button's
  /// (marked for the one method).
  void SetEnabled(bool AValue) override;
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  // --- render -----------------------------------------------------------------------
  iw::TIWHTMLTagPtr DoRenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The uploader's variable, then the one method's lines in the ready
  /// function, run only while the element is there (design: the stand-in
  /// button).
  std::string GetRenderScript() override;
  /// The first render: the uploader made with its options, on a desktop page
  /// its button's look and disabled state; a callback: the button's state
  /// when Enabled changed.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  std::string GetPluginDestroyJs() override;

  /// The handler of the "Upload" action (see the top of this header); the
  /// data-URL service calls it with the session locked.
  void ActionUploadHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                           iw::THttpReply* AReply);
  /// The folder the files of this upload go to, with a trailing "/".
  std::string UploadFolder();

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  void StoreUpload(iw::THttpRequest& ARequest, std::string& AFolder, std::string& AFileName);

  std::string FMapID;
  std::unique_ptr<rtl::TStringList> FFileNames;
  TZQOptionSlot<TIWZQJQFileUploadOptions> FJQFileUploadOptions;
  std::string FServerActionUrl;
  TIWZQJQFileUploadGetFileNameEvent FOnGetFileName;
  std::unique_ptr<TIWZQJQUploadingFileList> FUploadingFileList;
  vcl::TControl* FZQProgressBar = nullptr;
  TZQChangeSet FChanges;
};

/// The published file upload.
class TIWZQJQFileUpload : public TIWZQJQCustomFileUpload {
  RTL_DECLARE_CLASS(TIWZQJQFileUpload, TIWZQJQCustomFileUpload)

 public:
  using TIWZQJQCustomFileUpload::TIWZQJQCustomFileUpload;
};

/// Recognises a raw upload request (the web broker's content parser of
/// library hosting; this suite hosts stand-alone only, so it is never
/// registered): a POST of content type "application/octet-stream" (whole
/// value, case-sensitive) with a non-empty "X-File-Name". A request it
/// claims has no content fields and no files.
class TIWZQUploadParser {
 public:
  static bool CanParse(const iw::THttpRequest& ARequest);
  /// Empty, made on first request.
  rtl::TStrings* GetContentFields();
  /// Always 0.
  int GetFilesCount() const { return 0; }

 private:
  std::unique_ptr<rtl::TStringList> FContentFields;
};

}  // namespace zq
