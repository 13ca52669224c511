// The demo company's own facts agree across the views: an agreement number any view shows (the payment
// dialog's agreements, a deposit's, a collection's) is one the tax authority's agreement query lists for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace m7gateway {
namespace {

const std::filesystem::path kCompanyScenarios = M7_SOURCE_DIR "/resources/scenarios";
const std::string kAgreementQueryTask = "dkdj/sfxy/sfxycx";

struct NamedAgreement {
  std::string number;
  std::string where;  // file and member path, for the failure text
  bool listedByQuery = false;
};

// Every agreement number under `node`: "sfxyh" members, and <sfxyh> elements of the XML texts answers carry.
void CollectAgreements(const nlohmann::json& node, const std::string& where, bool underQuery,
                       std::vector<NamedAgreement>& found) {
  if (node.is_object()) {
    for (const auto& [name, value] : node.items()) {
      if (name == "sfxyh" && value.is_string()) found.push_back({value.get<std::string>(), where, underQuery});
      CollectAgreements(value, where + "/" + name, underQuery || name == kAgreementQueryTask, found);
    }
  } else if (node.is_array()) {
    for (const nlohmann::json& item : node) CollectAgreements(item, where, underQuery, found);
  } else if (node.is_string()) {
    static const std::regex element("<sfxyh>([^<]*)</sfxyh>");
    const std::string& text = node.get_ref<const std::string&>();
    for (std::sregex_iterator it(text.begin(), text.end(), element), none; it != none; ++it) {
      found.push_back({(*it)[1], where, underQuery});
    }
  }
}

std::vector<NamedAgreement> AgreementsOfAllScenarios() {
  std::vector<NamedAgreement> found;
  for (const auto& entry : std::filesystem::directory_iterator(kCompanyScenarios)) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json scenario = rtl::ParseJson(rtl::testing::ReadBytes(entry.path().string()));
    CollectAgreements(scenario, entry.path().filename().string(), false, found);
  }
  return found;
}

TEST(DemoCompanyFactsTest, EveryAgreementNumberIsOneTheAgreementQueryLists) {
  const std::vector<NamedAgreement> named = AgreementsOfAllScenarios();
  std::set<std::string> listed;
  for (const NamedAgreement& agreement : named) {
    if (agreement.listedByQuery) listed.insert(agreement.number);
  }
  ASSERT_FALSE(listed.empty());
  size_t shownElsewhere = 0;
  for (const NamedAgreement& agreement : named) {
    if (agreement.listedByQuery) continue;
    ++shownElsewhere;
    EXPECT_TRUE(listed.contains(agreement.number)) << agreement.number << " in " << agreement.where;
  }
  EXPECT_GT(shownElsewhere, 0u);
}

}  // namespace
}  // namespace m7gateway
