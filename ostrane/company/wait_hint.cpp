#include "ostrane/company/wait_hint.h"

#include "ostrane/bootstrap/ostrane_accessors.h"

namespace ostrane {

TWaitHint::TWaitHint(const std::string& text) { GetIPlatformManager()->ShowWaitHint(text); }

TWaitHint::~TWaitHint() {
  try {
    Hide();
  } catch (...) {  // a destructor must not raise; the host then keeps its hint
  }
}

void TWaitHint::Hide() {
  if (!shown_) return;
  shown_ = false;
  GetIPlatformManager()->HideWaitHint();
}

}  // namespace ostrane
