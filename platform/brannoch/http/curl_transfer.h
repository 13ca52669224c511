#pragma once
// The state of one request while libcurl runs it: where the body comes from and goes, the progress
// reported so far, its read time-out and overall deadline, and an exception
// raised inside a callback (kept here and raised again once libcurl has returned, as it must not cross
// libcurl's C frames).

#include <cstdint>
#include <exception>
#include <string>

#include "rtl/transfer_deadline.h"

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
  std::string errorBody;  // the body of an answer that raises (capped)
  // Started once a connection stood and the request went out (or began to).
  rtl::TransferDeadline deadline;
  std::exception_ptr failure;
  bool abandoned = false;     // Disconnect was called while the transfer ran: every callback stops it
  bool readTimedOut = false;  // no progress for the read time-out, or past the deadline
};

}  // namespace brannoch
