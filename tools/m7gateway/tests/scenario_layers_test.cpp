// Scenario files laid over one another: later layers and the file's own members win member by member,
// null takes a member away, a file without layers is read as it is.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"

namespace m7scenario {
namespace {

TEST(ScenarioLayersTest, LayersAreMergedInOrderUnderTheFilesOwnMembers) {
  rtl::testing::TempFolder folder;
  std::filesystem::create_directories(folder.File("base"));
  rtl::testing::WriteBytes(folder.File("base/startup.json"),
                           R"({"company": {"areaCode": "4403", "djxh": "1"}, "answers": ["yes"],
                               "gateway": {"tasks": {"a": [{"polls": 1}], "b": [{"polls": 2}]}}})");
  // Objects merge but lists are replaced whole: task b ends with polls 3 alone, a stays from
  // startup.json, and the empty list c is kept as a value.
  rtl::testing::WriteBytes(folder.File("base/demo.json"),
                           R"({"extends": ["startup.json"], "currentCompany": {"DJXH": "1"},
                               "gateway": {"tasks": {"b": [{"polls": 3}], "c": []}}})");
  // The null removes the currentCompany that demo.json brought in. The empty djxh is an ordinary
  // value and replaces "1", while areaCode beside it survives.
  rtl::testing::WriteBytes(folder.File("job.json"),
                           R"({"extends": ["base/demo.json"], "currentCompany": null, "answers": ["no"],
                               "company": {"djxh": ""}})");
  // The comparison is exact, so it also shows that no "extends" member is left in the result.
  const nlohmann::json composed = rtl::ParseJson(ComposedScenarioText(folder.File("job.json")));
  EXPECT_EQ(composed, rtl::ParseJson(R"({"company": {"areaCode": "4403", "djxh": ""}, "answers": ["no"],
      "gateway": {"tasks": {"a": [{"polls": 1}], "b": [{"polls": 3}], "c": []}}})"));
}

TEST(ScenarioLayersTest, AFileWithoutLayersIsReadAsItIs) {
  rtl::testing::TempFolder folder;
  // The null, the line break and the closing newline must all survive: without "extends" the text
  // comes back byte for byte and no member is taken away.
  const std::string text = "{\"company\": {\"djxh\": null},\n \"answers\": [1]}\n";
  rtl::testing::WriteBytes(folder.File("plain.json"), text);
  EXPECT_EQ(ComposedScenarioText(folder.File("plain.json")), text);
}

TEST(ScenarioLayersTest, BadLayersNameTheFile) {
  rtl::testing::TempFolder folder;
  // a.json and b.json extend each other, so composing must notice the circle instead of reading on
  // without end.
  rtl::testing::WriteBytes(folder.File("a.json"), R"({"extends": ["b.json"]})");
  rtl::testing::WriteBytes(folder.File("b.json"), R"({"extends": ["a.json"]})");
  rtl::testing::WriteBytes(folder.File("text.json"), R"({"extends": "a.json"})");
  rtl::testing::WriteBytes(folder.File("missing.json"), R"({"extends": ["none.json"]})");
  rtl::testing::WriteBytes(folder.File("list.json"), R"([1])");
  // This file is sound in itself; the message has to name list.json, the layer at fault.
  rtl::testing::WriteBytes(folder.File("under_list.json"), R"({"extends": ["list.json"]})");
  const struct {
    const char* file;
    const char* named;
  } cases[] = {{"a.json", "extends itself"},     {"text.json", "is not a list of files"},
               {"missing.json", "none.json"},     {"under_list.json", "list.json: not a JSON object"}};
  for (const auto& bad : cases) {
    try {
      ComposedScenarioText(folder.File(bad.file));
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << bad.file << " was composed";
    } catch (const std::runtime_error& failure) {
      EXPECT_NE(std::string(failure.what()).find(bad.named), std::string::npos) << failure.what();
    }
  }
}

}  // namespace
}  // namespace m7scenario
