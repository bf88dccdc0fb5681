/*
 * Sets a border's frame values both as declared defaults and at construction.
 */
#include "core/framework/common/IWZQJQFramedBorder.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQFramedBorderOptions, "IWZQJQControl") {
  c.Redeclare("NumericWidth").Default(1);
  c.Redeclare("Style").Default(iw::cbsDouble);
}

TIWZQFramedBorderOptions::TIWZQFramedBorderOptions() {
  // Must stay equal to the defaults declared above.
  SetNumericWidth(1);
  SetStyle(iw::cbsDouble);
}

}  // namespace zq
