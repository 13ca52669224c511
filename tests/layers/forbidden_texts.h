#pragma once
// Calls the tree may not make outside a few places: raw JSON parsing outside the runtime's one parser,
// real sleeps in tests. Each rule names a regular expression, whether it holds for every file or only for
// the files of "tests" folders, and the paths where the call stays allowed, each with its reason.

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace layers {

struct TextRule {
  std::string name;
  std::regex pattern;
  bool testsOnly = false;
  std::vector<std::string> allowed;  // paths from the root: a folder or a file
};

// The rules file, lines of
//   rule NAME: all|tests: REGULAR-EXPRESSION
//   allow NAME: PATH  # reason
// and comment lines starting with "#". An allow line without its reason, one naming no rule above it, or a
// line it cannot read raises std::runtime_error naming the line.
std::vector<TextRule> ReadTextRules(const std::filesystem::path& file);

struct ForbiddenUse {
  std::string file;  // from the root
  int line = 0;
  std::string rule;
};

// Every use under the given top folders of the root; "//" comments are not read.
std::vector<ForbiddenUse> FindForbiddenUses(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                            const std::vector<TextRule>& rules);

// "file:line: NAME"
std::string Describe(const ForbiddenUse& use);

}  // namespace layers
