/*
 * Shares blocks of memory between processes through segments that mmap can map. Creating or
 * opening yields a handle object that holds the segment and whether this handle may write;
 * MapViewOfFile checks a request against both, maps the range and records it in ViewTable. The
 * table holds its own reference to the segment, so a view outlasts the handle it came from.
 * UnmapViewOfFile needs the table to learn the length that munmap wants.
 */
#include "win/file_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/posix_error.h"
#include "win/shared_segment.h"

namespace win {

namespace {

// Lies in the shared segment, so a process that opens the name can check the protection chosen by
// the creator.
struct MappingState {
  uint32_t protect;
};
static_assert(sizeof(MappingState) <= SharedSegment::kStateSize);

// The write right belongs to the handle, not to the mapping: a PAGE_READWRITE mapping opened for
// reading gives a handle with writable_ false.
class FileMappingObject final : public KernelObject {
public:
  FileMappingObject(std::shared_ptr<SharedSegment> segment, bool writable)
      : segment_(std::move(segment)), writable_(writable) {}

  const std::shared_ptr<SharedSegment>& Segment() const { return segment_; }
  bool Writable() const { return writable_; }

private:
  std::shared_ptr<SharedSegment> segment_;
  bool writable_;
};

// Every view keeps its segment alive until it is unmapped.
class ViewTable {
public:
  static ViewTable& Instance() {
    // Allocated and not deleted, so the table can still be used while static objects are destroyed
    // at exit.
    static auto* table = new ViewTable;
    return *table;
  }

  void Add(void* base, size_t length, std::shared_ptr<SharedSegment> segment) {
    std::lock_guard lock(mutex_);
    views_[base] = {length, std::move(segment)};
  }

  bool Remove(const void* base) {
    View view;
    {
      std::lock_guard lock(mutex_);
      auto it = views_.find(base);
      if (it == views_.end()) {
        return false;
      }
      view = std::move(it->second);
      // The entry must go before munmap: once the range is free, another thread may map a new view
      // at the same address, and a later erase would remove that view's entry.
      views_.erase(it);
    }
    munmap(const_cast<void*>(base), view.length);
    return true;
  }

private:
  struct View {
    size_t length = 0;
    std::shared_ptr<SharedSegment> segment;
  };
  std::mutex mutex_;
  std::map<const void*, View> views_;
};

// The cast comes before the shift, as shifting a 32-bit value by 32 is undefined. High 1 and low
// 0x10 give 0x100000010.
uint64_t Join(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

bool WantsWrite(DWORD access) { return (access & FILE_MAP_WRITE) != 0; }

// The copy bit is also part of FILE_MAP_ALL_ACCESS; it asks for a private copy only without the write bit.
bool WantsCopy(DWORD access) { return (access & (FILE_MAP_WRITE | FILE_MAP_COPY)) == FILE_MAP_COPY; }

HANDLE HandleForMapping(const SharedSegment::Opened& opened, bool creating, bool wantWrite) {
  // A null segment means that opening failed, and HandleForSegment deals with it. The check also
  // covers CreateFileMapping with PAGE_READWRITE on an existing name that is PAGE_READONLY.
  if (opened.segment && wantWrite &&
      static_cast<const MappingState*>(opened.segment->State())->protect != PAGE_READWRITE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  return HandleForSegment(opened, creating, [&](const SharedSegment::Opened& o) {
    return std::make_shared<FileMappingObject>(o.segment, wantWrite);
  });
}

// Checks a view request against the mapping; returns the length to map, or 0 with the error set.
size_t ViewLength(const FileMappingObject& mapping, DWORD access, uint64_t offset, size_t bytes) {
  uint64_t size = mapping.Segment()->DataSize();
  // The offset is tested first, so size - offset cannot wrap, and comparing bytes with the
  // remainder avoids the overflow that offset + bytes could have. With size 10000 and offset 4096,
  // up to 5904 bytes pass.
  if ((access & (FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY)) == 0 || offset >= size ||
      bytes > size - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (offset % static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) != 0) {
    SetLastError(ERROR_MAPPED_ALIGNMENT);
    return 0;
  }
  if (WantsWrite(access) && !mapping.Writable()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  // The offset is below the size here, so the result is at least 1 and 0 is free to mean failure.
  return bytes == 0 ? static_cast<size_t>(size - offset) : bytes;
}

}  // namespace

HANDLE CreateFileMapping(HANDLE file, DWORD protect, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                         std::string_view name) {
  if (file != INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  uint64_t size = Join(maximumSizeHigh, maximumSizeLow);
  if ((protect != PAGE_READWRITE && protect != PAGE_READONLY) || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto init = [&](void* state) { new (state) MappingState{protect}; };
  auto opened = name.empty() ? SharedSegment::CreateAnonymous(SharedSegment::Kind::FileMapping, size, init)
                             : SharedSegment::Create(name, SharedSegment::Kind::FileMapping, size, init);
  return HandleForMapping(opened, true, protect == PAGE_READWRITE);
}

HANDLE OpenFileMapping(DWORD desiredAccess, BOOL, std::string_view name) {
  return HandleForMapping(SharedSegment::Open(name, SharedSegment::Kind::FileMapping), false,
                          WantsWrite(desiredAccess));
}

void* MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
  auto object = LookupHandleAs<FileMappingObject>(mapping);
  if (!object) {
    return nullptr;
  }
  uint64_t offset = Join(offsetHigh, offsetLow);
  size_t length = ViewLength(*object, desiredAccess, offset, bytes);
  if (length == 0) {
    return nullptr;
  }
  bool copy = WantsCopy(desiredAccess);
  // A private copy is writable even through a read-only handle, as its writes do not reach the
  // shared memory.
  int protection = WantsWrite(desiredAccess) || copy ? PROT_READ | PROT_WRITE : PROT_READ;
  // The data starts DataOffset() bytes into the descriptor. mmap takes multiples of the page size,
  // so DataOffset() must be one too, besides the offset checked in ViewLength.
  void* base = mmap(nullptr, length, protection, copy ? MAP_PRIVATE : MAP_SHARED, object->Segment()->Fd(),
                    static_cast<off_t>(SharedSegment::DataOffset() + offset));
  if (base == MAP_FAILED) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  ViewTable::Instance().Add(base, length, object->Segment());
  return base;
}

BOOL UnmapViewOfFile(const void* base) {
  if (!ViewTable::Instance().Remove(base)) return FailWithError(ERROR_INVALID_ADDRESS);
  return TRUE;
}

}  // namespace win
