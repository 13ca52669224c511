/*
 * Copies list entries into package records and puts them back in list order once present and
 * downloaded ones are mixed.
 */
#include "ostrane/appsetup/download_apps.h"

#include <utility>

namespace ostrane::appsetup {

TDownloadApp& TDownloadApps::Add(IJsonAppUrlsType& entry, const std::string& localFile, int32_t index) {
  // The returned reference lasts only until the next Add or Clear, as the vector may move its
  // items; sorting can put another item behind it.
  TDownloadApp& app = items_.emplace_back();
  app.LocalFile = localFile;
  app.Desc = entry.GetDesc();
  app.Id = entry.GetId();
  app.SetupPath = entry.GetSetupPath();
  app.BeloneGroup = entry.GetBeloneGroup();
  app.UserData = entry.GetUserData();
  app.InstallExe = entry.GetInstallExe();
  app.WaitForSingle = entry.GetWaitforsingle();
  app.pqmDestPath = entry.GetPqmDestPath();
  app.DigestType = entry.GetDigestType();
  app.pqmSetupFile = entry.GetPqmSetupFile();
  app.Ver = entry.GetVer();
  app.Index = index;
  app.BlankNsrFile = entry.GetBlankNsrFile();
  return app;
}

void TDownloadApps::SortByIndex() {
  for (size_t i = 0; i < items_.size(); ++i) {
    size_t smallest = i;
    for (size_t j = i + 1; j < items_.size(); ++j) {
      // The strict comparison keeps the first of equal indexes: 2, 0, 1 becomes 0, 2, 1 and then
      // 0, 1, 2.
      if (items_[j].Index < items_[smallest].Index) smallest = j;
    }
    if (smallest != i) std::swap(items_[i], items_[smallest]);
  }
}

}  // namespace ostrane::appsetup
