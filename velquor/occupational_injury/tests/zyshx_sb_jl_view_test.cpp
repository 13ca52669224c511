// The occupational-injury declaration records through the plug-in's view centre: conditions with quoted
// codes, rows and links by the declaration and payment states, the failed status as a link, details and
// payment, voiding that refills its row, and synchronisation with its feedback refresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/progress_view.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "host/scripted/scripted_ptqy.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/occupational_injury/zyshx_sb_jl_view.h"
#include "velquor/widgets/select_sbrqqz_dialog.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// The id also forms the day of sbrq, so it must be a single digit from 1 to 9 to give a valid
// date. yjfehj is taken as JSON because the amount may come as text or as a number, and a message
// is set only for sbzt0 "2", the failed state.
nlohmann::json Record(int id, const std::string& sbzt0, const std::string& jkzt, const nlohmann::json& yjfehj) {
  return {{"id", id},
          {"yblsh", "YB" + std::to_string(id)},
          {"sbrq", "2026-12-0" + std::to_string(id)},
          {"sbzt0", sbzt0},
          {"jkzt", jkzt},
          {"yjfehj", yjfehj},
          {"zgswjgDm", "14403050000"},
          {"yzpzxh", "V" + std::to_string(id)},
          {"dwbh", "30012345"},
          {"sbjbjgDm", "44030500"},
          {"sbmessage", sbzt0 == "2" ? "单位编号无效" : ""},
          {"mx", {{{"zsxmDm", "10201"}, {"zdl", "3"}}}}};
}

// The declaration order matters: scopedClock needs clock, and both stand before world, so the
// virtual time is set up before the services and the view exist.
class ZyshxSbJlViewTest : public ::testing::Test {
protected:
  // The five records cover the states the links depend on: 1, 2 and 4 are declared with jkzt "0",
  // "8" and "2", 3 has failed, and 5 still awaits its feedback.
  ZyshxSbJlViewTest() : scopedClock(clock) {
    RegisterViewClass(&TFrmZyshxSbJl::StaticClass(), ViewId(kZyshxSbJlMenuCode));
    world.services.library->Register(host::IPtqyIntf::IID, component.Get());
    world.services.library->Register(host::ICjdwSbfSbIntf::IID, declarations.Get());
    common::ReleaseServiceAccessors();
    component->Load({{"records",
                      {Record(1, "1", "0", "1234.5"), Record(2, "1", "8", "-1"), Record(3, "2", "", "abc"),
                       Record(4, "1", "2", 80), Record(5, "0", "", "12")}}},
                    "ptqyIntf");
  }
  // The view goes first, while the components it calls are still alive; the members are destroyed
  // after this body.
  ~ZyshxSbJlViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Loading happens after Show, once messages are handled, so the helper waits for the first
  // QueryRecords before a test looks at the grid.
  void Open() {
    view = testing::MenuView<TFrmZyshxSbJl>(kZyshxSbJlMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !Calls("QueryRecords").empty(); }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("IPtqyIntf." + operation);
  }
  // Needs an open view. Row 0 is the header, so record n of the first page stands in row n.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < view->Grid()->ColCount(); ++col) cells.push_back(view->Grid()->Cells(col, row));
    return cells;
  }

  // Noon of 15 December 2026. The default synchronisation range follows from it: 2026-11-01 to
  // 2026-12-15.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.5};
  rtl::ScopedClock scopedClock;
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedPtqy> component = rtl::MakeCom<host::ScriptedPtqy>(world.journal);
  rtl::ComPtr<host::ScriptedCjdwSbfSb> declarations = rtl::MakeCom<host::ScriptedCjdwSbfSb>(world.journal);
  TFrmZyshxSbJl* view = nullptr;
};

TEST_F(ZyshxSbJlViewTest, RowsShowStatesAmountsAndLinks) {
  Open();
  ASSERT_EQ(view->Grid()->RowCount(), 6);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共5条记录");
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "2026-12-01", "申报成功", "未缴费", "1,234.50",
                                               "国家税务总局深圳市南山区税务局", "V1", "30012345", Row(1)[8],
                                               "查看  缴费  作废"}));
  // "缴费" needs a declared record with jkzt "0" or "2", "作废" a declared one with "0" or "8". The
  // failed record 3 and the waiting record 5 can only be viewed.
  const std::vector<std::string> expectedLinks{"查看  缴费  作废", "查看  作废", "查看", "查看  缴费", "查看"};
  // "-1" and "abc" leave the total empty. The text "1234.5" gets separators and two decimals, and
  // the number 80 is shown just like a text amount.
  const std::vector<std::string> expectedTotals{"1,234.50", "", "", "80.00", "12.00"};
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(view->Grid()->Cells(9, row), expectedLinks[row - 1]) << row;
    EXPECT_EQ(view->Grid()->Cells(4, row), expectedTotals[row - 1]) << row;
  }
  EXPECT_EQ(view->Grid()->Cells(3, 3), "");  // the payment state only for declared records

  // GridClickCell takes the row first, while Cells takes the column first. Row 3, column 2 is the
  // status of the failed record, and the click shows its sbmessage.
  view->GridClickCell(3, 2, "");
  view->GridClickCell(1, 2, "");  // not failed: nothing
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"单位编号无效"});
  // Stays -1 if no dialog opens, so the check for at least 2 rows, header and one detail, fails in
  // that case as well.
  int detailRows = -1;
  // The handler is set before the click because the click does not return until the dialog has
  // been closed.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    EXPECT_EQ(form.ClassType().ClassName(), "TFrmZyshxSbJlMx");
    detailRows = dynamic_cast<grid::TAdvStringGrid&>(*form.FindComponent("gridDetail")).RowCount();
    form.Close();
  });
  view->GridClickCell(1, 9, "查看");
  // The detail is asked for by the record's yblsh, not by its id.
  EXPECT_EQ(Calls("QueryRecordDetail").at(0).arguments, nlohmann::json({"YB1"}));
  EXPECT_GE(detailRows, 2);
  // Record 4 is partly paid and still offers payment, which opens another function of the platform
  // instead of a dialog.
  view->GridClickCell(4, 9, "缴费");
  const auto opened = world.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-05-01-00");
  EXPECT_TRUE(view->Grid()->Enabled());
}

TEST_F(ZyshxSbJlViewTest, ConditionsCarryQuotedCodesAndTheDatesGiven) {
  Open();
  EXPECT_EQ(Calls("CountRecords").back().arguments[0], nlohmann::json::object());  // two empty dates: all
  view->dtSbrqq->SetText("2026-12-02");
  world.driver.Click(*view->btnSearch);
  EXPECT_EQ(Calls("CountRecords").back().arguments[0], nlohmann::json({{"sbrqq", "2026-12-02"}}));
  // From 2 December on, records 2 to 5 remain: four rows and the header.
  EXPECT_EQ(view->Grid()->RowCount(), 5);
  world.driver.Pick(*view, "cbbZt", "申报失败");
  // The end now lies one day before the start, so the search stops with a message; the next search
  // with a corrected end goes through.
  view->dtSbrqz->SetText("2026-12-01");
  world.driver.Click(*view->btnSearch);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"申报日期起不能大于申报日期止"});
  view->dtSbrqz->SetText("2026-12-31");
  world.driver.Click(*view->btnSearch);
  // The status code travels with single quotes inside the text, as '2', while the dates go without
  // them.
  EXPECT_EQ(Calls("QueryRecords").back().arguments,
            nlohmann::json({{{"sbrqq", "2026-12-02"}, {"sbrqz", "2026-12-31"}, {"sbzt", "'2'"}}, 1, 50}));
  // Record 3 of 3 December is the one failed record in the range, so one row stands below the
  // header.
  EXPECT_EQ(view->Grid()->RowCount(), 2);
  // Reset clears the conditions without a query.
  const size_t queries = Calls("CountRecords").size();
  world.driver.Click(*view->btnReset);
  EXPECT_EQ(view->dtSbrqq->Text(), "");
  EXPECT_EQ(view->cbbZt->ItemIndex(), 0);
  // The count before and after the reset is the same, so clearing the conditions asks the service
  // nothing.
  EXPECT_EQ(Calls("CountRecords").size(), queries);
}

// Record 1 can be voided, while YB2 is scripted to be refused, so both outcomes are seen in one
// list.
TEST_F(ZyshxSbJlViewTest, VoidingRefillsItsRowOrTellsWhy) {
  component->Load({{"voidOutcomes", {{"YB2", {{"error", "已缴费不能作废"}}}}}}, "ptqyIntf");
  Open();
  // Answers are queued before the click that asks: 2 stands for no, 1 for yes.
  world.services.host.ui->QueueAnswer(2);  // no
  view->GridClickCell(1, 9, "作废");
  EXPECT_TRUE(Calls("VoidRecord").empty());
  world.services.host.ui->QueueAnswer(1);
  view->GridClickCell(1, 9, "作废");
  // The row takes its new state in place: the status changes and the links shrink to "查看", while
  // the list is not loaded again.
  EXPECT_EQ(view->Grid()->Cells(2, 1), "处理中");  // voided, awaiting feedback
  EXPECT_EQ(view->Grid()->Cells(9, 1), "查看");
  world.services.host.ui->QueueAnswer(1);
  view->GridClickCell(2, 9, "作废");
  // A refused voiding leaves the row as it was.
  EXPECT_EQ(view->Grid()->Cells(2, 2), "申报成功");
  // Three questions but two results: the first was answered with no and is followed by nothing.
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"是否作废本条记录？", "是否作废本条记录？", "作废成功",
                                                        "是否作废本条记录？", "作废失败：已缴费不能作废"}));
  EXPECT_EQ(Calls("CountRecords").size(), 1u);  // no new query
  EXPECT_TRUE(view->Enabled());
  EXPECT_FALSE(world.services.host.ui->Progress()->State().visible);
}

// Three synchronisations run in turn: one fails, one receives nothing, and one receives two
// records and goes on to the feedback.
TEST_F(ZyshxSbJlViewTest, SynchronisationFetchesFeedbackOnlyWhenRecordsCame) {
  // The declaration feedback is scripted for record 5 alone, the one with sbzt0 "0".
  declarations->Load({{"recordOutcomes", {{"5", {{"feedback", {{{"sbzt", 1}}}}}}}}}, "cjdwSbfSbIntf");
  // Two answers in order: the first payment query returns jkzt "3", the second fails.
  world.Script({{"QueryJkzt", {{{"out", {{"result", {{"jkzt", "3"}}}}}}, {{"result", false}}}}});
  Open();
  const auto chooseRange = [&] {
    // Confirmed at once: the first of last month to today.
    world.driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmSelectSbrqqz&>(form).btnOkClick(nullptr); });
  };
  // One result is used up by each click on the button: -1 with an error, then 0, then 2.
  component->Script().Load({{"SyncSbjl", {{{"result", -1}, {"error", "网络超时"}}, {{"result", 0}}, {{"result", 2}}}}},
                           "ptqyIntf", {});
  chooseRange();
  world.driver.Click(*view->btnDownSbjl);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"同步失败：网络超时"});
  // The dialog was confirmed unchanged, so these are its default dates, worked out from the
  // virtual clock.
  EXPECT_EQ(Calls("SyncSbjl").at(0).arguments, nlohmann::json({"2026-11-01", "2026-12-15", 0, 0, 0, 0}));
  chooseRange();
  world.driver.Click(*view->btnDownSbjl);
  EXPECT_EQ(Calls("CountRecords").size(), 1u);  // 0 received: nothing more
  EXPECT_TRUE(world.journal->CallsOf("ICjdwSbfSbIntf.FetchDeclarationResult").empty());
  chooseRange();
  world.driver.Click(*view->btnDownSbjl);
  // Feedback: record 5 awaits it, records 1 and 4 are unpaid or partly paid.
  const auto fetched = world.journal->CallsOf("ICjdwSbfSbIntf.FetchDeclarationResult");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].arguments[3], 100);
  EXPECT_EQ(fetched[0].arguments[4], 0);
  // The feedback's number 1 is saved as the text "1" under the yblsh of record 5.
  EXPECT_EQ(Calls("SaveDeclarationStatus").at(0).arguments, nlohmann::json({"YB5", "1"}));
  const auto payments = world.Calls("QueryJkzt");
  // Payment is asked for by yzpzxh. Record 2 with jkzt "8" and the failed record 3 are left out,
  // so V1 and V4 remain.
  ASSERT_EQ(payments.size(), 2u);
  EXPECT_EQ(payments[0].arguments[0], "V1");
  EXPECT_EQ(payments[1].arguments[0], "V4");
  ASSERT_EQ(Calls("SavePaymentStatus").size(), 1u);  // the failed payment query is skipped
  // One count from the first load and one from the refresh after the feedback; the two earlier
  // synchronisations added none.
  EXPECT_EQ(Calls("CountRecords").size(), 2u);
  EXPECT_EQ(view->Grid()->Cells(2, 5), "申报成功");
  EXPECT_EQ(view->Grid()->Cells(3, 1), "缴费成功");
  // Messages returns what came since its last call. It is empty, so neither the synchronisation
  // with nothing received nor the failed payment query told the user anything.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{});
  EXPECT_TRUE(view->Enabled());
}

TEST_F(ZyshxSbJlViewTest, FeedbackWithNothingToFetchOpensAnEmptyProgress) {
  // The one record has failed: it neither awaits feedback nor has a payment to ask for, so both
  // lists of the refresh are empty.
  component->Load({{"records", {Record(3, "2", "", "1")}}}, "ptqyIntf");
  Open();
  world.driver.Click(*view->btnHqfk);
  const host::ProgressState progress = world.services.host.ui->Progress()->State();
  // Nothing to fetch gives a maximum of 0, and the progress is closed again by the time the click
  // returns.
  EXPECT_EQ(progress.max, 0);
  EXPECT_FALSE(progress.visible);
  EXPECT_TRUE(world.journal->CallsOf("ICjdwSbfSbIntf.FetchDeclarationResult").empty());
  EXPECT_EQ(Calls("QueryRecords").size(), 4u);  // first load, lists A and B, the page again
}

}  // namespace
}  // namespace velquor
