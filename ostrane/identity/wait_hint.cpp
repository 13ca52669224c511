#include "ostrane/identity/wait_hint.h"

#include "ostrane/bootstrap/ostrane_accessors.h"

namespace ostrane {

TWaitHintScope::TWaitHintScope(const std::string& text) { GetIPlatformManager()->ShowWaitHint(text); }

TWaitHintScope::~TWaitHintScope() {
  try {
    GetIPlatformManager()->HideWaitHint();
  } catch (...) {  // a destructor must not raise; the hint goes with the host
  }
}

}  // namespace ostrane
