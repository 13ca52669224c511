#pragma once
// Pictures of forms and controls: the control with its visible children in z-order, each clipped to its
// bounds, painted as the screen shows them (a hidden form is painted as if shown), with the popup windows
// open over it (popup_window.h). Text uses the library's own font setup (font_config.h), so the same form
// gives the same pixels on every machine.
//
// A top-level form with AlphaBlend shows through: its picture is laid with AlphaBlendValue (0 clear, 255
// opaque) over what the screen shows beneath it: the visible top-level forms made before it (each lying
// above those made before it), each laid with its own transparency, over the desktop's colour.

#include <string>

#include "vcl/controls/control.h"
#include "vcl/graphics/surface.h"

namespace vcl {

// An opaque image of the control's size. EInvalidOperation for a control of no area.
Surface RenderToSurface(TControl& control);
// The same saved as a PNG file (rtl::EFileError when it cannot be written).
void RenderToPng(TControl& control, const std::string& path);

}  // namespace vcl
