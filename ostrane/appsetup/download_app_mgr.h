#pragma once
// Brings the packages of the app-package list into the download folder: loads the list once, works out
// the wanted entries once, downloads them one at a time on a worker of the synchronous-task runner while
// the caller keeps its messages flowing, and collects each present package. Every step writes its begin
// and end lines and its failures to the plug-in's daily log.
//
// A package is fetched only over HTTPS, is stored under a plain file name from its URL (one of its own
// when an earlier entry of the run took that name), and joins the packages only when its file matches
// the entry's "sha256" digest; a file that does not match is removed with its ".tmp" and ".sdc" files,
// and fetched once more when it was one an earlier run left looking whole. URLs are logged without their
// query.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ostrane/appsetup/download_apps.h"
#include "ostrane/appsetup/http_client_intf.h"
#include "ostrane/appsetup/json_app_urls.h"
#include "ostrane/appsetup/package_file_name.h"

namespace common {
class TLogger;
}

namespace ostrane::appsetup {

using TDownloadNotifyEvent = std::function<void(THttpDownloadInfo& info, bool& cancel)>;
using TDownloadQueryEvent = std::function<void(TAppInfo& info, bool& wanted)>;

// Where the manager looks: the host program's folder (its "AppUrls.json"), the plug-in's settings file
// (the built-in entry's address and digest) and the log (null keeps none).
struct DownloadAppPlaces {
  std::string programFolder;
  std::string settingsFile;
  common::TLogger* logger = nullptr;
};

class TDownLoadAppMgr {
public:
  static constexpr int32_t kNoTask = -999;
  static constexpr size_t kLargestList = 1024 * 1024;

  explicit TDownLoadAppMgr(DownloadAppPlaces places);

  void SetDownloadDir(const std::string& folder) { downloadDir_ = folder; }
  const std::string& DownloadDir() const { return downloadDir_; }
  void SetOnDownloadNotify(TDownloadNotifyEvent handler) { onDownloadNotify_ = std::move(handler); }
  void SetOnDownloadQuery(TDownloadQueryEvent hook) { onDownloadQuery_ = std::move(hook); }
  // 0 when every wanted entry is present, -1 at the first failed one.
  int32_t DownLoadFiles();
  const TDownloadApps& Apps() const { return apps_; }
  const std::string& LastError() const { return lastError_; }
  int32_t GetRealNeedDownloadCount();

private:
  bool LoadDownLoadCFG();
  std::string BuiltInList() const;
  void DoDownloadQuery(TAppInfo& info, bool& wanted);
  bool FindPreDownloadFile(const std::string& preFilename, std::string& path);
  bool RunDownloadTask(IJsonAppUrlsType& entry, int32_t timeoutMs);
  bool DownloadFile(const std::string& url);
  bool CheckPackage(const std::string& url, std::string& fileName);
  bool DigestMatches();
  bool FetchChecked(IHttpClient& client, const std::string& url);
  void DoNotifyDownload(THttpDownloadInfo& info, bool& cancel);
  bool Wanted(const std::string& id) const;
  void Log(const std::string& text);

  DownloadAppPlaces places_;
  rtl::ComPtr<IJsonPredownloadUrlsType> downloadTask_;
  std::vector<std::string> wantedIds_;
  std::string currentUrl_, currentTarget_, currentId_, currentDesc_, currentSha256_;
  std::string downloadDir_;
  PackageNames packageNames_;
  bool foundWhole_ = false;  // the running download found the file whole from an earlier run
  int32_t count_ = 0;
  bool counted_ = false;
  TDownloadNotifyEvent onDownloadNotify_;
  TDownloadQueryEvent onDownloadQuery_;
  TDownloadApps apps_;
  std::string lastError_;
};

// The plug-in's manager, made on first use.
TDownLoadAppMgr& GetDownloadAppMgr();

}  // namespace ostrane::appsetup
