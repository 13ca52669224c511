// The employees' undeclared-details dialog over the scripted manager and company service: the two header
// rows by the company's insurance types, the load and first search, the month checks, the unit filter and
// the export through the manager into a copy of the template under a name not taken yet.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

// One month serves as both ends of the period. The reduction is fixed at 1 and the amount due is
// the payable less 1, so 100 gives 99, and a summed reduction equals the number of rows summed.
nlohmann::json YclDetailRow(const std::string& xm, const std::string& ssq, double yjfe) {
  return {{"xm", xm}, {"sfzjlxDm", "201"}, {"sfzjhm", "4403" + xm}, {"ssqq", ssq}, {"ssqz", ssq},
          {"yjfe", yjfe}, {"jmfe", 1}, {"ybtfe", yjfe - 1}};
}

nlohmann::json YclItemRow(const std::string& dwbh, const std::string& xzlx, const nlohmann::json& details) {
  nlohmann::json row = testing::DeclItemRow(dwbh, "2026-05", "G", 1000, 160);
  row["xzlxDm"] = xzlx;
  row["hasZgmx"] = true;
  row["sbrymx"] = details;
  return row;
}

class AllYclZgmxTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  // The types 110 and 310 give the grid its two groups of amount columns; the items below use the
  // same two types and the same two units.
  AllYclZgmxTest() {
    companyService->Script().Load({{"GetXzlxList", {{"out", {{"list", {"110", "310"}}}}}},
                                   {"GetAllDwbhList", {{"out", {{"list", {"DW001", "DW002"}}}}}},
                                   {"GetSbjbjgList", {{"result", true}, {"out", {{"list", {"440305000"}}}}}}},
                                  "companyService", {});
    // Zhang has 100 in DW001 and 7 in DW002 under type 110, and 20 under 310; Li has 50 under 110,
    // in the later month. json::array keeps a single detail row a list of one.
    Script({{"items",
             {YclItemRow("DW001", "110", {YclDetailRow("张三", "2026-05", 100), YclDetailRow("李四", "2026-06", 50)}),
              YclItemRow("DW002", "110", nlohmann::json::array({YclDetailRow("张三", "2026-05", 7)})),
              YclItemRow("DW001", "310", nlohmann::json::array({YclDetailRow("张三", "2026-05", 20)}))}},
            {"NewZgmxQuery", {{"out", {{"query", {{"kind", "zgmx"}}}}}}},
            {"QueryZgmx", {{"out", {{"rows", {{{"xm", "张三"}}}}}}}},
            {"ExportZgmx", {{"result", true}}}});
  }

  // The answer to the modal form is set before the dialog is shown, because ShowAllYclZgmx returns
  // only after the action has run and closed the form. The flag catches a dialog that never came
  // up.
  void WithDialog(const std::function<void(TFrmAllYclZgmx&)>& action) {
    bool shown = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      auto& dialog = dynamic_cast<TFrmAllYclZgmx&>(form);
      // The action may start only after the first search has filled the grid; until then the
      // caption counts 0 records.
      driver.WaitUntil([&] { return dialog.lblPageRecCount->Caption() != "共0条记录"; }, 2000);
      action(dialog);
      dialog.btn_CloseClick(nullptr);
    });
    ShowAllYclZgmx();
    EXPECT_TRUE(shown);
  }

  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
};

TEST_F(AllYclZgmxTest, EmployeesShowTheirAmountsPerInsuranceTypeUnderTwoHeaderRows) {
  WithDialog([&](TFrmAllYclZgmx& dialog) {
    grid::TAdvStringGrid& grid = *dialog.Grid();
    // Six employee columns and three amount columns for each of the two types: 6 + 2 * 3 = 12.
    EXPECT_EQ(grid.ColCount(), 12);
    EXPECT_EQ(grid.CellSpan(0, 0).X, 6);
    EXPECT_EQ(grid.CellSpan(6, 0).X, 3);
    EXPECT_EQ(grid.Cells(6, 0), "企业职工基本养老保险");
    EXPECT_EQ(grid.Cells(3, 1), "证件号码");
    EXPECT_EQ(grid.Cells(11, 1), "应补(退)费额(元)");
    EXPECT_EQ(dialog.lblPageRecCount->Caption(), "共2条记录");
    // Two header rows and one row for each of the two employees, so the first employee is in row
    // 2.
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 2), "张三");
    EXPECT_EQ(grid.Cells(0, 2), "1");
    EXPECT_EQ(grid.Cells(2, 2), "居民身份证");
    // Zhang's type 110 amounts are summed over both units, 100 + 7; the reduction in the next
    // column is 1 + 1.
    EXPECT_EQ(grid.Cells(6, 2), "107.00");
    EXPECT_EQ(grid.Cells(7, 2), "2.00");
    EXPECT_EQ(grid.Cells(9, 2), "20.00");
    // Li has no details of type 310, which shows as an empty cell and not as 0.00.
    EXPECT_EQ(grid.Cells(9, 3), "");
    EXPECT_TRUE(dialog.btnExport->Enabled());

    // The unit filter leaves Zhang's amounts of DW002 only and drops Li.
    dialog.cbbDwbh->SetItemIndex(2);
    dialog.btnSearchClick(nullptr);
    EXPECT_EQ(dialog.lblPageRecCount->Caption(), "共1条记录");
    EXPECT_EQ(grid.Cells(6, 2), "7.00");
    EXPECT_EQ(grid.Cells(9, 2), "");
    EXPECT_EQ(dialog.Query()["dwbh"], "DW002");
    EXPECT_EQ(dialog.Query()["kind"], "zgmx");
  });
  EXPECT_EQ(companyService->Script().Journal()->CallsOf("ICompanyService.GetAllDwbhList")[0].arguments,
            rtl::ParseJson(R"(["14403050000","",""])"));
}

TEST_F(AllYclZgmxTest, OneMonthAloneOrMonthsTheWrongWayRoundAreRefusedAndTheGridStays) {
  struct YclMonthCase {
    std::string from, to, warning;
  };
  // The refused cases come first because they expect the unfiltered two records; the accepted one
  // narrows the grid to Li, whose only month is 2026-06. Equal months are a valid range.
  const YclMonthCase cases[] = {
      {"", "2026-05", "请选择费款所属期起"},
      {"2026-05", "", "请选择费款所属期止"},
      {"2026-06", "2026-05", "费款所属期起不能大于费款所属期止"},
      {"2026-06", "2026-06", ""},
  };
  WithDialog([&](TFrmAllYclZgmx& dialog) {
    // Reading the messages also empties them, so each case below sees its own warning only.
    Messages();
    for (const YclMonthCase& c : cases) {
      dialog.dtSsqq->SetText(c.from);
      dialog.dtSsqz->SetText(c.to);
      dialog.btnSearchClick(nullptr);
      if (c.warning.empty()) {
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(dialog.lblPageRecCount->Caption(), "共1条记录");
        EXPECT_EQ(dialog.Grid()->Cells(1, 2), "李四");
      } else {
        EXPECT_EQ(Messages(), std::vector<std::string>{c.warning});
        EXPECT_EQ(dialog.lblPageRecCount->Caption(), "共2条记录") << c.from << c.to;
      }
    }
  });
}

TEST_F(AllYclZgmxTest, TheExportNeedsTheTemplateAndWritesThroughTheManagerUnderAFreeName) {
  const std::string taken = output.File("职工未申报明细.xlsx");
  // A file under the wanted name, whose content is compared at the end to show that the export
  // left it alone.
  std::ofstream(taken) << "kept";
  std::string folder;
  WithDialog([&](TFrmAllYclZgmx& dialog) {
    Messages();
    // The template is not installed yet, so this press only tells the missing file; no file name
    // has been prepared for it.
    dialog.btnExportClick(nullptr);
    common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
    std::filesystem::create_directories(folder + "Templates/Export");
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                               folder + "Templates/Export/通用导出模板.xlsx");
    // The upper-case ending is written as ".xlsx", and since that name is taken the export goes to
    // "(1)".
    files.Choose(output.File("职工未申报明细.XLSX"));
    dialog.btnExportClick(nullptr);
    EXPECT_TRUE(dialog.btnExport->Enabled());
  });
  const std::string written = output.File("职工未申报明细(1).xlsx");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"缺少模板文件：" + folder + "Templates/Export/通用导出模板.xlsx",
                                                  "导出成功，文件为：" + written}));
  const auto exports = manager_calls("ExportZgmx");
  // One call for two presses: the press without a template never reached the manager.
  ASSERT_EQ(exports.size(), 1u);
  EXPECT_EQ(exports[0].arguments[0], written);
  // The rows handed over are those QueryZgmx answered, Zhang alone, and not the grid's rows, which
  // also hold Li.
  EXPECT_EQ(exports[0].arguments[1], rtl::ParseJson(R"([{"xm":"张三"}])"));
  EXPECT_EQ(manager_calls("QueryZgmx")[0].arguments[0]["kind"], "zgmx");
  std::ifstream kept(taken);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  EXPECT_TRUE(std::filesystem::exists(written));
}

}  // namespace
}  // namespace velquor
