#pragma once
// The caption a list view's header cell shows: shortened with "..." until it fits the cell less a margin.

#include <functional>
#include <string>

namespace common {

// Margin kept free inside a header cell.
inline constexpr int kHeaderCaptionMargin = 12;

// The caption as drawn in a cell cellWidth wide, textWidth measuring a text in the header's font. No
// caption ("") when the column's minimum width does not leave the margin free. A caption too wide loses
// one byte per step and ends in "..."; once it has fewer than 5 GBK bytes it becomes "".
std::string FitHeaderCaption(const std::string& caption, int cellWidth, int columnMinWidth,
                             const std::function<int(const std::string&)>& textWidth);

}  // namespace common
