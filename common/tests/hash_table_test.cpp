#include "common/hash_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

// Expected buckets and orders below were computed with an independent bitwise CRC in Python, over the
// keys' GBK bytes.

TEST(HashTableTest, BucketFunctions) {
  THashTable table;
  TBaseHashTable base(256, 0);
  struct Case {
    std::string key;
    int crc8Bucket;
    int crc32Bucket;
  };
  const std::vector<Case> cases = {
      {"123456789", 0xF4, 112},  // 0xF4 is the published CRC-8 check value
      {"abc", 95, 202},
      {"ABC", 82, 236},
      {"", 0, 123},
      {"社保", 238, 63},  // GBK C9 E7 B1 A3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.BucketIndex(c.key), c.crc8Bucket) << c.key;
    EXPECT_EQ(base.BucketIndex(c.key), c.crc32Bucket) << c.key;
  }
}

TEST(HashTableTest, LongKeysAreSampledWithoutTheirLastByte) {
  THashTable table;
  std::string a(40, 'x');
  std::string b = a;
  for (int last = 0; last < 256; ++last) {
    b.back() = static_cast<char>(last);
    EXPECT_EQ(table.BucketIndex(a), table.BucketIndex(b));
  }
  std::string c = a;
  c[38] = 'y';  // a sampled byte (stride 2)
  EXPECT_NE(table.BucketIndex(a), table.BucketIndex(c));
}

TEST(HashTableTest, GlobalIndexRunsBucketByBucketInKeyOrder) {
  THashTable table;
  int objects[8] = {};
  const std::vector<std::string> keys = {"apple", "Apple", "banana", "cherry", "date", "elder", "fig", "grape"};
  for (size_t i = 0; i < keys.size(); ++i) table.Add(keys[i], &objects[i]);
  const std::vector<std::string> expected = {"date", "elder", "grape", "apple", "fig", "cherry", "Apple", "banana"};
  ASSERT_EQ(table.GetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(table.GetKey(i), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(table.IndexOf(expected[static_cast<size_t>(i)]), i);
  }
  EXPECT_EQ(table.GetKey(-1), "");
  EXPECT_EQ(table.GetKey(8), "");
  EXPECT_EQ(table.GetObject("Apple"), &objects[1]);
  EXPECT_EQ(table.GetObject("APPLE"), nullptr);
  EXPECT_FALSE(table.Contains("APPLE"));
}

TEST(HashTableTest, KeysAreOrderedByTheirGbkBytes) {
  THashTable table;
  int a = 0, b = 0;
  // Both fall into bucket 63; in GBK 社 (C9E7) comes before 中 (D6D0), in Unicode after it.
  table.Add("中资", &a);
  table.Add("社社", &b);
  ASSERT_EQ(table.BucketIndex("中资"), 63);
  ASSERT_EQ(table.BucketIndex("社社"), 63);
  EXPECT_EQ(table.IndexOf("社社") + 1, table.IndexOf("中资"));
  EXPECT_EQ(table.GetKey(table.IndexOf("中资")), "中资");
}

TEST(HashTableTest, CharactersGbkCannotHoldHashAsQuestionMarksAndStayDistinct) {
  THashTable table;
  int first = 0, second = 0;
  table.Put("a\U00020000", &first);
  table.Put("a\U0002A6D6", &second);
  EXPECT_EQ(table.BucketIndex("a\U00020000"), table.BucketIndex("a?"));
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetObject("a\U00020000"), &first);
  EXPECT_EQ(table.GetObject("a\U0002A6D6"), &second);
  EXPECT_EQ(table.GetObject("a?"), nullptr);
}

TEST(HashTableTest, AddPutSetObjectAndDelete) {
  THashTable table;
  int first = 1, second = 2, third = 3;
  table.Add("k", &first);
  table.Add("k", &second);
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetObject("k"), &first);
  EXPECT_EQ(table.GetKey(table.IndexOf("k")), "k");

  table.Put("k", &third);
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetObject("k"), &third);
  table.Put("new", &second);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.GetObject("new"), &second);

  table.SetObject("absent", &first);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_FALSE(table.Contains("absent"));

  EXPECT_LT(table.Delete("absent"), 0);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_GE(table.Delete("k"), 0);
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetObject("k"), &second);  // the duplicate is left
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.GetObject("new"), nullptr);
}

TEST(HashTableTest, UnsortedBucketsStillFindKeys) {
  THashTable table;
  int a = 0, b = 0;
  table.SetUnsorted(true);
  table.Add("zeta", &a);
  table.Add("alpha", &b);
  EXPECT_EQ(table.GetObject("zeta"), &a);
  EXPECT_EQ(table.GetObject("alpha"), &b);
  table.SetUnsorted(false);
  EXPECT_EQ(table.GetObject("alpha"), &b);
}

TEST(HashTableTest, FixedTableNeverGrows) {
  THashTable table;
  // 40-byte keys that differ only in unsampled (odd) positions all share one bucket.
  std::string key(40, 'a');
  for (int i = 0; i < 1000; ++i) {
    key[1] = static_cast<char>('a' + i % 26);
    key[3] = static_cast<char>('a' + i / 26 % 26);
    key[5] = static_cast<char>('a' + i / 676);
    table.Add(key, nullptr);
  }
  EXPECT_EQ(table.GetStatistics(), "Count:1000; Buckets:256; Max:1000; Min:0; Spare:255; Rehash:0");
}

TEST(HashTableTest, BaseTableGrowsWhenOneBucketPasses128) {
  TBaseHashTable table(256, 0);
  const int target = table.BucketIndex("key0");
  std::vector<std::string> colliding;
  int n = 0;
  while (colliding.size() < 129) {
    std::string key = "key" + std::to_string(n++);
    if (table.BucketIndex(key) == target) colliding.push_back(key);
  }
  EXPECT_EQ(colliding.back(), "key29637");
  for (size_t i = 0; i + 1 < colliding.size(); ++i) table.Add(colliding[i], nullptr);
  EXPECT_EQ(table.BucketCount(), 256);
  int marker = 0;
  table.Put(colliding.back(), &marker);  // the bucket held 128 before: no growth yet
  EXPECT_EQ(table.BucketCount(), 256);
  table.Delete(colliding.back());
  table.Add(colliding.back(), &marker);  // now it holds 129
  EXPECT_EQ(table.GetStatistics(), "Count:129; Buckets:65536; Max:2; Min:0; Spare:65430; Rehash:1");
  EXPECT_EQ(table.GetObject(colliding.back()), &marker);
  for (const std::string& key : colliding) EXPECT_TRUE(table.Contains(key)) << key;
}

}  // namespace
}  // namespace common
