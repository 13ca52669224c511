/*
 * Keeps one list of insured registrations and answers lookups on it. Load seeds that list and also
 * the batch that UpdateInsuredRegistrations later puts in its place, so lookups give the old data
 * until an update succeeds. The distinct-value lists, the query and the detail lookup all read the
 * same list. An update, query or detail lookup that has a script is answered by the script alone,
 * and the list is neither read nor changed.
 */
#include "host/scripted/scripted_project_insured.h"

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The same members narrow a query and, taken together, identify one registration for the detail
// lookup.
constexpr const char* kFilterMembers[] = {"dwbh", "sbjbjgDm", "gcxmId"};
constexpr const char* kDetailMembers[] = {"yqList", "jeList"};

// A member the filter lacks matches anything, but one present with an empty text matches only
// registrations whose own text is empty. {"dwbh": "A"} thus finds each registration of A, whatever
// its other members hold.
bool RegistrationMatches(const nlohmann::json& registration, const nlohmann::json& filter) {
  for (const char* member : kFilterMembers) {
    if (filter.contains(member) && rtl::JsonMemberText(filter, member) != rtl::JsonMemberText(registration, member)) return false;
  }
  return true;
}

// The registration as the list gives it: without its details.
nlohmann::json Listed(const nlohmann::json& registration) {
  nlohmann::json listed = registration;
  for (const char* member : kDetailMembers) listed.erase(member);
  return listed;
}

// Unlike in a filter, a missing member is not skipped here: all the texts have to agree.
bool SameRegistration(const nlohmann::json& stored, const nlohmann::json& asked) {
  for (const char* member : kFilterMembers) {
    if (rtl::JsonMemberText(stored, member) != rtl::JsonMemberText(asked, member)) return false;
  }
  return true;
}

}  // namespace

const std::set<std::string>& ScriptedProjectInsured::DataMembers() {
  static const std::set<std::string> members = {"insuredRegistrations", "insuredRegistrationUpdate"};
  return members;
}

// Takes only the data members; operation scripts have to be loaded through Script().
void ScriptedProjectInsured::Load(const nlohmann::json& member, const std::string& memberPath) {
  if (auto stored = member.find("insuredRegistrations"); stored != member.end()) {
    RequireArrayOfObjects(*stored, memberPath + ".insuredRegistrations");
    stored_ = *stored;
  }
  if (auto update = member.find("insuredRegistrationUpdate"); update != member.end()) {
    RequireArrayOfObjects(*update, memberPath + ".insuredRegistrationUpdate");
    update_ = *update;
  }
}

bool ScriptedProjectInsured::UpdateInsuredRegistrations(IProgressView* progress, int32_t share, int32_t reserved1,
                                                        int32_t reserved2) {
  const nlohmann::json arguments = {PointerArgument(progress), share, reserved1, reserved2};
  if (script_.Scripted("UpdateInsuredRegistrations")) return script_.AnswerFlag("UpdateInsuredRegistrations", arguments);
  script_.Record("UpdateInsuredRegistrations", arguments);
  // update_ is null until Load finds its member, hence the failure. An empty array counts as an
  // answer: the update succeeds and leaves no registrations.
  if (!update_.is_array()) {
    script_.SetLastError("税务端未返回工程项目参保登记信息");
    return false;
  }
  stored_ = update_;
  // Advances from where the progress stands: 40 with a share of 10 becomes 50. A failed or
  // scripted update does not move it.
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + share);
  return true;
}

nlohmann::json ScriptedProjectInsured::Distinct(const char* member) const {
  nlohmann::json values = nlohmann::json::array();
  std::set<std::string> seen;
  for (const auto& registration : stored_) {
    const std::string value = rtl::JsonMemberText(registration, member);
    // Blank texts are dropped and first occurrences keep their order: "B", "", "A", "B" gives
    // ["B", "A"]. The set only detects repeats, as iterating it would sort the values.
    if (!value.empty() && seen.insert(value).second) values.push_back(value);
  }
  return values;
}

std::vector<std::string> ScriptedProjectInsured::GetUnitNumbers() {
  script_.Record("GetUnitNumbers", nlohmann::json::array());
  return Distinct("dwbh").get<std::vector<std::string>>();
}

void ScriptedProjectInsured::GetInsuredAgencyCodes(void* reserved, nlohmann::json& codes) {
  script_.Record("GetInsuredAgencyCodes", {PointerArgument(reserved)});
  codes = Distinct("sbjbjgDm");
}

void ScriptedProjectInsured::GetInsuredProjectIds(int32_t reserved1, int32_t reserved2, nlohmann::json& ids) {
  script_.Record("GetInsuredProjectIds", {reserved1, reserved2});
  ids = Distinct("gcxmId");
}

void ScriptedProjectInsured::QueryInsuredRegistrations(const nlohmann::json& filter, nlohmann::json& registrations) {
  if (script_.Scripted("QueryInsuredRegistrations")) {
    script_.AnswerJson("QueryInsuredRegistrations", {filter}, "registrations", registrations);
    return;
  }
  script_.Record("QueryInsuredRegistrations", {filter});
  registrations = nlohmann::json::array();
  // Anything but an object, null included, becomes an empty filter and so lists every
  // registration.
  const nlohmann::json& given = filter.is_object() ? filter : nlohmann::json::object();
  for (const auto& registration : stored_) {
    if (RegistrationMatches(registration, given)) registrations.push_back(Listed(registration));
  }
}

bool ScriptedProjectInsured::GetInsuredDetail(const nlohmann::json& registration, nlohmann::json& detail,
                                              std::string& error) {
  const nlohmann::json arguments = {registration.is_object() ? registration.value("gcxmId", nlohmann::json())
                                                             : nlohmann::json()};
  if (script_.Scripted("GetInsuredDetail")) {
    const ScriptStep step = script_.Answer("GetInsuredDetail", arguments);
    if (!step.Out("detail").is_null()) detail = step.Out("detail");
    error = step.error;
    return step.Succeeded();
  }
  script_.Record("GetInsuredDetail", arguments);
  for (const auto& stored : stored_) {
    if (!registration.is_object() || !SameRegistration(stored, registration)) continue;
    detail = nlohmann::json::object();
    for (const char* member : kDetailMembers) {
      auto found = stored.find(member);
      // Details that are absent or not an array become an empty array, so the caller finds both
      // members as arrays.
      detail[member] = found != stored.end() && found->is_array() ? *found : nlohmann::json::array();
    }
    return true;
  }
  error = "未找到该工程项目的参保登记信息";
  return false;
}

void ScriptedProjectInsured::GetLastError(std::string& text) { text = script_.LastError(); }

}  // namespace host
