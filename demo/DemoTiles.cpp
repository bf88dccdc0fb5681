/*
 * Draws map tiles pixel by pixel and returns them as PNG bytes in a string. DemoTileFor turns a
 * request path into one of two drawings or an empty string; the base tile stamps its numbers
 * through PutGlyph, and both drawings end in Encode. Nothing is cached or shared, so a tile
 * depends on its arguments alone.
 */
#include "demo/DemoTiles.h"

#include <cstdio>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"

namespace zq::demo {

namespace {

constexpr int kSize = 256;

/// Digits 0-9 and "/" on a 3 x 5 grid, one row per three bits.
constexpr unsigned short kGlyphs[11] = {
    0x7B6F, 0x2492, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF, 0x12A4,
};

// Bit 14 is the top left cell and bit 0 the bottom right; index 10 is the slash. The caller must
// keep the box of 3 * AScale by 5 * AScale pixels inside the bitmap.
void PutGlyph(vcl::TBitmap& ABmp, int AGlyph, int ALeft, int ATop, int AScale) {
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col) {
      if (!(kGlyphs[AGlyph] & (1u << (14 - (row * 3 + col))))) continue;
      for (int dy = 0; dy < AScale; ++dy) {
        vcl::TRGBQuad* line = ABmp.ScanLine(ATop + row * AScale + dy);
        for (int dx = 0; dx < AScale; ++dx) {
          vcl::TRGBQuad& p = line[ALeft + col * AScale + dx];
          p.rgbRed = p.rgbGreen = p.rgbBlue = 0x20;
        }
      }
    }
}

std::string Encode(vcl::TPngImage& APng) {
  const rtl::TBytes bytes = APng.SaveToBytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string DemoTilePng(int AZ, int AX, int AY) {
  vcl::TBitmap bmp(kSize, kSize);
  // Channels stay between 192 and 247, light enough for dark digits: tile 3/4/2 gets 204, 226 and
  // 223.
  const int r = 0xC8 + (AX * 37) % 48, g = 0xD8 + (AY * 53) % 32, b = 0xC0 + (AZ * 29) % 56;
  for (int y = 0; y < kSize; ++y) {
    vcl::TRGBQuad* row = bmp.ScanLine(y);
    for (int x = 0; x < kSize; ++x) {
      const bool edge = x == 0 || y == 0;
      row[x].rgbRed = static_cast<unsigned char>(edge ? 0x80 : r);
      row[x].rgbGreen = static_cast<unsigned char>(edge ? 0x90 : g);
      row[x].rgbBlue = static_cast<unsigned char>(edge ? 0xA0 : b);
    }
  }
  char text[40];
  std::snprintf(text, sizeof text, "%d/%d/%d", AZ, AX, AY);
  int left = 16;
  for (const char* c = text; *c && left < kSize - 16; ++c, left += 16)
    PutGlyph(bmp, *c == '/' ? 10 : *c - '0', left, 16, 4);
  vcl::TPngImage png;
  png.AssignGraphic(bmp);
  return Encode(png);
}

std::string DemoOverlayTilePng() {
  vcl::TBitmap bmp(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    vcl::TRGBQuad* row = bmp.ScanLine(y);
    for (int x = 0; x < kSize; ++x) {
      row[x].rgbRed = 0x20;
      row[x].rgbGreen = 0x40;
      row[x].rgbBlue = 0xA0;
    }
  }
  vcl::TPngImage png;
  png.AssignGraphic(bmp);
  png.CreateAlpha();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // 256 is a multiple of 32, so the hatching runs on across neighbouring tiles.
      const bool line = (x + y) % 32 < 2 || x < 2 || y < 2;
      png.SetAlpha(x, y, line ? 0x90 : 0);
    }
  return Encode(png);
}

std::string DemoTileFor(const std::string& APath) {
  if (APath == "wms") return DemoOverlayTilePng();
  int z = 0, x = 0, y = 0, used = 0;
  // %n fills used only once ".png" has matched, so "3/4/2" leaves it 0 and is turned down.
  if (std::sscanf(APath.c_str(), "%d/%d/%d.png%n", &z, &x, &y, &used) != 3 || used != static_cast<int>(APath.size()))
    return {};
  // Only the tiles a map can ask for: a visitor chooses no work beyond one small picture.
  if (z < 0 || z > 22 || x < 0 || y < 0 || x >= (1 << z) || y >= (1 << z)) return {};
  return DemoTilePng(z, x, y);
}

}  // namespace zq::demo
