#pragma once
// Flushing a file's data to disk before anything that relies on it is written: a download's state file
// records only bytes that are on disk. A test may watch the flushes, in order, through the observer.

#include <functional>

namespace ostrane::appsetup {

// fdatasync; false with errno set when it fails.
bool FlushFileData(int fd);
// Called after each successful flush with its descriptor; an empty function removes it.
void SetFlushObserverForTesting(std::function<void(int fd)> observer);

}  // namespace ostrane::appsetup
