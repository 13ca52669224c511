// Bytes as the app-package list "AppUrls.json" (GBK): parsed leniently and read through its typed views
// as the download manager reads it: every entry's texts and user data, and the entries kept as packages.
// A text that does not parse gives an empty list; bytes that are no GBK end in an exception (the manager
// then holds no list).

#include <cstdint>
#include <exception>
#include <string>

#include "ostrane/appsetup/download_apps.h"
#include "ostrane/appsetup/json_app_urls.h"
#include "rtl/encoding.h"
#include "rtl/super_object.h"

namespace {

using namespace ostrane::appsetup;

void ReadEntry(IJsonAppUrlsType& entry) {
  for (const std::string& text : {entry.GetPreFilename(), entry.GetBeloneGroup(), entry.GetForced(), entry.GetBakUrl(),
                                  entry.GetDesc(), entry.GetUrl(), entry.GetVer(), entry.GetMd5(), entry.GetId(),
                                  entry.GetSetupPath(), entry.GetPqmSetupFile(), entry.GetInstallExe(),
                                  entry.GetWaitforsingle(), entry.GetPqmDestPath(), entry.GetDigestType(),
                                  entry.GetBlankNsrFile(), entry.GetSha256()}) {
    (void)text.size();
  }
  const auto userData = entry.GetUserData();
  for (int32_t i = 0; userData && i < userData->Count(); ++i) {
    if (const auto item = userData->Items(i)) (void)item->AsJson(false, false);
  }
}

// Every entry read as the download manager reads it, and kept as a package.
void ReadList(const std::string& bytes) {
  const auto list = NewJsonPredownloadUrlsType(rtl::SuperParse(rtl::GbkToUtf8(bytes)));
  (void)list->GetVersion();
  const auto entries = list->AppUrls();
  TDownloadApps apps;
  for (int32_t i = 0; entries && i < entries->Count(); ++i) {
    const auto entry = entries->Items(i);
    if (!entry) continue;
    ReadEntry(*entry);
    apps.Add(*entry, entry->GetPreFilename(), i);
  }
  apps.SortByIndex();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ReadList(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
  }
  return 0;
}
