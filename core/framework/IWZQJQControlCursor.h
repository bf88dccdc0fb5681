// The mouse cursors of jQuery UI interactions and the cursor offset used
// while an element is dragged or sorted.
#pragma once

#include "core/framework/IWZQJQJSon.h"

namespace zq {

RTL_ENUM(TIWZQJQCursorTypes, jqctAuto, jqctCrosshair, jqctDefault, jqctEResize, jqctHelp, jqctMove, jqctNResize,
         jqctNeResize, jqctNwResize, jqctPointer, jqctProgress, jqctSResize, jqctSeResize, jqctSwResize, jqctText,
         jqctWResize, jqctWait)

/// The CSS cursor names by TIWZQJQCursorTypes.
const TZQStringArray& ZQCursorTypeStrings();

/// Offset of the helper from the mouse pointer.
class TIWZQJQCursorAt : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQCursorAt, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  std::int32_t GetTop() { return GetIntegerValue(0); }
  void SetTop(std::int32_t AValue) { SetIntegerValue(0, AValue); }
  std::int32_t GetLeft() { return GetIntegerValue(1); }
  void SetLeft(std::int32_t AValue) { SetIntegerValue(1, AValue); }
  std::int32_t GetRight() { return GetIntegerValue(2); }
  void SetRight(std::int32_t AValue) { SetIntegerValue(2, AValue); }
  std::int32_t GetBottom() { return GetIntegerValue(3); }
  void SetBottom(std::int32_t AValue) { SetIntegerValue(3, AValue); }
};

}  // namespace zq
