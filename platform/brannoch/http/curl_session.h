#pragma once
// The libcurl side of one client: a multi handle (which keeps the open connections between requests)
// and one easy handle, driven by a loop that watches the read time-out to the millisecond.

#include <curl/curl.h>

#include <string>

namespace rtl {
class Stream;
}

namespace brannoch {

class TIdHTTP;
struct Transfer;

class CurlSession {
public:
  explicit CurlSession(TIdHTTP& owner);
  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;
  ~CurlSession();

  // One request with the owner's settings; fills the owner's Response; raises on failure.
  void Perform(const std::string& method, const std::string& url, rtl::Stream* source, rtl::Stream* sink);
  bool Connected() const { return connected_; }
  // Closes the kept connection; called from an event handler during a request, it stops that request,
  // which then raises EIdClosedSocket.
  void Disconnect();

private:
  void Open();
  void Close();
  void Configure(Transfer& transfer, const std::string& method, const std::string& url);
  CURLcode Run(Transfer& transfer);
  void Finish(Transfer& transfer, CURLcode code);
  void NotifyDisconnected();

  TIdHTTP& owner_;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  bool connected_ = false;
  Transfer* running_ = nullptr;  // the request under way, while libcurl runs it
};

}  // namespace brannoch
