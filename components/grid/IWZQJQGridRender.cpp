// The grid on the page: the start-up script that makes the plugin and adds
// every feature that is on, the grid's own resizable, the size that fits the
// plugin into the control, the body of the browser-window resize handler,
// the destroy script, and the render step around them (the saved layout,
// the callbacks of server-built cells, the inline editor's keys).
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridCellControls.h"
#include "components/grid/IWZQJQGridNav.h"
#include "components/grid/IWZQJQGridSearch.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlSortable.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/web/IWApplication.h"

namespace zq {

namespace {
/// A literal without indentation, with the grid's escaping and quoting.
std::string FlatJSon(TIWZQJQCustomGrid* AGrid, const ISuperObject& AJson) {
  return AJson ? AJson->AsJSon(false, AGrid->JSonEscape(), AGrid->JSonNameQuote()) : std::string("{}");
}
}  // namespace

// ---------------------------------------------------------------------------
// Start-up script
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomGrid::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQLinesText(TZQBreaks::AfterEach, lines);
}

void TIWZQJQCustomGrid::WriteFirstRender(TZQWidgetOps& AOps) {
  RecalcGridSize();
  TIWZQJQGridOptions* options = GetJQGridOptions();
  const TZQPart self = TZQPart::Element(this);
  // Each step is an entry of its own. The layout of debugging: a step goes
  // on at the indentation the last one left, and the plugin's own steps
  // (`AOwn`) take one more.
  const std::string ind = JQIdent(1);
  std::string left;
  auto step = [&](bool AOwn, const std::string& AText) {
    if (AText.empty()) return;
    AOps.Splice(left + (AOwn ? ind : std::string()) + AText);
    left = ind;
  };
  auto own = [&](auto&& AWrite) { step(true, TZQWidgetOps::Text(AWrite)); };
  AOps.Splice(TZQScriptWriter(ZQJQuery).Code("(document).ready(function(){").Take());
  if (TIWZQJQGridColumnChooser* chooser = PeekJQGridColumnChooser()) chooser->WriteLocalization(AOps);
  own([&](TZQWidgetOps& ops) { ops.At(self).Method("jqGrid", {TZQValue::Code(JSonLiteral(options->GetJSon()))}); });
  if (options->GetGridState() == gsHidden && !IsDesigning())
    step(false, ZQInsertSemiColon(options->jsSetGridState(gsHidden)));
  if (TIWZQJQGridNav* nav = PeekJQGridNav()) step(true, nav->GetRenderScript());
  step(false, "var ui = " + TZQPart::Id("alertmod").Code() + "; if (ui) ui.css(\"display\",\"none\");");
  if (TIWZQJQGridCustomButtons* buttons = PeekJQGridCustomButtons())
    for (const std::string& b : buttons->GetRenderScripts()) step(true, b);
  if (TIWZQJQGridToolbarSearch* toolbar = PeekJQGridToolbarSearch()) step(true, toolbar->GetRenderScript());
  if (TIWZQJQGridCustomSearch* search = PeekJQGridCustomSearch()) step(true, search->GetRenderScript());
  if (!options->GetColumnHeaders()) step(true, ZQInsertSemiColon(options->jsHideColumnHeaders()));
  if (TIWZQJQGridBindKeys* keys = PeekJQGridBindKeys()) step(true, keys->GetRenderScript());
  if (TIWZQJQGridGroupHeader* header = PeekJQGridGroupHeader()) step(true, header->GetRenderScript());
  TIWZQJQGridColModel* columns = options->GetColModel();
  if (columns->GetHasFrozenCols())
    own([&](TZQWidgetOps& ops) { ops.At(self).Method("jqGrid", {TZQValue::Str("setFrozenColumns")}); });
  if (columns->GetHasDifferentPositions())
    if (std::string perm = columns->GetPosJSon(); !perm.empty())
      own([&](TZQWidgetOps& ops) {
        ops.At(self).Method("jqGrid", {TZQValue::Str("remapColumns"), TZQValue::Code(perm), TZQValue::Bool(true),
                                       TZQValue::Bool(false)});
      });
  if (TIWZQJQGridDragAndDropOptions* dnd = PeekJQDragAndDropOptions(); dnd && dnd->GetActive())
    own([&](TZQWidgetOps& ops) {
      ops.At(self).Method("jqGrid", {TZQValue::Str("gridDnD"), TZQValue::Code(ZQGridJSonText(this, dnd->GetJSon()))});
    });
  if (options->GetGrouping()) {
    TIWZQJQGridGroupingViewDnD* zone = options->GetGroupingView()->GetDragAndDropOptions();
    if (TIWZQJQContainer* drop = zone->GetEnable() ? zone->GetDropControl() : nullptr) {
      step(false, TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
             ops.At(TZQPart::Id(GetHTMLName() + " tr.ui-jqgrid-labels th div"))
                 .Method("draggable", {TZQValue::Code(FlatJSon(this, zone->GetDragOptions()->GetJSon()))});
           }));
      step(false, zone->DropControlSelector() + ".append(\"<ol class='jqgrid-group-drop-zone ui-corner-all'></ol>\");");
      step(false, TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
             auto list = ops.At(TZQPart::Id(drop->GetJQHTMLName() + " ol"));
             list.Method("droppable", {TZQValue::Code(FlatJSon(this, zone->GetDropOptions()->GetJSon()))});
             if (!zone->GetSortOptions()->GetDisabled())
               list.Method("sortable", {TZQValue::Code(FlatJSon(this, zone->GetSortOptions()->GetJSon()))});
           }));
    }
  }
  // A grid that follows the window fits its control once made: the
  // control's resize hook ran before the plugin existed.
  if (FollowsWindow())
    step(true, TZQScriptWriter("if (window.ZQIWUpdateRects) ZQIWUpdateRects(document.getElementById(")
                   .Str(GetHTMLName())
                   .Code("));")
                   .Take());
  AOps.Splice(left + "});");
}

// ---------------------------------------------------------------------------
// Callback: the changes of the options and of the columns
// ---------------------------------------------------------------------------

void TIWZQJQCustomGrid::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    WriteFirstRender(ops);
    return;
  }
  TIWZQJSon* sender = AChanged->GetSetter() ? AChanged->GetSetter()->GetJSonObj() : nullptr;
  if (auto* col = dynamic_cast<TIWZQJQGridCol*>(sender))
    WriteColumnChanges(ops, col, AChanged);
  else if (dynamic_cast<TIWZQJQGridOptions*>(sender))
    WriteOptionChanges(ops, AChanged);
  else if (auto* zone = dynamic_cast<TIWZQJQWidgetOptions*>(sender))
    // A framework widget's options below the grid (its grouping zone's
    // sortable, a cell region's) keep the setters of that widget.
    ZQJQWidgetOptionSetters(AScript, zone->GetWidgetElement(), zone->GetWidgetName(), zone, AChanged);
}

void TIWZQJQCustomGrid::WriteOptionChanges(TZQWidgetOps& AOps, TIWZQResponseMemberList* AChanged) {
  TIWZQJQGridOptions* o = GetJQGridOptions();
  TZQJSonClassData* members = o->GetClassData();
  const TZQPart ui = TZQPart::Expr("ui");
  TIWZQJScript* script = AOps.Script();
  const int first = script->GetCount();
  if (AChanged->Remove(members->GetMember(jqgoCaption))) AOps.At(ui).Method("setCaption", {TZQValue::Str(o->GetCaption())});
  if (AChanged->Remove(members->GetMember(jqgoGridState)))
    AOps.At(ui).Method("setGridState", {TZQValue::Str(o->GetGridState() == gsHidden ? "hidden" : "visible")});
  if (AChanged->Remove(members->GetMember(jqgoColumnHeaders)))
    AOps.Splice(o->GetColumnHeaders() ? o->jsShowColumnHeaders() : o->jsHideColumnHeaders());
  ZQOptionObjectArgs(AOps, ui, o->GetJsPrefix().substr(1), {TZQValue::Str("setGridParam")}, o, AChanged);
  if (script->GetCount() == first) return;
  // The grid may be gone from the page (its region rendered anew): the
  // setters wait for its table.
  script->Insert(first, TZQScriptWriter("var ui=").Code(TZQPart::Element(this).Code()).Code("; if (ui.length > 0) {").Take());
  AOps.Raw("}");
}

void TIWZQJQCustomGrid::WriteColumnChanges(TZQWidgetOps& AOps, TIWZQJQGridCol* ACol, TIWZQResponseMemberList* AChanged) {
  TZQJSonClassData* members = ACol->GetClassData();
  const std::string name = ACol->GetName();
  const TZQPart ui = TZQPart::Expr("ui");
  TIWZQJScript* script = AOps.Script();
  const int first = script->GetCount();
  if (AChanged->Remove(members->GetMember(gcLabel)))
    AOps.At(ui).Method("setLabel", {TZQValue::Str(name), TZQValue::Str(ACol->GetLabel_())});
  if (AChanged->Remove(members->GetMember(gcHidden))) AOps.At(ui).Method(ACol->GetHidden() ? "hideCol" : "showCol", {TZQValue::Str(name)});
  ZQGridWriteHeaderCheck(AOps, ACol, AChanged);
  ZQOptionObjectArgs(AOps, ui, "setColProp", {TZQValue::Str(name)}, ACol, AChanged);
  if (script->GetCount() > first)
    script->Insert(first, TZQScriptWriter("var ui=").Code(TZQPart::Element(this).Code()).Code(";").Take());
}

bool TIWZQJQCustomGrid::FollowsWindow(bool* AWidth, bool* AHeight) {
  const vcl::TAlign align = GetAlign();
  const vcl::TAnchors anchors = GetAnchors();
  const bool width = align == vcl::alTop || align == vcl::alBottom || align == vcl::alClient ||
                     (anchors.Contains(vcl::akLeft) && anchors.Contains(vcl::akRight));
  const bool height = align == vcl::alLeft || align == vcl::alRight || align == vcl::alClient ||
                      (anchors.Contains(vcl::akTop) && anchors.Contains(vcl::akBottom));
  if (AWidth) *AWidth = width;
  if (AHeight) *AHeight = height;
  return GetJQGridBrowserResize()->GetActive() && (width || height);
}

std::string TIWZQJQCustomGrid::GetRenderExtraScript() {
  if (!ResizeActive()) return TIWZQJQContainer::GetRenderExtraScript();
  // The container writes no resizable of its own while its options read
  // disabled; they read enabled again afterwards (no setter goes out).
  TIWZQJQResizeOptions* resize = GetJQResizeOptions();
  std::string result;
  ApplyPostedValue([&] {
    resize->SetDisabled(true);
    struct TRestore {
      TIWZQJQResizeOptions* Options;
      ~TRestore() { Options->SetDisabled(false); }
    } restore{resize};
    result = TIWZQJQContainer::GetRenderExtraScript();
  });
  return result + ZQReadyScript(TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
           ops.At(TZQPart::Element(this)).Method("gridResize", {TZQValue::Json(resize->GetJSon(), TZQJsonDialect::Setter)});
         }));
}

// ---------------------------------------------------------------------------
// Size
// ---------------------------------------------------------------------------

void TIWZQJQCustomGrid::RecalcGridSize() {
  TIWZQJQGridOptions* options = GetJQGridOptions();
  options->SetWidth(GetWidth() - 2);
  int d = 0;
  if (options->GetPagerVisible())
    d = 52;
  else if (options->GetColumnHeaders())
    d = 25;
  if (options->GetTopPager()) d += 28;
  if (!options->GetCaption().empty()) d += 18;
  if (HasJQGridToolbarSearch() && PeekJQGridToolbarSearch()->GetActive()) d += 21;
  options->SetHeight(GetHeight() - d - 2);
}

void TIWZQJQCustomGrid::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  // Before the first render the render itself sizes the options.
  if (HasJQGridOptions()) RecalcGridSize();
}

std::string TIWZQJQCustomGrid::GetResizeScript() {
  TIWZQJScript js;
  js.Add("this.SetRect(ARect);");
  bool width = false, height = false;
  TIWZQJQGridBrowserResize* follow = GetJQGridBrowserResize();
  if (FollowsWindow(&width, &height)) {
    const std::string t = GetJQHTMLName();
    js.Add("var grid = " + TZQPart::Id(t).Code() + ";");
    js.Add("if (!grid.getResizing()) {");
    js.Add("  grid.setResizing(true);");
    if (width) js.Add(" grid.setGridWidth(ARect.Width" + follow->GetDeltaWidth() + ");");
    if (height) {
      js.Add("if (grid.isLoading()) {");
      js.Add("  grid.data(\"update-height-after-load\",ARect.Height);");
      js.Add("}");
      js.Add(" var dif = " + TZQPart::Id("gbox_" + t).Code() + ".height() - " +
             TZQPart::Select("#gbox_" + t + " .ui-jqgrid-bdiv").Code() + ".height();");
      js.Add(" grid.setGridHeight(ARect.Height-dif" + follow->GetDeltaHeight() + ");");
      if (GetJQGridOptions()->GetAutoRowNum()) {
        js.Add("  if (grid.getLoaded() && (ZQTriggerEvent || this.Second)) {");
        js.Add("    this.Second=false;");
        js.Add("    grid.setAutoRowNum();");
        js.Add("  } else this.Second=true;");
      }
    }
    js.Add("  grid.setResizing(false);");
    js.Add("}");
  }
  js.Add("return true;");
  return js.GetText();
}

// ---------------------------------------------------------------------------
// Destroy
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomGrid::GetPluginDestroyJs() {
  TIWZQJScript js;
  const std::string t = GetJQHTMLName();
  js.Add(TZQScriptWriter("var ui = ").Code(GetIDJQuery()).Code(";").Take());
  js.Add("if (ui && ui.GridDestroy) {");
  js.Add(" " + TZQPart::Id("alertmod_" + t).Code() + ".remove();");
  js.Add(" " + TZQPart::Id("alerthd_" + t).Code() + ".remove();");
  js.Add(" ui.GridDestroy();");
  js.Add("}");
  if (TIWZQJQGridOptions* options = PeekJQGridOptions()) {
    // Every other grid's locale file leaves the list of loaded scripts, so
    // that a grid rendered again loads the one it needs.
    js.Add(TZQScriptWriter("GLoadedScripts = ").Code(ZQJQuery).Code(".grep(GLoadedScripts,function(item,idx){").Take());
    js.Add(TZQScriptWriter("return ( (item.indexOf(\"grid.locale\") > 0) && (item.indexOf(")
               .Str(GetLocaleScriptLink(options->GetLocale()), '\'')
               .Code(") == -1));")
               .Take());
    js.Add("},true);");
  }
  return TIWZQJQContainer::GetPluginDestroyJs() + js.GetText();
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

std::string TIWZQJQCustomGrid::GetAfterResizeScript() {
  return zq::GetAfterResizeScript(TIWZQJQContainer::GetAfterResizeScript(), GetIDJQuery(), GetHTMLName(),
                                  GetJQGridColumns());
}

int TIWZQJQCustomGrid::GetCellControlLimit() {
  const int rows = GetJQGridOptions()->GetRowNum();
  return rows > 0 ? rows : 1000;
}

namespace {

/// Cells made at render hold a copy of their template for every row, shown
/// or hidden as its row asks: while the grid renders, a hidden copy is
/// written too (hidden), so that it carries its own row's value and state.
struct TInvisibleCellsToo {
  TIWZQJQCustomGrid* Grid;
  bool Before;
  TInvisibleCellsToo(TIWZQJQCustomGrid* AGrid, bool AOn) : Grid(AGrid), Before(AGrid->GetRenderInvisibleControls()) {
    if (AOn) Grid->SetRenderInvisibleControls(true);
  }
  ~TInvisibleCellsToo() { Grid->SetRenderInvisibleControls(Before); }
};

/// Whether `ACol` is a control column that makes its cells at render.
bool MakesCellsAtRender(TIWZQJQCustomGrid* AGrid, TIWZQJQGridCol* ACol) {
  if (ACol->GetFormatter() != gcfControl || AGrid->IsDesigning()) return false;
  TIWZQJQGridColFormatOptionsControl* options = ACol->GetFormatOptionsControl();
  return options->GetControlTemplate() && options->GetCreateCellsOnRender();
}

/// Whether a control column of the grid makes its cells at render.
bool CellsMadeAtRender(TIWZQJQCustomGrid* AGrid) {
  TIWZQJQGridColModel* columns = AGrid->GetJQGridColumns();
  for (int i = 0; i < columns->GetCount(); ++i)
    if (MakesCellsAtRender(AGrid, columns->GetItem(i))) return true;
  return false;
}

}  // namespace

void TIWZQJQCustomGrid::RenderAsyncComponents(iw::TIWContainerContext& AContainerContext,
                                              iw::TIWPageContext40* APageContext) {
  // A callback's answer carries the cells as the page did: a copy hidden for
  // its row goes with that row's value, not the one it showed last.
  TInvisibleCellsToo invisibleToo(this, CellsMadeAtRender(this));
  TIWZQJQContainer::RenderAsyncComponents(AContainerContext, APageContext);
}

iw::TIWHTMLTagPtr TIWZQJQCustomGrid::RenderHTML(iw::TIWCompContext& AContext) {
  ApplySavedLayout();
  // The cells a column makes at render exist before the grid renders its
  // children, so that they are on the page (hidden) for the rows to take
  // in; the other control columns let their cells go.
  bool cellsAhead = false;
  TIWZQJQGridColModel* columns = GetJQGridColumns();
  for (int i = 0; i < columns->GetCount(); ++i) {
    TIWZQJQGridCol* col = columns->GetItem(i);
    if (col->GetFormatter() != gcfControl) continue;
    if (MakesCellsAtRender(this, col)) {
      CreateColControls(this, col, GetCellControlLimit());
      cellsAhead = true;
    } else {
      col->GetFormatOptionsControl()->FreeControls();
    }
  }
  TInvisibleCellsToo invisibleToo(this, cellsAhead);
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  if (!IsDesigning()) {
    if (iw::TIWApplication* session = GetWebApplication()) {
      ZQRegisterCallBack(session, GetColDataAfterRowRegisterCallbackName(),
                         TIWZQCallBackHandler(this, &TIWZQJQCustomGrid::DoGetColDataAfterRow));
      ZQRegisterCallBack(session, GetColDataAfterPageRegisterCallbackName(),
                         TIWZQCallBackHandler(this, &TIWZQJQCustomGrid::DoGetColDataAfterPage));
      FCallbacksRegistered = true;
    }
  }
  if (GetJQGridOptions()->GetInlineEditing()) {
    TIWZQJScript js;
    js.Add(TZQPart::Id("gbox_" + GetJQHTMLName()).Code() + ".on(\"keyup\",function(e) {");
    js.Add("  return " + TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
             ops.At(TZQPart::Element(this)).Method("handleGboxKeys", {TZQValue::Code("e")});
           }));
    js.Add("});");
    AddJavaScriptToResponse(js.GetText(), true, true);
  }
  return result;
}

void TIWZQJQCustomGrid::Dispose() {
  if (FCallbacksRegistered && !IsDesigning()) {
    if (iw::TIWApplication* session = GetWebApplication()) {
      ZQUnregisterCallBack(session, GetColDataAfterRowRegisterCallbackName());
      ZQUnregisterCallBack(session, GetColDataAfterPageRegisterCallbackName());
    }
    FCallbacksRegistered = false;
  }
  TIWZQJQContainer::Dispose();
}

// ---------------------------------------------------------------------------
// Cells whose content the server builds
// ---------------------------------------------------------------------------

namespace {
/// The request's "data" object; EIWZQJQuery when it is none.
ISuperObject RequestData(rtl::TStringList* AParams) {
  ISuperObject data = SO(AParams->GetValues("data"));
  if (!data || data->GetDataType() != stObject) throw EIWZQJQuery("data param not specified!");
  return data;
}

/// The column a cell-content request names; EIWZQJQuery for a missing or
/// unknown name.
TIWZQJQGridCol* RequestedColumn(TIWZQJQCustomGrid* AGrid, const ISuperObject& AData, bool ATrim) {
  const std::string name = AData->GetS("colname");
  if ((ATrim ? rtl::Trim(name) : name).empty()) throw EIWZQJQuery("colname not specified!");
  TIWZQJQGridCol* col = AGrid->GetJQGridColumns()->GetItemByName(name);
  if (!col) throw EIWZQJQuery(rtl::Format("Column \"%s\" does not exists!", {name}));
  return col;
}

/// A JSON element as text: a string as it is, anything else as JSON.
std::string ElementText(const ISuperObject& AValue) {
  if (!AValue || AValue->GetDataType() == stNull) return {};
  return AValue->GetDataType() == stString ? AValue->AsString() : AValue->AsJSon();
}

/// The preview start of a picture column.
std::string PreviewStart(TIWZQJQGridCol* ACol) {
  return rtl::TrimRight(ACol->GetFormatOptionsImage()->GetParts().GetPreviewOptions()->InitPluginJS());
}

}  // namespace

namespace {
/// The server events of a column as the cell callbacks see them.
TZQGridColEvents ColEvents(TIWZQJQCustomGrid* AGrid, TIWZQJQGridCol* ACol) {
  return ZQGridColEventsOf(ACol, AGrid->GetJQGridProvider() != nullptr);
}
}  // namespace

// One cell, asked for while its row is drawn: its HTML goes into the cell
// of that row, found by id (the id and the column as string literals).
void TIWZQJQCustomGrid::DoGetColDataAfterRow(rtl::TStringList* AParams) {
  ISuperObject data = RequestData(AParams);
  if (data->GetB("hidcol")) return;
  TIWZQJQGridCol* col = RequestedColumn(this, data, true);
  if (!IsAjaxDataGridCol(col, ColEvents(this, col), false)) return;
  const TIWZQJQGridColFormatter formatter = col->GetFormatter();
  if (formatter != gfcImage && formatter != gcfShowLink && formatter != gcfControl) return;
  const std::string rowId = ElementText(data->GetO("rowid"));
  const std::string cellValue = ElementText(data->GetO("cellvalue"));
  bool preview = false;
  std::string html;
  if (formatter == gfcImage)
    html = GetImageCellHtml(col, rowId, cellValue, preview);
  else if (formatter == gcfShowLink)
    html = GetLinkCellHtml(col, rowId, cellValue);
  else
    html = ServeRowControlCell(this, col, rowId, cellValue, GetCellControlLimit());
  TIWZQJScript js;
  if (std::string leading = ZQTakeLeadingScript(html); !leading.empty()) js.Add(leading);
  js.Add(TZQScriptWriter("var grd = ").Code(GetIDJQuery()).Code(";").Take());
  js.Add("var tr = " + TZQPart::Of(TZQScriptWriter("grd.getGridRowById(").Str(rowId).Code(")").Take()).Code() + ";");
  js.Add("if (tr) {");
  js.Add(TZQScriptWriter(" var td = tr.find(")
             .Str("[aria-describedby=" + rtl::CSSString(GetJQHTMLName() + "_" + col->GetName()) + "]")
             .Code(");")
             .Take());
  js.Add(" if (td) {");
  js.Add(TZQScriptWriter("  var coldat = ").Str(html).Code(";").Take());
  js.Add("  td.html(coldat);");
  js.Add(" }");
  js.Add("}");
  if (preview) js.Add(PreviewStart(col));
  AddJavaScriptToAjaxResponse(js.GetText(), true, true);
}

// The cells of one column for the loaded page, then, after the last such
// column, the news that the page's cells are complete.
void TIWZQJQCustomGrid::DoGetColDataAfterPage(rtl::TStringList* AParams) {
  ISuperObject data = RequestData(AParams);
  // A hidden column has no cells to fill, but may be the last one the page
  // waits for.
  TIWZQJQGridCol* col = data->GetB("hidcol") ? GetJQGridColumns()->GetItemByName(data->GetS("colname"))
                                            : RequestedColumn(this, data, false);
  TIWZQJQGridColModel* columns = GetJQGridColumns();
  const std::vector<int> pageCols =
      GetDataGridCols(columns, [this](TIWZQJQGridCol* c) { return ColEvents(this, c); }, true, true);
  const bool last = col && !pageCols.empty() && pageCols.back() == col->GetIndex();
  auto loadCompleted = [&] {
    if (!last) return;
    const std::string done = TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
      ops.At(TZQPart::Element(this)).Method("setLoadCompleted", {TZQValue::Bool(true)});
    });
    AddJavaScriptToAjaxResponse(done, true, true);
  };
  if (data->GetB("hidcol")) {
    loadCompleted();
    return;
  }
  const TZQGridColEvents events = ColEvents(this, col);
  const bool submitted = IsSubmittedDataGridCol(col, events, true, true);
  if (!IsAjaxDataGridCol(col, events, true) && !submitted) return;
  ISuperObject rowids = data->GetO("rowids");
  if (!rowids || rowids->GetDataType() != stArray) throw EIWZQJQuery("rowids not specified!");
  TSuperArray* ids = rowids->AsArray();
  // A page holds at most its rows: a longer list is refused before any cell
  // is made for it.
  if (ids->Length() > GetCellControlLimit()) throw EIWZQJQuery("rowids lists more rows than a page holds!");
  TSuperArray* values = nullptr;
  if (auto* send = dynamic_cast<TIWZQJQGridColFormatGetData*>(col->GetFormatOptions()); send && send->GetSendCellValue())
    if (ISuperObject v = data->GetO(col->GetName()); v && v->GetDataType() == stArray) values = v->AsArray();
  const int count = values ? values->Length() : 0;

  const TIWZQJQGridColFormatter formatter = col->GetFormatter();
  auto* control = formatter == gcfControl ? col->GetFormatOptionsControl() : nullptr;
  const bool perCallback = control && !submitted;
  const std::string key = GetJQHTMLName() + "_" + col->GetName();
  // The page's scripts name a cell made at render by the template's page
  // name: the system's edit is its input, its HTML name followed by a tail.
  std::string head, tail;
  if (control) ZQGridCellIdParts(col, GetHTMLName(), head, tail);
  ISuperObject result = SO("{}");
  TIWZQJScript updates, leadings;
  bool preview = false;
  for (int i = 0; i < ids->Length(); ++i) {
    const std::string rowId = ElementText(ids->GetO(i));
    const std::string cellValue = i < count ? ElementText(values->GetO(i)) : std::string();
    std::string html;
    if (formatter == gfcImage) {
      html = GetImageCellHtml(col, rowId, cellValue, preview);
    } else if (formatter == gcfShowLink) {
      html = GetLinkCellHtml(col, rowId, cellValue);
    } else if (perCallback) {
      if (i == 0) control->FreeControls();
      html = GetControlCellHtml(this, col, rowId, cellValue, control->GetControls()->GetCount());
      if (std::string leading = ZQTakeLeadingScript(html); !leading.empty()) leadings.Add(leading);
    } else if (control) {
      // Cells made at render: the row's cell is updated by the developer.
      if (!control->HasControls() || control->GetControls()->GetCount() <= i) continue;
      vcl::TControl* entry = control->GetControls()->GetItem(i);
      // A plain control sits in the region that wraps it.
      vcl::TControl* target = entry;
      if (!dynamic_cast<iw::TIWContainer*>(control->GetControlTemplate()))
        if (auto* holder = dynamic_cast<vcl::TWinControl*>(entry); holder && holder->GetControlCount() > 0)
          target = holder->GetControls(0);
      entry->SetVisible(true);
      bool place = false;
      col->DoUpdateCellControl(target, i, rowId, cellValue, place);
      if (iw::IIWBaseHTMLComponent* name = iw::HTMLComponentOf(entry)) {
        const std::string cellName = name->get_HTMLName() + tail;
        if (place) {
          updates.Add(TZQScriptWriter("var container = ")
                          .Code(GetIDJQuery())
                          .Code(".positionCellControlByName(")
                          .Str(cellName)
                          .Code("," + ZQGridCellPlacement(col) + ");")
                          .Take());
          if (entry->GetVisible()) updates.Add("  if (container) container.css(\"visibility\",\"inherit\");");
        } else if (entry->GetVisible()) {
          updates.Add("var container = " + TZQPart::Id(cellName).Code() + ";");
          updates.Add("  if (container) container.css(\"visibility\",\"inherit\");");
        }
        // A cell the handler hid: the control's own update goes to its
        // outer element, which is not the one the row keeps.
        if (!entry->GetVisible() && !tail.empty())
          updates.Add(TZQPart::Id(cellName).Code() + ".css(\"visibility\",\"hidden\");");
      }
      continue;
    } else {
      continue;
    }
    ISuperObject cells = result->GetO(key);
    if (!cells) {
      cells = ISuperObject(new TSuperObject(stArray));
      result->PutO(key, cells);
    }
    ISuperObject cell = SO("{}");
    cell->PutS("html", html);
    cell->PutS("rowId", rowId);
    cells->AsArray()->Add(cell);
  }
  if (updates.GetCount() > 0) AddJavaScriptToAjaxResponse(updates.GetText(), true, true);
  if (!result->AsObject()->IsEmpty()) {
    // The cells' earlier renders are let go before the new ones go in.
    TIWZQJScript js;
    for (int i = 0; i < leadings.GetCount(); ++i) js.Add(leadings.GetStrings(i));
    js.Add(TZQScriptWriter("var coldat = ").Json(result, TZQJsonDialect::Setter).Code(";").Take());
    js.Add(TZQScriptWriter("var grd = ").Code(GetIDJQuery()).Code(";").Take());
    js.Add("for (var c in coldat) {");
    js.Add("  var coljson = coldat[c];");
    js.Add(TZQScriptWriter("  ").Code(ZQJQuery).Code(".each(coljson, function(i,obj) {").Take());
    js.Add("    var row = grd.getGridRowById(obj.rowId);");
    js.Add("    var td = " + TZQPart::Of("row").Code() + ".find('[aria-describedby=\"'+c+'\"][role=\"gridcell\"]');");
    js.Add("    if (td) {");
    js.Add("      td.css(\"white-space\",\"nowrap\");");
    js.Add("      td.html(obj.html);");
    js.Add("    }");
    js.Add("  });");
    js.Add("}");
    if (preview) js.Add(PreviewStart(col));
    AddJavaScriptToAjaxResponse(js.GetText(), true, true);
  }
  loadCompleted();
}

}  // namespace zq
