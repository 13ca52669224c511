#pragma once
// The host's wait hint around service calls: shown by the constructor, hidden by Hide or at the latest
// by the destructor, also when the call raises.

#include <string>

namespace common {

class TWaitHint {
public:
  explicit TWaitHint(const std::string& text = "请稍候");
  ~TWaitHint();
  TWaitHint(const TWaitHint&) = delete;
  TWaitHint& operator=(const TWaitHint&) = delete;
  void Hide();

private:
  bool shown_ = true;
};

}  // namespace common
