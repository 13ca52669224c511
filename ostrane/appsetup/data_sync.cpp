/*
 * Flushes a descriptor's data with fdatasync, retrying when a signal interrupts it, and then tells
 * an optional observer guarded by a mutex.
 */
#include "ostrane/appsetup/data_sync.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace ostrane::appsetup {

namespace {

std::mutex observerMutex;
std::function<void(int)> flushObserver;

}  // namespace

bool FlushFileData(int fd) {
  int result;
  do {
    result = ::fdatasync(fd);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return false;
  // The observer runs under this lock, so it must not call back into either function.
  std::lock_guard lock(observerMutex);
  if (flushObserver) flushObserver(fd);
  return true;
}

void SetFlushObserverForTesting(std::function<void(int fd)> observer) {
  std::lock_guard lock(observerMutex);
  flushObserver = std::move(observer);
}

}  // namespace ostrane::appsetup
