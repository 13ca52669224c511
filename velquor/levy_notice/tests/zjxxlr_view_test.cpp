// The levy-notice entry view through the plug-in's view centre: rows by state (boxes and operation
// words), the condition, paging with row numbers from 1, deleting, editing a failed record back into a
// tickable one, and submissions grouped by agency (any case) and unit number (exact case), including
// groups that fail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/progress_view.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "velquor/core/tests/grid_column_texts.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/levy_notice/zjxx_detail_dialog.h"
#include "velquor/levy_notice/zjxxlr_view.h"
#include "velquor/levy_notice/tests/levy_notice_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// Records must be loaded before Open, because the view queries them as it comes up. Grid rows
// count from 1, row 0 being the header.
class ZjxxlrViewTest : public ::testing::Test, public testing::LevyNoticeWorld {
protected:
  // Registering the class under the menu code is what lets MenuView create the view by that code
  // in Open.
  ZjxxlrViewTest() { RegisterViewClass(&TFrmZjxxlr::StaticClass(), ViewId(kZjxxlrMenuCode)); }
  ~ZjxxlrViewTest() override {
    // The view goes before the host protocol is finalized. It is null when a test never got as far
    // as opening it.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  void LoadRecords(const json& records) {
    service->Load({{"mapping", Mapping()}, {"records", records}}, "zjxxlr");
  }
  // The first query comes some time after Show, so the helper waits up to five seconds for
  // CountRecords. A failing ASSERT here leaves only this helper, not the test that called it.
  void Open() {
    view = testing::MenuView<TFrmZjxxlr>(kZjxxlrMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !ServiceCalls("CountRecords").empty(); }, 5000));
  }
  std::vector<std::string> Column(int col) const { return testing::GridColumnTexts(*view->Grid(), col); }
  // Column 0 holds the boxes.
  void Tick(int row) { driver.ClickCell(*view, "grdZjxx", 0, row); }

  TFrmZjxxlr* view = nullptr;
};

// One row for each of the states 0, 1 and 2, and one for 7, which has no text. Only state 0 gets a
// box, and only state 1 loses its operation words, so the unknown 7 can still be deleted or
// edited.
TEST_F(ZjxxlrViewTest, RowsShowBoxesAndOperationWordsByState) {
  LoadRecords({Record(1, "440305000", "DW001", "110", "2026-11", 0), Record(2, "440305000", "DW001", "210", "2026-11", 1),
               Record(3, "440305000", "DW002", "410", "2026-11", 2), Record(4, "440305000", "DW002", "110", "2026-11", 7)});
  Open();
  EXPECT_EQ(view->Mapping(), Mapping());
  // The filter lists the company's agencies whether mapped or not, while the record dialog offers
  // only the mapped ones.
  EXPECT_EQ(view->cbbSbjbjg->Items().Count(), 4);  // "请选择" and the company's three agencies
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");
  auto& grid = *view->Grid();
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(20), (std::vector<std::string>{"未处理", "处理成功", "处理失败", ""}));
  // Only the failed row tells a reason.
  EXPECT_EQ(Column(21), (std::vector<std::string>{"", "", "人数不符", ""}));
  EXPECT_EQ(Column(22), (std::vector<std::string>{"删除  编辑", "", "删除  编辑", "删除  编辑"}));
  EXPECT_TRUE(grid.HasCheckBox(0, 1));
  for (int row : {2, 3, 4}) EXPECT_FALSE(grid.HasCheckBox(0, row)) << row;
  EXPECT_EQ(grid.Cells(2, 1), "深圳市社会保险基金管理局南山分局");
  EXPECT_EQ(grid.Cells(4, 1), "企业职工基本养老保险");
  EXPECT_EQ(grid.Cells(7, 1), "正常缴费");
  EXPECT_EQ(grid.Cells(9, 1), "120,000.00");
  EXPECT_EQ(grid.Cells(11, 1), "0.160000");
  EXPECT_EQ(grid.Cells(17, 1), "12.50");
  // Saving is possible only once a box is ticked.
  EXPECT_FALSE(view->btnSave->Enabled());
  Tick(1);
  EXPECT_TRUE(view->btnSave->Enabled());
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_FALSE(services.host.ui->Progress()->State().visible);
}

// Ids 1 to 12 alternate between the units, so DW002 has the six even ones.
TEST_F(ZjxxlrViewTest, TheConditionHoldsOnlyChosenBoxesAndPagesNumberFromOne) {
  json records = json::array();
  for (int id = 1; id <= 12; ++id) records.push_back(Record(id, "440305000", id % 2 ? "DW001" : "DW002", "110", "2026-11", 0));
  LoadRecords(records);
  Open();
  EXPECT_EQ(view->Condition(), json::object());
  driver.Pick(*view, "cbbSbjbjg", "深圳市社会保险基金管理局南山分局");
  driver.Pick(*view, "cbbDwbh", "DW002");
  driver.Pick(*view, "cbbZt", "未处理");
  driver.Click(*view->btnSearch);
  // The state goes into the condition as the text "0", although the records hold it as a number.
  EXPECT_EQ(view->Condition(), rtl::ParseJson(R"({"sbjbjgDm": "440305000", "dwbh": "DW002", "zt": "0"})"));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共6条记录");
  // The smaller page takes effect with the query that the reset starts: 12 records at 10 a page
  // make 2 pages.
  view->FPageSize = 10;
  driver.Click(*view->btnReset);
  EXPECT_EQ(view->Condition(), json::object());
  EXPECT_EQ(view->cbbDwbh->ItemIndex(), 0);
  EXPECT_EQ(view->FPageCount, 2);
  view->GotoPage(2);
  // The page holds records 11 and 12 but numbers them 1 and 2.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2"}));
  // The arguments are the condition, the page counted from 1, and the page size.
  EXPECT_EQ(ServiceCalls("QueryRecords").back().arguments, (json{json::object(), 2, 10}));
}

// Each deletion asks first. "No" must not reach the service, "Yes" removes the row, and a refused
// deletion keeps the row and gives the service's reason.
TEST_F(ZjxxlrViewTest, DeletesAfterAskingAndTellsAFailure) {
  LoadRecords({Record(1, "440305000", "DW001", "110", "2026-11", 0), Record(2, "440305000", "DW001", "110", "2026-10", 2)});
  Open();
  services.host.ui->QueueAnswer(host::kAnswerNo);
  view->GridClickCell(1, 22, "删除");
  EXPECT_TRUE(ServiceCalls("DeleteRecord").empty());
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->GridClickCell(1, 22, "删除");
  EXPECT_EQ(Column(1).size(), 1u);
  // The two equal questions come from the "No" and the "Yes" round, as the messages were not read
  // in between.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"确定要删除该征集信息吗？", "确定要删除该征集信息吗？", "删除成功。"}));
  service->Script().Load({{"DeleteRecord", {{"result", false}, {"error", "记录已提交"}}}}, "zjxxlr", {});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  view->GridClickCell(1, 22, "删除");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"确定要删除该征集信息吗？", "删除失败：记录已提交"}));
  EXPECT_EQ(Column(1).size(), 1u);
}

// The dialog writes into the view's own record and sets its state to 0, so the row can be redrawn
// from memory.
TEST_F(ZjxxlrViewTest, AnEditedFailedRecordBecomesTickableWithoutANewQuery) {
  LoadRecords(json::array({Record(1, "440305000", "DW001", "110", "2026-11", 2)}));
  Open();
  ASSERT_FALSE(view->Grid()->HasCheckBox(0, 1));
  // Counted before the edit, so that any further query would show as a difference.
  const size_t queries = ServiceCalls("QueryRecords").size();
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZjxxDetail&>(form);
    dialog.edtJfrs->SetText("20");
    driver.Click(*dialog.btnOk);
  });
  view->GridClickCell(1, 22, "编辑");
  EXPECT_EQ(ServiceCalls("QueryRecords").size(), queries);
  EXPECT_TRUE(view->Grid()->HasCheckBox(0, 1));
  EXPECT_EQ(view->Grid()->Cells(8, 1), "20");
  EXPECT_EQ(view->Grid()->Cells(20, 1), "未处理");
  EXPECT_EQ(view->Grid()->Cells(21, 1), "");
  Tick(1);
  EXPECT_TRUE(view->btnSave->Enabled());
}

// Records 1, 2 and 4 share agency and unit although 3 lies between them, so they must go out as
// one group. Record 5 would fit too but is not ticked, and record 6 is already processed.
TEST_F(ZjxxlrViewTest, TickedRecordsAreSubmittedByAgencyAndUnit) {
  LoadRecords({Record(1, "440305000", "DW001", "110", "2026-11", 0), Record(2, "440305000", "DW001", "210", "2026-11", 0),
               Record(3, "440305000", "DW002", "110", "2026-11", 0), Record(4, "440305000", "DW001", "410", "2026-11", 0),
               Record(5, "440305000", "DW001", "110", "2026-10", 0), Record(6, "440305000", "DW001", "110", "2026-09", 1)});
  Open();
  for (int row : {1, 2, 3, 4}) Tick(row);
  EXPECT_FALSE(view->Grid()->HasCheckBox(0, 6)) << "a processed row among them";
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnSave);
  EXPECT_TRUE(ServiceCalls("SubmitGroup").empty());
  // Reads away the question answered "No", so the later check sees only the second round.
  Boxes();
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSave);
  const auto groups = ServiceCalls("SubmitGroup");
  ASSERT_EQ(groups.size(), 2u);
  // The last argument is the number of records in the group: 1, 2 and 4 make 3.
  EXPECT_EQ(groups[0].arguments, (json{"440305000", "DW001", 3}));
  EXPECT_EQ(groups[1].arguments, (json{"440305000", "DW002", 1}));
  EXPECT_EQ(services.host.ui->Progress()->State().max, 200);
  // The counts are of records, not of the two groups.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"本次录入共4条记录，是否确定录入？", "本次共录入4条，成功4条，失败0条，详见列表。"}));
  // Row 5 was not ticked and keeps its state.
  EXPECT_EQ(Column(20), (std::vector<std::string>{"处理成功", "处理成功", "处理成功", "处理成功", "未处理", "处理成功"}));
}

// Both groups fail for different reasons, so each row must show the error of its own group. The
// second failure also shows that the first does not stop the run.
TEST_F(ZjxxlrViewTest, FailingGroupsMarkTheirRecordsFailedAndStoreThem) {
  LoadRecords({Record(1, "440305000", "DW001", "110", "2026-11", 0), Record(2, "440305000", "DW002", "110", "2026-11", 0),
               Record(3, "440305000", "DW002", "110", "2026-10", 1)});
  service->Load({{"groupOutcomes", {{{"sbjbjgDm", "440305000"}, {"dwbh", "DW001"}, {"error", "未登记"}},
                                    {{"sbjbjgDm", "440305000"}, {"dwbh", "DW002"}, {"error", "网络超时"}}}}},
                "zjxxlr");
  Open();
  driver.ClickCell(*view, "grdZjxx", 0, 0);  // the header ticks both boxes, the processed row has none
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSave);
  EXPECT_EQ(Boxes().back(), "本次共录入2条，成功0条，失败2条，详见列表。");
  // Two failed groups give two calls to store their records.
  EXPECT_EQ(ServiceCalls("SaveRecords").size(), 2u);
  EXPECT_EQ(Column(20), (std::vector<std::string>{"处理失败", "处理失败", "处理成功"}));
  EXPECT_EQ(Column(21), (std::vector<std::string>{"未登记", "网络超时", ""}));
  // The grid shows a reason for this record, while its stored "cljg" stays empty.
  EXPECT_EQ(service->Records()[0]["cljg"], "");
  EXPECT_FALSE(services.host.ui->Progress()->State().visible);
}

// A failed mapping does not stop the view: it still opens and counts its records, which Open waits
// for.
TEST_F(ZjxxlrViewTest, AMappingThatFailsToLoadIsTold) {
  // Scripted before Open, because the mapping is loaded while the view comes up.
  service->Script().Load({{"LoadAgencyInsuranceTypes", {{"result", false}, {"error", "超时"}}}}, "zjxxlr", {});
  Open();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"初始化社保经办机构险种类型对照关系失败。"});
  // The record dialog then finds no agency and does not open.
  driver.Click(*view->btnAdd);
  EXPECT_TRUE(driver.ModalsShown().empty());
}

}  // namespace
}  // namespace velquor
