// The void of a stored declaration record: the scripted step's out "declaration" holds the members the
// void changes; they are written into the caller's record, which keeps all its other members. A submitted
// void without scripted members leaves the record in processing ("sbzt" 3).

#include <nlohmann/json.hpp>

#include "host/scripted/scripted_hdsb_mgr.h"

namespace host {

namespace {

constexpr int kVoidInProcessing = 3;

void MergeChanges(const ScriptStep& step, nlohmann::json& declaration) {
  const nlohmann::json& changes = step.Out("declaration");
  if (!changes.is_object() || !declaration.is_object()) return;
  for (const auto& member : changes.items()) declaration[member.key()] = member.value();
}

}  // namespace

bool ScriptedHdsbMgr::SubmitSbzf(const std::string& djxh, nlohmann::json& declaration, IProgressView* progress,
                                 int32_t amount) {
  ScriptStep step = script_.Answer("SubmitSbzf", {djxh, declaration, PointerArgument(progress), amount});
  if (!step.Succeeded()) return false;
  if (declaration.is_object()) declaration["sbzt"] = kVoidInProcessing;
  MergeChanges(step, declaration);
  StoreSbjl(declaration);
  return true;
}

bool ScriptedHdsbMgr::FetchSbzfResult(nlohmann::json& declaration, IProgressView* progress, int32_t amount) {
  ScriptStep step = script_.Answer("FetchSbzfResult", {declaration, PointerArgument(progress), amount});
  if (!step.Succeeded()) return false;
  MergeChanges(step, declaration);
  StoreSbjl(declaration);
  return true;
}

}  // namespace host
