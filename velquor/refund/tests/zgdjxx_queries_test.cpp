// The over-payment, tax-receipt, late-fee and payment-kind queries against a scripted refund service on
// the virtual clock: what is submitted, the poll order, which rows are kept, the matching of receipts,
// failures, and the question asked after two minutes.

#include "velquor/refund/zgdjxx_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/fake_kjywr_info.h"
#include "common/wait_hint.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/refund/tests/fake_tfgl_service.h"

namespace velquor {
namespace {

using Texts = std::vector<std::string>;
using nlohmann::json;

class ZgdjxxQueriesTest : public ::testing::Test {
protected:
  // Installs the virtual clock before anything is queried, so the pauses between polls add to
  // Elapsed instead of taking real time. The fakes are registered in the body, once all members
  // exist.
  ZgdjxxQueriesTest() : scopedClock(clock) {
    services.library->Register(common::ITfglServiceIntf::IID, service.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    common::ReleaseServiceAccessors();
    company->SetDjxh("10113101000012345678");
    // Area 44 is the default here; the receipt test switches to 31, where other receipts are kept.
    services.host.platform->SetAreaCode("44");
  }

  // Reads the whole journal of the user interface without clearing it, so repeated questions in a
  // test add up.
  Texts Questions() {
    Texts texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    return texts;
  }
  Texts Column(const json& rows, const char* key) {
    Texts texts;
    // A row without the key gives an empty text, so the column stays as long as the rows.
    for (const auto& row : rows) texts.push_back(row.value(key, ""));
    return texts;
  }
  TaxReceiptQuery ReceiptQuery(const std::string& xtgnDm) {
    // Two offices and three voucher kinds, two of which share pzzl_dm A, so a test can tell
    // whether repeats of a kind are merged.
    return {.taxOffices = {"13101", "13102"},
            .voucherKinds = json::array({{{"pzzl_dm", "A"}, {"sylx_dm", "1"}},
                                         {{"pzzl_dm", "A"}, {"sylx_dm", "2"}},
                                         {{"pzzl_dm", "B"}, {"sylx_dm", "1"}}}),
            .xtgnDm = xtgnDm, .skssqq = "2026-01-01", .skssqz = "2026-06-30", .sbjbjgDm = "JG01", .dwbh = "DW01",
            .waitText = "正在查询入库税票"};
  }

  // The clock is declared before scopedClock, which is constructed from it and must be destroyed
  // first.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::ViewServices services;
  rtl::ComPtr<testing::FakeTfglService> service = rtl::MakeCom<testing::FakeTfglService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  // The caller's hint, which a long wait hides while it asks.
  common::TWaitHint hint{kQueryingHint};
};

json Receipt(const std::string& yzpzxh, const std::string& hzmxxh, const std::string& zspmDm,
             const std::string& skzlDm, const std::string& syktdje = "10.00") {
  return {{"yzpzxh", yzpzxh}, {"hzmxxh", hzmxxh}, {"zsxmDm", "10201"}, {"zspmDm", zspmDm},
          {"zszmDm", ""},     {"skzlDm", skzlDm}, {"syktdje", syktdje}, {"sbjbjgDm", "JG01"},
          {"sbh", "DW01"}};
}

json Overpayment(const std::string& id, const std::string& yzpzxh, const std::string& yzmxxh,
                 const std::string& zspmDm) {
  // Here zszm_dm is the text "null" while Receipt leaves zszmDm empty. The matching test therefore
  // also covers that the two count as equal.
  return {{"id", id},           {"grdjxh", "G" + id}, {"yzpzxh", yzpzxh},   {"yzmxxh", yzmxxh},
          {"zsxm_dm", "10201"}, {"zspm_dm", zspmDm},  {"zszm_dm", "null"}};
}

TEST_F(ZgdjxxQueriesTest, OverpaymentsSkipCheckedRowsAndSpanTheirPeriods) {
  // A script gives the number of unfinished polls, the final state and the data. This one is
  // unfinished twice and then yields two keys, each fetched separately.
  service->polls["S1"] = {2, 0, json::array({"K1", "K2"})};
  // Rows with hyzt 00 or 01 are dropped; 02 and a missing state are kept.
  service->overpaymentData["K1"] = json::array({{{"id", "1"}, {"hyzt", "00"}, {"skssqq", "2020-01-01"}},
                                                {{"id", "2"}, {"hyzt", "02"}, {"skssqq", "2026-03-01"},
                                                 {"skssqz", "2026-03-31"}}});
  service->overpaymentData["K2"] = json::array({{{"id", "3"}, {"hyzt", "01"}, {"skssqz", "2030-12-31"}},
                                                {{"id", "4"}, {"skssqq", "2026-01-01"}, {"skssqz", "2026-01-31"}}});
  ZgdjxxSelection selection;
  selection.lastQuery = {{"sbjbjgDm", "JG01"}};
  selection.loadedRows = json::array({{{"id", "old"}}});
  std::string error, earliest, latest;
  EXPECT_EQ(select_zgdjxx::QueryOverpayments(hint, selection, error, earliest, latest), kQueryFinished);
  EXPECT_EQ(service->submits[0]["args"], selection.lastQuery);
  // The former row "old" is gone: the answer replaces the loaded rows instead of adding to them.
  EXPECT_EQ(Column(selection.loadedRows, "id"), (Texts{"2", "4"}));
  // The span comes from the kept rows alone. Dropped row 1 would have pulled the start to
  // 2020-01-01 and dropped row 3 the end to 2030-12-31.
  EXPECT_EQ(earliest, "2026-01-01");
  EXPECT_EQ(latest, "2026-03-31");
  // Two unfinished polls cost two pauses of 2000 ms; the successful one adds none.
  EXPECT_EQ(clock.Elapsed(), 2u * 2000u);
}

TEST_F(ZgdjxxQueriesTest, OverpaymentFailuresEndWithTheServiceText) {
  struct OverpaymentFailure {
    const char* refusedSubmit;
    int32_t pollState;
    const char* dataKey;  // a key without data fails the fetch
  };
  // One failure for each stage: the submission is refused, the poll ends with a negative state, or
  // the fetch of a returned key fails. All three must end alike, with the service's own text in
  // error.
  for (const OverpaymentFailure& c : {OverpaymentFailure{"zgdjfyqc", 0, ""}, OverpaymentFailure{"", -1, ""},
                                      OverpaymentFailure{"", 0, "missing"}}) {
    service->submits.clear();
    // Both records are emptied for each case, so a refusal set for the first one does not also
    // stop the later ones.
    service->refusedSubmits.clear();
    if (*c.refusedSubmit) service->refusedSubmits.insert(c.refusedSubmit);
    service->polls["S1"] = {0, c.pollState, json::array({c.dataKey})};
    ZgdjxxSelection selection;
    std::string error, earliest, latest;
    EXPECT_EQ(select_zgdjxx::QueryOverpayments(hint, selection, error, earliest, latest), kQueryFailed) << c.dataKey;
    EXPECT_EQ(error, "网关拒绝");
  }
}

TEST_F(ZgdjxxQueriesTest, SelectionFunctionCodesSubmitEachVoucherKindOnceUnderTheFirstOffice) {
  struct SubmittedPairs {
    const char* xtgnDm;
    Texts offices;
    Texts kinds;
  };
  // The first two function codes reduce the kinds to one per pzzl_dm and use just the first
  // office, giving 2 submissions. The other code asks for each office with each kind: 2 times 3
  // gives 6, with the office as the outer loop.
  for (const SubmittedPairs& c :
       {SubmittedPairs{kSelectionReceiptFunction, {"13101", "13101"}, {"A|1", "B|1"}},
        SubmittedPairs{kReceiptRefundFunction, {"13101", "13101"}, {"A|1", "B|1"}},
        SubmittedPairs{"SBF00001A0700062",
                       {"13101", "13101", "13101", "13102", "13102", "13102"},
                       {"A|1", "A|2", "B|1", "A|1", "A|2", "B|1"}}}) {
    service->submits.clear();
    json receipts;
    std::string error;
    ASSERT_EQ(select_zgdjxx::QueryTaxReceipts(hint, ReceiptQuery(c.xtgnDm), receipts, error), kQueryFinished);
    Texts offices, kinds;
    for (const auto& submit : service->submits) {
      offices.push_back(submit["args"]["skssswjg"]);
      // The submitted kind joins pzzl_dm and sylx_dm with a bar, so A|1 stands for the first entry
      // of the query.
      kinds.push_back(submit["args"]["pzzlDm"]);
    }
    EXPECT_EQ(offices, c.offices) << c.xtgnDm;
    EXPECT_EQ(kinds, c.kinds) << c.xtgnDm;
  }
  // Looks at the submissions left by the last case of the loop, hence the function code in the
  // expected arguments.
  EXPECT_EQ(service->submits[0]["args"],
            (json{{"djxh", "10113101000012345678"}, {"pzzgDm", ""}, {"pzzlDm", "A|1"}, {"skssqq", "2026-01-01"},
                  {"skssqz", "2026-06-30"}, {"pzhm", ""}, {"ttsjlxDm", "04"}, {"skssswjg", "13101"},
                  {"xtgnDm", "SBF00001A0700062"}}));
}

TEST_F(ZgdjxxQueriesTest, ReceiptsArePolledLastToFirstAndKeptOnlyWhenRefundableForTheUnit) {
  auto otherAgency = Receipt("V9", "1", "P", "10");
  otherAgency["sbjbjgDm"] = "JG02";
  auto otherUnit = Receipt("V9", "2", "P", "10");
  otherUnit["sbh"] = "DW02";
  // Only the first receipt may survive. The others have nothing left to refund, an amount that is
  // no number or overflows a double, another agency or unit, missing fields, or are not objects at
  // all; none of them may end the query.
  const json firstAnswer = json::array({Receipt("V1", "1", "P", "10"), Receipt("V1", "2", "P", "10", "0.00"),
                                        Receipt("V1", "3", "P", "10", "abc"), Receipt("V1", "4", "P", "10", "1e400"),
                                        otherAgency, otherUnit, json{{"hzmxxh", "5"}}, "not a row"});
  const json secondAnswer = json::array({Receipt("V2", "1", "P", "20", "0.01")});
  struct AreaReceipts {
    const char* area;
    Texts vouchers;
  };
  // The second answer carries skzlDm 20, which area 44 keeps and area 31 leaves out.
  for (const AreaReceipts& c : {AreaReceipts{"44", {"V2", "V1"}}, AreaReceipts{"31", {"V1"}}}) {
    services.host.platform->SetAreaCode(c.area);
    service->submits.clear();
    service->polled.clear();
    // S1 is unfinished once, so it shows both the order and the repeat.
    service->polls = {{"S1", {1, 0, firstAnswer}}, {"S2", {0, 0, secondAnswer}}};
    TaxReceiptQuery query = ReceiptQuery("SBF00001A0700062");
    query.taxOffices = {"13101"};
    query.voucherKinds = json::array({{{"pzzl_dm", "A"}, {"sylx_dm", "1"}}, {{"pzzl_dm", "B"}, {"sylx_dm", "1"}}});
    json receipts = json::array();
    std::string error;
    ASSERT_EQ(select_zgdjxx::QueryTaxReceipts(hint, query, receipts, error), kQueryFinished);
    // S2 is asked first and answers. S1 needs another pass, in which the finished S2 is not asked
    // again. Rows are added as answers arrive, which puts V2 ahead of V1.
    EXPECT_EQ(service->polled, (Texts{"S2", "S1", "S1"}));
    EXPECT_EQ(Column(receipts, "yzpzxh"), c.vouchers) << c.area;
  }
}

TEST_F(ZgdjxxQueriesTest, AfterSixtyPassesTheUserIsAskedAndTheCallersWaitTextComesBack) {
  // A count of -1 leaves the task unfinished for good, so the user's answer is what ends the wait.
  service->polls["S1"] = {-1, 0, json::array()};
  services.host.ui->QueueAnswer(1);  // yes, keep waiting once
  services.host.ui->QueueAnswer(2);  // no
  TaxReceiptQuery query = ReceiptQuery("SBF00001A0700062");
  query.taxOffices = {"13101"};
  query.voucherKinds = json::array({{{"pzzl_dm", "A"}, {"sylx_dm", "1"}}});
  json receipts = json::array();
  std::string error;
  EXPECT_EQ(select_zgdjxx::QueryTaxReceipts(hint, query, receipts, error), kQueryDeclined);
  EXPECT_EQ(Questions(), (Texts{"查询入库税票信息超时，是否继续等待？", "查询入库税票信息超时，是否继续等待？"}));
  // Sixty passes before each question, one poll per pass for the single task.
  EXPECT_EQ(service->polled.size(), 120u);
  // 59 pauses before the first question, one more and 59 before the second.
  EXPECT_EQ(clock.Elapsed(), (59u + 60u) * 2000u);
  // The caller's hint appears first. After the first question it returns with the query's own wait
  // text, and once the user declines it stays hidden.
  EXPECT_EQ(services.host.platform->WaitHint().shown, (Texts{"正在查询", "正在查询入库税票"}));
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(ZgdjxxQueriesTest, PaymentKindsAreAskedOncePerVoucherAndGivenToEveryRowOfThePair) {
  // The pair V1 and 1 occurs twice, and the last row has no voucher, so it cannot be asked about.
  json rows = json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}},
                           {{"yzpzxh", "V1"}, {"hzmxxh", "2"}},
                           {{"yzpzxh", "V2"}, {"hzmxxh", "1"}},
                           {{"yzpzxh", "V1"}, {"hzmxxh", "1"}},
                           {{"yzpzxh", ""}, {"hzmxxh", "1"}}});
  service->polls["S1"] = {1, 0, json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"sbfjflb", "2"}},
                                             {{"yzpzxh", "V1"}, {"hzmxxh", "2"}, {"sbfjflb", "1"}}})};
  // The answer for V3 belongs to no row and must be ignored.
  service->polls["S2"] = {0, 0, json::array({{{"yzpzxh", "V2"}, {"hzmxxh", "1"}, {"sbfjflb", "3"}},
                                             {{"yzpzxh", "V3"}, {"hzmxxh", "1"}, {"sbfjflb", "9"}}})};
  std::string error;
  ASSERT_EQ(select_zgdjxx::QueryPaymentKinds(hint, rows, "yzpzxh", "hzmxxh", error), kQueryFinished);
  ASSERT_EQ(service->submits.size(), 2u);
  // Rows are grouped by voucher, and each detail number is listed once although two rows share the
  // first.
  EXPECT_EQ(service->submits[0]["args"], (json{{"yzpzxh", "V1"}, {"hzmxxhList", {"1", "2"}}}));
  EXPECT_EQ(service->submits[1]["args"], (json{{"yzpzxh", "V2"}, {"hzmxxhList", {"1"}}}));
  EXPECT_EQ(service->polled, (Texts{"S2", "S1", "S1"}));
  // Both rows of the repeated pair receive kind 2; the row without a voucher gets none.
  EXPECT_EQ(Column(rows, "jhsx"), (Texts{"2", "1", "3", "2", ""}));
}

TEST_F(ZgdjxxQueriesTest, APaymentKindFailureAfterKeepingWaitingEndsTheQuery) {
  json rows = json::array({{{"yzpzxh", "V1"}, {"yzmxxh", "1"}}});
  // Unfinished for exactly the 60 passes before the question; the first poll after the user agrees
  // then fails.
  service->polls["S1"] = {60, -1, json()};
  services.host.ui->QueueAnswer(1);
  std::string error;
  EXPECT_EQ(select_zgdjxx::QueryPaymentKinds(hint, rows, "yzpzxh", "yzmxxh", error), kQueryFailed);
  EXPECT_EQ(Questions(), (Texts{"查询缴费类型超时，是否继续等待？"}));
  // The service's text is prefixed with the name of the failed step, unlike the over-payment
  // query, which passes it on as it is.
  EXPECT_EQ(error, "查询缴费类型失败：网关拒绝");

  // Now the submission itself is refused, and the message has the same form as for a failed poll.
  service->refusedSubmits.insert("jflb");
  EXPECT_EQ(select_zgdjxx::QueryPaymentKinds(hint, rows, "yzpzxh", "yzmxxh", error), kQueryFailed);
  EXPECT_EQ(error, "查询缴费类型失败：网关拒绝");
}

TEST_F(ZgdjxxQueriesTest, GroupsKeepTheOrderOfFirstAppearance) {
  const ReceiptGroups grouped = select_zgdjxx::GroupReceipts(
      json::array({Receipt("V2", "1", "P", "10"), Receipt("V1", "1", "P", "10"), Receipt("V2", "1", "Q", "20")}));
  // The key joins yzpzxh and hzmxxh with an underscore. V2 comes first because it was met first,
  // although V1 sorts before it.
  EXPECT_EQ(grouped.keys, (Texts{"V2_1", "V1_1"}));
  // Receipts of one group keep their input order, P before Q.
  ASSERT_EQ(grouped.groups.at("V2_1").size(), 2u);
  EXPECT_EQ(grouped.groups.at("V2_1")[1]["zspmDm"], "Q");
}

TEST_F(ZgdjxxQueriesTest, MatchingSetsKindsAndAddsLateFeeRowsForTheirRowsOnly) {
  // V1 has a matching receipt and a late-fee one of kind 20. V2 has a receipt with a different
  // zspmDm, V3 has none, and V4 has two that match equally.
  const json receipts = json::array({Receipt("V1", "1", "P", "10"), Receipt("V1", "1", "Z", "20"),
                                     Receipt("V2", "1", "Q", "10"), Receipt("V4", "1", "P", "10", "5.00"),
                                     Receipt("V4", "1", "P", "10", "7.00")});
  struct WayKinds {
    const char* way;
    int32_t matched, lateFee;
  };
  // The way decides the pair of kinds: 11 and 12 for way 1, 13 and 14 for way 2. Rows without a
  // matching receipt get 10 in both.
  for (const WayKinds& c : {WayKinds{"1", 11, 12}, WayKinds{"2", 13, 14}}) {
    service->submits.clear();
    // The answer also names R9, which is not among the loaded rows and so must not produce a
    // late-fee row.
    service->polls["S1"] = {0, 0,
                            json::array({{{"gldjid", "R1"}, {"fkssqq", "2026-01-01 00:00:00"},
                                          {"fkssqz", "2026-01-31"}, {"sjje", "1.50"}},
                                         {{"gldjid", "R9"}, {"fkssqq", "2026-01-01"}, {"fkssqz", "2026-01-31"}}})};
    ZgdjxxSelection selection;
    selection.wayCode = c.way;
    selection.dwbh = "DW01";
    selection.loadedRows = json::array({Overpayment("R1", "V1", "1", "P"), Overpayment("R2", "V2", "1", "P"),
                                        Overpayment("R3", "V3", "1", "P"), Overpayment("R4", "V4", "1", "P")});
    std::string error;
    // False means that nothing failed; MatchTaxReceipts reports a failure with true.
    EXPECT_FALSE(select_zgdjxx::MatchTaxReceipts(hint, selection, receipts, error));
    const json& rows = selection.loadedRows;
    // Four loaded rows plus the one late-fee row for R1, appended at the end so the earlier
    // positions stay valid.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["nType"], c.matched);
    EXPECT_EQ(rows[0]["skzlDm"], "10");
    EXPECT_EQ(rows[1]["nType"], 10);
    EXPECT_EQ(rows[2]["nType"], 10);
    // Of V4's two receipts the one with 7.00 is attached, here both the later and the larger.
    EXPECT_EQ(rows[3]["f10287"]["syktdje"], "7.00");
    // Only R1's group has a late fee, so only R1 is asked for.
    ASSERT_EQ(service->submits.size(), 1u);
    EXPECT_EQ(Column(service->submits[0]["args"]["items"], "id"), (Texts{"R1"}));
    EXPECT_EQ(service->submits[0]["args"]["dwbh"], "DW01");
    const json& lateFee = rows[4];
    EXPECT_EQ(lateFee["nType"], c.lateFee);
    // The late-fee row keeps the over-payment under zszd and the late-fee record under f10418.
    EXPECT_EQ(lateFee["zszd"]["id"], "R1");
    EXPECT_EQ(lateFee["f10418"]["sjje"], "1.50");
    EXPECT_EQ(lateFee["grdjxh"], "GR1");
    // The period is taken from fkssqq and fkssqz of the late-fee record, with the time of day cut
    // off.
    EXPECT_EQ(lateFee["skssqq"], "2026-01-01");
    EXPECT_EQ(lateFee["skssqz"], "2026-01-31");
    // The kind of receipt comes from V1's late-fee receipt, not from the matched one with kind 10.
    EXPECT_EQ(lateFee["skzlDm"], "20");
    EXPECT_EQ(lateFee["yzpzxh"], "V1");
    EXPECT_EQ(lateFee["yzmxxh"], "1");
  }
}

TEST_F(ZgdjxxQueriesTest, ALateFeeFailureIsReportedWithoutLateFeeRows) {
  const json receipts = json::array({Receipt("V1", "1", "P", "10"), Receipt("V1", "1", "Z", "20")});
  struct LateFeeFailure {
    bool refuseSubmit;
    testing::ScriptedRefundPoll poll;
    const char* error;
  };
  // A refused submission passes on the service's text alone, while a failure after three
  // unfinished polls gets the step's name in front.
  for (const LateFeeFailure& c :
       {LateFeeFailure{true, {}, "网关拒绝"}, LateFeeFailure{false, {3, -1, json()}, "滞纳金数据查询失败：网关拒绝"}}) {
    service->submits.clear();
    service->refusedSubmits.clear();
    if (c.refuseSubmit) service->refusedSubmits.insert("znj");
    service->polls["S1"] = c.poll;
    ZgdjxxSelection selection;
    selection.wayCode = "1";
    selection.loadedRows = json::array({Overpayment("R1", "V1", "1", "P")});
    std::string error;
    EXPECT_TRUE(select_zgdjxx::MatchTaxReceipts(hint, selection, receipts, error));
    EXPECT_EQ(error, c.error);
    // The over-payment row remains, and no half-filled late-fee row is added.
    EXPECT_EQ(selection.loadedRows.size(), 1u);
  }
}

TEST_F(ZgdjxxQueriesTest, DecliningTheLateFeeWaitGivesTheLastPollAndAddsNoRow) {
  service->polls["S1"] = {-1, 0, json()};
  services.host.ui->QueueAnswer(2);  // no
  json lateFees;
  std::string error;
  // A declined wait is told apart from a failure: the result is the state of the last poll, 1 for
  // still unfinished.
  EXPECT_EQ(select_zgdjxx::QueryLateFees(hint, json::array({{{"id", "R1"}}}), "DW01", lateFees, error), 1);
  EXPECT_EQ(Questions(), (Texts{"查询滞纳金数据超时，是否继续等待？"}));

  // Each wait uses up one queued answer, so the second query needs its own.
  services.host.ui->QueueAnswer(2);  // no
  service->submits.clear();
  ZgdjxxSelection selection;
  selection.loadedRows = json::array({Overpayment("R1", "V1", "1", "P")});
  std::string matchError;
  // Declining is no failure, so the result is false and the selection stays usable without the
  // late fee.
  EXPECT_FALSE(select_zgdjxx::MatchTaxReceipts(
      hint, selection, json::array({Receipt("V1", "1", "P", "10"), Receipt("V1", "1", "Z", "20")}), matchError));
  EXPECT_EQ(selection.loadedRows.size(), 1u);
  // Matching had already set the kind before the wait. The way code is left at its default here
  // and gives the same kind as way 2.
  EXPECT_EQ(selection.loadedRows[0]["nType"], 13);
}

}  // namespace
}  // namespace velquor
