/*
 * Encodes the handshake as fixed records, 2 bytes for a request and 6 for a reply, each sent and
 * received in one piece. A short record, a closed peer or an unknown code makes the receiver
 * return false and leaves the caller's struct untouched.
 */
#include "win/pipe_handshake.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>

namespace win {

namespace {

template <size_t N>
bool SendAll(int fd, const unsigned char (&bytes)[N]) {
  ssize_t sent;
  do {
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE, which by
    // default ends the process.
    sent = send(fd, bytes, N, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(N);
}

template <size_t N>
bool ReceiveAll(int fd, unsigned char (&bytes)[N]) {
  ssize_t got;
  do {
    got = recv(fd, bytes, N, 0);
  } while (got < 0 && errno == EINTR);
  // A peer that closed gives 0 and an expired receive timeout gives -1; both fail here.
  return got == static_cast<ssize_t>(N);
}

}  // namespace

bool SendPipeRequest(int fd, const PipeRequest& request) {
  unsigned char bytes[2] = {static_cast<unsigned char>(request.kind), request.access};
  return SendAll(fd, bytes);
}

bool ReceivePipeRequest(int fd, PipeRequest* request) {
  unsigned char bytes[2];
  if (!ReceiveAll(fd, bytes) || (bytes[0] != PipeRequest::kConnect && bytes[0] != PipeRequest::kWait)) {
    return false;
  }
  *request = {static_cast<PipeRequest::Kind>(bytes[0]), bytes[1]};
  return true;
}

bool SendPipeReply(int fd, const PipeReply& reply) {
  // The timeout travels low byte first whatever the machine: 5000 (0x1388) is sent as 88 13 00 00.
  DWORD timeout = reply.defaultTimeout;
  unsigned char bytes[6] = {static_cast<unsigned char>(reply.status),
                            static_cast<unsigned char>(reply.messageType ? 1 : 0),
                            static_cast<unsigned char>(timeout), static_cast<unsigned char>(timeout >> 8),
                            static_cast<unsigned char>(timeout >> 16), static_cast<unsigned char>(timeout >> 24)};
  return SendAll(fd, bytes);
}

bool ReceivePipeReply(int fd, PipeReply* reply) {
  unsigned char bytes[6];
  if (!ReceiveAll(fd, bytes)) {
    return false;
  }
  char status = static_cast<char>(bytes[0]);
  // The code is checked before the cast to the enum, so the caller sees no other value.
  if (status != PipeReply::kAccepted && status != PipeReply::kBusy && status != PipeReply::kDenied) {
    return false;
  }
  reply->status = static_cast<PipeReply::Status>(status);
  reply->messageType = bytes[1] != 0;
  reply->defaultTimeout = static_cast<DWORD>(bytes[2]) | static_cast<DWORD>(bytes[3]) << 8 |
                          static_cast<DWORD>(bytes[4]) << 16 | static_cast<DWORD>(bytes[5]) << 24;
  return true;
}

void SetReceiveTimeout(int fd, int milliseconds) {
  // 1500 becomes 1 second and 500000 microseconds.
  timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

}  // namespace win
