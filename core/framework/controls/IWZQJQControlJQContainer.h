// The jQuery UI container: the base of the jQuery UI widgets. It adds to a
// script container the interactions draggable, droppable and resizable, an
// effect, a position and DOM event bindings, each configured by an option
// object created on first read; the script files every jQuery UI page needs;
// hooks into the framework's client object around a resize; and the position
// and size the user gave the element, posted back through "_POS" and "_SIZE".
#pragma once

#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQControlJSContainer.h"

namespace zq {

class TIWZQJQDragOptions;
class TIWZQJQDropOptions;
class TIWZQJQResizeOptions;
class TIWZQJQEffects;
class TIWZQJQPositionOptions;
class TIWZQJQEvents;

/// The jQuery UI container.
class TIWZQJQContainer : public TIWZQJSContainer {
  RTL_DECLARE_CLASS(TIWZQJQContainer, TIWZQJSContainer)

 public:
  using TIWZQJSContainer::TIWZQJSContainer;
  ~TIWZQJQContainer() override;

  // --- hooks of subclasses ----------------------------------------------------------
  virtual std::string GetBeforeResizeScript() { return {}; }
  virtual std::string GetResizeScript() { return {}; }
  virtual std::string GetAfterResizeScript() { return {}; }
  virtual const rtl::TClassInfo* GetJQDragOptionsClass();
  virtual const rtl::TClassInfo* GetJQDropOptionsClass();
  virtual const rtl::TClassInfo* GetJQEventsClass();
  virtual const rtl::TClassInfo* GetJQResizeOptionsClass();

  // --- option objects (created on first read; setters copy) -------------------------
  TIWZQJQDragOptions* GetJQDragOptions();
  void SetJQDragOptions(TIWZQJQDragOptions* AValue);
  TIWZQJQDropOptions* GetJQDropOptions();
  void SetJQDropOptions(TIWZQJQDropOptions* AValue);
  TIWZQJQResizeOptions* GetJQResizeOptions();
  void SetJQResizeOptions(TIWZQJQResizeOptions* AValue);
  TIWZQJQEffects* GetJQEffects();
  void SetJQEffects(TIWZQJQEffects* AValue);
  TIWZQJQPositionOptions* GetJQPositionOptions();
  void SetJQPositionOptions(TIWZQJQPositionOptions* AValue);
  TIWZQJQEvents* GetJQEvents();
  void SetJQEvents(TIWZQJQEvents* AValue);

  /// Whether each part renders (its object exists and is switched on).
  bool DragActive();
  bool DropActive();
  bool ResizeActive();
  bool EffectActive();
  bool PositionActive();

  // --- overrides ----------------------------------------------------------------------
  /// The widget sends its options through its own setters: the "control"
  /// update goes only when a common property it carries changed.
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// The hidden input the control posts its value in ("" for none): it is
  /// listed among the posted inputs and, when it comes back, given to SetValue.
  virtual std::string GetPostedValueName() { return {}; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetRenderExtraScript() override;
  std::string GetPluginDestroyJs() override;
  void ResetJSonProps() override;
  /// The body of a get/set value accessor ("operation", "value") on the
  /// element's value.
  std::string GetDefaultCustomValueScript();
  /// The same with the widget's own reading (an expression) and writing (a
  /// statement of `value`) after the element, as ".slider(\"value\")".
  std::string GetValueAccessorScript(const std::string& AGet, const std::string& ASet);

 private:
  void FreeOptionObjects();

  /// The option objects, together made on the first read of one: most
  /// controls have none, and hold one pointer for them.
  struct TOptionSlots {
    TZQOptionSlot<TIWZQJQDragOptions> JQDragOptions;
    TZQOptionSlot<TIWZQJQDropOptions> JQDropOptions;
    TZQOptionSlot<TIWZQJQResizeOptions> JQResizeOptions;
    TZQOptionSlot<TIWZQJQEffects> JQEffects;
    TZQOptionSlot<TIWZQJQPositionOptions> JQPositionOptions;
    TZQOptionSlot<TIWZQJQEvents> JQEvents;
  };
  TOptionSlots& Slots();
  /// The object of `ASlot` when it was made, else null.
  template <class T>
  T* Peek(TZQOptionSlot<T> TOptionSlots::*ASlot) const {
    return FSlots ? ((*FSlots).*ASlot).Peek() : nullptr;
  }

  std::unique_ptr<TOptionSlots> FSlots;
};

}  // namespace zq
