// The four reminder list dialogs: the pending matters merged per matter with the earliest date, the
// special-category changes numbered across tax offices, the debit states, the manager's failure closing
// the dialog, and the exports (a refused existing file, a free "(1)" name, every row read back).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_home_host.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/home/reminders/cached_list_dlg.h"
#include "velquor/home/reminders/reminder_detail_dlg.h"
#include "velquor/home/reminders/reminder_detail_rows.h"
#include "velquor/home/reminders/reminder_dialogs.h"
#include "velquor/widgets/data_grid_view.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Agency, type and period are fixed, so two of these are the same matter exactly when unit number
// and kind agree. The entry date is not part of that identity.
json Matter(const std::string& dwsbbm, const std::string& lrrq, const std::string& jklx = "01") {
  return {{"jklx", jklx},        {"sbjbjg_dm", "144030500"}, {"dwsbbm", dwsbbm}, {"xzlx_dm", "110"},
          {"fkssqq", "2023-01-01"}, {"fkssqz", "2023-01-31"}, {"lrrq", lrrq}};
}

// Name and numbers are built from the person's key; type, category and validity are equal
// throughout, so the sort order depends on that key alone.
json Change(const std::string& ygdjxh, const std::string& swjgdm) {
  return {{"ygdjxh", ygdjxh}, {"swjgdm", swjgdm}, {"xm", "职工" + ygdjxh}, {"zjlx", "201"}, {"zjhm", "4403" + ygdjxh},
          {"rybh", "R" + ygdjxh}, {"xzlx_dm", "110"}, {"cbrytslb_dm", "01"}, {"yxqq", "2024-01-01"},
          {"yxqz", "2024-12-31"}};
}

TEST(PendingMatterRowsTest, OneRowPerMatterWithTheEarliestDateAndOnlyRegisteredUnits) {
  // DW9 is not registered and drops out. The three DW1 records of kind "01" merge into one with
  // the earliest of 05-02, 04-01 and 06-01, although they are not adjacent here. Kind "02" is a
  // matter of its own, and its 03-15 puts it first.
  const json records = json::array({Matter("DW1", "2023-05-02"), Matter("DW9", "2023-01-01"),
                                     Matter("DW1", "2023-04-01"), Matter("DW1", "2023-03-15", "02"),
                                     Matter("DW1", "2023-06-01")});
  const json rows = PendingMatterRows(records, {"DW1_144030500"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["jklx"], "02");
  EXPECT_EQ(rows[0]["lrrq"], "2023-03-15");
  EXPECT_EQ(rows[1]["jklx"], "01");
  EXPECT_EQ(rows[1]["lrrq"], "2023-04-01");
  // With no registration nothing can match, and input that is no array gives an empty list instead
  // of an exception.
  EXPECT_TRUE(PendingMatterRows(records, {}).empty());
  EXPECT_TRUE(PendingMatterRows(json("x"), {"DW1_144030500"}).empty());
}

TEST(CategoryChangeRowsTest, OtherTaxOfficesLeaveGapsInTheSerials) {
  // Given in the order 5, 2, 1, 4, 3 so that numbering before sorting would show. Sorted, persons
  // 2 and 4 belong to the other office, which leaves the serials 1, 3 and 5.
  const json records = json::array({Change("5", "14403050000"), Change("2", "99999999999"), Change("1", "14403050000"),
                                    Change("4", "99999999999"), Change("3", "14403050000")});
  std::vector<int> serials;
  std::vector<std::string> people;
  for (const auto& [serial, record] : CategoryChangeRows(records, "14403050000")) {
    serials.push_back(serial);
    people.push_back(record["ygdjxh"]);
  }
  EXPECT_EQ(serials, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(people, (std::vector<std::string>{"1", "3", "5"}));
}

TEST(DebitStateTextTest, OnlyStateTwoIsAFailedDebit) {
  // Blanks around the code are ignored; a state other than "02" gives an empty text.
  EXPECT_EQ(DebitStateText(" 02 "), "扣款失败");
  EXPECT_EQ(DebitStateText("02"), "扣款失败");
  EXPECT_EQ(DebitStateText("01"), "");
  EXPECT_EQ(DebitStateText(""), "");
  EXPECT_EQ(PendingMatterKindText("01"), "已申报未入库");
  EXPECT_EQ(PendingMatterKindText("02"), "退费未办结");
  EXPECT_EQ(PendingMatterKindText("03"), "");
}

// Runs the dialogs against scripted host services. The constructor registers them in the library
// before a test opens a dialog; each test then loads the answers it needs, and the journal keeps
// the calls made.
class ReminderListDialogsTest : public ::testing::Test, public testing::EmployeeViewWorld {
protected:
  ReminderListDialogsTest() {
    services.library->Register(host::IReminderDetails::IID, home.reminderDetails.Get());
    services.library->Register(host::ICompanyUnitFacts::IID, home.company.Get());
    services.library->Register(host::IEmployeeUnitHooks::IID, home.employees.Get());
  }
  void InstallExportTemplate() {
    const fs::path target = fs::path(services.folder.Path()) / "M7/Templates/Export/通用导出模板.xlsx";
    fs::create_directories(target.parent_path());
    fs::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", target,
                  fs::copy_options::overwrite_existing);
  }
  // Opens the reminder's dialog and runs the steps once it has loaded; whether it was still open then.
  bool Open(const std::string& funcCode, const std::string& param, const std::function<void(vcl::TCustomForm&)>& steps) {
    bool open = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      // The detail dialogs load through a message posted after they show; a failing one closes itself.
      driver.WaitUntil([&] { return form.ModalResult() != vcl::mrNone; }, 300);
      // Read before the steps run, because they may close the form themselves.
      open = form.ModalResult() == vcl::mrNone;
      if (open) steps(form);
      // Without this the modal call would not return. A form that already has a result is on its
      // way out and is left alone.
      if (form.ModalResult() == vcl::mrNone) form.Close();
    });
    EXPECT_TRUE(OpenReminderDialog(funcCode, param));
    return open;
  }
  // Includes hidden or empty columns as they are, so an index into the result equals the grid's
  // column number.
  static std::vector<std::string> Row(grid::TAdvStringGrid& grid, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cells(col, row));
    return cells;
  }
  std::string Scratch(const std::string& name) const { return services.folder.Path() + "/" + name; }

  // MakeHomeHost needs the journal, which the base class has already built by now; the constructor
  // body in turn relies on this reference being set.
  host::ScriptedHomeHost& home = host::MakeHomeHost(journal);
  vcl::driver::TFileDialogAnswers files;
};

TEST_F(ReminderListDialogsTest, PendingMattersShowMergedAndExportUnderAFreeName) {
  InstallExportTemplate();
  home.reminderDetails->Script().Load(
      json{{"GetReminderDetails", {{"result", true}, {"out", {{"list", json::array({Matter("DW1", "2023-05-02"),
                                                                                      Matter("DW1", "2023-04-01"),
                                                                                      Matter("DW9", "2023-01-01")})}}}}}},
      "reminderDetails", {});
  // Only DW1 is registered with this agency, so the DW9 record above must not reach the grid.
  home.company->Script().Load(json{{"GetRegistrationKeys", {{"out", {{"codes", json::array({"DW1_144030500"})}}}}}},
                              "companyService", {});
  const std::string target = Scratch("单位代办信息.xlsx");
  ASSERT_TRUE(Open("dwztdbxx_tx", "djxh=1;", [&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmDwztdbxx&>(form);
    // The title row and one merged matter. A failing ASSERT leaves only this lambda, after which
    // Open still closes the form.
    ASSERT_EQ(dialog.Grid()->RowCount(), 2);
    EXPECT_EQ(Row(*dialog.Grid(), 1)[0], "1");
    EXPECT_EQ(Row(*dialog.Grid(), 1)[1], "已申报未入库");
    EXPECT_EQ(Row(*dialog.Grid(), 1)[3], "DW1");
    EXPECT_EQ(Row(*dialog.Grid(), 1)[7], "2023-04-01");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/dwztdbxx.png");
    files.Choose(target);
    dialog.btnExportClick(nullptr);
    // The same name without its extension: ".xlsx" is added, the file from the first export is
    // found, and the copy goes to "(1)" instead of being refused.
    files.Choose(Scratch("单位代办信息"));
    dialog.btnExportClick(nullptr);
  }));
  // The reminder's parameter must reach the manager unchanged.
  EXPECT_EQ(journal->CallsOf("IHdsbMgr.GetReminderDetails").at(0).arguments, json::array({"djxh=1;"}));
  EXPECT_EQ(files.Asked().front().fileName, "单位代办信息.xlsx");
  EXPECT_EQ(LastBox(), "导出成功：" + Scratch("单位代办信息(1).xlsx"));
  const json first = testing::ReadSheetWithOpenpyxl(target, Scratch("first.json"));
  const json second = testing::ReadSheetWithOpenpyxl(Scratch("单位代办信息(1).xlsx"), Scratch("second.json"));
  ASSERT_FALSE(first.is_null());
  // Both exports come from the same grid, so the copy must match the first file cell for cell.
  EXPECT_EQ(first, second);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0][1], "代办事项");
  EXPECT_EQ(first[1][7], "2023-04-01");
}

TEST_F(ReminderListDialogsTest, CategoryChangesOfTheUnitsOfficeKeepTheirSerials) {
  json records = json::array();
  // Persons 2 and 4 go to the other tax office, leaving three rows and the title row.
  for (int i = 1; i <= 5; ++i) records.push_back(Change(std::to_string(i), i % 2 == 0 ? "99999999999" : "14403050000"));
  home.reminderDetails->Script().Load(json{{"GetReminderDetails", {{"result", true}, {"out", {{"list", records}}}}}},
                                      "reminderDetails", {});
  ASSERT_TRUE(Open("ygcbrytslbbg_tx", "p", [&](vcl::TCustomForm& form) {
    auto& grid = *dynamic_cast<TFrmYgcbrytlsbBgxx&>(form).Grid();
    ASSERT_EQ(grid.RowCount(), 4);
    // Joins the serial cells of the three rows: "1", "3" and "5" read "135".
    EXPECT_EQ(grid.Cells(0, 1) + grid.Cells(0, 2) + grid.Cells(0, 3), "135");
    EXPECT_EQ(grid.Cells(7, 1), "2024-01-01~2024-12-31");
    vcl::RenderToPng(form, M7_BIN_DIR "/ygcbrytslb_bgxx.png");
  }));
}

TEST_F(ReminderListDialogsTest, TheManagersFailureIsShownAndTheDialogClosesItself) {
  home.reminderDetails->Script().Load(json{{"GetReminderDetails", {{"result", false}, {"error", "查询失败"}}}},
                                      "reminderDetails", {});
  // The steps are empty because they must not run: the dialog has closed itself by the time Open
  // looks at it.
  EXPECT_FALSE(Open("dwztdbxx_tx", "", [](vcl::TCustomForm&) {}));
  EXPECT_EQ(LastBox(), "查询失败");
}

TEST_F(ReminderListDialogsTest, FailedDebitsListAndExportIntoANewFileOnly) {
  InstallExportTemplate();
  home.employees->Script().Load(
      json{{"GetCachedList",
            {{"out", {{"list", json::array({{{"djxh", "10114403"}, {"nsrmc", "甲公司"}, {"nsrsbh", "9144"}, {"fkssqq", "2024-01-01"},
                                    {"fkssqz", "2024-01-31"}, {"clzt", " 02 "}},
                                   {{"djxh", "10114404"}, {"clzt", "01"}}})}}}}}},
      "employeeUnitHooks", {});
  const std::string target = Scratch("debits.xlsx");
  ASSERT_TRUE(Open("pksb_tx", "", [&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmPksb4403&>(form);
    grid::TAdvStringGrid& grid = *dialog.fgvList->Grid();
    EXPECT_EQ(grid.Cells(6, 1), "扣款失败");
    EXPECT_EQ(grid.Cells(6, 2), "");
    vcl::RenderToPng(dialog, M7_BIN_DIR "/pksb4403.png");
    files.Choose(Scratch("debits.txt"));  // the extension becomes .xlsx
    dialog.btnExportClick(nullptr);
    EXPECT_EQ(LastBox(), "导出成功。");
    // The export above was saved as debits.xlsx, which is this very target. Unlike the detail
    // dialogs, this one refuses an existing file and does not look for a free name.
    files.Choose(target);
    dialog.btnExportClick(nullptr);
    EXPECT_EQ(LastBox(), "[" + target + "]已经存在，请选择其他文件名");
  }));
  // The dialog asks the host for its list by this key, and the scripted answer does not depend on
  // it, so the key is checked here.
  EXPECT_EQ(journal->CallsOf("IEmployeeService.GetCachedList").at(0).arguments, json::array({"pksbList"}));
  const json rows = testing::ReadSheetWithOpenpyxl(target, Scratch("rows.json"));
  // The title row and both debits; the refused second export must have left the first file as it
  // was.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][6], "批扣处理状态");
  EXPECT_EQ(rows[1][2], "甲公司");
  EXPECT_EQ(rows[1][6], "扣款失败");
}

TEST_F(ReminderListDialogsTest, WithoutTheTemplateTheExportSaysWhichFileIsMissing) {
  home.employees->Script().Load(json{{"GetCachedList", {{"out", {{"list", json::array({{{"xm", "张三"}, {"sex", "1"}}})}}}}}},
                                "employeeUnitHooks", {});
  Open("ltxry_tx", "", [&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmLtxryxx&>(form);
    // The sex code "1" is shown as text, which also proves that the list was loaded before the
    // export is tried.
    EXPECT_EQ(dialog.fgvList->Grid()->Cells(4, 1), "男");
    std::string error;
    EXPECT_FALSE(dialog.ExportToFile(Scratch("x.xlsx"), error));
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix. The folder in the path changes from run to run, hence only the file name at its end
    // is looked for.
    EXPECT_EQ(error.rfind("缺少文件：\"", 0), 0u);
    EXPECT_NE(error.find("通用导出模板.xlsx\""), std::string::npos);
  });
}

}  // namespace
}  // namespace velquor
