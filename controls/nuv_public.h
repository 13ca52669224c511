#pragma once
// The shared look of the kit's own edit, combo, button and check controls: border colours per state, the
// default font, the soft two-colour frame, the button frame and the small chevron arrow.

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/font.h"

namespace controls {

struct NuvStateColorTable {
  vcl::TColor NormalLine, NormalHalo, HotLine, HotHalo, ReadOnlyLine, ReadOnlyHalo, ErrorLine, ErrorHalo;
};
inline constexpr NuvStateColorTable NuvStateColors{15262947, 16382200, 16024898, 16503739,
                                                   15262947, 16382200, 4281852,  10266366};

void ApplyNuvFont(vcl::TFont& font);
// Halo ring outside, line ring inside, corners rounded on a white surrounding.
void DrawSoftFrame(vcl::TCanvas& canvas, const vcl::TRect& rect, vcl::TColor lineColor, vcl::TColor haloColor);
void DrawButtonFrame(vcl::TCanvas& canvas, vcl::TRect rect, vcl::TColor lineColor, bool rounded,
                     vcl::TColor haloColor);
// A five-row chevron: pointing up from the apex when apexOnTop, else a V with the apex at the bottom.
void DrawDropArrow(vcl::TCanvas& canvas, vcl::TPoint apex, bool apexOnTop, vcl::TColor color);

}  // namespace controls
