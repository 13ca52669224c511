#pragma once
// The first exchange on a new pipe connection, before any message: the client says what it wants, the
// server's acceptor answers whether an instance took it. A wait asks for a free instance: the answer is
// kAccepted when one listens; otherwise kBusy at once and, on the same connection, kAccepted once one
// listens (the connection closes without it when the pipe goes).

#include "win/types.h"

namespace win {

struct PipeRequest {
  enum Kind : char { kConnect = 'C', kWait = 'W' };
  static constexpr unsigned char kRead = 1;
  static constexpr unsigned char kWrite = 2;
  Kind kind = kConnect;
  unsigned char access = 0;  // kRead | kWrite
};

struct PipeReply {
  enum Status : char { kAccepted = 'A', kBusy = 'B', kDenied = 'D' };
  Status status = kBusy;
  bool messageType = false;
  DWORD defaultTimeout = 0;
};

bool SendPipeRequest(int fd, const PipeRequest& request);
bool ReceivePipeRequest(int fd, PipeRequest* request);
bool SendPipeReply(int fd, const PipeReply& reply);
bool ReceivePipeReply(int fd, PipeReply* reply);

// Bounds how long a receive on the socket may block (0: no bound), so that a silent peer cannot hang us.
void SetReceiveTimeout(int fd, int milliseconds);

}  // namespace win
