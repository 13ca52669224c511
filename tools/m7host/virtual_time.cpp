#include "virtual_time.h"

#include <cmath>
#include <cstdint>

#include "rtl/real_clock.h"
#include "rtl/virtual_clock.h"

namespace m7host {

namespace {

// The gateway refuses a post dated more than five minutes off its own clock; a long run (the sweep of
// every view) waits longer than that in virtual time, so the clock stays well within it of real time.
constexpr uint64_t kLeadBoundMs = 2 * 60 * 1000;

}  // namespace

void RunOnVirtualClock() {
  rtl::RealClock machine;
  const double local = machine.Now();
  const int utcOffsetMinutes = static_cast<int>(std::lround((local - machine.UtcNow()) * 24 * 60));
  // Never destroyed: the plug-ins' threads may wait on the clock until the process ends. The gateway
  // checks each post's date against its own time, which this start keeps close.
  static auto* clock = new rtl::VirtualClock(local, utcOffsetMinutes, machine.TickCount64());
  clock->BoundLead(kLeadBoundMs);
  rtl::SetClock(clock);
  [[maybe_unused]] static auto* mainThread = new rtl::VirtualClock::Participant(*clock);
}

}  // namespace m7host
