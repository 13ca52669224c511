#pragma once
// Names painted in the group views: measured on a canvas and cut to a width with "...".

#include <string>

#include "vcl/graphics/geometry.h"

namespace vcl {
class TCanvas;
}  // namespace vcl

namespace velquor {

vcl::TSize WideTextExtent(vcl::TCanvas& canvas, const std::string& text);
// The text when it fits in width and force is false; else the longest prefix that fits beside "..." (found
// by halving) followed by "...", or "" when not even "..." fits.
std::string FitWideText(vcl::TCanvas& canvas, const std::string& text, int width, bool force);
// Draws at x, y and leaves the pen after the text.
void WideTextOut(vcl::TCanvas& canvas, int x, int y, const std::string& text);

}  // namespace velquor
