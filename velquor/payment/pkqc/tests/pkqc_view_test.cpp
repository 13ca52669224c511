// The batch-deduction list view over the scripted manager's store: the rows with their state, void and
// link texts, the condition as keyed and its range check, voiding with the manager's answers, the
// download through the range dialog, and the export read back by xlrd.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "vcl/controls/label.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/xls_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/data_grid_view.h"
#include "velquor/core/save_template_as.h"
#include "velquor/payment/pkqc/pkqc_range_dialog.h"
#include "velquor/payment/pkqc/pkqc_texts.h"
#include "velquor/payment/pkqc/pkqc_view.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/widgets/tests/header_outlines.h"

namespace velquor {
namespace {

// Builds one raw row as the manager stores it. Only the list number, the row number and the two
// state codes vary. The cell and export expectations derive from the fixed values, such as jfbl
// 0.16 shown as 16% and jfjs 10000 shown as 10000.00, so changing one here breaks those tests.
nlohmann::json PkqcRow(const std::string& ysbxh, const std::string& xh, const std::string& pkzt,
                       const std::string& zfbz) {
  return {{"ysbxh", ysbxh},        {"xh", xh},          {"fkssqq", "2026-10-01"}, {"fkssqz", "2026-10-31"},
          {"zsxmDm", "10201"},     {"zspmDm", "102010700"}, {"jfrs", "3"},         {"jfjs", "10000"},
          {"jfbl", "0.16"},        {"jfje", "1600"},     {"kcfe", "0"},          {"ybtfe", "1600"},
          {"pkscsj", "2026-11-02"}, {"zjyxrq", "2026-11-30"}, {"sjly", "01"},       {"dwbh", "DW001"},
          {"sbjbjg", "440305000"}, {"zgswjg", "14403050000"}, {"fkssswjg", "14403050000"}, {"pkzt", pkzt},
          {"zfbz", zfbz}};
}

using testing::ReadXlsWithXlrd;

// The constructor registers the view class and the scripted services before a view exists, so a
// test can still load its own rows or answers ahead of Open.
class PkqcViewTest : public ::testing::Test {
protected:
  PkqcViewTest() {
    RegisterViewClass(&TFrmSbpkqkcx::StaticClass(), ViewId(kPkqcMenuCode));
    world.services.library->Register(host::IHdsbMgr::IID, manager.Get());
    world.services.library->Register(host::ICompanyService::IID, companyService.Get());
    common::ReleaseServiceAccessors();
    companyService->Script().Load({{"GetDwbhStrings", {{"out", {{"list", {"DW001"}}}}}}}, "companyService", {});
    // Y1 row 1 has failed and is live, Y1 row 2 has succeeded, and Y2 row 1 has failed but is
    // already voided by its flag Y. The tests count on this order, since they address the grid
    // rows 1 to 3 directly.
    manager->Load({{"pkqc", {PkqcRow("Y1", "1", "02", ""), PkqcRow("Y1", "2", "01", ""), PkqcRow("Y2", "1", "02", "Y")}}},
                  "hdsbMgr");
  }
  // The body runs before the members are destroyed, so the view is freed and the host protocol
  // finalized while the world and the scripted services still exist. The pointer is null in a test
  // that fails before the view is made.
  ~PkqcViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // The view posts its first load to itself when shown, so the rows arrive only after Show.
  // Waiting for exactly one recorded QueryPkqc call gives the caller a loaded page and a known
  // starting count.
  void Open() {
    view = testing::MenuView<TFrmSbpkqkcx>(kPkqcMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return Calls("QueryPkqc").size() == 1; }, 3000));
  }
  // Reads the journal of calls made so far. To show that a step called nothing, a test compares
  // the counts before and after it.
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.journal->CallsOf("IHdsbMgr." + operation);
  }
  // Finds the column by its field name, so the expectations don't depend on the column order. Row
  // 1 is the first data row.
  std::string Cell(const std::string& field, int row) {
    return view->DataView()->Grid()->Cells(view->DataView()->IndexOfField(field), row);
  }
  std::string Output(const std::string& name) const { return world.services.folder.Path() + "/" + name; }

  // Must stay ahead of the two services, whose initializers take its journal: members are built in
  // the order of their declaration and destroyed in reverse.
  testing::PaymentWorld world;
  rtl::ComPtr<host::ScriptedHdsbMgr> manager = rtl::MakeCom<host::ScriptedHdsbMgr>(world.journal);
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(world.journal);
  vcl::driver::TFileDialogAnswers files;
  TFrmSbpkqkcx* view = nullptr;
};

TEST_F(PkqcViewTest, RowsShowStatesAndOfferVoidingOnlyUnsucceededLiveListsAndTheConditionIsKeyedAsGiven) {
  Open();
  ASSERT_EQ(view->DataView()->GetDataRowCount(), 3);
  EXPECT_EQ(Cell("fkssq", 1), "2026-10-01至2026-10-31");
  EXPECT_EQ(Cell("jfbl", 1), "16%");
  EXPECT_EQ(Cell("jfjs", 1), "10000.00");
  EXPECT_EQ(Cell("sjly", 1), "税务机关");
  EXPECT_EQ(Cell("pkzt", 1), "扣款失败");
  EXPECT_EQ(Cell("zfzt", 3), "已作废");
  // The row key is the raw state code, while the pkzt cell shows its text.
  EXPECT_EQ(view->DataView()->GetRowKey(1), "02");
  // Row 1 can be voided because its deduction failed and it is still live. Row 3 has the same
  // state 02, but its void flag takes the link away.
  EXPECT_EQ(Cell("cz", 1), "作废");
  EXPECT_EQ(Cell("pkzt", 2), "扣款成功");
  EXPECT_EQ(Cell("cz", 3), "");  // voided
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");

  // The month goes into the condition exactly as typed, and the empty end leaves the range open.
  // The fixture rows all cover October 2026, so a start of 2026-11 finds none.
  view->dtFkssqQ->SetText("2026-11");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(view->Condition(), nlohmann::json({{"sFkssqQ", "2026-11"}, {"sFkssqZ", ""}, {"Pkzt", ""},
                                               {"dwsbbm", ""}, {"Sbjbjg", ""}}));
  EXPECT_EQ(view->DataView()->GetDataRowCount(), 0);
  // The range now runs backwards, from 2026-11 to 2026-10. The unchanged call count shows that the
  // search stops at the message without reaching the manager.
  view->dtFkssqZ->SetText("2026-10");
  const size_t queries = Calls("QueryPkqc").size();
  view->btnSearchClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"费款所属期起不能大于费款所属期止。"});
  EXPECT_EQ(Calls("QueryPkqc").size(), queries);
}

TEST_F(PkqcViewTest, TheConditionPanelIsFramedAndFoldsToTheButtonsFrame) {
  Open();
  testing::ExpectHeaderFramesFold(world.driver, *view->pnlTop, *view->lblExpand, 64,
                                  M7_BIN_DIR "/payment_deduction_list_conditions.png");
}

TEST_F(PkqcViewTest, VoidingReportsUnansweredRowsAsFailureAndAMixAsSuccessWithItsFailures) {
  Open();
  // Messages hands over what was shown since its last call and clears it, so this leaves only the
  // texts of the steps that follow.
  world.Messages();
  // A blank and an empty zfclzt both count as no answer. The manager lists row 2 before row 1,
  // while the message has them sorted. With no row voided, the attempt is reported as failed and
  // UpdatePkqcZt isn't called.
  manager->Load({{"ZfPkqc", {{"out", {{"rows", {{{"ysbxh", "Y1"}, {"xh", "2"}, {"zfclzt", " "}},
                                                {{"ysbxh", "Y1"}, {"xh", "1"}, {"zfclzt", ""}}}}}}}}},
                "hdsbMgr");
  // The answer must be queued before VoidRow, which asks its question and goes on within the same
  // call. Here 1 confirms; further down, 2 declines.
  world.services.host.ui->QueueAnswer(1);
  view->VoidRow(1);
  const std::string question = "确定要作废该批扣清册吗？";
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{question, "批扣清册作废失败，失败原因：【失败明细如下：\r\n"
                                                                  "预申报序号：Y1、序号：1：未返回处理结果\r\n"
                                                                  "预申报序号：Y1、序号：2：未返回处理结果】。"}));
  EXPECT_TRUE(Calls("UpdatePkqcZt").empty());

  // One voided row is enough for success: 000 voids row 1, while E keeps row 2 as a failure whose
  // remsg goes into the message.
  manager->Load({{"ZfPkqc", {{"out", {{"rows", {{{"ysbxh", "Y1"}, {"xh", "1"}, {"zfclzt", "000"}},
                                                {{"ysbxh", "Y1"}, {"xh", "2"}, {"zfclzt", "E"}, {"remsg", "已扣款"}}}}}}}}},
                "hdsbMgr");
  world.services.host.ui->QueueAnswer(1);
  view->VoidRow(1);
  EXPECT_EQ(world.Messages(),
            (std::vector<std::string>{question, "作废成功。其中，失败明细如下：\r\n预申报序号[Y1]序号[2]已扣款"}));
  ASSERT_EQ(Calls("UpdatePkqcZt").size(), 1u);
  EXPECT_EQ(Cell("zfzt", 1), "已作废");  // the page queried again
  EXPECT_EQ(Cell("cz", 1), "");

  manager->Load({{"ZfPkqc", {{"result", false}, {"error", "网络中断"}}}}, "hdsbMgr");
  manager->Load({{"pkqc", {PkqcRow("Y3", "1", "00", "")}}}, "hdsbMgr");
  view->btnSearchClick(nullptr);
  // Declining ends the attempt after the question: no failure message follows, although the loaded
  // answer would produce one.
  world.services.host.ui->QueueAnswer(2);
  view->VoidRow(1);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"确定要作废该批扣清册吗？"});
  world.services.host.ui->QueueAnswer(1);
  view->VoidRow(1);
  EXPECT_EQ(world.Messages().back(), "批扣清册作废失败，失败原因：【，失败原因：网络中断】。");
}

TEST_F(PkqcViewTest, RowsOfOneListShareOneVoidLinkButKeepTheirOwnNumbers) {
  // Loaded before Open so that the first page already shows them. The first two rows agree in list
  // and state and form one run, while Y2 stands alone.
  manager->Load({{"pkqc", {PkqcRow("Y1", "1", "02", ""), PkqcRow("Y1", "2", "02", ""), PkqcRow("Y2", "1", "02", "")}}},
                "hdsbMgr");
  Open();
  const grid::TAdvStringGrid& grid = *view->DataView()->Grid();
  const int link = view->DataView()->IndexOfField("cz");
  EXPECT_TRUE(grid.IsMergedCell(link, 1));
  EXPECT_EQ(grid.CellSpan(link, 1).Y, 2);  // rows 1 and 2
  EXPECT_FALSE(grid.IsMergedCell(link, 3));
  // The list's number and void state are keys of the run, yet each row shows them in its own cell.
  for (const char* field : {"ysbxh", "zfzt"}) {
    SCOPED_TRACE(field);
    EXPECT_FALSE(grid.IsMergedCell(view->DataView()->IndexOfField(field), 1));
    EXPECT_EQ(Cell(field, 2), Cell(field, 1));
  }
}

// Calls PkqcVoidResult directly, without a view. The two rows numbered 3 give lines that differ
// only in case, so one remains, in the first spelling. Row 2 with 0 counts as voided and adds no
// line. The expected order is not byte order: the full-width colon has higher UTF-8 bytes than the
// bracket, yet its line comes first.
TEST(PkqcVoidLinesTest, FailureLinesAreSortedAsAStringListAndCountOnceWhateverTheirCase) {
  const nlohmann::json rows = {{{"ysbxh", "Y1"}, {"xh", "3"}, {"zfclzt", "E"}, {"remsg", "Card locked"}},
                               {{"ysbxh", "Y1"}, {"xh", "1"}, {"zfclzt", ""}},
                               {{"ysbxh", "Y1"}, {"xh", "3"}, {"zfclzt", "E"}, {"remsg", "card LOCKED"}},
                               {{"ysbxh", "Y1"}, {"xh", "2"}, {"zfclzt", "0"}}};
  const PkqcVoidOutcome outcome = PkqcVoidResult(rows);
  EXPECT_TRUE(outcome.voided);
  EXPECT_EQ(outcome.reason,
            "失败明细如下：\r\n"
            "预申报序号：Y1、序号：1：未返回处理结果\r\n"
            "预申报序号[Y1]序号[3]Card locked");
}

TEST_F(PkqcViewTest, TheDownloadAsksForARangeSavesTheRowsAndWarnsOfFailedDeductions) {
  Open();
  world.Messages();
  // Registered before the click, because a modal dialog holds its caller until it closes. Three
  // attempts follow: 2026-12 to 2026-11 is refused as reversed, an empty end as incomplete, and
  // 2026-12 to 2026-12 passes as a range of one month. Only the last leads to a SyncPkqc call.
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmDwdpkqcRng&>(form);
    dialog.dtFkssqQ->SetText("2026-12");
    dialog.dtFkssqZ->SetText("2026-11");
    dialog.btnEnterClick(nullptr);
    dialog.dtFkssqZ->SetText("");
    dialog.btnEnterClick(nullptr);
    dialog.dtFkssqZ->SetText("2026-12");
    dialog.btnEnterClick(nullptr);
  });
  // Y9 is in the failed state 02, which brings up the warning. It also joins the three fixture
  // rows, hence four rows in the grid afterwards.
  manager->Load({{"SyncPkqc", {{"out", {{"rows", {PkqcRow("Y9", "1", "02", "")}}}}}}}, "hdsbMgr");
  view->btnSyncClick(nullptr);
  const auto syncs = Calls("SyncPkqc");
  ASSERT_EQ(syncs.size(), 1u);
  EXPECT_EQ(syncs[0].arguments, nlohmann::json({"2026-12", "2026-12"}));
  EXPECT_EQ(world.Messages(),
            (std::vector<std::string>{"费款所属期起不能大于费款所属期止。", "请选择费款所属期范围!",
                                      "查询到本单位存在扣费失败的社保费待批扣信息，建议作废扣费失败的社保费待批扣信息，"
                                      "并在“社保费申报”模块自行申报缴费。"}));
  EXPECT_EQ(view->DataView()->GetDataRowCount(), 4);

  // Confirms without keying anything. The range the dialog opens with is accepted, so the
  // download's failure is the only message.
  world.driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TfrmDwdpkqcRng&>(form).btnEnterClick(nullptr); });
  manager->Load({{"SyncPkqc", {{"result", false}, {"error", "超时"}}}}, "hdsbMgr");
  view->btnSyncClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"单位社保费批扣清册查询失败，失败原因：超时。"});
}

TEST_F(PkqcViewTest, TheExportWritesTheTickedRowsFromTheSecondRowOfACopyOfTheTemplate) {
  Open();
  world.Messages();
  // Nothing is ticked yet, so the export ends with a hint before any file name is asked for.
  view->miSelectedClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"未选择导出的数据，请先勾选列表中需要导出的数据。"});
  EXPECT_TRUE(files.Asked().empty());

  // The template lies beside the module (here the test program), as the plug-in's own Templates folder.
  const std::filesystem::path installed = GetModuleDir() + "Templates/Export/单位社保费批扣清册.xls";
  std::filesystem::create_directories(installed.parent_path());
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/Export/单位社保费批扣清册.xls",
                             installed, std::filesystem::copy_options::overwrite_existing);
  // A shared_ptr runs its deleter even for a null pointer, so this cleans up on every return from
  // the test, a failed ASSERT included. The file goes first, then the folders from the inside out.
  const std::shared_ptr<void> removeTemplate(nullptr, [&](void*) {
    std::error_code ignored;  // the folders go only when nothing else lies in them
    std::filesystem::remove(installed, ignored);
    std::filesystem::remove(installed.parent_path(), ignored);
    std::filesystem::remove(installed.parent_path().parent_path(), ignored);
  });
  // Ticks row 3, the voided Y2 row, in column 0. The workbook should then hold two rows: the
  // template's heading and this one.
  world.driver.ClickCell(*view, "grdData", 0, 3);
  ASSERT_EQ(view->DataView()->GetCheckedCount(), 1);
  files.Choose(Output("清册.xls"));
  view->miSelectedClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"导出成功"});
  const nlohmann::json rows = ReadXlsWithXlrd(Output("清册.xls"), Output("rows.json"));
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "预申报序号");
  // The columns run from index 0 to 20, with the void state and the deduction state last. The
  // cells carry the texts of the grid, 16% and not 0.16.
  ASSERT_EQ(rows[1].size(), 21u);
  EXPECT_EQ(rows[1][0], "Y2");
  EXPECT_EQ(rows[1][2], "2026-10-01至2026-10-31");
  EXPECT_EQ(rows[1][8], "16%");
  EXPECT_EQ(rows[1][19], "已作废");
  EXPECT_EQ(rows[1][20], "扣款失败");

  // Exporting all goes by the searched condition: no row lies in 2030-01 or later, so it fails
  // although a file name stands ready.
  view->dtFkssqQ->SetText("2030-01");
  view->btnSearchClick(nullptr);
  files.Choose(Output("全部.xls"));
  view->miAllClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"导出失败：无数据可以导出"});
}

}  // namespace
}  // namespace velquor
