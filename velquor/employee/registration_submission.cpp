/*
 * Splits the chosen records by tax office and words the result from the tally of what was sent.
 */
#include "velquor/employee/registration_submission.h"

#include <algorithm>

#include "rtl/strings.h"
#include "velquor/core/record_text.h"

namespace velquor {

nlohmann::json GroupBySwjg(const nlohmann::json& records) {
  nlohmann::json groups = nlohmann::json::array();
  for (const auto& record : records) {
    const std::string office = RecordText(record, "swjgDm");
    // A linear search keeps the groups in first-seen order; "a1" joins a group opened as "A1" and
    // the group keeps "A1".
    auto group = std::find_if(groups.begin(), groups.end(), [&](const nlohmann::json& candidate) {
      return rtl::SameText(candidate["swjgDm"].get<std::string>(), office);
    });
    if (group != groups.end()) (*group)["list"].push_back(record);
    else groups.push_back({{"swjgDm", office}, {"list", nlohmann::json::array({record})}});
  }
  return groups;
}

void SubmissionTally::AddReason(const std::string& reason) {
  if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(reason);
}

// With 5 chosen and 3 submitted the text reports 2 failures and warning stays false; it is true
// only when the counts differ and nothing was submitted. Equal counts are tested first, so
// collected reasons are then left out.
SubmissionMessage DescribeSubmission(const SubmissionTally& tally) {
  std::string listed;
  for (const auto& reason : tally.reasons) listed += reason + "\r\n";
  if (tally.submitted == tally.chosen) return {"提交成功，缴费登记处理结果可在“缴费登记记录”菜单中查看。", false};
  if (tally.submitted > 0) {
    return {"本次共选中" + std::to_string(tally.chosen) + "条数据，其中" + std::to_string(tally.submitted) +
                "条提交成功，" + std::to_string(tally.chosen - tally.submitted) + "条提交失败，失败原因：\r\n" +
                listed + "\r\n提交成功的处理结果可在“缴费登记记录”菜单中查看；提交失败的可稍后尝试重新提交。",
            false};
  }
  return {"提交失败，失败原因：" + listed + "\r\n，请稍后尝试", true};
}

}  // namespace velquor
