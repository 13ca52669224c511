/*
 * Converts between a row's "|"-joined text and a list of file names; splitting puts each trimmed
 * piece through the name check and drops what fails.
 */
#include "ostrane/association/materials_file_list.h"

#include <algorithm>

#include "rtl/strings.h"

namespace ostrane {

std::vector<std::string> SplitFileList(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  // The bound includes size(), so the piece after the last bar is read too; "a.jpg| |b.jpg" gives
  // two names and "" gives none.
  while (start <= list.size()) {
    size_t bar = list.find('|', start);
    if (bar == std::string::npos) bar = list.size();
    std::string name = rtl::Trim(list.substr(start, bar - start));
    if (!name.empty() && IsSafeMaterialName(name)) names.push_back(std::move(name));
    start = bar + 1;
  }
  return names;
}

std::string JoinFileList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : "|") + name;
  return list;
}

std::string StoredMaterialName(const std::string& pickedName) {
  std::string stored;
  for (char c : pickedName) stored += c == ' ' ? std::string("　") : std::string(1, c);
  return stored;
}

bool IsSafeMaterialName(const std::string& name) {
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
  return !name.empty() && !control && name.find_first_of("/\\") == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace ostrane
