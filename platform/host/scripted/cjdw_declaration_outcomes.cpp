/*
 * Plays back scripted answers to declaration requests. Load checks and stores the scenario's
 * outcomes, Submit and Fetch look one up by the declaration's key member, and Fetch also moves a
 * counter per key through the feedback list. Both report failure by false and a text, and leave
 * the declaration unchanged then.
 */
#include "host/scripted/cjdw_declaration_outcomes.h"

#include <algorithm>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

void WriteMember(const nlohmann::json& from, const char* key, nlohmann::json& to) {
  if (auto found = from.find(key); found != from.end()) to[key] = *found;
}

}  // namespace

void CjdwDeclarationOutcomes::Load(const nlohmann::json& member, const std::string& memberPath) {
  auto outcomes = member.find(memberName_);
  // Without the member, the outcomes and counters of an earlier Load stay in force.
  if (outcomes == member.end()) return;
  const std::string path = memberPath + "." + memberName_;
  RequireObject(*outcomes, path);
  for (const auto& [office, outcome] : outcomes->items()) {
    RequireObject(outcome, path + "." + office);
    if (auto feedback = outcome.find("feedback"); feedback != outcome.end()) {
      RequireArrayOfObjects(*feedback, path + "." + office + ".feedback");
    }
  }
  // Replaced only after every entry passed the checks; the cleared counters start each key at its
  // first feedback again.
  outcomes_ = *outcomes;
  nextFeedback_.clear();
}

const nlohmann::json* CjdwDeclarationOutcomes::OutcomeOf(const nlohmann::json& declaration, std::string& error) const {
  const std::string key = rtl::JsonMemberText(declaration, keyMember_.c_str());
  auto found = outcomes_.find(key);
  if (found == outcomes_.end()) {
    error = "ICjdwSbfSbIntf: nothing scripted in " + memberName_ + " for " + keyMember_ + " " + key;
    return nullptr;
  }
  // Points into outcomes_, so it is valid only until the next Load.
  return &*found;
}

bool CjdwDeclarationOutcomes::Submit(nlohmann::json& declaration, std::string& error) {
  const nlohmann::json* outcome = OutcomeOf(declaration, error);
  if (outcome == nullptr) return false;
  if (outcome->contains("sent") && !RowFlag(*outcome, "sent")) {
    error = rtl::JsonMemberText(*outcome, "error");
    return false;
  }
  declaration["sbzt"] = outcome->value("sbzt", nlohmann::json(0));
  return true;
}

bool CjdwDeclarationOutcomes::Fetch(nlohmann::json& declaration, std::string& error) {
  const nlohmann::json* outcome = OutcomeOf(declaration, error);
  if (outcome == nullptr) return false;
  auto feedback = outcome->find("feedback");
  // An empty list must stop here, as size() - 1 below would wrap around.
  if (feedback == outcome->end() || feedback->empty()) {
    error = "ICjdwSbfSbIntf: no feedback scripted in " + memberName_;
    return false;
  }
  size_t& next = nextFeedback_[rtl::JsonMemberText(declaration, keyMember_.c_str())];
  // With three entries the queries take 0, 1, 2 and then 2 again, since min(3, 2) is 2.
  const nlohmann::json& entry = (*feedback)[std::min(next, feedback->size() - 1)];
  // Advanced before the result is looked at, so a scripted failure is used up like any other
  // entry.
  ++next;
  if (entry.contains("result") && !RowFlag(entry, "result")) {
    error = rtl::JsonMemberText(entry, "error");
    return false;
  }
  for (const char* key : {"sbzt", "jkzt", "code", "message"}) WriteMember(entry, key, declaration);
  return true;
}

}  // namespace host
