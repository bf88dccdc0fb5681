// The dialog's unit. So far it holds the option class of the jQuery UI
// dialog as other components use it (the file download's "preparing" and
// failure dialog): its members and published properties, written by the
// general option writer (a member is written when it differs from its
// default). What only a dialog container does with these options (the title
// always written as HTML, 0 written as "auto", the position arrays, the
// fixed scripts that keep the dialog's hidden inputs) belongs to the dialog
// container and comes with it; an owner that is no dialog keeps the general
// rule.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// Where the dialog opens.
RTL_ENUM(TIWZQJQDialogOptionsPos, jqdopCenter, jqdopLeft, jqdopRight, jqdopTop, jqdopBottom, jqdopCustom,
         jqdopLeftTop, jqdopRightTop, jqdopLeftBottom, jqdopRightBottom)
/// How the title is aligned in the title bar.
RTL_ENUM(TIWZQJQDialogTitleAlign, jqdtaLeft, jqdtaCenter, jqdtaRight)

/// One button of the dialog's button pane (its members come with the
/// dialog's buttons).
class TIWZQJQCustomDialogButton : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCustomDialogButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
};

/// The buttons of the dialog's button pane.
class TIWZQJQDialogButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQDialogButtons, TIWZQJSonList)

 public:
  TIWZQJQDialogButtons(rtl::TPersistent* AOwner, const std::string& APropName);
};

/// The members of TIWZQJQDialogTitleIcon.
#define ZQ_DIALOG_TITLE_ICON(X) X(dtiUIIcon, UIIcon, String, Auto, "uiIcon", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQDialogTitleIconMember, ZQ_DIALOG_TITLE_ICON)

/// The icon in front of the dialog's title: a jQuery UI icon class.
class TIWZQJQDialogTitleIcon : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDialogTitleIcon, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_TITLE_ICON)
};

/// The members of TIWZQJQDialogOptions. The default of `Modal` is the
/// class's DefaultModalValue (a subclass may change it).
#define ZQ_DIALOG_OPTIONS(X)                                                                            \
  X(jqdoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                    \
  X(jqdoAutoOpen, AutoOpen, Boolean, Auto, "autoOpen", ZQDef(true))                                     \
  X(jqdoCloseOnEscape, CloseOnEscape, Boolean, Auto, "closeOnEscape", ZQDef(true))                      \
  X(jqdoCloseText, CloseText, String, Auto, "closeText", ZQDef("close"))                                \
  X(jqdoDialogClass, DialogClass, String, Auto, "dialogClass", ZQDef(""))                               \
  X(jqdoDraggable, Draggable, Boolean, Auto, "draggable", ZQDef(true))                                  \
  X(jqdoHeight, Height, Integer, Auto, "height", ZQDef(0))                                              \
  X(jqdoHide, Hide, Enum(TIWZQJQEffect), Auto, "hide", ZQDef(jqeNone).Names(IWZQJQEffects()))           \
  X(jqdoMaxHeight, MaxHeight, Variant, Auto, "maxHeight", ZQDef(rtl::Variant(false)))                   \
  X(jqdoMaxWidth, MaxWidth, Variant, Auto, "maxWidth", ZQDef(rtl::Variant(false)))                      \
  X(jqdoMinHeight, MinHeight, Integer, Auto, "minHeight", ZQDef(150))                                   \
  X(jqdoMinWidth, MinWidth, Integer, Auto, "minWidth", ZQDef(150))                                      \
  X(jqdoModal, Modal, Boolean, Auto, "modal", ZQDef(DefaultModalValue()))                               \
  X(jqdoPosition, Position, Enum(TIWZQJQDialogOptionsPos), Auto, "position",                            \
    ZQDef(jqdopCenter).Names({"center", "left", "right", "top", "bottom", "custom", "lefttop", "righttop", \
                              "leftbottom", "rightbottom"}))                                            \
  X(jqdoResizable, Resizable, Boolean, Auto, "resizable", ZQDef(true))                                  \
  X(jqdoShow, Show, Enum(TIWZQJQEffect), Auto, "show", ZQDef(jqeNone).Names(IWZQJQEffects()))           \
  X(jqdoStack, Stack, Boolean, Auto, "stack", ZQDef(true))                                              \
  X(jqdoTitle, Title, String, Auto, "title", ZQDef(""))                                                 \
  X(jqdoWidth, Width, Integer, Auto, "width", ZQDef(300))                                               \
  X(jqdoZIndex, zIndex, Integer, Auto, "zIndex", ZQDef(1000))                                           \
  X(jqdoButtons, Buttons, ObjList(TIWZQJQDialogButtons), Auto, "buttons", ZQDef())                      \
  X(jqdoAutoHeight, AutoHeight, Boolean, Auto, "AutoHeight", ZQDef(false))                              \
  X(jqdoAutoWidth, AutoWidth, Boolean, Auto, "AutoWidth", ZQDef(false))                                 \
  X(jqdoCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui").FixedScript()) \
  X(jqdoBeforeClose, OnBeforeClose, Func(TIWZQJSonFunc), Auto, "beforeClose",                           \
    ZQDef().Args("event, ui").FixedScript())                                                            \
  X(jqdoOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "open", ZQDef().Args("event, ui").FixedScript())       \
  X(jqdoFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "focus", ZQDef().Args("event, ui"))                  \
  X(jqdoDragStart, OnDragStart, Func(TIWZQJSonFunc), Auto, "dragStart", ZQDef().Args("event, ui"))      \
  X(jqdoDrag, OnDrag, Func(TIWZQJSonFunc), Auto, "drag", ZQDef().Args("event, ui"))                     \
  X(jqdoDragStop, OnDragStop, Func(TIWZQJSonFunc), Auto, "dragStop", ZQDef().Args("event, ui").FixedScript()) \
  X(jqdoResizeStart, OnResizeStart, Func(TIWZQJSonFunc), Auto, "resizeStart", ZQDef().Args("event, ui")) \
  X(jqdoResize, OnResize, Func(TIWZQJSonFunc), Auto, "resize", ZQDef().Args("event, ui"))               \
  X(jqdoResizeStop, OnResizeStop, Func(TIWZQJSonFunc), Auto, "resizeStop",                              \
    ZQDef().Args("event, ui").FixedScript())                                                            \
  X(jqdoClose, OnClose, Func(TIWZQJSonFunc), Auto, "close", ZQDef().Args("event, ui").FixedScript())    \
  X(jqdoClosable, Closable, Boolean, Auto, "closable", ZQDef(true))                                     \
  X(jqdoShowCloseIcon, ShowCloseIcon, Boolean, Auto, "showCloseIcon", ZQDef(true))                      \
  X(jqdoTitleAlign, TitleAlign, Enum(TIWZQJQDialogTitleAlign), Auto, "titleAlign",                      \
    ZQDef(jqdtaLeft).Names({"left", "center", "right"}))                                                \
  X(jqdoTitleIcon, TitleIcon, Obj(TIWZQJQDialogTitleIcon), Auto, "titleIcon", ZQDef())                  \
  X(jqdoTitlePaddingLeft, TitlePaddingLeft, Integer, Auto, "titlePaddingLeft", ZQDef(18).ServerOnly())  \
  X(jqdoShowTitle, ShowTitle, Boolean, Auto, "showTitle", ZQDef(true))                                  \
  X(jqdoDraggableByContent, DraggableByContent, Boolean, Auto, "draggableByContent", ZQDef(false))      \
  X(jqdoButtonsAutoFocusFirst, ButtonsAutoFocusFirst, Boolean, Auto, "buttonsAutoFocusFirst",           \
    ZQDef(true).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQDialogOptionsMember, ZQ_DIALOG_OPTIONS)

/// The options of the jQuery UI dialog.
class TIWZQJQDialogOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDialogOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_OPTIONS)

 protected:
  /// The default of `Modal`.
  virtual bool DefaultModalValue() { return false; }
};

}  // namespace zq
