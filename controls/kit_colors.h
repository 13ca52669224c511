#pragma once
// Colours the kit's controls share, so that their faces match.

#include "vcl/graphics/color.h"

namespace controls {

// The text of the date edits and the Nuv edits (RGB 51,51,51).
constexpr vcl::TColor kEditTextColor = 3355443;
// The fill of a disabled or read-only edit, box or menu entry (RGB 240,242,245).
constexpr vcl::TColor kDisabledBackground = 16118512;
// The text of a disabled entry (RGB 153,153,153).
constexpr vcl::TColor kDisabledText = 10066329;
// The prompt an empty box shows in place of a value, such as "请选择" (RGB 153,153,153).
constexpr vcl::TColor kPromptTextColor = 10066329;
// The frame of the calendar and search-tree pop-up forms (RGB 228,228,232).
constexpr vcl::TColor kPopupFrameColor = 15263204;

}  // namespace controls
