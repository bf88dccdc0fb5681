// The mouse cursors of jQuery UI interactions and the cursor offset used
// while an element is dragged or sorted.
#pragma once

#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

RTL_ENUM(TIWZQJQCursorTypes, jqctAuto, jqctCrosshair, jqctDefault, jqctEResize, jqctHelp, jqctMove, jqctNResize,
         jqctNeResize, jqctNwResize, jqctPointer, jqctProgress, jqctSResize, jqctSeResize, jqctSwResize, jqctText,
         jqctWResize, jqctWait)

/// The CSS cursor names by TIWZQJQCursorTypes.
const TZQStringArray& ZQCursorTypeStrings();

/// The members of TIWZQJQCursorAt.
#define ZQ_CURSOR_AT(X)                                      \
  X(caTop, Top, Integer, Auto, "top", ZQDef(0))              \
  X(caLeft, Left, Integer, Auto, "left", ZQDef(0))           \
  X(caRight, Right, Integer, Auto, "right", ZQDef(0))        \
  X(caBottom, Bottom, Integer, Auto, "bottom", ZQDef(0))

/// Offset of the helper from the mouse pointer.
class TIWZQJQCursorAt : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCursorAt, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ZQ_OPTION_ENUM(TMember, ZQ_CURSOR_AT)
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CURSOR_AT)
};

}  // namespace zq
