// The regional adjustment stand-ins as a scenario seeds them through the scripted components: rows and
// declared maps read, staging by person and period, submissions, persons, scripted failures, the
// configuration, the import, and the calls journalled without names.

#include "host/scripted/scripted_regional_adjust.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/scripted/journal_registry.h"
#include "host/scripted/regional_adjust_row_json.h"
#include "host/scripted/scripted_components.h"
#include "host/scripted/scripted_regional_settings.h"
#include "host/scripted/tests/failure_text.h"
#include "host/scripted/tests/last_error_text.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace {

using host::RegionalAdjustRow;
using host::RegionalAdjustRows;
using host::RegionalWagePart;

// Data members and operation steps stand side by side under "regionalAdjustment": "DeleteRows" is
// a scripted step, the rest is data. P1 has one staged period and two declared ones, the first of
// them the same as the staged one. R1 appears only among the declared retirees, not under
// "persons". The settings are a separate component with its own member.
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

// Registers the scripted components and loads the scenario into them. The order of the members
// matters: Register calls back into byId, so the map must exist first, and the two pointers are
// looked up through the journal that components owns, so they come after it.
struct RegionalStandIns {
  std::map<std::string, rtl::IInterface*> byId;
  host::ScriptedComponents components = host::ScriptedComponents::Register(
      [this](const rtl::Guid& iid, const std::string&, rtl::IInterface* instance) { byId[iid.ToString()] = instance; });
  host::ScriptedRegionalAdjust* service = host::JournalRegistry<host::ScriptedRegionalAdjust>::Of(*components.journal);
  host::ScriptedRegionalSettings* settings =
      host::JournalRegistry<host::ScriptedRegionalSettings>::Of(*components.journal);

  // Runs once the members are set up, so the components are registered before the scenario reaches
  // them.
  RegionalStandIns() { components.LoadScenario(rtl::ParseJson(kRegionalScenario)); }
};

TEST(ScriptedRegionalAdjustTest, TheScenarioSeedsStagedRowsDeclaredMapsAndPersons) {
  RegionalStandIns standIns;
  ASSERT_NE(standIns.service, nullptr);
  ASSERT_NE(standIns.settings, nullptr);
  // Shows that registration handed out both interfaces under their own identifiers.
  EXPECT_EQ(standIns.byId.count(host::IJfgztz_Nd_3300_ServiceIntf::IID.ToString()), 1u);
  EXPECT_EQ(standIns.byId.count(host::IXjSyspzxxIntf::IID.ToString()), 1u);

  RegionalAdjustRows rows;
  ASSERT_TRUE(standIns.service->LoadRows(rows, nullptr));
  ASSERT_EQ(rows.size(), 1u);
  const auto& total = rows[0].Wage(RegionalWagePart::Total);
  // Amounts are whole numbers of ten-thousandths: 5000 becomes 50000000 and 5200.5 becomes
  // 52005000.
  EXPECT_EQ(total.oldWage, 50000000);
  EXPECT_EQ(total.newWage, 52005000);
  EXPECT_EQ(total.feeDeclared, 1);
  EXPECT_TRUE(total.adjustable);
  // The staged row has no social part. Its wages read as no amount, which is different from a wage
  // of 0.
  EXPECT_EQ(rows[0].Wage(RegionalWagePart::Social).newWage, host::kRegionalNoAmount);

  host::RegionalPickMap establishment, nonEstablishment, retirees;
  ASSERT_TRUE(standIns.service->LoadPickMaps(establishment, nonEstablishment, retirees, 0, nullptr));
  // The scenario declares no "establishment" map, and that gives an empty map, not a failure.
  EXPECT_TRUE(establishment.empty());
  ASSERT_EQ(nonEstablishment["P1"].size(), 2u);
  EXPECT_EQ(nonEstablishment["P1"][1].monthFrom, "2026-07");
  ASSERT_EQ(retirees["R1"].size(), 1u);
  EXPECT_TRUE(retirees["R1"][0].retiree);
  // The scenario says -1 here, which also reads as no amount.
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
  // A setting keeps its text as written, with both decimals, and is not scaled like the wages.
  EXPECT_EQ(value, "50000.00");
  // value still holds "50000.00" at this point, so the empty text shows that an unknown name
  // clears it.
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
  // The declared row for this period has no new wage. The 5200.5 is still there, so adding a
  // period that is already staged leaves the staged row untouched.
  EXPECT_EQ(service.Staged()[0].Wage(RegionalWagePart::Total).newWage, 52005000);

  // A copy, so the change below reaches the stage only through SaveRow.
  RegionalAdjustRow second = service.Staged()[1];
  second.Wage(RegionalWagePart::Total).newWage = 60000000;
  ASSERT_TRUE(service.SaveRow(second, nullptr));
  EXPECT_EQ(service.Staged()[1].Wage(RegionalWagePart::Total).newWage, 60000000);
  RegionalAdjustRow unknown = second;
  // The end month is part of what identifies a row. With 2026-11 in place of 2026-12 nothing
  // staged matches, and the save is refused instead of adding a row.
  unknown.monthTo = "2026-11";
  EXPECT_FALSE(service.SaveRow(unknown, nullptr));

  // Submitting moves the row from Staged to Submitted; the first period stays behind.
  ASSERT_TRUE(service.SubmitRows({second}, 0, nullptr));
  ASSERT_EQ(service.Staged().size(), 1u);
  ASSERT_EQ(service.Submitted().size(), 1u);
  EXPECT_EQ(service.Submitted()[0].monthFrom, "2026-07");

  // A scripted failure keeps its text and changes nothing.
  EXPECT_FALSE(service.DeleteRows(service.Staged(), nullptr));
  EXPECT_EQ(service.Staged().size(), 1u);
  EXPECT_EQ(host::testing::LastErrorText(service), "删除被拒绝");

  // The refused SaveRow and the failed DeleteRows are in the list too, since calls are journalled
  // whatever their outcome. Reading Staged and Submitted leaves no entry.
  std::vector<std::string> calls;
  for (const auto& call : standIns.components.journal->Calls()) {
    calls.push_back(call.component + "." + call.operation);
    EXPECT_EQ(call.arguments.dump().find("张三"), std::string::npos) << call.Text();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"IJfgztz_Nd_3300_ServiceIntf.LoadPickMaps", "IJfgztz_Nd_3300_ServiceIntf.AddRows",
                                             "IJfgztz_Nd_3300_ServiceIntf.SaveRow", "IJfgztz_Nd_3300_ServiceIntf.SaveRow",
                                             "IJfgztz_Nd_3300_ServiceIntf.SubmitRows",
                                             "IJfgztz_Nd_3300_ServiceIntf.DeleteRows"}));
  // A submitted row is journalled by its person key alone, which keeps the name and id number out
  // of the record.
  EXPECT_EQ(standIns.components.journal->CallsOf("IJfgztz_Nd_3300_ServiceIntf.SubmitRows")[0].arguments,
            rtl::ParseJson(R"([["P1"], 0, null])"));
}

// Single-wage rows: 张三 (P1) with a declared fee at 5000.00, 王五 (P2), 赵六 (P3) whose wage cannot be
// adjusted and 钱七 (A1) a disability-allowance row.
constexpr char kRegionalImportRows[] = R"({"staged": [
  {"personKey": "P1", "name": "张三", "idTypeCode": "201", "idNumber": "110", "monthFrom": "2026-01",
   "monthTo": "2026-06", "total": {"part": "Z", "declared": "Z", "oldWage": 5000, "feeDeclared": 1, "adjustable": true}},
  {"personKey": "P2", "name": "王五", "idTypeCode": "201", "idNumber": "220", "monthFrom": "2026-01",
   "monthTo": "2026-12", "total": {"part": "Z", "declared": "Z", "oldWage": 4000, "newWage": 4100, "adjustable": true}},
  {"personKey": "P3", "name": "赵六", "idTypeCode": "201", "idNumber": "330", "monthFrom": "2026-01",
   "monthTo": "2026-12", "total": {"part": "Z", "declared": "Z", "oldWage": 3000, "newWage": 3100}},
  {"personKey": "A1", "name": "钱七", "idTypeCode": "201", "idNumber": "440", "monthFrom": "2026-01",
   "monthTo": "2026-12", "disabilityAllowance": true, "total": {"part": "Z", "oldWage": 2000, "newWage": 2000}}]})";

// Runs imports against a service loaded directly, without the other scripted components. A test
// writes a workbook with ImportFile, passes it to Import and then reads the result lists, the
// error file path and the staged wages.
class RegionalImportTest : public ::testing::Test {
protected:
  // The members declared further down are already constructed when this body runs, so service can
  // be loaded here.
  RegionalImportTest() { service.Load(rtl::ParseJson(kRegionalImportRows), "regionalAdjustment"); }

  // A workbook of the single-wage layout with the lines (id number, new wage, period) under its header.
  std::string ImportFile(const std::string& name, const std::vector<std::vector<std::string>>& lines) {
    const std::string file = folder_.Path() + "/" + name;
    auto book = office::NewWorkbook();
    office::Sheet& sheet = *book->AddSheet("Sheet1");
    // These seven columns in this order are the layout that mode 0 expects; the same file is
    // refused in mode 1.
    const std::vector<std::string> header = {"姓名", "证件类型", "证件号码", "（原）月缴费工资", "月缴费工资",
                                             "生效年月起", "生效年月止"};
    for (size_t column = 0; column < header.size(); ++column) sheet.SetCellText(int(column), 0, header[column]);
    for (size_t r = 0; r < lines.size(); ++r) {
      const int row = int(r) + 1;
      // Columns 0 and 3, the name and the old wage, stay empty: a line finds its row without them,
      // by the id document and the period.
      sheet.SetCellText(1, row, "201");
      sheet.SetCellText(2, row, lines[r][0]);
      sheet.SetCellText(4, row, lines[r][1]);
      sheet.SetCellText(5, row, lines[r][2]);
      sheet.SetCellText(6, row, lines[r][3]);
    }
    std::string error;
    // An ASSERT can't be used here, as it returns without a value and this function returns a
    // string.
    EXPECT_TRUE(book->SaveAs(file, error)) << error;
    return file;
  }
  bool Import(const std::string& file, int32_t mode) {
    // A copy taken before the call, because the import may change the staged rows while it still
    // reads the current ones.
    const RegionalAdjustRows current = service.Staged();
    return service.ImportRows(file, mode, current, imported, second, third, errorFile, nullptr);
  }
  std::string LastError() { return host::testing::LastErrorText(service); }
  // Rows keep the order of the seed: 0 is P1, 1 is P2, 2 is P3 and 3 is A1.
  int64_t StagedWage(size_t index) { return service.Staged()[index].Wage(RegionalWagePart::Total).newWage; }

  rtl::testing::TempFolder folder_;
  host::ScriptedRegionalAdjust service{std::make_shared<host::CallJournal>()};
  // After an import in mode 0, second holds the refused lines and third the good lines held back
  // because of them. imported is filled only when nothing was refused.
  RegionalAdjustRows imported, second, third;
  std::string errorFile;
};

TEST_F(RegionalImportTest, ARefusedLineKeepsEveryRowAsItWasAndTheErrorFileSaysWhy) {
  const std::string file = ImportFile("导入.xlsx", {{"110", "4000", "2026-01", "2026-06"},  // below the declared fee
                                                    {"220", "abc", "2026-01", "2026-12"},   // no amount
                                                    {"999", "5000", "2026-01", "2026-12"},  // not in the list
                                                    {"440", "2100", "2026-01", "2026-12"},  // an allowance row
                                                    {"220", "4500", "2026-01", "2026-12"},  // 王五 again
                                                    {"330", "9999", "2026-01", "2026-12"}});  // held back
  // Refused lines don't make the call fail. It returns true, and the refusals show in the lists
  // and the error file.
  ASSERT_TRUE(Import(file, 0)) << LastError();
  EXPECT_TRUE(imported.empty());
  // Five of the six lines are refused. The line for P3 has no fault of its own and goes to third.
  EXPECT_EQ(second.size(), 5u);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].personKey, "P3");
  // P1 was seeded without a new wage and P2 with 4100, and both are as before: one refused line
  // stops the whole file from being stored.
  EXPECT_EQ(StagedWage(0), host::kRegionalNoAmount);
  EXPECT_EQ(StagedWage(1), 41000000);
  // The error file is written next to the imported one, under the same name with a suffix.
  EXPECT_EQ(errorFile, folder_.Path() + "/导入_错误信息.xlsx");
  // The file holds personal data, so nobody but its owner may read or write it.
  EXPECT_EQ(std::filesystem::status(errorFile).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  std::string error;
  auto book = office::OpenWorkbook(errorFile, error);
  ASSERT_TRUE(book) << error;
  office::Sheet& sheet = *book->GetSheet(0);
  // The reason follows the seven template columns, 0 to 6.
  EXPECT_EQ(sheet.CellText(7, 0), "错误原因");
  // In the order of the imported file. The fifth line counts as a repeat although the earlier line
  // for 220 was itself refused, so a refused line still takes up its person and period.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"110", "该记录已社保费申报，月缴费工资（相比原缴费工资）只能调大不能调小。"},
      {"220", "月缴费工资格式不正确"},
      {"999", "列表中没有该职工该生效年月起止的记录"},
      {"440", "伤残津贴记录，无需税务申报工资。"},
      {"220", "文件中该职工该生效年月起止的记录重复"}};
  for (size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(sheet.CellText(2, int(r) + 1), expected[r].first) << r;
    EXPECT_EQ(sheet.CellText(7, int(r) + 1), expected[r].second) << r;
  }
  // Row 0 is the header and rows 1 to 5 are the refused lines. The held-back line is not written,
  // or this would be 6.
  EXPECT_EQ(sheet.LastUsedRow(), 5);
}

TEST_F(RegionalImportTest, AFileWithoutRefusalsStoresTheAdjustableWagesOnly) {
  // An empty cell and 0 are no amount; 赵六's wage cannot be adjusted and stays.
  const std::string file = ImportFile("导入.xlsx", {{"110", "6,000.5", "2026-01", "2026-06"},
                                                    {"220", "", "2026-01", "2026-12"},
                                                    {"330", "9999", "2026-01", "2026-12"}});
  ASSERT_TRUE(Import(file, 0)) << LastError();
  // P3 counts as imported although its wage is not stored, so this number is not the number of
  // changed wages.
  EXPECT_EQ(imported.size(), 3u);
  EXPECT_TRUE(second.empty() && third.empty() && errorFile.empty());
  // The thousands separator is accepted: "6,000.5" is 6000.5, or 60005000. It passes the
  // declared-fee check because it is above the old 5000.
  EXPECT_EQ(StagedWage(0), 60005000);
  // The empty cell has cleared the 4100 that was staged for P2.
  EXPECT_EQ(StagedWage(1), host::kRegionalNoAmount);
  // Still the seeded 3100, not the 9999 of the file, as P3 is not marked adjustable.
  EXPECT_EQ(StagedWage(2), 31000000);

  // The split-wage header is not this file's: nothing is read.
  EXPECT_FALSE(Import(file, 1));
  EXPECT_EQ(LastError(), "文件的列与导入模板不一致");
  EXPECT_FALSE(Import(folder_.Path() + "/没有.xlsx", 0));
  // Covers the failed imports as well as the successful one. ImportRows receives the current rows
  // with their names, and none of them may reach the journal.
  for (const auto& call : service.Script().Journal()->Calls()) {
    EXPECT_EQ(call.arguments.dump().find("张三"), std::string::npos) << call.Text();
  }
}

TEST(ScriptedRegionalAdjustTest, AmountsAndMembersOfTheWrongTypeAreRefusedByName) {
  // 1e300 can't be held in 64 bits once scaled, and a text is not an amount even when it looks
  // like one. Both give no amount instead of a failure. 1234.56789 times 10000 is 12345678.9,
  // which is rounded to 12345679, not cut off.
  EXPECT_EQ(host::RegionalAmountOf(nlohmann::json(1e300)), host::kRegionalNoAmount);
  EXPECT_EQ(host::RegionalAmountOf(nlohmann::json("5000")), host::kRegionalNoAmount);
  EXPECT_EQ(host::RegionalAmountOf(nlohmann::json(1234.56789)), 12345679);
  RegionalStandIns standIns;
  const std::string failure = host::testing::FailureText([&] {
    standIns.components.LoadScenario(
        rtl::ParseJson(R"({"wageServices": {"regionalAdjustment": {"staged": [{"total": 5}]}}})"));
  });
  // The failure must give the full path, with the index of the row, so that the faulty entry can
  // be found in a long scenario.
  EXPECT_NE(failure.find("wageServices.regionalAdjustment.staged[0].total"), std::string::npos) << failure;
}

TEST(ScriptedRegionalAdjustTest, TheDemoSeedsAPublicInstitutionsThreePersonTypes) {
  RegionalStandIns standIns;
  // Loaded on top of the scenario from the constructor of RegionalStandIns. The counts below are
  // tied to the demo file, so changing its people or periods means changing them too.
  standIns.components.LoadScenario(rtl::ParseJson(rtl::testing::ReadBytes(M7_SOURCE_DIR "/resources/scenarios/demo.json")));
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
