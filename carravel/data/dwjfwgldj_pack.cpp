#include "carravel/data/dwjfwgldj_pack.h"

#include "carravel/data/dao_failure.h"
#include "carravel/data/db_connection.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kUpdateReview[] = "update sb_dwjfwgldj set tjzt = ?, sbyy = ?, spzt = ?, spyj = ? where id = ?";

// A member as text: strings as they are, other scalars in their JSON form, null or missing as "".
std::string MemberText(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end() || found->is_null()) return "";
  return found->is_string() ? found->get<std::string>() : found->dump();
}

// A member as Boolean: true, or the text "true" in any case, or a non-zero number.
bool MemberBool(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  if (found->is_number()) return found->get<double>() != 0;
  return found->is_string() && rtl::SameText(found->get<std::string>(), "true");
}

// The record as its review result leaves it.
common::TDwjfwgldjRecord Reviewed(common::TDwjfwgldjRecord record, const nlohmann::json& result) {
  if (MemberBool(result, "isOk")) {
    std::string spjg = MemberText(result, "spjg");
    if (spjg != "0") {
      record.tjzt = 3;
      record.spzt = spjg;
      record.spyj = MemberText(result, "spyj");
    } else {
      record.spzt = "0";
    }
  } else {
    record.spyj = MemberText(result, "sbyy");
    record.sbyy = record.spyj;
    record.tjzt = 3;
    record.spzt = "2";
  }
  return record;
}

}  // namespace

std::string TDwjfwgldjDAOImp::GetKey(const common::TDwjfwgldjRecord& record) {
  units_.insert(record.dwbh);
  return record.dwbh + "_" + record.sbjbjg;
}

void TDwjfwgldjDAOImp::Clear() {
  TBasePackDataImp::Clear();
  units_.clear();
}

const std::vector<common::TSubmittedApplication>& TDwjfwgldjDAOImp::GetSubmittedList() {
  submitted_.clear();
  for (bool more = First(); more; more = Next()) {
    const common::TDwjfwgldjRecord& record = CurrentRecord();
    if (record.tjzt == 1) submitted_.push_back({record.sqdh, &record});
  }
  return submitted_;
}

bool TDwjfwgldjDAOImp::UpdateReviewResults(const nlohmann::json& results) {
  lastError_.clear();
  // The new states are worked out first and given to the records only once the table has them.
  std::vector<std::pair<common::TDwjfwgldjRecord*, common::TDwjfwgldjRecord>> changes;
  for (bool more = First(); more; more = Next()) {
    common::TDwjfwgldjRecord& record = CurrentRecord();
    if (!results.is_object()) break;
    auto result = results.find(record.sqdh);
    if (result == results.end() || !result->is_object()) continue;
    changes.emplace_back(&record, Reviewed(record, *result));
  }
  First();
  rtl::ComPtr<host::IDBMechanism> connection;
  try {
    connection = GetMainConnection();
    connection->BeginTransaction();
    for (const auto& [record, reviewed] : changes) {
      if (reviewed.spzt == "0") continue;
      connection->ExecSQLParams(kUpdateReview,
                                {reviewed.tjzt, reviewed.sbyy, reviewed.spzt, reviewed.spyj, reviewed.id});
    }
    connection->CommitTransaction();
  } catch (...) {
    lastError_ = ReportDaoFailure(ClassName(), "UpdateReviewResults", CurrentExceptionMessage());
    RollbackQuietly(connection.Get());
    return false;
  }
  for (auto& [record, reviewed] : changes) *record = reviewed;
  return true;
}

}  // namespace carravel
