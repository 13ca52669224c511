#pragma once
// Reading many members of a record in one walk: an object keeps its members in ascending order of key,
// so a table of the wanted keys in the same order meets them in one pass, instead of one search of the
// object per member. For lists that read every row of a large answer.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velquor {

// Calls onMember(index into keys, value) for each of the keys the record has; keys must be in ascending
// order. Nothing for a value that is no object.
template <size_t N, typename OnMember>
void WalkRecordMembers(const nlohmann::json& record, const std::array<std::string_view, N>& keys,
                       OnMember&& onMember) {
  if (!record.is_object()) return;
  size_t next = 0;
  for (auto member = record.begin(); member != record.end() && next < N; ++member) {
    const std::string& key = member.key();
    int order = 1;
    while (next < N && (order = keys[next].compare(key)) < 0) ++next;
    if (order == 0) onMember(next++, member.value());
  }
}

// Whether keys suit WalkRecordMembers (for a static_assert beside the table).
template <size_t N>
constexpr bool AscendingKeys(const std::array<std::string_view, N>& keys) {
  return std::is_sorted(keys.begin(), keys.end()) && std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

}  // namespace velquor
