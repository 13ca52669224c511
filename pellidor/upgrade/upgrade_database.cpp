/*
 * Brings the encrypted upgrade file to a finished upgrade: it decrypts the file into a private
 * temporary copy, fetches the main connection and hands both to TDBUpgrade. The overload without a
 * site first gathers paths and key from the platform and the settings. Failures, exceptions
 * included, end as false with a text in error, and local objects remove the copy and close the log
 * section on each way out.
 */
#include "pellidor/upgrade/upgrade_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "pellidor/upgrade/db_upgrade.h"
#include "rtl/format.h"
#include "rtl/ini_file.h"
#include "win/module.h"
#include "win/path.h"

namespace pellidor {

namespace {

std::string ModuleFolder() {
  std::string file = common::GetModuleFileNameStr();
  if (file.empty()) file = win::RunningProgramPath();
  return win::ExtractFilePath(file);
}

// The decrypted statements are private: the copy is made 0600 before the cipher fills it (a replaced
// file keeps its mode) and removed however the run ends.
class PrivateTempFile {
public:
  explicit PrivateTempFile(const std::string& path) : path_(path) {
    // O_EXCL creates the file anew or fails, and the mode applies from its creation, so there is
    // no moment at which others could open it.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    // The descriptor is not needed further: the cipher is given the path.
    if (fd >= 0) ::close(fd);
  }
  ~PrivateTempFile() {
    // The overload with an error code is used because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  PrivateTempFile(const PrivateTempFile&) = delete;
  PrivateTempFile& operator=(const PrivateTempFile&) = delete;
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

bool MakePrivateFolder(const std::string& folder) {
  if (!win::ForceDirectories(folder)) return false;
  // One an older version left open is closed too.
  std::error_code error;
  // Replaces the mode outright with 0700, so group and others lose what they had.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  return !error;
}

struct RunLog {
  RunLog() { common::LogEnter("数据库升级开始"); }
  ~RunLog() { common::LogLeave("数据库升级结束"); }
};

}  // namespace

// A missing setting gives "", which UpgradeDatabase treats as a failed decryption.
std::string UpgradeFileKey() {
  return rtl::IniFile(ModuleFolder() + kPellidorSettingsFile).ReadString("Upgrade", "FileKey", "");
}

UpgradeSite CurrentUpgradeSite() {
  auto platform = common::GetIPlatformManager();
  std::string appCode;
  platform->GetAppCode(appCode);
  std::string appFolder;
  platform->GetSubAppFolder(appCode, appFolder);
  return {win::ResolvePath(common::GetSubAppFolder() + kUpgradeFileName),
          win::ResolvePath(appFolder + "TEMP/"), UpgradeFileKey()};
}

bool UpgradeDatabase(const UpgradeSite& site, std::string& error) {
  // Declared outside the try block, so the closing text follows the messages of the catch handler.
  const RunLog log;
  try {
    if (!win::FileExists(site.upgradeFile)) {
      error = "缺少数据库升级配置文件";
      common::LogError(rtl::Format("缺少数据库升级文件：%s", {site.upgradeFile}));
      return false;
    }
    auto baseFuncs = common::GetIBaseFuncs();
    std::string name;
    // A fresh name for each run keeps the exclusive creation in PrivateTempFile from meeting an
    // existing file.
    baseFuncs->NewUniqueId(name);
    if (!MakePrivateFolder(site.tempFolder)) throw rtl::Exception("the temporary folder cannot be made");
    // Must stand before DecryptFile, which then fills a file that is already private, and must
    // live until Execute has read it.
    const PrivateTempFile xml(win::IncludeTrailingPathDelimiter(site.tempFolder) + name + ".xml");
    if (site.key.empty() || !baseFuncs->DecryptFile(site.upgradeFile, xml.Path(), 0, site.key)) {
      error = "界面数据库升级配置文件失败";
      common::LogError(error);
      return false;
    }
    auto platform = common::GetIPlatformManager();
    std::string areaCode;
    platform->GetAreaCode(areaCode);
    rtl::ComPtr<host::IDBMechanism> connection;
    platform->GetDBMechanism(MainConnectionName(common::GetSubAppCodeOfModule()), connection);
    TDBUpgrade upgrader(connection, areaCode);
    if (upgrader.Execute(xml.Path())) return true;
    error = upgrader.LastError();
  } catch (const std::exception& e) {
    error = "数据库升级异常";
    common::LogError(std::string("[UpgradeDatabase]异常：") + e.what());
  }
  return false;
}

bool UpgradeDatabase(std::string& error) {
  try {
    // CurrentUpgradeSite runs before the other overload's try block is entered, so what it throws
    // is caught here.
    return UpgradeDatabase(CurrentUpgradeSite(), error);
  } catch (const std::exception& e) {
    error = "数据库升级异常";
    common::LogError(std::string("[UpgradeDatabase]异常：") + e.what());
    return false;
  }
}

}  // namespace pellidor
