/*
 * Carries one HTTP request at a time from a TIdHTTP client through libcurl. Perform opens the
 * handles when there are none, builds a Transfer on its own stack, has Configure point the
 * callbacks at it, lets Run drive the sockets and hands the outcome to Finish. Meanwhile the
 * callbacks fill the owner's Response, move body bytes between libcurl and the two streams, and
 * note in the Transfer why they stopped. Finish reads those notes before libcurl's result code,
 * then settles connected_ and returns or raises.
 */
#include "brannoch/http/curl_session.h"

#include <strings.h>

#include <algorithm>
#include <mutex>
#include <new>

#include "brannoch/http/curl_failure.h"
#include "brannoch/http/curl_options.h"
#include "brannoch/http/curl_transfer.h"
#include "brannoch/http/id_exceptions.h"
#include "brannoch/http/id_http.h"
#include "rtl/clock.h"
#include "rtl/file_stream.h"
#include "rtl/outside_data.h"
#include "rtl/stream.h"

namespace brannoch {

namespace {

// 1 << 20 is 1,048,576 bytes. Past that, the body of a failed answer is cut short without an
// error.
constexpr size_t kErrorBodyLimit = 1 << 20;

void InitLibrary() {
  // The library's global set-up must come before any handle and must not run twice at once;
  // call_once ensures both when several clients are built on different threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A 3xx that reaches the caller counts as a failure too: its body goes to errorBody and Finish
// raises it.
bool Success(int code) { return code >= 200 && code < 300; }

// libcurl's header data has no terminating zero, so the size rules. The blank line that ends a
// head becomes an empty string, which OnHeader skips.
std::string TrimLine(const char* data, size_t size) {
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// Runs body in a callback; an exception is kept for later and answered with the abort value.
template <typename Result, typename Body>
Result Guarded(Transfer& transfer, Result abortValue, Body body) {
  try {
    // The flag is tested on both sides of body: an earlier callback may have set it, or an event
    // handler called within body may have just called Disconnect.
    if (transfer.abandoned) return abortValue;
    Result result = body();
    return transfer.abandoned ? abortValue : result;
  } catch (...) {
    transfer.failure = std::current_exception();
    return abortValue;
  }
}

size_t OnHeader(char* data, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  size_t bytes = size * count;
  return Guarded(transfer, size_t{0}, [&] {
    transfer.deadline.Moved(bytes);
    std::string line = TrimLine(data, bytes);
    TIdHTTPResponse& response = transfer.owner.Response();
    // One request can bring several heads, such as "100 Continue" or a followed redirect. Each
    // status line starts the Response afresh, so the last head is the one left for OnBody and
    // Finish.
    if (line.compare(0, 5, "HTTP/") == 0) {
      response.BeginAnswer(line);
    } else if (!line.empty()) {
      response.AddHeaderLine(line);
    }
    // libcurl takes a count other than the one it passed as an error, which is how the abort value
    // 0 stops the transfer.
    return bytes;
  });
}

// The sink gets room for the announced body at once: growing a memory stream by doubling costs more
// than the transfer. The hint is capped, so a wrong length cannot claim much memory.
void ReserveForBody(rtl::Stream* sink, int64_t contentLength) {
  constexpr int64_t kMostReserved = int64_t{64} << 20;
  if (sink == nullptr || contentLength <= 0) return;
  // The position is added because the sink may already hold data: at position 10 with 500 bytes
  // announced, it asks for 510. An announced 200 MiB asks for only 64 MiB past the position.
  sink->Reserve(static_cast<size_t>(sink->Position() + std::min(contentLength, kMostReserved)));
}

// A body kept in memory is capped; one written to a file is not.
void CheckRoomInMemory(const Transfer& transfer, size_t bytes) {
  if (transfer.sink == nullptr || dynamic_cast<const rtl::FileStream*>(transfer.sink) != nullptr) return;
  // The test runs before the write, so the chunk that would pass the limit never reaches the sink;
  // a body of exactly the limit is accepted.
  if (static_cast<uint64_t>(transfer.received) + bytes <= rtl::kMaxOutsideBytes) return;
  throw EIdBodyTooLarge();
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  size_t bytes = size * count;
  return Guarded(transfer, size_t{0}, [&] {
    transfer.deadline.Moved(bytes);
    TIdHTTP& owner = transfer.owner;
    if (!Success(owner.Response().ResponseCode)) {
      // The room cannot wrap below zero. With 1,048,000 bytes held, 576 of a 16,384-byte chunk are
      // kept, yet the whole count is returned so that libcurl reads on and the connection stays
      // usable.
      size_t room = kErrorBodyLimit - std::min(kErrorBodyLimit, transfer.errorBody.size());
      transfer.errorBody.append(data, std::min(room, bytes));
      return bytes;
    }
    CheckRoomInMemory(transfer, bytes);
    // Set at the first chunk of a successful body only, so neither an empty body nor an error body
    // reports read progress.
    if (!transfer.readBegun) {
      transfer.readBegun = true;
      ReserveForBody(transfer.sink, owner.Response().ContentLength);
      if (owner.OnWorkBegin) {
        // An unknown length is -1 in the Response and is reported to the handler as 0.
        owner.OnWorkBegin(owner, TWorkMode::wmRead, std::max<int64_t>(owner.Response().ContentLength, 0));
      }
    }
    if (transfer.sink) transfer.sink->WriteBuffer(data, bytes);
    transfer.received += static_cast<int64_t>(bytes);
    if (owner.OnWork) owner.OnWork(owner, TWorkMode::wmRead, transfer.received);
    return bytes;
  });
}

// Reports the end of sending once per pass over the source. Both OnSend and Finish call it, and
// writeEnded keeps the second call silent.
void EndWrite(Transfer& transfer) {
  if (!transfer.writeBegun || transfer.writeEnded) return;
  transfer.writeEnded = true;
  if (transfer.owner.OnWorkEnd) transfer.owner.OnWorkEnd(transfer.owner, TWorkMode::wmWrite);
}

size_t OnSend(char* buffer, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  return Guarded(transfer, size_t{CURL_READFUNC_ABORT}, [&] {
    TIdHTTP& owner = transfer.owner;
    if (!transfer.writeBegun) {
      transfer.writeBegun = true;
      if (owner.OnWorkBegin) owner.OnWorkBegin(owner, TWorkMode::wmWrite, transfer.sourceSize);
    }
    size_t bytes = transfer.source->Read(buffer, size * count);
    transfer.deadline.Moved(bytes);
    transfer.sent += static_cast<int64_t>(bytes);
    if (bytes > 0 && owner.OnWork) owner.OnWork(owner, TWorkMode::wmWrite, transfer.sent);
    // Checked after every read, so the end is reported with the last bytes and does not wait for
    // another call that reads 0.
    if (transfer.sent >= transfer.sourceSize) EndWrite(transfer);
    return bytes;
  });
}

// A redirect or a second round of authentication sends the body again from its start.
int OnSeek(void* context, curl_off_t offset, int origin) {
  auto& transfer = *static_cast<Transfer*>(context);
  return Guarded(transfer, int{CURL_SEEKFUNC_FAIL}, [&] {
    if (origin != SEEK_SET) return int{CURL_SEEKFUNC_CANTSEEK};
    transfer.source->Seek(offset, rtl::SeekOrigin::Begin);
    // Progress counts from the new offset; otherwise the repeated bytes would be added to the
    // first pass and reach sourceSize too early.
    transfer.sent = offset;
    transfer.writeEnded = false;
    return int{CURL_SEEKFUNC_OK};
  });
}

// A new socket: the connection is being made.
int OnSocket(void* context, curl_socket_t, curlsocktype) {
  auto& transfer = *static_cast<Transfer*>(context);
  return Guarded(transfer, int{CURL_SOCKOPT_ERROR}, [&] {
    // OnConnectionReady consumes this flag. A request on a kept connection opens no socket, so it
    // raises no connect events.
    transfer.newConnection = true;
    TIdHTTP& owner = transfer.owner;
    if (owner.OnStatus) owner.OnStatus(owner, TIdStatus::hsConnecting, "Connecting to " + owner.Request().Host + ".");
    return int{CURL_SOCKOPT_OK};
  });
}

// The connection stands (hand-shakes done) and the request is about to go out.
int OnConnectionReady(void* context, char*, char*, int, int) {
  auto& transfer = *static_cast<Transfer*>(context);
  return Guarded(transfer, int{CURL_PREREQFUNC_ABORT}, [&] {
    // Starts the clock that Run checks. This callback also comes for a reused connection, so the
    // call stands outside the test below.
    transfer.deadline.Sent();
    if (transfer.newConnection) {
      transfer.newConnection = false;
      TIdHTTP& owner = transfer.owner;
      if (owner.OnStatus) owner.OnStatus(owner, TIdStatus::hsConnected, "Connected.");
      if (owner.OnConnected) owner.OnConnected(owner);
    }
    return int{CURL_PREREQFUNC_OK};
  });
}

}  // namespace

CurlSession::CurlSession(TIdHTTP& owner) : owner_(owner) { InitLibrary(); }

CurlSession::~CurlSession() { Close(); }

void CurlSession::Open() {
  if (easy_) return;
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  // Either both handles exist or neither does: Close frees the one that was made, so the early
  // return above may test easy_ alone.
  if (!multi_ || !easy_) {
    Close();
    throw std::bad_alloc();
  }
}

void CurlSession::Close() {
  // The easy handle goes first, as it still points at the header list and at the multi handle's
  // connections. Clearing the pointers makes a second Close harmless and lets Open start again.
  if (easy_) curl_easy_cleanup(easy_);
  if (multi_) curl_multi_cleanup(multi_);
  curl_slist_free_all(headers_);
  easy_ = nullptr;
  multi_ = nullptr;
  headers_ = nullptr;
  connected_ = false;
}

void CurlSession::Disconnect() {
  if (running_) {
    // libcurl is further up this stack: the handles are closed once it has returned.
    running_->abandoned = true;
    return;
  }
  // Read before Close, which clears connected_. Without a connection the handles are closed
  // silently.
  bool was = connected_;
  if (was && owner_.OnStatus) owner_.OnStatus(owner_, TIdStatus::hsDisconnecting, "Disconnecting.");
  Close();
  if (was) NotifyDisconnected();
}

void CurlSession::NotifyDisconnected() {
  if (owner_.OnStatus) owner_.OnStatus(owner_, TIdStatus::hsDisconnected, "Not connected.");
  if (owner_.OnDisconnected) owner_.OnDisconnected(owner_);
}

void CurlSession::Configure(Transfer& transfer, const std::string& method, const std::string& url) {
  curl_easy_reset(easy_);  // keeps the open connections, drops the last request's options
  // libcurl writes this buffer only when it has an error to describe, so old text would otherwise
  // pass for the new request's.
  errorBuffer_[0] = '\0';
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  if (method == "HEAD") {
    // With NOBODY libcurl does not wait for a body; a mere custom verb would leave it waiting for
    // the announced length.
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  } else if (transfer.source) {
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.sourceSize));
    curl_easy_setopt(easy_, CURLOPT_READFUNCTION, OnSend);
    curl_easy_setopt(easy_, CURLOPT_READDATA, &transfer);
    curl_easy_setopt(easy_, CURLOPT_SEEKFUNCTION, OnSeek);
    curl_easy_setopt(easy_, CURLOPT_SEEKDATA, &transfer);
    // POST sets up the sending of a body; this changes only the verb, so a PUT is still fed by
    // OnSend.
    if (method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method != "GET") {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  curl_slist_free_all(headers_);
  // Cleared before the call below: should building the list throw, Close must not free the old one
  // again.
  headers_ = nullptr;
  headers_ = BuildHeaderList(owner_, transfer.source != nullptr);
  // libcurl keeps the pointer and does not copy the list, so headers_ must outlive the transfer.
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  SetRequestOptions(easy_, owner_);
  SetTlsOptions(easy_, owner_);
  SetProxyOptions(easy_, owner_);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy_, CURLOPT_SOCKOPTFUNCTION, OnSocket);
  curl_easy_setopt(easy_, CURLOPT_SOCKOPTDATA, &transfer);
  curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, OnConnectionReady);
  curl_easy_setopt(easy_, CURLOPT_PREREQDATA, &transfer);
}

// Drives the transfer until it ends, until it made no progress (a kilobyte moved) for the read time-out
// once the request went out, or until it passed its deadline (the connect phase has libcurl's connect
// time-out). Socket waits are the kernel's, on real time.
CURLcode CurlSession::Run(Transfer& transfer) {
  rtl::BusyScope transferring;  // a test's virtual time waits for the answer
  CURLMcode added = curl_multi_add_handle(multi_, easy_);
  if (added != CURLM_OK) throw EIdException(curl_multi_strerror(added));
  int running = 1;
  while (true) {
    CURLMcode step = curl_multi_perform(multi_, &running);
    if (step != CURLM_OK || running == 0 || transfer.abandoned) break;
    int waitMs = 1000;
    // A ReadTimeout of 0 or less turns this check off.
    if (owner_.ReadTimeout > 0 && transfer.deadline.Started()) {
      const int64_t left = transfer.deadline.MillisecondsLeft(owner_.ReadTimeout);
      if (left <= 0) {
        transfer.readTimedOut = true;
        break;
      }
      // With 400 ms left the wait is 400 ms, with 5000 ms left it is 1000; socket activity ends it
      // sooner.
      waitMs = static_cast<int>(std::min<int64_t>(waitMs, left));
    }
    curl_multi_poll(multi_, nullptr, 0, std::max(waitMs, 1), nullptr);
  }
  CURLcode result = CURLE_OK;
  int left = 0;
  // A transfer stopped by the time-out or by Disconnect has no DONE message, so result stays
  // CURLE_OK; this is why Finish must test the flags first. Messages are read before the handle is
  // removed, as removal discards them.
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  curl_multi_remove_handle(multi_, easy_);
  return result;
}

void CurlSession::Perform(const std::string& method, const std::string& url, rtl::Stream* source,
                          rtl::Stream* sink) {
  // The handles and the Response serve one request, so an event handler cannot start another while
  // libcurl is running.
  if (running_) throw EIdException("A request is already running on this connection.");
  Open();
  Transfer transfer(owner_);
  transfer.source = source;
  transfer.sink = sink;
  if (source) {
    transfer.sourceSize = source->Size();
    source->SetPosition(0);
  }
  Configure(transfer, method, url);
  if (!connected_ && owner_.OnStatus) {
    owner_.OnStatus(owner_, TIdStatus::hsResolving, "Resolving hostname " + owner_.Request().Host + ".");
  }
  running_ = &transfer;
  CURLcode code;
  try {
    code = Run(transfer);
  } catch (...) {
    // The Transfer dies with this frame; a pointer left here would make the next Disconnect write
    // to it.
    running_ = nullptr;
    throw;
  }
  running_ = nullptr;
  Finish(transfer, code);
}

void CurlSession::Finish(Transfer& transfer, CURLcode code) {
  TIdHTTPResponse& response = owner_.Response();
  // An aborted callback also gives a libcurl error code, so the real cause is looked for before
  // the code is.
  if (transfer.abandoned) {
    Close();
    NotifyDisconnected();
    throw EIdClosedSocket();
  }
  if (transfer.failure) {
    Close();
    std::rethrow_exception(transfer.failure);
  }
  if (transfer.readTimedOut) {
    Close();  // the stalled connection is of no further use
    throw EIdReadTimeout();
  }
  // Too many redirects is let through: the last 3xx answer then raises by its status below.
  if (code != CURLE_OK && code != CURLE_TOO_MANY_REDIRECTS) {
    long connectCode = 0;
    curl_easy_getinfo(easy_, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    // A proxy that refused the tunnel, say with 407, is raised as an HTTP status and not as a
    // transport failure.
    if (connectCode >= 400) {
      connected_ = false;
      throw EIdHTTPProtocolException(static_cast<int>(connectCode), response.ResponseText, "");
    }
    connected_ = false;
    RaiseTransferFailure(code, easy_, errorBuffer_);
  }
  // Judged from the answer alone: HTTP/1.1 stays connected unless it says "close" in any case, and
  // HTTP/1.0 counts as closed.
  connected_ = strcasecmp(response.Connection.c_str(), "close") != 0 &&
               response.ResponseText.compare(0, 8, "HTTP/1.0") != 0;
  if (transfer.readBegun && owner_.OnWorkEnd) owner_.OnWorkEnd(owner_, TWorkMode::wmRead);
  // Covers a server that answered before the whole body was sent, when OnSend did not reach the
  // end.
  EndWrite(transfer);
  int status = response.ResponseCode;
  // Raised last, so the end events have gone out and connected_ is settled; after a 404 the
  // connection can serve the next request.
  if (!Success(status)) throw EIdHTTPProtocolException(status, response.ResponseText, transfer.errorBody);
}

}  // namespace brannoch
