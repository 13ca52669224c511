#pragma once
// The host's wait hint around service calls: shown by the constructor, hidden by Hide or at the latest
// by the destructor, also when the call raises; the destructor never raises (a failure to hide is logged).

#include <string>

namespace common {

class TWaitHint {
public:
  explicit TWaitHint(const std::string& text = "请稍候");
  ~TWaitHint();
  TWaitHint(const TWaitHint&) = delete;
  TWaitHint& operator=(const TWaitHint&) = delete;
  // Shows the hint again, with another text, after a Hide (a question to the user in between).
  void Show(const std::string& text);
  void Hide();

private:
  bool shown_ = false;
};

}  // namespace common
