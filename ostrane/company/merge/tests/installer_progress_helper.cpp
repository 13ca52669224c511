// A test installer: writes its percentage into the progress block named after its own path, the values
// given as arguments one after the other, then ends with exit code 0. Before the next value it waits
// until the runner has read the block: the runner looks at the block, then answers the messages sent to
// its receiving window, in turn; so a value written before two answered messages has been looked at.

#include <cstdlib>
#include <cstring>
#include <string>

#include "ostrane/company/merge/share_memory_file.h"
#include "ostrane/company/merge/silent_setup.h"
#include "win/file_mapping.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace {

// Two of the runner's rounds, each ending as it answers a message.
void AwaitTwoRounds(win::HWND receiver) {
  for (int round = 0; round < 2; ++round) win::SendMessage(receiver, win::WM_NULL, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  ostrane::TShareMemoryFile block(ostrane::InstallerProgressMemName(argv[0]), win::FILE_MAP_WRITE,
                                  ostrane::kInstallerProgressSize);
  const char* receiverText = std::getenv(ostrane::kSetupProgressVariable);
  const auto receiver = static_cast<win::HWND>(receiverText != nullptr ? std::strtoull(receiverText, nullptr, 10) : 0);
  for (int i = 1; i < argc; ++i) {
    const std::string text = std::string("Per=") + argv[i] + ";";
    std::memcpy(block.Memory(), text.c_str(), text.size() + 1);
    block.Signal();
    AwaitTwoRounds(receiver);
  }
  return 0;
}
