// Pixel buffers and the image file codecs under the graphic classes: decoding
// through stb, PNG writing through libpng, GIF through giflib, BMP and ICO of
// our own. The graphic classes (Graphics.h) are the API; these routines are
// what they share, and what tests use to look at encoded files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

namespace vcl {

using rtl::Exception;
/// Data a graphic class cannot read.
RTL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
/// An operation a graphic class cannot do.
RTL_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);

/// One pixel in the byte order of a 32-bit device-independent bitmap.
struct TRGBQuad {
  std::uint8_t rgbBlue = 0;
  std::uint8_t rgbGreen = 0;
  std::uint8_t rgbRed = 0;
  std::uint8_t rgbReserved = 0;  // alpha where the image has one
  friend bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};

/// A top-down pixel buffer, four bytes a pixel.
struct TRaster {
  int Width = 0;
  int Height = 0;
  std::vector<TRGBQuad> Pixels;

  TRaster() = default;
  TRaster(int w, int h, TRGBQuad fill = {}) { Resize(w, h, fill); }
  void Resize(int w, int h, TRGBQuad fill = {});
  bool Empty() const { return Width <= 0 || Height <= 0; }
  TRGBQuad& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
  const TRGBQuad& At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
  TRGBQuad* Row(int y) { return Pixels.data() + static_cast<size_t>(y) * Width; }
  const TRGBQuad* Row(int y) const { return Pixels.data() + static_cast<size_t>(y) * Width; }
  /// True when some pixel is not fully opaque.
  bool HasTransparency() const;
};

/// The file formats the codecs tell apart by their first bytes.
enum class TImageFormat { Unknown, Png, Bmp, Jpeg, Gif, Ico };

/// The format whose signature the data begins with.
TImageFormat DetectImageFormat(const rtl::TBytes& data);

/// Decodes PNG, JPEG, BMP (and any other format stb reads) into RGBA pixels;
/// raises `EInvalidGraphic` with the decoder's reason for bad data.
TRaster DecodeImage(const rtl::TBytes& data);

/// Writes a PNG file; with `alpha` the alpha bytes are kept, otherwise the
/// image is written opaque as RGB.
rtl::TBytes EncodePng(const TRaster& img, bool alpha);

/// Writes a bottom-up BMP file of 24 bits, or of 32 bits with the alpha bytes.
rtl::TBytes EncodeBmp(const TRaster& img, bool bits32);
/// Bits per pixel a BMP file declares (0 when it is no BMP).
int BmpBitCount(const rtl::TBytes& data);

/// Writes a baseline JPEG file of the given quality (1..100).
rtl::TBytes EncodeJpeg(const TRaster& img, int quality);

/// One frame of an animated image: the full picture at that moment (already
/// composed over the frames before it), its delay in hundredths of a second.
struct TImageFrame {
  TRaster Image;
  int DelayCs = 0;
};

/// A decoded GIF: every frame full size, transparent pixels with alpha 0.
struct TGifAnimation {
  int Width = 0;
  int Height = 0;
  int LoopCount = 0;  // 0 = forever; only meaningful with more than one frame
  bool Looping = false;  // the file carries a loop extension
  std::vector<TImageFrame> Frames;
};

/// Decodes every frame of a GIF through giflib.
TGifAnimation DecodeGif(const rtl::TBytes& data);
/// Encodes the frames as a GIF: an exact palette when a frame has at most 255
/// colours, giflib's quantiser otherwise; alpha below 128 becomes transparent.
rtl::TBytes EncodeGif(const TGifAnimation& anim);

/// One image of an icon file: colour with alpha, and the mask (true where the
/// AND mask is set, i.e. transparent).
struct TIconImage {
  TRaster Color;
  std::vector<bool> Mask;
  int BitCount = 32;
  bool Png = false;  // stored as a PNG entry
};

/// Reads every image of an ICO file (BMP entries of 1, 4, 8, 24 and 32 bits
/// and PNG entries).
std::vector<TIconImage> DecodeIco(const rtl::TBytes& data);
/// Writes an ICO file: images of 256 pixels or more as PNG entries, the others
/// as 32-bit BMP entries with their AND mask.
rtl::TBytes EncodeIco(const std::vector<TIconImage>& images);

}  // namespace vcl
