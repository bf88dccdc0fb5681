// The extended dialog: the dialog with the dialogExtend plugin on its
// widget. Buttons in the title bar maximize, minimize and restore it, a
// double click on the title bar does what `DblClick` says, the title bar can
// be hidden or made transparent, and each change of state raises a browser
// event (its server events like any other). The state lives in the browser
// only; server code changes it with the actions (MaximizeDlgEx, Restore ...).
#pragma once

#include <string>

#include "components/containers/IWZQJQDialog.h"

namespace zq {

class TIWZQJQCustomDialogEx;

/// What a double click on the title bar does (default: nothing).
RTL_ENUM(TIWZQJQCustomDialogExOptionsDblClick, jqdedcDefault, jqdedcMaximize, jqdedcMinimize, jqdedcCollapse)
/// How the title bar shows (default: as the theme draws it).
RTL_ENUM(TIWZQJQCustomDialogExOptionsTitleBar, jqdetbDefault, jqdetbNone, jqdetbTransparent)

/// The icon classes of the title bar's buttons.
#define ZQ_DIALOG_EX_ICONS(X)                                                                \
  X(jqdeiClose, Close, String, Auto, "close", ZQDef("ui-icon-circle-closethick"))            \
  X(jqdeiMaximize, Maximize, String, Auto, "maximize", ZQDef("ui-icon-extlink"))             \
  X(jqdeiMinimize, Minimize, String, Auto, "minimize", ZQDef("ui-icon-minus"))               \
  X(jqdeiRestore, Restore, String, Auto, "restore", ZQDef("ui-icon-newwin"))
ZQ_OPTION_ENUM(TIWZQJQCustomDialogExOptionsIconsMember, ZQ_DIALOG_EX_ICONS)

class TIWZQJQCustomDialogExOptionsIcons : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCustomDialogExOptionsIcons, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_EX_ICONS)
};

/// The plugin's events; maximize and restore end with the window's resize.
#define ZQ_DIALOG_EX_EVENTS(X)                                                                                     \
  X(jqdeeLoad, OnLoad, Func(TIWZQJSonFunc), Auto, "load", ZQDef().Args("evt, dlg"))                                \
  X(jqdeeBeforeCollapse, OnBeforeCollapse, Func(TIWZQJSonFunc), Auto, "beforeCollapse", ZQDef().Args("evt, dlg"))  \
  X(jqdeeBeforeMaximize, OnBeforeMaximize, Func(TIWZQJSonFunc), Auto, "beforeMaximize", ZQDef().Args("evt, dlg"))  \
  X(jqdeeBeforeMinimize, OnBeforeMinimize, Func(TIWZQJSonFunc), Auto, "beforeMinimize", ZQDef().Args("evt, dlg"))  \
  X(jqdeeBeforeRestore, OnBeforeRestore, Func(TIWZQJSonFunc), Auto, "beforeRestore", ZQDef().Args("evt, dlg"))     \
  X(jqdeeCollapse, OnCollapse, Func(TIWZQJSonFunc), Auto, "collapse", ZQDef().Args("evt, dlg"))                    \
  X(jqdeeMaximize, OnMaximize, Func(TIWZQJSonFunc), Auto, "maximize",                                              \
    ZQDef().Args("evt, dlg").FixedScript(&TIWZQJQCustomDialogExOptionsEvents::ResizeFixed))                         \
  X(jqdeeMinimize, OnMinimize, Func(TIWZQJSonFunc), Auto, "minimize", ZQDef().Args("evt, dlg"))                    \
  X(jqdeeRestore, OnRestore, Func(TIWZQJSonFunc), Auto, "restore",                                                 \
    ZQDef().Args("evt, dlg").FixedScript(&TIWZQJQCustomDialogExOptionsEvents::ResizeFixed))
ZQ_OPTION_ENUM(TIWZQJQCustomDialogExOptionsEventsMember, ZQ_DIALOG_EX_EVENTS)

class TIWZQJQCustomDialogExOptionsEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCustomDialogExOptionsEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_EX_EVENTS)
  /// "$(window).resize();" after a maximize and a restore: the page's
  /// controls follow the dialog's new size.
  static std::string ResizeFixed(TIWZQJSon* AEvents, bool& ABefore);
};

/// The members of TIWZQJQCustomDialogExOptions; the default double click
/// and title bar are written as false.
#define ZQ_DIALOG_EX_OPTIONS(X)                                                                               \
  X(jqdeoClose, Close, Boolean, Auto, "close", ZQDef(true))                                                   \
  X(jqdeoMaximize, Maximize, Boolean, Auto, "maximize", ZQDef(false))                                         \
  X(jqdeoMinimize, Minimize, Boolean, Auto, "minimize", ZQDef(false))                                         \
  X(jqdeoDblClick, DblClick, Enum(TIWZQJQCustomDialogExOptionsDblClick), Auto, "dblclick",                    \
    ZQDef(jqdedcDefault).Names({"", "maximize", "minimize", "collapse"})                                      \
        .Value(&TIWZQJQCustomDialogExOptions::DblClickValue))                                                 \
  X(jqdeoTitleBar, TitleBar, Enum(TIWZQJQCustomDialogExOptionsTitleBar), Auto, "titlebar",                    \
    ZQDef(jqdetbDefault).Names({"", "none", "transparent"}).Value(&TIWZQJQCustomDialogExOptions::TitleBarValue)) \
  X(jqdeoIcons, Icons, Obj(TIWZQJQCustomDialogExOptionsIcons), Auto, "icons", ZQDef())                        \
  X(jqdeoEvents, Events, Obj(TIWZQJQCustomDialogExOptionsEvents), Auto, "events", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQCustomDialogExOptionsMember, ZQ_DIALOG_EX_OPTIONS)

/// The options of the dialogExtend plugin. Changes made during a callback
/// reach the browser with the next full render; the actions change the
/// state at once.
class TIWZQJQCustomDialogExOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQCustomDialogExOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_EX_OPTIONS)
  /// The plugin's defaults are written as false.
  static bool DblClickValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool TitleBarValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The plugin takes its options once, at its start: no setters.
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  std::string GetWidgetName() const override { return "dialogExtend"; }
  /// ".dialogExtend".
  std::string GetJsPrefix() const { return ".dialogExtend"; }
  TIWZQJQCustomDialogEx* GetDialogEx() const { return OwnerOf<TIWZQJQCustomDialogEx>(); }

  std::string jsCollapse() { return jsCall("collapse"); }
  std::string jsMaximizeDlgEx() { return jsCall("maximize"); }
  std::string jsMinimizeDlgEx() { return jsCall("minimize"); }
  std::string jsRestore() { return jsCall("restore"); }
  std::string jsState() { return jsCall("state"); }
  void Collapse() { Send(jsCollapse()); }
  void MaximizeDlgEx() { Send(jsMaximizeDlgEx()); }
  void MinimizeDlgEx() { Send(jsMinimizeDlgEx()); }
  void Restore() { Send(jsRestore()); }

};

/// The extended dialog's behaviour; TIWZQJQDialogEx publishes it.
class TIWZQJQCustomDialogEx : public TIWZQJQCustomDialog {
  RTL_DECLARE_CLASS(TIWZQJQCustomDialogEx, TIWZQJQCustomDialog)

 public:
  using TIWZQJQCustomDialog::TIWZQJQCustomDialog;
  ~TIWZQJQCustomDialogEx() override;
  TIWZQJQCustomDialogExOptions* GetJQDialogExOptions() { return FExOptions.Get(this, "JQDialogExOptions"); }
  void SetJQDialogExOptions(TIWZQJQCustomDialogExOptions* AValue) { GetJQDialogExOptions()->Assign(AValue); }
  bool HasJQDialogExOptions() const { return FExOptions.Has(); }
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The dialog's start-up script, then the plugin's on the created dialog.
  std::string GetRenderScript() override;

 private:
  TZQOptionSlot<TIWZQJQCustomDialogExOptions> FExOptions;
};

/// The published extended dialog.
class TIWZQJQDialogEx : public TIWZQJQCustomDialogEx {
  RTL_DECLARE_CLASS(TIWZQJQDialogEx, TIWZQJQCustomDialogEx)

 public:
  using TIWZQJQCustomDialogEx::TIWZQJQCustomDialogEx;
};

}  // namespace zq
