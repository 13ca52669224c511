#include "rtl/private_file_builder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "rtl/exception.h"
#include "rtl/tests/child_process.h"
#include "rtl/tests/test_files.h"

namespace {

using rtl::testing::ReadBytes;
using rtl::testing::TempFolder;
using rtl::testing::WriteBytes;

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

TEST(PrivateFileTest, OwnerOnlyFileInOwnerOnlyFoldersAndNoReplacing) {
  TempFolder folder;
  std::string target = folder.File("a/b/file.db");
  {
    rtl::PrivateFileBuilder first(target);
    EXPECT_EQ(ModeOf(first.BuildingPath()), 0600u);
    WriteBytes(first.BuildingPath(), "first");
    rtl::PrivateFileBuilder second(target);
    WriteBytes(second.BuildingPath(), "second");
    EXPECT_TRUE(first.Publish());
    EXPECT_FALSE(second.Publish());  // the name is taken: the first file stays
  }
  EXPECT_EQ(ReadBytes(target), "first");
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(ModeOf(folder.File("a")), 0700u);
  EXPECT_EQ(ModeOf(folder.File("a/b")), 0700u);
  // Neither builder left anything but the published file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("a/b")), {}), 1);
}

// A name as long as the file system takes is built under a temporary name it takes too.
TEST(PrivateFileTest, ANameAtTheFileSystemsLimitIsPublished) {
  TempFolder folder;
  const std::string target = folder.File(std::string(251, 'n') + ".pdf");
  {
    rtl::PrivateFileBuilder building(target);
    WriteBytes(building.BuildingPath(), "long");
    EXPECT_TRUE(building.Publish());
  }
  EXPECT_EQ(ReadBytes(target), "long");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// A file rewritten whole replaces the name itself: a symbolic link there goes, the file it named stays.
TEST(PrivateFileTest, ReplaceRenamesOverAFileOrALinkWithoutWritingThroughIt) {
  TempFolder folder;
  const std::string elsewhere = folder.File("elsewhere.txt");
  WriteBytes(elsewhere, "not ours");
  const std::string target = folder.File("file.cfg");
  std::filesystem::create_symlink(elsewhere, target);
  for (const std::string bytes : {"first", "second"}) {
    rtl::PrivateFileBuilder builder(target);
    WriteBytes(builder.BuildingPath(), bytes);
    builder.Replace();
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(ReadBytes(target), bytes);
    EXPECT_EQ(ModeOf(target), 0600u);
  }
  EXPECT_EQ(ReadBytes(elsewhere), "not ours");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(PrivateFileTest, KilledBuildersLeftoversGoWithTheNextBuilderAndLiveOnesStay) {
  TempFolder folder;
  std::string target = folder.File("file.db");
  rtl::testing::ProcessSignal built;
  rtl::testing::ChildProcess child([&] {
    rtl::PrivateFileBuilder building(target);
    WriteBytes(building.BuildingPath() + "-journal", "journal");
    built.Raise();
    ::pause();  // killed here, before it can clean up
    return true;
  });
  ASSERT_TRUE(built.Await());
  child.Kill();
  EXPECT_EQ(child.Wait(), -1);
  std::string leftovers = folder.Listing();
  ASSERT_NE(leftovers.find(".building-journal"), std::string::npos) << leftovers;

  rtl::PrivateFileBuilder live(folder.File("z.db"));  // a builder of this (living) process
  rtl::PrivateFileBuilder next(target);
  // Listed in name order: ".file.db…" before ".z.db…".
  EXPECT_EQ(folder.Listing(), std::filesystem::path(next.BuildingPath()).filename().string() + " " +
                                  std::filesystem::path(live.BuildingPath()).filename().string());
}

TEST(PrivateFileTest, FolderThatCannotBeMadeIsReported) {
  TempFolder folder;
  WriteBytes(folder.File("plain"), "a file, not a folder");
  EXPECT_THROW(rtl::PrivateFileBuilder(folder.File("plain/sub/file.db")), rtl::EFileError);
}

}  // namespace
