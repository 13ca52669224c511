/*
 * Plays the declaration manager from two sources: data that Load keeps as live objects, and
 * scripted steps. Some operations record the call and then work on items_ or records_, so their
 * answers follow from that data; the others pass their arguments to script_ and return the step's
 * flag, number or out value. Item lists handed out are new, but the items in them are the objects
 * the manager holds, so a change made through one list shows in the next. Start operations give an
 * identifier that the matching Poll takes back as a plain argument.
 */
#include "host/scripted/scripted_hdsb_mgr.h"

#include <algorithm>
#include <set>

#include "host/rcsb_mx_items.h"
#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// An item list is recorded by its size.
nlohmann::json ItemsArgument(IRcsbMxItems* items) {
  return items == nullptr ? nlohmann::json() : nlohmann::json(items->GetCount());
}

// One entry a group, in order: groups of two items, of none and a null one give [2, 0, null].
nlohmann::json GroupsArgument(const RcsbMxGroups& groups) {
  nlohmann::json sizes = nlohmann::json::array();
  for (const auto& group : groups) sizes.push_back(ItemsArgument(group.Get()));
  return sizes;
}

// Turns an out-parameter getter into a return value, so one loop can read whichever member the
// caller names. The item must not be null.
std::string ItemText(IRcsbMx* item, void (IRcsbMx::*getter)(std::string&)) {
  std::string text;
  (item->*getter)(text);
  return text;
}

bool CriterionMatches(const std::string& criterion, const std::string& value) {
  return criterion.empty() || criterion == value;
}

// A condition that is not an object, or has no members, matches every record. Otherwise all its
// members must agree, and both sides are turned into texts before they are compared.
bool FieldsMatch(const nlohmann::json& fields, const nlohmann::json& condition) {
  if (!condition.is_object()) return true;
  return std::all_of(condition.items().begin(), condition.items().end(), [&fields](const auto& member) {
    const std::string wanted = rtl::JsonValueText(member.value());
    return rtl::JsonMemberText(fields, member.key().c_str()) == wanted;
  });
}

const std::set<std::string> kDataMembers = {"items", "records", "item", "sbjl", "pkqc"};

}  // namespace

// Both scripts get the same journal. itemScript_ is one object shared by the items MakeItem
// creates, so steps loaded into it later reach items that already exist.
ScriptedHdsbMgr::ScriptedHdsbMgr(std::shared_ptr<CallJournal> journal)
    : script_("IHdsbMgr", journal), itemScript_(std::make_shared<ScriptedOperations>("IRcsbMx", journal)) {}

rtl::ComPtr<ScriptedRcsbMx> ScriptedHdsbMgr::MakeItem(nlohmann::json row) {
  return rtl::MakeCom<ScriptedRcsbMx>(std::move(row), itemScript_);
}

void ScriptedHdsbMgr::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, kDataMembers);
  if (auto itemScript = member.find("item"); itemScript != member.end()) {
    itemScript_->Load(*itemScript, memberPath + ".item", {});
  }
  if (auto items = member.find("items"); items != member.end()) {
    RequireArrayOfObjects(*items, memberPath + ".items");
    // Cleared only after the check, so a wrong member leaves the old items in place.
    items_.clear();
    for (const auto& row : *items) items_.push_back(MakeItem(row));
  }
  LoadSbjl(member, memberPath);
  if (auto pkqc = member.find("pkqc"); pkqc != member.end()) {
    RequireArrayOfObjects(*pkqc, memberPath + ".pkqc");
    pkqc_.assign(pkqc->begin(), pkqc->end());
  }
  if (auto records = member.find("records"); records != member.end()) {
    RequireArrayOfObjects(*records, memberPath + ".records");
    records_.clear();
    for (size_t index = 0; index < records->size(); ++index) {
      const std::string path = memberPath + ".records[" + std::to_string(index) + "]";
      StoredRecord record{(*records)[index], {}};
      // The rows are kept apart as item objects, so the copy drops them here and they are read
      // from the original object below.
      record.fields.erase("items");
      if (auto rows = (*records)[index].find("items"); rows != (*records)[index].end()) {
        RequireArrayOfObjects(*rows, path + ".items");
        // Each row is taken by value, because "recordNo" is written into it and the scenario JSON
        // is const; a "recordNo" the row brought along is replaced.
        for (nlohmann::json row : *rows) {
          row["recordNo"] = rtl::JsonMemberText(record.fields, "id");
          record.items.push_back(MakeItem(std::move(row)));
        }
      }
      records_.push_back(std::move(record));
    }
  }
}

bool ScriptedHdsbMgr::PrepareWorkData() { return script_.AnswerFlag("PrepareWorkData", nlohmann::json::array()); }
void ScriptedHdsbMgr::ReleaseWorkData() { script_.Answer("ReleaseWorkData", nlohmann::json::array()); }
void ScriptedHdsbMgr::GetErrorText(std::string& text) { text = script_.LastError(); }

int32_t ScriptedHdsbMgr::DownloadUndeclaredItems(int32_t sbms, IProgressView* progress, int32_t amount, bool jjdwkz,
                                                 int32_t reserved1, int32_t reserved2, bool currentMonth) {
  return script_.AnswerNumber("DownloadUndeclaredItems",
                              {sbms, PointerArgument(progress), amount, jjdwkz, reserved1, reserved2, currentMonth});
}

void ScriptedHdsbMgr::LoadUndeclaredItems(rtl::ComPtr<IRcsbMxItems>& items, const std::string& sbjbjgDm,
                                          const std::string& dwbh, const std::string& ssqq, const std::string& sjly,
                                          const std::string& jhsx, const std::string& tslbxx,
                                          const std::string& zjtzlsh, const std::string& ssqz) {
  script_.Record("LoadUndeclaredItems", {sbjbjgDm, dwbh, ssqq, sjly, jhsx, tslbxx, zjtzlsh, ssqz});
  auto found = rtl::MakeCom<RcsbMxItems>();
  for (const auto& item : items_) {
    IRcsbMx* mx = item.Get();
    // All eight criteria must hold: with dwbh "D1" and the rest empty, each item whose dwbh is
    // "D1" is added, whatever its other members.
    if (CriterionMatches(sbjbjgDm, ItemText(mx, &IRcsbMx::GetSbjbjgDm)) &&
        CriterionMatches(dwbh, ItemText(mx, &IRcsbMx::GetDwbh)) &&
        CriterionMatches(ssqq, ItemText(mx, &IRcsbMx::GetSsqq)) &&
        CriterionMatches(sjly, ItemText(mx, &IRcsbMx::GetSjly)) &&
        CriterionMatches(jhsx, ItemText(mx, &IRcsbMx::GetJhsx)) &&
        CriterionMatches(tslbxx, ItemText(mx, &IRcsbMx::GetTslbxx)) &&
        CriterionMatches(zjtzlsh, ItemText(mx, &IRcsbMx::GetZjtzlsh)) &&
        CriterionMatches(ssqz, ItemText(mx, &IRcsbMx::GetSsqz))) {
      found->Add(mx);
    }
  }
  items = found;
}

// The set only detects repeats; the order comes from items_. Values "B", "A", "B" give
// "B\r\nA\r\n": the last line is ended too, and empty values are left out.
std::string ScriptedHdsbMgr::DistinctLines(void (IRcsbMx::*getter)(std::string&)) const {
  std::set<std::string> seen;
  std::string text;
  for (const auto& item : items_) {
    std::string value = ItemText(item.Get(), getter);
    if (!value.empty() && seen.insert(value).second) text += value + "\r\n";
  }
  return text;
}

void ScriptedHdsbMgr::GetSsqList(std::string& text) {
  script_.Record("GetSsqList", nlohmann::json::array());
  text = DistinctLines(&IRcsbMx::GetSsqq);
}

void ScriptedHdsbMgr::GetZjtzlshList(std::string& text) {
  script_.Record("GetZjtzlshList", nlohmann::json::array());
  text = DistinctLines(&IRcsbMx::GetZjtzlsh);
}

void ScriptedHdsbMgr::GetSjlyList(std::string& text) {
  script_.Record("GetSjlyList", nlohmann::json::array());
  text = DistinctLines(&IRcsbMx::GetSjly);
}

void ScriptedHdsbMgr::SortBySsq(IRcsbMxItems* items, bool ascending) {
  // Recorded before the null check, so a call without a list is journaled as well.
  script_.Record("SortBySsq", {ItemsArgument(items), ascending});
  if (items == nullptr) return;
  // Each item's period is read once, not at every comparison; the order is sorted, not the items.
  std::vector<rtl::ComPtr<IRcsbMx>> kept;
  std::vector<std::string> periods;
  for (int32_t index = 0; index < items->GetCount(); ++index) {
    kept.push_back(items->GetItem(index));
    periods.push_back(ItemText(kept.back().Get(), &IRcsbMx::GetSsqq));
  }
  // Descending swaps the operands instead of negating the result, so equal periods are not before
  // each other either way, as the sort algorithms require.
  const auto before = [ascending](const std::string& left, const std::string& right) {
    return ascending ? left < right : right < left;
  };
  // Items shown again in the order they are in (a view refreshed) stay as they are.
  if (std::is_sorted(periods.begin(), periods.end(), before)) return;
  // Positions are sorted so that periods and kept stay aligned: ascending, the periods "03", "01",
  // "02" give the order 1, 2, 0.
  std::vector<size_t> order(kept.size());
  for (size_t index = 0; index < order.size(); ++index) order[index] = index;
  // Stable, so items of one period keep their relative order in both directions.
  std::stable_sort(order.begin(), order.end(),
                   [&before, &periods](size_t left, size_t right) { return before(periods[left], periods[right]); });
  // kept holds a reference to each item, which keeps them alive while the list is empty.
  items->Clear();
  for (size_t index : order) items->Add(kept[index].Get());
}

bool ScriptedHdsbMgr::CheckSbxx(const RcsbMxGroups& groups) {
  return script_.AnswerFlag("CheckSbxx", {GroupsArgument(groups)});
}

bool ScriptedHdsbMgr::HasZgmx() { return script_.AnswerFlag("HasZgmx", nlohmann::json::array()); }
bool ScriptedHdsbMgr::IsAllZgmxDownloaded() {
  return script_.AnswerFlag("IsAllZgmxDownloaded", nlohmann::json::array());
}

void ScriptedHdsbMgr::GetZgmxTasks(rtl::ComPtr<IRcsbMxItems>& items) {
  script_.Record("GetZgmxTasks", nlohmann::json::array());
  auto tasks = rtl::MakeCom<RcsbMxItems>();
  for (const auto& item : items_) {
    // Both flags are read anew on each call, so an item drops out of the next list once it reports
    // its download as done.
    if (item->GetHasZgmx() && !item->GetZgmxDownloaded()) tasks->Add(item.Get());
  }
  items = tasks;
}

bool ScriptedHdsbMgr::BeginRecordZgmx(const std::string& yzpzxh, const std::string& sblsh, const std::string& mxKey,
                                      std::string& requestId) {
  return script_.AnswerText("BeginRecordZgmx", {yzpzxh, sblsh, mxKey}, "requestId", requestId);
}
int32_t ScriptedHdsbMgr::PollRecordZgmx(const std::string& requestId, const std::string& taskKey, int32_t recordNo,
                                        int32_t& count) {
  ScriptStep step = script_.Answer("PollRecordZgmx", {requestId, taskKey, recordNo});
  const nlohmann::json& persons = step.Out("count");
  // Written on each call: a value that is not an integer gives 0, so the caller does not keep the
  // count of an earlier poll. The return value is the step's number, independent of it.
  count = persons.is_number_integer() ? persons.get<int32_t>() : 0;
  return step.Number();
}
void ScriptedHdsbMgr::NewZgmxQuery(nlohmann::json& query) {
  // Emptied first, so members of an earlier query are gone before the script is asked. The flag
  // AnswerJson returns is dropped, as this operation has no result.
  query = nlohmann::json::object();
  script_.AnswerJson("NewZgmxQuery", nlohmann::json::array(), "query", query);
}
bool ScriptedHdsbMgr::QueryZgmx(const nlohmann::json& query, nlohmann::json& rows) {
  return script_.AnswerJson("QueryZgmx", {query}, "rows", rows);
}
bool ScriptedHdsbMgr::ExportZgmx(const std::string& file, const nlohmann::json& data) {
  return script_.AnswerFlag("ExportZgmx", {file, data});
}

bool ScriptedHdsbMgr::StartCfsbJk(const std::vector<std::string>& itemKeys, std::string& taskId, int32_t kind) {
  return script_.AnswerText("StartCfsbJk", {itemKeys, kind}, "taskId", taskId);
}
int32_t ScriptedHdsbMgr::PollCfsbJk(const std::string& taskId, nlohmann::json& duplicates) {
  ScriptStep step = script_.Answer("PollCfsbJk", {taskId});
  OutJson(step, "duplicates", duplicates);
  return step.Number();
}
bool ScriptedHdsbMgr::QuerySbqxRules(const nlohmann::json& queries, nlohmann::json& rules) {
  return script_.AnswerJson("QuerySbqxRules", {queries}, "rules", rules);
}
bool ScriptedHdsbMgr::QueryKdjye(const std::string& swjgDm, std::string& enabled, std::vector<std::string>& balances,
                                 nlohmann::json& balancesJson) {
  ScriptStep step = script_.Answer("QueryKdjye", {swjgDm});
  OutText(step, "enabled", enabled);
  // "balances" and "balancesJson" are separate out values; nothing here derives one from the
  // other, so a step has to supply both when a caller reads both.
  OutCodes(step, "balances", balances);
  OutJson(step, "balancesJson", balancesJson);
  return step.Succeeded();
}

bool ScriptedHdsbMgr::SyncSbjl(const std::string& sbrqq, const std::string& sbrqz, IProgressView* progress,
                               int32_t amount, const std::string& ssqq, const std::string& ssqz) {
  // Leaves records_ unchanged, so a sync does not alter what QueryRecords finds.
  return script_.AnswerFlag("SyncSbjl", {sbrqq, sbrqz, PointerArgument(progress), amount, ssqq, ssqz});
}

bool ScriptedHdsbMgr::QueryRecords(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                                   int32_t size) {
  script_.Record("QueryRecords", {condition, page, size});
  nlohmann::json matching = nlohmann::json::array();
  for (const StoredRecord& record : records_) {
    if (FieldsMatch(record.fields, condition)) matching.push_back(record.fields);
  }
  records = nlohmann::json::array();
  // page from 1; -1, -1 gives all
  size_t first = page >= 1 && size >= 1 ? static_cast<size_t>(page - 1) * static_cast<size_t>(size) : 0;
  // With five matches, page 2 of size 2 gives first 2 and count 2, so indexes 2 and 3; page 3
  // gives index 4 alone and page 4 an empty array, still with true. Without paging count is the
  // number of matches, so the bound covers them all.
  size_t count = page >= 1 && size >= 1 ? static_cast<size_t>(size) : matching.size();
  for (size_t index = first; index < matching.size() && index < first + count; ++index)
    records.push_back(matching[index]);
  return true;
}

bool ScriptedHdsbMgr::QuerySbjlByCondition(const nlohmann::json& condition, nlohmann::json& records) {
  // Unlike QueryRecords this does not filter records_; the rows are the step's.
  return script_.AnswerJson("QuerySbjlByCondition", {condition}, "records", records);
}

bool ScriptedHdsbMgr::LoadRecordItems(const std::string& recordId, rtl::ComPtr<IRcsbMxItems>& items) {
  script_.Record("LoadRecordItems", {recordId});
  auto found = std::find_if(records_.begin(), records_.end(), [&recordId](const StoredRecord& record) {
    return rtl::JsonMemberText(record.fields, "id") == recordId || rtl::JsonMemberText(record.fields, "ID") == recordId;
  });
  auto list = rtl::MakeCom<RcsbMxItems>();
  // Handed out before the lookup is judged, so an unknown ID leaves the caller an empty list and
  // not a stale one.
  items = list;
  if (found == records_.end()) {
    // Stored as the script's last error, where GetErrorText reads it after the false result.
    script_.SetLastError("申报记录不存在");
    return false;
  }
  for (const auto& item : found->items) list->Add(item.Get());
  return true;
}

bool ScriptedHdsbMgr::GetJkztCxList(nlohmann::json& records) {
  return script_.AnswerJson("GetJkztCxList", nlohmann::json::array(), "records", records);
}
bool ScriptedHdsbMgr::UpdateJkzt(const std::string& yzpzxh, const nlohmann::json& result) {
  return script_.AnswerFlag("UpdateJkzt", {yzpzxh, result});
}
bool ScriptedHdsbMgr::GetDzztCxList(nlohmann::json& keys) {
  return script_.AnswerJson("GetDzztCxList", nlohmann::json::array(), "keys", keys);
}
bool ScriptedHdsbMgr::StartDzztCx(const std::string& reserved1, const std::string& reserved2, const std::string& key,
                                  std::string& taskId) {
  return script_.AnswerText("StartDzztCx", {reserved1, reserved2, key}, "taskId", taskId);
}
int32_t ScriptedHdsbMgr::PollDzztCx(const std::string& taskId, const std::string& key, int32_t store) {
  return script_.AnswerNumber("PollDzztCx", {taskId, key, store});
}
bool ScriptedHdsbMgr::GetYzmxList(const std::string& sbrqq, const std::string& sbrqz, nlohmann::json& rows) {
  return script_.AnswerJson("GetYzmxList", {sbrqq, sbrqz}, "rows", rows);
}
bool ScriptedHdsbMgr::FillQfxxFromSbjl(nlohmann::json& arrears) {
  // arrears is argument and result at once: the out value of the same name comes back in the same
  // reference.
  return script_.AnswerJson("FillQfxxFromSbjl", {arrears}, "arrears", arrears);
}
int32_t ScriptedHdsbMgr::CountZgfpsbMx(const nlohmann::json& condition) {
  return script_.AnswerNumber("CountZgfpsbMx", {condition});
}
bool ScriptedHdsbMgr::LoadZgfpsbMx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) {
  return script_.AnswerJson("LoadZgfpsbMx", {condition, page, size}, "rows", rows);
}


// Only the script is asked; items_, records_ and the other kept data stay as they are.
void ScriptedHdsbMgr::ResetForCompany() { script_.Answer("ResetForCompany", nlohmann::json::array()); }
bool ScriptedHdsbMgr::StartAssessedTotals(std::string& token, void* reserved) {
  return script_.AnswerText("StartAssessedTotals", {PointerArgument(reserved)}, "token", token);
}
int32_t ScriptedHdsbMgr::PollAssessedTotals(const std::string& token, int32_t reserved1, int32_t reserved2) {
  return script_.AnswerNumber("PollAssessedTotals", {token, reserved1, reserved2});
}
bool ScriptedHdsbMgr::StartDeductionList(const std::string& lastMonth, const std::string& thisMonth,
                                         std::string& token) {
  // The token is the step's out text. PollDeductionList hands it to the script without comparing
  // it with the one given out here, so a test must script both operations to agree.
  return script_.AnswerText("StartDeductionList", {lastMonth, thisMonth}, "token", token);
}
int32_t ScriptedHdsbMgr::PollDeductionList(const std::string& token) {
  return script_.AnswerNumber("PollDeductionList", {token});
}

}  // namespace host
