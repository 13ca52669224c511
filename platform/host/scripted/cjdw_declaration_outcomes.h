#pragma once
// How the tax authority answers requests about declarations, for the special-payer component's stand-in,
// keyed by a member of the declaration (the tax office "zgswjgDm" of a new declaration, the "id" of a
// stored record). Scenario data (a member of "cjdwSbfSbIntf", such as "declarationOutcomes"):
//   {"<key>": {"sent": true, "error": "", "sbzt": 0,
//              "feedback": [{"sbzt": 0}, {"sbzt": 2, "message": "..."}, {"result": false, "error": "..."}]}}
// A request for a key without an entry fails. "sent" false fails the request with "error"; otherwise
// the declaration gets "sbzt" (0 when absent). Each result query of that key takes the next feedback
// entry (the last repeated): "result" false fails it with "error", else its "sbzt", "jkzt", "code" and
// "message" are written into the declaration (a member absent is left as it is).

#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace host {

class CjdwDeclarationOutcomes {
public:
  CjdwDeclarationOutcomes(std::string memberName, std::string keyMember)
      : memberName_(std::move(memberName)), keyMember_(std::move(keyMember)) {}

  // rtl::Exception naming a member of the wrong type.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // False with the failure text.
  bool Submit(nlohmann::json& declaration, std::string& error);
  bool Fetch(nlohmann::json& declaration, std::string& error);

private:
  const nlohmann::json* OutcomeOf(const nlohmann::json& declaration, std::string& error) const;

  std::string memberName_;
  std::string keyMember_;
  nlohmann::json outcomes_ = nlohmann::json::object();
  std::map<std::string, size_t> nextFeedback_;
};

}  // namespace host
