#pragma once
// JPEG files read and written through libjpeg.

#include <string>
#include <string_view>

#include "vcl/graphics/picture_limits.h"
#include "vcl/graphics/surface.h"

namespace vcl {

struct JpegPicture {
  Surface image;  // opaque pixels
  bool grayscale = false;
};

// EInvalidGraphic for bytes that libjpeg cannot decode, damaged coded data, too many scans, or a size past
// the cap (checked before anything is allocated for the pixels).
JpegPicture DecodeJpeg(std::string_view bytes, PictureCap cap);
// quality 1..100 (values outside are brought inside); grayscale writes one channel.
std::string EncodeJpeg(const Surface& image, int quality, bool grayscale);

// The start-of-image marker FF D8 FF.
bool LooksLikeJpeg(std::string_view bytes);

}  // namespace vcl
