// The copy every workbook export starts from: private from its first byte, and never in the place of a
// file or link that was there already.

#include "common/new_file_copy.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "rtl/tests/test_files.h"

namespace common {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(NewFileCopyTest, ACopyIsPrivateAndNeverTakesTheNameOfWhatIsThere) {
  rtl::testing::TempFolder folder;
  const std::string source = folder.File("模板.xlsx");
  const std::string other = folder.File("他人.xlsx");
  std::ofstream(source, std::ios::binary) << "template bytes";
  // The mode is asked for, not left to the user's mask.
  struct OpenMask {
    mode_t old = umask(0);
    ~OpenMask() { umask(old); }
  } openMask;
  struct Case {
    const char* name;
    std::function<void(const std::string& target)> place;  // what stands at the target before the copy
    bool copied;
  };
  const Case cases[] = {
      {"nothing", [](const std::string&) {}, true},
      {"a file", [](const std::string& target) { std::ofstream(target) << "someone's rows"; }, false},
      {"a link to a file", [&](const std::string& target) { fs::create_symlink(other, target); }, false},
      {"a dangling link", [&](const std::string& target) { fs::create_symlink(folder.File("无.xlsx"), target); },
       false},
  };
  for (const Case& c : cases) {
    std::ofstream(other) << "someone's rows";
    const std::string target = folder.File(std::string(c.name) + ".xlsx");
    c.place(target);
    EXPECT_EQ(CopyToNewFile(source, target), c.copied) << c.name;
    EXPECT_EQ(ReadAll(other), "someone's rows") << c.name;
    EXPECT_FALSE(fs::exists(folder.File("无.xlsx"))) << c.name;
    struct stat info{};
    ASSERT_EQ(lstat(target.c_str(), &info), 0) << c.name;
    if (c.copied) {
      EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
      EXPECT_EQ(ReadAll(target), "template bytes") << c.name;
    } else if (S_ISREG(info.st_mode)) {
      EXPECT_EQ(ReadAll(target), "someone's rows") << c.name;
    }
  }
  EXPECT_THROW(CopyToNewFile(folder.File("缺少.xlsx"), folder.File("新.xlsx")), std::exception);
  EXPECT_FALSE(fs::exists(folder.File("新.xlsx")));
}

}  // namespace
}  // namespace common
