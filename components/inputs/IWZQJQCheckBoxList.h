// The check-box list: a button that opens a menu of check boxes, one per
// item, drawn by the jQuery UI multiselect widget
// ("checkboxlist/jquery.multiselect.js") on a SELECT "<name>_JQ" inside the
// control's DIV, optionally grouped (OPTGROUP) and with the widget's filter
// box ("checkboxlist/jquery.multiselect.filter.js").
//
// The browser writes the values of the checked items, joined by "^", into the
// hidden input "<name>_CHECKED" and their number into "<name>_CHECKED_COUNT"
// (our helper "checkboxlist/zq.jquery.multiselect.helper.js" runs first in
// the click, close, checkAll and uncheckAll handlers); the posted values set
// the items' Selected flags. A value that holds "^" or starts with a double
// quote travels quoted, with its quotes doubled. Items changed in code during
// a callback update the open page: caption, disabled state and check.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

class TIWZQJSonFunc;
class TIWZQJQCustomCheckBoxList;

// ===========================================================================
// Filter options
// ===========================================================================

/// The members of TIWZQJQCheckBoxListFilterOptions (the filter plugin's).
#define ZQ_CHECKBOXLIST_FILTER_OPTIONS(X)                                             \
  X(clfLabel, Label_, String, Auto, "label", ZQDef("Filter:"))                         \
  X(clfWidth, Width, String, Auto, "width", ZQDef("100"))                              \
  X(clfPlaceholder, Placeholder, String, Auto, "placeholder", ZQDef("Enter keywords")) \
  X(clfAutoReset, AutoReset, Boolean, Auto, "autoReset", ZQDef(false))                 \
  X(clfFilter, OnFilter, Func(TIWZQJSonFunc), Auto, "filter", ZQDef().Args("event, matches"))
ZQ_OPTION_ENUM(TIWZQJQCheckBoxListFilterOptionsMember, ZQ_CHECKBOXLIST_FILTER_OPTIONS)

/// The filter box's options: the argument of ".multiselectfilter(...)".
class TIWZQJQCheckBoxListFilterOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxListFilterOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CHECKBOXLIST_FILTER_OPTIONS)
};

// ===========================================================================
// Widget options
// ===========================================================================

/// The members of TIWZQJQCheckBoxListOptions. `Filter` is the server's
/// switch of the filter plugin; `FilterOptions` is written as the filter
/// call's argument, never into the literal. The six inline and menu members
/// the widget lacks are given their effect by our compatibility layer.
#define ZQ_CHECKBOXLIST_OPTIONS(X)                                                                               \
  X(cloHeader, Header, JSon, Auto, "header", ZQDef("true"))                                                      \
  X(cloHeight, Height, Integer, Auto, "height", ZQDef(175).Value(&TIWZQJQCheckBoxListOptions::HeightValue))     \
  X(cloMinWidth, MinWidth, Integer, Auto, "minWidth", ZQDef(225).Value(&TIWZQJQCheckBoxListOptions::MinWidthValue)) \
  X(cloCheckAllText, CheckAllText, String, Auto, "checkAllText", ZQDef("Check all"))                             \
  X(cloUncheckAllText, UncheckAllText, String, Auto, "uncheckAllText", ZQDef("Uncheck"))                         \
  X(cloNoneSelectedText, NoneSelectedText, String, Auto, "noneSelectedText", ZQDef("Select options"))            \
  X(cloSelectedText, SelectedText, String, Auto, "selectedText", ZQDef("# selected"))                            \
  X(cloSelectedList, SelectedList, JSon, Auto, "selectedList", ZQDef("false"))                                   \
  X(cloShow, Show, Enum(TIWZQJQEffect), Auto, "show", ZQDef(jqeNone).Names(IWZQJQEffects()))                     \
  X(cloHide, Hide, Enum(TIWZQJQEffect), Auto, "hide", ZQDef(jqeNone).Names(IWZQJQEffects()))                     \
  X(cloAutoOpen, AutoOpen, Boolean, Auto, "autoOpen", ZQDef(false))                                              \
  X(cloMultiple, Multiple, Boolean, Auto, "multiple", ZQDef(true))                                               \
  X(cloCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args(""))                                  \
  X(cloBeforeOpen, OnBeforeOpen, Func(TIWZQJSonFunc), Auto, "beforeopen", ZQDef().Args(""))                      \
  X(cloOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "open", ZQDef().Args(""))                                        \
  X(cloBeforeClose, OnBeforeClose, Func(TIWZQJSonFunc), Auto, "beforeclose", ZQDef().Args(""))                   \
  X(cloClose, OnClose, Func(TIWZQJSonFunc), Auto, "close", ZQDef().Args("").FixedScript(&TIWZQJQCheckBoxListOptions::StoreCheckedFixedScript))                       \
  X(cloCheckAll, OnCheckall, Func(TIWZQJSonFunc), Auto, "checkAll", ZQDef().Args("").FixedScript(&TIWZQJQCheckBoxListOptions::StoreCheckedFixedScript))              \
  X(cloUncheckAll, OnUncheckall, Func(TIWZQJSonFunc), Auto, "uncheckAll", ZQDef().Args("").FixedScript(&TIWZQJQCheckBoxListOptions::StoreCheckedFixedScript))        \
  X(cloOptgroupToggle, OnOptgrouptoggle, Func(TIWZQJSonFunc), Auto, "optgrouptoggle", ZQDef().Args("event, ui")) \
  X(cloClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("event, ui").FixedScript(&TIWZQJQCheckBoxListOptions::StoreCheckedFixedScript))              \
  X(cloDisplayInline, DisplayInline, Boolean, Auto, "displayInline", ZQDef(false))                               \
  X(cloHeaderInline, DisplayInlineShowHeader, Boolean, Auto, "headerInline", ZQDef(true))                        \
  X(cloHeaderInlineHeight, DisplayInlineHeaderHeight, Integer, Auto, "headerInlineHeight", ZQDef(21))            \
  X(cloMenuZIndex, MenuZIndex, Integer, Auto, "menuZIndex", ZQDef(1000))                                         \
  X(cloFilter, Filter, Boolean, Auto, "filter", ZQDef(false).ServerOnly())                                       \
  X(cloFilterOptions, FilterOptions, Obj(TIWZQJQCheckBoxListFilterOptions), Auto, "filterOptions",               \
    ZQDef().ServerOnly())                                                                                        \
  X(cloAppendTo, AppendTo, String, Auto, "appendTo", ZQDef("body").Value(&TIWZQJQCheckBoxListOptions::AppendToValue)) \
  X(cloPosition, Position, Obj(TIWZQJQPositionOptions), Auto, "position", ZQDef())                               \
  X(cloFocusOnClose, FocusOnClose, Boolean, Auto, "focusOnClose", ZQDef(false))                                  \
  X(cloPopupWidth, PopupWidth, Integer, Auto, "popupWidth", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQCheckBoxListOptionsMember, ZQ_CHECKBOXLIST_OPTIONS)

/// The multiselect widget's option literal; every change during a callback
/// becomes a setter `ui.multiselect("option",...)`.
class TIWZQJQCheckBoxListOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxListOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  /// -1 as "auto" for the height and the minimum width.
  static bool HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool MinWidthValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// An inline menu with an untouched `AppendTo` is placed in the control's
  /// own DIV.
  static bool AppendToValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Click, close, checkAll and uncheckAll first write the hidden inputs.
  static std::string StoreCheckedFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  std::string GetWidgetName() const override { return "multiselect"; }
  ZQ_OPTION_ACCESSORS(ZQ_CHECKBOXLIST_OPTIONS)
  /// The owning list (null when owned by something else).
  TIWZQJQCustomCheckBoxList* List() const;
};

// ===========================================================================
// Items and groups
// ===========================================================================

class TIWZQJQCheckBoxItems;

/// One check box of the menu: an OPTION of the SELECT.
class TIWZQJQCheckBoxItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxItem, TZQCollectionItem)

 public:
  /// Valued "Op" and its index, unchecked, enabled, in no group.
  explicit TIWZQJQCheckBoxItem(rtl::TCollection* ACollection);
  /// A freed item leaves the list's pending changes.
  void BeforeDestruction() override;
  void Assign(rtl::TPersistent* Source) override;
  /// The caption, or the default name when it is empty.
  std::string GetDisplayName() const override;

  const std::string& GetCaption() const { return FCaption; }
  /// A different caption during a callback is shown as text by the widget.
  void SetCaption(const std::string& AValue);
  const std::string& GetValue() const { return FValue; }
  /// An empty value raises "The value of item cannot be empty!" and keeps
  /// the old one.
  void SetValue(const std::string& AValue);
  bool GetSelected() const { return FSelected; }
  /// A different state during a callback checks or unchecks the box.
  void SetSelected(bool AValue);
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue);
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AValue) { FGroupIndex = AValue; }

  /// The list up the owner chain (null when none).
  TIWZQJQCustomCheckBoxList* List() const;

 private:
  std::string FCaption;
  std::string FValue;
  bool FSelected = false;
  bool FDisabled = false;
  int FGroupIndex = -1;
};

/// The items of a check-box list.
class TIWZQJQCheckBoxItems : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxItems, TZQCollection)

 public:
  explicit TIWZQJQCheckBoxItems(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQCheckBoxItem* Add() { return static_cast<TIWZQJQCheckBoxItem*>(rtl::TCollection::Add()); }
  /// A new item with its caption, value and group.
  TIWZQJQCheckBoxItem* AddItem(const std::string& ACaption, const std::string& AValue, int AGroupIndex = -1);
  TIWZQJQCheckBoxItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQCheckBoxItem*>(rtl::TCollection::GetItem(AIndex));
  }
  TIWZQJQCheckBoxItem* Items(int AIndex) const { return GetItem(AIndex); }
  /// The number of checked items.
  int GetSelectedCount() const;

 private:
  rtl::TPersistent* FOwner;
};

/// An OPTGROUP over the items whose GroupIndex is its position.
class TIWZQJQCheckBoxGroup : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxGroup, TZQCollectionItem)

 public:
  /// Labelled "ZQGroupLabel" and its index.
  explicit TIWZQJQCheckBoxGroup(rtl::TCollection* ACollection);
  /// Copies the label of another group.
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override { return FGroupLabel; }
  const std::string& GetGroupLabel() const { return FGroupLabel; }
  void SetGroupLabel(const std::string& AValue) { FGroupLabel = AValue; }

 private:
  std::string FGroupLabel;
};

/// The groups of a check-box list.
class TIWZQJQCheckBoxGroups : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxGroups, TZQCollection)

 public:
  explicit TIWZQJQCheckBoxGroups(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQCheckBoxGroup* Add() { return static_cast<TIWZQJQCheckBoxGroup*>(rtl::TCollection::Add()); }
  TIWZQJQCheckBoxGroup* AddGroup(const std::string& ALabel);
  TIWZQJQCheckBoxGroup* GetItem(int AIndex) const {
    return static_cast<TIWZQJQCheckBoxGroup*>(rtl::TCollection::GetItem(AIndex));
  }
  TIWZQJQCheckBoxGroup* Items(int AIndex) const { return GetItem(AIndex); }

 private:
  rtl::TPersistent* FOwner;
};

/// The DOM events of a check-box list, bound to the widget's button.
class TIWZQJQCheckBoxListEvents : public TIWZQJQEvents {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxListEvents, TIWZQJQEvents)

 public:
  using TIWZQJQEvents::TIWZQJQEvents;
  /// `$("button.ui-multiselect","#<name>")`.
  std::string GetJQElementID() override;
};

// ===========================================================================
// The list
// ===========================================================================

/// The check-box list's behaviour; TIWZQJQCheckBoxList publishes it.
class TIWZQJQCustomCheckBoxList : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomCheckBoxList, TIWZQJQContainer)

 public:
  /// 200 by 21 (so MinWidth 200), clipping off.
  explicit TIWZQJQCustomCheckBoxList(rtl::TComponent* AOwner);
  ~TIWZQJQCustomCheckBoxList() override;

  // --- owned objects (created on first read; setters copy) --------------------------
  TIWZQJQCheckBoxListOptions* GetJQCheckBoxListOptions() { return FOptions.Get(this, "JQCheckBoxListOptions"); }
  void SetJQCheckBoxListOptions(TIWZQJQCheckBoxListOptions* AValue) { GetJQCheckBoxListOptions()->Assign(AValue); }
  TIWZQJQCheckBoxItems* GetItems();
  void SetItems(TIWZQJQCheckBoxItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQJQCheckBoxGroups* GetGroups();
  void SetGroups(TIWZQJQCheckBoxGroups* AValue) { GetGroups()->Assign(AValue); }
  bool HasItems() const { return FItems && FItems->GetCount() > 0; }
  bool HasGroups() const { return FGroups && FGroups->GetCount() > 0; }

  /// The number of checked items: counted at each render of the start-up
  /// script, and as posted by the browser.
  int GetSelectedCount() const { return FSelectedCount; }

  // --- names ------------------------------------------------------------------------
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  /// The input of the checked values: HTML name + "_CHECKED".
  std::string CheckedInputName() { return GetHTMLName() + "_CHECKED"; }
  /// The input of their number: HTML name + "_CHECKED_COUNT".
  std::string CountInputName() { return CheckedInputName() + "_COUNT"; }

  // --- actions (js<Action> answers the script, <Action> queues it) -------------------
  std::string jsCheckAll() { return Action("checkAll"); }
  void CheckAll() { GetJQCheckBoxListOptions()->Call("checkAll"); }
  std::string jsUncheckAll() { return Action("uncheckAll"); }
  void UncheckAll() { GetJQCheckBoxListOptions()->Call("uncheckAll"); }
  std::string jsOpen() { return Action("open"); }
  void Open() { GetJQCheckBoxListOptions()->Call("open"); }
  std::string jsClose() { return Action("close"); }
  void Close() { GetJQCheckBoxListOptions()->Call("close"); }
  std::string jsRefresh() { return Action("refresh"); }
  void Refresh() { GetJQCheckBoxListOptions()->Call("refresh"); }
  std::string jsDisable() { return Action("disable"); }
  void Disable() { GetJQCheckBoxListOptions()->Call("disable"); }
  std::string jsEnable() { return Action("enable"); }
  void Enable() { GetJQCheckBoxListOptions()->Call("enable"); }
  std::string jsGetChecked() { return Action("getChecked"); }
  std::string jsDestroy() { return Action("destroy"); }

  /// An item's change, marked in the change set while setters are
  /// generated: a callback sends each item's change once, with its last
  /// value, and refreshes the widget once.
  void ItemCaptionChanged(TIWZQJQCheckBoxItem* AItem);
  void ItemDisabledChanged(TIWZQJQCheckBoxItem* AItem);
  void ItemSelectedChanged(TIWZQJQCheckBoxItem* AItem);
  /// Drops the pending changes of an item that goes away.
  void ForgetItem(TIWZQJQCheckBoxItem* AItem) { FChanges.Forget(AItem); }

  /// The widget's style sheet below the style folder (".min" without debug).
  static std::string CheckBoxListCSSFile();

  // --- overrides --------------------------------------------------------------------
  void SetEnabled(bool AValue) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// "_CHECKED": the "^"-joined values set every item's Selected (case
  /// ignored); "_CHECKED_COUNT": a whole number becomes SelectedCount.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// A new width is the widget's minWidth too; in a callback the element's
  /// width goes with it in the one method's script.
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  /// The widget's enable and disable carry Enabled.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override;
  void ResetJSonProps() override;
  const rtl::TClassInfo* GetJQEventsClass() override;
  std::string GetDocumentationLink() override { return "http://www.erichynds.com/blog/jquery-ui-multiselect-widget"; }

 private:
  /// The widget's method `AMethod` as a statement: `<element>.multiselect("<method>");`.
  std::string Action(std::string_view AMethod) { return GetJQCheckBoxListOptions()->jsCall(AMethod) + ";"; }
  bool Scripting();
  /// The rows of the change set: an item's (its caption, disabled state,
  /// check) and the list's own (its enabled state, its width).
  enum TItemRow { irCaption, irDisabled, irSelected, irEnabled, irWidth };
  void ItemChanged(TIWZQJQCheckBoxItem* AItem, TItemRow ARow);
  /// The pending item changes as one statement line, the refresh last.
  void WriteItemChanges(TZQWidgetOps& AOps);
  /// Those of `AElements` (options or the widget's check boxes) whose value
  /// is the item's.
  static TZQPart ItemPart(const TZQPart& AElements, TIWZQJQCheckBoxItem* AItem);

  TZQOptionSlot<TIWZQJQCheckBoxListOptions> FOptions;
  // Before the items: it outlives them, which leave it as they go.
  TZQChangeSet FChanges;
  std::unique_ptr<TIWZQJQCheckBoxItems> FItems;
  std::unique_ptr<TIWZQJQCheckBoxGroups> FGroups;
  int FSelectedCount = 0;
};

/// The published check-box list.
class TIWZQJQCheckBoxList : public TIWZQJQCustomCheckBoxList {
  RTL_DECLARE_CLASS(TIWZQJQCheckBoxList, TIWZQJQCustomCheckBoxList)

 public:
  using TIWZQJQCustomCheckBoxList::TIWZQJQCustomCheckBoxList;
};

}  // namespace zq
