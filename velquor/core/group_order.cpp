#include "velquor/core/group_order.h"

#include <algorithm>
#include <unordered_map>

#include "rtl/strings.h"

namespace velquor {

namespace {

// Each key as a small number, in order of first appearance.
std::vector<size_t> KeyIds(const std::vector<std::string>& keys, size_t& distinct) {
  std::unordered_map<std::string_view, size_t> ids;
  ids.reserve(keys.size());
  std::vector<size_t> result(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) result[i] = ids.try_emplace(keys[i], ids.size()).first->second;
  distinct = ids.size();
  return result;
}

}  // namespace

// Per key the positions its items hold now, unsorted, and per position its place in that list, so that an
// exchange updates both in constant time; a key's positions are sorted once, when its group begins. The
// members of the current group all lie behind the group's start and keep their positions until exchanged,
// so walking them in position order is the walk's scan.
std::vector<size_t> GroupOrder(const std::vector<std::string>& keys) {
  size_t distinct = 0;
  const std::vector<size_t> id = KeyIds(keys, distinct);
  const size_t n = keys.size();
  std::vector<std::vector<size_t>> positions(distinct);
  std::vector<size_t> slot(n);
  std::vector<size_t> order(n);
  for (size_t p = 0; p < n; ++p) {
    order[p] = p;
    slot[p] = positions[id[p]].size();
    positions[id[p]].push_back(p);
  }
  size_t start = 0;
  while (start < n) {
    std::vector<size_t>& members = positions[id[order[start]]];
    std::sort(members.begin(), members.end());
    size_t last = start;
    for (size_t p : members) {
      if (p <= start) continue;
      ++last;
      if (p == last) continue;
      // The item at last (of another group) moves to p.
      const size_t moved = order[last];
      positions[id[moved]][slot[last]] = p;
      slot[p] = slot[last];
      std::swap(order[last], order[p]);
    }
    start = last + 1;
  }
  return order;
}

std::vector<size_t> CaselessGroupOrder(const std::vector<std::string>& keys) {
  std::vector<std::string> folded;
  folded.reserve(keys.size());
  for (const std::string& key : keys) folded.push_back(rtl::UpperCase(key));
  return GroupOrder(folded);
}

std::vector<std::pair<size_t, size_t>> EqualRuns(const std::vector<std::string>& keys) {
  std::vector<std::pair<size_t, size_t>> runs;
  size_t first = 0;
  for (size_t i = 1; i <= keys.size(); ++i) {
    if (i == keys.size() || keys[i] != keys[first]) {
      if (!keys.empty()) runs.emplace_back(first, i - 1);
      first = i;
    }
  }
  return runs;
}

}  // namespace velquor
