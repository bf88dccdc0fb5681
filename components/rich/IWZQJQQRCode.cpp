#include "components/rich/IWZQJQQRCode.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// ===========================================================================
// TIWZQJQQRCodeOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQQRCodeOptions, "IWZQJQQRCode") {
  using T = TIWZQJQQRCodeOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_QRCODE_OPTIONS);
  // The picture reaches the plugin as the hidden img element, not as a member.
  c.Prop("Image", &T::GetImage, &T::SetImage).Stored(&T::HasImage).Attribute(zqpaServerOnly);
}

TIWZQJQQRCodeOptions::~TIWZQJQQRCodeOptions() = default;

void TIWZQJQQRCodeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_QRCODE_OPTIONS);
}

std::string TIWZQJQQRCodeOptions::GetImageID() const {
  auto* qr = OwnerOf<TIWZQJQCustomQRCode>();
  return (qr ? qr->GetHTMLName() : std::string()) + "_IMG";
}

TIWZQPicture* TIWZQJQQRCodeOptions::GetImage() {
  if (!FImage) FImage.reset(rtl::Create<TIWZQPicture>(static_cast<rtl::TPersistent*>(this), GetImageID(), false,
                                                      std::string()));
  return FImage.get();
}

void TIWZQJQQRCodeOptions::SetImage(TIWZQPicture* AValue) { GetImage()->Assign(AValue); }

bool TIWZQJQQRCodeOptions::ModeValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQQRCodeOptions*>(AOptions);
  if (AJson && AJson->GetDataType() == stObject)
    AJson->PutO("mode", ISuperObject(new TSuperObject(static_cast<std::int64_t>(o->GetMode()))));
  return true;
}

ISuperObject TIWZQJQQRCodeOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!ImageMode()) return json;
  if (!json || json->GetDataType() != stObject) json = ISuperObject(new TSuperObject(stObject));
  // The plugin draws the picture from the element itself.
  json->PutO("image", ISuperObject(new TSuperObject(ZQGetJQueryElem(GetImageID()), true)));
  return json;
}

// ===========================================================================
// TIWZQJQCustomQRCode
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomQRCode, "IWZQJQQRCode") {}

RTL_DEFINE_CLASS(TIWZQJQQRCode, "IWZQJQQRCode") {
  c.Prop("JQQRCodeOptions", &TIWZQJQQRCode::GetJQQRCodeOptions, &TIWZQJQQRCode::SetJQQRCodeOptions);
}

TIWZQJQCustomQRCode::TIWZQJQCustomQRCode(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 100, 100);
}

TIWZQJQCustomQRCode::~TIWZQJQCustomQRCode() { FOptions.Free(); }

void TIWZQJQCustomQRCode::BeforeSetBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) {
  TIWZQJQContainer::BeforeSetBounds(ALeft, ATop, AWidth, AHeight);
  AHeight = AWidth;
}

void TIWZQJQCustomQRCode::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  GetJQQRCodeOptions()->SetSize(AWidth);
}

void TIWZQJQCustomQRCode::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "qrcode/jquery.qrcode.js" : "qrcode/jquery.qrcode.min.js");
}

iw::TIWHTMLTagPtr TIWZQJQCustomQRCode::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr holder = iw::TIWHTMLTag::CreateTag("");
  TIWZQJQQRCodeOptions* o = GetJQQRCodeOptions();
  if (!o->ImageMode()) return holder;
  std::string src = o->HasImage() ? o->GetImage()->GetSrc() : std::string();
  // Without a picture the img shows the served blank one: a missing file
  // would leave a broken picture that the plugin cannot draw.
  if (src.empty()) src = ZQGetLink(ZQCssUrlBase, "blank.gif", false, false, true, true);
  iw::TIWHTMLTag* img = holder->AddTag("img");
  img->AddStringParam("src", src);
  img->AddStringParam("id", o->GetImageID());
  img->AddStringParam("style", "display:none;");
  return holder;
}

std::string TIWZQJQCustomQRCode::PluginCall() {
  return TZQScriptWriter(GetIDJQuery())
      .Code(".qrcode(")
      .Code(JSonLiteral(GetJQQRCodeOptions()->GetJSon()))
      .Code(");")
      .Take();
}

std::string TIWZQJQCustomQRCode::jsReload() {
  return ZQMethodCallText(TZQPart::Element(this), "empty", {}) + ";" + PluginCall();
}

void TIWZQJQCustomQRCode::Reload() { AddJavaScriptToResponse(jsReload(), true, true); }

std::string TIWZQJQCustomQRCode::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyFunctionScript(JQueryReady(true), lines);
}

void TIWZQJQCustomQRCode::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (!AChanged) TZQWidgetOps(AScript).Splice(PluginCall());
}

}  // namespace zq
