// Editing an .xlsx template in place, checked by openpyxl reading the saved file.

#include <fstream>

#include <gtest/gtest.h>

#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "workbook_files.h"

namespace office {
namespace {

using test::ReadWithOpenpyxl;
using test::RunScript;
using test::ShellQuote;
using test::TempFolder;

// Each test edits a template freshly made by the script in a folder of its own, so the tests can
// overwrite it without touching one another.
class XlsxEditTest : public ::testing::Test {
protected:
  void SetUp() override { RunScript("make_template.py", ShellQuote(path_)); }

  // Uses EXPECT because ASSERT cannot return from a function with a result. After a failed open
  // the test goes on with a null pointer.
  std::unique_ptr<Workbook> Open() {
    std::string error;
    auto workbook = OpenWorkbook(path_, error);
    EXPECT_TRUE(workbook) << error;
    return workbook;
  }

  // Saves over the template itself, so a later ReadWithOpenpyxl(path_) sees the edited book.
  void Save(Workbook& workbook) {
    std::string error;
    ASSERT_TRUE(workbook.SaveAs(path_, error)) << error;
  }

  TempFolder folder_;
  std::string path_ = folder_.File("template.xlsx");
};

TEST_F(XlsxEditTest, RowsInsertedCellsWrittenAndColumnDeletedKeepEverythingInItsShiftedPlace) {
  auto workbook = Open();
  ASSERT_EQ(workbook->SheetCount(), 2);
  Sheet& sheet = *workbook->GetSheet(0);
  EXPECT_EQ(sheet.Name(), "Data");
  EXPECT_EQ(sheet.CellText(1, 1), "Name");
  EXPECT_EQ(sheet.LastUsedRow(), 2);
  EXPECT_EQ(sheet.ColumnCount(), 4);

  // Rows from index 2 on move down by two: "end" goes from A3 to A5, and the last used row from 2
  // to 4. Indexes 2 and 3 are then free for the new cells.
  sheet.InsertRows(2, 2);
  // Cell positions are column first, then row, both from zero. The text is stored as a string, so
  // openpyxl must report type "s" for it and no formula.
  sheet.SetCellText(0, 2, "=1+1");
  sheet.SetCellText(1, 2, "gone with column B");
  sheet.SetCellText(2, 2, "a&b<c>\"d\"");
  sheet.SetCellText(3, 2, " padded ");
  sheet.SetCellNumber(0, 3, 12.5);
  sheet.SetCellText(2, 3, "张三");
  // Takes column B away and moves the later ones left by one: the text written at (2, 2) is found
  // at (1, 2), and the one at (3, 2) ends up in C3.
  sheet.DeleteColumns(1, 1);
  EXPECT_EQ(sheet.CellText(1, 2), "a&b<c>\"d\"");
  EXPECT_EQ(sheet.LastUsedRow(), 4);
  Save(*workbook);

  const auto books = ReadWithOpenpyxl(path_);
  const auto& data = books[0];
  EXPECT_EQ(data["name"], "Data");
  // The title merge A1:D1 loses one of its four columns and shrinks to A1:C1.
  EXPECT_EQ(data["merges"], nlohmann::json::array({"A1:C1"}));
  // The cells under validation move with both edits, but the source on the sheet Codes stays,
  // since the edits were made on the other sheet.
  EXPECT_EQ(data["validations"], rtl::ParseJson(R"([["B5:B12", "Codes!$A$1:$A$3"]])"));
  // Column D was hidden in the template and is C after the deletion, so its setting has to move
  // along with its cells.
  EXPECT_EQ(data["hidden"], nlohmann::json::array({"C"}));
  EXPECT_EQ(data["widths"]["B"], 20.0);
  const auto& cells = data["cells"];
  EXPECT_EQ(cells["A3"], rtl::ParseJson(R"(["=1+1", "s", false, null, null])"));
  EXPECT_EQ(cells["B3"][0], "a&b<c>\"d\"");
  EXPECT_EQ(cells["C3"][0], " padded ");
  EXPECT_EQ(cells["A4"][0], 12.5);
  EXPECT_EQ(cells["B4"][0], "张三");
  EXPECT_EQ(cells["A5"][0], "end");
  EXPECT_EQ(cells["B2"][0], "Kind");
  EXPECT_EQ(cells["C2"][0], "Note");
  EXPECT_FALSE(cells.contains("D2"));
  // The bold caption went with column B.
  for (const auto& [name, cell] : cells.items()) EXPECT_FALSE(cell[2].get<bool>()) << name;
  EXPECT_EQ(books[1]["cells"]["A3"][0], "03");
}

TEST_F(XlsxEditTest, FormatsMergesWidthsAndHiddenColumnsAreWritten) {
  auto workbook = Open();
  Sheet& sheet = *workbook->GetSheet(0);
  sheet.SetCellText(5, 6, "total");
  sheet.SetCellFormat(5, 6, {HorizontalAlign::Center, true, true});
  sheet.SetCellFormat(1, 1, {HorizontalAlign::Right, false, false});
  // The arguments run first column, first row, last column, last row: columns 5 to 6 and rows 6 to
  // 7 give F7:G8.
  sheet.Merge(5, 6, 6, 7);
  sheet.SetColumnWidth(5, 30);
  // The template already hides D. The setting for A has to be added in front of it and leave it as
  // it was, hence both names in the expected list.
  sheet.HideColumn(0);
  Save(*workbook);

  const auto data = ReadWithOpenpyxl(path_)[0];
  EXPECT_EQ(data["cells"]["F7"], rtl::ParseJson(R"(["total", "s", true, "center", "thin"])"));
  EXPECT_EQ(data["cells"]["B2"], rtl::ParseJson(R"(["Name", "s", false, "right", null])"));
  EXPECT_EQ(data["merges"], rtl::ParseJson(R"(["A1:D1", "F7:G8"])"));
  EXPECT_EQ(data["widths"]["F"], 30.0);
  EXPECT_EQ(data["hidden"], rtl::ParseJson(R"(["A", "D"])"));
}

TEST_F(XlsxEditTest, TextsXmlCannotHoldReadBackUnchanged) {
  // The first text is joined from two pieces because a hex escape takes every hex digit that
  // follows: in one literal the "e" of "end" would become part of the character code.
  const std::string texts[] = {std::string("bell\x07") + "end", "_x0041_ literal", "tab\tand\nline"};
  {
    // The block ends the first workbook's life before the file is opened again, so the texts
    // compared below come from disk and not from memory.
    auto workbook = Open();
    for (int i = 0; i < 3; ++i) workbook->GetSheet(0)->SetCellText(0, 10 + i, texts[i]);
    Save(*workbook);
  }
  auto again = Open();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(again->GetSheet(0)->CellText(0, 10 + i), texts[i]);
  // openpyxl leaves the escapes of inline strings undone, so it shows the form on disk: "_" escaped
  // where the text holds an escape-like sequence of its own.
  const auto cells = ReadWithOpenpyxl(path_)[0]["cells"];
  EXPECT_EQ(cells["A11"][0], "bell_x0007_end");
  EXPECT_EQ(cells["A12"][0], "_x005F_x0041_ literal");
}

TEST_F(XlsxEditTest, DeletingASheetLeavesTheOthers) {
  auto workbook = Open();
  workbook->DeleteSheet(0);
  ASSERT_EQ(workbook->SheetCount(), 1);
  EXPECT_EQ(workbook->GetSheet(0)->Name(), "Codes");
  // The remaining sheet moved down to index 0, so index 1 is now out of range and gives null.
  EXPECT_EQ(workbook->GetSheet(1), nullptr);
  Save(*workbook);
  const auto books = ReadWithOpenpyxl(path_);
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]["name"], "Codes");
}

TEST_F(XlsxEditTest, SaveAsLeavesTheTemplateAndAFailedSaveTheOldFile) {
  auto workbook = Open();
  workbook->GetSheet(0)->SetCellText(0, 0, "changed");
  std::string error;
  // The failed save must leave the workbook usable: the same object is saved under another name
  // right after.
  EXPECT_FALSE(workbook->SaveAs(folder_.File("no-such-folder/out.xlsx"), error));
  EXPECT_EQ(error, "无法写入文件\"" + folder_.File("no-such-folder/out.xlsx") + "\"（文件夹不存在）。");
  ASSERT_TRUE(workbook->SaveAs(folder_.File("copy.xlsx"), error)) << error;
  // The edit went to the copy. The file the workbook was opened from still holds the old title.
  EXPECT_EQ(ReadWithOpenpyxl(path_)[0]["cells"]["A1"][0], "Title");
  EXPECT_EQ(ReadWithOpenpyxl(folder_.File("copy.xlsx"))[0]["cells"]["A1"][0], "changed");
}

TEST(NewWorkbookTest, SheetsAddedAndWrittenReadInOpenpyxl) {
  TempFolder folder;
  auto workbook = NewWorkbook();
  EXPECT_EQ(workbook->SheetCount(), 0);
  std::string error;
  // A workbook without sheets cannot be saved. The refusal does no lasting harm, as the save after
  // AddSheet shows.
  EXPECT_FALSE(workbook->SaveAs(folder.File("empty.xlsx"), error));
  Sheet* sheet = workbook->AddSheet("Sheet1");
  sheet->SetCellText(0, 0, "姓名");
  sheet->SetCellText(3, 1, "reason");
  ASSERT_TRUE(workbook->SaveAs(folder.File("new.xlsx"), error)) << error;
  const auto books = ReadWithOpenpyxl(folder.File("new.xlsx"));
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]["name"], "Sheet1");
  EXPECT_EQ(books[0]["cells"]["A1"][0], "姓名");
  EXPECT_EQ(books[0]["cells"]["D2"][0], "reason");
}

}  // namespace
}  // namespace office
