// Response queues and the script builder. A control collects the JavaScript it
// sends to the browser in response lists: plain scripts, keyed events whose
// script is asked for only when the list is written, and setters (one per
// option object, collecting the members it will apply in the browser).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/Classes.h"

namespace zq {

class TIWZQJSon;
class TZQJSonMember;
class TIWZQResponseSetter;

/// How a JSON value is written into script: the two dialects of the option
/// writer.
enum class TZQJsonDialect {
  OptionLiteral,  ///< an option object literal: bare names, escaped, indented in debug mode
  Setter          ///< a setter's value: quoted names, full escaping, one line
};

/// Writes one piece of script from typed parts, so that text can reach a
/// script only as a string literal: `Str` (the one escaper), `Json` (the
/// option writer) or `Code` (script the system itself wrote: names of
/// functions, selectors already built by a writer, punctuation).
class TZQScriptWriter {
 public:
  TZQScriptWriter() = default;
  explicit TZQScriptWriter(std::string_view code) : FText(code) {}
  TZQScriptWriter& Code(std::string_view code) {
    FText.append(code);
    return *this;
  }
  /// `text` as a JavaScript string literal in double quotes (or in the
  /// quotes `quote` names: '\'').
  TZQScriptWriter& Str(std::string_view text, char quote = '"');
  TZQScriptWriter& Json(const ISuperObject& value, TZQJsonDialect dialect);
  TZQScriptWriter& Bool(bool value) { return Code(value ? "true" : "false"); }
  TZQScriptWriter& Int(long long value) { return Code(std::to_string(value)); }
  /// The debug line break (TIWZQJScript::LineBreak).
  TZQScriptWriter& Break();
  const std::string& Text() const { return FText; }
  std::string Take() { return std::move(FText); }

 private:
  std::string FText;
};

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
  /// The line break of generated script: CR LF with the debug switch on,
  /// else nothing (scripts written as one line).
  static const std::string& LineBreak();
};

/// Base of the items of a response list; an item that can be found again
/// keeps its key in the list's index.
class TIWZQResponseItem : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQResponseItem, TZQIndexedCollectionItem)
 public:
  explicit TIWZQResponseItem(rtl::TCollection* Collection) : TZQIndexedCollectionItem(Collection) {}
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
  /// Stores the name and keys the item again.
  void SetPropName(const std::string& AValue);
  const TIWZQAjaxReponseScriptEvent& GetEvent() const { return FEvent; }
  /// Stores the method and keys the item again.
  void SetEvent(const TIWZQAjaxReponseScriptEvent& AValue);
  /// "%s-%p.%p": the lower-case property name, the method's object and code.
  static std::string KeyOf(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent);
  std::string GetKey() const { return KeyOf(FPropName, FEvent); }
  /// The collection's keyed lookup stays callable beside the event's own key.
  using TIWZQResponseItem::GetKey;

 private:
  void UpdateKey();
  std::string FPropName;
  TIWZQAjaxReponseScriptEvent FEvent;
};

/// One changed member queued in a setter.
class TIWZQResponseMember : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQResponseMember, TZQIndexedCollectionItem)
 public:
  explicit TIWZQResponseMember(rtl::TCollection* Collection) : TZQIndexedCollectionItem(Collection) {}
  TZQJSonMember* GetMember() const { return FMember; }
  /// Re-keys the entry from the previous member to `AValue`; a member the
  /// list already holds raises EStringListError and changes nothing.
  void SetMember(TZQJSonMember* AValue);
  class TIWZQResponseMemberList* GetList() const;

 private:
  TZQJSonMember* FMember = nullptr;
};

/// The changed members of one setter, each once, in the order of first change.
/// `Processed` counts how many listed members a writer pass met.
class TIWZQResponseMemberList : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQResponseMemberList, TZQIndexedCollection)

 public:
  explicit TIWZQResponseMemberList(TIWZQResponseSetter* ASetter);
  TIWZQResponseSetter* GetSetter() const { return FSetter; }
  /// The entry of `AMember`, added when absent.
  TIWZQResponseMember* Add(TZQJSonMember* AMember);
  TIWZQResponseMember* GetItem(int AIndex) const { return static_cast<TIWZQResponseMember*>(TZQIndexedCollection::GetItem(AIndex)); }
  /// The entry of a member; null when absent.
  TIWZQResponseMember* GetItemByMember(const TZQJSonMember* AMember) const;
  /// Frees the entry of `AMember`; answers whether there was one.
  bool Remove(const TZQJSonMember* AMember);
  int GetProcessed() const { return FProcessed; }
  void SetProcessed(int AValue) { FProcessed = AValue; }

 protected:
  /// Member keys are addresses: compared exactly, each member once.
  bool KeyCaseSensitive(std::uint8_t) override { return true; }
  rtl::TDuplicates KeyDuplicates(std::uint8_t) override { return rtl::dupError; }

 private:
  TIWZQResponseSetter* FSetter;
  int FProcessed = 0;
};

/// The setter of one option object: the members it will apply in the browser.
class TIWZQResponseSetter : public TIWZQResponseItem {
  RTL_DECLARE_CLASS(TIWZQResponseSetter, TIWZQResponseItem)
 public:
  explicit TIWZQResponseSetter(rtl::TCollection* Collection);
  ~TIWZQResponseSetter() override;
  TIWZQJSon* GetJSonObj() const { return FJSonObj; }
  /// Stores the option object and keys the item by its address.
  void SetJSonObj(TIWZQJSon* AValue);
  TIWZQResponseMemberList* GetMembers() const { return FMembers.get(); }
  /// Lets the option object write its setter lines; answers their text.
  std::string GetScript();

 private:
  TIWZQJSon* FJSonObj = nullptr;
  std::unique_ptr<TIWZQResponseMemberList> FMembers;
  std::unique_ptr<TIWZQJScript> FScript;
};

/// A control's queue of scripts, events and setters for one response.
class TIWZQResponseList : public TZQIndexedCollection, public IIWZQDispatchList {
  RTL_DECLARE_CLASS(TIWZQResponseList, TZQIndexedCollection)

 public:
  TIWZQResponseList();

  TIWZQResponseItem* GetItem(int AIndex) const { return static_cast<TIWZQResponseItem*>(TZQIndexedCollection::GetItem(AIndex)); }
  int GetItemCount() override { return GetCount(); }
  /// Clears the items and the processed mark.
  void Reset();
  /// Appends a script item (no duplicate check).
  TIWZQResponseScript* AddScript(const std::string& AScript);
  /// Appends an event item.
  TIWZQResponseEvent* AddEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent);
  /// Finds or adds the setter of `AJSonObj` and the entry of `AMember` in it.
  TIWZQResponseMember* AddMember(TIWZQJSon* AJSonObj, TZQJSonMember* AMember);
  /// The event item of the name (any case) and method; null when absent.
  TIWZQResponseEvent* GetItemByEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) const;
  /// The setter item of an option object; null when absent.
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
  /// Keys are exact texts; equal keys may stand side by side.
  bool KeyCaseSensitive(std::uint8_t) override { return true; }

 private:
  /// The first item of class `T` under `AKey` in the key index.
  template <class T>
  T* FindByKey(const std::string& AKey) const;
  bool FProcessed = false;
};

/// The two response lists a control or component queues its scripts in: one
/// for the running callback, one for the next full render. Both are created
/// on first use.
class TZQResponseQueues {
 public:
  TIWZQResponseList* GetAjax();
  TIWZQResponseList* GetSubmit();
  /// The list as the dispatcher sees it; null when not yet created and
  /// `ACreate` is false.
  IIWZQDispatchList* GetAjaxIntf(bool ACreate) { return ACreate ? GetAjax() : FAjax.get(); }
  IIWZQDispatchList* GetSubmitIntf(bool ACreate) { return ACreate ? GetSubmit() : FSubmit.get(); }
  /// Frees both lists (the submit list first).
  void Reset();

 private:
  std::unique_ptr<TIWZQResponseList> FAjax;
  std::unique_ptr<TIWZQResponseList> FSubmit;
};

}  // namespace zq
