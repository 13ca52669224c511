#pragma once
// Files for the workbook tests: a private folder per test, and the python3 scripts (openpyxl as the
// independent reader and writer) run on them.

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"

namespace office::test {

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The script's standard output; throws when it fails.
inline std::string RunScript(const std::string& script, const std::string& arguments) {
  // Debian's python3, which has the openpyxl package.
  const std::string command =
      "/usr/bin/python3 " + ShellQuote(std::string(M7_SOURCE_DIR) + "/platform/office/tests/" + script) + " " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot start " + command);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return out;
}

inline nlohmann::json ReadWithOpenpyxl(const std::string& path) {
  return rtl::ParseJson(RunScript("read_workbook.py", ShellQuote(path)));
}

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "office-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

}  // namespace office::test
