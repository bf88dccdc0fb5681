/*
 * Renders a picture as an img tag inside the mobile container and replaces its address during
 * callbacks. AjaxPictureChanged raises FPictureChanged and queues the control; WriteWidgetScript
 * then writes the new src and lowers the flag. The picture object is created on demand by
 * GetPicture, so methods that can do without one test FPicture directly.
 */
#include "mobile/inputs/IWZQJQMImage.h"

#include <utility>

#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQMImageEvents, "IWZQJQMImage") {}

RTL_DEFINE_CLASS(TIWZQJQMCustomImage, "IWZQJQMImage") {
  using T = TIWZQJQMCustomImage;
  c.Prop("Picture", &T::GetPicture, &T::SetPicture);
  c.Prop("AutoImageSize", &T::GetAutoImageSize, &T::SetAutoImageSize).Default(false);
  c.Prop("Title", &T::GetTitle, &T::SetTitle).Default(std::string());
  // A shortcut to the virtual click handler inside JQMEvents: both properties reach the same
  // object.
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick);
  c.Prop("StretchImage", &T::GetStretchImage, &T::SetStretchImage).Default(true);
  c.Prop("AlignImage", &T::GetAlignImage, &T::SetAlignImage).Default(jqmiaLeft);
  c.Prop("JQMEvents", &T::GetJQMEvents, &T::SetJQMEvents);
}

RTL_DEFINE_CLASS(TIWZQJQMImage, "IWZQJQMImage") {}

TIWZQJQMCustomImage::TIWZQJQMCustomImage(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  GetBorderOptions()->SetStyle(iw::cbsNone);
  GetBorderOptions()->SetNumericWidth(0);
  // FAutoImageSize is still false here, so the override lets the 100 by 100 start size through.
  SetBounds(GetLeft(), GetTop(), 100, 100);
}

// Defined here because the header merely forward-declares TIWZQPicture, and unique_ptr needs the
// complete type to delete it.
TIWZQJQMCustomImage::~TIWZQJQMCustomImage() = default;

TIWZQPicture* TIWZQJQMCustomImage::GetPicture() {
  if (!FPicture)
    FPicture.reset(rtl::Create<TIWZQPicture>(static_cast<rtl::TPersistent*>(this), GetHTMLName(), false, std::string()));
  return FPicture.get();
}

void TIWZQJQMCustomImage::SetPicture(TIWZQPicture* AValue) {
  // Handing the control its own picture back does nothing; otherwise FPicture stays the same
  // object and takes over the content through Assign.
  if (AValue != FPicture.get()) GetPicture()->Assign(AValue);
}

void TIWZQJQMCustomImage::SetAutoImageSize(bool AValue) {
  if (AValue == FAutoImageSize) return;
  // Turning the flag on adopts the picture's size at once, if it is known. With a 320 by 200
  // picture, a 100 by 100 control becomes 320 by 200; without a usable size it stays as it is.
  if (AValue && FPicture && !FPicture->GetEmpty() && FPicture->GetWidth() > 0 && FPicture->GetHeight() > 0)
    TIWZQJQMContainer::SetBounds(GetLeft(), GetTop(), FPicture->GetWidth(), FPicture->GetHeight());
  FAutoImageSize = AValue;
}

void TIWZQJQMCustomImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Position still follows the caller, but the size is held: at 320 by 200, a call with (10, 10,
  // 50, 50) moves the control to 10, 10 and leaves it 320 by 200.
  if (FAutoImageSize)
    TIWZQJQMContainer::SetBounds(ALeft, ATop, GetWidth(), GetHeight());
  else
    TIWZQJQMContainer::SetBounds(ALeft, ATop, AWidth, AHeight);
}

iw::TIWHTMLTagPtr TIWZQJQMCustomImage::GetHtmlTag(iw::TIWCompContext& /*AContext*/) {
  auto img = iw::TIWHTMLTag::CreateTag("img");
  img->AddStringParam("src", FPicture ? FPicture->GetSrc() : std::string());
  img->AddStringParam("id", GetJQHTMLName());
  if (FStretchImage) {
    img->AddStringParam("width", "100%");
    img->AddIntegerParam("height", GetHeight());
  } else if (FPicture && !FPicture->GetEmpty() && FPicture->GetWidth() > 0 && FPicture->GetHeight() > 0) {
    img->AddIntegerParam("width", FPicture->GetWidth());
    img->AddIntegerParam("height", FPicture->GetHeight());
  }
  if (!FTitle.empty()) img->AddStringParam("title", FTitle);
  return img;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomImage::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = TIWZQJQMContainer::RenderHTML(AContext);
  // The alignment goes on the surrounding tag, since text-align places the inline img within its
  // parent. Left needs no style, and any style already there is kept in front.
  if (result && FAlignImage != jqmiaLeft)
    result->AddStringParam("style", ZQInsertSemiColon(rtl::Trim(result->GetParam("style"))) +
                                        (FAlignImage == jqmiaCenter ? "text-align:center;" : "text-align:right;"));
  return result;
}

void TIWZQJQMCustomImage::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    // The freshly rendered img already carries the current address, so a pending change is dropped
    // instead of being sent again by the next callback.
    FPictureChanged = false;
    GetJQMEvents()->WriteBindings(ops, TZQPart::Id(GetJQHTMLName()), GetJQHTMLName());
    return;
  }
  // Reads and clears the flag in one step: each change is written once, and a callback for another
  // reason leaves src alone.
  if (!std::exchange(FPictureChanged, false)) return;
  // The address goes inside the string's quotes, escaped: it ends nothing.
  ops.At(TZQPart::Element(this)).Attr("src", TZQValue::Str(rtl::Trim(GetPicture()->GetSrc())));
}

void TIWZQJQMCustomImage::AjaxPictureChanged(rtl::TObject* APicture) {
  TIWZQJQMContainer::AjaxPictureChanged(APicture);
  // Notices about other picture objects are ignored. The flag is set before queuing, so the script
  // writer finds it raised.
  if (!FPicture || APicture != FPicture.get()) return;
  FPictureChanged = true;
  ZQQueueChanges(this, this);
}

void TIWZQJQMCustomImage::SaveImage(const std::string& AFileName) {
  if (!AFileName.empty() && FPicture) FPicture->SaveImage(AFileName);
}

}  // namespace zq
