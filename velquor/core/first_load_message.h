#pragma once
// The message a view posts to itself when it is shown, so that its first load runs once the view is up.

#include "win/types.h"

namespace velquor {

inline constexpr win::UINT kViewFirstLoadMessage = 0x8307;

}  // namespace velquor
