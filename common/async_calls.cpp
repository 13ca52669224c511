#include "common/async_calls.h"

#include "common/common_utils.h"
#include "rtl/clock.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

namespace common {

namespace {

constexpr win::UINT kCallEndedMessage = win::WM_APP + 0x3A1;
constexpr char kWindowClass[] = "TAsyncCallsWindow";
constexpr uint32_t kWaitSliceMs = 10;

win::LRESULT DeliveryProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message != kCallEndedMessage) return win::DefWindowProc(hwnd, message, wParam, lParam);
  std::unique_ptr<std::function<void()>> deliver(reinterpret_cast<std::function<void()>*>(lParam));
  (*deliver)();
  return 0;
}

// The message-only window of the main thread that receives the ends of calls; made by the first call.
win::HWND DeliveryWindow() {
  static const win::HWND window = [] {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &DeliveryProc;
    wc.lpszClassName = kWindowClass;
    win::RegisterClass(wc);
    return win::CreateWindow(kWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
  }();
  return window;
}

}  // namespace

TAsyncCall::TAsyncCall(std::function<void()> work, std::function<void()> done)
    : work_(std::move(work)), done_(std::move(done)) {
  DeliveryWindow();
  Start();
}

TAsyncCall::~TAsyncCall() {
  Terminate();
  if (Started() && !Finished()) WaitFor();
}

void TAsyncCall::Execute() {
  struct Deliver {
    TAsyncCall& call;
    ~Deliver() {
      if (!call.done_) {
        *call.delivered_ = true;
        return;
      }
      // The routine runs on the main thread; the posted closure holds no reference to the call, whose
      // owner may let it go at any time: the done routine keeps what it needs itself.
      auto* deliver = new std::function<void()>([done = call.done_, delivered = call.delivered_] {
        done();
        *delivered = true;
      });
      if (!win::PostMessage(DeliveryWindow(), kCallEndedMessage, 0, reinterpret_cast<win::LPARAM>(deliver))) {
        delete deliver;
      }
    }
  } deliver{*this};
  work_();
}

AsyncCallPtr AsyncCall(std::function<void()> work, std::function<void()> done) {
  return std::make_shared<TAsyncCall>(std::move(work), std::move(done));
}

TAsyncCallsHelper& TAsyncCallsHelper::Instance() {
  static TAsyncCallsHelper helper;
  return helper;
}

TAsyncCallsHelper::~TAsyncCallsHelper() { WaitAndRelease(); }

void TAsyncCallsHelper::Add(AsyncCallPtr call) {
  std::lock_guard lock(mutex_);
  std::erase_if(calls_, [](const AsyncCallPtr& kept) { return kept->Finished() && kept->Delivered(); });
  if (call != nullptr) calls_.push_back(std::move(call));
}

size_t TAsyncCallsHelper::Count() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

bool TAsyncCallsHelper::AllEnded() const {
  std::lock_guard lock(mutex_);
  for (const AsyncCallPtr& call : calls_) {
    if (!call->Finished()) return false;
  }
  return true;
}

bool TAsyncCallsHelper::WaitAndRelease(uint32_t timeoutMs) {
  uint64_t deadline = rtl::CurrentClock().TickCount64() + timeoutMs;
  while (!AllEnded() && rtl::CurrentClock().TickCount64() < deadline) TCommonUtils::Delay(kWaitSliceMs);
  bool ended = AllEnded();
  std::vector<AsyncCallPtr> calls;
  {
    std::lock_guard lock(mutex_);
    calls.swap(calls_);
  }
  for (AsyncCallPtr& call : calls) {
    if (call->Finished()) continue;
    call->Terminate();
    // A call still running cannot be waited for any longer; it is left to end with the process.
    static std::vector<AsyncCallPtr> abandoned;
    abandoned.push_back(std::move(call));
  }
  return ended;
}

}  // namespace common
