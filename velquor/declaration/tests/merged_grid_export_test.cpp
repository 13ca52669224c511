// The rows-to-columns grid written into a copy of the summary workbook and read back by xlrd: both header
// rows, only the checked rows numbered from 1, hidden columns left out, widths and merged header texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "velquor/core/tests/xls_probe.h"
#include "velquor/declaration/merged_grid_export.h"

namespace velquor {
namespace {

// Fills a five-row grid by hand, lets ExportMergedGrid write it into a copied template and
// compares the cells, merges and widths read back. Row 3 is unchecked and column 5 has width 0, so
// both must be missing from the sheet.
TEST(MergedGridExportTest, OnlyCheckedRowsAreWrittenNumberedFromOneUnderBothHeaderRows) {
  rtl::testing::TempFolder output;
  const std::string file = output.File("汇总.xls");
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/社保费预处理汇总信息(行转列).xls", file);
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  grid->SetColCount(6);
  grid->SetRowCount(5);
  const char* rows[5][6] = {{"", "序号", "单位编号", "养老保险", "养老保险", "隐藏"},
                            {"", "序号", "单位编号", "单位", "个人", "隐藏"},
                            {"", "7", "DW001", "1,000.00", "80.00", "x"},
                            {"", "8", "DW002", "2,000.00", "160.00", "y"},
                            {"", "9", "DW003", "3,000.00", "240.00", "z"}};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 6; ++col) grid->SetCells(col, row, rows[row][col]);
  }
  // Rows 2 and 4 are checked, row 3 is not. The grid's own numbers 7 and 9 therefore come out as 1
  // and 2, without a gap for DW002.
  for (int row = 2; row < 5; ++row) grid->AddCheckBox(0, row, row != 3);
  grid->SetColWidths(5, 0);
  grid->SetColWidths(2, 100);
  std::string error;
  ASSERT_TRUE(ExportMergedGrid(*grid, file, error)) << error;
  grid->Free();
  const nlohmann::json sheet = testing::ReadXlsLayoutWithXlrd(file, output.File("sheet.json"));
  ASSERT_FALSE(sheet.is_null());
  EXPECT_EQ(sheet["cells"], rtl::ParseJson(R"([["序号","单位编号","养老保险","养老保险"],
                                                      ["序号","单位编号","单位","个人"],
                                                      ["1","DW001","1,000.00","80.00"],
                                                      ["2","DW003","3,000.00","240.00"]])"));
  // xlrd gives first row, end row, first column, end column, with both ends exclusive: row 0,
  // columns 2 and 3. The equal header texts above one another stay unmerged.
  EXPECT_EQ(sheet["merged"], rtl::ParseJson("[[0,1,2,4]]"));
  // Grid column 2 is sheet column 1, because the check box column is not written. Its width of 100
  // becomes 2000.
  EXPECT_EQ(sheet["widths"][1], 2000);
}

}  // namespace
}  // namespace velquor
