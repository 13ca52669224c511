#pragma once
// The reception queries' polling: up to 60 polls a pass, 2000 ms apart with messages processed, under the
// host's wait hint; after a pass without an answer the count-down question (15 seconds, "提示") decides
// whether another pass runs.

#include <cstdint>
#include <functional>
#include <string>

#include "common/wait_hint.h"

namespace velquor {

enum class PollOutcome { Ready, Failed, Stopped };

// poll answers 0 ready, -1 failed, anything else not ready. Each pass shows text on the caller's hint, which
// is hidden on every way out but Ready (the caller takes it down then).
PollOutcome PollUntilReady(const std::function<int32_t()>& poll, common::TWaitHint& hint, const std::string& text,
                           const std::string& question);

}  // namespace velquor
