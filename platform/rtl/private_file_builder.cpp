#include "rtl/private_file_builder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "rtl/file_write_error.h"
#include "rtl/private_file.h"
#include "rtl/sync_path.h"

namespace rtl {

namespace {

namespace fs = std::filesystem;

// Temporary names are "." + target name (its first bytes, for a long one) + "." + process id + "." +
// counter + ".building"; companions (SQLite's journal) append to that.
constexpr char kBuildingMark[] = ".building";
// The most of the target's name a temporary name takes: with the dots, the process id, the counter, the
// mark and a companion's suffix it stays within a file name's 255 bytes however long the target's is.
constexpr size_t kMostNameInBuilding = 180;

// A failure on the way (the folder, the temporary file, a flush) is told as one to write the target: the
// file the person named.
template <typename Step>
void AsTargets(const std::string& target, Step step) {
  try {
    step();
  } catch (const EFileWriteError& e) {
    throw EFileWriteError(target, e.ErrorNumber());
  }
}

// The process id in a leftover's name, or 0 when the name is not one of ours.
pid_t BuilderOf(const std::string& name) {
  size_t mark = name.find(kBuildingMark);
  if (name.empty() || name[0] != '.' || mark == std::string::npos) return 0;
  size_t counterDot = name.rfind('.', mark - 1);
  if (counterDot == std::string::npos || counterDot == 0) return 0;
  size_t pidDot = name.rfind('.', counterDot - 1);
  if (pidDot == std::string::npos) return 0;
  std::string digits = name.substr(pidDot + 1, counterDot - pidDot - 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

bool IsGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

// Files of builders that no longer run: they were killed before they could clean up.
void RemoveLeftovers(const std::string& folder) {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    if (IsGone(BuilderOf(entry.path().filename().string()))) fs::remove(entry.path(), ignored);
  }
}

// The temporary file and the files named after it.
void RemoveBuilding(const std::string& building) {
  std::string folder = FolderOf(building);
  std::string prefix = fs::path(building).filename().string();
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), ignored);
  }
}

}  // namespace

PrivateFileBuilder::PrivateFileBuilder(std::string target) : target_(std::move(target)) {
  static std::atomic<unsigned> counter{0};
  std::string folder = FolderOf(target_);
  AsTargets(target_, [&] { CreatePrivateFolders(folder); });
  RemoveLeftovers(folder);
  const std::string name = fs::path(target_).filename().string();
  std::string stem = folder + "/." + name.substr(0, kMostNameInBuilding) + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    building_ = stem + std::to_string(counter++) + kBuildingMark;
    int fd = ::open(building_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    if (errno != EEXIST) throw EFileWriteError(target_, errno);
  }
  throw EFileWriteError(target_, EEXIST);
}

// After a publish only companions can be left (the temporary name is unlinked by then).
PrivateFileBuilder::~PrivateFileBuilder() { RemoveBuilding(building_); }

void PrivateFileBuilder::Write(std::string_view bytes) {
  int fd = ::open(building_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throw EFileWriteError(target_, errno);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      const int error = errno;
      ::close(fd);
      throw EFileWriteError(target_, error);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0) throw EFileWriteError(target_, errno);
}

bool PrivateFileBuilder::Publish() {
  AsTargets(target_, [&] { SyncPath(building_, O_RDONLY); });
  // A hard link fails when the name is taken, where a rename would replace the file under its users.
  if (::link(building_.c_str(), target_.c_str()) != 0) {
    if (errno == EEXIST) return false;
    throw EFileWriteError(target_, errno);
  }
  published_ = true;
  ::unlink(building_.c_str());
  AsTargets(target_, [&] { SyncPath(FolderOf(target_), O_RDONLY | O_DIRECTORY); });
  return true;
}

void PrivateFileBuilder::Replace() {
  AsTargets(target_, [&] { SyncPath(building_, O_RDONLY); });
  if (::rename(building_.c_str(), target_.c_str()) != 0) throw EFileWriteError(target_, errno);
  published_ = true;
  AsTargets(target_, [&] { SyncPath(FolderOf(target_), O_RDONLY | O_DIRECTORY); });
}

}  // namespace rtl
