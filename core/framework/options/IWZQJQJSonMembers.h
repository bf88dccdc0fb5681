// Member descriptors of option objects and the per-class member cache. Every
// option class describes its widget's options once, as a list of JSON members
// (name, kind, default, flags); the list is built the first time an instance
// of the class needs it and shared by every instance for the life of the
// process. A member's position in its class's list is the index specifier of
// the published property that exposes it.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/Classes.h"

namespace zq {

class TIWZQJSon;
class TZQJSonMemberList;

/// Kinds of member; the ordinal is what `MType` answers.
RTL_ENUM(TZQJSonMemberType, mtString, mtJSon, mtBoolean, mtInteger, mtColor, mtEnum, mtDouble, mtCurrency,
         mtVariant, mtEnumSet, mtJSonObj, mtJSonObjList, mtJSonSimpleArray, mtJSonDynObjList, mtJSonFunc, mtNone)

using TZQStringArray = std::vector<std::string>;
using TZQByteArray = std::vector<rtl::Byte>;

/// Flag bits of a member descriptor.
/// `mfOwnerWritten`: the owner writes the member itself (markup, an own setter,
/// a binding), so the option writer passes it over in the literal and setters.
/// `mfUnpublished`: a table member with no published property of its own (a
/// value the class fills itself); the registration check lets it pass.
enum TZQJSonMemberFlag : int {
  mfUnchangeable = 0, mfGenerateJSon = 1, mfDynamic = 3, mfHasFixedScript = 4, mfOwnerWritten = 5,
  mfUnpublished = 6
};

/// Base of all member descriptors: the JSON name and the flags.
class TZQJSonMember : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TZQJSonMember, rtl::TCollectionItem)

 public:
  /// Behaviour the member table binds to a member, in place of a test of
  /// its name in the option class: the fixed script merged into a function
  /// member's handler (`ABefore`: in front of the developer's script) ...
  using TFixedScriptHook = std::string (*)(TIWZQJSon* AOptions, bool& ABefore);
  /// ... and a value the option object computes: it writes the member into
  /// `AJson` itself (or leaves it out) and answers true; false lets the
  /// option writer write the stored value.
  using TValueHook = bool (*)(TIWZQJSon* AOptions, const ISuperObject& AJson);
  TFixedScriptHook FixedScriptHook = nullptr;
  TValueHook ValueHook = nullptr;

  explicit TZQJSonMember(rtl::TCollection* Collection);
  ~TZQJSonMember() override;

  /// The JSON member name.
  const std::string& GetName() const { return FName; }
  /// Trims the name and re-keys the list's name index; a name the list already
  /// has raises EStringListError.
  void SetName(const std::string& AValue);
  /// One flag bit by its number.
  bool GetFlag(int ABit) const { return (FFlags >> ABit) & 1u; }
  void SetFlag(int ABit, bool AValue);
  bool GetUnchangeable() const { return GetFlag(mfUnchangeable); }
  void SetUnchangeable(bool v) { SetFlag(mfUnchangeable, v); }
  /// Only members with this flag are written into the literal and produce setters.
  bool GetGenerateJSon() const { return GetFlag(mfGenerateJSon); }
  void SetGenerateJSon(bool v) { SetFlag(mfGenerateJSon, v); }
  bool GetOwnerWritten() const { return GetFlag(mfOwnerWritten); }
  /// The owning member list.
  TZQJSonMemberList* GetList() const;
  /// The option class whose members the list holds.
  const rtl::TClassInfo* GetJSonClass() const;
  /// Position in the list (members never move once registered).
  int GetPosition() const { return FPosition; }

  /// Script of the member's browser-side setter; empty for every kind here.
  virtual std::string GetSetProcJS() const { return {}; }
  /// The kind of the descriptor.
  virtual TZQJSonMemberType MType() const { return mtNone; }

 private:
  friend class TZQJSonMemberList;
  std::string FName;
  rtl::Byte FFlags = 0;
  int FPosition = -1;
};

/// Text member.
class TZQJSonStringMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonStringMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtString; }
  std::string DefVal;
};

/// Colour text member.
class TZQJSonColorMember : public TZQJSonStringMember {
  RTL_DECLARE_CLASS(TZQJSonColorMember, TZQJSonStringMember)
 public:
  using TZQJSonStringMember::TZQJSonStringMember;
  TZQJSonMemberType MType() const override { return mtColor; }
};

/// Member holding a JSON value given as JSON text.
class TZQJSonJSonMember : public TZQJSonStringMember {
  RTL_DECLARE_CLASS(TZQJSonJSonMember, TZQJSonStringMember)
 public:
  using TZQJSonStringMember::TZQJSonStringMember;
  TZQJSonMemberType MType() const override { return mtJSon; }
};

/// Boolean member.
class TZQJSonBooleanMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonBooleanMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtBoolean; }
  bool DefVal = false;
};

/// 32-bit integer member.
class TZQJSonIntegerMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonIntegerMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtInteger; }
  std::int32_t DefVal = 0;
};

/// Double member.
class TZQJSonDoubleMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonDoubleMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtDouble; }
  double DefVal = 0;
};

/// Currency member.
class TZQJSonCurrencyMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonCurrencyMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtCurrency; }
  rtl::Currency DefVal;
};

/// Variant member.
class TZQJSonVariantMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonVariantMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtVariant; }
  rtl::Variant DefVal;
};

/// Enumeration member: entry i of the string table is the text of ordinal i.
class TZQJSonEnumMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonEnumMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtEnum; }
  rtl::Byte DefVal = 0;
  TZQStringArray StrArr;
};

/// Set member: entry i of the string table is the text of set element i.
class TZQJSonEnumSetMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonEnumSetMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtEnumSet; }
  TZQStringArray StrArr;
  TZQByteArray DefBuf;
  rtl::Word Size = 0;
};

/// Member whose value is a nested object of `ObjClass`.
class TZQJSonObjMember : public TZQJSonMember {
  RTL_DECLARE_CLASS(TZQJSonObjMember, TZQJSonMember)
 public:
  using TZQJSonMember::TZQJSonMember;
  TZQJSonMemberType MType() const override { return mtJSonObj; }
  /// The class may be replaced per instance.
  bool GetDynamic() const { return GetFlag(mfDynamic); }
  void SetDynamic(bool v) { SetFlag(mfDynamic, v); }
  const rtl::TClassInfo* ObjClass = nullptr;
};

/// Member holding an option list.
class TZQJSonObjListMember : public TZQJSonObjMember {
  RTL_DECLARE_CLASS(TZQJSonObjListMember, TZQJSonObjMember)
 public:
  using TZQJSonObjMember::TZQJSonObjMember;
  TZQJSonMemberType MType() const override { return mtJSonObjList; }
};

/// Member holding lines written as a JSON array.
class TZQJSonSimpleArrayMember : public TZQJSonObjMember {
  RTL_DECLARE_CLASS(TZQJSonSimpleArrayMember, TZQJSonObjMember)
 public:
  using TZQJSonObjMember::TZQJSonObjMember;
  TZQJSonMemberType MType() const override { return mtJSonSimpleArray; }
  /// Lines are written as strings, else as integers.
  bool Quoted = false;
};

/// Member holding free name/value pairs.
class TZQJSonDynObjListMember : public TZQJSonObjMember {
  RTL_DECLARE_CLASS(TZQJSonDynObjListMember, TZQJSonObjMember)
 public:
  using TZQJSonObjMember::TZQJSonObjMember;
  TZQJSonMemberType MType() const override { return mtJSonDynObjList; }
};

/// Member holding an event function written as a raw JavaScript function.
class TZQJSonFuncMember : public TZQJSonObjMember {
  RTL_DECLARE_CLASS(TZQJSonFuncMember, TZQJSonObjMember)
 public:
  using TZQJSonObjMember::TZQJSonObjMember;
  TZQJSonMemberType MType() const override { return mtJSonFunc; }
  /// The owning class supplies a fixed script merged into the handler.
  bool GetHasFixedScript() const { return GetFlag(mfHasFixedScript); }
  void SetHasFixedScript(bool v) { SetFlag(mfHasFixedScript, v); }
  std::string FuncName;
  std::string Args;
  /// Function class; null means the plain function member class.
  const rtl::TClassInfo* FuncClass = nullptr;
};

/// The members of one option class, in registration order, with a unique,
/// case-sensitive name index.
class TZQJSonMemberList : public rtl::TCollection {
  RTL_DECLARE_CLASS(TZQJSonMemberList, rtl::TCollection)

 public:
  explicit TZQJSonMemberList(const rtl::TClassInfo* AJSonClass);
  ~TZQJSonMemberList() override;

  const rtl::TClassInfo* GetJSonClass() const { return FJSonClass; }
  /// Member by position; EListError when out of range.
  TZQJSonMember* GetItem(int AIndex) const;
  /// Member by exact name; null when absent.
  TZQJSonMember* GetItemByName(std::string_view AName) const;

  TZQJSonStringMember* AddString(const std::string& AName, const std::string& ADefault, bool AUnchangeable,
                                 bool AGenerateJSon);
  TZQJSonBooleanMember* AddBoolean(const std::string& AName, bool ADefault, bool AUnchangeable, bool AGenerateJSon);
  TZQJSonIntegerMember* AddInteger(const std::string& AName, std::int32_t ADefault, bool AUnchangeable,
                                   bool AGenerateJSon);
  TZQJSonColorMember* AddColor(const std::string& AName, const std::string& ADefault, bool AUnchangeable,
                               bool AGenerateJSon);
  TZQJSonDoubleMember* AddDouble(const std::string& AName, double ADefault, bool AUnchangeable, bool AGenerateJSon);
  TZQJSonCurrencyMember* AddCurrency(const std::string& AName, rtl::Currency ADefault, bool AUnchangeable,
                                     bool AGenerateJSon);
  TZQJSonVariantMember* AddVariant(const std::string& AName, const rtl::Variant& ADefault, bool AUnchangeable,
                                   bool AGenerateJSon);
  TZQJSonJSonMember* AddJSon(const std::string& AName, const std::string& ADefault, bool AUnchangeable,
                             bool AGenerateJSon);
  TZQJSonObjMember* AddJSonObj(const std::string& AName, const rtl::TClassInfo* AClass, bool AUnchangeable,
                               bool AGenerateJSon, bool ADynamic);
  TZQJSonObjListMember* AddJSonObjList(const std::string& AName, const rtl::TClassInfo* AListClass,
                                       bool AUnchangeable, bool AGenerateJSon, bool ADynamic);
  TZQJSonDynObjListMember* AddDynJSonObjList(const std::string& AName, bool AUnchangeable, bool AGenerateJSon);
  TZQJSonSimpleArrayMember* AddJSonSimpleArray(const std::string& AName, bool AQuoted, bool AUnchangeable,
                                               bool AGenerateJSon);
  TZQJSonEnumMember* AddEnum(const std::string& AName, const TZQStringArray& AStrings, rtl::Byte ADefault,
                             bool AUnchangeable, bool AGenerateJSon);
  /// `ADefault` holds at least `ASize` bytes of the default set (at most 32).
  TZQJSonEnumSetMember* AddEnumSet(const std::string& AName, const TZQStringArray& AStrings, const void* ADefault,
                                   rtl::Word ASize, bool AUnchangeable, bool AGenerateJSon);
  TZQJSonFuncMember* AddJSonFunc(const std::string& AName, const std::string& AArgs, const std::string& AFuncName,
                                 bool AHasFixedScript, const rtl::TClassInfo* AFuncClass, bool AUnchangeable,
                                 bool AGenerateJSon);

 private:
  friend class TZQJSonMember;
  template <class M>
  M* AddSimple(const std::string& AName, bool AUnchangeable, bool AGenerateJSon);
  template <class M>
  M* AddObject(const std::string& AName, bool AUnchangeable, bool AGenerateJSon);
  void Rekey(TZQJSonMember* AMember, const std::string& AOld, const std::string& ANew);

  const rtl::TClassInfo* FJSonClass;
  std::map<std::string, TZQJSonMember*, std::less<>> FByName;
  std::vector<TZQJSonMember*> FByPos;
  bool FClearing = false;
};

/// What is known of one option class: its member list and its published
/// properties (ancestors first, in declaration order).
class TZQJSonClassData : public rtl::TObject {
  RTL_DECLARE_CLASS(TZQJSonClassData, rtl::TObject)

 public:
  explicit TZQJSonClassData(const rtl::TClassInfo* AJSonClass);
  ~TZQJSonClassData() override;

  const rtl::TClassInfo* GetJSonClass() const { return FJSonClass; }
  TZQJSonMemberList* GetMemberList() const { return FMemberList.get(); }
  int GetPropCount() const { return static_cast<int>(FPropList.size()); }
  const std::vector<const rtl::TPropInfo*>& GetPropList() const { return FPropList; }
  /// Property by position; null when out of range.
  const rtl::TPropInfo* GetPropInfo(int AIndex) const;
  /// Number of instances that attached to this class data.
  int GetUsedCount() const { return FUsedCount.load(); }
  TZQJSonMember* GetMember(int AIndex) const { return FMemberList->GetItem(AIndex); }
  TZQJSonMember* GetMemberByName(std::string_view AName) const { return FMemberList->GetItemByName(AName); }
  int MemberCount() const { return FMemberList->GetCount(); }

  /// A diagnostic view: class name, members (name, kind, flags) and properties.
  ISuperObject ToJson() const;

 private:
  friend class TZQJSonClassList;
  const rtl::TClassInfo* FJSonClass;
  std::unique_ptr<TZQJSonMemberList> FMemberList;
  std::vector<const rtl::TPropInfo*> FPropList;
  std::atomic<int> FUsedCount{0};
  std::exception_ptr FBuildError;
  bool FBuilt = false;
};

/// The process-wide cache of class data, keyed by class. Lookup, creation and
/// the class's `AddMembers` run under one lock, so each list is built once.
class TZQJSonClassList {
 public:
  TZQJSonClassList() = default;
  TZQJSonClassList(const TZQJSonClassList&) = delete;
  TZQJSonClassList& operator=(const TZQJSonClassList&) = delete;

  /// The cache key of a class: its address as "%p".
  static std::string _KeyOf(const rtl::TClassInfo* AClass);
  /// Class data of a class, or null while none was built.
  TZQJSonClassData* GetItemByClass(const rtl::TClassInfo* AClass) const;
  /// Finds the class data of `AClass`, building it with `ABuild` (which
  /// registers the members) the first time. A build that failed raises the same
  /// error for every later request. `ACountUse` adds one to `UsedCount`.
  TZQJSonClassData* Attach(const rtl::TClassInfo* AClass, const std::function<void(TZQJSonClassData*)>& ABuild,
                           bool ACountUse);
  int GetCount() const;

 private:
  mutable std::recursive_mutex FLock;
  std::map<const rtl::TClassInfo*, std::unique_ptr<TZQJSonClassData>> FItems;
};

/// The member cache of the process.
TZQJSonClassList& ZQJSonClassList();

/// One entry of an option object's instance list.
class TIWZQJSonInstItem : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJSonInstItem, rtl::TCollectionItem)

 public:
  explicit TIWZQJSonInstItem(rtl::TCollection* Collection);
  ~TIWZQJSonInstItem() override;
  TZQJSonMember* GetMember() const { return FMember; }
  /// Sets the descriptor; another entry of the same member raises.
  void SetMember(TZQJSonMember* AValue);

 private:
  TZQJSonMember* FMember = nullptr;
};

/// Instance entry owning the sub-object of an object-valued member; the
/// sub-object is created on first use.
class TIWZQJSonInstObjItem : public TIWZQJSonInstItem {
  RTL_DECLARE_CLASS(TIWZQJSonInstObjItem, TIWZQJSonInstItem)

 public:
  using TIWZQJSonInstItem::TIWZQJSonInstItem;
  ~TIWZQJSonInstObjItem() override;
  rtl::TObject* GetObj() const { return FObj; }
  void SetObj(rtl::TObject* AValue) { FObj = AValue; }
  /// The class the sub-object is created of: the member's.
  virtual const rtl::TClassInfo* GetObjClass() const;
  virtual void SetObjClass(const rtl::TClassInfo* /*AValue*/) {}
  /// Frees the sub-object; the next access creates a new one.
  void FreeObj();

 private:
  rtl::TObject* FObj = nullptr;
};

/// Instance entry of a dynamic member: it may carry its own class.
class TIWZQJSonInstObjDynItem : public TIWZQJSonInstObjItem {
  RTL_DECLARE_CLASS(TIWZQJSonInstObjDynItem, TIWZQJSonInstObjItem)

 public:
  using TIWZQJSonInstObjItem::TIWZQJSonInstObjItem;
  const rtl::TClassInfo* GetObjClass() const override;
  void SetObjClass(const rtl::TClassInfo* AValue) override { FObjClass = AValue; }

 private:
  const rtl::TClassInfo* FObjClass = nullptr;
};

/// The sub-objects of one option object, one entry per object-valued member,
/// indexed by the member's position (the same in a class and its descendants).
class TIWZQJSonInstList : public rtl::TCollection {
  RTL_DECLARE_CLASS(TIWZQJSonInstList, rtl::TCollection)

 public:
  TIWZQJSonInstList();
  ~TIWZQJSonInstList() override;
  /// Creates the entry of an object-valued member (a dynamic entry when the
  /// member is dynamic); an existing entry is returned as it is.
  TIWZQJSonInstObjItem* AddObj(TZQJSonObjMember* AMember);
  /// The entry of a member (by its position); null when absent. An object
  /// has a handful of entries at most: they are searched in order.
  TIWZQJSonInstItem* GetItemByMember(const TZQJSonMember* AMember) const;
};

}  // namespace zq
