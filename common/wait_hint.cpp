/*
 * Pairs each show of the host's hint with a hide: shown_ records whether this object still owes
 * one. An explicit Hide followed by the destructor therefore reaches the host once.
 */
#include "common/wait_hint.h"

#include <exception>

#include "common/base_view_accessors.h"
#include "common/log.h"

namespace common {

TWaitHint::TWaitHint(const std::string& text) { Show(text); }

TWaitHint::~TWaitHint() {
  try {
    Hide();
  } catch (const std::exception& e) {  // a destructor must not raise; the host then keeps its hint
    LogError(std::string("[TWaitHint]") + e.what());
  } catch (...) {
    LogError("[TWaitHint] unknown exception");
  }
}

void TWaitHint::Show(const std::string& text) {
  GetIPlatformManager()->ShowWaitHint(text);
  // Set after the call, so a show that raises leaves no hide owed.
  shown_ = true;
}

void TWaitHint::Hide() {
  if (!shown_) return;
  // Cleared before the call, so the destructor does not repeat a hide that raised.
  shown_ = false;
  GetIPlatformManager()->HideWaitHint();
}

void HideCallersWaitHint() { GetIPlatformManager()->HideWaitHint(); }

}  // namespace common
