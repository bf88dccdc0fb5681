// The combo box: the web framework's drop-down list with the jQuery UI look,
// an access key and a tie to a slider: choosing an entry moves the slider's
// handle to the entry's position. Named as a slider's output control, the
// combo box follows the handle as well.
//
// The select menu Ex is a single-choice input: on the server a list of items
// (caption, value, disabled flag, group, icon, data attributes) and a list of
// option groups; in the browser a SELECT with OPTION and OPTGROUP children
// that our jquery.ui.selectmenu plugin turns into a button and a menu with an
// icon per item. The browser writes the position of the chosen entry into
// the hidden input "<name>_JQ_INDEX"; the server maps it back to the item the
// last full render showed there (with groups the entries follow the groups,
// not the items' order) and keeps it in SelectedIndex. During a callback the
// server can open and close the menu, choose an entry, enable or disable
// entries and groups, and add or remove options and groups in the browser
// only. Bound to a field, the chosen item's value is the field's text; it
// edits grid cells through IIWZQJQGridControl.
#pragma once

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQChoiceGroups.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "platform/web/IWControls.h"

namespace vcl {
class TCustomImageList;
}  // namespace vcl

namespace zq {


class TIWZQJQCustomSlider;
class TIWZQPictureEx;

/// The combo box's behaviour; TIWZQJQComboBox publishes it.
class TIWZQJQCustomComboBox : public iw::TIWComboBox {
  RTL_DECLARE_CLASS(TIWZQJQCustomComboBox, iw::TIWComboBox)

 public:
  explicit TIWZQJQCustomComboBox(rtl::TComponent* AOwner);

  /// The slider the selection drives; null when none or after it was freed.
  TIWZQJQCustomSlider* GetJQSlider() const;
  void SetJQSlider(TIWZQJQCustomSlider* AValue);
  char GetHotKey() const { return FHotKey; }
  void SetHotKey(char AValue) { FHotKey = AValue; }

  /// The framework's SELECT with "accesskey"; with a slider, the page's
  /// ready code binds the change of entry to the slider's value.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

 private:
  TIWZQComponentRef FJQSlider;
  char FHotKey = 0;
};

/// The published combo box.
class TIWZQJQComboBox : public TIWZQJQCustomComboBox {
  RTL_DECLARE_CLASS(TIWZQJQComboBox, TIWZQJQCustomComboBox)

 public:
  using TIWZQJQCustomComboBox::TIWZQJQCustomComboBox;
};

// ===========================================================================
// Select menu Ex
// ===========================================================================

class TIWZQJQCustomComboBoxEx;
class TIWZQJQComboBoxExItem;

/// The look of the menu: a list that pops up over the button, or drops down below it.
RTL_ENUM(TIWZQJQComboBoxExStyle, jqcbesPopup, jqcbesDropdown)

/// The plugin's script below the script folder (plain with the JavaScript
/// debug switch, else minified).
std::string IWZQJQSelectMenuJSFile();
/// The plugin's style sheet below the style folder.
std::string IWZQJQSelectMenuCSSFile();

/// The icon of an item: CSS classes of an icon, or a picture.
class TIWZQJQComboBoxExIcon : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQComboBoxExIcon, rtl::TPersistent)

 public:
  explicit TIWZQJQComboBoxExIcon(TIWZQJQComboBoxExItem* AOwner);
  ~TIWZQJQComboBoxExIcon() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;

  const std::string& GetIcon() const { return FIcon; }
  /// Stores the classes; during a callback the menu's "icons" follow.
  void SetIcon(const std::string& AValue);
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  /// "." + the item's unique name: how the plugin finds the item's OPTION.
  std::string GetFind() const;
  /// The picture's address ("" without one).
  std::string PictureSrc();
  /// Whether the item shows an icon (classes, or a picture with an address).
  bool HasIcon();
  /// The icon entry of the menu's "icons": {find, icon}.
  ISuperObject GetJSon();
  void ResetProps();

 private:
  TIWZQJQComboBoxExItem* FOwner;
  std::string FIcon;
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

/// One item of a select menu.
class TIWZQJQComboBoxExItem : public TZQGroupedChoiceItem {
  RTL_DECLARE_CLASS(TIWZQJQComboBoxExItem, TZQGroupedChoiceItem)

 public:
  explicit TIWZQJQComboBoxExItem(rtl::TCollection* ACollection) : TZQGroupedChoiceItem(ACollection) {}
  ~TIWZQJQComboBoxExItem() override;

  /// The owning select menu (null outside one).
  TIWZQJQCustomComboBoxEx* GetComboBoxEx() const;
  /// The jQuery HTML name of the menu + "_" + index: the OPTION's class.
  std::string GetUniqueName() const;
  TIWZQJQComboBoxExIcon* GetIcon();
  void SetIcon(TIWZQJQComboBoxExIcon* AValue) { GetIcon()->Assign(AValue); }
  TIWZQJQComboBoxExIcon* IconIfAny() const { return FIcon.get(); }
  /// "name=value" lines, each an attribute of the OPTION ("data-" put in front).
  rtl::TStrings* GetDataAttributes();
  void SetDataAttributes(rtl::TStrings* AValue) { GetDataAttributes()->Assign(AValue); }
  rtl::TStrings* DataAttributesIfAny() const { return FDataAttributes.get(); }

 private:
  std::unique_ptr<TIWZQJQComboBoxExIcon> FIcon;
  std::unique_ptr<rtl::TStringList> FDataAttributes;
};

/// The items of a select menu, keyed by the values given to them (any case counts).
class TIWZQJQComboBoxExItems : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQJQComboBoxExItems, TZQIndexedCollection)

 public:
  explicit TIWZQJQComboBoxExItems(TIWZQJQCustomComboBoxEx* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomComboBoxEx* GetComboBoxEx() const { return FOwner; }
  TIWZQJQComboBoxExItem* Add() { return static_cast<TIWZQJQComboBoxExItem*>(rtl::TCollection::Add()); }
  TIWZQJQComboBoxExItem* AddOption(const std::string& ACaption, const std::string& AValue, bool ADisabled = false);
  TIWZQJQComboBoxExItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQComboBoxExItem*>(TZQIndexedCollection::GetItem(AIndex));
  }
  /// The item keyed by `AValue` (only values given through the property).
  TIWZQJQComboBoxExItem* GetItemByValue(const std::string& AValue);

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return true; }

 private:
  TIWZQJQCustomComboBoxEx* FOwner;
};

/// An option group of a select menu.
class TIWZQJQComboBoxExGroup : public TZQChoiceGroup {
  RTL_DECLARE_CLASS(TIWZQJQComboBoxExGroup, TZQChoiceGroup)

 public:
  using TZQChoiceGroup::TZQChoiceGroup;
};

/// The option groups of a select menu.
class TIWZQJQComboBoxExGroups : public TZQChoiceGroups {
  RTL_DECLARE_CLASS(TIWZQJQComboBoxExGroups, TZQChoiceGroups)

 public:
  explicit TIWZQJQComboBoxExGroups(TIWZQJQCustomComboBoxEx* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQComboBoxExGroup* Add() { return static_cast<TIWZQJQComboBoxExGroup*>(rtl::TCollection::Add()); }
  TIWZQJQComboBoxExGroup* GetItem(int AIndex) const {
    return static_cast<TIWZQJQComboBoxExGroup*>(TZQCollection::GetItem(AIndex));
  }

 private:
  TIWZQJQCustomComboBoxEx* FOwner;
};

/// The DOM events of a select menu, bound to its button.
class TIWZQJQEventsEx : public TIWZQJQEvents {
  RTL_DECLARE_CLASS(TIWZQJQEventsEx, TIWZQJQEvents)

 public:
  using TIWZQJQEvents::TIWZQJQEvents;
  std::string GetJQElementID() override;
};

/// The members of TIWZQJQComboBoxExOptions. "change" stores the chosen
/// position in the hidden input first and is always written.
#define ZQ_COMBO_BOX_EX_OPTIONS(X)                                                                              \
  X(jqcboTransferClasses, TransferClasses, Boolean, Auto, "transferClasses", ZQDef(true).ServerOnly())          \
  X(jqcboStyle, Style, Enum(TIWZQJQComboBoxExStyle), Auto, "style",                                             \
    ZQDef(jqcbesDropdown).Names({"popup", "dropdown"}))                                                         \
  X(jqcboWidth, Width, Integer, Auto, "width", ZQDef(0))                                                        \
  X(jqcboMenuWidth, MenuWidth, Integer, Auto, "menuWidth", ZQDef(0))                                            \
  X(jqcboHandleWidth, HandleWidth, Integer, Auto, "handleWidth", ZQDef(26))                                     \
  X(jqcboMaxHeight, MaxHeight, Integer, Auto, "maxHeight", ZQDef(0))                                            \
  X(jqcboFormat, Format, Func(TIWZQJSonFunc), Auto, "format", ZQDef().Args("text, option"))                    \
  X(jqcboTypeAhead, TypeAhead, Integer, Auto, "typeAhead", ZQDef(1000))                                         \
  X(jqcboBgImage, BgImage, JSon, Auto, "bgImage", ZQDef("null"))                                                \
  X(jqcboWrapperElement, WrapperElement, String, Auto, "wrapperElement", ZQDef(""))                             \
  X(jqcboOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "open", ZQDef().Args("e, object"))                            \
  X(jqcboClose, OnClose, Func(TIWZQJSonFunc), Auto, "close", ZQDef().Args("e, object").FixedScript())           \
  X(jqcboChange, OnChange, Func(TIWZQJSonFunc), Auto, "change",                                                  \
    ZQDef().Args("e, object").FixedScript(&TIWZQJQComboBoxExOptions::ChangeFixedScript))                         \
  X(jqcboSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "select",                                                  \
    ZQDef().Args("e, object").FixedScript(&TIWZQJQComboBoxExOptions::SelectFixedScript))                         \
  X(jqcboAppendTo, AppendTo, String, Auto, "appendTo", ZQDef("body"))                                           \
  X(jqcboPositionOptions, PositionOptions, Obj(TIWZQJQPositionOptions), Auto, "positionOptions", ZQDef())       \
  X(jqcboEscapeHtml, EscapeHtml, Boolean, Auto, "escapeHtml", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQComboBoxExOptionsMember, ZQ_COMBO_BOX_EX_OPTIONS)

/// The options of the selectmenu plugin and the menu's browser-side actions.
/// The actions change only the browser: the items and groups on the server
/// stay, and the position the browser posts afterwards is the browser's.
class TIWZQJQComboBoxExOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQComboBoxExOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  /// Hooks of "change" (always) and "select" (with a script or handler of its
  /// own): the lines that store the chosen position in the hidden input, first.
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string SelectFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  /// The members, plus "icons" (always): one entry per item with an icon.
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_COMBO_BOX_EX_OPTIONS)
  std::string GetWidgetName() const override { return "selectmenu"; }
  /// The owning menu; rtl::EInvalidCast when the owner is none.
  TIWZQJQCustomComboBoxEx* GetComboBoxEx() const;

  // --- browser-side actions (js<Action> answers the script, <Action> queues it) -----
  std::string jsOpen();
  void Open();
  std::string jsClose();
  void Close();
  std::string jsSetStatus(bool AEnable);
  void SetStatus(bool AEnable);
  /// Enables or disables the entry of the item `AIndex`.
  std::string jsSetOptionStatus(bool AEnable, int AIndex);
  void SetOptionStatus(bool AEnable, int AIndex);
  std::string jsSetGroupStatus(bool AEnable, int AGroupIndex);
  void SetGroupStatus(bool AEnable, int AGroupIndex);
  /// By the group's name; nothing for a name no group has.
  void SetGroupStatus(bool AEnable, const std::string& AGroupName);
  /// Chooses the entry of the item `AIndex` (its place in the rendered list).
  std::string jsSetSelIndex(int AIndex);
  void SetSelIndex(int AIndex);
  std::string jsSetValue(const std::string& AValue);
  void SetValue(const std::string& AValue);
  std::string jsGetSelIndex();
  void GetSelIndex();
  std::string jsGetValue();
  void GetValue();
  /// "" when the text or the value is empty.
  std::string jsAddOption(const std::string& AText, const std::string& AValue, bool ADisabled = false);
  void AddOption(const std::string& AText, const std::string& AValue, bool ADisabled = false);
  std::string jsRemoveOptionByValue(const std::string& AValue);
  void RemoveOptionByValue(const std::string& AValue);
  std::string jsRemoveALLOptions();
  void RemoveALLOptions();
  std::string jsAddGroup(const std::string& ALabel);
  void AddGroup(const std::string& ALabel);
  std::string jsRemoveGroup(const std::string& ALabel);
  void RemoveGroup(const std::string& ALabel);
  std::string jsAddGroupOption(const std::string& AGroupLabel, const std::string& AText, const std::string& AValue,
                               bool ADisabled = false);
  void AddGroupOption(const std::string& AGroupLabel, const std::string& AText, const std::string& AValue,
                      bool ADisabled = false);
  std::string jsRemoveGroupOptionByValue(const std::string& AGroupLabel, const std::string& AValue);
  void RemoveGroupOptionByValue(const std::string& AGroupLabel, const std::string& AValue);
  std::string jsRemoveALLGroups();
  void RemoveALLGroups();
  /// The items as plain options (no groups, icons, classes or attributes).
  std::string jsRefreshItems();
  /// Nothing without items.
  void RefreshItems();

 private:
  /// The statement `<element>.selectmenu("<method>"[,<args>]);`.
  std::string jsStatement(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
  /// The statements `AChange` writes on the element's entries, then the
  /// widget built again from its SELECT.
  std::string jsChangeItems(const std::function<void(TZQWidgetOps&)>& AChange);
  /// The element's entries of a kind ("option", "optgroup") whose DOM
  /// property equals the text: found by value, never by a selector made of it.
  TZQPart Entries(const char* AKind, const char* AProperty, const std::string& AText);
};

/// The select menu's behaviour; TIWZQJQComboBoxEx publishes it.
class TIWZQJQCustomComboBoxEx : public TZQLinkedJQInput<TIWZQJQContainer>,
                                public IIWZQJQGridControl,
                                public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomComboBoxEx, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomComboBoxEx(rtl::TComponent* AOwner);
  ~TIWZQJQCustomComboBoxEx() override;

  /// The options class (a subclass may name a subclass).
  virtual const rtl::TClassInfo* GetOptionsClass();

  // --- properties ----------------------------------------------------------------
  TIWZQJQComboBoxExOptions* GetJQComboBoxExOptions() {
    return FOptions.Get(this, "JQComboBoxExOptions", GetOptionsClass());
  }
  void SetJQComboBoxExOptions(TIWZQJQComboBoxExOptions* AValue) { GetJQComboBoxExOptions()->Assign(AValue); }
  bool HasJQComboBoxExOptions() const { return FOptions.Has(); }
  TIWZQJQComboBoxExItems* GetItems();
  void SetItems(TIWZQJQComboBoxExItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQJQComboBoxExGroups* GetGroups();
  void SetGroups(TIWZQJQComboBoxExGroups* AValue) { GetGroups()->Assign(AValue); }
  int GetSelectedIndex() const { return FSelectedIndex; }
  /// Stores the index (no range check); during a callback the browser chooses its entry.
  void SetSelectedIndex(int AValue);
  /// The item at SelectedIndex, or null.
  TIWZQJQComboBoxExItem* GetSelectedItem();
  /// SelectedIndex := the item keyed by `AValue`, or -1.
  void SelectByValue(const std::string& AValue);
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  const std::string& GetCaptionCss() const { return FCaptionCss; }
  void SetCaptionCss(const std::string& AValue) { FCaptionCss = AValue; }
  /// The classes added to the widget's button.
  const std::string& GetButtonCss() const { return FButtonCss; }
  void SetButtonCss(const std::string& AValue);
  vcl::TCustomImageList* GetImages() const { return FImages; }
  void SetImages(vcl::TCustomImageList* AValue);
  TIWZQFieldDataLink* GetFieldDataLink();
  void SetFieldDataLink(TIWZQFieldDataLink* AValue) { GetFieldDataLink()->Assign(AValue); }
  static std::string GetPluginVersion() { return "1.5.0pre"; }
  void SetEnabled(bool AValue) override;
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;

  /// The name of the hidden input: the jQuery HTML name + "_INDEX".
  std::string HiddenInputName();
  /// The position of an item's entry in the list the last full render gave
  /// the browser (-1 when it was not shown).
  int PositionOfItem(int AIndex) const;
  /// The item shown at a position of that list (-1 for none).
  int ItemAtPosition(int APosition) const;

  // --- IIWZQJQGridControl ------------------------------------------------------------
  std::string GetCustomValueScript(const std::string& AValue) override;
  std::string jsSetFocus() override;
  std::string jsBeforeDetach(bool, const std::string&) override { return {}; }
  std::string jsAfterAttach() override { return {}; }

  // --- overrides ----------------------------------------------------------------------
  void SetName(const std::string& NewName) override;
  void SetFocus() override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  bool RenderAsyncSize() override { return FCaption.empty(); }
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The first render: the menu made with its options, the button's size
  /// (or its place below the caption), the disabled state, the tab order
  /// and the button's class; in a callback the options' setters.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* ASender) override;
  std::string GetPostedValueName() override { return HiddenInputName(); }
  /// A posted position (an integer) chooses the item shown there; any other
  /// text changes nothing.
  void SetValue(const std::string& AValue) override;
  void DataLinkUpdateData() override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void ResetJSonProps() override;
  const rtl::TClassInfo* GetJQEventsClass() override;

 protected:
  TZQLinkedInput LinkedInput() override;
  TIWZQFieldDataLink* LinkedField() override { return GetFieldDataLink(); }
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  /// What the menu shows outside its options, changed in a callback: its
  /// chosen entry, its caption, its enabled state and its size.
  enum TBrowserChange { bcSelectedIndex, bcCaption, bcEnabled, bcSize };
  /// Queues the change for the callback's answer (nothing outside a callback).
  void ChangeInBrowser(TBrowserChange AChange);
  /// The script of the changes queued in this callback.
  void WriteBrowserChanges(TZQWidgetOps& AOps);
  /// The button's height: the box's, or the box's less the caption's line.
  void WriteButtonHeight(TZQWidgetOps& AOps);
  /// The items in the order the menu lists them (with groups: group after
  /// group; items of no group left out).
  std::vector<int> ListedItems();
  /// The menu's button as high as the box less the caption's line above it, as the browser measures the caption
  /// (a hidden caption takes nothing).
  std::string jsFitButtonBelowCaption();
  void AddOptionTag(iw::TIWHTMLTag* AParent, TIWZQJQComboBoxExItem* AItem, iw::TIWCompContext& AContext);

  TZQOptionSlot<TIWZQJQComboBoxExOptions> FOptions;
  std::unique_ptr<TIWZQJQComboBoxExItems> FItems;
  std::unique_ptr<TIWZQJQComboBoxExGroups> FGroups;
  int FSelectedIndex = -1;
  std::string FCaption, FCaptionCss, FButtonCss;
  vcl::TCustomImageList* FImages = nullptr;
  /// The item of each entry of the last full render.
  std::vector<int> FRendered;
  bool FRenderedKnown = false;
  /// The changes of TBrowserChange queued in a callback.
  TZQChangeSet FChanges;
};

/// The published select menu.
class TIWZQJQComboBoxEx : public TIWZQJQCustomComboBoxEx {
  RTL_DECLARE_CLASS(TIWZQJQComboBoxEx, TIWZQJQCustomComboBoxEx)

 public:
  using TIWZQJQCustomComboBoxEx::TIWZQJQCustomComboBoxEx;
};

}  // namespace zq
