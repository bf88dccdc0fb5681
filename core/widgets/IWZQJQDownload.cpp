/*
 * Hands server files to the browser through one-shot ids, and arbitrary URLs through a direct
 * plugin call. Registering a file puts an entry in the component's list and yields a script that
 * calls the page function written at render time. That function requests the mapped URL with the
 * id, and the handler looks the entry up, streams the file, sets the cookie and drops the entry.
 * The list and the map id made in the constructor tie these steps together, so a file must be
 * registered before its id is requested.
 */
#include "core/widgets/IWZQJQDownload.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "core/framework/common/ZQSessionFiles.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/net/IdURI.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

namespace {

// Names the action both when the constructor registers it and when the destructor removes it, so
// the two must stay equal.
constexpr const char* kGetFile = "GetFile";
constexpr const char* kNotReturned = "The file can not be returned by server!";
constexpr const char* kHacking = "Detected hacking attempt on file request!";

// A request field: the handler's fields (the form of a post, else the
// query), then the query, where the browser function puts "fid" also when
// the plugin posts.
std::string RequestParam(rtl::TStrings* AParams, iw::THttpRequest* ARequest, const std::string& AName) {
  // A field that is present but empty still wins over the query: with "fid=" in AParams the result
  // is empty, and the handler refuses the request.
  if (AParams && AParams->IndexOfName(AName) >= 0) return AParams->GetValues(AName);
  return ARequest ? ARequest->GetQueryFields().Values(AName) : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// TIWZQJQDownloadList
// ---------------------------------------------------------------------------

int TIWZQJQDownloadList::IndexOfUID(const std::string& AUID) const {
  // New entries are appended, so the search meets the latest registration first.
  for (int i = GetCount() - 1; i >= 0; --i)
    if (GetItem(i)->UID == AUID) return i;
  return -1;
}

// The list keeps ownership; the pointer is good only until the entry is deleted.
TIWZQJQDownloadItem* TIWZQJQDownloadList::GetItemByUID(const std::string& AUID) const {
  const int i = IndexOfUID(AUID);
  return i < 0 ? nullptr : GetItem(i);
}

// ---------------------------------------------------------------------------
// TIWZQJQDownloadOptions
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQDownloadOptions, "IWZQJQDownload") { ZQ_OPTION_PUBLISH(c, ZQ_DOWNLOAD_OPTIONS); }

void TIWZQJQDownloadOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  // Expands the option table in the header, which also yields the enum and the accessors, so an
  // option is added in that one place.
  ZQ_OPTION_MEMBERS(ZQ_DOWNLOAD_OPTIONS);
}

// The script refers to responseHtml, the first argument name the table gives "failCallback";
// renaming it there means renaming it here. The cast relies on this hook being registered only in
// this class's own table. ABefore is set even when no script is returned.
std::string TIWZQJQDownloadOptions::FailFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  if (!static_cast<TIWZQJQDownloadOptions*>(AOptions)->GetAlertOnFail()) return {};
  return TZQScriptWriter("alert(").Code(ZQJQuery).Code("(responseHtml)[0].outerHTML);").Take();
}

TIWZQJQCustomDownload* TIWZQJQDownloadOptions::JQDownload() const { return OwnerOf<TIWZQJQCustomDownload>(); }

// ---------------------------------------------------------------------------
// TIWZQJQCustomDownload
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQCustomDownload, "IWZQJQDownload") {}

TIWZQJQCustomDownload::TIWZQJQCustomDownload(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {
  // In the designer both the map id and the URL stay empty, which the destructor tests for.
  if (IsDesigning()) return;
  FMapID = ZQNewGUIDHTMLMapID();
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  FMapUrl = AddZQJQMapEvent(FMapID, kGetFile, session ? session->GetAppID() : std::string(),
                            TIWZQJQMapEvent(this, &TIWZQJQCustomDownload::UrlHandler), mrtText, this);
}

TIWZQJQCustomDownload::~TIWZQJQCustomDownload() {
  // The registered event points at this object, so it has to go before the object does.
  if (!FMapID.empty()) DelZQJQMapEvent(FMapID, kGetFile);
}

std::string TIWZQJQCustomDownload::JQFileDownloadJS() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/jquery.filedownload.js"
                             : "jquery_ui/plugins/jquery.filedownload.min.js";
}

void TIWZQJQCustomDownload::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AList->Add(JQFileDownloadJS());
}

std::string TIWZQJQCustomDownload::GetDocumentationLink() {
  return "http://johnculviner.com/jquery-file-download-plugin-for-ajax-like-feature-rich-file-downloads/";
}

std::string TIWZQJQCustomDownload::OptionsJSon() {
  return TZQScriptWriter().Json(GetJQDownloadOptions()->GetJSon(), TZQJsonDialect::OptionLiteral).Take();
}

std::string TIWZQJQCustomDownload::GetRenderScript() {
  TIWZQJScript body;
  // The null change list asks for the full render. The text written there uses the variable fid,
  // so the parameter name in the function header below must match it.
  WriteWidgetScript(&body, nullptr);
  TZQScriptWriter w(TIWZQJQComponent::GetRenderScript());
  w.Code("function ").Code(GetDownloadFunctionName()).Code("(fid){").Break();
  w.Code(ZQLinesText(TZQBreaks::AfterEach, body));
  w.Code(JQIdent(1)).Code("}");
  return w.Take();
}

void TIWZQJQCustomDownload::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  // The request token goes into the URL in the browser (a GET with a side
  // effect: the file is handed out once).
  TZQWidgetOps(AScript).Splice(TZQScriptWriter(ZQJQuery)
                                   .Code(".fileDownload(IWTokenURL(")
                                   .Str(FMapUrl + "/?fid=", '\'')
                                   .Code("+encodeURIComponent(fid)),")
                                   .Code(OptionsJSon())
                                   .Code(");")
                                   .Take());
}

std::string TIWZQJQCustomDownload::jsDownloadFileName(const std::string& AServerFilename,
                                                      const std::string& ABrowserFileName,
                                                      bool ARemoveAfterDownload) {
  // Until this first registration the list is null, and the handler refuses every id.
  if (!FInternalMapFileList) FInternalMapFileList = std::make_unique<TIWZQJQDownloadList>();
  auto item = std::make_unique<TIWZQJQDownloadItem>();
  item->UID = ZQNewGUIDHTMLMapID();
  item->ServerFileName = AServerFilename;
  item->BrowserFileName = ABrowserFileName;
  item->RemoveAfterDownload = ARemoveAfterDownload;
  // Copied now because release() below empties the pointer, after which the id can't be read
  // through it.
  const std::string uid = item->UID;
  FInternalMapFileList->Add(item.release());
  return TZQScriptWriter(GetDownloadFunctionName()).Code("(").Str(uid, '\'').Code(");").Take();
}

std::string TIWZQJQCustomDownload::jsDownloadUrl(const std::string& AUrl) {
  if (AUrl.empty()) return {};
  std::string url = AUrl;
  // For example, "files\a.pdf" becomes "files/a.pdf".
  for (char& c : url)
    if (c == '\\') c = '/';
  return TZQScriptWriter(ZQJQuery)
      .Code(".fileDownload(")
      .Str(url, '\'')
      .Code(",")
      .Code(OptionsJSon())
      .Code(");")
      .Break()
      .Take();
}

void TIWZQJQCustomDownload::DownloadFileName(const std::string& AServerFilename, const std::string& ABrowserFileName,
                                             bool ARemoveAfterDownload) {
  // The file is registered during this call, before the browser can run the script. Each call
  // makes its own entry, so naming the same file twice gives two ids.
  AddJavaScriptToResponse(jsDownloadFileName(AServerFilename, ABrowserFileName, ARemoveAfterDownload), false, true);
}

void TIWZQJQCustomDownload::DownloadUrl(const std::string& AUrl) {
  AddJavaScriptToResponse(jsDownloadUrl(AUrl), false, true);
}

std::string TIWZQJQCustomDownload::DoFileNameToContentType(const std::string& AFileName) {
  std::string type;
  // The application's handler comes first; leaving the type empty falls through to the extension.
  // A name without an extension gives "", which UrlHandler turns into application/octet-stream.
  if (FOnGetContentType) FOnGetContentType(this, AFileName, type);
  if (!type.empty()) return type;
  const std::string ext = rtl::ExtractFileExt(AFileName);
  return ext.empty() ? std::string() : ZQGetContentTypeForExtension(ext);
}

void TIWZQJQCustomDownload::DeleteItem(const std::string& AUID) {
  if (!FInternalMapFileList) return;
  const int i = FInternalMapFileList->IndexOfUID(AUID);
  if (i < 0) return;
  // The file is removed before the entry, since Delete frees the item that holds its path. An
  // unknown id has already returned above.
  if (const TIWZQJQDownloadItem* item = FInternalMapFileList->GetItem(i); item->RemoveAfterDownload)
    ZQRemoveCacheFile(item->ServerFileName);
  FInternalMapFileList->Delete(i);
}

void TIWZQJQCustomDownload::UrlHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                       iw::THttpReply* AReply) {
  // 1-2. The file the browser asks for.
  const std::string fid = RequestParam(AParams, ARequest, "fid");
  // A list that emptied as its files were fetched still knows files: an id
  // asked for again is refused as the unknown id it is now.
  if (!FInternalMapFileList || fid.empty()) throw EIWZQJQueryNotFound(kNotReturned);
  // Points into the list, so DeleteItem must come after the last use of item.
  TIWZQJQDownloadItem* item = FInternalMapFileList->GetItemByUID(fid);
  if (!item) throw EIWZQJQueryNotFound(kHacking);
  TIWZQJQDownloadOptions* options = GetJQDownloadOptions();
  // 3. Handed out once, whatever the request says of its browser: an id
  // that served could otherwise be fetched again and again.
  item->State = zqdisMarkToRemove;
  const std::string cookieName = options->GetCookieName();
  try {
    // 4. The file, opened before anything of the answer is set.
    auto file = std::make_unique<std::ifstream>(item->ServerFileName, std::ios::binary);
    if (!file->is_open()) {
      // Saved before fprintf, which may change errno. The path and reason go to stderr only; the
      // exception carries the fixed text.
      const int err = errno;
      std::fprintf(stderr, "zq: download %s: %s\n", item->ServerFileName.c_str(),
                   err ? std::strerror(err) : "cannot be opened");
      throw EIWZQJQueryNotFound(kNotReturned);
    }
    // Seeking to the end and asking the position gives the length: 1000 for a file of 1000 bytes.
    // The seek back makes streaming start at byte 0.
    file->seekg(0, std::ios::end);
    const std::streamoff size = file->tellg();
    file->seekg(0, std::ios::beg);
    // tellg answers -1 on failure, and a failed seek back leaves the stream in a failed state;
    // both end here.
    if (size < 0 || !*file) {
      std::fprintf(stderr, "zq: download %s: cannot be read\n", item->ServerFileName.c_str());
      throw EIWZQJQueryNotFound(kNotReturned);
    }
    // 5. The content type of the name the browser gets.
    std::string name = item->BrowserFileName.empty() ? item->ServerFileName : item->BrowserFileName;
    std::string type = DoFileNameToContentType(name);
    AReply->SetContentType(type.empty() ? "application/octet-stream" : type);
    // 6. Only the percent-coded name reaches the header.
    name = rtl::ExtractFileName(name);
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    // Without a session the plain filename= form is used.
    const bool firefox = session && BrowserIsFirefox(&session->GetBrowser());
    AReply->SetHeader("Content-Disposition", std::string("attachment;") +
                                                 (firefox ? "filename*=UTF-8''" : "filename=") +
                                                 net::TIdURI::ParamsEncode(name));
    // 7. Streamed by the reply, which frees it.
    AReply->SendStream(std::move(file), static_cast<std::int64_t>(size));
    // 8. The cookie the plugin watches for; a completed file is gone.
    if (!cookieName.empty())
      ZQSetCookieValue(cookieName, options->GetCookieValue(), AReply, rtl::Now() + 1, options->GetCookiePath());
    // The mark set above still stands unless application code, such as the content type handler,
    // reset State through the public list; the entry then stays registered.
    if (item->State == zqdisMarkToRemove) DeleteItem(fid);
  } catch (...) {
    // 9. A failed file is not offered again.
    DeleteItem(fid);
    // Passes the original exception on to the caller once the entry is gone.
    throw;
  }
}

}  // namespace zq
