/*
 * Turns the server-side options of a jqGrid into the option literal and the scripts of its browser
 * events. The ...Value functions settle one member of the literal and answer true when the usual
 * writing of that member is not wanted. The ...Fixed methods return the script lines the grid
 * itself needs in an event and set ABefore when these must precede the developer's lines. State
 * crosses between events in page variables, which hold detached cell and edit controls, and in
 * hidden inputs named after the grid, which carry selection, widths and positions to the server.
 * Detaching must precede the plugin's rebuilding of rows.
 */
#include "components/grid/IWZQJQGridOptions.h"

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridCellControls.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "platform/web/IWContainer.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {


// ===========================================================================
// TIWZQJQGridOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridOptions, "IWZQJQGrid") {
  // The same ZQ_GRID_OPTIONS list feeds AddMembers, so an option added to it is both published and
  // registered as a member.
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_OPTIONS);
  // Read-only parts of the literal: "colNames" by the custom render, "pager"
  // by the writer's rule for a property without member.
  c.Prop("ColNames", [](TIWZQJQGridOptions* o) { return o->GetColNames(); });
  c.Prop("Pager", [](TIWZQJQGridOptions* o) { return o->GetPager(); });
}

TIWZQJQGridOptions::TIWZQJQGridOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

void TIWZQJQGridOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_OPTIONS);
}

int TIWZQJQGridOptions::GetSystemColCount() {
  return (GetMultiSelect() ? 1 : 0) + (GetSubGrid() || GetRowNumbers() ? 1 : 0);
}

namespace {
/// The header check box's click as an attribute value: the handler on one
/// line with its quotes as they are (the tag escapes them); a handler
/// written as a function is called on the box.
std::string HeaderClickAttribute(TIWZQJSonFunc* AFunc) {
  // Each line break (CR LF or a lone LF) becomes one blank.
  std::string s;
  // For a CR LF pair the CR is already in s when the LF arrives and is overwritten, so "a\r\nb"
  // gives "a b" with one blank. A CR without a following LF stays as it is.
  for (char c : rtl::Trim(AFunc->GetScript(false))) {
    if (c != '\n') s += c;
    else if (!s.empty() && s.back() == '\r') s.back() = ' ';
    else s += ' ';
  }
  // Text starting with a brace is kept as a block. Other text is taken for a function expression:
  // "function(e){f();}" becomes "(function(e){f();}).call(this,event);", which hands over the box
  // as this and the click event. An empty handler stays empty.
  if (!s.empty() && s[0] != '{') s = "(" + s + ").call(this,event);";
  return s;
}
}  // namespace

// Gives one entry per column in model order. Both GetColNames and GetCustomJq build on it, so the
// text form and the JSON form of the names carry the same header markup.
std::vector<std::string> TIWZQJQGridOptions::GetColNamesArray() {
  std::vector<std::string> names;
  TIWZQJQGridColModel* model = GetColModel();
  for (int i = 0; i < model->GetCount(); ++i) {
    TIWZQJQGridCol* col = model->GetItem(i);
    std::string name = col->GetCaption();
    if (col->GetFormatter() == gcfCheckBox && col->GetFormatOptionsCheckBox()->GetShowInHeader()) {
      TIWZQJQGridColFormatOptionsCheckBox* box = col->GetFormatOptionsCheckBox();
      iw::TIWHTMLTag input("input");
      // The id is made of the grid's HTML name and the column's place in the model: for a grid
      // GRID1 the third column's box is GRID1Col2CHKHEAD.
      input.AddStringParam("ID", GetHTMLName() + "Col" + std::to_string(i) + "CHKHEAD");
      input.AddStringParam("type", "checkbox");
      // In HTML the mere presence of "checked" ticks a box, whatever its value, so an unticked box
      // must not get the attribute at all.
      if (box->GetHeaderChecked()) input.AddStringParam("checked", "checked");
      input.AddStringParam("onclick", HeaderClickAttribute(box->GetOnHeaderCheckClick()));
      name += ZQTagToString(&input);
    }
    names.push_back(name);
  }
  return names;
}

// Answers true at the first column that is editable, uses a check box both as editor and as
// formatter, and whose formatter is not disabled. Without cell editing the columns are not looked
// at.
bool TIWZQJQGridOptions::NeedsCheckBoxFix() {
  if (!GetCellEdit()) return false;
  TIWZQJQGridColModel* model = GetColModel();
  for (int i = 0; i < model->GetCount(); ++i) {
    TIWZQJQGridCol* col = model->GetItem(i);
    if (col->GetEditable() && col->GetEditType() == gcetCheckBox && col->GetFormatter() == gcfCheckBox &&
        !col->GetFormatOptionsCheckBox()->GetDisabled())
      return true;
  }
  return false;
}

std::string TIWZQJQGridOptions::GetColNames() {
  std::string out;
  for (const std::string& caption : GetColNamesArray()) {
    // The empty text marks the first caption, which opens the bracket; later ones get a comma. Two
    // captions A and B end as one bracketed list of two quoted names, while a model without
    // columns gives an empty text, not "[]".
    out += out.empty() ? "[" : ",";
    out += JQQuotedStr(caption);
  }
  return out.empty() ? out : out + "]";
}

// The cast yields null when the model belongs to something other than grid options, so callers
// have to test the result.
TIWZQJQGridOptions* TIWZQJQGridColModel::GetGridOptions() const {
  return dynamic_cast<TIWZQJQGridOptions*>(GetOwner());
}

std::string TIWZQJQGridColModel::GetPosJSon() const {
  TIWZQJQGridOptions* options = GetGridOptions();
  // Positions are shifted by the plugin's own leading columns; a model without grid options has
  // none to count, hence the zero.
  return GetPosJSon(options ? options->GetSystemColCount() : 0);
}

// The pager is given as an id selector, "#" and the pager's id. Without an owning grid the result
// is empty rather than a lone "#".
std::string TIWZQJQGridOptions::GetPager() {
  TIWZQJQCustomGrid* grid = OwnerOf<TIWZQJQCustomGrid>();
  return grid ? "#" + grid->GetPagerID() : std::string();
}

// The base class is asked first and its answer is final. ColNames is taken over only under a grid;
// a false answer leaves the property to the caller.
bool TIWZQJQGridOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJSon::GetCustomJq(APropName, AJson)) return true;
  if (APropName != "ColNames" || !OwnerOf<TIWZQJQCustomGrid>()) return false;
  ISuperObject names(new TSuperObject(stArray));
  // The captions go in as string values of the JSON array, so they are not quoted here as they are
  // in GetColNames.
  for (const std::string& caption : GetColNamesArray()) names->AsArray()->Add(ISuperObject(new TSuperObject(caption)));
  AJson->PutO("colNames", names);
  return true;
}

bool TIWZQJQGridOptions::AutoEncodeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // Only a true value is written. The function answers true in both cases, so a false one is left
  // out of the literal and the plugin's default of no encoding applies.
  if (static_cast<TIWZQJQGridOptions*>(AOptions)->GetAutoEncode()) AJson->PutB("autoencode", true);
  return true;
}

// A height of 0 stands for "auto" under a grid. Other heights are refused with false and take the
// usual way; a height of 200 is therefore not touched here.
bool TIWZQJQGridOptions::HeightValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGridOptions*>(AOptions);
  if (!o->OwnerOf<TIWZQJQCustomGrid>() || o->GetHeight() != 0) return false;
  AJson->PutS("height", "auto");
  return true;
}

// Shared rule of the four address options: an address the developer has set wins, as the function
// then answers false. For an empty one the grid's own address is written under AName. AName must
// be spelled as the plugin expects it, which is "editurl" but "subGridUrl".
bool TIWZQJQGridOptions::ServerUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson, int ARow, const char* AName,
                                        std::string (TIWZQJQCustomGrid::*AGridUrl)()) {
  auto* o = static_cast<TIWZQJQGridOptions*>(AOptions);
  TIWZQJQCustomGrid* grid = o->OwnerOf<TIWZQJQCustomGrid>();
  if (!grid || !o->GetStringValue(ARow).empty()) return false;
  // While designing, the grid is not asked for an address and the member is left out, yet the
  // answer is still true.
  if (!o->IsDesigning()) AJson->PutS(AName, (grid->*AGridUrl)());
  return true;
}

bool TIWZQJQGridOptions::UrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return ServerUrlValue(AOptions, AJson, jqgoUrl, "url", &TIWZQJQCustomGrid::GetServerUrl);
}

bool TIWZQJQGridOptions::EditUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return ServerUrlValue(AOptions, AJson, jqgoEditUrl, "editurl", &TIWZQJQCustomGrid::GetServerEditUrl);
}

bool TIWZQJQGridOptions::CellUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return ServerUrlValue(AOptions, AJson, jqgoCellUrl, "cellurl", &TIWZQJQCustomGrid::GetServerCellUrl);
}

bool TIWZQJQGridOptions::SubGridUrlValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return ServerUrlValue(AOptions, AJson, jqgoSubGridUrl, "subGridUrl", &TIWZQJQCustomGrid::GetServerSubGridUrl);
}

// The plugin accepts a function for "sortable" and calls it after the user has moved a column.
// That is how GetColReorderFunction gets to store the new order. While designing, nothing is
// written and true is returned.
bool TIWZQJQGridOptions::SortableValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGridOptions*>(AOptions);
  if (!o->OwnerOf<TIWZQJQCustomGrid>()) return false;
  if (o->IsDesigning()) return true;
  if (o->GetSortable())
    AJson->PutO("sortable", ISuperObject(new TSuperObject(o->GetColReorderFunction(), true)));
  else
    AJson->PutB("sortable", false);
  return true;
}

bool TIWZQJQGridOptions::RowAttrFnValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGridOptions*>(AOptions);
  if (!o->OwnerOf<TIWZQJQCustomGrid>()) return false;
  // The name must match the published property: if it is not found, prop is null and no row
  // function is written.
  const rtl::TPropInfo* prop = rtl::GetPropInfo(o, "RowAttrFn");
  TIWZQJSonFunc* fn = o->GetRowAttrFn();
  if (prop && PropIsStored(o, prop) && fn->GetHasScript())
    AJson->PutO("rowattr", ISuperObject(new TSuperObject(fn->GetScriptToExecute(), true)));
  // True even when nothing was written, so an unset or empty function does not reach the literal
  // by the usual way.
  return true;
}

bool TIWZQJQGridOptions::DataStrValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGridOptions*>(AOptions);
  // The data text is written here only if it is stored and the data type is the JSON string;
  // otherwise the answer is false and the member is not handled here.
  if (!o->OwnerOf<TIWZQJQCustomGrid>() || !o->IsStringStored(jqgoDataStr) || o->GetDataType() != gdtJsonString)
    return false;
  AJson->PutO("datastr", ISuperObject(new TSuperObject(o->GetDataStr(), true)));
  return true;
}

// Takes effect only after SetBrowserSort and only for a descending order; ascending answers false.
bool TIWZQJQGridOptions::SortOrderValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQGridOptions*>(AOptions);
  if (!o->FBrowserSorted || o->GetSortOrder() != gsoDesc) return false;
  // AJson may be null when the caller wants just the answer, so it is tested before writing.
  if (AJson) AJson->PutS("sortorder", "desc");
  return true;
}

// Takes over a sort chosen in the browser. The flag has to be set along with the two values,
// because SortOrderValue ignores a descending order without it.
void TIWZQJQGridOptions::SetBrowserSort(const std::string& AName, TIWZQJQGridSortOrder AOrder) {
  SetSortName(AName);
  SetSortOrder(AOrder);
  FBrowserSorted = true;
}

namespace {
/// The start of a test whether the cell event's column (iCol, its place in
/// the browser now) is a given column: columns go by name, as the user may
/// have moved them.
std::string EditedColName() { return TZQPart::Of("this").Code() + ".colNameAt(iCol) == "; }

/// The browser's cookie line of a layout item the grid keeps (saved by the
/// browser), after `ALead`; nothing otherwise.
void AddPersistLine(TIWZQJScript& AScript, TIWZQJQCustomGrid* AGrid, TIWZQJQGridPersistItem AItem,
                    const std::string& ALead) {
  // The persist object is peeked at and may be null. A grid without one, an item it does not keep,
  // or saving done elsewhere than in the browser adds no line.
  TIWZQJQGridPersist* persist = AGrid->PeekJQGridPersist();
  if (!persist || !persist->Keeps(AItem) || persist->GetSaveCondition() != gpsInBrowser) return;
  // The line reads the script variable inpval, so the caller must already have written the line
  // that assigns it.
  AScript.Add(ALead + persist->JsSave(ZQGridPersistItemName(AItem), "inpval"));
}
}  // namespace

// ---------------------------------------------------------------------------
// The cells of control columns and the columns the server fills
// ---------------------------------------------------------------------------

namespace {
/// A control column's cells as the page keeps them: the page variable that
/// holds them while no row has them, the column's cells by name, and the
/// pieces of their element ids.
struct TCellColumn {
  TIWZQJQGridCol* Col;
  std::string Held;      ///< "<H>_colhtml_<c>"
  std::string CellName;  ///< the cells' aria name: "<J>_<name>"
  // The fixed pieces of the element id before and after the column and row numbers.
  // ZQGridCellIdParts fills them once the struct exists, and Container needs them filled.
  std::string Head, Tail;
  /// The container of a row: $("#<head>COLREG<c>X"+rowidx+"<tail>").
  std::string Container() const {
    // The result is a browser expression that needs a variable rowidx in scope. With Head "A",
    // Tail "B" and column index 3, row 0 resolves to the element "ACOLREG3X0B".
    return TZQPart::Of(TZQScriptWriter()
                           .Str("#" + Head + "COLREG" + std::to_string(Col->GetIndex()) + "X")
                           .Code("+rowidx+")
                           .Str(Tail)
                           .Take())
        .Code();
  }
};

// AddCellsIntoRows and AddCellsOutOfRows both take their columns from here. They have to agree on
// the set and on the variable names, or containers would be taken out and not put back.
std::vector<TCellColumn> SubmittedCellColumns(TIWZQJQCustomGrid* AGrid, TIWZQJQGridColModel* AModel) {
  std::vector<TCellColumn> result;
  const bool provider = AGrid->GetJQGridProvider() != nullptr;
  for (int i : GetSubmittedDataGridCols(AModel, [provider](TIWZQJQGridCol* c) { return ZQGridColEventsOf(c, provider); },
                                        true)) {
    TCellColumn c{AModel->GetItem(i), AGrid->GetHTMLName() + "_colhtml_" + std::to_string(i),
                  AGrid->GetJQHTMLName() + "_" + AModel->GetItem(i)->GetName(), {}, {}};
    ZQGridCellIdParts(c.Col, AGrid->GetHTMLName(), c.Head, c.Tail);
    result.push_back(c);
  }
  return result;
}

/// gridComplete: each row's cell takes its container (kept in the page
/// variable from the first load on) and places it.
void AddCellsIntoRows(TIWZQJScript& AScript, TIWZQJQCustomGrid* AGrid, TIWZQJQGridColModel* AModel) {
  const std::vector<TCellColumn> cols = SubmittedCellColumns(AGrid, AModel);
  if (cols.empty()) return;
  SetZQLoadIWCLProcOnReady(true);
  for (const TCellColumn& c : cols) {
    AScript.Add("if (typeof(" + c.Held + ") == \"undefined\") ");
    // Assigned without var on purpose of scope: the array becomes a page global and outlives the
    // handler, so the next load finds the containers again.
    AScript.Add("  " + c.Held + " = [];");
    AScript.Add("grd.forEachColTds(" + rtl::JSStringLiteral(c.CellName) + ",function(rowidx,td){");
    AScript.Add("  td.css(\"white-space\",\"nowrap\");");
    // Only rows not seen before fetch their container from the page. If a first load shows 10 rows
    // and a later one 15, rows 0 to 9 come from the array and 10 to 14 are fetched and added. As
    // push appends, the row indexes must arrive in rising order from zero.
    AScript.Add("  if (rowidx >= " + c.Held + ".length) {");
    AScript.Add("    var container = " + c.Container() + ";");
    AScript.Add("    container.css(\"position\",\"relative\");");
    // detach, unlike remove, keeps the event handlers and data jQuery holds for the element, so
    // the controls still work when they are put into another row.
    AScript.Add("    " + c.Held + ".push(container.detach());");
    AScript.Add("  }");
    AScript.Add("  td.html(" + c.Held + "[rowidx]);");
    AScript.Add("  var contained = grd.positionCellControl(" + rtl::JSStringLiteral(c.Head + "COLREG") + "," +
                std::to_string(c.Col->GetIndex()) + ",rowidx," + rtl::JSStringLiteral(c.Tail) + "," +
                ZQGridCellPlacement(c.Col) + ");");
    // With an OnUpdateCellControl handler assigned, this script leaves the visibility alone.
    // Without one, a placed control that has a Rect is shown right here.
    if (!c.Col->GetOnUpdateCellControl().Assigned()) {
      AScript.Add("  if (contained.length > 0 && contained[0].Rect) ");
      AScript.Add("    contained.css(\"visibility\",\"inherit\")");
    }
    AScript.Add("});");
  }
}

/// beforeRequest: the rows are about to go; their containers are hidden and
/// kept in the page variable for the next rows.
void AddCellsOutOfRows(TIWZQJScript& AScript, TIWZQJQCustomGrid* AGrid, TIWZQJQGridColModel* AModel) {
  for (const TCellColumn& c : SubmittedCellColumns(AGrid, AModel)) {
    // Before the first load there is nothing to keep; the rest of the
    // handler (the developer's own lines too) still runs.
    AScript.Add("if (typeof(" + c.Held + ") != \"undefined\")");
    // The if line before has no braces and guards just this one call, up to its closing "});". A
    // line added between the two would become the guarded statement instead.
    AScript.Add(TZQPart::Of("this").Code() + ".forEachColTds(" + rtl::JSStringLiteral(c.CellName) +
                ",function(rowidx,td){");
    // Only rows whose container was taken over at a load have a place in the array. The container
    // is looked up by id, which works while it is still in the document, and goes back to its own
    // index.
    AScript.Add("  if (rowidx < " + c.Held + ".length) {");
    AScript.Add("    var container = " + c.Container() + ";");
    AScript.Add("    container.css(\"visibility\",\"hidden\");");
    AScript.Add("    " + c.Held + "[rowidx] = container.detach();");
    AScript.Add("  }");
    AScript.Add("});");
  }
}

/// gridComplete: one request per column whose cells the server fills once
/// the page is loaded, with the page's row ids (and the cell values).
void AddPageCellRequests(TIWZQJScript& AScript, TIWZQJQCustomGrid* AGrid, TIWZQJQGridColModel* AModel) {
  const bool provider = AGrid->GetJQGridProvider() != nullptr;
  const std::vector<int> cols =
      GetDataGridCols(AModel, [provider](TIWZQJQGridCol* c) { return ZQGridColEventsOf(c, provider); }, true, true);
  if (cols.empty()) return;
  // Placed after the early return, so that JSON support is asked for only when a request with
  // JSON.stringify is really written.
  AGrid->SetNeedsJSONJs(true);
  const std::string j = AGrid->GetJQHTMLName();
  AScript.Add("  var rowids = [];");
  const std::string self = TZQPart::Of("this").Code();
  AScript.Add("  " + TZQPart::Id(j + " tr").Code() + ".each(function(){");
  // Inside the each callback this is a table row. Rows without an id, group headings and group
  // footers are not data rows, and their ids must not reach the server.
  AScript.Add("    var canAddId = ((this.id.length > 0)&&(!" + self + ".is(\".jqgroup\"))&&(!" + self +
              ".is(\".jqfoot\")));");
  AScript.Add("    if (canAddId)");
  AScript.Add("      rowids.push(this.id);");
  AScript.Add("  });");
  // Written outside the each callback, where this is the grid's table again and not a row.
  AScript.Add("  var grd = " + self + ";");
  for (std::size_t i = 0; i < cols.size(); ++i) {
    TIWZQJQGridCol* col = AModel->GetItem(cols[i]);
    const std::string name = col->GetName();
    // The requests of several columns share one handler function, so each column's values need a
    // variable of their own: celval0, celval1 and so on.
    const std::string values = "celval" + std::to_string(i);
    auto* data = dynamic_cast<TIWZQJQGridColFormatGetData*>(col->GetFormatOptions());
    const bool send = data && data->GetSendCellValue();
    if (send) {
      AScript.Add("  var " + values + " = [];");
      // For a hidden column the values are not collected and the array stays empty. The request is
      // still sent, with hidcol telling the server about it.
      AScript.Add("  if (!grd.getColProp(" + rtl::JSStringLiteral(name) + ").hidden) {");
      AScript.Add("   " +
                  TZQPart::Id(j + " [aria-describedby=" + ZQCssString(j + "_" + name, '\'') + "]").Code() +
                  ".each(function(){");
      AScript.Add("    " + values + ".push(grd.getCell(this.parentElement.id," + rtl::JSStringLiteral(name) + "));");
      AScript.Add("  });");
      AScript.Add("  }");
    }
    AScript.Add(" var coldat = [];");
    // The members in the order the server reads them; the values after
    // "colname" are browser expressions.
    const std::string literal = rtl::JSStringLiteral(name);
    // For a column Price that sends its values the finished literal is
    // {"colname":"Price","rowids":rowids,"hidcol":grd.getColProp("Price").hidden,"Price":celval0}.
    // The closing brace is added where the line is written.
    std::string dat = "{\"colname\":" + literal + ",\"rowids\":rowids,\"hidcol\":grd.getColProp(" + literal + ").hidden";
    if (send) dat += "," + literal + ":" + values;
    AScript.Add("  var dat = " + dat + "};");
    // The JSON text is encoded because a row id or cell value with "&" or "=" would otherwise
    // break the request's parameters apart.
    AScript.Add("  var url = \"&data=\"+encodeURIComponent(JSON.stringify(dat,null));");
    AScript.Add("  executeAjaxEvent(url," + AGrid->GetIWCLName() + "," +
                rtl::JSStringLiteral(AGrid->GetColDataAfterPageRegisterCallbackName()) + ",true,null,true);");
  }
}

/// resizeStop: the resized column's cells are placed again (the plugin's
/// index counts its own leading columns).
void AddResizedCells(TIWZQJScript& AScript, TIWZQJQCustomGrid* AGrid, TIWZQJQGridColModel* AModel, int ASystemCols) {
  // With 2 leading columns, model column 3 gives the test "index==5". The index tested is the one
  // ResizeStopFixed has already passed through colPosToIdx.
  for (int i : GetResizedDataGridCols(AModel, true))
    AScript.Add("if (index==" + std::to_string(ASystemCols + i) + ") " +
                ZQGridPlaceColumnCellsCall(AModel->GetItem(i), AGrid->GetHTMLName(), std::to_string(i)));
}
}  // namespace

// Needs an owning grid, as the result of GetGrid is used untested; SortableValue checks for one
// before it calls.
std::string TIWZQJQGridOptions::GetColReorderFunction() {
  TIWZQJQCustomGrid* grid = GetGrid();
  TIWZQJScript script;
  script.Add("function(perm) {");
  script.Add(" var grd = " + TZQPart::Id(grid->GetJQHTMLName()).Code() + ".get(0);");
  script.Add(" if (grd.p.remapColumns) {");
  // The order is read from the grid's own remapColumns and not from the perm argument. An order of
  // 0, 2, 1 is stored as the text "[0,2,1]". If the grid has no remapColumns, nothing is stored.
  script.Add("   var inpval = \"[\"+grd.p.remapColumns.toString()+\"]\";");
  script.Add("  " + SetHiddenInput(grid, "_COLPOS", "inpval"));
  AddPersistLine(script, grid, gpiColPositions, "  ");
  script.Add(" }");
  script.Add("}");
  return script.GetText();
}

// AValue is a browser expression and goes in unquoted, while the input's name becomes a literal:
// for GRID1, "_SELROW" and rowid the call is ZQSetHiddenInputVal("GRID1_SELROW",rowid);. The
// result starts with a blank, which callers cut off with substr(1) where the line must start at
// the margin.
std::string TIWZQJQGridOptions::SetHiddenInput(TIWZQJQCustomGrid* AGrid, const std::string& ASuffix,
                                               const std::string& AValue) {
  return TZQScriptWriter(" ZQSetHiddenInputVal(").Str(AGrid->GetHTMLName() + ASuffix).Code("," + AValue + ");").Take();
}


// The result is an expression without a semicolon, to be built into a longer statement.
std::string TIWZQJQGridOptions::JsGetGridParam(const std::string& AParam) {
  return GetGrid()->GetIDJQuery() + TZQScriptWriter(".getGridParam(").Str(AParam).Code(")").Take();
}

// The header row lies beside the table's own parents, not inside the table, so the script climbs
// to the view first and then searches that view's children. This keeps other grids on the page out
// of it.
std::string TIWZQJQGridOptions::ColumnHeadersScript(bool AShow) {
  // One line: the grid's view, then its header row shown or hidden.
  const std::string view = TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(GetGrid())).Method("parents", {TZQValue::Str("div.ui-jqgrid-view")});
  });
  return "var gview = " + view + " " + TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
           ops.At(TZQPart::Expr("gview")).Method("children", {TZQValue::Str("div.ui-jqgrid-hdiv")}).Method(AShow ? "show" : "hide");
         });
}

std::string TIWZQJQGridOptions::jsShowColumnHeaders() { return ColumnHeadersScript(true); }

std::string TIWZQJQGridOptions::jsHideColumnHeaders() { return ColumnHeadersScript(false); }

// Turns a member function into a plain function of one common signature, with the member fixed at
// compile time. Without an owning grid it returns no lines and leaves ABefore as it was, so the Fn
// methods can count on a grid.
template <std::string (TIWZQJQGridOptions::*Fn)(TIWZQJQCustomGrid*, bool&)>
std::string TIWZQJQGridOptions::GridFixed(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQGridOptions*>(AOptions);
  TIWZQJQCustomGrid* grid = o->OwnerOf<TIWZQJQCustomGrid>();
  return grid ? (o->*Fn)(grid, ABefore) : std::string();
}

namespace {
/// "var grd = $(this);": the grid's table element in its event handlers.
std::string GridVar() { return "var grd = " + TZQPart::Of("this").Code() + ";"; }
}  // namespace

std::string TIWZQJQGridOptions::HeaderClickFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  ABefore = true;
  return SetHiddenInput(AGrid, "_GRIDSTATE", "gridstate").substr(1);
}

std::string TIWZQJQGridOptions::BeforeEditCellFixed(TIWZQJQCustomGrid*, bool& ABefore) {
  // The column is noted only with cell editing on; otherwise the handler gets no fixed lines.
  if (!GetCellEdit()) return {};
  ABefore = true;
  TIWZQJScript script;
  script.Add(GridVar());
  script.Add("grd.setEditingCol(iCol);");
  return script.GetText();
}

std::string TIWZQJQGridOptions::BeforeRestoreCellFixed(TIWZQJQCustomGrid*, bool& ABefore) {
  ABefore = true;
  TIWZQJScript script;
  // The control has to leave the cell before the plugin puts the old content back, which would
  // destroy it.
  for (const TEditControlCol& c : EditControlCols()) DetachEditControl(script, c, EditedColName(), "beforeRestoreCell");
  return script.GetText();
}

std::string TIWZQJQGridOptions::AfterEditCellFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  ABefore = true;
  // The insert row exists for inline editing by cells, so both options must be on before its lines
  // are written.
  const bool inlineCells = GetCellEdit() && GetInlineEditing();
  const std::vector<TEditControlCol> controls = EditControlCols();
  if (!inlineCells && controls.empty()) return {};
  TIWZQJScript script;
  script.Add(GridVar());
  if (inlineCells) {
    // Editing any other row drops the pending insert row; editing the insert row itself must not.
    // The if line guards only the line added right after it.
    script.Add(TZQScriptWriter("if (rowid != ").Str(AGrid->GetJQHTMLName() + "_InsertRowID_").Code(")").Take());
    script.Add("  grd.delInsertRow();");
  }
  // The attaching lines use the variable grd, so they must follow the line that declares it.
  for (const TEditControlCol& c : controls) AttachEditControl(script, c);
  return script.GetText();
}

std::string TIWZQJQGridOptions::BeforeSaveCellFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  ABefore = true;
  const bool inlineCells = GetCellEdit() && GetInlineEditing();
  const std::vector<TEditControlCol> controls = EditControlCols();
  if (!inlineCells && controls.empty()) return {};
  TIWZQJScript script;
  if (inlineCells) {
    const std::string insertId = AGrid->GetJQHTMLName() + "_InsertRowID_";
    script.Add(GridVar());
    script.Add(TZQScriptWriter("if (rowid == ").Str(insertId).Code(")").Take());
    // The insert row gets a different id before it is saved, so it no longer matches the id that
    // AfterEditCellFixed treats as the pending insert row.
    script.Add(TZQScriptWriter("  grd.find(")
                   .Str("tr[id='" + insertId + "']")
                   .Code(").attr(\"id\",")
                   .Str(AGrid->GetJQHTMLName() + "_InsertingRowID_")
                   .Code(");")
                   .Take());
  }
  for (const TEditControlCol& c : controls) DetachEditControl(script, c, EditedColName(), "beforeSaveCell");
  return script.GetText();
}

std::string TIWZQJQGridOptions::GridCompleteFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  ABefore = true;
  return GridCompleteScript(AGrid);
}

std::string TIWZQJQGridOptions::LoadCompleteFixed(TIWZQJQCustomGrid* AGrid, bool&) {
  // ABefore is left untouched here, unlike in the other handlers that set it.
  if (!GetAdjustHeightToRows()) return {};
  SetZQLoadIWCLProcOnReady(true);
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(AGrid)).Method("adjustHeightToRows"); });
}

std::string TIWZQJQGridOptions::ResizeStopFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  // The widths are stored first, so that the server's call posts them.
  ABefore = true;
  AGrid->SetNeedsJSONJs(true);
  TIWZQJScript script;
  script.Add(GridVar());
  // The plugin reports the column's present place, which the user may have changed. It is turned
  // into the column's index first, since the stored widths and the placing tests below both work
  // with that index.
  script.Add("index = grd.colPosToIdx(index);");
  script.Add(TZQScriptWriter("var inpval= grd.saveColWidths(")
                 .Str(AGrid->GetHTMLName() + "_COLWIDTHS")
                 .Code(",index,newwidth);")
                 .Take());
  // saveColWidths has just returned the widths into inpval, which this line reads.
  AddPersistLine(script, AGrid, gpiColWidths, " ");
  AddResizedCells(script, AGrid, GetColModel(), GetSystemColCount());
  return script.GetText();
}

std::string TIWZQJQGridOptions::SelectRowFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  ABefore = true;
  return SelectScript(AGrid, true);
}

std::string TIWZQJQGridOptions::CellSelectFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  ABefore = true;
  return SelectScript(AGrid, false);
}

// This answer must not come before the developer's script, because a return would end the handler
// early. Without a user script no line is needed, and the plugin selects the row by itself.
std::string TIWZQJQGridOptions::BeforeSelectRowFixed(TIWZQJQCustomGrid*, bool&) {
  // The plugin selects the row only when the handler answers true.
  return GetOnBeforeSelectRow()->GetHasUserScript() ? "return true;" : std::string();
}

std::string TIWZQJQGridOptions::SelectAllFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  // Selecting all rows makes sense only with multiple selection; otherwise no lines are added.
  if (!GetMultiSelect()) return {};
  ABefore = true;
  AGrid->SetNeedsJSONJs(true);
  TIWZQJScript script;
  script.Add(" var inpval = " + jsGetSelArrrow() + ";");
  script.Add(SetHiddenInput(AGrid, "_SELROWS", "JSON.stringify(inpval,null)"));
  return script.GetText();
}

std::string TIWZQJQGridOptions::BeforeRequestFixed(TIWZQJQCustomGrid* AGrid, bool& ABefore) {
  ABefore = true;
  // A reload rebuilds the rows: the cell and edit controls leave them first.
  TIWZQJScript script;
  AddCellsOutOfRows(script, AGrid, GetColModel());
  // This event has no iCol argument, so the column being edited is asked of the grid by name
  // instead of using EditedColName.
  for (const TEditControlCol& c : EditControlCols())
    DetachEditControl(script, c, TZQScriptWriter(AGrid->GetIDJQuery()).Code(".getEditingColName() == ").Take(),
                      "beforeRequest");
  TIWZQJScript lines;
  lines.Add(TZQWidgetOps::Text([](TZQWidgetOps& ops) {
    ops.At(TZQPart::Of("this")).Method("setLoadCompleted", {TZQValue::Bool(false)});
  }));
  // The load state is reset before the controls are detached; both parts are joined into one text.
  lines.Add(script.GetText());
  return ZQLinesText(TZQBreaks::Between, lines);
}

// Lists the columns with a custom editor that have a control assigned, and is built anew on each
// call. Columns without a control are skipped, and without a column model the list is empty. The
// attaching and detaching handlers share it and so deal with the same columns.
std::vector<TIWZQJQGridOptions::TEditControlCol> TIWZQJQGridOptions::EditControlCols() {
  std::vector<TEditControlCol> result;
  TIWZQJQGridColModel* cols = GetColModel();
  for (int i = 0; cols && i < cols->GetCount(); ++i) {
    TIWZQJQGridCol* col = cols->GetItem(i);
    if (col->GetEditType() != gcetCustom) continue;
    if (vcl::TControl* control = col->GetEditOptions()->GetControl())
      result.push_back({col->GetIndex(), col->GetName(), control, col->GetEditOptions()});
  }
  return result;
}

// The page variable that holds a column's detached control. For a grid GRID1 and column index 3 it
// is GRID1_ctrlhtml_3.
std::string TIWZQJQGridOptions::EditControlVar(const TEditControlCol& ACol) {
  return GetGrid()->GetHTMLName() + "_ctrlhtml_" + std::to_string(ACol.Index);
}

void TIWZQJQGridOptions::DetachEditControl(TIWZQJScript& AScript, const TEditControlCol& ACol,
                                           const std::string& ATest, const std::string& AMember) {
  // Held in a page variable until the next cell of the column takes it in,
  // so that the plugin's clearing of the cell does not destroy it.
  const std::string held = EditControlVar(ACol);
  // ATest must end in "== ", as the column's name is appended to it as a literal. The typeof test
  // prevents a second detach: the control is then no longer in the document, the lookup would find
  // nothing, and an empty set would replace the held control.
  AScript.Add(
      TZQScriptWriter("if (" + ATest).Str(ACol.Name).Code(" && typeof(" + held + ") == \"undefined\") {").Take());
  if (auto* gc = dynamic_cast<IIWZQJQGridControl*>(ACol.Control))
    if (std::string before = gc->jsBeforeDetach(GetCellEdit(), AMember); !before.empty()) AScript.Add(before);
  AScript.Add("  " + held + " = " + TZQPart::Id(ZQGridEditControlId(ACol.Control)).Code() + ".detach();");
  AScript.Add("}");
}

// Written for the afterEditCell handler: the lines rely on its iCol and value arguments, on this
// being the table, and on grd declared earlier.
void TIWZQJQGridOptions::AttachEditControl(TIWZQJScript& AScript, const TEditControlCol& ACol) {
  TIWZQJQGridColEditOptions* edit = ACol.Edit;
  AScript.Add(TZQScriptWriter("if (" + EditedColName()).Str(ACol.Name).Code(") {").Take());
  AScript.Add("  var ctrl = " + TZQPart::Id(ZQGridEditControlId(ACol.Control)).Code() + ";");
  AScript.Add("  var cm = this.p.colModel[iCol];");
  AScript.Add(TZQScriptWriter("  if (cm.editoptions && ").Code(ZQJQuery).Code(".isFunction(cm.editoptions.custom_value))").Take());
  // Follows the plugin's convention for custom editors: called with "set", custom_value puts the
  // cell's value into the control.
  AScript.Add("    cm.editoptions.custom_value.call(this,ctrl.parent(),\"set\",value);");
  // The alignment travels as the number of its enum value and the position as a name from
  // ZQPositionArray, so the order of that array must follow the enum.
  AScript.Add(TZQScriptWriter("  grd.positionCellControlByContainer(ctrl," +
                              std::to_string(static_cast<int>(edit->GetControlAlign())) + ",")
                  .Str(ZQPositionArray()[static_cast<size_t>(edit->GetControlPosition())])
                  .Code(");")
                  .Take());
  if (auto* gc = dynamic_cast<IIWZQJQGridControl*>(ACol.Control))
    AScript.Add("  window.setTimeout(function () { " + gc->jsSetFocus() + "; });");
  AScript.Add("}");
}

std::string TIWZQJQGridOptions::GridCompleteScript(TIWZQJQCustomGrid* AGrid) {
  TIWZQJScript script;
  script.Add("var grd = " + TZQPart::Of("this").Code() + ";");
  // A one-time switch: it is cleared and the handler ends before anything below runs. The next
  // gridComplete goes through in full.
  script.Add("if (grd.getManualRowData()) {");
  script.Add("  grd.setManualRowData(false);");
  script.Add("  return false;");
  script.Add("}");
  script.Add("var inpval = grd.getGridParam(\"rowNum\");");
  script.Add(SetHiddenInput(AGrid, "_ROWNUM", "inpval").substr(1));
  AddPersistLine(script, AGrid, gpiRowNum, " ");
  // The containers are put into the rows before the server is asked for cell content. Both parts
  // use the grd declared at the top.
  AddCellsIntoRows(script, AGrid, GetColModel());
  AddPageCellRequests(script, AGrid, GetColModel());
  for (const std::string& preview : ZQGridStaticImagePreviewScripts(GetColModel())) script.Add(preview);
  if (GetAutoRowNum()) {
    // The row count is fitted only while the grid does not yet count as loaded, so later loads
    // keep it.
    script.Add(" if (!grd.getLoaded()) {");
    script.Add("  grd.setAutoRowNum();");
    script.Add(" }");
  }
  if (GetSelectTopRowOnLoad()) {
    const std::string table = "#" + AGrid->GetJQHTMLName();
    // The plugin's sizing row and group headings are passed over. In an empty grid no id is found
    // and nothing is selected. The true in setSelection fires the select event, so the lines of
    // SelectScript run for this row too.
    script.Add(" var toprowid = " + TZQPart::Select(table + " tr:not(.jqgfirstrow):not(.jqgroup):first").Code() +
               ".attr(\"id\");");
    script.Add(" if (toprowid) " + TZQPart::Select(table).Code() + ".setSelection(toprowid,true);");
  }
  script.Add("if (grd.data(\"update-height-after-load\")) {");
  script.Add("  grd.adjustHeightAfterLoad(" + AGrid->GetJQGridBrowserResize()->GetDeltaHeight() + ");");
  script.Add("}");
  return script.GetText();
}

// Serves both the row and the cell event. Both store the row id; inline row editing and the list
// of selected rows belong to the row event alone.
std::string TIWZQJQGridOptions::SelectScript(TIWZQJQCustomGrid* AGrid, bool ARow) {
  TIWZQJScript script;
  if (ARow && GetInlineEditing()) {
    // The row last put into edit mode is kept on the grid's table element:
    // one per grid, from one selection to the next.
    const std::string s = AGrid->GetIDJQuery() + GetJsPrefix();
    script.Add(" var lastSelection = this.zqLastSelection;");
    script.Add(" if(rowid && rowid !== lastSelection) {");
    script.Add("  " + s + "(\"restoreRow\",lastSelection);");
    // Going from row 3 to row 5 restores row 3, puts row 5 into edit mode and remembers 5;
    // selecting 5 again does nothing. The argument true lets Enter save and Escape cancel.
    script.Add(TZQScriptWriter("  " + s + "(\"editRow\",rowid,true,null,null,").Str(GetEditUrl()).Code(");").Take());
    script.Add("  lastSelection = rowid;");
    script.Add(" }");
    script.Add(" this.zqLastSelection = lastSelection;");
  }
  script.Add(SetHiddenInput(AGrid, "_SELROW", "rowid"));
  if (ARow && GetMultiSelect()) {
    AGrid->SetNeedsJSONJs(true);
    // With multiple selection the whole list goes along as JSON, such as ["3","7"], beside the
    // single row id stored above.
    script.Add(" var inpval = " + jsGetSelArrrow() + ";");
    script.Add(SetHiddenInput(AGrid, "_SELROWS", "JSON.stringify(inpval,null)"));
  }
  return script.GetText();
}

void TIWZQJQGridOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQCustomGrid>(this, AMembers, AScript);
}

void TIWZQJQGridOptions::SetGrouping(bool AValue) {
  // Switching grouping on also switches off scrolling, row numbers, subgrid and tree grid and
  // switches grid view on, as the plugin's grouping does not work with the former and needs the
  // latter. Switching it off again does not bring the earlier values back.
  if (AValue) {
    SetScroll(rtl::Variant(false));
    SetBooleanValue(jqgoRowNumbers, false);
    SetBooleanValue(jqgoSubGrid, false);
    SetBooleanValue(jqgoTreeGrid, false);
    SetBooleanValue(jqgoGridView, true);
  }
  SetBooleanValue(jqgoGrouping, AValue);
}

void TIWZQJQGridOptions::SetMultiSelect(bool AValue) {
  SetBooleanValue(jqgoMultiSelect, AValue);
  // Without multiple selection a remembered list of rows would be stale, so it is emptied.
  if (!AValue) FSelRows.clear();
}

void TIWZQJQGridOptions::SetInlineEditing(bool AValue) {
  SetBooleanValue(jqgoInlineEditing, AValue);
  // The server-side handler is tied to inline editing. Both ways replace whatever simple event was
  // set on OnBeforeSaveCell before.
  GetOnBeforeSaveCell()->SetOnSimpleEvent(AValue ? rtl::TNotifyEvent(this, &TIWZQJQGridOptions::BeforeSaveCell)
                                                 : rtl::TNotifyEvent());
}

// Renders the region into the element AHTMLName. The region bears a name derived from that element
// during rendering and gets its own name back afterwards, while its position stays at 0, 0. A null
// region is ignored.
void TIWZQJQGridOptions::RenderExpandRegionAsync(iw::TIWCustomRegion* ARegion, const std::string& AHTMLName) {
  if (!ARegion) return;
  ARegion->SetLeft(0);
  ARegion->SetTop(0);
  const std::string name = ARegion->GetName();
  ARegion->SetName(AHTMLName + "_REGION");
  try {
    RenderRegionAsyncToHTMLName(ARegion, true, AHTMLName, false, false, rramDefaultMethod, "", "");
  } catch (...) {
    // The name is restored on failure too, before the exception goes on, so the region does not
    // keep the temporary name.
    ARegion->SetName(name);
    throw;
  }
  ARegion->SetName(name);
}

void TIWZQJQGridOptions::BeforeSaveCell(rtl::TObject*) {
  // A row the provider has just inserted takes the id it got there. Both ids
  // are data: they reach the script as literals and the row is looked up by
  // id, never through a selector built from it.
  TIWZQJQCustomGrid* grid = OwnerOf<TIWZQJQCustomGrid>();
  TIWZQJQGridCustomProvider* provider = grid ? grid->GetJQGridProvider() : nullptr;
  // Nothing to do without a grid, without a provider, without a new id, or when the row already
  // has that id. With old id -1 and new id 42 the row -1 is renamed to 42 in the browser.
  if (!provider || provider->GetNewID().empty() || provider->GetNewID() == provider->GetOldID()) return;
  const TZQPart row = TZQPart::Of(TZQScriptWriter(grid->GetIDJQuery() + GetJsPrefix() + "(\"getGridRowById\",")
                                      .Str(provider->GetOldID())
                                      .Code(")")
                                      .Take());
  grid->AddJavaScriptToAjaxResponse(
      TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(row).Attr("id", TZQValue::Str(provider->GetNewID())); }), true,
      true);
  // The new id is used up: if it stayed, the next saved cell would send the same renaming again.
  provider->SetNewID("");
}

}  // namespace zq
