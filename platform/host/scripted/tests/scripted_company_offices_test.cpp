#include <gtest/gtest.h>

#include "host/scripted/scripted_company_service.h"

namespace {

TEST(ScriptedCompanyOfficesTest, AnswersTheScriptedOfficesAndEmptyListsWhenUnscripted) {
  auto journal = std::make_shared<host::CallJournal>();
  auto service = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  service->Script().Load(nlohmann::json::parse(R"({
    "GetTaxOfficeCodes": {"out": {"codes": ["14403050000", "14403060000"]}},
    "GetTaxpayerState": [{"out": {"state": "03"}}, {"out": {"state": "07"}}],
    "GetSbdjxh": {"out": {"sbdjxh": "SB10001"}}})"),
                         "companyService", {});
  nlohmann::json codes;
  service->GetTaxOfficeCodes(codes);
  EXPECT_EQ(codes, nlohmann::json::parse(R"(["14403050000", "14403060000"])"));
  std::string text;
  service->GetTaxpayerState("14403050000", text);
  EXPECT_EQ(text, "03");
  service->GetTaxpayerState("14403060000", text);
  EXPECT_EQ(text, "07");
  service->GetSbdjxh("14403050000", text);
  EXPECT_EQ(text, "SB10001");
  service->GetAgencyCodes("14403050000", codes);
  EXPECT_EQ(codes, nlohmann::json::array());
  service->GetUnitRegistrations("", codes);
  EXPECT_EQ(codes, nlohmann::json::array());
  ASSERT_EQ(journal->CallsOf("ICompanyService.GetAgencyCodes").size(), 1u);
  EXPECT_EQ(journal->CallsOf("ICompanyService.GetTaxpayerState")[1].arguments,
            nlohmann::json::array({"14403060000"}));
}

}  // namespace
