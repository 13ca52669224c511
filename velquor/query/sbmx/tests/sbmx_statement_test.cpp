// The area-4403 statement over a cursor of details and the statement template, read back by openpyxl.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "host/scripted/pkqc_cursor.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/tests/test_files.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "velquor/query/sbmx/sbmx_statement.h"

namespace velquor {
namespace {

using nlohmann::json;

// Runs declaration details through the statement's counting and writing passes and compares the
// resulting sheet cell by cell. Detail builds the records; Write feeds them to CountStatementRows,
// hands those counts to WriteStatement, saves the filled template and reads it back into a
// Statement. Cell then looks up its text by zero-based row and column. Two further tests cover the
// control file, which maps levy sub-items to sheet columns and employee categories to sections,
// and how column texts are checked.
constexpr char kTemplate[] = M7_SOURCE_DIR "/resources/scenarios/tax_templates/申报明细_4403.xlsx";
constexpr char kControl[] = M7_SOURCE_DIR "/resources/scenarios/tax_templates/申报明细导出对照表.json";

// Levy item, months and certificate type are fixed, and zszmdm stays empty, which is why the names
// in the expected messages end in a slash, as in 10201/102010700/.
json Detail(const std::string& xm, const std::string& zjhm, const std::string& category, const std::string& zspmdm,
            double zzgz, double fl, double yjfe) {
  return {{"xm", xm}, {"zjlx", "201"}, {"zjhm", zjhm}, {"fkssqq", "2026-12"}, {"fkssqz", "2026-12"},
          {"zsxmdm", "10201"}, {"zspmdm", zspmdm}, {"zszmdm", ""}, {"rycbtslbDm", category},
          {"zzgz", zzgz}, {"fl", fl}, {"yjfe", yjfe}};
}

struct Statement {
  json rows;  // the first sheet as openpyxl reads it
  std::vector<std::string> messages;
  // Data rows per section, in section order: {3, 0, 1} means three in the first, none in the
  // second and one in the third.
  StatementSections counts{};
};

// Both passes over the records, the workbook saved and read back.
Statement Write(const json& records, const StatementControl& control) {
  rtl::testing::TempFolder folder;
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(kTemplate, error);
  EXPECT_NE(book, nullptr) << error;
  // ASSERT_NE needs a void function, so EXPECT records the failure and an empty Statement is
  // returned; its rows are null, and Cell then answers "<no row>".
  if (book == nullptr) return {};
  Statement result;
  auto cursor = rtl::MakeCom<host::PkqcCursor>(records);
  int steps = 0;
  // The callback runs once per record, also for records that belong to no section, so the steps
  // equal the size of the input and not the sum of the counts.
  result.counts = CountStatementRows(*cursor, control, [&] { ++steps; });
  EXPECT_EQ(steps, static_cast<int>(records.size()));
  // The counting pass has run through the first cursor, so the writing pass gets a new one over
  // the same records.
  auto again = rtl::MakeCom<host::PkqcCursor>(records);
  result.messages = WriteStatement(
      *again, control, result.counts, *book->GetSheet(0),
      [](const std::string& zsxm, const std::string& zspm, const std::string& zszm) {
        // Joins the bare codes instead of looking names up, so that the expected messages show
        // exactly which three codes were passed.
        return zsxm + "/" + zspm + "/" + zszm;
      },
      nullptr);
  const std::string saved = folder.File("statement.xlsx");
  EXPECT_TRUE(book->SaveAs(saved, error)) << error;
  result.rows = testing::ReadSheetWithOpenpyxl(saved, folder.File("rows.json"));
  return result;
}

std::string Cell(const Statement& statement, int row, int column) {
  // A missing row gives a text of its own, so an expectation of "" cannot pass on a sheet that is
  // too short; a missing or null cell in an existing row does read as "".
  if (!statement.rows.is_array() || row >= static_cast<int>(statement.rows.size())) return "<no row>";
  const json& line = statement.rows[row];
  if (column >= static_cast<int>(line.size()) || line[column].is_null()) return "";
  return rtl::JsonValueText(line[column]);
}

TEST(SbmxStatementTest, ControlFileColumnsAreWholeNumbersASheetCanHold) {
  // Columns count from zero, so 16383 is the last of the 16384 columns of an .xlsx sheet.
  // Surrounding blanks are accepted, and the last case is too large for a 32-bit integer.
  const std::pair<const char*, int> cases[] = {{"9", 9}, {" 12 ", 12}, {"0", 0}, {"16383", 16383},
                                               {"16384", -1}, {"-1", -1}, {"9.5", -1}, {"x", -1},
                                               {"", -1}, {"99999999999", -1}};
  for (const auto& [text, column] : cases) EXPECT_EQ(StatementColumn(text), column) << text;
  // A number in the file reads as its text, a fraction stays unmapped.
  const StatementControl control = ParseStatementControl(
      R"({"pm-header": {"list": [{"zspmdm": "A", "col_start": 9}, {"zspmdm": "B", "col_start": 9.5},
          {"zspmdm": "A", "col_start": 21}]}, "rycbtslb": {"list": [{"rycbtslbdm": "01", "zzzt": "1"}]}})");
  EXPECT_EQ(StatementColumn(control.levyColumns.at("A")), 9) << "the first of a repeated sub-item counts";
  EXPECT_EQ(StatementColumn(control.levyColumns.at("B")), -1);
  EXPECT_EQ(control.categorySections.at("01"), "1");
}

TEST(SbmxStatementTest, AControlFileThatIsNoJsonOrWhoseListIsNoArrayIsRefused) {
  // "[1]" is valid JSON but no object, and the last text has a proper first list, so its refusal
  // shows that the second list is checked too.
  for (const char* text : {"", "not json", "[1]", R"({"pm-header": {"list": {"zspmdm": "A"}}})",
                           R"({"pm-header": {"list": []}, "rycbtslb": {"list": "01"}})"}) {
    EXPECT_THROW(ParseStatementControl(text), rtl::Exception) << text;
  }
}

TEST(SbmxStatementTest, PersonsAreSummedIntoSectionRowsWithRowSectionAndGrandTotals) {
  const StatementControl control = ParseStatementControl(rtl::testing::ReadBytes(kControl));
  // Records are grouped by runs of the same person, so the order here matters: 乙 between the
  // records of 甲 gives 甲 two rows.
  const json records = json::array({
      Detail("甲", "110", "01", "102010700", 5000, 0.16, 800.10),
      Detail("甲", "110", "01", "102030700", 6000, 0.005, 30),
      Detail("甲", "110", "01", "102010700", 5000, 0.16, 0.25),  // the same sub-item again: added
      Detail("乙", "120", "01", "102010800", 4000, 0.08, 320),
      Detail("甲", "110", "01", "102040700", 5000, 0.002, 10),  // split by 乙: a row of its own
      Detail("丙", "130", "99", "102010700", 4000, 0.16, 640),   // no section
      Detail("丙", "130", "99", "102030700", 4000, 0.005, 20),
      Detail("戊", "150", "03", "102010800", 3000, 0.08, 240),
  });
  const Statement statement = Write(records, control);
  // Section 1 counts the runs 甲, 乙, 甲; 丙 has category 99, which maps to no section, and 戊 is the
  // one row of section 3.
  EXPECT_EQ(statement.counts, (StatementSections{3, 0, 1}));
  ASSERT_TRUE(statement.rows.is_array());
  // Section 1: rows 3 to 5, its subtotal in row 6.
  const std::vector<std::vector<std::pair<int, std::string>>> expected = {
      {{0, "1"}, {1, "甲"}, {2, "110"}, {3, "2026-12"}, {4, "2026-12"}, {5, "830.35"}, {6, "0.00"}, {7, "830.35"},
       {8, "6000.00"}, {9, "16%"}, {10, "800.35"}, {13, "0.5%"}, {14, "30.00"}, {17, ""}},
      {{0, "2"}, {1, "乙"}, {5, "320.00"}, {6, "320.00"}, {7, "0.00"}, {8, "4000.00"}, {11, "8%"}, {12, "320.00"}},
      {{0, "3"}, {1, "甲"}, {5, "10.00"}, {7, "10.00"}, {8, "5000.00"}, {17, "0.2%"}, {18, "10.00"}, {10, ""}},
      {{1, "小计"}, {5, "1160.35"}, {6, "320.00"}, {7, "840.35"}, {10, "800.35"}, {12, "320.00"}, {14, "30.00"},
       {16, "0.00"}, {18, "10.00"}},
      {{1, "二、退休返聘人员"}, {5, ""}},
      {{1, "小计"}, {5, "0.00"}, {6, "0.00"}, {7, "0.00"}, {10, "0.00"}, {18, "0.00"}},
      {{1, "三、其他人员"}},
      {{0, "1"}, {1, "戊"}, {5, "240.00"}, {6, "240.00"}, {7, "0.00"}, {11, "8%"}, {12, "240.00"}},
      {{1, "小计"}, {5, "240.00"}, {6, "240.00"}, {12, "240.00"}},
      {{1, "合计"}, {5, "1400.35"}},
  };
  EXPECT_EQ(Cell(statement, 2, 1), "一、在职人员");
  // expected[0] is sheet row 3. There 800.10 + 0.25 gives 800.35 in column 10, and with the 30.00
  // of the other sub-item 830.35 in column 5. Column 8 shows 6000.00, the largest of the wages
  // 5000, 6000 and 5000. The subtotal is 830.35 + 320 + 10 = 1160.35, and with section 3's 240 the
  // grand total is 1400.35.
  for (size_t index = 0; index < expected.size(); ++index) {
    for (const auto& [column, text] : expected[index]) {
      EXPECT_EQ(Cell(statement, static_cast<int>(index) + 3, column), text) << "row " << index + 3 << " column "
                                                                            << column;
    }
  }
  // One message per record, not per person: 丙 has two sub-items and is named twice.
  EXPECT_EQ(statement.messages, (std::vector<std::string>{"职工[丙]参保险种[10201/102010700/]险种对照表异常。",
                                                          "职工[丙]参保险种[10201/102030700/]险种对照表异常。"}));
}

TEST(SbmxStatementTest, APersonCountedButWithoutAnyColumnLeavesItsInsertedRowForTheSubtotals) {
  const StatementControl control = ParseStatementControl(rtl::testing::ReadBytes(kControl));
  const Statement statement = Write(json::array({Detail("丁", "140", "01", "999", 1000, 0.1, 100)}), control);
  // Counting goes by the category alone: 01 belongs to section 1, so the person counts although
  // sub-item 999 has no column.
  EXPECT_EQ(statement.counts, (StatementSections{1, 0, 0}));
  EXPECT_EQ(statement.messages, (std::vector<std::string>{"职工[丁]参保险种[10201/999/]险种对照表异常。"}));
  // The section's one data row counts back from its caption row, the subtotal lands in the inserted row.
  EXPECT_EQ(Cell(statement, 2, 5), "0.00");
  EXPECT_EQ(Cell(statement, 3, 5), "0.00");
  EXPECT_EQ(Cell(statement, 3, 1), "");
  EXPECT_EQ(Cell(statement, 4, 1), "小计");
  EXPECT_EQ(Cell(statement, 4, 5), "");
}

}  // namespace
}  // namespace velquor
