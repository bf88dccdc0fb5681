/*
 * Turns a set of server-side options into a jquery.qrcode call and works out how much text a code
 * can hold. The control's bounds feed the options' size, and the options are serialised to a
 * literal that PluginCall wraps in the plugin call. The first render and a reload both go through
 * PluginCall, so they produce the same drawing code. In the image modes the markup also carries a
 * hidden img, and the literal points at it by the id that GetImageID builds, so both sides must
 * keep using that one method.
 */
#include "components/rich/IWZQJQQRCode.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// ===========================================================================
// Text capacity
// ===========================================================================

namespace {

/// The data codewords of versions 1 to 40, per error correction level (L, M,
/// Q, H): what is left of a code for the text once its correction is taken.
constexpr int kDataCodewords[4][40] = {
    {  19,   34,   55,   80,  108,  136,  156,  194,  232,  274,
      324,  370,  428,  461,  523,  589,  647,  721,  795,  861,
      932, 1006, 1094, 1174, 1276, 1370, 1468, 1531, 1631, 1735,
     1843, 1955, 2071, 2191, 2306, 2434, 2566, 2702, 2812, 2956},  // L
    {  16,   28,   44,   64,   86,  108,  124,  154,  182,  216,
      254,  290,  334,  365,  415,  453,  507,  563,  627,  669,
      714,  782,  860,  914, 1000, 1062, 1128, 1193, 1267, 1373,
     1455, 1541, 1631, 1725, 1812, 1914, 1992, 2102, 2216, 2334},  // M
    {  13,   22,   34,   48,   62,   76,   88,  110,  132,  154,
      180,  206,  244,  261,  295,  325,  367,  397,  445,  485,
      512,  568,  614,  664,  718,  754,  808,  871,  911,  985,
     1033, 1115, 1171, 1231, 1286, 1354, 1426, 1502, 1582, 1666},  // Q
    {   9,   16,   26,   36,   46,   60,   66,   86,  100,  122,
      140,  158,  180,  197,  223,  253,  283,  313,  341,  385,
      406,  442,  464,  514,  538,  596,  628,  661,  701,  745,
      793,  845,  901,  961,  986, 1054, 1096, 1142, 1222, 1276},  // H
};

}  // namespace

// The minimum only decides whether the range is empty; the result depends on the maximum and the
// level. A minimum of 41 with a maximum of 0 gives 41 > 40 and so 0.
int ZQQRCodeTextCapacity(TIWZQJQQRCodeECLevel ALevel, int AMinVersion, int AMaxVersion) {
  // The plugin's reading of the range: the largest version allowed carries the most.
  const int low = AMinVersion < 1 ? 1 : AMinVersion;
  // A negative maximum is not widened to 40: it stays as it is and the check below returns 0.
  const int high = AMaxVersion == 0 || AMaxVersion > 40 ? 40 : AMaxVersion;
  const int level = static_cast<int>(ALevel);
  // These checks also guard the table, as level and high - 1 index it directly.
  if (low > high || high < 1 || level < 0 || level > 3) return 0;
  // Byte mode: a 4-bit mode, the length in 8 bits (versions 1 to 9) or 16, then 8 bits a byte.
  const int lengthBits = high < 10 ? 8 : 16;
  // The division drops a partial byte. Level L up to version 40: 2956 * 8 - 4 - 16 = 23628 bits,
  // so 2953 bytes. Level H with version 1 alone: 9 * 8 - 4 - 8 = 60 bits, so 7 bytes.
  return (kDataCodewords[level][high - 1] * 8 - 4 - lengthBits) / 8;
}

// ===========================================================================
// TIWZQJQQRCodeOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQQRCodeOptions, "IWZQJQQRCode") {
  using T = TIWZQJQQRCodeOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_QRCODE_OPTIONS);
  // The picture reaches the plugin as the hidden img element, not as a member.
  c.Prop("Image", &T::GetImage, &T::SetImage).Stored(&T::HasImage).Attribute(zqpaServerOnly);
}

// Defined here because the header only forward-declares TIWZQPicture, and the unique_ptr needs the
// complete type to delete it.
TIWZQJQQRCodeOptions::~TIWZQJQQRCodeOptions() = default;

void TIWZQJQQRCodeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_QRCODE_OPTIONS);
}

// Options that no QR control owns get the bare "_IMG", which is not unique on a page.
std::string TIWZQJQQRCodeOptions::GetImageID() const {
  auto* qr = OwnerOf<TIWZQJQCustomQRCode>();
  return (qr ? qr->GetHTMLName() : std::string()) + "_IMG";
}

// Reading creates the picture, after which HasImage is true. Code that only wants to know whether
// there is one must ask HasImage first.
TIWZQPicture* TIWZQJQQRCodeOptions::GetImage() {
  if (!FImage) FImage.reset(rtl::Create<TIWZQPicture>(static_cast<rtl::TPersistent*>(this), GetImageID(), false,
                                                      std::string()));
  return FImage.get();
}

void TIWZQJQQRCodeOptions::SetImage(TIWZQPicture* AValue) { GetImage()->Assign(AValue); }

// The option table names the modes as strings, so this puts an integer under the same key:
// jqqrcmLabelBox becomes 2, not "2". A null or non-object literal is left alone.
bool TIWZQJQQRCodeOptions::ModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQQRCodeOptions*>(AOptions);
  if (AJson && AJson->GetDataType() == stObject)
    AJson->PutO("mode", ISuperObject(new TSuperObject(static_cast<std::int64_t>(o->GetMode()))));
  return true;
}

int TIWZQJQQRCodeOptions::GetTextCapacity() {
  return ZQQRCodeTextCapacity(GetEcLevel(), GetMinVersion(), GetMaxVersion());
}

ISuperObject TIWZQJQQRCodeOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!ImageMode()) return json;
  // The inherited literal may be null or something other than an object; the picture needs an
  // object to be put into.
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  // The plugin draws the picture from the element itself.
  json->PutO("image", ISuperObject(new TSuperObject(ZQGetJQueryElem(GetImageID()), true)));
  return json;
}

// ===========================================================================
// TIWZQJQCustomQRCode
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomQRCode, "IWZQJQQRCode") {}

// The options are published here and not on the custom class, so a class derived from that one can
// choose what it publishes.
RTL_DEFINE_CLASS(TIWZQJQQRCode, "IWZQJQQRCode") {
  c.Prop("JQQRCodeOptions", &TIWZQJQQRCode::GetJQQRCodeOptions, &TIWZQJQQRCode::SetJQQRCodeOptions);
}

// The control starts at 100 by 100, while the size option by itself defaults to 200;
// AfterSetBounds is what carries the width into that option.
TIWZQJQCustomQRCode::TIWZQJQCustomQRCode(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 100);
}

// The options are freed in the destructor's body, while the other members and the base class still
// exist.
TIWZQJQCustomQRCode::~TIWZQJQCustomQRCode() { FOptions.Free(); }

void TIWZQJQCustomQRCode::BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) {
  TIWZQJQContainer::BeforeSetBounds(ALeft, ATop, AWidth, AHeight);
  // The requested height is discarded: 150 by 80 becomes 150 by 150. This runs after the inherited
  // step so that nothing done there can undo the square.
  AHeight = AWidth;
}

void TIWZQJQCustomQRCode::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  // A size set directly on the options lasts until the next change of bounds, which overwrites it
  // with the width.
  GetJQQRCodeOptions()->SetSize(AWidth);
}

void TIWZQJQCustomQRCode::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "qrcode/jquery.qrcode.js" : "qrcode/jquery.qrcode.min.js");
}

// Outside the image modes the nameless holder goes back empty, since the plugin creates the
// drawing in the browser.
iw::TIWHTMLTagPtr TIWZQJQCustomQRCode::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr holder = iw::TIWHTMLTag::CreateTag("");
  TIWZQJQQRCodeOptions* o = GetJQQRCodeOptions();
  if (!o->ImageMode()) return holder;
  // HasImage is asked first so that rendering does not create an empty picture as a side effect.
  std::string src = o->HasImage() ? o->GetImage()->GetSrc() : std::string();
  // Without a picture the img shows the served blank one: a missing file
  // would leave a broken picture that the plugin cannot draw.
  if (src.empty()) src = ZQGetLink(ZQCssUrlBase, "blank.gif", false, false, true, true);
  iw::TIWHTMLTag* img = holder->AddTag("img");
  img->AddStringParam("src", src);
  img->AddStringParam("id", o->GetImageID());
  // The img is only a source for the plugin to draw from, so the user must not see it beside the
  // code.
  img->AddStringParam("style", "display:none;");
  return holder;
}

// The options are serialised anew on every call, so the script reflects their values at that
// moment.
std::string TIWZQJQCustomQRCode::PluginCall() {
  return TZQScriptWriter(GetIDJQuery())
      .Code(".qrcode(")
      .Code(JSonLiteral(GetJQQRCodeOptions()->GetJSon()))
      .Code(");")
      .Take();
}

// The element is emptied first because the plugin appends its drawing; without that the new code
// would appear next to the old one.
std::string TIWZQJQCustomQRCode::jsReload() {
  return ZQMethodCallText(TZQPart::Element(this), "empty", {}) + ";" + PluginCall();
}

// Changing options during a callback does not redraw the code through WriteWidgetScript, so call
// this after the last change.
void TIWZQJQCustomQRCode::Reload() { AddJavaScriptToResponse(jsReload(), true, true); }

// Passing null for the changed members marks a full render, which is what makes WriteWidgetScript
// write the plugin call.
std::string TIWZQJQCustomQRCode::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyFunctionScript(JQueryReady(true), lines);
}

void TIWZQJQCustomQRCode::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // The test is on the pointer, not on the list's content: even an empty list counts as a callback
  // and writes nothing.
  if (!AChanged) TZQWidgetOps(AScript).Splice(PluginCall());
}

}  // namespace zq
