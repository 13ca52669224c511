// The company service's unit notes as a scenario seeds them through the scripted components: a known unit
// number gives its note, another gives "", every question is journalled, and a member of the wrong shape is
// named by its path.

#include "host/scripted/scripted_company_dwxz.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_components.h"
#include "host/scripted/tests/failure_text.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace {

struct UnitNotesStandIn {
  host::ScriptedComponents components =
      host::ScriptedComponents::Register([](const rtl::Guid&, const std::string&, rtl::IInterface*) {});
  host::ScriptedCompanyDwxz* notes = host::JournalRegistry<host::ScriptedCompanyDwxz>::Of(*components.journal);

  std::string Note(const std::string& dwbh) {
    std::string text = "stale";
    notes->GetDwxzText(dwbh, text);
    return text;
  }
};

TEST(ScriptedCompanyDwxzTest, TheScenarioSeedsTheNotesAndEveryQuestionIsJournalled) {
  UnitNotesStandIn standIn;
  ASSERT_NE(standIn.notes, nullptr);
  EXPECT_EQ(standIn.Note("DW001"), "");  // nothing seeded

  standIn.components.LoadScenario(rtl::ParseJson(rtl::testing::ReadBytes(M7_SOURCE_DIR "/resources/scenarios/employee_demo.json")));
  EXPECT_EQ(standIn.Note("DW001"), "企业");
  EXPECT_EQ(standIn.Note("DW002"), "民办非企业单位");
  EXPECT_EQ(standIn.Note("dw001"), "");
  const auto calls = standIn.components.journal->CallsOf("ICompanyDwxz.GetDwxzText");
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].arguments, nlohmann::json::array({"DW001"}));

  for (const char* member : {R"({"companyService": {"dwxzTexts": ["企业"]}})",
                             R"({"companyService": {"dwxzTexts": {"DW001": 1}}})"}) {
    const std::string failure =
        host::testing::FailureText([&] { standIn.components.LoadScenario(rtl::ParseJson(member)); });
    EXPECT_NE(failure.find("companyService.dwxzTexts"), std::string::npos) << failure;
  }
  EXPECT_EQ(standIn.Note("DW001"), "企业");  // a refused member leaves the notes as they were
}

}  // namespace
