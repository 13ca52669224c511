// An agreement debit in the payment manager stand-in's later answers: the debited rows as payment
// records of their fee period, the paid ones out of the arrears, nothing kept of a failed debit.

#include <gtest/gtest.h>

#include <string>

#include "host/scripted/scripted_payment_mgr.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"

namespace {

// Two rows share yzpzxh V1, so a row is known only by yzpzxh and yzpzmxxh together. The amounts
// carry thousands separators, which the payment records must drop. The two V1 rows cover April and
// the V2 row covers May, which lets the period queries tell them apart.
constexpr const char* kArrears = R"([
  {"yzpzxh": "V1", "yzpzmxxh": "1", "qfje": "3,200.00", "znjje": "48.00", "skssqq": "2024-04-01",
   "skssqz": "2024-04-30", "jkqx": "2024-05-15", "xzlxDm": "110", "zsxmDm": "10201", "zspmDm": "102010700",
   "hsjg": "14403050000"},
  {"yzpzxh": "V1", "yzpzmxxh": "2", "qfje": "1,600.00", "znjje": "24.00", "skssqq": "2024-04-01",
   "skssqz": "2024-04-30", "jkqx": "2024-05-15", "xzlxDm": "110", "zsxmDm": "10202", "zspmDm": "102020700",
   "hsjg": "14403050000"},
  {"yzpzxh": "V2", "yzpzmxxh": "1", "qfje": "2,480.00", "znjje": "0.00", "skssqq": "2024-05-01",
   "skssqz": "2024-05-31", "jkqx": "2099-06-15", "xzlxDm": "110", "zsxmDm": "10201", "hsjg": "14403050000"}
])";

class PaidArrearsTest : public ::testing::Test {
protected:
  // The stand-in whose arrears answer is always the three rows and whose debits answer as given.
  void Script(const char* debits) {
    // The debit steps and the arrears answer are loaded as one member. As that answer always lists
    // all three rows, a row missing from a later result was taken out by the manager because of a
    // debit.
    nlohmann::json member = rtl::ParseJson(debits);
    member["LoadQfxxList"] = {{"out", {{"arrears", rtl::ParseJson(kArrears)}}}};
    manager_->Script().Load(member, "paymentMgr", {});
  }

  // Gives each remaining row as "yzpzxh/yzpzmxxh" followed by a space, in answer order. The
  // expected strings therefore end in a space, and an empty string means nothing is owed.
  std::string ArrearsLeft() {
    nlohmann::json arrears;
    EXPECT_TRUE(manager_->LoadQfxxList(arrears, nullptr, 0, nullptr));
    std::string keys;
    for (const auto& row : arrears) keys += row["yzpzxh"].get<std::string>() + "/" + row["yzpzmxxh"].get<std::string>() + " ";
    return keys;
  }

  // Debits the first two arrears rows.
  int32_t DebitApril() {
    nlohmann::json rows = rtl::ParseJson(kArrears);
    // Erasing index 2 drops the V2 row and leaves the two April rows.
    rows.erase(2);
    // The result is passed on unchecked, because some cases script a failing debit.
    return manager_->PayBySfxy(rows, {{"sfxyh", "3244030000001"}}, nullptr, 0);
  }

  // Filters by fee period, not by the day of payment, so April's records are found whenever the
  // test runs.
  nlohmann::json RecordsOf(const char* from, const char* to) {
    nlohmann::json records;
    EXPECT_TRUE(manager_->QueryJfjl({{"skssqq", from}, {"skssqz", to}}, records, 1, 50));
    return records;
  }

  rtl::ComPtr<host::ScriptedPaymentMgr> manager_ =
      rtl::MakeCom<host::ScriptedPaymentMgr>(std::make_shared<host::CallJournal>());
};

TEST_F(PaidArrearsTest, APaidDebitMovesItsRowsFromTheArrearsToThePaymentRecords) {
  // The answer names row 2 before row 1. The first record must still be row 1 with row 1's
  // amounts, so the order of the answer must not mix up the rows.
  Script(R"({"PayBySfxy": {"result": 0, "out": {"rows": [
    {"yzpzxh": "V1", "yzpzmxxh": "2", "jkzt": 3}, {"yzpzxh": "V1", "yzpzmxxh": "1", "jkzt": 3}]}}})");
  EXPECT_EQ(ArrearsLeft(), "V1/1 V1/2 V2/1 ");
  ASSERT_EQ(DebitApril(), 0);
  EXPECT_EQ(ArrearsLeft(), "V2/1 ");
  // V2 is the only May row and was not debited, so its period has no payment record.
  EXPECT_EQ(manager_->CountJfjl({{"skssqq", "2024-05-01"}, {"skssqz", "2024-05-31"}}), 0);
  const nlohmann::json records = RecordsOf("2024-04-01", "2024-04-30");
  ASSERT_EQ(records.size(), 2u);
  const nlohmann::json& first = records[0];
  // The record is not a plain copy of the arrears row: zsxmDm and zspmDm become zsxmdm and zspmdm,
  // hsjg becomes zsjgDm, and "3,200.00" becomes "3200.00".
  const nlohmann::json fromTheArrears = {{"yzpzmxxh", "1"}, {"jkzt", 3},           {"jkfs", 1},
                                         {"qfje", "3200.00"}, {"znjje", "48.00"}, {"zsxmdm", "10201"},
                                         {"zspmdm", "102010700"}, {"zsjgDm", "14403050000"}, {"jkqx", "2024-05-15"}};
  for (const auto& member : fromTheArrears.items()) EXPECT_EQ(first[member.key()], member.value()) << member.key();
  // Only the ten characters of the date are compared, since the time of day changes from run to
  // run.
  EXPECT_EQ(first["jksj"].get<std::string>().substr(0, 10), rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()));
  EXPECT_EQ(records[1]["qfje"], "1600.00");
  // Each its own e-tax slip of 18 digits.
  EXPECT_EQ(first["dzsphm"].get<std::string>().size(), 18u);
  EXPECT_NE(first["dzsphm"], records[1]["dzsphm"]);
}

TEST_F(PaidArrearsTest, OnlyPaidRowsLeaveTheArrearsAndEveryAnsweredRowIsRecorded) {
  struct DebitCase {
    const char* debits;
    const char* left;
    size_t recorded;
  };
  // The cases separate the two effects of a debit: leaving the arrears needs jkzt 3, while a
  // payment record needs only a debit that returned 0 and an outcome for the row.
  const DebitCase cases[] = {
      // One paid, one failed with the bank's reason.
      {R"({"PayBySfxy": {"result": 0, "out": {"rows": [{"yzpzxh": "V1", "yzpzmxxh": "1", "jkzt": 3},
          {"yzpzxh": "V1", "yzpzmxxh": "2", "jkzt": 4, "kkfhmc": "余额不足"}]}}})",
       "V1/2 V2/1 ", 2},
      // Still processing: recorded, still owed.
      {R"({"PayBySfxy": {"result": 0, "out": {"rows": [{"jkzt": 5}, {"jkzt": 5}]}}})", "V1/1 V1/2 V2/1 ", 2},
      // A time-out and a failure keep nothing.
      {R"({"PayBySfxy": {"result": 1}})", "V1/1 V1/2 V2/1 ", 0},
      {R"({"PayBySfxy": {"result": -1, "error": "银行拒绝"}})", "V1/1 V1/2 V2/1 ", 0},
  };
  for (const DebitCase& c : cases) {
    // Debits add up within one manager, so each case needs a new one. Otherwise a row paid in the
    // first case would stay missing in the next.
    manager_ = rtl::MakeCom<host::ScriptedPaymentMgr>(std::make_shared<host::CallJournal>());
    Script(c.debits);
    DebitApril();
    EXPECT_EQ(ArrearsLeft(), c.left) << c.debits;
    EXPECT_EQ(RecordsOf("2024-04-01", "2024-04-30").size(), c.recorded) << c.debits;
  }
}

// Here eachRow applies one outcome to whatever rows are debited, so the script need not know their
// keys and serves two different debits.
TEST_F(PaidArrearsTest, AnOutcomeForEveryRowPaysWhicheverRowsAreDebited) {
  Script(R"({"PayBySfxy": {"result": 0, "out": {"eachRow": {"jkzt": 3}}}})");
  // The explicit array call makes a list of one row, which is the shape PayBySfxy takes and fills
  // in again.
  nlohmann::json may = nlohmann::json::array({rtl::ParseJson(kArrears)[2]});
  ASSERT_EQ(manager_->PayBySfxy(may, {{"sfxyh", "3244030000001"}}, nullptr, 0), 0);
  // The debited row comes back as it went, with its outcome.
  ASSERT_EQ(may.size(), 1u);
  EXPECT_EQ(may[0]["yzpzxh"], "V2");
  EXPECT_EQ(may[0]["qfje"], "2,480.00");
  EXPECT_EQ(may[0]["jkzt"], 3);
  EXPECT_EQ(ArrearsLeft(), "V1/1 V1/2 ");
  EXPECT_EQ(RecordsOf("2024-05-01", "2024-05-31").size(), 1u);
  // The second debit is answered by the same step, and its rows are added to the V2 row already
  // paid, which leaves no arrears.
  ASSERT_EQ(DebitApril(), 0);
  EXPECT_EQ(ArrearsLeft(), "");
}

// Two rows are debited but only one is answered, so only one record appears. The reason arrives as
// kkfhmc and is kept in the record as sbyy.
TEST_F(PaidArrearsTest, AFailedRowKeepsTheBanksReason) {
  Script(R"({"PayBySfxy": {"result": 0, "out": {"rows": [{"yzpzxh": "V1", "yzpzmxxh": "1", "jkzt": 4,
    "kkfhmc": "余额不足"}]}}})");
  DebitApril();
  const nlohmann::json records = RecordsOf("2024-04-01", "2024-04-30");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["jkzt"], 4);
  EXPECT_EQ(records[0]["sbyy"], "余额不足");
}

}  // namespace
