// The control unit's small services: the per-thread request state, the names
// of the browser files the controls link, the CSS class-name settings, the
// effect and position name tables and the CSS text helpers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRequestDispatcher.h"

namespace iw {
class THttpRequest;
class THttpReply;
class TIWHTMLTag;
class TIWFont;
class TIWServerControllerBase;
}  // namespace iw

namespace zq {

// ---------------------------------------------------------------------------
// Per-thread request state
// ---------------------------------------------------------------------------

/// The request a library deployment's host hands the thread (this server
/// runs stand-alone: nothing sets it unless the host does).
iw::THttpRequest* GetCurrentThreadWebRequest();
void SetCurrentThreadWebRequest(iw::THttpRequest* ARequest);
/// The reply a library deployment's host hands the thread.
iw::THttpReply* GetCurrentThreadWebResponse();
void SetCurrentThreadWebResponse(iw::THttpReply* AResponse);
/// The request the calling thread serves right now, or null outside a request.
iw::THttpRequest* CurrentHTTPRequestInfo();
/// Whether the page being rendered runs its client-object initialisation
/// inside the jQuery ready handler.
bool GetZQLoadIWCLProcOnReady();
void SetZQLoadIWCLProcOnReady(bool AValue);
/// Whether the page being rendered is a mobile page.
bool GetZQIsMobile();
void SetZQIsMobile(bool AValue);

/// Gives the calling thread a fresh request state for its life and puts the
/// previous one back afterwards (also when an exception passes), so that no
/// flag of one request is seen by the next one the same worker serves.
class TZQRequestStateScope {
 public:
  TZQRequestStateScope();
  ~TZQRequestStateScope();
  TZQRequestStateScope(const TZQRequestStateScope&) = delete;
  TZQRequestStateScope& operator=(const TZQRequestStateScope&) = delete;

 private:
  struct TSaved;
  std::unique_ptr<TSaved> FSaved;
};

/// A dispatcher that runs another one inside a fresh request state.
class TZQRequestStateDispatcher : public iw::TIWRequestDispatcher {
 public:
  explicit TZQRequestStateDispatcher(std::shared_ptr<iw::TIWRequestDispatcher> AInner);
  bool Accepts(const iw::THttpRequest& request, std::string_view appPath) const override;
  iw::TIWRequestKind Classify(const iw::THttpRequest& request) const override;
  void Execute(iw::TIWApplication& session, iw::THttpRequest& request, iw::THttpReply& reply,
               iw::TIWRequestKind kind) override;
  const std::shared_ptr<iw::TIWRequestDispatcher>& GetInner() const { return FInner; }

 private:
  std::shared_ptr<iw::TIWRequestDispatcher> FInner;
};

/// Wraps the controller's current dispatcher in a TZQRequestStateDispatcher
/// (once: a wrapped dispatcher is left alone). Call it after the page layer
/// has installed its dispatcher.
void ZQInstallRequestState(iw::TIWServerControllerBase& AController);

// ---------------------------------------------------------------------------
// Browser file names (debug or minified form by the JavaScript debug switch)
// ---------------------------------------------------------------------------

std::string IWZQJQJSFileValidate();
std::string IWZQJQJSFileValidateEx();
std::string IWZQJQHelper();
std::string IWZQJQLazyLoader();
std::string IWZQJQLazyLoaderHelper();
std::string IWZQJQJSPopBox();
std::string IWZQJQJSFileWaterMark();
std::string IWZQJQJSFileMask();
std::string IWZQJQJSFileFormat();
/// Relative to the style-sheet folder, not the script folder.
std::string IWZQJQBootstrapCSSIcons();
std::string IWZQJQTouchSupport();
/// The files the unit links itself (resize fix, debug console, mobile helper,
/// fast click and the input clear button), by the same rule.
std::string IWZQJQResizeFixThrottleJS();
std::string IWZQJQDebugConsoleJS();
std::string IWZQJQMobileHelperJS();
std::string IWZQJQMobileFastClickJS();
std::string IWZQJQClearButtonJS();
std::string IWZQJQDesktopFastClickJS();

// ---------------------------------------------------------------------------
// CSS class-name settings
// ---------------------------------------------------------------------------

extern const std::string IWZQJQControlCss;
extern const std::string IWZQJQNoBorderCss;
extern const std::string IWZQJQDisabledCss;
extern const std::string IWZQJQDisabledEventsCss;
extern const std::string IWZQJQImageCenterCssClass;
extern const std::string IWZQJQImageIEBorderFixCss;
extern const std::string IWZQJQElementSizeFixFormCss;
extern const std::string VornikInputCssClass;

// ---------------------------------------------------------------------------
// Name tables
// ---------------------------------------------------------------------------

/// The jQuery UI effects.
enum TIWZQJQEffect {
  jqeNone, jqeBlind, jqeClip, jqeDrop, jqeExplode, jqeFade, jqeFold, jqePuff,
  jqeSlide, jqeScale, jqeBounce, jqeHighlight, jqePulsate, jqeShake, jqeSize, jqeTransfer
};
/// A corner or side of an element for jQuery UI's position utility.
enum TIWZQJQPositionOptionsPos {
  jqpoLeftTop, jqpoLeftCenter, jqpoLeftBottom, jqpoCenterTop, jqpoCenterCenter,
  jqpoCenterBottom, jqpoRightTop, jqpoRightCenter, jqpRightBottom
};

using TArrayOfString = std::vector<std::string>;

/// The effect names by TIWZQJQEffect ("" for jqeNone, then "blind" ...).
const TArrayOfString& IWZQJQEffects();
/// The position texts by TIWZQJQPositionOptionsPos ("left top" ...).
const TArrayOfString& ZQPositionArray();

// ---------------------------------------------------------------------------
// CSS text helpers
// ---------------------------------------------------------------------------

/// How a container's scroll bars are rendered.
enum TIWZQScrollStyle {
  zqsbsIWDefault, zqsbsNoRender, zqsbsNone, zqsbsAuto, zqsbsBoth, zqsbsVertical, zqsbsHorizontal,
  zqsbsBothVisible, zqsbsVerticalVisible, zqsbsHorizontalVisible, zqsbsInherited, zqsbsVerticalAuto,
  zqsbsHorizontalAuto
};
/// How a background picture fills its element.
enum TIWZQBackgroundType { btStretch, btRepeat, btNoRepeat };

/// Sets every declaration of `ASecond` into `AFirst` (an empty value removes
/// the name) and answers the result as style text.
std::string ZQMergeStyle(const std::string& AFirst, const std::string& ASecond);
/// The same on a tag's "style" attribute.
void ZQMergeStyle(iw::TIWHTMLTag* ATag, const std::string& AText);
/// Deletes the declaration of a name from a style text.
void RemoveIWCssAttr(std::string& AStyle, const std::string& AName);
/// The same on a tag's "style" attribute.
void RemoveIWCssAttr(iw::TIWHTMLTag* ATag, const std::string& AName);
/// Sets one declaration of a style text.
void SetIWCssAttr(std::string& AResult, const std::string& AStyle, const std::string& AName,
                  const std::string& AValue);
/// Sets one declaration of a tag's "style" attribute.
void SetIWCssAttr(iw::TIWHTMLTag* ATag, const std::string& AName, const std::string& AValue);
/// The style text without its "width" and "height" declarations.
std::string RemoveIWSize(const std::string& AStyle);
/// Replaces the overflow declarations of a style text by those of the scroll
/// style (zqsbsIWDefault leaves the text alone).
void ZQRenderScrollStyle(TIWZQScrollStyle AScrollStyle, std::string& AStyle);
void ZQRenderScrollStyle(TIWZQScrollStyle AScrollStyle, iw::TIWHTMLTag* ATag);
/// Makes `AClass` the content of the "css" element of an asynchronous
/// render's control element (added when the framework wrote none): the class
/// list the browser gives the element.
void ZQSetAsyncCss(iw::TIWHTMLTag& AControlTag, std::string_view AClass);
/// The font's CSS declarations; "" for no font or a font that is not enabled.
std::string ZQFontToString(const iw::TIWFont* AFont);
/// The font's declarations as a JSON object of strings (name to value).
ISuperObject ZQFontToSO(const iw::TIWFont* AFont);

// ---------------------------------------------------------------------------
// Sub-objects with the defaults of the system's controls (so that settings
// equal to them are not written to form files)
// ---------------------------------------------------------------------------

/// Publishes again the seven render switches a framework-based control's
/// switch class renders by, with that control's defaults: all on but the font.
template <class T>
void ZQRedeclareFontlessSwitches(rtl::TClassBuilder<T>& c) {
  for (const char* name : {"RenderSize", "RenderPosition", "RenderZIndex", "RenderVisibility", "RenderStatus",
                           "RenderAbsolute"})
    c.Redeclare(name).Default(true);
  c.Redeclare("RenderFont").Default(false);
}

/// The style switches of the system's controls: everything rendered but the
/// visibility (the controls show and hide themselves).
class TIWZQStyleRenderOptions : public iw::TIWStyleRenderOptions {
  RTL_DECLARE_CLASS(TIWZQStyleRenderOptions, iw::TIWStyleRenderOptions)

 public:
  TIWZQStyleRenderOptions();
};

/// A scroll bar of the system's controls: hidden unless asked for.
class TIWZQControlScrollBar : public vcl::TControlScrollBar {
  RTL_DECLARE_CLASS(TIWZQControlScrollBar, vcl::TControlScrollBar)

 public:
  TIWZQControlScrollBar(vcl::TControl* AControl, vcl::TScrollBarKind AKind);
};

/// The border options of the system's controls: border width 3, no colour,
/// no numeric width, no style.
class TIWZQContainerBorderOptions : public iw::TIWContainerBorderOptions {
  RTL_DECLARE_CLASS(TIWZQContainerBorderOptions, iw::TIWContainerBorderOptions)

 public:
  TIWZQContainerBorderOptions();
};

// ---------------------------------------------------------------------------
// Application form
// ---------------------------------------------------------------------------

/// The application form of the system: show and hide events, and a page
/// tab order in which each script control is one stop (its inner elements
/// number themselves).
class TIWZQAppForm : public iw::TIWAppForm {
  RTL_DECLARE_CLASS(TIWZQAppForm, iw::TIWAppForm)

 public:
  explicit TIWZQAppForm(iw::TIWApplication& ASession);
  /// The framework's Show, then OnShow.
  void Show() override;
  /// The framework's Hide, then OnHide.
  void Hide() override;
  /// Refills the real tab order, then the framework's DoRender.
  void DoRender() override;
  /// Clears the real tab-order list and fills it by walking the tab-order
  /// list: a script control is one entry (its children are not walked),
  /// other framework containers are walked, any other control is added
  /// when it has a tab order.
  virtual void ReFillRealTabOrders();

  const rtl::TNotifyEvent& GetOnShow() const { return FOnShow; }
  void SetOnShow(const rtl::TNotifyEvent& AValue) { FOnShow = AValue; }
  const rtl::TNotifyEvent& GetOnHide() const { return FOnHide; }
  void SetOnHide(const rtl::TNotifyEvent& AValue) { FOnHide = AValue; }

 private:
  void AddRealTabOrders(vcl::TWinControl* AContainer);

  rtl::TNotifyEvent FOnShow;
  rtl::TNotifyEvent FOnHide;
};

// ---------------------------------------------------------------------------
// Callback helpers
// ---------------------------------------------------------------------------

/// Queues `<selector>.addClass("<class>");` (editing) or ".removeClass" in the
/// callback response; nothing happens outside a callback.
void CheckDataLinkStateEditCss(const std::string& ASelector, bool AEditing, const std::string& AClass);
/// Move the focus or the tab position in the browser (tabbable plugin).
void ZQSetPrevFocus();
void ZQSetNextFocus();
void ZQSetPrevTab();
void ZQSetNextTab();

}  // namespace zq
