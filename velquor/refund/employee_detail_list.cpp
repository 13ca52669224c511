/*
 * Maintains a list of employee entries: merging newly chosen ones, ordering them, and checking an
 * agency's setting for the leaver source. Merging relies on a key that depends on the row kind;
 * old entries whose key was chosen again are removed before the chosen ones are appended.
 */
#include "velquor/refund/employee_detail_list.h"

#include <set>

#include "common/common_utils.h"
#include "rtl/strings.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/zgdjxx_grid_cells.h"

namespace velquor {

namespace {

// Lists the same kinds as the cases in EmployeeDetailKey; the two must change together, or the
// merge reuses the previous key for a kind that has its own.
bool KindHasKey(int32_t kind) { return (kind >= 10 && kind <= 14) || kind == 21 || kind == 22; }

std::string Joined(const nlohmann::json& entry, std::initializer_list<const char*> paths) {
  std::string key;
  for (const char* path : paths) key += RefundPathText(entry, path);
  return key;
}

}  // namespace

std::string EmployeeDetailKey(const nlohmann::json& entry) {
  switch (ZgdjxxRowKind(entry)) {
    case 10: case 11: case 13: return RefundPathText(entry, "id");
    case 12: case 14: return RefundPathText(entry, "f10418.ydtlyuuid");
    case 21: return Joined(entry, {"djxh", "fkssqq", "fkssqz", "zsxmDm"});
    case 22: return Joined(entry, {"zszd.djxh", "f10287.skssqq", "f10287.skssqz", "f10287.zsxmDm"});
    default: return "";
  }
}

void MergeEmployeeDetails(nlohmann::json& list, const nlohmann::json& chosen, bool replaceAll) {
  if (!chosen.is_array()) return;
  // A list that is not an array yet, such as null, is simply replaced, so the first addition needs
  // no setup.
  if (replaceAll || !list.is_array()) {
    list = chosen;
    return;
  }
  // A kind without a key of its own takes the previous entry's. An empty key replaces nothing, so that
  // entries without keys are never dropped together.
  std::set<std::string> keys;
  std::string key;
  for (const auto& entry : chosen) {
    if (KindHasKey(ZgdjxxRowKind(entry))) key = EmployeeDetailKey(entry);
    if (!key.empty()) keys.insert(key);
  }
  // Runs backwards, so that erasing an entry does not shift those still to be visited.
  for (size_t i = list.size(); i-- > 0;) {
    if (keys.contains(EmployeeDetailKey(list[i]))) list.erase(i);
  }
  // Chosen entries are not compared with one another, so two with the same key both end up in the
  // list.
  for (const auto& entry : chosen) list.push_back(entry);
}

void SortEmployeeDetails(nlohmann::json& list) {
  // The less important order comes first, because the second pass decides the final one.
  common::TCommonUtils::QuickSortJsonArray(list, {"yzpzxh", "yzmxxh", "skzlDm"}, true);
  common::TCommonUtils::QuickSortJsonArray(list, {"grdjxh", "skssqq", "skssqz"}, false);
}

bool LeaverSourceAllowed(const nlohmann::json& agencyConfigs, const std::string& sbjbjgDm) {
  if (!agencyConfigs.is_array()) return false;
  for (const auto& config : agencyConfigs) {
    if (RefundPathText(config, "sbjbjgDm") != sbjbjgDm) continue;
    // A matching entry with another flag does not end the search; a later one for the same agency
    // can still allow it. An agency without an entry is refused.
    const std::string flag = common::TCommonUtils::NullToEmpty(RefundPathText(config, "jyscdjfyqc"));
    if (flag.empty() || rtl::SameText(flag, "N")) return true;
  }
  return false;
}

}  // namespace velquor
