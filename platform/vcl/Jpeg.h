// The JPEG graphic.
#pragma once

#include "platform/vcl/Graphics.h"

namespace vcl {

/// A JPEG image. Decoded through stb; saving writes the loaded file's bytes
/// unchanged, or encodes the pixels at `CompressionQuality` once the image
/// came from another graphic.
class TJPEGImage : public TGraphic {
  RTL_DECLARE_CLASS(TJPEGImage, TGraphic)

 public:
  TJPEGImage() = default;
  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TJPEGImage>(); }
  void AssignGraphic(const TGraphic& source) override;

  bool GetEmpty() const override { return FRaster.Empty(); }
  int GetWidth() const override { return FRaster.Width; }
  int GetHeight() const override { return FRaster.Height; }

  /// Quality 1..100 used when the pixels are encoded (default 90).
  int GetCompressionQuality() const { return FQuality; }
  void SetCompressionQuality(int v) { FQuality = v < 1 ? 1 : v > 100 ? 100 : v; }
  const TRaster& Raster() const { return FRaster; }

  std::string DefaultExtension() const override { return "jpg"; }
  const char* ClassName() const override { return "TJPEGImage"; }
  void LoadFromBytes(const rtl::TBytes& data) override;
  rtl::TBytes SaveToBytes() const override;
  TRaster ToRaster() const override { return FRaster; }

 protected:
  bool DrawsWithAlpha() const override { return false; }

 private:
  TRaster FRaster;
  rtl::TBytes FData;  // the file as loaded; empty once the pixels changed
  int FQuality = 90;
};

}  // namespace vcl
