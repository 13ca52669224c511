// Starts the child from wherever this program lies (the tests copy it to a folder without the child):
// prints whether the start succeeded, the virtual milliseconds it took and how often the starting thread
// went to sleep meanwhile; then writes one pipe log line,
// the first of this process, in the folder beside it. Given a file name, it stays (with whatever it
// started) until that file exists.

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "carravel/transport/pipe/pipe_channel.h"
#include "carravel/transport/pipe/pipe_log.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/thread_sleeps.h"
#include "rtl/virtual_clock.h"

int main(int argc, char** argv) {
  rtl::VirtualClock clock;
  rtl::SetClock(&clock);
  bool started = false;
  uint64_t sleeps = 0;
  {
    carravel::TServerPipeComm channel("PipeStartHelper");
    const uint64_t sleepsBefore = rtl::testing::SleepsOfThisThread();
    started = channel.StartUpSubProc("");
    sleeps = rtl::testing::SleepsOfThisThread() - sleepsBefore;
  }
  std::printf("%d %llu %llu\n", started ? 1 : 0, static_cast<unsigned long long>(clock.Elapsed()),
              static_cast<unsigned long long>(sleeps));
  std::fflush(stdout);
  if (argc > 1) {
    rtl::testing::AwaitFile(argv[1]);
  }
  carravel::PipeLog("helper line");
  rtl::SetClock(nullptr);
  return 0;
}
