// The newly insured employees' stand-ins as a scenario seeds them through the scripted components: the
// lists split by type and filtered, totals, stored wages, submissions, a refused existing export name,
// the configuration's defaults and the public-institution fact, and calls journalled without names.

#include "host/scripted/scripted_new_insured_wages.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_public_institution.h"
#include "host/scripted/scripted_components.h"
#include "host/scripted/scripted_regional_settings.h"
#include "host/scripted/tests/failure_text.h"
#include "host/scripted/tests/last_error_text.h"
#include "rtl/json_parse.h"

namespace {

using nlohmann::json;

// A1 has two rows that differ in segment, to test counting by person against counting by row. B1
// leaves out insuredTypes to show its default, and C1's wage is a text that cannot be read as an
// amount.
constexpr char kNewInsuredScenario[] = R"({"wageServices": {
  "publicInstitution": true,
  "newInsured": {"rows": [
    {"type": "1", "personKey": "A1", "segment": 1, "name": "张三", "idNumber": "330102199001011234",
     "socialWage": 3000.5, "medicalWage": 2000, "socialEditable": true},
    {"type": "1", "personKey": "A1", "segment": 2, "name": "张三", "idNumber": "330102199001011234",
     "socialWage": 1000},
    {"type": "0", "personKey": "B1", "name": "李四", "idNumber": "330102199202022345", "wage": 4000,
     "wageEditable": true},
    {"type": "2", "personKey": "C1", "name": "王五", "idNumber": "330102195503033456", "wage": "x",
     "retiree": true}]},
  "regionalSettings": {"values": {"zgzdsbgz": ""}}}})";

// Creates the whole set of scripted components and loads the scenario through them, so the tests
// also cover the way each part of the scenario finds its component.
struct NewInsuredStandIns {
  host::ScriptedComponents components =
      host::ScriptedComponents::Register([](const rtl::Guid&, const std::string&, rtl::IInterface*) {});
  // Looked up through the journal that the components share. It must be declared after components,
  // because its initialiser reads components.journal.
  host::ScriptedNewInsuredWages& manager =
      *host::JournalRegistry<host::ScriptedNewInsuredWages>::Of(*components.journal);

  NewInsuredStandIns() { components.LoadScenario(rtl::ParseJson(kNewInsuredScenario)); }
};

TEST(ScriptedNewInsuredWagesTest, LoadingSplitsTheRowsByTypeAndFiltersByNameOrIdNumber) {
  NewInsuredStandIns standIns;
  host::IXcbygGzsbMgr& manager = standIns.manager;
  // One load fills three lists by type: "1" established, "0" plain, "2" retired. A null name
  // filter lets every row through.
  ASSERT_TRUE(manager.LoadRows(R"({"xmzjhm": null, "zbry": "0", "inited": false})", nullptr));
  host::NewInsuredWageRows established, plain, retired;
  manager.GetEstablishedRows(established);
  manager.GetRows(plain);
  manager.GetRetiredRows(retired);
  ASSERT_EQ(established.size(), 2u);
  // Amounts are integers in units of 1/10000: 3000.5 becomes 30005000.
  EXPECT_EQ(established[0].socialWage, 30005000);
  EXPECT_EQ(established[1].segment, 2);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].insuredTypes, 3);
  ASSERT_EQ(retired.size(), 1u);
  EXPECT_LT(retired[0].wage, 0);  // a text is no amount
  EXPECT_TRUE(retired[0].retiree);

  std::string totals;
  ASSERT_TRUE(manager.QueryTotals(R"({"zbry": "1"})", totals, nullptr));
  // Rs is 1 because A1 counts once for two segments. The social wages of both are added, 3000.50 +
  // 1000 = 4000.50, while the second segment has no medical wage and adds nothing to 2000.00.
  EXPECT_EQ(rtl::ParseJson(totals), rtl::ParseJson(R"({"Rs": "1", "TotalJe": "0.00", "bzRs": "1", "TotalSBJe": "4000.50",
                                                 "TotalYBJe": "2000.00"})"));

  // A quote is part of a plain filter.
  for (const auto& [filter, count] : std::map<std::string, size_t>{{"0202", 1}, {"张", 0}, {"李'", 0}}) {
    // "0202" is found inside B1's ID number. "张" gives 0 because 张三 has type 1 and just the plain
    // list is counted here.
    ASSERT_TRUE(manager.LoadRows(json{{"xmzjhm", filter}, {"zbry", "0"}, {"inited", true}}.dump(), nullptr));
    manager.GetRows(plain);
    EXPECT_EQ(plain.size(), count) << filter;
  }
  host::NewInsuredSegments segments;
  manager.GetPersonSegments(segments);
  // The segments of one person are gathered in a list under a key made from the personKey and a
  // suffix.
  EXPECT_EQ(segments["A1_0"], (std::vector<int32_t>{1, 2}));
}

TEST(ScriptedNewInsuredWagesTest, SavingAndSubmittingChangeTheKeptRowsAndTheJournalHoldsNoNames) {
  NewInsuredStandIns standIns;
  host::IXcbygGzsbMgr& manager = standIns.manager;
  ASSERT_TRUE(manager.LoadRows("{}", nullptr));
  host::NewInsuredWageRows plain;
  manager.GetRows(plain);
  // Rounds to whole cents while staying in 1/10000 units: 5234.5678 becomes 5234.57, that is
  // 52345700.
  plain[0].wage = manager.NormalizeAmount(52345678);  // 5234.5678
  EXPECT_EQ(plain[0].wage, 52345700);
  EXPECT_EQ(manager.FormatAmount(plain[0].wage), "5,234.57");
  ASSERT_TRUE(manager.SaveRow(plain[0], "5234.5678"));
  manager.GetRows(plain);
  EXPECT_EQ(plain[0].wage, 52345700);

  // A copy that differs in its personKey alone, so the refusals of saving and submitting come from
  // the unknown person and not from the other fields.
  host::NewInsuredWageRow unknown = plain[0];
  unknown.personKey = "ZZ";
  EXPECT_FALSE(manager.SaveRow(unknown, ""));
  EXPECT_FALSE(manager.SubmitRows({unknown}, nullptr));
  ASSERT_TRUE(manager.SubmitRows(plain, nullptr));
  ASSERT_EQ(standIns.manager.Submitted().size(), 1u);
  // Submitted rows leave the kept list, so a second submission cannot send them again.
  manager.GetRows(plain);
  EXPECT_TRUE(plain.empty());
  // Goes through the calls of all components on this journal, and looks for the name as well as
  // the first digits that the ID numbers share.
  for (const auto& call : standIns.components.journal->Calls()) {
    EXPECT_EQ(call.arguments.dump().find("李四"), std::string::npos) << call.Text();
    EXPECT_EQ(call.arguments.dump().find("330102"), std::string::npos) << call.Text();
  }
}

TEST(ScriptedNewInsuredWagesTest, AnExportNeverReplacesAFileAndAMissingImportFails) {
  NewInsuredStandIns standIns;
  host::IXcbygGzsbMgr& manager = standIns.manager;
  ASSERT_TRUE(manager.LoadRows("{}", nullptr));
  host::NewInsuredWageRows plain;
  manager.GetRows(plain);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "new_insured_export_test";
  // Clears what an aborted run may have left, since an old out.xlsx or none.xlsx would change what
  // the test sees.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "out.xlsx").string();
  std::ofstream(file) << "kept";
  EXPECT_FALSE(manager.ExportRows(json{{"filename", file}}.dump(), plain, nullptr));
  EXPECT_EQ(host::testing::LastErrorText(manager), "[" + file + "]已经存在，请选择其他文件名");
  // Four bytes are the length of "kept": the refused export has not emptied or rewritten the file.
  EXPECT_EQ(std::filesystem::file_size(file), 4u);

  std::string message;
  EXPECT_FALSE(manager.ImportFile(json{{"filename", (folder / "none.xlsx").string()}, {"zbry", "0"}}.dump(), message,
                                  nullptr));
  std::filesystem::remove_all(folder);
}

TEST(ScriptedNewInsuredWagesTest, TheConfigurationDefaultsAndTheInstitutionFact) {
  NewInsuredStandIns standIns;
  auto* settings = host::JournalRegistry<host::ScriptedRegionalSettings>::Of(*standIns.components.journal);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->GetValueOrDefault("zgzdsbgz", "39570.00"), "39570.00");  // empty is not configured
  EXPECT_EQ(settings->GetValueOrDefault("other", "x"), "x");
  // The scenario sets no start for new hires, so this is the built-in default.
  EXPECT_EQ(settings->GetNewHireStart(), "去年1月");
  auto* institution = host::JournalRegistry<host::ScriptedPublicInstitution>::Of(*standIns.components.journal);
  ASSERT_NE(institution, nullptr);
  EXPECT_TRUE(institution->IsPublicInstitution());
  // A separate object on the same journal, loaded directly with an object where an array belongs.
  // The failure must name the full path, prefix included.
  auto wrong = rtl::MakeCom<host::ScriptedNewInsuredWages>(standIns.components.journal);
  EXPECT_NE(host::testing::FailureText([&] { wrong->Load(rtl::ParseJson(R"({"rows": {}})"), "wageServices.newInsured"); })
                .find("wageServices.newInsured.rows"),
            std::string::npos);
}

}  // namespace
