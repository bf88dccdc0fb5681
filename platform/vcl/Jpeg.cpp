/*
 * Holds the pixels together with the file bytes they came from: loading, or copying another JPEG,
 * keeps both, while any other source clears the bytes so that saving encodes the pixels.
 */
#include "platform/vcl/Jpeg.h"

namespace vcl {

RTL_DEFINE_CLASS(TJPEGImage, "Graphics") {}

void TJPEGImage::AssignGraphic(const TGraphic& source) {
  if (&source == this) return;
  if (auto* j = dynamic_cast<const TJPEGImage*>(&source)) {
    FRaster = j->FRaster;
    FData = j->FData;
    FQuality = j->FQuality;
  } else {
    // JPEG has no transparency: transparent pixels show white.
    FRaster = source.ToRaster();
    for (auto& p : FRaster.Pixels) {
      int a = p.rgbReserved;
      // Blends over white; adding 127 rounds the division to the nearest value. Black at alpha 128
      // gives (0 + 32385 + 127) / 255 = 127.
      auto over = [a](int c) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
      p = {over(p.rgbBlue), over(p.rgbGreen), over(p.rgbRed), 255};
    }
    FData.clear();
  }
  Changed();
}

void TJPEGImage::LoadFromBytes(const rtl::TBytes& data) {
  if (DetectImageFormat(data) != TImageFormat::Jpeg) throw EInvalidGraphic("Not a JPEG file");
  TRaster r = DecodeImage(data);
  for (auto& p : r.Pixels) p.rgbReserved = 255;
  FRaster = std::move(r);
  FData = data;
  Changed();
}

rtl::TBytes TJPEGImage::SaveToBytes() const {
  if (!FData.empty()) return FData;
  return EncodeJpeg(FRaster, FQuality);
}

}  // namespace vcl
