/*
 * Turns server-side crop settings into Jcrop calls and reads the visitor's rectangle back. The
 * option object builds the literal, and the control writes it into the start-up script. In the
 * browser the fixed part of the select and change handlers puts the coordinates into a hidden
 * input, whose posted text reaches SetValue and ends in the Selection option. That option is the
 * shared state: rendering, jsSetSelect, jsReleaseSel and the posted value work on the same
 * rectangle. Calls on a running Jcrop need the start-up script to have run first, because they
 * look its API object up in the element's data.
 */
#include "components/rich/IWZQJQCrop.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQReadyScripts.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWBaseControl.h"

namespace zq {

namespace {

/// The compact JSON array of a rectangle's corners: "[10,20,110,220]".
std::string CornersArray(int ALeft, int ATop, int ARight, int ABottom) {
  return TZQScriptWriter("[")
      .Int(ALeft)
      .Code(",")
      .Int(ATop)
      .Code(",")
      .Int(ARight)
      .Code(",")
      .Int(ABottom)
      .Code("]")
      .Take();
}

/// A posted coordinate: a missing member reads as 0, a number is rounded to
/// the nearest integer; anything else (text, a number out of range) none.
std::optional<int> PostedCoordinate(const ISuperObject& ACoords, std::string_view AName) {
  ISuperObject v = ACoords->AsObject()->GetO(AName);
  if (!v) return 0;
  const TSuperType type = v->GetDataType();
  if (type == stInt) {
    const rtl::Int64 i = v->AsInteger();
    // The test is made on the 64-bit value, before narrowing: 3000000000 answers none instead of
    // wrapping to a negative corner.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }
  if (type != stDouble && type != stCurrency) return std::nullopt;
  // Halves round away from zero: 10.5 becomes 11 and -2.5 becomes -3.
  const double d = std::round(v->AsDouble());
  // Checked while still a double, because converting a value outside int's range is undefined. NaN
  // needs isfinite: both comparisons are false for it.
  if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

/// A size member left out while both its values are 0: Jcrop reads an
/// array it is given ([0,0] as a true size would scale everything to 0).
bool SizeValue(TIWZQJQCropSize* ASize) { return ASize->IsEmpty(); }

}  // namespace

// ===========================================================================
// Sizes and rectangles
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCropSize, "IWZQJQCrop") { ZQ_OPTION_PUBLISH(c, ZQ_CROP_SIZE_OPTIONS); }

// An array carries no member names, so the order of the rows in the option table is what tells
// width from height.
void TIWZQJQCropSize::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CROP_SIZE_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQCropRect, "IWZQJQCrop") { ZQ_OPTION_PUBLISH(c, ZQ_CROP_RECT_OPTIONS); }

// As with the size, the row order of the table gives the corners their places: left, top, right,
// bottom.
void TIWZQJQCropRect::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CROP_RECT_OPTIONS);
}

// The corners are stored as given, neither swapped nor clipped. Four zeros are the mark for no
// selection that IsEmpty tests.
void TIWZQJQCropRect::SetRect(int ALeft, int ATop, int ARight, int ABottom) {
  SetLeft(ALeft);
  SetTop(ATop);
  SetRight(ARight);
  SetBottom(ABottom);
}

// ===========================================================================
// TIWZQJQCropOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCropOptions, "IWZQJQCrop") { ZQ_OPTION_PUBLISH(c, ZQ_CROP_OPTIONS); }

void TIWZQJQCropOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The option table's default stays 0, so the 1 is an explicit value on each new object and not a
  // change of the default.
  SetAspectRatio(1);
}

void TIWZQJQCropOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_CROP_OPTIONS);
}

void TIWZQJQCropOptions::SetBgOpacity(double AValue) {
  // Both ends are accepted. The check stands in a setter of its own, which the option table asks
  // for with Setter where the other rows have Auto.
  if (AValue < 0 || AValue > 1) throw EIWZQJQuery("BgOpacity accepted values are [0..1]");
  SetDoubleValue(coBgOpacity, AValue);
}

// Null when the options have no crop as owner; CoordsFixedScript and ApiCall test for that.
TIWZQJQCustomCrop* TIWZQJQCropOptions::GetCrop() const { return OwnerOf<TIWZQJQCustomCrop>(); }

// True leaves setSelect out of the literal, so Jcrop starts without a selection. Only four zeros
// count as none: the corners 50,50,50,50 are still written.
bool TIWZQJQCropOptions::SelectionValue(TIWZQJSon* AOptions, const ISuperObject&) {
  return static_cast<TIWZQJQCropOptions*>(AOptions)->GetSelection()->IsEmpty();
}

// One value is enough to keep the member: a width of 0 with a height of 50 is written as [0,50].
bool TIWZQJQCropOptions::MinSizeValue(TIWZQJSon* AOptions, const ISuperObject&) {
  return SizeValue(static_cast<TIWZQJQCropOptions*>(AOptions)->GetMinSize());
}

bool TIWZQJQCropOptions::MaxSizeValue(TIWZQJSon* AOptions, const ISuperObject&) {
  return SizeValue(static_cast<TIWZQJQCropOptions*>(AOptions)->GetMaxSize());
}

bool TIWZQJQCropOptions::TrueSizeValue(TIWZQJSon* AOptions, const ISuperObject&) {
  return SizeValue(static_cast<TIWZQJQCropOptions*>(AOptions)->GetTrueSize());
}

std::string TIWZQJQCropOptions::CoordsFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  // Puts this text in front of the handler's other script, so the hidden input already holds the
  // new coordinates when a server call posts it.
  ABefore = true;
  TIWZQJQCustomCrop* crop = static_cast<TIWZQJQCropOptions*>(AOptions)->GetCrop();
  if (!crop) return {};
  // The script written below calls JSON.stringify.
  crop->SetNeedsJSONJs(true);
  const std::string input = crop->GetCoordsInputName();
  TIWZQJScript lines;
  // The input's selector as the page has always written it: the name in
  // double quotes inside a single-quoted selector.
  lines.Add(TZQScriptWriter(" var inp=")
                .Code(TZQPart::Select("input[name=\"" + input + "\"]", '\'').Code())
                .Code(";")
                .Take());
  lines.Add(" inp.val(JSON.stringify(coords,null));");
  // Setting a value through jQuery's val() fires no change event, so the input has to be reported
  // as changed by hand.
  lines.Add(TZQScriptWriter(" AddChangedControl(").Str(input).Code(");").Take());
  // A non-empty id also proves that the preview control is set, since GetPreviewImageID answers ""
  // without one; p is therefore not null in this block.
  if (const std::string preview = crop->GetPreviewImageID(); !preview.empty()) {
    vcl::TControl* p = crop->GetPreviewImage();
    // Keeps the two divisions below from dividing by zero when the selection has no width or
    // height.
    lines.Add(" if (coords.w && coords.h) {");
    // The scale that makes the selected part fill the preview. With a preview 100 wide and a
    // selection 50 wide, rx is 2; a crop 300 wide then gives a picture 600px wide, and a selection
    // starting at x = 20 moves it by -40px. The control sizes are fixed numbers in the script,
    // taken when it is written.
    lines.Add(TZQScriptWriter("  var rx = ").Int(p->GetWidth()).Code(" / coords.w;").Take());
    lines.Add(TZQScriptWriter("  var ry = ").Int(p->GetHeight()).Code(" / coords.h;").Take());
    lines.Add(TZQScriptWriter("  ")
                  .Code(TZQPart::Id(preview).Code())
                  .Code(".removeAttr(\"width\").removeAttr(\"height\").css({")
                  .Take());
    lines.Add(TZQScriptWriter("   width: Math.round(rx * ").Int(crop->GetWidth()).Code(") + \"px\",").Take());
    lines.Add(TZQScriptWriter("   height: Math.round(ry * ").Int(crop->GetHeight()).Code(") + \"px\",").Take());
    // The negative margins shift the enlarged picture left and up until the selection's top left
    // corner lies in the preview's corner.
    lines.Add("   marginLeft: \"-\" + Math.round(rx * coords.x) + \"px\",");
    lines.Add("   marginTop: \"-\" + Math.round(ry * coords.y) + \"px\"");
    lines.Add("  });");
    lines.Add(" }");
  }
  return lines.GetText();
}

// The API object is fetched from the element's data on each call, not kept in a script variable,
// so a call still finds the current one after ChangeScript has made Jcrop again.
std::string TIWZQJQCropOptions::ApiCall(const std::string& ACall) {
  TIWZQJQCustomCrop* crop = GetCrop();
  return TZQScriptWriter(crop ? crop->GetIDJQuery() : std::string())
      .Code(".data(\"Jcrop\")")
      .Code(ACall)
      .Take();
}

std::string TIWZQJQCropOptions::jsSetSelect(int ALeft, int ATop, int ARight, int ABottom) {
  // The server's copy changes as soon as the text is asked for, whether or not the caller sends
  // it. Later renders therefore start with this rectangle.
  GetSelection()->SetRect(ALeft, ATop, ARight, ABottom);
  return ApiCall(".setSelect( " + CornersArray(ALeft, ATop, ARight, ABottom) + ")");
}

std::string TIWZQJQCropOptions::jsSetSelect(TIWZQJQCropRect* ARect) {
  // The corners are passed on as plain numbers, so ARect may be the Selection object itself.
  return jsSetSelect(ARect->GetLeft(), ARect->GetTop(), ARect->GetRight(), ARect->GetBottom());
}

void TIWZQJQCropOptions::SetSelect(int ALeft, int ATop, int ARight, int ABottom) {
  ZQSendStatements(this, jsSetSelect(ALeft, ATop, ARight, ABottom) + ";");
}

void TIWZQJQCropOptions::SetSelect(TIWZQJQCropRect* ARect) { ZQSendStatements(this, jsSetSelect(ARect) + ";"); }

// Unlike jsSetSelect this leaves the server's Selection alone; that follows when the browser posts
// its coordinates and SetValue reads them.
std::string TIWZQJQCropOptions::jsAnimateTo(int ALeft, int ATop, int ARight, int ABottom) {
  return ApiCall(".animateTo( " + CornersArray(ALeft, ATop, ARight, ABottom) + ")");
}

std::string TIWZQJQCropOptions::jsAnimateTo(TIWZQJQCropRect* ARect) {
  return jsAnimateTo(ARect->GetLeft(), ARect->GetTop(), ARect->GetRight(), ARect->GetBottom());
}

void TIWZQJQCropOptions::AnimateTo(int ALeft, int ATop, int ARight, int ABottom) {
  ZQSendStatements(this, jsAnimateTo(ALeft, ATop, ARight, ABottom) + ";");
}

void TIWZQJQCropOptions::AnimateTo(TIWZQJQCropRect* ARect) { ZQSendStatements(this, jsAnimateTo(ARect) + ";"); }

std::string TIWZQJQCropOptions::jsReleaseSel() {
  // Four zeros make the selection empty, so SelectionValue also keeps it out of the next literal.
  // As in jsSetSelect, this happens even if the text is not sent.
  GetSelection()->SetRect(0, 0, 0, 0);
  return ApiCall(".release()");
}

void TIWZQJQCropOptions::ReleaseSel() { ZQSendStatements(this, jsReleaseSel() + ";"); }

// Answers a value for other browser script to use, so there is no sending form beside it; the same
// goes for jsTellScaled.
std::string TIWZQJQCropOptions::jsTellSelect() { return ApiCall(".tellSelect()"); }

std::string TIWZQJQCropOptions::jsTellScaled() { return ApiCall(".tellScaled()"); }

std::string TIWZQJQCropOptions::jsDisable() { return ApiCall(".disable()"); }

void TIWZQJQCropOptions::Disable() { ZQSendStatements(this, jsDisable() + ";"); }

std::string TIWZQJQCropOptions::jsEnable() { return ApiCall(".enable()"); }

std::string TIWZQJQCropOptions::jsDestroy() { return ApiCall(".destroy()"); }

void TIWZQJQCropOptions::Enable() { ZQSendStatements(this, jsEnable() + ";"); }

// ===========================================================================
// TIWZQJQCustomCrop
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomCrop, "IWZQJQCrop") {}

RTL_DEFINE_CLASS(TIWZQJQCrop, "IWZQJQCrop") {
  // Stored only once the option object exists.
  c.Prop("JQCropOptions", &TIWZQJQCrop::GetJQCropOptions, &TIWZQJQCrop::SetJQCropOptions)
      .Stored(&TIWZQJQCrop::HasJQCropOptions);
  c.Prop("PreviewImage", &TIWZQJQCrop::GetPreviewImage, &TIWZQJQCrop::SetPreviewImage);
  // Read-only and not stored, because it is derived from PreviewImage.
  c.Prop("PreviewImageID", &TIWZQJQCrop::GetPreviewImageID).Stored(false);
}

TIWZQJQCustomCrop::~TIWZQJQCustomCrop() {
  // Goes through the setter to withdraw the free notification; otherwise the preview would later
  // notify a destroyed crop.
  SetPreviewImage(nullptr);
  FCropOptions.Free();
}

void TIWZQJQCustomCrop::SetPreviewImage(vcl::TControl* AValue) {
  // Setting the same control again must not register a second notification.
  if (AValue == FPreviewImage) return;
  // Checked before anything changes, so a refused control leaves the old preview and its
  // notification in place. Null skips the test and clears the preview.
  if (AValue && !dynamic_cast<iw::IIWHTML40Control*>(static_cast<rtl::TObject*>(AValue)))
    throw EIWZQJQuery(rtl::Format("Control \"%s\" is not a valid IWControl!", {AValue->GetName()}));
  if (FPreviewImage) FPreviewImage->RemoveFreeNotification(this);
  FPreviewImage = AValue;
  if (FPreviewImage) FPreviewImage->FreeNotification(this);
}

std::string TIWZQJQCustomCrop::GetPreviewImageID() {
  if (!FPreviewImage) return {};
  // The library's own image needs the name of its img element, because the script resizes and
  // shifts the picture itself.
  if (auto* image = dynamic_cast<TIWZQJQCustomImage*>(static_cast<rtl::TObject*>(FPreviewImage)))
    return image->GetJQHTMLName();
  return ZQGetCtrlHTMLName(FPreviewImage);
}

void TIWZQJQCustomCrop::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQImage::Notification(AComponent, AOperation);
  // The preview is being destroyed, so the pointer is dropped before a later render could read its
  // size or name.
  if (AOperation == rtl::opRemove && AComponent == FPreviewImage) FPreviewImage = nullptr;
}

iw::TIWHTMLTagPtr TIWZQJQCustomCrop::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQImage::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase,
                std::string("jqcrop/") + (ZQJavascriptDebug() ? "jquery.Jcrop.css" : "jquery.Jcrop.min.css"),
                IsDesigning());
  return result;
}

void TIWZQJQCustomCrop::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQImage::GetInputControlNames(AList);
  // The same name is compared in SetValueByName and written into the browser script; all three
  // take it from GetCoordsInputName.
  AList->Add(GetCoordsInputName());
}

void TIWZQJQCustomCrop::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQImage::SetValueByName(AName, AValue);
  // The base sees each name first; only the coordinates input, compared without regard to case, is
  // taken as a selection.
  if (rtl::SameText(AName, GetCoordsInputName())) SetValue(AValue);
}

void TIWZQJQCustomCrop::SetValue(const std::string& AValue) {
  TIWZQJQImage::SetValue(AValue);
  if (AValue.empty()) return;
  ISuperObject coords = TSuperObject::ParseString(AValue, false, false);
  if (!coords || coords->GetDataType() != stObject) return;
  // Every corner is read before anything changes: a bad one leaves the
  // selection as it was.
  const std::optional<int> x = PostedCoordinate(coords, "x"), y = PostedCoordinate(coords, "y"),
                           x2 = PostedCoordinate(coords, "x2"), y2 = PostedCoordinate(coords, "y2");
  if (!x || !y || !x2 || !y2) return;
  // {"x":10.4,"y":20,"x2":110.6,"y2":220} is stored as 10, 20, 111, 220. SetRect is used and not
  // SetSelect, which would queue a call for a rectangle the browser already shows.
  GetJQCropOptions()->GetSelection()->SetRect(*x, *y, *x2, *y2);
}

void TIWZQJQCustomCrop::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQImage::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jqcrop/jquery.Jcrop.js" : "jqcrop/jquery.Jcrop.min.js");
  AList->Add("jqcrop/jquery.color.js");
}

std::string TIWZQJQCustomCrop::GetRenderScript() {
  // The image's plugins in a ready function of their own, then Jcrop's.
  TIWZQJScript image, lines;
  // The qualified call writes the image's part alone; the unqualified one below runs this class's
  // override. The null list means a first render.
  TIWZQJQImage::WriteWidgetScript(&image, nullptr);
  WriteWidgetScript(&lines, nullptr);
  return ZQReadyScript(ZQLinesText(TZQBreaks::AfterEach, image)) + ZQIndentedReadyScript(JQueryReady(true), lines);
}

void TIWZQJQCustomCrop::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // In a callback Jcrop must not be started a second time, so only the image's changes are
  // written.
  if (AChanged) return TIWZQJQImage::WriteWidgetScript(AScript, AChanged);
  TIWZQJQCropOptions* o = GetJQCropOptions();
  ISuperObject json = o->GetJSon();
  // Without settings Jcrop still gets an empty object literal.
  const std::string literal = json ? json->AsJSon(o->JSonIdent(), o->JSonEscape(), o->JSonNameQuote()) : "{}";
  TZQWidgetOps(AScript).At(TZQPart::Element(this)).Method("Jcrop", {TZQValue::Code(literal)});
}

std::string TIWZQJQCustomCrop::ChangeScript(TImageChange AChange) {
  if (AChange != icPicture) return TIWZQJQImage::ChangeScript(AChange);
  // Jcrop is made again around the new picture.
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  // The order matters: destroy needs the API object of the running Jcrop, the base then sets the
  // new source, and the new Jcrop is built last. Its literal is made from the current options, so
  // it carries the selection the server holds.
  return GetJQCropOptions()->jsDestroy() + ";" + TIWZQJQImage::ChangeScript(AChange) +
         ZQLinesText(TZQBreaks::None, lines);
}

std::string TIWZQJQCustomCrop::GetPluginDestroyJs() {
  return TIWZQJQImage::GetPluginDestroyJs() + GetJQCropOptions()->jsDestroy() + ";";
}

}  // namespace zq
