/*
 * Drives one WinINet request handle from opening to the reply. The order matters: construct, add
 * headers, send, and only then query the status, length, date or raw headers, which describe the
 * latest reply. A query without an answer gives 0 or false instead of throwing. The handle stays
 * with this object until Close.
 */
#include "ostrane/appsetup/http_request.h"

#include <vector>

#include "ostrane/appsetup/internet_connection.h"
#include "rtl/date_time.h"
#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "win/error_message.h"
#include "win/last_error.h"

namespace ostrane::appsetup {

namespace {

constexpr char kUserAgentHeader[] =
    "User-Agent:Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0) AppleWebKit/537.36 (KHTML, "
    "like Gecko) Chrome/30.0.1599.101 Safari/537.36";
constexpr char kContentTypeHeader[] = "Content-type:application/octet-stream";

// Certificates are verified: none of the flags that would ignore a wrong name or date is set.
constexpr win::DWORD kSecureFlags = win::INTERNET_FLAG_SECURE | win::INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP |
                                    win::INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS | win::INTERNET_FLAG_NO_CACHE_WRITE;
// RELOAD asks the server instead of the cache, and the reply is not written to the cache either.
constexpr win::DWORD kPlainFlags = win::INTERNET_FLAG_RELOAD | win::INTERNET_FLAG_NO_CACHE_WRITE;

// Adds the header or replaces one of the same name, so the line added last wins.
bool AddHeader(win::HINTERNET request, const std::string& line) {
  const std::u16string wide = rtl::Utf8ToUtf16(line);
  return win::HttpAddRequestHeadersW(request, wide.c_str(), static_cast<win::DWORD>(wide.size()),
                                     win::HTTP_ADDREQ_FLAG_ADD | win::HTTP_ADDREQ_FLAG_REPLACE) != 0;
}

bool QueryText(win::HINTERNET request, win::DWORD level, std::string& text) {
  win::DWORD length = 0;
  // This call is meant to fail: without a buffer it only reports the length needed. Another error,
  // such as a header the reply lacks, ends the query.
  win::HttpQueryInfoA(request, level, nullptr, &length, nullptr);
  if (win::GetLastError() != win::ERROR_INSUFFICIENT_BUFFER) return false;
  std::vector<char> buffer(length + 1);
  if (!win::HttpQueryInfoA(request, level, buffer.data(), &length, nullptr)) return false;
  text.assign(buffer.data(), length);
  return true;
}

}  // namespace

HttpRequest::HttpRequest(const InternetConnection& connection, const std::string& verb,
                         const std::string& objectPath) {
  // A failed open does not throw; it leaves a null handle, so callers check IsOpen before going
  // on.
  request_ = win::HttpOpenRequestA(connection.Connection(), verb.c_str(), objectPath.c_str(), "HTTP/1.1", nullptr,
                                   nullptr, connection.Secure() ? kSecureFlags : kPlainFlags, 0);
}

void HttpRequest::Close() {
  if (request_) win::InternetCloseHandle(request_);
  // Zeroing the handle makes a second Close do nothing.
  request_ = 0;
}

bool HttpRequest::AddHeaders(const THttpHeaders* headers, bool resume, int64_t start) {
  // The defaults go in first so that the caller's headers, added last, can replace them.
  if (!AddHeader(request_, kUserAgentHeader) || !AddHeader(request_, kContentTypeHeader)) return false;
  // From 0 the whole file is wanted and no range is needed; a start of 1000 sends
  // "Range:bytes=1000-", everything from that byte on.
  if (resume && start != 0) {
    if (!AddHeader(request_, "Accept-Ranges:bytes")) return false;
    if (!AddHeader(request_, "Range:bytes=" + std::to_string(start) + "-")) return false;
  }
  if (!headers) return true;
  for (const auto& [name, value] : *headers) {
    const std::string trimmed = rtl::Trim(name);
    if (trimmed.empty()) continue;
    if (!AddHeader(request_, trimmed + ":" + value)) return false;
  }
  return true;
}

// Asks for the length first, then for the text; "" when there is nothing to report.
std::string LastTransferFailure() {
  win::DWORD error = 0, length = 0;
  win::InternetGetLastResponseInfoA(&error, nullptr, &length);
  std::string text(length, '\0');
  if (length == 0 || !win::InternetGetLastResponseInfoA(&error, text.data(), &length)) return "";
  text.resize(length);
  return text;
}

// Tries again on the same handle after a send error and also after an unwanted status: with 3
// tries a lasting 404 is requested three times, and the error tells of the last attempt.
bool HttpRequest::Send(uint32_t tries, const std::string& body, std::string& error) {
  for (uint32_t attempt = 0; attempt < tries; ++attempt) {
    sendError_ = 0;
    if (!win::HttpSendRequestA(request_, nullptr, 0, body.data(), static_cast<win::DWORD>(body.size()))) {
      sendError_ = win::GetLastError();
      error = "[" + std::to_string(sendError_) + "]" + win::SysErrorMessage(sendError_);
      continue;
    }
    const int status = StatusCode();
    // 206 is the reply to a range request.
    if (status == 200 || status == 206) return true;
    if (status == 0) {
      error.clear();
      continue;
    }
    std::string text;
    if (!QueryText(request_, win::HTTP_QUERY_STATUS_TEXT, text)) text.clear();
    error = "[" + std::to_string(status) + "]" + text;
  }
  return false;
}

int HttpRequest::StatusCode() const {
  win::DWORD code = 0;
  win::DWORD length = sizeof code;
  if (!win::HttpQueryInfoA(request_, win::HTTP_QUERY_STATUS_CODE | win::HTTP_QUERY_FLAG_NUMBER, &code, &length,
                           nullptr)) {
    return 0;
  }
  return static_cast<int>(code);
}

// Read as text because a 32-bit number could not hold lengths from 4 GiB up. At most 18 digits are
// accepted, which always fit into int64_t, so stoll cannot throw. 0 also stands for a missing or
// malformed length.
int64_t HttpRequest::ContentLength() const {
  std::string text;
  if (!QueryText(request_, win::HTTP_QUERY_CONTENT_LENGTH, text)) return 0;
  text = rtl::Trim(text);
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(text);
}

// 0 when the reply has no such date. The fields are taken over without a time zone conversion.
rtl::TDateTime HttpRequest::LastModified() const {
  win::SYSTEMTIME time;
  win::DWORD length = sizeof time;
  if (!win::HttpQueryInfoA(request_, win::HTTP_QUERY_LAST_MODIFIED | win::HTTP_QUERY_FLAG_SYSTEMTIME, &time, &length,
                           nullptr)) {
    return 0;
  }
  return rtl::EncodeDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, 0);
}

bool HttpRequest::RawHeaders(std::string& text) const { return QueryText(request_, win::HTTP_QUERY_RAW_HEADERS_CRLF, text); }

}  // namespace ostrane::appsetup
