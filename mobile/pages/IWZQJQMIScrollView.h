// Scroll views: a region, a content region or a list view scrolls its
// content inside a fixed frame with the jQuery Mobile iscrollview widget (on
// iScroll), optionally pulled down or up to refresh. The options object, its
// debug settings and events, the widget's files and the server's actions on
// a scroller.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// iScroll, then the widget, both after jQuery Mobile.
std::string IWZQJQMJSScroll();
// Follows the same debug switch as the iScroll path above. The path has no host or leading slash,
// so the caller has to put its base in front.
std::string IWZQIScrollViewJSFile();
/// The widget's style sheets.
std::string IWZQIScrollViewCSS();
// A sheet of its own for the pull blocks; like the main sheet it is the same file in debug mode.
std::string IWZQIScrollViewCSSPull();

// In the three scroll-bar enums the order is part of the contract: ScrollbarValue takes the value
// as an int, with 0 for the function, 1 for true and 2 for false, so reordering them changes what
// is written. The wheel enum is tied in the same way to the names none, scroll, zoom in its table
// row, which stand in the same order.
RTL_ENUM(TIWZQJQMIScrollFixedScrollBar, jqisfixedsbFunc, jqisfixedTrue, jqisfixedFalse)
RTL_ENUM(TIWZQJQMIScrollHideScrollBar, jqishidesbFunc, jqishidesbTrue, jqishidesbFalse)
RTL_ENUM(TIWZQJQMIScrollFadeScrollBar, jqisfadesbFunc, jqisfadesbTrue, jqisfadesbFalse)
RTL_ENUM(TIWZQJQMIScrollOptionsWheelAction, jqisowaNone, jqisowaScroll, jqisowaZoom)

#define ZQ_JQM_ISCROLL_DEBUG(X)                                                                          \
  X(jqisdDebug, Debug, Boolean, Auto, "debug", ZQDef(false))                                             \
  X(jqisdTraceResizeWrapper, TraceResizeWrapper, Boolean, Auto, "traceResizeWrapper", ZQDef(false))      \
  X(jqisdTraceRefresh, TraceRefresh, Boolean, Auto, "traceRefresh", ZQDef(false))                        \
  X(jqisdTraceCreateDestroy, TraceCreateDestroy, Boolean, Auto, "traceCreateDestroy", ZQDef(false))      \
  X(jqisdTraceIScrollEvents, TraceIScrollEvents, Boolean, Auto, "traceIscrollEvents", ZQDef(false))      \
  X(jqisdTracedIScrollEvents, TracedIScrollEvents, SimpleArray, Auto, "tracedIscrollEvents", ZQDef().Quoted()) \
  X(jqisdTraceWidgetEvents, TraceWidgetEvents, Boolean, Auto, "traceWidgetEvents", ZQDef(false))         \
  X(jqisdTracedWidgetEvents, TracedWidgetEvents, SimpleArray, Auto, "tracedWidgetEvents", ZQDef().Quoted()) \
  X(jqisdTraceIScrollCallbacks, TraceIScrollCallbacks, Boolean, Auto, "traceIscrollCallbacks", ZQDef(false)) \
  X(jqisdTracedIScrollCallbacks, TracedIScrollCallbacks, SimpleArray, Auto, "tracedIscrollCallbacks",     \
    ZQDef().Quoted())                                                                                    \
  X(jqisdTraceWidgetCallbacks, TraceWidgetCallbacks, Boolean, Auto, "traceWidgetCallbacks", ZQDef(false)) \
  X(jqisdTracedWidgetCallbacks, TracedWidgetCallbacks, SimpleArray, Auto, "tracedWidgetCallbacks",       \
    ZQDef().Quoted())
ZQ_OPTION_ENUM(TIWZQJQMIScrollViewOptionsDebugMember, ZQ_JQM_ISCROLL_DEBUG)

/// The widget's tracing switches, written at the top level of the options.
class TIWZQJQMIScrollViewOptionsDebug : public TIWZQJSon {
  // On the server the switches are grouped under DebugSettings, but GetJSon of the options copies
  // their keys up one level. A debug value of true therefore stands beside keys such as hScroll.
  RTL_DECLARE_CLASS(TIWZQJQMIScrollViewOptionsDebug, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  // Registers the base's members, then the table's rows; a switch added to the table needs no
  // change here.
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_ISCROLL_DEBUG)
};

// Each row gives the enum id, the property name, the value's type, the word Auto, the JSON key and
// the default. The key doubles as the event name that WriteBindings gives to bind, so a misspelt
// key compiles yet its handler never fires. For example, a handler set as OnScrollEnd is bound to
// iscroll_onscrollend. Each handler takes one argument, e. Every line but the last needs its
// closing backslash, or the table ends early.
#define ZQ_JQM_ISCROLL_EVENTS(X)                                                                                 \
  X(jqiseRefresh, OnRefresh, Func(TIWZQJSonFunc), Auto, "iscroll_onrefresh", ZQDef().Args("e"))                  \
  X(jqiseBeforeScrollStart, OnBeforeScrollStart, Func(TIWZQJSonFunc), Auto, "iscroll_onbeforescrollstart",       \
    ZQDef().Args("e"))                                                                                           \
  X(jqiseScrollStart, OnScrollStart, Func(TIWZQJSonFunc), Auto, "iscroll_onscrollstart", ZQDef().Args("e"))      \
  X(jqiseBeforeScrollMove, OnBeforeScrollMove, Func(TIWZQJSonFunc), Auto, "iscroll_onbeforescrollmove",          \
    ZQDef().Args("e"))                                                                                           \
  X(jqiseScrollMove, OnScrollMove, Func(TIWZQJSonFunc), Auto, "iscroll_onscrollmove", ZQDef().Args("e"))         \
  X(jqiseBeforeScrollEnd, OnBeforeScrollEnd, Func(TIWZQJSonFunc), Auto, "iscroll_onbeforescrollend",             \
    ZQDef().Args("e"))                                                                                           \
  X(jqiseScrollEnd, OnScrollEnd, Func(TIWZQJSonFunc), Auto, "iscroll_onscrollend", ZQDef().Args("e"))            \
  X(jqiseTouchEnd, OnTouchEnd, Func(TIWZQJSonFunc), Auto, "iscroll_ontouchend", ZQDef().Args("e"))               \
  X(jqiseDestroy, OnDestroy, Func(TIWZQJSonFunc), Auto, "iscroll_ondestroy", ZQDef().Args("e"))                  \
  X(jqiseZoomStart, OnZoomStart, Func(TIWZQJSonFunc), Auto, "iscroll_onzoomstart", ZQDef().Args("e"))            \
  X(jqiseZoom, OnZoom, Func(TIWZQJSonFunc), Auto, "iscroll_onzoom", ZQDef().Args("e"))                           \
  X(jqiseZoomEnd, OnZoomEnd, Func(TIWZQJSonFunc), Auto, "iscroll_onzoomend", ZQDef().Args("e"))                  \
  X(jqisePullDownReset, OnPullDownReset, Func(TIWZQJSonFunc), Auto, "iscroll_onpulldownreset", ZQDef().Args("e")) \
  X(jqisePullDownPulled, OnPullDownPulled, Func(TIWZQJSonFunc), Auto, "iscroll_onpulldownpulled",                \
    ZQDef().Args("e"))                                                                                           \
  X(jqisePullDown, OnPullDown, Func(TIWZQJSonFunc), Auto, "iscroll_onpulldown", ZQDef().Args("e"))               \
  X(jqisePullUpReset, OnPullUpReset, Func(TIWZQJSonFunc), Auto, "iscroll_onpullupreset", ZQDef().Args("e"))      \
  X(jqisePullUpPulled, OnPullUpPulled, Func(TIWZQJSonFunc), Auto, "iscroll_onpulluppulled", ZQDef().Args("e"))   \
  X(jqisePullUp, OnPullUp, Func(TIWZQJSonFunc), Auto, "iscroll_onpullup", ZQDef().Args("e"))                     \
  X(jqiseBeforeRefresh, OnBeforeRefresh, Func(TIWZQJSonFunc), Auto, "iscroll_onbeforerefresh", ZQDef().Args("e")) \
  X(jqiseAfterRefresh, OnAfterRefresh, Func(TIWZQJSonFunc), Auto, "iscroll_onafterrefresh", ZQDef().Args("e"))
// Enum, accessors, published properties and registration are all drawn from the one table, so a
// new event takes one row and no further edits.
ZQ_OPTION_ENUM(TIWZQJQMIScrollViewOptionsEventsMember, ZQ_JQM_ISCROLL_EVENTS)

/// The widget's events, bound on the scroller's element.
class TIWZQJQMIScrollViewOptionsEvents : public TIWZQJSon {
  // Handlers are held as JSON function values like other options, but reach the page through bind
  // calls on an element. The caller passes that element in, so this class does not need to know
  // its scroller.
  RTL_DECLARE_CLASS(TIWZQJQMIScrollViewOptionsEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// One "<part>.bind("<event>",<handler>);" per event with a handler.
  void WriteBindings(TZQWidgetOps& AOps, const TZQPart& APart);
  /// The same bindings as a text, on the jQuery expression `ASelector`.
  std::string GetBindScript(const std::string& ASelector);
  // Accessors such as GetOnRefresh are generated, so look for OnRefresh in the table and not for a
  // written method.
  ZQ_OPTION_ACCESSORS(ZQ_JQM_ISCROLL_EVENTS)
};

// The rows below point to static hooks of this class ahead of its body, so it is declared here;
// the alias keeps those rows short.
class TIWZQJQMIScrollViewOptions;
using TZQIScrollT = TIWZQJQMIScrollViewOptions;

// The columns are those of the events table. The row of ZoomMax, for instance, gives the enum id
// jqisoZoomMax, an Integer property, the key zoomMax and the default 4. Keys are case-sensitive in
// JavaScript and not always spelt like the property: HScrollBar becomes hScrollbar. The three
// scroll-bar function rows carry a Value hook, which writes under the switch's name, such as
// fixedScrollbar, and not under the row's own key. DebugSettings and Events hold nested objects
// with tables of their own.
#define ZQ_JQM_ISCROLL_OPTIONS(X)                                                                                \
  X(jqisoHScroll, HScroll, Boolean, Auto, "hScroll", ZQDef(true))                                                \
  X(jqisoVScroll, VScroll, Boolean, Auto, "vScroll", ZQDef(true))                                                \
  X(jqisoX, X, Integer, Auto, "x", ZQDef(0))                                                                     \
  X(jqisoY, Y, Integer, Auto, "y", ZQDef(0))                                                                     \
  X(jqisoBounce, Bounce, Boolean, Auto, "bounce", ZQDef(true))                                                   \
  X(jqisoBounceLock, BounceLock, Boolean, Auto, "bounceLock", ZQDef(false))                                      \
  X(jqisoMomentum, Momentum, Boolean, Auto, "momentum", ZQDef(true))                                             \
  X(jqisoLockDirection, LockDirection, Boolean, Auto, "lockDirection", ZQDef(true))                              \
  X(jqisoUseTransform, UseTransform, Boolean, Auto, "useTransform", ZQDef(true))                                 \
  X(jqisoUseTransition, UseTransition, Boolean, Auto, "useTransition", ZQDef(true))                              \
  X(jqisoTopOffset, TopOffset, Integer, Auto, "topOffset", ZQDef(0))                                             \
  X(jqisoCheckDOMChanges, CheckDOMChanges, Boolean, Auto, "checkDOMChanges", ZQDef(false))                       \
  X(jqisoHandleClick, HandleClick, Boolean, Auto, "handleClick", ZQDef(true))                                    \
  X(jqisoHScrollBar, HScrollBar, Boolean, Auto, "hScrollbar", ZQDef(true))                                       \
  X(jqisoVScrollBar, VScrollBar, Boolean, Auto, "vScrollbar", ZQDef(true))                                       \
  X(jqisoFixedScrollbarFunc, FixedScrollbarFunc, Func(TIWZQJSonFunc), Auto, "fixedScrollbarFunc",                \
    ZQDef().Value(&TZQIScrollT::FixedScrollbarValue))                                                            \
  X(jqisoHideScrollbarFunc, HideScrollbarFunc, Func(TIWZQJSonFunc), Auto, "hideScrollbarFunc",                   \
    ZQDef().Value(&TZQIScrollT::HideScrollbarValue))                                                             \
  X(jqisoFadeScrollbarFunc, FadeScrollbarFunc, Func(TIWZQJSonFunc), Auto, "fadeScrollbarFunc",                   \
    ZQDef().Value(&TZQIScrollT::FadeScrollbarValue))                                                             \
  X(jqisoScrollbarClass, ScrollbarClass, String, Auto, "scrollbarClass", ZQDef(""))                              \
  X(jqisoZoom, Zoom, Boolean, Auto, "zoom", ZQDef(false))                                                        \
  X(jqisoZoomMin, ZoomMin, Integer, Auto, "zoomMin", ZQDef(1))                                                   \
  X(jqisoZoomMax, ZoomMax, Integer, Auto, "zoomMax", ZQDef(4))                                                   \
  X(jqisoDoubleTapZoom, DoubleTapZoom, Integer, Auto, "doubleTapZoom", ZQDef(2))                                 \
  X(jqisoWheelAction, WheelAction, Enum(TIWZQJQMIScrollOptionsWheelAction), Auto, "wheelAction",                 \
    ZQDef(jqisowaScroll).Names({"none", "scroll", "zoom"}))                                                      \
  X(jqisoSnap, Snap, Boolean, Auto, "snap", ZQDef(false))                                                        \
  X(jqisoSnapThreshold, SnapThreshold, Integer, Auto, "snapThreshold", ZQDef(1))                                 \
  X(jqisoBottomOffset, BottomOffset, Integer, Auto, "bottomOffset", ZQDef(0))                                    \
  X(jqisoEmulateBottomOffset, EmulateBottomOffset, Boolean, Auto, "emulateBottomOffset", ZQDef(false))           \
  X(jqisoPageClass, PageClass, String, Auto, "pageClass", ZQDef("iscroll-page"))                                 \
  X(jqisoWrapperClass, WrapperClass, String, Auto, "wrapperClass", ZQDef("iscroll-wrapper"))                     \
  X(jqisoScrollerClass, ScrollerClass, String, Auto, "scrollerClass", ZQDef("iscroll-scroller"))                 \
  X(jqisoPullDownClass, PullDownClass, String, Auto, "pullDownClass", ZQDef("iscroll-pulldown"))                 \
  X(jqisoPullUpClass, PullUpClass, String, Auto, "pullUpClass", ZQDef("iscroll-pullup"))                         \
  X(jqisoPullLabelClass, PullLabelClass, String, Auto, "pullLabelClass", ZQDef("iscroll-pull-label"))            \
  X(jqisoPullUpSpacerClass, PullUpSpacerClass, String, Auto, "pullUpSpacerClass", ZQDef("iscroll-pullup-spacer")) \
  X(jqisoScrollerContentClass, ScrollerContentClass, String, Auto, "scrollerContentClass",                       \
    ZQDef("iscroll-content"))                                                                                    \
  X(jqisoFixedHeightClass, FixedHeightClass, String, Auto, "fixedHeightClass", ZQDef("iscroll-fixed"))           \
  X(jqisoResizeWrapper, ResizeWrapper, Boolean, Auto, "resizeWrapper", ZQDef(true))                              \
  X(jqisoRefreshOnPageBeforeShow, RefreshOnPageBeforeShow, Boolean, Auto, "refreshOnPageBeforeShow", ZQDef(false)) \
  X(jqisoFixInput, FixInput, Boolean, Auto, "fixInput", ZQDef(true))                                             \
  X(jqisoWrapperAdd, WrapperAdd, Integer, Auto, "wrapperAdd", ZQDef(0))                                          \
  X(jqisoRefreshDelay, RefreshDelay, Integer, Auto, "refreshDelay", ZQDef(0))                                    \
  X(jqisoScrollShortContent, ScrollShortContent, Boolean, Auto, "scrollShortContent", ZQDef(true))               \
  X(jqisoRemoveWrapperPadding, RemoveWrapperPadding, Boolean, Auto, "removeWrapperPadding", ZQDef(true))         \
  X(jqisoAddScrollerPadding, AddScrollerPadding, Boolean, Auto, "addScrollerPadding", ZQDef(true))               \
  X(jqisoScrollTopOnResize, ScrollTopOnResize, Boolean, Auto, "scrollTopOnResize", ZQDef(true))                  \
  X(jqisoScrollTopOnOrientatationChange, ScrollTopOnOrientatationChange, Boolean, Auto,                          \
    "scrollTopOnOrientatationChange", ZQDef(true))                                                               \
  X(jqisoCreateScroller, CreateScroller, Boolean, Auto, "createScroller", ZQDef(true))                           \
  X(jqisoDeferNonActiveRefresh, DeferNonActiveRefresh, Boolean, Auto, "deferNonActiveRefresh", ZQDef(true))      \
  X(jqisoDeferNonActiveResize, DeferNonActiveResize, Boolean, Auto, "deferNonActiveResize", ZQDef(true))         \
  X(jqisoFastDestroy, FastDestroy, Boolean, Auto, "fastDestroy", ZQDef(false))                                   \
  X(jqisoPreventPageScroll, PreventPageScroll, Boolean, Auto, "preventPageScroll", ZQDef(true))                  \
  X(jqisoPullDownResetText, PullDownResetText, String, Auto, "pullDownResetText",                                \
    ZQDef("Pull down to refresh..."))                                                                            \
  X(jqisoPullDownPulledText, PullDownPulledText, String, Auto, "pullDownPulledText", ZQDef("Release to refresh...")) \
  X(jqisoPullDownLoadingText, PullDownLoadingText, String, Auto, "pullDownLoadingText", ZQDef("Loading...\""))   \
  X(jqisoPullUpResetText, PullUpResetText, String, Auto, "pullUpResetText", ZQDef("Pull up to refresh..."))      \
  X(jqisoPullUpPulledText, PullUpPulledText, String, Auto, "pullUpPulledText", ZQDef("Release to refresh..."))   \
  X(jqisoPullUpLoadingText, PullUpLoadingText, String, Auto, "pullUpLoadingText", ZQDef("Loading..."))           \
  X(jqisoPullPulledClass, PullPulledClass, String, Auto, "pullPulledClass", ZQDef("iscroll-pull-pulled"))        \
  X(jqisoPullLoadingClass, PullLoadingClass, String, Auto, "pullLoadingClass", ZQDef("iscroll-pull-loading"))    \
  X(jqisoDebugSettings, DebugSettings, Obj(TIWZQJQMIScrollViewOptionsDebug), Auto, "debugSettings",              \
    ZQDef().Owner())                                                                                             \
  X(jqisoEvents, Events, Obj(TIWZQJQMIScrollViewOptionsEvents), Auto, "events", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQMIScrollViewOptionsMember, ZQ_JQM_ISCROLL_OPTIONS)

/// The options of a scroller; its element is the owning control's.
class TIWZQJQMIScrollViewOptions : public TIWZQJQWidgetOptions {
  // Keeps two kinds of state: the table's members, and plain fields for the server's switches. Of
  // these fields only the three scroll-bar switches influence the JSON, through the row hooks;
  // FEnable and FUsePull are there for the owning control to read.
  RTL_DECLARE_CLASS(TIWZQJQMIScrollViewOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  // Has to match the jQuery method of the iscrollview script, letter case included, since
  // JavaScript names are case-sensitive.
  std::string GetWidgetName() const override { return "iscrollview"; }
  /// The members, with the debug switches at the top level.
  ISuperObject GetJSon() override;
  // Generated names differ only slightly from the written ones below: GetFixedScrollbarFunc
  // answers the function option, GetFixedScrollBar the switch that decides whether that function
  // is used.
  ZQ_OPTION_ACCESSORS(ZQ_JQM_ISCROLL_OPTIONS)

  // Switches of the server side, never written as members.
  TIWZQJQMIScrollFixedScrollBar GetFixedScrollBar() const { return FFixedScrollBar; }
  // Only stores the choice. The hook reads it while the JSON is built, so a later change sends
  // nothing to a scroller already on the page. With jqisfixedTrue the next JSON has fixedScrollbar
  // true, whatever function is set.
  void SetFixedScrollBar(TIWZQJQMIScrollFixedScrollBar AValue) { FFixedScrollBar = AValue; }
  TIWZQJQMIScrollHideScrollBar GetHideScrollBar() const { return FHideScrollBar; }
  // True or false takes precedence over HideScrollbarFunc; the function's script is not touched
  // and comes back into use when the switch returns to jqishidesbFunc.
  void SetHideScrollBar(TIWZQJQMIScrollHideScrollBar AValue) { FHideScrollBar = AValue; }
  TIWZQJQMIScrollFadeScrollBar GetFadeScrollbar() const { return FFadeScrollbar; }
  // With jqisfadesbFunc and no script in FadeScrollbarFunc, the key fadeScrollbar is left out, so
  // the widget's own default applies.
  void SetFadeScrollbar(TIWZQJQMIScrollFadeScrollBar AValue) { FFadeScrollbar = AValue; }
  /// The owner scrolls its content with the widget.
  bool GetEnable() const { return FEnable; }
  // Stores a flag that neither GetJSon nor the actions below check, so a script can be built while
  // it is false.
  void SetEnable(bool AValue) { FEnable = AValue; }
  /// The scroller shows the pull-down and pull-up blocks.
  bool GetUsePull() const { return FUsePull; }
  // Kept apart from the pull texts and classes in the table: switching it does not change those
  // options.
  void SetUsePull(bool AValue) { FUsePull = AValue; }

  // The scroller's actions: js<Action> answers the statement, <Action>
  // sends it through the owning control (jsRefresh/Refresh: the base's).
  std::string jsScrollTo(int AX, int AY, int ATime, bool ARelative);
  // Sends exactly the text that jsScrollTo answers, so the two forms cannot drift apart; the js
  // form is for use inside a larger script. iScroll takes the time in milliseconds, and with
  // ARelative true it treats x and y as offsets from the present position.
  void ScrollTo(int AX, int AY, int ATime, bool ARelative) { Send(jsScrollTo(AX, AY, ATime, ARelative)); }
  /// Brings the element of that id into view; an empty id raises
  /// EIWZQJQuery "Invalid ElementID.".
  std::string jsScrollToElement(const std::string& AElementID, int ATime);
  // The statement is built before Send is entered, so the exception for an empty id leaves nothing
  // sent.
  void ScrollToElement(const std::string& AElementID, int ATime) { Send(jsScrollToElement(AElementID, ATime)); }
  // Answers the text and sends nothing; the caller has to put it into a response or a handler for
  // it to run.
  std::string jsStop() { return jsCall("stop"); }
  // There are no arguments to format, so this goes through Call directly instead of sending the
  // text of jsStop.
  void Stop() { Call("stop"); }
  // The scale is an int, so whole steps alone can be asked for: 2 is passed on, while 1.5 would be
  // cut to 1. The limits ZoomMin and ZoomMax are not applied here; with ZoomMax at 4, a scale of 6
  // is still written as 6.
  std::string jsZoomIScrollView(int AX, int AY, int AScale, int ATime);
  // Not to be confused with the Zoom option, a Boolean in the table: this acts once on a live
  // scroller, while the option is part of the widget's settings.
  void ZoomIScrollView(int AX, int AY, int AScale, int ATime) { Send(jsZoomIScrollView(AX, AY, AScale, ATime)); }

  // Row hooks: each scroll-bar switch writes its member, a function value
  // only under the switch's name.
  static bool FixedScrollbarValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  // Static because the table takes its address as a plain function pointer; the object arrives as
  // AOptions and is cast down. The result is true even when no key is written, so it does not tell
  // which case applied.
  static bool HideScrollbarValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FadeScrollbarValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

 private:
  // Starts at the function choice, which writes nothing until a script is set. The class
  // definition repeats this value as the published default, and the same holds for the fields
  // below.
  TIWZQJQMIScrollFixedScrollBar FFixedScrollBar = jqisfixedsbFunc;
  TIWZQJQMIScrollHideScrollBar FHideScrollBar = jqishidesbFunc;
  TIWZQJQMIScrollFadeScrollBar FFadeScrollbar = jqisfadesbFunc;
  bool FEnable = false;
  bool FUsePull = false;
};

}  // namespace zq
