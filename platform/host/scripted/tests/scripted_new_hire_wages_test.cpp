/*
 * Checks how host::ScriptedNewHireWages stages, edits, imports, exports and submits wage rows for
 * persons seeded in a host::WageStore. Queries fill lists of rows whose edits stay local until an
 * update, save or import puts them in the store; submission then moves accepted rows out of the
 * staged list into a declaration record, whose results are fetched later. A second fixture adds
 * workbooks in a temporary folder for import and export. Refusals are read through the component's
 * last error text, and calls are read back from the journal it shares with the test.
 */
#include "host/scripted/scripted_new_hire_wages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "host/scripted/tests/last_error_text.h"
#include "host/scripted/wage_items.h"
#include "office/tests/workbook_files.h"
#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace {

using host::Injfgz_ryItem;
using host::Injfgz_ryItems;
using host::Injfgz_qc;

// Three insured persons, two of them without a former wage; P1 and P2 staged.
constexpr char kNewHireScenario[] = R"({
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "group": "一组",
     "groupId": "G1", "oldWage": -1},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "group": "一组",
     "groupId": "G1", "oldWage": 4500},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456", "group": "二组",
     "groupId": "G2", "oldWage": -1}],
  "staged": {"rc_ary": [{"personId": "P1", "newWage": 6000, "monthFrom": "2024-05"},
                        {"personId": "P2", "newWage": -1, "monthFrom": "2024-06", "monthTo": "2024-12"}]},
  "earliestMonth": "2020-01",
  "submissions": [1]})";

// Builds the component on a store that the test can also reach, so a test may look behind the
// interface, and fills that store from the scenario before each test.
class NewHireWagesTest : public ::testing::Test {
protected:
  NewHireWagesTest() { store_->Load(rtl::ParseJson(kNewHireScenario), "wageServices"); }

  // A page number or size that is not positive is not set at all, so Condition() without arguments
  // leaves the paging of a new condition as it came, and the query covers the whole staged list.
  rtl::ComPtr<Injfgz_qc> Condition(int32_t page = -1, int32_t size = -1) {
    rtl::ComPtr<Injfgz_qc> condition;
    wages_->NewQueryCondition(condition);
    if (page > 0) condition->SetPageNo(page);
    if (size > 0) condition->SetPageSize(size);
    return condition;
  }
  // Queries anew on each call. The rows returned are a snapshot: changing them does not change the
  // store, so tests call this again to see what was really saved.
  rtl::ComPtr<Injfgz_ryItems> Staged() {
    rtl::ComPtr<Injfgz_ryItems> rows;
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(wages_->QueryStagedRows(Condition().Get(), rows, nullptr));
    return rows;
  }
  // Reads one text column through a pointer to its getter. An index without a row gives an empty
  // text, so a wrong count shows as a failed comparison and not as a crash.
  static std::string Text(Injfgz_ryItems* rows, int32_t index, void (Injfgz_ryItem::*getter)(std::string&)) {
    rtl::ComPtr<Injfgz_ryItem> row;
    rows->GetItem(index, row);
    std::string text;
    if (row) (row.Get()->*getter)(text);
    return text;
  }
  static rtl::ComPtr<Injfgz_ryItem> Row(Injfgz_ryItems* rows, int32_t index) {
    rtl::ComPtr<Injfgz_ryItem> row;
    rows->GetItem(index, row);
    return row;
  }
  std::string LastError() { return host::testing::LastErrorText(*wages_); }

  // The declaration order matters: wages_ is initialised from journal_ and store_, so both must
  // stand before it.
  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  std::shared_ptr<host::WageStore> store_ = std::make_shared<host::WageStore>();
  rtl::ComPtr<host::ScriptedNewHireWages> wages_ = rtl::MakeCom<host::ScriptedNewHireWages>(journal_, store_);
};

TEST_F(NewHireWagesTest, StagesPagesUpdatesAndDeletesRowsOfItsKindOnly) {
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 2);
  rtl::ComPtr<Injfgz_ryItems> page;
  // With one row to a page, page 2 is P2. Its staged row holds just the id, wage and months; the
  // name and the former wage 4500 are filled in from the person.
  ASSERT_TRUE(wages_->QueryStagedRows(Condition(2, 1).Get(), page, nullptr));
  ASSERT_EQ(page->GetCount(), 1);
  EXPECT_EQ(Text(page.Get(), 0, &Injfgz_ryItem::GetName), "李四");  // facts from the person
  EXPECT_EQ(Row(page.Get(), 0)->GetOldWage(), 4500);

  // An edited copy reaches the store only through UpdateStagedRow.
  rtl::ComPtr<Injfgz_ryItem> edited;
  // The clone has its month changed as well as its wage, and the update still finds the staged
  // row, so the row cannot be looked up by its first month.
  Row(page.Get(), 0)->Clone(edited);
  edited->SetNewWage(12345.6);
  edited->SetMonthFrom("2024-07");
  // -1 stands for a wage not given; the store still shows it because nothing has been saved yet.
  EXPECT_EQ(Row(Staged().Get(), 1)->GetNewWage(), -1);
  ASSERT_TRUE(wages_->UpdateStagedRow(edited.Get()));
  EXPECT_EQ(Row(Staged().Get(), 1)->GetNewWage(), 12345.6);
  EXPECT_EQ(Text(Staged().Get(), 1, &Injfgz_ryItem::GetMonthFrom), "2024-07");

  // A single row of the same person and first month replaces the staged one; a new month adds one.
  rtl::ComPtr<Injfgz_ryItem> single;
  edited->Clone(single);
  single->SetNewWage(7000);
  ASSERT_TRUE(wages_->SaveSingleRow(single.Get()));
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 2);
  // Person and first month together decide between replacing and adding. P2 with 2024-07 kept the
  // count at 2; with 2024-09 it becomes a third row.
  single->SetMonthFrom("2024-09");
  ASSERT_TRUE(wages_->SaveSingleRow(single.Get()));
  rtl::ComPtr<Injfgz_qc> samePerson = Condition();
  samePerson->SetPersonId("P2");
  EXPECT_EQ(wages_->CountStagedRows(samePerson.Get()), 2);
  samePerson->SetMonthFromFilter("2024-09");
  EXPECT_EQ(wages_->CountStagedRows(samePerson.Get()), 1);

  // P9 is not among the seeded persons, so the row is refused and a reason is left.
  host::WageRow stranger;
  stranger.personId = "P9";
  auto unknown = rtl::MakeCom<host::WageRowItem>(stranger);
  EXPECT_FALSE(wages_->SaveSingleRow(unknown.Get()));
  EXPECT_EQ(LastError(), "未找到该职工的参保信息");

  auto doomed = rtl::MakeCom<host::WageRowList>();
  // The first staged row is P1's. Of the three rows, both that remain belong to P2.
  doomed->Add(Row(Staged().Get(), 0).Get());
  ASSERT_TRUE(wages_->DeleteStagedRows(doomed.Get(), nullptr));
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 2);
  EXPECT_EQ(Text(Staged().Get(), 0, &Injfgz_ryItem::GetPersonId), "P2");

  // Staged rows are kept per kind, and this component must not have touched the other kind's list.
  EXPECT_TRUE(store_->Staged("rc_nd").empty());
  wages_->ClearStagedRows(nullptr);
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 0);
}

TEST_F(NewHireWagesTest, ReadsTypedWagesAndMonthsStrictly) {
  // Accepted are plain decimals with at most two places, grouping commas and spaces around them.
  // Signs, exponents, nan and inf, a missing leading digit, a third decimal place and a number far
  // too large are refused.
  struct {
    const char* text;
    bool read;
    double amount;
  } wageCases[] = {{"12,345.6", true, 12345.6}, {" 5000 ", true, 5000},  {"0.05", true, 0.05},
                   {"12,3a", false, -1},        {"nan", false, -1},      {"inf", false, -1},
                   {"1e5", false, -1},          {"-5", false, -1},       {"1.234", false, -1},
                   {"", false, -1},             {".5", false, -1},       {"99999999999999999", false, -1}};
  for (const auto& wageCase : wageCases) {
    // Starts at 0 so that the -1 written on a refusal can be told from an output left alone.
    double amount = 0;
    EXPECT_EQ(wages_->ParseWageAmount(wageCase.text, amount), wageCase.read) << wageCase.text;
    EXPECT_EQ(amount, wageCase.amount) << wageCase.text;
  }
  // A month must read as four digits, a hyphen and two digits from 01 to 12. The check for a
  // person applies the same format rule.
  for (const char* month : {"2024-13", "2024-00", "2024-1", "202401", "abcd-01"}) {
    EXPECT_FALSE(wages_->IsValidEffectiveMonth(month)) << month;
    EXPECT_FALSE(wages_->CheckPersonEffectiveMonth(month, "P1", "0")) << month;
  }
  EXPECT_TRUE(wages_->CheckPersonEffectiveMonth("2024-12", "P1", "0"));
  // The scenario's earliestMonth is 2020-01, one month later than this.
  EXPECT_FALSE(wages_->CheckPersonEffectiveMonth("2019-12", "P1", "0"));
  EXPECT_EQ(LastError(), "生效年月不能早于2020-01");
  EXPECT_FALSE(wages_->CheckPersonEffectiveMonth("2024-12", "P9", "0"));

  // A script refuses the month with its own reason; the journal keeps no typed wage.
  wages_->Script().Load(rtl::ParseJson(R"({"CheckPersonEffectiveMonth": {"result": false,
                                                 "error": "该职工当月已申报"}})"),
                        "wageServices.Injfgz_rc_aryIntf", {});
  // The same month and person passed above, so the refusal can only come from the script, which
  // overrides the built-in rules.
  EXPECT_FALSE(wages_->CheckPersonEffectiveMonth("2024-12", "P1", "0"));
  EXPECT_EQ(LastError(), "该职工当月已申报");
  // The twelve texts parsed above are journalled as a placeholder, because wages are personal data
  // that must not end up in the recorded calls.
  for (const auto& call : journal_->CallsOf("Injfgz_rc_aryIntf.ParseWageAmount")) {
    EXPECT_EQ(call.arguments, nlohmann::json::array({"<text>"}));
  }
}

TEST_F(NewHireWagesTest, RefusesIncompleteRowsBeforeSubmitAndDuplicateMonthsByTheRules) {
  auto rows = rtl::MakeCom<host::WageRowList>();
  rows->Add(Row(Staged().Get(), 0).Get());
  rows->Add(Row(Staged().Get(), 1).Get());
  rtl::ComPtr<Injfgz_ryItems> errors;
  // Looks at each row by itself. P1 is complete; P2's new wage is -1, so it alone comes back with
  // a reason.
  EXPECT_FALSE(wages_->CheckBeforeSubmit(rows.Get(), errors, nullptr));
  ASSERT_EQ(errors->GetCount(), 1);
  EXPECT_EQ(Text(errors.Get(), 0, &Injfgz_ryItem::GetPersonId), "P2");
  EXPECT_EQ(Text(errors.Get(), 0, &Injfgz_ryItem::GetErrorReason), "新缴费工资不能为空");

  rows->Clear();
  rows->Add(Row(Staged().Get(), 0).Get());
  // The same row twice is complete both times and passes the first check. The clash of months
  // shows only when rows are compared, which CheckSubmitRules does, and the pair gives one error,
  // not two.
  rows->Add(Row(Staged().Get(), 0).Get());
  EXPECT_TRUE(wages_->CheckBeforeSubmit(rows.Get(), errors, nullptr));
  EXPECT_EQ(errors->GetCount(), 0);
  EXPECT_FALSE(wages_->CheckSubmitRules(rows.Get(), errors, nullptr));
  ASSERT_EQ(errors->GetCount(), 1);
  EXPECT_EQ(Text(errors.Get(), 0, &Injfgz_ryItem::GetErrorReason), "同一职工的生效年月起重复");
}

TEST_F(NewHireWagesTest, SubmissionAcceptsThePlannedRowsIntoARecordWhoseResultsAreFetched) {
  rtl::ComPtr<Injfgz_ryItems> rows = Staged();
  int32_t total = 0, accepted = 0;
  // The scenario's "submissions": [1] plans that the first submission accepts one row. P1 goes
  // into a record, P2 is refused and stays staged, and an error text is set although part of the
  // rows went through.
  wages_->SubmitDeclaration(rows.Get(), total, accepted, nullptr);
  EXPECT_EQ(total, 2);
  EXPECT_EQ(accepted, 1);  // as planned
  EXPECT_FALSE(LastError().empty());
  EXPECT_EQ(Text(Staged().Get(), 0, &Injfgz_ryItem::GetPersonId), "P2");  // the refused row stays

  rtl::ComPtr<host::Injfgz_jlItems> records;
  rtl::ComPtr<Injfgz_qc> inProcess = Condition();
  // State 1 selects records whose results are still outstanding. The record counts one employee,
  // the accepted one.
  inProcess->SetStateFilter(1);
  ASSERT_TRUE(wages_->QueryDeclareRecords(records, inProcess.Get(), nullptr));
  ASSERT_EQ(records->GetCount(), 1);
  rtl::ComPtr<host::Injfgz_jlItem> record;
  records->GetItem(0, record);
  EXPECT_EQ(record->GetDeclareType(), 1);
  EXPECT_EQ(record->GetEmployeeCount(), 1);
  std::string yblsh;
  record->GetYblsh(yblsh);

  int32_t fetched = 0, second = 0;
  // Fetching moves the record out of state 1, so the same condition then counts 0. The persons'
  // results are read afterwards through the record's yblsh.
  wages_->FetchDeclareResults(records.Get(), fetched, second, nullptr);
  EXPECT_EQ(fetched, 1);
  EXPECT_EQ(wages_->CountDeclareRecords(inProcess.Get()), 0);
  rtl::ComPtr<Injfgz_qc> details = Condition();
  details->SetYblsh(yblsh);
  rtl::ComPtr<host::Injfgz_mxItems> people;
  wages_->QueryRecordPersonDetails(people, details.Get(), nullptr);
  ASSERT_EQ(people->GetCount(), 1);
  rtl::ComPtr<host::Injfgz_mxItem> person;
  people->GetItem(0, person);
  std::string name, result;
  person->GetName(name);
  person->GetResult(result);
  EXPECT_EQ(name, "张三");
  EXPECT_EQ(result, "1");  // accepted

  // Past the plan every row is accepted; a scripted failure accepts none.
  wages_->SubmitDeclaration(Staged().Get(), total, accepted, nullptr);
  // P2 is accepted here with its wage still -1. Submitting does not repeat the completeness check,
  // so callers run CheckBeforeSubmit first.
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 0);
  wages_->Script().Load(rtl::ParseJson(R"({"SubmitDeclaration": {"result": false, "error": "网络异常"}})"),
                        "wageServices.Injfgz_rc_aryIntf", {});
  // The list from the start of the test serves again, as nothing is staged any more. accepted must
  // be reset to 0, since it still holds 1 from the call before.
  wages_->SubmitDeclaration(rows.Get(), total, accepted, nullptr);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(LastError(), "网络异常");
  ASSERT_EQ(journal_->CallsOf("Injfgz_rc_aryIntf.SubmitDeclaration").size(), 3u);
  // The journal names the submitted persons by id, with no names, ID numbers or wages, and the
  // failed call is recorded like the others.
  EXPECT_EQ(journal_->CallsOf("Injfgz_rc_aryIntf.SubmitDeclaration")[0].arguments,
            rtl::ParseJson(R"([["P1", "P2"]])"));
}

TEST_F(NewHireWagesTest, BatchModifyAppliesARatioOrAFixedAmountAndTheMonths) {
  rtl::ComPtr<host::IWageBatchParams> params;
  wages_->NewBatchModifyParams(params);
  // Kind 0 takes the value as a percentage, kind 1 as the new wage itself.
  params->SetChangeKind(0);
  params->SetChangeValue(110);
  params->SetMonthFrom("2024-07");
  rtl::ComPtr<Injfgz_ryItems> rows = Staged();
  wages_->ApplyBatchModify(params.Get(), rows, nullptr);
  EXPECT_EQ(Row(rows.Get(), 0)->GetNewWage(), 6600);  // 110 % of 6000
  // P2 has no new wage to scale, so its former wage serves as the base: 4500 x 110 % = 4950. P1
  // has one, and its 6000 becomes 6600.
  EXPECT_EQ(Row(rows.Get(), 1)->GetNewWage(), 4950);  // of the former 4500
  EXPECT_EQ(Text(rows.Get(), 1, &Injfgz_ryItem::GetMonthFrom), "2024-07");
  EXPECT_EQ(Text(rows.Get(), 1, &Injfgz_ryItem::GetMonthTo), "2024-12");  // no last month given: kept
  params->SetChangeKind(1);
  params->SetChangeValue(5200.5);
  wages_->ApplyBatchModify(params.Get(), rows, nullptr);
  EXPECT_EQ(Row(rows.Get(), 1)->GetNewWage(), 5200.5);
  // Applying changes the passed rows alone; SaveBatchModifiedRows is the step that stages them.
  EXPECT_EQ(Row(Staged().Get(), 1)->GetNewWage(), -1);  // staged only when saved
  ASSERT_TRUE(wages_->SaveBatchModifiedRows(rows.Get(), nullptr));
  EXPECT_EQ(Row(Staged().Get(), 1)->GetNewWage(), 5200.5);
}

TEST_F(NewHireWagesTest, PromptsAndBatchAddStageThePersonsWithoutWages) {
  // P1 and P3 have no former wage, but P1 is already staged, so P3 is the one that makes this
  // true. Adding it brings the staged rows from 2 to 3.
  EXPECT_TRUE(wages_->HasEmptyWagePersons(nullptr));  // P3 is not staged
  wages_->AddEmptyWagePersons(nullptr);
  EXPECT_FALSE(wages_->HasEmptyWagePersons(nullptr));
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 3);

  wages_->ClearStagedRows(nullptr);
  rtl::ComPtr<Injfgz_qc> group = Condition();
  group->SetGroupId("G1");
  // In a batch add the month filter is not a filter: it becomes the first month of the rows added
  // for the group's persons P1 and P2.
  group->SetMonthFromFilter("2024-08");
  ASSERT_TRUE(wages_->BatchAddPersons(group.Get(), nullptr));
  rtl::ComPtr<Injfgz_ryItems> rows = Staged();
  ASSERT_EQ(rows->GetCount(), 2);
  EXPECT_EQ(Text(rows.Get(), 1, &Injfgz_ryItem::GetMonthFrom), "2024-08");

  rtl::ComPtr<Injfgz_qc> noWage = Condition();
  noWage->SetNoWageFilter(1);
  rtl::ComPtr<Injfgz_ryItems> persons;
  wages_->QueryPersons(persons, noWage.Get(), nullptr, 0);
  // P1 and P3. This query looks at the persons and not at what is staged, so P1 counts although it
  // was just added.
  EXPECT_EQ(persons->GetCount(), 2);
}

// Adds a temporary folder and a builder for import workbooks to the fixture, so the files can be
// read, refused and written without touching others.
class NewHireWageFilesTest : public NewHireWagesTest {
protected:
  // A workbook in the import layout with the given data rows (name, type, number, old, new, from, to).
  std::string ImportFile(const std::string& name, const std::vector<std::vector<std::string>>& rows,
                         const char* header = "姓名") {
    auto book = office::NewWorkbook();
    office::Sheet* sheet = book->AddSheet("Sheet1");
    const char* titles[] = {header, "证件类型", "证件号码", "原缴费工资（元）", "新缴费工资（元）", "生效年月起", "生效年月止"};
    // Row 0 carries the seven titles and the data starts one row below. Cells are set by column
    // first, then row. A caller can replace the first title to get a layout that does not match.
    for (int column = 0; column < 7; ++column) sheet->SetCellText(column, 0, titles[column]);
    for (size_t row = 0; row < rows.size(); ++row) {
      for (size_t column = 0; column < rows[row].size(); ++column) {
        sheet->SetCellText(static_cast<int>(column), static_cast<int>(row) + 1, rows[row][column]);
      }
    }
    std::string error;
    std::string path = folder_.File(name);
    EXPECT_TRUE(book->SaveAs(path, error)) << error;
    return path;
  }

  rtl::testing::TempFolder folder_;
};

TEST_F(NewHireWageFilesTest, AGoodImportStagesEveryRow) {
  // The scenario stages P1 and P2 beforehand; without this the counts below would mix seeded and
  // imported rows.
  wages_->ClearStagedRows(nullptr);
  std::string file = ImportFile("good.xlsx", {{"王五", "201", "110101199303033456", "", "8,000.5", "2024-03", ""},
                                              {"张三", "201", "110101199001011234", "", "6000", "2024-04", "2024-12"}});
  std::string errorFile;
  int32_t total = 0, imported = 0;
  ASSERT_TRUE(wages_->ImportWageFile(file, errorFile, total, imported, nullptr)) << LastError();
  EXPECT_EQ(total, 2);
  EXPECT_EQ(imported, 2);
  EXPECT_EQ(errorFile, "");
  rtl::ComPtr<Injfgz_ryItems> rows = Staged();
  ASSERT_EQ(rows->GetCount(), 2);
  // The file carries no person id: P3 is found from the person columns, and the rows are staged in
  // file order. "8,000.5" passes the same grouping rule as a typed wage.
  EXPECT_EQ(Text(rows.Get(), 0, &Injfgz_ryItem::GetPersonId), "P3");
  EXPECT_EQ(Row(rows.Get(), 0)->GetNewWage(), 8000.5);
  EXPECT_EQ(Text(rows.Get(), 1, &Injfgz_ryItem::GetMonthTo), "2024-12");
}

// A file saved by a spreadsheet program holds the wages as numbers and the months as dates, in both
// formats: the wages are read in full and each date is its month.
TEST_F(NewHireWageFilesTest, NumberAndDateCellsImportAsTheWagesAndMonthsTheyShow) {
  for (const char* name : {"cells.xls", "cells.xlsx"}) {
    SCOPED_TRACE(name);
    wages_->ClearStagedRows(nullptr);
    const std::string file = folder_.File(name);
    // The import has nothing to read without this file, so a failing generator stops the test
    // here. The script gets no more than the path, once for each format.
    ASSERT_EQ(rtl::testing::RunCommand("/usr/bin/python3 " +
                                       rtl::testing::ShellQuote(std::string(M7_SOURCE_DIR) +
                                                                "/platform/host/scripted/tests/make_wage_import_cells.py") +
                                       " " + rtl::testing::ShellQuote(file))
                  .exitCode,
              0);
    std::string errorFile;
    int32_t total = 0, imported = 0;
    ASSERT_TRUE(wages_->ImportWageFile(file, errorFile, total, imported, nullptr)) << LastError();
    EXPECT_EQ(imported, 2);
    rtl::ComPtr<Injfgz_ryItems> rows = Staged();
    ASSERT_EQ(rows->GetCount(), 2);
    // Large round amounts are the telling case: a number turned into text as 1e+05 would be
    // refused by the wage reader, which takes no exponent.
    EXPECT_EQ(Row(rows.Get(), 0)->GetNewWage(), 100000);
    EXPECT_EQ(Row(rows.Get(), 1)->GetNewWage(), 3000000);
    EXPECT_EQ(Text(rows.Get(), 0, &Injfgz_ryItem::GetMonthFrom), "2026-12");
    EXPECT_EQ(Text(rows.Get(), 1, &Injfgz_ryItem::GetMonthTo), "2027-06");
  }
}

TEST_F(NewHireWageFilesTest, ABadImportStagesNothingAndListsTheRefusedRows) {
  wages_->ClearStagedRows(nullptr);
  // Five rows, of which one of 李四's two is good by itself. It is still not staged, as an import
  // takes either the whole file or nothing.
  std::string file = ImportFile("bad.xlsx", {{"王五", "201", "110101199303033456", "", "12,3a", "2024-03", ""},
                                             {"张三", "201", "110101199001011234", "", "6000", "2024-13", ""},
                                             {"李四", "201", "110101199202022345", "", "5000", "2024-03", ""},
                                             {"李四", "201", "110101199202022345", "", "5100", "2024-03", ""},
                                             {"赵六", "201", "110101199404044567", "", "5000", "2024-03", ""}});
  std::string errorFile;
  int32_t total = 0, imported = 0;
  EXPECT_FALSE(wages_->ImportWageFile(file, errorFile, total, imported, nullptr));
  EXPECT_EQ(imported, 0);
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 0);
  // The error file is placed beside the imported one, with a suffix before the extension, and the
  // message quotes its full path for the user.
  EXPECT_EQ(errorFile, folder_.File("bad_错误信息.xlsx"));
  EXPECT_NE(LastError().find(errorFile), std::string::npos);
  nlohmann::json read = office::test::ReadWithOpenpyxl(errorFile);
  const auto& cells = read[0]["cells"];
  // H is the column after the seven of the import layout. The reasons stand in rows 2 to 5 without
  // a gap, so four refused rows are listed and the good one is left out.
  EXPECT_EQ(cells["H1"][0], "错误原因");
  EXPECT_EQ(cells["H2"][0], "新缴费工资格式不正确");
  EXPECT_EQ(cells["H3"][0], "生效年月起格式不正确");
  EXPECT_EQ(cells["H4"][0], "文件中该职工的生效年月起重复");
  EXPECT_EQ(cells["H5"][0], "未找到该职工的参保信息");
  struct stat info {};
  ASSERT_EQ(stat(errorFile.c_str(), &info), 0);
  // Names, ID numbers and wages are in the file, so only its owner may read or write it.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A second bad import keeps the first error file and writes a new one.
  EXPECT_FALSE(wages_->ImportWageFile(file, errorFile, total, imported, nullptr));
  EXPECT_EQ(errorFile, folder_.File("bad_错误信息(1).xlsx"));

  // Files refused as a whole: missing, with a wrong first title, or with titles but no data. An
  // empty reason means that the exact text is not checked, just that there is one.
  struct {
    std::string file;
    const char* reason;
  } unreadable[] = {{folder_.File("missing.xlsx"), ""},
                    {ImportFile("header.xlsx", {{"王五", "201", "1", "", "1", "2024-01", ""}}, "名字"),
                     "文件的列与导入模板不一致"},
                    {ImportFile("empty.xlsx", {}), "文件中没有数据"}};
  for (const auto& bad : unreadable) {
    EXPECT_FALSE(wages_->ImportWageFile(bad.file, errorFile, total, imported, nullptr)) << bad.file;
    // errorFile still holds the path from the import before and must be cleared, since no error
    // file is written when no rows could be judged.
    EXPECT_EQ(errorFile, "");
    if (*bad.reason != '\0') {
      EXPECT_EQ(LastError(), bad.reason);
    }
    EXPECT_FALSE(LastError().empty());
  }
  EXPECT_EQ(wages_->CountStagedRows(Condition().Get()), 0);
}

TEST_F(NewHireWageFilesTest, ExportsRowsWithAmountsAsNumbersIntoAPrivateFile) {
  std::string file = folder_.File("rows.xlsx");
  ASSERT_TRUE(wages_->ExportRows(file, Staged().Get(), nullptr)) << LastError();
  // Read back with openpyxl, a library independent of the one that wrote the file. Each cell comes
  // as its value followed by its type, "n" being a number.
  nlohmann::json read = office::test::ReadWithOpenpyxl(file);
  const auto& cells = read[0]["cells"];
  EXPECT_EQ(cells["A1"][0], "姓名");
  EXPECT_EQ(cells["E1"][0], "新缴费工资（元）");
  EXPECT_EQ(cells["A2"][0], "张三");
  EXPECT_EQ(cells["E2"][0], 6000);
  EXPECT_EQ(cells["E2"][1], "n");
  // P1's former wage is -1, which has to become a missing cell and not an amount of -1.
  EXPECT_FALSE(cells.contains("D2"));  // no former wage
  EXPECT_EQ(cells["D3"][0], 4500);
  EXPECT_EQ(cells["G3"][0], "2024-12");
  // The column of reasons belongs to error files; a plain export ends at G.
  EXPECT_FALSE(cells.contains("H1"));
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
