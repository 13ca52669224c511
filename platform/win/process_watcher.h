#pragma once
// A thread of its own that waits for the processes being watched to end (on their pidfds) and marks
// each ProcessObject ended. It holds each object until then, so a child is collected even when every
// handle to it was closed.

#include <memory>

#include "win/process_object.h"

namespace win {

void WatchProcess(std::shared_ptr<ProcessObject> process);

}  // namespace win
