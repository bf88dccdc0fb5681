// The two-list multi-select: a SELECT "<name>_JQ" (multiple) inside the
// control's DIV that our jquery.uix.multiselect plugin
// ("jqMultiSelect/jquery.uix.multiselect.js") shows as two lists side by
// side, "available" and "selected". The user moves options between them; the
// browser keeps every move in the hidden input "<name>_JQ_DATA" as a JSON
// object {"sel":"2,5,","unsel":"7,"} of item indexes (each followed by a
// comma), and the post applies it to the items' Selected flags.
//
// Options can be grouped (OPTGROUP, with icons), carry an icon (a CSS class
// or a picture), have a fixed height or their own style; the widget's texts
// come in eight shipped locales or as a custom set. A move effect animates
// the moves. With OnGetMultiSelectData or OnGetMultiSelectDataEx the
// available list is filled from the server while the user types: the options
// register a "GetSource" data URL and the widget's search event asks it.
//
// A MultiLine item's caption is shown as HTML by the option renderer: it is
// the developer's own markup, never text that came from a visitor.
#pragma once

#include <memory>
#include <string>

#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQChoiceGroups.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace vcl {
class TCustomImageList;
}  // namespace vcl

namespace zq {

class TIWZQJSonFunc;
class TIWZQPictureEx;
class TIWZQStyle;
class TIWZQJQCustomMultiSelect;
class TIWZQJQMultiSelectItem;
class TIWZQJQMultiSelectGroup;

RTL_ENUM(TIWZQJQMultiSelectOptionsListPos, jqmsolpLeft, jqmsolpRight, jqmsolpTop, jqmsolpBottom)
RTL_ENUM(TIWZQJQMultiSelectOptionsLocale, jqmsolAuto, jqmsolFR, jqmsolEN, jqmsolPT, jqmsolDE, jqmsolES, jqmsolNL,
         jqmsolRU, jqmsolSV)
RTL_ENUM(TIWZQJQMultiSelectOptionsSearchField, jqmsosfTrue, jqmsosfFalse, jqmsosfToggle)
RTL_ENUM(TIWZQJQMultiSelectOptionsSearchHeader, jqmsoshAvailable, jqmsoshSelected)
RTL_ENUM(TIWZQJQMultiSelectAllEnum, msaBoth, msaAvailable, msaSelected, msaNone)

/// The locale's text ("auto", "fr", ...).
std::string ZQMultiSelectLocaleText(TIWZQJQMultiSelectOptionsLocale ALocale);
/// The script of a shipped locale below the script folder:
/// "jqMultiSelect/locales/jquery.uix.multiselect_<locale>.js".
std::string ZQMultiSelectLocaleFile(TIWZQJQMultiSelectOptionsLocale ALocale);

/// A remote search answering a JSON value (none: an empty array). The built-in
/// search script reads the members "value" and "text" of each element.
using TIWZQJQMultiSelectGetDataEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, ISuperObject& AJSon)>;
/// A remote search answering lines, sent as an array of strings (for a
/// developer's own search script).
using TIWZQJQMultiSelectGetDataExEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& ATerm, rtl::TStrings* AData)>;

// ===========================================================================
// Move effect
// ===========================================================================

/// The effect a moved option shows with; switched on by default. It is not
/// written as one member: the literal gets "moveEffect", "moveEffectOptions"
/// and "moveEffectSpeed" from it.
class TIWZQJQMoveEffectOptions : public TIWZQJQEffects {
  RTL_DECLARE_CLASS(TIWZQJQMoveEffectOptions, TIWZQJQEffects)

 public:
  using TIWZQJQEffects::TIWZQJQEffects;
  void AfterConstruction() override;
  /// Back to the defaults, switched on.
  void ResetProps() override;
  /// The three members, written while Enable is on.
  void WriteMoveEffect(TSuperTableString* AOut);
};

// ===========================================================================
// Widget options
// ===========================================================================

/// The members of TIWZQJQMultiSelectOptions. The move effect, the search
/// field and the two events bound by the start-up script are written by the
/// component (the move effect and the search field only at the first render).
#define ZQ_MULTISELECT_OPTIONS(X)                                                                                  \
  X(msoAvailableListPosition, AvailableListPosition, Enum(TIWZQJQMultiSelectOptionsListPos), Auto,                 \
    "availableListPosition", ZQDef(jqmsolpRight).Names({"left", "right", "top", "bottom"}))                        \
  X(msoCollapsableGroups, CollapsableGroups, Boolean, Auto, "collapsableGroups", ZQDef(true))                      \
  X(msoDefaultGroupName, DefaultGroupName, Boolean, Auto, "defaultGroupName", ZQDef(false))                        \
  X(msoFilterSelected, FilterSelected, Boolean, Auto, "filterSelected", ZQDef(false))                              \
  X(msoLocale, Locale, Enum(TIWZQJQMultiSelectOptionsLocale), Auto, "locale",                                      \
    ZQDef(jqmsolAuto).Names({"auto", "fr", "en", "pt", "de", "es", "nl", "ru", "sv"}))                             \
  X(msoMoveEffectOptions, MoveEffectOptions, Obj(TIWZQJQMoveEffectOptions), Auto, "moveEffectOptions",             \
    ZQDef().Owner())                                                                                               \
  X(msoSearchField, SearchField, Enum(TIWZQJQMultiSelectOptionsSearchField), Auto, "searchField",                  \
    ZQDef(jqmsosfToggle).Names({"true", "false", "toggle"}).Owner())                                               \
  X(msoSearchHeader, SearchHeader, Enum(TIWZQJQMultiSelectOptionsSearchHeader), Auto, "searchHeader",              \
    ZQDef(jqmsoshAvailable).Names({"available", "selected"}))                                                      \
  X(msoShowDefaultGroupHeader, ShowDefaultGroupHeader, Boolean, Auto, "showDefaultGroupHeader", ZQDef(false))      \
  X(msoShowEmptyGroups, ShowEmptyGroups, Boolean, Auto, "showEmptyGroups", ZQDef(false))                           \
  X(msoSplitRatio, SplitRatio, Double, Auto, "splitRatio", ZQDef(0.55))                                            \
  X(msoSortable, Sortable, Boolean, Auto, "sortable", ZQDef(false))                                                \
  X(msoSortMethod, OnSortMethod, Func(TIWZQJSonFunc), Auto, "sortMethod", ZQDef().Args("a, b, g"))                 \
  X(msoSelectionMode, SelectionMode, String, Auto, "selectionMode", ZQDef("click,d&d"))                            \
  X(msoOptionRenderer, OnOptionRenderer, Func(TIWZQJSonFunc), Auto, "optionRenderer",                              \
    ZQDef().Args("op, group").FixedScript(&TIWZQJQMultiSelectOptions::RendererFixedScript))                        \
  X(msoMultiSelectSearch, OnMultiSelectSearch, Func(TIWZQJSonFunc), Auto, "multiselectSearch",                     \
    ZQDef().Args("evt, ui").FixedScript(&TIWZQJQMultiSelectOptions::SearchFixedScript).Owner())                    \
  X(msoMultiSelectChange, OnMultiSelectChange, Func(TIWZQJSonFunc), Auto, "multiselectChange",                     \
    ZQDef().Args("evt, ui").FixedScript(&TIWZQJQMultiSelectOptions::ChangeFixedScript).Owner())                    \
  X(msoCreated, OnCreated, Func(TIWZQJSonFunc), Auto, "created", ZQDef().Args(""))                                 \
  X(msoSearchFilter, OnSearchFilter, Func(TIWZQJSonFunc), Auto, "searchFilter", ZQDef().Args("term, opt"))         \
  X(msoHeaderText, HeaderText, String, Auto, "headerText", ZQDef(""))                                              \
  X(msoSearchDelay, SearchDelay, Integer, Auto, "searchDelay", ZQDef(500))                                         \
  X(msoSearchPreFilter, SearchPreFilter, Func(TIWZQJSonFunc), Auto, "searchPreFilter", ZQDef().Args("term"))       \
  X(msoSelectAll, SelectAll, Enum(TIWZQJQMultiSelectAllEnum), Auto, "selectAll",                                   \
    ZQDef(msaBoth).Names({"both", "available", "selected", "none"}))
ZQ_OPTION_ENUM(TIWZQJQMultiSelectOptionsMember, ZQ_MULTISELECT_OPTIONS)

/// The plugin's option literal and its remote search. Every change of a sent
/// member during a callback becomes `ui.multiselect("option",...)`.
class TIWZQJQMultiSelectOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  ~TIWZQJQMultiSelectOptions() override;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "multiselect"; }
  /// The members, then "searchField" (true or false; nothing for toggle),
  /// the move effect's three members and, with custom texts, their locale.
  ISuperObject GetJSon() override;
  /// The change event stores the move first; the option renderer draws the
  /// option; the search event asks the data URL (remote search on, and no
  /// script or handler of the developer's).
  static std::string ChangeFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string RendererFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string SearchFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  ZQ_OPTION_ACCESSORS(ZQ_MULTISELECT_OPTIONS)
  static std::string GetPluginVersion() { return "2.0"; }
  /// The owning multi-select (null when owned by something else).
  TIWZQJQCustomMultiSelect* GetMultiSelect() const;

  // --- remote search ----------------------------------------------------------------
  const TIWZQJQMultiSelectGetDataEvent& GetOnGetMultiSelectData() const { return FOnGetMultiSelectData; }
  void SetOnGetMultiSelectData(const TIWZQJQMultiSelectGetDataEvent& AValue);
  const TIWZQJQMultiSelectGetDataExEvent& GetOnGetMultiSelectDataEx() const { return FOnGetMultiSelectDataEx; }
  void SetOnGetMultiSelectDataEx(const TIWZQJQMultiSelectGetDataExEvent& AValue);
  bool GetRemoteSource() const { return FRemoteSource; }
  /// The registered "GetSource" address ("" while none, and in design mode).
  const std::string& GetUrl() const { return FUrl; }
  /// 32 hexadecimal digits, made on first use and kept.
  const std::string& GetMapID();
  /// Whether the search event gets the built-in remote search script.
  bool UsesRemoteSearchScript();
  /// Answers the widget's search: the parameter "term" to the handler, its
  /// answer as a JSON array; a failure as ["ERROR: <message>"].
  virtual void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                          iw::THttpReply* AResponse);

 private:
  bool HasDataHandler() const { return FOnGetMultiSelectData || FOnGetMultiSelectDataEx; }
  void SetRemoteSource(bool AValue);
  std::string RemoteSearchScript();

  TIWZQJQMultiSelectGetDataEvent FOnGetMultiSelectData;
  TIWZQJQMultiSelectGetDataExEvent FOnGetMultiSelectDataEx;
  bool FRemoteSource = false;
  std::string FUrl, FMapID;
};

// ===========================================================================
// Custom texts
// ===========================================================================

/// The sixteen texts of the widget; "{count}" stands for the number.
#define ZQ_MULTISELECT_LOCAL_OPTIONS(X)                                                                             \
  X(mslItemsSelectedNil, ItemsSelectedNil, String, Auto, "itemsSelected_nil", ZQDef("No options selected"))         \
  X(mslItemsSelected, ItemsSelected, String, Auto, "itemsSelected", ZQDef("{count} selected option"))              \
  X(mslItemsSelectedPlural, ItemsSelectedPlural, String, Auto, "itemsSelected_plural",                             \
    ZQDef("{count} options selected"))                                                                             \
  X(mslItemsAvailableNil, ItemsAvailableNil, String, Auto, "itemsAvailable_nil", ZQDef("No items available"))       \
  X(mslItemsAvailable, ItemsAvailable, String, Auto, "itemsAvailable", ZQDef("{count} options available"))         \
  X(mslItemsAvailablePlural, ItemsAvailablePlural, String, Auto, "itemsAvailable_plural",                          \
    ZQDef("{count} options available"))                                                                            \
  X(mslItemsFilteredNil, ItemsFilteredNil, String, Auto, "itemsFiltered_nil", ZQDef("No options found"))            \
  X(mslItemsFiltered, ItemsFiltered, String, Auto, "itemsFiltered", ZQDef("{count} option found"))                 \
  X(mslItemsFilteredPlural, ItemsFilteredPlural, String, Auto, "itemsFiltered_plural", ZQDef("{count} options found")) \
  X(mslSelectAll, SelectAll, String, Auto, "selectAll", ZQDef("Select All"))                                       \
  X(mslDeselectAll, DeselectAll, String, Auto, "deselectAll", ZQDef("Deselect All"))                               \
  X(mslSearch, Search, String, Auto, "search", ZQDef("Search Options"))                                            \
  X(mslCollapseGroup, CollapseGroup, String, Auto, "collapseGroup", ZQDef("Collapse Group"))                       \
  X(mslExpandGroup, ExpandGroup, String, Auto, "expandGroup", ZQDef("Expand Group"))                               \
  X(mslSelectAllGroup, SelectAllGroup, String, Auto, "selectAllGroup", ZQDef("Select All Group"))                  \
  X(mslDeselectAllGroup, DeselectAllGroup, String, Auto, "deselectAllGroup", ZQDef("Deselect All Group"))
ZQ_OPTION_ENUM(TIWZQJQMultiSelectCustomLocalOptsMember, ZQ_MULTISELECT_LOCAL_OPTIONS)

/// A custom set of the widget's texts.
class TIWZQJQMultiSelectCustomLocalOpts : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectCustomLocalOpts, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_MULTISELECT_LOCAL_OPTIONS)
};

/// The widget's texts from a script file of the developer's (`FileName`) or
/// from `Strings`, written into the page as a locale of the component's own.
class TIWZQJQMultiSelectCustomLocal : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectCustomLocal, rtl::TPersistent)

 public:
  explicit TIWZQJQMultiSelectCustomLocal(TIWZQJQCustomMultiSelect* AOwner) : FOwner(AOwner) {}
  ~TIWZQJQMultiSelectCustomLocal() override;
  rtl::TPersistent* GetOwner() const override;
  /// From another custom locale: the file name and every text.
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& AValue) { FFileName = AValue; }
  TIWZQJQMultiSelectCustomLocalOpts* GetStrings() { return FStrings.Get(this, "Strings"); }
  void SetStrings(TIWZQJQMultiSelectCustomLocalOpts* AValue) { GetStrings()->Assign(AValue); }
  /// True: a file name, or the texts (which are always taken).
  bool GetUseCustomLocal() const { return true; }

 private:
  TIWZQJQCustomMultiSelect* FOwner;
  std::string FFileName;
  TZQOptionSlot<TIWZQJQMultiSelectCustomLocalOpts> FStrings;
};

// ===========================================================================
// Icons, items and groups
// ===========================================================================

/// The icon of an option: a CSS class, or a picture drawn by a rule of the
/// option's unique name.
class TIWZQJQMultiSelectIcon : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectIcon, rtl::TPersistent)

 public:
  explicit TIWZQJQMultiSelectIcon(TIWZQJQMultiSelectItem* AOwner) : FOwner(AOwner) {}
  ~TIWZQJQMultiSelectIcon() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetIcon() const { return FIcon; }
  void SetIcon(const std::string& AValue);
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  void ResetProps();

 private:
  TIWZQJQMultiSelectItem* FOwner;
  std::string FIcon;
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

/// One option of the lists.
class TIWZQJQMultiSelectItem : public TZQGroupedChoiceItem {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectItem, TZQGroupedChoiceItem)

 public:
  explicit TIWZQJQMultiSelectItem(rtl::TCollection* ACollection);
  ~TIWZQJQMultiSelectItem() override;

  /// The owning multi-select (null outside one).
  TIWZQJQCustomMultiSelect* GetMultiSelect() const;
  /// The jQuery HTML name of the multi-select (or of the item owning the
  /// list), "_" and the index.
  std::string GetUniqueName() const;
  bool GetSelected() const { return FSelected; }
  void SetSelected(bool AValue) { FSelected = AValue; }
  int GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(int AValue) { FItemHeight = AValue; }
  bool GetMultiLine() const { return FMultiLine; }
  void SetMultiLine(bool AValue) { FMultiLine = AValue; }
  TIWZQJQMultiSelectIcon* GetIcon();
  void SetIcon(TIWZQJQMultiSelectIcon* AValue) { GetIcon()->Assign(AValue); }
  TIWZQJQMultiSelectIcon* IconIfAny() const { return FIcon.get(); }
  TIWZQStyle* GetStyle();
  void SetStyle(TIWZQStyle* AValue);
  TIWZQStyle* StyleIfAny() const { return FStyle.get(); }

 private:
  bool FSelected = false;
  int FItemHeight = -1;
  bool FMultiLine = false;
  std::unique_ptr<TIWZQJQMultiSelectIcon> FIcon;
  std::unique_ptr<TIWZQStyle> FStyle;
};

/// The options of a multi-select, keyed by the values given to them.
class TIWZQJQMultiSelectItems : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectItems, TZQIndexedCollection)

 public:
  explicit TIWZQJQMultiSelectItems(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQMultiSelectItem* Add() { return static_cast<TIWZQJQMultiSelectItem*>(rtl::TCollection::Add()); }
  TIWZQJQMultiSelectItem* AddOption(const std::string& ACaption, const std::string& AValue, bool ADisabled = false,
                                    bool ASelected = false);
  TIWZQJQMultiSelectItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMultiSelectItem*>(TZQIndexedCollection::GetItem(AIndex));
  }
  TIWZQJQMultiSelectItem* Items(int AIndex) const { return GetItem(AIndex); }
  /// The item keyed by `AValue` (only values given through the property), or null.
  TIWZQJQMultiSelectItem* GetItemByValue(const std::string& AValue);
  TIWZQJQMultiSelectItem* ItemsByValue(const std::string& AValue) { return GetItemByValue(AValue); }

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return true; }

 private:
  rtl::TPersistent* FOwner;
};

/// The icons of a group: its own, and those of its collapse and expand
/// buttons, each a CSS class or a picture.
class TIWZQJQMultiSelectGroupIcons : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectGroupIcons, rtl::TPersistent)

 public:
  explicit TIWZQJQMultiSelectGroupIcons(TIWZQJQMultiSelectGroup* AOwner) : FOwner(AOwner) {}
  ~TIWZQJQMultiSelectGroupIcons() override;
  rtl::TPersistent* GetOwner() const override;
  /// From other group icons: the three classes and the three pictures.
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetIcon() const { return FIcon[0]; }
  void SetIcon(const std::string& AValue) { SetClass(0, AValue); }
  const std::string& GetCollapseIcon() const { return FIcon[1]; }
  void SetCollapseIcon(const std::string& AValue) { SetClass(1, AValue); }
  const std::string& GetExpandIcon() const { return FIcon[2]; }
  void SetExpandIcon(const std::string& AValue) { SetClass(2, AValue); }
  TIWZQPictureEx* GetPicture() { return Picture(0); }
  void SetPicture(TIWZQPictureEx* AValue);
  TIWZQPictureEx* GetCollapsePicture() { return Picture(1); }
  void SetCollapsePicture(TIWZQPictureEx* AValue);
  TIWZQPictureEx* GetExpandPicture() { return Picture(2); }
  void SetExpandPicture(TIWZQPictureEx* AValue);
  /// The picture of a kind (0 the group's, 1 collapse, 2 expand), made on first use.
  TIWZQPictureEx* Picture(int AKind);
  TIWZQPictureEx* PictureIfAny(int AKind) const { return FPicture[AKind].get(); }
  const std::string& ClassOf(int AKind) const { return FIcon[AKind]; }
  void ResetProps();

 private:
  void SetClass(int AKind, const std::string& AValue);
  TIWZQJQMultiSelectGroup* FOwner;
  std::string FIcon[3];
  std::unique_ptr<TIWZQPictureEx> FPicture[3];
};

/// An OPTGROUP over the items whose GroupIndex is its position.
class TIWZQJQMultiSelectGroup : public TZQChoiceGroup {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectGroup, TZQChoiceGroup)

 public:
  using TZQChoiceGroup::TZQChoiceGroup;
  ~TIWZQJQMultiSelectGroup() override;
  /// From another group: label and name, and its icons.
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQCustomMultiSelect* GetMultiSelect() const;
  /// The jQuery HTML name of the multi-select, "_GROUP_" and the index.
  std::string GetUniqueName() const;
  TIWZQJQMultiSelectGroupIcons* GetIcons();
  void SetIcons(TIWZQJQMultiSelectGroupIcons* AValue) { GetIcons()->Assign(AValue); }
  TIWZQJQMultiSelectGroupIcons* IconsIfAny() const { return FIcons.get(); }

 private:
  std::unique_ptr<TIWZQJQMultiSelectGroupIcons> FIcons;
};

/// The option groups of a multi-select.
class TIWZQJQMultiSelectGroups : public TZQChoiceGroups {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelectGroups, TZQChoiceGroups)

 public:
  explicit TIWZQJQMultiSelectGroups(TIWZQJQCustomMultiSelect* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomMultiSelect* GetMultiSelect() const { return FOwner; }
  TIWZQJQMultiSelectGroup* Add() { return static_cast<TIWZQJQMultiSelectGroup*>(rtl::TCollection::Add()); }
  TIWZQJQMultiSelectGroup* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMultiSelectGroup*>(TZQCollection::GetItem(AIndex));
  }
  TIWZQJQMultiSelectGroup* Items(std::int16_t AIndex) const { return GetItem(AIndex); }

 private:
  TIWZQJQCustomMultiSelect* FOwner;
};

// ===========================================================================
// The multi-select
// ===========================================================================

/// The multi-select's behaviour; TIWZQJQMultiSelect publishes it.
class TIWZQJQCustomMultiSelect : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMultiSelect, TIWZQJQContainer)

 public:
  /// 200 by 100, clipping off.
  explicit TIWZQJQCustomMultiSelect(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMultiSelect() override;

  // --- owned objects (created on first read; setters copy) ---------------------------
  TIWZQJQMultiSelectOptions* GetJQMultiSelectOptions() { return FOptions.Get(this, "JQMultiSelectOptions"); }
  void SetJQMultiSelectOptions(TIWZQJQMultiSelectOptions* AValue) { GetJQMultiSelectOptions()->Assign(AValue); }
  TIWZQJQMultiSelectItems* GetItems();
  void SetItems(TIWZQJQMultiSelectItems* AValue) { GetItems()->Assign(AValue); }
  TIWZQJQMultiSelectGroups* GetGroups();
  void SetGroups(TIWZQJQMultiSelectGroups* AValue) { GetGroups()->Assign(AValue); }
  bool HasItems() const { return FItems && FItems->GetCount() > 0; }
  bool HasGroups() const { return FGroups && FGroups->GetCount() > 0; }
  TIWZQJQMultiSelectCustomLocal* GetJQCustomLocal();
  void SetJQCustomLocal(TIWZQJQMultiSelectCustomLocal* AValue) { GetJQCustomLocal()->Assign(AValue); }
  TIWZQJQMultiSelectCustomLocal* CustomLocalIfAny() const { return FCustomLocal.get(); }
  /// The header text over the lists (the option HeaderText).
  std::string GetCaption() { return GetJQMultiSelectOptions()->GetHeaderText(); }
  void SetCaption(const std::string& AValue) { GetJQMultiSelectOptions()->SetHeaderText(AValue); }
  const TIWZQJQMultiSelectGetDataEvent& GetOnGetMultiSelectData() {
    return GetJQMultiSelectOptions()->GetOnGetMultiSelectData();
  }
  void SetOnGetMultiSelectData(const TIWZQJQMultiSelectGetDataEvent& AValue) {
    GetJQMultiSelectOptions()->SetOnGetMultiSelectData(AValue);
  }
  const TIWZQJQMultiSelectGetDataExEvent& GetOnGetMultiSelectDataEx() {
    return GetJQMultiSelectOptions()->GetOnGetMultiSelectDataEx();
  }
  void SetOnGetMultiSelectDataEx(const TIWZQJQMultiSelectGetDataExEvent& AValue) {
    GetJQMultiSelectOptions()->SetOnGetMultiSelectDataEx(AValue);
  }
  /// The image list of every item and group picture; freeing it makes every
  /// picture forget it.
  vcl::TCustomImageList* GetImages() const { return FImages; }
  void SetImages(vcl::TCustomImageList* AValue);
  /// The indexes of the selected items as decimal texts, rebuilt after a post.
  TZQStringList* GetSelectedItems();
  /// Replaces the list's content (no item changes).
  void SetSelectedItems(rtl::TStrings* AValue);

  // --- names ------------------------------------------------------------------------
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  /// The hidden input of the moves: the jQuery HTML name + "_DATA".
  std::string DataInputName() { return GetJQHTMLName() + "_DATA"; }

  // --- actions (js<Action> answers the script, <Action> queues it) -------------------
  std::string jsRefresh();
  void Refresh();
  /// Searches `AText`; without `ATriggerEvents` silently, without
  /// `AToggleInput` the search field stays as it is.
  std::string jsSearch(const std::string& AText, bool ATriggerEvents = true, bool AToggleInput = true);
  void Search(const std::string& AText, bool ATriggerEvents = true, bool AToggleInput = true);
  /// Shows the widget's texts in a locale; a shipped one is loaded first.
  std::string jsSetLocale(TIWZQJQMultiSelectOptionsLocale ALocale);
  void SetLocale(TIWZQJQMultiSelectOptionsLocale ALocale);
  /// Registers the custom texts (as they are now) and shows them.
  std::string jsSetCustomLocale();
  void SetCustomLocale();
  /// The name the custom texts are registered under: jQuery HTML name + "_custom_local".
  std::string CustomLocaleName() { return GetJQHTMLName() + "_custom_local"; }
  /// Whether the page registers the custom texts (the object exists, without a file).
  bool WritesCustomTexts() const;

  /// The widget's style sheet below the style folder (".min" without debug).
  static std::string MultiSelectCSSFile();
  /// The browser function that keeps the moves in the hidden input.
  static const std::string& UpdateFunction();

  // --- overrides --------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderScript() override;
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPostedValueName() override { return DataInputName(); }
  /// The posted moves: "sel" selects, then "unsel" unselects the items named
  /// by index; a text that is no JSON object changes nothing.
  void SetValue(const std::string& AValue) override;
  std::string GetResizeScript() override;
  void ResetJSonProps() override;
  std::string GetDocumentationLink() override { return "https://github.com/yanickrochon/jquery.uix.multiselect"; }

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  int SelectHeight();
  void AddOptionTag(iw::TIWHTMLTag* AParent, TIWZQJQMultiSelectItem* AItem, iw::TIWCompContext& AContext,
                    iw::TIWHTMLTag* ADesignStyles);
  void AddGroupIcons(iw::TIWHTMLTag* AGroup, TIWZQJQMultiSelectGroup* AGroupItem, iw::TIWCompContext& AContext);
  std::string CustomTextsLine();

  TZQOptionSlot<TIWZQJQMultiSelectOptions> FOptions;
  std::unique_ptr<TIWZQJQMultiSelectItems> FItems;
  std::unique_ptr<TIWZQJQMultiSelectGroups> FGroups;
  std::unique_ptr<TIWZQJQMultiSelectCustomLocal> FCustomLocal;
  std::unique_ptr<TZQStringList> FSelectedItems;
  bool FSelectedItemsOutOfDate = true;
  vcl::TCustomImageList* FImages = nullptr;
};

/// The published multi-select.
class TIWZQJQMultiSelect : public TIWZQJQCustomMultiSelect {
  RTL_DECLARE_CLASS(TIWZQJQMultiSelect, TIWZQJQCustomMultiSelect)

 public:
  using TIWZQJQCustomMultiSelect::TIWZQJQCustomMultiSelect;
};

}  // namespace zq
