#pragma once
// The path of an export template of the running sub-application ("Templates\Export\" + name in the
// folder of "M7").

#include <string>

#include "common/service_accessors.h"
#include "win/path.h"

namespace velquor {

inline std::string ExportTemplatePath(const char* name) {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom(std::string("Templates\\Export\\") + name, folder);
}

}  // namespace velquor
