/*
 * Plays two asynchronous queries from loaded data: a start gives a handle, and polls answer 1
 * until the pending count is used up, then 0 with the result. Insurance rows come with the poll
 * itself, one batch per start; registration polls only name packages, whose rows a download
 * fetches. A download filters by the condition of the last registration poll that answered 0, so
 * polling must come first. Each start, poll and download overwrites lastError_, which GetLastError
 * reads, and all state is guarded by mutex_.
 */
#include <algorithm>

#include "host/employee_reception.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "host/json_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The member's rows stamped for the month asked, in the order of their stamps.
nlohmann::json MonthRows(const nlohmann::json& member, const std::string& month) {
  std::vector<nlohmann::json> rows;
  // Each row is a copy, so the loaded data keeps its "*" for the next month asked. Rows with a
  // full stamp keep it and are not filtered by month.
  for (nlohmann::json row : member.value("rows", nlohmann::json::array())) {
    if (!row.is_object()) continue;
    const std::string stamp = rtl::JsonStringMember(row, "cbcssjc");
    // For month "2024-05", "*-03 08:00:00" becomes "2024-05-03 08:00:00".
    if (!stamp.empty() && stamp[0] == '*') row["cbcssjc"] = month + stamp.substr(1);
    rows.push_back(std::move(row));
  }
  // Offsets into this list are handed out as continuation ids while the list is rebuilt at each
  // call, so rows with equal stamps must keep their order. Comparing as text works because the
  // stamps run from year down to second.
  std::stable_sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return rtl::JsonStringMember(a, "cbcssjc") < rtl::JsonStringMember(b, "cbcssjc");
  });
  return rows;
}

// A registration row with its "*" stamps set in the current month.
nlohmann::json ThisMonth(nlohmann::json row) {
  const std::string month = rtl::FormatDateTime("yyyy-mm", rtl::Now());
  for (const char* key : {"cssjc", "jbsj", "clsj"}) {
    const std::string stamp = rtl::JsonStringMember(row, key);
    if (!stamp.empty() && stamp[0] == '*') row[key] = month + stamp.substr(1);
  }
  return row;
}

// An empty from accepts every value, whatever to says; a from with an empty to accepts none. Only
// value is cut to its day, so "2024-05-31 23:10:00" still falls within a to of "2024-05-31"; the
// bounds must be plain days.
bool DayInRange(const std::string& value, const std::string& from, const std::string& to) {
  if (from.empty()) return true;
  const std::string day = value.substr(0, 10);
  return day >= from && day <= to;
}

// Whether the row answers the condition of the query it was asked by.
bool ReceptionRowMatches(const nlohmann::json& row, const nlohmann::json& condition) {
  if (!DayInRange(rtl::JsonStringMember(row, "cssjc"), rtl::JsonStringMember(condition, "cssjq"), rtl::JsonStringMember(condition, "cssjz"))) {
    return false;
  }
  if (!DayInRange(rtl::JsonStringMember(row, "jbsj"), rtl::JsonStringMember(condition, "jbsjq"), rtl::JsonStringMember(condition, "jbsjz"))) {
    return false;
  }
  // Pairs of the condition's key and the row's key, which differ for the agency code. An empty
  // wanted value sets no condition.
  for (const auto& [conditionKey, rowKey] : {std::pair{"sjcslx", "sjcslx"}, std::pair{"clzt", "clzt"},
                                             std::pair{"xm", "xm"}, std::pair{"zjlx", "zjlx"},
                                             std::pair{"zjhm", "zjhm"}, std::pair{"sbjbjgDm", "sbjbjg_dm"}}) {
    const std::string wanted = rtl::JsonStringMember(condition, conditionKey);
    if (!wanted.empty() && rtl::JsonStringMember(row, rowKey) != wanted) return false;
  }
  return true;
}

}  // namespace

// Replaces the data only: queries already started stay open and are answered from the new rows,
// and the recorded calls are kept.
void EmployeeReceptionService::Load(const nlohmann::json& member) {
  std::lock_guard lock(mutex_);
  insuranceReception_ = member.value("insuranceReception", nlohmann::json::object());
  registrationReception_ = member.value("registrationReception", nlohmann::json::object());
}

void EmployeeReceptionService::GetLastError(std::string& message) {
  std::lock_guard lock(mutex_);
  message = lastError_;
}

bool EmployeeReceptionService::StartYgcbxxReceptionQuery(std::string& handle, const std::string& startTime,
                                                const std::string& continuation) {
  std::lock_guard lock(mutex_);
  // Recorded before any check, so failed starts are listed too and use up a handle number: after
  // one failure the next handle is "YGCBXX-2".
  insuranceStarts_.push_back(startTime + "|" + continuation);
  lastError_ = insuranceReception_.value("startError", "");
  if (!lastError_.empty()) return false;
  ReceptionQuery query;
  query.month = startTime.substr(0, 7);
  query.pollsLeft = insuranceReception_.value("pendingPolls", 0);
  const nlohmann::json rows = MonthRows(insuranceReception_, query.month);
  // At first the offset moves to the first row not before startTime. With a continuation id the id
  // alone sets the offset, and startTime gives only the month.
  if (continuation.empty()) {
    while (query.offset < rows.size() && rtl::JsonStringMember(rows[query.offset], "cbcssjc") < startTime) ++query.offset;
  } else if (continuation.find_first_not_of("0123456789") == std::string::npos && continuation.size() < 10) {
    // The limit of nine digits keeps the number within what std::stoul can return, so it does not
    // throw.
    query.offset = std::stoul(continuation);
  } else {
    lastError_ = "无效的续查标识";
    return false;
  }
  handle = "YGCBXX-" + std::to_string(insuranceStarts_.size());
  insuranceQueries_[handle] = query;
  return true;
}

int32_t EmployeeReceptionService::PollYgcbxxReceptionQuery(const std::string& handle, nlohmann::json& batch) {
  std::lock_guard lock(mutex_);
  const auto found = insuranceQueries_.find(handle);
  lastError_ = insuranceReception_.value("pollError", "");
  if (found == insuranceQueries_.end() && lastError_.empty()) lastError_ = "查询不存在";
  // Returns before found is used, as it may be the end of the map here.
  if (!lastError_.empty()) return -1;
  ReceptionQuery& query = found->second;
  // With pendingPolls 2 the answers are 1, 1, then 0. The offset never moves, so a further poll
  // repeats the batch; the next one needs a new start with its "cbid".
  if (query.pollsLeft-- > 0) return 1;
  const nlohmann::json rows = MonthRows(insuranceReception_, query.month);
  // At least one row a batch, else a batchSize of 0 would return the same continuation id for
  // ever.
  const size_t size = std::max<size_t>(1, insuranceReception_.value("batchSize", 100u));
  // With 250 rows, offset 200 and size 100, end is 250: the batch holds 50 rows, "cbid" is "250"
  // and "cssjc" is empty, as no row follows.
  const size_t end = std::min(rows.size(), query.offset + size);
  batch = {{"cbjfxxList", nlohmann::json::array()},
           {"cbid", std::to_string(end)},
           {"cssjc", end < rows.size() ? rtl::JsonStringMember(rows[end], "cbcssjc") : std::string()}};
  for (size_t i = std::min(query.offset, end); i < end; ++i) batch["cbjfxxList"].push_back(rows[i]);
  return 0;
}

std::vector<std::string> EmployeeReceptionService::InsuranceReceptionStarts() const {
  std::lock_guard lock(mutex_);
  return insuranceStarts_;
}

bool EmployeeReceptionService::StartReceptionQuery(const nlohmann::json& condition, nlohmann::json& handle) {
  std::lock_guard lock(mutex_);
  registrationStarts_.push_back(condition);
  lastError_ = registrationReception_.value("startError", "");
  if (!lastError_.empty()) return false;
  const std::string serial = "YBQ" + std::to_string(registrationStarts_.size());
  registrationQueries_[serial] = condition;
  handle = {{"yblsh", serial}};
  return true;
}

int32_t EmployeeReceptionService::PollReceptionQuery(const nlohmann::json& handle, nlohmann::json& packages) {
  std::lock_guard lock(mutex_);
  lastError_ = registrationReception_.value("pollError", "");
  if (!lastError_.empty()) return -1;
  const std::string serial = handle.is_object() ? rtl::JsonStringMember(handle, "yblsh") : std::string();
  if (serial.empty()) {
    lastError_ = "查询不存在";
    return -1;
  }
  // Set at the first poll and not at the start, so a serial that was never started here also waits
  // its pending polls.
  if (!registrationPolls_.count(serial)) registrationPolls_[serial] = registrationReception_.value("pendingPolls", 0);
  if (registrationPolls_[serial]-- > 0) return 1;
  // The empty condition lets every row through in the download.
  if (!registrationQueries_.count(serial)) registrationQueries_[serial] = nlohmann::json::object();  // an earlier query
  packages = nlohmann::json::object();
  for (const auto& package : registrationReception_.value("packages", nlohmann::json::array())) {
    const std::string part = rtl::JsonStringMember(package, "part");
    if (part != "jcxx" && part != "cbxx") continue;
    nlohmann::json& info = packages[part];
    if (info.is_null()) info = {{"count", 0}, {"yblshList", nlohmann::json::array()}};
    // Counts the rows before any filtering, so a download can bring fewer. Packages of 3 and 2
    // rows in one part give a count of 5 and two serials.
    info["count"] = info["count"].get<int>() + static_cast<int>(package.value("rows", nlohmann::json::array()).size());
    info["yblshList"].push_back(rtl::JsonStringMember(package, "yblsh"));
  }
  lastCondition_ = registrationQueries_[serial];
  return 0;
}

bool EmployeeReceptionService::DownloadReceptionData(const nlohmann::json& serials, nlohmann::json& packages, void*) {
  std::lock_guard lock(mutex_);
  registrationDownloads_.push_back(serials);
  lastError_ = registrationReception_.value("downloadError", "");
  if (!lastError_.empty()) return false;
  packages = nlohmann::json::array();
  for (const auto& package : registrationReception_.value("packages", nlohmann::json::array())) {
    const std::string serial = rtl::JsonStringMember(package, "yblsh");
    // Serials that name no package are passed over; the answer follows the order of the packages,
    // not of serials.
    if (std::find(serials.begin(), serials.end(), serial) == serials.end()) continue;
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : package.value("rows", nlohmann::json::array())) {
      if (!row.is_object()) continue;
      // The stamps are set before the match, since the date ranges can only be compared with real
      // dates.
      nlohmann::json stamped = ThisMonth(row);
      if (ReceptionRowMatches(stamped, lastCondition_)) rows.push_back(std::move(stamped));
    }
    // A package whose rows were all filtered out is still answered, with empty data.
    packages.push_back({{"yblsh", serial}, {"data", rows}});
  }
  return true;
}

std::vector<nlohmann::json> EmployeeReceptionService::RegistrationReceptionStarts() const {
  std::lock_guard lock(mutex_);
  return registrationStarts_;
}

std::vector<nlohmann::json> EmployeeReceptionService::RegistrationDownloads() const {
  std::lock_guard lock(mutex_);
  return registrationDownloads_;
}

}  // namespace host
