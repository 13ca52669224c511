// A program that leaves two task workers running as it ends, as a plug-in does when it is unloaded: one
// ends after 300 ms and then writes "ended" to the file named by the first argument, the other would run
// for ten minutes, far beyond the test's hang guard. Its static storage ends with the bounded wait for the
// workers.

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "common/sync_task/sync_workers.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string marker = argv[1];
  common::StartSyncWorker([marker] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream(marker) << "ended";
  });
  common::StartSyncWorker([] { std::this_thread::sleep_for(std::chrono::minutes(10)); });
  return 0;
}
