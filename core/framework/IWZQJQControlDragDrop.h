// The jQuery UI interactions draggable, droppable and resizable of a visual
// container: one option object each. The container applies an interaction
// only while its object's `Disabled` is False, and reads the dropped position
// and the resized size back from the hidden inputs that the fixed stop
// handlers fill ("<JQHTMLName>_POS", "<JQHTMLName>_SIZE").
#pragma once

#include <cstdint>
#include <string>

#include "core/framework/IWZQJQControlCursor.h"
#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQJSon.h"
#include "core/framework/IWZQJQJSonList.h"

namespace zq {

/// Member positions of TIWZQJQDragOptions (also the property indexes).
enum TIWZQJQDragMember {
  jqdgDisabled, jqdgAddClasses, jqdgAppendTo, jqdgAxis, jqdgCancel, jqdgConnectToSortable, jqdgContainment,
  jqdgCursor, jqdgCursorAt, jqdgDelay, jqdgGrid, jqdgHandle, jqdgHelper, jqdgIFrameFix, jqdgOpacity,
  jqdgRefreshPositions, jqdgRevert, jqdgRevertDuration, jqdgScope, jqdgScroll, jqdgScrollSensitivity,
  jqdgScrollSpeed, jqdgSnap, jqdgSnapMode, jqdgSnapTolerance, jqdgStack, jqdgZIndex, jqdgOnCreate, jqdgOnStart,
  jqdgOnDrag, jqdgOnStop, jqdgDistance, jqdgHelperFunc
};

/// Member positions of TIWZQJQDropOptions.
enum TIWZQJQDropMember {
  jqdpDisabled, jqdpOnAccept, jqdpActiveClass, jqdpAddClasses, jqdpGreedy, jqdpHoverClass, jqdpScope,
  jqdpTolerance, jqdpOnCreate, jqdpOnActivate, jqdpOnDeactivate, jqdpOnOver, jqdpOnOut, jqdpOnDrop
};

/// Member positions of TIWZQJQResizeOptions.
enum TIWZQJQResizeMember {
  jqrsDisabled, jqrsAlsoResize, jqrsAnimate, jqrsAnimateDuration, jqrsAnimateEasing, jqrsAspectRatio,
  jqrsAutoHide, jqrsCancel, jqrsContainment, jqrsDelay, jqrsDistance, jqrsGhost, jqrsGrid, jqrsHandles,
  jqrsHelper, jqrsMaxHeight, jqrsMaxWidth, jqrsMinHeight, jqrsMinWidth, jqrsOnCreate, jqrsOnResize, jqrsOnStart,
  jqrsOnStop
};

/// The draggable interaction. Its stop handler always stores the dropped
/// position (left, top) in the hidden input "<JQHTMLName>_POS" unless a
/// subclass answers False from `SavePosition`.
class TIWZQJQDragOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDragOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) override;
  /// Writes a `HelperFunc` with a script as the "helper" function.
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;

  /// The id of the element the interaction is applied to: the owning
  /// control's JQHTMLName. A subclass overrides it to target another element.
  /// Kept apart from GetHTMLName, which names the control's callback for the
  /// event functions and must not follow the widget's inner element.
  virtual std::string GetJQHTMLName();
  /// Whether the stop handler stores the position for the server.
  virtual bool SavePosition() { return true; }

  bool GetDisabled() { return GetBooleanValue(jqdgDisabled); }
  /// Enabling raises the owning container one level (`ZIndex` + 1) so that
  /// the dragged element moves above its neighbours, disabling lowers it
  /// again. Only a real change shifts the level, so repeating a value does not
  /// walk the level away; nor does loading a form file, which already holds
  /// the shifted level.
  void SetDisabled(bool AValue);
  bool GetAddClasses() { return GetBooleanValue(jqdgAddClasses); }
  void SetAddClasses(bool AValue) { SetBooleanValue(jqdgAddClasses, AValue); }
  std::string GetAppendTo() { return GetStringValue(jqdgAppendTo); }
  void SetAppendTo(const std::string& AValue) { SetStringValue(jqdgAppendTo, AValue); }
  rtl::Variant GetAxis() { return GetVariantValue(jqdgAxis); }
  void SetAxis(const rtl::Variant& AValue) { SetVariantValue(jqdgAxis, AValue); }
  std::string GetCancel() { return GetStringValue(jqdgCancel); }
  void SetCancel(const std::string& AValue) { SetStringValue(jqdgCancel, AValue); }
  rtl::Variant GetConnectToSortable() { return GetVariantValue(jqdgConnectToSortable); }
  void SetConnectToSortable(const rtl::Variant& AValue) { SetVariantValue(jqdgConnectToSortable, AValue); }
  rtl::Variant GetContainment() { return GetVariantValue(jqdgContainment); }
  void SetContainment(const rtl::Variant& AValue) { SetVariantValue(jqdgContainment, AValue); }
  TIWZQJQCursorTypes GetCursor() { return static_cast<TIWZQJQCursorTypes>(GetEnumerValue(jqdgCursor)); }
  void SetCursor(TIWZQJQCursorTypes AValue) { SetEnumerValue(jqdgCursor, static_cast<rtl::Byte>(AValue)); }
  TIWZQJQCursorAt* GetCursorAt() { return static_cast<TIWZQJQCursorAt*>(GetObjValue(jqdgCursorAt)); }
  void SetCursorAt(TIWZQJQCursorAt* AValue) { SetObjValue(jqdgCursorAt, AValue); }
  std::int32_t GetDelay() { return GetIntegerValue(jqdgDelay); }
  void SetDelay(std::int32_t AValue) { SetIntegerValue(jqdgDelay, AValue); }
  TIWZQJSonDynObjList* GetGrid() { return GetDynObjListValue(jqdgGrid); }
  void SetGrid(TIWZQJSonDynObjList* AValue) { SetDynObjListValue(jqdgGrid, AValue); }
  rtl::Variant GetHandle() { return GetVariantValue(jqdgHandle); }
  void SetHandle(const rtl::Variant& AValue) { SetVariantValue(jqdgHandle, AValue); }
  rtl::Variant GetHelper() { return GetVariantValue(jqdgHelper); }
  void SetHelper(const rtl::Variant& AValue) { SetVariantValue(jqdgHelper, AValue); }
  bool GetIFrameFix() { return GetBooleanValue(jqdgIFrameFix); }
  void SetIFrameFix(bool AValue) { SetBooleanValue(jqdgIFrameFix, AValue); }
  rtl::Variant GetOpacity() { return GetVariantValue(jqdgOpacity); }
  void SetOpacity(const rtl::Variant& AValue) { SetVariantValue(jqdgOpacity, AValue); }
  bool GetRefreshPositions() { return GetBooleanValue(jqdgRefreshPositions); }
  void SetRefreshPositions(bool AValue) { SetBooleanValue(jqdgRefreshPositions, AValue); }
  rtl::Variant GetRevert() { return GetVariantValue(jqdgRevert); }
  void SetRevert(const rtl::Variant& AValue) { SetVariantValue(jqdgRevert, AValue); }
  std::int32_t GetRevertDuration() { return GetIntegerValue(jqdgRevertDuration); }
  void SetRevertDuration(std::int32_t AValue) { SetIntegerValue(jqdgRevertDuration, AValue); }
  std::string GetScope() { return GetStringValue(jqdgScope); }
  void SetScope(const std::string& AValue) { SetStringValue(jqdgScope, AValue); }
  bool GetScroll() { return GetBooleanValue(jqdgScroll); }
  void SetScroll(bool AValue) { SetBooleanValue(jqdgScroll, AValue); }
  std::int32_t GetScrollSensitivity() { return GetIntegerValue(jqdgScrollSensitivity); }
  void SetScrollSensitivity(std::int32_t AValue) { SetIntegerValue(jqdgScrollSensitivity, AValue); }
  std::int32_t GetScrollSpeed() { return GetIntegerValue(jqdgScrollSpeed); }
  void SetScrollSpeed(std::int32_t AValue) { SetIntegerValue(jqdgScrollSpeed, AValue); }
  rtl::Variant GetSnap() { return GetVariantValue(jqdgSnap); }
  void SetSnap(const rtl::Variant& AValue) { SetVariantValue(jqdgSnap, AValue); }
  std::string GetSnapMode() { return GetStringValue(jqdgSnapMode); }
  void SetSnapMode(const std::string& AValue) { SetStringValue(jqdgSnapMode, AValue); }
  std::int32_t GetSnapTolerance() { return GetIntegerValue(jqdgSnapTolerance); }
  void SetSnapTolerance(std::int32_t AValue) { SetIntegerValue(jqdgSnapTolerance, AValue); }
  rtl::Variant GetStack() { return GetVariantValue(jqdgStack); }
  void SetStack(const rtl::Variant& AValue) { SetVariantValue(jqdgStack, AValue); }
  std::int32_t GetzIndex() { return GetIntegerValue(jqdgZIndex); }
  void SetzIndex(std::int32_t AValue) { SetIntegerValue(jqdgZIndex, AValue); }
  TIWZQJSonFunc* GetOnCreate() { return GetFuncValue(jqdgOnCreate); }
  TIWZQJSonFunc* GetOnStart() { return GetFuncValue(jqdgOnStart); }
  TIWZQJSonFunc* GetOnDrag() { return GetFuncValue(jqdgOnDrag); }
  TIWZQJSonFunc* GetOnStop() { return GetFuncValue(jqdgOnStop); }
  std::int32_t GetDistance() { return GetIntegerValue(jqdgDistance); }
  void SetDistance(std::int32_t AValue) { SetIntegerValue(jqdgDistance, AValue); }
  /// A function that builds the helper element; with a script it replaces
  /// `Helper` in the literal.
  TIWZQJSonFunc* GetHelperFunc() { return GetFuncValue(jqdgHelperFunc); }
};
using TIWZQJQDragOptionsClass = const rtl::TClassInfo*;

/// The droppable interaction. An empty `ActiveClass` or `HoverClass` is sent
/// as "ui-state-hover", so the drop target always shows that it accepts.
class TIWZQJQDropOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDropOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  /// The id of the element the interaction is applied to: the owning
  /// control's JQHTMLName (see TIWZQJQDragOptions::GetJQHTMLName).
  virtual std::string GetJQHTMLName();

  bool GetDisabled() { return GetBooleanValue(jqdpDisabled); }
  void SetDisabled(bool AValue) { SetBooleanValue(jqdpDisabled, AValue); }
  TIWZQJSonFunc* GetOnAccept() { return GetFuncValue(jqdpOnAccept); }
  std::string GetActiveClass() { return GetStringValue(jqdpActiveClass); }
  void SetActiveClass(const std::string& AValue) { SetStringValue(jqdpActiveClass, AValue); }
  bool GetAddClasses() { return GetBooleanValue(jqdpAddClasses); }
  void SetAddClasses(bool AValue) { SetBooleanValue(jqdpAddClasses, AValue); }
  bool GetGreedy() { return GetBooleanValue(jqdpGreedy); }
  void SetGreedy(bool AValue) { SetBooleanValue(jqdpGreedy, AValue); }
  std::string GetHoverClass() { return GetStringValue(jqdpHoverClass); }
  void SetHoverClass(const std::string& AValue) { SetStringValue(jqdpHoverClass, AValue); }
  std::string GetScope() { return GetStringValue(jqdpScope); }
  void SetScope(const std::string& AValue) { SetStringValue(jqdpScope, AValue); }
  std::string GetTolerance() { return GetStringValue(jqdpTolerance); }
  void SetTolerance(const std::string& AValue) { SetStringValue(jqdpTolerance, AValue); }
  TIWZQJSonFunc* GetOnCreate() { return GetFuncValue(jqdpOnCreate); }
  TIWZQJSonFunc* GetOnActivate() { return GetFuncValue(jqdpOnActivate); }
  TIWZQJSonFunc* GetOnDeactivate() { return GetFuncValue(jqdpOnDeactivate); }
  TIWZQJSonFunc* GetOnOver() { return GetFuncValue(jqdpOnOver); }
  TIWZQJSonFunc* GetOnOut() { return GetFuncValue(jqdpOnOut); }
  TIWZQJSonFunc* GetOnDrop() { return GetFuncValue(jqdpOnDrop); }
};
using TIWZQJQDropOptionsClass = const rtl::TClassInfo*;

/// The resizable interaction. Its stop handler always stores the new size
/// (width, height) in the hidden input "<JQHTMLName>_SIZE" unless a subclass
/// answers False from `SaveSize`.
class TIWZQJQResizeOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQResizeOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) override;
  /// The id of the element the interaction is applied to: the owning
  /// control's JQHTMLName (see TIWZQJQDragOptions::GetJQHTMLName).
  virtual std::string GetJQHTMLName();
  /// Whether the stop handler stores the size for the server.
  virtual bool SaveSize() { return true; }
  /// The setter of `Disabled`.
  virtual void SetDisabled(bool AValue) { SetBooleanValue(jqrsDisabled, AValue); }

  bool GetDisabled() { return GetBooleanValue(jqrsDisabled); }
  std::string GetAlsoResize() { return GetStringValue(jqrsAlsoResize); }
  void SetAlsoResize(const std::string& AValue) { SetStringValue(jqrsAlsoResize, AValue); }
  bool GetAnimate() { return GetBooleanValue(jqrsAnimate); }
  void SetAnimate(bool AValue) { SetBooleanValue(jqrsAnimate, AValue); }
  rtl::Variant GetAnimateDuration() { return GetVariantValue(jqrsAnimateDuration); }
  void SetAnimateDuration(const rtl::Variant& AValue) { SetVariantValue(jqrsAnimateDuration, AValue); }
  std::string GetAnimateEasing() { return GetStringValue(jqrsAnimateEasing); }
  void SetAnimateEasing(const std::string& AValue) { SetStringValue(jqrsAnimateEasing, AValue); }
  rtl::Variant GetAspectRatio() { return GetVariantValue(jqrsAspectRatio); }
  void SetAspectRatio(const rtl::Variant& AValue) { SetVariantValue(jqrsAspectRatio, AValue); }
  bool GetAutoHide() { return GetBooleanValue(jqrsAutoHide); }
  void SetAutoHide(bool AValue) { SetBooleanValue(jqrsAutoHide, AValue); }
  std::string GetCancel() { return GetStringValue(jqrsCancel); }
  void SetCancel(const std::string& AValue) { SetStringValue(jqrsCancel, AValue); }
  std::string GetContainment() { return GetStringValue(jqrsContainment); }
  void SetContainment(const std::string& AValue) { SetStringValue(jqrsContainment, AValue); }
  std::int32_t GetDelay() { return GetIntegerValue(jqrsDelay); }
  void SetDelay(std::int32_t AValue) { SetIntegerValue(jqrsDelay, AValue); }
  std::int32_t GetDistance() { return GetIntegerValue(jqrsDistance); }
  void SetDistance(std::int32_t AValue) { SetIntegerValue(jqrsDistance, AValue); }
  bool GetGhost() { return GetBooleanValue(jqrsGhost); }
  void SetGhost(bool AValue) { SetBooleanValue(jqrsGhost, AValue); }
  TIWZQJSonSimpleArray* GetGrid() { return GetSimpleArrayValue(jqrsGrid); }
  void SetGrid(TIWZQJSonSimpleArray* AValue) { SetSimpleArrayValue(jqrsGrid, AValue); }
  std::string GetHandles() { return GetStringValue(jqrsHandles); }
  void SetHandles(const std::string& AValue) { SetStringValue(jqrsHandles, AValue); }
  std::string GetHelper() { return GetStringValue(jqrsHelper); }
  void SetHelper(const std::string& AValue) { SetStringValue(jqrsHelper, AValue); }
  std::int32_t GetMaxHeight() { return GetIntegerValue(jqrsMaxHeight); }
  void SetMaxHeight(std::int32_t AValue) { SetIntegerValue(jqrsMaxHeight, AValue); }
  std::int32_t GetMaxWidth() { return GetIntegerValue(jqrsMaxWidth); }
  void SetMaxWidth(std::int32_t AValue) { SetIntegerValue(jqrsMaxWidth, AValue); }
  std::int32_t GetMinHeight() { return GetIntegerValue(jqrsMinHeight); }
  void SetMinHeight(std::int32_t AValue) { SetIntegerValue(jqrsMinHeight, AValue); }
  std::int32_t GetMinWidth() { return GetIntegerValue(jqrsMinWidth); }
  void SetMinWidth(std::int32_t AValue) { SetIntegerValue(jqrsMinWidth, AValue); }
  TIWZQJSonFunc* GetOnCreate() { return GetFuncValue(jqrsOnCreate); }
  TIWZQJSonFunc* GetOnResize() { return GetFuncValue(jqrsOnResize); }
  TIWZQJSonFunc* GetOnStart() { return GetFuncValue(jqrsOnStart); }
  TIWZQJSonFunc* GetOnStop() { return GetFuncValue(jqrsOnStop); }
};
using TIWZQJQResizeOptionsClass = const rtl::TClassInfo*;

}  // namespace zq
