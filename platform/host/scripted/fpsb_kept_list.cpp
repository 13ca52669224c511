// The stand-in's kept batched-declaration list: what was added last, filtered by a query's members and
// sorted by period start either way. Steps scripted for an operation answer instead.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/scripted/fpsb_records.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_fpsb.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// A null list gives an empty array. A record that is null or does not yield an object still takes
// its place as an empty object, so the row count stays equal to the list's.
nlohmann::json ListRows(IFpsbList* list) {
  nlohmann::json rows = nlohmann::json::array();
  if (list == nullptr) return rows;
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    nlohmann::json row;
    if (rtl::ComPtr<IFpsbRecord> record = list->GetRecord(i)) record->ToJson(row);
    rows.push_back(row.is_object() ? std::move(row) : nlohmann::json::object());
  }
  return rows;
}

nlohmann::json QueryCondition(IFpsbQuery* query) {
  nlohmann::json condition = nlohmann::json::object();
  if (query != nullptr) query->GetCondition(condition);
  return condition;
}

// Text members must be equal when given; the period keeps rows starting no earlier and ending no later.
// The query's members are read once, for every row.
class KeptRowFilter {
public:
  // Only wanted texts that are not empty are kept, so an empty query matches every row.
  explicit KeptRowFilter(const nlohmann::json& condition)
      : from_(rtl::JsonMemberText(condition, "ssqq")), to_(rtl::JsonMemberText(condition, "ssqz")) {
    for (const char* name : {"xm", "sfzjhm", "sfzjlxDm", "sbjbjgDm", "dwbh", "zsxmDm"}) {
      std::string wanted = rtl::JsonMemberText(condition, name);
      if (!wanted.empty()) equal_.emplace_back(name, std::move(wanted));
    }
  }

  bool Matches(const nlohmann::json& row) const {
    for (const auto& [name, wanted] : equal_) {
      if (rtl::JsonMemberText(row, name) != wanted) return false;
    }
    // Periods are compared as text, which is right only while both sides use one year-first,
    // fixed-width form: "2026-02" sorts before "2026-10", but "2026-2" would not.
    if (!from_.empty() && rtl::JsonMemberText(row, "ssqq") < from_) return false;
    return to_.empty() || rtl::JsonMemberText(row, "ssqz") <= to_;
  }

private:
  std::vector<std::pair<const char*, std::string>> equal_;
  std::string from_, to_;
};

}  // namespace

// Each row's period start is read once; the sort moves indexes, equal starts keeping the added order.
std::vector<size_t> ScriptedFpsb::KeptRowsMatching(IFpsbQuery* query) const {
  const nlohmann::json condition = QueryCondition(query);
  const KeptRowFilter filter(condition);
  std::vector<std::pair<std::string, size_t>> starts;
  starts.reserve(kept_->size());
  for (size_t index = 0; index < kept_->size(); ++index) {
    const nlohmann::json& row = (*kept_)[index];
    if (filter.Matches(row)) starts.emplace_back(rtl::JsonMemberText(row, "ssqq"), index);
  }
  // Only a JSON false turns the order round; a missing "sort" or any other value means ascending.
  // contains() has to come first, as [] on a const object must not be given a missing key.
  const bool ascending = !condition.contains("sort") || condition["sort"] != false;
  std::stable_sort(starts.begin(), starts.end(), [ascending](const auto& a, const auto& b) {
    // Descending swaps the operands instead of reversing the result, so that equal starts are not
    // turned round as well.
    return ascending ? a.first < b.first : b.first < a.first;
  });
  std::vector<size_t> order;
  order.reserve(starts.size());
  for (const auto& start : starts) order.push_back(start.second);
  return order;
}

bool ScriptedFpsb::AddToFpsbList(IFpsbZgmxItems* lines, IProgressView* progress) {
  // Read before the script is asked, because the row count is one of the recorded arguments in
  // either case.
  nlohmann::json rows = ListRows(lines);
  const nlohmann::json arguments = {rows.size(), PointerArgument(progress)};
  if (script_.Scripted("AddToFpsbList")) return script_.AnswerFlag("AddToFpsbList", arguments);
  script_.Record("AddToFpsbList", arguments);
  // A new array replaces the old one and is never merged into it. Records handed out by an earlier
  // query point into the old array and keep it alive, so it must not be changed in place.
  kept_ = std::make_shared<nlohmann::json>(std::move(rows));
  return true;
}

int32_t ScriptedFpsb::CountFpsbList(IFpsbQuery* query) {
  if (script_.Scripted("CountFpsbList")) return script_.AnswerNumber("CountFpsbList", {QueryCondition(query)});
  script_.Record("CountFpsbList", {QueryCondition(query)});
  // Uses the same selection as QueryFpsbList, so the count agrees with the rows that a query with
  // the same condition adds.
  return static_cast<int32_t>(KeptRowsMatching(query).size());
}

bool ScriptedFpsb::QueryFpsbList(IFpsbQuery* query, IFpsbItems* rows, IProgressView* progress) {
  const nlohmann::json arguments = {QueryCondition(query), PointerArgument(progress)};
  if (script_.Scripted("QueryFpsbList")) {
    ScriptStep step = script_.Answer("QueryFpsbList", arguments);
    const nlohmann::json& scripted = step.Out("rows");
    if (rows != nullptr && scripted.is_array()) {
      // FpsbRecord carries two record interfaces, and the cast names the one to pass. The
      // temporary pointer lasts only until Add returns, so the list has to hold its own reference,
      // as FpsbRecordList does.
      for (const auto& row : scripted) rows->Add(static_cast<IFpsbZgmxItem*>(rtl::MakeCom<FpsbRecord>(row).Get()));
    }
    return step.Succeeded();
  }
  script_.Record("QueryFpsbList", arguments);
  // The call is on record by now, even though nothing can be handed out without a list.
  if (rows == nullptr) return false;
  for (size_t index : KeptRowsMatching(query)) {
    // This pointer aims at one row but owns a share of the whole array, so the row outlives a
    // later AddToFpsbList and nothing is copied.
    const std::shared_ptr<const nlohmann::json> row(kept_, &(*kept_)[index]);
    rows->Add(static_cast<IFpsbZgmxItem*>(FpsbRecord::Sharing(row).Get()));
  }
  return true;
}

}  // namespace host
