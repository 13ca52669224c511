// The special-payer stand-in's records: queries, the synchronisation range, feedback and voiding from
// the data's sequences, payment answers and details (cjdw_records.h); scripts override.

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// Answers record operations from records_, syncRange_ and two outcome sequences, one for
// declarations and one for voiding. The fetch and void calls go through RecordAnswer, which hands
// the caller's record to a sequence and then copies the result into records_, so later queries see
// the new state. The recorded arguments of these calls carry just the id and sbzt of a record,
// with null for one it lacks.
nlohmann::json RecordArgument(const nlohmann::json& record) {
  return {{"id", record.value("id", nlohmann::json())}, {"sbzt", record.value("sbzt", nlohmann::json())}};
}

}  // namespace

// The kept records change only when the sequence answers. On failure the sequence's text becomes
// the last error and records_ stays as it was.
bool ScriptedCjdwSbfSb::RecordAnswer(CjdwDeclarationOutcomes& outcomes, bool first, nlohmann::json& record) {
  std::string error;
  const bool answered = first ? outcomes.Submit(record, error) : outcomes.Fetch(record, error);
  if (!answered) {
    script_.SetLastError(error);
    return false;
  }
  records_.Update(record);
  return true;
}

bool ScriptedCjdwSbfSb::QueryRecords(const nlohmann::json& filter, nlohmann::json& records) {
  if (script_.Scripted("QueryRecords")) return script_.AnswerJson("QueryRecords", {filter}, "records", records);
  script_.Record("QueryRecords", {filter});
  records = records_.Query(filter);
  return true;
}

bool ScriptedCjdwSbfSb::GetRecordSyncRange(std::string& start, std::string& end) {
  if (script_.Scripted("GetRecordSyncRange")) {
    const ScriptStep step = script_.Answer("GetRecordSyncRange", nlohmann::json::array());
    OutText(step, "start", start);
    OutText(step, "end", end);
    return step.Succeeded();
  }
  script_.Record("GetRecordSyncRange", nlohmann::json::array());
  // The range counts only with exactly two entries; otherwise start and end keep the caller's
  // values.
  if (syncRange_.size() != 2) return false;
  // JsonMemberText reads a member by name, so the bare array entry is wrapped in a one-member
  // object to get the same text conversion as record members.
  start = rtl::JsonMemberText({{"v", syncRange_[0]}}, "v");
  end = rtl::JsonMemberText({{"v", syncRange_[1]}}, "v");
  return true;
}

bool ScriptedCjdwSbfSb::FetchDeclarationResult(nlohmann::json& record, bool store, IProgressView* progress,
                                               int32_t share, int32_t kind) {
  // The progress view, share and kind are recorded as arguments and have no other effect here.
  script_.Record("FetchDeclarationResult", {RecordArgument(record), store, PointerArgument(progress), share, kind});
  return RecordAnswer(recordOutcomes_, false, record);
}

bool ScriptedCjdwSbfSb::VoidDeclaration(const std::string& djxh, nlohmann::json& record) {
  script_.Record("VoidDeclaration", {djxh, RecordArgument(record)});
  if (!RecordAnswer(voidOutcomes_, true, record)) return false;
  // A record that comes back without sbzt or with the number 0 gets 3; another status is left
  // alone. RecordAnswer has already stored the earlier value, so the second Update is needed to
  // carry the 3 into records_.
  if (!record.contains("sbzt") || record["sbzt"] == 0) record["sbzt"] = 3;
  records_.Update(record);
  return true;
}

bool ScriptedCjdwSbfSb::FetchVoidResult(nlohmann::json& record) {
  script_.Record("FetchVoidResult", {RecordArgument(record)});
  return RecordAnswer(voidOutcomes_, false, record);
}

bool ScriptedCjdwSbfSb::QueryUnpaidVouchers(const nlohmann::json& filter, nlohmann::json& vouchers) {
  if (script_.Scripted("QueryUnpaidVouchers")) {
    return script_.AnswerJson("QueryUnpaidVouchers", {filter}, "vouchers", vouchers);
  }
  script_.Record("QueryUnpaidVouchers", {filter});
  vouchers = records_.Vouchers(filter);
  return true;
}

bool ScriptedCjdwSbfSb::SavePaymentResult(const std::string& yzpzxh, const nlohmann::json& answer) {
  script_.Record("SavePaymentResult", {yzpzxh, answer});
  // SetPaymentState is also false when the answer has no jkzt, which is why the text names both
  // causes.
  if (records_.SetPaymentState(yzpzxh, answer)) return true;
  script_.SetLastError("ICjdwSbfSbIntf.SavePaymentResult: no record of the voucher or no payment state");
  return false;
}

bool ScriptedCjdwSbfSb::GetRecordDetails(int32_t id, nlohmann::json& rows) {
  if (script_.Scripted("GetRecordDetails")) return script_.AnswerJson("GetRecordDetails", {id}, "rows", rows);
  script_.Record("GetRecordDetails", {id});
  // For an unknown id rows is left as the caller passed it.
  if (records_.Details(id, rows)) return true;
  script_.SetLastError("申报记录不存在");
  return false;
}

}  // namespace host
