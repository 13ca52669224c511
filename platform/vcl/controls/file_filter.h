#pragma once
// The filter text of file dialogs: "Excel files|*.xls;*.xlsx|All files|*.*", pairs of a description and
// the masks of the files it shows.

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct FileFilter {
  std::string description;
  std::vector<std::string> masks;  // "*.xls", "*.xlsx"

  // True when the file's name (the part after the last delimiter) matches one of the masks.
  bool Matches(std::string_view fileName) const;
};

// A description left without masks at the end gets none.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
// '*' any run of characters, '?' one character, ASCII case ignored; "*.*" matches every name, with or
// without a dot, as it does on the original platform.
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace vcl
