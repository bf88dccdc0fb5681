// The data grid: a container that the browser shows as a jqGrid table. It
// owns the grid's option object (the plugin literal with the column list)
// and its helper objects, each made on first read; names its elements from
// its HTML name N (the plugin's table N_JQ, the pager N_JQ_PAGER); gives the
// context menu the selectors of its rows, headers and body; and applies the
// column positions a form file holds once the file is read.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridGrouping.h"
#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridPersist.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQGridNav;
class TIWZQJQGridCustomButtons;
class TIWZQJQGridToolbarSearch;
class TIWZQJQGridCustomSearch;
class TIWZQJQGridColumnChooser;
class TIWZQJQGridEventProvider;
class TIWZQJQGridCollectionProvider;
class TIWZQJQGridCellsProvider;

/// The provider events the grid publishes as OnProvider<Suffix> (besides
/// the data set provider's own three).
#define ZQ_GRID_PROVIDER_EVENT_SUFFIXES(X)                                                                \
  X(BeforeGet) X(Get) X(AfterGet) X(BeforeSearch) X(Search) X(AfterSearch) X(BeforeAdd) X(Add) X(AfterAdd) \
  X(BeforeEdit) X(Edit) X(AfterEdit) X(BeforeDelete) X(Delete) X(AfterDelete) X(BeforeSubGet) X(SubGet)   \
  X(AfterSubGet) X(BeforeExportExcel) X(ExportExcel) X(AfterExportExcel) X(ExportExcelCell)              \
  X(BeforeGetImage) X(GetImage) X(AfterGetImage) X(LoadSubGridData) X(GetColSummaries)                   \
  X(GetColSummariesEx) X(GetColSummary) X(GetValue) X(SetValue) X(RuleToSQL)

/// The grid's sort changed: the sort items hold the new "name order" text.
using TIWZQJQGridSortEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridSortItems* ASortItems)>;

/// Where a context menu of the grid opens: on column headers, on rows, on
/// the empty space of the body.
RTL_ENUM(TContextMenuOptions, cmoColHeaders, cmoRows, cmoEmptySpace)
using TContextMenuOptionsSet = rtl::TSet<TContextMenuOptions>;

/// The grid's behaviour; TIWZQJQGrid publishes it.
class TIWZQJQCustomGrid : public TIWZQJQContainer,
                          public IIWZQJQContextMenuGridIntf,
                          public IIWZQJQGridAutoCompleteSource,
                          public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomGrid, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomGrid(rtl::TComponent* AOwner);
  ~TIWZQJQCustomGrid() override;

  /// The class of the option object (a descendant may name a subclass).
  virtual const rtl::TClassInfo* GetGridOptionsClass() { return TIWZQJQGridOptions::StaticClass(); }

  // --- owned objects (made on first read; setters copy) -----------------------------
  TIWZQJQGridOptions* GetJQGridOptions() { return FOptions.Get(this, "JQGridOptions", GetGridOptionsClass()); }
  void SetJQGridOptions(TIWZQJQGridOptions* AValue) { GetJQGridOptions()->Assign(AValue); }
  bool HasJQGridOptions() const { return FOptions.Has(); }
  /// The option object when it was made, else null.
  TIWZQJQGridOptions* PeekJQGridOptions() const { return FOptions.Peek(); }
  /// The columns: the option object's column list.
  TIWZQJQGridColModel* GetJQGridColumns() { return GetJQGridOptions()->GetColModel(); }
  TIWZQJQGridBrowserResize* GetJQGridBrowserResize();
  void SetJQGridBrowserResize(TIWZQJQGridBrowserResize* AValue) { GetJQGridBrowserResize()->Assign(AValue); }
  bool HasJQGridBrowserResize() const { return FBrowserResize != nullptr; }
  /// The layout kept between visits.
  TIWZQJQGridPersist* GetJQGridPersist();
  void SetJQGridPersist(TIWZQJQGridPersist* AValue) { GetJQGridPersist()->Assign(AValue); }
  bool HasJQGridPersist() const { return FPersist != nullptr; }
  TIWZQJQGridPersist* PeekJQGridPersist() const { return FPersist.get(); }
  /// Rows dragged to other grids ("gridDnD").
  TIWZQJQGridDragAndDropOptions* GetJQDragAndDropOptions() { return FDragAndDrop.Get(this, "JQDragAndDropOptions"); }
  void SetJQDragAndDropOptions(TIWZQJQGridDragAndDropOptions* AValue) { GetJQDragAndDropOptions()->Assign(AValue); }
  bool HasJQDragAndDropOptions() const { return FDragAndDrop.Has(); }
  TIWZQJQGridDragAndDropOptions* PeekJQDragAndDropOptions() const { return FDragAndDrop.Peek(); }
  /// The grid's resizable reports the new size ("_GRIDSIZE").
  const rtl::TClassInfo* GetJQResizeOptionsClass() override { return TIWZQJQGridResizeOptions::StaticClass(); }
  /// The navigator, its forms and their actions.
  TIWZQJQGridNav* GetJQGridNav();
  void SetJQGridNav(TIWZQJQGridNav* AValue);
  bool HasJQGridNav() const { return FNav.Has(); }
  TIWZQJQGridNav* PeekJQGridNav() const;
  /// The custom pager buttons and separators.
  TIWZQJQGridCustomButtons* GetJQGridCustomButtons();
  void SetJQGridCustomButtons(TIWZQJQGridCustomButtons* AValue);
  bool HasJQGridCustomButtons() const;
  TIWZQJQGridCustomButtons* PeekJQGridCustomButtons() const { return FCustomButtons; }
  /// The toolbar search.
  TIWZQJQGridToolbarSearch* GetJQGridToolbarSearch();
  void SetJQGridToolbarSearch(TIWZQJQGridToolbarSearch* AValue);
  bool HasJQGridToolbarSearch() const { return FToolbarSearch.Has(); }
  TIWZQJQGridToolbarSearch* PeekJQGridToolbarSearch() const;
  /// The custom search form.
  TIWZQJQGridCustomSearch* GetJQGridCustomSearch();
  void SetJQGridCustomSearch(TIWZQJQGridCustomSearch* AValue);
  bool HasJQGridCustomSearch() const { return FCustomSearch.Has(); }
  TIWZQJQGridCustomSearch* PeekJQGridCustomSearch() const;
  /// The key bindings (bound only while active).
  TIWZQJQGridBindKeys* GetJQGridBindKeys() { return FBindKeys.Get(this, "JQGridBindKeys"); }
  void SetJQGridBindKeys(TIWZQJQGridBindKeys* AValue) { GetJQGridBindKeys()->Assign(AValue); }
  bool HasJQGridBindKeys() const { return FBindKeys.Has(); }
  TIWZQJQGridBindKeys* PeekJQGridBindKeys() const { return FBindKeys.Peek(); }
  /// The column group headers.
  TIWZQJQGridGroupHeader* GetJQGridGroupHeader() { return FGroupHeader.Get(this, "JQGridGroupHeader"); }
  void SetJQGridGroupHeader(TIWZQJQGridGroupHeader* AValue) { GetJQGridGroupHeader()->Assign(AValue); }
  bool HasJQGridGroupHeader() const { return FGroupHeader.Has(); }
  TIWZQJQGridGroupHeader* PeekJQGridGroupHeader() const { return FGroupHeader.Peek(); }
  /// The column chooser.
  TIWZQJQGridColumnChooser* GetJQGridColumnChooser();
  void SetJQGridColumnChooser(TIWZQJQGridColumnChooser* AValue);
  bool HasJQGridColumnChooser() const { return FColumnChooser.Has(); }
  TIWZQJQGridColumnChooser* PeekJQGridColumnChooser() const;

  // --- providers -------------------------------------------------------------------------
  /// The provider that answers the grid's data requests: a component of the
  /// form (linked) or one the grid made from a registered type (owned).
  TIWZQJQGridCustomProvider* GetJQGridProvider() const { return FProvider; }
  void SetJQGridProvider(TIWZQJQGridCustomProvider* AValue) { SetProvider(false, AValue); }
  /// The registered name of the provider's class ("" without one); writing
  /// it makes an owned provider of that type ("<Name>_Provider"), or none
  /// for a name that is not registered.
  std::string GetJQGridProviderType() const { return GridProviderNameByClass(GetJQGridProviderClass()); }
  void SetJQGridProviderType(const std::string& AValue) { SetJQGridProviderClass(GridProviderClassByName(AValue)); }
  TIWZQJQGridCustomProviderClass GetJQGridProviderClass() const;
  void SetJQGridProviderClass(TIWZQJQGridCustomProviderClass AValue) { SetProviderClass(false, AValue); }
  /// Whether the grid made (and owns) its provider.
  bool OwnsJQGridProvider() const;
  /// The same for the sub-grid's rows ("<Name>_SubProvider").
  TIWZQJQGridCustomProvider* GetJQSubGridProvider() const { return FSubProvider; }
  void SetJQSubGridProvider(TIWZQJQGridCustomProvider* AValue) { SetProvider(true, AValue); }
  std::string GetJQSubGridProviderType() const { return GridProviderNameByClass(GetJQSubGridProviderClass()); }
  void SetJQSubGridProviderType(const std::string& AValue) {
    SetJQSubGridProviderClass(GridProviderClassByName(AValue));
  }
  TIWZQJQGridCustomProviderClass GetJQSubGridProviderClass() const;
  void SetJQSubGridProviderClass(TIWZQJQGridCustomProviderClass AValue) { SetProviderClass(true, AValue); }
  bool OwnsJQSubGridProvider() const;
  /// The providers as the event provider (null without one; EInvalidCast
  /// for a provider of another class).
  TIWZQJQGridEventProvider* GetJQGridProviderEvent() const;
  TIWZQJQGridEventProvider* GetJQSubGridProviderEvent() const;
  TIWZQJQGridDataSetProvider* GetJQGridProviderDataSet() const;
  TIWZQJQGridDataSetProvider* GetJQSubGridProviderDataSet() const;
  TIWZQJQGridCollectionProvider* GetJQGridProviderCollection() const;
  TIWZQJQGridCollectionProvider* GetJQSubGridProviderCollection() const;
  TIWZQJQGridCellsProvider* GetJQGridProviderCells() const;
  TIWZQJQGridCellsProvider* GetJQSubGridProviderCells() const;

  /// The provider's events, published on the grid: read as unassigned and
  /// written to nothing without a provider.
#define ZQ_GRID_PROVIDER_EVENT_FORWARD(Suffix)                                                         \
  using TProvider##Suffix##Event = std::decay_t<decltype(std::declval<TIWZQJQGridCustomProvider>().GetOn##Suffix())>; \
  TProvider##Suffix##Event GetOnProvider##Suffix() const {                                             \
    return FProvider ? FProvider->GetOn##Suffix() : TProvider##Suffix##Event();                        \
  }                                                                                                    \
  void SetOnProvider##Suffix(const TProvider##Suffix##Event& AValue) {                                 \
    if (FProvider) FProvider->SetOn##Suffix(AValue);                                                   \
  }
  ZQ_GRID_PROVIDER_EVENT_SUFFIXES(ZQ_GRID_PROVIDER_EVENT_FORWARD)
  /// The data set provider's own: read as unassigned and written to nothing
  /// unless the provider is a data set provider.
#define ZQ_GRID_DATASET_EVENT_FORWARD(Suffix, Type)                                   \
  Type GetOnProvider##Suffix() const {                                                \
    auto* p = dynamic_cast<TIWZQJQGridDataSetProvider*>(FProvider);                   \
    return p ? p->GetOn##Suffix() : Type();                                           \
  }                                                                                   \
  void SetOnProvider##Suffix(const Type& AValue) {                                    \
    if (auto* p = dynamic_cast<TIWZQJQGridDataSetProvider*>(FProvider)) p->SetOn##Suffix(AValue); \
  }
  ZQ_GRID_DATASET_EVENT_FORWARD(GetRecordCount, TIWZQJQGridDataSetProviderGetRecordEvent)
  ZQ_GRID_DATASET_EVENT_FORWARD(SearchSQL, TIWZQJQGridDataSetProviderSQLEvent)
  ZQ_GRID_DATASET_EVENT_FORWARD(GotoRec, TIWZQJQGridDataSetProviderGotoEvent)
#undef ZQ_GRID_DATASET_EVENT_FORWARD
#undef ZQ_GRID_PROVIDER_EVENT_FORWARD

  // --- data URLs -------------------------------------------------------------------------
  /// The URLs of the grid's data actions, registered on first read: rows
  /// ("Get"), form and inline edits ("Edit"), cell edits ("Cell"), the
  /// spreadsheet export ("Export") and the sub-grid's rows ("SubGrid").
  std::string GetServerUrl();
  std::string GetServerEditUrl();
  std::string GetServerCellUrl();
  std::string GetServerExportUrl();
  std::string GetServerSubGridUrl();
  /// Raise EIWZQJQGrid without a provider.
  void CheckGridProvider();
  void CheckSubGridProvider();
  /// The sort of the rows changed (see UrlHandler).
  TIWZQJQGridSortEvent GetOnSort() const { return FOnSort; }
  void SetOnSort(const TIWZQJQGridSortEvent& AValue) { FOnSort = AValue; }
  /// The sort last reported to OnSort (null before the first).
  TIWZQJQGridSortItems* GetLastSortItems() const { return FSortItems.get(); }
  /// The data actions' handlers.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AResponse);
  void EditUrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                      iw::THttpReply* AResponse);
  void CellUrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                      iw::THttpReply* AResponse);
  void ExportUrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                        iw::THttpReply* AResponse);
  void SubGridUrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                         iw::THttpReply* AResponse);
  /// The transport the provider answers in: JSON for the "json" data type, else XML.
  TIWZQJQGridTransport GetTransport();
  /// The callbacks of the cells whose content the server builds.
  std::string GetColDataAfterRowRegisterCallbackName() { return GetRegisterCallbackName("DoGetColDataAfterRow"); }
  std::string GetColDataAfterPageRegisterCallbackName() { return GetRegisterCallbackName("DoGetColDataAfterPage"); }

  // --- properties ----------------------------------------------------------------------
  TContextMenuOptionsSet GetContextMenuOptions() const { return FContextMenuOptions; }
  void SetContextMenuOptions(TContextMenuOptionsSet AValue) { FContextMenuOptions = AValue; }
  /// Registers the grid with the new menu (its selectors are asked for at
  /// every render) and leaves the old one.
  void SetContextMenu(rtl::TComponent* AValue) override;

  /// The lists of the columns' autocomplete editors (see TIWZQJQGridColAutoCompleteOptions).
  TIWZQJQGridGetAutoCompleteDataEvent GetOnGetAutoCompleteData() const override { return FOnGetAutoCompleteData; }
  void SetOnGetAutoCompleteData(const TIWZQJQGridGetAutoCompleteDataEvent& AValue) { FOnGetAutoCompleteData = AValue; }
  TIWZQJQGridGetAutoCompleteDataExEvent GetOnGetAutoCompleteDataEx() const override { return FOnGetAutoCompleteDataEx; }
  void SetOnGetAutoCompleteDataEx(const TIWZQJQGridGetAutoCompleteDataExEvent& AValue) {
    FOnGetAutoCompleteDataEx = AValue;
  }
  /// A reload is queued in the answer being built (the options' ReloadGrid
  /// queues one per answer); a new answer clears it.
  bool GetReloadPending() const { return FReloadPending; }
  void SetReloadPending(bool AValue) { FReloadPending = AValue; }
  void set_DoRefreshControl(bool AValue) override;

  /// Routes the browser's events; with inline editing, a cell save handled
  /// by the developer lets the grid rename a just inserted row first.
  void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) override;
  // --- the browser's state -----------------------------------------------------------------
  /// The container's inputs, then the grid's eight: N_HIDDENCOLS, N_COLPOS, N_COLWIDTHS,
  /// N_ROWNUM, N_SELROW, N_SELROWS, N_GRIDSIZE, N_GRIDSTATE.
  void GetInputControlNames(rtl::TStrings* AList) override;
  /// A grid input changes the options and columns (without a script back to
  /// the browser) and, with the server keeping the layout, its cookie; text
  /// that does not parse changes nothing.
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// Applies a layout item's text as the browser would post it; answers
  /// whether it was taken (`ASave`: keep it in its cookie when the server keeps the layout).
  bool ApplyLayoutItem(TIWZQJQGridPersistItem AItem, const std::string& AText, bool ASave);
  /// At the first render with persistence on: every kept item's cookie is
  /// applied (never saved again), then the layout counts as loaded.
  void ApplySavedLayout();

  // --- the rows the grid shows, for code (the provider's last rows of this grid) ----------
  /// 0 without a provider.
  int GetRowCount();
  /// "" without a provider.
  std::string GetRowId(int ARowIndex);
  /// Cleared without a provider.
  void GetRowIds(rtl::TStrings* AList);
  /// Null without a provider.
  rtl::Variant GetCellValues(int ACol, int ARow);
  /// Empty without a provider.
  TIWZQJQVarArray GetColValues(int ACol);
  /// 0 without a provider.
  int GetRowIndexForRowId(const std::string& ARowId);
  /// Moves the provider's source to the row; without a provider "Grid Provider not assigned!".
  void LocateRowId(const std::string& ARowId);
  /// The same with the options' selected row.
  void LocateSelectedRowId();
  /// Sorts the rows of a cells or collection provider; any other provider, or none,
  /// raises "GridProvider must be Cells or Collection provider!".
  void SortBy(TIWZQJQGridSortItems* ASortItems);

  // --- names -----------------------------------------------------------------------------
  /// The plugin's table: the HTML name followed by "_JQ".
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  /// The pager: the table's id followed by "_PAGER".
  std::string GetPagerID() { return GetJQHTMLName() + "_PAGER"; }

  // --- IIWZQJQContextMenuGridIntf --------------------------------------------------------
  /// The rows, the header cells and the body, as ContextMenuOptions asks.
  std::unique_ptr<rtl::TStringList> GetControlSelectors() override;

  // --- rendering -------------------------------------------------------------------------
  /// The grid's style sheets, the table and (with PagerVisible) the pager.
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The multiselect widget, the plugin, its locale file and the grid's
  /// own script.
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The plugin's locale file of a language (".min" while debugging is off).
  static std::string GetLocaleScriptLink(const std::string& ALocale);
  bool RenderAsyncSize() override { return false; }
  std::string GetDocumentationLink() override;
  /// The plugin with its options and every feature that is on, in order.
  std::string GetRenderScript() override;
  /// The first render (`AChanged` null), or a callback's changes of the
  /// grid's options or of one of its columns, each as the plugin sets it.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The container's, with the grid's own gridResize in place of a resizable.
  std::string GetRenderExtraScript() override;
  /// Fits the plugin into the control: the options' Width and Height.
  void RecalcGridSize();
  /// The body of the browser's resize handler (ARect): follows the window.
  std::string GetResizeScript() override;
  /// The container's, then the control columns' cells placed again.
  std::string GetAfterResizeScript() override;
  /// The most cells a control column holds for the pages a visitor turns:
  /// the rows of a page (1000 when a page shows every row).
  int GetCellControlLimit();
  /// Whether the grid follows the browser window (its browser resize on,
  /// Align or Anchors stretching it), and in which directions.
  bool FollowsWindow(bool* AWidth = nullptr, bool* AHeight = nullptr);
  /// The plugin removed, its alert boxes and the other locale files.
  std::string GetPluginDestroyJs() override;
  /// The saved layout (first render only), the control columns' cells made
  /// ahead (or let go), the container's render, the callbacks of the cell
  /// contents and the inline editor's keys.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  void RenderAsyncComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  /// The callbacks unregistered.
  void Dispose() override;
  /// Also: inline editing off, the simple sub-grid's columns gone, the key
  /// bindings and both searches inactive, the navigator active.
  void ResetJSonProps() override;

 protected:
  /// Then each column takes the position its form file gave it.
  void Loaded() override;
  /// A removed provider is let go.
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  void SetProvider(bool ASub, TIWZQJQGridCustomProvider* AValue);
  void SetProviderClass(bool ASub, TIWZQJQGridCustomProviderClass AClass);
  /// Lets the provider go: an owned one freed, a linked one detached.
  void ReleaseProvider(bool ASub);
  std::string MapUrl(std::string& ACache, const char* AAction,
                     void (TIWZQJQCustomGrid::*AHandler)(const std::string&, rtl::TStrings*, iw::THttpRequest*,
                                                         iw::THttpReply*),
                     bool AChangesState);
  /// Removes the registered data URLs (outside design mode).
  void RemoveDataUrls();
  void DoGetColDataAfterRow(rtl::TStringList* AParams);
  void DoGetColDataAfterPage(rtl::TStringList* AParams);
  /// The plugin made with its options, then every feature that is on, in
  /// order, once the page is ready.
  void WriteFirstRender(TZQWidgetOps& AOps);
  /// A callback's changes of the options: caption, state and header row by
  /// the grid's own methods, the rest as grid parameters.
  void WriteOptionChanges(TZQWidgetOps& AOps, TIWZQResponseMemberList* AChanged);
  /// A callback's changes of a column: label and visibility by the grid's
  /// own methods, the header check, the rest as column properties.
  void WriteColumnChanges(TZQWidgetOps& AOps, TIWZQJQGridCol* ACol, TIWZQResponseMemberList* AChanged);
  bool FCallbacksRegistered = false;
  TIWZQJQGridCustomProvider* FProvider = nullptr;
  TIWZQJQGridCustomProvider* FSubProvider = nullptr;
  std::string FMapID;
  std::string FUrlGet, FUrlEdit, FUrlCell, FUrlExport, FUrlSubGrid;
  std::unique_ptr<TIWZQJQGridSortItems> FSortItems;
  TIWZQJQGridSortEvent FOnSort;
  TZQOptionSlot<TIWZQJQGridBindKeys> FBindKeys;
  TZQOptionSlot<TIWZQJQGridGroupHeader> FGroupHeader;
  TZQOptionSlot<TIWZQJQGridOptions> FOptions;
  TZQOptionSlot<TIWZQJQGridNav> FNav;
  TIWZQJQGridCustomButtons* FCustomButtons = nullptr;
  TZQOptionSlot<TIWZQJQGridToolbarSearch> FToolbarSearch;
  TZQOptionSlot<TIWZQJQGridCustomSearch> FCustomSearch;
  TZQOptionSlot<TIWZQJQGridColumnChooser> FColumnChooser;
  std::unique_ptr<TIWZQJQGridBrowserResize> FBrowserResize;
  std::unique_ptr<TIWZQJQGridPersist> FPersist;
  TZQOptionSlot<TIWZQJQGridDragAndDropOptions> FDragAndDrop;
  TContextMenuOptionsSet FContextMenuOptions;
  TIWZQJQGridGetAutoCompleteDataEvent FOnGetAutoCompleteData;
  TIWZQJQGridGetAutoCompleteDataExEvent FOnGetAutoCompleteDataEx;
  bool FReloadPending = false;
};

/// The published grid.
class TIWZQJQGrid : public TIWZQJQCustomGrid {
  RTL_DECLARE_CLASS(TIWZQJQGrid, TIWZQJQCustomGrid)

 public:
  using TIWZQJQCustomGrid::TIWZQJQCustomGrid;
};

}  // namespace zq
