/*
 * Ties the platform manager's hint to an object's lifetime; a standard exception while hiding is
 * logged, since one leaving a destructor would end the program.
 */
#include "velquor/widgets/wait_hint.h"

#include "common/log.h"
#include "common/service_accessors.h"

namespace velquor {

TWaitHint::TWaitHint(const std::string& text) { common::GetIPlatformManager()->ShowWaitHint(text); }

TWaitHint::~TWaitHint() {
  try {
    common::GetIPlatformManager()->HideWaitHint();
  } catch (const std::exception& e) {
    common::LogError(std::string("[TWaitHint]") + e.what());
  }
}

}  // namespace velquor
