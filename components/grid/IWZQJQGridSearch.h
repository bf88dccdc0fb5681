// The grid's search facilities and pager additions: the toolbar search (a row
// of search fields under the column headers, jqGrid's "filterToolbar"), the
// custom search (a search form in a region of its own, "filterGrid") with its
// filter model, the search dialog's options (the navigator's "searchoptions")
// with their ordered operator list, the column chooser ("columnChooser") with
// its localised texts, and the custom pager buttons and separators
// ("navButtonAdd", "navSeparatorAdd").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridColumns.h"
#include "core/framework/jqui/IWZQJQControlCursor.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"

namespace iw {
class TIWCustomRegion;
}

namespace zq {

class TIWZQJQCustomGrid;

RTL_ENUM(TIWZQJQGridSearchOp, soAND, soOR)
RTL_ENUM(TIWZQJQGridCustomSearchFormType, csftHorizontal, csftVertical)
RTL_ENUM(TIWZQJQGridButtonPosition, cbpFirst, cbpLast)

/// The operators a search dialog offers by default: all but lt, le, gt and ge.
TIWZQJQGridSearchOpts ZQGridDefaultSearchOpts();
/// Moves a written "searchoperators" list to "sopt" (replacing the set's
/// value) when the list has entries.
void ZQGridWriteSearchOperatorsAsSOpt(const ISuperObject& AJson);

/// A literal as the grid writes it (its indentation, escaping and name
/// quoting); "{}" for none.
std::string ZQGridJSonText(TIWZQJQCustomGrid* AGrid, const ISuperObject& AJson);
/// A call of the plugin on the grid's table: S.jqGrid(<args>);
std::string ZQGridPluginCall(TIWZQJQCustomGrid* AGrid, const std::string& AArgs);

// ===========================================================================
// Toolbar search
// ===========================================================================

/// What the toolbar shows for each operator in its operator menu.
inline constexpr const char* ZQGridToolbarOperands =
    "{ \"eq\" :\"==\", \"ne\":\"!\",\"lt\":\"<\",\"le\":\"<=\",\"gt\":\">\",\"ge\":\">=\",\"bw\":\"^\",\"bn\":\"!^\","
    "\"in\":\"=\",\"ni\":\"!=\",\"ew\":\"|\",\"en\":\"!@\",\"cn\":\"~\",\"nc\":\"!~\",\"nu\":\"#\",\"nn\":\"!#\" }";

/// The members of TIWZQJQGridToolbarSearch.
#define ZQ_GRID_TOOLBAR_SEARCH(X)                                                                          \
  X(gtsAutoSearch, AutoSearch, Boolean, Auto, "autosearch", ZQDef(true))                                   \
  X(gtsBeforeSearch, OnBeforeSearch, Func(TIWZQJSonFunc), Auto, "beforeSearch",                               \
    ZQDef().Args("").FixedScript(&TIWZQJQGridToolbarSearch::BeforeSearchFixed))                                \
  X(gtsAfterSearch, OnAfterSearch, Func(TIWZQJSonFunc), Auto, "afterSearch", ZQDef().Args(""))             \
  X(gtsBeforeClear, OnBeforeClear, Func(TIWZQJSonFunc), Auto, "beforeClear",                                  \
    ZQDef().Args("").FixedScript(&TIWZQJQGridToolbarSearch::BeforeClearFixed))                                 \
  X(gtsAfterClear, OnAfterClear, Func(TIWZQJSonFunc), Auto, "afterClear", ZQDef().Args(""))                \
  X(gtsSearchOnEnter, SearchOnEnter, Boolean, Auto, "searchOnEnter", ZQDef(true))                          \
  X(gtsStringResult, StringResult, Boolean, Auto, "stringResult", ZQDef(false))                            \
  X(gtsGroupOp, GroupOp, Enum(TIWZQJQGridSearchOp), Auto, "groupOp", ZQDef(soAND).Names({"AND", "OR"}))    \
  X(gtsDefaultSearch, DefaultSearch, Enum(TIWZQJQGridSearchOpt), Auto, "defaultSearch",                     \
    ZQDef(gsoBeginWith).Names(IWZQJQGridSearchOptNames()))                                                  \
  X(gtsSearchOperators, SearchOperators, Boolean, Auto, "searchOperators", ZQDef(false))                   \
  X(gtsOperandTitle, OperandTitle, String, Auto, "operandTitle", ZQDef("Click to select search operation.")) \
  X(gtsOperands, Operands, JSon, Auto, "operands", ZQDef(ZQGridToolbarOperands))
ZQ_OPTION_ENUM(TIWZQJQGridToolbarSearchMember, ZQ_GRID_TOOLBAR_SEARCH)

/// jqGrid's "filterToolbar" options. A new object searches with "contains"
/// (its member default is "begins with", so "defaultSearch":"cn" is written).
/// While active, a search or a clear of the toolbar first removes the search
/// dialog's parameters from the grid's post data.
class TIWZQJQGridToolbarSearch : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridToolbarSearch, TIWZQJSon)

 public:
  TIWZQJQGridToolbarSearch(rtl::TPersistent* AOwner, const std::string& APropName);
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_TOOLBAR_SEARCH)
  /// Whether the grid writes the toolbar (never written itself).
  bool GetActive() const { return FActive; }
  /// Switching on also makes the navigator's search dialog options exist.
  void SetActive(bool AValue);
  /// The rows' hooks: before a search and before a clear (one the search
  /// dialog did not start), the dialog's parameters leave the post data.
  static std::string BeforeSearchFixed(TIWZQJSon* AOptions, bool& ABefore);
  static std::string BeforeClearFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The owning grid (EInvalidCast outside one).
  TIWZQJQCustomGrid* GetGrid() const;
  /// The grid's "filterToolbar" call; empty while inactive.
  std::string GetRenderScript();

 private:
  bool FActive = false;
};

// ===========================================================================
// Custom search
// ===========================================================================

class TIWZQJQGridCustomSearchFilterModel;

/// The members of TIWZQJQGridCustomSearchFilterModelCol.
#define ZQ_GRID_FILTER_MODEL_COL(X)                                                                  \
  X(gcsfLabel, Label_, String, Auto, "label", ZQDef(""))                                             \
  X(gcsfName, Name, String, Setter, "name", ZQDef(""))                                               \
  X(gcsfSType, SType, Enum(TIWZQJQGridColSearchType), Auto, "stype", ZQDef(cstText).Names({"text", "select"})) \
  X(gcsfDefVal, DefVal, String, Auto, "defval", ZQDef(""))                                           \
  X(gcsfSUrl, SUrl, String, Auto, "surl", ZQDef(""))                                                 \
  X(gcsfSOpt, SOpt, String, Auto, "sopt", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGridCustomSearchFilterModelColMember, ZQ_GRID_FILTER_MODEL_COL)

/// One field of the custom search form. A new field of a list is named
/// "fltcol" and the first free number from its index.
class TIWZQJQGridCustomSearchFilterModelCol : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomSearchFilterModelCol, TIWZQJSon)

 public:
  explicit TIWZQJQGridCustomSearchFilterModelCol(rtl::TCollection* Collection);
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FILTER_MODEL_COL)
  /// Refuses an empty name, a request parameter name of the plugin and a
  /// name of another field (EIWZQJQGrid); the old name stays then.
  void SetName(const std::string& AValue);
  /// The owning list (null outside one).
  TIWZQJQGridCustomSearchFilterModel* GetFilterModel() const;
  std::string GetDisplayName() const override;
};

/// The fields of the custom search form, written as an array, with an exact
/// (case-sensitive) name index that refuses duplicates.
class TIWZQJQGridCustomSearchFilterModel : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomSearchFilterModel, TIWZQJSonList)
  friend class TIWZQJQGridCustomSearchFilterModelCol;

 public:
  TIWZQJQGridCustomSearchFilterModel(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridCustomSearchFilterModel() override;
  TIWZQJQGridCustomSearchFilterModelCol* Add() {
    return static_cast<TIWZQJQGridCustomSearchFilterModelCol*>(TIWZQJSonList::Add());
  }
  TIWZQJQGridCustomSearchFilterModelCol* Insert(int AIndex) {
    return static_cast<TIWZQJQGridCustomSearchFilterModelCol*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQGridCustomSearchFilterModelCol* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridCustomSearchFilterModelCol*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// The field of that exact name; null when none.
  TIWZQJQGridCustomSearchFilterModelCol* GetItemByName(const std::string& AName) const;

 private:
  void Rename(TIWZQJQGridCustomSearchFilterModelCol* ACol, const std::string& AOld, const std::string& ANew);
  void Forget(TIWZQJQGridCustomSearchFilterModelCol* ACol);
  std::map<std::string, TIWZQJQGridCustomSearchFilterModelCol*> FNames;
};

/// The members of TIWZQJQGridCustomSearch.
#define ZQ_GRID_CUSTOM_SEARCH(X)                                                                           \
  X(gcusGridModel, GridModel, Boolean, Auto, "gridModel", ZQDef(false))                                    \
  X(gcusGridNames, GridNames, Boolean, Auto, "gridNames", ZQDef(false))                                    \
  X(gcusGridToolbar, GridToolbar, Boolean, Auto, "gridToolbar", ZQDef(false))                              \
  X(gcusFilterModel, FilterModel, ObjList(TIWZQJQGridCustomSearchFilterModel), Auto, "filterModel", ZQDef()) \
  X(gcusFormType, FormType, Enum(TIWZQJQGridCustomSearchFormType), Auto, "formtype",                        \
    ZQDef(csftHorizontal).Names({"horizontal", "vertical"}))                                                \
  X(gcusAutoSearch, AutoSearch, Boolean, Auto, "autosearch", ZQDef(true))                                  \
  X(gcusFormClass, FormClass, String, Auto, "formclass", ZQDef("filterform"))                              \
  X(gcusTableClass, TableClass, String, Auto, "tableclass", ZQDef("filtertable"))                          \
  X(gcusButtonClass, ButtonClass, String, Auto, "buttonclass", ZQDef("filterbutton"))                      \
  X(gcusSearchButton, SearchButton, String, Auto, "searchButton", ZQDef("Search"))                         \
  X(gcusClearButton, ClearButton, String, Auto, "clearButton", ZQDef("Clear"))                             \
  X(gcusEnableSearch, EnableSearch, Boolean, Auto, "enableSearch", ZQDef(false))                           \
  X(gcusEnableClear, EnableClear, Boolean, Auto, "enableClear", ZQDef(false))                              \
  X(gcusBeforeSearch, OnBeforeSearch, Func(TIWZQJSonFunc), Auto, "beforeSearch", ZQDef().Args(""))         \
  X(gcusAfterSearch, OnAfterSearch, Func(TIWZQJSonFunc), Auto, "afterSearch", ZQDef().Args(""))            \
  X(gcusBeforeClear, OnBeforeClear, Func(TIWZQJSonFunc), Auto, "beforeClear", ZQDef().Args(""))            \
  X(gcusAfterClear, OnAfterClear, Func(TIWZQJSonFunc), Auto, "afterClear", ZQDef().Args(""))               \
  X(gcusUrl, Url, String, Auto, "url", ZQDef(""))                                                          \
  X(gcusMarkSearched, MarkSearched, Boolean, Auto, "marksearched", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQGridCustomSearchMember, ZQ_GRID_CUSTOM_SEARCH)

/// jqGrid's "filterGrid" options: a search form in `Region` (or, without
/// one, in the grid's own element N_SEARCH). A freed region clears `Region`.
class TIWZQJQGridCustomSearch : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomSearch, TIWZQJSon)

 public:
  TIWZQJQGridCustomSearch(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridCustomSearch() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_CUSTOM_SEARCH)
  /// Whether the grid writes the form (never written itself).
  bool GetActive() const { return FActive; }
  void SetActive(bool AValue) { FActive = AValue; }
  /// The region that holds the form; null when none or after it was freed.
  iw::TIWCustomRegion* GetRegion() const;
  void SetRegion(iw::TIWCustomRegion* AValue);
  /// The owning grid (EInvalidCast outside one).
  TIWZQJQCustomGrid* GetGrid() const;
  /// The selector of the form's element: the region's, else N_SEARCH.
  std::string GetFormSelector();
  /// The "filterGrid" call on the form's element; empty while inactive.
  std::string GetRenderScript();

 private:
  bool FActive = false;
  TIWZQComponentRef FRegion;
};

// ===========================================================================
// Search dialog
// ===========================================================================

/// The members of TIWZQJQGridNavSearchFormOptions.
#define ZQ_GRID_NAV_SEARCH_FORM(X)                                                                         \
  X(gnsfAfterShowSearch, OnAfterShowSearch, Func(TIWZQJSonFunc), Auto, "afterShowSearch", ZQDef().Args("")) \
  X(gnsfBeforeShowSearch, OnBeforeShowSearch, Func(TIWZQJSonFunc), Auto, "beforeShowSearch", ZQDef().Args("")) \
  X(gnsfCloseAfterSearch, CloseAfterSearch, Boolean, Auto, "closeAfterSearch", ZQDef(false))               \
  X(gnsfCloseAfterReset, CloseAfterReset, Boolean, Auto, "closeAfterReset", ZQDef(false))                  \
  X(gnsfDrag, Drag, Boolean, Auto, "drag", ZQDef(false))                                                   \
  X(gnsfResize, Resize, Boolean, Auto, "resize", ZQDef(true))                                              \
  X(gnsfModal, Modal, Boolean, Auto, "modal", ZQDef(false))                                                \
  X(gnsfWidth, Width, Integer, Auto, "width", ZQDef(450))                                                  \
  X(gnsfHeight, Height, String, Auto, "height", ZQDef("auto"))                                             \
  X(gnsfCaption, Caption, String, Auto, "caption", ZQDef(""))                                              \
  X(gnsfShowQuery, ShowQuery, Boolean, Auto, "showQuery", ZQDef(false))                                    \
  X(gnsfFind, Find, String, Auto, "Find", ZQDef(""))                                                       \
  X(gnsfMultipleSearch, MultipleSearch, Boolean, Auto, "multipleSearch", ZQDef(false))                     \
  X(gnsfMultipleGroup, MultipleGroup, Boolean, Auto, "multipleGroup", ZQDef(false))                        \
  X(gnsfOData, OData, SimpleArray, Auto, "odata", ZQDef().Quoted())                                        \
  X(gnsfOnClose, OnClose, Func(TIWZQJSonFunc), Auto, "onClose", ZQDef().Args(""))                          \
  X(gnsfAfterRedraw, OnAfterRedraw, Func(TIWZQJSonFunc), Auto, "afterRedraw", ZQDef().Args(""))            \
  X(gnsfOnSearch, OnSearch, Func(TIWZQJSonFunc), Auto, "onSearch",                                         \
    ZQDef().Args("").FixedScript(&TIWZQJQGridNavSearchFormOptions::ClearToolbarFixed))                     \
  X(gnsfOnReset, OnReset, Func(TIWZQJSonFunc), Auto, "onReset",                                            \
    ZQDef().Args("").FixedScript(&TIWZQJQGridNavSearchFormOptions::ClearToolbarFixed))                     \
  X(gnsfCloseOnEscape, CloseOnEscape, Boolean, Auto, "closeOnEscape", ZQDef(false))                        \
  X(gnsfOnInitializeSearch, OnInitializeSearch, Func(TIWZQJSonFunc), Auto, "onInitializeSearch", ZQDef().Args("")) \
  X(gnsfShowOnLoad, ShowOnLoad, Boolean, Auto, "showOnLoad", ZQDef(false))                                 \
  X(gnsfErrorcheck, Errorcheck, Boolean, Auto, "errorcheck", ZQDef(true))                                  \
  X(gnsfReset, Reset, String, Auto, "Reset", ZQDef(""))                                                    \
  X(gnsfSField, sField, String, Auto, "sField", ZQDef(""))                                                 \
  X(gnsfSFilter, sFilter, String, Auto, "sFilter", ZQDef(""))                                              \
  X(gnsfSOper, sOper, String, Auto, "sOper", ZQDef(""))                                                    \
  X(gnsfSOpt, SOpt, EnumSet(TIWZQJQGridSearchOpt), Auto, "sopt", ZQDef(0x3FC3).Names(IWZQJQGridSearchOptNames())) \
  X(gnsfSearchOperators, SearchOperators, ObjList(TIWZQJQGridSearchOperators), Auto, "searchoperators", ZQDef()) \
  X(gnsfSValue, sValue, String, Auto, "sValue", ZQDef(""))                                                 \
  X(gnsfOverlay, Overlay, Integer, Auto, "overlay", ZQDef(10))                                             \
  X(gnsfLayer, Layer, String, Auto, "layer", ZQDef(""))                                                    \
  X(gnsfTmplNames, TmplNames, SimpleArray, Auto, "tmplNames", ZQDef().Quoted())                            \
  X(gnsfTmplLabel, TmplLabel, String, Auto, "tmplLabel", ZQDef("Template:"))                               \
  X(gnsfRecreateFilter, RecreateFilter, Boolean, Auto, "recreateFilter", ZQDef(false))                     \
  X(gnsfLeft, Left, Integer, Auto, "left", ZQDef(0))                                                       \
  X(gnsfTop, Top, Integer, Auto, "top", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQGridNavSearchFormOptionsMember, ZQ_GRID_NAV_SEARCH_FORM)

/// The search dialog's options ("searchGrid"). An operator list with
/// entries is written as "sopt" in place of the set. While the grid's
/// toolbar search is active, a search or reset in the dialog first empties
/// the toolbar's fields.
class TIWZQJQGridNavSearchFormOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridNavSearchFormOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_NAV_SEARCH_FORM)
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
  /// The hook of "onSearch" and "onReset": the active toolbar's fields
  /// emptied first.
  static std::string ClearToolbarFixed(TIWZQJSon* AOptions, bool& ABefore);
};

// ===========================================================================
// Column chooser
// ===========================================================================

/// The members of TIWZQJQGridColumnChooserLocal.
#define ZQ_GRID_COLUMN_CHOOSER_LOCAL(X)                                  \
  X(gcclAddAll, AddAll, String, Auto, "addAll", ZQDef("Add all"))        \
  X(gcclRemoveAll, RemoveAll, String, Auto, "removeAll", ZQDef("Remove all")) \
  X(gcclItemsCount, ItemsCount, String, Auto, "itemsCount", ZQDef("items selected"))
ZQ_OPTION_ENUM(TIWZQJQGridColumnChooserLocalMember, ZQ_GRID_COLUMN_CHOOSER_LOCAL)

/// The texts of the chooser's two-list dialog (ui.multiselect's locale).
class TIWZQJQGridColumnChooserLocal : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColumnChooserLocal, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COLUMN_CHOOSER_LOCAL)
};

/// The members of TIWZQJQGridColumnChooser.
#define ZQ_GRID_COLUMN_CHOOSER(X)                                                                         \
  X(gccTitle, Title, String, Auto, "title", ZQDef(""))                                                    \
  X(gccWidth, Width, Integer, Auto, "width", ZQDef(420))                                                  \
  X(gccHeight, Height, Integer, Auto, "height", ZQDef(240))                                               \
  X(gccClsName, ClsName, String, Auto, "classname", ZQDef(""))                                            \
  X(gccDone, OnDone, Func(TIWZQJSonFunc), Auto, "done",                                                  \
    ZQDef().Args("perm").FixedScript(&TIWZQJQGridColumnChooser::DoneFixed))                              \
  X(gccMSel, MSel, JSon, Auto, "msel", ZQDef("\"multiselect\""))                                          \
  X(gccDlog, Dlog, JSon, Auto, "dlog", ZQDef("\"dialog\""))                                               \
  X(gccDlogOpts, Dlog_Opts, JSon, Auto, "dialog_opts", ZQDef("null"))                                     \
  X(gccCleanup, OnCleanup, Func(TIWZQJSonFunc), Auto, "cleanup", ZQDef().Args(""))                       \
  X(gccMultiSelectDlg, MultiSelectDlg, Boolean, Auto, "MultiSelectDlg", ZQDef(false).ServerOnly())        \
  X(gccReloadOnDone, ReloadOnDone, Boolean, Auto, "ReloadOnDone", ZQDef(true).ServerOnly())               \
  X(gccLocalization, Localization, Obj(TIWZQJQGridColumnChooserLocal), Auto, "local", ZQDef().ServerOnly()) \
  X(gccTriggerResizeAfterDone, TriggerResizeAfterDone, Boolean, Auto, "triggerResizeAfterDone", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQGridColumnChooserMember, ZQ_GRID_COLUMN_CHOOSER)

/// jqGrid's "columnChooser" options. After the developer's "done" script the
/// chosen permutation is applied and the hidden columns and the column order
/// go to the server (N_HIDDENCOLS, N_COLPOS); the grid reloads unless
/// `ReloadOnDone` is off.
class TIWZQJQGridColumnChooser : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColumnChooser, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COLUMN_CHOOSER)
  /// The row's hook of "done": the hidden columns and the order to the
  /// server (and the layout's cookies), the reload.
  static std::string DoneFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The owning grid (EInvalidCast outside one).
  TIWZQJQCustomGrid* GetGrid() const;
  /// Opens the chooser in the browser.
  void Trigger();
  /// The script that gives ui.multiselect the localised texts (its three
  /// lines); nothing while the two-list dialog is off or every text keeps
  /// its default.
  void WriteLocalization(TZQWidgetOps& AOps);
  /// The same as a text, each line ended with the debug line break.
  std::string GetLocalizationScript();
};

// ===========================================================================
// Custom pager buttons
// ===========================================================================

/// The members of TIWZQJQGridCustomButtonSep.
#define ZQ_GRID_CUSTOM_BUTTON_SEP(X)                                                    \
  X(gcbsIsSeparator, IsSeparator, Boolean, Auto, "isSeparator", ZQDef(false).ServerOnly()) \
  X(gcbsSepClass, SepClass, String, Auto, "sepclass", ZQDef("ui-separator"))            \
  X(gcbsSepContent, SepContent, String, Auto, "sepcontent", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGridCustomButtonSepMember, ZQ_GRID_CUSTOM_BUTTON_SEP)

/// A separator's options ("navSeparatorAdd"); a button whose separator is on
/// is a separator, not a button.
class TIWZQJQGridCustomButtonSep : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomButtonSep, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_CUSTOM_BUTTON_SEP)
};

/// The members of TIWZQJQGridCustomButton.
#define ZQ_GRID_CUSTOM_BUTTON(X)                                                                         \
  X(gcbCaption, Caption, String, Auto, "caption", ZQDef("newButton"))                                    \
  X(gcbButtonIcon, ButtonIcon, String, Auto, "buttonicon", ZQDef("none"))                                \
  X(gcbOnClickButton, OnClickButton, Func(TIWZQJSonFunc), Auto, "onClickButton", ZQDef().Args(""))       \
  X(gcbPosition, Position, Enum(TIWZQJQGridButtonPosition), Auto, "position",                            \
    ZQDef(cbpLast).Names({"first", "last"}))                                                             \
  X(gcbTitle, Title, String, Auto, "title", ZQDef(""))                                                   \
  X(gcbCursor, Cursor, Enum(TIWZQJQCursorTypes), Auto, "cursor", ZQDef(jqctPointer).Names(ZQCursorTypeStrings())) \
  X(gcbId, Id, String, Auto, "id", ZQDef(""))                                                            \
  X(gcbSeparator, Separator, Obj(TIWZQJQGridCustomButtonSep), Auto, "sepParameters", ZQDef().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGridCustomButtonMember, ZQ_GRID_CUSTOM_BUTTON)

/// One custom pager button ("navButtonAdd") or separator.
class TIWZQJQGridCustomButton : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomButton, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_CUSTOM_BUTTON)
  /// Whether this entry is a separator.
  bool GetIsSeparator();
  /// The plugin method that adds the entry: "navSeparatorAdd" or "navButtonAdd".
  std::string GetAddMethod();
  /// The entry's options: the separator's for a separator, else the button's.
  ISuperObject GetAddOptions();
};

/// The custom pager buttons and separators, in the order they are added.
class TIWZQJQGridCustomButtons : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomButtons, TIWZQJSonList)

 public:
  TIWZQJQGridCustomButtons(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGridCustomButton* Add() { return static_cast<TIWZQJQGridCustomButton*>(TIWZQJSonList::Add()); }
  TIWZQJQGridCustomButton* Insert(int AIndex) {
    return static_cast<TIWZQJQGridCustomButton*>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQGridCustomButton* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridCustomButton*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// The owning grid (EInvalidCast outside one).
  TIWZQJQCustomGrid* GetGrid() const;
  /// The calls that add each entry to the pager, in list order, and again
  /// to the top pager while the navigator is cloned there.
  std::vector<std::string> GetRenderScripts();
};

}  // namespace zq
