#pragma once
// Checks every include of a source tree against a table of which folder may include which. A row may name
// a sub-folder ("ostrane/modules"): its files then keep to that row, not to the row of the folder above; a
// row "FOLDER/tests" holds the files of every "tests" folder under FOLDER.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct LayerTable {
  // Per folder, the folders it may include besides itself; a folder in `open` may include anything.
  std::map<std::string, std::set<std::string>> allowed;
  std::set<std::string> open;
};

// Raises std::runtime_error naming the line of a row it cannot read.
LayerTable ReadLayerTable(const std::filesystem::path& file);

struct Breach {
  std::string file;  // from the root
  int line = 0;
  std::string included;  // as written
  std::string rule;
};

// An include is resolved as the compiler does: the including file's own folder, then platform/, then the
// root. Includes that resolve to no file of the tree are system headers, unless written in quotes by a
// folder the table restricts: its rule cannot be checked then.
std::vector<Breach> FindBreaches(const std::filesystem::path& root, const LayerTable& table);

// "file:line: includes "x": rule"
std::string Describe(const Breach& breach);

}  // namespace layers
