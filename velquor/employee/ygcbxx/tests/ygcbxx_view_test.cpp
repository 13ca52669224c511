// The employee insurance list: keys asked once and rows per page, ticks per insurance type, the export
// (selected, all pages, existing target), the detail and group clicks, the assignment import and the
// update reminder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "common/tests/unused_kjywr_service.h"
#include "common/intf/kjywr_service_intf.h"
#include "controls/pop_menu_control.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_company_service.h"
#include "host/ui_service.h"
#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/ygcbxx_mx_dialog.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/employee/ygcbxx_rows.h"
#include "velquor/employee/ygcbxx/ygcbxx_view.h"
#include "velquor/core/tests/employee_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// n employees E001..; every third has a code the company lacks ("999").
json ListEmployees(int count) {
  // Everything about an employee follows from its number i. E006 holds 110, 210 and 999 because 6
  // is even and divisible by three, while E005 holds 110 alone. Tests work out expected ticks,
  // genders and numbers from this, so a changed rule here breaks their literals.
  json employees = json::array();
  for (int i = 1; i <= count; ++i) {
    char key[16];
    // Padding to three digits keeps the keys in the same order as text and as numbers up to E999.
    std::snprintf(key, sizeof key, "E%03d", i);
    json xz = json::array({"110"});
    if (i % 2 == 0) xz.push_back("210");
    if (i % 3 == 0) xz.push_back("999");
    // The suffix 10 + i % 90 stays between 10 and 99, so the document number has 18 digits
    // throughout: E001 ends in 11 and E004 in 14. From the 91st employee on the numbers repeat, so
    // a test that searches by number needs a short list.
    employees.push_back({{"ygdjxh", key}, {"xm", std::string("职工") + key}, {"xb", i % 2 ? "1" : "2"},
                         {"zjlxDm", "201"}, {"zjhm", "4403011990010100" + std::to_string(10 + i % 90)},
                         {"dwbhs", "DW001"}, {"xzList", xz}, {"fzid", -1},
                         {"registrations", json::array({{{"dwsbbm", "DW001"}, {"dwsbbm_mc", "DW001"}, {"ygsbbm", "P"},
                                                         {"sbjbjgdm", "440305000"}, {"xzlx_dm", "110"},
                                                         {"ksjfrq", "2019-01"}, {"tzjfrq", "2099-12"}}})}});
  }
  return employees;
}

// The clock goes first, so that the services and views made after it run on it.
struct YgcbxxClock {
  // Must stay declared before the scoped clock, which is built from it and has to be destroyed
  // first.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
};

// Bases are constructed in the order listed here, so the virtual clock is installed before
// EmployeeViewWorld builds its services and is taken away only after they are gone. Swapping the
// two bases would undo that.
class YgcbxxViewTest : public ::testing::Test, public YgcbxxClock, public velquor::testing::EmployeeViewWorld {
protected:
  YgcbxxViewTest() {
    // MenuView looks the form up by its menu code, so the class has to be registered before Open.
    RegisterViewClass(&TfrmYgcbxx::StaticClass(), ViewId(kYgcbxxMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    // These three types give the list its three tick columns, in this order. The 999 that
    // ListEmployees hands out is left out on purpose, so it stays an unknown code.
    companyService->Script().Load(rtl::ParseJson(R"({"GetInsuranceTypes": {"out": {"list": ["110", "210", "310"]}},
                                                   "GetUnitNumbers": {"out": {"list": ["DW001", "DW002"]}}})"),
                                  "companyService", {});
  }
  ~YgcbxxViewTest() override {
    // The file dialog hook is global and would otherwise answer dialogs of later tests.
    vcl::SetFileDialogHook(nullptr);
    // The view goes before the host protocol is finalized. The pointer is null when Open never ran
    // or when a test has already freed the view itself.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // Loads the employees first, since showing the view starts its queries. A failed assertion in
  // here leaves only this helper, not the test that called it.
  void Open(int employees, int pageSize) {
    services.host.employees->LoadEmployees(ListEmployees(employees));
    view = testing::MenuView<TfrmYgcbxx>(kYgcbxxMenuCode);
    ASSERT_NE(view, nullptr);
    view->FPageSize = pageSize;
    view->SetBounds(0, 0, 1400, 700);
    // Queued before Show because the data update opens as a modal form during it; the empty
    // handler leaves that form to finish alone.
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the data update runs by itself
    view->Show();
    // The reminder timer being enabled is taken as the sign that the view has finished opening.
    ASSERT_TRUE(driver.WaitUntil([&] { return view->tmrUpdateRemind->Enabled(); }, 5000));
  }
  void AnswerFile(const std::string& path) {
    // The path is captured by value because the hook outlives this call. It answers each later
    // file dialog with the same path until it is replaced or cleared, and returning true stands
    // for the user confirming.
    vcl::SetFileDialogHook([path](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(path);
      return true;
    });
  }

  rtl::ComPtr<velquor::testing::MemoryGroupService> groups = rtl::MakeCom<velquor::testing::MemoryGroupService>();
  TfrmYgcbxx* view = nullptr;
};

TEST_F(YgcbxxViewTest, KeysAreAskedOnceAndEachPageFetchesOnlyItsRows) {
  Open(120, 50);
  EXPECT_EQ(view->Keys().size(), 120u);
  view->GotoPage(3);
  // With 120 keys and 50 rows per page, page 3 starts at the 101st key and holds the last 20. The
  // final request therefore begins with 'E101' and has 19 commas between its 20 keys.
  const auto requests = services.host.employees->RowRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().substr(0, 6), "'E101'");
  EXPECT_EQ(std::count(requests.back().begin(), requests.back().end(), ','), 19);
  EXPECT_EQ(view->PageRows().size(), 20u);
  // Going to another page must work from the keys already held, so the key query and its
  // preparation still count one each after the page change.
  const auto asked = services.host.employees->RecordsAsked();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "QueryEmployeeKeys"), 1);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "Prepare"), 1);
}

TEST_F(YgcbxxViewTest, ColumnsFollowTheCompanysTypesAndUnknownCodesGetNoTick) {
  Open(6, 50);
  grid::TAdvStringGrid& grid = *view->Grid();
  // Columns 0 to 6 are fixed, 7 to 9 are the company's types, 10 is the detail column and 11 the
  // group column.
  EXPECT_EQ(grid.ColCount(), 7 + 3 + 2);
  EXPECT_EQ(grid.Cells(1, 0), "姓名");
  EXPECT_EQ(grid.Cells(view->DetailColumn(), 0), "操作");
  // Row 0 is the title, so row 6 shows E006, whose even number makes it 女 and gives it the 210
  // tick.
  EXPECT_EQ(grid.Cells(1, 6), "职工E006");
  EXPECT_EQ(grid.Cells(2, 6), "女");
  EXPECT_EQ(grid.Cells(3, 6), "居民身份证");
  EXPECT_EQ(grid.Cells(view->DetailColumn(), 6), "详情");
  EXPECT_EQ(grid.Cells(view->DetailColumn() + 1, 6), "分组");
  EXPECT_TRUE(view->Ticked(7, 6));   // 110
  EXPECT_TRUE(view->Ticked(8, 6));   // 210
  EXPECT_FALSE(view->Ticked(9, 6));  // 310 not held; 999 has no column
  // E005 has an odd number and so no 210.
  EXPECT_FALSE(view->Ticked(8, 5));
  vcl::RenderToPng(*view, M7_BIN_DIR "/ygcbxx_list.png");
}

// The view's own cell lines: a bottom and a right line under and beside every data cell, none between
// "详情" and "分组"; the title cells get theirs only while the list is empty (its one data row hidden).
TEST_F(YgcbxxViewTest, TheTitleCellsHaveLinesOnlyWhileTheListIsEmpty) {
  const vcl::TColor line(13885144);
  const vcl::TColor title(15789033);
  struct LinesCase {
    int employees;
    int row;
    bool detailColumn;  // else column 1
    vcl::TColor right;
  };
  const LinesCase cases[] = {{0, 0, false, line}, {0, 0, true, line}, {2, 0, false, title},
                             {2, 1, false, line}, {2, 1, true, vcl::clWhite}};
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.employees) + " employees, row " + std::to_string(c.row) +
                 (c.detailColumn ? ", 详情" : ", 姓名"));
    // Each case opens a fresh view, because the number of employees decides whether the title
    // cells get lines.
    Open(c.employees, 50);
    grid::TAdvStringGrid& grid = *view->Grid();
    const vcl::TRect cell = grid.CellRect(c.detailColumn ? view->DetailColumn() : 1, c.row);
    const vcl::Surface picture = vcl::RenderToSurface(*view);
    // Takes the last pixel column of the cell at half its height, which is where the right line is
    // drawn. The point goes through screen coordinates because the picture covers the whole view
    // and the cell rectangle is relative to the grid.
    const vcl::TPoint edge = view->ScreenToClient(grid.ClientToScreen({cell.Right - 1, (cell.Top + cell.Bottom) / 2}));
    EXPECT_EQ(picture.Pixel(edge.X, edge.Y), c.right);
    view->Free();
    // Cleared so that the fixture's destructor does not free the same view again.
    view = nullptr;
  }
}

TEST_F(YgcbxxViewTest, ExportWritesEveryKeyAcrossPagesAndRefusesAnExistingFile) {
  // Seven employees at five per page make two pages, so an export of everything has to fetch
  // beyond the rows on screen.
  Open(7, 5);
  const std::string target = services.folder.Path() + "/职工参保信息表.xlsx";
  auto book = office::NewWorkbook();
  book->AddSheet("Sheet1");
  std::string error;
  // Export copies the generic template to the target before filling it, so the template must exist
  // in the M7 folder first.
  const std::string folder = services.folder.Path() + "/M7/Templates/Export";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(book->SaveAs(folder + "/通用导出模板.xlsx", error)) << error;

  // Nothing is ticked, so the refusal comes before any file dialog opens and no answer is needed
  // yet.
  view->ExportClicked(true);
  EXPECT_EQ(LastBox(), "导出失败：请先选择要导出的职工。");
  AnswerFile(target);
  view->ExportClicked(false);
  EXPECT_EQ(LastBox(), "导出成功。");
  auto written = office::OpenWorkbook(target, error);
  ASSERT_NE(written, nullptr) << error;
  office::Sheet& sheet = *written->GetSheet(0);
  EXPECT_EQ(sheet.LastUsedRow(), 7);  // all seven, not the page of five
  EXPECT_EQ(sheet.CellText(0, 0), "姓名");
  // CellText takes the column first, then the row. The sheet has no check box column, so 110 is
  // column 6 and 210 column 7: E002 has both marks, E001 none for 210.
  EXPECT_EQ(sheet.CellText(6, 2), "√");
  EXPECT_EQ(sheet.CellText(7, 2), "√");
  EXPECT_EQ(sheet.CellText(7, 1), "");
  // Masking with all permission bits proves that group and others get no access to the exported
  // file.
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The hook still answers with the same path, which now exists. The message names the file
  // without its folder.
  view->ExportClicked(false);
  EXPECT_EQ(LastBox(), "导出失败：[职工参保信息表.xlsx]已经存在，请选择其他文件名");

  // Ticks E002 alone, so the second export has one row under the title.
  view->Grid()->SetCheckBoxState(0, 2, true);
  const std::string chosen = services.folder.Path() + "/选中.xlsx";
  AnswerFile(chosen);
  view->ExportClicked(true);
  EXPECT_EQ(LastBox(), "导出成功。");
  EXPECT_EQ(office::OpenWorkbook(chosen, error)->GetSheet(0)->LastUsedRow(), 1);
}

TEST_F(YgcbxxViewTest, TheDetailOpensWithTheEmployeesRegistrations) {
  Open(2, 50);
  // The handler is queued before the click, since the detail is modal and the click returns only
  // once it is closed.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& detail = dynamic_cast<TfrmYgcbxxMx&>(form);
    // The dialog fills its labels after it has opened, so the checks wait for the name to appear.
    ASSERT_TRUE(driver.WaitUntil([&] { return !detail.lblXm->Caption().empty(); }, 5000));
    EXPECT_EQ(detail.lblXm->Caption(), "职工E002");
    EXPECT_EQ(detail.Grid().Cells(5, 1), "2019-01");
    detail.btnCloseClick(nullptr);
  });
  view->CellClicked(view->DetailColumn(), 2);
  // Shows that the handler was used; without this the test would pass even if no dialog had
  // opened.
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
}

TEST_F(YgcbxxViewTest, AssignmentsImportReportsCountsAndTheReminderShowsTheHint) {
  Open(3, 50);
  const std::string file = services.folder.Path() + "/assign.xlsx";
  auto book = office::NewWorkbook();
  office::Sheet& sheet = *book->AddSheet("分组");
  sheet.SetCellText(0, 0, "姓名");
  // The first row carries the name and number of E001 and a known group path. The second has only
  // a name that matches nobody, which gives the expected 2 rows read and 1 imported.
  sheet.SetCellText(0, 1, "职工E001");
  sheet.SetCellText(2, 1, "440301199001010011");
  sheet.SetCellText(3, 1, "销售部");
  sheet.SetCellText(0, 2, "无此人");
  std::string error;
  ASSERT_TRUE(book->SaveAs(file, error)) << error;
  // The service must know the path 销售部 before the import, and the name of group 5 so that the
  // refreshed list can show it in column 5.
  services.host.employees->LoadScenario(rtl::ParseJson(R"({"employeeService": {
      "groupPaths": {"销售部": {"id": 5, "idPath": ",5,"}}, "groupNames": {"5": "销售部"}}})"));
  AnswerFile(file);
  view->ImportAssignments();
  EXPECT_EQ(LastBox(), "共 2 条数据，成功导入 1 条数据。\r\n可打开导入文件，查询导入错误信息。");
  EXPECT_EQ(view->Grid()->Cells(5, 1), "销售部");

  AnswerFile(services.folder.Path() + "/missing.xlsx");
  view->ImportAssignments();
  // Only the prefix is checked, because the rest of the text comes from the service.
  EXPECT_EQ(LastBox().rfind("导入失败：", 0), 0u);

  EXPECT_FALSE(view->pnlHint->Visible());
  // Half an hour passes on the virtual clock, so the reminder falls due without a real wait.
  clock.Advance(30 * 60 * 1000);
  ASSERT_TRUE(driver.WaitUntil([&] { return view->pnlHint->Visible(); }, 5000));
}

// The withholding-agent service's real-time fetch: each fetch recorded; the fetched employee appears.
class RealTimeFetch : public common::testing::UnusedKjywrService {
public:
  explicit RealTimeFetch(host::EmployeeService& employees) : employees_(employees) {}
  bool synSzCbdjyTsjfsshq(const std::string& cxlx, const std::string& zjhm, host::IProgressView*) override {
    fetched.push_back(cxlx + ":" + zjhm);
    // Replaces the three employees of the test with four, so the query repeated after the fetch
    // finds E004.
    employees_.LoadEmployees(ListEmployees(4));
    return true;
  }
  std::vector<std::string> fetched;

private:
  host::EmployeeService& employees_;
};

TEST_F(YgcbxxViewTest, ANumberWithoutMatchesIsFetchedNowOnceAndQueriedAgain) {
  Open(3, 50);
  auto fetch = rtl::MakeCom<RealTimeFetch>(*services.host.employees);
  services.library->Register(common::IKjywrService::IID, fetch.Get());
  view->edtZjhm->SetText("440301199001010014");  // E004, not held yet
  driver.OnNextModal([](vcl::TCustomForm&) {});  // the data update after the fetch
  syspzxx->xtcs["ENABLE_CBDJSSHQ"] = "N";
  // With the switch at N the empty result stands: nothing is fetched and the export stays
  // disabled.
  view->btnSearchClick(nullptr);
  EXPECT_TRUE(fetch->fetched.empty());
  EXPECT_FALSE(view->ppExport().Enabled());
  syspzxx->xtcs["ENABLE_CBDJSSHQ"] = "Y";
  view->btnSearchClick(nullptr);
  // One entry proves a single fetch, even though the query ran again after it.
  EXPECT_EQ(fetch->fetched, std::vector<std::string>{"2:440301199001010014"});
  EXPECT_EQ(view->Keys().size(), 1u);
  EXPECT_TRUE(view->ppExport().Enabled());
}

TEST(YgcbxxRowsTest, KeysAreQuotedWithInnerQuotesDoubled) {
  const json keys = json::array({"A1", "O'B", "C3"});
  EXPECT_EQ(QuotedKeyList(keys, 0, 3), "'A1','O''B','C3'");
  // An end beyond the last key is cut to the keys there are, and a start at the end gives an empty
  // text.
  EXPECT_EQ(QuotedKeyList(keys, 1, 9), "'O''B','C3'");
  EXPECT_EQ(QuotedKeyList(keys, 3, 3), "");
  // The result holds positions in the type list, not flags, in the order of the employee's own
  // codes: 210 gives 1, 999 is skipped and 110 gives 0.
  EXPECT_EQ(TickColumns(json{{"xzList", {"210", "999", "110"}}}, {"110", "210"}), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace velquor
