// Feltrim, the company-manager library. The portal calls only its upgrade check "UpgradeApp" with a
// parameter buffer; here the check records each call's parameters (one line per call) in
// "Log/feltrim_upgrade.log" beside the program, and finds nothing to upgrade.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "win/path.h"

namespace {

constexpr size_t kParameterLimit = 10240;

void Record(const std::string& line) {
  const std::string folder = win::ApplicationFolder() + "Log";
  ::mkdir(folder.c_str(), 0700);
  const std::string file = folder + "/feltrim_upgrade.log";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// 0: no upgrade needed. The buffer's text is read up to its terminating zero, at most 10240 bytes.
extern "C" __attribute__((visibility("default"))) int UpgradeApp(char* buffer) {
  if (buffer == nullptr) return 0;
  Record("UpgradeApp " + std::string(buffer, ::strnlen(buffer, kParameterLimit)));
  return 0;
}
