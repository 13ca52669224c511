#pragma once
// Text drawn at an angle, as with a font whose escapement is set: the baseline starts at (x, y) and runs
// `degrees` counter-clockwise from the x axis (90 reads from the bottom up). No background is filled.

#include <string>

namespace vcl {

class TCanvas;

void TextOutAngled(TCanvas& canvas, int x, int y, const std::string& text, int degrees);

}  // namespace vcl
