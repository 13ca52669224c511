#pragma once
// TQRCodeLogin: waits in a worker thread for the scan of one method's QR code and tells the page by posted
// window messages: 2051 asks the page for a code (WParam 0) or for the code's scan state (WParam 1), which
// the page hands back through SupplyCode and SupplyState; 2049 notifies (WParam the code of the table of
// the page, LParam the method). The thread never waits on the page's thread: destroying the object stops
// and joins it at once, also while it waits for an answer the page will never give.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "rtl/thread.h"
#include "win/types.h"

namespace ostrane {

inline constexpr win::UINT kQrNotifyMessage = 2049;
inline constexpr win::UINT kQrRequestMessage = 2051;

namespace qr_notify {
inline constexpr int32_t kNoCode = 1;
inline constexpr int32_t kExpired = 2;
inline constexpr int32_t kConfirmed = 3;
inline constexpr int32_t kFailed = 4;
inline constexpr int32_t kError = 5;
inline constexpr int32_t kScanned = 6;
inline constexpr int32_t kCancelled = 7;
}  // namespace qr_notify

class IQRCodeLogin {
public:
  virtual ~IQRCodeLogin() = default;
  // Starts waiting for a scan, or resumes a paused wait.
  virtual void Login() = 0;
  // Pauses the wait while the code is still valid.
  virtual void Abort() = 0;
};

class TQRCodeLogin : public IQRCodeLogin {
public:
  static constexpr int32_t kLifetimeSeconds = 900;

  TQRCodeLogin(win::HWND page, int32_t method);
  ~TQRCodeLogin() override;
  TQRCodeLogin(const TQRCodeLogin&) = delete;
  TQRCodeLogin& operator=(const TQRCodeLogin&) = delete;

  void Login() override;
  void Abort() override;

  // The page's answers to 2051: whether a code was obtained; the code's scan state.
  void SupplyCode(bool obtained);
  void SupplyState(int32_t state);
  // A thread is waiting for a scan now.
  bool Waiting() const;

  // Shared with the worker thread, which may outlive nothing of the object but this.
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> paused{false};
    std::atomic<bool> stopped{false};
    // Set by the worker while it still takes part in a test's clock, so that time cannot run on to a
    // waiter's deadline between its last step and the thread's end.
    std::atomic<bool> done{false};
    int32_t code = 0;  // 0 asked, 1 obtained, 2 none (under mutex)
    uint64_t stateRound = 0;
    int32_t state = 0;
  };

private:
  void StopThread();

  win::HWND page_;
  int32_t method_;
  double startTime_ = 0;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<rtl::Thread> thread_;
};

class TQRCodeLogin_DZYYZZ : public TQRCodeLogin {
public:
  explicit TQRCodeLogin_DZYYZZ(win::HWND page) : TQRCodeLogin(page, 1) {}
};

class TQRCodeLogin_SHSWAPP : public TQRCodeLogin {
public:
  explicit TQRCodeLogin_SHSWAPP(win::HWND page) : TQRCodeLogin(page, 2) {}
};

}  // namespace ostrane
