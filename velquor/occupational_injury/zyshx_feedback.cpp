/*
 * Brings the stored declaration records up to date in two passes: the outcome of those with sbzt
 * 0, then the payment state of those with sbzt 1 and jkzt 2 or 0. Both lists are read before the
 * first pass, so a declaration found accepted here has its payment state asked for by a later run.
 */
#include "velquor/occupational_injury/zyshx_feedback.h"

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "velquor/core/progress_display.h"
#include "velquor/occupational_injury/ptqy_declarations_accessor.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr int32_t kFeedbackShare = 100;

nlohmann::json AllRecords(host::IPtqyDeclarations& component, const nlohmann::json& condition) {
  nlohmann::json records;
  // A failed query or an answer that is no array counts as no records.
  if (!component.QueryRecords(condition, -1, -1, records) || !records.is_array()) return nlohmann::json::array();
  return records;
}

}  // namespace

void RefreshZyshxFeedback() {
  auto component = GetPtqyDeclarations();
  nlohmann::json pending = AllRecords(*component, {{"sbzt", "'0'"}});
  nlohmann::json unpaid = AllRecords(*component, {{"sbzt", "'1'"}, {"jkzt", "'2','0'"}});
  ProgressDisplay progress("正在获取反馈", static_cast<int>(pending.size() + unpaid.size()) * kFeedbackShare);
  auto declarations = common::GetICjdwSbfSbIntf();
  for (auto& record : pending) {
    if (!declarations->FetchDeclarationResult(record, true, progress.View(), kFeedbackShare, 0) ||
        !record.contains("sbzt")) {
      continue;
    }
    // Saves a changed state and skips an unchanged one: sbzt 1 against sbzt0 "0" is saved, 0
    // against "0" is not.
    if (std::to_string(MemberInt(record, "sbzt", -1)) != rtl::JsonMemberText(record, "sbzt0")) {
      component->SaveDeclarationStatus(record);
    }
  }
  auto payments = common::GetIPaymentMgr();
  for (const auto& record : unpaid) {
    nlohmann::json result;
    if (payments->QueryJkzt(rtl::JsonMemberText(record, "yzpzxh"), result, progress.View(), kFeedbackShare)) {
      component->SavePaymentStatus(record, result);
    }
  }
}

}  // namespace velquor
