#pragma once
// Window regions as the screen honours them: a windowed control with a region (win::SetWindowRgn) is hit
// by the pointer only inside it, and shows only inside it; what lies outside shows the parent below.

#include <functional>

namespace vcl {

class TCanvas;
class TWinControl;

// Whether the point (the control's own coordinates) lies inside its window region; true when it has none.
bool InWindowRegion(TWinControl& control, int x, int y);
// Runs paint for the control, whose top-left corner is canvas's origin; afterwards the pixels of the
// canvas's clipping area outside the control's window region are what they were before.
void PaintWithinWindowRegion(TWinControl& control, TCanvas& canvas, const std::function<void()>& paint);

}  // namespace vcl
