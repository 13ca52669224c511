/*
 * Pins down how the two hash tables place, order, find and destroy their entries. THashTable keeps
 * 256 buckets and picks one by CRC-8, while its base TBaseHashTable picks by CRC-32 and can grow.
 * Most tests add a few keys with owned objects and then look at bucket numbers, global indexes or
 * the statistics text. Since the expected orders follow from the bucket numbers, a change to the
 * hash or to the key's byte encoding breaks several tests together.
 */
#include "common/hash_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace common {
namespace {

// Expected buckets and orders below were computed with an independent bitwise CRC in Python, over the
// keys' GBK bytes.

std::unique_ptr<int> New(int value) { return std::make_unique<int>(value); }

// The int stored under the key, -1 when there is none.
int ValueOf(TBaseHashTable<int>& table, std::string_view key) {
  // The tests store no negative numbers, so -1 is unambiguous for them. An entry whose object is
  // null would also give -1.
  const int* object = table.GetObject(key);
  return object == nullptr ? -1 : *object;
}

TEST(HashTableTest, BucketFunctions) {
  THashTable<int> table;
  TBaseHashTable<int> base(256, 0);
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

// With 40 bytes and a stride of 2, the sampled positions are 0, 2 and so on up to 38, so the last
// byte at 39 has no influence on the bucket. Keys that differ there alone must be told apart by
// comparing them inside the bucket.
TEST(HashTableTest, LongKeysAreSampledWithoutTheirLastByte) {
  THashTable<int> table;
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

// The global index counts through the buckets in ascending order, and inside a bucket through the
// sorted keys, so it does not reflect the order of adding: "apple" was added first but has index
// 3. An index can change with each Add or Delete and should not be kept.
TEST(HashTableTest, GlobalIndexRunsBucketByBucketInKeyOrder) {
  THashTable<int> table;
  const std::vector<std::string> keys = {"apple", "Apple", "banana", "cherry", "date", "elder", "fig", "grape"};
  for (size_t i = 0; i < keys.size(); ++i) table.Add(keys[i], New(static_cast<int>(i)));
  const std::vector<std::string> expected = {"date", "elder", "grape", "apple", "fig", "cherry", "Apple", "banana"};
  ASSERT_EQ(table.GetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(table.GetKey(i), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(table.IndexOf(expected[static_cast<size_t>(i)]), i);
  }
  // An index just below or just above the range gives an empty key instead of an error.
  EXPECT_EQ(table.GetKey(-1), "");
  EXPECT_EQ(table.GetKey(8), "");
  // The value is the position in keys, where "Apple" is 1 and "apple" is 0. Keys are
  // case-sensitive, so "APPLE" matches neither.
  EXPECT_EQ(ValueOf(table, "Apple"), 1);
  EXPECT_EQ(table.GetObject("APPLE"), nullptr);
  EXPECT_FALSE(table.Contains("APPLE"));
}

TEST(HashTableTest, KeysAreOrderedByTheirGbkBytes) {
  THashTable<int> table;
  // Both fall into bucket 63; in GBK 社 (C9E7) comes before 中 (D6D0), in Unicode after it.
  table.Add("中资", New(0));
  table.Add("社社", New(1));
  // The order check below means something only if both keys share a bucket; otherwise it would
  // just compare bucket numbers.
  ASSERT_EQ(table.BucketIndex("中资"), 63);
  ASSERT_EQ(table.BucketIndex("社社"), 63);
  EXPECT_EQ(table.IndexOf("社社") + 1, table.IndexOf("中资"));
  EXPECT_EQ(table.GetKey(table.IndexOf("中资")), "中资");
}

// The conversion to GBK loses the difference between the two characters, so all three keys meet in
// one bucket. The comparison there must therefore use the original text, or the second Put would
// overwrite the first entry and "a?" would be found.
TEST(HashTableTest, CharactersGbkCannotHoldHashAsQuestionMarksAndStayDistinct) {
  THashTable<int> table;
  table.Put("a\U00020000", New(1));
  table.Put("a\U0002A6D6", New(2));
  EXPECT_EQ(table.BucketIndex("a\U00020000"), table.BucketIndex("a?"));
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(ValueOf(table, "a\U00020000"), 1);
  EXPECT_EQ(ValueOf(table, "a\U0002A6D6"), 2);
  EXPECT_EQ(table.GetObject("a?"), nullptr);
}

TEST(HashTableTest, AddPutSetObjectAndDelete) {
  THashTable<int> table;
  table.Add("k", New(1));
  // Add never looks for an existing key, so the count becomes 2 and a lookup answers with the
  // entry added first.
  table.Add("k", New(2));
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(ValueOf(table, "k"), 1);
  EXPECT_EQ(table.GetKey(table.IndexOf("k")), "k");

  // Put replaces the object of the first matching entry and leaves the duplicate alone. It adds an
  // entry only when the key is absent, as with "new" below.
  table.Put("k", New(3));
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(ValueOf(table, "k"), 3);
  table.Put("new", New(4));
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(ValueOf(table, "new"), 4);

  // SetObject replaces but does not add, so an absent key leaves the count at 3.
  table.SetObject("absent", New(5));
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_FALSE(table.Contains("absent"));

  // A negative result says that nothing was deleted; a successful delete gives zero or more.
  EXPECT_LT(table.Delete("absent"), 0);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_GE(table.Delete("k"), 0);
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(ValueOf(table, "k"), 2);  // the duplicate is left
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.GetObject("new"), nullptr);
}

// Both keys must be found while the buckets are unsorted. Switching back must also leave the
// entries added meanwhile in a state where the lookup works.
TEST(HashTableTest, UnsortedBucketsStillFindKeys) {
  THashTable<int> table;
  table.SetUnsorted(true);
  table.Add("zeta", New(1));
  table.Add("alpha", New(2));
  EXPECT_EQ(ValueOf(table, "zeta"), 1);
  EXPECT_EQ(ValueOf(table, "alpha"), 2);
  table.SetUnsorted(false);
  EXPECT_EQ(ValueOf(table, "alpha"), 2);
}

TEST(HashTableTest, FixedTableNeverGrows) {
  THashTable<int> table;
  // 40-byte keys that differ only in unsampled (odd) positions all share one bucket.
  std::string key(40, 'a');
  // The three letters spell i in base 26, so all 1000 keys differ. For i = 999 they are 'l', 'm'
  // and 'b', from 11, 12 and 1.
  for (int i = 0; i < 1000; ++i) {
    key[1] = static_cast<char>('a' + i % 26);
    key[3] = static_cast<char>('a' + i / 26 % 26);
    key[5] = static_cast<char>('a' + i / 676);
    table.Add(key, nullptr);
  }
  // One bucket holds all 1000 entries and the other 255 are spare. The null objects do no harm,
  // because only the entries are counted.
  EXPECT_EQ(table.GetStatistics(), "Count:1000; Buckets:256; Max:1000; Min:0; Spare:255; Rehash:0");
}

TEST(HashTableTest, BaseTableGrowsWhenOneBucketPasses128) {
  TBaseHashTable<int> table(256, 0);
  const int target = table.BucketIndex("key0");
  std::vector<std::string> colliding;
  int n = 0;
  // Collects keys until 129 of them fall into the bucket of "key0", one more than a bucket may
  // hold without growth.
  while (colliding.size() < 129) {
    std::string key = "key" + std::to_string(n++);
    if (table.BucketIndex(key) == target) colliding.push_back(key);
  }
  EXPECT_EQ(colliding.back(), "key29637");
  // Adds the first 128 and holds the last one back, which brings the bucket exactly to its limit.
  for (size_t i = 0; i + 1 < colliding.size(); ++i) table.Add(colliding[i], New(static_cast<int>(i)));
  EXPECT_EQ(table.BucketCount(), 256);
  table.Put(colliding.back(), New(1000));  // the bucket held 128 before: no growth yet
  EXPECT_EQ(table.BucketCount(), 256);
  table.Delete(colliding.back());
  table.Add(colliding.back(), New(128));  // now it holds 129
  // After the growth the 129 keys occupy 65536 - 65430 = 106 buckets, with at most 2 in one.
  EXPECT_EQ(table.GetStatistics(), "Count:129; Buckets:65536; Max:2; Min:0; Spare:65430; Rehash:1");
  for (size_t i = 0; i < colliding.size(); ++i) {
    EXPECT_TRUE(table.Contains(colliding[i])) << colliding[i];
    EXPECT_EQ(ValueOf(table, colliding[i]), static_cast<int>(i)) << colliding[i];  // moved, not lost
  }
}

// Logs its own destruction, so that a test sees which objects went and how often.
struct Tracked {
  Tracked(std::string name, std::vector<std::string>& destroyed) : name(std::move(name)), destroyed(destroyed) {}
  ~Tracked() { destroyed.push_back(name); }
  std::string name;
  std::vector<std::string>& destroyed;
};

TEST(HashTableTest, EachObjectIsDestroyedOnceWhenItsEntryOrTheTableGoes) {
  std::vector<std::string> destroyed;
  auto make = [&destroyed](const char* name) { return std::make_unique<Tracked>(name, destroyed); };
  {
    THashTable<Tracked> table;
    table.Add("k", make("k1"));
    table.Add("k", make("k2"));
    table.Add("gone", make("gone"));
    table.Add("kept", make("kept"));
    table.Put("k", make("k3"));
    table.SetObject("k", make("k4"));
    table.SetObject("absent", make("refused"));  // nothing added: the object is not kept
    // Put replaces k1 by k3, then SetObject replaces k3 by k4. The object for the absent key dies
    // at once, while k2 stays untouched in the second entry.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"k1", "k3", "refused"}));
    table.Delete("gone");
    table.Delete("k");  // the first entry of the key
    EXPECT_EQ(destroyed, (std::vector<std::string>{"k1", "k3", "refused", "gone", "k4"}));
    ASSERT_NE(table.GetObject("k"), nullptr);
    EXPECT_EQ(table.GetObject("k")->name, "k2");
    table.Clear();
    // Clear destroys k2 and kept, which makes 5 + 2 = 7. Their order is not fixed here, hence the
    // count and the sort at the end.
    EXPECT_EQ(destroyed.size(), 7u);
    table.Add("last", make("last"));
  }
  std::sort(destroyed.begin(), destroyed.end());
  EXPECT_EQ(destroyed, (std::vector<std::string>{"gone", "k1", "k2", "k3", "k4", "kept", "last", "refused"}));
}

}  // namespace
}  // namespace common
