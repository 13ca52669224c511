/*
 * Lets callers read row members without checking types first: a missing key or a row that is no
 * object reads as "", just like null.
 */
#include "ostrane/association/association_row_text.h"

namespace ostrane {

std::string RowText(const nlohmann::json& row, const std::string& key) {
  if (!row.is_object()) return "";
  const auto found = row.find(key);
  if (found == row.end()) return "";
  if (found->is_string()) return found->get<std::string>();
  return found->is_number() ? found->dump() : std::string();
}

}  // namespace ostrane
