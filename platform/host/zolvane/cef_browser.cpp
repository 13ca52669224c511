/*
 * Plays a browser to its handler: navigating, closing and some scripts become events in a queue,
 * and scripts are searched for known statements, not run. Post appends an event and asks the view
 * for a delivery; the view calls back DeliverOne, which hands the oldest event to the handler.
 * DispatchCall posts one too, then pumps the message loop until it has been taken from the queue.
 */
#include "host/zolvane/cef_browser.h"

#include <algorithm>
#include <atomic>

#include "host/zolvane/cef_browser_view.h"
#include "host/zolvane/cef_manager.h"
#include "vcl/controls/win_control.h"
#include "vcl/kernel/application.h"

namespace zolvane {

namespace {

std::atomic<int32_t> liveBrowsers{0};
// In the order they were made; browsers are made and freed on the main thread.
std::vector<CefBrowser*>& Browsers() {
  static std::vector<CefBrowser*> browsers;
  return browsers;
}

// Enough rounds of the message loop for a call queued behind a page's load events.
constexpr int kDeliveryRounds = 64;

bool Holds(const std::string& script, std::string_view statement) { return script.find(statement) != std::string::npos; }

}  // namespace

CefBrowser::CefBrowser(vcl::TWinControl* parent, TCefBrowserEvent handler, int64_t id)
    : handler_(std::move(handler)), id_(id) {
  view_ = vcl::Create<CefBrowserView>(nullptr);
  // Both callbacks capture this, so the destructor detaches the view before freeing it. The second
  // clears view_ when the view goes first, and the destructor then leaves it alone.
  view_->Attach([this] { DeliverOne(); }, [this] { view_ = nullptr; });
  view_->SetParent(parent);
  view_->SetAlign(vcl::alClient);
  ++liveBrowsers;
  Browsers().push_back(this);
}

CefBrowser::~CefBrowser() {
  --liveBrowsers;
  std::erase(Browsers(), this);
  if (view_ != nullptr) {
    view_->Detach();
    view_->Free();
  }
}

int32_t CefBrowser::LiveCount() { return liveBrowsers.load(); }

CefBrowser* CefBrowser::Latest() { return Browsers().empty() ? nullptr : Browsers().back(); }

void CefBrowser::Navigate(const std::string& url) {
  bool cancel = false;
  if (beforeNavigate_) beforeNavigate_(url, cancel);
  if (!cancel) Go(url);
}

// Skips beforeNavigate_, so that hook can call it without being entered again.
void CefBrowser::Redirect(const std::string& url) { Go(url); }

void CefBrowser::Go(const std::string& url) {
  url_ = url;
  ++navigations_;
  // Both flags describe the page being left; a new page starts without them.
  leaveHandler_ = false;
  closeRedirected_ = false;
  if (view_ != nullptr) view_->ShowPage(url);
  Post("OnTitleChange", {}, kEventTitle);
  Post("OnLoadEnd", {}, kEventLoadEnd);
}

void CefBrowser::RunScript(const std::string& script) {
  scripts_.push_back(script);
  // A script that asks about the leave handler gets its answer as an unLoad event and changes no
  // flag, even if it also holds a statement tested below.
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

bool CefBrowser::DispatchCall(int32_t kind, const std::string& name, const std::vector<std::string>& arguments,
                              std::string& answer) {
  answer.clear();
  if (view_ == nullptr) return false;
  // The handler may close the page's window and with it the last other owner.
  rtl::ComPtr<CefBrowser> self(this);
  const rtl::ComPtr<ICefRequest> request = Post(name, arguments, kind);
  // Events go out in order: with an empty queue before Go, a call right after it is third, behind
  // the title and load events. After 64 rounds it gives up with false, and the event stays queued.
  for (int round = 0; round < kDeliveryRounds && IsPending(request.Get()); ++round) {
    vcl::Application->ProcessMessages();
  }
  if (IsPending(request.Get())) return false;
  if (kind != kEventAsyncCall) {
    answer = request->ReturnText();
    return true;
  }
  // The trailing space keeps 7/3 from matching a reply to 7/31. The last match wins; with none,
  // the answer is empty and the call still succeeds.
  const std::string prefix = std::to_string(request->BrowserId()) + "/" + std::to_string(request->RequestId()) + " ";
  for (const std::string& reply : CefManager::Instance().Replies()) {
    if (reply.starts_with(prefix)) answer = reply.substr(prefix.size());
  }
  return true;
}

bool CefBrowser::IsPending(const ICefRequest* request) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [request](const Pending& event) { return event.request.Get() == request; });
}

void CefBrowser::DeliverOne() {
  if (pending_.empty()) return;
  // Taken out before the handler runs: a handler that pumps messages gets the next event, not this
  // one again, and DispatchCall sees it as delivered.
  Pending event = std::move(pending_.front());
  pending_.pop_front();
  // The handler may free the browser's last owner (a window that closes): keep it for the call.
  rtl::ComPtr<CefBrowser> self(this);
  if (handler_) handler_(event.request.Get(), event.name, event.kind);
}

}  // namespace zolvane
