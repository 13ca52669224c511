#include "common/delay.h"

#include "common/common_utils.h"

#include <algorithm>

#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace common {

namespace {

// Short enough that a click is answered at once, long enough not to burn the processor.
constexpr uint64_t kSliceMs = 10;

}  // namespace

bool ProcessPendingMessages(int& quitCode) {
  win::MSG msg;
  while (win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) {
    if (msg.message == win::WM_QUIT) {
      quitCode = static_cast<int>(msg.wParam);
      return true;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  return false;
}

void TCommonUtils::Delay(uint32_t ms) {
  rtl::Clock& clock = rtl::CurrentClock();
  int quitCode = 0;
  bool quitSeen = ProcessPendingMessages(quitCode);
  const uint64_t start = clock.TickCount64();
  for (;;) {
    if (!quitSeen) quitSeen = ProcessPendingMessages(quitCode);
    const uint64_t elapsed = clock.TickCount64() - start;
    if (elapsed >= ms) break;
    clock.Sleep(static_cast<uint32_t>(std::min<uint64_t>(ms - elapsed, kSliceMs)));
  }
  if (quitSeen) win::PostQuitMessage(quitCode);
}

}  // namespace common
