#include "common/common_utils.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "common/exchange_order.h"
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
  return nulls == NullMember::AsEmpty ? TCommonUtils::NullToEmpty(text) : text;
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

// Swaps two rows together with their keys.
void SwapRows(json& array, std::vector<std::string>& keys, size_t a, size_t b) {
  std::swap(array[a], array[b]);
  std::swap(keys[a], keys[b]);
}

// The keys' places in CompareText's order: keys equal but for letter case share one. Keys with their ASCII
// letters folded order by their bytes as CompareText orders the keys.
std::vector<size_t> KeyRanks(const std::vector<std::string>& keys, bool ascending) {
  std::vector<std::string> folded;
  folded.reserve(keys.size());
  for (const std::string& key : keys) folded.push_back(rtl::UpperCase(key));
  std::vector<size_t> byKey(keys.size());
  std::iota(byKey.begin(), byKey.end(), size_t{0});
  std::sort(byKey.begin(), byKey.end(), [&folded](size_t a, size_t b) { return folded[a] < folded[b]; });
  std::vector<size_t> ranks(keys.size());
  size_t rank = 0;
  for (size_t i = 0; i < byKey.size(); ++i) {
    if (i > 0 && folded[byKey[i - 1]] != folded[byKey[i]]) ++rank;
    ranks[byKey[i]] = rank;
  }
  // Descending walks swap on the opposite comparison: the reversed ranks give it.
  if (!ascending) {
    for (size_t& r : ranks) r = rank - r;
  }
  return ranks;
}

// Compares every row with every later one and swaps them when out of order: rows with equal keys may
// change places, exactly as the views expect them to. The walk runs on the keys' ranks.
void ExchangeSortRows(json& array, const std::vector<std::string>& keys, bool ascending) {
  const std::vector<size_t> order = ExchangeOrder(KeyRanks(keys, ascending));
  json sorted = json::array();
  sorted.get_ref<json::array_t&>().reserve(order.size());
  for (size_t row : order) sorted.push_back(std::move(array[row]));
  array = std::move(sorted);
}

// Quicksort on rows low..high around the key of the middle row.
void QuickSortRows(json& array, std::vector<std::string>& keys, int low, int high, bool ascending) {
  const std::string pivot = keys[static_cast<size_t>((low + high) / 2)];
  auto order = [&](int row) {
    const int result = rtl::CompareStr(keys[static_cast<size_t>(row)], pivot);
    return ascending ? result : -result;
  };
  int i = low;
  int j = high;
  while (i <= j) {
    while (order(i) < 0) ++i;
    while (order(j) > 0) --j;
    if (i <= j) SwapRows(array, keys, static_cast<size_t>(i++), static_cast<size_t>(j--));
  }
  if (low < j) QuickSortRows(array, keys, low, j, ascending);
  if (i < high) QuickSortRows(array, keys, i, high, ascending);
}

}  // namespace

void TCommonUtils::SortJsonArray(json& array, const std::vector<std::string>& fields, bool ascending) {
  if (!IsOrderable(array)) return;
  ExchangeSortRows(array, RowKeys(array, fields, NullMember::AsNullText), ascending);
}

void TCommonUtils::QuickSortJsonArray(json& array, const std::vector<std::string>& fields, bool ascending) {
  if (!IsOrderable(array) || array.size() < 2) return;
  std::vector<std::string> keys = RowKeys(array, fields, NullMember::AsEmpty);
  QuickSortRows(array, keys, 0, static_cast<int>(keys.size()) - 1, ascending);
}

void TCommonUtils::GroupJsonArray(json& array, const std::vector<std::string>& fields) {
  if (!IsOrderable(array)) return;
  const std::vector<std::string> keys = RowKeys(array, fields, NullMember::AsEmpty);
  std::unordered_map<std::string, size_t> groupOfKey;
  std::vector<std::vector<size_t>> groups;
  for (size_t row = 0; row < keys.size(); ++row) {
    auto [it, added] = groupOfKey.try_emplace(rtl::UpperCase(keys[row]), groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(row);
  }
  json grouped = json::array();
  for (const auto& group : groups) {
    for (size_t row : group) grouped.push_back(std::move(array[row]));
  }
  array = std::move(grouped);
}

}  // namespace common
