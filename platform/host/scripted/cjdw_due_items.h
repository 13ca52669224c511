#pragma once
// The due, undeclared items of a construction unit as the special-payer component keeps them. Scenario
// data (member "cjdwSbfSbIntf"): "dueItems", an array of item objects (texts by member name, such as
// "dwsbbm", "gcxmId", "zjtzlsh", "sbjbjgDm", "zgswjgDm", "yjfe"). A download keeps the seeded items;
// lists and queries answer from the kept ones; declared items leave both.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class CjdwDueItems {
public:
  // rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // Keeps the seeded items; their count.
  int32_t Download();
  // The distinct non-empty texts of that member, in order of first appearance.
  nlohmann::json Distinct(const char* key) const;
  // A declared item leaves the seeded and the kept items (the first equal one of each).
  void RemoveDeclared(const nlohmann::json& items);
  // The kept items whose members equal each non-empty filter, in their order.
  nlohmann::json Query(const std::string& dwsbbm, const std::string& sbjbjgDm, const std::string& gcxmId,
                       const std::string& zjtzlsh) const;

private:
  nlohmann::json seeded_ = nlohmann::json::array();
  nlohmann::json kept_ = nlohmann::json::array();
};

}  // namespace host
