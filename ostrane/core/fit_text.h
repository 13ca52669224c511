#pragma once
// Cutting a text to a pixel width on a canvas (its current font) and ending it with "...".

#include <string>

namespace vcl {
class TCanvas;
}

namespace ostrane {

// The text unchanged when it fits and force is false; else the longest prefix found by halving that fits
// with "..." behind it ("" when not even "..." fits). The halving never keeps the text's last character.
std::string FitTextWithEllipsis(const vcl::TCanvas& canvas, const std::string& text, int width, bool force);

}  // namespace ostrane
