// The pictures the showcase's design scripts write (`paint <file.png>`), read
// back: what lies inside a control's rectangle.
#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"

namespace testsupport {

/// The picture in the file `AFile`.
inline std::unique_ptr<vcl::TPngImage> LoadDesignPicture(const std::string& AFile) {
  auto png = std::make_unique<vcl::TPngImage>();
  png->LoadFromFile(AFile);
  return png;
}

/// The colours of `APicture` inside `ARect` (clipped to the picture): one
/// colour where nothing is drawn but a plain fill.
inline std::set<vcl::TColor> ColoursIn(const vcl::TPngImage& APicture, const vcl::TRect& ARect) {
  std::set<vcl::TColor> colours;
  for (int y = std::max(ARect.Top, 0); y < std::min(ARect.Bottom, APicture.GetHeight()); ++y)
    for (int x = std::max(ARect.Left, 0); x < std::min(ARect.Right, APicture.GetWidth()); ++x)
      colours.insert(APicture.GetPixel(x, y));
  return colours;
}

/// The smallest rectangle holding every pixel of `AColour` inside `AWithin`;
/// empty when there is none.
inline vcl::TRect BoundsOfColour(const vcl::TPngImage& APicture, vcl::TColor AColour, const vcl::TRect& AWithin) {
  vcl::TRect found{AWithin.Right, AWithin.Bottom, AWithin.Left, AWithin.Top};
  for (int y = std::max(AWithin.Top, 0); y < std::min(AWithin.Bottom, APicture.GetHeight()); ++y)
    for (int x = std::max(AWithin.Left, 0); x < std::min(AWithin.Right, APicture.GetWidth()); ++x)
      if (APicture.GetPixel(x, y) == AColour)
        found = {std::min(found.Left, x), std::min(found.Top, y), std::max(found.Right, x + 1),
                 std::max(found.Bottom, y + 1)};
  return found.Left < found.Right ? found : vcl::TRect{};
}

/// The face of a non-visual component's icon inside `AWithin`: a silver
/// button face, with the component's name written below it. Empty when there
/// is no such icon.
inline vcl::TRect NonVisualIcon(const vcl::TPngImage& APicture, const vcl::TRect& AWithin) {
  const vcl::TRect face = BoundsOfColour(APicture, vcl::clSilver, AWithin);
  if (face.IsEmpty() || face.Width() < 20 || face.Height() < 20) return {};
  // The name: something drawn below the face.
  const vcl::TRect below{AWithin.Left, face.Bottom + 2, AWithin.Right, AWithin.Bottom};
  return ColoursIn(APicture, below).size() > 1 ? face : vcl::TRect{};
}

}  // namespace testsupport
