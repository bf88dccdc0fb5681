// The canvas: shapes, lines and text on a bitmap's pixels. Text goes through
// FreeType with one face per font file, shared by the process under a lock
// (a FreeType face is not safe for use by two threads at once).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/vcl/Graphics.h"

namespace vcl {

namespace {

// Dash patterns of a one-pixel pen, in pixels: on, off, on, off, ...
const std::vector<int>& DashPattern(TPenStyle s) {
  // Styles missing from the switch get the empty `solid` pattern, whose period of 0 makes DrawLine
  // treat every pixel as on.
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3}, solid;
  switch (s) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    default: return solid;
  }
}

TRGBQuad Quad(TColor c) {
  c = ColorToRGB(c);
  return TRGBQuad{static_cast<std::uint8_t>(GetBValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
                  static_cast<std::uint8_t>(GetRValue(c)), 255};
}

// Source-over blending of `s` with coverage `a` (0..255) onto `d`.
void Blend(TRGBQuad& d, TRGBQuad s, int a) {
  // An opaque target stays opaque: coverage 128 of value 200 over 100 gives outA = 128 + 255 * 127
  // / 255 = 255 and (25600 + 12700) / 255 = 150. On a fully transparent target the old colour has
  // weight 0, so the result keeps the source colour with alpha 128.
  if (a <= 0) return;
  if (a >= 255) {
    d = s;
    d.rgbReserved = 255;
    return;
  }
  const int da = d.rgbReserved;
  const int outA = a + da * (255 - a) / 255;
  if (outA == 0) {
    d = {};
    return;
  }
  auto mix = [&](int sc, int dc) { return static_cast<std::uint8_t>((sc * a + dc * da * (255 - a) / 255) / outA); };
  d = {mix(s.rgbBlue, d.rgbBlue), mix(s.rgbGreen, d.rgbGreen), mix(s.rgbRed, d.rgbRed),
       static_cast<std::uint8_t>(outA)};
}

// --- FreeType ---------------------------------------------------------------

std::mutex gFtLock;

struct FtState {
  FT_Library Lib = nullptr;
  std::map<std::string, FT_Face> Faces;
  ~FtState() {
    // Faces belong to the library, so they must be released before FT_Done_FreeType, which would
    // otherwise free them first and leave these pointers dangling.
    for (auto& [name, face] : Faces) FT_Done_Face(face);
    if (Lib) FT_Done_FreeType(Lib);
  }
};

// Built on first use and destroyed at process exit. Reach it only with gFtLock held, because the
// lock guards the library handle, the map and the faces.
FtState& Ft() {
  static FtState state;
  return state;
}

// The face of the current font file at the font's pixel size; the caller holds gFtLock.
FT_Face FaceFor(const TFont& font) {
  FtState& ft = Ft();
  if (!ft.Lib && FT_Init_FreeType(&ft.Lib) != 0) throw EInvalidGraphicOperation("FreeType cannot start");
  const std::string file = FontFileName();
  // The lookup inserts a null entry for a new file, and FT_New_Face then fills that entry through
  // the reference.
  FT_Face& face = ft.Faces[file];
  if (!face && FT_New_Face(ft.Lib, file.c_str(), 0, &face) != 0) {
    face = nullptr;
    // Drops the empty entry so that a later call tries the file again. The reference `face` is
    // dead after this, so only `file` may be used below.
    ft.Faces.erase(file);
    throw EInvalidGraphicOperation("Cannot open the font file \"" + file + "\"");
  }
  // A positive height is scaled down to the em size FreeType expects. With 2048 units per em,
  // ascender 1900 and descender -500, a cell of 24 pixels gives 24 * 2048 / 2400 = 20.
  int px = std::max(1, font.PixelHeight());
  if (font.GetHeight() > 0 && face->units_per_EM > 0 && face->ascender - face->descender > 0) {
    // A positive height is the cell height: ascent plus descent.
    px = std::max(1, px * face->units_per_EM / (face->ascender - face->descender));
  }
  // The face is shared by fonts of different sizes, so the size is set on each call. Metrics and
  // glyphs read afterwards depend on it, which is why callers keep the lock until they are done
  // with the face.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  return face;
}

// The next code point of UTF-8 text; invalid bytes give U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // Needs i < s.size(). At least one byte is consumed per call, so the callers' loops end even on
  // malformed text.
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes. For C3 A9 this gives 3, and then 3 << 6 | 0x29 = 0xE9.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it starts the next code point: C3 followed by "A"
    // yields U+FFFD and then "A".
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Leaves the glyph in the face's single slot, where the next load overwrites it. Bold and italic
// are synthesized from the one font file, and this must happen before rendering. Measuring applies
// them too, since emboldening also changes the advance.
bool LoadGlyph(FT_Face face, char32_t cp, const TFont& font, bool render) {
  if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return false;
  if (font.GetStyle().Contains(fsBold)) FT_GlyphSlot_Embolden(face->glyph);
  if (font.GetStyle().Contains(fsItalic)) FT_GlyphSlot_Oblique(face->glyph);
  if (render && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  return true;
}

// Whole pixels above and below the baseline, both counted as positive distances; their sum is the
// line height used for text.
struct Metrics {
  int Ascent = 0;
  int Descent = 0;
};

Metrics FaceMetrics(FT_Face face) {
  // FreeType reports 1/64 pixels, and adding 63 before the shift rounds up: 833 becomes 896 >> 6 =
  // 14. The descender is negative below the baseline, hence the sign change.
  return {static_cast<int>((face->size->metrics.ascender + 63) >> 6),
          static_cast<int>((-face->size->metrics.descender + 63) >> 6)};
}

// Sums the advances in 1/64 pixels and rounds up once at the end, so rounding errors do not add up
// per glyph. A glyph that fails to load adds no width.
int TextAdvance(FT_Face face, const TFont& font, std::string_view text) {
  FT_Pos width = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = NextCodePoint(text, i);
    if (LoadGlyph(face, cp, font, false)) width += face->glyph->advance.x;
  }
  return static_cast<int>((width + 63) >> 6);
}

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}

TColor TCanvas::GetPixel(int x, int y) const {
  const TRaster& r = FBitmap.FRaster;
  // -1 marks a point outside the bitmap and cannot be mistaken for a colour, as RGB values are not
  // negative.
  if (x < 0 || y < 0 || x >= r.Width || y >= r.Height) return -1;
  const TRGBQuad& p = r.At(x, y);
  return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  Plot(x, y, c);
  FBitmap.CanvasChanged();
}

// Clips silently and does not report the change, so that shape methods can plot many pixels and
// call CanvasChanged once at the end.
void TCanvas::Plot(int x, int y, TColor c) {
  TRaster& r = FBitmap.FRaster;
  if (x < 0 || y < 0 || x >= r.Width || y >= r.Height) return;
  r.At(x, y) = Quad(c);
}

void TCanvas::FillRect(const TRect& rect) {
  if (FBrush.GetStyle() == bsClear) return;
  TRect r = IntersectRect(rect, Rect(0, 0, FBitmap.GetWidth(), FBitmap.GetHeight()));
  const TRGBQuad q = Quad(FBrush.GetColor());
  for (int y = r.Top; y < r.Bottom; ++y) std::fill(FBitmap.FRaster.Row(y) + r.Left, FBitmap.FRaster.Row(y) + r.Right, q);
  FBitmap.CanvasChanged();
}

// Draws a one-pixel frame in the brush colour, not the pen's. Right and Bottom are exclusive, so
// Rect(0, 0, 3, 3) touches columns and rows 0 to 2.
void TCanvas::FrameRect(const TRect& r) {
  if (r.IsEmpty()) return;
  TColor c = FBrush.GetColor();
  for (int x = r.Left; x < r.Right; ++x) {
    Plot(x, r.Top, c);
    Plot(x, r.Bottom - 1, c);
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    Plot(r.Left, y, c);
    Plot(r.Right - 1, y, c);
  }
  FBitmap.CanvasChanged();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const bool pen = FPen.GetStyle() != psClear;
  // The fill leaves out the border pixels that the pen will cover. Rectangle(0, 0, 10, 5) with a
  // pen fills columns 1 to 8 and rows 1 to 3, and its outline runs along columns 0 and 9 and rows
  // 0 and 4.
  const int inset = pen ? 1 : 0;
  FillRect(Rect(x1 + inset, y1 + inset, x2 - inset, y2 - inset));
  if (pen && x2 > x1 && y2 > y1) {
    FDashPos = 0;
    std::vector<TPoint> pts{{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}};
    // Each side omits its end point because the next side starts there. FDashPos is not reset in
    // between, so the dashes run on around the corners.
    for (size_t i = 0; i + 1 < pts.size(); ++i) DrawLine(pts[i], pts[i + 1], false);
  }
  FBitmap.CanvasChanged();
}

void TCanvas::PenDot(int x, int y) {
  const int w = FPen.GetWidth();
  if (w <= 1) {
    Plot(x, y, FPen.GetColor());
    return;
  }
  // Division truncates toward zero, so width 3 covers offsets -1 to 1, while width 2 covers 0 to 1
  // and puts its extra pixel to the right and below.
  const int from = -(w - 1) / 2;
  for (int dy = from; dy < from + w; ++dy)
    for (int dx = from; dx < from + w; ++dx) Plot(x + dx, y + dy, FPen.GetColor());
}

// FDashPos carries on from the previous segment, so callers reset it where a new figure starts.
// With includeLast false the end point is left to the following segment, and a segment of zero
// length draws nothing.
void TCanvas::DrawLine(TPoint a, TPoint b, bool includeLast) {
  if (FPen.GetStyle() == psClear) return;
  // Dash patterns apply only to pens of width 1 or less; wider pens draw solid.
  const std::vector<int>& pattern = FPen.GetWidth() > 1 ? DashPattern(psSolid) : DashPattern(FPen.GetStyle());
  int period = 0;
  for (int p : pattern) period += p;
  // Even entries of the pattern are on, odd ones off. For dashDot with period 24, position 40
  // becomes 16, then 7 after the first dash and 1 after the gap, which falls in the second dash:
  // on.
  auto on = [&](int pos) {
    if (period == 0) return true;
    pos %= period;
    for (size_t k = 0; k < pattern.size(); ++k) {
      if (pos < pattern[k]) return k % 2 == 0;
      pos -= pattern[k];
    }
    return true;
  };
  // Bresenham, stepping along the major axis.
  int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
  int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  int err = dx + dy;
  int x = a.X, y = a.Y;
  while (true) {
    const bool last = x == b.X && y == b.Y;
    if (last && !includeLast) break;
    if (on(FDashPos)) PenDot(x, y);
    ++FDashPos;
    if (last) break;
    // Both tests must use the same e2, taken before err changes. From (0,0) to (4,2), dx = 4, dy =
    // -2 and err starts at 2, which visits (1,1), (2,1), (3,2) and (4,2).
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

void TCanvas::LineTo(int x, int y) {
  FDashPos = 0;
  // The end point is not drawn but becomes the pen position, so a following LineTo starts by
  // drawing it.
  DrawLine(FPenPos, {x, y}, false);
  FPenPos = {x, y};
  FBitmap.CanvasChanged();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  FDashPos = 0;
  // Only the final segment draws its end point. Writing i + 1 < size() also keeps an empty list
  // from wrapping the unsigned size.
  for (size_t i = 0; i + 1 < points.size(); ++i) DrawLine(points[i], points[i + 1], i + 2 == points.size());
  FBitmap.CanvasChanged();
}

// Fills by the even-odd rule, one row at a time, clipped to the bitmap. It leaves CanvasChanged to
// the caller.
void TCanvas::FillPolygon(const std::vector<TPoint>& pts, TColor c) {
  if (pts.size() < 3) return;
  int minY = pts[0].Y, maxY = pts[0].Y;
  for (auto& p : pts) { minY = std::min(minY, p.Y); maxY = std::max(maxY, p.Y); }
  minY = std::max(minY, 0);
  maxY = std::min(maxY, FBitmap.GetHeight() - 1);
  const TRGBQuad q = Quad(c);
  std::vector<double> xs;
  for (int y = minY; y <= maxY; ++y) {
    // Sampling at the pixel centre means no integer vertex lies exactly on the scan line.
    // Crossings therefore come in pairs, and horizontal edges are skipped below before they could
    // cause a division by zero.
    const double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.Y <= cy) == (b.Y <= cy)) continue;
      xs.push_back(a.X + (cy - a.Y) * (b.X - a.X) / double(b.Y - a.Y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // A pixel is filled when its centre lies from the left crossing up to, but not including,
      // the right one. For the triangle (0,0), (4,0), (0,4), row 0 has crossings 0 and 3.5, giving
      // pixels 0 to 2.
      int from = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
      int to = std::min(FBitmap.GetWidth(), static_cast<int>(std::ceil(xs[k + 1] - 0.5)));
      for (int x = from; x < to; ++x) FBitmap.FRaster.At(x, y) = q;
    }
  }
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  // The fill goes first so that the outline lies on top of it.
  if (FBrush.GetStyle() != bsClear) FillPolygon(points, FBrush.GetColor());
  FDashPos = 0;
  for (size_t i = 0; i < points.size(); ++i) DrawLine(points[i], points[(i + 1) % points.size()], false);
  FBitmap.CanvasChanged();
}

TSize TCanvas::TextExtent(std::string_view text) {
  std::lock_guard<std::mutex> g(gFtLock);
  FT_Face face = FaceFor(FFont);
  Metrics m = FaceMetrics(face);
  // Empty text has width 0 but still a full line height.
  return {text.empty() ? 0 : TextAdvance(face, FFont, text), m.Ascent + m.Descent};
}

void TCanvas::DrawText(int x, int y, std::string_view text, const TRect& clipIn, bool opaqueBox) {
  TRect clip = IntersectRect(clipIn, Rect(0, 0, FBitmap.GetWidth(), FBitmap.GetHeight()));
  std::lock_guard<std::mutex> g(gFtLock);
  FT_Face face = FaceFor(FFont);
  Metrics m = FaceMetrics(face);
  // Measured here rather than with TextExtent, which would take the non-recursive gFtLock a second
  // time.
  const int width = TextAdvance(face, FFont, text);
  if (opaqueBox) {
    const TRGBQuad bg = Quad(FBrush.GetColor());
    TRect box = IntersectRect(Rect(x, y, x + width, y + m.Ascent + m.Descent), clip);
    for (int yy = box.Top; yy < box.Bottom; ++yy) std::fill(FBitmap.FRaster.Row(yy) + box.Left, FBitmap.FRaster.Row(yy) + box.Right, bg);
  }
  const TRGBQuad fg = Quad(FFont.GetColor());
  const int baseline = y + m.Ascent;
  // The pen keeps 1/64 pixel fractions between glyphs; only the position of each bitmap is cut to
  // whole pixels.
  FT_Pos penX = static_cast<FT_Pos>(x) << 6;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = NextCodePoint(text, i);
    if (!LoadGlyph(face, cp, FFont, true)) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int left = static_cast<int>(penX >> 6) + slot->bitmap_left;
    const int top = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const int py = top + static_cast<int>(row);
      if (py < clip.Top || py >= clip.Bottom) continue;
      // The cast keeps the product signed, since a FreeType pitch can be negative when rows are
      // stored bottom up.
      const unsigned char* src = bm.buffer + static_cast<long>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        const int px = left + static_cast<int>(col);
        if (px < clip.Left || px >= clip.Right) continue;
        // Mono bitmaps pack eight pixels per byte, highest bit first: column 10 is bit 5 of byte
        // 1. The bit is stretched to coverage 0 or 255.
        int cov = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col / 8] >> (7 - col % 8)) & 1) * 255 : src[col];
        Blend(FBitmap.FRaster.At(px, py), fg, cov);
      }
    }
    penX += slot->advance.x;
  }
  const int thick = std::max(1, FFont.PixelHeight() / 14);
  auto bar = [&](int top) {
    TRect r = IntersectRect(Rect(x, top, x + width, top + thick), clip);
    for (int yy = r.Top; yy < r.Bottom; ++yy) std::fill(FBitmap.FRaster.Row(yy) + r.Left, FBitmap.FRaster.Row(yy) + r.Right, fg);
  };
  if (FFont.GetStyle().Contains(fsUnderline)) bar(baseline + 1);
  if (FFont.GetStyle().Contains(fsStrikeOut)) bar(baseline - m.Ascent / 3);
  // Only X moves, to the end of the measured text; the pen's Y stays as it was.
  FPenPos = {x + width, FPenPos.Y};
  FBitmap.CanvasChanged();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const bool opaque = FBkMode == OPAQUE && FBrush.GetStyle() != bsClear;
  DrawText(x, y, text, Rect(0, 0, FBitmap.GetWidth(), FBitmap.GetHeight()), opaque);
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
  // The background covers the whole of `r`, not just the text's box, so DrawText is told not to
  // paint its own.
  if (FBkMode == OPAQUE && FBrush.GetStyle() != bsClear) FillRect(r);
  const TPoint keep = FPenPos;
  DrawText(x, y, text, r, false);
  FPenPos = keep;
}

// Scales by nearest neighbour. Source positions are computed from the unclipped `dest`, so
// clipping at the bitmap's edge does not shift the picture. Two source columns over five target
// columns map as 0, 0, 0, 1, 1.
void TCanvas::PutRaster(const TRect& dest, const TRaster& src, bool alpha, const TColor* skipColor) {
  if (src.Empty() || dest.IsEmpty()) return;
  TRaster& dst = FBitmap.FRaster;
  const bool dst32 = FBitmap.GetPixelFormat() == pf32bit;
  TRect r = IntersectRect(dest, Rect(0, 0, dst.Width, dst.Height));
  const long long dw = dest.Width(), dh = dest.Height();
  for (int y = r.Top; y < r.Bottom; ++y) {
    const int sy = static_cast<int>((y - dest.Top) * static_cast<long long>(src.Height) / dh);
    for (int x = r.Left; x < r.Right; ++x) {
      const int sx = static_cast<int>((x - dest.Left) * static_cast<long long>(src.Width) / dw);
      TRGBQuad s = src.At(sx, sy);
      if (skipColor && RGB(s.rgbRed, s.rgbGreen, s.rgbBlue) == *skipColor) continue;
      TRGBQuad& d = dst.At(x, y);
      if (alpha) {
        Blend(d, s, s.rgbReserved);
      } else {
        d = s;
        // Source alpha survives only in a 32-bit target without a skip colour; in other formats
        // the alpha stays at 255, also after blending.
        if (!dst32 || skipColor) d.rgbReserved = 255;
      }
      if (!dst32) d.rgbReserved = 255;
    }
  }
  FBitmap.CanvasChanged();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  const TRaster& s = source.FBitmap.FRaster;
  TRect sr = IntersectRect(sourceRect, Rect(0, 0, s.Width, s.Height));
  if (sr.IsEmpty()) return;
  // Take the part first: source and destination may be the same bitmap.
  TRaster part(sourceRect.Width(), sourceRect.Height(), TRGBQuad{0, 0, 0, 255});
  // `part` keeps the full size of sourceRect, so the scale holds when the rectangle reaches
  // outside the source, and the uncovered area stays opaque black. With sourceRect.Left = -2,
  // copying starts at column 2 of `part`.
  for (int y = sr.Top; y < sr.Bottom; ++y)
    std::copy(s.Row(y) + sr.Left, s.Row(y) + sr.Right, part.Row(y - sourceRect.Top) + (sr.Left - sourceRect.Left));
  PutRaster(dest, part, false);
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  if (graphic.GetEmpty()) return;
  graphic.Draw(*this, Bounds(x, y, graphic.GetWidth(), graphic.GetHeight()));
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& graphic) {
  if (graphic.GetEmpty()) return;
  graphic.Draw(*this, r);
}

}  // namespace vcl
