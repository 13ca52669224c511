/*
 * Checks the record pack template through two small packs: one with keys and a comparison, one
 * with neither. The tests add records, move the current position, locate by key, delete and sort,
 * and after each step look at the current record and the two end flags. Position and key lookup
 * must stay in step whenever records shift, which is what the delete and sort tests are about.
 */
#include "carravel/data/base_pack_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Item {
  std::string key;
  int order = 0;
};

// A pack keyed by the item's text; "" has no key.
class ItemPack : public carravel::TBasePackDataImp<Item, common::IBaseDataPackIntf> {
public:
  void AddItem(std::string key, int order) { AddRecord(std::make_unique<Item>(Item{std::move(key), order})); }
  const Item& Now() { return CurrentRecord(); }
  int duplicates = 0;

protected:
  // Empty text is mapped to the null key, which keeps the record in the pack but out of key
  // lookup.
  std::string GetKey(const Item& item) override { return item.key.empty() ? carravel::kNullKey : item.key; }
  void DuplicateKey(const Item&, const Item&) override { ++duplicates; }
  int CompareData(const Item& a, const Item& b) override { return a.order - b.order; }
  std::string ClassName() const override { return "ItemPack"; }
};

// Leaves out the comparison, so sorting reaches the base class's version, which raises with the
// name given here.
class UnsortablePack : public carravel::TBasePackDataImp<Item, common::IBaseDataPackIntf> {
protected:
  std::string ClassName() const override { return "UnsortablePack"; }
};

TEST(BasePackDataTest, NewPackHasNoCurrentRecordAndCannotMove) {
  auto pack = rtl::MakeCom<ItemPack>();
  EXPECT_EQ(pack->Count(), 0);
  EXPECT_TRUE(pack->Bof());
  EXPECT_TRUE(pack->Eof());
  EXPECT_EQ(pack->CurrentIndex(), -1);
  EXPECT_FALSE(pack->First());
  EXPECT_FALSE(pack->Last());
  EXPECT_FALSE(pack->Next());
  EXPECT_FALSE(pack->Prior());
  EXPECT_TRUE(pack->Eof());
}

TEST(BasePackDataTest, WalkingThreeRecords) {
  auto pack = rtl::MakeCom<ItemPack>();
  pack->AddItem("a", 1);
  pack->AddItem("b", 2);
  pack->AddItem("c", 3);
  // Adding makes the new record current, so after three additions the index is 2.
  EXPECT_EQ(pack->CurrentIndex(), 2);
  EXPECT_TRUE(pack->First());
  EXPECT_TRUE(pack->Next());
  EXPECT_TRUE(pack->Next());
  // A failed move past the end sets Eof but leaves the position on the last record, "c"; Prior at
  // the start behaves the same way with Bof.
  EXPECT_FALSE(pack->Next());
  EXPECT_TRUE(pack->Eof());
  EXPECT_FALSE(pack->Bof());
  EXPECT_EQ(pack->Now().key, "c");
  EXPECT_TRUE(pack->First());
  EXPECT_FALSE(pack->Prior());
  EXPECT_TRUE(pack->Bof());
  EXPECT_FALSE(pack->Eof());
}

TEST(BasePackDataTest, DuplicateKeysLocateTheFirstRecord) {
  auto pack = rtl::MakeCom<ItemPack>();
  pack->AddItem("k", 1);
  pack->AddItem("k", 2);
  pack->AddItem("", 3);
  // Only the second "k" counts as a duplicate; the record without a key is not reported.
  EXPECT_EQ(pack->duplicates, 1);
  ASSERT_TRUE(pack->Locate("k"));
  EXPECT_EQ(pack->Now().order, 1);
  EXPECT_FALSE(pack->Locate(carravel::kNullKey));
  // Keys match by exact letter case.
  EXPECT_FALSE(pack->Locate("K"));
  // Deleting the second keeps the first locatable; deleting the first drops the key.
  ASSERT_TRUE(pack->Delete(1));
  ASSERT_TRUE(pack->Locate("k"));
  EXPECT_EQ(pack->Now().order, 1);
  ASSERT_TRUE(pack->Delete(0));
  // The key is gone although the first record was the one it led to; nothing is left to take it
  // over.
  EXPECT_FALSE(pack->Locate("k"));
  EXPECT_FALSE(pack->Delete(5));
  EXPECT_FALSE(pack->Delete(-1));
}

TEST(BasePackDataTest, DeletingMovesTheCurrentRecordSensibly) {
  auto pack = rtl::MakeCom<ItemPack>();
  pack->AddItem("a", 1);
  pack->AddItem("b", 2);
  pack->AddItem("c", 3);
  ASSERT_TRUE(pack->Delete(2));  // the current last record: its predecessor becomes current
  EXPECT_EQ(pack->CurrentIndex(), 1);
  EXPECT_EQ(pack->Now().key, "b");
  ASSERT_TRUE(pack->Delete(0));  // before the current one: the same record stays current
  EXPECT_EQ(pack->Now().key, "b");
  ASSERT_TRUE(pack->Locate("b"));
  EXPECT_EQ(pack->CurrentIndex(), 0);
  ASSERT_TRUE(pack->Delete(0));  // the only record
  EXPECT_EQ(pack->Count(), 0);
  EXPECT_EQ(pack->CurrentIndex(), -1);
  EXPECT_TRUE(pack->Bof());
  EXPECT_TRUE(pack->Eof());
}

TEST(BasePackDataTest, SortKeepsKeysLocatable) {
  auto pack = rtl::MakeCom<ItemPack>();
  pack->AddItem("x", 3);
  pack->AddItem("y", 1);
  pack->AddItem("z", 2);
  ASSERT_TRUE(pack->Sort());
  // Orders 3, 1, 2 become y, z, x. The current record was "z", the last one added; after the sort
  // it is the first record.
  EXPECT_EQ(pack->Now().key, "y");
  ASSERT_TRUE(pack->Locate("x"));
  EXPECT_EQ(pack->CurrentIndex(), 2);
  ASSERT_TRUE(pack->Locate("z"));
  EXPECT_EQ(pack->CurrentIndex(), 1);
  pack->Clear();
  EXPECT_FALSE(pack->Locate("x"));
  EXPECT_TRUE(pack->Eof());
}

TEST(BasePackDataTest, SortWithoutComparisonRaises) {
  auto pack = rtl::MakeCom<UnsortablePack>();
  // Two records give the sort a pair to compare.
  pack->AddRecord(std::make_unique<Item>());
  pack->AddRecord(std::make_unique<Item>());
  try {
    pack->Sort();
    FAIL() << "Sort raised nothing";
  } catch (const rtl::Exception& error) {
    EXPECT_STREQ(error.what(), "当前实例：UnsortablePack 未实现CompareData方法");
  }
}

}  // namespace
