// Colours, fonts, pens and brushes, the graphic classes (bitmap, icon,
// picture) and the canvas that draws on a bitmap. The compressed formats live
// in PngImage.h, Jpeg.h and GifImg.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/System.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/vcl/Types.h"

namespace vcl {

// ---------------------------------------------------------------------------
// Colours.
// ---------------------------------------------------------------------------

/// A colour: $00BBGGRR for an RGB value; $FF0000nn for system colour nn;
/// `clNone` and `clDefault` are markers, not colours.
using TColor = std::int32_t;

inline constexpr TColor RGB(int r, int g, int b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }
inline constexpr int GetRValue(TColor c) { return c & 0xFF; }
inline constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;

inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

/// The RGB value of a colour: system colours through the platform's default
/// scheme (this host has no desktop theme); `clNone` gives black and
/// `clDefault` white, as the drawing code treats them.
TColor ColorToRGB(TColor color);
/// "clRed" for a named colour, else "$00BBGGRR".
std::string ColorToString(TColor color);
/// The inverse of `ColorToString`; also reads decimal and "$" hexadecimal
/// numbers. Raises `rtl::EConvertError` for other text.
TColor StringToColor(std::string_view text);
/// The name of a named colour ("clSilver"); false when it has none.
bool ColorToIdent(TColor color, std::string& ident);
/// The colour of a name (case-insensitive); false when unknown.
bool IdentToColor(std::string_view ident, TColor& color);
/// "#rrggbb" of the colour's RGB value (lower-case hexadecimal).
std::string ColorToWebColorStr(TColor color);
/// Reads "#rgb", "#rrggbb" and the CSS colour names; false when unknown.
bool TryWebColorStrToColor(std::string_view text, TColor& color);

// ---------------------------------------------------------------------------
// Fonts, pens and brushes.
// ---------------------------------------------------------------------------

RTL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = rtl::TSet<TFontStyle>;
RTL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)

/// Screen resolution the point sizes are measured against.
inline constexpr int PixelsPerInch = 96;

/// Path of the TrueType file that draws every font; defaults to DejaVu Sans,
/// or the file named by the environment variable ZQ_VCL_FONT_FILE.
std::string FontFileName();
/// Changes the font file for the whole process.
void SetFontFileName(std::string path);

/// A font: name, size in points (or height in pixels), colour and styles.
/// Every change is reported through `OnChange`.
class TFont : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TFont, rtl::TPersistent)

 public:
  TFont() = default;

  /// From another font: name, size, colour, styles, pitch and charset; fires `OnChange`.
  void Assign(rtl::TPersistent* source) override;

  const std::string& GetName() const { return FName; }
  void SetName(std::string v);
  /// Size in points; negative values mean pixels, as `Height` does.
  int GetSize() const;
  void SetSize(int points);
  /// Height in pixels; negative for the character height, as the platform stores it.
  int GetHeight() const { return FHeight; }
  void SetHeight(int v);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor v);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles v);
  TFontPitch GetPitch() const { return FPitch; }
  void SetPitch(TFontPitch v);
  int GetCharset() const { return FCharset; }
  void SetCharset(int v);
  /// The pixel size the rasteriser draws with.
  int PixelHeight() const { return FHeight < 0 ? -FHeight : FHeight; }

  rtl::TNotifyEvent OnChange;

 protected:
  virtual void Changed();

 private:
  std::string FName = "Tahoma";
  int FHeight = -11;  // 8 points at 96 pixels an inch
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  int FCharset = 1;  // DEFAULT_CHARSET
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

/// The pen that outlines shapes and draws lines.
class TPen {
 public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  int GetWidth() const { return FWidth; }
  void SetWidth(int v) { FWidth = v < 1 ? 1 : v; }
  TPenStyle GetStyle() const { return FStyle; }
  void SetStyle(TPenStyle v) { FStyle = v; }

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
};

enum TBrushStyle { bsSolid, bsClear };

/// The brush that fills shapes and the background of text.
class TBrush {
 public:
  TColor GetColor() const { return FColor; }
  /// `clNone` makes the brush clear; another colour makes a clear brush solid.
  void SetColor(TColor v) {
    FColor = v;
    if (v == clNone) FStyle = bsClear;
    else if (FStyle == bsClear) FStyle = bsSolid;
  }
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle v) { FStyle = v; }

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// ---------------------------------------------------------------------------
// Graphics.
// ---------------------------------------------------------------------------

class TCanvas;
class TBitmap;

/// Base of every picture format: size, emptiness, transparency, drawing onto
/// a canvas, and reading and writing its file format.
class TGraphic : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TGraphic, rtl::TPersistent)

 public:
  TGraphic() = default;

  /// A new, empty graphic of the same class.
  virtual std::unique_ptr<TGraphic> NewInstance() const = 0;
  /// A copy of this graphic in the same class.
  std::unique_ptr<TGraphic> Clone() const;
  /// From another graphic: `AssignGraphic`; anything else raises the
  /// platform's assign error (`rtl::EConvertError`).
  void Assign(rtl::TPersistent* source) override;
  /// Takes the picture of another graphic.
  virtual void AssignGraphic(const TGraphic& source) = 0;

  virtual bool GetEmpty() const = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual void SetWidth(int v);
  virtual void SetHeight(int v);
  virtual bool GetTransparent() const { return FTransparent; }
  virtual void SetTransparent(bool v);
  bool GetModified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }

  /// The file extension the class writes, lower case without dot ("png").
  virtual std::string DefaultExtension() const = 0;
  /// The platform's class name ("TPngImage").
  virtual const char* ClassName() const = 0;

  /// Reads the class's file format; raises `EInvalidGraphic` on bad data and
  /// leaves the graphic unchanged then.
  virtual void LoadFromBytes(const rtl::TBytes& data) = 0;
  /// Writes the class's file format.
  virtual rtl::TBytes SaveToBytes() const = 0;
  /// Reads the class's format from the stream's position to its end.
  void LoadFromStream(rtl::TStream& stream);
  /// Writes the class's format at the stream's position.
  void SaveToStream(rtl::TStream& stream) const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  /// The picture as pixels with alpha, at its own size.
  virtual TRaster ToRaster() const = 0;
  /// Draws the graphic into a rectangle of the canvas (stretched to fit).
  virtual void Draw(TCanvas& canvas, const TRect& rect) const;

  rtl::TNotifyEvent OnChange;

 protected:
  /// Marks the graphic modified and fires `OnChange`.
  virtual void Changed();
  /// How `Draw` puts the raster down: alpha-blended or copied.
  virtual bool DrawsWithAlpha() const { return true; }

 private:
  bool FTransparent = false;
  bool FModified = false;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };

/// A device-independent bitmap with a canvas. Every pixel format is held as
/// 32 bits; `pf24bit` keeps the alpha bytes at 255. Transparency: with
/// `Transparent`, pixels of `TransparentColor` are left out when the bitmap
/// is drawn; the colour is fixed or, in `tmAuto`, the bottom-left pixel's.
class TBitmap : public TGraphic {
  RTL_DECLARE_CLASS(TBitmap, TGraphic)

 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = pf24bit);
  ~TBitmap() override;

  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TBitmap>(); }
  void AssignGraphic(const TGraphic& source) override;

  bool GetEmpty() const override { return FRaster.Empty(); }
  int GetWidth() const override { return FRaster.Width; }
  int GetHeight() const override { return FRaster.Height; }
  void SetWidth(int v) override { SetSize(v, FRaster.Height); }
  void SetHeight(int v) override { SetSize(FRaster.Width, v); }
  /// Resizes, keeping the pixels that still fit; new pixels are white (24
  /// bits) or transparent black (32 bits).
  void SetSize(int width, int height);

  TPixelFormat GetPixelFormat() const { return FPixelFormat; }
  /// pf24bit makes every pixel opaque; other formats are held as pf24bit,
  /// except pf32bit.
  void SetPixelFormat(TPixelFormat v);
  TAlphaFormat GetAlphaFormat() const { return FAlphaFormat; }
  void SetAlphaFormat(TAlphaFormat v) { FAlphaFormat = v; }
  TTransparentMode GetTransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode v);
  /// The fixed colour in `tmFixed`; the bottom-left pixel in `tmAuto`.
  TColor GetTransparentColor() const;
  /// Sets the colour and switches to `tmFixed` (`clDefault` returns to `tmAuto`).
  void SetTransparentColor(TColor v);

  /// The canvas drawing on this bitmap (created on first use).
  TCanvas& GetCanvas();
  /// The pixels of row `y`, top-down, blue-green-red-alpha.
  TRGBQuad* ScanLine(int y);
  const TRGBQuad* ScanLine(int y) const;
  const TRaster& Raster() const { return FRaster; }
  /// Replaces the pixels (and the size); marks the bitmap changed.
  void SetRaster(TRaster r);

  std::string DefaultExtension() const override { return "bmp"; }
  const char* ClassName() const override { return "TBitmap"; }
  /// Reads BMP (and any format stb decodes; the file's 32-bit BMPs give pf32bit).
  void LoadFromBytes(const rtl::TBytes& data) override;
  /// Writes a BMP file of 24 or (pf32bit) 32 bits.
  rtl::TBytes SaveToBytes() const override;
  /// Loads the BITMAP resource of that name (compiled in, see rtl's
  /// `RegisterResource`); raises `rtl::EResNotFound` when there is none.
  void LoadFromResourceName(std::string_view name);

  TRaster ToRaster() const override;
  void Draw(TCanvas& canvas, const TRect& rect) const override;

  /// Called by the canvas after it drew.
  void CanvasChanged() { Changed(); }

 private:
  friend class TCanvas;
  TRaster FRaster;
  TPixelFormat FPixelFormat = pf24bit;
  TAlphaFormat FAlphaFormat = afIgnored;
  TTransparentMode FTransparentMode = tmAuto;
  TColor FTransparentColor = clDefault;
  std::unique_ptr<TCanvas> FCanvas;
};

/// An icon: a colour image with alpha and a mask (set where transparent).
class TIcon : public TGraphic {
  RTL_DECLARE_CLASS(TIcon, TGraphic)

 public:
  TIcon() = default;
  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TIcon>(); }
  /// From another icon, or from any graphic (its alpha gives the mask).
  void AssignGraphic(const TGraphic& source) override;

  bool GetEmpty() const override { return FImage.Color.Empty(); }
  int GetWidth() const override { return FImage.Color.Width; }
  int GetHeight() const override { return FImage.Color.Height; }
  void SetWidth(int v) override;
  void SetHeight(int v) override;
  bool GetTransparent() const override { return true; }

  /// The colour bitmap: 32 bits with the icon's alpha.
  void GetColorBitmap(TBitmap& out) const;
  /// The mask bitmap: white where transparent, black where opaque.
  void GetMaskBitmap(TBitmap& out) const;
  /// Sets colour (its alpha kept) and mask; a mask of another size is refused.
  void SetImage(const TBitmap& color, const TBitmap* mask);
  const TIconImage& Image() const { return FImage; }

  std::string DefaultExtension() const override { return "ico"; }
  const char* ClassName() const override { return "TIcon"; }
  /// Reads an ICO file and keeps its largest, deepest image.
  void LoadFromBytes(const rtl::TBytes& data) override;
  /// Writes an ICO file of one image (see `EncodeIco`).
  rtl::TBytes SaveToBytes() const override;
  /// Loads the ICON resource of that name (the bytes of an ICO file);
  /// raises `rtl::EResNotFound` when there is none.
  void LoadFromResourceName(std::string_view name);
  TRaster ToRaster() const override;

 private:
  TIconImage FImage;
};

/// Resource types of the loaders.
inline constexpr std::string_view RT_BITMAP = "BITMAP";
inline constexpr std::string_view RT_ICON = "ICON";
inline constexpr std::string_view RT_RCDATA = "RCDATA";

/// The bytes of a resource compiled into the program; raises
/// `rtl::EResNotFound` when there is none.
rtl::TBytes ResourceBytes(std::string_view name, std::string_view type);

/// Creates an empty graphic of a registered class.
using TGraphicFactory = std::unique_ptr<TGraphic> (*)();

/// Holds one graphic of any registered class; finds the class from the file
/// extension or the data's first bytes.
class TPicture : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TPicture, rtl::TPersistent)

 public:
  TPicture() = default;
  ~TPicture() override;

  /// The graphic, or nullptr.
  TGraphic* GetGraphic() const { return FGraphic.get(); }
  /// Stores a copy of the graphic (nullptr removes it); fires `OnChange`.
  void SetGraphic(const TGraphic* g);
  /// From another picture its graphic (copied), from a graphic a copy of it,
  /// nullptr clears; anything else raises the platform's assign error.
  void Assign(rtl::TPersistent* source) override;
  /// A bitmap of the graphic: the graphic itself when it is one, otherwise it
  /// replaces the graphic with a bitmap drawing of it.
  TBitmap& GetBitmap();
  int GetWidth() const { return FGraphic ? FGraphic->GetWidth() : 0; }
  int GetHeight() const { return FGraphic ? FGraphic->GetHeight() : 0; }

  /// Reads a file; the extension chooses the class, and the first bytes when
  /// the extension is unknown. Raises `EInvalidGraphic` for unknown formats.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  /// Reads any registered format, told by its first bytes.
  void LoadFromBytes(const rtl::TBytes& data);
  /// Reads from the stream's position; the first bytes tell the format.
  void LoadFromStream(rtl::TStream& stream);
  void SaveToStream(rtl::TStream& stream) const;

  /// Registers a class for a file extension (without dot, any case).
  static void RegisterFileFormat(std::string extension, std::string description, TGraphicFactory factory);
  /// The factory of an extension, or nullptr.
  static TGraphicFactory FileFormatOf(std::string_view extension);

  rtl::TNotifyEvent OnChange;

 protected:
  /// Form files keep the graphic as "Data": the class name and the file
  /// bytes, written as hexadecimal text.
  void DefineProperties(rtl::TFiler* filer) override;

 private:
  void Changed();
  void Adopt(std::unique_ptr<TGraphic> g);
  std::unique_ptr<TGraphic> FGraphic;
};

// ---------------------------------------------------------------------------
// Canvas.
// ---------------------------------------------------------------------------

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

/// Draws on a bitmap: shapes with the pen and brush, text with the font
/// through FreeType, copies of rectangles and other graphics. Coordinates are
/// in pixels; rectangles exclude their right and bottom edges; lines leave
/// out their last point. Everything is clipped to the bitmap.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }
  TPoint GetPenPos() const { return FPenPos; }
  void SetPenPos(TPoint p) { FPenPos = p; }
  /// `TRANSPARENT` draws text without its background box; `OPAQUE` (the
  /// default) fills the box with the brush unless the brush is clear.
  int GetBkMode() const { return FBkMode; }
  void SetBkMode(int mode) { FBkMode = mode; }
  TBitmap& Bitmap() { return FBitmap; }

  /// The colour of a pixel; -1 outside the bitmap.
  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);

  void FillRect(const TRect& r);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void FrameRect(const TRect& r);
  void MoveTo(int x, int y) { FPenPos = {x, y}; }
  void LineTo(int x, int y);
  /// Fills with the brush (alternate rule) and outlines with the pen.
  void Polygon(const std::vector<TPoint>& points);
  void Polyline(const std::vector<TPoint>& points);

  /// Text with its top-left corner at (x, y); moves the pen past it.
  void TextOut(int x, int y, std::string_view text);
  /// Text clipped to a rectangle; an opaque background fills the whole rectangle.
  void TextRect(const TRect& r, int x, int y, std::string_view text);
  TSize TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }

  /// Copies (stretching) a rectangle of another canvas, alpha included.
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
  /// Draws a graphic at its own size.
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const TRect& r, const TGraphic& graphic);

  /// Blends a raster into a rectangle (nearest pixel when stretched): by its
  /// alpha with `alpha`, copied when not.
  void PutRaster(const TRect& dest, const TRaster& src, bool alpha, const TColor* skipColor = nullptr);

 private:
  void Plot(int x, int y, TColor c);
  void PenDot(int x, int y);
  void DrawLine(TPoint a, TPoint b, bool includeLast);
  void FillPolygon(const std::vector<TPoint>& points, TColor c);
  void DrawText(int x, int y, std::string_view text, const TRect& clip, bool opaqueBox);

  TBitmap& FBitmap;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  int FBkMode = OPAQUE;
  int FDashPos = 0;  // position in the dash pattern, carried along a polyline
};

}  // namespace vcl
