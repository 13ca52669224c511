#pragma once
// Runs a routine on the main thread: at once on the main thread, otherwise through the main frame
// (message 1366, sent, so the caller waits for the result). -1 when there is no main frame to ask.

#include <cstdint>
#include <functional>

namespace dialogs {

int32_t CallOnMainThread(const std::function<int32_t()>& routine);

}  // namespace dialogs
