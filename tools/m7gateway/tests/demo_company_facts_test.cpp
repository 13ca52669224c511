// The demo company's own facts agree across the views: an agreement number any view shows (the payment
// dialog's agreements, a deposit's, a collection's) is one the tax authority's agreement query lists for it;
// its unit numbers pair with their agencies alike everywhere; its payer state is 正常; the registration
// answers carry the facts the association views show.
//
// The demo company (深圳市南山区云帆科技有限公司) has one unit number per agency it is insured at:
//   44030012345 at 440305000 (深圳市社会保险基金管理局南山分局), 44030012346 at 440304000 (深圳市社会保险基金管理局福田分局).
// Every other unit number in the demo belongs to someone else and is listed in kOtherUnits with the agencies
// it is named with ("" where the demo names it without one).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

struct UnitAtAgency {
  std::string number;
  std::string agency;
  auto operator<=>(const UnitAtAgency&) const = default;
};

const std::set<UnitAtAgency> kDemoCompanyUnits = {{"44030012345", "440305000"}, {"44030012346", "440304000"}};
const std::set<UnitAtAgency> kOtherUnits = {
    {"DW003", "440305000"},                              // the construction projects' unit at Nanshan
    {"DW004", "440306000"},                              // the construction projects' unit at Bao'an
    {"44030012347", "440305000"}, {"44030012347", "440306000"},  // a branch not yet associated with the company
    {"DW009", "440300100"},                              // an employee's other employer
    {"DW900", "440305000"},                              // an employee's former employer
    {"DW118", ""},              {"DW207", ""},           // employees' other employers in the duplicate check
    {"DW330", ""},
    {"44010012345", "244010600"}, {"44010012399", "244010000"},  // the Guangzhou company
    {"44030019901", ""},                                 // the platform company
    {"44030023307", ""},                                 // the operator-login demo's company
    {"6301041234567", "63010400"}, {"6301007654321", "63010000"},  // the registration demo's Xining company
};

const std::set<std::string> kUnitMembers = {"dwbh", "dwbhs", "dwsbbm", "dwsbbm_mc", "shbxdwbh", "unitNumber", "sbbm"};
const std::set<std::string> kAgencyMembers = {"sbjbjgDm", "sbjbjg_dm", "sbjbjgdm", "sbjbjg", "agency"};
const std::set<std::string> kPayerStateMembers = {"jfrztDm", "jfrzt_dm"};
const std::set<std::string> kTaxOfficeMembers = {"zgswjgDm", "zgswjg_dm", "swjgdm"};
constexpr char kFreeText[] = "#text";

// A JSON object or an XML element of an answer, by its scalar members. An XML element also carries the
// agencies of its descendants: a unit's insurance list names them one level down.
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
  // A "sbbm" beside a unit number is the person's insurance number.
  std::vector<std::string> UnitNumbers() const {
    std::set<std::string> names = kUnitMembers;
    if (members.contains("dwsbbm") || members.contains("dwbh")) names.erase("sbbm");
    return All(names);
  }
};

void CollectXmlRecords(const pugi::xml_node& element, const std::string& where, std::vector<Record>& found) {
  Record record{element.name(), where, {}};
  for (const pugi::xml_node& child : element.children()) {
    if (child.first_child().type() == pugi::node_pcdata) record.members.emplace(child.name(), child.child_value());
  }
  for (const pugi::xpath_node& below : element.select_nodes(".//*")) {
    const pugi::xml_node node = below.node();
    if (node.parent() != element && kAgencyMembers.contains(node.name())) {
      record.members.emplace(node.name(), node.child_value());
    }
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
  found.push_back({kFreeText, where, {{kFreeText, text}}});
}

void CollectRecords(const nlohmann::json& node, const std::string& where, const std::string& name,
                    std::vector<Record>& found) {
  if (node.is_object()) {
    Record record{name, where, {}};
    for (const auto& [member, value] : node.items()) {
      if (value.is_string()) record.members.emplace(member, value.get<std::string>());
      if (value.is_number()) record.members.emplace(member, value.dump());
      if (value.is_array() && kUnitMembers.contains(member)) {
        for (const nlohmann::json& item : value) {
          if (item.is_string()) record.members.emplace(member, item.get<std::string>());
        }
      }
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

// Within one demo world (a scenario file), an agreement has one account and one registration id wherever
// it is shown. The agreement demos' own worlds number their six agreements their own way.
TEST(DemoCompanyFactsTest, AnAgreementsAccountAndRegistrationIdAreTheSameWhereverItIsShown) {
  for (const char* fact : {"jkzh", "sfxydjuuid"}) {
    SCOPED_TRACE(fact);
    // (world, agreement) -> value, where
    std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> first;
    size_t compared = 0;
    for (const Record& record : AllRecords()) {
      const std::vector<std::string> numbers = record.All({"sfxyh"});
      const std::vector<std::string> values = record.All({fact});
      if (numbers.size() != 1 || values.size() != 1) continue;
      const std::string world = record.where.substr(0, record.where.find('/'));
      const auto [known, added] = first.emplace(std::pair{world, numbers[0]}, std::pair{values[0], record.where});
      if (added) continue;
      ++compared;
      EXPECT_EQ(values[0], known->second.first)
          << "agreement " << numbers[0] << " in " << record.where << " and " << known->second.second;
    }
    EXPECT_GT(compared, 0u);
  }
}

bool KnownUnit(const std::string& number) {
  for (const std::set<UnitAtAgency>* table : {&kDemoCompanyUnits, &kOtherUnits}) {
    for (const UnitAtAgency& unit : *table) {
      if (unit.number == number) return true;
    }
  }
  return false;
}

// The agency dictionary also names Shenzhen's agencies by an older 8-digit code (44030500 for 440305000).
std::string NineDigitAgency(const std::string& code) {
  return code.size() == 8 && code.starts_with("4403") ? code + "0" : code;
}

TEST(DemoCompanyFactsTest, EveryUnitNumberIsTheDemoCompanysAtItsAgencyOrANamedOthers) {
  std::set<UnitAtAgency> seenOfCompany;
  for (const Record& record : AllRecords()) {
    for (const std::string& number : record.UnitNumbers()) {
      EXPECT_TRUE(KnownUnit(number)) << number << " in " << record.where;
      for (const std::string& agency : record.All(kAgencyMembers)) {
        const UnitAtAgency pair{number, NineDigitAgency(agency)};
        EXPECT_TRUE(kDemoCompanyUnits.contains(pair) || kOtherUnits.contains(pair))
            << number << " at " << agency << " in " << record.where;
        if (kDemoCompanyUnits.contains(pair)) seenOfCompany.insert(pair);
      }
    }
  }
  EXPECT_EQ(seenOfCompany, kDemoCompanyUnits);
}

// The keys the views match records by join a unit number with its agency: a registration key
// (GetRegistrationKeys, "unit_agency") and a deductible balance's key (QueryKdjye, the agency, the unit and
// the levy codes run together) are of the demo company's units at their agencies, as its records are; a key
// of another pair matches none of them, and its view shows nothing.
TEST(DemoCompanyFactsTest, RegistrationAndBalanceKeysNameTheCompanysUnitsAtTheirAgencies) {
  static const std::regex registrationKey("([0-9A-Za-z]+)_([0-9]+)");
  size_t registrationKeys = 0;
  size_t balanceKeys = 0;
  for (const Record& record : AllRecords()) {
    if (record.name != kFreeText) continue;
    const std::string& key = record.members.begin()->second;
    if (record.where.find("/GetRegistrationKeys/") != std::string::npos) {
      ++registrationKeys;
      std::smatch parts;
      ASSERT_TRUE(std::regex_match(key, parts, registrationKey)) << key << " in " << record.where;
      EXPECT_TRUE(kDemoCompanyUnits.contains({parts[1], parts[2]})) << key << " in " << record.where;
    } else if (record.where.find("/QueryKdjye/") != std::string::npos && record.where.ends_with("/balances")) {
      ++balanceKeys;
      bool ofCompany = false;
      for (const UnitAtAgency& unit : kDemoCompanyUnits) ofCompany = ofCompany || key.starts_with(unit.agency + unit.number);
      EXPECT_TRUE(ofCompany) << key << " in " << record.where;
    }
  }
  EXPECT_GT(registrationKeys, 0u);
  EXPECT_GT(balanceKeys, 0u);
}

TEST(DemoCompanyFactsTest, MessagesNameOnlyKnownUnitNumbers) {
  static const std::regex named("单位编号[:：]?\\s*([0-9A-Za-z]+)");
  size_t namedCount = 0;
  for (const Record& record : AllRecords()) {
    if (record.name != kFreeText) continue;
    const std::string& text = record.members.begin()->second;
    for (std::sregex_iterator it(text.begin(), text.end(), named), none; it != none; ++it) {
      ++namedCount;
      EXPECT_TRUE(KnownUnit((*it)[1])) << (*it)[1] << " in " << record.where;
    }
  }
  EXPECT_GT(namedCount, 0u);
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
