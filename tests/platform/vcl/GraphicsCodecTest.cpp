// Decoding the fixtures (written by other encoders, see fixtures/make_fixtures.py)
// and round trips through our encoders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vcl/GifImg.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/vcl/ImageHeaders.h"
#include "platform/vcl/Jpeg.h"
#include "platform/vcl/PngImage.h"
#include "platform/rtl/Streams.h"

using namespace vcl;

namespace {

// A relative path, so the tests have to run from the directory that holds the fixtures.
const std::string kFixtures = "fixtures/";

// Channels are int, not bytes, so that a difference between expected and actual can go below zero
// in the tolerance check.
struct Px {
  int R, G, B, A;
};

// The pixels of rgba_3x2.png, argb_3x2.bmp and (opaque) rgb_3x2.bmp.
const Px kPixels[6] = {{255, 0, 0, 255},     {0, 255, 0, 128}, {0, 0, 255, 0},
                       {255, 255, 255, 255}, {0, 0, 0, 255},   {10, 20, 30, 255}};

// With the default tolerance of 0 the match is exact; lossy formats pass their own. Alpha is kept
// in rgbReserved and checked like the colours. The trace adds the position to a failure message.
void ExpectPixel(const TRaster& r, int x, int y, Px p, int tol = 0) {
  const TRGBQuad& q = r.At(x, y);
  SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
  EXPECT_NEAR(q.rgbRed, p.R, tol);
  EXPECT_NEAR(q.rgbGreen, p.G, tol);
  EXPECT_NEAR(q.rgbBlue, p.B, tol);
  EXPECT_NEAR(q.rgbReserved, p.A, tol);
}

// The process id in the name keeps test processes that run at the same time apart. Creating a
// directory that already exists is no error, and the caller removes it.
std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("vcl-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(GraphicsCodec, PngFixtureDecodesWithAlpha) {
  TPngImage png;
  png.LoadFromFile(kFixtures + "rgba_3x2.png");
  ASSERT_EQ(png.GetWidth(), 3);
  ASSERT_EQ(png.GetHeight(), 2);
  EXPECT_TRUE(png.HasAlpha());
  // The pixels are listed row by row from the top: i % 3 is the column and i / 3 the row, so i = 5
  // is (2, 1).
  for (int i = 0; i < 6; ++i) ExpectPixel(png.Raster(), i % 3, i / 3, kPixels[i]);
  EXPECT_EQ(png.GetAlpha(1, 0), 128);
  EXPECT_EQ(png.GetPixel(2, 1), RGB(10, 20, 30));
}

TEST(GraphicsCodec, PngOutputRedecodesToSamePixelsAlphaKept) {
  TPngImage png;
  png.LoadFromFile(kFixtures + "rgba_3x2.png");
  rtl::TBytes out = png.SaveToBytes();
  TPngImage again;
  again.LoadFromBytes(out);
  EXPECT_TRUE(again.HasAlpha());
  // The raw pixels are compared, so the colour under a fully transparent pixel, such as the blue
  // one at (2, 0), must survive as well.
  EXPECT_EQ(again.Raster().Pixels, png.Raster().Pixels);
  // And through an independent decoder path: the picture's format detection.
  TPicture pic;
  pic.LoadFromBytes(out);
  ASSERT_NE(dynamic_cast<TPngImage*>(pic.GetGraphic()), nullptr);
  EXPECT_EQ(pic.GetGraphic()->ToRaster().Pixels, png.Raster().Pixels);
}

TEST(GraphicsCodec, OpaquePngIsWrittenWithoutAlpha) {
  TBitmap bmp(2, 2);
  bmp.GetCanvas().SetPixel(0, 0, clRed);
  TPngImage png;
  png.Assign(&bmp);
  EXPECT_FALSE(png.HasAlpha());
  rtl::TBytes out = png.SaveToBytes();
  ASSERT_GT(out.size(), 26u);
  // The colour type follows 8 signature bytes, 4 of chunk length, 4 of chunk type, 4 of width, 4
  // of height and 1 of bit depth, which puts it at offset 25. The size check above guards this
  // access.
  EXPECT_EQ(out[25], 2) << "colour type RGB";
  // Adding an alpha channel changes how the picture is written, so it has to be encoded again
  // before the colour type is read.
  png.CreateAlpha();
  png.SetAlpha(1, 1, 7);
  out = png.SaveToBytes();
  EXPECT_EQ(out[25], 6) << "colour type RGBA";
  TPngImage again;
  again.LoadFromBytes(out);
  EXPECT_EQ(again.GetAlpha(1, 1), 7);
  EXPECT_EQ(again.GetPixel(0, 0), clRed);
}

TEST(GraphicsCodec, BmpFixturesDecode) {
  TBitmap rgb;
  rgb.LoadFromFile(kFixtures + "rgb_3x2.bmp");
  EXPECT_EQ(rgb.GetPixelFormat(), pf24bit);
  // A 24-bit file has no alpha, so the loaded pixels must come out opaque even where the shared
  // table says otherwise.
  for (int i = 0; i < 6; ++i) ExpectPixel(rgb.Raster(), i % 3, i / 3, {kPixels[i].R, kPixels[i].G, kPixels[i].B, 255});

  TBitmap argb;
  argb.LoadFromFile(kFixtures + "argb_3x2.bmp");
  EXPECT_EQ(argb.GetPixelFormat(), pf32bit);
  for (int i = 0; i < 6; ++i) ExpectPixel(argb.Raster(), i % 3, i / 3, kPixels[i]);
  EXPECT_EQ(argb.GetCanvas().GetPixel(2, 1), RGB(10, 20, 30));
}

TEST(GraphicsCodec, BmpRoundTripKeepsFormatAndPixels) {
  for (TPixelFormat pf : {pf24bit, pf32bit}) {
    TBitmap a;
    a.LoadFromFile(kFixtures + "argb_3x2.bmp");
    // In the pf24bit pass this conversion has to drop the alpha from the raster in memory as well,
    // or it would differ from what the 24-bit file reads back as.
    a.SetPixelFormat(pf);
    TBitmap b;
    b.LoadFromBytes(a.SaveToBytes());
    EXPECT_EQ(b.GetPixelFormat(), pf);
    EXPECT_EQ(b.Raster().Pixels, a.Raster().Pixels);
  }
}

TEST(GraphicsCodec, JpegFixtureDecodesWithinTolerance) {
  TJPEGImage jpg;
  jpg.LoadFromFile(kFixtures + "quad_16x16.jpg");
  ASSERT_EQ(jpg.GetWidth(), 16);
  const Px quads[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  // Each sample is the middle of an 8x8 quadrant, for instance q = 3 at (12, 12), away from the
  // colour borders where JPEG loss is greatest. The tolerance of 12 covers what is left.
  for (int q = 0; q < 4; ++q) ExpectPixel(jpg.Raster(), (q % 2) * 8 + 4, (q / 2) * 8 + 4, quads[q], 12);
  // Saving an unchanged JPEG writes the loaded file unchanged.
  std::ifstream f(kFixtures + "quad_16x16.jpg", std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  rtl::TBytes file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Encoding again would lose quality with each save, so the original bytes have to be kept after
  // loading.
  EXPECT_EQ(jpg.SaveToBytes(), file);
}

TEST(GraphicsCodec, JpegFromBitmapEncodes) {
  TBitmap bmp(16, 16);
  bmp.GetCanvas().Brush().SetColor(clNavy);
  bmp.GetCanvas().FillRect(Rect(0, 0, 16, 16));
  TJPEGImage jpg;
  // There is no loaded file behind this picture, so SaveToBytes has to run the encoder here.
  jpg.Assign(&bmp);
  TJPEGImage back;
  back.LoadFromBytes(jpg.SaveToBytes());
  ExpectPixel(back.Raster(), 8, 8, {0, 0, 128, 255}, 8);
}

TEST(GraphicsCodec, AnimatedGifDecodes) {
  TGIFImage gif;
  gif.LoadFromFile(kFixtures + "anim_4x4.gif");
  ASSERT_EQ(gif.FrameCount(), 2);
  EXPECT_EQ(gif.GetWidth(), 4);
  EXPECT_EQ(gif.FrameDelay(0), 10);
  EXPECT_EQ(gif.FrameDelay(1), 20);
  EXPECT_EQ(gif.Frame(0).At(0, 0).rgbReserved, 0) << "transparent index";
  ExpectPixel(gif.Frame(0), 3, 3, {255, 0, 0, 255});
  ExpectPixel(gif.Frame(1), 0, 0, {0, 0, 255, 255});
  EXPECT_TRUE(gif.GetTransparent());
  EXPECT_THROW(gif.Frame(2), rtl::EListError);
}

TEST(GraphicsCodec, GifRoundTripKeepsFramesDelaysAndTransparency) {
  TGIFImage gif;
  gif.LoadFromFile(kFixtures + "anim_4x4.gif");
  TGIFImage again;
  again.LoadFromBytes(gif.SaveToBytes());
  ASSERT_EQ(again.FrameCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // The match is exact, so frames whose colours fit a palette must not be changed by the
    // quantiser.
    EXPECT_EQ(again.Frame(i).Pixels, gif.Frame(i).Pixels) << "frame " << i;
    EXPECT_EQ(again.FrameDelay(i), gif.FrameDelay(i));
  }
}

TEST(GraphicsCodec, GifOfManyColoursIsQuantised) {
  // 300 distinct colours do not fit one palette: the quantiser reduces them.
  TRaster r(20, 15);
  // Entries 256 apart share red and blue, but their greens differ by 128, so all 300 colours are
  // distinct. A GIF palette holds at most 256.
  for (int i = 0; i < 300; ++i)
    r.Pixels[i] = TRGBQuad{static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 2), static_cast<uint8_t>(255 - i % 256), 255};
  TGIFImage gif;
  gif.AddFrame(r, 0);
  TGIFImage back;
  back.LoadFromBytes(gif.SaveToBytes());
  ASSERT_EQ(back.FrameCount(), 1);
  // A step of 37 samples nine pixels over the whole range. A tolerance of 40 in each channel
  // allows for the reduced palette but not for a wrong one.
  for (int i = 0; i < 300; i += 37) {
    const auto& a = r.Pixels[i];
    const auto& b = back.Frame(0).Pixels[i];
    EXPECT_NEAR(a.rgbRed, b.rgbRed, 40);
    EXPECT_NEAR(a.rgbGreen, b.rgbGreen, 40);
    EXPECT_NEAR(a.rgbBlue, b.rgbBlue, 40);
  }
  // The first frame fixed the picture at 20x15, so a 3x3 frame is refused.
  EXPECT_THROW(gif.AddFrame(TRaster(3, 3, {0, 0, 0, 255}), 0), EInvalidGraphicOperation);
}

TEST(GraphicsCodec, IcoWithAlphaDecodesAndRoundTrips) {
  TIcon ico;
  ico.LoadFromFile(kFixtures + "alpha_4x4.ico");
  ASSERT_EQ(ico.GetWidth(), 4);
  // This refers to data inside ico, so ico must not be loaded again while img is in use.
  const TIconImage& img = ico.Image();
  EXPECT_EQ(img.Color.At(0, 0).rgbReserved, 0);
  EXPECT_EQ(img.Color.At(1, 0).rgbReserved, 64);
  EXPECT_EQ(img.Color.At(2, 0).rgbReserved, 128);
  ExpectPixel(img.Color, 3, 0, {255, 0, 0, 255});
  ExpectPixel(img.Color, 1, 2, {0, 200, 0, 255});
  // The mask has one entry for each pixel, row by row, and true means transparent. Entry 0 has
  // alpha 0 and is set; entry 1 has alpha 64 and is not, so partly transparent pixels count as
  // visible.
  EXPECT_TRUE(img.Mask[0]);
  EXPECT_FALSE(img.Mask[1]);
  EXPECT_TRUE(img.Mask[15]);

  TBitmap mask;
  ico.GetMaskBitmap(mask);
  // In the mask bitmap white stands for transparent and black for visible.
  EXPECT_EQ(mask.GetCanvas().GetPixel(0, 0), clWhite);
  EXPECT_EQ(mask.GetCanvas().GetPixel(1, 1), clBlack);

  TIcon again;
  again.LoadFromBytes(ico.SaveToBytes());
  EXPECT_EQ(again.Image().Color.Pixels, img.Color.Pixels);
  EXPECT_EQ(again.Image().Mask, img.Mask);
}

TEST(GraphicsCodec, IcoPicksLargestEntryAndReadsPngAndPaletteEntries) {
  TIcon ico;
  ico.LoadFromFile(kFixtures + "two_entries.ico");
  ASSERT_EQ(ico.GetWidth(), 16) << "the PNG entry is the largest";
  EXPECT_TRUE(ico.Image().Png);
  ExpectPixel(ico.Image().Color, 0, 0, {0, 0, 255, 255});
  // The mask has to be filled for a PNG entry too; 255 is the last of its 16 x 16 pixels.
  EXPECT_TRUE(ico.Image().Mask[255]);

  TIcon four;
  four.LoadFromFile(kFixtures + "four_bit_8x8.ico");
  ASSERT_EQ(four.GetWidth(), 8);
  // The depth as stored in the file is reported, although the colours are already expanded from
  // the palette.
  EXPECT_EQ(four.Image().BitCount, 4);
  ExpectPixel(four.Image().Color, 0, 3, {255, 255, 0, 0});  // the masked column is transparent
  ExpectPixel(four.Image().Color, 1, 0, {255, 255, 0, 255});
  ExpectPixel(four.Image().Color, 2, 0, {0, 0, 0, 255});
}

TEST(GraphicsCodec, LargeIconIsSavedAsPngEntry) {
  // A new 32-bit bitmap is transparent, so the picture has a red 10x10 square on a clear ground,
  // and the comparison at the end covers both kinds of pixel.
  TBitmap b(256, 256, pf32bit);
  b.GetCanvas().Brush().SetColor(clRed);
  b.GetCanvas().FillRect(Rect(10, 10, 20, 20));
  TIcon ico;
  ico.SetImage(b, nullptr);
  rtl::TBytes data = ico.SaveToBytes();
  ASSERT_GT(data.size(), 30u);
  // The file header takes 6 bytes and the single directory entry 16, so the image data starts at
  // offset 22.
  EXPECT_EQ(data[22], 0x89) << "the entry starts with the PNG signature";
  TIcon back;
  back.LoadFromBytes(data);
  EXPECT_EQ(back.Image().Color.Pixels, ico.Image().Color.Pixels);
}

TEST(GraphicsCodec, TheSizeAFileDeclaresIsReadFromItsHeaderAlone) {
  // Width and height differ so that a reader which swaps them is caught.
  const TRaster small(5, 3, TRGBQuad{1, 2, 3, 255});
  TGifAnimation gif;
  gif.Width = 5;
  gif.Height = 3;
  gif.Frames.push_back({small, 0});
  // An icon of a 16x16 entry and a PNG entry whose header claims far more.
  rtl::TBytes ico = EncodeIco({TIconImage{TRaster(16, 16), {}, 32, false}, TIconImage{TRaster(4, 4), {}, 32, false}});
  rtl::TBytes png = EncodePng(small, false);
  const std::uint8_t huge[8] = {0, 0, 0x40, 0, 0, 0, 0x40, 0};  // 16384 x 16384
  // The width and height of a PNG start at offset 16, after the signature, chunk length and chunk
  // type, high byte first. The chunk's checksum is not updated, so a reader has to take the size
  // without decoding the file.
  std::copy(huge, huge + 8, png.begin() + 16);
  // The second directory entry is pointed at the PNG, appended to the file.
  rtl::TBytes claiming = ico;
  // The offset is taken before the PNG is appended, when the end of the file is exactly where it
  // will start.
  const std::uint32_t at = static_cast<std::uint32_t>(claiming.size()), size = static_cast<std::uint32_t>(png.size());
  for (int k = 0; k < 4; ++k) {
    // The second entry starts at 6 + 16 = 22; its data size is at +8 and its data offset at +12,
    // both low byte first. The size in the entry itself still says 4x4, so the 16384 expected
    // below can come only from the PNG header.
    claiming[6 + 16 + 8 + k] = static_cast<std::uint8_t>(size >> (8 * k));
    claiming[6 + 16 + 12 + k] = static_cast<std::uint8_t>(at >> (8 * k));
  }
  claiming.insert(claiming.end(), png.begin(), png.end());
  struct Case {
    const char* what;
    rtl::TBytes data;
    bool read;
    int w, h;
  } cases[] = {
      {"PNG", EncodePng(small, true), true, 5, 3},
      {"JPEG", EncodeJpeg(small, 80), true, 5, 3},
      {"BMP", EncodeBmp(small, false), true, 5, 3},
      {"GIF", EncodeGif(gif), true, 5, 3},
      {"ICO", ico, true, 16, 16},
      {"ICO with a PNG entry claiming more", claiming, true, 16384, 16384},
      {"a PNG signature alone", rtl::TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, false, 0, 0},
      {"nothing", rtl::TBytes{}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting at -1 shows that a failed read sets both sizes to 0 and does not leave them
    // untouched.
    int w = -1, h = -1;
    EXPECT_EQ(ReadImageSize(c.data, w, h), c.read);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(GraphicsCodec, BadDataRaisesAndLeavesGraphicUnchanged) {
  struct Case {
    const char* Name;
    std::unique_ptr<TGraphic> Graphic;
  };
  // The cases are pushed one by one because an initializer list copies its elements and a
  // unique_ptr cannot be copied.
  std::vector<Case> cases;
  cases.push_back({"png", std::make_unique<TPngImage>()});
  cases.push_back({"bmp", std::make_unique<TBitmap>()});
  cases.push_back({"jpg", std::make_unique<TJPEGImage>()});
  cases.push_back({"gif", std::make_unique<TGIFImage>()});
  cases.push_back({"ico", std::make_unique<TIcon>()});
  const rtl::TBytes junk{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  const rtl::TBytes truncatedPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(c.Graphic->LoadFromBytes(junk), EInvalidGraphic);
    // For the PNG reader the signature is right but the file ends after the first chunk length;
    // for the other formats it is simply foreign data. Both must raise the same exception.
    EXPECT_THROW(c.Graphic->LoadFromBytes(truncatedPng), EInvalidGraphic);
    EXPECT_THROW(c.Graphic->LoadFromBytes({}), EInvalidGraphic);
    // Three failed loads in a row must leave nothing half loaded. An empty picture cannot be
    // saved, and that raises a different exception from bad input.
    EXPECT_TRUE(c.Graphic->GetEmpty());
    EXPECT_THROW(c.Graphic->SaveToBytes(), EInvalidGraphicOperation);
  }
  // Headers that claim a huge picture are refused before decoding.
  const rtl::TBytes hugePng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                            0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  TPngImage png;
  // The header says 0x186A0 = 100000 in both directions, ten thousand million pixels, so memory
  // must not be reserved before the size is checked.
  EXPECT_THROW(png.LoadFromBytes(hugePng), EInvalidGraphic);
  // The screen size is 65535 x 65535 and the trailer follows at once, so the size in the header is
  // all there is to judge.
  const rtl::TBytes hugeGif{'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, ';'};
  TGIFImage gif;
  EXPECT_THROW(gif.LoadFromBytes(hugeGif), EInvalidGraphic);
  // An icon directory that points outside the file.
  rtl::TBytes ico{0, 0, 1, 0, 1, 0, 4, 4, 0, 0, 1, 0, 32, 0, 0xFF, 0, 0, 0, 22, 0, 0, 0};
  TIcon icon;
  // The directory gives 255 bytes of data at offset 22, but the file is exactly 6 + 16 = 22 bytes
  // long, so the range must be checked before it is read.
  EXPECT_THROW(icon.LoadFromBytes(ico), EInvalidGraphic);
}

TEST(GraphicsCodec, PictureDetectsFormatAndSavesByExtension) {
  const struct {
    const char* File;
    const char* Class;
  } cases[] = {{"rgba_3x2.png", "TPngImage"}, {"rgb_3x2.bmp", "TBitmap"},     {"quad_16x16.jpg", "TJPEGImage"},
               {"anim_4x4.gif", "TGIFImage"}, {"alpha_4x4.ico", "TIcon"}};
  auto dir = TempDir();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TPicture pic;
    int changes = 0;
    pic.OnChange = rtl::TNotifyEvent([&](rtl::TObject*) { ++changes; });
    // By stream, from its position: the first bytes decide.
    rtl::TMemoryStream ms;
    ms.WriteString("skip");
    rtl::TFileStream fs(kFixtures + c.File, rtl::fmOpenRead);
    ms.CopyFrom(fs);
    // The image starts behind the four bytes of "skip". A loader that went back to position 0
    // would see those and find no known format.
    ms.SetPosition(4);
    pic.LoadFromStream(ms);
    ASSERT_NE(pic.GetGraphic(), nullptr);
    EXPECT_STREQ(pic.GetGraphic()->ClassName(), c.Class);
    // Loading creates and fills a new graphic, yet the owner must hear of it just once.
    EXPECT_EQ(changes, 1);
    // Saved under another name and read back by file name.
    auto path = (dir / (std::string("copy.") + pic.GetGraphic()->DefaultExtension())).string();
    // The extension comes from the graphic itself, so this also checks that DefaultExtension names
    // a format LoadFromFile can find again.
    pic.SaveToFile(path);
    TPicture back;
    back.LoadFromFile(path);
    EXPECT_STREQ(back.GetGraphic()->ClassName(), c.Class);
    EXPECT_EQ(back.GetWidth(), pic.GetWidth());
    rtl::TMemoryStream out;
    back.SaveToStream(out);
    EXPECT_GT(out.GetSize(), 0);
  }
  TPicture pic;
  rtl::TStringStream junk("junk data");
  EXPECT_THROW(pic.LoadFromStream(junk), EInvalidGraphic);
  // A failed load leaves no graphic behind, not even an empty one.
  EXPECT_EQ(pic.GetGraphic(), nullptr);
  EXPECT_THROW(pic.LoadFromFile((dir / "missing.png").string()), rtl::EFOpenError);
  std::filesystem::remove_all(dir);
}

TEST(GraphicsCodec, PictureKeepsACopyAndReportsGraphicChanges) {
  TBitmap b(2, 2);
  TPicture pic;
  int changes = 0;
  pic.OnChange = rtl::TNotifyEvent([&](rtl::TObject*) { ++changes; });
  pic.SetGraphic(&b);
  EXPECT_NE(pic.GetGraphic(), &b);
  EXPECT_EQ(changes, 1);
  // GetBitmap hands out the picture's own bitmap, so drawing on it reaches the picture's OnChange.
  // The source bitmap b must stay white, which proves that the pixels are not shared.
  pic.GetBitmap().GetCanvas().SetPixel(0, 0, clRed);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(b.GetCanvas().GetPixel(0, 0), clWhite);
  pic.SetGraphic(nullptr);
  EXPECT_EQ(pic.GetGraphic(), nullptr);
  // Without a graphic the size reads as 0, so callers need not test for null first.
  EXPECT_EQ(pic.GetWidth(), 0);
}
