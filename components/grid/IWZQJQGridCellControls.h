// Server-built cells of the grid: which columns the server fills (pictures,
// links and controls), the control of a control column copied once per row
// (streamed copies named with the column and row, plain controls wrapped in
// a region), the HTML of picture and link cells, and the script that keeps
// the cell controls in their cells after a resize.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "platform/vcl/Controls.h"

namespace zq {

class TIWZQJQCustomGrid;

/// The server events of a column, as far as the grid's callbacks ask.
struct TZQGridColEvents {
  bool ImageSource = false;        ///< OnGetImage (or OnGetImageEx) assigned, or the grid has a provider
  bool LinkEvent = false;          ///< OnGetLink assigned
  bool UpdateCellControl = false;  ///< OnUpdateCellControl assigned
};
using TZQGridColEventsFn = std::function<TZQGridColEvents(TIWZQJQGridCol*)>;
/// The events of a column of a grid with or without a row provider.
TZQGridColEvents ZQGridColEventsOf(TIWZQJQGridCol* ACol, bool AGridHasProvider);

// ---------------------------------------------------------------------------
// Which columns the server fills
// ---------------------------------------------------------------------------

/// A picture, server-link or control column whose content the page asks for
/// per row (`ALoadCompleted` false) or per loaded page (true).
bool IsAjaxDataGridCol(TIWZQJQGridCol* ACol, const TZQGridColEvents& AEvents, bool ALoadCompleted);
/// A control column whose cells exist from the render on and are filled by
/// OnUpdateCellControl (not asked for when `AUpdateHandler` is false).
bool IsSubmittedDataGridCol(TIWZQJQGridCol* ACol, const TZQGridColEvents& AEvents, bool ALoadCompleted,
                            bool AUpdateHandler);
/// A control column whose cells the page places after loads and resizes.
bool IsResizedDataGridCol(TIWZQJQGridCol* ACol, bool ALoadCompleted);
/// A static picture column with a picture and an enabled preview.
bool IsStaticImageGridColWithPreview(TIWZQJQGridCol* ACol);

/// The indexes (ascending) of the columns of the model the test holds for.
std::vector<int> GetDataGridCols(TIWZQJQGridColModel* AModel, const TZQGridColEventsFn& AEvents, bool ALoadCompleted,
                                 bool AUpdateHandler);
std::vector<int> GetSubmittedDataGridCols(TIWZQJQGridColModel* AModel, const TZQGridColEventsFn& AEvents,
                                          bool ALoadCompleted);
std::vector<int> GetResizedDataGridCols(TIWZQJQGridColModel* AModel, bool ALoadCompleted);
std::vector<int> GetStaticImageGridColsWithPreview(TIWZQJQGridColModel* AModel);
/// Columns edited by a custom control (edit type custom with a control).
std::vector<int> GetEditControlCols(TIWZQJQGridColModel* AModel);

// ---------------------------------------------------------------------------
// Cell controls
// ---------------------------------------------------------------------------

/// "COLREG<col>X<row>" for a region, "COLCTRL<col>X<row>" for a plain control.
std::string GetCloneControlSuffix(int ACol, int ARow, bool ARegion);

/// The streamed copy of a control (and of the controls it holds), each named
/// by its own name followed by the suffix, owned by `AOwner` (the control's
/// own owner). With `AUpdate` the existing copy "<name><suffix>" and its
/// children are read into instead. A control that cannot be streamed raises
/// the streaming error and leaves no copy behind.
vcl::TControl* CloneControl(vcl::TControl* AControl, rtl::TComponent* AOwner, const std::string& ASuffix,
                            bool AUpdate);

/// The cell container of row `ARow` of a control column: the copy of a
/// region template (its parent the grid), or the region "<grid><COLREG
/// suffix>" that wraps the copy of a plain control (of the copy's size,
/// clipped, holding the copy on the page also while it is hidden). `AClone`
/// gets the copy; `AVisible` whether a wrapped copy was visible (else
/// false). Without `AUpdate` the container joins the column's cell controls.
vcl::TControl* CreateCellControl(vcl::TWinControl* AGrid, TIWZQJQGridCol* ACol, int ARow, vcl::TControl*& AClone,
                                 bool& AVisible, bool ARenderAbsolute, bool AUpdate);

/// The hidden cell containers of rows 0 .. `ARowNum` − 1 of a column made
/// at render: rows the column already holds are hidden, the others made.
void CreateColControls(vcl::TWinControl* AGrid, TIWZQJQGridCol* ACol, int ARowNum);

/// The element ids of a control column's cell containers are
/// "<head>COLREG<col>X<row><tail>": head and tail split from the HTML name of
/// a container template, the grid's HTML name (and no tail) for a plain
/// control, whose copies sit in regions named after the grid. Both empty for
/// a column without a template.
void ZQGridCellIdParts(TIWZQJQGridCol* ACol, const std::string& AGridHTMLName, std::string& AHead,
                       std::string& ATail);

/// The cell of one row of a control column, as the page callbacks serve it:
/// OnUpdateControl sets the template up for the row (no script goes back
/// for those changes), the cell container of row number `ARow` is copied
/// from it (with `AUpdate` read into the existing copy), rendered alone and
/// followed by the script that places it into its cell. Only while a
/// callback is being answered.
std::string GetControlCellHtml(TIWZQJQCustomGrid* AGrid, TIWZQJQGridCol* ACol, const std::string& ARowId,
                               const std::string& ACellValue, int ARow, bool AUpdate = false);

/// Takes the leading script off a control cell's HTML and answers it ("" when
/// the HTML starts otherwise). The script lets go of the controls an earlier
/// render of the cell left on the page (their client objects and form
/// inputs): it must run before the new cell is put in, not after, as it
/// would when the cell's scripts run on insertion.
std::string ZQTakeLeadingScript(std::string& AHtml);

/// The control cell of a row id for a column filled row by row: the cell
/// that served the id before is read again from the template; a new id gets
/// a new cell while the column holds fewer than `ALimit`, else the cell
/// served longest ago (its row has left the page). A column so holds at most
/// `ALimit` cells however many pages the visitor turns.
std::string ServeRowControlCell(TIWZQJQCustomGrid* AGrid, TIWZQJQGridCol* ACol, const std::string& ARowId,
                                const std::string& ACellValue, int ALimit);

/// The control of the grid's owner named `ASourceName` followed by the
/// region suffix of the column and row; null when there is none.
vcl::TControl* FindCellControl(vcl::TWinControl* AGrid, const std::string& ASourceName, int ACol, int ARow);

// ---------------------------------------------------------------------------
// Cell HTML
// ---------------------------------------------------------------------------

/// Where a picture cell's source and properties come from (the grid's
/// provider for image lists and blob fields); without one the column's own
/// picture events (DoGetImage).
using TZQGridGetImageFn = std::function<void(TIWZQJQGridCol* ACol, const std::string& ARowId,
                                             const std::string& ACellValue, std::string& ASrc,
                                             TIWZQJQGridColImageProps& AProps)>;
/// Where a link cell's address comes from; without one the column's
/// OnGetLink (DoGetLink).
using TZQGridGetLinkFn =
    std::function<std::string(TIWZQJQGridCol* ACol, const std::string& ARowId, const std::string& ACellValue)>;

/// The picture of one cell of a picture column (empty without a source and
/// without click or mouse functions). `AHasPreview` tells whether the
/// picture carries the column's preview class.
std::string GetImageCellHtml(TIWZQJQGridCol* ACol, const std::string& ARowId, const std::string& ACellValue,
                             bool& AHasPreview, const TZQGridGetImageFn& AGetImage = nullptr);
/// The link of one cell of a server-link column; the cell value is its text.
std::string GetLinkCellHtml(TIWZQJQGridCol* ACol, const std::string& ARowId, const std::string& ACellValue,
                            const TZQGridGetLinkFn& AGetLink = nullptr);

/// The page name of a control template, split where its own name ends:
/// the head is the first Length(Name) characters, the tail the rest.
void ZQGridTemplateHTMLName(vcl::TControl* ATemplate, std::string& AHead, std::string& ATail);

/// A text as a CSS string in the quotes `AQuote` (quotes and backslashes
/// escaped, line breaks as "\a "), for attribute selectors.
std::string ZQCssString(const std::string& AText, char AQuote = '"');

/// The placing arguments of a control column's cells: its ControlAlign
/// (an ordinal) and its position text as a string literal ("5,\"center center\"").
std::string ZQGridCellPlacement(TIWZQJQGridCol* ACol);
/// "grd.positionColCellControls(<index>,"<head>COLREG","<tail>",<placing>);"
/// for a control column (`AIndexExpr` the first argument as written).
std::string ZQGridPlaceColumnCellsCall(TIWZQJQGridCol* ACol, const std::string& AGridHTMLName,
                                       const std::string& AIndexExpr);
/// The after-resize script of a grid: the container's own script, then (the
/// debug line break between the two) the placing of the cells of the control
/// columns filled once the page is loaded (`AGridSelector` the grid's jQuery
/// expression). The cells are the elements "<head>COLREG<col>X<row><tail>":
/// head and tail split from the HTML name of a region template, the grid's
/// HTML name (and no tail) for a plain control, whose copies sit in regions
/// named after the grid.
std::string GetAfterResizeScript(const std::string& AContainerScript, const std::string& AGridSelector,
                                 const std::string& AGridHTMLName, TIWZQJQGridColModel* AModel);

}  // namespace zq
