// The simple dialog: a small control that opens a SimpleDialog2 dialog when
// one of its listed controls is clicked in the browser, either with markup
// of its own (blank mode) or with a prompt, an optional input and buttons
// (button mode). A button's server handler reaches the server through the
// dialog's callback and may close the dialog or replace its blank content.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "mobile/pages/IWZQJQMConst.h"

namespace zq {

RTL_ENUM(TIWZQJQMSimpleDialogOptionsMode, jqmsdomBlank, jqmsdomButton)

class TIWZQJQMCustomSimpleDialog;
class TIWZQJQMSimpleDialogButton;
using TZQSimpleDialogButtonT = TIWZQJQMSimpleDialogButton;

#define ZQ_JQM_SIMPLEDIALOG_BUTTON(X)                                                                   \
  X(jqmsdbID, ID, String, Auto, "id", ZQDef("false"))                                                   \
  X(jqmsdbTheme, Theme, String, Auto, "theme", ZQDef("inherited"))                                      \
  X(jqmsdbIcon, Icon, Enum(TIWZQJQMIconSet), Auto, "icon", ZQDef(jqmisNone).Names(ZQJQMIconSetArray())) \
  X(jqmsdbIconPos, IconPos, String, Auto, "iconpos", ZQDef("left"))                                     \
  X(jqmsdbCorners, Corners, Boolean, Auto, "corners", ZQDef(true))                                      \
  X(jqmsdbShadow, Shadow, Boolean, Auto, "shadow", ZQDef(true))                                         \
  X(jqmsdbClose, Close, Boolean, Auto, "close", ZQDef(true))                                            \
  X(jqmsdbOnClick, OnClick, Func(TIWZQJSonFunc), Auto, "click",                                         \
    ZQDef().FixedScript(&TZQSimpleDialogButtonT::ClickFixedScript))                                     \
  X(jqmsdbArgs, Args, SimpleArray, Auto, "args", ZQDef().Quoted())                                      \
  X(jqmsdbText, Text, String, Auto, "text", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMSimpleDialogButtonMember, ZQ_JQM_SIMPLEDIALOG_BUTTON)

/// One dialog button: written as {"<Text>": {its options}}.
class TIWZQJQMSimpleDialogButton : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMSimpleDialogButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SIMPLEDIALOG_BUTTON)
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
  /// "var self = this;" after the handler's own code.
  static std::string ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);

  void AddHTML5(iw::TIWHTMLTag* ATag) override;

 private:
  ISuperObject Keyed(ISuperObject AOwn);
  bool FOwnMembers = false;
};

/// The buttons, written as one object keyed by their texts.
class TIWZQJQMSimpleDialogButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQMSimpleDialogButtons, TIWZQJSonList)

 public:
  TIWZQJQMSimpleDialogButtons(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQMSimpleDialogButton* Add() { return static_cast<TIWZQJQMSimpleDialogButton*>(TIWZQJSonList::Add()); }
  TIWZQJQMSimpleDialogButton* Insert(int AIndex) {
    return static_cast<TIWZQJQMSimpleDialogButton*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQMSimpleDialogButton* GetItems(int AIndex) const {
    return static_cast<TIWZQJQMSimpleDialogButton*>(TIWZQJSonList::GetItem(AIndex));
  }
};

#define ZQ_JQM_SIMPLEDIALOG_BLANK(X)                                            \
  X(jqmsdbkBlankContent, BlankContent, String, Auto, "blankContent", ZQDef("")) \
  X(jqmsdbkBlankContentAdopt, BlankContentAdopt, Boolean, Auto, "blankContentAdopt", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQMSimpleDialogModeBlankMember, ZQ_JQM_SIMPLEDIALOG_BLANK)

/// Blank mode: the dialog shows markup.
class TIWZQJQMSimpleDialogModeBlank : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMSimpleDialogModeBlank, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SIMPLEDIALOG_BLANK)
};

#define ZQ_JQM_SIMPLEDIALOG_BUTTONMODE(X)                                                          \
  X(jqmsdbmButtonPrompt, ButtonPrompt, String, Auto, "buttonPrompt", ZQDef(""))                    \
  X(jqmsdbmButtonInput, ButtonInput, Boolean, Auto, "buttonInput", ZQDef(false))                   \
  X(jqmsdbmButtonInputDefault, ButtonInputDefault, String, Auto, "buttonInputDefault", ZQDef("false")) \
  X(jqmsdbmButtonPassword, ButtonPassword, Boolean, Auto, "buttonPassword", ZQDef(false))          \
  X(jqmsdbmButton, Button, ObjList(TIWZQJQMSimpleDialogButtons), Auto, "button", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQMSimpleDialogModeButtonMember, ZQ_JQM_SIMPLEDIALOG_BUTTONMODE)

/// Button mode: a prompt, an optional input and buttons.
class TIWZQJQMSimpleDialogModeButton : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMSimpleDialogModeButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SIMPLEDIALOG_BUTTONMODE)
};

#define ZQ_JQM_SIMPLEDIALOG_OPTIONS(X)                                                                         \
  X(jqmsdoThemeDialog, ThemeDialog, String, Auto, "themeDialog", ZQDef("b"))                                   \
  X(jqmsdoThemeHeader, ThemeHeader, String, Auto, "themeHeader", ZQDef("a"))                                   \
  X(jqmsdoThemeInput, ThemeInput, String, Auto, "themeInput", ZQDef("e"))                                      \
  X(jqmsdoThemeButtonDefault, ThemeButtonDefault, String, Auto, "themeButtonDefault", ZQDef("false"))          \
  X(jqmsdoAnimate, Animate, Boolean, Auto, "animate", ZQDef(true))                                             \
  X(jqmsdoTransition, Transition, Enum(TIWZQJQMTransition), Auto, "transition",                                \
    ZQDef(jqmtPop).Names(ZQJQMTransitionArray()))                                                              \
  X(jqmsdoWidth, Width, String, Auto, "width", ZQDef("280px"))                                                 \
  X(jqmsdoTop, Top, Integer, Auto, "top", ZQDef(0))                                                            \
  X(jqmsdoLeft, Left, Integer, Auto, "left", ZQDef(0))                                                         \
  X(jqmsdoHeaderText, HeaderText, String, Auto, "headerText", ZQDef("false"))                                  \
  X(jqmsdoHeaderClose, HeaderClose, Boolean, Auto, "headerClose", ZQDef(false))                                \
  X(jqmsdoDialogAllow, DialogAllow, Boolean, Auto, "dialogAllow", ZQDef(false))                                \
  X(jqmsdoDialogForce, DialogForce, Boolean, Auto, "dialogForce", ZQDef(false))                                \
  X(jqmsdoFullScreen, FullScreen, Boolean, Auto, "fullScreen", ZQDef(false))                                   \
  X(jqmsdoFullScreenForce, FullScreenForce, Boolean, Auto, "fullScreenForce", ZQDef(false))                    \
  X(jqmsdoShowModal, ShowModal, Boolean, Auto, "showModal", ZQDef(true))                                       \
  X(jqmsdoForceInput, ForceInput, Boolean, Auto, "forceInput", ZQDef(false))                                   \
  X(jqmsdoClickEvent, ClickEvent, String, Auto, "clickEvent", ZQDef("click"))                                  \
  X(jqmsdoZIndex, ZIndex, Integer, Auto, "zindex", ZQDef(500))                                                 \
  X(jqmsdoResizeListener, ResizeListener, Boolean, Auto, "resizeListener", ZQDef(true))                        \
  X(jqmsdoSafeNuke, SafeNuke, Boolean, Auto, "safeNuke", ZQDef(true))                                          \
  X(jqmsdoOnOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "callbackOpen", ZQDef())                                  \
  X(jqmsdoOpenArgs, OpenArgs, SimpleArray, Auto, "callbackOpenArgs", ZQDef().Quoted())                         \
  X(jqmsdoOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "callbackClose", ZQDef())                               \
  X(jqmsdoCloseArgs, CloseArgs, SimpleArray, Auto, "callbackCloseArgs", ZQDef().Quoted())                      \
  X(jqmsdoMode, Mode, Enum(TIWZQJQMSimpleDialogOptionsMode), Auto, "mode",                                     \
    ZQDef(jqmsdomBlank).Names({"blank", "button"}))                                                            \
  X(jqmsdoModeBlankOptions, ModeBlankOptions, Obj(TIWZQJQMSimpleDialogModeBlank), Auto, "ModeBlankOptions",    \
    ZQDef().ServerOnly())                                                                                      \
  X(jqmsdoModeButtonOptions, ModeButtonOptions, Obj(TIWZQJQMSimpleDialogModeButton), Auto, "ModeButtonOptions", \
    ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQMSimpleDialogOptionsMember, ZQ_JQM_SIMPLEDIALOG_OPTIONS)

/// The dialog's options; the members of the chosen mode's object are merged
/// into the literal.
class TIWZQJQMSimpleDialogOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMSimpleDialogOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SIMPLEDIALOG_OPTIONS)
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
  std::string GetJsPrefix() const { return ".mobile.sdCurrentDialog"; }

  /// Closes the dialog open in the browser.
  std::string jsClose();
  void Close();
  /// Replaces the open blank dialog's content with the markup `AHtml` (passed
  /// as a script literal: the caller does not escape it for the script).
  std::string jsUpdateBlank(const std::string& AHtml);
  void UpdateBlank(const std::string& AHtml);

 private:
  ISuperObject WithMode(ISuperObject AOwn);
};

/// One listed control: a click on it opens the dialog.
class TIWZQJQMControlItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMControlItem, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  void Assign(rtl::TPersistent* Source) override;
  vcl::TControl* GetControl() const { return FControl; }
  /// The owning dialog is told when the control goes.
  void SetControl(vcl::TControl* AValue);
  class TIWZQJQMControlList* GetControlList() const;
  /// The id the control reports through its link interface ("" without one).
  std::string GetControlHTMLName() const;

 private:
  vcl::TControl* FControl = nullptr;
};

/// The controls that open the dialog.
class TIWZQJQMControlList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQMControlList, TZQCollection)

 public:
  explicit TIWZQJQMControlList(TIWZQJQMCustomSimpleDialog* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQMCustomSimpleDialog* GetDialog() const { return FDialog; }
  TIWZQJQMControlItem* Add() { return static_cast<TIWZQJQMControlItem*>(TZQCollection::Add()); }
  TIWZQJQMControlItem* GetItems(int AIndex) const { return static_cast<TIWZQJQMControlItem*>(GetItem(AIndex)); }
  /// Clears the control of every item that holds it (the items stay).
  void ControlDestroyed(rtl::TComponent* AComponent);

 private:
  TIWZQJQMCustomSimpleDialog* FDialog;
};

class TIWZQJQMCustomSimpleDialog : public TIWZQJQMContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomSimpleDialog, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomSimpleDialog(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomSimpleDialog() override;

  TIWZQJQMSimpleDialogOptions* GetJQMSimpleDialogOptions() { return FOptions.Get(this, "JQMSimpleDialogOptions"); }
  void SetJQMSimpleDialogOptions(TIWZQJQMSimpleDialogOptions* AValue) { GetJQMSimpleDialogOptions()->Assign(AValue); }
  TIWZQJQMControlList* GetControlList();
  void SetControlList(TIWZQJQMControlList* AValue) { GetControlList()->Assign(AValue); }
  std::string GetPluginVersion() const { return "2.0"; }

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  void GetScriptLinksAfterJQM(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  /// The click delegates of the listed controls, bound when the document is
  /// ready (the ready function stays while the list has items).
  std::string GetRenderScript() override;
  /// The first render: a click on each listed control opens the dialog with
  /// its options; the server's close and content go out as they are called.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQMSimpleDialogOptions> FOptions;
  std::unique_ptr<TIWZQJQMControlList> FControlList;
};

class TIWZQJQMSimpleDialog : public TIWZQJQMCustomSimpleDialog {
  RTL_DECLARE_CLASS(TIWZQJQMSimpleDialog, TIWZQJQMCustomSimpleDialog)

 public:
  using TIWZQJQMCustomSimpleDialog::TIWZQJQMCustomSimpleDialog;
};

}  // namespace zq
