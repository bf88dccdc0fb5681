// The simple sub-grid of the grid: its options (jqGrid "subGridOptions") and
// its columns (jqGrid "subGridModel"). A sub-grid column is named "subcol" N
// when it is made, refuses an empty name, the grid's reserved request names
// and a name another sub-grid column has; the providers fill each sub-grid
// row with one cell per column, found by the column's mapping name.
//
// The column list is written in column form: one object whose members are
// arrays with one entry per column, in column order (the plugin reads them
// by position). The plugin reads "name", "width" and "align" for every
// column it shows, so these three arrays are always written; a width of 0
// (the default) is written as null and leaves the column's width to the
// browser.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "components/grid/IWZQJQGridColumns.h"

namespace vcl {
class TXMLDocument;
}
namespace db {
class TDataSet;
class TField;
}

namespace zq {

/// The members of TIWZQJQSubGridOptions.
#define ZQ_SUBGRID_OPTIONS(X)                                                                 \
  X(sgoPlusIcon, PlusIcon, String, Auto, "plusicon", ZQDef("ui-icon-plus"))                   \
  X(sgoMinusIcon, MinusIcon, String, Auto, "minusicon", ZQDef("ui-icon-minus"))               \
  X(sgoOpenIcon, OpenIcon, String, Auto, "openicon", ZQDef("ui-ui-icon-carat-1-sw-minus"))    \
  X(sgoExpandOnLoad, ExpandOnLoad, Boolean, Auto, "expandOnLoad", ZQDef(false))               \
  X(sgoSelectOnExpand, SelectOnExpand, Boolean, Auto, "selectOnExpand", ZQDef(false))         \
  X(sgoReloadOnExpand, ReloadOnExpand, Boolean, Auto, "reloadOnExpand", ZQDef(true))          \
  X(sgoSelectOnCollapse, SelectOnCollapse, Boolean, Auto, "selectOnCollapse", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQSubGridOptionsMember, ZQ_SUBGRID_OPTIONS)

/// jqGrid's "subGridOptions".
class TIWZQJQSubGridOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSubGridOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SUBGRID_OPTIONS)
};

/// `AProviderName` when set, else `AName`: the name under which a provider
/// finds a column's values.
std::string ZQGridMappingName(const std::string& AProviderName, const std::string& AName);
/// `ASQLFieldName` when set, else `AMappingName`; with `ASQLPrefix` the
/// prefix, "." and that name.
std::string ZQGridSQLName(const std::string& ASQLFieldName, const std::string& AMappingName,
                          const std::string& ASQLPrefix);

class TIWZQJQSubGridColModel;

/// The members of TIWZQJQSubGridCol.
#define ZQ_SUBGRID_COL(X)                                                                                   \
  X(sgcName, Name, String, Setter, "name", ZQDef(""))                                                       \
  X(sgcWidth, Width, Integer, Auto, "width", ZQDef(0))                                                      \
  X(sgcAlign, Align, Enum(TIWZQJQGridAlign), Auto, "align", ZQDef(gaLeft).Names({"left", "center", "right"})) \
  X(sgcParams, Params, JSon, Auto, "params", ZQDef("null"))                                                 \
  X(sgcMapping, Mapping, String, Auto, "mapping", ZQDef(""))                                                \
  X(sgcProviderName, ProviderName, String, Auto, "providername", ZQDef("").ServerOnly())                    \
  X(sgcSQLFieldName, SQLFieldName, String, Auto, "SQLFieldName", ZQDef("").ServerOnly().Unchangeable())     \
  X(sgcSQLPrefix, SQLPrefix, String, Auto, "SQLPrefix", ZQDef("").ServerOnly().Unchangeable())
ZQ_OPTION_ENUM(TIWZQJQSubGridColMember, ZQ_SUBGRID_COL)

/// One column of the simple sub-grid.
class TIWZQJQSubGridCol : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSubGridCol, TIWZQJSon)
 public:
  explicit TIWZQJQSubGridCol(rtl::TCollection* Collection);
  /// Names the new column "subcol" N, the first free N from its index.
  void AfterConstruction() override;
  /// Leaves the name index.
  void BeforeDestruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SUBGRID_COL)

  /// Refuses an empty or reserved name and a name another column of the
  /// list has; the column then keeps its old name.
  void SetName(const std::string& AValue);
  /// The owning list (null outside one).
  TIWZQJQSubGridColModel* GetSubGridModel() const;
  /// `ProviderName` when set, else `Name`.
  std::string GetMappingName();
  /// `SQLFieldName` when set, else the mapping name; with `SQLPrefix` the
  /// prefix, "." and that name.
  std::string GetSQLName();
  std::string GetDisplayName() const override;
};

/// The columns of the simple sub-grid, indexed by their exact names.
class TIWZQJQSubGridColModel : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQSubGridColModel, TIWZQJSonList)
 public:
  TIWZQJQSubGridColModel(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQSubGridColModel() override;
  TIWZQJQSubGridCol* Add() { return static_cast<TIWZQJQSubGridCol*>(TIWZQJSonList::Add()); }
  TIWZQJQSubGridCol* Insert(int AIndex) { return static_cast<TIWZQJQSubGridCol*>(TIWZQJSonList::Insert(AIndex)); }
  TIWZQJQSubGridCol* GetItem(int AIndex) const {
    return static_cast<TIWZQJQSubGridCol*>(TIWZQJSonList::GetItem(AIndex));
  }
  /// The column named exactly `AName`; null when none.
  TIWZQJQSubGridCol* GetItemByName(const std::string& AName) const;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                         bool AOnlyCount) override;

 private:
  friend class TIWZQJQSubGridCol;
  void Rename(TIWZQJQSubGridCol* ACol, const std::string& AOld, const std::string& ANew);
  void Forget(TIWZQJQSubGridCol* ACol);
  std::map<std::string, TIWZQJQSubGridCol*> FNames;
};

/// The value of a sub-grid column in one row of a sub-grid reply.
using TZQSubGridCellValue = std::function<rtl::Variant(int ARow, TIWZQJQSubGridCol* ACol)>;

/// Writes a sub-grid reply into the empty document `ADoc`: the root "rows"
/// with one "row" per row, its "id" attribute `ARowId`(row) and one "cell"
/// per column of `AModel` in column order, holding `ACellValue`(row, column)
/// (an empty cell for a column without a name; Null writes no text). The
/// plugin puts the text of sub-grid cells into the page as markup: with
/// `AEncode` (the grid's "autoencode", on by default) text values are
/// written HTML-encoded, so that they show as the text they are.
void ZQWriteSubGridRows(vcl::TXMLDocument* ADoc, TIWZQJQSubGridColModel* AModel, int ARowCount,
                        const std::function<std::string(int ARow)>& ARowId, const TZQSubGridCellValue& ACellValue,
                        bool AEncode);

/// Runs `AWork` and brings the data set back to the record it was on (when
/// it is still open and the record still there), also when `AWork` fails;
/// `ABeforeReturn` runs first on the way back (e.g. to restore a filter). A
/// failure on the way back after a failed `AWork` is dropped: the first one
/// is the one reported.
void ZQKeepDataSetRecord(db::TDataSet* ADataSet, const std::function<void()>& AWork,
                         const std::function<void()>& ABeforeReturn = {});

/// The sub-grid reply of a data set, written into the empty document `ADoc`
/// as ZQWriteSubGridRows does: a closed data set gives "rows" without rows;
/// otherwise every record from the first, the row's id its RecNo (none when
/// that is negative), each cell `AFieldValue` of the field the column's
/// mapping name names (an empty cell when the data set has no such field).
/// The current record is restored afterwards, also when a value fails.
void ZQWriteDataSetSubGridRows(vcl::TXMLDocument* ADoc, db::TDataSet* ADataSet, TIWZQJQSubGridColModel* AModel,
                               const std::function<rtl::Variant(db::TField* AField)>& AFieldValue, bool AEncode);

}  // namespace zq
