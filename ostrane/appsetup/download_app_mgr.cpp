/*
 * Turns the package list into digest-checked files on disk. The constructor loads the list once,
 * from AppUrls.json or, when that file is missing or too large, from a built-in entry.
 * DownLoadFiles first has the entries split into those already present and those wanted, then
 * fetches the wanted ones in list order until one fails. The running entry's facts, its target
 * path and foundWhole_ are members shared by the steps of a fetch, so only one download may run at
 * a time.
 */
#include "ostrane/appsetup/download_app_mgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>

#include "common/host_window.h"
#include "common/log_file/logger.h"
#include "common/param_text.h"
#include "common/sync_task/sync_task_helper.h"
#include "ostrane/appsetup/download_notify_slots.h"
#include "ostrane/appsetup/http_request.h"
#include "ostrane/appsetup/internet_connection.h"
#include "ostrane/appsetup/package_file_name.h"
#include "ostrane/appsetup/proxy_settings.h"
#include "ostrane/core/plugin_logger.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"
#include "rtl/ini_file.h"
#include "rtl/strings.h"
#include "win/module.h"
#include "win/path.h"
#include "win/wininet.h"

namespace ostrane::appsetup {

namespace {

// The largest int32_t; taken as milliseconds it is about 24.8 days.
constexpr int32_t kNoTimeLimit = 2147483647;
constexpr char kListFile[] = "AppUrls.json";
constexpr char kDefaultPackageUrl[] =
    "https://dl.kavrin.com.cn/install/07040100050000/update2pqm61_hb/Tessary_CEF2623.7z";

// The entry at the position; null for an element that is no object.
rtl::ComPtr<IJsonAppUrlsType> EntryAt(IJsonAppUrlsTypeList& entries, int32_t index) {
  const auto entry = entries.Items(index);
  return entry && entry->GetJson()->DataType() == rtl::SuperType::kObject ? entry : nullptr;
}

// The URL as the log shows it: without its query, which may carry tokens.
std::string LoggedUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// A SHA-256 digest is 32 bytes, hence 64 hex digits; both cases pass because DigestMatches
// compares without regard to case.
bool IsSha256Text(const std::string& text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// An empty folder stays empty, since a slash alone would turn a relative file name into one at the
// root.
std::string FolderWithSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
  return folder + "/";
}

}  // namespace

TDownLoadAppMgr::TDownLoadAppMgr(DownloadAppPlaces places) : places_(std::move(places)) {
  Log("begin TDownLoadFileMgr.create ");
  try {
    LoadDownLoadCFG();
  } catch (const std::exception& e) {
    Log(std::string("TDownLoadFileMgr.create err :") + e.what());
  }
  Log("end TDownLoadFileMgr.create");
}

void TDownLoadAppMgr::Log(const std::string& text) {
  if (places_.logger) places_.logger->Log(text);
}

// Only the address and digest come from the settings. Without a CefSha256 value the digest is
// empty, and CheckPackage then refuses the entry before anything is fetched.
std::string TDownLoadAppMgr::BuiltInList() const {
  const rtl::IniFile settings(places_.settingsFile);
  nlohmann::json entry = {
      {"id", "Cef"},
      {"ver", "V01.0.001"},
      {"forced", "1"},
      {"bakUrl", ""},
      {"md5", ""},
      {"userData", nlohmann::json::array()},
      {"setupPath", ""},
      {"beloneGroup", "BASE"},
      {"desc", "CEF"},
      {"pqmSetupFile", "cef.ezp"},
      {"InstallExe", ""},
      {"preFilename", "%zbdown%\\Tessary_CEF1650.7z"},
      {"url", settings.ReadString("AppPackages", "CefUrl", kDefaultPackageUrl)},
      {"sha256", settings.ReadString("AppPackages", "CefSha256", "")},
      {"pqmDestPath", "%zbdata%\\Tessary\\Cef\\"},
  };
  return nlohmann::json{{"Version", "V1.0.000"}, {"appUrls", nlohmann::json::array({entry})}}.dump();
}

// An exception leaves downloadTask_ null and the result is still true, so callers learn of it
// later: GetRealNeedDownloadCount gives kNoTask and DownLoadFiles gives -1.
bool TDownLoadAppMgr::LoadDownLoadCFG() {
  Log("begin TDownLoadFileMgr.LoadDownLoadCFG ");
  try {
    const std::string fileName = FolderWithSlash(places_.programFolder) + kListFile;
    std::string text;
    // Makes file_size report a failure here instead of throwing, so an unreadable size leads to
    // the built-in list rather than to no list.
    std::error_code error;
    if (!win::FileExists(fileName)) {
      Log("文件未找到 [" + fileName + "]");
      text = BuiltInList();
    } else if (std::filesystem::file_size(fileName, error) > kLargestList || error) {
      Log("文件过大，未读取 [" + fileName + "]");
      text = BuiltInList();
    } else {
      Log("begin GetFileData ..." + fileName);
      // Only the file's text is converted from GBK; the built-in list is parsed as it stands.
      text = rtl::GbkToUtf8(common::LoadFileToString(fileName));
    }
    Log("begin NewJsonPredownloadUrlsType ...");
    downloadTask_ = NewJsonPredownloadUrlsType(rtl::SuperParse(text));
    Log("End NewJsonPredownloadUrlsType ...");
  } catch (const std::exception& e) {
    Log(std::string("TDownLoadFileMgr.LoadDownLoadCFG err :") + e.what());
  }
  Log("end TDownLoadFileMgr.LoadDownLoadCFG");
  return true;
}

// The hook gets the record itself, so it can set UseLocalFile and PreFilename to name a file that
// is already there. An entry is wanted unless the hook says otherwise; if the hook throws, the
// value it had set by then counts.
void TDownLoadAppMgr::DoDownloadQuery(TAppInfo& info, bool& wanted) {
  Log("begin TDownLoadAppMgr.doDownloadQuery ");
  wanted = true;
  if (onDownloadQuery_) {
    try {
      onDownloadQuery_(info, wanted);
    } catch (const std::exception& e) {
      Log(std::string("TDownLoadAppMgr.doDownloadQuery err :") + e.what());
    }
  }
  Log("end TDownLoadAppMgr.doDownloadQuery");
}

// The pre-download copy would sit at the expanded "preFilename"; the expansion yields no path, so no copy
// is ever found.
bool TDownLoadAppMgr::FindPreDownloadFile(const std::string&, std::string& path) {
  const std::string expanded;
  if (!expanded.empty() && win::FileExists(expanded)) {
    path = expanded;
    Log("预下载目录下找到应用中心预下载[" + path + "]文件,无须重新下载!");
    return true;
  }
  Log("未找到应用中心预下载[" + expanded + "]文件,将尝试查找手工预下载文件!");
  return false;
}

// Entries are matched by id alone, without regard to case, so entries that share an id are wanted
// together.
bool TDownLoadAppMgr::Wanted(const std::string& id) const {
  for (const std::string& wanted : wantedIds_) {
    if (rtl::SameText(wanted, id)) return true;
  }
  return false;
}

// Splits the list once and keeps the answer: wanted ids go to wantedIds_, present files straight
// to apps_. With three entries, of which the hook refuses the first and marks the second
// UseLocalFile, the count is 1, wantedIds_ holds the third id and apps_ holds the second entry
// with index 1.
int32_t TDownLoadAppMgr::GetRealNeedDownloadCount() {
  Log("begin TDownLoadFileMgr.GetRealNeedDownloadCount ");
  if (counted_) {
    Log("end TDownLoadFileMgr.GetRealNeedDownloadCount");
    return count_;
  }
  int32_t count = 0;
  try {
    wantedIds_.clear();
    apps_.Clear();
    if (!downloadTask_) {
      Log("FDownloadTask is nil can not DownLoadFiles!");
      count = kNoTask;
    } else {
      const auto entries = downloadTask_->AppUrls();
      for (int32_t i = 0; i < entries->Count(); ++i) {
        const auto entry = EntryAt(*entries, i);
        if (!entry) continue;
        TAppInfo info{entry->GetId(), entry->GetBeloneGroup(), entry->GetPreFilename(), entry->GetForced(),
                      entry->GetDesc(), entry->GetUserData(), false, "", entry->GetBlankNsrFile()};
        bool wanted = true;
        DoDownloadQuery(info, wanted);
        if (!wanted) continue;
        std::string found;
        if (!info.UseLocalFile && !FindPreDownloadFile(info.PreFilename, found)) {
          ++count;
          wantedIds_.push_back(info.Id);
          continue;
        }
        const std::string localFile = info.UseLocalFile ? info.PreFilename : found;
        // The index is the position in the whole list, counting skipped elements too, so
        // SortByIndex can later restore list order.
        apps_.Add(*entry, localFile, i);
        Log("TaskId:" + info.Id + " Found download File:[" + localFile + "]  no need download again.");
      }
    }
    // Set only after a complete pass; after an exception the next call clears both collections and
    // starts over.
    counted_ = true;
    count_ = count;
  } catch (const std::exception& e) {
    Log(std::string("TDownLoadFileMgr.GetRealNeedDownloadCount err :") + e.what());
  }
  Log("end TDownLoadFileMgr.GetRealNeedDownloadCount");
  return count;
}

int32_t TDownLoadAppMgr::DownLoadFiles() {
  Log("begin TDownLoadFileMgr.DownLoadFiles ");
  int32_t result = 0;
  try {
    if (!downloadTask_) {
      Log("FDownloadTask is nil can not DownLoadFiles!");
      result = -1;
    } else if (GetRealNeedDownloadCount() > 0) {
      // Frees the names an earlier call took; within this call they keep two entries from sharing
      // one file.
      packageNames_.Clear();
      const auto entries = downloadTask_->AppUrls();
      for (int32_t i = 0; i < entries->Count(); ++i) {
        const auto entry = EntryAt(*entries, i);
        if (!entry || !Wanted(entry->GetId())) continue;
        const std::string url = entry->GetUrl();
        Log("begin DownloadFile url:[" + LoggedUrl(url) + "],Task:" + entry->GetId());
        if (!RunDownloadTask(*entry, kNoTimeLimit)) {
          lastError_ = "DownloadFile [" + LoggedUrl(url) + "] Fail!";
          Log(lastError_);
          result = -1;
          break;
        }
        Log("DownloadFile [" + LoggedUrl(url) + "] OK!");
        // Reached only after the digest matched; currentTarget_ still holds the path that
        // DownloadFile chose for this entry.
        apps_.Add(*entry, currentTarget_, i);
        Log("end DownloadFile url:[" + LoggedUrl(url) + "],Task:" + entry->GetId());
      }
    }
    // Present entries were added during the count, ahead of downloaded ones. If entry 0 is
    // downloaded and entry 1 was present, they arrive as 1, 0 and leave as 0, 1. This also runs
    // after a failed entry.
    apps_.SortByIndex();
  } catch (const std::exception& e) {
    Log(std::string("TDownLoadFileMgr.DownLoadFiles err :") + e.what());
    result = -1;
  }
  Log("end TDownLoadFileMgr.DownLoadFiles");
  return result;
}

bool TDownLoadAppMgr::RunDownloadTask(IJsonAppUrlsType& entry, int32_t timeoutMs) {
  // The entry's facts must be in the members before Execute, because the task reads them from
  // there: CheckPackage and DigestMatches use the digest, DoNotifyDownload the address and
  // description.
  currentUrl_ = entry.GetUrl();
  currentId_ = entry.GetId();
  currentDesc_ = entry.GetDesc();
  currentSha256_ = entry.GetSha256();
  common::TSyncTaskHelper helper(1);
  helper.SetTimeout(timeoutMs);
  helper.SetMethod([this](std::string&, int32_t) { return DownloadFile(currentUrl_) ? 0 : -1; });
  return helper.Execute() == 0;
}

// The URL's scheme, digest and file name are checked before any connection; the file name is set.
bool TDownLoadAppMgr::CheckPackage(const std::string& url, std::string& fileName) {
  TURLParts parts;
  if (!CrackUrlParts(url, parts)) {
    Log("解析URL失败！url:[" + LoggedUrl(url) + "]");
    return false;
  }
  if (parts.Scheme != win::INTERNET_SCHEME_HTTPS) {
    Log("下载地址必须为HTTPS：" + LoggedUrl(url));
    return false;
  }
  // Without a well-formed digest the finished file could not be checked, so such an entry is
  // refused up front.
  if (!IsSha256Text(currentSha256_)) {
    Log("下载包缺少SHA-256摘要：" + LoggedUrl(url));
    return false;
  }
  fileName = PackageFileName(parts.UrlPath);
  if (fileName.empty()) {
    std::string path = parts.UrlPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    Log("不存在下载文件[" + path + "]！");
    return false;
  }
  return true;
}

// A file that cannot be read counts as a mismatch. The removal that the log line reports is done
// by FetchChecked right after this returns false.
bool TDownLoadAppMgr::DigestMatches() {
  std::string digest;
  if (rtl::Sha256OfFile(currentTarget_, digest) && rtl::SameText(rtl::HexLower(digest), currentSha256_)) return true;
  Log("下载文件摘要不符，已删除[" + currentTarget_ + "]");
  return false;
}

// The task's body: connection state, then the entry's checks, then the client and the target path,
// then the fetch. An exception ends as false, so RunDownloadTask sees an ordinary failure.
bool TDownLoadAppMgr::DownloadFile(const std::string& url) {
  Log("begin TDownLoadFileMgr.DownloadFile ");
  bool done = false;
  try {
    win::DWORD flags = 0;
    std::string fileName;
    if (!win::InternetGetConnectedState(&flags, 0)) {
      Log("网络异常，请检查网络后重试！");
    } else if (CheckPackage(url, fileName)) {
      const std::string key = rtl::IniFile(places_.settingsFile).ReadString("Proxy", "PasswordKey", "");
      const rtl::ComPtr<IHttpClient> client = CreateHttpClient(ProxySettingsFile(), key);
      // Taken only after the checks passed, so a refused entry uses up no name. FetchChecked and
      // DigestMatches both rely on this path being set.
      currentTarget_ = win::ResolvePath(FolderWithSlash(downloadDir_) + packageNames_.Take(fileName));
      done = FetchChecked(*client, url);
    }
  } catch (const std::exception& e) {
    Log(std::string("TDownLoadFileMgr.DownloadFile err :") + e.what());
    done = false;
  }
  Log("end TDownLoadFileMgr.DownloadFile");
  return done;
}

// Downloads into the current target until its file matches the digest: a file found whole from an earlier
// run that does not match is removed and fetched once more; a fetched one that does not match fails.
bool TDownLoadAppMgr::FetchChecked(IHttpClient& client, const std::string& url) {
  // Two passes at most. A stale whole file sets foundWhole_, fails the digest and is deleted, and
  // the second pass fetches it anew; if that one mismatches with foundWhole_ false, the fetch
  // ends.
  for (int fetch = 0; fetch < 2; ++fetch) {
    // DoNotifyDownload only ever sets this flag, so each pass has to clear it first.
    foundWhole_ = false;
    const int32_t result = client.Download(
        url, currentTarget_, [this](THttpDownloadInfo& info, bool& cancel) { DoNotifyDownload(info, cancel); }, 0,
        nullptr);
    // The clerk's text and the transfer's own reason (a refused certificate says why); no address or data.
    if (result == -1) Log("DownloadFile Fail  Ret -1：" + client.GetLastError() + " " + LastTransferFailure());
    if (result == 1) Log("DownloadFile Fail User Cancel!");
    // A failed or cancelled transfer is not repeated, and its files are not deleted here.
    if (result != 0) return false;
    if (DigestMatches()) return true;
    client.DeleteDownloadFiles(currentTarget_);
    if (!foundWhole_) return false;
  }
  return false;
}

void TDownLoadAppMgr::DoNotifyDownload(THttpDownloadInfo& info, bool& cancel) {
  Log("begin TDownLoadFileMgr.DoNotifyDownload ");
  // Recorded before the handler runs, so an exception there cannot lose it.
  if (info.AlreadyExists != 0) foundWhole_ = true;
  try {
    // The handler works on a copy: of what it changes, only cancel reaches the client.
    THttpDownloadInfo copy = info;
    std::string params = common::SetLinkParamValue("", "Url", currentUrl_);
    params = common::SetLinkParamValue(params, "Desc", currentDesc_);
    // The slot lasts only for this block, so the handler should use the Tag during its call and
    // not keep it.
    const NotifySlot slot(params);
    copy.Tag = slot.Id();
    if (onDownloadNotify_) onDownloadNotify_(copy, cancel);
  } catch (const std::exception& e) {
    Log(std::string("TDownLoadFileMgr.DoNotifyDownload err :") + e.what());
  }
  Log("end TDownLoadFileMgr.DoNotifyDownload");
}

TDownLoadAppMgr& GetDownloadAppMgr() {
  // Built once, and the constructor loads the list, so a changed AppUrls.json is seen only after a
  // restart. The list is looked for beside the process's program, the settings beside the module
  // that GetModuleFileNameStr names.
  static TDownLoadAppMgr manager({win::ExtractFilePath(win::GetModuleFileName(0)),
                                  win::ExtractFilePath(common::GetModuleFileNameStr()) + "ostrane.ini",
                                  PluginLogger()});
  return manager;
}

}  // namespace ostrane::appsetup
