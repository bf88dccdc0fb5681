// The grid's option object: the jqGrid option literal (its 141 members, the
// nested readers, sub-grid, grouping and AJAX options, the column list) and
// the three setters that change other members with them. The members'
// defaults are the plugin's, except "autoencode": cell data reaches the page
// as text unless the developer turns it off to show markup.
#pragma once

#include <string>
#include <vector>

#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridGrouping.h"
#include "components/grid/IWZQJQGridReaders.h"
#include "components/grid/IWZQJQGridSubGrid.h"
#include "core/framework/jqui/IWZQJQControlAjax.h"

namespace iw {
class TIWCustomRegion;
}  // namespace iw

namespace zq {

RTL_ENUM(TIWZQJQGridCellSubmit, gcsRemote, gcsClientArray)
RTL_ENUM(TIWZQJQGridDataType, gdtXml, gdtJson, gdtJsonp, gdtArray, gdtXmlString, gdtJsonString, gdtScript,
         gdtFunction)
RTL_ENUM(TIWZQJQGridDirection, gdLeftToRight, gdRightToLeft)
RTL_ENUM(TIWZQJQGridState, gsVisible, gsHidden)
RTL_ENUM(TIWZQJQGridLoadUI, gluiDisable, gluiEnable, gluiBlock)
RTL_ENUM(TIWZQJQGridMType, gmtGET, gmtPOST)
RTL_ENUM(TIWZQJQGridTreeDataType, gtdtNone, gtdtXml, gtdtJson, gtdtJsonp, gtdtArray, gtdtXmlString, gtdtJsonString,
         gtdtScript, gtdtFunction)
RTL_ENUM(TIWZQJQGridTreeGridModel, gtgmNested, gtgmAdjacency)
/// Where addRowData puts a new row.
RTL_ENUM(TIWZQJQGridOptionRowDataPosition, rdpFirst, rdpLast, rdpBefore, rdpAfter)


class TIWZQJQCustomGrid;

/// The members of TIWZQJQGridOptions, in the plugin literal's order of
/// declaration (the position is the member's index).
#define ZQ_GRID_OPTIONS(X)   X(jqgoAltClass, AltClass, String, Auto, "altclass", ZQDef("ui-priority-secondary")) \
  X(jqgoAltRows, AltRows, Boolean, Auto, "altRows", ZQDef(false)) \
  X(jqgoAutoEncode, AutoEncode, Boolean, Auto, "autoencode", ZQDef(true).Value(&TIWZQJQGridOptions::AutoEncodeValue)) \
  X(jqgoAutoWidth, AutoWidth, Boolean, Auto, "autowidth", ZQDef(false).Unchangeable()) \
  X(jqgoCaption, Caption, String, Auto, "caption", ZQDef("").Unchangeable()) \
  X(jqgoCellLayout, CellLayout, Integer, Auto, "cellLayout", ZQDef(5).Unchangeable()) \
  X(jqgoCellEdit, CellEdit, Boolean, Auto, "cellEdit", ZQDef(false)) \
  X(jqgoCellSubmit, CellSubmit, Enum(TIWZQJQGridCellSubmit), Auto, "cellsubmit", ZQDef(gcsRemote).Names({"remote", "clientArray"})) \
  X(jqgoCellUrl, CellUrl, String, Auto, "cellurl", ZQDef("").Value(&TIWZQJQGridOptions::CellUrlValue)) \
  X(jqgoColModel, ColModel, ObjList(TIWZQJQGridColModel), Auto, "colModel", ZQDef().Unchangeable()) \
  X(jqgoDataStr, DataStr, String, Auto, "datastr", ZQDef("").Value(&TIWZQJQGridOptions::DataStrValue)) \
  X(jqgoDataType, DataType, Enum(TIWZQJQGridDataType), Auto, "datatype", ZQDef(gdtXml).Names({"xml", "json", "jsonp", "array", "xmlstring", "jsonstring", "script", "function"})) \
  X(jqgoDeepEmpty, DeepEmpty, Boolean, Auto, "deepempty", ZQDef(false)) \
  X(jqgoDeselectAfterSort, DeselectAfterSort, Boolean, Auto, "deselectAfterSort", ZQDef(true)) \
  X(jqgoDirection, Direction, Enum(TIWZQJQGridDirection), Auto, "direction", ZQDef(gdLeftToRight).Names({"ltr", "rtl"}).Unchangeable()) \
  X(jqgoEditUrl, EditUrl, String, Auto, "editurl", ZQDef("").Value(&TIWZQJQGridOptions::EditUrlValue)) \
  X(jqgoEmptyRecords, EmptyRecords, String, Auto, "emptyrecords", ZQDef("")) \
  X(jqgoExpandColClick, ExpandColClick, Boolean, Auto, "ExpandColClick", ZQDef(true).Unchangeable()) \
  X(jqgoExpandColumn, ExpandColumn, String, Auto, "ExpandColumn", ZQDef("").Unchangeable()) \
  X(jqgoFooterRow, FooterRow, Boolean, Auto, "footerrow", ZQDef(false).Unchangeable()) \
  X(jqgoForceFit, ForceFit, Boolean, Auto, "forceFit", ZQDef(false).Unchangeable()) \
  X(jqgoGridState, GridState, Enum(TIWZQJQGridState), Auto, "gridstate", ZQDef(gsVisible).Names({"visible", "hidden"}).Unchangeable()) \
  X(jqgoGridView, GridView, Boolean, Auto, "gridview", ZQDef(false)) \
  X(jqgoGrouping, Grouping, Boolean, Setter, "grouping", ZQDef(false)) \
  X(jqgoHeaderTitles, HeaderTitles, Boolean, Auto, "headertitles", ZQDef(false).Unchangeable()) \
  X(jqgoHeight, Height, Integer, Auto, "height", ZQDef(150).Unchangeable().Value(&TIWZQJQGridOptions::HeightValue)) \
  X(jqgoHiddenGrid, HiddenGrid, Boolean, Auto, "hiddengrid", ZQDef(false).Unchangeable()) \
  X(jqgoHideGrid, HideGrid, Boolean, Auto, "hidegrid", ZQDef(true).Unchangeable()) \
  X(jqgoHoverRows, HoverRows, Boolean, Auto, "hoverrows", ZQDef(true)) \
  X(jqgoIdPrefix, IdPrefix, String, Auto, "idPrefix", ZQDef("")) \
  X(jqgoIgnoreCase, IgnoreCase, Boolean, Auto, "ignoreCase", ZQDef(false)) \
  X(jqgoJsonReader, JsonReader, Obj(TIWZQJQGridJsonReader), Auto, "jsonReader", ZQDef()) \
  X(jqgoLastPage, LastPage, Integer, Hidden, "lastpage", ZQDef(0).Unchangeable().ServerOnly()) \
  X(jqgoLastSort, LastSort, Integer, Hidden, "lastsort", ZQDef(0).Unchangeable().ServerOnly()) \
  X(jqgoLoadOnce, LoadOnce, Boolean, Auto, "loadonce", ZQDef(false).Unchangeable()) \
  X(jqgoLoadText, LoadText, String, Auto, "loadtext", ZQDef("Loading...").Unchangeable()) \
  X(jqgoLoadUI, LoadUI, Enum(TIWZQJQGridLoadUI), Auto, "loadui", ZQDef(gluiEnable).Names({"disable", "enable", "block"})) \
  X(jqgoMType, MType, Enum(TIWZQJQGridMType), Auto, "mtype", ZQDef(gmtGET).Names({"GET", "POST"})) \
  X(jqgoMultiKey, MultiKey, String, Auto, "multikey", ZQDef("")) \
  X(jqgoMultiBoxOnly, MultiBoxOnly, Boolean, Auto, "multiboxonly", ZQDef(false)) \
  X(jqgoMultiSelect, MultiSelect, Boolean, Setter, "multiselect", ZQDef(false).Unchangeable()) \
  X(jqgoMultiSelectWidth, MultiSelectWidth, Integer, Auto, "multiselectWidth", ZQDef(20).Unchangeable()) \
  X(jqgoPage, Page, Integer, Auto, "page", ZQDef(1)) \
  X(jqgoPagerPos, PagerPos, Enum(TIWZQJQGridAlign), Auto, "pagerpos", ZQDef(gaCenter).Names({"left", "center", "right"}).Unchangeable()) \
  X(jqgoPgButtons, PgButtons, Boolean, Auto, "pgbuttons", ZQDef(true).Unchangeable()) \
  X(jqgoPgInput, PgInput, Boolean, Auto, "pginput", ZQDef(true).Unchangeable()) \
  X(jqgoPgText, PgText, String, Auto, "pgtext", ZQDef("")) \
  X(jqgoRecCount, RecCount, Integer, Hidden, "reccount", ZQDef(0).Unchangeable().ServerOnly()) \
  X(jqgoRecordPos, RecordPos, Enum(TIWZQJQGridAlign), Auto, "recordpos", ZQDef(gaRight).Names({"left", "center", "right"}).Unchangeable()) \
  X(jqgoRecords, Records, Integer, Hidden, "records", ZQDef(0).Unchangeable().ServerOnly()) \
  X(jqgoRecordText, RecordText, String, Auto, "recordtext", ZQDef("")) \
  X(jqgoResizeClass, ResizeClass, String, Auto, "resizeclass", ZQDef("").Unchangeable()) \
  X(jqgoRowList, RowList, SimpleArray, Auto, "rowList", ZQDef().Unchangeable()) \
  X(jqgoRowNumbers, RowNumbers, Boolean, Auto, "rownumbers", ZQDef(false).Unchangeable()) \
  X(jqgoRowNum, RowNum, Integer, Auto, "rowNum", ZQDef(20)) \
  X(jqgoRowTotal, RowTotal, Integer, Auto, "rowTotal", ZQDef(0)) \
  X(jqgoRowNumWidth, RowNumWidth, Integer, Auto, "rownumWidth", ZQDef(25).Unchangeable()) \
  X(jqgoScroll, Scroll, Variant, Auto, "scroll", ZQDef(rtl::Variant(false)).Unchangeable()) \
  X(jqgoScrollOffset, ScrollOffset, Integer, Auto, "scrollOffset", ZQDef(18).Unchangeable()) \
  X(jqgoScrollTimeout, ScrollTimeout, Integer, Auto, "scrollTimeout", ZQDef(200)) \
  X(jqgoScrollRows, ScrollRows, Boolean, Auto, "scrollrows", ZQDef(false)) \
  X(jqgoSelRow, SelRow, String, Hidden, "selrow", ZQDef("").Unchangeable()) \
  X(jqgoShrinkToFit, ShrinkToFit, Variant, Auto, "shrinkToFit", ZQDef(rtl::Variant(true)).Unchangeable()) \
  X(jqgoSortable, Sortable, Boolean, Auto, "sortable", ZQDef(false).Unchangeable().Value(&TIWZQJQGridOptions::SortableValue)) \
  X(jqgoSortName, SortName, String, Auto, "sortname", ZQDef("")) \
  X(jqgoSortOrder, SortOrder, Enum(TIWZQJQGridSortOrder), Auto, "sortorder", ZQDef(gsoDesc).Names({"asc", "desc"}).Value(&TIWZQJQGridOptions::SortOrderValue)) \
  X(jqgoSubGrid, SubGrid, Boolean, Auto, "subGrid", ZQDef(false).Unchangeable()) \
  X(jqgoSubGridOptions, SubGridOptions, Obj(TIWZQJQSubGridOptions), Auto, "subGridOptions", ZQDef()) \
  X(jqgoSubGridModel, SubGridModel, ObjList(TIWZQJQSubGridColModel), Auto, "subGridModel", ZQDef()) \
  X(jqgoSubGridUrl, SubGridUrl, String, Auto, "subGridUrl", ZQDef("").Value(&TIWZQJQGridOptions::SubGridUrlValue)) \
  X(jqgoSubGridWidth, SubGridWidth, Integer, Auto, "subGridWidth", ZQDef(20).Unchangeable()) \
  X(jqgoTopPager, TopPager, Boolean, Auto, "toppager", ZQDef(false).Unchangeable()) \
  X(jqgoTotalTime, TotalTime, Integer, Hidden, "totaltime", ZQDef(0).Unchangeable().ServerOnly()) \
  X(jqgoTreeDataType, TreeDataType, Enum(TIWZQJQGridTreeDataType), Auto, "treedatatype", ZQDef(gtdtNone).Names({"", "xml", "json", "jsonp", "array", "xmlstring", "jsonstring", "script", "function"}).Unchangeable()) \
  X(jqgoTreeGrid, TreeGrid, Boolean, Auto, "treeGrid", ZQDef(false).Unchangeable()) \
  X(jqgoTreeGridModel, TreeGridModel, Enum(TIWZQJQGridTreeGridModel), Auto, "treeGridModel", ZQDef(gtgmNested).Names({"nested", "adjacency"}).Unchangeable()) \
  X(jqgoTree_Root_Level, Tree_Root_Level, Integer, Auto, "tree_root_level", ZQDef(0).Unchangeable()) \
  X(jqgoUrl, Url, String, Auto, "url", ZQDef("").Value(&TIWZQJQGridOptions::UrlValue)) \
  X(jqgoUserDataOnFooter, UserDataOnFooter, Boolean, Auto, "userDataOnFooter", ZQDef(false)) \
  X(jqgoViewRecords, ViewRecords, Boolean, Auto, "viewrecords", ZQDef(false).Unchangeable()) \
  X(jqgoViewSortCols, ViewSortCols, Obj(TIWZQJQViewSortCols), Auto, "viewsortcols", ZQDef().Unchangeable()) \
  X(jqgoWidth, Width, Integer, Auto, "width", ZQDef(0).Unchangeable()) \
  X(jqgoXmlReader, XmlReader, Obj(TIWZQJQGridXmlReader), Auto, "xmlReader", ZQDef().Unchangeable()) \
  X(jqgoUserData, UserData, DynObjList, Auto, "userData", ZQDef()) \
  X(jqgoGroupingView, GroupingView, Obj(TIWZQJQGridGroupingView), Auto, "groupingView", ZQDef()) \
  X(jqgoOnAfterInsertRow, OnAfterInsertRow, Func(TIWZQJSonFunc), Auto, "afterInsertRow", ZQDef().Args("rowid,rowdata,rowelem")) \
  X(jqgoOnBeforeProcessing, OnBeforeProcessing, Func(TIWZQJSonFunc), Auto, "beforeProcessing", ZQDef().Args("data,status,xhr")) \
  X(jqgoOnBeforeRequest, OnBeforeRequest, Func(TIWZQJSonFunc), Auto, "beforeRequest", ZQDef().Args("").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::BeforeRequestFixed>)) \
  X(jqgoOnBeforeSelectRow, OnBeforeSelectRow, Func(TIWZQJSonFunc), Auto, "beforeSelectRow", ZQDef().Args("rowid,e").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::BeforeSelectRowFixed>)) \
  X(jqgoOnGridComplete, OnGridComplete, Func(TIWZQJSonFunc), Auto, "gridComplete", ZQDef().Args("").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::GridCompleteFixed>)) \
  X(jqgoOnLoadBeforeSend, OnLoadBeforeSend, Func(TIWZQJSonFunc), Auto, "loadBeforeSend", ZQDef().Args("xhr,settings")) \
  X(jqgoOnLoadComplete, OnLoadComplete, Func(TIWZQJSonFunc), Auto, "loadComplete", ZQDef().Args("data").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::LoadCompleteFixed>)) \
  X(jqgoOnLoadError, OnLoadError, Func(TIWZQJSonFunc), Auto, "loadError", ZQDef().Args("xhr,status,error")) \
  X(jqgoOnCellSelect, OnCellSelect, Func(TIWZQJSonFunc), Auto, "onCellSelect", ZQDef().Args("rowid,iCol,cellcontent,e").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::CellSelectFixed>)) \
  X(jqgoOnDblClickRow, OnDblClickRow, Func(TIWZQJSonFunc), Auto, "ondblClickRow", ZQDef().Args("rowid,iRow,iCol,e")) \
  X(jqgoOnHeaderClick, OnHeaderClick, Func(TIWZQJSonFunc), Auto, "onHeaderClick", ZQDef().Args("gridstate").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::HeaderClickFixed>)) \
  X(jqgoOnPaging, OnPaging, Func(TIWZQJSonFunc), Auto, "onPaging", ZQDef().Args("pgButton")) \
  X(jqgoOnRightClickRow, OnRightClickRow, Func(TIWZQJSonFunc), Auto, "onRightClickRow", ZQDef().Args("rowid,iRow,iCol,e")) \
  X(jqgoOnSelectAll, OnSelectAll, Func(TIWZQJSonFunc), Auto, "onSelectAll", ZQDef().Args("aRowids,status").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::SelectAllFixed>)) \
  X(jqgoOnSelectRow, OnSelectRow, Func(TIWZQJSonFunc), Auto, "onSelectRow", ZQDef().Args("rowid,status").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::SelectRowFixed>)) \
  X(jqgoOnSortCol, OnSortCol, Func(TIWZQJSonFunc), Auto, "onSortCol", ZQDef().Args("index,iCol,sortorder")) \
  X(jqgoOnResizeStart, OnResizeStart, Func(TIWZQJSonFunc), Auto, "resizeStart", ZQDef().Args("event, index")) \
  X(jqgoOnResizeStop, OnResizeStop, Func(TIWZQJSonFunc), Auto, "resizeStop", ZQDef().Args("newwidth,index").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::ResizeStopFixed>)) \
  X(jqgoOnSerializeGridData, OnSerializeGridData, Func(TIWZQJSonFunc), Auto, "serializeGridData", ZQDef().Args("postData")) \
  X(jqgoLocale, Locale, String, Auto, "Locale", ZQDef("en").Unchangeable().ServerOnly()) \
  X(jqgoInlineEditing, InlineEditing, Boolean, Setter, "InlineEditing", ZQDef(false).Owner()) \
  X(jqgoOnAfterEditCell, OnAfterEditCell, Func(TIWZQJSonFunc), Auto, "afterEditCell", ZQDef().Args("rowid, cellname, value, iRow, iCol").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::AfterEditCellFixed>)) \
  X(jqgoOnAfterRestoreCell, OnAfterRestoreCell, Func(TIWZQJSonFunc), Auto, "afterRestoreCell", ZQDef().Args("rowid, value, iRow, iCol")) \
  X(jqgoOnAfterSaveCell, OnAfterSaveCell, Func(TIWZQJSonFunc), Auto, "afterSaveCell", ZQDef().Args("rowid, cellname, value, iRow, iCol")) \
  X(jqgoOnAfterSubmitCell, OnAfterSubmitCell, Func(TIWZQJSonFunc), Auto, "afterSubmitCell", ZQDef().Args("serverresponse, rowid, cellname, value, iRow, iCol")) \
  X(jqgoOnBeforeEditCell, OnBeforeEditCell, Func(TIWZQJSonFunc), Auto, "beforeEditCell", ZQDef().Args("rowid, cellname, value, iRow, iCol").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::BeforeEditCellFixed>)) \
  X(jqgoOnBeforeSaveCell, OnBeforeSaveCell, Func(TIWZQJSonFunc), Auto, "beforeSaveCell", ZQDef().Args("rowid, cellname, value, iRow, iCol").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::BeforeSaveCellFixed>)) \
  X(jqgoOnBeforeSubmitCell, OnBeforeSubmitCell, Func(TIWZQJSonFunc), Auto, "beforeSubmitCell", ZQDef().Args("rowid, cellname, value, iRow, iCol")) \
  X(jqgoOnErrorCell, OnErrorCell, Func(TIWZQJSonFunc), Auto, "errorCell", ZQDef().Args("serverresponse, status")) \
  X(jqgoOnFormatCell, OnFormatCell, Func(TIWZQJSonFunc), Auto, "formatCell", ZQDef().Args("rowid, cellname, value, iRow, iCol")) \
  X(jqgoOnSelectCell, OnSelectCell, Func(TIWZQJSonFunc), Auto, "onSelectCell", ZQDef().Args("rowid, celname, value, iRow, iCol").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::CellSelectFixed>)) \
  X(jqgoOnSerializeCellData, OnSerializeCellData, Func(TIWZQJSonFunc), Auto, "serializeCellData", ZQDef().Args("postdata")) \
  X(jqgoOnInlineInsert, OnInlineInsert, Func(TIWZQJSonFunc), Auto, "inlineInsert", ZQDef().Args("row,col,ins")) \
  X(jqgoOnInlineCancel, OnInlineCancel, Func(TIWZQJSonFunc), Auto, "inlineCancel", ZQDef().Args("")) \
  X(jqgoAjaxGridOptions, AjaxGridOptions, Obj(TIWZQJQAjaxOptions), Auto, "ajaxGridOptions", ZQDef()) \
  X(jqgoAjaxSelectOptions, AjaxSelectOptions, Obj(TIWZQJQAjaxOptions), Auto, "ajaxSelectOptions", ZQDef()) \
  X(jqgoExportUrl, ExportUrl, String, Auto, "ExportUrl", ZQDef("").Unchangeable().ServerOnly()) \
  X(jqgoOnSubGridBeforeExpand, OnSubGridBeforeExpand, Func(TIWZQJSonFunc), Auto, "subGridBeforeExpand", ZQDef().Args("subgrid_id,rowid")) \
  X(jqgoOnSubGridRowExpanded, OnSubGridRowExpanded, Func(TIWZQJSonFunc), Auto, "subGridRowExpanded", ZQDef().Args("subgrid_id,rowid")) \
  X(jqgoOnSubGridRowCollapsed, OnSubGridRowCollapsed, Func(TIWZQJSonFunc), Auto, "subGridRowColapsed", ZQDef().Args("subgrid_id,rowid")) \
  X(jqgoSelectTopRowOnLoad, SelectTopRowOnLoad, Boolean, Auto, "SelectTopRowOnLoad", ZQDef(false).Unchangeable().ServerOnly()) \
  X(jqgoPagerVisible, PagerVisible, Boolean, Auto, "PagerVisible", ZQDef(true).Unchangeable().ServerOnly()) \
  X(jqgoAutoRowNum, AutoRowNum, Boolean, Auto, "AutoRowNum", ZQDef(false).Unchangeable().ServerOnly()) \
  X(jqgoOnInitGrid, OnInitGrid, Func(TIWZQJSonFunc), Auto, "onInitGrid", ZQDef().Args("")) \
  X(jqgoMultiSort, MultiSort, Boolean, Auto, "multiSort", ZQDef(false)) \
  X(jqgoOnBeforeTreeExpandNode, OnBeforeTreeExpandNode, Func(TIWZQJSonFunc), Auto, "onBeforeTreeExpandNode", ZQDef().Args("grid,rowObj,rowid")) \
  X(jqgoOnBeforeTreeCollapseNode, OnBeforeTreeCollapseNode, Func(TIWZQJSonFunc), Auto, "onBeforeTreeCollapseNode", ZQDef().Args("grid,rowObj,rowid")) \
  X(jqgoAdjustHeightToRows, AdjustHeightToRows, Boolean, Auto, "AdjustHeightToRows", ZQDef(false).Unchangeable().ServerOnly()) \
  X(jqgoColumnHeaders, ColumnHeaders, Boolean, Auto, "ColumnHeaders", ZQDef(true).Owner()) \
  X(jqgoOnAdjustedHeightToRows, OnAdjustedHeightToRows, Func(TIWZQJSonFunc), Auto, "onAdjustedHeightToRows", ZQDef().Args("height")) \
  X(jqgoRowAttr, RowAttr, JSon, Auto, "rowattr", ZQDef("null")) \
  X(jqgoRowAttrFn, RowAttrFn, Func(TIWZQJSonFunc), Auto, "rowAttrFn", ZQDef().Args("ts, rd, cur, id").Value(&TIWZQJQGridOptions::RowAttrFnValue)) \
  X(jqgoOnGroupClick, OnGroupClick, Func(TIWZQJSonFunc), Auto, "onClickGroup", ZQDef().Args("tr, collapsed")) \
  X(jqgoOnBeforeRestoreCell, OnBeforeRestoreCell, Func(TIWZQJSonFunc), Auto, "beforeRestoreCell", ZQDef().Args("rowid, value, iRow, iCol").FixedScript(&TIWZQJQGridOptions::GridFixed<&TIWZQJQGridOptions::BeforeRestoreCellFixed>)) \
  X(jqgoTreeIcons, TreeIcons, Obj(TIWZQJQGridOptionsTreeIcons), Auto, "treeIcons", ZQDef()) \
  X(jqgoOnChangeRowNum, OnChangeRowNum, Func(TIWZQJSonFunc), Auto, "onChangeRowNum", ZQDef().Args("newVal"))

ZQ_OPTION_ENUM(TIWZQJQGridOptionsMember, ZQ_GRID_OPTIONS)

/// The grid's option object, published by the grid as JQGridOptions.
class TIWZQJQGridOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridOptions, TIWZQJSon)

 public:
  TIWZQJQGridOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_OPTIONS)

  /// The owning grid (raises EInvalidCast outside one).
  TIWZQJQCustomGrid* GetGrid() const;
  /// The class of the column list.
  virtual const rtl::TClassInfo* GetModelClass() { return TIWZQJQGridColModel::StaticClass(); }
  /// On: grouping rules out virtual scrolling, row numbers, sub-grids and
  /// tree grids and needs the fast grid view.
  void SetGrouping(bool AValue);
  /// Off: the posted selection is forgotten.
  void SetMultiSelect(bool AValue);
  /// On: the browser's beforeSaveCell reaches the server (BeforeSaveCell).
  void SetInlineEditing(bool AValue);
  void SetLastPage(int AValue) { SetIntegerValue(jqgoLastPage, AValue); }
  void SetRecords(int AValue) { SetIntegerValue(jqgoRecords, AValue); }
  void SetSelRow(const std::string& AValue) { SetStringValue(jqgoSelRow, AValue); }
  /// The sort the browser asked its rows in: SortName and SortOrder take it,
  /// and from then on the order is written also when descending (the
  /// plugin's own default is ascending), so that a render keeps it.
  void SetBrowserSort(const std::string& AName, TIWZQJQGridSortOrder AOrder);
  /// The row ids selected in the browser while multi-selection is on.
  TZQStringArray& GetSelRows() { return FSelRows; }
  /// The server side of an inline cell save (see SetInlineEditing): a row
  /// the provider has just inserted takes its record's id.
  void BeforeSaveCell(rtl::TObject* ASender);
  /// During a callback, renders `ARegion` into the element `AHTMLName` (a
  /// sub-grid row's cell), named "<AHTMLName>_REGION" meanwhile; its own
  /// name comes back also when the render fails. Nothing for null.
  void RenderExpandRegionAsync(iw::TIWCustomRegion* ARegion, const std::string& AHTMLName);
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// The plugin's method prefix.
  std::string GetJsPrefix() const { return ".jqGrid"; }
  /// The plugin's own leading columns: the multi-select check boxes, and
  /// the row numbers or the sub-grid expanders.
  int GetSystemColCount();
  /// The columns' captions as a script array (["A","B"]); empty without
  /// columns.
  std::string GetColNames();
  /// The columns' captions, in column order; a check-box column that shows
  /// its check box in the header has the box's markup after its caption.
  std::vector<std::string> GetColNamesArray();
  /// Whether the browser needs the grid's check-box fix: cell editing with
  /// an editable, enabled check-box column.
  bool NeedsCheckBoxFix();
  /// "#" and the grid's pager id ("" outside a grid).
  std::string GetPager();

  // --- rendering ----------------------------------------------------------------------
  /// "colNames" (inside a grid): the columns' captions as an array. The
  /// read-only ColNames is a published property without a member, so no row
  /// carries a hook for it; the members' own renders are their rows' hooks
  /// below.
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  // The rows' value hooks: "autoencode" written whenever it is on (the
  // plugin's own default is off), never when off; inside a grid
  // "height":"auto" for 0, the grid's own data URLs where the developer named
  // none (nothing in the designer), "sortable" as the column-reorder function
  // or false (outside design mode), "rowAttrFn" as "rowattr", "datastr" raw
  // for jsonstring data. "ColumnHeaders" and "InlineEditing" are the grid's
  // own (the header row, the inline save), never the plugin's.
  static bool AutoEncodeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool EditUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool CellUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool SubGridUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool SortableValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool RowAttrFnValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool DataStrValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// "sortorder":"desc" once the browser sorted (SetBrowserSort); otherwise
  /// as any member.
  static bool SortOrderValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// Caption, grid state and column headers by their own methods, every
  /// other member by setGridParam, inside "var ui=<grid>; if (ui.length > 0) {".
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;

  // --- browser expressions and statements -----------------------------------------------
  /// The grid's parameter `AParam` in the browser.
  std::string JsGetGridParam(const std::string& AParam);
  std::string jsGetSelArrrow() { return JsGetGridParam("selarrrow"); }
  std::string jsShowColumnHeaders();
  std::string jsHideColumnHeaders();
  /// The function the plugin calls after the user moved a column: it posts
  /// the new order ("_COLPOS").
  std::string GetColReorderFunction();

 public:
  // --- the plugin driven from the server: js<Action> answers the script,
  // <Action> queues it with the grid's answer. Texts go into the script as
  // string literals, values as JSON (a null object as null). ---------------------------
  std::string JsGetLastPage() { return JsGetGridParam("lastpage"); }
  std::string JsGetLastSort() { return JsGetGridParam("lastsort"); }
  std::string JsGetRecCount() { return JsGetGridParam("reccount"); }
  std::string jsGetRecords() { return JsGetGridParam("records"); }
  std::string jsGetSavedRow() { return JsGetGridParam("savedRow"); }
  std::string jsGetSelRow() { return JsGetGridParam("selrow"); }
  std::string jsGetTotalTime() { return JsGetGridParam("totaltime"); }
  std::string jsGetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx);

  std::string jsSetGridParam(const std::string& AParam, const ISuperObject& AValue);
  void SetGridParam(const std::string& AParam, const ISuperObject& AValue);
  std::string jsSetColProps(const std::string& AColName, const ISuperObject& AProps);
  void SetColProps(const std::string& AColName, const ISuperObject& AProps);
  std::string jsReloadGrid(bool AKeepSelections = false);
  /// Queued once per answer; without AKeepSelections the multi-selection is forgotten.
  void ReloadGrid(bool AKeepSelections = false);
  std::string jsAddJSONData(const ISuperObject& AData);
  void AddJSONData(const ISuperObject& AData);
  std::string jsAddXmlData(const ISuperObject& AData);
  void AddXmlData(const ISuperObject& AData);
  std::string jsAddRowData(const rtl::Variant& ARowId, const ISuperObject& AData,
                           const rtl::Variant& ASrcRowId = rtl::Variant(), TIWZQJQGridOptionRowDataPosition APosition = rdpLast);
  void AddRowData(const rtl::Variant& ARowId, const ISuperObject& AData, const rtl::Variant& ASrcRowId = rtl::Variant(),
                  TIWZQJQGridOptionRowDataPosition APosition = rdpLast);
  std::string jsClearGridData(bool AClearFooter = false);
  void ClearGridData(bool AClearFooter = false);
  std::string jsDelRowData(const rtl::Variant& ARowId);
  void DelRowData(const rtl::Variant& ARowId);
  std::string jsSetFooterData(const ISuperObject& AData, bool AFormat = true);
  void SetFooterData(const ISuperObject& AData, bool AFormat = true);

  /// The rows as a spreadsheet file from the grid's export URL (hidden
  /// columns too with AExportHiddenCols). The switch of the last script
  /// made here is remembered: an export request gets hidden columns only
  /// when it asks for them and that switch, or HiddenColsExportable, allows them.
  std::string jsExportToExcel(const std::string& AExcelFilename, bool AExportHiddenCols);
  void ExportToExcel(const std::string& AExcelFilename, bool AExportHiddenCols);
  /// Whether the server lets export requests have hidden columns (off until
  /// the application allows it, here or through the export script above).
  bool GetHiddenColsExportable() const { return FHiddenColsExportable; }
  void SetHiddenColsExportable(bool AValue) { FHiddenColsExportable = AValue; }
  std::string jsHideCol(const std::string& AColName);
  void HideCol(const std::string& AColName);
  std::string jsHideCol(const std::vector<std::string>& AColNames);
  void HideCol(const std::vector<std::string>& AColNames);
  std::string jsShowCol(const std::string& AColName);
  void ShowCol(const std::string& AColName);
  std::string jsShowCol(const std::vector<std::string>& AColNames);
  void ShowCol(const std::vector<std::string>& AColNames);
  /// The cell and header switches are accepted and not written.
  std::string jsRemapColumns(const std::vector<int>& APermutation, bool AUpdateCells = true, bool AKeepHeader = false);
  void RemapColumns(const std::vector<int>& APermutation, bool AUpdateCells = true, bool AKeepHeader = false);
  std::string jsSetLabel(const rtl::Variant& AColNameOrIdx, const ISuperObject& AData, const std::string& AClass,
                         const ISuperObject& AProperties);
  void SetLabel(const rtl::Variant& AColNameOrIdx, const ISuperObject& AData, const std::string& AClass,
                const ISuperObject& AProperties);
  /// A caption that is JSON goes as that value, any other as text.
  std::string jsSetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption, const std::string& AClass,
                         const ISuperObject& AProperties);
  void SetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption, const std::string& AClass,
                const ISuperObject& AProperties);
  std::string jsSetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption, const ISuperObject& AClass,
                         const ISuperObject& AProperties);
  void SetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption, const ISuperObject& AClass,
                const ISuperObject& AProperties);
  void HideColumnHeaders();
  void ShowColumnHeaders();
  std::string jsUpdateColumns();
  void UpdateColumns();
  std::string jsColumnChooser(const ISuperObject& AOptions);
  void ColumnChooser(const ISuperObject& AOptions);
  /// With the grid's column chooser options.
  std::string jsColumnChooser();
  void ColumnChooser();

  std::string jsSetSelection(const rtl::Variant& ARowId, bool ASelectRow = true);
  void SetSelection(const rtl::Variant& ARowId, bool ASelectRow = true);
  std::string jsResetSelection();
  /// Also forgets the multi-selection.
  void ResetSelection();
  std::string jsSetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray, const std::string& AClass);
  void SetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray, const std::string& AClass);
  std::string jsSetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray, const ISuperObject& ACss);
  void SetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray, const ISuperObject& ACss);
  std::string jsSetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx, const ISuperObject& AData,
                        const ISuperObject& AClass, const ISuperObject& AProperties, bool AForceUpdate = false);
  void SetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx, const ISuperObject& AData,
               const ISuperObject& AClass, const ISuperObject& AProperties, bool AForceUpdate = false);
  std::string jsSetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx, const std::string& AData,
                        const ISuperObject& AClass, const ISuperObject& AProperties, bool AForceUpdate = false);
  void SetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx, const std::string& AData,
               const ISuperObject& AClass, const ISuperObject& AProperties, bool AForceUpdate = false);
  std::string jsEditCell(int ARow, int ACol, bool AEdit);
  void EditCell(int ARow, int ACol, bool AEdit);
  std::string jsRestoreCell(int ARow, int ACol);
  void RestoreCell(int ARow, int ACol);
  std::string jsSaveCell(int ARow, int ACol);
  void SaveCell(int ARow, int ACol);
  std::string jsNextCell(int ARow, int ACol);
  void NextCell(int ARow, int ACol);
  std::string jsPrevCell(int ARow, int ACol);
  void PrevCell(int ARow, int ACol);
  std::string jsEditRow(const rtl::Variant& ARowId, const ISuperObject& AParameters);
  void EditRow(const rtl::Variant& ARowId, const ISuperObject& AParameters);
  std::string jsSaveRow(const rtl::Variant& ARowId, const ISuperObject& ASaveParameters);
  void SaveRow(const rtl::Variant& ARowId, const ISuperObject& ASaveParameters);
  std::string jsRestoreRow(const rtl::Variant& ARowId, const ISuperObject& AAfterRestoreFunc, bool ARestoreIcons = false);
  void RestoreRow(const rtl::Variant& ARowId, const ISuperObject& AAfterRestoreFunc, bool ARestoreIcons = false);
  std::string jsAddRow(const rtl::Variant& ARowId, const ISuperObject& AParameters);
  void AddRow(const rtl::Variant& ARowId, const ISuperObject& AParameters);
  /// Empty (nothing queued) without parameters.
  std::string jsInlineNav(const ISuperObject& AParameters);
  void InlineNav(const ISuperObject& AParameters);
  std::string jsInsertNewRow(int ACol, int ARow, bool ALast);
  void InsertNewRow(int ACol, int ARow, bool ALast);

  std::string jsTriggerToolbar();
  void TriggerToolbar();
  std::string jsClearToolbar(bool ATrigger = true);
  void ClearToolbar(bool ATrigger = true);
  std::string jsToggleToolbar();
  void ToggleToolbar();
  std::string jsUnbindKeys();
  void UnbindKeys();

  std::string jsSort(const std::string& AColName, TIWZQJQGridSortOrder ASortOrder, bool AReload = true);
  void Sort(const std::string& AColName, TIWZQJQGridSortOrder ASortOrder, bool AReload = true);
  std::string jsGroupingToggle(const std::string& AGroupId);
  void GroupingToggle(const std::string& AGroupId);
  std::string jsGroupingGroupBy(const std::string& AName, const ISuperObject& AOptions);
  void GroupingGroupBy(const std::string& AName, const ISuperObject& AOptions);
  std::string jsGroupingRemove(bool ACurrent = true);
  void GroupingRemove(bool ACurrent = true);
  std::string jsExpandSubGridRow(const rtl::Variant& ARowId);
  void ExpandSubGridRow(const rtl::Variant& ARowId);
  std::string jsCollapseSubGridRow(const rtl::Variant& ARowId);
  void CollapseSubGridRow(const rtl::Variant& ARowId);
  std::string jsToggleSubGridRow(const rtl::Variant& ARowId);
  void ToggleSubGridRow(const rtl::Variant& ARowId);
  std::string jsTreeGridExpandNode(const rtl::Variant& ARowId);
  void TreeGridExpandNode(const rtl::Variant& ARowId);
  std::string jsTreeGridCollapseNode(const rtl::Variant& ARowId);
  void TreeGridCollapseNode(const rtl::Variant& ARowId);
  std::string jsTreeGridExpandAllNodes();
  void TreeGridExpandAllNodes();
  std::string jsTreeGridCollapseAllNodes();
  void TreeGridCollapseAllNodes();

  // The caption and the grid state have no queuing twin: setting Caption or
  // GridState during a callback sends these scripts.
  std::string jsSetCaption(const std::string& ACaption);
  std::string jsSetGridState(TIWZQJQGridState AGridState);
  std::string jsSetGridHeight(int AHeight);
  void SetGridHeight(int AHeight);
  std::string jsSetGridWidth(int AWidth, bool AShrink = true);
  void SetGridWidth(int AWidth, bool AShrink = true);
  std::string jsResetGridWidth(bool AShrink = true);
  void ResetGridWidth(bool AShrink = true);

 private:
  /// The grid selector.
  std::string S();

 private:
  /// "ZQSetHiddenInputVal(\"<grid>_<ASuffix>\",<AValue>);"
  std::string SetHiddenInput(TIWZQJQCustomGrid* AGrid, const std::string& ASuffix, const std::string& AValue);
  std::string GridCompleteScript(TIWZQJQCustomGrid* AGrid);
  /// A selection into the hidden inputs; `ARow` for a row's selection (inline
  /// editing and the multi-selection too), else a cell's.
  std::string SelectScript(TIWZQJQCustomGrid* AGrid, bool ARow);
  /// The grid's own data URL (`AGridUrl`) as `AName` where the developer left
  /// the member `ARow` empty; nothing in the designer, where no request can
  /// reach it.
  static bool ServerUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson, int ARow, const char* AName,
                             std::string (TIWZQJQCustomGrid::*AGridUrl)());

  // The grid's parts of the plugin's events, the fixed scripts of their rows:
  // the hidden inputs of the browser state, inline editing, the edit
  // controls, rows per page and heights after a load. `GridFixed` binds one
  // to its row (nothing outside a grid).
  template <std::string (TIWZQJQGridOptions::*Fn)(TIWZQJQCustomGrid*, bool&)>
  static std::string GridFixed(TIWZQJSon* AOptions, bool& ABefore);
  std::string HeaderClickFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string BeforeEditCellFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string BeforeRestoreCellFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string AfterEditCellFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string BeforeSaveCellFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string GridCompleteFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string LoadCompleteFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string ResizeStopFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string SelectRowFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string CellSelectFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string BeforeSelectRowFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string SelectAllFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string BeforeRequestFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore);
  std::string ColumnHeadersScript(bool AShow);

  /// A column edited by a control of the form.
  struct TEditControlCol {
    int Index;         ///< in the column list (names the page variable)
    std::string Name;  ///< the column's name: the browser may have moved the column elsewhere
    vcl::TControl* Control;
    TIWZQJQGridColEditOptions* Edit;
  };
  std::vector<TEditControlCol> EditControlCols();
  /// The page variable that holds a column's edit control while no cell has it.
  std::string EditControlVar(const TEditControlCol& ACol);
  /// "if (<ATest>"<column name>" && the control is in a cell) { take it out }".
  void DetachEditControl(TIWZQJScript& AScript, const TEditControlCol& ACol, const std::string& ATest,
                         const std::string& AMember);
  /// Puts the control's value and place right in the cell just opened.
  void AttachEditControl(TIWZQJScript& AScript, const TEditControlCol& ACol);

  TZQStringArray FSelRows;
  bool FHiddenColsExportable = false;
  bool FBrowserSorted = false;
};

}  // namespace zq
