// The staged-registration manager's counting and sending of staged records: a sent group leaves the
// staged list and is kept as a submission record awaiting the tax side's feedback.

#include <algorithm>
#include <cstdlib>

#include "host/progress_view_intf.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_zgjfdj_mgr.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The feedback code compares "zt" with its own constant for this state, so the two values must
// stay equal.
constexpr int kAwaitingFeedback = 1;

// Why the group cannot be sent; empty when it can.
std::string GroupFault(const nlohmann::json& group) {
  if (!group.is_object() || rtl::JsonMemberText(group, "swjgDm").empty()) return "SubmitGroup: 缺少主管税务机关";
  auto list = group.find("list");
  if (list == group.end() || !list->is_array() || list->empty()) return "SubmitGroup: 缺少登记记录";
  for (const auto& record : *list) {
    if (!record.is_object()) return "SubmitGroup: 登记记录不是对象";
  }
  return {};
}

}  // namespace

int32_t ScriptedZgjfdjMgr::CountRegistrations(const nlohmann::json& condition) {
  if (script_.Scripted("CountRegistrations")) return script_.AnswerNumber("CountRegistrations", {condition});
  script_.Record("CountRegistrations", {condition});
  return static_cast<int32_t>(Matching(condition).size());
}

// Checks everything before changing anything: a refused group leaves the staged records and the
// submissions as they were.
bool ScriptedZgjfdjMgr::SubmitGroup(const nlohmann::json& group, IProgressView* progress, int32_t share) {
  if (!Asked("SubmitGroup", {group, share})) return false;
  if (std::string fault = GroupFault(group); !fault.empty()) {
    script_.SetLastError(std::move(fault));
    return false;
  }
  // A separate pass ahead of the erasing, so that one unknown id in the middle of the list cannot
  // leave the group half removed.
  for (const auto& record : group["list"]) {
    if (Find(rtl::JsonMemberText(record, "id")) == records_.end()) {
      script_.SetLastError("SubmitGroup: 记录" + rtl::JsonMemberText(record, "id") + "不存在");
      return false;
    }
  }
  // The position is looked up anew for each record, as erasing shifts the ones behind it.
  for (const auto& record : group["list"]) records_.erase(Find(rtl::JsonMemberText(record, "id")));
  // The new id is one above the highest in use: after "3" and "7" comes "8", and the first is "1".
  // Text that is no number counts as 0.
  int64_t lastSubmission = 0;
  for (const auto& submission : submissions_) lastSubmission = std::max<int64_t>(lastSubmission, std::atoll(rtl::JsonMemberText(submission, "id").c_str()));
  // The record keeps the list as the caller passed it, not the staged copies just erased.
  submissions_.push_back({{"id", std::to_string(lastSubmission + 1)},
                          {"tjsj", rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now())},
                          {"swjgDm", rtl::JsonMemberText(group, "swjgDm")},
                          {"zgrs", group["list"].size()},
                          {"zt", kAwaitingFeedback},
                          {"list", group["list"]}});
  if (progress != nullptr) progress->SetPosition(progress->GetPosition() + share);
  return true;
}

}  // namespace host
