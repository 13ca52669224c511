/*
 * One mutex guards the hint window and the list of texts, so a reader on another thread never
 * catches Show between its two steps; Close leaves the list.
 */
#include "host/wait_form.h"

namespace host {

bool WaitForm::Visible() const {
  std::lock_guard lock(mutex_);
  return window_.Visible();
}

std::string WaitForm::Text() const {
  std::lock_guard lock(mutex_);
  return window_.Text();
}

std::vector<std::string> WaitForm::Shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

void WaitForm::Show(const std::string& text) {
  std::lock_guard lock(mutex_);
  window_.Show(text);
  shown_.push_back(text);
}

void WaitForm::Close() {
  std::lock_guard lock(mutex_);
  window_.Hide();
}

}  // namespace host
