// The batched declaration's add/export dialog: the input checks before any call (equal periods pass),
// the found employees' items grouped in walk order, adding every item of an employee with a ticked row
// after the caller's check, the export with the last successful query's condition and each employee
// once from row 6 (read back by openpyxl), and the view querying its list again after a cancel.

#include <filesystem>

#include <gtest/gtest.h>

#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/declaration/fpsb/fpsb_export_dialog.h"
#include "velquor/declaration/fpsb/tests/fpsb_view_world.h"
#include "velquor/core/tests/openpyxl_sheet.h"

namespace velquor {
namespace {

// The key is made from the name, so two lines for "B" both carry "K-B" and count as one employee
// even when their groups differ. The add and export tests depend on this.
nlohmann::json FoundLine(const std::string& employee, const std::string& group, const std::string& ssqq) {
  nlohmann::json line = testing::FpsbLine(employee, ssqq, group);
  line["zgKey"] = "K-" + employee;
  return line;
}

class FpsbExportDialogTest : public testing::FpsbViewWorld {
protected:
  // Shows the dialog; the action runs while it is shown, then it is cancelled unless it closed itself.
  rtl::ComPtr<host::IFpsbItems> WithDialog(const std::function<void(TfrmFpsbExport&)>& action,
                                           std::function<bool()> check = nullptr) {
    bool shown = false;
    // The action must be queued before ShowFpsbExport, which does not return until the dialog
    // closes. The captured locals outlive the callback for the same reason.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      auto& dialog = dynamic_cast<TfrmFpsbExport&>(form);
      action(dialog);
      // A dialog that is still open has no modal result yet and must be cancelled, or
      // ShowFpsbExport would never return. After a successful add the result is already mrOk and
      // has to stay.
      if (form.ModalResult() == vcl::mrNone) dialog.btnCancel->Click();
    });
    rtl::ComPtr<host::IFpsbItems> selection;
    ShowFpsbExport(selection, std::move(check));
    // Without this check a dialog that never appeared would pass unnoticed, since none of the
    // action's expectations would have run.
    EXPECT_TRUE(shown);
    return selection;
  }
  // Writes straight into the controls, including the two period edits whose input is disabled for
  // a user. The agency and the levy item are list indexes, where 0 stands for nothing chosen.
  static void Fill(TfrmFpsbExport& dialog, int agency, const std::string& unit, int item, const std::string& ssqq,
                   const std::string& ssqz) {
    dialog.cbbSbjbjg->SetItemIndex(agency);
    dialog.isDwbh->SetText(unit);
    dialog.cbbZsxm->SetItemIndex(item);
    dialog.dtFkssqq->SetText(ssqq);
    dialog.dtFkssqz->SetText(ssqz);
  }
  static void FillValid(TfrmFpsbExport& dialog) { Fill(dialog, 1, "DW001", 1, "2024-05", "2024-06"); }
  // Employees found by the query, their lines found with undeclared items.
  void Answer(const std::vector<nlohmann::json>& found, const nlohmann::json& notFound = nlohmann::json::array()) {
    // The first query's answer lists one employee per found line and then those without items, so
    // five found and one not found make six. A name with two lines is listed twice under the same
    // key.
    nlohmann::json employees = nlohmann::json::array();
    for (const auto& line : found) employees.push_back({{"zgKey", line["zgKey"]}});
    for (const auto& other : notFound) employees.push_back(other);
    fpsb->Script().Load({{"QueryZgxx", {{"out", {{"employees", employees}}}}},
                         {"QueryZgWsbxx", {{"out", {{"found", found}, {"notFound", notFound}}}}}},
                        "fpsbIntf", {});
  }
  static void Tick(TfrmFpsbExport& dialog, int row) { grid::testing::ClickCellCentre(*dialog.Grid(), 0, row); }
  // Joins the name column below the header into one string, so row order can be compared at a
  // glance: "ACBED" is five rows, and an empty string means no data rows.
  static std::string GridNames(TfrmFpsbExport& dialog) {
    std::string names;
    for (int row = 1; row < dialog.Grid()->RowCount(); ++row) names += dialog.Grid()->Cells(2, row);
    return names;
  }
  // The journal covers the whole test, so the count includes calls made by earlier steps.
  size_t ManagerCalls(const std::string& operation) const { return journal->CallsOf("IFpsbIntf." + operation).size(); }

  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
};

// Each case spoils one input and keeps the others valid, so the expected message points to exactly
// one check.
struct FpsbInputCase {
  const char* name;
  int agency;
  const char* unit;
  int item;
  const char* ssqq;
  const char* ssqz;
  const char* message;
};

TEST_F(FpsbExportDialogTest, EachMissingInputIsRefusedBeforeAnyCallAndEqualPeriodsPass) {
  const FpsbInputCase cases[] = {
      {"no agency", 0, "DW001", 1, "2024-05", "2024-05", "社保经办机构不能为空。"},
      {"unit left at 请选择", 1, "请选择", 1, "2024-05", "2024-05", "单位编号不能为空。"},
      {"blank unit", 1, "  ", 1, "2024-05", "2024-05", "单位编号不能为空。"},
      {"no levy item", 1, "DW001", 0, "2024-05", "2024-05", "征收项目不能为空。"},
      {"no period end", 1, "DW001", 1, "2024-05", "", "费款所属期不能为空。"},
      {"start after end", 1, "DW001", 1, "2024-06", "2024-05", "费款所属期起不能大于费款所属期止，请检查。"},
  };
  Answer({FoundLine("A", "g1", "2024-05")});
  WithDialog([&](TfrmFpsbExport& dialog) {
    // The periods come from the calendar; nothing is typed into them.
    EXPECT_FALSE(dialog.dtFkssqq->EditControl().Enabled());
    EXPECT_FALSE(dialog.dtFkssqz->EditControl().Enabled());
    for (const FpsbInputCase& c : cases) {
      SCOPED_TRACE(c.name);
      Fill(dialog, c.agency, c.unit, c.item, c.ssqq, c.ssqz);
      // Reading the messages also clears them, so the comparison below sees only what this search
      // has shown.
      Messages();
      dialog.btnSearchClick(nullptr);
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
      // The count stays 0 through all the cases, which proves that the checks run before the
      // manager is reached.
      EXPECT_EQ(ManagerCalls("QueryZgxx"), 0u);
    }
    // Equal periods must pass, as only a start later than the end is refused. The blanks around
    // the unit must be trimmed, and the journal below shows "DW001" reaching the manager.
    Fill(dialog, 1, " DW001 ", 1, "2024-05", "2024-05");
    dialog.btnSearchClick(nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(GridNames(dialog), "A");
  });
  ASSERT_EQ(ManagerCalls("QueryZgxx"), 1u);
  EXPECT_EQ(journal->CallsOf("IFpsbIntf.QueryZgxx")[0].arguments[0],
            rtl::ParseJson(R"({"sbjbjgdm":"440305000","dwsbbm":"DW001","zsxm_dm":"10201",
                                      "fkssqq":"2024-05","fkssqz":"2024-05"})"));
  EXPECT_EQ(journal->CallsOf("IFpsbIntf.QueryZgWsbxx")[0].arguments[0], "14403050000");
}

TEST_F(FpsbExportDialogTest, TheItemsAreGroupedInWalkOrderAndTheNotFoundQuestionCanStop) {
  // Keys agree apart from case; each later match is exchanged to just behind its group.
  Answer({FoundLine("A", "g1", "2024-05"), FoundLine("B", "g2", "2024-05"), FoundLine("C", "G1", "2024-06"),
          FoundLine("D", "g3", "2024-05"), FoundLine("E", "g2", "2024-06")},
         {{{"zgKey", "K-X"}}});
  // One answer for each search: the first goes on with the employees found, the second declines.
  services.host.ui->QueueAnswer(host::kAnswerYes);
  services.host.ui->QueueAnswer(host::kAnswerNo);
  WithDialog([&](TfrmFpsbExport& dialog) {
    FillValid(dialog);
    Messages();
    dialog.btnSearchClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "本次共查询6条职工数据，其中1条职工不存在未申报的社保费信息，5条职工存在未申报的社保费信息，"
                              "是否继续处理成功的职工数据？"});
    // A opens g1 and C, whose key is G1, is exchanged with B, giving A C B D E. B then opens g2
    // and E is exchanged with D, giving A C B E D.
    EXPECT_EQ(GridNames(dialog), "ACBED");
    // A and C share rows 1 and 2, B and E share rows 3 and 4, so the merged check box cells start
    // at rows 1 and 3. D stands alone in row 5.
    EXPECT_TRUE(dialog.Grid()->IsMergedCell(0, 1));
    EXPECT_TRUE(dialog.Grid()->IsMergedCell(0, 3));
    EXPECT_EQ(dialog.Grid()->FixedRows(), 1);
    EXPECT_FALSE(dialog.btnAdd->Enabled());
    // Row 2 is the second row of the merged block of A and C, so a click there must work as well
    // as one on the block's first row.
    Tick(dialog, 2);
    EXPECT_TRUE(dialog.btnAdd->Enabled());
    EXPECT_TRUE(dialog.btnExport->Enabled());

    dialog.btnSearchClick(nullptr);  // declined: the grid stays empty
    EXPECT_EQ(GridNames(dialog), "");
    // The header is fixed only while there are rows below it: it was 1 after the first search and
    // falls back to 0 here.
    EXPECT_EQ(dialog.Grid()->FixedRows(), 0);
  });
}

TEST_F(FpsbExportDialogTest, NothingFoundOrAFailedQueryIsToldAndShowsNoRows) {
  WithDialog([&](TfrmFpsbExport& dialog) {
    FillValid(dialog);
    // The three searches share one dialog, and each loads its own answer first. A failed query
    // shows the manager's own text, while an empty result and a result without undeclared items
    // have separate messages.
    fpsb->Script().Load({{"QueryZgxx", {{"result", false}, {"error", "查询超时"}}}}, "fpsbIntf", {});
    Messages();
    dialog.btnSearchClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"查询超时"});
    Answer({});
    dialog.btnSearchClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"查询不到符合条件的职工信息。"});
    // One employee is known but has nothing undeclared. With nobody left to go on with, this is a
    // plain notice and not the question asked when some are found.
    Answer({}, {{{"zgKey", "K-X"}}});
    dialog.btnSearchClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"本次查询的职工不存在未申报的社保费信息，请检查。"});
    EXPECT_EQ(GridNames(dialog), "");
  });
}

TEST_F(FpsbExportDialogTest, AddingTakesEveryItemOfAnEmployeeWithATickedRowAfterTheCallersCheck) {
  // B's lines lie in different groups, so ticking one does not tick the other. Both being added
  // can then only come from matching the employee.
  nlohmann::json b1 = FoundLine("B", "g1", "2024-05"), b2 = FoundLine("B", "g2", "2024-06");
  Answer({FoundLine("A", "g0", "2024-05"), b1, b2});
  bool allowed = false;
  int asked = 0;
  // The check captures allowed by reference, so the test can turn a refusal into consent while the
  // dialog is still open.
  auto check = [&] {
    ++asked;
    return allowed;
  };
  rtl::ComPtr<host::IFpsbItems> selection = WithDialog(
      [&](TfrmFpsbExport& dialog) {
        FillValid(dialog);
        dialog.btnSearchClick(nullptr);
        Messages();
        dialog.btnAddClick(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{"请选择需要添加的职工数据。"});
        // An empty selection is refused before the caller's check, so the user is not asked about
        // replacing a list for nothing.
        EXPECT_EQ(asked, 0);
        Tick(dialog, 2);  // one of B's two rows
        dialog.btnAddClick(nullptr);
        EXPECT_EQ(asked, 1);
        // A refusal adds nothing and leaves the dialog open with its ticks, so the next click can
        // succeed without ticking again.
        EXPECT_EQ(ManagerCalls("AddToFpsbList"), 0u);
        allowed = true;
        dialog.btnAddClick(nullptr);
        EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
      },
      check);
  // Only row 2 was ticked, yet both of B's items are kept, in the order of the grid. A had no
  // ticked row and is left out.
  ASSERT_EQ(fpsb->KeptList().size(), 2u);
  EXPECT_EQ(fpsb->KeptList()[0]["ssqq"], "2024-05");
  EXPECT_EQ(fpsb->KeptList()[1]["ssqq"], "2024-06");
  EXPECT_EQ(fpsb->KeptList()[1]["xm"], "B");
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetCount(), 1);
}

TEST_F(FpsbExportDialogTest, TheExportWritesTheLastQuerysConditionAndEachTickedEmployeeOnceFromRowSix) {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  const std::filesystem::path exportTemplate = folder + "Templates/Export/单位社保费职工分批申报_导出模板.xlsx";
  // copy_file does not create missing folders, so the template's folder has to exist first.
  std::filesystem::create_directories(exportTemplate.parent_path());
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/单位社保费职工分批申报_导出模板.xlsx",
                             exportTemplate);
  Answer({FoundLine("A", "g0", "2024-05"), FoundLine("B", "g1", "2024-05"), FoundLine("B", "g2", "2024-06")});
  const std::string target = output.File("分批.xlsx");
  const std::string unwritable = target + "/再次.xlsx";  // under a file: no copy can be made there
  WithDialog([&](TfrmFpsbExport& dialog) {
    FillValid(dialog);
    dialog.btnSearchClick(nullptr);
    // The controls now disagree with the rows on show. The sheet must still carry agency
    // 440305000, unit DW001 and 2024-05 to 2024-06, because the export uses the condition of the
    // last successful query.
    Fill(dialog, 2, "DW002", 1, "2023-01", "2023-02");  // changed, not queried
    Messages();
    dialog.btnExportClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"请选择需要导出的职工数据。"});
    // The rows are ticked in the order 3, 1, 2, while the sheet must list A before B. B's two
    // ticked rows must give one line.
    Tick(dialog, 3);
    Tick(dialog, 1);
    Tick(dialog, 2);
    files.Choose(target);
    dialog.btnExportClick(nullptr);
    files.Choose(target);
    dialog.btnExportClick(nullptr);
    files.Choose(unwritable);
    dialog.btnExportClick(nullptr);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"导出成功。", "[" + target + "]已经存在，请选择其他文件名",
                                                  "[" + unwritable + "]导出失败。"}));
  const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(target, output.File("dump.json"));
  // The array counts from 0, so reading sheet[7] needs at least 8 entries. The assertion stops the
  // test before an index could run past the end.
  ASSERT_GE(sheet.size(), 8u);
  EXPECT_EQ(sheet[1][1], "440305000|深圳市社会保险基金管理局南山分局");
  EXPECT_EQ(sheet[2][1], "DW001");
  EXPECT_EQ(sheet[3][1], "10201|企业职工基本养老保险费");
  EXPECT_EQ(sheet[4][1], "2024-05");
  EXPECT_EQ(sheet[4][2], "2024-06");
  EXPECT_EQ(sheet[6], nlohmann::json({"居民身份证", "ID-A", "A"}));
  EXPECT_EQ(sheet[7], nlohmann::json({"居民身份证", "ID-B", "B"}));
  // B must not appear a second time: either the sheet ends after its line or the next row has no
  // document number. The size is tested first, so sheet[8] is read only when it exists.
  EXPECT_TRUE(sheet.size() == 8u || sheet[8][1].is_null());
}

TEST_F(FpsbExportDialogTest, TheViewQueriesItsListAgainAfterTheDialogIsCancelled) {
  OpenFpsb();
  // The count is taken after opening, because the view's first load has already queried once.
  // Exactly one more query must follow the cancelled dialog.
  const size_t queries = Queries().size();
  driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TfrmFpsbExport&>(form).btnCancel->Click(); });
  fpsbView->btnExportClick(nullptr);
  EXPECT_EQ(Queries().size(), queries + 1);
  EXPECT_EQ(ManagerCalls("AddToFpsbList"), 0u);
}

}  // namespace
}  // namespace velquor
