// The regional adjustment stand-ins as a scenario seeds them through the scripted components: rows and
// declared maps read, staging by person and period, submissions, persons, scripted failures, the
// configuration, and the calls journalled without names.

#include "host/scripted/scripted_regional_adjust.h"

#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/scripted/journal_registry.h"
#include "host/scripted/regional_adjust_row_json.h"
#include "host/scripted/scripted_components.h"
#include "host/scripted/scripted_regional_settings.h"
#include "host/scripted/tests/failure_text.h"

namespace {

using host::RegionalAdjustRow;
using host::RegionalAdjustRows;
using host::RegionalWagePart;

constexpr char kRegionalScenario[] = R"({"wageServices": {
  "regionalAdjustment": {
    "staged": [{"personKey": "P1", "name": "张三", "idNumber": "330102199001011234", "monthFrom": "2026-01",
                "monthTo": "2026-06", "total": {"part": "Z1", "declared": "Z1", "oldWage": 5000, "newWage": 5200.5,
                "feeDeclared": 1, "adjustable": true}}],
    "declared": {
      "nonEstablishment": {"P1": [{"personKey": "P1", "monthFrom": "2026-01", "monthTo": "2026-06",
                                   "total": {"part": "Z1", "declared": "Z1", "oldWage": 5000}},
                                  {"personKey": "P1", "monthFrom": "2026-07", "monthTo": "2026-12",
                                   "total": {"part": "Z2", "declared": "Z2", "oldWage": 5100}}]},
      "retirees": {"R1": [{"personKey": "R1", "name": "李四", "idNumber": "330102195501011234", "idTypeCode": "201",
                           "retiree": true, "social": {"part": "S", "oldWage": -1}, "medical": {"part": "M"}}]}},
    "persons": {"P1": {"name": "张三", "idNumber": "330102199001011234", "idTypeCode": "201"}},
    "feeDeclaredRule": true,
    "DeleteRows": {"result": false, "error": "删除被拒绝"}},
  "regionalSettings": {"values": {"zgzdsbgz": "50000.00"}}}})";

struct RegionalStandIns {
  std::map<std::string, rtl::IInterface*> byId;
  host::ScriptedComponents components = host::ScriptedComponents::Register(
      [this](const rtl::Guid& iid, const std::string&, rtl::IInterface* instance) { byId[iid.ToString()] = instance; });
  host::ScriptedRegionalAdjust* service = host::JournalRegistry<host::ScriptedRegionalAdjust>::Of(*components.journal);
  host::ScriptedRegionalSettings* settings =
      host::JournalRegistry<host::ScriptedRegionalSettings>::Of(*components.journal);

  RegionalStandIns() { components.LoadScenario(nlohmann::json::parse(kRegionalScenario)); }
};

TEST(ScriptedRegionalAdjustTest, TheScenarioSeedsStagedRowsDeclaredMapsAndPersons) {
  RegionalStandIns standIns;
  ASSERT_NE(standIns.service, nullptr);
  ASSERT_NE(standIns.settings, nullptr);
  EXPECT_EQ(standIns.byId.count(host::IJfgztz_Nd_3300_ServiceIntf::IID.ToString()), 1u);
  EXPECT_EQ(standIns.byId.count(host::IXjSyspzxxIntf::IID.ToString()), 1u);

  RegionalAdjustRows rows;
  ASSERT_TRUE(standIns.service->LoadRows(rows, nullptr));
  ASSERT_EQ(rows.size(), 1u);
  const auto& total = rows[0].Wage(RegionalWagePart::Total);
  EXPECT_EQ(total.oldWage, 50000000);
  EXPECT_EQ(total.newWage, 52005000);
  EXPECT_EQ(total.feeDeclared, 1);
  EXPECT_TRUE(total.adjustable);
  EXPECT_EQ(rows[0].Wage(RegionalWagePart::Social).newWage, host::kRegionalNoAmount);

  host::RegionalPickMap establishment, nonEstablishment, retirees;
  ASSERT_TRUE(standIns.service->LoadPickMaps(establishment, nonEstablishment, retirees, 0, nullptr));
  EXPECT_TRUE(establishment.empty());
  ASSERT_EQ(nonEstablishment["P1"].size(), 2u);
  EXPECT_EQ(nonEstablishment["P1"][1].monthFrom, "2026-07");
  ASSERT_EQ(retirees["R1"].size(), 1u);
  EXPECT_TRUE(retirees["R1"][0].retiree);
  EXPECT_EQ(retirees["R1"][0].Wage(RegionalWagePart::Social).oldWage, host::kRegionalNoAmount);
  EXPECT_TRUE(standIns.service->IsFeeDeclaredRule());

  // A person from "persons", one from its declared rows, and an unknown key.
  host::RegionalPerson person;
  ASSERT_TRUE(standIns.service->GetPerson("P1", person));
  EXPECT_EQ(person.idTypeCode, "201");
  ASSERT_TRUE(standIns.service->GetPerson("R1", person));
  EXPECT_EQ(person.name, "李四");
  EXPECT_FALSE(standIns.service->GetPerson("X9", person));

  std::string value;
  ASSERT_TRUE(standIns.settings->Load(nullptr));
  standIns.settings->GetValue("zgzdsbgz", value);
  EXPECT_EQ(value, "50000.00");
  standIns.settings->GetValue("missing", value);
  EXPECT_EQ(value, "");
}

TEST(ScriptedRegionalAdjustTest, RowsAreStagedByPersonAndPeriodAndSubmittedRowsLeaveTheStage) {
  RegionalStandIns standIns;
  auto& service = *standIns.service;
  host::RegionalPickMap establishment, nonEstablishment, retirees;
  ASSERT_TRUE(service.LoadPickMaps(establishment, nonEstablishment, retirees, 0, nullptr));
  // The first period is staged already: only the second is added.
  ASSERT_TRUE(service.AddRows(nonEstablishment["P1"], nullptr));
  ASSERT_EQ(service.Staged().size(), 2u);
  EXPECT_EQ(service.Staged()[0].Wage(RegionalWagePart::Total).newWage, 52005000);

  RegionalAdjustRow second = service.Staged()[1];
  second.Wage(RegionalWagePart::Total).newWage = 60000000;
  ASSERT_TRUE(service.SaveRow(second, nullptr));
  EXPECT_EQ(service.Staged()[1].Wage(RegionalWagePart::Total).newWage, 60000000);
  RegionalAdjustRow unknown = second;
  unknown.monthTo = "2026-11";
  EXPECT_FALSE(service.SaveRow(unknown, nullptr));

  ASSERT_TRUE(service.SubmitRows({second}, 0, nullptr));
  ASSERT_EQ(service.Staged().size(), 1u);
  ASSERT_EQ(service.Submitted().size(), 1u);
  EXPECT_EQ(service.Submitted()[0].monthFrom, "2026-07");

  // A scripted failure keeps its text and changes nothing.
  EXPECT_FALSE(service.DeleteRows(service.Staged(), nullptr));
  EXPECT_EQ(service.Staged().size(), 1u);
  rtl::ComPtr<host::IHostError> error;
  service.GetLastError(error);
  std::string text;
  error->GetText(text);
  EXPECT_EQ(text, "删除被拒绝");

  std::vector<std::string> calls;
  for (const auto& call : standIns.components.journal->Calls()) {
    calls.push_back(call.component + "." + call.operation);
    EXPECT_EQ(call.arguments.dump().find("张三"), std::string::npos) << call.Text();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"IJfgztz_Nd_3300_ServiceIntf.LoadPickMaps", "IJfgztz_Nd_3300_ServiceIntf.AddRows",
                                             "IJfgztz_Nd_3300_ServiceIntf.SaveRow", "IJfgztz_Nd_3300_ServiceIntf.SaveRow",
                                             "IJfgztz_Nd_3300_ServiceIntf.SubmitRows",
                                             "IJfgztz_Nd_3300_ServiceIntf.DeleteRows"}));
  EXPECT_EQ(standIns.components.journal->CallsOf("IJfgztz_Nd_3300_ServiceIntf.SubmitRows")[0].arguments,
            nlohmann::json::parse(R"([["P1"], 0, null])"));
}

TEST(ScriptedRegionalAdjustTest, AmountsAndMembersOfTheWrongTypeAreRefusedByName) {
  EXPECT_EQ(host::RegionalAmountOf(nlohmann::json(1e300)), host::kRegionalNoAmount);
  EXPECT_EQ(host::RegionalAmountOf(nlohmann::json("5000")), host::kRegionalNoAmount);
  EXPECT_EQ(host::RegionalAmountOf(nlohmann::json(1234.56789)), 12345679);
  RegionalStandIns standIns;
  const std::string failure = host::testing::FailureText([&] {
    standIns.components.LoadScenario(
        nlohmann::json::parse(R"({"wageServices": {"regionalAdjustment": {"staged": [{"total": 5}]}}})"));
  });
  EXPECT_NE(failure.find("wageServices.regionalAdjustment.staged[0].total"), std::string::npos) << failure;
}

TEST(ScriptedRegionalAdjustTest, TheDemoSeedsAPublicInstitutionsThreePersonTypes) {
  std::ifstream file(M7_SOURCE_DIR "/resources/scenarios/demo.json");
  RegionalStandIns standIns;
  standIns.components.LoadScenario(nlohmann::json::parse(file));
  RegionalAdjustRows rows;
  ASSERT_TRUE(standIns.service->LoadRows(rows, nullptr));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[2].disabilityAllowance);
  host::RegionalPickMap establishment, nonEstablishment, retirees;
  ASSERT_TRUE(standIns.service->LoadPickMaps(establishment, nonEstablishment, retirees, 0, nullptr));
  ASSERT_EQ(establishment["RY3301"].size(), 2u);  // two periods, the second without a medical wage
  EXPECT_EQ(establishment["RY3301"][1].Wage(RegionalWagePart::Medical).oldWage, host::kRegionalNoAmount);
  EXPECT_EQ(nonEstablishment.size(), 1u);
  EXPECT_EQ(retirees.size(), 1u);
}

}  // namespace
