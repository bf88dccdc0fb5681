// The jQuery Mobile popup: a container whose child controls are the popup's
// content, with an optional header caption and close button. A link button
// or label linked to it opens it in the browser (over that control); the
// server opens it (at a point, over its caller or the window) and closes it.
#pragma once

#include <string>

#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

RTL_ENUM(TIWZQJQMPopupOptionsPosTo, jqmpoptOrigin, jqmpoptWindow)
RTL_ENUM(TIWZQJQMPopupCloseButtonPos, jqmpcbpRight, jqmpcbpLeft, jqmpcbpNone)

class TIWZQJQMCustomPopup;

#define ZQ_JQM_POPUP_HEADER_OPTIONS(X)                                                                  \
  X(jqmpophCaption, Caption, String, Custom, "Caption", ZQDef("").ServerOnly())                          \
  X(jqmpophTheme, Theme, String, Auto, "theme", ZQDef(""))                                               \
  X(jqmpophCssClass, CssClass, String, Auto, "CssClass", ZQDef("").ServerOnly())                         \
  X(jqmpophHeaderSize, HeaderSize, Enum(TIWZQJQMHeaderPropStyle), Auto, "HeaderSize",                    \
    ZQDef(jqmhsH1).Names({"H1", "H2", "H3", "H4", "H5", "H6"}).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMPopupHeaderOptionsMember, ZQ_JQM_POPUP_HEADER_OPTIONS)

/// The header: its caption (text) set in a callback goes into the popup's
/// answer.
class TIWZQJQMPopupHeaderOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPopupHeaderOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_POPUP_HEADER_OPTIONS)
  void SetCaption(const std::string& AValue);
};

#define ZQ_JQM_POPUP_CONTENT_OPTIONS(X)                                    \
  X(jqmpopcTheme, Theme, String, Auto, "theme", ZQDef(""))                  \
  X(jqmpopcCssClass, CssClass, String, Auto, "CssClass", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMPopupContentOptionsMember, ZQ_JQM_POPUP_CONTENT_OPTIONS)

class TIWZQJQMPopupContentOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPopupContentOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_POPUP_CONTENT_OPTIONS)
};

/// The events of the close button.
class TIWZQJQMPopupButtonEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMPopupButtonEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
};

#define ZQ_JQM_POPUP_CLOSE_BUTTON(X)                                                                         \
  X(jqmpopbTheme, Theme, String, Auto, "theme", ZQDef("").ServerOnly())                                        \
  X(jqmpopbButtonPos, ButtonPos, Enum(TIWZQJQMPopupCloseButtonPos), Auto, "closeBtn",                          \
    ZQDef(jqmpcbpLeft).Names({"right", "left", "none"}).ServerOnly())                                        \
  X(jqmpopbEvents, Events, Obj(TIWZQJQMPopupButtonEvents), Auto, "Events", ZQDef().Owner())                    \
  X(jqmpopbButtonCss, ButtonCss, String, Auto, "ButtonCss", ZQDef("").ServerOnly())                            \
  X(jqmpopbEnable, Enable, Boolean, Auto, "Enable", ZQDef(false).ServerOnly())                                 \
  X(jqmpopbHint, Hint, String, Auto, "Hint", ZQDef("Close").ServerOnly())                                     \
  X(jqmpopbCloseBtnText, CloseBtnText, String, Auto, "closeBtnText", ZQDef("Close").ServerOnly())              \
  X(jqmpopbIcon, Icon, Enum(TIWZQJQMIconSet), Auto, "icon", ZQDef(jqmisDelete).Names(ZQJQMIconSetArray()).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMPopupCloseButtonMember, ZQ_JQM_POPUP_CLOSE_BUTTON)

/// The close button; the render reads it, nothing of it is written as JSON.
class TIWZQJQMPopupCloseButton : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPopupCloseButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_POPUP_CLOSE_BUTTON)
  TIWZQJQMCustomPopup* GetPopup() const;
  /// The popup's element id + "_CLOSE".
  std::string GetClosePopupID() const;
};

#define ZQ_JQM_POPUP_TOLERANCE(X)                                         \
  X(jqmpoptTop, Top, Integer, Auto, "top", ZQDef(30).ServerOnly())          \
  X(jqmpoptRight, Right, Integer, Auto, "right", ZQDef(15).ServerOnly())    \
  X(jqmpoptBottom, Bottom, Integer, Auto, "bottom", ZQDef(30).ServerOnly()) \
  X(jqmpoptLeft, Left, Integer, Auto, "left", ZQDef(15).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMPopupToleranceMember, ZQ_JQM_POPUP_TOLERANCE)

/// The distances kept from the window's edges (kept on the server only).
class TIWZQJQMPopupTolerance : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPopupTolerance, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_POPUP_TOLERANCE)
};

#define ZQ_JQM_POPUP_EVENTS(X)                                                                                     \
  X(jqmpopeBeforePosition, OnPopupBeforePosition, Func(TIWZQJSonFunc), Auto, "beforeposition",                      \
    ZQDef().Args("event, ui"))                                                                                     \
  X(jqmpopeAfterOpen, OnPopupAfterOpen, Func(TIWZQJSonFunc), Auto, "afteropen", ZQDef().Args("event, ui"))          \
  X(jqmpopeAfterClose, OnPopupAfterClose, Func(TIWZQJSonFunc), Auto, "popupafterclose", ZQDef().Args("event, ui")) \
  X(jqmpopeCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))
ZQ_OPTION_ENUM(TIWZQJQMPopupEventsMember, ZQ_JQM_POPUP_EVENTS)

/// The popup's events, bound under their "popup..." names.
class TIWZQJQMPopupEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPopupEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_POPUP_EVENTS)
  /// Binds each event with a handler off-then-on on `APart`, the popup's id
  /// as namespace.
  void WriteBindings(TZQWidgetOps& AOps, const TZQPart& APart);
};

#define ZQ_JQM_POPUP_OPTIONS(X)                                                                                \
  X(jqmpopoCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                              \
  X(jqmpopoHistory, History, Boolean, Auto, "history", ZQDef(true))                                              \
  X(jqmpopoOverlayTheme, OverlayTheme, String, Auto, "overlayTheme", ZQDef(""))                                  \
  X(jqmpopoPositionTo, PositionTo, Enum(TIWZQJQMPopupOptionsPosTo), Auto, "positionTo",                          \
    ZQDef(jqmpoptOrigin).Names({"origin", "window"}))                                                          \
  X(jqmpopoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                                 \
  X(jqmpopoTheme, Theme, String, Auto, "theme", ZQDef(""))                                                       \
  X(jqmpopoTolerance, Tolerance, Obj(TIWZQJQMPopupTolerance), Auto, "tolerance", ZQDef().ServerOnly())           \
  X(jqmpopoHeaderOptions, HeaderOptions, Obj(TIWZQJQMPopupHeaderOptions), Auto, "HeaderOptions",                \
    ZQDef().ServerOnly())                                                                                      \
  X(jqmpopoContentOptions, ContentOptions, Obj(TIWZQJQMPopupContentOptions), Auto, "ContentOptions",            \
    ZQDef().ServerOnly())                                                                                      \
  X(jqmpopoCloseButton, CloseButton, Obj(TIWZQJQMPopupCloseButton), Auto, "CloseButton", ZQDef().Owner())        \
  X(jqmpopoTransition, Transition, Enum(TIWZQJQMTransition), Auto, "transition",                                 \
    ZQDef(jqmtDefault).Names(ZQJQMTransitionArray()))                                                          \
  X(jqmpopoEvents, Events, Obj(TIWZQJQMPopupEvents), Auto, "event", ZQDef().Owner())                             \
  X(jqmpopoAutoHeight, AutoHeight, Boolean, Auto, "AutoHeight", ZQDef(false).ServerOnly())                       \
  X(jqmpopoDismissible, Dismissible, Boolean, Auto, "dismissible", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQMPopupOptionsMember, ZQ_JQM_POPUP_OPTIONS)

/// The popup's look, its parts and the server's open and close.
class TIWZQJQMPopupOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMPopupOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_POPUP_OPTIONS)

  TIWZQJQMCustomPopup* GetPopup() const;
  /// Opens the popup with `AOptions` (null: none): at "x" and "y" when both
  /// are given, else over the position the options name, else over the
  /// control that links to it, else over the window.
  std::string jsOpen(ISuperObject AOptions);
  void Open(ISuperObject AOptions);
  std::string jsClose();
  void Close();
};

/// The popup control.
class TIWZQJQMCustomPopup : public TIWZQJQMContainer, public IIWJQMLinkInterface, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomPopup, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomPopup(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomPopup() override;

  TIWZQJQMPopupOptions* GetJQMPopupOptions() { return FOptions.Get(this, "JQMPopupOptions"); }
  void SetJQMPopupOptions(TIWZQJQMPopupOptions* AValue) { GetJQMPopupOptions()->Assign(AValue); }
  /// The element id of the last control linked to the popup ("" for none).
  const std::string& GetCallerHTMLName() const { return FCallerHTMLName; }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the close button's and the popup's events; a
  /// callback writes the header's new caption (text).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // IIWJQMLinkInterface
  void SetCalledCtrlOptions(TIWZQJQMLinkingOptions* AOptions) override;
  void SetCallerCtrlOptions(TIWZQJQMLinkingOptions* AOptions) override;
  /// Marks the header's caption for the callback answer.
  void HeaderCaptionChanged();

 private:
  std::string FCallerHTMLName;
  TZQOptionSlot<TIWZQJQMPopupOptions> FOptions;
  TZQChangeSet FChanges;
};

/// The published popup.
class TIWZQJQMPopup : public TIWZQJQMCustomPopup {
  RTL_DECLARE_CLASS(TIWZQJQMPopup, TIWZQJQMCustomPopup)

 public:
  using TIWZQJQMCustomPopup::TIWZQJQMCustomPopup;
};

}  // namespace zq
