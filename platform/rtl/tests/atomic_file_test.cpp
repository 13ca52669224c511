/*
 * WriteFileAtomically is run on real files in a temporary folder, and contents, permission bits
 * and error texts are checked afterwards. Folder listings show whether a temporary file was left
 * behind. The write that fails half way runs in a child process, because its size limit and signal
 * setting apply to a whole process.
 */
#include "rtl/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <utility>

#include "rtl/exception.h"
#include "test_files.h"

namespace rtl {
namespace {

using namespace testing;  // the support headers of this folder

mode_t PermissionsOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // Keeps the permission bits with setuid, setgid and sticky, and drops the file type.
  return info.st_mode & 07777;
}

TEST(AtomicFileTest, ReplacesTheContentsKeepingPermissionsAndLeavesNoTemporaryFile) {
  TempFolder folder;
  std::string path = folder.File("settings.ini");
  WriteFileAtomically(path, "first");
  EXPECT_EQ(ReadBytes(path), "first");
  // umask can be read only by setting it, so the old value is put back at once. A mask of 022
  // makes the expected mode 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(PermissionsOf(path), 0666 & ~mask);

  ::chmod(path.c_str(), 0640);
  // The length is given because the text holds a NUL, at which a plain literal would end after
  // "sec".
  WriteFileAtomically(path, std::string("sec\0ond", 7));
  EXPECT_EQ(ReadBytes(path), std::string("sec\0ond", 7));
  EXPECT_EQ(PermissionsOf(path), 0640u);
  EXPECT_EQ(folder.Listing(), "settings.ini");
}

TEST(AtomicFileTest, ANewFileGetsTheModeAskedForAndAnExistingOneKeepsItsOwn) {
  TempFolder folder;
  std::string path = folder.File("sealed.pdf");
  WriteFileAtomically(path, "%PDF-", kPrivateFileMode);
  EXPECT_EQ(PermissionsOf(path), 0600u);
  // Asks for another mode on purpose: the existing file's 0600 has to win.
  WriteFileAtomically(path, "%PDF-1.4", kSharedFileMode);
  EXPECT_EQ(PermissionsOf(path), 0600u);
  EXPECT_EQ(ReadBytes(path), "%PDF-1.4");
}

TEST(AtomicFileTest, FailuresRaiseNamingTheFileAndLeaveNoTemporaryFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("dir"));
  // The first target lacks its parent folder; the second is itself a folder.
  const std::pair<std::string, std::string> targets[] = {{folder.File("no/such/folder.txt"), "文件夹不存在"},
                                                          {folder.File("dir"), "已有同名的文件夹"}};
  for (const auto& [target, reason] : targets) {
    try {
      WriteFileAtomically(target, "x");
      ADD_FAILURE() << target << " was written";
    } catch (const EFileError& e) {
      EXPECT_EQ(e.what(), "无法写入文件\"" + target + "\"（" + reason + "）。");
    }
  }
  EXPECT_EQ(folder.Listing(), "dir");
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("dir")));
}

// Run in a child: a file size limit makes the write of the temporary file fail half way, as a full
// disk would. Exits 7 when the write raised EFileError.
[[noreturn]] void WriteUnderASizeLimit(const std::string& path) {
  // By default SIGXFSZ kills the process; ignored, it lets the write fail with an error that can
  // be raised.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  limit.rlim_cur = 4096;
  limit.rlim_max = RLIM_INFINITY;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  try {
    WriteFileAtomically(path, std::string(100000, 'n'));
  } catch (const EFileError&) {
    // _Exit skips destructors and exit handlers, which belong to the parent test run.
    std::_Exit(7);
  }
  std::_Exit(0);
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileWhole) {
  TempFolder folder;
  std::string path = folder.File("data.txt");
  WriteBytes(path, "old contents");
  // Code 7 proves that the write raised, so the checks below do look at a failed write.
  EXPECT_EXIT(WriteUnderASizeLimit(path), ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(ReadBytes(path), "old contents");
  EXPECT_EQ(folder.Listing(), "data.txt");
}

}  // namespace
}  // namespace rtl
