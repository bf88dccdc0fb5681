#include "ide/core/IWZQPropEditors.h"

#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/jqui/IWZQJQControlEffects.h"
#include "platform/db/DB.h"
#include "platform/vcl/Controls.h"

namespace zqdcl {

RTL_DEFINE_CLASS(TIWZQClassNameProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQNoSelectionEnumProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TZQDBStringProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TZQFieldNameProperty, "IWZQPropEditors") {}
RTL_DEFINE_CLASS(TIWZQJQEffectsEffectOptionsProperty, "IWZQPropEditors") {}

std::string TIWZQClassNameProperty::GetValue() {
  if (GetPropCount() > 1) return "<several>";
  return GetInfoStr(GetObjectAt(0));
}

rtl::TPersistent* TIWZQClassNameProperty::GetObjectAt(int AIndex) {
  return dynamic_cast<rtl::TPersistent*>(rtl::GetObjectProp(GetComponent(AIndex), *GetPropInfo()));
}

std::string TIWZQClassNameProperty::GetInfoStr(rtl::TPersistent* APersistent) {
  return APersistent ? APersistent->ClassName() : std::string("<nil>");
}

void TIWZQNoSelectionEnumProperty::SetValue(const std::string& AValue) {
  const rtl::TTypeInfo* t = GetPropType();
  const rtl::Int64 ord = t->GetEnumValue(AValue);
  if (ord < t->MinValue || ord > t->MaxValue) throw ide::EDesignPropertyError(ide::SInvalidPropertyValue);
  SetOrdValue(static_cast<int>(ord));
}

void TIWZQNoSelectionEnumProperty::SetOrdValue(int AValue) {
  for (int i = 0; i < GetPropCount(); ++i) rtl::SetOrdProp(GetComponent(i), *GetPropInfo(), AValue);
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

void TZQDBStringProperty::GetValues(const TGetStrProc& AProc) {
  rtl::TStringList list;
  GetValueList(&list);
  for (int i = 0; i < list.GetCount(); ++i) AProc(list.Get(i));
}

void TZQFieldNameProperty::GetValueList(rtl::TStrings* AList) {
  if (db::TDataSet* ds = GetDataSet()) ds->GetFieldNames(AList);
}

rtl::TPersistent* TIWZQJQEffectsEffectOptionsProperty::GetObjectAt(int AIndex) {
  return rtl::As<zq::TIWZQJQEffects>(GetComponent(AIndex))->GetEffectOptions();
}

void RegisterCorePropertyEditors() {
  const rtl::TTypeInfo* scrollBar = rtl::TypeInfoOf<vcl::TControlScrollBar*>();
  ide::RegisterPropertyEditor(scrollBar, zq::TIWZQJSContainer::StaticClass(), "HorzScrollBar", nullptr);
  ide::RegisterPropertyEditor(scrollBar, zq::TIWZQJSContainer::StaticClass(), "VertScrollBar", nullptr);
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<zq::TIWZQJQEffect>(), zq::TIWZQJQEffects::StaticClass(), "Effect",
                              TIWZQNoSelectionEnumProperty::StaticClass());
  ide::RegisterPropertyEditor(rtl::TypeInfoOf<zq::TIWZQJQEffectOptions*>(), zq::TIWZQJQEffects::StaticClass(),
                              "EffectOptions", TIWZQJQEffectsEffectOptionsProperty::StaticClass());
}

}  // namespace zqdcl
