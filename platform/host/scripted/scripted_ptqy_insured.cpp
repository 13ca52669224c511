/*
 * Answers queries on insured registrations from an in-memory JSON array and replaces that array on
 * an update. Load fills two separate stores: what is there now, and what a later update brings in.
 * A query first asks the script whether it has an answer; otherwise it records the call, filters
 * the stored registrations through Matching and, for the two lists of values, reduces them with
 * Distinct. A successful update changes what later queries see, so the order of calls matters.
 */
#include "host/scripted/scripted_ptqy_insured.h"

#include <algorithm>

#include "host/scripted/call_journal.h"
#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

bool Passes(const nlohmann::json& registration, const char* key, const std::string& wanted) {
  return wanted.empty() || rtl::JsonMemberText(registration, key) == wanted;
}

}  // namespace

void ScriptedPtqyInsured::Load(const nlohmann::json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"registrations", "update"});
  if (auto registrations = member.find("registrations"); registrations != member.end()) {
    RequireArrayOfObjects(*registrations, memberPath + ".registrations");
    stored_ = *registrations;
  }
  if (auto update = member.find("update"); update != member.end()) {
    RequireArrayOfObjects(*update, memberPath + ".update");
    update_ = *update;
  }
}

nlohmann::json ScriptedPtqyInsured::Matching(const std::string& zgswjg, const std::string& dwbh,
                                             const std::string& sbjbjgDm, bool validOnly) const {
  nlohmann::json found = nlohmann::json::array();
  for (const auto& registration : stored_) {
    // Just an exact "N" excludes a registration, so one whose "yxbz" is absent or holds other text
    // still counts as valid.
    if (validOnly && rtl::JsonMemberText(registration, "yxbz") == "N") continue;
    if (Passes(registration, "zgswjgDm", zgswjg) && Passes(registration, "dwbh", dwbh) &&
        Passes(registration, "sbjbjgDm", sbjbjgDm)) {
      found.push_back(registration);
    }
  }
  return found;
}

nlohmann::json ScriptedPtqyInsured::Distinct(const nlohmann::json& registrations, const char* member) {
  nlohmann::json values = nlohmann::json::array();
  for (const auto& registration : registrations) {
    const std::string value = rtl::JsonMemberText(registration, member);
    // The linear search keeps first-seen order, which a sorted set would lose: "A", "B", "A" and
    // an empty value give "A", "B".
    if (!value.empty() && std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  }
  return values;
}

void ScriptedPtqyInsured::GetPtqyUnitNumbers(const std::string& zgswjg, const std::string& valid,
                                             nlohmann::json& list) {
  if (script_.Scripted("GetPtqyUnitNumbers")) {
    script_.AnswerJson("GetPtqyUnitNumbers", {zgswjg, valid}, "list", list);
    return;
  }
  script_.Record("GetPtqyUnitNumbers", {zgswjg, valid});
  // Any text but "Y" lifts the validity filter, so "N" lists the numbers of valid and invalid
  // registrations alike.
  list = Distinct(Matching(zgswjg, "", "", valid == "Y"), "dwbh");
}

void ScriptedPtqyInsured::GetPtqyAgencies(const std::string& zgswjg, const std::string& dwbh, nlohmann::json& list) {
  if (script_.Scripted("GetPtqyAgencies")) {
    script_.AnswerJson("GetPtqyAgencies", {zgswjg, dwbh}, "list", list);
    return;
  }
  script_.Record("GetPtqyAgencies", {zgswjg, dwbh});
  list = Distinct(Matching(zgswjg, dwbh, "", false), "sbjbjgDm");
}

void ScriptedPtqyInsured::QueryPtqyInsured(const std::string& zgswjg, const std::string& dwbh,
                                           const std::string& sbjbjgDm, nlohmann::json& list) {
  if (script_.Scripted("QueryPtqyInsured")) {
    script_.AnswerJson("QueryPtqyInsured", {zgswjg, dwbh, sbjbjgDm}, "list", list);
    return;
  }
  script_.Record("QueryPtqyInsured", {zgswjg, dwbh, sbjbjgDm});
  list = Matching(zgswjg, dwbh, sbjbjgDm, false);
}

bool ScriptedPtqyInsured::UpdatePtqyInsured(IProgressView* progress, int32_t share, int32_t reserved1,
                                            int32_t reserved2) {
  const nlohmann::json arguments = {PointerArgument(progress), share, reserved1, reserved2};
  if (script_.Scripted("UpdatePtqyInsured")) return script_.AnswerFlag("UpdatePtqyInsured", arguments);
  script_.Record("UpdatePtqyInsured", arguments);
  // update_ stays null until Load finds an "update" member. An empty array passes this test and
  // leaves no registrations stored, while a missing member fails and keeps the old ones.
  if (!update_.is_array()) {
    script_.SetLastError("未取得平台企业参保登记信息");
    return false;
  }
  stored_ = update_;
  // The position moves after the replacement; the failure return above leaves it where it was.
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + share);
  return true;
}

}  // namespace host
