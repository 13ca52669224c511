// The view dialog of a staged addition or change: names of the codes, the stop-month column hidden for an
// addition, the employee's current rows for a change without staged rows, and the wage texts.

#include <gtest/gtest.h>

#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/employee/zgjfdj/zgjfdj_ck_dialog.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

// The two rows cover both wage forms: 12345.6 is shown as "12,345.60" and -1 as an empty cell. The
// second row also lacks some members the first has as empty texts, and the two district codes
// differ so that swapped fields would show.
constexpr const char* kStagedAddition = R"({"records": [{
  "czlx": 1, "jbxxCzlx": 1, "xm": "王芳", "zjlxDm": "201", "zjhm": "110101199003070021", "sjgghdqDm": "156",
  "swjgDm": "14403050000", "xb": "2", "csrq": "1990-03-07", "mz": "01", "hjxzDm": "20", "cbdxzqhDm": "440305",
  "hjszdxzqhDm": "440303", "hjdz": "深圳市罗湖区人民南路2号", "czdz": "深圳市南山区科技园1号", "yzbm": "518000",
  "yddh": "13800138000", "lxdh": "", "email": "", "rysfDm": "1", "grztDm": "1", "ygxsDm": "Y",
  "xzList": [
    {"xzlxDm": "110", "sbjbjgDm": "440305000", "cbsfDm": "101", "dwbh": "44030012345", "bccbrq": "", "sccbrq": "",
     "ksjfyf": "2026-12", "tzjfyf": "", "jfgz": 12345.6, "czlx": 1},
    {"xzlxDm": "210", "sbjbjgDm": "440305000", "cbsfDm": "101", "dwbh": "44030012345", "ksjfyf": "2026-12",
     "jfgz": -1, "czlx": 1}]}]})";

// Each test gives a record to View, which opens the dialog, runs the check inside it and closes it
// again.
class ViewDialogTest : public ::testing::Test {
protected:
  // Shows the record and hands the dialog to the check before closing it.
  template <class Check>
  void View(const nlohmann::json& record, Check check) {
    // Set up before the show call, which returns only after the dialog has closed.
    world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmZgjfdjCk&>(form);
      // A failed ASSERT inside the check returns from the check alone, so the close below still
      // runs and the show call can end.
      check(dialog);
      dialog.btnCloseClick(nullptr);
    });
    ShowZgjfdjCk(record);
  }

  testing::StagedDialogWorld world_;
};

TEST_F(ViewDialogTest, AnAdditionShowsCodeNamesAndHidesTheStopMonth) {
  world_.Stage(rtl::ParseJson(kStagedAddition));
  View(world_.manager->Records()[0], [](TFrmZgjfdjCk& dialog) {
    grid::TAdvStringGrid& base = *dialog.BaseGrid();
    struct BaseShown {
      int col, row;
      const char* text;
    };
    // Columns 0 and 2 hold the labels, 1 and 3 the values, each found by column and row. Values
    // are expected as names: "201" as the document type, "156" as the country and "440303" as the
    // district.
    const BaseShown shown[] = {
        {0, 0, "姓名："}, {1, 0, "王芳"}, {3, 0, "居民身份证"}, {3, 1, "中国"}, {1, 2, "国家税务总局深圳市南山区税务局"},
        {3, 2, "女"}, {3, 3, "汉族"}, {1, 4, "本地农村"}, {3, 4, "南山区"}, {3, 5, "罗湖区"}, {3, 8, "在职人员"},
        {1, 9, "正常参保"}, {3, 9, "农民工"}, {2, 9, "用工形式："},
    };
    for (const auto& cell : shown) EXPECT_EQ(base.Cells(cell.col, cell.row), cell.text) << cell.col << "," << cell.row;
    grid::TAdvStringGrid& rows = *dialog.RowsGrid();
    // One heading row and the two staged rows.
    ASSERT_EQ(rows.RowCount(), 3);
    // The column keeps its heading and its place and is hidden by a width of 0, so the indexes of
    // the columns after it are the same for additions and changes.
    EXPECT_EQ(rows.Cells(8, 0), "停止缴费月份");
    EXPECT_EQ(rows.ColWidths(8), 0);
    EXPECT_EQ(rows.Cells(1, 1), "深圳市社会保险基金管理局南山分局");
    EXPECT_EQ(rows.Cells(2, 1), "企业职工基本养老保险");
    EXPECT_EQ(rows.Cells(3, 1), "职工");
    EXPECT_EQ(rows.Cells(9, 1), "12,345.60");
    EXPECT_EQ(rows.Cells(9, 2), "");
    EXPECT_EQ(rows.Cells(10, 1), "新增");
    EXPECT_EQ(rows.RowHeights(1), 40);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgjfdj_view.png");
  });
}

// The staged change has no xzList, so the rows have to come from the employee's data at that
// office: two rows, with 8000 shown as "8,000.00".
TEST_F(ViewDialogTest, AChangeWithoutStagedRowsShowsTheEmployeesRowsOfTheOffice) {
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 2, "jbxxCzlx": 2, "zgdjxh": "Z001", "xm": "张伟",
    "zjlxDm": "201", "zjhm": "110101199003070011", "sjgghdqDm": "156", "swjgDm": "14403050000"}]})"));
  View(world_.manager->Records()[0], [](TFrmZgjfdjCk& dialog) {
    grid::TAdvStringGrid& rows = *dialog.RowsGrid();
    ASSERT_EQ(rows.RowCount(), 3);
    EXPECT_GT(rows.ColWidths(8), 0);
    EXPECT_EQ(rows.Cells(2, 2), "失业保险");
    EXPECT_EQ(rows.Cells(9, 1), "8,000.00");
    // Rows read from the employee are not part of the change, so they are marked as unchanged.
    EXPECT_EQ(rows.Cells(10, 1), "不变");
  });
  // The whole list is compared, so the rows are fetched once and nothing else is asked for.
  EXPECT_EQ(world_.services.host.employees->RecordsAsked(), (std::vector<std::string>{"GetEmployeeXzList"}));
}

TEST_F(ViewDialogTest, ANegativeWageShowsAnEmptyCell) {
  // A value other than -1 shows that the sign decides, not that one number.
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 1, "jbxxCzlx": 1, "xm": "王芳", "zjlxDm": "201",
    "zjhm": "110101199003070021", "xzList": [{"xzlxDm": "110", "jfgz": -2.5, "czlx": 1}]}]})"));
  View(world_.manager->Records()[0], [](TFrmZgjfdjCk& dialog) { EXPECT_EQ(dialog.RowsGrid()->Cells(9, 1), ""); });
}

TEST_F(ViewDialogTest, ARecordMissingItsKeysShowsEmptyCells) {
  // An empty object stands for a record without any of its members; missing codes must give empty
  // cells and not an error.
  View(nlohmann::json::object(), [](TFrmZgjfdjCk& dialog) {
    EXPECT_EQ(dialog.BaseGrid()->Cells(1, 0), "");
    EXPECT_EQ(dialog.BaseGrid()->Cells(3, 2), "");
    // Without rows the grid keeps its heading and one data row, which is hidden by a height of 0.
    EXPECT_EQ(dialog.RowsGrid()->RowCount(), 2);
    EXPECT_EQ(dialog.RowsGrid()->RowHeights(1), 0);
  });
}

}  // namespace
}  // namespace velquor
