#pragma once
// The name a host code table gives a code; "" when the table or the code is missing.

#include <string>

#include "common/dictionary_tables.h"

namespace velquor {

inline std::string CodeTableName(const common::DictTable& table, const std::string& code) {
  std::string name;
  if (table && !code.empty()) table->GetName(code, name);
  return name;
}

// The same from the table the accessor (common::GetDictSwjg and the like) fetches.
inline std::string CodeNameIn(void (*fetch)(common::DictTable&), const std::string& code) {
  common::DictTable table;
  fetch(table);
  return CodeTableName(table, code);
}

}  // namespace velquor
