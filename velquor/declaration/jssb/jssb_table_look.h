#pragma once
// The look the settlement declaration's two tables share: rows 32 high, and the colour of the cells that
// cannot be edited.

#include "vcl/graphics/color.h"

namespace velquor {

inline constexpr int kJssbTableRowHeight = 32;
inline constexpr vcl::TColor kJssbPlainCellColor = 15789033;

}  // namespace velquor
