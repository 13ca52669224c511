// The demo company's own facts agree across the views: an agreement number any view shows (the payment
// dialog's agreements, a deposit's, a collection's) is one the tax authority's agreement query lists for it;
// its payer state is 正常; the registration answers carry the facts the association views show.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace m7gateway {
namespace {

const std::filesystem::path kCompanyScenarios = M7_SOURCE_DIR "/resources/scenarios";
const std::string kAgreementQueryTask = "dkdj/sfxy/sfxycx";
const std::string kNormalPayer = "03";

const std::set<std::string> kPayerStateMembers = {"jfrztDm", "jfrzt_dm"};
const std::set<std::string> kTaxOfficeMembers = {"zgswjgDm", "zgswjg_dm", "swjgdm"};

// A JSON object or an XML element of an answer, by its scalar members.
struct Record {
  std::string name;   // the member or element it sits under
  std::string where;  // file and member path, for the failure text
  std::multimap<std::string, std::string> members;

  std::vector<std::string> All(const std::set<std::string>& names) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : members) {
      if (names.contains(name) && !value.empty()) values.push_back(value);
    }
    return values;
  }
};

void CollectXmlRecords(const pugi::xml_node& element, const std::string& where, std::vector<Record>& found) {
  Record record{element.name(), where, {}};
  for (const pugi::xml_node& child : element.children()) {
    if (child.first_child().type() == pugi::node_pcdata) record.members.emplace(child.name(), child.child_value());
  }
  found.push_back(std::move(record));
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_element) CollectXmlRecords(child, where, found);
  }
}

// The text an answer member carries: itself, or the XML it holds in base64.
std::string PlainText(const std::string& text) {
  static const std::regex base64("[A-Za-z0-9+/=]{40,}");
  if (!std::regex_match(text, base64)) return text;
  const std::optional<std::string> decoded = rtl::Base64Decode(text);
  return decoded && decoded->starts_with("<?xml") ? *decoded : text;
}

void CollectRecords(const nlohmann::json& node, const std::string& where, const std::string& name,
                    std::vector<Record>& found);

void CollectTextRecords(const std::string& value, const std::string& where, const std::string& name,
                        std::vector<Record>& found) {
  const std::string text = PlainText(value);
  if (text.starts_with("{") || text.starts_with("[")) {
    const nlohmann::json embedded = rtl::ParseJsonOrDiscarded(text);
    if (!embedded.is_discarded()) return CollectRecords(embedded, where + "<json>", name, found);
  }
  if (text.starts_with("<")) {
    pugi::xml_document document;
    if (document.load_string(text.c_str())) return CollectXmlRecords(document.document_element(), where + "<xml>", found);
  }
}

void CollectRecords(const nlohmann::json& node, const std::string& where, const std::string& name,
                    std::vector<Record>& found) {
  if (node.is_object()) {
    Record record{name, where, {}};
    for (const auto& [member, value] : node.items()) {
      if (value.is_string()) record.members.emplace(member, value.get<std::string>());
      if (value.is_number()) record.members.emplace(member, value.dump());
    }
    found.push_back(std::move(record));
    for (const auto& [member, value] : node.items()) CollectRecords(value, where + "/" + member, member, found);
  } else if (node.is_array()) {
    for (const nlohmann::json& item : node) CollectRecords(item, where, name, found);
  } else if (node.is_string()) {
    CollectTextRecords(node.get_ref<const std::string&>(), where, name, found);
  }
}

std::vector<Record> RecordsOfAllScenarios() {
  std::vector<Record> found;
  for (const auto& entry : std::filesystem::directory_iterator(kCompanyScenarios)) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json scenario = rtl::ParseJson(rtl::testing::ReadBytes(entry.path().string()));
    CollectRecords(scenario, entry.path().filename().string(), "", found);
  }
  return found;
}

const std::vector<Record>& AllRecords() {
  static const std::vector<Record> records = RecordsOfAllScenarios();
  return records;
}

TEST(DemoCompanyFactsTest, EveryAgreementNumberIsOneTheAgreementQueryLists) {
  std::set<std::string> listed;
  std::vector<std::pair<std::string, std::string>> shown;  // number, where
  for (const Record& record : AllRecords()) {
    for (const std::string& number : record.All({"sfxyh"})) {
      if (record.where.find("/" + kAgreementQueryTask + "/") != std::string::npos) listed.insert(number);
      else shown.emplace_back(number, record.where);
    }
  }
  ASSERT_FALSE(listed.empty());
  EXPECT_FALSE(shown.empty());
  for (const auto& [number, where] : shown) EXPECT_TRUE(listed.contains(number)) << number << " in " << where;
}

TEST(DemoCompanyFactsTest, ThePayerStateBesideAShenzhenTaxOfficeIsNormal) {
  size_t states = 0;
  for (const Record& record : AllRecords()) {
    const std::vector<std::string> offices = record.All(kTaxOfficeMembers);
    if (offices.empty() || !offices.front().starts_with("14403")) continue;
    for (const std::string& state : record.All(kPayerStateMembers)) {
      ++states;
      EXPECT_EQ(state, kNormalPayer) << record.where;
    }
  }
  EXPECT_GE(states, 3u);
}

TEST(DemoCompanyFactsTest, RegistrationAnswersNameTheTaxOfficeAndThePayerState) {
  const std::set<std::string> registrations = {"dwDjxx", "GcxmDjxx", "PtqyDjxx"};
  size_t answers = 0;
  for (const Record& record : AllRecords()) {
    if (!registrations.contains(record.name)) continue;
    ++answers;
    for (const char* member : {"zgswjgMc", "zgswksMc", "jfrztDm"}) {
      EXPECT_FALSE(record.All({member}).empty()) << member << " missing in " << record.name << " of " << record.where;
    }
  }
  EXPECT_GE(answers, 3u);
}

}  // namespace
}  // namespace m7gateway
