#include "vcl/graphics/color.h"

#include <array>

namespace vcl {

namespace {

// The classic Windows scheme (as on Windows 7 with the basic theme), indexed by system colour number.
constexpr std::array<TColor, 31> kSystemColors = {
    RGB(0xC8, 0xC8, 0xC8),  // scroll bar
    RGB(0x00, 0x00, 0x00),  // background
    RGB(0x99, 0xB4, 0xD1),  // active caption
    RGB(0xBF, 0xCD, 0xDB),  // inactive caption
    RGB(0xF0, 0xF0, 0xF0),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x64, 0x64, 0x64),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0x00, 0x00, 0x00),  // caption text
    RGB(0xB4, 0xB4, 0xB4),  // active border
    RGB(0xF4, 0xF7, 0xFC),  // inactive border
    RGB(0xAB, 0xAB, 0xAB),  // app work space
    RGB(0x33, 0x99, 0xFF),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xF0, 0xF0, 0xF0),  // button face
    RGB(0xA0, 0xA0, 0xA0),  // button shadow
    RGB(0x6D, 0x6D, 0x6D),  // grey text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0x43, 0x4E, 0x54),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
    RGB(0x69, 0x69, 0x69),  // 3D dark shadow
    RGB(0xE3, 0xE3, 0xE3),  // 3D light
    RGB(0x00, 0x00, 0x00),  // info text
    RGB(0xFF, 0xFF, 0xE1),  // info background
    RGB(0x00, 0x00, 0x00),  // (unused index 25)
    RGB(0x00, 0x66, 0xCC),  // hot light
    RGB(0xB9, 0xD1, 0xEA),  // gradient active caption
    RGB(0xD7, 0xE4, 0xF2),  // gradient inactive caption
    RGB(0x33, 0x99, 0xFF),  // menu highlight
    RGB(0xF0, 0xF0, 0xF0),  // menu bar
};

}  // namespace

TColor ColorToRGB(TColor color) {
  if (color == clNone || color == clDefault) {
    return clBlack;
  }
  if ((static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u) {
    uint32_t index = static_cast<uint32_t>(color) & 0xFFu;
    return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
  }
  return color & 0xFFFFFF;
}

uint32_t ColorToArgb(TColor color, uint8_t alpha) {
  TColor rgb = ColorToRGB(color);
  return (uint32_t{alpha} << 24) | (uint32_t{GetRValue(rgb)} << 16) | (uint32_t{GetGValue(rgb)} << 8) |
         GetBValue(rgb);
}

}  // namespace vcl
