#pragma once
// Two-colour gradient fills of a rectangle in the layouts a panel offers.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/graphics/canvas.h"

namespace controls {

enum TGradientDirection : uint8_t {
  gdDiagonalUp, gdDiagonalDown, gdHorizontalEnd, gdHorizontalCenter, gdHorizontalBox, gdVerticalEnd,
  gdVerticalCenter, gdVerticalBox, gdSquareBox, gdBigSquareBox
};
const std::vector<std::string>& GradientDirectionNames();

// Equal colours give a plain fill. Each channel runs from start to stop in 16.16 fixed point.
void DrawGradientBackground(vcl::TCanvas& canvas, const vcl::TRect& rect, TGradientDirection direction,
                            vcl::TColor startColor, vcl::TColor stopColor);

}  // namespace controls
