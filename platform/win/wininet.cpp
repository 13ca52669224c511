#include "win/wininet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "rtl/clock.h"
#include "rtl/strings.h"
#include "win/last_error.h"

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
  std::string answer;
  size_t readPosition = 0;
};

struct HandleTable {
  std::mutex mutex;
  std::map<HINTERNET, std::shared_ptr<InternetObject>> objects;
  HINTERNET next = 0xCC0000;
  std::string trustedRoots;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable();
  return *table;
}

HINTERNET AddObject(std::shared_ptr<InternetObject> object) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const HINTERNET handle = table.next += 4;
  table.objects[handle] = std::move(object);
  return handle;
}

// The object of the handle when it is of the kind; sets the last error otherwise.
std::shared_ptr<InternetObject> Find(HINTERNET handle, Kind kind) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.objects.find(handle);
  if (found == table.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (found->second->kind != kind) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return found->second;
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

DWORD ErrorOf(CURLcode code, const char* detail) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_PEER_FAILED_VERIFICATION:
      return std::strstr(detail, "subject") || std::strstr(detail, "name") ? ERROR_INTERNET_SEC_CERT_CN_INVALID
                                                                           : ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CACERT_BADFILE: return ERROR_INTERNET_INVALID_CA;
    case CURLE_SSL_CONNECT_ERROR: return ERROR_INTERNET_SECURE_CHANNEL_ERROR;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_WEIRD_SERVER_REPLY: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    default: return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

size_t KeepAnswer(char* data, size_t size, size_t count, void* answer) {
  static_cast<std::string*>(answer)->append(data, size * count);
  return size * count;
}

// Performs the request; the error number, ERROR_SUCCESS when an answer came.
DWORD Perform(InternetObject& request, const std::string& body) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return ERROR_NOT_ENOUGH_MEMORY;
  const bool secure = (request.flags & INTERNET_FLAG_SECURE) != 0;
  const std::string url = std::string(secure ? "https://" : "http://") + request.host + ":" +
                          std::to_string(request.port) + request.path;
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.verb.c_str());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  std::string roots;
  {
    std::lock_guard lock(Table().mutex);
    roots = Table().trustedRoots;
  }
  if (!roots.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, roots.c_str());
  const std::string proxy = ProxyFor(request.proxy, secure);
  curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());  // "" goes direct, whatever the environment says
  if (!proxy.empty()) {
    if (!request.proxyUser.empty()) curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str());
    if (!request.proxyPassword.empty()) curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str());
  }
  curl_slist* lines = nullptr;
  // A leading empty "Host:" keeps curl from writing its own Host line first, so that the caller's goes
  // out where the caller put it.
  const bool ownHost = std::any_of(request.headers.begin(), request.headers.end(),
                                   [](const auto& header) { return rtl::SameText(header.first, "Host"); });
  if (ownHost) lines = curl_slist_append(lines, "Host:");
  for (const auto& [name, value] : request.headers) {
    // "Name;" is curl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    lines = curl_slist_append(lines, line.c_str());
  }
  lines = curl_slist_append(lines, "Expect:");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(lines, &curl_slist_free_all);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, lines);
  request.answer.clear();
  request.readPosition = 0;
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &KeepAnswer);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &request.answer);
  char detail[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  CURLcode code = CURLE_OK;
  {
    rtl::BusyScope transferring;  // a test's virtual time waits for the answer
    code = curl_easy_perform(handle);
  }
  if (code == CURLE_OK) return ERROR_SUCCESS;
  request.answer.clear();
  return ErrorOf(code, detail);
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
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

HINTERNET InternetConnectA(HINTERNET sessionHandle, const char* serverName, INTERNET_PORT port, const char*,
                           const char*, DWORD service, DWORD, uintptr_t) {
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
  const auto request = Find(handle, Kind::kRequest);
  if (!request) return FALSE;
  if (!buffer) return Fail(ERROR_INVALID_PARAMETER);
  switch (option) {
    case INTERNET_OPTION_PROXY_USERNAME:
      request->proxyUser.assign(static_cast<const char*>(buffer), strnlen(static_cast<const char*>(buffer), length));
      return TRUE;
    case INTERNET_OPTION_PROXY_PASSWORD:
      request->proxyPassword.assign(static_cast<const char*>(buffer),
                                    strnlen(static_cast<const char*>(buffer), length));
      return TRUE;
    case INTERNET_OPTION_SECURITY_FLAGS:
      if (length < sizeof(DWORD)) return Fail(ERROR_INSUFFICIENT_BUFFER);
      std::memcpy(&request->securityFlags, buffer, sizeof(DWORD));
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
  const size_t count = std::min<size_t>(toRead, request->answer.size() - request->readPosition);
  if (count > 0) std::memcpy(buffer, request->answer.data() + request->readPosition, count);
  request->readPosition += count;
  *read = static_cast<DWORD>(count);
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  if (table.objects.erase(handle) == 0) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}

void SetInternetTrustedRoots(const std::string& pemFile) {
  std::lock_guard lock(Table().mutex);
  Table().trustedRoots = pemFile;
}

}  // namespace win
