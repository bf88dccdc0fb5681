/*
 * Turns a column's formatter and its format options into the JavaScript that jqGrid runs to draw a
 * cell and to read its value back. Each kind has an options class, chosen by
 * ZQGridFormatOptionsClass; the two picture kinds share TZQGridPictureParts for settings kept
 * outside the registered members. For a script, ZQGridFormatterEnvOf gathers what column and grid
 * provide, ZQGridFormatterFunction picks the writer for the kind, and the writer builds the
 * function in TFormatterLines. Code that only asks about a column's options goes through PeekObj,
 * so that asking does not make them.
 */
#include "components/grid/IWZQJQGridFormatters.h"

#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridNav.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlPosition.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

// The address of links that exist only for their events: following it does nothing. It is also the
// starting HRef of the pictures, and IsHRefStored compares with it, so changing this text changes
// which stored forms carry an HRef.
const char* const ZQGridVoidHRef = "javascript:void(0)";
const char* const ZQGridTimeSrcFormat = "Y-m-d h:i:s";

const TZQStringArray& IWZQJQGridColFormatterNames() {
  // The names run in the same order as the cases of ZQGridFormatOptionsClass, with the empty name
  // of "no formatter" in front. A new kind needs an entry here and a case there.
  static const TZQStringArray names = {"",         "integer", "number",   "currency",  "date",        "time",
                                       "datetime", "email",   "link",     "showlink",  "checkbox",    "select",
                                       "actions",  "image",   "linkclick", "staticimage", "control", "func"};
  return names;
}

TIWZQJQGridColFormatOptionsClass ZQGridFormatOptionsClass(TIWZQJQGridColFormatter AFormatter) {
  switch (AFormatter) {
    case gcfInteger: return TIWZQJQGridColFormatOptionsInteger::StaticClass();
    case gcfNumber: return TIWZQJQGridColFormatOptionsNumber::StaticClass();
    case gcfCurrency: return TIWZQJQGridColFormatOptionsCurrency::StaticClass();
    case gcfDate: return TIWZQJQGridColFormatOptionsDate::StaticClass();
    case gcfTime: return TIWZQJQGridColFormatOptionsTime::StaticClass();
    case gcfDateTime: return TIWZQJQGridColFormatOptionsDateTime::StaticClass();
    case gcfEMail: return TIWZQJQGridColFormatOptionsEmail::StaticClass();
    case gcfLink: return TIWZQJQGridColFormatOptionsLink::StaticClass();
    case gcfShowLink: return TIWZQJQGridColFormatOptionsShowLink::StaticClass();
    case gcfCheckBox: return TIWZQJQGridColFormatOptionsCheckBox::StaticClass();
    case gcfSelect: return TIWZQJQGridColFormatOptionsSelect::StaticClass();
    case gcfActions: return TIWZQJQGridColFormatOptionsActions::StaticClass();
    case gfcImage: return TIWZQJQGridColFormatOptionsImage::StaticClass();
    case gcfLinkClick: return TIWZQJQGridColFormatOptionsLinkClick::StaticClass();
    case gcfStaticImage: return TIWZQJQGridColFormatOptionsStaticImage::StaticClass();
    case gcfControl: return TIWZQJQGridColFormatOptionsControl::StaticClass();
    case gcfFunction: return TIWZQJQGridColFormatOptionsFunction::StaticClass();
    case gcfNone: break;
  }
  // Reached for gcfNone and for a value that has no case, so the caller gets a usable class in
  // every event.
  return TIWZQJQGridColFormatOptions::StaticClass();
}

namespace {

/// The object of member `AIndex` when it was made, without making it.
rtl::TObject* PeekObj(TIWZQJSon* AObj, int AIndex) {
  // A missing item and an item that holds no object both come out of the cast as null, and the
  // caller then treats the options as not made.
  auto* item = dynamic_cast<TIWZQJSonInstObjItem*>(
      AObj->GetInstList()->GetItemByMember(AObj->GetClassData()->GetMember(AIndex)));
  return item ? item->GetObj() : nullptr;
}

/// The event function of member `AIndex` when it was made, without making it.
TIWZQJSonFunc* PeekFunc(TIWZQJSon* AObj, int AIndex) { return dynamic_cast<TIWZQJSonFunc*>(PeekObj(AObj, AIndex)); }

/// Whether the function of member `AIndex` exists and has a script of the
/// developer (client script or server handler).
bool FuncHasScript(TIWZQJSon* AObj, int AIndex) {
  TIWZQJSonFunc* f = PeekFunc(AObj, AIndex);
  return f && f->GetHasUserScript();
}

/// The fixed start of a picture's or link's event: the row and the cell
/// value of the clicked cell, and the row selected first when asked.
std::string CellEventFixedScript(TIWZQJQGridColFormatOptions* AOptions, bool ASelectRow) {
  // Only the grid's jQuery expression and the column's name are used from the environment.
  const TZQGridFormatterEnv env = ZQGridFormatterEnvOf(AOptions->GetCol());
  // Two lines: the row, then the selection and the cell's value.
  TIWZQJScript lines;
  // Inside the event, "this" is the element that was clicked or pointed at. jqGrid keeps a row's
  // id as the "id" of its "tr", so the nearest one around the element names the row.
  lines.Add(" var rowid = " + TZQPart::Of("this").Closest("tr").Code() + ".attr(\"id\");");
  // The selection stands before the read of the cell. For a column named Price with ASelectRow the
  // second line is the grid's setSelection(rowid,true); followed by var cellvalue = and the grid's
  // getCell for Price; without ASelectRow only the getCell part is left.
  std::string cell = ASelectRow ? env.GridJQuery + ".setSelection(rowid,true);" : std::string();
  cell += TZQScriptWriter(" var cellvalue = ").Code(env.GridJQuery).Code(".getCell(rowid,").Str(env.ColName).Code(");").Take();
  lines.Add(cell);
  return ZQLinesText(TZQBreaks::Between, lines);
}

}  // namespace

// ===========================================================================
// Base
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptions, "IWZQJQGrid") {}

// Null when the owner is not a column; callers such as GetPreviewClass and ZQGridFormatterEnvOf
// allow for that.
TIWZQJQGridCol* TIWZQJQGridColFormatOptions::GetCol() const { return dynamic_cast<TIWZQJQGridCol*>(GetOwner()); }

std::string TIWZQJQGridColFormatOptions::GetHTMLImageCssClass(const std::string& ACss) {
  // A class set by the developer wins. Otherwise the border fix is added for Internet Explorer
  // alone, and a thread without a web session, where no browser is known, gets no class.
  if (!ACss.empty()) return ACss;
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  return session && BrowserIsIE(&session->GetBrowser()) ? IWZQJQImageIEBorderFixCss : std::string();
}

// ===========================================================================
// Numbers, dates, links
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsInteger, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_INTEGER); }
// Members are addressed by their index, so the inherited ones must be registered first and the
// order of the option lists must stay. The same holds for each AddMembers below.
void TIWZQJQGridColFormatOptionsInteger::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_INTEGER);
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsNumber, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_NUMBER); }
void TIWZQJQGridColFormatOptionsNumber::AddMembers() {
  // Goes through the integer options, so a number column has the base's members, then the
  // integer's, then its own; currency adds a further step on top of this one.
  TIWZQJQGridColFormatOptionsInteger::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_NUMBER);
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsCurrency, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_CURRENCY); }
void TIWZQJQGridColFormatOptionsCurrency::AddMembers() {
  TIWZQJQGridColFormatOptionsNumber::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_CURRENCY);
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsDate, "IWZQJQGrid") {
  using T = TIWZQJQGridColFormatOptionsDate;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_DATE);
  // A second view of NewFormat in the server's format notation. It is not stored because it is
  // worked out from NewFormat, which would otherwise be kept twice.
  c.Prop("NewFormatDelphi", [](T* o) { return o->GetNewFormatDelphi(); },
         [](T* o, const std::string& v) { o->SetNewFormatDelphi(v); })
      .Stored(false)
      .Attribute(zqpaServerOnly);
}
void TIWZQJQGridColFormatOptionsDate::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_DATE);
}
std::string TIWZQJQGridColFormatOptionsDate::GetNewFormatDelphi() {
  const std::string f = GetNewFormat();
  // An empty format means "none set" and stays empty instead of going through the converter.
  // SetNewFormatDelphi does the same on the way back, so clearing either view clears both.
  return f.empty() ? std::string() : ToServerFormat()(f);
}
void TIWZQJQGridColFormatOptionsDate::SetNewFormatDelphi(const std::string& AValue) {
  SetNewFormat(AValue.empty() ? std::string() : ToBrowserFormat()(AValue));
}
TIWZQJQGridColFormatOptionsDate::TConvert TIWZQJQGridColFormatOptionsDate::ToServerFormat() {
  // Returns the function itself; GetNewFormatDelphi calls it on the text. It must remain the
  // counterpart of the function ToBrowserFormat returns, or a value written through
  // NewFormatDelphi would read back changed.
  return PHPToDelphiDateFmt;
}
TIWZQJQGridColFormatOptionsDate::TConvert TIWZQJQGridColFormatOptionsDate::ToBrowserFormat() {
  return DelphiToPHPDateFmt;
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsTime, "IWZQJQGrid") {}
void TIWZQJQGridColFormatOptionsTime::AfterConstruction() {
  TIWZQJQGridColFormatOptionsDate::AfterConstruction();
  // Set after the base class has finished, so this source format is the one that stays: the cell
  // text is expected to carry a date and a time of day, unlike a plain date column. A developer's
  // own SrcFormat, set later, replaces it.
  SetSrcFormat(ZQGridTimeSrcFormat);
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsDateTime, "IWZQJQGrid") {}
void TIWZQJQGridColFormatOptionsDateTime::AfterConstruction() {
  TIWZQJQGridColFormatOptionsDate::AfterConstruction();
  SetSrcFormat(ZQGridTimeSrcFormat);
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsEmail, "IWZQJQGrid") {}
RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsSelect, "IWZQJQGrid") {}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsLink, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_LINK); }
void TIWZQJQGridColFormatOptionsLink::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_LINK);
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatGetData, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_GETDATA); }
void TIWZQJQGridColFormatGetData::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_GETDATA);
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsShowLink, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_SHOWLINK); }
void TIWZQJQGridColFormatOptionsShowLink::AddMembers() {
  TIWZQJQGridColFormatGetData::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_SHOWLINK);
}

// ===========================================================================
// Check box
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsCheckBox, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_CHECKBOX); }
void TIWZQJQGridColFormatOptionsCheckBox::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_CHECKBOX);
}

void TIWZQJQGridColFormatOptionsCheckBox::SetHeaderChecked(bool AValue) {
  // The member is the server's (never in the literal), so the value store
  // queues nothing itself; the change goes to the column's setter here.
  // The member's declaration is shared by every grid of the process and
  // stays as it is.
  SetBooleanValue(gfocbHeaderChecked, AValue);
  // Options that are not part of a grid have no container, and outside an answer to a browser
  // request there is nothing to queue. A queued change is later taken off the list by
  // ZQGridWriteHeaderCheck, which writes it to the check box itself.
  IIWZQJSContainer* c = GetZQJSContainer();
  if (c && c->GetGenerateAjaxResponse(nullptr)) AddMemberToAjaxResponse(GetClassData()->GetMember(gfocbHeaderChecked));
}

std::string TIWZQJQGridColFormatOptionsCheckBox::HeaderClickFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // Without a check box in the header there is no fixed part, and ABefore keeps the value the
  // caller gave it.
  if (!static_cast<TIWZQJQGridColFormatOptionsCheckBox*>(AOptions)->GetShowInHeader()) return {};
  // The fixed lines have to stand in front of the developer's script, which can then use the
  // variable "checked".
  ABefore = true;
  TIWZQJScript s;
  s.Add("var checked = " + TZQPart::Of("this").Code() + ".is(\":checked\");");
  s.Add("e = event;");
  // Keeps the click from reaching the header cell around the check box, where jqGrid would take it
  // as a request to sort the column. Browsers without stopPropagation get the older cancelBubble
  // instead.
  s.Add("e.stopPropagation? e.stopPropagation() : e.cancelBubble = true;");
  return s.GetText();
}

// ===========================================================================
// Actions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsActions, "IWZQJQGrid") {
  using T = TIWZQJQGridColFormatOptionsActions;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_ACTIONS);
  PublishObj<TIWZQJQGridNavEditFormOptions>(c, "EditOptions", T::gfoaEditOptions);
  PublishObj<TIWZQJQGridNavDelFormOptions>(c, "DelOptions", T::gfoaDelOptions);
}
void TIWZQJQGridColFormatOptionsActions::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_ACTIONS);
  // These two follow the listed members, edit before delete, because the getters and setters reach
  // them through gfoaEditOptions and gfoaDelOptions. The classes given here are what makes the
  // static_casts in GetEditOptions and GetDelOptions valid.
  AddObjMember("editOptions", TIWZQJQGridNavEditFormOptions::StaticClass());
  AddObjMember("delOptions", TIWZQJQGridNavDelFormOptions::StaticClass());
}
TIWZQJQGridNavEditFormOptions* TIWZQJQGridColFormatOptionsActions::GetEditOptions() {
  return static_cast<TIWZQJQGridNavEditFormOptions*>(GetObjValue(gfoaEditOptions));
}
void TIWZQJQGridColFormatOptionsActions::SetEditOptions(TIWZQJQGridNavEditFormOptions* AValue) {
  SetObjValue(gfoaEditOptions, AValue);
}
TIWZQJQGridNavDelFormOptions* TIWZQJQGridColFormatOptionsActions::GetDelOptions() {
  return static_cast<TIWZQJQGridNavDelFormOptions*>(GetObjValue(gfoaDelOptions));
}
void TIWZQJQGridColFormatOptionsActions::SetDelOptions(TIWZQJQGridNavDelFormOptions* AValue) {
  SetObjValue(gfoaDelOptions, AValue);
}

// ===========================================================================
// Pictures
// ===========================================================================

TZQGridPictureParts::TZQGridPictureParts(TIWZQJQGridColFormatOptions* AOptions, const char* APreviewSuffix)
    : FOptions(AOptions), FSuffix(APreviewSuffix), FHRef(ZQGridVoidHRef) {}

TZQGridPictureParts::~TZQGridPictureParts() {
  // The preview options are held by a plain pointer and belong to this object, so they are freed
  // by hand here and in ColumnRenamed.
  if (FPreview) FPreview->Free();
}

std::string TZQGridPictureParts::GetPreviewClass() const {
  TIWZQJQGridCol* col = FOptions->GetCol();
  // A column named Photo with the suffix "_previewimg" gives "Photo_previewimg"; options without a
  // column give the suffix alone. The preview's selector and the "img" tag written by
  // StaticImageFunction both take the class from here, so the two agree.
  return (col ? col->GetName() : std::string()) + FSuffix;
}

TIWZQJQImagePreviewOptions* TZQGridPictureParts::GetPreviewOptions() {
  // The selector, a dot and the preview class, is built once from the column's present name.
  // ColumnRenamed has to run after a rename, or the preview would look for the old class. Code
  // that only wants to know about a preview asks GetPreviewEnabled, which makes nothing.
  if (!FPreview)
    FPreview = TIWZQJQImagePreviewOptions::CreateSingle(
        FOptions, "PreviewOptions", TZQScriptWriter(ZQJQuery).Code("(").Str("." + GetPreviewClass()).Code(")").Take());
  return FPreview;
}

void TZQGridPictureParts::SetPreviewOptions(TIWZQJQImagePreviewOptions* AValue) {
  // The comparison calls the getter first, so FPreview exists by the time it is assigned to.
  // Handing back the object's own options changes nothing.
  if (AValue != GetPreviewOptions()) FPreview->Assign(AValue);
}

// Options that were never made count as switched off.
bool TZQGridPictureParts::GetPreviewEnabled() const { return FPreview && FPreview->GetEnable(); }

void TZQGridPictureParts::ColumnRenamed() {
  // With nothing made there is nothing to redo: the first read will build the selector from the
  // new name.
  if (!FPreview) return;
  // The selector is fixed when the options are made: make them again.
  TIWZQJQImagePreviewOptions* old = FPreview;
  // The pointer must be cleared first, since GetPreviewOptions would otherwise return the old
  // options. They are freed only after their settings have been copied into the new ones.
  FPreview = nullptr;
  GetPreviewOptions()->Assign(old);
  old->Free();
}

TIWZQStyle* TZQGridPictureParts::GetImageStyle() {
  if (!FStyle) FStyle = std::make_unique<TIWZQStyle>();
  return FStyle.get();
}

void TZQGridPictureParts::SetImageStyle(TIWZQStyle* AValue) {
  // The getter in the comparison makes the style, so FStyle can be used right after it.
  if (AValue != GetImageStyle()) FStyle->Assign(AValue);
}

std::string TZQGridPictureParts::GetRawStyle() const { return FStyle ? FStyle->GetRawStyle() : std::string(); }

std::string TZQGridPictureParts::ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  bool selectRow = false;
  // The two picture classes have no common base that knows about row selection, so each is tried
  // in turn. Options of another class would leave the row unselected.
  if (auto* image = dynamic_cast<TIWZQJQGridColFormatOptionsImage*>(AOptions))
    selectRow = image->GetSelectRow();
  else if (auto* still = dynamic_cast<TIWZQJQGridColFormatOptionsStaticImage*>(AOptions))
    selectRow = still->GetSelectRow();
  ABefore = true;
  return CellEventFixedScript(static_cast<TIWZQJQGridColFormatOptions*>(AOptions), selectRow);
}

std::string TZQGridPictureParts::PointerFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  // Moving the pointer over or off a picture never selects the row, whatever SelectRow says; only
  // a click does.
  return CellEventFixedScript(static_cast<TIWZQJQGridColFormatOptions*>(AOptions), false);
}

bool TZQGridPictureParts::IsHRefStored() const { return FHRef != ZQGridVoidHRef; }

void TZQGridPictureParts::Assign(const TZQGridPictureParts& ASource) {
  // The preview and the style are copied only if the source has made them; otherwise this object
  // keeps its own. FOptions and FSuffix are not copied, as they tie the parts to their own column
  // and picture kind.
  if (ASource.FPreview) GetPreviewOptions()->Assign(ASource.FPreview);
  if (ASource.FStyle) GetImageStyle()->Assign(ASource.FStyle.get());
  FAlignment = ASource.FAlignment;
  FHRef = ASource.FHRef;
}

namespace {
/// Publishes what the picture format options hold beside their members.
template <class T>
void ZQPublishGridPictureParts(rtl::TClassBuilder<T>& c) {
  // The getters make the preview options and the style on first read, so the stored checks ask the
  // Has functions. Saving a column that uses neither therefore makes and writes neither.
  c.Prop("PreviewOptions", [](T* o) { return o->GetParts().GetPreviewOptions(); },
         [](T* o, TIWZQJQImagePreviewOptions* v) { o->GetParts().SetPreviewOptions(v); })
      .Stored([](T* o) { return o->GetParts().HasPreviewOptions(); })
      .Attribute(zqpaServerOnly);
  c.Prop("ImageStyle", [](T* o) { return o->GetParts().GetImageStyle(); },
         [](T* o, TIWZQStyle* v) { o->GetParts().SetImageStyle(v); })
      .Stored([](T* o) { return o->GetParts().HasImageStyle(); })
      .Attribute(zqpaServerOnly);
  c.Prop("Alignment", [](T* o) { return o->GetParts().GetAlignment(); },
         [](T* o, vcl::TAlignment v) { o->GetParts().SetAlignment(v); })
      .Default(vcl::taLeftJustify)
      .Attribute(zqpaServerOnly);
  c.Prop("HRef", [](T* o) { return o->GetParts().GetHRef(); },
         [](T* o, const std::string& v) { o->GetParts().SetHRef(v); })
      .Stored([](T* o) { return o->GetParts().IsHRefStored(); });
  // Goes through the options class and not the parts, because the two kinds keep the list in
  // different places: the image options hold it themselves, the static image has it in its
  // picture.
  c.Prop("Images", [](T* o) { return o->GetImages(); }, [](T* o, vcl::TCustomImageList* v) { o->SetImages(v); })
      .Attribute(zqpaServerOnly);
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsImage, "IWZQJQGrid") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQGridColFormatOptionsImage, ZQ_GRID_FMT_PICTURE);
  ZQPublishGridPictureParts(c);
}

TIWZQJQGridColFormatOptionsImage::TIWZQJQGridColFormatOptionsImage(rtl::TPersistent* AOwner,
                                                                   const std::string& APropName)
    : TIWZQJQGridColFormatGetData(AOwner, APropName), FParts(this, "_previewimg") {}

TIWZQJQGridColFormatOptionsImage::~TIWZQJQGridColFormatOptionsImage() = default;

void TIWZQJQGridColFormatOptionsImage::AddMembers() {
  // The picture members follow those of the server data options here, while the static image has
  // them right after the base's. The same picture option therefore has a different index in each
  // class, which is why AddPictureEvents is told where they begin.
  TIWZQJQGridColFormatGetData::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_PICTURE);
}

vcl::TCustomImageList* TIWZQJQGridColFormatOptionsImage::GetImages() const {
  return static_cast<vcl::TCustomImageList*>(FImages.Get());
}
void TIWZQJQGridColFormatOptionsImage::SetImages(vcl::TCustomImageList* AValue) { FImages.Set(AValue); }

void TIWZQJQGridColFormatOptionsImage::Assign(rtl::TPersistent* Source) {
  TIWZQJQGridColFormatGetData::Assign(Source);
  // Options of another kind can be the source too; then only what the base class copies is taken
  // over. The parts and the image list are no registered members, so they have to be copied here.
  if (auto* src = dynamic_cast<TIWZQJQGridColFormatOptionsImage*>(Source)) {
    FParts.Assign(src->FParts);
    SetImages(src->GetImages());
  }
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsStaticImage, "IWZQJQGrid") {
  using T = TIWZQJQGridColFormatOptionsStaticImage;
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQGridColFormatOptionsStaticImage, ZQ_GRID_FMT_PICTURE);
  ZQPublishGridPictureParts(c);
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored(&T::HasPicture).Attribute(zqpaServerOnly);
}

TIWZQJQGridColFormatOptionsStaticImage::TIWZQJQGridColFormatOptionsStaticImage(rtl::TPersistent* AOwner,
                                                                               const std::string& APropName)
    : TIWZQJQGridColFormatOptions(AOwner, APropName), FParts(this, "_previewstaticimg") {}

TIWZQJQGridColFormatOptionsStaticImage::~TIWZQJQGridColFormatOptionsStaticImage() = default;

void TIWZQJQGridColFormatOptionsStaticImage::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_PICTURE);
}

TIWZQPictureEx* TIWZQJQGridColFormatOptionsStaticImage::GetPicture() {
  // Made on first read, with these options as the owner. HasPicture answers whether there is one
  // without making it.
  if (!FPicture) FPicture = std::make_unique<TIWZQPictureEx>(this, "StaticImage");
  return FPicture.get();
}

void TIWZQJQGridColFormatOptionsStaticImage::SetPicture(TIWZQPictureEx* AValue) {
  if (AValue != GetPicture()) FPicture->Assign(AValue);
}

vcl::TCustomImageList* TIWZQJQGridColFormatOptionsStaticImage::GetImages() const {
  // Reading the list does not make a picture; without one there is no list.
  return FPicture ? FPicture->GetImages() : nullptr;
}

void TIWZQJQGridColFormatOptionsStaticImage::SetImages(vcl::TCustomImageList* AValue) {
  // Clearing the list of options that have no picture does nothing, as making a picture just to
  // hold null would turn HasPicture true.
  if (AValue || FPicture) GetPicture()->SetImages(AValue);
}

void TIWZQJQGridColFormatOptionsStaticImage::Assign(rtl::TPersistent* Source) {
  TIWZQJQGridColFormatOptions::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQGridColFormatOptionsStaticImage*>(Source)) {
    FParts.Assign(src->FParts);
    // A source without a picture leaves the one here as it is.
    if (src->FPicture) GetPicture()->Assign(src->FPicture.get());
  }
}

// ===========================================================================
// Link with a click handler
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsLinkClick, "IWZQJQGrid") {
  using T = TIWZQJQGridColFormatOptionsLinkClick;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_LINKCLICK);
  // HRef is kept in a field beside the registered members, so it is published by hand here and
  // copied by hand in Assign.
  c.Prop("HRef", [](T* o) { return o->GetHRef(); }, [](T* o, const std::string& v) { o->SetHRef(v); })
      .Stored([](T* o) { return o->IsHRefStored(); });
}

void TIWZQJQGridColFormatOptionsLinkClick::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_LINKCLICK);
}

bool TIWZQJQGridColFormatOptionsLinkClick::IsHRefStored() const { return FHRef != ZQGridVoidHRef; }

std::string TIWZQJQGridColFormatOptionsLinkClick::ClickFixed(TIWZQJSon* AOptions, bool& ABefore) {
  auto* o = static_cast<TIWZQJQGridColFormatOptionsLinkClick*>(AOptions);
  ABefore = true;
  // Unlike the pictures, the link has one class of its own, so its SelectRow is read directly.
  return CellEventFixedScript(o, o->GetSelectRow());
}

void TIWZQJQGridColFormatOptionsLinkClick::Assign(rtl::TPersistent* Source) {
  TIWZQJQGridColFormatOptions::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQGridColFormatOptionsLinkClick*>(Source)) FHRef = src->FHRef;
}

// ===========================================================================
// Cell controls
// ===========================================================================

/// Takes a freed cell control out of its list.
class TIWZQJQGridColControls::TWatch : public rtl::TComponent {
 public:
  // The watcher has no owner; the list holds it and frees it.
  explicit TWatch(TIWZQJQGridColControls* AList) : rtl::TComponent(nullptr), List(AList) {}
  TIWZQJQGridColControls* List;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override {
    rtl::TComponent::Notification(AComponent, AOperation);
    // List is null once the list is being destroyed, and a notice can also concern a component
    // that is not a cell control, so both are checked before anything is touched.
    if (AOperation == rtl::opRemove && List && List->IndexOf(AComponent) >= 0) {
      // The row entry goes together with the control, since FRowCells uses the pointer as its key.
      // Extract gives the control up without freeing it, which matters because it is already being
      // destroyed.
      List->FRowCells.erase(AComponent);
      List->Extract(AComponent);
    }
  }
};

TIWZQJQGridColControls::TIWZQJQGridColControls()
    : TZQSortedObjectList(true), FWatch(std::make_unique<TWatch>(this)) {}

TIWZQJQGridColControls::~TIWZQJQGridColControls() {
  // The watcher is cut off before Clear, so that a removal notice sent while the controls are
  // being freed does not change the list in the middle of its own clearing.
  FWatch->List = nullptr;
  Clear();
}

int TIWZQJQGridColControls::AddControl(vcl::TControl* AControl) {
  const int result = Add(AControl);
  // From here on the watcher hears when the control is freed by someone else and takes it out of
  // the list. Controls should come in through this method, as a plain Add would leave a dangling
  // pointer behind.
  FWatch->FreeNotification(AControl);
  return result;
}

vcl::TControl* TIWZQJQGridColControls::GetItem(int AIndex) const { return dynamic_cast<vcl::TControl*>(TZQSortedObjectList::GetItem(AIndex));
}

vcl::TControl* TIWZQJQGridColControls::GetItemByName(const std::string& AName) {
  return dynamic_cast<vcl::TControl*>(GetOrderedItem(rtl::Variant(AName)));
}

vcl::TControl* TIWZQJQGridColControls::FindRowCell(const std::string& ARowId) {
  for (auto& [cell, entry] : FRowCells)
    if (entry.RowId == ARowId) {
      // Each hit gets the next number of the count, which marks the cell as the most recently
      // used. With OldestRowCell this makes a least-recently-used order: of cells numbered 1, 2
      // and 3, serving the first makes it 4, and the oldest is then the one with 2. A miss changes
      // nothing.
      entry.Served = ++FServeCount;
      return static_cast<vcl::TControl*>(cell);
    }
  return nullptr;
}

vcl::TControl* TIWZQJQGridColControls::OldestRowCell() const {
  const std::pair<rtl::TObject* const, TRowCell>* oldest = nullptr;
  // The smallest number belongs to the cell that has gone unserved the longest. An empty map gives
  // null.
  for (const auto& e : FRowCells)
    if (!oldest || e.second.Served < oldest->second.Served) oldest = &e;
  return oldest ? static_cast<vcl::TControl*>(oldest->first) : nullptr;
}

void TIWZQJQGridColControls::SetRowCell(vcl::TControl* ACell, const std::string& ARowId, int ARow) {
  // Only controls of this list are accepted, because the watcher removes row entries for those
  // alone; an entry for another control would outlive it. AddControl therefore comes first.
  if (IndexOf(ACell) < 0) return;
  // A control that already stands for a row is simply given the new one, which is how a cell can
  // be reused, and it counts as just served.
  FRowCells[ACell] = TRowCell{ARowId, ARow, ++FServeCount};
}

int TIWZQJQGridColControls::RowOfCell(vcl::TControl* ACell) const {
  auto it = FRowCells.find(ACell);
  // -1 marks a control that stands for no row, so it cannot be mistaken for row 0.
  return it == FRowCells.end() ? -1 : it->second.Row;
}

std::string TIWZQJQGridColControls::RowIdOfCell(vcl::TControl* ACell) const {
  auto it = FRowCells.find(ACell);
  return it == FRowCells.end() ? std::string() : it->second.RowId;
}

int TIWZQJQGridColControls::FreeRowNumber() const {
  // One slot more than there are cells, so at least one slot stays free and the search below ends
  // inside the vector. Example: cells with rows 0, 1 and 3 give four slots, 2 is the first unused
  // and is returned. Rows beyond the slots, or negative ones, cannot take the lowest free number
  // and are skipped.
  std::vector<bool> used(FRowCells.size() + 1, false);
  for (const auto& e : FRowCells)
    if (e.second.Row >= 0 && static_cast<std::size_t>(e.second.Row) < used.size()) used[e.second.Row] = true;
  int row = 0;
  while (used[static_cast<std::size_t>(row)]) ++row;
  return row;
}

rtl::Variant TIWZQJQGridColControls::KeyOf(rtl::TObject* AObject) {
  auto* comp = dynamic_cast<rtl::TComponent*>(AObject);
  // The list is keyed by component name, which GetItemByName searches for. An object that is no
  // component gets the empty key.
  return rtl::Variant(comp ? comp->GetName() : std::string());
}

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsControl, "IWZQJQGrid") {
  using T = TIWZQJQGridColFormatOptionsControl;
  ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_CONTROL);
  c.Prop("ControlTemplate", &T::GetControlTemplate, &T::SetControlTemplate).Attribute(zqpaServerOnly);
  c.Prop("ControlAlign", &T::GetControlAlign, &T::SetControlAlign).Default(vcl::alNone).Attribute(zqpaServerOnly);
}

TIWZQJQGridColFormatOptionsControl::~TIWZQJQGridColFormatOptionsControl() = default;

void TIWZQJQGridColFormatOptionsControl::AddMembers() {
  TIWZQJQGridColFormatGetData::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_CONTROL);
}

vcl::TControl* TIWZQJQGridColFormatOptionsControl::GetControlTemplate() const {
  return static_cast<vcl::TControl*>(FTemplate.Get());
}

void TIWZQJQGridColFormatOptionsControl::SetControlTemplate(vcl::TControl* AValue) {
  // Checked before anything changes, so a refused control leaves the old template in force. Null
  // passes and clears the template.
  if (AValue && !dynamic_cast<iw::TIWCustomControl*>(AValue) && !dynamic_cast<iw::TIWCustomRegion*>(AValue))
    throw EIWZQJQGrid(
        rtl::Format("ControlTemplate \"%s\" is not a valid IWControl or Region!", {AValue->GetName()}));
  // Setting the same template again keeps the cell controls made so far.
  if (AValue == GetControlTemplate()) return;
  FTemplate.Set(AValue);
  // The cell controls were copies of the old template.
  IIWZQJSContainer* grid = GetZQJSContainer();
  rtl::TComponent* comp = grid ? grid->GetImplComponent() : nullptr;
  // Dropping the list destroys the old copies, and GetControls starts an empty one when next
  // asked. While the grid component is itself being destroyed the list is left alone until these
  // options go.
  if (!comp || !comp->GetComponentState().Contains(rtl::csDestroying)) FControls.reset();
}

TIWZQJQGridColControls* TIWZQJQGridColFormatOptionsControl::GetControls() {
  if (!FControls) FControls = std::make_unique<TIWZQJQGridColControls>();
  return FControls.get();
}

void TIWZQJQGridColFormatOptionsControl::Assign(rtl::TPersistent* Source) {
  TIWZQJQGridColFormatGetData::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQGridColFormatOptionsControl*>(Source)) {
    // Uses the setter, so a changed template also drops the old cell controls. The source's own
    // cell controls are not taken over, as they belong to the source's rows.
    SetControlTemplate(src->GetControlTemplate());
    FControlAlign = src->FControlAlign;
  }
}

// ===========================================================================
// Developer function
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQGridColFormatOptionsFunction, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_FMT_FUNCTION); }
void TIWZQJQGridColFormatOptionsFunction::AddMembers() {
  TIWZQJQGridColFormatOptions::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_FMT_FUNCTION);
}

// ===========================================================================
// The formatter scripts
// ===========================================================================

void ZQGridWriteHeaderCheck(TZQWidgetOps& AOps, TIWZQJQGridCol* ACol, TIWZQResponseMemberList* AMembers) {
  // Null when the column has no options yet or they are of another kind; such a column has no
  // header check to write.
  auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsCheckBox*>(PeekObj(ACol, gcFormatOptions));
  if (!o || ACol->GetFormatter() != gcfCheckBox || !AMembers) return;
  // Remove comes first on purpose: the change has to leave the list even if the header shows no
  // check box, or it would stay there as an ordinary option change. When it was not in the list,
  // nothing has changed and nothing is written.
  if (!AMembers->Remove(o->GetClassData()->GetMember(gfocbHeaderChecked)) || !o->GetShowInHeader()) return;
  IIWZQJSContainer* grid = ACol->GetZQJSContainer();
  // For a grid with the HTML name GRID1 and the column at index 2 this is "GRID1Col2CHKHEAD",
  // which has to be the id of the check box in the header.
  const std::string id = (grid ? grid->GetHTMLName() : std::string()) + "Col" + std::to_string(ACol->GetIndex()) + "CHKHEAD";
  AOps.At(TZQPart::Id(id)).Attr("checked", TZQValue::Bool(o->GetHeaderChecked()));
}

bool ZQGridIsStaticImageColWithPreview(TIWZQJQGridCol* ACol) {
  if (ACol->GetFormatter() != gcfStaticImage) return false;
  auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsStaticImage*>(PeekObj(ACol, gcFormatOptions));
  // The order matters: HasPicture is asked before GetPicture, which would make an empty picture. A
  // picture without a source is drawn as the blank image and so gets no preview.
  return o && o->HasPicture() && !o->GetPicture()->GetSrc().empty() && o->GetParts().GetPreviewEnabled();
}

std::vector<int> ZQGridStaticImageColsWithPreview(TIWZQJQGridColModel* AModel) {
  std::vector<int> r;
  // The loop condition tests the model as well, so a null model gives an empty list.
  for (int i = 0; AModel && i < AModel->GetCount(); ++i)
    if (ZQGridIsStaticImageColWithPreview(AModel->GetItem(i))) r.push_back(i);
  return r;
}

std::string ZQGridPreviewScriptFile(TIWZQJQGridColModel* AModel) {
  for (int i = 0; AModel && i < AModel->GetCount(); ++i) {
    TIWZQJQGridCol* col = AModel->GetItem(i);
    // The formatter is checked as well as the options, so picture options left on a column that is
    // now formatted otherwise do not count.
    TIWZQJSon* o = col->GetFormatter() == gfcImage || col->GetFormatter() == gcfStaticImage
                       ? dynamic_cast<TIWZQJSon*>(PeekObj(col, gcFormatOptions))
                       : nullptr;
    TZQGridPictureParts* parts = nullptr;
    // The two classes are unrelated, so at most one of the casts succeeds.
    if (auto* image = dynamic_cast<TIWZQJQGridColFormatOptionsImage*>(o)) parts = &image->GetParts();
    if (auto* image = dynamic_cast<TIWZQJQGridColFormatOptionsStaticImage*>(o)) parts = &image->GetParts();
    // The first column with an active preview decides, and the rest are not looked at. An active
    // preview implies that its options exist, so the peeked pointer is not null. No such column
    // gives an empty name.
    if (parts && parts->GetPreviewEnabled()) return parts->PeekPreviewOptions()->ImagePreviewJSFile();
  }
  return {};
}

std::vector<std::string> ZQGridStaticImagePreviewScripts(TIWZQJQGridColModel* AModel) {
  std::vector<std::string> r;
  // The columns were already checked, so the getters here return existing objects and make none.
  for (int i : ZQGridStaticImageColsWithPreview(AModel))
    r.push_back(rtl::TrimRight(
        AModel->GetItem(i)->GetFormatOptionsStaticImage()->GetParts().GetPreviewOptions()->InitPluginJS()));
  return r;
}

void ZQGridFormatColumnRenamed(TIWZQJQGridCol* ACol) {
  // Peeking keeps a rename from making options. Only the picture kinds depend on the column's
  // name, through the selector of their preview.
  rtl::TObject* options = PeekObj(ACol, gcFormatOptions);
  if (auto* image = dynamic_cast<TIWZQJQGridColFormatOptionsImage*>(options)) image->GetParts().ColumnRenamed();
  if (auto* image = dynamic_cast<TIWZQJQGridColFormatOptionsStaticImage*>(options)) image->GetParts().ColumnRenamed();
}

namespace {

/// Whether the published event `AName` of `AObj` has a handler.
bool EventAssigned(rtl::TObject* AObj, const char* AName) {
  // The event is looked up by its published name, so this code needs no knowledge of the object's
  // class. A null object, an unknown name and a property that is no event all count as "no
  // handler".
  const rtl::TPropInfo* p = AObj ? rtl::GetPropInfo(AObj, AName) : nullptr;
  return p && p->Kind == rtl::tkMethod && rtl::GetMethodProp(AObj, *p).Assigned();
}

/// Whether the published object property `AName` of `AObj` is set.
bool ObjectSet(rtl::TObject* AObj, const char* AName) {
  const rtl::TPropInfo* p = AObj ? rtl::GetPropInfo(AObj, AName) : nullptr;
  return p && p->Kind == rtl::tkClass && rtl::GetObjectProp(AObj, *p) != nullptr;
}

}  // namespace

TZQGridFormatterEnv ZQGridFormatterEnvOf(TIWZQJQGridCol* ACol) {
  TZQGridFormatterEnv env;
  // Set before the column is tested, so even an environment without a column has a picture address
  // to fall back on.
  env.BlankUrl = ZQGetLink(ZQCssUrlBase, "blank.gif", false, true, true, true);
  if (!ACol) return env;
  env.ColName = ACol->GetName();
  // The column's image and link events and the grid's data provider, as
  // published.
  env.ImageSource = EventAssigned(ACol, "OnGetImage") || EventAssigned(ACol, "OnGetImageEx");
  env.LinkEvent = EventAssigned(ACol, "OnGetLink");
  IIWZQJSContainer* grid = ACol->GetZQJSContainer();
  if (!grid) {
    // Column options outside a grid still need an expression in this place; the fields that
    // describe the grid keep their defaults.
    env.GridJQuery = TZQPart::Of("").Code();
    return env;
  }
  // A data provider on the grid can deliver images as well, so it counts as a source even when the
  // column has no image event.
  if (ObjectSet(grid->GetImplComponent(), "JQGridProvider")) env.ImageSource = true;
  env.GridJQuery = grid->GetIDJQuery();
  env.IWCLName = grid->GetIWCLName();
  // For a grid named GRID1 this is "GRID1.DoGetColDataAfterRow", the server callback that
  // AddRowRequest has the browser call for each row.
  env.RowCallback = grid->GetHTMLName() + ".DoGetColDataAfterRow";
  rtl::TComponent* comp = grid->GetImplComponent();
  env.Design = comp && comp->GetComponentState().Contains(rtl::csDesigning);
  // Called only when a script that uses JSON is really written. It holds the grid by a plain
  // pointer, so the environment must not outlive the grid.
  env.NeedsJSON = [grid] { grid->SetNeedsJSONJs(true); };
  return env;
}

namespace {

/// Builds one formatter function line by line.
class TFormatterLines {
 public:
  explicit TFormatterLines(const TZQGridFormatterEnv& AEnv) : FEnv(AEnv) {
    // Opens the function; Done closes it. The three argument names are used literally by the lines
    // added later. FEnv is a reference, so the environment has to live until Done.
    FLines.Add("function(cellvalue,options,rowObject) {");
  }
  void Add(const std::string& ALine) { FLines.Add(ALine); }
  /// A browser expression made safe to stand in markup.
  static std::string Encoded(const std::string& AExpr) {
    // Cell values come from the data and go into markup, so each one passes jqGrid's own encoder
    // in the browser.
    return TZQScriptWriter(ZQJQuery).Code(".jgrid.htmlEncode(").Code(AExpr).Code(")").Take();
  }
  /// Markup the function writes: one string literal (its attribute values
  /// HTML-escaped by the caller).
  static std::string Markup(const std::string& AHtml) { return TZQScriptWriter().Str(AHtml).Take(); }
  /// The markup of an attribute, `name='value'`, or nothing for an empty value.
  static std::string AttrMarkup(const char* AName, const std::string& AValue) {
    // The value stands between single quotes and is escaped for that. An empty value drops the
    // whole attribute, so no class='' is written.
    return AValue.empty() ? std::string() : std::string(AName) + "='" + rtl::HTMLEscapeAttribute(AValue) + "'";
  }
  /// The lines that ask the server for the row's cell content.
  void AddRowRequest(bool ASendCellValue) {
    // The lines below call JSON.stringify, so the grid is told to load its JSON script.
    if (FEnv.NeedsJSON) FEnv.NeedsJSON();
    // The text stays open until the brace added below, so that the cell value can be appended. For
    // row 7 of a visible column Photo the browser builds colname "Photo", rowid "7" and hidcol
    // false. Inside a formatter "this" is the grid's table, which is why getColProp works on it.
    std::string dat = "{\"colname\":options.colModel.name,\"rowid\":options.rowId,\"hidcol\":" +
                      TZQPart::Of("this").Code() + ".getColProp(options.colModel.name).hidden";
    if (ASendCellValue) dat += ",\"cellvalue\":cellvalue";
    Add(" var dat = " + dat + "};");
    // The JSON is URL-encoded because it travels as one request parameter: an "&" in a cell value
    // would otherwise end it.
    Add(" var url = \"&data=\"+encodeURIComponent(JSON.stringify(dat,null));");
    Add(TZQScriptWriter(" executeAjaxEvent(url,")
            .Code(FEnv.IWCLName)
            .Code(",")
            .Str(FEnv.RowCallback)
            .Code(",true,null,true);")
            .Take());
  }
  std::string Done() {
    FLines.Add("}");
    return rtl::TrimRight(FLines.GetText());
  }

 private:
  const TZQGridFormatterEnv& FEnv;
  TIWZQJScript FLines;
};

/// The link lines around a picture for its click and mouse functions.
void AddPictureEvents(TFormatterLines& L, TIWZQJSon* AOptions, int AFirst, const std::string& AHRef) {
  // The offsets are the static image's own indexes. Added to AFirst, the index of the class's
  // first picture member, they also fit the image options; this relies on the static image's
  // gfopHeight being 0.
  static const struct {
    int Offset;
    const char* Attr;
  } events[] = {{TIWZQJQGridColFormatOptionsStaticImage::gfopClick, "onclick"},
                {TIWZQJQGridColFormatOptionsStaticImage::gfopMouseOver, "onmouseover"},
                {TIWZQJQGridColFormatOptionsStaticImage::gfopMouseOut, "onmouseout"}};
  for (const auto& e : events) {
    // An event without a script of the developer adds no link, so a picture with no events stays a
    // plain "img".
    if (!FuncHasScript(AOptions, AFirst + e.Offset)) continue;
    TIWZQJSonFunc* f = PeekFunc(AOptions, AFirst + e.Offset);
    // The script is HTML-encoded because it ends up inside a double-quoted attribute; the browser
    // decodes it before running it.
    L.Add(" var fnc = " + TFormatterLines::Markup(rtl::HTMLEncode(f->ScriptToHTML())) + ";");
    // Wraps whatever "atr" holds so far, so this may run only after the "img" tag is complete.
    L.Add(" atr = " +
          TFormatterLines::Markup("<a href='" + rtl::HTMLEscapeAttribute(AHRef) + "' " + e.Attr + "=\"") +
          " + fnc + \"\\\">\" + atr + \"</a>\";");
  }
}

/// The picture's source, title and cell value.
void AddTitleAndValue(TFormatterLines& L) {
  // Works on a copy, so that an empty value gives an empty title while "cellvalue" itself is left
  // as it came for the attribute further down. The variable "img" must already be set.
  L.Add(" var tit = cellvalue;");
  L.Add(" if (!tit) tit = \"\";");
  L.Add(" var atr = \"src=\" + \"\\\"\" + img + \"\\\"\";");
  L.Add(" atr += \" title=\\\"\" + " + TFormatterLines::Encoded("tit") + " + \"\\\"\";");
  // The raw value is kept as an attribute of the picture because the cell shows no text to read it
  // from; ZQGridUnformatScript fetches it from there.
  L.Add(" atr += \" cellvalue=\\\"\" + " + TFormatterLines::Encoded("cellvalue") + " + \"\\\"\";");
}

void AddAlignment(TFormatterLines& L, vcl::TAlignment AAlignment) {
  // Left is the normal place of cell content, so it needs no wrapper. The other alignments put a
  // "div" around everything in "atr", which is why this step comes last.
  if (AAlignment == vcl::taLeftJustify) return;
  L.Add(std::string(" atr = \"<div style=\\\"text-align:") + (AAlignment == vcl::taRightJustify ? "right" : "center") +
        "\\\">\" + atr + \"</div>\";");
}

void AddHeight(TFormatterLines& L, int AHeight) {
  // 0 leaves the picture at its natural height. Otherwise an attribute is appended, which works
  // only while "atr" still holds attributes and not the finished tag.
  if (AHeight == 0) return;
  L.Add(" var stl = \"height:" + std::to_string(AHeight) + "px;\";");
  L.Add(" atr += \" style=\\\"\" + stl + \"\\\"\";");
}

std::string ImageFunction(TIWZQJQGridColFormatOptionsImage* O, const TZQGridFormatterEnv& AEnv) {
  TFormatterLines L(AEnv);
  TZQGridPictureParts& parts = O->GetParts();
  // The cell starts with the blank image; the real picture comes from the server. The address is
  // escaped here, as it is later joined into the "src" attribute unchanged.
  L.Add(" var img = " + TFormatterLines::Markup(rtl::HTMLEscapeAttribute(AEnv.BlankUrl)) + ";");
  const bool perRow = O->GetLoadType() == zqdmPerRow;
  if (perRow) {
    L.Add(" var atr = \"src=\" + \"\\\"\" + img + \"\\\"\";");
    L.Add(" var atr = \"cellvalue=\" + \"\\\"\" + " + TFormatterLines::Encoded("cellvalue") + " + \"\\\"\";");
  } else {
    AddTitleAndValue(L);
  }
  AddHeight(L, O->GetHeight());
  // From here on "atr" is the finished tag and no longer a list of attributes, so attributes go in
  // before this line and wrappers after it.
  L.Add(" atr = " +
        TFormatterLines::Markup("<img " +
                                TFormatterLines::AttrMarkup("class", O->GetHTMLImageCssClass(O->GetImageCssClass())) +
                                " " + TFormatterLines::AttrMarkup("style", parts.GetRawStyle()) + " ") +
        " + atr + \"/>\";");
  AddPictureEvents(L, O, TIWZQJQGridColFormatOptionsImage::gfopHeight, parts.GetHRef());
  // With this load type the formatter itself sends a request for each cell it draws.
  if (perRow) L.AddRowRequest(O->GetSendCellValue());
  AddAlignment(L, parts.GetAlignment());
  L.Add(" return atr;");
  return L.Done();
}

std::string StaticImageFunction(TIWZQJQGridColFormatOptionsStaticImage* O, const TZQGridFormatterEnv& AEnv) {
  TFormatterLines L(AEnv);
  TZQGridPictureParts& parts = O->GetParts();
  // HasPicture is asked first so that drawing does not make an empty picture. No picture, or one
  // without a source, falls back to the blank image.
  std::string src = O->HasPicture() ? O->GetPicture()->GetSrc() : std::string();
  if (src.empty()) src = AEnv.BlankUrl;
  L.Add(" var img = " + TFormatterLines::Markup(rtl::HTMLEscapeAttribute(src)) + ";");
  AddTitleAndValue(L);
  AddHeight(L, O->GetHeight());
  std::string css = O->GetHTMLImageCssClass(O->GetImageCssClass());
  // Adds the class that the preview's selector looks for. With the class "thumb" on a column Photo
  // the tag carries "thumb Photo_previewstaticimg"; without a class of its own it carries the
  // preview class alone.
  if (parts.GetPreviewEnabled()) css += (css.empty() ? "" : " ") + parts.GetPreviewClass();
  L.Add(" atr = " + TFormatterLines::Markup("<img " + TFormatterLines::AttrMarkup("class", css) + " ") +
        " + atr + \"/>\";");
  AddPictureEvents(L, O, TIWZQJQGridColFormatOptionsStaticImage::gfopHeight, parts.GetHRef());
  AddAlignment(L, parts.GetAlignment());
  L.Add(" return atr;");
  return L.Done();
}

std::string ServerLinkFunction(TIWZQJQGridColFormatOptionsShowLink* O, const TZQGridFormatterEnv& AEnv) {
  TFormatterLines L(AEnv);
  if (O->GetLoadType() == zqdmPerRow) {
    L.Add(" var atr = \"href=\" + \"\\\"\" + url + \"\\\"\";");
    L.AddRowRequest(O->GetSendCellValue());
    L.Add(" return \"<a \" + atr + \">\" + " + TFormatterLines::Encoded("cellvalue") + " + \"</a>\";");
  } else {
    // With any other load type the cell is just a link around its encoded text, and the formatter
    // sends no request.
    L.Add(" return \"<a>\" + " + TFormatterLines::Encoded("cellvalue") + " + \"</a>\";");
  }
  return L.Done();
}

std::string LinkClickFunction(TIWZQJQGridColFormatOptionsLinkClick* O, const TZQGridFormatterEnv& AEnv) {
  TFormatterLines L(AEnv);
  // Keeps a missing value from appearing as the word "null" or "undefined" in the link.
  L.Add(" if (!cellvalue) cellvalue = \"\";");
  // The caller has made sure that the click function exists and has a script. It is HTML-encoded
  // because it stands in the double-quoted "onclick" attribute.
  L.Add(" var clk = " + TFormatterLines::Markup(rtl::HTMLEncode(O->GetOnClick()->ScriptToHTML())) + ";");
  L.Add(" return " + TFormatterLines::Markup("<a href='" + rtl::HTMLEscapeAttribute(O->GetHRef()) + "' onclick=\"") +
        " + clk + \"\\\" >\" + " + TFormatterLines::Encoded("cellvalue") + " + \"</a>\"");
  return L.Done();
}

std::string ControlFunction(TIWZQJQGridColFormatOptionsControl* O, const TZQGridFormatterEnv& AEnv) {
  TFormatterLines L(AEnv);
  if (O->GetLoadType() == zqdmPerRow) L.AddRowRequest(O->GetSendCellValue());
  // An empty placeholder: the cell's control is rendered by the server and not by this function.
  L.Add(" return \"<div></div>\";");
  return L.Done();
}

bool IsServerLink(TIWZQJQGridColFormatOptions* AOptions, const TZQGridFormatterEnv& AEnv) {
  auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsShowLink*>(AOptions);
  // The server supplies the link only if the developer has given no base address and handles
  // OnGetLink. In other cases the column keeps jqGrid's own "showlink" formatter.
  return o && o->GetBaseLinkUrl().empty() && AEnv.LinkEvent;
}

}  // namespace

std::string ZQGridFormatterFunction(TIWZQJQGridColFormatter AFormatter, TIWZQJQGridColFormatOptions* AOptions,
                                    const TZQGridFormatterEnv& AEnv, bool& AHandled) {
  // AHandled separates two kinds of empty answer. True with an empty text means that this kind is
  // drawn by a function but has nothing to write now, for example at design time; false means that
  // the formatter is not written here and the column's ordinary one applies.
  AHandled = true;
  switch (AFormatter) {
    case gfcImage: {
      auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsImage*>(AOptions);
      // A function is written only if something can deliver the pictures: an image event, the
      // grid's provider or an image list.
      if (!o || AEnv.Design || !(AEnv.ImageSource || o->GetImages())) return {};
      return ImageFunction(o, AEnv);
    }
    case gcfShowLink:
      // A link that is not the server's leaves the switch and is reported as not handled.
      if (!IsServerLink(AOptions, AEnv)) break;
      return AEnv.Design ? std::string()
                         : ServerLinkFunction(static_cast<TIWZQJQGridColFormatOptionsShowLink*>(AOptions), AEnv);
    case gcfLinkClick: {
      auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsLinkClick*>(AOptions);
      if (!o || AEnv.Design || !FuncHasScript(o, gfolcClick)) return {};
      return LinkClickFunction(o, AEnv);
    }
    case gcfStaticImage: {
      auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsStaticImage*>(AOptions);
      // Drawn at design time as well, since it needs no server request and no event to show its
      // picture.
      return o ? StaticImageFunction(o, AEnv) : std::string();
    }
    case gcfControl: {
      auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsControl*>(AOptions);
      if (!o || AEnv.Design || !o->GetControlTemplate()) return {};
      return ControlFunction(o, AEnv);
    }
    case gcfFunction: {
      auto* o = dynamic_cast<TIWZQJQGridColFormatOptionsFunction*>(AOptions);
      if (!o || AEnv.Design || !FuncHasScript(o, gfofFn)) return {};
      // The developer's own function is passed on as it is, without the frame of TFormatterLines.
      // FuncHasScript has already shown that it exists, so the peeked pointer is not null.
      return PeekFunc(o, gfofFn)->GetScriptToExecute();
    }
    default:
      break;
  }
  AHandled = false;
  return {};
}

std::string ZQGridUnformatScript(TIWZQJQGridColFormatter AFormatter, TIWZQJQGridColFormatOptions* AOptions,
                                 const TZQGridFormatterEnv& AEnv) {
  // jqGrid runs this when it needs a cell's value back, for instance for editing. It reads the
  // attribute that the picture functions write on the "img" tag.
  static const std::string picture = "return $(\"img\",cell).attr(\"cellvalue\");";
  static const std::string value = "return cellvalue;";
  switch (AFormatter) {
    case gcfStaticImage: return picture;
    case gfcImage: return AEnv.ImageSource ? picture : std::string();
    // Must use the same test as ZQGridFormatterFunction, so that the script goes only with cells
    // that were drawn by it. An empty text leaves the reading to jqGrid.
    case gcfShowLink: return IsServerLink(AOptions, AEnv) ? value : std::string();
    case gcfLinkClick:
    case gcfControl: return value;
    default: return {};
  }
}

}  // namespace zq
