#pragma once
// Column widths of the exported sheets are given in 1/256 of a character, as the spreadsheet stores them.

namespace velquor {

inline constexpr double kSheetWidthUnitsPerCharacter = 256.0;

}  // namespace velquor
