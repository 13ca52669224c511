/*
 * Keeps the process-wide state of the browser manager: whether it was started, whether it may make
 * browsers, what Init was given, and a record of replies. Init decides readiness, and
 * CreateBrowser and ExecuteScript do nothing without it. One mutex guards the fields; it is not
 * recursive, so methods release it before they call into a browser. Browsers belong to their
 * callers and are counted by CefBrowser, not here.
 */
#include "host/zolvane/cef_manager.h"

#include <nlohmann/json.hpp>

#include "host/zolvane/cef_browser.h"
#include "rtl/json_parse.h"

namespace zolvane {

namespace {

constexpr char kRunTimeVersion[] = "3.2623";

}  // namespace

bool BrowserConfigAllowed(const std::string& config) {
  const nlohmann::json parsed = rtl::ParseJsonOrDiscarded(config);
  if (!parsed.is_object()) return false;
  const auto browser = parsed.find("browser");
  // Only the presence of the key inside "browser" counts, whatever its value; a missing or
  // non-object "browser" passes, so "{}" is allowed.
  return browser == parsed.end() || !browser->is_object() || !browser->contains("remote_debugging_port");
}

CefManager& CefManager::Instance() {
  static CefManager* const manager = [] {
    auto* made = new CefManager;
    made->AddRef();  // never released: every caller gets the same object for the whole process
    return made;
  }();
  return *manager;
}

void CefManager::Init(vcl::TApplication*, const std::string& frameworkFolder, const std::string& config) {
  std::lock_guard lock(mutex_);
  ++inits_;
  started_ = true;
  frameworkFolder_ = frameworkFolder;
  config_ = config;
  // Started and ready can differ: an empty folder or a refused configuration leaves IsStarted true
  // and IsReady false.
  ready_ = !frameworkFolder.empty() && BrowserConfigAllowed(config);
}

bool CefManager::IsReady() {
  std::lock_guard lock(mutex_);
  return ready_;
}

void CefManager::Uninit() {
  std::lock_guard lock(mutex_);
  ++uninits_;
  started_ = false;
  ready_ = false;
}

void CefManager::CreateBrowser(vcl::TWinControl* parent, vcl::TComponent*, int32_t, int32_t, TCefBrowserEvent handler,
                               int32_t, rtl::ComPtr<rtl::IInterface>& browser) {
  // Cleared first, so a refused call leaves the caller with null and not an earlier browser.
  browser = nullptr;
  int64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (!ready_ || parent == nullptr) return;
    // Identifiers start at 1 and go on across Uninit, Init and ResetCounts, so replies to
    // different browsers stay distinguishable.
    id = ++nextBrowser_;
  }
  rtl::ComPtr<CefBrowser> made(new CefBrowser(parent, std::move(handler), id));
  // The cast picks one of the object's several IInterface bases; a direct conversion would be
  // ambiguous.
  browser = rtl::ComPtr<rtl::IInterface>(static_cast<ICefBrowserNavigator*>(made.Get()));
}

int32_t CefManager::BrowserCount() { return CefBrowser::LiveCount(); }

void CefManager::GetReplier(rtl::ComPtr<ICefReplier>& replier) { replier = rtl::ComPtr<ICefReplier>(static_cast<ICefReplier*>(this)); }

void CefManager::GetFrameworkFolder(std::string& folder) {
  std::lock_guard lock(mutex_);
  folder = frameworkFolder_;
}

void CefManager::GetConfig(std::string& config) {
  std::lock_guard lock(mutex_);
  config = config_;
}

void CefManager::ExecuteScript(rtl::IInterface* browser, const std::string& script) {
  rtl::ComPtr<ICefPage> page;
  // IsReady locks and unlocks by itself, so the script runs without the mutex held.
  if (IsReady() && rtl::Supports(browser, page)) page->RunScript(script);
}

bool CefManager::IsStarted() {
  std::lock_guard lock(mutex_);
  return started_;
}

void CefManager::GetVersion(std::string& version) { version = kRunTimeVersion; }

void CefManager::Reply(int64_t browserId, int64_t requestId, const std::string& text) {
  std::lock_guard lock(mutex_);
  // Browser 2, request 5 and text "ok" are recorded as "2/5 ok".
  replies_.push_back(std::to_string(browserId) + "/" + std::to_string(requestId) + " " + text);
}

int32_t CefManager::InitCount() {
  std::lock_guard lock(mutex_);
  return inits_;
}

int32_t CefManager::UninitCount() {
  std::lock_guard lock(mutex_);
  return uninits_;
}

std::vector<std::string> CefManager::Replies() {
  std::lock_guard lock(mutex_);
  return replies_;
}

void CefManager::ResetCounts() {
  std::lock_guard lock(mutex_);
  inits_ = 0;
  uninits_ = 0;
  replies_.clear();
}

}  // namespace zolvane
