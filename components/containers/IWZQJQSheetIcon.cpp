/*
 * Holds the icon of a sheet's header, made from an icon class name, a picture or both, and renders
 * it as a span. The picture and the style are created on first use, so a sheet without them
 * carries no extra objects. A new class name goes through Changed; a picture change goes through
 * PictureChange to the holder, and AjaxPictureChanged accepts it back for the icon's own picture.
 * Both routes end in Refresh, which queues a script that rewrites the span during a callback. The
 * queued script shares FAlive with the icon, and the destructor clears it.
 */
#include "components/containers/IWZQJQSheetIcon.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "core/framework/options/IWZQPicture.h"

namespace zq {

RTL_DEFINE_CLASS(TZQSheetIcon, "IWZQJQSheetIcon") {
  using T = TZQSheetIcon;
  // The Picture and IconStyle getters create their object when read, so whether to store them is
  // asked of HasPicture and HasIconStyle instead.
  c.Prop("IconPos", &T::GetIconPos, &T::SetIconPos).Default(jqtipLeft);
  c.Prop("UIIcon", &T::GetUIIcon, &T::SetUIIcon).Default("");
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored(&T::HasPicture);
  c.Prop("IconStyle", &T::GetIconStyle, &T::SetIconStyle).Stored(&T::HasIconStyle);
}

TZQSheetIcon::TZQSheetIcon(rtl::TComponent* ASheet) : FSheet(ASheet) {}

// A refresh still waiting in the answer finds the icon gone.
TZQSheetIcon::~TZQSheetIcon() { *FAlive = nullptr; }

rtl::TPersistent* TZQSheetIcon::GetOwner() const { return FSheet; }

// Picture and style are copied only where the source has them, which avoids creating empty ones
// here. The source's fields are read directly because its getters would create the objects.
void TZQSheetIcon::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TZQSheetIcon*>(Source);
  if (!src) return rtl::TPersistent::Assign(Source);
  FIconPos = src->FIconPos;
  SetUIIcon(src->FUIIcon);
  if (src->FPicture) GetPicture()->Assign(src->FPicture.get());
  if (src->FIconStyle) GetIconStyle()->Assign(src->FIconStyle.get());
}

// The image list is set before the change handler is attached, so this set-up does not itself
// report a picture change.
TIWZQPictureEx* TZQSheetIcon::GetPicture() {
  if (!FPicture) {
    FPicture = std::make_unique<TIWZQPictureEx>(this, GetPictureRenderName());
    FPicture->SetImages(GetHolderImages());
    FPicture->SetOnChange(rtl::TNotifyEvent(this, &TZQSheetIcon::PictureChange));
  }
  return FPicture.get();
}

void TZQSheetIcon::SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }

TIWZQStyle* TZQSheetIcon::GetIconStyle() {
  if (!FIconStyle) FIconStyle = std::make_unique<TIWZQStyle>();
  return FIconStyle.get();
}

void TZQSheetIcon::SetIconStyle(TIWZQStyle* AValue) { GetIconStyle()->Assign(AValue); }

// -1 stands for no image and is also the answer while no picture exists; asking does not create
// one.
int TZQSheetIcon::GetImageIndex() const { return FPicture ? FPicture->GetImageIndex() : -1; }

// A negative index never creates a picture just to clear it, and is normalised: -5 is passed on as
// -1.
void TZQSheetIcon::SetImageIndex(int AValue) {
  if (AValue >= 0)
    GetPicture()->SetImageIndex(AValue);
  else if (FPicture)
    FPicture->SetImageIndex(-1);
}

// Nothing needs remembering when there is no picture yet, since GetPicture fetches the holder's
// list when it creates one.
void TZQSheetIcon::SetImages(vcl::TCustomImageList* AImages) {
  if (FPicture) FPicture->SetImages(AImages);
}

void TZQSheetIcon::SetUIIcon(const std::string& AValue) {
  if (AValue == FUIIcon) return;
  FUIIcon = AValue;
  Changed();
}

bool TZQSheetIcon::GetHasIcon() { return !FUIIcon.empty() || (FPicture && !FPicture->GetSrc().empty()); }

// With "ui-icon-disk" the result is "zq-icon ui-icon ui-icon-disk". The "zq-icon" part must stay
// even without an icon name, because RefreshSpanElementJS finds the span by it.
std::string TZQSheetIcon::GetSpanClass() const {
  std::string css = "zq-icon ";
  if (!FUIIcon.empty()) css += "ui-icon " + FUIIcon;
  return css;
}

// For IconPos jqtipRight the style starts as "display:inline-block; float:right;". IconStyle is
// appended last, so its declarations override earlier ones for the same property.
std::string TZQSheetIcon::GetSpanStyle() {
  std::string style = FSheet && FSheet->IsDesigning()
                          ? std::string("display: inline; float:left;")
                          : std::string("display:inline-block; float:") + (FIconPos == jqtipRight ? "right" : "left") + ";";
  if (FPicture && !FPicture->GetSrc().empty()) style += FPicture->GetCssStyle();
  if (FIconStyle && FIconStyle->GetCount() > 0) style = ZQInsertSemiColon(style) + FIconStyle->GetRawStyle();
  return style;
}

// Returns null without an icon, so callers must test the result before adding it to the header.
iw::TIWHTMLTagPtr TZQSheetIcon::GetHTMLTag() {
  if (!GetHasIcon()) return nullptr;
  iw::TIWHTMLTagPtr span = iw::TIWHTMLTag::CreateTag("span");
  span->AddStringParam("class", GetSpanClass());
  span->AddStringParam("style", GetSpanStyle());
  return span;
}

std::string TZQSheetIcon::RefreshSpanElementJS() {
  const TZQPart link = TZQPart::Id(GetHeaderID());
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // A header written without an icon gets its span first.
    ops.Splice(TZQScriptWriter("var $tabIconSpan = ").Code(link.Find("span.zq-icon").Code()).Code(";").Take());
    ops.Raw("if ($tabIconSpan.length == 0) {");
    ops.Splice(TZQScriptWriter("$tabIconSpan = ")
                .Code(TZQPart::Of("\"<span></span>\"").Code())
                .Code(".prependTo(")
                .Code(link.Code())
                .Code(");")
                .Take());
    ops.Raw("}");
    // Both attributes are replaced whole. For a span just created this also adds the "zq-icon"
    // class by which the next refresh will find it.
    ops.At(TZQPart::Expr("$tabIconSpan"))
        .Attr("class", TZQValue::Str(GetSpanClass()))
        .Attr("style", TZQValue::Str(GetSpanStyle()));
  });
}

// Does nothing without a holder or while it is loading, so properties read from a form do not each
// cause a refresh.
void TZQSheetIcon::Changed() {
  IIWZQJSContainer* holder = GetHolder();
  if (!holder || holder->GetIsLoading()) return;
  holder->DesignTimeRefresh();
  Refresh();
}

void TZQSheetIcon::Refresh() {
  // One keyed item per icon, written with the answer: the span's last class
  // and style, however often they changed; nothing once the icon went with
  // its sheet (the item stays in the container's queue).
  IIWZQJSContainer* holder = GetHolder();
  if (!holder || holder->GetIsLoading() || !holder->GetGenerateAjaxResponse(nullptr)) return;
  static const char kRefresh = 0;
  rtl::TMethod id;
  id.Code = &kRefresh;
  // The code address is the same for all icons and the FAlive address differs per icon, which
  // together make the key. The lambda's copy of FAlive keeps that address from being reused while
  // the item is queued.
  id.Data = FAlive.get();
  holder->AddJavaScriptToAjaxResponse(
      "SheetIcon",
      TIWZQAjaxReponseScriptEvent(
          [alive = FAlive](rtl::TObject*, const std::string&) {
            return *alive ? (*alive)->RefreshSpanElementJS() : std::string();
          },
          id),
      false, true);
}

// Comparing the sender makes the call harmless for an icon whose picture did not change.
void TZQSheetIcon::AjaxPictureChanged(rtl::TObject* ASender) {
  if (FPicture && ASender == FPicture.get()) Refresh();
}

// A holder without an implementing component counts as running, so the change is still passed on.
void TZQSheetIcon::PictureChange(rtl::TObject* ASender) {
  IIWZQJSContainer* holder = GetHolder();
  rtl::TComponent* impl = holder ? holder->GetImplComponent() : nullptr;
  if (holder && !(impl && impl->IsDesigning())) holder->AjaxPictureChanged(ASender);
}

}  // namespace zq
