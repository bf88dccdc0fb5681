/*
 * Implements colour conversion, fonts, bitmaps, icons and the picture that owns one graphic.
 * Files, streams and resources are first read into a byte vector that goes to LoadFromBytes;
 * saving runs the other way, through SaveToBytes. TPicture picks a graphic class by file extension
 * or by the data itself, loads the new graphic and only then adopts it in place of the old one. A
 * change travels through Changed to OnChange, from the graphic up to its picture. Separate locks
 * guard the process-wide font path and the table of file formats.
 */
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/vcl/GifImg.h"
#include "platform/vcl/Jpeg.h"
#include "platform/vcl/PngImage.h"
#include "platform/classes/Streaming.h"

namespace vcl {

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  // tolower is undefined for negative values other than EOF, so bytes above 127 have to pass
  // through unsigned char.
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The platform's default system colours; this host has no desktop theme.
constexpr TColor kSystemColors[] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(67, 78, 84),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240)};

struct ColorName {
  TColor Color;
  const char* Name;
};

// Order matters: the first name of a value is the one `ColorToIdent` gives.
constexpr ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// The names must be in lower case, since TryWebColorStrToColor lowers just the text it is given.
// Gray may stand here twice because this table is searched by name, not by value.
constexpr ColorName kWebNames[] = {
    {clBlack, "black"},   {clMaroon, "maroon"}, {clGreen, "green"},     {clOlive, "olive"},
    {clNavy, "navy"},     {clPurple, "purple"}, {clTeal, "teal"},       {clGray, "gray"},
    {clGray, "grey"},     {clSilver, "silver"}, {clRed, "red"},         {clLime, "lime"},
    {clYellow, "yellow"}, {clBlue, "blue"},     {clFuchsia, "fuchsia"}, {clAqua, "aqua"},
    {clWhite, "white"},   {RGB(255, 165, 0), "orange"}};

// Gives 0 to 15, or -1 for any other character, which callers test for. Both cases work: 'B' is
// lowered and gives 'b' - 'a' + 10 = 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

TColor ColorToRGB(TColor color) {
  if (color == clNone) return clBlack;
  if (color == clDefault) return clWhite;
  // A system colour carries its table index in the low byte: index 5 gives white. The table has 31
  // entries, so an index of 31 or more gives black.
  if ((color & clSystemColor) == clSystemColor) {
    int idx = color & 0xFF;
    if (idx < static_cast<int>(std::size(kSystemColors))) return kSystemColors[idx];
    return clBlack;
  }
  return color & 0xFFFFFF;
}

// Leaves ident untouched when the value has no name, which is how ColorToString knows to write a
// number instead.
bool ColorToIdent(TColor color, std::string& ident) {
  for (const auto& c : kColorNames)
    if (c.Color == color) {
      ident = c.Name;
      return true;
    }
  return false;
}

bool IdentToColor(std::string_view ident, TColor& color) {
  // Both sides are lowered, so "CLRED" finds clRed. On a miss, color keeps whatever it held.
  std::string l = Lower(ident);
  for (const auto& c : kColorNames)
    if (Lower(c.Name) == l) {
      color = c.Color;
      return true;
    }
  return false;
}

std::string ColorToString(TColor color) {
  std::string s;
  if (ColorToIdent(color, s)) return s;
  char buf[16];
  // An unnamed value such as 0x123456 becomes "$00123456", a form StringToColor reads back. Sign,
  // eight digits and closing zero need 10 of the 16 characters.
  std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(color));
  return buf;
}

TColor StringToColor(std::string_view text) {
  TColor c;
  if (IdentToColor(text, c)) return c;
  std::string s(text);
  if (!s.empty()) {
    char* end = nullptr;
    long long v = s[0] == '$' ? std::strtoll(s.c_str() + 1, &end, 16) : std::strtoll(s.c_str(), &end, 10);
    // The end checks refuse trailing characters and a lone "$". The range admits both the signed
    // and the unsigned spelling of the same 32 bits: "-1", "4294967295" and "$FFFFFFFF" give one
    // colour.
    if (end && *end == 0 && end != s.c_str() + (s[0] == '$' ? 1 : 0) && v >= INT32_MIN && v <= UINT32_MAX)
      return static_cast<TColor>(static_cast<std::uint32_t>(v));
  }
  throw rtl::EConvertError("'" + s + "' is not a valid colour");
}

std::string ColorToWebColorStr(TColor color) {
  TColor c = ColorToRGB(color);
  // Exactly full: "#", six digits and the closing zero take 8 characters.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%.2x%.2x%.2x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

bool TryWebColorStrToColor(std::string_view text, TColor& color) {
  if (!text.empty() && text[0] == '#') {
    std::string_view h = text.substr(1);
    int d[6];
    if (h.size() != 3 && h.size() != 6) return false;
    // Every digit is checked before color is written, so a bad one leaves the caller's value
    // alone.
    for (size_t i = 0; i < h.size(); ++i)
      if ((d[i] = HexDigit(h[i])) < 0) return false;
    // A single digit stands for itself doubled, hence the 17: "#fa0" gives 15 * 17 = 255, 10 * 17
    // = 170 and 0, the same as "#ffaa00".
    if (h.size() == 3)
      color = RGB(d[0] * 17, d[1] * 17, d[2] * 17);
    else
      color = RGB(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
    return true;
  }
  std::string l = Lower(text);
  for (const auto& c : kWebNames)
    if (l == c.Name) {
      color = c.Color;
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------
// TFont.
// ---------------------------------------------------------------------------

namespace {
std::mutex gFontFileLock;
std::string gFontFile;
}  // namespace

// A path from SetFontFileName wins over the environment variable, and that over the fixed path.
// The result is a copy, so it stays valid after the lock is released.
std::string FontFileName() {
  std::lock_guard<std::mutex> g(gFontFileLock);
  if (!gFontFile.empty()) return gFontFile;
  if (const char* env = std::getenv("ZQ_VCL_FONT_FILE"); env && *env) return env;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// An empty path brings back the environment variable or the fixed path.
void SetFontFileName(std::string path) {
  std::lock_guard<std::mutex> g(gFontFileLock);
  gFontFile = std::move(path);
}

RTL_DEFINE_CLASS(TFont, "Graphics") {
  c.Prop("Charset", &TFont::GetCharset, &TFont::SetCharset).Default(1);
  c.Prop("Color", &TFont::GetColor, &TFont::SetColor).Default(clWindowText);
  c.Prop("Height", &TFont::GetHeight, &TFont::SetHeight);
  c.Prop("Name", &TFont::GetName, &TFont::SetName);
  c.Prop("Pitch", &TFont::GetPitch, &TFont::SetPitch).Default(fpDefault);
  // Size is computed from Height and sets it, so storing Height is enough.
  c.Prop("Size", &TFont::GetSize, &TFont::SetSize).Stored(false);
  c.Prop("Style", &TFont::GetStyle, &TFont::SetStyle).Default(TFontStyles{});
}
RTL_DEFINE_CLASS(TGraphic, "Graphics") {}
RTL_DEFINE_CLASS(TBitmap, "Graphics") {}
RTL_DEFINE_CLASS(TIcon, "Graphics") {}
RTL_DEFINE_CLASS(TPicture, "Graphics") {}

// Copies the fields directly instead of calling the setters, so a listener hears of one change and
// not up to six. OnChange itself is not copied; each font keeps its own listener.
void TFont::Assign(rtl::TPersistent* source) {
  auto* f = dynamic_cast<TFont*>(source);
  if (!f) {
    inherited::Assign(source);
    return;
  }
  if (f == this) return;
  const TFont& s = *f;
  FName = s.FName;
  FHeight = s.FHeight;
  FColor = s.FColor;
  FStyle = s.FStyle;
  FPitch = s.FPitch;
  FCharset = s.FCharset;
  Changed();
}

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

void TFont::SetName(std::string v) {
  // An empty name is ignored, so the font keeps the one it had.
  if (v.empty() || v == FName) return;
  FName = std::move(v);
  Changed();
}

// Integer division cuts toward zero, so the added half must have the sign of the height. At 96
// pixels per inch, a height of -13 gives (936 + 48) / 96 = 10 points.
int TFont::GetSize() const {
  // Size = -Height * 72 / PixelsPerInch, rounded.
  return -(FHeight * 72 + (FHeight < 0 ? -PixelsPerInch / 2 : PixelsPerInch / 2)) / PixelsPerInch;
}

void TFont::SetSize(int points) {
  // The 36 is half of 72 and rounds to the nearest pixel: 10 points at 96 pixels per inch give
  // -(960 + 36) / 72 = -13. SetHeight then decides whether anything changed.
  int h = -(points * PixelsPerInch + (points < 0 ? -36 : 36)) / 72;
  SetHeight(h);
}

void TFont::SetHeight(int v) {
  if (v == FHeight) return;
  FHeight = v;
  Changed();
}

void TFont::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  Changed();
}

void TFont::SetStyle(TFontStyles v) {
  if (v == FStyle) return;
  FStyle = v;
  Changed();
}

void TFont::SetPitch(TFontPitch v) {
  if (v == FPitch) return;
  FPitch = v;
  Changed();
}

void TFont::SetCharset(int v) {
  if (v == FCharset) return;
  FCharset = v;
  Changed();
}

// ---------------------------------------------------------------------------
// TGraphic.
// ---------------------------------------------------------------------------

std::unique_ptr<TGraphic> TGraphic::Clone() const {
  // NewInstance makes an object of the same class, so AssignGraphic can take the branch for its
  // own kind and keep more than the pixels, such as all frames of a GIF.
  auto g = NewInstance();
  g->AssignGraphic(*this);
  return g;
}

void TGraphic::Assign(rtl::TPersistent* source) {
  if (auto* g = dynamic_cast<TGraphic*>(source)) {
    AssignGraphic(*g);
    return;
  }
  inherited::Assign(source);
}

// Resizing is refused unless a class brings its own setters, as TIcon does.
void TGraphic::SetWidth(int) { throw EInvalidGraphicOperation(std::string("Cannot change the size of a ") + ClassName()); }
void TGraphic::SetHeight(int) { throw EInvalidGraphicOperation(std::string("Cannot change the size of a ") + ClassName()); }

void TGraphic::SetTransparent(bool v) {
  if (v == FTransparent) return;
  FTransparent = v;
  Changed();
}

void TGraphic::Changed() {
  // Set before the call, so that a listener already finds the graphic modified.
  FModified = true;
  if (OnChange) OnChange(this);
}

namespace {

// Reads from the current position to the end without rewinding: a stream of 100 bytes at position
// 40 gives 60. A position at or past the end gives an empty vector.
rtl::TBytes ReadAll(rtl::TStream& in) {
  const rtl::Int64 pos = in.GetPosition(), size = in.GetSize();
  rtl::TBytes data(static_cast<size_t>(size > pos ? size - pos : 0));
  if (!data.empty()) in.ReadBuffer(data.data(), static_cast<rtl::Int64>(data.size()));
  return data;
}

rtl::TBytes ReadAll(std::istream& in) {
  // The extra parentheses around the first iterator are needed; without them the line would
  // declare a function.
  rtl::TBytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw rtl::EReadError("Stream read error");
  return data;
}

rtl::TBytes ReadFile(const std::string& fileName) {
  std::ifstream f(fileName, std::ios::binary);
  if (!f) throw rtl::EFOpenError("Cannot open file \"" + fileName + "\"");
  return ReadAll(f);
}

void WriteFile(const std::string& fileName, const rtl::TBytes& data) {
  std::ofstream f(fileName, std::ios::binary | std::ios::trunc);
  if (!f) throw rtl::EFCreateError("Cannot create file \"" + fileName + "\"");
  f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!f) throw rtl::EWriteError("Cannot write file \"" + fileName + "\"");
}

std::string ExtensionOf(const std::string& fileName) {
  auto slash = fileName.find_last_of('/');
  auto dot = fileName.find_last_of('.');
  // A dot before the last slash belongs to a directory: "/a.b/c" has no extension, while
  // "x.tar.GZ" gives "gz".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return Lower(fileName.substr(dot + 1));
}

}  // namespace

void TGraphic::LoadFromStream(rtl::TStream& stream) { LoadFromBytes(ReadAll(stream)); }

void TGraphic::SaveToStream(rtl::TStream& stream) const {
  // Encoding comes first, so a failure there writes nothing to the stream.
  rtl::TBytes b = SaveToBytes();
  if (!b.empty()) stream.WriteBuffer(b.data(), static_cast<rtl::Int64>(b.size()));
}

rtl::TBytes ResourceBytes(std::string_view name, std::string_view type) {
  rtl::TResourceStream s(name, type);
  return ReadAll(s);
}

void TGraphic::LoadFromFile(const std::string& fileName) { LoadFromBytes(ReadFile(fileName)); }
// The bytes are ready before WriteFile opens and empties the file, so a failed encoding leaves an
// existing file intact.
void TGraphic::SaveToFile(const std::string& fileName) const { WriteFile(fileName, SaveToBytes()); }

void TGraphic::Draw(TCanvas& canvas, const TRect& rect) const {
  if (GetEmpty()) return;
  canvas.PutRaster(rect, ToRaster(), DrawsWithAlpha());
}

// ---------------------------------------------------------------------------
// TBitmap.
// ---------------------------------------------------------------------------

TBitmap::TBitmap() = default;

// Any format but pf32bit is folded into pf24bit, here and in SetPixelFormat, so the other methods
// have just two cases to tell apart. The format must be set before SetSize, which chooses its fill
// colour by it.
TBitmap::TBitmap(int width, int height, TPixelFormat format) : FPixelFormat(format == pf32bit ? pf32bit : pf24bit) {
  SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::AssignGraphic(const TGraphic& source) {
  if (&source == this) return;
  if (auto* b = dynamic_cast<const TBitmap*>(&source)) {
    FRaster = b->FRaster;
    FPixelFormat = b->FPixelFormat;
    FAlphaFormat = b->FAlphaFormat;
    FTransparentMode = b->FTransparentMode;
    FTransparentColor = b->FTransparentColor;
    // This may notify by itself when the flag differs, so it runs after the pixels and formats
    // have been copied.
    TGraphic::SetTransparent(b->GetTransparent());
    Changed();
    return;
  }
  // Any other graphic: its pixels, 32 bits when it has transparency.
  TRaster r = source.ToRaster();
  FPixelFormat = r.HasTransparency() ? pf32bit : pf24bit;
  // With afIgnored, ToRaster and Draw would treat the copied alpha as opaque.
  FAlphaFormat = FPixelFormat == pf32bit ? afDefined : afIgnored;
  FRaster = std::move(r);
  Changed();
}

void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw EInvalidGraphicOperation("Invalid bitmap size");
  if (width == FRaster.Width && height == FRaster.Height) return;
  // New area is fully transparent in 32 bits and opaque white in 24. The old pixels stay in the
  // top rows and first columns: going from 10 x 10 to 20 x 5 keeps 10 x 5 of them.
  TRGBQuad fill = FPixelFormat == pf32bit ? TRGBQuad{0, 0, 0, 0} : TRGBQuad{255, 255, 255, 255};
  TRaster r(width, height, fill);
  for (int y = 0; y < std::min(height, FRaster.Height); ++y)
    std::copy_n(FRaster.Row(y), std::min(width, FRaster.Width), r.Row(y));
  FRaster = std::move(r);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat v) {
  v = v == pf32bit ? pf32bit : pf24bit;
  if (v == FPixelFormat) return;
  FPixelFormat = v;
  // Going to 24 bits discards the alpha for good; a switch back to 32 bits finds 255 in each
  // pixel.
  if (v == pf24bit)
    for (auto& p : FRaster.Pixels) p.rgbReserved = 255;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode v) {
  if (v == FTransparentMode) return;
  // Automatic mode forgets the fixed colour. After a return to tmFixed, GetTransparentColor still
  // samples a pixel until a new colour is set.
  if (v == tmAuto) FTransparentColor = clDefault;
  FTransparentMode = v;
  Changed();
}

// Without a fixed colour, the first pixel of the last row decides. It is read at each call, so
// painting over that pixel changes which colour is transparent.
TColor TBitmap::GetTransparentColor() const {
  if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
  if (FRaster.Empty()) return clDefault;
  const TRGBQuad& p = FRaster.At(0, FRaster.Height - 1);
  return RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
}

void TBitmap::SetTransparentColor(TColor v) {
  // The same colour still has to go through when the mode is not yet tmFixed, because setting a
  // colour also switches the mode.
  if (v == FTransparentColor && (v == clDefault || FTransparentMode == tmFixed)) return;
  FTransparentColor = v;
  FTransparentMode = v == clDefault ? tmAuto : tmFixed;
  Changed();
}

TCanvas& TBitmap::GetCanvas() {
  // Created on first use and then kept, so repeated calls give the same canvas.
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>(*this);
  return *FCanvas;
}

// The pointer leads into the bitmap's own pixels. Writing through it does not call Changed, and it
// is no longer valid once SetSize, SetRaster or a load replaces the raster.
TRGBQuad* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= FRaster.Height) throw EInvalidGraphicOperation("Scan line index out of range");
  return FRaster.Row(y);
}

const TRGBQuad* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= FRaster.Height) throw EInvalidGraphicOperation("Scan line index out of range");
  return FRaster.Row(y);
}

void TBitmap::SetRaster(TRaster r) {
  FRaster = std::move(r);
  // A bitmap that is not 32-bit holds 255 in the reserved byte, whatever the incoming raster had
  // there.
  if (FPixelFormat != pf32bit)
    for (auto& p : FRaster.Pixels) p.rgbReserved = 255;
  Changed();
}

void TBitmap::LoadFromBytes(const rtl::TBytes& data) {
  // Decoded into a local first, so that data which fails to decode leaves the bitmap unchanged.
  TRaster r = DecodeImage(data);
  const int bits = BmpBitCount(data);
  FPixelFormat = bits == 32 ? pf32bit : pf24bit;
  // Even a 32-bit file starts with its alpha ignored: the bytes are kept in the raster, but
  // ToRaster and Draw show the bitmap opaque until FAlphaFormat changes.
  FAlphaFormat = afIgnored;
  FRaster = std::move(r);
  if (FPixelFormat != pf32bit)
    for (auto& p : FRaster.Pixels) p.rgbReserved = 255;
  Changed();
}

rtl::TBytes TBitmap::SaveToBytes() const { return EncodeBmp(FRaster, FPixelFormat == pf32bit); }

void TBitmap::LoadFromResourceName(std::string_view name) { LoadFromBytes(ResourceBytes(name, RT_BITMAP)); }

TRaster TBitmap::ToRaster() const {
  // Works on a copy, and the order of the two passes matters: alpha is first made opaque where it
  // does not count, then cleared on the transparent colour. The other way round, the first pass
  // would undo the second.
  TRaster r = FRaster;
  if (FPixelFormat != pf32bit || FAlphaFormat == afIgnored)
    for (auto& p : r.Pixels) p.rgbReserved = 255;
  if (GetTransparent() && !r.Empty()) {
    TColor t = ColorToRGB(GetTransparentColor());
    for (auto& p : r.Pixels)
      if (RGB(p.rgbRed, p.rgbGreen, p.rgbBlue) == t) p.rgbReserved = 0;
  }
  return r;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
  if (GetEmpty()) return;
  if (GetTransparent()) {
    TColor t = ColorToRGB(GetTransparentColor());
    // A transparent bitmap is drawn by its colour, with alpha switched off; the other branch
    // blends only when a 32-bit bitmap has a meaningful alpha format.
    canvas.PutRaster(rect, FRaster, false, &t);
  } else {
    canvas.PutRaster(rect, FRaster, FPixelFormat == pf32bit && FAlphaFormat != afIgnored);
  }
}

// ---------------------------------------------------------------------------
// TIcon.
// ---------------------------------------------------------------------------

void TIcon::AssignGraphic(const TGraphic& source) {
  if (&source == this) return;
  if (auto* i = dynamic_cast<const TIcon*>(&source)) {
    FImage = i->FImage;
  } else {
    FImage = {};
    FImage.Color = source.ToRaster();
    FImage.Mask.resize(FImage.Color.Pixels.size());
    // A mask entry is true where the pixel is fully transparent; an alpha of 1 already counts as
    // visible.
    for (size_t k = 0; k < FImage.Mask.size(); ++k) FImage.Mask[k] = FImage.Color.Pixels[k].rgbReserved == 0;
  }
  Changed();
}

// Neither scales nor keeps the image: a new raster takes its place and the whole mask is set,
// which marks each pixel transparent. SetHeight does the same.
void TIcon::SetWidth(int v) {
  if (v == GetWidth()) return;
  TRaster r(v, GetHeight());
  FImage.Color = std::move(r);
  FImage.Mask.assign(FImage.Color.Pixels.size(), true);
  Changed();
}

void TIcon::SetHeight(int v) {
  if (v == GetHeight()) return;
  TRaster r(GetWidth(), v);
  FImage.Color = std::move(r);
  FImage.Mask.assign(FImage.Color.Pixels.size(), true);
  Changed();
}

void TIcon::GetColorBitmap(TBitmap& out) const {
  // The format must come first, because SetRaster overwrites the alpha of a bitmap that is not
  // 32-bit.
  out.SetPixelFormat(pf32bit);
  out.SetRaster(FImage.Color);
}

void TIcon::GetMaskBitmap(TBitmap& out) const {
  TRaster m(GetWidth(), GetHeight());
  // Needs one mask entry for each pixel. White marks transparent pixels and black opaque ones, the
  // convention SetImage reads back.
  for (size_t k = 0; k < m.Pixels.size(); ++k)
    m.Pixels[k] = FImage.Mask[k] ? TRGBQuad{255, 255, 255, 255} : TRGBQuad{0, 0, 0, 255};
  out.SetPixelFormat(pf24bit);
  out.SetRaster(std::move(m));
}

void TIcon::SetImage(const TBitmap& color, const TBitmap* mask) {
  // The loop below uses one index for both bitmaps, so their sizes must agree.
  if (mask && (mask->GetWidth() != color.GetWidth() || mask->GetHeight() != color.GetHeight()))
    throw EInvalidGraphicOperation("The mask must have the size of the colour bitmap");
  TIconImage img;
  img.Color = color.Raster();
  const bool alpha = color.GetPixelFormat() == pf32bit;
  if (!alpha)
    for (auto& p : img.Color.Pixels) p.rgbReserved = 255;
  img.Mask.resize(img.Color.Pixels.size());
  for (size_t k = 0; k < img.Mask.size(); ++k) {
    if (mask) {
      const TRGBQuad& m = mask->Raster().Pixels[k];
      img.Mask[k] = m.rgbRed != 0 || m.rgbGreen != 0 || m.rgbBlue != 0;
      // A 32-bit colour bitmap keeps its own alpha even where the mask is set. A 24-bit one has
      // none, so the mask supplies it: any pixel that is not black there becomes transparent.
      if (img.Mask[k] && !alpha) img.Color.Pixels[k].rgbReserved = 0;
    } else {
      img.Mask[k] = img.Color.Pixels[k].rgbReserved == 0;
    }
  }
  FImage = std::move(img);
  Changed();
}

void TIcon::LoadFromBytes(const rtl::TBytes& data) {
  auto images = DecodeIco(data);
  // Keeps the image with the largest area and, at equal area, the greater bit count: 48 x 48 at 4
  // bits beats 32 x 32 at 32 bits. The products are taken in long long so that large sizes do not
  // overflow.
  auto best = std::max_element(images.begin(), images.end(), [](const TIconImage& a, const TIconImage& b) {
    long long sa = static_cast<long long>(a.Color.Width) * a.Color.Height;
    long long sb = static_cast<long long>(b.Color.Width) * b.Color.Height;
    return sa != sb ? sa < sb : a.BitCount < b.BitCount;
  });
  FImage = std::move(*best);
  Changed();
}

// Just the image chosen on loading is written, so an icon file with several sizes is saved with
// one.
rtl::TBytes TIcon::SaveToBytes() const { return EncodeIco({FImage}); }

void TIcon::LoadFromResourceName(std::string_view name) { LoadFromBytes(ResourceBytes(name, RT_ICON)); }

TRaster TIcon::ToRaster() const { return FImage.Color; }

// ---------------------------------------------------------------------------
// TPicture.
// ---------------------------------------------------------------------------

namespace {

struct FileFormat {
  std::string Description;
  TGraphicFactory Factory;
};

// Held while the table is searched or changed, but not while a factory runs, since FileFormatOf
// hands the factory out by value.
std::mutex gFormatsLock;

std::map<std::string, FileFormat>& Formats() {
  // Filled on first use, so the built-in formats are there before RegisterFileFormat adds its own;
  // registering "bmp" therefore replaces the built-in entry.
  static std::map<std::string, FileFormat> formats = [] {
    std::map<std::string, FileFormat> f;
    f["bmp"] = {"Bitmaps", [] { return std::unique_ptr<TGraphic>(new TBitmap); }};
    f["ico"] = {"Icons", [] { return std::unique_ptr<TGraphic>(new TIcon); }};
    f["png"] = {"Portable Network Graphics", [] { return std::unique_ptr<TGraphic>(new TPngImage); }};
    auto jpeg = FileFormat{"JPEG Image File", [] { return std::unique_ptr<TGraphic>(new TJPEGImage); }};
    f["jpg"] = f["jpeg"] = f["jpe"] = f["jfif"] = jpeg;
    f["gif"] = {"GIF Image", [] { return std::unique_ptr<TGraphic>(new TGIFImage); }};
    return f;
  }();
  return formats;
}

std::unique_ptr<TGraphic> GraphicForData(const rtl::TBytes& data) {
  switch (DetectImageFormat(data)) {
    case TImageFormat::Png: return std::make_unique<TPngImage>();
    case TImageFormat::Jpeg: return std::make_unique<TJPEGImage>();
    case TImageFormat::Gif: return std::make_unique<TGIFImage>();
    case TImageFormat::Bmp: return std::make_unique<TBitmap>();
    case TImageFormat::Ico: return std::make_unique<TIcon>();
    case TImageFormat::Unknown: break;
  }
  throw EInvalidGraphic("Unknown picture file format");
}

}  // namespace

TPicture::~TPicture() = default;

// Streams the graphic as hex text under "Data": one byte with the length of the class name, the
// name, then the bytes of SaveToBytes. For a TGIFImage the text begins with 09 and 54 47 49 46 49
// 6D 61 67 65, followed by the GIF data.
void TPicture::DefineProperties(rtl::TFiler* filer) {
  inherited::DefineProperties(filer);
  static const char* const hex = "0123456789ABCDEF";
  auto read = [this](rtl::TReader* reader) {
    const std::string text = reader->ReadString();
    if (text.size() % 2) throw EInvalidGraphic("Bad picture data");
    rtl::TBytes raw;
    for (size_t i = 0; i < text.size(); i += 2) {
      int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
      if (hi < 0 || lo < 0) throw EInvalidGraphic("Bad picture data");
      raw.push_back(static_cast<rtl::Byte>(hi * 16 + lo));
    }
    // Empty text stands for a picture without a graphic.
    if (raw.empty()) {
      Adopt(nullptr);
      return;
    }
    const size_t n = raw[0];
    // Must precede the two copies below, which would otherwise run past the end: a length byte of
    // 9 needs at least 10 bytes in all.
    if (1 + n > raw.size()) throw EInvalidGraphic("Bad picture data");
    const std::string cls(raw.begin() + 1, raw.begin() + 1 + static_cast<long>(n));
    rtl::TBytes data(raw.begin() + 1 + static_cast<long>(n), raw.end());
    std::unique_ptr<TGraphic> g;
    // The class is found by making one graphic for each extension and comparing its class name;
    // "jpg" stands in for the other JPEG extensions.
    for (const char* ext : {"bmp", "ico", "png", "jpg", "gif"}) {
      auto candidate = FileFormatOf(ext)();
      if (cls == candidate->ClassName()) {
        g = std::move(candidate);
        break;
      }
    }
    if (!g) throw EInvalidGraphic("Unknown picture class " + cls);
    // Loading comes before Adopt, so bad data leaves the current picture in place.
    g->LoadFromBytes(data);
    Adopt(std::move(g));
  };
  auto write = [this](rtl::TWriter* writer) {
    // FGraphic is used without a test here; the condition passed to DefineProperty below is false
    // when there is no graphic or an empty one.
    const std::string cls = FGraphic->ClassName();
    rtl::TBytes raw{static_cast<rtl::Byte>(cls.size())};
    raw.insert(raw.end(), cls.begin(), cls.end());
    rtl::TBytes data = FGraphic->SaveToBytes();
    raw.insert(raw.end(), data.begin(), data.end());
    std::string text;
    text.reserve(raw.size() * 2);
    for (rtl::Byte b : raw) {
      text += hex[b >> 4];
      text += hex[b & 15];
    }
    writer->WriteString(text);
  };
  filer->DefineProperty("Data", read, write, FGraphic && !FGraphic->GetEmpty());
}

void TPicture::RegisterFileFormat(std::string extension, std::string description, TGraphicFactory factory) {
  std::lock_guard<std::mutex> g(gFormatsLock);
  // The extension is given without its dot and is lowered here as in FileFormatOf. An entry
  // already there is replaced.
  Formats()[Lower(extension)] = {std::move(description), factory};
}

// Gives an empty factory for an unknown extension, so callers must test it before calling when the
// extension comes from outside.
TGraphicFactory TPicture::FileFormatOf(std::string_view extension) {
  std::lock_guard<std::mutex> g(gFormatsLock);
  auto it = Formats().find(Lower(extension));
  return it == Formats().end() ? nullptr : it->second.Factory;
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

// Takes ownership and destroys the former graphic, so references to that one, such as from
// GetBitmap, end here. The hook passes later changes of the graphic on to the picture's own
// listener; it captures this, so the picture must stay at its address.
void TPicture::Adopt(std::unique_ptr<TGraphic> g) {
  FGraphic = std::move(g);
  if (FGraphic) FGraphic->OnChange = rtl::TNotifyEvent([this](rtl::TObject*) { Changed(); });
  Changed();
}

// Stores a clone, so the caller keeps its own graphic and later changes to it do not show here.
// Null clears the picture.
void TPicture::SetGraphic(const TGraphic* g) { Adopt(g ? g->Clone() : nullptr); }

void TPicture::Assign(rtl::TPersistent* source) {
  if (source == this) return;
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto* p = dynamic_cast<TPicture*>(source)) {
    SetGraphic(p->GetGraphic());
  } else if (auto* g = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(g);
  } else {
    inherited::Assign(source);
  }
}

// Reading can change the picture: a graphic of another kind is replaced by a bitmap of its pixels,
// and an empty picture gets an empty bitmap. A GIF keeps only its first frame this way. The
// reference stays valid after the move, because Adopt moves the pointer and not the bitmap.
TBitmap& TPicture::GetBitmap() {
  if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return *b;
  auto b = std::make_unique<TBitmap>();
  if (FGraphic) b->AssignGraphic(*FGraphic);
  TBitmap& ref = *b;
  Adopt(std::move(b));
  return ref;
}

void TPicture::LoadFromBytes(const rtl::TBytes& data) {
  auto g = GraphicForData(data);
  g->LoadFromBytes(data);
  Adopt(std::move(g));
}

void TPicture::LoadFromFile(const std::string& fileName) {
  rtl::TBytes data = ReadFile(fileName);
  // A known extension decides the class, whatever the data looks like; the content is examined
  // just when the extension has no factory.
  TGraphicFactory f = FileFormatOf(ExtensionOf(fileName));
  if (!f) {
    LoadFromBytes(data);
    return;
  }
  auto g = f();
  g->LoadFromBytes(data);
  Adopt(std::move(g));
}

void TPicture::SaveToFile(const std::string& fileName) const {
  // The bytes are in the format of the graphic held, not of the extension: a bitmap saved as
  // "x.png" is still written as BMP. Without a graphic no file is created.
  if (FGraphic) FGraphic->SaveToFile(fileName);
}

void TPicture::LoadFromStream(rtl::TStream& stream) { LoadFromBytes(ReadAll(stream)); }

void TPicture::SaveToStream(rtl::TStream& stream) const {
  if (FGraphic) FGraphic->SaveToStream(stream);
}

}  // namespace vcl
