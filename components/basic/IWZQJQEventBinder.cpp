/*
 * Turns event handlers stored on the server into jQuery script for the page, and later into the
 * script that removes them. On render, the binder walks its element list, asks each element for
 * its selector and has the element's events chain their bindings onto it. Selectors of image
 * elements are gathered on the way and handed to one shared imagesLoaded call. The destroy script
 * walks the same list and rebuilds the same event names, so binding and unbinding must keep
 * deriving names alike. Elements hold plain pointers to controls, and the binder's free
 * notifications delete an element once its control goes.
 */
#include "components/basic/IWZQJQEventBinder.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

// Indexed by the value of TIWZQEventBinderMethod, so the order must follow that enum: zqebmOne is
// 1 and picks "one".
const std::array<const char*, 3> IWZQEventBinderBindMethodStr = {"on", "one", "delegate"};

namespace {
/// The order in which an element's events are bound (mouseover before mouseout).
constexpr TIWZQJQEventBinderEventsMember BindOrder[] = {
    ebeClick,   ebeDblClick, ebeMouseOver, ebeMouseOut, ebeMouseUp, ebeKeyDown, ebeKeyPress,    ebeKeyUp,
    ebeChange,  ebeSelect,   ebeBlur,      ebeFocus,    ebeResize,  ebeContextmenu, ebeScroll, ebeReady};
// Sets the order both of the chained bindings and of the names in BoundNames. An event left out
// here would be neither bound nor unbound.
constexpr TIWZQJQEventBinderSpecialImagesEventMember ImagesOrder[] = {ebiAlways, ebiDone, ebiFail, ebiProgress};
}  // namespace

// ---------------------------------------------------------------------------
// TIWZQEventBinderFunc
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQEventBinderFunc, "IWZQJQEventBinder") {
  using T = TIWZQEventBinderFunc;
  // These three defaults must agree with the field initialisers, ResetProps and the comparisons in
  // GetIsStored, or a changed setting could be taken for an unchanged one.
  c.Prop("Namespace", &T::GetNamespace, &T::SetNamespace).Default(std::string());
  c.Prop("BindMethod", &T::GetBindMethod, &T::SetBindMethod).Default(zqebmOn);
  c.Prop("DelegateElement", &T::GetDelegateElement, &T::SetDelegateElement).Default(std::string());
}

// A "click" function with the namespace "grid" gives "click.grid". Binding and unbinding both use
// this text, so .off finds what was bound and the namespace narrows the removal to it.
std::string TIWZQEventBinderFunc::GetEventBindName() {
  return FNamespace.empty() ? GetMemberName() : GetMemberName() + "." + FNamespace;
}

// Being stored does not yet mean being bound: with only a namespace set this answers true, but
// TakesPart still asks for a script.
bool TIWZQEventBinderFunc::GetIsStored() {
  return TIWZQJSonFunc::GetIsStored() || !FNamespace.empty() || FBindMethod != zqebmOn || !FDelegateElement.empty();
}

void TIWZQEventBinderFunc::ResetProps() {
  TIWZQJSonFunc::ResetProps();
  FNamespace.clear();
  FBindMethod = zqebmOn;
  FDelegateElement.clear();
}

// ---------------------------------------------------------------------------
// TIWZQJQEventBinderEvents
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQEventBinderEvents, "IWZQJQEventBinder") { ZQ_OPTION_PUBLISH(c, ZQ_EVENT_BINDER_EVENTS); }

void TIWZQJQEventBinderEvents::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_EVENT_BINDER_EVENTS);
}

// The stored test comes first, so GetFuncValue is called just for events that have something kept.
bool TIWZQJQEventBinderEvents::TakesPart(TIWZQJQEventBinderEventsMember AEvent) {
  return IsFuncStored(AEvent) && GetFuncValue(AEvent)->GetHasScript();
}

// Builds one statement: a click and a blur handler on S become S.on("click", ...).on("blur", ...);
// with the calls in BindOrder, whatever order the handlers were set in.
std::string TIWZQJQEventBinderEvents::BindFuncScript(const std::string& ASelector, bool AOnDocument) {
  if (ASelector.empty()) return {};
  TZQScriptWriter chain;
  for (TIWZQJQEventBinderEventsMember e : BindOrder) {
    if (!TakesPart(e)) continue;
    // The cast holds because every row of ZQ_EVENT_BINDER_EVENTS declares its function as
    // TIWZQEventBinderFunc. A row with another function class would break it here and in
    // UnBindFuncScript.
    auto* f = static_cast<TIWZQEventBinderFunc*>(GetFuncValue(e));
    // The ready event takes a fixed name, so a namespace set on it has no effect. UnBindFuncScript
    // leaves this event out.
    const std::string name = e == ebeReady ? (AOnDocument ? "ready" : "load") : f->GetEventBindName();
    if (f->GetBindMethod() == zqebmDelegate) {
      // Without the descendants to delegate to there is nothing to bind.
      if (f->GetDelegateElement().empty()) continue;
      // jQuery's delegate takes the descendant selector before the event name, unlike on and one,
      // hence the separate branch.
      chain.Code(".delegate(").Str(f->GetDelegateElement(), '\'').Code(", ").Str(name);
    } else {
      chain.Code(".").Code(IWZQEventBinderBindMethodStr[f->GetBindMethod()]).Code("(").Str(name);
    }
    chain.Code(", ").Code(f->GetScriptToExecute()).Code(")");
  }
  // With no binding written, a bare selector followed by ";" would be a useless statement, so
  // nothing is returned.
  if (chain.Text().empty()) return {};
  return ASelector + chain.Text() + ";";
}

// One .off call serves all three bind methods: given names and no selector, jQuery removes direct
// and delegated handlers alike. Names are joined by blanks, as in "click.grid blur".
std::string TIWZQJQEventBinderEvents::UnBindFuncScript(const std::string& ASelector) {
  std::string names;
  for (TIWZQJQEventBinderEventsMember e : BindOrder) {
    if (e == ebeReady || !TakesPart(e)) continue;
    if (!names.empty()) names += ' ';
    names += static_cast<TIWZQEventBinderFunc*>(GetFuncValue(e))->GetEventBindName();
  }
  if (names.empty() || ASelector.empty()) return {};
  return TZQScriptWriter(ASelector).Code(".off(").Str(names).Code(");").Take();
}

// ---------------------------------------------------------------------------
// TIWZQJQEventBinderSpecialImagesEvent
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQEventBinderSpecialImagesEvent, "IWZQJQEventBinder") {
  ZQ_OPTION_PUBLISH(c, ZQ_EVENT_BINDER_IMAGES_EVENTS);
}

void TIWZQJQEventBinderSpecialImagesEvent::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_EVENT_BINDER_IMAGES_EVENTS);
}

bool TIWZQJQEventBinderSpecialImagesEvent::TakesPart(TIWZQJQEventBinderSpecialImagesEventMember AEvent) {
  return IsFuncStored(AEvent) && GetFuncValue(AEvent)->GetHasScript();
}

// With only done and progress scripted the result is "done progress"; with none it is empty.
std::string TIWZQJQEventBinderSpecialImagesEvent::BoundNames() {
  std::string names;
  for (TIWZQJQEventBinderSpecialImagesEventMember e : ImagesOrder) {
    if (!TakesPart(e)) continue;
    if (!names.empty()) names += ' ';
    names += GetFuncValue(e)->GetMemberName();
  }
  return names;
}

// For the variable V and selectors A and B this writes V = imagesLoaded([A,B]); and then
// V.on("done", ...); as a second statement. The assignment has to come first because the chain
// starts from the variable. When no event takes part the variable is never assigned.
std::string TIWZQJQEventBinderSpecialImagesEvent::BindFuncScript(const std::string& AVar,
                                                                 const std::vector<std::string>& ASelectors) {
  TZQScriptWriter chain;
  for (TIWZQJQEventBinderSpecialImagesEventMember e : ImagesOrder) {
    if (!TakesPart(e)) continue;
    TIWZQJSonFunc* f = GetFuncValue(e);
    chain.Code(".on(").Str(f->GetMemberName()).Code(", ").Code(f->GetScriptToExecute()).Code(")").Break();
  }
  if (chain.Text().empty()) return {};
  TZQScriptWriter w(AVar);
  w.Code(" = imagesLoaded([");
  for (std::size_t i = 0; i < ASelectors.size(); ++i) w.Code(i ? "," : "").Code(ASelectors[i]);
  w.Code("]);").Break().Code(AVar).Code(chain.Text()).Code(";");
  return w.Take();
}

// ---------------------------------------------------------------------------
// TIWZQJQEventBinderElement
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQEventBinderElement, "IWZQJQEventBinder") {
  using T = TIWZQJQEventBinderElement;
  c.Prop("Control", &T::GetControl, &T::SetControl);
  c.Prop("jQuerySelector", &T::GetjQuerySelector, &T::SetjQuerySelector).Default(std::string());
  // HasEvents only looks whether the object exists, so asking if the property is stored does not
  // create it.
  c.Prop("Events", &T::GetEvents, &T::SetEvents).Stored(&T::HasEvents);
  c.Prop("IsImage", &T::GetIsImage, &T::SetIsImage).Default(false);
}

TIWZQJQEventBinderElement::TIWZQJQEventBinderElement(rtl::TCollection* ACollection)
    : TZQCollectionItem(ACollection) {}

// Frees the events in the destructor's body, while the element that owns them is still whole.
TIWZQJQEventBinderElement::~TIWZQJQEventBinderElement() { FEvents.Free(); }

// Null for an element whose collection is not a binder's list, so callers must allow for that, as
// SetControl does.
TIWZQJQCustomEventBinder* TIWZQJQEventBinderElement::GetBinder() const {
  auto* list = dynamic_cast<TIWZQJQEventBinderElementList*>(GetCollection());
  return list ? list->GetBinder() : nullptr;
}

void TIWZQJQEventBinderElement::SetControl(rtl::TComponent* AValue) {
  if (AValue == FControl) return;
  rtl::TComponent* old = FControl;
  // Must be set before Uses is asked below. Otherwise this element would still count as a user of
  // the old control and its notification would never be removed.
  FControl = AValue;
  if (TIWZQJQCustomEventBinder* binder = GetBinder()) {
    // Another element may still refer to the control it replaces.
    if (old && !binder->GetElementList()->Uses(old)) binder->RemoveFreeNotification(old);
    // The notification is what lets the binder delete this element when the control is freed;
    // without it FControl would be left dangling.
    if (AValue) binder->FreeNotification(AValue);
  }
  // This only ever switches the flag on. Replacing a picture by another control, or by null,
  // leaves IsImage as it was.
  if (dynamic_cast<IIWZQJQCustomImageInterface*>(AValue)) FIsImage = true;
}

// The control wins when both are set. With neither, the result is empty, and the bind and unbind
// scripts then come out empty too.
std::string TIWZQJQEventBinderElement::GetSelector() {
  return FControl ? TZQPart::Id(ZQGetCtrlHTMLName(FControl)).Code() : FjQuerySelector;
}

std::string TIWZQJQEventBinderElement::GetDisplayName() const {
  return FControl ? ZQGetCtrlHTMLName(FControl) : TZQCollectionItem::GetDisplayName();
}

// Assigning an element to itself does nothing; a source of another class is left to the base
// class.
void TIWZQJQEventBinderElement::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQEventBinderElement*>(Source)) {
    if (src != this) ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

TIWZQJQComponent* TIWZQJQEventBinderElement::AdapterComponent() const { return GetBinder(); }

// ---------------------------------------------------------------------------
// TIWZQJQEventBinderElementList
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQEventBinderElementList, "IWZQJQEventBinder") {}

TIWZQJQEventBinderElementList::TIWZQJQEventBinderElementList(TIWZQJQCustomEventBinder* AOwner,
                                                             const std::string& APropName)
    : TZQCollection(TIWZQJQEventBinderElement::StaticClass()), FOwner(AOwner), FPropName(APropName) {}

rtl::TPersistent* TIWZQJQEventBinderElementList::GetOwner() const { return FOwner; }

TIWZQJQEventBinderElement* TIWZQJQEventBinderElementList::Add(rtl::TComponent* AControl) {
  // Checked before the element is added, so a refused call leaves the list unchanged.
  if (!AControl) throw EIWZQJQuery("Control is not assigned!");
  TIWZQJQEventBinderElement* e = Add();
  e->SetControl(AControl);
  return e;
}

TIWZQJQEventBinderElement* TIWZQJQEventBinderElementList::Add(const std::string& AjQuerySelector) {
  TIWZQJQEventBinderElement* e = Add();
  e->SetjQuerySelector(AjQuerySelector);
  return e;
}

void TIWZQJQEventBinderElementList::Remove(rtl::TComponent* AControl) {
  // Runs backwards because Delete moves later items down. With controls A, B, A it deletes index
  // 2, passes 1 and deletes 0; a forward loop could skip the neighbour of a deleted item.
  for (int i = GetCount() - 1; i >= 0; --i)
    if (GetItem(i)->GetControl() == AControl) Delete(i);
}

void TIWZQJQEventBinderElementList::Remove(const std::string& AjQuerySelector) {
  // Compares the expression alone, even where a control supplies the selector. An empty text
  // therefore matches elements that were given just a control.
  for (int i = GetCount() - 1; i >= 0; --i)
    if (GetItem(i)->GetjQuerySelector() == AjQuerySelector) Delete(i);
}

bool TIWZQJQEventBinderElementList::Uses(rtl::TComponent* AControl) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetControl() == AControl) return true;
  return false;
}

TIWZQJQComponent* TIWZQJQEventBinderElementList::AdapterComponent() const { return FOwner; }

// ---------------------------------------------------------------------------
// TIWZQJQCustomEventBinder
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQCustomEventBinder, "IWZQJQEventBinder") {}

TIWZQJQCustomEventBinder::TIWZQJQCustomEventBinder(rtl::TComponent* AOwner) : TIWZQJQComponent(AOwner) {}

TIWZQJQCustomEventBinder::~TIWZQJQCustomEventBinder() {
  // The list and its elements refer back to this binder, so they go before its own members are
  // destroyed.
  FElementList.reset();
  FSpecialImagesEvents.Free();
}

// Created on first use. Code that must not create a list, such as Notification and the destroy
// script, tests FElementList itself.
TIWZQJQEventBinderElementList* TIWZQJQCustomEventBinder::GetElementList() {
  if (!FElementList) FElementList = std::make_unique<TIWZQJQEventBinderElementList>(this, "ElementList");
  return FElementList.get();
}

void TIWZQJQCustomEventBinder::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQComponent::Notification(AComponent, AOperation);
  // Drops every element of the freed control by comparing addresses. While the binder itself is
  // being destroyed the list is left to the destructor.
  if (AOperation == rtl::opRemove && !IsDestroying() && FElementList) FElementList->Remove(AComponent);
}

void TIWZQJQCustomEventBinder::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TZQWidgetOps ops(AScript);
  std::unique_ptr<std::vector<std::string>> pictures;
  for (int i = 0; i < GetElementList()->GetCount(); ++i) {
    TIWZQJQEventBinderElement* e = GetElementList()->GetItem(i);
    const std::string selector = e->GetSelector();
    if (e->GetIsImage()) {
      // Stays null until an image element turns up, so a binder without any writes no imagesLoaded
      // script.
      if (!pictures) pictures = std::make_unique<std::vector<std::string>>();
      if (!selector.empty()) pictures->push_back(selector);
    }
    // The document is recognised by the exact text "$(document)"; any other spelling gets "load"
    // as the name of the ready event.
    ops.Splice(e->HasEvents() ? e->GetEvents()->BindFuncScript(selector, e->GetjQuerySelector() == "$(document)")
                              : std::string());
  }
  if (pictures) ops.Splice(GetSpecialImagesEvents()->BindFuncScript(GetImagesLoaderObj(), *pictures));
}

std::string TIWZQJQCustomEventBinder::GetRenderScript() {
  if (!FElementList || FElementList->GetCount() == 0) return {};
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  const std::string bind = ZQLinesText(TZQBreaks::AfterEach, lines);
  // Declared outside the ready script, so that the destroy script, which runs later, can still
  // reach the instance assigned inside it.
  TZQScriptWriter w("var ");
  w.Code(GetImagesLoaderObj()).Code(" = null;").Break();
  // Elements without bindings leave only line breaks, so the text is trimmed before deciding
  // whether a ready script is needed.
  return w.Take() + (rtl::Trim(bind).empty() ? std::string() : ZQReadyScript(bind));
}

std::string TIWZQJQCustomEventBinder::GetPluginDestroyJs() {
  TZQScriptWriter w(TIWZQJQComponent::GetPluginDestroyJs());
  if (!FElementList) return w.Take();
  bool images = false;
  for (int i = 0; i < FElementList->GetCount(); ++i) {
    TIWZQJQEventBinderElement* e = FElementList->GetItem(i);
    images = images || e->GetIsImage();
    // Selectors and names are worked out anew from the current settings, so a selector, namespace
    // or script changed since the render changes what is unbound.
    if (e->HasEvents()) w.Code(e->GetEvents()->UnBindFuncScript(e->GetSelector())).Break();
  }
  if (images) {
    // The variable stays null while no imagesLoaded event is bound.
    const std::string obj = GetImagesLoaderObj();
    // The typeof test comes first because reading an undeclared variable would throw in the
    // browser, while typeof merely yields "undefined".
    w.Code("if (typeof ").Code(obj).Code(" != \"undefined\" && ").Code(obj).Code(") { ").Code(obj).Code(".off(");
    w.Str(GetSpecialImagesEvents()->BoundNames()).Code("); }").Break();
  }
  return w.Take();
}

void TIWZQJQCustomEventBinder::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  // The plugin is listed whether or not any element is an image, as the elements are not consulted
  // here.
  AList->Add(ZQJavascriptDebug() ? "jquery_ui/plugins/imagesloaded.pkgd.js" : "jquery_ui/plugins/imagesloaded.pkgd.min.js");
}

// ---------------------------------------------------------------------------
// TIWZQJQEventBinder
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQEventBinder, "IWZQJQEventBinder") {
  using T = TIWZQJQEventBinder;
  // Both property names equal the ones handed to the list and the events slot when they are
  // created. Event paths are built from those names, so rename them together.
  c.Prop("ElementList", &T::GetElementList, &T::SetElementList);
  c.Prop("SpecialImagesEvents", &T::GetSpecialImagesEvents, &T::SetSpecialImagesEvents);
}

}  // namespace zq
