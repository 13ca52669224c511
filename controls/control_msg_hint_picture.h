#pragma once
// The balloon hint's picture: a rounded bubble with a triangular arrow and the message lines, painted
// anti-aliased on a transparent 32-bit image of width x (arrow height + bubble height).

#include <string>
#include <vector>

#include "vcl/graphics/color.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/surface.h"

namespace controls::balloon {

struct BalloonPictureSpec {
  int Width = 0;
  int BubbleHeight = 0;
  bool ArrowOnTop = true;
  std::vector<std::string> Lines;
  int LineHeight = 0;
  vcl::TFont Font;  // face, pixel height and text colour
  vcl::TColor Background = 0;
};

vcl::Surface PaintBalloonPicture(const BalloonPictureSpec& spec);

}  // namespace controls::balloon
