/*
 * Drives ScriptedRetireeWages from a loaded scenario through the whole life of a retiree's wage
 * line. A declaration is prepared with a year, the lines are staged and queried, wages are set on
 * the rows, and a submission moves the rows into a record of the shared store. Two refusals on the
 * way are checked by their error text, read from the component after the failed call. The workbook
 * tests reuse the same scenario and add a temporary folder, in which exports and imports are read
 * back cell by cell.
 */
#include "host/scripted/scripted_retiree_wages.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "host/scripted/retiree_wage_workbook.h"
#include "host/scripted/tests/last_error_text.h"
#include "host/scripted/wage_items.h"
#include "office/tests/workbook_files.h"
#include "rtl/json_parse.h"

namespace {

using host::RetireeLine;

// 王五 has two lines (two types at one agency), 赵六 one.
constexpr char kRetireeScenario[] = R"({
  "retirees": {
    "persons": [
      {"name": "王五", "idType": "201", "idNumber": "110101195501011234",
       "lines": [{"agency": "14403050000", "unitNumber": "D001", "personNumber": "R001", "typeCode": "110"},
                 {"agency": "14403050000", "unitNumber": "D001", "personNumber": "R001", "typeCode": "310"}]},
      {"name": "赵六", "idType": "201", "idNumber": "110101195602022345",
       "lines": [{"agency": "14403060000", "unitNumber": "D002", "personNumber": "R002", "typeCode": "110"}]}],
    "declared": [{"yblsh": "WG-OLD", "rows": [{"name": "赵六", "idType": "201", "idNumber": "110101195602022345",
                  "agency": "14403060000", "unitNumber": "D002", "personNumber": "R002", "typeCode": "110",
                  "wage": 4100}]}]}})";

class RetireeWagesTest : public ::testing::Test {
protected:
  // The member initializers below run before this body, so wages_ exists when the scenario is
  // loaded. GoogleTest makes a new fixture per test, so no staged line or record carries over.
  RetireeWagesTest() { wages_->Load(rtl::ParseJson(kRetireeScenario), "wageServices"); }

  // Staging needs a year, so tests that stage lines call this first. A failed ASSERT leaves this
  // helper alone; the calling test goes on.
  void Prepare(const std::string& year) {
    rtl::ComPtr<host::IDeclareContext> context;
    wages_->GetDeclareContext(context);
    context->SetEffectiveYear(year);
    ASSERT_TRUE(wages_->PrepareDeclaration(context.Get(), nullptr));
  }
  rtl::ComPtr<host::Ihntxzggz_qc> Condition() {
    rtl::ComPtr<host::Ihntxzggz_qc> condition;
    wages_->NewQueryCondition(condition);
    return condition;
  }
  // EXPECT is used because ASSERT macros return without a value and so do not compile in a
  // function that returns one.
  rtl::ComPtr<host::Ihntxzggz_items> Staged(host::Ihntxzggz_qc* condition) {
    rtl::ComPtr<host::Ihntxzggz_items> rows;
    EXPECT_TRUE(wages_->QueryStagedRows(rows, condition, nullptr));
    return rows;
  }
  // The index must name an existing row, as the row is read at once.
  static double WageAt(host::Ihntxzggz_items& rows, int index) {
    rtl::ComPtr<host::Ihntxzggz_item> row;
    rows.GetItem(index, row);
    return row->GetWage();
  }
  std::string LastError() { return host::testing::LastErrorText(*wages_); }

  // The order of these three members matters: they are initialized as declared, and wages_ takes
  // both the journal and the store. The test keeps its own references to inspect what the
  // component recorded and filed.
  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  std::shared_ptr<host::WageStore> store_ = std::make_shared<host::WageStore>();
  rtl::ComPtr<host::ScriptedRetireeWages> wages_ = rtl::MakeCom<host::ScriptedRetireeWages>(journal_, store_);
};

// Staging fails while no year is prepared, and a year that is not a number is refused. After 2025
// is accepted, the scenario gives three lines: two of 王五 and one of 赵六.
TEST_F(RetireeWagesTest, NothingIsStagedBeforeAYearAndEveryLineOnceAfterIt) {
  EXPECT_FALSE(wages_->AddAllRetirees(nullptr));
  EXPECT_EQ(LastError(), "请先选择生效年度");
  rtl::ComPtr<host::IDeclareContext> context;
  wages_->GetDeclareContext(context);
  // Setting the year reports nothing; the refusal comes from PrepareDeclaration.
  context->SetEffectiveYear("20x5");
  EXPECT_FALSE(wages_->PrepareDeclaration(context.Get(), nullptr));
  Prepare("2025");
  ASSERT_TRUE(wages_->AddAllRetirees(nullptr));
  ASSERT_TRUE(wages_->AddAllRetirees(nullptr));  // a line staged again replaces the earlier one
  // Two rounds of three lines leave three, not six.
  ASSERT_EQ(wages_->Staged().size(), 3u);
  // A wage of -1 marks a line that has none yet, which differs from a wage of 0.
  for (const RetireeLine& line : wages_->Staged()) EXPECT_EQ(line.wage, -1);
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 3);
}

// Name and id number match on a part: 王 finds both lines of 王五, and 1955 lies in the middle of
// 110101195501011234 and likewise finds two. Quotes, a percent sign and a piece of a condition are
// compared as plain text, so they find nothing.
TEST_F(RetireeWagesTest, FiltersAreValuesAndPagesCountLines) {
  Prepare("2025");
  ASSERT_TRUE(wages_->AddAllRetirees(nullptr));
  struct Case {
    std::string name, idNumber, agency, unitNumber;
    int32_t count;
  };
  const Case cases[] = {{"王", "", "", "", 2},
                        {"", "1955", "", "", 2},
                        {"", "", "14403060000", "", 1},
                        {"", "", "", "D001", 2},
                        {"王五'", "", "", "", 0},
                        {"%", "", "", "", 0},
                        {"", "' OR '1'='1", "", "", 0}};
  for (const Case& c : cases) {
    auto condition = Condition();
    condition->SetNameFilter(c.name);
    condition->SetIdNumberFilter(c.idNumber);
    condition->SetAgencyFilter(c.agency);
    condition->SetUnitNumberFilter(c.unitNumber);
    EXPECT_EQ(wages_->CountStagedRows(condition.Get()), c.count) << c.name << c.idNumber << c.agency << c.unitNumber;
  }
  auto page = Condition();
  // Pages count from 1 and hold lines, not persons: of three lines, page 1 takes two and page 2
  // the remaining one.
  page->SetPageNo(2);
  page->SetPageSize(2);
  EXPECT_EQ(Staged(page.Get())->GetCount(), 1);
}

// A person search needs neither a prepared year nor staged lines. Its result answers twice: the
// list of persons, where 王五 counts once, and the rows of one person, where his two type codes give
// two rows.
TEST_F(RetireeWagesTest, APersonSearchHoldsThePersonsAndTheirLines) {
  auto condition = Condition();
  condition->SetNameFilter("王");
  rtl::ComPtr<host::Ihntxzggz_ry3items> result;
  wages_->QueryPersons(result, condition.Get(), nullptr);
  rtl::ComPtr<host::Ihntxzggz_ry3list> persons;
  result->GetPersons(persons);
  ASSERT_EQ(persons->GetCount(), 1);
  auto person = Condition();
  person->SetNameFilter("王五");
  person->SetIdTypeFilter("201");
  person->SetIdNumberFilter("110101195501011234");
  rtl::ComPtr<host::Ihntxzggz_items> rows;
  result->GetRowsOfPerson(person.Get(), rows);
  ASSERT_EQ(rows->GetCount(), 2);
  person->SetIdNumberFilter("1101011955");  // the person's lines need the whole number
  result->GetRowsOfPerson(person.Get(), rows);
  EXPECT_EQ(rows->GetCount(), 0);
}

// The clone carries the row id of its original, which is how an update or deletion made through
// the copy finds the staged line. Once that line is deleted, the same copy can no longer be stored
// and the update fails with a reason.
TEST_F(RetireeWagesTest, ChangesReachTheStagedLineOfTheirRowId) {
  Prepare("2025");
  ASSERT_TRUE(wages_->AddAllRetirees(nullptr));
  auto rows = Staged(Condition().Get());
  rtl::ComPtr<host::Ihntxzggz_item> first, copy;
  rows->GetItem(0, first);
  first->Clone(copy);
  copy->SetWage(3000);
  EXPECT_EQ(first->GetWage(), -1);  // the clone is independent
  ASSERT_TRUE(wages_->UpdateStagedRow(copy.Get()));
  // Nothing reaches the staged line before UpdateStagedRow; setting a wage changes the row object
  // alone.
  EXPECT_EQ(wages_->Staged()[0].wage, 3000);
  rtl::ComPtr<host::Ihntxzggz_items> gone;
  wages_->NewItems(gone);
  gone->Add(copy.Get());
  ASSERT_TRUE(wages_->DeleteStagedRows(gone.Get(), nullptr));
  EXPECT_EQ(wages_->Staged().size(), 2u);
  EXPECT_FALSE(wages_->UpdateStagedRow(copy.Get()));
  EXPECT_EQ(LastError(), "该数据已不在待申报列表中");
}

// Of three staged lines, the first gets 3000, the second 0 and the third keeps -1, so the check
// refuses exactly one. The two lines with wages are then submitted, and the record they make is
// read back through the store and by its serial.
TEST_F(RetireeWagesTest, LinesWithoutWageAreRefusedAndASubmissionFilesATypeFourRecord) {
  Prepare("2025");
  ASSERT_TRUE(wages_->AddAllRetirees(nullptr));
  auto rows = Staged(Condition().Get());
  rtl::ComPtr<host::Ihntxzggz_item> row;
  rows->GetItem(0, row);
  row->SetWage(3000);
  // GetItem hands out the list's own row, so the wage set on it is still there when rows is
  // checked below, even though the variable moves on to another row.
  rows->GetItem(1, row);
  row->SetWage(0);  // 0.00 is a wage
  rtl::ComPtr<host::Ihntxzggz_items> refused;
  EXPECT_FALSE(wages_->CheckSubmitRules(rows.Get(), refused, nullptr));
  ASSERT_EQ(refused->GetCount(), 1);
  std::string reason;
  refused->GetItem(0, row);
  row->GetErrorReason(reason);
  EXPECT_EQ(reason, "缴费工资不能为空");

  // A list of its own with the two priced lines; the full list would be refused because of the
  // third.
  rtl::ComPtr<host::Ihntxzggz_items> declared;
  wages_->NewItems(declared);
  for (int i = 0; i < 2; ++i) {
    rows->GetItem(i, row);
    declared->Add(row.Get());
  }
  ASSERT_TRUE(wages_->CheckSubmitRules(declared.Get(), refused, nullptr));
  ASSERT_TRUE(wages_->SubmitDeclaration(declared.Get(), nullptr));
  // Submitted lines leave the staged list: three less two is one.
  EXPECT_EQ(wages_->Staged().size(), 1u);
  // The new record is expected at the front. This is a reference into the store's vector, so no
  // further record may be added while it is in use.
  const host::WageRecord& record = store_->Records().front();
  EXPECT_EQ(record.type, 4);
  EXPECT_EQ(record.periods, "2025-01;2025-12");
  auto bySerial = Condition();
  bySerial->SetSerialFilter(record.yblsh);
  EXPECT_EQ(wages_->CountDeclaredRows(bySerial.Get()), 2);
  rtl::ComPtr<host::Ihntxzggz_items> back;
  ASSERT_TRUE(wages_->QueryDeclaredRows(back, bySerial.Get(), nullptr));
  // The wages come from the rows handed to the submission; UpdateStagedRow was not called for
  // them.
  EXPECT_EQ(WageAt(*back, 0), 3000);
  EXPECT_EQ(WageAt(*back, 1), 0);
  bySerial->SetSerialFilter("WG-OLD");
  EXPECT_EQ(wages_->CountDeclaredRows(bySerial.Get()), 1);
  // An unknown serial selects nothing, rather than lifting the filter.
  bySerial->SetSerialFilter("WG-NONE");
  EXPECT_EQ(wages_->CountDeclaredRows(bySerial.Get()), 0);
}

// Sends a name, an id number and a wage through queries, an update and a submission, then searches
// the text of each recorded call for them. The return values do not matter here, since just the
// journal is judged.
TEST_F(RetireeWagesTest, TheJournalHoldsNoNamesNumbersNorWages) {
  Prepare("2025");
  ASSERT_TRUE(wages_->AddAllRetirees(nullptr));
  auto condition = Condition();
  condition->SetNameFilter("王五");
  condition->SetIdNumberFilter("110101195501011234");
  auto rows = Staged(condition.Get());
  rtl::ComPtr<host::Ihntxzggz_ry3items> result;
  wages_->QueryPersons(result, condition.Get(), nullptr);
  rtl::ComPtr<host::Ihntxzggz_item> row;
  rows->GetItem(0, row);
  row->SetWage(4321.5);
  wages_->UpdateStagedRow(row.Get());
  wages_->SubmitDeclaration(rows.Get(), nullptr);
  // An empty journal would let the loop below pass without having compared anything.
  ASSERT_FALSE(journal_->Calls().empty());
  for (const host::RecordedCall& call : journal_->Calls()) {
    const std::string text = call.Text();
    EXPECT_EQ(text.find("王五"), std::string::npos) << text;
    EXPECT_EQ(text.find("110101195501011234"), std::string::npos) << text;
    // The search leaves out the fraction, so 4321.5 is found whether it was written with one
    // decimal or two.
    EXPECT_EQ(text.find("4321"), std::string::npos) << text;
  }
}

class RetireeWageFilesTest : public RetireeWagesTest {
protected:
  office::test::TempFolder folder_;
};

// Row 1 holds the headings and each line takes a row from 2 on, so the two lines of 王五 fill rows 2
// and 3 and 赵六 stands in row 4.
TEST_F(RetireeWageFilesTest, ExportedRowsReadBackWithOpenpyxl) {
  Prepare("2025");
  ASSERT_TRUE(wages_->AddAllRetirees(nullptr));
  auto rows = Staged(Condition().Get());
  rtl::ComPtr<host::Ihntxzggz_item> row;
  rows->GetItem(0, row);
  row->SetWage(3300);
  const std::string file = folder_.File("export.xlsx");
  ASSERT_TRUE(wages_->ExportRows(file, rows.Get(), nullptr));
  // The mask keeps the nine permission bits; what must be left is read and write for the owner,
  // 0600.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const nlohmann::json cells = office::test::ReadWithOpenpyxl(file)[0]["cells"];
  const std::pair<const char*, nlohmann::json> expected[] = {
      {"A1", "姓名"},       {"D1", "社保经办机构"}, {"G1", "险种类型"}, {"H1", "缴费工资"},
      {"A2", "王五"},       {"C2", "110101195501011234"}, {"D2", "14403050000"}, {"E2", "D001"},
      {"F2", "R001"},       {"G2", "110"},          {"H2", 3300},       {"G3", "310"},
      {"A4", "赵六"}};
  for (const auto& [cell, value] : expected) EXPECT_EQ(cells[cell][0], value) << cell;
  EXPECT_FALSE(cells.contains("H3"));  // no wage, an empty cell
  EXPECT_FALSE(cells.contains("I1"));  // no reasons column without refused rows
}

// Four lines are imported: 3000, 0, no wage, and 2000 for an unknown registration. The first two
// are staged and the others are written to a second workbook with their reasons.
TEST_F(RetireeWageFilesTest, AnImportStagesTheGoodLinesAndWritesTheRefusedOnesBeside) {
  Prepare("2025");
  // The lines come from the registered retirees, as nothing is staged yet.
  std::vector<RetireeLine> lines(wages_->Retirees().begin(), wages_->Retirees().end());
  lines[0].wage = 3000;
  lines[1].wage = 0;
  // A copy of 赵六's line that differs in its person number and wage, so the wage is valid and the
  // refusal can only come from the registration.
  RetireeLine stranger = lines[2];
  stranger.personNumber = "R999";  // no such registration
  stranger.wage = 2000;
  lines.push_back(stranger);
  const std::string file = folder_.File("import.xlsx");
  std::string error;
  ASSERT_TRUE(host::WriteRetireeWorkbook(file, lines, error)) << error;  // 赵六 without wage: refused

  std::string errorFile;
  // Starting at -1 shows that the import itself sets both counts.
  int32_t succeeded = -1, failed = -1;
  ASSERT_TRUE(wages_->ImportWageFile(file, errorFile, succeeded, failed, nullptr));
  EXPECT_EQ(succeeded, 2);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(wages_->Staged().size(), 2u);
  EXPECT_EQ(errorFile, folder_.File("import_错误信息.xlsx"));
  const nlohmann::json cells = office::test::ReadWithOpenpyxl(errorFile)[0]["cells"];
  EXPECT_EQ(cells["I1"][0], "错误原因");
  // Refused lines keep the order of the import: the line without a wage comes first, in row 2, and
  // the unknown registration follows in row 3.
  EXPECT_EQ(cells["I2"][0], "缴费工资格式不正确");
  EXPECT_EQ(cells["I3"][0], "该职工的参保信息不存在");
}

}  // namespace
