// Employee rows of a registration import: the cells read as typed, blank rows skipped, the check every
// row passes before the one of its operation, and the checks of additions, changes, reductions and
// revocations.

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/employee_row_addition.h"
#include "velquor/employee/employee_row_change.h"
#include "velquor/employee/employee_row_stops.h"
#include "velquor/employee/insurance_rows.h"

namespace velquor {
namespace {

// Columns A to W of an employee row; the cells left out are empty.
std::vector<std::string> EmployeeRowCells(const std::string& operation, const std::string& name,
                                          const std::string& documentType, const std::string& country) {
  // The index is the column counted from A as 0, so 23 cells reach W. The card number is one
  // sample for all callers; those that need another overwrite cell 3.
  std::vector<std::string> cells(23);
  cells[0] = operation;
  cells[1] = name;
  cells[2] = documentType;
  cells[3] = "110101199003070011";
  cells[4] = country;
  return cells;
}

// An addition with complete base information (birth date and sex come from the card).
std::vector<std::string> AdditionCells(const std::string& name = "张三") {
  // Cells 5 and 6, sex and birth date, stay empty on purpose. In 440301199003070019 the digits
  // 19900307 give 1990-03-07, and the odd 17th digit gives sex "1".
  std::vector<std::string> cells = EmployeeRowCells("增员", name, "201|居民身份证", "156|中国");
  cells[3] = "440301199003070019";
  cells[7] = "01|汉族";
  cells[8] = "10|本地城镇";
  cells[9] = "440305|南山区";
  cells[14] = "13800000000";
  cells[17] = "1|在职人员";
  cells[18] = "1|正常参保";
  cells[19] = "N|非农民工";
  return cells;
}

// An insurance row of the addition's person.
std::vector<std::string> AdditionInsuranceCells(const std::string& operation, const std::string& type) {
  // Name, document, number and country must equal those of AdditionCells, or the row is not found
  // for that person. Cell 11 holds the start month and cell 12 the stop month, which the change
  // tests rewrite.
  return {operation, "张三", "201|居民身份证", "440301199003070019", "156|中国", "440300000|深圳市社会保险基金管理局",
          type, "101|职工", "U1", "", "", "2024-06", "", ""};
}

// The unit's own registrations for types 110 and 210. Both begin before the 2024-06 of the sample
// insurance rows, so the start month is no reason for a refusal.
const nlohmann::json kAdditionUnits = rtl::ParseJson(R"([
    {"sbjbjgDm": "440300000", "xzlxDm": "110", "dwbh": "U1", "ksjfny": "2024-03"},
    {"sbjbjgDm": "440300000", "xzlxDm": "210", "dwbh": "U1", "ksjfny": "2020-01"}])");

// A known employee's recorded information, as the employee index holds it.
const nlohmann::json kRecordedEmployee = {{"zgdjxh", "ZG0001"}, {"xb", "1"},         {"csrq", "1990-03-07"},
                                          {"mz", "01"},         {"hjxzDm", "10"},    {"yddh", "13800000000"},
                                          {"rysfDm", "01"},     {"grztDm", "1"},     {"ygxsDm", "01"}};

// Each test writes cells into a real workbook and reads them back through the import code, so
// records have the shape that a file would give. Helpers that prepare a row for an operation's own
// check pass it through the common check first, because that check turns cell texts into the codes
// used later.
class EmployeeRowTest : public ::testing::Test {
protected:
  // A row of the operation with the stop or revocation cells, through the common check.
  nlohmann::json StopRow(const std::string& operation, int column, const std::string& first,
                         const std::string& second) {
    // The two values go into neighbouring cells: column 20 fills stop month and stop reason,
    // column 21 fills stop reason and revocation reason. Sex is set to female so that tests can
    // see the recorded "1" replace it.
    std::vector<std::string> cells = EmployeeRowCells(operation, "张三", "201|居民身份证", "156|中国");
    cells[5] = "女";
    cells[column] = first;
    cells[column + 1] = second;
    nlohmann::json record = ReadRow(cells);
    EXPECT_TRUE(CheckEmployeeRowCommon(record, {})) << record["msg"];
    return record;
  }

  // Reuses sheet row 3 for each call. Callers pass all 23 cells, so empty ones overwrite what an
  // earlier call left behind.
  nlohmann::json ReadRow(const std::vector<std::string>& cells, bool* filled = nullptr) {
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) sheet_.SetCellText(column, 3, cells[column]);
    nlohmann::json record;
    const bool read = ReadEmployeeRow(sheet_, 3, record);
    if (filled != nullptr) *filled = read;
    return record;
  }

  // Each call adds a sheet with a new number in its name and reads it into a fresh insurance_. The
  // returned reference is always to that one member, so a reference from an earlier call then
  // shows the new rows.
  TInsuranceRows& InsuranceSheet(const std::vector<std::vector<std::string>>& rows) {
    office::Sheet& sheet = *book_->AddSheet("险种信息" + std::to_string(++insuranceSheets_));
    for (size_t row = 0; row < rows.size(); ++row) {
      for (size_t column = 0; column < rows[row].size(); ++column)
        sheet.SetCellText(static_cast<int>(column), static_cast<int>(row) + 2, rows[row][column]);
    }
    insurance_ = TInsuranceRows();
    insurance_.Read(sheet, "");
    return insurance_;
  }
  // A failing common check is reported but does not stop the test, as EXPECT lets it continue with
  // the record.
  nlohmann::json CommonPassed(const std::vector<std::string>& cells) {
    nlohmann::json record = ReadRow(cells);
    EXPECT_TRUE(CheckEmployeeRowCommon(record, {})) << record["msg"];
    return record;
  }

  TInsuranceRows insurance_;
  int insuranceSheets_ = 0;
  testing::ViewServices services_;
  // Declared before sheet_, whose initializer uses the workbook; members are initialized in
  // declaration order.
  std::unique_ptr<office::Workbook> book_ = office::NewWorkbook();
  office::Sheet& sheet_ = *book_->AddSheet("基本信息");
};

// Reading only trims: " 1990-03-07" loses its blank and the month stays as typed. The codes appear
// after the common check, where "201|居民身份证" becomes "201", "女" becomes "2" and the operation "增员"
// becomes 1.
TEST_F(EmployeeRowTest, CellsAreTrimmedAndTheirCodesTaken) {
  std::vector<std::string> cells = EmployeeRowCells(" 增员 ", "张三", "201|居民身份证", "156|中国");
  cells[5] = "女";
  cells[6] = " 1990-03-07";
  cells[7] = "01|汉族";
  cells[9] = "440305|南山区";
  cells[20] = "2024-05";
  cells[22] = "02|重复登记";
  bool filled = false;
  nlohmann::json record = ReadRow(cells, &filled);
  ASSERT_TRUE(filled);
  EXPECT_EQ(record["czlxData"], "增员");
  EXPECT_EQ(record["csrq"], "1990-03-07");
  EXPECT_EQ(record["tzrq"], "2024-05");
  ASSERT_TRUE(CheckEmployeeRowCommon(record, {})) << record["msg"];
  EXPECT_EQ(record["czlx"], 1);
  EXPECT_EQ(record["xb"], "2");
  EXPECT_EQ(record["zjlxDm"], "201");
  EXPECT_EQ(record["mz"], "01");
  EXPECT_EQ(record["cbdxzqhDm"], "440305");
  EXPECT_EQ(record["cxyyDm"], "02");
  // A cell left empty still gets its code key, with an empty text.
  EXPECT_EQ(record["hjxzDm"], "");
  EXPECT_EQ(record["msg"], "");
}

// Cells of blanks count as empty, so the row is skipped. A value in the last column, index 22, is
// enough to make it count, which shows that the test for emptiness runs over the full width.
TEST_F(EmployeeRowTest, ARowOfBlankCellsIsNoRow) {
  bool filled = true;
  ReadRow(std::vector<std::string>(23, "  "), &filled);
  EXPECT_FALSE(filled);
  // The last column alone makes a row.
  std::vector<std::string> cells(23);
  cells[22] = "99|其他";
  ReadRow(cells, &filled);
  EXPECT_TRUE(filled);
}

// Problems are looked for in groups: empty cells, invalid values, a document type that does not
// fit the country, and a person already staged. Only the first group that fails is reported,
// though with all its fields.
TEST_F(EmployeeRowTest, TheCommonCheckReportsTheFirstFailingGroup) {
  // The staged key joins name, document type code, number and country code with underscores. Only
  // the row of 李四 matches it, so the same operation for 张三 passes.
  const std::string staged = "李四_201_110101199003070011_156";
  const struct {
    std::vector<std::string> cells;
    const char* msg;
    int czlx;
  } cases[] = {
      {EmployeeRowCells("增员", "", "201|居民身份证", ""), "[姓名]、[世界各国和地区]为空", 1},
      {EmployeeRowCells("新增", "张三", "999|无此证件", "156|中国"), "[操作类型]、[证件类型]无效", -1},
      {EmployeeRowCells("变更", "张三", "201|居民身份证", "000|无此地区"), "[世界各国和地区]无效", 2},
      {EmployeeRowCells("减员", "张三", "201|居民身份证", "840|美国"), "当前[证件类型]与[世界各国和地区]不匹配", 3},
      {EmployeeRowCells("撤销", "李四", "201|居民身份证", "156|中国"), "已存在该人员缴费登记信息", 6},
      {EmployeeRowCells("撤销", "张三", "201", "156"), "", 6},
  };
  for (const auto& row : cases) {
    nlohmann::json record = ReadRow(row.cells);
    // An empty expected message stands for a pass, so the table needs no separate column for the
    // result.
    EXPECT_EQ(CheckEmployeeRowCommon(record, {staged}), std::string(row.msg).empty()) << row.msg;
    EXPECT_EQ(record["msg"], row.msg);
    // The operation code is set even when the row fails; an unknown operation gives -1. The last
    // case has "201" and "156" without names, so a bare code is accepted too.
    EXPECT_EQ(record["czlx"], row.czlx) << row.msg;
  }
}

// The current month is handed in as "2024-06", so the result does not depend on the clock. That
// month itself passes and 2024-07 is too late. Problems with month and reason are reported
// together, joined by "；", but an unknown employee is reported alone.
TEST_F(EmployeeRowTest, AReductionNeedsAKnownEmployeeAStopMonthNoLaterThanNowAndAReason) {
  const struct {
    const char* month;
    const char* reason;
    bool known;
    const char* msg;
  } cases[] = {
      {"2024-06", "02|退休", false, "不存在该职工缴费登记信息，无法减员"},
      {"", "", true, "[停止日期]、[停止原因]为空"},
      {"", "77|无此原因", true, "[停止日期]为空；[停止原因]无效"},
      {"2024/13", "02|退休", true, "[停止日期]格式不正确"},
      {"2024-07", "02|退休", true, "[停止日期]不能大于当前日期"},
      {"2024-07", "77|无此原因", true, "[停止日期]不能大于当前日期；[停止原因]无效"},
      {"2024-06", "02|退休", true, ""},
      {"2024/05", "02|退休", true, ""},
  };
  for (const auto& row : cases) {
    nlohmann::json record = StopRow("减员", 20, row.month, row.reason);
    // A leftover revocation code is planted so that the last expectation can prove a passed
    // reduction clears it.
    record["cxyyDm"] = "01";
    const bool passed = CheckEmployeeReduction(record, row.known ? &kRecordedEmployee : nullptr, "2024-06");
    EXPECT_EQ(passed, std::string(row.msg).empty()) << row.month << " " << row.reason;
    EXPECT_EQ(record["msg"], row.msg) << row.month << " " << row.reason;
    // Failed rows must leave here: replace at position 4 would throw on the empty month of two of
    // them.
    if (!passed) continue;
    // A month typed with a slash is stored with a dash, so "2024/05" becomes "2024-05".
    EXPECT_EQ(record["tzrq"], std::string(row.month).replace(4, 1, "-"));
    EXPECT_EQ(record["tzyyDm"], "02");
    EXPECT_EQ(record["jbxxCzlx"], 3);
    EXPECT_EQ(record["zgdjxh"], "ZG0001");
    EXPECT_EQ(record["xb"], "1") << "the recorded sex, not the row's";
    EXPECT_EQ(record["yddh"], "13800000000");
    EXPECT_EQ(record["email"], "");
    EXPECT_EQ(record["cxyyDm"], "");
  }
}

// An unknown employee is refused first, then a missing reason. The stop reason given in the first
// two rows is not a revocation reason.
TEST_F(EmployeeRowTest, ARevocationNeedsAKnownEmployeeAndAReason) {
  nlohmann::json unknown = StopRow("撤销", 21, "", "02|重复登记");
  EXPECT_FALSE(CheckEmployeeRevocation(unknown, nullptr));
  EXPECT_EQ(unknown["msg"], "不存在该职工缴费登记信息，无法撤销");
  nlohmann::json withoutReason = StopRow("撤销", 21, "", "");
  EXPECT_FALSE(CheckEmployeeRevocation(withoutReason, &kRecordedEmployee));
  EXPECT_EQ(withoutReason["msg"], "[撤销原因]为空");

  // The stop cells are filled this time and the revocation reason is set by hand, so the test can
  // show that a pass empties the stop month and stop reason and keeps the revocation code.
  nlohmann::json record = StopRow("撤销", 20, "2024-05", "02|退休");
  record["cxyyData"] = "02|重复登记";
  record["cxyyDm"] = "02";
  ASSERT_TRUE(CheckEmployeeRevocation(record, &kRecordedEmployee)) << record["msg"];
  EXPECT_EQ(record["jbxxCzlx"], 6);
  EXPECT_EQ(record["zgdjxh"], "ZG0001");
  EXPECT_EQ(record["xb"], "1");
  EXPECT_EQ(record["tzrq"], "");
  EXPECT_EQ(record["tzyyDm"], "");
  EXPECT_EQ(record["cxyyDm"], "02");
}

// Each case spoils one aspect of an otherwise complete row: a known employee, unit state "07", the
// card number, empty cells, invalid values, and a person without insurance rows. Fields of one
// kind are listed in a single message, so the missing case names both household type and mobile
// phone.
TEST_F(EmployeeRowTest, AnAdditionNeedsANewPersonCompleteValidInformationAndNewRows) {
  std::vector<std::string> badCard = AdditionCells();
  // Only the check digit is wrong: the weighted sum of the first 17 digits is 212, which leaves 3
  // modulo 11 and calls for 9, not 8.
  badCard[3] = "440301199003070018";
  std::vector<std::string> missing = AdditionCells();
  missing[8] = missing[14] = "";
  std::vector<std::string> invalid = AdditionCells();
  invalid[8] = "99|无此类型";
  invalid[9] = "999999|无此区划";
  // Ten digits, one short of a mobile number.
  invalid[14] = "1380000000";
  std::vector<std::string> optional = AdditionCells();
  // Mail address and postal code may be empty, as the other cases show, but are checked once
  // filled.
  optional[16] = "not-an-address";
  optional[13] = "51800";
  std::vector<std::string> foreign = AdditionCells();
  // With a passport neither birth date nor sex can be taken from the number, so the typed cells
  // are checked: 30 February is no date and "男性" is not an accepted sex.
  foreign[2] = "208|外国护照";
  foreign[4] = "840|美国";
  foreign[5] = "男性";
  foreign[6] = "1990-02-30";
  const nlohmann::json employee = {{"zgdjxh", "ZG0001"}};
  const struct {
    std::vector<std::string> cells;
    const nlohmann::json* employee;
    const char* state;
    const char* msg;
  } cases[] = {
      {AdditionCells(), &employee, "03", "已存在该职工缴费登记信息，无法增员"},
      {AdditionCells(), nullptr, "07", "当前税务机关下该单位为非正常户，无法增员"},
      {badCard, nullptr, "03", "身份证号码格式不正确"},
      {missing, nullptr, "03", "[户籍类型]、[移动电话]为空"},
      {invalid, nullptr, "03", "[户籍类型]、[参保地政区划]、[移动电话]无效"},
      {optional, nullptr, "03", "[联系人电子邮箱]、[邮政编码]无效"},
      {foreign, nullptr, "03", "[出生日期]格式不正确、[性别]无效"},
      {AdditionCells("王五"), nullptr, "03", "缺少登记险种"},
      {AdditionCells(), nullptr, "03", ""},
  };
  for (const auto& row : cases) {
    // Read anew for each case, because a passing addition marks its insurance rows as used. The
    // row belongs to 张三, so the case of 王五 finds none.
    TInsuranceRows& rows = InsuranceSheet({AdditionInsuranceCells("新增", "110|基本养老保险")});
    nlohmann::json record = CommonPassed(row.cells);
    const std::string state = row.state;
    EXPECT_EQ(CheckEmployeeAddition(record, {row.employee, state, kAdditionUnits}, rows), std::string(row.msg).empty())
        << row.msg;
    EXPECT_EQ(record["msg"], row.msg);
    if (!record["msg"].get<std::string>().empty()) continue;
    EXPECT_EQ(record["csrq"], "1990-03-07");
    EXPECT_EQ(record["xb"], "1");
    EXPECT_EQ(record["jbxxCzlx"], 1);
    // The list holds the positions of the insurance rows taken, here row 0, and not an identifier
    // from the cells.
    EXPECT_EQ(record["xzidList"], nlohmann::json::array({0}));
    ASSERT_EQ(record["xzList"].size(), 1u);
    EXPECT_EQ(record["xzList"][0]["xzlxDm"], "110");
    EXPECT_TRUE(rows.Rows()[0].used);
  }
}

// Both rows of type 110 are marked as duplicates, not just the later one, and the change row is
// refused for its operation. The employee record gets only a summary message while the details
// stay on the insurance rows.
TEST_F(EmployeeRowTest, AnAdditionsRowsMustBeNewAndOfDifferentTypes) {
  TInsuranceRows& rows = InsuranceSheet({AdditionInsuranceCells("新增", "110|基本养老保险"),
                                         AdditionInsuranceCells("变更", "210|失业保险"),
                                         AdditionInsuranceCells("新增", "110|基本养老保险")});
  nlohmann::json record = CommonPassed(AdditionCells());
  const std::string state = "03";
  EXPECT_FALSE(CheckEmployeeAddition(record, {nullptr, state, kAdditionUnits}, rows));
  EXPECT_EQ(record["msg"], "险种校验失败");
  EXPECT_EQ(rows.Rows()[0].msg, "险种信息重复");
  EXPECT_EQ(rows.Rows()[1].msg, "[操作类型]必须是[新增]");
  EXPECT_EQ(rows.Rows()[2].msg, "险种信息重复");
  // Rows of a failed addition count as used as well, since they did find their person.
  EXPECT_TRUE(rows.Rows()[1].used);
}

// The known employee of the changes with the registrations of types 110 and 210.
const nlohmann::json kChangedEmployee = {{"zgdjxh", "ZG0002"}, {"xb", "1"},        {"csrq", "1990-03-07"},
                                         {"mz", "01"},         {"hjxzDm", "10"},   {"cbdxzqhDm", "440305"},
                                         {"hjdz", "深圳"},     {"yddh", "13800000000"}, {"rysfDm", "1"},
                                         {"grztDm", "1"},      {"ygxsDm", "N"}};
// What the registration lookup returns for the employee: one entry each for types 110 and 210, and
// none for 310, which the last refusal relies on.
const nlohmann::json kChangedRegistrations = rtl::ParseJson(R"([
    {"xzid": "X110", "xzlxDm": "110", "sbjbjgDm": "440300000", "ssdwbh": "U1", "dwbh": "D1", "cbsf": "101",
     "ksjfyf": "2024-03"},
    {"xzid": "X210", "xzlxDm": "210", "sbjbjgDm": "440300000", "ssdwbh": "U1", "dwbh": "D1", "cbsf": "101",
     "ksjfyf": "2021-01"}])");

// Filled cells are compared with the recorded employee. Sex "男", "01|汉族", "深圳" and the same phone
// equal the record, so nothing has changed and the row is refused; "深圳市" for "深圳" is a difference
// and gives kind 2.
TEST_F(EmployeeRowTest, AChangeNeedsAKnownEmployeeAndADifferenceOrInsuranceRows) {
  // Cells by column; the rest of the row names the person only.
  using ChangedCells = std::vector<std::pair<int, const char*>>;
  const struct {
    ChangedCells cells;
    bool known;
    const char* state;
    const char* msg;
    int kind;
  } cases[] = {
      {{{14, "13900000000"}}, false, "03", "不存在该职工缴费登记信息，无法变更", 0},
      {{{14, "13900000000"}}, true, "07", "当前税务机关下该单位为非正常户，无法变更", 0},
      {{}, true, "03", "当基本信息未变更时，必须有新增、变更或停止的险种", 0},
      {{{5, "男"}, {7, "01|汉族"}, {10, "深圳"}, {14, "13800000000"}}, true, "03",
       "当基本信息未变更时，必须有新增、变更或停止的险种", 0},
      {{{5, "男性"}, {6, "1990-13-01"}, {14, "138"}}, true, "03", "[性别]、[出生日期]、[移动电话]无效", 0},
      {{{10, "深圳市"}}, true, "03", "", 2},
      {{{6, "1990/03/08"}}, true, "03", "", 2},
  };
  for (const auto& row : cases) {
    std::vector<std::string> cells = EmployeeRowCells("变更", "张三", "201|居民身份证", "156|中国");
    for (const auto& [column, text] : row.cells) cells[column] = text;
    // No insurance rows, so the base information alone decides whether there is a change.
    TInsuranceRows& rows = InsuranceSheet({});
    nlohmann::json record = CommonPassed(cells);
    const std::string state = row.state;
    const ChangeSetting setting{row.known ? &kChangedEmployee : nullptr, state, kAdditionUnits,
                                [](const std::string&) { return kChangedRegistrations; }};
    EXPECT_EQ(CheckEmployeeChange(record, setting, rows), std::string(row.msg).empty()) << row.msg;
    EXPECT_EQ(record["msg"], row.msg);
    if (!record["msg"].get<std::string>().empty()) continue;
    EXPECT_EQ(record["jbxxCzlx"], row.kind);
    EXPECT_EQ(record["zgdjxh"], "ZG0002");
    EXPECT_EQ(record["xb"], "1") << "an empty cell keeps the recorded value";
    EXPECT_EQ(record["yddh"], "13800000000");
    EXPECT_EQ(record["ygxsDm"], "N");
    // With base changes only, the record gets no insurance list at all, not an empty one.
    EXPECT_FALSE(record.contains("xzList"));
  }
}

// Three stops against registrations 110 and 210: stopping one passes, stopping both would leave no
// active insurance and is refused, and stopping a type the employee does not have fails on the
// insurance row.
TEST_F(EmployeeRowTest, AChangesInsuranceRowsAreMergedWithTheRegistrationsTheyLeave) {
  // Turns an addition's insurance row into a stop: the card number becomes that of the changed
  // employee's row, the start month is emptied and 2024-09 is put in as stop month.
  const auto stopRow = [](const char* type) {
    std::vector<std::string> cells = AdditionInsuranceCells("停止", type);
    cells[3] = "110101199003070011";
    cells[11] = "";
    cells[12] = "2024-09";
    return cells;
  };
  const std::string normalState = "03";
  // The lookup also checks that it is asked with the recorded employee's number, which the
  // imported row does not contain.
  const ChangeSetting setting{&kChangedEmployee, normalState, kAdditionUnits, [](const std::string& zgdjxh) {
                                EXPECT_EQ(zgdjxh, "ZG0002");
                                return kChangedRegistrations;
                              }};
  TInsuranceRows& rows = InsuranceSheet({stopRow("110|基本养老保险")});
  nlohmann::json record = CommonPassed(EmployeeRowCells("变更", "张三", "201|居民身份证", "156|中国"));
  ASSERT_TRUE(CheckEmployeeChange(record, setting, rows)) << record["msg"];
  EXPECT_EQ(record["jbxxCzlx"], 0) << "nothing of the base changed";
  EXPECT_EQ(record["xzidList"], nlohmann::json::array({0}));
  // One stop still yields two entries: the stopped one comes first, tied to its registration by
  // "grjfxzId", and the registration left alone follows with its own "xzid".
  ASSERT_EQ(record["xzList"].size(), 2u);
  EXPECT_EQ(record["xzList"][0]["grjfxzId"], "X110");
  EXPECT_EQ(record["xzList"][1]["xzid"], "X210") << "the untouched registration follows";
  EXPECT_TRUE(rows.Rows()[0].used);

  // Same object as rows above, now holding the two new stop rows; the checks on the first sheet
  // had to be finished before this call.
  TInsuranceRows& both = InsuranceSheet({stopRow("110|基本养老保险"), stopRow("210|失业保险")});
  record = CommonPassed(EmployeeRowCells("变更", "张三", "201|居民身份证", "156|中国"));
  EXPECT_FALSE(CheckEmployeeChange(record, setting, both));
  EXPECT_EQ(record["msg"], "该职工已不存在有效参保险种，不能做变更操作");

  TInsuranceRows& unknownType = InsuranceSheet({stopRow("310|职工基本医疗保险")});
  record = CommonPassed(EmployeeRowCells("变更", "张三", "201|居民身份证", "156|中国"));
  EXPECT_FALSE(CheckEmployeeChange(record, setting, unknownType));
  EXPECT_EQ(record["msg"], "险种校验失败");
  EXPECT_EQ(unknownType.Rows()[0].msg, "当前职工无该险种，无法停止");
}

}  // namespace
}  // namespace velquor
