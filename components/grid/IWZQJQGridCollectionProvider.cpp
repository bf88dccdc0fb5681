/*
 * Reads, writes and sorts the cells of a grid whose rows are collection items. Reads meet in
 * GetColValue, which asks the developer's event first and the item's property second;
 * DoGetColValue adds the column's display formatting to that, while ItemRawValue returns it bare.
 * Writes run the same way through DoSetColValue: event, then conversion of the posted text, then
 * the property. Sorting takes two steps, and CheckSortColumn has to accept a column before
 * ItemSortKey reads it. The static object at the end ties the class to its registered name.
 */
#include "components/grid/IWZQJQGridCollectionProvider.h"

#include "components/grid/IWZQJQGridColumns.h"
#include "core/framework/options/IWZQJQCommonProps.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridCollectionProvider, "IWZQJQGridCollectionProvider") {}

TIWZQJQGridCollectionProvider::~TIWZQJQGridCollectionProvider() { FCollection = nullptr; }

void TIWZQJQGridCollectionProvider::CheckCollection() {
  if (!FCollection) throw EIWZQJQGridProvider("Collection not Assigned!");
}

rtl::Variant TIWZQJQGridCollectionProvider::GetColValue(rtl::TObject*, rtl::TCollectionItem* AItem, int,
                                                        const std::string& AFieldName, bool& AHandled) {
  rtl::Variant result = rtl::Variant::Null();
  AHandled = false;
  if (GetOnGetValue()) {
    GetOnGetValue()(AItem, AFieldName, AHandled, result);
    if (AHandled) return result;
  }
  // A column without a field name has no property to read, so only the event can give it a value.
  if (rtl::Trim(AFieldName).empty()) return result;
  // A Variant property that holds Null is a null cell (empty in the rows and
  // the export), not a failure of the whole request.
  rtl::TTypeKind kind = rtl::tkUnknown;
  // The kind is an output that is also needed after a failure: it tells a Variant property holding
  // Null from a path that led nowhere. While it still says tkUnknown the exception goes on to the
  // caller.
  try {
    return ZQGetObjPropsValue(AItem, AFieldName, kind, true);
  } catch (const EIWZQJQuery&) {
    if (kind == rtl::tkVariant) return rtl::Variant::Null();
    throw;
  }
}

namespace {

/// The value a property takes for a posted empty text: Null where the
/// property can hold it, else the empty value of its type (0, "", False, the
/// first name of an enumeration);
/// Null for a kind that has none (the setter then refuses it).
rtl::Variant NullFor(rtl::TObject* AItem, const std::string& APath) {
  rtl::TTypeKind kind = rtl::tkUnknown;
  // Only the kind is wanted here; the value read is dropped.
  ZQGetObjPropsValue(AItem, APath, kind, false);
  switch (kind) {
    case rtl::tkInteger:
    case rtl::tkInt64:
    case rtl::tkFloat:
    case rtl::tkChar:
    case rtl::tkWChar:
    case rtl::tkEnumeration:  // False, or the first name
      // One number serves all these kinds: a cleared quantity is stored as 0, a cleared Boolean as
      // False.
      return 0;
    case rtl::tkString:
    case rtl::tkLString:
    case rtl::tkWString:
    case rtl::tkUString:
      return std::string();
    default:
      return rtl::Variant::Null();
  }
}

}  // namespace

rtl::Variant TIWZQJQGridCollectionProvider::DoGetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem,
                                                          int AColIndex, const std::string& AFieldName) {
  bool handled = false;
  // The handled flag travels on to the formatting, which can thus tell a value given by the event
  // from one read off the property.
  const rtl::Variant value = GetColValue(Sender, AItem, AColIndex, AFieldName, handled);
  return ZQGridDisplayValue(ZQGridOptionsOf(Sender), AColIndex, value, handled);
}

void TIWZQJQGridCollectionProvider::DoSetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                                                  const std::string& AFieldName, const std::string& AValue) {
  if (GetOnSetValue()) {
    bool handled = false;
    // The event sees the text as posted, before any conversion, and once it sets handled the
    // property is left untouched.
    GetOnSetValue()(AItem, AFieldName, handled, AValue);
    if (handled) return;
  }
  if (rtl::Trim(AFieldName).empty()) return;
  rtl::Variant value = ZQGridEditValue(ZQGridOptionsOf(Sender), AColIndex, AValue);
  // Null is replaced by what the property's type can hold. For an Integer property a Null from the
  // conversion becomes 0, for a string property "".
  if (value.IsNull()) value = NullFor(AItem, AFieldName);
  ZQSetObjPropsValue(AItem, AFieldName, value, false, false);
}

rtl::Variant TIWZQJQGridCollectionProvider::ItemColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem,
                                                         int AColIndex, const std::string& AFieldName) {
  return DoGetColValue(Sender, AItem, AColIndex, AFieldName);
}

rtl::Variant TIWZQJQGridCollectionProvider::ItemRawValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem,
                                                         int AColIndex, const std::string& AFieldName) {
  // The flag is needed only for the call; raw values go out the same whether the event or the
  // property supplied them.
  bool handled = false;
  return GetColValue(Sender, AItem, AColIndex, AFieldName, handled);
}

void TIWZQJQGridCollectionProvider::ItemSetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem,
                                                    int AColIndex, const std::string& AFieldName,
                                                    const std::string& AValue) {
  DoSetColValue(Sender, AItem, AColIndex, AFieldName, AValue);
}

rtl::Variant TIWZQJQGridCollectionProvider::ItemSubCellValue(rtl::TCollectionItem* AItem, int,
                                                             const std::string& AName,
                                                             const std::string& AMappingName) {
  if (AName.empty()) return rtl::Variant();
  return ZQGetObjPropsValue(AItem, AMappingName, true);
}

bool TIWZQJQGridCollectionProvider::ExportsColumn(TIWZQJQGridCol* ACol) { return ACol->GetFormatter() != gcfControl; }

// Needs an assigned collection, as FCollection is used unchecked. The test goes by the item class
// and not by an item, so it also works while the collection is empty.
void TIWZQJQGridCollectionProvider::CheckSortColumn(TIWZQJQGridCol* ACol) {
  const rtl::TClassInfo* itemClass = FCollection->GetItemClass();
  if (!rtl::GetPropInfo(itemClass, ACol->GetMappingName()))
    throw EIWZQJQGridProvider(rtl::Format("property \"%s\" not published in class \"%s\"!",
                                          {ACol->GetMappingName(), itemClass->Name}));
}

rtl::Variant TIWZQJQGridCollectionProvider::ItemSortKey(rtl::TCollectionItem* AItem, TIWZQJQGridCol* ACol) {
  // The property info is dereferenced without a test, which relies on CheckSortColumn having found
  // the same mapping name in the item class.
  rtl::Variant value = rtl::GetPropValue(AItem, *rtl::GetPropInfo(AItem, ACol->GetMappingName()));
  // Enumerations and sets compare by their numbers.
  if (value.VarType() == rtl::varEnum) return value.AsInt64();
  // A set becomes a bit mask so that two sets compare as numbers: members 0, 2 and 5 give 1 + 4 +
  // 32 = 37. Only members 0 to 63 take part.
  if (value.VarType() == rtl::varSet) {
    rtl::Int64 bits = 0;
    const rtl::TSetBytes& bytes = value.RawSet();
    for (int i = 0; i < 64; ++i)
      if (bytes.Contains(i)) bits |= rtl::Int64(1) << i;
    return bits;
  }
  return value;
}

namespace {

/// The unit's registration: "Collection" while the program runs.
struct TCollectionProviderRegistration {
  TCollectionProviderRegistration() {
    RegisterGridProviderClass("Collection", TIWZQJQGridCollectionProvider::StaticClass());
  }
  ~TCollectionProviderRegistration() {
    UnregisterGridProviderClass(TIWZQJQGridCollectionProvider::StaticClass());
  }
};
// Constructing this object registers the class during static initialisation, and destroying it at
// program end takes the class out again.
const TCollectionProviderRegistration kRegistration;

}  // namespace

}  // namespace zq
