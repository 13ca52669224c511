#include "win/wininet.h"

#include <curl/curl.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "win/internet_transfer.h"
#include "win/last_error.h"
#include "win/registry.h"

namespace win {

namespace {

constexpr long kConnectTimeoutSeconds = 60;

enum class Kind { kSession, kConnection, kRequest };

struct InternetObject {
  Kind kind;
  std::string proxy;  // the session's proxy list
  std::string host;
  INTERNET_PORT port = 0;
  std::string verb;
  std::string path;
  DWORD flags = 0;
  DWORD securityFlags = 0;
  std::string proxyUser;
  std::string proxyPassword;
  std::vector<std::pair<std::string, std::string>> headers;
  DWORD receiveTimeoutMs = 0;
  std::shared_ptr<InternetTransfer> transfer;  // the answer of the last send
};

struct HandleTable {
  std::mutex mutex;
  std::map<HINTERNET, std::shared_ptr<InternetObject>> objects;
  HINTERNET next = 0xCC0000;
  std::string trustedRoots;
};

HandleTable& InternetHandles() {
  static HandleTable* table = new HandleTable();
  return *table;
}

HINTERNET AddObject(std::shared_ptr<InternetObject> object) {
  auto& table = InternetHandles();
  std::lock_guard lock(table.mutex);
  const HINTERNET handle = table.next += 4;
  table.objects[handle] = std::move(object);
  return handle;
}

// The object of the handle; sets the last error when there is none.
std::shared_ptr<InternetObject> FindAny(HINTERNET handle) {
  auto& table = InternetHandles();
  std::lock_guard lock(table.mutex);
  const auto found = table.objects.find(handle);
  if (found == table.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found->second;
}

// The object of the handle when it is of the kind; sets the last error otherwise.
std::shared_ptr<InternetObject> Find(HINTERNET handle, Kind kind) {
  std::shared_ptr<InternetObject> object = FindAny(handle);
  if (object != nullptr && object->kind != kind) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return object;
}

std::string Text(const char* text) { return text ? text : ""; }

// The proxy list's entry for a request of the scheme, as curl's proxy URL; "" to go direct.
std::string ProxyFor(const std::string& list, bool secure) {
  std::string entries = list;
  std::replace(entries.begin(), entries.end(), ';', ' ');
  std::istringstream words(entries);
  std::string entry;
  while (words >> entry) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) return "http://" + entry;
    const std::string scheme = rtl::LowerCase(entry.substr(0, equals));
    const std::string address = entry.substr(equals + 1);
    if (scheme == (secure ? "https" : "http")) return "http://" + address;
    if (scheme == "socks") return "socks4://" + address;
  }
  return "";
}

void AddHeaderLine(InternetObject& request, const std::string& line, bool replace) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return;
  std::string name = rtl::Trim(line.substr(0, colon));
  std::string value = line.substr(colon + 1);
  if (!value.empty() && value[0] == ' ') value.erase(0, 1);
  if (replace) {
    for (auto& header : request.headers) {
      if (rtl::SameText(header.first, name)) {
        header.second = value;
        return;
      }
    }
  }
  request.headers.emplace_back(std::move(name), std::move(value));
}

void AddHeaderBlock(InternetObject& request, const std::string& block, bool replace) {
  size_t start = 0;
  while (start < block.size()) {
    size_t end = block.find('\n', start);
    if (end == std::string::npos) end = block.size();
    std::string line = block.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) AddHeaderLine(request, line, replace);
    start = end + 1;
  }
}

// The request's own receive time-out, else the user's Internet Settings' one, else the default.
int64_t ReceiveTimeoutMs(const InternetObject& request) {
  if (request.receiveTimeoutMs > 0) return request.receiveTimeoutMs;
  const std::optional<DWORD> configured = ReadRegistryDword(
      HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", "ReceiveTimeout");
  return configured.value_or(0) > 0 ? *configured : kDefaultReceiveTimeoutMs;
}

// The reason of the calling thread's last failed send or read; "" after an answered send.
struct LastFailure {
  DWORD error = 0;
  std::string text;
};

LastFailure& ThreadLastFailure() {
  thread_local LastFailure failure;
  return failure;
}

void KeepFailure(DWORD error, const InternetTransfer* transfer) {
  LastFailure& failure = ThreadLastFailure();
  failure.error = error;
  failure.text.clear();
  if (error == ERROR_SUCCESS) return;
  failure.text = "[" + std::to_string(error) + "]";
  const std::string reason = transfer ? transfer->FailureReason() : "";
  if (!reason.empty()) failure.text += " " + reason;
}

// Performs the request up to its answer's headers; the error number, ERROR_SUCCESS when an answer came.
DWORD Perform(InternetObject& request, const std::string& body) {
  const bool secure = (request.flags & INTERNET_FLAG_SECURE) != 0;
  TransferSetup setup;
  setup.url = std::string(secure ? "https://" : "http://") + request.host + ":" + std::to_string(request.port) +
              request.path;
  setup.verb = request.verb;
  setup.body = body;
  setup.headers = request.headers;
  setup.proxy = ProxyFor(request.proxy, secure);
  setup.proxyUser = request.proxyUser;
  setup.proxyPassword = request.proxyPassword;
  setup.connectTimeoutSeconds = kConnectTimeoutSeconds;
  setup.receiveTimeoutMs = ReceiveTimeoutMs(request);
  {
    std::lock_guard lock(InternetHandles().mutex);
    setup.trustedRoots = InternetHandles().trustedRoots;
  }
  request.transfer = std::make_shared<InternetTransfer>();
  const DWORD error = request.transfer->Start(setup);
  KeepFailure(error, request.transfer.get());
  if (error != ERROR_SUCCESS) request.transfer.reset();
  return error;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}


// The value of the answer's header of the level; false when the answer has none.
bool AnswerHeader(const InternetTransfer& transfer, DWORD level, std::string& value) {
  switch (level) {
    case HTTP_QUERY_STATUS_CODE: value = std::to_string(transfer.StatusCode()); return true;
    case HTTP_QUERY_STATUS_TEXT: value = transfer.StatusText(); return true;
    case HTTP_QUERY_RAW_HEADERS_CRLF: value = transfer.RawHeaders(); return true;
    case HTTP_QUERY_CONTENT_LENGTH: return transfer.Header("Content-Length", value);
    case HTTP_QUERY_LAST_MODIFIED: return transfer.Header("Last-Modified", value);
    default: return false;
  }
}

BOOL PutNumber(const std::string& value, void* buffer, DWORD* length) {
  if (!buffer || *length < sizeof(DWORD)) {
    *length = sizeof(DWORD);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  const std::string digits = rtl::Trim(value);
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return Fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
  }
  const uint64_t number = std::stoull(digits);
  if (number > 0xFFFFFFFFull) return Fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
  const DWORD word = static_cast<DWORD>(number);
  std::memcpy(buffer, &word, sizeof word);
  *length = sizeof word;
  return TRUE;
}

BOOL PutTime(const std::string& value, void* buffer, DWORD* length) {
  if (!buffer || *length < sizeof(SYSTEMTIME)) {
    *length = sizeof(SYSTEMTIME);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  const time_t seconds = curl_getdate(value.c_str(), nullptr);
  if (seconds == -1) return Fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
  tm parts{};
  gmtime_r(&seconds, &parts);
  SYSTEMTIME time;
  time.wYear = static_cast<WORD>(parts.tm_year + 1900);
  time.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  time.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  time.wDay = static_cast<WORD>(parts.tm_mday);
  time.wHour = static_cast<WORD>(parts.tm_hour);
  time.wMinute = static_cast<WORD>(parts.tm_min);
  time.wSecond = static_cast<WORD>(parts.tm_sec);
  std::memcpy(buffer, &time, sizeof time);
  *length = sizeof time;
  return TRUE;
}

}  // namespace

HINTERNET InternetOpenA(const char*, DWORD accessType, const char* proxy, const char*, DWORD) {
  auto session = std::make_shared<InternetObject>();
  session->kind = Kind::kSession;
  if (accessType == INTERNET_OPEN_TYPE_PROXY) {
    session->proxy = Text(proxy);
    if (rtl::Trim(session->proxy).empty()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  return AddObject(std::move(session));
}

HINTERNET InternetConnectA(HINTERNET sessionHandle, const char* serverName, INTERNET_PORT port, const char* userName,
                           const char* password, DWORD service, DWORD, uintptr_t) {
  const auto session = Find(sessionHandle, Kind::kSession);
  if (!session) return 0;
  if (service != INTERNET_SERVICE_HTTP || Text(serverName).empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto connection = std::make_shared<InternetObject>(*session);
  connection->kind = Kind::kConnection;
  connection->host = serverName;
  connection->port = port;
  // Behind a proxy, the connection's credentials are the ones the proxy asks for.
  if (!connection->proxy.empty() && !Text(userName).empty()) connection->proxyUser = userName;
  if (!connection->proxy.empty() && !Text(password).empty()) connection->proxyPassword = password;
  return AddObject(std::move(connection));
}

HINTERNET HttpOpenRequestA(HINTERNET connectionHandle, const char* verb, const char* objectName, const char*,
                           const char*, const char* const*, DWORD flags, uintptr_t) {
  const auto connection = Find(connectionHandle, Kind::kConnection);
  if (!connection) return 0;
  auto request = std::make_shared<InternetObject>(*connection);
  request->kind = Kind::kRequest;
  request->verb = Text(verb).empty() ? "GET" : verb;
  request->path = Text(objectName).empty() ? "/" : objectName;
  request->flags = flags;
  if (flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID) request->securityFlags |= SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
  return AddObject(std::move(request));
}

BOOL InternetSetOptionA(HINTERNET handle, DWORD option, const void* buffer, DWORD length) {
  const auto object = FindAny(handle);
  if (!object) return FALSE;
  if (!buffer) return Fail(ERROR_INVALID_PARAMETER);
  const auto text = [&] {
    return std::string(static_cast<const char*>(buffer), strnlen(static_cast<const char*>(buffer), length));
  };
  switch (option) {
    case INTERNET_OPTION_PROXY_USERNAME:
    case INTERNET_OPTION_USERNAME: object->proxyUser = text(); return TRUE;
    case INTERNET_OPTION_PROXY_PASSWORD:
    case INTERNET_OPTION_PASSWORD: object->proxyPassword = text(); return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT: {
      if (length < sizeof(DWORD)) return Fail(ERROR_INSUFFICIENT_BUFFER);
      DWORD milliseconds = 0;
      std::memcpy(&milliseconds, buffer, sizeof(DWORD));
      // Sending waits on the same socket: the longest of the four bounds a stalled transfer.
      object->receiveTimeoutMs = std::max(object->receiveTimeoutMs, milliseconds);
      return TRUE;
    }
    case INTERNET_OPTION_SECURITY_FLAGS:
      if (object->kind != Kind::kRequest) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
      if (length < sizeof(DWORD)) return Fail(ERROR_INSUFFICIENT_BUFFER);
      std::memcpy(&object->securityFlags, buffer, sizeof(DWORD));
      return TRUE;
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
}

BOOL InternetQueryOptionA(HINTERNET handle, DWORD option, void* buffer, DWORD* length) {
  const auto request = Find(handle, Kind::kRequest);
  if (!request) return FALSE;
  if (option != INTERNET_OPTION_SECURITY_FLAGS || !length) return Fail(ERROR_INVALID_PARAMETER);
  if (!buffer || *length < sizeof(DWORD)) {
    *length = sizeof(DWORD);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, &request->securityFlags, sizeof(DWORD));
  *length = sizeof(DWORD);
  return TRUE;
}

BOOL HttpAddRequestHeadersA(HINTERNET handle, const char* headers, DWORD length, DWORD modifiers) {
  const auto request = Find(handle, Kind::kRequest);
  if (!request) return FALSE;
  if (!headers) return Fail(ERROR_INVALID_PARAMETER);
  const std::string block = length == static_cast<DWORD>(-1) ? std::string(headers) : std::string(headers, length);
  AddHeaderBlock(*request, block, (modifiers & HTTP_ADDREQ_FLAG_REPLACE) != 0);
  return TRUE;
}

BOOL HttpSendRequestA(HINTERNET handle, const char* headers, DWORD headersLength, const void* optional,
                      DWORD optionalLength) {
  const auto request = Find(handle, Kind::kRequest);
  if (!request) return FALSE;
  if (headers && headersLength != 0) HttpAddRequestHeadersA(handle, headers, headersLength, HTTP_ADDREQ_FLAG_ADD);
  const std::string body = optional ? std::string(static_cast<const char*>(optional), optionalLength) : std::string();
  const DWORD error = Perform(*request, body);
  return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

BOOL InternetReadFile(HINTERNET handle, void* buffer, DWORD toRead, DWORD* read) {
  const auto request = Find(handle, Kind::kRequest);
  if (!request) return FALSE;
  if (!read || (!buffer && toRead != 0)) return Fail(ERROR_INVALID_PARAMETER);
  *read = 0;
  if (!request->transfer) return TRUE;  // nothing was answered: nothing to read
  size_t count = 0;
  const DWORD error = request->transfer->Read(buffer, toRead, &count);
  *read = static_cast<DWORD>(count);
  if (error != ERROR_SUCCESS) KeepFailure(error, request->transfer.get());
  return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

BOOL InternetGetLastResponseInfoA(DWORD* error, char* buffer, DWORD* length) {
  if (!error || !length) return Fail(ERROR_INVALID_PARAMETER);
  const LastFailure& failure = ThreadLastFailure();
  *error = failure.error;
  if (!buffer || *length < failure.text.size() + 1) {
    *length = static_cast<DWORD>(failure.text.size() + 1);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, failure.text.c_str(), failure.text.size() + 1);
  *length = static_cast<DWORD>(failure.text.size());
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
  auto& table = InternetHandles();
  std::lock_guard lock(table.mutex);
  if (table.objects.erase(handle) == 0) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}

BOOL HttpQueryInfoA(HINTERNET handle, DWORD infoLevel, void* buffer, DWORD* length, DWORD*) {
  const auto request = Find(handle, Kind::kRequest);
  if (!request) return FALSE;
  if (!length) return Fail(ERROR_INVALID_PARAMETER);
  if (!request->transfer) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  std::string value;
  if (!AnswerHeader(*request->transfer, infoLevel & 0xFFFF, value)) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
  if (infoLevel & HTTP_QUERY_FLAG_NUMBER) return PutNumber(value, buffer, length);
  if (infoLevel & HTTP_QUERY_FLAG_SYSTEMTIME) return PutTime(value, buffer, length);
  if (!buffer || *length < value.size() + 1) {
    *length = static_cast<DWORD>(value.size() + 1);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  *length = static_cast<DWORD>(value.size());
  return TRUE;
}

BOOL HttpAddRequestHeadersW(HINTERNET request, const char16_t* headers, DWORD length, DWORD modifiers) {
  if (!headers) return Fail(ERROR_INVALID_PARAMETER);
  const std::u16string block = length == static_cast<DWORD>(-1) ? std::u16string(headers)
                                                                 : std::u16string(headers, length);
  const std::string utf8 = rtl::Utf16ToUtf8(block);
  return HttpAddRequestHeadersA(request, utf8.c_str(), static_cast<DWORD>(-1), modifiers);
}

void SetInternetTrustedRoots(const std::string& pemFile) {
  std::lock_guard lock(InternetHandles().mutex);
  InternetHandles().trustedRoots = pemFile;
}

}  // namespace win
