/*
 * Publishes the grid's option objects and turns them into JSON options and browser script:
 * remembered state, browser-resize offsets, rows dragged between grids and grouping by dropped
 * headers. Script-building classes bind static hooks in AddMembers once the base members are
 * added; value hooks supply a default where the developer stored none, script hooks return the
 * fixed part of an event handler. Hooks that need the grid find it through their owner and return
 * empty script without one. Drop, close and sort share one regrouping step, which reads the column
 * list back from the page.
 */
#include "components/grid/IWZQJQGridPersist.h"

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/jqui/IWZQJQControlCookie.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"

namespace zq {

// ===========================================================================
// TIWZQJQGridPersist
// ===========================================================================

const char* ZQGridPersistItemName(TIWZQJQGridPersistItem AItem) {
  // AItem indexes the table with no range check, so entries must stand in the order of the enum's
  // values; a new item needs its entry here and in the suffix table below.
  static const char* const kNames[] = {"HiddenCols", "ColPositions", "ColWidths", "RowNum", "GridSize"};
  return kNames[AItem];
}

const char* ZQGridPersistItemSuffix(TIWZQJQGridPersistItem AItem) {
  // The resize script in TIWZQJQGridResizeOptions::StopFixed spells "_GRIDSIZE" and "GridSize" out
  // itself, so a change to either table has to be repeated there.
  static const char* const kSuffixes[] = {"_HIDDENCOLS", "_COLPOS", "_COLWIDTHS", "_ROWNUM", "_GRIDSIZE"};
  return kSuffixes[AItem];
}

RTL_DEFINE_CLASS(TIWZQJQGridPersist, "IWZQJQGrid") {
  using T = TIWZQJQGridPersist;
  c.Prop("Enabled", &T::GetEnabled, &T::SetEnabled).Default(false);
  c.Prop("Items", &T::GetItems, &T::SetItems)
      .Default(TIWZQJQGridPersistItems{gpiHiddenCols, gpiColPositions, gpiColWidths, gpiRowNum, gpiGridSize});
  c.Prop("SaveCondition", &T::GetSaveCondition, &T::SetSaveCondition).Default(gpsInBrowser);
  c.Prop("SaveMethod", &T::GetSaveMethod, &T::SetSaveMethod).Default(gpmCookies);
  c.Prop("CookieName", &T::GetCookieName, &T::SetCookieName).Default(std::string());
}

rtl::TPersistent* TIWZQJQGridPersist::GetOwner() const { return FGrid; }

void TIWZQJQGridPersist::Assign(rtl::TPersistent* ASource) {
  // Only another persist object is copied property by property; a source of a different class, or
  // null, goes to the inherited Assign.
  if (!dynamic_cast<TIWZQJQGridPersist*>(ASource)) return inherited::Assign(ASource);
  ZQCopyPublishedProps(ASource, this, {}, false);
}

// ABit is a bit position, not a mask: 3 changes the bit worth 8. The result is cast back to eight
// bits, so only positions 0 to 7 can hold a flag.
void TIWZQJQGridPersist::SetFlag(int ABit, bool AValue) {
  if (AValue)
    FFlags = static_cast<std::uint8_t>(FFlags | (1u << ABit));
  else
    FFlags = static_cast<std::uint8_t>(FFlags & ~(1u << ABit));
}

// Trimming makes a name of blanks equal to no name, which sends GetFullCookieName to its per-grid
// name.
void TIWZQJQGridPersist::SetCookieName(const std::string& AValue) { FCookieName = rtl::Trim(AValue); }

// With CookieName "orders", the item "RowNum" is kept under "orders_RowNum". Nothing of the grid
// enters that name, so grids given the same CookieName share their cookies; an empty CookieName
// asks for a name derived from the grid instead.
std::string TIWZQJQGridPersist::GetFullCookieName(const std::string& AName) const {
  if (!FCookieName.empty()) return FCookieName + "_" + AName;
  return GetUniqueCacheName(FGrid, AName);
}

// Does nothing unless the save method is cookies. The expiry is counted from the moment of saving,
// so each save extends the cookie's life.
void TIWZQJQGridPersist::Save(const std::string& AName, const std::string& AValue) {
  if (GetSaveMethod() != gpmCookies) return;
  ZQSetCookieValue(GetFullCookieName(AName), AValue, static_cast<iw::TIWApplication*>(nullptr),
                   rtl::Now() + kCookieDays);
}

// An empty string is also the answer when the save method is not cookies, so callers can't read it
// as proof that a cookie was looked for.
std::string TIWZQJQGridPersist::Load(const std::string& AName) const {
  if (GetSaveMethod() != gpmCookies) return {};
  return ZQGetCookieValue(GetFullCookieName(AName), static_cast<iw::TIWApplication*>(nullptr));
}

// Returns a script statement that writes the cookie in the browser. AValueExpr is a JavaScript
// expression, not a literal: the resize script passes the variable name inpval. The name comes
// from GetFullCookieName, as in Load, so the server can find what the browser wrote.
std::string TIWZQJQGridPersist::JsSave(const std::string& AName, const std::string& AValueExpr) {
  // The generated statement calls a cookie function in the page, so the grid is told that it needs
  // the cookie script.
  if (FGrid) FGrid->SetNeedsCookieJs(true);
  return TIWZQJQAjaxCookie::JsAddCookie(GetFullCookieName(AName), AValueExpr, true, kCookieDays,
                                        ZQGetCookieBasePath(), "", false, false) +
         ";";
}

// ===========================================================================
// Deltas
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridBrowserResizeDelta, "IWZQJQGrid") {
  using T = TIWZQJQGridBrowserResizeDelta;
  c.Prop("Width", &T::GetWidth, &T::SetWidth).Default(0);
  c.Prop("Height", &T::GetHeight, &T::SetHeight).Default(0);
}

// Differs from the base delta only in its declared defaults, -7 instead of 0 for both dimensions;
// the accessors are inherited.
RTL_DEFINE_CLASS(TIWZQJQGridBrowserResizeDeltaIE, "IWZQJQGrid") {
  c.Redeclare("Width").Default(-7);
  c.Redeclare("Height").Default(-7);
}

RTL_DEFINE_CLASS(TIWZQJQGridBrowserResizeDeltaNonIE, "IWZQJQGrid") {
  c.Redeclare("Width").Default(-6);
  c.Redeclare("Height").Default(-6);
}

rtl::TPersistent* TIWZQJQGridBrowserResizeDelta::GetOwner() const { return FOwner; }

void TIWZQJQGridBrowserResizeDelta::Assign(rtl::TPersistent* ASource) {
  if (!dynamic_cast<TIWZQJQGridBrowserResizeDelta*>(ASource)) return inherited::Assign(ASource);
  ZQCopyPublishedProps(ASource, this, {}, false);
}

// ===========================================================================
// TIWZQJQGridBrowserResize
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridBrowserResize, "IWZQJQGrid") {
  using T = TIWZQJQGridBrowserResize;
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(true);
  c.Prop("DeltaIE", &T::GetDeltaIE, &T::SetDeltaIE);
  c.Prop("DeltaNonIE", &T::GetDeltaNonIE, &T::SetDeltaNonIE);
}

TIWZQJQGridBrowserResize::TIWZQJQGridBrowserResize(TIWZQJQCustomGrid* AOwner) : FGrid(AOwner) {}

TIWZQJQGridBrowserResize::~TIWZQJQGridBrowserResize() = default;

rtl::TPersistent* TIWZQJQGridBrowserResize::GetOwner() const { return FGrid; }

void TIWZQJQGridBrowserResize::Assign(rtl::TPersistent* ASource) {
  if (!dynamic_cast<TIWZQJQGridBrowserResize*>(ASource)) return inherited::Assign(ASource);
  ZQCopyPublishedProps(ASource, this, {}, false);
}

// Created on first use with this object as owner. The unique_ptr keeps ownership, so callers must
// not delete the result or hold it longer than this object lives.
TIWZQJQGridBrowserResizeDeltaIE* TIWZQJQGridBrowserResize::GetDeltaIE() {
  if (!FDeltaIE) FDeltaIE = std::make_unique<TIWZQJQGridBrowserResizeDeltaIE>(this);
  return FDeltaIE.get();
}

TIWZQJQGridBrowserResizeDeltaNonIE* TIWZQJQGridBrowserResize::GetDeltaNonIE() {
  if (!FDeltaNonIE) FDeltaNonIE = std::make_unique<TIWZQJQGridBrowserResizeDeltaNonIE>(this);
  return FDeltaNonIE.get();
}

// The choice depends on the browser of the grid's current session. With no grid or no session, as
// when no request is being served, the non-IE delta is used. The result is never null, because
// both getters create on demand.
TIWZQJQGridBrowserResizeDelta* TIWZQJQGridBrowserResize::CurrentDelta() {
  iw::TIWApplication* session = FGrid ? FGrid->GetWebApplication() : nullptr;
  if (session && BrowserIsIE(&session->GetBrowser())) return GetDeltaIE();
  return GetDeltaNonIE();
}

// Gives text that can be appended straight to an arithmetic expression: 5 becomes "+5", -7 becomes
// "-7" and 0 becomes nothing. The plus has to be added by hand because to_string writes a sign
// only for negative numbers.
std::string TIWZQJQGridBrowserResize::DeltaText(int AValue) {
  if (AValue == 0) return {};
  return (AValue > 0 ? "+" : "") + std::to_string(AValue);
}

std::string TIWZQJQGridBrowserResize::GetDeltaWidth() { return DeltaText(CurrentDelta()->GetWidth()); }

std::string TIWZQJQGridBrowserResize::GetDeltaHeight() { return DeltaText(CurrentDelta()->GetHeight()); }

// ===========================================================================
// The grid's resizable options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridResizeOptions, "IWZQJQGrid") {}

TIWZQJQCustomGrid* TIWZQJQGridResizeOptions::GetGrid() const { return OwnerOf<TIWZQJQCustomGrid>(); }

void TIWZQJQGridResizeOptions::AddMembers() {
  TIWZQJQResizeOptions::AddMembers();
  // The hook is attached to a member that the inherited call adds, so the base has to run first.
  ZQBindRowHook(this, jqrsOnStop, &StopFixed);
}

// Builds the script that records the new size when the user stops resizing. It is empty when
// resizing is disabled, the grid has no persist object, or that object doesn't keep the grid size.
std::string TIWZQJQGridResizeOptions::StopFixed(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQGridResizeOptions*>(AOptions);
  ABefore = true;
  TIWZQJQCustomGrid* grid = o->GetGrid();
  TIWZQJQGridPersist* persist = grid ? grid->PeekJQGridPersist() : nullptr;
  if (o->GetDisabled() || !persist || !persist->Keeps(gpiGridSize)) return {};
  TIWZQJScript js;
  // A grid resized to 640 by 300 is recorded as "width=640;height=300", and the same inpval text
  // serves the hidden input and the cookie.
  js.Add(" var inpval = \"width=\" + ui.size.width + \";height=\" + ui.size.height;");
  js.Add(TZQScriptWriter(" ZQSetHiddenInputVal(").Str(grid->GetHTMLName() + "_GRIDSIZE").Code(",inpval);").Take());
  // The hidden input is filled in either case; the browser writes the cookie itself only under
  // gpsInBrowser.
  if (persist->GetSaveCondition() == gpsInBrowser) js.Add(" " + persist->JsSave("GridSize", "inpval"));
  return js.GetText();
}

// ===========================================================================
// Rows dragged between grids
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridDropConnect, "IWZQJQGrid") {
  using T = TIWZQJQGridDropConnect;
  // Publishes the typed text through GetSelectorText, since GetSelector answers with the grid's id
  // once a grid is set.
  c.Prop("Selector", &T::GetSelectorText, &T::SetSelector).Default(std::string());
  c.Prop("Grid", &T::GetGrid, &T::SetGrid);
}

TIWZQJQGridDropConnect::TIWZQJQGridDropConnect(rtl::TCollection* ACollection)
    : rtl::TCollectionItem(ACollection), FGrid(std::make_unique<TIWZQComponentRef>()) {}

TIWZQJQGridDropConnect::~TIWZQJQGridDropConnect() { FGrid->Set(nullptr); }

void TIWZQJQGridDropConnect::Assign(rtl::TPersistent* ASource) {
  if (!dynamic_cast<TIWZQJQGridDropConnect*>(ASource)) return inherited::Assign(ASource);
  ZQCopyPublishedProps(ASource, this, {}, false);
}

// Null when the item sits in no collection or in one of another class, so callers test the result.
TIWZQJQGridDropConnectWith* TIWZQJQGridDropConnect::GetConnectWith() const {
  return dynamic_cast<TIWZQJQGridDropConnectWith*>(GetCollection());
}

TIWZQJQCustomGrid* TIWZQJQGridDropConnect::GetGrid() const { return dynamic_cast<TIWZQJQCustomGrid*>(FGrid->Get()); }

// The self check comes before the reference changes, so a refused grid leaves the old one in
// place. An item outside a connect list has no owning grid to compare with, and the check is
// skipped.
void TIWZQJQGridDropConnect::SetGrid(TIWZQJQCustomGrid* AValue) {
  if (AValue == GetGrid()) return;
  TIWZQJQGridDropConnectWith* list = GetConnectWith();
  if (AValue && list && AValue == list->GetGrid()) throw EIWZQJQGrid("You cannot assign self as a connected grid!");
  FGrid->Set(AValue);
}

// A connected grid wins over the typed selector. In the designer the id is the component name, at
// run time the grid's HTML name; an item without an owning grid takes the run-time form.
std::string TIWZQJQGridDropConnect::GetSelector() const {
  TIWZQJQCustomGrid* grid = GetGrid();
  if (!grid) return FSelector;
  TIWZQJQGridDropConnectWith* list = GetConnectWith();
  TIWZQJQCustomGrid* owner = list ? list->GetGrid() : nullptr;
  if (owner && owner->IsDesigning()) return "#" + grid->GetName();
  return "#" + grid->GetJQHTMLName();
}

RTL_DEFINE_CLASS(TIWZQJQGridDropConnectWith, "IWZQJQGrid") {}

TIWZQJQGridDropConnectWith::TIWZQJQGridDropConnectWith(TIWZQJQCustomGrid* AGrid)
    : rtl::TCollection(TIWZQJQGridDropConnect::StaticClass()), FGrid(AGrid) {}

rtl::TPersistent* TIWZQJQGridDropConnectWith::GetOwner() const { return FGrid; }

// Clears every item that points at the component, not just the first, as several items may name
// the same grid. Items without a grid are passed over.
void TIWZQJQGridDropConnectWith::CheckGridDestroy(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetGrid() && GetItem(i)->GetGrid() == AComponent) GetItem(i)->SetGrid(nullptr);
}

// Joins the selectors into one jQuery list: "#A", an empty item and ".b" give "#A,.b". The comma
// depends on what is already in the result, so empty items leave no stray separators.
std::string TIWZQJQGridDropConnectWith::GetSelectors() const {
  std::string result;
  for (int i = 0; i < GetCount(); ++i) {
    const std::string s = GetItem(i)->GetSelector();
    if (s.empty()) continue;
    if (!result.empty()) result += ",";
    result += s;
  }
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQGridDragAndDropOptions, "IWZQJQGrid") {
  using T = TIWZQJQGridDragAndDropOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_DRAG_AND_DROP);
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(false).Attribute(zqpaServerOnly);
  // The storage test goes through ConnectWithIfAny because GetConnectWith would create the list
  // merely by being asked.
  c.Prop("ConnectWith", &T::GetConnectWith, &T::SetConnectWith)
      .Stored([](T* o) { return o->ConnectWithIfAny() && o->ConnectWithIfAny()->GetCount() > 0; })
      .Attribute(zqpaServerOnly);
}

TIWZQJQGridDragAndDropOptions::TIWZQJQGridDragAndDropOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

TIWZQJQGridDragAndDropOptions::~TIWZQJQGridDragAndDropOptions() { FConnectWith.reset(); }

void TIWZQJQGridDragAndDropOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_DRAG_AND_DROP);
}

TIWZQJQCustomGrid* TIWZQJQGridDragAndDropOptions::GetGrid() const { return OwnerOf<TIWZQJQCustomGrid>(); }

TIWZQJQGridDropConnectWith* TIWZQJQGridDragAndDropOptions::GetConnectWith() {
  if (!FConnectWith) FConnectWith = std::make_unique<TIWZQJQGridDropConnectWith>(GetGrid());
  return FConnectWith.get();
}

// Looks at the field rather than the getter, so a notice about a destroyed component doesn't
// create a list.
void TIWZQJQGridDragAndDropOptions::CheckGridDestroy(rtl::TComponent* AComponent) {
  if (FConnectWith) FConnectWith->CheckGridDestroy(AComponent);
}

// ConnectWith is marked server-only, so its selectors are added here as "connectWith" after the
// base has built the object. A list that exists but yields no selectors still writes the key, with
// an empty string.
ISuperObject TIWZQJQGridDragAndDropOptions::GetJSonEx(bool AAllProps, bool AForceVal,
                                                      TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  ISuperObject result = TIWZQJSon::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  if (FConnectWith && result && result->GetDataType() == stObject)
    result->PutS("connectWith", FConnectWith->GetSelectors());
  return result;
}

// ===========================================================================
// Grouping by column headers dropped into a drop zone
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGroupingViewDragOptions, "IWZQJQGrid") {}

void TIWZQJQGroupingViewDragOptions::AddMembers() {
  TIWZQJQDragOptions::AddMembers();
  ZQBindRowHook(this, jqdgAppendTo, &AppendToValue);
  ZQBindRowHook(this, jqdgOnStart, &StartFixed);
  ZQBindRowHook(this, jqdgHelperFunc, &HelperFixed);
}

void TIWZQJQGroupingViewDragOptions::AfterConstruction() {
  TIWZQJQDragOptions::AfterConstruction();
  // Only "start" and "helperFunc" have fixed parts here.
  if (auto* m = dynamic_cast<TZQJSonFuncMember*>(GetClassData()->GetMember(jqdgOnDrag)); m && m->GetHasFixedScript())
    m->SetHasFixedScript(false);
  if (auto* m = dynamic_cast<TZQJSonFuncMember*>(GetClassData()->GetMember(jqdgOnStop)); m && m->GetHasFixedScript())
    m->SetHasFixedScript(false);
}

TIWZQJQGridGroupingViewDnD* TIWZQJQGroupingViewDragOptions::GetDnD() const {
  return OwnerOf<TIWZQJQGridGroupingViewDnD>();
}

// Returns false and leaves the JSON alone when the developer stored a value; true reports that the
// default was written here.
bool TIWZQJQGroupingViewDragOptions::AppendToValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (AOptions->IsStringStored(jqdgAppendTo)) return false;
  AJson->PutS("appendTo", "body");
  return true;
}

// Centres the helper under the cursor: one of 120 by 25 pixels gives left 60 and top 12. This is
// worked out at drag start because the helper's size depends on the header text it carries.
std::string TIWZQJQGroupingViewDragOptions::StartFixed(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  TIWZQJScript lines;
  lines.Add(TZQPart::Of("this").Code() + ".draggable(\"option\", \"cursorAt\", {");
  lines.Add("left: Math.floor(ui.helper.width() / 2),");
  lines.Add("top: Math.floor(ui.helper.height() / 2)");
  lines.Add("});");
  return ZQLinesText(TZQBreaks::Between, lines);
}

// Drags a styled box holding the header's text instead of the header itself. The script ends in a
// return, so nothing placed after it in the same function would run.
std::string TIWZQJQGroupingViewDragOptions::HelperFixed(TIWZQJSon*, bool& ABefore) {
  ABefore = false;
  TIWZQJScript lines;
  lines.Add("var $div = " + TZQPart::Of("\"<div></div>\"").Code() +
            ".addClass(\"ui-widget jqgrid-group-drag-class ui-state-default ui-corner-all\");");
  lines.Add("var $this = $(this);");
  lines.Add("$div.html($this.text());");
  lines.Add("return $div;");
  return ZQLinesText(TZQBreaks::Between, lines);
}

RTL_DEFINE_CLASS(TIWZQJQGroupingViewDropOptions, "IWZQJQGrid") {}

void TIWZQJQGroupingViewDropOptions::AddMembers() {
  TIWZQJQDropOptions::AddMembers();
  ZQBindRowHook(this, jqdpOnAccept, &AcceptValue);
  ZQBindRowHook(this, jqdpOnDrop, &DropFixed);
}

TIWZQJQGridGroupingViewDnD* TIWZQJQGroupingViewDropOptions::GetDnD() const {
  return OwnerOf<TIWZQJQGridGroupingViewDnD>();
}

// jQuery UI puts ui-sortable-helper on an item while it is being sorted. Excluding that class
// keeps a reorder inside the zone from also counting as a drop of a new column.
bool TIWZQJQGroupingViewDropOptions::AcceptValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (AOptions->IsFuncStored(jqdpOnAccept)) return false;
  AJson->PutS("accept", ":not(.ui-sortable-helper)");
  return true;
}

// The script finds the column behind the dropped header, stops if the zone already lists it, and
// otherwise adds a list item with a close icon and regroups. The names grd and columnName are
// relied on by AddGroupingChanged and the handler's parameters, so they can't be renamed here
// alone.
std::string TIWZQJQGroupingViewDropOptions::DropFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  TIWZQJQGridGroupingViewDnD* dnd = static_cast<TIWZQJQGroupingViewDropOptions*>(AOptions)->GetDnD();
  TIWZQJQCustomGrid* grid = dnd ? dnd->GetGrid() : nullptr;
  if (!grid) return {};
  const std::string a = ZQJQuery, items = dnd->GroupedColsScript();
  TIWZQJScript js;
  js.Add("var $this = " + a + "(this);");
  js.Add(TZQScriptWriter("var grd = ").Code(grid->GetIDJQuery()).Code(";").Take());
  // Header ids carry a prefix made from the grid's HTML name: for a grid ORDERS,
  // "jqgh_ORDERS_City" becomes "City".
  js.Add("var columnName = ui.draggable.attr(\"id\").replace(" + TZQScriptWriter().Str("jqgh_" + grid->GetJQHTMLName() + "_").Take() +
         ", \"\");");
  // A column the zone holds already groups the grid already.
  js.Add("if (" + a + ".inArray(columnName, " + items + ") >= 0) return;");
  // The data-column attribute is the only record of which column an item stands for;
  // GroupedColsScript and the sort script read it back.
  js.Add("var groupingColumn = " + a +
         "(\"<li class='ui-widget-content ui-state-default ui-corner-all'></li>\").attr(\"data-column\",columnName);");
  js.Add(a + "(\"<span class='ui-icon ui-icon-close' style='cursor:pointer'></span>\").click(function() {");
  // The item must leave the page before the grouping step that follows, or the closed column would
  // still be found in the list.
  js.Add("  " + a + "(this).parent().remove();");
  // Closing an item changes the grouping as a drop does: the developer's
  // handler hears it too.
  dnd->AddGroupingChanged(js, "  ", "  ");
  js.Add("}).appendTo(groupingColumn);");
  js.Add("groupingColumn.append(ui.draggable.text());");
  // The item has to end up in an ol within the drop control, since GroupedColsScript looks for "ol
  // li" there. It is attached before the regrouping below so that the new column is counted.
  js.Add("groupingColumn.appendTo($this);");
  dnd->AddGroupingChanged(js, "  ", "");
  return js.GetText();
}

RTL_DEFINE_CLASS(TIWZQJQGroupingViewSortOptions, "IWZQJQGrid") {}

void TIWZQJQGroupingViewSortOptions::AddMembers() {
  TIWZQJQSortableOptions::AddMembers();
  ZQBindRowHook(this, smItems, &ItemsValue);
  ZQBindRowHook(this, smStop, &StopFixed);
}

// Sorting is switched on after the base has set itself up, so that this value is the one that
// stands.
void TIWZQJQGroupingViewSortOptions::AfterConstruction() {
  TIWZQJQSortableOptions::AfterConstruction();
  SetDisabled(false);
}

TIWZQJQGridGroupingViewDnD* TIWZQJQGroupingViewSortOptions::GetDnD() const {
  return OwnerOf<TIWZQJQGridGroupingViewDnD>();
}

bool TIWZQJQGroupingViewSortOptions::ItemsValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (AOptions->IsStringStored(smItems)) return false;
  AJson->PutS("items", "li");
  return true;
}

std::string TIWZQJQGroupingViewSortOptions::StopFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  TIWZQJQGridGroupingViewDnD* dnd = static_cast<TIWZQJQGroupingViewSortOptions*>(AOptions)->GetDnD();
  TIWZQJQCustomGrid* grid = dnd ? dnd->GetGrid() : nullptr;
  return grid ? dnd->RegroupScript() : std::string();
}

RTL_DEFINE_CLASS(TIWZQJQGridGroupingViewDnD, "IWZQJQGrid") {
  using T = TIWZQJQGridGroupingViewDnD;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_GROUPING_VIEW_DND);
  c.Prop("DropControl", &T::GetDropControl, &T::SetDropControl).Attribute(zqpaServerOnly);
}

TIWZQJQGridGroupingViewDnD::TIWZQJQGridGroupingViewDnD(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName), FDropControl(std::make_unique<TIWZQComponentRef>()) {}

TIWZQJQGridGroupingViewDnD::~TIWZQJQGridGroupingViewDnD() { FDropControl->Set(nullptr); }

void TIWZQJQGridGroupingViewDnD::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // A server handler hears which column was dropped and how the grid is grouped now.
  TIWZQBrowserParams* params = GetOnDropColGroupFn()->GetInternalBrowserParams();
  // The second argument is a JavaScript expression evaluated in the page. columnName is declared
  // by the drop and sort scripts, groupedCols by AddGroupingChanged.
  params->AddParam("ColName", "columnName");
  // toString joins the array with commas, so grouping by Country and then City arrives as
  // "Country,City".
  params->AddParam("GroupedColsList", "groupedCols.toString()");
}

void TIWZQJQGridGroupingViewDnD::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_GROUPING_VIEW_DND);
}

TIWZQJQCustomGrid* TIWZQJQGridGroupingViewDnD::GetGrid() const { return OwnerOf<TIWZQJQCustomGrid>(); }

TIWZQJQContainer* TIWZQJQGridGroupingViewDnD::GetDropControl() const {
  return dynamic_cast<TIWZQJQContainer*>(FDropControl->Get());
}

void TIWZQJQGridGroupingViewDnD::SetDropControl(TIWZQJQContainer* AValue) { FDropControl->Set(AValue); }

std::string TIWZQJQGridGroupingViewDnD::DropControlSelector() const {
  TIWZQJQContainer* drop = GetDropControl();
  return drop ? drop->GetIDJQuery() : std::string();
}

// An expression, not a statement, evaluated afresh wherever it is placed. It lists the columns in
// page order, which is the grouping order, and get() turns the jQuery set into the plain array
// that inArray and groupingGroupBy take.
std::string TIWZQJQGridGroupingViewDnD::GroupedColsScript() const {
  return DropControlSelector() + ".find(\"ol li\").map(function(){ return " + TZQPart::Of("this").Code() +
         ".attr(\"data-column\"); }).get()";
}

// Strips the function wrapper so that the body can be inlined. "function () { go(); }" loses
// everything through the character after the brace, leaving "go(); }", and then its last two
// characters, leaving "go();". This counts on one separator character inside each brace; text
// without a brace is only trimmed.
std::string TIWZQJQGridGroupingViewDnD::HandlerBody() {
  TIWZQJSonFunc* fn = GetOnDropColGroupFn();
  std::string text = fn ? fn->ScriptToHTML() : std::string();
  // The handler's body: its declaration and the closing brace go.
  if (std::size_t open = text.find('{'); open != std::string::npos) {
    text.erase(0, std::min(text.size(), open + 2));
    text = text.size() >= 2 ? text.substr(0, text.size() - 2) : std::string();
  }
  return rtl::Trim(text);
}

// A developer's handler replaces the built-in regrouping: with one present, the grid is regrouped
// only if the handler does it. The surrounding script must already have declared grd, and
// columnName too when there is a handler.
void TIWZQJQGridGroupingViewDnD::AddGroupingChanged(TIWZQJScript& AScript, const std::string& AHandlerIndent,
                                                    const std::string& ARegroupIndent) {
  TIWZQJSonFunc* fn = GetOnDropColGroupFn();
  if (fn && !fn->ScriptToHTML().empty()) {
    AScript.Add(AHandlerIndent + "var groupedCols = " + GroupedColsScript() + ";");
    // The body is inlined rather than called, so it sees grd, columnName and groupedCols as local
    // variables, and a return in it ends the surrounding function.
    AScript.Add(AHandlerIndent + HandlerBody());
    return;
  }
  // The present grouping is taken off first, then the grid is grouped by the columns now in the
  // zone.
  AScript.Add(ARegroupIndent + "grd.jqGrid(\"groupingRemove\");");
  AScript.Add(ARegroupIndent + "grd.jqGrid(\"groupingGroupBy\", " + GroupedColsScript() + ");");
}

// Script for the end of a sort. No item is added or removed, so it only declares the variables the
// shared step expects and lets that step read the new order.
std::string TIWZQJQGridGroupingViewDnD::RegroupScript() {
  TIWZQJQCustomGrid* grid = GetGrid();
  if (!grid) return {};
  TIWZQJScript js;
  js.Add(TZQScriptWriter("var grd = ").Code(grid->GetIDJQuery()).Code(";").Take());
  // Items put in another order group the grid in that order; the
  // developer's handler hears it as it hears a drop.
  TIWZQJSonFunc* fn = GetOnDropColGroupFn();
  // Only a handler uses columnName, here the column of the item that was moved; the built-in
  // regrouping needs just grd.
  if (fn && !fn->ScriptToHTML().empty()) js.Add("var columnName = ui.item.attr(\"data-column\");");
  AddGroupingChanged(js, "", "");
  return js.GetText();
}

}  // namespace zq
