#pragma once
// The switches of the regional file "Differ.json" in memory, and the walk that finds a switch's value
// for an area: from the full area code up through its parents, two digits a level, never above a
// top-level prefix that the file names in "topAreaCode".

#include <cstdint>
#include <string>
#include <vector>

#include "common/hash_table.h"

namespace carravel {

struct TDifferData {
  std::string area;  // the comma-separated area codes of the entry, as the file writes them
  std::string value;
};
using TArrayDifferData = std::vector<TDifferData>;

class TDifferItem {
public:
  int32_t type = 0;  // kept with the switch; nothing asks for it
  std::string code;
  std::string defaultValue;
  TArrayDifferData areas;  // in file order

  // The value of the first entry whose area list names the code; false when none does.
  bool FindAreaValue(const std::string& areaCode, std::string& value) const;
};

class TDifferList {
public:
  TDifferList() = default;
  TDifferList(const TDifferList&) = delete;
  TDifferList& operator=(const TDifferList&) = delete;

  // Fills the list from the file's text. A text that is no JSON object, or holds no "differs" array,
  // leaves the list without switches; elements that are no objects are skipped. When a switch is
  // named twice, the first entry stands.
  void LoadFromText(const std::string& text);

  // Null for a switch the file does not name (names match with case).
  const TDifferItem* Find(const std::string& code);
  // The switch's value for the area: the most specific level of the area that an entry names, else
  // the default; "" for an unknown switch.
  std::string Value(const std::string& code, const std::string& areaCode);
  // The length of the first top-level prefix that the area code begins with; 0 when none.
  size_t TopLength(const std::string& areaCode) const;

private:
  std::vector<std::string> topAreas_;
  common::THashTable<TDifferItem> table_;  // code -> item
};

}  // namespace carravel
