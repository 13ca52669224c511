/*
 * Runs the annual and the adjustment type-wage services against one shared WageStore filled from a
 * single JSON scenario. A staged person is copied out of the store, given wages and wrapped as an
 * item, and its entries then expose the limits that the annual service checks over a whole list.
 * Imports go the other way: a workbook is written to a temporary folder, read by the service, put
 * to a callback if a wage is outside the limits, and added to the staged persons. The adjustment
 * service reads its own staged list from the same store and adds wages per organ code.
 */
#include "host/scripted/scripted_annual_type_wages.h"

#include <gtest/gtest.h>

#include "host/scripted/wage_type_items.h"
#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace {

using host::Injfgz_rykzItem;
using host::Injfgz_xzsxnyItem;

// Only type 110 has limits, and 210 stays open. P1 is staged for both services, while P2 is known
// but not staged, so the imports can add P2 as a new entry. P1 has an organ wage for J2 but none
// for J1.
constexpr char kAnnualTypeScenario[] = R"({
  "typeCodes": ["110", "210"],
  "typeWageLimits": {"110": {"lower": 4000, "upper": 30000}},
  "organCodes": ["J1", "J2"],
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": 5000,
     "organWages": {"J2": 5200}},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": -1}],
  "staged": {"nd_axz": [{"personId": "P1", "newWage": 6000}], "tz_nd_axz": [{"personId": "P1"}]}})";

// P1's staged annual entries; the caller's wages set on them.
class AnnualTypeWagesTest : public ::testing::Test {
protected:
  // The member initialisers run before this body, so both services are built on a store that is
  // still empty and see the data through the shared pointer.
  AnnualTypeWagesTest() { store_->Load(rtl::ParseJson(kAnnualTypeScenario), "wageServices"); }

  rtl::ComPtr<Injfgz_rykzItem> StagedP1(double wage110, double wage210) {
    // This is a copy, so the wages set below do not change the store. Entries follow typeCodes:
    // index 0 is 110 and index 1 is 210.
    host::WageTypePerson person = store_->StagedTypes("nd_axz").front();
    person.entries[0].wage = wage110;
    person.entries[1].wage = wage210;
    return rtl::MakeCom<host::WageTypePersonItem>(person);
  }
  // A workbook in the import layout with one line for each (id number, new wage).
  std::string ImportFile(const std::vector<std::pair<std::string, std::string>>& lines) {
    auto book = office::NewWorkbook();
    office::Sheet* sheet = book->AddSheet("Sheet1");
    const char* titles[] = {"姓名", "证件类型", "证件号码", "原缴费工资（元）", "新缴费工资（元）", "生效年月起", "生效年月止"};
    // Row 0 holds the titles, so the line at index 0 goes to row 1. Columns 3, 5 and 6 get a title
    // but no values.
    for (int column = 0; column < 7; ++column) sheet->SetCellText(column, 0, titles[column]);
    for (size_t row = 0; row < lines.size(); ++row) {
      sheet->SetCellText(0, static_cast<int>(row) + 1, "某人");
      sheet->SetCellText(1, static_cast<int>(row) + 1, "201");
      sheet->SetCellText(2, static_cast<int>(row) + 1, lines[row].first);
      sheet->SetCellText(4, static_cast<int>(row) + 1, lines[row].second);
    }
    std::string error;
    // Every call writes the same path, so a file must be imported before the next one is made.
    const std::string path = folder_.File("import.xlsx");
    EXPECT_TRUE(book->SaveAs(path, error)) << error;
    return path;
  }

  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  // Must stay above the two services, since members are initialised in the order of declaration
  // and both take this pointer.
  std::shared_ptr<host::WageStore> store_ = std::make_shared<host::WageStore>();
  rtl::ComPtr<host::ScriptedAnnualTypeWages> annual_ = rtl::MakeCom<host::ScriptedAnnualTypeWages>(journal_, store_);
  rtl::ComPtr<host::ScriptedAdjustmentTypeWages> adjustment_ =
      rtl::MakeCom<host::ScriptedAdjustmentTypeWages>(journal_, store_);
  rtl::testing::TempFolder folder_;
};

TEST_F(AnnualTypeWagesTest, EachEntryCarriesItsTypesLimits) {
  rtl::ComPtr<Injfgz_rykzItem> person = StagedP1(6000, 6000);
  rtl::ComPtr<host::Injfgz_xzsxnyItems> entries;
  person->GetTypeEntries(entries);
  rtl::ComPtr<Injfgz_xzsxnyItem> limited, free;
  entries->GetItem(0, limited);
  entries->GetItem(1, free);
  auto limits = limited.As<host::IWageLimits>();
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->GetLowerLimit(), 4000);
  EXPECT_EQ(limits->GetUpperLimit(), 30000);
  // Both limits are inclusive: 4000 and 30000 pass, and one cent beyond either fails.
  for (auto [amount, inside] : {std::pair{4000.0, true}, {30000.0, true}, {3999.99, false}, {30000.01, false}}) {
    EXPECT_EQ(limits->Contains(amount), inside) << amount;
  }
  EXPECT_TRUE(free.As<host::IWageLimits>()->Contains(1e9));  // 210 has no limits
  EXPECT_TRUE(annual_->ChecksWageLimits());
}

// Each wage is held against its own type's limits. 50000 passes under 210 but fails under 110,
// where the upper limit is 30000. A wage of -1 is not measured, although it is below 4000, so a
// row with -1 for both types passes.
TEST_F(AnnualTypeWagesTest, RowsAreWithinTheLimitsOnlyWhenEveryWageIs) {
  struct Case {
    double wage110;
    double wage210;
    bool within;
  } cases[] = {{6000, 50000, true}, {-1, -1, true}, {50000, 6000, false}, {100, -1, false}};
  for (const Case& c : cases) {
    auto list = rtl::MakeCom<host::WageTypePersonList>();
    list->Add(StagedP1(c.wage110, c.wage210).Get());
    EXPECT_EQ(annual_->RowsWithinWageLimits(list.Get()), c.within) << c.wage110 << " " << c.wage210;
  }
}

TEST_F(AnnualTypeWagesTest, AnImportOutsideTheLimitsIsTakenOnlyWhenTheCallbackAgrees) {
  // 50000 is above the 30000 limit of type 110, which is what triggers the question.
  const std::string file = ImportFile({{"110101199202022345", "50000"}});
  struct Asked {
    int count = 0;
    bool answer = false;
  } asked;
  // The callback is a plain function with a data pointer, so the lambda captures nothing and
  // reaches its state through that pointer.
  auto confirm = [](void* data) {
    auto* state = static_cast<Asked*>(data);
    ++state->count;
    return state->answer;
  };
  std::string errorFile;
  int32_t total = 0, imported = 0;
  // Declining gives 0 and leaves P1 as the only staged person. The callback is asked once for the
  // file.
  EXPECT_EQ(annual_->ImportTypeWageFile(file, errorFile, total, imported, nullptr, confirm, &asked), 0);
  EXPECT_EQ(asked.count, 1);
  EXPECT_EQ(imported, 0);
  EXPECT_EQ(store_->StagedTypes("nd_axz").size(), 1u);

  asked.answer = true;
  // The same file is offered again and asks again, so the earlier refusal is not remembered.
  EXPECT_EQ(annual_->ImportTypeWageFile(file, errorFile, total, imported, nullptr, confirm, &asked), 1);
  EXPECT_EQ(asked.count, 2);
  EXPECT_EQ(imported, 1);
  const host::WageTypePerson& added = store_->StagedTypes("nd_axz").back();
  EXPECT_EQ(added.person.personId, "P2");
  EXPECT_EQ(added.entries[0].wage, 50000);
  // The file has one new wage per person, and it is set on both types.
  EXPECT_EQ(added.entries[1].wage, 50000);
}

TEST_F(AnnualTypeWagesTest, AnImportWithinTheLimitsAsksNothingAndAnUnknownPersonImportsNothing) {
  // Fails the test if it is called at all; the return value only satisfies the signature.
  auto never = [](void*) -> bool {
    ADD_FAILURE() << "asked";
    return false;
  };
  std::string errorFile;
  int32_t total = 0, imported = 0;
  // The result is 1 for an import that was taken. The wage is written "7,000" to show that a
  // thousands separator is accepted.
  EXPECT_EQ(annual_->ImportTypeWageFile(ImportFile({{"110101199202022345", "7,000"}}), errorFile, total, imported,
                                        nullptr, never, nullptr),
            1);
  EXPECT_EQ(store_->StagedTypes("nd_axz").back().entries[0].wage, 7000);

  // The first line is valid, but the unknown id number in the second stops the whole file. The
  // result is 2, nothing is imported, and errorFile is filled in.
  EXPECT_EQ(annual_->ImportTypeWageFile(ImportFile({{"110101199202022345", "7000"}, {"999", "7000"}}), errorFile,
                                        total, imported, nullptr, never, nullptr),
            2);
  EXPECT_EQ(imported, 0);
  EXPECT_FALSE(errorFile.empty());
}

TEST_F(AnnualTypeWagesTest, TheAdjustmentsPersonsCarryOrganWagesAndItsCodes) {
  std::string codes;
  adjustment_->GetSecondTypeCodes(codes);
  // The codes are the scenario's organCodes joined with semicolons.
  EXPECT_EQ(codes, "J1;J2");
  rtl::ComPtr<host::Injfgz_rykzItems> staged;
  rtl::ComPtr<host::Injfgz_qc> condition;
  adjustment_->NewQueryCondition(condition);
  ASSERT_TRUE(adjustment_->QueryStagedTypeRows(condition.Get(), staged, nullptr));
  rtl::ComPtr<Injfgz_rykzItem> person;
  staged->GetItem(0, person);
  // Organ wages are a separate interface on the person item, so they are asked for with As and
  // checked before use.
  auto organs = person.As<host::IOrganWageEntries>();
  ASSERT_TRUE(organs);
  rtl::ComPtr<host::Injfgz_xzsxnyItems> entries;
  organs->GetOrganWageEntries(entries);
  // There is an entry for each organ code, even where the person has no wage for it.
  ASSERT_EQ(entries->GetCount(), 2);
  rtl::ComPtr<Injfgz_xzsxnyItem> j1, j2;
  entries->GetItem(0, j1);
  entries->GetItem(1, j2);
  // P1 has no wage under J1, so that entry is not insured, while J2 is insured and carries the
  // 5200 from organWages.
  EXPECT_EQ(j1->GetInsured(), 0);
  EXPECT_EQ(j2->GetInsured(), 1);
  EXPECT_EQ(j2->GetWage(), 5200);
}

}  // namespace
