/*
 * Resolves paths against the sub-application's folder and reads the company service's last error,
 * both through service accessors.
 */
#include "common/identity_page_util.h"

#include "common/intf/items_intf.h"
#include "common/base_view_accessors.h"
#include "common/stored_companies.h"
#include "win/path.h"

namespace common {

std::string SubAppFile(const std::string& relativePath) {
  auto platform = GetIPlatformManager();
  std::string code, folder;
  // The code has to be fetched first, because the folder is looked up by it.
  platform->GetAppCode(code);
  platform->GetSubAppFolder(code, folder);
  return win::ResolvePathFrom(relativePath, folder);
}

std::string KjywrLastError() {
  rtl::ComPtr<common::IErrorInfo> error;
  GetIKjywrService()->GetErrorInfo(error);
  return error ? error->GetMessage() : std::string();
}

}  // namespace common
