/*
 * Turns a payer status and the release records into the next steps open to a unit, with
 * ReleasePending as the test that blocks a second application while one is open.
 */
#include "velquor/employee/fzch_release_rules.h"

#include <algorithm>

#include "rtl/strings.h"
#include "velquor/core/record_text.h"

namespace velquor {

bool ReleasePending(const nlohmann::json& record) {
  const std::string spjg = RecordText(record, "spjg");
  if (spjg.empty()) return !RecordText(record, "processInsId").empty();
  return rtl::SameText(spjg, "尚未受理") || rtl::SameText(spjg, "尚未审批") || rtl::SameText(spjg, "受理");
}

std::string ReleasePayerStatusName(const std::string& code) {
  if (code == kNormalPayer) return "正常";
  if (code == "05") return "非正常";
  if (code == "07") return "注销";
  return {};
}

ReleaseActions DecideReleaseActions(const std::string& status, const nlohmann::json& records, bool messages,
                                    bool noRecordMessage, bool mayFetch) {
  const bool hasRecords = records.is_array() && !records.empty();
  ReleaseActions actions;
  actions.mayFetch = mayFetch;
  // An open application blocks submitting, but a unit with no records may submit at once.
  if (status != kNormalPayer) {
    const bool pending = hasRecords && std::any_of(records.begin(), records.end(), ReleasePending);
    actions.maySubmit = !pending;
    actions.mayFetch = hasRecords;
    return actions;
  }
  if (messages) actions.message = !hasRecords && noRecordMessage ? kNoReleaseWork : kAlreadyReleased;
  // The caller's mayFetch survives only for a normal payer with no records while messages is
  // false; otherwise it follows hasRecords.
  if (messages || hasRecords) actions.mayFetch = hasRecords;
  else if (noRecordMessage) actions.message = kNoReleaseWork;
  return actions;
}

}  // namespace velquor
