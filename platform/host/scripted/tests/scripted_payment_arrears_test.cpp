// The payment manager stand-in's arrears query: each member of the condition narrows the scripted rows.

#include "host/scripted/scripted_payment_mgr.h"
#include "rtl/json_parse.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedPaymentArrearsTest, EachConditionMemberNarrowsTheScriptedRows) {
  // The two rows differ in every member a condition can name, so each case can tell one from the
  // other.
  const nlohmann::json rows = rtl::ParseJson(R"([
    {"yzpzxh": "A", "sbbm": "DW001", "sbjbjgDm": "440305000", "zsxmDm": "10201", "zjtzlsh": "",
     "skssqq": "2024-04-01", "skssqz": "2024-04-30"},
    {"yzpzxh": "B", "sbbm": "DW002", "sbjbjgDm": "440304000", "zsxmDm": "10202", "zjtzlsh": "ZJ9",
     "skssqq": "2024-06-01", "skssqz": "2024-06-30"}])");
  struct {
    const char* condition;
    // The yzpzxh letters of the rows that remain, joined in row order. Empty members and a null
    // condition narrow nothing and give "AB". A period from 2024-05-01 drops A, which ends on
    // 2024-04-30, and one up to 2024-05-31 drops B, which starts in June.
    const char* kept;
  } const arrearsCases[] = {
      {R"({"zjtzlsh": "", "sbjbjgDm": "", "sbbm": "", "zsxmDm": ""})", "AB"},
      {R"({"sbbm": "DW002"})", "B"},
      {R"({"sbjbjgDm": "440305000", "zsxmDm": "10201"})", "A"},
      {R"({"zjtzlsh": "ZJ9"})", "B"},
      {R"({"skssqq": "2024-05-01", "skssqz": "2024-06-30"})", "B"},
      {R"({"skssqq": "2024-04-01", "skssqz": "2024-05-31"})", "A"},
      {R"({"sbbm": "DW003"})", ""},
      {"null", "AB"},
  };
  for (const auto& c : arrearsCases) {
    std::string kept;
    for (const auto& row : host::ScriptedPaymentMgr::ArrearsMatching(rows, rtl::ParseJson(c.condition))) {
      kept += row["yzpzxh"].get<std::string>();
    }
    EXPECT_EQ(kept, c.kept) << c.condition;
  }
}

TEST(ScriptedPaymentArrearsTest, TheQueryGoesThroughTheScriptAndIsRecorded) {
  auto journal = std::make_shared<host::CallJournal>();
  auto manager = rtl::MakeCom<host::ScriptedPaymentMgr>(journal);
  // The first step answers with two rows and the second fails, so the two calls below must come in
  // this order.
  manager->Script().Load(rtl::ParseJson(R"({"LoadQfxxList": [
      {"out": {"arrears": [{"sbbm": "DW001"}, {"sbbm": "DW002"}]}}, {"result": false, "error": "10042 超时"}]})"),
                         "paymentMgr", {});
  nlohmann::json arrears;
  const nlohmann::json condition = {{"sbbm", "DW001"}};
  ASSERT_TRUE(manager->LoadQfxxList(arrears, nullptr, 0, &condition));
  // The script offered both rows; the condition has removed DW002 from the answer.
  EXPECT_EQ(arrears, rtl::ParseJson(R"([{"sbbm": "DW001"}])"));
  EXPECT_FALSE(manager->LoadQfxxList(arrears, nullptr, 0, nullptr));
  std::string error;
  manager->GetErrorText(error);
  EXPECT_EQ(error, "10042 超时");
  ASSERT_EQ(journal->CallsOf("IPaymentMgr.LoadQfxxList").size(), 2u);
  // The condition is the fourth argument of the call but the third one recorded, at index 2, after
  // the null and the 0.
  EXPECT_EQ(journal->CallsOf("IPaymentMgr.LoadQfxxList")[0].arguments[2], condition);
}

}  // namespace
