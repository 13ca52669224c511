/*
 * Each function asks a host service for one value through a string that starts empty, so a call
 * that sets nothing gives "". Nothing is cached here: the area or application code a lookup needs
 * is fetched again each time.
 */
#include "velquor/core/area_values.h"

#include "common/service_accessors.h"

namespace velquor {

std::string CurrentAreaCode() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  return area;
}

std::string CurrentAppCode() {
  std::string appCode;
  common::GetIPlatformManager()->GetAppCode(appCode);
  return appCode;
}

std::string AreaDifferValue(const std::string& name) {
  std::string value;
  common::GetISysDifferService()->GetDifferValue(name, CurrentAreaCode(), value);
  return value;
}

std::string AppSettingsFile() {
  std::string file;
  common::GetIPlatformManager()->GetSettingsFile(CurrentAppCode(), file);
  return file;
}

std::string AppFolder() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(CurrentAppCode(), folder);
  return folder;
}

}  // namespace velquor
