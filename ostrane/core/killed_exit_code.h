#pragma once
// The exit code given to a process the setup kills because it would not end by itself.

#include "win/types.h"

namespace ostrane {

inline constexpr win::UINT kKilledExitCode = 0xFFFFFFFFu;

}  // namespace ostrane
