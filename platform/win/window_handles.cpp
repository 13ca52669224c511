#include "win/window_handles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>

#include "win/runtime_folder.h"
#include "win/window_host.h"

namespace win::detail {

namespace {

// Handles run from 0x10000 (below are special values) to 0x7FFFFFFF, so that they stay positive as int32.
constexpr uint32_t kBlockSize = 4096;
constexpr uint32_t kFirstBlock = 0x10000 / kBlockSize;
constexpr uint32_t kBlockCount = 0x80000000u / kBlockSize;
// The file: the next block to offer (int32), then the owning process of every block (int32, 0: none).
constexpr off_t kOwnersAt = 4;

off_t OwnerOffset(uint32_t block) { return kOwnersAt + static_cast<off_t>(block) * 4; }

class HandleFile {
public:
  explicit HandleFile(int lockKind) {
    std::string folder;
    if (UserRuntimeFolder(kWindowFolderLeaf, &folder) != 0) return;
    fd_ = open((folder + "/handles").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0 && flock(fd_, lockKind) != 0) Close();
  }
  ~HandleFile() { Close(); }
  HandleFile(const HandleFile&) = delete;
  HandleFile& operator=(const HandleFile&) = delete;

  bool Open() const { return fd_ >= 0; }
  int32_t Read(off_t at) const {
    int32_t value = 0;
    return pread(fd_, &value, sizeof value, at) == sizeof value ? value : 0;
  }
  bool Write(off_t at, int32_t value) const { return pwrite(fd_, &value, sizeof value, at) == sizeof value; }

private:
  void Close() {
    if (fd_ >= 0) close(fd_);  // releases the lock
    fd_ = -1;
  }
  int fd_ = -1;
};

bool IsAlive(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// A block for this process: the next one in turn whose owner is none or has ended. 0 when the file cannot
// be used or every block is held.
uint32_t TakeBlock() {
  HandleFile file(LOCK_EX);
  if (!file.Open()) return 0;
  uint32_t next = static_cast<uint32_t>(file.Read(0));
  if (next < kFirstBlock || next >= kBlockCount) next = kFirstBlock;
  for (uint32_t tried = kFirstBlock; tried < kBlockCount; ++tried) {
    const uint32_t block = next;
    next = next + 1 < kBlockCount ? next + 1 : kFirstBlock;
    const pid_t owner = file.Read(OwnerOffset(block));
    if (owner != 0 && IsAlive(owner)) continue;
    if (!file.Write(OwnerOffset(block), static_cast<int32_t>(getpid())) ||
        !file.Write(0, static_cast<int32_t>(next))) {
      return 0;
    }
    return block;
  }
  return 0;
}

struct HandleSpace {
  std::mutex mutex;
  pid_t pid = 0;      // the process the block was taken for (a forked child takes its own)
  HWND next = 0;
  HWND end = 0;
  HWND localNext = 0x10000;  // when no block can be had: unique within this process only
};

HandleSpace& Space() {
  static HandleSpace* space = new HandleSpace;  // never destroyed: threads may still exit after statics
  return *space;
}

}  // namespace

HWND NewWindowHandle() {
  HandleSpace& space = Space();
  std::lock_guard lock(space.mutex);
  if (space.pid != getpid() || space.next == space.end) {
    space.pid = getpid();
    space.next = space.end = 0;
    if (const uint32_t block = TakeBlock()) {
      space.next = static_cast<HWND>(block) * kBlockSize;
      space.end = space.next + kBlockSize;
      StartWindowHost();
    }
  }
  if (space.next == space.end) return space.localNext++;
  return space.next++;
}

pid_t WindowHandleOwner(HWND hwnd) {
  if (hwnd < static_cast<HWND>(kFirstBlock) * kBlockSize || hwnd >= 0x80000000u) return 0;
  HandleFile file(LOCK_SH);
  return file.Open() ? file.Read(OwnerOffset(static_cast<uint32_t>(hwnd / kBlockSize))) : 0;
}

}  // namespace win::detail
