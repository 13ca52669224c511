// The sorted string list: order, neighbours, links and the free callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/str_order_list.h"

namespace {

using common::TStrOrderList;
using common::TStrOrderNode;

std::vector<std::string> Keys(const TStrOrderList& list) {
  std::vector<std::string> keys;
  for (int i = 0; i < list.Count(); ++i) keys.push_back(list.Get(i)->key);
  return keys;
}

// The links agree with the index order, both ways.
void ExpectLinked(const TStrOrderList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    // At the two ends this calls Get(-1) and Get(Count()), so Get has to accept an index just
    // outside the list and answer what the end node's link holds.
    EXPECT_EQ(list.Get(i)->prev, list.Get(i - 1)) << i;
    EXPECT_EQ(list.Get(i)->next, list.Get(i + 1)) << i;
  }
}

TEST(StrOrderListTest, AnEmptyListFindsNothingAndTheFirstAddGoesToTheFront) {
  TStrOrderList list;
  // A non-null dummy, never dereferenced: it shows that a failed Find writes null to the argument
  // instead of leaving it alone.
  TStrOrderNode* node = reinterpret_cast<TStrOrderNode*>(1);
  EXPECT_FALSE(list.Find("a", node));
  EXPECT_EQ(node, nullptr);
  EXPECT_TRUE(list.Add("m", nullptr));
  EXPECT_EQ(Keys(list), std::vector<std::string>{"m"});
  ExpectLinked(list);
}

TEST(StrOrderListTest, KeysStayInGbkByteOrderWhateverTheOrderOfAdding) {
  TStrOrderList list;
  // GBK: "啊" B0A1 < "中" D6D0; letters below both; "B" < "a" by byte; "ab" after "a".
  for (const char* key : {"中", "m", "a", "B", "啊", "ab", "z", "0", "k", "c"}) EXPECT_TRUE(list.Add(key, nullptr));
  // The last two keys tell GBK order from UTF-8 order: in UTF-8 "中" (E4 B8 AD) sorts before "啊"
  // (E5 95 8A), so comparing the raw UTF-8 bytes would swap them.
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"0", "B", "a", "ab", "c", "k", "m", "z", "啊", "中"}));
  ExpectLinked(list);
}

TEST(StrOrderListTest, FindAnswersTheKeyOrItsNeighbour) {
  TStrOrderList list;
  // Only the addresses are used, as recognisable data pointers; the values are never read.
  int values[5];
  const char* keys[] = {"b", "d", "f", "h", "j"};
  for (int i = 0; i < 5; ++i) list.Add(keys[i], &values[i]);
  struct Case {
    const char* key;
    bool found;
    const char* nodeKey;  // null: no node
  } cases[] = {{"a", false, nullptr}, {"b", true, "b"}, {"c", false, "b"}, {"e", false, "d"},
               {"f", true, "f"},      {"g", false, "f"}, {"i", false, "h"}, {"j", true, "j"},
               {"k", false, "j"},     {"B", false, nullptr}};
  // For an absent key the expected node is the nearest smaller one: "e" falls between "d" and "f"
  // and answers "d". Null means that no key is smaller, as for "a", and for "B" (0x42), which lies
  // before "b" (0x62).
  for (const Case& c : cases) {
    TStrOrderNode* node = nullptr;
    EXPECT_EQ(list.Find(c.key, node), c.found) << c.key;
    if (c.nodeKey == nullptr) {
      EXPECT_EQ(node, nullptr) << c.key;
    } else {
      // ASSERT leaves the test here on null, before the key is read through the pointer.
      ASSERT_NE(node, nullptr) << c.key;
      EXPECT_EQ(node->key, c.nodeKey) << c.key;
    }
  }
  TStrOrderNode* node = nullptr;
  ASSERT_TRUE(list.Find("h", node));
  EXPECT_EQ(node->data, &values[3]);
}

TEST(StrOrderListTest, APresentKeyIsRefusedAndCaseMatters) {
  TStrOrderList list;
  int first = 1;
  int second = 2;
  EXPECT_TRUE(list.Add("Key", &first));
  // A refused Add must not replace the stored data: the lookup at the end still finds the address
  // of first.
  EXPECT_FALSE(list.Add("Key", &second));
  EXPECT_TRUE(list.Add("key", &second));
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"Key", "key"}));
  TStrOrderNode* node = nullptr;
  ASSERT_TRUE(list.Find("Key", node));
  EXPECT_EQ(node->data, &first);
}

TEST(StrOrderListTest, ClearCallsTheCallbackPerNodeAndDestroyNever) {
  std::vector<void*> freed;
  int a = 0;
  int b = 0;
  {
    TStrOrderList list;
    list.Add("a", &a);
    list.Add("b", &b);
    // With no callback set, Clear just empties the list, and nothing is recorded for these two
    // nodes.
    list.Clear();  // no callback yet
    EXPECT_EQ(list.Count(), 0);
    list.SetFreeCallback([&](void* data) { freed.push_back(data); });
    list.Add("a", &a);
    list.Add("b", &b);
    list.Clear();
    // One call per node, in key order, with the data pointer given to Add.
    EXPECT_EQ(freed, (std::vector<void*>{&a, &b}));
    // This node is still in the list when the scope ends. The count of freed pointers staying at 2
    // shows that the destructor does not use the callback.
    list.Add("c", &a);
  }
  EXPECT_EQ(freed.size(), 2u);
}

}  // namespace
