#pragma once
// Stands in for the home page, which is not built yet: a window that publishes its handle as the shared
// value "homepage_handle" and keeps each to-do (0x8511) and exception-reminder (0x8512) text that views
// send it, and each request to work out the functions again (0x8513, kept with an empty text). Created
// and destroyed on the thread that dispatches its messages.

#include <functional>
#include <string>
#include <vector>

#include "host/sys_param_intf.h"
#include "win/types.h"

namespace host {

inline constexpr win::UINT kTodoItemMessage = 0x8511;
inline constexpr win::UINT kReminderItemMessage = 0x8512;
// The registrations were refreshed: the functions are worked out again (no text).
inline constexpr win::UINT kRecomputeMessage = 0x8513;

struct HomePageItem {
  win::UINT message = 0;
  std::string text;  // UTF-8; the sender's 8-bit (GBK) text converted
};

class HomePageStandIn {
public:
  using Listener = std::function<void(const HomePageItem&)>;

  // Raises rtl::Exception when the window cannot be made.
  explicit HomePageStandIn(ISysParamIntf& params, Listener listener = nullptr);
  // Withdraws the published handle (when it is still ours) and destroys the window.
  ~HomePageStandIn();
  HomePageStandIn(const HomePageStandIn&) = delete;
  HomePageStandIn& operator=(const HomePageStandIn&) = delete;

  win::HWND Handle() const { return handle_; }
  const std::vector<HomePageItem>& Received() const { return received_; }
  void Clear() { received_.clear(); }

private:
  static win::LRESULT WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
  void Keep(win::UINT message, const char* text);

  rtl::ComPtr<ISharedValues> shared_;
  Listener listener_;
  bool registeredClass_ = false;
  win::HWND handle_ = 0;
  std::vector<HomePageItem> received_;
};

}  // namespace host
