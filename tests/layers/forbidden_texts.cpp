/*
 * Turns a text file of rules into regular expressions with their exceptions, then searches the .h
 * and .cpp files of chosen folders for them, line by line. The rules are read from top to bottom,
 * so an allow line attaches to a rule already read, and the first line that fits no form ends the
 * reading with an exception. For each file the rules that hold there are picked by its path before
 * it is opened, and only those are searched for. The uses come out by path, then by line, then in
 * the order of the rules.
 */
#include "forbidden_texts.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace layers {

namespace fs = std::filesystem;

namespace {

std::string TrimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Without this return a blank text would reach substr with npos as its start, which throws
  // std::out_of_range.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

[[noreturn]] void Unreadable(const fs::path& file, int line, const std::string& why) {
  throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + why);
}

// "KEYWORD NAME: rest" split into the name and the rest; false when the line is not of that form.
bool SplitRuleLine(const std::string& text, const std::string& keyword, std::string& name, std::string& rest) {
  if (text.rfind(keyword + " ", 0) != 0) return false;
  // Only the first colon cuts here: "rule nap: tests: a:b" gives the name "nap" and the rest
  // "tests: a:b", whose other colons are left to ReadRule.
  const auto colon = text.find(':', keyword.size());
  if (colon == std::string::npos) return false;
  name = TrimmedText(text.substr(keyword.size(), colon - keyword.size()));
  rest = TrimmedText(text.substr(colon + 1));
  return !name.empty() && !rest.empty();
}

TextRule ReadRule(const fs::path& file, int line, const std::string& name, const std::string& rest) {
  // Again only the first colon counts, so an expression may hold colons: "all: std::stoi" gives
  // "all" and "std::stoi". Without a colon both parts stay empty and the check below refuses the
  // line.
  const auto colon = rest.find(':');
  const std::string scope = colon == std::string::npos ? "" : TrimmedText(rest.substr(0, colon));
  const std::string expression = colon == std::string::npos ? "" : TrimmedText(rest.substr(colon + 1));
  if ((scope != "all" && scope != "tests") || expression.empty()) Unreadable(file, line, "expected \"rule NAME: all|tests: EXPRESSION\"");
  try {
    return TextRule{name, std::regex(expression), scope == "tests", {}};
  } catch (const std::regex_error&) {
    // The regex error knows nothing of the rules file, so it is turned into the exception that
    // names file and line.
    Unreadable(file, line, "not a regular expression: " + expression);
  }
}

void ReadAllow(const fs::path& file, int line, std::string text, const std::string& name, std::vector<TextRule>& rules) {
  const auto hash = text.find('#');
  // The text is cut at its first "#", and blanks alone after it do not count as a reason.
  if (hash == std::string::npos || TrimmedText(text.substr(hash + 1)).empty()) Unreadable(file, line, "an allowed path needs its reason after \"#\"");
  const std::string path = TrimmedText(text.substr(0, hash));
  const auto rule = std::find_if(rules.begin(), rules.end(), [&](const TextRule& r) { return r.name == name; });
  if (rule == rules.end()) Unreadable(file, line, "no rule " + name + " above");
  // A blank inside the path is refused, so two paths on one line are not taken for a single one
  // that matches nothing.
  if (path.empty() || path.find(' ') != std::string::npos) Unreadable(file, line, "expected one path");
  rule->allowed.push_back(path);
}

// The added slash lets a top folder count too: "tests/a.cpp" is a test file, "contests/a.cpp" is
// not.
bool IsTestFile(const std::string& path) { return ("/" + path).find("/tests/") != std::string::npos; }

bool Allowed(const TextRule& rule, const std::string& path) {
  return std::any_of(rule.allowed.begin(), rule.allowed.end(), [&](const std::string& allowed) {
    // The slash keeps the match to whole folder names: "rtl/json" allows "rtl/json/a.cpp" but not
    // "rtl/json_old.cpp".
    return path == allowed || path.rfind(allowed + "/", 0) == 0;
  });
}

void CheckFile(const fs::path& file, const std::string& path, const std::vector<const TextRule*>& rules,
               std::vector<ForbiddenUse>& uses) {
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const std::string code = text.substr(0, text.find("//"));
    for (const TextRule* rule : rules) {
      // A rule is reported once for a line, however often its expression occurs there.
      if (std::regex_search(code, rule->pattern)) uses.push_back({path, line, rule->name});
    }
  }
}

}  // namespace

std::vector<TextRule> ReadTextRules(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<TextRule> rules;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    text = TrimmedText(text);
    // Only a "#" at the start makes a comment; further on it may belong to an expression or begin
    // an allow line's reason.
    if (text.empty() || text[0] == '#') continue;
    std::string name;
    std::string rest;
    if (SplitRuleLine(text, "rule", name, rest)) {
      // Names must be unique because ReadAllow stops at the first rule of a name, so a second one
      // could not get any allowed path.
      if (std::any_of(rules.begin(), rules.end(), [&](const TextRule& r) { return r.name == name; })) Unreadable(file, line, "rule " + name + " twice");
      rules.push_back(ReadRule(file, line, name, rest));
    } else if (SplitRuleLine(text, "allow", name, rest)) {
      ReadAllow(file, line, rest, name, rules);
    } else {
      Unreadable(file, line, "expected \"rule NAME: ...\" or \"allow NAME: PATH  # reason\"");
    }
  }
  return rules;
}

std::vector<ForbiddenUse> FindForbiddenUses(const fs::path& root, const std::vector<std::string>& folders,
                                            const std::vector<TextRule>& rules) {
  std::vector<fs::path> files;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& path = entry.path();
      if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp")) files.push_back(path);
    }
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<ForbiddenUse> uses;
  for (const fs::path& file : files) {
    const std::string path = file.lexically_relative(root).generic_string();
    // These point into the caller's rules, which do not change during the search.
    std::vector<const TextRule*> applying;
    for (const TextRule& rule : rules) {
      if ((!rule.testsOnly || IsTestFile(path)) && !Allowed(rule, path)) applying.push_back(&rule);
    }
    if (!applying.empty()) CheckFile(file, path, applying, uses);
  }
  return uses;
}

std::string Describe(const ForbiddenUse& use) { return use.file + ":" + std::to_string(use.line) + ": " + use.rule; }

}  // namespace layers
