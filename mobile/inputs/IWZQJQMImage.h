// The picture of mobile pages: an img element with the mobile touch and
// click events, whose picture changes in the browser during a callback and
// can be saved to a file on the server.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommonIntf.h"
#include "mobile/pages/IWZQJQMCommon.h"
#include "platform/web/IWBaseControl.h"

namespace zq {

class TIWZQPicture;

RTL_ENUM(TIWZQJQMImageAlign, jqmiaLeft, jqmiaCenter, jqmiaRigth)

/// The events of an image (touch, swipe, virtual mouse and click).
class TIWZQJQMImageEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMImageEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
};

/// The image.
/// The web layer's submit-control interface comes with the region the
/// container stands on.
class TIWZQJQMCustomImage : public TIWZQJQMContainer, public IIWZQJQCustomImageInterface, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomImage, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomImage(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomImage() override;

  std::string GetJQHTMLName() override { return GetHTMLName() + "_IMG"; }
  bool GetHTML5() override { return false; }
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return WidgetRenderScript(this); }
  /// The first render binds the events; a callback shows a new picture.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// With AutoImageSize the control keeps the picture's size.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  /// During a callback the browser shows the new picture.
  void AjaxPictureChanged(rtl::TObject* APicture) override;
  /// Writes the picture to the server file (TIWZQPicture::SaveImage); an
  /// empty name does nothing.
  void SaveImage(const std::string& AFileName);

  TIWZQPicture* GetPicture();
  void SetPicture(TIWZQPicture* AValue);
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }
  bool GetAutoImageSize() const { return FAutoImageSize; }
  void SetAutoImageSize(bool AValue);
  bool GetStretchImage() const { return FStretchImage; }
  void SetStretchImage(bool AValue) { FStretchImage = AValue; }
  TIWZQJQMImageAlign GetAlignImage() const { return FAlignImage; }
  void SetAlignImage(TIWZQJQMImageAlign AValue) { FAlignImage = AValue; }
  TIWZQJQMImageEvents* GetJQMEvents() { return FEvents.Get(this, "JQMEvents"); }
  void SetJQMEvents(TIWZQJQMImageEvents* AValue) { GetJQMEvents()->Assign(AValue); }
  TIWZQJSonFunc* GetOnClick() { return GetJQMEvents()->GetOnVClick(); }
  void SetOnClick(TIWZQJSonFunc* AValue) { GetOnClick()->Assign(AValue); }

 private:
  std::unique_ptr<TIWZQPicture> FPicture;
  std::string FTitle;
  bool FAutoImageSize = false;
  bool FStretchImage = true;
  TIWZQJQMImageAlign FAlignImage = jqmiaLeft;
  TZQOptionSlot<TIWZQJQMImageEvents> FEvents;
  /// The picture changed in a callback: its answer shows it.
  bool FPictureChanged = false;
};

class TIWZQJQMImage : public TIWZQJQMCustomImage {
  RTL_DECLARE_CLASS(TIWZQJQMImage, TIWZQJQMCustomImage)

 public:
  using TIWZQJQMCustomImage::TIWZQJQMCustomImage;
};

}  // namespace zq
