#pragma once
// A font underlined, as the records grids draw their clickable cells.

#include "vcl/graphics/font.h"

namespace velquor {

inline void UnderlineFont(vcl::TFont& font) {
  vcl::TFontStyles style = font.Style();
  style.Include(vcl::TFontStyle::fsUnderline);
  font.SetStyle(style);
}

}  // namespace velquor
