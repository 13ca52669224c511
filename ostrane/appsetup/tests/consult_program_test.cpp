// The consultation program's start: its parameters written private and whole, an older running copy
// ended, and only a regular file of the host folder started.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ostrane/appsetup/consult_program.h"
#include "ostrane/appsetup/tests/spawned_program.h"
#include "rtl/tests/test_files.h"
#include "win/binary_name.h"

namespace ostrane {
namespace {

namespace fs = std::filesystem;

TEST(ConsultProgramTest, ParamsAreReplacedWholeAndPrivate) {
  rtl::testing::TempFolder folder;
  const std::string host = folder.Path() + "/";
  fs::create_directories(host + "Ombreth");
  // The older text is longer than the new one, so writing over it in place would leave a tail that
  // the comparison below catches. Its mode is open to other users and must come out as 0600.
  std::ofstream(host + "Ombreth/params.dat") << "an older and longer text";
  fs::permissions(host + "Ombreth/params.dat", fs::perms(0644));
  ASSERT_TRUE(WriteConsultParams(host, "p=abc%2F&encryptLanguage=0"));
  EXPECT_EQ(rtl::testing::ReadBytes(host + "Ombreth/params.dat"), "p=abc%2F&encryptLanguage=0");
  struct stat info{};
  stat((host + "Ombreth/params.dat").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ConsultProgramTest, TheRunningCopyEndsAndTheProgramStartsAnew) {
  rtl::testing::TempFolder folder;
  const std::string host = folder.Path() + "/";
  // A sleeping program under the consultation program's own name and path serves as the older copy
  // and also as the program started anew. The first process must be gone even though the file is
  // the same.
  const std::string program = testing::CopySleepProgram(host + win::ProgramFileName(kConsultProgram));
  testing::SpawnedProgram older("exec \"$1\" 30", {program}, program);
  ASSERT_TRUE(older.Running());
  EXPECT_TRUE(StartConsultProgram(host));
  EXPECT_FALSE(older.Running());
}

TEST(ConsultProgramTest, OnlyARegularFileOfTheHostFolderStarts) {
  rtl::testing::TempFolder folder;
  const std::string host = folder.Path() + "/";
  EXPECT_FALSE(StartConsultProgram(host));  // missing
  // The link points to a program that can run, so the refusal is due to the link itself and not to
  // a missing target.
  fs::create_symlink("/bin/true", host + win::ProgramFileName(kConsultProgram));
  EXPECT_FALSE(StartConsultProgram(host));  // a link
  fs::remove(host + win::ProgramFileName(kConsultProgram));
  // The name is right and something exists there, so a plain test for existence would not be
  // enough.
  fs::create_directory(host + win::ProgramFileName(kConsultProgram));
  EXPECT_FALSE(StartConsultProgram(host));  // a folder
}

}  // namespace
}  // namespace ostrane
