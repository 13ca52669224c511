// A named mapping, mutex or event whose name in /dev/shm holds something that is not the user's alone (a
// file another local user made first, one open to others, a link, a pipe) is refused with
// ERROR_ACCESS_DENIED and left as it was: nothing of the user's is written into it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "peer_process.h"
#include "scratch_folder.h"
#include "win/event.h"
#include "win/file_mapping.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/mutex.h"

namespace win {
namespace {

using testing::ReadWholeFile;
using testing::SharedMemoryPath;
using testing::StartPeer;
using testing::UniqueName;
using testing::WaitPeer;

// Another local user: nobody.
constexpr uid_t kOtherUser = 65534;
const size_t kPageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
const char* const kNeedsRoot = "a file of another owner can be made only as root (the suite runs as root in CI)";

enum class Planted { File, Link, Pipe };

struct PlantedCase {
  const char* what;
  Planted kind;
  bool otherOwner;
  mode_t mode;
};

void PrintTo(const PlantedCase& planted, std::ostream* out) { *out << planted.what; }

// Makes the planted object at path (a link points at a private file of the user's in scratch); false with
// errno when it cannot.
bool Plant(const PlantedCase& planted, const std::string& path, const testing::ScratchFolder& scratch) {
  if (planted.kind == Planted::Link) {
    return symlink(scratch.Write("private-target", std::string(kPageSize, '\0')).c_str(), path.c_str()) == 0;
  }
  if (planted.kind == Planted::Pipe) {
    return mkfifo(path.c_str(), planted.mode) == 0 && chmod(path.c_str(), planted.mode) == 0;
  }
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string zeros(kPageSize, '\0');
  bool made = write(fd, zeros.data(), zeros.size()) == static_cast<ssize_t>(zeros.size()) &&
              fchmod(fd, planted.mode) == 0 && (!planted.otherOwner || fchown(fd, kOtherUser, kOtherUser) == 0);
  close(fd);
  return made;
}

// The calls that meet a name held by another: each opens or creates one kind of object.
const std::vector<std::pair<const char*, std::function<HANDLE(const std::string&)>>>& Openers() {
  static const std::vector<std::pair<const char*, std::function<HANDLE(const std::string&)>>> openers = {
      {"CreateFileMapping",
       [](const std::string& name) { return CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 4096, name); }},
      {"OpenFileMapping", [](const std::string& name) { return OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name); }},
      {"CreateMutex", [](const std::string& name) { return CreateMutex(FALSE, "LOCK_" + name); }},
      {"OpenMutex", [](const std::string& name) { return OpenMutex(MUTEX_ALL_ACCESS, FALSE, "LOCK_" + name); }},
      {"CreateEvent", [](const std::string& name) { return CreateEvent(FALSE, FALSE, "EVT_" + name); }},
      {"OpenEvent", [](const std::string& name) { return OpenEvent(EVENT_ALL_ACCESS, FALSE, "EVT_" + name); }},
  };
  return openers;
}

class PlantedSegmentTest : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedSegmentTest, EveryKindOfObjectRefusesTheNameAndLeavesItAlone) {
  const PlantedCase& planted = GetParam();
  if (planted.otherOwner && geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const testing::ScratchFolder scratch;
  const std::string name = UniqueName("planted");
  std::vector<std::string> paths;
  for (const char* prefix : {"", "LOCK_", "EVT_"}) {
    paths.push_back(SharedMemoryPath(prefix + name));
    ASSERT_TRUE(Plant(planted, paths.back(), scratch)) << paths.back() << ": " << std::strerror(errno);
  }
  for (const auto& [call, open] : Openers()) {
    SetLastError(ERROR_SUCCESS);
    const HANDLE handle = open(name);
    EXPECT_EQ(handle, 0u) << call;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << call;
    if (handle != 0) CloseHandle(handle);
  }
  for (const std::string& path : paths) {
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0) << path << " is left where it was";
    if (planted.kind == Planted::File) {
      EXPECT_EQ(ReadWholeFile(path), std::string(kPageSize, '\0')) << path << " is not written";
      EXPECT_EQ(info.st_mode & 07777, planted.mode) << path;
    }
    unlink(path.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedSegmentTest,
    ::testing::Values(PlantedCase{"another user's, open to all", Planted::File, true, 0666},
                      PlantedCase{"another user's, private to them", Planted::File, true, 0600},
                      PlantedCase{"the user's, open to all", Planted::File, false, 0666},
                      PlantedCase{"the user's, readable by the group", Planted::File, false, 0640},
                      PlantedCase{"a link to a private file of the user's", Planted::Link, false, 0777},
                      PlantedCase{"a pipe of the user's", Planted::Pipe, false, 0600}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return "Case" + std::to_string(info.index); });

// Hands the object to another user, as if that user had made it first: owner nobody, open to all.
void GiveAway(const std::string& name) {
  const int fd = open(SharedMemoryPath(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  ASSERT_GE(fd, 0) << name;
  EXPECT_EQ(fchown(fd, kOtherUser, kOtherUser), 0);
  EXPECT_EQ(fchmod(fd, 0666), 0);
  close(fd);
}

// Another process of the user (the victim, which finds the objects existing, as a host starting second
// does) refuses the other user's mapping, lock and event, though they are whole objects it could use:
// the text it would write never reaches the mapping.
TEST(PlantedSegmentPeerTest, AnotherProcessRefusesWholeObjectsOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << kNeedsRoot;
  const std::string name = UniqueName("given-away");
  const HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 4096, name);
  const HANDLE lock = CreateMutex(FALSE, "LOCK_" + name);
  const HANDLE written = CreateEvent(FALSE, FALSE, "EVT_" + name);
  ASSERT_NE(mapping, 0u);
  ASSERT_NE(lock, 0u);
  ASSERT_NE(written, 0u);
  for (const char* prefix : {"", "LOCK_", "EVT_"}) GiveAway(prefix + name);
  auto* block = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(block, nullptr);

  EXPECT_EQ(WaitPeer(StartPeer({"write", name, "the company's name"})), 3) << "the peer's opens fail";
  EXPECT_EQ(block[0], '\0');

  UnmapViewOfFile(block);
  for (HANDLE handle : {mapping, lock, written}) CloseHandle(handle);
}

}  // namespace
}  // namespace win
