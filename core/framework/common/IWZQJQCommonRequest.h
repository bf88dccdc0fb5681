// The request, cookie, cache, MIME, browser and identifier helpers (part of
// the common unit, IWZQJQCommon.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/Classes.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {
class TControl;
}  // namespace vcl

namespace iw {
class TIWApplication;
class THttpRequest;
class THttpReply;
class THttpFields;
class TBrowser;
}  // namespace iw

namespace zq {

// ===========================================================================
// Request, cookie, cache, MIME and identifier helpers
// ===========================================================================

/// The MIME type of a file extension (one leading "." allowed, any case);
/// "" when unknown.
std::string ZQGetContentTypeForExtension(std::string_view extension);
/// The absolute URL of a document of the application; "" without request.
std::string ZQGetRequestFullUrl(const iw::THttpRequest* request, const std::string& document, int port = 0);
/// The same from parts; a host that is not host[:port] text is replaced by
/// the configured host.
std::string ZQGetRequestFullUrl(const std::string& url, const std::string& host, const std::string& scriptName,
                                const std::string& document, int requestPort, int port);
/// An http link unchanged; else the session's URL prefix in front, "//"
/// collapsed.
std::string ZQCheckRelativePath(const std::string& path);
/// The path less one leading "/".
std::string ZQRemoveSlash(const std::string& path);
/// False for "", a leading "\", a text shorter than 2 or a drive letter.
bool IsRelativePath(std::string_view path);
/// `root`: the folder of all per-user caches; else the current session's.
std::string ZQGetUserCacheDir(bool root = false);
/// URL of the current session's cache folder.
std::string ZQGetUserCacheUrl(bool relative, bool throughLink = false);
/// The application cache folder.
std::string ZQGetAppCacheDir();
/// URL of the application cache folder.
std::string ZQGetAppCacheUrl(bool design, bool throughLink = false);
/// A new, unique file in `folder` (created empty; EInOutError otherwise);
/// with an extension the returned name carries it.
std::string GetZQUniqueFileName(const std::string& folder, const std::string& prefix, const std::string& extension);
/// GetZQUniqueFileName in the current session's cache folder.
std::string ZQNewCacheFile(const std::string& extension, const std::string& prefix = "zq");
/// A new memory stream (the caller's) holding the decoded bytes, position
/// at the end.
std::unique_ptr<rtl::TMemoryStream> ZQBase64Decode(const std::string& text);
/// Creates (replaces) the file and writes the decoded bytes.
void ZQSaveBase64Data(const std::string& fileName, const std::string& text);

/// Content fields of a POST, query fields otherwise.
iw::THttpFields* ZQGetRequestList(iw::THttpRequest* request, bool caseSensitive = false);
std::string ZQGetRequestField(iw::THttpRequest* request, const std::string& name, bool caseSensitive = false);
void ZQSetRequestField(iw::THttpRequest* request, const std::string& name, const std::string& value,
                       bool caseSensitive = false);
/// "/".
std::string ZQGetCookieBasePath(iw::THttpReply* reply = nullptr);
/// A cookie the browser sent (URL-decoded); "" without a request.
std::string ZQGetCookieValue(const std::string& name, iw::THttpRequest* request);
std::string ZQGetCookieValue(const std::string& name, iw::TIWApplication* application = nullptr);
/// Adds one cookie per name=value line; an empty path is "/". `secure`
/// marks them Secure; `httpOnly` hides them from page scripts (off by
/// default: browser scripts read some of them).
void ZQSetCookieValues(const rtl::TStrings* values, iw::THttpReply* reply, rtl::TDateTime expires = 0,
                       const std::string& path = "", const std::string& domain = "", bool secure = false,
                       bool httpOnly = false);
void ZQSetCookieValues(const rtl::TStrings* values, iw::TIWApplication* application, rtl::TDateTime expires = 0,
                       const std::string& path = "", const std::string& domain = "", bool secure = false,
                       bool httpOnly = false);
void ZQSetCookieValue(const std::string& name, const std::string& value, iw::THttpReply* reply,
                      rtl::TDateTime expires = 0, const std::string& path = "", const std::string& domain = "",
                      bool secure = false, bool httpOnly = false);
void ZQSetCookieValue(const std::string& name, const std::string& value, iw::TIWApplication* application = nullptr,
                      rtl::TDateTime expires = 0, const std::string& path = "", const std::string& domain = "",
                      bool secure = false, bool httpOnly = false);

bool BrowserIsIE(const iw::TBrowser* browser);
bool BrowserIsSafari(const iw::TBrowser* browser);
bool BrowserIsChrome(const iw::TBrowser* browser);
bool BrowserIsFirefox(const iw::TBrowser* browser);
/// Internet Explorer 10 or later.
bool BrowserIsIE10(const iw::TBrowser* browser);
/// Internet Explorer 8 or earlier.
bool BrowserIsLTEIE8(const iw::TBrowser* browser);

/// Owner names from the outermost down to the component, "_"-joined, with
/// the suffix; only letters, digits, "-" and "_" remain.
std::string GetUniqueCacheName(rtl::TComponent* component, const std::string& suffix);
/// `baseName`, or the first free baseName1, baseName2, ...
std::string ZQFindUniqueComponentName(rtl::TComponent* owner, const std::string& baseName);
/// Whether a parent is laid out by a template without a form tag.
bool ZQGetParentNoFormTag(vcl::TControl* control);
rtl::TGUID ZQEmptyGUID();
std::string ZQEmptyGUIDString();
rtl::TGUID ZQNewGUID();
std::string ZQNewGUIDString();
/// A new GUID as 32 upper-case hexadecimal digits.
std::string ZQNewGUIDHTMLMapID();
inline int ZQGUIDHTMLMapIDLen() { return 32; }
/// Random letters and digits from the kernel's CSPRNG ("" for length <= 0).
std::string ZQRandomString(int length);
/// "autoid" + the seconds since 1970 (local time).
std::string ZQGenAutoID();
/// The minor version of an IntraWeb 12 framework (fails for any other).
double IW12_Version();

}  // namespace zq
