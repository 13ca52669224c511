#pragma once
// One request on an open connection: opened with the client's flags, its headers added in the client's
// order, sent with its tries, and its answer's status, length and time read back. Closed with the object.

#include <cstdint>
#include <string>

#include "ostrane/appsetup/http_client_intf.h"
#include "rtl/date_time.h"
#include "win/wininet.h"

namespace ostrane::appsetup {

class InternetConnection;

// Why the calling thread's last send or read failed, for the log (win::InternetGetLastResponseInfoA): the
// system's error number and the transfer's own reason; "" after a send that was answered.
std::string LastTransferFailure();

class HttpRequest {
public:
  HttpRequest(const InternetConnection& connection, const std::string& verb, const std::string& objectPath);
  ~HttpRequest() { Close(); }
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsOpen() const { return request_ != 0; }
  win::HINTERNET Handle() const { return request_; }
  void Close();

  // The fixed headers, the range from start when resuming from other than 0, then the caller's headers
  // with a non-blank name; false at the first that cannot be added.
  bool AddHeaders(const THttpHeaders* headers, bool resume, int64_t start);
  // Sends up to tries times; true on 200 or 206. error: "[code]status text" for another status,
  // "[n]system text" for a failed send, "" when the status could not be read.
  bool Send(uint32_t tries, const std::string& body, std::string& error);
  // The system error of the last failed send, 0 when the server answered.
  uint32_t SendError() const { return sendError_; }

  int StatusCode() const;
  // Content-Length, 0 when absent or not a number.
  int64_t ContentLength() const;
  // Last-Modified (UTC), 0 when absent or not a date.
  rtl::TDateTime LastModified() const;
  bool RawHeaders(std::string& text) const;

private:
  win::HINTERNET request_ = 0;
  uint32_t sendError_ = 0;
};

}  // namespace ostrane::appsetup
