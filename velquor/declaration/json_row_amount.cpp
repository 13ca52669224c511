/*
 * Reads members of a JSON row leniently: a missing, null or text member, or a row that is no
 * object, counts as 0 instead of throwing.
 */
#include "velquor/declaration/json_row_amount.h"

#include <nlohmann/json.hpp>

#include "common/amount_text.h"

namespace velquor {

double RowDouble(const nlohmann::json& row, const char* key) {
  auto found = row.find(key);
  return found != row.end() && found->is_number() ? found->get<double>() : 0;
}

std::string RowAmount(const nlohmann::json& row, const char* key) {
  return common::GroupedAmountText(RowDouble(row, key));
}

}  // namespace velquor
