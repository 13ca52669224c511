#pragma once
// The colour of a home-page list entry under the mouse.

#include "vcl/graphics/color.h"

namespace velquor {

inline constexpr vcl::TColor kHomeHoverColor = 16024898;

}  // namespace velquor
