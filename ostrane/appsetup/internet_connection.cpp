/*
 * Turns a URL and the client's settings into an open WinINet session with an HTTP connection on
 * top of it. Open drops any earlier handles, splits the URL, accepts HTTP and HTTPS, opens the
 * session with its proxy and timeouts, then connects and keeps the object path for the request.
 * Each step depends on the one before, and a failure at any of them leaves a text in error and no
 * open handle. Close may be called at any time and more than once.
 */
#include "ostrane/appsetup/internet_connection.h"

#include <exception>
#include <vector>

#include "ostrane/appsetup/http_client_intf.h"
#include "rtl/strings.h"
#include "win/error_message.h"
#include "win/last_error.h"

namespace ostrane::appsetup {

namespace {

// The client's access types as WinINet's open types; other values open nothing.
bool OpenType(uint8_t accessType, win::DWORD& openType) {
  // On false openType is left untouched, so it may be used only after true.
  switch (accessType) {
    case 0: openType = win::INTERNET_OPEN_TYPE_DIRECT; return true;
    case 1: openType = win::INTERNET_OPEN_TYPE_PRECONFIG; return true;
    case 2: openType = win::INTERNET_OPEN_TYPE_PROXY; return true;
    default: return false;
  }
}

// Packages come over HTTPS only, and WinINet's "HTTP=" entry serves plain HTTP only: a secure request
// takes the same proxy for "https=" unless the list names one.
std::string ProxyListFor(const std::string& list, bool secure) {
  // For a secure request "http=proxy1:8080;ftp=proxy2:21" has start 5 and end 16, so "
  // https=proxy1:8080" is appended. A bare "proxy1:8080" has no "http=" and comes back unchanged.
  if (!secure) return list;
  const std::string lower = rtl::LowerCase(list);
  if (lower.find("https=") != std::string::npos) return list;
  const size_t http = lower.find("http=");
  if (http == std::string::npos) return list;
  const size_t start = http + 5;
  // The position was found in the lowered copy but is applied to the original, so the proxy keeps
  // its own spelling; this needs lowering to preserve the length.
  const size_t end = list.find_first_of("; ", start);
  return list + " https=" + list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Set on the session before the connection is made, because WinINet handles take over their
// parent's options when they are created.
void SetTimeouts(win::HINTERNET session, uint32_t timeout) {
  if (timeout == 0) return;
  for (const win::DWORD option : {win::INTERNET_OPTION_SEND_TIMEOUT, win::INTERNET_OPTION_RECEIVE_TIMEOUT,
                                  win::INTERNET_OPTION_DATA_SEND_TIMEOUT, win::INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
    win::InternetSetOptionA(session, option, &timeout, sizeof timeout);
  }
}

}  // namespace

bool CrackUrlParts(const std::string& url, TURLParts& parts) {
  // Each size counts the closing zero, and a part that does not fit makes the split fail. The
  // vectors start zero-filled, so a part the URL lacks reads as "".
  std::vector<char> scheme(32), host(256), user(128), password(128), path(2055), extra(2048);
  win::URL_COMPONENTSA components;
  const auto attach = [](std::vector<char>& buffer, char*& text, win::DWORD& length) {
    text = buffer.data();
    length = static_cast<win::DWORD>(buffer.size());
  };
  attach(scheme, components.lpszScheme, components.dwSchemeLength);
  attach(host, components.lpszHostName, components.dwHostNameLength);
  attach(user, components.lpszUserName, components.dwUserNameLength);
  attach(password, components.lpszPassword, components.dwPasswordLength);
  attach(path, components.lpszUrlPath, components.dwUrlPathLength);
  attach(extra, components.lpszExtraInfo, components.dwExtraInfoLength);
  if (!win::InternetCrackUrlA(url.c_str(), static_cast<win::DWORD>(url.size()), 0, &components)) return false;
  // WinINet has ended each copied part with a zero, so data() reads as a plain C string. The path
  // and the "?" part arrive apart: "/a/b.zip" and "?x=1".
  parts.Scheme = components.nScheme;
  parts.Port = components.nPort;
  parts.SchemeName = scheme.data();
  parts.HostName = host.data();
  parts.UserName = user.data();
  parts.Password = password.data();
  parts.UrlPath = path.data();
  parts.ExtraInfo = extra.data();
  return true;
}

bool InternetConnection::OpenSession(const InternetSettings& settings, TURLParts& parts, std::string& error) {
  win::DWORD openType = 0;
  if (OpenType(settings.accessType, openType)) {
    const bool proxy = settings.accessType == 2;
    const std::string proxyList = ProxyListFor(settings.proxyServer, secure_);
    session_ = win::InternetOpenA(settings.agent.c_str(), openType, proxy ? proxyList.c_str() : nullptr, nullptr, 0);
    if (session_ && proxy && !settings.proxyUser.empty()) {
      win::InternetSetOptionA(session_, win::INTERNET_OPTION_USERNAME, settings.proxyUser.c_str(),
                              static_cast<win::DWORD>(settings.proxyUser.size()));
      if (parts.UserName.empty()) parts.UserName = settings.proxyUser;
    }
    if (session_ && proxy && !settings.proxyPassword.empty()) {
      win::InternetSetOptionA(session_, win::INTERNET_OPTION_PASSWORD, settings.proxyPassword.c_str(),
                              static_cast<win::DWORD>(settings.proxyPassword.size()));
      if (parts.Password.empty()) parts.Password = settings.proxyPassword;
    }
  } else {
    // No WinINet call was made on this branch, so the error is set by hand; otherwise the message
    // below would describe some earlier, unrelated failure.
    win::SetLastError(win::ERROR_INVALID_PARAMETER);
  }
  if (session_ == 0) {
    error = "打开一个Internet连接失败:" + win::SysErrorMessage(win::GetLastError());
    return false;
  }
  SetTimeouts(session_, settings.timeout);
  return true;
}

bool InternetConnection::Open(const std::string& url, const InternetSettings& settings, std::string& error) {
  // Lets one object be opened again without leaking the handles of the previous request.
  Close();
  try {
    if (url.empty()) {
      error = "URL地址为空！";
      return false;
    }
    TURLParts parts;
    if (!CrackUrlParts(url, parts)) {
      error = "解析URL失败！";
      return false;
    }
    // WinINet also splits other kinds of URL, such as ftp; they stop here, before any handle is
    // opened.
    if (parts.Scheme != win::INTERNET_SCHEME_HTTP && parts.Scheme != win::INTERNET_SCHEME_HTTPS) {
      error = "URL类型不是HTTP/HTTPS！";
      return false;
    }
    // Must be set before OpenSession, which uses it to choose the proxy list.
    secure_ = rtl::SameText(parts.SchemeName, "https");
    if (!OpenSession(settings, parts, error)) return false;
    connection_ = win::InternetConnectA(session_, parts.HostName.c_str(), static_cast<win::INTERNET_PORT>(parts.Port),
                                        parts.UserName.c_str(), parts.Password.c_str(), win::INTERNET_SERVICE_HTTP, 0, 0);
    if (connection_ == 0) {
      // Taken at once, since the calls that follow may change the thread's last error.
      const win::DWORD code = win::GetLastError();
      error = "打开HTTP连接失败:[" + std::to_string(code) + "]" + win::SysErrorMessage(code);
      // The session is already open at this point and has to go with the failed connection.
      Close();
      return false;
    }
    // The request path must not be empty: no path with "?x=1" gives "/?x=1".
    objectPath_ = (parts.UrlPath.empty() ? std::string("/") : parts.UrlPath) + parts.ExtraInfo;
    return true;
  } catch (const std::exception& e) {
    // Exceptions end here as an error text, so callers need to check just the result.
    error = std::string("[THttpClient._CreateInternetConnect]") + e.what();
    Close();
    return false;
  }
}

// The connection is closed before the session it belongs to. Zeroing both makes a later call, such
// as the destructor's, do nothing; the secure flag and the object path keep their last values.
void InternetConnection::Close() {
  if (connection_) win::InternetCloseHandle(connection_);
  if (session_) win::InternetCloseHandle(session_);
  connection_ = 0;
  session_ = 0;
}

}  // namespace ostrane::appsetup
