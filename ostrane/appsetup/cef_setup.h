#pragma once
// Making sure the browser run-time folder is present and intact before a web window opens: checked
// against its table (fully once a day, else for presence), else repaired from the run-time package in the
// host's "Setup\" folder, which is downloaded when missing. The package is unpacked only when its SHA-256
// equals the settings file's [AppPackages] CefSha256; one that does not is deleted and fetched again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace common {
class TLogger;
}

namespace ostrane {

inline constexpr char kCefPackageName[] = "Tessary_CEF2623.7z";

// The system drive's root as the system writes it: "C:\".
std::string GetSystemDriveRoot();
// The run-time folder on the system drive.
std::string CefTargetFolder();
// hostFolder + "7z.dll" when that library is there, else hostFolder + "Trevane\7z.dll".
std::string Get7zLibraryPath(const std::string& hostFolder);

// The framework's files that the consultation folder gets copies of, relative to the framework folder.
const std::vector<std::string>& FrameworkManifest();
// Makes hostFolder + "Ombreth\" and copies in the framework's files it lacks (failures ignored).
void PrepareConsultAppFolder(const std::string& hostFolder);

// Ends the processes of one program file (its exact path); how many were ended.
int EndProcessesOfFile(const std::string& programFile);
// The two browser sub-process programs and the consultation program under hostFolder.
void EndBrowserSubProcesses(const std::string& hostFolder);

// The download of the package: 0 with the downloaded file's path, else a failure.
using TCefPackageDownload = std::function<int32_t(std::string& localFile)>;

struct CefSetupPlaces {
  std::string hostFolder;    // ends with a delimiter
  std::string targetFolder;  // ends with a delimiter
  std::string settingsFile;  // the plug-in's settings (the package's digest)
};

class TCefSetup {
public:
  TCefSetup(CefSetupPlaces places, common::TLogger* logger, TCefPackageDownload download);
  // True when the folder is valid or was installed now; a folder left invalid is removed.
  bool Run();

private:
  std::string PackageFile() const;
  bool CheckExistingFolder();
  bool PackageIsSound();
  void DownloadPackage();
  bool InstallPackage();
  void Log(const std::string& text, int32_t level = 0);

  CefSetupPlaces places_;
  common::TLogger* logger_;
  TCefPackageDownload download_;
};

// The export's work: the host's folders, the plug-in's download manager and progress window.
bool RunSetupCef();

}  // namespace ostrane
