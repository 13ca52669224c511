#pragma once
// Names of codes looked up once each while a list is filled: a few offices, agencies and levy items stand
// on every row, and a code table answers by scanning its rows. A kind letter keeps the tables apart.

#include <string>
#include <unordered_map>

namespace velquor {

class CodeNameCache {
public:
  // The name of code in the table of that kind; lookUp() gives it the first time.
  template <typename LookUp>
  const std::string& Of(char kind, const std::string& code, LookUp&& lookUp) {
    key_.assign(1, kind);
    key_ += code;
    auto found = names_.find(key_);
    if (found == names_.end()) found = names_.emplace(key_, lookUp()).first;
    return found->second;
  }

private:
  std::unordered_map<std::string, std::string> names_;
  std::string key_;
};

}  // namespace velquor
