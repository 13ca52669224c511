/*
 * Answers the employee tasks, saves and reception queries from scripted values and keeps a record
 * of the calls. LoadScenario fills the script; StartAsynTask then sets a task's poll counter to
 * zero, and GetAsynTaskResult uses that counter to choose the next scripted answer. The script
 * values, counters and records here are read and written under mutex_, and the getters of records
 * return copies, so callers hold no reference into guarded state.
 */
#include "host/employee_service.h"

#include "rtl/json_member_text.h"

namespace host {

namespace {

// A poll without "result" counts as 0, which is finished, so a pending round has to be scripted
// with another value such as 1. Without "data" the text stays empty.
EmployeePoll PollFromJson(const nlohmann::json& poll) {
  EmployeePoll parsed;
  parsed.result = poll.value("result", 0);
  parsed.error = poll.value("error", "");
  if (auto data = poll.find("data"); data != poll.end()) parsed.data = rtl::JsonValueText(*data);
  return parsed;
}

}  // namespace

// A scenario without an "employeeService" object changes nothing. Otherwise tasks are added or
// replaced by id and earlier ones stay, while a missing "saveError" or local flag goes back to its
// default.
void EmployeeService::LoadScenario(const nlohmann::json& scenario) {
  auto script = scenario.find("employeeService");
  if (script == scenario.end() || !script->is_object()) return;
  if (auto tasks = script->find("tasks"); tasks != script->end() && tasks->is_object()) {
    for (const auto& [taskId, task] : tasks->items()) {
      EmployeeTaskScript parsed;
      parsed.startError = task.value("startError", "");
      for (const auto& poll : task.value("polls", nlohmann::json::array())) parsed.polls.push_back(PollFromJson(poll));
      SetTask(taskId, std::move(parsed));
    }
  }
  SetSaveError(script->value("saveError", ""));
  SetLocalData(script->value("localRegistrations", false), script->value("localWages", false));
  if (auto reception = script->find("receptionStatus"); reception != script->end() && reception->is_object()) {
    // Locked only around the assignment: the setters called from this method take the same
    // non-recursive mutex_, so holding it for the whole load would deadlock.
    std::lock_guard lock(mutex_);
    receptionAnswer_ = reception->dump();
  }
  if (auto employees = script->find("employees"); employees != script->end()) LoadEmployees(*employees);
  LoadInsuredRegistrations(*script);
  reception_->Load(*script);
  SetGroupNames(script->value("groupNames", nlohmann::json::object()));
  {
    std::lock_guard lock(mutex_);
    groupPaths_ = script->value("groupPaths", nlohmann::json::object());
  }
}

// Only the poll positions are dropped, so the next poll of a task gets its first answer again;
// scripts and call records stay.
void EmployeeService::ResetForCompany() {
  std::lock_guard lock(mutex_);
  pollCounts_.clear();
}

void EmployeeService::ResetForCompany2() {
  std::lock_guard lock(mutex_);
  saved_.clear();
}

// The query is recorded even when no answer is scripted and the call fails.
bool EmployeeService::QueryReceptionStatus(const std::string& query, std::string& answer) {
  std::lock_guard lock(mutex_);
  receptionQueries_.push_back(query);
  answer = receptionAnswer_;
  return !receptionAnswer_.empty();
}

std::vector<std::string> EmployeeService::ReceptionQueries() const {
  std::lock_guard lock(mutex_);
  return receptionQueries_;
}

void EmployeeService::SetTask(const std::string& taskId, EmployeeTaskScript script) {
  std::lock_guard lock(mutex_);
  tasks_[taskId] = std::move(script);
}

void EmployeeService::SetSaveError(const std::string& error) {
  std::lock_guard lock(mutex_);
  saveError_ = error;
}

void EmployeeService::SetLocalData(bool registrations, bool wages) {
  std::lock_guard lock(mutex_);
  localRegistrations_ = registrations;
  localWages_ = wages;
}

std::vector<std::string> EmployeeService::Started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

std::vector<std::string> EmployeeService::Polled() const {
  std::lock_guard lock(mutex_);
  return polled_;
}

std::vector<EmployeeSave> EmployeeService::Saved() const {
  std::lock_guard lock(mutex_);
  return saved_;
}

bool EmployeeService::StartAsynTask(const std::string& taskId, std::string& serial, std::string& error) {
  std::lock_guard lock(mutex_);
  // Recorded before the check, so a refused start also advances the number in later serials: a
  // refused "0101" followed by "0228" gives "0228-2".
  started_.push_back(taskId);
  auto task = tasks_.find(taskId);
  if (task != tasks_.end() && !task->second.startError.empty()) {
    error = task->second.startError;
    return false;
  }
  serial = taskId + "-" + std::to_string(started_.size());
  pollCounts_[taskId] = 0;
  return true;
}

int32_t EmployeeService::GetAsynTaskResult(const std::string& taskId, const std::string&, std::string& error,
                                           std::string& data) {
  std::lock_guard lock(mutex_);
  polled_.push_back(taskId);
  // Reads the round, then advances it. A task that was never started gets a new counter at 0, so
  // polling works without a start.
  size_t round = pollCounts_[taskId]++;
  auto task = tasks_.find(taskId);
  if (task == tasks_.end() || task->second.polls.empty()) {
    data = R"({"count":0})";
    return 0;
  }
  const std::vector<EmployeePoll>& polls = task->second.polls;
  // With two scripted polls, rounds 0, 1 and 5 read entries 0, 1 and 1. The empty list has to be
  // handled above, since size() - 1 would wrap around.
  const EmployeePoll& poll = polls[std::min(round, polls.size() - 1)];
  data = poll.data;
  error = poll.error;
  return poll.result;
}

bool EmployeeService::SaveYgcbxx(const std::string& registrations, const std::string& wages, int32_t, int32_t,
                                 std::string& error, const std::string& specialRegistrations) {
  std::lock_guard lock(mutex_);
  // A scripted error refuses the save before it is recorded, so Saved() lists only accepted ones.
  if (!saveError_.empty()) {
    error = saveError_;
    return false;
  }
  saved_.push_back({registrations, wages, specialRegistrations});
  return true;
}

bool EmployeeService::HasLocalYgcbdjxx() {
  std::lock_guard lock(mutex_);
  return localRegistrations_;
}

bool EmployeeService::HasLocalYgjfgz() {
  std::lock_guard lock(mutex_);
  return localWages_;
}

bool EmployeeService::RefreshCompanyData(const std::string& djxh) {
  std::lock_guard lock(mutex_);
  refreshed_.push_back(djxh);
  return true;
}

std::vector<std::string> EmployeeService::Refreshed() const {
  std::lock_guard lock(mutex_);
  return refreshed_;
}

}  // namespace host
