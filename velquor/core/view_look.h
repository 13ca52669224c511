#pragma once
// The house look the declaration, payment and refund views and dialogs share: grid rows 40 high in font
// size 10 under a title row of colour 15789033, the text colours, the query date edits' font size and the
// gap between neighbouring buttons.

#include "vcl/graphics/color.h"

namespace velquor {

inline constexpr int kHouseGridRowHeight = 40;
inline constexpr int kHouseGridFontSize = 10;
inline constexpr vcl::TColor kHouseHeaderColor = 15789033;
// Plain text (#333333).
inline constexpr vcl::TColor kHouseTextColor = 3355443;
// Text of rows that cannot be chosen (#999999) and their background (#F5F5F5).
inline constexpr vcl::TColor kHouseGreyText = 10066329;
inline constexpr vcl::TColor kHouseGreyBackground = 16119285;
inline constexpr int kHouseDateFontSize = 11;
inline constexpr int kHouseButtonGap = 10;

}  // namespace velquor
