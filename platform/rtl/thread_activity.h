#pragma once
// Whether the other threads of this process wait, as the kernel sees them: the virtual clock moves only
// then, and a test waits for it when a thread must have reached its wait before the test goes on.

#include <cstdint>
#include <vector>

namespace rtl {

// Every thread of the process but the caller is blocked (asleep until something wakes it) at two readings
// of the kernel's thread list, and none ran in between, so none woke another meanwhile. Threads in
// mayWake (a clock's waiters, which wake for a short slice now and then) need only be blocked at both.
// A thread that runs, is runnable on a loaded machine, is in disk I/O, is stopped or sleeps for a time
// (it will run again by itself) is not blocked. The threads of the processes in alsoProcesses (children
// the test talks to) count as well.
bool OtherThreadsBlocked(const std::vector<uint32_t>& mayWake = {}, const std::vector<int>& alsoProcesses = {});

// Waits until OtherThreadsBlocked(); false after limitMs of real time, a guard against a thread that never
// reaches a wait.
bool WaitUntilOtherThreadsBlock(uint32_t limitMs = 60000, const std::vector<int>& alsoProcesses = {});

}  // namespace rtl
