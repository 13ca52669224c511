#include "win/window_host.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "win/copy_data.h"
#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/message_filter.h"
#include "win/messages.h"
#include "win/pipe_handshake.h"
#include "win/pipe_path.h"
#include "win/window.h"
#include "win/runtime_folder.h"

namespace win::detail {

namespace {

// Callers served at once; a caller beyond them is closed at once. A send may wait long for its window,
// and sends that cross back and forth take one each, so a few are needed.
constexpr int kMaxServing = 16;
// How long a caller may take to send its message.
constexpr int kCallPatienceMs = 5000;
// A call that asks about a window instead of sending it a message; no window message has this number.
constexpr uint32_t kWindowStateQuery = 0xFFFF0001u;
constexpr int64_t kStateExists = 1;
constexpr int64_t kStateVisible = 2;

bool SendBytes(int fd, const void* data, size_t size) {
  const auto* next = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t sent = send(fd, next, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    next += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool ReceiveBytes(int fd, void* data, size_t size) {
  auto* next = static_cast<char*>(data);
  while (size > 0) {
    ssize_t got = recv(fd, next, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    next += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Why the call may not reach its window here; 0 when it may. WM_COPYDATA is sent with its data, no other
// message has data, and a number message must be one this process takes from others.
DWORD Refusal(const WireCall& call) {
  const bool copyData = call.message == WM_COPYDATA;
  if (copyData != (call.hasData != 0) || (!call.hasData && call.dataSize != 0)) return ERROR_INVALID_PARAMETER;
  if (copyData && call.post) return ERROR_MESSAGE_SYNC_ONLY;
  if (!TakesFromOtherProcesses(call.message)) return ERROR_ACCESS_DENIED;
  // Only windows of this process: a handle that is not ours must not travel on.
  if (GetWindowThreadProcessId(static_cast<HWND>(call.hwnd), nullptr) == 0) return ERROR_INVALID_WINDOW_HANDLE;
  return 0;
}

// Answers that windows gave and the host has not written back yet.
struct PendingAnswers {
  std::mutex mutex;
  std::condition_variable written;
  int count = 0;
};

PendingAnswers& Pending() {
  static PendingAnswers* pending = new PendingAnswers;  // used until the process ends
  return *pending;
}

void AnswerWritten() {
  PendingAnswers& pending = Pending();
  std::lock_guard lock(pending.mutex);
  --pending.count;
  pending.written.notify_all();
}

// The process on the other end of the connection; 0 when the kernel does not tell.
DWORD CallerProcess(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return 0;
  return static_cast<DWORD>(credentials.pid);
}

// A send: the window's answer, which the window learns came from the caller's process.
WireAnswer Deliver(DWORD caller, const WireCall& call, std::vector<uint8_t>& data) {
  SendingForProcess sendingFor(caller);
  WireAnswer answer{0, 0, 0};
  COPYDATASTRUCT copy{call.dataTag, call.dataSize, data.empty() ? nullptr : data.data()};
  const LPARAM lParam = call.hasData ? reinterpret_cast<LPARAM>(&copy) : call.lParam;
  uintptr_t result = 0;
  const BOOL ok = static_cast<BOOL>(SendMessageTimeout(static_cast<HWND>(call.hwnd), call.message, call.wParam,
                                                       lParam, SMTO_NORMAL, INFINITE, &result));
  answer.result = static_cast<int64_t>(result);
  answer.delivered = ok ? 1 : 0;
  if (!ok) answer.error = GetLastError();
  return answer;
}

void Answer(int fd, const WireAnswer& answer) { SendBytes(fd, &answer, sizeof answer); }

WireAnswer WindowState(const WireCall& call) {
  const auto hwnd = static_cast<HWND>(call.hwnd);
  int64_t state = 0;
  if (GetWindowThreadProcessId(hwnd, nullptr) != 0) state |= kStateExists;
  if (IsWindowVisible(hwnd)) state |= kStateVisible;
  return WireAnswer{1, state, 0};
}

// The data is read, within its bound, before anything is answered; a post is answered before it is
// queued (the window may end this process as soon as it reads it), and the connection closes once it is.
void Serve(int fd) {
  SetReceiveTimeout(fd, kCallPatienceMs);
  WireCall call{};
  std::vector<uint8_t> data;
  if (!ReceiveBytes(fd, &call, sizeof call)) return;
  if (call.dataSize > kMaxRemoteDataBytes) return Answer(fd, WireAnswer{0, 0, ERROR_INVALID_PARAMETER});
  data.resize(call.dataSize);
  if (!ReceiveBytes(fd, data.data(), data.size())) return;
  if (call.message == kWindowStateQuery && !call.post && !call.hasData) return Answer(fd, WindowState(call));
  if (const DWORD refusal = Refusal(call)) return Answer(fd, WireAnswer{0, 0, refusal});
  if (call.post) {
    Answer(fd, WireAnswer{1, 0, 0});
    PostMessage(static_cast<HWND>(call.hwnd), call.message, call.wParam, call.lParam);
    return;
  }
  const DWORD caller = CallerProcess(fd);
  if (caller == 0) return Answer(fd, WireAnswer{0, 0, ERROR_ACCESS_DENIED});
  const WireAnswer answer = Deliver(caller, call, data);
  Answer(fd, answer);
  if (answer.delivered) AnswerWritten();  // a delivered send was answered, and counted then
}

struct Host {
  std::mutex mutex;
  pid_t pid = 0;
  std::string path;
  std::atomic<int> serving{0};
};

Host& TheHost() {
  static Host* host = new Host;  // never destroyed: its thread runs until the process ends
  return *host;
}

void RemoveSocketAtExit() {
  Host& host = TheHost();
  std::lock_guard lock(host.mutex);
  if (host.pid == getpid()) unlink(host.path.c_str());  // not a forked child's parent's socket
}

int Listen(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  unlink(path.c_str());  // a socket left by an ended process of the same id
  sockaddr_un address = PipeSocketAddress(path);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

RemoteWindowState QueryRemoteWindow(pid_t pid, HWND hwnd) {
  RemoteMessage query{false, hwnd, kWindowStateQuery, 0, 0, 0, {}, false};
  const RemoteAnswer answer = DeliverToProcess(pid, query);
  if (!answer.delivered) return {};
  return RemoteWindowState{(answer.result & kStateExists) != 0, (answer.result & kStateVisible) != 0};
}

void AnswerPending() {
  PendingAnswers& pending = Pending();
  std::lock_guard lock(pending.mutex);
  ++pending.count;
}

void FlushPendingAnswers() {
  // Real time: the writes are real, and a virtual clock would skip the wait.
  constexpr auto kPatience = std::chrono::seconds(2);
  PendingAnswers& pending = Pending();
  std::unique_lock lock(pending.mutex);
  pending.written.wait_for(lock, kPatience, [&] { return pending.count <= 0; });
}

bool HostPath(pid_t pid, std::string* path) {
  std::string folder;
  if (UserRuntimeFolder(kWindowFolderLeaf, &folder) != 0) return false;
  *path = folder + "/host-" + std::to_string(pid);
  return path->size() < sizeof(sockaddr_un::sun_path);
}

void StartWindowHost() {
  Host& host = TheHost();
  std::lock_guard lock(host.mutex);
  if (host.pid == getpid()) return;
  std::string path;
  if (!HostPath(getpid(), &path)) return;
  const int listening = Listen(path);
  if (listening < 0) return;
  if (host.pid == 0) std::atexit(&RemoveSocketAtExit);
  host.pid = getpid();
  host.path = path;
  host.serving = 0;  // a forked child has none of its parent's serving threads
  std::thread([listening] {
    for (;;) {
      int fd = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;
      }
      // A send may wait long for its window; other callers go on meanwhile, up to a bound.
      if (TheHost().serving.fetch_add(1) >= kMaxServing) {
        TheHost().serving.fetch_sub(1);
        close(fd);
        continue;
      }
      std::thread([fd] {
        Serve(fd);
        close(fd);
        TheHost().serving.fetch_sub(1);
      }).detach();
    }
  }).detach();
}

bool RemoteMessageOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post, RemoteMessage* remote) {
  *remote = RemoteMessage{post, hwnd, message, wParam, lParam, 0, {}, false};
  if (message == WM_SETTEXT || message == WM_GETTEXT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (message == WM_COPYDATA && lParam) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const uint8_t*>(copy->lpData);
    remote->dataTag = copy->dwData;
    if (bytes) remote->data.assign(bytes, bytes + copy->cbData);
    remote->hasData = true;
    remote->lParam = 0;
  }
  return true;
}

RemoteAnswer DeliverToProcess(pid_t pid, const RemoteMessage& remote) {
  RemoteAnswer answer{false, 0, ERROR_INVALID_WINDOW_HANDLE};
  std::string path;
  if (!HostPath(pid, &path)) return answer;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return answer;
  sockaddr_un address = PipeSocketAddress(path);
  WireCall call{remote.post ? uint8_t{1} : uint8_t{0}, remote.hasData ? uint8_t{1} : uint8_t{0},
                static_cast<uint32_t>(remote.hwnd), remote.message, static_cast<uint64_t>(remote.wParam),
                static_cast<int64_t>(remote.lParam), static_cast<uint64_t>(remote.dataTag),
                static_cast<uint32_t>(remote.data.size())};
  WireAnswer wire{0, 0, ERROR_INVALID_WINDOW_HANDLE};
  // A host that went away, or a window that went with it, is a stale handle.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && SendBytes(fd, &call, sizeof call) &&
      SendBytes(fd, remote.data.data(), remote.data.size()) && ReceiveBytes(fd, &wire, sizeof wire)) {
    answer = RemoteAnswer{wire.delivered != 0, static_cast<LRESULT>(wire.result), wire.error};
    // A post is queued after its answer; the host closes once it is, so that posts stay in order.
    char end = 0;
    if (remote.post) ReceiveBytes(fd, &end, 1);
  }
  close(fd);
  return answer;
}

}  // namespace win::detail
