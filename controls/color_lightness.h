#pragma once
// Colour arithmetic on the 0..240 hue/saturation/lightness scale of the system colour dialog, used to
// derive frame colours from a base colour.

#include <cstdint>

#include "vcl/graphics/color.h"

namespace controls {

struct HueSatLum {
  uint8_t hue = 0;
  uint8_t saturation = 0;
  uint8_t lightness = 0;
};

HueSatLum ColorToHueSatLum(vcl::TColor color);
vcl::TColor HueSatLumToColor(HueSatLum hsl);

// Lightness moved down (floor 0) or up (cap 255: the channel cap keeps the colour valid).
vcl::TColor DarkenColor(vcl::TColor color, uint8_t amount);
vcl::TColor LightenColor(vcl::TColor color, uint8_t amount);
// Darkens for negative adjustments, lightens for positive ones; 0 returns the colour as given.
vcl::TColor ShiftColorLightness(vcl::TColor color, int adjustment);

}  // namespace controls
