#pragma once
// DrawText as the original offers it: text formatted into a rectangle on a canvas, in the canvas's
// font and font colour, over a brush-filled line background unless the brush is clear.

#include <string>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/geometry.h"

namespace vcl {

constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;  // single lines only
constexpr unsigned DT_BOTTOM = 0x8;   // single lines only
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_HIDEPREFIX = 0x100000;

// Draws `text` in `rect`. Unless DT_NOPREFIX, "&x" shows x underlined and "&&" shows "&". Without
// DT_SINGLELINE the text breaks at its line ends, and with DT_WORDBREAK also between words and between
// CJK characters where a line would pass the right edge (a word wider than the rectangle stays whole; a
// closing mark such as "）" or "，" stays with the character before it, an opening one with the next).
// DT_END_ELLIPSIS ends each line that is too wide with "...". With DT_CALCRECT nothing is drawn and
// rect's right and bottom are set to the text's extent. Returns the height of the text (measured from
// rect.Top when vertically centred or bottom-aligned).
int DrawText(TCanvas& canvas, const std::string& text, TRect& rect, unsigned flags);

}  // namespace vcl
