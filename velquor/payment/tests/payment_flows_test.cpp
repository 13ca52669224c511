// The flows behind 确定: agreement debit of one group and of several (the outcome table), the annuity split
// of area "45", and voucher issuing with its counts, printing and online payment from the preview.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/nuv_combo_box.h"
#include "grid/adv_string_grid.h"
#include "report/preview_form.h"
#include "vcl/controls/label.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/jksb_detail_dialog.h"
#include "velquor/payment/multi_dzsphm_dialog.h"
#include "velquor/payment/select_sfxy_dialog.h"
#include "velquor/payment/manual_account.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// Calls the payment flows of TFrmJkfsXz directly and checks what they send, show and return. Start
// hands over groups and agreements, world.Script fixes the answers of the payment service, and
// handlers for the coming dialogs are queued in the order in which the flow opens them. Then
// PayPerGroup, PaySingleGroup or IssueVouchers runs to its end, and the result code, the messages
// and the recorded calls are compared. Mostly the dialog itself isn't shown; the test of the
// deposit account shows it, because there the flow starts from the account combo.
constexpr char kOfficeA[] = "14403050000";
constexpr char kOfficeB[] = "14403060000";

// Builds one row per state, with 100 and 1 as its amounts. The states are JSON values and not
// integers, because one case passes the text "x" as a state.
nlohmann::json RowsWithStates(const std::vector<nlohmann::json>& states) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& state : states) {
    auto row = testing::ArrearsRow(kOfficeA, "100", "1");
    row["jkzt"] = state;
    rows.push_back(row);
  }
  return rows;
}

// The amounts equal those of RowsWithStates, so a group of two rows comes to 200.00 and 2.00, the
// totals the fixture writes into the dialog.
nlohmann::json Group(const std::string& office, int rows, bool annuity = false) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < rows; ++i) list.push_back(testing::ArrearsRow(office, "100.00", "1.00"));
  return {{"hsjg", office}, {"isZynj", annuity}, {"list", list}};
}

// One step of PayBySfxy or IssueYhdjkpz: its code and the rows it hands back.
nlohmann::json Step(int code, const nlohmann::json& rows = nullptr) {
  // Code 0 comes with rows, -1 stands for a failure and 1 for a time-out. "out" is left away only
  // for null: an empty array is still handed back as rows.
  nlohmann::json step = {{"result", code}};
  if (!rows.is_null()) step["out"] = {{"rows", rows}};
  return step;
}

class PaymentFlowsTest : public ::testing::Test {
protected:
  PaymentFlowsTest() {
    // Created without an owner, so the fixture has to free it itself.
    dialog = vcl::Create<TFrmJkfsXz>(nullptr);
    dialog->lblZje->SetCaption("200.00");
    dialog->lblZnj->SetCaption("2.00");
  }
  // Freed in the destructor's body, which runs before the members are destroyed, so the world
  // still exists while the dialog goes.
  ~PaymentFlowsTest() override { dialog->Free(); }

  // The third argument of SetPayment, the deposit accounts, stays empty here; the test that needs
  // one calls SetPayment again.
  void Start(nlohmann::json items, nlohmann::json sfxys = nlohmann::json::array()) {
    dialog->SetPayment(std::move(items), std::move(sfxys), nlohmann::json::array());
  }
  // The next modal dialog closes with the result.
  void Answer(int modalResult) {
    world.driver.OnNextModal([modalResult](vcl::TCustomForm& form) { form.SetModalResult(modalResult); });
  }
  // The per-group choice picks the first agreement of every group.
  void ChooseFirstAgreements() {
    world.driver.OnNextModal([](vcl::TCustomForm& form) {
      auto& choice = dynamic_cast<TFrmSelectSfxy&>(form);
      for (auto* combo : choice.Combos()) combo->ClickItem(1);
      choice.btnOkClick(nullptr);
    });
  }
  // The result dialog's counts: all, succeeded, failed, processing.
  void ExpectDetail(const std::vector<std::string>& counts, int failureRows) {
    // Captures by value, because the handler runs later, inside the flow, when the arguments of
    // this method are gone.
    world.driver.OnNextModal([=](vcl::TCustomForm& form) {
      auto& detail = dynamic_cast<TFrmJksbDetail&>(form);
      EXPECT_EQ((std::vector<std::string>{detail.lblTotal->Caption(), detail.lblSuccess->Caption(),
                                          detail.lblFail->Caption(), detail.lblClzCount->Caption()}),
                counts);
      // One row more than the failures, for the headings.
      EXPECT_EQ(detail.Grid()->RowCount(), failureRows + 1);
      form.SetModalResult(vcl::mrOk);
    });
  }
  nlohmann::json TwoOfficeAgreements() {
    return nlohmann::json::array({testing::Agreement(kOfficeA, "02", "N", "6217000011"),
                                  testing::Agreement(kOfficeB, "02", "N", "6217000022")});
  }

  testing::PaymentWorld world;
  TFrmJkfsXz* dialog = nullptr;
};

// Each case pays two groups of two rows. A time-out or a failure of a group counts both its rows
// as failed: with the first group paid and the second timed out, the counts are 4, 2, 2, 0. The
// overall result is the best one reached, so success wins over a time-out.
TEST_F(PaymentFlowsTest, SeveralGroupsAddUpToTheOutcomeOfTheBestGroup) {
  struct {
    const char* name;
    nlohmann::json steps;
    int result;
    // Without a failed row there is no result dialog, even when rows are still processing: states
    // 3, 6, 7 and 3 give just the message. In the last case "x" fails and 5 is processing, which
    // makes 4, 2, 1, 1.
    std::vector<std::string> detail;  // empty: "缴费成功。"
  } const groupCases[] = {
      {"paid and timed out", nlohmann::json::array({Step(0, RowsWithStates({3, 3})), Step(1)}), kPaySucceeded,
       {"4", "2", "2", "0"}},
      {"only time-outs", nlohmann::json::array({Step(1), Step(1)}), kPayTimedOut, {"4", "0", "4", "0"}},
      {"all failed", nlohmann::json::array({Step(-1), Step(-1)}), kPayFailed, {"4", "0", "4", "0"}},
      {"paid and processing", nlohmann::json::array({Step(0, RowsWithStates({3, 6})), Step(0, RowsWithStates({7, 3}))}),
       kPaySucceeded, {}},
      {"one row failed", nlohmann::json::array({Step(0, RowsWithStates({3, "x"})), Step(0, RowsWithStates({5, 3}))}),
       kPaySucceeded, {"4", "2", "1", "1"}},
  };
  for (const auto& c : groupCases) {
    // The steps are used up in the order of the groups, so the first one answers for office A and
    // the second for office B.
    world.Script({{"PayBySfxy", c.steps}});
    Start(nlohmann::json::array({Group(kOfficeA, 2), Group(kOfficeB, 2)}), TwoOfficeAgreements());
    ChooseFirstAgreements();
    // Queued after the agreement choice, since the result dialog opens second. The third count,
    // the failures, is also the number of rows expected in its grid.
    if (!c.detail.empty()) ExpectDetail(c.detail, std::stoi(c.detail[2]));
    EXPECT_EQ(dialog->PayPerGroup(), c.result) << c.name;
    // Nothing may be left in the queue; a remaining handler would mean that a dialog wasn't
    // opened, and the next case would receive it.
    EXPECT_EQ(world.driver.PendingModalAnswers(), 0u) << c.name;
    const auto messages = world.Messages();
    if (c.detail.empty()) EXPECT_EQ(messages, (std::vector<std::string>{"缴费成功。"})) << c.name;
    else EXPECT_TRUE(messages.empty()) << c.name;
  }
  const auto calls = world.Calls("PayBySfxy");
  // The recorded calls add up over the cases, because a new script doesn't clear them: five cases
  // with two groups each. The first two belong to the first case.
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_EQ(calls[0].arguments[1]["jkzh"], "6217000011");
  EXPECT_EQ(calls[1].arguments[1]["jkzh"], "6217000022");
}

// A refused group shows the error text it came back with, a timed-out one a fixed text. Together
// they count as timed out, as that ranks above a failure.
TEST_F(PaymentFlowsTest, TimedOutRowsCarryTheTimeOutAndFailedGroupsTheManagersText) {
  world.Script({{"PayBySfxy", nlohmann::json::array({{{"result", -1}, {"error", "银行拒绝"}}, Step(1)})}});
  Start(nlohmann::json::array({Group(kOfficeA, 1), Group(kOfficeB, 1)}), TwoOfficeAgreements());
  ChooseFirstAgreements();
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& detail = dynamic_cast<TFrmJksbDetail&>(form);
    EXPECT_EQ(detail.Grid()->Cells(0, 1), "银行拒绝");
    EXPECT_EQ(detail.Grid()->Cells(0, 2), "请求超时");
    EXPECT_EQ(detail.Grid()->Cells(1, 1), "100.00");
    form.SetModalResult(vcl::mrOk);
  });
  EXPECT_EQ(dialog->PayPerGroup(), kPayTimedOut);
}

// Cancels the first dialog of each of the three flows. The empty journal shows that nothing is
// sent before the user has agreed.
TEST_F(PaymentFlowsTest, DeclinedChoicesSendNothing) {
  Start(nlohmann::json::array({Group(kOfficeA, 1), Group(kOfficeB, 1)}), TwoOfficeAgreements());
  Answer(vcl::mrCancel);
  EXPECT_EQ(dialog->PayPerGroup(), kPayDeclined);
  Start(nlohmann::json::array({Group(kOfficeA, 1)}));
  Answer(vcl::mrCancel);
  EXPECT_EQ(dialog->PaySingleGroup(testing::Agreement(kOfficeA, "02", "N", "6217000011")), kPayDeclined);
  Answer(vcl::mrCancel);
  EXPECT_EQ(dialog->IssueVouchers(), kPayDeclined);
  EXPECT_TRUE(world.journal->Calls().empty());
}

// Unlike the payment of several groups, a single one has a message of its own for rows still
// processing (states 5 and 7). State 4 beside a paid row leads to the result dialog with 2, 1, 1,
// 0.
TEST_F(PaymentFlowsTest, OneGroupTellsPaidProcessingOrTheFailures) {
  struct {
    nlohmann::json step;
    std::string message;  // empty: the result dialog
  } const singleCases[] = {
      {Step(0, RowsWithStates({3, 3})), "缴费成功。"},
      {Step(0, RowsWithStates({5, 7})), "缴费正在处理中，请在【缴费记录】菜单获取反馈结果。"},
      {Step(0, RowsWithStates({3, 4})), ""},
      {Step(1), "获取缴费结果超时。"},
  };
  const auto agreement = testing::Agreement(kOfficeA, "02", "N", "6217000011");
  for (const auto& c : singleCases) {
    world.Script({{"PayBySfxy", c.step}});
    Start(nlohmann::json::array({Group(kOfficeA, 2)}));
    // The confirmation opens before the result dialog, so its answer has to be queued first.
    Answer(vcl::mrOk);
    if (c.message.empty()) ExpectDetail({"2", "1", "1", "0"}, 1);
    dialog->PaySingleGroup(agreement);
    const auto messages = world.Messages();
    if (c.message.empty()) EXPECT_TRUE(messages.empty());
    else EXPECT_EQ(messages, (std::vector<std::string>{c.message}));
  }
}

// The second row has another agency and the third differs in the case of its declaration code
// only. In area 45 rows 0 and 2 therefore stay together and row 1 gets its own group, which makes
// three with the basic group.
TEST_F(PaymentFlowsTest, AnnuityGroupsAreSplitByAgencyAndDeclarationOnlyInArea45) {
  auto annuity = Group(kOfficeA, 3, true);
  annuity["list"][1]["sbjbjgDm"] = "450100000";
  annuity["list"][2]["sbbm"] = "dw001";  // the same declaration code in another case
  for (const char* area : {"45", "4403"}) {
    world.SetArea(area);
    // The annuity switch is on for both areas, so the area alone decides whether the group is
    // split.
    world.differ->values[std::string(area) + "/EnableZynjJk"] = "Y";
    Start(nlohmann::json::array({Group(kOfficeB, 1), annuity}));
    const auto groups = dialog->SplitZynjGroups();
    if (std::string(area) == "45") {
      ASSERT_EQ(groups.size(), 3u);
      EXPECT_EQ(groups[1]["list"].size(), 2u);
      EXPECT_EQ(groups[2]["list"][0]["sbjbjgDm"], "450100000");
      EXPECT_TRUE(groups[2]["isZynj"].get<bool>());
      EXPECT_EQ(groups[2]["hsjg"], kOfficeA);
    } else {
      EXPECT_EQ(groups.size(), 2u);
    }
  }
  world.SetArea("45");
  // A single step, not a list, answers both calls. The one group of the user becomes two payments
  // here, but the outcome is told in one message.
  world.Script({{"PayBySfxy", Step(0, RowsWithStates({3}))}});
  Start(nlohmann::json::array({annuity}));
  Answer(vcl::mrOk);
  EXPECT_EQ(dialog->PaySingleGroup(testing::Agreement(kOfficeA, "01", "Y", "6217000011")), kPaySucceeded);
  EXPECT_EQ(world.Calls("PayBySfxy").size(), 2u);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"缴费成功。"}));
}

// Three groups meet the three outcomes: code 0 succeeds even with an empty row list, -1 fails and
// 1 times out. One success is enough for the overall result to be kPaySucceeded.
TEST_F(PaymentFlowsTest, IssuingCountsEachGroupAndRemembersTheDepositAccount) {
  world.Script({{"IssueYhdjkpz", nlohmann::json::array({Step(0, nlohmann::json::array()), Step(-1), Step(1)})}});
  Start(nlohmann::json::array({Group(kOfficeA, 1), Group(kOfficeB, 1), Group(kOfficeA, 1)}));
  // Keeps the items given by Start and adds one deposit account, which becomes entry 1 of the
  // combo.
  dialog->SetPayment(dialog->Items(), nlohmann::json::array(),
                     nlohmann::json::array({{{"yhzh", "6228000099"}, {"yhhbDm", "102"}}}));
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    // The dialog shown for its account combo; the account is chosen and 确定 pressed by the flow below.
    auto& shown = dynamic_cast<TFrmJkfsXz&>(form);
    shown.cbbCkzhzh->ClickItem(1);
    // Queued while the outer dialog is already open, as the confirmation is opened by
    // IssueVouchers on the next line. The later cancel click only ends the outer ShowModal.
    Answer(vcl::mrOk);
    EXPECT_EQ(shown.IssueVouchers(), kPaySucceeded);
    shown.btnCancelClick(nullptr);
  });
  dialog->ShowModal();
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"本次共开具缴费凭证3笔，成功1笔，失败1笔，超时1笔。"}));
  EXPECT_EQ(LoadLastUseYhzh(), "6228000099");
  EXPECT_EQ(world.Calls("IssueYhdjkpz")[0].arguments[1]["yhzh"], "6228000099");
  EXPECT_TRUE(world.opened.empty());
}

TEST_F(PaymentFlowsTest, OneVoucherIsPaidFromThePreviewAndRecordedWhenTheUserConfirms) {
  world.differ->values["4403/sdmsylzf"] = "Y";
  // Both rows carry the same slip number, so they form one voucher, and the payment is recorded
  // once.
  auto issued = RowsWithStates({3, 3});
  for (auto& row : issued) {
    row["dyzt"] = 1;
    row["dzsphm"] = "333036240900012345";
    row["zsjgDm"] = kOfficeA;
    row["sjje"] = "100.00";
  }
  world.Script({{"IssueYhdjkpz", Step(0, issued)}, {"SaveYlzfResult", {{"result", true}}}});
  // The fixture built its dialog before the switch above was set, so a new one is created with the
  // switch in place. The pointer is replaced, and the destructor frees the new dialog.
  dialog->Free();
  dialog = vcl::Create<TFrmJkfsXz>(nullptr);
  Start(nlohmann::json::array({Group(kOfficeA, 2)}));
  Answer(vcl::mrOk);  // 确认缴费
  // The second of three dialogs: confirmation, preview, and the question whether the payment
  // succeeded. The slip number and the print flag have to be among the shared values while the
  // preview is open.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    EXPECT_NE(dynamic_cast<report::TfrxPreviewForm*>(&form), nullptr);
    auto values = world.SharedValues();
    std::string dzsphm;
    values->GetString("dzsphm", dzsphm);
    EXPECT_EQ(dzsphm, "333036240900012345");
    EXPECT_TRUE(values->GetBool("yhdjkpzdy", false));
    values->SetBool("prewviewclickedyljk", true);  // what the preview's pay button does
    form.SetModalResult(vcl::mrCancel);
  });
  Answer(vcl::mrOk);  // 缴费成功
  EXPECT_EQ(dialog->IssueVouchers(), kPaySucceeded);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"缴费凭证开具成功。",
                                                        "缴费凭证开具成功，请在接下来打印的凭证预览界面上点击“缴费”按钮"}));
  const auto saved = world.Calls("SaveYlzfResult");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].arguments, nlohmann::json::array({"10014403000012345678", 3, "333036240900012345"}));
  // Both flags are reset after the flow. The fallback true would make the check fail if a flag
  // were missing rather than false.
  EXPECT_FALSE(world.SharedValues()->GetBool("prewviewclickedyljk", true));
  EXPECT_FALSE(world.SharedValues()->GetBool("yhdjkpzdy", true));
}

}  // namespace
}  // namespace velquor
