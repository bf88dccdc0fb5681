// The process-wide settings of the system and the links to the shared browser
// files (part of the common unit, IWZQJQCommon.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/classes/Classes.h"
#include "platform/rtl/SysUtils.h"

namespace iw {
class TIWCompContext;
}  // namespace iw

namespace zq {

// ===========================================================================
// Settings and links to the shared browser files
// ===========================================================================

/// Quote style of JQQuotedStr.
RTL_ENUM(TIWZQJQQuoteStyle, qsSingle, qsDouble)

/// URL folder of the system's script files ("jq/").
extern std::string ZQJsUrlBase;
/// URL folder of the system's style sheets ("css/").
extern std::string ZQCssUrlBase;
/// URL folder of the jQuery UI themes ("ui-themes/").
extern std::string ZQThemeUrlBase;
/// Name of the jQuery function in generated selectors ("$").
extern std::string ZQJQuery;
/// Pages work without the framework's body resize handler (true).
extern bool ZQResizeFix;
/// Pages carry the browser debug console (false).
extern bool ZQJSErrorHandler;
/// With the debug switch, queued scripts are wrapped in try/catch (false).
extern bool ZQScriptDebugCatch;
/// Quote style of JQQuotedStr (qsDouble).
extern TIWZQJQQuoteStyle IWZQJQQuoteStyle;

/// The version text of the packages, the cache-busting suffix of links.
inline constexpr const char* ZQPackageVersion = "2.8.0.181";

/// The debug switch: the server controller's JavaScript debug option (false
/// without one), or debug forced on. The one place that reads it.
bool ZQJavascriptDebug();
/// Forces debug mode on without a server controller (tests, tools).
void ZQForceJavascriptDebug(bool value);
/// `text` with the debug switch on, else "".
std::string ZQIfDebug(const std::string& text);
/// 2 x `count` blanks with the debug switch on, else "".
std::string JQIdent(int count);
/// Whether generated JSON is indented (the debug switch).
bool JSonIdent();

std::string JSonFileName();
std::string JqCookiesFileName();
std::string JqFileName();
std::string JqUIFileName();
std::string JQZQDebugConsoleCssFile();
std::string JQZQCssFile();
std::string JQNewFileName();
std::string JQMobileJSFile();
std::string JqMCSSFileName();
std::string JqMCSSHelperFileName();
std::string JqMStructureCSSFileName();
std::string JQAjaxFormJS();
std::string JQTabbableJS();
std::string JQBrowserJS();
std::string IE8CanvasJS();

/// True when the link begins with "http://" or "https://" (any case).
bool ZQIsHttpLink(std::string_view link);
/// The script name of the current request, less one trailing "/"; the last
/// one seen outside a request.
std::string ZQGetScriptName();
/// A resource URL: an http `file` unchanged; else `file` without leading
/// "/" joined to `base` (as it is for an http base or design pages), or to
/// "/" + base with the server's URL base in front and "?v=<version>" after
/// when asked.
std::string ZQGetLink(const std::string& base, const std::string& file, bool design, bool withVersion = true,
                      bool withScriptName = false, bool withServerBase = false);
/// Adds a script file link to the page once. Both links carry the server's
/// URL base: an application below a path asks for its files there too.
void ZQAddJSLink(iw::TIWCompContext& context, const std::string& base, const std::string& file, bool design);
/// Adds a style-sheet link to the page once.
void ZQAddLinkFile(iw::TIWCompContext& context, const std::string& base, const std::string& file, bool design);
/// Adds a script text to the page's start-up script once.
void ZQAddJS(iw::TIWCompContext& context, const std::string& script);
/// Adds a style block to the page.
void ZQAddStyle(iw::TIWCompContext& context, const std::string& style);
/// Adds each name of the list as a script link under ZQJsUrlBase.
void ZQRenderScriptLinks(iw::TIWCompContext& context, const rtl::TStrings* fileNames, bool design);
/// Whether `object` is the first of its class, mobile or not and designing
/// or not, to render on the context's page (always true without a page):
/// the style files, the same for every object of the class, are then added
/// by this one only.
bool ZQFirstOfClassOnPage(iw::TIWCompContext& context, const rtl::TObject& object, bool mobile, bool design);

}  // namespace zq
