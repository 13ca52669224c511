#pragma once
// How the declaration views wait for a manager's outcome: a pause between two polls, so many polls in a
// round before the user is asked whether to wait on, and so many rounds at most.

#include <cstdint>

namespace velquor {

inline constexpr uint32_t kManagerPollPause = 2000;
inline constexpr int kManagerPollsPerRound = 60;
inline constexpr int kManagerPollRounds = 60;

}  // namespace velquor
