#pragma once
// The views load their data only once they show: the message a view posts itself when it is shown, and
// the pause before the loading starts.

#include <cstdint>

#include "win/types.h"

namespace velquor {

inline constexpr win::UINT kLoadOnShowMessage = 0x8307;
inline constexpr uint32_t kLoadOnShowPause = 100;

}  // namespace velquor
