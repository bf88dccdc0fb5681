#include "components/containers/IWZQJQSheetIcon.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"

namespace zq {

RTL_DEFINE_CLASS(TZQSheetIcon, "IWZQJQSheetIcon") {
  using T = TZQSheetIcon;
  c.Prop("IconPos", &T::GetIconPos, &T::SetIconPos).Default(jqtipLeft);
  c.Prop("UIIcon", &T::GetUIIcon, &T::SetUIIcon).Default("");
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored(&T::HasPicture);
  c.Prop("IconStyle", &T::GetIconStyle, &T::SetIconStyle).Stored(&T::HasIconStyle);
}

TZQSheetIcon::TZQSheetIcon(rtl::TComponent* ASheet) : FSheet(ASheet) {}

TZQSheetIcon::~TZQSheetIcon() = default;

rtl::TPersistent* TZQSheetIcon::GetOwner() const { return FSheet; }

void TZQSheetIcon::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TZQSheetIcon*>(Source);
  if (!src) return rtl::TPersistent::Assign(Source);
  FIconPos = src->FIconPos;
  SetUIIcon(src->FUIIcon);
  if (src->FPicture) GetPicture()->Assign(src->FPicture.get());
  if (src->FIconStyle) GetIconStyle()->Assign(src->FIconStyle.get());
}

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

int TZQSheetIcon::GetImageIndex() const { return FPicture ? FPicture->GetImageIndex() : -1; }

void TZQSheetIcon::SetImageIndex(int AValue) {
  if (AValue >= 0)
    GetPicture()->SetImageIndex(AValue);
  else if (FPicture)
    FPicture->SetImageIndex(-1);
}

void TZQSheetIcon::SetImages(vcl::TCustomImageList* AImages) {
  if (FPicture) FPicture->SetImages(AImages);
}

void TZQSheetIcon::SetUIIcon(const std::string& AValue) {
  if (AValue == FUIIcon) return;
  FUIIcon = AValue;
  Changed();
}

bool TZQSheetIcon::GetHasIcon() { return !FUIIcon.empty() || (FPicture && !FPicture->GetSrc().empty()); }

std::string TZQSheetIcon::GetSpanClass() const {
  std::string css = "zq-icon ";
  if (!FUIIcon.empty()) css += "ui-icon " + FUIIcon;
  return css;
}

std::string TZQSheetIcon::GetSpanStyle() {
  std::string style = FSheet && FSheet->IsDesigning()
                          ? std::string("display: inline; float:left;")
                          : std::string("display:inline-block; float:") + (FIconPos == jqtipRight ? "right" : "left") + ";";
  if (FPicture && !FPicture->GetSrc().empty()) style += FPicture->GetCssStyle();
  if (FIconStyle && FIconStyle->GetCount() > 0) style = ZQInsertSemiColon(style) + FIconStyle->GetRawStyle();
  return style;
}

iw::TIWHTMLTagPtr TZQSheetIcon::GetHTMLTag() {
  if (!GetHasIcon()) return nullptr;
  iw::TIWHTMLTagPtr span = iw::TIWHTMLTag::CreateTag("span");
  span->AddStringParam("class", GetSpanClass());
  span->AddStringParam("style", GetSpanStyle());
  return span;
}

std::string TZQSheetIcon::RefreshSpanElementJS() {
  const std::string link = ZQGetJQuery(GetHeaderID());
  return TZQScriptWriter("var $tabIconSpan = " + link + ".find(\"span.zq-icon\");")
      .Code("if ($tabIconSpan.length == 0) {")
      .Code("$tabIconSpan = $(\"<span></span>\").prependTo(" + link + ");")
      .Code("}")
      .Code("$tabIconSpan.attr(\"class\",")
      .Str(GetSpanClass())
      .Code(").attr(\"style\",")
      .Str(GetSpanStyle())
      .Code(");")
      .Take();
}

void TZQSheetIcon::Changed() {
  IIWZQJSContainer* holder = GetHolder();
  if (!holder || holder->GetIsLoading()) return;
  holder->DesignTimeRefresh();
  QueueRefresh();
}

void TZQSheetIcon::QueueRefresh() {
  IIWZQJSContainer* holder = GetHolder();
  if (holder && !holder->GetIsLoading() && holder->GetGenerateAjaxResponse(nullptr))
    holder->AddJavaScriptToAjaxResponse(RefreshSpanElementJS(), false, true);
}

void TZQSheetIcon::AjaxPictureChanged(rtl::TObject* ASender) {
  if (FPicture && ASender == FPicture.get()) QueueRefresh();
}

void TZQSheetIcon::PictureChange(rtl::TObject* ASender) {
  IIWZQJSContainer* holder = GetHolder();
  rtl::TComponent* impl = holder ? holder->GetImplComponent() : nullptr;
  if (holder && !(impl && impl->IsDesigning())) holder->AjaxPictureChanged(ASender);
}

}  // namespace zq
