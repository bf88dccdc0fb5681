// Map tiles drawn by the showcase itself, so that its map pages need no
// outside tile host: "/tiles/<z>/<x>/<y>.png" a numbered tile of a base map,
// "/tiles/wms?...BBOX=..." a see-through overlay tile as a WMS server answers.
#pragma once

#include <string>

namespace zq::demo {

inline constexpr const char* kTilesPath = "/tiles/";

/// The base tile of z/x/y: a tint of its own, a border and "z/x/y" in digits.
std::string DemoTilePng(int AZ, int AX, int AY);
/// The overlay tile: transparent with a light hatching and a frame.
std::string DemoOverlayTilePng();
/// The tile the path below kTilesPath names ("" for no tile): "3/4/2.png" or "wms".
std::string DemoTileFor(const std::string& APath);

}  // namespace zq::demo
