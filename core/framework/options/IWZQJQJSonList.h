// The array-like and map-like members of option objects: option lists (option
// objects of one class, written as an array, a merged object or in column
// form), simple arrays (lines written as strings or integers) and free
// name/value lists (written as one object). A change during a callback queues
// the member in the owner's setter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/framework/options/IWZQJQJSon.h"

namespace zq {

/// A list of option objects of one item class.
class TIWZQJSonList : public rtl::TCollection, public IIWZQFuncAdapter, public IIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSonList, rtl::TCollection)

 public:
  /// The list of `AItemClass` items owned by `AOwner` as `APropName`.
  TIWZQJSonList(rtl::TPersistent* AOwner, const std::string& APropName, const rtl::TClassInfo* AItemClass,
                int AIndexCount = 0);
  /// The virtual constructor; every list class passes its own item class.
  TIWZQJSonList(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJSonList() override;
  void AfterConstruction() override;

  /// Adds the (owner, property name) virtual constructor to every list class.
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    if constexpr (std::is_constructible_v<T, rtl::TPersistent*, std::string>)
      b.template Constructor<TIWZQJSonList, rtl::TPersistent*, std::string>();
  }

  TIWZQJSon* Add() { return rtl::As<TIWZQJSon>(rtl::TCollection::Add()); }
  TIWZQJSon* Insert(int AIndex) { return rtl::As<TIWZQJSon>(rtl::TCollection::Insert(AIndex)); }
  TIWZQJSon* GetItem(int AIndex) const { return dynamic_cast<TIWZQJSon*>(rtl::TCollection::GetItem(AIndex)); }

  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TZQJSonObjListMember* GetMember() const { return FMember; }
  void SetMember(TZQJSonObjListMember* AValue) { FMember = AValue; }
  /// Column form: one object whose members are arrays, one value per item.
  bool GetColumnForm() const { return FFlags & 1u; }
  void SetColumnForm(bool AValue) { FFlags = AValue ? (FFlags | 1u) : (FFlags & ~1u); }
  /// Object form: the items' objects merged into one.
  bool GetObjectForm() const { return FFlags & 2u; }
  void SetObjectForm(bool AValue) { FFlags = AValue ? (FFlags | 2u) : (FFlags & ~2u); }

  IIWZQJSContainer* GetZQJSContainer() override;
  rtl::TComponent* GetImplComponent() override;
  std::string GetPropName() override { return FPropName; }
  std::string GetHTMLName() override;
  std::string GetIWCLName() override;
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

  bool GetIsStored() override { return GetCount() > 0; }
  void ResetProps() override { rtl::TCollection::Clear(); }
  ISuperObject GetJSon() override { return GetJSonEx(false, false, nullptr, false); }
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;
  void Assign(rtl::TPersistent* Source) override;

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  rtl::TPersistent* FOwner;
  TZQJSonObjListMember* FMember = nullptr;
  std::string FPropName;
  rtl::Byte FFlags = 0;
  IIWZQJSContainer* FDisabledContainer = nullptr;
  bool FConstructed = false;
};

/// Lines written as a JSON array of strings (quoted) or integers.
class TIWZQJSonSimpleArray : public rtl::TStringList, public IIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSonSimpleArray, rtl::TStringList)

 public:
  TIWZQJSonSimpleArray(rtl::TPersistent* AOwner, TZQJSonSimpleArrayMember* AMember);
  ~TIWZQJSonSimpleArray() override;
  void AfterConstruction() override;
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TZQJSonSimpleArrayMember* GetMember() const { return FMember; }
  IIWZQJSContainer* GetZQJSContainer();

  bool GetIsStored() override { return GetCount() > 0; }
  void ResetProps() override { Clear(); }
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
  /// Whether the lines are exactly `ALines`, in that order (the stored test
  /// of a list that starts with lines of its own).
  bool SameLines(const std::vector<std::string>& ALines) const;
  /// Replaces the lines with `ALines`.
  void SetLines(const std::vector<std::string>& ALines);

 protected:
  void Changed() override;

 private:
  rtl::TPersistent* FOwner;
  TZQJSonSimpleArrayMember* FMember;
  IIWZQJSContainer* FDisabledContainer = nullptr;
  bool FConstructed = false;
};

class TIWZQJSonDynObjList;

/// One free name/value pair.
class TIWZQJSonDynObjItem : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJSonDynObjItem, rtl::TCollectionItem)

 public:
  explicit TIWZQJSonDynObjItem(rtl::TCollection* Collection);
  ~TIWZQJSonDynObjItem() override;
  void AfterConstruction() override;
  const std::string& GetName() const { return FName; }
  /// Stores the name unchanged; a name the list has raises EStringListError.
  void SetName(const std::string& AValue);
  const rtl::Variant& GetValue() const { return FValue; }
  void SetValue(const rtl::Variant& AValue);
  TIWZQJSonDynObjList* GetList() const;
  void Assign(rtl::TPersistent* Source) override;

 private:
  std::string FName;
  rtl::Variant FValue;
  IIWZQJSContainer* FDisabledContainer = nullptr;
  bool FConstructed = false;
};

/// Free name/value pairs written as one JSON object.
class TIWZQJSonDynObjList : public rtl::TCollection, public IIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSonDynObjList, rtl::TCollection)

 public:
  TIWZQJSonDynObjList(rtl::TPersistent* AOwner, TZQJSonDynObjListMember* AMember);
  ~TIWZQJSonDynObjList() override;
  void AfterConstruction() override;
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TZQJSonDynObjListMember* GetMember() const { return FMember; }
  IIWZQJSContainer* GetZQJSContainer();
  TIWZQJSonDynObjItem* Add() { return static_cast<TIWZQJSonDynObjItem*>(rtl::TCollection::Add()); }
  TIWZQJSonDynObjItem* Insert(int AIndex) { return static_cast<TIWZQJSonDynObjItem*>(rtl::TCollection::Insert(AIndex)); }
  TIWZQJSonDynObjItem* GetItem(int AIndex) const { return static_cast<TIWZQJSonDynObjItem*>(rtl::TCollection::GetItem(AIndex)); }
  /// Item by exact name; null when absent.
  TIWZQJSonDynObjItem* GetItemByName(std::string_view AName) const;
  /// Adds a pair.
  TIWZQJSonDynObjItem* AddPair(const std::string& AName, const rtl::Variant& AValue);

  bool GetIsStored() override { return GetCount() > 0; }
  void ResetProps() override { rtl::TCollection::Clear(); }
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
  void Assign(rtl::TPersistent* Source) override;
  /// Change handling shared by the list and its items.
  void ContentChanged();

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  friend class TIWZQJSonDynObjItem;
  rtl::TPersistent* FOwner;
  TZQJSonDynObjListMember* FMember;
  std::map<std::string, TIWZQJSonDynObjItem*, std::less<>> FByName;
  IIWZQJSContainer* FDisabledContainer = nullptr;
  bool FConstructed = false;
  bool FClearing = false;
};

}  // namespace zq
