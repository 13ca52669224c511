#pragma once
// What the declaration views tell after downloading the undeclared items: the manager's failure (-1),
// the company's missing unit information (-2), the missing declaration-control settings (-3, which goes
// on), and that nothing was found (0).

#include <cstdint>

namespace velquor {

// false after telling -1 or -2; -3 is warned and, like any other result, gives true.
bool TellDownloadProblem(int32_t result);
void TellNothingUndeclared();

}  // namespace velquor
