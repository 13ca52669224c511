// The employees who stopped paying: the stopped kind asked, a stop date per company type, the condition's
// group, the export of the ticked rows or of every key, the detail in its stopped mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/nuv_edit.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "host/ui_service.h"
#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/employee/tzjf_ygxx/tzjf_ygxx_view.h"
#include "velquor/employee/ygcbxx_mx_dialog.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/employee/ygcbxx_rows.h"

namespace velquor {
namespace {

using nlohmann::json;

// n stopped employees S001.., each stopped in 110; the even ones also in 999, a type the company lacks;
// one employee who still pays.
json StoppedEmployees(int count) {
  json employees = json::array();
  for (int i = 1; i <= count; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "S%03d", i);
    // The sum 1 + i % 9 stays between 1 and 9, so the fixed "0" before it gives a two-digit month:
    // S002 stops in 2024-03, S007 in 2024-08, S009 in 2024-01.
    json stopped = json::array({{{"xzlx_dm", "110"}, {"max_tzjfrq", "2024-0" + std::to_string(1 + i % 9)}}});
    if (i % 2 == 0) stopped.push_back({{"xzlx_dm", "999"}, {"max_tzjfrq", "2023-12"}});
    employees.push_back({{"ygdjxh", key}, {"xm", std::string("停保") + key}, {"xb", "1"}, {"zjlxDm", "201"},
                         {"zjhm", "44030119800101" + std::to_string(1000 + i)}, {"dwbhs", "DW001"},
                         {"xzList", {"110"}}, {"stoppedXzList", stopped}, {"fzid", -1},
                         {"registrations", json::array({{{"dwsbbm", "DW001"}, {"dwsbbm_mc", "DW001"}, {"ygsbbm", "P"},
                                                         {"sbjbjgdm", "440305000"}, {"xzlx_dm", "110"},
                                                         {"ksjfrq", "2019-01"}, {"tzjfrq", "2024-02"}}})}});
  }
  employees.push_back({{"ygdjxh", "PAYS"}, {"xm", "在职"}, {"zjlxDm", "201"}, {"zjhm", "1"}, {"xzList", {"110"}}});
  return employees;
}

// A base of the fixture rather than a member, so that the virtual clock is installed before
// EmployeeViewWorld is constructed and stays until after it is destroyed. clock must come before
// scopedClock, which refers to it.
struct TzjfClock {
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
};

class TzjfYgxxViewTest : public ::testing::Test, public TzjfClock, public velquor::testing::EmployeeViewWorld {
protected:
  // Services and scripted answers must be in place before Open, because FormCreate reads the
  // insurance types and fills the unit numbers once. The two types 110 and 210 give the grid its
  // two stop date columns.
  TzjfYgxxViewTest() {
    RegisterViewClass(&TFrmTzjfYgxx::StaticClass(), ViewId(kTzjfYgxxMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    companyService->Script().Load(rtl::ParseJson(R"({"GetInsuranceTypes": {"out": {"list": ["110", "210"]}},
                                                   "GetUnitNumbers": {"out": {"list": ["DW001"]}}})"),
                                  "companyService", {});
  }
  // The dialog hook would outlive the fixture, so it is cleared for the next test. The view goes
  // before the host protocol is finalized and, as this body runs ahead of the base destructors,
  // while the services of the world still exist.
  ~TzjfYgxxViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  void Open(int employees, int pageSize) {
    services.host.employees->LoadEmployees(StoppedEmployees(employees));
    view = testing::MenuView<TFrmTzjfYgxx>(kTzjfYgxxMenuCode);
    ASSERT_NE(view, nullptr);
    // Set before Show, because FormShow posts the message that starts the first query, and that
    // query pages by FPageSize.
    view->FPageSize = pageSize;
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->Keys().empty(); }, 5000));
  }
  void AnswerFile(const std::string& path) {
    // path is captured by value because the hook outlives this call; it goes on giving the same
    // answer until replaced.
    vcl::SetFileDialogHook([path](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(path);
      return true;
    });
  }
  void MakeTemplate() {
    auto book = office::NewWorkbook();
    book->AddSheet("Sheet1");
    std::string error;
    const std::string folder = services.folder.Path() + "/M7/Templates/Export";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(book->SaveAs(folder + "/通用导出模板.xlsx", error)) << error;
  }

  rtl::ComPtr<velquor::testing::MemoryGroupService> groups = rtl::MakeCom<velquor::testing::MemoryGroupService>();
  TFrmTzjfYgxx* view = nullptr;
};

TEST_F(TzjfYgxxViewTest, OnlyStoppedEmployeesWithTheStopDateOfEachCompanyType) {
  Open(4, 50);
  EXPECT_EQ(view->Keys().size(), 4u);  // the one who still pays is not listed
  EXPECT_EQ(view->Condition().value("fzid", 0), -1);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共4条记录");
  grid::TAdvStringGrid& grid = *view->Grid();
  EXPECT_EQ(grid.ColCount(), 7 + 2 + 1);
  EXPECT_EQ(grid.Cells(9, 0), "操作");
  EXPECT_EQ(grid.Cells(1, 2), "停保S002");
  EXPECT_EQ(grid.Cells(7, 2), "2024-03");  // 110
  EXPECT_EQ(grid.Cells(8, 2), "— —");      // 210 never held; 999 has no column
  EXPECT_EQ(grid.Cells(9, 2), "详情");
  EXPECT_TRUE(view->ppExport().Enabled());
  vcl::RenderToPng(*view, M7_BIN_DIR "/tzjf_ygxx_list.png");
}

TEST_F(TzjfYgxxViewTest, AnEmptyTypeListLeavesOnlyTheFixedColumnsAndNoMatchKeepsExportOff) {
  // Loaded ahead of Open, since the view asks for the types only in FormCreate and derives its
  // column positions from them. With no types the detail link moves from column 9 to column 7.
  companyService->Script().Load(rtl::ParseJson(R"({"GetInsuranceTypes": {"out": {"list": []}}})"), "companyService", {});
  Open(1, 50);
  EXPECT_EQ(view->Grid()->ColCount(), 8);
  EXPECT_EQ(view->Grid()->Cells(7, 1), "详情");
  view->edtXm->SetText("无此人");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  // Query turns the export off first and returns on an empty key list before the line that turns
  // it on again.
  EXPECT_FALSE(view->ppExport().Enabled());
}

TEST_F(TzjfYgxxViewTest, AllDataReloadsEveryKeyAndSelectedNeedsATick) {
  Open(7, 5);
  MakeTemplate();
  // Nothing is ticked, so the warning comes before a file dialog is opened or a row is fetched.
  view->N1Click(nullptr);
  EXPECT_EQ(LastBox(), "请先选择要导出的职工。");

  const size_t requestsBefore = services.host.employees->RowRequests().size();
  const std::string target = services.folder.Path() + "/停止缴费职工清单.xls";
  AnswerFile(target);
  view->N2Click(nullptr);
  EXPECT_EQ(LastBox(), "导出成功");
  const auto requests = services.host.employees->RowRequests();
  ASSERT_EQ(requests.size(), requestsBefore + 1);
  // Page 1 holds only five of the seven, so the export has to fetch again; six commas separate
  // seven quoted keys.
  EXPECT_EQ(std::count(requests.back().begin(), requests.back().end(), ','), 6);  // all seven keys
  std::string error;
  auto written = office::OpenWorkbook(target + "x", error);
  ASSERT_NE(written, nullptr) << error;
  office::Sheet& sheet = *written->GetSheet(0);
  EXPECT_EQ(sheet.LastUsedRow(), 7);
  // Sheet columns are one lower than grid columns, as the tick column is not exported: the first
  // type is column 7 in the grid and 6 here.
  EXPECT_EQ(sheet.CellText(6, 0), "企业职工基本养老保险");
  EXPECT_EQ(sheet.CellText(0, 7), "停保S007");
  EXPECT_EQ(sheet.CellText(6, 7), "2024-08");
  EXPECT_EQ(sheet.CellText(7, 7), "— —");
  // openpyxl, an independent reader, sees the headers and every employee.
  const json rows = velquor::testing::ReadSheetWithOpenpyxl(target + "x", services.folder.Path() + "/rows.json");
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], (json{"姓名", "性别", "证件类型", "证件号码", "分组", "单位编号", "企业职工基本养老保险",
                           "失业保险"}));
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(rows[i][0], "停保S00" + std::to_string(i));

  // The hook still answers with the same file, which now exists, so the export stops at the copy
  // of the template and overwrites nothing.
  view->N2Click(nullptr);
  EXPECT_EQ(LastBox(), "\"" + target + "x\"已经存在。");

  view->Grid()->SetCheckBoxState(0, 3, true);
  const std::string chosen = services.folder.Path() + "/选中.xlsx";
  AnswerFile(chosen);
  view->N1Click(nullptr);
  EXPECT_EQ(LastBox(), "导出成功");
  auto selected = office::OpenWorkbook(chosen, error);
  ASSERT_NE(selected, nullptr) << error;
  EXPECT_EQ(selected->GetSheet(0)->LastUsedRow(), 1);
  EXPECT_EQ(selected->GetSheet(0)->CellText(0, 1), "停保S003");
}

TEST_F(TzjfYgxxViewTest, TheDetailOpensInTheStoppedMode) {
  Open(2, 50);
  // Queued before the click, as the dialog runs modally inside CellClicked. The zero count of
  // pending answers afterwards proves that the dialog opened and the checks in here ran.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& detail = dynamic_cast<TfrmYgcbxxMx&>(form);
    EXPECT_EQ(detail.Caption(), "停止缴费职工明细");
    detail.btnCloseClick(nullptr);
  });
  view->CellClicked(view->DetailColumn(), 1);
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
}

TEST(TzjfYgxxRowsTest, KeysOutsideLettersAndDigitsAreLeftOutAndStopCellsFollowTheList) {
  const json keys = json::array({"A1", "O'B", "", "C3", 7, "中文"});
  // Only A1 and C3 pass: a key with a quote, an empty key, a number and non-ASCII characters are
  // each dropped without leaving a gap in the list.
  EXPECT_EQ(PlainQuotedKeyList(keys, 0, 6), "'A1','C3'");
  // The end is exclusive: indexes 1 and 2 hold O'B and the empty key, and C3 at index 3 is
  // outside.
  EXPECT_EQ(PlainQuotedKeyList(keys, 1, 3), "");
  const json row = {{"xzList", json::array({{{"xzlx_dm", "110"}, {"max_tzjfrq", "2024-05"}}, "junk"})}};
  EXPECT_EQ(StopDateCell(row, "110"), "2024-05");
  EXPECT_EQ(StopDateCell(row, "210"), "— —");
  EXPECT_EQ(StopDateCell(json{{"xzList", 3}}, "110"), "— —");
}

}  // namespace
}  // namespace velquor
