// The button set: a row of push buttons, radio buttons and check boxes shown
// as one jQuery UI "buttonset". Each button is an item of a list inside the
// set's options with its own label, icons, click handler, action, context
// menu and size. Radio groups post their chosen index, check boxes their
// state, so the server's `Checked` flags follow the browser; a change of a
// button made on the server during a callback reaches its widget. The
// data-set navigator derives from TIWZQJQCustomButtonSet and fills the list
// in code with TIWZQJQListButtons::Add, SetButtonType and GetIcons.
#pragma once

#include <memory>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "core/framework/controls/IWZQActionLink.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/vcl/ImgList.h"

namespace zq {

class TIWZQJQCustomButtonSet;
class TIWZQJQButtonSetOptions;
class TIWZQJQListButton;
class TIWZQJQListButtons;
class TIWZQJQCustomContextMenu;
class TIWZQJSonFunc;

/// The kind of a list button.
RTL_ENUM(TIWZQJQButtonType, jqbtRadio, jqbtCheckBox, jqbtButton)
/// The unit of a list button's width.
RTL_ENUM(TIWZQCSSUnits, jqcssPercentage, jqcssPixels)

/// The icons of a list button: rules scoped to the set, picture classes
/// named after the button, the set's image list.
class TIWZQJQListButtonIcons : public TIWZQJQButtonIcons {
  RTL_DECLARE_CLASS(TIWZQJQListButtonIcons, TIWZQJQButtonIcons)

 public:
  using TIWZQJQButtonIcons::TIWZQJQButtonIcons;
  /// The list button the icons belong to (null when owned by something else).
  TIWZQJQListButton* ListButton() const { return OwnerOf<TIWZQJQListButton>(); }
  std::string GetRefClass() override;
  std::string GetPictureClass(const std::string& AName) override;
  vcl::TCustomImageList* GetImages() override;
  void DesignTimeRefresh() override;
  /// Queues the new background of a changed picture of this button;
  /// answers whether `Sender` was one of its pictures.
  bool AjaxPictureChanged(rtl::TObject* Sender);
};

/// Icons of the accordion's headers: the button's icons under their own name.
class TIWZQJQButtonIconsAcc : public TIWZQJQButtonIcons {
  RTL_DECLARE_CLASS(TIWZQJQButtonIconsAcc, TIWZQJQButtonIcons)

 public:
  using TIWZQJQButtonIcons::TIWZQJQButtonIcons;
};

/// The members of TIWZQJQListButton. The kind, group, position and size live
/// in the markup; the click handler is bound with ".click"; visibility and
/// hint decide the markup only.
#define ZQ_LIST_BUTTON(X)                                                                            \
  X(lbButtonType, ButtonType, Enum(TIWZQJQButtonType), Auto, "buttontype",                          \
    ZQDef(jqbtRadio).Names({"radio", "checkBox", "button"}).Unchangeable().ServerOnly())             \
  X(lbDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))                                   \
  X(lbText, Text, Boolean, Auto, "text", ZQDef(true))                                                \
  X(lbIcons, Icons, Obj(TIWZQJQListButtonIcons), Auto, "icons", ZQDef())                             \
  X(lbLabel, Label_, String, Auto, "label", ZQDef("").Value(&TIWZQJQListButton::LabelValue))         \
  X(lbChecked, Checked, Boolean, Setter, "checked", ZQDef(false))                                    \
  X(lbGroupIndex, GroupIndex, Integer, Auto, "groupindex", ZQDef(-1).Unchangeable().ServerOnly())    \
  X(lbWidth, Width, Integer, Auto, "width", ZQDef(0).Unchangeable().ServerOnly())                    \
  X(lbClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("event").FixedScript(&TIWZQJQListButton::ClickFixedScript).Owner()) \
  X(lbLeft, Left, Integer, Auto, "left", ZQDef(0).Unchangeable().ServerOnly())                       \
  X(lbTop, Top, Integer, Auto, "top", ZQDef(0).Unchangeable().ServerOnly())                          \
  X(lbVisible, Visible, Boolean, Auto, "Visible", ZQDef(true).ServerOnly())                          \
  X(lbWidthUnit, WidthUnit, Enum(TIWZQCSSUnits), Auto, "widthUnit", ZQDef(jqcssPixels).Names({"%", "px"})) \
  X(lbHint, Hint, String, Auto, "hint", ZQDef("").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQListButtonMember, ZQ_LIST_BUTTON)

/// One button of a set.
class TIWZQJQListButton : public TIWZQJSon, public TIWZQActionLinkClient<TIWZQJQListButton> {
  RTL_DECLARE_CLASS(TIWZQJQListButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQListButton() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_LIST_BUTTON)
  /// Checking a radio button unchecks the others of its group.
  void SetChecked(bool AValue);

  /// The label's row: a button without text and label is labelled "notext";
  /// a label is HTML-escaped (the widget writes it as HTML), in the literal
  /// and in a setter alike.
  static bool LabelValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// Focus and hover classes off after a state change, the checked
  /// property with a refresh of the set, the option lines, the caption fix.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// A radio button marks its group's input with its index, a check box its
  /// own input, before the handler runs.
  static std::string ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);

  // The navigator's contract: SetButtonType, GetIcons (created on first
  // read), SetWidthUnit come from the member table.
  bool HasIcons() { return IsObjStored(lbIcons); }

  /// The list the button is in; its set (rtl::EInvalidCast when the list is
  /// owned by anything else).
  TIWZQJQListButtons* GetButtons() const;
  TIWZQJQCustomButtonSet* ButtonSet() const;
  /// The set's jQuery HTML name + "_" + the index in the list ("BS1_2").
  std::string HTMLID() const;
  /// The input a radio button's group posts: set + "_G" + group ("BS1_G0").
  std::string GroupInputName() const;
  /// "label[for='BS1_2']": what the context menu opens on.
  std::string ContextMenuSelector() const;
  /// Keeps the caption on one line of the set's height.
  void WriteCaptionFix(TZQWidgetOps& AOps) const;
  /// The button's changed members (the set's writer calls it for a button's change).
  void WriteSetters(TZQWidgetOps& AOps, TIWZQResponseMemberList* AChanged);

  // --- action, context menu ---------------------------------------------------------
  vcl::TBasicAction* GetAction() const;
  void SetAction(vcl::TBasicAction* AValue);
  TIWZQJQCustomContextMenu* GetContextMenu() const { return FContextMenu; }
  void SetContextMenu(TIWZQJQCustomContextMenu* AValue);
  virtual void InitiateAction();
  virtual void ActionChange(rtl::TObject* Sender, bool CheckDefaults);
  void ShowContextMenuOnCenter() { ShowContextMenuOnCenter(0, 0); }
  void ShowContextMenuOnCenter(int AdjustLeft, int AdjustTop);
  void ShowContextMenu(int X, int Y);
  void HideContextMenu();

  // --- IIWControl: caption is the label; no hint, always visible ------------------
  std::string GetCaption() { return GetLabel_(); }
  void SetCaption(const std::string& AValue) { SetLabel_(AValue); }
  std::string GetControlHint() override { return {}; }
  void SetControlHint(const std::string&) override {}
  bool GetControlVisible() override { return true; }
  void SetControlVisible(bool) override {}
  int GetControlImageIndex() override;
  void SetControlImageIndex(int AValue) override;
  TIWZQJSonFunc* ActionClick() { return GetOnClick(); }

 private:
  void DoActionChange(rtl::TObject* Sender);
  /// The picture the action's image shows in (created on demand).
  TIWZQPictureEx* PrimaryPicture();

  friend class TIWZQJQListButtons;
  std::unique_ptr<TIWZQActionLink> FActionLink;
  TIWZQJQCustomContextMenu* FContextMenu = nullptr;
};

/// The buttons of a set.
class TIWZQJQListButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQListButtons, TIWZQJSonList)

 public:
  TIWZQJQListButtons(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQListButton* Add() { return rtl::As<TIWZQJQListButton>(TIWZQJSonList::Add()); }
  TIWZQJQListButton* Insert(int AIndex) { return rtl::As<TIWZQJQListButton>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQListButton* GetItems(int AIndex) const { return dynamic_cast<TIWZQJQListButton*>(GetItem(AIndex)); }
  /// The options that own the list (rtl::EInvalidCast for any other owner).
  TIWZQJQButtonSetOptions* ButtonSetOptions() const;

  /// A freed action or context menu is forgotten by every button using it
  /// (compared by address: the component is already being torn down).
  void ActionDestroyed(rtl::TComponent* AAction);
  void ContextMenuDestroyed(rtl::TComponent* AMenu);
  /// The picture rules of every button with icons.
  void RenderButtonClasses(bool AInTag, iw::TIWHTMLTag* AContainer, iw::TIWCompContext& AContext);
  /// Binds the image list to every button's primary picture.
  void SetImages(vcl::TCustomImageList* AImages);
  /// Applies every button's action again, keeping what was set by hand.
  void UpdateActions();
  /// Offers a changed picture to each button until one takes it.
  bool AjaxPictureChanged(rtl::TObject* Sender);
};

/// The members of TIWZQJQButtonSetOptions: the list is written by the set,
/// each button as its own widget.
#define ZQ_BUTTON_SET_OPTIONS(X) X(bsoButtons, Buttons, ObjList(TIWZQJQListButtons), Auto, "buttons", ZQDef().Owner())
ZQ_OPTION_ENUM(TIWZQJQButtonSetOptionsMember, ZQ_BUTTON_SET_OPTIONS)

/// The options of a button set.
class TIWZQJQButtonSetOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQButtonSetOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_BUTTON_SET_OPTIONS)
  std::string GetWidgetName() const override { return "buttonset"; }
  /// The owning set; rtl::EInvalidCast when the owner is not a set.
  TIWZQJQCustomButtonSet* ButtonSet() const;
  /// Whether the list was created.
  bool HasButtons() { return IsObjStored(bsoButtons); }
};

/// The button set's behaviour; TIWZQJQButtonSet publishes it.
class TIWZQJQCustomButtonSet : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomButtonSet, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomButtonSet(rtl::TComponent* AOwner);
  ~TIWZQJQCustomButtonSet() override;

  TIWZQJQButtonSetOptions* GetJQButtonSetOptions() { return FJQButtonSetOptions.Get(this, "JQButtonSetOptions"); }
  void SetJQButtonSetOptions(TIWZQJQButtonSetOptions* AValue) { GetJQButtonSetOptions()->Assign(AValue); }
  bool HasJQButtonSetOptions() const { return FJQButtonSetOptions.Has(); }
  /// The buttons (the options' list).
  TIWZQJQListButtons* Buttons() { return GetJQButtonSetOptions()->GetButtons(); }
  /// The list when it exists, else null.
  TIWZQJQListButtons* ButtonsIfAny();
  vcl::TCustomImageList* GetImages() const { return FImages; }
  void SetImages(vcl::TCustomImageList* AValue);

  // --- posted states ------------------------------------------------------------------
  /// Each radio group's input once, each check box's input.
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A group's input checks the radio button of that group it names; a
  /// check box's input sets its state from exactly "on" or "off". Anything
  /// else is ignored.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;

  // --- render ----------------------------------------------------------------------------
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The design element without padding and margin.
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  std::string GetRenderScript() override { return ZQWidgetRenderScript(this); }
  /// The buttons created, each with its caption fix, then the set; in a
  /// callback the set's changed options or a button's changes.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* Sender) override;
  std::string GetPluginDestroyJs() override;
  /// Lets the set know of a list button's action or menu, so that freeing
  /// it clears the button.
  void WatchComponent(rtl::TComponent* AComponent);

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQButtonSetOptions> FJQButtonSetOptions;
  vcl::TCustomImageList* FImages = nullptr;
};

/// The published button set.
class TIWZQJQButtonSet : public TIWZQJQCustomButtonSet {
  RTL_DECLARE_CLASS(TIWZQJQButtonSet, TIWZQJQCustomButtonSet)

 public:
  explicit TIWZQJQButtonSet(rtl::TComponent* AOwner) : TIWZQJQCustomButtonSet(AOwner) {}
};

}  // namespace zq
