// The fee query views end to end: each view compiled into this program as the business plug-in has it,
// the outside managers scripted or keeping their own records, Carravel's services loaded by the host's
// loader and posting signed over TLS to the gateway simulator of the demo in this process, on the virtual
// clock.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "demo_company.h"
#include "gateway/gateway_script.h"
#include "grid/adv_string_grid.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "office/xls_workbook.h"
#include "rtl/base64.h"
#include "sfxy_gateway_suite.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/query/jfjl/jfjl_view.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

using m7test::demo::kDjxh;
// Tests script and count posts under this bare path, while the answers name it with "fk" appended
// as their feedbackPath, so both helpers below derive the second form from the first.
constexpr char kFetchTask[] = "dkdj/sbfjn/jfmxcx";
constexpr char kArrearsUnlockTask[] = "dkdj/sbfjn/qfxxjs";
// Tests find grid rows by slip number through RowOf, so each number in OctoberRecords has to stay
// unique.
constexpr char kLockedSlip[] = "333036181000000066";
constexpr char kPendingSlip[] = "333036181000000077";
constexpr char kLevyOffice[] = "14403050000";
constexpr char kFailureReason[] = "账户余额不足";
constexpr char kRecordsFunction[] = "M7300-01-04-02-00";

// One fetched payment record of October 2018.
json PaymentRecord(const std::string& yzpzxh, const std::string& dzsphm, const json& jkzt, const json& qfje,
                   const std::string& jksj, int jkfs) {
  // The state and the amount are taken as json so that a test can pass a number or an unusable
  // text. A state of "x" simply compares unequal to 4, which leaves sbyy empty; only a state of 4
  // carries the failure reason.
  return {{"yzpzxh", yzpzxh},         {"yzpzmxxh", "1"},           {"dzsphm", dzsphm},
          {"jkzt", jkzt},             {"qfje", qfje},              {"znjje", "0"},
          {"skssqq", "2018-10-01"},   {"skssqz", "2018-10-31"},    {"jkqx", "2018-11-15"},
          {"jksj", jksj},             {"jkfs", jkfs},              {"zsxmdm", "10201"},
          {"zspmdm", "102010001"},    {"zsjgDm", kLevyOffice},     {"skssswjgDm", kLevyOffice},
          {"sbyy", jkzt == 4 ? kFailureReason : ""}};
}

// The demo's October records: paid, failed, locked (by agreement), in process (by agreement), and two
// with a bad state and a bad amount.
json OctoberRecords() {
  // Tests depend on these details: exactly two records have jkfs 1 (states 6 and 5), so one
  // refresh posts twice, and only the first two have a payment date from 2018-11-02 to 2018-11-03.
  // Changing a record shifts the counts expected further down.
  return json::array({PaymentRecord("10018100001", "333036181000000011", 3, "1680.50", "2018-11-02 10:11:12", 2),
                      PaymentRecord("10018100002", "333036181000000022", 4, "320.00", "2018-11-03 09:00:00", 2),
                      PaymentRecord("10018100003", kLockedSlip, 6, "12345.67", "", 1),
                      PaymentRecord("10018100004", kPendingSlip, 5, "88.00", "", 1),
                      PaymentRecord("10018100005", "333036181000000088", "x", "abc", "2018-11", 2),
                      PaymentRecord("10018100006", "333036181000000099", 12, "1", "2018-11-05", 2)});
}

gateway::ScriptStep FetchAnswer(const json& records) {
  // The answer's data is itself JSON text, so the records are dumped to a string here and not
  // nested as an array.
  gateway::ScriptStep step;
  step.feedbackPath = std::string(kFetchTask) + "fk";
  step.answer.data = records.dump();
  return step;
}

// The deduction-state answer for one slip, handed out on the send's fetch.
gateway::ScriptStep DeductionAnswer(const std::string& reCode, const std::string& reMsg, const std::string& kkztDm) {
  // The data is wrapped three times: the XML is Base64-encoded, and that text becomes a quoted
  // JSON string. The arguments go into the XML as they are, so they must not contain markup
  // characters such as < or &.
  gateway::ScriptStep step;
  step.sendAndFetch = true;
  step.feedbackPath = std::string(kArrearsUnlockTask) + "fk";
  step.answer.data = json(rtl::Base64Encode(R"(<?xml version="1.0" encoding="UTF-8"?><taxML><code>00000</code>)"
                                            "<spxx><reCode>" + reCode + "</reCode><reMsg>" + reMsg +
                                            "</reMsg><kkztDm>" + kkztDm + "</kkztDm></spxx></taxML>"))
                         .dump();
  return step;
}

// The deduction states of the locked and the pending agreement payment, as they stand.
std::vector<gateway::ScriptStep> StatesKept() {
  // The order matters: the locked slip precedes the pending one in OctoberRecords, and the answers
  // are handed out in sequence. "00" keeps the first locked and "03" keeps the second in process.
  return {DeductionAnswer("000", "锁定", "00"), DeductionAnswer("000", "处理中", "03")};
}

// One host serves the whole suite, so whatever a test leaves in the shared managers reaches the
// next one unless SetUp resets it. A test normally calls Open, then SearchOctober, and then reads
// the grid through RowOf and Cell, which need an open view.
class FeeQueryTest : public m7test::SfxyGatewaySuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = m7test::demo::kScenario,
               .gatewayScenario = m7test::demo::kScenario,
               .plugins = {"libcarravel.so"},
               .differs = {{"EnableQfxxJs", "Y"}}});
    // This number comes back as djxh in the body of the fetch, where the one-month test compares
    // it.
    common::GetIKjywrInfo()->SetDjxh(kDjxh);
    common::GetIKjywrInfo()->SetZgswjg(kLevyOffice);
    // The tax side serves the view and the declaration records behind its "查看明细".
    gateway::ScriptStep configuration;
    // Both functions are granted for the whole suite. A test that disables kRecordsFunction has to
    // enable it again, because this configuration is not fetched anew for each test.
    configuration.answer.data =
        json({{"menuLb", json::array({{{"menuDm", "M7300-01-06-05-00"}}, {{"menuDm", kRecordsFunction}}})},
              {"JS_XTCS", json::object()}})
            .dump();
    configuration.answer.errorCode = "null";
    host_->Gateway().Script("dkdj/xtgl/xtpzxxcx", {configuration});
    // The configuration answer must be scripted before this call, which synchronises the settings
    // from the gateway.
    ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  }
  void SetUp() override {
    SfxyGatewaySuite::SetUp();
    host::ScriptedComponents& components = host_->Application().Services().components;
    // Fresh records drop what an earlier test saved; otherwise the opening listing would already
    // show rows.
    components.paymentMgr->Jfjl() = host::PaymentRecords();
    for (const char* operation : {"CountJfjl", "QueryJfjl", "SaveJfjl", "QueryJfjlByJkzt", "SetJkzt", "UpdateJkzt",
                                  "ExportJfjl"}) {
      // An empty list removes scripted outcomes, such as the failed save of one test, so the
      // manager goes back to working on its own records.
      components.paymentMgr->Script().SetSteps(operation, {});
    }
    // Open waits for a QueryJfjl entry in this journal. An entry left by an earlier test would end
    // that wait before the new view has listed anything.
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
  }
  void TearDown() override {
    // A test that frees the view itself must set view_ to null, or it would be freed a second time
    // here.
    if (view_ != nullptr) view_->Free();
  }

  // Showing the view makes it list the stored records by itself, and Open returns once that query
  // is in the journal. Tests therefore count one CountJfjl call from the opening. A failed ASSERT
  // leaves only this helper, not the calling test.
  void Open() {
    view_ = vcl::Create<velquor::TfrmJfjlcx>(nullptr);
    view_->SetBounds(0, 0, 1392, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IPaymentMgr.QueryJfjl").empty(); }, 5000));
  }
  // All four fields are written each time, so an empty text clears what an earlier call left.
  // Periods are given as months ("2018-10") and payment dates as days ("2018-11-02").
  void Fill(const std::string& fkssqq, const std::string& fkssqz, const std::string& jfrqq, const std::string& jfrqz) {
    view_->dtFkssqq->SetText(fkssqq);
    view_->dtFkssqz->SetText(fkssqz);
    view_->dtJfrqq->SetText(jfrqq);
    view_->dtJfrqz->SetText(jfrqz);
  }
  // Fetches October 2018 with the records given.
  void SearchOctober(const json& records) {
    // The answer has to be scripted before the click, since the handler fetches, saves and lists
    // before it returns.
    host_->Gateway().Script(kFetchTask, {FetchAnswer(records)});
    Fill("2018-10", "2018-10", "", "");
    view_->btnSearchClick(nullptr);
  }
  // Returns the calls since the journal was last cleared, so a test that clears it midway counts
  // from that point.
  static std::vector<host::RecordedCall> Calls(const std::string& operation) {
    return host_->Application().Services().components.journal->CallsOf(operation);
  }
  static host::ScriptedPaymentMgr& Payments() { return *host_->Application().Services().components.paymentMgr; }
  // Takes the column first, whereas GridClickCell and OnGetCellCursor take the row first.
  std::string Cell(int col, int row) const { return view_->Grid()->Cells(col, row); }
  // The grid row of the record with that e-tax-slip number, or -1.
  int RowOf(const std::string& dzsphm) const {
    // Row 0 holds the titles, so the search starts at 1; column 3 holds the slip number.
    for (int row = 1; row < view_->Grid()->RowCount(); ++row) {
      if (Cell(3, row) == dzsphm) return row;
    }
    return -1;
  }

  vcl::driver::TestDriver driver_;
  // Owned by the fixture and null while no view is open.
  velquor::TfrmJfjlcx* view_ = nullptr;
};

TEST_F(FeeQueryTest, AnIncompleteRangeIsRefusedBeforeAnythingIsFetched) {
  Open();
  // Each case holds the four field texts in the order of Fill, then the one warning expected. The
  // last case shows that a complete period does not excuse a half-filled payment range.
  const std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>> cases = {
      {"", "", "", "", "费款所属期起/止 或 缴费日期起/止 需填写至少一组"},
      {"2024-01", "", "", "", "费款所属期止未填写"},
      {"2024-02", "2024-01", "", "", "费款所属期起不能大于费款所属期止"},
      {"", "2024-01", "", "", "费款所属期起未填写"},
      {"", "", "2024-01-05", "", "缴费日期止未填写"},
      {"", "", "2024-01-05", "2024-01-04", "缴费日期起不能大于缴费日期止"},
      {"", "", "", "2024-01-04", "缴费日期起未填写"},
      {"2024-01", "2024-01", "", "2024-01-04", "缴费日期起未填写"},
  };
  for (const auto& [fkssqq, fkssqz, jfrqq, jfrqz, warning] : cases) {
    // The same view serves all cases, so earlier warnings are cleared to let the comparison see
    // just one.
    host_->Application().Services().ui->ClearJournal();
    Fill(fkssqq, fkssqz, jfrqq, jfrqz);
    view_->btnSearchClick(nullptr);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{warning}) << fkssqq << "|" << fkssqz << "|" << jfrqq << "|" << jfrqz;
  }
  EXPECT_TRUE(PostsTo(kFetchTask).empty());
  // The component journal is not cleared inside the loop, so a save made in any of the cases would
  // still show up here.
  EXPECT_TRUE(Calls("IPaymentMgr.SaveJfjl").empty());
}

TEST_F(FeeQueryTest, OneMonthIsFetchedFromItsFirstToItsLastDayAndListedWithItsStates) {
  Open();
  SearchOctober(OctoberRecords());
  const ordered_json asked = OnlyBodyTo(kFetchTask);
  EXPECT_EQ(asked.value("djxh", ""), kDjxh);
  EXPECT_EQ(asked.value("fkssqq", ""), "2018-10-01");
  EXPECT_EQ(asked.value("fkssqz", ""), "2018-10-31");
  // The default "?" tells a missing field from an empty one: the check passes only if jfrqq is
  // sent and is empty.
  EXPECT_EQ(asked.value("jfrqq", "?"), "");
  EXPECT_EQ(asked.value("jfrqz", "?"), "");
  EXPECT_EQ(asked["jflxDmlb"], ordered_json::array({"51", "73"}));
  const auto saved = Calls("IPaymentMgr.SaveJfjl");
  ASSERT_EQ(saved.size(), 1u);
  // The fetched records are saved unaltered, including the state "x" and the amount "abc"; only
  // the grid below turns those into displayable text.
  EXPECT_EQ(saved[0].arguments, json({OctoberRecords(), "2018-10-01", "2018-10-31", "", ""}));
  // The local condition names the period skssqq and skssqz, unlike the request's fkssqq and
  // fkssqz, and leaves out the unused payment range instead of holding empty texts.
  EXPECT_EQ(view_->Condition(), json({{"skssqq", "2018-10-01"}, {"skssqz", "2018-10-31"}}));
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共6条记录");
  EXPECT_TRUE(view_->btnExport->Enabled());

  const int paid = RowOf("333036181000000011");
  // RowOf gives -1 for a missing slip, so the test stops here before using the number as a row.
  ASSERT_GT(paid, 0);
  EXPECT_EQ(Cell(0, paid), std::to_string(paid));
  EXPECT_EQ(Cell(4, paid), "缴费成功");
  EXPECT_EQ(Cell(5, paid), "1,680.50");
  // The time is cut off: "2018-11-02 10:11:12" shows as the date alone, while the shorter
  // "2018-11" further down stays as it is.
  EXPECT_EQ(Cell(10, paid), "2018-11-02");
  EXPECT_EQ(Cell(16, paid), "");
  EXPECT_EQ(Cell(4, RowOf("333036181000000022")), "缴费失败");
  EXPECT_EQ(Cell(16, RowOf(kLockedSlip)), "解锁");
  EXPECT_EQ(Cell(5, RowOf(kLockedSlip)), "12,345.67");
  EXPECT_EQ(Cell(5, RowOf("333036181000000088")), "0.00");  // "abc"
  EXPECT_EQ(Cell(4, RowOf("333036181000000088")), "");      // "x"
  EXPECT_EQ(Cell(4, RowOf("333036181000000099")), "");      // 12
  EXPECT_EQ(Cell(10, RowOf("333036181000000088")), "2018-11");
  EXPECT_EQ(view_->Grid()->CellSpan(15, 0).X, 2);  // the two "操作" titles read as one
  EXPECT_EQ(view_->Grid()->ColWidths(6), 0);
  EXPECT_TRUE(ShownTexts().empty());
  // The picture is written for looking at; no check reads it.
  vcl::RenderToPng(*view_, M7_BIN_DIR "/jfjl.png");
}

TEST_F(FeeQueryTest, APaymentDateRangeAloneFetchesWithoutAPeriodAndListsByDate) {
  Open();
  host_->Gateway().Script(kFetchTask, {FetchAnswer(OctoberRecords())});
  Fill("", "", "2018-11-02", "2018-11-03");
  view_->btnSearchClick(nullptr);
  const ordered_json asked = OnlyBodyTo(kFetchTask);
  EXPECT_EQ(asked.value("fkssqq", "?"), "");
  EXPECT_EQ(asked.value("fkssqz", "?"), "");
  EXPECT_EQ(asked.value("jfrqq", ""), "2018-11-02");
  EXPECT_EQ(asked.value("jfrqz", ""), "2018-11-03");
  EXPECT_EQ(view_->Condition(), json({{"jfrqq", "2018-11-02"}, {"jfrqz", "2018-11-03"}}));
  // All six records were fetched, but the listing applies the range again. The end day counts in
  // full, as the payment of 2018-11-03 09:00:00 is included; the empty dates, "2018-11" and
  // 2018-11-05 drop out.
  EXPECT_EQ(view_->Records().size(), 2u);  // paid on the 2nd and the 3rd
}

TEST_F(FeeQueryTest, AnEmptyFetchSavesNothingAndTellsThatNoRecordWasFound) {
  Open();
  SearchOctober(json::array());
  EXPECT_EQ(PostsTo(kFetchTask).size(), 1u);
  // An empty answer counts as a successful fetch, yet the save is skipped and the listing still
  // runs again.
  EXPECT_TRUE(Calls("IPaymentMgr.SaveJfjl").empty());
  EXPECT_EQ(Calls("IPaymentMgr.CountJfjl").size(), 2u);  // at the opening and after the fetch
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"未查询到缴费记录"});
  EXPECT_FALSE(view_->btnExport->Enabled());
}

TEST_F(FeeQueryTest, AFailedFetchOrSaveShowsTheReasonAndListsNothingNew) {
  Open();
  gateway::ScriptStep refused;
  refused.answer = {"ERROR", "null", "E1001", "查询缴费明细失败", ""};
  host_->Gateway().Script(kFetchTask, {refused});
  Fill("2018-10", "2018-10", "", "");
  view_->btnSearchClick(nullptr);
  ASSERT_EQ(ShownTexts().size(), 1u);
  // Only the prefix is compared, so the wording after it may change without breaking the test.
  EXPECT_EQ(ShownTexts()[0].rfind("同步失败：", 0), 0u) << ShownTexts()[0];
  EXPECT_EQ(Calls("IPaymentMgr.CountJfjl").size(), 1u);

  host_->Application().Services().ui->ClearJournal();
  host::ScriptStep failedSave;
  failedSave.result = false;
  failedSave.error = "磁盘已满";
  Payments().Script().SetSteps("SaveJfjl", {failedSave});
  SearchOctober(OctoberRecords());
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"保存失败：磁盘已满"});
  // The component journal still reaches back to the opening, so the single count proves that
  // neither the failed fetch nor the failed save listed again.
  EXPECT_EQ(Calls("IPaymentMgr.CountJfjl").size(), 1u);
}

TEST_F(FeeQueryTest, UnlockingAsksTheTaxAuthorityAndStoresOnlyAChangedState) {
  struct Case {
    gateway::ScriptStep answer;
    std::vector<std::string> shown;  // after the question
    bool updated;
  };
  // "01" turns the locked state 6 into 3, "00" means still locked, and "99" matches no state. In
  // the last case the code E05 decides: its "02" is not stored, and the refusal's text is shown.
  const std::vector<Case> cases = {
      {DeductionAnswer("000", "解锁成功", "01"), {}, true},
      {DeductionAnswer("000", "仍锁定", "00"), {}, false},
      {DeductionAnswer("000", "未知", "99"), {}, false},
      {DeductionAnswer("E05", "该税票已扣款，无需解锁", "02"), {"解锁失败：该税票已扣款，无需解锁"}, false},
  };
  gateway::ScriptStep codeText;  // the tax side's text for a refusal's code
  codeText.answer.data = json("该税票已扣款，无需解锁").dump();
  for (const Case& one : cases) {
    host_->Gateway().Script("dkdj/xtgl/cwxxzh", {codeText});
    // Needed before each Open, whose wait would otherwise be met by the previous case's query.
    host_->Application().Services().components.journal->Clear();
    Open();
    // The listing's state refresh leaves the two agreement payments as they are; then the unlock's answer.
    host_->Gateway().Script(kArrearsUnlockTask, {StatesKept()[0], StatesKept()[1], one.answer});
    SearchOctober(OctoberRecords());
    host_->Application().Services().ui->ClearJournal();
    host_->Application().Services().components.journal->Clear();
    // Taken after the listing, so that its two refresh posts are not counted as the unlock's.
    const size_t unlockPosts = PostsTo(kArrearsUnlockTask).size();
    // The question is asked inside GridClickCell, so its answer, 1 for yes, must be queued
    // beforehand.
    host_->Application().Services().ui->QueueAnswer(1);
    view_->GridClickCell(RowOf(kLockedSlip), 16);
    const std::vector<std::string> shown = ShownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "确定要解锁应征凭证序号【10018100003】，明细序号【1】的缴费记录吗？");
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), one.shown);
    EXPECT_EQ(PostsTo(kArrearsUnlockTask).size(), unlockPosts + 1);
    const auto updates = Calls("IPaymentMgr.UpdateJkzt");
    ASSERT_EQ(updates.size(), one.updated ? 1u : 0u);
    if (one.updated) {
      EXPECT_EQ(updates[0].arguments, json({3, kLockedSlip, kLevyOffice}));
      EXPECT_EQ(Cell(4, RowOf(kLockedSlip)), "缴费成功");
      EXPECT_EQ(Cell(16, RowOf(kLockedSlip)), "");
    } else {
      EXPECT_EQ(Cell(16, RowOf(kLockedSlip)), "解锁");
    }
    view_->Free();
    // The next round opens a new view, and TearDown must not free this one again.
    view_ = nullptr;
    // The records saved in this round, one perhaps already unlocked, must not reach the next
    // case's opening listing.
    Payments().Jfjl() = host::PaymentRecords();
  }
}

TEST_F(FeeQueryTest, DecliningTheUnlockQuestionAsksNothing) {
  Open();
  host_->Gateway().Script(kArrearsUnlockTask, StatesKept());
  SearchOctober(OctoberRecords());
  const size_t unlockPosts = PostsTo(kArrearsUnlockTask).size();
  host_->Application().Services().ui->QueueAnswer(2);  // no
  view_->GridClickCell(RowOf(kLockedSlip), 16);
  EXPECT_EQ(PostsTo(kArrearsUnlockTask).size(), unlockPosts);
  // Column 16 reacts only on a locked record and column 4 only on a failed one. Of the four
  // clicks, two therefore show a text: the declined question and the failure reason.
  view_->GridClickCell(RowOf("333036181000000011"), 16);  // not locked: no question
  view_->GridClickCell(RowOf("333036181000000022"), 4);
  view_->GridClickCell(RowOf("333036181000000011"), 4);  // not failed: nothing
  const std::vector<std::string> shown = ShownTexts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], kFailureReason);
}

TEST_F(FeeQueryTest, EveryListingFirstRefreshesThePendingAgreementPayments) {
  // The records are stored before the view opens, so the refresh is seen on the opening listing,
  // without any search.
  Payments().Jfjl().Save(OctoberRecords());
  host_->Gateway().Script(kArrearsUnlockTask, {DeductionAnswer("000", "扣款成功", "01"), DeductionAnswer("000", "?", "99")});
  Open();
  const auto asked = Calls("IPaymentMgr.QueryJfjlByJkzt");
  ASSERT_EQ(asked.size(), 1u);
  // The query asks for agreement payments (1) in the states 5, 7 and 6. The demo has one each in 5
  // and 6 and none in 7, hence the two posts below.
  EXPECT_EQ(asked[0].arguments, json({1, json::array({5, 7, 6})}));
  EXPECT_EQ(PostsTo(kArrearsUnlockTask).size(), 2u);  // the locked and the pending agreement payments
  const auto stored = Calls("IPaymentMgr.SetJkzt");
  ASSERT_EQ(stored.size(), 1u);  // "99" stands for no state
  // The stored text is the answer's code and message joined, "000" and "扣款成功"; the state 3 next to
  // it comes from "01".
  EXPECT_EQ(stored[0].arguments[1], "000扣款成功");
  EXPECT_EQ(stored[0].arguments[2], 3);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(FeeQueryTest, ADeclarationIsLookedForInEachStoreInTurn) {
  host::ScriptedComponents& components = host_->Application().Services().components;
  // The first store knows only the declaration of 10018100001, so the click on that record ends
  // there, while 10018100002 has to pass through all the stores.
  components.hdsbMgr->Load({{"records", json::array({{{"ID", 7001},
                                                      {"id", 7001},
                                                      {"sbms", 3},
                                                      {"sbzt", 1},
                                                      {"yzpzxh", "10018100001"}}})}},
                           "hdsbMgr");
  components.ptqy->Script().Load({{"QuerySbjl", {{"result", true}, {"out", {{"records", json::array()}}}}}}, "ptqyIntf",
                                 {});
  Open();
  SearchOctober(OctoberRecords());
  host_->Application().Services().ui->ClearJournal();
  EXPECT_EQ(Cell(15, RowOf("333036181000000011")), "查看明细");
  vcl::TCursor cursor = vcl::crDefault;
  view_->Grid()->OnGetCellCursor(nullptr, RowOf("333036181000000011"), 15, cursor);
  EXPECT_EQ(cursor, vcl::crHandPoint);
  view_->GridClickCell(RowOf("333036181000000011"), 15);  // batched, without items
  view_->GridClickCell(RowOf("333036181000000022"), 15);  // in no store
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"该条缴费记录无申报明细，可去“申报记录”菜单同步申报清单",
                                                    "本地不存在对应的申报记录，请前往【申报记录】中同步记录"}));
  // One query for two clicks: the record found in the first store never reached this one. The same
  // holds for QuerySbjl below.
  const auto special = Calls("ICjdwSbfSbIntf.QueryRecords");
  ASSERT_EQ(special.size(), 1u);
  EXPECT_EQ(special[0].arguments[0], json({{"yzpzxh", "10018100002"}}));
  EXPECT_EQ(Calls("IPtqyIntf.QuerySbjl").size(), 1u);
  // SetUp does not reset this manager, so its record is removed here to keep it from later tests.
  components.hdsbMgr->Load({{"records", json::array()}}, "hdsbMgr");
}

TEST_F(FeeQueryTest, WithoutTheDeclarationRecordsFunctionNoDetailIsOffered) {
  common::GetISyspzxxIntf()->DisableFunctions(kRecordsFunction);
  Open();
  SearchOctober(OctoberRecords());
  // Enabled again at once, as the configuration is shared by the suite. The cursor and the click
  // below still offer nothing, so they follow what the listing put in the cell and not the present
  // setting.
  common::GetISyspzxxIntf()->EnableFunctions(kRecordsFunction);
  const int row = RowOf("333036181000000022");
  EXPECT_EQ(Cell(15, row), "");
  vcl::TCursor cursor = vcl::crDefault;
  view_->Grid()->OnGetCellCursor(nullptr, row, 15, cursor);
  EXPECT_EQ(cursor, vcl::crDefault);
  host_->Application().Services().ui->ClearJournal();
  view_->GridClickCell(row, 15);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_TRUE(Calls("IHdsbMgr.QueryRecords").empty());
}

TEST_F(FeeQueryTest, TheExportWritesANewXlsAndNeverReplacesAFile) {
  Open();
  SearchOctober(OctoberRecords());
  // The process number keeps runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("jfjl-export-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path existing = folder / "已有.xls";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // export looks at the file.
  std::ofstream(existing) << "keep";
  vcl::driver::TFileDialogAnswers files;
  // The two choices are used by the two clicks in order. The first has no extension, and the
  // export adds ".xls" to it.
  files.Choose((folder / "缴费记录").string());
  files.Choose(existing.string());
  host_->Application().Services().ui->ClearJournal();
  view_->btnExportClick(nullptr);
  view_->btnExportClick(nullptr);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"导出成功。", "\"" + existing.string() + "\"已经存在。"}));
  const auto exported = Calls("IPaymentMgr.QueryJfjl");
  // The export queries the manager again with the listing's condition instead of copying the grid.
  EXPECT_EQ(exported.back().arguments, json({view_->Condition(), -1, -1}));
  std::ifstream kept(existing);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");

  const fs::path written = folder / "缴费记录.xls";
  // The file must be readable and writable by its owner and closed to everyone else, so the whole
  // permission mask is compared.
  EXPECT_EQ(fs::status(written).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenXls(written.string(), error);
  ASSERT_NE(book, nullptr) << error;
  office::Sheet& sheet = *book->GetSheet(0);
  EXPECT_EQ(sheet.CellText(2, 0), "电子税票号码");
  // Row 0 holds the titles and rows 1 to 6 the six records, which puts the locked slip, the third
  // record, in row 3. The slip number is in column 2 here, but in column 3 of the grid.
  EXPECT_EQ(sheet.LastUsedRow(), 6);
  EXPECT_EQ(sheet.CellText(2, 3), kLockedSlip);
  fs::remove_all(folder);
  ExpectNotLogged({"深圳市南山区云帆科技有限公司", "91440300MA5FXK7Q2B"});
}

}  // namespace
