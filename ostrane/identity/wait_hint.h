#pragma once
// The host's wait hint while a service call runs: shown by the constructor, hidden by the destructor,
// so also when the call raises.

#include <string>

namespace ostrane {

class TWaitHintScope {
public:
  explicit TWaitHintScope(const std::string& text);
  ~TWaitHintScope();
  TWaitHintScope(const TWaitHintScope&) = delete;
  TWaitHintScope& operator=(const TWaitHintScope&) = delete;
};

}  // namespace ostrane
