// Plain DOM events of a control's element (click, key, focus ...), each bound
// with jQuery's ".on(" to a browser script, a server event or both. Visual
// containers own one as JQEvents; its bindings go into the render script and
// its unbindings into the script that tears the control down.
#pragma once

#include <string>

#include "core/framework/IWZQJQFunc.h"
#include "core/framework/IWZQJQJSon.h"

namespace zq {

/// Member positions of TIWZQJQEvents (also the property indexes).
enum TIWZQJQEventsMember {
  jqevClick, jqevDblClick, jqevMouseOut, jqevMouseOver, jqevMouseUp, jqevMouseWheel, jqevKeyDown, jqevKeyPress,
  jqevKeyUp, jqevChange, jqevSelect, jqevBlur, jqevFocus
};

/// Thirteen DOM events of the owning control's element. The key events send
/// the key code to the server as the request parameter "key" and, when they
/// have a handler, first tell the page that the control's content changed.
class TIWZQJQEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQEvents, TIWZQJSon)

 public:
  TIWZQJQEvents(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  std::string GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) override;

  /// The jQuery expression of the element to bind: the owning control's
  /// GetIDJQuery.
  virtual std::string GetJQElementID();
  /// One `.on("event",function)` line per event with a handler (`ABind`), or
  /// one `.off("event")` line for the same events; "" without handlers.
  std::string GetRenderJavascript(bool ABind);

  TIWZQJSonFunc* GetOnClick() { return GetFuncValue(jqevClick); }
  TIWZQJSonFunc* GetOnDblClick() { return GetFuncValue(jqevDblClick); }
  TIWZQJSonFunc* GetOnMouseOut() { return GetFuncValue(jqevMouseOut); }
  TIWZQJSonFunc* GetOnMouseOver() { return GetFuncValue(jqevMouseOver); }
  TIWZQJSonFunc* GetOnMouseUp() { return GetFuncValue(jqevMouseUp); }
  TIWZQJSonFunc* GetOnMouseWheel() { return GetFuncValue(jqevMouseWheel); }
  TIWZQJSonFunc* GetOnKeyDown() { return GetFuncValue(jqevKeyDown); }
  TIWZQJSonFunc* GetOnKeyPress() { return GetFuncValue(jqevKeyPress); }
  TIWZQJSonFunc* GetOnKeyUp() { return GetFuncValue(jqevKeyUp); }
  TIWZQJSonFunc* GetOnChange() { return GetFuncValue(jqevChange); }
  TIWZQJSonFunc* GetOnSelect() { return GetFuncValue(jqevSelect); }
  TIWZQJSonFunc* GetOnBlur() { return GetFuncValue(jqevBlur); }
  TIWZQJSonFunc* GetOnFocus() { return GetFuncValue(jqevFocus); }
};
using TIWZQJQEventsClass = const rtl::TClassInfo*;

}  // namespace zq
