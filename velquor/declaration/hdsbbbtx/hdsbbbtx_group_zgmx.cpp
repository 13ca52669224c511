// A count cell of the merged grid's detailed form stands for a detail group: its items' employee details
// are downloaded first when not all are there and the user agrees, then the persons of the group show.

#include <string>

#include "common/log.h"
#include "common/service_accessors.h"
#include "grid/adv_string_grid.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "common/wait_hint.h"
#include "velquor/declaration/zgmx_failure.h"

namespace velquor {

namespace {

// The detail group a cell stands for, or null when the merged JSON no longer has it.
nlohmann::json* DetailGroupOf(nlohmann::json& merged, const MergedDetailCell& cell) {
  auto at = [](nlohmann::json& object, const char* key, size_t index) -> nlohmann::json* {
    if (!object.is_object() || !object.contains(key) || !object[key].is_array() || index >= object[key].size()) {
      return nullptr;
    }
    return &object[key][index];
  };
  nlohmann::json* row = at(merged, "rowlist", cell.rowIndex);
  nlohmann::json* type = row != nullptr ? at(*row, "xzlxgroup", cell.typeIndex) : nullptr;
  return type != nullptr ? at(*type, "mxgroup", cell.groupIndex) : nullptr;
}

RcsbMxList ItemsOfGroup(const nlohmann::json& group, host::IRcsbMxItems* items) {
  RcsbMxList list;
  const int64_t count = items != nullptr ? items->GetCount() : 0;
  auto found = group.find("mxlist");
  if (found == group.end() || !found->is_array()) return list;
  for (const nlohmann::json& index : *found) {
    if (!index.is_number_integer()) continue;
    const int64_t at = index.get<int64_t>();
    if (at >= 0 && at < count) list.push_back(items->GetItem(static_cast<int32_t>(at)));
  }
  return list;
}

}  // namespace

void TfrmHdsbbbtx::DoRymxByHzl(int col, int row) {
  try {
    const MergedDetailCell* cell = DetailCellAt(col, row);
    nlohmann::json* group = cell != nullptr ? DetailGroupOf(merged_, *cell) : nullptr;
    if (group == nullptr) return;
    const RcsbMxList items = ItemsOfGroup(*group, Items());
    auto flag = group->find("sfyxzrymx");
    if (flag == group->end() || !flag->is_boolean() || !flag->get<bool>()) {
      if (!common::GetIUIService()->AskYesNo(kAskZgmxDownload, 0)) return;
      common::TWaitHint hint(kZgmxDownloadHint);
      size_t counted = 0;
      for (const rtl::ComPtr<host::IRcsbMx>& item : items) {
        if (item->GetHasZgmx() && !item->GetZgmxDownloaded()) {
          if (!DownloadItemZgmx(*item, hint, false)) {
            hint.Hide();
            ShowZgmxFailure(*item);
            return;
          }
          if (!item->GetZgmxDownloaded()) continue;
        }
        ++counted;
      }
      hint.Hide();
      if (counted == items.size()) {
        (*group)["sfyxzrymx"] = true;
        grid_->AddImageIdx(col, row, kZgmxDownloadedPicture);
      }
    }
    ShowHdsbryxxForItems(items);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.DoRymxByHzl]异常：") + e.what());
  }
}

}  // namespace velquor
