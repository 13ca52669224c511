/*
 * Gets the browser run-time folder ready and reports whether it can be used. TCefSetup::Run
 * accepts a folder that passes its check; otherwise it verifies the local package, downloads one
 * if needed, verifies again and unpacks. RunSetupCef supplies the real folders and a download
 * function built on the download manager. Whenever the run ends in failure the target folder is
 * deleted, so no partly unpacked one is left for the next start.
 */
#include "ostrane/appsetup/cef_setup.h"

#include <filesystem>

#include "common/host_window.h"
#include "common/log_file/delete_directory_tree.h"
#include "common/log_file/logger.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "ostrane/appsetup/cef_folder_check.h"
#include "ostrane/appsetup/download_app_mgr.h"
#include "ostrane/appsetup/end_process.h"
#include "ostrane/appsetup/unzip_thread.h"
#include "ostrane/core/plugin_logger.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/digest.h"
#include "rtl/format.h"
#include "rtl/hex.h"
#include "rtl/ini_file.h"
#include "rtl/strings.h"
#include "win/binary_name.h"
#include "win/module.h"
#include "win/path.h"
#include "win/windows_directory.h"

namespace ostrane {

namespace {

constexpr int32_t kNotice = 1;
constexpr int32_t kError = 3;
constexpr char kHistoryFile[] = "ChkHis.ini";
constexpr char kCefDesc[] = "CEF";

std::string Today() { return rtl::FormatDateTime("yyyy-mm-dd", rtl::CurrentClock().Now()); }

std::string ProgramIn(const std::string& folder, const std::string& windowsName) {
  return folder + win::ProgramFileName(windowsName);
}

// A file that cannot be read gives an empty text, which cannot match the non-empty checksum
// PackageIsSound compares it with.
std::string FileSha256(const std::string& fileName) {
  std::string digest;
  return rtl::Sha256OfFile(fileName, digest) ? rtl::HexLower(digest) : std::string();
}

}  // namespace

// Takes just the drive letter: "C:\Windows" gives "C:\".
std::string GetSystemDriveRoot() { return win::GetWindowsDirectory().substr(0, 1) + ":\\"; }

std::string CefTargetFolder() { return GetSystemDriveRoot() + "Kavrin\\CommonFiles\\Ceflib\\3.2623\\"; }

// Prefers the library beside the host program. The Trevane path is returned without a check, so a
// library missing there shows up only when unpacking fails.
std::string Get7zLibraryPath(const std::string& hostFolder) {
  const std::string beside = hostFolder + "7z.dll";
  if (win::FileExists(win::ExtractFilePath(win::ResolvePath(beside)) + win::LibraryFileName("7z.dll"))) return beside;
  return hostFolder + "Trevane\\7z.dll";
}

const std::vector<std::string>& FrameworkManifest() {
  static const std::vector<std::string> files = {
      "Skarrow.dll",       "Skarrow.ini",          "RaskellMain.exe",     "RaskellRender.exe",
      "7z.dll",            "image\\skarrow.ico",   "plugins\\pdfview.dll", "Public\\bridge.js",
      "Public\\events.js", "skarrow_runtime1.pak", "skarrow_runtime2.pak", "skarrow_native.dll",
  };
  return files;
}

// Fills the Ombreth folder from Trevane. Files already there are kept as they are, and a failed
// copy does not stop the rest; the missing file is tried again on the next run.
void PrepareConsultAppFolder(const std::string& hostFolder) {
  const std::string framework = hostFolder + "Trevane\\";
  const std::string consult = hostFolder + "Ombreth\\";
  win::ForceDirectories(consult);
  for (const std::string& file : FrameworkManifest()) {
    // Some names carry a subfolder, such as "Public\events.js", and copy_file does not create
    // folders.
    win::ForceDirectories(win::ExtractFilePath(consult + file));
    const std::string to = win::ResolvePath(consult + file);
    if (win::FileExists(to)) continue;
    std::error_code ignored;
    std::filesystem::copy_file(win::ResolvePath(framework + file), to, ignored);
  }
}

// Gives 0 when the program file does not exist, without searching the processes.
int EndProcessesOfFile(const std::string& programFile) {
  const std::string file = win::ResolvePath(programFile);
  return win::FileExists(file) ? EndProcessesRunningFile(file) : 0;
}

void EndBrowserSubProcesses(const std::string& hostFolder) {
  EndProcessesOfFile(ProgramIn(hostFolder + "Trevane\\", "RaskellMain.exe"));
  EndProcessesOfFile(ProgramIn(hostFolder + "Ombreth\\", "RaskellMain.exe"));
  EndProcessesOfFile(ProgramIn(hostFolder, "Tolmane.exe"));
}

TCefSetup::TCefSetup(CefSetupPlaces places, common::TLogger* logger, TCefPackageDownload download)
    : places_(std::move(places)), logger_(logger), download_(std::move(download)) {}

void TCefSetup::Log(const std::string& text, int32_t level) {
  if (logger_ != nullptr) logger_->Log(text, level);
}

std::string TCefSetup::PackageFile() const { return places_.hostFolder + "Setup\\" + kCefPackageName; }

// Reads every file for its checksum at most once a day when all is well: the first run of a day
// does the full check and stores the day, and later runs that day only look whether the files
// exist.
bool TCefSetup::CheckExistingFolder() {
  rtl::IniFile history(win::ResolvePath(places_.targetFolder + kHistoryFile));
  const std::string last = history.ReadString("Sys", "Last", "");
  const std::string today = Today();
  if (last != today) {
    if (CheckCefFolder(places_.targetFolder, false)) {
      // The day is stored only after a full check has passed, so a quick check always follows a
      // full one of the same day.
      history.WriteString("Sys", "Last", today);
      Log("目标CEF目录已存在有效环境，无需生成！", kNotice);
      return true;
    }
  } else if (CheckCefFolder(places_.targetFolder, true)) {
    return true;
  }
  // Windows does not let the file of a running program be replaced, so the browser processes must
  // end before the folder is deleted or unpacked again.
  EndBrowserSubProcesses(places_.hostFolder);
  // Clearing the day makes the next run do a full check, even if it comes on the same day.
  history.WriteString("Sys", "Last", "");
  return false;
}

// Passes only a package whose SHA-256 equals the CefSha256 entry of the settings file, case
// ignored. Without that entry no package passes, and one that fails is deleted, so the caller
// finds either a matching file or none.
bool TCefSetup::PackageIsSound() {
  const std::string package = win::ResolvePath(PackageFile());
  if (!win::FileExists(package)) return false;
  const std::string expected = rtl::IniFile(places_.settingsFile).ReadString("AppPackages", "CefSha256", "");
  if (!expected.empty() && rtl::SameText(FileSha256(package), expected)) return true;
  // Not the package this build ships: never unpacked, fetched again.
  Log("本地CEF安装包校验失败，已删除[" + PackageFile() + "]", kError);
  win::DeleteFile(package);
  return false;
}

// Returns no result: whatever goes wrong here, Run finds out by calling PackageIsSound again.
void TCefSetup::DownloadPackage() {
  Log("本地CEF安装包[" + PackageFile() + "]丢失,开始尝试下载并重新安装");
  std::string localFile;
  if (download_(localFile) != 0) {
    Log("CEF下载失败！", kError);
    return;
  }
  Log("下载完成，正在安装...");
  const std::string from = win::ResolvePath(localFile);
  const std::string to = win::ResolvePath(PackageFile());
  // The download may already have been saved under the package's own name, and then there is
  // nothing to copy.
  if (localFile.empty() || !win::FileExists(from) || from == to) return;
  std::error_code ignored;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ignored);
}

bool TCefSetup::InstallPackage() {
  common::TWaitHint hint("正在安装功能包");
  win::ForceDirectories(places_.targetFolder);
  const std::string package = PackageFile();
  Log(rtl::Format("Begin ForgeUnZipFileThread src:[%s],dest:[%s]", {package, places_.targetFolder}));
  std::string error;
  const bool installed =
      UnzipInThread(package, places_.targetFolder, error, Get7zLibraryPath(places_.hostFolder), {}, {});
  if (installed) {
    Log("CEF成功下载并部署完成！");
    Log(rtl::Format("End ForgeUnZipFileThread src:[%s],dest:[%s]", {package, places_.targetFolder}));
  } else {
    Log(rtl::Format("安装CEF失败 src:[%s],dest:[%s]", {package, places_.targetFolder}), kError);
  }
  hint.Hide();
  return installed;
}

// The package is verified both before and after a download, so a freshly fetched file has to match
// the checksum as well before it is unpacked.
bool TCefSetup::Run() {
  Log("SetupCef In");
  PrepareConsultAppFolder(places_.hostFolder);
  bool result = false;
  // When the folder is missing the check is skipped, and with it the ending of browser processes.
  if (win::DirectoryExists(win::ResolvePath(places_.targetFolder))) result = CheckExistingFolder();
  if (!result) {
    if (!PackageIsSound()) DownloadPackage();
    if (PackageIsSound()) result = InstallPackage();
  }
  // Also removes the history file kept in that folder, so the next run starts without a stored
  // day.
  if (!result) common::DeleteDirectoryTree(win::ResolvePath(places_.targetFolder));
  Log("SetupCef Out");
  return result;
}

namespace {

void ShowCefDownloadProgress(const appsetup::THttpDownloadInfo& info) {
  const rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  // Without a user interface service or a progress view the download simply goes on without a
  // display.
  if (!ui) return;
  rtl::ComPtr<host::IProgressView> progress;
  ui->GetProgress(progress);
  if (!progress) return;
  // Whole percent, rounded down: 1 of 3 bytes gives 10000 / 3 = 3333, then 33. A total that is not
  // yet known shows 0 and avoids a division by zero.
  const int64_t position = info.Total > 0 ? info.Downloaded * 10000 / info.Total / 100 : 0;
  progress->SetPosition(static_cast<int32_t>(position));
}

int32_t DownloadWithManager(const std::string& hostFolder, std::string& localFile) {
  appsetup::TDownLoadAppMgr& manager = appsetup::GetDownloadAppMgr();
  manager.SetDownloadDir(hostFolder + "Setup\\");
  win::ForceDirectories(win::ResolvePath(manager.DownloadDir()));
  // The flag passed by reference is left untouched, so this callback only displays progress.
  manager.SetOnDownloadNotify([](appsetup::THttpDownloadInfo& info, bool&) { ShowCefDownloadProgress(info); });
  const rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  rtl::ComPtr<host::IProgressView> progress;
  if (ui) ui->GetProgress(progress);
  if (progress) progress->ShowProgress("正在下载软件功能包，请稍候...", 100, "下载进度");
  const int32_t result = manager.DownLoadFiles();
  // Closed before the result is looked at, so the view also goes away after a failed download.
  if (progress) progress->CloseProgress();
  if (result != 0) return result;
  for (int32_t i = 0; i < manager.Apps().Count(); ++i) {
    // The first entry described as CEF gives the file. If there is none, the result is still 0 but
    // localFile stays empty, which DownloadPackage treats as nothing to install.
    if (!rtl::SameText(manager.Apps().Items(i).Desc, kCefDesc)) continue;
    localFile = manager.Apps().Items(i).LocalFile;
    break;
  }
  return 0;
}

}  // namespace

bool RunSetupCef() {
  // This is the folder of the running program, while the settings file is looked for in the folder
  // of the plug-in's own module.
  const std::string hostFolder = win::ExtractFilePath(win::GetModuleFileName(0));
  CefSetupPlaces places{hostFolder, CefTargetFolder(),
                        win::ExtractFilePath(common::GetModuleFileNameStr()) + "ostrane.ini"};
  TCefSetup setup(places, PluginLogger(),
                  [hostFolder](std::string& localFile) { return DownloadWithManager(hostFolder, localFile); });
  return setup.Run();
}

}  // namespace ostrane
