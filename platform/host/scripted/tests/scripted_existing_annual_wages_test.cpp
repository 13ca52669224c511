// The existing employees' annual wage stand-in as a scenario seeds it through the scripted components:
// queries by person type and filter with a person's periods together, totals, the person types present,
// last year's wages taken over, submissions, scripted imports and calls journalled without names.

#include "host/scripted/scripted_existing_annual_wages.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_components.h"
#include "rtl/json_parse.h"

namespace {

using nlohmann::json;

// K2 has two periods with K1's row between them, which gives the grouping something to do. K1 has
// no medicalEditable, K2's first row has no new wages yet, and K3 is the only row of type 3 and
// carries a disability mark. The tests below depend on these gaps.
constexpr char kExistingAnnualScenario[] = R"({"wageServices": {"existingAnnual": {"rows": [
  {"type": "1", "personKey": "K2", "name": "李四", "idNumber": "330102198802023456", "monthFrom": "2026-01",
   "lastSocialWage": 5000, "lastMedicalWage": 4800, "socialEditable": true, "medicalEditable": true},
  {"type": "1", "personKey": "K1", "name": "张三", "idNumber": "330102199001011234", "monthFrom": "2026-01",
   "lastSocialWage": 6000, "socialWage": 6100, "medicalWage": 6100, "socialEditable": true},
  {"type": "1", "personKey": "K2", "name": "李四", "idNumber": "330102198802023456", "monthFrom": "2026-07",
   "lastSocialWage": 5100, "socialWage": 5200, "socialEditable": true},
  {"type": "3", "personKey": "K3", "name": "王五", "idNumber": "330102195503033456", "monthFrom": "2026-01",
   "lastSocialWage": 3000, "retireePart": true, "retireeSocialEditable": true, "disabilityMark": 1}]}}})";

// components comes first because service is looked up through its journal. The registration
// callback does nothing, since the tests reach the service through the registry instead.
struct ExistingAnnualStandIn {
  host::ScriptedComponents components =
      host::ScriptedComponents::Register([](const rtl::Guid&, const std::string&, rtl::IInterface*) {});
  host::ScriptedExistingAnnualWages& service =
      *host::JournalRegistry<host::ScriptedExistingAnnualWages>::Of(*components.journal);

  // Runs after both members are set, so the scenario is loaded into the same instance that service
  // refers to.
  ExistingAnnualStandIn() { components.LoadScenario(rtl::ParseJson(kExistingAnnualScenario)); }
};

TEST(ScriptedExistingAnnualWagesTest, QueriesKeepAPersonsPeriodsTogetherAndTotalTheirWages) {
  ExistingAnnualStandIn standIn;
  host::IJfgz_Nd_Zjnb_ServiceIntf& service = standIn.service;
  host::ExistingAnnualCondition condition;
  service.NewQueryCondition(condition);
  condition.typeCode = "1";
  host::ExistingAnnualWageRows rows;
  ASSERT_TRUE(service.QueryRows(condition, rows, nullptr));
  ASSERT_EQ(rows.size(), 3u);
  // K1 precedes K2 although the scenario lists K2 first, and K2's two periods then follow each
  // other by month.
  EXPECT_EQ(rows[0].personKey, "K1");
  EXPECT_EQ(rows[1].monthFrom, "2026-01");
  EXPECT_EQ(rows[2].monthFrom, "2026-07");
  // Counts persons, not rows: three rows, but K2 has two of them.
  EXPECT_EQ(service.CountPersons(condition), 2);
  // Wages are integers in ten-thousandths of a unit: 6100 + 5200 = 11300 becomes 113000000. K2's
  // first row has no new social wage and adds nothing to the sum.
  EXPECT_EQ(service.TotalSocialWage(condition), 113000000);
  EXPECT_EQ(service.TotalMedicalWage(condition), 61000000);
  EXPECT_EQ(service.TotalWage(condition), 0);
  std::string types;
  service.GetPersonTypes(types);
  // The type codes present are joined without a separator, each once, although type 1 has three
  // rows.
  EXPECT_EQ(types, "13");

  // The name or the id number holds the text; a quote is only a character.
  condition.nameFilter = condition.idNumberFilter = "0202";
  ASSERT_TRUE(service.QueryRows(condition, rows, nullptr));
  // "0202" occurs in K2's id number and in no name, so a match in either field is enough, and both
  // of K2's periods are returned.
  EXPECT_EQ(rows.size(), 2u);
  condition.nameFilter = condition.idNumberFilter = "张'";
  ASSERT_TRUE(service.QueryRows(condition, rows, nullptr));
  EXPECT_TRUE(rows.empty());
}

TEST(ScriptedExistingAnnualWagesTest, LastYearsWagesSavingAndSubmittingChangeTheKeptRows) {
  ExistingAnnualStandIn standIn;
  host::IJfgz_Nd_Zjnb_ServiceIntf& service = standIn.service;
  host::ExistingAnnualWageRows rows;
  ASSERT_TRUE(service.ApplyLastYearWages("1", rows, nullptr));
  ASSERT_EQ(rows.size(), 3u);
  // K1's typed 6100 gives way to last year's 6000, because its social wage is editable.
  EXPECT_EQ(rows[0].socialWage, 60000000);
  EXPECT_EQ(rows[0].medicalWage, 61000000);  // not editable: kept
  EXPECT_EQ(rows[1].medicalWage, 48000000);
  ASSERT_TRUE(service.ApplyLastYearWages("3", rows, nullptr));
  // K3 has a wage of 3000 last year, yet it is not taken over; a negative amount marks the wage as
  // not set.
  EXPECT_LT(rows[0].socialWage, 0);  // a disability-allowance row is never declared

  host::ExistingAnnualCondition condition;
  condition.typeCode = "1";
  // rows holds the type 3 row at this point, so the type 1 rows have to be read again before they
  // are indexed.
  service.QueryRows(condition, rows, nullptr);
  rows[2].socialWage = 55000000;
  ASSERT_TRUE(service.SaveRow(rows[2]));
  // Submits both of K2's periods. They leave the kept rows, so the next query finds only K1's.
  ASSERT_TRUE(service.SubmitRows({rows[1], rows[2]}, nullptr));
  ASSERT_EQ(standIn.service.Submitted().size(), 2u);
  EXPECT_EQ(standIn.service.Submitted()[1].socialWage, 55000000);
  service.QueryRows(condition, rows, nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(service.SubmitRows(standIn.service.Submitted(), nullptr));  // gone already

  std::string errorFile;
  int32_t read = 0, imported = 0;
  // An import has no built-in answer: it fails until the script supplies one, and then returns the
  // scripted counts.
  EXPECT_FALSE(service.ImportFile("1", 0, condition, "a.xlsx", errorFile, rows, read, imported, nullptr));
  standIn.service.Script().Load(rtl::ParseJson(R"({"ImportFile": {"out": {"read": 3, "imported": 2}}})"),
                                "IJfgz_Nd_Zjnb_ServiceIntf", {});
  EXPECT_TRUE(service.ImportFile("1", 0, condition, "a.xlsx", errorFile, rows, read, imported, nullptr));
  EXPECT_EQ(read, 3);
  EXPECT_EQ(imported, 2);
  // Arguments must not carry personal data. The saved and submitted rows belong to K2, whose name
  // is searched for, and "330102" begins each id number in the scenario. dump() leaves non-ASCII
  // text unescaped by default, so a name would be found as written.
  for (const auto& call : standIn.components.journal->Calls()) {
    EXPECT_EQ(call.arguments.dump().find("李四"), std::string::npos) << call.Text();
    EXPECT_EQ(call.arguments.dump().find("330102"), std::string::npos) << call.Text();
  }
}

}  // namespace
