#pragma once
// The combo-box messages that combo boxes answer, with the original's numbers.

#include "win/types.h"

namespace vcl {

constexpr win::UINT CB_GETCOUNT = 0x0146;
constexpr win::UINT CB_GETCURSEL = 0x0147;
constexpr win::UINT CB_SETCURSEL = 0x014E;      // WParam: index, -1 for none; Result: the index or -1
constexpr win::UINT CB_SHOWDROPDOWN = 0x014F;   // WParam: open (non-zero) or close
constexpr win::UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr win::UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr win::UINT CB_SETDROPPEDWIDTH = 0x0160;  // WParam: pixels; Result: the width now in force

}  // namespace vcl
