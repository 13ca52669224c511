// Number and date cells read as a spreadsheet shows them, the same from an .xlsx (written by openpyxl)
// and from an .xls (written by the BIFF8 writer, its cell formats then marked as dates).

#include <gtest/gtest.h>

#include "office/biff_writer.h"
#include "office/compound_file.h"
#include "office/grid_sheet.h"
#include "office/shown_value.h"
#include "office/workbook.h"
#include "rtl/atomic_file.h"
#include "rtl/date_time.h"
#include "workbook_files.h"

namespace office {
namespace {

TEST(ShownValueTest, AFormatCodeIsADateOrTimeByItsLettersOutsideQuotesAndBrackets) {
  const struct {
    const char* code;
    DateKind kind;
  } cases[] = {
      {"General", DateKind::kNone},
      {"0.00", DateKind::kNone},
      {"#,##0.00_);[Red](#,##0.00)", DateKind::kNone},
      {"0.00E+00", DateKind::kNone},
      {"\"days\" 0", DateKind::kNone},
      {"[$-804]0.00", DateKind::kNone},
      {"\\d0", DateKind::kNone},
      {"yyyy-mm-dd", DateKind::kDate},
      {"yyyy\"年\"m\"月\"", DateKind::kDate},
      {"YYYY/M/D", DateKind::kDate},
      {"[$-804]yyyy-mm-dd;@", DateKind::kDate},
      {"mmm-yy", DateKind::kDate},
      {"yyyy-mm-dd hh:mm:ss", DateKind::kDateTime},
      {"h:mm AM/PM", DateKind::kTime},
      {"mm:ss", DateKind::kTime},
      {"[h]:mm", DateKind::kTime},
  };
  for (const auto& c : cases) EXPECT_EQ(DateKindOfFormatCode(c.code), c.kind) << c.code;
  EXPECT_EQ(DateKindOfFormatId(14), DateKind::kDate);
  EXPECT_EQ(DateKindOfFormatId(31), DateKind::kDate);  // yyyy"年"m"月"d"日"
  EXPECT_EQ(DateKindOfFormatId(22), DateKind::kDateTime);
  EXPECT_EQ(DateKindOfFormatId(20), DateKind::kTime);
  EXPECT_EQ(DateKindOfFormatId(2), DateKind::kNone);
}

TEST(ShownValueTest, AnXlsxReadsItsNumbersAndDatesAsTheSpreadsheetShowsThem) {
  test::TempFolder folder;
  const std::string path = folder.File("数.xlsx");
  test::RunScript("make_shown_cells.py", test::ShellQuote(path));
  std::string error;
  auto book = OpenWorkbook(path, error);
  ASSERT_TRUE(book) << error;
  const Sheet& sheet = *book->GetSheet(0);
  ASSERT_GT(sheet.LastUsedRow(), 10);
  for (int row = 0; row <= sheet.LastUsedRow(); ++row) EXPECT_EQ(sheet.CellText(0, row), sheet.CellText(1, row));
}

// The cell formats after the 15 style formats and the default one are the written workbook's own, in
// order of first use; each is given the number format (at byte 2 of its XF record) named.
std::string WithNumberFormats(std::string stream, const std::vector<uint16_t>& formats) {
  size_t format = 0;
  for (size_t at = 0; at + 4 <= stream.size();) {
    const auto type = uint16_t(uint8_t(stream[at]) | uint8_t(stream[at + 1]) << 8);
    const auto length = uint16_t(uint8_t(stream[at + 2]) | uint8_t(stream[at + 3]) << 8);
    if (type == 0x00E0 && format++ >= 16 && format - 17 < formats.size()) {
      stream[at + 6] = char(formats[format - 17] & 0xFF);
      stream[at + 7] = char(formats[format - 17] >> 8);
    }
    at += 4 + length;
  }
  return stream;
}

TEST(ShownValueTest, AnXlsReadsItsNumbersAndDatesAsTheXlsxDoes) {
  GridSheet written("Sheet1");
  const CellFormat dateFormat{HorizontalAlign::Left}, dateTimeFormat{HorizontalAlign::Right},
      timeFormat{HorizontalAlign::Center};
  const double june = rtl::EncodeDate(2024, 6, 1), december = rtl::EncodeDate(2026, 12, 1);
  const struct {
    double value;
    const CellFormat* format;
    const char* shown;
  } cells[] = {
      {13800000000, nullptr, "13800000000"},
      {100000, nullptr, "100000"},
      {3000000, nullptr, "3000000"},
      {1.0 / 3, nullptr, "0.333333333333333"},
      {june, &dateFormat, "2024-06-01"},
      {december, &dateTimeFormat, "2026-12-01"},
      {june + 0.3541666666666667, &dateTimeFormat, "2024-06-01 08:30:00"},
      {0.3541666666666667, &timeFormat, "08:30:00"},
  };
  for (size_t row = 0; row < std::size(cells); ++row) {
    written.SetCellNumber(0, int(row), cells[row].value);
    if (cells[row].format) written.SetCellFormat(0, int(row), *cells[row].format);
  }
  test::TempFolder folder;
  const std::string path = folder.File("数.xls");
  // The writer's extra cell formats in order of first use: the date's, then the date and time's, then the
  // time's; built-in number formats 14, 22 and 20.
  rtl::WriteFileAtomically(path, CompoundFileWithStream("Workbook", WithNumberFormats(BiffWorkbookStream({&written}), {14, 22, 20})),
                           rtl::kPrivateFileMode);
  std::string error;
  auto book = OpenWorkbook(path, error);
  ASSERT_TRUE(book) << error;
  for (size_t row = 0; row < std::size(cells); ++row)
    EXPECT_EQ(book->GetSheet(0)->CellText(0, int(row)), cells[row].shown) << row;
}

}  // namespace
}  // namespace office
