/*
 * Keeps the busy state under one mutex, so a reader gets a consistent copy while another thread
 * shows or hides it.
 */
#include "host/busy_indicator.h"

namespace host {

BusyState BusyIndicator::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void BusyIndicator::Show() { ShowText(""); }

void BusyIndicator::ShowText(const std::string& text) {
  std::lock_guard lock(mutex_);
  state_.visible = true;
  state_.text = text;
  state_.shown.push_back(text);
}

void BusyIndicator::Hide() {
  std::lock_guard lock(mutex_);
  state_.visible = false;
  // The history in shown is kept; only the current text goes.
  state_.text.clear();
}

}  // namespace host
