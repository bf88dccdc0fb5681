// Message boxes of the alertify library: an alert, a confirmation, a prompt
// for a text and log notifications. The component renders no element; every
// box is a script queued in the response (the callback's answer, else the
// next full render). The global functions create a component on the session's
// active form on the fly, so that server code shows a box with one call.
//
// Messages are shown as HTML by design (a caller that shows a visitor's text
// escapes it with rtl::HTMLEscapeText first); every text reaches the script
// only as a string literal.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// An alert (OK) or a confirmation (OK and Cancel).
RTL_ENUM(TIWZQJQShowMessageType, jqsmtAlert, jqsmtConfirm)
/// The look of a log notification.
RTL_ENUM(TIWZQJQShowNotificationType, jqsntLog, jqsntSuccess, jqsntError)
/// The library's two style sheets.
RTL_ENUM(TIWZQJQShowMessageThemes, jqsmthDefault, jqsmthBootstrap)
/// Which button of a box has the focus.
RTL_ENUM(TIWZQJQShowMessageButtonFocus, jqsmbfOK, jqsmbfCancel, jqsmbfNone)
/// The kind of the prompt's input.
RTL_ENUM(TIWZQJQShowMessagePromptInputType, jqsmpitInput, jqsmpitPassword)

/// The browser words of the enumerations, in member order.
extern const char* const IWZQJQShowMessageTypeStr[2];
extern const char* const IWZQJQShowNotificationTypeStr[3];
extern const char* const IWZQJQShowMessageThemesStr[2];

class TIWZQJQCustomShowMessage;

#define ZQ_SHOWMESSAGE_LABELS(X)                          \
  X(smlOK, OK, String, Auto, "ok", ZQDef("OK"))           \
  X(smlCancel, Cancel, String, Auto, "cancel", ZQDef("Cancel"))
ZQ_OPTION_ENUM(TIWZQJQShowMessageLabelsMember, ZQ_SHOWMESSAGE_LABELS)

/// The captions of the buttons.
class TIWZQJQShowMessageLabels : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQShowMessageLabels, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SHOWMESSAGE_LABELS)
};

// The two handlers are written by the component into the box's callback
// function, never into the settings.
#define ZQ_SHOWMESSAGE_OPTIONS(X)                                                                          \
  X(smoLabels, Labels, Obj(TIWZQJQShowMessageLabels), Auto, "labels", ZQDef())                             \
  X(smoDelay, Delay, Integer, Auto, "delay", ZQDef(5000))                                                  \
  X(smoButtonReverse, ButtonReverse, Boolean, Auto, "buttonReverse", ZQDef(false))                         \
  X(smoButtonFocus, ButtonFocus, Enum(TIWZQJQShowMessageButtonFocus), Auto, "buttonFocus",                 \
    ZQDef(jqsmbfOK).Names({"ok", "cancel", "none"}))                                                       \
  X(smoOnConfirm, OnConfirm, Func(TIWZQJSonFunc), Auto, "onConfirm",                                      \
    ZQDef().Args("e, str").FixedScript(&TIWZQJQShowMessageOptions::ButtonFixed).Owner())                   \
  X(smoOnCancel, OnCancel, Func(TIWZQJSonFunc), Auto, "onCancel",                                         \
    ZQDef().Args("e, str").FixedScript(&TIWZQJQShowMessageOptions::ButtonFixed).Owner())                   \
  X(smoPromptInputType, PromptInputType, Enum(TIWZQJQShowMessagePromptInputType), Auto, "promptInputType", \
    ZQDef(jqsmpitInput).Names({"input", "password"}))
ZQ_OPTION_ENUM(TIWZQJQShowMessageOptionsMember, ZQ_SHOWMESSAGE_OPTIONS)

/// The library's settings and the two button handlers.
class TIWZQJQShowMessageOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQShowMessageOptions, TIWZQJSon)

 public:
  TIWZQJQShowMessageOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  /// "AddChangedControl(<component>);" before the developer's part of both handlers.
  static std::string ButtonFixed(TIWZQJSon* AOptions, bool& ABefore);
  ZQ_OPTION_ACCESSORS(ZQ_SHOWMESSAGE_OPTIONS)
  /// The component; EInvalidCast when the owner is something else.
  TIWZQJQCustomShowMessage* GetShowMessage();
};

/// The show-message component's behaviour; TIWZQJQShowMessage publishes it.
class TIWZQJQCustomShowMessage : public TIWZQJQComponent {
  RTL_DECLARE_CLASS(TIWZQJQCustomShowMessage, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;

  TIWZQJQShowMessageOptions* GetJQShowMessageOptions() { return FOptions.Get(this, "JQShowMessageOptions"); }
  void SetJQShowMessageOptions(TIWZQJQShowMessageOptions* AValue) { GetJQShowMessageOptions()->Assign(AValue); }
  bool HasJQShowMessageOptions() const { return FOptions.Has(); }
  TIWZQJQShowMessageThemes GetTheme() const { return FTheme; }
  /// During a callback the old theme's sheet goes and the new one comes.
  void SetTheme(TIWZQJQShowMessageThemes AValue);

  /// "alertify.set(<settings>);" when a setting differs from its default, else "".
  std::string GetSetPropsJS();
  /// The box's callback: the confirm handler, and for a confirmation the cancel one.
  std::string GetCallbackFuncJS(TIWZQJQShowMessageType AType);

  std::string jsShowMessage(const std::string& AMsg, TIWZQJQShowMessageType AType);
  void ShowMessage(const std::string& AMsg, TIWZQJQShowMessageType AType);
  /// A prompt; the typed text reaches OnConfirm as "typedtext".
  std::string jsShowPromptMessage(const std::string& AMsg, const std::string& ADefaultValue);
  void ShowPromptMessage(const std::string& AMsg, const std::string& ADefaultValue);
  /// A log line shown `AWait` ms (0: until clicked away, negative counts as 0);
  /// `ALogID` ("" for none) lets HideNotification remove it.
  std::string jsShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait,
                                 bool ACanClose, const std::string& ALogID);
  void ShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait);
  /// Queues a log line under a new id (`<component>_` + 7 random characters) and answers it.
  void ShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait, bool ACanClose,
                        std::string& ALogID);
  std::string jsHideNotification(const std::string& ALogID);
  void HideNotification(const std::string& ALogID);
  /// Closes the open box.
  void HideDialog() { HideNotification("alertify"); }
  /// A new log id of this component.
  std::string NewLogID();

  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  /// The options back to their defaults; during a callback the browser's settings too.
  void ResetJSonProps();
  bool GetGenerateIWCLScript() override { return true; }
  std::string GetDocumentationLink() override { return "http://fabien-d.github.io/alertify.js/"; }
  /// Made by CreateMessage.
  bool GetCreatedOnTheFly() const { return FCreatedOnTheFly; }
  void SetCreatedOnTheFly(bool AValue) { FCreatedOnTheFly = AValue; }

 private:
  static std::string ThemeFile(TIWZQJQShowMessageThemes ATheme);
  TZQOptionSlot<TIWZQJQShowMessageOptions> FOptions;
  TIWZQJQShowMessageThemes FTheme = jqsmthBootstrap;
  bool FCreatedOnTheFly = false;
};

/// The published show-message component.
class TIWZQJQShowMessage : public TIWZQJQCustomShowMessage {
  RTL_DECLARE_CLASS(TIWZQJQShowMessage, TIWZQJQCustomShowMessage)

 public:
  using TIWZQJQCustomShowMessage::TIWZQJQCustomShowMessage;
};

/// How many components the global functions keep on one form (0: no limit).
/// A new one beyond it frees the oldest of them first: a visitor's clicks
/// cannot make a form hold components without end. Default 100.
int GetIWZQShowMessageMaxCreated();
void SetIWZQShowMessageMaxCreated(int AValue);

/// A new component on the active form of the current session, named
/// IWZQJQShowMessage, IWZQJQShowMessage1, ...; `AOptions` (may be null) is
/// copied into it. Raises EIWZQJQuery without a session or an active form.
TIWZQJQShowMessage* CreateMessage(TIWZQJQShowMessageOptions* AOptions);
/// A message box: in a callback at once, else at the next full render.
void IWZQShowMessage(const std::string& AMsg, TIWZQJQShowMessageType AType = jqsmtAlert,
                     TIWZQJQShowMessageOptions* AOptions = nullptr);
/// A log line that can be clicked away.
void IWZQShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType = jqsntLog, int AWait = 0,
                          TIWZQJQShowMessageOptions* AOptions = nullptr);
/// A log line with an id for HideNotification.
void IWZQShowNotification(const std::string& AMsg, TIWZQJQShowNotificationType AType, int AWait, bool ACanClose,
                          TIWZQJQShowMessageOptions* AOptions, std::string& ALogID);
/// A prompt whose buttons run the given server handlers (either may be unassigned).
void IWZQShowPromptMessage(const std::string& AMsg, const std::string& ADefaultValue, const TIWZQEvent& AOnConfirm,
                           const TIWZQEvent& AOnCancel, TIWZQJQShowMessageOptions* AOptions = nullptr);

}  // namespace zq
