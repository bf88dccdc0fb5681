// Event functions and browser parameters. An event object describes one
// browser event of a widget: the developer's script, an optional condition,
// the values to send from the browser and the server handler. It writes the
// JavaScript handler that runs the script and then calls the server with the
// event's property path ("ajaxevent") by callback or by a full submit.
#pragma once

#include <memory>
#include <functional>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "platform/classes/Classes.h"

namespace zq {

class TIWZQFunc;
class TIWZQBrowserParams;

/// A lock indicator item as an event object sees it: the item shown while the
/// event's callback runs.
class IIWZQLockIndicatorItem {
 public:
  virtual ~IIWZQLockIndicatorItem() = default;
  /// The lock indicator component that owns the item.
  virtual rtl::TComponent* GetLockIndicator() = 0;
  /// Position of the item among its indicator's items.
  virtual int GetItemPosition() = 0;
  /// True when the indicator is owned by the server controller.
  virtual bool GetOwnedByServerController() = 0;
  /// The event object starts or stops using the item. When the item goes
  /// away it calls `SetIndicatorItem(nullptr)` on every event using it.
  virtual void AddEventFunc(TIWZQFunc* AFunc) = 0;
  virtual void RemoveEventFunc(TIWZQFunc* AFunc) = 0;
};

/// A lock indicator component as an event object sees it.
class IIWZQLockIndicator {
 public:
  virtual ~IIWZQLockIndicator() = default;
  virtual int GetIndicatorItemCount() = 0;
  virtual IIWZQLockIndicatorItem* GetIndicatorItem(int AIndex) = 0;
};

/// One value sent from the browser with an event.
class TIWZQBrowserParam : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQBrowserParam, TZQIndexedCollectionItem)

 public:
  explicit TIWZQBrowserParam(rtl::TCollection* Collection);
  void AfterConstruction() override;
  /// The request parameter name.
  const std::string& GetServerName() const { return FServerName; }
  /// Refuses empty names and names with "="; a name the collection has (any
  /// case) raises EStringListError and leaves the parameter as it was.
  /// Otherwise re-keys the collection's name index from the old name.
  void SetServerName(const std::string& AValue);
  /// The JavaScript expression evaluated in the browser.
  const std::string& GetBrowserScript() const { return FBrowserScript; }
  void SetBrowserScript(const std::string& AValue) { FBrowserScript = AValue; }
  /// Send the value as JSON text.
  bool GetSendJSon() const { return FSendJSon; }
  void SetSendJSon(bool AValue) { FSendJSon = AValue; }
  TIWZQBrowserParams* GetParams() const;
  std::string GetDisplayName() const override;
  void Assign(rtl::TPersistent* Source) override;

 private:
  std::string FServerName;
  std::string FBrowserScript;
  bool FSendJSon = false;
};

/// The browser parameters of an event: an indexed collection with one
/// unique, case-insensitive index on the parameters' names.
class TIWZQBrowserParams : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQBrowserParams, TZQIndexedCollection)

 public:
  /// Index number of the name index.
  static constexpr std::uint8_t NameIndex = 0;

  explicit TIWZQBrowserParams(TIWZQFunc* AFunc);
  ~TIWZQBrowserParams() override;
  TIWZQFunc* GetFunc() const { return FFunc; }
  /// The event object: property paths and form files walk up through it.
  rtl::TPersistent* GetOwner() const override;
  TIWZQBrowserParam* Add() { return static_cast<TIWZQBrowserParam*>(rtl::TCollection::Add()); }
  TIWZQBrowserParam* Insert(int AIndex) { return static_cast<TIWZQBrowserParam*>(rtl::TCollection::Insert(AIndex)); }
  TIWZQBrowserParam* GetItem(int AIndex) const { return static_cast<TIWZQBrowserParam*>(TZQIndexedCollection::GetItem(AIndex)); }
  /// Parameter by name, any case; null when absent.
  TIWZQBrowserParam* GetItemByName(std::string_view AName) const;
  /// Adds a parameter with a name and expression.
  TIWZQBrowserParam* AddParam(const std::string& AServerName, const std::string& ABrowserScript, bool ASendJSon = false);

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return false; }
  rtl::TDuplicates KeyDuplicates(std::uint8_t) override { return rtl::dupError; }
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  TIWZQFunc* FFunc;
  bool FClearing = false;
};

/// The parts a generated event handler is made of. They are filled in by the
/// handler's classes and joined once, in this order.
struct TZQHandlerParts {
  std::string Head;     ///< the declaration, up to and including its "{" ("" when the script has none)
  std::string Before;   ///< fixed script that runs first
  std::string Body;     ///< the developer's script
  std::string Call;     ///< the server call
  std::string BodyEnd;  ///< the developer's line break before the closing brace
  std::string After;    ///< fixed script that runs last
  std::string Tail;     ///< the closing brace and whatever followed it
  bool Empty() const;
  std::string Join() const;
  /// Adds fixed script, first or last in the body; the handler ends with its
  /// closing brace. A handler without declaration stays as it is; an empty
  /// one gets `ADecl` as its declaration.
  void AddFixed(const std::string& AFixed, bool ABefore, const std::string& ADecl);
};


/// The plain event object, published by controls and option objects.
class TIWZQFunc : public rtl::TInterfacedPersistent {
  RTL_DECLARE_CLASS(TIWZQFunc, rtl::TInterfacedPersistent)

 public:
  /// `AOwner` must implement IIWZQFuncAdapter.
  TIWZQFunc(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQFunc() override;
  void AfterConstruction() override;

  rtl::TPersistent* GetOwner() const override { return FOwner; }
  rtl::TPersistent* GetOwnerObj() const { return FOwner; }
  const std::string& GetPropName() const { return FPropName; }
  IIWZQJSContainer* GetZQJSContainer();
  IIWZQFuncAdapter* GetIWFuncAdapter() const;

  const std::string& GetScript() const { return FScript; }
  void SetScript(const std::string& AValue);
  const std::string& GetCondition() const;
  void SetCondition(const std::string& AValue);
  bool GetAjax() const { return FFlags & 1u; }
  void SetAjax(bool AValue) { SetFlagBit(0, AValue); }
  bool GetAjaxQueued() const { return FFlags & 2u; }
  void SetAjaxQueued(bool AValue) { SetFlagBit(1, AValue); }
  bool GetAjaxAppend() const { return FFlags & 4u; }
  void SetAjaxAppend(bool AValue) { SetFlagBit(2, AValue); }
  bool GetSendAllArguments() const { return FFlags & 8u; }
  void SetSendAllArguments(bool AValue) { SetFlagBit(3, AValue); }

  TIWZQBrowserParams* GetBrowserParams();
  virtual void SetBrowserParams(TIWZQBrowserParams* AValue);
  TIWZQBrowserParams* GetInternalBrowserParams();
  virtual TIWZQEvent GetOnEvent() const { return FOnEvent; }
  virtual void SetOnEvent(const TIWZQEvent& AValue);
  virtual rtl::TNotifyEvent GetOnSimpleEvent() const { return FRare ? FRare->OnSimpleEvent : rtl::TNotifyEvent(); }
  virtual void SetOnSimpleEvent(const rtl::TNotifyEvent& AValue) {
    if (FRare || AValue.Assigned()) Rare().OnSimpleEvent = AValue;
  }
  rtl::TComponent* GetSimpleEventSender() const { return FRare ? FRare->SimpleEventSender : nullptr; }
  void SetSimpleEventSender(rtl::TComponent* AValue) {
    if (FRare || AValue) Rare().SimpleEventSender = AValue;
  }
  rtl::TStrings* GetParams() const { return FParams; }
  void SetParams(rtl::TStrings* AValue) { FParams = AValue; }

  virtual bool GetIsLoading();
  virtual std::string GetArguments() { return {}; }
  virtual bool GetHasScript();
  /// The handler script; `ADecl` asks for the function declaration.
  virtual std::string GetScript(bool ADecl);
  virtual std::string GetScriptDeclaration(bool ADecl);
  /// The handler script: its parts (GetHandlerParts) joined.
  virtual std::string GetBaseScript(bool ADecl);
  /// The parts of the handler script (design mode: none).
  virtual void GetHandlerParts(bool ADecl, TZQHandlerParts& AParts);
  /// The path of the event from its control: "JQButtonOptions.OnClick".
  virtual std::string GetEventID();
  virtual void CheckGenerateAjaxResponse() {}
  virtual void ResetProps();
  /// The path of the OnEvent property: the event path followed by ".OnEvent".
  std::string GetPropPath();
  /// The script with declaration; writing it raises "Cannot change ScriptToExecute!".
  std::string GetScriptToExecute() { return GetScript(true); }
  void SetScriptToExecute(const std::string& AValue);
  std::string EmptyScript();
  std::string ScriptToHTML();
  std::string RequestScript();
  /// "DoAjaxRequest".
  static std::string IWEventName() { return "DoAjaxRequest"; }
  /// Calls OnEvent when assigned.
  void CallEventOnServer(rtl::TObject* Sender, rtl::TStrings* AParams);
  /// From a callback handler: answers the callback with a full post of the
  /// form for this event ("submitevent" plus the browser parameters' values
  /// taken from `AParams`), so the same event runs again as a submit.
  /// Raises outside a callback and when `AParams` has no "ajaxevent".
  void FullSubmit(rtl::TStrings* AParams);
  void Assign(rtl::TPersistent* Source) override;

  rtl::TComponent* GetIndicator() const;
  void SetIndicator(rtl::TComponent* AValue);
  int GetIndicatorIndex() const;
  void SetIndicatorIndex(int AValue);
  IIWZQLockIndicatorItem* GetIndicatorItem() const { return FRare ? FRare->IndicatorItem : nullptr; }
  void SetIndicatorItem(IIWZQLockIndicatorItem* AValue);

 protected:
  /// Reads what older form files stored under names no longer published:
  /// "AjaxAsync" into AjaxQueued, any other name as "name=script" lines
  /// that become browser parameters.
  void DefineProperties(rtl::TFiler* Filer) override;
  void SetFlagBit(int ABit, bool AValue);
  rtl::TComponent* OwningComponent() const;
  bool IsDesigning() const;

 private:
  rtl::TPersistent* FOwner;
  std::string FPropName;
  /// What few handlers set, made on first write.
  struct TRareSettings {
    std::string Condition;
    rtl::TComponent* SimpleEventSender = nullptr;
    rtl::TNotifyEvent OnSimpleEvent;
    IIWZQLockIndicatorItem* IndicatorItem = nullptr;
    int PendingIndicatorIndex = -1;
  };
  TRareSettings& Rare();

  std::string FScript;
  rtl::Byte FFlags = 0;
  std::unique_ptr<TIWZQBrowserParams> FInternalBrowserParams;
  std::unique_ptr<TIWZQBrowserParams> FBrowserParams;
  TIWZQEvent FOnEvent;
  std::unique_ptr<TRareSettings> FRare;
  rtl::TStrings* FParams = nullptr;
  IIWZQJSContainer* FDisabledContainer = nullptr;
  bool FConstructed = false;
};

/// An event object with fixed argument names ("event"), not an option
/// member: the click of an item's picture, of a toolbar's button. Its owner
/// (IIWZQFuncAdapter::GetFixedScript) may add script of its own before or
/// after the developer's; with such a script the handler is written even
/// without a developer script. The server handler is called by callback.
class TIWZQClickFunc : public TIWZQFunc {
  RTL_DECLARE_CLASS(TIWZQClickFunc, TIWZQFunc)

 public:
  TIWZQClickFunc(rtl::TPersistent* AOwner, const std::string& APropName, const std::string& AArgs);
  std::string GetArguments() override { return FArgs; }
  /// "function(<args>){" for a full declaration, else "{".
  std::string GetScriptDeclaration(bool ADecl) override;
  /// The owner's fixed script ("" for none); `ABefore` tells where it goes.
  virtual std::string GetClickFixedScript(bool& ABefore);
  void GetHandlerParts(bool ADecl, TZQHandlerParts& AParts) override;

 private:
  std::string FArgs;
};

/// The function member of an option object: its JSON value is the handler,
/// written raw into the widget's literal.
class TIWZQJSonFunc : public TIWZQFunc, public IIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJSonFunc, TIWZQFunc)

 public:
  TIWZQJSonFunc(TIWZQJSon* AJSonObj, const std::string& APropName, TZQJSonFuncMember* AMember);

  /// Adds the (owner, property name, member) virtual constructor.
  template <class T>
  static void DeclareFactories(rtl::TClassBuilder<T>& b) {
    if constexpr (std::is_constructible_v<T, TIWZQJSon*, std::string, TZQJSonFuncMember*>)
      b.template Constructor<TIWZQJSonFunc, TIWZQJSon*, std::string, TZQJSonFuncMember*>();
  }

  TZQJSonFuncMember* GetMember() const { return FMember; }
  TIWZQJSon* GetJSonObj() const;
  std::string GetMemberName() const;
  std::string GetFuncName() const;
  bool GetHasFixedScript() const;
  virtual bool GetHasUserScript();
  virtual bool JSonIdent() const;
  virtual bool JSonEscape() const { return true; }
  virtual bool JSonNameQuote() const { return false; }

  using TIWZQFunc::GetScript;
  std::string GetArguments() override;
  bool GetHasScript() override;
  std::string GetScript(bool ADecl) override;
  std::string GetScriptDeclaration(bool ADecl) override;
  void CheckGenerateAjaxResponse() override;
  void ResetProps() override;

  bool GetIsStored() override;
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) override;

 private:
  TZQJSonFuncMember* FMember;
};

/// The event object reached by a property path from `ARoot` (such as
/// "Opts.List.Items[1].OnClick"); EInvalidCast when the path leads to anything
/// but an event object.
TIWZQFunc* ZQGetFuncByPath(rtl::TObject* ARoot, std::string_view APath);

/// Routes a browser event to the event object at `AEventPath` below `ARoot`
/// and calls its handler with `AParams`. A path that does not end on an object
/// raises "<AKind> event "<path>" not found!" (AKind is "Ajax" or "Submit"); an
/// object that is not an event object raises EInvalidCast; an empty event
/// object does nothing.
/// The event path a callback names in its "ajaxevent" parameter; raises when
/// the parameter is missing or blank.
std::string ZQAjaxEventPath(rtl::TStringList* AParams);
/// The event path a full post names in its "submitevent" parameter; empty when
/// the parameter is missing or blank.
std::string ZQSubmitEventPath(rtl::TStringList* AParams);

void ZQCallEventByPath(rtl::TObject* ARoot, const std::string& AEventPath, rtl::TStringList* AParams,
                       const char* AKind);

/// The event road of a region or a non-visual component: names the component
/// in the parameters ("ComponentName"), tells the event monitor, refuses the
/// event when the user cannot reach the component (`AReachable` false) and
/// calls the handler at the path.
void ZQCallComponentEvent(rtl::TComponent* AComp, bool AReachable, const std::string& AEventPath,
                          rtl::TStringList* AParams, bool AIsAjax);
/// The submit road: when the full post's parameter text `AParam` names an
/// event, calls `ACallEvent` with its path and the parsed parameters.
void ZQRunSubmitEvent(const std::string& AParam,
                      const std::function<void(const std::string&, rtl::TStringList*)>& ACallEvent);

}  // namespace zq
