// The PNG graphic: 8-bit colour with an optional alpha channel.
#pragma once

#include "platform/vcl/Graphics.h"

namespace vcl {

/// A PNG image. Reading goes through stb, writing through libpng; the alpha
/// channel is kept when the image has one.
class TPngImage : public TGraphic {
  RTL_DECLARE_CLASS(TPngImage, TGraphic)

 public:
  TPngImage() = default;
  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TPngImage>(); }
  /// From another PNG image; from a bitmap or any other graphic its pixels,
  /// with an alpha channel only when they have transparency.
  void AssignGraphic(const TGraphic& source) override;

  bool GetEmpty() const override { return FRaster.Empty(); }
  int GetWidth() const override { return FRaster.Width; }
  int GetHeight() const override { return FRaster.Height; }
  bool GetTransparent() const override { return FHasAlpha; }

  /// True when the image carries an alpha channel.
  bool HasAlpha() const { return FHasAlpha; }
  /// Adds an alpha channel, every pixel opaque; nothing when there is one.
  void CreateAlpha();
  /// Drops the alpha channel: every pixel becomes opaque.
  void RemoveAlpha();
  /// Alpha of a pixel (255 without an alpha channel).
  std::uint8_t GetAlpha(int x, int y) const;
  /// Sets the alpha of a pixel; raises unless the image has an alpha channel.
  void SetAlpha(int x, int y, std::uint8_t a);
  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);
  const TRaster& Raster() const { return FRaster; }
  /// Replaces the pixels; `alpha` tells whether their alpha bytes count.
  void SetRaster(TRaster r, bool alpha);

  std::string DefaultExtension() const override { return "png"; }
  const char* ClassName() const override { return "TPngImage"; }
  void LoadFromBytes(const rtl::TBytes& data) override;
  rtl::TBytes SaveToBytes() const override;
  /// Loads the RCDATA resource of that name; raises `rtl::EResNotFound`
  /// when there is none.
  void LoadFromResourceName(std::string_view name);
  TRaster ToRaster() const override { return FRaster; }

 protected:
  bool DrawsWithAlpha() const override { return FHasAlpha; }

 private:
  void CheckPixel(int x, int y) const;
  TRaster FRaster;
  bool FHasAlpha = false;
};

}  // namespace vcl
