#pragma once
// The state of one request while libcurl runs it: where the body comes from and goes, the progress
// reported so far, the last moment a byte moved, and an exception raised inside a callback (kept here
// and raised again once libcurl has returned, as it must not cross libcurl's C frames).

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

namespace rtl {
class Stream;
}

namespace brannoch {

class TIdHTTP;

struct Transfer {
  explicit Transfer(TIdHTTP& client) : owner(client) {}

  TIdHTTP& owner;
  rtl::Stream* source = nullptr;
  rtl::Stream* sink = nullptr;
  int64_t sourceSize = 0;
  int64_t sent = 0;
  int64_t received = 0;
  bool writeBegun = false;
  bool writeEnded = false;
  bool readBegun = false;
  bool newConnection = false;
  bool requestSent = false;  // a connection stood and the request went out (or began to)
  std::string errorBody;     // the body of an answer that raises (capped)
  std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
  std::exception_ptr failure;
  bool abandoned = false;
  bool readTimedOut = false;  // nothing moved for the read time-out after the request went out  // Disconnect was called while the transfer ran: every callback stops it
};

}  // namespace brannoch
