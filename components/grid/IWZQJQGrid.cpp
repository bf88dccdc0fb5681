/*
 * Builds the page side of the grid and manages the lifetime of its helper objects. At render time
 * GetHtmlTag lays down the style sheets, an empty table and, on request, places for the pager and
 * the search form, while GetScriptLinks names the scripts that turn the table into a jqGrid.
 * Helpers come into being in their getters, so code that only wants to know whether one is there
 * uses the Peek and Has methods. Loaded finishes the work that must wait until a form file is
 * fully read. The property table at the end decides what is written to that file.
 */
#include "components/grid/IWZQJQGrid.h"

#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridNav.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

namespace {
/// `APlain`, or its ".min" twin while script debugging is off.
std::string DebugOrMin(const std::string& APlain, const std::string& AMin) {
  return ZQJavascriptDebug() ? APlain : AMin;
}
}  // namespace

// ===========================================================================
// TIWZQJQCustomGrid
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomGrid, "IWZQJQGrid") {}

// The initial set must stay equal to the default given for ContextMenuOptions in the property
// table below, because a property equal to its default is left out of the form file and then keeps
// the value set here.
TIWZQJQCustomGrid::TIWZQJQCustomGrid(rtl::TComponent* AOwner)
    : TIWZQJQContainer(AOwner), FContextMenuOptions{cmoRows} {
  SetClip(false);
}

TIWZQJQCustomGrid::~TIWZQJQCustomGrid() {
  // Teardown starts with the providers and the registered URLs, while the options and helpers
  // still exist, and the options go last, after the helpers that belong to the same grid.
  SetJQSubGridProvider(nullptr);
  SetJQGridProvider(nullptr);
  RemoveDataUrls();
  FSortItems.reset();
  FDragAndDrop.Free();
  FBrowserResize.reset();
  FPersist.reset();
  FColumnChooser.Free();
  FGroupHeader.Free();
  FBindKeys.Free();
  FCustomSearch.Free();
  FToolbarSearch.Free();
  if (FCustomButtons) {
    // The field is cleared before the object is freed, so PeekJQGridCustomButtons and
    // HasJQGridCustomButtons answer null and false during the destruction instead of reaching a
    // half-destroyed object.
    TIWZQJQGridCustomButtons* buttons = FCustomButtons;
    FCustomButtons = nullptr;
    buttons->Free();
  }
  FNav.Free();
  FOptions.Free();
}

// Merely calling this makes the object, after which HasJQGridPersist answers true and the property
// counts as stored. Code that only asks should use PeekJQGridPersist.
TIWZQJQGridPersist* TIWZQJQCustomGrid::GetJQGridPersist() {
  if (!FPersist) FPersist = std::make_unique<TIWZQJQGridPersist>(this);
  return FPersist.get();
}

TIWZQJQGridBrowserResize* TIWZQJQCustomGrid::GetJQGridBrowserResize() {
  if (!FBrowserResize) FBrowserResize = std::make_unique<TIWZQJQGridBrowserResize>(this);
  return FBrowserResize.get();
}

// These four are defined here because the header only forward-declares their classes. They return
// null until the matching getter has made the object.
TIWZQJQGridNav* TIWZQJQCustomGrid::PeekJQGridNav() const { return FNav.Peek(); }
TIWZQJQGridToolbarSearch* TIWZQJQCustomGrid::PeekJQGridToolbarSearch() const { return FToolbarSearch.Peek(); }
TIWZQJQGridCustomSearch* TIWZQJQCustomGrid::PeekJQGridCustomSearch() const { return FCustomSearch.Peek(); }
TIWZQJQGridColumnChooser* TIWZQJQCustomGrid::PeekJQGridColumnChooser() const { return FColumnChooser.Peek(); }

TIWZQJQGridNav* TIWZQJQCustomGrid::GetJQGridNav() { return FNav.Get(this, "JQGridNav"); }
// Like the other setters here, this copies the content into the grid's own object. The pointer
// passed in is not kept, so the caller still owns it.
void TIWZQJQCustomGrid::SetJQGridNav(TIWZQJQGridNav* AValue) { GetJQGridNav()->Assign(AValue); }

TIWZQJQGridCustomButtons* TIWZQJQCustomGrid::GetJQGridCustomButtons() {
  // This helper is held by a plain pointer rather than an option slot, which is why the destructor
  // frees it by hand.
  if (!FCustomButtons) FCustomButtons = rtl::Create<TIWZQJQGridCustomButtons>(this, std::string("JQGridCustomButtons"));
  return FCustomButtons;
}
void TIWZQJQCustomGrid::SetJQGridCustomButtons(TIWZQJQGridCustomButtons* AValue) {
  GetJQGridCustomButtons()->Assign(AValue);
}
// An existing but empty button list counts as none, so it is not written to the form file. The Has
// methods of the other helpers do not look at content.
bool TIWZQJQCustomGrid::HasJQGridCustomButtons() const { return FCustomButtons && FCustomButtons->GetCount() > 0; }

TIWZQJQGridToolbarSearch* TIWZQJQCustomGrid::GetJQGridToolbarSearch() {
  return FToolbarSearch.Get(this, "JQGridToolbarSearch");
}
void TIWZQJQCustomGrid::SetJQGridToolbarSearch(TIWZQJQGridToolbarSearch* AValue) {
  GetJQGridToolbarSearch()->Assign(AValue);
}

TIWZQJQGridCustomSearch* TIWZQJQCustomGrid::GetJQGridCustomSearch() {
  return FCustomSearch.Get(this, "JQGridCustomSearch");
}
void TIWZQJQCustomGrid::SetJQGridCustomSearch(TIWZQJQGridCustomSearch* AValue) {
  GetJQGridCustomSearch()->Assign(AValue);
}

TIWZQJQGridColumnChooser* TIWZQJQCustomGrid::GetJQGridColumnChooser() {
  return FColumnChooser.Get(this, "JQGridColumnChooser");
}
void TIWZQJQCustomGrid::SetJQGridColumnChooser(TIWZQJQGridColumnChooser* AValue) {
  GetJQGridColumnChooser()->Assign(AValue);
}

void TIWZQJQCustomGrid::SetContextMenu(rtl::TComponent* AValue) {
  // The old menu must be left before the inherited setter replaces it, since GetContextMenu no
  // longer returns it afterwards. The cast gives null for no menu or for one of another class, and
  // then nothing is registered. Setting the same menu again removes the grid and adds it back.
  if (auto* old = dynamic_cast<TIWZQJQCustomContextMenu*>(GetContextMenu())) old->RemoveInternalControl(this);
  TIWZQJQContainer::SetContextMenu(AValue);
  if (auto* menu = dynamic_cast<TIWZQJQCustomContextMenu*>(GetContextMenu())) menu->AddInternalControl(this);
}

// The caller owns the list, which is empty when no option is set. The selectors start at the
// grid's outer element and not at the plugin's table, because jqGrid puts the column headers in a
// separate table beside the body. For a grid named GRID1 the rows give "#GRID1 .ui-jqgrid-bdiv
// tr:not(.jqgfirstrow)"; the excluded first row is the one jqGrid adds only to hold the column
// widths.
std::unique_ptr<rtl::TStringList> TIWZQJQCustomGrid::GetControlSelectors() {
  auto list = std::make_unique<rtl::TStringList>();
  const std::string n = GetHTMLName();
  if (FContextMenuOptions.Contains(cmoRows)) list->Add("#" + n + " .ui-jqgrid-bdiv tr:not(.jqgfirstrow)");
  if (FContextMenuOptions.Contains(cmoColHeaders))
    list->Add("#" + n + " .ui-jqgrid-hbox tr[role=\"rowheader\"].ui-jqgrid-labels th");
  if (FContextMenuOptions.Contains(cmoEmptySpace)) list->Add("#" + n + " .ui-jqgrid-bdiv");
  return list;
}

void TIWZQJQCustomGrid::set_DoRefreshControl(bool AValue) {
  TIWZQJQContainer::set_DoRefreshControl(AValue);
  // The flag is cleared whatever AValue is, so the next ReloadGrid can queue a reload again.
  FReloadPending = false;
}

void TIWZQJQCustomGrid::Loaded() {
  TIWZQJQContainer::Loaded();
  TIWZQJQGridOptions* options = FOptions.Peek();
  // Peeking keeps a grid whose file held no options from getting an option object just by being
  // loaded.
  if (!options) return;
  // While the file was read the positions were only recorded, and the date
  // editors' disabled days not yet checked against their format.
  TIWZQJQGridColModel* columns = options->GetColModel();
  for (int i = 0; i < columns->GetCount(); ++i) {
    TIWZQJQGridCol* col = columns->GetItem(i);
    col->SetPosition(col->GetLoadPosition());
    // The order of the two tests matters: the edit options are fetched only for a column that has
    // them stored, and the date picker options only after that.
    if (!col->IsObjStored(gcEditOptions) || !col->GetEditOptions()->IsObjStored(gceoDatePickerOptions)) continue;
    col->GetEditOptions()->GetDatePickerOptions()->GetDisabledDays()->ValidateDays(this);
  }
}

iw::TIWHTMLTagPtr TIWZQJQCustomGrid::GetHtmlTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::GetHtmlTag(AContext);
  // The container may give no tag; a nameless one then serves as the holder for the elements added
  // below.
  if (!result) result = iw::TIWHTMLTag::CreateTag("");
  const bool design = IsDesigning();
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, DebugOrMin("ui.jqgrid.css", "ui.jqgrid.min.css"), design,
                                              true, true, true));
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, "ui.multiselect.css", design, true, true, true));
  iw::TIWHTMLTag* table = result->AddTag("table");
  // The script finds the table by this id, so it must match GetJQHTMLName: GRID1 gives GRID1_JQ,
  // and the pager below becomes GRID1_JQ_PAGER.
  table->AddStringParam("id", GetJQHTMLName());
  // The single empty row only gives the table some content until the plugin builds its own rows.
  table->AddRawText("<tr><td/></tr>");
  RenderStyleToTag(table);
  if (GetJQGridOptions()->GetPagerVisible()) {
    iw::TIWHTMLTag* pager = result->AddTag("div");
    pager->AddStringParam("id", GetPagerID());
    RenderStyleToTag(pager);
  }
  // The place for the search form is added only when the search is active and has no region
  // assigned. Its id is built on the HTML name and not on the table's id, so GRID1 gives
  // GRID1_SEARCH.
  if (TIWZQJQGridCustomSearch* search = FCustomSearch.Peek(); search && search->GetActive() && !search->GetRegion())
    result->AddTag("div")->AddStringParam("id", GetHTMLName() + "_SEARCH");
  if (!design && GetJQGridOptions()->NeedsCheckBoxFix()) {
    // A click on a check box of an edited cell saves the cell.
    const std::string table = TZQPart::Id(GetJQHTMLName()).Code();
    // From here on "table" is script text and hides the tag pointer of the same name. The handler
    // is bound with live, so it also serves check boxes in rows that are loaded later.
    TIWZQJScript fix;
    fix.Add(table + ".find(\".jqgrow td input:checkbox\").live(\"click\",function() {");
    fix.Add("  var inp = " + TZQPart::Of("this").Code() + ";");
    fix.Add("  var cell = inp.parent(\"td\");");
    fix.Add("  var row = " + table + ".getInd(cell.parent(\"tr\").attr(\"id\"));");
    fix.Add("  var col = cell.parent(\"tr\").find(\"td\").index(cell);");
    // The plugin marks a cell with edit-cell while it is being edited, so clicks on other check
    // boxes save nothing. The save waits 100 ms to let the click's own handlers finish first.
    fix.Add("  if (cell.hasClass(\"edit-cell\")) {");
    fix.Add("   setTimeout(function(){" + table + ".saveCell(row,col)},100);");
    fix.Add("  }");
    fix.Add("});");
    ZQAddJavaScriptToSubmit(AContext, fix.GetText(), false);
  }
  return result;
}

void TIWZQJQCustomGrid::GetScriptLinks(rtl::TStrings* AList) {
  // The links are added in loading order, with the container's scripts first and the grid's own
  // grid.zq.js after the plugin it works on.
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(DebugOrMin("jquery_ui/ui.multiselect.js", "jquery_ui/ui.multiselect.min.js"));
  AList->Add(DebugOrMin("jqgrid/jquery.jqGrid.src.js", "jqgrid/jquery.jqGrid.min.js"));
  AList->Add(GetLocaleScriptLink(GetJQGridOptions()->GetLocale()));
  if (TIWZQJQGridCustomSearch* search = FCustomSearch.Peek(); search && search->GetActive())
    AList->Add(DebugOrMin("jqgrid/grid.addons.js", "jqgrid/grid.addons.min.js"));
  AList->Add(DebugOrMin("jqgrid/grid.zq.js", "jqgrid/grid.zq.min.js"));
  // The columns' date pickers in their language, then the picture preview once.
  TIWZQJQGridColModel* columns = GetJQGridColumns();
  for (int i = 0; i < columns->GetCount(); ++i) {
    TIWZQJQGridColDatePickerOptions* picker = columns->GetItem(i)->GetEditOptions()->GetDatePickerOptions();
    // A disabled picker, or one set to dporEnglishUK, adds no language file.
    if (!picker->GetDisabled() && picker->GetRegional() != dporEnglishUK) AList->Add(picker->RegionalJSFile());
  }
  // An empty name means that no preview script is added.
  if (const std::string preview = ZQGridPreviewScriptFile(GetJQGridColumns()); !preview.empty() && AList->IndexOf(preview) < 0)
    AList->Add(preview);
}

std::string TIWZQJQCustomGrid::GetLocaleScriptLink(const std::string& ALocale) {
  // The language goes into the path unchecked, so it must match an existing file: "en" gives
  // "jqgrid/i18n/grid.locale-en.min.js", or the same name ending in ".js" while debugging is on.
  return "jqgrid/i18n/grid.locale-" + ALocale + (ZQJavascriptDebug() ? ".js" : ".min.js");
}

std::string TIWZQJQCustomGrid::GetDocumentationLink() { return "http://www.trirand.com/jqgridwiki/doku.php"; }

void TIWZQJQCustomGrid::ResetJSonProps() {
  // The inherited reset runs first so that the grid's own values below are the ones that remain.
  // The getters used here also make the helpers that do not exist yet.
  TIWZQJQContainer::ResetJSonProps();
  TIWZQJQGridOptions* options = GetJQGridOptions();
  options->SetInlineEditing(false);
  options->GetSubGridModel()->Clear();
  GetJQGridBindKeys()->SetActive(false);
  GetJQGridNav()->SetActive(true);
  GetJQGridToolbarSearch()->SetActive(false);
  GetJQGridCustomSearch()->SetActive(false);
}

// ===========================================================================
// TIWZQJQGrid
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGrid, "IWZQJQGrid") {
  using T = TIWZQJQGrid;
  // With Stored, an object that was never made is left out of the form file.
  c.Prop("JQGridOptions", &T::GetJQGridOptions, &T::SetJQGridOptions).Stored(&T::HasJQGridOptions);
  // The same list as JQGridOptions.ColModel, which writes it to the form file.
  c.Prop("JQGridColumns", [](T* g) { return g->GetJQGridColumns(); }).Stored(false);
  c.Prop("JQGridNav", &T::GetJQGridNav, &T::SetJQGridNav).Stored(&T::HasJQGridNav);
  c.Prop("JQGridCustomButtons", &T::GetJQGridCustomButtons, &T::SetJQGridCustomButtons)
      .Stored(&T::HasJQGridCustomButtons);
  // The type name is written only for a provider the grid made itself. Reading it back makes a new
  // owned provider, which would be wrong beside a linked one; that one is kept through
  // JQGridProvider instead.
  c.Prop("JQGridProviderType", &T::GetJQGridProviderType, &T::SetJQGridProviderType)
      .Stored(&T::OwnsJQGridProvider);
  c.Prop("JQGridProvider", &T::GetJQGridProvider, &T::SetJQGridProvider);
  c.Prop("JQSubGridProviderType", &T::GetJQSubGridProviderType, &T::SetJQSubGridProviderType)
      .Stored(&T::OwnsJQSubGridProvider);
  c.Prop("JQSubGridProvider", &T::GetJQSubGridProvider, &T::SetJQSubGridProvider);
  c.Prop("JQGridToolbarSearch", &T::GetJQGridToolbarSearch, &T::SetJQGridToolbarSearch)
      .Stored(&T::HasJQGridToolbarSearch);
  c.Prop("JQGridCustomSearch", &T::GetJQGridCustomSearch, &T::SetJQGridCustomSearch)
      .Stored(&T::HasJQGridCustomSearch);
  c.Prop("JQGridBindKeys", &T::GetJQGridBindKeys, &T::SetJQGridBindKeys).Stored(&T::HasJQGridBindKeys);
  c.Prop("JQGridGroupHeader", &T::GetJQGridGroupHeader, &T::SetJQGridGroupHeader).Stored(&T::HasJQGridGroupHeader);
  c.Prop("JQGridColumnChooser", &T::GetJQGridColumnChooser, &T::SetJQGridColumnChooser)
      .Stored(&T::HasJQGridColumnChooser);
  c.Prop("JQGridBrowserResize", &T::GetJQGridBrowserResize, &T::SetJQGridBrowserResize)
      .Stored(&T::HasJQGridBrowserResize);
  c.Prop("JQGridPersist", &T::GetJQGridPersist, &T::SetJQGridPersist).Stored(&T::HasJQGridPersist);
  c.Prop("JQDragAndDropOptions", &T::GetJQDragAndDropOptions, &T::SetJQDragAndDropOptions)
      .Stored(&T::HasJQDragAndDropOptions);
  c.Prop("JQResizeOptions", &T::GetJQResizeOptions, &T::SetJQResizeOptions);
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("ContextMenuOptions", &T::GetContextMenuOptions, &T::SetContextMenuOptions)
      .Default(TContextMenuOptionsSet{cmoRows});
}

// The options' grid.
TIWZQJQCustomGrid* TIWZQJQGridOptions::GetGrid() const { return RequireOwner<TIWZQJQCustomGrid>(); }

}  // namespace zq
