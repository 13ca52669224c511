#pragma once
// The errors of pictures: data that is no picture this library reads, and operations a picture kind
// does not allow.

#include <cstdint>

#include "rtl/exception.h"

namespace vcl {

// Pictures of more pixels than this (1 GiB as ARGB) are refused before they are decoded: their data
// comes from outside, and a few compressed bytes may claim a huge image.
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 28;

// Bytes that are not a picture of the expected kind, or a damaged one.
class EInvalidGraphic : public rtl::Exception {
public:
  using Exception::Exception;
};

// An operation the picture kind does not support (resizing a JPEG image, an index outside a list ...).
class EInvalidGraphicOperation : public rtl::Exception {
public:
  using Exception::Exception;
};

}  // namespace vcl
