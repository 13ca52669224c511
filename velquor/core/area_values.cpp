#include "velquor/core/area_values.h"

#include "common/service_accessors.h"

namespace velquor {

namespace {

std::string AppCode() {
  std::string appCode;
  common::GetIPlatformManager()->GetAppCode(appCode);
  return appCode;
}

}  // namespace

std::string CurrentAreaCode() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  return area;
}

std::string AreaDifferValue(const std::string& name) {
  std::string value;
  common::GetISysDifferService()->GetDifferValue(name, CurrentAreaCode(), value);
  return value;
}

std::string AppSettingsFile() {
  std::string file;
  common::GetIPlatformManager()->GetSettingsFile(AppCode(), file);
  return file;
}

std::string AppFolder() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(AppCode(), folder);
  return folder;
}

}  // namespace velquor
