#pragma once
// Checks every include of a source tree against a table of which folder may include which. A row may name
// a sub-folder ("ostrane/modules"): its files then keep to that row, not to the row of the folder above; a
// row "FOLDER/tests" holds the files of every "tests" folder under FOLDER. Naming a folder allows the rows
// under it too, except tests rows and private rows ("private FOLDER: ..."), which only a row naming them
// may include; a row naming the folder it lies in reaches only that folder's own files, not the rows
// beside it.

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
  std::set<std::string> privateRows;
  // Folders of headers the build writes (a row "generated: forms"): an include under one of them belongs
  // to the file that includes it.
  std::set<std::string> generated;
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

// The rows of a circle of the table ("a", "b", "a"), empty when there is none. A row's permission to include
// the rows under its own folder (a folder assembling its parts) is no edge of a circle.
std::vector<std::string> FindCircle(const LayerTable& table);

// "file:line: includes "x": rule"
std::string Describe(const Breach& breach);

}  // namespace layers
