#pragma once
// The message of a wage service's last failure, as the views show it after their prefixes. (The progress
// indicator every call takes is HostProgress, association_texts.h.)

#include <string>

#include "host/njfgz_intf.h"
#include "velquor/core/association_texts.h"

namespace velquor {

std::string WageServiceError(host::InjfgzIntf& service);

}  // namespace velquor
