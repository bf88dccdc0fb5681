// The settings of jQuery UI's sortable interaction. Unlike a plain option
// object, the disabled flag is written only when set, changes made during a
// callback become calls of the widget's "option" method, and the widget's own
// methods (enable, disable, refresh, refreshPositions, cancel) can be sent.
#pragma once

#include <string>

#include "core/framework/IWZQJQControlCursor.h"
#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQJSon.h"
#include "core/framework/IWZQJQJSonList.h"
#include "core/framework/IWZQJQResponse.h"

namespace zq {

/// When a dragged item counts as over another.
RTL_ENUM(TIWZQJQSortableOptionsTolerance, jqsortTIntersect, jqsortTPointer)

/// Member positions of TIWZQJQSortableOptions.
enum TIWZQJQSortableMember {
  smDisabled, smAppendTo, smAxis, smCancel, smConnectWith, smContainment, smCursor, smCursorAt, smDelay, smDistance,
  smDropOnEmpty, smForceHelperSize, smForcePlaceholderSize, smGrid, smHandle, smHelper, smItems, smOpacity,
  smPlaceholder, smRevert, smScroll, smScrollSensitivity, smScrollSpeed, smTolerance, smZIndex, smCreate, smStart,
  smChange, smBeforeStop, smStop, smUpdate, smReceive, smRemove, smOver, smOut, smActivate, smDeactivate, smSort
};

/// Settings of the sortable interaction of a container's children.
class TIWZQJQSortableOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSortableOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool GetCustomJq(const std::string& APropName, const ISuperObject& AJson) override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return true; }
  /// "var ui=<element>;" then one ui.sortable("option",name,value) per change.
  void GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) override;
  /// The default of `Disabled`, read when the members are registered.
  virtual bool DefaultDisabledValue() { return true; }

  /// ".sortable".
  static std::string GetJsPrefix() { return ".sortable"; }
  std::string jsEnable() { return jsMethod("enable"); }
  std::string jsDisable() { return jsMethod("disable"); }
  std::string JsRefresh() { return jsMethod("refresh"); }
  std::string JsRefreshPositions() { return jsMethod("refreshPositions"); }
  std::string JsCancel_() { return jsMethod("cancel"); }
  /// Send the matching script through the owning control (callback response,
  /// or the next page render while a submit is processed).
  void Enable() { Send(jsEnable()); }
  void Disable() { Send(jsDisable()); }
  void Refresh() { Send(JsRefresh()); }
  void RefreshPositions() { Send(JsRefreshPositions()); }
  void Cancel_() { Send(JsCancel_()); }

  bool GetDisabled() { return GetBooleanValue(smDisabled); }
  void SetDisabled(bool AValue) { SetBooleanValue(smDisabled, AValue); }
  TIWZQJQCursorTypes GetCursor() { return static_cast<TIWZQJQCursorTypes>(GetEnumerValue(smCursor)); }
  void SetCursor(TIWZQJQCursorTypes AValue) { SetEnumerValue(smCursor, static_cast<rtl::Byte>(AValue)); }
  TIWZQJQCursorAt* GetCursorAt() { return static_cast<TIWZQJQCursorAt*>(GetObjValue(smCursorAt)); }
  std::string GetItems() { return GetStringValue(smItems); }
  void SetItems(const std::string& AValue) { SetStringValue(smItems, AValue); }
  std::string GetAxis() { return GetStringValue(smAxis); }
  void SetAxis(const std::string& AValue) { SetStringValue(smAxis, AValue); }
  TIWZQJSonFunc* GetOnStop() { return GetFuncValue(smStop); }
  TIWZQJSonFunc* GetOnUpdate() { return GetFuncValue(smUpdate); }

 private:
  std::string jsMethod(const char* AMethod);
  void Send(const std::string& AScript);
};

}  // namespace zq
