#pragma once
// The errors of pictures: data that is no picture this library reads, and operations a picture kind
// does not allow.

#include "rtl/exception.h"

namespace vcl {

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
