// The data grid: a container that the browser shows as a jqGrid table. It
// owns the grid's option object (the plugin literal with the column list)
// and its helper objects, each made on first read; names its elements from
// its HTML name N (the plugin's table N_JQ, the pager N_JQ_PAGER); gives the
// context menu the selectors of its rows, headers and body; and applies the
// column positions a form file holds once the file is read.
#pragma once

#include <memory>
#include <string>

#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridPersist.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"

namespace zq {

class TIWZQJQGridNav;
class TIWZQJQGridCustomButtons;
class TIWZQJQGridToolbarSearch;
class TIWZQJQGridCustomSearch;
class TIWZQJQGridColumnChooser;

/// Where a context menu of the grid opens: on column headers, on rows, on
/// the empty space of the body.
RTL_ENUM(TContextMenuOptions, cmoColHeaders, cmoRows, cmoEmptySpace)
using TContextMenuOptionsSet = rtl::TSet<TContextMenuOptions>;

/// The grid's behaviour; TIWZQJQGrid publishes it.
class TIWZQJQCustomGrid : public TIWZQJQContainer,
                          public IIWZQJQContextMenuGridIntf,
                          public IIWZQJQGridAutoCompleteSource {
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
  bool GetReloadQueued() const { return FReloadQueued; }
  void SetReloadQueued(bool AValue) { FReloadQueued = AValue; }
  void set_DoRefreshControl(bool AValue) override;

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
  bool RenderAsyncSize() override { return false; }
  std::string GetDocumentationLink() override;
  /// Also: inline editing off, the simple sub-grid's columns gone, the key
  /// bindings and both searches inactive, the navigator active.
  void ResetJSonProps() override;

 protected:
  /// Then each column takes the position its form file gave it.
  void Loaded() override;

 private:
  TZQOptionSlot<TIWZQJQGridOptions> FOptions;
  TZQOptionSlot<TIWZQJQGridNav> FNav;
  TIWZQJQGridCustomButtons* FCustomButtons = nullptr;
  TZQOptionSlot<TIWZQJQGridToolbarSearch> FToolbarSearch;
  TZQOptionSlot<TIWZQJQGridCustomSearch> FCustomSearch;
  TZQOptionSlot<TIWZQJQGridColumnChooser> FColumnChooser;
  std::unique_ptr<TIWZQJQGridBrowserResize> FBrowserResize;
  std::unique_ptr<TIWZQJQGridPersist> FPersist;
  TZQOptionSlot<TIWZQJQGridDragAndDropOptions> FDragAndDrop;
  TZQOptionSlot<TIWZQJQGridBindKeys> FBindKeys;
  TZQOptionSlot<TIWZQJQGridGroupHeader> FGroupHeader;
  TContextMenuOptionsSet FContextMenuOptions;
  TIWZQJQGridGetAutoCompleteDataEvent FOnGetAutoCompleteData;
  TIWZQJQGridGetAutoCompleteDataExEvent FOnGetAutoCompleteDataEx;
  bool FReloadQueued = false;
};

/// The published grid.
class TIWZQJQGrid : public TIWZQJQCustomGrid {
  RTL_DECLARE_CLASS(TIWZQJQGrid, TIWZQJQCustomGrid)

 public:
  using TIWZQJQCustomGrid::TIWZQJQCustomGrid;
};

}  // namespace zq
