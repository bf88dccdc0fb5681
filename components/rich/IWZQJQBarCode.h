// The barcode: one barcode of a chosen symbology, drawn in the browser by
// jquery-barcode (our small plugin on bwip-js) as CSS bars, SVG, a picture or
// into the canvas the control renders. The server holds the symbology, the
// data to encode and the drawing settings; it writes one plugin call into
// the page and can redraw or clear the barcode during a callback. Nothing is
// posted back and there are no events.
#pragma once

#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

/// The symbologies the plugin draws.
RTL_ENUM(TIWZQJQBarCodeType, jqbcNone, jqbcCodabar, jqbcCode11, jqbcCode39, jqbcCode93, jqbcCode128, jqbcEAN8,
         jqbcEAN13, jqbcSTD25, jqbcINT25, jqbcMSI, jqbcDatamatrix)

/// The plugin's type name of each symbology, in TIWZQJQBarCodeType's order
/// ("" for jqbcNone).
extern const char* const IWZQJQBarCodeTypeStr[12];

/// How the plugin draws the barcode.
RTL_ENUM(TIWZQJQBarCodeOuput, jqbcoCSS, jqbcoSVG, jqbcoBMP, jqbcoCanvas)

// ---------------------------------------------------------------------------
// The data of each symbology
// ---------------------------------------------------------------------------

/// The data of no symbology: no members.
class TIWZQJQBarCodeTypeDataBase : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataBase, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
};

#define ZQ_BARCODE_DATA_COMMON(X) X(bcdCode, Code, String, Setter, "code", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQBarCodeTypeDataCommonMember, ZQ_BARCODE_DATA_COMMON)

/// The text to encode, what every symbology has.
class TIWZQJQBarCodeTypeDataCommon : public TIWZQJQBarCodeTypeDataBase {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataCommon, TIWZQJQBarCodeTypeDataBase)

 public:
  using TIWZQJQBarCodeTypeDataBase::TIWZQJQBarCodeTypeDataBase;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_BARCODE_DATA_COMMON)
  /// Stores the text when the symbology can hold it (CheckCode).
  void SetCode(const std::string& AValue);

 protected:
  /// Raises EIWZQJQuery for a text the symbology cannot hold at all; the
  /// plugin still refuses one that breaks its finer rules.
  virtual void CheckCode(const std::string&) const {}
};

/// Declares a symbology's data class that adds nothing to the common one.
#define ZQ_BARCODE_PLAIN_DATA(Name)                                        \
  class Name : public TIWZQJQBarCodeTypeDataCommon {                       \
    RTL_DECLARE_CLASS(Name, TIWZQJQBarCodeTypeDataCommon)                  \
                                                                           \
   public:                                                                 \
    using TIWZQJQBarCodeTypeDataCommon::TIWZQJQBarCodeTypeDataCommon;      \
  };
ZQ_BARCODE_PLAIN_DATA(TIWZQJQBarCodeTypeDataEAN8)
ZQ_BARCODE_PLAIN_DATA(TIWZQJQBarCodeTypeDataEAN13)
ZQ_BARCODE_PLAIN_DATA(TIWZQJQBarCodeTypeDataCode11)
ZQ_BARCODE_PLAIN_DATA(TIWZQJQBarCodeTypeDataCode39)
ZQ_BARCODE_PLAIN_DATA(TIWZQJQBarCodeTypeDataCodeCodaBar)
#undef ZQ_BARCODE_PLAIN_DATA

/// Code 128: Latin-1 text, each letter beyond ASCII as its Latin-1 code
/// point.
class TIWZQJQBarCodeTypeDataCode128 : public TIWZQJQBarCodeTypeDataCommon {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataCode128, TIWZQJQBarCodeTypeDataCommon)

 public:
  using TIWZQJQBarCodeTypeDataCommon::TIWZQJQBarCodeTypeDataCommon;

 protected:
  /// EIWZQJQuery for a character beyond Latin-1 (or bytes that are not UTF-8).
  void CheckCode(const std::string& AValue) const override;
};

/// Whether the plugin adds the check character: written only when off.
#define ZQ_BARCODE_DATA_CRC(X) X(bcdCRC, CRC, Boolean, Auto, "crc", ZQDef(true))
ZQ_OPTION_ENUM_FROM(TIWZQJQBarCodeTypeDataCRCMember, 1, ZQ_BARCODE_DATA_CRC)

/// The common data and a check-character switch.
class TIWZQJQBarCodeTypeDataWithCRC : public TIWZQJQBarCodeTypeDataCommon {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataWithCRC, TIWZQJQBarCodeTypeDataCommon)

 public:
  using TIWZQJQBarCodeTypeDataCommon::TIWZQJQBarCodeTypeDataCommon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_BARCODE_DATA_CRC)
};

/// Standard (industrial) 2 of 5.
class TIWZQJQBarCodeTypeDataSTD25 : public TIWZQJQBarCodeTypeDataWithCRC {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataSTD25, TIWZQJQBarCodeTypeDataWithCRC)

 public:
  using TIWZQJQBarCodeTypeDataWithCRC::TIWZQJQBarCodeTypeDataWithCRC;
};

/// Interleaved 2 of 5.
class TIWZQJQBarCodeTypeDataINT25 : public TIWZQJQBarCodeTypeDataWithCRC {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataINT25, TIWZQJQBarCodeTypeDataWithCRC)

 public:
  using TIWZQJQBarCodeTypeDataWithCRC::TIWZQJQBarCodeTypeDataWithCRC;
};

/// Code 93.
class TIWZQJQBarCodeTypeDataCode93 : public TIWZQJQBarCodeTypeDataWithCRC {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataCode93, TIWZQJQBarCodeTypeDataWithCRC)

 public:
  using TIWZQJQBarCodeTypeDataWithCRC::TIWZQJQBarCodeTypeDataWithCRC;
};

/// MSI's check characters as a JSON value ("null": the plugin's default;
/// false: none; {"crc1":"mod10","crc2":"mod11"}: the two it names).
#define ZQ_BARCODE_DATA_MSI(X) X(bcdMSICRC, CRC, JSon, Auto, "crc", ZQDef("null"))
ZQ_OPTION_ENUM_FROM(TIWZQJQBarCodeTypeDataMSIMember, 1, ZQ_BARCODE_DATA_MSI)

/// MSI.
class TIWZQJQBarCodeTypeDataMSI : public TIWZQJQBarCodeTypeDataCommon {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataMSI, TIWZQJQBarCodeTypeDataCommon)

 public:
  using TIWZQJQBarCodeTypeDataCommon::TIWZQJQBarCodeTypeDataCommon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_BARCODE_DATA_MSI)
};

/// Whether the Data Matrix is a rectangle rather than a square.
#define ZQ_BARCODE_DATA_MATRIX(X) X(bcdRect, Rect, Boolean, Auto, "rect", ZQDef(false))
ZQ_OPTION_ENUM_FROM(TIWZQJQBarCodeTypeDataDatamatrixMember, 1, ZQ_BARCODE_DATA_MATRIX)

/// Data Matrix.
class TIWZQJQBarCodeTypeDataDatamatrix : public TIWZQJQBarCodeTypeDataCommon {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeTypeDataDatamatrix, TIWZQJQBarCodeTypeDataCommon)

 public:
  using TIWZQJQBarCodeTypeDataCommon::TIWZQJQBarCodeTypeDataCommon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_BARCODE_DATA_MATRIX)
};

/// The data class of each symbology.
const rtl::TClassInfo* ZQBarCodeDataClass(TIWZQJQBarCodeType AType);

// ---------------------------------------------------------------------------
// Drawing settings
// ---------------------------------------------------------------------------

#define ZQ_BARCODE_OPTIONS(X)                                                              \
  X(bcoBarWidth, BarWidth, Integer, Auto, "barWidth", ZQDef(1))                            \
  X(bcoBarHeight, BarHeight, Integer, Auto, "barHeight", ZQDef(50))                        \
  X(bcoModuleSize, ModuleSize, Integer, Auto, "moduleSize", ZQDef(5))                      \
  X(bcoShowHRI, ShowHRI, Boolean, Auto, "showHRI", ZQDef(true))                            \
  X(bcoBgColor, BgColor, Color, Auto, "bgColor", ZQDef("#FFFFFF"))                         \
  X(bcoColor, Color, Color, Auto, "color", ZQDef("#000000"))                               \
  X(bcoFontSize, FontSize, Integer, Auto, "fontSize", ZQDef(10))                           \
  X(bcoOutput, Output, Enum(TIWZQJQBarCodeOuput), Auto, "output",                          \
    ZQDef(jqbcoCSS).Names({"css", "svg", "bmp", "canvas"}))
ZQ_OPTION_ENUM(TIWZQJQBarCodeOptionsMember, ZQ_BARCODE_OPTIONS)

/// How the barcode is drawn: bar width and height, module size of a
/// two-dimensional code, the human-readable text, colours and output.
class TIWZQJQBarCodeOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQBarCodeOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_BARCODE_OPTIONS)
};

// ---------------------------------------------------------------------------
// The barcode
// ---------------------------------------------------------------------------

/// The barcode's behaviour; TIWZQJQBarCode publishes it.
class TIWZQJQCustomBarCode : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomBarCode, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomBarCode(rtl::TComponent* AOwner);
  ~TIWZQJQCustomBarCode() override;

  TIWZQJQBarCodeOptions* GetJQBarCodeOptions() { return FOptions.Get(this, "JQBarCodeOptions"); }
  void SetJQBarCodeOptions(TIWZQJQBarCodeOptions* AValue) { GetJQBarCodeOptions()->Assign(AValue); }
  TIWZQJQBarCodeType GetBarcodeType() const { return FBarcodeType; }
  /// A new symbology gets a new, empty data object of its class.
  void SetBarcodeType(TIWZQJQBarCodeType AValue);
  /// The data object (null while no symbology was chosen).
  TIWZQJQBarCodeTypeDataBase* GetData() const { return FData.Peek(); }
  /// Copies into the data object; nothing while there is none.
  void SetData(TIWZQJQBarCodeTypeDataBase* AValue);

  /// The data object as its symbology's class; raise EIWZQJQuery for
  /// another symbology.
  TIWZQJQBarCodeTypeDataCodeCodaBar* DataCodaBar();
  TIWZQJQBarCodeTypeDataCode11* DataCode11();
  TIWZQJQBarCodeTypeDataCode39* DataCode39();
  TIWZQJQBarCodeTypeDataCode93* DataCode93();
  TIWZQJQBarCodeTypeDataCode128* DataCode128();
  TIWZQJQBarCodeTypeDataEAN8* DataEAN8();
  TIWZQJQBarCodeTypeDataEAN13* DataEAN13();
  TIWZQJQBarCodeTypeDataSTD25* DataSTD25();
  TIWZQJQBarCodeTypeDataINT25* DataINT25();
  TIWZQJQBarCodeTypeDataMSI* DataMSI();
  TIWZQJQBarCodeTypeDataDatamatrix* DataDataMatrix();

  /// "<element>.empty();".
  std::string jsClear();
  void Clear();
  /// The barcode drawn anew: jsClear, then the plugin call ("" without a
  /// symbology).
  std::string jsReload();
  void Reload();

  // --- overrides ----------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  bool RenderAsyncSize() override { return false; }
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// WriteWidgetScript's lines in the ready function ("" without a type).
  std::string GetRenderScript() override;
  /// The first render draws the code on the outer element (nothing without a
  /// type); Reload draws it again, so a callback writes nothing here.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://github.com/metafloor/bwip-js"; }
  void AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  template <class T>
  T* TypedData(TIWZQJQBarCodeType AType);
  /// "<selector>.barcode(<data>,'<type>',<options>);".
  std::string PluginCall(const std::string& ASelector);

  TZQOptionSlot<TIWZQJQBarCodeOptions> FOptions;
  TZQOptionSlot<TIWZQJQBarCodeTypeDataBase> FData;
  TIWZQJQBarCodeType FBarcodeType = jqbcNone;
};

/// The published barcode: the type comes before the data, so that a form
/// file chooses the data class before it fills it.
class TIWZQJQBarCode : public TIWZQJQCustomBarCode {
  RTL_DECLARE_CLASS(TIWZQJQBarCode, TIWZQJQCustomBarCode)

 public:
  using TIWZQJQCustomBarCode::TIWZQJQCustomBarCode;
};

}  // namespace zq
