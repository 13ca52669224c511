#pragma once
// A browser of the stand-in manager: its view in the parent, its page model (see zolvane_probe_intf.h) and
// the queue of events posted to the view's thread. The object owns its view; when the parent frees the
// view first, the browser goes on without one.

#include <deque>
#include <string>
#include <vector>

#include "host/zolvane/cef_navigation_guard_intf.h"
#include "host/zolvane/cef_request.h"
#include "host/zolvane/zolvane_probe_intf.h"
#include "rtl/interfaced_object.h"

namespace zolvane {

class CefBrowserView;

// How the manager reaches a browser it made: scripts run in its page.
struct ICefPage : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5E1D7B39-A2C4-4F60-9B8E-3D72F0A6C154}");

  virtual void RunScript(const std::string& script) = 0;  // 4
};

class CefBrowser
    : public rtl::InterfacedObject<ICefBrowserNavigator, IZolvaneBrowserProbe, ICefPage, ICefNavigationGuard> {
public:
  CefBrowser(vcl::TWinControl* parent, TCefBrowserEvent handler, int64_t id);
  ~CefBrowser() override;

  void Navigate(const std::string& url) override;

  std::string Url() override { return url_; }
  int32_t NavigationCount() override { return navigations_; }
  std::vector<std::string> Scripts() override { return scripts_; }
  bool HasLeaveHandler() override { return leaveHandler_; }
  void SetLeaveHandler(bool set) override { leaveHandler_ = set; }
  void ClosePage() override;
  void RaiseEvent(const std::string& name, const std::vector<std::string>& arguments, int32_t kind,
                  rtl::ComPtr<ICefRequest>& request) override;

  void Redirect(const std::string& url) override;

  void RunScript(const std::string& script) override;

  void SetOnBeforeNavigate(TCefBeforeNavigate handler) override { beforeNavigate_ = std::move(handler); }

  // The page calls the host and the call is delivered on this thread (see page_call_entry.h).
  bool DispatchCall(int32_t kind, const std::string& name, const std::vector<std::string>& arguments,
                    std::string& answer);

  // Browsers alive in the process.
  static int32_t LiveCount();
  // The browser made last of those alive; null when none is.
  static CefBrowser* Latest();

private:
  struct Pending {
    std::string name;
    rtl::ComPtr<ICefRequest> request;
    int32_t kind;
  };

  rtl::ComPtr<ICefRequest> Post(const std::string& name, std::vector<std::string> arguments, int32_t kind);
  void DeliverOne();
  bool IsPending(const ICefRequest* request) const;
  void Go(const std::string& url);
  std::string Title() const;

  CefBrowserView* view_ = nullptr;
  TCefBrowserEvent handler_;
  int64_t id_;
  int64_t nextRequest_ = 0;
  std::string url_;
  int32_t navigations_ = 0;
  std::vector<std::string> scripts_;
  bool leaveHandler_ = false;
  bool closeRedirected_ = false;
  std::deque<Pending> pending_;
  TCefBeforeNavigate beforeNavigate_;
};

}  // namespace zolvane
