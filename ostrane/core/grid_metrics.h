#pragma once
// The grid look the Ostrane views share: the row height and font size they hand to common::InitGridStyle,
// and the fill of the title row where a view colours it itself.

#include "vcl/graphics/color.h"

namespace ostrane {

inline constexpr int kGridRowHeight = 40;
inline constexpr int kGridFontSize = 10;
// RGB 233,235,240.
inline constexpr vcl::TColor kGridHeaderColor = 15789033;

}  // namespace ostrane
