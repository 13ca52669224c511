// .xls files written by the BIFF8 writer, read back by FreeXL itself and through the workbook, and
// their cell formats by xlrd.

#include <freexl.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "office/shown_value.h"
#include "office/workbook.h"
#include "office/xls_workbook.h"
#include "rtl/json_parse.h"
#include "workbook_files.h"

namespace office {
namespace {

// What FreeXL reads: per sheet its name and its cells as texts (numbers as "n:<value>").
using SheetCells = std::map<std::string, std::string>;

// Checks .xls files against readers that share no code with the writer: FreeXL for names and
// values, an xlrd script for formats, merges and lines. A test builds a workbook in memory, saves
// it, and compares what those readers find; one also reopens the file, edits it and saves again,
// and another compares both readers on the shipped templates. Cells are keyed "column,row"
// throughout, though FreeXL itself takes the row first. The last tests cover saves that must fail
// with a message.
std::vector<std::pair<std::string, SheetCells>> ReadWithFreexl(const std::string& path) {
  const void* handle = nullptr;
  EXPECT_EQ(freexl_open(path.c_str(), &handle), FREEXL_OK);
  std::vector<std::pair<std::string, SheetCells>> sheets;
  unsigned count = 0;
  freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
  for (unsigned short index = 0; index < count; ++index) {
    const char* name = nullptr;
    freexl_get_worksheet_name(handle, index, &name);
    // Dimensions and cell values are those of the active sheet, so the selection must come before
    // both calls.
    freexl_select_active_worksheet(handle, index);
    unsigned rows = 0;
    unsigned short columns = 0;
    freexl_worksheet_dimensions(handle, &rows, &columns);
    SheetCells cells;
    for (unsigned row = 0; row < rows; ++row)
      for (unsigned short column = 0; column < columns; ++column) {
        FreeXL_CellValue value;
        freexl_get_cell_value(handle, row, column, &value);
        const std::string at = std::to_string(column) + "," + std::to_string(row);
        // The text belongs to FreeXL and is copied here, before the handle is closed. Cells of
        // other types leave no entry. std::to_string writes a double with six decimals, so 1234.5
        // becomes "n:1234.500000", while an integer cell gets none.
        if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) cells[at] = value.value.text_value;
        if (value.type == FREEXL_CELL_DOUBLE) cells[at] = "n:" + std::to_string(value.value.double_value);
        if (value.type == FREEXL_CELL_INT) cells[at] = "n:" + std::to_string(value.value.int_value);
      }
    sheets.emplace_back(name, cells);
  }
  freexl_close(handle);
  return sheets;
}

TEST(XlsTest, AWrittenWorkbookReadsInFreexlAndEditsAgain) {
  test::TempFolder folder;
  const std::string path = folder.File("汇总.xls");
  auto workbook = NewXlsWorkbook();
  Sheet& sheet = *workbook->AddSheet("明细");
  sheet.SetCellText(0, 0, "单位编号");
  // Set as text, a leading "=" makes no formula: the characters come back as they are.
  sheet.SetCellText(1, 0, "=SUM(A1)");
  sheet.SetCellText(2, 0, "drop me");
  sheet.SetCellNumber(3, 0, 1234.5);
  sheet.SetCellText(0, 1, "end");
  sheet.Merge(0, 0, 3, 0);
  sheet.SetColumnWidth(1, 3500.0 / 256);
  sheet.HideColumn(2);
  // Enough cells that the stream spans several sectors.
  for (int row = 2; row < 300; ++row) sheet.SetCellNumber(4, row, row);
  workbook->AddSheet("空");
  std::string error;
  ASSERT_TRUE(workbook->SaveAs(path, error)) << error;

  auto read = ReadWithFreexl(path);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].first, "明细");
  EXPECT_EQ(read[1].first, "空");
  // A missing cell would read as an empty string through operator[], which fails the comparison
  // without ending the test.
  EXPECT_EQ(read[0].second["0,0"], "单位编号");
  EXPECT_EQ(read[0].second["1,0"], "=SUM(A1)");
  EXPECT_EQ(read[0].second["3,0"], "n:1234.500000");
  EXPECT_EQ(read[0].second["4,299"], "n:299.000000");

  auto again = OpenWorkbook(path, error);
  ASSERT_TRUE(again) << error;
  Sheet& edited = *again->GetSheet(0);
  EXPECT_EQ(edited.LastUsedRow(), 299);
  // Row 1 and all below move down by one: "end" goes from row 1 to 2, the last number from row 299
  // to 300.
  edited.InsertRows(1, 1);
  edited.SetCellText(0, 1, "inserted");
  // Removes "drop me" and moves the columns to its right one left: 1234.5 goes from column 3 to 2,
  // the long column from 4 to 3. Hence "4,299" is found at "3,300" after both edits.
  edited.DeleteColumns(2, 2);
  again->DeleteSheet(1);
  ASSERT_TRUE(again->SaveAs(path, error)) << error;

  read = ReadWithFreexl(path);
  ASSERT_EQ(read.size(), 1u);
  const SheetCells expected{{"0,0", "单位编号"}, {"1,0", "=SUM(A1)"}, {"2,0", "n:1234.500000"},
                            {"0,1", "inserted"}, {"0,2", "end"}};
  for (const auto& [at, text] : expected) EXPECT_EQ(read[0].second[at], text) << at;
  EXPECT_EQ(read[0].second["3,300"], "n:299.000000");
}

// The shipped .xls templates were saved by other programs: our reader finds each text and number where
// FreeXL finds it.
TEST(XlsTest, EveryShippedXlsReadsAsFreexlReadsIt) {
  // Counted so that a folder without any .xls file fails the test instead of passing with nothing
  // compared.
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(M7_SOURCE_DIR) + "/resources")) {
    if (entry.path().extension() != ".xls") continue;
    ++files;
    const std::string path = entry.path().string();
    std::string error;
    auto ours = OpenWorkbook(path, error);
    ASSERT_TRUE(ours) << path << ": " << error;
    const auto theirs = ReadWithFreexl(path);
    ASSERT_EQ(ours->SheetCount(), int(theirs.size())) << path;
    for (int index = 0; index < ours->SheetCount(); ++index) {
      const Sheet& sheet = *ours->GetSheet(index);
      EXPECT_EQ(sheet.Name(), theirs[size_t(index)].first) << path;
      SheetCells read;
      for (int row = 0; row <= sheet.LastUsedRow(); ++row)
        for (int column = 0; column < sheet.ColumnCount(); ++column)
          if (const std::string text = sheet.CellText(column, row); !text.empty())
            read[std::to_string(column) + "," + std::to_string(row)] = text;
      // FreeXL's numbers go through the reader's own formatting before the comparison:
      // "n:0.300000" becomes 0.3 and shows as "0.3". This holds for numbers of at most six
      // decimals, all that ReadWithFreexl keeps.
      SheetCells expected;
      for (const auto& [at, text] : theirs[size_t(index)].second)
        expected[at] = text.rfind("n:", 0) == 0 ? ShownNumber(std::stod(text.substr(2))) : text;
      EXPECT_EQ(read, expected) << path << " sheet " << index;
    }
  }
  EXPECT_GT(files, 0);
}

TEST(XlsTest, CellFormatsReachTheFileOncePerDistinctFormatAndMoveWithTheirCells) {
  test::TempFolder folder;
  const std::string path = folder.File("格式.xls");
  auto workbook = NewXlsWorkbook();
  Sheet& sheet = *workbook->AddSheet("格式");
  // After the alignment come the border lines and then bold: title has both, bordered and right
  // have lines only, centred neither.
  const CellFormat title{HorizontalAlign::Center, true, true}, centred{HorizontalAlign::Center, false, false},
      bordered{HorizontalAlign::General, true, false}, right{HorizontalAlign::Right, true, false};
  sheet.SetCellText(0, 0, "标题");
  sheet.Merge(0, 0, 2, 0);
  for (int column = 0; column < 3; ++column) sheet.SetCellFormat(column, 0, title);  // the merge's blanks too
  sheet.SetCellText(0, 1, "居中");
  sheet.SetCellFormat(0, 1, centred);
  sheet.SetCellNumber(1, 1, 12.5);
  sheet.SetCellFormat(1, 1, bordered);
  sheet.SetCellText(2, 1, "普通");
  sheet.SetCellText(3, 1, "drop");
  sheet.SetCellFormat(3, 1, bordered);
  sheet.SetCellText(4, 1, "右");
  sheet.SetCellFormat(4, 1, right);
  // An empty cell given the default format: it must add no format of its own to the file, yet
  // still be there after the edits, at "3,3".
  sheet.SetCellFormat(4, 2, CellFormat{});
  sheet.InsertRows(1, 1);
  // Takes "drop" away and brings 右 from column 4 to 3; with the row inserted above, it ends at
  // "3,2". Row 0 and its merge stay in place.
  sheet.DeleteColumns(3, 3);
  Sheet& other = *workbook->AddSheet("其他");
  other.SetCellText(0, 0, "又居中");
  // The same format on a second sheet must reuse the first sheet's record, which keeps the count
  // at four: title, centred, bordered and right.
  other.SetCellFormat(0, 0, centred);
  std::string error;
  ASSERT_TRUE(workbook->SaveAs(path, error)) << error;

  const auto read = rtl::ParseJson(test::RunScript("read_xls_formats.py", test::ShellQuote(path)));
  // The 15 style formats and the default cell format, then one per distinct format asked.
  EXPECT_EQ(read["formats"], 16 + 4);
  const auto& cells = read["sheets"][0]["cells"];
  const nlohmann::json thin = {1, 1, 1, 1}, none = {0, 0, 0, 0};
  // value, bold, horizontal (0 general, 2 centre, 3 right), vertical (2 bottom), lines
  const std::map<std::string, nlohmann::json> expected{
      {"0,0", {"标题", true, 2, 2, thin}},     {"1,0", {"", true, 2, 2, thin}},
      {"2,0", {"", true, 2, 2, thin}},         {"0,2", {"居中", false, 2, 2, none}},
      {"1,2", {12.5, false, 0, 2, thin}},      {"2,2", {"普通", false, 0, 2, none}},
      {"3,2", {"右", false, 3, 2, thin}},      {"3,3", {"", false, 0, 2, none}}};
  for (const auto& [at, cell] : expected) EXPECT_EQ(cells[at], cell) << at;
  // First row, end row, first column, end column, the ends excluded: row 0, columns 0 to 2.
  EXPECT_EQ(read["sheets"][0]["merges"], rtl::ParseJson("[[0, 1, 0, 3]]"));
  EXPECT_EQ(read["sheets"][1]["cells"]["0,0"], (nlohmann::json{"又居中", false, 2, 2, none}));

  const auto byFreexl = ReadWithFreexl(path);
  ASSERT_EQ(byFreexl.size(), 2u);
  EXPECT_EQ(byFreexl[0].second.at("0,0"), "标题");
  EXPECT_EQ(byFreexl[0].second.at("1,2"), "n:12.500000");
  EXPECT_EQ(byFreexl[0].second.at("3,2"), "右");
}

TEST(XlsTest, AFileThatCannotBeWrittenIsNamedInTheClerksWords) {
  test::TempFolder folder;
  // The parent folder does not exist, so the save fails at writing and the message carries the
  // path.
  const std::string path = folder.File("no-such-folder/out.xls");
  auto workbook = NewXlsWorkbook();
  workbook->AddSheet("S")->SetCellText(0, 0, "text");
  std::string error;
  EXPECT_FALSE(workbook->SaveAs(path, error));
  EXPECT_EQ(error, "无法写入文件\"" + path + "\"（文件夹不存在）。");
}

TEST(XlsTest, PositionsBeyondTheFormatFailTheSaveAndKeepTheOldFile) {
  test::TempFolder folder;
  const std::string path = folder.File("old.xls");
  std::ofstream(path) << "old";
  auto workbook = NewXlsWorkbook();
  // Columns run from 0 to 255 in .xls, so 256 is the first one outside. The sheet takes the cell
  // without complaint; the limit is applied when saving.
  workbook->AddSheet("S")->SetCellText(256, 0, "too far right");
  std::string error;
  EXPECT_FALSE(workbook->SaveAs(path, error));
  EXPECT_EQ(error, "单元格位置超出xls范围");
  std::ifstream in(path);
  // The old bytes are still there, so the failed save has neither truncated nor replaced the file.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

}  // namespace
}  // namespace office
