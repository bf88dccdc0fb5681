// The system's common unit: the exception class every failure of the
// packages is raised as (platform errors keep their own classes), the shared
// interfaces through which parts in different packages find each other, the
// process-wide settings with the links to the shared browser files, the
// callback and response helpers, the script text helpers and the request,
// cookie, cache, MIME and identifier helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {
class TControl;
}  // namespace vcl

namespace iw {
class TIWApplication;
class TIWCompContext;
class TIWHTMLTag;
class THttpRequest;
class THttpReply;
class THttpFields;
class TBrowser;
}  // namespace iw

namespace zq {

/// Exception of every failure of the system that is not a platform error.
RTL_DECLARE_EXCEPTION(EIWZQJQuery, rtl::Exception);
/// Date format conversion from the browser's (PHP-style) form failed.
RTL_DECLARE_EXCEPTION(EIWZQPHPToDelphiFmt, EIWZQJQuery);
/// Date format conversion to the browser's (PHP-style) form failed.
RTL_DECLARE_EXCEPTION(EIWZQDelphiToPHPFmt, EIWZQJQuery);

// ===========================================================================
// Shared interfaces. Abstract classes without reference counting, queried
// with rtl::Supports; the identifiers name them where text must.
// ===========================================================================

class IIWZQJQWebBrowser;
class IIWZQJQPaintHandlerDsn;

/// Handler told when a design browser has repainted.
using TIWZQBrowserUpdatedEvent = rtl::TNotifyEvent;

/// An embedded design browser of the design view.
class IIWZQJQWebBrowser {
 public:
  static constexpr const char* IID = "{118F78DD-9FD2-40F2-A107-AAFC58DDFCFC}";
  virtual ~IIWZQJQWebBrowser() = default;
  virtual rtl::TComponent* GetImplComponent() = 0;
  virtual IIWZQJQPaintHandlerDsn* GetPaintHandlerDsn() = 0;
  virtual void SetPaintHandlerDsn(IIWZQJQPaintHandlerDsn* AHandler) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void LoadBrowserFromString(const std::string& AHTML) = 0;
  virtual void NavigateStart(const std::string& AURL) = 0;
  /// Paints the page into a device context (opaque handle) at a rectangle.
  virtual void GetBitmap(void* ADC, int ALeft, int ATop, int AWidth, int AHeight) = 0;
  virtual void ExecuteJavaScriptProc(const std::string& AScript) = 0;
  virtual std::string ExecuteJavaScriptFunc(const std::string& AScript) = 0;
  virtual int GetDesignBrowserType() = 0;
  virtual void* GetBrowserHandle() = 0;
};

/// The design-time paint handler of a control.
class IIWZQJQPaintHandlerDsn {
 public:
  static constexpr const char* IID = "{653E0DCB-4359-4CF0-B073-4C346E75ABEC}";
  virtual ~IIWZQJQPaintHandlerDsn() = default;
  virtual vcl::TControl* GetControl() = 0;
  virtual IIWZQJQWebBrowser* GetWebBrowser() = 0;
  virtual TIWZQBrowserUpdatedEvent GetOnBrowserUpdated() = 0;
  virtual void SetOnBrowserUpdated(const TIWZQBrowserUpdatedEvent& AHandler) = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
  virtual void HitDesignClick(void* AIntf) = 0;
};

/// A control shown in the design view.
class IIWZQJQCompDesign {
 public:
  static constexpr const char* IID = "{73982FC6-9CD0-43C6-AEAB-F444DACC7743}";
  virtual ~IIWZQJQCompDesign() = default;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
  virtual IIWZQJQWebBrowser* GetWebBrowser() = 0;
};

class IIWZQJQTabContainerDesign;
/// A tab page of a tabs or accordion control (identifier shared).
class IIWZQJQTabDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQTabDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQTabContainerDesign* GetTabContainer() = 0;
  virtual std::string GetTabName() = 0;
  virtual std::string GetTabCaption() = 0;
};

/// A tabs or accordion control (identifier shared).
class IIWZQJQTabContainerDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQTabContainerDesign() = default;
  virtual int GetTabCount() = 0;
  virtual IIWZQJQTabDesign* GetTabItem(int AIndex) = 0;
  virtual int GetActiveTabIndex() = 0;
  virtual void SetActiveTabIndex(int AIndex) = 0;
  virtual IIWZQJQTabDesign* GetActiveTab() = 0;
  virtual void AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJQWizardDesign;
/// A wizard step (identifier shared).
class IIWZQJQWizardStepDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQWizardStepDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQWizardDesign* GetWizard() = 0;
  virtual std::string GetStepName() = 0;
  virtual std::string GetStepCaption() = 0;
};

/// A wizard (identifier shared).
class IIWZQJQWizardDesign {
 public:
  static constexpr const char* IID = "{99A95960-D383-4AB2-8D1B-E17BC081013B}";
  virtual ~IIWZQJQWizardDesign() = default;
  virtual int GetStepCount() = 0;
  virtual IIWZQJQWizardStepDesign* GetStepItem(int AIndex) = 0;
  virtual int GetActiveStepIndex() = 0;
  virtual void SetActiveStepIndex(int AIndex) = 0;
  virtual IIWZQJQWizardStepDesign* GetActiveStep() = 0;
  virtual void AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJQCarouselPanelContainerDesign;
/// A carousel panel.
class IIWZQJQCarouselPanelDesign {
 public:
  static constexpr const char* IID = "{A9D8E91B-AF63-4DBF-9773-0CF437E010DD}";
  virtual ~IIWZQJQCarouselPanelDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQCarouselPanelContainerDesign* GetPanelContainer() = 0;
  virtual std::string GetPanelName() = 0;
};

/// A carousel.
class IIWZQJQCarouselPanelContainerDesign {
 public:
  static constexpr const char* IID = "{3F947CC4-A037-4CA3-B8D5-E913DA20C101}";
  virtual ~IIWZQJQCarouselPanelContainerDesign() = default;
  virtual int GetPanelCount() = 0;
  virtual IIWZQJQCarouselPanelDesign* GetPanelItem(int AIndex) = 0;
  virtual void AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJQLayoutPanelContainerDesign;
class IIWZQJQResponsiveListContainerDesign;
/// A layout panel region (identifier shared).
class IIWZQJQLayoutPanelDesign {
 public:
  static constexpr const char* IID = "{C1ABC4ED-4650-4C30-AB46-58D062E18021}";
  virtual ~IIWZQJQLayoutPanelDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQLayoutPanelContainerDesign* GetPanelContainer() = 0;
  virtual std::string GetPanelName() = 0;
};

/// A responsive list item (identifier shared).
class IIWZQJQResponsiveListItemDesign {
 public:
  static constexpr const char* IID = "{C1ABC4ED-4650-4C30-AB46-58D062E18021}";
  virtual ~IIWZQJQResponsiveListItemDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJQResponsiveListContainerDesign* GetItemListIntf() = 0;
  virtual std::string GetItemName() = 0;
};

/// The layout control (identifier shared).
class IIWZQJQLayoutPanelContainerDesign {
 public:
  static constexpr const char* IID = "{F3BB8A86-85C1-443A-8E6F-63B1A535236C}";
  virtual ~IIWZQJQLayoutPanelContainerDesign() = default;
  virtual int GetPanelCount() = 0;
  virtual IIWZQJQLayoutPanelDesign* GetPanelItem(int AIndex) = 0;
  virtual void AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

/// The responsive list (identifier shared).
class IIWZQJQResponsiveListContainerDesign {
 public:
  static constexpr const char* IID = "{F3BB8A86-85C1-443A-8E6F-63B1A535236C}";
  virtual ~IIWZQJQResponsiveListContainerDesign() = default;
  virtual int GetListCount() = 0;
  virtual IIWZQJQResponsiveListItemDesign* GetListItem(int AIndex) = 0;
  virtual void AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

class IIWZQJSPlumbDesign;
/// A panel item of the diagram editor.
class IIWZQJSPlumbPanelDesign {
 public:
  static constexpr const char* IID = "{B316EE5A-394D-4B00-BB7F-E8CC44396809}";
  virtual ~IIWZQJSPlumbPanelDesign() = default;
  virtual rtl::TComponent* GetComponent() = 0;
  virtual IIWZQJSPlumbDesign* GetPanelContainer() = 0;
  virtual std::string GetPanelName() = 0;
};

/// The diagram editor.
class IIWZQJSPlumbDesign {
 public:
  static constexpr const char* IID = "{AF398AC8-051C-431B-A5C6-D641CA412E1C}";
  virtual ~IIWZQJSPlumbDesign() = default;
  virtual int GetPanelCount() = 0;
  virtual IIWZQJSPlumbPanelDesign* GetPanelItem(int AIndex) = 0;
  virtual void AddNew() = 0;
  virtual void UpdateWebBrowser(int ADelayMs) = 0;
};

/// An input the validation plug-in checks.
class IIWZQJQValidate {
 public:
  static constexpr const char* IID = "{165AC99A-13CB-4BE1-89BA-1BC41E221112}";
  virtual ~IIWZQJQValidate() = default;
  /// The id of the input element.
  virtual std::string InputHTMLName() = 0;
};

/// Marks the image controls.
class IIWZQJQCustomImageInterface {
 public:
  static constexpr const char* IID = "{C9BD0C1B-5EA8-4B38-AA17-1C1442F70BF1}";
  virtual ~IIWZQJQCustomImageInterface() = default;
};

/// The drop-down: the element a guided tour points at.
class IIWZQJQDropDownInterface {
 public:
  static constexpr const char* IID = "{C882FDCC-B685-4A98-B23B-008D9B8094A6}";
  virtual ~IIWZQJQDropDownInterface() = default;
  virtual std::string GetHTMLContainerName() = 0;
};

/// The grid as the context menu sees it.
class IIWZQJQContextMenuGridIntf {
 public:
  static constexpr const char* IID = "{213CC3E2-2AD9-46FA-8B01-0D2E2EAF3944}";
  virtual ~IIWZQJQContextMenuGridIntf() = default;
  /// A new list of selectors, owned by the caller.
  virtual std::unique_ptr<rtl::TStringList> GetControlSelectors() = 0;
};

/// A control used as a grid cell editor.
class IIWZQJQGridControl {
 public:
  static constexpr const char* IID = "{8490DDDD-0A3A-4E57-B0F5-A18F96E7AB16}";
  virtual ~IIWZQJQGridControl() = default;
  virtual std::string GetCustomValueScript(const std::string& AValue) = 0;
  virtual std::string jsSetFocus() = 0;
  virtual std::string jsBeforeDetach(bool ACancel, const std::string& AValue) = 0;
  virtual std::string jsAfterAttach() = 0;
};

/// A progress bar the file upload reports into.
class IIWZQJQProgressBar {
 public:
  static constexpr const char* IID = "{20F696A3-C4D0-4D83-8BC1-C9016EF2EDA1}";
  virtual ~IIWZQJQProgressBar() = default;
  virtual std::string jsSetValueJS(const std::string& AValue) = 0;
  virtual void SetMaxValue(int AValue) = 0;
};

/// Lets a control name the element that stands for it in scripts.
class IIWZQInnerContainer {
 public:
  static constexpr const char* IID = "{985018BE-EFF0-45C7-AC03-99A2C0758670}";
  virtual ~IIWZQInnerContainer() = default;
  virtual std::string GetInnerContainerID() = 0;
};

/// Lets an owner give its own part of a cache name (braces are dropped).
class IIWZQCache {
 public:
  virtual ~IIWZQCache() = default;
  virtual std::string GetCacheID() = 0;
};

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
/// Adds a script file link to the page once.
void ZQAddJSLink(iw::TIWCompContext& context, const std::string& base, const std::string& file, bool design);
/// Adds a style-sheet link to the page once.
void ZQAddLinkFile(iw::TIWCompContext& context, const std::string& base, const std::string& file, bool design);
/// Adds a script text to the page's start-up script once.
void ZQAddJS(iw::TIWCompContext& context, const std::string& script);
/// Adds a style block to the page.
void ZQAddStyle(iw::TIWCompContext& context, const std::string& style);
/// Adds each name of the list as a script link under ZQJsUrlBase.
void ZQRenderScriptLinks(iw::TIWCompContext& context, const rtl::TStrings* fileNames, bool design);

// ===========================================================================
// Callback registration and response helpers
// ===========================================================================

/// The global event monitor: (control, event path, request parameters,
/// came by callback).
using TIWZQEventMonitorEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AEvent, rtl::TStringList* AParams, bool AIsAjax)>;
/// A callback handler: the request's parameters as name=value lines.
using TIWZQCallBackHandler = rtl::TDelegate<void(rtl::TStringList*)>;

/// The current session has its IsCallBack flag set.
bool ZQIsCallBack();
/// The current session has its IsCallBack flag set and is processing one.
bool ZQIsCallBackProcessing();
/// Raises EIWZQJQuery unless ZQIsCallBack.
void ZQCheckIsCallBack(const std::string& methodName);
/// Raises EIWZQJQuery unless ZQIsCallBackProcessing.
void ZQCheckIsCallBackProcessing(const std::string& methodName);
/// Inside callback processing, makes what follows a full page response.
void ZQCallBackDisableAjaxResponse();
/// Undoes ZQCallBackDisableAjaxResponse.
void ZQCallBackEnableAjaxResponse();
/// How a response adder checks the kind of request it is called in: not at
/// all, by answering (a session must exist) or by raising EIWZQJQuery.
enum class TZQResponseCheck { None, Answer, Raise };
/// The check of a (check, raise) pair.
constexpr TZQResponseCheck ZQResponseCheck(bool check, bool raiseIt) {
  return !check ? TZQResponseCheck::None : raiseIt ? TZQResponseCheck::Raise : TZQResponseCheck::Answer;
}
/// Whether the session (given, or the current one) builds a callback
/// response; raises instead of answering false when the check says so.
bool ZQCheckAjaxResponse(TZQResponseCheck check, iw::TIWApplication* application = nullptr);
/// Whether the session builds a full page response.
bool ZQCheckSubmitResponse(TZQResponseCheck check, iw::TIWApplication* application = nullptr);
inline bool ZQCheckAjaxResponse(bool check, bool raiseIt, iw::TIWApplication* application = nullptr) {
  return ZQCheckAjaxResponse(ZQResponseCheck(check, raiseIt), application);
}
inline bool ZQCheckSubmitResponse(bool check, bool raiseIt, iw::TIWApplication* application = nullptr) {
  return ZQCheckSubmitResponse(ZQResponseCheck(check, raiseIt), application);
}
/// The text a script becomes in the callback response: the try/catch wrapper
/// of debugging first, when on, then the response's CDATA sections (written
/// by the platform, iw::XMLCData: every "]]>" split as "]]]]><![CDATA[>").
std::string ZQWrapAjaxScript(const std::string& script);
/// Adds a script to the current callback response.
void ZQAddJavaScriptToAjaxResponse(const std::string& script, bool check = true, bool raiseIt = true);
/// Adds a script to the callback response of `session`, unchecked.
void ZQAddJavaScriptToCallBackResponse(iw::TIWApplication& session, const std::string& script);
/// Adds a script to the start-up code of the page being rendered.
void ZQAddJavaScriptToSubmit(iw::TIWCompContext& context, const std::string& script, bool lastPart = false);
/// Makes the browser post the form on behalf of a control.
void ZQAjaxExecuteSubmit(const std::string& controlName, bool check = true, bool raiseIt = true);
/// Registers or re-binds a callback for the session's active form.
void ZQRegisterCallBack(iw::TIWApplication* application, const std::string& name, const TIWZQCallBackHandler& handler);
/// Empties the handler of a callback (the entry stays).
void ZQUnregisterCallBack(iw::TIWApplication* application, const std::string& name);
/// The event monitor (empty when none is set); any thread.
TIWZQEventMonitorEvent GetZQEventMonitor();
/// Sets the event monitor; main thread only (EIWZQJQuery otherwise).
void SetZQEventMonitor(const TIWZQEventMonitorEvent& value);
/// Tries to lock a session for up to `timeout` ms, retrying every `step` ms.
bool ZQLockAppTimeout(iw::TIWApplication* application, int timeout, int step);

// ===========================================================================
// Script text helpers
// ===========================================================================

/// Browser console levels.
RTL_ENUM(TZQLogMessageType, zqlmtLog, zqlmtWarning, zqlmtError, zqlmtInfo)

/// Expands "<#Name#>" into a quoted id selector of the owner's component.
std::string ParseScript(rtl::TComponent* owner, const std::string& script);
/// `$("#id")` with the configured jQuery name.
std::string ZQGetJQuery(const std::string& id);
/// ZQGetJQuery(id) + "[0]".
std::string ZQGetJQueryElem(const std::string& id);
/// The id under which scripts address a control ("" when none applies).
std::string ZQGetCtrlHTMLName(rtl::TComponent* control);
/// The text as a JavaScript string literal, quotes included: the one
/// string-literal escaper of the system (the JSON writer's full escaping).
std::string ZQJsEscape(std::string_view text);
/// ZQJsEscape without its quotes.
std::string ZQJsEscapeUnquoted(std::string_view text);
/// Every CR LF replaced by a blank (or deleted with `remove`).
std::string ZQJsNoLineBreaks(std::string_view text, bool remove = false);
/// Appends ";" unless empty or already ending with one.
std::string ZQInsertSemiColon(std::string_view text);
/// The text as a quoted string: CR LF pairs deleted; with qsDouble an
/// escaped JavaScript string literal, with qsSingle QuotedStr.
std::string JQQuotedStr(std::string_view text);
/// "true" or "false".
inline std::string JQBoolStr(bool value) { return value ? "true" : "false"; }
/// Trimmed, less one pair of enclosing double quotes.
std::string ZQUnQuotedStr(std::string_view text);
inline std::string IfStr(bool condition, const std::string& a, const std::string& b) { return condition ? a : b; }
inline std::string ZQIfStr(bool condition, const std::string& a, const std::string& b) { return condition ? a : b; }
inline rtl::Variant ZQIfVar(bool condition, const rtl::Variant& a, const rtl::Variant& b) { return condition ? a : b; }
/// The 1-based position of the last occurrence of `sub` ending at or before
/// the 1-based position `start` (0, negative or too large: the whole text);
/// 0 when not found or `sub` is empty. Counts bytes.
int ZQInvPos(std::string_view sub, std::string_view text, int start = 0);
/// Adds a class to a blank-separated list unless it occurs in it already.
void ZQAddCssClass(const std::string& cssClass, std::string& classList, bool atFront = false);
/// `debug.<level>("Vornik: <message>");` with the message escaped.
std::string ZQLogMessage(const std::string& message, TZQLogMessageType kind = zqlmtLog);
/// Renders a framework tag with its contents to text.
std::string ZQTagToString(const iw::TIWHTMLTag* tag);
/// Puts a JSON null into an empty variable.
void CheckNilSO(ISuperObject& value);
/// The value, or a new JSON null when empty.
ISuperObject SONil2Null(const ISuperObject& value);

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
