#pragma once
// Staged registrations sent per tax office: the chosen records grouped by "swjgDm" (letter case
// ignored, groups in the order their office first appears) and the message that sums up the sending.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// {"swjgDm", "list": [records]} per office; the first record of an office gives the group its code.
nlohmann::json GroupBySwjg(const nlohmann::json& records);

struct SubmissionTally {
  int chosen = 0;
  int submitted = 0;                 // records of the groups that went through
  std::vector<std::string> reasons;  // each failure text once, in the order met

  // Adds a failure text unless it is there already.
  void AddReason(const std::string& reason);
};

struct SubmissionMessage {
  std::string text;
  bool warning = false;
};

SubmissionMessage DescribeSubmission(const SubmissionTally& tally);

}  // namespace velquor
