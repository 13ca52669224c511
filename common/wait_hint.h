#pragma once
// The host's wait hint around service calls: shown by the constructor (or by a later Show), hidden by Hide
// or at the latest by the destructor, also when the call raises; the destructor never raises (a failure to
// hide is logged). The one way the system shows and hides the host's hint.

#include <string>

namespace common {

class TWaitHint {
public:
  explicit TWaitHint(const std::string& text = "请稍候");
  // A hint that a step shows with Show only when it comes to wait (a poll that asks before it goes on).
  struct NotShownYet {};
  explicit TWaitHint(NotShownYet) {}
  ~TWaitHint();
  TWaitHint(const TWaitHint&) = delete;
  TWaitHint& operator=(const TWaitHint&) = delete;
  // Shows the hint again, with another text, after a Hide (a question to the user in between).
  void Show(const std::string& text);
  void Hide();

private:
  bool shown_ = false;
};

// Takes down the host's hint whoever showed it: a dialog that asks the user opens with no hint over it,
// though its caller's hint stood while the caller queried.
void HideCallersWaitHint();

}  // namespace common
