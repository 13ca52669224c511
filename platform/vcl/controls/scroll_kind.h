#pragma once
// Scroll bar orientations and the ways a scroll bar is moved, with the original's numbering (the codes
// are the low word of WM_HSCROLL and WM_VSCROLL).

#include <cstdint>

namespace vcl {

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

enum TScrollCode : uint8_t {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll,
};

}  // namespace vcl
