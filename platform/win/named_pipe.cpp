/*
 * Turns the Windows pipe calls into work on PipeEnd and PipeInstance objects looked up by handle,
 * and plays the client's part of the socket handshake. Opening a pipe and waiting for one both go
 * through AskServer, which makes a fresh connection, sends one request and takes one reply. An
 * accepted open keeps that socket as the pipe itself; a wait keeps it just until the server's
 * second reply arrives or the limit passes.
 */
#include "win/named_pipe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "rtl/clock.h"
#include "win/file_io.h"
#include "win/last_error.h"
#include "win/pipe_path.h"
#include "win/pipe_server.h"
#include "win/posix_error.h"

namespace win {

namespace {

// How long a client waits for the server's answer before calling the pipe busy.
constexpr int kReplyPatienceMs = 5000;
// WaitNamedPipe's time-out when the server gave none.
constexpr DWORD kFallbackDefaultTimeout = 50;

// Holds one connected socket from construction on and has no way to reconnect. It starts in byte
// read mode even when the server says the pipe is of message type.
class PipeClient final : public PipeEnd {
public:
  PipeClient(int fd, bool canRead, bool canWrite, bool messageType)
      : PipeEnd(canRead, canWrite, messageType, MessageChannel::ReadMode::Byte),
        channel_(std::make_shared<MessageChannel>(fd)) {}

protected:
  // The error slot is left alone, since a client has its channel for its whole life.
  std::shared_ptr<MessageChannel> Channel(DWORD*) override { return channel_; }
  // Copies of the shared_ptr given out by Channel may outlive the last handle, so dropping
  // channel_ alone would not be sure to end the connection.
  void OnLastHandleClosed() override { channel_->Shutdown(); }

private:
  std::shared_ptr<MessageChannel> channel_;
};

// Connects to the pipe's socket and sends the request; on ERROR_SUCCESS *fd is the connected socket and
// *reply the server's answer.
DWORD AskServer(std::string_view name, const PipeRequest& request, PipeReply* reply, int* fd) {
  std::string path;
  // This return leaves *fd untouched, so callers set it to -1 beforehand.
  if (DWORD error = PipeSocketPath(name, &path)) {
    return error;
  }
  sockaddr_un address = PipeSocketAddress(path);
  *fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (*fd < 0) {
    return ErrorFromErrno(errno);
  }
  DWORD error = ERROR_SUCCESS;
  if (connect(*fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = ErrorFromErrno(errno);
  } else {
    // The limit covers the first reply only. It is taken off again below because the same socket
    // lives on as the pipe or as the wait connection, where a long silence is normal.
    SetReceiveTimeout(*fd, kReplyPatienceMs);
    if (!SendPipeRequest(*fd, request) || !ReceivePipeReply(*fd, reply)) {
      error = ERROR_PIPE_BUSY;  // the server went away or does not answer
    }
    SetReceiveTimeout(*fd, 0);
  }
  if (error != ERROR_SUCCESS) {
    // After a failure the caller has nothing to close; after ERROR_SUCCESS it owns the socket.
    close(*fd);
    *fd = -1;
  }
  return error;
}

// Waits on the connection of a wait request for the server's word that an instance listens: ERROR_SUCCESS,
// ERROR_FILE_NOT_FOUND when the pipe went meanwhile, ERROR_SEM_TIMEOUT when limitMs passes first on the
// rtl clock. A thread of its own receives the word, so that a test's virtual clock runs the time-out.
DWORD AwaitListeningInstance(int fd, DWORD limitMs) {
  std::mutex mutex;
  std::condition_variable came;
  bool answered = false;
  bool accepted = false;
  // The thread writes to locals of this function by reference, so every path has to join it before
  // returning.
  std::thread receiver([&] {
    PipeReply reply;
    const bool received = ReceivePipeReply(fd, &reply);
    std::lock_guard lock(mutex);
    answered = true;
    accepted = received && reply.status == PipeReply::kAccepted;
    came.notify_all();
  });
  bool inTime = false;
  {
    std::unique_lock lock(mutex);
    // NMPWAIT_WAIT_FOREVER becomes the clock's own infinite value; other limits pass as
    // milliseconds, so NMPWAIT_NOWAIT (1) waits up to 1 ms.
    const uint32_t limit = limitMs == NMPWAIT_WAIT_FOREVER ? rtl::kInfinite : limitMs;
    inTime = rtl::CurrentClock().WaitFor(lock, came, limit, [&] { return answered; });
  }
  // Without this the join below could block for as long as the server stays silent. An answer that
  // slips in after the time-out is ignored: the result stays ERROR_SEM_TIMEOUT.
  if (!inTime) shutdown(fd, SHUT_RDWR);  // ends the receive
  receiver.join();
  if (!inTime) return ERROR_SEM_TIMEOUT;
  // Read without the mutex, which is sound because the join has ended the only writer. A failed
  // receive leaves accepted false and so counts as the pipe having gone.
  return accepted ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

BOOL ReadPipeMessage(HANDLE pipe, std::string* message) {
  // Emptied before the lookup, so a bad handle also leaves no old text behind.
  message->clear();
  auto end = LookupHandleAs<PipeEnd>(pipe);
  return end ? end->ReadMessage(message) : FALSE;
}

BOOL WritePipeMessage(HANDLE pipe, std::span<const std::string_view> parts) {
  auto end = LookupHandleAs<PipeEnd>(pipe);
  return end ? end->WriteMessage(parts) : FALSE;
}

HANDLE CreateNamedPipe(std::string_view name, DWORD openMode, DWORD pipeMode, DWORD maxInstances, DWORD,
                       DWORD, DWORD defaultTimeout) {
  // The read mode needs the matching type: pipeMode 2 (PIPE_READMODE_MESSAGE alone) is refused, 6
  // (with PIPE_TYPE_MESSAGE) passes.
  bool readModeWithoutType = (pipeMode & PIPE_READMODE_MESSAGE) && !(pipeMode & PIPE_TYPE_MESSAGE);
  if ((openMode & PIPE_ACCESS_DUPLEX) == 0 || maxInstances == 0 || maxInstances > PIPE_UNLIMITED_INSTANCES ||
      readModeWithoutType || (pipeMode & PIPE_NOWAIT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path;
  DWORD error = PipeSocketPath(name, &path);
  // One error variable serves both steps: a bad name skips Create, and Create reports its own
  // failure through the same variable.
  auto instance = error ? nullptr
                        : PipeInstance::Create(path, openMode, pipeMode, maxInstances, defaultTimeout, &error);
  if (!instance) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return AddHandle(std::move(instance));
}

BOOL ConnectNamedPipe(HANDLE pipe, void* overlapped) {
  if (overlapped) return FailWithError(ERROR_INVALID_PARAMETER);
  auto instance = LookupHandleAs<PipeInstance>(pipe);
  return instance ? instance->Connect() : FALSE;
}

BOOL DisconnectNamedPipe(HANDLE pipe) {
  auto instance = LookupHandleAs<PipeInstance>(pipe);
  return instance ? instance->Disconnect() : FALSE;
}

BOOL GetNamedPipeClientProcessId(HANDLE pipe, DWORD* clientProcessId) {
  auto instance = LookupHandleAs<PipeInstance>(pipe);
  return instance ? instance->ClientProcessId(clientProcessId) : FALSE;
}

// TRUE reserves nothing: the connection is closed here, and the caller's later open is a new
// request that may still be answered busy.
BOOL WaitNamedPipe(std::string_view name, DWORD timeout) {
  PipeReply reply;
  int fd = -1;
  DWORD error = AskServer(name, {PipeRequest::kWait, 0}, &reply, &fd);
  // An accepted first reply means an instance is free already, so there is no wait. Any other
  // status keeps the connection open for the second reply.
  if (error == ERROR_SUCCESS && reply.status != PipeReply::kAccepted) {
    DWORD limit = timeout;
    // With NMPWAIT_USE_DEFAULT_WAIT, a server default of 200 gives 200 ms and a default of 0 gives
    // 50 ms.
    if (timeout == NMPWAIT_USE_DEFAULT_WAIT) {
      limit = reply.defaultTimeout ? reply.defaultTimeout : kFallbackDefaultTimeout;
    }
    error = AwaitListeningInstance(fd, limit);
  }
  if (fd >= 0) {
    close(fd);
  }
  if (error != ERROR_SUCCESS) {
    return FailWithError(error);
  }
  return TRUE;
}

BOOL PeekNamedPipe(HANDLE pipe, void* buffer, DWORD size, DWORD* read, DWORD* totalAvailable,
                   DWORD* leftThisMessage) {
  auto end = LookupHandleAs<PipeEnd>(pipe);
  return end ? end->Peek(buffer, size, read, totalAvailable, leftThisMessage) : FALSE;
}

BOOL SetNamedPipeHandleState(HANDLE pipe, DWORD* mode, DWORD* maxCollectionCount, DWORD* collectDataTimeout) {
  auto end = LookupHandleAs<PipeEnd>(pipe);
  if (!end) {
    return FALSE;
  }
  if (maxCollectionCount || collectDataTimeout) return FailWithError(ERROR_INVALID_PARAMETER);
  // A null mode changes nothing and still succeeds.
  return mode ? end->SetReadMode(*mode) : TRUE;
}

HANDLE OpenNamedPipeClient(std::string_view name, DWORD desiredAccess) {
  // GENERIC_ALL counts as both directions; GENERIC_READ alone sends just kRead, which the server
  // can check against the pipe's direction.
  bool wantsRead = (desiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
  bool wantsWrite = (desiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
  PipeRequest request{PipeRequest::kConnect, static_cast<unsigned char>((wantsRead ? PipeRequest::kRead : 0) |
                                                                        (wantsWrite ? PipeRequest::kWrite : 0))};
  PipeReply reply;
  int fd = -1;
  DWORD error = AskServer(name, request, &reply, &fd);
  if (error == ERROR_SUCCESS && reply.status != PipeReply::kAccepted) {
    // Any refusal other than kDenied is reported as busy.
    error = reply.status == PipeReply::kDenied ? ERROR_ACCESS_DENIED : ERROR_PIPE_BUSY;
    close(fd);
  }
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  // The client object takes over the socket. The message type comes from the reply, as the client
  // has no other way to learn it.
  return AddHandle(std::make_shared<PipeClient>(fd, wantsRead, wantsWrite, reply.messageType));
}

}  // namespace win
