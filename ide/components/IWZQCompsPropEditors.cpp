/*
 * Binds property editors to the design-time inspector, so that a row offers names, colours, fields
 * or classes in place of bare text. Registration ties a value type, an owner class and a property
 * name to an editor class, and that editor then reads and writes the selected components. Most
 * editors only add choices to the inherited ones, while the column name and grid provider editors
 * also change other state of the selection and mark the design modified. The colour and icon lists
 * are shared by the rows that use them, are made on first use at the latest, and last until the
 * finalizer frees them.
 */
#include "ide/components/IWZQCompsPropEditors.h"

#include <memory>

#include "components/basic/IWZQJQButton.h"
#include "components/basic/IWZQJQButtons.h"
#include "components/basic/IWZQJQThemeSwitcher.h"
#include "components/basic/IWZQJQToolBar.h"
#include "components/basic/IWZQJQVertMenu.h"
#include "components/containers/IWZQJQDialog.h"
#include "components/containers/IWZQJQRegion.h"
#include "components/containers/IWZQJQTabs.h"
#include "components/containers/IWZQJsPlumb.h"
#include "components/containers/IWZQPanelList.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "components/grid/IWZQJQNavigator.h"
#include "components/grid/IWZQJQPivot.h"
#include "components/inputs/IWZQJQComboBox.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQMemo.h"
#include "components/inputs/IWZQJQMultiSelect.h"
#include "components/inputs/IWZQJQSpinEdit.h"
#include "components/rich/IWZQJQBarCode.h"
#include "components/rich/IWZQJQDropDownTree.h"
#include "components/rich/IWZQJQDynaTree.h"
#include "components/rich/IWZQJQMarkItUp.h"
#include "components/rich/IWZQJQSimplePieChart.h"
#include "components/services/IWZQJQMapQuery.h"
#include "components/services/IWZQJQMapQueryWidgets.h"
#include "components/services/IWZQJQNotification.h"
#include "components/services/IWZQJQReCaptcha.h"
#include "components/services/IWZQJQSocialButtons.h"
#include "components/services/IWZQJQWeather.h"
#include "core/design/IWZQDsnDialogs.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlInputs.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/services/IWZQJQContextMenuItems.h"
#include "platform/db/DB.h"
#include "platform/db/DBErrors.h"
#include "platform/ide/IWColorForm.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/web/IWColor.h"

namespace zqdcl {

// IWZQCompsToggleButtonRow.cpp
const rtl::TClassInfo* ToggleButtonOptionsClass();

// Each RTL_DECLARE_CLASS in the header is paired with one RTL_DEFINE_CLASS here. The value-list
// and class-name rows get theirs inside their own macros further down.
RTL_DEFINE_CLASS(TIWZQColorEditor, "IWZQCompsPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQThemeSwitcherThemeProperty, "IWZQCompsPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQIconsProperty, "IWZQCompsPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQGridColumnNameProperty, "IWZQCompsPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQFieldDataLinkNameProperty, "IWZQCompsPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQGridCustomProviderClassProperty, "IWZQCompsPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQGridProviderClassProperty, "IWZQCompsPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQSubGridProviderClassProperty, "IWZQCompsPropEditors") {}

namespace {

// The column members a new field name sets, by their places in the column's
// option table.
constexpr int kColEditable = 5;
constexpr int kColHidden = 14;
constexpr int kColCaption = 30;
// Unlike the three above, this place is not written by the column name row. The format options row
// reads its object through it.
constexpr int kColFormatOptions = 33;
// SetBooleanValue, SetStringValue and GetObjValue take these places as plain ints, so a reordered
// option table would still compile and touch another member. The check stops the build instead.
static_assert(kColEditable == zq::gcEditable && kColHidden == zq::gcHidden && kColCaption == zq::gcCaption &&
                  kColFormatOptions == zq::gcFormatOptions,
              "the grid column's option table moved a member the column name row sets");

// A local static is built on the first call, so the slot does not depend on the order in which
// globals are initialized. It is returned by reference so that the list can be both created and
// freed through it.
std::unique_ptr<rtl::TStringList>& ColorListSlot() {
  static std::unique_ptr<rtl::TStringList> list;
  return list;
}

std::unique_ptr<rtl::TStringList>& IconListSlot() {
  static std::unique_ptr<rtl::TStringList> list;
  return list;
}

// The base GetAttributes is named with its class to bypass virtual dispatch. The editors'
// overrides call this helper, so a plain virtual call would come back here without end.
ide::TPropertyAttributes ValueListAttributes(ide::TStringProperty* AEditor) {
  return AEditor->ide::TStringProperty::GetAttributes() +
         ide::TPropertyAttributes{ide::paValueList, ide::paValueEditable};
}

}  // namespace

// ---------------------------------------------------------------------------
// Package lists
// ---------------------------------------------------------------------------

rtl::TStrings* CompsColorList() {
  // The slot keeps ownership and callers get a plain pointer, valid until
  // CompsPropEditorsFinalize. A call after that makes a new, empty list.
  if (!ColorListSlot()) ColorListSlot() = std::make_unique<rtl::TStringList>();
  return ColorListSlot().get();
}

// Does not throw std::exception for a missing or unreadable resource, so opening a drop-down
// cannot fail because of it. The list is given its case rule and sorted in either case.
void LoadIconNames(const std::string& AResName, rtl::TStringList* AList) {
  try {
    rtl::TResourceStream res(AResName);
    // The length is passed explicitly because resource bytes need not end in a zero. SetText then
    // splits the text into one entry per line.
    AList->SetText(std::string(reinterpret_cast<const char*>(res.Memory()), static_cast<std::size_t>(res.GetSize())));
  } catch (const std::exception&) {
    // An unreadable list offers what was read, silently.
  }
  // The case rule has to be set before Sort, which orders by it.
  AList->SetCaseSensitive(false);
  AList->Sort();
}

rtl::TStrings* CompsIconList() {
  // The test is for the list, not for its content. After a failed read the empty list stays in the
  // slot, so the resource is not tried again until the finalizer has cleared the slot.
  if (!IconListSlot()) {
    IconListSlot() = std::make_unique<rtl::TStringList>();
    LoadIconNames("UI_ICONS", IconListSlot().get());
  }
  return IconListSlot().get();
}

void CompsPropEditorsInitialize() { CompsColorList(); }

// Pointers handed out earlier by CompsColorList and CompsIconList dangle after this, so no row may
// still be using them.
void CompsPropEditorsFinalize() {
  ColorListSlot().reset();
  IconListSlot().reset();
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

std::string TIWZQColorEditor::GetValue() {
  // Only the first selected component's colour is looked at. Its text goes through two
  // conversions, to the platform colour and then to the form the identifier lookup takes; text
  // without an identifier is shown as stored.
  const std::string stored = GetStrValueAt(0);
  std::string ident;
  if (iw::IWColorToIdent(iw::toTColor(zq::ZQColorToColor(stored)), ident)) return ident;
  return stored;
}

void TIWZQColorEditor::SetValue(const std::string& AValue) {
  const vcl::TColor c = zq::ZQColorToColor(AValue);
  // The reader answers "no colour" for text it does not know: only "" and
  // "clNone" may mean that.
  const std::string typed = rtl::Trim(AValue);
  // Tells an intended "no colour" from a typing error, as both convert to clNone. For example,
  // blanks trim to "" and pass, "CLNONE" passes because case is ignored, and a word that is no
  // colour raises. The throw comes before SetVarValue, so the stored colour is kept.
  if (c == vcl::clNone && !typed.empty() && !rtl::SameText(typed, "clNone"))
    throw ide::EPropertyError(ide::SInvalidPropertyValue);
  // Writes the converted colour and not the typed text, so different spellings of one colour are
  // stored alike.
  SetVarValue(rtl::Variant(zq::ColorToZQColor(c)));
}

// The dialog works on an identifier string, which serves as both its input and its result. An
// accepted choice is turned back into colour text and goes through SetValue, so it is checked and
// stored like a typed one. When the dialog returns false nothing is written.
void TIWZQColorEditor::Edit() {
  std::string ident = iw::IWColorToString(zq::ZQColorToColor(GetStrValueAt(0)));
  if (ide::ExecuteIWColorDialog(GetColorList(), ident)) SetValue(zq::ColorToZQColor(iw::StringToIWColor(ident)));
}

// Converts as SetValue does but without its check: unknown text gives clNone here and raises no
// error.
vcl::TColor TIWZQColorEditor::ValueToColor(const std::string& AValue) { return zq::ZQColorToColor(AValue); }

rtl::TStrings* TIWZQColorEditor::GetColorList() { return CompsColorList(); }

// ---------------------------------------------------------------------------
// The theme switcher's theme
// ---------------------------------------------------------------------------

ide::TPropertyAttributes TIWZQJQThemeSwitcherThemeProperty::GetAttributes() {
  // paDialog and paReadOnly together leave the dialog as the way to change the row. Edit calls
  // SetValue itself to store the choice.
  return ide::TStringProperty::GetAttributes() + ide::TPropertyAttributes{ide::paDialog, ide::paReadOnly};
}

void TIWZQJQThemeSwitcherThemeProperty::Edit() {
  // The form is created without an owner, so the unique_ptr is what frees it on each way out. The
  // theme is therefore read while the dialog still exists.
  std::unique_ptr<zq::TIWZQJQThemeForm> dialog(rtl::Create<zq::TIWZQJQThemeForm>(nullptr));
  // An item index below 0 means that no theme is selected in the list, so OK alone is not enough
  // to go on.
  if (dialog->ShowModal() != vcl::mrOk || dialog->lbThemes->GetItemIndex() < 0) return;
  SetValue(dialog->GetTheme());
}

// ---------------------------------------------------------------------------
// Value lists
// ---------------------------------------------------------------------------

ide::TPropertyAttributes TIWZQJQIconsProperty::GetAttributes() { return ValueListAttributes(this); }

// Inherited values come first, then the shared icon list in its sorted order. The first drop-down
// to open is what loads the resource if nothing has asked for the list before.
void TIWZQJQIconsProperty::GetValues(const TGetStrProc& AProc) {
  ide::TStringProperty::GetValues(AProc);
  rtl::TStrings* icons = CompsIconList();
  for (int i = 0; i < icons->GetCount(); ++i) AProc(icons->Get(i));
}

// Defines the members that ZQ_DCL_VALUE_LIST_ROW declares in the header, so a new list needs an
// entry in both places and a TextRow call to be shown. The variable arguments become a braced list
// of strings, offered in the order written here.
#define ZQ_DCL_VALUE_LIST_ROW_IMPL(Name, ...)                                                 \
  RTL_DEFINE_CLASS(Name, "IWZQCompsPropEditors") {}                                         \
  ide::TPropertyAttributes Name::GetAttributes() { return ValueListAttributes(this); }      \
  void Name::GetValues(const TGetStrProc& AProc) {                                          \
    ide::TStringProperty::GetValues(AProc);                                                 \
    for (const char* value : {__VA_ARGS__}) AProc(value);                                   \
  }
ZQ_DCL_VALUE_LIST_ROW_IMPL(TIWZQJQMarkItUpSkinsProperty, "markitup", "simple", "jtageditor", "live", "macosx")
ZQ_DCL_VALUE_LIST_ROW_IMPL(TIWZQJQMarkItUpSetsProperty, "default", "html", "css", "bbcode")
ZQ_DCL_VALUE_LIST_ROW_IMPL(TIWZQJQReCaptchaThemesProperty, "red", "white", "blackglass", "clean")
ZQ_DCL_VALUE_LIST_ROW_IMPL(TIWZQJQListStyleProperty, "default", "style1", "style2")
ZQ_DCL_VALUE_LIST_ROW_IMPL(TIWZQJQDynaTreeSkinProperty, "default", "skin-vista")
ZQ_DCL_VALUE_LIST_ROW_IMPL(TIWZQJQToggleButtonThemeProperty, "toggle-dark.css", "toggle-iphone.css",
                           "toggle-light.css", "toggle-modern.css", "toggle-soft.css")
ZQ_DCL_VALUE_LIST_ROW_IMPL(TIWZQJQPivotLocaleFileNameProperty, "pivot.es.js", "pivot.fr.js")
#undef ZQ_DCL_VALUE_LIST_ROW_IMPL

// ---------------------------------------------------------------------------
// Field names
// ---------------------------------------------------------------------------

db::TDataSet* TIWZQJQGridColumnNameProperty::GetDataSet() {
  // Walks from the column to its model, options, grid and provider, and any missing link ends in
  // null. A provider that is not a TIWZQJQGridDataSetProvider also gives null, as it has no data
  // set to offer. Only the first selected column is followed, so its data set serves the whole
  // selection.
  auto* col = dynamic_cast<zq::TIWZQJQGridCol*>(GetComponent(0));
  zq::TIWZQJQGridColModel* model = col ? col->GetColModel() : nullptr;
  zq::TIWZQJQGridOptions* options = model ? model->GetGridOptions() : nullptr;
  zq::TIWZQJQCustomGrid* grid = options ? options->GetGrid() : nullptr;
  auto* provider = grid ? dynamic_cast<zq::TIWZQJQGridDataSetProvider*>(grid->GetJQGridProvider()) : nullptr;
  return provider ? provider->GetDataSet() : nullptr;
}

// Stores the name first and then, only if it really changed, copies the field's traits into the
// columns. The name is kept even when no data set or field is found; in that case the columns'
// other members stay as they are.
void TIWZQJQGridColumnNameProperty::SetValue(const std::string& AValue) {
  const std::string previous = GetValue();
  TZQFieldNameProperty::SetValue(rtl::Trim(AValue));
  // The value is read back after the base class has stored it, so the comparison is between stored
  // values. Retyping "ID" with a trailing blank over "ID" is thus no change, and a caption edited
  // by hand survives.
  const std::string name = GetValue();
  if (name == previous) return;
  db::TDataSet* ds = GetDataSet();
  if (!ds) return;
  // These defaults stand for whatever a source does not supply. Field definitions set no hidden
  // flag below, so columns filled from them become visible.
  bool readOnly = false;
  bool hidden = false;
  bool right = false;
  std::string caption;
  try {
    if (ds->GetFieldCount() == 0) {
      // A closed data set without persistent fields: its column definitions.
      db::TFieldDefs* defs = ds->GetFieldDefs();
      // Update comes before Find so that the definitions are current when the name is looked up.
      defs->Update();
      const db::TFieldDef& def = defs->Find(name);
      readOnly = def.ReadOnly;
      caption = def.Name;
      // A definition has no field object to test, so alignment is judged by the class a field of
      // that type would get. No default class means left alignment.
      const rtl::TClassInfo* cls = db::DefaultFieldClass(def.DataType);
      right = cls && cls->InheritsFrom(db::TNumericField::StaticClass());
    } else {
      db::TField* field = ds->FindField(name);
      // FindField reports an unknown name with null and not with an exception, so it needs its own
      // exit beside the catch below.
      if (!field) return;
      readOnly = field->GetReadOnly();
      hidden = !field->GetVisible();
      caption = field->GetDisplayLabel();
      right = dynamic_cast<db::TNumericField*>(field) != nullptr;
    }
  } catch (const db::EDatabaseError&) {
    return;  // a name the data set does not know changes nothing else
  }
  // Runs once per selected column, after all traits have been gathered, so a failed lookup cannot
  // leave the selection half updated. A read-only numeric visible field, for instance, gives
  // editable false, hidden false and right alignment.
  for (int i = 0; i < GetPropCount(); ++i) {
    auto* col = rtl::As<zq::TIWZQJQGridCol>(GetComponent(i));
    col->SetBooleanValue(kColEditable, !readOnly);
    col->SetBooleanValue(kColHidden, hidden);
    col->SetStringValue(kColCaption, caption);
    col->SetAlign(right ? zq::gaRight : zq::gaLeft);
  }
  Modified();
}

// Follows the first selected link to its data source and data set. A link without a data source
// gives null.
db::TDataSet* TIWZQJQFieldDataLinkNameProperty::GetDataSet() {
  auto* link = dynamic_cast<zq::TIWZQFieldDataLink*>(GetComponent(0));
  db::TDataSource* source = link ? link->GetDataSource() : nullptr;
  return source ? source->GetDataSet() : nullptr;
}

// ---------------------------------------------------------------------------
// Grid providers
// ---------------------------------------------------------------------------

ide::TPropertyAttributes TIWZQJQGridCustomProviderClassProperty::GetAttributes() {
  // Subtraction runs before addition, so the two inherited flags are gone before the new ones are
  // joined. Dropping paReadOnly is what lets a provider be chosen at all.
  return ide::TStringProperty::GetAttributes() - ide::TPropertyAttributes{ide::paSubProperties, ide::paReadOnly} +
         ide::TPropertyAttributes{ide::paValueList, ide::paRevertable};
}

void TIWZQJQGridCustomProviderClassProperty::GetValues(const TGetStrProc& AProc) {
  std::string name;
  for (int i = 0; i < zq::GridProviderClassCount(); ++i) {
    // The class that comes back is ignored; the call is made for the name it writes into its
    // second argument.
    zq::GridProviderClass(i, name);
    AProc(name);
  }
}

std::string TIWZQJQGridCustomProviderClassProperty::GetValue() {
  for (int i = 0; i < GetPropCount(); ++i) {
    // Grids without a provider name are skipped. With three grids whose names are "", "A" and "A",
    // the loop stops at i = 1 and, as 2 < 3, shows "<Several>"; if only the last had "A", i + 1
    // would be 3 and "A" is shown. The names of later grids are not compared.
    const std::string name =
        zq::GridProviderNameByClass(GetProviderClass(rtl::As<zq::TIWZQJQCustomGrid>(GetComponent(i))));
    if (!name.empty()) return i + 1 < GetPropCount() ? std::string("<Several>") : name;
  }
  return {};
}

void TIWZQJQGridCustomProviderClassProperty::SetValue(const std::string& AValue) {
  if (GetPropCount() == 0) return;
  // Looked up once for the whole selection. A name that is not registered gives a null class,
  // which is then set on each grid and so clears its provider.
  const rtl::TClassInfo* cls = zq::GridProviderClassByName(AValue);
  for (int i = 0; i < GetPropCount(); ++i) SetProviderClass(rtl::As<zq::TIWZQJQCustomGrid>(GetComponent(i)), cls);
  Modified();
  if (ide::IDesigner* d = GetDesigner()) {
    // The provider's rows follow its class: selecting again rebuilds them.
    std::vector<rtl::TPersistent*> selection = d->GetSelections();
    // The selection was copied beforehand because clearing it would lose it. This comes after the
    // classes are set, so the rebuilt rows see the new provider.
    d->ClearSelection();
    d->SetSelections(selection);
  }
}

// Neutral defaults for the two hooks: no class to read and nothing to write. The descendants below
// bind them to the main grid or the subgrid, and the listing, reading and storing above are
// shared.
const rtl::TClassInfo* TIWZQJQGridCustomProviderClassProperty::GetProviderClass(zq::TIWZQJQCustomGrid*) {
  return nullptr;
}

void TIWZQJQGridCustomProviderClassProperty::SetProviderClass(zq::TIWZQJQCustomGrid*, const rtl::TClassInfo*) {}

const rtl::TClassInfo* TIWZQJQGridProviderClassProperty::GetProviderClass(zq::TIWZQJQCustomGrid* AGrid) {
  return AGrid->GetJQGridProviderClass();
}

void TIWZQJQGridProviderClassProperty::SetProviderClass(zq::TIWZQJQCustomGrid* AGrid, const rtl::TClassInfo* AClass) {
  AGrid->SetJQGridProviderClass(AClass);
}

const rtl::TClassInfo* TIWZQJQSubGridProviderClassProperty::GetProviderClass(zq::TIWZQJQCustomGrid* AGrid) {
  return AGrid->GetJQSubGridProviderClass();
}

void TIWZQJQSubGridProviderClassProperty::SetProviderClass(zq::TIWZQJQCustomGrid* AGrid,
                                                          const rtl::TClassInfo* AClass) {
  AGrid->SetJQSubGridProviderClass(AClass);
}

// ---------------------------------------------------------------------------
// Option-class rows
// ---------------------------------------------------------------------------

#define ZQ_DCL_CLASS_NAME_ROW_IMPL(Name, Owner, Object)                  \
  RTL_DEFINE_CLASS(Name, "IWZQCompsPropEditors") {}                       \
  rtl::TPersistent* Name::GetObjectAt(int AIndex) {                       \
    return rtl::As<zq::Owner>(GetComponent(AIndex))->Object;              \
  }
// The format options object is fetched by its place in the column's option table, the others by
// their owner's getter. In each row the component is cast first, so one of another class raises
// before its object is asked for.
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQGridColFormatOptionsProperty, TIWZQJQGridCol, GetObjValue(kColFormatOptions))
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQGridColEditOptionsCustomElemOptionsBaseProperty,
                           TIWZQJQGridColEditOptionsCustomElem, GetElemOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQMapQueryLayerOptionsBaseProperty, TIWZQJQMapQueryLayer, GetLayerOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQMapQueryWidgetsOptionsProperty, TIWZQJQCustomMapQueryWidgets, GetWidgetOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQNotificationOptionsBaseProperty, TIWZQJQCustomNotification,
                           GetJQNotificationOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQShareButtonOptionsProperty, TIWZQJQSocialButtonsOptionsShareButton,
                           GetButtonOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQContextMenuTypeOptionsProperty, TIWZQJQContextMenuItem, GetTypeOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQBarCodeDataProperty, TIWZQJQCustomBarCode, GetData())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJsPlumbEndpointOptionsProperty, TIWZQJsPlumbEndpointProp, GetEndpointOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJsPlumbAnchorOptionsProperty, TIWZQJsPlumbAnchor, GetAnchorOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJsPlumbConnectorOptionsProperty, TIWZQJsPlumbConnector, GetConnectorOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJsPlumbOverlayOptionsProperty, TIWZQJsPlumbOverlay, GetOverlayOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQWeatherOptionsBaseProperty, TIWZQJQCustomWeather, GetJQWeatherOptions())
ZQ_DCL_CLASS_NAME_ROW_IMPL(TIWZQJQSimplePieChartOptionsBaseProperty, TIWZQJQCustomSimplePieChart,
                           GetJQChartOptions())
#undef ZQ_DCL_CLASS_NAME_ROW_IMPL

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

namespace {

// A text row of `AOwner` and its descendants (some publish the property
// only on their concrete classes).
void TextRow(const rtl::TClassInfo* AOwner, const char* AProp, const rtl::TClassInfo* AEditor) {
  // The row is matched on the string type as well as on owner and name. Property names are plain
  // text, so a misspelt one compiles and its editor simply goes unused.
  ide::RegisterPropertyEditor(rtl::TypeInfoString(), AOwner, AProp, AEditor);
}

// An option object's class row: the object property's base class.
template <class TBase>
void ObjectRow(const rtl::TClassInfo* AOwner, const char* AProp, const rtl::TClassInfo* AEditor) {
  // TBase appears in no parameter, so each call must spell it out. It has to be the type the
  // property is declared with, not the class of the object it holds at the moment.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TBase*>(), AOwner, AProp, AEditor);
}

}  // namespace

void RegisterCompsPropertyEditors() {
  using namespace zq;
  const rtl::TClassInfo* icons = TIWZQJQIconsProperty::StaticClass();
  TextRow(TIWZQJQClearButtonOptions::StaticClass(), "UIIcon", icons);
  for (const char* p : {"Plus", "Minus", "Leaf"}) TextRow(TIWZQJQGridOptionsTreeIcons::StaticClass(), p, icons);
  TextRow(TIWZQJQGridCustomButton::StaticClass(), "ButtonIcon", icons);
  TextRow(TIWZQPanelListPictureOptions::StaticClass(), "Icon", icons);
  TextRow(TIWZQPanelListHeaderOptions::StaticClass(), "UIIcon", icons);
  TextRow(TIWZQJQTabIcon::StaticClass(), "UIIcon", icons);
  // Two names on three owners, which makes six rows.
  for (const char* p : {"Primary", "Secondary"}) {
    TextRow(TIWZQJQButtonIcons::StaticClass(), p, icons);
    TextRow(TIWZQJQListButtonIcons::StaticClass(), p, icons);
    TextRow(TIWZQJQDialogIcons::StaticClass(), p, icons);
  }
  TextRow(TIWZQJQDialogTitleIcon::StaticClass(), "UIIcon", icons);
  TextRow(TIWZQJQComboBoxExIcon::StaticClass(), "Icon", icons);
  for (const char* p : {"UpIconClass", "DownIconClass"}) TextRow(TIWZQJQSpinOptions::StaticClass(), p, icons);
  for (const char* p : {"GroupExpandIcon", "GroupCollapseIcon", "GroupOptionIcon"})
    TextRow(TIWZQJQMultiSelectOptions::StaticClass(), p, icons);
  TextRow(TIWZQJQMultiSelectIcon::StaticClass(), "Icon", icons);
  for (const char* p : {"Icon", "CollapseIcon", "ExpandIcon"})
    TextRow(TIWZQJQMultiSelectGroupIcons::StaticClass(), p, icons);
  TextRow(TIWZQJQNavButton::StaticClass(), "Icon", icons);
  TextRow(TIWZQJQToolBarButton::StaticClass(), "UIIcon", icons);
  for (const char* p : {"ExpandedUIIcon", "CollapsedUIIcon"}) TextRow(TIWZQJQVertMenuOptions::StaticClass(), p, icons);
  TextRow(TIWZQJQVertMenuItemPictureOptions::StaticClass(), "Icon", icons);
  // The drop-down tree publishes its "comboOpenIcon" / "comboCloseIcon"
  // options as OpenIcon and CloseIcon.
  for (const char* p : {"OpenIcon", "CloseIcon"}) TextRow(TIWZQJQDropDownTreeOptions::StaticClass(), p, icons);

  // No property name is given, so the framework's colour type and the owner select the rows.
  for (const rtl::TClassInfo* owner :
       {TIWZQLinearGradient::StaticClass(), TIWZQJQEdit::StaticClass(), TIWZQJQMemoEx::StaticClass()})
    ide::RegisterPropertyEditor(iw::TypeInfoTIWColor(), owner, "", ide::TIWColorEditor::StaticClass());
  // With neither owner nor name, the suite's colour type alone selects this editor, whichever
  // component publishes it.
  ide::RegisterPropertyEditor(TZQKindColor::TypeInfo(), nullptr, "", TIWZQColorEditor::StaticClass());

  TextRow(TIWZQFieldDataLink::StaticClass(), "FieldName", TIWZQJQFieldDataLinkNameProperty::StaticClass());
  TextRow(TIWZQJQCustomGrid::StaticClass(), "JQGridProviderType", TIWZQJQGridProviderClassProperty::StaticClass());
  TextRow(TIWZQJQCustomGrid::StaticClass(), "JQSubGridProviderType",
          TIWZQJQSubGridProviderClassProperty::StaticClass());
  // Both properties share one editor, so a new name in either one refreshes caption, alignment,
  // editable and hidden state.
  for (const char* p : {"Name", "ProviderName"})
    TextRow(TIWZQJQGridCol::StaticClass(), p, TIWZQJQGridColumnNameProperty::StaticClass());

  TextRow(TIWZQPanelList::StaticClass(), "ListStyle", TIWZQJQListStyleProperty::StaticClass());
  TextRow(TIWZQJQThemeSwitcherOptions::StaticClass(), "LoadTheme", TIWZQJQThemeSwitcherThemeProperty::StaticClass());
  // The owner class comes from a function defined in another source file, so its type need not be
  // known here.
  TextRow(ToggleButtonOptionsClass(), "Theme", TIWZQJQToggleButtonThemeProperty::StaticClass());
  TextRow(TIWZQJQMarkItUpOptions::StaticClass(), "Skin", TIWZQJQMarkItUpSkinsProperty::StaticClass());
  TextRow(TIWZQJQMarkItUpOptions::StaticClass(), "Sets", TIWZQJQMarkItUpSetsProperty::StaticClass());
  TextRow(TIWZQJQReCaptchaOptions::StaticClass(), "Theme", TIWZQJQReCaptchaThemesProperty::StaticClass());
  TextRow(TIWZQJQCustomDynaTree::StaticClass(), "Skin", TIWZQJQDynaTreeSkinProperty::StaticClass());
  TextRow(TIWZQJQPivotLocaleFile::StaticClass(), "Filename", TIWZQJQPivotLocaleFileNameProperty::StaticClass());

  // For each object row the template argument, the owner and the editor must agree: the editor
  // casts the selected component to the owner named in its ZQ_DCL_CLASS_NAME_ROW_IMPL entry.
  ObjectRow<TIWZQJQGridColFormatOptions>(TIWZQJQGridCol::StaticClass(), "FormatOptions",
                                         TIWZQJQGridColFormatOptionsProperty::StaticClass());
  ObjectRow<TIWZQJQGridColEditOptionsCustomElemOptionsBase>(
      TIWZQJQGridColEditOptionsCustomElem::StaticClass(), "ElemOptions",
      TIWZQJQGridColEditOptionsCustomElemOptionsBaseProperty::StaticClass());
  ObjectRow<TIWZQJQMapQueryLayerBaseOptions>(TIWZQJQMapQueryLayer::StaticClass(), "LayerOptions",
                                             TIWZQJQMapQueryLayerOptionsBaseProperty::StaticClass());
  ObjectRow<TIWZQJQMqWidgetsBase>(TIWZQJQCustomMapQueryWidgets::StaticClass(), "WidgetOptions",
                                  TIWZQJQMapQueryWidgetsOptionsProperty::StaticClass());
  ObjectRow<TIWZQJQNotificationOptionsBase>(TIWZQJQCustomNotification::StaticClass(), "JQNotificationOptions",
                                            TIWZQJQNotificationOptionsBaseProperty::StaticClass());
  ObjectRow<TIWZQJQShareButtonOptionsBase>(TIWZQJQSocialButtonsOptionsShareButton::StaticClass(), "ButtonOptions",
                                           TIWZQJQShareButtonOptionsProperty::StaticClass());
  ObjectRow<TIWZQJQContextMenuItemTypeBase>(TIWZQJQContextMenuItem::StaticClass(), "TypeOptions",
                                            TIWZQJQContextMenuTypeOptionsProperty::StaticClass());
  ObjectRow<TIWZQJQBarCodeTypeDataBase>(TIWZQJQCustomBarCode::StaticClass(), "Data",
                                        TIWZQJQBarCodeDataProperty::StaticClass());
  ObjectRow<TIWZQJsPlumbEndpointPropBase>(TIWZQJsPlumbEndpointProp::StaticClass(), "EndpointOptions",
                                          TIWZQJsPlumbEndpointOptionsProperty::StaticClass());
  ObjectRow<TIWZQJsPlumbAnchorBase>(TIWZQJsPlumbAnchor::StaticClass(), "AnchorOptions",
                                    TIWZQJsPlumbAnchorOptionsProperty::StaticClass());
  ObjectRow<TIWZQJsPlumbConnectorBase>(TIWZQJsPlumbConnector::StaticClass(), "ConnectorOptions",
                                       TIWZQJsPlumbConnectorOptionsProperty::StaticClass());
  ObjectRow<TIWZQJsPlumbOverlayBase>(TIWZQJsPlumbOverlay::StaticClass(), "OverlayOptions",
                                     TIWZQJsPlumbOverlayOptionsProperty::StaticClass());
  ObjectRow<TIWZQJQWeatherBaseOptions>(TIWZQJQCustomWeather::StaticClass(), "JQWeatherOptions",
                                       TIWZQJQWeatherOptionsBaseProperty::StaticClass());
  // Registered on TIWZQJQSimplePieChart, while the editor casts to TIWZQJQCustomSimplePieChart.
  // The first must remain a descendant of the second, or the cast raises.
  ObjectRow<TIWZQJQSimplePieChartOptionsBase>(TIWZQJQSimplePieChart::StaticClass(), "JQChartOptions",
                                              TIWZQJQSimplePieChartOptionsBaseProperty::StaticClass());
}

}  // namespace zqdcl
