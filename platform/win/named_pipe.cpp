#include "win/named_pipe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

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
constexpr auto kWaitPollSlice = std::chrono::milliseconds(10);

class PipeClient final : public PipeEnd {
public:
  PipeClient(int fd, bool canRead, bool canWrite, bool messageType)
      : PipeEnd(canRead, canWrite, messageType, MessageChannel::ReadMode::Byte),
        channel_(std::make_shared<MessageChannel>(fd)) {}

protected:
  std::shared_ptr<MessageChannel> Channel(DWORD*) override { return channel_; }
  void OnLastHandleClosed() override { channel_->Shutdown(); }

private:
  std::shared_ptr<MessageChannel> channel_;
};

// Connects to the pipe's socket and sends the request; on ERROR_SUCCESS *fd is the connected socket and
// *reply the server's answer.
DWORD AskServer(std::string_view name, const PipeRequest& request, PipeReply* reply, int* fd) {
  std::string path;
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
    SetReceiveTimeout(*fd, kReplyPatienceMs);
    if (!SendPipeRequest(*fd, request) || !ReceivePipeReply(*fd, reply)) {
      error = ERROR_PIPE_BUSY;  // the server went away or does not answer
    }
    SetReceiveTimeout(*fd, 0);
  }
  if (error != ERROR_SUCCESS) {
    close(*fd);
    *fd = -1;
  }
  return error;
}

}  // namespace

BOOL ReadPipeMessage(HANDLE pipe, std::string* message) {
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
  bool readModeWithoutType = (pipeMode & PIPE_READMODE_MESSAGE) && !(pipeMode & PIPE_TYPE_MESSAGE);
  if ((openMode & PIPE_ACCESS_DUPLEX) == 0 || maxInstances == 0 || maxInstances > PIPE_UNLIMITED_INSTANCES ||
      readModeWithoutType || (pipeMode & PIPE_NOWAIT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path;
  DWORD error = PipeSocketPath(name, &path);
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

BOOL WaitNamedPipe(std::string_view name, DWORD timeout) {
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    PipeReply reply;
    int fd = -1;
    DWORD error = AskServer(name, {PipeRequest::kQuery, 0}, &reply, &fd);
    if (error != ERROR_SUCCESS) {
      SetLastError(error);
      return FALSE;
    }
    close(fd);
    if (reply.status == PipeReply::kAccepted) {
      return TRUE;
    }
    DWORD limit = timeout;
    if (timeout == NMPWAIT_USE_DEFAULT_WAIT) {
      limit = reply.defaultTimeout ? reply.defaultTimeout : kFallbackDefaultTimeout;
    }
    auto waited = std::chrono::steady_clock::now() - start;
    if (limit != NMPWAIT_WAIT_FOREVER && waited >= std::chrono::milliseconds(limit)) {
      return FailWithError(ERROR_SEM_TIMEOUT);
    }
    std::this_thread::sleep_for(kWaitPollSlice);
  }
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
  return mode ? end->SetReadMode(*mode) : TRUE;
}

HANDLE OpenNamedPipeClient(std::string_view name, DWORD desiredAccess) {
  bool wantsRead = (desiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
  bool wantsWrite = (desiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
  PipeRequest request{PipeRequest::kConnect, static_cast<unsigned char>((wantsRead ? PipeRequest::kRead : 0) |
                                                                        (wantsWrite ? PipeRequest::kWrite : 0))};
  PipeReply reply;
  int fd = -1;
  DWORD error = AskServer(name, request, &reply, &fd);
  if (error == ERROR_SUCCESS && reply.status != PipeReply::kAccepted) {
    error = reply.status == PipeReply::kDenied ? ERROR_ACCESS_DENIED : ERROR_PIPE_BUSY;
    close(fd);
  }
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return AddHandle(std::make_shared<PipeClient>(fd, wantsRead, wantsWrite, reply.messageType));
}

}  // namespace win
