/*
 * Renders a page element to a canvas with the html2canvas library, then either shows the result in
 * another control or posts it back as a PNG to be written on the server. Both public calls record
 * the method and the target first and then send the script from CanvasScript, because the options
 * read that state when they produce the code that receives the canvas. For a save, the full path
 * waits in FPending until the page posts the picture to the URL registered by GetSaveUrl, where
 * the handler matches it by file name, decodes it and writes it.
 */
#include "components/rich/IWZQJQHTML2Canvas.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

#include <algorithm>

#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

std::string IWZQJQBase64JS() { return IWZQJQCanvas2ImageJS(); }

std::string IWZQJQCanvas2ImageJS() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/canvas2image.js" : "jquery_ui/plugins/canvas2image.min.js";
}

std::string IWZQJQHtml2CanvasJS() {
  return ZQJavascriptDebug() ? "jquery_ui/plugins/html2canvas.js" : "jquery_ui/plugins/html2canvas.min.js";
}

// ===========================================================================
// TIWZQJQHTML2CanvasOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQHTML2CanvasOptions, "IWZQJQHTML2Canvas") { ZQ_OPTION_PUBLISH(c, ZQ_HTML2CANVAS_OPTIONS); }

void TIWZQJQHTML2CanvasOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_HTML2CANVAS_OPTIONS);
}

// Returns true when it has put the member into AJson itself, as a JSON null; false means that
// AJson was left untouched.
bool TIWZQJQHTML2CanvasOptions::BackgroundValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  // The text a colour of "none" is written as: a transparent canvas.
  if (static_cast<TIWZQJQHTML2CanvasOptions*>(AOptions)->GetBackground() != "#ffffff") return false;
  AJson->AsObject()->PutO("background", ISuperObject(new TSuperObject(stNull)));
  return true;
}

// Produces the code that uses the finished canvas, according to the owner's current method. The
// result is empty when there is no owning component, or when the output control is null or has no
// HTML name.
std::string TIWZQJQHTML2CanvasOptions::RenderedFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = false;
  auto* o = static_cast<TIWZQJQHTML2CanvasOptions*>(AOptions);
  auto* owner = o->OwnerOf<TIWZQJQCustomHTML2Canvas>();
  if (!owner) return {};
  if (owner->GetMethod() == jqhcmHTML2CANVAS) {
    const std::string id = o->FOutput ? ZQGetCtrlHTMLName(o->FOutput) : std::string();
    if (id.empty()) return {};
    // An image control shows the canvas as a data URL in its src attribute; for other controls the
    // canvas element itself is appended.
    if (dynamic_cast<IIWZQJQCustomImageInterface*>(static_cast<rtl::TObject*>(o->FOutput)))
      return "var dataUrl = canvas.toDataURL(\"image/png\");" + TZQPart::Id(id).Code() + ".attr(\"src\",dataUrl);";
    return TZQPart::Id(id).Code() + ".append(canvas);";
  }
  // The file name serves one rendering only: it is copied and then cleared, so a later rendering
  // does not carry it again.
  const std::string fileName = o->FOutputFileName;
  o->FOutputFileName.clear();
  // The script cuts off the data URL prefix so that only the base64 text is posted:
  // "data:image/png;base64,AAAA" becomes "AAAA".
  return TZQScriptWriter("var dataUrl= canvas.toDataURL(\"image/png\");")
      .Break()
      .Code("dataUrl = dataUrl.replace(/^data:image\\/(png|jpg);base64,/, \"\");")
      .Code(ZQPostPictureScript("imageBase64", "dataUrl", fileName, owner->GetSaveUrl()))
      .Take();
}

// ===========================================================================
// TIWZQJQCustomHTML2Canvas
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomHTML2Canvas, "IWZQJQHTML2Canvas") {}

RTL_DEFINE_CLASS(TIWZQJQHTML2Canvas, "IWZQJQHTML2Canvas") {
  c.Prop("JQHTML2CanvasOptions", &TIWZQJQCustomHTML2Canvas::GetJQHTML2CanvasOptions,
         &TIWZQJQCustomHTML2Canvas::SetJQHTML2CanvasOptions);
  // Has no setter and is not stored, so it can only be read.
  c.Prop("PluginVersion", &TIWZQJQCustomHTML2Canvas::GetPluginVersion).Stored(false);
}

TIWZQJQCustomHTML2Canvas::~TIWZQJQCustomHTML2Canvas() {
  // The registered event points to this object, so it must be removed before the object goes. An
  // empty FMapID means that GetSaveUrl never registered one.
  if (!FMapID.empty()) DelZQJQMapEvents(FMapID);
  FOptions.Free();
}

void TIWZQJQCustomHTML2Canvas::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  // The first two functions return the same file, so the IndexOf check keeps it from being listed
  // twice; it also skips files the inherited call has already added.
  for (const std::string& f : {IWZQJQBase64JS(), IWZQJQCanvas2ImageJS(), IWZQJQHtml2CanvasJS()})
    if (AList->IndexOf(f) < 0) AList->Add(f);
}

// The first call creates the map id and registers the handler; later calls return the cached URL,
// so one registration serves all saves of this component. Without a session the application id is
// passed as empty text.
std::string TIWZQJQCustomHTML2Canvas::GetSaveUrl() {
  if (!FSaveUrl.empty()) return FSaveUrl;
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  FSaveUrl = AddZQJQMapEvent(FMapID, "GetImageData", session ? session->GetAppID() : std::string(),
                             TIWZQJQMapEvent(this, &TIWZQJQCustomHTML2Canvas::UrlGetImageDataHandler), mrtError, this);
  return FSaveUrl;
}

std::string TIWZQJQCustomHTML2Canvas::CanvasScript(vcl::TControl* AControl) {
  TIWZQJQHTML2CanvasOptions* o = GetJQHTML2CanvasOptions();
  ISuperObject json = o->GetJSon();
  // With no option object to write, html2canvas still gets an empty literal as its second
  // argument.
  const std::string literal = json ? json->AsJSon(JSonIdent(), true, false) : std::string("{}");
  return TZQScriptWriter("html2canvas(")
      .Code(TZQPart::Id(ZQGetCtrlHTMLName(AControl)).Code())
      .Code(", ")
      .Code(literal)
      .Code(");")
      .Take();
}

// A missing control, or one without an HTML name, is ignored silently here, whereas
// ConvertAndSaveAsPNG throws. A null AOutput is accepted, but then RenderedFixed yields no code to
// place the canvas.
void TIWZQJQCustomHTML2Canvas::HTML2Canvas(vcl::TControl* AControl, vcl::TControl* AOutput) {
  if (!AControl || ZQGetCtrlHTMLName(AControl).empty()) return;
  FMethod = jqhcmHTML2CANVAS;
  GetJQHTML2CanvasOptions()->SetOutput(AOutput);
  AddJavaScriptToResponse(CanvasScript(AControl), false, false);
}

// All checks throw before the method, the options or FPending change, so a refused call leaves no
// waiting file behind. A path that ends in a folder separator has no file name and is refused.
void TIWZQJQCustomHTML2Canvas::ConvertAndSaveAsPNG(vcl::TControl* AControl, const std::string& AOutputFileName) {
  if (!AControl) throw rtl::Exception("Control is not assigned!");
  if (AOutputFileName.empty() || rtl::ExtractFileName(AOutputFileName).empty())
    throw rtl::Exception("Invalid output filename!");
  if (ZQGetCtrlHTMLName(AControl).empty()) throw rtl::Exception("Invalid control!");
  FMethod = jqhcmSaveAsPNG;
  // The page names the file by its own name; the folder stays on the server.
  GetJQHTML2CanvasOptions()->SetOutputFileName(rtl::ExtractFileName(AOutputFileName));
  // The same file asked for again is still written once.
  if (std::find(FPending.begin(), FPending.end(), AOutputFileName) == FPending.end())
    FPending.push_back(AOutputFileName);
  AddJavaScriptToResponse(CanvasScript(AControl), false, false);
}

void TIWZQJQCustomHTML2Canvas::UrlGetImageDataHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                                      iw::THttpReply* AResponse) {
  // A null AParams gives an empty name, which is refused below before AParams is used again.
  const std::string name = AParams ? AParams->GetValues("filename") : std::string();
  // The page posts only the bare file name, so that is what is compared; the folder comes from the
  // path kept in FPending. The first waiting path with that name is taken.
  auto it = FPending.begin();
  while (it != FPending.end() && rtl::ExtractFileName(*it) != name) ++it;
  if (name.empty() || it == FPending.end()) throw EIWZQJQuery("No snapshot is waiting for that file");
  // Decoding comes before the write and the erase. If either decoding or writing throws, the path
  // stays in FPending and the picture can be posted again.
  const rtl::TBytes bytes = ZQDecodePostedPicture(AParams->GetValues("imageBase64"), FMaxSaveSize,
                                                  vcl::TImageFormat::Png);
  // The length is passed explicitly because PNG data contains zero bytes, which would end a plain
  // C string early.
  iw::TIWDiskQuota::WriteFile(nullptr, *it,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  FPending.erase(it);  // written once: the same name again finds nothing
  if (AResponse) {
    AResponse->SetContentType("application/json; charset=utf-8");
    AResponse->WriteString("{success:true}");
  }
}

}  // namespace zq
