// The grid on the page: the start-up script that makes the plugin and adds
// every feature that is on, the grid's own resizable, the size that fits the
// plugin into the control, the body of the browser-window resize handler,
// the destroy script, and the render step around them (the saved layout,
// the callbacks of server-built cells, the inline editor's keys).
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridNav.h"
#include "components/grid/IWZQJQGridSearch.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/jqui/IWZQJQControlSortable.h"
#include "core/framework/options/IWZQJQResponse.h"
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
  RecalcGridSize();
  TIWZQJQGridOptions* options = GetJQGridOptions();
  const std::string ind = JQIdent(1);
  const std::string crlf = ZQIfDebug("\r\n");
  const std::string nl = crlf + ind;
  const std::string sel = GetIDJQuery();
  const std::string pager = JQQuotedStr("#" + GetPagerID());
  auto call = [&](const std::string& AArgs) { return ind + ZQGridPluginCall(this, AArgs) + nl; };
  auto line = [&](const std::string& AText) { return AText.empty() ? std::string() : ind + AText + nl; };

  std::string s = JQueryReady(true) + "function(){" + crlf;
  if (TIWZQJQGridColumnChooser* chooser = PeekJQGridColumnChooser()) s += chooser->GetLocalizationScript();
  s += ind + sel + options->GetJsPrefix() + "(" + JSonLiteral(options->GetJSon()) + ");" + nl;
  if (options->GetGridState() == gsHidden && !IsDesigning()) s += ZQInsertSemiColon(options->jsSetGridState(gsHidden)) + nl;
  if (TIWZQJQGridNav* nav = PeekJQGridNav()) s += line(nav->GetRenderScript());
  s += rtl::Format("var ui = %s(\"#alertmod\"); if (ui) ui.css(\"display\",\"none\");", {ZQJQuery}) + nl;
  if (TIWZQJQGridCustomButtons* buttons = PeekJQGridCustomButtons())
    for (const std::string& b : buttons->GetRenderScripts()) s += line(b);
  if (TIWZQJQGridToolbarSearch* toolbar = PeekJQGridToolbarSearch()) s += line(toolbar->GetRenderScript());
  if (TIWZQJQGridCustomSearch* search = PeekJQGridCustomSearch()) s += line(search->GetRenderScript());
  if (!options->GetColumnHeaders()) s += ind + ZQInsertSemiColon(options->jsHideColumnHeaders()) + nl;
  if (TIWZQJQGridBindKeys* keys = PeekJQGridBindKeys()) s += line(keys->GetRenderScript());
  if (TIWZQJQGridGroupHeader* header = PeekJQGridGroupHeader()) s += line(header->GetRenderScript());
  TIWZQJQGridColModel* columns = options->GetColModel();
  if (columns->GetHasFrozenCols()) s += call(JQQuotedStr("setFrozenColumns"));
  if (columns->GetHasDifferentPositions())
    if (std::string perm = columns->GetPosJSon(); !perm.empty())
      s += ind + sel + options->GetJsPrefix() + "(" + JQQuotedStr("remapColumns") + "," + perm + ",true,false);" + nl;
  if (TIWZQJQGridDragAndDropOptions* dnd = PeekJQDragAndDropOptions(); dnd && dnd->GetActive())
    s += call(JQQuotedStr("gridDnD") + "," + ZQGridJSonText(this, dnd->GetJSon()));
  if (options->GetGrouping()) {
    TIWZQJQGridGroupingViewDnD* zone = options->GetGroupingView()->GetDragAndDropOptions();
    if (TIWZQJQContainer* drop = zone->GetEnable() ? zone->GetDropControl() : nullptr) {
      s += rtl::Format("%s(\"#%s tr.ui-jqgrid-labels th div\").draggable(%s);",
                       {ZQJQuery, GetHTMLName(), FlatJSon(this, zone->GetDragOptions()->GetJSon())}) +
           nl;
      s += zone->DropControlSelector() + ".append(\"<ol class='jqgrid-group-drop-zone ui-corner-all'></ol>\");" + nl;
      s += ZQGetJQuery(drop->GetJQHTMLName() + " ol") + ".droppable(" +
           FlatJSon(this, zone->GetDropOptions()->GetJSon()) + ")";
      if (!zone->GetSortOptions()->GetDisabled())
        s += ".sortable(" + FlatJSon(this, zone->GetSortOptions()->GetJSon()) + ")";
      s += ";" + nl;
    }
  }
  // A grid that follows the window fits its control once made: the
  // control's resize hook ran before the plugin existed.
  if (FollowsWindow()) s += ind + TZQScriptWriter("if (window.ZQIWUpdateRects) ZQIWUpdateRects(document.getElementById(")
                                      .Str(GetHTMLName())
                                      .Code("));")
                                      .Take() + nl;
  return s + "});" + crlf;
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
  const std::string crlf = ZQIfDebug("\r\n");
  return result + JQueryReady(false) + "function(){" + crlf + GetIDJQuery() + ".gridResize(" +
         resize->GetJSon()->AsJSon(false, true, true) + ");" + "});" + crlf;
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
    js.AddF("var grid = %s(\"#%s\");", {ZQJQuery, t});
    js.Add("if (!grid.getResizing()) {");
    js.Add("  grid.setResizing(true);");
    if (width) js.AddF(" grid.setGridWidth(ARect.Width%s);", {follow->GetDeltaWidth()});
    if (height) {
      js.Add("if (grid.isLoading()) {");
      js.Add("  grid.data(\"update-height-after-load\",ARect.Height);");
      js.Add("}");
      js.AddF(" var dif = %s(\"#gbox_%s\").height() - %s(\"#gbox_%s .ui-jqgrid-bdiv\").height();",
              {ZQJQuery, t, ZQJQuery, t});
      js.AddF(" grid.setGridHeight(ARect.Height-dif%s);", {follow->GetDeltaHeight()});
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
  js.Add("var ui = " + GetIDJQuery() + ";");
  js.Add("if (ui && ui.GridDestroy) {");
  js.AddF(" %s(\"#alertmod_%s\").remove();", {ZQJQuery, t});
  js.AddF(" %s(\"#alerthd_%s\").remove();", {ZQJQuery, t});
  js.Add(" ui.GridDestroy();");
  js.Add("}");
  if (TIWZQJQGridOptions* options = PeekJQGridOptions()) {
    // Every other grid's locale file leaves the list of loaded scripts, so
    // that a grid rendered again loads the one it needs.
    js.AddF("GLoadedScripts = %s.grep(GLoadedScripts,function(item,idx){", {ZQJQuery});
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

iw::TIWHTMLTagPtr TIWZQJQCustomGrid::RenderHTML(iw::TIWCompContext& AContext) {
  ApplySavedLayout();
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
    js.AddF("%s(\"#gbox_%s\").on(\"keyup\",function(e) {", {ZQJQuery, GetJQHTMLName()});
    js.Add("  return " + GetIDJQuery() + ".handleGboxKeys(e);");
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
/// The column a cell-content request names; EIWZQJQuery for bad data.
TIWZQJQGridCol* RequestedColumn(TIWZQJQCustomGrid* AGrid, rtl::TStringList* AParams, bool ATrim) {
  ISuperObject data = SO(AParams->GetValues("data"));
  if (!data || data->GetDataType() != stObject) throw EIWZQJQuery("data param not specified!");
  if (data->GetB("hidcol")) return nullptr;
  const std::string name = data->GetS("colname");
  if ((ATrim ? rtl::Trim(name) : name).empty()) throw EIWZQJQuery("colname not specified!");
  TIWZQJQGridCol* col = AGrid->GetJQGridColumns()->GetItemByName(name);
  if (!col) throw EIWZQJQuery(rtl::Format("Column \"%s\" does not exists!", {name}));
  return col;
}
}  // namespace

// No column of the grid builds its cells on the server yet: the requests
// are checked and the column found, and nothing is answered.
void TIWZQJQCustomGrid::DoGetColDataAfterRow(rtl::TStringList* AParams) { RequestedColumn(this, AParams, true); }
void TIWZQJQCustomGrid::DoGetColDataAfterPage(rtl::TStringList* AParams) { RequestedColumn(this, AParams, false); }

}  // namespace zq
