// The settings of jQuery UI's sortable interaction. Unlike a plain option
// object, the disabled flag is written only when set, changes made during a
// callback become calls of the widget's "option" method, and the widget's own
// methods (enable, disable, refresh, refreshPositions, cancel) can be sent.
#pragma once

#include <string>

#include "core/framework/jqui/IWZQJQControlCursor.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// When a dragged item counts as over another.
RTL_ENUM(TIWZQJQSortableOptionsTolerance, jqsortTIntersect, jqsortTPointer)

/// The members of TIWZQJQSortableOptions; `disabled` defaults to
/// DefaultDisabledValue().
#define ZQ_SORTABLE_OPTIONS(X) \
  X(smDisabled, Disabled, Boolean, Auto, "disabled",                                 \
    ZQDef(DefaultDisabledValue()).Value(&TIWZQJQSortableOptions::DisabledValue))      \
  X(smAppendTo, AppendTo, String, Auto, "appendTo", ZQDef("parent")) \
  X(smAxis, Axis, String, Auto, "axis", ZQDef("")) \
  X(smCancel, Cancel, String, Auto, "cancel", ZQDef(":input,option")) \
  X(smConnectWith, ConnectWith, String, Auto, "connectWith", ZQDef("")) \
  X(smContainment, Containment, String, Auto, "containment", ZQDef("")) \
  X(smCursor, Cursor, Enum(TIWZQJQCursorTypes), Auto, "cursor", ZQDef(jqctAuto).Names(ZQCursorTypeStrings())) \
  X(smCursorAt, CursorAt, Obj(TIWZQJQCursorAt), Auto, "cursorAt", ZQDef()) \
  X(smDelay, Delay, Integer, Auto, "delay", ZQDef(0)) \
  X(smDistance, Distance, Integer, Auto, "distance", ZQDef(1)) \
  X(smDropOnEmpty, DropOnEmpty, Boolean, Auto, "dropOnEmpty", ZQDef(true)) \
  X(smForceHelperSize, ForceHelperSize, Boolean, Auto, "forceHelperSize", ZQDef(false)) \
  X(smForcePlaceholderSize, ForcePlaceholderSize, Boolean, Auto, "forcePlaceholderSize", ZQDef(false)) \
  X(smGrid, Grid, DynObjList, Auto, "grid", ZQDef()) \
  X(smHandle, Handle, Variant, Auto, "handle", ZQDef(rtl::Variant(false))) \
  X(smHelper, Helper, Variant, Auto, "helper", ZQDef(rtl::Variant(std::string("original")))) \
  X(smItems, Items, String, Auto, "items", ZQDef("> *")) \
  X(smOpacity, Opacity, Variant, Auto, "opacity", ZQDef(rtl::Variant(false))) \
  X(smPlaceholder, Placeholder, String, Auto, "placeholder", ZQDef("")) \
  X(smRevert, Revert, Variant, Auto, "revert", ZQDef(rtl::Variant(false))) \
  X(smScroll, Scroll, Boolean, Auto, "scroll", ZQDef(true)) \
  X(smScrollSensitivity, ScrollSensitivity, Integer, Auto, "scrollSensitivity", ZQDef(20)) \
  X(smScrollSpeed, ScrollSpeed, Integer, Auto, "scrollSpeed", ZQDef(20)) \
  X(smTolerance, Tolerance, Enum(TIWZQJQSortableOptionsTolerance), Auto, "tolerance", ZQDef(jqsortTIntersect).Names({"intersect", "pointer"})) \
  X(smZIndex, zIndex, Integer, Auto, "zIndex", ZQDef(1000)) \
  X(smCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "create", ZQDef().Args("event, ui")) \
  X(smStart, OnStart, Func(TIWZQJSonFunc), Auto, "start", ZQDef().Args("event, ui")) \
  X(smChange, OnChange, Func(TIWZQJSonFunc), Auto, "change", ZQDef().Args("event, ui")) \
  X(smBeforeStop, OnBeforeStop, Func(TIWZQJSonFunc), Auto, "beforeStop", ZQDef().Args("event, ui")) \
  X(smStop, OnStop, Func(TIWZQJSonFunc), Auto, "stop", ZQDef().Args("event, ui").FixedScript()) \
  X(smUpdate, OnUpdate, Func(TIWZQJSonFunc), Auto, "update", ZQDef().Args("event, ui")) \
  X(smReceive, OnReceive, Func(TIWZQJSonFunc), Auto, "receive", ZQDef().Args("event, ui")) \
  X(smRemove, OnRemove, Func(TIWZQJSonFunc), Auto, "remove", ZQDef().Args("event, ui")) \
  X(smOver, OnOver, Func(TIWZQJSonFunc), Auto, "over", ZQDef().Args("event, ui")) \
  X(smOut, OnOut, Func(TIWZQJSonFunc), Auto, "out", ZQDef().Args("event, ui")) \
  X(smActivate, OnActivate, Func(TIWZQJSonFunc), Auto, "activate", ZQDef().Args("event, ui")) \
  X(smDeactivate, OnDeactivate, Func(TIWZQJSonFunc), Auto, "deactivate", ZQDef().Args("event, ui")) \
  X(smSort, OnSort, Func(TIWZQJSonFunc), Auto, "sort", ZQDef().Args("event, ui"))
ZQ_OPTION_ENUM(TIWZQJQSortableMember, ZQ_SORTABLE_OPTIONS)

/// Settings of the sortable interaction of a container's children.
class TIWZQJQSortableOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQSortableOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  /// The hook of "disabled": only True is written.
  static bool DisabledValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  std::string GetWidgetName() const override { return "sortable"; }
  /// The default of `Disabled`, read when the members are registered.
  virtual bool DefaultDisabledValue() { return true; }

  /// ".sortable".
  static std::string GetJsPrefix() { return ".sortable"; }
  std::string JsRefresh() { return jsCall("refresh"); }
  std::string JsRefreshPositions() { return jsCall("refreshPositions"); }
  std::string JsCancel_() { return jsCall("cancel"); }
  /// Send the matching script through the owning control (callback response,
  /// or the next page render while a submit is processed).
  void RefreshPositions() { Call("refreshPositions"); }
  void Cancel_() { Call("cancel"); }

  ZQ_OPTION_ACCESSORS(ZQ_SORTABLE_OPTIONS)
};

}  // namespace zq
