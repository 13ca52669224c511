/*
 * Plays the due items and their declarations from scenario data. Load hands the same member to the
 * script and to each store, which picks out its own part. The due items are the shared state:
 * DownloadDueItems brings them in, DueList and QueryDueItems read them, and SubmitDeclaration and
 * FetchSubmitResult both end in TakeDeclared, which may take items out again. When either of these
 * two fails, its error goes into script_, where GetErrorText reads it.
 */
#include "host/scripted/scripted_cjdw_sbf_sb.h"

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// What a declaration's call records: its office, its status and the number of its items.
nlohmann::json DeclarationArgument(const nlohmann::json& declaration) {
  const auto items = declaration.find("hdxxList");
  // Each inner pair starts with a string, so the JSON library builds an object here, not an array.
  // A missing "sbzt" is recorded as null, and an "hdxxList" that is absent or no array counts as 0
  // items.
  return {{"zgswjgDm", rtl::JsonMemberText(declaration, "zgswjgDm")},
          {"sbzt", declaration.value("sbzt", nlohmann::json())},
          {"items", items != declaration.end() && items->is_array() ? items->size() : 0}};
}

}  // namespace

void ScriptedCjdwSbfSb::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath,
               {"dueItems", "declarationOutcomes", "assessedProjectIds", "declarationHistory", "records",
                "recordOutcomes", "voidOutcomes", "syncRange"});
  dueItems_.Load(member, memberPath);
  outcomes_.Load(member, memberPath);
  records_.Load(member, memberPath);
  recordOutcomes_.Load(member, memberPath);
  voidOutcomes_.Load(member, memberPath);
  // This member and the two below are optional: when one is absent its field keeps its value,
  // which in a fresh object is the empty array or object it was declared with.
  if (auto range = member.find("syncRange"); range != member.end()) {
    RequireArray(*range, memberPath + ".syncRange");
    syncRange_ = *range;
  }
  if (auto ids = member.find("assessedProjectIds"); ids != member.end()) {
    RequireArray(*ids, memberPath + ".assessedProjectIds");
    assessedProjectIds_ = *ids;
  }
  if (auto history = member.find("declarationHistory"); history != member.end()) {
    RequireObject(*history, memberPath + ".declarationHistory");
    history_ = *history;
  }
}

int32_t ScriptedCjdwSbfSb::DownloadDueItems(const std::string& djxh, int32_t reserved, IProgressView* progress,
                                            int32_t share) {
  const nlohmann::json arguments = {djxh, reserved, PointerArgument(progress), share};
  if (script_.Scripted("DownloadDueItems")) {
    const int32_t count = script_.AnswerNumber("DownloadDueItems", arguments);
    // A scripted count of 0 or more still has to fill the due items, or the queries that follow
    // would miss them. The caller gets the scripted count, which need not equal the number of
    // items; a negative one downloads nothing.
    if (count >= 0) dueItems_.Download();
    return count;
  }
  script_.Record("DownloadDueItems", arguments);
  // Moves the bar on by this step's share, from 40 to 60 for a share of 20. The scripted branch
  // above leaves the bar alone.
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + share);
  return dueItems_.Download();
}

void ScriptedCjdwSbfSb::DueList(const char* operation, const char* key, nlohmann::json& list) {
  // Recorded under the name of the getter that called, so the four getters sharing this method
  // stay apart in the journal.
  script_.Record(operation, nlohmann::json::array());
  list = dueItems_.Distinct(key);
}

void ScriptedCjdwSbfSb::QueryDueItems(const std::string& dwsbbm, const std::string& sbjbjgDm,
                                      const std::string& gcxmId, const std::string& zjtzlsh, nlohmann::json& items) {
  script_.Record("QueryDueItems", {dwsbbm, sbjbjgDm, gcxmId, zjtzlsh});
  items = dueItems_.Query(dwsbbm, sbjbjgDm, gcxmId, zjtzlsh);
}

bool ScriptedCjdwSbfSb::TakeDeclared(const nlohmann::json& declaration) {
  // Only the number 1 counts as declared. The default of -1 makes a declaration without "sbzt"
  // keep its items due, and the text "1" does not match either. The result is true in both cases:
  // it says that an answer came, not that the declaration was accepted.
  if (declaration.value("sbzt", nlohmann::json(-1)) == 1) {
    dueItems_.RemoveDeclared(declaration.value("hdxxList", nlohmann::json()));
  }
  return true;
}

bool ScriptedCjdwSbfSb::SubmitDeclaration(const std::string& djxh, nlohmann::json& declaration, int32_t kind) {
  // Recorded ahead of Submit so that the journal shows the declaration as the caller passed it.
  script_.Record("SubmitDeclaration", {djxh, DeclarationArgument(declaration), kind});
  std::string error;
  if (outcomes_.Submit(declaration, error)) return TakeDeclared(declaration);
  script_.SetLastError(error);
  return false;
}

bool ScriptedCjdwSbfSb::FetchSubmitResult(nlohmann::json& declaration) {
  script_.Record("FetchSubmitResult", {DeclarationArgument(declaration)});
  std::string error;
  if (outcomes_.Fetch(declaration, error)) return TakeDeclared(declaration);
  script_.SetLastError(error);
  return false;
}

bool ScriptedCjdwSbfSb::QueryAssessedProjectIds(const nlohmann::json& request, nlohmann::json& ids,
                                                IProgressView* progress, int32_t share) {
  const nlohmann::json arguments = {request, PointerArgument(progress), share};
  if (script_.Scripted("QueryAssessedProjectIds")) {
    return script_.AnswerJson("QueryAssessedProjectIds", arguments, "ids", ids);
  }
  script_.Record("QueryAssessedProjectIds", arguments);
  // The request does not narrow the answer: every unscripted call gets the whole loaded array.
  ids = assessedProjectIds_;
  return true;
}

bool ScriptedCjdwSbfSb::QueryDeclarationHistory(const nlohmann::json& project, nlohmann::json& rows,
                                                int32_t reserved1, int32_t reserved2) {
  const std::string id = rtl::JsonMemberText(project, "gcxmId");
  const nlohmann::json arguments = {id, reserved1, reserved2};
  if (script_.Scripted("QueryDeclarationHistory")) {
    return script_.AnswerJson("QueryDeclarationHistory", arguments, "rows", rows);
  }
  script_.Record("QueryDeclarationHistory", arguments);
  auto found = history_.find(id);
  // A project without history is no failure: the rows become an empty array and the call still
  // returns true.
  rows = found != history_.end() ? *found : nlohmann::json::array();
  return true;
}

}  // namespace host
