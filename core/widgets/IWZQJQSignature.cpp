/*
 * Lets a server-side control run the jSignature pad in the browser and get its drawing back as a
 * PNG. The options object builds jQuery calls as text and queues them on the owning pad's
 * response, while rendering turns the same options into the call that creates the pad. Saving
 * takes two requests: SaveAsImage queues a script that posts the drawing as a form and remembers
 * the target path in FPending, then PostFormDataHandler receives the post and DoSaveImage checks,
 * decodes and stores it under the oldest remembered path. The map id and post URL tie both halves
 * together and live until the control is destroyed.
 */
#include "core/widgets/IWZQJQSignature.h"

#include <algorithm>

#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQFramedBorder.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

// Indexed directly by TIWZQJQSignatureDataType, so the order of the entries must follow that enum.
// The texts go to jSignature as format names and also appear in the error message of DataToImage.
const char* const IWZQJQSignatureDataTypeStr[8] = {
    "", "native", "base30", "svg", "svgbase64", "image", "image/svg+xml", "image/svg+xml;base64"};

// ===========================================================================
// TIWZQSignatureFunc
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQSignatureFunc, "IWZQJQSignature") {}

TIWZQSignatureFunc::TIWZQSignatureFunc(rtl::TPersistent* AOwner, const std::string& APropName,
                                       const std::string& AArgs)
    : TIWZQFunc(AOwner, APropName), FArgs(AArgs) {}

// With ADecl set, the parameter names given at construction form the opening, for example
// "function(data,textStatus,jqXHR){". The brace stays open because GetScript closes it.
std::string TIWZQSignatureFunc::GetScriptDeclaration(bool ADecl) {
  return ADecl ? "function(" + FArgs + "){" : TIWZQFunc::GetScriptDeclaration(ADecl);
}

// Closes the function exactly once, whatever the base text ends with. The text is cut at its last
// closing brace and a new one is added, so "function(a){ x(); } tail" becomes "function(a){ x();
// }". An empty base gives a function with no body, and a text without an opening brace is returned
// as it is.
std::string TIWZQSignatureFunc::GetScript(bool ADecl) {
  const std::string base = TIWZQFunc::GetScript(ADecl);
  if (base.empty()) return GetScriptDeclaration(ADecl) + "}";
  const std::size_t open = base.find('{');
  if (open == std::string::npos) return base;
  const std::size_t close = base.rfind('}');
  // A closing brace that is absent, or that stands before the first opening one, does not count as
  // the end; the whole text is then kept and closed.
  const std::size_t end = close == std::string::npos || close <= open ? base.size() : close;
  return base.substr(0, end) + "}";
}

// ===========================================================================
// TIWZQJQSignatureOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSignatureOptions, "IWZQJQSignature") {
  using T = TIWZQJQSignatureOptions;
  ZQ_OPTION_PUBLISH(c, ZQ_SIGNATURE_OPTIONS);
  // Width reads its member; what is assigned is ignored.
  c.Prop("Width", [](T* o, int i) { return o->GetIntegerValue(i); }, [](T* o, int, int v) { o->SetWidth(v); })
      .Index(sgoWidth)
      .Stored(&TIWZQJSon::IsIntegerStored);
  c.Prop("Data", [](T* o, int i) { return o->GetJSonValue(i); },
         [](T* o, int, const std::string& v) { o->SetDataValue(v); })
      .Index(sgoData)
      .Stored(&TIWZQJSon::IsJSonStored);
  c.Prop("UndoControl", &T::GetUndoControl, &T::SetUndoControl).Attribute(zqpaServerOnly);
}

void TIWZQJQSignatureOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SIGNATURE_OPTIONS);
}

TIWZQJQCustomSignature* TIWZQJQSignatureOptions::GetJQSignature() const {
  return OwnerOf<TIWZQJQCustomSignature>();
}

// The free notification moves from the old control to the new one, because Notification clears the
// pointer when the control is removed. Without it GetJSon could use a control that no longer
// exists. When there is no owning pad, just the pointer is stored.
void TIWZQJQSignatureOptions::SetUndoControl(TIWZQJQContainer* AValue) {
  if (AValue == FUndoControl) return;
  TIWZQJQCustomSignature* pad = GetJQSignature();
  if (FUndoControl && pad) FUndoControl->RemoveFreeNotification(pad);
  FUndoControl = AValue;
  if (FUndoControl && pad) FUndoControl->FreeNotification(pad);
}

// Adds to the base JSON what has to be computed. The native undo button wins over an assigned
// UndoControl; with neither, no UndoButton entry is added here.
ISuperObject TIWZQJQSignatureOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  if (!json) json = SO("{}");
  if (GetUseNativeUndoButton()) {
    json->AsObject()->PutO("UndoButton", ISuperObject(new TSuperObject(true)));
  } else if (FUndoControl) {
    const std::string n = TIWZQJScript::LineBreak();
    // The second constructor argument makes the text go out as script code instead of a quoted
    // string, so the browser gets a real function that returns the undo control's jQuery object.
    json->AsObject()->PutO(
        "UndoButton",
        ISuperObject(new TSuperObject("function() {" + n + " return " + FUndoControl->GetIDJQuery() + ";" + n + "}", true)));
  }
  // Set last, so it replaces any width the base JSON carries and the pad fills its container.
  json->AsObject()->PutS("width", "100%");
  return json;
}

std::string TIWZQJQSignatureOptions::Element() {
  TIWZQJQCustomSignature* pad = GetJQSignature();
  return pad ? pad->GetIDJQuery() : std::string();
}

// Without an owning pad the script is dropped silently, which also covers the empty selector that
// Element gives in that case.
void TIWZQJQSignatureOptions::Queue(const std::string& AScript) {
  if (TIWZQJQCustomSignature* pad = GetJQSignature()) pad->AddJavaScriptToResponse(AScript, false, false);
}

std::string TIWZQJQSignatureOptions::jsClear() { return Element() + ".jSignature(\"reset\");"; }
void TIWZQJQSignatureOptions::Clear() { Queue(jsClear()); }

// jSignature expects a data URL, so the prefix is added when "data:" occurs nowhere in the trimmed
// text: " image/jsignature;base30,3E13 " is sent as "data:image/jsignature;base30,3E13".
std::string TIWZQJQSignatureOptions::jsSetData(const std::string& AData) {
  std::string data = rtl::Trim(AData);
  if (data.find("data:") == std::string::npos) data = "data:" + data;
  return TZQScriptWriter(Element()).Code(".jSignature(\"setData\",").Str(data).Code(");").Take();
}
void TIWZQJQSignatureOptions::SetData(const std::string& AData) { Queue(jsSetData(AData)); }

std::string TIWZQJQSignatureOptions::jsSetEnable(bool AEnable) {
  return Element() + (AEnable ? ".jSignature(\"enable\");" : ".jSignature(\"disable\");");
}
void TIWZQJQSignatureOptions::SetEnable(bool AEnable) { Queue(jsSetEnable(AEnable)); }

// Leaving AJSCloseLine false omits the semicolon, so the result can stand inside a larger
// statement. The default format sends no format argument and leaves the choice to jSignature.
std::string TIWZQJQSignatureOptions::jsGetData(TIWZQJQSignatureDataType ADataFormat, bool AJSCloseLine) {
  TZQScriptWriter w(Element());
  w.Code(".jSignature(\"getData\"");
  if (ADataFormat != jqsdfDefault) w.Code(",").Str(IWZQJQSignatureDataTypeStr[ADataFormat]);
  w.Code(")");
  if (AJSCloseLine) w.Code(";");
  return w.Take();
}

namespace {

/// The image control's jQuery expression; EIWZQJQuery for a control that is
/// no image.
std::string ImageElement(TIWZQJSContainer* AJQImage) {
  // The control is cast through its object base to ask at run time whether it also implements the
  // image interface. Both callers reject null before they get here.
  if (!dynamic_cast<IIWZQJQCustomImageInterface*>(static_cast<rtl::TObject*>(AJQImage)))
    throw EIWZQJQuery("The image does not support IIWZQJQCustomImageInterface interface!");
  return AJQImage->GetIDJQuery();
}

/// The first two items of the comma-separated text, trimmed ("" when absent).
void MediaAndContent(const std::string& AData, std::string& AMedia, std::string& AContent) {
  const std::size_t first = AData.find(',');
  // With no comma, first is npos and substr takes the whole text as the media part.
  AMedia = rtl::Trim(AData.substr(0, first));
  if (first == std::string::npos) {
    AContent.clear();
    return;
  }
  const std::size_t second = AData.find(',', first + 1);
  AContent = rtl::Trim(AData.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

}  // namespace

// Shows already fetched signature data in an image control by building a data URL for its src. All
// checks and the type switch come before Queue, so an exception leaves nothing queued. Types
// without a case of their own are refused.
void TIWZQJQSignatureOptions::DataToImage(const std::string& AData, TIWZQJQSignatureDataType AType,
                                          TIWZQJSContainer* AJQImage) {
  if (AData.empty()) throw EIWZQJQuery("No data specified.");
  if (!AJQImage) throw EIWZQJQuery("The image does not support IIWZQJQCustomImageInterface interface!");
  const std::string image = ImageElement(AJQImage);
  TZQScriptWriter w("var imageRealSource = ");
  std::string media, content;
  switch (AType) {
    case jqsdfImage:
      w.Str("data:" + AData);
      break;
    case jqsdfSVG:
    case jqsdfImageSVG_XML:
      // The browser Base64-encodes the markup.
      MediaAndContent(AData, media, content);
      // For "image/svg+xml,<svg/>" the script joins "data:image/svg+xml;base64," with
      // btoa("<svg/>").
      w.Str("data:" + media + ";base64,").Code("+ btoa(").Str(content).Code(")");
      break;
    case jqsdfSVG_Base64:
    case jqsdfImageSVG_XML_Base64:
      MediaAndContent(AData, media, content);
      // The content is Base64 already, so the two parts are just put together again:
      // "image/svg+xml;base64,PHN2" becomes "data:image/svg+xml;base64,PHN2".
      w.Str("data:" + media + "," + content);
      break;
    default:
      throw EIWZQJQuery(rtl::Format("Invalid Data image type \"%s\".", {IWZQJQSignatureDataTypeStr[AType]}));
  }
  w.Code(";").Code(image).Code(".attr(\"src\",imageRealSource);");
  Queue(w.Take());
}

// The copy happens wholly in the browser; the drawing does not travel to the server. The pad's
// HTML name prefixes the variable so that scripts of several pads on one page do not share it.
void TIWZQJQSignatureOptions::ExportToImage(TIWZQJSContainer* AJQImage) {
  if (!AJQImage) throw EIWZQJQuery("You have that specify the image!");
  const std::string image = ImageElement(AJQImage);
  TIWZQJQCustomSignature* pad = GetJQSignature();
  const std::string name = pad ? pad->GetJQHTMLName() : std::string();
  TIWZQJScript lines;
  lines.Add("var " + name + "_DATA = " + jsGetData(jqsdfImage, true));
  // jSignature returns the image as an array of media type and Base64 text. Adding it to a string
  // makes JavaScript join the items with a comma, which is just the form a data URL needs.
  lines.Add(image + ".attr(\"src\",\"data:\"+ " + name + "_DATA);");
  Queue(lines.GetText());
}

// ===========================================================================
// TIWZQJQCustomSignature
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSignature, "IWZQJQSignature") {}

RTL_DEFINE_CLASS(TIWZQJQSignature, "IWZQJQSignature") {
  using T = TIWZQJQSignature;
  c.Redeclare("Css").Stored([](T* o) { return o->GetCss() != IWZQJQControlCss; });
  c.Prop("JQSignatureOptions", &T::GetJQSignatureOptions, &T::SetJQSignatureOptions);
  c.Prop("OnSaveToStream", &T::GetOnSaveToStream, &T::SetOnSaveToStream);
  c.Prop("OnFileSaved", &T::GetOnFileSaved, &T::SetOnFileSaved);
  // Reading this property creates the function object, so a separate test decides whether it is
  // stored.
  c.Prop("OnSaveSuccess", &T::GetOnSaveSuccess, &T::SetOnSaveSuccess).Stored(&T::HasOnSaveSuccess);
  c.Prop("OnSaveError", &T::GetOnSaveError, &T::SetOnSaveError).Stored(&T::HasOnSaveError);
}

TIWZQJQCustomSignature::TIWZQJQCustomSignature(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 300, 100);
  SetCss(IWZQJQControlCss);
  SetClip(false);
  // The border object of the widget's class: the frame is its stored default.
  RenewBorderOptions();
  GetBorderOptions()->SetNumericWidth(1);
  GetBorderOptions()->SetStyle(iw::cbsDouble);
}

// A virtual call made from a base constructor would not reach this override, so the border object
// has to be renewed in this class's own constructor body to be of this type.
std::unique_ptr<iw::TIWContainerBorderOptions> TIWZQJQCustomSignature::CreateBorderOptions() {
  return std::make_unique<TIWZQFramedBorderOptions>();
}

// The map event goes first because its handler points to this object. An empty FMapID means that
// no URL was ever registered. The function objects are released from their smart pointers and
// destroyed through Free.
TIWZQJQCustomSignature::~TIWZQJQCustomSignature() {
  if (!IsDesigning() && !FMapID.empty()) DelZQJQMapEvent(FMapID, "PostFormData");
  FOptions.Free();
  if (TIWZQSignatureFunc* f = FOnSaveSuccess.release()) f->Free();
  if (TIWZQSignatureFunc* f = FOnSaveError.release()) f->Free();
}

const rtl::TClassInfo* TIWZQJQCustomSignature::GetOptionsClass() { return TIWZQJQSignatureOptions::StaticClass(); }

// Created on first use, so callers never get null. The parameter names follow the order in which
// jQuery passes arguments to a success callback.
TIWZQSignatureFunc* TIWZQJQCustomSignature::GetOnSaveSuccess() {
  if (!FOnSaveSuccess) {
    FOnSaveSuccess.reset(rtl::Create<TIWZQSignatureFunc>(static_cast<rtl::TPersistent*>(this),
                                                         std::string("OnSaveSuccess"), std::string("data,textStatus,jqXHR")));
    FOnSaveSuccess->SetAjax(true);
  }
  return FOnSaveSuccess.get();
}

// Works like GetOnSaveSuccess, but jQuery passes the request object first to an error callback,
// hence the different parameter order.
TIWZQSignatureFunc* TIWZQJQCustomSignature::GetOnSaveError() {
  if (!FOnSaveError) {
    FOnSaveError.reset(rtl::Create<TIWZQSignatureFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnSaveError"),
                                                       std::string("jqXHR,textStatus,errorThrown")));
    FOnSaveError->SetAjax(true);
  }
  return FOnSaveError.get();
}

// Made once and then kept, so that the destructor removes the event under the same id it was
// registered with.
const std::string& TIWZQJQCustomSignature::GetMapID() {
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

// Registers the post handler on the first call and returns the cached URL afterwards. Without a
// session on the current thread the result is empty and nothing is cached, so a later call tries
// again.
std::string TIWZQJQCustomSignature::GetPostFormUrl() {
  if (FPostFormUrl.empty()) {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    if (!session) return {};
    FPostFormUrl = AddZQJQMapEvent(GetMapID(), "PostFormData", session->GetAppID(),
                                   TIWZQJQMapEvent(this, &TIWZQJQCustomSignature::PostFormDataHandler), mrtError, this,
                                   maChangesState);
  }
  return FPostFormUrl;
}

void TIWZQJQCustomSignature::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  if (AOperation != rtl::opRemove || IsDestroying()) return;
  // Peek is used so that a notification does not create the options object just to find that it
  // holds no control.
  if (TIWZQJQSignatureOptions* o = FOptions.Peek(); o && AComponent == o->FUndoControl) o->FUndoControl = nullptr;
}

// The height is copied only when the object is created; later changes arrive through
// AfterSetBounds.
TIWZQJQSignatureOptions* TIWZQJQCustomSignature::GetJQSignatureOptions() {
  if (FOptions.Has()) return FOptions.Peek();
  TIWZQJQSignatureOptions* o = FOptions.Get(this, "JQSignatureOptions", GetOptionsClass());
  o->SetHeight(GetHeight());
  return o;
}

void TIWZQJQCustomSignature::AfterSetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TIWZQJQContainer::AfterSetBounds(ALeft, ATop, AWidth, AHeight);
  // Not made here: while a subclass is being constructed its option class
  // is not known yet (the object gets the height when it is made).
  if (FOptions.Has()) FOptions.Peek()->SetHeight(AHeight);
}

void TIWZQJQCustomSignature::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // The core script comes before the undo button and compressor scripts, since these are plugins
  // that extend it.
  AList->Add(ZQJavascriptDebug() ? "jSignature/jSignature.js" : "jSignature/jSignature.min.js");
  AList->Add("jSignature/jSignature.UndoButton.js");
  AList->Add("jSignature/jSignature.CompressorSVG.js");
  AList->Add("jSignature/jSignature.CompressorBase30.js");
}

// The widget call is wrapped in jQuery's ready function, so it runs once the element exists in the
// page. In mobile mode just the base script is returned.
std::string TIWZQJQCustomSignature::GetRenderScript() {
  std::string result = TIWZQJQContainer::GetRenderScript();
  if (GetMobile()) return result;
  TIWZQJScript start;
  WriteWidgetScript(&start, nullptr);
  return result + TZQScriptWriter(ZQJQuery)
                      .Code("(function(){")
                      .Break()
                      .Code(ZQLinesText(TZQBreaks::None, start))
                      .Code("});")
                      .Break()
                      .Take();
}

// A null AChanged means a full render, which creates the pad with all its options. For a list of
// changed members nothing is written, so the existing pad is not created a second time.
void TIWZQJQCustomSignature::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  const ISuperObject options = GetJQSignatureOptions()->GetJSon();
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Method(
      "jSignature", {TZQValue::Code(options->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()))});
}

// Starts a save and returns before any file exists; the file is written when the browser's post
// arrives. The extension test ignores case, so "sign.PNG" passes while "sign.jpg" or a name
// without extension is refused.
void TIWZQJQCustomSignature::SaveAsImage(const std::string& AFileName) {
  if (AFileName.empty()) throw rtl::Exception("The file name can't be empty!");
  if (rtl::LowerCase(rtl::ExtractFileExt(AFileName)) != ".png")
    throw rtl::Exception("Image format is not allowed!\r\nAllowed format: PNG");
  ZQCheckAjaxResponse(true, true);
  TIWZQJQSignatureOptions* o = GetJQSignatureOptions();
  // Turns name and value pairs into the JSON text used as the attribute argument of the jQuery
  // element calls below.
  auto object = [](std::initializer_list<std::pair<const char*, ISuperObject>> AMembers) {
    ISuperObject json(new TSuperObject(stObject));
    for (const auto& [name, value] : AMembers) json->AsObject()->PutO(name, value);
    return json->AsJSon(false, true, true);
  };
  auto text = [](const std::string& AText) { return ISuperObject(new TSuperObject(AText)); };
  TIWZQJScript lines;
  lines.Add("var lsigndata = " + o->jsGetData(jqsdfImage, false) + ";");
  lines.Add("var newForm = " + ZQJQuery + "(\"<form>\"," +
            object({{"action", text(GetPostFormUrl())}, {"method", text("post")}}) + ");");
  // The value is written as script code, so the browser puts in the content of the variable
  // lsigndata and not that word.
  lines.Add("newForm.append(" + ZQJQuery + "(\"<input>\"," +
            object({{"name", text("signdata")},
                    {"type", text("hidden")},
                    {"value", ISuperObject(new TSuperObject("lsigndata", true))}}) +
            "));");
  // The page learns only the file's own name; the server keeps the path.
  lines.Add("newForm.append(" + ZQJQuery + "(\"<input>\"," +
            object({{"name", text("filename")}, {"type", text("hidden")}, {"value", text(rtl::ExtractFileName(AFileName))}}) +
            "));");
  ISuperObject handlers(new TSuperObject(stObject));
  // Both getters create their object when needed, so func is never null. A function without script
  // is left out of the handlers.
  for (const auto& [name, func] : {std::pair{"success", GetOnSaveSuccess()}, std::pair{"error", GetOnSaveError()}}) {
    const std::string script = func->GetScriptToExecute();
    if (!script.empty()) handlers->AsObject()->PutO(name, ISuperObject(new TSuperObject(script, true)));
  }
  // ajaxForm must be bound before submit, because it catches the submit event and sends the form
  // in the background. Otherwise the browser would leave the page.
  lines.Add("newForm.ajaxForm(" + handlers->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) + ");");
  lines.Add("newForm.submit();");
  AddJavaScriptToAjaxResponse(lines.GetText(), true, true);
  // Added last, so that an exception in any earlier step leaves no path waiting for a post that
  // was never queued.
  FPending.push_back(AFileName);
}

// Every check and the decoding come before the first write, so a refused post stores nothing and
// its path stays pending.
void TIWZQJQCustomSignature::DoSaveImage(rtl::TStrings* AParams) {
  // A pad the user cannot reach takes nothing, whatever the browser sends.
  if (!GetVisible() || !GetEnabled())
    throw EIWZQJQuery(rtl::Format("Signature refused: \"%s\" is not visible or not enabled!", {GetName()}));
  const std::string data = AParams ? AParams->GetValues("signdata") : std::string();
  const std::string posted = AParams ? AParams->GetValues("filename") : std::string();
  if (data.empty() || posted.empty()) throw EIWZQJQuery("No signature was posted");
  if (FPending.empty()) throw EIWZQJQuery("No signature save is pending");
  const std::size_t comma = data.find(',');
  // Drops the media type in front of the data: "image/png;base64,iVBOR" gives "iVBOR". Text
  // without a comma is taken as bare Base64.
  const std::string base64 = comma == std::string::npos ? data : data.substr(comma + 1);
  // Only a whole PNG picture, within the size limit, from canonical Base64.
  const rtl::TBytes bytes = ZQDecodePostedPicture(base64, FMaxSaveSize, vcl::TImageFormat::Png, true);
  // The name the post gives is the page's; the file is the one the server asked for.
  const std::string target = FPending.front();
  if (FOnSaveToStream) {
    rtl::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the position at the end, so it is set back for the event to read from the
    // first byte. When this event is assigned, it receives the picture and no file is written
    // here.
    stream.SetPosition(0);
    FOnSaveToStream(this, target, &stream);
  } else {
    const std::string folder = rtl::ExtractFilePath(target);
    // A bare file name has no folder part, so there is nothing to create.
    if (!folder.empty() && !rtl::ForceDirectories(folder))
      throw EIWZQJQuery("Could not create the folder of the signature file");
    iw::TIWDiskQuota::WriteFile(nullptr, target,
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // Removed only after the picture was stored or handed over, so a failure above keeps the path
  // for another post. It is gone before the event runs, so an exception there does not bring it
  // back.
  FPending.pop_front();
  if (FOnFileSaved) FOnFileSaved(this, target);
}

void TIWZQJQCustomSignature::PostFormDataHandler(const std::string&, rtl::TStrings* AParams, iw::THttpRequest*,
                                                 iw::THttpReply* AReply) {
  // An exception from here leaves the method before the success answer is written.
  DoSaveImage(AParams);
  if (AReply) {
    AReply->SetContentType("application/json; charset=utf-8");
    // Strict JSON: the form parses the answer by its type, and a bare name
    // would turn a save into the error function.
    AReply->WriteString("{\"success\":true}");
  }
}

}  // namespace zq
