/*
 * Puts the undeclared items into display order, working on the manager's own list. Each item first
 * gets a text key, the manager sorts the whole list by it, the items are then regrouped by merge
 * text, and each group is sorted once more. The keys must be set before the first sort, and the
 * groups found again after the regrouping, because the positions have changed.
 */
#include "velquor/declaration/qrsb/qrsb_order.h"

#include <vector>

#include "rtl/number_text.h"
#include "velquor/core/group_order.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

constexpr int kSourceTurn = 10;
constexpr int kLevyTurn = 99999;

std::string WithoutDateDashes(std::string text) {
  std::erase(text, '-');
  return text;
}

void SortRange(host::IHdsbMgr& manager, host::IRcsbMxItems& items, size_t first, size_t last, bool ascending) {
  // Both bounds are inclusive positions and travel as text.
  manager.SortWsbxx(&items, std::to_string(first), ascending, std::to_string(last));
}

std::vector<std::string> MergeTexts(host::IRcsbMxItems& items) {
  std::vector<std::string> keys;
  for (int32_t i = 0; i < items.GetCount(); ++i) keys.push_back(ItemText(*items.GetItem(i), &host::IRcsbMx::GetMergeText));
  return keys;
}

}  // namespace

std::string QrsbSortKey(const std::string& sjly, const std::string& ssqq, const std::string& ssqz,
                        const std::string& zsxmDm, bool ascending) {
  const std::string period = WithoutDateDashes(ssqq) + WithoutDateDashes(ssqz);
  if (ascending) return sjly + period + zsxmDm;
  // Source "01" becomes "09" and levy item "10201" becomes 89798, so a falling sort still lists
  // sources and levy items in rising order. Text that is no number counts as 0.
  return "0" + std::to_string(kSourceTurn - rtl::StrToIntDef(sjly, 0)) + period +
         std::to_string(kLevyTurn - rtl::StrToIntDef(zsxmDm, 0));
}

void SortQrsbItems(host::IHdsbMgr& manager, host::IRcsbMxItems& items, bool ascending) {
  const int32_t count = items.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    host::IRcsbMx& item = *items.GetItem(i);
    item.SetSortKey(QrsbSortKey(ItemText(item, &host::IRcsbMx::GetSjly), ItemText(item, &host::IRcsbMx::GetSsqq),
                                ItemText(item, &host::IRcsbMx::GetSsqz), ItemText(item, &host::IRcsbMx::GetZsxmDm),
                                ascending));
  }
  if (count == 0) return;
  SortRange(manager, items, 0, static_cast<size_t>(count) - 1, ascending);
  // These references keep the items alive while the list is cleared and refilled.
  std::vector<rtl::ComPtr<host::IRcsbMx>> kept;
  for (int32_t i = 0; i < count; ++i) kept.push_back(items.GetItem(i));
  const std::vector<size_t> order = GroupOrder(MergeTexts(items));
  items.Clear();
  for (size_t index : order) items.Add(kept[index].Get());
  if (count < 2) return;
  for (const auto& [first, last] : EqualRuns(MergeTexts(items))) SortRange(manager, items, first, last, ascending);
}

}  // namespace velquor
