// The stand-ins of the construction units and projects: due items kept by a download, listed and filtered
// and leaving once declared; members of the wrong type named; the fee calculation's rule; records
// filtered by parsed code lists and date range; the projects' insured registrations compared by value,
// listed without their details, and replaced only by what an update fetched.

#include <gtest/gtest.h>

#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_project_insured.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

// Agency 440305000 and code A are the same in each item, so the tests vary only unit, project and
// notice; A is also the key of the scripted declaration outcome.
nlohmann::json Item(const char* unit, const char* project, const char* notice) {
  return {{"dwsbbm", unit}, {"gcxmId", project}, {"zjtzlsh", notice}, {"sbjbjgDm", "440305000"}, {"zgswjgDm", "A"}};
}

TEST(ConstructionStandInsTest, DueItemsAreKeptListedFilteredAndLeaveOnceDeclared) {
  auto journal = std::make_shared<CallJournal>();
  auto component = rtl::MakeCom<ScriptedCjdwSbfSb>(journal);
  component->Load({{"dueItems", {Item("DW1", "P1", "Z1"), Item("DW1", "P2", ""), Item("DW2", "P1", "Z2")}},
                   {"declarationOutcomes", {{"A", {{"sbzt", 1}}}}}},
                  "cjdwSbfSbIntf");
  nlohmann::json list;
  component->GetDueUnitNumbers(list);
  EXPECT_EQ(list, nlohmann::json::array());  // nothing kept before a download
  // The return value counts the items that are due: three here, two after the declaration below.
  EXPECT_EQ(component->DownloadDueItems("D", 0, nullptr, 100), 3);
  // DW1 stands in two of the items and is listed once.
  component->GetDueUnitNumbers(list);
  EXPECT_EQ(list, nlohmann::json({"DW1", "DW2"}));
  // The item of project P2 has an empty notice number, which adds no entry to the list.
  component->GetDueNoticeNumbers(list);
  EXPECT_EQ(list, nlohmann::json({"Z1", "Z2"}));
  // Empty arguments filter nothing, so DW1 and P1 together pick one item of three.
  component->QueryDueItems("DW1", "", "P1", "", list);
  EXPECT_EQ(list, nlohmann::json({Item("DW1", "P1", "Z1")}));
  component->QueryDueItems("", "440306000", "", "", list);
  EXPECT_TRUE(list.empty());
  // The outcome is found by the declaration's zgswjgDm: A leads to the scripted sbzt 1, which is
  // written back into the declaration. The items in hdxxList are the ones that stop being due.
  nlohmann::json declaration = {{"zgswjgDm", "A"}, {"hdxxList", {Item("DW1", "P2", "")}}};
  EXPECT_TRUE(component->SubmitDeclaration("D", declaration, 0));
  EXPECT_EQ(declaration["sbzt"], 1);
  EXPECT_EQ(component->DownloadDueItems("D", 0, nullptr, 100), 2);
  // Both loads hold a wrong type inside a well-formed member: numbers where due items must be
  // objects, then a number as an outcome's feedback. Load itself throws, so the mistake shows
  // before any call is answered.
  EXPECT_THROW(component->Load({{"dueItems", {1, 2}}}, "cjdwSbfSbIntf"), rtl::Exception);
  EXPECT_THROW(component->Load({{"declarationOutcomes", {{"A", {{"feedback", 3}}}}}}, "cjdwSbfSbIntf"),
               rtl::Exception);
}

TEST(ConstructionStandInsTest, RecordsFilterByParsedCodeListsAndDates) {
  auto component = rtl::MakeCom<ScriptedCjdwSbfSb>(std::make_shared<CallJournal>());
  // The records are stored as 2, 1, 3 so that the id order of the answer cannot come from the
  // stored order.
  component->Load({{"records",
                    {{{"id", 2}, {"sbzt", 3}, {"sbrq", "2026-12-02 10:00:00"}},
                     {{"id", 1}, {"sbzt", 0}, {"sbrq", "2026-11-30"}, {"mxList", {{{"a", 1}}}}},
                     {{"id", 3}, {"sbzt", 1}, {"sbrq", "2026-12-03"}}}}},
                  "cjdwSbfSbIntf");
  nlohmann::json records;
  // The list is split into the codes 0 and 3, and the blank after the comma does no harm. Records
  // 1 and 2 match; record 3 has sbzt 1.
  component->QueryRecords({{"sbzt", "0, 3"}}, records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["id"], 1);  // in id order, without details
  EXPECT_FALSE(records[0].contains("mxList"));
  // The text is read as a list of codes and not evaluated as a condition. It is no valid list, so
  // it matches nothing, not even record 3 with its sbzt 1.
  component->QueryRecords({{"sbzt", "1' OR '1'='1"}}, records);
  EXPECT_TRUE(records.empty());
  // Both ends count as whole days: record 2 at 10:00 on the end day is still inside, although its
  // text sorts after "2026-12-02". Records 1 and 3 lie a day outside on either side.
  component->QueryRecords({{"sbrqq", "2026-12-01"}, {"sbrqz", "2026-12-02"}}, records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["id"], 2);
  nlohmann::json rows;
  EXPECT_TRUE(component->GetRecordDetails(1, rows));
  EXPECT_EQ(rows, nlohmann::json({{{"a", 1}}}));
  EXPECT_FALSE(component->GetRecordDetails(9, rows));
}

TEST(ConstructionStandInsTest, FeeCalculationRule) {
  auto service = rtl::MakeCom<ScriptedCompanyService>(std::make_shared<CallJournal>());
  // Only the 1200 of jeList counts towards the fee. The -1 has djlx 01, and the 99 already has a
  // sbrq. The text "null" in sbrq is treated like an empty one.
  const nlohmann::json project = {
      {"gcxmId", "G1"}, {"gcxmMc", "一期"}, {"gczzj", "800000"}, {"jfbl", "0.01"}, {"xmksrq", "2026-01-01"},
      {"xmjsrq", "2026-12-31"},
      {"jeList", {{{"djlx", "01"}, {"zjje", "-1"}, {"sbrq", ""}}, {{"djlx", "02"}, {"zjje", "1200"}, {"sbrq", "null"}},
                  {{"djlx", "02"}, {"zjje", "99"}, {"sbrq", "2026-02-01"}}}},
      {"yqList", {{{"yqksrq", "2027-01-01"}, {"yqzzrq", "2027-03-31"}, {"sbrq", ""}}}}};
  service->Load({{"constructionProjects", {project}}, {"projectCollectMode", 3}}, "companyService");
  EXPECT_EQ(service->GetProjectCollectMode(), 3);
  nlohmann::json list, details;
  // The list carries only id and name, so the fee calculation needs the detail call first, which
  // brings the amounts, jeList and yqList.
  service->GetConstructionProjects(nullptr, nullptr, list);
  EXPECT_EQ(list, nlohmann::json({{{"gcxmId", "G1"}, {"gcxmMc", "一期"}}}));
  service->GetConstructionProjectDetail({{"gcxmId", "G1"}}, details);
  ASSERT_EQ(details.size(), 1u);
  ASSERT_TRUE(service->CalculateProjectFee(details[0], nullptr, 100, 0, 0));
  // The first period's base is 800000 + 1200 = 801200, and 0.01 of it is 8012.00. The yqList
  // period uses the plain 800000, giving 8000.00, so an added amount is charged once. All amounts
  // are texts with two decimals.
  EXPECT_EQ(details[0]["ysbxxlist"],
            rtl::ParseJson(R"([
              {"fkssqq": "2026-01-01", "fkssqz": "2026-12-31", "jfjs": "801200.00", "jfbl": "0.01",
               "yjfe": "8012.00", "jmje": "0.00", "ybtfe": "8012.00"},
              {"fkssqq": "2027-01-01", "fkssqz": "2027-03-31", "jfjs": "800000.00", "jfbl": "0.01",
               "yjfe": "8000.00", "jmje": "0.00", "ybtfe": "8000.00"}])"));
  // The counted entry drops from 1200 to 0, which fails the whole calculation and leaves the
  // reason for GetErrorText. The -1 of djlx 01 did not fail the call above, so the check covers
  // only counted entries.
  details[0]["jeList"][1]["zjje"] = "0";
  EXPECT_FALSE(service->CalculateProjectFee(details[0], nullptr, 100, 0, 0));
  std::string error;
  service->GetErrorText(error);
  EXPECT_EQ(error, "追加金额必须大于0");
  service->GetConstructionProjectDetail({{"gcxmId", "G9"}}, details);
  EXPECT_TRUE(details.empty());
}

TEST(ConstructionStandInsTest, InsuredRegistrationsAreComparedByValueAndReplacedByAnUpdate) {
  auto journal = std::make_shared<CallJournal>();
  auto service = rtl::MakeCom<ScriptedProjectInsured>(journal);
  const nlohmann::json delays = {{{"yqksrq", "2027-01-01"}}};
  // P1 has a yqList but no jeList, and P2 has neither, which the list and detail checks below rely
  // on.
  service->Load({{"insuredRegistrations",
                  {{{"gcxmId", "P1"}, {"dwbh", "DW1"}, {"sbjbjgDm", "440305000"}, {"yqList", delays}},
                   {{"gcxmId", "P2"}, {"dwbh", "DW2"}, {"sbjbjgDm", "440305000"}}}}},
                "companyService");
  EXPECT_EQ(service->GetUnitNumbers(), (std::vector<std::string>{"DW1", "DW2"}));
  nlohmann::json list;
  // Both registrations share one agency code, so it is listed once.
  service->GetInsuredAgencyCodes(nullptr, list);
  EXPECT_EQ(list, nlohmann::json({"440305000"}));
  service->QueryInsuredRegistrations({{"dwbh", "DW1"}}, list);
  EXPECT_EQ(list, rtl::ParseJson(R"([{"gcxmId": "P1", "dwbh": "DW1", "sbjbjgDm": "440305000"}])"));
  // The condition's text is compared as a plain value, and no registration has it as its dwbh. The
  // answer is an empty array, not null.
  service->QueryInsuredRegistrations({{"dwbh", "DW1' OR '1'='1"}}, list);
  EXPECT_EQ(list, nlohmann::json::array());

  nlohmann::json detail;
  std::string error;
  // The detail always has both lists: P1 stores no jeList and gets an empty one.
  ASSERT_TRUE(service->GetInsuredDetail({{"gcxmId", "P1"}, {"dwbh", "DW1"}, {"sbjbjgDm", "440305000"}}, detail, error));
  EXPECT_EQ(detail, nlohmann::json({{"yqList", delays}, {"jeList", nlohmann::json::array()}}));
  // P1 and DW2 both exist, but in different registrations, so no single one matches the two.
  EXPECT_FALSE(service->GetInsuredDetail({{"gcxmId", "P1"}, {"dwbh", "DW2"}}, detail, error));
  EXPECT_EQ(error, "未找到该工程项目的参保登记信息");

  // No update has been loaded yet, so there is nothing to fetch and the call fails.
  EXPECT_FALSE(service->UpdateInsuredRegistrations(nullptr, 100, 0, 0));
  service->QueryInsuredRegistrations(nlohmann::json::object(), list);
  EXPECT_EQ(list.size(), 2u);  // a failed update keeps what is stored
  service->Load({{"insuredRegistrationUpdate", {{{"gcxmId", "P9"}, {"dwbh", "DW9"}}}}}, "companyService");
  EXPECT_TRUE(service->UpdateInsuredRegistrations(nullptr, 100, 0, 0));
  // A successful update replaces the list as a whole: DW1 and DW2 are gone, not merged with DW9.
  EXPECT_EQ(service->GetUnitNumbers(), (std::vector<std::string>{"DW9"}));
  // With a single pair inside, the braces build an object and not an array of registrations, so
  // Load refuses it.
  EXPECT_THROW(service->Load({{"insuredRegistrations", {{"gcxmId", "P1"}}}}, "companyService"), rtl::Exception);
}

}  // namespace
}  // namespace host
