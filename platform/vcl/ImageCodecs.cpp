/*
 * Converts between image files held in memory and top-down rasters in blue, green, red, alpha
 * order. Decoding checks lengths and declared sizes, hands the bytes to stb or giflib or parses
 * the icon directory itself, then copies the result into rasters. Encoding refuses empty images,
 * then appends to one growing byte vector, which the libpng, giflib and stb callbacks reach
 * through a user pointer. BMP and ICO share the little-endian helpers, the info header writer and
 * the DIB row writer, while large icon entries go through the PNG routines. Failures surface as
 * exceptions, and small guard objects release the library handles while those unwind.
 */
#include "platform/vcl/ImageCodecs.h"
#include "platform/vcl/ImageHeaders.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

// stb lives in this unit only, with internal linkage, so that no other copy
// linked into a program can clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace vcl {

using rtl::Byte;

// Old pixels are discarded, not rescaled: assign overwrites the whole buffer with the fill. Zero
// is accepted and gives an empty raster. The cast makes the product a size_t, so it cannot
// overflow int.
void TRaster::Resize(int w, int h, TRGBQuad fill) {
  if (w < 0 || h < 0) throw EInvalidGraphicOperation("Invalid image size");
  Width = w;
  Height = h;
  Pixels.assign(static_cast<size_t>(w) * h, fill);
}

bool TRaster::HasTransparency() const {
  return std::any_of(Pixels.begin(), Pixels.end(), [](const TRGBQuad& p) { return p.rgbReserved != 255; });
}

// The length is compared before any byte is read, so data shorter than a signature simply fails to
// match it. Signature values are ints because bytes such as 0x89 would not compare equal through a
// signed char.
TImageFormat DetectImageFormat(const rtl::TBytes& d) {
  auto starts = [&](std::initializer_list<int> sig) {
    if (d.size() < sig.size()) return false;
    size_t i = 0;
    for (int b : sig)
      if (d[i++] != b) return false;
    return true;
  };
  if (starts({0x89, 'P', 'N', 'G'})) return TImageFormat::Png;
  if (starts({0xFF, 0xD8, 0xFF})) return TImageFormat::Jpeg;
  if (starts({'G', 'I', 'F', '8'})) return TImageFormat::Gif;
  if (starts({'B', 'M'})) return TImageFormat::Bmp;
  if (starts({0, 0, 1, 0})) return TImageFormat::Ico;
  return TImageFormat::Unknown;
}

namespace {

// Pixels one decoded image (or all frames of an animation) may hold, so that a
// small file that claims a huge size cannot exhaust memory.
constexpr long long kMaxPixels = 1LL << 26;
// Counts canvas size times frames, since each decoded frame is stored as a full picture. A 1024 by
// 1024 canvas may therefore have up to 128 frames.
constexpr long long kMaxAnimationPixels = 1LL << 27;

// Parameters are long long so that the product of two int sizes cannot overflow. 8192 by 8192 is
// exactly the limit and passes; one more column is refused.
void CheckSize(long long w, long long h) {
  if (w <= 0 || h <= 0 || w * h > kMaxPixels)
    throw EInvalidGraphic("Image size " + std::to_string(w) + "x" + std::to_string(h) + " is not supported");
}

}  // namespace

namespace {
// Declared ahead of their definitions in the BMP section because the icon branch below needs them.
// Neither checks bounds, so the caller must have done so.
std::uint32_t Get32(const rtl::TBytes& b, size_t at);
unsigned Get16(const rtl::TBytes& b, size_t at);
}  // namespace

// Use the outputs only when this returns true: a failure part way through an icon directory can
// leave the size of an earlier entry in them.
bool ReadImageSize(const rtl::TBytes& data, int& width, int& height) {
  width = height = 0;
  // stb takes the length as an int, hence the upper bound.
  if (data.empty() || data.size() > 0x7FFFFFFF) return false;
  if (DetectImageFormat(data) != TImageFormat::Ico) {
    int comp = 0;
    return stbi_info_from_memory(data.data(), static_cast<int>(data.size()), &width, &height, &comp) != 0;
  }
  // An icon's directory gives each image's size up to 256; an image stored
  // as PNG declares its own, which is what decoding it takes.
  if (data.size() < 6) return false;
  const unsigned count = Get16(data, 4);
  // The directory is a 6-byte header followed by 16 bytes per image; checking its full extent here
  // makes the reads in the loop valid. Three images need 54 bytes.
  if (count == 0 || 6 + 16 * static_cast<size_t>(count) > data.size()) return false;
  for (unsigned i = 0; i < count; ++i) {
    const size_t e = 6 + 16 * static_cast<size_t>(i);
    const size_t size = Get32(data, e + 8), at = Get32(data, e + 12);
    // Written as a subtraction after testing the offset, so that a huge size cannot wrap around
    // and pass.
    if (at >= data.size() || size > data.size() - at) return false;
    // The directory has one byte per dimension, so 256 is stored as 0.
    int w = data[e] ? data[e] : 256, h = data[e + 1] ? data[e + 1] : 256;
    // The size test comes first so that the four signature bytes are known to lie inside the
    // entry.
    if (size >= 4 && data[at] == 0x89 && data[at + 1] == 'P' && data[at + 2] == 'N' && data[at + 3] == 'G') {
      int comp = 0;
      if (!stbi_info_from_memory(data.data() + at, static_cast<int>(size), &w, &h, &comp)) return false;
    }
    // Largest means by area, and the comparison is strict, so the first of several equal images
    // wins.
    if (static_cast<long long>(w) * h > static_cast<long long>(width) * height) {
      width = w;
      height = h;
    }
  }
  return true;
}

TRaster DecodeImage(const rtl::TBytes& data) {
  if (data.empty()) throw EInvalidGraphic("Image data is empty");
  if (data.size() > 0x7FFFFFFF) throw EInvalidGraphic("Image data is too large");
  int w = 0, h = 0, comp = 0;
  // The header is read first so that an oversized picture is refused before stb allocates its
  // pixels. When the header cannot be read, the load below fails and supplies the reason.
  if (stbi_info_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &comp)) CheckSize(w, h);
  // The final 4 makes stb expand every source to four channels; comp only reports what the file
  // had. The smart pointer frees the buffer even if building the raster throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> px(
      stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &comp, 4), stbi_image_free);
  if (!px) throw EInvalidGraphic(std::string("Cannot decode image: ") + stbi_failure_reason());
  TRaster r(w, h);
  const stbi_uc* s = px.get();
  // stb delivers red first, while TRGBQuad stores blue first, so the channels are assigned by name
  // rather than copied as a block.
  for (auto& p : r.Pixels) {
    p.rgbRed = s[0];
    p.rgbGreen = s[1];
    p.rgbBlue = s[2];
    p.rgbReserved = s[3];
    s += 4;
  }
  return r;
}

// ---------------------------------------------------------------------------
// PNG through libpng.
// ---------------------------------------------------------------------------

namespace {

// libpng calls this repeatedly with pieces of the file; the io pointer is the output vector
// registered by EncodePng.
void PngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<rtl::TBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
// Nothing is buffered outside the vector. An explicit empty function keeps libpng from falling
// back on its stdio flush, which would treat the io pointer as a FILE.
void PngFlush(png_structp) {}
// libpng requires that its error handler does not return, and throwing satisfies that.
[[noreturn]] void PngError(png_structp, png_const_charp msg) { throw EInvalidGraphic(std::string("PNG: ") + msg); }
void PngWarning(png_structp, png_const_charp) {}

}  // namespace

rtl::TBytes EncodePng(const TRaster& img, bool alpha) {
  if (img.Empty()) throw EInvalidGraphicOperation("Cannot save an empty image");
  rtl::TBytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) throw EInvalidGraphic("PNG: out of memory");
  png_infop info = png_create_info_struct(png);
  // Holds the addresses of both pointers, so it can be set up before info is tested: if info is
  // null, the write struct is still destroyed.
  struct Guard {
    png_structp* p;
    png_infop* i;
    ~Guard() { png_destroy_write_struct(p, i); }
  } guard{&png, &info};
  if (!info) throw EInvalidGraphic("PNG: out of memory");
  // libpng reports errors through the error callback, which throws: the C++
  // exception unwinds through libpng's C frames, built with unwind tables on
  // Debian. No longjmp is used.
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  const int channels = alpha ? 4 : 3;
  png_set_IHDR(png, info, img.Width, img.Height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row is repacked at a time, because libpng expects tightly packed red, green, blue and
  // optional alpha bytes, not the raster's layout.
  std::vector<png_byte> row(static_cast<size_t>(img.Width) * channels);
  for (int y = 0; y < img.Height; ++y) {
    const TRGBQuad* s = img.Row(y);
    png_byte* d = row.data();
    for (int x = 0; x < img.Width; ++x, ++s) {
      *d++ = s->rgbRed;
      *d++ = s->rgbGreen;
      *d++ = s->rgbBlue;
      if (alpha) *d++ = s->rgbReserved;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return out;
}

// ---------------------------------------------------------------------------
// BMP.
// ---------------------------------------------------------------------------

namespace {

// Low byte first, as BMP and ICO require; 0x1234 is stored as 34 12. Bits above the sixteenth are
// dropped.
void Put16(rtl::TBytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(rtl::TBytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// The caller guarantees four bytes from `at`. Each byte is widened to unsigned before shifting,
// since a top byte of 0x80 or more would otherwise shift into the sign bit of an int.
std::uint32_t Get32(const rtl::TBytes& b, size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
unsigned Get16(const rtl::TBytes& b, size_t at) { return unsigned(b[at]) | unsigned(b[at + 1]) << 8; }

// The pixel rows of a DIB (bottom-up), 24 or 32 bits, appended to `out`.
void PutDibPixels(rtl::TBytes& out, const TRaster& img, bool bits32) {
  // Rows are padded to a multiple of four bytes. A 24-bit row of 5 pixels has 120 bits: (120 + 31)
  // / 32 * 4 gives 16 bytes, 15 of colour and one of padding.
  const size_t stride = (static_cast<size_t>(img.Width) * (bits32 ? 32 : 24) + 31) / 32 * 4;
  for (int y = img.Height - 1; y >= 0; --y) {
    size_t start = out.size();
    for (const TRGBQuad* p = img.Row(y); p != img.Row(y) + img.Width; ++p) {
      out.push_back(p->rgbBlue);
      out.push_back(p->rgbGreen);
      out.push_back(p->rgbRed);
      if (bits32) out.push_back(p->rgbReserved);
    }
    // Grows the row to its full stride with zero bytes; at 32 bits the row already fits exactly
    // and nothing is added.
    out.resize(start + stride, 0);
  }
}

// Writes the 40-byte info header that both BMP files and icon entries start their bitmap with. The
// positive height declares bottom-up rows, matching PutDibPixels; EncodeIco passes twice the image
// height to account for the mask.
void PutInfoHeader(rtl::TBytes& out, int w, int h, int bits, std::uint32_t imageSize) {
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
}

}  // namespace

rtl::TBytes EncodeBmp(const TRaster& img, bool bits32) {
  if (img.Empty()) throw EInvalidGraphicOperation("Cannot save an empty image");
  const int bits = bits32 ? 32 : 24;
  // Must agree with the stride computed in PutDibPixels, or the sizes in the headers would not
  // match the pixel data that follows.
  const std::uint32_t stride = (static_cast<std::uint32_t>(img.Width) * bits + 31) / 32 * 4;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(img.Height);
  rtl::TBytes out;
  out.reserve(54 + imageSize);
  out.push_back('B');
  out.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, and is also the pixel offset
  // written below. A 5 by 2 image at 24 bits has 32 pixel bytes and a file size of 86.
  Put32(out, 54 + imageSize);
  Put32(out, 0);
  Put32(out, 54);
  PutInfoHeader(out, img.Width, img.Height, bits, imageSize);
  PutDibPixels(out, img, bits32);
  return out;
}

int BmpBitCount(const rtl::TBytes& d) {
  // The bit count occupies bytes 28 and 29, so 30 bytes are the least that can be read.
  if (d.size() < 30 || d[0] != 'B' || d[1] != 'M') return 0;
  return static_cast<int>(Get16(d, 28));
}

// ---------------------------------------------------------------------------
// JPEG writing through stb.
// ---------------------------------------------------------------------------

rtl::TBytes EncodeJpeg(const TRaster& img, int quality) {
  if (img.Empty()) throw EInvalidGraphicOperation("Cannot save an empty image");
  std::vector<unsigned char> rgb;
  rgb.reserve(img.Pixels.size() * 3);
  // JPEG has no alpha, so it is dropped without blending: a transparent pixel is saved with
  // whatever colour it holds.
  for (const auto& p : img.Pixels) {
    rgb.push_back(p.rgbRed);
    rgb.push_back(p.rgbGreen);
    rgb.push_back(p.rgbBlue);
  }
  rtl::TBytes out;
  // stb hands over the file in several chunks, so each call appends to the vector passed as
  // context.
  auto sink = [](void* ctx, void* data, int size) {
    auto* o = static_cast<rtl::TBytes*>(ctx);
    auto* b = static_cast<unsigned char*>(data);
    o->insert(o->end(), b, b + size);
  };
  // Out-of-range qualities are pulled to the nearest end rather than refused: 0 becomes 1 and 150
  // becomes 100.
  if (!stbi_write_jpg_to_func(sink, &out, img.Width, img.Height, 3, rgb.data(), std::clamp(quality, 1, 100)))
    throw EInvalidGraphic("Cannot encode JPEG");
  return out;
}

// ---------------------------------------------------------------------------
// GIF through giflib.
// ---------------------------------------------------------------------------

namespace {

// Read position over bytes owned by the caller, which must outlive the giflib handle. Pos never
// exceeds the data size, because GifRead limits each step to what is left.
struct MemReader {
  const rtl::TBytes* Data;
  size_t Pos = 0;
};

// Near the end of the data this returns fewer bytes than asked, which giflib treats as a read
// error, so a truncated file fails instead of reading past the buffer.
int GifRead(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<MemReader*>(gif->UserData);
  size_t n = std::min(static_cast<size_t>(len), r->Data->size() - r->Pos);
  if (n == 0) return 0;
  std::memcpy(buf, r->Data->data() + r->Pos, n);
  r->Pos += n;
  return static_cast<int>(n);
}

int GifWrite(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<rtl::TBytes*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

// GifErrorString returns null for codes it does not know, and a std::string must not be built from
// null.
std::string GifErr(int code) {
  const char* s = GifErrorString(code);
  return s ? s : "unknown error";
}

}  // namespace

TGifAnimation DecodeGif(const rtl::TBytes& data) {
  MemReader reader{&data};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, GifRead, &err);
  if (!gif) throw EInvalidGraphic("GIF: " + GifErr(err));
  std::unique_ptr<GifFileType, void (*)(GifFileType*)> hold(gif, [](GifFileType* g) {
    int e = 0;
    DGifCloseFile(g, &e);
  });
  // Opening has already read the screen descriptor, so the canvas size can be refused before
  // DGifSlurp decodes the frames.
  CheckSize(gif->SWidth, gif->SHeight);
  if (DGifSlurp(gif) != GIF_OK) throw EInvalidGraphic("GIF: " + GifErr(gif->Error));
  if (gif->ImageCount <= 0) throw EInvalidGraphic("GIF: no image");
  if (static_cast<long long>(gif->SWidth) * gif->SHeight * gif->ImageCount > kMaxAnimationPixels)
    throw EInvalidGraphic("GIF: too many frames of that size");
  TGifAnimation anim;
  anim.Width = gif->SWidth;
  anim.Height = gif->SHeight;
  TRaster canvas(anim.Width, anim.Height);  // transparent black
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& img = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    // A frame without a graphics control block leaves gcb as it is. Without this preset the zeroed
    // field would make palette index 0 transparent.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &gcb);
    for (int e = 0; e < img.ExtensionBlockCount; ++e) {
      const ExtensionBlock& ext = img.ExtensionBlocks[e];
      // giflib keeps the application name and its data as consecutive blocks, so the loop data is
      // looked for in the next one.
      if (ext.Function == APPLICATION_EXT_FUNC_CODE && ext.ByteCount == 11 &&
          std::memcmp(ext.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < img.ExtensionBlockCount) {
        const ExtensionBlock& sub = img.ExtensionBlocks[e + 1];
        if (sub.ByteCount >= 3 && sub.Bytes[0] == 1) {
          anim.Looping = true;
          // The count is stored low byte first: bytes 5 and 0 mean 5 loops.
          anim.LoopCount = sub.Bytes[1] | (sub.Bytes[2] << 8);
        }
      }
    }
    // A frame's own colour map takes precedence over the file's shared one.
    const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
    if (!map) throw EInvalidGraphic("GIF: frame without colour map");
    // Saved before the frame is drawn, for frames whose disposal asks for the previous picture to
    // be restored.
    TRaster before = canvas;
    const GifImageDesc& d = img.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        int cx = d.Left + x, cy = d.Top + y;
        // A frame's rectangle may reach beyond the canvas; the parts outside are skipped.
        if (cx < 0 || cy < 0 || cx >= anim.Width || cy >= anim.Height) continue;
        int idx = img.RasterBits[static_cast<size_t>(y) * d.Width + x];
        // Transparent pixels, and indexes beyond the palette, leave the canvas untouched, so
        // earlier frames show through.
        if (idx == gcb.TransparentColor || idx >= map->ColorCount) continue;
        const GifColorType& c = map->Colors[idx];
        canvas.At(cx, cy) = TRGBQuad{c.Blue, c.Green, c.Red, 255};
      }
    }
    // The composed picture is copied before disposal is applied, because disposal only prepares
    // the canvas for the next frame.
    anim.Frames.push_back({canvas, gcb.DelayTime});
    // Clears just the frame's rectangle, clipped to the canvas, and to transparent rather than to
    // the background colour named in the file.
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = std::max(0, d.Top); y < std::min(anim.Height, d.Top + d.Height); ++y)
        for (int x = std::max(0, d.Left); x < std::min(anim.Width, d.Left + d.Width); ++x) canvas.At(x, y) = {};
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = std::move(before);
    }
  }
  return anim;
}

namespace {

// A frame's colour indexes and palette; index `Transparent` (or -1) marks the
// pixels whose alpha is below 128.
struct IndexedFrame {
  // One palette index per pixel, in the raster's row order.
  std::vector<GifByteType> Bits;
  std::vector<GifColorType> Palette;
  int Transparent = -1;
};

// Collects the distinct opaque colours and numbers them if they fit; otherwise giflib quantises
// the image. In both cases the transparent index is applied last, over whatever the pixel was
// given before.
IndexedFrame IndexFrame(const TRaster& img) {
  IndexedFrame f;
  f.Bits.resize(img.Pixels.size());
  bool anyTransparent = false;
  std::map<std::uint32_t, int> exact;
  bool fits = true;
  for (const auto& p : img.Pixels) {
    if (p.rgbReserved < 128) {
      anyTransparent = true;
      continue;
    }
    std::uint32_t key = p.rgbRed << 16 | p.rgbGreen << 8 | p.rgbBlue;
    // Stops at 255 colours so that one of the 256 indexes remains for transparency. Once the table
    // is full, a colour not yet in it sends the image to the quantiser.
    if (exact.size() < 255)
      exact.emplace(key, 0);
    else if (!exact.count(key))
      fits = false;
  }
  if (fits) {
    int n = 0;
    // The map is walked in key order, so the palette is sorted by red, then green, then blue, and
    // the same picture always gets the same indexes.
    for (auto& [key, idx] : exact) {
      idx = n++;
      f.Palette.push_back(GifColorType{GifByteType(key >> 16), GifByteType(key >> 8), GifByteType(key)});
    }
    for (size_t i = 0; i < img.Pixels.size(); ++i) {
      const auto& p = img.Pixels[i];
      if (p.rgbReserved < 128) continue;
      f.Bits[i] = static_cast<GifByteType>(exact[p.rgbRed << 16 | p.rgbGreen << 8 | p.rgbBlue]);
    }
  } else {
    std::vector<GifByteType> r, g, b;
    for (const auto& p : img.Pixels) {
      r.push_back(p.rgbRed);
      g.push_back(p.rgbGreen);
      b.push_back(p.rgbBlue);
    }
    // Passed in as the most colours wanted and returned as the number produced, to which the
    // palette is then cut. Asking for 255 again leaves room for the transparent entry.
    int size = 255;
    f.Palette.resize(256);
    if (GifQuantizeBuffer(img.Width, img.Height, &size, r.data(), g.data(), b.data(), f.Bits.data(),
                          f.Palette.data()) != GIF_OK)
      throw EInvalidGraphic("GIF: cannot reduce the colours");
    f.Palette.resize(size);
  }
  if (anyTransparent) {
    // The next free index, at most 255, so it still fits in a byte.
    f.Transparent = static_cast<int>(f.Palette.size());
    f.Palette.push_back(GifColorType{0, 0, 0});
    for (size_t i = 0; i < img.Pixels.size(); ++i)
      if (img.Pixels[i].rgbReserved < 128) f.Bits[i] = static_cast<GifByteType>(f.Transparent);
  }
  // A colour map holds a power of two of entries, at least two.
  size_t n = 2;
  while (n < f.Palette.size()) n *= 2;
  // Five colours plus the transparent one make 6 entries, padded with black to 8. GifMakeMapObject
  // refuses counts that are not powers of two.
  f.Palette.resize(n, GifColorType{0, 0, 0});
  return f;
}

}  // namespace

// Every frame is validated and indexed before giflib is opened, so a wrong size is reported before
// any output is produced. The pieces must then follow the file's order: screen, loop block, and
// for each frame its control block, descriptor and rows.
rtl::TBytes EncodeGif(const TGifAnimation& anim) {
  if (anim.Frames.empty() || anim.Width <= 0 || anim.Height <= 0)
    throw EInvalidGraphicOperation("Cannot save an empty image");
  std::vector<IndexedFrame> frames;
  for (const auto& fr : anim.Frames) {
    if (fr.Image.Width != anim.Width || fr.Image.Height != anim.Height)
      throw EInvalidGraphicOperation("Every frame must have the size of the image");
    frames.push_back(IndexFrame(fr.Image));
  }
  rtl::TBytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &err);
  if (!gif) throw EInvalidGraphic("GIF: " + GifErr(err));
  // The file is written piece by piece (not with EGifSpew, whose saved-image
  // lists the close does not free); whatever happens, it is closed once.
  std::unique_ptr<GifFileType, void (*)(GifFileType*)> hold(gif, [](GifFileType* g) {
    int e = 0;
    EGifCloseFile(g, &e);
  });
  auto check = [&](int rc) {
    if (rc != GIF_OK) throw EInvalidGraphic("GIF: " + GifErr(gif->Error));
  };
  using MapPtr = std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)>;
  const bool animated = anim.Frames.size() > 1;
  // Selects the 89a version, which extension blocks need. It has to precede the screen descriptor,
  // because the signature is written along with that.
  EGifSetGifVersion(gif, true);
  check(EGifPutScreenDesc(gif, anim.Width, anim.Height, 8, 0, nullptr));
  if (animated) {
    const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block id 1, then the count low byte first: 300 loops become 0x2C, 0x01.
    const GifByteType loop[] = {1, GifByteType(anim.LoopCount & 0xFF), GifByteType((anim.LoopCount >> 8) & 0xFF)};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif, sizeof app, app));
    check(EGifPutExtensionBlock(gif, sizeof loop, loop));
    check(EGifPutExtensionTrailer(gif));
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    GraphicsControlBlock gcb{};
    // Frames are complete pictures, so the canvas is cleared between them; otherwise the previous
    // frame would show through transparent pixels.
    gcb.DisposalMode = animated ? DISPOSE_BACKGROUND : DISPOSAL_UNSPECIFIED;
    gcb.DelayTime = anim.Frames[i].DelayCs;
    gcb.TransparentColor = frames[i].Transparent < 0 ? NO_TRANSPARENT_COLOR : frames[i].Transparent;
    GifByteType gcbBytes[4];
    EGifGCBToExtension(&gcb, gcbBytes);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gcbBytes));
    MapPtr map(GifMakeMapObject(static_cast<int>(frames[i].Palette.size()), frames[i].Palette.data()),
               GifFreeMapObject);
    if (!map) throw EInvalidGraphic("GIF: out of memory");
    check(EGifPutImageDesc(gif, 0, 0, anim.Width, anim.Height, false, map.get()));
    for (int y = 0; y < anim.Height; ++y)
      check(EGifPutLine(gif, frames[i].Bits.data() + static_cast<size_t>(y) * anim.Width, anim.Width));
  }
  // Closing writes the file's trailer and can fail. Ownership is taken back from the guard so that
  // this error is reported, and so that the handle is not closed twice.
  GifFileType* g = hold.release();
  if (EGifCloseFile(g, &err) != GIF_OK) throw EInvalidGraphic("GIF: " + GifErr(err));
  return out;
}

// ---------------------------------------------------------------------------
// ICO.
// ---------------------------------------------------------------------------

namespace {

// Reads one BMP entry (a DIB whose height covers colour and AND mask).
TIconImage ReadIcoDib(const rtl::TBytes& d, size_t at, size_t size) {
  // The 40 bytes cover every header field read below.
  if (size < 40 || at + size > d.size()) throw EInvalidGraphic("ICO: entry outside the file");
  const size_t end = at + size;
  std::uint32_t hdr = Get32(d, at);
  int w = static_cast<std::int32_t>(Get32(d, at + 4));
  int h2 = static_cast<std::int32_t>(Get32(d, at + 8));
  int bits = static_cast<int>(Get16(d, at + 14));
  std::uint32_t compression = Get32(d, at + 16);
  std::uint32_t used = Get32(d, at + 32);
  // Only uncompressed bitmaps are read. The height limit is double the width limit because the
  // stored height counts the colour rows and the mask rows together.
  if (hdr < 40 || w <= 0 || h2 <= 0 || w > 4096 || h2 > 8192 || compression != 0)
    throw EInvalidGraphic("ICO: unsupported bitmap entry");
  const int h = h2 / 2;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    throw EInvalidGraphic("ICO: unsupported bit count");
  size_t p = at + hdr;
  std::vector<TRGBQuad> palette;
  if (bits <= 8) {
    // Zero colours used means a full palette: 16 entries at 4 bits. Each entry takes four bytes,
    // the last of which is ignored.
    size_t n = used ? used : (1u << bits);
    if (n > 256 || p + n * 4 > end) throw EInvalidGraphic("ICO: bad palette");
    for (size_t i = 0; i < n; ++i, p += 4) palette.push_back({d[p], d[p + 1], d[p + 2], 255});
  }
  const size_t stride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
  const size_t maskStride = (static_cast<size_t>(w) + 31) / 32 * 4;
  if (p + stride * h > end) throw EInvalidGraphic("ICO: truncated bitmap entry");
  TIconImage img;
  img.BitCount = bits;
  img.Color.Resize(w, h);
  img.Mask.assign(static_cast<size_t>(w) * h, false);
  for (int row = 0; row < h; ++row) {
    const Byte* s = d.data() + p + stride * row;
    // Rows are stored bottom-up, so the first one read goes to the last row of the raster.
    TRGBQuad* out = img.Color.Row(h - 1 - row);
    for (int x = 0; x < w; ++x) {
      if (bits == 32) {
        out[x] = {s[x * 4], s[x * 4 + 1], s[x * 4 + 2], s[x * 4 + 3]};
      } else if (bits == 24) {
        out[x] = {s[x * 3], s[x * 3 + 1], s[x * 3 + 2], 255};
      } else {
        int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0; at 1 bit, x = 3 shifts by 4.
        int shift = (perByte - 1 - x % perByte) * bits;
        size_t idx = (s[x / perByte] >> shift) & ((1 << bits) - 1);
        out[x] = idx < palette.size() ? palette[idx] : TRGBQuad{0, 0, 0, 255};
      }
    }
  }
  p += stride * h;
  // The AND mask may be missing in badly written files: treat as all opaque.
  bool haveMask = p + maskStride * h <= end;
  // A 32-bit entry whose alpha bytes are all zero is taken to carry no alpha at all, since it
  // would otherwise be wholly invisible. Its opacity then comes from the mask, as for the lower
  // bit counts.
  bool anyAlpha = false;
  if (bits == 32)
    for (const auto& px : img.Color.Pixels) anyAlpha |= px.rgbReserved != 0;
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      bool masked = haveMask && ((d[p + maskStride * row + x / 8] >> (7 - x % 8)) & 1);
      int y = h - 1 - row;
      img.Mask[static_cast<size_t>(y) * w + x] = masked;
      TRGBQuad& px = img.Color.At(x, y);
      if (bits != 32 || !anyAlpha) px.rgbReserved = masked ? 0 : 255;
    }
  }
  return img;
}

}  // namespace

// Accepts type 1, icons, and type 2, cursors. Images are returned in directory order, and one bad
// entry fails the whole file.
std::vector<TIconImage> DecodeIco(const rtl::TBytes& d) {
  if (d.size() < 6 || Get16(d, 0) != 0 || (Get16(d, 2) != 1 && Get16(d, 2) != 2))
    throw EInvalidGraphic("ICO: not an icon file");
  const unsigned count = Get16(d, 4);
  if (count == 0) throw EInvalidGraphic("ICO: no image");
  if (6 + 16 * static_cast<size_t>(count) > d.size()) throw EInvalidGraphic("ICO: truncated directory");
  std::vector<TIconImage> out;
  for (unsigned i = 0; i < count; ++i) {
    size_t e = 6 + 16 * static_cast<size_t>(i);
    size_t size = Get32(d, e + 8), at = Get32(d, e + 12);
    if (at >= d.size() || size > d.size() - at) throw EInvalidGraphic("ICO: entry outside the file");
    // The entry is copied out because the format check and DecodeImage expect data that starts at
    // the image itself.
    rtl::TBytes entry(d.begin() + at, d.begin() + at + size);
    if (DetectImageFormat(entry) == TImageFormat::Png) {
      TIconImage img;
      img.Color = DecodeImage(entry);
      img.Png = true;
      img.Mask.resize(img.Color.Pixels.size());
      // A PNG entry has no AND mask, so one is derived: only fully transparent pixels are masked.
      for (size_t k = 0; k < img.Mask.size(); ++k) img.Mask[k] = img.Color.Pixels[k].rgbReserved == 0;
      out.push_back(std::move(img));
    } else {
      out.push_back(ReadIcoDib(d, at, size));
    }
  }
  return out;
}

// The images are encoded first and the directory written afterwards, because each directory entry
// needs the byte size of its image and of those before it.
rtl::TBytes EncodeIco(const std::vector<TIconImage>& images) {
  if (images.empty()) throw EInvalidGraphicOperation("Cannot save an empty icon");
  std::vector<rtl::TBytes> entries;
  for (const auto& img : images) {
    if (img.Color.Empty()) throw EInvalidGraphicOperation("Cannot save an empty icon");
    const int w = img.Color.Width, h = img.Color.Height;
    if (w > 256 || h > 256) throw EInvalidGraphicOperation("An icon is at most 256 by 256 pixels");
    if (w >= 256 || h >= 256) {
      entries.push_back(EncodePng(img.Color, true));
      continue;
    }
    rtl::TBytes e;
    const std::uint32_t maskStride = (static_cast<std::uint32_t>(w) + 31) / 32 * 4;
    // Colour and mask bytes together: a 16 by 16 image has 1024 + 64 = 1088, and its entry is 1128
    // bytes with the header.
    const std::uint32_t size = static_cast<std::uint32_t>(w) * 4 * h + maskStride * h;
    PutInfoHeader(e, w, h * 2, 32, size);
    PutDibPixels(e, img.Color, true);
    // A mask that does not match the pixel count is ignored, and pixels with zero alpha are masked
    // instead.
    const bool haveMask = img.Mask.size() == img.Color.Pixels.size();
    for (int y = h - 1; y >= 0; --y) {
      size_t start = e.size();
      e.resize(start + maskStride, 0);
      for (int x = 0; x < w; ++x) {
        bool masked = haveMask ? img.Mask[static_cast<size_t>(y) * w + x] : img.Color.At(x, y).rgbReserved == 0;
        // The leftmost pixel is the high bit: x = 10 sets 0x20 in the second byte.
        if (masked) e[start + x / 8] |= Byte(0x80 >> (x % 8));
      }
    }
    entries.push_back(std::move(e));
  }
  rtl::TBytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(images.size()));
  // The first image follows the directory directly, so with two images it starts at 6 + 32 = 38.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const auto& c = images[i].Color;
    out.push_back(c.Width >= 256 ? 0 : c.Width);
    out.push_back(c.Height >= 256 ? 0 : c.Height);
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<std::uint32_t>(entries[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(entries[i].size());
  }
  // Must keep the order of the directory, whose offsets were accumulated in that order.
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

}  // namespace vcl
