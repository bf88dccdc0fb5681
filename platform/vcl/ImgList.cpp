/*
 * Keeps a list of equally sized pictures cut from bitmaps, and draws them by index. The adding and
 * resource-loading methods all end in AddRaster, which slices a strip into cells and turns masked
 * pixels transparent by zeroing their alpha. Changing the cell size empties the list, since the
 * stored pictures must match it. The background colour is applied only while drawing, so the
 * stored pixels keep their alpha. Changes to the list or its settings are announced through
 * Change.
 */
#include "platform/vcl/ImgList.h"

#include "platform/rtl/Streams.h"

namespace vcl {

RTL_DEFINE_CLASS(TCustomImageList, "ImgList") {
  c.Prop("BkColor", &TCustomImageList::GetBkColor, &TCustomImageList::SetBkColor).Default(clNone);
  c.Prop("Height", &TCustomImageList::GetHeight, &TCustomImageList::SetHeight).Default(16);
  c.Prop("Width", &TCustomImageList::GetWidth, &TCustomImageList::SetWidth).Default(16);
  c.Prop("OnChange", [](TCustomImageList* l) { return l->OnChange; },
         [](TCustomImageList* l, const rtl::TNotifyEvent& v) { l->OnChange = v; });
}
RTL_DEFINE_CLASS(TImageList, "ImgList") {}

TCustomImageList::TCustomImageList(rtl::TComponent* owner) : rtl::TComponent(owner) {}

void TCustomImageList::Change() {
  if (OnChange) OnChange(this);
}

void TCustomImageList::SetWidth(int v) {
  if (v < 1) throw EInvalidGraphicOperation("Invalid image size");
  // Setting the current width again must return here, or it would throw away the images.
  if (v == FWidth) return;
  FWidth = v;
  FImages.clear();
  Change();
}

void TCustomImageList::SetHeight(int v) {
  if (v < 1) throw EInvalidGraphicOperation("Invalid image size");
  if (v == FHeight) return;
  FHeight = v;
  FImages.clear();
  Change();
}

void TCustomImageList::SetBkColor(TColor v) {
  if (v == FBkColor) return;
  FBkColor = v;
  Change();
}

void TCustomImageList::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount())
    throw EInvalidGraphicOperation("Invalid image list index (" + std::to_string(index) + ")");
}

// Cuts cells from left to right and returns the index of the first. With a width of 16, a strip of
// 50 gives cells at 0, 16 and 32, and the last 2 columns are dropped, as are rows below the cell
// height. Change is raised once for the whole strip.
int TCustomImageList::AddRaster(const TRaster& all, const std::vector<bool>* masked) {
  if (all.Height < FHeight || all.Width < FWidth) throw EInvalidGraphicOperation("Image is smaller than the list's size");
  const int first = GetCount();
  for (int x0 = 0; x0 + FWidth <= all.Width; x0 += FWidth) {
    TRaster img(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x) {
        TRGBQuad p = all.At(x0 + x, y);
        // The mask covers the whole strip, so it is indexed by the strip's width, not the cell's.
        if (masked && (*masked)[static_cast<size_t>(y) * all.Width + x0 + x]) p.rgbReserved = 0;
        img.At(x, y) = p;
      }
    FImages.push_back(std::move(img));
  }
  Change();
  return first;
}

int TCustomImageList::Add(const TBitmap& image, const TBitmap* mask) {
  TRaster all = image.Raster();
  // Only 32-bit bitmaps are taken to carry alpha; for other formats the fourth byte is overwritten
  // so that the picture starts out opaque.
  if (image.GetPixelFormat() != pf32bit)
    for (auto& p : all.Pixels) p.rgbReserved = 255;
  if (!mask) return AddRaster(all, nullptr);
  if (mask->GetWidth() < image.GetWidth() || mask->GetHeight() < image.GetHeight())
    throw EInvalidGraphicOperation("The mask is smaller than the image");
  std::vector<bool> masked(all.Pixels.size());
  for (int y = 0; y < all.Height; ++y)
    for (int x = 0; x < all.Width; ++x) {
      const TRGBQuad& m = mask->Raster().At(x, y);
      // Any mask pixel that is not pure black makes the image pixel transparent.
      masked[static_cast<size_t>(y) * all.Width + x] = m.rgbRed || m.rgbGreen || m.rgbBlue;
    }
  return AddRaster(all, &masked);
}

int TCustomImageList::AddMasked(const TBitmap& image, TColor maskColor) {
  TRaster all = image.Raster();
  if (image.GetPixelFormat() != pf32bit)
    for (auto& p : all.Pixels) p.rgbReserved = 255;
  const TColor key = ColorToRGB(maskColor);
  std::vector<bool> masked(all.Pixels.size());
  for (size_t k = 0; k < masked.size(); ++k) {
    const TRGBQuad& p = all.Pixels[k];
    // With clNone no pixel is masked. Alpha plays no part in the comparison.
    masked[k] = maskColor != clNone && RGB(p.rgbRed, p.rgbGreen, p.rgbBlue) == key;
  }
  return AddRaster(all, &masked);
}

// The graphic is stretched to exactly one cell, whatever its proportions, so one image is added.
int TCustomImageList::AddImage(const TGraphic& graphic) {
  TBitmap b(FWidth, FHeight, pf32bit);
  b.GetCanvas().StretchDraw(Rect(0, 0, FWidth, FHeight), graphic);
  return AddRaster(b.Raster(), nullptr);
}

bool TCustomImageList::ResourceLoad(std::string_view resType, std::string_view name, TColor maskColor) {
  // A missing resource is reported by false and leaves the list as it was.
  if (!rtl::FindResource(name, resType)) return false;
  TBitmap b;
  b.LoadFromBytes(ResourceBytes(name, resType));
  AddMasked(b, maskColor);
  return true;
}

bool TCustomImageList::GetResource(std::string_view resType, std::string_view name, int width, TColor maskColor) {
  if (!rtl::FindResource(name, resType)) return false;
  TBitmap b;
  b.LoadFromBytes(ResourceBytes(name, resType));
  // Emptied only after the bitmap has loaded, so a failed load keeps the old images. The size
  // fields are set directly rather than through the setters, which would raise extra change
  // events.
  FImages.clear();
  // Without a positive width the cells are square: a 64 by 16 bitmap yields four images of 16 by
  // 16.
  FWidth = width > 0 ? width : b.GetHeight();
  FHeight = b.GetHeight();
  AddMasked(b, maskColor);
  return true;
}

void TCustomImageList::Delete(int index) {
  CheckIndex(index);
  // Images after this one move down by one index.
  FImages.erase(FImages.begin() + index);
  Change();
}

void TCustomImageList::Clear() {
  FImages.clear();
  Change();
}

// The reference points into the list, so it must not be kept across a call that adds or removes
// images.
const TRaster& TCustomImageList::Image(int index) const {
  CheckIndex(index);
  return FImages[static_cast<size_t>(index)];
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  // Works on a copy, because the steps below rewrite the pixels.
  TRaster img = Image(index);
  if (FBkColor != clNone) {
    // Masked pixels take the background colour.
    TColor bk = ColorToRGB(FBkColor);
    for (auto& p : img.Pixels) {
      const int a = p.rgbReserved;
      // Weighted average rounded to nearest: colour 200 over background 100 at alpha 128 gives
      // 38427 / 255 = 150. Alpha 0 yields exactly the background.
      auto over = [a](int c, int b) { return static_cast<std::uint8_t>((c * a + b * (255 - a) + 127) / 255); };
      p = {over(p.rgbBlue, GetBValue(bk)), over(p.rgbGreen, GetGValue(bk)), over(p.rgbRed, GetRValue(bk)), 255};
    }
  }
  if (!enabled)
    for (auto& p : img.Pixels) {
      // The weights add up to 100, so the result stays within a byte: (200, 100, 50) becomes 124.
      // This runs after the background is blended in, so a disabled image has its background
      // greyed too.
      auto g = static_cast<std::uint8_t>((p.rgbRed * 30 + p.rgbGreen * 59 + p.rgbBlue * 11) / 100);
      p = {g, g, g, p.rgbReserved};
    }
  canvas.PutRaster(Bounds(x, y, FWidth, FHeight), img, true);
}

bool TCustomImageList::GetBitmap(int index, TBitmap& bitmap) const {
  // Unlike Image, a bad index is answered with false, and the bitmap is left untouched.
  if (index < 0 || index >= GetCount()) return false;
  bitmap.SetPixelFormat(FBkColor == clNone ? pf32bit : pf24bit);
  bitmap.SetSize(FWidth, FHeight);
  // The bitmap is blanked first so that nothing of its former content shows through transparent
  // pixels. With a background colour, Draw covers the white completely.
  TRaster blank(FWidth, FHeight, FBkColor == clNone ? TRGBQuad{0, 0, 0, 0} : TRGBQuad{255, 255, 255, 255});
  bitmap.SetRaster(blank);
  if (FBkColor == clNone) bitmap.SetAlphaFormat(afDefined);
  Draw(bitmap.GetCanvas(), 0, 0, index);
  return true;
}

}  // namespace vcl
