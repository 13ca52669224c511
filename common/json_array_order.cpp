#include "common/json_array_order.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "common/short_text.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace common {

namespace {

using nlohmann::json;

enum class NullMember { AsNullText, AsEmpty };

std::string MemberText(const json& row, const std::string& field, NullMember nulls) {
  if (!row.is_object()) return "";
  auto it = row.find(field);
  if (it == row.end()) return "";
  std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  return nulls == NullMember::AsEmpty ? NullToEmpty(text) : text;
}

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

// Rewrites the array in the order of the row numbers.
void Rearrange(json& array, const std::vector<size_t>& order) {
  json sorted = json::array();
  for (size_t index : order) sorted.push_back(std::move(array[index]));
  array = std::move(sorted);
}

template <typename Compare>
void StableSortRows(json& array, const std::vector<std::string>& keys, bool ascending, Compare compare) {
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int result = compare(keys[a], keys[b]);
    return ascending ? result < 0 : result > 0;
  });
  Rearrange(array, order);
}

}  // namespace

void SortJsonArray(json& array, const std::vector<std::string>& fields, bool ascending) {
  if (!IsOrderable(array)) return;
  StableSortRows(array, RowKeys(array, fields, NullMember::AsNullText), ascending, rtl::CompareText);
}

void QuickSortJsonArray(json& array, const std::vector<std::string>& fields, bool ascending) {
  if (!IsOrderable(array)) return;
  StableSortRows(array, RowKeys(array, fields, NullMember::AsEmpty), ascending, rtl::CompareStr);
}

void GroupJsonArray(json& array, const std::vector<std::string>& fields) {
  if (!IsOrderable(array)) return;
  const std::vector<std::string> keys = RowKeys(array, fields, NullMember::AsEmpty);
  std::unordered_map<std::string, size_t> groupOfKey;
  std::vector<std::vector<size_t>> groups;
  for (size_t row = 0; row < keys.size(); ++row) {
    auto [it, added] = groupOfKey.try_emplace(rtl::UpperCase(keys[row]), groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(row);
  }
  std::vector<size_t> order;
  order.reserve(keys.size());
  for (const auto& group : groups) order.insert(order.end(), group.begin(), group.end());
  Rearrange(array, order);
}

}  // namespace common
