#pragma once
// Small layout helpers of the views: controls placed in a row, the drop-down width of a combo box that
// fits its items, the GDI+ form of a colour, and a step of an outside progress object.

#include <cstdint>
#include <vector>

#include "vcl/graphics/color.h"

namespace vcl {
class TControl;
class TCustomComboBox;
}  // namespace vcl
namespace host {
struct IProgressView;
}

namespace velquor {

// The visible controls, in order, from startX with gap between them; hidden ones keep their place.
void LayoutControlsInRow(const std::vector<vcl::TControl*>& controls, int startX, int gap);

// A box narrower than its widest item (+5, +20 when the list scrolls) drops down that wide and shows
// hints; otherwise the list is as wide as the box.
void AdjustComboDropWidth(vcl::TCustomComboBox& box);

// 0x00BBGGRR to the opaque 0xFFRRGGBB.
uint32_t ColorToARGB(vcl::TColor color);

// Moves the progress on by step and lets pending messages through; nothing without a progress object.
void AdvanceProgress(host::IProgressView* progress, int32_t step);

}  // namespace velquor
