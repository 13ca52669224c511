#pragma once
// The title strip along the top of the host's own windows (the main frame, the host's message boxes). Like
// the client's skinned forms they carry no frame of the window manager's: the title, and the close box,
// are part of the form's picture, so that they show on any desktop.

#include <string>

#include "vcl/graphics/geometry.h"

namespace vcl {
class TCanvas;
class TCustomForm;
}  // namespace vcl

namespace host {

inline constexpr int kTitleStripHeight = 28;

// Fills the strip across width with the title on it.
void PaintTitleStrip(vcl::TCanvas& canvas, int width, const std::string& title);
// Writes text centred in box, a part of the strip (its close box).
void PaintTitleStripBox(vcl::TCanvas& canvas, const vcl::TRect& box, const std::string& text);
// A press on the strip drags the form in its normal state, as one on a window's title bar does: the form
// follows the pointer until the button is released (WM_SYSCOMMAND SC_MOVE).
void DragByTitleStrip(vcl::TCustomForm& form);

}  // namespace host
