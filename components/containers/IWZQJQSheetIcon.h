// The icon in the header of a sheet (a tab, a wizard step): a jQuery UI icon
// class or a picture (its own graphic, an URL or an image of the container's
// image list) in a span at the start of the header's link, floated left or
// right, with a style of its own. The span is written with the header; while
// a callback runs, a change of the icon class or of the picture goes to the
// browser as a script that sets the span's class and style.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/Classes.h"
#include "platform/web/IWHTMLTag.h"

namespace vcl {
class TCustomImageList;
}

namespace zq {

class IIWZQJSContainer;
class TIWZQPictureEx;
class TIWZQStyle;

/// Where a header icon floats.
RTL_ENUM(TIWZQJQTabIconPos, jqtipLeft, jqtipRight)

/// What the icons of tabs and wizard steps share. A sheet's icon class names
/// the container that shows the header, the header link's id, the picture's
/// render name and the image list pictures draw from.
class TZQSheetIcon : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TZQSheetIcon, rtl::TPersistent)

 public:
  explicit TZQSheetIcon(rtl::TComponent* ASheet = nullptr);
  ~TZQSheetIcon() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;

  TIWZQJQTabIconPos GetIconPos() const { return FIconPos; }
  void SetIconPos(TIWZQJQTabIconPos AValue) { FIconPos = AValue; }
  const std::string& GetUIIcon() const { return FUIIcon; }
  /// A new class is shown at once during a callback.
  void SetUIIcon(const std::string& AValue);
  /// Created on first read, drawing from the container's image list; a
  /// change of it during a callback refreshes the span.
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  bool HasPicture() const { return FPicture != nullptr; }
  TIWZQPictureEx* PeekPicture() const { return FPicture.get(); }
  TIWZQStyle* GetIconStyle();
  void SetIconStyle(TIWZQStyle* AValue);
  bool HasIconStyle() const { return FIconStyle != nullptr; }

  /// The picture's image index; -1 without picture.
  int GetImageIndex() const;
  /// 0 or more: that image of the list (the picture made first); below 0:
  /// none (an existing picture only).
  void SetImageIndex(int AValue);
  /// The image list the picture draws from (none: null).
  void SetImages(vcl::TCustomImageList* AImages);

  /// An icon class, or a picture with a source.
  bool GetHasIcon();
  /// "zq-icon", then "ui-icon <UIIcon>".
  std::string GetSpanClass() const;
  /// The float (left in the designer, where it is inline), the picture's
  /// style, then the icon's own style.
  std::string GetSpanStyle();
  /// The span when the icon shows, else null.
  iw::TIWHTMLTagPtr GetHTMLTag();
  /// Sets the span of the header link to the icon's class and style (made
  /// first when the link has none); class and style go in as string literals.
  std::string RefreshSpanElementJS();
  /// The container heard that `ASender` changed: when it is this icon's
  /// picture, the span is refreshed during a callback.
  void AjaxPictureChanged(rtl::TObject* ASender);

 protected:
  /// The container that shows the header; null when none.
  virtual IIWZQJSContainer* GetHolder() const { return nullptr; }
  /// The id of the header's link (the span's parent).
  virtual std::string GetHeaderID() const { return {}; }
  /// The picture's render name (its cache file name).
  virtual std::string GetPictureRenderName() const { return "_ICON"; }
  /// The image list a new picture draws from.
  virtual vcl::TCustomImageList* GetHolderImages() const { return nullptr; }
  rtl::TComponent* Sheet() const { return FSheet; }

 private:
  /// The design view repaints and, during a callback, the span is refreshed.
  void Changed();
  /// While the container answers a callback, the span's refresh goes with
  /// the answer (once, with the icon as it is then).
  void Refresh();
  /// The picture's change reaches the container (the sheet is no script control).
  void PictureChange(rtl::TObject* ASender);

  rtl::TComponent* FSheet;
  TIWZQJQTabIconPos FIconPos = jqtipLeft;
  std::string FUIIcon;
  std::unique_ptr<TIWZQPictureEx> FPicture;
  std::unique_ptr<TIWZQStyle> FIconStyle;
  /// This icon while it lives, null after: what a queued refresh reads.
  std::shared_ptr<TZQSheetIcon*> FAlive = std::make_shared<TZQSheetIcon*>(this);
};

}  // namespace zq
