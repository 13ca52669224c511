/*
 * Builds the paths of the rule files by asking the platform manager for a sub-application's folder
 * and appending the fixed rest.
 */
#include "carravel/system/rule_file_paths.h"

#include "carravel/core/carravel_accessors.h"
#include "common/service_accessors.h"
#include "common/host_window.h"

namespace carravel {

namespace {

std::string SubAppFolder(const std::string& subAppCode) {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(subAppCode, folder);
  return folder;
}

}  // namespace

std::string DifferFilePath() {
  // The folder is joined as it comes, so it has to end with a separator: "D:\app" would give
  // "D:\appAppComs\...".
  return SubAppFolder(common::GetSubAppCodeOfModule()) + "AppComs\\Difference\\Differ.json";
}

std::string DictionaryFilePath(const std::string& name) {
  std::string appCode;
  common::GetIPlatformManager()->GetAppCode(appCode);
  return SubAppFolder(appCode) + "Dictionary\\" + name;
}

}  // namespace carravel
