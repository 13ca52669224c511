/*
 * Checks that the scripted company service hands back the "out" values of its script, taking one
 * step per call where the script is a list, whatever JSON type a step holds.
 */
#include <gtest/gtest.h>

#include "host/scripted/scripted_company_service.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

TEST(CompanyRefundAnswersTest, AnswersAsScriptedAndPassesAListOfAnyTypeOn) {
  auto journal = std::make_shared<CallJournal>();
  auto service = rtl::MakeCom<ScriptedCompanyService>(journal);
  service->Script().Load(rtl::ParseJson(R"({
      "GetRegistrations": [{"out": {"list": [{"dwbh": "D1"}]}}, {"out": {"list": {"dwbh": "D2"}}}, {}],
      "GetZgswksDm": {"out": {"text": "14403050100"}},
      "GetXzqhDm": {"out": {"text": "440305"}}})"),
                         "companyService", {});
  nlohmann::json list;
  // The third step is empty while list still holds D2's object from the second call, so the null
  // shows that an out value the step leaves out is reset.
  const nlohmann::json expected[] = {rtl::ParseJson(R"([{"dwbh": "D1"}])"),
                                     rtl::ParseJson(R"({"dwbh": "D2"})"), nullptr};
  for (const nlohmann::json& answer : expected) {
    service->GetRegistrations("3", list);
    EXPECT_EQ(list, answer);
  }
  std::string text;
  service->GetZgswksDm("14403050000", "3", text);
  EXPECT_EQ(text, "14403050100");
  service->GetXzqhDm("3", "14403050000", "D1", "A1", text);
  EXPECT_EQ(text, "440305");
}

}  // namespace
}  // namespace host
