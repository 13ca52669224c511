/*
 * Turns a platform timer into OnTimer calls by way of a message-only window that each TTimer
 * creates for itself. The window procedure finds its timer through a pointer in the window's user
 * data, stored while the window is created and cleared before it is destroyed. Changes to the
 * settings end in UpdateTimer, which kills the platform timer and starts it again if the settings
 * allow.
 */
#include "vcl/kernel/timer.h"

#include "vcl/kernel/application.h"
#include "win/messages.h"
#include "win/timer.h"
#include "win/window.h"
#include "win/window_class.h"

namespace vcl {

namespace {

constexpr char kTimerWindowClass[] = "TPUtilWindow";
constexpr win::UINT_PTR kTimerId = 1;

}  // namespace

// The hidden window's procedure: the timer is kept in the window's user data.
win::LRESULT TimerWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  // This message arrives while CreateWindowEx is still running and carries its last argument, the
  // timer.
  if (msg == win::WM_NCCREATE) {
    auto* cs = reinterpret_cast<win::CREATESTRUCT*>(lParam);
    win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(cs->lpCreateParams));
  }
  auto* timer = reinterpret_cast<TTimer*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  // The pointer is null before it is stored and after the destructor clears it; such messages get
  // the default handling.
  if (msg != win::WM_TIMER || !timer) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  // Exceptions are caught here so that none passes through the platform's message dispatch.
  try {
    timer->Timer();
  } catch (...) {
    Application->HandleException(std::current_exception());
  }
  return 0;
}

namespace {

win::HWND MakeTimerWindow(TTimer* timer) {
  win::WNDCLASS wc;
  // All timers share one window class, so only the first to find it missing registers it.
  if (!win::GetClassInfo(0, kTimerWindowClass, &wc)) {
    wc = win::WNDCLASS{};
    wc.lpfnWndProc = &TimerWindowProc;
    wc.lpszClassName = kTimerWindowClass;
    win::RegisterClass(wc);
  }
  win::HWND hwnd =
      win::CreateWindowEx(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, timer);
  if (!hwnd) throw rtl::Exception("Error creating the timer's window");
  return hwnd;
}

}  // namespace

// Creating the window stores only the pointer to this object; the platform timer starts in the
// body, at once, with the default interval of 1000 ms.
TTimer::TTimer(TComponent* owner) : TComponent(owner), window_(MakeTimerWindow(this)) { UpdateTimer(); }

TTimer::~TTimer() {
  Destroying();
  // Cleared first, so that messages sent while the window is destroyed cannot reach an object that
  // is being torn down.
  win::SetWindowLongPtr(window_, win::GWLP_USERDATA, 0);
  win::DestroyWindow(window_);  // its timer goes with it
}

const TComponentClass& TTimer::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TTimer>("TTimer", &TComponent::StaticClass());
  return cls;
}

const rtl::PropertyTable<TTimer>& TTimer::StaticProperties() {
  static const rtl::PropertyTable<TTimer> table = [] {
    rtl::PropertyTable<TTimer> t("TTimer", TComponent::StaticProperties());
    t.AddBoolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
        .AddInteger("Interval", &TTimer::Interval, &TTimer::SetInterval);
    return t;
  }();
  return table;
}

TEventSlot TTimer::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnTimer", &OnTimer}});
  return std::holds_alternative<std::monostate>(slot) ? TComponent::FindEvent(name) : slot;
}

void TTimer::SetEnabled(bool value) {
  // Setting the same value again returns here and leaves the current interval running.
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  // Assigning OnTimer directly also changes the handler, but without starting the interval again.
  OnTimer = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  win::KillTimer(window_, kTimerId);
  // Reset before SetTimer is tried, so that running_ is false if the call fails and throws.
  running_ = false;
  if (interval_ == 0 || !enabled_) return;
  if (win::SetTimer(window_, kTimerId, interval_, nullptr) == 0) throw rtl::Exception("Not enough timers available");
  running_ = true;
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

}  // namespace vcl
