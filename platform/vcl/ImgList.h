// Image lists: images of one size, kept with their masks, drawn by index.
#pragma once

#include <string_view>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

/// A list of images of `Width` by `Height` pixels. Each image keeps its
/// colours and a mask (alpha 0 where transparent). `BkColor` `clNone` draws
/// images transparently; any other colour fills their masked pixels.
class TCustomImageList : public rtl::TComponent {
  RTL_DECLARE_CLASS(TCustomImageList, rtl::TComponent)

 public:
  explicit TCustomImageList(rtl::TComponent* owner);

  int GetCount() const { return static_cast<int>(FImages.size()); }
  int GetWidth() const { return FWidth; }
  /// Changing the size clears the list.
  void SetWidth(int v);
  int GetHeight() const { return FHeight; }
  void SetHeight(int v);
  TColor GetBkColor() const { return FBkColor; }
  void SetBkColor(TColor v);

  /// Adds the images of a bitmap cut in `Width`-wide pieces; the mask bitmap
  /// (white = transparent) may be null. Returns the index of the first one.
  int Add(const TBitmap& image, const TBitmap* mask);
  /// Like `Add`, the pixels of `maskColor` becoming transparent.
  int AddMasked(const TBitmap& image, TColor maskColor);
  /// Adds a graphic with its own transparency (PNG, icon), scaled to the size.
  int AddImage(const TGraphic& graphic);
  /// An icon, its alpha kept.
  int AddIcon(const TIcon& icon) { return AddImage(icon); }
  /// Loads a bitmap resource compiled into the program (rtl's
  /// `RegisterResource`) and adds it masked; false when there is none.
  bool ResourceLoad(std::string_view resType, std::string_view name, TColor maskColor);
  /// Replaces the whole list with the bitmap resource of that name.
  bool GetResource(std::string_view resType, std::string_view name, int width, TColor maskColor);
  void Delete(int index);
  void Clear();

  /// Draws an image at (x, y) of a canvas; a disabled image is drawn grey.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
  /// Sets `bitmap` to the image (its size), drawn as `Draw` draws it onto
  /// `BkColor` (or, with `clNone`, as a 32-bit bitmap with the mask as alpha).
  bool GetBitmap(int index, TBitmap& bitmap) const;
  /// The image's pixels with the mask as alpha.
  const TRaster& Image(int index) const;

  rtl::TNotifyEvent OnChange;

 protected:
  virtual void Change();

 private:
  void CheckIndex(int index) const;
  int AddRaster(const TRaster& all, const std::vector<bool>* masked);
  int FWidth = 16;
  int FHeight = 16;
  TColor FBkColor = clNone;
  std::vector<TRaster> FImages;
};

/// The image list of the palette.
class TImageList : public TCustomImageList {
  RTL_DECLARE_CLASS(TImageList, TCustomImageList)

 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace vcl
