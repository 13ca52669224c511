#pragma once
// The packages present after the download step, each with the facts of its list entry, and the record
// the download-query hook receives.

#include <cstdint>
#include <string>
#include <vector>

#include "ostrane/appsetup/json_app_urls.h"

namespace ostrane::appsetup {

struct TAppInfo {
  std::string Id;
  std::string BeloneGroup;
  std::string PreFilename;
  std::string Forced;
  std::string Desc;
  rtl::ComPtr<IJsonUserDataTypeList> UserData;
  bool UseLocalFile = false;
  std::string Reserved;  // left empty
  std::string BlankNsrFile;
};

struct TDownloadApp {
  std::string LocalFile;
  std::string Desc;
  std::string Id;
  std::string SetupPath;
  std::string BeloneGroup;
  rtl::ComPtr<IJsonUserDataTypeList> UserData;
  std::string InstallExe;
  std::string WaitForSingle;
  std::string pqmDestPath;
  std::string DigestType;
  std::string pqmSetupFile;
  std::string Ver;
  int32_t Index = 0;
  std::string BlankNsrFile;
};

class TDownloadApps {
public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const TDownloadApp& Items(int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  // A new item with the entry's facts, its local file and position.
  TDownloadApp& Add(IJsonAppUrlsType& entry, const std::string& localFile, int32_t index);
  void Clear() { items_.clear(); }
  // Ascending Index by selection: on equal Index the first found stays.
  void SortByIndex();

private:
  std::vector<TDownloadApp> items_;
};

}  // namespace ostrane::appsetup
