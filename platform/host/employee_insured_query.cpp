/*
 * Answers registration queries from the answers and the error last loaded, under one mutex. A
 * loaded error fails the whole query; otherwise each entry is filled in place by the first answer
 * of the same person.
 */
#include "host/employee_service.h"

namespace host {

void EmployeeService::LoadInsuredRegistrations(const nlohmann::json& member) {
  std::lock_guard lock(mutex_);
  insuredAnswers_ = member.value("insuredRegistrations", nlohmann::json::array());
  insuredQueryError_ = member.value("insuredQueryError", "");
}

bool EmployeeService::QueryInsuredRegistrations(const std::string& djxh, nlohmann::json& queries, int32_t& count,
                                                std::string& error, IProgressView* progress, int32_t amount) {
  std::lock_guard lock(mutex_);
  // Recorded before the error check, so InsuredQueries also lists the queries that failed.
  insuredQueries_.push_back(djxh);
  count = 0;
  if (!insuredQueryError_.empty()) {
    error = insuredQueryError_;
    return false;
  }
  for (auto& [key, query] : queries.items()) {
    // Stays "-1" when no answer fits or the fitting answer has no "resultCode"; the latter entry
    // still counts in count.
    query["resultCode"] = "-1";
    for (const auto& answer : insuredAnswers_) {
      if (answer.value("xm", "") != query.value("xm", "") || answer.value("zjlx", "") != query.value("zjlx", "") ||
          answer.value("zjhm", "") != query.value("zjhm", "")) {
        continue;
      }
      for (const char* member : {"resultCode", "message", "xb", "csrq", "units"}) {
        if (answer.contains(member)) query[member] = answer[member];
      }
      ++count;
      break;
    }
  }
  if (progress) progress->SetPosition(amount);
  error.clear();
  return true;
}

std::vector<std::string> EmployeeService::InsuredQueries() const {
  std::lock_guard lock(mutex_);
  return insuredQueries_;
}

}  // namespace host
