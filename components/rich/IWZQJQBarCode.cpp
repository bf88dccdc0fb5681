/*
 * Builds the script that has the browser draw one barcode, and keeps the server-side state behind
 * it. Choosing a symbology creates a data object of the matching class, so the type must be set
 * before the data is filled. The data object, the type's name and the drawing settings then meet
 * in one plugin call. The first page render writes that call into the ready function; during a
 * callback the same call goes out only through Reload, after the element is emptied. While the
 * type is jqbcNone neither route writes a plugin call.
 */
#include "components/rich/IWZQJQBarCode.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/Unicode.h"

namespace zq {

// Indexed directly by the enum value, so both lists must keep the same order and length: jqbcEAN8
// is 6 and picks "ean8", jqbcDatamatrix is 11 and picks the last entry.
const char* const IWZQJQBarCodeTypeStr[12] = {"",     "codabar", "code11", "code39", "code93", "code128",
                                              "ean8", "ean13",   "std25",  "int25",  "msi",    "datamatrix"};

// ===========================================================================
// The data classes
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataBase, "IWZQJQBarCode") {}

// The same list macro also feeds the member enum, the accessors and AddMembers, so a new option is
// added in the list alone.
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataCommon, "IWZQJQBarCode") { ZQ_OPTION_PUBLISH(c, ZQ_BARCODE_DATA_COMMON); }

// The inherited members are added first. Classes that extend this one number their own members
// from 1, because bcdCode already holds 0.
void TIWZQJQBarCodeTypeDataCommon::AddMembers() {
  TIWZQJQBarCodeTypeDataBase::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BARCODE_DATA_COMMON);
}

// The check runs before the store, so a refused text raises and leaves the previous one in place.
// CheckCode is virtual: Code 128 narrows it here, while the other symbologies accept any text.
void TIWZQJQBarCodeTypeDataCommon::SetCode(const std::string& AValue) {
  CheckCode(AValue);
  SetStringValue(bcdCode, AValue);
}

RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataEAN8, "IWZQJQBarCode") {}
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataEAN13, "IWZQJQBarCode") {}
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataCode11, "IWZQJQBarCode") {}
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataCode39, "IWZQJQBarCode") {}
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataCode128, "IWZQJQBarCode") {}

// Walks the UTF-8 text one code point at a time; Utf8Next moves pos forward, which is why the loop
// has no increment. "é" is U+00E9 and passes, "€" is U+20AC and raises. An empty text passes, as
// the loop never runs.
void TIWZQJQBarCodeTypeDataCode128::CheckCode(const std::string& AValue) const {
  for (std::size_t pos = 0; pos < AValue.size();) {
    bool valid = true;
    // Malformed bytes raise the same error as a character above 0xFF, so both tests are needed:
    // the code point alone would not tell that the bytes were broken.
    if (rtl::Utf8Next(AValue, pos, &valid) > 0xFF || !valid)
      throw EIWZQJQuery(rtl::Format("Code 128 holds Latin-1 text only: \"%s\" has a character beyond it!", {AValue}));
  }
}
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataCodeCodaBar, "IWZQJQBarCode") {}

RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataWithCRC, "IWZQJQBarCode") { ZQ_OPTION_PUBLISH(c, ZQ_BARCODE_DATA_CRC); }

void TIWZQJQBarCodeTypeDataWithCRC::AddMembers() {
  TIWZQJQBarCodeTypeDataCommon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BARCODE_DATA_CRC);
}

RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataSTD25, "IWZQJQBarCode") {}
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataINT25, "IWZQJQBarCode") {}
RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataCode93, "IWZQJQBarCode") {}

RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataMSI, "IWZQJQBarCode") { ZQ_OPTION_PUBLISH(c, ZQ_BARCODE_DATA_MSI); }

// MSI extends the common class rather than the one with the CRC switch, because its "crc" is a
// JSON value and not a boolean, and both use the same key and member number 1.
void TIWZQJQBarCodeTypeDataMSI::AddMembers() {
  TIWZQJQBarCodeTypeDataCommon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BARCODE_DATA_MSI);
}

RTL_DEFINE_CLASS(TIWZQJQBarCodeTypeDataDatamatrix, "IWZQJQBarCode") { ZQ_OPTION_PUBLISH(c, ZQ_BARCODE_DATA_MATRIX); }

void TIWZQJQBarCodeTypeDataDatamatrix::AddMembers() {
  TIWZQJQBarCodeTypeDataCommon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BARCODE_DATA_MATRIX);
}

// SetBarcodeType creates the data object from this mapping and TypedData casts by it, so a new
// symbology needs its case here as well as its accessor. jqbcNone falls to the default and gets
// the class without members.
const rtl::TClassInfo* ZQBarCodeDataClass(TIWZQJQBarCodeType AType) {
  switch (AType) {
    case jqbcCodabar: return TIWZQJQBarCodeTypeDataCodeCodaBar::StaticClass();
    case jqbcCode11: return TIWZQJQBarCodeTypeDataCode11::StaticClass();
    case jqbcCode39: return TIWZQJQBarCodeTypeDataCode39::StaticClass();
    case jqbcCode93: return TIWZQJQBarCodeTypeDataCode93::StaticClass();
    case jqbcCode128: return TIWZQJQBarCodeTypeDataCode128::StaticClass();
    case jqbcEAN8: return TIWZQJQBarCodeTypeDataEAN8::StaticClass();
    case jqbcEAN13: return TIWZQJQBarCodeTypeDataEAN13::StaticClass();
    case jqbcSTD25: return TIWZQJQBarCodeTypeDataSTD25::StaticClass();
    case jqbcINT25: return TIWZQJQBarCodeTypeDataINT25::StaticClass();
    case jqbcMSI: return TIWZQJQBarCodeTypeDataMSI::StaticClass();
    case jqbcDatamatrix: return TIWZQJQBarCodeTypeDataDatamatrix::StaticClass();
    default: return TIWZQJQBarCodeTypeDataBase::StaticClass();
  }
}

// ===========================================================================
// Drawing settings
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQBarCodeOptions, "IWZQJQBarCode") { ZQ_OPTION_PUBLISH(c, ZQ_BARCODE_OPTIONS); }

void TIWZQJQBarCodeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_BARCODE_OPTIONS);
}

// ===========================================================================
// TIWZQJQCustomBarCode
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomBarCode, "IWZQJQBarCode") {}

RTL_DEFINE_CLASS(TIWZQJQBarCode, "IWZQJQBarCode") {
  using T = TIWZQJQBarCode;
  c.Prop("JQBarCodeOptions", &T::GetJQBarCodeOptions, &T::SetJQBarCodeOptions);
  c.Prop("BarcodeType", &T::GetBarcodeType, &T::SetBarcodeType).Default(jqbcNone);
  // Must stay after BarcodeType: until a type is set there is no data object, and SetData then
  // drops what it is given.
  c.Prop("Data", &T::GetData, &T::SetData);
}

TIWZQJQCustomBarCode::TIWZQJQCustomBarCode(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetZQScrollStyle(zqsbsBothVisible);
}

TIWZQJQCustomBarCode::~TIWZQJQCustomBarCode() {
  FOptions.Free();
  FData.Free();
}

// Setting the current type again returns early and keeps the data; any real change discards the
// old object along with its text. Pointers taken earlier from GetData or the typed accessors must
// not be used after a change. Going back to jqbcNone leaves a memberless object rather than null.
void TIWZQJQCustomBarCode::SetBarcodeType(TIWZQJQBarCodeType AValue) {
  if (AValue == FBarcodeType) return;
  FData.Free();
  FData.Get(this, "Data", ZQBarCodeDataClass(AValue));
  FBarcodeType = AValue;
}

void TIWZQJQCustomBarCode::SetData(TIWZQJQBarCodeTypeDataBase* AValue) {
  if (TIWZQJQBarCodeTypeDataBase* data = FData.Peek()) data->Assign(AValue);
}

// The static_cast is valid because SetBarcodeType always replaces the data object together with
// the type. The match is exact: with jqbcCode93 set, DataCode39 raises even though both classes
// share a base.
template <class T>
T* TIWZQJQCustomBarCode::TypedData(TIWZQJQBarCodeType AType) {
  if (FBarcodeType != AType)
    throw EIWZQJQuery("Can not access to this property!\r\nPlease, check the \"Type\" property.");
  return static_cast<T*>(FData.Peek());
}

// In each of these accessors the class and the enum value must be the pair that ZQBarCodeDataClass
// gives, since the compiler does not check that they belong together.
TIWZQJQBarCodeTypeDataCodeCodaBar* TIWZQJQCustomBarCode::DataCodaBar() {
  return TypedData<TIWZQJQBarCodeTypeDataCodeCodaBar>(jqbcCodabar);
}
TIWZQJQBarCodeTypeDataCode11* TIWZQJQCustomBarCode::DataCode11() {
  return TypedData<TIWZQJQBarCodeTypeDataCode11>(jqbcCode11);
}
TIWZQJQBarCodeTypeDataCode39* TIWZQJQCustomBarCode::DataCode39() {
  return TypedData<TIWZQJQBarCodeTypeDataCode39>(jqbcCode39);
}
TIWZQJQBarCodeTypeDataCode93* TIWZQJQCustomBarCode::DataCode93() {
  return TypedData<TIWZQJQBarCodeTypeDataCode93>(jqbcCode93);
}
TIWZQJQBarCodeTypeDataCode128* TIWZQJQCustomBarCode::DataCode128() {
  return TypedData<TIWZQJQBarCodeTypeDataCode128>(jqbcCode128);
}
TIWZQJQBarCodeTypeDataEAN8* TIWZQJQCustomBarCode::DataEAN8() { return TypedData<TIWZQJQBarCodeTypeDataEAN8>(jqbcEAN8); }
TIWZQJQBarCodeTypeDataEAN13* TIWZQJQCustomBarCode::DataEAN13() {
  return TypedData<TIWZQJQBarCodeTypeDataEAN13>(jqbcEAN13);
}
TIWZQJQBarCodeTypeDataSTD25* TIWZQJQCustomBarCode::DataSTD25() {
  return TypedData<TIWZQJQBarCodeTypeDataSTD25>(jqbcSTD25);
}
TIWZQJQBarCodeTypeDataINT25* TIWZQJQCustomBarCode::DataINT25() {
  return TypedData<TIWZQJQBarCodeTypeDataINT25>(jqbcINT25);
}
TIWZQJQBarCodeTypeDataMSI* TIWZQJQCustomBarCode::DataMSI() { return TypedData<TIWZQJQBarCodeTypeDataMSI>(jqbcMSI); }
TIWZQJQBarCodeTypeDataDatamatrix* TIWZQJQCustomBarCode::DataDataMatrix() {
  return TypedData<TIWZQJQBarCodeTypeDataDatamatrix>(jqbcDatamatrix);
}

// ASelector is a finished jQuery expression, to which ".barcode(" is appended as it stands. Both
// callers leave early for jqbcNone, so the empty type name is not sent to the plugin.
std::string TIWZQJQCustomBarCode::PluginCall(const std::string& ASelector) {
  TIWZQJQBarCodeTypeDataBase* data = FData.Peek();
  // The type name is the table's own text (a plain identifier), in the
  // plugin's single quotes; the data and the settings are JSON literals.
  std::string type;
  rtl::AppendJSStringLiteral(type, IWZQJQBarCodeTypeStr[FBarcodeType], '\'');
  return TZQScriptWriter(ASelector)
      .Code(".barcode(")
      .Code(JSonLiteral(data ? data->GetJSon() : ISuperObject()))
      .Code(",")
      .Code(type)
      .Code(",")
      .Code(JSonLiteral(GetJQBarCodeOptions()->GetJSon()))
      .Code(");")
      .Take();
}

std::string TIWZQJQCustomBarCode::jsClear() {
  return ZQMethodCallText(TZQPart::Element(this), "empty", {}) + ";";
}

void TIWZQJQCustomBarCode::Clear() { AddJavaScriptToResponse(jsClear(), true, true); }

// Emptying comes first so that the new drawing replaces the old one. With jqbcNone not even the
// emptying is written, so removing a drawn barcode takes Clear.
std::string TIWZQJQCustomBarCode::jsReload() {
  if (FBarcodeType == jqbcNone) return {};
  return TZQScriptWriter(jsClear()).Code(PluginCall(GetIDJQuery())).Break().Take();
}

void TIWZQJQCustomBarCode::Reload() { AddJavaScriptToResponse(jsReload(), true, true); }

// The tag is settled when the element is rendered. Reload sends script only, so switching Output
// to or from canvas in a callback does not change the element's tag.
iw::TIWHTMLTagPtr TIWZQJQCustomBarCode::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQContainer::RenderHTML(AContext);
  // The plugin draws into the element itself.
  if (result && GetJQBarCodeOptions()->GetOutput() == jqbcoCanvas) result->SetTagName("canvas");
  return result;
}

// The inherited links go first, as the plugin's script extends jQuery and has to load after it.
void TIWZQJQCustomBarCode::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "BarCode/jquery-barcode.js" : "BarCode/jquery-barcode.min.js");
}

// The null change list marks a full render, the one case in which WriteWidgetScript writes
// anything.
std::string TIWZQJQCustomBarCode::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyFunctionScript(JQueryReady(true), lines);
}

// Data or settings changed during a callback are not sent from here; they reach the browser once
// Reload is called.
void TIWZQJQCustomBarCode::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged || FBarcodeType == jqbcNone) return;
  TZQWidgetOps(AScript).Splice(PluginCall(TZQPart::Id(GetHTMLName()).Code()));
}

// Each call overwrites BarHeight, so a height chosen by hand has to be set after the bounds. A
// control 100 high gets bars of 85, and one of 65 gets 50, the option's default.
void TIWZQJQCustomBarCode::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  // Room for the human-readable line under the bars.
  GetJQBarCodeOptions()->SetBarHeight(AHeight - 15);
}

}  // namespace zq
