// The settlement records view: the filters and counters it fills from the store, the condition of a
// query (never the state "99"), the rows, deleting only unsubmitted records, opening a record in the
// settlement form through the parameter string, and the reload message.

#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/declaration/jssb/tests/jssb_views_world.h"

#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "host/base_funcs.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "velquor/declaration/jssb/jssb_sbjl_view.h"

namespace velquor {
namespace {

// Drives the records view the way a user would, with ticks, cell clicks and buttons, and checks
// both what the grid shows and which calls reached the scripted settlement service. Each test
// opens the view over the seeded store, so a change to the seed shifts the expected rows, counters
// and texts in several tests. Messages are taken as they are read, so each check sees only what
// was shown since the previous one.
class JssbSbjlTest : public testing::JssbViewsWorld {
protected:
  JssbSbjlTest() {
    // Records 1 to 3 share the first office and the year 2025 and differ in state (-1, 1, 2).
    // Record 4 differs by office and record 5 by year, so the first query has something to leave
    // out on each filter and shows three rows.
    Seed({{"records",
           {testing::JssbMain(1, testing::kJssbOffice, "2025", -1), testing::JssbMain(2, testing::kJssbOffice, "2025", 1),
            testing::JssbMain(3, testing::kJssbOffice, "2025", 2), testing::JssbMain(4, testing::kJssbOtherOffice, "2025", 5),
            testing::JssbMain(5, testing::kJssbOffice, "2024", -1)}}});
  }
  grid::TAdvStringGrid& Grid() { return *records->Grid(); }
  void Tick(int row) { driver.ClickCell(*records, "grdJssbSbjl", 0, row); }
  std::vector<std::string> Column(int col) { return testing::GridColumnTexts(Grid(), col); }
};

TEST_F(JssbSbjlTest, TheFiltersCountersAndFirstQueryComeFromTheStore) {
  OpenRecords();
  EXPECT_EQ(records->cbbZgswjg->Items().Count(), 2);
  EXPECT_EQ(records->cbbZgswjg->RelateItems()[0], testing::kJssbOffice);
  EXPECT_EQ(records->cbbJsnf->Items()[0], "2025");
  EXPECT_EQ(records->lblZgswjgSL->Caption(), "2");
  EXPECT_EQ(records->lblYjssbSL->Caption(), "2");
  EXPECT_EQ(records->Condition(), nlohmann::json({{"swjgdm", testing::kJssbOffice}, {"jsnf", "2025"}}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1201101011", "1201101012", "1201101013"}));
  // Rows follow ids 1 to 3: only the record in state 1 is view-only ("查看") and offers "作废"; states
  // -1 and 2 can be edited.
  EXPECT_EQ(Column(8), (std::vector<std::string>{"修改", "查看", "修改"}));
  EXPECT_EQ(Column(9), (std::vector<std::string>{"", "作废", ""}));
  EXPECT_EQ(Grid().Cells(4, 1), "1700.00");
  EXPECT_EQ(Grid().FixedRows(), 1);
  EXPECT_EQ(records->lblPageRecCount->Caption(), "共3条记录");
}

TEST_F(JssbSbjlTest, AChosenStateNarrowsTheQueryAndTheChoiceOfNoneSendsNoState) {
  OpenRecords();
  // Entry 4 of the state list sends "2", which only record 3 has; entry 0 must leave the "sbzt"
  // key out altogether, not send it empty.
  records->cbbSbzt->SetItemIndex(4);
  driver.Click(*records->btnSearch);
  EXPECT_EQ(Calls("CountJssbList").back().arguments[0]["sbzt"], "2");
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1201101013"}));
  records->cbbSbzt->SetItemIndex(0);
  driver.Click(*records->btnSearch);
  EXPECT_FALSE(Calls("CountJssbList").back().arguments[0].contains("sbzt"));
  EXPECT_FALSE(Calls("QueryJssbList").back().arguments[0].contains("sbzt"));
  EXPECT_EQ(Column(1).size(), 3u);
}

TEST_F(JssbSbjlTest, WithoutYearsTheCounterIsZeroAndTheConditionCarriesNoYear) {
  Seed({{"records", nlohmann::json::array()}});
  OpenRecords();
  EXPECT_EQ(records->lblYjssbSL->Caption(), "0");
  EXPECT_EQ(records->Condition(), nlohmann::json::object());
  EXPECT_EQ(Grid().RowCount(), 1);
  // With the header as the only row, no row is fixed, since a grid needs more rows than fixed
  // rows.
  EXPECT_EQ(Grid().FixedRows(), 0);
  // The zero is set without asking the service, as there is no year to count for.
  EXPECT_TRUE(Calls("CountYjssb").empty());
}

TEST_F(JssbSbjlTest, OneSubmittedRecordAmongTheTickedDeletesNothing) {
  OpenRecords();
  Tick(1);
  EXPECT_TRUE(records->btnDel->Enabled());
  Tick(2);
  driver.Click(*records->btnDel);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"已提交的记录不能删除"}));
  EXPECT_TRUE(Calls("DeleteJssb").empty());

  // A second click on the box clears it, leaving only record 1, which is unsubmitted, ticked.
  Tick(2);
  // The answer is queued before the click because the confirmation is asked inside the click
  // handler.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*records->btnDel);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定要删除选中的1条记录？", "删除成功"}));
  // The id travels as text although the record stores the number 1.
  EXPECT_EQ(Calls("DeleteJssb")[0].arguments, nlohmann::json({{"1"}}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1201101012", "1201101013"}));
  EXPECT_FALSE(records->btnDel->Enabled());
}

TEST_F(JssbSbjlTest, TheHeaderBoxTicksEveryRowAndNoTickMeansNothingToDelete) {
  OpenRecords();
  Tick(0);
  EXPECT_TRUE(records->btnTjsb->Enabled());
  for (int row = 1; row <= 3; ++row) {
    bool ticked = false;
    EXPECT_TRUE(Grid().GetCheckBoxState(0, row, ticked) && ticked) << row;
  }
  Tick(0);
  EXPECT_FALSE(records->btnDel->Enabled());
  // With nothing ticked the button is disabled, so it is enabled by hand to reach the handler's
  // own check for an empty choice.
  records->btnDel->SetEnabled(true);
  driver.Click(*records->btnDel);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"请选择要删除的记录"}));
}

TEST_F(JssbSbjlTest, TheOperationWordOpensTheRecordInTheSettlementFormAndAFailureShowsItsText) {
  OpenRecords();
  // Row 3 is the record in state 2, the one seeded with a failure text.
  driver.ClickCell(*records, "grdJssbSbjl", 5, 3);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"缺少工资总额"}));
  driver.ClickCell(*records, "grdJssbSbjl", 9, 2);
  EXPECT_EQ(Messages(), std::vector<std::string>{});

  driver.ClickCell(*records, "grdJssbSbjl", 8, 1);
  const auto& opened = services.host.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-08-01-00");
  host::BaseFuncs funcs({});
  std::string zbdata, handle;
  funcs.GetParamValue(opened[0].second, "zbdata", zbdata);
  funcs.GetParamValue(opened[0].second, "ViewJssbSbjl_Handle", handle);
  // The parameter string carries the whole record as JSON text, and the view's window handle in
  // decimal.
  EXPECT_EQ(rtl::ParseJson(zbdata)["id"], 1);
  EXPECT_EQ(handle, std::to_string(static_cast<uint64_t>(records->Handle())));
}

TEST_F(JssbSbjlTest, TheSavedMessageShowsTheCurrentPageAgain) {
  OpenRecords();
  // The record is removed directly in the store, so the grid still shows it until the message
  // makes the view query page 1 again.
  jssb->Store().Delete({"3"});
  win::SendMessage(records->Handle(), kJssbSavedMessage, 0, 0);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1201101011", "1201101012"}));
  EXPECT_EQ(Calls("QueryJssbList").back().arguments[1], 1);
}

}  // namespace
}  // namespace velquor
