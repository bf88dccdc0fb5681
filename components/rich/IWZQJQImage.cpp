/*
 * Renders an image control as an img element inside an outer region and keeps it in step with
 * server state. A full render builds the tag and its styles, then writes the plugin start-up
 * script; during a callback, title and picture changes are marked in a shared change set and
 * written later as short scripts. Picture, click handler and plugin options are created on first
 * use, so render code tests whether they exist before touching them. With a data link, field bytes
 * become a session cache file whose URL feeds the same picture object.
 */
#include "components/rich/IWZQJQImage.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

#include <cmath>
#include <utility>

#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/db/DB.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// The extension a picture's first bytes tell ("" for none we know).
std::string PictureExtension(const std::string& AData) {
  // Only the leading bytes are compared, so data shorter than a signature simply fails that test
  // and falls through to the next one.
  if (AData.rfind("\x89PNG", 0) == 0) return ".png";
  if (AData.rfind("\xFF\xD8", 0) == 0) return ".jpg";
  if (AData.rfind("GIF8", 0) == 0) return ".gif";
  if (AData.rfind("BM", 0) == 0) return ".bmp";
  // Unrecognised data, empty data included, still gets an extension, so the temp file name built
  // from it is complete.
  return ".tmp";
}

// Indexed by TIWZQJQImageAlignment, so the order must follow that enum: ialMiddle is 3 and gives
// "middle". A new enum value needs an entry at the same position.
const char* const kAlignNames[] = {"", "left", "right", "middle", "top", "bottom"};

}  // namespace

// Fills the box along the picture's longer side first, then switches to the other side if the
// result overflows. A 300x200 picture in a 300x100 box starts as 300x200, is too high, and ends as
// 150x100.
std::string ZQImageFitStyle(int AWidth, int AHeight, int ABoxWidth, int ABoxHeight) {
  // An unknown or zero size gives no style at all; this also keeps the ratio below from dividing
  // by zero.
  if (AWidth <= 0 || AHeight <= 0) return {};
  const double r = static_cast<double>(AWidth) / AHeight;
  int w = 0, h = 0;
  if (AWidth > AHeight) {
    w = ABoxWidth;
    // Fractions are cut, not rounded, so the result stays within the box: 300x200 into 100x100
    // gives a height of 66, from 66.67.
    h = static_cast<int>(std::trunc(ABoxWidth / r));
    if (h > ABoxHeight) {
      h = ABoxHeight;
      w = static_cast<int>(std::trunc(ABoxHeight * r));
    }
  } else {
    // Squares come here too. A 100x200 picture in a 50x200 box starts as 100x200, is too wide, and
    // ends as 50x100.
    h = ABoxHeight;
    w = static_cast<int>(std::trunc(ABoxHeight * r));
    if (w > ABoxWidth) {
      w = ABoxWidth;
      h = static_cast<int>(std::trunc(ABoxWidth / r));
    }
  }
  return "width:" + std::to_string(w) + "px;height:" + std::to_string(h) + "px;";
}

// ===========================================================================
// TIWZQJQImageZoomerOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQImageZoomerOptions, "IWZQJQImage") {
  ZQ_OPTION_PUBLISH(c, ZQ_IMAGE_ZOOMER_OPTIONS);
  // Target is not part of the option table, so publishing, copying, resetting and writing it to
  // JSON are each done by hand in this class.
  c.Prop("Target", &TIWZQJQImageZoomerOptions::GetTarget, &TIWZQJQImageZoomerOptions::SetTarget);
}

void TIWZQJQImageZoomerOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_IMAGE_ZOOMER_OPTIONS);
}

// The target is not owned. Registering the image for its free notification lets
// TIWZQJQCustomImage::Notification clear the pointer before it dangles; null just clears it.
void TIWZQJQImageZoomerOptions::SetTarget(vcl::TControl* AValue) {
  FTarget = AValue;
  if (auto* image = OwnerOf<TIWZQJQCustomImage>(); image && AValue) AValue->FreeNotification(image);
}

// Adds the target to the table's options. Without a target, or when it has no HTML name, the base
// result is returned as it is, which may be null; callers must allow for that.
ISuperObject TIWZQJQImageZoomerOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  const std::string id = FTarget ? ZQGetCtrlHTMLName(FTarget) : std::string();
  if (id.empty()) return json;
  if (!json) json = SO("{}");
  // The value is a jQuery element expression, so it goes in as script and not as a quoted string.
  json->AsObject()->PutO("target", ISuperObject(new TSuperObject(ZQGetJQueryElem(id), true)));
  return json;
}

void TIWZQJQImageZoomerOptions::Assign(rtl::TPersistent* Source) {
  TIWZQJSon::Assign(Source);
  // Goes through SetTarget, not a plain pointer copy, so that this object's own image is
  // registered with the target as well.
  if (auto* src = dynamic_cast<TIWZQJQImageZoomerOptions*>(Source)) SetTarget(src->FTarget);
}

void TIWZQJQImageZoomerOptions::ResetProps() {
  TIWZQJSon::ResetProps();
  FTarget = nullptr;
}

std::string TIWZQJQImageZoomerOptions::GetZoomerJSFile() const {
  return ZQJavascriptDebug() ? "imageZoom/jquery.zoom.js" : "imageZoom/jquery.zoom.min.js";
}

std::string TIWZQJQImageZoomerOptions::InitPluginJS() {
  auto* image = OwnerOf<TIWZQJQCustomImage>();
  ISuperObject json = GetJSon();
  // With no options set the JSON can be null; the plugin is then started with an empty object, as
  // in zoom({}).
  const std::string options = json ? json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : "{}";
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // Zoom is bound to the outer element, not the img. GetPluginDestroyJs must address the same
    // element to undo it.
    ops.At(TZQPart::Id(image ? image->GetHTMLName() : std::string())).Method("zoom", {TZQValue::Code(options)});
  });
}

// ===========================================================================
// Drag, drop and resize on the outer element
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQImageDragOptions, "IWZQJQImage") {}
RTL_DEFINE_CLASS(TIWZQJQImageDropOptions, "IWZQJQImage") {}
RTL_DEFINE_CLASS(TIWZQJQImageResizeOptions, "IWZQJQImage") {}

// The image's own GetJQHTMLName is the img's id, ending in "_IMG"; these three overrides point the
// interactions at the surrounding element instead.
std::string TIWZQJQImageDragOptions::GetJQHTMLName() { return ZQOuterElementName(this); }
std::string TIWZQJQImageDropOptions::GetJQHTMLName() { return ZQOuterElementName(this); }
std::string TIWZQJQImageResizeOptions::GetJQHTMLName() { return ZQOuterElementName(this); }

// ===========================================================================
// TIWZQJQCustomImage
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomImage, "IWZQJQImage") {}

RTL_DEFINE_CLASS(TIWZQJQImage, "IWZQJQImage") {
  // The Stored checks only look at whether the object exists. Asking the getter instead would
  // create an empty picture just by testing for one.
  c.Prop("Picture", &TIWZQJQImage::GetPicture, &TIWZQJQImage::SetPicture).Stored(&TIWZQJQImage::HasPicture);
  // The defaults given here have to agree with the initial values of the fields in the class, or a
  // property left alone would differ from its declared default.
  c.Prop("AutoImageSize", &TIWZQJQImage::GetAutoImageSize, &TIWZQJQImage::SetAutoImageSize).Default(false);
  c.Prop("Enabled", [](TIWZQJQImage* i) { return i->GetEnabled(); },
         [](TIWZQJQImage* i, bool v) { i->SetEnabled(v); })
      .Default(true);
  c.Prop("OnClick", &TIWZQJQImage::GetOnClick, &TIWZQJQImage::SetOnClick).Stored(&TIWZQJQImage::HasOnClick);
  c.Prop("Title", &TIWZQJQImage::GetTitle, &TIWZQJQImage::SetTitle).Default(std::string());
  c.Prop("ForceCreateDOMElem", &TIWZQJQImage::GetForceCreateDOMElem, &TIWZQJQImage::SetForceCreateDOMElem)
      .Default(true);
  c.Prop("ImageCss", &TIWZQJQImage::GetImageCss, &TIWZQJQImage::SetImageCss).Default(std::string());
  c.Prop("Proportional", &TIWZQJQImage::GetProportional, &TIWZQJQImage::SetProportional).Default(false);
  c.Prop("Center", &TIWZQJQImage::GetCenter, &TIWZQJQImage::SetCenter).Default(false);
  c.Prop("PreviewOptions", &TIWZQJQImage::GetPreviewOptions, &TIWZQJQImage::SetPreviewOptions)
      .Stored(&TIWZQJQImage::HasPreviewOptions);
  c.Prop("ZoomOptions", &TIWZQJQImage::GetZoomOptions, &TIWZQJQImage::SetZoomOptions)
      .Stored(&TIWZQJQImage::HasZoomOptions);
}

TIWZQJQCustomImage::TIWZQJQCustomImage(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // FAutoImageSize is still false at this point, so the SetBounds override lets the 100x100 start
  // size through.
  SetBounds(GetLeft(), GetTop(), 100, 100);
  SetClip(false);
}

TIWZQJQCustomImage::~TIWZQJQCustomImage() {
  // These objects are ended through Free; releasing the pointer first keeps the unique_ptr from
  // deleting them a second time.
  if (TIWZQFunc* f = FOnClick.release()) f->Free();
  if (TIWZQPicture* p = FPicture.release()) p->Free();
}

// Creates the picture on demand and hooks its change event to PictureChanged. Calling this makes
// HasPicture true from then on, so code that only wants to look should test FPicture.
TIWZQPicture* TIWZQJQCustomImage::GetPicture() {
  if (!FPicture) {
    FPicture.reset(rtl::Create<TIWZQPicture>(static_cast<rtl::TPersistent*>(this), GetHTMLName(), false,
                                             std::string()));
    FPicture->SetOnChange(rtl::TNotifyEvent(this, &TIWZQJQCustomImage::PictureChanged));
  }
  return FPicture.get();
}

void TIWZQJQCustomImage::SetPicture(TIWZQPicture* AValue) {
  // The value is copied, so the caller keeps its own object. Assigning the control's own picture
  // back to it does nothing.
  if (AValue != FPicture.get()) GetPicture()->Assign(AValue);
}

TIWZQFunc* TIWZQJQCustomImage::GetOnClick() {
  if (!FOnClick) FOnClick.reset(rtl::Create<TIWZQFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnClick")));
  return FOnClick.get();
}

void TIWZQJQCustomImage::SetOnClick(TIWZQFunc* AValue) {
  if (AValue != FOnClick.get()) GetOnClick()->Assign(AValue);
}

TIWZQJQImagePreviewOptions* TIWZQJQCustomImage::GetPreviewOptions() {
  return FPreviewOptions.Get(this, "PreviewOptions");
}

void TIWZQJQCustomImage::SetPreviewOptions(TIWZQJQImagePreviewOptions* AValue) {
  GetPreviewOptions()->Assign(AValue);
}

// Turning it on takes over the picture's size once, if there is a picture: a 100x100 control with
// a 640x480 picture becomes 640x480. Turning it off keeps the current size and lets the size be
// rendered again.
void TIWZQJQCustomImage::SetAutoImageSize(bool AValue) {
  if (AValue == FAutoImageSize) return;
  if (AValue && FPicture && !FPicture->GetEmpty()) {
    FAutoImageSize = false;  // let the size through once
    SetBounds(GetLeft(), GetTop(), FPicture->GetWidth(), FPicture->GetHeight());
  }
  // Must come after the resize, because SetBounds ignores width and height as soon as this flag is
  // true.
  FAutoImageSize = AValue;
  GetStyleRenderOptions()->SetRenderSize(!AValue);
  PictureChanged();
}

void TIWZQJQCustomImage::SetTitle(const std::string& AValue) {
  FTitle = AValue;
  ChangeInBrowser(icTitle);
}

// Only the kind of change is marked, not its value. ChangeScript reads the title or source when
// the answer is written, so the last value set in a callback is the one sent.
void TIWZQJQCustomImage::ChangeInBrowser(TImageChange AChange) {
  // Outside a callback nothing needs queuing: the next full render reads the current fields
  // itself.
  if (!SendAjaxResponse()) return;
  FChanges.Mark(nullptr, AChange);
  ZQQueueChanges(this, this);
}

std::string TIWZQJQCustomImage::ChangeScript(TImageChange AChange) {
  if (AChange == icPicture) return jsAjaxSetImageSource(rtl::Trim(GetPicture()->GetSrc()), false);
  // The title goes in as a string literal: it never becomes code.
  return TZQScriptWriter(GetIDJQuery()).Code(".attr(\"title\",").Str(FTitle).Code(");").Take();
}

// Only the design view is refreshed; no script is queued. In a running page the new value shows up
// with the next render or the next source change.
void TIWZQJQCustomImage::SetProportional(bool AValue) {
  FProportional = AValue;
  PictureChanged();
}

void TIWZQJQCustomImage::SetCenter(bool AValue) {
  FCenter = AValue;
  PictureChanged();
}

void TIWZQJQCustomImage::SetEnabled(bool AValue) {
  // Setting the same value again raises no event; a real change is stored first, so the handler
  // already sees the new state.
  if (AValue == GetEnabled()) return;
  TIWZQJQContainer::SetEnabled(AValue);
  if (FOnStateChanged.Assigned()) FOnStateChanged(this, AValue);
}

void TIWZQJQCustomImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Keeps the current width and height and takes only the position, so layout code cannot stretch
  // a control that follows its picture.
  if (FAutoImageSize)
    TIWZQJQContainer::SetBounds(ALeft, ATop, GetWidth(), GetHeight());
  else
    TIWZQJQContainer::SetBounds(ALeft, ATop, AWidth, AHeight);
}

std::string TIWZQJQCustomImage::jsAjaxSetImageSource(const std::string& ASrc, bool AJSVar) {
  TIWZQJScript lines;
  lines.Add(TZQScriptWriter("var $el = ").Code(TZQPart::Element(this).Code()).Code(";").Take());
  lines.Add("");
  // Written ahead of the src assignment because it asks for a resize on load, and the load is
  // started by the new source.
  if (FProportional) {
    lines.Add(TZQScriptWriter("$el.resizeProportional({\"resizeOnLoad\":true,\"$container\":")
                  .Code(TZQPart::Id(GetHTMLName()).Code())
                  .Code("});")
                  .Take());
  }
  // With AJSVar the text is placed unquoted and must be a valid script expression. Otherwise a.png
  // comes out as $el.attr("src","a.png");
  TZQScriptWriter src("$el.attr(\"src\",");
  if (AJSVar)
    src.Code(ASrc);
  else
    src.Str(ASrc);
  lines.Add(src.Code(");").Take());
  return ZQLinesText(TZQBreaks::Between, lines);
}

void TIWZQJQCustomImage::PictureChanged(rtl::TObject*) {
  if (IsDesigning()) DesignTimeRefresh();
}

void TIWZQJQCustomImage::SaveImage(const std::string& AFileName) {
  if (FPicture) FPicture->SaveImage(AFileName);
}

std::string TIWZQJQCustomImage::SizeStyle() {
  // The fit can be computed here only when the server holds the graphic and so knows its size. A
  // 200x100 graphic in a 100x100 control gives width 100px and height 50px.
  if (!FAutoImageSize && FProportional && FPicture && FPicture->GetGraphic() && !FPicture->GetEmpty())
    return ZQImageFitStyle(FPicture->GetWidth(), FPicture->GetHeight(), GetWidth(), GetHeight());
  // Fills the control. With automatic size or centring no style is written, leaving the img at its
  // natural size, since an img at full width would leave nothing to centre.
  if (!FAutoImageSize && !FCenter) return "width:100%;height:100%;";
  return {};
}

iw::TIWHTMLTagPtr TIWZQJQCustomImage::GetHtmlTag(iw::TIWCompContext&) {
  std::string src = FPicture ? FPicture->GetSrc() : std::string();
  // The placeholder keeps an img with the expected id in the page, so a later callback has an
  // element whose source it can replace.
  if (src.empty() && FForceCreateDOMElem) src = ZQGetLink(ZQCssUrlBase, "blank.gif", false, false, true, true);
  // No picture and no forced element means no tag; callers get null.
  if (src.empty()) return nullptr;
  iw::TIWHTMLTagPtr tag = iw::TIWHTMLTag::CreateTag("img");
  tag->AddStringParam("src", src);
  tag->AddStringParam("id", GetJQHTMLName());
  if (!FImageCss.empty()) tag->AddStringParam("class", FImageCss);
  if (const std::string style = SizeStyle(); !style.empty()) tag->AddStringParam("style", style);
  if (!FTitle.empty()) tag->AddStringParam("title", FTitle);
  if (FOnClick && FOnClick->GetHasScript()) tag->AddStringParam("onclick", FOnClick->ScriptToHTML());
  if (FAlignment != ialNone) tag->AddStringParam("align", kAlignNames[FAlignment]);
  return tag;
}

std::string TIWZQJQCustomImage::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQContainer::RenderStyle(AContext);
  // The size belongs to the picture in this mode, so it is taken out of the region's style.
  if (FAutoImageSize) style = RemoveIWSize(style);
  if (FCenter) style = ZQInsertSemiColon(rtl::Trim(style)) + "text-align:center;";
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQCustomImage::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (tag && FCenter) tag->AddStringParam("style", "text-align:center;");
  return tag;
}

std::string TIWZQJQCustomImage::GetRenderScript() { return ZQWidgetRenderScript(this); }

void TIWZQJQCustomImage::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A change list means a callback answer: only the queued marks are written, and Take hands them
  // over. Without one this is a full render.
  if (AChanged) {
    // One text, each change's statements after the other as they have always gone out.
    std::string text;
    for (const TZQChangeSet::TMark& m : FChanges.Take()) text += ChangeScript(static_cast<TImageChange>(m.Row));
    if (!text.empty()) TZQWidgetOps(AScript).Splice(std::move(text));
    return;
  }
  // The freshly rendered tag already carries the current source and title, so marks left over
  // would only repeat them.
  FChanges.Clear();
  // The plugins' start-up calls run on in one entry of the ready function.
  if (std::string plugins = PluginsScript(); !plugins.empty()) TZQWidgetOps(AScript).Splice(std::move(plugins));
}

std::string TIWZQJQCustomImage::PluginsScript() {
  std::string parts;
  // Counterpart of SizeStyle: with only a URL the server cannot compute the fit, so the browser
  // has to do it.
  if (FProportional && FPicture && !FPicture->GetGraphic() && !FPicture->GetSrc().empty())
    parts += jsResizeProportional();
  // The preview and zoom plugins start only in a running page. Peek is used so that rendering does
  // not create option objects nobody set.
  if (!IsDesigning()) {
    if (FPreviewOptions.Has() && FPreviewOptions.Peek()->GetEnable()) parts += FPreviewOptions.Peek()->InitPluginJS();
    if (FZoomOptions.Has() && FZoomOptions.Peek()->GetEnable()) parts += FZoomOptions.Peek()->InitPluginJS();
  }
  return parts;
}

std::string TIWZQJQCustomImage::jsResizeProportional() {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Method("resizeProportional"); });
}

std::string TIWZQJQCustomImage::GetAfterResizeScript() {
  if (!FProportional) return {};
  // The hook runs on the control's client object, not on an element: the
  // picture is fitted again from its own natural size.
  return jsResizeProportional();
}

void TIWZQJQCustomImage::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // Uses the same Has and GetEnable tests as PluginsScript, so each plugin started there has its
  // file loaded. Change both together.
  if (FPreviewOptions.Has() && FPreviewOptions.Peek()->GetEnable())
    AList->Add(FPreviewOptions.Peek()->ImagePreviewJSFile());
  if (FZoomOptions.Has() && FZoomOptions.Peek()->GetEnable()) AList->Add(FZoomOptions.Peek()->GetZoomerJSFile());
}

std::string TIWZQJQCustomImage::GetPluginDestroyJs() {
  std::string result = TIWZQJQContainer::GetPluginDestroyJs();
  if (FZoomOptions.Has() && FZoomOptions.Peek()->GetEnable())
    result += TZQWidgetOps::Text(
        [&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetHTMLName())).Method("trigger", {TZQValue::Str("zoom.destroy")}); });
  return result;
}

void TIWZQJQCustomImage::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  // Other senders are left to the base class; only the control's own picture leads to a new img
  // source.
  if (FPicture && Sender == FPicture.get()) ChangeInBrowser(icPicture);
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

void TIWZQJQCustomImage::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink());
  db::TDataSource* source = link ? link->GetDataSource() : nullptr;
  db::TDataSet* data = source ? source->GetDataSet() : nullptr;
  // Without a data set the picture is cleared but Enabled keeps its last value; otherwise Enabled
  // follows whether the data set is active.
  if (!data) {
    GetPicture()->SetUrl("");
    return;
  }
  SetEnabled(data->GetActive());
  FieldTest();
  // Raised after FieldTest, so a handler sees the field's picture in place and can still replace
  // it.
  if (link->GetOnUpdateControl().Assigned()) link->GetOnUpdateControl()(this);
}

void TIWZQJQCustomImage::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink());
  // While the data set has its controls disabled, record moves do not rewrite the picture file.
  if (!link || !link->GetControlsEnabled()) return;
  FieldTest();
  if (link->GetOnUpdateControl().Assigned()) link->GetOnUpdateControl()(this);
}

void TIWZQJQCustomImage::FieldTest() {
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink());
  db::TField* field = link ? link->GetField() : nullptr;
  // Just these two field types count as pictures; another type is treated like a null field and
  // clears the URL.
  const bool picture = field && (field->GetDataType() == db::ftBlob || field->GetDataType() == db::ftGraphic);
  if (picture && !field->IsNull())
    UpdateFromField();
  else
    GetPicture()->SetUrl("");
}

void TIWZQJQCustomImage::UpdateFromField() {
  auto* link = dynamic_cast<TIWZQFieldDataLink*>(GetDataLink());
  db::TField* field = link ? link->GetField() : nullptr;
  auto* blob = dynamic_cast<db::TBlobField*>(field);
  // A field that is not a blob object leaves the shown picture and its file untouched.
  if (!blob) return;
  auto* graphic = dynamic_cast<db::TGraphicField*>(blob);
  // Graphic fields hand out their picture bytes through their own call; a plain blob's content is
  // used as it is.
  const std::string data = graphic ? graphic->GetPictureBytes() : blob->GetAsString();
  // The file is the session's: served to it alone, for as long as it lives
  // (a page rendered again shows it again); the previous one goes.
  const std::string file = iw::TIWAppCache::NewTempFileName(PictureExtension(data));
  {
    // The inner block closes the stream before the file is handed to the cache, so the content is
    // complete when it is first served.
    rtl::TFileStream out(file, rtl::fmCreate);
    if (!data.empty()) out.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
  }
  const std::string url = iw::TIWAppCache::AddFileToCache(nullptr, file, "", iw::TCacheType::ctSession);
  // The old file goes only once the new one is registered. An exception earlier on leaves the
  // previous file, its name and the shown URL as they were.
  if (!FFieldFile.empty()) iw::TIWAppCache::DeleteCachedFile(FFieldFile);
  FFieldFile = file;
  GetPicture()->SetUrl(url);
}

void TIWZQJQCustomImage::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  FPreviewOptions.Free();
  FZoomOptions.Free();
}

void TIWZQJQCustomImage::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // The target is dying, so the pointer has to be dropped here; otherwise the next GetJSon would
  // ask a destroyed control for its name.
  if (AOperation == rtl::opRemove && FZoomOptions.Has() && FZoomOptions.Peek()->GetTarget() == AComponent)
    FZoomOptions.Peek()->SetTarget(nullptr);
}

}  // namespace zq
