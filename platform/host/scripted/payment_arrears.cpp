// The payment manager stand-in's arrears: the scripted rows narrowed by the members of the query
// condition, as the real manager queries its local store.

#include "host/scripted/scripted_payment_mgr.h"

namespace host {

namespace {

std::string MemberText(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return "";
  return found->is_string() ? found->get<std::string>() : found->dump();
}

// Exact members: an empty condition member matches every row.
constexpr const char* kEqualMembers[] = {"zjtzlsh", "sbjbjgDm", "sbbm", "zsxmDm"};

bool RowMatches(const nlohmann::json& row, const nlohmann::json& condition) {
  for (const char* key : kEqualMembers) {
    const std::string wanted = MemberText(condition, key);
    if (!wanted.empty() && MemberText(row, key) != wanted) return false;
  }
  // Fee periods as "yyyy-mm-dd" texts: the row's period lies within the condition's.
  const std::string from = MemberText(condition, "skssqq");
  const std::string to = MemberText(condition, "skssqz");
  if (!from.empty() && MemberText(row, "skssqq") < from) return false;
  if (!to.empty() && MemberText(row, "skssqz") > to) return false;
  return true;
}

}  // namespace

nlohmann::json ScriptedPaymentMgr::ArrearsMatching(const nlohmann::json& arrears, const nlohmann::json& condition) {
  if (!arrears.is_array() || !condition.is_object()) return arrears;
  nlohmann::json matching = nlohmann::json::array();
  for (const auto& row : arrears) {
    if (RowMatches(row, condition)) matching.push_back(row);
  }
  return matching;
}

bool ScriptedPaymentMgr::LoadQfxxList(nlohmann::json& arrears, IProgressView* progress, int32_t amount,
                                      const nlohmann::json* condition) {
  const nlohmann::json query = condition != nullptr ? *condition : nlohmann::json();
  ScriptStep step = script_.Answer("LoadQfxxList", {PointerArgument(progress), amount, query});
  const nlohmann::json& scripted = step.Out("arrears");
  if (!scripted.is_null()) arrears = ArrearsMatching(scripted, query);
  return step.Succeeded();
}

}  // namespace host
