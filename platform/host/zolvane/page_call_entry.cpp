// The stand-in's demo and test entries (page_call_entry.h).
#include "host/zolvane/page_call_entry.h"

#include "host/zolvane/cef_browser.h"

namespace {

// The browser object behind what CreateBrowser returned, or the one made last.
zolvane::CefBrowser* BrowserOf(rtl::IInterface* browser) {
  // Null is a valid choice here, not an error; the result is still null when no browser is alive.
  if (browser == nullptr) return zolvane::CefBrowser::Latest();
  rtl::ComPtr<zolvane::ICefPage> page;
  if (!rtl::Supports(browser, page)) return nullptr;
  // The downcast holds only while CefBrowser is the sole class that implements ICefPage. The local
  // reference ends on return, so the raw pointer relies on the caller's own reference.
  return static_cast<zolvane::CefBrowser*>(page.Get());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool DispatchPageCall(rtl::IInterface* browser, int32_t kind,
                                                                       const std::string& name,
                                                                       const std::vector<std::string>& arguments,
                                                                       std::string& answer) {
  // Emptied before the lookup, so a failed call cannot leave an earlier answer behind.
  answer.clear();
  zolvane::CefBrowser* found = BrowserOf(browser);
  return found != nullptr && found->DispatchCall(kind, name, arguments, answer);
}

extern "C" __attribute__((visibility("default"))) bool DispatchPageNavigation(rtl::IInterface* browser,
                                                                             const std::string& url, bool redirect,
                                                                             bool& navigated) {
  navigated = false;
  zolvane::CefBrowser* found = BrowserOf(browser);
  if (found == nullptr) return false;
  if (redirect) {
    found->Redirect(url);
  } else {
    found->Navigate(url);
  }
  // Compares addresses and does not ask whether a move took place: a cancelled navigation to the
  // address already shown still gives true.
  navigated = found->Url() == url;
  return true;
}
