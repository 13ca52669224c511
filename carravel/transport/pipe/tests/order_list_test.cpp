/*
 * Checks the ordered list through its two views, the array behind Count and Items and the
 * previous/next links of the nodes, which must agree after additions and removals. Hand-picked
 * keys pin down the order, Find's answer on a miss, the calls of OnFree and the comparison of
 * keys; a long random run then holds the list against std::map. Each test builds its own list.
 */
#include "carravel/transport/pipe/order_list.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace carravel {
namespace {

template <typename Key>
std::vector<Key> KeysInArray(const TOrderedList<Key>& list) {
  std::vector<Key> keys;
  for (int i = 0; i < list.Count(); ++i) keys.push_back(list.Items(i)->key);
  return keys;
}

// Every node's links point at its neighbours in the array.
template <typename Key>
void ExpectLinked(const TOrderedList<Key>& list) {
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Items(i)->previous, i == 0 ? nullptr : list.Items(i - 1)) << i;
    EXPECT_EQ(list.Items(i)->next, i + 1 == list.Count() ? nullptr : list.Items(i + 1)) << i;
  }
}

TEST(OrderListTest, AddKeepsKeysSortedAndLinked) {
  TOrderList list;
  int a = 5, b = 1, c = 3;
  EXPECT_TRUE(list.Add(5, &a));
  EXPECT_TRUE(list.Add(1, &b));
  EXPECT_TRUE(list.Add(3, &c));
  EXPECT_EQ(KeysInArray(list), (std::vector<int64_t>{1, 3, 5}));
  ExpectLinked(list);
  EXPECT_EQ(list.Items(1)->data, &c);
}

TEST(OrderListTest, FindAnswersTheNodeOrTheNeighbourBefore) {
  TOrderList list;
  TOrderListNode* node = nullptr;
  EXPECT_FALSE(list.Find(4, node));
  EXPECT_EQ(node, nullptr);
  for (int64_t key : {5, 1, 3}) list.Add(key, nullptr);
  // Each pair is a missing key and the largest key below it: among 1, 3 and 5, a search for 4
  // gives 3 and one for 9 gives 5.
  const std::pair<int64_t, int64_t> misses[] = {{4, 3}, {2, 1}, {9, 5}};
  for (const auto& [key, before] : misses) {
    EXPECT_FALSE(list.Find(key, node)) << key;
    ASSERT_NE(node, nullptr) << key;
    EXPECT_EQ(node->key, before) << key;
  }
  // The node still points at key 5 from the last miss, so null here proves that Find overwrites it
  // when no smaller key exists.
  EXPECT_FALSE(list.Find(0, node));
  EXPECT_EQ(node, nullptr);
  for (int64_t key : {1, 3, 5}) {
    EXPECT_TRUE(list.Find(key, node));
    EXPECT_EQ(node->key, key);
  }
}

TEST(OrderListTest, TheFreeHandlerGetsDroppedDataOnlyOnce) {
  // Declared outside the block because the list's destruction still calls the handler that writes
  // to it.
  std::vector<intptr_t> freed;
  {
    TOrderList list;
    list.OnFree = [&](void* data) { freed.push_back(reinterpret_cast<intptr_t>(data)); };
    // The data are the keys times 100 cast to pointers and never dereferenced, so each freed value
    // names its entry.
    for (int64_t key : {30, 10, 20, 40}) list.Add(key, reinterpret_cast<void*>(key * 100));
    // A refused duplicate leaves its data with the caller: 999 is not freed, and key 20 keeps
    // 2000.
    EXPECT_FALSE(list.Add(20, reinterpret_cast<void*>(999)));
    EXPECT_TRUE(freed.empty());
    TOrderListNode* node = nullptr;
    ASSERT_TRUE(list.Find(20, node));
    EXPECT_EQ(node->data, reinterpret_cast<void*>(2000));

    EXPECT_TRUE(list.Remove(20));
    EXPECT_FALSE(list.Remove(20));
    EXPECT_EQ(freed, (std::vector<intptr_t>{2000}));
    ExpectLinked(list);
    list.Clear();
    // Clear frees in ascending key order: 10, 30 and 40 follow the 20 removed earlier.
    EXPECT_EQ(freed, (std::vector<intptr_t>{2000, 1000, 3000, 4000}));
    EXPECT_EQ(list.Count(), 0);
    list.Add(7, reinterpret_cast<void*>(7));
  }
  EXPECT_EQ(freed.back(), 7);  // destruction clears
}

TEST(OrderListTest, KeysCompareAsSignedNumbersAndAsBytes) {
  TOrderList numbers;
  // An unsigned comparison would put -1 after INT64_MAX, and one cut to 32 bits would take
  // INT64_MIN for 0.
  for (int64_t key : {int64_t{0}, int64_t{-1}, INT64_MIN, INT64_MAX, int64_t{0x7FFFFFFF}, int64_t{-0x80000000LL}}) {
    numbers.Add(key, nullptr);
  }
  EXPECT_EQ(KeysInArray(numbers),
            (std::vector<int64_t>{INT64_MIN, -0x80000000LL, -1, 0, 0x7FFFFFFF, INT64_MAX}));

  TStrOrderList texts;
  // Compared as signed chars, \xD6 would be negative and come before "B"; it must come last.
  for (const char* key : {"b", "ab", "a", "B", "\xD6\xD0", "", "a\x01"}) texts.Add(key, nullptr);
  EXPECT_EQ(KeysInArray(texts), (std::vector<std::string>{"", "B", "a", "a\x01", "ab", "b", "\xD6\xD0"}));
  ExpectLinked(texts);
  TStrOrderListNode* node = nullptr;
  EXPECT_FALSE(texts.Find("aa", node));
  EXPECT_EQ(node->key, "a\x01");
}

// Random additions and removals against std::map: order, links, Find's neighbour and the results of Add
// and Remove stay those of an ordered set, across many list sizes.
TEST(OrderListTest, RandomUseAgreesWithAnOrderedMap) {
  std::mt19937 random(5);
  TOrderList list;
  std::map<int64_t, void*> model;
  for (int step = 0; step < 4000; ++step) {
    // Only 300 keys, -150 to 149, for 4000 steps, so duplicate additions and removals of missing
    // keys occur too.
    const int64_t key = static_cast<int64_t>(random() % 300) - 150;
    if (random() % 3 != 0) {
      void* data = reinterpret_cast<void*>(static_cast<intptr_t>(step + 1));
      ASSERT_EQ(list.Add(key, data), model.emplace(key, data).second) << step;
    } else {
      ASSERT_EQ(list.Remove(key), model.erase(key) == 1) << step;
    }
    // Probes run from -160 to 159, past the keys at both ends.
    const int64_t probe = static_cast<int64_t>(random() % 320) - 160;
    TOrderListNode* node = nullptr;
    // For an absent probe, the entry before upper_bound is the largest smaller key; begin means
    // there is none.
    const auto after = model.upper_bound(probe);
    const bool present = model.count(probe) == 1;
    ASSERT_EQ(list.Find(probe, node), present) << step;
    if (present) {
      EXPECT_EQ(node->key, probe);
    } else if (after == model.begin()) {
      EXPECT_EQ(node, nullptr) << step;
    } else {
      ASSERT_NE(node, nullptr) << step;
      EXPECT_EQ(node->key, std::prev(after)->first) << step;
    }
  }
  std::vector<int64_t> expected;
  for (const auto& entry : model) expected.push_back(entry.first);
  EXPECT_EQ(KeysInArray(list), expected);
  ExpectLinked(list);
}

}  // namespace
}  // namespace carravel
