// The construction declaration records' rules: the one-year synchronisation windows compared as text,
// refused ranges, and the progress budget shared between feedback and payment queries.

#include <gtest/gtest.h>

#include <vector>

#include "host/progress_view.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_status_refresh.h"
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_sync_windows.h"

namespace velquor {
namespace {

// The rows cover a range of two windows, a leap-day start, a single day, an exact year and three
// refused ranges. The single day still gives one window because the loop includes a start equal to
// the end, and the exact year gives no empty second window.
TEST(CjdwSyncWindowsTest, OneYearWindowsCappedAtTheEnd) {
  struct Case {
    const char* start;
    const char* end;
    std::vector<SyncWindow> windows;
  };
  const Case cases[] = {
      {"2019-01-01", "2020-06-30", {{"2019-01-01", "2019-12-31"}, {"2020-01-01", "2020-06-30"}}},
      {"2020-02-29", "2021-03-01", {{"2020-02-29", "2021-02-27"}, {"2021-02-28", "2021-03-01"}}},
      {"2019-05-01", "2019-05-01", {{"2019-05-01", "2019-05-01"}}},
      {"2019-01-01", "2019-12-31", {{"2019-01-01", "2019-12-31"}}},
      {"2020-06-30", "2019-01-01", {}},  // reversed
      {"abc", "2019-01-01", {}},         // no date
      {"2019-01-01", "", {}},
  };
  for (const Case& each : cases) EXPECT_EQ(SyncWindows(each.start, each.end), each.windows) << each.start;
}

class CjdwStatusRefreshTest : public ::testing::Test {
protected:
  // Shows the progress window first and then runs the refresh on the two scripted services. Both
  // write to the same journal, so the tests can check the calls made to either of them there.
  void Refresh(int32_t budget) {
    progress->ShowProgress("处理中", 3000, "进度");
    RefreshCjdwStatuses(*component, *payments, budget, progress.Get());
  }
  // Collects the third argument of each journalled payment query in call order, which is the share
  // of the budget that query was given.
  std::vector<int32_t> PaymentShares() const {
    std::vector<int32_t> shares;
    for (const auto& call : journal->CallsOf("IPaymentMgr.QueryJkzt")) shares.push_back(call.arguments[2].get<int32_t>());
    return shares;
  }

  // Must stay declared before the component and the payment manager, because their initialisers
  // take it and members are initialised in declaration order.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedCjdwSbfSb> component = rtl::MakeCom<host::ScriptedCjdwSbfSb>(journal);
  rtl::ComPtr<host::ScriptedPaymentMgr> payments = rtl::MakeCom<host::ScriptedPaymentMgr>(journal);
  rtl::ComPtr<host::ProgressWindow> progress = rtl::MakeCom<host::ProgressWindow>();
};

// Records 1 and 2 are the pending ones, with sbzt 0 and 3. The scripted feedback turns record 1
// into sbzt 1 with jkzt 0, so it joins records 3 and 4 in the payment round that follows; this
// works only if feedback is stored before the unpaid vouchers are queried. Record 5 already has
// jkzt 3 and is not asked about.
TEST_F(CjdwStatusRefreshTest, FeedbackTakesAThirdAndPaymentsTheRest) {
  component->Load({{"records",
                    {{{"id", 1}, {"sbzt", 0}, {"sbrq", "2026-12-01"}, {"yzpzxh", "V1"}},
                     {{"id", 2}, {"sbzt", 3}, {"sbrq", "2026-12-02"}},
                     {{"id", 3}, {"sbzt", 1}, {"jkzt", 0}, {"yzpzxh", "V3"}},
                     {{"id", 4}, {"sbzt", 1}, {"jkzt", 2}, {"yzpzxh", "V4"}},
                     {{"id", 5}, {"sbzt", 1}, {"jkzt", 3}, {"yzpzxh", "V5"}}}},
                   {"recordOutcomes", {{"1", {{"feedback", {{{"sbzt", 1}, {"jkzt", 0}}}}}}}},
                   {"voidOutcomes", {{"2", {{"feedback", {{{"sbzt", 4}}}}}}}}},
                  "cjdwSbfSbIntf");
  payments->Script().Load({{"QueryJkzt", {{"out", {{"result", {{"jkzt", "3"}}}}}}}}, "paymentMgr", {});
  Refresh(1000);
  // A fatal assertion, because the next check indexes element 0 of the same list.
  ASSERT_EQ(journal->CallsOf("ICjdwSbfSbIntf.FetchDeclarationResult").size(), 1u);
  EXPECT_EQ(journal->CallsOf("ICjdwSbfSbIntf.FetchDeclarationResult")[0].arguments,
            nlohmann::json({{{"id", 1}, {"sbzt", 0}}, true, nullptr, 0, 1}));
  EXPECT_EQ(journal->CallsOf("ICjdwSbfSbIntf.FetchVoidResult").size(), 1u);
  // Only the feedback steps show in the position: the payment shares are passed on as arguments,
  // and the scripted payment manager does not move the window.
  EXPECT_EQ(progress->GetPosition(), 2 * 166);  // 1000 / 3 / 2, truncated
  EXPECT_EQ(journal->CallsOf("ICjdwSbfSbIntf.QueryUnpaidVouchers")[0].arguments[0],
            nlohmann::json({{"sbzt", "1"}, {"jkzt", "2,0"}}));
  // Record 1 became declared and unpaid: three vouchers share 1000 - 333.
  EXPECT_EQ(PaymentShares(), (std::vector<int32_t>{222, 222, 222}));
  EXPECT_EQ(journal->CallsOf("ICjdwSbfSbIntf.SavePaymentResult").size(), 3u);
  nlohmann::json paid;
  component->QueryRecords({{"jkzt", "3"}}, paid);
  EXPECT_EQ(paid.size(), 4u);  // the three answered and record 5, paid before
}

// Both records already have sbzt 1, so no feedback is fetched and no third is set aside: 1500 / 2
// gives 750 for each voucher.
TEST_F(CjdwStatusRefreshTest, WithoutPendingRecordsTheWholeBudgetGoesToPayments) {
  component->Load({{"records", {{{"id", 3}, {"sbzt", 1}, {"jkzt", 0}, {"yzpzxh", "V3"}},
                                {{"id", 4}, {"sbzt", 1}, {"jkzt", 2}, {"yzpzxh", "V4"}}}}},
                  "cjdwSbfSbIntf");
  // Each query answers false, yet both vouchers are still asked, so one failed query does not end
  // the round.
  payments->Script().Load({{"QueryJkzt", {{"result", false}}}}, "paymentMgr", {});
  Refresh(1500);
  EXPECT_TRUE(journal->CallsOf("ICjdwSbfSbIntf.FetchDeclarationResult").empty());
  EXPECT_EQ(PaymentShares(), (std::vector<int32_t>{750, 750}));
  EXPECT_TRUE(journal->CallsOf("ICjdwSbfSbIntf.SavePaymentResult").empty());  // no answer, nothing stored
}

}  // namespace
}  // namespace velquor
