/*
 * Reads a table of folders with the folders each may include, and reports the #include lines that
 * break it. ReadLayerTable builds the table; FindBreaches gives each source file to the one row
 * that LayerOf picks, and CheckFile resolves its includes to files of the tree and asks MayInclude
 * about the rows of those files. FindCircle puts the same question to the rows alone, without
 * reading any source, to find rows that lead back to themselves. A tests row, such as
 * "velquor/tests", stands for all "tests" folders below its folder and is treated apart
 * throughout.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>
#include <stdexcept>

namespace layers {

namespace fs = std::filesystem;

namespace {

// A blank line gives no words at all, which ReadLayerTable uses to skip it.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The file's path from the root when it lies in the tree, else empty.
std::string InTree(const fs::path& root, const fs::path& candidate) {
  std::error_code error;
  // With the error code given, a path that cannot be looked at counts as no file instead of
  // throwing.
  if (!fs::is_regular_file(candidate, error)) return "";
  // Normalising first turns "a/../b.h" into "b.h", so an include through ".." is judged by where
  // it ends. The root must be in normal form too, since the two are compared component by
  // component, without the disk.
  const fs::path relative = candidate.lexically_normal().lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") return "";
  return relative.generic_string();
}

// The first place that holds the file wins: the including file's own folder, for quoted names
// only, then platform/, then the root. A header beside the file therefore hides one of the same
// name under platform/.
std::string Resolve(const fs::path& root, const fs::path& ownFolder, const std::string& name, bool quoted) {
  if (quoted) {
    if (std::string found = InTree(root, ownFolder / name); !found.empty()) return found;
  }
  if (std::string found = InTree(root, root / "platform" / name); !found.empty()) return found;
  return InTree(root, root / name);
}

constexpr std::string_view kTestsRow = "/tests";

bool IsTestsRow(const std::string& name) {
  // The name must be longer than "/tests", so a row called just "tests" is an ordinary folder row.
  return name.size() > kTestsRow.size() && name.compare(name.size() - kTestsRow.size(), kTestsRow.size(), kTestsRow) == 0;
}

// The folder whose files a row holds: a tests row ("velquor/tests") holds the files of every "tests"
// folder under its folder.
std::string RowFolder(const std::string& name) {
  return IsTestsRow(name) ? name.substr(0, name.size() - kTestsRow.size()) : name;
}

bool RowHolds(const std::string& name, const std::string& path) {
  const std::string folder = RowFolder(name);
  if (path.rfind(folder + "/", 0) != 0) return false;
  // The search starts at the end of the folder's name, so a "tests" within that name does not
  // count. For "velquor/tests/a.cpp" it starts at index 7 of "/velquor/tests/a.cpp" and finds the
  // slash at 8.
  return !IsTestsRow(name) || ("/" + path).find("/tests/", folder.size()) != std::string::npos;
}

bool Under(const std::string& name, const std::string& folder) { return name.rfind(folder + "/", 0) == 0; }

bool Generated(const LayerTable& table, const std::string& included) {
  return std::any_of(table.generated.begin(), table.generated.end(),
                     [&](const std::string& folder) { return Under(included, folder); });
}

// The row holding the path: a tests row before any other, then the row of the nearest folder, so that a row
// of a sub-folder ("ostrane/modules") takes its files out of the row of the folder above. "" when no row
// holds it.
std::string LayerOf(const LayerTable& table, const std::string& path) {
  std::string layer;
  for (const auto& [name, allowed] : table.allowed) {
    if (!RowHolds(name, path)) continue;
    // Between rows of the same kind the longer name is the nearer folder, because both folders are
    // beginnings of the same path. Between kinds the tests row wins: "ostrane/modules/tests/a.cpp"
    // goes to "ostrane/tests" even when "ostrane/modules" has a row. The result does not depend on
    // the order of the rows.
    const bool nearer = IsTestsRow(name) == IsTestsRow(layer) ? name.size() > layer.size() : IsTestsRow(name);
    if (layer.empty() || nearer) layer = name;
  }
  return layer;
}

// Whether a row naming `named` may include the files of `target`: the row itself, or a row under it that is
// neither a tests row nor private.
bool Covers(const LayerTable& table, const std::string& named, const std::string& target) {
  if (target == named) return true;
  return Under(target, named) && !IsTestsRow(target) && table.privateRows.count(target) == 0;
}

// The layer must be a row of the table, or at() throws. A target of "", a file that no row holds,
// matches no name and is refused. A tests row that names its own folder goes on to Covers, so it
// also reaches the rows below that folder, unlike an ordinary row.
bool MayInclude(const LayerTable& table, const std::string& layer, const std::string& target) {
  if (target == layer) return true;
  const std::set<std::string>& allowed = table.allowed.at(layer);
  return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& named) {
    // A row naming the folder it lies in reaches that folder's own files, not the rows beside it.
    if (!IsTestsRow(layer) && Under(layer, named)) return target == named;
    return Covers(table, named, target);
  });
}

std::string AllowedText(const LayerTable& table, const std::string& layer) {
  std::string text = layer + " may include only " + layer;
  for (const std::string& other : table.allowed.at(layer)) text += ", " + other;
  return text;
}

void CheckFile(const fs::path& root, const fs::path& file, const std::string& layer, const LayerTable& table,
               std::vector<Breach>& breaches) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  const std::string relative = file.lexically_relative(root).generic_string();
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    // The plain search comes first to spare most lines the slower regular expression; it drops no
    // match, as each match contains "include".
    if (text.find("include") == std::string::npos || !std::regex_search(text, match, kInclude)) continue;
    const bool quoted = match[1] == "\"";
    const std::string name = match[2];
    const std::string target = Resolve(root, file.parent_path(), name, quoted);
    if (target.empty()) {
      // A name in angle brackets that is not in the tree is taken for a system or library header
      // and passes. A quoted one must be found, unless it lies under a folder listed as generated.
      if (quoted && !Generated(table, name)) {
        breaches.push_back({relative, line, name,
                            "names no file of the tree; " + layer +
                                " includes by the path from the root, platform/ or its own folder"});
      }
      continue;
    }
    const std::string targetLayer = LayerOf(table, target);
    if (MayInclude(table, layer, targetLayer)) continue;
    breaches.push_back({relative, line, name, "reaches " + target + "; " + AllowedText(table, layer)});
  }
}

}  // namespace

LayerTable ReadLayerTable(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  LayerTable table;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    text = text.substr(0, text.find('#'));
    if (Words(text).empty()) continue;
    const auto colon = text.find(':');
    // Without a colon the whole line is taken as the name, and the check below then refuses it.
    std::vector<std::string> name = Words(text.substr(0, colon));
    // "private a/b: c" gives two words before the colon, and dropping the first leaves "a/b" as
    // the row's name.
    const bool isPrivate = name.size() == 2 && name[0] == "private";
    if (isPrivate) name.erase(name.begin());
    // Handled before the check for rows, so "generated" does not become a row and may be given on
    // several lines, which add up.
    if (name.size() == 1 && name[0] == "generated" && colon != std::string::npos) {
      for (const std::string& folder : Words(text.substr(colon + 1))) table.generated.insert(folder);
      continue;
    }
    if (colon == std::string::npos || name.size() != 1 || table.allowed.count(name[0]) != 0) {
      throw std::runtime_error(file.string() + ":" + std::to_string(line) +
                               ": expected \"folder: folders...\" or \"private folder: folders...\"");
    }
    if (isPrivate) table.privateRows.insert(name[0]);
    // The entry is made even when nothing follows the colon; such a row may include only its own
    // files.
    std::set<std::string>& allowed = table.allowed[name[0]];
    for (const std::string& other : Words(text.substr(colon + 1))) {
      if (other == "*") {
        // The star is kept apart from the names, so the closing check does not look for a row
        // called "*". The row's files are then not checked at all.
        table.open.insert(name[0]);
      } else {
        allowed.insert(other);
      }
    }
  }
  // Checked only once all lines are read, so that a row may name one that stands further down.
  for (const auto& [layer, allowed] : table.allowed) {
    for (const std::string& other : allowed) {
      if (table.allowed.count(other) == 0) throw std::runtime_error(layer + " names " + other + ", which has no row");
    }
  }
  return table;
}

std::vector<Breach> FindBreaches(const fs::path& root, const LayerTable& table) {
  std::vector<Breach> breaches;
  for (const auto& [layer, allowed] : table.allowed) {
    if (table.open.count(layer) != 0 || !fs::is_directory(root / RowFolder(layer))) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / RowFolder(layer))) {
      const fs::path& path = entry.path();
      if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp")) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string relative = file.lexically_relative(root).generic_string();
      // The walk of a folder also meets files that belong to its tests row or to the row of a
      // sub-folder. This test leaves each file to a single row, so no breach is reported twice.
      if (LayerOf(table, relative) == layer) CheckFile(root, file, layer, table, breaches);
    }
  }
  return breaches;
}

namespace {

// Depth-first walk of the rows a row may include; `path` holds the rows being walked.
bool WalkForCircle(const LayerTable& table, const std::string& row, std::vector<std::string>& path,
                   std::set<std::string>& done) {
  if (const auto onPath = std::find(path.begin(), path.end(), row); onPath != path.end()) {
    // The rows before the repeated one only led to the circle and are cut off: after a, b, c a
    // second b leaves b, c, b.
    path.erase(path.begin(), onPath);
    path.push_back(row);
    return true;
  }
  // A finished row is known to lead to no circle. An open row is not followed, so no circle is
  // reported through it.
  if (done.count(row) != 0 || table.open.count(row) != 0) return false;
  path.push_back(row);
  for (const auto& [other, allowed] : table.allowed) {
    // Rows below the row's own folder are passed over, so a folder and its sub-rows may include
    // each other without counting as a circle.
    if (other == row || Under(other, RowFolder(row)) || !MayInclude(table, row, other)) continue;
    if (WalkForCircle(table, other, path, done)) return true;
  }
  path.pop_back();
  // Marked only after every row it may include has been walked without finding a circle.
  done.insert(row);
  return false;
}

}  // namespace

std::vector<std::string> FindCircle(const LayerTable& table) {
  // Shared by all the starting rows, so each row is expanded only once; the path starts empty for
  // each of them.
  std::set<std::string> done;
  for (const auto& [row, allowed] : table.allowed) {
    std::vector<std::string> path;
    if (WalkForCircle(table, row, path, done)) return path;
  }
  return {};
}

std::string Describe(const Breach& breach) {
  return breach.file + ":" + std::to_string(breach.line) + ": includes \"" + breach.included + "\": " + breach.rule;
}

}  // namespace layers
