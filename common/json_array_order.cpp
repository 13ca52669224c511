/*
 * Orders rows in two steps: RowKeys builds one text key per row, then a function from key_order.h
 * works out the order from the keys alone. ReorderRows finally moves each row once, so no JSON
 * values are swapped while sorting.
 */
#include "common/common_utils.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/key_order.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace common {

namespace {

using nlohmann::json;

enum class NullMember { AsNullText, AsEmpty };

std::string MemberText(const json& row, const std::string& field, NullMember nulls) {
  // A row that is not an object gets an empty key instead of raising.
  if (!row.is_object()) return "";
  auto it = row.find(field);
  if (it == row.end()) return "";
  std::string text = rtl::JsonValueText(*it);
  return nulls == NullMember::AsEmpty ? TCommonUtils::NullToEmpty(text) : text;
}

// Members are joined without a separator, so "ab" + "c" and "a" + "bc" give the same key "abc".
std::vector<std::string> RowKeys(const json& array, const std::vector<std::string>& fields, NullMember nulls) {
  std::vector<std::string> keys;
  keys.reserve(array.size());
  for (const json& row : array) {
    std::string key;
    for (const std::string& field : fields) key += MemberText(row, field, nulls);
    keys.push_back(std::move(key));
  }
  return keys;
}

// False for null (nothing to order); raises for anything else that is not an array.
bool IsOrderable(const json& value) {
  if (value.is_null()) return false;
  if (!value.is_array()) throw rtl::EConvertError("JSON value is not an array");
  return true;
}

// Moves the rows into the order given (order[j]: the row that goes to position j).
void ReorderRows(json& array, const std::vector<size_t>& order) {
  json sorted = json::array();
  sorted.get_ref<json::array_t&>().reserve(order.size());
  // Each row index must occur exactly once, since a moved-from row is left null. Order {2, 0, 1}
  // turns A, B, C into C, A, B.
  for (size_t row : order) sorted.push_back(std::move(array[row]));
  array = std::move(sorted);
}

}  // namespace

void TCommonUtils::SortJsonArray(json& array, const std::vector<std::string>& fields, bool ascending) {
  if (!IsOrderable(array)) return;
  ReorderRows(array, CaselessExchangeOrder(RowKeys(array, fields, NullMember::AsNullText), ascending));
}

void TCommonUtils::QuickSortJsonArray(json& array, const std::vector<std::string>& fields, bool ascending) {
  // The type check comes first, so a one-member object raises instead of passing as a short array.
  if (!IsOrderable(array) || array.size() < 2) return;
  const std::vector<std::string> keys = RowKeys(array, fields, NullMember::AsEmpty);
  // The sort works on views into keys, which must therefore stay alive and unchanged during the
  // call.
  ReorderRows(array, QuickSortOrder({keys.begin(), keys.end()}, ascending));
}

void TCommonUtils::GroupJsonArray(json& array, const std::vector<std::string>& fields) {
  if (!IsOrderable(array)) return;
  // Keys "a", "b", "A" give the order 0, 2, 1.
  ReorderRows(array, GroupOrder(RowKeys(array, fields, NullMember::AsEmpty)));
}

}  // namespace common
