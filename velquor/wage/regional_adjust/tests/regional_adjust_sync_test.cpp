// Keeping the staged regional adjustment rows in step with the declared wages, over the adjustment
// service's stand-in: the stamp decides, and it is stored only after the declared rows were staged.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_regional_adjust.h"
#include "rtl/interfaced_object.h"
#include "rtl/json_parse.h"
#include "velquor/wage/regional_adjust/regional_adjust_rows.h"
#include "velquor/wage/regional_adjust/regional_adjust_sync.h"

namespace velquor::regional_adjust {
namespace {

// P1 has one staged period and two declared ones, so a restage has a period to match and a period
// to add. Only the staged row carries a newWage, which shows whether restaging keeps a typed
// amount.
constexpr char kRsScenario[] = R"({
  "staged": [{"personKey": "P1", "monthFrom": "2026-01", "monthTo": "2026-06",
              "total": {"part": "Z", "declared": "Z", "newWage": 5200}}],
  "declared": {"nonEstablishment": {"P1": [
    {"personKey": "P1", "monthFrom": "2026-01", "monthTo": "2026-06", "total": {"part": "Z", "declared": "Z"}},
    {"personKey": "P1", "monthFrom": "2026-07", "monthTo": "2026-12", "total": {"part": "Z", "declared": "Z"}}]}}})";

class RegionalAdjustSyncTest : public ::testing::Test {
protected:
  RegionalAdjustSyncTest() {
    service_->Load(rtl::ParseJson(kRsScenario), "regionalAdjustment");
    service_->LoadPickMaps(maps_.establishment, maps_.nonEstablishment, maps_.retirees, 0, nullptr);
    journal_->Clear();
  }

  // The callback only appends the stamp, so an empty stored_ proves that the sync never asked for
  // it to be stored.
  SyncOutcome Sync(const std::string& stored, const std::string& current) {
    return SyncStagedRows(*service_, maps_, stored, current, [this](const std::string& stamp) { stored_.push_back(stamp); });
  }
  size_t RsCalls(const std::string& operation) const {
    return journal_->CallsOf("IJfgztz_Nd_3300_ServiceIntf." + operation).size();
  }

  // Declared before service_, whose initializer takes this journal; members are built in
  // declaration order.
  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedRegionalAdjust> service_ = rtl::MakeCom<host::ScriptedRegionalAdjust>(journal_);
  PickMaps maps_;
  std::vector<std::string> stored_;
};

TEST_F(RegionalAdjustSyncTest, ACurrentStampLoadsNothingAndAChangedOneRestagesThenStoresIt) {
  EXPECT_EQ(Sync("a_b", "a_b"), SyncOutcome::Unchanged);
  EXPECT_EQ(RsCalls("LoadRows"), 0u);
  EXPECT_TRUE(stored_.empty());

  EXPECT_EQ(Sync("a_b", "a_c"), SyncOutcome::Restaged);
  EXPECT_EQ(stored_, std::vector<std::string>{"a_c"});
  // The second period joined the staged one, whose typed wage stays.
  ASSERT_EQ(service_->Staged().size(), 2u);
  // Wages are held in ten-thousandths: 5200 * 10000 = 52000000.
  EXPECT_EQ(service_->Staged()[0].Wage(RegionalWagePart::Total).newWage, 52000000);
  EXPECT_EQ(service_->Staged()[1].monthFrom, "2026-07");
  // AddRows gets one key per declared period, so P1 appears twice although its first period was
  // staged already.
  EXPECT_EQ(journal_->CallsOf("IJfgztz_Nd_3300_ServiceIntf.AddRows")[0].arguments[0], rtl::ParseJson(R"(["P1", "P1"])"));
}

TEST_F(RegionalAdjustSyncTest, TheStampIsStoredOnlyAfterRowsWereStaged) {
  // Nothing stored yet and the fee-declared rule both force a reload.
  service_->Script().SetSteps("IsFeeDeclaredRule", {host::ScriptStep{}});
  service_->Script().SetSteps("AddRows", {host::ScriptStep{false, nlohmann::json::object(), "暂存失败"}});
  // Equal stamps would give Unchanged here without the scripted rule; the sync instead loads,
  // reaches AddRows and fails there.
  EXPECT_EQ(Sync("a_b", "a_b"), SyncOutcome::AddFailed);
  EXPECT_TRUE(stored_.empty());

  service_->Script().SetSteps("LoadRows", {host::ScriptStep{false, nlohmann::json::object(), "读取失败"}});
  EXPECT_EQ(Sync("", "a_b"), SyncOutcome::LoadFailed);
  EXPECT_TRUE(stored_.empty());

  service_->Script().SetSteps("LoadRows", {host::ScriptStep{}});  // answers success without rows
  EXPECT_EQ(Sync("", "a_b"), SyncOutcome::NothingStaged);
  EXPECT_TRUE(stored_.empty());
  // The one call is that of the first Sync; a failed load and a load without rows both end before
  // adding.
  EXPECT_EQ(RsCalls("AddRows"), 1u);
}

}  // namespace
}  // namespace velquor::regional_adjust
