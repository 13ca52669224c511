#include "common/key_order.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "common/exchange_order.h"
#include "rtl/strings.h"

namespace common {

namespace {

// Quicksort on positions low..high around the key of the middle one, moving keys and their rows together.
void QuickSortPositions(std::vector<std::string_view>& keys, std::vector<size_t>& order, int low, int high,
                        bool ascending) {
  const std::string_view pivot = keys[static_cast<size_t>((low + high) / 2)];
  auto compared = [&](int position) {
    const int result = rtl::CompareStr(keys[static_cast<size_t>(position)], pivot);
    return ascending ? result : -result;
  };
  int i = low;
  int j = high;
  while (i <= j) {
    while (compared(i) < 0) ++i;
    while (compared(j) > 0) --j;
    if (i <= j) {
      std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
      std::swap(order[static_cast<size_t>(i++)], order[static_cast<size_t>(j--)]);
    }
  }
  if (low < j) QuickSortPositions(keys, order, low, j, ascending);
  if (i < high) QuickSortPositions(keys, order, i, high, ascending);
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

}  // namespace

std::vector<size_t> QuickSortOrder(std::vector<std::string_view> keys, bool ascending) {
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), size_t{0});
  if (keys.size() > 1) QuickSortPositions(keys, order, 0, static_cast<int>(keys.size()) - 1, ascending);
  return order;
}

// Compares every row with every later one and swaps them when out of order: rows with equal keys may
// change places, exactly as the views expect them to. The walk runs on the keys' ranks.
std::vector<size_t> CaselessExchangeOrder(const std::vector<std::string>& keys, bool ascending) {
  return ExchangeOrder(KeyRanks(keys, ascending));
}

std::vector<size_t> GroupOrder(const std::vector<std::string>& keys) {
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
  return order;
}

}  // namespace common
