/*
 * Turns the server-side settings of a jqGrid's search tools, column chooser and custom pager
 * buttons into JavaScript text. Option objects produce their JSON, and the render methods wrap it
 * in plugin calls aimed at the grid, its pagers or a search form. The Fixed callbacks return
 * script for client events and set ABefore on entry. Toolbar and dialog searches share the grid's
 * postData, and a clearing flag on the grid element tells the toolbar's clear handler when the
 * dialog started the clear. Filter-model columns keep their names in a map held by their
 * collection, so renames and destruction have to go through it.
 */
#include "components/grid/IWZQJQGridSearch.h"

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridNav.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWContainer.h"

namespace zq {

// The set pairs each test with its negation and has no greater-than or less-than comparisons.
TIWZQJQGridSearchOpts ZQGridDefaultSearchOpts() {
  return {gsoEqual,    gsoNotEqual, gsoBeginWith,      gsoDoesntBegin, gsoIsIn,
          gsoIsNotIn,  gsoEndsWith, gsoDoesntEndsWith, gsoContains,    gsoDoesntContain};
}

// jqGrid reads the allowed operators from sopt, so the value moves to that key:
// {"searchoperators":["eq"]} becomes {"sopt":["eq"]}. A null value, a non-object or an object
// without the key is left as it is.
void ZQGridWriteSearchOperatorsAsSOpt(const ISuperObject& AJson) {
  if (!AJson || AJson->GetDataType() != stObject) return;
  if (ISuperObject ops = AJson->GetO("searchoperators")) {
    AJson->PutO("sopt", ops);
    AJson->Delete("searchoperators");
  }
}

// Null options become an empty object literal, which keeps the argument list of the surrounding
// call valid.
std::string ZQGridJSonText(TIWZQJQCustomGrid* AGrid, const ISuperObject& AJson) {
  if (!AJson) return "{}";
  return AJson->AsJSon(AGrid->JSonIdent(), AGrid->JSonEscape(), AGrid->JSonNameQuote());
}

// AArgs goes between the parentheses as it stands, so the caller must have quoted its strings and
// joined them with commas. The closing semicolon is added here.
std::string ZQGridPluginCall(TIWZQJQCustomGrid* AGrid, const std::string& AArgs) {
  return AGrid->GetIDJQuery() + AGrid->GetJQGridOptions()->GetJsPrefix() + "(" + AArgs + ");";
}

namespace {
/// What the grid's post data keeps of a search: the dialog's parameters
/// go when the toolbar searches.
std::string DropSearchParamsScript(TIWZQJQCustomGrid* AGrid) {
  // The script changes the postData object in place and doesn't set it back, which relies on
  // jqGrid handing out its live object. A grid without post data is skipped.
  TIWZQJScript lines;
  lines.Add("var postdata = " + AGrid->GetJQGridOptions()->JsGetGridParam("postData") + ";");
  lines.Add(
      "if (postdata) { postdata._search = false; delete postdata.filters; delete postdata.searchField; "
      "delete postdata.searchOper; delete postdata.searchString; }");
  return ZQLinesText(TZQBreaks::AfterEach, lines);
}
}  // namespace

// ===========================================================================
// TIWZQJQGridToolbarSearch
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridToolbarSearch, "IWZQJQGrid") {
  using T = TIWZQJQGridToolbarSearch;
  // The same option list drives the published properties here and the members in AddMembers, which
  // keeps the two in step.
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_TOOLBAR_SEARCH);
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(false).Attribute(zqpaServerOnly);
}

TIWZQJQGridToolbarSearch::TIWZQJQGridToolbarSearch(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQGridToolbarSearch::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // jqGrid's own toolbar default is "begins with", so "contains" has to be set explicitly as the
  // starting operator.
  SetDefaultSearch(gsoContains);
}

void TIWZQJQGridToolbarSearch::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_TOOLBAR_SEARCH);
}

void TIWZQJQGridToolbarSearch::SetActive(bool AValue) {
  if (AValue == FActive) return;
  FActive = AValue;
  // Only switching on touches the navigator's search options, and the returned value is dropped.
  // An object without a grid owner still changes its flag.
  if (AValue)
    if (auto* grid = OwnerOf<TIWZQJQCustomGrid>()) grid->GetJQGridNav()->GetFormsOptions()->GetSearchOptions();
}

TIWZQJQCustomGrid* TIWZQJQGridToolbarSearch::GetGrid() const { return RequireOwner<TIWZQJQCustomGrid>(); }

// The Active test comes before GetGrid, so an inactive toolbar yields an empty script without
// needing an owner.
std::string TIWZQJQGridToolbarSearch::GetRenderScript() {
  if (!FActive) return {};
  TIWZQJQCustomGrid* grid = GetGrid();
  return ZQGridPluginCall(grid, JQQuotedStr("filterToolbar") + "," + ZQGridJSonText(grid, GetJSon()));
}

// AOptions must be the toolbar search object itself, because the cast is unchecked. ABefore is set
// even when the returned script is empty.
std::string TIWZQJQGridToolbarSearch::BeforeSearchFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQGridToolbarSearch*>(AOptions);
  auto* grid = o->OwnerOf<TIWZQJQCustomGrid>();
  return grid && o->FActive ? DropSearchParamsScript(grid) : std::string();
}

std::string TIWZQJQGridToolbarSearch::BeforeClearFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* o = static_cast<TIWZQJQGridToolbarSearch*>(AOptions);
  auto* grid = o->OwnerOf<TIWZQJQCustomGrid>();
  if (!grid || !o->FActive) return {};
  // A clear that the search dialog starts (el.clearing) keeps its parameters.
  TIWZQJScript lines;
  // This must be the same element that ClearToolbarFixed marks, or the clearing flag set there
  // wouldn't be seen here.
  lines.Add("var el = " + grid->GetIDJQueryElem() + ";");
  lines.Add("if (typeof(el.clearing)!=\"undefined\" && !el.clearing) {");
  lines.Add(DropSearchParamsScript(grid) + "}");
  return ZQLinesText(TZQBreaks::AfterEach, lines);
}

// ===========================================================================
// Custom search: the filter model
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridCustomSearchFilterModelCol, "IWZQJQGrid") {
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_FILTER_MODEL_COL);
}

TIWZQJQGridCustomSearchFilterModelCol::TIWZQJQGridCustomSearchFilterModelCol(rtl::TCollection* Collection)
    : TIWZQJSon(Collection) {}

void TIWZQJQGridCustomSearchFilterModelCol::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  TIWZQJQGridCustomSearchFilterModel* model = GetFilterModel();
  if (!model) return;
  // The search for a free default name starts at the column's own index. If fltcol0 was deleted
  // and fltcol1 remains, a new column gets index 1, finds fltcol1 taken and becomes fltcol2.
  // SetName then enters the name in the model's map.
  for (int n = GetIndex();; ++n) {
    const std::string name = "fltcol" + std::to_string(n);
    if (!model->GetItemByName(name)) {
      SetName(name);
      break;
    }
  }
}

// The model's map holds plain pointers, so the entry has to go before the column does. This runs
// ahead of the base step, while the collection can still be reached.
void TIWZQJQGridCustomSearchFilterModelCol::BeforeDestruction() {
  if (TIWZQJQGridCustomSearchFilterModel* model = GetFilterModel()) model->Forget(this);
  TIWZQJSon::BeforeDestruction();
}

void TIWZQJQGridCustomSearchFilterModelCol::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FILTER_MODEL_COL);
}

TIWZQJQGridCustomSearchFilterModel* TIWZQJQGridCustomSearchFilterModelCol::GetFilterModel() const {
  return dynamic_cast<TIWZQJQGridCustomSearchFilterModel*>(GetCollection());
}

// Every check, including the duplicate test inside Rename, comes before the value is stored, so a
// refused name leaves both the map and the option unchanged. Setting the current name again
// returns early.
void TIWZQJQGridCustomSearchFilterModelCol::SetName(const std::string& AValue) {
  if (AValue.empty()) throw EIWZQJQGrid("Custom FilterModel column name cannot be empty!");
  if (ZQGridIsReservedName(AValue))
    throw EIWZQJQGrid(
        rtl::Format("\"%s\" is a reserved word and cannot be a Custom FilterModel column name!", {AValue}));
  const std::string old = GetName();
  if (old == AValue) return;
  if (TIWZQJQGridCustomSearchFilterModel* model = GetFilterModel()) model->Rename(this, old, AValue);
  SetStringValue(gcsfName, AValue);
}

// GetName isn't const, hence the cast. A column with no name shows the base class's text instead.
std::string TIWZQJQGridCustomSearchFilterModelCol::GetDisplayName() const {
  std::string name = const_cast<TIWZQJQGridCustomSearchFilterModelCol*>(this)->GetName();
  return name.empty() ? TIWZQJSon::GetDisplayName() : name;
}

RTL_DEFINE_CLASS(TIWZQJQGridCustomSearchFilterModel, "IWZQJQGrid") {}

TIWZQJQGridCustomSearchFilterModel::TIWZQJQGridCustomSearchFilterModel(rtl::TPersistent* AOwner,
                                                                       const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGridCustomSearchFilterModelCol::StaticClass()) {}

// The columns are cleared here because each one calls Forget as it dies. By the time the base
// destructor runs, FNames is gone and the cast in GetFilterModel no longer finds this type.
TIWZQJQGridCustomSearchFilterModel::~TIWZQJQGridCustomSearchFilterModel() { Clear(); }

TIWZQJQGridCustomSearchFilterModelCol* TIWZQJQGridCustomSearchFilterModel::GetItemByName(
    const std::string& AName) const {
  auto it = FNames.find(AName);
  return it == FNames.end() ? nullptr : it->second;
}

// The conflict test precedes any change, so a throw leaves the old entry in place. Renaming "a" to
// "b" erases "a" and adds "b". A new column arrives with an empty old name, which matches no
// entry, so only the insert happens.
void TIWZQJQGridCustomSearchFilterModel::Rename(TIWZQJQGridCustomSearchFilterModelCol* ACol, const std::string& AOld,
                                                const std::string& ANew) {
  auto it = FNames.find(ANew);
  if (it != FNames.end() && it->second != ACol)
    throw EIWZQJQGrid(rtl::Format("A Custom FilterModel column named \"%s\" exists already!", {ANew}));
  if (auto old = FNames.find(AOld); old != FNames.end() && old->second == ACol) FNames.erase(old);
  FNames[ANew] = ACol;
}

// Matching by pointer rather than by name removes the column whatever it is called, and does
// nothing if it was never registered.
void TIWZQJQGridCustomSearchFilterModel::Forget(TIWZQJQGridCustomSearchFilterModelCol* ACol) {
  std::erase_if(FNames, [ACol](const auto& e) { return e.second == ACol; });
}

// ===========================================================================
// TIWZQJQGridCustomSearch
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridCustomSearch, "IWZQJQGrid") {
  using T = TIWZQJQGridCustomSearch;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_CUSTOM_SEARCH);
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(false).Attribute(zqpaServerOnly);
  c.Prop("Region", &T::GetRegion, &T::SetRegion).Attribute(zqpaServerOnly);
}

TIWZQJQGridCustomSearch::TIWZQJQGridCustomSearch(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

TIWZQJQGridCustomSearch::~TIWZQJQGridCustomSearch() { SetRegion(nullptr); }

void TIWZQJQGridCustomSearch::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_CUSTOM_SEARCH);
}

// Yields null both when no region is set and when the stored object is of another type.
iw::TIWCustomRegion* TIWZQJQGridCustomSearch::GetRegion() const {
  return dynamic_cast<iw::TIWCustomRegion*>(FRegion.Get());
}

void TIWZQJQGridCustomSearch::SetRegion(iw::TIWCustomRegion* AValue) { FRegion.Set(AValue); }

TIWZQJQCustomGrid* TIWZQJQGridCustomSearch::GetGrid() const { return RequireOwner<TIWZQJQCustomGrid>(); }

// Without a region the form's id derives from the grid: GRID1 gives GRID1_SEARCH. The container
// interface is tried before the plain region name, since a region that implements it has to be
// addressed by its GetJQHTMLName.
std::string TIWZQJQGridCustomSearch::GetFormSelector() {
  iw::TIWCustomRegion* region = GetRegion();
  if (!region) return TZQPart::Id(GetGrid()->GetHTMLName() + "_SEARCH").Code();
  if (auto* js = dynamic_cast<IIWZQJSContainer*>(region)) return TZQPart::Id(js->GetJQHTMLName()).Code();
  return TZQPart::Id(region->get_HTMLName()).Code();
}

// Here the search form is the receiver and the grid is passed as a "#" selector, the reverse of
// ZQGridPluginCall, where the grid receives the call.
std::string TIWZQJQGridCustomSearch::GetRenderScript() {
  if (!FActive) return {};
  TIWZQJQCustomGrid* grid = GetGrid();
  return GetFormSelector() + ".filterGrid(" + JQQuotedStr("#" + grid->GetJQHTMLName()) + "," +
         ZQGridJSonText(grid, GetJSon()) + ");";
}

// ===========================================================================
// TIWZQJQGridNavSearchFormOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridNavSearchFormOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_SEARCH_FORM); }

void TIWZQJQGridNavSearchFormOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_SEARCH_FORM);
}

// The key is renamed on the finished result, so the option keeps its own name on the server side.
// A result that isn't an object passes through untouched.
ISuperObject TIWZQJQGridNavSearchFormOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                        TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject result = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  ZQGridWriteSearchOperatorsAsSOpt(result);
  return result;
}

std::string TIWZQJQGridNavSearchFormOptions::ClearToolbarFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  auto* grid = AOptions->OwnerOf<TIWZQJQCustomGrid>();
  if (!grid) return {};
  // The toolbar is only peeked at: with none present, or an inactive one, there are no fields to
  // empty and no script is returned.
  TIWZQJQGridToolbarSearch* toolbar = grid->PeekJQGridToolbarSearch();
  if (!toolbar || !toolbar->GetActive()) return {};
  // The toolbar's fields empty first; its clear handler sees el.clearing and
  // keeps the dialog's search parameters.
  TIWZQJScript lines;
  lines.Add("var el = " + grid->GetIDJQueryElem() + ";");
  // The flag has to surround the clear call, because the toolbar's clear handler runs inside it.
  lines.Add("el.clearing = true;");
  // With false, jqGrid empties the fields without reloading the grid.
  lines.Add(grid->GetJQGridOptions()->jsClearToolbar(false) + ";");
  // Left at true, the flag would make later clears from the toolbar itself keep the dialog's
  // parameters too.
  lines.Add("el.clearing = false;");
  return ZQLinesText(TZQBreaks::AfterEach, lines);
}

// ===========================================================================
// Column chooser
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColumnChooserLocal, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_COLUMN_CHOOSER_LOCAL); }

void TIWZQJQGridColumnChooserLocal::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COLUMN_CHOOSER_LOCAL);
}

RTL_DEFINE_CLASS(TIWZQJQGridColumnChooser, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_COLUMN_CHOOSER); }

void TIWZQJQGridColumnChooser::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_COLUMN_CHOOSER);
}

std::string TIWZQJQGridColumnChooser::DoneFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // The chosen columns are applied and stored first: the developer's script
  // and the server's call see them.
  ABefore = true;
  // The cast is unchecked, so this callback may only be attached to a column chooser's options.
  auto* o = static_cast<TIWZQJQGridColumnChooser*>(AOptions);
  IIWZQJSContainer* grid = o->GetZQJSContainer();
  if (!grid) return {};
  const std::string name = grid->GetHTMLName();
  TIWZQJScript s;
  // jqGrid passes the new column order as perm and leaves it out when the user cancels, so a
  // cancel changes and stores nothing.
  s.Add(" if (perm) {");
  s.Add("");
  s.Add("  var grd = " + TZQPart::Of("this").Code() + ".get(0);");
  s.Add("  var hidcol = [];");
  s.Add("  for (i=0;i<grd.p.colModel.length;i++) {");
  s.Add("   if (grd.p.colModel[i].hidden)");
  s.Add("     hidcol.push(grd.p.colModel[i].name);");
  s.Add("  }");
  s.Add("");
  // The names as a JSON array of strings, the form the server reads.
  s.Add("   var inpval = JSON.stringify(hidcol);");
  // Requested because the script above calls JSON.stringify.
  if (auto* js = dynamic_cast<TIWZQJSContainer*>(grid)) js->SetNeedsJSONJs(true);
  // For a grid named GRID1 with columns id and note hidden, the input GRID1_HIDDENCOLS receives
  // ["id","note"].
  s.Add(TZQScriptWriter("   ZQSetHiddenInputVal(").Str(name + "_HIDDENCOLS").Code(",inpval);").Take());
  // The layout's cookies, when the browser keeps them.
  TIWZQJQCustomGrid* owner = o->OwnerOf<TIWZQJQCustomGrid>();
  TIWZQJQGridPersist* persist = owner ? owner->PeekJQGridPersist() : nullptr;
  // Emits a save of whatever inpval holds at that point in the script, so each call must follow
  // the assignment of its own value. Nothing is added unless the grid has a persist object that
  // keeps the item and saves in the browser.
  auto cookie = [&](TIWZQJQGridPersistItem AItem) {
    if (persist && persist->Keeps(AItem) && persist->GetSaveCondition() == gpsInBrowser)
      s.Add("   " + persist->JsSave(ZQGridPersistItemName(AItem), "inpval"));
  };
  cookie(gpiHiddenCols);
  // The remap must run before p.remapColumns is read below, or the stored positions would be those
  // from before this choice. The hidden columns were collected by name, so the new order doesn't
  // affect them.
  s.Add("  $(this).remapColumns(perm,true,false);");
  s.Add("  if (grd.p.remapColumns) {");
  // toString joins the positions with commas, so 2, 0, 1 becomes "[2,0,1]", already a valid JSON
  // array since numbers need no quotes.
  s.Add("    var inpval = \"[\"+grd.p.remapColumns.toString()+\"]\";");
  s.Add(TZQScriptWriter("    ZQSetHiddenInputVal(").Str(name + "_COLPOS").Code(",inpval);").Take());
  cookie(gpiColPositions);
  s.Add("  }");
  // The reload comes last, once the columns are remapped and both values are stored.
  if (o->GetReloadOnDone()) s.Add("  $(this).trigger(\"reloadGrid\");");
  s.Add(" }");
  return s.GetText();
}

TIWZQJQCustomGrid* TIWZQJQGridColumnChooser::GetGrid() const { return RequireOwner<TIWZQJQCustomGrid>(); }

void TIWZQJQGridColumnChooser::Trigger() { GetGrid()->GetJQGridOptions()->ColumnChooser(GetJSon()); }

// Nothing is written unless the multiselect dialog is on and a localization with at least one
// entry is stored. IsObjStored is asked before GetLocalization is called.
void TIWZQJQGridColumnChooser::WriteLocalization(TZQWidgetOps& AOps) {
  if (!GetMultiSelectDlg() || !IsObjStored(gccLocalization)) return;
  ISuperObject local = GetLocalization()->GetJSon();
  if (!local || local->GetDataType() != stObject || local->AsObject()->count() == 0) return;
  // The deep extend replaces only the texts supplied and leaves the widget's other locale entries
  // alone. The three writes form one statement and must stay in this order.
  AOps.Splice(TZQScriptWriter(ZQJQuery).Code(".extend(true, ").Code(ZQJQuery).Code(".ui.multiselectV1, {").Take());
  AOps.Splice(" locale: " + local->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()));
  AOps.Raw("});");
}

std::string TIWZQJQGridColumnChooser::GetLocalizationScript() {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) { WriteLocalization(ops); });
}

// ===========================================================================
// Custom pager buttons
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridCustomButtonSep, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_CUSTOM_BUTTON_SEP); }

void TIWZQJQGridCustomButtonSep::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_CUSTOM_BUTTON_SEP);
}

RTL_DEFINE_CLASS(TIWZQJQGridCustomButton, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_CUSTOM_BUTTON); }

void TIWZQJQGridCustomButton::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_CUSTOM_BUTTON);
}

// A button counts as a separator only if a separator object is stored and its own flag is set. The
// stored test comes first, so GetSeparator isn't called for a plain button.
bool TIWZQJQGridCustomButton::GetIsSeparator() {
  return IsObjStored(gcbSeparator) && GetSeparator()->GetIsSeparator();
}

std::string TIWZQJQGridCustomButton::GetAddMethod() {
  return GetIsSeparator() ? "navSeparatorAdd" : "navButtonAdd";
}

// Uses the same test as GetAddMethod, so the method and its options always match. The result is
// never null: missing JSON becomes an empty object.
ISuperObject TIWZQJQGridCustomButton::GetAddOptions() {
  ISuperObject json = GetIsSeparator() ? GetSeparator()->GetJSon() : GetJSon();
  return json ? json : ISuperObject(new TSuperObject(stObject));
}

RTL_DEFINE_CLASS(TIWZQJQGridCustomButtons, "IWZQJQGrid") {}

TIWZQJQGridCustomButtons::TIWZQJQGridCustomButtons(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQGridCustomButton::StaticClass()) {}

// Throws when the owner isn't a grid, so callers can use the result without a null test.
TIWZQJQCustomGrid* TIWZQJQGridCustomButtons::GetGrid() const {
  if (auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(GetOwner())) return grid;
  throw rtl::EInvalidCast("Invalid class typecast");
}

// Calls follow the order of the collection, which sets the order of the buttons in the pager. With
// the top pager in use each button yields two calls, bottom then top, so three buttons give six.
std::vector<std::string> TIWZQJQGridCustomButtons::GetRenderScripts() {
  std::vector<std::string> calls;
  TIWZQJQCustomGrid* grid = GetGrid();
  TIWZQJQGridNav* nav = grid->PeekJQGridNav();
  // Buttons are repeated at the top only when the grid has a top pager and the navigator is itself
  // cloned there.
  const bool top = grid->GetJQGridOptions()->GetTopPager() && nav && nav->GetCloneToTop();
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQGridCustomButton* button = GetItem(i);
    // The trailing comma here and the leading one in json leave a gap for the pager selector, the
    // only part that differs between the two calls.
    const std::string args = JQQuotedStr(button->GetAddMethod()) + ",";
    const std::string json = "," + ZQGridJSonText(grid, button->GetAddOptions());
    calls.push_back(ZQGridPluginCall(grid, args + JQQuotedStr("#" + grid->GetPagerID()) + json));
    // jqGrid forms the top pager's id from the grid's id, so GRID1 is addressed as
    // #GRID1_toppager.
    if (top) calls.push_back(ZQGridPluginCall(grid, args + JQQuotedStr("#" + grid->GetJQHTMLName() + "_toppager") + json));
  }
  return calls;
}

}  // namespace zq
