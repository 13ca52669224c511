// The demo world answers every task the plug-ins post: each posted id's URL in the task table is scripted
// by the composed demo scenario, or by the simulator program itself from the tax authority's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/transport/gateway/tests/posted_task_ids.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/route_table.h"
#include "rtl/json_parse.h"
#include "scenario_layers.h"
#include "tax_authority_files.h"

namespace m7gateway {
namespace {

const std::string kScenarios = M7_SOURCE_DIR "/resources/scenarios";

// Task id -> request URL of the task table as the build stores it.
std::map<std::string, std::string> TaskUrls() {
  pugi::xml_document table;
  const pugi::xml_parse_result parsed = table.load_file(M7_SOURCE_DIR "/resources/task/Task.xml");
  EXPECT_TRUE(parsed) << parsed.description();
  std::map<std::string, std::string> urls;
  for (const pugi::xml_node task : table.child("Tasks").children("Task")) {
    urls[task.child_value("TaskID")] = task.child("Request").child_value("URL");
  }
  return urls;
}

// The URLs the simulator program scripts from its folders before it loads the scenario.
std::set<std::string> ProgramAnsweredUrls() {
  std::set<std::string> urls;
  if (TemplateFileSteps(kScenarios + "/tax_templates").size() > 1) urls.insert(kTemplateFilesUrl);
  if (std::filesystem::exists(kScenarios + "/tax_documents/document_reply.json")) urls.insert(kDocumentTemplateUrl);
  return urls;
}

std::set<std::string> DemoAnsweredUrls(const std::string& composedScenario) {
  std::set<std::string> urls = ProgramAnsweredUrls();
  const nlohmann::json scenario = rtl::ParseJson(composedScenario);
  for (const auto& [url, steps] : scenario.at("gateway").at("tasks").items()) {
    if (steps.is_array() && !steps.empty()) urls.insert(url);
  }
  return urls;
}

TEST(DemoWorldAnswersTest, EveryTaskThePlugInsPostIsScriptedByTheDemoWorld) {
  const std::string composed = m7scenario::ComposedScenarioText(kScenarios + "/demo.json");
  gateway::RouteTable routes;
  gateway::GatewayProtocol protocol(routes);
  ASSERT_NO_THROW(gateway::LoadGatewayScenario(composed, protocol)) << "the simulator refuses the demo world";

  const std::map<std::string, std::string> urls = TaskUrls();
  const std::set<std::string> answered = DemoAnsweredUrls(composed);
  std::string unanswered;
  for (const auto& [id, place] : carravel::testing::PostedTaskIds()) {
    const auto url = urls.find(id);
    if (url == urls.end() || answered.count(url->second) == 0) {
      unanswered += "\n  " + id + " " + (url == urls.end() ? "(not in the table)" : url->second) + " (" + place + ")";
    }
  }
  EXPECT_TRUE(unanswered.empty()) << "posted but not answered by the demo world:" << unanswered;
}

}  // namespace
}  // namespace m7gateway
