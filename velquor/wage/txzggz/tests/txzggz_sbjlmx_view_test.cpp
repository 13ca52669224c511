// The retirees' record details: the type-4 record opened from the records view with its period and rows,
// the placeholder that is no filter, an unknown serial number, and the export of the page on screen.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/wage/txzggz/txzggz_sbjlmx_view.h"
#include "velquor/wage/txzggz/tests/retiree_wage_view_world.h"

namespace velquor {
namespace {

using nlohmann::json;

class TxzggzSbjlmxViewTest : public ::testing::Test, public testing::RetireeWageWorld {
protected:
  // The view is opened by its menu code, so its class has to be registered under that id before
  // Open is called.
  TxzggzSbjlmxViewTest() { RegisterViewClass(&TfrmTxzggz_sbjlmx::StaticClass(), ViewId(kTxzggzSbjlmxMenuCode)); }
  ~TxzggzSbjlmxViewTest() override {
    // Freed before the host protocol is finalized; null when Open made no view.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  void Open(const std::string& params) {
    view = testing::MenuView<TfrmTxzggz_sbjlmx>(kTxzggzSbjlmxMenuCode, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    // The view starts its work from tmrInit, so the timer being off is the sign to go on; the test
    // gives up after 5000 ms.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }

  TfrmTxzggz_sbjlmx* view = nullptr;
};

// The record's periods "2026-01;2026-12" appear as two months joined by "、", and id type 201 by
// its dictionary name. Row 0 is the header, so the two persons are in rows 1 and 2.
TEST_F(TxzggzSbjlmxViewTest, ATypeFourRecordShowsItsPeriodAndRows) {
  Open("yblsh=WG-R4;PrevFuncCode=M7300-01-03-02-00");
  EXPECT_EQ(view->lblSxnyqz->Caption(), "生效年月起止：2026-01、2026-12");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
  grid::TAdvStringGrid& grid = view->Grid();
  EXPECT_EQ(grid.ColCount(), 8);
  EXPECT_EQ(grid.Cells(0, 1), "王五");
  EXPECT_EQ(grid.Cells(1, 1), "居民身份证");
  EXPECT_EQ(grid.Cells(4, 1), "DW001");
  EXPECT_EQ(grid.Cells(7, 1), "3,000.00");
  EXPECT_EQ(grid.Cells(7, 2), "3,300.00");
  vcl::RenderToPng(*view, M7_BIN_DIR "/wage_txzggz_sbjlmx.png");
}

// The id number's hint text must not be searched for, or the first case would find nothing.
TEST_F(TxzggzSbjlmxViewTest, ThePlaceholderIsNoFilterAndTypedTextsAreValues) {
  Open("yblsh=WG-R4");
  struct Case {
    const char* name;
    const char* idNumber;
    const char* count;
  };
  // "1955" occurs in 110101195501011234 but not in 110101195602022345, hence one record. The quote
  // and "%" are matched as plain characters: as a wildcard, "%" would find both.
  const Case cases[] = {{"", "支持模糊查询", "共2条记录"},
                        {"赵", "支持模糊查询", "共1条记录"},
                        {"", "1955", "共1条记录"},
                        {"王五'", "支持模糊查询", "共0条记录"},
                        {"%", "支持模糊查询", "共0条记录"}};
  for (const Case& c : cases) {
    // Both edits are set in each case, so no text of the case before stays in a filter.
    view->edtXm->SetText(c.name);
    view->edtZjhm->SetText(c.idNumber);
    driver.Click(*view->btnSearch);
    EXPECT_EQ(view->lblPageRecCount->Caption(), c.count) << c.name << c.idNumber;
  }
  driver.Click(*view->btnReset);
  EXPECT_EQ(view->edtZjhm->Text(), "支持模糊查询");
}

// A serial number without a record still opens the view: the period label stays without months,
// and the export ends with its message because there are no rows.
TEST_F(TxzggzSbjlmxViewTest, AnUnknownSerialNumberLeavesAnEmptyRecordAndNoRows) {
  Open("yblsh=WG-NONE");
  EXPECT_EQ(view->lblSxnyqz->Caption(), "生效年月起止：");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "没有数据可以导出");
}

// The first export succeeds, the second meets the file the first one wrote, and the third gets a
// new name but a service that fails.
TEST_F(TxzggzSbjlmxViewTest, TheExportWritesThePageOnScreenAndNeverReplacesAFile) {
  Open("yblsh=WG-R4");
  // Narrows the two rows to one, so an export of the whole record would give three sheet rows
  // instead of two.
  view->edtXm->SetText("赵");
  driver.Click(*view->btnSearch);
  const std::string file = ChooseFile("明细.xlsx");
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "导出成功");
  const json rows = testing::ReadSheetWithOpenpyxl(file, services.folder.Path() + "/sheet.json");
  ASSERT_EQ(rows.size(), 2u);  // the header and 赵六's line only
  // The sheet holds the codes "201", "440304000" and "110" where the view shows names, and the
  // wage as a number.
  EXPECT_EQ(rows[1], rtl::ParseJson(R"(["赵六", "201", "110101195602022345", "440304000", "DW002", "R002", "110", 3300])"));
  const auto size = std::filesystem::file_size(file);
  // The dialog hook still answers with the same file, which exists by now.
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "[" + file + "]已经存在，请选择其他文件名");
  // An unchanged size stands for a file that was left alone.
  EXPECT_EQ(std::filesystem::file_size(file), size);

  Retirees().Script().Load(rtl::ParseJson(R"({"ExportRows": {"result": false, "error": "磁盘已满"}})"), "IhntxzggzIntf",
                           {});
  // Needs another name, as the first file would be refused for existing before the service could
  // report its error.
  ChooseFile("另一个.xlsx");
  driver.Click(*view->btnExport);
  EXPECT_EQ(LastBox(), "导出失败 磁盘已满");
}

}  // namespace
}  // namespace velquor
