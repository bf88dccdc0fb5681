// Published-property walking, copying and property paths of the common unit.
// Option objects walk their published properties to store, copy and write
// them; event routing finds an event object by a path the browser sends
// ("JQButtonOptions.OnClick", "Columns.Items[2].OnChange"). Object references
// travel as typed object pointers in the variant, never as integers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Classes.h"

namespace zq {

class TZQJSonClassData;

/// Callback of the property walks: (instance, property, data) -> stop.
using TIWZQJSonForEachFunc = std::function<bool(rtl::TObject* AInstance, const rtl::TPropInfo* APropInfo, void* AData)>;

/// Calls `ACallback` for every published property of `AInstance` (every kind,
/// declaration order, ancestors first; the class data's list when given).
/// Answers the number of properties; 0 for a null instance.
int ForEachProp(rtl::TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, void* AData,
                const TZQJSonClassData* AClassData);
/// The same with an integer -1 as data.
int ForEachProp(rtl::TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, const TZQJSonClassData* AClassData);
/// Walks like ForEachProp and stops at the first callback answering true.
bool FirstThatProp(rtl::TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, void* AData,
                   const TZQJSonClassData* AClassData);
bool FirstThatProp(rtl::TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, const TZQJSonClassData* AClassData);

/// The stored rule of the property of that name; false when the instance's
/// class does not publish it.
bool PropIsStored(rtl::TObject* AInstance, std::string_view AName);
/// The published-only stored test: false without property or when the
/// instance's class does not publish this very property.
bool PropIsStored(rtl::TObject* AInstance, const rtl::TPropInfo* APropInfo);
/// An event handler counts as assigned when its code or its object is set.
bool IsMethodAssigned(const rtl::TAnyDelegate& AMethod);

/// Copies the published properties `ADest` has a setter for from `ASource`:
/// object properties by reference (through the setter), events only with
/// `ACopyEvents`, everything else by value (enumerations and sets as text).
/// Names in `AExclude` (any case) are skipped. A property the source does not
/// publish raises EPropertyError.
void ZQCopyPublishedProps(rtl::TPersistent* ASource, rtl::TPersistent* ADest, const std::vector<std::string>& AExclude,
                          bool ACopyEvents);

/// Reads along a dotted property path. `AKind` receives the kind of the last
/// property read. With `AWantValue` false the result is the object reached (a
/// null object when the path ended at a value); with true the value, and a
/// path that ends at no value raises "Invalid Value!". A bracket index that is
/// not a position of the collection raises EListError.
rtl::Variant ZQGetObjPropsValue(rtl::TObject* AInstance, std::string_view APath, rtl::TTypeKind& AKind,
                                bool AWantValue);
rtl::Variant ZQGetObjPropsValue(rtl::TObject* AInstance, std::string_view APath, bool AWantValue);

/// Writes along a dotted property path. An object property takes an object
/// (a varObject value; integers are refused). A Boolean property takes "Yes"
/// and "Off" as text. With `AReturnOld` the result is the previous value.
rtl::Variant ZQSetObjPropsValue(rtl::TObject* AInstance, std::string_view APath, const rtl::Variant& AValue,
                                bool AEnterObject, bool AReturnOld);

}  // namespace zq
