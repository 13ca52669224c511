#pragma once
// The task ids that the plug-ins post, read from their sources: every string literal of code (comments
// and raw strings left out) that has a task id's form, "0" and three digits or "00" and three ("00130"),
// whichever helper it is handed to.

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "rtl/tests/test_files.h"

namespace carravel::testing {

// Literals of that form which are no task ids posted through the table: the result codes of the gateway's
// messages and of the seal server, and the tasks that the host's employee service starts (it keeps its own).
inline const std::set<std::string>& PostedIdLookalikes() {
  static const std::set<std::string> lookalikes = {"0000", "00000", "0228", "0230", "0276"};
  return lookalikes;
}

// The texts of the plain string literals of C++ code, each with its line; comments, character literals
// and raw strings are passed over.
inline std::multimap<std::string, int> CodeStringLiterals(const std::string& code) {
  std::multimap<std::string, int> literals;
  int line = 1;
  size_t at = 0;
  auto skipPast = [&](const std::string& end) {
    const size_t found = code.find(end, at);
    const size_t stop = found == std::string::npos ? code.size() : found + end.size();
    for (; at < stop; ++at) line += code[at] == '\n' ? 1 : 0;
  };
  while (at < code.size()) {
    const char c = code[at];
    if (c == '\n') {
      ++line;
      ++at;
    } else if (code.compare(at, 2, "//") == 0) {
      skipPast("\n");
    } else if (code.compare(at, 2, "/*") == 0) {
      skipPast("*/");
    } else if (c == 'R' && code.compare(at + 1, 1, "\"") == 0 &&
               (at == 0 || !std::isalnum(static_cast<unsigned char>(code[at - 1])))) {
      const size_t open = code.find('(', at);
      const std::string end = ")" + code.substr(at + 2, open - at - 2) + "\"";
      at = open;
      skipPast(end);
    } else if (c == '"' || c == '\'') {
      const int startLine = line;
      std::string text;
      for (++at; at < code.size() && code[at] != c; ++at) {
        if (code[at] == '\\') text += code[at++];
        line += code[at] == '\n' ? 1 : 0;
        text += code[at];
      }
      ++at;
      if (c == '"') literals.emplace(text, startLine);
    } else {
      ++at;
    }
  }
  return literals;
}

// Task id -> the first place that posts it, over the plug-ins' code outside their tests.
inline std::map<std::string, std::string> PostedTaskIds() {
  namespace fs = std::filesystem;
  static const std::regex taskIdForm("0\\d{3}|00\\d{3}");
  std::map<std::string, std::string> ids;
  const fs::path source(M7_SOURCE_DIR);
  for (const char* folder : {"carravel", "velquor", "ostrane", "pellidor", "common"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const fs::path& path = entry.path();
      const std::string relative = fs::relative(path, source).generic_string();
      if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
          relative.find("/tests/") != std::string::npos) {
        continue;
      }
      for (const auto& [text, line] : CodeStringLiterals(rtl::testing::ReadBytes(path.string()))) {
        if (std::regex_match(text, taskIdForm) && PostedIdLookalikes().count(text) == 0) {
          ids.emplace(text, relative + ":" + std::to_string(line));
        }
      }
    }
  }
  return ids;
}

}  // namespace carravel::testing
