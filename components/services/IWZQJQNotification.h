// Notification boxes with one of two browser plugins: noty (a bar or box at a
// layout position, with buttons and a changeable text) or freeow (growl-like
// boxes inside the component's own container). The plugin is chosen by
// JQNotificationType; the options object changes its class with it. The
// server shows, changes and closes a notification by scripts that the option
// object queues in the response of its component.
//
// Texts are shown as HTML by design (noty's text, freeow's title and message):
// a caller that shows a visitor's text escapes it with rtl::HTMLEscapeText
// first. Every text reaches the script only as a string literal.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

RTL_ENUM(TIWZQJQNotificationType, jqntNoty, jqntFreeow)
RTL_ENUM(TIWZQJQNotificationFreeowStyles, jqnsSmokey, jqnsGray, jqnsOSX, jqnsSimple)
RTL_ENUM(TIWZQJQNotificationFreeowPos, jqnpTopRight, jqnpBottomRight, jqnpTopLeft, jqnpBottomLeft)
RTL_ENUM(TIWZQJQNotificationNotyLayout, jqnnlTopLeft, jqnnlTopCenter, jqnnlTopRight, jqnnlTop, jqnnlCenterLeft,
         jqnnlCenter, jqnnlCenterRight, jqnnlBottomLeft, jqnnlBottomCenter, jqnnlBottomRight, jqnnlBottom,
         jqnnlInline)
RTL_ENUM(TIWZQJQNotificationNotyType, jqnntAlert, jqnntSuccess, jqnntError, jqnntWarning, jqnntInformation,
         jqnntNotification)
RTL_ENUM(TIWZQJQNotificationBtnClasses, jqnbcNone, jqnbcPrimary, jqnbcWarning, jqnbcDanger, jqnbcSuccess,
         jqnbcInfo, jqnbcInverse)

/// The browser words of the enumerations, in member order.
extern const char* const IWZQJQNotificationFreeowStylesStr[4];
extern const char* const IWZQJQNotificationFreeowPosStr[4];
extern const char* const IWZQJQNotificationNotyLayoutStr[12];
extern const char* const IWZQJQNotificationNotyTypeStr[6];
extern const char* const IWZQJQNotificationBtnClassesStr[7];

class TIWZQJQCustomNotification;

/// The options of either plugin: what both share. A change reaches the
/// browser through the component's script writer (only noty's text and type
/// have setters).
class TIWZQJQNotificationOptionsBase : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQNotificationOptionsBase, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  /// No member has a setter of its own in the plugins.
  bool SupportsSetter(TIWZQJSon* /*ASender*/, TZQJSonMember* /*AMember*/) override { return false; }
  /// The script that shows a notification with these options.
  virtual std::string jsShowNotification() { return {}; }
  /// Sends jsShowNotification through the component (callback answer, else
  /// the next render).
  void ShowNotification();
  /// The component; EInvalidCast when the owner is something else.
  TIWZQJQCustomNotification* GetNotification() const;
};
using TIWZQJQMRegionOptionsBaseClass = const rtl::TClassInfo*;

// --- noty -----------------------------------------------------------------------

#define ZQ_NOTY_CALLBACK(X)                                                \
  X(nncOnShow, OnShow, Func(TIWZQJSonFunc), Auto, "onShow", ZQDef().Args(""))       \
  X(nncAfterShow, AfterShow, Func(TIWZQJSonFunc), Auto, "afterShow", ZQDef().Args("")) \
  X(nncOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose", ZQDef().Args(""))    \
  X(nncAfterClose, AfterClose, Func(TIWZQJSonFunc), Auto, "afterClose", ZQDef().Args("")) \
  X(nncOnCloseClick, OnCloseClick, Func(TIWZQJSonFunc), Auto, "onCloseClick", ZQDef().Args(""))
ZQ_OPTION_ENUM(TIWZQJQNotificationNotyCallbackMember, ZQ_NOTY_CALLBACK)

/// The notification's life events.
class TIWZQJQNotificationNotyCallback : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQNotificationNotyCallback, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_NOTY_CALLBACK)
};

#define ZQ_NOTY_BUTTON(X)                                                                      \
  X(nnbAddClass, AddClass, Enum(TIWZQJQNotificationBtnClasses), Auto, "addClass",              \
    ZQDef(jqnbcNone).Names({"", "btn btn-primary", "btn btn-warning", "btn btn-danger",        \
                            "btn btn-success", "btn btn-info", "btn btn-inverse"}))            \
  X(nnbText, Text, String, Auto, "text", ZQDef(""))                                           \
  X(nnbOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "onClick", ZQDef().Args("notyObj"))
ZQ_OPTION_ENUM(TIWZQJQNotificationNotyButtonMember, ZQ_NOTY_BUTTON)

/// One button of a noty box.
class TIWZQJQNotificationNotyButton : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQNotificationNotyButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_NOTY_BUTTON)
};

/// The buttons of a noty box, in order.
class TIWZQJQNotificationNotyButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQNotificationNotyButtons, TIWZQJSonList)

 public:
  TIWZQJQNotificationNotyButtons(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQNotificationNotyButton* Add() { return static_cast<TIWZQJQNotificationNotyButton*>(TIWZQJSonList::Add()); }
  TIWZQJQNotificationNotyButton* Insert(int AIndex) {
    return static_cast<TIWZQJQNotificationNotyButton*>(rtl::TCollection::Insert(AIndex));
  }
  TIWZQJQNotificationNotyButton* Items(int AIndex) const {
    return static_cast<TIWZQJQNotificationNotyButton*>(GetItem(AIndex));
  }
};

#define ZQ_NOTY_DEFAULT_TEMPLATE \
  "<div class=\"noty_message\"><span class=\"noty_text\"></span><div class=\"noty_close\"></div></div>"

#define ZQ_NOTY_OPTIONS(X)                                                                                 \
  X(nnoLayout, Layout, Enum(TIWZQJQNotificationNotyLayout), Auto, "layout",                                \
    ZQDef(jqnnlTop).Names({"topLeft", "topCenter", "topRight", "top", "centerLeft", "center",              \
                           "centerRight", "bottomLeft", "bottomCenter", "bottomRight", "bottom", "inline"})) \
  X(nnoTheme, Theme, String, Auto, "theme", ZQDef("default"))                                              \
  X(nnoType, Type_, Enum(TIWZQJQNotificationNotyType), Auto, "type",                                       \
    ZQDef(jqnntAlert).Names({"alert", "success", "error", "warning", "information", "notification"}))      \
  X(nnoText, Text, String, Auto, "text", ZQDef(""))                                                        \
  X(nnoDismissQueue, DismissQueue, Boolean, Auto, "dismissQueue", ZQDef(false))                            \
  X(nnoTemplate, Template, String, Auto, "template", ZQDef(ZQ_NOTY_DEFAULT_TEMPLATE))                      \
  X(nnoAnimation, Animation, JSon, Auto, "animation", ZQDef("null"))                                       \
  X(nnoTimeout, Timeout, Integer, Auto, "timeout", ZQDef(0))                                               \
  X(nnoForce, Force, Boolean, Auto, "force", ZQDef(false))                                                 \
  X(nnoModal, Modal, Boolean, Auto, "modal", ZQDef(false))                                                 \
  X(nnoCloseWith, CloseWith, SimpleArray, Auto, "closeWith", ZQDef().Quoted())                             \
  X(nnoCallback, Callback, Obj(TIWZQJQNotificationNotyCallback), Auto, "callback", ZQDef())                \
  X(nnoButtons, Buttons, ObjList(TIWZQJQNotificationNotyButtons), Auto, "buttons", ZQDef())                \
  X(nnoMaxVisible, MaxVisible, Integer, Auto, "maxVisible", ZQDef(5))
ZQ_OPTION_ENUM(TIWZQJQNotificationNotyOptionsMember, ZQ_NOTY_OPTIONS)

/// The noty plugin's options and the scripts of a shown notification.
class TIWZQJQNotificationNotyOptions : public TIWZQJQNotificationOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQNotificationNotyOptions, TIWZQJQNotificationOptionsBase)

 public:
  using TIWZQJQNotificationOptionsBase::TIWZQJQNotificationOptionsBase;
  void AddMembers() override;
  /// The literal, with "layout" and "type" always written.
  ISuperObject GetJSon() override;
  /// Text and type: during a callback the component's writer makes them
  /// setText / setType.
  bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember) override;
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_NOTY_OPTIONS)
  std::string GetNotyVersion() const { return "2.1.0"; }

  /// The browser variable of the shown notification: "<jQuery HTML name>NotyObj".
  std::string GetJQNotyObj() const;
  std::string jsShowNotification() override;
  std::string jsCloseNotification();
  void CloseNotification() { ZQSendStatements(this, jsCloseNotification()); }
  std::string jsSetText(const std::string& AText);
  void SetTextScript(const std::string& AText) { ZQSendStatements(this, jsSetText(AText)); }
  std::string jsSetType(TIWZQJQNotificationNotyType AType);
  void SetType(TIWZQJQNotificationNotyType AType) { ZQSendStatements(this, jsSetType(AType)); }
  std::string jsSetTimeOut(int ATime);
  void SetTimeOut(int ATime) { ZQSendStatements(this, jsSetTimeOut(ATime)); }
};

// --- freeow ---------------------------------------------------------------------

#define ZQ_FREEOW_OPTIONS(X)                                                                  \
  X(nfoAutoHide, AutoHide, Boolean, Auto, "autoHide", ZQDef(true))                            \
  X(nfoAutoHideDelay, AutoHideDelay, Integer, Auto, "autoHideDelay", ZQDef(3000))             \
  X(nfoPrepend, Prepend, Boolean, Auto, "prepend", ZQDef(true))                               \
  X(nfoStartStyle, StartStyle, JSon, Auto, "startStyle", ZQDef("null"))                       \
  X(nfoShowStyle, ShowStyle, JSon, Auto, "showStyle", ZQDef("null"))                          \
  X(nfoShowDuration, ShowDuration, Integer, Auto, "showDuration", ZQDef(250))                 \
  X(nfoHideStyle, HideStyle, JSon, Auto, "hideStyle", ZQDef("null"))                          \
  X(nfoHideDuration, HideDuration, Integer, Auto, "hideDuration", ZQDef(500))                 \
  X(nfoOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "onClick", ZQDef().Args(""))                       \
  X(nfoOnHover, OnHover, Func(TIWZQJSonFunc), Auto, "onHover", ZQDef().Args(""))                       \
  X(nfoTitle, Title, String, Auto, "title", ZQDef("My Title").ServerOnly())                   \
  X(nfoMessage, Message, String, Auto, "msg", ZQDef("Here's a message").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQNotificationFreeowOptionsMember, ZQ_FREEOW_OPTIONS)

/// The freeow plugin's options, its style and position.
class TIWZQJQNotificationFreeowOptions : public TIWZQJQNotificationOptionsBase {
  RTL_DECLARE_CLASS(TIWZQJQNotificationFreeowOptions, TIWZQJQNotificationOptionsBase)

 public:
  using TIWZQJQNotificationOptionsBase::TIWZQJQNotificationOptionsBase;
  void AddMembers() override;
  /// The literal plus "classes": the style word and, for an error, "error".
  ISuperObject GetJSon() override;
  void ResetProps() override;
  ZQ_OPTION_ACCESSORS(ZQ_FREEOW_OPTIONS)

  TIWZQJQNotificationFreeowStyles GetStyle() const { return FStyle; }
  void SetStyle(TIWZQJQNotificationFreeowStyles AValue) { FStyle = AValue; }
  bool GetIsError() const { return FIsError; }
  void SetIsError(bool AValue) { FIsError = AValue; }
  TIWZQJQNotificationFreeowPos GetPosition() const { return FPosition; }
  void SetPosition(TIWZQJQNotificationFreeowPos AValue) { FPosition = AValue; }
  std::string GetPluginVersion() const { return "1.0.2"; }
  /// The classes as text: ["gray","error"].
  std::string GetClasses();
  ISuperObject GetClassesArray();
  std::string jsShowNotification() override;

 private:
  TIWZQJQNotificationFreeowStyles FStyle = jqnsSmokey;
  bool FIsError = false;
  TIWZQJQNotificationFreeowPos FPosition = jqnpTopRight;
};

// --- the component ----------------------------------------------------------------

/// The notification component's behaviour; TIWZQJQNotification publishes it.
class TIWZQJQCustomNotification : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomNotification, TIWZQJQComponent)

 public:
  explicit TIWZQJQCustomNotification(rtl::TComponent* AOwner);
  ~TIWZQJQCustomNotification() override;

  TIWZQJQNotificationType GetJQNotificationType() const { return FType; }
  /// A new type replaces the options by the new plugin's, at their defaults.
  void SetJQNotificationType(TIWZQJQNotificationType AValue);
  TIWZQJQNotificationOptionsBase* GetJQNotificationOptions();
  void SetJQNotificationOptions(TIWZQJQNotificationOptionsBase* AValue) { GetJQNotificationOptions()->Assign(AValue); }
  /// The options as noty's (EInvalidCast for freeow's).
  TIWZQJQNotificationNotyOptions* GetJQNotificationNotyOptions();
  /// The options as freeow's (EInvalidCast for noty's).
  TIWZQJQNotificationFreeowOptions* GetJQNotificationFreeOWOptions();

  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// freeow: the container of the notifications.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext* AContext) override;
  /// noty: its variable, null until a notification is shown.
  std::string GetRenderScript() override;
  /// The first render: noty's variable; a callback: noty's changed text and
  /// type as its setters (freeow has none).
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;
  bool GetGenerateIWCLScript() override { return true; }
  void ResetJSonProps();
  std::string GetDocumentationLink() override { return "https://ned.im/noty/v2/"; }

 private:
  TIWZQJQNotificationType FType = jqntFreeow;
  TZQOptionSlot<TIWZQJQNotificationOptionsBase> FOptions;
};

/// The published notification component.
class TIWZQJQNotification : public TIWZQJQCustomNotification {
  RTL_DECLARE_CLASS(TIWZQJQNotification, TIWZQJQCustomNotification)

 public:
  using TIWZQJQCustomNotification::TIWZQJQCustomNotification;
};

}  // namespace zq
