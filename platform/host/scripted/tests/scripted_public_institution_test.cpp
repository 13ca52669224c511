// The public-institution flag of the company service's side interface as a scenario seeds it through the
// scripted components: absent is false, the demo's unit is one, a flag that is no Boolean is named by path.

#include "host/scripted/scripted_public_institution.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_components.h"
#include "host/scripted/tests/failure_text.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace {

struct PublicInstitutionStandIn {
  host::ScriptedComponents components =
      host::ScriptedComponents::Register([](const rtl::Guid&, const std::string&, rtl::IInterface*) {});
  host::ScriptedPublicInstitution* flag = host::JournalRegistry<host::ScriptedPublicInstitution>::Of(*components.journal);
};

TEST(ScriptedPublicInstitutionTest, TheScenarioSetsTheFlagAndEveryAnswerIsJournalled) {
  PublicInstitutionStandIn standIn;
  ASSERT_NE(standIn.flag, nullptr);
  standIn.components.LoadScenario(rtl::ParseJson(R"({"wageServices": {}})"));
  EXPECT_FALSE(standIn.flag->IsPublicInstitution());

  standIn.components.LoadScenario(rtl::ParseJson(rtl::testing::ReadBytes(M7_SOURCE_DIR "/resources/scenarios/demo.json")));
  EXPECT_TRUE(standIn.flag->IsPublicInstitution());
  EXPECT_EQ(standIn.components.journal->CallsOf("ICompanyInstitution.IsPublicInstitution").size(), 2u);

  const std::string failure = host::testing::FailureText([&] {
    standIn.components.LoadScenario(rtl::ParseJson(R"({"wageServices": {"publicInstitution": "Y"}})"));
  });
  EXPECT_NE(failure.find("wageServices.publicInstitution"), std::string::npos) << failure;
}

}  // namespace
