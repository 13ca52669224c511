#pragma once
// The declaration status ("sbzt") of a construction unit's failed declaration.

namespace velquor {

inline constexpr int kCjdwFailedStatus = 2;

}  // namespace velquor
