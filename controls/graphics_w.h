#pragma once
// Measuring wide text on a canvas, with the canvas's font.

#include <string>

#include "vcl/graphics/geometry.h"

namespace vcl {
class TCanvas;
}

namespace controls {

// The size of the text; zero size without a canvas.
vcl::TSize WideTextExtent(const vcl::TCanvas* canvas, const std::string& text);
int WideTextWidth(const vcl::TCanvas* canvas, const std::string& text);
int WideTextHeight(const vcl::TCanvas* canvas, const std::string& text);

}  // namespace controls
