/*
 * Keeps a GIF as one animation record and implements the graphic's operations on it. Frames come
 * in through AddFrame, AssignGraphic or DecodeGif, and the first frame stands for the whole image
 * when its pixels or transparency are asked for. Loading, assigning and frame edits end in
 * Changed, which marks the graphic modified and tells its listener.
 */
#include "platform/vcl/GifImg.h"

namespace vcl {

RTL_DEFINE_CLASS(TGIFImage, "Graphics") {}

void TGIFImage::AssignGraphic(const TGraphic& source) {
  if (&source == this) return;
  if (auto* g = dynamic_cast<const TGIFImage*>(&source)) {
    FAnim = g->FAnim;
  } else {
    // Resetting first means that an empty source leaves no frames behind.
    FAnim = {};
    if (!source.GetEmpty()) {
      FAnim.Width = source.GetWidth();
      FAnim.Height = source.GetHeight();
      FAnim.Frames.push_back({source.ToRaster(), 0});
    }
  }
  Changed();
}

bool TGIFImage::GetTransparent() const { return !FAnim.Frames.empty() && FAnim.Frames[0].Image.HasTransparency(); }

const TRaster& TGIFImage::Frame(int index) const {
  if (index < 0 || index >= FrameCount()) throw rtl::EListError("Frame index out of bounds (" + std::to_string(index) + ")");
  return FAnim.Frames[static_cast<size_t>(index)].Image;
}

int TGIFImage::FrameDelay(int index) const {
  // Called just for its index check, which throws before the vector is touched.
  Frame(index);
  return FAnim.Frames[static_cast<size_t>(index)].DelayCs;
}

void TGIFImage::AddFrame(const TGraphic& graphic, int delayCs) { AddFrame(graphic.ToRaster(), delayCs); }

void TGIFImage::AddFrame(TRaster frame, int delayCs) {
  // A rejected frame leaves the animation as it was, since nothing is stored before the checks.
  if (frame.Empty()) throw EInvalidGraphicOperation("Cannot add an empty frame");
  if (FAnim.Frames.empty()) {
    FAnim.Width = frame.Width;
    FAnim.Height = frame.Height;
  } else if (frame.Width != FAnim.Width || frame.Height != FAnim.Height) {
    throw EInvalidGraphicOperation("Every frame must have the size of the image");
  }
  FAnim.Frames.push_back({std::move(frame), delayCs < 0 ? 0 : delayCs});
  Changed();
}

void TGIFImage::ClearFrames() {
  // With no frames left, the next AddFrame sets the size anew.
  FAnim = {};
  Changed();
}

void TGIFImage::LoadFromBytes(const rtl::TBytes& data) {
  // If decoding throws, the old animation stays.
  FAnim = DecodeGif(data);
  Changed();
}

rtl::TBytes TGIFImage::SaveToBytes() const { return EncodeGif(FAnim); }

TRaster TGIFImage::ToRaster() const { return FAnim.Frames.empty() ? TRaster{} : FAnim.Frames[0].Image; }

}  // namespace vcl
