// Plain DOM events of a control's element (click, key, focus ...), each bound
// with jQuery's ".on(" to a browser script, a server event or both. Visual
// containers own one as JQEvents; its bindings go into the render script and
// its unbindings into the script that tears the control down.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// The members of TIWZQJQEvents (their positions are also the property
/// indexes).
#define ZQ_DOM_EVENTS(X) \
  X(jqevClick, OnClick, Func(TIWZQJSonFunc), Auto, "click", ZQDef().Args("e").FixedScript())                 \
  X(jqevDblClick, OnDblClick, Func(TIWZQJSonFunc), Auto, "dblclick", ZQDef().Args("e").FixedScript())        \
  X(jqevMouseOut, OnMouseOut, Func(TIWZQJSonFunc), Auto, "mouseout", ZQDef().Args("e").FixedScript())        \
  X(jqevMouseOver, OnMouseOver, Func(TIWZQJSonFunc), Auto, "mouseover", ZQDef().Args("e").FixedScript())     \
  X(jqevMouseUp, OnMouseUp, Func(TIWZQJSonFunc), Auto, "mouseup", ZQDef().Args("e").FixedScript())           \
  X(jqevMouseWheel, OnMouseWheel, Func(TIWZQJSonFunc), Auto, "mousewheel", ZQDef().Args("e").FixedScript())  \
  X(jqevKeyDown, OnKeyDown, Func(TIWZQJSonFunc), Auto, "keydown", ZQDef().Args("e").FixedScript())           \
  X(jqevKeyPress, OnKeyPress, Func(TIWZQJSonFunc), Auto, "keypress", ZQDef().Args("e").FixedScript())        \
  X(jqevKeyUp, OnKeyUp, Func(TIWZQJSonFunc), Auto, "keyup", ZQDef().Args("e").FixedScript())                 \
  X(jqevChange, OnChange, Func(TIWZQJSonFunc), Auto, "change", ZQDef().Args("e").FixedScript())              \
  X(jqevSelect, OnSelect, Func(TIWZQJSonFunc), Auto, "select", ZQDef().Args("e").FixedScript())              \
  X(jqevBlur, OnBlur, Func(TIWZQJSonFunc), Auto, "blur", ZQDef().Args("e").FixedScript())                    \
  X(jqevFocus, OnFocus, Func(TIWZQJSonFunc), Auto, "focus", ZQDef().Args("e").FixedScript())
ZQ_OPTION_ENUM(TIWZQJQEventsMember, ZQ_DOM_EVENTS)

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

  ZQ_OPTION_ACCESSORS(ZQ_DOM_EVENTS)
};
using TIWZQJQEventsClass = const rtl::TClassInfo*;

}  // namespace zq
