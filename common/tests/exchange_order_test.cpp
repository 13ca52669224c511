#include "common/exchange_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace common {
namespace {

// The walk as written: every position against every later one, swapping when the later rank is smaller.
std::vector<size_t> LiteralRankWalk(std::vector<size_t> ranks) {
  std::vector<size_t> order(ranks.size());
  std::iota(order.begin(), order.end(), size_t{0});
  for (size_t i = 0; i < ranks.size(); ++i) {
    for (size_t k = i + 1; k < ranks.size(); ++k) {
      if (ranks[k] < ranks[i]) {
        std::swap(ranks[i], ranks[k]);
        std::swap(order[i], order[k]);
      }
    }
  }
  return order;
}

TEST(ExchangeOrderTest, SmallCasesWhereEqualRanksChangePlaces) {
  EXPECT_EQ(ExchangeOrder({}), std::vector<size_t>{});
  EXPECT_EQ(ExchangeOrder({7}), std::vector<size_t>{0});
  // Position 0 takes the 0 from the end; the 1 it held lands there, behind the other 1.
  EXPECT_EQ(ExchangeOrder({1, 1, 0}), (std::vector<size_t>{2, 1, 0}));
  // The first 2 is carried on to the end, behind the second 2.
  EXPECT_EQ(ExchangeOrder({2, 1, 2, 0}), (std::vector<size_t>{3, 1, 2, 0}));
}

// Lists of the shapes a query returns: shuffled with many or few ties, already in order, in reverse
// order, reverse with ties, and a saw of short runs.
std::vector<size_t> ShapedRanks(const std::string& shape, size_t count, std::mt19937& random) {
  std::vector<size_t> ranks(count);
  std::iota(ranks.begin(), ranks.end(), size_t{0});
  if (shape == "sorted") return ranks;
  if (shape == "reversed") {
    std::reverse(ranks.begin(), ranks.end());
  } else if (shape == "reversed ties") {
    for (size_t& r : ranks) r = (count - 1 - r) / 4;
  } else if (shape == "saw") {
    for (size_t& r : ranks) r = (r * 7) % 13;
  } else {
    const size_t alphabet = shape == "many ties" ? 1 + count / 8 : count;
    for (size_t& r : ranks) r = random() % (alphabet + 1);
  }
  return ranks;
}

TEST(ExchangeOrderTest, SameOrderAsTheLiteralWalk) {
  std::mt19937 random(5151);
  for (const char* shape : {"shuffled", "many ties", "sorted", "reversed", "reversed ties", "saw"}) {
    for (size_t count : {2u, 3u, 17u, 64u, 65u, 300u, 1500u}) {
      const std::vector<size_t> ranks = ShapedRanks(shape, count, random);
      ASSERT_EQ(ExchangeOrder(ranks), LiteralRankWalk(ranks)) << shape << " " << count;
    }
  }
  for (int round = 0; round < 200; ++round) {
    std::vector<size_t> ranks(random() % 90);
    const size_t alphabet = 1 + random() % 12;
    for (size_t& r : ranks) r = random() % alphabet;
    ASSERT_EQ(ExchangeOrder(ranks), LiteralRankWalk(ranks)) << round;
  }
}

}  // namespace
}  // namespace common
