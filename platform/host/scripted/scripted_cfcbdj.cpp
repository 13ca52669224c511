/*
 * Works on two JSON arrays, the storage that queries read and the remote records that a sync
 * brings in. Load fills both, SyncCfcbdj copies the second over the first, and QueryCfcbdj filters
 * whatever the storage then holds, so a query made before any sync sees the records loaded as
 * "stored". SubmitCfcbdjQr changes neither array.
 */
#include "host/scripted/scripted_cfcbdj.h"

#include <sstream>

#include "host/employee_key.h"
#include "rtl/json_member_text.h"
#include "rtl/string_list.h"
#include "host/json_member.h"

namespace host {

namespace {

bool HasPart(const std::string& text, const std::string& part) {
  return part.empty() || text.find(part) != std::string::npos;
}

// Whether the id stands among the numbers of a group id or id path ("3", "1/3", "/1/3/").
bool PathHasGroup(const std::string& path, int32_t groupId) {
  std::string normalised = path;
  for (char& c : normalised) {
    // Blanking all but the digits lets the stream read whole numbers: "/1/13/" becomes " 1 13 "
    // and gives 1 and 13, so group 3 is not found in it. A minus sign is blanked too, so a
    // negative id never matches here.
    if (c < '0' || c > '9') c = ' ';
  }
  std::istringstream ids(normalised);
  long long id = 0;
  while (ids >> id) {
    if (id == groupId) return true;
  }
  return false;
}

bool InGroup(const nlohmann::json& record, int32_t groupId, const rtl::StringList& list) {
  // -1 switches the group filter off, which also lets through records that have no group at all.
  if (groupId == -1) return true;
  const std::string key =
      EmployeeKey(rtl::JsonStringMember(record, "ygxm"), rtl::JsonStringMember(record, "zjlx"), rtl::JsonStringMember(record, "zjhm"));
  const int index = list.IndexOfName(key);
  // An entry in the list wins even when its value is empty; such a record is then in no group,
  // whatever its "fzpath" says.
  return PathHasGroup(index >= 0 ? list.ValueFromIndex(index) : rtl::JsonStringMember(record, "fzpath"), groupId);
}

}  // namespace

void ScriptedCfcbdj::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, {"stored", "remote"});
  stored_ = MemberArray(member, "stored");
  remote_ = MemberArray(member, "remote");
}

bool ScriptedCfcbdj::SyncCfcbdj(const std::string& djxh, const std::string& reserved1, const std::string& reserved2) {
  if (script_.Scripted("SyncCfcbdj")) {
    const bool ok = script_.AnswerFlag("SyncCfcbdj", {djxh, reserved1, reserved2});
    // A scripted failure leaves the storage as it was. The remote records are copied, not moved,
    // so a later sync finds them again.
    if (ok) stored_ = remote_;
    return ok;
  }
  script_.Record("SyncCfcbdj", {djxh, reserved1, reserved2});
  stored_ = remote_;
  return true;
}

void ScriptedCfcbdj::QueryCfcbdj(const std::string& rybh, const std::string& xm, const std::string& zjlx,
                                 const std::string& zjhm, int32_t groupId, const rtl::StringList& list,
                                 nlohmann::json& result) {
  script_.Record("QueryCfcbdj", {rybh, xm, zjlx, zjhm, groupId, list.Count()});
  result = nlohmann::json::array();
  for (const auto& record : stored_) {
    if (HasPart(rtl::JsonStringMember(record, "rybh"), rybh) && HasPart(rtl::JsonStringMember(record, "ygxm"), xm) &&
        (zjlx.empty() || rtl::JsonStringMember(record, "zjlx") == zjlx) && HasPart(rtl::JsonStringMember(record, "zjhm"), zjhm) &&
        InGroup(record, groupId, list)) {
      result.push_back(record);
    }
  }
}

bool ScriptedCfcbdj::SubmitCfcbdjQr(const std::string& djxh, const nlohmann::json& records, const std::string& code,
                                    std::string& message, int32_t reserved1, int32_t reserved2) {
  const nlohmann::json arguments = {djxh, records, code, reserved1, reserved2};
  if (script_.Scripted("SubmitCfcbdjQr")) return script_.AnswerText("SubmitCfcbdjQr", arguments, "message", message);
  script_.Record("SubmitCfcbdjQr", arguments);
  message.clear();
  return true;
}

}  // namespace host
