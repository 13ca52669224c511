/*
 * Tests shared memory blocks, named and unnamed, inside one process and together with helper
 * processes. A named block lives as long as some handle or view holds it, so the tests release
 * both and then use SegmentExists to see whether the name has gone. Helper processes get a command
 * and a name as arguments and meet the test through named events and a mutex, with waits limited
 * by kHangGuardMs. A failed create or open gives 0; INVALID_HANDLE_VALUE is passed as the file to
 * ask for memory without a file behind it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "peer_process.h"
#include "rtl/tests/real_time.h"
#include "win/event.h"
#include "win/file_mapping.h"
#include "win/kernel_object.h"
#include "win/mutex.h"
#include "win/wait.h"

using namespace win;
using namespace win::testing;

namespace {

// Asked at run time because page sizes differ between machines, and view offsets must fit them.
const DWORD kPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
// Two pages let a view start at an aligned offset other than 0: with 4096-byte pages the block has
// 8192 bytes and the second page starts at 4096.
const DWORD kBlockSize = 2 * kPageSize;

// Works for mutexes and events as well as mappings, since the tests look up their names through
// the same path function. Any failure of stat counts as absent.
bool SegmentExists(const std::string& name) {
  struct stat info {};
  return stat(SharedMemoryPath(name).c_str(), &info) == 0;
}

TEST(FileMappingTest, PeerProcessWritesUnderTheLockAndSignalsTheEvent) {
  std::string name = UniqueName("block");
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize, name);
  // The peer is told only the bare name, so the "LOCK_" and "EVT_" prefixes have to match the ones
  // it uses.
  HANDLE lock = CreateMutex(FALSE, "LOCK_" + name);
  HANDLE written = CreateEvent(FALSE, FALSE, "EVT_" + name);
  ASSERT_NE(mapping, 0u);
  ASSERT_NE(lock, 0u);
  ASSERT_NE(written, 0u);
  // A length of 0 maps everything from the offset to the end of the block.
  auto* block = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], '\0');

  // Started only once the mapping, mutex and event exist, so the peer cannot look for them too
  // early.
  pid_t peer = StartPeer({"write", name, "text from the other side"});
  ASSERT_GT(peer, 0);
  // The event comes first, then the lock. Taking the lock first could shut the peer out of its
  // write while this side waits for the event that follows it.
  ASSERT_EQ(WaitForSingleObject(written, rtl::testing::kHangGuardMs), WAIT_OBJECT_0);
  ASSERT_EQ(WaitForSingleObject(lock, rtl::testing::kHangGuardMs), WAIT_OBJECT_0);
  EXPECT_STREQ(block, "text from the other side");
  ReleaseMutex(lock);
  // The peer must have ended before the segments are checked below, because its own handles would
  // keep them alive.
  EXPECT_EQ(WaitPeer(peer), 0);

  EXPECT_TRUE(UnmapViewOfFile(block));
  for (HANDLE handle : {mapping, lock, written}) {
    EXPECT_TRUE(CloseHandle(handle));
  }
  EXPECT_FALSE(SegmentExists(name));
  EXPECT_FALSE(SegmentExists("LOCK_" + name));
  EXPECT_FALSE(SegmentExists("EVT_" + name));
}

TEST(FileMappingTest, HandlesOfOneNameShareTheBlockWithTheirAccess) {
  std::string name = UniqueName("views");
  HANDLE created = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize, name);
  ASSERT_NE(created, 0u);
  HANDLE again = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 100, name);
  ASSERT_NE(again, 0u);
  // The call succeeds although the name is taken; the last error is what tells an existing block
  // from a new one, so it is read before the next call.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE reader = OpenFileMapping(FILE_MAP_READ, FALSE, name);
  ASSERT_NE(reader, 0u);

  auto* writable = static_cast<char*>(MapViewOfFile(created, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(writable, nullptr);
  // The text takes 11 bytes with its zero, so it fits in the last 16 bytes of the block.
  std::strcpy(writable + kBlockSize - 16, "at the end");
  // The second Create got the existing block with its own size, not 100 bytes.
  auto* whole = static_cast<char*>(MapViewOfFile(again, FILE_MAP_ALL_ACCESS, 0, 0, kBlockSize));
  ASSERT_NE(whole, nullptr);
  EXPECT_STREQ(whole + kBlockSize - 16, "at the end");
  // This view starts one page in, so its last 16 bytes are also the block's last: with 4096-byte
  // pages, 4096 + 4080 = 8192 - 16.
  auto* secondPage = static_cast<char*>(MapViewOfFile(reader, FILE_MAP_READ, 0, kPageSize, 0));
  ASSERT_NE(secondPage, nullptr);
  EXPECT_STREQ(secondPage + kPageSize - 16, "at the end");

  EXPECT_EQ(MapViewOfFile(reader, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // A copy view is allowed on a read-only handle because its writes go to private pages.
  auto* copy = static_cast<char*>(MapViewOfFile(reader, FILE_MAP_COPY, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  copy[0] = 'x';  // a private copy: the block does not change
  EXPECT_EQ(writable[0], '\0');

  for (void* view : {static_cast<void*>(writable), static_cast<void*>(whole), static_cast<void*>(secondPage),
                     static_cast<void*>(copy)}) {
    EXPECT_TRUE(UnmapViewOfFile(view));
  }
  for (HANDLE handle : {created, again, reader}) {
    EXPECT_TRUE(CloseHandle(handle));
  }
}

TEST(FileMappingTest, BlockLivesUntilTheLastHandleAndView) {
  std::string name = UniqueName("life");
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize, name);
  ASSERT_NE(mapping, 0u);
  struct stat info {};
  ASSERT_EQ(stat(SharedMemoryPath(name).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  // This was the only handle, so from here on the view alone holds the block.
  ASSERT_TRUE(CloseHandle(mapping));
  HANDLE reopened = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);  // the view keeps it alive
  ASSERT_NE(reopened, 0u);
  EXPECT_TRUE(CloseHandle(reopened));
  EXPECT_TRUE(UnmapViewOfFile(view));

  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(SegmentExists(name));
}

TEST(FileMappingTest, PeerThatCrashesLeavesNoSegmentBehind) {
  std::string name = UniqueName("crash");
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize, name);
  ASSERT_NE(mapping, 0u);
  pid_t peer = StartPeer({"crash", name});
  ASSERT_GT(peer, 0);
  ASSERT_EQ(WaitPeer(peer), 0);
  // The segment is still there because this process holds it. The ended peer must not count as a
  // holder, or the close below would leave the segment behind.
  EXPECT_TRUE(SegmentExists(name));
  CloseHandle(mapping);
  EXPECT_FALSE(SegmentExists(name));
}

// A creator that takes its time (a large mapping on a loaded machine) against one that dies while setting up.
class SlowCreatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // These events reset themselves, so one SetEvent lets one wait pass; that is why go_ can be
    // used for two separate steps.
    busy_ = CreateEvent(FALSE, FALSE, "BUSY_" + name_);
    go_ = CreateEvent(FALSE, FALSE, "GO_" + name_);
    made_ = CreateEvent(FALSE, FALSE, "MADE_" + name_);
    ASSERT_TRUE(busy_ && go_ && made_);
    peer_ = StartPeer({"slow-create", name_});
    ASSERT_GT(peer_, 0);
    // After this wait the peer is in the middle of creating the mapping, which is the state the
    // test bodies start from.
    ASSERT_EQ(WaitForSingleObject(busy_, rtl::testing::kHangGuardMs), WAIT_OBJECT_0);
  }
  void TearDown() override {
    // The bodies set peer_ to -1 once they have waited for the peer. The check matters: the old id
    // may belong to another process by then, and kill with -1 would signal every process the user
    // may signal.
    if (peer_ > 0 && kill(peer_, SIGKILL) == 0) {
      WaitPeer(peer_);  // a test that failed half-way leaves no waiting peer
    }
    for (HANDLE handle : {busy_, go_, made_}) {
      CloseHandle(handle);
    }
  }

  // The fixture is built anew for each test, so each one gets a name of its own.
  std::string name_ = UniqueName("slow");
  HANDLE busy_ = 0;
  HANDLE go_ = 0;
  HANDLE made_ = 0;
  pid_t peer_ = -1;
};

TEST_F(SlowCreatorTest, LiveCreatorKeepsItsNameHoweverLongItTakes) {
  // A mapping still being set up is reported as missing. This attempt must not take the name from
  // its live creator, or the open after made_ would fail.
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name_), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  SetEvent(go_);
  ASSERT_EQ(WaitForSingleObject(made_, rtl::testing::kHangGuardMs), WAIT_OBJECT_0);

  HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name_);
  ASSERT_NE(mapping, 0u);
  auto* block = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "made slowly");
  // The first signal let the peer finish the mapping, and this one lets it exit. In between it
  // stays alive and holds the block until this process has its own handle.
  SetEvent(go_);
  EXPECT_EQ(WaitPeer(peer_), 0);
  peer_ = -1;
  UnmapViewOfFile(block);
  CloseHandle(mapping);
  EXPECT_FALSE(SegmentExists(name_));
}

TEST_F(SlowCreatorTest, CreatorKilledWhileSettingUpLeavesTheNameFree) {
  kill(peer_, SIGKILL);
  // WaitPeer gives -1 for a peer ended by a signal. Waiting also makes sure that the process is
  // gone before its name is checked.
  EXPECT_EQ(WaitPeer(peer_), -1);
  peer_ = -1;
  EXPECT_FALSE(SegmentExists(name_));
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize, name_);
  ASSERT_NE(mapping, 0u);
  // A block left over from the killed creator would show as ERROR_ALREADY_EXISTS.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(mapping);
}

TEST(FileMappingTest, UnnamedMappingIsPrivateToItsHandles) {
  HANDLE first = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize);
  HANDLE second = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  auto* a = static_cast<char*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  // Two views of one mapping share memory even at different addresses and with different access.
  auto* a2 = static_cast<char*>(MapViewOfFile(first, FILE_MAP_READ, 0, 0, 0));
  auto* b = static_cast<char*>(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_TRUE(a && a2 && b);
  std::strcpy(a, "first");
  EXPECT_STREQ(a2, "first");
  EXPECT_EQ(b[0], '\0');
  for (void* view : {static_cast<void*>(a), static_cast<void*>(a2), static_cast<void*>(b)}) {
    UnmapViewOfFile(view);
  }
  CloseHandle(first);
  CloseHandle(second);
}

TEST(FileMappingTest, BadRequestsFailWithTheirErrors) {
  std::string name = UniqueName("bad");
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, kBlockSize, name);
  HANDLE readOnly = CreateFileMapping(INVALID_HANDLE_VALUE, PAGE_READONLY, 0, kBlockSize, name + "-ro");
  // The event and the read-only mapping occupy names that the rows below try to use for a
  // read-write mapping.
  HANDLE event = CreateEvent(TRUE, FALSE, name + "-event");
  ASSERT_NE(mapping, 0u);
  ASSERT_NE(readOnly, 0u);
  ASSERT_NE(event, 0u);

  struct CreateCase {
    HANDLE file;
    DWORD protect;
    DWORD sizeLow;
    std::string name;
    DWORD error;
  };
  // In order: a handle that is no file, no size without a file to take it from, an unsupported
  // protection, a name held by another kind of object, and an existing block that allows only
  // reading.
  for (const auto& c : {CreateCase{event, PAGE_READWRITE, 10, "", ERROR_INVALID_HANDLE},
                        CreateCase{INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, "", ERROR_INVALID_PARAMETER},
                        CreateCase{INVALID_HANDLE_VALUE, 0x40 /* PAGE_EXECUTE_READWRITE */, 10, "",
                                   ERROR_INVALID_PARAMETER},
                        CreateCase{INVALID_HANDLE_VALUE, PAGE_READWRITE, 10, name + "-event", ERROR_INVALID_HANDLE},
                        CreateCase{INVALID_HANDLE_VALUE, PAGE_READWRITE, 10, name + "-ro", ERROR_ACCESS_DENIED}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateFileMapping(c.file, c.protect, 0, c.sizeLow, c.name), 0u);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name + "-missing"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name + "-ro"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  struct ViewCase {
    HANDLE mapping;
    DWORD access;
    DWORD offset;
    size_t bytes;
    DWORD error;
  };
  // Offset 100 is not on a page boundary. One byte more than the block is too long, and an offset
  // equal to the block's size leaves nothing to map. Access 0 asks for nothing, and a read-only
  // mapping gives no writable view.
  for (const auto& c : {ViewCase{event, FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
                        ViewCase{0, FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
                        ViewCase{mapping, FILE_MAP_READ, 100, 0, ERROR_MAPPED_ALIGNMENT},
                        ViewCase{mapping, FILE_MAP_READ, 0, kBlockSize + 1, ERROR_INVALID_PARAMETER},
                        ViewCase{mapping, FILE_MAP_READ, kBlockSize, 0, ERROR_INVALID_PARAMETER},
                        ViewCase{mapping, 0, 0, 0, ERROR_INVALID_PARAMETER},
                        ViewCase{readOnly, FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(MapViewOfFile(c.mapping, c.access, 0, c.offset, c.bytes), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // The address of a local variable never came from MapViewOfFile, so there is no view to release.
  int local = 0;
  EXPECT_FALSE(UnmapViewOfFile(&local));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
  EXPECT_FALSE(UnmapViewOfFile(nullptr));

  for (HANDLE handle : {mapping, readOnly, event}) {
    CloseHandle(handle);
  }
}

}  // namespace
