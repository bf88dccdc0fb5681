// The check a picture the browser posted passes before the server keeps it,
// for posts that carry the picture's bytes themselves (an upload); Base64
// text goes through ZQDecodePostedPicture (IWZQPicture.h), which ends here.
#pragma once

#include "platform/rtl/System.h"
#include "platform/vcl/ImageCodecs.h"

namespace zq {

/// EIWZQJQuery for bytes of another type than `AFormat`, a picture whose
/// header claims more than the controller's MaxPicturePixels (refused before
/// it is decoded) and a picture that does not decode in full.
void ZQCheckPostedPicture(const rtl::TBytes& ABytes, vcl::TImageFormat AFormat);

}  // namespace zq
