// Unpacking on a worker: the archive kind, the answers for missing and unknown files, hostile archives
// refused with the target and its neighbours untouched, and the main thread serving the worker.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ostrane/appsetup/archive_kind.h"
#include "ostrane/appsetup/extract_archive.h"
#include "ostrane/appsetup/main_thread_call.h"
#include "ostrane/appsetup/unzip_thread.h"
#include "ostrane/modules/tests/startup_host.h"
#include "rtl/tests/test_files.h"
#include "sevenzip/tests/archive_maker.h"
#include "win/thread_ids.h"

namespace ostrane {
namespace {

namespace fs = std::filesystem;
using sevenzip::testing::ArchiveItem;
using sevenzip::testing::MakeArchive;

// Packages are built in a temporary folder, unpacked through UnzipInThread, and the whole folder
// tree is then compared with what it should hold. A success must leave exactly the archive's files
// in the target, while a failure must leave the starting tree and a message that begins with a
// fixed prefix. The fixture provides that starting tree, and each package is written to the same
// path outside the comparison. The last test swaps the unpacking routine for its own to look at
// the threads alone.
constexpr char kArchiveLibrary[] = "7z.dll";

// Binary mode matters because the contents are compared or recognised byte by byte.
void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class UnzipInThreadTest : public ::testing::Test {
protected:
  // The target starts with an old file, and a canary folder stands two levels above the target's
  // contents. An entry such as "../../x" resolved from the target would land beside the canary and
  // appear in the listing.
  void SetUp() override {
    fs::create_directories(Target());
    WriteBytes(Target() + "/old.pak", "old");
    fs::create_directories(folder_.Path() + "/canary");
    WriteBytes(folder_.Path() + "/canary/keep", "keep");
  }
  std::string Package() const { return folder_.Path() + "/Setup/package"; }
  std::string Target() const { return folder_.Path() + "/Ceflib/3.2623"; }
  // Everything under the test folder but the package.
  std::vector<std::string> Tree() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
      const std::string name = fs::relative(entry.path(), folder_.Path()).generic_string();
      // The package lies under Setup and changes from case to case, so names that start with that
      // are left out of the comparison.
      if (name.rfind("Setup", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // A new package overwrites the previous one, so loops can call this repeatedly.
  void MakePackage(const std::string& format, const std::vector<ArchiveItem>& items) {
    fs::create_directories(folder_.Path() + "/Setup");
    MakeArchive(Package(), format, items);
  }

  rtl::testing::TempFolder folder_;
  // This is the sorted listing of what SetUp creates, folders included, and must be kept in step
  // with it.
  const std::vector<std::string> untouched_ = {"Ceflib", "Ceflib/3.2623", "Ceflib/3.2623/old.pak", "canary",
                                               "canary/keep"};
};

TEST(ArchiveKindTest, TheFirstTwoBytesNameTheKind) {
  rtl::testing::TempFolder folder;
  const std::pair<std::string, TArchiveKind> cases[] = {
      {"PK\x03\x04", TArchiveKind::akZip}, {"Rar!", TArchiveKind::akRar}, {"7z\xBC\xAF", TArchiveKind::ak7z},
      {"MZ\x90", TArchiveKind::akUnknown}, {"P", TArchiveKind::akUnknown}, {"", TArchiveKind::akUnknown},
  };
  // Two bytes are enough to decide: "PK", "Ra" and "7z" are known, "MZ" is not, and a file of one
  // byte or none is too short to tell.
  for (const auto& [bytes, kind] : cases) {
    WriteBytes(folder.File("x"), bytes);
    EXPECT_EQ(GetArchiveKind(folder.File("x")), kind) << bytes;
  }
  EXPECT_EQ(GetArchiveKind(folder.File("missing")), TArchiveKind::akUnknown);
  EXPECT_EQ(ArchiveFormatClassId(TArchiveKind::akUnknown), nullptr);
  EXPECT_EQ(ArchiveFormatClassId(TArchiveKind::ak7z)->ToString(), "{23170F69-40C1-278A-1000-000110070000}");
}

TEST_F(UnzipInThreadTest, MissingAndUnknownFilesAreAnsweredByName) {
  testing::StartupHost& host = testing::TheStartupHost();
  std::string error;
  EXPECT_FALSE(UnzipInThread(Package(), Target(), error, kArchiveLibrary));
  EXPECT_EQ(error, "源文件不存在[" + Package() + "]！");
  // The journal is checked first because back() on an empty one is undefined.
  ASSERT_FALSE(host.ui->Journal().empty());
  EXPECT_EQ(host.ui->Journal().back().text, "ForgeUnZipFile :" + error);

  fs::create_directories(folder_.Path() + "/Setup");
  // The explicit length of 5 keeps the zero byte and what follows it; without it the string would
  // end after three bytes.
  WriteBytes(Package(), std::string("MZ\x90\0\x03", 5));
  EXPECT_FALSE(UnzipInThread(Package(), Target(), error, kArchiveLibrary));
  EXPECT_EQ(error, "ExtractCompressFile Failed. 未知的压缩文件类型[" + Package() + "]");
  EXPECT_EQ(Tree(), untouched_);
}

TEST_F(UnzipInThreadTest, AnArchiveReplacesTheTargetWhenComplete) {
  // The second format unpacks over the result of the first, so it also replaces a filled target.
  for (const char* format : {"zip", "7zip"}) {
    MakePackage(format, {{"cef.pak", ArchiveItem::kFile, std::string(70000, 'c')},
                         {"locales\\zh-CN.pak", ArchiveItem::kFile, "zh"}});
    std::vector<double> percents;
    std::string error;
    ASSERT_TRUE(UnzipInThread(Package(), Target(), error, kArchiveLibrary,
                              [&](double percent) { percents.push_back(percent); }))
        << error;
    // The old.pak file is gone, so the target is replaced as a whole and not merged with the
    // archive. The backslash in the entry's name has become a folder level.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"Ceflib", "Ceflib/3.2623", "Ceflib/3.2623/cef.pak",
                                                "Ceflib/3.2623/locales", "Ceflib/3.2623/locales/zh-CN.pak", "canary",
                                                "canary/keep"}))
        << format;
    EXPECT_EQ(ReadBytes(Target() + "/locales/zh-CN.pak"), "zh");
    struct stat info{};
    stat(Target().c_str(), &info);
    // The mask drops the file type bits and leaves the permissions: full access for the owner and
    // none for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_FALSE(percents.empty()) << format;
    EXPECT_DOUBLE_EQ(percents.back(), 100.0) << format;
  }
}

TEST_F(UnzipInThreadTest, HostileArchivesLeaveEverythingAsItWas) {
  // Each file holds a single byte, so the refusal comes from the number of entries and not from
  // their size.
  std::vector<ArchiveItem> manyEntries;
  for (int i = 0; i < 20000; ++i) manyEntries.push_back({"f" + std::to_string(i), ArchiveItem::kFile, "x"});
  // The second field is only a label for failure messages. The link case works in two steps: "l"
  // points to "../../canary", which from the target is the test's canary folder, so writing
  // "l/keep" through it would change the file kept there.
  const std::vector<std::tuple<const char*, const char*, std::vector<ArchiveItem>>> hostile = {
      {"zip", "../../x", {{"a", ArchiveItem::kFile, "a"}, {"../../x", ArchiveItem::kFile, "x"}}},
      {"7zip", "../../x", {{"a", ArchiveItem::kFile, "a"}, {"../../x", ArchiveItem::kFile, "x"}}},
      {"zip", "/abs", {{"/abs", ArchiveItem::kFile, "x"}}},
      {"7zip", "C:\\x", {{"C:\\x", ArchiveItem::kFile, "x"}}},
      {"zip", "a\\..\\..\\x", {{"a\\..\\..\\x", ArchiveItem::kFile, "x"}}},
      {"7zip", "link then file",
       {{"l", ArchiveItem::kSymlink, "../../canary"}, {"l/keep", ArchiveItem::kFile, "overwritten"}}},
      {"zip", "20000 entries", manyEntries},
      {"zip", "2 GB of zeros", {{"cef.pak", ArchiveItem::kFile, "", uint64_t{2} << 30}}},
  };
  // Several archives begin with a harmless entry "a", so the tree check also proves that files
  // unpacked before the refusal do not stay behind.
  for (const auto& [format, name, items] : hostile) {
    MakePackage(format, items);
    std::string error;
    EXPECT_FALSE(UnzipInThread(Package(), Target(), error, kArchiveLibrary)) << name;
    // rfind with position 0 matches only at the start, which makes this a prefix test; the rest of
    // the message may vary.
    EXPECT_EQ(error.rfind("ForgeUnZipFile Err + ", 0), 0u) << name << ": " << error;
    EXPECT_EQ(Tree(), untouched_) << name;
    EXPECT_EQ(ReadBytes(folder_.Path() + "/canary/keep"), "keep") << name;
  }
  // A 7z cut short.
  MakePackage("7zip", {{"cef.pak", ArchiveItem::kFile, std::string(50000, 'c')}});
  // A 7z file keeps its main header at the end, so cutting it in half loses the list of contents
  // while the first bytes still name the kind.
  fs::resize_file(Package(), fs::file_size(Package()) / 2);
  std::string error;
  EXPECT_FALSE(UnzipInThread(Package(), Target(), error, kArchiveLibrary));
  EXPECT_EQ(error.rfind("ForgeUnZipFile Err + ", 0), 0u) << error;
  EXPECT_EQ(Tree(), untouched_);
}

TEST_F(UnzipInThreadTest, TheWaitingThreadServesTheWorker) {
  bool servedOnMainThread = false;
  std::string error;
  // The routine passed last takes the place of the real unpacking, so the source, target and
  // library here are plain words that need not exist.
  const bool result = UnzipInThread(
      "src", "dest", error, "lib", {},
      [&](const std::string& source, const std::string& target, std::string& routineError, const std::string& library) {
        EXPECT_FALSE(win::IsMainThread());
        // The main thread is inside UnzipInThread at this moment, so the call can run there only
        // because the wait serves such requests.
        CallOnMainThread([&] { servedOnMainThread = win::IsMainThread(); });
        // The text set by the routine reaches the caller's error even though the result is true.
        routineError = source + ">" + target + ">" + library;
        return true;
      });
  EXPECT_TRUE(result);
  EXPECT_TRUE(servedOnMainThread);
  EXPECT_EQ(error, "src>dest>lib");
}

}  // namespace
}  // namespace ostrane
