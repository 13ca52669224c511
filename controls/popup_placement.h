#pragma once
// Where a pop-up that opens over its control goes on the screen.

#include "vcl/graphics/geometry.h"

namespace controls {

// Its top-left at the box's, kept inside the work area (moved above the box when it would pass the
// bottom and there is more room above), cut to the work area, and finally as wide as the box. All
// rectangles on screen; the horizontal checks use the pop-up's own width.
vcl::TRect PlaceSearchPopup(const vcl::TRect& workArea, const vcl::TRect& box, int popupWidth, int popupHeight);

}  // namespace controls
