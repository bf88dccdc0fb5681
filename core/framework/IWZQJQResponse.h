// Response queues and the script builder. A control collects the JavaScript it
// sends to the browser in response lists: plain scripts, keyed events whose
// script is asked for only when the list is written, and setters (one per
// option object, collecting the members it will apply in the browser).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/framework/IWZQJQFrameworkIntf.h"
#include "platform/classes/Classes.h"

namespace zq {

class TIWZQJSon;
class TZQJSonMember;
class TIWZQResponseSetter;

/// A string list that builds JavaScript line by line. Its text ends every line
/// with CR LF in JavaScript debug mode and with one blank otherwise.
class TIWZQJScript : public rtl::TStringList {
  RTL_DECLARE_CLASS(TIWZQJScript, rtl::TStringList)

 public:
  TIWZQJScript() = default;
  /// Formats a line (the platform's Format) and appends it; answers its position.
  int AddF(std::string_view S, rtl::TVarRecs Args);
  /// Formats a line and inserts it at `AIndex`.
  void InsertF(int AIndex, std::string_view S, rtl::TVarRecs Args);
  /// Appends `S` to line `AIndex` (negative: the last line); nothing when empty.
  void ConcatLine(std::string_view S, int AIndex = -1);
  std::string GetText() const override;
  void SetText(std::string_view AText) override { rtl::TStringList::SetText(AText); }
};

/// Base of the items of a response list.
class TIWZQResponseItem : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQResponseItem, rtl::TCollectionItem)
 public:
  explicit TIWZQResponseItem(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}
};

/// A plain script.
class TIWZQResponseScript : public TIWZQResponseItem {
  RTL_DECLARE_CLASS(TIWZQResponseScript, TIWZQResponseItem)
 public:
  using TIWZQResponseItem::TIWZQResponseItem;
  const std::string& GetScript() const { return FScript; }
  void SetScript(const std::string& AValue) { FScript = AValue; }

 private:
  std::string FScript;
};

/// An event whose script is asked for when the list is written.
class TIWZQResponseEvent : public TIWZQResponseItem {
  RTL_DECLARE_CLASS(TIWZQResponseEvent, TIWZQResponseItem)
 public:
  using TIWZQResponseItem::TIWZQResponseItem;
  const std::string& GetPropName() const { return FPropName; }
  void SetPropName(const std::string& AValue) { FPropName = AValue; }
  const TIWZQAjaxReponseScriptEvent& GetEvent() const { return FEvent; }
  void SetEvent(const TIWZQAjaxReponseScriptEvent& AValue) { FEvent = AValue; }
  /// "%s-%p.%p": the lower-case property name, the method's object and code.
  static std::string KeyOf(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent);
  std::string GetKey() const { return KeyOf(FPropName, FEvent); }

 private:
  std::string FPropName;
  TIWZQAjaxReponseScriptEvent FEvent;
};

/// One changed member queued in a setter.
class TIWZQResponseMember : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQResponseMember, rtl::TCollectionItem)
 public:
  explicit TIWZQResponseMember(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}
  TZQJSonMember* GetMember() const { return FMember; }
  void SetMember(TZQJSonMember* AValue);
  class TIWZQResponseMemberList* GetList() const;

 private:
  TZQJSonMember* FMember = nullptr;
};

/// The changed members of one setter, each once, in the order of first change.
/// `Processed` counts how many listed members a writer pass met.
class TIWZQResponseMemberList : public rtl::TCollection {
  RTL_DECLARE_CLASS(TIWZQResponseMemberList, rtl::TCollection)

 public:
  explicit TIWZQResponseMemberList(TIWZQResponseSetter* ASetter);
  ~TIWZQResponseMemberList() override;
  TIWZQResponseSetter* GetSetter() const { return FSetter; }
  /// The entry of `AMember`, added when absent.
  TIWZQResponseMember* Add(TZQJSonMember* AMember);
  TIWZQResponseMember* GetItem(int AIndex) const { return static_cast<TIWZQResponseMember*>(rtl::TCollection::GetItem(AIndex)); }
  /// The entry of a member; null when absent.
  TIWZQResponseMember* GetItemByMember(const TZQJSonMember* AMember) const;
  /// Frees the entry of `AMember`; answers whether there was one.
  bool Remove(const TZQJSonMember* AMember);
  int GetProcessed() const { return FProcessed; }
  void SetProcessed(int AValue) { FProcessed = AValue; }

 private:
  friend class TIWZQResponseMember;
  TIWZQResponseSetter* FSetter;
  std::map<const TZQJSonMember*, TIWZQResponseMember*> FByMember;
  int FProcessed = 0;
  bool FClearing = false;
};

/// The setter of one option object: the members it will apply in the browser.
class TIWZQResponseSetter : public TIWZQResponseItem {
  RTL_DECLARE_CLASS(TIWZQResponseSetter, TIWZQResponseItem)
 public:
  explicit TIWZQResponseSetter(rtl::TCollection* Collection);
  ~TIWZQResponseSetter() override;
  TIWZQJSon* GetJSonObj() const { return FJSonObj; }
  void SetJSonObj(TIWZQJSon* AValue) { FJSonObj = AValue; }
  TIWZQResponseMemberList* GetMembers() const { return FMembers.get(); }
  /// Lets the option object write its setter lines; answers their text.
  std::string GetScript();

 private:
  TIWZQJSon* FJSonObj = nullptr;
  std::unique_ptr<TIWZQResponseMemberList> FMembers;
  std::unique_ptr<TIWZQJScript> FScript;
};

/// A control's queue of scripts, events and setters for one response.
class TIWZQResponseList : public rtl::TCollection, public IIWZQDispatchList {
  RTL_DECLARE_CLASS(TIWZQResponseList, rtl::TCollection)

 public:
  TIWZQResponseList();
  ~TIWZQResponseList() override;

  TIWZQResponseItem* GetItem(int AIndex) const { return static_cast<TIWZQResponseItem*>(rtl::TCollection::GetItem(AIndex)); }
  int GetItemCount() override { return GetCount(); }
  /// Clears the items and the processed mark.
  void Reset();
  /// Appends a script item (no duplicate check).
  TIWZQResponseScript* AddScript(const std::string& AScript);
  /// Appends an event item.
  TIWZQResponseEvent* AddEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent);
  /// Finds or adds the setter of `AJSonObj` and the entry of `AMember` in it.
  TIWZQResponseMember* AddMember(TIWZQJSon* AJSonObj, TZQJSonMember* AMember);
  TIWZQResponseEvent* GetItemByEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) const;
  TIWZQResponseSetter* GetItemByJSonObj(const TIWZQJSon* AJSonObj) const;

  bool GetProcessed() override { return FProcessed; }
  void SetProcessed(bool AValue) override { FProcessed = AValue; }
  /// The queued texts, each trimmed and ended with ";", joined; empty once processed.
  std::string GetScript() override;
  void Clear() override { Reset(); }
  rtl::TObject* AddResponseScript(const std::string& AScript) override { return AddScript(AScript); }
  /// The existing item of the same name (any case) and method, else a new one.
  rtl::TObject* AddResponseEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) override;
  rtl::TObject* AddResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) override;

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  std::multimap<std::string, TIWZQResponseItem*> FByKey;
  bool FProcessed = false;
};

}  // namespace zq
