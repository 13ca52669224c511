#include "common/delay.h"

#include "common/common_utils.h"


#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace common {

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
    const auto left = static_cast<uint32_t>(ms - elapsed);
    // The thread sleeps until a message comes (a click answered at once) or the time is up, not in slices;
    // once a WM_QUIT was seen nothing more is dispatched, and the rest is slept.
    if (quitSeen) {
      clock.Sleep(left);
    } else {
      win::WaitMessageFor(left);
    }
  }
  if (quitSeen) win::PostQuitMessage(quitCode);
}

}  // namespace common
