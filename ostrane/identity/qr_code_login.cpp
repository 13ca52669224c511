/*
 * Runs a QR-code login as a conversation between the page and a worker thread. The worker never
 * calls the service itself: it posts a request to the page and waits until the page answers
 * through SupplyCode or SupplyState, so each request needs an answer or a stop. Both sides share
 * one block of state, guarded by its mutex and atomics. Login starts a worker or resumes a paused
 * one, Abort pauses it, and the destructor stops it and waits for its end.
 */
#include "ostrane/identity/qr_code_login.h"

#include <optional>

#include "common/log.h"
#include "rtl/clock.h"
#include "rtl/virtual_clock.h"
#include "win/message_queue.h"

namespace ostrane {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr uint64_t kFirstLookMs = 3000;

// Clock values are in days: 3 seconds are 3/86400 of a day, times 86400000 gives 3000.
double ElapsedMs(double since) { return (rtl::Now() - since) * kMsPerDay; }

// The worker: asks for a code, then for the code's state about once a second until the code is
// confirmed, refused, cancelled or expired, or the thread is stopped. On a test's virtual clock it takes
// part in time: busy except while it sleeps, so that time never overtakes its work or the page's answer;
// the thread that starts it marks the clock busy until it takes part.
class TQRCodeQueryThread {
public:
  TQRCodeQueryThread(win::HWND page, int32_t method, int32_t lifetimeSeconds,
                     std::shared_ptr<TQRCodeLogin::Shared> shared)
      : page_(page), method_(method), lifetimeMs_(lifetimeSeconds * 1000.0), shared_(std::move(shared)) {}

  void Run() {
    std::optional<rtl::VirtualClock::Participant> participant;
    if (auto* clock = dynamic_cast<rtl::VirtualClock*>(&rtl::CurrentClock())) participant.emplace(*clock);
    // Gives back the EnterBusy that Login made before starting the thread.
    rtl::CurrentClock().LeaveBusy();
    DoneOnLeaving done{shared_->done};  // goes before the participant
    bool success = false;
    try {
      if (!AskForCode()) {
        Notify(qr_notify::kNoCode);
        return;
      }
      success = Poll();
    } catch (const std::exception& e) {
      common::LogError(std::string("[TQRCodeQueryThread.Execute]") + e.what());
      Notify(qr_notify::kError);
    }
    if (success) Notify(qr_notify::kConfirmed);
  }

private:
  struct DoneOnLeaving {
    std::atomic<bool>& done;
    ~DoneOnLeaving() { done.store(true); }
  };

  bool Stopped() const { return shared_->stopped.load(); }

  void Notify(int32_t code) {
    // Posted, not sent: the page may be waiting in StopThread for this thread, and a send would
    // then block both.
    if (!Stopped()) win::PostMessage(page_, kQrNotifyMessage, static_cast<win::WPARAM>(code), method_);
  }

  // Sleeps ms on the clock; a stop wakes it.
  void Pause(uint32_t ms) {
    std::unique_lock lock(shared_->mutex);
    rtl::CurrentClock().WaitFor(lock, shared_->changed, ms, [&] { return Stopped(); });
  }

  bool AskForCode() {
    {
      std::lock_guard lock(shared_->mutex);
      // 0 means no answer yet, 1 a code, 2 none. Reset before the request is posted, or a quick
      // answer could be wiped out.
      shared_->code = 0;
    }
    rtl::BusyScope answering;  // time stands while the page answers
    win::PostMessage(page_, kQrRequestMessage, 0, method_);
    std::unique_lock lock(shared_->mutex);
    rtl::CurrentClock().WaitFor(lock, shared_->changed, rtl::kInfinite,
                                [&] { return Stopped() || shared_->code != 0; });
    return shared_->code == 1;
  }

  // The state once the page answered; nullopt when stopped first.
  std::optional<int32_t> AskForState() {
    uint64_t round = 0;
    {
      std::lock_guard lock(shared_->mutex);
      // Answers are told apart by number, not value, since the same state may come twice: with
      // round 4 noted, the wait ends when SupplyState makes it 5. It has to be noted before the
      // request goes out.
      round = shared_->stateRound;
    }
    rtl::BusyScope answering;
    win::PostMessage(page_, kQrRequestMessage, 1, method_);
    std::unique_lock lock(shared_->mutex);
    rtl::CurrentClock().WaitFor(lock, shared_->changed, rtl::kInfinite,
                                [&] { return Stopped() || shared_->stateRound != round; });
    if (Stopped()) return std::nullopt;
    return shared_->state;
  }

  bool Poll() {
    const double start = rtl::Now();
    while (!Stopped()) {
      const double elapsed = ElapsedMs(start);
      // Polling starts about 3 seconds after the code was supplied, and the half-second naps keep
      // the stop flag in view.
      if (elapsed < kFirstLookMs) {
        Pause(500);
        continue;
      }
      // Tested before the pause, so a code also expires while paused.
      if (elapsed > lifetimeMs_) {
        Notify(qr_notify::kExpired);
        return false;
      }
      if (shared_->paused.load()) {
        Pause(1000);
        continue;
      }
      const std::optional<int32_t> state = AskForState();
      if (!state) return false;
      switch (*state) {
        case -1: Notify(qr_notify::kFailed); return false;
        // Run reports the confirmation; the other final states are reported here and return false,
        // so that no confirmation follows them.
        case 0: return true;
        case 3: Notify(qr_notify::kScanned); return false;
        case 4: Notify(qr_notify::kCancelled); return false;
        // Any other state means still waiting, and the question is put again after a second.
        default: Pause(1000);
      }
    }
    return false;
  }

  win::HWND page_;
  int32_t method_;
  double lifetimeMs_;
  std::shared_ptr<TQRCodeLogin::Shared> shared_;
};

}  // namespace

TQRCodeLogin::TQRCodeLogin(win::HWND page, int32_t method) : page_(page), method_(method) {}

TQRCodeLogin::~TQRCodeLogin() { StopThread(); }

void TQRCodeLogin::StopThread() {
  if (!thread_) return;
  shared_->stopped.store(true);
  {
    // The worker tests the flag under this mutex before it sleeps. Taking the mutex here keeps the
    // wake-up from falling between its test and its sleep, where it would be lost and WaitFor
    // would hang on an endless wait.
    std::lock_guard lock(shared_->mutex);
    shared_->changed.notify_all();
  }
  thread_->WaitFor();
  thread_.reset();
}

void TQRCodeLogin::Login() {
  common::LogTrace traced("TQRCodeLogin.Login");
  try {
    // A finished worker is cleared away so that a new one with a new code can start; a running one
    // is kept and merely unpaused below.
    if (thread_ && thread_->Finished()) StopThread();
    if (!thread_) {
      startTime_ = rtl::Now();
      // A fresh block for each worker, so no stop flag or answer from the last one carries over.
      shared_ = std::make_shared<Shared>();
      auto worker = std::make_shared<TQRCodeQueryThread>(page_, method_, kLifetimeSeconds, shared_);
      rtl::CurrentClock().EnterBusy();
      try {
        thread_ = std::make_unique<rtl::Thread>([worker] { worker->Run(); });
      } catch (...) {
        // The thread never started, so nobody else would take the busy mark back.
        rtl::CurrentClock().LeaveBusy();
        throw;
      }
    }
    shared_->paused.store(false);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TQRCodeLogin.Login]") + e.what());
  }
}

void TQRCodeLogin::Abort() {
  common::LogTrace traced("TQRCodeLogin.Abort");
  try {
    const bool valid = ElapsedMs(startTime_) <= kLifetimeSeconds * 1000.0;
    // The worker is kept, so a later Login can go on with the same code while it is valid.
    if (thread_ && valid && !thread_->Finished()) shared_->paused.store(true);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TQRCodeLogin.Abort]") + e.what());
  }
}

// A paused worker still counts as waiting.
bool TQRCodeLogin::Waiting() const { return thread_ && !shared_->done.load(); }

void TQRCodeLogin::SupplyCode(bool obtained) {
  // There is no shared block before the first Login; an answer then has no one to go to.
  if (!shared_) return;
  std::lock_guard lock(shared_->mutex);
  shared_->code = obtained ? 1 : 2;
  shared_->changed.notify_all();
}

void TQRCodeLogin::SupplyState(int32_t state) {
  if (!shared_) return;
  std::lock_guard lock(shared_->mutex);
  shared_->state = state;
  ++shared_->stateRound;
  shared_->changed.notify_all();
}

}  // namespace ostrane
