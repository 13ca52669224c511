#include "velquor/declaration/host_wait_hint.h"

#include "common/service_accessors.h"

namespace velquor {

HostWaitHint::HostWaitHint(const std::string& text) { common::GetIPlatformManager()->ShowWaitHint(text); }

HostWaitHint::~HostWaitHint() { common::GetIPlatformManager()->HideWaitHint(); }

}  // namespace velquor
