// The order of the confirm-and-declare list: the sort key's parts, and the group walk against the literal
// exchange walk on random lists.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rtl/strings.h"
#include "velquor/core/group_order.h"
#include "velquor/declaration/qrsb/qrsb_order.h"

namespace velquor {
namespace {

// The walk as written: each later member of the current group is exchanged into the place after the
// group's last member.
std::vector<size_t> LiteralGroupWalk(const std::vector<std::string>& keys,
                                     bool (*same)(std::string_view, std::string_view) = nullptr) {
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  size_t start = 0;
  while (start < order.size()) {
    size_t last = start;
    for (size_t j = start + 1; j < order.size(); ++j) {
      const std::string& a = keys[order[j]];
      const std::string& b = keys[order[start]];
      if (same != nullptr ? same(a, b) : a == b) std::swap(order[++last], order[j]);
    }
    start = last + 1;
  }
  return order;
}

TEST(QrsbOrderTest, TheSortKeyTurnsSourceAndLevyItemAroundWhenDescending) {
  struct KeyCase {
    const char* sjly;
    const char* zsxm;
    bool ascending;
    const char* key;
  } const cases[] = {
      {"01", "10201", true, "0120240520240610201"},
      {"01", "10201", false, "09202405202406" "89798"},
      {"03", "10210", false, "07202405202406" "89789"},
      {"02", "abc", false, "08202405202406" "99999"},
      {"", "", true, "202405202406"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(QrsbSortKey(c.sjly, "2024-05", "2024-06", c.zsxm, c.ascending), c.key) << c.sjly << c.zsxm;
  }
}

TEST(QrsbOrderTest, TheGroupWalkMovesTheItemsBetweenAsTheExchangesDo) {
  // The exchange puts C (index 1) where the second A was, behind B.
  EXPECT_EQ(GroupOrder({"A", "C", "B", "A", "C"}), (std::vector<size_t>{0, 3, 2, 1, 4}));
  EXPECT_EQ(GroupOrder({}), std::vector<size_t>{});
  std::mt19937 random(53);
  for (int round = 0; round < 300; ++round) {
    const size_t size = random() % 60;
    const size_t distinct = 1 + random() % 12;
    std::vector<std::string> keys;
    for (size_t i = 0; i < size; ++i) keys.push_back("K" + std::to_string(random() % distinct));
    ASSERT_EQ(GroupOrder(keys), LiteralGroupWalk(keys)) << round;
  }
}

// Lists the exchanges shuffle hardest: groups met again in reverse, interleaved, staircases, keys equal
// only without regard to case, bytes outside ASCII that no case folding joins.
TEST(QrsbOrderTest, TheCaselessGroupWalkMatchesTheLiteralWalkOnAdversarialLists) {
  auto count = [](size_t n, auto make) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < n; ++i) keys.push_back(make(i));
    return keys;
  };
  const std::vector<std::vector<std::string>> lists = {
      {},
      {"a"},
      {"a", "B", "A", "b", "a"},
      {"x", "X", "x", "X"},
      {"\xc3\xa9", "\xc3\x89", "\xc3\xa9", "E", "e"},
      {"", "k", "", "K", ""},
      {"Dw1-2024", "dW2-2024", "DW1-2024", "dw2-2024", "dw3-2024", "DW3-2024"},
      count(400, [](size_t i) { return std::string(1, "aBAb"[i % 4]); }),
      count(400, [](size_t i) { return "k" + std::to_string(i < 200 ? i : 399 - i); }),
      count(400, [](size_t i) { return "k" + std::to_string(i % 7); }),
      count(400, [](size_t i) { return (i % 3 == 0 ? "K" : "k") + std::to_string(i % 13); }),
      count(400, [](size_t i) { return "k" + std::to_string(i < 200 ? i / 10 : (399 - i) % 20); }),
      count(400, [](size_t i) { return "k" + std::to_string((i * i) % 31); }),
      count(400, [](size_t) { return std::string("same"); }),
      count(400, [](size_t i) { return "k" + std::to_string(i); }),
  };
  for (size_t i = 0; i < lists.size(); ++i) {
    ASSERT_EQ(CaselessGroupOrder(lists[i]), LiteralGroupWalk(lists[i], rtl::SameText)) << "list " << i;
  }
  std::mt19937 random(141);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> keys = count(random() % 120, [&](size_t) {
      std::string key = "k" + std::to_string(random() % 9);
      key[0] = (random() % 2 == 0) ? 'k' : 'K';
      return key;
    });
    ASSERT_EQ(CaselessGroupOrder(keys), LiteralGroupWalk(keys, rtl::SameText)) << round;
  }
  // The fold joins what the text comparison joins, and only that.
  EXPECT_EQ(CaselessGroupOrder({"a", "b", "A"}), (std::vector<size_t>{0, 2, 1}));
  EXPECT_EQ(GroupOrder({"a", "b", "A"}), (std::vector<size_t>{0, 1, 2}));
}

TEST(QrsbOrderTest, EqualRunsCoverTheListInOrder) {
  using Runs = std::vector<std::pair<size_t, size_t>>;
  EXPECT_EQ(EqualRuns({"A", "A", "B", "A"}), (Runs{{0, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(EqualRuns({"A"}), (Runs{{0, 0}}));
  EXPECT_EQ(EqualRuns({}), Runs{});
}

}  // namespace
}  // namespace velquor
