/*
 * Serves named pipes over Unix sockets. The instances of a name share one listener, which owns the
 * listening socket and an acceptor thread and goes with the last of them. The acceptor reads a new
 * client's request and offers the socket to the instances in turn; one that listens answers, wraps
 * the socket in a MessageChannel and wakes its Connect. Clients that wait for an instance are kept
 * as open sockets until an eventfd wake-up says that one listens. Locks are taken in the order
 * registry, listener, instance.
 */
#include "win/pipe_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "rtl/clock.h"
#include "win/last_error.h"
#include "win/named_pipe.h"
#include "win/pipe_path.h"
#include "win/posix_error.h"

namespace win {

namespace {

// How long the acceptor waits for a new client to say what it wants.
constexpr int kRequestPatienceMs = 1000;

bool SomeoneListens(const sockaddr_un& address) {
  int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  bool listens = probe >= 0 && connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (probe >= 0) {
    close(probe);
  }
  return listens;
}

// Binds a listening socket at path, taking over a socket file that a dead server left behind.
int BindListeningSocket(const std::string& path, DWORD* error) {
  sockaddr_un address = PipeSocketAddress(path);
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = ErrorFromErrno(errno);
    return -1;
  }
  auto bindIt = [&] { return bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
  bool bound = bindIt();
  // The file exists. If nobody accepts on it, it is removed and the bind tried once more; a live
  // server's file stays.
  if (!bound && errno == EADDRINUSE && !SomeoneListens(address)) {
    unlink(path.c_str());
    bound = bindIt();
  }
  // Connects are refused until listen is called, so the mode is 0600 before the first client gets
  // in. An address still in use is reported as ERROR_ACCESS_DENIED.
  if (!bound || chmod(path.c_str(), 0600) != 0 || listen(fd, SOMAXCONN) != 0) {
    *error = !bound && errno == EADDRINUSE ? ERROR_ACCESS_DENIED : ErrorFromErrno(errno);
    if (bound) {
      unlink(path.c_str());
    }
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

class PipeListener {
public:
  PipeListener(std::string path, int listenFd, int wakeFd, DWORD openMode, DWORD pipeMode, DWORD maxInstances,
               DWORD defaultTimeout)
      : path_(std::move(path)),
        listenFd_(listenFd),
        wakeFd_(wakeFd),
        openMode_(openMode),
        pipeMode_(pipeMode),
        maxInstances_(maxInstances),
        defaultTimeout_(defaultTimeout),
        acceptor_([this] { AcceptLoop(); }) {}

  // Never runs on the acceptor thread: only instances hold the listener, and the acceptor holds none.
  ~PipeListener() {
    // The name goes first, so new clients no longer find the socket while the acceptor winds down.
    unlink(path_.c_str());
    // Set before the wake-up, because the acceptor looks at the flag after reading it. The
    // descriptors are closed only after the join, as the acceptor polls them until then.
    stopping_ = true;
    WakeAcceptor();
    acceptor_.join();
    close(listenFd_);
    close(wakeFd_);
    std::lock_guard lock(RegistryLock());
    auto it = Registry().find(path_);
    // A new listener may have been registered under this path meanwhile; its entry has not expired
    // and stays.
    if (it != Registry().end() && it->second.expired()) {
      Registry().erase(it);
    }
  }

  static std::mutex& RegistryLock() {
    // Never deleted, so a listener that ends during process exit still finds the lock.
    static auto* lock = new std::mutex;
    return *lock;
  }
  // The listeners of this process by socket path.
  static std::map<std::string, std::weak_ptr<PipeListener>>& Registry() {
    static auto* registry = new std::map<std::string, std::weak_ptr<PipeListener>>;
    return *registry;
  }

  DWORD OpenMode() const { return openMode_; }
  DWORD PipeMode() const { return pipeMode_; }

  bool Add(PipeInstance* instance) {
    std::lock_guard lock(mutex_);
    if (instances_.size() >= maxInstances_) {
      return false;
    }
    instances_.push_back(instance);
    return true;
  }

  void Remove(PipeInstance* instance) {
    std::lock_guard lock(mutex_);
    // An instance calls this when its last handle closes and again from its destructor; the second
    // call finds nothing and does nothing.
    std::erase(instances_, instance);
  }

  // An instance began to listen: clients waiting for one are told.
  void InstanceListening() { WakeAcceptor(); }

private:
  void WakeAcceptor() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wakeFd_, &one, sizeof one);
  }

  void AcceptLoop() {
    for (;;) {
      // The listening socket, the wake-up, then the connections of waiting clients (a client that gives up
      // closes its own, which shows here).
      std::vector<pollfd> ready = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      for (int fd : waiting_) ready.push_back({fd, POLLIN, 0});
      if (poll(ready.data(), ready.size(), -1) < 0 && errno != EINTR) {
        CloseWaiting();
        return;
      }
      if (ready[1].revents != 0) {
        uint64_t count = 0;
        // One read resets the counter, however many wake-ups were added. It comes before the check
        // of the instances, so a later wake-up starts another pass.
        [[maybe_unused]] ssize_t got = read(wakeFd_, &count, sizeof count);
        if (stopping_) {
          CloseWaiting();
          return;
        }
        AnswerWaiting();
      }
      for (size_t i = 2; i < ready.size(); ++i) {
        if (ready[i].revents != 0) {
          close(ready[i].fd);
          std::erase(waiting_, ready[i].fd);
        }
      }
      if (ready[0].revents != 0) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
          Answer(fd);
        } else if (errno == EMFILE || errno == ENFILE) {
          // With no descriptors left the client stays queued and poll returns at once; the pause
          // keeps the loop from spinning.
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      }
    }
  }

  void Answer(int fd) {
    // One thread answers all clients of this name, so a silent one may hold up the others, but
    // only for about a second.
    SetReceiveTimeout(fd, kRequestPatienceMs);
    PipeRequest request;
    if (!ReceivePipeRequest(fd, &request)) {
      close(fd);
      return;
    }
    SetReceiveTimeout(fd, 0);
    PipeReply reply;
    reply.messageType = (pipeMode_ & PIPE_TYPE_MESSAGE) != 0;
    reply.defaultTimeout = defaultTimeout_;
    if (!Allows(request.access)) {
      reply.status = PipeReply::kDenied;
    } else {
      std::lock_guard lock(mutex_);
      reply.status = PipeReply::kAccepted;
      if (request.kind == PipeRequest::kConnect) {
        for (PipeInstance* instance : instances_) {
          if (instance->TryTake(fd, reply)) {
            return;
          }
        }
        reply.status = PipeReply::kBusy;
      } else if (!SomeInstanceListens()) {
        // The client waits on this connection for the answer that one listens.
        reply.status = PipeReply::kBusy;
        if (SendPipeReply(fd, reply)) {
          // An instance that starts to listen after the check leaves its wake-up in the eventfd,
          // so the next pass answers this client.
          waiting_.push_back(fd);
        } else {
          close(fd);
        }
        return;
      }
    }
    // A wait that finds a listening instance also ends here: the answer reserves nothing, and the
    // client connects anew to take it.
    SendPipeReply(fd, reply);
    close(fd);
  }

  // Called with mutex_ held.
  bool SomeInstanceListens() {
    return std::any_of(instances_.begin(), instances_.end(), [](auto* i) { return i->IsListening(); });
  }

  void AnswerWaiting() {
    if (waiting_.empty()) return;
    PipeReply reply;
    reply.messageType = (pipeMode_ & PIPE_TYPE_MESSAGE) != 0;
    reply.defaultTimeout = defaultTimeout_;
    reply.status = PipeReply::kAccepted;
    {
      std::lock_guard lock(mutex_);
      if (!SomeInstanceListens()) return;
    }
    // All waiting clients are told, even when a single instance listens; those that come too late
    // are answered kBusy when they connect.
    for (int fd : waiting_) {
      SendPipeReply(fd, reply);
      close(fd);
    }
    waiting_.clear();
  }

  void CloseWaiting() {
    for (int fd : waiting_) close(fd);
    waiting_.clear();
  }

  // Whether the pipe's direction lets a client read and write as asked.
  bool Allows(unsigned char access) const {
    // Directions are named from the server's side: a client that reads needs an outbound pipe. On
    // a pipe that is only inbound, a request for both is denied.
    bool readOk = !(access & PipeRequest::kRead) || (openMode_ & PIPE_ACCESS_OUTBOUND);
    bool writeOk = !(access & PipeRequest::kWrite) || (openMode_ & PIPE_ACCESS_INBOUND);
    return readOk && writeOk;
  }

  const std::string path_;
  const int listenFd_;
  const int wakeFd_;
  const DWORD openMode_;
  const DWORD pipeMode_;
  const DWORD maxInstances_;
  const DWORD defaultTimeout_;
  std::mutex mutex_;
  std::vector<PipeInstance*> instances_;  // each removes itself before it goes
  std::vector<int> waiting_;  // connections of clients waiting for a free instance; the acceptor's own
  std::atomic<bool> stopping_{false};
  // Must stay the last member: the thread starts in the constructor and uses the members above,
  // which have to be initialized by then.
  std::thread acceptor_;
};

PipeInstance::PipeInstance(std::shared_ptr<PipeListener> listener, DWORD openMode, DWORD pipeMode)
    : PipeEnd((openMode & PIPE_ACCESS_INBOUND) != 0, (openMode & PIPE_ACCESS_OUTBOUND) != 0,
              (pipeMode & PIPE_TYPE_MESSAGE) != 0,
              (pipeMode & PIPE_READMODE_MESSAGE) ? MessageChannel::ReadMode::Message
                                                 : MessageChannel::ReadMode::Byte),
      listener_(std::move(listener)) {}

PipeInstance::~PipeInstance() { listener_->Remove(this); }

std::shared_ptr<PipeInstance> PipeInstance::Create(const std::string& socketPath, DWORD openMode, DWORD pipeMode,
                                                   DWORD maxInstances, DWORD defaultTimeout, DWORD* error) {
  // Declared before the lock: dropping the last instance of a listener takes the registry lock.
  std::shared_ptr<PipeListener> listener;
  std::shared_ptr<PipeInstance> instance;
  std::lock_guard lock(PipeListener::RegistryLock());
  auto known = PipeListener::Registry().find(socketPath);
  if (known != PipeListener::Registry().end()) {
    // Null when the last instance is gone but its listener has not left the map yet; a new one is
    // then made.
    listener = known->second.lock();
  }
  if (listener && (openMode & FILE_FLAG_FIRST_PIPE_INSTANCE)) {
    *error = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  if (!listener) {
    int listenFd = BindListeningSocket(socketPath, error);
    if (listenFd < 0) {
      return nullptr;
    }
    int wakeFd = eventfd(0, EFD_CLOEXEC);
    if (wakeFd < 0) {
      *error = ErrorFromErrno(errno);
      unlink(socketPath.c_str());
      close(listenFd);
      return nullptr;
    }
    listener = std::make_shared<PipeListener>(socketPath, listenFd, wakeFd, openMode & PIPE_ACCESS_DUPLEX,
                                              pipeMode, maxInstances, defaultTimeout);
    PipeListener::Registry()[socketPath] = listener;
  }
  // Every instance of a name has the first one's direction and type, as its clients were told.
  auto created = std::make_shared<PipeInstance>(listener, listener->OpenMode(), listener->PipeMode());
  if (!listener->Add(created.get())) {
    *error = ERROR_PIPE_BUSY;
    instance = std::move(created);  // goes after the lock is released
    return nullptr;
  }
  listener->InstanceListening();
  return created;
}

std::shared_ptr<MessageChannel> PipeInstance::Channel(DWORD* error) {
  std::lock_guard lock(mutex_);
  if (state_ == State::Connected) {
    return channel_;
  }
  *error = state_ == State::Listening ? ERROR_PIPE_LISTENING : ERROR_PIPE_NOT_CONNECTED;
  return nullptr;
}

BOOL PipeInstance::Connect() {
  std::unique_lock lock(mutex_);
  // The client is already there, and transfers work despite the FALSE.
  if (state_ == State::Connected) return FailWithError(ERROR_PIPE_CONNECTED);
  state_ = State::Listening;
  // This writes to the eventfd and takes no lock, so it can run under mutex_ without breaking the
  // lock order.
  listener_->InstanceListening();
  // On the clock, so that a test sees the server blocked here (a waiter) and its virtual time counts it idle.
  rtl::CurrentClock().WaitFor(lock, changed_, rtl::kInfinite, [&] { return state_ == State::Connected || closed_; });
  if (closed_) return FailWithError(ERROR_OPERATION_ABORTED);
  return TRUE;
}

BOOL PipeInstance::Disconnect() {
  std::shared_ptr<MessageChannel> channel;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Connected) return FailWithError(ERROR_PIPE_NOT_CONNECTED);
    channel = std::move(channel_);
    state_ = State::Disconnected;
  }
  channel->Shutdown();
  return TRUE;
}

BOOL PipeInstance::ClientProcessId(DWORD* processId) {
  std::lock_guard lock(mutex_);
  if (state_ != State::Connected) return FailWithError(ERROR_PIPE_NOT_CONNECTED);
  *processId = clientProcessId_;
  return TRUE;
}

bool PipeInstance::TryTake(int fd, const PipeReply& reply) {
  std::lock_guard lock(mutex_);
  ucred peer{};
  socklen_t size = sizeof peer;
  // The reply goes last, so an instance that is not listening sends nothing, and a failed send
  // leaves this one listening for the next client. On false the descriptor still belongs to the
  // caller.
  if (closed_ || state_ != State::Listening || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      !SendPipeReply(fd, reply)) {
    return false;
  }
  clientProcessId_ = static_cast<DWORD>(peer.pid);
  // The channel has the descriptor from here on; Answer returns without closing it.
  channel_ = std::make_shared<MessageChannel>(fd);
  state_ = State::Connected;
  changed_.notify_all();
  return true;
}

bool PipeInstance::IsListening() {
  std::lock_guard lock(mutex_);
  return !closed_ && state_ == State::Listening;
}

void PipeInstance::OnLastHandleClosed() {
  std::shared_ptr<MessageChannel> channel;
  {
    std::lock_guard lock(mutex_);
    // From now on TryTake refuses clients, though the acceptor may still find the instance in the
    // list.
    closed_ = true;
    channel = std::move(channel_);
    state_ = State::Disconnected;
    changed_.notify_all();
  }
  if (channel) {
    channel->Shutdown();
  }
  // Called after mutex_ is released, since the acceptor locks the listener before the instance and
  // the reverse order could deadlock. It frees the place under the instance limit even while
  // others keep the object alive.
  listener_->Remove(this);
}

}  // namespace win
