#pragma once
// The platform manager's wait hint for the life of a scope: shown at construction, hidden whatever
// happens.

#include <string>

namespace velquor {

class TWaitHint {
public:
  explicit TWaitHint(const std::string& text);
  ~TWaitHint();
  TWaitHint(const TWaitHint&) = delete;
  TWaitHint& operator=(const TWaitHint&) = delete;
};

}  // namespace velquor
