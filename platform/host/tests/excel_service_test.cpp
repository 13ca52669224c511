// The workbook service driven as the views' exports drive it; openpyxl reads what was saved.

#include "host/excel_service.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "office/tests/workbook_files.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

using office::test::ReadWithOpenpyxl;

class ExcelServiceTest : public ::testing::Test {
protected:
  // Sets the texts of one row through the service's cells, as the views do.
  static void WriteRow(IExcelSheet& sheet, int row, const std::vector<std::string>& texts) {
    rtl::ComPtr<IExcelCells> cells;
    sheet.GetCells(cells);
    for (size_t column = 0; column < texts.size(); ++column) {
      rtl::ComPtr<IExcelCell> cell;
      // The column comes first and both positions count from zero, so column 0 of row 1 is A2 in
      // the saved file.
      cells->GetCell(int32_t(column), row, cell);
      cell->SetText(texts[column]);
    }
  }

  // Reads the reason of the latest failure. Streamed into an assertion, it is evaluated only if
  // that assertion fails.
  std::string ErrorText() {
    std::string text;
    service_->GetErrorText(text);
    return text;
  }

  // Declared before the service and so destroyed after it: the folder outlives whatever the
  // service still holds.
  office::test::TempFolder folder_;
  rtl::ComPtr<ExcelService> service_ = rtl::MakeCom<ExcelService>();
};

TEST_F(ExcelServiceTest, TemplateExportFillsTheCopyAndRemovesAColumn) {
  const std::string path = folder_.File("export.xlsx");
  office::test::RunScript("make_template.py", office::test::ShellQuote(path));
  // Closing with nothing open has to be harmless, as an export starts this way.
  service_->CloseWorkbook();
  ASSERT_TRUE(service_->OpenWorkbook(path)) << ErrorText();
  rtl::ComPtr<IExcelSheet> sheet;
  service_->GetActiveSheet(sheet);
  ASSERT_TRUE(sheet);
  const int columns = sheet->GetColumnCount();
  EXPECT_EQ(columns, 4);
  // The template's first row is a merged title; its captions stand in the second.
  WriteRow(*sheet, 1, std::vector<std::string>(columns, ""));
  // Five captions go into a template of four columns, so the write also has to extend the sheet to
  // column E.
  WriteRow(*sheet, 1, {"序号", "姓名", "证件类型", "证件号码", "单位编号"});
  for (int row = 2; row <= 4; ++row)
    WriteRow(*sheet, row, {std::to_string(row - 1), "职工" + std::to_string(row - 1), "居民身份证", "=HYPERLINK(\"x\")", "U1"});
  // Both arguments are 2 and exactly one column goes, C with 证件类型. Those to its right move left:
  // 证件号码 from D to C, 单位编号 from E to D.
  sheet->DeleteColumns(2, 2);
  // An empty name saves back to the path that was opened.
  ASSERT_TRUE(service_->SaveWorkbook("")) << ErrorText();
  service_->CloseWorkbook();

  const auto data = ReadWithOpenpyxl(path)[0];
  const auto& cells = data["cells"];
  EXPECT_EQ(cells["A2"][0], "序号");
  EXPECT_EQ(cells["C2"][0], "证件号码");
  EXPECT_EQ(cells["D2"][0], "单位编号");
  EXPECT_EQ(cells["B5"][0], "职工3");
  // Text that looks like a formula must stay text: "s" is openpyxl's type for a string, while a
  // formula would read "f".
  EXPECT_EQ(cells["C5"], rtl::ParseJson(R"j(["=HYPERLINK(\"x\")", "s", false, null, null])j"));
  // The template's title merge lost the removed column, its validation went with it.
  EXPECT_EQ(data["merges"], nlohmann::json::array({"A1:C1"}));
  EXPECT_TRUE(data["validations"].empty());
}

TEST_F(ExcelServiceTest, NewWorkbookGetsASheetAndIsSavedUnderTheChosenName) {
  service_->CloseWorkbook();
  rtl::ComPtr<IExcelWorkbook> workbook;
  service_->GetWorkbook(workbook);
  ASSERT_TRUE(workbook);
  rtl::ComPtr<IExcelSheet> added, first;
  // A new workbook starts without sheets, so the added one is found at index 0.
  workbook->AddSheet(added);
  workbook->GetSheet(0, first);
  ASSERT_TRUE(first);
  WriteRow(*first, 0, {"姓名", "证件类型", "证件号码", "失败原因"});
  WriteRow(*first, 1, {"张三", "居民身份证", "110101199001011234", "重复申报"});
  const std::string path = folder_.File("分批申报失败数据.xlsx");
  ASSERT_TRUE(service_->SaveWorkbook(path)) << ErrorText();
  service_->CloseWorkbook();

  const auto books = ReadWithOpenpyxl(path);
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]["cells"]["D1"][0], "失败原因");
  // Eighteen digits exceed what a double holds exactly, so the number survives only if the cell is
  // stored as text.
  EXPECT_EQ(books[0]["cells"]["C2"][0], "110101199001011234");
}

TEST_F(ExcelServiceTest, FailuresAnswerFalseWithAReasonAndNeverRaise) {
  const std::string text = folder_.File("not-a-workbook.xlsx");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // open.
  std::ofstream(text) << "plain text";
  EXPECT_FALSE(service_->OpenWorkbook(text));
  EXPECT_EQ(ErrorText(), "不是有效的工作簿文件");
  rtl::ComPtr<IExcelSheet> sheet;
  service_->GetActiveSheet(sheet);
  // A failed open leaves no workbook behind, hence no active sheet and nothing to save.
  EXPECT_FALSE(sheet);
  EXPECT_FALSE(service_->SaveWorkbook(""));
  EXPECT_EQ(ErrorText(), "没有打开的工作簿");

  rtl::ComPtr<IExcelWorkbook> workbook;
  service_->GetWorkbook(workbook);
  // GetWorkbook supplied a new workbook, but it has no sheet yet and saving is refused.
  EXPECT_FALSE(service_->SaveWorkbook(folder_.File("x.xlsx")));  // a workbook needs a sheet
  workbook->AddSheet(sheet);
  // WriteRow uses the cell it gets without a check, so even a position out of range must yield a
  // usable object; the failure shows only in the error text.
  WriteRow(*sheet, -1, {"nowhere"});
  EXPECT_EQ(ErrorText(), "单元格位置超出范围");
  // The service's cell survives its workbook being closed.
  rtl::ComPtr<IExcelCells> cells;
  sheet->GetCells(cells);
  service_->CloseWorkbook();
  rtl::ComPtr<IExcelCell> cell;
  // The cell is fetched after the close, through cells obtained before it. It must still keep and
  // return its text, although the service has nothing left to save.
  cells->GetCell(0, 0, cell);
  cell->SetText("still fine");
  std::string read;
  cell->GetText(read);
  EXPECT_EQ(read, "still fine");
  EXPECT_FALSE(service_->SaveWorkbook(""));
}

}  // namespace
}  // namespace host
