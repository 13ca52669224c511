#pragma once
// TPostionCheckThread keeps a balloon hint next to its control: about every 100 ms it looks at the
// control's window and, when that is enabled and its rectangle changed, sends the balloon the follow
// message with the control's handle. It ends when terminated or when either window is gone. It only reads
// window state; the balloon changes itself on its own thread when it answers the message.

#include "rtl/thread.h"
#include "win/types.h"

namespace controls {

class TPostionCheckThread : public rtl::Thread {
public:
  static constexpr win::UINT kFollowMessage = 32770;  // WParam: the control's window
  static constexpr uint32_t kPollMs = 100;

  // Created suspended; the rectangle seen last is the control's rectangle now.
  TPostionCheckThread(win::HWND balloonWindow, win::HWND controlWindow);
  ~TPostionCheckThread() override;

  // Terminates and waits for a started thread. Messages sent to the calling thread are answered meanwhile,
  // since the checker may be waiting for the balloon to answer one.
  void Stop();

protected:
  void Execute() override;

private:
  bool ControlMoved(win::RECT& now) const;

  const win::HWND balloonWindow_;
  const win::HWND controlWindow_;
  win::RECT lastSeen_{};
};

}  // namespace controls
