/*
 * Connects design-time property rows with the objects behind them: option objects, event handlers,
 * scripts, styles and value lists. The two registration functions at the end of each block tie an
 * editor class to a property type, an owner class and a property name. Most editors work on the
 * first selected object, while the enumeration and server event rows write to the whole selection.
 * Enumeration rows and option rows work in pairs: writing the enumeration makes the designer
 * select again, and the option row then asks GetObjectAt for the new object and shows its class
 * name.
 */
#include "ide/core/IWZQPropEditors.h"

#include "core/design/IWZQDsnDialogs.h"
#include "core/design/IWZQJSEditorForm.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/services/IWZQJQCustomLockIndicator.h"
#include "core/widgets/IWZQJQPlotChartOptions.h"
#include "core/widgets/IWZQJQPlotCharts.h"
#include "core/widgets/IWZQJQPlotThemes.h"
#include "ide/core/IWZQCompEditor.h"
#include "ide/core/IWZQEventProps.h"
#include "ide/core/IWZQJSonProps.h"
#include "platform/db/DB.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Controls.h"

namespace zqdcl {

RTL_DEFINE_CLASS(TIWZQClassNameProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQNoSelectionEnumProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TZQDBStringProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TZQFieldNameProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQEffectsEffectOptionsProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQFuncOnEventProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQMarkerStyleProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQIndicatorIndexProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQBootstrapIconsProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQFuncScriptProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQStyleProperty, "IWZQPropEditors") {}

// Read-only typing together with the dialog flag leaves Edit as the way to change the script from
// this row.
ide::TPropertyAttributes TIWZQFuncScriptProperty::GetAttributes() { return {ide::paDialog, ide::paReadOnly}; }

// The first selected event object supplies the context for the editor, and the text is stored
// through the property editor after OK. An object that is not a TIWZQFunc ends the method before a
// form is created.
void TIWZQFuncScriptProperty::Edit() {
  inherited::Edit();
  auto* func = dynamic_cast<zq::TIWZQFunc*>(GetComponent(0));
  if (!func) return;
  std::unique_ptr<zq::TJSEditorForm> editor(rtl::Create<zq::TJSEditorForm>(nullptr));
  // The live view is optional. When the container does not offer the design interface, the editor
  // still opens, but without a browser and without a function owner.
  if (auto* design = dynamic_cast<zq::IIWZQJQCompDesign*>(func->GetZQJSContainer())) {
    editor->SetBrowser(design->GetWebBrowser());
    if (zq::IIWZQFuncAdapter* adapter = func->GetIWFuncAdapter()) editor->SetFuncOwner(adapter->GetImplComponent());
  }
  const std::string script = GetStrValueAt(0);
  // Trimming is used only for the test, so a script of blanks and line breaks counts as empty and
  // gets the template, while a real script is loaded with its own spacing intact.
  editor->SetScript(rtl::Trim(script).empty() ? func->EmptyScript() : script);
  if (editor->ShowModal() != vcl::mrOk) return;
  SetVarValue(rtl::Variant(editor->GetScript()));
}

// Works on the style object that the property holds rather than on a text value. It is loaded as
// delimited text and, after OK, written back into the same object, so the owner keeps its
// instance.
void TIWZQStyleProperty::Edit() {
  auto* style = dynamic_cast<zq::TIWZQStyle*>(rtl::GetObjectProp(GetComponent(0), *GetPropInfo()));
  if (!style) return;
  std::unique_ptr<zq::TIWZQJQStyleEditor> editor(rtl::Create<zq::TIWZQJQStyleEditor>(nullptr));
  editor->Load(style->GetDelimitedText());
  if (editor->ShowModal() != vcl::mrOk) return;
  style->SetDelimitedText(editor->GetStyle());
  // The style object was changed directly and not through one of this editor's setters, so the
  // designer has to be told here.
  Modified();
}

namespace {

// Gives null when the selected object at that index is not a TIWZQFunc, and the callers test for
// it.
zq::TIWZQFunc* FuncAt(ide::TPropertyEditor* AEditor, int AIndex) {
  return dynamic_cast<zq::TIWZQFunc*>(AEditor->GetComponent(AIndex));
}

}  // namespace

// The count is tested first, so for a multiple selection GetObjectAt is not called at all. For one
// object the virtual GetObjectAt decides what is shown, which is why subclasses need to override
// only that method.
std::string TIWZQClassNameProperty::GetValue() {
  if (GetPropCount() > 1) return "<several>";
  return GetInfoStr(GetObjectAt(0));
}

// Reads the object through the property's type information. A property that holds nothing gives
// null here, which GetInfoStr turns into "<nil>".
rtl::TPersistent* TIWZQClassNameProperty::GetObjectAt(int AIndex) {
  return dynamic_cast<rtl::TPersistent*>(rtl::GetObjectProp(GetComponent(AIndex), *GetPropInfo()));
}

std::string TIWZQClassNameProperty::GetInfoStr(rtl::TPersistent* APersistent) {
  return APersistent ? APersistent->ClassName() : std::string("<nil>");
}

// The name is turned into its ordinal and checked against the type's range before SetOrdValue
// runs, so a rejected name leaves all selected objects as they were.
void TIWZQNoSelectionEnumProperty::SetValue(const std::string& AValue) {
  const rtl::TTypeInfo* t = GetPropType();
  const rtl::Int64 ord = t->GetEnumValue(AValue);
  if (ord < t->MinValue || ord > t->MaxValue) throw ide::EDesignPropertyError(ide::SInvalidPropertyValue);
  SetOrdValue(static_cast<int>(ord));
}

// Writes the same ordinal to each selected object first and only then touches the selection,
// because the rebuilt rows must already find the new option objects.
void TIWZQNoSelectionEnumProperty::SetOrdValue(int AValue) {
  for (int i = 0; i < GetPropCount(); ++i) rtl::SetOrdProp(GetComponent(i), *GetPropInfo(), AValue);
  // Without a designer there are no rows to rebuild, and the values are still written. The
  // selection is held in a local vector because ClearSelection empties the designer's own one.
  if (ide::IDesigner* d = GetDesigner()) {
    // The option object behind the enumeration was replaced: selecting again
    // rebuilds the rows that showed the old one.
    std::vector<rtl::TPersistent*> selection = d->GetSelections();
    d->ClearSelection();
    d->SetSelections(selection);
  }
  Modified();
}

ide::TPropertyAttributes TZQDBStringProperty::GetAttributes() {
  return {ide::paValueList, ide::paSortList, ide::paMultiSelect};
}

// Collects the texts in a temporary list that GetValueList fills, then passes them on in list
// order. The base GetValueList adds nothing, so a subclass that does not override it offers an
// empty list.
void TZQDBStringProperty::GetValues(const TGetStrProc& AProc) {
  rtl::TStringList list;
  GetValueList(&list);
  for (int i = 0; i < list.GetCount(); ++i) AProc(list.Get(i));
}

// No data set means no names rather than an error, and the value can still be handled as plain
// text.
void TZQFieldNameProperty::GetValueList(rtl::TStrings* AList) {
  if (db::TDataSet* ds = GetDataSet()) ds->GetFieldNames(AList);
}

// Asks the effect object for its options directly instead of reading the property through type
// information as the base class does. The checked cast requires the row to stay registered on
// TIWZQJQEffects.
rtl::TPersistent* TIWZQJQEffectsEffectOptionsProperty::GetObjectAt(int AIndex) {
  return rtl::As<zq::TIWZQJQEffects>(GetComponent(AIndex))->GetEffectOptions();
}

// ---------------------------------------------------------------------------
// The server event row
// ---------------------------------------------------------------------------

ide::TPropertyAttributes TIWZQFuncOnEventProperty::GetAttributes() {
  return {ide::paValueList, ide::paMultiSelect, ide::paSortList, ide::paRevertable};
}

// Takes the type from the declaration of OnEvent itself, so the handlers listed by GetValues and
// those created by SetValue follow its signature. The lookup is done once and kept.
const rtl::TTypeInfo* TIWZQFuncOnEventProperty::EventType() {
  static const rtl::TPropInfo* onEvent = rtl::GetPropInfo(zq::TIWZQFunc::StaticClass(), "OnEvent");
  return onEvent->PropType();
}

// An object of another class yields an unassigned method, which GetValue shows as empty text.
rtl::TMethod TIWZQFuncOnEventProperty::CurrentMethod() {
  zq::TIWZQFunc* f = FuncAt(this, 0);
  return f ? f->GetOnEvent().Method() : rtl::TMethod{};
}

// Empty text stands both for an event without a handler and for a missing designer. Edit and
// SetValue therefore check the designer first and can then read empty text as no handler name.
std::string TIWZQFuncOnEventProperty::GetValue() {
  rtl::TMethod m = CurrentMethod();
  return m.Assigned() && GetDesigner() ? GetDesigner()->GetMethodName(m) : std::string();
}

void TIWZQFuncOnEventProperty::GetValues(const TGetStrProc& AProc) {
  if (GetDesigner()) GetDesigner()->GetMethods(EventType(), AProc);
}

// Compares the handlers of the second and later objects with that of the first. With three objects
// selected, two sharing a handler and the third having none, the third comparison object fails and
// the result is false. An object that is not a TIWZQFunc also gives false.
bool TIWZQFuncOnEventProperty::AllEqual() {
  if (GetPropCount() <= 1) return true;
  const rtl::TMethod first = CurrentMethod();
  for (int i = 1; i < GetPropCount(); ++i) {
    zq::TIWZQFunc* f = FuncAt(this, i);
    // A handler is its method-table entry: the whole method identifies it.
    if (!f || !(f->GetOnEvent().Method() == first)) return false;
  }
  return true;
}

bool TIWZQFuncOnEventProperty::AllNamed() {
  for (int i = 0; i < GetPropCount(); ++i) {
    // A nested object's path always has text; the handler name also needs
    // the component holding it to have a name, or two unnamed components'
    // events would share one handler.
    auto* p = dynamic_cast<rtl::TPersistent*>(GetComponent(i));
    if (!p || p->GetNamePath().empty()) return false;
    // The walk starts at the object itself, so a selected component is tested for its own name and
    // a nested object for that of its nearest owning component. If the chain ends without a
    // component, the name path alone decides.
    rtl::TPersistent* o = p;
    while (o && !dynamic_cast<rtl::TComponent*>(o)) o = o->GetOwner();
    if (o && static_cast<rtl::TComponent*>(o)->GetName().empty()) return false;
  }
  return true;
}

std::string TIWZQFuncOnEventProperty::GetFormMethodName() {
  zq::TIWZQFunc* f = FuncAt(this, 0);
  return f && GetDesigner() ? GetIWZQFuncEventName(f, GetDesigner()->GetRoot()) : std::string();
}

// Shows the current handler, creating or binding one first when there is none or when the current
// one comes from an ancestor. An ancestor's handler keeps its name and goes through SetValue
// again, where it passes the rename branch and is bound on this form.
void TIWZQFuncOnEventProperty::Edit() {
  ide::IDesigner* d = GetDesigner();
  if (!AllNamed() || !d) throw ide::EDesignPropertyError(ide::SCannotCreateName);
  std::string name = GetValue();
  if (name.empty() || d->MethodFromAncestor(CurrentMethod())) {
    if (name.empty()) name = GetFormMethodName();
    // The proposed name can still be empty, when the first object is not a TIWZQFunc or no name
    // could be formed, and an empty name given to SetValue would clear the event.
    if (name.empty()) throw ide::EDesignPropertyError(ide::SCannotCreateName);
    SetValue(name);
  }
  d->ShowMethod(name);
}

// Chooses between renaming the handler and binding one. With "Func1Event" as the current handler,
// typing the unused name "SaveData" renames it, typing the name of another existing method binds
// that method instead, and empty text binds an unassigned method, which clears the event.
void TIWZQFuncOnEventProperty::SetValue(const std::string& AValue) {
  ide::IDesigner* d = GetDesigner();
  if (!AllNamed() || !d) throw ide::EDesignPropertyError(ide::SCannotCreateName);
  const std::string current = GetValue();
  // The same name in another case counts as a rename although MethodExists may already find it, so
  // "saveData" can become "SaveData". Ancestor methods are kept out, because their declaration
  // belongs to the ancestor.
  if (!current.empty() && !AValue.empty() && (rtl::SameText(current, AValue) || !d->MethodExists(AValue)) &&
      !d->MethodFromAncestor(CurrentMethod())) {
    if (current != AValue) d->RenameMethod(current, AValue);
    return;
  }
  // Has to be worked out before CreateMethod, since afterwards the name exists in either case.
  // Only a newly made handler is shown at the end.
  const bool isNew = !AValue.empty() && !d->MethodExists(AValue);
  rtl::TMethod m{};
  if (!AValue.empty()) m = d->CreateMethod(AValue, EventType());
  // One method is bound to all selected event objects, and those of another class are skipped. For
  // empty text the method is still unassigned at this point.
  for (int i = 0; i < GetPropCount(); ++i)
    if (zq::TIWZQFunc* f = FuncAt(this, i)) BindDesignMethod(f, *rtl::GetPropInfo(f, "OnEvent"), m);
  Modified();
  if (isNew) d->ShowMethod(AValue);
}

// ---------------------------------------------------------------------------
// Value lists
// ---------------------------------------------------------------------------

ide::TPropertyAttributes TIWZQJQMarkerStyleProperty::GetAttributes() {
  // Adds the list to the inherited attributes and keeps the value editable, so the offered names
  // are suggestions and other text can be typed.
  return ide::TStringProperty::GetAttributes() + ide::TPropertyAttributes{ide::paValueList, ide::paValueEditable};
}

void TIWZQJQMarkerStyleProperty::GetValues(const TGetStrProc& AProc) {
  ide::TStringProperty::GetValues(AProc);
  for (const char* style : {"circle", "diamond", "square", "filledCircle", "filledDiamond", "filledSquare"}) AProc(style);
}

ide::TPropertyAttributes TIWZQBootstrapIconsProperty::GetAttributes() {
  return ide::TStringProperty::GetAttributes() + ide::TPropertyAttributes{ide::paValueList, ide::paValueEditable};
}

void TIWZQBootstrapIconsProperty::GetValues(const TGetStrProc& AProc) {
  ide::TStringProperty::GetValues(AProc);
  for (const std::string& name : IconNames()) AProc(name);
}

// The list is built on the first call and kept for the life of the process. That includes a failed
// read: the empty result is kept too, and the resource is not tried again.
const std::vector<std::string>& TIWZQBootstrapIconsProperty::IconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    try {
      rtl::TResourceStream res("BOOTSTRAP_ICONS");
      // The resource is taken as raw bytes with an explicit size, so it needs no terminating zero.
      const std::string text(reinterpret_cast<const char*>(res.Memory()), static_cast<std::size_t>(res.GetSize()));
      for (const std::string& line : rtl::SplitString(text, "\r\n"))
        if (!line.empty()) v.push_back(line);
      // Names that differ only in case compare as equal, and the stable sort leaves them in the
      // order of the resource.
      std::stable_sort(v.begin(), v.end(),
                       [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; });
    } catch (const std::exception&) {
      v.clear();  // an unreadable list offers no names
    }
    return v;
  }();
  return names;
}

ide::TPropertyAttributes TIWZQIndicatorIndexProperty::GetAttributes() {
  return ide::TIntegerProperty::GetAttributes() + ide::TPropertyAttributes{ide::paValueList};
}

// Lists positions and not names, taken from the indicator of the first selected event object. An
// indicator with three items offers "0", "1" and "2"; without an indicator of the expected class
// the list stays empty.
void TIWZQIndicatorIndexProperty::GetValues(const TGetStrProc& AProc) {
  zq::TIWZQFunc* f = FuncAt(this, 0);
  auto* indicator = f ? dynamic_cast<zq::TIWZQJQCustomLockIndicator*>(f->GetIndicator()) : nullptr;
  if (!indicator) return;
  for (int i = 0; i < indicator->GetIndicators()->GetCount(); ++i) AProc(std::to_string(i));
}

void RegisterCorePropertyEditors() {
  // Kept in a static so that the type pointer handed to the registration stays the same on later
  // calls.
  static const rtl::TTypeInfo* const json = rtl::MakeStringTypeInfo("TZQJSon");
  ide::RegisterPropertyEditor(json, nullptr, "", TZQJSonProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoString(), zq::TIWZQBootstrapIcon::StaticClass(), "Icon",
                              TIWZQBootstrapIconsProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoString(), zq::TIWZQFunc::StaticClass(), "ClientScript",
                              TIWZQFuncScriptProperty::StaticClass());
  // The event row is attached to a string property, ScriptToExecute, and not to OnEvent. That is
  // why TIWZQFuncOnEventProperty gives its own name and reads and writes OnEvent itself instead of
  // using the string value.
  ide::RegisterPropertyEditor(rtl::TypeInfoString(), zq::TIWZQFunc::StaticClass(), "ScriptToExecute",
                              TIWZQFuncOnEventProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoString(), zq::TIWZQFunc::StaticClass(), "Script",
                              TIWZQFuncScriptProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<int>(), zq::TIWZQFunc::StaticClass(), "IndicatorIndex",
                              TIWZQIndicatorIndexProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::GetPropInfo(zq::TIWZQFunc::StaticClass(), "OnEvent")->PropType(), nullptr,
                              "_Events_", TIWZQEventProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<zq::TIWZQStyle*>(), nullptr, "", TIWZQStyleProperty::StaticClass());
  const rtl::TTypeInfo* scrollBar = rtl::TypeInfoOf<vcl::TControlScrollBar*>();
  // No editor class is given for these two properties, which is how the scroll bar rows are
  // hidden.
  ide::RegisterPropertyEditor(scrollBar, zq::TIWZQJSContainer::StaticClass(), "HorzScrollBar", nullptr);
  ide::RegisterPropertyEditor(scrollBar, zq::TIWZQJSContainer::StaticClass(), "VertScrollBar", nullptr);
  // This row and the next belong together: choosing another Effect replaces the object that the
  // EffectOptions row displays.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<zq::TIWZQJQEffect>(), zq::TIWZQJQEffects::StaticClass(), "Effect",
                              TIWZQNoSelectionEnumProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<zq::TIWZQJQEffectOptions*>(), zq::TIWZQJQEffects::StaticClass(),
                              "EffectOptions", TIWZQJQEffectsEffectOptionsProperty::StaticClass());
}

// Each row casts the selected object to the class it is registered on (a
// wrong selection raises EInvalidCast) and shows the options it holds.
#define ZQ_DCL_OPTIONS_ROW_IMPL(Name, Owner, Getter)                         \
  RTL_DEFINE_CLASS(Name, "IWZQPropEditors") {}                                \
  rtl::TPersistent* Name::GetObjectAt(int AIndex) {                           \
    return rtl::As<zq::Owner>(GetComponent(AIndex))->Getter();                \
  }
// The owner named here must match the class that RegisterChartPropertyEditors uses for the same
// row. TIWZQJQPlotLabelOptionsProperty, for example, casts to the axes defaults and is registered
// on them as "LabelOptions"; registering it on the legend would make the cast raise as soon as the
// row is shown.
ZQ_DCL_OPTIONS_ROW_IMPL(TIWZQJQPlotLabelOptionsProperty, TIWZQJQPlotOptionsAxesDefaults, GetLabelOptions)
ZQ_DCL_OPTIONS_ROW_IMPL(TIWZQJQPlotTickOptionsProperty, TIWZQJQPlotOptionsAxesDefaults, GetTickOptions)
ZQ_DCL_OPTIONS_ROW_IMPL(TIWZQJQPlotAxesRenderOptionsProperty, TIWZQJQPlotOptionsAxesDefaults, GetAxesRenderOptions)
ZQ_DCL_OPTIONS_ROW_IMPL(TIWZQJQPlotSeriesRenderOptionsProperty, TIWZQJQPlotOptionsSeriesDefaults, GetRendererOptions)
ZQ_DCL_OPTIONS_ROW_IMPL(TIWZQJQPlotLegendRenderOptionsProperty, TIWZQJQPlotOptionsLegend, GetLegendOptions)
ZQ_DCL_OPTIONS_ROW_IMPL(TIWZQJQPlotSeriesStylesProperty, TIWZQJQPlotOptionsTheme, GetSeriesStyles)
#undef ZQ_DCL_OPTIONS_ROW_IMPL

void RegisterChartPropertyEditors() {
  using namespace zq;
  // Shared by all the renderer and series kinds below, because each of them decides the class of a
  // neighbouring option object.
  const rtl::TClassInfo* enumRow = TIWZQNoSelectionEnumProperty::StaticClass();
  const rtl::TClassInfo* axes = TIWZQJQPlotOptionsAxesDefaults::StaticClass();
  const rtl::TClassInfo* series = TIWZQJQPlotOptionsSeriesDefaults::StaticClass();
  const rtl::TClassInfo* legend = TIWZQJQPlotOptionsLegend::StaticClass();
  const rtl::TClassInfo* theme = TIWZQJQPlotOptionsTheme::StaticClass();
  ide::RegisterPropertyEditor(rtl::TypeInfoString(), TIWZQJQPlotOptionsMarkerOptions::StaticClass(), "Style",
                              TIWZQJQMarkerStyleProperty::StaticClass());
  // From here on the registrations come in pairs, an enumeration and the option object that
  // follows it. An enumeration registered with a plain editor would leave the old class name
  // standing in the paired row after a change.
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotLabelRenders>(), axes, "LabelRenderer", enumRow);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotLabelRendersBase*>(), axes, "LabelOptions",
                              TIWZQJQPlotLabelOptionsProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotTickRenders>(), axes, "TickRenderer", enumRow);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotTickRendersBase*>(), axes, "TickOptions",
                              TIWZQJQPlotTickOptionsProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotAxesRenders>(), axes, "AxesRender", enumRow);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotAxesRendersBase*>(), axes, "AxesRenderOptions",
                              TIWZQJQPlotAxesRenderOptionsProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotSeriesRenders>(), series, "Renderer", enumRow);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotSeriesRendersBase*>(), series, "RendererOptions",
                              TIWZQJQPlotSeriesRenderOptionsProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotLegendRenders>(), legend, "LegendRenderer", enumRow);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotLegendRendererDefault*>(), legend, "LegendOptions",
                              TIWZQJQPlotLegendRenderOptionsProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotOptionsThemeSerie>(), theme, "Serie", enumRow);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<TIWZQJQPlotOptionsSeriesStyleBase*>(), theme, "SeriesStyles",
                              TIWZQJQPlotSeriesStylesProperty::StaticClass());
}

}  // namespace zqdcl
