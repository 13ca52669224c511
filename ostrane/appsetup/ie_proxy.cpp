/*
 * Finds the proxy the current user's browser settings give for a URL, with WinHTTP loaded at run
 * time so the program can start without it. One shared object holds the library and its bound
 * functions. A lookup first reads the browser settings, then either copies the explicit proxy or
 * has the configuration script evaluated through a short-lived session. GetIEProxy splits that
 * result into host and port. When the library cannot be used, the answer is an empty proxy with
 * result 0.
 */
#include "ostrane/appsetup/ie_proxy.h"

#include <memory>

#include "rtl/encoding.h"
#include "win/last_error.h"
#include "win/module.h"
#include "winhttp/winhttp.h"

namespace ostrane::appsetup {

struct TWinHttpAPI::Calls {
  win::WinHttpOpenFunc open = nullptr;
  win::WinHttpConnectFunc connect = nullptr;
  win::WinHttpOpenRequestFunc openRequest = nullptr;
  win::WinHttpQueryOptionFunc queryOption = nullptr;
  win::WinHttpGetProxyForUrlFunc getProxyForUrl = nullptr;
  win::WinHttpGetIEProxyConfigForCurrentUserFunc getIEProxyConfig = nullptr;
  win::WinHttpCloseHandleFunc closeHandle = nullptr;
};

namespace {

// Takes over a text WinHTTP handed out.
std::string TakeText(char16_t*& text) {
  // WinHTTP leaves these texts for the receiver to free with GlobalFree. Nulling the caller's
  // pointer keeps the same text from being freed twice.
  if (!text) return {};
  const std::string utf8 = rtl::Utf16ToUtf8(text);
  win::GlobalFree(text);
  text = nullptr;
  return utf8;
}

template <class Function>
bool Bind(win::HMODULE library, const char* name, Function& function) {
  function = win::GetProcAddressAs<Function>(library, name);
  return function != nullptr;
}

}  // namespace

TWinHttpAPI::TWinHttpAPI() : library_(win::LoadLibrary("winhttp.dll")), calls_(new Calls()) {
  if (!library_) return;
  // Plain & instead of && tries each Bind even after a failure. A partly filled table is not
  // called, because available_ stays false.
  available_ = Bind(library_, "WinHttpOpen", calls_->open) & Bind(library_, "WinHttpConnect", calls_->connect) &
               Bind(library_, "WinHttpOpenRequest", calls_->openRequest) &
               Bind(library_, "WinHttpQueryOption", calls_->queryOption) &
               Bind(library_, "WinHttpGetProxyForUrl", calls_->getProxyForUrl) &
               Bind(library_, "WinHttpGetIEProxyConfigForCurrentUser", calls_->getIEProxyConfig) &
               Bind(library_, "WinHttpCloseHandle", calls_->closeHandle);
}

TWinHttpAPI::~TWinHttpAPI() {
  delete calls_;
  // Unloaded last, since the bound pointers lead into this library.
  if (library_) win::FreeLibrary(library_);
}

uint32_t TWinHttpAPI::GetIEProxyForUrl(const std::string& url, TProxyInfo& info) {
  info = {};
  if (!available_) return 0;  // no browser proxy to be had
  win::WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config;
  win::WINHTTP_AUTOPROXY_OPTIONS options;
  bool autoLookup = false;
  // Declared out here because options keeps a bare pointer into it until the lookup below.
  std::u16string scriptUrl;
  if (calls_->getIEProxyConfig(&config)) {
    const std::string proxy = TakeText(config.lpszProxy);
    const std::string bypass = TakeText(config.lpszProxyBypass);
    const std::string script = TakeText(config.lpszAutoConfigUrl);
    // An explicit proxy rules out detection but not a script: with both set the script wins, as
    // the explicit proxy is copied just when no lookup is due.
    if (proxy.empty() && (config.fAutoDetect || !script.empty())) {
      autoLookup = true;
      options.dwFlags = win::WINHTTP_AUTOPROXY_AUTO_DETECT;
      options.dwAutoDetectFlags = win::WINHTTP_AUTO_DETECT_TYPE_DHCP | win::WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (!script.empty()) {
      scriptUrl = rtl::Utf8ToUtf16(script);
      options.dwFlags |= win::WINHTTP_AUTOPROXY_CONFIG_URL;
      options.lpszAutoConfigUrl = scriptUrl.c_str();
      autoLookup = true;
    }
    if (!autoLookup) {
      info.Proxy = proxy;
      info.Bypass = bypass;
    }
  } else {
    autoLookup = true;
    options.dwFlags = win::WINHTTP_AUTOPROXY_AUTO_DETECT;
    options.dwAutoDetectFlags = win::WINHTTP_AUTO_DETECT_TYPE_DHCP | win::WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  }
  uint32_t result = 0;
  // Detection flags alone start no lookup: without a script address the result is 0, with an empty
  // proxy and AutoDetected set.
  if (autoLookup && !scriptUrl.empty()) {
    const win::HINTERNET_HTTP session = calls_->open(nullptr, win::WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, 0);
    if (!session) return win::GetLastError();
    const std::u16string wideUrl = rtl::Utf8ToUtf16(url);
    win::WINHTTP_PROXY_INFO found;
    if (calls_->getProxyForUrl(session, wideUrl.c_str(), &options, &found)) {
      info.Proxy = TakeText(found.lpszProxy);
      info.Bypass = TakeText(found.lpszProxyBypass);
    } else {
      // Read before closeHandle, which may change the thread's last error.
      result = win::GetLastError();
    }
    calls_->closeHandle(session);
  }
  if (autoLookup) info.AutoDetected = true;
  return result;
}

// Built at the first call and kept until the program ends; C++ makes this first construction
// thread-safe.
TWinHttpAPI& GetWinHttpAPI() {
  static TWinHttpAPI api;
  return api;
}

uint32_t GetIEProxyForUrl(const std::string& url, TProxyInfo& info) { return GetWinHttpAPI().GetIEProxyForUrl(url, info); }

uint32_t GetIEProxy(const std::string& url, std::string& host, std::string& port, bool& autoDetected,
                    std::string& bypass) {
  host.clear();
  port.clear();
  bypass.clear();
  TProxyInfo info;
  const uint32_t result = GetIEProxyForUrl(url, info);
  // On failure autoDetected keeps the caller's value, while the three texts are already empty.
  if (result != 0) return result;
  autoDetected = info.AutoDetected;
  bypass = info.Bypass;
  if (info.Proxy.empty()) return 0;
  const size_t colon = info.Proxy.find(':');
  if (colon == std::string::npos) {
    host = info.Proxy;
    port = "80";
  } else {
    // The first colon splits: "proxy1:8080/x" gives host "proxy1" and port "8080". Without a "/"
    // find returns npos, and substr keeps the whole rest.
    host = info.Proxy.substr(0, colon);
    port = info.Proxy.substr(colon + 1);
    port = port.substr(0, port.find('/'));
  }
  return 0;
}

}  // namespace ostrane::appsetup
