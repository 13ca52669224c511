/*
 * Stores a user setting through the host, filling in this module's sub-application code so that
 * callers give only section, name and value.
 */
#include "ostrane/core/config_util.h"

#include "common/host_window.h"
#include "host/tarvex/tarvex.h"

namespace ostrane {

void TConfigUtil::SetUserConfigParam(const std::string& section, const std::string& name, const std::string& value) {
  SetSubAppUserConfigParam(common::GetSubAppCodeOfModule().c_str(), section.c_str(), name.c_str(),
                           value.c_str());
}

}  // namespace ostrane
