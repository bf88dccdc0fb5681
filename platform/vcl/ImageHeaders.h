// What an image file declares in its header, read without decoding it: the
// check that comes before a picture of unknown origin is decoded.
#pragma once

#include "platform/rtl/System.h"

namespace vcl {

/// The size an image file declares, read from its header(s) alone: PNG,
/// JPEG, GIF, BMP and the other formats the decoder reads; for an icon the
/// largest of its images. False when the header cannot be read.
bool ReadImageSize(const rtl::TBytes& data, int& width, int& height);

}  // namespace vcl
