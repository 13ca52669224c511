#pragma once
// Test support: a private temporary folder and raw byte access to files, without the code under test.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/hex.h"

namespace rtl::testing {

// Removes the folder when the program ends normally, for folders whose owner lives to the end of the
// program (shared hosts the cached accessors point into) and so is never destroyed. Only the process that
// asked removes it: a forked child that exits leaves its parent's folders alone.
inline void RemoveWhenProgramEnds(const std::string& path) {
  struct Registry {
    pid_t owner = ::getpid();
    std::mutex mutex;
    std::vector<std::string> paths;
  };
  static Registry* registry = [] {
    auto* made = new Registry();
    std::atexit([] {
      if (::getpid() != registry->owner) return;
      std::lock_guard<std::mutex> lock(registry->mutex);
      for (const auto& path : registry->paths) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    });
    return made;
  }();
  std::lock_guard<std::mutex> lock(registry->mutex);
  registry->paths.push_back(path);
}

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rtl-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    path_ = pattern;
    RemoveWhenProgramEnds(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  // Names of everything in the folder, sorted and joined by spaces.
  std::string Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names) {
      joined += (joined.empty() ? "" : " ") + name;
    }
    return joined;
  }

private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// "D6 D0" <-> the two bytes, so that expected file contents read like a hex dump.
inline std::string FromHex(std::string_view hex) { return rtl::HexDecode(hex); }

inline std::string ToHex(std::string_view bytes) {
  const std::string digits = rtl::HexUpper(bytes);
  std::string hex;
  for (size_t at = 0; at < digits.size(); at += 2) {
    if (at > 0) hex += ' ';
    hex.append(digits, at, 2);
  }
  return hex;
}

}  // namespace rtl::testing
