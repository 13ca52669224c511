/*
 * Holds two JSON arrays of items: the seeded list from the scenario data and the kept list that
 * the reads work on. Loading empties the kept list, so Distinct and Query find nothing until
 * Download copies the seeded items over. RemoveDeclared works on both lists, because a later
 * Download would otherwise bring a declared item back.
 */
#include "host/scripted/cjdw_due_items.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

void CjdwDueItems::Load(const nlohmann::json& member, const std::string& memberPath) {
  auto items = member.find("dueItems");
  if (items == member.end()) return;
  RequireArrayOfObjects(*items, memberPath + ".dueItems");
  seeded_ = *items;
  kept_ = nlohmann::json::array();
}

int32_t CjdwDueItems::Download() {
  kept_ = seeded_;
  return static_cast<int32_t>(kept_.size());
}

nlohmann::json CjdwDueItems::Distinct(const char* key) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& item : kept_) {
    const std::string text = rtl::JsonMemberText(item, key);
    // The linear search keeps the order of first appearance: texts B, A, B give [B, A].
    if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
  }
  return list;
}

void CjdwDueItems::RemoveDeclared(const nlohmann::json& items) {
  if (!items.is_array()) return;
  for (const auto& item : items) {
    // One declared item removes at most one equal object per list, so of two identical due items
    // one stays.
    for (nlohmann::json* list : {&seeded_, &kept_}) {
      auto found = std::find(list->begin(), list->end(), item);
      if (found != list->end()) list->erase(found);
    }
  }
}

nlohmann::json CjdwDueItems::Query(const std::string& dwsbbm, const std::string& sbjbjgDm, const std::string& gcxmId,
                                   const std::string& zjtzlsh) const {
  const std::vector<std::pair<const char*, const std::string*>> filters = {
      {"dwsbbm", &dwsbbm}, {"sbjbjgDm", &sbjbjgDm}, {"gcxmId", &gcxmId}, {"zjtzlsh", &zjtzlsh}};
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : kept_) {
    bool matches = true;
    // An empty filter value passes each item, so four empty texts return the whole kept list.
    for (const auto& [key, value] : filters) matches = matches && (value->empty() || rtl::JsonMemberText(item, key) == *value);
    if (matches) items.push_back(item);
  }
  return items;
}

}  // namespace host
