// A program that ends while asynchronous calls run, as a plug-in does when it is unloaded: two calls,
// held 300 ms once both have started, each add "ran " to the file named by the first argument; a third,
// queued behind them, would add "queued ". Every end would add "delivered ". Nothing reads the main
// thread's messages, and the module's static storage ends with the keeper cancelling and waiting.

#include <chrono>
#include <fstream>
#include <latch>
#include <mutex>
#include <string>
#include <thread>

#include "common/async_calls.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string marker = argv[1];
  static std::mutex writing;
  const auto append = [marker](const char* text) {
    std::lock_guard lock(writing);
    std::ofstream(marker, std::ios::app) << text;
  };
  static std::latch started(2);
  common::TAsyncCallsHelper& keeper = common::GetAsyncCallsHelper();
  for (int i = 0; i < 2; ++i) {
    common::AsyncCall(
        keeper,
        [append] {
          started.count_down();
          started.wait();
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          append("ran ");
        },
        [append] { append("delivered "); });
  }
  common::AsyncCall(keeper, [append] { append("queued "); }, [append] { append("delivered "); });
  started.wait();
  return 0;
}
