/*
 * Backs kernel objects with shared memory that itself counts the processes using it. Create and
 * Open both go through CreateOrOpen, which first looks for a segment this process already holds,
 * then makes one in CreateNew or joins one in AttachExisting. The registry lock is held
 * throughout, so threads asking for the same name share one SharedSegment. Between processes,
 * linking the name decides who the creator is, and the header's robust lock guards the user slots
 * and the dead flag. The destructor gives up the process's slot, and the last process out marks
 * the segment dead and unlinks it.
 */
#include "win/shared_segment.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <map>
#include <mutex>
#include <new>

#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/object_name.h"
#include "win/posix_error.h"
#include "win/user_private.h"

namespace win {

namespace {

// The slots take 200 * 8 = 1600 bytes and must fit with the other header fields below
// kStateOffset. CreateOrOpen asserts this at compile time, and that the state area (2048 + 1024 =
// 3072) ends within a 4096-byte page.
constexpr size_t kSlotCount = 200;
constexpr size_t kStateOffset = 2048;
constexpr int kOpenAttempts = 8;
// Where shm_open keeps its segments: a creator sets a segment up there without a name and links the name in
// only when it is ready, so no opener ever meets a half-made segment, and one whose creator died never appears.
constexpr const char* kShmFolder = "/dev/shm";

class RobustLockGuard {
public:
  explicit RobustLockGuard(pthread_mutex_t* mutex) : mutex_(mutex) {
    // EOWNERDEAD still grants the lock, but unlocking without marking the mutex consistent would
    // make it unusable for every process.
    if (pthread_mutex_lock(mutex_) == EOWNERDEAD) {
      pthread_mutex_consistent(mutex_);  // a peer died within a few instructions of bookkeeping; it is intact
    }
  }
  ~RobustLockGuard() { pthread_mutex_unlock(mutex_); }
  RobustLockGuard(const RobustLockGuard&) = delete;
  RobustLockGuard& operator=(const RobustLockGuard&) = delete;

private:
  pthread_mutex_t* mutex_;
};

uint64_t PageSize() {
  static const uint64_t size = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// Signal 0 only tests for the process; EPERM means it exists but may not be signalled.
bool ProcessAlive(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// "Local\" and "Global\" name the same per-user namespace here.
std::string_view WithoutNamespacePrefix(std::string_view name) {
  for (std::string_view prefix : {"Local\\", "Global\\"}) {
    if (name.substr(0, prefix.size()) == prefix) {
      return name.substr(prefix.size());
    }
  }
  return name;
}

// The length limit counts the leading slash: for uid 1000 the prefix "/m7-1000-" takes 9 of the
// 254 characters allowed, leaving 245 for the escaped name. A bare "Local\" is refused as empty.
bool ShmNameFor(std::string_view name, std::string* shmName) {
  name = WithoutNamespacePrefix(name);
  if (name.empty()) {
    return false;
  }
  *shmName = "/m7-" + std::to_string(geteuid()) + "-" + EscapeObjectName(name);
  return shmName->size() < NAME_MAX;
}

std::mutex& RegistryLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// Guarded by RegistryLock(). The pointers are weak, so the registry keeps no segment alive, and
// the map is never destroyed, so a segment released during static destruction still finds it.
std::map<std::string, std::weak_ptr<SharedSegment>>& OpenSegments() {
  static auto* registry = new std::map<std::string, std::weak_ptr<SharedSegment>>;
  return *registry;
}

SharedSegment::Opened Failure(DWORD error) { return {nullptr, false, error}; }

// Reserves the memory now, so that a size the system cannot give fails here rather than as SIGBUS later.
int ReserveSize(int fd, uint64_t dataSize) {
  // Keeps the sum of header page and data within off_t, so the casts below cannot overflow.
  if (dataSize > static_cast<uint64_t>(std::numeric_limits<off_t>::max()) - PageSize()) {
    return ENOMEM;
  }
  int rc = posix_fallocate(fd, 0, static_cast<off_t>(PageSize() + dataSize));
  // posix_fallocate returns its error instead of setting errno. Where the file system cannot
  // preallocate, the file is only given its length.
  if (rc == EOPNOTSUPP || rc == EINVAL) {
    rc = ftruncate(fd, static_cast<off_t>(PageSize() + dataSize)) == 0 ? 0 : errno;
  }
  return rc;
}

std::string ShmPath(const std::string& shmName) { return kShmFolder + shmName; }

// Gives the unnamed segment fd its name; fails with EEXIST when another creator was first.
int Publish(int fd, const std::string& shmName) {
  // An O_TMPFILE file has no path of its own, so it is linked through its /proc entry. linkat does
  // not replace an existing name, which leaves exactly one winner among racing creators.
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, ShmPath(shmName).c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Opens the named segment only when it is a plain file of the user's alone: a name another local user took
// first, a link or a pipe there is refused (EACCES), never mapped. Non-blocking, so a planted pipe cannot
// hold the open.
int OpenOwnSegment(const std::string& shmName) {
  const std::string path = ShmPath(shmName);
  const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) errno = EACCES;
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && IsPrivateToUser(info)) return fd;
  ReportRefusedObject(path, info);
  close(fd);
  // Set last because the calls before it may change errno, which CreateOrOpen turns into the
  // caller's error.
  errno = EACCES;
  return -1;
}

void* MapHeaderPage(int fd) {
  void* page = mmap(nullptr, PageSize(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return page == MAP_FAILED ? nullptr : page;
}

}  // namespace

// Lies at the start of the shared page, so processes sharing a segment must agree on this layout.
// kind and dataSize are written before the name is published and not changed afterwards.
struct SharedSegment::Header {
  struct Slot {
    pid_t pid;
    uint32_t users;
  };
  uint32_t kind;
  uint64_t dataSize;
  pthread_mutex_t lock;  // guards dead and slots
  uint32_t dead;         // unlinked; an opener that still found it must start over
  Slot slots[kSlotCount];

  // Call with the lock held, or before the segment is published. The scan goes on past a free slot
  // because the process may already own a later one; a dead process's slot counts as free. False
  // means every slot belongs to another live process.
  bool AddUser(pid_t pid) {
    Slot* free = nullptr;
    for (Slot& slot : slots) {
      if (slot.pid == pid) {
        ++slot.users;
        return true;
      }
      if (!free && (slot.pid == 0 || !ProcessAlive(slot.pid))) {
        free = &slot;
      }
    }
    if (!free) {
      return false;
    }
    *free = {pid, 1};
    return true;
  }

  // Returns true when no live process uses the segment any more.
  bool RemoveUser(pid_t pid) {
    bool used = false;
    // Call with the lock held. A process with users 2 drops to 1 and keeps its slot, so the
    // segment stays in use; at 0 the slot is cleared.
    for (Slot& slot : slots) {
      if (slot.pid == pid && --slot.users == 0) {
        slot = {0, 0};
      }
      if (slot.pid != 0 && !ProcessAlive(slot.pid)) {
        slot = {0, 0};
      }
      used = used || slot.pid != 0;
    }
    return !used;
  }
};

HANDLE HandleForSegment(const SharedSegment::Opened& opened, bool creating,
                        const std::function<std::shared_ptr<KernelObject>(const SharedSegment::Opened&)>& wrap) {
  if (!opened.segment) {
    SetLastError(opened.error);
    return 0;
  }
  HANDLE handle = AddHandle(wrap(opened));
  // Set after wrap and AddHandle, so that nothing they do can overwrite the result the caller
  // reads.
  SetLastError(creating && !opened.created ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

void InitRobustMutex(pthread_mutex_t* mutex, bool recursive) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  if (recursive) {
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  }
  pthread_mutex_init(mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

SharedSegment::SharedSegment(std::string shmName, int fd, Header* header)
    : shmName_(std::move(shmName)), fd_(fd), header_(header) {}

SharedSegment::~SharedSegment() {
  // Only a published segment has a name to give up. Detaching comes before the registry lock, so
  // another thread may attach to the same name meanwhile; the process then briefly counts as two
  // users in its slot.
  if (!shmName_.empty()) {
    Detach();
    std::lock_guard lock(RegistryLock());
    auto it = OpenSegments().find(shmName_);
    // Another thread may have stored a new segment under this name already; only an expired entry
    // is erased.
    if (it != OpenSegments().end() && it->second.expired()) {
      OpenSegments().erase(it);
    }
  }
  if (pins_.load() == 0) {
    munmap(header_, PageSize());
  }
  close(fd_);
}

void SharedSegment::Detach() {
  RobustLockGuard guard(&header_->lock);
  if (header_->RemoveUser(getpid())) {
    // An opener may already hold a descriptor from before the unlink. It waits for this lock, then
    // sees dead and starts over instead of joining a segment without a name.
    header_->dead = 1;
    shm_unlink(shmName_.c_str());
  }
}

void* SharedSegment::State() const { return reinterpret_cast<char*>(header_) + kStateOffset; }

uint64_t SharedSegment::DataSize() const { return header_->dataSize; }

uint64_t SharedSegment::DataOffset() { return PageSize(); }

void SharedSegment::Pin() { ++pins_; }

void SharedSegment::Unpin() { --pins_; }

SharedSegment::Opened SharedSegment::Create(std::string_view name, Kind kind, uint64_t dataSize,
                                            const Initializer& init) {
  return CreateOrOpen(name, kind, true, dataSize, init);
}

SharedSegment::Opened SharedSegment::Open(std::string_view name, Kind kind) {
  return CreateOrOpen(name, kind, false, 0, nullptr);
}

SharedSegment::Opened SharedSegment::CreateOrOpen(std::string_view name, Kind kind, bool create,
                                                  uint64_t dataSize, const Initializer& init) {
  static_assert(sizeof(Header) <= kStateOffset && kStateOffset + kStateSize <= 4096);
  std::string shmName;
  if (!ShmNameFor(name, &shmName)) {
    return Failure(ERROR_INVALID_NAME);
  }
  // Declared before the lock: dropping the last reference to a segment takes the registry lock.
  Opened result;
  std::shared_ptr<SharedSegment> known;
  std::lock_guard lock(RegistryLock());
  auto entry = OpenSegments().find(shmName);
  if (entry != OpenSegments().end()) {
    known = entry->second.lock();
  }
  // A segment already held is returned as it is: dataSize and init are ignored, and created stays
  // false.
  if (known) {
    if (known->header_->kind != static_cast<uint32_t>(kind)) {
      return Failure(ERROR_INVALID_HANDLE);
    }
    result.segment = known;
    return result;
  }
  // Each round tries to create, then to open what took the name. A segment that vanishes or turns
  // out dead in between costs one round, and the limit keeps a busy name from holding the caller,
  // and the registry lock, forever.
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (create) {
      bool nameTaken = false;
      result = CreateNew(shmName, kind, dataSize, init, &nameTaken);
      if (!nameTaken) {
        break;
      }
    }
    int fd = OpenOwnSegment(shmName);
    if (fd < 0) {
      if (errno == ENOENT && create) {
        continue;  // the holder unlinked it in between
      }
      return Failure(ErrorFromErrno(errno));
    }
    bool retry = false;
    result = AttachExisting(shmName, fd, kind, &retry);
    if (!retry) {
      break;
    }
    result = Failure(create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
  }
  if (result.segment) {
    OpenSegments()[shmName] = result.segment;
  }
  return result;
}

SharedSegment::Opened SharedSegment::CreateNew(const std::string& shmName, Kind kind, uint64_t dataSize,
                                               const Initializer& init, bool* nameTaken) {
  // Without O_EXCL, an O_TMPFILE file may be linked to a name later, which Publish depends on.
  int fd = open(kShmFolder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    return Failure(ErrorFromErrno(errno));
  }
  Opened made = SetUp(fd, kind, dataSize, init);
  if (!made.segment) {
    return made;
  }
  int rc = Publish(fd, shmName);
  if (rc != 0) {
    *nameTaken = rc == EEXIST;
    return Failure(ErrorFromErrno(rc));  // dropping the unnamed segment frees it
  }
  // Named only once the link succeeded. A creator that lost the race is thus destroyed without
  // unlinking the winner's segment, and without taking the registry lock that CreateOrOpen already
  // holds.
  made.segment->shmName_ = shmName;
  return made;
}

// Takes ownership of fd: it is closed on failure, otherwise by the SharedSegment's destructor.
SharedSegment::Opened SharedSegment::SetUp(int fd, Kind kind, uint64_t dataSize, const Initializer& init) {
  fchmod(fd, 0600);
  int rc = ReserveSize(fd, dataSize);
  void* page = rc == 0 ? MapHeaderPage(fd) : nullptr;
  if (!page) {
    close(fd);
    return Failure(rc ? ErrorFromErrno(rc) : ERROR_NOT_ENOUGH_MEMORY);
  }
  auto* header = new (page) Header{};
  header->kind = static_cast<uint32_t>(kind);
  header->dataSize = dataSize;
  InitRobustMutex(&header->lock, false);
  // Counted before the name exists, so a peer that attaches and leaves right after publication
  // does not find the segment unused and unlink it.
  header->AddUser(getpid());
  if (init) {
    init(reinterpret_cast<char*>(page) + kStateOffset);
  }
  return {std::shared_ptr<SharedSegment>(new SharedSegment("", fd, header)), true, ERROR_SUCCESS};
}

SharedSegment::Opened SharedSegment::AttachExisting(const std::string& shmName, int fd, Kind kind, bool* retry) {
  auto* header = static_cast<Header*>(MapHeaderPage(fd));
  DWORD error = header ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
  if (header) {
    // The guard's scope must end before the munmap below, since unlocking writes to the mapped
    // page.
    RobustLockGuard guard(&header->lock);
    if (header->dead) {
      *retry = true;
    } else if (header->kind != static_cast<uint32_t>(kind)) {
      error = ERROR_INVALID_HANDLE;
    } else if (!header->AddUser(getpid())) {
      error = ERROR_NOT_ENOUGH_MEMORY;
    }
  }
  if (*retry || error != ERROR_SUCCESS) {
    if (header) {
      munmap(header, PageSize());
    }
    close(fd);
    return Failure(error);
  }
  return {std::shared_ptr<SharedSegment>(new SharedSegment(shmName, fd, header)), false, ERROR_SUCCESS};
}

SharedSegment::Opened SharedSegment::CreateAnonymous(Kind kind, uint64_t dataSize, const Initializer& init) {
  int fd = memfd_create("m7-segment", MFD_CLOEXEC);
  if (fd < 0) {
    return Failure(ErrorFromErrno(errno));
  }
  return SetUp(fd, kind, dataSize, init);
}

}  // namespace win
