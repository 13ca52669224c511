#pragma once
// The kit's frame colour: skinned boxes take it as their own colour (seen as their one-pixel edge) while it
// is not zero.

#include "vcl/graphics/color.h"

namespace controls {

extern vcl::TColor SkinFrameColor;

}  // namespace controls
