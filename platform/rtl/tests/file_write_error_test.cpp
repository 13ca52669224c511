#include "rtl/file_write_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "rtl/private_file_builder.h"
#include "rtl/tests/child_process.h"
#include "rtl/tests/test_files.h"

namespace {

using rtl::testing::TempFolder;
using rtl::testing::WriteBytes;

TEST(FileWriteErrorTest, TheReasonInTheClerksWordsForEachErrorNumber) {
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {EACCES, "无法写入文件\"/tmp/只读/名单.xlsx\"（没有写入权限）。"},
      {EPERM, "无法写入文件\"/tmp/只读/名单.xlsx\"（没有写入权限）。"},
      {ENOSPC, "无法写入文件\"/tmp/只读/名单.xlsx\"（磁盘空间不足）。"},
      {EDQUOT, "无法写入文件\"/tmp/只读/名单.xlsx\"（磁盘空间不足）。"},
      {ENOENT, "无法写入文件\"/tmp/只读/名单.xlsx\"（文件夹不存在）。"},
      {ENOTDIR, "无法写入文件\"/tmp/只读/名单.xlsx\"（文件夹不存在）。"},
      {EROFS, "无法写入文件\"/tmp/只读/名单.xlsx\"（文件夹只读）。"},
      {EISDIR, "无法写入文件\"/tmp/只读/名单.xlsx\"（已有同名的文件夹）。"},
      {EIO, "无法写入文件\"/tmp/只读/名单.xlsx\"（系统错误 5）。"},
      {0, "无法写入文件\"/tmp/只读/名单.xlsx\"。"},
  };
  for (const auto& c : cases) {
    const rtl::EFileWriteError raised("/tmp/只读/名单.xlsx", c.error);
    EXPECT_EQ(raised.what(), std::string(c.text)) << c.error;
    EXPECT_EQ(raised.Path(), "/tmp/只读/名单.xlsx");
    EXPECT_EQ(raised.ErrorNumber(), c.error);
  }
}

// What the builder raises, in a forked child that is not root (root may write anywhere).
std::string BuilderFailureAsNobody(const std::string& target) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  rtl::testing::ChildProcess child([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
    try {
      rtl::PrivateFileBuilder building(target);
    } catch (const rtl::EFileWriteError& e) {
      const std::string text = e.what();
      return ::write(pipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    return false;
  });
  ::close(pipe[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  return child.Wait() == 0 ? text : "the child raised nothing: " + text;
}

// A folder in /tmp itself, which every user may pass through (the suite's own temporary folder is the
// runner's alone, so nobody could not even reach a folder in it).
class OpenTempFolder {
public:
  OpenTempFolder() {
    char name[] = "/tmp/m7-write-error.XXXXXX";
    if (::mkdtemp(name) != nullptr && ::chmod(name, 0755) == 0) path_ = name;
  }
  ~OpenTempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// A failed build names the file the person chose, never the temporary file beside it.
TEST(FileWriteErrorTest, TheBuilderNamesTheTargetAndTheReason) {
  const OpenTempFolder open;
  ASSERT_FALSE(open.Path().empty());
  const std::string readOnly = open.Path() + "/只读";
  ASSERT_EQ(::mkdir(readOnly.c_str(), 0555), 0);
  EXPECT_EQ(BuilderFailureAsNobody(readOnly + "/名单.xlsx"), "无法写入文件\"" + readOnly + "/名单.xlsx\"（没有写入权限）。");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0755), 0);  // so that the folder can be removed

  TempFolder folder;

  WriteBytes(folder.File("plain"), "a file, not a folder");
  for (const std::string& target : {folder.File("plain/名单.xlsx"), folder.File("plain/sub/名单.xlsx")}) {
    try {
      rtl::PrivateFileBuilder building(target);
      ADD_FAILURE() << target << " was built";
    } catch (const rtl::EFileWriteError& e) {
      EXPECT_EQ(e.what(), "无法写入文件\"" + target + "\"（文件夹不存在）。");
    }
  }
}

}  // namespace
