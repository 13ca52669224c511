/*
 * Turns the sweep table's text into one entry per menu code. The file is read whole and split into
 * lines, and each line that is not blank or a comment is sorted by the word after its code:
 * parameters, an opening answer, an area, a dialog button, or otherwise a script step. Lines of
 * one code add to the same entry in file order. The first bad line throws, so the caller gets a
 * complete table or none.
 */
#include "all_views_table.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "rtl/exception.h"
#include "rtl/strings.h"

namespace m7host {

namespace {

// Compiled once, at the first call. It is used with regex_match, so the whole word must fit:
// 01-02-03-04 does, 01-02-03 does not.
const std::regex& MenuCodePattern() {
  static const std::regex pattern("[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{2}");
  return pattern;
}

std::string LineWhere(const std::string& source, int line) {
  return source + " line " + std::to_string(line) + ": ";
}

constexpr char kParamsWord[] = "params";

bool IsParamsLine(const std::string& rest) {
  // sizeof counts the closing zero, so the word's length is 7 - 1 = 6. The character after it must
  // be a space or the end; "paramsX" is left to the script parser.
  return rest.rfind(kParamsWord, 0) == 0 && (rest.size() == sizeof kParamsWord - 1 || rest[sizeof kParamsWord - 1] == ' ');
}

// One parameter string a code: two would leave open which one the view gets.
void TakeParams(const std::string& params, const std::string& where, ViewSweepEntry& entry) {
  if (params.empty()) throw rtl::Exception(where + "params needs a key=value text");
  if (!entry.params.empty()) throw rtl::Exception(where + "the code has its parameters already");
  entry.params = params;
}

void TakeLine(const std::string& line, int number, const std::string& source, ViewSweepTable& table) {
  // Without a blank, space is npos: the whole line becomes the code, rest is empty and the line is
  // refused below.
  const size_t space = line.find_first_of(" \t");
  const std::string code = line.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : rtl::Trim(line.substr(space + 1));
  if (!std::regex_match(code, MenuCodePattern()) || rest.empty()) {
    throw rtl::Exception(LineWhere(source, number) + "needs a menu code and what to do, not \"" + line + "\"");
  }
  // Creates the entry at the code's first line and finds it again at later ones.
  ViewSweepEntry& entry = table[code];
  if (IsParamsLine(rest)) {
    TakeParams(rtl::Trim(rest.substr(sizeof kParamsWord - 1)), LineWhere(source, number), entry);
    return;
  }
  // "asks ANSWER": the answer is queued before the view opens, for the question it asks as it loads.
  if (rest.rfind("asks ", 0) == 0) {
    const std::string answer = std::string(static_cast<size_t>(number - 1), '\n') + "answer " + rtl::Trim(rest.substr(5));
    std::vector<ScriptStep> steps = ParseScript(answer, source);
    entry.openingAnswers.insert(entry.openingAnswers.end(), steps.begin(), steps.end());
    return;
  }
  // The prefixes end in a space, so a bare "area" matches neither and falls through to the script
  // parser.
  for (auto [word, list] : {std::pair{"area ", &entry.areas}, std::pair{"dialog ", &entry.dialogButtons}}) {
    const std::string prefix = word;
    if (rest.rfind(prefix, 0) != 0) continue;
    list->push_back(rtl::Trim(rest.substr(prefix.size())));
    return;
  }
  // The step keeps the table's line number in its errors.
  std::vector<ScriptStep> steps = ParseScript(std::string(static_cast<size_t>(number - 1), '\n') + rest, source);
  entry.steps.insert(entry.steps.end(), steps.begin(), steps.end());
}

}  // namespace

ViewSweepTable ParseViewSweepTable(const std::string& text, const std::string& source) {
  ViewSweepTable table;
  std::istringstream lines(text);
  std::string line;
  // Counts skipped lines too, so the numbers in errors match the file as an editor shows it.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string trimmed = rtl::Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    TakeLine(trimmed, number, source, table);
  }
  return table;
}

ViewSweepTable LoadViewSweepTable(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw rtl::EFileError("View sweep table not found: " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return ParseViewSweepTable(text.str(), path);
}

}  // namespace m7host
