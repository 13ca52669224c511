/*
 * Keeps declaration details and declarations in memory and answers store queries from them. Each
 * query first checks whether script_ has steps for its name; if so the step answers and the data
 * is not consulted, otherwise the call is recorded and details_ or declarations_ is filtered.
 * Until Load runs both arrays are empty, so unscripted queries find nothing.
 */
#include "host/scripted/scripted_hdsb_dao.h"

#include <map>

#include "host/scripted/pkqc_cursor.h"
#include "host/scripted/sbmx_condition_match.h"
#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

void ScriptedHdsbDAO::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, {"sbmx", "sbjl"});
  if (auto details = member.find("sbmx"); details != member.end()) {
    // Checked before the assignment, so a wrong "sbmx" leaves details_ as it was; a wrong "sbjl"
    // throws after a good "sbmx" has already been stored.
    RequireArrayOfObjects(*details, memberPath + ".sbmx");
    details_ = *details;
  }
  if (auto declarations = member.find("sbjl"); declarations != member.end()) {
    RequireArrayOfObjects(*declarations, memberPath + ".sbjl");
    declarations_ = *declarations;
  }
}

nlohmann::json ScriptedHdsbDAO::Matching(const nlohmann::json& condition, int32_t page, int32_t size) const {
  nlohmann::json rows = nlohmann::json::array();
  const bool paged = page >= 1 && size >= 1;
  // Widened to 64 bits before multiplying, as page times size can exceed 32 bits. Page 2 of size 3
  // gives first = 3, so matches 3, 4 and 5 (counted from 0) are returned.
  const int64_t first = paged ? static_cast<int64_t>(page - 1) * size : 0;
  int64_t index = 0;
  for (const nlohmann::json& detail : details_) {
    if (!SbmxMatches(detail, condition)) continue;
    if (index >= first && (!paged || index < first + size)) rows.push_back(detail);
    // Counts matches, not stored details, so details that fail the condition take up no room on a
    // page.
    ++index;
  }
  return rows;
}

int32_t ScriptedHdsbDAO::CountSbmx(const nlohmann::json& condition) {
  if (script_.Scripted("CountSbmx")) return script_.AnswerNumber("CountSbmx", {condition});
  script_.Record("CountSbmx", {condition});
  return static_cast<int32_t>(Matching(condition, -1, -1).size());
}

bool ScriptedHdsbDAO::QuerySbmx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) {
  if (script_.Scripted("QuerySbmx")) return script_.AnswerJson("QuerySbmx", {condition, page, size}, "rows", rows);
  script_.Record("QuerySbmx", {condition, page, size});
  rows = Matching(condition, page, size);
  return true;
}

bool ScriptedHdsbDAO::OpenSbmxCursor(const nlohmann::json& condition, rtl::ComPtr<IPkqcList>& cursor, int32_t page,
                                     int32_t size) {
  nlohmann::json rows;
  if (script_.Scripted("OpenSbmxCursor")) {
    // On a failed step the cursor reference is left as the caller passed it.
    if (!script_.AnswerJson("OpenSbmxCursor", {condition, page, size}, "rows", rows)) return false;
  } else {
    script_.Record("OpenSbmxCursor", {condition, page, size});
    rows = Matching(condition, page, size);
  }
  cursor = rtl::MakeCom<PkqcCursor>(rows);
  return true;
}

int32_t ScriptedHdsbDAO::QuerySbmxHzl(const nlohmann::json& condition, nlohmann::json& persons) {
  if (script_.Scripted("QuerySbmxHzl")) {
    ScriptStep step = script_.Answer("QuerySbmxHzl", {condition});
    UpdateJson(step, "persons", persons);
    return step.Number();
  }
  script_.Record("QuerySbmxHzl", {condition});
  persons = nlohmann::json::array();
  std::map<std::string, size_t> personOfKey;
  for (const nlohmann::json& detail : Matching(condition, -1, -1)) {
    // Ends at the first such detail; persons then holds the groups built so far.
    if (rtl::JsonMemberText(detail, "xzlxdm").empty()) return 1;
    // The tab keeps the parts apart: "1" with "23" and "12" with "3" would otherwise share the key
    // "123".
    const std::string key = rtl::JsonMemberText(detail, "zjlx") + "\t" + rtl::JsonMemberText(detail, "zjhm");
    // emplace keeps an existing entry, so found->second is the person's index whether new or
    // known. A new person is pushed at exactly that index, because size() was read before the
    // push.
    auto [found, added] = personOfKey.emplace(key, persons.size());
    if (added) persons.push_back({{"mxlist", nlohmann::json::array()}});
    persons[found->second]["mxlist"].push_back(detail);
  }
  return 0;
}

bool ScriptedHdsbDAO::QueryUndownloadedSbjl(nlohmann::json& list) {
  if (script_.Scripted("QueryUndownloadedSbjl")) {
    return script_.AnswerJson("QueryUndownloadedSbjl", nlohmann::json::array(), "list", list);
  }
  script_.Record("QueryUndownloadedSbjl", nlohmann::json::array());
  list = nlohmann::json::array();
  for (const nlohmann::json& declaration : declarations_) {
    if (!RowFlag(declaration, "downloaded")) list.push_back(declaration);
  }
  return true;
}

}  // namespace host
