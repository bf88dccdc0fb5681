// What an image list can offer beyond bitmaps: named graphics in their own
// formats.
#pragma once

#include <string>

#include "platform/rtl/Variants.h"
#include "platform/vcl/Graphics.h"

namespace zq {

/// An image list that supplies named graphics (PNG, SVG-like formats, icons)
/// instead of bitmaps drawn from the list. Applications may implement it.
class IZQImage {
 public:
  static constexpr const char* IID = "{5CC328E5-FA74-42EB-BC79-E69FC31A3537}";
  virtual ~IZQImage() = default;
  /// The name of the image at `AIndex`; "" when there is none.
  virtual std::string GetImageName(int AIndex) = 0;
  /// The graphic of the image at `AIndex`, owned by the list; null when there
  /// is none. The system passes true, an empty value and true for the three
  /// further arguments, whose meaning is the list's.
  virtual vcl::TGraphic* GetImageGraphic(int AIndex, bool AArg1, const rtl::Variant& AArg2, bool AArg3) = 0;
};

}  // namespace zq
