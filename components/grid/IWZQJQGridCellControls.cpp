/*
 * Picks the grid columns whose content the server supplies, copies a control column's template
 * into one container per row, and renders picture, link and control cells as HTML. For control
 * columns everything starts at ControlOptions: without a template there are no cells. Containers
 * are made either hidden and ahead by CreateColControls, or on demand by ServeRowControlCell,
 * which chooses a row number and lets GetControlCellHtml run the update event, copy and render.
 * Both ways pass through CreateCellControl and share the column's control list. Column and row
 * number form the names of copies and regions, and the lookups and the placing scripts depend on
 * that same scheme.
 */
#include "components/grid/IWZQJQGridCellControls.h"

#include <algorithm>
#include <memory>

#include "components/containers/IWZQJQRegion.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQMemo.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/controls/IWZQAsyncRender.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWContainer.h"

namespace zq {

namespace {

// Options that are null or carry no load type fail the cast and match neither phase. A column
// therefore matches for at most one value of ALoadCompleted.
bool LoadTypeMatches(TIWZQJQGridColFormatOptions* AOptions, bool ALoadCompleted) {
  auto* data = dynamic_cast<TIWZQJQGridColFormatGetData*>(AOptions);
  return data && data->GetLoadType() == (ALoadCompleted ? zqdmLoadCompleted : zqdmPerRow);
}

/// The control options of a control column with a template (else null).
TIWZQJQGridColFormatOptionsControl* ControlOptions(TIWZQJQGridCol* ACol) {
  if (ACol->GetFormatter() != gcfControl) return nullptr;
  auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsControl*>(ACol->GetFormatOptions());
  return o && o->GetControlTemplate() ? o : nullptr;
}

// Walks the model from first to last, so the result is ascending and each entry can go straight
// back into GetItem.
std::vector<int> MatchingCols(TIWZQJQGridColModel* AModel, const std::function<bool(TIWZQJQGridCol*)>& ATest) {
  std::vector<int> result;
  for (int i = 0; i < AModel->GetCount(); ++i)
    if (ATest(AModel->GetItem(i))) result.push_back(i);
  return result;
}

// Null for a control that is not a TIWBaseControl, so callers test the result before they use it.
iw::TIWStyleRenderOptions* RenderOptionsOf(rtl::TComponent* AControl) {
  auto* c = dynamic_cast<iw::TIWBaseControl*>(AControl);
  return c ? c->GetStyleRenderOptions() : nullptr;
}

/// A container template (a region, or one of the system's own controls,
/// which are regions) is copied as the cell container itself.
bool IsWebContainer(rtl::TComponent* AControl) { return dynamic_cast<iw::TIWContainer*>(AControl) != nullptr; }

/// Registers the classes of a control tree: the copy reads each control by
/// its class name.
void RegisterTreeClasses(vcl::TControl* AControl) {
  rtl::RegisterClass(AControl->ClassType());
  if (auto* holder = dynamic_cast<vcl::TWinControl*>(AControl))
    for (int i = 0; i < holder->GetControlCount(); ++i) RegisterTreeClasses(holder->GetControls(i));
}

/// A copied tree: the stream carries the control with the controls it holds
/// (controls the control made itself come with its copy).
vcl::TControl* CloneTree(vcl::TControl* AControl, rtl::TComponent* AParent, const std::string& ASuffix, bool AUpdate) {
  // Has to come before the copy, also when an existing copy is only read again, because the stream
  // names its classes and they are looked up by name.
  RegisterTreeClasses(AControl);
  return rtl::As<vcl::TControl>(rtl::CloneComponent(AControl, AParent, ASuffix, AUpdate));
}

}  // namespace

// ===========================================================================
// Classification
// ===========================================================================

TZQGridColEvents ZQGridColEventsOf(TIWZQJQGridCol* ACol, bool AGridHasProvider) {
  TZQGridColEvents e;
  e.ImageSource = AGridHasProvider || ACol->GetOnGetImage().Assigned() || ACol->GetOnGetImageEx().Assigned();
  e.LinkEvent = ACol->GetOnGetLink().Assigned();
  e.UpdateCellControl = ACol->GetOnUpdateCellControl().Assigned();
  return e;
}

// For control columns this is the counterpart of IsSubmittedDataGridCol: GetCreateCellsOnRender
// decides which of the two can hold, so one column never passes both.
bool IsAjaxDataGridCol(TIWZQJQGridCol* ACol, const TZQGridColEvents& AEvents, bool ALoadCompleted) {
  TIWZQJQGridColFormatOptions* options = ACol->GetFormatOptions();
  switch (ACol->GetFormatter()) {
    case gfcImage:
      return AEvents.ImageSource && LoadTypeMatches(options, ALoadCompleted);
    case gcfShowLink: {
      auto* link = dynamic_cast<TIWZQJQGridColFormatOptionsShowLink*>(options);
      // A base URL takes the column out even when OnGetLink is assigned; the server is asked only
      // when the event is the source of the address.
      return link && link->GetBaseLinkUrl().empty() && AEvents.LinkEvent && LoadTypeMatches(options, ALoadCompleted);
    }
    case gcfControl: {
      auto* control = ControlOptions(ACol);
      return control && !control->GetCreateCellsOnRender() && LoadTypeMatches(options, ALoadCompleted);
    }
    default:
      return false;
  }
}

bool IsSubmittedDataGridCol(TIWZQJQGridCol* ACol, const TZQGridColEvents& AEvents, bool ALoadCompleted,
                            bool AUpdateHandler) {
  auto* control = ControlOptions(ACol);
  // With AUpdateHandler false a column without OnUpdateCellControl passes as well; with true the
  // event is required.
  return control && control->GetCreateCellsOnRender() && (!AUpdateHandler || AEvents.UpdateCellControl) &&
         LoadTypeMatches(control, ALoadCompleted);
}

// Looks at neither the events nor GetCreateCellsOnRender, since cells need placing however they
// came about.
bool IsResizedDataGridCol(TIWZQJQGridCol* ACol, bool ALoadCompleted) {
  auto* control = ControlOptions(ACol);
  return control && LoadTypeMatches(control, ALoadCompleted);
}

bool IsStaticImageGridColWithPreview(TIWZQJQGridCol* ACol) {
  if (ACol->GetFormatter() != gcfStaticImage) return false;
  auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsStaticImage*>(ACol->GetFormatOptions());
  // HasPicture is asked first, so GetPicture is reached only when there is a picture to look at.
  return o && o->HasPicture() && !o->GetPicture()->GetSrc().empty() && o->GetParts().GetPreviewEnabled();
}

std::vector<int> GetDataGridCols(TIWZQJQGridColModel* AModel, const TZQGridColEventsFn& AEvents, bool ALoadCompleted,
                                 bool AUpdateHandler) {
  // The events are fetched once per column and shared by both tests. Picture and link columns can
  // pass only the first test, because the second needs control options.
  return MatchingCols(AModel, [&](TIWZQJQGridCol* c) {
    TZQGridColEvents e = AEvents(c);
    return IsAjaxDataGridCol(c, e, ALoadCompleted) || IsSubmittedDataGridCol(c, e, ALoadCompleted, AUpdateHandler);
  });
}

std::vector<int> GetSubmittedDataGridCols(TIWZQJQGridColModel* AModel, const TZQGridColEventsFn& AEvents,
                                          bool ALoadCompleted) {
  return MatchingCols(AModel,
                      [&](TIWZQJQGridCol* c) { return IsSubmittedDataGridCol(c, AEvents(c), ALoadCompleted, false); });
}

std::vector<int> GetResizedDataGridCols(TIWZQJQGridColModel* AModel, bool ALoadCompleted) {
  return MatchingCols(AModel, [&](TIWZQJQGridCol* c) { return IsResizedDataGridCol(c, ALoadCompleted); });
}

std::vector<int> GetStaticImageGridColsWithPreview(TIWZQJQGridColModel* AModel) {
  return MatchingCols(AModel, IsStaticImageGridColWithPreview);
}

std::vector<int> GetEditControlCols(TIWZQJQGridColModel* AModel) {
  return MatchingCols(AModel, [](TIWZQJQGridCol* c) {
    // The edit options are read only for the custom edit type; a custom column without a control
    // set is left out.
    return c->GetEditType() == gcetCustom && c->GetEditOptions()->GetControl() != nullptr;
  });
}

// ===========================================================================
// Cell controls
// ===========================================================================

std::string GetCloneControlSuffix(int ACol, int ARow, bool ARegion) {
  // Column 2, row 5 gives COLREG2X5 or COLCTRL2X5. The X keeps the numbers apart: column 1, row 12
  // is 1X12 and column 11, row 2 is 11X2.
  return std::string(ARegion ? "COLREG" : "COLCTRL") + std::to_string(ACol) + "X" + std::to_string(ARow);
}

vcl::TControl* CloneControl(vcl::TControl* AControl, rtl::TComponent* AOwner, const std::string& ASuffix,
                            bool AUpdate) {
  return CloneTree(AControl, AOwner, ASuffix, AUpdate);
}

vcl::TControl* CreateCellControl(vcl::TWinControl* AGrid, TIWZQJQGridCol* ACol, int ARow, vcl::TControl*& AClone,
                                 bool& AVisible, bool ARenderAbsolute, bool AUpdate) {
  // Both results are set before the first exit, so a caller never reads a stale copy or visibility
  // when the column has no template.
  AClone = nullptr;
  AVisible = false;
  auto* options = ControlOptions(ACol);
  if (!options) return nullptr;
  vcl::TControl* templ = options->GetControlTemplate();
  const int col = ACol->GetIndex();
  const bool isRegion = IsWebContainer(templ);
  // The copy belongs to the grid's owner, while a wrapping region made below belongs to the grid.
  // For a grid G and a plain template B, column 2 and row 5 give the copy BCOLCTRL2X5 inside the
  // region GCOLREG2X5.
  AClone = CloneControl(templ, AGrid->GetOwner(), GetCloneControlSuffix(col, ARow, isRegion), AUpdate);
  // The copy arrives with the template's position. Inside a clipped region of exactly the copy's
  // size, an offset would cut part of it off.
  AClone->SetLeft(0);
  AClone->SetTop(0);
  vcl::TControl* container = AClone;
  if (isRegion) {
    AClone->SetParent(AGrid);
  } else {
    const std::string regionName = AGrid->GetName() + GetCloneControlSuffix(col, ARow, true);
    // Only an update looks for an existing region, and it looks in the grid, which owns the
    // regions. If none is found, one is made under the same name.
    auto* region = dynamic_cast<TIWZQJQRegion*>(AUpdate ? AGrid->FindComponent(regionName) : nullptr);
    if (!region) {
      region = rtl::Create<TIWZQJQRegion>(AGrid);
      region->SetName(regionName);
    }
    region->SetParent(AGrid);
    // Done for a reused region too, since the copy just read may have another size than the one
    // before.
    region->SetBounds(0, 0, AClone->GetWidth(), AClone->GetHeight());
    region->SetClip(true);
    // The copy shows and hides inside a region that stays shown, and the
    // region serves a row after another: a hidden copy is on the page all
    // the same, so that a callback that hides it for its row sends the
    // hiding and the row's value (left out, its changes would wait until it
    // is shown, and the row would show the value of the row before).
    region->SetRenderInvisibleControls(true);
    // The region now stands for the cell's position. The callers give the copy the template's own
    // choice back afterwards.
    if (auto* ro = RenderOptionsOf(AClone)) ro->SetRenderPosition(false);
    // Must be read before the next line overwrites it; AVisible is then the only record of the
    // copy's own visibility.
    AVisible = AClone->GetVisible();
    AClone->SetVisible(true);
    AClone->SetParent(region);
    container = region;
  }
  if (auto* ro = RenderOptionsOf(container)) ro->SetRenderAbsolute(ARenderAbsolute);
  // Only a first copy joins the list. ServeRowControlCell recognises a new cell by the grown count
  // and takes the last item.
  if (!AUpdate) options->GetControls()->AddControl(container);
  return container;
}

void CreateColControls(vcl::TWinControl* AGrid, TIWZQJQGridCol* ACol, int ARowNum) {
  auto* options = ControlOptions(ACol);
  if (!options) return;
  vcl::TControl* templ = options->GetControlTemplate();
  const bool plain = !IsWebContainer(templ);
  iw::TIWStyleRenderOptions* templOptions = plain ? RenderOptionsOf(templ) : nullptr;
  const bool renderPosition = templOptions ? templOptions->GetRenderPosition() : true;
  TIWZQJQGridColControls* list = options->GetControls();
  // List index and row number are taken as equal here. With 3 containers held and ARowNum 5, rows
  // 0 to 2 are hidden and rows 3 and 4 are made; containers beyond ARowNum are left as they are.
  for (int i = 0; i < ARowNum; ++i) {
    if (i < list->GetCount()) {
      list->GetItem(i)->SetVisible(false);
      continue;
    }
    vcl::TControl* clone = nullptr;
    bool visible = false;
    vcl::TControl* container = CreateCellControl(AGrid, ACol, i, clone, visible, true, false);
    // The container is what hides the row. A plain copy gets its own visibility back below, so
    // that showing the container later shows the copy as the template had it.
    container->SetVisible(false);
    if (plain) {
      clone->SetVisible(visible);
      // Undoes the position setting that CreateCellControl made while wrapping; a template without
      // render options has no choice to hand on.
      if (templOptions)
        if (auto* ro = RenderOptionsOf(clone)) ro->SetRenderPosition(renderPosition);
    }
  }
}

void ZQGridCellIdParts(TIWZQJQGridCol* ACol, const std::string& AGridHTMLName, std::string& AHead,
                       std::string& ATail) {
  AHead.clear();
  ATail.clear();
  auto* options = ControlOptions(ACol);
  if (!options) return;
  vcl::TControl* templ = options->GetControlTemplate();
  if (IsWebContainer(templ))
    ZQGridTemplateHTMLName(templ, AHead, ATail);
  else
    AHead = AGridHTMLName;
}

std::string GetControlCellHtml(TIWZQJQCustomGrid* AGrid, TIWZQJQGridCol* ACol, const std::string& ARowId,
                               const std::string& ACellValue, int ARow, bool AUpdate) {
  auto* options = ControlOptions(ACol);
  if (!options) return {};
  vcl::TControl* templ = options->GetControlTemplate();
  iw::TIWStyleRenderOptions* templOptions = IsWebContainer(templ) ? nullptr : RenderOptionsOf(templ);
  // The copy of a plain control was told not to render its position while
  // it was wrapped; it gets back the template's choice, also on failure.
  struct TRestore {
    // Null for a container template or one without render options, which turns the restore off.
    iw::TIWStyleRenderOptions* Template;
    bool RenderPosition;
    // Passed by reference to CreateCellControl and so filled as soon as the copy exists. The
    // destructor runs when the function ends, after the rendering, so the cell is still rendered
    // with the wrapped setting.
    vcl::TControl* Clone = nullptr;
    ~TRestore() {
      if (!Template || !Clone) return;
      if (auto* ro = RenderOptionsOf(Clone)) ro->SetRenderPosition(RenderPosition);
    }
  } restore{templOptions, templOptions ? templOptions->GetRenderPosition() : true};

  vcl::TControl* container = nullptr;
  {
    // What the update handler changes sets the copy up; nothing of it goes
    // to the browser as a script.
    ZQCallBackDisableAjaxResponse();
    // Turns the responses on again even when the update event raises. The block ends before the
    // rendering, which thus runs with responses enabled.
    struct TEnable {
      ~TEnable() { ZQCallBackEnableAjaxResponse(); }
    } enable;
    // The event works on the template, so it must run before the copy is taken from it. This
    // function does not reset the template afterwards: what a handler sets for one row is still
    // there when the next copy is made, unless the handler sets it again.
    ACol->DoUpdateControl(ARowId, ACellValue);
    bool visible = false;
    container = CreateCellControl(AGrid, ACol, ARow, restore.Clone, visible, false, AUpdate);
  }
  auto* region = dynamic_cast<iw::TIWContainer*>(container);
  if (!region) return {};
  std::string html = GetRenderRegionAsyncHTML(region, nullptr, false, false, rramOldMethod, "", "");
  // The placing script finds the cell by its HTML name, so a container without one is returned
  // without the script. ZQGridCellPlacement supplies two arguments in a single piece of code.
  if (iw::IIWBaseHTMLComponent* name = iw::HTMLComponentOf(container))
    html += "<script type=\"text/javascript\">" + TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
              ops.At(TZQPart::Element(AGrid))
                  .Method("positionCellControlByName",
                          {TZQValue::Str(name->get_HTMLName()), TZQValue::Code(ZQGridCellPlacement(ACol))});
            }) + "</script>";
  return html;
}

std::string ZQTakeLeadingScript(std::string& AHtml) {
  // The async render's own script element: its tags each on a line of their own.
  static const std::string open = "<script type=\"text/javascript\">", close = "</script>";
  auto lineEnd = [&](std::size_t AAt) { return AAt < AHtml.size() && (AHtml[AAt] == '\r' || AHtml[AAt] == '\n'); };
  // The tag alone is not enough: a script whose text begins on the tag's own line stays in the
  // HTML. Opening tag, line break, f();, line break, closing tag, line break, then a div answers
  // f(); and leaves the div.
  if (AHtml.compare(0, open.size(), open) != 0 || !lineEnd(open.size())) return {};
  const std::size_t end = AHtml.find(close, open.size());
  // The search began behind the opening tag, so the position before the closing tag always lies
  // within the text.
  if (end == std::string::npos || !lineEnd(end - 1)) return {};
  std::size_t from = open.size(), to = end;
  while (from < to && lineEnd(from)) ++from;
  while (to > from && lineEnd(to - 1)) --to;
  // Must be copied out before the erase below. An element holding nothing but line breaks answers
  // an empty script and is still removed, so an empty answer does not prove that AHtml is
  // unchanged.
  std::string script = AHtml.substr(from, to - from);
  std::size_t rest = end + close.size();
  while (lineEnd(rest)) ++rest;
  AHtml.erase(0, rest);
  return script;
}

std::string ServeRowControlCell(TIWZQJQCustomGrid* AGrid, TIWZQJQGridCol* ACol, const std::string& ARowId,
                                const std::string& ACellValue, int ALimit) {
  auto* options = ControlOptions(ACol);
  if (!options) return {};
  TIWZQJQGridColControls* cells = options->GetControls();
  vcl::TControl* cell = cells->FindRowCell(ARowId);
  // The lower bound of 1 lets an empty column make its first cell even with a limit of 0 or less,
  // rather than ask for the oldest of none. With a limit of 3 and 3 cells held, a new id takes
  // over the oldest cell.
  if (!cell && cells->GetCount() >= std::max(ALimit, 1)) cell = cells->OldestRowCell();
  if (cell) {
    // The cell keeps its row number and gets only a new row id. The number is part of the copy's
    // and region's names, so the update finds them again.
    const int row = cells->RowOfCell(cell);
    cells->SetRowCell(cell, ARowId, row);
    return GetControlCellHtml(AGrid, ACol, ARowId, ACellValue, row, true);
  }
  // The number goes into the names of the new copy, so it must not be in use by another cell of
  // the column.
  const int row = cells->FreeRowNumber();
  const int before = cells->GetCount();
  std::string html = GetControlCellHtml(AGrid, ACol, ARowId, ACellValue, row, false);
  // The row id is recorded only when a container really joined the list; otherwise the last item
  // would be another row's cell.
  if (cells->GetCount() > before) cells->SetRowCell(cells->GetItem(cells->GetCount() - 1), ARowId, row);
  return html;
}

vcl::TControl* FindCellControl(vcl::TWinControl* AGrid, const std::string& ASourceName, int ACol, int ARow) {
  rtl::TComponent* owner = AGrid->GetOwner();
  if (!owner) return nullptr;
  // Searches the grid's owner, which owns the copies of container templates. Regions that wrap
  // plain controls are owned by the grid itself.
  return dynamic_cast<vcl::TControl*>(owner->FindComponent(ASourceName + GetCloneControlSuffix(ACol, ARow, true)));
}

// ===========================================================================
// Cell HTML
// ===========================================================================

std::string GetImageCellHtml(TIWZQJQGridCol* ACol, const std::string& ARowId, const std::string& ACellValue,
                             bool& AHasPreview, const TZQGridGetImageFn& AGetImage) {
  // Becomes true only when an image is written, so a cell without a source never reports a
  // preview.
  AHasPreview = false;
  auto* options = ACol->GetFormatOptionsImage();
  TZQGridPictureParts& parts = options->GetParts();
  TIWZQJQGridColImageProps props;
  // The column's height, class and style go in first, as defaults that the image source may change
  // for this row.
  props.Height = options->GetHeight();
  props.CssClass = TIWZQJQGridColFormatOptions::GetHTMLImageCssClass(options->GetImageCssClass());
  // The style object exists only when the column has a style text, so props.Style can be null both
  // for the image source and further down.
  if (!parts.GetRawStyle().empty()) {
    props.Style = std::make_shared<TIWZQStyle>();
    props.Style->SetRawStyle(parts.GetRawStyle());
  }
  std::string src;
  if (AGetImage)
    AGetImage(ACol, ARowId, ACellValue, src, props);
  else
    ACol->DoGetImage(ARowId, ACellValue, src, props);

  struct {
    const char* Name;
    TIWZQJSonFunc* Func;
  } const events[] = {{"onclick", options->GetOnClick()},
                      {"onmouseover", options->GetOnMouseOver()},
                      {"onmouseout", options->GetOnMouseOut()}};
  // Starts without a tag name and becomes a link only when a stored function with a user script
  // turns up; otherwise the picture has no link around it.
  auto outer = iw::TIWHTMLTag::CreateTag("");
  for (const auto& e : events) {
    if (e.Func->GetIsStored() && e.Func->GetHasUserScript()) {
      // The first function found sets the name and href, later ones only add their attribute:
      // onclick and onmouseout together give one link with one href.
      if (outer->GetTagName().empty()) {
        outer->SetTagName("a");
        outer->AddStringParam("href", parts.GetHRef());
      }
      outer->AddStringParam(e.Name, e.Func->ScriptToHTML());
    }
  }
  if (!src.empty()) {
    iw::TIWHTMLTag* img = outer->AddTag("img");
    img->AddStringParam("src", src);
    img->AddStringParam("title", props.Title);
    img->AddStringParam("cellvalue", ACellValue);
    if (!props.AltTitle.empty()) img->AddStringParam("Alt", props.AltTitle);
    std::string css = props.CssClass;
    if (parts.GetPreviewEnabled()) {
      AHasPreview = true;
      if (!css.empty()) css += ' ';
      // The preview class is added to the picture's own: class pic in a column named photo gives
      // pic photo_previewimg.
      css += ACol->GetName() + "_previewimg";
    }
    if (!css.empty()) img->AddStringParam("class", css);
    std::string size;
    // Zero means that the size is not written: height 16 and width 0 give height:16px; alone.
    if (props.Height != 0) size += "height:" + std::to_string(props.Height) + "px;";
    if (props.Width != 0) size += "width:" + std::to_string(props.Width) + "px;";
    const std::string css2 = ZQMergeStyle(props.Style ? props.Style->GetRawStyle() : std::string(), size);
    if (!css2.empty()) img->AddStringParam("style", css2);
  }
  // Left needs no wrapper. For the other alignments the content moves into the div, and outer must
  // not be used after that.
  if (parts.GetAlignment() != vcl::taLeftJustify) {
    auto div = iw::TIWHTMLTag::CreateTag("div");
    div->AddStringParam("style", std::string("text-align:") +
                                     (parts.GetAlignment() == vcl::taRightJustify ? "right" : "center"));
    div->AddTag(std::move(outer));
    return ZQTagToString(div.get());
  }
  return ZQTagToString(outer.get());
}

std::string GetLinkCellHtml(TIWZQJQGridCol* ACol, const std::string& ARowId, const std::string& ACellValue,
                            const TZQGridGetLinkFn& AGetLink) {
  auto* options = ACol->GetFormatOptionsShowLink();
  auto a = iw::TIWHTMLTag::CreateTag("a");
  std::string url;
  if (AGetLink)
    url = AGetLink(ACol, ARowId, ACellValue);
  else
    ACol->DoGetLink(ARowId, ACellValue, url);
  // Written even when the address is empty; the target is left out when it is empty.
  a->AddStringParam("href", url);
  if (!options->GetTarget().empty()) a->AddStringParam("target", options->GetTarget());
  a->AddText(ACellValue);
  return ZQTagToString(a.get());
}

// ===========================================================================
// Placing the cell controls
// ===========================================================================

void ZQGridTemplateHTMLName(vcl::TControl* ATemplate, std::string& AHead, std::string& ATail) {
  // The edit and memo types are asked first because their JQ name takes precedence over the
  // general HTML name. A template with none of these names leaves head and tail empty.
  std::string name;
  if (auto* edit = dynamic_cast<TIWZQJQEdit*>(ATemplate))
    name = edit->GetJQHTMLName();
  else if (auto* memo = dynamic_cast<TIWZQJQMemoEx*>(ATemplate))
    name = memo->GetJQHTMLName();
  else if (auto* html = iw::HTMLComponentOf(ATemplate))
    name = html->get_HTMLName();
  // Splits by length alone and takes for granted that the page name begins with the component's
  // name. Name Pnl1 with page name PNL1_a gives head PNL1 and tail _a, so the head keeps the
  // page's spelling.
  const std::size_t len = ATemplate->GetName().size();
  if (name.size() > len) {
    AHead = name.substr(0, len);
    ATail = name.substr(len);
  } else {
    AHead = name;
    ATail.clear();
  }
}

std::string GetAfterResizeScript(const std::string& AContainerScript, const std::string& AGridSelector,
                                 const std::string& AGridHTMLName, TIWZQJQGridColModel* AModel) {
  const std::vector<int> cols = GetResizedDataGridCols(AModel, true);
  // With nothing to place, the container's script goes back unchanged.
  if (cols.empty()) return AContainerScript;
  std::string placing = "var grd = " + AGridSelector + ";";
  // Leaves the whole script while the grid is not loaded, so the placing has to come after the
  // container's own script, and the text has to run inside a function.
  placing += "if (!grd.getLoadCompleted()) return false;";
  for (int i : cols) {
    TIWZQJQGridCol* col = AModel->GetItem(i);
    // Each call uses the grd variable declared above, so the calls cannot be moved out of this
    // script on their own.
    placing += ZQGridPlaceColumnCellsCall(col, AGridHTMLName, std::to_string(col->GetIndex()));
  }
  // The container's own script and the placing: the debug line break between
  // the two, none before the placing alone.
  TIWZQJScript parts;
  if (!AContainerScript.empty()) parts.Add(AContainerScript);
  parts.Add(placing);
  return ZQLinesText(TZQBreaks::Between, parts);
}

std::string ZQCssString(const std::string& AText, char AQuote) {
  std::string out(1, AQuote);
  for (char ch : AText) {
    // The space ends the escape; without it a following letter such as b would be read as a
    // further hex digit. A carriage return with a line feed gives two escapes.
    if (ch == '\n' || ch == '\r') {
      out += "\\a ";
      continue;
    }
    // Only the quote in use is escaped, so a double quote passes unchanged through a string in
    // single quotes.
    if (ch == AQuote || ch == '\\') out += '\\';
    out += ch;
  }
  return out + AQuote;
}

std::string ZQGridCellPlacement(TIWZQJQGridCol* ACol) {
  auto* options = ACol->GetFormatOptionsControl();
  // The ordinal itself goes to the page, so reordering the alignment values would change what the
  // page script receives.
  return std::to_string(static_cast<int>(options->GetControlAlign())) + "," +
         rtl::JSStringLiteral(ZQPositionArray()[options->GetPosition()]);
}

std::string ZQGridPlaceColumnCellsCall(TIWZQJQGridCol* ACol, const std::string& AGridHTMLName,
                                       const std::string& AIndexExpr) {
  std::string head, tail;
  ZQGridCellIdParts(ACol, AGridHTMLName, head, tail);
  // AIndexExpr goes in unquoted and may be a number or a script expression, while the names are
  // written as literals. Index 2 with head G and no tail starts
  // grd.positionColCellControls(2,"GCOLREG","", and the placing arguments follow. The surrounding
  // script must define grd.
  return "grd.positionColCellControls(" + AIndexExpr + "," + rtl::JSStringLiteral(head + "COLREG") + "," +
         rtl::JSStringLiteral(tail) + "," + ZQGridCellPlacement(ACol) + ");";
}

}  // namespace zq
