/*
 * Converts colours to hue, saturation and lightness and back, so that the shifting functions can
 * change lightness alone. The steps are rounded to bytes, so a round trip may differ slightly from
 * the colour given.
 */
#include "controls/color_lightness.h"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// Red is in the lowest byte, then green, then blue.
int Channel(vcl::TColor rgb, int shift) { return (rgb >> shift) & 0xFF; }

uint8_t Scale240(double value) { return static_cast<uint8_t>(std::lround(value * 240)); }

// Lightness may reach 255 on a scale of 240, giving parts above 1; the cap turns them into 255, so
// any lightness over 240 comes out white.
int ToByte(double value) { return static_cast<int>(std::lround(std::min(value, 1.0) * 255)); }

vcl::TColor MakeColor(double r, double g, double b) { return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16); }

}  // namespace

HueSatLum ColorToHueSatLum(vcl::TColor color) {
  vcl::TColor rgb = vcl::ColorToRGB(color);
  double r = Channel(rgb, 0) / 255.0, g = Channel(rgb, 8) / 255.0, b = Channel(rgb, 16) / 255.0;
  double high = std::max({r, g, b}), low = std::min({r, g, b});
  double l = (high + low) / 2;
  // Greys have no hue, and the divisions by d below would be by zero.
  if (high == low) return {0, 0, Scale240(l)};
  double d = high - low;
  double s = l < 0.5 ? d / (high + low) : d / (2 - high - low);
  // The highest channel picks the third of the circle: pure blue gives 4, then 4 / 6 of 240 = 160.
  double h = r == high ? (g - b) / d : g == high ? (b - r) / d + 2 : (r - g) / d + 4;
  h /= 6;
  // A red with more blue than green comes out negative and wraps to the end of the circle.
  if (h < 0) h += 1;
  return {Scale240(h), Scale240(s), Scale240(l)};
}

vcl::TColor HueSatLumToColor(HueSatLum hsl) {
  double h = hsl.hue / 239.0, s = hsl.saturation / 240.0, l = hsl.lightness / 240.0;
  double v = l < 0.5 ? l * (1 + s) : l + s - l * s;
  // Lightness 0 ends here, before the division by v.
  if (v <= 0) return vcl::clBlack;
  double m = 2 * l - v;
  double sv = (v - m) / v;
  // Hue 239 gives sextant 6, which shares the default case with sextant 0, as both are red.
  int sextant = static_cast<int>(h * 6);
  double f = h * 6 - sextant;
  double vsf = v * sv * f;
  double mid1 = m + vsf, mid2 = v - vsf;
  switch (sextant) {
    case 1: return MakeColor(mid2, v, m);
    case 2: return MakeColor(m, v, mid1);
    case 3: return MakeColor(m, mid2, v);
    case 4: return MakeColor(mid1, m, v);
    case 5: return MakeColor(v, m, mid2);
    default: return MakeColor(v, mid1, m);
  }
}

vcl::TColor DarkenColor(vcl::TColor color, uint8_t amount) {
  HueSatLum hsl = ColorToHueSatLum(color);
  // The subtraction is done in int, so 10 - 30 is -20 and becomes 0 instead of wrapping.
  hsl.lightness = static_cast<uint8_t>(std::max(0, hsl.lightness - amount));
  return HueSatLumToColor(hsl);
}

vcl::TColor LightenColor(vcl::TColor color, uint8_t amount) {
  HueSatLum hsl = ColorToHueSatLum(color);
  hsl.lightness = static_cast<uint8_t>(std::min(255, hsl.lightness + amount));
  return HueSatLumToColor(hsl);
}

vcl::TColor ShiftColorLightness(vcl::TColor color, int adjustment) {
  // Limited before the cast: 300 would otherwise wrap to 44.
  if (adjustment < 0) return DarkenColor(color, static_cast<uint8_t>(std::min(255, -adjustment)));
  if (adjustment > 0) return LightenColor(color, static_cast<uint8_t>(std::min(255, adjustment)));
  return color;
}

}  // namespace controls
