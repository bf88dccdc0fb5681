// The event binder: browser event handlers bound to any element of the page,
// another control of the form or whatever a jQuery expression finds. Each
// handler is an event function (a client script and/or a server handler)
// bound with jQuery's "on", "one" or "delegate"; picture elements can also be
// watched with imagesLoaded, whose events are bound once for all of them.
//
// A server handler is reached through the binder's callback with the path of
// its function ("ElementList.Items[2].Events.OnClick",
// "SpecialImagesEvents.OnDone"). An element's jQuerySelector is developer
// code: it reaches the page unchanged and is never to be filled from request
// data.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/controls/IWZQJQCompPartAdapter.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomEventBinder;

/// How a handler is bound.
RTL_ENUM(TIWZQEventBinderMethod, zqebmOn, zqebmOne, zqebmDelegate)
/// The jQuery method of each TIWZQEventBinderMethod: "on", "one", "delegate".
extern const std::array<const char*, 3> IWZQEventBinderBindMethodStr;

/// A bound handler: the event function with its bind method, an event
/// namespace and, for "delegate", the descendants it is delegated to.
class TIWZQEventBinderFunc : public TIWZQJSonFunc {
  RTL_DECLARE_CLASS(TIWZQEventBinderFunc, TIWZQJSonFunc)

 public:
  using TIWZQJSonFunc::TIWZQJSonFunc;

  const std::string& GetNamespace() const { return FNamespace; }
  void SetNamespace(const std::string& AValue) { FNamespace = AValue; }
  TIWZQEventBinderMethod GetBindMethod() const { return FBindMethod; }
  void SetBindMethod(TIWZQEventBinderMethod AValue) { FBindMethod = AValue; }
  /// The selector "delegate" passes (a string literal in the script).
  const std::string& GetDelegateElement() const { return FDelegateElement; }
  void SetDelegateElement(const std::string& AValue) { FDelegateElement = AValue; }

  /// The event name, followed by "." and the namespace when there is one.
  std::string GetEventBindName();
  /// Stored also when only the binding settings were changed.
  bool GetIsStored() override;
  void ResetProps() override;

 private:
  std::string FNamespace;
  TIWZQEventBinderMethod FBindMethod = zqebmOn;
  std::string FDelegateElement;
};

/// The members of TIWZQJQEventBinderEvents.
#define ZQ_EVENT_BINDER_EVENTS(X)                                                                        \
  X(ebeClick, OnClick, Func(TIWZQEventBinderFunc), Auto, "click", ZQDef().Args("event"))                 \
  X(ebeDblClick, OnDblClick, Func(TIWZQEventBinderFunc), Auto, "dblclick", ZQDef().Args("event"))        \
  X(ebeMouseOut, OnMouseOut, Func(TIWZQEventBinderFunc), Auto, "mouseout", ZQDef().Args("event"))        \
  X(ebeMouseOver, OnMouseOver, Func(TIWZQEventBinderFunc), Auto, "mouseover", ZQDef().Args("event"))     \
  X(ebeMouseUp, OnMouseUp, Func(TIWZQEventBinderFunc), Auto, "mouseup", ZQDef().Args("event"))           \
  X(ebeKeyDown, OnKeyDown, Func(TIWZQEventBinderFunc), Auto, "keydown", ZQDef().Args("event"))           \
  X(ebeKeyPress, OnKeyPress, Func(TIWZQEventBinderFunc), Auto, "keypress", ZQDef().Args("event"))        \
  X(ebeKeyUp, OnKeyUp, Func(TIWZQEventBinderFunc), Auto, "keyup", ZQDef().Args("event"))                 \
  X(ebeChange, OnChange, Func(TIWZQEventBinderFunc), Auto, "change", ZQDef().Args("event"))              \
  X(ebeSelect, OnSelect, Func(TIWZQEventBinderFunc), Auto, "select", ZQDef().Args("event"))              \
  X(ebeBlur, OnBlur, Func(TIWZQEventBinderFunc), Auto, "blur", ZQDef().Args("event"))                    \
  X(ebeFocus, OnFocus, Func(TIWZQEventBinderFunc), Auto, "focus", ZQDef().Args("event"))                 \
  X(ebeResize, OnResize, Func(TIWZQEventBinderFunc), Auto, "resize", ZQDef().Args("event"))              \
  X(ebeContextmenu, OnContextmenu, Func(TIWZQEventBinderFunc), Auto, "contextmenu", ZQDef().Args("event")) \
  X(ebeScroll, OnScroll, Func(TIWZQEventBinderFunc), Auto, "scroll", ZQDef().Args("event"))              \
  X(ebeReady, OnReady, Func(TIWZQEventBinderFunc), Auto, "ready", ZQDef().Args("event"))
ZQ_OPTION_ENUM(TIWZQJQEventBinderEventsMember, ZQ_EVENT_BINDER_EVENTS)

/// The sixteen events of an element.
class TIWZQJQEventBinderEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEventBinderEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_EVENT_BINDER_EVENTS)

  /// Whether the event is bound: stored and with something to run.
  bool TakesPart(TIWZQJQEventBinderEventsMember AEvent);
  /// The bindings chained on `ASelector` and ended by ";" ("" when none
  /// takes part or the selector is empty). `AOnDocument` names the ready
  /// event "ready" (else "load").
  std::string BindFuncScript(const std::string& ASelector, bool AOnDocument);
  /// "<selector>.off("<names>");" of the bound events but the ready event.
  std::string UnBindFuncScript(const std::string& ASelector);
};

/// The members of TIWZQJQEventBinderSpecialImagesEvent.
#define ZQ_EVENT_BINDER_IMAGES_EVENTS(X)                                                      \
  X(ebiAlways, OnAlways, Func(TIWZQJSonFunc), Auto, "always", ZQDef().Args("instance"))         \
  X(ebiDone, OnDone, Func(TIWZQJSonFunc), Auto, "done", ZQDef().Args("instance"))               \
  X(ebiFail, OnFail, Func(TIWZQJSonFunc), Auto, "fail", ZQDef().Args("instance"))               \
  X(ebiProgress, OnProgress, Func(TIWZQJSonFunc), Auto, "progress", ZQDef().Args("instance, image"))
ZQ_OPTION_ENUM(TIWZQJQEventBinderSpecialImagesEventMember, ZQ_EVENT_BINDER_IMAGES_EVENTS)

/// The imagesLoaded events, bound once for all picture elements.
class TIWZQJQEventBinderSpecialImagesEvent : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEventBinderSpecialImagesEvent, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_EVENT_BINDER_IMAGES_EVENTS)

  bool TakesPart(TIWZQJQEventBinderSpecialImagesEventMember AEvent);
  /// The names of the bound events, separated by one blank.
  std::string BoundNames();
  /// "<obj> = imagesLoaded([<selectors>]);" and the chained bindings ("" when
  /// no event takes part).
  std::string BindFuncScript(const std::string& AVar, const std::vector<std::string>& ASelectors);
};

/// One element: a control of the form or a jQuery expression.
class TIWZQJQEventBinderElement : public TZQCollectionItem, public TZQCompPartAdapter {
  RTL_DECLARE_CLASS(TIWZQJQEventBinderElement, TZQCollectionItem)

 public:
  explicit TIWZQJQEventBinderElement(rtl::TCollection* ACollection);
  ~TIWZQJQEventBinderElement() override;

  rtl::TComponent* GetControl() const { return FControl; }
  /// A picture control also makes the element an image element.
  void SetControl(rtl::TComponent* AValue);
  const std::string& GetjQuerySelector() const { return FjQuerySelector; }
  void SetjQuerySelector(const std::string& AValue) { FjQuerySelector = AValue; }
  TIWZQJQEventBinderEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQEventBinderEvents* AValue) { GetEvents()->Assign(AValue); }
  bool HasEvents() const { return FEvents.Has(); }
  bool GetIsImage() const { return FIsImage; }
  void SetIsImage(bool AValue) { FIsImage = AValue; }

  /// The control's selector, else the jQuery expression.
  std::string GetSelector();
  std::string GetDisplayName() const override;
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQCustomEventBinder* GetBinder() const;

  // --- place in event paths: "Items[<index>]" ---------------------------------
  std::string GetPropName() override { return {}; }
  int GetItemIndex() override { return GetIndex(); }

 protected:
  TIWZQJQComponent* AdapterComponent() const override;

 private:
  rtl::TComponent* FControl = nullptr;
  std::string FjQuerySelector;
  TZQOptionSlot<TIWZQJQEventBinderEvents> FEvents;
  bool FIsImage = false;
};

/// The binder's elements.
class TIWZQJQEventBinderElementList : public TZQCollection, public TZQCompPartAdapter {
  RTL_DECLARE_CLASS(TIWZQJQEventBinderElementList, TZQCollection)

 public:
  TIWZQJQEventBinderElementList(TIWZQJQCustomEventBinder* AOwner, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomEventBinder* GetBinder() const { return FOwner; }

  TIWZQJQEventBinderElement* Add() { return static_cast<TIWZQJQEventBinderElement*>(TZQCollection::Add()); }
  /// An element of that control; EIWZQJQuery "Control is not assigned!" for null.
  TIWZQJQEventBinderElement* Add(rtl::TComponent* AControl);
  /// An element of that jQuery expression.
  TIWZQJQEventBinderElement* Add(const std::string& AjQuerySelector);
  TIWZQJQEventBinderElement* GetItem(int AIndex) const {
    return static_cast<TIWZQJQEventBinderElement*>(TZQCollection::GetItem(AIndex));
  }
  /// Deletes every element of that control.
  void Remove(rtl::TComponent* AControl);
  /// Deletes every element whose expression is exactly that text.
  void Remove(const std::string& AjQuerySelector);
  /// Whether an element refers to the control.
  bool Uses(rtl::TComponent* AControl) const;

  // --- place in event paths: its property name ---------------------------------
  std::string GetPropName() override { return FPropName; }
  int GetItemIndex() override { return -1; }

 protected:
  TIWZQJQComponent* AdapterComponent() const override;

 private:
  TIWZQJQCustomEventBinder* FOwner;
  std::string FPropName;
};

/// The event binder's behaviour; TIWZQJQEventBinder publishes it.
class TIWZQJQCustomEventBinder : public TIWZQJQComponent, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomEventBinder, TIWZQJQComponent)

 public:
  explicit TIWZQJQCustomEventBinder(rtl::TComponent* AOwner);
  ~TIWZQJQCustomEventBinder() override;

  TIWZQJQEventBinderElementList* GetElementList();
  void SetElementList(TIWZQJQEventBinderElementList* AValue) { GetElementList()->Assign(AValue); }
  TIWZQJQEventBinderSpecialImagesEvent* GetSpecialImagesEvents() {
    return FSpecialImagesEvents.Get(this, "SpecialImagesEvents");
  }
  void SetSpecialImagesEvents(TIWZQJQEventBinderSpecialImagesEvent* AValue) { GetSpecialImagesEvents()->Assign(AValue); }

  /// The browser variable of the imagesLoaded instance ("<HTML name>Obj").
  std::string GetImagesLoaderObj() { return GetJQHTMLName() + "Obj"; }
  /// The first render: one entry per element, its bindings (empty without
  /// events), then the imagesLoaded script. A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// The imagesLoaded variable, then the bindings once the page is ready.
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override { return "https://imagesloaded.desandro.com/"; }
  /// Unbinds every element's events (sent when the binder is freed in a callback).
  std::string GetPluginDestroyJs() override;
  /// The component's files and the imagesLoaded plugin.
  void GetScriptLinks(rtl::TStrings* AList) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  std::unique_ptr<TIWZQJQEventBinderElementList> FElementList;
  TZQOptionSlot<TIWZQJQEventBinderSpecialImagesEvent> FSpecialImagesEvents;
};

/// The published event binder.
class TIWZQJQEventBinder : public TIWZQJQCustomEventBinder {
  RTL_DECLARE_CLASS(TIWZQJQEventBinder, TIWZQJQCustomEventBinder)

 public:
  using TIWZQJQCustomEventBinder::TIWZQJQCustomEventBinder;
};

}  // namespace zq
