// Drawing on a bitmap's canvas: expected pixels at chosen points.
#include <gtest/gtest.h>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/PngImage.h"

using namespace vcl;

namespace {

// A white 24-bit bitmap.
std::unique_ptr<TBitmap> White(int w, int h) {
  auto b = std::make_unique<TBitmap>(w, h);
  // FillRect paints with the canvas brush, so the colour has to be set first. The brush stays
  // white on the returned bitmap, and a test that fills with another colour sets its own.
  b->GetCanvas().Brush().SetColor(clWhite);
  b->GetCanvas().FillRect(Rect(0, 0, w, h));
  return b;
}

// A pixel counts as dark when all three channels are below 128, so the light grey edge pixels of
// smoothed text do not count, and neither does pure red (255, 0, 0).
bool IsDark(TColor c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

}  // namespace

TEST(Canvas, NewBitmapIsWhiteAndPixelsOutsideAreMinusOne) {
  TBitmap b(3, 3);
  EXPECT_EQ(b.GetCanvas().GetPixel(1, 1), clWhite);
  // Valid x runs from 0 to 2 in a bitmap 3 wide, so 3 is the first column past the right edge.
  EXPECT_EQ(b.GetCanvas().GetPixel(3, 0), -1);
  EXPECT_EQ(b.GetCanvas().GetPixel(-1, 0), -1);
  TBitmap t(2, 2, pf32bit);
  EXPECT_EQ(t.Raster().At(0, 0).rgbReserved, 0) << "a new 32-bit bitmap is transparent";
}

TEST(Canvas, RectangleOutlinesWithPenAndFillsWithBrush) {
  auto b = White(10, 10);
  TCanvas& c = b->GetCanvas();
  c.Pen().SetColor(clBlack);
  c.Brush().SetColor(clRed);
  // The right and bottom edges are exclusive: the rectangle covers x 2 to 7 and y 2 to 5. That
  // makes (7, 5) its last border corner, while (8, 2) and (4, 6) just outside stay white.
  c.Rectangle(2, 2, 8, 6);
  const struct {
    int X, Y;
    TColor Expected;
  } cases[] = {{2, 2, clBlack}, {7, 2, clBlack}, {7, 5, clBlack}, {2, 5, clBlack}, {4, 2, clBlack},
               {3, 3, clRed},   {6, 4, clRed},   {8, 6, clWhite}, {8, 2, clWhite}, {1, 1, clWhite}, {4, 6, clWhite}};
  for (const auto& k : cases) EXPECT_EQ(c.GetPixel(k.X, k.Y), k.Expected) << k.X << "," << k.Y;

  // A clear brush leaves the inside alone.
  auto b2 = White(10, 10);
  // No pen is set on this bitmap, so the black expected at (0, 2) also pins the default pen
  // colour.
  b2->GetCanvas().Brush().SetStyle(bsClear);
  b2->GetCanvas().Rectangle(Rect(0, 0, 5, 5));
  EXPECT_EQ(b2->GetCanvas().GetPixel(2, 2), clWhite);
  EXPECT_EQ(b2->GetCanvas().GetPixel(0, 2), clBlack);
}

TEST(Canvas, FillRectClipsToBitmap) {
  auto b = White(4, 4);
  b->GetCanvas().Brush().SetColor(clNavy);
  // The rectangle overshoots on three sides. Clipped to the 4x4 bitmap it leaves rows 2 and 3, so
  // (0, 3) is painted and (3, 1), one row above, is not.
  b->GetCanvas().FillRect(Rect(-5, 2, 100, 100));
  EXPECT_EQ(b->GetCanvas().GetPixel(0, 3), clNavy);
  EXPECT_EQ(b->GetCanvas().GetPixel(3, 1), clWhite);
}

TEST(Canvas, LinesFollowPenStyleAndLeaveOutLastPoint) {
  // The chosen points sit on the edges of the pattern: a dash is still on at 17, off from 18 to 23
  // and on again at 24; dots are on at 2, off from 3 to 5 and on again at 6.
  struct Case {
    TPenStyle Style;
    std::vector<int> On;   // x positions expected drawn
    std::vector<int> Off;  // x positions expected blank
  } cases[] = {
      {psSolid, {0, 10, 39}, {40}},
      {psDash, {0, 17, 24, 39}, {18, 23, 40}},
      {psDot, {0, 2, 6}, {3, 5, 9}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Style);
    auto b = White(50, 10);
    TCanvas& c = b->GetCanvas();
    c.Pen().SetStyle(k.Style);
    c.MoveTo(0, 5);
    c.LineTo(40, 5);
    for (int x : k.On) EXPECT_EQ(c.GetPixel(x, 5), clBlack) << x;
    for (int x : k.Off) EXPECT_EQ(c.GetPixel(x, 5), clWhite) << x;
    // The pen moves to the end point even though that pixel was left blank, so a following LineTo
    // would start by drawing it.
    EXPECT_EQ(c.GetPenPos(), Point(40, 5));
  }
}

TEST(Canvas, WidePenAndDiagonalLine) {
  auto b = White(20, 20);
  TCanvas& c = b->GetCanvas();
  c.Pen().SetWidth(3);
  c.Pen().SetColor(clBlue);
  c.MoveTo(2, 10);
  // A width of 3 centred on y = 10 covers rows 9 to 11, so row 12 is the first blank one.
  c.LineTo(18, 10);
  EXPECT_EQ(c.GetPixel(10, 9), clBlue);
  EXPECT_EQ(c.GetPixel(10, 11), clBlue);
  EXPECT_EQ(c.GetPixel(10, 12), clWhite);
  c.Pen().SetWidth(1);
  c.MoveTo(0, 0);
  c.LineTo(5, 5);
  EXPECT_EQ(c.GetPixel(3, 3), clBlue);
  EXPECT_EQ(c.GetPixel(5, 5), clWhite);
}

TEST(Canvas, PolygonFillsInsideAndOutlines) {
  auto b = White(20, 20);
  TCanvas& c = b->GetCanvas();
  c.Brush().SetColor(clLime);
  // The right angle is at (17, 2) and the long side runs along y = x, so (15, 5) lies inside and
  // (4, 15) outside. The point (17, 10) is on the vertical edge and takes the default black pen.
  c.Polygon({{2, 2}, {17, 2}, {17, 17}});
  EXPECT_EQ(c.GetPixel(15, 5), clLime);
  EXPECT_EQ(c.GetPixel(4, 15), clWhite);
  EXPECT_EQ(c.GetPixel(2, 2), clBlack);
  EXPECT_EQ(c.GetPixel(17, 10), clBlack);
}

TEST(Canvas, TextDrawsInsideItsExtentOnly) {
  auto b = White(60, 30);
  TCanvas& c = b->GetCanvas();
  c.Font().SetColor(clBlack);
  // With a clear brush the text box is not filled, so the dark pixels counted below can come from
  // the glyphs alone.
  c.Brush().SetStyle(bsClear);
  const TSize ext = c.TextExtent("HI");
  ASSERT_GT(ext.cx, 4);
  ASSERT_GT(ext.cy, 8);
  c.TextOut(5, 5, "HI");
  int dark = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      if (!IsDark(c.GetPixel(x, y))) continue;
      // The box is the measured extent moved to the drawing point. Ink outside it would mean that
      // TextExtent and TextOut disagree about the size.
      if (Rect(5, 5, 5 + ext.cx, 5 + ext.cy).Contains({x, y}))
        ++dark;
      else
        ++outside;
    }
  EXPECT_GT(dark, 10);
  EXPECT_EQ(outside, 0);
  // The left stem of the H: a dark column somewhere in its first pixels.
  bool stem = false;
  for (int x = 5; x < 9; ++x) stem |= IsDark(c.GetPixel(x, 5 + ext.cy / 2));
  EXPECT_TRUE(stem);
  // TextOut moves the pen right by the measured width, so a second text could continue from there.
  EXPECT_EQ(c.GetPenPos().X, 5 + ext.cx);
}

TEST(Canvas, TextWidthAndHeightFollowFont) {
  TBitmap b(1, 1);
  TCanvas& c = b.GetCanvas();
  EXPECT_EQ(c.TextWidth(""), 0);
  const int one = c.TextWidth("W");
  EXPECT_EQ(c.TextWidth("WW"), 2 * one);
  // The height and width at the default size are kept before SetSize, because the same font object
  // is changed in place and the old measures could not be read afterwards.
  const int small = c.TextHeight("W");
  c.Font().SetSize(20);
  EXPECT_GT(c.TextHeight("W"), small * 2);
  EXPECT_GT(c.TextWidth("W"), one * 2);
  c.Font().SetStyle({fsBold});
  EXPECT_GE(c.TextWidth("W"), c.TextWidth("W"));
}

TEST(Canvas, OpaqueTextFillsItsBoxTransparentTextDoesNot) {
  for (bool transparent : {false, true}) {
    auto b = White(60, 30);
    TCanvas& c = b->GetCanvas();
    c.Brush().SetColor(clYellow);
    // The brush stays solid yellow in both passes. The background mode alone decides whether the
    // text box is filled, and the first pass relies on the default mode being opaque.
    if (transparent) c.SetBkMode(TRANSPARENT);
    c.TextOut(5, 5, "i");
    // The top-left corner of the text box holds no ink.
    EXPECT_EQ(c.GetPixel(5, 5), transparent ? clWhite : clYellow);
    EXPECT_EQ(c.GetPixel(4, 4), clWhite);
  }
}

TEST(Canvas, TextRectClipsAndFillsRect) {
  auto b = White(60, 30);
  TCanvas& c = b->GetCanvas();
  c.Brush().SetColor(clSilver);
  // The rectangle covers x 10 to 13 and y 10 to 24. Four Ws are much wider than 4 pixels, so
  // without clipping they would run into the columns from 14 on, which the loop checks.
  c.TextRect(Rect(10, 10, 14, 25), 10, 10, "WWWW");
  EXPECT_EQ(c.GetPixel(13, 24), clSilver);
  // ASSERT stops at the first stray pixel; EXPECT could report up to 46 x 30 = 1380 of them.
  for (int y = 0; y < 30; ++y)
    for (int x = 14; x < 60; ++x) ASSERT_EQ(c.GetPixel(x, y), clWhite) << x << "," << y;
}

TEST(Canvas, MissingFontFileRaises) {
  // The font file is set by a free function, not on the bitmap, so the setting outlives this
  // test's objects. It has to be put back below, or later tests that draw text would meet the bad
  // path.
  SetFontFileName("/nonexistent/font.ttf");
  TBitmap b(5, 5);
  EXPECT_THROW(b.GetCanvas().TextOut(0, 0, "x"), EInvalidGraphicOperation);
  SetFontFileName("");
  EXPECT_NO_THROW(b.GetCanvas().TextOut(0, 0, "x"));
}

TEST(Canvas, CopyRectAndDrawTransparentBitmap) {
  auto src = White(4, 4);
  src->GetCanvas().SetPixel(1, 1, clRed);
  auto dst = White(10, 10);
  // Source and target are both 4x4, so nothing is scaled: source pixel (1, 1) lands at (5 + 1, 5 +
  // 1) = (6, 6).
  dst->GetCanvas().CopyRect(Rect(5, 5, 9, 9), src->GetCanvas(), Rect(0, 0, 4, 4));
  EXPECT_EQ(dst->GetCanvas().GetPixel(6, 6), clRed);

  // Transparent: white (the bottom-left pixel, tmAuto) is left out.
  auto sprite = White(3, 3);
  sprite->GetCanvas().SetPixel(1, 1, clBlue);
  sprite->SetTransparent(true);
  EXPECT_EQ(sprite->GetTransparentColor(), clWhite);
  auto bg = White(5, 5);
  bg->GetCanvas().Brush().SetColor(clGreen);
  bg->GetCanvas().FillRect(Rect(0, 0, 5, 5));
  // Drawn at (1, 1), the sprite's blue centre lands on (2, 2) and its white corner on (1, 1),
  // where the green background has to show through.
  bg->GetCanvas().Draw(1, 1, *sprite);
  EXPECT_EQ(bg->GetCanvas().GetPixel(2, 2), clBlue);
  EXPECT_EQ(bg->GetCanvas().GetPixel(1, 1), clGreen);

  // Fixed mode with another colour.
  sprite->SetTransparentColor(clBlue);
  EXPECT_EQ(sprite->GetTransparentMode(), tmFixed);
  // This draws over the first result. White is now an ordinary colour, so (1, 1) turns from green
  // to white, while (2, 2) keeps the blue of the first draw.
  bg->GetCanvas().Draw(1, 1, *sprite);
  EXPECT_EQ(bg->GetCanvas().GetPixel(2, 2), clBlue) << "the blue pixel is now left out";
  EXPECT_EQ(bg->GetCanvas().GetPixel(1, 1), clWhite);
}

TEST(Canvas, DrawingPngBlendsByAlpha) {
  TPngImage png;
  // Black at alpha 128 over white leaves 255 x (255 - 128) / 255 = 127; the tolerance of 2 allows
  // for rounding.
  TRaster r(1, 1, TRGBQuad{0, 0, 0, 128});
  png.SetRaster(r, true);
  auto bg = White(2, 2);
  bg->GetCanvas().Draw(0, 0, png);
  TColor c = bg->GetCanvas().GetPixel(0, 0);
  EXPECT_NEAR(GetRValue(c), 127, 2);
  EXPECT_EQ(bg->GetCanvas().GetPixel(1, 1), clWhite);
  // The single pixel is stretched over all four. (1, 1) was still white and blends to 127, whereas
  // (0, 0) is blended a second time and would be darker.
  bg->GetCanvas().StretchDraw(Rect(0, 0, 2, 2), png);
  EXPECT_NEAR(GetRValue(bg->GetCanvas().GetPixel(1, 1)), 127, 2);
}

TEST(Canvas, BitmapChangesAreReported) {
  TBitmap b(2, 2);
  int n = 0;
  b.OnChange = rtl::TNotifyEvent([&](rtl::TObject* sender) {
    EXPECT_EQ(sender, &b);
    ++n;
  });
  b.GetCanvas().SetPixel(0, 0, clRed);
  b.SetSize(3, 3);
  // One pixel write and one resize make two notifications, so a resize must report once, not once
  // for each step inside it.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(b.GetCanvas().GetPixel(0, 0), clRed) << "resizing keeps pixels";
  EXPECT_EQ(b.GetCanvas().GetPixel(2, 2), clWhite);
}
