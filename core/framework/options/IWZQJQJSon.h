// The option object: the settings of one jQuery widget or plugin, published by
// a control as a sub-object. Values live in a JSON value bag keyed by member
// name; a value equal to its member's default is never kept, so the bag holds
// exactly the non-default values. The same member descriptions write the
// first render's literal and the setters of later callbacks.
#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQJSonMembers.h"
#include "platform/classes/CachedCast.h"
#include "platform/classes/Classes.h"

namespace iw {
class TIWHTMLTag;
}

namespace zq {

/// Property attribute: the server's own setting of an option object (a
/// linked control, a switch of the server side, a picture sent another way);
/// the option writer never writes it into the widget's options.
inline constexpr unsigned zqpaServerOnly = 1u << 0;
/// Property attribute: another name of a member that is published under its
/// own name too (an older or shorter spelling); the option writer writes the
/// member once, under its own name, and passes the other name over.
inline constexpr unsigned zqpaAlias = 1u << 1;

class TIWZQJSonList;
class TIWZQJSonFunc;
class TIWZQJSonSimpleArray;
class TIWZQJSonDynObjList;
class TIWZQJScript;
class TIWZQResponseMemberList;

/// Name of a property kind ("tkInteger"), for messages.
std::string TypeKindName(rtl::TTypeKind AKind);

/// Server-side event handler: (sender, request parameters).
using TIWZQEvent = rtl::TDelegate<void(rtl::TObject*, rtl::TStrings*)>;

/// One (name, value) pair of the changed-member writer.
struct TIWZQMemberResponseRec {
  std::string Name;
  ISuperObject JSon;
};
using TIWZQMemberResponseTab = std::vector<TIWZQMemberResponseRec>;

/// Receives the writer's values instead of the JSON object: (name, value, data).
using TEachPropJSonProc = std::function<void(const std::string& AName, const ISuperObject& AJSon, void* AData)>;

/// Base of every option object.
class TIWZQJSon : public rtl::TCollectionItem, public IIWZQJSon, public IIWZQFuncAdapter {
  RTL_DECLARE_CLASS(TIWZQJSon, rtl::TCollectionItem)

 public:
  /// Item of an option list (`Collection` may be null).
  explicit TIWZQJSon(rtl::TCollection* Collection);
  /// Sub-object of `AOwner` published as `APropName`.
  TIWZQJSon(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJSon() override;
  void AfterConstruction() override;

  /// Adds the `CreateSingle` virtual constructor to every option class.
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    if constexpr (std::is_constructible_v<T, rtl::TPersistent*, std::string>)
      b.template Constructor<TIWZQJSon, rtl::TPersistent*, std::string>();
  }
  /// Creates an option object of `AClass` owned by `AOwner` as `APropName`.
  static TIWZQJSon* CreateSingle(const rtl::TClassInfo* AClass, rtl::TPersistent* AOwner, const std::string& APropName);

  // --- Overridable behaviour -------------------------------------------------
  /// Registers the class's members; call the inherited one first.
  virtual void AddMembers() {}
  /// Indentation of the literal (JavaScript debug mode).
  virtual bool JSonIdent() const;
  virtual bool JSonEscape() const { return true; }
  virtual bool JSonNameQuote() const { return false; }
  /// True writes the object as an array of its values.
  virtual bool IsArray() const { return false; }
  /// Writes the browser-side setter of the members listed in `AMembers`.
  virtual void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript);
  /// True for the members whose change this object can apply in the browser.
  virtual bool SupportsSetter(TIWZQJSon* ASender, TZQJSonMember* AMember);
  /// The option object that writes the setter of a change of `AMember`.
  virtual TIWZQJSon* GetMemberSetterHandler(TIWZQJSon* ASender, TZQJSonMember* AMember);
  std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) override;
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  /// Lets a class write a property its own way into `AJson` (a property
  /// marked `zqpaServerOnly` or `zqpaAlias` never reaches it).
  virtual bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson);
  /// Text of an enumeration property without member.
  virtual std::string ConvertEnumToString(const std::string& APropName);
  /// Texts of a set property without member, each parsed as JSON.
  virtual bool ConvertSetToString(const std::string& APropName, std::vector<std::string>& AStrings);
  /// Writes the literal as HTML5 "data-" attributes of `ATag`.
  virtual void AddHTML5(iw::TIWHTMLTag* ATag);

  // --- Ownership ---------------------------------------------------------------
  rtl::TPersistent* GetOwner() const override;
  rtl::TPersistent* GetOwnerObj() const { return FOwner; }
  /// The nearest object of class `C` up the owner chain (null when none): the
  /// one way an option object finds the component it belongs to.
  template <class C>
  C* OwnerOf() const {
    for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner())
      if (auto* c = rtl::CachedCast<C>(o)) return c;
    return nullptr;
  }
  /// The same for an option object that only works inside a `C`: raises
  /// EInvalidCast when it has none.
  template <class C>
  C* RequireOwner() const {
    if (C* c = OwnerOf<C>()) return c;
    throw rtl::EInvalidCast("Invalid class typecast");
  }
  TIWZQJSonList* GetList() const;
  std::string GetPropName() override { return FPropName; }
  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override;
  bool GetIsStored() override { return true; }
  void ResetProps() override;
  void Assign(rtl::TPersistent* Source) override;

  // --- Class data --------------------------------------------------------------
  TZQJSonClassData* GetClassData();
  TZQJSonMemberList* GetMemberList() { return GetClassData()->GetMemberList(); }
  TIWZQJSonInstList* GetInstList();
  int GetPropCount() { return GetClassData()->GetPropCount(); }
  const std::vector<const rtl::TPropInfo*>& GetPropList() { return GetClassData()->GetPropList(); }
  /// The value bag (non-default values only).
  const ISuperObject& GetValues() const { return FValues; }

  // --- Registration wrappers (from AddMembers) --------------------------------
  TZQJSonStringMember* AddStringMember(const std::string& AName, const std::string& ADefault,
                                       bool AUnchangeable = false, bool AGenerateJSon = true);
  TZQJSonBooleanMember* AddBooleanMember(const std::string& AName, bool ADefault, bool AUnchangeable = false,
                                         bool AGenerateJSon = true);
  TZQJSonIntegerMember* AddIntegerMember(const std::string& AName, std::int32_t ADefault, bool AUnchangeable = false,
                                         bool AGenerateJSon = true);
  TZQJSonColorMember* AddColorMember(const std::string& AName, const std::string& ADefault,
                                     bool AUnchangeable = false, bool AGenerateJSon = true);
  TZQJSonDoubleMember* AddDoubleMember(const std::string& AName, double ADefault, bool AUnchangeable = false,
                                       bool AGenerateJSon = true);
  TZQJSonCurrencyMember* AddCurrencyMember(const std::string& AName, rtl::Currency ADefault,
                                           bool AUnchangeable = false, bool AGenerateJSon = true);
  TZQJSonVariantMember* AddVariantMember(const std::string& AName, const rtl::Variant& ADefault,
                                         bool AUnchangeable = false, bool AGenerateJSon = true);
  TZQJSonJSonMember* AddJSonMember(const std::string& AName, const std::string& ADefault, bool AUnchangeable = false,
                                   bool AGenerateJSon = true);
  TZQJSonObjMember* AddObjMember(const std::string& AName, const rtl::TClassInfo* AClass, bool AUnchangeable = false,
                                 bool AGenerateJSon = true, bool ADynamic = false);
  TZQJSonObjListMember* AddObjListMember(const std::string& AName, const rtl::TClassInfo* AClass,
                                         bool AUnchangeable = false, bool AGenerateJSon = true, bool ADynamic = false);
  TZQJSonSimpleArrayMember* AddSimpleArrayMember(const std::string& AName, bool AQuoted, bool AUnchangeable = false,
                                                 bool AGenerateJSon = true);
  TZQJSonDynObjListMember* AddDynObjListMember(const std::string& AName, bool AUnchangeable = false,
                                               bool AGenerateJSon = true);
  TZQJSonEnumMember* AddEnumMember(const std::string& AName, const TZQStringArray& AStrings, rtl::Byte ADefault,
                                   bool AUnchangeable = false, bool AGenerateJSon = true);
  TZQJSonEnumSetMember* AddEnumSetMember(const std::string& AName, const TZQStringArray& AStrings,
                                         const void* ADefault, rtl::Word ASize, bool AUnchangeable = false,
                                         bool AGenerateJSon = true);
  TZQJSonFuncMember* AddFuncMember(const std::string& AName, const std::string& AArgs, const std::string& AFuncName,
                                   bool AHasFixedScript, const rtl::TClassInfo* AFuncClass,
                                   bool AUnchangeable = false, bool AGenerateJSon = true);

  /// The number of members registered so far while AddMembers runs.
  int BuildingMemberCount() const;

  // --- Typed accessors by member position -------------------------------------
  bool GetBooleanValue(int AIndex);
  void SetBooleanValue(int AIndex, bool AValue);
  bool IsBooleanStored(int AIndex);
  std::int32_t GetIntegerValue(int AIndex);
  void SetIntegerValue(int AIndex, std::int32_t AValue);
  bool IsIntegerStored(int AIndex);
  double GetDoubleValue(int AIndex);
  void SetDoubleValue(int AIndex, double AValue);
  bool IsDoubleStored(int AIndex);
  rtl::Currency GetCurrencyValue(int AIndex);
  void SetCurrencyValue(int AIndex, rtl::Currency AValue);
  bool IsCurrencyStored(int AIndex);
  std::string GetStringValue(int AIndex);
  void SetStringValue(int AIndex, const std::string& AValue);
  bool IsStringStored(int AIndex);
  std::string GetColorValue(int AIndex);
  void SetColorValue(int AIndex, const std::string& AValue);
  bool IsColorStored(int AIndex);
  /// The JSON member as text; SetJSonValue raises EIWZQJQuery for text that is not JSON.
  std::string GetJSonValue(int AIndex);
  void SetJSonValue(int AIndex, const std::string& AValue);
  bool IsJSonStored(int AIndex);
  rtl::Variant GetVariantValue(int AIndex);
  void SetVariantValue(int AIndex, const rtl::Variant& AValue);
  bool IsVariantStored(int AIndex);
  rtl::Byte GetEnumerValue(int AIndex);
  void SetEnumerValue(int AIndex, rtl::Byte AValue);
  bool IsEnumerStored(int AIndex);
  /// Fills `Size` bytes of `ABuf` with the set.
  void GetEnumSetValue(int AIndex, void* ABuf);
  void SetEnumSetValue(int AIndex, const void* ABuf);
  bool IsEnumSetStored(int AIndex);
  /// The set member as element bits, and back.
  std::bitset<256> GetEnumSetBits(int AIndex);
  void SetEnumSetBits(int AIndex, const std::bitset<256>& ABits);
  TIWZQJSon* GetObjValue(int AIndex);
  void SetObjValue(int AIndex, TIWZQJSon* AValue);
  bool IsObjStored(int AIndex);
  TIWZQJSonList* GetObjListValue(int AIndex);
  void SetObjListValue(int AIndex, TIWZQJSonList* AValue);
  TIWZQJSonFunc* GetFuncValue(int AIndex);
  void SetFuncValue(int AIndex, TIWZQJSonFunc* AValue);
  bool IsFuncStored(int AIndex) { return IsObjStored(AIndex); }
  TIWZQJSonSimpleArray* GetSimpleArrayValue(int AIndex);
  void SetSimpleArrayValue(int AIndex, TIWZQJSonSimpleArray* AValue);
  TIWZQJSonDynObjList* GetDynObjListValue(int AIndex);
  void SetDynObjListValue(int AIndex, TIWZQJSonDynObjList* AValue);

  std::string GetEnumAsString(int AIndex);
  ISuperObject GetJSonValueObj(int AIndex);
  TZQJSonMember* CheckJSonMember(int AIndex);
  void CheckJSonClassMember(TZQJSonMember* AMember, const rtl::TClassInfo* ADescriptorClass);
  int GetPropIndexByName(std::string_view AName);
  std::string GetPropNameByIndex(int AIndex);
  TZQJSonMember* GetMemberByPropInfo(const rtl::TPropInfo* APropInfo);
  const rtl::TPropInfo* GetPropInfoByMember(const TZQJSonMember* AMember);
  bool IsJSonObjStored(const std::string& AName);
  void FreeJSonObj(int AIndex);
  void FreeJSonObj(const std::string& AName);
  /// Stored test of a property of `AInstance` (null: this object).
  bool StoreProperty(const rtl::TPropInfo* APropInfo, rtl::TObject* AInstance = nullptr);
  bool StoreProperties(rtl::TObject* AInstance);
  /// Queues `AMember` with its setter handler; answers whether one was found.
  bool AddMemberToAjaxResponse(TZQJSonMember* AMember);

  // --- JSON writer -------------------------------------------------------------
  ISuperObject GetJSonByType(bool AProps, bool AEvents);
  ISuperObject GetJSonEvents() { return GetJSonByType(false, true); }
  ISuperObject InternalGetJSon(const TEachPropJSonProc& AProc, bool AProps, bool AEvents, void* AData,
                               bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount);
  /// The (name, value) pairs of the members listed in `AMembers`; each written
  /// member leaves the list.
  TIWZQMemberResponseTab GetMembersJSon(TIWZQResponseMemberList* AMembers, bool AAllProps = false,
                                        bool AForceVal = false);
  /// The value of one member (also of a nested object) and its name.
  ISuperObject GetMemberJSon(TZQJSonMember* AMember, const ISuperObject& AValue, bool AAllProps, bool AForceVal,
                             std::string& AName);
  ISuperObject GetMemberPropJSon(TZQJSonMember* AMember, TIWZQJSonInstItem* AItem, const ISuperObject& AValue,
                                 std::string& AName, bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                 bool AOnlyCount);
  ISuperObject GetPropJSonObj(const rtl::TPropInfo* APropInfo, TZQJSonMember* AMember, TIWZQJSonInstItem* AItem,
                              bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount);

 protected:
  /// True while the owning component is in design mode.
  bool IsDesigning();

 private:
  template <class M>
  M* Checked(int AIndex);
  template <class M>
  M* Strict(int AIndex);
  ISuperObject Stored(const TZQJSonMember* AMember) const;
  void StoreOrDelete(TZQJSonMember* AMember, bool AChanged, bool AIsDefault, const ISuperObject& AValue);
  TIWZQJSonInstObjItem* InstItem(int AIndex);
  rtl::TObject* SubObject(int AIndex);
  void ConsumeMember(TZQJSonMember* AMember, TIWZQResponseMemberList* AMembers, bool AOnlyCount);
  void EachProp(const rtl::TPropInfo* APropInfo, struct TEachPropJsonRec& ARec);
  /// Runs AddMembers into the member list of class data being built.
  void FillClassData(TZQJSonClassData* AData);

  TZQJSonClassData* FClassData = nullptr;   // final once constructed
  TZQJSonMemberList* FBuildingList = nullptr;  // while AddMembers runs
  rtl::TPersistent* FOwner = nullptr;
  std::string FPropName;
  ISuperObject FValues;
  std::unique_ptr<TIWZQJSonInstList> FInstList;
  IIWZQJSContainer* FDisabledContainer = nullptr;
  bool FConstructed = false;
};

/// A lazily created, owned option object of a component: created on first
/// read with the class the owner names (a subclass may name its own), freed
/// with the owner. Replaces a hand-written getter per sub-object.
template <class T>
class TZQOptionSlot {
 public:
  TZQOptionSlot() = default;
  TZQOptionSlot(const TZQOptionSlot&) = delete;
  TZQOptionSlot& operator=(const TZQOptionSlot&) = delete;
  ~TZQOptionSlot() { Free(); }
  /// The object, created as `AClass` (default: T) owned by `AOwner` as `APropName`.
  T* Get(rtl::TPersistent* AOwner, const char* APropName, const rtl::TClassInfo* AClass = nullptr) {
    if (!FObj) FObj = TIWZQJSon::CreateSingle(AClass ? AClass : T::StaticClass(), AOwner, APropName);
    return static_cast<T*>(FObj);
  }
  /// Whether the object was created (its stored test).
  bool Has() const { return FObj != nullptr; }
  /// The object when it was created, else null.
  T* Peek() const { return static_cast<T*>(FObj); }
  /// Frees the object; the next Get creates a new one. Needs only the
  /// option base, so a slot may name a class its header merely declares.
  void Free() {
    if (FObj) {
      TIWZQJSon* o = FObj;
      FObj = nullptr;
      o->Free();
    }
  }

 private:
  TIWZQJSon* FObj = nullptr;
};

// ---------------------------------------------------------------------------
// Publishing helpers: one line per member property in a registration block.
// ---------------------------------------------------------------------------

template <class T>
rtl::TPropBuilder<T> PublishBoolean(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetBooleanValue, &TIWZQJSon::SetBooleanValue).Index(AIndex).Stored(&TIWZQJSon::IsBooleanStored);
}
template <class T>
rtl::TPropBuilder<T> PublishInteger(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetIntegerValue, &TIWZQJSon::SetIntegerValue).Index(AIndex).Stored(&TIWZQJSon::IsIntegerStored);
}
template <class T>
rtl::TPropBuilder<T> PublishDouble(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetDoubleValue, &TIWZQJSon::SetDoubleValue).Index(AIndex).Stored(&TIWZQJSon::IsDoubleStored);
}
template <class T>
rtl::TPropBuilder<T> PublishCurrency(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetCurrencyValue, &TIWZQJSon::SetCurrencyValue).Index(AIndex).Stored(&TIWZQJSon::IsCurrencyStored);
}
template <class T>
rtl::TPropBuilder<T> PublishString(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetStringValue, &TIWZQJSon::SetStringValue).Index(AIndex).Stored(&TIWZQJSon::IsStringStored);
}
template <class T>
rtl::TPropBuilder<T> PublishColor(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetColorValue, &TIWZQJSon::SetColorValue).Index(AIndex).Stored(&TIWZQJSon::IsColorStored);
}
template <class T>
rtl::TPropBuilder<T> PublishJSon(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetJSonValue, &TIWZQJSon::SetJSonValue).Index(AIndex).Stored(&TIWZQJSon::IsJSonStored);
}
template <class T>
rtl::TPropBuilder<T> PublishVariant(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, &TIWZQJSon::GetVariantValue, &TIWZQJSon::SetVariantValue).Index(AIndex).Stored(&TIWZQJSon::IsVariantStored);
}
/// An enumeration property of type `E` over an enumeration member.
template <class E, class T>
rtl::TPropBuilder<T> PublishEnum(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, [](T* o, int i) { return static_cast<E>(o->GetEnumerValue(i)); },
                [](T* o, int i, E v) { o->SetEnumerValue(i, static_cast<rtl::Byte>(v)); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsEnumerStored);
}
/// A set property of `rtl::TSet<E>` over a set member.
template <class E, class T>
rtl::TPropBuilder<T> PublishEnumSet(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, [](T* o, int i) { return rtl::TSet<E>::FromBits(o->GetEnumSetBits(i)); },
                [](T* o, int i, rtl::TSet<E> v) { o->SetEnumSetBits(i, v.Bits()); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsEnumSetStored);
}
/// A nested option object property of class `C`.
template <class C, class T>
rtl::TPropBuilder<T> PublishObj(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, [](T* o, int i) { return static_cast<C*>(o->GetObjValue(i)); },
                [](T* o, int i, C* v) { o->SetObjValue(i, v); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsObjStored);
}
/// An option list property of class `C`.
template <class C, class T>
rtl::TPropBuilder<T> PublishObjList(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, [](T* o, int i) { return static_cast<C*>(o->GetObjListValue(i)); },
                [](T* o, int i, C* v) { o->SetObjListValue(i, v); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsObjStored);
}
/// An event function property of class `C`.
template <class C, class T>
rtl::TPropBuilder<T> PublishFunc(rtl::TClassBuilder<T>& c, std::string_view AName, int AIndex) {
  return c.Prop(AName, [](T* o, int i) { return static_cast<C*>(o->GetFuncValue(i)); },
                [](T* o, int i, C* v) { o->SetFuncValue(i, v); })
      .Index(AIndex)
      .Stored(&TIWZQJSon::IsFuncStored);
}

}  // namespace zq
