#pragma once
// Which of the sub-application's eye pictures an image shows.

#include "vcl/controls/image.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/graphic.h"
#include "vcl/graphics/picture.h"

namespace ostrane::testing {

// The closed eye's slash crosses pixel (13, 2), where the open eye is empty (white on the list's bitmaps).
// False while the image shows no picture.
inline bool ShowsTheClosedEye(const vcl::TImage& eye) {
  const vcl::TGraphic* picture = eye.Picture().Graphic();
  return picture != nullptr && picture->ToImage().Pixel(13, 2) != vcl::clWhite;
}

}  // namespace ostrane::testing
