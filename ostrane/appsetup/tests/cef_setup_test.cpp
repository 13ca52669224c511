// The browser run-time set-up with the package this build makes: installed into a missing folder, the
// daily full check and the quick one, a damaged folder repaired, a package with another digest never
// unpacked, failed downloads and unpacks leaving no folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/log_file/logger.h"
#include "ostrane/appsetup/cef_folder_check.h"
#include "ostrane/appsetup/cef_setup.h"
#include "ostrane/appsetup/file_checksum.h"
#include "ostrane/appsetup/tests/spawned_program.h"
#include "ostrane/modules/tests/startup_host.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"
#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"
#include "win/binary_name.h"
#include "win/path.h"

namespace ostrane {
namespace {

namespace fs = std::filesystem;

// The package from the folder of the running test binary. The tests copy it into the scratch host,
// so the built file itself stays as it is for the next test.
std::string BuiltPackage() { return win::ApplicationFolder() + "Setup/" + kCefPackageName; }

std::string FileText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets a scratch host folder, a target folder that does not exist yet and a settings
// file that names the digest of the built package. A test then changes one of these and looks at
// what Run leaves behind.
class CefSetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(Host() + "Setup");
    fs::create_directories(Host() + "Trevane");
    fs::copy_file(win::ApplicationFolder() + win::LibraryFileName("7z.dll"), Host() + win::LibraryFileName("7z.dll"));
    // The digest is taken from the real package at run time, so a rebuilt package needs no change
    // here. A test that wants a mismatch changes either the package or, through SetDigest, the
    // setting.
    std::string digest;
    ASSERT_TRUE(rtl::Sha256OfFile(BuiltPackage(), digest));
    SetDigest(rtl::HexLower(digest));
  }
  std::string Host() const { return folder_.Path() + "/host/"; }
  std::string Target() const { return folder_.Path() + "/drive/Kavrin/CommonFiles/Ceflib/3.2623/"; }
  std::string Package() const { return Host() + "Setup/" + kCefPackageName; }
  // As the log names it: the host's folder and "Setup\".
  std::string LoggedPackage() const { return Host() + "Setup\\" + kCefPackageName; }
  std::string Settings() const { return folder_.Path() + "/ostrane.ini"; }
  // Opens the file anew on each call, so it sees what the last Run wrote. "(none)" stands for a
  // missing file as well as a missing entry.
  std::string History() const { return rtl::IniFile(Target() + "ChkHis.ini").ReadString("Sys", "Last", "(none)"); }
  // The log is written in GBK. It is converted so that the UTF-8 literals with Chinese text in the
  // tests can be found in it.
  std::string LogText() const { return rtl::GbkToUtf8(FileText(logger_.FileName())); }
  void SetDigest(const std::string& digest) { rtl::IniFile(Settings()).WriteString("AppPackages", "CefSha256", digest); }
  void ShipPackage() { fs::copy_file(BuiltPackage(), Package(), fs::copy_options::overwrite_existing); }

  // Builds a new TCefSetup for each call, so whatever a second run knows about the first comes
  // from the disk. The download is scripted: the callback counts the call and hands back the file
  // and result the test has set.
  bool Run() {
    TCefSetup setup({Host(), Target(), Settings()}, &logger_, [this](std::string& localFile) {
      ++downloads_;
      localFile = downloadedFile_;
      return downloadResult_;
    });
    return setup.Run();
  }

  testing::StartupHost& host_ = testing::TheStartupHost();  // the wait hint's platform
  // Must stay ahead of logger_, whose initializer already asks this folder for its path.
  rtl::testing::TempFolder folder_;
  common::TLogger logger_{folder_.Path() + "/host/m7host"};
  int downloads_ = 0;
  // A download fails unless the test says otherwise, so a run that falls back on one by mistake
  // does not pass as a success.
  int32_t downloadResult_ = -1;
  std::string downloadedFile_;
};

TEST_F(CefSetupTest, TheBuiltPackageUnpacksIntoAValidFolderWithoutADate) {
  ShipPackage();
  ASSERT_TRUE(Run());
  EXPECT_TRUE(CheckCefFolder(Target(), false));
  // One file from a subfolder is compared by checksum, which shows that the package's folders and
  // the file's bytes both came through.
  EXPECT_EQ(GetFileChecksum(Target() + "locales\\zh-CN.pak", false), "6CCE5C81");
  EXPECT_EQ(History(), "(none)");
  EXPECT_EQ(downloads_, 0);
  EXPECT_NE(LogText().find("End ForgeUnZipFileThread src:[" + LoggedPackage() + "],dest:[" + Target() + "]"),
            std::string::npos);
}

TEST_F(CefSetupTest, TheFullCheckRunsOncePerDayThenOnlyPresenceCounts) {
  ShipPackage();
  ASSERT_TRUE(Run());
  // A date in the past makes the full check due on the next run. When that check passes, today's
  // date takes its place.
  rtl::IniFile(Target() + "ChkHis.ini").WriteString("Sys", "Last", "2001-01-01");
  ASSERT_TRUE(Run());
  const std::string today = rtl::FormatDateTime("yyyy-mm-dd", rtl::CurrentClock().Now());
  EXPECT_EQ(History(), today);
  EXPECT_NE(LogText().find("[Notice] 目标CEF目录已存在有效环境，无需生成！"), std::string::npos);
  // A changed file goes unnoticed until the next day's full check.
  std::ofstream(Target() + "cef.pak", std::ios::binary) << "changed";
  // With the package gone and the download set to fail, an attempt at repair could not succeed.
  // Run returning true therefore shows that the changed file was not noticed.
  fs::remove(Package());
  EXPECT_TRUE(Run());
  EXPECT_EQ(FileText(Target() + "cef.pak"), "changed");
  EXPECT_EQ(downloads_, 0);
}

TEST_F(CefSetupTest, ADamagedFolderEndsTheBrowserProgramsAndIsRepaired) {
  ShipPackage();
  ASSERT_TRUE(Run());
  rtl::IniFile(Target() + "ChkHis.ini").WriteString("Sys", "Last", "2001-01-01");
  // The old date above is needed too: with today's date the quick check would let the damaged
  // library pass.
  std::ofstream(Target() + "libcef.dll", std::ios::binary) << "damaged";
  const std::string browser = testing::CopySleepProgram(Host() + "Trevane/" + win::ProgramFileName("RaskellMain.exe"));
  // The shell's exec replaces the shell with the copied program, so the running process is the
  // file in the host folder and not a shell that started it.
  testing::SpawnedProgram running("exec \"$1\" 30", {browser}, browser);
  ASSERT_TRUE(running.Running());

  ASSERT_TRUE(Run());
  EXPECT_FALSE(running.Running());
  EXPECT_TRUE(CheckCefFolder(Target(), false));
  // A repair does not count as the day's full check, so today's date must not stand in the history
  // afterwards.
  EXPECT_NE(History(), rtl::FormatDateTime("yyyy-mm-dd", rtl::CurrentClock().Now()));
}

TEST_F(CefSetupTest, APackageWithAnotherDigestIsDeletedAndFetchedAgain) {
  std::ofstream(Package(), std::ios::binary) << "7z not the package";
  // The good copy lies outside the Setup folder, so the set-up has to take the path the callback
  // reports and not the place of the package it refused.
  downloadedFile_ = folder_.Path() + "/downloaded.7z";
  fs::copy_file(BuiltPackage(), downloadedFile_);
  downloadResult_ = 0;
  ASSERT_TRUE(Run());
  EXPECT_EQ(downloads_, 1);
  EXPECT_TRUE(CheckCefFolder(Target(), false));
  EXPECT_NE(LogText().find("下载完成，正在安装..."), std::string::npos);
}

TEST_F(CefSetupTest, WithoutAUsablePackageTheFolderIsRemoved) {
  // No package and a failed download.
  EXPECT_FALSE(Run());
  EXPECT_EQ(downloads_, 1);
  EXPECT_NE(LogText().find("[Error] CEF下载失败！"), std::string::npos);
  EXPECT_FALSE(fs::exists(Target()));

  // A package whose digest is the configured one but which does not unpack.
  std::ofstream(Package(), std::ios::binary) << "7z\xBC\xAF\x27\x1C broken";
  std::string digest;
  ASSERT_TRUE(rtl::Sha256OfFile(Package(), digest));
  SetDigest(rtl::HexLower(digest));
  // The target is made beforehand, so that its absence afterwards proves a removal and not merely
  // that nothing was created.
  fs::create_directories(Target());
  EXPECT_FALSE(Run());
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_NE(LogText().find("[Error] 安装CEF失败 src:[" + LoggedPackage() + "],dest:[" + Target() + "]"), std::string::npos);

  // A package that does not match, with no digest configured at all.
  SetDigest("");
  ShipPackage();
  EXPECT_FALSE(Run());
  EXPECT_FALSE(fs::exists(Package()));
  EXPECT_FALSE(fs::exists(Target()));
}

TEST(ConsultFolderTest, TheFrameworkFilesAreCopiedWhereMissing) {
  rtl::testing::TempFolder folder;
  const std::string host = folder.Path() + "/";
  fs::create_directories(host + "Trevane/image");
  std::ofstream(host + "Trevane/Skarrow.dll") << "framework";
  std::ofstream(host + "Trevane/image/skarrow.ico") << "icon";
  fs::create_directories(host + "Ombreth");
  // This file exists on both sides with different text, so an overwrite would show. The icon is
  // missing in Ombreth and has to be copied, along with the image folder that holds it.
  std::ofstream(host + "Ombreth/Skarrow.dll") << "kept";
  PrepareConsultAppFolder(host);
  EXPECT_EQ(FileText(host + "Ombreth/Skarrow.dll"), "kept");
  EXPECT_EQ(FileText(host + "Ombreth/image/skarrow.ico"), "icon");
  EXPECT_TRUE(fs::is_directory(host + "Ombreth/Public"));
  EXPECT_TRUE(fs::is_directory(host + "Ombreth/plugins"));
  EXPECT_EQ(FrameworkManifest().size(), 12u);
}

TEST(FileChecksumTest, ChecksumsAreZlibsInUpperCaseHex) {
  rtl::testing::TempFolder folder;
  // "CBF43926" is the well-known CRC-32 check value of the nine digits. The last text has 131049
  // bytes, two blocks of 65521 and 7 bytes more, so the checksum must be carried on from block to
  // block.
  const std::pair<std::string, const char*> cases[] = {
      {"", "00000000"},
      {"123456789", "CBF43926"},
      {std::string(65521 * 2 + 7, 'a'), "D6C98934"},  // across three blocks; zlib's value
  };
  for (const auto& [bytes, crc] : cases) {
    std::ofstream(folder.File("f"), std::ios::binary) << bytes;
    EXPECT_EQ(GetFileChecksum(folder.File("f"), false), crc) << bytes.size();
  }
  // A missing file gives an empty text, which keeps it apart from an empty file with its
  // "00000000".
  EXPECT_EQ(GetFileChecksum(folder.File("missing"), false), "");
}

}  // namespace
}  // namespace ostrane
