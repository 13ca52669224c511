// The program's own arguments, from /proc/self/cmdline.
#include <fstream>
#include <iterator>
#include <vector>

#include "win/path.h"
#include "win/process.h"

namespace win {

namespace {

// Read once, on first use, and kept for the life of the program.
const std::vector<std::string>& Arguments() {
  static const std::vector<std::string> args = [] {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> result;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\0', start);
      // Each argument ends in a zero byte, so "a\0\0b\0" gives "a", "" and "b": empty arguments
      // keep their place.
      if (end == std::string::npos) end = text.size();
      result.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    // Without this entry an empty cmdline would leave no result[0] to set, and ParamCount would
    // return -1.
    if (result.empty()) result.emplace_back();
    result[0] = RunningProgramPath();
    return result;
  }();
  return args;
}

}  // namespace

int ParamCount() { return static_cast<int>(Arguments().size()) - 1; }

// Index 0 is the program's path; an index out of range gives an empty string.
std::string ParamStr(int index) {
  const auto& args = Arguments();
  return index >= 0 && static_cast<size_t>(index) < args.size() ? args[static_cast<size_t>(index)] : std::string();
}

}  // namespace win
