#pragma once
// One HTTP exchange of the WinINet stand-in, driven by libcurl's multi interface on the calling thread:
// Start runs until the answer's headers are in, Read hands the body on in the caller's pieces. The body is
// never kept whole: curl is paused while more than a bounded amount waits unread. Once the request went
// out, the receive time-out and the overall deadline of rtl::TransferDeadline end a transfer that a peer
// holds open (ERROR_INTERNET_TIMEOUT); before that, the connect time-out does.

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/transfer_deadline.h"
#include "win/types.h"

namespace win {

// No transfer goes without a deadline: a request whose caller set no receive time-out takes the user's
// Internet Settings' "ReceiveTimeout" (milliseconds), as WinINet does, or else this (WinHTTP's default).
constexpr int64_t kDefaultReceiveTimeoutMs = 30000;

struct TransferSetup {
  std::string url;
  std::string verb;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string proxy;  // curl's proxy URL; "" goes direct
  std::string proxyUser;
  std::string proxyPassword;
  std::string trustedRoots;
  long connectTimeoutSeconds = 60;
  int64_t receiveTimeoutMs = kDefaultReceiveTimeoutMs;
};

class InternetTransfer {
public:
  InternetTransfer();
  ~InternetTransfer();
  InternetTransfer(const InternetTransfer&) = delete;
  InternetTransfer& operator=(const InternetTransfer&) = delete;

  // ERROR_SUCCESS once a final answer's headers arrived, else WinINet's error number.
  DWORD Start(const TransferSetup& setup);
  // Up to size bytes of the body into buffer; *read 0 at its end (also when the server cut it short, as
  // WinINet reports it). ERROR_SUCCESS or the error that ended the transfer.
  DWORD Read(void* buffer, size_t size, size_t* read);

  // Why the transfer failed, for the log: "curl " + curl's error number + ": " + curl's text; "" while
  // it has not failed.
  std::string FailureReason() const;

  int StatusCode() const { return statusCode_; }
  const std::string& StatusText() const { return statusText_; }
  // The status line and header lines of the final answer, each ending in CR LF, and an empty line.
  const std::string& RawHeaders() const { return rawHeaders_; }
  // The value of the final answer's first header of the name (any case); false when it has none.
  bool Header(const std::string& name, std::string& value) const;

private:
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static int OnRequestReady(void* self, char*, char*, int, int);
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
  void Pump();
  void TimeOut();

  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* lines_ = nullptr;
  std::string body_;
  std::string pending_;
  size_t pendingStart_ = 0;
  bool paused_ = false;
  int64_t receiveTimeoutMs_ = 0;
  rtl::TransferDeadline deadline_;
  curl_off_t uploaded_ = 0;
  bool headersDone_ = false;
  bool done_ = false;
  CURLcode result_ = CURLE_OK;
  char detail_[CURL_ERROR_SIZE] = "";
  int statusCode_ = 0;
  std::string statusText_;
  std::string rawHeaders_;
};

}  // namespace win
