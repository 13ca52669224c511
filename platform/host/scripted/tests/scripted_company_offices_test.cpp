/*
 * Exercises the scripted company service on its own, without the component registry. Each test
 * creates a journal and a service, loads answers into the service's script by operation name, and
 * compares the out values with what was loaded. Operations without an answer give an empty list or
 * false, and are journalled like the others.
 */
#include <gtest/gtest.h>

#include "host/scripted/scripted_company_service.h"
#include "rtl/json_parse.h"

namespace {

TEST(ScriptedCompanyOfficesTest, AnswersTheScriptedOfficesAndEmptyListsWhenUnscripted) {
  auto journal = std::make_shared<host::CallJournal>();
  auto service = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  // An object is one answer for its operation; an array holds answers used up in order, one a
  // call.
  service->Script().Load(rtl::ParseJson(R"({
    "GetTaxOfficeCodes": {"out": {"codes": ["14403050000", "14403060000"]}},
    "GetTaxpayerState": [{"out": {"state": "03"}}, {"out": {"state": "07"}}],
    "GetSbdjxh": {"out": {"sbdjxh": "SB10001"}}})"),
                         "companyService", {});
  nlohmann::json codes;
  service->GetTaxOfficeCodes(codes);
  EXPECT_EQ(codes, rtl::ParseJson(R"(["14403050000", "14403060000"])"));
  std::string text;
  service->GetTaxpayerState("14403050000", text);
  EXPECT_EQ(text, "03");
  // The script does not tie a state to an office: "07" comes back because this is the second call.
  service->GetTaxpayerState("14403060000", text);
  EXPECT_EQ(text, "07");
  service->GetSbdjxh("14403050000", text);
  EXPECT_EQ(text, "SB10001");
  // codes still holds the two tax offices here, so the empty array shows that an unscripted call
  // overwrites the caller's value.
  service->GetAgencyCodes("14403050000", codes);
  EXPECT_EQ(codes, nlohmann::json::array());
  service->GetUnitRegistrations("", codes);
  EXPECT_EQ(codes, nlohmann::json::array());
  ASSERT_EQ(journal->CallsOf("ICompanyService.GetAgencyCodes").size(), 1u);
  EXPECT_EQ(journal->CallsOf("ICompanyService.GetTaxpayerState")[1].arguments,
            nlohmann::json::array({"14403060000"}));
}

TEST(ScriptedCompanyOfficesTest, AnswersTheWageViewsUnitNumbersAndDeclarationMode) {
  auto journal = std::make_shared<host::CallJournal>();
  auto service = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  EXPECT_FALSE(service->DeclaresByType());  // unscripted: by person
  // Filled beforehand so that the equality check further down holds only if this entry is gone by
  // then.
  host::CodeList list{"left over"};
  EXPECT_FALSE(service->GetUnitNumberList("SB10001", "14403050000", list, "Y"));
  service->Script().Load(rtl::ParseJson(R"({
    "DeclaresByType": [{"result": true}, {"result": false}],
    "GetUnitNumberList": {"out": {"list": ["4403000001", "4403000002"]}}})"),
                         "companyService", {});
  EXPECT_TRUE(service->DeclaresByType());
  EXPECT_FALSE(service->DeclaresByType());
  EXPECT_TRUE(service->GetUnitNumberList("SB10001", "14403050000", list, "Y"));
  EXPECT_EQ(list, (host::CodeList{"4403000001", "4403000002"}));
  ASSERT_EQ(journal->CallsOf("ICompanyService.GetUnitNumberList").size(), 2u);
  // Index 1 is the scripted call, since the unscripted one was journalled first. The list is an
  // output and does not appear among the arguments.
  EXPECT_EQ(journal->CallsOf("ICompanyService.GetUnitNumberList")[1].arguments,
            rtl::ParseJson(R"(["SB10001", "14403050000", "Y"])"));
}

}  // namespace
