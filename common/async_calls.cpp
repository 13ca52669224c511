#include "common/async_calls.h"

#include <deque>
#include <memory>
#include <mutex>

#include "rtl/exception.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

namespace common {

namespace {

constexpr win::UINT kCallEndedMessage = win::WM_APP + 0x3A1;
constexpr char kEndsWindowClass[] = "TAsyncCallsWindow";

// The main thread's receiver of the calls' ends: a message-only window of that thread. Its class keeps the
// platform's default procedure and the window is subclassed here, since every plug-in carries this code
// and class names are shared by the process. The ends wait in this object rather than in the messages,
// so that the ones still waiting when the module unloads are dropped with it.
class MainThreadEnds {
public:
  MainThreadEnds() : window_(MakeWindow()) {
    win::SetWindowLongPtr(window_, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    win::SetWindowLongPtr(window_, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&WindowProc));
  }
  MainThreadEnds(const MainThreadEnds&) = delete;
  MainThreadEnds& operator=(const MainThreadEnds&) = delete;

  // Any thread; nothing once closed.
  void Deliver(std::function<void()> done) {
    std::lock_guard lock(mutex_);
    if (window_ == 0) return;
    ends_.push_back(std::move(done));
    win::PostMessage(window_, kCallEndedMessage, 0, 0);
  }

  // At unload: the window goes, and with it the ends not yet run.
  void Close() {
    std::deque<std::function<void()>> dropped;
    win::HWND window = 0;
    {
      std::lock_guard lock(mutex_);
      std::swap(window, window_);
      dropped.swap(ends_);
    }
    if (window != 0) win::DestroyWindow(window);
  }

private:
  static win::HWND MakeWindow() {
    win::WNDCLASS wc;
    if (!win::GetClassInfo(0, kEndsWindowClass, &wc)) {
      wc = win::WNDCLASS{};
      wc.lpfnWndProc = &win::DefWindowProc;
      wc.lpszClassName = kEndsWindowClass;
      win::RegisterClass(wc);
    }
    const win::HWND window =
        win::CreateWindowEx(0, kEndsWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
    if (window == 0) throw rtl::Exception("Error creating the window of the asynchronous calls' ends");
    return window;
  }

  static win::LRESULT WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    auto* ends = reinterpret_cast<MainThreadEnds*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
    if (message != kCallEndedMessage || ends == nullptr) return win::DefWindowProc(hwnd, message, wParam, lParam);
    ends->RunNext();
    return 0;
  }

  // One message per end, in the order they came.
  void RunNext() {
    std::function<void()> done;
    {
      std::lock_guard lock(mutex_);
      if (ends_.empty()) return;
      done = std::move(ends_.front());
      ends_.pop_front();
    }
    done();
  }

  std::mutex mutex_;
  std::deque<std::function<void()>> ends_;
  win::HWND window_;
};

// Made by the first call that has an end, on the main thread; closed when the module unloads. Calls
// still running hold it until they end.
std::shared_ptr<MainThreadEnds> Receiver() {
  struct Holder {
    std::shared_ptr<MainThreadEnds> ends = std::make_shared<MainThreadEnds>();
    ~Holder() { ends->Close(); }
  };
  static Holder holder;
  return holder.ends;
}

// Hands the end over when the work is left, also by an exception.
struct HandOverEnd {
  MainThreadEnds& ends;
  const std::function<void()>& done;
  ~HandOverEnd() { ends.Deliver(done); }
};

}  // namespace

PooledCallPtr AsyncCall(TAsyncCallsHelper& keeper, std::function<void()> work, std::function<void()> done) {
  if (done) {
    work = [work = std::move(work), done = std::move(done), ends = Receiver()] {
      const HandOverEnd handOver{*ends, done};
      work();
    };
  }
  PooledCallPtr call = keeper.Pool().Invoke(std::move(work));
  keeper.Add(call);
  return call;
}

}  // namespace common
