#include "vcl/graphics/picture_limits.h"

#include <string>

#include "vcl/graphics/graphic_error.h"

namespace vcl {

void CheckPictureSize(const char* kind, int64_t width, int64_t height, PictureCap cap) {
  if (width <= 0 || height <= 0) throw EInvalidGraphic(std::string("Invalid ") + kind + ": no pixels");
  // Each side is checked first, so that the product cannot overflow.
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > cap.pixels) {
    throw EInvalidGraphic(std::string("Invalid ") + kind + ": the image is too large");
  }
}

}  // namespace vcl
