/*
 * Tests the two scripted services that correct a first-month wage, one by person and one by
 * insurance type. Both work on the same store and first-month book, filled from one scenario: the
 * book says who has a first-month wage and in which month, and the store holds staged rows,
 * records and the last error. A row is saved or checked against the book, staged under its own
 * kind, and on submission becomes a declaration record. Persons without a first-month wage are
 * refused on either path.
 */
#include "host/scripted/scripted_first_month_type_wages.h"
#include "host/scripted/scripted_first_month_wages.h"

#include <gtest/gtest.h>

#include "host/scripted/wage_items.h"
#include "host/scripted/wage_type_items.h"
#include "rtl/json_parse.h"

namespace {

using host::WageRow;

// P1 has a first-month wage in 110 only (insured in 110 and 210), P2 none.
constexpr char kFirstMonthScenario[] = R"({
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "types": ["110", "210"]},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345"}],
  "firstMonths": [{"personId": "P1", "month": "2026-11", "wage": 5200, "typeWages": {"110": 5200}}],
  "typeCodes": ["110", "210", "310"],
  "submissions": [1]})";

class FirstMonthWagesTest : public ::testing::Test {
protected:
  // Store and book read the same scenario under the same name, so the person ids in the book can
  // be found in the store.
  FirstMonthWagesTest() {
    const auto scenario = rtl::ParseJson(kFirstMonthScenario);
    store_->Load(scenario, "wageServices");
    book_->Load(scenario, "wageServices");
  }
  // A row as a view hands it in: the person with a typed new wage.
  rtl::ComPtr<host::Injfgz_ryItem> Row(const std::string& personId, double newWage) {
    WageRow row = book_->PersonOf(*store_->FindPerson(personId));
    row.newWage = newWage;
    row.monthFrom = "2020-01";  // a month the view cannot change; the service keeps the person's own
    return rtl::MakeCom<host::WageRowItem>(row);
  }

  // The three shared objects are declared ahead of the services, whose initialisers copy these
  // pointers.
  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  std::shared_ptr<host::WageStore> store_ = std::make_shared<host::WageStore>();
  std::shared_ptr<host::FirstMonthBook> book_ = std::make_shared<host::FirstMonthBook>();
  rtl::ComPtr<host::ScriptedFirstMonthWages> wages_ =
      rtl::MakeCom<host::ScriptedFirstMonthWages>(journal_, store_, book_);
  rtl::ComPtr<host::ScriptedFirstMonthTypeWages> typeWages_ =
      rtl::MakeCom<host::ScriptedFirstMonthTypeWages>(journal_, store_, book_);
};

TEST_F(FirstMonthWagesTest, OnlyAPersonWithAFirstMonthWageIsStagedAndKeepsItsMonth) {
  EXPECT_FALSE(wages_->SaveSingleRow(Row("P2", 3000).Get()));
  // Refusals are read from the store, where both services leave their error text.
  EXPECT_EQ(store_->LastError(), "该职工还未申报首月缴费工资");
  ASSERT_TRUE(wages_->SaveSingleRow(Row("P1", 3000).Get()));
  ASSERT_TRUE(wages_->SaveSingleRow(Row("P1", 3100).Get()));  // the same person is replaced
  const auto& staged = store_->Staged(host::kFirstMonthByPerson);
  ASSERT_EQ(staged.size(), 1u);
  EXPECT_EQ(staged[0].newWage, 3100);
  // The old wage is the first-month wage from the book, 5200, and the month is the book's 2026-11
  // in spite of the 2020-01 that Row put in.
  EXPECT_EQ(staged[0].oldWage, 5200);
  EXPECT_EQ(staged[0].monthFrom, "2026-11");
  EXPECT_TRUE(store_->Staged("rc_ary").empty());  // the kinds stage apart
}

TEST_F(FirstMonthWagesTest, TheCheckWantsAWageAboveZeroAndBelowTheFirstMonthWage) {
  // The first-month wage is an exclusive upper bound: 5200 itself is refused and 5199.99 passes.
  // Zero and -1 have different reasons, because -1 means that nothing was typed.
  const std::pair<double, std::string> cases[] = {{-1, "新缴费工资不能为空"},
                                                  {0, "新缴费工资须大于0"},
                                                  {5200, "首月非全额缴费工资须小于原缴费工资"},
                                                  {5199.99, ""}};
  for (const auto& [wage, reason] : cases) {
    auto rows = rtl::MakeCom<host::WageRowList>();
    rows->Add(Row("P1", wage).Get());
    rtl::ComPtr<host::Injfgz_ryItems> errors;
    // The check takes the rows it is given; nothing has to be staged first. An empty reason stands
    // for a row that passes and so must not appear among the errors.
    EXPECT_EQ(wages_->CheckBeforeSubmit(rows.Get(), errors, nullptr), reason.empty()) << wage;
    const auto refused = host::RowsOf(errors.Get());
    EXPECT_EQ(refused.empty() ? "" : refused[0].errorReason, reason) << wage;
  }
}

TEST_F(FirstMonthWagesTest, ASubmissionFormsAFirstMonthRecordOfTheAcceptedRows) {
  ASSERT_TRUE(wages_->SaveSingleRow(Row("P1", 3000).Get()));
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  rtl::ComPtr<host::Injfgz_qc> all;
  // No filter is set on this condition, so the query returns the one staged row, which is then
  // submitted.
  wages_->NewQueryCondition(all);
  ASSERT_TRUE(wages_->QueryStagedRows(all.Get(), rows, nullptr));
  int32_t total = 0, accepted = 0;
  wages_->SubmitDeclaration(rows.Get(), total, accepted, nullptr);
  EXPECT_EQ(total, 1);
  EXPECT_EQ(accepted, 1);
  // Submitting moves the row: it leaves the staged list and reappears inside the record with its
  // wage of 3000.
  EXPECT_TRUE(store_->Staged(host::kFirstMonthByPerson).empty());
  ASSERT_FALSE(store_->Records().empty());
  EXPECT_EQ(store_->Records().front().type, host::kFirstMonthDeclareType);
  EXPECT_EQ(store_->Records().front().persons.at(0).row.newWage, 3000);
}

TEST_F(FirstMonthWagesTest, ByTypeOnlyInsuredTypesWithAFirstMonthWageTakeAWage) {
  // The same object is asked for its rows interface; the save and batch calls below go through
  // that one.
  rtl::ComPtr<host::Injfgz_rc_axzRowsIntf> rows = typeWages_.As<host::Injfgz_rc_axzRowsIntf>();
  ASSERT_TRUE(rows);
  host::WageTypePerson person = book_->TypePersonOf(*store_, *store_->FindPerson("P1"));
  // One entry for each of the scenario's typeCodes, in their order: 110 with 5200, 210 insured but
  // with no first-month wage (-1), and 310 not insured.
  ASSERT_EQ(person.entries.size(), 3u);
  EXPECT_EQ(person.entries[0].oldWage, 5200);
  EXPECT_EQ(person.entries[1].insured, 1);
  EXPECT_EQ(person.entries[1].oldWage, -1);
  EXPECT_EQ(person.entries[2].insured, 0);
  // Offers a wage for all three types on purpose. Only 110 keeps its 3000; the service puts the
  // other two back to -1 and still accepts the row.
  for (auto& entry : person.entries) entry.wage = 3000;
  ASSERT_TRUE(rows->SaveSingleTypeRow(rtl::MakeCom<host::WageTypePersonItem>(person).Get()));
  const auto& staged = store_->StagedTypes(host::kFirstMonthByType);
  ASSERT_EQ(staged.size(), 1u);
  EXPECT_EQ(staged[0].entries[0].wage, 3000);
  EXPECT_EQ(staged[0].entries[1].wage, -1);
  EXPECT_EQ(staged[0].entries[2].wage, -1);

  host::WageTypePerson without = book_->TypePersonOf(*store_, *store_->FindPerson("P2"));
  EXPECT_FALSE(rows->SaveSingleTypeRow(rtl::MakeCom<host::WageTypePersonItem>(without).Get()));
  EXPECT_EQ(store_->LastError(), "该职工还未申报首月缴费工资");
  // Unused operations fail naming themselves.
  EXPECT_FALSE(rows->BatchAddTypePersons(nullptr, nullptr));
  EXPECT_EQ(store_->LastError(), "Injfgz_syfqe_axzIntf.BatchAddTypePersons not supported");
}

}  // namespace
