#include "host/zolvane/cef_browser.h"

#include <atomic>

#include "host/zolvane/cef_browser_view.h"
#include "vcl/controls/win_control.h"

namespace zolvane {

namespace {

std::atomic<int32_t> liveBrowsers{0};

bool Holds(const std::string& script, std::string_view statement) { return script.find(statement) != std::string::npos; }

}  // namespace

CefBrowser::CefBrowser(vcl::TWinControl* parent, TCefBrowserEvent handler, int64_t id)
    : handler_(std::move(handler)), id_(id) {
  view_ = vcl::Create<CefBrowserView>(nullptr);
  view_->Attach([this] { DeliverOne(); }, [this] { view_ = nullptr; });
  view_->SetParent(parent);
  view_->SetAlign(vcl::alClient);
  ++liveBrowsers;
}

CefBrowser::~CefBrowser() {
  --liveBrowsers;
  if (view_ != nullptr) {
    view_->Detach();
    view_->Free();
  }
}

int32_t CefBrowser::LiveCount() { return liveBrowsers.load(); }

void CefBrowser::Navigate(const std::string& url) {
  url_ = url;
  ++navigations_;
  leaveHandler_ = false;
  closeRedirected_ = false;
  if (view_ != nullptr) view_->ShowPage(url);
  Post("OnTitleChange", {}, kEventTitle);
  Post("OnLoadEnd", {}, kEventLoadEnd);
}

void CefBrowser::RunScript(const std::string& script) {
  scripts_.push_back(script);
  if (Holds(script, "if (window.top.window.onbeforeunload == null)")) {
    Post("unLoad", {leaveHandler_ ? "have" : "null"}, kEventSyncCall);
    return;
  }
  if (Holds(script, "onbeforeunload = null")) leaveHandler_ = false;
  if (Holds(script, "window.top.close=function")) closeRedirected_ = true;
}

void CefBrowser::ClosePage() {
  if (closeRedirected_) {
    Post("UnLoad", {"exit"}, kEventSyncCall);
  } else {
    Post("OnEventWindowClose", {}, 0);
  }
}

void CefBrowser::RaiseEvent(const std::string& name, const std::vector<std::string>& arguments, int32_t kind,
                            rtl::ComPtr<ICefRequest>& request) {
  request = Post(name, arguments, kind);
}

std::string CefBrowser::Title() const { return SplitPageAddress(url_).host; }

rtl::ComPtr<ICefRequest> CefBrowser::Post(const std::string& name, std::vector<std::string> arguments, int32_t kind) {
  rtl::ComPtr<ICefRequest> request(new CefRequest(std::move(arguments), Title(), url_, id_, ++nextRequest_));
  pending_.push_back({name, request, kind});
  if (view_ != nullptr) view_->PostDelivery();
  return request;
}

void CefBrowser::DeliverOne() {
  if (pending_.empty()) return;
  Pending event = std::move(pending_.front());
  pending_.pop_front();
  // The handler may free the browser's last owner (a window that closes): keep it for the call.
  rtl::ComPtr<CefBrowser> self(this);
  if (handler_) handler_(event.request.Get(), event.name, event.kind);
}

}  // namespace zolvane
