/*
 * Keeps a picture as one raster of colour and alpha bytes, plus a flag that says whether the alpha
 * bytes count. Loading, assigning and SetRaster replace raster and flag as a pair, and saving
 * hands both to the encoder. Changed runs last in each mutator, once the two agree.
 */
#include "platform/vcl/PngImage.h"

namespace vcl {

RTL_DEFINE_CLASS(TPngImage, "Graphics") {}

void TPngImage::AssignGraphic(const TGraphic& source) {
  if (&source == this) return;
  // A PNG source passes on its flag as it stands, so a fully opaque image with an alpha channel
  // keeps that channel.
  if (auto* p = dynamic_cast<const TPngImage*>(&source)) {
    FRaster = p->FRaster;
    FHasAlpha = p->FHasAlpha;
  } else {
    FRaster = source.ToRaster();
    FHasAlpha = FRaster.HasTransparency();
  }
  Changed();
}

void TPngImage::CreateAlpha() {
  if (FHasAlpha) return;
  for (auto& p : FRaster.Pixels) p.rgbReserved = 255;
  FHasAlpha = true;
  Changed();
}

void TPngImage::RemoveAlpha() {
  if (!FHasAlpha) return;
  for (auto& p : FRaster.Pixels) p.rgbReserved = 255;
  FHasAlpha = false;
  Changed();
}

// Valid coordinates run from 0 to size minus one: at width 4, x = 3 passes and x = 4 throws.
void TPngImage::CheckPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= FRaster.Width || y >= FRaster.Height)
    throw EInvalidGraphicOperation("Pixel outside the image");
}

std::uint8_t TPngImage::GetAlpha(int x, int y) const {
  CheckPixel(x, y);
  return FHasAlpha ? FRaster.At(x, y).rgbReserved : 255;
}

void TPngImage::SetAlpha(int x, int y, std::uint8_t a) {
  CheckPixel(x, y);
  if (!FHasAlpha) throw EInvalidGraphicOperation("The image has no alpha channel");
  FRaster.At(x, y).rgbReserved = a;
  Changed();
}

TColor TPngImage::GetPixel(int x, int y) const {
  CheckPixel(x, y);
  const TRGBQuad& p = FRaster.At(x, y);
  return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
}

void TPngImage::SetPixel(int x, int y, TColor c) {
  CheckPixel(x, y);
  // Resolves system colours to real RGB before the channels are split; the pixel's alpha stays as
  // it was.
  c = ColorToRGB(c);
  TRGBQuad& p = FRaster.At(x, y);
  p.rgbRed = static_cast<std::uint8_t>(GetRValue(c));
  p.rgbGreen = static_cast<std::uint8_t>(GetGValue(c));
  p.rgbBlue = static_cast<std::uint8_t>(GetBValue(c));
  Changed();
}

void TPngImage::SetRaster(TRaster r, bool alpha) {
  FRaster = std::move(r);
  FHasAlpha = alpha;
  if (!alpha)
    for (auto& p : FRaster.Pixels) p.rgbReserved = 255;
  Changed();
}

void TPngImage::LoadFromBytes(const rtl::TBytes& data) {
  if (DetectImageFormat(data) != TImageFormat::Png) throw EInvalidGraphic("Not a PNG file");
  // Decoding into a local first means that a decoder exception leaves the current picture
  // untouched.
  TRaster r = DecodeImage(data);
  FHasAlpha = r.HasTransparency();
  FRaster = std::move(r);
  Changed();
}

rtl::TBytes TPngImage::SaveToBytes() const { return EncodePng(FRaster, FHasAlpha); }

void TPngImage::LoadFromResourceName(std::string_view name) { LoadFromBytes(ResourceBytes(name, RT_RCDATA)); }

}  // namespace vcl
