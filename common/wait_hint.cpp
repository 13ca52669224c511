#include "common/wait_hint.h"

#include "common/base_view_accessors.h"

namespace common {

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

}  // namespace common
