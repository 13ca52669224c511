// The gateway request through the system's WinINet calls instead of the engine: the same signature, body
// coding and copies, the headers as one block of text. No lock: the handles are the call's own.

#include <map>

#include "carravel/core/carravel_accessors.h"
#include "carravel/transport/gateway/gateway_copies.h"
#include "carravel/transport/gateway_request_coding.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/id_http_obj_wininet.h"
#include "common/log.h"
#include "rtl/clock.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "win/last_error.h"
#include "win/wininet.h"

namespace carravel {

namespace {

constexpr win::DWORD kReadBlock = 10240;
constexpr int kSends = 2;

// The error number is read when this runs, so it has to be called straight after the failing
// system call; another call in between could replace the number.
std::string WithErrorNumber(const std::string& text) { return text + std::to_string(win::GetLastError()); }

// The kind picks the prefix by index, and a kind of 3 or more gives plain host and port. Kind 0
// with host "proxy" and port 8080 gives "HTTP=proxy:8080".
std::string ProxyText(uint8_t kind, const std::string& host, int32_t port) {
  static const char* const kPrefixes[] = {"HTTP=", "SOCKTS4=", "SOCKTS5="};
  return (kind < 3 ? kPrefixes[kind] : "") + host + ":" + std::to_string(port);
}

// Closes the handles in the reverse order of their opening.
class InternetHandles {
public:
  InternetHandles() = default;
  ~InternetHandles() {
    // A handle that was never opened is still 0 and is skipped, so a return after any of the
    // opening steps closes just what was opened.
    for (win::HINTERNET handle : {request, connection, session}) {
      if (handle) win::InternetCloseHandle(handle);
    }
  }
  // A copy would close the same handles a second time, so copying is ruled out.
  InternetHandles(const InternetHandles&) = delete;
  InternetHandles& operator=(const InternetHandles&) = delete;

  win::HINTERNET session = 0;
  win::HINTERNET connection = 0;
  win::HINTERNET request = 0;
};

}  // namespace

WinInetTarget SplitWinInetUrl(const std::string& url) {
  WinInetTarget target;
  std::string rest;
  if (rtl::SameText(url.substr(0, 8), "https://")) {
    rest = url.substr(8);
    target.port = 443;
    target.flags = win::INTERNET_FLAG_SECURE | win::INTERNET_FLAG_NO_COOKIES | win::INTERNET_FLAG_IGNORE_CERT_CN_INVALID;
  } else {
    // substr throws when its start lies past the end, so a URL shorter than seven characters is
    // turned into an empty rest here.
    rest = url.size() > 7 ? url.substr(7) : "";
    target.port = 80;
    target.flags = win::INTERNET_FLAG_NO_COOKIES;
  }
  const size_t slash = rest.find('/');
  // Without a slash the position is npos, and substr then takes the whole rest as the host.
  target.host = rest.substr(0, slash);
  target.path = slash == std::string::npos ? "/" : rest.substr(slash);
  const size_t colon = target.host.find(':');
  if (colon != std::string::npos) {
    // The port has to be read before the erase below, which cuts the colon and everything after it
    // from the host.
    target.port = rtl::StrToIntDef(target.host.substr(colon + 1), 80);
    target.host.erase(colon);
  }
  return target;
}

// The gateway lines are first indexed by name and then written out in a fixed order, so their own
// order has no effect. A name that occurs twice keeps its last value, and a line whose name is not
// asked for below is dropped. Names are matched with regard to case.
std::string WinInetHeaderBlock(const std::vector<std::string>& gatewayLines, const std::string& ip,
                               const std::string& hostAndPort) {
  std::map<std::string, std::string> values;
  for (const std::string& line : gatewayLines) {
    const size_t colon = line.find(':');
    // Only the first colon splits the line, so a value may hold more of them: "Date: 10:20" gives
    // the name "Date" and the value "10:20". A line without a colon is all name, with an empty
    // value.
    values[line.substr(0, colon)] = colon == std::string::npos ? "" : rtl::Trim(line.substr(colon + 1));
  }
  std::vector<std::string> lines{"Content-Type: application/json"};
  // A name the gateway lines lack still gets its line, with nothing after the colon, because the
  // map lookup yields an empty string.
  auto always = [&](const std::string& name) { lines.push_back(name + ": " + values[name]); };
  auto whenSet = [&](const std::string& name) {
    if (!values[name].empty()) always(name);
  };
  for (const char* name : {"sequenceid", "Authorization", "Date"}) always(name);
  for (const char* name : {"djxh", "nsrsbh"}) whenSet(name);
  always("version");
  always("reqsource");
  for (const char* name : {"REQ-ENCRYPTION", "REQ-ZIP", "swjgdm"}) whenSet(name);
  always("mac");
  lines.push_back("ip: " + ip);
  always("bsryxx");
  lines.push_back("Host: " + hostAndPort);
  lines.push_back("Accept: text/html, */*");
  lines.push_back("User-Agent: Mozilla/3.0 (compatible; Indy Library)");
  always("token");
  std::string block;
  for (const std::string& line : lines) block += (block.empty() ? "" : "\r\n") + line;
  return block;
}

// The three handles are opened in turn, each from the one before, and a failure at any of them
// sets lastErrorText_ and returns false. Only then is the request built, coded, copied to file and
// sent. The handles object closes what was opened on every way out.
bool TIdHttpObj::PostByWinInet(const std::string& url, const std::string& body, std::string& reply) {
  try {
    const WinInetTarget target = SplitWinInetUrl(url);
    InternetHandles handles;
    handles.session = s_.proxyEnabled ? win::InternetOpenA("", win::INTERNET_OPEN_TYPE_PROXY,
                                                           ProxyText(s_.proxyKind, s_.proxyHost, s_.proxyPort).c_str(),
                                                           nullptr, 0)
                                      : win::InternetOpenA("", win::INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!handles.session) {
      lastErrorText_ = WithErrorNumber("打开Internet连接失败，错误代码：");
      return false;
    }
    handles.connection = win::InternetConnectA(handles.session, target.host.c_str(),
                                               static_cast<win::INTERNET_PORT>(target.port), "", "",
                                               win::INTERNET_SERVICE_HTTP, 0, 0);
    if (!handles.connection) {
      lastErrorText_ = WithErrorNumber("打开http连接失败，错误代码：");
      return false;
    }
    handles.request = win::HttpOpenRequestA(handles.connection, "POST", target.path.c_str(), "HTTP/1.1", "", nullptr,
                                            target.flags, 0);
    if (!handles.request) {
      lastErrorText_ = WithErrorNumber("建立http连接失败，错误代码：");
      return false;
    }
    // The login belongs to this request handle and must be in place before the send. A refused
    // option only leaves an error text; the post goes on.
    if (s_.proxyEnabled) SetWinInetProxyLogin(handles.request);

    // One sequence number serves the request and the names of both copy files, so a request copy
    // can be matched with its answer.
    const std::string sequenceId = NewSequenceId();
    const GatewayRequest request = BuildRequest(url, body, sequenceId);
    const std::string block = WinInetHeaderBlock(request.headerLines, GetIGlobalVar()->GetIp(),
                                                 target.host + ":" + std::to_string(target.port));
    // ADD together with REPLACE overwrites a header the request already has and adds one that it
    // lacks.
    win::HttpAddRequestHeadersA(handles.request, block.c_str(), static_cast<win::DWORD>(block.size()),
                                win::HTTP_ADDREQ_FLAG_ADD | win::HTTP_ADDREQ_FLAG_REPLACE);
    const std::string coded = GetEncryptStr(body, request.codedBody);
    // The copy is written before the send, from the same coded bytes, so it exists even when the
    // server cannot be reached.
    WriteCopyFile("Request", CopyFileName(rtl::Now(), true, url, sequenceId), coded);

    const std::string answer = SendByWinInet(handles.request, coded);
    if (answer.empty()) return false;
    return DealResponseStream(answer, CopyFileName(rtl::Now(), false, url, sequenceId), s_.coding.responseEncryption,
                              s_.coding.responseZip, reply);
  } catch (const std::exception& e) {
    // The handles are already closed here, since leaving the try block destroys them. The caller
    // sees false and the text, not the exception.
    lastErrorText_ = std::string("[TIdHttpObj.PostByWinInet]") + e.what();
    common::LogError(lastErrorText_);
    return false;
  }
}

// An empty user name or password is not set at all. If both options fail, the text of the password
// failure is the one that stays.
void TIdHttpObj::SetWinInetProxyLogin(win::HINTERNET request) {
  if (!s_.proxyUser.empty() &&
      !win::InternetSetOptionA(request, win::INTERNET_OPTION_PROXY_USERNAME, s_.proxyUser.c_str(),
                               static_cast<win::DWORD>(s_.proxyUser.size()))) {
    lastErrorText_ = WithErrorNumber("设置代理服务器用户名失败，错误代码：");
  }
  if (!s_.proxyPassword.empty() &&
      !win::InternetSetOptionA(request, win::INTERNET_OPTION_PROXY_PASSWORD, s_.proxyPassword.c_str(),
                               static_cast<win::DWORD>(s_.proxyPassword.size()))) {
    lastErrorText_ = WithErrorNumber("设置代理服务器密码失败，错误代码：");
  }
}

// Two sends at most; after an untrusted authority the second asks to ignore it (which the platform
// refuses, so it fails alike). The answer's bytes; "" when none came.
std::string TIdHttpObj::SendByWinInet(win::HINTERNET request, const std::string& coded) {
  for (int send = 1; send <= kSends; ++send) {
    // No headers are passed here because they were added to the request handle beforehand.
    if (win::HttpSendRequestA(request, nullptr, 0, coded.data(), static_cast<win::DWORD>(coded.size()))) {
      return ReadWinInetAnswer(request);
    }
    // The number is kept in a variable because both the text and the test below need it.
    const win::DWORD error = win::GetLastError();
    lastErrorText_ = "服务器连接异常，请检查网络配置，错误代码：" + std::to_string(error);
    // Any failed send is tried once more, but only this error changes the options first, and not
    // after the last send, when nothing would use them.
    if (error == win::ERROR_INTERNET_INVALID_CA && send < kSends) {
      win::DWORD flags = 0;
      win::DWORD length = sizeof flags;
      // The current flags are read first so that the new bit joins them instead of replacing them.
      win::InternetQueryOptionA(request, win::INTERNET_OPTION_SECURITY_FLAGS, &flags, &length);
      flags |= win::SECURITY_FLAG_IGNORE_UNKNOWN_CA;
      win::InternetSetOptionA(request, win::INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof flags);
    }
  }
  return "";
}

std::string TIdHttpObj::ReadWinInetAnswer(win::HINTERNET request) {
  std::string answer;
  char block[kReadBlock];
  // A successful read of 0 bytes marks the end of the answer. An answer of 25000 bytes takes at
  // least three reads with data and then the empty one.
  for (;;) {
    win::DWORD read = 0;
    if (!win::InternetReadFile(request, block, kReadBlock, &read)) {
      lastErrorText_ = WithErrorNumber("读取响应报文失败，错误代码：");
      break;
    }
    if (read == 0) break;
    // The byte count is passed on, so zero bytes inside the answer are kept.
    answer.append(block, read);
  }
  return answer;
}

}  // namespace carravel
