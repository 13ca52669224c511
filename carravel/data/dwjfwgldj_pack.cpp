/*
 * Applies review results to the pack's records and to the table sb_dwjfwgldj. UpdateReviewResults
 * works out the new states with Reviewed, writes them in one transaction and changes the records
 * through ApplyTo only after the commit, so a failed write leaves the records as they were. The
 * pack also keeps a set of unit numbers, filled by GetKey and emptied by Clear.
 */
#include "carravel/data/dwjfwgldj_pack.h"

#include <nlohmann/json.hpp>

#include "carravel/data/dao_failure.h"
#include "carravel/data/dao_transaction.h"
#include "carravel/data/db_connection.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kUpdateReview[] = "update sb_dwjfwgldj set tjzt = ?, sbyy = ?, spzt = ?, spyj = ? where id = ?";

// A member as Boolean: true, or the text "true" in any case, or a non-zero number.
bool MemberBool(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  if (found->is_number()) return found->get<double>() != 0;
  // So the number 1 counts as true, but the text "1" does not.
  return found->is_string() && rtl::SameText(found->get<std::string>(), "true");
}

// The columns that a review result changes, as it leaves them.
struct Review {
  int32_t tjzt;
  std::string sbyy;
  std::string spzt;
  std::string spyj;

  // Moves the texts out, hence callable only on an rvalue: a Review is applied once.
  void ApplyTo(common::TDwjfwgldjRecord& record) && {
    record.tjzt = tjzt;
    record.sbyy = std::move(sbyy);
    record.spzt = std::move(spzt);
    record.spyj = std::move(spyj);
  }
};

// Starts from the record's present values, so a column the result does not touch is written back
// unchanged. With isOk true, spjg "1" and spyj "fine" it gives tjzt 3, spzt "1", spyj "fine" and
// the old sbyy; with isOk false and sbyy "x" it gives tjzt 3, spzt "2" and "x" in both sbyy and
// spyj.
Review Reviewed(const common::TDwjfwgldjRecord& record, const nlohmann::json& result) {
  Review review{record.tjzt, record.sbyy, record.spzt, record.spyj};
  if (MemberBool(result, "isOk")) {
    std::string spjg = rtl::JsonMemberText(result, "spjg");
    if (spjg != "0") {
      review.tjzt = 3;
      review.spzt = spjg;
      review.spyj = rtl::JsonMemberText(result, "spyj");
    } else {
      review.spzt = "0";
    }
  } else {
    review.spyj = rtl::JsonMemberText(result, "sbyy");
    review.sbyy = review.spyj;
    review.tjzt = 3;
    review.spzt = "2";
  }
  return review;
}

}  // namespace

std::string TDwjfwgldjDAOImp::GetKey(const common::TDwjfwgldjRecord& record) {
  // Making a key also records the unit number, so a key asked for a record outside the pack would
  // make UnitExists answer true for its unit.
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
  std::vector<std::pair<common::TDwjfwgldjRecord*, Review>> changes;
  for (bool more = First(); more; more = Next()) {
    common::TDwjfwgldjRecord& record = CurrentRecord();
    // Results that are not an object give no changes; the call then commits an empty transaction
    // and answers true.
    if (!results.is_object()) break;
    auto result = results.find(record.sqdh);
    if (result == results.end() || !result->is_object()) continue;
    changes.emplace_back(&record, Reviewed(record, *result));
  }
  First();
  try {
    rtl::ComPtr<host::IDBMechanism> connection = GetMainConnection();
    DaoTransaction transaction(*connection);
    for (const auto& [record, reviewed] : changes) {
      // Only a result with isOk true and spjg "0" leaves this value. It causes no update of the
      // table, but its record still takes the "0" after the commit.
      if (reviewed.spzt == "0") continue;
      connection->ExecSQLParams(kUpdateReview,
                                {reviewed.tjzt, reviewed.sbyy, reviewed.spzt, reviewed.spyj, record->id});
    }
    transaction.Commit();
  } catch (...) {
    lastError_ = ReportDaoFailure(ClassName(), "UpdateReviewResults", CurrentExceptionMessage());
    return false;
  }
  for (auto& [record, reviewed] : changes) std::move(reviewed).ApplyTo(*record);
  return true;
}

}  // namespace carravel
