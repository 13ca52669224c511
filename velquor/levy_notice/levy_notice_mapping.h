#pragma once
// The agency/insurance-type mapping of the levy-notice service: entries {"sbjbjgDm", "xzlxDm",
// "sfygrjnbf"}; only what it lists can be entered. Entries that are no object or lack a code are passed
// over.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

class LevyNoticeMapping {
public:
  explicit LevyNoticeMapping(const nlohmann::json& mapping);

  // The mapping's agencies that the company has, in mapping order, each once.
  std::vector<std::string> AgenciesOf(const std::vector<std::string>& companyAgencies) const;
  // The insurance types listed for the agency (letter case ignored; every entry for ""), in mapping
  // order, each once.
  std::vector<std::string> TypesOf(const std::string& agency) const;
  // "sfygrjnbf" of the agency code + type code as listed (the last entry of a pair holds); "" when the
  // pair is not listed.
  std::string IndividualPart(const std::string& agency, const std::string& type) const;

private:
  struct Entry {
    std::string agency, type;
  };
  std::vector<Entry> entries_;
  std::map<std::string, std::string> individual_;
};

}  // namespace velquor
