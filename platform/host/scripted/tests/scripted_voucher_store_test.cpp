// The voucher store stand-in's query of paid fee lines: the seeded lines within the asked period, unless a
// script answers the query.

#include "host/scripted/scripted_voucher_store.h"
#include "rtl/json_parse.h"

#include <gtest/gtest.h>

namespace {

// C spans November and December, which tells a line contained in the period from one that merely
// overlaps it.
const char kPaidLines[] = R"({"lines": [
  {"dzsphm": "A", "skssqq": "2026-10-01", "skssqz": "2026-10-31"},
  {"dzsphm": "B", "skssqq": "2026-11-01", "skssqz": "2026-11-30"},
  {"dzsphm": "C", "skssqq": "2026-11-01", "skssqz": "2026-12-31"},
  {"dzsphm": "D", "skssqq": "2026-12-01", "skssqz": "2026-12-31"}]})";

// Joins the dzsphm values in answer order, so one comparison checks both the selection and the
// order.
std::string SlipsOf(const nlohmann::json& lines) {
  std::string slips;
  for (const auto& line : lines) slips += line["dzsphm"].get<std::string>();
  return slips;
}

// A line is answered when both its dates lie within the asked ones. C, from 2026-11-01 to
// 2026-12-31, is therefore missing from the December query and from the October to November one,
// and appears when November to December is asked. Without dates, all four lines are answered.
TEST(ScriptedVoucherStoreTest, AQueryAnswersTheSeededLinesWithinItsPeriod) {
  auto store = rtl::MakeCom<host::ScriptedVoucherStore>(std::make_shared<host::CallJournal>());
  store->Load(rtl::ParseJson(kPaidLines), "voucherStore");
  struct {
    const char* query;
    const char* slips;
  } const periodCases[] = {
      {R"({"fkssqq": "2026-12-01", "fkssqz": "2026-12-31"})", "D"},
      {R"({"fkssqq": "2026-11-01", "fkssqz": "2026-12-31"})", "BCD"},
      {R"({"fkssqq": "2026-10-01", "fkssqz": "2026-11-30"})", "AB"},
      {R"({"fkssqq": "2027-01-01", "fkssqz": "2027-01-31"})", ""},
      {R"({})", "ABCD"},
  };
  for (const auto& c : periodCases) {
    nlohmann::json lines;
    // A period without lines still succeeds, with an empty answer.
    EXPECT_TRUE(store->QueryDzjfpz(rtl::ParseJson(c.query), lines)) << c.query;
    EXPECT_EQ(SlipsOf(lines), c.slips) << c.query;
  }
}

// D would match the asked period, yet the scripted failure takes the place of the seeded lines and
// its text becomes the store's error.
TEST(ScriptedVoucherStoreTest, AScriptedQueryAnswersFromItsScriptAndEveryQueryIsRecorded) {
  auto journal = std::make_shared<host::CallJournal>();
  auto store = rtl::MakeCom<host::ScriptedVoucherStore>(journal);
  nlohmann::json member = rtl::ParseJson(kPaidLines);
  member["QueryDzjfpz"] = {{"result", false}, {"error", "凭证库不可用"}};
  store->Load(member, "voucherStore");
  nlohmann::json lines = nlohmann::json::array();
  EXPECT_FALSE(store->QueryDzjfpz({{"fkssqq", "2026-12-01"}, {"fkssqz", "2026-12-31"}}, lines));
  EXPECT_TRUE(lines.empty());
  std::string error;
  store->GetErrorText(error);
  EXPECT_EQ(error, "凭证库不可用");
  EXPECT_EQ(journal->CallsOf("IPaymentMgr.QueryDzjfpz").size(), 1U);
}

TEST(ScriptedVoucherStoreTest, AStoreWithoutLinesAnswersAnEmptyListRatherThanAFailure) {
  auto journal = std::make_shared<host::CallJournal>();
  auto store = rtl::MakeCom<host::ScriptedVoucherStore>(journal);
  // Starts as JSON null, so the array checked below must come from the query. Load is not called
  // at all here.
  nlohmann::json lines;
  EXPECT_TRUE(store->QueryDzjfpz({{"fkssqq", "2026-12-01"}, {"fkssqz", "2026-12-31"}}, lines));
  EXPECT_TRUE(lines.is_array() && lines.empty());
  EXPECT_EQ(journal->CallsOf("IPaymentMgr.QueryDzjfpz").size(), 1U);
}

}  // namespace
