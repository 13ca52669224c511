/*
 * Remembers whether a hint was shown, so a repeated Hide, such as the destructor's, makes no host
 * call.
 */
#include "velquor/declaration/host_wait_hint.h"

#include "common/service_accessors.h"

namespace velquor {

void HostWaitHint::Show(const std::string& text) {
  common::GetIPlatformManager()->ShowWaitHint(text);
  shown_ = true;
}

void HostWaitHint::Hide() {
  if (shown_) common::GetIPlatformManager()->HideWaitHint();
  shown_ = false;
}

}  // namespace velquor
