// The insurance sheet of a registration import: reading and the own check of each row, the checks of
// new, changed and stopped rows against the unit's and the employee's registrations, the merge of a
// change and the rows reported as refused.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/import_cells.h"
#include "velquor/employee/insurance_rows.h"

namespace velquor {
namespace {

using InsuranceCells = std::array<const char*, 14>;

// A row of one valid person: operation, name, document, country, agency, type, status, unit, dates, wage.
InsuranceCells InsuranceRowOf(const char* operation, const char* type, const char* ksjfyf = "2024-06",
                              const char* tzjfyf = "", const char* bccbrq = "", const char* jfgz = "") {
  // The parameters do not follow the column order: bccbrq is passed after tzjfyf but goes to
  // column 9, ahead of ksjfyf in column 11 and tzjfyf in column 12, while column 10 stays empty.
  // The document number ends in a lower-case x on purpose, because the first test expects an
  // upper-case X in the person key.
  return {operation, "张三", "201|居民身份证", "44030119900307001x", "156|中国", "440300000|深圳市社会保险基金管理局",
          type, "101|职工", "U1", bccbrq, "", ksjfyf, tzjfyf, jfgz};
}

// A row and the error text its check leaves ("" when it passes).
struct InsuranceCheckCase {
  InsuranceCells cells;
  const char* msg;
};

// Rows reach the checks in two ways. ReadRows goes through TInsuranceRows, which skips blank rows,
// runs the own checks and files rows by person; OneRow reads a single TCbxzClass with none of
// that. The unit and the employee both hold types 110 and 210 but not 310, so 310 serves as the
// missing type throughout.
class InsuranceRowsTest : public ::testing::Test {
protected:
  // Rows from the sheet's third row on, read as the import reads them.
  TInsuranceRows& ReadRows(const std::vector<InsuranceCells>& cells, const std::string& unitNumber = "") {
    // The sheet name is fixed, so a test calls ReadRows at most once.
    office::Sheet& sheet = *book_->AddSheet("险种信息");
    for (size_t row = 0; row < cells.size(); ++row) {
      // SetCellText takes the column before the row, both counted from 0, so cells[0] lands on
      // index 2, the sheet's third row.
      for (int column = 0; column < 14; ++column) sheet.SetCellText(column, static_cast<int>(row) + 2, cells[row][column]);
    }
    rows_.Read(sheet, unitNumber);
    // The reference leads to the fixture's own rows_, so texts and used flags that a test sets
    // through it are seen by later calls such as MergeChange and RefusedRows.
    return rows_;
  }
  TCbxzClass OneRow(const InsuranceCells& cells) {
    // The counter gives each sheet its own name (行1, 行2 and so on), since all rows of a test share
    // one workbook.
    office::Sheet& sheet = *book_->AddSheet("行" + std::to_string(++sheets_));
    for (int column = 0; column < 14; ++column) sheet.SetCellText(column, 0, cells[column]);
    TCbxzClass row;
    row.Read(sheet, 0);
    return row;
  }

  // Each case's row through the check, against the employee's registrations as they were.
  template <size_t N>
  void ExpectEmployeeChecks(const InsuranceCheckCase (&cases)[N], bool (*check)(TCbxzClass&, EmployeeRegistrations&)) {
    for (const auto& c : cases) {
      // Each case starts from a fresh copy because a passing check marks the registration it
      // matched as touched, and that mark would otherwise carry over to the next case.
      EmployeeRegistrations registrations(employeeRegistrations_);
      TCbxzClass row = OneRow(c.cells);
      // The expected result is derived from the text: an empty msg means the check must return
      // true, any other text that it must return false.
      EXPECT_EQ(check(row, registrations), std::string(c.msg).empty()) << c.msg;
      EXPECT_EQ(row.msg, c.msg);
    }
  }

  // Declared first, so it is constructed before the workbook and the rows and destroyed after
  // them.
  testing::ViewServices services_;
  std::unique_ptr<office::Workbook> book_ = office::NewWorkbook();
  TInsuranceRows rows_;
  int sheets_ = 0;
  // The first months matter here: 110 runs from 2024-03, which is the earliest month a new 110 row
  // may carry, and 210 from 2020-01.
  const nlohmann::json unitRegistrations_ = rtl::ParseJson(R"([
      {"sbjbjgDm": "440300000", "xzlxDm": "110", "dwbh": "U1", "ksjfny": "2024-03"},
      {"sbjbjgDm": "440300000", "xzlxDm": "210", "dwbh": "U1", "ksjfny": "2020-01"}])");
  // The employee's registrations of types 110 and 210.
  nlohmann::json employeeRegistrations_ = rtl::ParseJson(R"([
      {"xzid": "X110", "xzlxDm": "110", "sbjbjgDm": "440300000", "ssdwbh": "U1", "dwbh": "D1", "cbsf": "101",
       "ksjfyf": "2024-03"},
      {"xzid": "X210", "xzlxDm": "210", "sbjbjgDm": "440300000", "ssdwbh": "U1", "dwbh": "D1", "cbsf": "102",
       "ksjfyf": "2021-01"}])");
};

TEST_F(InsuranceRowsTest, OwnChecksReportTheFirstFailingGroupAndFileGoodRowsByPerson) {
  InsuranceCells onlyOperation{};
  // Value-initialisation leaves null pointers in the array, so every cell is given a text before
  // the row is used.
  onlyOperation.fill("");
  onlyOperation[0] = "新增";
  InsuranceCells blank{};
  // Spaces instead of empty texts show that a row of nothing but whitespace also counts as blank.
  blank.fill("  ");
  // Three columns are wrong at once (operation, document type and status), so the expected text
  // must name them together, in sheet order.
  InsuranceCells badCodes = InsuranceRowOf("删除", "110|基本养老保险");
  badCodes[2] = "999|不知道";
  badCodes[7] = "9|无";
  InsuranceCells otherUnit = InsuranceRowOf("新增", "110|基本养老保险");
  otherUnit[8] = "U2";
  TInsuranceRows& rows = ReadRows({onlyOperation, blank, badCodes, otherUnit, InsuranceRowOf("新增", "110|x")}, "U1");

  // Positions count only the rows kept: badCodes is third among the cells passed in but sits at
  // Rows()[1].
  ASSERT_EQ(rows.Rows().size(), 4u) << "the blank row is skipped";
  // The first month is empty too but is not named here; CheckNewRow reports it later, since
  // whether it is required depends on the operation.
  EXPECT_EQ(rows.Rows()[0].msg,
            "[姓名]、[证件类型]、[证件号码]、[世界各国和地区]、[社保经办机构]、[险种类型]、[参保身份]、[单位编号]为空");
  EXPECT_EQ(rows.Rows()[1].msg, "[操作类型]、[证件类型]、[参保身份]无效");
  EXPECT_EQ(rows.Rows()[2].msg, "单位编号必须与第一页单位编号相同");
  EXPECT_EQ(rows.Rows()[3].msg, "");
  EXPECT_EQ(rows.Rows()[3].xzlxDm, "110");
  // The key joins name, document type code, number and country code. Row 2 has the same four
  // values but failed its own check, so only row 3 is filed under the person.
  EXPECT_EQ(rows.RowsOf("张三_201_44030119900307001X_156"), std::vector<int>{3}) << "number upper-cased in the key";
  EXPECT_TRUE(rows.RowsOf("李四_201_1_156").empty());
}

TEST_F(InsuranceRowsTest, WagesAndTypedDatesAreReadAsTheImportReadsThem) {
  // The thousands separator is dropped before the number is read.
  EXPECT_EQ(OneRow(InsuranceRowOf("新增", "110", "", "", "", "1,234.5")).jfgz, 1234.5);
  // Text that is no number reads as kWageNotGiven, yet it is not forgotten: the same "12,3a" is
  // refused by CheckNewRow in the next test.
  EXPECT_EQ(OneRow(InsuranceRowOf("新增", "110", "", "", "", "12,3a")).jfgz, kWageNotGiven);
  struct TypedDateCase {
    const char* text;
    bool day;
    const char* normalized;  // nullptr: does not normalize
  };
  // Days are checked against the calendar, so 2024-02-30 fails although its form is right. Slashes
  // and dots are accepted as separators and come out as hyphens.
  const TypedDateCase cases[] = {
      {"2024-05-06", true, "2024-05-06"}, {"2024/05/06", true, "2024-05-06"}, {"2024/13/01", true, nullptr},
      {"2024-02-30", true, nullptr},      {"", true, nullptr},                {"2024-05", false, "2024-05"},
      {"2024.11", false, "2024-11"},      {"2024-13", false, nullptr},        {"abc", false, nullptr},
  };
  for (const auto& c : cases) {
    // The starting value proves that a failed normalization leaves the output as it was.
    std::string value = "untouched";
    const bool normalized = c.day ? NormalizeImportDay(c.text, value) : NormalizeImportMonth(c.text, value);
    EXPECT_EQ(normalized, c.normalized != nullptr) << c.text;
    EXPECT_EQ(value, c.normalized != nullptr ? c.normalized : "untouched") << c.text;
  }
  // The code is what stands before the first bar, or the whole text when there is no bar.
  EXPECT_EQ(CellCode("201|居民身份证|x"), "201");
  EXPECT_EQ(CellCode("201"), "201");
}

TEST_F(InsuranceRowsTest, NewRowsNeedTheUnitsTypeAFirstMonthFromTheUnitsOnAndWellFormedValues) {
  // The type, the missing month, its format and its lower limit are each reported alone, while bad
  // dates and wages share one text. The limit is inclusive: for type 110, 2024-02 is refused and
  // 2024-03 passes.
  const InsuranceCheckCase cases[] = {
      {InsuranceRowOf("新增", "310|失业"), "不在单位当前参保险种范围内"},
      {InsuranceRowOf("新增", "110", ""), "开始缴费月份不能为空"},
      {InsuranceRowOf("新增", "110", "2024/13"), "开始缴费月份格式不正确"},
      {InsuranceRowOf("新增", "110", "2024-02"), "开始缴费年月不能早于2024-03"},
      {InsuranceRowOf("新增", "110", "2024-03", "", "2024/13/01", "12,3a"), "[本次参保日期]、[缴费工资（元）]格式不正确"},
      {InsuranceRowOf("新增", "110", "2024-03", "", "", "-5"), "[缴费工资（元）]格式不正确"},
      {InsuranceRowOf("新增", "110", "2024-03", "2025-01", "2024-03-05", "5,000"), ""},
  };
  for (const auto& c : cases) {
    TCbxzClass row = OneRow(c.cells);
    EXPECT_EQ(TInsuranceRows::CheckNewRow(row, unitRegistrations_), std::string(c.msg).empty()) << c.msg;
    EXPECT_EQ(row.msg, c.msg);
  }
  // Index 6 is the one passing case, so a case inserted before it must move this index as well.
  TCbxzClass good = OneRow(cases[6].cells);
  ASSERT_TRUE(TInsuranceRows::CheckNewRow(good, unitRegistrations_));
  EXPECT_EQ(good.JsonRow()["ksjfyf"], "2024-03");
  EXPECT_EQ(good.JsonRow()["bccbrq"], "2024-03-05");
  EXPECT_EQ(good.JsonRow()["tzjfyf"], "") << "a new row's last month is dropped";
  // The text typed on the sheet is kept beside the dropped value, under the Data name.
  EXPECT_EQ(good.JsonRow()["tzjfyfData"], "2025-01");
  EXPECT_EQ(good.JsonRow()["jfgz"], 5000);
}

TEST_F(InsuranceRowsTest, ChangedRowsMustChangeTheirRegistrationAndCarryTheirOwnFirstMonth) {
  // The registered 110 has first month 2024-03 and status 101, so a row repeating both changes
  // nothing. The last case has the same two values and passes only because it adds the date
  // 2024-05-06.
  const InsuranceCheckCase cases[] = {
      {InsuranceRowOf("变更", "310"), "当前职工无该险种，无法变更"},
      {InsuranceRowOf("变更", "110", "2024-03"), "该险种没有发生变更"},
      {InsuranceRowOf("变更", "110", "2024/13", "", "2024/13/01"), "[开始缴费月份]、[本次参保日期]格式不正确"},
      {InsuranceRowOf("变更", "110", "2024-03", "", "2024-05-06"), ""},
  };
  ExpectEmployeeChecks(cases, &TInsuranceRows::CheckChangedRow);
  EmployeeRegistrations registrations(employeeRegistrations_);
  TCbxzClass moved = OneRow(InsuranceRowOf("变更", "110", "2024-07", "2025-01", "", "8000"));
  ASSERT_TRUE(TInsuranceRows::CheckChangedRow(moved, registrations));
  // The flags run parallel to the registrations: the first, type 110, was matched and the second,
  // type 210, was not.
  EXPECT_EQ(registrations.touched, (std::vector<bool>{true, false}));
  const nlohmann::json json = moved.JsonRow();
  EXPECT_EQ(json["ksjfyf"], "2024-07");
  // The id is taken from the matched registration's xzid; the sheet has no column for it.
  EXPECT_EQ(json["grjfxzId"], "X110");
  EXPECT_EQ(json["cbsfDm"], "101");
  EXPECT_EQ(json["tzjfyf"], "");
  // The 8000 typed on the sheet is not passed on; a changed row carries -1 as its wage.
  EXPECT_EQ(json["jfgz"], -1);
}

TEST_F(InsuranceRowsTest, StoppedRowsNeedAStopMonthNotBeforeTheRegisteredFirstMonth) {
  // The stop month is compared with the registered 2024-03, not with a month on the row: 2024-02
  // is refused, and 2024-03 itself passes.
  const InsuranceCheckCase cases[] = {
      {InsuranceRowOf("停止", "310"), "当前职工无该险种，无法停止"},
      {InsuranceRowOf("停止", "110", "", ""), "[停止缴费月份]不能为空"},
      {InsuranceRowOf("停止", "110", "", "2024-13"), "[停止缴费月份]格式不正确"},
      {InsuranceRowOf("停止", "110", "", "2024-02"), "[停止缴费月份]不能小于开始缴费月份[2024-03]"},
      {InsuranceRowOf("停止", "110", "", "2024-03"), ""},
  };
  ExpectEmployeeChecks(cases, &TInsuranceRows::CheckStoppedRow);
  EmployeeRegistrations registrations(employeeRegistrations_);
  // The row also fills in a first month, a date and a wage, so that the expectations below can
  // show none of them is taken over.
  TCbxzClass stopped = OneRow(InsuranceRowOf("停止", "110", "2023-01", "2024-09", "2024-05-06", "8000"));
  ASSERT_TRUE(TInsuranceRows::CheckStoppedRow(stopped, registrations));
  const nlohmann::json json = stopped.JsonRow();
  EXPECT_EQ(json["tzjfyf"], "2024-09");
  EXPECT_EQ(json["ksjfyf"], "2024-03") << "the registered first month";
  // This comes from the registration's dwbh, not from the U1 typed on the row.
  EXPECT_EQ(json["dwbh"], "D1");
  EXPECT_EQ(json["grjfxzId"], "X110");
  EXPECT_EQ(json["bccbrq"], "");
  EXPECT_EQ(json["jfgz"], -1);
}

TEST_F(InsuranceRowsTest, AChangeIsMergedWithTheUntouchedRegistrations) {
  TInsuranceRows& rows = ReadRows({InsuranceRowOf("停止", "110", "", "2024-09")});
  EmployeeRegistrations registrations(employeeRegistrations_);
  // The check must run before the merge: it marks the 110 registration as touched, which leaves
  // only 210 to be carried over as untouched.
  ASSERT_TRUE(TInsuranceRows::CheckStoppedRow(rows.Rows()[0], registrations));
  ASSERT_EQ(rows.MergeChange({0}, registrations), MergeResult::Merged);
  nlohmann::json record;
  rows.FillXzList(record, {0}, &registrations);
  // The sheet's row comes first and the untouched registration after it.
  ASSERT_EQ(record["xzList"].size(), 2u);
  EXPECT_EQ(record["xzList"][0]["grjfxzId"], "X110");
  EXPECT_EQ(record["xzList"][1]["xzid"], "X210");
  EXPECT_EQ(record["xzList"][1]["cbsfDm"], "102");
  EXPECT_EQ(record["xzList"][1]["dwbh"], "U1") << "the untouched registration's ssdwbh";
  // Only positions of sheet rows are listed, so the carried-over 210 has no entry.
  EXPECT_EQ(record["xzidList"], nlohmann::json::array({0}));
}

TEST_F(InsuranceRowsTest, AChangeLeavingNothingInForceOrOverlappingTypesIsRefused) {
  TInsuranceRows& rows = ReadRows({InsuranceRowOf("停止", "110", "", "2024-09"),
                                   InsuranceRowOf("停止", "210", "", "2024-09"),
                                   InsuranceRowOf("新增", "210", "2024-05"),
                                   InsuranceRowOf("停止", "110", "", "2024-10")});
  EmployeeRegistrations registrations(employeeRegistrations_);
  ASSERT_TRUE(TInsuranceRows::CheckStoppedRow(rows.Rows()[0], registrations));
  ASSERT_TRUE(TInsuranceRows::CheckStoppedRow(rows.Rows()[1], registrations));
  // Both registrations are now touched by stop rows and no new row replaces them, so nothing would
  // stay in force.
  EXPECT_EQ(rows.MergeChange({0, 1}, registrations), MergeResult::NothingInForce);

  // A new 210 row while the registered 210 runs on.
  EmployeeRegistrations running(employeeRegistrations_);
  // Only 110 is stopped in this copy, so the registered 210 stays in force and meets the new 210
  // row in the merge.
  ASSERT_TRUE(TInsuranceRows::CheckStoppedRow(rows.Rows()[3], running));
  ASSERT_TRUE(TInsuranceRows::CheckNewRow(rows.Rows()[2], unitRegistrations_));
  EXPECT_EQ(rows.MergeChange({2, 3}, running), MergeResult::OverlappingTypes);
  // The text goes to each row of the merge, including this stop of 110, which is not itself the
  // repeated type.
  EXPECT_EQ(rows.Rows()[3].msg, "存在重复险种");
  EXPECT_EQ(rows.Rows()[2].msg, "存在重复险种");
  // Row 0 took part in the first merge, so its empty text also shows that NothingInForce writes
  // nothing on the rows.
  EXPECT_EQ(rows.Rows()[0].msg, "") << "a row not merged";
}

TEST_F(InsuranceRowsTest, RepeatedTypesAndLeftOverRowsAreReportedWithTheirTexts) {
  InsuranceCells noName = InsuranceRowOf("新增", "110");
  noName[1] = "";
  TInsuranceRows& rows = ReadRows({InsuranceRowOf("新增", "110"), InsuranceRowOf("新增", "110", "2023-01"),
                                   InsuranceRowOf("新增", "210"), noName, InsuranceRowOf("新增", "310")});
  const std::vector<int> person{0, 1, 2};
  for (const int position : person) {
    rows.Rows()[position].used = true;
    // The result is ignored because row 1 is meant to fail: its 2023-01 lies before the unit's
    // 2024-03.
    TInsuranceRows::CheckNewRow(rows.Rows()[position], unitRegistrations_);
  }
  EXPECT_FALSE(rows.MarkRepeatedTypes(person));
  EXPECT_EQ(rows.Rows()[0].msg, "险种信息重复");
  // The repeat is appended after the text already there, not written over it.
  EXPECT_EQ(rows.Rows()[1].msg, "开始缴费年月不能早于2024-03；险种信息重复");
  EXPECT_EQ(rows.Rows()[2].msg, "");
  EXPECT_TRUE(rows.MarkRepeatedTypes({2}));

  const nlohmann::json refused = rows.RefusedRows();
  // Rows 0, 1, 3 and 4 remain, so refused[2] is the row without a name and refused[3] the 310 row.
  ASSERT_EQ(refused.size(), 4u) << "every row with an error, the used good one left out";
  EXPECT_EQ(refused[2]["msg"], "[姓名]为空");
  EXPECT_EQ(refused[2]["cxlxData"], "新增");
  EXPECT_EQ(refused[2]["sbjbjgData"], "440300000|深圳市社会保险基金管理局");
  // This row passed its own check but was never marked used, which is reason enough to report it.
  // The nameless row is unused as well and keeps its own text.
  EXPECT_EQ(refused[3]["msg"], kRowNotUsedText);
  EXPECT_EQ(refused[3]["xzlxData"], "310");
}

}  // namespace
}  // namespace velquor
