// What every jQuery Mobile control stands on: the mobile container (flow
// layout, a Display switch, its own re-render), the touch and virtual-mouse
// events any mobile control binds, the link attributes of buttons and labels
// with the handshake between a link and the control it opens, the page change
// options and the routines that move the browser from the server, and the
// script helpers the controls share (the deferral of start-up lines to the
// page that holds the control, the off-then-on binding line).
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "mobile/pages/IWZQJQMConst.h"

namespace iw {
class TIWFrame;
}

namespace zq {

/// A container that is a jQuery Mobile page (the page region, the dialog
/// page): the one controls defer their start-up lines to.
class IIWZQJQMPage {
 public:
  static constexpr const char* IID = "{6D1B8C51-2F0A-4E7B-9C3D-71A5E0B4F2C8}";
  virtual ~IIWZQJQMPage() = default;
  virtual bool IsJQMPage() = 0;
};

class TIWZQJQMLinkingOptions;

/// The caller side of a link (buttons, labels).
class IIWJQMLinkingOptions {
 public:
  static constexpr const char* IID = "{0C8E7A43-5B19-4D6F-8E2A-93F1C7D5B604}";
  virtual ~IIWJQMLinkingOptions() = default;
  virtual std::string GetElementID() = 0;
  virtual TIWZQJQMLinkingOptions* GetControlJQMLinkingOptions() = 0;
};

/// The target side of a link (popups, dialog pages).
class IIWJQMLinkInterface {
 public:
  static constexpr const char* IID = "{A4F2D6E8-7C31-4B95-B0E7-2D8C6F1A3E59}";
  virtual ~IIWJQMLinkInterface() = default;
  virtual void SetCalledCtrlOptions(TIWZQJQMLinkingOptions* AOptions) = 0;
  virtual void SetCallerCtrlOptions(TIWZQJQMLinkingOptions* AOptions) = 0;
};

/// The virtual click: may bind the event the mobile helper script names for
/// the element in place of "vclick" (no 300 ms wait on touch devices).
class TIWZQJSonClickFunc : public TIWZQJSonFunc {
  RTL_DECLARE_CLASS(TIWZQJSonClickFunc, TIWZQJSonFunc)

 public:
  using TIWZQJSonFunc::TIWZQJSonFunc;
  bool GetRemoveMobileDelay() const { return FRemoveMobileDelay; }
  void SetRemoveMobileDelay(bool AValue) { FRemoveMobileDelay = AValue; }
  bool GetIsStored() override { return TIWZQJSonFunc::GetIsStored() || FRemoveMobileDelay; }
  void ResetProps() override {
    TIWZQJSonFunc::ResetProps();
    FRemoveMobileDelay = false;
  }

 private:
  bool FRemoveMobileDelay = false;
};

#define ZQ_JQM_EVENTS(X)                                                                                        \
  X(jqmeTap, OnTap, Func(TIWZQJSonFunc), Auto, "tap",                                                          \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQMEvents::TapFixedScript))                                    \
  X(jqmeTapHold, OnTapHold, Func(TIWZQJSonFunc), Auto, "taphold", ZQDef().Args("event, ui").FixedScript())     \
  X(jqmeSwipe, OnSwipe, Func(TIWZQJSonFunc), Auto, "swipe", ZQDef().Args("event, ui").FixedScript())           \
  X(jqmeSwipeLeft, OnSwipeLeft, Func(TIWZQJSonFunc), Auto, "swipeleft", ZQDef().Args("event, ui").FixedScript()) \
  X(jqmeSwipeRight, OnSwipeRight, Func(TIWZQJSonFunc), Auto, "swiperight",                                     \
    ZQDef().Args("event, ui").FixedScript())                                                                    \
  X(jqmeVMouseOver, OnVMouseOver, Func(TIWZQJSonFunc), Auto, "vmouseover", ZQDef().Args("event, ui").FixedScript()) \
  X(jqmeVMouseDown, OnVMouseDown, Func(TIWZQJSonFunc), Auto, "vmousedown", ZQDef().Args("event, ui").FixedScript()) \
  X(jqmeVMouseMove, OnVMouseMove, Func(TIWZQJSonFunc), Auto, "vmousemove", ZQDef().Args("event, ui").FixedScript()) \
  X(jqmeVMouseUp, OnVMouseUp, Func(TIWZQJSonFunc), Auto, "vmouseup", ZQDef().Args("event, ui").FixedScript())  \
  X(jqmeVClick, OnVClick, Func(TIWZQJSonClickFunc), Auto, "vclick",                                            \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQMEvents::VClickFixedScript))                                 \
  X(jqmeVMouseCancel, OnVMouseCancel, Func(TIWZQJSonFunc), Auto, "vmousecancel",                               \
    ZQDef().Args("event, ui").FixedScript())                                                                    \
  X(jqmeChange, OnChange, Func(TIWZQJSonFunc), Auto, "change", ZQDef().Args("event, ui").FixedScript())        \
  X(jqmeCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui").FixedScript())        \
  X(jqmeBlur, OnBlur, Func(TIWZQJSonFunc), Auto, "blur", ZQDef().Args("event").FixedScript())                  \
  X(jqmeFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "focus", ZQDef().Args("event").FixedScript())
ZQ_OPTION_ENUM(TIWZQJQMEventsMember, ZQ_JQM_EVENTS)

/// The touch, virtual-mouse and form events of a mobile control, each bound
/// off-then-on under the element's id as namespace, so that a second start-up
/// (after a re-render) replaces the handler instead of adding one.
class TIWZQJQMEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// Binds the events with a handler on `APart`, each off-then-on under
  /// `AElementID` as namespace (`$("#X").off("tap.X").on("tap.X",...);`);
  /// a virtual click without the delay binds the event the helper script
  /// names for the element, and no line break follows that statement (the
  /// next binding runs on in its line). Answers whether the last statement
  /// written is that one.
  bool WriteBindings(TZQWidgetOps& AOps, const TZQPart& APart, const std::string& AElementID);
  /// The same bindings as a text, on the selector `ASelectorFormat` holds
  /// with the element id in its one "%s" ("#%s").
  std::string GetRenderEventScript(const std::string& ASelectorFormat, const std::string& AElementID);

  static std::string TapFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string VClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);

  ZQ_OPTION_ACCESSORS(ZQ_JQM_EVENTS)
};

#define ZQ_JQM_CHANGE_PAGE_OPTIONS(X)                                                                           \
  X(jqmcpAllowSamePageTransition, AllowSamePageTransition, Boolean, Auto, "allowSamePageTransition",           \
    ZQDef(false))                                                                                               \
  X(jqmcpChangeHash, ChangeHash, Boolean, Auto, "changeHash", ZQDef(true))                                      \
  X(jqmcpData, Data, JSon, Auto, "data", ZQDef("null"))                                                         \
  X(jqmcpDataUrl, DataUrl, String, Auto, "dataUrl", ZQDef(""))                                                  \
  X(jqmcpReloadPage, ReloadPage, Boolean, Auto, "reloadPage", ZQDef(false))                                     \
  X(jqmcpReverse, Reverse, Boolean, Auto, "reverse", ZQDef(false))                                              \
  X(jqmcpShowLoadMsg, ShowLoadMsg, Boolean, Auto, "showLoadMsg", ZQDef(true))                                   \
  X(jqmcpTransition, Transition, Enum(TIWZQJQMTransition), Auto, "transition",                                 \
    ZQDef(jqmtDefault).Names(ZQJQMTransitionArray()))
ZQ_OPTION_ENUM(TIWZQJQMChangePageOptionsMember, ZQ_JQM_CHANGE_PAGE_OPTIONS)

/// The options of jQuery Mobile's changePage; only changed members are written.
class TIWZQJQMChangePageOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMChangePageOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_CHANGE_PAGE_OPTIONS)
};

/// The link attributes of a button or label: relation, transition,
/// direction, href and target, or a link to a control of the page (a popup,
/// a dialog page) that then keeps the link's relation and transition in step.
/// Plain fields, never written as JSON.
class TIWZQJQMLinkingOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMLinkingOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQMLinkingOptions(rtl::TPersistent* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  /// The nearest container up the owner chain.
  TIWZQJQContainer* GetZQJQContainer() const;

  TIWZQJQMLinkingOptionsRelType GetRelType() const { return FRelType; }
  void SetRelType(TIWZQJQMLinkingOptionsRelType AValue) { FRelType = AValue; }
  TIWZQJQMTransition GetTransition() const { return FTransition; }
  /// Tells a linked popup or dialog, which keeps the same transition.
  void SetTransition(TIWZQJQMTransition AValue);
  bool GetDirection() const { return FDirection; }
  void SetDirection(bool AValue) { FDirection = AValue; }
  /// Reading a set link brings href and relation in step with the target.
  TIWZQJQContainer* GetLinkToControl();
  void SetLinkToControl(TIWZQJQContainer* AValue);
  const std::string& GetHRef() const { return FHRef; }
  /// A hand-written href replaces the link to a control.
  void SetHRef(const std::string& AValue);
  const std::string& GetTarget() const { return FTarget; }
  void SetTarget(const std::string& AValue) { FTarget = AValue; }

  /// Drops the link when `AControl` is the linked control (called from the
  /// owner's removal notification).
  void ControlDestroyed(rtl::TComponent* AControl);
  /// Adds the link attributes to `ATag` (nothing for none).
  void RenderLinkingOptions(iw::TIWHTMLTag* ATag);

 private:
  void Synchronise();
  IIWJQMLinkInterface* LinkTarget() const;

  rtl::TPersistent* FOwner;
  TIWZQJQMLinkingOptionsRelType FRelType = jqmrtNone;
  TIWZQJQMTransition FTransition = jqmtDefault;
  bool FDirection = false;
  TIWZQJQContainer* FLinkToControl = nullptr;
  std::string FHRef;
  std::string FTarget;
};

/// The base of the mobile visual controls: jQuery Mobile files and HTML5
/// data attributes instead of the desktop ones, placed by the document flow
/// (a flow-aligned control writes no position), hidden by `Display`, and
/// re-rendered with its start-up lines run at once.
class TIWZQJQMContainer : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TIWZQJQMContainer, TIWZQJQContainer)

 public:
  explicit TIWZQJQMContainer(rtl::TComponent* AOwner);

  bool GetMobile() override { return true; }
  bool GetHTML5() override { return true; }
  bool RenderAsyncSize() override { return false; }
  bool RenderAsyncBorders() override { return false; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;

  virtual std::string jsDisplaySelector();
  virtual std::string jsSetDisplay();
  /// What runs after a re-render: jQuery Mobile enhances the new markup.
  virtual std::string AfterAjaxReRenderJS();

  /// Re-renders the control; from then on its start-up lines run at once.
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition);
  /// Keeps the element's place (unlike the plain region's form).
  void AjaxReRender() { AjaxReRender(false, true); }

  bool GetDisplay() const { return FDisplay; }
  /// In a callback the browser follows at once.
  void SetDisplay(bool AValue);
  bool GetDirectAjaxReRender() const { return FDirectAjaxReRender; }

 protected:
  /// The control's start-up lines as its render script: deferred to
  /// `AEvent` of its page (bound at once) unless it was re-rendered (then in
  /// the ready shorthand); nothing without lines (or outside any page).
  std::string MobileRenderScript(const std::string& ALines, const std::string& AEvent);
  /// The start-up script of a control that writes its script in one method
  /// (`WriteWidgetScript` with no change list: the first render), its
  /// statements each ended with the debug line break and deferred to
  /// `AEvent` of its page as MobileRenderScript defers them: the mobile form
  /// of ZQWidgetRenderScript. `GetRenderScript() override { return
  /// WidgetRenderScript(this); }`.
  std::string WidgetRenderScript(IIWZQWidgetWriter* AWriter, const std::string& AEvent = "pageinit");
  /// The alignment the control had when its render began (it renders with
  /// a neutral one).
  vcl::TAlign GetSavedAlign() const { return FSavedAlign; }

 private:
  vcl::TAlign FSavedAlign = vcl::alNone;
  bool FDisplay = true;
  bool FDirectAjaxReRender = false;
};

// --- routines -------------------------------------------------------------------------

/// Queues "$.mobile.changePage(<selector>,<options>);" into the callback
/// answer; the selector is script (a quoted id, an expression).
void ChangePageToSelector(const std::string& ASelector, ISuperObject AOptions);
/// Changes to a URL or page id, passed as a string literal.
void ChangePageTo(const std::string& AUrl, ISuperObject AOptions);
/// Changes to the page of an AJAX page frame (its first control, the page
/// region "IWFrameRegion"); nothing for no frame; "Invalid frame!" else.
void ChangePageTo(iw::TIWFrame* AFrame, ISuperObject AOptions);
void ChangePageTo(iw::TIWFrame* AFrame, TIWZQJQMChangePageOptions* AOptions);
void SilentScroll(int AY);

/// The text as a JSON string literal (CR LF pairs made blanks first when
/// asked: ZQJsNoLineBreaks of the core).
std::string ToHTMLText(const std::string& AText, bool ANoLineBreaks);
/// "$("<selector>").off("<event>").on("<event>",<handler>);", the event
/// name with "." + `ANamespace` when one is given.
std::string JQMobilBindEvent(const std::string& ASelector, const std::string& AEvent, const std::string& AHandler,
                             const std::string& ANamespace);
/// One assignment statement per member of a JSON object, `APrefix` before
/// each name; nested objects flatten under the same prefix.
std::string ISuperObjectToStr(const ISuperObject& AObject, const std::string& APrefix);
/// The page that holds `AControl` (the control itself included); null for none.
TIWZQJQContainer* GetJQMPageRegion(vcl::TWinControl* AControl);
/// `AScript` run on `AEvent` of the control's page; "" without page or script.
std::string JSOnPageEvent(vcl::TWinControl* AControl, const std::string& AScript, const std::string& AEvent);
/// `AScript` run on jQuery Mobile's "mobileinit".
std::string JSOnMobileInit(const std::string& AScript);
/// "$("#<name>").trigger("create");": jQuery Mobile enhances new markup.
std::string ZQJQMTriggerCreateJS(const std::string& AHTMLName);
/// The start-up script of a control that writes its script in one method,
/// its statements run at document ready in the ready shorthand
/// (ZQJQMReadyScript): a control bound by the ids of its parts whether they
/// are rendered or not (a toolbar's buttons), a label.
std::string ZQJQMWidgetReadyScript(IIWZQWidgetWriter* AWriter);
/// "var ui=<part>;": the variable the statements after it act on.
void ZQJQMDeclareUi(TZQWidgetOps& AOps, const TZQPart& APart);
/// Start-up lines inside the ready shorthand; "" without lines.
std::string ZQJQMReadyScript(const std::string& ALines);
/// True while the core re-renders controls in a callback.
bool InAjaxReRender();
/// The script that shows (`ADisplay`) or hides the element of `ASelector` (a
/// jQuery expression), keeping its own display value while it is hidden.
std::string ZQJQMDisplayScript(const std::string& ASelector, bool ADisplay);
/// Whether the align lets the document flow place the control (any align
/// but alNone and alCustom).
bool ZQJQMFlowAlign(vcl::TAlign AAlign);
/// A container's bindings (side panel, control group): delegated at once to
/// "pagebeforecreate" of its page until it was re-rendered directly, then
/// inside "$(function(){...});", each part on its own line in debug mode; ""
/// without bindings, or outside a page before a re-render of its own.
std::string ZQJQMPageCreateBindings(TIWZQJQMContainer* AControl, std::string ALines);

}  // namespace zq
