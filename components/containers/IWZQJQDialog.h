// The dialog: a region of controls that the browser shows as a jQuery UI
// dialog. Server code opens and closes it (`Visible`), and the server keeps
// the dialog's visibility, position and size in step with the browser
// through three hidden inputs ("<name>_VISIBLE", "_POS", "_SIZE"). Its
// options (TIWZQJQDialogOptions) hold the widget's settings, the title with
// an optional icon, the buttons of the button pane (each an option object
// with its click event, icons, action and focus) and the browser events,
// whose fixed parts write the hidden inputs.
//
// Other components use the option class alone (the file download's
// "preparing" dialog): owned by anything but a dialog, the options are
// written by the general rule (a member is written when it differs from its
// default) and carry no fixed scripts.
//
// The title is HTML (the widget shows it as markup, beside the title icon):
// a caller that puts a visitor's text into `Title` escapes it first
// (rtl::HTMLEscapeText).
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQActionLink.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/jqui/IWZQJQPictureIcons.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/vcl/ImgList.h"

namespace zq {

class TIWZQJQCustomDialog;
class TIWZQJQDialogOptions;
class TIWZQJQDialogButtons;
class TIWZQJQCustomDialogButton;
class TIWZQPicture;
class TIWZQPictureEx;
class TIWZQStyle;

/// Where the dialog opens.
RTL_ENUM(TIWZQJQDialogOptionsPos, jqdopCenter, jqdopLeft, jqdopRight, jqdopTop, jqdopBottom, jqdopCustom,
         jqdopLeftTop, jqdopRightTop, jqdopLeftBottom, jqdopRightBottom)
/// How the title is aligned in the title bar.
RTL_ENUM(TIWZQJQDialogTitleAlign, jqdtaLeft, jqdtaCenter, jqdtaRight)

// ===========================================================================
// Buttons
// ===========================================================================

/// The icons of a dialog button: rules scoped to the button's element,
/// pictures from the dialog's image list.
class TIWZQJQDialogIcons : public TIWZQJQPictureIcons {
  RTL_DECLARE_CLASS(TIWZQJQDialogIcons, TIWZQJQPictureIcons)

 public:
  using TIWZQJQPictureIcons::TIWZQJQPictureIcons;
  /// The button the icons belong to (null when owned by something else).
  TIWZQJQCustomDialogButton* GetButton() const { return OwnerOf<TIWZQJQCustomDialogButton>(); }
  /// The button's id.
  std::string GetRefClass() override;
  vcl::TCustomImageList* GetImages() override;
  /// Queues the new background of a changed picture of this button;
  /// answers whether `APicture` was one of its pictures.
  bool AjaxPictureChanged(rtl::TObject* APicture);
};

/// The members of TIWZQJQCustomDialogButton. In the dialog's literal a
/// button writes its caption, click, class, tag and id; the widget options
/// (disabled, icons, label, text shown) go into its init object, which the
/// dialog's create handler hands to the button widget.
#define ZQ_DIALOG_BUTTON(X)                                                                              \
  X(dbDisabled, Disabled, Boolean, Setter, "disabled",                                                   \
    ZQDef(false).Value(&TIWZQJQCustomDialogButton::WidgetValue))                                         \
  X(dbText, Text, String, Auto, "text", ZQDef("").Value(&TIWZQJQCustomDialogButton::TextValue))          \
  X(dbIcons, Icons, Obj(TIWZQJQDialogIcons), Auto, "icons",                                              \
    ZQDef().Value(&TIWZQJQCustomDialogButton::WidgetValue))                                              \
  X(dbLabel, Label_, String, Auto, "label", ZQDef("").Value(&TIWZQJQCustomDialogButton::WidgetValue))    \
  X(dbShowText, ShowText, Boolean, Auto, "st",                                                           \
    ZQDef(true).Unchangeable().ServerOnly().Value(&TIWZQJQCustomDialogButton::ShowTextValue))            \
  X(dbClick, OnClick, Func(TIWZQJSonFunc), Auto, "click",                                                \
    ZQDef().Value(&TIWZQJQCustomDialogButton::LiteralValue))                                             \
  X(dbVisible, Visible, Boolean, Setter, "visible", ZQDef(true).ServerOnly())                            \
  X(dbCssClass, CssClass, String, Auto, "class", ZQDef("").Value(&TIWZQJQCustomDialogButton::LiteralValue))
ZQ_OPTION_ENUM(TIWZQJQCustomDialogButtonMember, ZQ_DIALOG_BUTTON)

/// One button of the dialog's button pane.
class TIWZQJQCustomDialogButton : public TIWZQJSon, public TIWZQActionLinkClient<TIWZQJQCustomDialogButton> {
  RTL_DECLARE_CLASS(TIWZQJQCustomDialogButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQCustomDialogButton() override;
  /// Takes the button's queued setter out of its dialog's answer.
  void BeforeDestruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_BUTTON)

  /// Stores the value; in a callback also sets the widget's "disabled"
  /// (outside the init object's building).
  void SetDisabled(bool AValue);
  /// Stores the value; in a callback shows or hides the element.
  void SetVisible(bool AValue);

  // --- what is written where ---------------------------------------------------------
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The dialog's callback lines for the button: the button widget's
  /// setters of the changed members.
  void WriteSetters(TZQWidgetOps& AOps, TIWZQResponseMemberList* AMembers);
  /// The entry of the dialog's "buttons" array with its "id" ("" values:
  /// no entry).
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  // Row hooks: which member goes where (the literal, the init object, a setter).
  static bool WidgetValue(TIWZQJSon* AButton, const ISuperObject& AJson);
  static bool TextValue(TIWZQJSon* AButton, const ISuperObject& AJson);
  static bool ShowTextValue(TIWZQJSon* AButton, const ISuperObject& AJson);
  static bool LiteralValue(TIWZQJSon* AButton, const ISuperObject& AJson);
  /// The button widget's options: "disabled", "icons", "label" and
  /// "text":false when the caption is hidden (null when none).
  ISuperObject GetInitJSon();
  /// The create handler's line of this button: its widget options, its
  /// style and, when hidden, "display":"none" ("" when none applies).
  std::string GetInitScript();

  // --- place in the list --------------------------------------------------------------
  /// The list that holds the button (null outside one).
  TIWZQJQDialogButtons* GetDialog() const;
  /// The owning control's jQuery HTML name + "_" + the index ("DLG_0").
  std::string GetHTMLID();
  bool GetFocused();
  void SetFocused(bool AValue);
  TIWZQStyle* GetStyle();
  void SetStyle(TIWZQStyle* AValue);
  bool HasStyle() const { return FStyle != nullptr; }
  std::intptr_t GetTag() const { return FTag; }
  void SetTag(std::intptr_t AValue) { FTag = AValue; }
  bool HasIcons() { return IsObjStored(dbIcons); }

  // --- pictures ------------------------------------------------------------------------
  void RenderButtonClass(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext);
  void SetImages(vcl::TCustomImageList* AImages);
  bool AjaxPictureChanged(rtl::TObject* APicture);

  // --- action --------------------------------------------------------------------------
  vcl::TBasicAction* GetAction() const;
  void SetAction(vcl::TBasicAction* AValue);
  virtual void InitiateAction();
  virtual void ActionChange(rtl::TObject* Sender, bool CheckDefaults);
  void ActionDestroyed(rtl::TComponent* AComponent);
  int GetActionImageIndex();
  vcl::TCustomImageList* GetActionImageList();

  // --- IIWControl: the caption is Text; no hint, no shortcut ------------------------
  std::string GetCaption() { return GetText(); }
  void SetCaption(const std::string& AValue) { SetText(AValue); }
  int GetControlImageIndex() override;
  void SetControlImageIndex(int AValue) override;
  TIWZQJSonFunc* ActionClick() { return GetOnClick(); }

 private:
  /// What the writer is building: the dialog's literal, the init object or a setter.
  enum class TWriting { Literal, Init, Setter };
  void DoActionChange(rtl::TObject* Sender);
  /// The control whose responses the button's scripts go to (null when none).
  IIWZQJSContainer* Container();
  /// The dialog the options belong to (null for another owner).
  TIWZQJQCustomDialog* OwnerDialog() const;

  TWriting FWriting = TWriting::Literal;
  std::unique_ptr<TIWZQActionLink> FActionLink;
  std::unique_ptr<TIWZQStyle> FStyle;
  std::intptr_t FTag = 0;
};

/// The buttons of the dialog's button pane.
class TIWZQJQDialogButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQDialogButtons, TIWZQJSonList)

 public:
  TIWZQJQDialogButtons(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQCustomDialogButton* Add() { return rtl::As<TIWZQJQCustomDialogButton>(TIWZQJSonList::Add()); }
  TIWZQJQCustomDialogButton* Insert(int AIndex) { return rtl::As<TIWZQJQCustomDialogButton>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQCustomDialogButton* GetItems(int AIndex) const {
    return dynamic_cast<TIWZQJQCustomDialogButton*>(GetItem(AIndex));
  }
  /// The options that own the list (null for another owner).
  TIWZQJQDialogOptions* GetDialogOptions() const;

  /// The button that has the focus when the dialog opens (-1: none). While
  /// the dialog loads the value is kept as it is; otherwise an index outside
  /// the list becomes -1; in a callback a dialog's focus moves at once.
  int GetFocusIndex() const { return FFocusIndex; }
  void SetFocusIndex(int AValue);
  /// "<focused button>.focus();", `AOwner`'s element without a focused button.
  std::string jsFocus(const TZQPart& AOwner);

  void RenderButtonClasses(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext);
  void SetImages(vcl::TCustomImageList* AImages);
  /// A freed action is forgotten by every button using it.
  void ActionDestroyed(rtl::TComponent* AComponent);
  /// Applies every button's action again, keeping what was set by hand.
  void UpdateActions();
  /// Offers a changed picture to each button until one takes it.
  bool AjaxPictureChanged(rtl::TObject* APicture);

 protected:
  /// A focused button that leaves the list takes the focus index with it.
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  int FFocusIndex = -1;
};

// ===========================================================================
// Title icon
// ===========================================================================

/// The members of TIWZQJQDialogTitleIcon: a dialog writes the icon into the
/// title's markup, never as an option.
#define ZQ_DIALOG_TITLE_ICON(X) \
  X(dtiUIIcon, UIIcon, String, Auto, "uiIcon", ZQDef("").Value(&TIWZQJQDialogTitleIcon::UIIconValue))
ZQ_OPTION_ENUM(TIWZQJQDialogTitleIconMember, ZQ_DIALOG_TITLE_ICON)

/// The icon in front of the dialog's title: a jQuery UI icon class or a
/// picture.
class TIWZQJQDialogTitleIcon : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDialogTitleIcon, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQDialogTitleIcon() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_TITLE_ICON)
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The dialog's callback lines for a new icon class: the title's icon
  /// replaced, the caption's padding set again.
  void WriteSetters(TIWZQJScript* AScript, TIWZQResponseMemberList* AMembers);
  /// A dialog's icon is written into its title, never as an option.
  static bool UIIconValue(TIWZQJSon* AIcon, const ISuperObject& AJson);
  void ResetProps() override;
  void Assign(rtl::TPersistent* Source) override;

  TIWZQJQDialogOptions* GetDialogOptions() const { return OwnerOf<TIWZQJQDialogOptions>(); }
  vcl::TCustomImageList* GetImages() const;
  /// Created on first read, bound to the dialog's image list.
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  bool IsPictureStored() const { return FPicture != nullptr; }
  /// The picture's source ("" when it has none).
  std::string PictureSrc();
  /// An icon class or a picture with a source.
  bool GetHasIcon();
  /// The owning control's HTML name + "_TITLEIMG".
  std::string GetPictureID();
  /// The icon's span ("" without an icon).
  std::string GetTitleIconHTML();
  /// Whether `APicture` is the title picture.
  bool IsPicture(rtl::TObject* APicture) const;
  /// The script that shows the title picture as it is now (the icon's span
  /// again without a source).
  std::string PictureChangedScript();

 private:
  std::string HTMLName();
  /// The lines that put the icon's span in front of the title held by the
  /// script variable `ATitle`, in place of the one it had.
  void ReplaceIconIn(TIWZQJScript& AScript, const std::string& ATitle);
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

// ===========================================================================
// Options
// ===========================================================================

/// The members of TIWZQJQDialogOptions. The default of `Modal` is the
/// class's DefaultModalValue (a subclass may change it). The members the
/// server applies itself (auto sizes, closable, title alignment, title bar,
/// dragging by the content) are written by the dialog, never as options.
#define ZQ_DIALOG_OPTIONS(X) \
  X(jqdoDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false)) \
  X(jqdoAutoOpen, AutoOpen, Boolean, Auto, "autoOpen", ZQDef(true)) \
  X(jqdoCloseOnEscape, CloseOnEscape, Boolean, Auto, "closeOnEscape", ZQDef(true)) \
  X(jqdoCloseText, CloseText, String, Auto, "closeText", ZQDef("close")) \
  X(jqdoDialogClass, DialogClass, String, Auto, "dialogClass", ZQDef("")) \
  X(jqdoDraggable, Draggable, Boolean, Auto, "draggable", ZQDef(true)) \
  X(jqdoHeight, Height, Integer, Auto, "height", ZQDef(0).Value(&TIWZQJQDialogOptions::HeightValue)) \
  X(jqdoHide, Hide, Enum(TIWZQJQEffect), Auto, "hide", ZQDef(jqeNone).Names(IWZQJQEffects())) \
  X(jqdoMaxHeight, MaxHeight, Variant, Auto, "maxHeight", ZQDef(rtl::Variant(false))) \
  X(jqdoMaxWidth, MaxWidth, Variant, Auto, "maxWidth", ZQDef(rtl::Variant(false))) \
  X(jqdoMinHeight, MinHeight, Integer, Auto, "minHeight", ZQDef(150)) \
  X(jqdoMinWidth, MinWidth, Integer, Auto, "minWidth", ZQDef(150)) \
  X(jqdoModal, Modal, Boolean, Auto, "modal", ZQDef(DefaultModalValue())) \
  X(jqdoPosition, Position, Enum(TIWZQJQDialogOptionsPos), Auto, "position", ZQDef(jqdopCenter).Names({"center", "left", "right", "top", "bottom", "custom", "lefttop", "righttop", "leftbottom", "rightbottom"}).Value(&TIWZQJQDialogOptions::PositionValue)) \
  X(jqdoResizable, Resizable, Boolean, Auto, "resizable", ZQDef(true)) \
  X(jqdoShow, Show, Enum(TIWZQJQEffect), Auto, "show", ZQDef(jqeNone).Names(IWZQJQEffects())) \
  X(jqdoStack, Stack, Boolean, Auto, "stack", ZQDef(true)) \
  X(jqdoTitle, Title, String, Auto, "title", ZQDef("").Value(&TIWZQJQDialogOptions::TitleValue)) \
  X(jqdoWidth, Width, Integer, Auto, "width", ZQDef(300).Value(&TIWZQJQDialogOptions::WidthValue)) \
  X(jqdoZIndex, zIndex, Integer, Auto, "zIndex", ZQDef(1000)) \
  X(jqdoButtons, Buttons, ObjList(TIWZQJQDialogButtons), Auto, "buttons", ZQDef()) \
  X(jqdoAutoHeight, AutoHeight, Boolean, Setter, "AutoHeight", ZQDef(false).Value(&TIWZQJQDialogOptions::OwnValue)) \
  X(jqdoAutoWidth, AutoWidth, Boolean, Setter, "AutoWidth", ZQDef(false).Value(&TIWZQJQDialogOptions::OwnValue)) \
  X(jqdoCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui").FixedScript(&TIWZQJQDialogOptions::CreateFixed)) \
  X(jqdoBeforeClose, OnBeforeClose, Func(TIWZQJSonFunc), Auto, "beforeClose", ZQDef().Args("event, ui").FixedScript(&TIWZQJQDialogOptions::BeforeCloseFixed)) \
  X(jqdoOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "open", ZQDef().Args("event, ui").FixedScript(&TIWZQJQDialogOptions::OpenFixed)) \
  X(jqdoFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "focus", ZQDef().Args("event, ui")) \
  X(jqdoDragStart, OnDragStart, Func(TIWZQJSonFunc), Auto, "dragStart", ZQDef().Args("event, ui")) \
  X(jqdoDrag, OnDrag, Func(TIWZQJSonFunc), Auto, "drag", ZQDef().Args("event, ui")) \
  X(jqdoDragStop, OnDragStop, Func(TIWZQJSonFunc), Auto, "dragStop", ZQDef().Args("event, ui").FixedScript(&TIWZQJQDialogOptions::DragStopFixed)) \
  X(jqdoResizeStart, OnResizeStart, Func(TIWZQJSonFunc), Auto, "resizeStart", ZQDef().Args("event, ui")) \
  X(jqdoResize, OnResize, Func(TIWZQJSonFunc), Auto, "resize", ZQDef().Args("event, ui")) \
  X(jqdoResizeStop, OnResizeStop, Func(TIWZQJSonFunc), Auto, "resizeStop", ZQDef().Args("event, ui").FixedScript(&TIWZQJQDialogOptions::ResizeStopFixed)) \
  X(jqdoClose, OnClose, Func(TIWZQJSonFunc), Auto, "close", ZQDef().Args("event, ui").FixedScript(&TIWZQJQDialogOptions::CloseFixed)) \
  X(jqdoClosable, Closable, Boolean, Auto, "closable", ZQDef(true).Value(&TIWZQJQDialogOptions::OwnValue)) \
  X(jqdoShowCloseIcon, ShowCloseIcon, Boolean, Auto, "showCloseIcon", ZQDef(true)) \
  X(jqdoTitleAlign, TitleAlign, Enum(TIWZQJQDialogTitleAlign), Auto, "titleAlign", ZQDef(jqdtaLeft).Names({"left", "center", "right"}).Value(&TIWZQJQDialogOptions::OwnValue)) \
  X(jqdoTitleIcon, TitleIcon, Obj(TIWZQJQDialogTitleIcon), Auto, "titleIcon", ZQDef()) \
  X(jqdoTitlePaddingLeft, TitlePaddingLeft, Integer, Auto, "titlePaddingLeft", ZQDef(18).ServerOnly()) \
  X(jqdoShowTitle, ShowTitle, Boolean, Auto, "showTitle", ZQDef(true).Value(&TIWZQJQDialogOptions::OwnValue)) \
  X(jqdoDraggableByContent, DraggableByContent, Boolean, Setter, "draggableByContent", ZQDef(false).Value(&TIWZQJQDialogOptions::OwnValue)) \
  X(jqdoButtonsAutoFocusFirst, ButtonsAutoFocusFirst, Boolean, Auto, "buttonsAutoFocusFirst", ZQDef(true).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQDialogOptionsMember, ZQ_DIALOG_OPTIONS)

/// The options of the jQuery UI dialog.
class TIWZQJQDialogOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQDialogOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_DIALOG_OPTIONS)
  /// True in a height auto: `Height` 0 ("auto").
  void SetAutoHeight(bool AValue);
  /// True: `Width` 0 ("auto"); false: the dialog's width again.
  void SetAutoWidth(bool AValue);
  /// True switches the title-bar dragging off: the whole box is dragged.
  void SetDraggableByContent(bool AValue);

  // --- writing -------------------------------------------------------------------------
  std::string GetWidgetName() const override { return "dialog"; }
  /// ".dialog".
  std::string GetJsPrefix() const { return ".dialog"; }
  /// The title bar's CSS of `TitleAlign` ("float", "width", "text-align").
  ISuperObject GetJSonTitleAlignCss();
  /// The title's markup: the icon and the caption span.
  std::string GetTitleHTML();
  void RenderButtonClasses(bool ADesign, iw::TIWHTMLTag* ATag, iw::TIWCompContext& AContext);
  bool HasButtons() { return IsObjStored(jqdoButtons); }
  bool HasTitleIcon() { return IsObjStored(jqdoTitleIcon); }

  // Row hooks. Owned by anything but a dialog, the options follow the
  // general rule (a member is written when it differs from its default).
  /// What the dialog applies itself is no option of the widget.
  static bool OwnValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool WidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool TitleValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool PositionValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The buttons' widget options and styles, applied as the widget is made.
  static std::string CreateFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string BeforeCloseFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string OpenFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CloseFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string DragStopFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ResizeStopFixed(TIWZQJSon* AOptions, bool& ABefore);

  // --- the owner -----------------------------------------------------------------------
  bool GetHasDialog() const { return GetDialog() != nullptr; }
  /// The dialog that owns the options (null for another owner).
  TIWZQJQCustomDialog* GetDialog() const { return OwnerOf<TIWZQJQCustomDialog>(); }

  // --- the widget's methods (js*: the script; the others send it) ---------------------
  std::string jsIsOpen() { return jsCall("isOpen"); }
  std::string JsClose() { return jsCall("close"); }
  std::string jsMoveToTop() { return jsCall("moveToTop"); }
  std::string jsOpen() { return jsCall("open"); }
  /// Shows or hides the title bar's close icon.
  std::string jsCloseIcon(bool AShow);
  void MoveToTop() { Send(jsMoveToTop()); }
  /// Opens the dialog; with `ASetVisibility` a closed dialog owner is made
  /// visible (which opens it).
  void Open(bool ASetVisibility);
  /// Closes the dialog unless it is not closable; with `ASetVisibility` an
  /// open dialog owner is made invisible (which closes it).
  void Close(bool ASetVisibility);
  /// Shows or hides the close icon, while the dialog is closable.
  void CloseIcon(bool AShow);

 protected:
  /// The default of `Modal`.
  virtual bool DefaultModalValue() { return false; }

 private:
  /// The script that writes a hidden input of the owner and marks it changed.
  std::string SetInputScript(const std::string& ASuffix, const std::string& AValueCode);
  /// The custom position: the dialog's place in page coordinates.
  ISuperObject CustomPosition();
};

// ===========================================================================
// The dialog
// ===========================================================================

/// The dialog's behaviour; TIWZQJQDialog publishes it.
class TIWZQJQCustomDialog : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomDialog, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomDialog(rtl::TComponent* AOwner);
  ~TIWZQJQCustomDialog() override;

  // --- owned objects (created on first read; setters copy) ---------------------------
  TIWZQJQDialogOptions* GetJQDialogOptions() { return FOptions.Get(this, "JQDialogOptions"); }
  void SetJQDialogOptions(TIWZQJQDialogOptions* AValue) { GetJQDialogOptions()->Assign(AValue); }
  bool HasJQDialogOptions() const { return FOptions.Has(); }
  TIWZQPicture* GetBackground();
  void SetBackground(TIWZQPicture* AValue);
  bool HasBackground() const { return FBackground != nullptr; }
  TIWZQBackgroundType GetBackgroundType() const { return FBackgroundType; }
  void SetBackgroundType(TIWZQBackgroundType AValue) { FBackgroundType = AValue; }
  /// CSS of the widget's outer ".ui-dialog" box.
  TIWZQStyle* GetDialogStyle();
  void SetDialogStyle(TIWZQStyle* AValue);
  bool HasDialogStyle() const { return FDialogStyle != nullptr; }

  // --- properties ----------------------------------------------------------------------
  vcl::TCustomImageList* GetImages() const { return FImages; }
  void SetImages(vcl::TCustomImageList* AValue);
  /// The control that gets the focus when the dialog opens (it wins over a
  /// focused button).
  vcl::TControl* GetActiveControl() const { return FActiveControl; }
  void SetActiveControl(vcl::TControl* AValue);
  int GetZIndex() { return GetJQDialogOptions()->GetzIndex(); }
  void SetZIndex(int AValue) { GetJQDialogOptions()->SetzIndex(AValue); }
  bool GetShowHorzScrollBar() const { return FShowHorzScrollBar; }
  void SetShowHorzScrollBar(bool AValue) { FShowHorzScrollBar = AValue; }
  bool GetShowVertScrollBar() const { return FShowVertScrollBar; }
  void SetShowVertScrollBar(bool AValue) { FShowVertScrollBar = AValue; }
  /// Not the options' `Disabled`.
  bool GetEnabled() const override;
  void SetEnabled(bool AValue) override;
  /// The widget's "disabled" option carries Enabled.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  /// Made visible in a callback the dialog opens in the browser, made
  /// invisible it closes (unless it is not closable); `autoOpen` follows.
  void SetVisible(bool AValue) override;

  // --- rendering -------------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  std::string GetRenderScript() override;
  /// The widget made with its literal and the box's own look (first
  /// render), or the changed options of a callback.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetResizeScript() override;
  bool RenderAsyncSize() override { return false; }
  bool AcceptDesignTimeControlWithin(vcl::TControl*, std::string&, bool&) override { return true; }
  void AjaxPictureChanged(rtl::TObject* APicture) override;
  /// What the dialog shows outside its options, changed in a callback.
  enum TBrowserChange { bcBackground, bcTitlePicture, bcFocus, bcOpen };
  /// Queues the change for the callback's answer (nothing outside a callback).
  void ChangeInBrowser(TBrowserChange AChange);

  // --- hidden inputs ----------------------------------------------------------------------
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;

  // --- teardown ---------------------------------------------------------------------------
  std::string GetPluginDestroyJs() override;
  void DoAjaxBrowserDestroy() override;
  void ResetJSonProps() override;

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  /// A dialog the server closed in a callback still takes the browser's
  /// close event that follows it, once.
  void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) override;

 private:
  /// Whether the children's start-up runs with the dialog's parent shown.
  bool ShowsParentWhileLoading(iw::TIWContainerContext* AContext);
  /// The script of the changes queued by ChangeInBrowser.
  void WriteBrowserChanges(TZQWidgetOps& AOps);

  TZQOptionSlot<TIWZQJQDialogOptions> FOptions;
  std::unique_ptr<TIWZQPicture> FBackground;
  TIWZQBackgroundType FBackgroundType = btStretch;
  std::unique_ptr<TIWZQStyle> FDialogStyle;
  vcl::TCustomImageList* FImages = nullptr;
  vcl::TControl* FActiveControl = nullptr;
  bool FShowHorzScrollBar = true;
  bool FShowVertScrollBar = true;
  /// The server closed the dialog in a callback; its close event is due.
  bool FClosing = false;
  /// The changes of TBrowserChange queued in a callback.
  TZQChangeSet FChanges;
};

/// Publishes what every published dialog has on the class `T` (the dialog
/// and the extended dialog).
template <class T>
void ZQPublishDialog(rtl::TClassBuilder<T>& c) {
  c.Prop("Enabled", [](T* d) { return d->GetEnabled(); }, [](T* d, bool v) { d->SetEnabled(v); }).Default(true);
  c.Prop("LoadHidden", [](T* d) { return d->GetLoadHidden(); }, [](T* d, bool v) { d->SetLoadHidden(v); })
      .Default(true);
  c.Prop("Images", &T::GetImages, &T::SetImages);
  c.Prop("ZIndex", [](T* d) { return d->GetZIndex(); }, [](T* d, int v) { d->SetZIndex(v); }).Stored(true);
  c.Prop("JQDialogOptions", &T::GetJQDialogOptions, &T::SetJQDialogOptions).Stored(&T::HasJQDialogOptions);
  c.Prop("Background", &T::GetBackground, &T::SetBackground).Stored(&T::HasBackground);
  // The background type has no type information of its own: published by ordinal.
  c.Prop("BackgroundType", [](T* d) { return static_cast<int>(d->GetBackgroundType()); },
         [](T* d, int v) { d->SetBackgroundType(static_cast<TIWZQBackgroundType>(v)); })
      .Default(0);
  c.Prop("ActiveControl", &T::GetActiveControl, &T::SetActiveControl);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
}

/// The published dialog.
class TIWZQJQDialog : public TIWZQJQCustomDialog {
  RTL_DECLARE_CLASS(TIWZQJQDialog, TIWZQJQCustomDialog)

 public:
  using TIWZQJQCustomDialog::TIWZQJQCustomDialog;
};

}  // namespace zq
