// The QR code: a square control showing one QR code drawn in the browser by
// jquery.qrcode, optionally with a label or a picture in its middle. The
// control's width is the code's size. The server writes one plugin call into
// the page and can redraw the code during a callback. Nothing is posted back
// and there are no events.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQPicture;

/// What the plugin draws into: a canvas, a grid of divs or a picture.
RTL_ENUM(TIWZQJQQRCodeRender, jqqrcCanvas, jqqrcDiv, jqqrcImage)
/// The error correction level.
RTL_ENUM(TIWZQJQQRCodeECLevel, jqqrclLow, jqqrclMedium, jqqrclQuartile, jqqrclHigh)
/// What the code shows in its middle: nothing, a label (across the code or in
/// a box) or a picture (across the code or in a box).
RTL_ENUM(TIWZQJQQRCodeMode, jqqrcmNormal, jqqrcmLabelStrip, jqqrcmLabelBox, jqqrcmImageStrip, jqqrcmImageBox)

/// The most bytes of text a QR code of the level can carry with a version
/// from AMinVersion to AMaxVersion, as the browser plugin encodes text (UTF-8
/// in byte mode) and reads the range (a minimum below 1 is 1, a maximum of 0
/// is 40, one above 40 is 40); 0 when the range holds no version.
int ZQQRCodeTextCapacity(TIWZQJQQRCodeECLevel ALevel, int AMinVersion, int AMaxVersion);

/// The members of TIWZQJQQRCodeOptions. "width" and "height" keep their
/// defaults (their setters ignore the value), so they are never written.
#define ZQ_QRCODE_OPTIONS(X)                                                                          \
  X(qroRender, Render, Enum(TIWZQJQQRCodeRender), Auto, "render",                                     \
    ZQDef(jqqrcCanvas).Names({"canvas", "div", "image"}))                                             \
  X(qroWidth, Width, Integer, Hidden, "width", ZQDef(0))                                              \
  X(qroHeight, Height, Integer, Hidden, "height", ZQDef(0))                                           \
  X(qroColor, Color, Color, Auto, "fill", ZQDef("#000000"))                                           \
  X(qroBgColor, BgColor, Color, Auto, "background", ZQDef(""))                                        \
  X(qroText, Text, String, Auto, "text", ZQDef("no text"))                                            \
  X(qroMinVersion, MinVersion, Integer, Auto, "minVersion", ZQDef(1))                                 \
  X(qroMaxVersion, MaxVersion, Integer, Auto, "maxVersion", ZQDef(40))                                \
  X(qroEcLevel, EcLevel, Enum(TIWZQJQQRCodeECLevel), Auto, "ecLevel",                                 \
    ZQDef(jqqrclLow).Names({"L", "M", "Q", "H"}))                                                     \
  X(qroLeft, Left, Integer, Auto, "left", ZQDef(0))                                                   \
  X(qroTop, Top, Integer, Auto, "top", ZQDef(0))                                                      \
  X(qroSize, Size, Integer, Auto, "size", ZQDef(200))                                                 \
  X(qroRadius, Radius, Double, Auto, "radius", ZQDef(0.0))                                            \
  X(qroQuiet, Quiet, Integer, Auto, "quiet", ZQDef(0))                                                \
  X(qroMode, Mode, Enum(TIWZQJQQRCodeMode), Auto, "mode",                                             \
    ZQDef(jqqrcmNormal).Names({"0", "1", "2", "3", "4"}).Value(&TIWZQJQQRCodeOptions::ModeValue))     \
  X(qroMSize, mSize, Double, Auto, "mSize", ZQDef(0.1))                                               \
  X(qroMPosX, mPosX, Double, Auto, "mPosX", ZQDef(0.5))                                               \
  X(qroMPosY, mPosY, Double, Auto, "mPosY", ZQDef(0.5))                                               \
  X(qroLabelText, LabelText, String, Auto, "label", ZQDef("no label"))                                \
  X(qroFontName, FontName, String, Auto, "fontname", ZQDef(""))                                       \
  X(qroFontColor, FontColor, Color, Auto, "fontcolor", ZQDef("#000000"))                              \
  X(qroCanvasAntiAliasing, CanvasAntiAliasing, Boolean, Auto, "canvasAntiAliasing", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQQRCodeOptionsMember, ZQ_QRCODE_OPTIONS)

/// The plugin's settings and the picture of the image modes.
class TIWZQJQQRCodeOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQQRCodeOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQQRCodeOptions() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_QRCODE_OPTIONS)
  /// Kept for form files that still hold them: the value is ignored.
  void SetWidth(int) {}
  void SetHeight(int) {}

  /// The picture shown in the image modes (created on first read).
  TIWZQPicture* GetImage();
  void SetImage(TIWZQPicture* AValue);
  bool HasImage() const { return FImage != nullptr; }
  /// The id of the hidden img that carries the picture: "<name>_IMG".
  std::string GetImageID() const;
  /// Whether the mode draws the picture.
  bool ImageMode() { return GetMode() == jqqrcmImageStrip || GetMode() == jqqrcmImageBox; }

  /// The members, then in the image modes "image": the hidden img element.
  ISuperObject GetJSon() override;
  /// "mode" as the plugin's number, the default included.
  static bool ModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

  /// The most bytes of `Text` (as UTF-8) that a code of these options' error
  /// correction level and version range can carry; 0 when the range allows
  /// no version. The plugin draws nothing at all for a longer text.
  int GetTextCapacity();
  /// Whether `Text` fits into a code of these options.
  bool TextFits() { return GetText().size() <= static_cast<std::size_t>(GetTextCapacity()); }

 private:
  std::unique_ptr<TIWZQPicture> FImage;
};

/// The QR code's behaviour; TIWZQJQQRCode publishes it.
class TIWZQJQCustomQRCode : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomQRCode, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomQRCode(rtl::TComponent* AOwner);
  ~TIWZQJQCustomQRCode() override;

  TIWZQJQQRCodeOptions* GetJQQRCodeOptions() { return FOptions.Get(this, "JQQRCodeOptions"); }
  void SetJQQRCodeOptions(TIWZQJQQRCodeOptions* AValue) { GetJQQRCodeOptions()->Assign(AValue); }

  /// "<element>.empty();<element>.qrcode(<options>);": the code drawn anew.
  std::string jsReload();
  void Reload();

  // --- overrides ----------------------------------------------------------------------
  void BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) override;
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// WriteWidgetScript's lines in the ready function.
  std::string GetRenderScript() override;
  /// The first render draws the code (PluginCall); Reload draws it again, so
  /// a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://larsjung.de/jquery-qrcode/"; }

 private:
  /// "<element>.qrcode(<options>);".
  std::string PluginCall();

  TZQOptionSlot<TIWZQJQQRCodeOptions> FOptions;
};

/// The published QR code.
class TIWZQJQQRCode : public TIWZQJQCustomQRCode {
  RTL_DECLARE_CLASS(TIWZQJQQRCode, TIWZQJQCustomQRCode)

 public:
  using TIWZQJQCustomQRCode::TIWZQJQCustomQRCode;
};

}  // namespace zq
