// The grid's columns: one option object per column, written as one entry of
// jqGrid's "colModel", and the column list with its name index (exact,
// case-sensitive, no duplicates), the request parameter names no column may
// bear and the display order (the position list). The column's search
// options and rules live here too; the editing, form and format options are
// declared as the classes the members hold and get their members with the
// editing options and the formatters.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace iw {
class TIWApplication;
class THttpRequest;
class THttpReply;
}  // namespace iw
namespace vcl {
class TControl;
class TPicture;
}  // namespace vcl

namespace zq {

class TIWZQStyle;

/// The grid's own failures (bad column names among them).
RTL_DECLARE_EXCEPTION(EIWZQJQGrid, EIWZQJQuery);

RTL_ENUM(TIWZQJQGridAlign, gaLeft, gaCenter, gaRight)
RTL_ENUM(TIWZQJQGridColEditType, gcetText, gcetTextArea, gcetSelect, gcetCheckBox, gcetPassword, gcetButton,
         gcetImage, gcetFile, gcetCustom)
RTL_ENUM(TIWZQJQGridColFirstSortOrder, gcfsoDefault, gcfsoAsc, gcfsoDesc)
RTL_ENUM(TIWZQJQGridColSearchType, cstText, cstSelect)
RTL_ENUM(TIWZQJQGridColSummaryType, gcstNone, gcstSum, gcstAvg, gcstCount, gcstMin, gcstMax, gcstCustom)
/// The fourteen search operators, written as jqGrid's texts.
RTL_ENUM(TIWZQJQGridSearchOpt, gsoEqual, gsoNotEqual, gsoLess, gsoLessEqual, gsoGreat, gsoGreatEqual,
         gsoBeginWith, gsoDoesntBegin, gsoIsIn, gsoIsNotIn, gsoEndsWith, gsoDoesntEndsWith, gsoContains,
         gsoDoesntContain)
using TIWZQJQGridSearchOpts = rtl::TSet<TIWZQJQGridSearchOpt>;

/// The operators' texts, by ordinal.
const TZQStringArray& IWZQJQGridSearchOptNames();
/// The request parameter names of the plugin ("oper", "id", "_search", "nd",
/// "rows", "page", "sidx", "sord"), sorted; compared case-sensitively.
const std::vector<std::string>& ZQGridReservedNames();
/// Whether `AName` is one of them.
bool ZQGridIsReservedName(const std::string& AName);

/// The files of the pictures the server makes for grid cells: one file of
/// the session's cache per key (a row, or a row and a field), served from the
/// same URL for as long as the picture stays the same, so that the cell and
/// its preview can both fetch it and the next page of rows makes no new file.
/// A changed picture gets a new file; the one it replaces is deleted.
class TZQGridPictureFiles {
 public:
  /// The URL of `ABytes` under `AKey`; a new file has the extension `AExt`
  /// ("png" or ".png"; "" is ".tmp"). Raises rtl::EFCreateError when the file
  /// cannot be written.
  std::string Url(iw::TIWApplication* ASession, const std::string& AKey, const std::string& ABytes,
                  const std::string& AExt);

 private:
  struct TFile {
    std::size_t Hash = 0;
    std::string FileName;
    std::string Url;
  };
  std::map<std::string, TFile> FFiles;
};

class TIWZQJQGridCol;
class TIWZQJQGridColModel;
class TIWZQJQGridOptions;


/// The members of TIWZQJQGridSearchOperator.
#define ZQ_GRID_SEARCH_OPERATOR(X)                                                 \
  X(gsopOperation, Operation, Enum(TIWZQJQGridSearchOpt), Auto, "op",              \
    ZQDef(gsoEqual).Names(IWZQJQGridSearchOptNames()))
ZQ_OPTION_ENUM(TIWZQJQGridSearchOperatorMember, ZQ_GRID_SEARCH_OPERATOR)

/// One operator of an ordered operator list.
class TIWZQJQGridSearchOperator : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridSearchOperator, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_SEARCH_OPERATOR)
};

/// Search operators in the order the developer lists them, written as an
/// array of their texts (["cn","eq"]).
class TIWZQJQGridSearchOperators : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGridSearchOperators, TIWZQJSonList)
 public:
  TIWZQJQGridSearchOperators(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQGridSearchOperator* Add() { return static_cast<TIWZQJQGridSearchOperator*>(TIWZQJSonList::Add()); }
  TIWZQJQGridSearchOperator* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridSearchOperator*>(TIWZQJSonList::GetItem(AIndex));
  }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
};

/// The members of TIWZQJQGridColSearchOptions.
#define ZQ_GRID_COL_SEARCH_OPTIONS(X)                                                                   \
  X(gcsoDataUrl, DataUrl, String, Auto, "dataUrl", ZQDef("").Value(&TIWZQJQGridColSearchOptions::DataUrlValue)) \
  X(gcsoBuildSelect, OnBuildSelect, Func(TIWZQJSonFunc), Auto, "buildSelect", ZQDef().Args(""))         \
  X(gcsoDataInit, OnDataInit, Func(TIWZQJSonFunc), Auto, "dataInit", ZQDef().Args("obj"))               \
  X(gcsoAttr, Attr, DynObjList, Auto, "attr", ZQDef())                                                  \
  X(gcsoSearchHidden, SearchHidden, Boolean, Auto, "searchhidden", ZQDef(false))                        \
  X(gcsoSOpt, SOpt, EnumSet(TIWZQJQGridSearchOpt), Auto, "sopt",                                        \
    ZQDef(0).Names(IWZQJQGridSearchOptNames()))                                                         \
  X(gcsoSearchOperators, SearchOperators, ObjList(TIWZQJQGridSearchOperators), Auto, "searchoperators", \
    ZQDef())                                                                                            \
  X(gcsoDefaultValue, DefaultValue, String, Auto, "defaultValue", ZQDef(""))                            \
  X(gcsoValue, Value, String, Auto, "value", ZQDef(""))                                                 \
  X(gcsoCustomElement, OnCustomElement, Func(TIWZQJSonFunc), Auto, "custom_element",                    \
    ZQDef().Args("value, options"))                                                                     \
  X(gcsoCustomValue, OnCustomValue, Func(TIWZQJSonFunc), Auto, "custom_value",                          \
    ZQDef().Args("elem, operation, value"))                                                             \
  X(gcsoClearSearch, ClearSearch, Boolean, Auto, "clearSearch", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQGridColSearchOptionsMember, ZQ_GRID_COL_SEARCH_OPTIONS)

/// jqGrid's "searchoptions" of a column. A new object offers every operator
/// but lt, le, gt and ge; an operator list, when it has entries, is written
/// as "sopt" in place of the set.
class TIWZQJQGridColSearchOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColSearchOptions, TIWZQJSon)
 public:
  TIWZQJQGridColSearchOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COL_SEARCH_OPTIONS)
  /// The owning column (null outside a column).
  TIWZQJQGridCol* GetCol() const;
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;
  /// The row's hook: "dataUrl" as the column's search-list address when the
  /// developer left it and "value" empty and the column fills its search
  /// list on the server.
  static bool DataUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
};

/// The members of TIWZQJQGridColSearchRules.
#define ZQ_GRID_COL_SEARCH_RULES(X)                                                   \
  X(gcsrRequired, Required, Boolean, Auto, "required", ZQDef(false))                  \
  X(gcsrNumber, Number, Boolean, Auto, "number", ZQDef(false))                        \
  X(gcsrInteger, Integer_, Boolean, Auto, "integer", ZQDef(false))                    \
  X(gcsrMinValue, MinValue, Integer, Auto, "minValue", ZQDef(0))                      \
  X(gcsrMaxValue, MaxValue, Integer, Auto, "maxValue", ZQDef(0))                      \
  X(gcsrEMail, EMail, Boolean, Auto, "email", ZQDef(false))                           \
  X(gcsrUrl, Url, Boolean, Auto, "url", ZQDef(false))                                 \
  X(gcsrDate, Date, Boolean, Auto, "date", ZQDef(false))                              \
  X(gcsrTime, Time, Boolean, Auto, "time", ZQDef(false))                              \
  X(gcsrCustom, Custom, Boolean, Auto, "custom", ZQDef(false))                        \
  X(gcsrCustomFunc, OnCustom, Func(TIWZQJSonFunc), Auto, "custom_func", ZQDef().Args("value,name"))
ZQ_OPTION_ENUM(TIWZQJQGridColSearchRulesMember, ZQ_GRID_COL_SEARCH_RULES)

/// jqGrid's "searchrules" of a column; the bounds count (are stored and
/// written) only while "integer" is on.
class TIWZQJQGridColSearchRules : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColSearchRules, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COL_SEARCH_RULES)
  bool IsBoundStored(int AIndex);
};

/// The members of TIWZQJQGridCol.
#define ZQ_GRID_COL(X)                                                                                          \
  X(gcAlign, Align, Enum(TIWZQJQGridAlign), Auto, "align", ZQDef(gaLeft).Names({"left", "center", "right"}))    \
  X(gcCellAttr, OnCellAttr, Func(TIWZQJSonFunc), Auto, "cellattr", ZQDef().Args("rowId,val,rawObject,cm,rdata")) \
  X(gcClasses, Classes, SimpleArray, Auto, "classes", ZQDef().Quoted())                                         \
  X(gcDateFmt, DateFmt, String, Auto, "datefmt", ZQDef("Y-m-d"))                                                \
  X(gcDefVal, DefVal, String, Auto, "defval", ZQDef(""))                                                        \
  X(gcEditable, Editable, Boolean, Auto, "editable", ZQDef(false))                                              \
  X(gcEditOptions, EditOptions, Obj(TIWZQJQGridColEditOptions), Auto, "editoptions", ZQDef())                   \
  X(gcEditRules, EditRules, Obj(TIWZQJQGridColEditRules), Auto, "editrules", ZQDef())                           \
  X(gcEditType, EditType, Enum(TIWZQJQGridColEditType), Setter, "edittype",                                       \
    ZQDef(gcetText).Names({"text", "textarea", "select", "checkbox", "password", "button", "image", "file",     \
                           "custom"}))                                                                          \
  X(gcFirstSortOrder, FirstSortOrder, Enum(TIWZQJQGridColFirstSortOrder), Auto, "firstsortorder",               \
    ZQDef(gcfsoDefault).Names({"null", "asc", "desc"}))                                                         \
  X(gcFixed, Fixed, Boolean, Auto, "fixed", ZQDef(false))                                                       \
  X(gcFormOptions, FormOptions, Obj(TIWZQJQGridColFormOptions), Auto, "formoptions", ZQDef())                   \
  X(gcFrozen, Frozen, Boolean, Auto, "frozen", ZQDef(false))                                                    \
  X(gcHideDlg, HideDlg, Boolean, Auto, "hidedlg", ZQDef(false))                                                 \
  X(gcHidden, Hidden, Boolean, Auto, "hidden", ZQDef(false))                                                    \
  X(gcIdx, Idx, String, Auto, "index", ZQDef(""))                                                               \
  X(gcJsonMap, JsonMap, String, Auto, "jsonmap", ZQDef(""))                                                     \
  X(gcKey, Key, Boolean, Setter, "key", ZQDef(false))                                                           \
  X(gcLabel, Label_, String, Auto, "label", ZQDef(""))                                                          \
  X(gcName, Name, String, Setter, "name", ZQDef(""))                                                            \
  X(gcResizable, Resizable, Boolean, Auto, "resizable", ZQDef(true))                                            \
  X(gcSearch, Search, Boolean, Auto, "search", ZQDef(true))                                                     \
  X(gcSearchOptions, SearchOptions, Obj(TIWZQJQGridColSearchOptions), Auto, "searchoptions", ZQDef())           \
  X(gcSortable, Sortable, Boolean, Auto, "sortable", ZQDef(true))                                               \
  X(gcSType, SType, Enum(TIWZQJQGridColSearchType), Setter, "stype", ZQDef(cstText).Names({"text", "select"}))  \
  X(gcSUrl, SUrl, String, Auto, "surl", ZQDef("").Value(&TIWZQJQGridCol::SUrlValue))                           \
  X(gcTitle, Title, Boolean, Auto, "title", ZQDef(true))                                                        \
  X(gcWidth, Width, Integer, Auto, "width", ZQDef(150))                                                         \
  X(gcXmlMap, XmlMap, String, Auto, "xmlmap", ZQDef(""))                                                        \
  X(gcViewable, Viewable, Boolean, Auto, "viewable", ZQDef(true))                                               \
  X(gcCaption, Caption, String, Auto, "caption", ZQDef("").Owner())                                             \
  X(gcSearchRules, SearchRules, Obj(TIWZQJQGridColSearchRules), Auto, "searchrules", ZQDef())                   \
  X(gcFormatter, Formatter, Enum(TIWZQJQGridColFormatter), Setter, "formatter",                                 \
    ZQDef(gcfNone).Names(IWZQJQGridColFormatterNames()).Value(&TIWZQJQGridCol::FormatterValue))               \
  X(gcFormatOptions, FormatOptions, Obj(TIWZQJQGridColFormatOptions), Auto, "formatoptions", ZQDef().Dynamic()) \
  X(gcSummaryType, SummaryType, Enum(TIWZQJQGridColSummaryType), Auto, "summaryType",                           \
    ZQDef(gcstNone).Names({"", "sum", "avg", "count", "min", "max", "custom"})                                  \
        .Value(&TIWZQJQGridCol::SummaryTypeValue))                                                              \
  X(gcSummaryTpl, SummaryTpl, String, Auto, "summaryTpl", ZQDef("{0}"))                                         \
  X(gcProviderName, ProviderName, String, Auto, "providername", ZQDef("").ServerOnly())                         \
  X(gcUnformat, OnUnformat, Func(TIWZQJSonFunc), Auto, "unformat",                                             \
    ZQDef().Args("cellvalue,options,cell").FixedScript(&TIWZQJQGridCol::UnformatFixed).Value(&TIWZQJQGridCol::UnformatValue)) \
  X(gcSQLPrefix, SQLPrefix, String, Auto, "SQLPrefix", ZQDef("").ServerOnly().Unchangeable())                   \
  X(gcSQLFieldName, SQLFieldName, String, Auto, "SQLFieldName", ZQDef("").ServerOnly().Unchangeable())          \
  X(gcCaptionAlign, CaptionAlign, Enum(TIWZQJQGridAlign), Auto, "captionAlign",                                 \
    ZQDef(gaCenter).Names({"left", "center", "right"}))
ZQ_OPTION_ENUM(TIWZQJQGridColMember, ZQ_GRID_COL)

/// What an image cell shows besides its picture.
struct TIWZQJQGridColImageProps {
  std::string Title;
  std::string AltTitle;
  int Width = 0;
  int Height = 0;
  std::string CssClass;
  /// Made for OnGetImageEx when missing.
  std::shared_ptr<TIWZQStyle> Style;
};

/// Fills `AData` with the name=value lines of a select list.
using TIWZQJQGridColGetSelectDataEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridCol* ACol, rtl::TStrings* AData)>;
/// The picture of an image cell: a picture the handler makes, or an address.
using TIWZQJQGridColGetImageEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridCol* ACol, const std::string& ARowId,
                        const std::string& ACellValue, std::unique_ptr<vcl::TPicture>& APicture,
                        std::string& AImgUrl, std::string& ATitle, std::string& AAltTitle)>;
using TIWZQJQGridColGetImageExEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridCol* ACol, const std::string& ARowId,
                        const std::string& ACellValue, std::unique_ptr<vcl::TPicture>& APicture,
                        std::string& AImgUrl, TIWZQJQGridColImageProps& AImageProps)>;
/// The address of a link cell.
using TIWZQJQGridColGetLinkEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridCol* ACol,
                                                       const std::string& ARowId, const std::string& ACellValue,
                                                       std::string& AUrl)>;
/// The column's control template is about to show a row's value.
using TIWZQJQGridColUpdateControlEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridCol* ACol,
                                                             const std::string& ARowId, const std::string& ACellValue)>;
/// A row's own copy of the control is about to show its value.
using TIWZQJQGridColUpdateCellControlEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridCol* ACol, vcl::TControl* AControl, int ARowIdx,
                        const std::string& ARowId, const std::string& ACellValue, bool& AResizeCell)>;

/// One column of the grid.
class TIWZQJQGridCol : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridCol, TIWZQJSon)

 public:
  explicit TIWZQJQGridCol(rtl::TCollection* Collection);
  void AfterConstruction() override;
  /// Leaves the name index and the position list.
  void BeforeDestruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_COL)

  /// Refuses an empty or reserved name and a name another column of the
  /// list has (the column then keeps its old name); "index" follows "name".
  void SetName(const std::string& AValue);
  /// On: clears "key" on every other column of the list.
  void SetKey(bool AValue);
  /// A different formatter replaces the format options with a new, empty
  /// object of the formatter's class.
  void SetFormatter(TIWZQJQGridColFormatter AValue);

  /// The owning list (null outside one).
  TIWZQJQGridColModel* GetColModel() const;
  /// `ProviderName` when set, else `Name`.
  std::string GetMappingName();
  /// `SQLFieldName` when set, else the mapping name; with `SQLPrefix` the
  /// prefix, "." and that name.
  std::string GetSQLName();
  std::string GetDisplayName() const override;
  /// The format-option class of a formatter.
  virtual TIWZQJQGridColFormatOptionsClass GetFormatterOptionsClass(TIWZQJQGridColFormatter AFormatter);
  /// The format options as the class of a formatter (or a subclass of it);
  /// EInvalidCast for another class.
  template <class C>
  C* GetFormatOptionsAs() {
    if (auto* o = dynamic_cast<C*>(GetFormatOptions())) return o;
    throw rtl::EInvalidCast("Invalid class typecast");
  }
  auto* GetFormatOptionsInteger() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsInteger>(); }
  auto* GetFormatOptionsNumber() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsNumber>(); }
  auto* GetFormatOptionsCurrency() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsCurrency>(); }
  auto* GetFormatOptionsDate() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsDate>(); }
  auto* GetFormatOptionsTime() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsTime>(); }
  auto* GetFormatOptionsDateTime() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsDateTime>(); }
  auto* GetFormatOptionsEMail() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsEmail>(); }
  auto* GetFormatOptionsLink() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsLink>(); }
  auto* GetFormatOptionsGetData() { return GetFormatOptionsAs<TIWZQJQGridColFormatGetData>(); }
  auto* GetFormatOptionsShowLink() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsShowLink>(); }
  auto* GetFormatOptionsCheckBox() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsCheckBox>(); }
  auto* GetFormatOptionsSelect() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsSelect>(); }
  auto* GetFormatOptionsActions() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsActions>(); }
  auto* GetFormatOptionsImage() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsImage>(); }
  auto* GetFormatOptionsStaticImage() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsStaticImage>(); }
  auto* GetFormatOptionsLinkClick() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsLinkClick>(); }
  auto* GetFormatOptionsControl() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsControl>(); }
  auto* GetFormatOptionsFunction() { return GetFormatOptionsAs<TIWZQJQGridColFormatOptionsFunction>(); }

  /// The place in display order (-1 outside a list).
  int GetPosition() const;
  /// Moves the column in display order; while the grid loads its form file
  /// the value is only kept as the load position.
  void SetPosition(int AValue);
  bool IsPositionStored() const { return GetPosition() != GetIndex(); }
  int GetLoadPosition() const { return FLoadPosition; }

  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  // The rows' hooks: "surl" as the column's select-data address when the
  // developer left it empty and a select edit fills its list on the server;
  // "summaryType" a function for a custom summary; "formatter" the
  // formatter's own function where it has one; "unformat" the formatters'
  // fixed part, its function made for it also without a script of the
  // developer's.
  static bool SUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool SummaryTypeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool FormatterValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool UnformatValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static std::string UnformatFixed(TIWZQJSon* AOptions, bool& ABefore);
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;

  /// Stores the edit type; a select edit made during a callback sends the
  /// server's select-data addresses along.
  void SetEditType(TIWZQJQGridColEditType AValue);
  /// Stores the search type; the same for the search list's address.
  void SetSType(TIWZQJQGridColSearchType AValue);

  // --- server events (Sender: the grid) ---------------------------------------------------
  TIWZQJQGridColGetSelectDataEvent GetOnGetEditSelectData() const { return FOnGetEditSelectData; }
  void SetOnGetEditSelectData(const TIWZQJQGridColGetSelectDataEvent& AValue) { FOnGetEditSelectData = AValue; }
  TIWZQJQGridColGetSelectDataEvent GetOnGetSearchSelectData() const { return FOnGetSearchSelectData; }
  void SetOnGetSearchSelectData(const TIWZQJQGridColGetSelectDataEvent& AValue) { FOnGetSearchSelectData = AValue; }
  TIWZQJQGridColGetImageEvent GetOnGetImage() const { return FOnGetImage; }
  void SetOnGetImage(const TIWZQJQGridColGetImageEvent& AValue) { FOnGetImage = AValue; }
  TIWZQJQGridColGetImageExEvent GetOnGetImageEx() const { return FOnGetImageEx; }
  void SetOnGetImageEx(const TIWZQJQGridColGetImageExEvent& AValue) { FOnGetImageEx = AValue; }
  TIWZQJQGridColGetLinkEvent GetOnGetLink() const { return FOnGetLink; }
  void SetOnGetLink(const TIWZQJQGridColGetLinkEvent& AValue) { FOnGetLink = AValue; }
  TIWZQJQGridColUpdateControlEvent GetOnUpdateControl() const { return FOnUpdateControl; }
  void SetOnUpdateControl(const TIWZQJQGridColUpdateControlEvent& AValue) { FOnUpdateControl = AValue; }
  TIWZQJQGridColUpdateCellControlEvent GetOnUpdateCellControl() const { return FOnUpdateCellControl; }
  void SetOnUpdateCellControl(const TIWZQJQGridColUpdateCellControlEvent& AValue) { FOnUpdateCellControl = AValue; }

  /// The picture of an image cell: OnGetImageEx, else OnGetImage; an
  /// address they give is made a link of the application, a picture they
  /// make is served from the session's cache (TZQGridPictureFiles). False
  /// without a handler.
  virtual bool DoGetImage(const std::string& ARowId, const std::string& ACellValue, std::string& AImgUrl,
                          TIWZQJQGridColImageProps& AImageProps);
  /// OnGetLink; false without a handler.
  virtual bool DoGetLink(const std::string& ARowId, const std::string& ACellValue, std::string& AUrl);
  /// OnUpdateControl; false without a handler.
  virtual bool DoUpdateControl(const std::string& ARowId, const std::string& ACellValue);
  /// OnUpdateCellControl (AResizeCell starts False); false without a handler.
  bool DoUpdateCellControl(vcl::TControl* AControl, int ARowIdx, const std::string& ARowId,
                           const std::string& ACellValue, bool& AResizeCell);

  // --- server data addresses ------------------------------------------------------------
  /// The id the column's addresses are registered under (made on first use).
  std::string GetMapID();
  /// The select list of the edit form ("EditSelData"), of the search form
  /// ("SearchSelData") and of the column ("SelData"): registered on first
  /// use and kept; "" in design mode.
  std::string GetServerEditDataUrl();
  std::string GetServerSearchDataUrl();
  std::string GetServerDataUrl();
  /// Answers the three: a "select" element of the handler's name=value
  /// lines (names and values HTML-escaped); nothing without a handler.
  void SelectDataUrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                            iw::THttpReply* AReply);

 private:
  std::string ServerUrl(std::string& ACache, const char* AAction);
  /// With inline cell editing, an editable column's editor hands its keys
  /// to the grid (a "keydown" data event, added once).
  void AddInlineKeysEvent();
  /// The grid's session (the thread's without a grid).
  iw::TIWApplication* Session();

  int FLoadPosition = 0;
  std::string FMapID;
  std::string FEditDataUrl;
  std::string FSearchDataUrl;
  std::string FDataUrl;
  TIWZQJQGridColGetSelectDataEvent FOnGetEditSelectData;
  TIWZQJQGridColGetSelectDataEvent FOnGetSearchSelectData;
  TIWZQJQGridColGetImageEvent FOnGetImage;
  TIWZQJQGridColGetImageExEvent FOnGetImageEx;
  TZQGridPictureFiles FPictures;
  TIWZQJQGridColGetLinkEvent FOnGetLink;
  TIWZQJQGridColUpdateControlEvent FOnUpdateControl;
  TIWZQJQGridColUpdateCellControlEvent FOnUpdateCellControl;
};

/// The grid's columns: written as an array in collection order, with an
/// index on the column name and the display order.
class TIWZQJQGridColModel : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQGridColModel, TIWZQJSonList)

 public:
  TIWZQJQGridColModel(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridColModel() override;
  /// The column class of new items.
  virtual const rtl::TClassInfo* GetColClass() { return GetItemClass(); }

  TIWZQJQGridCol* Add() { return static_cast<TIWZQJQGridCol*>(TIWZQJSonList::Add()); }
  TIWZQJQGridCol* Insert(int AIndex) { return static_cast<TIWZQJQGridCol*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQGridCol* GetItem(int AIndex) const { return static_cast<TIWZQJQGridCol*>(TIWZQJSonList::GetItem(AIndex)); }
  /// The column named exactly `AName`; null when none.
  TIWZQJQGridCol* GetItemByName(const std::string& AName) const;
  /// The first column whose "index" is exactly `AIndex`; null when none.
  TIWZQJQGridCol* GetItemByIndex(const std::string& AIndex) const;
  /// The columns in display order.
  const std::vector<TIWZQJQGridCol*>& GetPosList() const { return FPosList; }
  bool GetHasFrozenCols() const;
  bool GetHasDifferentPositions() const;
  /// jqGrid's remapColumns array: the system columns in place, then place by
  /// place the index of the column shown there.
  std::string GetPosJSon(int ASystemColCount) const;
  /// The same with the system columns of the owning grid options.
  std::string GetPosJSon() const;
  /// The owning grid options (null when the list has another owner).
  TIWZQJQGridOptions* GetGridOptions() const;

 protected:
  /// A list of a column subclass.
  TIWZQJQGridColModel(rtl::TPersistent* AOwner, const std::string& APropName, const rtl::TClassInfo* AColClass);

 private:
  friend class TIWZQJQGridCol;
  void Rename(TIWZQJQGridCol* ACol, const std::string& AOld, const std::string& ANew);
  void Forget(TIWZQJQGridCol* ACol);
  std::map<std::string, TIWZQJQGridCol*> FNames;
  std::vector<TIWZQJQGridCol*> FPosList;
};

}  // namespace zq
