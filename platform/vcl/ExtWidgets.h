// Panels, splitters and images: the layout widgets of dialogs, as state
// without painting.
#pragma once

#include <memory>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

RTL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

/// A container with a caption and bevels.
class TPanel : public TCustomControl {
  RTL_DECLARE_CLASS(TPanel, TCustomControl)

 public:
  using TCustomControl::TCustomControl;
  TBevelCut GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v) { FBevelOuter = v; }
  TBevelCut GetBevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v) { FBevelInner = v; }
  bool GetShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool v) { FShowCaption = v; }

 private:
  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  bool FShowCaption = true;
};

/// Resizes the aligned control before it (on its side) when moved; that
/// control never gets smaller than MinSize.
class TSplitter : public TControl {
  RTL_DECLARE_CLASS(TSplitter, TControl)

 public:
  explicit TSplitter(rtl::TComponent* owner);
  int GetMinSize() const { return FMinSize; }
  void SetMinSize(int v) { FMinSize = v < 1 ? 1 : v; }
  /// The aligned sibling it resizes: the nearest one on its side, or null.
  TControl* FindControl() const;
  /// A user's drag by `delta` pixels (right or down positive): resizes that
  /// control, not below MinSize; answers the size it got.
  int MoveBy(int delta);
  const rtl::TNotifyEvent& GetOnMoved() const { return FOnMoved; }
  void SetOnMoved(const rtl::TNotifyEvent& v) { FOnMoved = v; }

 private:
  int FMinSize = 30;
  rtl::TNotifyEvent FOnMoved;
};

/// Shows a picture.
class TImage : public TControl {
  RTL_DECLARE_CLASS(TImage, TControl)

 public:
  explicit TImage(rtl::TComponent* owner);
  ~TImage() override;
  TPicture* GetPicture() { return FPicture.get(); }
  void SetPicture(TPicture* v) { FPicture->Assign(v); }
  bool GetStretch() const { return FStretch; }
  void SetStretch(bool v) { FStretch = v; }
  bool GetCenter() const { return FCenter; }
  void SetCenter(bool v) { FCenter = v; }
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; }

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FTransparent = false;
};

}  // namespace vcl
