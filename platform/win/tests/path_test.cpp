/*
 * Pins down how Windows-style names become paths on a case-sensitive POSIX file system, and how
 * the file helpers treat such names. The PathTest fixture makes a fresh scratch folder the
 * application folder, so relative names resolve inside it and drive letters fall under its drives
 * subfolder until SetDriveRoot names another place. The application, drive and temp folders are
 * settings that outlast a test, so the fixture clears them afterwards; otherwise later tests would
 * resolve against a finished test's folder. The FileNameTest cases work on the text alone and need
 * no folder.
 */
#include "win/path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "scratch_folder.h"
#include "win/last_error.h"

namespace win {
namespace {

using testing::ScratchFolder;

class PathTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The mixed-case names on disk let a lookup in another case show that the result takes the
    // disk's spelling.
    root.Write("AppComs/Task/Task.xml");
    SetApplicationFolder(root.Path());
  }
  void TearDown() override {
    SetApplicationFolder("");
    SetDriveRoot("");
    SetTempPath("");
  }
  ScratchFolder root;
};

TEST_F(PathTest, ApplicationFolderDefaultsToTheProgramsFolder) {
  SetApplicationFolder("");
  EXPECT_EQ(ApplicationFolder(), std::string(M7_BIN_DIR) + "/");
  SetApplicationFolder(root.Path());
  EXPECT_EQ(ApplicationFolder(), root.Path() + "/");
}

TEST_F(PathTest, RelativeWindowsPathsFindExistingEntriesWhateverTheirCase) {
  const std::string task = root / "AppComs/Task/Task.xml";
  // In the third case "." drops out and ".." cancels TASK, which leaves appcoms, Task and task.XML
  // to be matched against the disk. A trailing backslash survives as a slash, while "." gives the
  // folder without one.
  struct Case {
    const char* given;
    std::string expected;
  } cases[] = {
      {"AppComs\\Task\\Task.xml", task},
      {"APPCOMS\\task\\TASK.xml", task},
      {".\\appcoms\\TASK\\..\\Task\\task.XML", task},
      {"appcoms/task/task.xml", task},
      {"appcoms\\TASK\\", root / "AppComs/Task/"},
      {"AppComs\\task\\New\\File.TXT", root / "AppComs/Task/New/File.TXT"},  // missing part kept as written
      {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\etc", "/etc"},    // never above the root
      {".", root.Path()},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.given), c.expected) << c.given;
  // An empty name stays empty; unlike ".", it does not stand for the application folder.
  EXPECT_EQ(ResolvePath(""), "");
}

TEST_F(PathTest, PosixPathsAreMatchedCaseInsensitivelyToo) {
  std::string shouted = root / "APPCOMS/TASK/TASK.XML";
  // Upper-cases the scratch folder's own path too, so matching has to work from the root down and
  // not just below the application folder. The cast to unsigned char is needed because toupper is
  // undefined for negative values other than EOF.
  for (char& c : shouted) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(ResolvePath(shouted), root / "AppComs/Task/Task.xml");
  EXPECT_EQ(ResolvePath(root / "AppComs/Task/Task.xml"), root / "AppComs/Task/Task.xml");
}

TEST_F(PathTest, AnExactMatchWinsOverOtherCaseVariants) {
  root.Write("Mixed/readme.txt");
  root.Write("Mixed/README.txt");
  root.Write("Mixed/ReadMe.txt");
  EXPECT_EQ(ResolvePath("Mixed\\ReadMe.txt"), root / "Mixed/ReadMe.txt");
  // No file has exactly this spelling, so byte order decides: README and ReadMe share the R, then
  // 'E' (69) comes before 'e' (101), and readme starts with the larger 'r'.
  EXPECT_EQ(ResolvePath("Mixed\\readme.TXT"), root / "Mixed/README.txt");  // first in byte order
}

TEST_F(PathTest, DrivePathsLeadUnderTheDriveRoot) {
  EXPECT_EQ(DriveRoot(), root.Path() + "/drives/");
  // Nothing exists under drives yet, so the rest of the path keeps its spelling and only the drive
  // letter is lowered.
  EXPECT_EQ(ResolvePath("C:\\Program Files\\x.ini"), root / "drives/c/Program Files/x.ini");

  ScratchFolder drives;
  drives.Write("c/Program Files/Maker/Settings.ini");
  SetDriveRoot(drives.Path());
  EXPECT_EQ(ResolvePath("C:\\PROGRAM FILES\\maker\\settings.INI"), drives / "c/Program Files/Maker/Settings.ini");
  EXPECT_EQ(ResolvePath("d:\\Data\\a.txt"), drives / "d/Data/a.txt");
  EXPECT_EQ(ResolvePath("C:"), drives / "c/");
  EXPECT_EQ(ResolvePath("C:\\..\\..\\x"), drives / "c/x");  // stays on its drive
}

TEST_F(PathTest, ResolvePathFromTakesRelativeNamesFromTheGivenFolder) {
  ScratchFolder other;
  other.Write("Sub/Data.bin");
  EXPECT_EQ(ResolvePathFrom("sub\\DATA.BIN", other.Path()), other / "Sub/Data.bin");
  // A drive path ignores the given folder and still goes to the drive root, here the default one
  // under the fixture's folder.
  EXPECT_EQ(ResolvePathFrom("C:\\x", other.Path()), root / "drives/c/x");
}

TEST_F(PathTest, ExpandFileNameStartsFromTheCurrentDirectory) {
  // The current directory belongs to the whole process, so it is saved here and put back for the
  // tests that follow.
  const auto saved = std::filesystem::current_path();
  ScratchFolder cwd;
  cwd.Write("Here/File.txt");
  std::filesystem::current_path(cwd.Path());
  // Here has no sub folder on disk, yet "sub\.." still cancels out before the file is matched.
  EXPECT_EQ(ExpandFileName("here\\sub\\..\\FILE.txt"), cwd / "Here/File.txt");
  EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
  std::filesystem::current_path(saved);
}

TEST(FileNameTest, ExtractAndChangeFollowTheOriginal) {
  // The dir column drops the final delimiter of the path column except where it marks a root, as
  // in "C:\" and "/". A colon ends the folder part as well, so "C:x.txt" splits after it. The
  // extension starts at the last dot of the file name: "dir.v2\name" has none, and ".profile" is
  // nothing but extension.
  struct Case {
    const char* name;
    const char* path;
    const char* dir;
    const char* file;
    const char* ext;
  } cases[] = {
      {"C:\\a\\b.txt", "C:\\a\\", "C:\\a", "b.txt", ".txt"},
      {"a/b/c.tar.gz", "a/b/", "a/b", "c.tar.gz", ".gz"},
      {"dir.v2\\name", "dir.v2\\", "dir.v2", "name", ""},
      {"c.txt", "", "", "c.txt", ".txt"},
      {"C:x.txt", "C:", "C:", "x.txt", ".txt"},
      {"C:\\x.txt", "C:\\", "C:\\", "x.txt", ".txt"},
      {"/x", "/", "/", "x", ""},
      {"a\\b/", "a\\b/", "a\\b", "", ""},
      {"a\\.profile", "a\\", "a", ".profile", ".profile"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(ChangeFileExt("a\\b.txt", ".bak"), "a\\b.bak");
  // The dot belongs to the folder, so the new extension is appended and v2 stays.
  EXPECT_EQ(ChangeFileExt("dir.v2\\name", ".xml"), "dir.v2\\name.xml");
  EXPECT_EQ(ChangeFileExt("a/b.tar.gz", ""), "a/b.tar");
}

TEST(FileNameTest, TrailingDelimiterFollowsThePathsStyle) {
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\a"), "C:\\a\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b"), "/a/b/");
  // A name with both kinds of delimiter gets a forward slash, and so does the empty name below.
  EXPECT_EQ(IncludeTrailingPathDelimiter("a\\b/c"), "a\\b/c/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("C:\\a\\"), "C:\\a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("a"), "a");
}

// Every folder ForceDirectories makes holds the user's settings, data or logs: it is the user's alone,
// whatever the umask; a folder that was there keeps its mode.
TEST_F(PathTest, ForceDirectoriesMakesEachMissingFolderPrivate) {
  const auto modeOf = [](const std::string& path) {
    struct stat info {};
    // A failed stat yields all bits set, which no expected mode equals, so a missing folder cannot
    // pass.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : ~0u;
  };
  ASSERT_EQ(chmod((root / "AppComs").c_str(), 0755), 0);
  // With a umask of 0 the system strips no bits, so a result of 0700 must come from
  // ForceDirectories itself. The umask is process-wide and is restored before the checks.
  const mode_t umaskBefore = umask(0);
  EXPECT_TRUE(ForceDirectories("AppComs\\User\\Logs"));
  umask(umaskBefore);
  EXPECT_EQ(modeOf(root / "AppComs/User"), 0700u);
  EXPECT_EQ(modeOf(root / "AppComs/User/Logs"), 0700u);
  EXPECT_EQ(modeOf(root / "AppComs"), 0755u) << "an existing folder keeps its mode";
}

TEST_F(PathTest, FileHelpersAcceptWindowsStyleNames) {
  EXPECT_TRUE(FileExists("appcoms\\task\\task.xml"));
  EXPECT_FALSE(FileExists("AppComs\\Task"));  // a folder is not a file
  EXPECT_TRUE(DirectoryExists("APPCOMS\\Task\\"));
  EXPECT_FALSE(DirectoryExists("AppComs\\Task\\Task.xml"));
  EXPECT_FALSE(FileExists(""));

  EXPECT_TRUE(ForceDirectories("appcoms\\Logs\\2026\\01"));
  EXPECT_TRUE(std::filesystem::is_directory(root / "AppComs/Logs/2026/01"));  // existing parent reused
  EXPECT_TRUE(ForceDirectories("AppComs\\Logs\\2026\\01"));                  // already there
  // Task.xml is a file, so no folder can be made beneath it.
  EXPECT_FALSE(ForceDirectories("AppComs\\Task\\Task.xml\\sub"));
  EXPECT_FALSE(ForceDirectories(""));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  EXPECT_TRUE(DeleteFile("APPCOMS\\TASK\\TASK.XML"));
  EXPECT_FALSE(std::filesystem::exists(root / "AppComs/Task/Task.xml"));
  EXPECT_FALSE(DeleteFile("AppComs\\Task\\Task.xml"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // An existing folder is refused with a different code from the missing file above, so callers
  // can tell the two apart.
  EXPECT_FALSE(DeleteFile("AppComs\\Task"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(PathTest, TempFolderIsPrivateAndSettable) {
  // Read before SetTempPath is called, so the ownership and mode checks apply to the default
  // folder.
  const std::string temp = GetTempPath();
  ASSERT_EQ(temp.back(), '/');
  struct stat info {};
  ASSERT_EQ(stat(temp.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(info.st_mode & 077, 0u);

  SetTempPath(root.Path());
  EXPECT_EQ(GetTempPath(), root.Path() + "/");
  // The empty folder argument selects the temp folder set above. Each call also creates its file,
  // as the is_regular_file check below shows, so a returned name is already taken on disk.
  const std::string first = GetTempFileName("", "m7");
  const std::string second = GetTempFileName("", "m7");
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    EXPECT_EQ(ExtractFilePath(name), root.Path() + "/");
    EXPECT_EQ(ExtractFileName(name).substr(0, 2), "m7");
    EXPECT_EQ(ExtractFileExt(name), ".tmp");
    EXPECT_TRUE(std::filesystem::is_regular_file(name));
  }
  EXPECT_EQ(GetTempFileName("no\\such\\folder", "m7"), "");
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  for (const char* prefix : {"sub\\m7", "sub/m7"}) {  // a prefix names no folder
    EXPECT_EQ(GetTempFileName("", prefix), "") << prefix;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

}  // namespace
}  // namespace win
