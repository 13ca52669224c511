/*
 * Pins down how the class repository files and finds view classes by id: letter case is ignored,
 * the first class under an id wins, and a null class is not filed. The tests compare the addresses
 * of two class references made here. The last test files from several threads at once and looks
 * every id up after they have ended.
 */
#include "carravel/core/class_repository_service.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "rtl/com_ptr.h"

namespace {

using carravel::TClassRepositoryServiceImpl;
using common::IClassRepositoryService;

const rtl::ClassRef kViewA("TfrmViewA", nullptr);
const rtl::ClassRef kViewB("TfrmViewB", nullptr);

// GoogleTest builds a new fixture for each test, so ids filed in one test are not there in the
// next.
class ClassRepositoryTest : public ::testing::Test {
protected:
  rtl::ComPtr<IClassRepositoryService> repository_{new TClassRepositoryServiceImpl()};
};

TEST_F(ClassRepositoryTest, FindsAViewClassByItsIdInAnyLetterCase) {
  repository_->RegisterClassByName(&kViewA, "mirex_view_01-04-01-00");

  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-04-01-00"), &kViewA);
  EXPECT_EQ(repository_->FindClassByName("MIREX_VIEW_01-04-01-00"), &kViewA);
  EXPECT_EQ(repository_->FindClassByName("Mirex_View_01-04-01-00"), &kViewA);
  // Differs in the last digit only: the whole id has to match, not its beginning.
  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-04-01-01"), nullptr);
}

TEST_F(ClassRepositoryTest, AFreshRepositoryFindsNothing) {
  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-04-01-00"), nullptr);
  EXPECT_EQ(repository_->FindClassByName(""), nullptr);
}

TEST_F(ClassRepositoryTest, TheFirstClassFiledUnderAnIdStays) {
  repository_->RegisterClassByName(&kViewA, "mirex_view_01-02-01-00");
  // The same id in capitals, so it counts as a duplicate and is dropped without an exception.
  repository_->RegisterClassByName(&kViewB, "MIREX_VIEW_01-02-01-00");

  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-02-01-00"), &kViewA);
}

TEST_F(ClassRepositoryTest, OneClassMayBeFiledUnderSeveralIds) {
  for (const char* id : {"mirex_view_01-03-01-01", "mirex_view_01-03-01-02", "mirex_view_01-03-01-03"}) {
    repository_->RegisterClassByName(&kViewA, id);
  }
  // Another class can still be filed after one class has taken three ids.
  repository_->RegisterClassByName(&kViewB, "mirex_view_01-03-02-00");

  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-03-01-02"), &kViewA);
  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-03-01-03"), &kViewA);
  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-03-02-00"), &kViewB);
}

TEST_F(ClassRepositoryTest, TheEmptyIdIsAnOrdinaryId) {
  repository_->RegisterClassByName(&kViewA, "");
  // Dropped as a duplicate like under any other id, so the empty id is not treated as a missing
  // one.
  repository_->RegisterClassByName(&kViewB, "");

  EXPECT_EQ(repository_->FindClassByName(""), &kViewA);
}

TEST_F(ClassRepositoryTest, ChineseIdsCompareByTheirBytes) {
  repository_->RegisterClassByName(&kViewA, "视图A");

  // Only the Latin letter differs in case; the Chinese bytes before it are equal.
  EXPECT_EQ(repository_->FindClassByName("视图a"), &kViewA);
  EXPECT_EQ(repository_->FindClassByName("视图"), nullptr);
}

// A null class would hold the id against the real class filed after it.
TEST_F(ClassRepositoryTest, ANullClassDoesNotHoldTheId) {
  repository_->RegisterClassByName(nullptr, "mirex_view_01-05-01-00");
  // Null alone proves little, since an id holding a null class would answer the same. The second
  // filing below tells the two apart.
  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-05-01-00"), nullptr);

  repository_->RegisterClassByName(&kViewB, "mirex_view_01-05-01-00");
  EXPECT_EQ(repository_->FindClassByName("mirex_view_01-05-01-00"), &kViewB);
}

TEST_F(ClassRepositoryTest, IsABusinessObjectOfItsOwnClass) {
  auto object = repository_.As<common::IBusinessObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetObject()->ClassName(), "TClassRepositoryServiceImpl");
  EXPECT_EQ(object->GetPropCount(), 0);
  // Going back from the business object must lead to the same interface pointer.
  EXPECT_EQ(object.As<IClassRepositoryService>(), repository_);
}

TEST_F(ClassRepositoryTest, PlugInsMayFileAndFindFromSeveralThreads) {
  constexpr int kThreads = 4;
  constexpr int kIdsPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kIdsPerThread; ++i) {
        std::string id = "mirex_view_" + std::to_string(t) + "-" + std::to_string(i);
        // The thread number is part of the id, so no two threads compete for one and the outcome
        // does not depend on timing. Even threads file kViewA, odd ones kViewB: "mirex_view_2-17"
        // gets kViewA.
        repository_->RegisterClassByName(t % 2 == 0 ? &kViewA : &kViewB, id);
        // Run for the reading beside the writers; its answer is not checked, because thread 0 may
        // not have filed this id yet.
        repository_->FindClassByName("mirex_view_0-0");
      }
    });
  }
  // All 800 filings are done before the lookups below begin.
  for (auto& thread : threads) thread.join();

  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kIdsPerThread; ++i) {
      // Capitals here, small letters when filed, so the lookup ignoring case is tested on the full
      // repository too.
      std::string id = "MIREX_VIEW_" + std::to_string(t) + "-" + std::to_string(i);
      ASSERT_EQ(repository_->FindClassByName(id), t % 2 == 0 ? &kViewA : &kViewB) << id;
    }
  }
}

}  // namespace
