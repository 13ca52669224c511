/*
 * Covers the item list, the code-and-name list built on such items, and the error record. The
 * lists share their items by reference: what goes in comes out as the same object, and only Clone
 * makes new ones. Changes are observed through a callback, ownership through reference counts, and
 * the error record's logging through a fake service library that collects the lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "common/code_name_items.h"
#include "common/error_info.h"
#include "common/items.h"
#include "common/tests/fake_service_library.h"
#include "rtl/exception.h"

namespace {

using common::ItemsChange;
using common::testing::FakeServiceLibrary;
using common::testing::LogLine;
using common::testing::PublishedLibrary;

rtl::ComPtr<common::ICode_Name_Item> Item(const std::string& code, const std::string& name) {
  auto item = common::NewCodeNameItem();
  item->SetCode(code);
  item->SetCodeName(name);
  return item;
}

TEST(ItemsTest, GetItemOutsideTheListIsNullAndChangesAreReportedPerEntry) {
  auto items = common::NewItems();
  std::vector<std::pair<bool, ItemsChange>> events;  // (item given, kind)
  // The item is recorded only as given or null, because removals are reported without it.
  items->SetOnChange([&](common::IItem* item, ItemsChange change) { events.emplace_back(item != nullptr, change); });
  auto a = Item("a", "A");
  auto b = Item("b", "B");
  auto c = Item("c", "C");
  EXPECT_EQ(items->Add(a.Get()), 0);
  EXPECT_EQ(items->Add(b.Get()), 1);
  EXPECT_EQ(items->Add(c.Get()), 2);
  // Adding entries does not mark the list as changed; of the calls in this test, only the exchange
  // and replacement below lead to that.
  EXPECT_FALSE(items->GetObject()->Changed());
  EXPECT_EQ(items->GetItem(-1), nullptr);
  EXPECT_EQ(items->GetItem(3), nullptr);

  // The order goes from a, b, c to c, b, a; replacing index 1 then gives c, c, a.
  items->Exchange(0, 2);
  items->SetItem(1, c.Get());
  EXPECT_EQ(events.size(), 3u);  // the two above report nothing
  EXPECT_TRUE(items->GetObject()->Changed());
  EXPECT_EQ(items->GetItem(0).Get(), static_cast<common::IItem*>(c.Get()));
  EXPECT_EQ(items->GetItem(2).Get(), static_cast<common::IItem*>(a.Get()));

  items->Delete(0);
  // Two entries are left after the Delete, so Clear reports two removals, three in all.
  items->Clear();
  using E = std::pair<bool, ItemsChange>;
  EXPECT_THAT(events, ::testing::ElementsAre(E{true, ItemsChange::Added}, E{true, ItemsChange::Added},
                                             E{true, ItemsChange::Added}, E{false, ItemsChange::Deleted},
                                             E{false, ItemsChange::Deleted}, E{false, ItemsChange::Deleted}));
  EXPECT_EQ(items->GetCount(), 0);
  // Changing calls throw on a bad index, whereas GetItem answers null.
  EXPECT_THROW(items->Delete(0), rtl::EOutOfRange);
  EXPECT_THROW(items->SetItem(0, a.Get()), rtl::EOutOfRange);
}

TEST(ItemsTest, DestroyingAListReportsEachRemoval) {
  // Declared outside the inner scope because the callback still writes to it while the list is
  // being destroyed.
  std::vector<ItemsChange> events;
  auto a = Item("a", "A");
  {
    auto items = common::NewItems();
    items->Add(a.Get());
    items->Add(a.Get());
    // Set after the two Adds, so only the removals are recorded. The same item added twice is
    // reported twice.
    items->SetOnChange([&](common::IItem* item, ItemsChange change) {
      EXPECT_EQ(item, nullptr);
      events.push_back(change);
    });
  }
  EXPECT_THAT(events, ::testing::ElementsAre(ItemsChange::Deleted, ItemsChange::Deleted));
}

TEST(ItemsTest, ListHoldsOneReferencePerEntryAndGivesThemBack) {
  auto a = Item("a", "A");
  // A raw pointer takes no reference and so leaves the count under test alone; a keeps the object
  // alive.
  common::IBusinessObject* object = a.Get();
  // Later counts are compared with this one, so the test does not depend on how many references
  // the helper leaves.
  int32_t before = object->GetRefCount();
  {
    auto items = common::NewItems();
    items->Add(a.Get());
    items->Add(a.Get());
    EXPECT_EQ(object->GetRefCount(), before + 2);
    items->Delete(1);
    EXPECT_EQ(object->GetRefCount(), before + 1);
  }
  EXPECT_EQ(object->GetRefCount(), before);
}

TEST(CodeNameItemsTest, FindsByExactCode) {
  auto list = common::NewCodeNameItems();
  list->AddCodeName("a01", "lower");
  list->AddCodeName("A01", "upper");
  list->AddCodeName("a01", "second lower");
  // The search passes over "a01", so letter case counts.
  EXPECT_EQ(list->FindByCode("A01")->GetCodeName(), "upper");
  // With duplicate codes the first entry added wins.
  EXPECT_EQ(list->GetNameOfCode("a01"), "lower");
  EXPECT_EQ(list->FindByCode("a1"), nullptr);
  EXPECT_EQ(list->GetNameOfCode("A1"), "");
  EXPECT_EQ(list->GetCodeNameItem(1)->GetCode(), "A01");
}

TEST(CodeNameItemsTest, ClonesAreIndependentAndAssignCopiesByIndex) {
  auto list = common::NewCodeNameItems();
  list->AddCodeName("1", "one");
  list->AddCodeName("2", "two");
  auto copy = list->Clone();
  ASSERT_EQ(copy->GetCount(), 2);
  copy->GetCodeNameItem(0)->SetCodeName("uno");
  EXPECT_EQ(list->GetNameOfCode("1"), "one");
  EXPECT_EQ(copy->GetNameOfCode("1"), "uno");
  EXPECT_NE(copy->GetCodeNameItem(1).Get(), list->GetCodeNameItem(1).Get());

  auto source = common::NewCodeNameItems();
  source->AddCodeName("x", "ex");
  source->AddCodeName("y", "why");
  source->AddCodeName("z", "zed");
  // Copies into the entries the list already has: it keeps its two, which become x and y, and z is
  // left out.
  list->AssignCodeNames(source.Get());
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetCodeNameItem(1)->GetCode(), "y");
  EXPECT_EQ(list->GetCodeNameItem(1)->GetCodeName(), "why");

  auto shorter = common::NewCodeNameItems();
  shorter->AddCodeName("only", "one");
  // The list has two entries and the source one, so reading source index 1 is out of range.
  EXPECT_THROW(list->AssignCodeNames(shorter.Get()), rtl::EOutOfRange);
}

TEST(ErrorInfoTest, StartsAtZeroResetsToOneAndLogsNonEmptyErrors) {
  auto library = rtl::MakeCom<FakeServiceLibrary>();
  PublishedLibrary published(library);
  auto error = common::NewErrorInfo();
  EXPECT_EQ(error->GetCode(), 0);
  // An empty message sets the code but logs nothing; the single line expected at the end proves
  // it, and likewise that Assign and Reset log nothing.
  error->SetError(5, "");
  error->SetErrorFmt(7, "[%s]%s", {"10042", "连接超时"});
  EXPECT_EQ(error->GetCode(), 7);
  EXPECT_EQ(error->GetMessage(), "[10042]连接超时");

  auto copy = common::NewErrorInfo();
  copy->Assign(error.Get());
  EXPECT_EQ(copy->GetCode(), 7);
  EXPECT_EQ(copy->GetMessage(), "[10042]连接超时");
  error->Reset();
  // Reset does not restore the starting state: a new record has code 0, a reset one has 1.
  EXPECT_EQ(error->GetCode(), 1);
  EXPECT_EQ(error->GetMessage(), "");
  EXPECT_THAT(library->debugger->lines,
              ::testing::ElementsAre(LogLine{"Information", "UpdateError:[10042]连接超时", "", 0}));
  // It is a business object too.
  EXPECT_NE(error.As<common::IBusinessObject>(), nullptr);
}

}  // namespace
