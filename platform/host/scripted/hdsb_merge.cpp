// The declaration manager's rows-to-columns merge: the items of one row share unit, period, levy notice,
// tax office, agency, payment type and data source; within a row one group per insurance type and, in it,
// one detail group per second type code.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/scripted/item_text.h"
#include "host/scripted/scripted_hdsb_mgr.h"

namespace host {

namespace {

// Two items belong to one row when these eight texts are equal. The line break after each keeps
// neighbours apart: "1" and "12" would otherwise give the same key as "11" and "2".
std::string RowKey(IRcsbMx& item) {
  std::string key;
  for (auto getter : {&IRcsbMx::GetDwbh, &IRcsbMx::GetSsqq, &IRcsbMx::GetSsqz, &IRcsbMx::GetZjtzlsh,
                      &IRcsbMx::GetSwjgDm, &IRcsbMx::GetSbjbjgDm, &IRcsbMx::GetJhsx, &IRcsbMx::GetSjly}) {
    key += MxText(item, getter) + '\n';
  }
  return key;
}

// The object of the array whose member has that value, appended when there is none.
nlohmann::json& FindOrAppend(nlohmann::json& array, const char* name, const std::string& value, nlohmann::json fresh) {
  // The search is linear and keeps first-seen order. The reference returned holds only until
  // something more is appended to the same array.
  for (nlohmann::json& element : array) {
    if (element[name] == value) return element;
  }
  array.push_back(std::move(fresh));
  return array.back();
}

nlohmann::json NewRow(IRcsbMx& item) {
  return {{"dwsbbm", MxText(item, &IRcsbMx::GetDwbh)},       {"zjtzlsh", MxText(item, &IRcsbMx::GetZjtzlsh)},
          {"zjyxrq", MxText(item, &IRcsbMx::GetZjyxrq)},     {"ssqq", MxText(item, &IRcsbMx::GetSsqq)},
          {"ssqz", MxText(item, &IRcsbMx::GetSsqz)},         {"sjly", MxText(item, &IRcsbMx::GetSjly)},
          {"jhsx", MxText(item, &IRcsbMx::GetJhsx)},         {"swjgdm", MxText(item, &IRcsbMx::GetSwjgDm)},
          {"sbjbjgdm", MxText(item, &IRcsbMx::GetSbjbjgDm)}, {"MergeText", MxText(item, &IRcsbMx::GetMergeText)},
          {"yjfehj", 0.0},                                 {"hdmxCount", 0},
          {"rows", 1},                                     {"xzlxgroup", nlohmann::json::array()}};
}

// The rate is that of the group's first item; later items add to the sums but do not change it.
nlohmann::json NewDetailGroup(IRcsbMx& item, const std::string& sylx) {
  return {{"sylxdm", sylx},     {"jfjshj", 0.0},     {"zrs", 0},           {"fl", item.GetFl()},
          {"yjfehj", 0.0},      {"sfyrymx", false},  {"sfyxzrymx", true},  {"mxlist", nlohmann::json::array()}};
}

void AddToDetailGroup(nlohmann::json& group, IRcsbMx& item, int32_t index) {
  group["jfjshj"] = group["jfjshj"].get<double>() + item.GetJfjs();
  // A negative head count is taken as 0, so it cannot lower the group's total.
  group["zrs"] = group["zrs"].get<int>() + std::max(item.GetJfrs(), 0);
  group["yjfehj"] = group["yjfehj"].get<double>() + item.GetZje();
  if (item.GetHasZgmx()) {
    group["sfyrymx"] = true;
    // Starts true and stays so only while each item with person details has them downloaded; one
    // that has not turns it off for the group.
    if (!item.GetZgmxDownloaded()) group["sfyxzrymx"] = false;
  }
  // The index is the item's position in the list given to MergeByXzlx, so it is good only for that
  // list in that order.
  group["mxlist"].push_back(index);
}

void AddToRow(nlohmann::json& row, IRcsbMx& item, int32_t index) {
  const std::string xzlx = MxText(item, &IRcsbMx::GetXzlxDm);
  const std::string sylx = MxText(item, &IRcsbMx::GetSylxDm);
  row["yjfehj"] = row["yjfehj"].get<double>() + item.GetZje();
  row["hdmxCount"] = row["hdmxCount"].get<int>() + 1;
  // The reference stays good through the lines below, because they append to arrays inside this
  // type and not to xzlxgroup.
  nlohmann::json& type = FindOrAppend(row["xzlxgroup"], "xzlxdm", xzlx,
                                {{"xzlxdm", xzlx}, {"yjfehj", 0.0}, {"mxgroup", nlohmann::json::array()},
                                 {"mxlist", nlohmann::json::array()}});
  type["yjfehj"] = type["yjfehj"].get<double>() + item.GetZje();
  type["mxlist"].push_back(index);
  AddToDetailGroup(FindOrAppend(type["mxgroup"], "sylxdm", sylx, NewDetailGroup(item, sylx)), item, index);
  const int details = static_cast<int>(type["mxgroup"].size());
  // The row is as high as its fullest insurance type: with two detail groups in one type and three
  // in another, "rows" is 3.
  row["rows"] = std::max(row["rows"].get<int>(), details);
}

}  // namespace

// A failing step ends the call with merged untouched, and a step holding "merged" is answered as
// it stands. Otherwise the merge is worked out from the items, a null list giving empty columns
// and rows.
bool ScriptedHdsbMgr::MergeByXzlx(IRcsbMxItems* items, nlohmann::json& merged) {
  ScriptStep step = script_.Answer("MergeByXzlx", {items != nullptr ? nlohmann::json(items->GetCount()) : nlohmann::json()});
  if (!step.Succeeded()) return false;
  if (!step.Out("merged").is_null()) {
    merged = step.Out("merged");
    return true;
  }
  merged = {{"collist", nlohmann::json::array()}, {"rowlist", nlohmann::json::array()}};
  std::map<std::string, size_t> rowOfKey;
  const int32_t count = items != nullptr ? items->GetCount() : 0;
  for (int32_t index = 0; index < count; ++index) {
    rtl::ComPtr<IRcsbMx> item = items->GetItem(index);
    const std::string xzlx = MxText(*item, &IRcsbMx::GetXzlxDm);
    // The items before this one are already in merged, so a caller must not use it after false.
    if (xzlx.empty()) {
      script_.SetLastError("险种类型未配置");
      return false;
    }
    FindOrAppend(merged["collist"], "xzlxdm", xzlx, {{"xzlxdm", xzlx}});
    // The current row count is the index a new row will get, so the row must be appended at once.
    // Items with keys A, B, A go to rows 0, 1, 0. Indexes are kept because appending can move the
    // rows in memory.
    auto [found, added] = rowOfKey.emplace(RowKey(*item), merged["rowlist"].size());
    if (added) merged["rowlist"].push_back(NewRow(*item));
    AddToRow(merged["rowlist"][found->second], *item, index);
  }
  return true;
}

}  // namespace host
