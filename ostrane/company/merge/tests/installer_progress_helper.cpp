// A test installer: writes its percentage into the progress block named after its own path, the values
// given as arguments one after the other (300 ms apart), then ends with exit code 0.

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "ostrane/company/merge/share_memory_file.h"
#include "win/file_mapping.h"

int main(int argc, char** argv) {
  ostrane::TShareMemoryFile block(ostrane::InstallerProgressMemName(argv[0]), win::FILE_MAP_WRITE,
                                  ostrane::kInstallerProgressSize);
  for (int i = 1; i < argc; ++i) {
    const std::string text = std::string("Per=") + argv[i] + ";";
    std::memcpy(block.Memory(), text.c_str(), text.size() + 1);
    block.Signal();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return 0;
}
