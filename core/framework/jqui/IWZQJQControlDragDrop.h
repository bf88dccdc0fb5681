// The jQuery UI interactions draggable, droppable and resizable of a visual
// container: one option object each. The container applies an interaction
// only while its object's `Disabled` is False, and reads the dropped position
// and the resized size back from the hidden inputs that the fixed stop
// handlers fill ("<JQHTMLName>_POS", "<JQHTMLName>_SIZE").
#pragma once

#include <cstdint>
#include <string>

#include "core/framework/jqui/IWZQJQControlCursor.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// The HTML name of the control that owns an option object (its outer
/// element), or "" without a control: the target of drag, drop and resize
/// options of controls whose widget lives on an inner element.
std::string ZQOuterElementName(TIWZQJSon* AOptions);

/// The members of TIWZQJQDragOptions (their positions are also the property
/// indexes). `HelperFunc` is never written under its own name: with a
/// script it takes the place of `Helper`.
#define ZQ_DRAG_OPTIONS(X)                                                                                     \
  X(jqdgDisabled, Disabled, Boolean, Setter, "disabled", ZQDef(true))                                          \
  X(jqdgAddClasses, AddClasses, Boolean, Auto, "addClasses", ZQDef(true))                                      \
  X(jqdgAppendTo, AppendTo, String, Auto, "appendTo", ZQDef("parent"))                                         \
  X(jqdgAxis, Axis, Variant, Auto, "axis", ZQDef(rtl::Variant(false)))                                         \
  X(jqdgCancel, Cancel, String, Auto, "cancel", ZQDef(":input,option"))                                        \
  X(jqdgConnectToSortable, ConnectToSortable, Variant, Auto, "connectToSortable", ZQDef(rtl::Variant(false)))  \
  X(jqdgContainment, Containment, Variant, Auto, "containment", ZQDef(rtl::Variant(false)))                    \
  X(jqdgCursor, Cursor, Enum(TIWZQJQCursorTypes), Auto, "cursor", ZQDef(jqctPointer).Names(ZQCursorTypeStrings())) \
  X(jqdgCursorAt, CursorAt, Obj(TIWZQJQCursorAt), Auto, "cursorAt", ZQDef())                                   \
  X(jqdgDelay, Delay, Integer, Auto, "delay", ZQDef(0))                                                        \
  X(jqdgGrid, Grid, DynObjList, Auto, "grid", ZQDef())                                                         \
  X(jqdgHandle, Handle, Variant, Auto, "handle", ZQDef(rtl::Variant(false)))                                   \
  X(jqdgHelper, Helper, Variant, Auto, "helper",                                                               \
    ZQDef(rtl::Variant(std::string("original"))).Value(&TIWZQJQDragOptions::HelperValue))                      \
  X(jqdgIFrameFix, IFrameFix, Boolean, Auto, "iframeFix", ZQDef(false))                                        \
  X(jqdgOpacity, Opacity, Variant, Auto, "opacity", ZQDef(rtl::Variant(false)))                                \
  X(jqdgRefreshPositions, RefreshPositions, Boolean, Auto, "refreshPositions", ZQDef(false))                   \
  X(jqdgRevert, Revert, Variant, Auto, "revert", ZQDef(rtl::Variant(false)))                                   \
  X(jqdgRevertDuration, RevertDuration, Integer, Auto, "revertDuration", ZQDef(500))                           \
  X(jqdgScope, Scope, String, Auto, "scope", ZQDef("default"))                                                 \
  X(jqdgScroll, Scroll, Boolean, Auto, "scroll", ZQDef(true))                                                  \
  X(jqdgScrollSensitivity, ScrollSensitivity, Integer, Auto, "scrollSensitivity", ZQDef(20))                   \
  X(jqdgScrollSpeed, ScrollSpeed, Integer, Auto, "scrollSpeed", ZQDef(20))                                     \
  X(jqdgSnap, Snap, Variant, Auto, "snap", ZQDef(rtl::Variant(false)))                                         \
  X(jqdgSnapMode, SnapMode, String, Auto, "snapMode", ZQDef("both"))                                           \
  X(jqdgSnapTolerance, SnapTolerance, Integer, Auto, "snapTolerance", ZQDef(20))                               \
  X(jqdgStack, Stack, Variant, Auto, "stack", ZQDef(rtl::Variant(false)))                                      \
  X(jqdgZIndex, zIndex, Integer, Auto, "zIndex", ZQDef(0))                                                     \
  X(jqdgOnCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))                    \
  X(jqdgOnStart, OnStart, Func(TIWZQJSonFunc), Auto, "start", ZQDef().Args("event, ui").FixedScript())         \
  X(jqdgOnDrag, OnDrag, Func(TIWZQJSonFunc), Auto, "drag", ZQDef().Args("event, ui").FixedScript())            \
  X(jqdgOnStop, OnStop, Func(TIWZQJSonFunc), Auto, "stop",                                                     \
    ZQDef().Args("event, ui").FixedScript(&TIWZQJQDragOptions::StopFixed))                                     \
  X(jqdgDistance, Distance, Integer, Auto, "distance", ZQDef(1))                                               \
  X(jqdgHelperFunc, HelperFunc, Func(TIWZQJSonFunc), Auto, "helperFunc", ZQDef().FixedScript().ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQDragMember, ZQ_DRAG_OPTIONS)

/// The members of TIWZQJQDropOptions.
#define ZQ_DROP_OPTIONS(X)                                                                         \
  X(jqdpDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(true))                                \
  X(jqdpOnAccept, OnAccept, Func(TIWZQJSonFunc), Auto, "accept", ZQDef())                          \
  X(jqdpActiveClass, ActiveClass, String, Auto, "activeClass",                                     \
    ZQDef("").Value(&TIWZQJQDropOptions::ActiveClassValue))                                        \
  X(jqdpAddClasses, AddClasses, Boolean, Auto, "addClasses", ZQDef(true))                          \
  X(jqdpGreedy, Greedy, Boolean, Auto, "greedy", ZQDef(false))                                     \
  X(jqdpHoverClass, HoverClass, String, Auto, "hoverClass",                                        \
    ZQDef("").Value(&TIWZQJQDropOptions::HoverClassValue))                                         \
  X(jqdpScope, Scope, String, Auto, "scope", ZQDef("default"))                                     \
  X(jqdpTolerance, Tolerance, String, Auto, "tolerance", ZQDef("intersect"))                       \
  X(jqdpOnCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui"))        \
  X(jqdpOnActivate, OnActivate, Func(TIWZQJSonFunc), Auto, "activate", ZQDef().Args("event, ui"))  \
  X(jqdpOnDeactivate, OnDeactivate, Func(TIWZQJSonFunc), Auto, "deactivate", ZQDef().Args("event, ui")) \
  X(jqdpOnOver, OnOver, Func(TIWZQJSonFunc), Auto, "over", ZQDef().Args("event, ui"))              \
  X(jqdpOnOut, OnOut, Func(TIWZQJSonFunc), Auto, "out", ZQDef().Args("event, ui"))                 \
  X(jqdpOnDrop, OnDrop, Func(TIWZQJSonFunc), Auto, "drop", ZQDef().Args("event, ui").FixedScript())
ZQ_OPTION_ENUM(TIWZQJQDropMember, ZQ_DROP_OPTIONS)

/// The members of TIWZQJQResizeOptions.
#define ZQ_RESIZE_OPTIONS(X)                                                                              \
  X(jqrsDisabled, Disabled, Boolean, Setter, "disabled", ZQDef(true))                                     \
  X(jqrsAlsoResize, AlsoResize, String, Auto, "alsoResize", ZQDef(""))                                    \
  X(jqrsAnimate, Animate, Boolean, Auto, "animate", ZQDef(false))                                         \
  X(jqrsAnimateDuration, AnimateDuration, Variant, Auto, "animateDuration", ZQDef(rtl::Variant(std::string("slow")))) \
  X(jqrsAnimateEasing, AnimateEasing, String, Auto, "animateEasing", ZQDef("swing"))                      \
  X(jqrsAspectRatio, AspectRatio, Variant, Auto, "aspectRatio", ZQDef(rtl::Variant(false)))               \
  X(jqrsAutoHide, AutoHide, Boolean, Auto, "autoHide", ZQDef(false))                                      \
  X(jqrsCancel, Cancel, String, Auto, "cancel", ZQDef(":input,option"))                                   \
  X(jqrsContainment, Containment, String, Auto, "containment", ZQDef(""))                                 \
  X(jqrsDelay, Delay, Integer, Auto, "delay", ZQDef(0))                                                   \
  X(jqrsDistance, Distance, Integer, Auto, "distance", ZQDef(1))                                          \
  X(jqrsGhost, Ghost, Boolean, Auto, "ghost", ZQDef(false))                                               \
  X(jqrsGrid, Grid, SimpleArray, Auto, "grid", ZQDef())                                                   \
  X(jqrsHandles, Handles, String, Auto, "handles", ZQDef("e, s, se"))                                     \
  X(jqrsHelper, Helper, String, Auto, "helper", ZQDef(""))                                                \
  X(jqrsMaxHeight, MaxHeight, Integer, Auto, "maxHeight", ZQDef(0))                                       \
  X(jqrsMaxWidth, MaxWidth, Integer, Auto, "maxWidth", ZQDef(0))                                          \
  X(jqrsMinHeight, MinHeight, Integer, Auto, "minHeight", ZQDef(10))                                      \
  X(jqrsMinWidth, MinWidth, Integer, Auto, "minWidth", ZQDef(10))                                         \
  X(jqrsOnCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event,ui"))                \
  X(jqrsOnResize, OnResize, Func(TIWZQJSonFunc), Auto, "resize", ZQDef().Args("event,ui"))                \
  X(jqrsOnStart, OnStart, Func(TIWZQJSonFunc), Auto, "start", ZQDef().Args("event,ui"))                   \
  X(jqrsOnStop, OnStop, Func(TIWZQJSonFunc), Auto, "stop",                                                \
    ZQDef().Args("event,ui").FixedScript(&TIWZQJQResizeOptions::StopFixed))
ZQ_OPTION_ENUM(TIWZQJQResizeMember, ZQ_RESIZE_OPTIONS)

/// The draggable interaction. Its stop handler always stores the dropped
/// position (left, top) in the hidden input "<JQHTMLName>_POS" unless a
/// subclass answers False from `SavePosition`.
class TIWZQJQDragOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDragOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The hook of "stop": the dropped position into "<JQHTMLName>_POS".
  static std::string StopFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The hook of "helper": a `HelperFunc` with a script is written in its place.
  static bool HelperValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

  /// The id of the element the interaction is applied to: the owning
  /// control's JQHTMLName. A subclass overrides it to target another element.
  /// Kept apart from GetHTMLName, which names the control's callback for the
  /// event functions and must not follow the widget's inner element.
  virtual std::string GetJQHTMLName();
  /// Whether the stop handler stores the position for the server.
  virtual bool SavePosition() { return true; }

  ZQ_OPTION_ACCESSORS(ZQ_DRAG_OPTIONS)
  /// Enabling raises the owning container one level (`ZIndex` + 1) so that
  /// the dragged element moves above its neighbours, disabling lowers it
  /// again. Only a real change shifts the level, so repeating a value does not
  /// walk the level away; nor does loading a form file, which already holds
  /// the shifted level.
  void SetDisabled(bool AValue);
};
using TIWZQJQDragOptionsClass = const rtl::TClassInfo*;

/// The droppable interaction. An empty `ActiveClass` or `HoverClass` is sent
/// as "ui-state-hover", so the drop target always shows that it accepts.
class TIWZQJQDropOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQDropOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// The hooks of "activeClass" and "hoverClass": "ui-state-hover" unless set.
  static bool ActiveClassValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  static bool HoverClassValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  /// The id of the element the interaction is applied to: the owning
  /// control's JQHTMLName (see TIWZQJQDragOptions::GetJQHTMLName).
  virtual std::string GetJQHTMLName();

  ZQ_OPTION_ACCESSORS(ZQ_DROP_OPTIONS)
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
  /// The hook of "stop": the new size into "<JQHTMLName>_SIZE".
  static std::string StopFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The id of the element the interaction is applied to: the owning
  /// control's JQHTMLName (see TIWZQJQDragOptions::GetJQHTMLName).
  virtual std::string GetJQHTMLName();
  /// Whether the stop handler stores the size for the server.
  virtual bool SaveSize() { return true; }
  /// The setter of `Disabled`.
  virtual void SetDisabled(bool AValue) { SetBooleanValue(jqrsDisabled, AValue); }

  ZQ_OPTION_ACCESSORS(ZQ_RESIZE_OPTIONS)
};
using TIWZQJQResizeOptionsClass = const rtl::TClassInfo*;

}  // namespace zq
