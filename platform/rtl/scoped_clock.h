#pragma once
// Installs a clock for the lifetime of a scope and puts the previous one back on exit.
// Threads using the clock must have finished before the scope ends.

#include "rtl/clock.h"

namespace rtl {

class ScopedClock {
public:
  explicit ScopedClock(Clock& clock) : previous_(&CurrentClock()) { SetClock(&clock); }
  ~ScopedClock() { SetClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

private:
  Clock* previous_;
};

}  // namespace rtl
