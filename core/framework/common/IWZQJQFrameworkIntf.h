// The interfaces through which option objects, event objects, response queues
// and controls reach one another without knowing each other's classes. None of
// them keeps an object alive: lifetime always follows ownership.
#pragma once

#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/Classes.h"

namespace zq {

class TIWZQJSon;
class TIWZQFunc;
class TZQJSonMember;
class TIWZQResponseMemberList;
class IIWZQJSContainer;

/// Script of a keyed response event, asked for only when the queue is written:
/// (sender, property name) -> script.
using TIWZQAjaxReponseScriptEvent = rtl::TDelegate<std::string(rtl::TObject*, const std::string&)>;

/// What option objects, option lists, arrays and function members offer: the
/// stored test, their JSON and a reset to defaults.
class IIWZQJSon {
 public:
  static constexpr const char* IID = "{86FD4C9D-98CB-4CDF-86CA-045B854C2EDC}";
  virtual ~IIWZQJSon() = default;
  /// True when the object holds anything worth writing.
  virtual bool GetIsStored() = 0;
  /// The JSON value, or none.
  virtual ISuperObject GetJSon() = 0;
  /// The JSON value with the writer's switches and changed-member filter.
  virtual ISuperObject GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                 bool AOnlyCount) = 0;
  /// Puts every value back to its default.
  virtual void ResetProps() = 0;
};

/// What an event function needs of its owner: the control, the owner's place
/// in the property path and an optional fixed script.
class IIWZQFuncAdapter {
 public:
  static constexpr const char* IID = "{D6FA9A77-EAD4-46A5-8342-FC4E747993C9}";
  virtual ~IIWZQFuncAdapter() = default;
  virtual IIWZQJSContainer* GetZQJSContainer() = 0;
  virtual rtl::TComponent* GetImplComponent() = 0;
  virtual std::string GetPropName() = 0;
  virtual std::string GetHTMLName() = 0;
  virtual std::string GetIWCLName() = 0;
  /// Position in the owning collection, -1 when not an item.
  virtual int GetItemIndex() = 0;
  /// A script merged into the handler of `AFunc`; `ABefore` puts it before the
  /// developer's part.
  virtual std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) = 0;
};

/// The adapter of a collection item `T` whose collection is an adapter
/// itself: the item answers with the collection's container, component and
/// names, no property name of its own, its index and no fixed script, so
/// that its events' paths read "<collection>.Items[<index>].<event>".
template <class T>
class TZQItemFuncAdapter : public IIWZQFuncAdapter {
 public:
  IIWZQJSContainer* GetZQJSContainer() override { return Up() ? Up()->GetZQJSContainer() : nullptr; }
  rtl::TComponent* GetImplComponent() override { return Up() ? Up()->GetImplComponent() : nullptr; }
  std::string GetPropName() override { return {}; }
  std::string GetHTMLName() override { return Up() ? Up()->GetHTMLName() : std::string(); }
  std::string GetIWCLName() override { return Up() ? Up()->GetIWCLName() : std::string(); }
  int GetItemIndex() override { return static_cast<T*>(this)->GetIndex(); }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 private:
  IIWZQFuncAdapter* Up() { return dynamic_cast<IIWZQFuncAdapter*>(static_cast<T*>(this)->GetCollection()); }
};

/// The adapter of a collection `T` of a control of class `C` (which `T`
/// names with `FuncAdapterControl()`, null outside one): the collection
/// answers with the control, no index and no fixed script; `T` gives the
/// property name.
template <class T, class C>
class TZQCollectionFuncAdapter : public IIWZQFuncAdapter {
 public:
  IIWZQJSContainer* GetZQJSContainer() override { return Control(); }
  rtl::TComponent* GetImplComponent() override { return Control(); }
  std::string GetHTMLName() override { return Control() ? Control()->GetHTMLName() : std::string(); }
  std::string GetIWCLName() override { return Control() ? Control()->GetIWCLName() : std::string(); }
  int GetItemIndex() override { return -1; }
  std::string GetFixedScript(TIWZQFunc*, bool&) override { return {}; }

 private:
  C* Control() { return static_cast<T*>(this)->FuncAdapterControl(); }
};

/// The seven adders of a control's response queues. The flags are (check,
/// raise): whether the kind of request is checked and whether a failed check
/// raises. The AJAX adders queue for the running callback, the submit adders
/// for the next full render, the plain ones for whichever is running.
class IIWZQResponseQueue {
 public:
  virtual ~IIWZQResponseQueue() = default;
  virtual void AddJavaScriptToAjaxResponse(const std::string& AScript, bool AFlag1, bool AFlag2) = 0;
  virtual void AddJavaScriptToAjaxResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                           bool AFlag1, bool AFlag2) = 0;
  /// Queues `AMember` in the setter item of `AJSonObj` in the AJAX queue.
  virtual void AddMemberToAjaxResponse(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) = 0;
  virtual void AddJavaScriptToSubmitResponse(const std::string& AScript, bool AFlag1, bool AFlag2) = 0;
  virtual void AddJavaScriptToSubmitResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                             bool AFlag1, bool AFlag2) = 0;
  virtual void AddJavaScriptToResponse(const std::string& AScript, bool AFlag1, bool AFlag2) = 0;
  virtual void AddJavaScriptEventToResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                            bool AFlag1, bool AFlag2) = 0;
};

/// The owning control's side: names, response queuing and the test whether a
/// change must produce a browser-side setter.
class IIWZQJSContainer : public virtual IIWZQResponseQueue {
 public:
  static constexpr const char* IID = "{0BBA1E51-AE8D-46B6-822F-4639BD159010}";
  virtual ~IIWZQJSContainer() = default;
  virtual rtl::TComponent* GetImplComponent() = 0;
  virtual std::string GetHTMLName() = 0;
  virtual std::string GetIWCLName() = 0;
  virtual std::string GetJQHTMLName() = 0;
  virtual std::string GetRenderScript() = 0;
  virtual rtl::TObject* GetIWApplication() = 0;
  virtual std::string GetIDJQuery() = 0;
  virtual std::string GetIDJQueryElem() = 0;
  /// True only while a callback is processed, the control is neither loading,
  /// designing nor destroyed, its response is not disabled and the member (when
  /// given) is written into the literal.
  virtual bool GetGenerateAjaxResponse(TZQJSonMember* AMember) = 0;
  virtual std::string GetMemberBaseScript(TIWZQJSon* AJSon) = 0;
  virtual bool GetIsLoading() = 0;
  virtual bool GetMobile() = 0;
  virtual bool GetHTML5() = 0;
  virtual std::string RenderDesignHTMLPage(const std::string& AThemeName) = 0;
  /// Asks the design view to repaint.
  virtual void DesignTimeRefresh() = 0;
  virtual std::string GetDocumentationLink() = 0;
  virtual bool GetNeedsJSONJs() = 0;
  virtual void SetNeedsJSONJs(bool AValue) = 0;
  virtual bool GetNeedsCookieJs() = 0;
  virtual void SetNeedsCookieJs(bool AValue) = 0;
  virtual int GetDisableAjaxResponseCount() = 0;
  /// Nests as a counter with EnableAjaxResponse.
  virtual void DisableAjaxResponse() = 0;
  virtual void EnableAjaxResponse() = 0;
  virtual void AjaxPictureChanged(rtl::TObject* Sender) = 0;
  virtual bool GetControlEditable() = 0;
  virtual void SetControlEditable(bool AValue) = 0;
  virtual std::string GetControlText() = 0;
  virtual void SetControlText(const std::string& AValue) = 0;
  virtual std::string GetControlCaption() = 0;
};

/// A response queue as the dispatcher sees it.
class IIWZQDispatchList {
 public:
  static constexpr const char* IID = "{9C3FEC94-1CDC-43B0-91BE-85D6006C1521}";
  virtual ~IIWZQDispatchList() = default;
  virtual int GetItemCount() = 0;
  virtual bool GetProcessed() = 0;
  virtual void SetProcessed(bool AValue) = 0;
  virtual std::string GetScript() = 0;
  virtual void Clear() = 0;
  virtual rtl::TObject* AddResponseScript(const std::string& AScript) = 0;
  virtual rtl::TObject* AddResponseEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) = 0;
  /// Requires an option object and a member descriptor (EInvalidCast otherwise).
  virtual rtl::TObject* AddResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) = 0;
};

}  // namespace zq
