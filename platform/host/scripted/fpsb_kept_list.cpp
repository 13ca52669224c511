// The stand-in's kept batched-declaration list: what was added last, filtered by a query's members and
// sorted by period start either way. Steps scripted for an operation answer instead.

#include <algorithm>

#include "host/scripted/fpsb_records.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_fpsb.h"

namespace host {

namespace {

nlohmann::json ListRows(IFpsbList* list) {
  nlohmann::json rows = nlohmann::json::array();
  if (list == nullptr) return rows;
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    nlohmann::json row;
    if (rtl::ComPtr<IFpsbRecord> record = list->GetRecord(i)) record->ToJson(row);
    rows.push_back(row.is_object() ? row : nlohmann::json::object());
  }
  return rows;
}

nlohmann::json QueryCondition(IFpsbQuery* query) {
  nlohmann::json condition = nlohmann::json::object();
  if (query != nullptr) query->GetCondition(condition);
  return condition;
}

// Text members must be equal when given; the period keeps rows starting no earlier and ending no later.
bool KeptRowMatches(const nlohmann::json& row, const nlohmann::json& condition) {
  for (const char* name : {"xm", "sfzjhm", "sfzjlxDm", "sbjbjgDm", "dwbh", "zsxmDm"}) {
    const std::string wanted = RowText(condition, name);
    if (!wanted.empty() && RowText(row, name) != wanted) return false;
  }
  const std::string from = RowText(condition, "ssqq");
  const std::string to = RowText(condition, "ssqz");
  if (!from.empty() && RowText(row, "ssqq") < from) return false;
  return to.empty() || RowText(row, "ssqz") <= to;
}

}  // namespace

nlohmann::json ScriptedFpsb::KeptRowsMatching(IFpsbQuery* query) const {
  const nlohmann::json condition = QueryCondition(query);
  nlohmann::json rows = nlohmann::json::array();
  for (const nlohmann::json& row : kept_) {
    if (KeptRowMatches(row, condition)) rows.push_back(row);
  }
  const bool ascending = !condition.contains("sort") || condition["sort"] != false;
  std::stable_sort(rows.begin(), rows.end(), [ascending](const nlohmann::json& a, const nlohmann::json& b) {
    return ascending ? RowText(a, "ssqq") < RowText(b, "ssqq") : RowText(b, "ssqq") < RowText(a, "ssqq");
  });
  return rows;
}

bool ScriptedFpsb::AddToFpsbList(IFpsbZgmxItems* lines, IProgressView* progress) {
  nlohmann::json rows = ListRows(lines);
  const nlohmann::json arguments = {rows.size(), PointerArgument(progress)};
  if (script_.Scripted("AddToFpsbList")) return script_.AnswerFlag("AddToFpsbList", arguments);
  script_.Record("AddToFpsbList", arguments);
  kept_ = std::move(rows);
  return true;
}

int32_t ScriptedFpsb::CountFpsbList(IFpsbQuery* query) {
  if (script_.Scripted("CountFpsbList")) return script_.AnswerNumber("CountFpsbList", {QueryCondition(query)});
  script_.Record("CountFpsbList", {QueryCondition(query)});
  return static_cast<int32_t>(KeptRowsMatching(query).size());
}

bool ScriptedFpsb::QueryFpsbList(IFpsbQuery* query, IFpsbItems* rows, IProgressView* progress) {
  const nlohmann::json arguments = {QueryCondition(query), PointerArgument(progress)};
  if (script_.Scripted("QueryFpsbList")) {
    ScriptStep step = script_.Answer("QueryFpsbList", arguments);
    const nlohmann::json& scripted = step.Out("rows");
    if (rows != nullptr && scripted.is_array()) {
      for (const auto& row : scripted) rows->Add(static_cast<IFpsbZgmxItem*>(rtl::MakeCom<FpsbRecord>(row).Get()));
    }
    return step.Succeeded();
  }
  script_.Record("QueryFpsbList", arguments);
  if (rows == nullptr) return false;
  for (const auto& row : KeptRowsMatching(query)) {
    rows->Add(static_cast<IFpsbZgmxItem*>(rtl::MakeCom<FpsbRecord>(row).Get()));
  }
  return true;
}

}  // namespace host
