#pragma once
// JPEG files read and written through libjpeg.

#include <string>
#include <string_view>

#include "vcl/graphics/surface.h"

namespace vcl {

struct JpegPicture {
  Surface image;  // opaque pixels
  bool grayscale = false;
};

// EInvalidGraphic for bytes that libjpeg cannot decode.
JpegPicture DecodeJpeg(std::string_view bytes);
// quality 1..100 (values outside are brought inside); grayscale writes one channel.
std::string EncodeJpeg(const Surface& image, int quality, bool grayscale);

// The start-of-image marker FF D8 FF.
bool LooksLikeJpeg(std::string_view bytes);

}  // namespace vcl
