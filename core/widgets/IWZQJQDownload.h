// The file download: a non-visual component through which server code hands
// a file to the browser as a download without leaving the page, on the
// jQuery File Download plugin. Server code either names a file on the server
// (registered under a one-shot random id and fetched from the component's
// data URL "GetFile", in the component's own session, once) or any URL. The
// plugin shows the preparing and failure messages and reports success by a
// cookie the reply sets. The desktop component (IWZQJQFileDownload) adds the
// dialog those messages show in.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/classes/Lists.h"

namespace zq {

class TIWZQJQCustomDownload;

/// A registered file: new until a request for it completes.
RTL_ENUM(TIWZQJQDownloadItemState, zqdisNew, zqdisMarkToRemove)
/// How the plugin asks for the file.
RTL_ENUM(TIWZQJQDownloadOptionsHttpMethod, jqfdhmGET, jqfdhmPOST)

/// Lets the application name the content type of a file (by its browser name).
using TIWZQJQDownloadGetContentTypeEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AFileName, std::string& AContentType)>;

/// One file registered for download.
class TIWZQJQDownloadItem {
 public:
  /// The id the browser asks for.
  std::string UID;
  /// Full path on the server.
  std::string ServerFileName;
  /// The name offered to the browser; empty: the server file's name.
  std::string BrowserFileName;
  TIWZQJQDownloadItemState State = zqdisNew;
  /// The server file is the session's (a cache file written for this
  /// download): removed, and no longer counted against the session's disk
  /// quota, once it was handed out or failed.
  bool RemoveAfterDownload = false;
};

/// The registered files of a download component (owns them).
class TIWZQJQDownloadList : public rtl::TObjectList<TIWZQJQDownloadItem> {
 public:
  /// Index of the item with that id (case-sensitive, searched from the last
  /// item to the first); -1 when none.
  int IndexOfUID(const std::string& AUID) const;
  /// The item with that id, or null.
  TIWZQJQDownloadItem* GetItemByUID(const std::string& AUID) const;
};

/// The members of TIWZQJQDownloadOptions. `AlertOnFail` is the server's
/// switch for the fixed part of the failure callback (its JSON name keeps
/// the spelling existing form files use).
#define ZQ_DOWNLOAD_OPTIONS(X)                                                                              \
  X(dloPreparingMessageHtml, PreparingMessageHtml, String, Auto, "preparingMessageHtml", ZQDef(""))         \
  X(dloFailMessageHtml, FailMessageHtml, String, Auto, "failMessageHtml", ZQDef(""))                        \
  X(dloAndroidPostUnsupportedMessageHtml, AndroidPostUnsupportedMessageHtml, String, Auto,                  \
    "androidPostUnsupportedMessageHtml",                                                                    \
    ZQDef("Unfortunately your Android browser doesn't support this type of file download. Please try again " \
          "with a different browser."))                                                                     \
  X(dloSuccess, OnSuccess, Func(TIWZQJSonFunc), Auto, "successCallback", ZQDef().Args("url"))               \
  X(dloFail, OnFail, Func(TIWZQJSonFunc), Auto, "failCallback",                                            \
    ZQDef().Args("responseHtml, url").FixedScript(&TIWZQJQDownloadOptions::FailFixed))                      \
  X(dloHttpMethod, HttpMethod, Enum(TIWZQJQDownloadOptionsHttpMethod), Auto, "httpMethod",                  \
    ZQDef(jqfdhmGET).Names({"GET", "POST"}))                                                                \
  X(dloData, Data, DynObjList, Auto, "data", ZQDef())                                                       \
  X(dloCheckInterval, CheckInterval, Integer, Auto, "checkInterval", ZQDef(100))                            \
  X(dloCookieName, CookieName, String, Auto, "cookieName", ZQDef("fileDownload"))                           \
  X(dloCookieValue, CookieValue, String, Auto, "cookieValue", ZQDef("true"))                                \
  X(dloCookiePath, CookiePath, String, Auto, "cookiePath", ZQDef("/"))                                      \
  X(dloPopupWindowTitle, PopupWindowTitle, String, Auto, "popupWindowTitle",                                \
    ZQDef("Initiating file download..."))                                                                   \
  X(dloEncodeHTMLEntities, EncodeHTMLEntities, Boolean, Auto, "encodeHTMLEntities", ZQDef(true))            \
  X(dloPrepareCallback, OnPrepareCallback, Func(TIWZQJSonFunc), Auto, "prepareCallback", ZQDef().Args("url")) \
  X(dloAlertOnFail, AlertOnFail, Boolean, Auto, "alertoOnFail", ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQDownloadOptionsMember, ZQ_DOWNLOAD_OPTIONS)
/// The number of members of TIWZQJQDownloadOptions (a subclass continues here).
inline constexpr int ZQDownloadOptionsCount = dloAlertOnFail + 1;

/// The plugin's options.
class TIWZQJQDownloadOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDownloadOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The hook of "failCallback": with AlertOnFail it first shows the
  /// server's answer.
  static std::string FailFixed(TIWZQJSon* AOptions, bool& ABefore);
  ZQ_OPTION_ACCESSORS(ZQ_DOWNLOAD_OPTIONS)
  /// The owning download (null when owned by anything else).
  TIWZQJQCustomDownload* JQDownload() const;
};

/// The download's behaviour; the desktop and mobile components publish it.
class TIWZQJQCustomDownload : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomDownload, TIWZQJQComponent)

 public:
  /// Registers the "GetFile" action for the current session (outside the
  /// designer).
  explicit TIWZQJQCustomDownload(rtl::TComponent* AOwner);
  ~TIWZQJQCustomDownload() override;

  /// The option object, created as GetOptionsClass on first read.
  TIWZQJQDownloadOptions* GetJQDownloadOptions() {
    return FJQDownloadOptions.Get(this, "JQFileDownloadOptions", GetOptionsClass());
  }
  void SetJQDownloadOptions(TIWZQJQDownloadOptions* AValue) { GetJQDownloadOptions()->Assign(AValue); }
  bool HasJQDownloadOptions() const { return FJQDownloadOptions.Has(); }
  const TIWZQJQDownloadGetContentTypeEvent& GetOnGetContentType() const { return FOnGetContentType; }
  void SetOnGetContentType(const TIWZQJQDownloadGetContentTypeEvent& AValue) { FOnGetContentType = AValue; }
  std::string GetPluhginVersion() const { return "v1.4.3"; }
  std::string GetPluginVersion() const { return GetPluhginVersion(); }
  /// The URL of the "GetFile" action ("" in the designer).
  const std::string& GetMapUrl() const { return FMapUrl; }
  /// The registered files (null until the first registration).
  TIWZQJQDownloadList* GetInternalMapFileList() const { return FInternalMapFileList.get(); }

  /// Registers a server file under a new one-shot id and answers the script
  /// that makes the browser fetch it ("ZQDownload_<name>('<id>');"). With
  /// `ARemoveAfterDownload` the file goes once its one request is answered
  /// (see TIWZQJQDownloadItem::RemoveAfterDownload).
  std::string jsDownloadFileName(const std::string& AServerFilename, const std::string& ABrowserFileName,
                                 bool ARemoveAfterDownload = false);
  /// The script that makes the browser fetch `AUrl` ("" for an empty URL);
  /// backslashes of the URL become slashes.
  std::string jsDownloadUrl(const std::string& AUrl);
  /// Queues jsDownloadFileName.
  void DownloadFileName(const std::string& AServerFilename, const std::string& ABrowserFileName = "",
                        bool ARemoveAfterDownload = false);
  /// Queues jsDownloadUrl.
  void DownloadUrl(const std::string& AUrl);
  /// The name of the browser function that fetches a registered file.
  std::string GetDownloadFunctionName() { return "ZQDownload_" + GetJQHTMLName(); }

  /// The content type of a file name: OnGetContentType's when it gives one,
  /// else the type of the extension ("" without one).
  virtual std::string DoFileNameToContentType(const std::string& AFileName);
  /// The option class the component creates.
  virtual const rtl::TClassInfo* GetOptionsClass() { return TIWZQJQDownloadOptions::StaticClass(); }
  /// The "GetFile" action: streams the registered file once.
  virtual void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                          iw::THttpReply* AReply);

  bool GetGenerateIWCLScript() override { return true; }
  /// Declares the function that fetches a registered file, around the one
  /// method's lines.
  std::string GetRenderScript() override;
  /// The first render: the plugin's call with its options, the body of the
  /// function that fetches a registered file. A callback writes nothing: the
  /// options reach the browser with the next page (DownloadUrl takes them
  /// as they are).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  /// The base's script files, then the plugin.
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The plugin's file (debug or minified).
  static std::string JQFileDownloadJS();

 private:
  /// The options literal (bare names, indented in debug mode).
  std::string OptionsJSon();
  /// Forgets the item; a file to remove after its download goes with it.
  void DeleteItem(const std::string& AUID);

  std::string FMapID;
  std::string FMapUrl;
  TZQOptionSlot<TIWZQJQDownloadOptions> FJQDownloadOptions;
  TIWZQJQDownloadGetContentTypeEvent FOnGetContentType;
  std::unique_ptr<TIWZQJQDownloadList> FInternalMapFileList;
};

}  // namespace zq
