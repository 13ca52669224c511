#pragma once
// The exit code of a child process the channel ends (-1).

#include "win/types.h"

namespace carravel {

inline constexpr win::UINT kKilledExitCode = 0xFFFFFFFFu;

}  // namespace carravel
