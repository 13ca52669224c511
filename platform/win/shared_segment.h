#pragma once
// A named block of POSIX shared memory that backs a kernel object shared between processes (an event, a
// mutex, a file mapping). Events, mutexes and mappings share one namespace per user, as on Windows: a name
// taken by one kind cannot be opened as another. The segment is "/m7-<uid>-<escaped name>", mode 0600; an
// existing one is used only when it is a plain file of the user's alone, so that another local user who
// takes the name first gets nothing the user's processes write.
//
// Layout: one header page (bookkeeping, then a small state area for the object) followed by the data of
// a file mapping. The header counts users per process id; the segment is unlinked when the last process
// lets go, and the slots of processes that died are reclaimed then, so a crashed peer leaves no garbage
// once the survivors close. A creator sets its segment up without a name and names it when it is ready,
// however long that takes: an opener meanwhile finds no object, and a creator that dies leaves nothing behind.
// In one process all objects of a name share one SharedSegment.

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "win/types.h"

namespace win {

class KernelObject;

class SharedSegment {
public:
  enum class Kind : uint32_t { Event = 1, Mutex = 2, FileMapping = 3 };
  static constexpr size_t kStateSize = 1024;
  using Initializer = std::function<void(void* state)>;

  struct Opened {
    std::shared_ptr<SharedSegment> segment;
    bool created = false;
    DWORD error = 0;  // when segment is null
  };

  // Opens the segment of this name, or creates it with dataSize bytes of zeros after init(state) ran.
  static Opened Create(std::string_view name, Kind kind, uint64_t dataSize, const Initializer& init);
  // Opens an existing segment: ERROR_FILE_NOT_FOUND if there is none, ERROR_INVALID_HANDLE if the name
  // belongs to another kind, ERROR_ACCESS_DENIED if it is not the user's alone (Create fails so as well).
  static Opened Open(std::string_view name, Kind kind);
  // A segment without a name, for an unnamed file mapping.
  static Opened CreateAnonymous(Kind kind, uint64_t dataSize, const Initializer& init);

  SharedSegment(const SharedSegment&) = delete;
  SharedSegment& operator=(const SharedSegment&) = delete;
  ~SharedSegment();

  void* State() const;
  int Fd() const { return fd_; }
  uint64_t DataSize() const;
  // Where the data starts in the segment (page aligned).
  static uint64_t DataOffset();

  // While pinned the header page is never unmapped: a robust mutex in it sits on a thread's robust list.
  void Pin();
  void Unpin();

private:
  struct Header;
  SharedSegment(std::string shmName, int fd, Header* header);
  static Opened CreateOrOpen(std::string_view name, Kind kind, bool create, uint64_t dataSize,
                             const Initializer& init);
  // Sets a segment up unnamed and then gives it the name; nameTaken when another creator had it first.
  static Opened CreateNew(const std::string& shmName, Kind kind, uint64_t dataSize, const Initializer& init,
                          bool* nameTaken);
  static Opened SetUp(int fd, Kind kind, uint64_t dataSize, const Initializer& init);
  static Opened AttachExisting(const std::string& shmName, int fd, Kind kind, bool* retry);
  void Detach();

  std::string shmName_;  // empty when anonymous
  int fd_;
  Header* header_;
  std::atomic<int> pins_{0};
};

// The handle for an opened segment: 0 with the open's error, or a handle to wrap(opened) with last error
// ERROR_ALREADY_EXISTS when a Create call found the object existing, ERROR_SUCCESS otherwise.
HANDLE HandleForSegment(const SharedSegment::Opened& opened, bool creating,
                        const std::function<std::shared_ptr<KernelObject>(const SharedSegment::Opened&)>& wrap);

// A process-shared robust mutex: when its owner dies the next locker gets EOWNERDEAD instead of a hang.
void InitRobustMutex(pthread_mutex_t* mutex, bool recursive);

}  // namespace win
