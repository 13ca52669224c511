// The wage declaration details over the wage services' stand-in: the person and insurance-type layouts,
// the titles, hidden columns and period panel by the declaration's type and the fee switch, the totals
// line, the filters, and the export into the layout's template (read back with python3-openpyxl).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/wage_store.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/njfgz/njfgz_sbjlmx_view.h"
#include "velquor/wage/njfgz_sbjlmx_proxy.h"
#include "velquor/widgets/tests/header_outlines.h"
#include "win/clipboard.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An annual declaration by person with one accepted and one refused person, and a new hire's
// declaration by insurance type with one person in two types.
constexpr char kDetailsScenario[] = R"({"records": [
  {"yblsh": "R0", "declareTime": "2026-07-01 10:00:00", "type": 0, "mode": 0, "state": 5, "employeeCount": 2,
   "periods": "2026-07至2027-06",
   "persons": [
     {"name": "周海燕", "idType": "201", "idNumber": "440305199003121226", "oldWage": 8000, "newWage": 8500,
      "monthFrom": "2026-07", "monthTo": "2027-06", "result": "1"},
     {"name": "吴建国", "idType": "201", "idNumber": "440305198807153317", "oldWage": -1, "newWage": -1,
      "monthFrom": "2026-07", "result": "2", "failReason": "缴费工资低于缴费基数下限"}]},
  {"yblsh": "R1", "declareTime": "2026-12-01 10:00:00", "type": 1, "mode": 1, "state": 5, "employeeCount": 1,
   "types": [
     {"name": "郑小雨", "idType": "201", "idNumber": "440305199512014428", "typeCode": "110", "newWage": 6000,
      "monthFrom": "2026-12", "unitFee": 960, "personalFee": 480, "result": "1"},
     {"name": "郑小雨", "idType": "201", "idNumber": "440305199512014428", "typeCode": "310", "newWage": 6000,
      "monthFrom": "2026-12", "unitFee": 600, "personalFee": 120, "result": "2", "failReason": "险种未参保"}]}]})";

// The same arrangement as in the records' tests: the clock comes before the scopedClock that
// refers to it, and the fixture lists this base before EmployeeViewWorld so that the time is fixed
// before the services are built.
struct DetailsClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

class NjfgzSbjlmxViewTest : public ::testing::Test, public DetailsClock, public velquor::testing::EmployeeViewWorld {
protected:
  NjfgzSbjlmxViewTest() {
    RegisterViewClass(&TfrmNjfgz_sbjlmx::StaticClass(), ViewId(kNjfgzSbjlmxMenuCode));
    services.host.components.wageStore->Load(rtl::ParseJson(kDetailsScenario), "wageServices");
    // The export fills a template, one for each layout, that is looked for below the test's own
    // folder. Both are copied there under the same relative path they have in the resources, so an
    // export never touches the source files.
    for (const char* name : {"新缴费工资申报_人员明细.xlsx", "新缴费工资申报_险种明细.xlsx"}) {
      const std::string relative = std::string("Templates/Export/") + name;
      fs::create_directories(fs::path(services.folder.Path() + "/M7/" + relative).parent_path());
      fs::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/") + relative,
                    services.folder.Path() + "/M7/" + relative, fs::copy_options::overwrite_existing);
    }
  }
  ~NjfgzSbjlmxViewTest() override {
    // The hook is set for the whole program and not on the view. Left in place, it would answer a
    // later test's dialog with this test's path.
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // The serial number in the params selects the record, and the layout follows from that record's
  // mode. As in the records' tests, the view is ready only when tmrInit is off; messages still
  // queued at that point are then handled before a test looks at the grid.
  void Open(const std::string& yblsh) {
    const std::string params = "yblsh=" + yblsh + ";PrevFuncCode=M7300-01-03-02-00";
    view = testing::MenuView<TfrmNjfgz_sbjlmx>(kNjfgzSbjlmxMenuCode, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  // The grid belongs to the layout in use, 9 columns by person or 11 by insurance type. Fetch it
  // again after another Open, because an earlier reference belongs to the freed view.
  grid::TAdvStringGrid& Grid() { return view->Strategy().Grid(); }
  // Answers the file dialog with a path in the test's folder and clicks the button. The path is
  // returned whether or not a file was written, so the caller has to check the message.
  std::string Export(const std::string& name) {
    const std::string file = services.folder.Path() + "/" + name;
    // The path is captured by value because the hook stays set after this function has returned.
    // True means that the user confirmed the dialog.
    vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(file);
      return true;
    });
    driver.Click(*view->btnExport);
    return file;
  }
  json Sheet(const std::string& file) {
    return velquor::testing::ReadSheetWithOpenpyxl(file, services.folder.Path() + "/sheet.json");
  }

  TfrmNjfgz_sbjlmx* view = nullptr;
};

TEST_F(NjfgzSbjlmxViewTest, AnAnnualRecordByPersonShowsItsPeriodAndTotalsAndHidesTheMonthColumns) {
  Open("R0");
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(grid.ColCount(), 9);
  EXPECT_EQ(grid.Cells(3, 0), "上年工资（元）");
  // The month columns are hidden by a width of 0 and not removed, so the status stays in column 7
  // with or without them.
  EXPECT_EQ(grid.ColWidths(5), 0);
  EXPECT_EQ(grid.ColWidths(6), 0);
  EXPECT_TRUE(view->pnlSxny->Visible());
  EXPECT_EQ(view->lblSxnyqz->Caption(), "生效年月起止：2026-07至2027-06");
  EXPECT_EQ(view->lblTotal->Caption(), "2");
  EXPECT_TRUE(view->lblSuccess->Visible());
  EXPECT_TRUE(view->lblFail->Visible());
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  EXPECT_EQ(grid.Cells(0, 1), "周海燕");
  EXPECT_EQ(grid.Cells(1, 1), "居民身份证");
  EXPECT_EQ(grid.Cells(3, 1), "8,000.00");
  EXPECT_EQ(grid.Cells(4, 1), "8,500.00");
  EXPECT_EQ(grid.Cells(7, 1), "成功");
  // Both wages of this person are -1 in the scenario, yet they look different: a missing former
  // wage gives dashes, a missing new one an empty cell.
  EXPECT_EQ(grid.Cells(3, 2), "--");  // no former wage
  EXPECT_EQ(grid.Cells(4, 2), "");    // no new wage
  EXPECT_EQ(grid.Cells(7, 2), "失败");
  // A failed status shows its reason as hint and, clicked, in a box.
  std::string hint;
  // The grid's events take the row before the column, the reverse of Cells: this is row 2, column
  // 7, the failed status.
  grid.OnGetCellHint(&grid, 2, 7, hint);
  EXPECT_EQ(hint, "缴费工资低于缴费基数下限");
  grid.OnClickCell(&grid, 2, 7);
  EXPECT_EQ(LastBox(), "缴费工资低于缴费基数下限");
  // Emptied first, so that the failed row's text cannot be mistaken for a hint of the accepted
  // row.
  hint.clear();
  grid.OnGetCellHint(&grid, 1, 7, hint);
  EXPECT_EQ(hint, "");
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_sbjlmx.png");
}

TEST_F(NjfgzSbjlmxViewTest, TheConditionPanelHasTwoFramesExpandedAndOneFolded) {
  Open("R0");
  // The helper leaves the panel folded, which is why the caption checked next is the one that
  // offers to expand it.
  testing::ExpectHeaderFramesFold(driver, *view->pnlTop, *view->lblExpand, 50, M7_BIN_DIR "/wage_sbjlmx_header.png");
  EXPECT_EQ(view->lblExpand->Caption(), "展开查询条件");
}

// A paste into the name or id-number filter replaces the whole text with the trimmed clipboard text.
TEST_F(NjfgzSbjlmxViewTest, APasteReplacesAFilterWithTheTrimmedClipboardText) {
  Open("R0");
  for (const char* edit : {"edtXm", "edtZjhm"}) {
    SCOPED_TRACE(edit);
    auto* box = dynamic_cast<controls::TNuvEdit*>(view->FindComponent(edit));
    ASSERT_NE(box, nullptr);
    // Text already in the box shows that the paste replaces it; inserted at the caret, the result
    // would still contain "吴".
    box->SetText("吴");
    // The spaces in front and the line break behind are what copying from a document or a sheet
    // can bring along; both must be gone afterwards.
    win::SetClipboardText("  4403051988\r\n");
    driver.PressKey(*view, edit, 'V', vcl::TShiftState{vcl::ssCtrl});
    EXPECT_EQ(box->Text(), "4403051988");
  }
}

TEST_F(NjfgzSbjlmxViewTest, FiltersNarrowThePageAndThePlaceholderIsNeverSent) {
  Open("R0");
  driver.Pick(*view, "cbbZt", "失败");
  driver.Click(*view->btnSearch);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(0, 1), "吴建国");
  std::string idNumber;
  // Asks for the value a query would use, which has to be empty although the edit's own text is
  // the placeholder.
  view->Condition().GetIdNumberFilter(idNumber);
  EXPECT_EQ(idNumber, "");  // the edit shows "支持模糊查询"
  // The reset also has to clear the status "失败", or the accepted person searched for next would be
  // filtered out.
  driver.Click(*view->btnReset);
  EXPECT_EQ(view->edtZjhm->Text(), "支持模糊查询");
  // A part of the number is enough: 440305199003121226 contains "1226", and the other person's
  // 440305198807153317 does not.
  view->edtZjhm->SetText("1226");
  driver.Click(*view->btnSearch);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共1条记录");
  EXPECT_EQ(Grid().Cells(0, 1), "周海燕");
}

TEST_F(NjfgzSbjlmxViewTest, TheExportWritesNumbersDeletesTheMonthColumnsAndNeverReplacesAFile) {
  Open("R0");
  const std::string file = Export("明细.xlsx");
  EXPECT_EQ(LastBox(), "导出成功。");
  const json rows = Sheet(file);
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 3u);
  // Seven titles for a grid of nine columns: the two hidden month columns are deleted from the
  // sheet, so the status moves from index 7 to index 5.
  EXPECT_EQ(rows[0], rtl::ParseJson(R"(["姓名", "证件类型", "证件号码", "上年工资（元）", "新缴费工资（元）", "状态", "失败原因"])"));
  // The wages are the numbers 8000 and 8500, not the grid's text "8,000.00". The id number stays
  // text, because a spreadsheet number keeps only about 15 digits and this one has 18.
  EXPECT_EQ(rows[1], rtl::ParseJson(R"(["周海燕", "居民身份证", "440305199003121226", 8000, 8500, "成功", null])"));
  // Both missing wages are empty cells here, even the former one that the grid shows as "--".
  EXPECT_EQ(rows[2],
            rtl::ParseJson(R"(["吴建国", "居民身份证", "440305198807153317", null, null, "失败", "缴费工资低于缴费基数下限"])"));
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // Only the owner may read or write the file; group and others have no rights.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The same name again is refused and the file is left as it was.
  const auto written = fs::last_write_time(file);
  const auto size = fs::file_size(file);
  Export("明细.xlsx");
  EXPECT_EQ(LastBox(), "[" + file + "]已经存在，请选择其他文件名。");
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_EQ(fs::last_write_time(file), written);
}

TEST_F(NjfgzSbjlmxViewTest, ARecordByTypeShowsElevenColumnsAndItsFeesOnlyWithTheSwitch) {
  Open("R1");
  grid::TAdvStringGrid& grid = Grid();
  EXPECT_EQ(grid.ColCount(), 11);
  EXPECT_FALSE(view->pnlSxny->Visible());
  EXPECT_EQ(grid.ColWidths(5), 100);  // a new hire's declaration shows its months
  // Columns 7 and 8 hold the two fees. They are hidden because ENABLE_JFGZ_FEXD is not yet set,
  // although the record has amounts for both.
  EXPECT_EQ(grid.ColWidths(7), 0);
  EXPECT_EQ(grid.ColWidths(8), 0);
  EXPECT_EQ(grid.Cells(3, 1), "企业职工基本养老保险");
  EXPECT_EQ(grid.Cells(4, 1), "6,000.00");
  EXPECT_EQ(grid.Cells(9, 2), "失败");
  // The totals count entries, not persons: the one person is declared in two types, one accepted
  // and one refused, which gives 2, 1 and 1.
  EXPECT_EQ(view->lblTotal->Caption(), "2");
  EXPECT_EQ(view->lblSuccess->Caption(), "1");
  EXPECT_EQ(view->lblFail->Caption(), "1");

  const std::string file = Export("险种.xlsx");
  EXPECT_EQ(LastBox(), "导出成功。");
  json rows = Sheet(file);
  ASSERT_EQ(rows.size(), 3u);
  // Nine titles from eleven columns: the months are kept this time and the two hidden fee columns
  // are left out.
  EXPECT_EQ(rows[0], rtl::ParseJson(R"(["姓名", "证件类型", "证件号码", "险种", "新缴费工资（元）", "生效年月起", "生效年月止",
                                     "状态", "失败原因"])"));
  EXPECT_EQ(rows[1][4], 6000);

  view->Free();
  view = nullptr;
  // Set before the view is opened again, since the fee columns are laid out for the switch as it
  // stands when the record is loaded.
  syspzxx->xtcs["ENABLE_JFGZ_FEXD"] = "Y";
  Open("R1");
  EXPECT_EQ(Grid().ColWidths(7), 160);
  EXPECT_EQ(Grid().Cells(7, 1), "960.00");
  rows = Sheet(Export("险种费额.xlsx"));
  // Another file name than before, because an export refuses a path that already exists.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][7], "费额（单位缴纳）");
  // With the fees shown, no column is deleted and the sheet's indexes match the grid's. A fee is
  // written as the text "480.00", unlike the wage, which is a number.
  EXPECT_EQ(rows[1][8], "480.00");
}

TEST_F(NjfgzSbjlmxViewTest, ASerialNumberWithoutARecordShowsAnEmptyPersonListThatExportsNothing) {
  Open("NONE");
  // With no record there is no mode to choose the layout by, and the person layout with its 9
  // columns is used.
  EXPECT_EQ(Grid().ColCount(), 9);
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  EXPECT_EQ(view->lblTotal->Caption(), "0");
  EXPECT_FALSE(view->lblSuccess->Visible());
  EXPECT_FALSE(view->lblFail->Visible());
  Export("空.xlsx");
  const auto messages = services.TakeMessages();
  // Must hold before the next line, where size() - 2 is unsigned and would wrap round to a huge
  // index with fewer than two messages.
  ASSERT_GE(messages.size(), 2u);
  // The reason comes first and the general failure after it. Counting from the end leaves room for
  // earlier messages.
  EXPECT_EQ(messages[messages.size() - 2], "没有数据可以导出");
  EXPECT_EQ(messages.back(), "导出失败。");
}

}  // namespace
}  // namespace velquor
