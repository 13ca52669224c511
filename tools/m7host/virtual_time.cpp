#include "virtual_time.h"

#include <cmath>

#include "rtl/real_clock.h"
#include "rtl/virtual_clock.h"

namespace m7host {

void RunOnVirtualClock() {
  rtl::RealClock machine;
  const double local = machine.Now();
  const int utcOffsetMinutes = static_cast<int>(std::lround((local - machine.UtcNow()) * 24 * 60));
  // Never destroyed: the plug-ins' threads may wait on the clock until the process ends. The gateway
  // checks each post's date against its own time, which this start keeps close.
  static auto* clock = new rtl::VirtualClock(local, utcOffsetMinutes, machine.TickCount64());
  clock->AdvanceWhenIdle();
  rtl::SetClock(clock);
  [[maybe_unused]] static auto* mainThread = new rtl::VirtualClock::Participant(*clock);
}

}  // namespace m7host
