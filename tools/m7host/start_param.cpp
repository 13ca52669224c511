/*
 * Rebuilds the argument list around the wrapped parameter and replaces the running process with a
 * new start of the same program.
 */
#include "start_param.h"

#include <unistd.h>

namespace m7host {

std::string WrapStartParam(const std::string& text) { return kStartParamPrefix + text + kStartParamSuffix; }

std::vector<std::string> ArgumentsWithWrappedStartParam(const std::vector<std::string>& arguments) {
  std::vector<std::string> others;
  std::string text;
  bool found = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // Given twice, the last value wins and both pairs are dropped. For example, "--a --start-param
    // x --b" becomes "--wrapped-start-param M7 StartParam=x;EndParam --a --b".
    if (arguments[i] == "--start-param" && i + 1 < arguments.size()) {
      text = arguments[++i];
      found = true;
      continue;
    }
    others.push_back(arguments[i]);
  }
  if (!found) return {};
  std::vector<std::string> restart = {"--wrapped-start-param", "M7", WrapStartParam(text)};
  restart.insert(restart.end(), others.begin(), others.end());
  return restart;
}

void RestartWith(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string self = "/proc/self/exe";
  argv.push_back(self.data());
  // execv takes writable pointers, so they point into these copies, which must stay unchanged
  // until the call.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execv(self.c_str(), argv.data());
}

}  // namespace m7host
