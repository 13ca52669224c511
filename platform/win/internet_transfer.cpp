/*
 * Runs one HTTP request on a curl multi handle, without a thread of its own: curl moves while the
 * caller is inside Start or Read. Start sets the options and pumps until the headers are in or the
 * transfer ends; Read then pumps until there is body data to give. The callbacks fill rawHeaders_
 * and pending_ and report movement to deadline_, which Pump checks for a stall. When too much lies
 * unread, OnBody pauses curl and the next Read that finds the buffer empty resumes it.
 */
#include "win/internet_transfer.h"

#include <algorithm>
#include <cstring>

#include "rtl/clock.h"
#include "rtl/strings.h"
#include "win/last_error.h"
#include "win/wininet.h"

namespace win {

namespace {

// What may wait unread before curl is paused: a few of curl's own pieces.
constexpr size_t kMostUnread = 256 * 1024;
// The longest sleep of one Pump, after which curl and the deadline are looked at again.
constexpr int kPollMs = 100;

DWORD ErrorOf(CURLcode code, const char* detail) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_PEER_FAILED_VERIFICATION:
      // curl has one code for a wrong host name and for an untrusted issuer, so its message text
      // has to tell them apart.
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

void ReadStatusLine(const std::string& line, int& code, std::string& text) {
  // "HTTP/1.1 200 OK"
  const size_t first = line.find(' ');
  code = 0;
  text.clear();
  if (first == std::string::npos) return;
  // The reason text may be missing: "HTTP/2 404" has no second space and gives code 404 with an
  // empty text.
  const size_t second = line.find(' ', first + 1);
  code = std::atoi(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1).c_str());
  if (second != std::string::npos) text = rtl::Trim(line.substr(second + 1));
}

}  // namespace

InternetTransfer::InternetTransfer() : multi_(curl_multi_init()), easy_(curl_easy_init()) {}

InternetTransfer::~InternetTransfer() {
  // The easy handle must leave the multi handle before either is cleaned up. The header list is
  // freed last, because curl uses it without copying it.
  if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
  if (easy_) curl_easy_cleanup(easy_);
  if (multi_) curl_multi_cleanup(multi_);
  curl_slist_free_all(lines_);
}

size_t InternetTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<InternetTransfer*>(self);
  std::string line(data, size * count);
  if (rtl::StartsText("HTTP/", line)) {
    // A new answer (after 100 Continue or a proxy's tunnel): only the last one counts.
    transfer.rawHeaders_.clear();
    ReadStatusLine(rtl::Trim(line), transfer.statusCode_, transfer.statusText_);
  }
  transfer.deadline_.Moved(line.size());
  transfer.rawHeaders_ += line;
  // An interim answer such as 100 also ends in a blank line, but its code is below 200, so Start
  // goes on waiting.
  if ((line == "\r\n" || line == "\n") && transfer.statusCode_ >= 200) transfer.headersDone_ = true;
  // Any other count would make curl abort the transfer.
  return size * count;
}

size_t InternetTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<InternetTransfer*>(self);
  const size_t bytes = size * count;
  const size_t unread = transfer.pending_.size() - transfer.pendingStart_;
  // With 250 KiB unread, a piece of 16 KiB would pass the limit of 256 KiB and pauses curl. An
  // empty buffer takes a piece of any size, or the transfer could stall for good. Nothing is
  // stored on a pause, as curl delivers the same piece again later.
  if (unread > 0 && unread + bytes > kMostUnread) {
    transfer.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // The space is reclaimed once everything has been read, which saves moving unread bytes forward.
  if (transfer.pendingStart_ == transfer.pending_.size()) {
    transfer.pending_.clear();
    transfer.pendingStart_ = 0;
  }
  transfer.pending_.append(data, bytes);
  transfer.deadline_.Moved(bytes);
  return bytes;
}

// The connection stands (hand-shakes done) and the request is about to go out.
int InternetTransfer::OnRequestReady(void* self, char*, char*, int, int) {
  static_cast<InternetTransfer*>(self)->deadline_.Sent();
  return CURL_PREREQFUNC_OK;
}

// The body curl sent so far counts as moved, as the answer's bytes do.
int InternetTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  auto& transfer = *static_cast<InternetTransfer*>(self);
  // curl reports a running total, so the difference is what moved: 1000 and then 1500 counts as
  // 500.
  if (uploaded > transfer.uploaded_) transfer.deadline_.Moved(static_cast<size_t>(uploaded - transfer.uploaded_));
  // Stored even when it is lower, so that a body sent over again is counted from its new start.
  transfer.uploaded_ = uploaded;
  return 0;
}

DWORD InternetTransfer::Start(const TransferSetup& setup) {
  if (!multi_ || !easy_) return ERROR_NOT_ENOUGH_MEMORY;
  CURL* handle = easy_;
  // CURLOPT_POSTFIELDS keeps a pointer and makes no copy, so the body has to live in this object
  // and stay unchanged during the transfer.
  body_ = setup.body;
  curl_easy_setopt(handle, CURLOPT_URL, setup.url.c_str());
  // Keeps curl from using signals for its timeouts, which do not mix with threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, setup.connectTimeoutSeconds);
  receiveTimeoutMs_ = setup.receiveTimeoutMs;
  // With the verb alone curl would wait for a body that an answer to HEAD does not have.
  if (rtl::SameText(setup.verb, "HEAD")) {
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, setup.verb.c_str());
    // A GET without a body sends none. Other verbs set even an empty one, so that a length of 0 is
    // announced. The size is given explicitly because the data may contain null bytes.
    if (!(body_.empty() && rtl::SameText(setup.verb, "GET"))) {
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body_.data());
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    }
  }
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate matches the host name.
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!setup.trustedRoots.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, setup.trustedRoots.c_str());
  curl_easy_setopt(handle, CURLOPT_PROXY, setup.proxy.c_str());  // "" goes direct, whatever the environment says
  if (!setup.proxy.empty()) {
    if (!setup.proxyUser.empty()) curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, setup.proxyUser.c_str());
    if (!setup.proxyPassword.empty()) curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, setup.proxyPassword.c_str());
    // An https request goes through an HTTP proxy in a tunnel, as WinINet sends it.
    curl_easy_setopt(handle, CURLOPT_HTTPPROXYTUNNEL, rtl::StartsText("https:", setup.url) ? 1L : 0L);
  }
  // A leading empty "Host:" keeps curl from writing its own Host line first, so that the caller's goes
  // out where the caller put it.
  const bool ownHost = std::any_of(setup.headers.begin(), setup.headers.end(),
                                   [](const auto& header) { return rtl::SameText(header.first, "Host"); });
  if (ownHost) lines_ = curl_slist_append(lines_, "Host:");
  for (const auto& [name, value] : setup.headers) {
    // "Name;" is curl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    lines_ = curl_slist_append(lines_, line.c_str());
  }
  // An empty "Expect:" removes that header, so curl does not hold a larger body back to wait for
  // 100 Continue.
  lines_ = curl_slist_append(lines_, "Expect:");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, lines_);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &InternetTransfer::OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &InternetTransfer::OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &InternetTransfer::OnRequestReady);
  curl_easy_setopt(handle, CURLOPT_PREREQDATA, this);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &InternetTransfer::OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  // curl calls the progress function only while this option is 0.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail_);
  curl_multi_add_handle(multi_, handle);
  while (!headersDone_ && !done_) Pump();
  // Headers that arrived count as success even if the transfer has failed since; Read reports that
  // failure once the buffered data is used up.
  if (headersDone_) return ERROR_SUCCESS;
  // Ending well without complete headers means that the peer sent no usable answer.
  return ErrorOf(result_ == CURLE_OK ? CURLE_WEIRD_SERVER_REPLY : result_, detail_);
}

void InternetTransfer::Pump() {
  rtl::BusyScope transferring;  // a test's virtual time waits for the answer
  int running = 0;
  // The callbacks run inside this call, so paused_, headersDone_ and pending_ may have changed
  // after it.
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg == CURLMSG_DONE) {
      done_ = true;
      result_ = message->data.result;
    }
  }
  // A paused transfer waits for Read, not for the network, so sleeping in the poll would be
  // pointless.
  if (done_ || paused_) return;
  int waitMs = kPollMs;
  if (deadline_.Started()) {
    const int64_t left = deadline_.MillisecondsLeft(receiveTimeoutMs_);
    if (left <= 0) {
      TimeOut();
      return;
    }
    // The sleep is cut to the time left: with 30 ms left it waits 30 instead of 100.
    waitMs = static_cast<int>(std::min<int64_t>(waitMs, left));
  }
  curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
}

// Ends the transfer as WinINet ends a stalled one; the connection goes with it.
void InternetTransfer::TimeOut() {
  // Once removed, the handle delivers no later completion message that could replace the timeout
  // result.
  curl_multi_remove_handle(multi_, easy_);
  done_ = true;
  result_ = CURLE_OPERATION_TIMEDOUT;
}

bool InternetTransfer::Header(const std::string& name, std::string& value) const {
  // Starting after the first line break skips the status line. The first header with a matching
  // name wins.
  size_t start = rawHeaders_.find('\n');
  while (start != std::string::npos && start + 1 < rawHeaders_.size()) {
    const size_t end = rawHeaders_.find('\n', start + 1);
    const std::string line = rawHeaders_.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    const size_t colon = line.find(':');
    if (colon != std::string::npos && rtl::SameText(rtl::Trim(line.substr(0, colon)), name)) {
      value = rtl::Trim(line.substr(colon + 1));
      return true;
    }
    start = end;
  }
  return false;
}

std::string InternetTransfer::FailureReason() const {
  if (!done_ || result_ == CURLE_OK) return "";
  // The error buffer can be empty although the transfer failed; the general text for the code then
  // stands in.
  return "curl " + std::to_string(int(result_)) + ": " + (detail_[0] != '\0' ? detail_ : curl_easy_strerror(result_));
}

DWORD InternetTransfer::Read(void* buffer, size_t size, size_t* read) {
  *read = 0;
  while (pendingStart_ == pending_.size() && !done_) {
    if (paused_) {
      // Cleared before the call, because curl_easy_pause can run OnBody at once and that may pause
      // again; clearing it afterwards would lose the new pause.
      paused_ = false;
      deadline_.RestartProgress();  // the wait was the caller's, not the peer's
      curl_easy_pause(easy_, CURLPAUSE_CONT);
      // The resumed call may already have delivered data, and pumping again would delay handing it
      // over.
      if (pendingStart_ != pending_.size()) break;
    }
    Pump();
  }
  // Buffered bytes go out before any error is looked at, so a transfer that failed midway still
  // yields what had arrived.
  const size_t count = std::min(size, pending_.size() - pendingStart_);
  if (count > 0) {
    std::memcpy(buffer, pending_.data() + pendingStart_, count);
    pendingStart_ += count;
    *read = count;
    return ERROR_SUCCESS;
  }
  // A body cut short ends the data like its end: the caller compares what it got with what was announced.
  if (result_ == CURLE_OK || result_ == CURLE_PARTIAL_FILE) return ERROR_SUCCESS;
  return ErrorOf(result_, detail_);
}

}  // namespace win
