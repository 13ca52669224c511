/*
 * Makes a zero-size pop-up window, publishes its handle through the shared values and turns the
 * messages sent to it into kept items. The constructor stores the object's pointer in the window;
 * WindowProc fetches it for each message and passes the ones it knows to Keep. Other messages get
 * the default handling.
 */
#include "host/home_page_stand_in.h"

#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "win/window.h"
#include "win/window_class.h"

namespace host {
namespace {

constexpr char kClassName[] = "THomePageStandIn";
constexpr char kHandleName[] = "homepage_handle";

}  // namespace

HomePageStandIn::HomePageStandIn(ISysParamIntf& params, Listener listener) : listener_(std::move(listener)) {
  win::WNDCLASS existing;
  if (!win::GetClassInfo(0, kClassName, &existing)) {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &HomePageStandIn::WindowProc;
    wc.lpszClassName = kClassName;
    registeredClass_ = win::RegisterClass(wc) != 0;
  }
  handle_ = win::CreateWindowEx(0, kClassName, "home page", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (handle_ == 0) {
    if (registeredClass_) win::UnregisterClass(kClassName, 0);
    throw rtl::Exception("Cannot create the home page's window");
  }
  // Until this runs the window has no object, so messages during creation fall through to
  // DefWindowProc. The handle is published only afterwards.
  win::SetWindowLongPtr(handle_, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
  params.GetSharedValues(shared_);
  if (shared_ != nullptr) shared_->SetInt(kHandleName, static_cast<int32_t>(handle_));
}

HomePageStandIn::~HomePageStandIn() {
  // A later home page may have published its own handle meanwhile.
  if (shared_ != nullptr && shared_->GetInt(kHandleName, 0) == static_cast<int32_t>(handle_)) {
    shared_->SetInt(kHandleName, 0);
  }
  // DestroyWindow still sends messages to WindowProc; with the pointer cleared they no longer
  // reach this object.
  win::SetWindowLongPtr(handle_, win::GWLP_USERDATA, 0);
  win::DestroyWindow(handle_);
  if (registeredClass_) win::UnregisterClass(kClassName, 0);
}

win::LRESULT HomePageStandIn::WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  auto* self = reinterpret_cast<HomePageStandIn*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
  if (self != nullptr && (message == kTodoItemMessage || message == kReminderItemMessage)) {
    self->Keep(message, reinterpret_cast<const char*>(lParam));
    return 0;
  }
  if (self != nullptr && message == kRecomputeMessage) {
    self->Keep(message, nullptr);
    return 0;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

void HomePageStandIn::Keep(win::UINT message, const char* text) {
  HomePageItem item{message, text != nullptr ? rtl::GbkToUtf8(text) : std::string()};
  // Stored first, so the listener already finds the item in Received(). It is handed the local
  // copy, which stays valid even if the listener calls Clear().
  received_.push_back(item);
  if (listener_) listener_(item);
}

}  // namespace host
