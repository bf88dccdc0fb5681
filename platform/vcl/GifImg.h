// The GIF graphic, animated or not, through giflib.
#pragma once

#include "platform/vcl/Graphics.h"

namespace vcl {

/// A GIF image: one or more frames of the image's size. Each frame is held
/// composed (as it shows at its moment), transparent pixels with alpha 0.
/// The image's own pixels are its first frame's.
class TGIFImage : public TGraphic {
  RTL_DECLARE_CLASS(TGIFImage, TGraphic)

 public:
  TGIFImage() = default;
  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TGIFImage>(); }
  /// From another GIF image, frames and all; from any other graphic one frame.
  void AssignGraphic(const TGraphic& source) override;

  bool GetEmpty() const override { return FAnim.Frames.empty(); }
  int GetWidth() const override { return FAnim.Width; }
  int GetHeight() const override { return FAnim.Height; }
  bool GetTransparent() const override;

  /// Number of frames.
  int FrameCount() const { return static_cast<int>(FAnim.Frames.size()); }
  /// A frame's pixels (index checked).
  const TRaster& Frame(int index) const;
  /// A frame's delay in hundredths of a second.
  int FrameDelay(int index) const;
  /// Appends a frame; the first frame sets the image's size, later ones must match it.
  void AddFrame(const TGraphic& graphic, int delayCs);
  void AddFrame(TRaster frame, int delayCs);
  void ClearFrames();
  /// Repetitions of the animation; 0 repeats forever.
  int GetLoopCount() const { return FAnim.LoopCount; }
  void SetLoopCount(int v) { FAnim.LoopCount = v; FAnim.Looping = true; }

  std::string DefaultExtension() const override { return "gif"; }
  const char* ClassName() const override { return "TGIFImage"; }
  void LoadFromBytes(const rtl::TBytes& data) override;
  rtl::TBytes SaveToBytes() const override;
  TRaster ToRaster() const override;

 private:
  TGifAnimation FAnim;
};

}  // namespace vcl
