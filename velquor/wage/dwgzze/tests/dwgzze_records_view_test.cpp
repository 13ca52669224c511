// The unit-total-wage submission records and a submission's details over the manager's stand-in: the
// records' statuses and page condition, fetching the results of the page's records in process, opening
// the details with the record as "param", the details' hint from the unfiltered start only, the views'
// closing without a usable record, and the details' export of every column.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_dwgzze_book.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/dwgzze/dwgzzesbjl_view.h"
#include "velquor/wage/dwgzze/dwgzzesbmx_view.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// R1 is in process: fetching decides one row failed. R2 failed, R3 partly succeeded.
constexpr char kDwgzzeRecords[] = R"({
  "unitNumbers": [{"sbjbjgdm": "440304000", "dwbh": "D001"}, {"sbjbjgdm": "440305000", "dwbh": "D002"}],
  "records": [{"yblsh": "R1", "tjsj": "2026-12-14 09:00:00", "mxjls": 3, "zt": 1, "extra": "kept"},
              {"yblsh": "R2", "tjsj": "2026-12-01 09:00:00", "mxjls": 1, "zt": 4},
              {"yblsh": "R3", "tjsj": "2026-11-20 09:00:00", "mxjls": 2, "zt": 3}],
  "details": {"R1": [
    {"sbjbjgDm": "440304000", "dwbh": "D001", "dwgzze": 120000, "yxqq": "2026-01", "yxqz": "2026-06", "czlx": 1, "sbjg": 1},
    {"sbjbjgDm": "440304000", "dwbh": "D001", "dwgzze": 90000, "yxqq": "2026-07", "yxqz": "2026-12", "czlx": 3, "sbjg": 1,
     "finalSbjg": 3, "finalSbyy": "有效期重叠"},
    {"sbjbjgDm": "440305000", "dwbh": "D002", "dwgzze": 50000, "yxqq": "2026-01", "yxqz": "2026-12", "czlx": 2, "sbjg": 2}]}})";

// Fixes the time at 10:00 on 2026-12-15, the day after R1 was submitted. The clock is declared
// before the scope that refers to it, so it is built first and destroyed last.
struct DwgzzeRecordsClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

// Holds one open view at a time in view, which the destructor frees. A test that frees a view
// itself has to set view to null, or it would be freed twice. Bases are built in the order listed,
// so the fixed clock is in place before the view world is set up and is still there when that is
// torn down.
class DwgzzeRecordsViewTest : public ::testing::Test,
                              public DwgzzeRecordsClock,
                              public velquor::testing::EmployeeViewWorld {
protected:
  DwgzzeRecordsViewTest() {
    RegisterViewClass(&Tfrm_Dwgzzesbjl::StaticClass(), ViewId(kDwgzzesbjlMenuCode));
    RegisterViewClass(&Tfrm_Dwgzzesbmx::StaticClass(), ViewId(kDwgzzesbmxMenuCode));
    // Loaded anew for each test, as each has its own fixture object; the statuses changed by a
    // fetch do not reach the next test.
    host::DwgzzeBookOf(*services.host.components.journal)->Load(rtl::ParseJson(kDwgzzeRecords), "unitTotalWages");
  }
  // This body runs before the bases are destroyed, so the view is freed while the services and the
  // clock it may use still exist.
  ~DwgzzeRecordsViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // Shows the view and waits, for at most 5000 ms, until tmrInit is off, which the views do at the
  // start of their timer handler. Messages are then processed once more, so that a close posted by
  // FormShow or the timer has taken effect before the test looks. View needs a public tmrInit.
  // Null is returned when no view could be opened, and the tests check for it.
  template <class View>
  View* OpenView(const char* code, const std::string& params) {
    auto* opened = testing::MenuView<View>(code, params);
    view = opened;
    if (opened == nullptr) return nullptr;
    opened->SetBounds(0, 0, 1400, 700);
    opened->Show();
    EXPECT_TRUE(driver.WaitUntil([&] { return !opened->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
    return opened;
  }
  // Packs the record under "param" with SetParamValue, the way the records view does when it opens
  // the details.
  Tfrm_Dwgzzesbmx* OpenDetails(const std::string& record) {
    std::string params;
    common::GetIBaseFuncs()->SetParamValue(params, "param", record);
    return OpenView<Tfrm_Dwgzzesbmx>(kDwgzzesbmxMenuCode, params);
  }
  // The tests take [0] as the first call of an operation and back() as the latest.
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("IDwgzzeManager." + operation);
  }
  // Asks the grid's colour handler directly, without painting. The helper takes the column first,
  // like Cells, while the handler takes the row first. The font starts at 3355443, so getting that
  // value back means the handler left the colour alone.
  static vcl::TColor TextColor(grid::TAdvStringGrid& grid, int col, int row) {
    vcl::TBrush brush;
    vcl::TFont font;
    font.SetColor(3355443);
    grid.OnGetCellColor(nullptr, row, col, {}, brush, font);
    return font.Color();
  }

  vcl::TForm* view = nullptr;
};

TEST_F(DwgzzeRecordsViewTest, RecordsShowTheirStatusesWithFailuresInRedAndQueryByPage) {
  auto* records = OpenView<Tfrm_Dwgzzesbjl>(kDwgzzesbjlMenuCode, "");
  ASSERT_NE(records, nullptr);
  // Opening the view causes exactly one query, the one from the timer.
  ASSERT_EQ(Calls("QueryRecords").size(), 1u);
  const json condition = Calls("QueryRecords")[0].arguments[0];
  EXPECT_EQ(condition["pageNo"], "1");
  EXPECT_EQ(condition["pageSize"], std::to_string(records->FPageSize));
  EXPECT_FALSE(condition.contains("zt"));
  grid::TAdvStringGrid& grid = records->Grid();
  EXPECT_EQ(grid.Cells(2, 1), "3");
  EXPECT_EQ(grid.Cells(3, 1), "处理中");
  EXPECT_EQ(grid.Cells(3, 2), "申报失败");
  EXPECT_EQ(grid.Cells(3, 3), "部分成功");
  EXPECT_EQ(grid.Cells(4, 1), "查看");
  // Row 2 is R2, whose zt 4 is shown as 申报失败; R3 on row 3 is only partly successful and keeps the
  // starting colour.
  EXPECT_EQ(TextColor(grid, 3, 2), 255);
  EXPECT_EQ(TextColor(grid, 3, 3), 3355443);
  // The filter names the same codes otherwise.
  EXPECT_EQ(records->cbbSbzt->Items()[2], "全部成功");
  EXPECT_EQ(records->cbbSbzt->Items()[4], "全部失败");
  vcl::RenderToPng(*records, M7_BIN_DIR "/unit_total_wage_records.png");

  // Item 0 means no filter, so item 4 is code 4. Only R2 has it, which leaves the header and one
  // row.
  records->cbbSbzt->SetItemIndex(4);
  driver.Click(*records->btnSearch);
  EXPECT_EQ(Calls("QueryRecords").back().arguments[0]["zt"], "4");
  EXPECT_EQ(grid.RowCount(), 2);
}

// R2 and R3 already have final codes, 4 and 3, so R1 with zt 1 is the only record sent.
TEST_F(DwgzzeRecordsViewTest, FetchingAsksOnlyForThePagesRecordsInProcessAndWarnsOfFailures) {
  auto* records = OpenView<Tfrm_Dwgzzesbjl>(kDwgzzesbjlMenuCode, "");
  ASSERT_NE(records, nullptr);
  driver.Click(*records->btnFK);
  ASSERT_EQ(Calls("FetchResults").size(), 1u);
  const json sent = Calls("FetchResults")[0].arguments[0];
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["yblsh"], "R1");
  EXPECT_EQ(LastBox(), "存在数据申报失败，可点击【查看】按钮，在明细页面查看失败原因");
  // One query from opening the view and one from the reload after the fetch.
  EXPECT_EQ(Calls("QueryRecords").size(), 2u);
  // In R1 the second row has finalSbjg 3 and the third is already at 2, so the submission ends
  // with both failed and successful rows.
  EXPECT_EQ(records->Grid().Cells(3, 1), "部分成功");

  // No record has zt 1 any more, so the handler warns and returns before it calls FetchResults,
  // whose count stays at 1.
  driver.Click(*records->btnFK);
  EXPECT_EQ(LastBox(), "没有需要查询申报结果的数据。");
  EXPECT_EQ(Calls("FetchResults").size(), 1u);
}

TEST_F(DwgzzeRecordsViewTest, ViewingARecordOpensItsDetailsWithTheWholeRecord) {
  auto* records = OpenView<Tfrm_Dwgzzesbjl>(kDwgzzesbjlMenuCode, "");
  ASSERT_NE(records, nullptr);
  // Takes a grid row, so 1 means R1, the first record below the header.
  records->OpenDetails(1);
  const auto opened = services.host.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-16-03-00");
  std::string param, previous;
  common::GetIBaseFuncs()->GetParamValue(opened[0].second, "param", param);
  common::GetIBaseFuncs()->GetParamValue(opened[0].second, "PrevFuncCode", previous);
  // The view does not read "extra", so finding it here shows that the record was passed on whole
  // and not rebuilt from known members.
  EXPECT_EQ(rtl::ParseJson(param)["extra"], "kept");
  EXPECT_EQ(rtl::ParseJson(param)["yblsh"], "R1");
  EXPECT_EQ(previous, "M7300-01-16-02-00");
}

TEST_F(DwgzzeRecordsViewTest, DetailsWithoutAUsableRecordClose) {
  // The inputs are no parameter at all, an empty value, JSON that is not an object, and text that
  // is not JSON; RecordOf answers null for each.
  for (const std::string params : {"", "param=", "param=[1,2]", "param=abc"}) {
    auto* details = OpenView<Tfrm_Dwgzzesbmx>(kDwgzzesbmxMenuCode, params);
    ASSERT_NE(details, nullptr);
    vcl::Application->ProcessMessages();
    EXPECT_FALSE(details->Visible()) << params;
    // The close comes from FormShow, before the timer is started, so no query may have been made.
    EXPECT_TRUE(Calls("QueryRecordDetails").empty()) << params;
    details->Free();
    // Cleared because the view was freed just above; the destructor tests this pointer.
    view = nullptr;
  }
}

// An object without yblsh still counts as a record: the view stays open and queries with an empty
// serial number, for which the book has no rows.
TEST_F(DwgzzeRecordsViewTest, ARecordWithoutSerialNumberQueriesAnEmptyOneAndShowsNoRows) {
  auto* details = OpenDetails(R"({"zt": 1, "tjsj": "2026-12-14 09:00:00"})");
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(details->Visible());
  ASSERT_EQ(Calls("QueryRecordDetails").size(), 1u);
  EXPECT_EQ(Calls("QueryRecordDetails")[0].arguments[0], rtl::ParseJson(R"({"yblsh": ""})"));
  EXPECT_EQ(details->Grid().RowCount(), 1) << "the header only";
}

TEST_F(DwgzzeRecordsViewTest, TheDetailsHintCountsTheWholeSubmissionWhileFiltersNarrowTheRows) {
  auto* details = OpenDetails(R"({"yblsh": "R1", "zt": 1})");
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(Calls("QueryRecordDetails").size(), 1u);
  EXPECT_EQ(Calls("QueryRecordDetails")[0].arguments[0], rtl::ParseJson(R"({"yblsh": "R1"})"));
  // The rows of R1 have sbjg 1, 1 and 2, hence 3 in total, 1 succeeded and 0 failed. The finalSbjg
  // of the second row does not count, as nothing has been fetched.
  const std::string hint = "温馨提示：共3条数据，其中1条申报成功，0条申报失败。";
  EXPECT_EQ(details->lblHint->Caption(), hint);
  grid::TAdvStringGrid& grid = details->Grid();
  EXPECT_EQ(grid.Cells(1, 1), "深圳市社会保险基金管理局福田分局");
  EXPECT_EQ(grid.Cells(3, 1), "120,000.00");
  EXPECT_EQ(grid.Cells(6, 3), "作废");
  EXPECT_EQ(grid.Cells(7, 3), "成功");
  vcl::RenderToPng(*details, M7_BIN_DIR "/unit_total_wage_details.png");

  details->cbbSbjg->SetItemIndex(2);  // 成功
  // Item 2 is the second unit number, D002. Together with 成功 it matches only the third row of R1,
  // so the grid falls to the header and one row while the hint still speaks of 3.
  details->cbbDwbh->SetItemIndex(2);
  driver.Click(*details->btnSearch);
  EXPECT_EQ(Calls("QueryRecordDetails").back().arguments[0],
            rtl::ParseJson(R"({"yblsh": "R1", "dwbh": "D002", "sbjg": "2"})"));
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(details->lblHint->Caption(), hint);
  driver.Click(*details->btnReset);
  EXPECT_EQ(details->cbbSbjg->ItemIndex(), 0);
  EXPECT_EQ(Calls("QueryRecordDetails").size(), 2u);  // resetting queries nothing
}

TEST_F(DwgzzeRecordsViewTest, TheDetailsExportWritesEveryColumn) {
  const std::string relative = "Templates/Export/通用导出模板.xlsx";
  // The directories are made first because copy_file does not create the parents of its target.
  fs::create_directories(fs::path(services.folder.Path() + "/M7/" + relative).parent_path());
  fs::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/") + relative, services.folder.Path() + "/M7/" + relative,
                fs::copy_options::overwrite_existing);
  auto* details = OpenDetails(R"({"yblsh": "R1"})");
  ASSERT_NE(details, nullptr);
  const std::string file = services.folder.Path() + "/明细.xls";
  // Answers the file dialog in place of a user; returning true confirms the name. The path is
  // captured by value, so the hook does not depend on the local variable.
  vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(file);
    return true;
  });
  driver.Click(*details->btnExport);
  EXPECT_EQ(LastBox(), "导出成功");
  // The name given to the dialog ends in .xls, yet the sheet is read from .xlsx: the export is
  // expected to write under that extension.
  const json rows = velquor::testing::ReadSheetWithOpenpyxl(services.folder.Path() + "/明细.xlsx",
                                                            services.folder.Path() + "/sheet.json");
  ASSERT_TRUE(rows.is_array());
  // The header and the three rows of R1. Indexes count from 0, so [0][8] is the last title and
  // [3][2] the unit number of the third row.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][8], "失败原因");
  EXPECT_EQ(rows[3][2], "D002");
  EXPECT_EQ(rows[3][7], "成功");

  // A submission without rows has nothing to export.
  details->Free();
  // The view was freed by hand, and OpenDetails below stores the next one here.
  view = nullptr;
  services.host.ui->ClearJournal();
  // The book has no details under "none", but the record is an object, so the view opens normally
  // with no rows.
  details = OpenDetails(R"({"yblsh": "none"})");
  ASSERT_NE(details, nullptr);
  driver.Click(*details->btnExport);
  EXPECT_EQ(LastBox(), "没有数据可导出。");
}

}  // namespace
}  // namespace velquor
