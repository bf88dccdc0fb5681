/*
 * Builds the JavaScript that puts jqGrid's navigator into a grid's pager and later drives it. The
 * option classes take their members from the macro lists in the header, used once to publish
 * properties and once to register the members. GetRenderScript joins the navigator's options and
 * those of the five forms into one navGrid call. Later actions come in pairs: a js method returns
 * the script text, and its twin sends that text to the page. Two fixed hooks look after page
 * controls that edit custom columns, attaching them when an edit or add form is shown and moving
 * them out when a form closes.
 */
#include "components/grid/IWZQJQGridNav.h"

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

// ===========================================================================
// Arrays, icons and keys
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridNavArrayOptions, "IWZQJQGrid") {}

// Null, a value that is not an object, and an object without members all count as nothing to
// write.
bool TIWZQJQGridNavArrayOptions::GetIsStored() {
  const ISuperObject& values = GetValues();
  return values && values->GetDataType() == stObject && values->AsObject()->count() > 0;
}

RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptionsIcons, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_ICONS); }

void TIWZQJQGridNavCommonFormOptionsIcons::AddMembers() {
  TIWZQJQGridNavArrayOptions::AddMembers();
  // The values are written by position, [enable, position, icon], so reordering the list changes
  // what the plugin reads. The same holds for the two key arrays.
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_ICONS);
}

RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptionsIconsSave, "IWZQJQGrid") {}
RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptionsIconsClose, "IWZQJQGrid") {}
RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptionsIconsDel, "IWZQJQGrid") {}
RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptionsIconsCancel, "IWZQJQGrid") {}

RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptionsNavKeys, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_NAV_KEYS); }

void TIWZQJQGridNavCommonFormOptionsNavKeys::AddMembers() {
  TIWZQJQGridNavArrayOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_NAV_KEYS);
}

RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptionsSaveKeys, "IWZQJQGrid") {
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_SAVE_KEYS);
}

void TIWZQJQGridNavCommonFormOptionsSaveKeys::AddMembers() {
  TIWZQJQGridNavArrayOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_SAVE_KEYS);
}

RTL_DEFINE_CLASS(TIWZQJQGridNavEditFormOptionsMsg, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_EDIT_MSG); }

// Derived from TIWZQJSon directly, so the messages are written by name and not by position like
// the icons and keys.
void TIWZQJQGridNavEditFormOptionsMsg::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_EDIT_MSG);
}

// ===========================================================================
// Forms
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridNavCommonFormOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_COMMON_FORM); }

void TIWZQJQGridNavCommonFormOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_COMMON_FORM);
}

TIWZQJQGridNav* TIWZQJQGridNavCommonFormOptions::GetGridNav() const { return OwnerOf<TIWZQJQGridNav>(); }

namespace {
/// Calls `AProc` (column, its control) for every column of the form's grid
/// that a control of the page edits, in column order.
template <class F>
void ForEachControlColumn(TIWZQJSon* AForm, F AProc) {
  auto* grid = AForm->OwnerOf<TIWZQJQCustomGrid>();
  TIWZQJQGridOptions* options = grid ? grid->PeekJQGridOptions() : nullptr;
  // A form outside a grid, or a grid that returns no options, has no columns to visit.
  if (!options) return;
  TIWZQJQGridColModel* columns = options->GetColModel();
  for (int i = 0; i < columns->GetCount(); ++i) {
    TIWZQJQGridCol* col = columns->GetItem(i);
    // A column is passed on only if its edit type is custom and a control is set for it.
    if (col->GetEditType() != gcetCustom) continue;
    if (vcl::TControl* control = col->GetEditOptions()->GetControl()) AProc(grid, col, control);
  }
}
}  // namespace

// Writes one block of statements per control. The blocks share the script variables ctrl and
// det_html, which var allows to be declared again, so each block must finish with its control
// before the next begins.
std::string TIWZQJQGridNavCommonFormOptions::CloseFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  // The controls that edit custom columns leave the closing form for the
  // element the plugin passes as this, so that they outlive the form.
  TIWZQJScript js;
  ForEachControlColumn(AOptions, [&js](TIWZQJQCustomGrid* AGrid, TIWZQJQGridCol* ACol, vcl::TControl* AControl) {
    // Name of a script variable that may hold the control's element, such as GRID1_ctrlhtml_2 for
    // column 2 of GRID1. When it is undefined, the element is looked up by its id instead.
    const std::string held = AGrid->GetHTMLName() + "_ctrlhtml_" + std::to_string(ACol->GetIndex());
    js.Add("var ctrl = (typeof(" + held + ") == \"undefined\") ? " + TZQPart::Id(ZQGridEditControlId(AControl)).Code() +
           " : " + held + ";");
    // The control's own script has to run while its element is still inside the form, so it comes
    // before the detach.
    if (auto* gc = dynamic_cast<IIWZQJQGridControl*>(AControl))
      if (std::string before = gc->jsBeforeDetach(AGrid->GetJQGridOptions()->GetCellEdit(), "onClose");
          !before.empty())
        js.Add(before);
    // jQuery's detach keeps the element's data and event handlers, which remove would discard.
    js.Add("var det_html = ctrl.detach();");
    TZQWidgetOps(&js).At(TZQPart::Of("this")).Method("append", {TZQValue::Code("det_html")});
    // Overrides placement and visibility set on the element earlier, so that it lies in the normal
    // flow of its new parent.
    js.Add("ctrl.css({\"position\":\"relative\",\"visibility\":\"inherit\",\"left\":0,\"top\":0});");
    // Cleared so that the next close looks the element up again unless something has set the
    // variable anew.
    js.Add(held + " = undefined;");
  });
  TIWZQJScript answer;
  answer.Add(js.GetText());
  // Comes after the blocks of all controls, since nothing behind a return would run. It is written
  // even when no column has a control.
  answer.Add("return true;");
  return ZQLinesText(TZQBreaks::AfterEach, answer);
}

RTL_DEFINE_CLASS(TIWZQJQGridNavEditFormOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_EDIT_FORM); }

void TIWZQJQGridNavEditFormOptions::AddMembers() {
  // The enum of the edit members starts at gncfOnBeforeShowForm + 1, so the common members must be
  // registered first. A new common member belongs before that one, or the start has to move; the
  // view and delete forms depend on the same order.
  TIWZQJQGridNavCommonFormOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_EDIT_FORM);
}

std::string TIWZQJQGridNavEditFormOptions::AfterShowFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  // Each control's script after a line break of its own.
  TIWZQJScript lines;
  ForEachControlColumn(AOptions, [&lines](TIWZQJQCustomGrid*, TIWZQJQGridCol*, vcl::TControl* AControl) {
    // A control that does not implement the interface, or returns no script, adds no line.
    if (auto* gc = dynamic_cast<IIWZQJQGridControl*>(AControl))
      if (std::string attach = gc->jsAfterAttach(); !attach.empty()) lines.Add(attach);
  });
  if (lines.GetCount() == 0) return {};
  // The empty first line turns breaks between lines into breaks before them: "", a, b gives break,
  // a, break, b.
  lines.Insert(0, "");
  return ZQLinesText(TZQBreaks::Between, lines);
}

// Registers nothing of its own: the edit form's members and both fixed hooks are inherited, while
// the values are kept in a separate object.
RTL_DEFINE_CLASS(TIWZQJQGridNavAddFormOptions, "IWZQJQGrid") {}

RTL_DEFINE_CLASS(TIWZQJQGridNavViewFormOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_VIEW_FORM); }

void TIWZQJQGridNavViewFormOptions::AddMembers() {
  TIWZQJQGridNavCommonFormOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_VIEW_FORM);
}

RTL_DEFINE_CLASS(TIWZQJQGridNavDelFormOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_DEL_FORM); }

void TIWZQJQGridNavDelFormOptions::AddMembers() {
  TIWZQJQGridNavCommonFormOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_DEL_FORM);
}

RTL_DEFINE_CLASS(TIWZQJQGridNavFormsOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV_FORMS); }

void TIWZQJQGridNavFormsOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // Called for its effect, not its result: the getter makes the edit form's options now, while the
  // other forms' options wait for their first use.
  GetEditFormOptions();
}

void TIWZQJQGridNavFormsOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV_FORMS);
}

TIWZQJQGridNav* TIWZQJQGridNavFormsOptions::GetGridNav() const { return OwnerOf<TIWZQJQGridNav>(); }

// ===========================================================================
// TIWZQJQGridNav
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridNav, "IWZQJQGrid") {
  using T = TIWZQJQGridNav;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_NAV);
  // Published beside the member list and not in it, so it has no place among the options handed to
  // navGrid.
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(true).Attribute(zqpaServerOnly);
}

void TIWZQJQGridNav::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_NAV);
}

TIWZQJQCustomGrid* TIWZQJQGridNav::GetGrid() const { return RequireOwner<TIWZQJQCustomGrid>(); }

bool TIWZQJQGridNav::GetShown() {
  // Tested first, so an inactive navigator never reaches GetGrid, which raises outside a grid.
  if (!FActive) return false;
  TIWZQJQGridOptions* options = GetGrid()->GetJQGridOptions();
  // Cloning counts only if there is a top pager: with CloneToTop set, no top pager and a hidden
  // pager, the result is false.
  return (GetCloneToTop() && options->GetTopPager()) || options->GetPagerVisible();
}

std::string TIWZQJQGridNav::GetRenderScript() {
  if (!GetShown()) return {};
  TIWZQJQCustomGrid* grid = GetGrid();
  std::string args = JQQuotedStr("navGrid") + "," + JQQuotedStr("#" + grid->GetPagerID()) + "," +
                     ZQGridJSonText(grid, GetJSon());
  // FormsOptions is marked server-only in the member list, so the forms' options are fetched here
  // and passed as separate arguments.
  ISuperObject forms = GetFormsOptions()->GetJSon();
  // navGrid takes the forms by position: edit, add, delete, search, view. The strings are the JSON
  // names from ZQ_GRID_NAV_FORMS and must follow changes there. A form without options is still
  // passed on, as a null object, so that the ones after it keep their places.
  for (const char* member : {"edit", "add", "del", "searchoptions", "view"}) {
    ISuperObject form = forms && forms->GetDataType() == stObject ? forms->GetO(member) : ISuperObject();
    args += "," + ZQGridJSonText(grid, form);
  }
  return ZQGridPluginCall(grid, args);
}

std::string TIWZQJQGridNav::GridSelector() {
  IIWZQJSContainer* grid = GetZQJSContainer();
  // Without a grid the script gets an empty jQuery set, so that the call appended to it applies to
  // no element.
  return grid ? grid->GetIDJQuery() : TZQPart::Of("").Code();
}

std::string TIWZQJQGridNav::GetNavButtonId(TIWZQJQGridNavStandardButtons AButton) {
  // Indexed by the enum value, so the order must match TIWZQJQGridNavStandardButtons: gnsbDelete
  // is 2 and gives "del_GRID1" for a table GRID1.
  static const char* const prefixes[] = {"add_", "edit_", "del_", "view_", "refresh_", "search_"};
  IIWZQJSContainer* grid = GetZQJSContainer();
  return prefixes[static_cast<int>(AButton)] + (grid ? grid->GetJQHTMLName() : std::string());
}

// jqGrid's standard navigator buttons ignore clicks while they carry this class. The state lives
// in the page alone; GetRenderScript does not repeat it.
std::string TIWZQJQGridNav::jsSetEnableNavButton(const std::string& AElementId, bool AEnabled) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    auto button = ops.At(TZQPart::Id(AElementId));
    if (AEnabled)
      button.RemoveClass("ui-state-disabled");
    else
      button.AddClass("ui-state-disabled");
  });;
}

void TIWZQJQGridNav::SetEnableNavButton(const std::string& AElementId, bool AEnabled) {
  ZQSendStatements(this, jsSetEnableNavButton(AElementId, AEnabled));
}

void TIWZQJQGridNav::SetEnableNavButton(TIWZQJQGridNavStandardButtons AButton, bool AEnabled) {
  SetEnableNavButton(GetNavButtonId(AButton), AEnabled);
}

std::string TIWZQJQGridNav::FormJSon(const ISuperObject& AOptions, TIWZQJSon* AForm) {
  // Given options replace the form's options and are not merged with them. Passing only a width to
  // ShowEditDialog therefore also leaves out the fixed hooks of the form, which matter when
  // controls edit custom columns.
  ISuperObject json = AOptions ? AOptions : AForm->GetJSon();
  // Writing null keeps the argument list valid JavaScript when there is no JSON.
  return json ? json->AsJSon(false, true, true) : std::string("null");
}

namespace {
/// A row id as the plugin takes it: a number bare, anything else as a string.
std::string RowIdJSon(const rtl::Variant& ARowId) {
  // The JSON type follows the variant: the number 7 gives 7, the text r7 gives "r7" with quotes.
  ISuperObject id = SO(ARowId);
  return id ? id->AsJSon(false, true, true) : std::string("null");
}
}  // namespace

std::string TIWZQJQGridNav::jsShowAddDialog(const ISuperObject& AOptions) {
  // For editGridRow the id 'new' means adding a row. The form's options are fetched even when
  // AOptions replaces them. The text ends without a semicolon, so a caller that joins it with
  // other statements must add one.
  return GridSelector() + ".editGridRow('new'," + FormJSon(AOptions, GetFormsOptions()->GetAddFormOptions()) + ")";
}

std::string TIWZQJQGridNav::jsShowEditDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions) {
  return GridSelector() + ".editGridRow(" + RowIdJSon(ARowId) + "," +
         FormJSon(AOptions, GetFormsOptions()->GetEditFormOptions()) + ")";
}

std::string TIWZQJQGridNav::jsShowDeleteDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions) {
  return GridSelector() + ".delGridRow(" + RowIdJSon(ARowId) + "," +
         FormJSon(AOptions, GetFormsOptions()->GetDelFormOptions()) + ")";
}

std::string TIWZQJQGridNav::jsShowSearchDialog(const ISuperObject& AOptions) {
  // Unlike the edit and delete calls, this one takes no row id, so the options are the first
  // argument.
  return GridSelector() + ".searchGrid(" + FormJSon(AOptions, GetFormsOptions()->GetSearchOptions()) + ")";
}

void TIWZQJQGridNav::ShowAddDialog(const ISuperObject& AOptions) { ZQSendStatements(this, jsShowAddDialog(AOptions)); }

void TIWZQJQGridNav::ShowEditDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions) {
  ZQSendStatements(this, jsShowEditDialog(ARowId, AOptions));
}

void TIWZQJQGridNav::ShowDeleteDialog(const rtl::Variant& ARowId, const ISuperObject& AOptions) {
  ZQSendStatements(this, jsShowDeleteDialog(ARowId, AOptions));
}

void TIWZQJQGridNav::ShowSearchDialog(const ISuperObject& AOptions) {
  ZQSendStatements(this, jsShowSearchDialog(AOptions));
}

}  // namespace zq
